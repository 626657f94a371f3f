// SPDX-License-Identifier: Apache-2.0
#include "record/CheckedTelegram.h"

#include "core/MessageError.h"

namespace ravelin {

TelegramRows::TelegramRows(const std::string& text, std::size_t userDataStart) {
  // Checking the start here raises MessageError instead of letting substr throw std::out_of_range,
  // so MakeCheckedTelegram's handler catches it.
  if (userDataStart > text.size()) throw MessageError("Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms");
  userData_ = text.substr(userDataStart);
  // The table is built over this object's own copy, since the rows point into userData_.
  FillUserDataTable(userData_.c_str(), rows_);
}

std::string TelegramRows::Cell(std::size_t row, RowColumn column) const {
  // The row index is not checked; it must be below size().
  return CellText(userData_.c_str(), rows_[row], static_cast<std::size_t>(column));
}

std::optional<std::int64_t> TelegramRows::Stamp(std::size_t row) const { return StampSeconds(rows_[row]); }

CheckedTelegram MakeCheckedTelegram(const std::string& path, const CheckOutcome& outcome) {
  CheckedTelegram telegram;
  telegram.path = path;
  telegram.verdict = outcome.finding.verdict;
  if (outcome.info && !outcome.text.empty()) {
    try {
      telegram.rows = TelegramRows(outcome.text, outcome.userDataStart);
      // `read` is set only after the rows were built; if TelegramRows throws, the handler below
      // leaves it false.
      telegram.read = true;
      telegram.address = outcome.info->Absender;
      telegram.identification = outcome.info->AbsenderKennung.value_or(std::string());
      // For an intact telegram, the verifying key's station replaces the unsigned header's address
      // and identification.
      if (outcome.intact() && outcome.station) {
        telegram.address = outcome.station->address;
        telegram.identification = outcome.station->identification;
        telegram.remark = StationRemark(*outcome.info, outcome.station);
      }
    } catch (const MessageError&) {
      telegram.read = false;
    }
  }
  return telegram;
}

}  // namespace ravelin
