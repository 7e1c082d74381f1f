// The JSON of pictures (size, format, linked file) and of sequence numbers.
#include <gtest/gtest.h>

#include "DocJsonWriter.h"
#include "GraphicItem.h"
#include "ListItems.h"
#include "PictureBytes.h"
#include "RVStyle.h"

// Four pictures go in. The first is a 4×2 PNG given an 8×4 display size and a linked file. The
// second is a metafile with no size set. The third is a copy of the style's invalid picture. The
// fourth has no graphic at all.
TEST(PictureSequenceJson, PicturesShowSizeFormatAndFile) {
  TRVStyle style;
  InitDefaultStyle(style);
  TCustomRVData doc(&style);
  auto png = std::make_unique<TRVGraphicItemInfo>(
      test_pictures::Load(std::make_unique<TPngImage>(), test_pictures::Png(4, 2)));
  png->ImageWidth = 8;
  png->ImageHeight = 4;
  png->ImageFileName = "pics/a.png";
  doc.AddItem({}, std::move(png));
  doc.AddItem({}, std::make_unique<TRVGraphicItemInfo>(
                      test_pictures::Load(std::make_unique<TMetafile>(), test_pictures::Wmf())));
  doc.AddItem({}, std::make_unique<TRVGraphicItemInfo>(style.InvalidPicture->Clone()));
  doc.AddItem({}, std::make_unique<TRVGraphicItemInfo>());
  const std::string json = WriteDocJson(style, doc, 0);
  const char* expected[] = {
      "\"width\":8,\"height\":4,\"format\":\"png\",\"file\":\"pics/a.png\"}",
      "\"width\":0,\"height\":0,\"format\":\"wmf\"}",
      "\"bytes\":3126,\"width\":0,\"height\":0,\"format\":\"invalid\"}",
      "\"bytes\":0,\"width\":0,\"height\":0,\"format\":\"invalid\"}",
  };
  // Each fragment is searched for on its own, so key order and other keys do not matter; a failure
  // prints the fragment and the whole JSON.
  for (const char* part : expected) EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

TEST(PictureSequenceJson, SequencesCountFromOneUnlessReset) {
  TRVStyle style;
  InitDefaultStyle(style);
  TCustomRVData doc(&style);
  // A start value without a reset does not count.
  doc.AddItem({}, std::make_unique<TRVSeqItemInfo>("Fig", rvseqDecimal, 0, 0, false));
  // With no reset, the start value 7 is ignored and this continues the "Fig" count as 2, shown as
  // "II".
  doc.AddItem({}, std::make_unique<TRVSeqItemInfo>("Fig", rvseqUpperRoman, 0, 7, false));
  // A reset starts "Tab" at 5, so the next "Tab" item counts 6, which lower alpha shows as "f".
  doc.AddItem({}, std::make_unique<TRVSeqItemInfo>("Tab", rvseqDecimal, 0, 5, true));
  doc.AddItem({}, std::make_unique<TRVSeqItemInfo>("Tab", rvseqLowerAlpha, 0, 1, false));
  const std::string json = WriteDocJson(style, doc, 0);
  std::string texts;
  for (size_t at = json.find("\"kind\":\"seq\""); at != std::string::npos;
       at = json.find("\"kind\":\"seq\"", at + 1)) {
    // The 8 skips the eight characters of "text":" to reach the value.
    const size_t t = json.find("\"text\":\"", at) + 8;
    texts += json.substr(t, json.find('"', t) - t) + " ";
  }
  EXPECT_EQ(texts, "1 II 5 f ");
}
