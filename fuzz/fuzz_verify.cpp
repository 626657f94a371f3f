// SPDX-License-Identifier: Apache-2.0
// esl_verifyECDSA on arbitrary lengths and bytes of message, r, s, x and y
// after a correct set-up over P-192. Every argument lies in a heap block of
// exactly its length, so a read past it is a finding. The result must equal
// the one an independent model (OpenSSL) gives, and the call must leave the
// workspace state as the set-up left it.
//
// Input: flags, key choice, message length, r length, s length, then the
// message, r and s bytes, then x and y (24 bytes each) unless the flags pick
// one of the fixed keys that lie on the curve.
#include <vector>

#include "esl/esl.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/P192Oracle.h"
#include "esl/p192_blobs.h"

namespace {

struct Key {
  std::vector<uint8_t> x, y;
};

// Public keys of a few private scalars: 1 (Q = G), n - 1 (Q = -G), 2 and a
// scalar of full length.
const std::vector<Key>& FixedKeys(fuzz::P192Oracle& oracle) {
  static const std::vector<Key> keys = [&] {
    const std::vector<std::vector<uint8_t>> scalars = {
        {0x01},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0x99, 0xDE, 0xF8, 0x36, 0x14, 0x6B, 0xC9, 0xB1, 0xB4, 0xD2, 0x28, 0x30},
        {0x02},
        {0x7A, 0x1C, 0x35, 0x0E, 0x92, 0x4B, 0x6D, 0xF0, 0x13, 0x58, 0xC4, 0x2F,
         0xAB, 0x60, 0x07, 0xE9, 0x3D, 0x81, 0x5A, 0xC6, 0x24, 0xFE, 0x9B, 0x47},
    };
    std::vector<Key> out;
    for (const auto& d : scalars) {
      Key key;
      oracle.PublicKey(d, key.x, key.y);
      out.push_back(key);
    }
    return out;
  }();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::P192Oracle oracle;
  fuzz::Input in(data, size);
  const uint8_t flags = in.Byte();
  const uint8_t keyChoice = in.Byte();
  const std::size_t msgLen = in.Byte(), rLen = in.Byte(), sLen = in.Byte();
  const std::vector<uint8_t> msg = in.Bytes(msgLen), r = in.Bytes(rLen), s = in.Bytes(sLen);
  std::vector<uint8_t> x, y;
  if (flags & 1) {
    const auto& keys = FixedKeys(oracle);
    const Key& key = keys[keyChoice % keys.size()];
    x = key.x;
    y = key.y;
  } else {
    x = in.Bytes(24);
    y = in.Bytes(24);
  }

  EslWorkSpaceBuffer<928> ws;
  if (esl_initCryptoLib() != ESLR_OK || esl_initWorkSpace(ws.get(), ws.dataSize(), nullptr) != ESLR_OK ||
      esl_initVerifyECDSA(ws.get(), ravelin::kP192Domain, ravelin::kP192Extension) != ESLR_OK)
    fuzz::Violation("set-up over P-192 failed");
  const uint16_t stateBefore = ws.get()->state;

  // An empty argument still needs an address; a block of one byte that the
  // library must not read stands in for it.
  static const uint8_t kNone = 0;
  const auto at = [](const std::vector<uint8_t>& v) { return v.empty() ? &kNone : v.data(); };
  const EslResult result = esl_verifyECDSA(ws.get(), static_cast<uint16_t>(msgLen), at(msg), x.data(), y.data(),
                                           static_cast<uint16_t>(rLen), at(r), static_cast<uint16_t>(sLen), at(s));

  fuzz::Require(ws.get()->state == stateBefore, "verification changed the workspace state");
  const EslResult expected = oracle.Verify(msg, r, s, x, y);
  if (result != expected) {
    std::fprintf(stderr, "esl_verifyECDSA gave 0x%04X, the model 0x%04X\n", result, expected);
    fuzz::Violation("result differs from the independent model");
  }
  return 0;
}
