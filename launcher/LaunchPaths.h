// The files the launcher reads and starts, all named relative to the folder of its own
// executable and built by plain concatenation. Portable, so the strings are testable anywhere.
#pragma once
#include <optional>
#include <string>

/// The folder of a full path: everything up to and including its last '\' or '/'; empty when
/// the path has no separator.
std::wstring ExtractFilePath(const std::wstring& fileName);

/// What one shell action hands to the shell: the file to open and its parameters (none when
/// empty). Nothing checks that the file exists.
struct TShellAction {
  std::wstring File;
  std::optional<std::wstring> Parameters;
};

/// The user guide in the portable PDF reader. The guide's path is one argument: it is enclosed
/// in quotes when it contains a space, so a folder with spaces does not split it.
TShellAction UserGuideAction(const std::wstring& exeFolder);
/// The product installer.
TShellAction InstallProductAction(const std::wstring& exeFolder);
/// The PDF reader's installer.
TShellAction InstallReaderAction(const std::wstring& exeFolder);
/// The installer in subfolder 80 (no control starts it).
TShellAction InstallFolder80Action(const std::wstring& exeFolder);
/// The program that the run-and-wait handler starts (no control starts it).
std::wstring Setup69Path(const std::wstring& exeFolder);
/// The introduction document shown in the view.
std::wstring IntroductionPath(const std::wstring& exeFolder);

/// `path` as one command-line argument: enclosed in quotes when it contains a space or a tab,
/// unchanged otherwise (paths cannot contain quotes).
std::wstring QuoteArgument(const std::wstring& path);

/// The command line of the run-and-wait routine: the program, then one space and the
/// parameters when there are any. The program part is quoted when it contains a space, so
/// the system cannot take a shorter prefix of the path for the program.
std::wstring RunProcessCommandLine(const std::wstring& fileName, const std::wstring& params);
