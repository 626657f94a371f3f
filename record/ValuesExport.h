// SPDX-License-Identifier: Apache-2.0
// The verified values of a check as rows for a spreadsheet or a billing
// system: one row per record, with the station, the stamp in UTC and the
// number exactly as the cell writes it. The command line writes the script
// form of the CSV, the windows its spreadsheet form, both from these rows.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "record/CheckedTelegram.h"
#include "record/Csv.h"

namespace ravelin {

enum class ValueColumn { Station, Adresse, Del, OrdNr, Zeit, Wert, Einheit, Inhalt, Status, Datei, Ergebnis, Auffaelligkeit };
constexpr std::size_t kValueColumns = 12;

struct ValueColumnEntry {
  ValueColumn column;
  const char* heading;  // the CSV's head line
  const char* json;     // the field of `ravelin-cli values --json`
};

inline constexpr ValueColumnEntry kValueColumnTable[kValueColumns] = {
    {ValueColumn::Station, "Station", "station"},   {ValueColumn::Adresse, "Adresse", "address"},
    {ValueColumn::Del, "DEL", "del"},               {ValueColumn::OrdNr, "Ord.Nr.", "order"},
    {ValueColumn::Zeit, "Zeit", "time"},            {ValueColumn::Wert, "Wert", "value"},
    {ValueColumn::Einheit, "Einheit", "unit"},      {ValueColumn::Inhalt, "Inhalt", "content"},
    {ValueColumn::Status, "Status", "status"},      {ValueColumn::Datei, "Datei", "file"},
    {ValueColumn::Ergebnis, "Ergebnis", "result"},
    {ValueColumn::Auffaelligkeit, "Auffälligkeit", "anomaly"},
};

// One record, every cell UTF-8 text as written: Station the identification
// of the telegram's station (of its key, when intact: CheckedTelegram),
// Adresse its bus address, Zeit "2008-04-03T06:15:00Z" (empty
// for an invalid stamp), Wert the number's own digits with "." as decimal
// sign (empty where "Inhalt" is no number), Einheit its unit, Inhalt the cell
// as the table shows it, Ergebnis the telegram's verdict word, Auffälligkeit
// a header naming another station than the key ("" for none).
using ValueRow = std::array<std::string, kValueColumns>;

// Which telegrams give rows.
enum class ValuesOf { Intact, All };

// The rows of one telegram: none for a telegram that was not read, none for
// one that is not intact unless `which` is All.
std::vector<ValueRow> ValueRows(const CheckedTelegram& telegram, ValuesOf which);

// The head line: the headings; for a spreadsheet with the byte-order mark in front.
std::string ValuesCsvHead(CsvFor target);
// One row as a line. For a spreadsheet the value is written with a decimal
// comma and is exempt from the formula guard, so that "-5.2" stays the
// number −5,2; every other cell is guarded as in the batch CSV.
std::string ValuesCsvLine(const ValueRow& row, CsvFor target);

}  // namespace ravelin
