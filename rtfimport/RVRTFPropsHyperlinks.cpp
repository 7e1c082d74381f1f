// Hyperlink targets of items made inside a HYPERLINK field: the target, location and tooltip
// taken from the field instruction, and relative targets resolved against the base path.
#include "CodePage.h"
#include "RVRTFByteClass.h"
#include "RVRTFProps.h"

namespace {

// Only space, tab, CR and LF count as blanks.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// An all-blank string gives an empty result.
TRVUnicodeString Trim(const TRVUnicodeString& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Only ASCII a–z are raised; any other character is returned unchanged.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// An empty prefix matches any string; a string shorter than the prefix never matches.
bool StartsWithNoCase(const TRVUnicodeString& s, const char16_t* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || Upper(s[i]) != Upper(prefix[i])) return false;
  return true;
}

using rvrtf::HexDigitValue;

// Reads the "\o" and "\l" switches of the field's remaining instruction.
void ParseSwitches(const TRVUnicodeString& e, TRVUnicodeString& hint, TRVUnicodeString& location) {
  // For `\o "Go here" \l sec1` the hint becomes `Go here` and the location `sec1`. A quoted
  // argument ends at the next quote, an unquoted one at a space or the end, and `\"` adds a quote.
  // Switches inside quoted text are skipped, and a later switch of the same kind replaces an
  // earlier one.
  const size_t n = e.size();
  bool inQuote = false;
  size_t i = 0;
  while (i < n) {
    const char16_t c = e[i];
    if (c == u'"') {
      inQuote = !inQuote;
      ++i;
      continue;
    }
    if (c != u'\\' || inQuote || i + 2 >= n || (e[i + 1] != u'o' && e[i + 1] != u'l') ||
        e[i + 2] != u' ') {
      ++i;
      continue;
    }
    TRVUnicodeString& arg = e[i + 1] == u'o' ? hint : location;
    arg.clear();
    size_t j = i + 3;
    const bool quoted = j < n && e[j] == u'"';
    if (quoted) ++j;
    for (; j < n; ++j) {
      if (e[j] == u'\\' && j + 1 < n && e[j + 1] == u'"') {
        arg.push_back(u'"');
        ++j;
        continue;
      }
      if (quoted ? e[j] == u'"' : e[j] == u' ') break;
      arg.push_back(e[j]);
    }
    i = j + 1;
  }
}

}  // namespace

bool TRVRTFReaderProperties::GetHyperlinkInfo(TRVUnicodeString& Target, TRVUnicodeString& Hint,
                                              TRVUnicodeString& Extras) {
  if (!IsInsideHyperlink()) return false;
  // The state IsInsideHyperlink found: the first with a code starting with HYPERLINK.
  TRVRTFReaderState* st = &Reader->RTFState();
  // Searches from the current state outward through the saved states for the first field code
  // starting with HYPERLINK.
  for (size_t depth = 0; st; st = Reader->SavedState(depth++))
    if (Trim(st->FieldCode()).rfind(u"HYPERLINK", 0) == 0) break;
  if (!st) return false;
  TRVUnicodeString c = Trim(st->FieldCode());
  if (c.empty()) return false;
  // Drops one leading backslash before the keyword is checked.
  if (c[0] == u'\\') c.erase(0, 1);
  if (!StartsWithNoCase(c, u"HYPERLINK")) return false;
  int32_t start = 0, len = 0;
  Target = Reader->GetFieldCommandValueEx(c, start, len, false);
  TRVUnicodeString rest = c;
  // start is treated as 1-based, so a value starting at 11 is erased from index 10, leaving only
  // the switches and the keyword.
  if (start > 0) rest.erase(static_cast<size_t>(start - 1), static_cast<size_t>(len));
  // Nine characters: the keyword HYPERLINK itself.
  rest.erase(0, 9);
  Extras = Trim(rest);

  // Scans from the end and collapses doubled backslashes, so `C:\\dir\\a.htm` becomes
  // `C:\dir\a.htm`.
  for (size_t i = Target.size(); i >= 2; --i)
    if (Target[i - 1] == u'\\' && Target[i - 2] == u'\\') {
      Target.erase(i - 1, 1);
      --i;
    }

  TRVUnicodeString location;
  Hint.clear();
  ParseSwitches(Extras, Hint, location);
  if (!location.empty()) {
    // A location of `sec1` is appended as `#sec1`.
    if (location[0] != u'#') location.insert(location.begin(), u'#');
    Target += location;
  }

  TRVUnicodeString decoded;
  // Decodes %XX escapes, so `%20` becomes a space; `%0D` and `%0A` stay as literal text.
  for (size_t i = 0; i < Target.size(); ++i) {
    if (Target[i] == u'%' && i + 2 < Target.size() + 0 && HexDigitValue(Target[i + 1]) >= 0 &&
        HexDigitValue(Target[i + 2]) >= 0) {
      const int v = HexDigitValue(Target[i + 1]) * 16 + HexDigitValue(Target[i + 2]);
      if (v != 0x0D && v != 0x0A) {
        decoded.push_back(static_cast<char16_t>(v));
        i += 2;
        continue;
      }
    }
    decoded.push_back(Target[i]);
  }
  Target = decoded;
  if (FBasePathLinks) Target = MakeAbsoluteLink(Target, Utf8ToUtf16(BasePath));
  return true;
}

TRVUnicodeString TRVRTFReaderProperties::MakeAbsoluteLink(const TRVUnicodeString& L,
                                                          const TRVUnicodeString& B) {
  // Fragment-only links and links starting with two slashes or two backslashes are returned
  // unchanged.
  if (L.empty() || L[0] == u'#') return L;
  if (L.size() >= 2 && L[0] == L[1] && (L[0] == u'\\' || L[0] == u'/')) return L;
  if (L.find(u':') != TRVUnicodeString::npos) {
    static const char16_t* const kPrefixes[] = {u"http://", u"ftp://",    u"file://", u"gopher://",
                                                u"mailto:", u"https://",  u"news:",   u"telnet:",
                                                u"wais:",   u"www.",      u"ftp."};
    for (const char16_t* p : kPrefixes)
      if (StartsWithNoCase(L, p)) return L;
    // Links with a drive letter such as `C:` are already absolute.
    if (L.size() >= 2 && L[1] == u':') return L;
  }
  if (L[0] == u'\\' || L[0] == u'/') {
    size_t from = 0;
    const size_t scheme = B.find(u"://");
    if (scheme != TRVUnicodeString::npos) from = scheme + 3;
    const size_t cut = B.find_first_of(u"/\\?", from);
    return (cut == TRVUnicodeString::npos ? B : B.substr(0, cut)) + L;
  }
  // Plain concatenation with no separator added, so the base needs its own trailing slash.
  return B + L;
}

bool TRVRTFReaderProperties::ReadItemHyperlink(TCustomRVItemInfo& Item, int& StyleNo,
                                               TRVRawByteString& ItemText) {
  TRVUnicodeString target, hint, extras;
  if (!GetHyperlinkInfo(target, hint, extras)) return false;
  // The loaded document answers even for items going into a cell or a note.
  TRVTag tag = Item.Tag();
  RVData->ReadHyperlink(target, extras, rvlfRTF, StyleNo, tag, ItemText);
  Item.SetHint(hint);
  Item.SetTag(tag);
  return true;
}

void TRVRTFReaderProperties::InsertFieldItem(std::unique_ptr<TCustomRVItemInfo> Item, int ParaNo,
                                             TRVRTFPosition Position) {
  Item->ParaNo = ParaNo;
  Item->BeforeLoading(rvlfRTF);
  TRVRawByteString text;
  int kind = Item->StyleNo;  // the item's class fixes its kind
  // The result is not checked: outside a hyperlink the item keeps its own kind and is still
  // inserted.
  ReadItemHyperlink(*Item, kind, text);
  InsertImportedItem(text, std::move(Item), Position);
}
