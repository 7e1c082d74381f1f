// Checks the run-and-wait routine under Wine: run by launcher_e2e.py with the path of a medium's
// stub program. Prints one line per check and exits 1 when one fails.
#include <windows.h>

#include <cstdio>
#include <string>

#include "LaunchActions_win.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: runprocess_check STUB.exe\n");
    return 2;
  }
  const std::wstring stub = argv[1];
  // The stub stays alive this long, so waiting and not waiting can be told apart.
  SetEnvironmentVariableW(L"MEDIUM_STUB_LINGER_MS", L"1500");

  DWORD start = GetTickCount();
  const bool waited = RunProcess(stub, L"", SW_SHOWNORMAL, true);
  Check(waited && GetTickCount() - start >= 1400, "with waiting on, it returns true once the program has ended");

  start = GetTickCount();
  const bool missing = RunProcess(ExtractFilePath(stub) + L"setup69.exe", L"", SW_SHOWNORMAL, true);
  Check(!missing && GetTickCount() - start < 1000, "a missing program: false at once, nothing to wait for");

  start = GetTickCount();
  const bool started = RunProcess(stub, L"/quiet /log x.txt", SW_SHOWNORMAL, false);
  Check(started && GetTickCount() - start < 1000, "without waiting it returns true at once");
  Sleep(2500);  // let the last stub record its end before the caller reads the records
  return failures ? 1 : 0;
}
