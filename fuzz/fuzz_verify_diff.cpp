// SPDX-License-Identifier: Apache-2.0
// Signs with fixed test keys and checks the verification both ways: a valid
// signature always verifies, and one bit changed in the message, r, s, x or
// y never does. On request the message is instead chosen as -r*d mod n, so
// that u1*G + u2*Q is the point at infinity, which has its own result. The signature is made by OpenSSL's arithmetic with a nonce
// taken from the input, so each input names one signature.
//
// Input: key choice, form (bit 0: r and s without leading zero bytes; bits
// 1..3: where to change one bit; bit 4: the message that gives infinity), bit position (two bytes), message length
// (1..24), nonce (24 bytes), then the message.
#include <algorithm>
#include <vector>

#include "esl/esl.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/P192Oracle.h"
#include "esl/p192_blobs.h"

namespace {

struct Key {
  std::vector<uint8_t> d, x, y;
};

const std::vector<Key>& FixedKeys(fuzz::P192Oracle& oracle) {
  static const std::vector<Key> keys = [&] {
    const std::vector<std::vector<uint8_t>> scalars = {
        {0x7A, 0x1C, 0x35, 0x0E, 0x92, 0x4B, 0x6D, 0xF0, 0x13, 0x58, 0xC4, 0x2F,
         0xAB, 0x60, 0x07, 0xE9, 0x3D, 0x81, 0x5A, 0xC6, 0x24, 0xFE, 0x9B, 0x47},
        {0x01},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0x99, 0xDE, 0xF8, 0x36, 0x14, 0x6B, 0xC9, 0xB1, 0xB4, 0xD2, 0x28, 0x30},
    };
    std::vector<Key> out;
    for (const auto& d : scalars) {
      Key key;
      key.d = d;
      oracle.PublicKey(d, key.x, key.y);
      out.push_back(key);
    }
    return out;
  }();
  return keys;
}

// r or s without its leading zero bytes (at least one byte stays).
std::vector<uint8_t> Stripped(const std::vector<uint8_t>& v) {
  auto first = std::find_if(v.begin(), v.end(), [](uint8_t b) { return b != 0; });
  if (first == v.end()) first = v.end() - 1;
  return std::vector<uint8_t>(first, v.end());
}

EslResult VerifyWith(const std::vector<uint8_t>& msg, const std::vector<uint8_t>& x, const std::vector<uint8_t>& y,
                     const std::vector<uint8_t>& r, const std::vector<uint8_t>& s) {
  EslWorkSpaceBuffer<928> ws;
  if (esl_initWorkSpace(ws.get(), ws.dataSize(), nullptr) != ESLR_OK ||
      esl_initVerifyECDSA(ws.get(), ravelin::kP192Domain, ravelin::kP192Extension) != ESLR_OK)
    fuzz::Violation("set-up over P-192 failed");
  return esl_verifyECDSA(ws.get(), static_cast<uint16_t>(msg.size()), msg.data(), x.data(), y.data(),
                         static_cast<uint16_t>(r.size()), r.data(), static_cast<uint16_t>(s.size()), s.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::P192Oracle oracle;
  fuzz::Input in(data, size);
  const auto& keys = FixedKeys(oracle);
  const Key& key = keys[in.Byte() % keys.size()];
  const uint8_t form = in.Byte();
  const unsigned bit = (static_cast<unsigned>(in.Byte()) << 8) | in.Byte();
  const std::size_t msgLen = 1 + in.Byte() % 24;
  const std::vector<uint8_t> nonce = in.Bytes(24);
  std::vector<uint8_t> msg = in.Bytes(msgLen);

  std::vector<uint8_t> r, s;
  if (!oracle.Sign(msg, key.d, nonce, r, s)) return 0;
  if (form & 1) {
    r = Stripped(r);
    s = Stripped(s);
  }
  std::vector<uint8_t> x = key.x, y = key.y;

  if (form & 0x10) {
    msg = oracle.InfiniteMessage(r, key.d);
    const EslResult infinite = VerifyWith(msg, x, y, r, s);
    if (infinite != ESLR_POINT_AT_INFINITY) {
      std::fprintf(stderr, "a sum at infinity gave 0x%04X\n", infinite);
      fuzz::Violation("sum at infinity not reported");
    }
  } else {
    const EslResult valid = VerifyWith(msg, x, y, r, s);
    if (valid != ESLR_OK) {
      std::fprintf(stderr, "a valid signature gave 0x%04X\n", valid);
      fuzz::Violation("valid signature rejected");
    }
  }

  // One bit changed in one of the five arguments.
  std::vector<uint8_t>* const targets[] = {&msg, &r, &s, &x, &y};
  std::vector<uint8_t>& changed = *targets[((form >> 1) & 7) % 5];
  const unsigned position = bit % (8 * static_cast<unsigned>(changed.size()));
  changed[position / 8] ^= static_cast<uint8_t>(1u << (position % 8));
  const EslResult tampered = VerifyWith(msg, x, y, r, s);
  if (tampered == ESLR_OK) fuzz::Violation("a changed signature verified");
  return 0;
}
