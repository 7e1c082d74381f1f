// Inside layout: the state one layout run shares between paragraphs and tables. Not a public
// interface; DocLayout.h is.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "DocLayout.h"

class TRVStyle;
class TCustomRVData;
class TCustomRVItemInfo;
class TRVTableItemInfo;

/// Nesting deeper than this (tables in cells) is not laid out: the cell stays empty.
constexpr int kMaxLayoutDepth = 24;
/// Pictures larger than this on a side are scaled down to it, keeping their proportions.
constexpr int kMaxPictureSide = 8192;
/// Fonts are clamped to this pixel height.
constexpr int kMaxFontHeight = 2400;
/// Vertical space a paragraph asks for (before, after, offsets) is clamped to this.
constexpr int kMaxSpacing = 4096;
/// Documents end here: y positions saturate instead of overflowing.
constexpr int kMaxDocHeight = 1 << 30;

/// Moves `y` down by `dy` (0 or more), saturating at kMaxDocHeight.
inline void AdvanceY(int& y, long long dy) {
  const long long v = static_cast<long long>(y) + (dy > 0 ? dy : 0);
  y = static_cast<int>(v < kMaxDocHeight ? v : kMaxDocHeight);
}

/// A text style resolved for drawing.
struct TResolvedStyle {
  int Font = 0;  // index into the display list's fonts
  TFontExtent Extent;
  int Shift = 0;  // baseline raised by this many pixels
  bool Caps = false, Hidden = false;
};

/// The widths a piece of content needs: the widest thing that cannot break, and its width
/// without any wrapping.
struct TNaturalWidth {
  int Min = 0;
  int Max = 0;
};

class TLayoutEngine;

/// Lays out items [first, last) of `doc`, one paragraph without tables or breaks, between x =
/// left and x = right from `y` on (ParagraphLayout.cpp); the arguments are LayoutDoc's. With
/// `same`, also tells at which other right edges the result would be the same.
void LayoutParagraph(TLayoutEngine& engine, const TCustomRVData& doc, int first, int last, int left, int right,
                     int& y, bool topLevel, bool emit, TNaturalWidth* natural, TRightRange* same = nullptr);

class TLayoutEngine {
 public:
  TLayoutEngine(const TRVStyle& style, TFontMetrics& metrics, const TLayoutOptions& options,
                TDisplayList& out, TLayoutCache* cache = nullptr);

  /// Lays out the items of `doc` between x = left and x = right from `y` on; `y` becomes the
  /// bottom of the content. With `emit` false nothing is drawn and only `natural` grows.
  /// `tabOrigin` is the x tab stops count from.
  void LayoutDoc(const TCustomRVData& doc, int left, int right, int& y, int depth, bool topLevel,
                 bool emit, TNaturalWidth* natural);
  /// A paragraph of LayoutDoc: taken over from the cache's previous layout when that one
  /// would come out the same, else laid out (and remembered) (LayoutCache.cpp).
  void Paragraph(const TCustomRVData& doc, int first, int last, int left, int right, int& y, bool topLevel,
                 bool emit, TNaturalWidth* natural);
  /// Tables (TableLayout.cpp): lays out `table` in [left, right) at `y`; `y` becomes its bottom.
  void LayoutTable(const TRVTableItemInfo& table, int left, int right, int align, int& y, int depth,
                   bool emit, TNaturalWidth* natural);

  const TRVStyle& Style;
  TFontMetrics& Metrics;
  const TLayoutOptions& Options;
  TDisplayList& Out;
  TLayoutCache* Cache;  // null: no reuse

  /// The resolved form of text style `styleNo` (style 0 for numbers out of range).
  const TResolvedStyle& Resolve(int styleNo);
  /// Index of `font` in the display list's fonts, added when new.
  int FontIndex(const TLayoutFont& font);
  /// Collection lengths to pixels.
  int Px(int units) const;
  /// A vertical space in collection units as pixels, 0 to kMaxSpacing.
  int Spacing(int units) const;
  /// Adds a drawing instruction; extends the document width to its right edge, less `overhang`
  /// (the spaces that end a line may reach past it without widening the document).
  void Emit(const TDrawOp& op, int overhang = 0);
  /// Adds a filled rectangle (Fill) or a stroked band (Line).
  void EmitRect(TDrawKind kind, int x, int y, int w, int h, TColor color, TLineStyle style = TLineStyle::Solid);
  /// Draws a rectangle's frame of `width` on the visible sides as filled bands.
  void Frame(int x1, int y1, int x2, int y2, int width, TColor color, bool l, bool t, bool r, bool b);

  /// Number a sequence, footnote or endnote shows, counted in layout order.
  std::string NextSequenceNumber(const TCustomRVItemInfo& item);

 private:
  std::vector<TResolvedStyle> styles_;
  std::vector<char> resolved_;
  std::unordered_map<std::string, int> fontIndex_;
  std::unordered_map<std::string, int> counters_;
};
