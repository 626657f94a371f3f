// SPDX-License-Identifier: Apache-2.0
// The Windows-1252 decoding used for display, and the one-line form of a message.
#include "core/Text.h"

#include <algorithm>
#include <cstdio>

namespace ravelin {

namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes Windows-1252
// leaves unassigned keep their C1 control code points, as Windows maps them.
const char16_t kHighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point in one to three bytes, so it is right only below U+10000. The callers
// here pass a Latin-1 byte or a table entry. For example, 0xE9 gives 0xC3 0xA9, and 0x800 gives
// 0xE0 0xA0 0x80.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& bytes) {
  // ASCII is the same in both.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return bytes;
  std::string out;
  // Each input byte grows to at most three bytes. Half again is room for text with a few high
  // bytes, and the string grows beyond that when needed.
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x80..0x9F differ from Latin-1. Their code points come from the table, and every other
    // byte is its own code point.
    if (byte >= 0x80 && byte <= 0x9F) {
      AppendUtf8(out, kHighControlRow[byte - 0x80]);
    } else {
      AppendUtf8(out, byte);  // Latin-1 coincides with Unicode here
    }
  }
  return out;
}

std::string Utf16ToCp1252(const std::string& bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  // Steps two bytes at a time and stops before a lone last byte, so an odd length drops that byte.
  // For example, little-endian 0xE9 0x00 gives unit 0x00E9 and then byte 0xE9.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    const char16_t unit = static_cast<char16_t>(littleEndian ? (second << 8) | first : (first << 8) | second);
    char byte = '?';
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
      byte = static_cast<char>(unit);  // Latin-1 coincides with Unicode here
    } else {
      // Units outside ASCII and 0xA0..0xFF are searched for in the table. A unit the table lacks,
      // such as a surrogate half, stays "?".
      for (std::size_t k = 0; k < 32; ++k) {
        if (kHighControlRow[k] == unit) byte = static_cast<char>(0x80 + k);
      }
    }
    out += byte;
  }
  return out;
}

std::string Utf8ToCp1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    // A byte of no well-formed sequence is copied through, not replaced.
    if (length == 0) {
      out += text[i++];
      continue;
    }
    // The lead keeps its payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for four. Each
    // continuation byte adds six bits, so 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9. A four-byte
    // sequence yields a value above 0xFFFF, which no branch maps, so it becomes "?".
    char32_t cp = static_cast<unsigned char>(text[i]) & (length == 1 ? 0x7F : 0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    char byte = '?';
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      byte = static_cast<char>(cp);  // Latin-1 coincides with Unicode here
    } else {
      for (std::size_t k = 0; k < 32; ++k) {
        if (kHighControlRow[k] == cp) byte = static_cast<char>(0x80 + k);
      }
    }
    out += byte;
  }
  return out;
}

// text[i] is read with no bound check, so i must be below text.size().
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // Leads 0x80..0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
    // 0xF5..0xFF would go past U+10FFFF.
    return 0;
  }
  // A sequence cut off by the end of the text counts as none, so the loop below never reads past
  // the end.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char c = at(i + k);
    // 0xE0 0x80 0x80 fails here, because 0x80 is below 0xA0. 0xED 0xA0 0x80 fails because 0xA0 is
    // above 0x9F.
    if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
  }
  return length;
}

std::string ValidUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  // Each rejected byte is replaced alone and the scan resumes at the next byte. A cut-off 0xE2
  // 0x82 at the end yields two U+FFFD, so the result can be up to three times the input's length.
  while (i < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length > 0) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

namespace {

// The code point of the well-formed sequence of `length` bytes at text[i].
char32_t CodePoint(const std::string& text, std::size_t i, std::size_t length) {
  const auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
  if (length == 1) return at(0);
  // 0x7F >> length gives the same lead masks as Utf8ToCp1252. Only sequences that
  // Utf8SequenceLength accepted may be passed here.
  char32_t cp = at(0) & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (at(k) & 0x3F);
  return cp;
}

// The controls that change the direction text is drawn in: with them a name
// can be made to read backwards.
bool IsBidiControl(char32_t cp) {
  return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F ||
         cp == 0x061C;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Writes two upper-case hex digits, so 0x1B becomes \x1B.
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

}  // namespace

// The fast-path test also fails on every byte of 0x80 or more, whether char is signed or not, so
// all non-ASCII text goes through the loop.
std::string VisibleText(const std::string& text, VisibleStyle style) {
  // Most texts are printable ASCII and stay as they are.
  if (std::all_of(text.begin(), text.end(), [&](char c) { return c >= 0x20 && c < 0x7F && !(style.shortEscapes && c == '\\'); }))
    return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      AppendHexByte(out, byte);
      ++i;
      continue;
    }
    const char32_t cp = CodePoint(text, i, length);
    // Line ends are tested before the short escapes. With both options set, CR and LF stay raw
    // while a tab still becomes \t.
    if (style.keepLineEnds && (cp == '\r' || cp == '\n')) {
      out += static_cast<char>(cp);
    } else if (style.shortEscapes && (cp == '\\' || cp == '\n' || cp == '\t')) {
      out += cp == '\\' ? "\\\\" : cp == '\n' ? "\\n" : "\\t";
    } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
      for (std::size_t k = 0; k < length; ++k) AppendHexByte(out, static_cast<unsigned char>(text[i + k]));
    } else if (IsBidiControl(cp)) {
      char mark[16];
      // The mark is eight characters for any bidi control, so 16 bytes hold it with its null.
      std::snprintf(mark, sizeof mark, "\\u{%04X}", static_cast<unsigned>(cp));
      out += mark;
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
  return out;
}

std::string OneLine(std::string message) {
  // Only line feeds are replaced, so CRLF becomes CR followed by a blank. The edit is made on the
  // copy taken by value.
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

}  // namespace ravelin
