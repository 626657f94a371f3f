// SPDX-License-Identifier: Apache-2.0
// A file written whole or not at all: the target appears only on commit,
// nothing is left behind on failure, and the mode follows the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "core/AtomicFile.h"

namespace ravelin {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the name of the
    // created folder.
    std::string pattern = (fs::temp_directory_path() / "ravelin-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // remove_all also clears whatever a failed test left behind in the folder.
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Names are sorted so the comparisons do not depend on the order in which the directory lists
  // them.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const std::string& path) {
    // Binary mode keeps every byte, so contents with NUL or 0xFF compare exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, TheTargetAppearsWholeOnlyOnCommit) {
  const std::string target = Path("bericht.html");
  std::ofstream(target) << "alt";
  AtomicFile file(target);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(Read(target), "alt");  // nothing changes before the commit
  // The length of 5 keeps the NUL and 0xFF; built from a C string alone, the text would end at the
  // NUL.
  const std::string bytes("neu\0\xFF", 5);
  EXPECT_TRUE(file.Commit(bytes));
  EXPECT_EQ(Read(target), bytes);
  // Only the target is left, so the temporary was renamed onto it.
  EXPECT_EQ(Entries(), std::vector<std::string>{"bericht.html"});
}

TEST_F(AtomicFileTest, WithoutCommitTheOldFileStaysAndNothingIsLeft) {
  const std::string target = Path("bericht.html");
  std::ofstream(target) << "alt";
  {
    AtomicFile file(target);
    ASSERT_TRUE(file.ok());
    // Two entries while the object lives show that the temporary is created at construction, not
    // at commit.
    EXPECT_EQ(Entries().size(), 2u);  // the temporary file beside the target
  }
  // Destroying the object without a commit removes the temporary and leaves the old contents.
  EXPECT_EQ(Read(target), "alt");
  EXPECT_EQ(Entries(), std::vector<std::string>{"bericht.html"});
}

TEST_F(AtomicFileTest, AFolderThatIsNotThereIsKnownAtOnce) {
  // With no parent folder, ok() is false at once, Commit fails, and nothing is created.
  AtomicFile file(Path("fehlt/bericht.html"));
  EXPECT_FALSE(file.ok());
  EXPECT_FALSE(file.Commit("x"));
  EXPECT_EQ(Entries(), std::vector<std::string>{});
}

TEST_F(AtomicFileTest, AFailedRenameLeavesNothingBehind) {
  fs::create_directory(Path("ordner"));
  fs::create_directory(Path("ordner/inhalt"));  // a folder that is not empty cannot be replaced by a file
  // Construction succeeds, but renaming a file onto a non-empty folder fails, so the failure only
  // shows at commit.
  AtomicFile file(Path("ordner"));
  ASSERT_TRUE(file.ok());
  EXPECT_FALSE(file.Commit("x"));
  EXPECT_TRUE(fs::is_directory(Path("ordner")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"ordner"});
}

TEST_F(AtomicFileTest, TheModeIsThatOfANewFile) {
  // umask 022 is in force from construction to commit and then restored, so a new file must get
  // 0666 & ~022 = 0644.
  const mode_t saved = umask(022);
  AtomicFile file(Path("a.csv"));
  const bool committed = file.Commit("x");
  umask(saved);
  ASSERT_TRUE(committed);
  struct stat info;
  ASSERT_EQ(stat(Path("a.csv").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsMode) {
  const std::string target = Path("geheim.html");
  std::ofstream(target) << "alt";
  // The mode is compared through 07777, so the special bits count too, and the old 0600 must
  // survive the replacement.
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  AtomicFile file(target);
  ASSERT_TRUE(file.Commit("neu"));
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(Read(target), "neu");
}

// A link is followed, through a relative chain: the file at its end is
// replaced whole and both links stay.
TEST_F(AtomicFileTest, ALinkStaysAndItsTargetIsReplaced) {
  fs::create_directory(Path("ziel"));
  std::ofstream(Path("ziel/bericht.html")) << "alt";
  // Both links are relative and resolve against their own folder, forming the chain link.html,
  // then zwischen.html, then ziel/bericht.html.
  fs::create_symlink("ziel/bericht.html", Path("zwischen.html"));
  fs::create_symlink("zwischen.html", Path("link.html"));
  AtomicFile file(Path("link.html"));
  ASSERT_TRUE(file.Commit("neu"));
  EXPECT_TRUE(fs::is_symlink(Path("link.html")));
  EXPECT_TRUE(fs::is_symlink(Path("zwischen.html")));
  EXPECT_EQ(Read(Path("ziel/bericht.html")), "neu");
  // Only the top folder is listed; the links stand unchanged beside ziel.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.html", "ziel", "zwischen.html"}));
}

TEST_F(AtomicFileTest, TheTemporaryNameStaysWithinTheLimitForANameOf255Bytes) {
  // Lengths close to 255 bytes check that the temporary name is kept within the limit when it is
  // built from a long target name.
  for (const std::size_t length : {247u, 248u, 250u, 255u}) {
    const std::string name(length, 'r');
    AtomicFile file(Path(name));
    ASSERT_TRUE(file.ok()) << length;
    EXPECT_TRUE(file.Commit("x")) << length;
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
    // Each length is removed again so the next one starts from an empty folder.
    fs::remove(Path(name));
  }
}

TEST_F(AtomicFileTest, ASignalHandlerRemovesTheTemporaryFile) {
  std::ofstream(Path("bericht.html")) << "alt";
  AtomicFile file(Path("bericht.html"));
  ASSERT_EQ(Entries().size(), 2u);
  // Being static, this removes the pending temporary without the object, as a signal handler
  // needs; the target keeps its old contents.
  AtomicFile::RemovePendingTemporary();
  EXPECT_EQ(Entries(), std::vector<std::string>{"bericht.html"});
  EXPECT_EQ(Read(Path("bericht.html")), "alt");
}

}  // namespace
}  // namespace ravelin
