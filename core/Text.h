// Small text helpers every folder uses: the Windows-1252 decoding for display
// and the one-line form of a message.
#pragma once

#include <string>

namespace ravelin {

// Windows-1252 bytes to UTF-8, for display only; comparisons and hashes keep the bytes.
std::string Cp1252ToUtf8(const std::string& bytes);

// Bytes that should be UTF-8 (a path, say) as valid UTF-8: every byte that
// does not belong to a well-formed sequence (overlong forms, surrogates and
// code points past U+10FFFF included) becomes U+FFFD.
std::string ValidUtf8(const std::string& bytes);

// A message as a status line or a verdict line shows it: every line feed becomes one blank.
std::string OneLine(std::string message);

}  // namespace ravelin
