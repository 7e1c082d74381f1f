// Pictures. Kept simple for now: each picture becomes a picture item at its own size; linked
// pictures are not loaded, and hyperlinks, scaling and custom items are not applied.
#include "RVRTFProps.h"

#include "GraphicItem.h"

void TRVRTFReaderProperties::DoNewPicture(TRVRTFReader&, TRVRTFPicture* RTFPicture,
                                          std::unique_ptr<TGraphic>& Graphic,
                                          TRVRTFPosition Position, const TRVUnicodeString&,
                                          bool& Inserted) {
  Inserted = false;
  if (FSkipHiddenText && Reader->RTFState().CharProps().FHidden) return KeepHiddenBreak(Position);
  Position = TakeHiddenBreak(Position);
  if (FLineBreaksAsParagraphs && Position == rtf_ts_NewLine) Position = rtf_ts_NewPara;
  std::unique_ptr<TGraphic> image;
  if (Graphic) {
    image = std::move(Graphic);
  } else {
    if (RTFPicture && RTFPicture->FShpPict) return;
    if (RVStyle->InvalidPicture) image = RVStyle->InvalidPicture->Clone();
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
