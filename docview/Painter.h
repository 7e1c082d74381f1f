// The drawing interface painters implement, and the replay of a display list onto one: the
// only place that walks drawing instructions, for every backend alike.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "DisplayList.h"

class TGraphic;
class TRVStyle;

/// Draws in device pixels. Colours are plain 0x00BBGGRR values.
class TPainter {
 public:
  virtual ~TPainter() = default;
  virtual void FillRect(int x, int y, int w, int h, TColor color) = 0;
  /// A horizontal (w >= h) or vertical band stroked in `style`; h (or w) is the thickness.
  /// By default the dots and dashes are filled rectangles, their lengths in multiples of the
  /// thickness.
  virtual void DrawLine(int x, int y, int w, int h, TLineStyle style, TColor color);
  /// Text on a baseline. `advances` holds one advance per character (scale and spacing
  /// applied), as layout measured them; painters place characters by them where they can.
  virtual void DrawText(const TLayoutFont& font, int x, int baseline, std::u16string_view text,
                        const int* advances, TColor color) = 0;
  /// A picture scaled into the rectangle; null, or a picture the painter cannot draw, shows
  /// the invalid-picture image.
  virtual void DrawPicture(const TGraphic* picture, int x, int y, int w, int h) = 0;
};

/// What the replay shows beyond the instructions themselves.
struct TReplayState {
  int OriginX = 0, OriginY = 0;  // document point drawn at device (0, 0)
  int ClipX = 0, ClipY = 0, ClipW = 1 << 30, ClipH = 1 << 30;  // device pixels to repaint
  uint32_t SelStart = 0, SelEnd = 0;  // selected range of the plain text
  int HoverLink = -1;                 // the link under the mouse
  const TRVStyle* Style = nullptr;    // hover colours
  TColor HighlightBack = 0xFF9933, HighlightText = 0xFFFFFF;
  /// The instructions to look at, as positions in the list, ascending; null: all of them.
  const std::vector<uint32_t>* Only = nullptr;
};

/// The rows an instruction may paint: `height` rows from `top` (a text run from its line's
/// top, its baseline included).
void OpRows(const TDrawOp& op, int& top, int& height);

/// The pixel advances of each character of a text run as layout measured them.
void RunAdvances(const TDisplayList& list, const TDrawOp& op, TFontMetrics& metrics, std::vector<int>& out);

/// Replays the instructions that meet the clip rectangle, with selection and hover.
void ReplayDisplayList(const TDisplayList& list, TPainter& painter, TFontMetrics& metrics,
                       const TReplayState& state);

/// Draws the invalid-picture image into a rectangle with the painter's primitives.
void DrawInvalidPicture(TPainter& painter, int x, int y, int w, int h);
