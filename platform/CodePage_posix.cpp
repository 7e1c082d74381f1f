// Code-page conversion off Windows, through iconv: the 8-bit and double-byte code pages, and
// UTF-8 and UTF-16 as code pages. Single-byte code pages are decoded once into a 256-entry
// table and then converted without iconv; the others keep one iconv handle per thread,
// code page and direction.
#ifndef _WIN32

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "CodePageParts.h"

using namespace rvcodepage;

namespace {

enum class Kind : uint8_t { Single, Multi, Utf8, Utf16LE, Utf16BE };

// Where the Windows tables differ from iconv's.
enum : uint8_t {
  kPlain = 0,
  kC1Controls = 1,      // undefined bytes 0x80-0x9F stand for the C1 controls U+0080-U+009F
  kOemGlyphs = 2,       // control bytes show as the PC's glyphs (smileys, arrows, ...)
  kAppleLogo = 4,       // 0xF0 is the Apple logo at U+F8FF
  kWonIsBackslash = 8,  // 0x5C stays the backslash
};

struct CodePageEntry {
  uint32_t codePage;
  const char* iconvName;
  Kind kind;
  uint8_t maxCharSize;
  uint8_t fixes;
};

// Sorted by code page.
constexpr CodePageEntry kCodePages[] = {
    {437, "CP437", Kind::Single, 1, kOemGlyphs},
    {737, "CP737", Kind::Single, 1, kOemGlyphs},
    {775, "CP775", Kind::Single, 1, kOemGlyphs},
    {850, "CP850", Kind::Single, 1, kOemGlyphs},
    {852, "CP852", Kind::Single, 1, kOemGlyphs},
    {855, "CP855", Kind::Single, 1, kOemGlyphs},
    {857, "CP857", Kind::Single, 1, kOemGlyphs},
    {858, "CP858", Kind::Single, 1, kOemGlyphs},
    {860, "CP860", Kind::Single, 1, kOemGlyphs},
    {861, "CP861", Kind::Single, 1, kOemGlyphs},
    {862, "CP862", Kind::Single, 1, kOemGlyphs},
    {863, "CP863", Kind::Single, 1, kOemGlyphs},
    {864, "CP864", Kind::Single, 1, kPlain},
    {865, "CP865", Kind::Single, 1, kOemGlyphs},
    {866, "CP866", Kind::Single, 1, kOemGlyphs},
    {869, "CP869", Kind::Single, 1, kOemGlyphs},
    {874, "CP874", Kind::Single, 1, kC1Controls},
    {932, "CP932", Kind::Multi, 2, kPlain},
    {936, "CP936", Kind::Multi, 2, kPlain},
    {949, "CP949", Kind::Multi, 2, kPlain},
    {950, "CP950", Kind::Multi, 2, kPlain},
    {1200, nullptr, Kind::Utf16LE, 2, kPlain},
    {1201, nullptr, Kind::Utf16BE, 2, kPlain},
    {1250, "CP1250", Kind::Single, 1, kC1Controls},
    {1251, "CP1251", Kind::Single, 1, kC1Controls},
    {1252, "CP1252", Kind::Single, 1, kC1Controls},
    {1253, "CP1253", Kind::Single, 1, kC1Controls},
    {1254, "CP1254", Kind::Single, 1, kC1Controls},
    {1255, "CP1255", Kind::Single, 1, kC1Controls},
    {1256, "CP1256", Kind::Single, 1, kC1Controls},
    {1257, "CP1257", Kind::Single, 1, kC1Controls},
    {1258, "CP1258", Kind::Single, 1, kC1Controls},
    {1361, "JOHAB", Kind::Multi, 2, kWonIsBackslash},
    {10000, "MACINTOSH", Kind::Single, 1, kAppleLogo},
    // The Macintosh CJK pages share their double-byte layout with these encodings; iconv has
    // no Apple variants of its own.
    {10001, "SJIS", Kind::Multi, 2, kPlain},
    {10002, "BIG5", Kind::Multi, 2, kPlain},
    {10003, "EUC-KR", Kind::Multi, 2, kPlain},
    {10007, "MAC-CYRILLIC", Kind::Single, 1, kPlain},
    {10008, "GB2312", Kind::Multi, 2, kPlain},
    {10029, "MAC-CENTRALEUROPE", Kind::Single, 1, kPlain},
    {10079, "MAC-IS", Kind::Single, 1, kPlain},
    {20127, "ANSI_X3.4-1968", Kind::Single, 1, kPlain},
    {20866, "KOI8-R", Kind::Single, 1, kPlain},
    {21866, "KOI8-U", Kind::Single, 1, kPlain},
    {28591, "ISO-8859-1", Kind::Single, 1, kPlain},
    {28592, "ISO-8859-2", Kind::Single, 1, kPlain},
    {28593, "ISO-8859-3", Kind::Single, 1, kPlain},
    {28594, "ISO-8859-4", Kind::Single, 1, kPlain},
    {28595, "ISO-8859-5", Kind::Single, 1, kPlain},
    {28596, "ISO-8859-6", Kind::Single, 1, kPlain},
    {28597, "ISO-8859-7", Kind::Single, 1, kPlain},
    {28598, "ISO-8859-8", Kind::Single, 1, kPlain},
    {28599, "ISO-8859-9", Kind::Single, 1, kPlain},
    {28603, "ISO-8859-13", Kind::Single, 1, kPlain},
    {28605, "ISO-8859-15", Kind::Single, 1, kPlain},
    {51949, "EUC-KR", Kind::Multi, 2, kPlain},
    {54936, "GB18030", Kind::Multi, 4, kPlain},
    {65001, nullptr, Kind::Utf8, 4, kPlain},
};
constexpr size_t kCodePageCount = std::size(kCodePages);
static_assert(std::is_sorted(std::begin(kCodePages), std::end(kCodePages),
                             [](const CodePageEntry& a, const CodePageEntry& b) {
                               return a.codePage < b.codePage;
                             }));

// Glyphs of the PC character set for the control bytes 0x00-0x1F.
constexpr char16_t kOemGlyphTable[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char16_t kOemGlyph7F = 0x2302;

constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

uint32_t ResolveCodePage(uint32_t codePage) {
  switch (codePage) {
    case CP_ACP_:
    case CP_THREAD_ACP_:
      return SystemAnsiCodePage();
    case CP_OEMCP_:
      return SystemOemCodePage();
    case CP_MACCP_:
      return SystemMacCodePage();
    default:
      return codePage;
  }
}

// Index into kCodePages, or kCodePageCount when the code page is unknown.
size_t FindCodePage(uint32_t codePage) {
  codePage = ResolveCodePage(codePage);
  const CodePageEntry* end = std::end(kCodePages);
  const CodePageEntry* it =
      std::lower_bound(std::begin(kCodePages), end, codePage,
                       [](const CodePageEntry& e, uint32_t cp) { return e.codePage < cp; });
  return it != end && it->codePage == codePage ? static_cast<size_t>(it - kCodePages)
                                               : kCodePageCount;
}

// ---------------------------------------------------------------------------------------
// Single-byte code pages

constexpr char16_t kNoChar = 0xFFFF;

// Nonspacing marks, which an encoding drops where the code page lacks them.
bool IsCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }

struct SingleByteTable {
  bool usable = false;
  bool hasMarks = false;  // some byte decodes to a combining mark
  std::array<char16_t, 256> toWide{};
  std::vector<std::pair<char16_t, uint8_t>> fromWide;  // sorted by character

  // The byte for `c`, or -1 when the code page lacks it.
  int Encode(char16_t c) const {
    if (c < 0x80 && toWide[c] == c) return c;
    auto it = std::lower_bound(fromWide.begin(), fromWide.end(), c,
                               [](const auto& entry, char16_t key) { return entry.first < key; });
    return it != fromWide.end() && it->first == c ? it->second : -1;
  }
};

char16_t DecodeOneByte(iconv_t cd, uint8_t byte) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(byte);
  char* inPtr = &in;
  size_t inLeft = 1;
  char16_t buffer[4];
  char* outPtr = reinterpret_cast<char*>(buffer);
  size_t outLeft = sizeof buffer;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return kNoChar;
  // A decoder that waits for a combining mark hands out the byte's character only here.
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return kNoChar;
  return sizeof buffer - outLeft == sizeof(char16_t) ? buffer[0] : kNoChar;
}

void BuildSingleByteTable(const CodePageEntry& entry, SingleByteTable& table) {
  iconv_t cd = iconv_open(kNativeUtf16, entry.iconvName);
  if (cd == kNoHandle) return;
  for (int b = 0; b < 256; ++b) table.toWide[b] = DecodeOneByte(cd, static_cast<uint8_t>(b));
  iconv_close(cd);

  if (entry.fixes & kC1Controls) {
    for (int b = 0x80; b < 0xA0; ++b)
      if (table.toWide[b] == kNoChar) table.toWide[b] = static_cast<char16_t>(b);
  }
  if (entry.fixes & kAppleLogo) table.toWide[0xF0] = 0xF8FF;
  if (entry.fixes & kOemGlyphs) {
    // The controls themselves still encode to their bytes.
    for (int b = 1; b < 0x20; ++b) {
      table.fromWide.emplace_back(static_cast<char16_t>(b), static_cast<uint8_t>(b));
      table.toWide[b] = kOemGlyphTable[b];
    }
    table.fromWide.emplace_back(char16_t{0x7F}, uint8_t{0x7F});
    table.toWide[0x7F] = kOemGlyph7F;
  }

  for (int b = 0; b < 256; ++b) {
    const char16_t c = table.toWide[b];
    if (c == kNoChar) continue;
    table.fromWide.emplace_back(c, static_cast<uint8_t>(b));
    if (IsToneMark(c)) table.hasMarks = true;
  }
  // Where two bytes decode to one character, the lower byte encodes it.
  std::sort(table.fromWide.begin(), table.fromWide.end());
  table.fromWide.erase(std::unique(table.fromWide.begin(), table.fromWide.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       table.fromWide.end());
  table.usable = true;
}

// The table of a single-byte code page, built on first use; null when iconv lacks it.
const SingleByteTable* SingleTable(size_t index) {
  static std::once_flag once[kCodePageCount];
  static std::unique_ptr<SingleByteTable> tables[kCodePageCount];
  std::call_once(once[index], [index] {
    auto table = std::make_unique<SingleByteTable>();
    BuildSingleByteTable(kCodePages[index], *table);
    if (table->usable) tables[index] = std::move(table);
  });
  return tables[index].get();
}

void DecodeSingle(const SingleByteTable& table, std::string_view bytes, std::u16string& out) {
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char16_t c = table.toWide[static_cast<uint8_t>(bytes[i])];
    out[i] = c == kNoChar ? u'?' : c;
  }
}

void EncodeSingle(const SingleByteTable& table, std::u16string_view text, std::string& out,
                  char defaultChar) {
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A letter followed by marks becomes the precomposed letter when the code page has it;
    // otherwise the marks are encoded, or dropped, on their own.
    while (i + 1 < text.size() && IsToneMark(text[i + 1])) {
      const char16_t composed = Compose(c, text[i + 1]);
      if (!composed || table.Encode(composed) < 0) break;
      c = composed;
      ++i;
    }
    if (const int byte = table.Encode(c); byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    if (IsCombiningMark(c)) continue;
    if (const Composition* parts = Decompose(c)) {
      const int base = table.Encode(parts->base);
      const int mark = table.Encode(parts->mark);
      if (base >= 0 && mark >= 0) {
        out.push_back(static_cast<char>(base));
        out.push_back(static_cast<char>(mark));
        continue;
      }
    }
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    out.push_back(defaultChar);
  }
}

// ---------------------------------------------------------------------------------------
// Multi-byte code pages through iconv

// One handle per code page and direction, opened on first use by each thread.
class IconvHandles {
 public:
  IconvHandles() { handles_.fill(nullptr); }
  ~IconvHandles() {
    for (iconv_t h : handles_)
      if (h != nullptr && h != kNoHandle) iconv_close(h);
  }
  IconvHandles(const IconvHandles&) = delete;
  IconvHandles& operator=(const IconvHandles&) = delete;

  // kNoHandle when iconv lacks the code page.
  iconv_t Get(size_t index, bool toWide) {
    iconv_t& h = handles_[index * 2 + (toWide ? 1 : 0)];
    if (h == nullptr) {
      const char* name = kCodePages[index].iconvName;
      h = toWide ? iconv_open(kNativeUtf16, name) : iconv_open(name, kNativeUtf16);
    }
    return h;
  }

 private:
  std::array<iconv_t, kCodePageCount * 2> handles_;
};

IconvHandles& Handles() {
  thread_local IconvHandles handles;
  return handles;
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char b) { return static_cast<uint8_t>(b) < 0x80; });
}

bool IsAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// Every double-byte code page keeps ASCII as it is, so ASCII input needs no iconv.
void DecodeMulti(iconv_t cd, const CodePageEntry& entry, std::string_view bytes,
                 std::u16string& out) {
  if (IsAscii(bytes)) {
    out.assign(bytes.begin(), bytes.end());
    return;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // No byte yields more than one UTF-16 unit; growing below is only a safeguard.
  out.resize(bytes.size() + 2);
  size_t produced = 0;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  bool flushing = false;
  for (;;) {
    char* outPtr = reinterpret_cast<char*>(out.data() + produced);
    size_t outLeft = (out.size() - produced) * sizeof(char16_t);
    const size_t result = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                   : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    produced = out.size() - outLeft / sizeof(char16_t);
    if (result != static_cast<size_t>(-1)) {
      if (flushing) break;
      flushing = true;
      continue;
    }
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (produced == out.size()) out.resize(out.size() * 2);
    out[produced++] = u'?';
    if (error == EILSEQ) {
      // A byte that starts no character: replace it alone and go on after it.
      ++in;
      --inLeft;
    } else {
      // A character cut off by the end of the input.
      inLeft = 0;
    }
  }
  out.resize(produced);
  if (entry.fixes & kWonIsBackslash) std::replace(out.begin(), out.end(), u'\x20A9', u'\\');
}

void EncodeMulti(iconv_t cd, const CodePageEntry& entry, std::u16string_view text,
                 std::string& out, char defaultChar) {
  if (IsAscii(text)) {
    out.assign(text.begin(), text.end());
    return;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.resize(text.size() * entry.maxCharSize + 8);
  size_t produced = 0;
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  size_t inLeft = text.size() * sizeof(char16_t);
  bool flushing = false;
  for (;;) {
    char* outPtr = out.data() + produced;
    size_t outLeft = out.size() - produced;
    const size_t result = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                   : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    produced = out.size() - outLeft;
    if (result != static_cast<size_t>(-1)) {
      if (flushing) break;
      flushing = true;
      continue;
    }
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A character the code page lacks, or a surrogate pair cut off by the end.
    char16_t c;
    std::memcpy(&c, in, sizeof c);
    size_t units = 1;
    if (IsHighSurrogate(c) && inLeft >= 2 * sizeof(char16_t)) {
      char16_t next;
      std::memcpy(&next, in + sizeof c, sizeof next);
      if (IsLowSurrogate(next)) units = 2;
    }
    in += units * sizeof(char16_t);
    inLeft -= units * sizeof(char16_t);
    if (IsCombiningMark(c)) continue;
    if (produced == out.size()) out.resize(out.size() * 2);
    // ASCII stays itself even where iconv's table moved it (the backslash of JOHAB).
    out[produced++] = c < 0x80 ? static_cast<char>(c) : defaultChar;
  }
  out.resize(produced);
}

}  // namespace

uint32_t SystemAnsiCodePage() { return 1252; }
uint32_t SystemOemCodePage() { return 437; }
uint32_t SystemMacCodePage() { return 10000; }

int CodePageMaxCharSize(uint32_t codePage) {
  const size_t index = FindCodePage(codePage);
  if (index == kCodePageCount) return 0;
  const CodePageEntry& entry = kCodePages[index];
  if (entry.kind == Kind::Single && !SingleTable(index)) return 0;
  if (entry.kind == Kind::Multi && Handles().Get(index, true) == kNoHandle) return 0;
  return entry.maxCharSize;
}

bool MultiByteToWide(uint32_t codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  const size_t index = FindCodePage(codePage);
  if (index == kCodePageCount) return false;
  const CodePageEntry& entry = kCodePages[index];
  switch (entry.kind) {
    case Kind::Single: {
      const SingleByteTable* table = SingleTable(index);
      if (!table) return false;
      DecodeSingle(*table, bytes, out);
      if (!table->hasMarks) return true;
      break;
    }
    case Kind::Multi: {
      const iconv_t cd = Handles().Get(index, true);
      if (cd == kNoHandle) return false;
      DecodeMulti(cd, entry, bytes, out);
      break;
    }
    case Kind::Utf8:
      out.reserve(bytes.size());
      AppendUtf8AsUtf16(bytes, out, u'?');
      break;
    case Kind::Utf16LE:
    case Kind::Utf16BE:
      DecodeUtf16(bytes, entry.kind == Kind::Utf16BE, out);
      break;
  }
  ComposeCombiningMarks(out);
  return true;
}

bool WideToMultiByte(uint32_t codePage, std::u16string_view text, std::string& out,
                     char defaultChar) {
  out.clear();
  const size_t index = FindCodePage(codePage);
  if (index == kCodePageCount) return false;
  const CodePageEntry& entry = kCodePages[index];
  const SingleByteTable* table = nullptr;
  iconv_t cd = kNoHandle;
  if (entry.kind == Kind::Single && !(table = SingleTable(index))) return false;
  if (entry.kind == Kind::Multi && (cd = Handles().Get(index, false)) == kNoHandle) return false;

  switch (entry.kind) {
    case Kind::Single:
      EncodeSingle(*table, text, out, defaultChar);
      break;
    case Kind::Multi:
      EncodeMulti(cd, entry, text, out, defaultChar);
      break;
    case Kind::Utf8:
      out.reserve(text.size());
      AppendUtf16AsUtf8(text, out, std::string_view(&defaultChar, 1));
      break;
    case Kind::Utf16LE:
    case Kind::Utf16BE:
      EncodeUtf16(text, entry.kind == Kind::Utf16BE, out);
      break;
  }
  return true;
}

#endif  // !_WIN32
