// SPDX-License-Identifier: Apache-2.0
#include "record/GasDay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/MessageError.h"
#include "record/BerlinZone.h"
#include "telegram/UtcCalendar.h"

namespace ravelin {

const char* const kZoneDataMissing =
    "Zeitzonen-Daten für Europe/Berlin nicht lesbar (Paket tzdata): Gastage und Ortszeit nicht bestimmbar";

namespace {

// Local hour at which every gas day begins; GasDayStart adds it, and GasDayOf subtracts it so that
// 06:00 falls on a day boundary.
constexpr int kGasDayHour = 6;

// Turns a date into a day count that grows by one per day, so comparing and stepping to the next
// day work on plain integers.
std::int64_t DayNumber(const GasDayDate& day) { return DaysFromCivil(day.year, day.month, day.day); }

GasDayDate FromDayNumber(std::int64_t days) {
  const CivilDate civil = CivilFromDays(days);
  return {static_cast<int>(civil.year), civil.month, civil.day};
}

// Rounds towards minus infinity. For example, FloorDiv(-1, 86400) gives -1, because -1/86400 is 0,
// the remainder -1 is not 0 and the signs differ, whereas plain division would give 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// "2026-11-01" (`withDay`) or "2026-11", with a day or month that exists and a year from 1970.
std::optional<GasDayDate> ParseDate(std::string_view text, bool withDay) {
  // The length selects the form (10 for a day, 7 for a month); positions 4 and 7 must be dashes
  // and every other character a digit, so atoi below sees only digits.
  if (text.size() != (withDay ? 10u : 7u)) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t count) {
    return std::atoi(std::string(text.substr(at, count)).c_str());
  };
  // A month alone is read as its first day, which is what GasMonthsPeriod expects.
  GasDayDate date{number(0, 4), number(5, 2), withDay ? number(8, 2) : 1};
  if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

}  // namespace

bool operator==(const GasDayDate& a, const GasDayDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
// Compares by day count rather than field by field.
bool operator<(const GasDayDate& a, const GasDayDate& b) { return DayNumber(a) < DayNumber(b); }

int LegalOffset(std::int64_t utc) { return BerlinOffset(utc); }

std::int64_t ZoneDataEnd() { return BerlinDataEnd(); }

// The day count times 86400 plus 6 h is the local wall time 06:00 written as seconds, which
// BerlinToUtc turns into UTC.
std::int64_t GasDayStart(const GasDayDate& day) {
  // 06:00 is never skipped nor doubled: the clocks change between 02:00 and 03:00.
  return BerlinToUtc(DayNumber(day) * 86400 + kGasDayHour * 3600);
}

GasDayDate GasDayOf(std::int64_t utc) {
  // Moves to legal time and back by 6 h, so 06:00 local becomes midnight; the floor division then
  // names the day. Example: 01.11.2026 04:30 UTC plus 3600 is 05:30 local, and minus 6 h gives
  // 23:30 on 31.10, so gas day 31.10.2026.
  const std::int64_t local = utc + LegalOffset(utc) - kGasDayHour * 3600;
  return FromDayNumber(FloorDiv(local, 86400));
}

GasDayDate NextDay(const GasDayDate& day) { return FromDayNumber(DayNumber(day) + 1); }

Period GasDaysPeriod(const GasDayDate& first, const GasDayDate& last) {
  return Period{GasDayStart(first), GasDayStart(NextDay(last))};
}

Period GasMonthsPeriod(const GasDayDate& first, const GasDayDate& last) {
  // December wraps to January of the next year. Example: gasmonat:2026-11..2027-01 gives [start of
  // 01.11.2026, start of 01.02.2027).
  const GasDayDate after = last.month == 12 ? GasDayDate{last.year + 1, 1, 1} : GasDayDate{last.year, last.month + 1, 1};
  return Period{GasDayStart({first.year, first.month, 1}), GasDayStart(after)};
}

bool WholeGasDays(const Period& period) {
  try {
    // A moment begins a gas day exactly when it equals the start of its own gas day; a missing
    // zone (MessageError) answers false instead of throwing.
    return GasDayStart(GasDayOf(period.start)) == period.start && GasDayStart(GasDayOf(period.end)) == period.end;
  } catch (const MessageError&) {
    return false;
  }
}

std::string LocalIsoText(std::int64_t utc) {
  // From the end of the zone data on, the UTC form is shown rather than a guessed offset.
  if (utc >= ZoneDataEnd()) return UtcIsoText(utc);
  const int offset = LegalOffset(utc);
  std::string text = UtcIsoText(utc + offset);
  // The shifted time is local time written with a "Z"; the suffix is replaced by the real offset,
  // for example 7200 becomes "+02:00".
  text.pop_back();  // the "Z"
  char zone[16];
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text + zone;
}

std::string LocalStampText(std::int64_t utc) {
  if (utc >= ZoneDataEnd()) return StampText(utc) + " UTC";
  const int offset = LegalOffset(utc);
  // Only the two usual offsets have a name; any other falls through to the numeric form below.
  const char* name = offset == 3600 ? " MEZ" : offset == 7200 ? " MESZ" : nullptr;
  if (name != nullptr) return StampText(utc + offset) + name;
  // Before 1980 and in the years after the war the clocks were set otherwise.
  const std::string iso = LocalIsoText(utc);
  // The last six characters of the ISO text are the offset "±hh:mm", which is appended directly
  // after "UTC".
  return StampText(utc + offset) + " UTC" + iso.substr(iso.size() - 6);
}

std::string GasDayIso(const GasDayDate& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

std::string GasDayText(const GasDayDate& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
  return text;
}

bool NamesGasPeriod(std::string_view text) {
  // substr with position 0 never throws, and a shorter text simply compares unequal.
  return text.substr(0, 7) == "gastag:" || text.substr(0, 9) == "gasmonat:";
}

std::optional<Period> ParseGasPeriod(std::string_view text, std::string& error) {
  const bool days = text.substr(0, 7) == "gastag:";
  // Expects text that NamesGasPeriod accepted: whatever is not "gastag:" is taken to be the
  // 9-character "gasmonat:" prefix.
  const std::string_view range = text.substr(days ? 7 : 9);
  const std::size_t dots = range.find("..");
  const std::optional<GasDayDate> first = ParseDate(range.substr(0, dots), days);
  // Without "..", substr(0, npos) is the whole range and the last day equals the first, so a
  // single gas day or month is a period of one.
  const std::optional<GasDayDate> last =
      dots == std::string_view::npos ? first : ParseDate(range.substr(dots + 2), days);
  if (!first || !last) {
    error = days ? "Gastag nicht verstanden: erwartet gastag:JJJJ-MM-TT oder gastag:JJJJ-MM-TT..JJJJ-MM-TT "
                   "(beide Gastage eingeschlossen), z. B. gastag:2026-11-01..2026-11-08"
                 : "Gasmonat nicht verstanden: erwartet gasmonat:JJJJ-MM oder gasmonat:JJJJ-MM..JJJJ-MM "
                   "(beide Gasmonate eingeschlossen), z. B. gasmonat:2026-11";
    return std::nullopt;
  }
  // Months compare by their first days, since ParseDate gives them day 1.
  if (*last < *first) {
    error = days ? "Zeitraum leer: der letzte Gastag liegt vor dem ersten"
                 : "Zeitraum leer: der letzte Gasmonat liegt vor dem ersten";
    return std::nullopt;
  }
  try {
    const Period period = days ? GasDaysPeriod(*first, *last) : GasMonthsPeriod(*first, *last);
    // Refuses any period that ends later than the zone data reach. A missing zone raises
    // MessageError, whose text becomes the error.
    if (period.end > ZoneDataEnd()) {
      error = "Zeitraum reicht über die Zeitzonen-Daten hinaus: sie beschreiben die gesetzliche Zeit nur bis " +
              StampText(ZoneDataEnd()) + " UTC";
      return std::nullopt;
    }
    return period;
  } catch (const MessageError& e) {
    error = e.text();
    return std::nullopt;
  }
}

}  // namespace ravelin
