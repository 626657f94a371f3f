// SPDX-License-Identifier: Apache-2.0
// The one table of a record's columns against what the window, the report,
// the CSV and the JSON output are documented to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/Columns.h"

namespace ravelin {
namespace {

struct Expected {
  RecordColumn column;
  std::string heading;
  bool inWindow;
  const char* json;
};

// The columns as the README names the export's columns and the JSON fields
// as ravelin-cli has always written them.
const std::vector<Expected> kExpected = {
    {RecordColumn::Datei, "Datei", true, "file"},
    {RecordColumn::Crc32, "CRC-32", false, nullptr},
    {RecordColumn::Absender, "Absender", true, "sender"},
    {RecordColumn::AbsenderKennung, "Absender-Kennung", true, "sender_id"},
    {RecordColumn::SigniertAm, "signiert am", true, "signed"},
    {RecordColumn::Datensaetze, "Datensätze", true, "records"},
    {RecordColumn::Ergebnis, "Ergebnis", true, nullptr},
    {RecordColumn::Meldung, "Meldung", true, "message"},
    {RecordColumn::Sha256, "SHA-256", false, "sha256"},
    {RecordColumn::Schluessel, "Schlüssel", true, "key"},
    {RecordColumn::Befund, "Befund", true, "reason"},
};

TEST(RecordColumns, HeadingsWindowAndJsonNamesInTheRecordsOrder) {
  ASSERT_EQ(kExpected.size(), kRecordColumns);
  for (std::size_t c = 0; c < kRecordColumns; ++c) {
    SCOPED_TRACE(kExpected[c].heading);
    EXPECT_EQ(kRecordColumnTable[c].column, kExpected[c].column);
    EXPECT_EQ(kRecordHeadings[c], kExpected[c].heading);
    EXPECT_EQ(kRecordColumnTable[c].inWindow, kExpected[c].inWindow);
    if (kExpected[c].json)
      EXPECT_STREQ(JsonName(kExpected[c].column), kExpected[c].json);
    else
      EXPECT_EQ(JsonName(kExpected[c].column), nullptr);
  }
}

TEST(RecordColumns, TheWindowShowsEveryColumnButTheChecksumsInOrder) {
  const std::vector<RecordColumn> window = {RecordColumn::Datei,       RecordColumn::Absender,
                                            RecordColumn::AbsenderKennung, RecordColumn::SigniertAm,
                                            RecordColumn::Datensaetze, RecordColumn::Ergebnis,
                                            RecordColumn::Meldung,     RecordColumn::Schluessel,
                                            RecordColumn::Befund};
  ASSERT_EQ(WindowColumnCount(), window.size());
  for (std::size_t c = 0; c < window.size(); ++c) EXPECT_EQ(WindowColumn(c), window[c]) << c;
  // Only the last column stretches, so it alone has no first width.
  for (std::size_t c = 0; c + 1 < window.size(); ++c) EXPECT_GT(ColumnOf(WindowColumn(c)).windowWidth, 0) << c;
  EXPECT_EQ(ColumnOf(WindowColumn(window.size() - 1)).windowWidth, 0);
}

TEST(RecordColumns, ReportWidthsFillThePageBesideTheNumber) {
  int total = 3;  // "Nr."
  for (const ColumnEntry& entry : kRecordColumnTable)
    if (entry.reportWidth) total += std::stoi(entry.reportWidth);
  EXPECT_EQ(total, 100);
  EXPECT_EQ(ColumnOf(RecordColumn::Sha256).reportWidth, nullptr);  // a line under the file name instead
}

}  // namespace
}  // namespace ravelin
