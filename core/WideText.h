// SPDX-License-Identifier: Apache-2.0
// UTF-8 and the UTF-16 of the Windows API, for the Windows platform sources only.
#pragma once

#include <string>

namespace ravelin {

// UTF-8 as UTF-16; a byte that belongs to no well-formed sequence becomes U+FFFD.
std::wstring WideText(const std::string& text);

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8Text(const std::wstring& text);

}  // namespace ravelin
