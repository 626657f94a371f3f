// The Windows-1252 decoding and the one-line form of a message.
#include <gtest/gtest.h>

#include <string>

#include "core/Text.h"

namespace ravelin {
namespace {

TEST(Cp1252ToUtf8, LettersAndSigns) {
  EXPECT_EQ(Cp1252ToUtf8("A\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xB0\xB3\x80"), "Aäöü\u00C4\u00D6\u00DCß°³€");
  EXPECT_EQ(Cp1252ToUtf8("ung\xFCltig"), "ungültig");
  EXPECT_EQ(Cp1252ToUtf8("\x84\x93\x96\x9F\xFF"), "\u201E\u201C\u2013\u0178\u00FF");
  EXPECT_EQ(Cp1252ToUtf8(std::string("\x1F\0\x81", 3)), std::string("\x1F\0\xC2\x81", 4));
  EXPECT_EQ(Cp1252ToUtf8(""), "");
}

TEST(OneLine, EveryLineFeedBecomesOneBlank) {
  EXPECT_EQ(OneLine("a,\n\n - b\n"), "a,   - b ");
  EXPECT_EQ(OneLine("ohne"), "ohne");
}

}  // namespace
}  // namespace ravelin
