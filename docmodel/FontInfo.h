// Text styles: the character formatting an item's style number refers to, the collection
// that numbers them, and property masks for comparing two styles.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Color.h"
#include "FontStyle.h"
#include "IndexedStyles.h"
#include "RVSet.h"
#include "StyleInfo.h"
#include "StyleTypes.h"

/// Font style extensions beyond TFontStyles.
enum TRVFontStyle : uint8_t { rvfsOverline, rvfsAllCaps };
using TRVFontStyles = TRVSet<TRVFontStyle>;

/// Kinds of underline; same order as the reader's underline types.
enum TRVUnderlineType : uint8_t {
  rvutNormal, rvutThick, rvutDouble, rvutDotted, rvutThickDotted, rvutDashed, rvutThickDashed,
  rvutLongDashed, rvutThickLongDashed, rvutDashDotted, rvutThickDashDotted, rvutDashDotDotted,
  rvutThickDashDotDotted
};

/// Sub- and superscript; same order as the reader's script types.
enum TRVSubSuperScriptType : uint8_t { rvsssNormal, rvsssSubscript, rvsssSuperScript };

/// The kind of typeface a font belongs to, as a font table names it; what a viewer falls back
/// on when the font itself is missing.
enum TRVFontFamily : uint8_t {
  rvffDefault, rvffRoman, rvffSwiss, rvffModern, rvffScript, rvffDecorative
};

/// Protection of text of a style.
enum TRVProtectOption : uint8_t {
  rvprStyleProtect, rvprStyleSplitProtect, rvprModifyProtect, rvprDeleteProtect,
  rvprConcateProtect, rvprRVFInsertProtect, rvprDoNotAutoSwitch, rvprParaStartProtect,
  rvprSticking, rvprStickToTop, rvprStickToBottom
};
using TRVProtectOptions = TRVSet<TRVProtectOption>;

/// Text options of a style.
enum TRVTextOption : uint8_t { rvteoHTMLCode, rvteoRTFCode, rvteoDocXCode, rvteoHidden };
using TRVTextOptions = TRVSet<TRVTextOption>;

/// Properties of a text style, for masked comparisons.
enum TRVFontInfoProperty : uint8_t {
  rvfiFontName, rvfiSize, rvfiCharset, rvfiUnicode, rvfiBold, rvfiItalic, rvfiUnderline,
  rvfiStrikeout, rvfiOverline, rvfiAllCaps, rvfiSubSuperScriptType, rvfiVShift, rvfiColor,
  rvfiBackColor, rvfiJump, rvfiHoverBackColor, rvfiHoverColor, rvfiJumpCursor, rvfiNextStyleNo,
  rvfiProtection, rvfiCharScale, rvfiBiDiMode, rvfiCharSpacing, rvfiHidden, rvfiUnderlineType,
  rvfiUnderlineColor, rvfiStyleTemplateId, rvfiParaStyleTemplateId
};
using TRVFontInfoProperties = TRVSet<TRVFontInfoProperty>;
/// Every property that takes part in equality (the name and Standard never do).
constexpr TRVFontInfoProperties RVAllFontInfoProperties =
    TRVFontInfoProperties::UpTo(rvfiParaStyleTemplateId);

constexpr int crDefault = 0;
constexpr int crJump = 101;  // the view's own hand cursor

/// Character formatting. Lengths (CharSpacing) are in the collection's units, Size in points,
/// VShift in percent of the font size.
class TCustomRVFontInfo : public TCustomRVInfo {
 public:
  std::string FontName = "Arial";  // UTF-8
  // Goes with FontName when properties are copied, but is no property of its own: two styles
  // that differ only here are equal, so matching and the collection's contents stay as they
  // were before the family was known.
  TRVFontFamily Family = rvffDefault;
  int Size = 10;
  uint8_t Charset = DEFAULT_CHARSET;
  TFontStyles Style;
  TRVFontStyles StyleEx;
  TColor Color = clWindowText;
  TColor BackColor = clNone;
  TColor HoverColor = clNone;
  TColor HoverBackColor = clNone;
  TColor UnderlineColor = clNone;
  TRVUnderlineType UnderlineType = rvutNormal;
  TRVSubSuperScriptType SubSuperScriptType = rvsssNormal;
  int VShift = 0;
  int CharScale = 100;
  int CharSpacing = 0;
  TRVBiDiMode BiDiMode = rvbdUnspecified;
  TRVProtectOptions Protection;
  TRVTextOptions Options;
  bool Jump = false;
  int JumpCursor = crJump;
  int NextStyleNo = -1;
  bool Unicode = true;
  int StyleTemplateId = -1;      // -1: no template
  int ParaStyleTemplateId = -1;  // -1: no template

  /// True when every property in `mask` is equal. Never fails.
  bool IsEqual(const TCustomRVFontInfo& other,
               TRVFontInfoProperties mask = RVAllFontInfoProperties) const;
  /// Hash of all properties that take part in full equality; equal styles hash equally.
  size_t FullHash() const;
  /// Copies the properties of `mask` from `src`; the others stay. Never fails.
  void AssignProperties(const TCustomRVFontInfo& src, TRVFontInfoProperties mask);
  /// The properties in which this style differs from `other`.
  TRVFontInfoProperties DifferentProperties(const TCustomRVFontInfo& other) const;
};

/// A text style of a collection.
class TFontInfo : public TCustomRVFontInfo {};

/// The ordered text styles of a collection; the index is the style number.
class TFontInfos : public TRVIndexedStyles<TFontInfo, TCustomRVFontInfo, TRVFontInfoProperties> {};
