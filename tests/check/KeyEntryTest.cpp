// SPDX-License-Identifier: Apache-2.0
// What a paste puts into the key fields, and the hint under them. The key
// parts are those of examples/keys.csv, sender B.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "check/KeyEntry.h"

namespace ravelin {
namespace {

// Each part is 48 hexadecimal digits, the length KeyPartHint counts against.
const std::string kX = "2975F557FFF88EA39768B4BC48D9C658D50223F6C06EA9A2";
const std::string kY = "1D3AC5B08F8AE15EE87C78F9B3C7C3B62FC90F6DE0A4B0F4";
// These are the UTF-8 bytes of two no-break spaces, which a paste must drop like blanks.
const std::string kNbsp = "\xC2\xA0";         // U+00A0
const std::string kNarrowNbsp = "\xE2\x80\xAF";  // U+202F

// kX in groups of four as a mail or a PDF shows it.
std::string Groups(const std::string& key, const std::string& between) {
  std::string out;
  // A separator goes before every group but the first: 48 digits give 12 groups and 11 separators.
  for (std::size_t i = 0; i < key.size(); i += 4) out += (i ? between : "") + key.substr(i, 4);
  return out;
}

// Blanks of any kind are dropped and the text is not cut. Y is split off for exactly two fields
// ("X;Y", with optional trailing ";") or for a key-file line, whose third and fourth fields are X
// and Y. Three fields "B;X;Y" stay whole in text, with no Y.
TEST(CleanPastedKey, ThePasteCases) {
  const struct {
    const char* what;
    std::string pasted;
    std::string text;
    std::optional<std::string> y;
  } cases[] = {
      {"the key as it is", kX, kX, std::nullopt},
      {"blanks and a line break around it", "  " + kX + "\r\n", kX, std::nullopt},
      {"groups of four with blanks", Groups(kX, " "), kX, std::nullopt},
      {"groups with no-break spaces", Groups(kX, kNbsp), kX, std::nullopt},
      {"groups with narrow no-break spaces and tabs", Groups(kX, kNarrowNbsp + "\t"), kX, std::nullopt},
      {"broken over two lines", kX.substr(0, 24) + "\n" + kX.substr(24) + "\n", kX, std::nullopt},
      {"longer than 48 stays longer: the field cuts it", kX + "FF", kX + "FF", std::nullopt},
      {"letters that are no digits stay for the hint", "29 7G", "297G", std::nullopt},
      {"X;Y", kX + ";" + kY, kX, kY},
      {"X;Y; with blanks and a line end", " " + kX + " ; " + kY + " ;\r\n", kX, kY},
      {"X and Y in groups", Groups(kX, " ") + ";" + Groups(kY, " "), kX, kY},
      {"a whole key-file line", "B;MRG-Station-Nord;" + kX + ";" + kY + ";\r\n", kX, kY},
      {"a key-file line with a version", "B ; MRG-Station-Nord ; " + kX + " ; " + kY + " ; 2 ;", kX, kY},
      {"a key-file line whose identification has blanks", "B;Zaehler Ost;" + kX + ";" + kY + ";", kX, kY},
      {"three fields are no pair", "B;" + kX + ";" + kY, "B;" + kX + ";" + kY, std::nullopt},
      {"a lone ; after the key", kX + ";", kX, std::nullopt},
      {"nothing but blanks", " \t\r\n" + kNbsp, "", std::nullopt},
      {"empty", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const PastedKey got = CleanPastedKey(c.pasted);
    EXPECT_EQ(got.text, c.text) << c.what;
    EXPECT_EQ(got.y, c.y) << c.what;
  }
}

// An empty field gives no hint. A bad character is reported before the length: "29 75" is 5
// characters, but the hint names the blank at character 3. Positions count characters from 1, not
// bytes.
TEST(KeyPartHint, SaysWhyAFieldIsNotAKeyPart) {
  const struct {
    int part;
    std::string text;
    std::string hint;
  } cases[] = {
      {1, kX, ""},
      {2, "abcdef0123456789ABCDEF0123456789abcdef0123456789", ""},  // lower case is a digit too
      {1, "", ""},
      {1, kX.substr(0, 47), "Teil 1 (X): 47 von 48 Zeichen"},
      {2, kY + "0", "Teil 2 (Y): 49 von 48 Zeichen"},
      {1, "2", "Teil 1 (X): 1 von 48 Zeichen"},
      {2, kY.substr(0, 16) + "G" + kY.substr(17), "Teil 2 (Y): Zeichen 17 ist keine Hexadezimalziffer"},
      {1, "29 75", "Teil 1 (X): Zeichen 3 ist keine Hexadezimalziffer"},
      // Characters, not bytes: "ä" is two bytes in UTF-8 and one character.
      {1, "\xC3\xA4" "A", "Teil 1 (X): Zeichen 1 ist keine Hexadezimalziffer"},
      {1, "AB\xC3\xA4", "Teil 1 (X): Zeichen 3 ist keine Hexadezimalziffer"},
      {2, "\xC3\xA4\xC3\xA4" "AG", "Teil 2 (Y): Zeichen 1 ist keine Hexadezimalziffer"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyPartHint(c.part, c.text), c.hint) << c.text;
  // "Teil 1 (X): " is 12 bytes, so the hint must name character 1. The blank in "Zeichen 1 " keeps
  // a later position such as 10 from matching.
  EXPECT_EQ(KeyPartHint(1, "\xC3\xA4" "\xC3\xA4" + kX.substr(0, 10)).find("Zeichen 1 "), 12u);
}

// Both hints are joined by three blanks, and the result is empty only when neither part has a
// hint.
TEST(KeyHints, BothPartsOnOneLine) {
  EXPECT_EQ(KeyHints(kX, kY), "");
  EXPECT_EQ(KeyHints(kX.substr(1), kY), "Teil 1 (X): 47 von 48 Zeichen");
  EXPECT_EQ(KeyHints(kX, "X"), "Teil 2 (Y): Zeichen 1 ist keine Hexadezimalziffer");
  EXPECT_EQ(KeyHints("1", "2"), "Teil 1 (X): 1 von 48 Zeichen   Teil 2 (Y): 1 von 48 Zeichen");
  EXPECT_EQ(KeyHints("", ""), "");
}

}  // namespace
}  // namespace ravelin
