// The HTML page as a browser will take it: font fallbacks, the paragraph's own font and line
// heights, which hyperlink targets become links, pictures, headers, footers and note links.
#include <gtest/gtest.h>

#include "DocHtmlWriter.h"
#include "DocJsonWriter.h"
#include "Graphic.h"
#include "GraphicItem.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "PictureBytes.h"
#include "RVStyle.h"

namespace {

// Fixture with the default style and an empty document. Has is a substring test used by every
// check.
class HtmlPage : public ::testing::Test {
 protected:
  void SetUp() override { InitDefaultStyle(style); }
  bool Has(const std::string& html, const std::string& part) const { return html.find(part) != std::string::npos; }

  TRVStyle style;
  TCustomRVData doc{&style};
};

}  // namespace

// Adds styles 1 to 6 with a face name the browser cannot have. Each must fall back on its family's
// generic CSS name in both its text class .tN and its paragraph font class .fN; the default family
// is taken as sans-serif.
TEST_F(HtmlPage, EachFontFallsBackOnTheGenericFamilyOfItsKind) {
  struct Case {
    TRVFontFamily family;
    const char* generic;
  } cases[] = {{rvffDefault, "sans-serif"}, {rvffSwiss, "sans-serif"},  {rvffRoman, "serif"},
               {rvffModern, "monospace"},   {rvffScript, "cursive"},     {rvffDecorative, "fantasy"}};
  for (const Case& c : cases) {
    TFontInfo& f = style.TextStyles.Add();
    f.FontName = "Missing Face";
    f.Family = c.family;
  }
  const std::string html = WriteDocHtml(style, doc);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string font = "{font-family:'Missing Face'," + std::string(cases[i].generic) + ";font-size:10pt;";
    EXPECT_TRUE(Has(html, ".t" + std::to_string(i + 1) + font)) << cases[i].generic << "\n" << html;
    EXPECT_TRUE(Has(html, ".f" + std::to_string(i + 1) + font)) << cases[i].generic;
  }
}

// Percent spacing becomes a unitless factor of 1.15 times the percentage: 200 gives 2 × 1.15 =
// 2.3, 150 gives 1.725, and 100 gives no rule at all. The other types use 1.15em as the single
// line they add to, limit or replace.
TEST_F(HtmlPage, ParagraphsTakeTheFontOfTheirTextAndScaleLinesByIt) {
  TFontInfo& big = style.TextStyles.Add();  // style 1
  big.FontName = "Times New Roman";
  big.Family = rvffRoman;
  big.Size = 12;
  struct Case {
    TRVLineSpacingType type;
    int value;
    const char* css;  // nullptr: no line height of its own
  } cases[] = {{rvlsPercent, 100, nullptr},
               {rvlsPercent, 200, "line-height:2.3;"},
               {rvlsPercent, 150, "line-height:1.725;"},
               {rvlsSpaceBetween, 5, "line-height:calc(1.15em + 5px);"},
               {rvlsLineHeightAtLeast, 20, "line-height:max(1.15em,20px);"},
               {rvlsLineHeightExact, 20, "line-height:20px;"}};
  for (const Case& c : cases) {
    TParaInfo& p = style.ParaStyles.Add();
    p.LineSpacingType = c.type;
    p.LineSpacing = c.value;
  }
  TFontInfo& raised = style.TextStyles.Add();  // style 2
  raised.SubSuperScriptType = rvsssSuperScript;
  style.TextStyles.Add().VShift = 30;  // style 3
  style.TextStyles.Add().CharSpacing = 3;  // style 4, pixels
  // Style 1 in paragraph style 1, the 100% case, so paragraph p1 also gets the font class f1 of
  // its text.
  doc.AddNLW(u"big", 1, 1);
  // The empty paragraph is written as an empty t0 span plus <br>, so it keeps one line of its
  // mark's font.
  doc.AddNLW(u"", 0, 0);  // an empty paragraph keeps the height of its mark's font
  const std::string html = WriteDocHtml(style, doc);
  EXPECT_TRUE(Has(html, "<div class=\"rvp p1 f1\"><span class=\"t1\">big</span></div>")) << html;
  EXPECT_TRUE(Has(html, "<div class=\"rvp p0 f0\"><span class=\"t0\"></span><br></div>")) << html;
  EXPECT_TRUE(Has(html, ".rvp{margin:0;white-space:pre-wrap;tab-size:48px}")) << html;  // no min-height
  // Space after and the next space before add up, as in a word processor: margins in a flex
  // column do not collapse.
  EXPECT_TRUE(Has(html, ".rvdoc{display:flex;flex-direction:column}")) << html;
  EXPECT_TRUE(Has(html, "<body>\n<div class=\"rvdoc\">\n<div class=\"rvp p1 f1\">")) << html;
  EXPECT_TRUE(Has(html, "td.rvcell{vertical-align:top;white-space:normal}")) << html;  // no empty lines in cells
  // A zero line height on superscript and VShift text keeps raised characters from making their
  // line taller; VShift 30 becomes vertical-align:30%.
  EXPECT_TRUE(Has(html, "vertical-align:super;font-size:smaller;line-height:0;")) << html;  // marks keep the line
  EXPECT_TRUE(Has(html, "vertical-align:30%;line-height:0;")) << html;
  // CharSpacing 3 is written as letter-spacing:3px.
  EXPECT_TRUE(Has(html, ".t4{font-family:'Arial',sans-serif;font-size:10pt;color:#000000;letter-spacing:3px;}")) << html;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string rule = ".p" + std::to_string(i + 1) + "{";
    const size_t at = html.find(rule);
    ASSERT_NE(at, std::string::npos) << rule;
    const std::string css = html.substr(at, html.find('}', at) - at);
    if (cases[i].css)
      EXPECT_TRUE(Has(css, cases[i].css)) << css;
    else
      EXPECT_FALSE(Has(css, "line-height")) << css;
    // A unitless factor is inherited as a factor and so scales with each child's font, whereas a
    // percentage would be inherited as a fixed length.
    EXPECT_FALSE(Has(css, "%;line") || Has(css, "line-height:230%")) << css;
  }
}

TEST_F(HtmlPage, OnlySafeHyperlinkTargetsBecomeLinks) {
  struct Case {
    const char16_t* target;
    const char* href;  // nullptr: plain text
  } cases[] = {
      {u"http://example.com/a?b=1&c=2", "http://example.com/a?b=1&amp;c=2"},
      {u"HTTPS://example.com/\"><script>", "HTTPS://example.com/&quot;&gt;&lt;script&gt;"},
      {u"mailto:a@example.com", "mailto:a@example.com"},
      {u"#chapter", "#chapter"},
      {u"docs/other file.rtf", "docs/other file.rtf"},
      {u"../up.html#part", "../up.html#part"},
      {u"  http://example.com/  ", "http://example.com/"},
      {u"javascript:alert(1)", nullptr},
      {u"JavaScript:alert(1)", nullptr},
      {u" \tjava\nscript:alert(1)", nullptr},
      {u"\x01javascript:alert(1)", nullptr},
      {u"vbscript:msgbox(1)", nullptr},
      {u"data:text/html,<script>alert(1)</script>", nullptr},
      {u"file:///etc/passwd", nullptr},
      {u"ftp://example.com/", nullptr},
      {u"C:\\docs\\a.doc", nullptr},
      {u"//evil.example.com/x", nullptr},
      {u"\\\\evil.example.com\\x", nullptr},
      {u"/etc/passwd", nullptr},
      {u"   ", nullptr},
  };
  // Each case uses a fresh document whose single item carries the target. Only the part from
  // <body> on is searched, so the style sheet cannot match "<a".
  for (const Case& c : cases) {
    TCustomRVData d(&style);
    d.AddNLW(u"label", 0, 0);
    d.GetItem(0)->SetTag(c.target);
    const std::string html = WriteDocHtml(style, d);
    const std::string body = html.substr(html.find("<body>"));
    if (c.href) {
      EXPECT_TRUE(Has(body, "<a href=\"" + std::string(c.href) + "\"><span class=\"t0\">label</span></a>")) << body;
    } else {
      EXPECT_FALSE(Has(body, "<a")) << body;
      EXPECT_TRUE(Has(body, "<span class=\"t0\">label</span>")) << body;
    }
  }
}

// The item's size overrides the picture's own. A bitmap is re-encoded as PNG, and a metafile
// becomes a "[metafile]" box of the item's size. An item with no picture becomes a dashed
// "[picture]" box.
TEST_F(HtmlPage, PicturesShowInAFormatBrowsersReadAtTheirSize) {
  auto png = std::make_unique<TRVGraphicItemInfo>(test_pictures::Load(std::make_unique<TPngImage>(), test_pictures::Png(4, 2)));
  png->ImageWidth = 40;  // the item's size wins over the picture's own
  png->ImageHeight = 20;
  doc.AddItem({}, std::move(png));
  // The style's invalid picture is cloned, so the item owns a copy.
  doc.AddItem({}, std::make_unique<TRVGraphicItemInfo>(style.InvalidPicture->Clone()));  // a 32 x 32 bitmap
  auto wmf = std::make_unique<TRVGraphicItemInfo>(test_pictures::Load(std::make_unique<TMetafile>(), test_pictures::Wmf()));
  wmf->ImageWidth = 30;
  wmf->ImageHeight = 12;
  doc.AddItem({}, std::move(wmf));
  doc.AddItem({}, std::make_unique<TRVGraphicItemInfo>());
  const std::string html = WriteDocHtml(style, doc);
  EXPECT_TRUE(Has(html, "style=\"width:40px;height:20px;\" src=\"data:image/png;base64,iVBORw0KGgo")) << html;
  // The bitmap arrives as a PNG of its size (IHDR 32 x 32 right after the signature).
  EXPECT_TRUE(Has(html, "style=\"width:32px;height:32px;\" src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAACAAAAAg")) << html;
  EXPECT_FALSE(Has(html, "image/bmp"));
  EXPECT_FALSE(Has(html, "image/wmf"));
  EXPECT_TRUE(Has(html, "width:30px;height:12px;\">[metafile]</span>")) << html;
  EXPECT_TRUE(Has(html, "border:1px dashed #808080;color:#808080;font:8pt sans-serif;\">[picture]</span>")) << html;
}

// The third argument of WriteDocHtml holds header, footer and page parameters, and nullptr leaves
// that part out. The page order is header, body, notes, footer. The reference in the text has id
// ref1 and links to #note1, and the note's own number links back to #ref1.
TEST_F(HtmlPage, HeaderAboveFooterBelowNotesLinkedBothWays) {
  TCustomRVData header(&style), footer(&style);
  header.AddNLW(u"HEAD", 0, 0);
  footer.AddNLW(u"FOOT", 0, 0);
  doc.AddNLW(u"BODY", 0, 0);
  auto note = std::make_unique<TRVFootnoteItemInfo>(&doc);
  note->Document->AddItem({}, std::make_unique<TRVNoteReferenceItemInfo>(0));
  note->Document->AddNLW(u" NOTE", 0, -1);
  note->ItemOptions.Include(rvioSameAsPrev);
  doc.AddItem({}, std::move(note));
  const std::string html = WriteDocHtml(style, doc, {&header, &footer, nullptr});
  const size_t head = html.find("<div class=\"rvheader\">"), body = html.find("BODY"), notes = html.find(" NOTE"),
               foot = html.find("<div class=\"rvfooter\">");
  ASSERT_NE(head, std::string::npos);
  ASSERT_NE(foot, std::string::npos);
  EXPECT_LT(head, html.find("HEAD"));
  EXPECT_LT(html.find("HEAD"), body);
  EXPECT_LT(body, notes);
  EXPECT_LT(notes, foot);
  EXPECT_LT(foot, html.find("FOOT"));
  EXPECT_TRUE(Has(html, "<a class=\"t0\" id=\"ref1\" href=\"#note1\">1</a>")) << html;
  EXPECT_TRUE(Has(html, "<div class=\"rvnote\" id=\"note1\">\n<div class=\"rvdoc\">\n<div class=\"rvp p0 f0\"><a class=\"t0\" href=\"#ref1\">1</a>"))
      << html;
  // Without them the page has neither.
  const std::string plain = WriteDocHtml(style, doc);
  EXPECT_FALSE(Has(plain, "class=\"rvheader\""));
  EXPECT_FALSE(Has(plain, "class=\"rvfooter\""));

  // The page's parameters make the body the page's text area (US letter, 1 inch margins at
  // 96 pixels an inch); without them the body keeps a plain small margin.
  TRVDocParameters page;
  const std::string framed = WriteDocHtml(style, doc, {nullptr, nullptr, &page});
  // With default parameters, 8.5 in × 96 = 816 px, and 816 − 96 − 96 gives the 624 px width.
  EXPECT_TRUE(Has(framed, "width:624px;padding:96px 96px 96px 96px}")) << framed;
  page.Units = rvuCentimeters;
  page.PageWidth = 21;
  page.LeftMargin = 2.54;
  page.RightMargin = 5.08;
  // The width 21 cm is 793.7 px, and 793.7 − 96 − 192 rounds to 506. Top and bottom keep their
  // number and are now read as centimetres, so 1 cm is 37.8, which rounds to 38 px.
  EXPECT_TRUE(Has(WriteDocHtml(style, doc, {nullptr, nullptr, &page}), "width:506px;padding:38px 192px 38px 96px}"));
  EXPECT_TRUE(Has(plain, "body{margin:5px;background:#ffffff}"));

  // The header and footer arrays follow the main items.
  const std::string json = WriteDocJson(style, doc, 0, &header, &footer);
  EXPECT_TRUE(Has(json, "]}],\"header\":[{\"kind\":\"text\",\"style\":0,\"para\":0,\"flags\":[],\"text\":\"HEAD\"}],"
                        "\"footer\":[{\"kind\":\"text\",\"style\":0,\"para\":0,\"flags\":[],\"text\":\"FOOT\"}]}"))
      << json;
  TCustomRVData empty(&style);
  // A header document with no items adds no "header" key.
  EXPECT_FALSE(Has(WriteDocJson(style, doc, 0, &empty, nullptr), "\"header\""));
}

// A sequence field in a header showed no number: only the main text was numbered. A header
// counts on its own, from 1, whatever the body counted.
TEST_F(HtmlPage, SequencesInHeadersAreNumbered) {
  TCustomRVData header(&style);
  header.AddNLW(u"Page ", 0, 0);
  header.AddItem({}, std::make_unique<TRVSeqItemInfo>("Figure", rvseqDecimal, 0, 0, false))
      ->ItemOptions.Include(rvioSameAsPrev);
  for (int k = 0; k < 2; ++k) doc.AddItem({}, std::make_unique<TRVSeqItemInfo>("Figure", rvseqDecimal, 0, 0, false));
  // The body has two "Figure" fields, numbered 1 and 2, yet the header's field must still show 1
  // in both the JSON and the HTML header.
  const std::string json = WriteDocJson(style, doc, 0, &header, nullptr);
  const size_t head = json.find("\"header\":");
  ASSERT_NE(head, std::string::npos) << json;
  EXPECT_NE(json.find("\"text\":\"1\",\"textStyle\":0,\"name\":\"Figure\"}]", head), std::string::npos) << json;
  const std::string html = WriteDocHtml(style, doc, {&header, nullptr, nullptr});
  const size_t part = html.find("<div class=\"rvheader\">");
  ASSERT_NE(part, std::string::npos);
  // The number must fall inside the header div, before its first closing tag.
  EXPECT_LT(html.find(">1<", part), html.find("</div>", part)) << html;
}
