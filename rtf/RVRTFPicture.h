// The picture and object records the reader fills from "\pict" and "\object" groups.
#pragma once
#include <cstdint>

#include "RVRTFTypes.h"
#include "Stream.h"

class TRVRTFPicture {
 public:
  TRVRTFPicture() = default;
  TRVRTFPicture(const TRVRTFPicture&) = delete;
  TRVRTFPicture& operator=(const TRVRTFPicture&) = delete;

  TRVRTFPictureType PicType() const { return FType; }
  TMemoryStream& Data() { return FData; }
  const TMemoryStream& Data() const { return FData; }

  TRVRTFPictureType FType = rtf_pict_EMF;
  int32_t FMetafileMapMode = 0;       // Windows MM_ value of a metafile
  int32_t FPicW = 0;                  // size in the data's own units
  int32_t FPicH = 0;
  int32_t FPicWGoalTw = 0;
  int32_t FPicHGoalTw = 0;
  int32_t FPicScaleX = 100;           // percent
  int32_t FPicScaleY = 100;
  int32_t FWBMWidthBytes = 0;
  int32_t FWBMBitsPixel = 1;
  int32_t FWBMPlanes = 1;
  bool FMetafileWithBitmap = false;   // "\picbmp"
  bool FShpPict = false;              // inside "\shppict"
  TMemoryStream FData;                // the picture bytes
  int32_t SuggestedWidthTw = 0;       // 0 when the reader has no size to suggest
  int32_t SuggestedHeightTw = 0;
};

class TRVRTFObject {
 public:
  TRVRTFObject() = default;
  TRVRTFObject(const TRVRTFObject&) = delete;
  TRVRTFObject& operator=(const TRVRTFObject&) = delete;

  TRVRTFObjectType ObjType() const { return FType; }
  TMemoryStream& Data() { return FData; }
  const TMemoryStream& Data() const { return FData; }

  TRVRTFObjectType FType = rtf_obj_Emb;
  TMemoryStream FData;                // the bytes of "\objdata"
  int32_t FWidthTw = 0;               // "\objw"
  int32_t FHeightTw = 0;              // "\objh"
};
