// Fields, notes, and headers and footers.
#include "RVRTF.h"

TRVRTFErrorCode TRVRTFReader::FieldInstructionEnd() { return rtf_ec_OK; }

TRVRTFErrorCode TRVRTFReader::FieldEnd() {
  TRVRTFReaderState& st = *FRTFState;
  st.FFieldCode.clear();
  st.FFieldPictureIncluded = false;
  st.FInvalidFieldPicture.reset();
  AfterTableRow = false;
  return rtf_ec_OK;
}

void TRVRTFReader::PictureField() {}
void TRVRTFReader::SymbolField() {}
void TRVRTFReader::SeqField() {}

TRVRTFErrorCode TRVRTFReader::StartHeaderFooter(TRVRTFHeaderFooterType type) {
  TRVRTFReaderState& st = *FRTFState;
  if (FHFRead[type]) {
    st.rds = rdsSkip;
    return rtf_ec_OK;
  }
  st.FHFType = type;
  FHFRead[type] = true;
  bool supported = false;
  if (OnHeaderFooter) OnHeaderFooter(*this, type, true, supported);
  if (!supported) st.rds = rdsSkip;
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::StartNote() {
  TRVRTFReaderState& st = *FRTFState;
  if (!OnNote || st.FInNote || st.FHFType != rtf_hf_MainText) {
    st.rds = rdsSkip;
    return rtf_ec_OK;
  }
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  if (ec != rtf_ec_OK) return ec;
  OnNote(*this, rtf_ne_Start, Position);
  Position = rtf_ts_NewPara;
  st.rds = rdsNorm;
  st.FFieldCode.clear();
  st.ParaProps().FInTable = false;
  st.ParaProps().FNestingLevel = 0;
  st.FInNote = true;
  CurrentNestingLevel = 0;
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::NoteCharacter() {
  if (!OnNote) return rtf_ec_OK;
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  if (ec != rtf_ec_OK) return ec;
  State().ParaProps().Finalize();
  OnNote(*this, rtf_ne_Character, Position);
  Position = rtf_ts_ContinuePara;
  return rtf_ec_OK;
}
