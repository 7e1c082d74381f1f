// Paragraph numbering as the reader records it: "\pn" markers with section defaults, the list
// and override tables, and the paragraph's references into them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReaderHarness.h"

namespace {

// Tables shared by every fixture. The fonts are 0 to 2. The colour table's empty first entry makes
// red index 1 and blue index 2, so "\cf2" and "\pncf2" name blue, and any index from 3 up is
// undefined.
const char* kFonts = "{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}{\\f2 Times;}}";
const char* kColors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

// Puts the body after the two tables inside one document group, so font and colour indices in each
// body resolve against kFonts and kColors.
std::string Doc(const std::string& body) {
  return std::string("{\\rtf1") + kFonts + kColors + body + "}";
}

// The marker of the paragraph in force when the first text event is raised.
struct MarkerAtText {
  // Stays false when no text event is raised or the paragraph has no marker; m is then left as
  // default-constructed.
  bool has = false;
  TRVRTFMarkerProperties m;
};

// Only the first OnNewText call is recorded: seen makes every later call return at once, so later
// paragraphs cannot overwrite the snapshot. When code is given it receives the read's result.
MarkerAtText FirstMarker(const std::string& rtf, TRVRTFErrorCode* code = nullptr) {
  ReaderRun run;
  MarkerAtText out;
  bool seen = false;
  run.reader.OnNewText = [&](TRVRTFReader& r, const TRVAnsiString&, TRVRTFPosition) {
    if (seen) return;
    seen = true;
    auto& pp = r.RTFState().ParaProps();
    out.has = pp.HasMarker();
    // Copied at event time, because the paragraph state belongs to the running reader and changes
    // with later keywords.
    if (out.has) out.m.Assign(pp.MarkerProps(), false);
  };
  run.Read(rtf);
  if (code) *code = run.code;
  return out;
}

TEST(OldStyleMarker, BulletGroupBecomesTheParagraphMarker) {
  // "\pnlvlblt" is stored as level 11. "\pnf1" fixes the font, but nothing here fixes the size.
  // The "{\pntxtb ...}" group becomes the text before the number, and the text after stays empty.
  auto got = FirstMarker(Doc("{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'B7}}Item\\par"));
  ASSERT_TRUE(got.has);
  EXPECT_EQ(got.m.FLevel, 11);
  EXPECT_EQ(got.m.FFontIndex, 1);
  EXPECT_TRUE(got.m.FFixedProperties.Has(rtfmp_FontIndex));
  EXPECT_FALSE(got.m.FFixedProperties.Has(rtfmp_Size));
  EXPECT_EQ(got.m.FIndentTw, 360);
  EXPECT_EQ(got.m.FTextBefore, "\xB7");
  EXPECT_EQ(got.m.FTextAfter, "");
}

TEST(OldStyleMarker, NumberingKeywords) {
  // Keyword order matters: "\pni" followed by "\pni0" leaves italic off, while "\pnuld" still sets
  // underline. "\pnsp120" becomes the spacing and "\pnstart4" the start.
  auto got = FirstMarker(Doc(
      "{\\*\\pn\\pnlvl3\\pnucltr\\pnhang\\pnstart4\\pnsp120\\pnqc\\pnfs21\\pncf2\\pnb\\pni\\pnstrike"
      "\\pnuld\\pni0{\\pntxta )}{\\pntxtb (}}x\\par"));
  ASSERT_TRUE(got.has);
  const auto& m = got.m;
  EXPECT_EQ(m.FLevel, 3);
  EXPECT_EQ(m.FListType, rtf_pn_UpperLetter);
  EXPECT_TRUE(m.FHanging);
  EXPECT_EQ(m.FStart, 4);
  EXPECT_EQ(m.FSpaceTw, 120);
  EXPECT_EQ(m.FAlignment, rtf_al_Center);
  EXPECT_EQ(m.FFontSize, 10);  // 10.5 points, the half going to the even neighbour
  // Entry 2 of kColors is blue 255. It is held with blue in the high byte, which gives 0xFF0000.
  EXPECT_EQ(m.FColor, 0xFF0000u);
  EXPECT_TRUE(m.FFontStyle.Has(fsBold));
  EXPECT_FALSE(m.FFontStyle.Has(fsItalic));
  EXPECT_TRUE(m.FFontStyle.Has(fsStrikeOut));
  EXPECT_TRUE(m.FFontStyle.Has(fsUnderline));
  EXPECT_TRUE(m.FFixedProperties.Has(rtfmp_Size));
  EXPECT_TRUE(m.FFixedProperties.Has(rtfmp_Color));
  // Style keywords never fix the marker's style.
  EXPECT_FALSE(m.FFixedProperties.Has(rtfmp_Bold));
  EXPECT_EQ(m.FTextAfter, ")");
  EXPECT_EQ(m.FTextBefore, "(");
}

TEST(OldStyleMarker, BadColorIsFixedButLeavesTheColor) {
  // Index 9 is past the three colour entries, so the colour stays clWindowText, yet the property
  // is still marked as fixed.
  auto got = FirstMarker(Doc("{\\*\\pn\\pnlvl1\\pncf9}x\\par"));
  ASSERT_TRUE(got.has);
  EXPECT_EQ(got.m.FColor, clWindowText);
  EXPECT_TRUE(got.m.FFixedProperties.Has(rtfmp_Color));
}

TEST(OldStyleMarker, MarkerEndsWithPardAndTextGroupsAreSkippedOutsidePn) {
  // Paragraph "a" has the marker, and "b", which follows "\par" without "\pard", keeps it with its
  // "." text after. The body's "{\pntxta z}" does not change that text. Only "\pard" removes the
  // marker, so "c" has none.
  ReaderRun run;
  std::vector<std::string> seen;
  run.reader.OnNewText = [&](TRVRTFReader& r, const TRVAnsiString& t, TRVRTFPosition) {
    auto& pp = r.RTFState().ParaProps();
    seen.push_back(t + "=" + (pp.HasMarker() ? pp.MarkerProps().FTextAfter : "none"));
  };
  // "{\pntxta}" outside a "\pn" group is skipped whole, text and all.
  run.Read(Doc("{\\*\\pn\\pnlvl1{\\pntxta .}}a\\par b{\\pntxta z}\\par\\pard c\\par"));
  EXPECT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(seen, (std::vector<std::string>{"a=.", "b=.", "c=none"}));
}

// With OnUpdateMarker connected the marker follows the text at each paragraph end, except for
// what the "\pn" group fixed; underline is never taken from the text.
TEST(OldStyleMarker, UpdateMarkerTakesTextFormattingAtParagraphEnd) {
  ReaderRun run;
  std::vector<std::string> updates;
  // Each update is recorded as bold, underline, "/", size, "/", font index.
  run.reader.OnUpdateMarker = [&](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    if (!pp.HasMarker()) return;
    auto& m = pp.MarkerProps();
    updates.push_back(std::to_string(m.FFontStyle.Has(fsBold)) +
                      std::to_string(m.FFontStyle.Has(fsUnderline)) + "/" + std::to_string(m.FFontSize) +
                      "/" + std::to_string(m.FFontIndex));
  };
  run.Read(Doc("{\\*\\pn\\pnlvl1\\pndec\\pnb0\\pnul\\pnf1}\\f2\\fs32\\b\\ul0 Bold text\\par"));
  EXPECT_EQ(run.code, rtf_ec_OK);
  ASSERT_FALSE(updates.empty());
  // Bold and size follow the text; the fixed font and the marker's own underline stay.
  EXPECT_EQ(updates.front(), "11/16/1");

  // Without the event nothing touches the marker.
  auto plain = FirstMarker(Doc("{\\*\\pn\\pnlvl1\\pnb0}\\b x\\par"));
  // The text's "\b" does not reach the marker here, so "\pnb0" still leaves it unbold.
  ASSERT_TRUE(plain.has);
  EXPECT_FALSE(plain.m.FFontStyle.Has(fsBold));
}

// A "\pnseclvl" group's defaults are restored away with its group like any section
// formatting, so these fixtures leave the keyword unbraced in the document group.
TEST(OldStyleMarker, LevelTakesTheSectionDefaultFirst) {
  ReaderRun run;
  TRVRTFMarkerProperties got;
  bool has = false;
  // Taken at OnEndParsing because the body raises no text event; the marker is still the one set
  // by the last "\pn" group.
  run.reader.OnEndParsing = [&](TRVRTFReader& r) {
    auto& pp = r.RTFState().ParaProps();
    has = pp.HasMarker();
    if (has) got.Assign(pp.MarkerProps(), false);
  };
  // Trace: the level 1 defaults give upper roman, start 1, indent 720, font 2 and bold. The
  // group's own "\pncf2" adds blue (0xFF0000) and fixes the colour, and "\pni" adds italic beside
  // the default's bold.
  run.Read(Doc("\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnf2\\pnb{\\*\\pn\\pnlvl1\\pncf2\\pni}"));
  EXPECT_EQ(run.code, rtf_ec_OK);
  ASSERT_TRUE(has);
  EXPECT_EQ(got.FLevel, 1);
  EXPECT_EQ(got.FListType, rtf_pn_UpperRoman);
  EXPECT_EQ(got.FStart, 1);
  EXPECT_EQ(got.FIndentTw, 720);
  EXPECT_EQ(got.FColor, 0xFF0000u);
  EXPECT_TRUE(got.FFixedProperties.Has(rtfmp_Color));
  // The default's fixed font is not taken over, but its fixed set is; bold is not fixed.
  EXPECT_EQ(got.FFontIndex, -1);
  EXPECT_TRUE(got.FFixedProperties.Has(rtfmp_FontIndex));
  EXPECT_TRUE(got.FFontStyle.Has(fsBold));
  EXPECT_TRUE(got.FFontStyle.Has(fsItalic));
}

TEST(OldStyleMarker, LevelsOutsideTheDefaultsEndTheRead) {
  struct Case {
    const char* body;
    TRVRTFErrorCode code;
  } cases[] = {
      {"{\\*\\pn\\pnlvl12}x\\par", rtf_ec_OK},  // no defaults: any level is stored
      {"\\pnseclvl2\\pndec{\\*\\pn\\pnlvl12}", rtf_ec_Exception},
      {"\\pnseclvl12\\pndec", rtf_ec_Exception},
      {"\\pnseclvl0\\b x", rtf_ec_OK},  // only a "\pn" keyword addresses the default
  };
  // Each body is read on a fresh run, and only the result code is compared. Level 12 is stored
  // when no defaults exist. Once "\pnseclvl2" defines defaults, "\pnlvl12" ends the read with
  // rtf_ec_Exception, and so does declaring defaults for level 12 itself. "\pnseclvl0" followed
  // only by ordinary keywords reads OK.
  for (const auto& c : cases) {
    ReaderRun run;
    run.Read(Doc(c.body));
    EXPECT_EQ(run.code, c.code) << c.body;
  }
}

// ---- Word 97 lists ----

struct ListRead {
  // Reads the body once, on construction. lists() and overrides() return the tables held by run's
  // reader after that read.
  ReaderRun run;
  explicit ListRead(const std::string& body) { run.Read(Doc(body)); }
  TRVRTFListTable97& lists() { return run.reader.ListTable(); }
  TRVRTFListOverrideTable97& overrides() { return run.reader.ListOverrideTable(); }
};

// One list with id 7 holding a single level, so Items(0).Items(0) is the level built from inner.
std::string Level(const std::string& inner) {
  return "{\\*\\listtable{\\list\\listid7{\\listlevel" + inner + "}}}";
}

// Turns a Unicode string into int code points, so length bytes and zero placeholders compare as
// plain numbers.
std::vector<int> Codes(const TRVUnicodeString& s) { return std::vector<int>(s.begin(), s.end()); }

TEST(ListTable, LevelTextKeepsTheDeclaredLength) {
  struct Case {
    const char* inner;
    std::vector<int> text;
  } cases[] = {
      {"{\\leveltext\\'02\\'00.;}", {2, 0, '.'}},
      {"{\\leveltext\\'03\\'00.\\'01;}", {3, 0, '.', 1}},
      {"{\\leveltext\\'01\\uc0\\u8226 ;}", {1, 8226}},
      {"{\\leveltext\\'01x;extra}", {1, 'x'}},
      {"{\\leveltext\\'05ab;}", {5, 'a', 'b', ';'}},  // shorter than declared: kept whole
      {"{\\leveltext}", {}},
  };
  // The first code is the declared length. When the codes after it match that count, the ";" and
  // anything after it are dropped: "\'01x;extra" gives {1, 'x'}. When fewer codes follow,
  // everything is kept, ";" included: "\'05ab;" gives four codes.
  for (const auto& c : cases) {
    ListRead r(Level(c.inner));
    ASSERT_EQ(r.lists().Count(), 1) << c.inner;
    ASSERT_EQ(r.lists().Items(0).Count(), 1) << c.inner;
    EXPECT_EQ(Codes(r.lists().Items(0).Items(0).FText), c.text) << c.inner;
  }
  // "\levelnumbers" keeps its raw bytes as an ANSI string, without the closing ";".
  ListRead nums(Level("{\\levelnumbers\\'01\\'03;}"));
  EXPECT_EQ(nums.lists().Items(0).Items(0).FNumbers, "\x01\x03");
}

TEST(ListTable, LevelNfcAndJcMapping) {
  struct Case {
    int nfc;
    TRVRTFParaListType type;
  } nfcs[] = {{0, rtf_pn_Decimal},     {1, rtf_pn_UpperRoman},  {2, rtf_pn_LowerRoman},
              {3, rtf_pn_UpperLetter}, {4, rtf_pn_LowerLetter}, {22, rtf_pn_Decimal},
              {23, rtf_pn_Bullet},     {255, rtf_pn_Decimal}};
  for (const auto& c : nfcs) {
    // "\levelnfc4" comes first in every case, so each expectation also shows that the later
    // keyword replaces it. 22 and 255 both come out decimal.
    ListRead r(Level("\\levelnfc4\\levelnfc" + std::to_string(c.nfc)));
    EXPECT_EQ(r.lists().Items(0).Items(0).FListType, c.type) << c.nfc;
  }
  struct Jc {
    const char* kw;
    TRVRTFAlignment al;
  } jcs[] = {{"\\leveljc2\\leveljc0", rtf_al_Left},
             {"\\leveljc1", rtf_al_Center},
             {"\\leveljc2", rtf_al_Right},
             {"\\leveljc1\\leveljc3", rtf_al_Center}};
  // Valid values replace earlier ones, as "\leveljc2\leveljc0" gives left. "\leveljc3" after
  // "\leveljc1" leaves center, so that value is not taken.
  for (const auto& c : jcs) {
    ListRead r(Level(c.kw));
    EXPECT_EQ(r.lists().Items(0).Items(0).FAlignment, c.al) << c.kw;
  }
}

TEST(ListTable, LevelKeywordsActOnTheLevelNotTheText) {
  // Both levels name fonts and colours against kFonts (0 to 2) and kColors (0 to 2).
  ListRead r(Level("\\levelnfc3") + "{\\*\\listtable{\\list{\\listlevel\\af2\\f1}{\\listlevel\\cf7\\f9}}}");
  // The second "\listtable" replaces the first.
  ASSERT_EQ(r.lists().Count(), 1);
  ASSERT_EQ(r.lists().Items(0).Count(), 2);
  EXPECT_EQ(r.lists().Items(0).Items(0).FFontIndex, 1);  // "\af" only while no font is set
  // "\cf7" is past the colour table, so the level's colour stays clWindowText.
  EXPECT_EQ(r.lists().Items(0).Items(1).FColor, clWindowText);
  EXPECT_EQ(r.lists().Items(0).Items(1).FFontIndex, 0);  // undefined font: the default one

  ListRead one(Level("\\levelstartat3\\levelold\\levellegal1\\levelnorestart0\\levelindent100"
                     "\\levelspace50\\levelfollow2\\b\\i\\i0\\strike\\ul\\ulnone\\fs21\\cf2\\f1\\af2"
                     "\\li720\\fi-360\\tx1080\\jclisttab\\qc"));
  const auto& lv = one.lists().Items(0).Items(0);
  EXPECT_EQ(one.lists().Items(0).Id, 7);
  EXPECT_EQ(lv.FStart, 3);
  EXPECT_TRUE(lv.FOldStyle);
  EXPECT_TRUE(lv.FLegal);
  EXPECT_FALSE(lv.FNoRestart);
  EXPECT_EQ(lv.FIndentTw, 100);
  EXPECT_EQ(lv.FSpaceTw, 50);
  EXPECT_EQ(lv.FFollow, rtf_lf_None);
  EXPECT_TRUE(lv.FFontStyle.Has(fsBold));
  EXPECT_FALSE(lv.FFontStyle.Has(fsItalic));
  EXPECT_TRUE(lv.FFontStyle.Has(fsStrikeOut));
  EXPECT_FALSE(lv.FFontStyle.Has(fsUnderline));
  EXPECT_EQ(lv.FFontSize, 10);
  EXPECT_TRUE(lv.FFontSizeDefined);
  EXPECT_EQ(lv.FColor, 0xFF0000u);
  EXPECT_EQ(lv.FFontIndex, 1);
  EXPECT_EQ(lv.FLeftIndentTw, 720);
  EXPECT_EQ(lv.FFirstIndentTw, -360);
  EXPECT_EQ(lv.FTabPosTw, 1080);
  // Unlike the "\pn" keywords, none of these level keywords marks a property as fixed.
  EXPECT_TRUE(lv.FFixedProperties.Empty());
}

TEST(ListTable, ListKeywordsAndMisplacedGroups) {
  // The groups after the closed "\listtable" ("{\listlevel}", "{\list\listid9}", "{\listname
  // Lost}") add nothing to the table, and "x" still reads with rtf_ec_OK.
  ListRead r(
      "{\\*\\listtable{\\list\\listid5\\listsimple{\\listname Bul\\'e9ts;}\\levelnfc3"
      "{\\leveltext\\'01x;}{\\listlevel\\levelnfc23{\\listlevel\\levelnfc2}}}}"
      "{\\listlevel\\levelnfc4}{\\list\\listid9}{\\listname Lost}x\\par");
  ASSERT_EQ(r.lists().Count(), 1);
  const auto& list = r.lists().Items(0);
  EXPECT_EQ(list.Id, 5);
  EXPECT_TRUE(list.Simple);
  // The name keeps the ";" that ends the "\listname" group.
  EXPECT_EQ(list.Name, "Bul\xe9ts;");
  // A level inside a level and the list keywords outside a level go nowhere.
  ASSERT_EQ(list.Count(), 1);
  // Only the outer level's "\levelnfc23" counts, giving a bullet. The nested "\levelnfc2" and the
  // "\levelnfc3" before any level are dropped.
  EXPECT_EQ(list.Items(0).FListType, rtf_pn_Bullet);
  EXPECT_EQ(r.run.code, rtf_ec_OK);
}

TEST(ListOverrideTable, OverridesAndParagraphReferences) {
  ReaderRun run;
  std::vector<std::string> refs;
  run.reader.OnNewText = [&](TRVRTFReader& r, const TRVAnsiString& t, TRVRTFPosition) {
    auto& pp = r.RTFState().ParaProps();
    // Each text is recorded as "text:override index/level".
    refs.push_back(t + ":" + std::to_string(pp.FListOverrideIndex) + "/" + std::to_string(pp.FListLevel));
  };
  // Trace: "\ls1" is the second override declared, so index 1, with "\ilvl4". "\ls5" is index 0.
  // "\ls7" names no override, so it gives -1, and the level stays 0. The paragraph keeps the table
  // index, not the "\ls" number.
  run.Read(Doc(
      "{\\*\\listtable{\\list\\listid10{\\listlevel\\li360}{\\listlevel\\li720}}{\\list\\listid20"
      "{\\listlevel}}}"
      "{\\*\\listoverridetable{\\listoverride\\listid20\\listoverridecount1\\ls5"
      "{\\lfolevel\\listoverridestartat\\levelstartat4{\\listlevel\\levelnfc3}}{\\lfolevel\\levelstartat9}}"
      "{\\listoverride\\listid10\\listoverridecount0\\ls1}{\\listoverride\\listid99\\ls2}}"
      "\\pard\\ls1\\ilvl4 a\\par\\pard\\ls5 b\\par\\pard\\ls7 c\\par"));
  ASSERT_EQ(run.code, rtf_ec_OK);
  EXPECT_EQ(refs, (std::vector<std::string>{"a:1/4", "b:0/0", "c:-1/0"}));

  auto& lo = run.reader.ListOverrideTable();
  ASSERT_EQ(lo.Count(), 3);
  // FNumber keeps the "\ls" number itself.
  EXPECT_EQ(lo.Items(0).FNumber, 5);
  EXPECT_EQ(lo.Items(0).FListIndex, 2);  // its own copy of list 20, see below
  EXPECT_EQ(lo.Items(0).FOverrideCount, 1);
  ASSERT_EQ(lo.Items(0).Count(), 2);
  // "\listoverridestartat" sets FUseStart for the first "\lfolevel" only. The second still stores
  // its "\levelstartat9" but without FUseStart.
  EXPECT_TRUE(lo.Items(0).Items(0).FUseStart);
  EXPECT_EQ(lo.Items(0).Items(0).FStart, 4);
  EXPECT_FALSE(lo.Items(0).Items(1).FUseStart);
  EXPECT_EQ(lo.Items(0).Items(1).FStart, 9);
  EXPECT_EQ(lo.Items(1).FListIndex, 0);
  EXPECT_EQ(lo.Items(2).FListIndex, -1);  // undefined list
  // The "\listlevel" inside "\lfolevel" restates level 0 for override 5 alone: the override
  // numbers with a copy of list 20 that has the restated level, and list 20 stays as it was.
  ASSERT_EQ(run.reader.ListTable().Count(), 3);
  // Items(1) is list 20 as declared, and Items(2) is the copy appended after the two declared
  // lists, which is why override 5 refers to index 2.
  EXPECT_EQ(run.reader.ListTable().Items(1).Count(), 1);
  EXPECT_EQ(run.reader.ListTable().Items(1).Items(0).FListType, rtf_pn_Default);
  const auto& restated = run.reader.ListTable().Items(2);
  EXPECT_EQ(restated.Id, 20);
  ASSERT_EQ(restated.Count(), 1);
  EXPECT_EQ(restated.Items(0).FListType, rtf_pn_UpperLetter);

  // The paragraph's level record: asked for a level the list lacks, it grows in 720 steps.
  auto& list = run.reader.ListTable().Items(lo.Items(1).FListIndex);
  // List 10 has levels with indents 360 and 720. Get(4) adds levels 2 to 4, each at level times
  // 720 twips: 1440, 2160 and 2880.
  EXPECT_EQ(list.Get(4).FLeftIndentTw, 2880);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Items(2).FLeftIndentTw, 1440);
  EXPECT_EQ(list.Items(3).FLeftIndentTw, 2160);
}

// ---- real documents ----

std::string ReadCorpus(const std::string& rel) {
  // Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string,
  // which each corpus test rejects first.
  std::ifstream in(std::string(RV_CORPUS_DIR) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ListCorpus, LegalNumberingListFromWriter) {
  std::string rtf = ReadCorpus("LibreOffice/rtfexport/listWithLgl.rtf");
  ASSERT_FALSE(rtf.empty());
  ReaderRun run;
  std::vector<std::string> paras;
  run.reader.OnNewText = [&](TRVRTFReader& r, const TRVAnsiString& t, TRVRTFPosition) {
    auto& pp = r.RTFState().ParaProps();
    paras.push_back(t + ":" + std::to_string(pp.FListOverrideIndex) + "/" + std::to_string(pp.FListLevel));
  };
  ASSERT_EQ(run.Read(rtf), rtf_ec_OK);
  // All four paragraphs use override index 0, alternating levels 0 and 1. The ":0/0" entries are
  // text events with no characters.
  EXPECT_EQ(paras, (std::vector<std::string>{":0/0", "Foo:0/1", ":0/0", "Bar:0/1"}));
  auto& list = run.reader.ListTable().Items(0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).FListType, rtf_pn_UpperRoman);
  EXPECT_EQ(list.Items(0).FFollow, rtf_lf_None);
  EXPECT_EQ(Codes(list.Items(0).FText), (std::vector<int>{4, 'C', 'H', ' ', 0}));
  // FNumbers "\x06\x08" matches offsets 6 and 8 of this FText, where the codes 0 and 1 stand.
  EXPECT_EQ(Codes(list.Items(1).FText), (std::vector<int>{8, 'S', 'e', 'c', 't', ' ', 0, '.', 1}));
  EXPECT_EQ(list.Items(1).FNumbers, "\x06\x08");
  EXPECT_TRUE(list.Items(1).FLegal);
  EXPECT_EQ(list.Items(1).FTabPosTw, 2160);
  EXPECT_EQ(list.Items(1).FFirstIndentTw, 720);
  // The file's only override points at list index 0.
  EXPECT_EQ(run.reader.ListOverrideTable().Items(0).FListIndex, 0);
}

TEST(ListCorpus, BulletListsFromCocoa) {
  std::string rtf = ReadCorpus("pandoc/rtf/list_simple.rtf");
  ASSERT_FALSE(rtf.empty());
  ReaderRun run;
  std::vector<std::string> paras;
  run.reader.OnNewText = [&](TRVRTFReader& r, const TRVAnsiString& t, TRVRTFPosition) {
    auto& pp = r.RTFState().ParaProps();
    paras.push_back(t + ":" + std::to_string(pp.FListOverrideIndex) + "/" + std::to_string(pp.FListLevel));
  };
  ASSERT_EQ(run.Read(rtf), rtf_ec_OK);
  // The rendered "\listtext" is not part of the text.
  EXPECT_EQ(paras, (std::vector<std::string>{"one:0/0", "two:0/0", "sub:0/1", "new list:1/0"}));
  // Two lists. The second has id 2 and is reached by "new list" through override index 1.
  auto& lists = run.reader.ListTable();
  ASSERT_EQ(lists.Count(), 2);
  // Level 1's text is one code after its length of 1. Its left indent is 1440.
  EXPECT_EQ(Codes(lists.Items(0).Items(1).FText), (std::vector<int>{1, 8259}));
  EXPECT_EQ(lists.Items(0).Items(1).FListType, rtf_pn_Bullet);
  EXPECT_EQ(lists.Items(0).Items(1).FLeftIndentTw, 1440);
  EXPECT_EQ(lists.Items(1).Id, 2);
}

}  // namespace
