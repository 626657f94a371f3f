// SPDX-License-Identifier: Apache-2.0
// The typed key parts of the main window: what a pasted or dropped text puts
// into the key fields, and why a field does not yet hold a usable key part.
// Texts are UTF-8, as the window's fields hold them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ravelin {

// The number of hexadecimal digits of a key part.
constexpr std::size_t kKeyPartDigits = 48;

struct PastedKey {
  // Without a pair: the text for the field pasted into. With a pair: X.
  std::string text;
  // The Y part, when the text named both parts: "X;Y", or a whole key-file
  // line "EADR;Kennung;X;Y;" (a fifth field and a line end may follow).
  std::optional<std::string> y;
};

// What a paste or drop of `text` inserts. Blanks, no-break spaces, tabs and
// line breaks are removed wherever they stand (a key copied from a mail comes
// in groups and broken over lines); the field's 48-character limit applies
// to what is left. Fields between ";" (a trailing empty one dropped): two
// fields are X and Y; four or more are a key-file line, whose third and
// fourth fields are X and Y; one field is the text; three are one text, their
// ";" kept (the hint then points at the first).
PastedKey CleanPastedKey(std::string_view text);

// Why the key part `part` (1 for X, 2 for Y) with the text `text` is not yet
// usable, as the line under the key fields says it:
//   "Teil 2 (Y): Zeichen 17 ist keine Hexadezimalziffer" for the first
//   character that is not 0-9, A-F or a-f (counted in characters from 1);
//   else "Teil 1 (X): 47 von 48 Zeichen" when the length is not 48.
// Empty for 48 hexadecimal digits, and for an empty field, where nothing has
// been entered yet.
std::string KeyPartHint(int part, std::string_view text);

// The line under the key fields: the hints of both parts, joined by "   ".
std::string KeyHints(std::string_view x, std::string_view y);

}  // namespace ravelin
