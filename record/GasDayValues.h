// SPDX-License-Identifier: Apache-2.0
// The values of a check per gas day, for billing: one row per station, DEL
// and gas day with the number of values, the values missing, the first and
// last value and, for a counter, their difference, for a measured value its
// minimum, maximum and mean. Only values of intact telegrams count; a stamp
// two telegrams hold alike counts once, one they hold with different
// contents counts with the first telegram's value and as a contradiction.
//
// Counter or measured value: a volume or energy unit (m³, m3, Nm³, Bm³, Vm³, Wh,
// kWh, MWh, GWh, MJ, GJ) makes a counter; any other unit (bar, °C, K, %,
// m³/h, kWh/m³, …) a measured value; without a unit a series whose values
// never fall is a counter. The whole series decides, not one day of it.
//
// No channel names ship: the DSfG data-element lists are not public, so
// the column "Name" stays empty. No Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "record/CheckedTelegram.h"
#include "record/Completeness.h"
#include "record/Csv.h"
#include "record/GasDay.h"

namespace ravelin {

enum class GasDayColumn {
  Station, Adresse, Del, Name, Gastag, Beginn, Ende, Werte, Fehlend, ErsterWert, LetzterWert,
  Differenz, Minimum, Maximum, Mittel, Einheit, StatusNichtNull, Widersprueche
};
constexpr std::size_t kGasDayColumns = 18;

struct GasDayColumnEntry {
  GasDayColumn column;
  const char* heading;  // the CSV's head line
  const char* json;     // the field of `ravelin-cli values --per-gastag --json`
  bool decimal;         // a number with a decimal sign: a decimal comma in a spreadsheet
};

inline constexpr GasDayColumnEntry kGasDayColumnTable[kGasDayColumns] = {
    {GasDayColumn::Station, "Station", "station", false},
    {GasDayColumn::Adresse, "Adresse", "address", false},
    {GasDayColumn::Del, "DEL", "del", false},
    {GasDayColumn::Name, "Name", "name", false},
    {GasDayColumn::Gastag, "Gastag", "gas_day", false},
    {GasDayColumn::Beginn, "Beginn", "start", false},
    {GasDayColumn::Ende, "Ende", "end", false},
    {GasDayColumn::Werte, "Werte", "values", false},
    {GasDayColumn::Fehlend, "fehlend", "missing", false},
    {GasDayColumn::ErsterWert, "erster Wert", "first", true},
    {GasDayColumn::LetzterWert, "letzter Wert", "last", true},
    {GasDayColumn::Differenz, "Differenz", "difference", true},
    {GasDayColumn::Minimum, "Minimum", "minimum", true},
    {GasDayColumn::Maximum, "Maximum", "maximum", true},
    {GasDayColumn::Mittel, "Mittel", "mean", true},
    {GasDayColumn::Einheit, "Einheit", "unit", false},
    {GasDayColumn::StatusNichtNull, "Status≠0", "status_not_0", false},
    {GasDayColumn::Widersprueche, "Widersprüche", "contradictions", false},
};

// One row, every cell UTF-8 text: Gastag "2026-03-28", Beginn and Ende the
// gas day's bounds in legal time with offset ("2026-03-28T06:00:00+01:00"),
// numbers with "." as decimal sign, "fehlend" empty where the interval
// cannot be told; cells that do not apply are empty.
using GasDayRow = std::array<std::string, kGasDayColumns>;

enum class ChannelKind { Counter, Measured };
// The kind a unit tells; none for no unit or one it does not know.
std::optional<ChannelKind> KindOfUnit(const std::string& unit);

class GasDayValues {
 public:
  // Values outside `period` are left out.
  explicit GasDayValues(std::optional<Period> period = std::nullopt);

  // The records of an intact telegram; others are ignored. In the order of the check.
  void Add(const CheckedTelegram& telegram);

  // The rows by station (address, identification), DEL and gas day. With
  // `completeness` (of the same check and period) "fehlend" is filled and
  // the gas days it counts that hold no value get a row too. Raises
  // MessageError(kZoneDataMissing) without the zone data.
  std::vector<GasDayRow> Rows(const CompletenessResult* completeness = nullptr) const;

 private:
  struct Point {
    std::string content, status;  // UTF-8, as the table shows them
    std::optional<double> value;
    std::string digits, unit;
    bool contradiction = false;
  };
  using Key = std::tuple<char, std::string, std::string>;  // address, identification, DEL (Windows-1252)

  std::optional<Period> period_;
  std::map<Key, std::map<std::int64_t, Point>> series_;
};

// The head line (with the byte-order mark for a spreadsheet) and one row as
// a line; for a spreadsheet the decimal columns get a decimal comma and are
// exempt from the formula guard, every other cell is guarded.
std::string GasDayCsvHead(CsvFor target);
std::string GasDayCsvLine(const GasDayRow& row, CsvFor target);

}  // namespace ravelin
