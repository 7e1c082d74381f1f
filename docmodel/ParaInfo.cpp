// Paragraph style equality and hashing, and the border's total width.
#include "ParaInfo.h"

#include "HashCombine.h"

// With Width 2 and InternalWidth 1: single gives 2, double 5, triple 8, thick-inside or
// thick-outside 7; rvbNone and any other style give 0.
int TRVBorder::GetTotalWidth() const {
  switch (Style) {
    case rvbSingle: return Width;
    case rvbDouble: return 2 * Width + InternalWidth;
    case rvbTriple: return 3 * Width + 2 * InternalWidth;
    case rvbThickInside:
    case rvbThickOutside: return 3 * Width + InternalWidth;
    default: return 0;
  }
}

// Checks the masked properties in enum order and returns false at the first one that differs.
// Properties outside the mask are never compared, so an empty mask makes any two styles equal.
// Offsets, visible sides, options and tabs compare as whole values through their == operators.
bool TCustomRVParaInfo::IsEqual(const TCustomRVParaInfo& o, TRVParaInfoProperties m) const {
  // A property counts as different only when the mask holds it and its two values differ.
  auto diff = [&m](TRVParaInfoProperty p, bool differs) { return m.Has(p) && differs; };
  if (diff(rvpiFirstIndent, FirstIndent != o.FirstIndent)) return false;
  if (diff(rvpiLeftIndent, LeftIndent != o.LeftIndent)) return false;
  if (diff(rvpiRightIndent, RightIndent != o.RightIndent)) return false;
  if (diff(rvpiSpaceBefore, SpaceBefore != o.SpaceBefore)) return false;
  if (diff(rvpiSpaceAfter, SpaceAfter != o.SpaceAfter)) return false;
  if (diff(rvpiAlignment, Alignment != o.Alignment)) return false;
  if (diff(rvpiNextParaNo, NextParaNo != o.NextParaNo)) return false;
  if (diff(rvpiDefStyleNo, DefStyleNo != o.DefStyleNo)) return false;
  if (diff(rvpiLineSpacing, LineSpacing != o.LineSpacing)) return false;
  if (diff(rvpiLineSpacingType, LineSpacingType != o.LineSpacingType)) return false;
  if (diff(rvpiBackground_Color, Background.Color != o.Background.Color)) return false;
  if (diff(rvpiBackground_BorderOffsets, !(Background.BorderOffsets == o.Background.BorderOffsets)))
    return false;
  if (diff(rvpiBorder_Color, Border.Color != o.Border.Color)) return false;
  if (diff(rvpiBorder_Style, Border.Style != o.Border.Style)) return false;
  if (diff(rvpiBorder_Width, Border.Width != o.Border.Width)) return false;
  if (diff(rvpiBorder_InternalWidth, Border.InternalWidth != o.Border.InternalWidth)) return false;
  if (diff(rvpiBorder_BorderOffsets, !(Border.BorderOffsets == o.Border.BorderOffsets)))
    return false;
  if (diff(rvpiBorder_Visible, !(Border.VisibleBorders == o.Border.VisibleBorders))) return false;
  if (diff(rvpiOptions, !(Options == o.Options))) return false;
  if (diff(rvpiBiDiMode, BiDiMode != o.BiDiMode)) return false;
  if (diff(rvpiOutlineLevel, OutlineLevel != o.OutlineLevel)) return false;
  if (diff(rvpiTabs, !(Tabs == o.Tabs))) return false;
  if (diff(rvpiStyleTemplateId, StyleTemplateId != o.StyleTemplateId)) return false;
  return true;
}

// Feeds in every property that a full-mask IsEqual compares, so styles equal under IsEqual hash
// alike. Each int goes through uint32_t first, so -1 becomes 0xFFFFFFFF rather than a
// sign-extended 64-bit value. The four visible-side flags are packed into bits 0 to 3: Left and
// Bottom alone give 1 | 8 = 9.
size_t TCustomRVParaInfo::FullHash() const {
  size_t h = 0;
  auto u = [](int v) { return uint64_t(uint32_t(v)); };
  for (uint64_t v :
       {u(FirstIndent), u(LeftIndent), u(RightIndent), u(SpaceBefore), u(SpaceAfter),
        uint64_t(Alignment), u(NextParaNo), u(DefStyleNo), u(LineSpacing),
        uint64_t(LineSpacingType), uint64_t(Background.Color), u(Background.BorderOffsets.Left),
        u(Background.BorderOffsets.Top), u(Background.BorderOffsets.Right),
        u(Background.BorderOffsets.Bottom), uint64_t(Border.Color), uint64_t(Border.Style),
        u(Border.Width), u(Border.InternalWidth), u(Border.BorderOffsets.Left),
        u(Border.BorderOffsets.Top), u(Border.BorderOffsets.Right), u(Border.BorderOffsets.Bottom),
        uint64_t(Border.VisibleBorders.Left) | uint64_t(Border.VisibleBorders.Top) << 1 |
            uint64_t(Border.VisibleBorders.Right) << 2 | uint64_t(Border.VisibleBorders.Bottom) << 3,
        Options.bits, uint64_t(BiDiMode), u(OutlineLevel), u(Tabs.Count()), u(StyleTemplateId)})
    RVHashCombine(h, v);
  // The tab count was hashed above; each tab then adds its position, alignment and every leader
  // code unit, in list order, matching the ordered comparison of Tabs.
  for (int i = 0; i < Tabs.Count(); ++i) {
    RVHashCombine(h, u(Tabs[i].Position));
    RVHashCombine(h, uint64_t(Tabs[i].Align));
    for (char16_t c : Tabs[i].Leader) RVHashCombine(h, uint64_t(c));
  }
  return h;
}

// Struct-valued properties (offsets, visible sides, options, tabs) are copied whole; an empty mask
// changes nothing.
void TCustomRVParaInfo::AssignProperties(const TCustomRVParaInfo& s, TRVParaInfoProperties m) {
  if (m.Has(rvpiFirstIndent)) FirstIndent = s.FirstIndent;
  if (m.Has(rvpiLeftIndent)) LeftIndent = s.LeftIndent;
  if (m.Has(rvpiRightIndent)) RightIndent = s.RightIndent;
  if (m.Has(rvpiSpaceBefore)) SpaceBefore = s.SpaceBefore;
  if (m.Has(rvpiSpaceAfter)) SpaceAfter = s.SpaceAfter;
  if (m.Has(rvpiAlignment)) Alignment = s.Alignment;
  if (m.Has(rvpiNextParaNo)) NextParaNo = s.NextParaNo;
  if (m.Has(rvpiDefStyleNo)) DefStyleNo = s.DefStyleNo;
  if (m.Has(rvpiLineSpacing)) LineSpacing = s.LineSpacing;
  if (m.Has(rvpiLineSpacingType)) LineSpacingType = s.LineSpacingType;
  if (m.Has(rvpiBackground_Color)) Background.Color = s.Background.Color;
  if (m.Has(rvpiBackground_BorderOffsets)) Background.BorderOffsets = s.Background.BorderOffsets;
  if (m.Has(rvpiBorder_Color)) Border.Color = s.Border.Color;
  if (m.Has(rvpiBorder_Style)) Border.Style = s.Border.Style;
  if (m.Has(rvpiBorder_Width)) Border.Width = s.Border.Width;
  if (m.Has(rvpiBorder_InternalWidth)) Border.InternalWidth = s.Border.InternalWidth;
  if (m.Has(rvpiBorder_BorderOffsets)) Border.BorderOffsets = s.Border.BorderOffsets;
  if (m.Has(rvpiBorder_Visible)) Border.VisibleBorders = s.Border.VisibleBorders;
  if (m.Has(rvpiOptions)) Options = s.Options;
  if (m.Has(rvpiBiDiMode)) BiDiMode = s.BiDiMode;
  if (m.Has(rvpiOutlineLevel)) OutlineLevel = s.OutlineLevel;
  if (m.Has(rvpiTabs)) Tabs = s.Tabs;
  if (m.Has(rvpiStyleTemplateId)) StyleTemplateId = s.StyleTemplateId;
}

// Tests each enum value from 0 to rvpiStyleTemplateId alone with a one-property mask, so it relies
// on the properties being numbered without gaps and rvpiStyleTemplateId being last. Two styles
// that differ only in LeftIndent and Tabs give {rvpiLeftIndent, rvpiTabs}; identical styles give
// an empty set.
TRVParaInfoProperties TCustomRVParaInfo::DifferentProperties(const TCustomRVParaInfo& o) const {
  TRVParaInfoProperties r;
  for (int p = 0; p <= rvpiStyleTemplateId; ++p) {
    auto prop = static_cast<TRVParaInfoProperty>(p);
    if (!IsEqual(o, TRVParaInfoProperties{prop})) r.Include(prop);
  }
  return r;
}
