// Test helper: runs the reader over a string and records its events as short strings.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "CodePage.h"
#include "RVRTF.h"

struct ReaderRun {
  TRVRTFReader reader;
  std::vector<std::string> events;
  TRVRTFErrorCode code = rtf_ec_OK;
  /// Extra text appended to each text event, computed from the reader at that moment.
  std::function<std::string(TRVRTFReader&)> textDetail;

  static const char* Pos(TRVRTFPosition p) {
    return p == rtf_ts_NewPara ? "P" : p == rtf_ts_NewLine ? "L" : "C";
  }

  /// Connects the text events; unicode selects OnNewUnicodeText as well.
  void ConnectText(bool unicode) {
    reader.OnNewText = [this](TRVRTFReader& r, const TRVAnsiString& t, TRVRTFPosition p) {
      std::string s = std::string("A") + Pos(p) + ":" + t;
      if (textDetail) s += "|" + textDetail(r);
      events.push_back(s);
    };
    if (unicode)
      reader.OnNewUnicodeText = [this](TRVRTFReader& r, const TRVUnicodeString& t, TRVRTFPosition p) {
        std::string s = std::string("U") + Pos(p) + ":" + Utf16ToUtf8(t);
        if (textDetail) s += "|" + textDetail(r);
        events.push_back(s);
      };
  }

  TRVRTFErrorCode Read(const std::string& rtf) {
    TMemoryStream stream(rtf);
    code = reader.ReadFromStream(stream);
    return code;
  }
};

/// Reads `rtf` with 8-bit (and optionally UTF-16) text events and returns the events.
inline std::vector<std::string> TextEvents(const std::string& rtf, bool unicode = false,
                                           TRVRTFErrorCode* code = nullptr) {
  ReaderRun run;
  run.ConnectText(unicode);
  run.Read(rtf);
  if (code) *code = run.code;
  return run.events;
}
