// The reader's keyword table: one record per control word, sorted byte-wise, and its lookup.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "RVRTFForceInline.h"
#include "RVRTFTypes.h"

/// One control word: its name, default parameter, whether the default always replaces the
/// written parameter, its kind, the kind-specific index and what it formats.
struct TRVRTFsymbol {
  std::string_view Keyword;
  int32_t DefValue;
  bool UseDef;
  TRVRTFKeywordType Kwd;
  int32_t Idx;
  TRVRTFKeywordAffect AffectTo;
};

/// Property codes of rtf_kwd_Prop records, dispatched by the reader's property handler.
enum TRVRTFPropCode : int32_t {
  ipBold = 0,
  ipItalic = 1,
  ipStrike = 2,
  ipUnderline = 3,
  ipUnderlineType = 4,
  ipUnderlineColor = 5,
  ipCharBiDi = 6,
  ipCharScaleX = 7,
  ipCharSpacing = 8,
  ipCaps = 9,
  ipSScript = 10,
  ipUp = 11,
  ipDown = 12,
  ipFontSize = 13,
  ipColor = 14,
  ipBackColor = 15,
  ipHighlight = 16,
  ipLanguage = 17,
  ipFont = 18,
  ipAssocFont = 19,
  ipCharset = 20,
  ipDefLanguage = 21,
  ipDefFont = 22,
  ipAnsiCodePage = 23,
  ipLeftIndent = 24,
  ipRightIndent = 25,
  ipFirstIndent = 26,
  ipSpaceBefore = 27,
  ipSpaceAfter = 28,
  ipLineSpacing = 29,
  ipLineSpacingMulti = 30,
  ipParaAlign = 31,
  ipParaBiDi = 32,
  ipOutlineLevel = 33,
  ipKeep = 34,
  ipKeepNext = 35,
  ipParaColor = 36,
  ipParaForeColor = 37,
  ipShading = 38,
  ipInTable = 39,
  ipItap = 40,
  ipListOverride = 41,
  ipListLevel = 42,
  ipNoTableEv = 43,
  ipTabPos = 44,
  ipTabAlign = 45,
  ipResetPara = 46,
  ipResetChar = 47,
  ipResetSect = 48,
  ipTabLeader = 49,
  ipListTab = 50,
  ipCharBorder = 51,
  ipParaBorderSide = 52,
  ipRowBorderSide = 53,
  ipOtherBorder = 54,
  ipCellBorderSide = 55,
  ipBorderType = 56,
  ipBorderWidth = 57,
  ipBorderColor = 58,
  ipBorderSpace = 59,
  ipColumns = 60,
  ipSectBreak = 61,
  ipPageNumX = 62,
  ipPageNumY = 63,
  ipPageNumFormat = 64,
  ipUnicodeChar = 65,
  ipUnicodeSkip = 66,
  ipPage = 67,
  ipHeaderY = 68,
  ipFooterY = 69,
  ipTitlePage = 70,
  ipHidden = 71,
  ipPaperWidth = 72,
  ipPaperHeight = 73,
  ipMarginLeft = 74,
  ipMarginRight = 75,
  ipMarginTop = 76,
  ipMarginBottom = 77,
  ipPageNumStart = 78,
  ipFacingPages = 79,
  ipMirrorMargins = 80,
  ipLandscape = 81,
  ipViewScale = 82,
  ipStyleSheetPara = 83,
  ipStyleSheetChar = 84,
  ipStyleSheetSect = 85,
  ipStyleSheetTable = 86,
  ipStyleBasedOn = 87,
  ipStyleNext = 88,
  ipStyleLink = 89,
  ipStyleAdditive = 90,
  ipStyleHidden = 91,
  ipStyleQuickAccess = 92,
  ipViewZoom = 93,
  ipFootnoteRestart = 94,
  ipFootnoteAlt = 95,
  ipFootnoteChar = 96,
  ipRowEnd = 97,
  ipCellEnd = 98,
  ipLastRow = 99,
  ipRowAlign = 100,
  ipRowGapH = 101,
  ipRowLeft = 102,
  ipRowHeight = 103,
  ipRowHeading = 104,
  ipRowPaddingL = 105,
  ipRowPaddingT = 106,
  ipRowPaddingR = 107,
  ipRowPaddingB = 108,
  ipRowUsePaddingL = 109,
  ipRowUsePaddingT = 110,
  ipRowUsePaddingR = 111,
  ipRowUsePaddingB = 112,
  ipRowSpacingL = 113,
  ipRowSpacingT = 114,
  ipRowSpacingR = 115,
  ipRowSpacingB = 116,
  ipRowUseSpacingL = 117,
  ipRowUseSpacingT = 118,
  ipRowUseSpacingR = 119,
  ipRowUseSpacingB = 120,
  ipRowBestWidth = 121,
  ipRowWidthUnits = 122,
  ipRowKeep = 123,
  ipCellVMerge = 124,
  ipCellHMerge = 125,
  ipCellTextFlow = 126,
  ipCellBestWidth = 127,
  ipCellWidthUnits = 128,
  ipCellColor = 129,
  ipCellForeColor = 130,
  ipCellShading = 131,
  ipCellVAlign = 132,
  ipCellX = 133,
  ipDocViewCellWidth = 134,
  ipDocViewCellHeight = 135,
  ipDocViewTableWidth = 136,
  ipDocViewCellWidthTw = 137,
  ipDocViewCellHeightTw = 138,
  ipDocViewTableWidthTw = 139,
  ipFontFamily = 140,
  ipRed = 141,
  ipGreen = 142,
  ipBlue = 143,
  ipPicW = 144,
  ipPicH = 145,
  ipPicScaleX = 146,
  ipPicScaleY = 147,
  ipResetRow = 148,
  ipPicWGoal = 149,
  ipPicHGoal = 150,
  ipWBMWidthBytes = 151,
  ipWBMBitsPixel = 152,
  ipWBMPlanes = 153,
  ipPicType = 154,
  ipWMetafile = 155,
  ipPicBmp = 156,
  ipObjType = 157,
  ipObjW = 158,
  ipObjH = 159,
  ipPNSecLvl = 160,
  ipPNLevel = 161,
  ipPNHang = 162,
  ipPNType = 163,
  ipPNBold = 164,
  ipPNItalic = 165,
  ipPNUnderline = 166,
  ipPNStrike = 167,
  ipPNColor = 168,
  ipPNFont = 169,
  ipPNFontSize = 170,
  ipPNIndent = 171,
  ipPNSpace = 172,
  ipPNAlign = 173,
  ipPNStart = 174,
  ipListId = 175,
  ipListSimple = 176,
  ipLevelStartAt = 177,
  ipLevelNfc = 178,
  ipLevelJc = 179,
  ipLevelOld = 180,
  ipLevelIndent = 181,
  ipLevelSpace = 182,
  ipLevelFollow = 183,
  ipLevelLegal = 184,
  ipLevelNoRestart = 185,
  ipListOverrideCount = 186,
  ipListOverrideStartAt = 187,
  ipFootnoteNumbering = 188,
  ipEndnoteNumbering = 189,
};

/// The record a property code changes, for the codes the property dispatcher passes on to a
/// record's handler; `None` for the codes it handles itself or ignores.
enum class TRVRTFPropRecord : uint8_t { None, Char, Para, Border, SectionOrDoc, Row };

constexpr TRVRTFPropRecord PropertyRecord(int32_t code) {
  using R = TRVRTFPropRecord;
  if ((code >= ipBold && code <= ipLanguage && code != ipHighlight) || code == ipUnicodeSkip)
    return R::Char;
  if ((code >= ipLeftIndent && code <= ipTabAlign) || code == ipTabLeader || code == ipListTab)
    return R::Para;
  if (code >= ipCharBorder && code <= ipBorderSpace) return R::Border;
  if ((code >= ipColumns && code <= ipPageNumFormat) || (code >= ipHeaderY && code <= ipTitlePage) ||
      (code >= ipPaperWidth && code <= ipViewScale) || code == ipViewZoom ||
      code == ipFootnoteRestart || code == ipFootnoteNumbering || code == ipEndnoteNumbering)
    return R::SectionOrDoc;
  if (code >= ipLastRow && code <= ipDocViewTableWidthTw) return R::Row;
  return R::None;
}

/// Destination codes of rtf_kwd_Dest records, dispatched by the reader's ChangeDestination.
/// The style-sheet entry codes and destPNSecLvl are reached from properties, not from the table.
enum TRVRTFDestCode : int32_t {
  destNone = 0,
  destShpPict = 1,
  destNonShpPict = 2,
  destPict = 3,
  destSkip = 4,
  destFontTable = 5,
  destStyleSheet = 6,
  destColorTable = 7,
  destStyleEntryPara = 8,
  destStyleEntryChar = 9,
  destStyleEntrySect = 10,
  destStyleEntryTable = 11,
  destBookmarkStart = 12,
  destInfo = 13,
  destAuthor = 14,
  destTitle = 15,
  destDocComment = 16,
  destField = 17,
  destFieldInst = 18,
  destFieldResult = 19,
  destNestTableProps = 20,
  destHeader = 21,
  destFooter = 22,
  destHeaderL = 23,
  destFooterL = 24,
  destHeaderR = 25,
  destFooterR = 26,
  destHeaderF = 27,
  destFooterF = 28,
  destFootnote = 29,
  destPNTextAfter = 30,
  destPNTextBefore = 31,
  destPN = 32,
  destPNSecLvl = 33,
  destListTable = 34,
  destList = 35,
  destListName = 36,
  destListLevel = 37,
  destLevelText = 38,
  destLevelNumbers = 39,
  destListOverrideTable = 40,
  destListOverride = 41,
  destListOverrideLevel = 42,
  destObject = 43,
  destObjData = 44,
  destObjResult = 45,
  destUpr = 46,
  destUd = 47,
};

/// Actions of rtf_kwd_Spec records, dispatched by the reader's HandleSpecial.
enum TRVRTFSpecialCode : int32_t {
  specBin = 0,          // "\bin": binary data follows
  specHexChar = 1,      // "\'": two hexadecimal digits follow
  specSkipUnknown = 2,  // "\*": skip the group if its control word is unknown
};

constexpr int RVRTFKeywordCount = 433;
extern const TRVRTFsymbol RVRTFKeywordTable[RVRTFKeywordCount];

/// Hash of a control word, taken from its bytes eight at a time: whole groups of eight, then
/// the bytes left over as one group padded with zero bytes, each group mixed in by a multiply.
/// `Tail(p, n)` gives the group of the last n (1 to 7) bytes at p.
template <class TTail>
inline uint32_t KeywordHashOf(const char* p, size_t n, TTail Tail) {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15u;
  uint64_t hash = static_cast<uint64_t>(n) * kMul;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t group;
    std::memcpy(&group, p, sizeof group);
    hash = (hash ^ group) * kMul;
  }
  if (n > 0) hash = (hash ^ Tail(p, n)) * kMul;
  return static_cast<uint32_t>(hash >> 32);
}

/// The hash of any word: the last group is copied byte by byte.
inline uint32_t KeywordHash(std::string_view Keyword) {
  return KeywordHashOf(Keyword.data(), Keyword.size(), [](const char* p, size_t n) {
    uint64_t group = 0;
    std::memcpy(&group, p, n);
    return group;
  });
}

/// The same hash for a word that at least seven readable bytes follow: the last group is one
/// load with the bytes after the word masked off.
inline uint32_t KeywordHashOverreading(const char* p, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    return KeywordHashOf(p, n, [](const char* q, size_t k) {
      uint64_t group;
      std::memcpy(&group, q, sizeof group);
      return group & (~uint64_t{0} >> (64 - 8 * k));
    });
  } else {
    return KeywordHash(std::string_view(p, n));
  }
}

/// A slot of the keyword index: open addressing from the slot the hash's top bits name.
struct TRVRTFKeywordSlot {
  uint32_t Hash = 0;
  uint16_t Record = 0;  // record number + 1; 0 is a free slot
};
constexpr int kRVRTFKeywordSlotBits = 11;  // five times the table's size: few words share a slot
constexpr size_t kRVRTFKeywordSlots = size_t(1) << kRVRTFKeywordSlotBits;

/// The index, built on first use: the keyword table is another file's global, and not every
/// compiler initialises it before a global of the index's file.
const TRVRTFKeywordSlot* RVRTFKeywordIndex();

/// Whether n bytes at a and b agree, compared a word at a time: the first and last words of a
/// short stretch overlap rather than leaving a tail to compare byte by byte.
inline bool RVRTFSameBytes(const char* a, const char* b, size_t n) {
  auto load8 = [](const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  auto load4 = [](const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (load8(a + i) != load8(b + i)) return false;
    return load8(a + n - 8) == load8(b + n - 8);
  }
  if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

/// Index of the record for `Keyword` (case-sensitive), or -1, for a word whose KeywordHash the
/// caller already has. Gives the same answers as a plain binary search over the sorted table;
/// where the table holds a word twice, the first record is found. A lookup usually reads one
/// slot, whose stored hash rules out other words without touching the table, and compares the
/// word with one record. Forced inline: in the scanner the call would cost about a third of
/// the lookup.
RVRTF_FORCE_INLINE int FindKeyword(std::string_view Keyword, uint32_t Hash) {
  static const TRVRTFKeywordSlot* const slots = RVRTFKeywordIndex();
  for (size_t s = Hash >> (32 - kRVRTFKeywordSlotBits);; s = (s + 1) & (kRVRTFKeywordSlots - 1)) {
    const TRVRTFKeywordSlot& slot = slots[s];
    if (slot.Record == 0) return -1;
    if (slot.Hash != Hash) continue;
    const int record = slot.Record - 1;
    const std::string_view kw = RVRTFKeywordTable[record].Keyword;
    if (kw.size() == Keyword.size() && RVRTFSameBytes(kw.data(), Keyword.data(), kw.size()))
      return record;
  }
}

inline int FindKeyword(std::string_view Keyword) { return FindKeyword(Keyword, KeywordHash(Keyword)); }
