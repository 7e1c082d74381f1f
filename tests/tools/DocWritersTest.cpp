// The text, JSON and HTML renderings of a small hand-built document: styles, line structure,
// code-page text, tabs, hidden text, a table with a merged cell, list markers, notes, a picture.
#include <gtest/gtest.h>

#include "DocHtmlWriter.h"
#include "DocJsonWriter.h"
#include "CodePage.h"
#include "DocTextWriter.h"
#include "Graphic.h"
#include "GraphicItem.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "RVStyle.h"
#include "TableItem.h"

namespace {

// Fixture that SetUp fills with one document used by every test below. It has a bold red 8-bit
// text style 1, a centred paragraph style 1, and a one-level decimal list 0 whose format "%s."
// gives marker texts such as "2.".
class DocWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDefaultStyle(style);
    // The 8-bit bytes of style 1's items are read in this page, which is why every writer prints
    // the single stored byte as the UTF-8 pair C4 90.
    style.DefCodePage = 1258;
    TFontInfo& bold = style.TextStyles.Add();  // style 1: bold red, 8-bit
    bold.StyleName = "Bold";
    bold.Style.Include(fsBold);
    bold.Color = RGBColor(255, 0, 0);
    // Unicode false makes style 1 an 8-bit style, so its items carry byte strings, as the Ansi()
    // items in Build do.
    bold.Unicode = false;
    TParaInfo& listed = style.ParaStyles.Add();  // style 1
    listed.StyleName = "Listed";
    listed.Alignment = rvaCenter;
    // The markers in Build refer to this list as list 0, level 0.
    TRVListLevel& level = style.ListStyles.Add().Levels.Add();
    level.ListType = rvlstDecimal;
    level.FormatString = "%s.";
    level.Font.Name = "Arial";
    level.Font.Charset = DEFAULT_CHARSET;
    // Build comes last because its items refer to the text, paragraph and list styles added above.
    Build();
  }

  // Appends `item` to `d`; flags: 'c' continues the paragraph, 'b' line break (flagged alone,
  // as the import flags them), 'h' hidden.
  static TCustomRVItemInfo* Add(TCustomRVData& d, std::unique_ptr<TCustomRVItemInfo> item,
                                const char* flags = "", int para = 0, std::string text = {}) {
    // Each flag character is checked on its own, so several can be combined and any other
    // character is ignored.
    for (const char* f = flags; *f; ++f) {
      if (*f == 'c') item->ItemOptions.Include(rvioSameAsPrev);
      if (*f == 'b') item->ItemOptions.Include(rvioBR);
      if (*f == 'h') item->SetHidden(true);
    }
    // The paragraph style is set before the item is moved into d, because `item` is empty after
    // the move.
    item->ParaNo = para;
    return d.AddItem(std::move(text), std::move(item));
  }
  // Only the style number is given here; the item's bytes are passed to Add as its `text`.
  static std::unique_ptr<TRVTextItemInfo> Ansi(int styleNo) { return std::make_unique<TRVTextItemInfo>(styleNo); }

  // Fills the note's own document with a reference item, which the writers show as the note's
  // number, and text that continues that paragraph. The note is then appended to `d` in the
  // current paragraph, so its number follows the text directly, as in "D1" and "Note2*".
  static void Note(TCustomRVData& d, std::unique_ptr<TRVFootnoteItemInfo> note, const char16_t* text) {
    TCustomRVData& nd = *note->Document;
    Add(nd, std::make_unique<TRVNoteReferenceItemInfo>(0));
    nd.AddNLW(text, 0, -1);
    Add(d, std::move(note), "c");
  }

  void Build() {
    // The first paragraph holds the characters the HTML writer must escape. Next come 8-bit text
    // and a tab. Then comes text added with paragraph -1, which the JSON shows as continuing the
    // paragraph ("sameAsPrev"). Last is a line break that stays in the same paragraph.
    doc.AddNLW(u"Hello a<b>&", 0, 0);
    Add(doc, Ansi(1), "c", 0, "\xD0i");  // "Đi" in code page 1258
    Add(doc, std::make_unique<TRVTabItemInfo>(), "c");
    doc.AddNLW(u"secret", 0, -1);
    // The text and HTML writers drop this hidden item, while the JSON keeps it with a "hidden"
    // flag.
    doc.GetItem(doc.ItemCount() - 1)->SetHidden(true);
    Add(doc, Ansi(1), "b", 0, "line 2");

    // Cell (0,1) gets no text; the merge below covers it.
    auto table = std::make_unique<TRVTableItemInfo>(&doc, 2, 2);
    table->Cells(0, 0)->AddNLW(u"A", 0, 0);
    table->Cells(1, 0)->AddNLW(u"C", 0, 0);
    TRVTableCellData& d = *table->Cells(1, 1);
    d.AddNLW(u"D", 0, 0);
    d.Color = RGBColor(0, 0, 255);
    Note(d, std::make_unique<TRVFootnoteItemInfo>(&d), u" in cell");
    // This spans two columns of row 0, as the JSON's colspan 2 and rowspan 1 show, so cell (0,1)
    // becomes a covered slot.
    ASSERT_TRUE(table->MergeCells(0, 0, 2, 1));
    Add(doc, std::move(table));

    // Two list paragraphs of paragraph style 1. Each starts with a marker item, followed by its
    // text continuing the paragraph.
    for (const char16_t* text : {u"first", u"second"}) {
      Add(doc, std::make_unique<TRVMarkerItemInfo>(0, 0), "", 1);
      doc.AddNLW(text, 0, -1);
    }
    // The "second" text gets a hyperlink target and an anchor named "mark". The & in the target
    // checks escaping in the HTML href.
    TCustomRVItemInfo* linked = doc.GetItem(doc.ItemCount() - 1);
    linked->SetTag(u"http://example.com/?a=1&b=2");
    linked->Checkpoint = std::make_unique<TRVCPInfo>();
    linked->Checkpoint->Name = "mark";

    // A footnote and then an endnote whose format string "*" is shown in place of a number. The
    // cell's footnote comes first in document order, so this footnote is 2.
    doc.AddNLW(u"Note", 0, 0);
    Note(doc, std::make_unique<TRVFootnoteItemInfo>(&doc), u" main");
    auto endnote = std::make_unique<TRVEndnoteItemInfo>(&doc);
    endnote->FormatString = "*";
    Note(doc, std::move(endnote), u" end");

    // A 1 x 1 PNG.
    static const uint8_t kPng[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The JSON reports this picture as "bytes":67, which is the size of kPng.
    auto png = std::make_unique<TPngImage>();
    TBytesStream bytes(kPng, sizeof kPng);
    png->LoadFromStream(bytes);
    Add(doc, std::make_unique<TRVGraphicItemInfo>(std::move(png)));
    // Runs after all items are in place, giving the markers the texts "1." and "2." that the
    // writers print.
    doc.RecalcMarkers();
  }

  // Declared before `doc`, so it is constructed first; `doc` is built with its address.
  TRVStyle style;
  TCustomRVData doc{&style};
};

// Each paragraph ends with "\n", and the line break item also starts a new line. Table rows take
// one line each with cells joined by tabs, so the merged row still gives "A\t". The picture's own
// paragraph is the empty line before the notes, which follow as number plus text, with the endnote
// marked "*".
TEST_F(DocWriters, TextHasOneLinePerParagraphCellsByTabsAndNotesAfterTheText) {
  // The footnote in the table comes first in document order, so it is number 1.
  EXPECT_EQ(WriteDocText(style, doc),
            "Hello a<b>&\xC4\x90i\t\nline 2\n"
            "A\t\nC\tD1\n"
            "1.\tfirst\n2.\tsecond\n"
            "Note2*\n"
            "\n"
            "1 in cell\n2 main\n* end\n");
  // A document with no items writes nothing, not even a newline.
  TCustomRVData empty(&style);
  EXPECT_EQ(WriteDocText(style, empty), "");
}

// The callback form must deliver the same bytes as the one-string form, split into several pieces.
TEST_F(DocWriters, TextInPiecesIsTheSameText) {
  // Enough paragraphs for several pieces, then a table and a note, which are written from
  // documents of their own.
  TCustomRVData big(&style);
  // 20000 paragraphs are enough to make the writer hand over more than two pieces.
  for (int i = 0; i < 20000; ++i) big.AddNLW(u"paragraph " + Utf8ToUtf16(std::to_string(i)), 0, 0);
  auto table = std::make_unique<TRVTableItemInfo>(&big, 1, 2);
  table->Cells(0, 0)->AddNLW(u"A", 0, 0);
  table->Cells(0, 1)->AddNLW(u"B", 0, 0);
  Add(big, std::move(table));
  big.AddNLW(u"Note", 0, 0);
  Note(big, std::make_unique<TRVFootnoteItemInfo>(&big), u" text");
  std::vector<std::string> pieces;
  WriteDocText(style, big, [&](std::string_view p) { pieces.emplace_back(p); });
  std::string joined;
  for (const std::string& p : pieces) joined += p;
  EXPECT_GT(pieces.size(), 2u);
  EXPECT_EQ(joined, WriteDocText(style, big));
  // The 33 characters are "paragraph 19999\n" (16), "A\tB\n" (4), "Note1\n" (6) and "1 text\n"
  // (7).
  EXPECT_EQ(joined.substr(joined.size() - 33), "paragraph 19999\nA\tB\nNote1\n1 text\n");
}

TEST_F(DocWriters, JsonDescribesStylesAndItems) {
  // The number passed in comes back as "code":3 at the head of the output.
  const std::string json = WriteDocJson(style, doc, 3);
  const char* expected[] = {
      "{\"code\":3,\"textStyles\":[{\"name\":\"Normal\",\"font\":\"Arial\",\"size\":10,\"b\":0,",
      "\"color\":\"clWindowText\",\"back\":\"none\"",
      "{\"name\":\"Bold\",\"font\":\"Arial\",\"size\":10,\"b\":1,\"i\":0,\"u\":0,\"s\":0,\"color\":\"#ff0000\"",
      "\"paraStyles\":[{\"name\":\"Normal\",\"align\":\"Left\"",
      "{\"name\":\"Listed\",\"align\":\"Center\"",
      "\"listStyles\":[{\"name\":\"\",\"levels\":[{\"type\":\"Decimal\",\"format\":\"%s.\"",
      "{\"kind\":\"text\",\"style\":1,\"para\":0,\"flags\":[\"sameAsPrev\"],\"text\":\"\xC4\x90i\"}",
      "{\"kind\":\"tab\",\"style\":-12,\"para\":0,\"flags\":[\"sameAsPrev\"],\"text\":\"\\t\",\"textStyle\":0}",
      "\"flags\":[\"sameAsPrev\",\"hidden\"],\"text\":\"secret\"",
      "\"flags\":[\"br\"],\"text\":\"line 2\"",
      "\"rows\":[[{\"col\":0,\"colspan\":2,\"rowspan\":1,\"color\":\"none\",\"width\":0,\"items\":[{\"kind\":\"text\"",
      "{\"col\":1,\"colspan\":1,\"rowspan\":1,\"color\":\"#0000ff\"",
      "{\"kind\":\"marker\",\"style\":-11,\"para\":1,\"flags\":[],\"text\":\"2.\",\"list\":0,\"level\":0}",
      "\"text\":\"second\",\"checkpoint\":\"mark\",\"target\":\"http://example.com/?a=1&b=2\"}",
      "{\"kind\":\"text\",\"style\":0,\"para\":0,\"flags\":[],\"text\":\"D\"},{\"kind\":\"footnote\",\"style\":-203,"
      "\"para\":0,\"flags\":[\"sameAsPrev\"],\"text\":\"1\"",
      ("{\"kind\":\"footnote\",\"style\":-203,\"para\":0,\"flags\":[\"sameAsPrev\"],\"text\":\"2\",\"textStyle\":0,"
       "\"items\":[{\"kind\":\"noteref\",\"style\":-205,\"para\":0,\"flags\":[],\"text\":\"2\""),
      "{\"kind\":\"endnote\",\"style\":-204,\"para\":0,\"flags\":[\"sameAsPrev\"],\"text\":\"*\"",
      "\"kind\":\"picture\",\"style\":-3,\"para\":0,\"flags\":[],\"text\":\"\",\"mime\":\"image/png\",\"bytes\":67",
  };
  // Each fragment only has to appear somewhere, so the order between fragments is not checked. On
  // failure the whole JSON is printed.
  for (const char* part : expected) EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  // Covered slots are left out: the first row has only its merged cell.
  EXPECT_NE(json.find("\"items\":[{\"kind\":\"text\",\"style\":0,\"para\":0,\"flags\":[],\"text\":\"A\"}]}],["),
            std::string::npos);
}

// Text styles become .tN classes and paragraph styles .pN classes. The hidden "secret" item must
// not appear at all.
TEST_F(DocWriters, HtmlRendersStylesStructureAndPictures) {
  const std::string html = WriteDocHtml(style, doc);
  const char* expected[] = {
      ".t1{font-family:'Arial',sans-serif;font-size:10pt;font-weight:bold;color:#ff0000;}",
      ".p1{text-align:center;",
      ("<span class=\"t0\">Hello a&lt;b&gt;&amp;</span><span class=\"t1\">\xC4\x90i</span>"
       "<span class=\"t0\">\t</span><br><span class=\"t1\">line 2</span></div>"),
      "<td class=\"rvcell\" colspan=\"2\" style=\"",
      "background-color:#0000ff;",
      ">2.</span><a id=\"mark\"></a><a href=\"http://example.com/?a=1&amp;b=2\"><span class=\"t0\">second</span></a>",
      "<a class=\"t0\" id=\"ref2\" href=\"#note2\">2</a>",
      "style=\"width:1px;height:1px;\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB",
  };
  for (const char* part : expected) EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
  EXPECT_EQ(html.find("secret"), std::string::npos);
  // Notes follow the text, in numbering order, endnotes last.
  const size_t picture = html.find("<img"), n1 = html.find("id=\"note1\""), n2 = html.find("id=\"note2\""),
               n3 = html.find("id=\"note3\"");
  ASSERT_NE(n3, std::string::npos);
  EXPECT_LT(picture, n1);
  EXPECT_LT(n1, n2);
  EXPECT_LT(n2, n3);
  EXPECT_LT(html.find(" in cell"), html.find(" main"));
  EXPECT_LT(html.find(" main"), html.find(" end"));
}

}  // namespace
