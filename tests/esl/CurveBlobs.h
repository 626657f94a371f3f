// SPDX-License-Identifier: Apache-2.0
// Builds a domain blob and a domain-extension blob for any curve OpenSSL
// knows, with every Montgomery constant computed by OpenSSL's BN, so that the
// decoder and the arithmetic can be tried on curves other than P-192.
#pragma once

#include <openssl/bn.h>
#include <openssl/ec.h>

#include <cstdint>
#include <vector>

#include "EcTestUtil.h"

namespace ectest {

using Blob = std::vector<uint8_t>;

inline void AppendLength(Blob& out, size_t len) {
  if (len < 0x80) {
    out.push_back(uint8_t(len));
  } else if (len < 0x100) {
    out.push_back(0x81);
    out.push_back(uint8_t(len));
  } else {
    out.push_back(0x82);
    out.push_back(uint8_t(len >> 8));
    out.push_back(uint8_t(len));
  }
}

inline Blob Der(uint8_t tag, const Blob& content) {
  Blob out{tag};
  AppendLength(out, content.size());
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

inline Blob Cat(std::initializer_list<Blob> parts) {
  Blob out;
  for (const Blob& b : parts) out.insert(out.end(), b.begin(), b.end());
  return out;
}

// A DER INTEGER of a positive value: a zero byte in front when the top bit is set.
inline Blob DerInteger(const BIGNUM* v) {
  Blob content(BN_num_bytes(v));
  BN_bn2bin(v, content.data());
  if (content.empty() || (content[0] & 0x80)) content.insert(content.begin(), 0);
  return Der(0x02, content);
}

struct CurveBlobs {
  Blob domain, extension;
  int pLen = 0, nLen = 0;
};

// x*R mod m with R = 2^(32 * words).
inline Bn MontForm(const BIGNUM* x, const BIGNUM* m, int words, BN_CTX* c) {
  Bn r = NewBn();
  BN_lshift(r.get(), x, 32 * words);
  BN_mod(r.get(), r.get(), m, c);
  return r;
}

// -m^-1 mod 2^32 as 4 big-endian bytes.
inline Blob NegInverse32(const BIGNUM* m, BN_CTX* c) {
  Bn two32 = NewBn(), inv = NewBn();
  BN_set_word(two32.get(), 1);
  BN_lshift(two32.get(), two32.get(), 32);
  BN_mod_inverse(inv.get(), m, two32.get(), c);
  BN_sub(inv.get(), two32.get(), inv.get());
  return Bytes(inv.get(), 4);
}

// aOverride, when given, replaces the curve's a in the domain blob and in the
// extension (the blobs then describe another curve through the same G).
inline CurveBlobs BuildCurveBlobs(const EC_GROUP* group, const BIGNUM* aOverride = nullptr) {
  BnCtx c(BN_CTX_new());
  Bn p = NewBn(), a = NewBn(), b = NewBn(), n = NewBn(), gx = NewBn(), gy = NewBn();
  EC_GROUP_get_curve(group, p.get(), a.get(), b.get(), c.get());
  if (aOverride) BN_copy(a.get(), aOverride);
  EC_GROUP_get_order(group, n.get(), c.get());
  EC_POINT_get_affine_coordinates(group, EC_GROUP_get0_generator(group), gx.get(), gy.get(), c.get());
  CurveBlobs out;
  out.pLen = BN_num_bytes(p.get());
  out.nLen = BN_num_bytes(n.get());
  const int pw = (out.pLen + 3) / 4, nw = (out.nLen + 3) / 4;
  const int L = out.pLen;
  Blob g{0x04};
  for (const Blob& part : {Bytes(gx.get(), L), Bytes(gy.get(), L)}) g.insert(g.end(), part.begin(), part.end());
  out.domain = Der(0x30, Cat({{0x02, 0x01, 0x01},
                              Der(0x30, Cat({{0x06, 0x07, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x01, 0x01}, DerInteger(p.get())})),
                              Der(0x30, Cat({Der(0x04, Bytes(a.get(), L)), Der(0x04, Bytes(b.get(), L))})),
                              Der(0x04, g), DerInteger(n.get()), {0x02, 0x01, 0x01}}));
  Bn one = NewBn();
  BN_one(one.get());
  Bn rrP = MontForm(MontForm(one.get(), p.get(), pw, c.get()).get(), p.get(), pw, c.get());
  Bn rrN = MontForm(MontForm(one.get(), n.get(), nw, c.get()).get(), n.get(), nw, c.get());
  Blob gMont{0x04};
  for (const BIGNUM* v : {gx.get(), gy.get()}) {
    Blob part = Bytes(MontForm(v, p.get(), pw, c.get()).get(), L);
    gMont.insert(gMont.end(), part.begin(), part.end());
  }
  out.extension =
      Der(0x30, Cat({Der(0x30, Cat({Der(0x04, Bytes(rrP.get(), L)), Der(0x04, NegInverse32(p.get(), c.get())),
                                    Der(0x30, Cat({Der(0x04, Bytes(MontForm(a.get(), p.get(), pw, c.get()).get(), L)),
                                                   Der(0x04, Bytes(MontForm(b.get(), p.get(), pw, c.get()).get(), L))})),
                                    Der(0x04, gMont)})),
                     Der(0x30, Cat({Der(0x04, Bytes(rrN.get(), out.nLen)), Der(0x04, NegInverse32(n.get(), c.get()))}))}));
  return out;
}

}  // namespace ectest
