// SPDX-License-Identifier: Apache-2.0
// The telegram reader and the user-data table on arbitrary bytes, with a NUL
// behind them as the front ends hand a file over. Besides the sanitizers, a
// successful read must place the user data inside the file, leave R and S of
// 48 characters each, and every failure must carry a non-empty message.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "core/MessageError.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"

using namespace ravelin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 0x7FFFFFF0u) return 0;
  const auto text = fuzz::WithNul(data, size);
  const int32_t length = static_cast<int32_t>(size);

  TelegrammInfo info;
  UserDataLocation where;
  std::vector<UserDataRow> table;
  try {
    ReadTelegram(text.get(), length, info, where, table);
    fuzz::Require(where.NutzdatenLaenge >= 0, "negative user-data length");
    fuzz::Require(where.NutzdatenStart + static_cast<std::size_t>(where.NutzdatenLaenge) + 3 == size,
                  "user data do not end three bytes before the file's end");
    fuzz::Require(info.Sign_Teil1.size() == 48 && info.Sign_Teil2.size() == 48, "R or S not 48 characters");
    for (const UserDataRow& row : table) {
      for (const CellSpan& cell : row.cells) {
        // An empty cell has no place in the bytes; every other lies in the user data.
        fuzz::Require(cell.length == 0 || (cell.offset >= where.NutzdatenStart &&
                                           cell.offset + cell.length <= where.NutzdatenStart + where.NutzdatenLaenge),
                      "cell outside the user data");
      }
      for (std::size_t column = 0; column < 6; ++column) CellText(text.get(), row, column);
    }
  } catch (const MessageError& e) {
    fuzz::Require(!e.text().empty(), "empty message");
  }

  // The table builder alone, on the whole input as if it were user data.
  std::vector<UserDataRow> rows;
  try {
    FillUserDataTable(text.get(), rows);
  } catch (const MessageError& e) {
    fuzz::Require(e.text() == "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms",
                  "table build failed with a foreign message");
  }

  // The field cutter with delimiters taken from the input itself.
  if (size >= 2) {
    const std::optional<std::string> field =
        ExtractField(text.get() + 2, length - 2, static_cast<char>(data[0]), static_cast<char>(data[1]));
    if (size > 2) fuzz::Require(field.has_value() && field->size() <= size - 2, "field outside its source");
    if (field) TimeStampText(*field);
  }
  return 0;
}
