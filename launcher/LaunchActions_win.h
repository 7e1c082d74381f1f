// What the launcher's buttons do on Windows: hand a file to the shell, or start a process and
// optionally wait for it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "LaunchPaths.h"

/// The folder of the running executable, with its trailing separator.
std::wstring ExeFolder();

/// Hands `action` to the shell with the verb "open" and SW_SHOWNORMAL, no working folder, and
/// returns at once. Failures are the shell's to show; nothing is reported here.
void ShellOpen(HWND owner, const TShellAction& action);

/// Starts `FileName` (with `Params` after one space when not empty) in a new console, with the
/// file's folder as its current folder and `ShowMode` as its show state. True when the process
/// was created. With `Wait`, blocks until it ends; without a process there is nothing to wait
/// for. The process and thread handles are closed before returning.
bool RunProcess(const std::wstring& FileName, const std::wstring& Params, uint16_t ShowMode, bool Wait);
