#include "record/CheckedTelegram.h"

#include "core/MessageError.h"
#include "telegram/CellValue.h"

namespace ravelin {

TelegramRows::TelegramRows(const std::string& text, std::size_t userDataStart) {
  if (userDataStart > text.size()) throw MessageError("Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms");
  FillUserDataTable(text.c_str() + userDataStart, rows_);
}

const std::string& TelegramRows::Cell(std::size_t row, RowColumn column) const {
  return rows_[row].cells[static_cast<std::size_t>(column)];
}

std::optional<std::int64_t> TelegramRows::Stamp(std::size_t row) const {
  // The stamp cell is ASCII or "ungültig", which is no stamp in any encoding.
  return ParseStampText(Cell(row, RowColumn::DatumZeit));
}

CheckedTelegram MakeCheckedTelegram(const std::string& path, const CheckOutcome& outcome) {
  CheckedTelegram telegram;
  telegram.path = path;
  telegram.verdict = outcome.finding.verdict;
  if (outcome.info && !outcome.text.empty()) {
    try {
      telegram.rows = TelegramRows(outcome.text, outcome.userDataStart);
      telegram.read = true;
      telegram.address = outcome.info->Absender;
      telegram.identification = outcome.info->AbsenderKennung.value_or(std::string());
    } catch (const MessageError&) {
      telegram.read = false;
    }
  }
  return telegram;
}

}  // namespace ravelin
