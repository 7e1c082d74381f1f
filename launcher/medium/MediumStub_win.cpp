// Stands in for the programs of the installation medium (installers, PDF reader) in tests and
// demonstrations: records how it was started as one JSON line in stub-calls.jsonl in the
// medium's root folder, then exits. With MEDIUM_STUB_LINGER_MS set it first stays alive that
// long and then also records its end in stub-ends.jsonl, so tests can see it outlive the launcher.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring Folder(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The medium's root is the nearest folder upwards that holds the launcher, autorun.exe.
std::wstring MediumRoot(const std::wstring& exe) {
  std::wstring folder = Folder(exe);
  for (std::wstring f = folder; !f.empty();) {
    if (FileExists(f + L"autorun.exe")) return f;
    f = Folder(f.substr(0, f.size() - 1));
  }
  return folder;
}

std::string Utf8(const std::wstring& s) {
  if (s.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string JsonString(const std::wstring& s) {
  std::string out = "\"";
  for (char c : Utf8(s)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::wstring CurrentFolder() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring s(n, L'\0');
  const DWORD got = GetCurrentDirectoryW(n, s.data());
  s.resize(got);
  return s;
}

// Appends one line; FILE_APPEND_DATA keeps lines of stubs started together whole.
void AppendLine(const std::wstring& file, const std::string& line) {
  HANDLE h = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(h);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring exe = ModulePath();
  const std::wstring root = MediumRoot(exe);
  const std::string record = "{\"exe\":" + JsonString(exe) + ",\"cmdline\":" + JsonString(GetCommandLineW()) +
                             ",\"cwd\":" + JsonString(CurrentFolder()) + "}\n";
  AppendLine(root + L"stub-calls.jsonl", record);

  wchar_t linger[32];
  const DWORD n = GetEnvironmentVariableW(L"MEDIUM_STUB_LINGER_MS", linger, 32);
  if (n > 0 && n < 32) {
    Sleep(static_cast<DWORD>(std::wcstoul(linger, nullptr, 10)));
    AppendLine(root + L"stub-ends.jsonl", "{\"exe\":" + JsonString(exe) + "}\n");
  }
  return 0;
}
