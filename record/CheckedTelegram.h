// SPDX-License-Identifier: Apache-2.0
// One telegram of a check as completeness and the values export read it:
// its verdict, its station and its records. An intact telegram belongs to
// the station of the key that verified it; the header, which is not signed,
// names the station only of the others. The records are
// read from the very bytes that were checked, through the one small adapter
// below, which alone knows how the user-data table holds its cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/Check.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

// The columns of a user-data row, in the order of kUserDataHeadings.
enum class RowColumn { Del = 0, Inhalt = 1, DatumZeit = 2, OrdNr = 3, Status = 4, Pruefsumme = 5 };

// The records of one telegram, read as cells and stamps.
class TelegramRows {
 public:
  TelegramRows() = default;
  // Reads the user data of `text` (a telegram the reader accepted, NUL behind
  // its bytes) from `userDataStart`. Raises MessageError when the table cannot
  // be built (the reader refuses exactly those telegrams, so this does not
  // happen for a telegram it accepted).
  TelegramRows(const std::string& text, std::size_t userDataStart);

  std::size_t size() const { return rows_.size(); }
  // The cell as the table shows it (Windows-1252 bytes).
  std::string Cell(std::size_t row, RowColumn column) const;
  // The stamp of the row in seconds since 1970 (UTC); none for "ungültig".
  std::optional<std::int64_t> Stamp(std::size_t row) const;

 private:
  std::string userData_;  // the bytes the rows' cells point into
  std::vector<UserDataRow> rows_;
};

struct CheckedTelegram {
  std::string path;  // as given
  Verdict verdict = Verdict::NotChecked;
  bool read = false;             // the reader accepted the file; the fields below are set
  char address = 0;              // the station's bus address; 0 without sender field
  std::string identification;    // the station's, Windows-1252 bytes; empty without identification field
  // An intact telegram whose header names another station than its key
  // (StationRemark, UTF-8); "" otherwise.
  std::string remark;
  TelegramRows rows;
};

// Reads what completeness and the export need out of an outcome made with
// TelegramText::Keep. An outcome without text (the file was not read, or was
// checked with TelegramText::Drop) and a telegram whose records cannot be
// read count as not read.
CheckedTelegram MakeCheckedTelegram(const std::string& path, const CheckOutcome& outcome);

}  // namespace ravelin
