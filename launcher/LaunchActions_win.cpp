// The shell and process calls behind the launcher's buttons.
#include "LaunchActions_win.h"

#include <shellapi.h>

#include <vector>

#include "ScopedWin_win.h"

// Returns an empty string when the module path cannot be read.
std::wstring ExeFolder() {
  // Grow the buffer until the whole path fits: media can sit in deep folders.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // When the path is cut short, n equals the buffer size, so n < size means the whole path fit.
    // The buffer doubles: 260, 520, 1040 and so on.
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return ExtractFilePath(std::wstring(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

void ShellOpen(HWND owner, const TShellAction& action) {
  // Nothing checks the result: the call returns whether or not the shell could open the file.
  ShellExecuteW(owner, L"open", action.File.c_str(),
                action.Parameters ? action.Parameters->c_str() : nullptr, nullptr, SW_SHOWNORMAL);
}

bool RunProcess(const std::wstring& FileName, const std::wstring& Params, uint16_t ShowMode, bool Wait) {
  std::wstring commandLine = RunProcessCommandLine(FileName, Params);  // CreateProcessW may write to it
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = ShowMode;
  // The child's current folder is the program's own folder. When FileName has no separator, this
  // is empty and null is passed, so the child gets the launcher's current folder.
  const std::wstring folder = ExtractFilePath(FileName);
  PROCESS_INFORMATION info{};
  const bool created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                      CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &startup, &info) != FALSE;
  if (!created) return false;
  // The handles are closed when these owners go out of scope, which is after any wait.
  TScopedKernelHandle process(info.hProcess);
  TScopedKernelHandle thread(info.hThread);
  // Blocks the calling thread until the process ends.
  if (Wait) WaitForSingleObject(process.get(), INFINITE);
  return true;
}
