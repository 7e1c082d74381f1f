// The launch actions' strings: the exact relative literals (three end in a space), the exe
// folder, and the quoting that keeps a guide path with spaces one argument.
#include <gtest/gtest.h>

#include "LaunchPaths.h"

namespace {

TEST(LaunchPaths, ExtractFilePathKeepsTheLastSeparator) {
  struct Case { const wchar_t* path; const wchar_t* folder; };
  const Case cases[] = {
      {L"X:\\autorun.exe", L"X:\\"},
      {L"C:\\Đĩa cài\\ORVAN 8.7\\autorun.exe", L"C:\\Đĩa cài\\ORVAN 8.7\\"},
      {L"\\\\server\\share\\a\\autorun.exe", L"\\\\server\\share\\a\\"},
      {L"Z:/tmp/m/autorun.exe", L"Z:/tmp/m/"},
      {L"autorun.exe", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
}

TEST(LaunchPaths, ActionsFromTheRootFolderKeepTheirTrailingSpaces) {
  const TShellAction guide = UserGuideAction(L"X:\\");
  EXPECT_EQ(guide.File, L"X:\\PdfFiles\\FoxitReader\\Foxit Reader.exe ");
  ASSERT_TRUE(guide.Parameters.has_value());
  EXPECT_EQ(*guide.Parameters, L"X:\\hdsd.pdf");

  struct Case { TShellAction action; const wchar_t* file; };
  const Case cases[] = {
      {InstallProductAction(L"X:\\"), L"X:\\setup.exe "},
      {InstallReaderAction(L"X:\\"), L"X:\\foxit\\Setup.exe"},
      {InstallFolder80Action(L"X:\\"), L"X:\\80\\setup.exe "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.action.File, c.file);
    EXPECT_FALSE(c.action.Parameters.has_value()) << c.file;
  }
  EXPECT_EQ(Setup69Path(L"X:\\"), L"X:\\setup69.exe");
  EXPECT_EQ(IntroductionPath(L"X:\\"), L"X:\\gioithieu.rtf");
}

// Unquoted, a reader started from "C:\Đĩa cài\" would receive "C:\Đĩa" and "cài\hdsd.pdf".
TEST(LaunchPaths, GuidePathWithSpacesIsOneQuotedArgument) {
  const std::wstring folder = L"C:\\Đĩa cài\\ORVAN 8.7\\";
  const TShellAction guide = UserGuideAction(folder);
  EXPECT_EQ(guide.File, folder + L"PdfFiles\\FoxitReader\\Foxit Reader.exe ");
  EXPECT_EQ(*guide.Parameters, L"\"C:\\Đĩa cài\\ORVAN 8.7\\hdsd.pdf\"");
  EXPECT_EQ(QuoteArgument(L"C:\\a\tb\\x"), L"\"C:\\a\tb\\x\"");
}

TEST(LaunchPaths, RunProcessCommandLine) {
  EXPECT_EQ(RunProcessCommandLine(L"X:\\setup69.exe", L""), L"X:\\setup69.exe");
  EXPECT_EQ(RunProcessCommandLine(L"X:\\setup69.exe", L"/s /v"), L"X:\\setup69.exe /s /v");
  // A program path with a space is quoted, so "C:\Program" is never tried as the program.
  EXPECT_EQ(RunProcessCommandLine(L"C:\\Đĩa cài\\setup69.exe", L""),
            L"\"C:\\Đĩa cài\\setup69.exe\"");
  EXPECT_EQ(RunProcessCommandLine(L"C:\\a b\\setup69.exe", L"-x"), L"\"C:\\a b\\setup69.exe\" -x");
}

}  // namespace
