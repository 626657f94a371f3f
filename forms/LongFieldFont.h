// SPDX-License-Identifier: Apache-2.0
// The font of the four 48-character fields (the key parts and R, S).
#pragma once

#include <QFont>

namespace ravelin::forms {

// 17 pixels of the first font of a short list that is installed and draws
// every hexadecimal digit "0-9A-F" with the same advance, so that 48 digits
// always fill the same width: Courier New where the desktop has it, else
// Liberation Mono (Courier New's metrics, from Debian's fonts-liberation,
// which the package depends on), DejaVu Sans Mono, Noto Mono; the desktop's
// fixed-width font when none qualifies.
QFont LongFieldFont();

// True when every character of "0123456789ABCDEF" has the same horizontal
// advance in `font`, measured, not taken from the font database's flag.
bool HexDigitsEvenlyWide(const QFont& font);

}  // namespace ravelin::forms
