// SPDX-License-Identifier: Apache-2.0
// The journal's reader on hostile files: any bytes as the journal file, read
// as journal verify, list, show and export and the next check's look-ups
// read it. Every failure must be the journal's German message; nothing may
// crash, leak or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/MessageError.h"
#include "journal/Journal.h"

using namespace ravelin;

namespace {

// One file per fuzzing process, with whatever SQLite and a migration leave beside it.
std::string Scratch() {
  static const std::string folder = [] {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ravelin-fuzz-journal-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = Scratch();
  const std::string path = dir + "/journal.sqlite";
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) std::filesystem::remove(entry, ignored);
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  try {
    std::unique_ptr<Journal> journal = Journal::Open(path, Journal::Access::Read);
    journal->Verify();
    for (const JournalRun& run : journal->List()) journal->Read(run.number);
    journal->SeriesBefore('B', "Station", "caaad", 1207008000);
    journal->LastChecksOf({"/srv/dsfg/a.DSfG"});
  } catch (const MessageError&) {
    // The German message is the expected end of a hostile file.
  }
  return 0;
}
