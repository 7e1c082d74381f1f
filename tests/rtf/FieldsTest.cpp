// The reader's fields (instruction arguments, linked pictures, SYMBOL, SEQ), headers and
// footers, notes and document information.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ImageFormats.h"
#include "ReaderHarness.h"
#include "ScratchDir.h"

namespace fs = std::filesystem;

namespace {

/// A valid 1 x 1 grey PNG file.
std::string TinyPng() {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    auto be32 = [](uint32_t v) {
      return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::vector<uint8_t> bytes(body.begin(), body.end());
    png += be32(static_cast<uint32_t>(data.size())) + body + be32(Crc32(bytes));
  };
  chunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13));
  chunk("IDAT", "");
  chunk("IEND", "");
  return png;
}

/// Records pictures as "file|<name>|w" plus the field code in force, and text as usual.
void ConnectPictures(ReaderRun& run) {
  run.reader.OnNewPicture = [&run](TRVRTFReader& r, TRVRTFPicture* pic, std::unique_ptr<TGraphic>& g,
                                   TRVRTFPosition, const TRVUnicodeString& file, bool& inserted) {
    std::string s = pic ? "pict" : "file|" + Utf16ToUtf8(file);
    s += "|" + std::to_string(g ? g->Width() : -1);
    if (!r.RTFState().FieldCode().empty()) s += "|" + Utf16ToUtf8(r.RTFState().FieldCode());
    run.events.push_back(s);
    inserted = true;
  };
}

std::string Field(const std::string& instruction, const std::string& result) {
  return "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + result + "}}";
}

}  // namespace

TEST(FieldCommandValueTest, FirstArgumentOfAnInstruction) {
  struct Case {
    const char16_t* s;
    bool ignorePrefixes;
    const char16_t* value;
    int32_t start, len;
  } cases[] = {
      {u"HYPERLINK \"http://a b\"", false, u"http://a b", 11, 12},
      {u"HYPERLINK \\l \"bm\"", false, u"", 0, 0},  // a switch before the value
      {u"HYPERLINK \\l \"bm\"", true, u"bm", 14, 4},
      {u"SEQ  Figure \\* ARABIC", false, u"Figure", 6, 6},
      {u"X \"\" y", false, u"", 3, 2},             // empty quotes
      {u"X \" a\" b", false, u" a", 3, 4},         // a blank right after the quote does not end it
      {u"X \"a", false, u"", 3, 2},                // unterminated: the last character goes
      {u"X a\"b c", false, u"a\"b", 3, 3},
      {u"X", false, u"", 0, 0},
      {u"INCLUDEPICTURE", true, u"", 0, 0},
      {u"a\\b c", false, u"", 0, 0},
      {u"a\\b c", true, u"c", 5, 1},
  };
  TRVRTFReader r;
  for (const Case& c : cases) {
    int32_t start = -1, len = -1;
    EXPECT_EQ(r.GetFieldCommandValueEx(c.s, start, len, c.ignorePrefixes), c.value) << Utf16ToUtf8(c.s);
    EXPECT_EQ(start, c.start) << Utf16ToUtf8(c.s);
    EXPECT_EQ(len, c.len) << Utf16ToUtf8(c.s);
  }
  EXPECT_EQ(r.GetFieldCommandValue(u"INCLUDEPICTURE \\d \"a.png\""), u"a.png");
}

TEST(FieldTest, InstructionVisibleWhileTheResultIsRead) {
  ReaderRun run;
  run.ConnectText(false);
  run.textDetail = [](TRVRTFReader& r) { return Utf16ToUtf8(r.RTFState().FieldCode()); };
  // The instruction spans formatting groups; the result is ordinary text.
  run.Read("{\\rtf1 a" + Field("HYPER{\\b LINK} \"http://x\"", "{\\i link}") + "b}");
  EXPECT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(run.events, (std::vector<std::string>{"AP:a|", "AC:link|HYPERLINK \"http://x\"", "AC:b|"}));
}

TEST(FieldTest, SeqFieldsReplaceTheirResult) {
  struct Case {
    const char* instruction;
    const char* event;  // empty: no event, the result is delivered
  } cases[] = {
      {"SEQ Figure \\\\* ROMAN \\\\r 5", "Figure 4 1 5"},
      {"SEQ Figure \\\\* Roman", "Figure 0 0"},         // the words are case-sensitive
      {"seq Table \\\\*roman", "Table 3 0"},            // without the blank after the switch
      {"SEQ x \\\\* ALPHABETIC \\\\* alphabetic", "x 1 0"},  // the first word of the list wins
      {"SEQ x \\\\r x5", "x 0 0"},                      // no number right after "\r "
      {"SEQ \\\\r 12abc", "12abc 0 0"},                 // the value is the switch's argument
      {"SEQUENCE", " 0 0"},                           // no value
      {"SE Q", ""},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    run.ConnectText(false);
    run.reader.OnNewSeq = [&run](TRVRTFReader&, TRVRTFPosition p, const TRVUnicodeString& name,
                                 TRVRTFSeqType type, bool reset, int32_t start) {
      std::string s = Utf16ToUtf8(name) + " " + std::to_string(type) + " " + std::to_string(reset);
      if (reset) s += " " + std::to_string(start);
      run.events.push_back(std::string(ReaderRun::Pos(p)) + s);
    };
    run.Read(std::string("{\\rtf1 a") + Field(c.instruction, "9") + "b}");
    EXPECT_EQ(run.code, rtf_ec_OK) << c.instruction;
    std::vector<std::string> expected{"AP:a"};
    if (*c.event)
      expected.push_back(std::string("C") + c.event);
    else
      expected.push_back("AC:9");
    expected.push_back("AC:b");
    EXPECT_EQ(run.events, expected) << c.instruction;
  }

  // Without a handler the stored result is the field's text.
  EXPECT_EQ(TextEvents("{\\rtf1 " + Field("SEQ Figure", "7") + "}"), (std::vector<std::string>{"AP:7"}));
  TRVRTFErrorCode code = rtf_ec_OK;
  TextEvents("{\\rtf1 " + Field("SEQ x \\\\r 99999999999", "7") + "}", false, &code);
  EXPECT_EQ(code, rtf_ec_Exception);

  // A failing handler loses the number, not the read.
  ReaderRun failing;
  failing.ConnectText(false);
  failing.reader.OnNewSeq = [](TRVRTFReader&, TRVRTFPosition, const TRVUnicodeString&, TRVRTFSeqType,
                               bool, int32_t) { throw std::runtime_error("x"); };
  EXPECT_EQ(failing.Read("{\\rtf1 " + Field("SEQ x", "7") + "}"), rtf_ec_OK);
  EXPECT_EQ(failing.events, (std::vector<std::string>{"AP:7"}));
}

TEST(FieldTest, SymbolFieldsDeliverTheirCharacter) {
  struct Case {
    const char* instruction;
    bool unicode;
    std::vector<std::string> events;
    TRVRTFErrorCode code = rtf_ec_OK;
  } cases[] = {
      {"SYMBOL 183 \\\\f \"Symbol\" \\\\s 10", false,
       {"AP:\xB7|Symbol 10", "AC:r|12"}},
      {"SYMBOL 1082 \\\\u \\\\s 10.5", true, {"UP:\xD0\xBA|10", "AC:r|12"}},  // halves to even
      {"SYMBOL 65 \\\\s 10.5 \\\\f Arial", false, {"AP:r|12"}},  // font name not quoted
      {"SYMBOL 300 \\\\f \"Symbol\"", false, {"AP:r|12"}},       // beyond 8 bits
      {"SYMBOL 65", false, {"AP:r|12"}},                         // no blank after the code
      {"SYMBOL x1 \\\\f", false, {}, rtf_ec_Exception},
      {"SYMBOL 65 \\\\s 1x", false, {}, rtf_ec_Exception},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    run.ConnectText(c.unicode);
    run.textDetail = [](TRVRTFReader& r) {
      const TRVRTFCharProperties& cp = r.RTFState().CharProps();
      std::string font = Utf16ToUtf8(cp.FFontName);
      return (font.empty() ? "" : font + " ") + std::to_string(cp.FSize);
    };
    run.Read(std::string("{\\rtf1 ") + Field(c.instruction, "r") + "}");
    EXPECT_EQ(run.code, c.code) << c.instruction;
    if (c.code == rtf_ec_OK) {
      EXPECT_EQ(run.events, c.events) << c.instruction;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Linked pictures

TEST(FieldPictureTest, LocationJoinsTheBaseFolder) {
  struct Case {
    const char* base;
    const char* instruction;  // as the RTF text writes it
    std::vector<std::string> locations;
  } cases[] = {
      {"C:\\docs\\", R"(INCLUDEPICTURE "a.png")", {"C:\\docs\\a.png"}},
      {"C:\\docs\\", R"(INCLUDEPICTURE "\\\\sub\\\\\\\\b.png" \\d)", {"C:\\docs\\sub\\b.png"}},
      {"C:\\docs\\", R"(INCLUDEPICTURE "D:\\\\x.png")", {"D:\\x.png"}},
      {"C:\\docs\\", R"(\\import  "a%20b.png")", {"C:\\docs\\a%20b.png", "C:\\docs\\a b.png"}},
      {"", R"(IMPORT a%0D%41)", {"a%0D%41", "a%0DA"}},  // line ends stay encoded
      {"/d", R"(INCLUDEPICTURE x.png)", {"/dx.png"}},
      {"/d/", R"(INCLUDEPICTURE \\l x.png)", {"/d/x.png"}},  // the switch is passed over
      {"/d/", R"(INCLUDEPICTUR x.png)", {}},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    ConnectPictures(run);
    std::vector<std::string> seen;
    run.reader.SetBasePath(Utf8ToUtf16(c.base));
    run.reader.OnImportPicture = [&seen](TRVRTFReader&, const TRVUnicodeString& location,
                                         std::unique_ptr<TGraphic>&, bool&) {
      seen.push_back(Utf16ToUtf8(location));
    };
    run.Read(std::string("{\\rtf1 ") + Field(c.instruction, "") + "}");
    EXPECT_EQ(run.code, rtf_ec_OK) << c.instruction;
    EXPECT_EQ(seen, c.locations) << c.instruction;
    EXPECT_TRUE(run.events.empty()) << c.instruction;
  }
}

class LinkedPictureFiles : public testing::Test {
 protected:
  void SetUp() override {
    root = scratch.path();
    fs::create_directories(root / "doc" / "sub");
    for (const char* name : {"outside.png", "doc/in.png", "doc/my pic.png", "doc/sub/deep.png", "doc/con.png"}) {
      std::ofstream(root / name, std::ios::binary) << TinyPng();
    }
  }

  /// Reads a document with one linked picture and returns the pictures offered.
  std::vector<std::string> Pictures(const std::string& base, const std::string& name, bool anywhere,
                                    std::vector<std::string>* locations = nullptr) {
    ReaderRun run;
    ConnectPictures(run);
    run.reader.SetBasePath(Utf8ToUtf16(base));
    run.reader.AllowLinkedPicturesAnywhere = anywhere;
    if (locations)
      run.reader.OnImportPicture = [locations](TRVRTFReader&, const TRVUnicodeString& location,
                                               std::unique_ptr<TGraphic>&, bool&) {
        locations->push_back(Utf16ToUtf8(location));
      };
    run.Read("{\\rtf1 " + Field("INCLUDEPICTURE \"" + name + "\"", "") + "}");
    EXPECT_EQ(run.code, rtf_ec_OK);
    return run.events;
  }

  ScratchDir scratch;
  fs::path root;
};

TEST_F(LinkedPictureFiles, LoadsOnlyInsideTheBaseFolderUnlessAllowed) {
  const std::string doc = (root / "doc").string() + "/";
  const std::string outside = (root / "outside.png").string();
  struct Case {
    std::string base, name;
    bool loadsWhenConfined, loadsAnywhere;
  } cases[] = {
      {doc, "in.png", true, true},
      {doc, "sub/../in.png", true, true},
      {doc, "sub/deep.png", true, true},
      {doc, "my%20pic.png", true, true},            // found on the decoded retry
      {doc, "../outside.png", false, true},
      {doc, "sub/../../outside.png", false, true},
      {doc, "%2E%2E/outside.png", false, true},     // climbs out only once decoded
      {doc, "con.png", false, true},                // a device name on Windows
      {"", outside, false, true},                   // absolute
      {"", "/" + outside, false, true},             // a network share form
      {"", "file:" + outside, false, false},        // a scheme: refused; no such file
      {(root / "doc").string(), "/in.png", true, true},
      {(root / "doc").string(), "in.png", false, false},  // would name a sibling of the folder
  };
  for (const Case& c : cases) {
    const std::string label = c.base + " + " + c.name;
    EXPECT_EQ(Pictures(c.base, c.name, false).size(), c.loadsWhenConfined ? 1u : 0u) << label;
    EXPECT_EQ(Pictures(c.base, c.name, true).size(), c.loadsAnywhere ? 1u : 0u) << label;
  }

  // The application's handler still hears of refused locations, both forms of them.
  std::vector<std::string> seen;
  EXPECT_TRUE(Pictures(doc, "%2E%2E/outside.png", false, &seen).empty());
  EXPECT_EQ(seen, (std::vector<std::string>{doc + "%2E%2E/outside.png", doc + "../outside.png"}));
}

TEST_F(LinkedPictureFiles, DeliveredPictureReplacesTheStoredResult) {
  const std::string doc = (root / "doc").string() + "/";
  ReaderRun run;
  run.ConnectText(false);
  ConnectPictures(run);
  run.reader.SetBasePath(Utf8ToUtf16(doc));
  // Inside a hyperlink's result the picture's handler sees the hyperlink's instruction.
  const std::string inner = Field("INCLUDEPICTURE \"my%20pic.png\"", "{\\pict\\macpict 00}t");
  run.Read("{\\rtf1 " + Field("HYPERLINK \"h\"", inner) + "}");
  EXPECT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(run.events, (std::vector<std::string>{"file|" + doc + "my pic.png|1|HYPERLINK \"h\"", "AC:t"}));
}

// An abort thrown by the picture handler was swallowed with every other failure, so the read
// went on; any other failure still costs the field its picture only.
TEST_F(LinkedPictureFiles, HandlerAbortEndsTheReadOtherFailuresOnlyThePicture) {
  const std::string doc = (root / "doc").string() + "/";
  struct Case {
    const char* label;
    std::function<void()> fail;
    TRVRTFErrorCode code;
    std::vector<std::string> events;
  } cases[] = {
      {"abort", [] { throw ERVRTFAbort("stop"); }, rtf_ec_Aborted, {"AP:a"}},
      {"other", [] { throw std::runtime_error("no"); }, rtf_ec_OK, {"AP:a", "AC:b"}},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    run.ConnectText(false);
    run.reader.SetBasePath(Utf8ToUtf16(doc));
    run.reader.OnNewPicture = [&c](TRVRTFReader&, TRVRTFPicture*, std::unique_ptr<TGraphic>&,
                                   TRVRTFPosition, const TRVUnicodeString&, bool&) { c.fail(); };
    run.Read("{\\rtf1 a" + Field("INCLUDEPICTURE \"in.png\"", "") + "b}");
    EXPECT_EQ(run.code, c.code) << c.label;
    EXPECT_EQ(run.events, c.events) << c.label;
  }
}

TEST(FieldPictureTest, InvalidImportedPictureIsOfferedOnce) {
  struct Case {
    std::string result;
    bool insertResultPictures;
    std::vector<std::string> events;
  } cases[] = {
      {"t", false, {"AP:t", "file||0"}},                               // at the end of the field
      {"{\\pict\\macpict 00}t", false, {"pict|-1", "file||0", "AC:t"}},  // instead of the result's
      {"{\\pict\\macpict 00}t", true, {"pict|-1", "AC:t"}},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    run.ConnectText(false);
    const bool insert = c.insertResultPictures;
    run.reader.OnNewPicture = [&run, insert](TRVRTFReader&, TRVRTFPicture* pic, std::unique_ptr<TGraphic>& g,
                                             TRVRTFPosition, const TRVUnicodeString& file, bool& inserted) {
      run.events.push_back((pic ? "pict" : "file|" + Utf16ToUtf8(file)) + "|" +
                           std::to_string(g ? g->Width() : -1));
      inserted = pic ? insert : true;
    };
    int imports = 0;
    run.reader.OnImportPicture = [&imports](TRVRTFReader&, const TRVUnicodeString&,
                                            std::unique_ptr<TGraphic>& g, bool& invalid) {
      ++imports;
      g = std::make_unique<TMetafile>();  // an empty stand-in: width 0
      invalid = true;
    };
    run.Read("{\\rtf1 " + Field("INCLUDEPICTURE x.png", c.result) + "}");
    EXPECT_EQ(run.code, rtf_ec_OK) << c.result;
    EXPECT_EQ(run.events, c.events) << c.result;
    EXPECT_EQ(imports, 1) << "no percent sign: no retry";
  }
}

// ---------------------------------------------------------------------------------------------
// Headers, footers, notes, document information

TEST(HeaderFooterTest, OnlyTheFirstOfEachTypeIsRead) {
  ReaderRun run;
  run.ConnectText(false);
  run.reader.OnHeaderFooter = [&run](TRVRTFReader&, TRVRTFHeaderFooterType type, bool starting,
                                     bool& supported) {
    run.events.push_back("hf" + std::to_string(type) + (starting ? "+" : "-"));
    supported = type != rtf_hf_Footer;
  };
  run.Read("{\\rtf1{\\header h1}{\\headerr h2}{\\header h3}{\\footer f}{\\headerl l}x}");
  EXPECT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(run.events, (std::vector<std::string>{"hf1+", "AP:h1", "hf1-", "hf2+", "hf2-", "hf3+",
                                                  "AC:l", "hf3-", "AC:x"}));
}

TEST(NoteTest, NestedNotesAndNotesInHeadersAreSkipped) {
  ReaderRun run;
  run.ConnectText(false);
  run.reader.OnNote = [&run](TRVRTFReader&, TRVRTFNoteEventType what, TRVRTFPosition p) {
    run.events.push_back("note" + std::to_string(what) + ReaderRun::Pos(p));
  };
  run.reader.OnHeaderFooter = [](TRVRTFReader&, TRVRTFHeaderFooterType, bool, bool& supported) {
    supported = true;
  };
  run.Read("{\\rtf1 a{\\chftn{\\footnote\\ftnalt{\\chftn} n{\\footnote inner}m}}b"
           "\\par{\\header h{\\footnote x}}}");
  EXPECT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(run.events,
            (std::vector<std::string>{"AP:a", "note0C", "note1C", "note2P", "note0P", "AC: nm", "note3C",
                                      "AC:b", "AP:h"}));
}

TEST(DocumentInfoTest, GroupsOfOneKindAreJoined) {
  ReaderRun run;
  run.Read("{\\rtf1{\\info{\\author Ann}{\\title T}{\\author  Bo\\u233?}{\\doccomm c}}{\\author x}}");
  EXPECT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(Utf16ToUtf8(run.reader.DocProps().FAuthor), "Ann Bo\xC3\xA9");
  EXPECT_EQ(Utf16ToUtf8(run.reader.DocProps().FTitle), "T");
  EXPECT_EQ(Utf16ToUtf8(run.reader.DocProps().FComments), "c");
}

namespace {

// The state knows whether its text lies in a HYPERLINK field's result, through nested fields
// too; before, the import looked down every open group for each run of text, which took
// seconds for text deep inside a field.
TEST(Fields, HyperlinkStateFollowsNestedFields) {
  struct Case {
    const char* rtf;
    std::vector<std::string> expected;  // text|InHyperlink per run
  };
  const Case cases[] = {
      {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a}}b", {"a|1", "b|0"}},
      {"{\\field{\\*\\fldinst  HYPERLINK \"x\"}{\\fldrslt a{\\field{\\*\\fldinst PAGE}{\\fldrslt b}}c}}d",
       {"a|1", "b|1", "c|1", "d|0"}},
      {"{\\field{\\*\\fldinst PAGE}{\\fldrslt a{\\field{\\*\\fldinst HYPERLINK y}{\\fldrslt b}}c}}",
       {"a|0", "b|1", "c|0"}},
      {"{\\field{\\*\\fldinst {HYPER}{LINK z}}{\\fldrslt {\\b a}}}", {"a|1"}},
      // A result opened inside the instruction's own group.
      {"{\\field{\\*\\fldinst HYPERLINK x\\fldrslt a}}", {"a|1"}},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    run.ConnectText(false);
    run.textDetail = [](TRVRTFReader& r) { return std::to_string(r.RTFState().InHyperlink()); };
    run.Read(std::string("{") + c.rtf + "}");
    std::vector<std::string> got;
    for (const auto& e : run.events) got.push_back(e.substr(3));
    EXPECT_EQ(got, c.expected) << c.rtf;
  }
}

}  // namespace
