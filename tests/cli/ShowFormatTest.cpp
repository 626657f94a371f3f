// SPDX-License-Identifier: Apache-2.0
// `show`'s three forms, written row by row from batches of the user data,
// held byte for byte to the reference: the whole table built at once and
// formatted as one text, as `show` has always printed it. Fixtures shaped
// like the field (several DELs per stamp, a gap, records without a check
// sum, invalid stamps), odd bytes in the cells, and user data long enough to
// be cut into batches by record count and by size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "check/View.h"
#include "cli/Format.h"
#include "core/Text.h"
#include "record/Csv.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::cli {
namespace {

using json = nlohmann::ordered_json;
using fixture::TelegramParts;

// ---- the reference: the whole table at once, the whole output as one text --

struct WholeTable {
  std::string text;
  TelegrammInfo info;
  UserDataLocation where;
  std::vector<UserDataRow> table;
};

std::size_t RefWidth(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::array<std::string, 6> RefDecoded(const WholeTable& read, const UserDataRow& row) {
  std::array<std::string, 6> out;
  for (std::size_t c = 0; c < 6; ++c) out[c] = Cp1252ToUtf8(CellText(read.text.c_str(), row, c));
  return out;
}

std::string RefText(const WholeTable& read) {
  const TelegramView v = MakeView(read.info);
  const std::array<std::pair<const char*, std::string>, 8> view = {{
      {"Empfänger", v.receiver},
      {"Absender", v.sender},
      {"Absender-Kennung", v.identification},
      {"Version", v.keyVersion},
      {"vom", v.date},
      {"um", v.time},
      {"Teil 1 ( R )", v.r},
      {"Teil 2 ( S )", v.s},
  }};
  std::string out;
  for (const auto& [label, value] : view) {
    out += label;
    out += ':';
    if (!value.empty()) out += ' ' + VisibleText(value);
    out += '\n';
  }
  out += '\n';
  std::vector<std::array<std::string, 6>> lines;
  std::array<std::string, 6> headings;
  for (std::size_t c = 0; c < 6; ++c) headings[c] = kUserDataHeadings[c];
  lines.push_back(headings);
  for (const UserDataRow& row : read.table) {
    auto cells = RefDecoded(read, row);
    for (auto& cell : cells) cell = VisibleText(cell);
    lines.push_back(cells);
  }
  std::array<std::size_t, 6> width{};
  for (const auto& line : lines)
    for (std::size_t c = 0; c < 6; ++c) width[c] = std::max(width[c], RefWidth(line[c]));
  for (const auto& line : lines) {
    std::string text;
    for (std::size_t c = 0; c < 6; ++c) {
      text += line[c];
      if (c < 5) text += std::string(width[c] - RefWidth(line[c]) + 2, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + '\n';
  }
  return out;
}

std::string RefCsv(const WholeTable& read) {
  std::string out = CsvJoin(kUserDataHeadings, CsvFor::Script);
  for (const UserDataRow& row : read.table) out += CsvJoin(RefDecoded(read, row), CsvFor::Script);
  return out;
}

std::string RefJson(const WholeTable& read) {
  json rows = json::array();
  for (const UserDataRow& row : read.table) {
    json cells = json::array();
    for (const auto& cell : RefDecoded(read, row)) cells.push_back(cell);
    rows.push_back(std::move(cells));
  }
  json headings = json::array();
  for (const char* h : kUserDataHeadings) headings.push_back(h);
  const json whole = {{"telegram", TelegramJson(read.info, read.where.NutzdatenLaenge, read.table.size())},
                      {"headings", headings},
                      {"rows", rows}};
  return Dump(whole, 2) + "\n";
}

// ---- the fixtures ----------------------------------------------------------------

// Three DELs per stamp every 15 minutes, a gap of two hours in the middle,
// every fifth record without a check sum.
std::vector<std::vector<std::string>> SeveralDelsPerStamp(int stamps) {
  std::vector<std::vector<std::string>> records;
  unsigned stamp = 0x47F3A1C0;
  int order = 1;
  for (int i = 0; i < stamps; ++i) {
    stamp += (i == stamps / 2) ? 7200 : 900;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", stamp);
    for (const char* del : {"caaad", "cabad", "cacad"}) {
      std::vector<std::string> r = {del, std::to_string(4700 + i) + "." + std::to_string(order % 10) + " m3", hex,
                                    std::to_string(order), "0"};
      if (order % 5 != 0) r.push_back(std::to_string(order * 7919 % 65536));
      records.push_back(std::move(r));
      ++order;
    }
  }
  return records;
}

struct Case {
  const char* name;
  TelegramParts parts;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  TelegramParts p;

  p = {};
  p.records = SeveralDelsPerStamp(96);
  cases.push_back({"a day of three DELs per stamp with a gap", p});

  // Windows-1252 letters, a byte without a character (0x81), NBSP, controls
  // and DEL inside cells, quotes, semicolons, CR LF and a backslash; an
  // invalid stamp, a stamp of seven digits, empty fields, blanks to trim.
  p = {};
  p.identification = "Station \xC4\xD6\xDC \x80";
  p.records = {
      {"c\xE4\xF6\xFC\xDF", "12,5 \xB0" "C", "47F3A1C0", "1", "0", "\x80\x81\xA0"},
      {"a\x07" "b", "x\x7Fy", "ZZZZZZZZ", "2", "\"q\"", "a;b"},
      {"line\r\nbreak", "back\\slash", "47F3A1C", "3", "", ""},
      {"  blanks  ", "\t7\t", " 47F3A1C0 ", " 4 ", " 0 "},
      {"", "", "", "", ""},
      {"wide", std::string(70, 'W'), "FFFFFFFF", "5", "0", "1"},
  };
  cases.push_back({"odd bytes and forms in the cells", p});

  p = {};
  p.records = {};
  cases.push_back({"no records", p});

  // An empty last record (an FS right behind the previous record's GS) adds no row.
  p = {};
  p.userData = std::string("caaad\x1f" "1\x1f" "47F3A1C0\x1f" "1\x1f" "0\x1d\x1c");
  cases.push_back({"an empty last record", p});

  // An FS inside a record that a GS ends belongs to the record.
  p = {};
  p.userData = std::string("a\x1c" "b\x1f" "1\x1f" "47F3A1C0\x1f" "1\x1f" "0\x1d" "c\x1f" "2\x1f" "47F3A1C0\x1f" "2\x1f" "0\x1c");
  cases.push_back({"an FS inside a record", p});

  // 13,000 records of five fields: cut into batches by their number; the
  // check sum search of a batch's last record stops at the batch's end.
  p = {};
  for (int i = 0; i < 13000; ++i)
    p.records.push_back({"caaad", std::to_string(i), "47F3A1C0", std::to_string(i), "0"});
  p.records[12999][1] = std::string(40, 'L');  // the widest cell in the last batch
  cases.push_back({"batches by record count", p});

  // 700 records of 4 KB: cut into batches by their size.
  p = {};
  for (int i = 0; i < 700; ++i)
    p.records.push_back({"cabad", std::string(4000, static_cast<char>('a' + i % 26)), "47F3A1C0", std::to_string(i),
                         "0", i % 2 ? "AB" : ""});
  cases.push_back({"batches by size", p});
  return cases;
}

std::string Capture(void (*show)(const ShownTelegram&, const ShowOut&), const ShownTelegram& shown,
                    std::size_t* pieces = nullptr) {
  std::string out;
  std::size_t count = 0;
  show(shown, [&](const std::string& piece) {
    out += piece;
    ++count;
  });
  if (pieces) *pieces = count;
  return out;
}

TEST(ShowFormatTest, EachFormIsByteForByteTheWholeTablesOutput) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = fixture::BuildTelegram(c.parts);

    WholeTable whole;
    whole.text = bytes;
    ReadTelegram(whole.text.c_str(), static_cast<int32_t>(whole.text.size()), whole.info, whole.where, whole.table);

    ShownTelegram shown;
    shown.text = bytes;
    ReadTelegram(shown.text.c_str(), static_cast<int32_t>(shown.text.size()), shown.info, shown.where,
                 shown.records);
    ASSERT_EQ(shown.records, whole.table.size());

    EXPECT_EQ(Capture(ShowText, shown), RefText(whole));
    EXPECT_EQ(Capture(ShowCsv, shown), RefCsv(whole));
    EXPECT_EQ(Capture(ShowJson, shown), RefJson(whole));
    // The JSON is still JSON, with every row.
    const json parsed = json::parse(Capture(ShowJson, shown));
    EXPECT_EQ(parsed["rows"].size(), whole.table.size());
  }
}

// The rows are written as they are cut out, not gathered into one text.
TEST(ShowFormatTest, RowsAreWrittenAsTheyCome) {
  TelegramParts p;
  p.records = SeveralDelsPerStamp(10);
  ShownTelegram shown;
  shown.text = fixture::BuildTelegram(p);
  ReadTelegram(shown.text.c_str(), static_cast<int32_t>(shown.text.size()), shown.info, shown.where, shown.records);
  ASSERT_EQ(shown.records, 30u);
  std::size_t pieces = 0;
  Capture(ShowCsv, shown, &pieces);
  EXPECT_EQ(pieces, 1 + 30u);  // the headings, then one piece per row
  Capture(ShowJson, shown, &pieces);
  EXPECT_EQ(pieces, 1 + 30u + 1);  // the head, the rows, the closing brackets
  Capture(ShowText, shown, &pieces);
  EXPECT_EQ(pieces, 1 + 1 + 30u);  // the view, the headings, the rows
}

}  // namespace
}  // namespace ravelin::cli
