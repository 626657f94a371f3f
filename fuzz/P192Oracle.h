// SPDX-License-Identifier: Apache-2.0
// An independent model of the verification result over P-192, computed with
// OpenSSL's big numbers and curve points: the oracle of the differential
// fuzz targets. It follows the library's documented order of tests: message
// length, lengths and range of r and s, the key (reduced modulo p) on the
// curve, u1*G + u2*Q at infinity, and x mod n against r. It also signs, with
// a nonce the caller supplies, so that a target can make valid signatures.
#pragma once

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "esl/esl.h"
#include "tools/fixture/OpenSsl.h"

namespace fuzz {

class P192Oracle {
 public:
  P192Oracle() : group_(EC_GROUP_new_by_curve_name(NID_X9_62_prime192v1)), ctx_(BN_CTX_new()) {
    if (!group_ || !ctx_) std::abort();
    n_ = EC_GROUP_get0_order(group_.get());
    p_ = Bn();
    if (n_ == nullptr || EC_GROUP_get_curve(group_.get(), p_.get(), nullptr, nullptr, ctx_.get()) != 1) std::abort();
  }

  // The result code the library must give for these arguments.
  EslResult Verify(const std::vector<uint8_t>& msg, const std::vector<uint8_t>& r, const std::vector<uint8_t>& s,
                   const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
    if (msg.empty() || msg.size() > 24) return ESLR_MESSAGE_TOO_LONG;
    if (r.empty() || r.size() > 24 || s.empty() || s.size() > 24) return ESLR_SIGNATURE_INVALID;
    BnPtr e = FromBytes(msg), rv = FromBytes(r), sv = FromBytes(s);
    if (BN_is_zero(rv.get()) || BN_cmp(rv.get(), n_) >= 0 || BN_is_zero(sv.get()) || BN_cmp(sv.get(), n_) >= 0)
      return ESLR_SIGNATURE_INVALID;

    PointPtr q = KeyPoint(x, y);
    if (!q) return ESLR_KEY_INVALID;

    BnPtr w = Bn(), u1 = Bn(), u2 = Bn();
    if (BN_mod_inverse(w.get(), sv.get(), n_, ctx_.get()) == nullptr) std::abort();
    if (BN_mod_mul(u1.get(), e.get(), w.get(), n_, ctx_.get()) != 1) std::abort();
    if (BN_mod_mul(u2.get(), rv.get(), w.get(), n_, ctx_.get()) != 1) std::abort();
    PointPtr sum(EC_POINT_new(group_.get()));
    if (!sum || EC_POINT_mul(group_.get(), sum.get(), u1.get(), q.get(), u2.get(), ctx_.get()) != 1) std::abort();
    if (EC_POINT_is_at_infinity(group_.get(), sum.get())) return ESLR_POINT_AT_INFINITY;
    BnPtr x1 = Bn();
    if (EC_POINT_get_affine_coordinates(group_.get(), sum.get(), x1.get(), nullptr, ctx_.get()) != 1) std::abort();
    if (BN_nnmod(x1.get(), x1.get(), n_, ctx_.get()) != 1) std::abort();
    return BN_cmp(x1.get(), rv.get()) == 0 ? ESLR_OK : ESLR_SIGNATURE_INVALID;
  }

  // The public point d*G of a private scalar 1 <= d < n, 24 bytes per coordinate.
  void PublicKey(const std::vector<uint8_t>& d, std::vector<uint8_t>& x, std::vector<uint8_t>& y) {
    BnPtr dv = FromBytes(d), xv = Bn(), yv = Bn();
    PointPtr q(EC_POINT_new(group_.get()));
    if (!q || EC_POINT_mul(group_.get(), q.get(), dv.get(), nullptr, nullptr, ctx_.get()) != 1) std::abort();
    if (EC_POINT_get_affine_coordinates(group_.get(), q.get(), xv.get(), yv.get(), ctx_.get()) != 1) std::abort();
    x = ToBytes(xv.get());
    y = ToBytes(yv.get());
  }

  // Signs the message value `msg` (big-endian) with scalar d and a nonce
  // taken from `nonce` (reduced into 1..n-1). False when the nonce gives r = 0
  // or s = 0, which a signer would refuse.
  bool Sign(const std::vector<uint8_t>& msg, const std::vector<uint8_t>& d, const std::vector<uint8_t>& nonce,
            std::vector<uint8_t>& r, std::vector<uint8_t>& s) {
    BnPtr e = FromBytes(msg), dv = FromBytes(d), k = FromBytes(nonce), nMinus1 = Bn();
    if (BN_copy(nMinus1.get(), n_) == nullptr || BN_sub_word(nMinus1.get(), 1) != 1) std::abort();
    if (BN_nnmod(k.get(), k.get(), nMinus1.get(), ctx_.get()) != 1 || BN_add_word(k.get(), 1) != 1) std::abort();
    PointPtr kg(EC_POINT_new(group_.get()));
    BnPtr x = Bn(), rv = Bn(), sv = Bn(), kinv = Bn(), t = Bn();
    if (!kg || EC_POINT_mul(group_.get(), kg.get(), k.get(), nullptr, nullptr, ctx_.get()) != 1) std::abort();
    if (EC_POINT_get_affine_coordinates(group_.get(), kg.get(), x.get(), nullptr, ctx_.get()) != 1) std::abort();
    if (BN_nnmod(rv.get(), x.get(), n_, ctx_.get()) != 1) std::abort();
    if (BN_mod_inverse(kinv.get(), k.get(), n_, ctx_.get()) == nullptr) std::abort();
    if (BN_mod_mul(t.get(), rv.get(), dv.get(), n_, ctx_.get()) != 1) std::abort();
    if (BN_mod_add(t.get(), t.get(), e.get(), n_, ctx_.get()) != 1) std::abort();
    if (BN_mod_mul(sv.get(), t.get(), kinv.get(), n_, ctx_.get()) != 1) std::abort();
    if (BN_is_zero(rv.get()) || BN_is_zero(sv.get())) return false;
    r = ToBytes(rv.get());
    s = ToBytes(sv.get());
    return true;
  }

  // The message value e = -r*d mod n (24 bytes): with it u1*G + u2*Q is the
  // point at infinity for every s.
  std::vector<uint8_t> InfiniteMessage(const std::vector<uint8_t>& r, const std::vector<uint8_t>& d) {
    BnPtr rv = FromBytes(r), dv = FromBytes(d), e = Bn(), zero = Bn();
    BN_zero(zero.get());
    if (BN_mod_mul(e.get(), rv.get(), dv.get(), n_, ctx_.get()) != 1) std::abort();
    if (BN_mod_sub(e.get(), zero.get(), e.get(), n_, ctx_.get()) != 1) std::abort();
    return ToBytes(e.get());
  }

  // True when both coordinates lie below p, so that OpenSSL and the library
  // read the same point.
  bool Reduced(const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
    BnPtr xv = FromBytes(x), yv = FromBytes(y);
    return BN_cmp(xv.get(), p_.get()) < 0 && BN_cmp(yv.get(), p_.get()) < 0;
  }

 private:
  using BnPtr = ravelin::ossl::Bn;
  using PointPtr = ravelin::ossl::Point;

  static BnPtr Bn() {
    BnPtr b(BN_new());
    if (!b) std::abort();
    return b;
  }

  static BnPtr FromBytes(const std::vector<uint8_t>& bytes) {
    BnPtr b(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    if (!b) std::abort();
    return b;
  }

  static std::vector<uint8_t> ToBytes(const BIGNUM* b) {
    std::vector<uint8_t> out(24);
    if (BN_bn2binpad(b, out.data(), 24) != 24) std::abort();
    return out;
  }

  // The point (x mod p, y mod p), or none when it is not on the curve.
  PointPtr KeyPoint(const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
    BnPtr xv = FromBytes(x), yv = FromBytes(y);
    if (BN_nnmod(xv.get(), xv.get(), p_.get(), ctx_.get()) != 1) std::abort();
    if (BN_nnmod(yv.get(), yv.get(), p_.get(), ctx_.get()) != 1) std::abort();
    PointPtr q(EC_POINT_new(group_.get()));
    if (!q) std::abort();
    if (EC_POINT_set_affine_coordinates(group_.get(), q.get(), xv.get(), yv.get(), ctx_.get()) != 1 ||
        EC_POINT_is_on_curve(group_.get(), q.get(), ctx_.get()) != 1)
      return PointPtr();
    return q;
  }

  ravelin::ossl::Group group_;
  ravelin::ossl::BnCtx ctx_;
  const BIGNUM* n_ = nullptr;
  BnPtr p_;
};

}  // namespace fuzz
