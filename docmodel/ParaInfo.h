// Paragraph styles: alignment, indents, spacing, border, background, tabs and options, the
// collection that numbers them, and property masks for comparing two styles.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "RVStrings.h"
#include "IndexedStyles.h"
#include "RVSet.h"
#include "StyleInfo.h"
#include "StyleTypes.h"

enum TRVLineSpacingType : uint8_t {
  rvlsPercent, rvlsSpaceBetween, rvlsLineHeightAtLeast, rvlsLineHeightExact
};

enum TRVBorderStyle : uint8_t {
  rvbNone, rvbSingle, rvbDouble, rvbTriple, rvbThickInside, rvbThickOutside
};

/// Paragraph options; the first four make a style unsuitable for imported text.
enum TRVParagraphOption : uint8_t {
  rvpaoNoWrap, rvpaoReadOnly, rvpaoStyleProtect, rvpaoDoNotWantReturns,
  rvpaoKeepLinesTogether, rvpaoKeepWithNext, rvpaoWidowOrphanControl
};
using TRVParaOptions = TRVSet<TRVParagraphOption>;

enum TRVTabAlign : uint8_t { rvtaLeft, rvtaRight, rvtaCenter };

/// Four lengths, one per side, in the collection's units.
struct TRVRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRVRect&, const TRVRect&) = default;
};

/// Four flags, one per side.
struct TRVBooleanRect {
  bool Left = true, Top = true, Right = true, Bottom = true;
  friend bool operator==(const TRVBooleanRect&, const TRVBooleanRect&) = default;
};

/// The border drawn around a paragraph.
struct TRVBorder {
  TRVBorderStyle Style = rvbNone;
  int Width = 1;
  int InternalWidth = 1;
  TColor Color = clWindowText;
  TRVBooleanRect VisibleBorders;
  TRVRect BorderOffsets;
  /// Width of all lines and gaps of one side: Width for a single line, 2*Width+InternalWidth
  /// for a double one, 3*Width+2*InternalWidth for a triple one, 3*Width+InternalWidth for the
  /// thick-thin kinds, 0 without a border.
  int GetTotalWidth() const;
  friend bool operator==(const TRVBorder&, const TRVBorder&) = default;
};

/// The paragraph's background colour and how far it extends beyond the text.
struct TRVBackgroundRect {
  TColor Color = clNone;
  TRVRect BorderOffsets;
  friend bool operator==(const TRVBackgroundRect&, const TRVBackgroundRect&) = default;
};

/// A tab stop; Position in the collection's units, Leader the text that fills the gap.
struct TRVTabInfo {
  int Position = 0;
  TRVTabAlign Align = rvtaLeft;
  TRVUnicodeString Leader;
  friend bool operator==(const TRVTabInfo&, const TRVTabInfo&) = default;
};

/// Tab stops of a paragraph style, in the order they were added.
class TRVTabInfos {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const TRVTabInfo& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
  TRVTabInfo& operator[](int i) { return items_.at(static_cast<size_t>(i)); }
  /// Appends a tab stop at position 0 and returns it.
  TRVTabInfo& Add() { return items_.emplace_back(); }
  void Clear() { items_.clear(); }
  friend bool operator==(const TRVTabInfos&, const TRVTabInfos&) = default;

 private:
  std::vector<TRVTabInfo> items_;
};

/// Properties of a paragraph style, for masked comparisons.
enum TRVParaInfoProperty : uint8_t {
  rvpiFirstIndent, rvpiLeftIndent, rvpiRightIndent, rvpiSpaceBefore, rvpiSpaceAfter,
  rvpiAlignment, rvpiNextParaNo, rvpiDefStyleNo, rvpiLineSpacing, rvpiLineSpacingType,
  rvpiBackground_Color, rvpiBackground_BorderOffsets, rvpiBorder_Color, rvpiBorder_Style,
  rvpiBorder_Width, rvpiBorder_InternalWidth, rvpiBorder_BorderOffsets, rvpiBorder_Visible,
  rvpiOptions, rvpiBiDiMode, rvpiOutlineLevel, rvpiTabs, rvpiStyleTemplateId
};
using TRVParaInfoProperties = TRVSet<TRVParaInfoProperty>;
/// Every property that takes part in equality (the name and Standard never do).
constexpr TRVParaInfoProperties RVAllParaInfoProperties =
    TRVParaInfoProperties::UpTo(rvpiStyleTemplateId);

/// Paragraph formatting; lengths in the collection's units, LineSpacing in percent for
/// rvlsPercent and in the collection's units otherwise.
class TCustomRVParaInfo : public TCustomRVInfo {
 public:
  TRVAlignment Alignment = rvaLeft;
  int FirstIndent = 0;
  int LeftIndent = 0;
  int RightIndent = 0;
  int SpaceBefore = 0;
  int SpaceAfter = 0;
  int LineSpacing = 100;
  TRVLineSpacingType LineSpacingType = rvlsPercent;
  TRVBorder Border;
  TRVBackgroundRect Background;
  TRVTabInfos Tabs;
  TRVParaOptions Options;
  TRVBiDiMode BiDiMode = rvbdUnspecified;
  int OutlineLevel = 0;
  int NextParaNo = -1;
  int DefStyleNo = -1;
  int StyleTemplateId = -1;  // -1: no template

  /// True when every property in `mask` is equal. Never fails.
  bool IsEqual(const TCustomRVParaInfo& other,
               TRVParaInfoProperties mask = RVAllParaInfoProperties) const;
  /// Hash of all properties that take part in full equality.
  size_t FullHash() const;
  /// Copies the properties of `mask` from `src`; the others stay. Never fails.
  void AssignProperties(const TCustomRVParaInfo& src, TRVParaInfoProperties mask);
  /// The properties in which this style differs from `other`.
  TRVParaInfoProperties DifferentProperties(const TCustomRVParaInfo& other) const;
};

/// A paragraph style of a collection.
class TParaInfo : public TCustomRVParaInfo {};

/// The ordered paragraph styles of a collection; the index is the style number.
class TParaInfos : public TRVIndexedStyles<TParaInfo, TCustomRVParaInfo, TRVParaInfoProperties> {};
