// The key file reader and the selection of the sender's key.
#include <gtest/gtest.h>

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
      {"HighByteAddress", Line("\xC4", 1), {-60}},  // widened from a signed byte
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
  const Read r = ReadKeys(Line("b", 1) + Line("B", 2) + Line("B", 3) + Line("[", 4) + Line("\xC4", 5));
  ASSERT_EQ(r.table.size(), 5u);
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

}  // namespace
}  // namespace ravelin
