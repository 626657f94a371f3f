// SPDX-License-Identifier: Apache-2.0
// The Windows-1252 decoding and the one-line form of a message.
#include <gtest/gtest.h>

#include <string>

#include "core/Text.h"

namespace ravelin {
namespace {

// Each Windows-1252 byte becomes one UTF-8 character, including the 0x80..0x9F row, which maps to
// signs such as € rather than to C1 controls.
TEST(Cp1252ToUtf8, LettersAndSigns) {
  EXPECT_EQ(Cp1252ToUtf8("A\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xB0\xB3\x80"), "Aäöü\u00C4\u00D6\u00DCß°³€");
  EXPECT_EQ(Cp1252ToUtf8("ung\xFCltig"), "ungültig");
  EXPECT_EQ(Cp1252ToUtf8("\x84\x93\x96\x9F\xFF"), "\u201E\u201C\u2013\u0178\u00FF");
  // Built with an explicit length so the NUL is kept. Bytes below 0x80 pass through unchanged,
  // while 0x81, which the row leaves unassigned, still becomes the two bytes C2 81 rather than
  // being dropped.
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
  // Each stray byte gets its own U+FFFD rather than one per bad sequence, so the four bytes past
  // U+10FFFF yield four replacements. NUL counts as well-formed.
  for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

TEST(VisibleText, ControlsAndDirectionMarksBecomeVisible) {
  VisibleStyle keep;
  keep.keepLineEnds = true;
  VisibleStyle name;
  name.shortEscapes = true;
  const struct {
    const char* what;
    std::string in;
    VisibleStyle style;
    std::string out;
  } cases[] = {
      {"escape sequence", "\x1B[2Jok", {}, "\\x1B[2Jok"},
      {"NUL and DEL", std::string("a\0b\x7F", 4), {}, "a\\x00b\\x7F"},
      {"C1 control as its two bytes", "c\xC2\x9B" "1m", {}, "c\\xC2\\x9B1m"},
      {"right-to-left override", "abc\xE2\x80\xAEgpj.exe", {}, "abc\\u{202E}gpj.exe"},
      {"every direction control",
       "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9"
       "\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
       {},
       "\\u{202A}\\u{202B}\\u{202C}\\u{202D}\\u{2066}\\u{2067}\\u{2068}\\u{2069}\\u{200E}\\u{200F}\\u{061C}"},
      {"neighbours stay", "\xE2\x80\xA9\xE2\x81\xA5\xD8\x9B\xE2\x80\x8D", {}, "\xE2\x80\xA9\xE2\x81\xA5\xD8\x9B\xE2\x80\x8D"},
      {"not UTF-8", "K\xF6ln\xC0\xAF", {}, "K\\xF6ln\\xC0\\xAF"},
      {"line ends escaped", "a\r\nb\tc", {}, "a\\x0D\\x0Ab\\x09c"},
      {"line ends kept for a CSV", "a\r\nb\tc", keep, "a\r\nb\\x09c"},
      {"short escapes for a name", "a\nb\tc\\d\x01", name, "a\\nb\\tc\\\\d\\x01"},
      {"plain text stays", "Zähler € 😀 \\x", {}, "Zähler € 😀 \\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.in, c.style), c.out) << c.what;
}

TEST(Utf16ToCp1252, BothOrdersAndWhatTheCodePageLacks) {
  // "Aä€" then U+0100 and a surrogate pair (U+1F600), which Windows-1252 has not.
  const std::string le("A\0\xE4\0\xAC\x20\x00\x01\x3D\xD8\x00\xDE", 12);
  const std::string be("\0A\0\xE4\x20\xAC\x01\x00\xD8\x3D\xDE\x00", 12);
  // The three '?' are one for U+0100 and one for each half of the surrogate pair. The flag selects
  // little-endian input, as le and be show.
  EXPECT_EQ(Utf16ToCp1252(le, true), "A\xE4\x80???");
  EXPECT_EQ(Utf16ToCp1252(be, false), "A\xE4\x80???");
  EXPECT_EQ(Utf16ToCp1252(std::string("B\0\x0A", 3), true), "B");  // an odd last byte is dropped
}

TEST(Utf8ToCp1252, CodePageLettersUnknownCharactersAndStrayBytes) {
  EXPECT_EQ(Utf8ToCp1252("Gr\xC3\xBC\xC3\x9F \xC3\x96"), "Gr\xFC\xDF \xD6");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC\xE2\x80\x9E\xC5\xA0"), "\x80\x84\x8A");  // the row 0x80..0x9F
  EXPECT_EQ(Utf8ToCp1252("\xC2\xA0\xC3\xBF"), "\xA0\xFF");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x98\x83\xF0\x9F\x98\x80\xC4\x80"), "???");  // not in the code page
  // Ill-formed input is copied byte for byte instead of turning into '?'.
  EXPECT_EQ(Utf8ToCp1252("K\xF6ln \xC0\x80"), "K\xF6ln \xC0\x80");  // ill-formed bytes stay
  EXPECT_EQ(Utf8ToCp1252(""), "");
}

TEST(OneLine, EveryLineFeedBecomesOneBlank) {
  // The two line feeds after "a," plus the blank already there give three blanks, and the final
  // line feed leaves a trailing blank.
  EXPECT_EQ(OneLine("a,\n\n - b\n"), "a,   - b ");
  EXPECT_EQ(OneLine("ohne"), "ohne");
}

}  // namespace
}  // namespace ravelin
