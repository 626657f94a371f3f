// SPDX-License-Identifier: Apache-2.0
// The parts of the process set-up that are the same on every platform.
#include "core/Process.h"

#include "core/Text.h"

namespace ravelin {

namespace {

// The code points of a UTF-8 text, a byte that is no UTF-8 as itself.
std::u32string CodePoints(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += static_cast<char32_t>(static_cast<unsigned char>(text[i++]));
      continue;
    }
    char32_t cp = static_cast<unsigned char>(text[i]) & (length == 1 ? 0x7F : 0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += cp;
    i += length;
  }
  return out;
}

// Upper case for the letters of ASCII, Latin-1 and Greek, which covers the
// names met in practice (umlauts, "Ω"); other characters compare as they are.
char32_t Folded(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  return c;
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  const std::u32string n = CodePoints(name), p = CodePoints(pattern);
  // Greedy match with one step back to the last "*": linear in practice.
  std::size_t i = 0, j = 0, star = std::u32string::npos, mark = 0;
  while (i < n.size()) {
    if (j < p.size() && (p[j] == U'?' || (p[j] != U'*' && Folded(p[j]) == Folded(n[i])))) {
      ++i;
      ++j;
    } else if (j < p.size() && p[j] == U'*') {
      star = j++;
      mark = i;
    } else if (star != std::u32string::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == U'*') ++j;
  return j == p.size();
}

}  // namespace ravelin
