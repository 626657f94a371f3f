// SPDX-License-Identifier: Apache-2.0
// Hostile key files: 100,000 lines, a line of 10,000 bytes, a directory and an
// unreadable file, read as a front end reads them (whole file, then the lines).
#include <sys/wait.h>

#include <cstdio>

#include "keys/KeyFile.h"
#include "tests/hostile/Hostile.h"
#include "tests/support/Unprivileged.h"

namespace ravelin::hostile {
namespace {

using fixture::KeyFileLine;
using fixture::MakeKey;
using fixture::TestKey;

// Reads the key file at `path` and selects the key of `sender`: the chosen
// entry's X, or the message raised.
struct Selection {
  std::optional<std::string> error;
  std::size_t entries = 0;
  std::string keyX, keyY;
};

Selection SelectFromFile(const std::string& path, char sender) {
  Selection out;
  const std::optional<std::string> text = ReadWholeFile(path, FileOrigin::Chosen);
  if (!text) {
    out.error = "Fehler beim Öffnen der Schlüssel-Datei";
    return out;
  }
  std::vector<SchluesselEintrag> table;
  try {
    AnalyseSchluesselDatei(text->c_str(), table);
    out.entries = table.size();
    const SchluesselEintrag& entry = AnalyseSchluessel(table, sender);
    out.keyX = entry.Key_x;
    out.keyY = entry.Key_y;
  } catch (const MessageError& e) {
    out.error = e.text();
  }
  return out;
}

// 99,999 lines that are no key lines, then the key line of B.
TEST(HostileKeyFileTest, HundredThousandLinesWithTheKeyLast) {
  const TestKey key = MakeKey(1);
  std::string file;
  for (int i = 0; i < 99999; ++i) file += "X" + std::to_string(i) + ";Zeile ohne Schluessel;;\r\n";
  file += KeyFileLine('B', "MRG-Station-Nord", key);
  ScratchDir dir;
  const Selection s = SelectFromFile(dir.Write("keys.csv", file), 'B');
  ASSERT_FALSE(s.error.has_value()) << *s.error;
  EXPECT_EQ(s.entries, 1u);
  EXPECT_EQ(s.keyX, key.x);
  EXPECT_EQ(s.keyY, key.y);
}

// 100,000 valid lines: only the first 40 are taken, so a sender named only on
// the last line has no key.
TEST(HostileKeyFileTest, HundredThousandValidLinesTakeTheFirstForty) {
  const TestKey other = MakeKey(2), mine = MakeKey(1);
  const std::string line = KeyFileLine('C', "", other);
  std::string file;
  file.reserve(100000 * line.size());
  for (int i = 0; i < 99999; ++i) file += line;
  file += KeyFileLine('B', "", mine);
  ScratchDir dir;
  const std::string path = dir.Write("keys.csv", file);
  const Selection b = SelectFromFile(path, 'B');
  ASSERT_TRUE(b.error.has_value());
  EXPECT_EQ(*b.error, kKeinPassender);
  const Selection c = SelectFromFile(path, 'C');
  ASSERT_FALSE(c.error.has_value()) << *c.error;
  EXPECT_EQ(c.entries, 40u);
  EXPECT_EQ(c.keyX, other.x);
}

// A line of 10,000 bytes does not fit a key line; it is skipped like any
// invalid line, whether it would otherwise be valid or not, and the lines
// around it are read.
TEST(HostileKeyFileTest, TenThousandByteLine) {
  const TestKey b = MakeKey(1), c = MakeKey(2);
  const std::string longValid = "B;" + std::string(10000 - 2 - 1 - 48 - 1 - 48 - 1, 'K') + ";" + b.x + ";" + b.y + ";";
  ASSERT_EQ(longValid.size(), 10000u);
  const std::string longJunk(10000, 'A');
  struct Case {
    const char* name;
    std::string file;
    char sender;
    std::optional<std::string> message;
    std::string keyX;
  };
  const Case cases[] = {
      {"long line that would be valid, then C", longValid + "\n" + KeyFileLine('C', "", c), 'B', kKeinPassender, ""},
      {"long line, then C, select C", longValid + "\n" + KeyFileLine('C', "", c), 'C', std::nullopt, c.x},
      {"C, then a long line", KeyFileLine('C', "", c) + longJunk + "\n", 'C', std::nullopt, c.x},
      {"only the long line", longJunk + "\n", 'B', kKeineGueltigen, ""},
      {"long line without a line end", longValid, 'B', kKeineGueltigen, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScratchDir dir;
    const Selection s = SelectFromFile(dir.Write("keys.csv", k.file), k.sender);
    EXPECT_EQ(s.error, k.message);
    if (!k.message) {
      EXPECT_EQ(s.keyX, k.keyX);
    }
  }
}

TEST(HostileKeyFileTest, DirectoryIsNoKeyFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.Path("keys.csv"));
  EXPECT_FALSE(ReadWholeFile(dir.Path("keys.csv"), FileOrigin::Chosen).has_value());
  EXPECT_FALSE(ReadWholeFile(dir.Path("fehlt.csv"), FileOrigin::Chosen).has_value());
}

// Read as an ordinary user, also when the test runs as root (who reads any file).
TEST(HostileKeyFileTest, UnreadableFileIsNoKeyFile) {
  ScratchDir dir;
  testsupport::LetOthersIn(dir.Path(""));
  const std::string path = dir.Write("keys.csv", KeyFileLine('B', "", MakeKey(1)));
  std::filesystem::permissions(path, std::filesystem::perms::none);
  EXPECT_EQ(testsupport::RunUnprivileged(
                [&] { return std::string(ReadWholeFile(path, FileOrigin::Chosen).has_value() ? "gelesen" : "nicht gelesen"); }),
            "nicht gelesen");
  // The same file once it may be read: the refusal above was for the permission alone.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  EXPECT_EQ(testsupport::RunUnprivileged(
                [&] { return std::string(ReadWholeFile(path, FileOrigin::Chosen).has_value() ? "gelesen" : "nicht gelesen"); }),
            "gelesen");
}

#ifdef RAVELIN_CLI
// Runs `command` through the shell; returns its exit status and what it wrote
// to the stream that the command line sends to the pipe.
struct ShellRun {
  int status = -1;
  std::string output;
};

ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A directory given as key file is a key folder; one that holds no key file
// is refused with exit status 2 and its message on stderr, and no telegram
// is checked.
TEST(HostileKeyFileTest, CliRefusesADirectoryAsKeyFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.Path("keys.csv"));
  const std::string telegram = std::string(RAVELIN_EXAMPLES_DIR) + "/B.DSfG";
  const ShellRun stderrOnly = Shell(Quoted(RAVELIN_CLI) + " check -k " + Quoted(dir.Path("keys.csv")) + " " +
                               Quoted(telegram) + " 2>&1 >/dev/null");
  EXPECT_EQ(stderrOnly.status, 2);
  EXPECT_EQ(stderrOnly.output,
            "ravelin-cli: Keine Schlüssel-Datei mit gültigen Schlüsseln gefunden (0 Dateien, 0 Schlüssel, 0 "
            "Konflikte)\n");
  const ShellRun stdoutOnly = Shell(Quoted(RAVELIN_CLI) + " check -k " + Quoted(dir.Path("keys.csv")) + " " +
                               Quoted(telegram) + " 2>/dev/null");
  EXPECT_EQ(stdoutOnly.output, "");
}

// The same for a key file that does not exist, and a telegram that is a
// directory gets its open message while the others are checked.
TEST(HostileKeyFileTest, CliMissingKeyFileAndDirectoryTelegram) {
  ScratchDir dir;
  const ShellRun missing = Shell(Quoted(RAVELIN_CLI) + " check -k " + Quoted(dir.Path("fehlt.csv")) + " " +
                            Quoted(std::string(RAVELIN_EXAMPLES_DIR) + "/B.DSfG") + " 2>&1 >/dev/null");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, "Fehler beim Öffnen der Schlüssel-Datei\n");

  std::filesystem::create_directory(dir.Path("ordner.DSfG"));
  const std::string example = std::string(RAVELIN_EXAMPLES_DIR) + "/B.DSfG";
  const ShellRun run = Shell(Quoted(RAVELIN_CLI) + " check -k " + Quoted(std::string(RAVELIN_EXAMPLES_DIR) + "/keys.csv") +
                        " " + Quoted(dir.Path("ordner.DSfG")) + " " + Quoted(example) + " 2>/dev/null");
  // A folder stands for its telegrams, even one named like a telegram: this one has none.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, example + ": " + kIntakt + "\n");
}
#endif

}  // namespace
}  // namespace ravelin::hostile
