// SPDX-License-Identifier: Apache-2.0
// Pasted key texts and the hints under the key fields.
#include "check/KeyEntry.h"

#include <cstdint>
#include <vector>

namespace ravelin {

namespace {

// The code point at `text[i]` (UTF-8) and its length in bytes; a byte that
// starts no valid sequence counts as one character of its own.
std::pair<std::uint32_t, std::size_t> CodePointAt(std::string_view text, std::size_t i) {
  // Decodes one UTF-8 sequence. For example, bytes C3 A4 give length 2 and code (0x03 << 6) | 0x24
  // = 0xE4.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // A stray continuation byte or a byte from F8 up gives length 0 and is taken as a single byte.
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length <= 1 || i + length > text.size()) return {lead, 1};
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  std::uint32_t code = lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    // A broken or truncated sequence gives back only its lead, so scanning goes on at the next
    // byte.
    if ((byte(i + k) & 0xC0) != 0x80) return {lead, 1};
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  return {code, length};
}

// Blanks, no-break spaces, tabs and line breaks.
bool IsSpace(std::uint32_t code) {
  switch (code) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0x2007: case 0x202F:  // no-break spaces
    case 0x2028: case 0x2029:             // line and paragraph separators
      return true;
    default:
      return false;
  }
}

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto [code, length] = CodePointAt(text, i);
    // Whole sequences are copied, so multi-byte characters that are not spaces stay intact.
    if (!IsSpace(code)) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

bool IsHexDigit(std::uint32_t code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || (code >= 'a' && code <= 'f');
}

const char* PartName(int part) { return part == 1 ? "Teil 1 (X)" : "Teil 2 (Y)"; }

}  // namespace

PastedKey CleanPastedKey(std::string_view text) {
  const std::string clean = WithoutSpaces(text);
  std::vector<std::string> fields(1);
  for (const char c : clean) {
    if (c == ';')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  // Only one trailing empty field is dropped, so "X;" is one field.
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  if (fields.size() == 1) return {fields[0], std::nullopt};
  if (fields.size() == 2) return {fields[0], fields[1]};
  // A key-file line "EADR;Kennung;X;Y;" has four fields after the drop. A fifth field is ignored.
  if (fields.size() >= 4) return {fields[2], fields[3]};
  // Three fields keep the text with its ";", so the hint reports the first ";" as not a
  // hexadecimal digit.
  return {clean, std::nullopt};
}

std::string KeyPartHint(int part, std::string_view text) {
  if (text.empty()) return {};
  // Characters are counted, not bytes, so a pasted "ä" adds one to the position given.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto [code, length] = CodePointAt(text, i);
    ++characters;
    if (!IsHexDigit(code))
      return std::string(PartName(part)) + ": Zeichen " + std::to_string(characters) +
             " ist keine Hexadezimalziffer";
    i += length;
  }
  // For example, 47 hexadecimal digits give "Teil 1 (X): 47 von 48 Zeichen".
  if (characters == kKeyPartDigits) return {};
  return std::string(PartName(part)) + ": " + std::to_string(characters) + " von " + std::to_string(kKeyPartDigits) +
         " Zeichen";
}

std::string KeyHints(std::string_view x, std::string_view y) {
  const std::string first = KeyPartHint(1, x), second = KeyPartHint(2, y);
  // When one hint is empty, the other stands alone without the separator.
  if (first.empty() || second.empty()) return first + second;
  return first + "   " + second;
}

}  // namespace ravelin
