// Twips to the units of the document parameters.
#include "DocParameters.h"

#include "Units.h"

// 1440 twips make one inch; for example, 720 twips is 0.5 inch, which is 1.27 cm or 36 points. A
// Units value outside the enumeration falls back to inches.
double TRVDocParameters::TwipsToUnits(int twips) const {
  const double inches = twips / 1440.0;
  switch (Units) {
    case rvuInches: return inches;
    case rvuCentimeters: return inches * 2.54;
    case rvuMillimeters: return inches * 25.4;
    case rvuPicas: return inches * 6;
    case rvuPixels: return inches * RVGetScreenPixelsPerInch();
    case rvuPoints: return inches * 72;
  }
  return inches;
}
