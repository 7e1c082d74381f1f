// Result codes of an RTF read, and the exception a handler throws to stop it.
#pragma once
#include <cstdint>
#include <stdexcept>

enum TRVRTFErrorCode : uint8_t {
  rtf_ec_OK,
  rtf_ec_StackUnderflow,
  rtf_ec_StackOverflow,
  rtf_ec_UnmatchedBrace,
  rtf_ec_InvalidHex,
  rtf_ec_BadTable,
  rtf_ec_Assertion,
  rtf_ec_EndOfFile,
  rtf_ec_FileOpenError,
  rtf_ec_Exception,
  rtf_ec_InvalidPicture,
  rtf_ec_Aborted,
};

/// The code's name, e.g. "rtf_ec_OK"; "rtf_ec_?" for a value outside the enumeration.
const char* RTFErrorCodeName(TRVRTFErrorCode code);

/// Stops a read from inside a handler; the reader reports it as rtf_ec_Aborted.
class ERVRTFAbort : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
