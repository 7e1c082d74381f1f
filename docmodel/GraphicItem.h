// Picture items: an owned picture shown at its own size or at ImageWidth x ImageHeight.
#pragma once
#include <memory>
#include <string>

#include "Graphic.h"
#include "Items.h"
#include "Units.h"

class TRVGraphicItemInfo : public TCustomRVItemInfo {
 public:
  /// Takes ownership of `image` (may be null).
  explicit TRVGraphicItemInfo(std::unique_ptr<TGraphic> image = nullptr)
      : TCustomRVItemInfo(rvsPicture), Image(std::move(image)) {}
  std::unique_ptr<TGraphic> Image;
  int ImageWidth = 0;    // 0: the picture's own width; else in the collection's units
  int ImageHeight = 0;
  int VShift = 0;
  std::string ImageFileName;  // UTF-8; kept when the import stores file names
  TRVStyleUnits ItemUnits = rvstuPixels;

  /// Expresses ImageWidth and ImageHeight in `units` (from the item's current units).
  void ConvertToDifferentUnits(TRVStyleUnits units);
  void Assign(const TCustomRVItemInfo& source) override;
  void SetExtraStrProperty(TRVExtraItemStrProperty prop, const TRVUnicodeString& value) override;
};
