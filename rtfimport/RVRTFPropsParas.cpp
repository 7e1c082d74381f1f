// Paragraph styles for the reader's paragraph state (fixed, closest or equal-and-added), the
// conversion of RTF paragraphs and borders, and the insertion of every imported item with its
// paragraph, line-break and page-break position.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "RVRTFLikeness.h"
#include "RVRTFProps.h"

namespace {

int BorderTotalWidth(TRVBorderStyle style, int width, int internalWidth) {
  TRVBorder b;
  b.Style = style;
  b.Width = width;
  b.InternalWidth = internalWidth;
  return b.GetTotalWidth();
}

// Returns null when the paragraph has no border record or that side was never set; the pointer
// points into pp and stays valid only as long as pp does.
const TRVRTFBorderSide* SideOf(const TRVRTFParaProperties& pp, TRVRTFSide side) {
  if (!pp.FBorder || !pp.FBorder->FSides[side]) return nullptr;
  return &*pp.FBorder->FSides[side];
}

// A side that is missing reads as rtf_brdr_None, so the visibility and scoring code treats a
// missing side and an explicit "no border" the same way.
TRVRTFBorderType SideType(const TRVRTFParaProperties& pp, TRVRTFSide side) {
  const TRVRTFBorderSide* s = SideOf(pp, side);
  return s ? s->FBorderType : rtf_brdr_None;
}

// Leader kinds not listed here give an empty string; FindClosestParaStyle compares these strings
// with the leaders of existing style tabs.
TRVUnicodeString TabLeaderText(TRVRTFTabLeader l) {
  switch (l) {
    case rtf_tl_Dot: return u".";
    case rtf_tl_MiddleDot: return u"\u00B7";
    case rtf_tl_Hyphen: return u"-";
    case rtf_tl_Underline: return u"_";
    case rtf_tl_EqualSign: return u"=";
    default: return u"";
  }
}

// Decimal tabs have no alignment of their own in the target, so they become right-aligned; any
// other unlisted kind becomes left-aligned.
TRVTabAlign TabAlignFromRTF(TRVRTFTabAlign a) {
  switch (a) {
    case rtf_tab_Right:
    case rtf_tab_Decimal: return rvtaRight;
    case rtf_tab_Center: return rvtaCenter;
    default: return rvtaLeft;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Borders

void TRVRTFReaderProperties::ConvertBorderType(TRVRTFBorderType Type, int W, bool RightOrBottom,
                                               TRVBorderStyle& Style, int& Width,
                                               int& InternalWidth) const {
  auto U = [this](int tw) { return TwipsToUnits(tw); };
  // Reset first so that single-line kinds report an internal width of 0; the default case below
  // still leaves Style and Width as they were.
  InternalWidth = 0;
  // RightOrBottom swaps the two mirrored styles: a thick-thin kind gives rvbThickOutside on the
  // left and top sides and rvbThickInside on the right and bottom, and thin-thick does the
  // reverse.
  const TRVBorderStyle thickThin = RightOrBottom ? rvbThickInside : rvbThickOutside;
  const TRVBorderStyle thinThick = RightOrBottom ? rvbThickOutside : rvbThickInside;
  switch (Type) {
    case rtf_brdr_None:
      Style = rvbNone;
      Width = 0;
      break;
    // Decorative single-line kinds are all flattened to one plain line that is W twips wide.
    case rtf_brdr_SingleThickness: case rtf_brdr_Shadow: case rtf_brdr_Dot: case rtf_brdr_Dash:
    case rtf_brdr_DashSmall: case rtf_brdr_DotDash: case rtf_brdr_DotDotDash: case rtf_brdr_Wavy:
    case rtf_brdr_Striped: case rtf_brdr_Emboss: case rtf_brdr_Engrave: case rtf_brdr_Inset:
    case rtf_brdr_Outset:
      Style = rvbSingle;
      Width = U(W);
      break;
    case rtf_brdr_DoubleThickness:
      Style = rvbSingle;
      // The width is doubled in twips before conversion, e.g. W=15 is converted as U(30).
      Width = U(2 * W);
      break;
    case rtf_brdr_Hairline:
      Style = rvbSingle;
      // A hairline is always 1 unit wide, whatever W is.
      Width = 1;
      break;
    case rtf_brdr_Double: case rtf_brdr_DoubleWavy:
      Style = rvbDouble;
      Width = U(W);
      // The gap between the lines grows with the line width, e.g. Width 3 gives InternalWidth 5.
      InternalWidth = 2 * Width - 1;
      break;
    case rtf_brdr_Triple:
      Style = rvbTriple;
      Width = U(W);
      InternalWidth = 2 * Width - 1;
      break;
    case rtf_brdr_ThickThinSmall:
      Style = thickThin;
      // W is halved and rounded in twips before conversion, e.g. W=30 gives U(15); if that is 2
      // units, InternalWidth = 2 + 3/2 = 3.
      Width = U(RVNearest(W / 2.0));
      InternalWidth = Width + (Width + 1) / 2;
      break;
    case rtf_brdr_ThinThickSmall:
      Style = thinThick;
      // A thin-thick small border is 3/8 of W plus 15 twips, e.g. W=40 gives 15+15 = 30 twips,
      // converted as U(30).
      Width = U(RVNearest(3.0 * W / 8.0) + 15);
      InternalWidth = Width + (Width + 1) / 2;
      break;
    case rtf_brdr_ThinThickThinSmall:
      Style = rvbTriple;
      Width = U(RVNearest(W / 3.0));
      InternalWidth = 2 * Width - 1;
      break;
    case rtf_brdr_ThickThinMed:
      Style = thickThin;
      Width = U(RVNearest(W / 2.0));
      // Medium kinds leave a wider gap than small ones: Width 2 gives 4 + 1 = 5.
      InternalWidth = 2 * Width + (Width + 1) / 2;
      break;
    case rtf_brdr_ThinThickMed:
      Style = thinThick;
      Width = U(RVNearest(W / 2.0));
      InternalWidth = 2 * Width + (Width + 1) / 2;
      break;
    case rtf_brdr_ThinThickThinMed:
      Style = rvbTriple;
      Width = U(RVNearest(W / 2.0));
      InternalWidth = 3 * Width - 1;
      break;
    case rtf_brdr_ThickThinLarge:
      Style = thickThin;
      // For large kinds each line is fixed at 15 twips, and W (plus 15 for the two-line kinds)
      // becomes the gap between them.
      Width = U(15);
      InternalWidth = U(W + 15);
      break;
    case rtf_brdr_ThinThickLarge:
      Style = thinThick;
      Width = U(15);
      InternalWidth = U(W + 15);
      break;
    case rtf_brdr_ThinThickThinLarge:
      Style = rvbTriple;
      Width = U(15);
      InternalWidth = U(W);
      break;
    default:
      break;  // unknown kinds leave the style and width as they were
  }
}

// The target border has a single style, width and colour for all sides, so these come from the
// first side that is not None, checked in the order top, left, bottom, right; the per-side spacing
// goes into Rect. With no border the result is left default-constructed, with HasRect false.
TRVParaBorderResult TRVRTFReaderProperties::ConvertParaBorder(TRVRTFParaProperties& pp) {
  TRVParaBorderResult r;
  if (!pp.HasBorder()) return r;
  r.HasRect = true;
  auto space = [&](TRVRTFSide s) {
    const TRVRTFBorderSide* side = SideOf(pp, s);
    return side ? TwipsToUnits(side->FSpaceTw) : 0;
  };
  r.Rect.Left = space(rtf_side_Left);
  r.Rect.Top = space(rtf_side_Top);
  r.Rect.Right = space(rtf_side_Right);
  r.Rect.Bottom = space(rtf_side_Bottom);
  // If every side is None, the right side's record (or no record) is converted, which gives
  // rvbNone when a record exists.
  TRVRTFSide chosen = rtf_side_Right;
  for (TRVRTFSide s : {rtf_side_Top, rtf_side_Left, rtf_side_Bottom, rtf_side_Right})
    if (SideType(pp, s) != rtf_brdr_None) {
      chosen = s;
      break;
    }
  const TRVRTFBorderSide* side = SideOf(pp, chosen);
  r.Color = side ? side->FColor : 0;
  // Mirroring follows the side that was chosen, so the same thick-thin kind yields different
  // styles depending on whether it came from the top or the bottom side.
  ConvertBorderType(side ? side->FBorderType : rtf_brdr_None, side ? side->FWidthTw : 0,
                    chosen == rtf_side_Right || chosen == rtf_side_Bottom, r.Style, r.Width,
                    r.InternalWidth);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Filling

void TRVRTFReaderProperties::FillParaStyleFromRTF(TRVRTFParaProperties& pp, TCustomRVParaInfo& p,
                                                  const TRVParaBorderResult& b) {
  p.Alignment = static_cast<TRVAlignment>(pp.FAlignment);
  p.FirstIndent = TwipsToUnits(pp.FFirstIndentTw);
  int l = TwipsToUnits(pp.FLeftIndentTw), r = TwipsToUnits(pp.FRightIndentTw);
  int sb = TwipsToUnits(pp.FSpaceBeforeTw), sa = TwipsToUnits(pp.FSpaceAfterTw);
  // Indents and spacing grow so that the border's padding plus its lines (less one unit) fit
  // inside them, e.g. left indent 0, space 4 and total width 3 give max(0, 4+2) = 6.
  if (b.HasRect) {
    const int a = BorderTotalWidth(b.Style, b.Width, b.InternalWidth) - 1;
    l = std::max(l, b.Rect.Left + a);
    sb = std::max(sb, b.Rect.Top + a);
    r = std::max(r, b.Rect.Right + a);
    sa = std::max(sa, b.Rect.Bottom + a);
  }
  p.LeftIndent = l;
  p.RightIndent = r;
  p.SpaceBefore = sb;
  p.SpaceAfter = sa;
  p.OutlineLevel = pp.FOutlineLevel;
  if (DocBiDiInUse()) p.BiDiMode = static_cast<TRVBiDiMode>(pp.FBiDiMode);

  if (pp.FLineSpacingMulti) {
    // Multiple spacing comes in 240ths of a line and is turned into a percentage: 360 gives 150.
    p.LineSpacing = pp.FLineSpacing * 100 / 240;
    p.LineSpacingType = rvlsPercent;
  } else if (pp.FLineSpacing <= 0) {
    const int v = TwipsToUnits(-pp.FLineSpacing);
    // Exact heights too small to show a line are read as single spacing.
    if (RVStyle->GetAsPixels(v) >= 4) {
      p.LineSpacing = v;
      p.LineSpacingType = rvlsLineHeightExact;
    } else {
      p.LineSpacing = 100;
      p.LineSpacingType = rvlsPercent;
    }
  } else {
    p.LineSpacing = TwipsToUnits(pp.FLineSpacing);
    p.LineSpacingType = rvlsLineHeightAtLeast;
  }

  p.Background.Color = pp.FColor;
  if (pp.FKeepLinesTogether) p.Options.Include(rvpaoKeepLinesTogether);
  if (pp.FKeepWithNext) p.Options.Include(rvpaoKeepWithNext);

  if (pp.HasTabs()) {
    const TRVRTFTabList& tabs = *pp.FTabs;
    for (int i = 0; i < tabs.Count(); ++i) {
      TRVTabInfo& t = p.Tabs.Add();
      t.Position = TwipsToUnits(tabs.Items(i).FPositionTW);
      t.Leader = TabLeaderText(tabs.Items(i).FLeader);
      t.Align = TabAlignFromRTF(tabs.Items(i).FAlign);
    }
  }

  // Visibility is set per side, but the style, width and colour taken from the one chosen side
  // apply to every visible side.
  if (pp.HasBorder()) {
    p.Border.Style = b.Style;
    p.Border.Width = b.Width;
    p.Border.InternalWidth = b.InternalWidth;
    p.Border.Color = b.Color;
    p.Border.VisibleBorders.Left = SideType(pp, rtf_side_Left) != rtf_brdr_None;
    p.Border.VisibleBorders.Top = SideType(pp, rtf_side_Top) != rtf_brdr_None;
    p.Border.VisibleBorders.Right = SideType(pp, rtf_side_Right) != rtf_brdr_None;
    p.Border.VisibleBorders.Bottom = SideType(pp, rtf_side_Bottom) != rtf_brdr_None;
    // The background gets the same offsets, so shading reaches out to the border lines.
    if (b.HasRect) {
      p.Border.BorderOffsets = b.Rect;
      p.Background.BorderOffsets = b.Rect;
    }
  }
}

// The paragraph is filled from the current RTF state first, and style templates are applied
// afterwards, so template values override the filled ones.
void TRVRTFReaderProperties::InitNewParaStyle(TCustomRVParaInfo& p, const TRVParaBorderResult& b) {
  p.Standard = false;
  FillParaStyleFromRTF(Reader->RTFState().ParaProps(), p, b);
  if (FStyleTemplateMap || CurrentRVData->UseStyleTemplates()) ApplyTemplatesToParaStyle(p);
}

// ---------------------------------------------------------------------------------------------
// Searches

int TRVRTFReaderProperties::FindClosestParaStyle() {
  // Every paragraph style the callback allows is scored, and the highest scorer is returned; best
  // starts at 0 and the comparison is strict, so if no style scores above 0, style 0 is returned.
  TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  // ls is a percentage for multiple spacing; otherwise it is the raw signed twips value, where
  // negative means exact.
  const int ls = pp.FLineSpacingMulti ? pp.FLineSpacing * 100 / 240 : pp.FLineSpacing;
  const bool bidi = DocBiDiInUse();
  const bool hasBorder = pp.HasBorder();
  const TRVParaBorderResult rb = ConvertParaBorder(pp);
  auto T = [this](int v) { return UnitsToTwips(v); };

  // The RTF sides converted once: style, width and internal width per side.
  struct Side {
    TRVBorderStyle Style = rvbNone;
    int Width = 0, Internal = 0;
    TColor Color = 0;
  } sides[4];
  // The sides are converted once, outside the style loop, with the same mirroring rule as
  // ConvertParaBorder; sides[] is indexed by the side's value.
  if (hasBorder)
    for (TRVRTFSide s : {rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom}) {
      const TRVRTFBorderSide* src = SideOf(pp, s);
      ConvertBorderType(src ? src->FBorderType : rtf_brdr_None, src ? src->FWidthTw : 0,
                        s == rtf_side_Right || s == rtf_side_Bottom, sides[s].Style,
                        sides[s].Width, sides[s].Internal);
      sides[s].Color = src ? src->FColor : 0;
    }
  const TRVRTFTabList* tabs = pp.HasTabs() ? pp.FTabs.get() : nullptr;
  const int rtfTabCount = tabs ? tabs->Count() : 0;

  const TParaInfos& styles = RVStyle->ParaStyles;
  int64_t best = 0;
  int result = 0;
  // The weights set priorities: alignment and outline level add 50000 each, and any protective or
  // no-wrap option subtracts 100000, so a protected style wins only when nothing else scores well.
  for (int i = 0; i < styles.Count(); ++i) {
    if (OnAllowUseStyle) {
      bool allow = true;
      OnAllowUseStyle(i, false, allow);
      if (!allow) continue;
    }
    const TParaInfo& p = styles[i];
    const int tw = p.Border.GetTotalWidth();
    int64_t w = 0;
    if (static_cast<int>(p.Alignment) == static_cast<int>(pp.FAlignment)) w += 50000;
    if (bidi && static_cast<int>(p.BiDiMode) == static_cast<int>(pp.FBiDiMode)) w += 10000;
    for (TRVParagraphOption o : {rvpaoNoWrap, rvpaoReadOnly, rvpaoStyleProtect, rvpaoDoNotWantReturns})
      if (p.Options.Has(o)) {
        w -= 100000;
        break;
      }
    // The style's total border width is added to the RTF values, mirroring the way
    // FillParaStyleFromRTF grows indents around a border; the style values are converted back to
    // twips so both sides are compared in twips.
    w += ValueSimilarity(pp.FLeftIndentTw + tw, T(p.LeftIndent), 66);
    w += ValueSimilarity(pp.FRightIndentTw + tw, T(p.RightIndent), 66);
    w += ValueSimilarity(pp.FFirstIndentTw, T(p.FirstIndent), 66);
    w += ValueSimilarity(pp.FSpaceBeforeTw + tw, T(p.SpaceBefore), 66);
    w += ValueSimilarity(pp.FSpaceAfterTw + tw, T(p.SpaceAfter), 66);
    if (p.OutlineLevel == pp.FOutlineLevel) w += 50000;
    w += ColorSimilarity(p.Background.Color, pp.FColor, 10000, 50000);
    if (p.Options.Has(rvpaoKeepLinesTogether) == pp.FKeepLinesTogether) w += 500;
    if (p.Options.Has(rvpaoKeepWithNext) == pp.FKeepWithNext) w += 500;
    switch (p.LineSpacingType) {
      case rvlsPercent:
        // A mismatched spacing kind is penalised: -20000 when multiple meets a non-percent style,
        // and -15000 when the sign of ls points to exact while the style is "at least", or the
        // other way round.
        w += pp.FLineSpacingMulti ? ValueSimilarity(ls, p.LineSpacing, 5000) : -20000;
        break;
      case rvlsLineHeightAtLeast:
        w += pp.FLineSpacingMulti ? -20000 : ls < 0 ? -15000 : ValueSimilarity(ls, T(p.LineSpacing), 333);
        break;
      case rvlsLineHeightExact:
        w += pp.FLineSpacingMulti ? -20000 : ls > 0 ? -15000 : ValueSimilarity(-ls, T(p.LineSpacing), 333);
        break;
      default:
        w -= 20000;
        break;
    }
    // A paragraph without a border only rewards borderless styles, with 20000.
    if (!hasBorder) {
      if (p.Border.Style == rvbNone) w += 20000;
    } else {
      const TRVRect& bo = p.Border.BorderOffsets;
      const TRVRect& go = p.Background.BorderOffsets;
      const int rect[4] = {rb.Rect.Left, rb.Rect.Top, rb.Rect.Right, rb.Rect.Bottom};
      const int bor[4] = {bo.Left, bo.Top, bo.Right, bo.Bottom};
      const int bg[4] = {go.Left, go.Top, go.Right, go.Bottom};
      for (int s = 0; s < 4; ++s) {
        w += ValueSimilarity(T(rect[s]), T(bor[s]), 66);
        w += ValueSimilarity(T(rect[s]), T(bg[s]), 66);
      }
      const bool visible[4] = {p.Border.VisibleBorders.Left, p.Border.VisibleBorders.Top,
                               p.Border.VisibleBorders.Right, p.Border.VisibleBorders.Bottom};
      // For each side, absent on both gives 20000; present on both gives 5000 plus closeness of
      // width, gap, colour and style; a mismatch adds nothing.
      for (int s = 0; s < 4; ++s) {
        const bool absent = p.Border.Style == rvbNone || !visible[s];
        if (sides[s].Style == rvbNone) {
          if (absent) w += 20000;
        } else if (!absent) {
          w += 5000;
          w += ValueSimilarity(T(sides[s].Width), T(p.Border.Width), 66);
          w += ValueSimilarity(T(sides[s].Internal), T(p.Border.InternalWidth), 1000);
          w += ColorSimilarity(p.Border.Color, sides[s].Color, 3333, 3000);
          if (sides[s].Style == p.Border.Style) w += 1000;
        }
      }
      // Tab stops are compared only when SpacesInTab <= 0, position by position; each stop of
      // difference in count costs 400, e.g. 3 RTF stops against 1 in the style gives -800.
      if (RVStyle->SpacesInTab <= 0) {
        const int n = std::min(rtfTabCount, p.Tabs.Count());
        for (int k = 0; k < n; ++k) {
          const TRVRTFTab& rt = tabs->Items(k);
          w += ValueSimilarity(rt.FPositionTW, T(p.Tabs[k].Position), 13);
          if (TabAlignFromRTF(rt.FAlign) == p.Tabs[k].Align) w += 100;
          if (TabLeaderText(rt.FLeader) == p.Tabs[k].Leader) w += 50;
        }
        w -= 400 * static_cast<int64_t>(std::abs(rtfTabCount - p.Tabs.Count()));
      }
    }
    // The comparison is strict, so among equal scores the earlier style is kept.
    if (w > best) {
      best = w;
      result = i;
    }
  }
  return result;
}

// The exact search compares a style with the one the filling would make for the state, in the
// collection's own units: a style the import made is then found again whatever the units, and
// exact line heights are recognised like every other spacing.
int TRVRTFReaderProperties::FindMatchingParaStyle(const TRVParaBorderResult& b) {
  // A temporary style is filled exactly as a new one would be, reduced to a key, and looked up in
  // FParaIndex; a negative result means no equal style exists.
  TParaInfo wanted;
  FillParaStyleFromRTF(Reader->RTFState().ParaProps(), wanted, b);
  const bool compareTabs = RVStyle->SpacesInTab <= 0;
  TRVParaStyleKey key;
  ParaStyleKeyOf(wanted, compareTabs, key);
  return FParaIndex.Find(RVStyle->ParaStyles, compareTabs, key);
}

int TRVRTFReaderProperties::ChooseParaStyle() {
  // Specified mode returns FParaNo directly and never touches the cache.
  if (FParaStyleMode == rvrsUseSpecified) return FParaNo;
  // Paragraph after paragraph in unchanged formatting get the same style; recomputing it
  // costs time in proportion to the tab stops, which a document can make numerous.
  const TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  // The cache is used only without an allow-style callback, style templates or shading, and only
  // once the tabs are ready or there are none; in any other case the record is stored with Valid
  // false and never hits.
  const bool cacheable = !OnAllowUseStyle && !CurrentRVData->UseStyleTemplates() &&
                         pp.Shading == 0 && (pp.FTabsReady || !pp.HasTabs());
  TParaInputs inputs{};
  const bool plain = cacheable && PlainParaInputs(inputs);
  // A hit needs the same style collection and mode, and a stored number that is still in range. It
  // then hits either on the same reader state version in the same data, or on byte-equal plain
  // inputs.
  if (cacheable && FParaChoice.Valid && FParaChoice.Style == RVStyle &&
      FParaChoice.Mode == FParaStyleMode && FParaChoice.StyleNo < RVStyle->ParaStyles.Count()) {
    if (FParaChoice.Version == Reader->StateVersion() && FParaChoice.Data == CurrentRVData)
      return FParaChoice.StyleNo;
    if (plain && FParaChoice.Plain &&
        std::memcmp(&inputs, &FParaChoice.Inputs, sizeof inputs) == 0)
      return FParaChoice.StyleNo;
  }
  const int n = ChooseParaStyleUncached();
  // The record is written after every uncached choice, replacing the previous one, so only the
  // most recent choice is remembered.
  FParaChoice = {cacheable, Reader->StateVersion(), CurrentRVData, RVStyle, FParaStyleMode, n,
                 plain, inputs};
  return n;
}

bool TRVRTFReaderProperties::PlainParaInputs(TParaInputs& in) const {
  // The type must have no padding bytes, so memcmp on the whole struct compares exactly its
  // fields.
  static_assert(std::has_unique_object_representations_v<TParaInputs>);
  const TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  // Borders, tabs, markers and a template map are held outside these fixed fields, so in those
  // cases Plain is false and only the state-version path can hit.
  if (FStyleTemplateMap || pp.HasBorder() || pp.HasTabs() || pp.HasMarker()) return false;
  in = {pp.FLeftIndentTw, pp.FRightIndentTw, pp.FFirstIndentTw, pp.FMarkerTabTw,
        pp.FOutlineLevel, pp.FSpaceBeforeTw, pp.FSpaceAfterTw, pp.FAlignment, pp.FBiDiMode,
        pp.FLineSpacing, pp.FLineSpacingMulti, static_cast<int32_t>(pp.FColor),
        pp.FNestingLevel, pp.FInTable, pp.Shading, static_cast<int32_t>(pp.ForeColor),
        pp.FListOverrideIndex, pp.FListLevel, pp.FStyleSheetIndex, pp.FKeepLinesTogether,
        pp.FKeepWithNext, DocBiDiInUse()};
  return true;
}

int TRVRTFReaderProperties::ChooseParaStyleUncached() {
  switch (FParaStyleMode) {
    case rvrsUseSpecified:
      return FParaNo;
    case rvrsUseClosest:
      return FindClosestParaStyle();
    case rvrsAddIfNeeded:
      break;
  }
  TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  const TRVParaBorderResult b = ConvertParaBorder(pp);
  TParaInfos& styles = RVStyle->ParaStyles;
  // With templates, FindParaStyle may append a style; a change in the count shows that it did, and
  // only then is AfterAddStyle called.
  if (CurrentRVData->UseStyleTemplates()) {
    TParaInfo p;
    InitNewParaStyle(p, b);
    const int before = styles.Count();
    const int n = RVStyle->FindParaStyle(p);
    if (styles.Count() > before) CurrentRVData->AfterAddStyle(&styles[n]);
    return n;
  }
  // Otherwise an equal style is reused; failing that, a new style is appended, filled, and then
  // reported through AfterAddStyle.
  int n = FindMatchingParaStyle(b);
  if (n >= 0) return n;
  TParaInfo& p = styles.Add();
  n = styles.Count() - 1;
  InitNewParaStyle(p, b);
  CurrentRVData->AfterAddStyle(&styles[n]);
  return n;
}

// Gives a paragraph style that differs from style 0 only in alignment and left indent; a
// left-aligned, zero-indent result is remembered in FEmptyPara and returned directly on later
// calls.
int TRVRTFReaderProperties::PlainParaNo(TRVAlignment Alignment, int LeftIndentTw) {
  const bool plain = Alignment == rvaLeft && LeftIndentTw == 0;
  if (plain && FEmptyPara >= 0) return FEmptyPara;
  int result = 0;
  switch (FParaStyleMode) {
    case rvrsUseSpecified:
      result = FParaNo;
      break;
    case rvrsUseClosest:
      result = 0;
      break;
    case rvrsAddIfNeeded: {
      TParaInfos& styles = RVStyle->ParaStyles;
      const TParaInfos& cstyles = styles;
      // Style 0 (or a default style when there is none) is the base; it is reused as it is when
      // its left indent in twips, zero right and first indents, and its alignment already match.
      const TParaInfo base = cstyles.Count() > 0 ? cstyles[0] : TParaInfo();
      if (cstyles.Count() > 0 && UnitsToTwips(base.LeftIndent) == LeftIndentTw &&
          base.RightIndent == 0 && base.FirstIndent == 0 && base.Alignment == Alignment) {
        result = 0;
        break;
      }
      TParaInfo p = base;
      p.LeftIndent = TwipsToUnits(LeftIndentTw);
      p.RightIndent = 0;
      p.FirstIndent = 0;
      p.Alignment = Alignment;
      if (CurrentRVData->UseStyleTemplates())
        if (const TRVStyleTemplate* normal = RVStyle->StyleTemplates.NormalStyleTemplate())
          p.StyleTemplateId = normal->Id;
      // The adjusted copy is looked for among the existing styles and appended as non-standard
      // only when none is equal.
      result = cstyles.FindEqual(p);
      if (result < 0) {
        p.Standard = false;
        styles.Add(p);
        result = styles.Count() - 1;
        CurrentRVData->AfterAddStyle(&styles[result]);
      }
      break;
    }
  }
  if (plain) FEmptyPara = result;
  return result;
}

// ---------------------------------------------------------------------------------------------
// Items

int TRVRTFReaderProperties::ParaNoForPosition(TRVRTFPosition Position) {
  // Only a new paragraph picks a style from the RTF state; otherwise the item joins the paragraph
  // of the item before the insertion point, or of the last item in a sub-document, and 0 is used
  // when there is none.
  if (Position == rtf_ts_NewPara) return ChooseParaStyle();
  if (CurrentRVData == RVData) {
    if (InsertPoint > 0 && InsertPoint <= RVData->ItemCount())
      return RVData->GetItemPara(InsertPoint - 1);
    return 0;
  }
  const int n = CurrentRVData->ItemCount();
  return n > 0 ? CurrentRVData->GetItemPara(n - 1) : 0;
}

// With LineBreaksAsParagraphs a line break starts a paragraph, except inside a numbered or
// bulleted paragraph: a paragraph of its own would take a second marker there and move every
// later number on, so the break stays a break and the item keeps its one marker.
TRVRTFPosition TRVRTFReaderProperties::LineBreakPosition(TRVRTFPosition Position) const {
  // A line break becomes a paragraph only when the option is on and the paragraph has no list
  // override or marker.
  if (Position != rtf_ts_NewLine || !FLineBreaksAsParagraphs) return Position;
  const TRVRTFParaProperties& pp = Reader->RTFState().ParaProps();
  return pp.FListOverrideIndex >= 0 || pp.HasMarker() ? rtf_ts_NewLine : rtf_ts_NewPara;
}

void TRVRTFReaderProperties::InsertImportedItem(TRVRawByteString& ItemText,
                                                std::unique_ptr<TCustomRVItemInfo> Item,
                                                TRVRTFPosition Position) {
  // A raw pointer is kept because Item is moved into the document below; the document owns the
  // item from then on.
  TCustomRVItemInfo* it = Item.get();
  // ContinuePara keeps the paragraph and NewLine makes a line break; a new paragraph is downgraded
  // to a break when AllowNewPara is false. Otherwise a list marker may be inserted first, and the
  // item then continues the marker's paragraph.
  if (Position == rtf_ts_ContinuePara) {
    it->ItemOptions.Include(rvioSameAsPrev);
  } else if (Position == rtf_ts_NewLine) {
    it->ItemOptions.Include(rvioBR);
  } else if (!AllowNewPara) {
    it->ItemOptions.Include(rvioBR);
  } else if (it->StyleNo != rvsListMarker && it->StyleNo != rvsTable && !IgnoreLists) {
    if (InsertListMarker(it->ParaNo)) it->ItemOptions.Include(rvioSameAsPrev);
  }
  // Hidden character formatting also hides items with a negative style number, except tables.
  if (it->StyleNo < 0 && it->StyleNo != rvsTable && Reader->RTFState().CharProps().FHidden)
    it->SetHidden(true);
  // A pending bookmark attaches to the next inserted item and is consumed by it.
  if (!FBookmarkName.empty()) {
    it->Checkpoint = std::make_unique<TRVCPInfo>();
    it->Checkpoint->Name = FBookmarkName;
    FBookmarkName.clear();
  }
  // A pending page break applies only in the data where it was requested and is cleared once used.
  if (PageBreak && PageBreakRVData == CurrentRVData) {
    it->SetPageBreakBefore(true);
    PageBreak = false;
    PageBreakRVData = nullptr;
  }
  const bool isMarker = it->StyleNo == rvsListMarker;
  const bool isNoteRef = it->StyleNo == rvsNoteReference;

  // In a sub-document, items are always appended at its end rather than at InsertPoint.
  if (CurrentRVData != RVData) {
    TCustomRVData& d = *CurrentRVData;
    // A first item, or an item that follows a full-width item, cannot continue a paragraph.
    if (d.ItemCount() == 0 || d.GetItem(d.ItemCount() - 1)->GetBoolValue(rvbpFullWidth))
      it->ItemOptions.Exclude(rvioSameAsPrev);
    it->Inserting(&d, ItemText, false);
    d.AddItem(std::move(ItemText), std::move(Item));
    const int n = d.ItemCount() - 1;
    if (it->Checkpoint) {
      ++d.CPCount;
      d.UpdateCPPos(it->Checkpoint.get(), n);
    }
    it->Inserted(&d, n);
    // Items in headers, footers and notes get AfterLoading here; items in other sub-documents of
    // the main text do not get it here.
    if (HFType != rtf_hf_MainText || IsInNoteDocument()) it->AfterLoading(rvlfRTF);
    d.AddSeqInList(n);
    d.AddMarkerInList(n);
    if (isNoteRef) LastNoteRefIndex = n;
    if (isMarker) LastMarkerIndex = n;
    // The open sub-document entry is told that an item was added.
    if (!SubDataList.empty()) SubDataList.back()->ItemInserted();
    return;
  }

  // Also true when the insertion point has no valid previous item.
  auto prevFullWidth = [this] {
    return InsertPoint <= 0 || InsertPoint > RVData->ItemCount() ||
           RVData->GetItem(InsertPoint - 1)->GetBoolValue(rvbpFullWidth);
  };
  // The first item in the main document goes through InsertFirstRVFItem, which may refuse it or
  // take it over. When raw comes back null, FirstTime is set again, so the next item also comes
  // through this path.
  if (FirstTime) {
    FirstTime = false;
    if (!EditFlag && prevFullWidth()) it->ItemOptions.Exclude(rvioSameAsPrev);
    TCustomRVItemInfo* raw = Item.release();
    int newListNo = -1;
    if (!RVData->InsertFirstRVFItem(InsertPoint, ItemText, raw, EditFlag, FullReformat, newListNo)) {
      FailedBecauseOfProtect = true;
      // Refusal aborts the whole import; the flag is set before the throw so that the caller can
      // tell the reason.
      throw ERVRTFAbort("insertion refused by protection");
    }
    if (raw) {
      raw->AfterLoading(rvlfRTF);
      // Checkpoints are counted and positioned here only outside edit mode.
      if (raw->Checkpoint && !EditFlag) {
        ++RVData->CPCount;
        RVData->UpdateCPPos(raw->Checkpoint.get(), InsertPoint);
      }
      Index = InsertPoint;
      ++InsertPoint;
    } else {
      FirstTime = true;
    }
    if (raw && isMarker) LastMarkerIndex = Index;
    LastNoteRefIndex = raw && isNoteRef ? Index : -1;
    return;
  }

  if (prevFullWidth()) it->ItemOptions.Exclude(rvioSameAsPrev);
  it->Inserting(RVData, ItemText, false);
  // InsertPoint is clamped into the valid range before insertion, so an out-of-range value appends
  // at an end.
  const int at = std::clamp(InsertPoint, 0, RVData->ItemCount());
  RVData->InsertItem(at, std::move(ItemText), std::move(Item));
  if (it->Checkpoint && !EditFlag) {
    ++RVData->CPCount;
    RVData->UpdateCPPos(it->Checkpoint.get(), at);
  }
  it->Inserted(RVData, at);
  it->AfterLoading(rvlfRTF);
  RVData->AddSeqInList(at);
  LastNoteRefIndex = isNoteRef ? at : -1;
  RVData->AddMarkerInList(at);
  if (isMarker) LastMarkerIndex = at;
  // Moving past the new item keeps later items in reading order after it.
  InsertPoint = at + 1;
  ++NonFirstItemsAdded;
}
