// SPDX-License-Identifier: Apache-2.0
// Telling a key file from a telegram by its content, as a dropped file is
// routed: no STX and at least one valid key line.
#include <sys/stat.h>

#include "check/Keys.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

struct KindCase {
  const char* name;
  std::string bytes;
  bool keyFile;
};

class IsKeyFileTest : public ::testing::TestWithParam<KindCase> {
 protected:
  Scratch scratch_;
};

// The single key line the cases build on: address B, station Nord, key 1.
const std::string kLine = fixture::KeyFileLine('B', "Nord", fixture::MakeKey(1));

// Every case writes to a file named "dropped", so only the content decides the verdict.
TEST_P(IsKeyFileTest, TellsKeyFilesFromEverythingElse) {
  // The scratch folder gives each case a place for the file it checks.
  const std::string path = scratch_.Write("dropped", GetParam().bytes);
  EXPECT_EQ(IsKeyFile(path, FileOrigin::Chosen), GetParam().keyFile);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, IsKeyFileTest,
    ::testing::Values(
        KindCase{"OneValidLine", kLine, true},
        KindCase{"HeadingAndLines", "EADR;Absenderkennung;Key_x;Key_y;\r\n" + kLine +
                                        fixture::KeyFileLine('C', "", fixture::MakeKey(2)), true},
        KindCase{"ValidLineAmongRubbish", "kein Schlüssel\n" + kLine + "noch etwas;\n", true},
        KindCase{"Telegram", fixture::BuildTelegram(Parts()), false},
        KindCase{"KeyLineAndAnStx", kLine + "\x02", false},
        KindCase{"StxFirst", "\x02" + kLine, false},
        KindCase{"Empty", "", false},
        KindCase{"NoValidLine", "EADR;Absenderkennung;Key_x;Key_y;\r\nB;;12;34;\r\n", false},
        KindCase{"KeyOneDigitShort", "B;;" + fixture::MakeKey(1).x.substr(1) + ";" + fixture::MakeKey(1).y + ";\r\n",
                 false},
        KindCase{"LineBehindANul", std::string("x\0", 2) + kLine, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Paths that cannot be read as a regular file must give false rather than an error.
TEST(IsKeyFileUnreadable, MissingFileFolderAndFifoAreNoKeyFiles) {
  Scratch scratch;
  EXPECT_FALSE(IsKeyFile(scratch.Path("fehlt.csv"), FileOrigin::Chosen));
  EXPECT_FALSE(IsKeyFile(scratch.Path(""), FileOrigin::Chosen));  // the folder itself
  const std::string fifo = scratch.Path("fifo");
  // The FIFO has to be created with mode 0600, otherwise the test stops here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(IsKeyFile(fifo, FileOrigin::Chosen));  // not opened: no writer could block it
}

}  // namespace
}  // namespace ravelin
