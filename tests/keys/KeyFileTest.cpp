// SPDX-License-Identifier: Apache-2.0
// The key file reader and the selection of the sender's key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "keys/KeyFile.h"
#include "core/MessageError.h"

namespace ravelin {
namespace {

const std::string kKeineGueltigen = "Schlüsseldatei enthält keine gültigen Schlüssel";
const std::string kKeinPassender = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";

// 48 characters that name their line, so entries can be told apart.
std::string Key(char part, int line) {
  std::string key(48, part);
  const std::string n = std::to_string(line);
  key.replace(0, n.size(), n);
  return key;
}

std::string Line(const std::string& eadr, int n, const std::string& end = ";\n") {
  return eadr + ";Kennung " + std::to_string(n) + ";" + Key('A', n) + ";" + Key('B', n) + end;
}

// The table, or the message raised.
struct Read {
  std::vector<SchluesselEintrag> table;
  std::string error;
};

Read ReadKeys(const std::string& text) {
  Read out;
  try {
    AnalyseSchluesselDatei(text.c_str(), out.table);
  } catch (const MessageError& e) {
    out.error = e.text();
  }
  return out;
}

TEST(AnalyseSchluesselDatei, ReadsValidLinesInFileOrder) {
  const Read r = ReadKeys(Line("B", 1) + Line("C", 2));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.table.size(), 2u);
  EXPECT_EQ(r.table[0].EADR, 'B');
  EXPECT_EQ(r.table[0].Key_x, Key('A', 1));
  EXPECT_EQ(r.table[0].Key_y, Key('B', 1));
  EXPECT_EQ(r.table[1].EADR, 'C');
  EXPECT_EQ(r.table[1].Key_y, Key('B', 2));
}

TEST(AnalyseSchluesselDatei, LineCases) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int32_t> eadrs;  // of the entries read; none means the file fails
  };
  const std::string x = Key('A', 9);
  const std::string y = Key('B', 9);
  const std::vector<Case> cases = {
      {"CrLf", Line("B", 1, ";\r\n") + Line("C", 2, ";\r\n"), {'B', 'C'}},
      {"LastLineWithoutLf", Line("B", 1) + Line("C", 2, ";"), {'B'}},
      {"OneLineWithoutLf", Line("B", 1, ";"), {}},
      {"Empty", "", {}},
      {"OnlyLineBreaks", "\n\r\n\n", {}},
      {"BlanksAndTabsAroundFields", " \tB \t; Kennung\t; " + x + " \t;\t" + y + " \t; \r\n", {'B'}},
      {"EmptyIdentificationNoClosingSemicolon", "B;;" + x + ";" + y + "\n", {'B'}},
      {"TextBehindKeyY", "B;K;" + x + ";" + y + ";Kommentar;mehr\n", {'B'}},
      {"BlankInsideKey", "B;K;" + x.substr(0, 20) + " " + x.substr(20) + ";" + y + "\n", {}},
      {"KeyX47", "B;K;" + x.substr(1) + ";" + y + "\n", {}},
      {"KeyY49", "B;K;" + x + ";" + y + "0\n", {}},
      {"EadrTwoCharacters", "BC;K;" + x + ";" + y + "\n", {}},
      {"EadrEmpty", ";K;" + x + ";" + y + "\n", {}},
      {"EadrBlankOnly", " ;K;" + x + ";" + y + "\n", {}},
      {"NoStartForKeyX", "B;" + x + "\n", {}},
      {"NoStartForKeyY", "B;K;" + x + "\n", {}},
      {"KeyYAfterBlanksOnly", "B;K;" + x + ";   \n", {}},
      {"NonHexKeyIsTaken", "B;K;" + std::string(48, 'Z') + ";" + y + "\n", {'B'}},
      {"NulEndsReading", Line("B", 1) + std::string("C;K;\0", 5) + "\n" + Line("D", 3), {'B'}},
      {"BracketAddress", Line("[", 1), {'['}},
      // Around a key-file field every byte from 0x80 up is a blank, as stored
      // key files were written for: an 8-bit address is no address.
      {"HighByteAddress", Line("\xC4", 1), {}},
      {"ByteOrderMarkInFront", "\xEF\xBB\xBF" + Line("B", 1), {'B'}},
      {"ByteOrderMarkElsewhereCountsAsBlanks", Line("B", 1) + "\xEF\xBB\xBF" + Line("C", 2), {'B', 'C'}},
      {"NonBreakingBlanksAroundFields", "\xA0" "B\xA0;K;\xA0" + x + "\xA0;\xA0\xA0" + y + "\xA0\r\n", {'B'}},
      {"InvalidLinesSkipped", "Kopfzeile\n" + Line("B", 1) + "\n#;;;\n" + Line("C", 2), {'B', 'C'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = ReadKeys(c.text);
    if (c.eadrs.empty()) {
      EXPECT_EQ(r.error, kKeineGueltigen);
      EXPECT_TRUE(r.table.empty());
      continue;
    }
    ASSERT_EQ(r.error, "");
    std::vector<int32_t> eadrs;
    for (const SchluesselEintrag& e : r.table) eadrs.push_back(e.EADR);
    EXPECT_EQ(eadrs, c.eadrs);
  }
}

TEST(AnalyseSchluesselDatei, BlanksAroundKeysAreDropped) {
  const std::string x = Key('A', 1);
  const std::string y = Key('B', 1);
  const Read r = ReadKeys("\tB\t;\t\t;  " + x + "\t\t;" + y + "\r\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.table.size(), 1u);
  EXPECT_EQ(r.table[0].Key_x, x);
  EXPECT_EQ(r.table[0].Key_y, y);
}

// 255 bytes in front of the LF still fit the line; 256 do not.
TEST(AnalyseSchluesselDatei, LongLines) {
  const std::string base = "B;K;" + Key('A', 1) + ";" + Key('B', 1) + ";";
  const std::string fits = base + std::string(255 - base.size(), ' ');
  const std::string tooLong = base + std::string(256 - base.size(), ' ');
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_EQ(ReadKeys(fits + "\n").table.size(), 1u);
  EXPECT_EQ(ReadKeys(tooLong + "\n").error, kKeineGueltigen);
  const Read r = ReadKeys(std::string(5000, 'x') + "\n" + Line("C", 2));
  ASSERT_EQ(r.table.size(), 1u);
  EXPECT_EQ(r.table[0].EADR, 'C');
}

TEST(AnalyseSchluesselDatei, AtMostFortyLines) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += Line("A", i);
  text += Line("Z", 40);
  const Read r = ReadKeys(text);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.table.size(), 40u);
  EXPECT_EQ(r.table[39].Key_x, Key('A', 39));
  try {
    AnalyseSchluessel(r.table, 'Z');
    ADD_FAILURE() << "the 41st line was read";
  } catch (const MessageError& e) {
    EXPECT_EQ(e.text(), kKeinPassender);
  }
}

TEST(AnalyseSchluesselDatei, NewFileReplacesTheTable) {
  std::vector<SchluesselEintrag> table;
  const std::string first = Line("B", 1) + Line("C", 2);
  AnalyseSchluesselDatei(first.c_str(), table);
  ASSERT_EQ(table.size(), 2u);
  const std::string second = Line("D", 3);
  AnalyseSchluesselDatei(second.c_str(), table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].EADR, 'D');
  EXPECT_THROW(AnalyseSchluesselDatei("kein Schluessel\n", table), MessageError);
  EXPECT_TRUE(table.empty());
}

TEST(AnalyseSchluessel, Selection) {
  Read r = ReadKeys(Line("b", 1) + Line("B", 2) + Line("B", 3) + Line("[", 4));
  ASSERT_EQ(r.table.size(), 4u);
  // An entry of an 8-bit address, compared byte for byte (widened from a signed byte).
  r.table.push_back(SchluesselEintrag{-60, Key('A', 5), Key('B', 5), "", std::nullopt});
  struct Case {
    char absender;
    std::string keyX;  // empty: no entry matches
  };
  const std::vector<Case> cases = {
      {'B', Key('A', 2)},     // the first of two lines wins
      {'b', Key('A', 1)},     // case matters
      {'[', Key('A', 4)},
      {'\xC4', Key('A', 5)},
      {'C', ""},
      {'\0', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.absender));
    if (c.keyX.empty()) {
      try {
        AnalyseSchluessel(r.table, c.absender);
        ADD_FAILURE() << "an entry matched";
      } catch (const MessageError& e) {
        EXPECT_EQ(e.text(), kKeinPassender);
      }
    } else {
      EXPECT_EQ(AnalyseSchluessel(r.table, c.absender).Key_x, c.keyX);
    }
  }
  EXPECT_THROW(AnalyseSchluessel({}, 'B'), MessageError);
}

// Every line as the reader sees it: the first rule it breaks, in the reader's
// order, or why it was not read.
TEST(WalkKeyFile, EachLineWithItsStatus) {
  const std::string x = Key('A', 1), y = Key('B', 1);
  const std::string text = "\xEF\xBB\xBF" + std::string(256, 'B') + "\n" +  // 1: too long
                           ";K;" + x + ";" + y + "\n" +                      // 2: no address
                           "BC;K;" + x + ";" + y + "\n" +                    // 3: address too long
                           "B;" + x + "\n" +                                 // 4: no second ";"
                           "B;K;" + x.substr(1) + ";" + y + "\n" +           // 5: X of 47
                           "B;K;" + x + "\n" +                               // 6: no Y
                           " B ; Station 1 ;" + x + ";" + y + ";\r\n" +      // 7: valid
                           "C;K;" + x + ";" + y;                             // 8: no line end
  std::vector<KeyFileLine> lines;
  WalkKeyFile(text.c_str(), true, [&](const KeyFileLine& l) { lines.push_back(l); });
  const std::vector<KeyLineStatus> expected = {
      KeyLineStatus::TooLong, KeyLineStatus::NoAddress, KeyLineStatus::AddressTooLong,
      KeyLineStatus::NoSecondSemicolon, KeyLineStatus::XNot48, KeyLineStatus::YNot48,
      KeyLineStatus::Valid, KeyLineStatus::NoLineEnd};
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(lines[i].status, expected[i]) << "line " << i + 1;
  }
  EXPECT_EQ(lines[6].entry.EADR, 'B');
  EXPECT_EQ(lines[6].entry.Absenderkennung, "Station 1");
  EXPECT_STREQ(KeyLineReason(KeyLineStatus::XNot48), "X nicht 48 Zeichen lang");
  EXPECT_STREQ(KeyLineReason(KeyLineStatus::NoLineEnd), "nicht gelesen: Zeilenende fehlt");

  // Without the unread lines, the walk is what the reader reads.
  std::size_t read = 0;
  WalkKeyFile(text.c_str(), false, [&](const KeyFileLine&) { ++read; });
  EXPECT_EQ(read, 7u);
}

TEST(WalkKeyFile, LinesBehindTheFortiethValidAreNamedNotRead) {
  std::string text;
  for (int i = 1; i <= 42; ++i) text += Line("B", i);
  std::vector<KeyFileLine> lines;
  WalkKeyFile(text.c_str(), true, [&](const KeyFileLine& l) { lines.push_back(l); });
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[39].status, KeyLineStatus::Valid);
  EXPECT_EQ(lines[40].status, KeyLineStatus::BeyondForty);
  EXPECT_EQ(lines[41].status, KeyLineStatus::BeyondForty);
  EXPECT_STREQ(KeyLineReason(lines[41].status), "nicht gelesen: mehr als 40 Schlüssel");
}

// The reader stops at the first NUL wherever it stands; the listing says so
// for that line and names every line behind it.
TEST(ListKeyLines, ANulStopsTheReadingAndTheLinesBehindItAreNamed) {
  using S = KeyLineStatus;
  const std::string valid = Line("B", 1);
  const struct {
    const char* what;
    std::string text;
    std::vector<S> statuses;
    std::vector<int> nulLines;  // for each line: the line holding the NUL, 0 where none applies
  } cases[] = {
      {"inside a line", valid + std::string("C;K\0;x\nD\nE", 11), {S::Valid, S::NulInLine, S::BehindNul, S::BehindNul},
       {0, 0, 2, 2}},
      {"at the start of a line", valid + std::string("\0C\n", 3) + valid, {S::Valid, S::NulInLine, S::BehindNul},
       {0, 0, 2}},
      {"the first byte", std::string("\0", 1) + valid + "C\n", {S::NulInLine, S::BehindNul}, {0, 1}},
      {"behind the last line end", valid + std::string("\0", 1), {S::Valid, S::NulInLine}, {0, 0}},
      {"no NUL: the last line lacks its end", valid + "C;K", {S::Valid, S::NoLineEnd}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<KeyFileLine> lines = ListKeyLines(c.text);
    ASSERT_EQ(lines.size(), c.statuses.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].number, static_cast<int>(i + 1));
      EXPECT_EQ(lines[i].status, c.statuses[i]) << "line " << i + 1;
      EXPECT_EQ(lines[i].nulLine, c.nulLines[i]) << "line " << i + 1;
    }
    // The reader itself still stops at the NUL: only the first line gives a key.
    EXPECT_EQ(ReadKeys(c.text).table.size(), c.statuses[0] == S::Valid ? 1u : 0u);
  }
  KeyFileLine behind;
  behind.status = S::BehindNul;
  behind.nulLine = 3;
  EXPECT_EQ(KeyLineReason(behind), "nicht gelesen: hinter einem NUL-Byte in Zeile 3");
  EXPECT_STREQ(KeyLineReason(S::NulInLine), "nicht gelesen: NUL-Byte in der Zeile");
}

TEST(KeyFileText, Utf16InEitherOrderBecomesWindows1252) {
  const std::string text = "B;S\xFC" "d \x80;" + Key('A', 1) + ";" + Key('B', 1) + ";\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (const char c : text) {
    const char high = c == '\x80' ? '\x20' : '\0', low = c == '\x80' ? '\xAC' : c;  // the euro sign is U+20AC
    le += low;
    le += high;
    be += high;
    be += low;
  }
  EXPECT_EQ(KeyFileText(le), text);
  EXPECT_EQ(KeyFileText(be), text);
  EXPECT_EQ(KeyFileText("\xEF\xBB\xBF" + text), "\xEF\xBB\xBF" + text);  // UTF-8 stays for the reader
  EXPECT_EQ(KeyFileText(text), text);
  EXPECT_EQ(ReadKeys(KeyFileText(le)).table.size(), 1u);
}

// The optional fifth field: the key version. A line reads the same with or
// without it; what is no number leaves the line without version.
TEST(ReadKeyLine, FifthFieldIsTheKeyVersion) {
  struct Case {
    const char* name;
    std::string tail;  // behind Key_y
    std::optional<int32_t> version;
    std::string versionText;
    std::string fault;  // VersionFieldFault of versionText, where there is one
  };
  const std::vector<Case> cases = {
      {"none", "", std::nullopt, "", ""},
      {"semicolon only", ";", std::nullopt, "", ""},
      {"empty field", "; ;", std::nullopt, "", ""},
      {"digits", ";2;", 2, "", ""},
      {"blanks around", "; \t 17 \r", 17, "", ""},
      {"leading zeros", ";007", 7, "", ""},
      {"largest", ";2147483647;", 2147483647, "", ""},
      {"too large", ";2147483648;", std::nullopt, "2147483648", "Zahl zu groß"},
      {"far too large", ";99999999999999999999;", std::nullopt, "99999999999999999999", "Zahl zu groß"},
      {"sign", ";-1;", std::nullopt, "-1", "keine Zahl"},
      {"letters", ";v2;Kommentar", std::nullopt, "v2", "keine Zahl"},
      {"blank inside", ";1 2;", std::nullopt, "1 2", "keine Zahl"},
      {"comment of older files", ";Kommentar;mehr", std::nullopt, "Kommentar", "keine Zahl"},
  };
  const std::string x = Key('A', 1), y = Key('B', 1);
  for (const Case& c : cases) {
    const std::string line = "B; Nord ;" + x + ";" + y + c.tail;
    SchluesselEintrag entry;
    std::string versionText = "alt";
    ASSERT_EQ(ReadKeyLine(line.data(), line.size(), entry, &versionText), KeyLineStatus::Valid) << c.name;
    EXPECT_EQ(entry.Version, c.version) << c.name;
    EXPECT_EQ(versionText, c.versionText) << c.name;
    if (!c.fault.empty()) {
      EXPECT_EQ(VersionFieldFault(versionText), c.fault) << c.name;
    }
    EXPECT_EQ(entry.Absenderkennung, "Nord") << c.name;
    EXPECT_EQ(entry.Key_y, y) << c.name;
  }
}

// The identification is kept; a file saved as UTF-8 behind a byte-order mark
// gives the same Windows-1252 bytes as one saved by a Windows program, and
// blanks (by the key-file rule) are dropped only after the conversion.
TEST(WalkKeyFile, IdentificationOfAUtf8FileInWindows1252) {
  const std::string x = Key('A', 1), y = Key('B', 1);
  const std::string lines = "B;S\xC3\xBC" "d;" + x + ";" + y + ";\n" +      // Süd
                            "C; Gr\xC3\xBC\xC3\x9F Nord ;" + x + ";" + y + ";\n" +  // Grüß Nord
                            "D;\xE2\x82\xAC Nord \xE2\x98\x83;" + x + ";" + y + ";\n" +  // € Nord and a snowman
                            "E;K\xF6ln;" + x + ";" + y + ";\n";                     // a stray Windows-1252 byte
  const auto read = [](const std::string& text) {
    std::vector<std::string> ids;
    WalkKeyFile(text.c_str(), false, [&](const KeyFileLine& l) { ids.push_back(l.entry.Absenderkennung); });
    return ids;
  };
  EXPECT_EQ(read("\xEF\xBB\xBF" + lines),
            (std::vector<std::string>{"S\xFC" "d", "Gr\xFC\xDF Nord", "Nord ?", "K\xF6ln"}));
  // Without the mark the bytes stand as they are, and the key-file rule
  // drops those from 0x80 up at both ends.
  EXPECT_EQ(read(lines), (std::vector<std::string>{"S\xC3\xBC" "d", "Gr\xC3\xBC\xC3\x9F Nord", "Nord", "K\xF6ln"}));
}

}  // namespace
}  // namespace ravelin
