// Code-page conversion as the platform offers it (MultiByteToWideChar / WideCharToMultiByte
// on Windows, iconv elsewhere). Code page numbers are Windows ones; 0, 1 and 2 stand for the
// system's ANSI, OEM and Macintosh code pages (1252, 437 and 10000 off Windows).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint32_t CP_ACP_ = 0;
constexpr uint32_t CP_OEMCP_ = 1;
constexpr uint32_t CP_MACCP_ = 2;
constexpr uint32_t CP_THREAD_ACP_ = 3;
constexpr uint32_t CP_UTF8_ = 65001;

/// The system's ANSI, OEM and Macintosh code pages.
uint32_t SystemAnsiCodePage();
uint32_t SystemOemCodePage();
uint32_t SystemMacCodePage();

/// Largest number of bytes one character takes in the code page (GetCPInfo's MaxCharSize);
/// 0 when the code page is not supported.
int CodePageMaxCharSize(uint32_t codePage);

/// Converts 8-bit text to UTF-16, precomposed (a base letter followed by a combining mark
/// becomes one character where Unicode has one). Returns false, leaving `out` empty, when
/// the code page is not supported; bytes that do not decode become U+003F '?'.
bool MultiByteToWide(uint32_t codePage, std::string_view bytes, std::u16string& out);

/// Converts UTF-16 to 8-bit text. Returns false, leaving `out` empty, when the code page is
/// not supported; characters the code page lacks become `defaultChar`.
bool WideToMultiByte(uint32_t codePage, std::u16string_view text, std::string& out,
                     char defaultChar = '?');

/// Replaces, from `from` on, a letter followed by one of the Vietnamese marks (combining
/// grave, acute, tilde, hook above, dot below) with the precomposed letter Unicode has for
/// the pair; repeated marks compose one after another. Marks without such a letter stay.
void ComposeCombiningMarks(std::u16string& text, size_t from = 0);

/// UTF-8 <-> UTF-16 for tools and file names; invalid input becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
/// Utf16ToUtf8 appending to `out`, for writers that build one large buffer.
void AppendUtf16ToUtf8(std::u16string_view text, std::string& out);
std::u16string Utf8ToUtf16(std::string_view text);
