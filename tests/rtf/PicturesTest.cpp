// The reader's pictures (keywords, hexadecimal and binary data, graphics and their sizes,
// drawing-layer alternatives) and embedded objects.
#include <gtest/gtest.h>

#include <random>

#include "ImageFormats.h"
#include "PictureBytes.h"
#include "ReaderHarness.h"

namespace {

using test_pictures::Hex;
using test_pictures::Le16;
using test_pictures::Le32;

/// A valid PNG file of the given size (the size is all its header is checked for).
std::string TinyPng(uint32_t w = 1, uint32_t h = 1) { return test_pictures::Png(w, h); }

/// A Windows metafile with a standard header and an end record only.
std::string TinyWmf() { return test_pictures::Wmf(); }

/// A packed 1 x 1, 24-bit bitmap: info header and one padded row, as "\dibitmap" carries it.
std::string TinyDib() {
  // A 40-byte info header (size 40, 1 x 1, one plane, 24 bits, then 24 zero bytes) and three pixel
  // bytes padded with one zero to a 4-byte row: 44 bytes in all.
  return Le32(40) + Le32(1) + Le32(1) + Le16(1) + Le16(24) + std::string(24, '\0') + "\x10\x20\x30" +
         std::string(1, '\0');
}

/// Records pictures as "<type> <graphic kind>:<w>x<h> <sw>x<sh> <bytes> <pos>" and keeps the
/// data of the last one.
struct PictureRun : ReaderRun {
  // insert decides what the handler reports through inserted, true by default. lastData holds a
  // copy of the bytes made inside the handler.
  std::string lastData;
  std::function<bool(TRVRTFPicture*)> insert = [](TRVRTFPicture*) { return true; };

  PictureRun() {
    // Text events go to the same events list, so the object test sees pictures and text in reading
    // order.
    ConnectText(false);
    reader.OnNewPicture = [this](TRVRTFReader&, TRVRTFPicture* pic, std::unique_ptr<TGraphic>& g,
                                 TRVRTFPosition p, const TRVUnicodeString&, bool& inserted) {
      // Each record is picture type, graphic kind and pixel size (or "none"), suggested twips,
      // data size and position.
      std::string s = std::to_string(pic->PicType()) + " ";
      s += g ? std::to_string(g->GraphicType()) + ":" + std::to_string(g->Width()) + "x" +
                   std::to_string(g->Height())
             : "none";
      s += " " + std::to_string(pic->SuggestedWidthTw) + "x" + std::to_string(pic->SuggestedHeightTw);
      s += " " + std::to_string(pic->Data().Size()) + " " + Pos(p);
      events.push_back(s);
      lastData.assign(reinterpret_cast<const char*>(pic->Data().Memory()),
                      static_cast<size_t>(pic->Data().Size()));
      // The data is handed over rewound to position 0, so a handler can read it from the start.
      EXPECT_EQ(pic->Data().Position(), 0);
      inserted = insert(pic);
    };
  }
};

}  // namespace

// The numbers show "\wmetafile8" takes picw/pich in hundredths of a millimetre: 2540 is one inch,
// giving 96 pixels at 96 ppi and 1440 twips, and 1270 gives 48 pixels and 720 twips. Mode 1 takes
// 96 and 48 as pixels for the same result. At 960 ppi, 3 x 1 pixels make 4.5 x 1.5 twips.
TEST(PictureTest, GraphicsAndSuggestedSizes) {
  // Hex-encoded once and reused by the cases.
  const std::string png = Hex(TinyPng(3, 2)), wmf = Hex(TinyWmf()), dib = Hex(TinyDib());
  struct Case {
    std::string rtf;
    int32_t ppi;
    std::string event;
  } cases[] = {
      {"\\pngblip\\picw100\\pich50\\picwgoal1500\\pichgoal750 " + png, 96, "1 3:3x2 1500x750 57 P"},
      {"\\pngblip\\picwgoal1500 " + png, 96, "1 3:3x2 0x0 57 P"},  // one goal alone is not used
      {"\\wmetafile8\\picw2540\\pich1270 " + wmf, 96, "5 1:96x48 1440x720 24 P"},
      {"\\wmetafile1\\picw96\\pich48 " + wmf, 96, "5 1:96x48 1440x720 24 P"},
      {"\\wmetafile0\\picw96\\pich48 " + wmf, 96, "5 1:96x48 1440x720 24 P"},  // mode 1 stands in
      {"\\wmetafile9\\picw96\\pich48 " + wmf, 96, "5 1:96x48 1440x720 24 P"},
      {"\\wmetafile1\\picw3\\pich1 " + wmf, 960, "5 1:3x1 4x2 24 P"},  // 4.5 and 1.5: halves to even
      {"\\wmetafile8\\picw2540\\pich-5 " + wmf, 96, "5 1:0x0 0x0 24 P"},  // no size without both
      {"\\wmetafile8\\picw2540\\pich1270\\picwgoal10\\pichgoal20 " + wmf, 96, "5 1:96x48 10x20 24 P"},
      {"\\wmetafile8\\picw2540\\pich1270", 96, "5 1:0x0 0x0 0 P"},      // no data: no size either
      {"\\dibitmap0\\picw1\\pich1 " + dib, 96, "6 0:1x1 0x0 58 P"},
      {"\\dibitmap0\\picw1\\pich1\\picwgoal30\\pichgoal40", 96, "6 0:0x0 30x40 14 P"},
      {"\\wbitmap\\picw2\\pich2\\wbmbitspixel1 c000 4000", 96, "7 0:2x2 0x0 4 P"},
      {"\\macpict\\picwgoal30\\pichgoal40 0102", 96, "3 none 0x0 2 P"},  // no graphic: no size
      {"\\pmmetafile 01", 96, "4 none 0x0 1 P"},
  };
  for (const Case& c : cases) {
    PictureRun run;
    // Set before Read, so this case's density applies to the sizes computed during the read.
    run.reader.SetPixelsPerInch(c.ppi);
    run.Read("{\\rtf1{\\pict" + c.rtf + "}}");
    EXPECT_EQ(run.code, rtf_ec_OK) << c.rtf;
    EXPECT_EQ(run.events, std::vector<std::string>{c.event}) << c.rtf;
  }
}

TEST(PictureTest, DibGetsABitmapFileHeader) {
  PictureRun run;
  run.Read("{\\rtf1{\\pict\\dibitmap0 " + Hex(TinyDib()) + "}}");
  ASSERT_EQ(run.code, rtf_ec_OK);
  // "BM", the total 58 (14 header bytes plus the 44 DIB bytes), eight zero bytes, then the DIB
  // unchanged. The header alone is the 14 bytes seen when "\dibitmap" has no data.
  EXPECT_EQ(run.lastData, "BM" + Le32(58) + std::string(8, '\0') + TinyDib());
}

TEST(PictureTest, InvalidData) {
  struct Case {
    std::string rtf;
    TRVRTFErrorCode code;
    size_t events;
  } cases[] = {
      {"{\\pict\\macpict 4D 5Ax}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\macpict x4D}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\macpict \\tab 4D}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\pngblip 89504e47}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\jpegblip}", rtf_ec_OK, 1},                  // no data: an empty graphic
      {"{\\pict\\emfblip 0100}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\wmetafile8 0100}", rtf_ec_InvalidPicture, 0},  // "Invalid metafile"
      {"{\\pict\\dibitmap0 28000000}", rtf_ec_InvalidPicture, 0},
      // Dimensions the data cannot fill are refused before anything is sized by them.
      {"{\\pict\\wbitmap\\picw100000\\pich100000\\wbmbitspixel32 00}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\wbitmap\\picw-1\\pich1 00}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\dibitmap0 " + Hex(Le32(40) + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF) + Le16(1) + Le16(32) +
                                    std::string(24, '\0')) + "}",
       rtf_ec_InvalidPicture, 0},
      {"{\\pict\\macpict{\\pict 00}}", rtf_ec_InvalidPicture, 0},
      {"{\\pict\\macpict   }", rtf_ec_OK, 1},                // blanks alone are no data
      {"{\\pict\\macpict  \\picw2 4D}", rtf_ec_OK, 1},
  };
  // A failing case ends with rtf_ec_InvalidPicture and no picture event. An empty "\jpegblip" and
  // blanks-only data still raise one.
  for (const Case& c : cases) {
    PictureRun run;
    run.Read("{\\rtf1" + c.rtf + "}");
    EXPECT_EQ(run.code, c.code) << c.rtf;
    EXPECT_EQ(run.events.size(), c.events) << c.rtf;
  }
  // Without a handler the data is not looked at.
  TRVRTFErrorCode code = rtf_ec_Exception;
  // With no OnNewPicture handler, "zz" is never checked; "x" still arrives as text and the read
  // ends OK.
  EXPECT_EQ(TextEvents("{\\rtf1{\\pict\\macpict zz}x}", false, &code), (std::vector<std::string>{"AP:x"}));
  EXPECT_EQ(code, rtf_ec_OK);
}

TEST(PictureTest, HexAndBinaryDataDecodeAlike) {
  struct Case {
    std::string data;
    std::string bytes;
  } cases[] = {
      {"4D 5A", "MZ"},
      {"4\r\nD5\n a", "MZ"},                             // bytes split over line ends
      {"4D\\picw5 5A", "MZ"},
      {"4\\picw5 D{\\*\\x zz}5A", "MZ"},               // a skipped group between the halves
      {"\\bin3 {}\\", "{}\\"},
      {"41\\bin2 \\}42", "A\\}B"},
  };
  // Hex digits pair up across blanks, line ends, keywords and skipped groups. "\bin" takes its
  // count of raw bytes, braces and backslashes included, and hex can go on after it: "41\bin2
  // \}42" gives 'A', the two raw bytes, then 'B'.
  for (const Case& c : cases) {
    PictureRun run;
    run.Read("{\\rtf1{\\pict\\macpict " + c.data + "}}");
    EXPECT_EQ(run.code, rtf_ec_OK) << c.data;
    EXPECT_EQ(run.lastData, c.bytes) << c.data;
  }

  // Data larger than the input buffer and the decoding blocks, in uneven lines, and the same
  // bytes as "\bin" data.
  std::mt19937 rng(7);
  // The generator is seeded with 7, so every run produces the same 70001 bytes.
  std::string bytes(70001, '\0');
  for (char& b : bytes) b = static_cast<char>(rng());
  const std::string hex = Hex(bytes);
  std::string lines;
  for (size_t i = 0; i < hex.size();) {
    // Chunks are 1 to 300 digits long, so odd lengths split a byte's two digits across a line end
    // or a blank.
    size_t n = 1 + rng() % 300;
    lines += hex.substr(i, n) + (rng() % 2 ? "\r\n" : " ");
    i += n;
  }
  for (const std::string& data : {lines, "\\bin" + std::to_string(bytes.size()) + " " + bytes}) {
    PictureRun run;
    run.Read("{\\rtf1{\\pict\\macpict " + data + "}}");
    EXPECT_EQ(run.code, rtf_ec_OK);
    // Compared with == so that a failure prints only the size, not 70001 bytes.
    EXPECT_TRUE(run.lastData == bytes) << run.lastData.size();
  }
}

TEST(PictureTest, ShapePictureOrItsAlternative) {
  const std::string doc = "{\\rtf1{\\*\\shppict{\\pict\\macpict 01}}{\\nonshppict{\\pict\\pmmetafile 02}}"
                          "{\\pict\\macpict 03}}";
  for (bool insertShape : {true, false}) {
    PictureRun run;
    // Only the "\shppict" picture can be reported as inserted; every other picture reports false.
    run.insert = [insertShape](TRVRTFPicture* p) { return p->FShpPict ? insertShape : false; };
    run.Read(doc);
    EXPECT_EQ(run.code, rtf_ec_OK);
    std::vector<std::string> expected{"3 none 0x0 1 P"};
    if (!insertShape) expected.push_back("4 none 0x0 1 P");
    // When the shape picture is not taken, its "\nonshppict" alternative is delivered too. The
    // third picture comes as C after an inserted picture, and as P when nothing was inserted.
    expected.push_back(insertShape ? "3 none 0x0 1 C" : "3 none 0x0 1 P");
    EXPECT_EQ(run.events, expected) << insertShape;
  }
}

TEST(PictureTest, HandlerFailureAborts) {
  ReaderRun run;
  run.reader.OnNewPicture = [](TRVRTFReader&, TRVRTFPicture*, std::unique_ptr<TGraphic>&, TRVRTFPosition,
                               const TRVUnicodeString&, bool&) { throw std::runtime_error("x"); };
  // An exception from OnNewPicture ends the read with rtf_ec_Aborted.
  EXPECT_EQ(run.Read("{\\rtf1{\\pict\\macpict 01}}"), rtf_ec_Aborted);
}

TEST(ObjectTest, ObjectsAndTheirResults) {
  const std::string doc =
      "{\\rtf1{\\object\\objlink\\objw2000\\objh1000{\\*\\objdata 01\r\n02}"
      "{\\result{\\pict\\macpict 07}r}}x}";
  for (bool take : {false, true}) {
    PictureRun run;
    // Hex 01 and 02 split by CRLF give the bytes 0102, with the data rewound to 0. inserted
    // arrives false. Setting it to true skips the "\result" group.
    run.reader.OnNewObject = [&run, take](TRVRTFReader&, TRVRTFObject* o, TRVRTFPosition p, bool& inserted) {
      const auto& d = o->Data().Bytes();
      run.events.push_back("obj " + std::to_string(o->ObjType()) + " " + std::to_string(o->FWidthTw) + "x" +
                           std::to_string(o->FHeightTw) + " " + Hex(std::string(d.begin(), d.end())) + " " +
                           ReaderRun::Pos(p) + " " + std::to_string(o->Data().Position()));
      EXPECT_FALSE(inserted);
      inserted = take;
    };
    run.Read(doc);
    EXPECT_EQ(run.code, rtf_ec_OK);
    std::vector<std::string> expected{"obj 1 2000x1000 0102 P 0"};
    // When the object is refused, the result's picture and text follow it within the same
    // paragraph, as C.
    if (!take) expected.insert(expected.end(), {"3 none 0x0 1 C", "AC:r"});
    expected.push_back("AC:x");
    EXPECT_EQ(run.events, expected) << take;
  }

  // Without a handler the result is ordinary content.
  PictureRun plain;
  plain.Read(doc);
  EXPECT_EQ(plain.code, rtf_ec_OK);
  // With no OnNewObject handler, the result's picture opens the paragraph as P.
  EXPECT_EQ(plain.events, (std::vector<std::string>{"3 none 0x0 1 P", "AC:r", "AC:x"}));

  // Unlike picture data, "\objdata" refuses a blank between hex digits. "\bin2" still takes the
  // two raw bytes.
  struct Case {
    std::string data;
    TRVRTFErrorCode code;
  } cases[] = {
      {"01 02", rtf_ec_InvalidPicture},  // blanks are not passed over
      {"0g", rtf_ec_InvalidPicture},
      {"\\bin2 {}", rtf_ec_OK},
  };
  for (const Case& c : cases) {
    ReaderRun run;
    std::string bytes;
    run.reader.OnNewObject = [&bytes](TRVRTFReader&, TRVRTFObject* o, TRVRTFPosition, bool&) {
      bytes.assign(o->Data().Bytes().begin(), o->Data().Bytes().end());
    };
    run.Read("{\\rtf1{\\object{\\*\\objdata " + c.data + "}}}");
    EXPECT_EQ(run.code, c.code) << c.data;
    if (c.code == rtf_ec_OK) {
      EXPECT_EQ(bytes, "{}") << c.data;
    }
  }

  ReaderRun failing;
  failing.reader.OnNewObject = [](TRVRTFReader&, TRVRTFObject*, TRVRTFPosition, bool&) {
    throw std::runtime_error("x");
  };
  // An exception from OnNewObject ends the read with rtf_ec_Aborted.
  EXPECT_EQ(failing.Read("{\\rtf1{\\object{\\*\\objdata 01}}}"), rtf_ec_Aborted);
}
