// SPDX-License-Identifier: Apache-2.0
// Helpers shared by the fuzz targets: exact-size copies of the input (so that
// AddressSanitizer sees any read past the end) and a reader that splits one
// input into the arguments of a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace fuzz {

// The bytes with one NUL behind them, in a heap block of exactly size + 1
// bytes, as the front ends hand a file to the reader.
inline std::unique_ptr<char[]> WithNul(const uint8_t* data, std::size_t size) {
  std::unique_ptr<char[]> text(new char[size + 1]);
  if (size > 0) std::memcpy(text.get(), data, size);
  text[size] = '\0';
  return text;
}

// Takes the input apart from the front; reads behind its end give zeros.
class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // `n` bytes in a block of exactly `n` bytes (none for n == 0).
  std::vector<uint8_t> Bytes(std::size_t n) {
    std::vector<uint8_t> out(n, 0);
    const std::size_t take = pos_ < size_ ? std::min(n, size_ - pos_) : 0;
    if (take > 0) std::memcpy(out.data(), data_ + pos_, take);
    pos_ += take;
    return out;
  }

  std::vector<uint8_t> Rest() { return Bytes(pos_ < size_ ? size_ - pos_ : 0); }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Stops the run with a finding: libFuzzer keeps the input that led here.
[[noreturn]] inline void Violation(const char* what) {
  std::fprintf(stderr, "fuzz violation: %s\n", what);
  std::abort();
}

inline void Require(bool condition, const char* what) {
  if (!condition) Violation(what);
}

}  // namespace fuzz
