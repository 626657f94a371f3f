// SPDX-License-Identifier: Apache-2.0
// Windows: the console's code page, Ctrl+C, the module's file name and the
// wide command line, whose wildcards the program expands itself.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/AtomicFile.h"
#include "core/Process.h"
#include "core/WideText.h"

namespace ravelin {

namespace {

UINT g_consoleCodePage = 0;

void RestoreConsoleCodePage() {
  if (g_consoleCodePage != 0) SetConsoleOutputCP(g_consoleCodePage);
}

BOOL WINAPI EndOnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  AtomicFile::RemovePendingTemporary();
  // The status a shell gives a run ended by Ctrl+C; no exit handlers, as after a signal.
  TerminateProcess(GetCurrentProcess(), 130);
  return TRUE;
}

bool ValidHandle(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE;
}

// The folder part of an argument (everything up to its last separator, as typed) and its last part.
std::size_t LastPartStart(const std::string& argument) {
  const std::size_t end = argument.find_last_of("/\\:");
  return end == std::string::npos ? 0 : end + 1;
}

// The names in `folder` (as typed; "" for the current folder) that match
// `pattern`, sorted; none when it cannot be listed.
std::vector<std::string> Matches(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const std::wstring all = WideText(folder + "*");
  const HANDLE search = FindFirstFileExW(all.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  const bool dotWanted = !pattern.empty() && pattern[0] == '.';
  do {
    const std::string name = Utf8Text(found.cFileName);
    if (name == "." || name == ".." || (name[0] == '.' && !dotWanted)) continue;
    if (MatchesWildcard(name, pattern)) names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool PrepareStandardStreams() {
  const UINT before = GetConsoleOutputCP();
  if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    g_consoleCodePage = before;
    std::atexit(RestoreConsoleCodePage);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return !ValidHandle(STD_OUTPUT_HANDLE);
}

void EndCleanlyOnInterrupt() { SetConsoleCtrlHandler(EndOnInterrupt, TRUE); }

std::string ThisProgramFile(const std::string& fallback) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return fallback;
    if (length < buffer.size()) return Utf8Text(buffer.substr(0, length));
    if (buffer.size() > 32768) return fallback;
    buffer.resize(buffer.size() * 2);
  }
}

ProgramArguments::ProgramArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  if (!wide) {
    values_.assign(argv, argv + argc);  // the C runtime's reading is the best there is then
  } else {
    for (int i = 0; i < count; ++i) {
      const std::string argument = Utf8Text(wide.get()[i]);
      const std::size_t start = LastPartStart(argument);
      const bool expand = i > 0 && !argument.empty() && argument[0] != '-' &&
                          argument.find_first_of("*?", start) != std::string::npos;
      const std::vector<std::string> names =
          expand ? Matches(argument.substr(0, start), argument.substr(start)) : std::vector<std::string>();
      if (names.empty()) {
        values_.push_back(argument);
        continue;
      }
      for (const std::string& name : names) values_.push_back(argument.substr(0, start) + name);
    }
  }
  for (std::string& value : values_) pointers_.push_back(value.data());
  pointers_.push_back(nullptr);
}

}  // namespace ravelin
