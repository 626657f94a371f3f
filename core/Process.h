// SPDX-License-Identifier: Apache-2.0
// What a command-line program needs from its operating system at start:
// sound standard streams, an interrupt that leaves no temporary file, its
// own file's path, and its arguments as UTF-8.
#pragma once

#include <string>
#include <vector>

namespace ravelin {

// Makes the standard streams fit to carry the program's UTF-8 text
// unchanged. Linux: a descriptor 0, 1 or 2 closed at start is bound to the
// null device, so that the next file opened (a report's temporary file, say)
// cannot become standard output, and SIGPIPE is ignored, so that a reader
// that leaves early only makes writing fail. Windows: console output in UTF-8 (the
// code page before is restored at exit) and no line-end translation, so that
// the bytes are those Linux writes. True when standard output was closed at
// start: nothing written reaches anyone.
bool PrepareStandardStreams();

// From here on an interrupt (SIGINT or SIGTERM; on Windows Ctrl+C, Ctrl+Break
// or the console closed) removes the pending temporary file of AtomicFile
// and ends the process with the shell's status for it (130 for Ctrl+C).
void EndCleanlyOnInterrupt();

// The full path of the running program's file, or `fallback` when the
// system does not tell it.
std::string ThisProgramFile(const std::string& fallback);

// The program's arguments, argv[0] first, as UTF-8. Windows: read from the
// wide command line, and each argument that does not start with "-" and holds
// "*" or "?" in its last part is replaced by the names it matches there (in
// any case, sorted by name, names starting with "." only when the pattern
// does), as cmd.exe leaves that to the program; one that matches nothing
// stays as it is. Linux: argv as the shell expanded it.
class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }
  const std::vector<std::string>& values() const { return values_; }

 private:
  std::vector<std::string> values_;
  std::vector<char*> pointers_;  // into values_, with a null behind the last
};

// Whether `name` matches the wildcard pattern `pattern` ("*" any run of
// characters, "?" exactly one), letters compared without case: the rule of
// ProgramArguments' expansion, kept here so that it can be tested anywhere.
bool MatchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace ravelin
