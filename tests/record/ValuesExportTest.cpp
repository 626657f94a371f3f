// SPDX-License-Identifier: Apache-2.0
// The values export of one fixture telegram, compared whole in both CSV forms.
#include "record/ValuesExport.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

// 03.04.2008 06:00, 06:15 and 06:30 UTC are 47F47260, 47F475E4 and 47F47968.
fixture::TelegramParts ValuesParts() {
  fixture::TelegramParts parts;
  // In the expected output the sender '[' appears as Ä in the Adresse column, so the address byte
  // goes through the export's character mapping.
  parts.sender = '[';
  parts.identification = "Station K\xF6ln";
  // Each record is an edge case: a decimal comma, a leading plus with a point, text beginning with
  // "=", a time that is not hex, and content holding the CSV separator with an empty status.
  parts.records = {{"cabad", "-5,2 \xB0" "C", "47F47260", "3101", "0", "AB12"},
                   {"cabad", "+7.25 \xB0" "C", "47F475E4", "3102", "1", "AB13"},
                   {"caaad", "=1+1", "47F47968", "3103", "0", "AB14"},
                   {"caaad", "1 234 m\xB3", "XYZ", "3104", "0", "AB15"},
                   {"caaad", "12;5", "47F47968", "3105", "", "AB16"}};
  return parts;
}

// Checks the bytes with key 1 given as texts, but names the result /daten/a.DSfG, so the Datei
// column does not depend on the scratch folder's random name.
CheckedTelegram Checked(const std::string& bytes) {
  Scratch dir;
  const std::string path = dir.Write("a.DSfG", bytes);
  CryptoWorkspaces workspaces;
  const fixture::TestKey key = fixture::MakeKey(1);
  return MakeCheckedTelegram("/daten/a.DSfG", CheckTelegramFile(path, FileOrigin::Named, KeySource::FromTexts(key.x, key.y),
                                                                  workspaces, TelegramText::Keep));
}

// The head followed by one line per row, as an export file holds them; by default only an intact
// telegram's values are asked for.
std::string Csv(const CheckedTelegram& telegram, CsvFor target, ValuesOf which = ValuesOf::Intact) {
  std::string csv = ValuesCsvHead(target);
  for (const ValueRow& row : ValueRows(telegram, which)) csv += ValuesCsvLine(row, target);
  return csv;
}

TEST(ValuesExport, ScriptFormOfOneTelegram) {
  const CheckedTelegram telegram = Checked(fixture::BuildTelegram(ValuesParts()));
  ASSERT_EQ(telegram.verdict, Verdict::Intact);
  // Script form: Wert takes the number with a decimal point and without the plus sign. When the
  // content is no number (=1+1, 1 234), Wert and Einheit stay empty; a time that is not hex leaves
  // Zeit empty; and the content with the separator is quoted.
  EXPECT_EQ(Csv(telegram, CsvFor::Script),
            "Station;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit\r\n"
            "Station Köln;Ä;cabad;3101;2008-04-03T06:00:00Z;-5.2;°C;-5,2 °C;0;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;cabad;3102;2008-04-03T06:15:00Z;7.25;°C;+7.25 °C;1;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;caaad;3103;2008-04-03T06:30:00Z;;;=1+1;0;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;caaad;3104;;;;1 234 m³;0;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;caaad;3105;2008-04-03T06:30:00Z;;;\"12;5\";;/daten/a.DSfG;unversehrt;\r\n");
}

TEST(ValuesExport, SpreadsheetFormKeepsTheValueANumber) {
  const CheckedTelegram telegram = Checked(fixture::BuildTelegram(ValuesParts()));
  // Spreadsheet form: a byte-order mark first and a decimal comma in Wert. Content beginning with
  // -, + or = gets a leading apostrophe so the spreadsheet keeps it as text, while "1 234 m³"
  // stays as it is.
  EXPECT_EQ(Csv(telegram, CsvFor::Spreadsheet),
            "\xEF\xBB\xBFStation;Adresse;DEL;Ord.Nr.;Zeit;Wert;Einheit;Inhalt;Status;Datei;Ergebnis;Auffälligkeit\r\n"
            "Station Köln;Ä;cabad;3101;2008-04-03T06:00:00Z;-5,2;°C;'-5,2 °C;0;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;cabad;3102;2008-04-03T06:15:00Z;7,25;°C;'+7.25 °C;1;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;caaad;3103;2008-04-03T06:30:00Z;;;'=1+1;0;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;caaad;3104;;;;1 234 m³;0;/daten/a.DSfG;unversehrt;\r\n"
            "Station Köln;Ä;caaad;3105;2008-04-03T06:30:00Z;;;\"12;5\";;/daten/a.DSfG;unversehrt;\r\n");
}

TEST(ValuesExport, ATelegramThatIsNotIntactGivesRowsOnlyWhenAllAreAsked) {
  const CheckedTelegram telegram = Checked(Tampered(ValuesParts()));
  ASSERT_EQ(telegram.verdict, Verdict::Falsch);
  // With ValuesOf::Intact, a FALSCH telegram yields no rows at all.
  EXPECT_TRUE(ValueRows(telegram, ValuesOf::Intact).empty());
  const std::vector<ValueRow> all = ValueRows(telegram, ValuesOf::All);
  ASSERT_EQ(all.size(), 5u);
  // The changed value is exported as the file holds it, with the telegram's verdict.
  EXPECT_EQ(all[0][static_cast<std::size_t>(ValueColumn::Inhalt)], "1284");
  EXPECT_EQ(all[0][static_cast<std::size_t>(ValueColumn::Wert)], "1284");
  EXPECT_EQ(all[0][static_cast<std::size_t>(ValueColumn::Ergebnis)], "FALSCH");
}

TEST(ValuesExport, AFileThatIsNoTelegramGivesNoRows) {
  // Bytes that do not form a telegram are not read, so even ValuesOf::All yields no rows.
  const CheckedTelegram telegram = Checked("kein Telegramm");
  EXPECT_FALSE(telegram.read);
  EXPECT_TRUE(ValueRows(telegram, ValuesOf::All).empty());
}

}  // namespace
}  // namespace ravelin
