// Picture item units and copying.
#include "GraphicItem.h"

void TRVGraphicItemInfo::ConvertToDifferentUnits(TRVStyleUnits units) {
  // When the units are already the same, it returns at once and skips a round trip through twips.
  if (units == ItemUnits) return;
  // Both conversion steps use the same screen resolution, which is read once.
  const int ppi = RVGetScreenPixelsPerInch();
  ImageWidth = RVTwipsToUnits(RVUnitsToTwips(ImageWidth, ItemUnits, ppi), units, ppi);
  ImageHeight = RVTwipsToUnits(RVUnitsToTwips(ImageHeight, ItemUnits, ppi), units, ppi);
  // ItemUnits is updated only after both conversions, because they read its old value.
  ItemUnits = units;
}

void TRVGraphicItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  // Only a picture-item source has these fields; from other kinds, only the shared properties
  // copied above apply.
  if (auto* g = dynamic_cast<const TRVGraphicItemInfo*>(&s)) {
    // The picture is deep-copied through Clone, so the two items never share a picture; a null
    // picture stays null.
    Image = g->Image ? g->Image->Clone() : nullptr;
    ImageWidth = g->ImageWidth;
    ImageHeight = g->ImageHeight;
    VShift = g->VShift;
    ImageFileName = g->ImageFileName;
    ItemUnits = g->ItemUnits;
  }
}

void TRVGraphicItemInfo::SetExtraStrProperty(TRVExtraItemStrProperty prop,
                                             const TRVUnicodeString& value) {
  // Only the file name is handled here; every other property goes to the base class.
  if (prop == rvespImageFileName) {
    ImageFileName.clear();
    // Each UTF-16 unit is encoded from its own value: below 0x80 one byte, below 0x800 two bytes,
    // otherwise three. For example, U+00E9 gives 0xC3 0xA9.
    for (char16_t c : value) {  // UTF-16 to UTF-8 for file names
      uint32_t cp = c;
      if (cp < 0x80) {
        ImageFileName += static_cast<char>(cp);
      } else if (cp < 0x800) {
        ImageFileName += static_cast<char>(0xC0 | (cp >> 6));
        ImageFileName += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        ImageFileName += static_cast<char>(0xE0 | (cp >> 12));
        ImageFileName += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        ImageFileName += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    return;
  }
  TCustomRVItemInfo::SetExtraStrProperty(prop, value);
}
