// SPDX-License-Identifier: Apache-2.0
// Small text helpers every folder uses: the Windows-1252 decoding for display
// and the one-line form of a message.
#pragma once

#include <cstddef>
#include <string>

namespace ravelin {

// Windows-1252 bytes to UTF-8, for display only; comparisons and hashes keep the bytes.
std::string Cp1252ToUtf8(const std::string& bytes);

// UTF-16 code units (little-endian when `littleEndian`, any odd last byte
// ignored) as Windows-1252 bytes: every character that code page has becomes
// its byte, every other one "?" (each half of a surrogate pair one).
std::string Utf16ToCp1252(const std::string& bytes, bool littleEndian);

// UTF-8 text as Windows-1252 bytes, for comparing a text saved as UTF-8 with
// Windows-1252 bytes from a device: every character that code page has
// becomes its byte, every other one "?"; a byte that belongs to no
// well-formed sequence stays as it is (such a file mixes in Windows-1252).
std::string Utf8ToCp1252(const std::string& text);

// Bytes that should be UTF-8 (a path, say) as valid UTF-8: every byte that
// does not belong to a well-formed sequence (overlong forms, surrogates and
// code points past U+10FFFF included) becomes U+FFFD.
std::string ValidUtf8(const std::string& bytes);

// Length of the well-formed UTF-8 sequence that starts at text[i] (i below
// text.size()), or 0 when the byte there starts none: overlong forms,
// surrogates and values past U+10FFFF are not well-formed.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i);

// What VisibleText does besides the controls.
struct VisibleStyle {
  // CR and LF stay as they are (a CSV cell keeps its own line ends).
  bool keepLineEnds = false;
  // A backslash as \\, a line feed as \n, a tab as \t, so that every escape
  // in the result can be told from the name's own characters (verdict lines).
  bool shortEscapes = false;
};

// A text from a file or the file system (meant to be UTF-8) as it may be
// shown, with nothing in it that can steer a terminal or make it read other
// than it is: every byte that is not part of a well-formed UTF-8 sequence,
// the C0 controls, DEL and the C1 controls U+0080..U+009F (as their two
// bytes) become \xHH; the bidirectional controls U+202A..U+202E,
// U+2066..U+2069, U+200E, U+200F and U+061C become \u{202E}. Everything else
// stays. The result is valid UTF-8.
std::string VisibleText(const std::string& text, VisibleStyle style = {});

// A message as a status line or a verdict line shows it: every line feed becomes one blank.
std::string OneLine(std::string message);

}  // namespace ravelin
