// The reader's frame and text output: groups, result codes, runs and their positions,
// control words and their parameters, "\u" and fallbacks, special characters.
#include <gtest/gtest.h>

#include "ReaderHarness.h"

namespace {

using Events = std::vector<std::string>;

// One table row: a name for the generated test, the input, whether a Unicode text handler is
// connected, the expected events and the result code.
struct Case {
  const char* name;
  std::string rtf;
  bool unicode;
  Events expected;
  // Defaults to OK, so only cases that fail name a code.
  TRVRTFErrorCode code = rtf_ec_OK;
};

class TextCases : public ::testing::TestWithParam<Case> {};

TEST_P(TextCases, Events) {
  const Case& c = GetParam();
  TRVRTFErrorCode code;
  // The whole event list and the result code are compared.
  EXPECT_EQ(TextEvents(c.rtf, c.unicode, &code), c.expected);
  EXPECT_EQ(code, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, TextCases,
    ::testing::Values(
        Case{"Empty", "", false, {}},
        Case{"BytesWithoutBraces", "abc", false, {"AP:abc"}},
        Case{"ParAtStartGivesEmptyParagraph", "{\\par a}", false, {"AP:", "AP:a"}},
        Case{"TextParText", "{a\\par b}", false, {"AP:a", "AP:b"}},
        Case{"TwoParsGiveOneEmptyRun", "{a\\par\\par b}", false, {"AP:a", "AP:", "AP:b"}},
        Case{"EndsWithParNoEmptyParagraph", "{a\\par}", false, {"AP:a"}},
        Case{"FormattingChangeSplitsRun", "{a\\b b}", false, {"AP:a", "AC:b"}},
        Case{"LineTwice", "{a\\line\\line b}", false, {"AP:a", "AL:", "AL:b"}},
        Case{"SectIsPar", "{a\\sect b}", false, {"AP:a", "AP:b"}},
        Case{"BackslashNewlineIsPar", "{a\\\nb}", false, {"AP:a", "AP:b"}},
        Case{"CrLfIgnored", "{a\r\nb}", false, {"AP:ab"}},
        Case{"OneSpaceDelimiterConsumed", "{\\b  x}", false, {"AP: x"}},
        Case{"HexByte", "{\\'41\\'4a}", false, {"AP:AJ"}},
        Case{"HexDigitsAcrossLineFeed", "{\\'4\n1}", false, {"AP:A"}},
        Case{"InvalidHex", "{\\'4g}", false, {}, rtf_ec_InvalidHex},
        // A read that stops early still delivers the text it had read; before, it was dropped.
        Case{"EndsAfterBackslash", "{a\\", false, {"AP:a"}, rtf_ec_EndOfFile},
        Case{"CloseBeforeOpen", "}", false, {}, rtf_ec_StackUnderflow},
        Case{"UnclosedGroupKeepsPendingText", "{abc", false, {"AP:abc"}, rtf_ec_UnmatchedBrace},
        Case{"InvalidHexKeepsPendingText", "{ab\\'4g}", false, {"AP:ab"}, rtf_ec_InvalidHex},
        Case{"BytesAfterOuterGroupNotRead", "{a}\\'zz", false, {"AP:a"}},
        Case{"BinDataIsNotStructure", "{a\\bin3 {}\\}", false, {"AP:a{}\\"}},
        // Before, a cell keyword after a row without cells ended the read with an exception.
        Case{"CellKeywordAfterEmptyRow", "{\\trowd\\row\\clvmgf\\cellx100 a}", false, {"AP:a"}},
        Case{"BinWithoutCountTakesNoByte", "{a\\bin b\\bin0 c}", false, {"AP:abc"}},
        Case{"BinInSkippedGroup", "{{\\*\\foo \\bin2 }}x}b}", false, {"AP:b"}},
        Case{"UnknownStarGroupSkipped", "{a{\\*\\unknownword text}b}", false, {"AP:ab"}},
        Case{"KnownStarDestinationRead", "{{\\*\\fonttbl{\\f0 Arial;}}x}", false, {"AP:x"}},
        Case{"CommentSkipped", "{a{\\comment hidden}{\\keywords k}b}", false, {"AP:ab"}},
        // Before, the text of these destinations, written without "\\*" as older writers and
        // doxygen do, showed in the document: bookmark names, index entries, annotations.
        Case{"DestinationsWithoutStarSkipped",
             "{a{\\bkmkstart b1}{\\bkmkend b1}{\\xe {\\v entry}}{\\txe see}{\\atnid JS}"
             "{\\atnauthor Jo}{\\annotation note}{\\atrfstart 1}{\\atrfend 1}{\\atnref 2}"
             "{\\atndate 3}{\\atntime 4}{\\atnicn 5}{\\aftnsep s}{\\aftnsepc c}{\\aftncn n}"
             "{\\template t.dot}{\\nextfile f.rtf}b}",
             false, {"AP:a", "AC:b"}},  // a bookmark start ends the run before it
        Case{"UnknownWordIgnored", "{a\\B b}", false, {"AP:ab"}},
        Case{"ControlSymbols", "{\\{\\}\\\\\\~}", false, {"AP:{}\\\xa0"}},
        Case{"TabIsByte9", "{a\\tab b}", false, {"AP:a\tb"}},
        Case{"ZeroByteFlushes", "{a\\'00b}", false, {"AP:a", "AC:b"}},
        Case{"UnicodeEventTakesU", "{\\uc1\\u1082?x}", true, {"UP:\xd0\xba", "AC:x"}},
        Case{"NoUnicodeEventReadsFallback", "{\\uc1\\u1082?x}", false, {"AP:?x"}},
        Case{"NegativeUGivesHighCode", "{\\u-3913?}", true, {"UP:\xef\x82\xb7"}},
        Case{"Uc2SkipsHexAndLetter", "{\\uc2\\u233\\'e9xy}", true, {"UP:\xc3\xa9", "AC:y"}},
        Case{"BraceResetsSkip", "{\\uc3\\u233{x}y}", true, {"UP:\xc3\xa9", "AC:x", "AC:y"}},
        Case{"PlainKeepsUc", "{\\uc0\\plain\\u233 x}", true, {"UP:\xc3\xa9", "AC:x"}},
        Case{"WideCharKeywordsUnicode", "{\\bullet\\emdash\\zwj}", true,
             {"UP:\xe2\x80\xa2\xe2\x80\x94\xe2\x80\x8d"}},
        Case{"WideCharKeywordsAnsi", "{\\bullet\\emdash\\zwj\\lquote}", false, {"AP:\x95\x97\x91"}},
        Case{"UprReadsUd", "{{\\upr{ansi}{\\*\\ud{uni}}}}", false, {"AP:uni"}},
        Case{"PageWithoutHandlerDoesNothing", "{a\\page b}", false, {"AP:ab"}},
        Case{"ParameterOverflowGivesZero", "{\\fs99999999999 a\\b99999999999 b}", false,
             {"AP:a", "AC:b"}},
        Case{"MinusAtEnd", "{\\li-", false, {}, rtf_ec_EndOfFile},
        Case{"WordAtEndOfInput", "{a\\par", false, {"AP:a"}, rtf_ec_UnmatchedBrace}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Reader, EndParsingComesBeforeFinalText) {
  ReaderRun run;
  run.ConnectText(false);
  // Pending text is delivered after OnEndParsing: "end" precedes "AP:text".
  run.reader.OnEndParsing = [&](TRVRTFReader&) { run.events.push_back("end"); };
  run.Read("{\\b text}");
  EXPECT_EQ(run.events, (Events{"end", "AP:text"}));
}

// An empty stream reads OK, raises OnUpdateMarker exactly once and no text.
TEST(Reader, EmptyStreamRaisesOnlyMarkerUpdate) {
  ReaderRun run;
  run.ConnectText(false);
  int markers = 0;
  run.reader.OnUpdateMarker = [&](TRVRTFReader&) { ++markers; };
  EXPECT_EQ(run.Read(""), rtf_ec_OK);
  EXPECT_EQ(markers, 1);
  EXPECT_TRUE(run.events.empty());
}

TEST(Reader, TabAsSeparateRun) {
  ReaderRun run;
  run.ConnectText(false);
  // The tab becomes its own run between "a" and "b" instead of a byte inside one run.
  run.reader.SetTabAsSeparateChar(true);
  run.Read("{a\\tab b}");
  EXPECT_EQ(run.events, (Events{"AP:a", "AC:\t", "AC:b"}));
}

TEST(Reader, TranslateKeywordReplacesWord) {
  ReaderRun run;
  run.ConnectText(false);
  // doDefault = false keeps "\b" from applying: "[B]" joins the single run, and textDetail shows
  // bold as 0.
  run.reader.OnTranslateKeyword = [](TRVRTFReader&, std::string_view kw, int32_t, bool,
                                     TRVAnsiString& text, bool& doDefault) {
    if (kw == "b") {
      text = "[B]";
      doDefault = false;
    }
  };
  run.textDetail = [](TRVRTFReader& r) { return std::to_string(r.RTFState().CharProps().FStyle.Has(fsBold)); };
  run.Read("{a\\b c}");
  EXPECT_EQ(run.events, (Events{"AP:a[B]c|0"}));
}

TEST(Reader, HandlerExceptionInTextAborts) {
  ReaderRun run;
  // An exception thrown from OnNewText gives rtf_ec_Aborted.
  run.reader.OnNewText = [](TRVRTFReader&, const TRVAnsiString&, TRVRTFPosition) { throw 1; };
  EXPECT_EQ(run.Read("{a\\par b}"), rtf_ec_Aborted);
}

TEST(Reader, HandlerExceptionElsewhereIsException) {
  ReaderRun run;
  // An exception from OnEndParsing gives rtf_ec_Exception instead.
  run.reader.OnEndParsing = [](TRVRTFReader&) { throw std::runtime_error("x"); };
  EXPECT_EQ(run.Read("{a}"), rtf_ec_Exception);
}

TEST(Reader, PageBreakEvent) {
  ReaderRun run;
  run.ConnectText(false);
  run.reader.OnRequiredPageBreak = [&](TRVRTFReader&) { run.events.push_back("page"); };
  run.Read("{a\\page b}");
  EXPECT_EQ(run.events, (Events{"AP:a", "page", "AC:b"}));
}

TEST(Reader, StreamPositionedPartWay) {
  ReaderRun run;
  run.ConnectText(false);
  TMemoryStream stream(std::string("XXXX{ab}"));
  // Reading starts at the stream's current position, so the four "X" bytes are never read.
  stream.SetPosition(4);
  EXPECT_EQ(run.reader.ReadFromStream(stream), rtf_ec_OK);
  EXPECT_EQ(run.events, (Events{"AP:ab"}));
}

TEST(Reader, ProgressOnlyAboveThreshold) {
  // 20480 bytes raise no progress. One byte more raises Starting and Ending, both with 0.
  for (size_t size : {size_t(20480), size_t(20481)}) {
    ReaderRun run;
    std::vector<std::pair<int, int>> progress;
    run.reader.OnProgress = [&](TRVRTFReader&, TRVRTFProgressStage s, uint8_t p) {
      progress.emplace_back(s, p);
    };
    std::string rtf = "{" + std::string(size - 2, 'a') + "}";
    run.Read(rtf);
    if (size == 20480)
      EXPECT_TRUE(progress.empty());
    else
      EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{rvprtfprStarting, 0}, {rvprtfprEnding, 0}}));
  }
}

TEST(Reader, ProgressRunningAfter500Refills) {
  ReaderRun run;
  std::vector<int> running;
  run.reader.OnProgress = [&](TRVRTFReader&, TRVRTFProgressStage s, uint8_t p) {
    if (s == rvprtfprRunning) running.push_back(p);
  };
  // The input is 4096 * 600 + 2 = 2457602 bytes. The running stage is raised once, at position 499
  // * 4096 = 2043904, which is 83 percent.
  std::string rtf = "{" + std::string(4096 * 600, 'a') + "}";
  EXPECT_EQ(run.Read(rtf), rtf_ec_OK);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0], 83);  // position 499 * 4096 of 2457602 bytes
}

TEST(Reader, FileOpenError) {
  TRVRTFReader r;
  EXPECT_EQ(r.ReadFromFile("/nonexistent/dir/file.rtf"), rtf_ec_FileOpenError);
}

TEST(Reader, DeepNestingReadsOrOverflowsCleanly) {
  // Thousands of groups read normally.
  std::string deep = std::string(5000, '{') + "x" + std::string(5000, '}');
  TRVRTFErrorCode code;
  // 5000 nested groups read normally to a single run.
  EXPECT_EQ(TextEvents(deep, false, &code), (Events{"AP:x"}));
  EXPECT_EQ(code, rtf_ec_OK);
  // A million opening braces end with the stack overflow code instead of exhausting memory.
  std::string hostile(1000000, '{');
  // A million "{" with no text give no events at all.
  EXPECT_EQ(TextEvents(hostile, false, &code), Events{});
  EXPECT_EQ(code, rtf_ec_StackOverflow);
}

TEST(Reader, ReaderCanBeReused) {
  ReaderRun run;
  run.ConnectText(false);
  // This first read fills a font table. The second read starts without it, as the count of 0
  // shows.
  run.Read("{\\fonttbl{\\f0 A;}}{a}");
  run.events.clear();
  EXPECT_EQ(run.Read("{b}"), rtf_ec_OK);
  EXPECT_EQ(run.events, (Events{"AP:b"}));
  EXPECT_EQ(run.reader.FontTable().Count(), 0);
}

}  // namespace

namespace {

// A row of twenty thousand cells copied at every brace would take minutes and gigabytes;
// the copying at braces is bounded by the input size, so the read ends instead.
TEST(Reader, WideRowCopiedAtEveryBraceEndsWithStackOverflow) {
  std::string rtf = "{\\trowd";
  // 20000 cells copied at 50000 braces would be 10^9 cell copies; the read stops with
  // rtf_ec_StackOverflow instead.
  for (int i = 0; i < 20000; ++i) rtf += "\\cellx1";
  for (int i = 0; i < 50000; ++i) rtf += "{}";
  rtf += "}";
  TRVRTFErrorCode code;
  TextEvents(rtf, false, &code);
  EXPECT_EQ(code, rtf_ec_StackOverflow);
}

// Old-style numbering defaults are set in their own group and must outlive it.
TEST(Reader, SectionNumberingDefaultsOutliveTheirGroup) {
  ReaderRun run;
  run.ConnectText(false);
  run.textDetail = [](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    if (!pp.HasMarker()) return std::string("none");
    auto& m = pp.MarkerProps();
    return std::to_string(m.FListType) + "," + std::to_string(m.FStart) + "," +
           std::to_string(m.FIndentTw);
  };
  // The defaults are set in an inner group that closes before "\pn", yet start 4 and indent 720
  // still reach the marker of "x".
  run.Read("{{\\*\\pnseclvl1\\pnucrm\\pnstart4\\pnindent720}{\\*\\pn\\pnlvl1}x}");
  EXPECT_EQ(run.events, (std::vector<std::string>{"AP:x|5,4,720"}));
}

}  // namespace

namespace {

// A style-sheet entry costs a few hundred bytes for the two bytes "{}"; before, a file of
// such entries took hundreds of times its size in memory. Past the budget further entries
// are skipped and the read goes on.
TEST(Reader, HugeStyleSheetStaysWithinTheMemoryBudget) {
  // One named entry and 300000 empty ones. More than 1000 but fewer than 200000 are kept, entry 0
  // keeps number 1 from "\s1", and "after" is still read.
  std::string rtf = "{{\\stylesheet{\\s1 first;}";
  for (int i = 0; i < 300000; ++i) rtf += "{}";
  rtf += "}after}";
  ReaderRun run;
  run.ConnectText(false);
  int32_t entries = 0;
  // OnStyleSheet records the entry count.
  run.reader.OnStyleSheet = [&](TRVRTFReader& r) { entries = r.StyleSheet().Count(); };
  EXPECT_EQ(run.Read(rtf), rtf_ec_OK);
  EXPECT_GT(entries, 1000);
  EXPECT_LT(entries, 200000);
  EXPECT_EQ(run.reader.StyleSheet().Items(0).FNumber, 1);
  EXPECT_EQ(run.events, (std::vector<std::string>{"AP:after"}));
}

}  // namespace
