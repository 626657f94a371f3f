// SPDX-License-Identifier: Apache-2.0
// Where a report may go: never in place of an input, a telegram, a folder or
// anything that is not a plain file.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/OutputTarget.h"

namespace ravelin {
namespace {

namespace fs = std::filesystem;

class OutputTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the created folder's name into the buffer, so dir_ is unique for each test.
    std::string pattern = (fs::temp_directory_path() / "ravelin-target-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  fs::path dir_;
};

TEST_F(OutputTargetTest, RefusesEveryPlaceThatIsNotANewOrOldReport) {
  // A telegram: STX, fields separated by US, ETX, then two check characters.
  const std::string telegram = Write("a.DSfG", "\x02" "ab\x1F" "x\x03" "12");
  const std::string keys = Write("keys.csv", "B;K;X;Y;\n");
  Write("alt.html", "<html>alt</html>");
  // This PDF holds an STX byte in a stream and must still be accepted as an old report, not taken
  // for a telegram.
  Write("alt.pdf", "%PDF-1.4\n1 0 obj\nstream\n\x02\x9c\x1f\x02");
  // A PDF report with a compressed stream whose bytes hold an STX.
  Write("alt-flate.pdf", std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Length 4 /Filter /FlateDecode >>\nstream\n"
                                     "x\x9C\x02\x01\nendstream\n"));
  // A text line before the STX still makes the file count as a telegram.
  Write("fremd.DSfG", "Kopfzeile\r\n\x02" "fremd\x03");
  fs::create_directory(Path("ordner"));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  // Both links end in .html, so the refusal has to come from the file they reach, not from the
  // name.
  fs::create_symlink(telegram, Path("link.html"));
  fs::create_hard_link(telegram, Path("hart.html"));
  // Only the telegram and the key file are inputs of the run; fremd.DSfG is not.
  const std::vector<std::string> inputs = {telegram, keys};

  // The expected text shows control bytes in a path escaped, as with ESC written as \x1B.
  const struct {
    const char* what;
    std::string path;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"empty name", "", "kein Dateiname angegeben"},
      {"a telegram of the run", telegram, "<" + telegram + "> ist eine Eingabe dieser Prüfung"},
      {"the key file of the run", keys, "<" + keys + "> ist eine Eingabe dieser Prüfung"},
      {"the same telegram by another path", Path("ordner/../a.DSfG"),
       "<" + Path("ordner/../a.DSfG") + "> ist eine Eingabe dieser Prüfung"},
      {"a link to an input", Path("link.html"), "<" + Path("link.html") + "> ist eine Eingabe dieser Prüfung"},
      {"a hard link to an input", Path("hart.html"), "<" + Path("hart.html") + "> ist eine Eingabe dieser Prüfung"},
      {"a telegram not in the run", Path("fremd.DSfG"), "<" + Path("fremd.DSfG") + "> ist ein DSfG-Telegramm"},
      {"a folder", Path("ordner"), "<" + Path("ordner") + "> ist ein Ordner"},
      {"a folder with its slash", Path("ordner") + "/", "<" + Path("ordner") + "/> ist ein Ordner"},
      {"a name ending in a slash", Path("neu") + "/", "<" + Path("neu") + "/> ist ein Ordner"},
      {"a FIFO", Path("fifo"), "<" + Path("fifo") + "> ist keine gewöhnliche Datei"},
      {"a device", "/dev/null", "</dev/null> ist keine gewöhnliche Datei"},
      {"an escape in the name is shown", Path("\x1B[2J") + "/", "<" + Path("\\x1B[2J") + "/> ist ein Ordner"},
      {"an old report", Path("alt.html"), ""},
      {"an old PDF report, STX bytes in its streams", Path("alt.pdf"), ""},
      {"an old PDF report with STX bytes in a compressed stream", Path("alt-flate.pdf"), ""},
      {"a new file", Path("neu.html"), ""},
  };
  // value_or("") turns an acceptance into an empty string, so a single comparison covers refusals
  // and acceptances.
  for (const auto& c : cases) {
    const std::optional<std::string> refusal = OutputPathRefusal(c.path, inputs);
    EXPECT_EQ(refusal.value_or(""), c.refusal) << c.what;
  }
}

TEST_F(OutputTargetTest, RefusesASocket) {
  const std::string path = Path("sock");
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path has a fixed size; the path must leave room for the NUL that the zeroed address
  // supplies.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // With no inputs, the refusal can only come from the kind of file.
  EXPECT_EQ(OutputPathRefusal(path, {}).value_or(""), "<" + path + "> ist keine gewöhnliche Datei");
  close(fd);
}

}  // namespace
}  // namespace ravelin
