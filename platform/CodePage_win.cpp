// Code-page conversion through the Win32 national-language functions. UTF-16 as bytes and
// the composition of Vietnamese marks come from CodePage.cpp.
#ifdef _WIN32

#include <windows.h>

#include <climits>

#include "CodePage.h"
#include "CodePageParts.h"

namespace {

// Conversion flags as the reader has always asked for them.
constexpr DWORD kToWideFlags = MB_PRECOMPOSED | MB_USEGLYPHCHARS;
constexpr DWORD kFromWideFlags = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR;

// Code pages whose conversions refuse any flag (and, from UTF-16, a default character).
bool RefusesFlags(uint32_t codePage) {
  return codePage == CP_UTF8_ || codePage == 65000 || codePage == 42 || codePage == 54936 ||
         codePage == 52936 || (codePage >= 50220 && codePage <= 50229) ||
         (codePage >= 57002 && codePage <= 57011);
}

// UTF-16 as bytes, which the Win32 functions do not offer.
bool IsUtf16(uint32_t codePage) { return codePage == 1200 || codePage == 1201; }

bool Supported(uint32_t codePage) {
  CPINFO info;
  return GetCPInfo(codePage, &info) != FALSE;
}

}  // namespace

uint32_t SystemAnsiCodePage() { return GetACP(); }

uint32_t SystemOemCodePage() { return GetOEMCP(); }

uint32_t SystemMacCodePage() {
  // What CP_MACCP stands for: the Macintosh code page of the system locale.
  DWORD codePage = 0;
  if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTMACCODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(WCHAR)) == 0 ||
      codePage < 10000) {
    return 10000;
  }
  return codePage;
}

int CodePageMaxCharSize(uint32_t codePage) {
  if (IsUtf16(codePage)) return 2;
  CPINFO info;
  return GetCPInfo(codePage, &info) ? static_cast<int>(info.MaxCharSize) : 0;
}

bool MultiByteToWide(uint32_t codePage, std::string_view bytes, std::u16string& out) {
  out.clear();
  if (IsUtf16(codePage)) {
    rvcodepage::DecodeUtf16(bytes, codePage == 1201, out);
    return true;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  if (bytes.empty()) return Supported(codePage);
  const DWORD flags = RefusesFlags(codePage) ? 0 : kToWideFlags;
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) return false;
  out.resize(static_cast<size_t>(length));
  if (MultiByteToWideChar(codePage, flags, bytes.data(), size,
                          reinterpret_cast<LPWSTR>(out.data()), length) != length) {
    out.clear();
    return false;
  }
  // The system leaves a letter and a following mark apart; the document wants one letter.
  ComposeCombiningMarks(out);
  return true;
}

bool WideToMultiByte(uint32_t codePage, std::u16string_view text, std::string& out,
                     char defaultChar) {
  out.clear();
  if (IsUtf16(codePage)) {
    rvcodepage::EncodeUtf16(text, codePage == 1201, out);
    return true;
  }
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  if (text.empty()) return Supported(codePage);
  const bool plain = RefusesFlags(codePage);
  const DWORD flags = plain ? 0 : kFromWideFlags;
  const char defaultString[2] = {defaultChar, '\0'};
  const LPCSTR substitute = plain ? nullptr : defaultString;
  const auto* wide = reinterpret_cast<LPCWSTR>(text.data());
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, flags, wide, size, nullptr, 0, substitute, nullptr);
  if (length <= 0) return false;
  out.resize(static_cast<size_t>(length));
  if (WideCharToMultiByte(codePage, flags, wide, size, out.data(), length, substitute,
                          nullptr) != length) {
    out.clear();
    return false;
  }
  return true;
}

#endif  // _WIN32
