// SPDX-License-Identifier: Apache-2.0
// Gas days and gas months: gas is billed in days from 06:00 to 06:00 German
// legal time, named by the calendar day they begin on, and in months from
// 06:00 on the first to 06:00 on the first of the next month. The rules of
// German legal time (CET/CEST, with their history) come from the system's
// time-zone data for Europe/Berlin, read through Howard Hinnant's date
// library, never downloaded. So the gas day 28.03.2026, which holds the
// night the clocks go forward, lasts 23 hours, and 24.10.2026 lasts 25.
//
// Every function is safe to call from several threads at once. Those that
// need the zone data raise MessageError(kZoneDataMissing) when the system
// has none for Europe/Berlin.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/Completeness.h"

namespace ravelin {

extern const char* const kZoneDataMissing;

// A calendar day of German legal time, naming the gas day that begins on it.
struct GasDayDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};
bool operator==(const GasDayDate& a, const GasDayDate& b);
bool operator<(const GasDayDate& a, const GasDayDate& b);

// The offset of German legal time from UTC at `utc`, in seconds (3600 in
// winter, 7200 in summer since 1980).
int LegalOffset(std::int64_t utc);

// The first moment the zone data no longer describe: their last listed
// change of the clocks (late in 2037 for Debian's files). Later offsets are
// guesses, so periods are refused and local times are not shown from here on.
std::int64_t ZoneDataEnd();

// The start of gas day `day` (06:00 legal time) in UTC seconds.
std::int64_t GasDayStart(const GasDayDate& day);
// The gas day `utc` lies in.
GasDayDate GasDayOf(std::int64_t utc);
// The next calendar day.
GasDayDate NextDay(const GasDayDate& day);
// Gas days `first` to `last`, both included: [start of first, start of the day after last).
Period GasDaysPeriod(const GasDayDate& first, const GasDayDate& last);
// Gas months `first` to `last` (their first days), both included.
Period GasMonthsPeriod(const GasDayDate& first, const GasDayDate& last);

// Whether `period` begins and ends at 06:00 legal time, so that it is made of
// whole gas days. False without the zone data.
bool WholeGasDays(const Period& period);

// "2026-03-29T03:00:00+02:00"; beyond ZoneDataEnd() the UTC form "…Z".
std::string LocalIsoText(std::int64_t utc);
// "29.03.2026 03:00 MESZ" (":30" behind the minutes when the seconds are not
// 0; "MEZ" in winter); beyond ZoneDataEnd() the UTC form "… UTC".
std::string LocalStampText(std::int64_t utc);
// "2026-03-29".
std::string GasDayIso(const GasDayDate& day);
// "29.03.2026".
std::string GasDayText(const GasDayDate& day);

// Whether `text` names gas days or months ("gastag:…", "gasmonat:…"), so
// that ParseGasPeriod, not the reader of START..END, takes it.
bool NamesGasPeriod(std::string_view text);

// Reads "gastag:2026-11-01", "gastag:2026-11-01..2026-11-08" (both days
// included), "gasmonat:2026-11" or "gasmonat:2026-11..2027-01" (both months
// included) into the period they cover in UTC. On failure `error` holds the
// German reason and the result is none: the text is not of this form, a day
// does not exist, the last lies before the first, or the period reaches
// beyond the zone data.
std::optional<Period> ParseGasPeriod(std::string_view text, std::string& error);

}  // namespace ravelin
