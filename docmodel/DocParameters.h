// Page and document settings of a main document: paper, margins, header and footer
// positions, zoom and document information, in the parameters' own units.
#pragma once
#include <cstdint>
#include <string>

enum TRVUnits : uint8_t { rvuInches, rvuCentimeters, rvuMillimeters, rvuPicas, rvuPixels, rvuPoints };
enum TRVZoomMode : uint8_t { rvzmPageWidth, rvzmFullPage, rvzmCustom };
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

class TRVDocParameters {
 public:
  TRVUnits Units = rvuInches;
  double PageWidth = 8.5;
  double PageHeight = 11;
  double LeftMargin = 1;
  double RightMargin = 1;
  double TopMargin = 1;
  double BottomMargin = 1;
  double HeaderY = 0.5;
  double FooterY = 0.5;
  TPrinterOrientation Orientation = poPortrait;
  int ZoomPercent = 100;
  TRVZoomMode ZoomMode = rvzmCustom;
  bool MirrorMargins = false;
  bool FacingPages = false;
  bool TitlePage = false;
  std::string Author, Title, Comments;  // UTF-8

  /// A length in twips expressed in Units (pixels at the screen resolution). Never fails.
  double TwipsToUnits(int twips) const;
};
