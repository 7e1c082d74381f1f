// Marker texts: every level format, placeholders in argument order, legal numbering, start
// values, restarts and bullets in their fonts.
#include <gtest/gtest.h>

#include <vector>

#include "CodePage.h"
#include "ListItems.h"
#include "RVData.h"
#include "RVStyle.h"

namespace {

// One list level: the numbering type, the format string whose placeholders are filled with level
// numbers, and the number its first marker shows.
struct LevelSpec {
  TRVListType type;
  const char* format;
  int start;
};

// Markers are added at the listed levels in document order, and the joined texts are checked after
// one recalculation; in the legal case only the last level gets the option.
struct MarkerCase {
  const char* name;
  std::vector<LevelSpec> levels;
  std::vector<int> markers;  // the level of each marker, in order
  bool legal;                // legal numbering on the deepest level
  const char* font;          // font of every level
  const char* expected;      // marker texts joined by " "
};

// In "letters and roman" the level-1 counter starts again after each level-0 marker: the levels 0,
// 1, 1, 0, 1 give A), (i), (ii), B), (i). A level that starts at 26 in lower alpha shows "z" and
// then "aa".
const MarkerCase kCases[] = {
    {"decimal", {{rvlstDecimal, "%s.", 1}}, {0, 0, 0}, false, "Arial", "1. 2. 3."},
    {"letters and roman",
     {{rvlstUpperAlpha, "%s)", 1}, {rvlstLowerRoman, "(%1:s)", 1}},
     {0, 1, 1, 0, 1},
     false, "Arial", "A) (i) (ii) B) (i)"},
    {"letters past z", {{rvlstLowerAlpha, "%s", 26}}, {0, 0}, false, "Arial", "z aa"},
    {"roman from a start value", {{rvlstUpperRoman, "%s.", 4}}, {0, 0}, false, "Arial", "IV. V."},
    {"a level may start at 0", {{rvlstDecimal, "%s", 0}}, {0, 0, 0}, false, "Arial", "0 1 2"},
    // "%s" takes the next level's number from level 0 on, as a format function fills arguments.
    {"plain placeholders take the levels in order",
     {{rvlstDecimal, "%s.", 1}, {rvlstLowerAlpha, "%s.%s)", 1}},
     {0, 1},
     false, "Arial", "1. 1.a)"},
    {"an upper level not yet counted shows its start value",
     {{rvlstDecimal, "%s.", 3}, {rvlstDecimal, "%0:s.%1:s", 1}},
     {1},
     false, "Arial", "3.1"},
    {"legal numbering shows every level in decimal",
     {{rvlstUpperRoman, "%s", 1}, {rvlstLowerAlpha, "%0:s.%1:s", 1}},
     {0, 1, 1},
     true, "Arial", "I 1.1 1.2"},
    {"a literal percent sign", {{rvlstDecimal, "%s%%", 1}}, {0}, false, "Arial", "1%"},
    {"Symbol bullet", {{rvlstBullet, "\xB7", 1}}, {0}, false, "Symbol", "\u2022"},
    {"Wingdings square", {{rvlstBullet, "\xA7", 1}}, {0}, false, "Wingdings", "\u25AA"},
    {"bullet text in the font's code page", {{rvlstBullet, "\x95", 1}}, {0}, false, "Arial",
     "\u2022"},
    // Before, the placeholder itself ("%5:s.") was shown.
    {"a number in a bullet level shows as a bullet", {{rvlstBullet, "%5:s.", 1}}, {0}, false,
     "Arial", "\u2022."},
    {"a placeholder past the marker's level is empty",
     {{rvlstDecimal, "%s-%5:s-", 1}}, {0}, false, "Arial", "1--"},
};

class MarkerTexts : public testing::TestWithParam<MarkerCase> {};

}  // namespace

TEST_P(MarkerTexts, Render) {
  const MarkerCase& c = GetParam();
  TRVStyle style;
  InitDefaultStyle(style);
  // The code page is fixed so that the byte-string bullet formats are read the same way on every
  // machine.
  style.DefCodePage = 1252;
  TCustomRVData doc(&style);
  // Add returns the new list style and then each new level, so the i-th LevelSpec becomes level i.
  TRVListInfo& list = style.ListStyles.Add();
  for (const LevelSpec& s : c.levels) {
    TRVListLevel& l = list.Levels.Add();
    l.ListType = s.type;
    l.FormatString = s.format;
    l.StartFrom = s.start;
    l.Font.Name = c.font;
    // Only the font name "Arial" gets ANSI_CHARSET; every other font here gets SYMBOL_CHARSET, and
    // the bullet cases expect different texts for the two.
    l.Font.Charset = std::string(c.font) == "Arial" ? ANSI_CHARSET : SYMBOL_CHARSET;
  }
  // The option is set on the deepest level only, so in the legal case level 0 still shows "I"
  // while the level-1 markers show "1.1" and "1.2".
  if (c.legal) list.Levels[list.Levels.Count() - 1].Options.Include(rvloLegalStyleNumbering);
  std::vector<TRVMarkerItemInfo*> markers;
  // The returned pointers are kept because AddItem takes the unique_ptr; the cast is sound since
  // each item was created as a marker.
  for (int level : c.markers)
    markers.push_back(static_cast<TRVMarkerItemInfo*>(
        doc.AddItem("", std::make_unique<TRVMarkerItemInfo>(0, level))));
  // Counters are computed once for every marker before any marker text is read.
  doc.RecalcMarkers();
  std::string got;
  // GetMarkerText returns UTF-16, which is converted to UTF-8 to compare with the literal
  // expectation; a single space goes between texts, and none before the first.
  for (const TRVMarkerItemInfo* m : markers)
    got += (got.empty() ? "" : " ") + Utf16ToUtf8(m->GetMarkerText(style));
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, MarkerTexts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MarkerCase>& i) {
                           std::string n;
                           for (const char* p = i.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });
