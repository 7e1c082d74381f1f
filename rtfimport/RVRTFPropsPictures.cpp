// Pictures: picture items sized from the picture record (goal sizes, scales, metafiles), the
// invalid picture for data that could not be decoded, custom items made by the application,
// hyperlinks on pictures, and pictures linked by file name.
#include <algorithm>

#include "CodePage.h"
#include "GraphicItem.h"
#include "RVRTFLikeness.h"
#include "RVRTFProps.h"

void TRVRTFReaderProperties::DoNewPicture(TRVRTFReader&, TRVRTFPicture* RTFPicture,
                                          std::unique_ptr<TGraphic>& Graphic,
                                          TRVRTFPosition Position,
                                          const TRVUnicodeString& FileName, bool& Inserted) {
  Inserted = false;
  if (FSkipHiddenText && Reader->RTFState().CharProps().FHidden) return KeepHiddenBreak(Position);
  TRVRawByteString name;
  std::unique_ptr<TCustomRVItemInfo> item;
  if (OnCustomImageItem) {
    TRVUnicodeString target, hint, extras;
    const bool hypertext = GetHyperlinkInfo(target, hint, extras);
    bool freeGraphic = false;
    OnCustomImageItem(CurrentRVData, Graphic, hypertext, item, freeGraphic, RTFPicture, FileName,
                      name);
    if (freeGraphic) Graphic.reset();
    if (!item) return;
    // The application's item keeps its kind; its tag, hint and text follow the link.
    int styleNo = item->StyleNo;
    if (hypertext) ReadItemHyperlink(*item, styleNo, name);
  } else {
    if (!Graphic) {
      if (RTFPicture && RTFPicture->FShpPict) return;
      Graphic = RVStyle->InvalidPicture ? RVStyle->InvalidPicture->Clone()
                                        : std::make_unique<TBitmap>();
    }
    item = std::make_unique<TRVGraphicItemInfo>(std::move(Graphic));
    // Pictures have one kind in this model, whatever kind the hyperlink reading asks for.
    int styleNo = rvsPicture;
    ReadItemHyperlink(*item, styleNo, name);
  }
  if (auto* picture = dynamic_cast<TRVGraphicItemInfo*>(item.get())) {
    if (RVStyle->Units == rvstuTwips) picture->ConvertToDifferentUnits(rvstuTwips);
    if (RTFPicture) SizePicture(*picture, *RTFPicture);
  }
  Position = TakeHiddenBreak(Position);
  Position = LineBreakPosition(Position);
  item->ParaNo = ParaNoForPosition(Position);
  if (FStoreImagesFileNames) item->SetExtraStrProperty(rvespImageFileName, FileName);
  item->BeforeLoading(rvlfRTF);
  InsertImportedItem(name, std::move(item), Position);
  Inserted = true;
}

// A picture keeps its own size (0) unless it is a metafile, is scaled, or the record suggests
// a size that differs from its own.
void TRVRTFReaderProperties::SizePicture(TRVGraphicItemInfo& Item,
                                         const TRVRTFPicture& Picture) const {
  const TGraphic* g = Item.Image.get();
  const bool metafile = g && g->GraphicType() == rvgtMetafile;
  const bool m = metafile || Picture.FPicScaleX != 100 || Picture.FPicScaleY != 100;
  if (!m && Picture.SuggestedWidthTw <= 0 && Picture.SuggestedHeightTw <= 0) return;
  // A negative scale would give a negative size; the picture then keeps its own.
  auto scaled = [](int length, int32_t scale) {
    return std::max(0, RVNearest(length / 100.0 * scale));
  };
  const int ownWidth = RVStyle->PixelsToUnits(g ? g->Width() : 0);
  const int ownHeight = RVStyle->PixelsToUnits(g ? g->Height() : 0);
  const int w = Picture.SuggestedWidthTw >= 1 ? TwipsToUnits(Picture.SuggestedWidthTw) : ownWidth;
  const int h = Picture.SuggestedHeightTw >= 1 ? TwipsToUnits(Picture.SuggestedHeightTw) : ownHeight;
  if (m || w != ownWidth) Item.ImageWidth = scaled(w, Picture.FPicScaleX);
  if (m || h != ownHeight) Item.ImageHeight = scaled(h, Picture.FPicScaleY);
}

void TRVRTFReaderProperties::DoImportPicture(TRVRTFReader& Sender,
                                             const TRVUnicodeString& Location,
                                             std::unique_ptr<TGraphic>& Graphic, bool& Invalid) {
  // The document would load any file it is given. Unless the reader lets linked pictures come
  // from anywhere, the reader's own loading (confined to the document's folder) is left to
  // act, so a document cannot reach files outside its folder through the import.
  if (!Sender.AllowLinkedPicturesAnywhere) return;
  Graphic = CurrentRVData->ImportPicture(Utf16ToUtf8(Location), 0, 0, Invalid);
}
