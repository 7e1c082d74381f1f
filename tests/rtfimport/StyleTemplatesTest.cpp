// The style sheet turned into style templates, and the templates new styles point to.
#include <gtest/gtest.h>

#include "ImportHarness.h"

namespace {

// Normal (Times 12), "heading 1" linked to its character style, a character style based on
// that linked one (repeating its formatting, as word processors write it), the default
// character font and a plain character style.
const char* kSheet =
    "{\\stylesheet{\\s0\\f1\\fs24 Normal;}"
    "{\\s1\\sbasedon0\\snext0\\slink10\\b\\f0\\fs32 heading 1;}"
    "{\\*\\cs10\\additive\\slink1\\b\\f0\\fs32 Heading 1 Char;}"
    "{\\*\\cs11\\additive Default Paragraph Font;}"
    "{\\*\\cs12\\additive\\sbasedon10\\b\\f0\\fs32\\i Emphasis Heading;}"
    "{\\*\\cs13\\additive\\ul\\cf1 Hyperlink;}"
    "{\\*\\cs14\\additive\\f1\\fs24\\b Strong;}}";

struct TemplateHarness : ImportHarness {
  TemplateHarness() {
    props.SetTextStyleMode(rvrsAddIfNeeded);
    props.SetParaStyleMode(rvrsAddIfNeeded);
    doc.SetUseStyleTemplates(true);
  }
  const TRVStyleTemplate* Named(const char* name) const { return style.StyleTemplates.FindItemByName(name); }
  int IdOf(const char* name) const {
    const TRVStyleTemplate* t = Named(name);
    return t ? t->Id : -2;
  }
};

TEST(StyleTemplates, StyleSheetBecomesTemplates) {
  TemplateHarness h;
  ASSERT_EQ(h.Load(Rtf(std::string(kSheet) + "\\pard\\plain\\s1\\b\\fs32 Title\\par "
                      "\\pard\\plain\\s0\\f1\\fs24 Body {\\cs10 linked}{\\cs12 emphasis} text\\par")),
            rtf_ec_OK);
  // Section styles, linked character styles and "Default Paragraph Font" make no template.
  ASSERT_EQ(h.style.StyleTemplates.Count(), 5);
  const TRVStyleTemplate* normal = h.Named("Normal");
  const TRVStyleTemplate* heading = h.Named("heading 1");
  const TRVStyleTemplate* emphasis = h.Named("Emphasis Heading");
  const TRVStyleTemplate* link = h.Named("Hyperlink");
  ASSERT_TRUE(normal && heading && emphasis && link);
  EXPECT_EQ(normal->Kind, rvstkPara);
  EXPECT_EQ(heading->Kind, rvstkParaText);  // a paragraph style with a linked character style
  EXPECT_EQ(heading->ParentId, normal->Id);
  EXPECT_EQ(heading->NextId, normal->Id);
  // Based on a paragraph-and-text template, a character style becomes one too.
  EXPECT_EQ(emphasis->Kind, rvstkParaText);
  EXPECT_EQ(emphasis->ParentId, heading->Id);
  EXPECT_EQ(link->Kind, rvstkText);
  // What each sets: against the parent, or the defaults without one.
  EXPECT_TRUE(heading->ValidTextProperties.Has(rvfiBold));
  EXPECT_FALSE(heading->ValidParaProperties.Has(rvpiAlignment));
  EXPECT_TRUE(emphasis->ValidTextProperties.Has(rvfiItalic));
  EXPECT_FALSE(emphasis->ValidTextProperties.Has(rvfiBold));  // the parent's already
  EXPECT_TRUE(link->ValidParaProperties.Empty());
  EXPECT_TRUE(link->ValidTextProperties.Has(rvfiUnderline));
  // A character style at Times New Roman 12 leaves font and size to the paragraph.
  const TRVStyleTemplate* strong = h.Named("Strong");
  ASSERT_TRUE(strong);
  EXPECT_TRUE(strong->ValidTextProperties.Has(rvfiBold));
  EXPECT_FALSE(strong->ValidTextProperties.Has(rvfiSize));
  EXPECT_FALSE(strong->ValidTextProperties.Has(rvfiFontName));

  // Paragraph styles follow their template; text follows its character style's template,
  // a linked character style the template of its paragraph style.
  auto textTemplate = [&](const std::u16string& text) {
    for (int i = 0; i < h.doc.ItemCount(); ++i)
      if (h.Text(i) == text) return h.TextStyleOf(i).StyleTemplateId;
    return -2;
  };
  auto paraTemplate = [&](const std::u16string& text) {
    for (int i = 0; i < h.doc.ItemCount(); ++i)
      if (h.Text(i) == text) return h.ParaStyleOf(i).StyleTemplateId;
    return -2;
  };
  EXPECT_EQ(paraTemplate(u"Title"), heading->Id);
  EXPECT_EQ(paraTemplate(u"Body "), normal->Id);
  EXPECT_EQ(textTemplate(u"Body "), -1);
  EXPECT_EQ(textTemplate(u"linked"), heading->Id);
  EXPECT_EQ(textTemplate(u"emphasis"), emphasis->Id);
  EXPECT_EQ(textTemplate(u" text"), -1);
}

TEST(StyleTemplates, PlainLoadStartsFromOneStyleOfEachFollowingNormal) {
  TemplateHarness h;
  h.style.TextStyles.Add().FontName = "Courier New";  // styles the load must drop
  h.style.ParaStyles.Add().LeftIndent = 40;
  ASSERT_EQ(h.Load(Rtf(kSheet)), rtf_ec_OK);
  ASSERT_EQ(h.style.TextStyles.Count(), 1);
  ASSERT_EQ(h.style.ParaStyles.Count(), 1);
  const int normal = h.IdOf("Normal");
  EXPECT_EQ(h.style.ParaStyles[0].StyleTemplateId, normal);
  EXPECT_EQ(h.style.TextStyles[0].ParaStyleTemplateId, normal);
  EXPECT_EQ(h.style.TextStyles[0].Size, 12);
  EXPECT_EQ(h.style.TextStyles[0].FontName, "Times New Roman");
}

TEST(StyleTemplates, InsertionWithTargetFormattingTakesTheDocumentsTemplate) {
  TemplateHarness h;
  // The document's own "heading 1" is italic 20 pt; the RTF's is bold 16 pt.
  TRVStyleTemplate& normal = h.style.StyleTemplates.Add();
  normal.Name = "Normal";
  normal.Kind = rvstkPara;
  TRVStyleTemplate& heading = h.style.StyleTemplates.Add();
  heading.Name = "heading 1";
  heading.Kind = rvstkParaText;
  heading.TextStyle.Style.Include(fsItalic);
  heading.TextStyle.Size = 20;
  heading.ValidTextProperties = TRVFontInfoProperties{rvfiItalic, rvfiSize};
  h.doc.SetStyleTemplateInsertMode(rvstimUseTargetFormatting);
  const std::string rtf = Rtf(std::string(kSheet) + "\\pard\\plain\\s1\\b\\f0\\fs32{\\cs10\\b\\f0\\fs32 Title}\\par");
  TBytesStream in(rtf.data(), rtf.size());
  ASSERT_EQ(h.props.ReadFromStream(in, &h.doc, true), rtf_ec_OK);
  ASSERT_GE(h.doc.ItemCount(), 1);
  const TFontInfo& title = h.TextStyleOf(0);
  EXPECT_FALSE(title.Style.Has(fsBold)) << "the RTF template's bold stays";
  EXPECT_TRUE(title.Style.Has(fsItalic));
  EXPECT_EQ(title.Size, 20);
  // Templates the document lacked were merged in; the ones it had were kept.
  EXPECT_EQ(h.style.StyleTemplates.Count(), 5);
  EXPECT_EQ(h.Named("heading 1"), &heading);
}

TEST(StyleTemplates, InsertionWithTwoStyleSheetsFails) {
  TemplateHarness h;
  const std::string rtf = Rtf(std::string(kSheet) + kSheet + "x\\par");
  TBytesStream in(rtf.data(), rtf.size());
  EXPECT_NE(h.props.ReadFromStream(in, &h.doc, true), rtf_ec_OK);
}

TEST(StyleTemplates, HyperlinkWithoutStyleSheetTakesTheHyperlinkTemplate) {
  TemplateHarness h;
  h.props.SetParaStyleMode(rvrsUseClosest);  // no style sheet reading: not both add-if-needed
  TRVStyleTemplate& link = h.style.StyleTemplates.Add();
  link.Name = "Hyperlink";
  link.Kind = rvstkText;
  ASSERT_EQ(h.Load(Rtf("{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt site}}\\par")),
            rtf_ec_OK);
  ASSERT_GE(h.doc.ItemCount(), 1);
  EXPECT_EQ(h.Text(0), u"site");
  EXPECT_EQ(h.TextStyleOf(0).StyleTemplateId, link.Id);
}

}  // namespace
