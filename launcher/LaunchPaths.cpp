// The launcher's relative file names and how the launch actions put them together.
#include "LaunchPaths.h"

namespace {
// Three of these end in a space that is part of the path the shell receives.
constexpr wchar_t kPdfReader[] = L"PdfFiles\\FoxitReader\\Foxit Reader.exe ";
// Each name is relative to the executable's folder; the functions below append it to exeFolder as
// it stands.
constexpr wchar_t kUserGuide[] = L"hdsd.pdf";
constexpr wchar_t kProductSetup[] = L"setup.exe ";
constexpr wchar_t kReaderSetup[] = L"foxit\\Setup.exe";
constexpr wchar_t kFolder80Setup[] = L"80\\setup.exe ";
constexpr wchar_t kSetup69[] = L"setup69.exe";
constexpr wchar_t kIntroduction[] = L"gioithieu.rtf";
}  // namespace

// Example: "C:\App\run.exe" gives "C:\App\". "run.exe" gives an empty string.
std::wstring ExtractFilePath(const std::wstring& fileName) {
  const size_t last = fileName.find_last_of(L"\\/");
  return last == std::wstring::npos ? std::wstring() : fileName.substr(0, last + 1);
}

std::wstring QuoteArgument(const std::wstring& path) {
  // Example: "C:\My App\hdsd.pdf" becomes "\"C:\My App\hdsd.pdf\"". A path without a space or tab
  // is returned unchanged.
  if (path.find_first_of(L" \t") == std::wstring::npos) return path;
  return L"\"" + path + L"\"";
}

TShellAction UserGuideAction(const std::wstring& exeFolder) {
  // Only the parameters are quoted. File travels on its own as the shell's file argument, so it
  // needs no quotes.
  return {exeFolder + kPdfReader, QuoteArgument(exeFolder + kUserGuide)};
}

TShellAction InstallProductAction(const std::wstring& exeFolder) {
  // No parameters, so ShellOpen passes null for them.
  return {exeFolder + kProductSetup, std::nullopt};
}

TShellAction InstallReaderAction(const std::wstring& exeFolder) {
  return {exeFolder + kReaderSetup, std::nullopt};
}

TShellAction InstallFolder80Action(const std::wstring& exeFolder) {
  return {exeFolder + kFolder80Setup, std::nullopt};
}

std::wstring Setup69Path(const std::wstring& exeFolder) { return exeFolder + kSetup69; }

std::wstring IntroductionPath(const std::wstring& exeFolder) { return exeFolder + kIntroduction; }

// Example: "C:\A B\x.exe" with "/s" gives "\"C:\A B\x.exe\" /s". With empty params, only the
// quoted program remains.
std::wstring RunProcessCommandLine(const std::wstring& fileName, const std::wstring& params) {
  std::wstring line = QuoteArgument(fileName);
  if (!params.empty()) line += L" " + params;
  return line;
}
