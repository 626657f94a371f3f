// SPDX-License-Identifier: Apache-2.0
// The folder scan: which entries a batch takes, in which order, with and
// without subfolders and the "all files" choice.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "check/Folder.h"
#include "core/MessageError.h"
#include "tests/check/CheckSupport.h"
#include "tests/support/Unprivileged.h"

namespace ravelin {
namespace {

using namespace checktest;

// The cases show that a name counts as a telegram only when it ends in ".DSfG", in any letter
// case, and a bare ".DSfG" counts too. A suffix after it ("a.DSfG.bak"), a missing dot ("aDSfG"),
// a shorter ending ("a.DSf") or an empty name all give false.
TEST(HasTelegramName, EndingDSfGInAnyCase) {
  const struct {
    const char* name;
    bool telegram;
  } cases[] = {{"a.DSfG", true},    {"a.dsfg", true},     {"A.DSFG", true},  {".DSfG", true},
               {"a.DSfG.bak", false}, {"aDSfG", false},   {"a.DSf", false},  {"", false},
               {"a.txt", false},    {"archiv.dsfG", true}};
  for (const auto& c : cases) EXPECT_EQ(HasTelegramName(c.name), c.telegram) << c.name;
}

// SetUp mixes telegram-named files, a text file, a subfolder, a folder and a FIFO with telegram
// names, and a directory symlink named "link.DSfG" that points at "sub". Each scan choice can then
// be seen to take or skip every kind of entry.
class ScanFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* name : {"a.DSfG", "b.dsfg", "C.DSFG", "notes.txt"}) scratch_.Write(name, "x");
    fs::create_directory(scratch_.Path("sub"));
    scratch_.Write("sub/d.DSfG", "x");
    scratch_.Write("sub/e.txt", "x");
    fs::create_directory(scratch_.Path("x.DSfG"));  // a folder with a telegram's name
    scratch_.Write("x.DSfG/inner.DSfG", "x");
    ASSERT_EQ(mkfifo(scratch_.Path("pipe.DSfG").c_str(), 0600), 0);
    fs::create_directory_symlink(scratch_.Path("sub"), scratch_.Path("link.DSfG"));
  }
  // Paths turns names relative to the scratch folder into full paths, in the order given, so they
  // compare directly with ScanFolder's result.
  std::vector<std::string> Paths(std::initializer_list<const char*> names) {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(scratch_.Path(name));
    return paths;
  }
  Scratch scratch_;
};

// The expected lists are in byte order, so "C.DSFG" comes before "a.DSfG". With subfolders,
// "x.DSfG" is entered and only its inner file is taken. "link.DSfG" stays one entry in every case,
// so the symlinked folder is not entered. "sub" itself appears only with all files and without
// subfolders.
TEST_F(ScanFolderTest, EachChoiceTakesItsEntriesInNameOrder) {
  const struct {
    const char* name;
    FolderChoice choice;
    std::vector<std::string> expected;
  } cases[] = {
      {"telegram names here only", {false, false},
       Paths({"C.DSFG", "a.DSfG", "b.dsfg", "link.DSfG", "pipe.DSfG", "x.DSfG"})},
      {"telegram names with subfolders", {true, false},
       Paths({"C.DSFG", "a.DSfG", "b.dsfg", "link.DSfG", "pipe.DSfG", "sub/d.DSfG", "x.DSfG/inner.DSfG"})},
      {"all files here only", {false, true},
       Paths({"C.DSFG", "a.DSfG", "b.dsfg", "link.DSfG", "notes.txt", "pipe.DSfG", "sub", "x.DSfG"})},
      {"all files with subfolders", {true, true},
       Paths({"C.DSFG", "a.DSfG", "b.dsfg", "link.DSfG", "notes.txt", "pipe.DSfG", "sub/d.DSfG", "sub/e.txt",
              "x.DSfG/inner.DSfG"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScanFolder(scratch_.Path(""), c.choice), c.expected);
  }
}

// Listed as an ordinary user, also when the test runs as root (who may list every folder).
TEST_F(ScanFolderTest, ASubfolderThatCannotBeListedIsTakenItself) {
  // Only "sub" is closed (mode 0). The scratch folder and "x.DSfG" are opened to others so that
  // the unprivileged run can still list them.
  testsupport::LetOthersIn(scratch_.Path(""));
  testsupport::LetOthersIn(scratch_.Path("x.DSfG"));
  ASSERT_EQ(chmod(scratch_.Path("sub").c_str(), 0), 0);
  const auto lines = [](const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += path + "\n";
    return text;
  };
  // The paths, a "--" line and the unlistable folders are packed into one text, so one comparison
  // checks both lists.
  const std::optional<std::string> scanned = testsupport::RunUnprivileged([&] {
    std::vector<std::string> unlistable;
    const std::vector<std::string> paths = ScanFolder(scratch_.Path(""), {true, false}, &unlistable);
    return lines(paths) + "--\n" + lines(unlistable);
  });
  // The mode is restored before the comparison, so the scratch folder can still be removed even
  // when the expectation fails.
  chmod(scratch_.Path("sub").c_str(), 0700);
  // "sub" is taken itself in place of its files and is also reported as unlistable, while "x.DSfG"
  // is still entered.
  EXPECT_EQ(scanned, lines(Paths({"C.DSFG", "a.DSfG", "b.dsfg", "link.DSfG", "pipe.DSfG", "sub", "x.DSfG/inner.DSfG"})) +
                         "--\n" + lines(Paths({"sub"})));
}

TEST(ScanFolder, AFolderThatCannotBeListedRaisesItsMessage) {
  Scratch scratch;
  // Both a path that was never created and a regular file must raise the folder message, so any
  // listing counts as a failure.
  for (const std::string& path : {scratch.Path("fehlt"), scratch.Write("datei.DSfG", "x")}) {
    try {
      ScanFolder(path, {});
      ADD_FAILURE() << path << " was listed";
    } catch (const MessageError& e) {
      EXPECT_EQ(e.text(), "Fehler beim Lesen des Ordners");
    }
  }
  // Only "datei.DSfG" exists in the scratch folder, so both flags together give exactly one path.
  EXPECT_EQ(ScanFolder(scratch.Path(""), {true, true}).size(), 1u);
}

}  // namespace
}  // namespace ravelin
