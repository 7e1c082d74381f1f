// Formatting carried with the text: character, paragraph, section and document records, and
// the font, colour and style-sheet tables they refer to.
#include <gtest/gtest.h>

#include "ReaderHarness.h"
#include "RtfNames.h"

namespace {

using Events = std::vector<std::string>;

// Reads rtf and returns, for each text event, "text|detail(reader)".
Events Detailed(const std::string& rtf, std::function<std::string(TRVRTFReader&)> detail,
                std::function<void(TRVRTFReader&)> setup = nullptr) {
  ReaderRun run;
  run.ConnectText(false);
  run.textDetail = std::move(detail);
  if (setup) setup(run.reader);
  run.Read(rtf);
  Events out;
  // The three-character prefix of each event ("AP:" or "AC:", as the tests that compare run.events
  // directly show) is cut off, so only "text|detail" is compared.
  for (auto& e : run.events) out.push_back(e.substr(3));
  return out;
}

// The first entry is empty, so index 1 is white (255,255,255) and index 2 is black; the colour
// tests below pick colours by these indices.
const char* kColors = "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}";

// Half-points are halved with ties to even. A bare \fs takes the default 24, giving 12. 21 gives
// 10.5, so 10. 23 gives 11.5, so 12. 25 gives 12.5, so 12. -3 gives -1.5, so -2.
TEST(CharFormatting, FontSizesRoundHalfToEven) {
  auto size = [](TRVRTFReader& r) { return std::to_string(r.RTFState().CharProps().FSize); };
  EXPECT_EQ(Detailed("{\\fs a\\fs0 b\\fs21 c\\fs23 d\\fs25 e\\fs-3 f}", size),
            (Events{"a|12", "b|0", "c|10", "d|12", "e|12", "f|-2"}));
}

// The detail is the underline flag followed by the underline type.
TEST(CharFormatting, Underlines) {
  auto ul = [](TRVRTFReader& r) {
    auto& cp = r.RTFState().CharProps();
    return std::to_string(cp.FStyle.Has(fsUnderline)) + std::to_string(cp.FUnderlineType);
  };
  EXPECT_EQ(Detailed("{\\ul\\uldb a\\uldb0 b\\ulth c\\ulnone5 d\\ul\\uld e}", ul),
            (Events{"a|12", "b|02", "c|11", "d|00", "e|13"}));
}

// Only a zero parameter clears bold; a bare \b and \b-1 both set it.
TEST(CharFormatting, BoldParameters) {
  auto b = [](TRVRTFReader& r) { return std::to_string(r.RTFState().CharProps().FStyle.Has(fsBold)); };
  EXPECT_EQ(Detailed("{\\b a\\b0 b\\b-1 c}", b), (Events{"a|1", "b|0", "c|1"}));
}

TEST(CharFormatting, ColorsAndHighlight) {
  auto colors = [](TRVRTFReader& r) {
    auto& cp = r.RTFState().CharProps();
    return ColorName(cp.FColor) + "/" + ColorName(cp.FBackColor);
  };
  // \cf99 lies outside the three-entry table and leaves white in place. \plain returns the
  // foreground to auto and the background to none.
  std::string doc = std::string("{") + kColors +
                    "\\cf1 a\\cf99 b\\highlight3\\chcbpat2 c\\plain d\\chcbpat1 e\\chcbpat0 f"
                    "\\highlight7 g\\highlight0 h}";
  // By default \highlight numbers map to fixed colours, not colour-table entries: 3 gives #00ffff
  // and 7 gives #ffff00. The highlight also wins over the \chcbpat2 that follows it. \chcbpat0 and
  // \highlight0 both clear the background.
  EXPECT_EQ(Detailed(doc, colors),
            (Events{"a|#ffffff/none", "b|#ffffff/none", "c|#ffffff/#00ffff", "d|auto/none",
                    "e|auto/#ffffff", "f|auto/none", "g|auto/#ffff00", "h|auto/none"}));
  // With rtf_hl_Ignore the highlight keyword has no effect on the background.
  auto ignore = [](TRVRTFReader& r) { r.SetConvertHighlight(rtf_hl_Ignore); };
  EXPECT_EQ(Detailed("{\\highlight7 a}", colors, ignore), (Events{"a|auto/none"}));
  // With rtf_hl_ColorTable the parameter becomes a colour-table index, so 2 gives black.
  auto table = [](TRVRTFReader& r) { r.SetConvertHighlight(rtf_hl_ColorTable); };
  EXPECT_EQ(Detailed(std::string("{") + kColors + "\\highlight2 a\\highlight0 b}", colors, table),
            (Events{"a|auto/#000000", "b|auto/none"}));
}

// Each font's \fcharset picks its own byte table, so \'82 under charset 254 and \'8e under charset
// 77 decode to the same byte. The detail is left empty because only the text matters.
TEST(CharFormatting, CharsetByteTables) {
  auto none = [](TRVRTFReader&) { return std::string(); };
  EXPECT_EQ(Detailed("{{\\fonttbl{\\f0\\fcharset254 Dos;}{\\f1\\fcharset77 Mac;}}\\f0\\'82\\f1\\'8e}", none),
            (Events{"\xe9|", "\xe9|"}));
}

TEST(CharFormatting, HiddenTextAtParagraphStart) {
  ReaderRun run;
  run.ConnectText(false);
  run.textDetail = [](TRVRTFReader& r) { return std::to_string(r.RTFState().CharProps().FHidden); };
  // The paragraph opened by \par is announced by an empty first event that already carries
  // hidden=1. The hidden run then arrives as a continuation event, and so does the shown text
  // after \v0.
  run.Read("{a\\par\\v hidden\\v0 shown}");
  EXPECT_EQ(run.events, (Events{"AP:a|0", "AP:|1", "AC:hidden|1", "AC:shown|0"}));
}

TEST(ParaFormatting, ValuesCarriedWithText) {
  auto para = [](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    return std::to_string(pp.FLeftIndentTw) + "," + std::to_string(pp.FFirstIndentTw) + "," +
           std::to_string(pp.FAlignment) + "," + std::to_string(pp.FOutlineLevel) + "," +
           std::to_string(pp.FLineSpacing) + "," + std::to_string(pp.FLineSpacingMulti);
  };
  // Alignment \qc is stored as 2, and \outlinelevel0 is stored one higher, as 1. After \pard,
  // indents, alignment and outline level are 0, with spacing 240 and multiplier 1. \slmult256 ends
  // up as 0 while \slmult1 gives 1, and a negative \sl is kept as it is.
  EXPECT_EQ(Detailed("{\\li720\\fi-360\\qc\\outlinelevel0\\sl360\\slmult1 a\\par\\pard b\\par"
                     "\\sl-240\\slmult256 c}",
                     para),
            (Events{"a|720,-360,2,1,360,1", "b|0,0,0,0,240,1", "c|0,0,0,0,-240,0"}));
}

TEST(ParaFormatting, Borders) {
  auto border = [](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    // HasBorder is tested first so that Border() is only read when a border record is there.
    if (!pp.HasBorder()) return std::string("none");
    auto& s = pp.Border().Sides(rtf_side_Bottom);
    return std::to_string(s.FBorderType) + "/" + std::to_string(s.FWidthTw);
  };
  // For a, the second style keyword \brdrdb leaves the first type (1), and the width defaults to
  // 10 twips. For b, \brdrw30 counts even though it comes before \brdrs. For c, border keywords
  // after \chbrdr go to the character border, so the paragraph has none.
  EXPECT_EQ(Detailed("{\\brdrb\\brdrs\\brdrdb a\\par\\pard\\brdrb\\brdrw30\\brdrs b\\par\\pard"
                     "\\chbrdr\\brdrs c}",
                     border),
            (Events{"a|1/10", "b|1/30", "c|none"}));
}

TEST(ParaFormatting, TabsAfterFinalize) {
  auto tabs = [](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    std::string s = std::to_string(pp.FMarkerTabTw);
    // HasTabs is checked on every pass, so Tabs() is only touched when the list exists.
    for (int32_t i = 0; pp.HasTabs() && i < pp.Tabs().Count(); ++i)
      s += ";" + std::to_string(pp.Tabs().Items(i).FPositionTW) + ":" +
           std::to_string(pp.Tabs().Items(i).FAlign);
    return s;
  };
  // \tqc affects only the next \tx: 2000 is centred (2) and 4000 is left (0), and the marker tab
  // stays -1000. \jclisttab turns the following \tx360 into the marker tab, leaving no ordinary
  // tabs.
  EXPECT_EQ(Detailed("{\\tqc\\tx2000\\tx4000 a\\par\\pard\\jclisttab\\tx360 b}", tabs),
            (Events{"a|-1000;2000:2;4000:0", "b|360"}));
}

TEST(ParaFormatting, ShadingMixedAtFinalize) {
  auto color = [](TRVRTFReader& r) { return ColorName(r.RTFState().ParaProps().FColor); };
  // \shading5000 is 50%: white 255 mixed half with black 0 gives 127.5, truncated to 0x7f. \cbpat0
  // after \pard removes the colour.
  EXPECT_EQ(Detailed(std::string("{") + kColors + "\\cbpat1\\cfpat2\\shading5000 a\\par\\pard\\cbpat0 b}", color),
            (Events{"a|#7f7f7f", "b|none"}));
}

TEST(ParaFormatting, PardInsideTableCell) {
  auto tbl = [](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    return std::to_string(pp.FInTable) + std::to_string(pp.FNestingLevel);
  };
  // \itap2 gives in-table 1 at nesting 2. \pard clears in-table but leaves nesting 1, and \intbl
  // sets in-table back to 1.
  EXPECT_EQ(Detailed("{\\itap2 a\\par\\pard b\\par\\intbl c}", tbl), (Events{"a|12", "b|01", "c|11"}));
  // A zero parameter takes the paragraph out of the table, at any depth; one keeps it in.
  EXPECT_EQ(Detailed("{\\itap2 a\\par\\intbl0 b\\par\\intbl1 c}", tbl), (Events{"a|12", "b|00", "c|11"}));
}

// Table events among the text events, in the order they come.
Events TableAndTextEvents(const std::string& rtf) {
  ReaderRun run;
  run.ConnectText(false);
  // Table events go into the same vector as text events, so their order is preserved. The names
  // array must follow the order of TRVRTFTableEventKind, because k indexes it directly.
  run.reader.OnTable = [&run](TRVRTFReader&, TRVRTFTableEventKind k, bool&) {
    const char* names[] = {"TableStart", "TableEnd", "TableForcedEnd", "RowEnd", "CellEnd"};
    run.events.push_back(names[k]);
  };
  run.Read(rtf);
  return run.events;
}

TEST(TableStructure, CellEndsMakeTheirParagraphsTableParagraphs) {
  // Writers that leave out "\intbl" still mean a table; before, no table was opened.
  const Events expected{"TableStart", "AP:A",   "CellEnd",  "AP:B",
                        "CellEnd",    "RowEnd", "TableEnd", "AP:x"};
  EXPECT_EQ(TableAndTextEvents("{\\rtf1\\trowd\\cellx1000\\cellx2000 A\\cell B\\cell\\row\\pard x\\par}"),
            expected);
  // "\intbl0" after a row ends the table before its paragraph, as "\pard" does; before, the
  // paragraph went into the next table's first cell.
  EXPECT_EQ(TableAndTextEvents("{\\rtf1\\trowd\\cellx1000\\intbl A\\cell\\row\\intbl0 x\\par"
                               "\\trowd\\cellx1000\\intbl B\\cell\\row}"),
            (Events{"TableStart", "AP:A", "CellEnd", "RowEnd", "TableEnd", "AP:x", "TableStart",
                    "AP:B", "CellEnd", "RowEnd", "TableForcedEnd"}));
  // A read that stops on an error (here a bad hex digit) still ends the tables it opened, so
  // their cells reach the receiver; before, the table read so far was never finished.
  EXPECT_EQ(TableAndTextEvents("{\\rtf1\\trowd\\cellx1000\\intbl A\\cell\\row\\intbl B\\'4g}"),
            (Events{"TableStart", "AP:A", "CellEnd", "RowEnd", "AP:B", "TableForcedEnd"}));
  // "\row" alone still opens nothing.
  EXPECT_EQ(TableAndTextEvents("{\\rtf1 A\\par\\row B\\par}"), (Events{"AP:A", "RowEnd", "AP:B"}));
}

TEST(SectionAndDocument, Keywords) {
  ReaderRun run;
  // \paperw is given but no paper height, so the height keeps 15840. \ftnrstpg sets the footnote
  // page-restart flag.
  run.Read("{\\paperw11906\\margl1134\\landscape\\viewzk7\\titlepg0\\cols2\\sbkodd\\ftnrstpg x}");
  auto& d = run.reader.DocProps();
  // Document properties outlive the closing brace, unlike the section properties checked below.
  EXPECT_EQ(d.FPaperWidthTw, 11906);
  EXPECT_EQ(d.FPaperHeightTw, 15840);
  EXPECT_EQ(d.FLeftMarginTw, 1134);
  EXPECT_TRUE(d.FLandscape);
  EXPECT_EQ(d.FZoomKind, 7);
  EXPECT_TRUE(d.FFootnotePageRestart);
  auto& s = run.reader.RTFState().SectProps();
  // The outer group has closed: section properties are back to the state outside it.
  EXPECT_FALSE(s.FHasTitlePage);
  ReaderRun inside;
  // Section properties are checked while the group is still open, from the text callback. There
  // \titlepg0 still leaves the title-page flag set.
  inside.reader.OnNewText = [&](TRVRTFReader& r, const TRVAnsiString&, TRVRTFPosition) {
    auto& sp = r.RTFState().SectProps();
    EXPECT_TRUE(sp.FHasTitlePage);
    EXPECT_EQ(sp.FColumnCount, 2);
    EXPECT_EQ(sp.FSectionBreakType, rtf_sbk_Odd);
  };
  inside.Read("{\\titlepg0\\cols2\\sbkodd x}");
}

TEST(Tables, FontTable) {
  ReaderRun run;
  // A name ending in a space plus the charset suffix loses that suffix when \fcharset matches:
  // "Arial CYR" under 204 and "Courier New CE" under 238. Under charset 0 the suffix stays. " cyr"
  // (after the delimiter space) shrinks to nothing, while "cyr" with no space stays. For \f6 the
  // \falt group is skipped, and the name is the text after it.
  run.Read("{{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset204 Arial CYR;}"
           "{\\f2\\fcharset238 Courier New CE;}{\\f3\\fcharset0 Courier New CE;}{\\f4\\fcharset204  cyr;}"
           "{\\f5\\fcharset204 cyr;}{\\f6{\\*\\falt Other}Alt Name;}}}");
  auto& f = run.reader.FontTable();
  ASSERT_EQ(f.Count(), 7);
  EXPECT_EQ(Utf16ToUtf8(f.Items(0).Name), "Times New Roman");
  EXPECT_EQ(f.Items(0).Family, rtf_ff_Roman);
  EXPECT_EQ(f.Items(0).Charset, 0);
  EXPECT_EQ(Utf16ToUtf8(f.Items(1).Name), "Arial");
  EXPECT_EQ(f.Items(1).Family, rtf_ff_Swiss);
  EXPECT_EQ(f.Items(1).Charset, 204);
  EXPECT_EQ(Utf16ToUtf8(f.Items(2).Name), "Courier New");
  EXPECT_EQ(Utf16ToUtf8(f.Items(3).Name), "Courier New CE");
  EXPECT_EQ(Utf16ToUtf8(f.Items(4).Name), "");
  EXPECT_EQ(Utf16ToUtf8(f.Items(5).Name), "cyr");
  EXPECT_EQ(Utf16ToUtf8(f.Items(6).Name), "Alt Name");
}

TEST(Tables, FontCharsetAbove255And0Fallback) {
  ReaderRun run;
  run.textDetail = [](TRVRTFReader& r) { return std::to_string(r.RTFState().CharProps().FFontIndex); };
  run.ConnectText(false);
  // Font indices are table positions, not \f numbers. \f7 is absent and falls back to the \deff3
  // font at position 1, while \f2 is at position 0.
  run.Read("{{\\fonttbl{\\f2\\fcharset300 A;}{\\f3 B;}}\\deff3\\plain\\f7 x\\f2 y}");
  // A \fcharset above 255 is stored as 77.
  EXPECT_EQ(run.reader.FontTable().Items(0).Charset, 77);
  EXPECT_EQ(run.events, (Events{"AP:x|1", "AC:y|0"}));
}

TEST(Tables, ColorTable) {
  ReaderRun a;
  // A leading ";" adds an "auto" entry at index 0. Without it, as in b, the first colour takes
  // index 0.
  a.Read("{{\\colortbl;\\red255\\green0\\blue0;}}");
  ASSERT_EQ(a.reader.ColorTable().Count(), 2);
  EXPECT_EQ(ColorName(a.reader.ColorTable().Items(0)), "auto");
  EXPECT_EQ(ColorName(a.reader.ColorTable().Items(1)), "#ff0000");
  ReaderRun b;
  b.Read("{{\\colortbl\\red0\\green128\\blue0;}}");
  ASSERT_EQ(b.reader.ColorTable().Count(), 1);
  EXPECT_EQ(ColorName(b.reader.ColorTable().Items(0)), "#008000");
  ReaderRun c;  // components above 255 spill into the next one
  // 256 is 0x100, so the red byte is 0 and the carried 1 lands in green.
  c.Read("{{\\colortbl\\red256;}}");
  EXPECT_EQ(ColorName(c.reader.ColorTable().Items(0)), "#000100");
}

TEST(Tables, StyleSheet) {
  ReaderRun run;
  run.ConnectText(false);
  int sheets = 0;
  run.reader.OnStyleSheet = [&](TRVRTFReader&) { ++sheets; };
  run.textDetail = [](TRVRTFReader& r) {
    return std::to_string(r.RTFState().ParaProps().FStyleSheetIndex) + "," +
           std::to_string(r.RTFState().CharProps().FStyleSheetIndex);
  };
  // OnStyleSheet fires once, for the whole table. Indices are positions: \snext2 resolves to
  // position 1, where style number 2 sits. \par does not reset the character style, so c keeps 2
  // while the unknown \s9 gives -1.
  run.Read("{{\\stylesheet{\\s0 Normal;}{\\s2\\sbasedon0\\snext2\\b heading 2;}{\\*\\cs3\\additive "
           "Char3;}{\\s3 Para3;}}\\s2 a\\par\\s3\\cs3 b\\par\\s9 c}");
  EXPECT_EQ(sheets, 1);
  auto& ss = run.reader.StyleSheet();
  ASSERT_EQ(ss.Count(), 4);
  const auto& h2 = ss.Items(1);
  EXPECT_EQ(Utf16ToUtf8(h2.FName), "heading 2");
  EXPECT_EQ(h2.FNumber, 2);
  EXPECT_EQ(h2.FStyleType, rtf_sst_Par);
  EXPECT_EQ(h2.FBasedOnIndex, 0);
  EXPECT_EQ(h2.FNextIndex, 1);
  EXPECT_TRUE(h2.CharProps().FStyle.Has(fsBold));
  EXPECT_EQ(ss.Items(2).FStyleType, rtf_sst_Char);
  EXPECT_TRUE(ss.Items(2).FAdditive);
  EXPECT_EQ(ss.Items(0).FStyleType, rtf_sst_Par);
  // "\s3" finds the first entry numbered 3, the character style.
  EXPECT_EQ(run.events, (Events{"AP:a|1,-1", "AP:b|2,2", "AP:c|-1,2"}));
}

TEST(Tables, StyleSheetWithoutHandlerIsSkipped) {
  ReaderRun run;
  run.ConnectText(false);
  run.textDetail = [](TRVRTFReader& r) { return std::to_string(r.RTFState().ParaProps().FStyleSheetIndex); };
  // Without an OnStyleSheet handler nothing is stored, so \s2 matches no entry and stays -1.
  run.Read("{{\\stylesheet{\\s2 heading 2;}}\\s2 a}");
  EXPECT_EQ(run.reader.StyleSheet().Count(), 0);
  EXPECT_EQ(run.events, (Events{"AP:a|-1"}));
}

TEST(Tables, NamesInCodePages) {
  ReaderRun run;
  run.reader.OnBookmarkStart = [&](TRVRTFReader&, const TRVUnicodeString& n) {
    run.events.push_back(Utf16ToUtf8(n));
  };
  run.Read("{{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}{\\info{\\author A\\u1082?B}"
           "{\\author C}{\\title T}}\\f0{\\*\\bkmkstart \\'c0\\u1082?x}}");
  EXPECT_EQ(Utf16ToUtf8(run.reader.FontTable().Items(0).Name), "\xd0\x90\xd1\x80\xd0\xb8\xd0\xb0\xd0\xbb");
  EXPECT_EQ(Utf16ToUtf8(run.reader.DocProps().FAuthor), "A\xd0\xba" "BC");
  EXPECT_EQ(Utf16ToUtf8(run.reader.DocProps().FTitle), "T");
  EXPECT_EQ(run.events, (Events{"\xd0\x90\xd0\xba" "x"}));
}

}  // namespace

namespace {

// Text read before "\cs" keeps the character style it was read in: it was delivered with the
// new style's index, so the word before an emphasised one took the emphasis style.
TEST(CharFormatting, CharacterStyleChangeDeliversTheTextBefore) {
  ReaderRun run;
  run.ConnectText(false);
  run.reader.OnStyleSheet = [](TRVRTFReader&) {};
  run.textDetail = [](TRVRTFReader& r) {
    return std::to_string(r.RTFState().CharProps().FStyleSheetIndex) + "/" +
           std::to_string(r.RTFState().ParaProps().FStyleSheetIndex);
  };
  run.Read("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs5\\additive\\i Emphasis;}}"
           "\\pard\\s0 Body {\\cs5 word} text\\par}");
  // "Body " is delivered with character index -1 before the \cs5 group starts. "word" carries
  // position 1, and " text" returns to -1 once the group closes. Paragraph style \s0 is position 0
  // throughout.
  EXPECT_EQ(run.events, (Events{"AP:Body |-1/0", "AC:word|1/0", "AC: text|-1/0"}));
}

}  // namespace
