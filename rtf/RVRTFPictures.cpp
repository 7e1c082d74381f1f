// Pictures and embedded objects: their data and their delivery.
#include "RVRTF.h"

TRVRTFErrorCode TRVRTFReader::PutPictureChar(uint8_t) { return rtf_ec_OK; }
TRVRTFErrorCode TRVRTFReader::PutObjectChar(uint8_t) { return rtf_ec_OK; }
TRVRTFErrorCode TRVRTFReader::ReadPictureHex(uint8_t) { return rtf_ec_OK; }

TRVRTFErrorCode TRVRTFReader::PictureEnd() {
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  FPicture.reset();
  AfterTableRow = false;
  return ec;
}

TRVRTFErrorCode TRVRTFReader::ObjectDataEnd() {
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  AfterTableRow = false;
  return ec;
}

void TRVRTFReader::ApplyPictureProperty(int32_t, int32_t) {}
void TRVRTFReader::ApplyObjectProperty(int32_t, int32_t) {}
