// SPDX-License-Identifier: Apache-2.0
// Helpers shared by the curve tests: OpenSSL as the independent oracle, hex
// parsing, conversions between word arrays and BIGNUMs, and a P-192
// verification workspace.
#pragma once

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "esl/ec_domain.h"
#include "esl/esl.h"
#include "esl/p192_blobs.h"
#include "tools/fixture/OpenSsl.h"

namespace ectest {

using ravelin::ossl::Bn;
using ravelin::ossl::BnCtx;
using ravelin::ossl::Group;
using ravelin::ossl::Point;

inline Bn NewBn() { return Bn(BN_new()); }

inline Bn HexBn(const std::string& hex) {
  BIGNUM* b = nullptr;
  BN_hex2bn(&b, hex.c_str());
  return Bn(b);
}

inline std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// k words, least significant first; the BIGNUM must fit.
inline std::vector<uint32_t> WordsOf(const BIGNUM* b, int k) {
  std::vector<uint8_t> bytes(4 * k);
  BN_bn2binpad(b, bytes.data(), static_cast<int>(bytes.size()));
  std::vector<uint32_t> w(k);
  for (int i = 0; i < k; ++i) {
    const uint8_t* p = bytes.data() + 4 * (k - 1 - i);
    w[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  return w;
}

inline Bn ToBn(const uint32_t* w, int k) {
  std::vector<uint8_t> bytes(4 * k);
  for (int i = 0; i < k; ++i) {
    uint8_t* p = bytes.data() + 4 * (k - 1 - i);
    p[0] = uint8_t(w[i] >> 24);
    p[1] = uint8_t(w[i] >> 16);
    p[2] = uint8_t(w[i] >> 8);
    p[3] = uint8_t(w[i]);
  }
  return Bn(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

inline std::vector<uint8_t> Bytes(const BIGNUM* b, int len) {
  std::vector<uint8_t> out(len);
  BN_bn2binpad(b, out.data(), len);
  return out;
}

inline Group P192Group() { return Group(EC_GROUP_new_by_curve_name(NID_X9_62_prime192v1)); }

// The published P-192 values, as OpenSSL knows them.
struct Curve {
  Group group = P192Group();
  Bn p = NewBn(), a = NewBn(), b = NewBn(), n = NewBn(), gx = NewBn(), gy = NewBn();
  Curve() {
    EC_GROUP_get_curve(group.get(), p.get(), a.get(), b.get(), nullptr);
    EC_GROUP_get_order(group.get(), n.get(), nullptr);
    EC_POINT_get_affine_coordinates(group.get(), EC_GROUP_get0_generator(group.get()), gx.get(), gy.get(), nullptr);
  }
};

// A verification workspace of the program's size set up with the P-192 blobs.
struct P192Workspace {
  EslWorkSpaceBuffer<928> buf;
  EcContext* ctx = nullptr;
  EslResult setup = 0xFFFF;
  P192Workspace() {
    esl_initWorkSpace(buf.get(), buf.dataSize(), nullptr);
    setup = esl_initVerifyECDSA(buf.get(), ravelin::kP192Domain, ravelin::kP192Extension);
    int usable = 0;
    ctx = ecContextAt(ESL_WS_DATA(buf.get()), buf.dataSize(), &usable);
  }
  EslWorkSpace* ws() { return buf.get(); }
};

}  // namespace ectest
