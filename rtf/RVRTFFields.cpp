// Fields (instruction arguments, pictures linked by INCLUDEPICTURE / IMPORT, SYMBOL, SEQ),
// footnotes and endnotes, and headers and footers.
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "CodePage.h"
#include "GraphicHandler.h"
#include "RVRTF.h"
#include "RVRTFByteClass.h"

namespace {

/// A number in a field instruction that is not one; the read ends with rtf_ec_Exception.
class EFieldNumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr size_t npos = TRVUnicodeString::npos;

TRVUnicodeString Trim(const TRVUnicodeString& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return s.substr(b, e - b);
}

/// Whether s starts with the upper-case ASCII word, compared without regard to case.
bool StartsWithUpper(const TRVUnicodeString& s, std::string_view word) {
  if (s.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char16_t c = s[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != static_cast<char16_t>(word[i])) return false;
  }
  return true;
}

bool Contains(const TRVUnicodeString& s, std::u16string_view part) { return s.find(part) != npos; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// A decimal integer with an optional sign, nothing else; throws when it is not one or does
/// not fit in 32 bits.
int32_t ParseInt32(std::u16string_view t) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
  if (i == t.size()) throw EFieldNumberError("Not an integer");
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) throw EFieldNumberError("Not an integer");
    v = v * 10 + (t[i] - u'0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) throw EFieldNumberError("Integer overflow");
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) throw EFieldNumberError("Integer overflow");
  return static_cast<int32_t>(v);
}

/// A real number written with '.', rounded to the nearest integer (halves to even).
int32_t ParseRoundedReal(std::u16string_view t) {
  std::string ascii;
  for (char16_t c : t) {
    if (c > 0x7F) throw EFieldNumberError("Not a number");
    ascii.push_back(static_cast<char>(c));
  }
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  if (first != last && *first == '+') ++first;
  double v = 0;
  auto [end, err] = std::from_chars(first, last, v, std::chars_format::general);
  if (err != std::errc() || end != last || !std::isfinite(v)) throw EFieldNumberError("Not a number");
  const double r = std::nearbyint(v);  // the default rounding mode: halves to even
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    throw EFieldNumberError("Number out of range");
  return static_cast<int32_t>(r);
}

using rvrtf::HexDigitValue;

/// "%" with two hexadecimal digits becomes the character of that code; line ends stay
/// encoded, since no file name holds them.
TRVUnicodeString PercentDecode(const TRVUnicodeString& s) {
  TRVUnicodeString out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'%' && i + 2 < s.size() && HexDigitValue(s[i + 1]) >= 0 &&
        HexDigitValue(s[i + 2]) >= 0) {
      const int code = HexDigitValue(s[i + 1]) * 16 + HexDigitValue(s[i + 2]);
      if (code != 13 && code != 10) {
        out.push_back(static_cast<char16_t>(code));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

/// Runs of backslashes become one (doubled backslashes are how field paths are written).
TRVUnicodeString CollapseBackslashes(const TRVUnicodeString& s) {
  TRVUnicodeString out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c != u'\\' || out.empty() || out.back() != u'\\') out.push_back(c);
  return out;
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

/// Windows device names, which open a device whatever folder or extension goes with them.
bool IsDeviceName(std::u16string_view component) {
  size_t dot = component.find(u'.');
  std::u16string_view base = component.substr(0, dot);
  while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
  std::string upper;
  for (char16_t c : base) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c == 0xB9 || c == 0xB2 || c == 0xB3) c = u'1';  // superscript digits count as digits
    if (c > 0x7F) return false;
    upper.push_back(static_cast<char>(c));
  }
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
      upper == "CONOUT$" || upper == "CLOCK$")
    return true;
  return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
         upper[3] >= '0' && upper[3] <= '9';
}

/// Whether the part of a linked file name after the base folder stays inside that folder:
/// relative, no drive, scheme or stream (no colon), no ".." that climbs out, no device.
bool StaysInsideFolder(std::u16string_view rest) {
  int depth = 0;
  size_t i = 0;
  bool any = false;
  while (i < rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::u16string_view part = rest.substr(i, j - i);
    i = j + 1;
    // Windows drops trailing dots and blanks, so "..." and ".. " climb like "..".
    size_t dots = 0;
    bool onlyDots = true;
    for (char16_t c : part) {
      if (c == u'.') ++dots;
      else if (c != u' ') onlyDots = false;
    }
    if (part.empty() || (onlyDots && dots <= 1)) continue;
    if (onlyDots) {
      if (--depth < 0) return false;
      continue;
    }
    if (IsDeviceName(part)) return false;
    ++depth;
    any = true;
  }
  return any;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instruction arguments

TRVUnicodeString TRVRTFReader::GetFieldCommandValue(const TRVUnicodeString& s) {
  int32_t start = 0, len = 0;
  return GetFieldCommandValueEx(s, start, len, true);
}

TRVUnicodeString TRVRTFReader::GetFieldCommandValueEx(const TRVUnicodeString& s,
                                                      int32_t& StartIndex, int32_t& Len,
                                                      bool IgnorePrefixes) {
  StartIndex = 0;
  Len = 0;
  const size_t n = s.size();
  if (n < 2) return {};
  // Positions below are 0-based; the value starts after a blank.
  size_t start = npos;
  for (size_t i = 1; i < n; ++i) {
    const char16_t c = s[i];
    if (c == u'\\' && !IgnorePrefixes) return {};
    if (c != u' ' && c != u'\\' && s[i - 1] == u' ') {
      start = i;
      break;
    }
  }
  if (start == npos) return {};
  // A quoted value ends at the first blank after a quote other than the opening one.
  const bool quoted = s[start] == u'"';
  size_t end = start + 1;
  for (; end < n; ++end) {
    if (s[end] != u' ') continue;
    if (!quoted || (end - 1 != start && s[end - 1] == u'"')) break;
  }
  TRVUnicodeString value = s.substr(start, end - start);
  StartIndex = static_cast<int32_t>(start + 1);
  Len = static_cast<int32_t>(end - start);
  if (value.size() >= 2 && value[0] == u'"') value = value.substr(1, value.size() - 2);
  return value;
}

// ---------------------------------------------------------------------------------------------
// Field groups

TRVRTFErrorCode TRVRTFReader::FieldInstructionEnd() {
  // Each acts only on its own instruction; their outcomes do not end the read unless a
  // handler asks to stop it.
  const TRVRTFErrorCode ec = PictureField();
  if (ec != rtf_ec_OK) return ec;
  SymbolField();
  SeqField();
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::FieldEnd() {
  TRVRTFReaderState& st = *FRTFState;
  TRVRTFErrorCode ec = rtf_ec_OK;
  if (OnNewPicture && st.FInvalidFieldPicture) {
    try {
      st.ParaProps().Finalize();
      RVGraphicHandler().AfterImportGraphic(*st.FInvalidFieldPicture);
      if (TRVRTFReaderState* outer = SavedState(0)) {
        st.FFieldCode = outer->FFieldCode;
        st.FInHyperlink = outer->FInHyperlink;
      }
      ++FStateVersion;
      UpdateTableNesting(true);
      bool inserted = false;
      OnNewPicture(*this, nullptr, st.FInvalidFieldPicture, Position, TRVUnicodeString(), inserted);
      Position = rtf_ts_ContinuePara;
    } catch (...) {
      ec = rtf_ec_Aborted;
    }
  }
  st.FFieldCode.clear();
  st.FInHyperlink = false;
  st.FFieldPictureIncluded = false;
  st.FInvalidFieldPicture.reset();
  AfterTableRow = false;
  return ec;
}

// ---------------------------------------------------------------------------------------------
// INCLUDEPICTURE and IMPORT

namespace {

/// Whether a linked picture may be loaded from `name`, which the field gave relative to
/// `base` (joined) or as it stood, with a colon (not joined). A document may only reach
/// files in the folder it came from and below.
bool LinkedNameInsideBase(const TRVUnicodeString& name, const TRVUnicodeString& base, bool joined) {
  if (!joined) return false;
  for (char16_t c : name)
    if (c < u' ') return false;
  if (name.compare(0, base.size(), base) != 0) return false;
  std::u16string_view rest(name);
  rest.remove_prefix(base.size());
  if (base.empty()) {
    if (!rest.empty() && IsSeparator(rest[0])) return false;  // a root or a network share
  } else if (!IsSeparator(base.back())) {
    // "folder" + "x" would name a sibling "folderx".
    if (rest.empty() || !IsSeparator(rest[0])) return false;
  }
  if (rest.find(u':') != std::u16string_view::npos) return false;
  return StaysInsideFolder(rest);
}

}  // namespace

TRVRTFErrorCode TRVRTFReader::PictureField() {
  AfterTableRow = false;
  if (!OnNewPicture) return rtf_ec_OK;
  TRVRTFReaderState& st = *FRTFState;
  TRVUnicodeString s = Trim(st.FFieldCode);
  if (s.empty()) return rtf_ec_OK;
  if (s[0] == u'\\') s.erase(0, 1);
  if (!StartsWithUpper(s, "INCLUDEPICTURE") && !StartsWithUpper(s, "IMPORT")) return rtf_ec_OK;
  TRVUnicodeString name = GetFieldCommandValue(s);
  if (name.empty()) return rtf_ec_OK;
  name = CollapseBackslashes(name);
  if (!FBasePath.empty() && IsSeparator(FBasePath.back()) && IsSeparator(name[0])) name.erase(0, 1);
  const bool joined = name.find(u':') == npos;
  if (joined) name = FBasePath + name;

  // The handler sees every location; only the file loading is confined to the base folder.
  auto import = [&](const TRVUnicodeString& location, std::unique_ptr<TGraphic>& graphic,
                    bool& invalid) {
    if (OnImportPicture) OnImportPicture(*this, location, graphic, invalid);
    if (!graphic && (AllowLinkedPicturesAnywhere || LinkedNameInsideBase(location, FBasePath, joined)))
      graphic = RVGraphicHandler().LoadFromFile(Utf16ToUtf8(location));
  };

  try {
    std::unique_ptr<TGraphic> graphic;
    bool invalid = false;
    import(name, graphic, invalid);
    if (!graphic || invalid) {
      const TRVUnicodeString decoded = PercentDecode(name);
      if (decoded != name) {
        std::unique_ptr<TGraphic> second;
        bool secondInvalid = false;
        import(decoded, second, secondInvalid);
        if (second) {
          graphic = std::move(second);
          invalid = secondInvalid;
          name = decoded;
        }
      }
    }
    if (!graphic) return rtf_ec_OK;
    if (invalid) {
      st.FInvalidFieldPicture = std::move(graphic);
      return rtf_ec_OK;
    }
    UpdateTableNesting(true);
    st.ParaProps().Finalize();
    RVGraphicHandler().AfterImportGraphic(*graphic);
    // The handler sees the instruction of the field around this one (a hyperlink, say).
    TRVUnicodeString own;
    const bool ownInHyperlink = st.FInHyperlink;
    TRVRTFReaderState* outer = SavedState(1);
    if (outer) {
      own = st.FFieldCode;
      st.FFieldCode = outer->FFieldCode;
      st.FInHyperlink = outer->FInHyperlink;
      ++FStateVersion;
    }
    auto restore = [&] {
      if (outer) {
        st.FFieldCode = std::move(own);
        st.FInHyperlink = ownInHyperlink;
      }
      ++FStateVersion;
    };
    bool inserted = false;
    try {
      OnNewPicture(*this, nullptr, graphic, Position, name, inserted);
    } catch (...) {
      restore();
      throw;
    }
    restore();
  } catch (const ERVRTFAbort&) {
    return rtf_ec_Aborted;
  } catch (...) {
    // Anything else that fails here (the file's loading or decoding, running out of memory
    // for a large picture, another exception of OnImportPicture or OnNewPicture) costs this
    // field its picture only: a linked file is outside the document, and a document that
    // names a missing or broken one still reads.
    return rtf_ec_OK;
  }
  Position = rtf_ts_ContinuePara;
  st.FFieldPictureIncluded = true;
  return rtf_ec_OK;
}

// ---------------------------------------------------------------------------------------------
// SYMBOL

void TRVRTFReader::SymbolField() {
  TRVRTFReaderState& st = *FRTFState;
  TRVRTFCharProperties& cp = st.CharProps();
  TRVUnicodeString s = Trim(st.FFieldCode);
  if (!StartsWithUpper(s, "SYMBOL")) return;
  // The font and size the field sets last only for its own character.
  struct Restore {
    TRVRTFCharProperties& cp;
    int32_t size;
    ~Restore() {
      cp.FSize = size;
      cp.FFontName.clear();
    }
  } restore{cp, cp.FSize};

  s = Trim(s.size() > 7 ? s.substr(7) : TRVUnicodeString());
  const size_t blank = s.find(u' ');
  if (blank == npos) return;
  const int32_t code = ParseInt32(std::u16string_view(s).substr(0, blank));

  if (size_t f = s.find(u"\\f"); f != npos) {
    const TRVUnicodeString rest = f + 3 <= s.size() ? s.substr(f + 3) : TRVUnicodeString();
    if (rest.empty() || rest[0] != u'"') return;
    const size_t close = rest.find(u'"', 1);
    if (close == npos) return;
    cp.FFontName = rest.substr(1, close - 1);
  }
  const bool unicode = Contains(s, u"\\u");
  if (size_t p = s.find(u"\\s"); p != npos) {
    TRVUnicodeString t = p + 3 <= s.size() ? s.substr(p + 3) : TRVUnicodeString();
    if (size_t b = t.find(u' '); b != npos) t.resize(b);
    cp.FSize = ParseRoundedReal(t);
  }

  if (unicode) {
    // The character belongs to the text around the field, not to the instruction.
    const TRTFrds own = st.rds;
    for (size_t k = 0; k < SaveCount; ++k) {
      const TRTFrds r = SavedState(k)->rds;
      if (r != rdsField && r != rdsFldInst) {
        st.rds = r;
        break;
      }
    }
    PutWideChar(static_cast<char16_t>(code));
    OutputChar(0, false, false);
    st.rds = own;
  } else if (code >= 0 && code <= 255) {
    OutputChar(static_cast<uint8_t>(code), false, false);
    OutputChar(0, false, false);
  }
}

// ---------------------------------------------------------------------------------------------
// SEQ

void TRVRTFReader::SeqField() {
  TRVRTFReaderState& st = *FRTFState;
  TRVUnicodeString s = Trim(st.FFieldCode);
  if (!StartsWithUpper(s, "SEQ")) {
    AfterTableRow = false;
    return;
  }
  int32_t start = 0, len = 0;
  const TRVUnicodeString name = GetFieldCommandValueEx(s, start, len, true);
  if (start > 0) s.erase(static_cast<size_t>(start - 1), static_cast<size_t>(len));
  s.erase(0, 3);

  static const char16_t* const kWords[4] = {u"alphabetic", u"ALPHABETIC", u"roman", u"ROMAN"};
  int type = 0;
  for (int i = 0; i < 4 && type == 0; ++i)
    if (Contains(s, TRVUnicodeString(u"\\* ") + kWords[i])) type = i + 1;
  for (int i = 0; i < 4 && type == 0; ++i)
    if (Contains(s, TRVUnicodeString(u"\\*") + kWords[i])) type = i + 1;

  bool reset = false;
  int32_t startFrom = 0;
  if (size_t p = s.find(u"\\r "); p != npos) {
    size_t b = p + 3, e = b;
    while (e < s.size() && IsDigit(s[e])) ++e;
    if (e > b) {
      startFrom = ParseInt32(std::u16string_view(s).substr(b, e - b));
      reset = true;
    }
  }

  if (OnNewSeq) {
    try {
      st.ParaProps().Finalize();
      OnNewSeq(*this, Position, name, static_cast<TRVRTFSeqType>(type), reset, startFrom);
      Position = rtf_ts_ContinuePara;
      st.FFieldInserted = true;
    } catch (...) {
      // A failing handler loses this number only; the read goes on.
    }
  }
  AfterTableRow = false;
}

// ---------------------------------------------------------------------------------------------
// Headers, footers and notes

TRVRTFErrorCode TRVRTFReader::StartHeaderFooter(TRVRTFHeaderFooterType type) {
  TRVRTFReaderState& st = *FRTFState;
  if (FHFRead[type]) {
    st.rds = rdsSkip;
    return rtf_ec_OK;
  }
  st.FHFType = type;
  FHFRead[type] = true;
  bool supported = false;
  if (OnHeaderFooter) OnHeaderFooter(*this, type, true, supported);
  if (!supported) st.rds = rdsSkip;
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::StartNote() {
  TRVRTFReaderState& st = *FRTFState;
  if (!OnNote || st.FInNote || st.FHFType != rtf_hf_MainText) {
    st.rds = rdsSkip;
    return rtf_ec_OK;
  }
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  if (ec != rtf_ec_OK) return ec;
  OnNote(*this, rtf_ne_Start, Position);
  Position = rtf_ts_NewPara;
  st.rds = rdsNorm;
  st.FFieldCode.clear();
  st.FInHyperlink = false;
  st.ParaProps().FInTable = false;
  st.ParaProps().FNestingLevel = 0;
  st.FInNote = true;
  CurrentNestingLevel = 0;
  return rtf_ec_OK;
}

TRVRTFErrorCode TRVRTFReader::NoteCharacter() {
  if (!OnNote) return rtf_ec_OK;
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  if (ec != rtf_ec_OK) return ec;
  State().ParaProps().Finalize();
  OnNote(*this, rtf_ne_Character, Position);
  Position = rtf_ts_ContinuePara;
  return rtf_ec_OK;
}
