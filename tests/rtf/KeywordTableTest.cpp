// The keyword table: order, counts by kind and by what it formats, and the lookup.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RVRTFKeywords.h"

namespace {

// Bytes are compared as unsigned, so 0xff sorts after every ASCII letter whether or not char is
// signed.
bool ByteLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The plain binary search the lookup must agree with.
int ReferenceFind(std::string_view kw) {
  // The range narrows until lo and hi are adjacent, then both ends are tested, so the first and
  // last entries are reachable. It relies on the table being sorted by ByteLess.
  int lo = 0, hi = RVRTFKeywordCount - 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (RVRTFKeywordTable[mid].Keyword == kw) return mid;
    if (ByteLess(RVRTFKeywordTable[mid].Keyword, kw))
      lo = mid;
    else
      hi = mid;
  }
  if (RVRTFKeywordTable[lo].Keyword == kw) return lo;
  if (RVRTFKeywordTable[hi].Keyword == kw) return hi;
  return -1;
}

}  // namespace

TEST(KeywordTable, SortedByteWiseWithOneDuplicate) {
  int duplicates = 0;
  for (int i = 1; i < RVRTFKeywordCount; ++i) {
    const auto& a = RVRTFKeywordTable[i - 1];
    const auto& b = RVRTFKeywordTable[i];
    // Both "pnuld" records must agree in code and default, so the result is the same whichever
    // copy a lookup lands on.
    if (a.Keyword == b.Keyword) {
      ++duplicates;
      EXPECT_EQ(a.Keyword, "pnuld");
      EXPECT_EQ(a.Idx, b.Idx);
      EXPECT_EQ(a.DefValue, b.DefValue);
      continue;
    }
    EXPECT_TRUE(ByteLess(a.Keyword, b.Keyword)) << a.Keyword << " before " << b.Keyword;
  }
  EXPECT_EQ(duplicates, 1);
}

TEST(KeywordTable, CountsByKindAndAffect) {
  std::map<int, int> kinds, affects;
  for (const auto& r : RVRTFKeywordTable) {
    ++kinds[r.Kwd];
    ++affects[r.AffectTo];
  }
  // The kind counts 10+14+76+330+3 add up to 433, so every record has one of these five kinds.
  EXPECT_EQ(RVRTFKeywordCount, 433);
  EXPECT_EQ(kinds[rtf_kwd_Char], 10);
  EXPECT_EQ(kinds[rtf_kwd_WideChar], 14);
  EXPECT_EQ(kinds[rtf_kwd_Dest], 76);
  EXPECT_EQ(kinds[rtf_kwd_Prop], 330);
  EXPECT_EQ(kinds[rtf_kwd_Spec], 3);
  // "cs" counts as character formatting: it changes the character state's style.
  EXPECT_EQ(affects[rtf_af_CharProp], 40);
  EXPECT_EQ(affects[rtf_af_ParaProp], 78);
  EXPECT_EQ(affects[rtf_af_BothProp], 0);
  // 433-40-78 leaves 315 records that change no formatting state.
  EXPECT_EQ(affects[rtf_af_None], 433 - 40 - 78);
}

TEST(KeywordTable, LookupAgreesWithBinarySearch) {
  for (int i = 0; i < RVRTFKeywordCount; ++i) {
    std::string_view kw = RVRTFKeywordTable[i].Keyword;
    int found = FindKeyword(kw);
    ASSERT_GE(found, 0) << kw;
    // The index found may be the other "pnuld" copy, so the test compares the keyword, not the
    // position.
    EXPECT_EQ(RVRTFKeywordTable[found].Keyword, kw);
    EXPECT_GE(ReferenceFind(kw), 0) << kw;
  }
  // Near misses, case and prefixes: never found.
  for (const char* miss : {"B", "Par", "pa", "pard0", "", "zzz", "\x01", "\xff", "brdr", "ul_"}) {
    EXPECT_EQ(FindKeyword(miss), -1) << miss;
    EXPECT_EQ(ReferenceFind(miss), -1) << miss;
  }
}

TEST(KeywordTable, HashReadingPastTheWordIgnoresWhatFollows) {
  // Every length from one letter to beyond two groups of eight, and every word of the table,
  // followed by bytes that must not count.
  std::vector<std::string> words;
  // Lengths 1 to 20 cover partial, one and two full groups of eight, plus a remainder.
  for (size_t n = 1; n <= 20; ++n) words.push_back(std::string("abcdefghijklmnopqrstuvwxyz").substr(0, n));
  for (int i = 0; i < RVRTFKeywordCount; ++i) words.emplace_back(RVRTFKeywordTable[i].Keyword);
  for (const std::string& w : words) {
    // The padding holds a parameter digit, a following control word and 0xff bytes.
    // KeywordHashOverreading must ignore all of them and hash only the first w.size() bytes.
    const std::string padded = w + "7\\par\xff\xff\xff";
    EXPECT_EQ(KeywordHashOverreading(padded.data(), w.size()), KeywordHash(w)) << w;
  }
  // Words that differ only in the last letter must hash apart.
  EXPECT_NE(KeywordHash("brdrw"), KeywordHash("brdrs"));
}

TEST(KeywordTable, SpecialRecordsCarryTheirCodes) {
  struct Case {
    const char* kw;
    TRVRTFKeywordType kind;
    int idx;
    int def;
  };
  // Characters carry their 8-bit code (and, for wide ones, the UTF-16 code as default).
  const Case cases[] = {
      {"par", rtf_kwd_Char, '\n', 0},
      {"\n", rtf_kwd_Char, '\n', 0},
      {"line", rtf_kwd_Char, '\r', 0},
      {"~", rtf_kwd_Char, 0xA0, 0},
      {"bullet", rtf_kwd_WideChar, 0x95, 0x2022},
      {"zwj", rtf_kwd_WideChar, 0, 0x200D},
      {"bin", rtf_kwd_Spec, specBin, 0},
      {"'", rtf_kwd_Spec, specHexChar, 0},
      {"*", rtf_kwd_Spec, specSkipUnknown, 0},
      {"pict", rtf_kwd_Dest, destPict, 0},
      {"result", rtf_kwd_Dest, destObjResult, 0},
      {"tc", rtf_kwd_Dest, destSkip, 0},
      {"highlight", rtf_kwd_Prop, ipHighlight, 0},
      {"pard", rtf_kwd_Prop, ipResetPara, 0},
      {"plain", rtf_kwd_Prop, ipResetChar, 0},
      {"sectd", rtf_kwd_Prop, ipResetSect, 0},
      {"u", rtf_kwd_Prop, ipUnicodeChar, 0},
      {"uc", rtf_kwd_Prop, ipUnicodeSkip, 1},
      {"page", rtf_kwd_Prop, ipPage, 0},
      {"v", rtf_kwd_Prop, ipHidden, 1},
      {"trowd", rtf_kwd_Prop, ipResetRow, 0},
      {"fs", rtf_kwd_Prop, ipFontSize, 24},
  };
  for (const auto& c : cases) {
    int i = FindKeyword(c.kw);
    ASSERT_GE(i, 0) << c.kw;
    EXPECT_EQ(RVRTFKeywordTable[i].Kwd, c.kind) << c.kw;
    EXPECT_EQ(RVRTFKeywordTable[i].Idx, c.idx) << c.kw;
    EXPECT_EQ(RVRTFKeywordTable[i].DefValue, c.def) << c.kw;
  }
  // Every code is one its dispatcher knows; characters are 8-bit.
  auto lastCode = [](TRVRTFKeywordType kind) -> int {
    switch (kind) {
      case rtf_kwd_Prop: return ipEndnoteNumbering;
      case rtf_kwd_Dest: return destUd;
      case rtf_kwd_Spec: return specSkipUnknown;
      default: return 255;
    }
  };
  for (const auto& r : RVRTFKeywordTable) {
    EXPECT_GE(r.Idx, 0) << r.Keyword;
    EXPECT_LE(r.Idx, lastCode(r.Kwd)) << r.Keyword;
  }
}
