// Every real-world file in tests/corpus reads to its end or to a result code, with every
// event connected; under the sanitizers this is the memory-safety check on real input.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "RVRTF.h"

namespace fs = std::filesystem;

namespace {

// Files that do not read to rtf_ec_OK, with the code they give and why.
const std::map<std::string, TRVRTFErrorCode> kExpectedFailures = {
    // Deliberately truncated: the outermost group is never closed.
    {"RtfPipe/RtfParserTest_fail_3.rtf", rtf_ec_UnmatchedBrace},
};

TRVRTFErrorCode ReadWithEverythingConnected(const std::string& path, size_t& events) {
  TRVRTFReader r;
  r.OnNewText = [&](TRVRTFReader& rd, const TRVAnsiString& t, TRVRTFPosition) {
    events += rd.AnsiToUnicode(t, rd.GetCurrentCodePage()).empty() ? 0 : 1;
  };
  r.OnNewUnicodeText = [&](TRVRTFReader&, const TRVUnicodeString&, TRVRTFPosition) { ++events; };
  r.OnNewPicture = [&](TRVRTFReader&, TRVRTFPicture*, std::unique_ptr<TGraphic>&, TRVRTFPosition,
                       const TRVUnicodeString&, bool& inserted) {
    ++events;
    inserted = true;
  };
  r.OnNewObject = [&](TRVRTFReader&, TRVRTFObject*, TRVRTFPosition, bool&) { ++events; };
  r.OnTable = [&](TRVRTFReader&, TRVRTFTableEventKind, bool&) { ++events; };
  r.OnUpdateMarker = [&](TRVRTFReader&) { ++events; };
  r.OnNote = [&](TRVRTFReader&, TRVRTFNoteEventType, TRVRTFPosition) { ++events; };
  r.OnHeaderFooter = [&](TRVRTFReader&, TRVRTFHeaderFooterType, bool, bool& s) { s = true; };
  r.OnStyleSheet = [&](TRVRTFReader&) { ++events; };
  r.OnBookmarkStart = [&](TRVRTFReader&, const TRVUnicodeString&) { ++events; };
  r.OnNewSeq = [&](TRVRTFReader&, TRVRTFPosition, const TRVUnicodeString&, TRVRTFSeqType, bool,
                   int32_t) { ++events; };
  r.OnRequiredPageBreak = [&](TRVRTFReader&) { ++events; };
  return r.ReadFromFile(path);
}

}  // namespace

TEST(Corpus, EveryFileReads) {
  const fs::path root = RV_CORPUS_DIR;
  ASSERT_TRUE(fs::is_directory(root)) << "no corpus at " << root;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".rtf") continue;
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    size_t events = 0;
    TRVRTFErrorCode code = ReadWithEverythingConnected(entry.path().string(), events);
    auto it = kExpectedFailures.find(rel);
    TRVRTFErrorCode expected = it == kExpectedFailures.end() ? rtf_ec_OK : it->second;
    EXPECT_EQ(code, expected) << rel << " gave " << RTFErrorCodeName(code);
    ++files;
  }
  EXPECT_GT(files, 150);
}
