// The style collection of a document: text, paragraph and list styles, style templates, the
// length units and the conversions between them, and collection-wide settings.
#pragma once
#include <cstdint>
#include <memory>

#include "Color.h"
#include "FontInfo.h"
#include "Graphic.h"
#include "InvalidPicture.h"
#include "ListInfo.h"
#include "ParaInfo.h"
#include "StyleTemplates.h"
#include "Units.h"

class TRVStyle {
 public:
  TFontInfos TextStyles;
  TParaInfos ParaStyles;
  TRVListInfos ListStyles;
  TRVStyleTemplateCollection StyleTemplates;

  TRVStyleUnits Units = rvstuPixels;
  uint32_t DefCodePage = 0;      // 0: the system's ANSI code page
  int DefUnicodeStyle = -1;
  int SpacesInTab = 0;           // 0: tabs are items of their own
  bool FootnotePageReset = true;
  bool FullRedraw = false;
  TColor HoverColor = clNone;
  TColor CheckpointColor = clNone;
  /// Shown in place of pictures that cannot be decoded: a 32x32, 24-bit bitmap unless the
  /// application sets another. Never null after construction.
  std::unique_ptr<TGraphic> InvalidPicture = RVDefaultInvalidPicture().Clone();

  /// Number of a text style equal to `style` in every property (lowest number when several
  /// are); when there is none a copy is appended and its number returned. Never fails.
  int FindTextStyle(const TFontInfo& style);
  /// The same for paragraph styles.
  int FindParaStyle(const TParaInfo& style);

  /// Twips to this collection's units (identity in twips; pixels at the screen resolution,
  /// rounded half to even).
  int TwipsToUnits(int twips) const;
  /// Screen pixels to this collection's units.
  int PixelsToUnits(int pixels) const;
  /// A length of this collection in twips.
  int GetAsTwips(int value) const;
  /// A length of this collection in screen pixels.
  int GetAsPixels(int value) const;
};

/// Fills `style` as a fresh collection starts: text style 0 "Normal" (Arial 10 pt) and
/// paragraph style 0 "Normal", no list styles, no templates, units in pixels. Existing
/// content is discarded.
void InitDefaultStyle(TRVStyle& style);
