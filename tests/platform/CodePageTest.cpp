// Code-page conversions: decoding and encoding per code page, composition of Vietnamese
// marks, replacement of what does not convert, and the UTF-8 helpers.
#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct DecodeCase {
  uint32_t codePage;
  std::string bytes;
  std::u16string text;
  bool roundTrip;  // encoding `text` gives `bytes` back
};

// Ordered so that a truncated or broken sequence precedes a sound one in the same code
// page: a converter must not carry the broken state into the next call.
const DecodeCase kDecodeCases[] = {
    {1252, "\x80\xE9\x9F", u"\u20AC\u00E9\u0178", true},
    {1252, "\x81\x9D", u"\u0081\u009D", true},  // bytes the table leaves undefined
    {1250, "\x8A\xE8", u"\u0160\u010D", true},
    {1251, "\xC0\xFF", u"\u0410\u044F", true},
    {1253, "\xC1\xF9", u"\u0391\u03C9", true},
    {1254, "\xD0\xFD", u"\u011E\u0131", true},
    {1255, "\xE0\xFA", u"\u05D0\u05EA", true},
    {1256, "\xC7\xE1", u"\u0627\u0644", true},
    {1257, "\xC0\xE0", u"\u0104\u0105", true},
    {1258, "\xC3\xD0\xFD", u"\u0102\u0110\u01B0", true},
    {874, "\x80\xA1", u"\u20AC\u0E01", true},
    {437, "\x82\xE1", u"\u00E9\u00DF", true},
    {437, "\x01\x1F\x7F", u"\u263A\u25BC\u2302", true},
    {850, "\xD5\xE7", u"\u0131\u00FE", true},
    {10000, "\x8E\xDB\xF0", u"\u00E9\u20AC\uF8FF", true},
    {65001, "\xC3\xA9\xE2", u"\u00E9?", false},
    {1200, "A\0\x3A\x26"s, u"A\u263A", true},

    // Vietnamese tone marks are separate bytes and compose with the letter before them.
    {1258, "a\xEC", u"\u00E1", false},              // á has a byte of its own
    {1258, "\xE2\xEC" "b", u"\u1EA5b", true},        // â + acute
    {1258, "\xF5\xF2", u"\u1EE3", true},             // ơ + dot below
    {1258, "\xDD\xD2\xCC", u"\u1EEC\u0300", false},  // Ư + hook above, then a spare grave
    {1258, "1\xDE", u"1\u0303", true},               // a digit takes no tone

    {932, "A\x82", u"A?", false},
    {932, "\x82\xA0\x83\x5C", u"\u3042\u30BD", true},
    {932, "\x82\x20" "A", u"? A", false},
    {936, "ab\xC4", u"ab?", false},
    {936, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D", true},
    {949, "\xB0", u"?", false},
    {949, "\xB0\xA1\xC7\xD1", u"\uAC00\uD55C", true},
    {950, "\xA4", u"?", false},
    {950, "\xA4\xA4\xA3\xE1", u"\u4E2D\u20AC", true},
    {1361, "\x88\x61\x5C", u"\uAC00\\", true},
};

TEST(CodePageTest, DecodesAndEncodesEachCodePage) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", "
                                    << Utf16ToUtf8(c.text));
    std::u16string text;
    ASSERT_TRUE(MultiByteToWide(c.codePage, c.bytes, text));
    EXPECT_EQ(text, c.text);
    if (c.roundTrip) {
      std::string bytes;
      ASSERT_TRUE(WideToMultiByte(c.codePage, c.text, bytes));
      EXPECT_EQ(bytes, c.bytes);
    }
  }
}

TEST(CodePageTest, SystemCodePagesStandForTheirNumbers) {
  EXPECT_EQ(SystemAnsiCodePage(), 1252u);
  EXPECT_EQ(SystemOemCodePage(), 437u);
  EXPECT_EQ(SystemMacCodePage(), 10000u);
  const struct {
    uint32_t codePage;
    std::u16string text;  // of the bytes 0x8E 0xE1
  } cases[] = {
      {CP_ACP_, u"\u017D\u00E1"},
      {CP_THREAD_ACP_, u"\u017D\u00E1"},
      {CP_OEMCP_, u"\u00C4\u00DF"},
      {CP_MACCP_, u"\u00E9\u00B7"},
  };
  for (const auto& c : cases) {
    std::u16string text;
    ASSERT_TRUE(MultiByteToWide(c.codePage, "\x8E\xE1", text));
    EXPECT_EQ(text, c.text) << "code page " << c.codePage;
    std::string bytes;
    ASSERT_TRUE(WideToMultiByte(c.codePage, c.text, bytes));
    EXPECT_EQ(bytes, "\x8E\xE1") << "code page " << c.codePage;
  }
}

TEST(CodePageTest, UnsupportedCodePageFailsAndLeavesOutputEmpty) {
  for (uint32_t codePage : {12345u, 42u, 1259u}) {
    std::u16string text = u"stale";
    EXPECT_FALSE(MultiByteToWide(codePage, "abc", text));
    EXPECT_TRUE(text.empty());
    std::string bytes = "stale";
    EXPECT_FALSE(WideToMultiByte(codePage, u"abc", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(CodePageMaxCharSize(codePage), 0);
  }
}

TEST(CodePageTest, MaxCharSize) {
  for (uint32_t codePage : {0u, 1u, 2u, 3u, 437u, 850u, 874u, 1250u, 1251u, 1252u, 1253u, 1254u,
                            1255u, 1256u, 1257u, 1258u, 10000u})
    EXPECT_EQ(CodePageMaxCharSize(codePage), 1) << "code page " << codePage;
  for (uint32_t codePage : {932u, 936u, 949u, 950u, 1361u})
    EXPECT_EQ(CodePageMaxCharSize(codePage), 2) << "code page " << codePage;
  EXPECT_EQ(CodePageMaxCharSize(65001), 4);
}

TEST(CodePageTest, EncodingReplacesWhatTheCodePageLacks) {
  const struct {
    uint32_t codePage;
    std::u16string text;
    char defaultChar;
    std::string bytes;
  } cases[] = {
      {1252, u"a\u4E2Db", '?', "a?b"},
      {1252, u"a\u4E2Db", '*', "a*b"},
      {1252, u"\U0001F600!", '?', "?!"},     // a surrogate pair is one character
      {1252, u"\xD800x", '?', "?x"},         // an unpaired surrogate
      {1252, u"e\u0301", '?', "\xE9"},       // letter + mark encodes precomposed
      {1252, u"a\u0323", '?', "a"},          // a mark with no place is dropped
      {1252, u"\u1EA1", '?', "?"},           // ạ has neither a byte nor a mark byte
      {1258, u"\u1EA1\u1EAD", '?', "a\xF2\xE2\xF2"},  // ạ ậ split into letter + mark
      {1258, u"a\u0301\u00E2\u0301", '?', "\xE1\xE2\xEC"},  // á has a byte, ấ has not
      {932, u"\u3042\u00E9\\", '?', "\x82\xA0?\\"},
      {936, u"\U0001F600a", '#', "#a"},
      {1361, u"\\\u00E9", '?', "\\?"},
      {65001, u"\xDC00" u"a", '?', "?a"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    ASSERT_TRUE(WideToMultiByte(c.codePage, c.text, bytes, c.defaultChar));
    EXPECT_EQ(bytes, c.bytes) << "code page " << c.codePage << ", " << Utf16ToUtf8(c.text);
  }
}

TEST(CodePageTest, EmptyInputConverts) {
  std::u16string text = u"stale";
  EXPECT_TRUE(MultiByteToWide(932, "", text));
  EXPECT_TRUE(text.empty());
  std::string bytes = "stale";
  EXPECT_TRUE(WideToMultiByte(1258, u"", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST(CodePageTest, ComposeCombiningMarksLeavesTextBeforeStartAlone) {
  std::u16string text = u"a\u0301a\u0301\u0323";
  ComposeCombiningMarks(text, 1);
  EXPECT_EQ(text, u"a\u0301\u00E1\u0323");  // nothing composes with á + dot below
}

TEST(CodePageTest, Utf8Helpers) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } valid[] = {
      {"plain", u"plain"},
      {"\xC3\xA9\xE1\xBB\x87", u"\u00E9\u1EC7"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const auto& c : valid) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
  const struct {
    std::string utf8;
    std::u16string utf16;
  } invalid[] = {
      {"a\xE1\xBB" "b", u"a\uFFFDb"},            // cut-off sequence is one replacement
      {"\xC0\xAF", u"\uFFFD\uFFFD"},             // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80x\xF0\x9F\x98", u"\uFFFDx\uFFFD"},
  };
  for (const auto& c : invalid) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00" u"a\xD800"), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
}

}  // namespace
