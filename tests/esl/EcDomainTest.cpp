// SPDX-License-Identifier: Apache-2.0
// The P-192 blobs and the verification set-up that decodes them.
#include <gtest/gtest.h>
#include <openssl/ec.h>

#include <cstring>
#include <vector>

#include "CurveBlobs.h"
#include "EcTestUtil.h"
#include "esl/ec_domain.h"
#include "esl/esl.h"
#include "esl/p192_blobs.h"

using namespace ectest;

namespace {

const uint8_t* Dom() { return ravelin::kP192Domain; }
const uint8_t* Ext() { return ravelin::kP192Extension; }

std::vector<uint8_t> Slice(const uint8_t* blob, size_t at, size_t len) { return {blob + at, blob + at + len}; }

Bn FromBlob(const uint8_t* blob, size_t at, size_t len) { return Bn(BN_bin2bn(blob + at, int(len), nullptr)); }

// R = 2^192 as a BIGNUM.
Bn R192() {
  Bn r = NewBn();
  BN_one(r.get());
  BN_lshift(r.get(), r.get(), 192);
  return r;
}

// value * R mod m, computed by OpenSSL.
Bn TimesR(const BIGNUM* v, const BIGNUM* m) {
  BnCtx c(BN_CTX_new());
  Bn r = R192(), out = NewBn();
  BN_mod_mul(out.get(), v, r.get(), m, c.get());
  return out;
}

// -m^-1 mod 2^32, computed by OpenSSL.
uint32_t NegInv32(const BIGNUM* m) {
  BnCtx c(BN_CTX_new());
  Bn two32 = NewBn(), inv = NewBn();
  BN_set_word(two32.get(), 1);
  BN_lshift(two32.get(), two32.get(), 32);
  BN_mod_inverse(inv.get(), m, two32.get(), c.get());
  return uint32_t((uint64_t(1) << 32) - BN_get_word(inv.get()));
}

void ExpectBnEq(const BIGNUM* expected, const BIGNUM* actual, const char* what) {
  EXPECT_EQ(0, BN_cmp(expected, actual)) << what << ": expected " << BN_bn2hex(expected) << " got "
                                         << BN_bn2hex(actual);
}

}  // namespace

TEST(P192Blobs, DomainStructureAndValuesAreThePublishedCurve) {
  Curve curve;
  // Structure bytes, as the DER of ECParameters lays them out.
  EXPECT_EQ(Slice(Dom(), 0, 17), Hex("3081B0020101302406072A8648CE3D0101"));
  EXPECT_EQ(Slice(Dom(), 17, 3), Hex("021900"));
  EXPECT_EQ(Slice(Dom(), 44, 4), Hex("30340418"));
  EXPECT_EQ(Slice(Dom(), 72, 2), Hex("0418"));
  EXPECT_EQ(Slice(Dom(), 98, 3), Hex("043104"));
  EXPECT_EQ(Slice(Dom(), 149, 3), Hex("021900"));
  EXPECT_EQ(Slice(Dom(), 176, 3), Hex("020101"));
  ExpectBnEq(curve.p.get(), FromBlob(Dom(), 20, 24).get(), "p");
  ExpectBnEq(curve.a.get(), FromBlob(Dom(), 48, 24).get(), "a");
  ExpectBnEq(curve.b.get(), FromBlob(Dom(), 74, 24).get(), "b");
  ExpectBnEq(curve.gx.get(), FromBlob(Dom(), 101, 24).get(), "Gx");
  ExpectBnEq(curve.gy.get(), FromBlob(Dom(), 125, 24).get(), "Gy");
  ExpectBnEq(curve.n.get(), FromBlob(Dom(), 152, 24).get(), "n");

  // OpenSSL's own DER reader sees the named curve in it.
  const unsigned char* at = Dom();
  Group parsed(d2i_ECPKParameters(nullptr, &at, 179));
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(at, Dom() + 179);
  EXPECT_EQ(0, EC_GROUP_cmp(parsed.get(), curve.group.get(), nullptr));
}

TEST(P192Blobs, ExtensionValuesFollowFromTheCurve) {
  Curve curve;
  BnCtx c(BN_CTX_new());
  EXPECT_EQ(Slice(Ext(), 0, 8), Hex("3081AE3081890418"));
  EXPECT_EQ(Slice(Ext(), 32, 2), Hex("0404"));
  EXPECT_EQ(Slice(Ext(), 38, 4), Hex("30340418"));
  EXPECT_EQ(Slice(Ext(), 66, 2), Hex("0418"));
  EXPECT_EQ(Slice(Ext(), 92, 3), Hex("043104"));
  EXPECT_EQ(Slice(Ext(), 143, 4), Hex("30200418"));
  EXPECT_EQ(Slice(Ext(), 171, 2), Hex("0404"));

  Bn r = R192(), rrP = NewBn(), rrN = NewBn();
  BN_mod_sqr(rrP.get(), r.get(), curve.p.get(), c.get());
  BN_mod_sqr(rrN.get(), r.get(), curve.n.get(), c.get());
  ExpectBnEq(rrP.get(), FromBlob(Ext(), 8, 24).get(), "R^2 mod p");
  ExpectBnEq(rrN.get(), FromBlob(Ext(), 147, 24).get(), "R^2 mod n");
  ExpectBnEq(TimesR(curve.a.get(), curve.p.get()).get(), FromBlob(Ext(), 42, 24).get(), "a*R mod p");
  ExpectBnEq(TimesR(curve.b.get(), curve.p.get()).get(), FromBlob(Ext(), 68, 24).get(), "b*R mod p");
  ExpectBnEq(TimesR(curve.gx.get(), curve.p.get()).get(), FromBlob(Ext(), 95, 24).get(), "Gx*R mod p");
  ExpectBnEq(TimesR(curve.gy.get(), curve.p.get()).get(), FromBlob(Ext(), 119, 24).get(), "Gy*R mod p");
  EXPECT_EQ(NegInv32(curve.p.get()), 1u);
  EXPECT_EQ(Slice(Ext(), 34, 4), Hex("00000001"));
  const uint32_t nInv = NegInv32(curve.n.get());
  EXPECT_EQ(nInv, 0x0DDBCF2Fu);
  EXPECT_EQ(Slice(Ext(), 173, 4),
            (std::vector<uint8_t>{uint8_t(nInv >> 24), uint8_t(nInv >> 16), uint8_t(nInv >> 8), uint8_t(nInv)}));
}

TEST(VerifySetup, ProgramBlobsDecodeIntoTheP192Context) {
  P192Workspace w;
  ASSERT_EQ(w.setup, ESLR_OK);
  EXPECT_EQ(w.ws()->state, 0xC600);
  EXPECT_EQ(w.ws()->size, 928);
  const EcContext* ctx = w.ctx;
  EXPECT_EQ(ctx->field.words, 6);
  EXPECT_EQ(ctx->order.words, 6);
  EXPECT_EQ(ctx->field.bytes, 24);
  EXPECT_EQ(ctx->order.bytes, 24);
  EXPECT_EQ(ctx->field.mInv, 1u);
  EXPECT_EQ(ctx->order.mInv, 0x0DDBCF2Fu);
  EXPECT_EQ(ctx->aIsMinus3, 1);
  // R^2 mod p = 2^128 + 2^65 + 1, word by word.
  const uint32_t rr[6] = {1, 0, 2, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ctx->field.rr[i], rr[i]) << i;
  Curve curve;
  ExpectBnEq(curve.p.get(), ToBn(ctx->field.m, 6).get(), "field.m");
  ExpectBnEq(curve.n.get(), ToBn(ctx->order.m, 6).get(), "order.m");
  EXPECT_EQ(ctx->aMont, Ext() + 42);
  EXPECT_EQ(ctx->bMont, Ext() + 68);
  EXPECT_EQ(ctx->gMont, Ext() + 95);
}

// The context holds real pointers, so its number area begins behind the
// context itself; the size check counts that room.
TEST(VerifySetup, SmallestDataAreaIsExactlyEnough) {
  const int numberBytes = 4 * (66 + 92);  // context numbers and the verification's own area for P-192
  const int minimum = ESL_EC_CONTEXT_BYTES + numberBytes;
  EXPECT_LE(minimum, 928);
  EXPECT_GE(ESL_EC_CONTEXT_BYTES, int(sizeof(EcContext)));
  EXPECT_EQ(ESL_EC_CONTEXT_BYTES % 8, 0);

  EslWorkSpaceBuffer<928> buf;
  ASSERT_EQ(esl_initWorkSpace(buf.get(), uint16_t(minimum), nullptr), ESLR_OK);
  EXPECT_EQ(esl_initVerifyECDSA(buf.get(), Dom(), Ext()), ESLR_OK);
  EXPECT_EQ(buf.get()->state, 0xC600);

  ASSERT_EQ(esl_initWorkSpace(buf.get(), uint16_t(minimum - 1), nullptr), ESLR_OK);
  EXPECT_EQ(esl_initVerifyECDSA(buf.get(), Dom(), Ext()), ESLR_WORKSPACE_TOO_SMALL);
  EXPECT_EQ(buf.get()->state, 0x00FF);
}

TEST(VerifySetup, MissingArgumentsAreInvalidCalls) {
  EslWorkSpaceBuffer<928> buf;
  esl_initWorkSpace(buf.get(), 928, nullptr);
  EXPECT_EQ(esl_initVerifyECDSA(nullptr, Dom(), Ext()), ESLR_INVALID_CALL);
  EXPECT_EQ(esl_initVerifyECDSA(buf.get(), nullptr, Ext()), ESLR_INVALID_CALL);
  EXPECT_EQ(esl_initVerifyECDSA(buf.get(), Dom(), nullptr), ESLR_INVALID_CALL);
  EXPECT_EQ(buf.get()->state, 0x00FF);
  // A workspace already set up keeps its state on a failed set-up.
  ASSERT_EQ(esl_initVerifyECDSA(buf.get(), Dom(), Ext()), ESLR_OK);
  EXPECT_EQ(esl_initVerifyECDSA(buf.get(), nullptr, Ext()), ESLR_INVALID_CALL);
  EXPECT_EQ(buf.get()->state, 0xC600);
}

namespace {

using Blob = std::vector<uint8_t>;

Blob ProgramDomain() { return Blob(Dom(), Dom() + 179); }
Blob ProgramExtension() { return Blob(Ext(), Ext() + 177); }

// The domain blob rebuilt from its parts, so that single parts can be changed.
struct DomainParts {
  Blob version = Hex("020101");
  Blob fieldOid = Hex("06072A8648CE3D0101");
  Blob p = Slice(Dom(), 17, 27);
  Blob a = Slice(Dom(), 46, 26);
  Blob b = Slice(Dom(), 72, 26);
  Blob origin;  // an optional BIT STRING behind b (the value the curve was derived from)
  Blob g = Slice(Dom(), 98, 51);
  Blob n = Slice(Dom(), 149, 27);
  Blob cofactor = Hex("020101");
  Blob Build() const {
    return Der(0x30, Cat({version, Der(0x30, Cat({fieldOid, p})), Der(0x30, Cat({a, b, origin})), g, n, cofactor}));
  }
};

struct SetupResult {
  EslResult code;
  uint16_t state;
  EcContext ctx;
  std::vector<uint32_t> fieldM, fieldRR, orderM, orderRR;
};

SetupResult RunSetup(const Blob& domain, const Blob& extension, uint16_t size = 928) {
  EslWorkSpaceBuffer<928> buf;
  esl_initWorkSpace(buf.get(), size, nullptr);
  SetupResult r{};
  r.code = esl_initVerifyECDSA(buf.get(), domain.data(), extension.data());
  r.state = buf.get()->state;
  int usable = 0;
  r.ctx = *ecContextAt(ESL_WS_DATA(buf.get()), size, &usable);
  if (r.code == ESLR_OK) {
    r.fieldM.assign(r.ctx.field.m, r.ctx.field.m + r.ctx.field.words);
    r.fieldRR.assign(r.ctx.field.rr, r.ctx.field.rr + r.ctx.field.words);
    r.orderM.assign(r.ctx.order.m, r.ctx.order.m + r.ctx.order.words);
    r.orderRR.assign(r.ctx.order.rr, r.ctx.order.rr + r.ctx.order.words);
  }
  return r;
}

void ExpectSameP192Context(const SetupResult& r) {
  SetupResult ref = RunSetup(ProgramDomain(), ProgramExtension());
  ASSERT_EQ(r.code, ESLR_OK);
  EXPECT_EQ(r.state, 0xC600);
  EXPECT_EQ(r.ctx.field.words, 6);
  EXPECT_EQ(r.ctx.field.bytes, 24);
  EXPECT_EQ(r.ctx.order.words, 6);
  EXPECT_EQ(r.ctx.order.bytes, 24);
  EXPECT_EQ(r.ctx.aIsMinus3, 1);
  EXPECT_EQ(r.fieldM, ref.fieldM);
  EXPECT_EQ(r.fieldRR, ref.fieldRR);
  EXPECT_EQ(r.orderM, ref.orderM);
  EXPECT_EQ(r.orderRR, ref.orderRR);
  EXPECT_EQ(r.ctx.field.mInv, ref.ctx.field.mInv);
  EXPECT_EQ(r.ctx.order.mInv, ref.ctx.order.mInv);
}

}  // namespace

TEST(VerifySetup, RebuiltProgramDomainIsByteIdentical) {
  EXPECT_EQ(DomainParts().Build(), ProgramDomain());
}

TEST(VerifySetup, MalformedDomainBlobsAreRefused) {
  struct Case {
    const char* name;
    Blob domain;
  };
  std::vector<Case> cases;
  {
    DomainParts d;
    d.version = Hex("020102");
    cases.push_back({"version 2", d.Build()});
  }
  {
    DomainParts d;
    d.fieldOid = Hex("06072A8648CE3D0102");  // characteristic-two field
    cases.push_back({"other field identifier", d.Build()});
  }
  {
    DomainParts d;
    d.origin = Der(0x03, Cat({{0x00}, Blob(20, 0x5A)}));
    cases.push_back({"BIT STRING behind b in the curve", d.Build()});
  }
  {
    DomainParts d;
    d.g[2] = 0x05;
    cases.push_back({"base point format 5", d.Build()});
  }
  {
    DomainParts d;
    d.p[0] = 0x04;
    cases.push_back({"p not an INTEGER", d.Build()});
  }
  {
    DomainParts d;
    d.n = Hex("0203000000");
    cases.push_back({"n all zero bytes", d.Build()});
  }
  {
    Blob dom = ProgramDomain();
    dom[0] = 0x31;
    cases.push_back({"outer SET instead of SEQUENCE", dom});
  }
  {
    Blob dom = ProgramDomain();
    dom[1] = 0x83;
    cases.push_back({"length form 0x83", dom});
  }
  for (const Case& c : cases) {
    SetupResult r = RunSetup(c.domain, ProgramExtension());
    EXPECT_EQ(r.code, ESLR_DOMAIN_INVALID) << c.name;
    EXPECT_EQ(r.state, 0x00FF) << c.name;
    // Reported before the size, even on a data area far too small.
    EXPECT_EQ(RunSetup(c.domain, ProgramExtension(), 100).code, ESLR_DOMAIN_INVALID) << c.name;
  }
}

TEST(VerifySetup, DomainVariantsGiveTheSameContext) {
  Curve curve;
  {
    SCOPED_TRACE("compressed base point");
    DomainParts d;
    Blob x = Slice(Dom(), 101, 24);
    d.g = Der(0x04, Cat({{uint8_t(BN_is_odd(curve.gy.get()) ? 0x03 : 0x02)}, x}));
    ExpectSameP192Context(RunSetup(d.Build(), ProgramExtension()));
  }
  {
    SCOPED_TRACE("no cofactor");
    DomainParts d;
    d.cofactor.clear();
    ExpectSameP192Context(RunSetup(d.Build(), ProgramExtension()));
  }
  {
    SCOPED_TRACE("extra leading zero bytes in p");
    DomainParts d;
    d.p = Der(0x02, Cat({{0x00, 0x00, 0x00}, Slice(Dom(), 20, 24)}));
    ExpectSameP192Context(RunSetup(d.Build(), ProgramExtension()));
  }
  {
    SCOPED_TRACE("two-byte length forms");
    DomainParts d;
    d.p = Cat({{0x02, 0x82, 0x00, 0x19, 0x00}, Slice(Dom(), 20, 24)});
    ExpectSameP192Context(RunSetup(d.Build(), ProgramExtension()));
  }
}

TEST(VerifySetup, ExtensionBasePointFormats) {
  for (uint8_t format : {0x02, 0x03, 0x05, 0x00}) {
    Blob ext = ProgramExtension();
    ext[94] = format;
    SetupResult r = RunSetup(ProgramDomain(), ext);
    EXPECT_EQ(r.code, ESLR_EXTENSION_INVALID) << int(format);
    EXPECT_EQ(r.state, 0x00FF) << int(format);
  }
  for (uint8_t format : {0x06, 0x07}) {
    Blob ext = ProgramExtension();
    ext[94] = format;
    ExpectSameP192Context(RunSetup(ProgramDomain(), ext));
  }
}

TEST(VerifySetup, MalformedExtensionTagsAreRefused) {
  // Tag positions in the program's extension blob: the two SEQUENCEs, R^2 mod
  // p, -p^-1, the curve-constant SEQUENCE, a*R, b*R, G, the order SEQUENCE,
  // R^2 mod n, -n^-1.
  for (size_t at : {0u, 3u, 6u, 32u, 38u, 40u, 66u, 92u, 143u, 145u, 171u}) {
    Blob ext = ProgramExtension();
    ext[at] ^= 0x20;
    SetupResult r = RunSetup(ProgramDomain(), ext);
    EXPECT_EQ(r.code, ESLR_EXTENSION_INVALID) << at;
    EXPECT_EQ(r.state, 0x00FF) << at;
  }
  // A too small data area is reported before a malformed extension.
  Blob ext = ProgramExtension();
  ext[0] = 0x04;
  EXPECT_EQ(RunSetup(ProgramDomain(), ext, 100).code, ESLR_WORKSPACE_TOO_SMALL);
}

TEST(VerifySetup, OtherCoefficientAClearsTheShortDoubling) {
  Curve curve;
  Bn a = NewBn();
  BN_set_word(a.get(), 7);
  CurveBlobs blobs = BuildCurveBlobs(curve.group.get(), a.get());
  SetupResult r = RunSetup(blobs.domain, blobs.extension);
  ASSERT_EQ(r.code, ESLR_OK);
  EXPECT_EQ(r.ctx.aIsMinus3, 0);
  // The builder reproduces the program's blobs when a is left alone.
  CurveBlobs same = BuildCurveBlobs(curve.group.get());
  EXPECT_EQ(same.domain, ProgramDomain());
  EXPECT_EQ(same.extension, ProgramExtension());
}

TEST(VerifySetup, ContextStartsOnTheNextEightByteBoundary) {
  alignas(8) unsigned char area[128];
  int usable = 0;
  EcContext* ctx = ecContextAt(area + 3, 100, &usable);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(ctx), area + 8);
  EXPECT_EQ(usable, 95);
  ctx = ecContextAt(area + 8, 100, &usable);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(ctx), area + 8);
  EXPECT_EQ(usable, 100);
}

// A set-up that fails on its extension blob leaves a workspace that was ready
// for verification exactly as it was: the state stays 0xC600, so the context
// behind it must still be the complete one of the last successful set-up,
// not a mix of the old curve and the new domain's numbers.
TEST(VerifySetup, FailedExtensionLeavesAReadyWorkspaceUnchanged) {
  Group p256(EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1));
  ASSERT_NE(p256, nullptr);
  const CurveBlobs other = BuildCurveBlobs(p256.get());
  Blob badExtensions[2] = {other.extension, other.extension};
  badExtensions[0][0] = 0x31;  // outer tag
  // The base point of the P-256 extension stands behind 3 + 3 + 34 + 6 + 2
  // + 34 + 34 bytes; its format byte follows its two header bytes.
  badExtensions[1][3 + 3 + 34 + 6 + 2 + 34 + 34 + 2] = 0x02;
  for (const Blob& ext : badExtensions) {
    EslWorkSpaceBuffer<2048> buf;
    ASSERT_EQ(esl_initWorkSpace(buf.get(), 2048, nullptr), ESLR_OK);
    ASSERT_EQ(esl_initVerifyECDSA(buf.get(), Dom(), Ext()), ESLR_OK);
    const std::vector<unsigned char> before(std::begin(buf.bytes), std::end(buf.bytes));
    EXPECT_EQ(esl_initVerifyECDSA(buf.get(), other.domain.data(), ext.data()), ESLR_EXTENSION_INVALID);
    EXPECT_EQ(buf.get()->state, 0xC600);
    EXPECT_TRUE(std::vector<unsigned char>(std::begin(buf.bytes), std::end(buf.bytes)) == before)
        << "the failed set-up wrote into the workspace";
  }
}

// Every tag and fixed byte that the walk over the domain blob compares:
// changing any one of them is refused, and before the size.
TEST(VerifySetup, EveryDomainTagAndFixedByteIsCompared) {
  // Tags: the outer SEQUENCE, the field SEQUENCE, p, the curve SEQUENCE, a,
  // b, G and n; fixed bytes: the version INTEGER (3 to 5) and the field
  // OBJECT IDENTIFIER (8 to 16).
  std::vector<size_t> positions = {0, 6, 17, 44, 46, 72, 98, 149};
  for (size_t at = 3; at <= 5; ++at) positions.push_back(at);
  for (size_t at = 8; at <= 16; ++at) positions.push_back(at);
  for (size_t at : positions) {
    Blob dom = ProgramDomain();
    dom[at] ^= 0x20;
    EXPECT_EQ(RunSetup(dom, ProgramExtension()).code, ESLR_DOMAIN_INVALID) << at;
    EXPECT_EQ(RunSetup(dom, ProgramExtension(), 100).code, ESLR_DOMAIN_INVALID) << at;
  }
}
