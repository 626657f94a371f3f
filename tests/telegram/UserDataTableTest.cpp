// SPDX-License-Identifier: Apache-2.0
// The user-data table, the field cutter and the time-stamp text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageError.h"
#include "telegram/UserDataTable.h"
#include "tests/telegram/Control.h"

namespace ravelin {
namespace {

using test::Ctl;

const std::string kKopieren = "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms";
const std::string kUngueltig = "ung\xFC" "ltig";

using Cells = std::array<std::string, 6>;

std::vector<Cells> Table(const std::string& userData) {
  std::vector<UserDataRow> rows;
  FillUserDataTable(userData.c_str(), rows);
  std::vector<Cells> out;
  for (const UserDataRow& r : rows) {
    Cells cells;
    for (std::size_t c = 0; c < 6; ++c) cells[c] = CellText(userData.c_str(), r, c);
    out.push_back(cells);
  }
  return out;
}

// The rows handed out a batch at a time are those of the whole table, across
// the batch boundaries (every 4,096 records, or a MiB of bytes) and with an
// empty user data; the bytes handed with a row hold its cells.
TEST(ForEachUserDataRow, GivesTheWholeTablesRowsInOrder) {
  const auto records = [](int count, std::size_t inhalt) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += "caaad|" + std::string(inhalt, 'x') + std::to_string(i) + "|47F3A1C0|" + std::to_string(i) + "|0" +
              (i % 3 == 0 ? "|CS" : "") + (i + 1 == count ? "~" : "^");
    return Ctl(text);
  };
  const struct {
    const char* what;
    std::string userData;
  } cases[] = {
      {"empty", ""},
      {"one record", records(1, 1)},
      {"one batch less one", records(4095, 1)},
      {"one batch", records(4096, 1)},
      {"one batch and one", records(4097, 1)},
      {"three batches", records(9000, 1)},
      {"past a MiB before 4,096 records", records(1500, 1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Cells> rows;
    ForEachUserDataRow(c.userData.c_str(), [&rows](const char* bytes, const UserDataRow& row) {
      Cells cells;
      for (std::size_t column = 0; column < 6; ++column) cells[column] = CellText(bytes, row, column);
      rows.push_back(cells);
    });
    EXPECT_EQ(rows, Table(c.userData));
  }
}

TEST(UserDataTable, Headings) {
  const std::array<std::string, 6> expected = {"DEL", "Inhalt", "Datum / Zeit", "Ord.Nr.", "Status", "Prüfsumme"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(kUserDataHeadings[i], expected[i]);
  EXPECT_STREQ(kUserDataHeadings[5], "Pr\xC3\xBC" "fsumme");  // UTF-8
}

TEST(UserDataTable, RowsOfFiveSixAndSevenFields) {
  const auto rows = Table(Ctl("1|Gas|47F3A1C0|100|0^"          // five fields
                              "2|Gas|00000000|101|1|CS^"      // six
                              "3|Gas|80000000|102|2|CS|XX~"));  // seven: the seventh is dropped
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (Cells{"1", "Gas", "02.04.2008, 15:09:52", "100", "0", "---"}));
  EXPECT_EQ(rows[1], (Cells{"2", "Gas", "01.01.1970, 00:00:00", "101", "1", "CS"}));
  EXPECT_EQ(rows[2], (Cells{"3", "Gas", "19.01.2038, 03:14:08", "102", "2", "CS"}));
}

TEST(UserDataTable, NoRecordEndGivesNoRows) {
  EXPECT_TRUE(Table("").empty());
  EXPECT_TRUE(Table(Ctl("1|2|3|4|5|6")).empty());
}

TEST(UserDataTable, TextBehindTheLastRecordIsIgnored) {
  EXPECT_EQ(Table(Ctl("1|2|3|4|5~\x03 %")).size(), 1u);
}

// A GS anywhere behind an FS: records end at GS while one follows, so the FS
// is an ordinary byte inside the record.
TEST(UserDataTable, GsBehindFs) {
  const auto rows = Table(Ctl("1|2|3|4|5~6^7|8|9|10|11~"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][4], "5\x1C" "6");
  EXPECT_EQ(rows[1][0], "7");
  EXPECT_EQ(rows[1][4], "11");
}

TEST(UserDataTable, MissingFieldsFailTheBuild) {
  const std::vector<std::string> cases = {
      Ctl("1|2|3|4~"),               // four fields, nothing behind
      Ctl("1|2|3|4^5|6|7|8|9~"),     // four fields, the fifth would lie in the next record
      Ctl("   ~"),                   // a record of blanks only
      Ctl("^"),                      // an empty record before a GS
      Ctl("^~"),                     // the same, though the answer ends in an empty record
      Ctl("1|2|3|4|5^1|2|3|4^"),     // the second record is short
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    try {
      Table(c);
      ADD_FAILURE() << "no error";
    } catch (const MessageError& e) {
      EXPECT_EQ(e.text(), kKopieren);
    }
    // Counting refuses what building refuses, with the same message.
    try {
      CountUserDataRecords(c.c_str());
      ADD_FAILURE() << "counted";
    } catch (const MessageError& e) {
      EXPECT_EQ(e.text(), kKopieren);
    }
  }
}

// A device answers a query for an empty range with a lone FS: the empty last
// record adds no row, and an empty record behind the last one neither.
TEST(UserDataTable, EmptyLastRecordAddsNoRow) {
  const struct {
    const char* name;
    std::string userData;
    std::size_t rows;
  } cases[] = {
      {"lone FS", Ctl("~"), 0},
      {"record then empty record", Ctl("1|2|47F3A1C0|4|5^~"), 1},
      {"two records", Ctl("1|2|47F3A1C0|4|5^6|7|47F3A1C0|9|10~"), 2},
      {"no separator at all", "nichts", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Table(c.userData).size(), c.rows);
    EXPECT_EQ(CountUserDataRecords(c.userData.c_str()), c.rows);
  }
}

TEST(UserDataTable, FailedBuildKeepsThePreviousRows) {
  std::vector<UserDataRow> rows(1);
  rows[0].cells[0] = CellSpan{4711, 3};
  EXPECT_THROW(FillUserDataTable(Ctl("1|2|3|4~").c_str(), rows), MessageError);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cells[0].offset, 4711u);
  FillUserDataTable("", rows);
  EXPECT_TRUE(rows.empty());
}

// Only 0x01..0x20 are blanks; Windows-1252 letters at a field's edge stay.
TEST(UserDataTable, BlanksAroundFieldsAndLettersAtTheEdges) {
  const auto rows = Table(Ctl(" \t1\r\n|  \xE4rger \xDF|  47f3a1c0xyz |\x80 5 \xB0|  m\xB3|\xFC ~"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (Cells{"1", "\xE4rger \xDF", "02.04.2008, 15:09:52", "\x80 5 \xB0", "m\xB3", "\xFC"}));
}

// An empty field gives an empty cell, never the text of the field behind it.
TEST(UserDataTable, EmptyFieldsStayEmpty) {
  const auto rows = Table(Ctl("|Gas|47F3A1C0|1|0^"
                              "1||47F3A1C0|2|0^"
                              "1|Gas||3|0^"
                              "1|Gas|47F3A1C0||0^"
                              "1|Gas|47F3A1C0|5|^"
                              "1|Gas|47F3A1C0|6|0|^"
                              "1|  |  |  |  |  ~"));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (Cells{"", "Gas", "02.04.2008, 15:09:52", "1", "0", "---"}));
  EXPECT_EQ(rows[1], (Cells{"1", "", "02.04.2008, 15:09:52", "2", "0", "---"}));
  EXPECT_EQ(rows[2], (Cells{"1", "Gas", kUngueltig, "3", "0", "---"}));  // a stamp of no digits
  EXPECT_EQ(rows[3], (Cells{"1", "Gas", "02.04.2008, 15:09:52", "", "0", "---"}));
  EXPECT_EQ(rows[4], (Cells{"1", "Gas", "02.04.2008, 15:09:52", "5", "", "---"}));
  EXPECT_EQ(rows[5], (Cells{"1", "Gas", "02.04.2008, 15:09:52", "6", "0", ""}));
  EXPECT_EQ(rows[6], (Cells{"1", "", kUngueltig, "", "", ""}));
}

// Cells are places in the buffer the table was built from: a table built
// behind a telegram's header points into the whole telegram, and its texts
// are the texts of a table built from the user data alone.
TEST(UserDataTable, CellsPointIntoTheBufferBehindTheStart) {
  const std::string userData = Ctl(" caaad |4711.5 m3|47F3A1C0|1021|0|8F3A^cabad|21.4|zz|1022|1~");
  const std::string telegram = Ctl("header|with|fields|") + userData;
  const std::size_t start = telegram.size() - userData.size();
  std::vector<UserDataRow> rows;
  FillUserDataTable(telegram.c_str(), start, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells[0].offset, start + 1);  // the blank before "caaad" is left out
  EXPECT_EQ(rows[0].cells[0].length, 5u);
  const auto alone = Table(userData);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(CellText(telegram.c_str(), rows[r], c), alone[r][c]) << r << c;
  EXPECT_EQ(alone[0][1], "4711.5 m3");
}

// The stamp is kept as its seconds, so that nothing reads the text back.
TEST(UserDataTable, StampSecondsBesideTheText) {
  std::vector<UserDataRow> rows;
  const std::string userData = Ctl("1|2|47F3A1C0|4|5^1|2|80000000|4|5^1|2|47F3A1G0|4|5^1|2||4|5~");
  FillUserDataTable(userData.c_str(), rows);
  ASSERT_EQ(rows.size(), 4u);
  // Seconds from `date -u -d 2008-04-02T15:09:52 +%s` and 2^31.
  EXPECT_EQ(StampSeconds(rows[0]), std::optional<std::int64_t>(1207148992));
  EXPECT_EQ(StampSeconds(rows[1]), std::optional<std::int64_t>(2147483648));
  EXPECT_EQ(rows[2].stamp, StampKind::Invalid);
  EXPECT_EQ(StampSeconds(rows[2]), std::nullopt);
  EXPECT_EQ(rows[3].stamp, StampKind::Invalid);  // an empty field is no stamp either
  EXPECT_EQ(StampSeconds(rows[3]), std::nullopt);
  EXPECT_EQ(CellText(userData.c_str(), rows[3], 2), kUngueltig);
  const UserDataView view{userData.c_str(), &rows};
  EXPECT_EQ(view.size(), 4u);
  EXPECT_EQ(view.Cell(1, 2), "19.01.2038, 03:14:08");
  EXPECT_EQ(view.Stamp(0), std::optional<std::int64_t>(1207148992));
}

TEST(TimeStampText, WorkedValuesAndInvalidStamps) {
  struct Case {
    std::string field;
    std::string text;
  };
  // Dates from `date -u -d @<seconds>`.
  const std::vector<Case> cases = {
      {"47F3A1C0", "02.04.2008, 15:09:52"},
      {"47f3a1c0", "02.04.2008, 15:09:52"},
      {"47F3a1C0 and more", "02.04.2008, 15:09:52"},
      {"00000000", "01.01.1970, 00:00:00"},
      {"80000000", "19.01.2038, 03:14:08"},
      {"FFFFFFFF", "07.02.2106, 06:28:15"},
      {"", kUngueltig},
      {"47F3A1C", kUngueltig},
      {"47F3A1G0", kUngueltig},
      {" 47F3A1C0", kUngueltig},
      {"47F3A1C\xC0", kUngueltig},
      {"0x47F3A1", kUngueltig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(TimeStampText(c.field), c.text);
  }
}

TEST(ExtractField, CutsAtTheFirstDelimiterThenTrims) {
  struct Case {
    const char* name;
    std::string source;
    int count;
    char first;
    char second;
    std::optional<std::string> field;
  };
  const std::vector<Case> cases = {
      {"CountZero", "abc", 0, ';', 0, std::nullopt},
      {"CountNegative", "abc", -1, ';', 0, std::nullopt},
      {"Plain", "  abc  ;def", 11, ';', 0, "abc"},
      {"CountLimits", "abcdef", 3, ';', 0, "abc"},
      {"StopsAtNul", std::string("ab\0cd", 5), 5, ';', 0, "ab"},
      {"SecondDelimiterFirst", "ab\x1D" "cd\x1F", 6, 0x1F, 0x1D, "ab"},
      {"EmptyBeforeDelimiter", " ;abc", 5, ';', 0, ""},
      {"BlanksOnly", " \t\r\n", 4, ';', 0, ""},
      {"InnerBlanksStay", " a b ", 5, ';', 0, "a b"},
      {"HighBytesAreLetters", "\xA0\xE4\xFC\xA0", 4, ';', 0, "\xA0\xE4\xFC\xA0"},
      {"SecondZeroMeansNone", std::string("a\x00", 2), 2, ';', 0, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractField(c.source.c_str(), c.count, c.first, c.second), c.field);
  }
  EXPECT_EQ(ExtractField(nullptr, 5, ';', 0), std::nullopt);
}

}  // namespace
}  // namespace ravelin
