// Text style equality, hashing and the indexed collection of text styles.
#include "FontInfo.h"

#include <cctype>

#include "HashCombine.h"

namespace {

// Compares byte by byte with std::tolower in the current C locale; the unsigned char cast keeps
// negative chars valid. Bytes of multibyte UTF-8 characters are compared only as single bytes.
bool SameTextIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// Stops at the first property that is both in the mask and different. An empty mask therefore
// returns true, and Family is never compared.
bool TCustomRVFontInfo::IsEqual(const TCustomRVFontInfo& o, TRVFontInfoProperties m) const {
  // Yields true only when `p` is in the mask and the values differ; properties outside the mask
  // never make styles unequal.
  auto diff = [&m](TRVFontInfoProperty p, bool differs) { return m.Has(p) && differs; };
  // The name is compared ignoring case, so "Arial" and "ARIAL" count as equal.
  if (diff(rvfiFontName, !SameTextIgnoreCase(FontName, o.FontName))) return false;
  if (diff(rvfiSize, Size != o.Size)) return false;
  if (diff(rvfiCharset, Charset != o.Charset)) return false;
  if (diff(rvfiUnicode, Unicode != o.Unicode)) return false;
  if (diff(rvfiBold, Style.Has(fsBold) != o.Style.Has(fsBold))) return false;
  if (diff(rvfiItalic, Style.Has(fsItalic) != o.Style.Has(fsItalic))) return false;
  if (diff(rvfiUnderline, Style.Has(fsUnderline) != o.Style.Has(fsUnderline))) return false;
  if (diff(rvfiStrikeout, Style.Has(fsStrikeOut) != o.Style.Has(fsStrikeOut))) return false;
  if (diff(rvfiOverline, StyleEx.Has(rvfsOverline) != o.StyleEx.Has(rvfsOverline))) return false;
  if (diff(rvfiAllCaps, StyleEx.Has(rvfsAllCaps) != o.StyleEx.Has(rvfsAllCaps))) return false;
  if (diff(rvfiSubSuperScriptType, SubSuperScriptType != o.SubSuperScriptType)) return false;
  if (diff(rvfiVShift, VShift != o.VShift)) return false;
  if (diff(rvfiColor, Color != o.Color)) return false;
  if (diff(rvfiBackColor, BackColor != o.BackColor)) return false;
  if (diff(rvfiJump, Jump != o.Jump)) return false;
  if (diff(rvfiHoverBackColor, HoverBackColor != o.HoverBackColor)) return false;
  if (diff(rvfiHoverColor, HoverColor != o.HoverColor)) return false;
  if (diff(rvfiJumpCursor, JumpCursor != o.JumpCursor)) return false;
  if (diff(rvfiNextStyleNo, NextStyleNo != o.NextStyleNo)) return false;
  if (diff(rvfiProtection, !(Protection == o.Protection))) return false;
  if (diff(rvfiCharScale, CharScale != o.CharScale)) return false;
  if (diff(rvfiBiDiMode, BiDiMode != o.BiDiMode)) return false;
  if (diff(rvfiCharSpacing, CharSpacing != o.CharSpacing)) return false;
  if (diff(rvfiHidden, Options.Has(rvteoHidden) != o.Options.Has(rvteoHidden))) return false;
  if (diff(rvfiUnderlineType, UnderlineType != o.UnderlineType)) return false;
  if (diff(rvfiUnderlineColor, UnderlineColor != o.UnderlineColor)) return false;
  if (diff(rvfiStyleTemplateId, StyleTemplateId != o.StyleTemplateId)) return false;
  if (diff(rvfiParaStyleTemplateId, ParaStyleTemplateId != o.ParaStyleTemplateId)) return false;
  return true;
}

// Hashes the same properties that full-mask IsEqual compares, and leaves out Family, so equal
// styles produce equal hashes.
size_t TCustomRVFontInfo::FullHash() const {
  size_t h = 0;
  // The name is lowercased before hashing so that it agrees with the case-insensitive comparison
  // in IsEqual.
  for (char c : FontName) RVHashCombine(h, static_cast<uint64_t>(std::tolower(static_cast<unsigned char>(c))));
  // Signed fields go through uint32_t before widening, so -1 hashes as 0xFFFFFFFF rather than a
  // sign-extended 64-bit value. Only the hidden bit of Options is hashed, as only that bit is
  // compared.
  for (uint64_t v : {uint64_t(uint32_t(Size)), uint64_t(Charset), uint64_t(Unicode),
                     uint64_t(Style.bits), uint64_t(StyleEx.bits), uint64_t(SubSuperScriptType),
                     uint64_t(uint32_t(VShift)), uint64_t(Color), uint64_t(BackColor),
                     uint64_t(Jump), uint64_t(HoverBackColor), uint64_t(HoverColor),
                     uint64_t(uint32_t(JumpCursor)), uint64_t(uint32_t(NextStyleNo)),
                     Protection.bits, uint64_t(uint32_t(CharScale)), uint64_t(BiDiMode),
                     uint64_t(uint32_t(CharSpacing)), uint64_t(Options.Has(rvteoHidden)),
                     uint64_t(UnderlineType), uint64_t(UnderlineColor),
                     uint64_t(uint32_t(StyleTemplateId)), uint64_t(uint32_t(ParaStyleTemplateId))})
    RVHashCombine(h, v);
  return h;
}


// Each property in the mask is copied from `src`; everything outside the mask is left as it was.
void TCustomRVFontInfo::AssignProperties(const TCustomRVFontInfo& s, TRVFontInfoProperties m) {
  // Family is copied together with FontName, although it never takes part in equality.
  if (m.Has(rvfiFontName)) {
    FontName = s.FontName;
    Family = s.Family;
  }
  if (m.Has(rvfiSize)) Size = s.Size;
  if (m.Has(rvfiCharset)) Charset = s.Charset;
  if (m.Has(rvfiUnicode)) Unicode = s.Unicode;
  // Only the single flag is set to match `src`, so the other bits of Style stay as they were.
  if (m.Has(rvfiBold)) Style.Set(fsBold, s.Style.Has(fsBold));
  if (m.Has(rvfiItalic)) Style.Set(fsItalic, s.Style.Has(fsItalic));
  if (m.Has(rvfiUnderline)) Style.Set(fsUnderline, s.Style.Has(fsUnderline));
  if (m.Has(rvfiStrikeout)) Style.Set(fsStrikeOut, s.Style.Has(fsStrikeOut));
  if (m.Has(rvfiOverline)) StyleEx.Set(rvfsOverline, s.StyleEx.Has(rvfsOverline));
  if (m.Has(rvfiAllCaps)) StyleEx.Set(rvfsAllCaps, s.StyleEx.Has(rvfsAllCaps));
  if (m.Has(rvfiSubSuperScriptType)) SubSuperScriptType = s.SubSuperScriptType;
  if (m.Has(rvfiVShift)) VShift = s.VShift;
  if (m.Has(rvfiColor)) Color = s.Color;
  if (m.Has(rvfiBackColor)) BackColor = s.BackColor;
  if (m.Has(rvfiJump)) Jump = s.Jump;
  if (m.Has(rvfiHoverBackColor)) HoverBackColor = s.HoverBackColor;
  if (m.Has(rvfiHoverColor)) HoverColor = s.HoverColor;
  if (m.Has(rvfiJumpCursor)) JumpCursor = s.JumpCursor;
  if (m.Has(rvfiNextStyleNo)) NextStyleNo = s.NextStyleNo;
  if (m.Has(rvfiProtection)) Protection = s.Protection;
  if (m.Has(rvfiCharScale)) CharScale = s.CharScale;
  if (m.Has(rvfiBiDiMode)) BiDiMode = s.BiDiMode;
  if (m.Has(rvfiCharSpacing)) CharSpacing = s.CharSpacing;
  if (m.Has(rvfiHidden)) Options.Set(rvteoHidden, s.Options.Has(rvteoHidden));
  if (m.Has(rvfiUnderlineType)) UnderlineType = s.UnderlineType;
  if (m.Has(rvfiUnderlineColor)) UnderlineColor = s.UnderlineColor;
  if (m.Has(rvfiStyleTemplateId)) StyleTemplateId = s.StyleTemplateId;
  if (m.Has(rvfiParaStyleTemplateId)) ParaStyleTemplateId = s.ParaStyleTemplateId;
}

// For example, styles differing only in Size and bold give {rvfiSize, rvfiBold}. A difference in
// Family alone gives an empty set.
TRVFontInfoProperties TCustomRVFontInfo::DifferentProperties(const TCustomRVFontInfo& o) const {
  TRVFontInfoProperties r;
  // Walks all 28 properties from rvfiFontName to rvfiParaStyleTemplateId, making one
  // single-property IsEqual call each.
  for (int p = 0; p <= rvfiParaStyleTemplateId; ++p) {
    auto prop = static_cast<TRVFontInfoProperty>(p);
    if (!IsEqual(o, TRVFontInfoProperties{prop})) r.Include(prop);
  }
  return r;
}
