// Names of the read result codes, for tools and messages.
#include "RVRTFErr.h"

const char* RTFErrorCodeName(TRVRTFErrorCode code) {
  static const char* const kNames[] = {
      "rtf_ec_OK",          "rtf_ec_StackUnderflow", "rtf_ec_StackOverflow",
      "rtf_ec_UnmatchedBrace", "rtf_ec_InvalidHex",  "rtf_ec_BadTable",
      "rtf_ec_Assertion",   "rtf_ec_EndOfFile",      "rtf_ec_FileOpenError",
      "rtf_ec_Exception",   "rtf_ec_InvalidPicture", "rtf_ec_Aborted"};
  return code < sizeof(kNames) / sizeof(kNames[0]) ? kNames[code] : "rtf_ec_?";
}
