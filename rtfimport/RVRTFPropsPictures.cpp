// Pictures. Kept simple for now: each picture becomes a picture item at its own size; linked
// pictures are not loaded, and hyperlinks, scaling and custom items are not applied.
#include "RVRTFProps.h"

#include "GraphicItem.h"
#include "RVRTFGraphicBytes.h"

void TRVRTFReaderProperties::DoNewPicture(TRVRTFReader&, TRVRTFPicture* RTFPicture,
                                          std::unique_ptr<TGraphic>& Graphic,
                                          TRVRTFPosition Position, const TRVUnicodeString&,
                                          bool& Inserted) {
  Inserted = false;
  if (FSkipHiddenText && Reader->RTFState().CharProps().FHidden) return;
  if (FLineBreaksAsParagraphs && Position == rtf_ts_NewLine) Position = rtf_ts_NewPara;
  std::unique_ptr<TRVGraphic> image;
  if (Graphic) {
    image = std::make_unique<TRVGraphic>();
    image->Data = RVRTFGraphicBytes(Graphic.get());
    image->SniffFormat();
  } else {
    if (RTFPicture && RTFPicture->FShpPict) return;
    image = RVStyle->InvalidPicture.Clone();
  }
  const int paraNo = ParaNoForPosition(Position);
  auto item = std::make_unique<TRVGraphicItemInfo>(std::move(image));
  item->ParaNo = paraNo;
  item->BeforeLoading(rvlfRTF);
  TRVRawByteString text;
  InsertImportedItem(text, std::move(item), Position);
  Inserted = true;
}

void TRVRTFReaderProperties::DoImportPicture(TRVRTFReader&, const TRVUnicodeString&,
                                             std::unique_ptr<TGraphic>&, bool& Invalid) {
  Invalid = true;
}
