// SPDX-License-Identifier: Apache-2.0
// The Linux side of the platform layer: what the file system says about a
// path, paths as UTF-8, the program's own file and arguments, and the
// wildcard rule that Windows' argument expansion uses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/FileSystem.h"
#include "core/NativePath.h"
#include "core/Process.h"
#include "tests/support/ScratchDir.h"

namespace ravelin {
namespace {

using testsupport::ScratchDir;

TEST(MatchesWildcard, Table) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"B.DSfG", "*.DSfG", true},
      {"b.dsfg", "*.DSfG", true},           // any case
      {"C.DSFG", "*.dsfg", true},
      {"B.DSfG.bak", "*.DSfG", false},      // the whole name, not a part of it
      {"B.DSf", "*.DSfG", false},
      {"B.DSfG", "?.DSfG", true},
      {"B-veraendert.DSfG", "?.DSfG", false},
      {"Zähler-Ω.DSfG", "zÄhler-ω.dsfg", true},  // umlauts and Greek without case too
      {"Zähler-Ω.DSfG", "Z?hler-?.DSfG", true},   // "?" is one character, not one byte
      {"Zähler-Ω.DSfG", "*Ω*", true},
      {"", "*", true},
      {"", "?", false},
      {"abc", "a*b*c", true},
      {"abxbc", "a*bc", true},               // a first "*" that must take more than the shortest run
      {"abxbd", "a*bc", false},
      {"keys.csv", "*", true},
      {"keys.csv", "**.csv", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(FileSystem, KindsAndSizes) {
  const ScratchDir dir;
  const std::string file = dir.Write("Zähler-Ω.DSfG", std::string(1234, 'x'));
  EXPECT_EQ(FactsOf(file).kind, FileKind::Regular);
  EXPECT_EQ(FactsOf(file).size, 1234u);
  EXPECT_EQ(FactsOf(dir.Path("")).kind, FileKind::Folder);
  EXPECT_EQ(FactsOf(dir.Path("fehlt")).kind, FileKind::Missing);
  EXPECT_EQ(FactsOf("/dev/null").kind, FileKind::Other);
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FactsOf(dir.Path("fifo")).kind, FileKind::Fifo);
  std::filesystem::create_symlink(file, dir.Path("link"));
  EXPECT_EQ(FactsOf(dir.Path("link")).kind, FileKind::Regular);  // links are followed
}

TEST(FileSystem, SameFileSeesThroughHardLinksAndSpellings) {
  const ScratchDir dir;
  const std::string a = dir.Write("a.html", "x"), b = dir.Write("b.html", "x");
  std::filesystem::create_hard_link(a, dir.Path("a-link.html"));
  EXPECT_TRUE(SameFile(a, dir.Path("a-link.html")));
  EXPECT_TRUE(SameFile(a, dir.Path("./a.html")));
  EXPECT_FALSE(SameFile(a, b));  // equal contents are not the same file
  EXPECT_FALSE(SameFile(a, dir.Path("fehlt")));
  EXPECT_FALSE(SameFile(dir.Path("fehlt"), dir.Path("fehlt")));
}

TEST(FileSystem, ReadPrefixStopsAtTheLimitAndNeverWaitsForAWriter) {
  const ScratchDir dir;
  const std::string file = dir.Write("t.DSfG", "\x02" "abcdef");
  EXPECT_EQ(ReadPrefix(file, 3), "\x02" "ab");
  EXPECT_EQ(ReadPrefix(file, 100), "\x02" "abcdef");
  EXPECT_EQ(ReadPrefix(dir.Path("fehlt"), 100), "");
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadPrefix(dir.Path("fifo"), 100), "");  // returns at once: nobody writes
}

// Root may read anything: the refusal is seen by a child that has given up root.
TEST(FileSystem, MayReadIsFalseForAFileThatMayNotBeRead) {
  const ScratchDir dir;
  const std::string file = dir.Write("geheim.csv", "x");
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);  // the child may search the folder
  if (geteuid() != 0) {
    EXPECT_FALSE(MayRead(file));
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(MayRead(file) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: readable, 3: could not drop root";
  }
  EXPECT_TRUE(MayRead(dir.Path("fehlt")));  // a missing file is no refusal: Reason tells NotFound
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_TRUE(MayRead(file));
}

TEST(NativePath, Utf8NamesPassUnchanged) {
  const ScratchDir dir;
  const std::string file = dir.Write("Zähler-Ω.DSfG", "x");
  EXPECT_EQ(Utf8Path(NativePath(file)), file);
  EXPECT_TRUE(std::filesystem::exists(NativePath(file)));
  std::FILE* opened = OpenFile(file, "rb");
  ASSERT_NE(opened, nullptr);
  std::fclose(opened);
  EXPECT_EQ(OpenFile(dir.Path("fehlt"), "rb"), nullptr);
}

TEST(NativePath, NamesAndSeparatorsOfLinux) {
  EXPECT_FALSE(BackslashSeparates());
  EXPECT_EQ(FileNameOf("/usr/bin/ravelin-cli"), "ravelin-cli");
  EXPECT_EQ(FileNameOf("ravelin-cli"), "ravelin-cli");
  EXPECT_EQ(FileNameOf("a\\b.DSfG"), "a\\b.DSfG");  // a backslash is part of a Linux name
  EXPECT_EQ(FileNameOf("ordner/"), "");
  EXPECT_TRUE(EndsWithSeparator("ordner/"));
  EXPECT_FALSE(EndsWithSeparator("ordner\\"));
  EXPECT_FALSE(EndsWithSeparator(""));
}

TEST(Process, ArgumentsPassAsTheShellGaveThem) {
  std::string a0 = "ravelin-cli", a1 = "check", a2 = "*.DSfG", a3 = "Zähler-Ω.DSfG";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  ProgramArguments arguments(4, argv);
  EXPECT_EQ(arguments.values(), (std::vector<std::string>{"ravelin-cli", "check", "*.DSfG", "Zähler-Ω.DSfG"}));
  ASSERT_EQ(arguments.argc(), 4);
  EXPECT_STREQ(arguments.argv()[3], "Zähler-Ω.DSfG");
  EXPECT_EQ(arguments.argv()[4], nullptr);
}

TEST(Process, ThisProgramFileIsTheRunningTestProgram) {
  const std::string self = ThisProgramFile("fallback");
  EXPECT_EQ(FileNameOf(self), "core_tests");
  EXPECT_EQ(FactsOf(self).kind, FileKind::Regular);
}

TEST(AtomicFile, NeverHeldOnLinux) {
  const ScratchDir dir;
  const std::string target = dir.Write("bericht.html", "alt");
  AtomicFile file(target);
  ASSERT_TRUE(file.ok());
  EXPECT_FALSE(file.held());
  ASSERT_TRUE(file.Commit("neu"));
  EXPECT_TRUE(file.kept().empty());
  EXPECT_EQ(ReadPrefix(target, 100), "neu");
}

}  // namespace
}  // namespace ravelin
