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
    std::string pattern = (fs::temp_directory_path() / "ravelin-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const std::string& path) {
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
  const std::string bytes("neu\0\xFF", 5);
  EXPECT_TRUE(file.Commit(bytes));
  EXPECT_EQ(Read(target), bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"bericht.html"});
}

TEST_F(AtomicFileTest, WithoutCommitTheOldFileStaysAndNothingIsLeft) {
  const std::string target = Path("bericht.html");
  std::ofstream(target) << "alt";
  {
    AtomicFile file(target);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(Entries().size(), 2u);  // the temporary file beside the target
  }
  EXPECT_EQ(Read(target), "alt");
  EXPECT_EQ(Entries(), std::vector<std::string>{"bericht.html"});
}

TEST_F(AtomicFileTest, AFolderThatIsNotThereIsKnownAtOnce) {
  AtomicFile file(Path("fehlt/bericht.html"));
  EXPECT_FALSE(file.ok());
  EXPECT_FALSE(file.Commit("x"));
  EXPECT_EQ(Entries(), std::vector<std::string>{});
}

TEST_F(AtomicFileTest, AFailedRenameLeavesNothingBehind) {
  fs::create_directory(Path("ordner"));
  fs::create_directory(Path("ordner/inhalt"));  // a folder that is not empty cannot be replaced by a file
  AtomicFile file(Path("ordner"));
  ASSERT_TRUE(file.ok());
  EXPECT_FALSE(file.Commit("x"));
  EXPECT_TRUE(fs::is_directory(Path("ordner")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"ordner"});
}

TEST_F(AtomicFileTest, TheModeIsThatOfANewFile) {
  const mode_t saved = umask(022);
  AtomicFile file(Path("a.csv"));
  const bool committed = file.Commit("x");
  umask(saved);
  ASSERT_TRUE(committed);
  struct stat info;
  ASSERT_EQ(stat(Path("a.csv").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
}  // namespace ravelin
