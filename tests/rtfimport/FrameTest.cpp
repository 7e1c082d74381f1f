// The import's settings, read operations, event routing and result codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "DocView.h"
#include "ImportHarness.h"
#include "LauncherImportSettings.h"
#include "ScratchDir.h"
#include "TableItem.h"

namespace {

// Counts SettingsChanged calls, so the test can check that a setter notifies only when the value
// really changes.
struct CountingProps : TRVRTFReaderProperties {
  int changes = 0;
  void SettingsChanged() override { ++changes; }
};

// Replaces every "\\emdash" by "--" and counts the control words it was offered.
struct TranslatingProps : TRVRTFReaderProperties {
  // Counts every call of the hook. For "emdash" it sets Text and turns DoDefault off, so the
  // reader inserts "--" instead of the word's usual meaning.
  int offered = 0;
  void TranslateKeywordHook(TRVRTFReader&, std::string_view Keyword, int32_t, bool, TRVAnsiString& Text,
                            bool& DoDefault) override {
    ++offered;
    if (Keyword == "emdash") {
      Text = "--";
      DoDefault = false;
    }
  }
};

}  // namespace

TEST(ImportSettings, DefaultsAndSetters) {
  CountingProps p;
  EXPECT_EQ(p.UnicodeMode(), rvruOnlyUnicode);
  EXPECT_EQ(p.TextStyleMode(), rvrsUseClosest);
  EXPECT_EQ(p.ParaStyleMode(), rvrsUseClosest);
  EXPECT_TRUE(p.SkipHiddenText());
  EXPECT_TRUE(p.ExtractMetafileBitmaps());
  EXPECT_TRUE(p.BasePathLinks());
  EXPECT_EQ(p.ConvertHighlight(), rtfhlColorTable);
  EXPECT_EQ(p.CharsetForUnicode(), DEFAULT_CHARSET);
  EXPECT_FALSE(p.LineBreaksAsParagraphs());
  EXPECT_TRUE(p.AllowNewPara);
  EXPECT_EQ(p.HeaderYMM(), -1);

  // Setting the same style number a second time must not notify again, so the count stays at one.
  p.SetTextStyleNo(3);
  p.SetTextStyleNo(3);  // unchanged: no notification
  EXPECT_EQ(p.changes, 1);
  // Both style-number setters reject -1 with this exception message. The checks below show that a
  // rejected value changes neither the number nor the notification count.
  for (auto set : {&TRVRTFReaderProperties::SetTextStyleNo, &TRVRTFReaderProperties::SetParaStyleNo}) {
    try {
      (p.*set)(-1);
      ADD_FAILURE() << "a negative style number was accepted";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Value must not be negative");
    }
  }
  EXPECT_EQ(p.TextStyleNo(), 3);
  EXPECT_EQ(p.ParaStyleNo(), 0);
  EXPECT_EQ(p.changes, 1);
}

// Assign passes on the Unicode mode, the style modes and numbers, line breaks and highlight
// handling. IgnoreBookmarks, ReadDocParameters, BasePathLinks, CharsetForUnicode,
// ExplicitTableWidth and BasePath are not copied and keep their defaults in dst.
TEST(ImportSettings, AssignCopiesOnlyThePassedOnSettings) {
  TRVRTFReaderProperties src, dst;
  src.SetUnicodeMode(rvruMixed);
  src.SetTextStyleMode(rvrsAddIfNeeded);
  src.SetParaStyleNo(2);
  src.SetLineBreaksAsParagraphs(true);
  src.SetConvertHighlight(rtfhlIgnore);
  src.SetIgnoreBookmarks(true);
  src.SetReadDocParameters(true);
  src.SetBasePathLinks(false);
  src.SetCharsetForUnicode(204);
  src.SetExplicitTableWidth(true);
  src.BasePath = "x/";
  dst.Assign(src);
  EXPECT_EQ(dst.UnicodeMode(), rvruMixed);
  EXPECT_EQ(dst.TextStyleMode(), rvrsAddIfNeeded);
  EXPECT_EQ(dst.ParaStyleNo(), 2);
  EXPECT_TRUE(dst.LineBreaksAsParagraphs());
  EXPECT_EQ(dst.ConvertHighlight(), rtfhlIgnore);
  EXPECT_FALSE(dst.IgnoreBookmarks());
  EXPECT_FALSE(dst.ReadDocParameters());
  EXPECT_TRUE(dst.BasePathLinks());
  EXPECT_EQ(dst.CharsetForUnicode(), DEFAULT_CHARSET);
  EXPECT_FALSE(dst.ExplicitTableWidth());
  EXPECT_EQ(dst.BasePath, "");
}

// InitLauncherImportSettings also sets IgnoreTables back to false and leaves the Unicode mode at
// rvruOnlyUnicode.
TEST(ImportSettings, LauncherSettings) {
  TRVRTFReaderProperties p;
  p.SetIgnoreTables(true);
  InitLauncherImportSettings(p);
  EXPECT_EQ(p.TextStyleMode(), rvrsAddIfNeeded);
  EXPECT_EQ(p.ParaStyleMode(), rvrsAddIfNeeded);
  EXPECT_TRUE(p.UseHypertextStyles());
  EXPECT_TRUE(p.LineBreaksAsParagraphs());
  EXPECT_TRUE(p.UseCharsetForUnicode());
  EXPECT_FALSE(p.IgnoreTables());
  EXPECT_EQ(p.UnicodeMode(), rvruOnlyUnicode);
}

// GetHFRVData maps each header or footer kind to the target set for it. Here a normal header maps
// to Header, an even-page footer to FooterL and a first-page header to HeaderF. The main text and
// kinds with no target give nullptr.
TEST(ImportFrame, HeaderTargetsByKind) {
  TRVRTFReaderProperties p;
  TCustomRVData a, b, c;
  p.SetHeader(&a, rvhftNormal);
  p.SetFooter(&b, rvhftEvenPages);
  p.SetHeader(&c, rvhftFirstPage);
  EXPECT_EQ(p.GetHFRVData(rtf_hf_Header), &a);
  EXPECT_EQ(p.GetHFRVData(rtf_hf_FooterL), &b);
  EXPECT_EQ(p.GetHFRVData(rtf_hf_HeaderF), &c);
  EXPECT_EQ(p.GetHFRVData(rtf_hf_MainText), nullptr);
  EXPECT_EQ(p.GetHFRVData(rtf_hf_Footer), nullptr);
}

// The read-properties class is registered first, so the view has a non-null RTFReadProperties
// object to check. A file that cannot be opened gives rtf_ec_FileOpenError and leaves the document
// empty.
TEST(ImportFrame, ViewLoadsFilesAndReportsFailures) {
  RVRTFRegisterReadPropertiesClass();
  TRVStyle style;
  InitDefaultStyle(style);
  TDocViewEdit view;
  view.SetStyle(&style);
  ScratchDir scratch;
  const std::string missing = scratch.str() + "no-such-dir/missing.rtf";
  EXPECT_FALSE(view.LoadRTF(missing));
  EXPECT_EQ(view.RVData().LoadRTF(missing), rtf_ec_FileOpenError);
  EXPECT_EQ(view.RVData().ItemCount(), 0);
  ASSERT_NE(view.RTFReadProperties(), nullptr);
  EXPECT_EQ(view.RTFReadProperties()->BasePath, "");

  const std::string file = scratch.str() + "import-frame.rtf";
  // The temporary ofstream is closed at the end of this statement, so the file is complete before
  // LoadRTF reads it.
  std::ofstream(file) << Rtf("One\\par Two\\par");
  EXPECT_TRUE(view.LoadRTF(file));
  EXPECT_EQ(view.RTFReadProperties()->BasePath, "");
  EXPECT_EQ(view.RVData().ItemCount(), 2);
  EXPECT_TRUE(view.Format());
}

TEST(ImportFrame, AKeywordHookOfADerivedClassSeesEveryControlWord) {
  TRVStyle style;
  InitDefaultStyle(style);
  TCustomRVData doc(&style);
  TranslatingProps props;
  const std::string rtf = "{\\rtf1\\ansi A\\emdash B\\par}";
  TBytesStream s(rtf.data(), rtf.size());
  ASSERT_EQ(props.ReadFromStream(s, &doc, false), rtf_ec_OK);
  // Each of the four control words reaches the hook once, and "--" joins A and B into a single
  // text item.
  EXPECT_EQ(props.offered, 4);  // rtf1, ansi, emdash, par
  ASSERT_EQ(doc.ItemCount(), 1);
  EXPECT_EQ(doc.GetItemTextW(0), u"A--B");

  // The class's own hook changes nothing: the word keeps its meaning.
  ImportHarness plain;
  // With the base class's hook, the emdash word keeps its meaning and becomes U+2014.
  ASSERT_EQ(plain.Load(rtf), rtf_ec_OK);
  std::u16string text;
  for (int i = 0; i < plain.doc.ItemCount(); ++i) text += plain.Text(i);
  EXPECT_EQ(text, u"A\u2014B");
}

TEST(ImportFrame, ErrorsAndUnmatchedBracesKeepWhatWasRead) {
  ImportHarness h;
  // The open brace at the end gives rtf_ec_UnmatchedBrace, yet both paragraphs read so far stay in
  // the document. The reader is released afterwards, as the null RTFReader() shows.
  EXPECT_EQ(h.Load("{\\rtf1 abc\\par {def"), rtf_ec_UnmatchedBrace);
  ASSERT_EQ(h.doc.ItemCount(), 2);
  EXPECT_EQ(h.Text(0), u"abc");
  EXPECT_EQ(h.Text(1), u"def") << "the last paragraph, never ended, is kept too";
  EXPECT_EQ(h.props.RTFReader(), nullptr);

  // A bad hex digit in the second row: the table read so far is inserted, its cells whole.
  // Before, the error dropped the open table and everything in it.
  ImportHarness t;
  // "\'4g" holds a non-hex digit, so reading stops with rtf_ec_InvalidHex. The completed first row
  // is inserted as a table.
  EXPECT_EQ(t.Load("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row"
                   "\\intbl C\\cell D\\'4g}"),
            rtf_ec_InvalidHex);
  ASSERT_GE(t.doc.ItemCount(), 1);
  ASSERT_EQ(t.Item(0).StyleNo, rvsTable);
  const auto& table = static_cast<const TRVTableItemInfo&>(t.Item(0));
  ASSERT_EQ(table.RowCount(), 1);
  EXPECT_EQ(table.Cells(0, 0)->GetItemTextW(0), u"A");
  EXPECT_EQ(table.Cells(0, 1)->GetItemTextW(0), u"B");
  // The unfinished row's text follows the table, as at the end of the input.
  std::u16string rest;
  for (int i = 1; i < t.doc.ItemCount(); ++i) rest += t.Text(i) + u"|";
  EXPECT_EQ(rest, u"C|D|");
}

TEST(ImportFrame, DocumentParametersOnlyForAFreshLoad) {
  // Page width and margin are given in twips and compared after conversion with TwipsToUnits into
  // the document's units.
  const std::string rtf = Rtf("\\paperw10000\\margl720 {\\info{\\title T}}Text\\par");
  ImportHarness fresh;
  fresh.props.SetReadDocParameters(true);
  ASSERT_EQ(fresh.Load(rtf), rtf_ec_OK);
  TRVDocParameters* dp = fresh.doc.GetDocParameters(false);
  ASSERT_NE(dp, nullptr);
  EXPECT_DOUBLE_EQ(dp->PageWidth, dp->TwipsToUnits(10000));
  EXPECT_DOUBLE_EQ(dp->LeftMargin, dp->TwipsToUnits(720));
  EXPECT_EQ(dp->Title, "T");

  // Loading into a document that already has text sets InsertFlag and skips the document
  // parameters. The new text starts its own paragraph after "old".
  ImportHarness inserting;
  inserting.props.SetReadDocParameters(true);
  inserting.doc.AddNLW(u"old", 0, 0);
  ASSERT_EQ(inserting.Load(rtf), rtf_ec_OK);
  EXPECT_TRUE(inserting.props.InsertFlag);
  EXPECT_EQ(inserting.doc.GetDocParameters(false), nullptr);
  ASSERT_EQ(inserting.doc.ItemCount(), 2);
  EXPECT_EQ(inserting.Text(0), u"old");
  EXPECT_EQ(inserting.Text(1), u"Text");
  EXPECT_TRUE(inserting.doc.IsParaStart(1));
}

TEST(ImportFrame, UnicodeModes) {
  // A Cyrillic font: the byte C0 is U+0410 in code page 1251.
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0\\u1041?\\par}";
  ImportHarness only;
  ASSERT_EQ(only.Load(rtf), rtf_ec_OK);
  std::u16string all;
  for (int i = 0; i < only.doc.ItemCount(); ++i) {
    EXPECT_TRUE(only.TextStyleOf(i).Unicode);
    all += only.Text(i);
  }
  EXPECT_EQ(all, u"\u0410\u0411");

  ImportHarness none;
  none.props.SetUnicodeMode(rvruNoUnicode);
  none.style.TextStyles[0].Unicode = false;
  ASSERT_EQ(none.Load(rtf), rtf_ec_OK);
  std::string bytes;
  for (int i = 0; i < none.doc.ItemCount(); ++i) {
    EXPECT_FALSE(none.TextStyleOf(i).Unicode);
    EXPECT_FALSE(none.Item(i).ItemOptions.Has(rvioUnicode));
    bytes += none.doc.GetItemTextR(i);
  }
  EXPECT_EQ(bytes, "\xC0?");
}
