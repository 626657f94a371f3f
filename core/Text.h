// Small text helpers every folder uses: the Windows-1252 decoding for display
// and the one-line form of a message.
#pragma once

#include <cstddef>
#include <string>

namespace ravelin {

// Windows-1252 bytes to UTF-8, for display only; comparisons and hashes keep the bytes.
std::string Cp1252ToUtf8(const std::string& bytes);

// Bytes that should be UTF-8 (a path, say) as valid UTF-8: every byte that
// does not belong to a well-formed sequence (overlong forms, surrogates and
// code points past U+10FFFF included) becomes U+FFFD.
std::string ValidUtf8(const std::string& bytes);

// Length of the well-formed UTF-8 sequence that starts at text[i] (i below
// text.size()), or 0 when the byte there starts none: overlong forms,
// surrogates and values past U+10FFFF are not well-formed.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i);

// A message as a status line or a verdict line shows it: every line feed becomes one blank.
std::string OneLine(std::string message);

}  // namespace ravelin
