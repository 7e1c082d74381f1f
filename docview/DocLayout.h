// Layout of a document at a client width into a display list: paragraphs, lines, text runs,
// tabs, pictures, list markers, tables, borders and backgrounds.
#pragma once
#include <cstddef>
#include <vector>

#include "DisplayList.h"
#include "FontMetrics.h"

class TRVStyle;
class TCustomRVData;

/// The right edges (x of the paragraph's container) at which a paragraph lays out the same,
/// inclusive; Lo > Hi when its layout depends on the width in more than its line breaks.
struct TRightRange {
  int Lo = 1, Hi = 0;
};

/// Settings of the view that layout depends on. Widths in pixels.
struct TLayoutOptions {
  int ClientWidth = 371;   // the width the text wraps in, margins included
  int LeftMargin = 5, TopMargin = 5, RightMargin = 5, BottomMargin = 5;
  bool ShowCheckpoints = false;  // a dotted line in the collection's checkpoint colour
  bool ShowPageBreaks = false;   // a dashed line where a page break stands
  int PixelsPerInch = 96;        // font points to pixels
  int DefaultTabWidth = 48;      // pixels between default tab stops
  friend bool operator==(const TLayoutOptions&, const TLayoutOptions&) = default;
};

/// What a layout keeps so that the next one of the same document at another client width
/// (a resize) lays out again only the paragraphs the width changes: left-aligned paragraphs
/// without frame, tabs or numbers whose lines break the same are moved, not laid out.
/// Pass it with the display list the previous layout with it produced; anything else (another
/// list, document, style or options besides the width) makes a full layout. Clear it when the
/// document or its styles change in place.
class TLayoutCache {
 public:
  void Clear();
  /// Paragraphs the last layout took over from the one before.
  int Reused() const { return reused_; }

  // Used by layout (LayoutCache.cpp).
  /// How much a display list holds: where a paragraph's part of it begins or ends.
  struct Marks {
    uint32_t Ops = 0, Lines = 0, Text = 0, Chars = 0;
    int Links = 0;
    static Marks Of(const TDisplayList& list);
  };
  struct Entry {
    int First = 0, Last = 0;  // items
    int Top = 0, Bottom = 0;  // y before and after it
    TRightRange Same;
    int MaxRight = 0;  // right edge of its instructions
    Marks Begin, End;
  };
  void Begin(const TRVStyle& style, const TCustomRVData& doc, const TLayoutOptions& options, TDisplayList& out);
  void End(const TDisplayList& out);
  /// The previous layout's entry for items [first, last) if it holds at `right`, else null.
  const Entry* Find(int first, int last, int right);
  const TDisplayList& Previous() const { return previous_; }
  void Add(const Entry& e) { entries_.push_back(e); }
  void CountReused() { ++reused_; }

 private:
  TDisplayList previous_;              // during a layout: the list of the one before
  std::vector<Entry> entries_, old_;   // this layout's and the previous one's
  size_t cursor_ = 0;
  int reused_ = 0;
  // What the previous layout was of, and what it produced.
  const TRVStyle* style_ = nullptr;
  const TCustomRVData* doc_ = nullptr;
  int itemCount_ = -1;
  TLayoutOptions options_;
  const TDisplayList* list_ = nullptr;
  size_t ops_ = 0, chars_ = 0, text_ = 0;
  int height_ = -1;
};

/// Lays out `doc` (whose styles are in `style`) into `out`, replacing its content. Markers must
/// have been numbered (TCustomRVData::RecalcMarkers). Never throws for any document: bad
/// numbers fall back to style 0, widths below one character still get one character a line,
/// and sizes are clamped, so time and memory stay bounded by the document's size. With a
/// cache, a layout at another width reuses what it can of the previous one.
void LayoutDocument(const TRVStyle& style, const TCustomRVData& doc, TFontMetrics& metrics,
                    const TLayoutOptions& options, TDisplayList& out, TLayoutCache* cache = nullptr);
