// Keys and per-load indexes of the exact style searches.
#include "RVRTFStyleIndex.h"

#include <functional>

#include "HashCombine.h"
#include "RVStrings.h"

// Every field that the key's operator== compares goes into the hash, so keys that compare equal
// always hash equal.
size_t TRVTextStyleKeyHash::operator()(const TRVTextStyleKey& k) const {
  size_t h = std::hash<std::string>{}(k.FontNameLower);
  RVHashCombine(h, static_cast<uint32_t>(k.Size));
  RVHashCombine(h, static_cast<uint32_t>(k.CharScale));
  RVHashCombine(h, static_cast<uint32_t>(k.CharSpacing));
  RVHashCombine(h, static_cast<uint32_t>(k.VShift));
  RVHashCombine(h, k.Color);
  RVHashCombine(h, k.BackColor);
  RVHashCombine(h, k.UnderlineColor);
  RVHashCombine(h, k.StyleEx);
  RVHashCombine(h, k.Protection);
  // The five byte-sized fields are packed into one 64-bit value at bit offsets 32, 24, 16, 8 and
  // 0. The fields cannot overlap, so the whole group is hashed with a single combine.
  RVHashCombine(h, (uint64_t(k.Style) << 32) | (uint64_t(k.BiDi) << 24) |
                       (uint64_t(k.Charset) << 16) | (uint64_t(k.SScript) << 8) |
                       k.UnderlineType);
  // The two flags become bits 1 and 2, which keeps a key with only Unicode set apart from one with
  // only Hidden set.
  RVHashCombine(h, (k.Unicode ? 1u : 0u) | (k.Hidden ? 2u : 0u));
  return h;
}

TRVTextStyleKey TextStyleKeyOf(const TCustomRVFontInfo& f) {
  TRVTextStyleKey k;
  // The name is lower-cased in ASCII, so names that differ only in ASCII letter case give the same
  // key.
  k.FontNameLower = AsciiLower(f.FontName);
  k.Size = f.Size;
  k.CharScale = f.CharScale;
  k.CharSpacing = f.CharSpacing;
  k.VShift = f.VShift;
  k.Color = f.Color;
  k.BackColor = f.BackColor;
  k.UnderlineColor = f.UnderlineColor;
  k.StyleEx = f.StyleEx.bits;
  k.Protection = f.Protection.bits;
  k.Style = f.Style.bits;
  k.BiDi = f.BiDiMode;
  k.Charset = f.Charset;
  k.SScript = f.SubSuperScriptType;
  k.UnderlineType = f.UnderlineType;
  k.Unicode = f.Unicode;
  k.Hidden = f.Options.Has(rvteoHidden);
  return k;
}

size_t TRVParaStyleKeyHash::operator()(const TRVParaStyleKey& k) const {
  size_t h = 0;
  // Each value is cast to uint32_t before it is combined, so a negative indent hashes as its bit
  // pattern.
  for (int v : {k.Alignment, k.Left, k.Right, k.First, k.Before, k.After, k.Outline,
                k.LineSpacing, k.BorderWidth, k.BorderInternal, k.Offsets.Left, k.Offsets.Top,
                k.Offsets.Right, k.Offsets.Bottom})
    RVHashCombine(h, static_cast<uint32_t>(v));
  RVHashCombine(h, (uint64_t(k.LineSpacingType) << 40) | (uint64_t(k.BiDi) << 32) | k.Background);
  RVHashCombine(h, (uint64_t(k.BorderStyle) << 32) | k.BorderColor);
  RVHashCombine(h, (k.KeepLines ? 1u : 0u) | (k.KeepNext ? 2u : 0u) |
                       (k.Visible.Left ? 4u : 0u) | (k.Visible.Top ? 8u : 0u) |
                       (k.Visible.Right ? 16u : 0u) | (k.Visible.Bottom ? 32u : 0u));
  // Tabs are hashed in list order. When tabs are not compared, the list is empty and adds nothing
  // to the hash.
  for (const TRVTabInfo& t : k.Tabs) {
    RVHashCombine(h, (uint64_t(t.Align) << 32) | static_cast<uint32_t>(t.Position));
    RVHashCombine(h, std::hash<std::u16string>{}(t.Leader));
  }
  return h;
}

bool ParaStyleKeyOf(const TCustomRVParaInfo& p, bool compareTabs, TRVParaStyleKey& k) {
  // The function returns before it writes to k, so a rejected style leaves the caller's key
  // unchanged.
  for (TRVParagraphOption o : {rvpaoNoWrap, rvpaoReadOnly, rvpaoStyleProtect, rvpaoDoNotWantReturns})
    if (p.Options.Has(o)) return false;
  // Resetting matters because Find reuses one key for every style. Without it, border fields or
  // tabs from an earlier style could leak into a style that has none.
  k = TRVParaStyleKey();
  k.Alignment = p.Alignment;
  k.Left = p.LeftIndent;
  k.Right = p.RightIndent;
  k.First = p.FirstIndent;
  k.Before = p.SpaceBefore;
  k.After = p.SpaceAfter;
  k.Outline = p.OutlineLevel;
  k.LineSpacing = p.LineSpacing;
  k.LineSpacingType = p.LineSpacingType;
  k.BiDi = p.BiDiMode;
  k.Background = p.Background.Color;
  k.KeepLines = p.Options.Has(rvpaoKeepLinesTogether);
  k.KeepNext = p.Options.Has(rvpaoKeepWithNext);
  // Without a border the search compares nothing else of it.
  k.BorderStyle = p.Border.Style;
  if (p.Border.Style != rvbNone) {
    if (!(p.Background.BorderOffsets == p.Border.BorderOffsets)) return false;
    k.BorderWidth = p.Border.Width;
    // A single border's internal width is never compared, so it is stored as 0.
    k.BorderInternal = p.Border.Style == rvbSingle ? 0 : p.Border.InternalWidth;
    k.BorderColor = p.Border.Color;
    k.Visible = p.Border.VisibleBorders;
    k.Offsets = p.Border.BorderOffsets;
  }
  if (compareTabs)
    for (int i = 0; i < p.Tabs.Count(); ++i) k.Tabs.push_back(p.Tabs[i]);
  return true;
}

void TRVTextStyleIndex::Reset() {
  owner_ = nullptr;
  indexed_ = 0;
  map_.clear();
  candidates_ = 0;
}

// The map is rebuilt only for a different collection or a shrunken one. Otherwise a call indexes
// just the styles appended since the last call. The returned pointer is valid until a later call
// clears the map.
const std::vector<int>* TRVTextStyleIndex::Find(const TFontInfos& styles,
                                                const TRVTextStyleKey& key) {
  if (owner_ != &styles || styles.Count() < indexed_) {
    owner_ = &styles;
    indexed_ = 0;
    map_.clear();
  }
  for (; indexed_ < styles.Count(); ++indexed_)
    map_[TextStyleKeyOf(styles[indexed_])].push_back(indexed_);
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

void TRVParaStyleIndex::Reset() {
  owner_ = nullptr;
  indexed_ = 0;
  map_.clear();
  candidates_ = 0;
}

int TRVParaStyleIndex::Find(const TParaInfos& styles, bool compareTabs,
                            const TRVParaStyleKey& key) {
  // A change of compareTabs also forces a rebuild, because the keys depend on it.
  if (owner_ != &styles || compareTabs_ != compareTabs || styles.Count() < indexed_) {
    owner_ = &styles;
    compareTabs_ = compareTabs;
    indexed_ = 0;
    map_.clear();
  }
  TRVParaStyleKey k;
  for (; indexed_ < styles.Count(); ++indexed_)
    if (ParaStyleKeyOf(styles[indexed_], compareTabs, k)) map_.emplace(std::move(k), indexed_);
  // Here each call counts as one candidate. The text index instead counts only through
  // CountCandidate.
  ++candidates_;
  auto it = map_.find(key);
  return it == map_.end() ? -1 : it->second;
}
