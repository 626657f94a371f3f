// SPDX-License-Identifier: Apache-2.0
// Point records with their own coordinate arrays, and a P-192 fixture that
// makes them from OpenSSL's points: shared by the point tests of the
// reference and of the fast path.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "EcTestUtil.h"
#include "esl/ec_point.h"

namespace ectest {

using Num = std::vector<uint32_t>;

// A point record with its own coordinate arrays.
struct Pt {
  Num x = Num(6), y = Num(6), z = Num(6);
  EcPoint rec{};
  Pt() { rec = {x.data(), y.data(), z.data(), 0, 0}; }
  Pt(const Pt& o) : x(o.x), y(o.y), z(o.z) { rec = {x.data(), y.data(), z.data(), o.rec.isAffine, o.rec.isInfinity}; }
  Pt& operator=(const Pt& o) {
    x = o.x;
    y = o.y;
    z = o.z;
    rec = {x.data(), y.data(), z.data(), o.rec.isAffine, o.rec.isInfinity};
    return *this;
  }
};

struct Fixture {
  P192Workspace w;
  Curve curve;
  BnCtx c{BN_CTX_new()};
  const EcContext* ctx() const { return w.ctx; }

  // An affine point in Montgomery form from OpenSSL's point.
  Pt FromOpenSsl(const EC_POINT* q) {
    Bn x = NewBn(), y = NewBn();
    EC_POINT_get_affine_coordinates(curve.group.get(), q, x.get(), y.get(), c.get());
    Pt p;
    p.x = WordsOf(x.get(), 6);
    p.y = WordsOf(y.get(), 6);
    p.rec = {p.x.data(), p.y.data(), p.z.data(), 1, 0};
    ecToMontgomery(&p.rec, ctx());
    return p;
  }
  // k * G by OpenSSL.
  Point Mul(const BIGNUM* k) {
    Point r(EC_POINT_new(curve.group.get()));
    EC_POINT_mul(curve.group.get(), r.get(), k, nullptr, nullptr, c.get());
    return r;
  }
  Point MulWord(unsigned long k) {
    Bn b = NewBn();
    BN_set_word(b.get(), k);
    return Mul(b.get());
  }
  // Plain affine coordinates of any record, through ecToAffine of a copy.
  std::pair<Num, Num> Plain(const Pt& p) {
    Pt q(p);
    if (q.rec.isAffine) {
      Num one(6, 0), t(7);
      one[0] = 1;
      montMulInPlace(q.x.data(), one.data(), t.data(), &ctx()->field);
      montMulInPlace(q.y.data(), one.data(), t.data(), &ctx()->field);
      return {q.x, q.y};
    }
    EXPECT_EQ(ecToAffine(&q.rec, ctx(), 0), 1);
    return {q.x, q.y};
  }
  std::pair<Num, Num> Expected(const EC_POINT* q) {
    Bn x = NewBn(), y = NewBn();
    EC_POINT_get_affine_coordinates(curve.group.get(), q, x.get(), y.get(), c.get());
    return {WordsOf(x.get(), 6), WordsOf(y.get(), 6)};
  }
  // R mod p, the Montgomery form of 1.
  Num MontOne() {
    Bn r = NewBn();
    BN_one(r.get());
    BN_lshift(r.get(), r.get(), 192);
    BN_nnmod(r.get(), r.get(), curve.p.get(), c.get());
    return WordsOf(r.get(), 6);
  }
  // A Jacobian copy of an affine record (Z = R mod p), doubled so that Z is
  // no longer one: the result stands for 2 * p.
  Pt JacobianDouble(const Pt& affine) {
    Pt j;
    ecCopyPoint(&j.rec, &affine.rec, ctx());
    ecDouble(&j.rec, ctx());
    return j;
  }
};

// A value below m from the test's random generator.
inline Bn Below(std::mt19937_64& rng, const BIGNUM* m) {
  std::vector<uint8_t> raw(32);
  for (uint8_t& b : raw) b = uint8_t(rng());
  Bn v(BN_bin2bn(raw.data(), int(raw.size()), nullptr));
  BnCtx c(BN_CTX_new());
  BN_nnmod(v.get(), v.get(), m, c.get());
  return v;
}

}  // namespace ectest
