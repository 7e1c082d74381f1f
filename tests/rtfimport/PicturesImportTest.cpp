// Pictures, hyperlinks on non-text items, bookmarks, sequences and notes as the import makes
// them: picture sizes, the invalid picture, custom items, linked pictures, note documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CodePage.h"
#include "GraphicItem.h"
#include "ImportHarness.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "PictureBytes.h"
#include "ScratchDir.h"

namespace {

using test_pictures::Hex;
using test_pictures::Png;
using test_pictures::Wmf;

// Builds a PNG picture group around a 40 x 20 image given as hex. The keywords go before the space
// that ends the last control word, so an empty keywords string still gives a well-formed group.
std::string PngPict(const std::string& keywords) {
  return "{\\pict\\pngblip" + keywords + " " + Hex(Png(40, 20)) + "}";
}

// Builds a field group with the instruction in "\*\fldinst" and the result in "\fldrslt". The
// result is raw RTF, so the hyperlink test can nest a picture or another field inside it.
std::string Field(const std::string& instruction, const std::string& result) {
  return "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + result + "}}";
}

// Returns null both when the index is past the end and when the item there is not a graphic item.
// A single ASSERT_TRUE on the result therefore checks the item's count and its type together.
const TRVGraphicItemInfo* PictureAt(const TCustomRVData& d, int i) {
  return i < d.ItemCount() ? dynamic_cast<const TRVGraphicItemInfo*>(d.GetItem(i)) : nullptr;
}

// Turns the UTF-8 expectations in the case tables into the UTF-16 form that the harness's Text and
// GetItemTextW return.
std::u16string W(const char* s) { return Utf8ToUtf16(s); }

}  // namespace

// A width or height of 0 means the picture's own size, as the first two cases show. At 15 twips a
// pixel, "\picwgoal600" is 600 / 15 = 40 px, its own width, so it still stores 0. Once any scale
// applies, both sides are stored: "\picscalex50" gives 40 * 50% = 20 and keeps 20 for the height.
// A goal of 1200 x 600 at 50% and 200% gives 80 * 0.5 = 40 and 40 * 2 = 80. The metafile's 2540 x
// 1270 hundredths of a millimetre are 1 x 0.5 inch, which is 96 x 48 px or 1440 x 720 twips.
TEST(PictureImport, SizeFollowsGoalScaleAndMetafile) {
  // A 40 x 20 PNG; pixels at 96 per inch (15 twips a pixel).
  struct Case {
    std::string pict;
    TRVStyleUnits units;
    int width, height;
  } cases[] = {
      {PngPict(""), rvstuPixels, 0, 0},                                // own size
      {PngPict("\\picwgoal600\\pichgoal300"), rvstuPixels, 0, 0},      // goal equals own size
      {PngPict("\\picscalex50"), rvstuPixels, 20, 20},                 // half the width
      {PngPict("\\picwgoal1200\\pichgoal600"), rvstuPixels, 80, 40},   // goal size
      {PngPict("\\picwgoal1200\\pichgoal600\\picscalex50\\picscaley200"), rvstuPixels, 40, 80},
      {PngPict("\\picscalex-50"), rvstuPixels, 0, 20},                 // no negative size
      {PngPict("\\picscalex50"), rvstuTwips, 300, 300},
      {"{\\pict\\wmetafile8\\picw2540\\pich1270 " + Hex(Wmf()) + "}", rvstuPixels, 96, 48},
      {"{\\pict\\wmetafile8\\picw2540\\pich1270\\picscalex50\\picscaley25 " + Hex(Wmf()) + "}",
       rvstuPixels, 48, 12},
      {"{\\pict\\wmetafile8\\picw2540\\pich1270 " + Hex(Wmf()) + "}", rvstuTwips, 1440, 720},
  };
  for (const Case& c : cases) {
    ImportHarness h;
    h.style.Units = c.units;
    // The leading "a" makes the picture item 1. SameAsPrev then checks that it stays in the text's
    // paragraph instead of opening a new one.
    ASSERT_EQ(h.Load(Rtf("a" + c.pict)), rtf_ec_OK) << c.pict;
    const TRVGraphicItemInfo* pic = PictureAt(h.doc, 1);
    ASSERT_TRUE(pic) << c.pict;
    EXPECT_EQ(pic->ImageWidth, c.width) << c.pict;
    EXPECT_EQ(pic->ImageHeight, c.height) << c.pict;
    EXPECT_EQ(pic->ItemUnits, c.units) << c.pict;
    EXPECT_TRUE(pic->SameAsPrev()) << c.pict;
  }
}

TEST(PictureImport, UndecodablePictureShowsTheInvalidPicture) {
  // A default-constructed style gives the reference invalid picture that the imported item is
  // compared against.
  const TRVStyle fresh;
  auto* bitmap = dynamic_cast<const TBitmap*>(fresh.InvalidPicture.get());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Width(), 32);
  EXPECT_EQ(bitmap->Height(), 32);
  EXPECT_EQ(bitmap->BitsPerPixel(), 24);

  ImportHarness h;
  // A Macintosh picture is not decoded here; in the drawing layer such a picture is dropped.
  ASSERT_EQ(h.Load(Rtf("{\\pict\\macpict 0102}{\\*\\shppict{\\pict\\macpict 0102}}")), rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 1);
  const TRVGraphicItemInfo* pic = PictureAt(h.doc, 0);
  ASSERT_TRUE(pic && pic->Image);
  // The item must hold the same data as the invalid picture but not the style's own object. These
  // two checks together require the item to have its own image.
  EXPECT_EQ(pic->Image->Data(), fresh.InvalidPicture->Data());
  EXPECT_NE(pic->Image.get(), h.style.InvalidPicture.get());
}

TEST(PictureImport, HyperlinkedItemsGetTargetHintAndTheLoadedDocumentsReading) {
  ImportHarness h;
  std::vector<std::string> read;
  // Records the style number that each hyperlinked item has when it is read, and rewrites its tag
  // to "read:" plus the target. The tag checks below can only pass if this handler ran for that
  // item.
  h.doc.Events().OnReadHyperlink = [&read](const TRVUnicodeString& target,
                                           const TRVUnicodeString&, TRVLoadFormat, int& styleNo,
                                           TRVTag& tag, TRVRawByteString&) {
    read.push_back(std::to_string(styleNo));
    tag = u"read:" + target;
  };
  // "\\\\o" becomes the RTF escape "\\", so the field instruction text reads \o "Tip", the switch
  // that the Hint checks expect.
  const std::string link = "HYPERLINK \"http://x.org/a\" \\\\o \"Tip\"";
  // Top-level items, in order: a linked picture, a linked SEQ field, a linked note mark followed
  // by its note, and an unlinked picture. The note's own body holds a fourth linked picture.
  ASSERT_EQ(h.Load(Rtf(Field(link, PngPict("")) + Field(link, Field("SEQ Fig", "1")) +
                       Field(link, "{\\chftn}") + "{\\footnote " + Field(link, PngPict("")) + "}" +
                       PngPict(""))),
            rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.Item(i).Tag(), u"read:http://x.org/a") << i;
    EXPECT_EQ(h.Item(i).Hint(), u"Tip") << i;
  }
  EXPECT_EQ(h.doc.GetItemStyle(1), rvsSequence);
  ASSERT_EQ(h.doc.GetItemStyle(2), rvsFootnote);
  // The picture inside the note is read by the document being loaded.
  const TCustomRVData& note = *static_cast<const TRVFootnoteItemInfo&>(h.Item(2)).Document;
  ASSERT_EQ(note.ItemCount(), 1);
  EXPECT_EQ(note.GetItem(0)->Tag(), u"read:http://x.org/a");
  EXPECT_TRUE(h.Item(3).Tag().empty());
  // One entry per hyperlinked item in reading order: the picture, the sequence, the note, then the
  // picture inside the note.
  EXPECT_EQ(read, (std::vector<std::string>{"-3", "-202", "-205", "-3"}));
}

TEST(PictureImport, CustomImageItemEvent) {
  struct Case {
    bool makeItem, freeGraphic;
    int items;
  } cases[] = {{true, false, 2}, {false, true, 1}, {false, false, 1}};
  for (const Case& c : cases) {
    ImportHarness h;
    int calls = 0;
    h.props.OnCustomImageItem = [&](TCustomRVData* d, std::unique_ptr<TGraphic>& g, bool hypertext,
                                    std::unique_ptr<TCustomRVItemInfo>& item, bool& freeGraphic,
                                    TRVRTFPicture* pic, const TRVUnicodeString&, TRVRawByteString& name) {
      // Checks what the handler receives on entry. It gets a hypertext flag because the picture
      // sits in a HYPERLINK field, an empty item slot and freeGraphic false. The graphic is still
      // 40 px wide because "\picscalex50" has not yet been applied.
      ++calls;
      EXPECT_EQ(d, &h.doc);
      EXPECT_TRUE(hypertext);
      EXPECT_FALSE(item);
      EXPECT_FALSE(freeGraphic);
      ASSERT_TRUE(pic && g);
      EXPECT_EQ(g->Width(), 40);
      if (c.makeItem) {
        // Moving the graphic into the new item leaves g empty. The import then takes the returned
        // item in place of building its own.
        item = std::make_unique<TRVGraphicItemInfo>(std::move(g));
        name = "custom";
      }
      freeGraphic = c.freeGraphic;
    };
    ASSERT_EQ(h.Load(Rtf("a" + Field("HYPERLINK \"http://x.org/\"", PngPict("\\picscalex50")))), rtf_ec_OK);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(h.doc.ItemCount(), c.items);
    if (!c.makeItem) continue;
    const TRVGraphicItemInfo* pic = PictureAt(h.doc, 1);
    ASSERT_TRUE(pic);
    // The tag is the field's target and the item text is the name the handler set. The width of 20
    // shows that the 50% scale is applied after the handler returns.
    EXPECT_EQ(pic->Tag(), u"http://x.org/");
    EXPECT_EQ(pic->ItemText, "custom");
    EXPECT_EQ(pic->ImageWidth, 20);  // a picture item is still sized
  }
}

// Import settings whose reader may load linked pictures from any folder.
class AnywhereImport : public TRVRTFReaderProperties {
 public:
  // Returns a factory whose readers have AllowLinkedPicturesAnywhere set. A read through these
  // properties may therefore take linked files from outside BasePath.
  TRVRTFReaderClass GetRVRTFReaderClass() const override {
    return [] {
      auto reader = std::make_unique<TRVRTFReader>();
      reader->AllowLinkedPicturesAnywhere = true;
      return reader;
    };
  }
};

TEST(PictureImport, LinkedPicturesComeOnlyFromTheDocumentsFolder) {
  ScratchDir scratch;
  std::filesystem::create_directories(scratch.path() / "doc");
  std::ofstream(scratch.path() / "doc" / "in.png", std::ios::binary) << Png(6, 4);
  std::ofstream(scratch.path() / "outside.png", std::ios::binary) << Png(6, 4);
  // The trailing "/" makes base + name the exact stored path. For the outside file that path keeps
  // its "../" unresolved.
  const std::string base = scratch.str() + "doc/";
  struct Case {
    const char* name;
    bool anywhere;
    bool loaded;
  } cases[] = {{"in.png", false, true}, {"../outside.png", false, false}, {"../outside.png", true, true}};
  for (const Case& c : cases) {
    ImportHarness h;
    AnywhereImport anywhere;
    // Whichever properties object is chosen reads into the same harness document. For that reason
    // the stream is passed to ReadFromStream directly rather than through h.Load.
    TRVRTFReaderProperties& props = c.anywhere ? anywhere : h.props;
    props.BasePath = base;
    props.SetStoreImagesFileNames(true);
    const std::string rtf = Rtf(Field(std::string("INCLUDEPICTURE \"") + c.name + "\"", ""));
    TBytesStream s(rtf.data(), rtf.size());
    ASSERT_EQ(props.ReadFromStream(s, &h.doc, false), rtf_ec_OK);
    const TRVGraphicItemInfo* pic = PictureAt(h.doc, 0);
    // A rejected link leaves no graphic item at index 0. A loaded one must be the only item,
    // keeping its PNG type and its width of 6.
    ASSERT_EQ(pic != nullptr, c.loaded) << c.name;
    if (!pic) continue;
    EXPECT_EQ(h.doc.ItemCount(), 1) << c.name;
    EXPECT_EQ(pic->ImageFileName, base + c.name);
    ASSERT_TRUE(pic->Image);
    EXPECT_EQ(pic->Image->GraphicType(), rvgtPNG);
    EXPECT_EQ(pic->Image->Width(), 6);
  }
}

TEST(CheckpointImport, OnlyTheLastPendingBookmarkIsKept) {
  ImportHarness h;
  // "one" and "two" are both pending when "text" arrives; only "two" attaches to it, and CPCount 2
  // shows that "one" is gone. The first picture gets no bookmark, and "three" goes to the second
  // picture.
  ASSERT_EQ(h.Load(Rtf("{\\*\\bkmkstart one}{\\*\\bkmkstart two}text" + PngPict("") +
                       "{\\*\\bkmkstart three}" + PngPict(""))),
            rtf_ec_OK);
  ASSERT_EQ(h.doc.ItemCount(), 3);
  ASSERT_TRUE(h.Item(0).Checkpoint);
  EXPECT_EQ(h.Item(0).Checkpoint->Name, "two");
  EXPECT_FALSE(h.Item(1).Checkpoint);
  ASSERT_TRUE(h.Item(2).Checkpoint);
  EXPECT_EQ(h.Item(2).Checkpoint->Name, "three");
  EXPECT_EQ(h.doc.CPCount, 2);
}

TEST(SequenceImport, StartsFromOneUnlessReset) {
  ImportHarness h;
  // The field results ("9") never set the number. "\\\\*" and "\\\\r" become the escaped switches
  // "\*" ROMAN and "\r 5", which set upper-case roman numbering and a reset to 5. The name
  // "@footnote@" is stored with a leading "_".
  ASSERT_EQ(h.Load(Rtf(Field("SEQ Figure \\\\* ROMAN", "9") + Field("SEQ Figure", "9") +
                       Field("SEQ Table \\\\r 5", "9") + Field("SEQ @footnote@", "9"))),
            rtf_ec_OK);
  struct Expect {
    const char* name;
    TRVSeqType type;
    int startFrom;
    bool reset;
  } expected[] = {{"Figure", rvseqUpperRoman, 1, false},
                  {"Figure", rvseqDecimal, 1, false},
                  {"Table", rvseqDecimal, 5, true},
                  {"_@footnote@", rvseqDecimal, 1, false}};
  ASSERT_EQ(h.doc.ItemCount(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* seq = dynamic_cast<const TRVSeqItemInfo*>(&h.Item(i));
    ASSERT_TRUE(seq) << i;
    EXPECT_EQ(seq->StyleNo, rvsSequence) << i;
    EXPECT_EQ(seq->SeqName, expected[i].name) << i;
    EXPECT_EQ(seq->NumberingType, expected[i].type) << i;
    EXPECT_EQ(seq->StartFrom, expected[i].startFrom) << i;
    EXPECT_EQ(seq->Reset, expected[i].reset) << i;
  }
}

TEST(NoteImport, NotesOwnTheirTextAndTakeTheirMarks) {
  struct Case {
    const char* name;
    std::string body;
    TRVReaderUnicode mode;
    int kind;
    // In the first and last cases "\chftn" gives an automatic mark, so the format string is empty.
    // The "\chftn" inside the note becomes one reference item, and the text after it keeps its
    // leading space. In the other cases the character just before the note, "*" or the 8-bit
    // "\'a7", becomes the note's mark and is taken out of the preceding text.
    const char* before;      // text of the item before the note
    const char* format;      // the note's own mark
    const char* noteText;    // text items of the note's document, joined
    int noteRefs;            // reference marks inside the note's document
  } cases[] = {
      {"reference mark", "before{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} note text}after",
       rvruOnlyUnicode, rvsFootnote, "before", "", " note text", 1},
      {"mark from the text", "mark*{\\footnote note}after", rvruOnlyUnicode, rvsFootnote, "mark", "*",
       "note", 0},
      {"mark from 8-bit text", "mark\\'a7{\\footnote note}after", rvruNoUnicode, rvsFootnote, "mark",
       "\xA7", "note", 0},
      {"endnote", "end{\\chftn}{\\footnote\\ftnalt{\\chftn} the end}after", rvruOnlyUnicode,
       rvsEndnote, "end", "", " the end", 1},
  };
  for (const Case& c : cases) {
    ImportHarness h;
    // The 8-bit case needs rvruNoUnicode so that "\'a7" is read through the code page rather than
    // as Unicode.
    h.props.SetUnicodeMode(c.mode);
    ASSERT_EQ(h.Load(Rtf(c.body)), rtf_ec_OK) << c.name;
    ASSERT_EQ(h.doc.ItemCount(), 3) << c.name;
    EXPECT_EQ(h.Text(0), W(c.before)) << c.name;
    EXPECT_EQ(h.Text(2), u"after") << c.name;
    auto* note = dynamic_cast<const TRVFootnoteItemInfo*>(&h.Item(1));
    ASSERT_TRUE(note) << c.name;
    EXPECT_EQ(note->StyleNo, c.kind) << c.name;
    EXPECT_EQ(note->FormatString, c.format) << c.name;
    EXPECT_TRUE(note->SameAsPrev()) << c.name;
    const TCustomRVData& d = *note->Document;
    std::u16string text;
    int refs = 0;
    for (int i = 0; i < d.ItemCount(); ++i) {
      if (d.GetItemStyle(i) == rvsNoteReference) ++refs;
      if (d.GetItem(i)->IsText()) text += d.GetItemTextW(i);
    }
    EXPECT_EQ(text, W(c.noteText)) << c.name;
    EXPECT_EQ(refs, c.noteRefs) << c.name;
    // The note's document must point back to the main document as its parent.
    EXPECT_EQ(d.GetParentData(), &h.doc) << c.name;
  }
}

// Before, notes were numbered 1, 2, 3 whatever the document asked for; Word asks for endnotes
// in lower-case roman ("\aftnnrlc") by default.
TEST(NoteImport, NotesAreNumberedAsTheDocumentSays) {
  // Document-level "\ftnn..." and "\aftnn..." words and their section forms "\sftnn..." and
  // "\saftnn..." set the numbering type. Footnotes and endnotes are checked as sequence items,
  // since that is where NumberingType is kept.
  const struct {
    const char* settings;
    TRVSeqType footnotes, endnotes;
  } cases[] = {
      {"", rvseqDecimal, rvseqDecimal},
      {"\\ftnnar\\aftnnrlc", rvseqDecimal, rvseqLowerRoman},
      {"\\ftnnauc\\aftnnalc", rvseqUpperAlpha, rvseqLowerAlpha},
      {"\\sectd\\sftnnruc\\saftnnar", rvseqUpperRoman, rvseqDecimal},
  };
  for (const auto& c : cases) {
    ImportHarness h;
    ASSERT_EQ(h.Load(Rtf(std::string(c.settings) +
                         " a{\\chftn}{\\footnote{\\chftn} f}b{\\chftn}{\\footnote\\ftnalt{\\chftn} e}")),
              rtf_ec_OK)
        << c.settings;
    ASSERT_EQ(h.doc.ItemCount(), 4) << c.settings;
    auto* footnote = dynamic_cast<const TRVSeqItemInfo*>(&h.Item(1));
    auto* endnote = dynamic_cast<const TRVSeqItemInfo*>(&h.Item(3));
    ASSERT_TRUE(footnote && endnote) << c.settings;
    EXPECT_EQ(footnote->StyleNo, rvsFootnote) << c.settings;
    EXPECT_EQ(endnote->StyleNo, rvsEndnote) << c.settings;
    EXPECT_EQ(footnote->NumberingType, c.footnotes) << c.settings;
    EXPECT_EQ(endnote->NumberingType, c.endnotes) << c.settings;
  }
}
