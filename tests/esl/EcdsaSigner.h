// SPDX-License-Identifier: Apache-2.0
// OpenSSL as the signer for the verification tests: keys from a given
// private scalar, signatures over a given message value, and signatures made
// without the private key for a given public point; and the arguments of one
// verification as a case.
#pragma once

#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>

#include <cstdint>
#include <random>
#include <vector>

#include "EcTestUtil.h"
#include "esl/esl.h"

namespace ectest {

using ByteVec = std::vector<uint8_t>;

struct Signature {
  ByteVec r, s;
};

// The arguments of one verification, each byte string with its own length.
struct Case {
  ByteVec msg, x, y, r, s;
};

inline EslResult VerifyCase(EslWorkSpace* ws, const Case& c) {
  return esl_verifyECDSA(ws, uint16_t(c.msg.size()), c.msg.data(), c.x.data(), c.y.data(), uint16_t(c.r.size()),
                         c.r.data(), uint16_t(c.s.size()), c.s.data());
}

// A uniformly drawn value in 1 .. n-1 from the test's random generator.
inline Bn RandomScalar(std::mt19937_64& rng, const BIGNUM* n) {
  ByteVec raw(BN_num_bytes(n) + 8);
  for (uint8_t& b : raw) b = uint8_t(rng());
  Bn v(BN_bin2bn(raw.data(), int(raw.size()), nullptr));
  Bn nMinus1(BN_dup(n));
  BN_sub_word(nMinus1.get(), 1);
  BnCtx c(BN_CTX_new());
  BN_mod(v.get(), v.get(), nMinus1.get(), c.get());
  BN_add_word(v.get(), 1);
  return v;
}

class Signer {
 public:
  // The key with private scalar d on the given group.
  Signer(const EC_GROUP* group, const BIGNUM* d) {
    key_ = EC_KEY_new();
    EC_KEY_set_group(key_, group);
    EC_KEY_set_private_key(key_, d);
    EC_POINT* pub = EC_POINT_new(group);
    EC_POINT_mul(group, pub, d, nullptr, nullptr, nullptr);
    EC_KEY_set_public_key(key_, pub);
    EC_POINT_free(pub);
    Bn p = NewBn(), n = NewBn();
    EC_GROUP_get_curve(group, p.get(), nullptr, nullptr, nullptr);
    EC_GROUP_get_order(group, n.get(), nullptr);
    pLen = BN_num_bytes(p.get());
    nLen = BN_num_bytes(n.get());
    Bn x = NewBn(), y = NewBn();
    EC_POINT_get_affine_coordinates(group, EC_KEY_get0_public_key(key_), x.get(), y.get(), nullptr);
    this->x = Bytes(x.get(), pLen);
    this->y = Bytes(y.get(), pLen);
  }
  ~Signer() { EC_KEY_free(key_); }
  Signer(const Signer&) = delete;
  Signer& operator=(const Signer&) = delete;

  Signature Sign(const ByteVec& digest) const {
    ECDSA_SIG* sig = ECDSA_do_sign(digest.data(), int(digest.size()), key_);
    Signature out{Bytes(ECDSA_SIG_get0_r(sig), nLen), Bytes(ECDSA_SIG_get0_s(sig), nLen)};
    ECDSA_SIG_free(sig);
    return out;
  }

  const BIGNUM* d() const { return EC_KEY_get0_private_key(key_); }

  int pLen = 0, nLen = 0;
  ByteVec x, y;

 private:
  EC_KEY* key_ = nullptr;
};

// A valid signature (e, r, s) for the public point Q without its private
// key: R = a*G + b*Q, r = R.x mod n, s = r/b, e = a*s. Verification then
// finds u1 = e/s = a and u2 = r/s = b.
struct ForgedSignature {
  ByteVec e, r, s;
};

inline ForgedSignature SignWithoutKey(const EC_GROUP* group, const EC_POINT* Q, std::mt19937_64& rng) {
  BnCtx c(BN_CTX_new());
  Bn n = NewBn();
  EC_GROUP_get_order(group, n.get(), c.get());
  const int nLen = BN_num_bytes(n.get());
  Bn a = RandomScalar(rng, n.get()), b = RandomScalar(rng, n.get());
  Point R(EC_POINT_new(group));
  EC_POINT_mul(group, R.get(), a.get(), Q, b.get(), c.get());
  Bn rx = NewBn(), r = NewBn(), s = NewBn(), e = NewBn(), bInv = NewBn();
  EC_POINT_get_affine_coordinates(group, R.get(), rx.get(), nullptr, c.get());
  BN_nnmod(r.get(), rx.get(), n.get(), c.get());
  BN_mod_inverse(bInv.get(), b.get(), n.get(), c.get());
  BN_mod_mul(s.get(), r.get(), bInv.get(), n.get(), c.get());
  BN_mod_mul(e.get(), a.get(), s.get(), n.get(), c.get());
  return {Bytes(e.get(), nLen), Bytes(r.get(), nLen), Bytes(s.get(), nLen)};
}

}  // namespace ectest
