// SPDX-License-Identifier: Apache-2.0
// hold-file.exe FILE READY STOP: opens FILE for writing and lets others only
// read it, as a spreadsheet holds the file it shows; then creates READY and
// keeps FILE open until STOP exists (at most two minutes). For the Wine test
// of a report that another program holds open.
#include <windows.h>
#include <shellapi.h>

int main(void) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == NULL || count != 4) return 2;
  HANDLE held = CreateFileW(args[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (held == INVALID_HANDLE_VALUE) return 1;
  HANDLE ready = CreateFileW(args[2], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(ready);
  for (int waited = 0; waited < 1200 && GetFileAttributesW(args[3]) == INVALID_FILE_ATTRIBUTES; ++waited) Sleep(100);
  CloseHandle(held);
  return 0;
}
