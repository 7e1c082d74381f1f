// The result of layout: drawing instructions in document pixels that painting only replays,
// the document's plain text (for selection and copy) and the scroll extents.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "FontMetrics.h"

class TGraphic;

/// The Link value of the characters that fill a tab (a leader): no text of the document.
constexpr int kLeaderLink = -2;

enum class TDrawKind : uint8_t {
  Text,     // a run of text on a baseline
  Fill,     // a filled rectangle
  Line,     // a horizontal or vertical line (W or H is the thickness)
  Picture,  // a picture scaled into its rectangle; null Picture: the invalid-picture image
};

/// How a line is stroked; the dotted and dashed kinds repeat their pattern along the line.
enum class TLineStyle : uint8_t { Solid, Dotted, Dashed, LongDashed, DashDotted, DashDotDotted };

/// One drawing instruction. Coordinates are document pixels (the top-left of the document is
/// 0,0, margins included). For Text, (X, Y) is the start of the baseline, W the advance of the
/// whole run and H the line's height; the run's characters are Chars[CharStart, +CharCount)
/// of the display list and stand for PlainText[TextPos, +CharCount) (one to one).
struct TDrawOp {
  TDrawKind Kind = TDrawKind::Fill;
  TLineStyle LineStyle = TLineStyle::Solid;
  int X = 0, Y = 0, W = 0, H = 0;
  TColor Color = clNone;      // text colour or fill/line colour, plain RGB
  TColor BackColor = clNone;  // text background, plain RGB or clNone
  int Font = -1;              // text: index into TDisplayList::Fonts
  int CharSpacing = 0;        // text: pixels added after every character
  uint32_t CharStart = 0;
  uint32_t CharCount = 0;
  uint32_t TextPos = 0;
  int StyleNo = -1;           // text: the text style (hover colours), else -1
  int Link = -1;              // text of a hyperlink: its number in the layout, else -1;
                              // kLeaderLink for the leader of a tab
  int LineTop = 0;            // text: top of the line (selection highlight)
  const TGraphic* Picture = nullptr;
};

/// A laid-out line, for hit testing and keyboard scrolling.
struct TLayoutLine {
  int Top = 0, Bottom = 0;
  uint32_t FirstOp = 0, OpCount = 0;  // its text runs among Ops (in order)
  uint32_t TextStart = 0, TextEnd = 0;  // the range of PlainText it shows
};

class TDisplayList {
 public:
  std::vector<TDrawOp> Ops;
  std::vector<TLayoutFont> Fonts;
  std::u16string Chars;       // display characters of text runs (caps already applied)
  std::u16string PlainText;   // the document as text: paragraphs end with '\n', tabs '\t'
  std::vector<TLayoutLine> Lines;  // main-document lines, top to bottom (table rows as one)
  int DocWidth = 0;   // width the content needs, margins included
  int DocHeight = 0;  // height of the document, margins included
  int LinkCount = 0;

  /// The characters of a text run.
  std::u16string_view RunChars(const TDrawOp& op) const {
    return std::u16string_view(Chars).substr(op.CharStart, op.CharCount);
  }
  void Clear() { *this = TDisplayList(); }
};
