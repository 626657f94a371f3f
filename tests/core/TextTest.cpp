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

TEST(ValidUtf8, KeepsWellFormedTextAndReplacesEveryStrayByte) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"/archiv/Köln/ä€😀.DSfG", "/archiv/Köln/ä€😀.DSfG"},
      {"K\xF6ln", "K\uFFFDln"},                      // a Latin-1 name
      {"\xC0\xAF", "\uFFFD\uFFFD"},                  // overlong "/"
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},        // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"a\xE2\x82", "a\uFFFD\uFFFD"},                // cut off at the end
      {std::string("\0x", 2), std::string("\0x", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

TEST(OneLine, EveryLineFeedBecomesOneBlank) {
  EXPECT_EQ(OneLine("a,\n\n - b\n"), "a,   - b ");
  EXPECT_EQ(OneLine("ohne"), "ohne");
}

}  // namespace
}  // namespace ravelin
