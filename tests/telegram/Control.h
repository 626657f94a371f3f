// SPDX-License-Identifier: Apache-2.0
// Test helpers: telegram texts written with readable stand-ins for the
// control bytes, and a block check computed here, apart from the reader.
#pragma once

#include <cstdint>
#include <string>

namespace ravelin::test {

// '|' stands for US, '^' for GS, '~' for FS, '#' for STX.
inline std::string Ctl(const std::string& readable) {
  std::string out = readable;
  for (char& c : out) {
    switch (c) {
      case '|': c = 0x1F; break;
      case '^': c = 0x1D; break;
      case '~': c = 0x1C; break;
      case '#': c = 0x02; break;
      default: break;
    }
  }
  return out;
}

// `body` is everything behind the STX up to and including the closing byte;
// the two BCC characters are appended: 0x20 plus each half of the XOR.
inline std::string WithBcc(const std::string& prefix, const std::string& body) {
  unsigned x = 0;
  for (unsigned char c : body) x ^= c;
  std::string file = prefix;
  file += '\x02';
  file += body;
  file += static_cast<char>(0x20 + (x >> 4));
  file += static_cast<char>(0x20 + (x & 0x0F));
  return file;
}

const std::string kR = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
const std::string kS = "fedcba9876543210fedcba9876543210fedcba9876543210";
const std::string kSigBlock = "3;080402143005;" + kR + ";" + kS;

}  // namespace ravelin::test
