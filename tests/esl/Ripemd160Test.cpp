// SPDX-License-Identifier: Apache-2.0
// RIPEMD-160 over a workspace: published vectors, pieces of any size,
// agreement with OpenSSL, and the state, size and length codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "esl/esl.h"
#include "esl/ripemd160.h"
#include "tools/fixture/OpenSsl.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string toHex(const uint8_t* p, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}


std::string opensslDigest(const Bytes& msg) {
  const EVP_MD* md = ravelin::ossl::Ripemd160();
  if (md == nullptr) return "OpenSSL has no RIPEMD-160";
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int outLen = 0;
  if (EVP_Digest(msg.data(), msg.size(), out, &outLen, md, nullptr) != 1 || outLen != 20) return "EVP_Digest failed";
  return toHex(out, outLen);
}

// Feeds `msg` in the given piece sizes (the last piece takes the rest, in
// pieces of at most 65535 bytes) and returns the hex digest, or a text
// naming the first call that failed.
std::string eslDigest(const Bytes& msg, const std::vector<size_t>& pieces = {}) {
  EslWorkSpaceBuffer<96> buf;
  EslWorkSpace* ws = buf.get();
  if (esl_initWorkSpace(ws, 96, nullptr) != ESLR_OK) return "initWorkSpace failed";
  if (esl_initRIPEMD160(ws) != ESLR_OK) return "init failed";
  size_t pos = 0;
  auto feed = [&](size_t n) {
    EslResult r = esl_updateRIPEMD160(ws, static_cast<uint16_t>(n), msg.data() + pos);
    pos += n;
    return r;
  };
  for (size_t p : pieces) {
    if (feed(p) != ESLR_OK) return "update failed";
  }
  // An empty message still goes through one update of length 0.
  const uint8_t dummy = 0;
  if (msg.empty() && esl_updateRIPEMD160(ws, 0, &dummy) != ESLR_OK) return "update failed";
  while (pos < msg.size()) {
    if (feed(std::min<size_t>(msg.size() - pos, 0xFFFF)) != ESLR_OK) return "update failed";
  }
  uint8_t digest[20];
  if (esl_finalizeRIPEMD160(ws, digest) != ESLR_OK) return "finalize failed";
  return toHex(digest, 20);
}

Bytes randomBytes(std::mt19937& gen, size_t n) {
  Bytes b(n);
  for (uint8_t& x : b) x = static_cast<uint8_t>(gen());
  return b;
}

// ---------------------------------------------------------------------------
// Published vectors

struct Vector {
  std::string inputLine;
  Bytes message;
  std::string digest;
};

// Reads the designers' vector list. A quoted input is taken literally; the
// one described input (a million "a") is built; any other description fails
// the test so that no vector is skipped unnoticed.
std::vector<Vector> readVectors() {
  std::ifstream in(std::string(RAVELIN_VECTORS_DIR) + "/ripemd160.txt");
  EXPECT_TRUE(in.good()) << "cannot open ripemd160.txt";
  std::vector<Vector> out;
  std::string line;
  Vector cur;
  bool haveInput = false;
  while (std::getline(in, line)) {
    if (line.rfind("input = ", 0) == 0) {
      cur = Vector{};
      cur.inputLine = line.substr(8);
      const std::string& v = cur.inputLine;
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
        cur.message.assign(v.begin() + 1, v.end() - 1);
      } else if (v.rfind("one million times \"a\"", 0) == 0) {
        cur.message.assign(1000000, 'a');
      } else {
        ADD_FAILURE() << "unknown input description: " << v;
      }
      haveInput = true;
    } else if (line.rfind("digest = ", 0) == 0) {
      EXPECT_TRUE(haveInput) << "digest without input";
      cur.digest = line.substr(9);
      out.push_back(cur);
      haveInput = false;
    }
  }
  return out;
}

TEST(Ripemd160Test, PublishedVectors) {
  const std::vector<Vector> vectors = readVectors();
  ASSERT_EQ(vectors.size(), 9u);
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.inputLine);
    ASSERT_EQ(v.digest.size(), 40u);
    EXPECT_EQ(eslDigest(v.message), v.digest);
  }
  EXPECT_EQ(vectors.back().message.size(), 1000000u);
}

// ---------------------------------------------------------------------------
// Pieces and lengths

TEST(Ripemd160Test, SplitAtEveryOffsetMatchesOneShot) {
  std::mt19937 gen(20240611u);
  const Bytes msg = randomBytes(gen, 200);
  const std::string expected = opensslDigest(msg);
  ASSERT_EQ(expected.size(), 40u) << expected;
  EXPECT_EQ(eslDigest(msg), expected);
  for (size_t k = 0; k <= msg.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(eslDigest(msg, {k}), expected);
  }
  // Three pieces around the block boundaries.
  for (size_t k = 0; k <= 130; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(eslDigest(msg, {k, 1}), expected);
    EXPECT_EQ(eslDigest(msg, {k, 63}), expected);
    EXPECT_EQ(eslDigest(msg, {k, 64}), expected);
  }
  EXPECT_EQ(eslDigest(msg, std::vector<size_t>(msg.size(), 1)), expected);
  EXPECT_EQ(eslDigest(msg, {30, 0, 70, 0}), expected);
}

TEST(Ripemd160Test, LengthsAroundThePaddingBoundary) {
  std::mt19937 gen(7u);
  for (size_t len : {size_t{55}, size_t{56}, size_t{57}, size_t{63}, size_t{64}, size_t{65}, size_t{119}, size_t{120},
                     size_t{127}, size_t{128}, size_t{129}}) {
    SCOPED_TRACE(len);
    const Bytes msg = randomBytes(gen, len);
    EXPECT_EQ(eslDigest(msg), opensslDigest(msg));
    // Same message with the last byte given separately, so the padding
    // follows a block that was filled by a second update.
    EXPECT_EQ(eslDigest(msg, {len - 1}), opensslDigest(msg));
  }
}

TEST(Ripemd160Test, RandomMessagesAndPiecesMatchOpenSsl) {
  std::mt19937 gen(0x52494Du);
  for (int round = 0; round < 300; ++round) {
    const size_t len = gen() % 3000;
    const Bytes msg = randomBytes(gen, len);
    std::vector<size_t> pieces;
    size_t left = len;
    while (left > 0) {
      size_t p = gen() % 4 == 0 ? 64 * (gen() % 4) : gen() % 300;
      p = std::min(p, left);
      pieces.push_back(p);
      left -= p;
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(eslDigest(msg, pieces), opensslDigest(msg));
  }
}

TEST(Ripemd160Test, LargePiecesMatchOpenSsl) {
  std::mt19937 gen(99u);
  // Several calls of the largest length an update takes, unaligned start.
  const Bytes msg = randomBytes(gen, 3 * 65535 + 17);
  EXPECT_EQ(eslDigest(msg, {17, 65535, 65535, 65535}), opensslDigest(msg));
  EXPECT_EQ(eslDigest(msg), opensslDigest(msg));
}

TEST(Ripemd160Test, WholeBlocksReadFromUnalignedCallerBuffer) {
  std::mt19937 gen(5u);
  const Bytes backing = randomBytes(gen, 64 * 5 + 3);
  for (size_t offset = 0; offset < 4; ++offset) {
    SCOPED_TRACE(offset);
    const Bytes msg(backing.begin() + offset, backing.begin() + offset + 64 * 5 - 1);
    EslWorkSpaceBuffer<96> buf;
    ASSERT_EQ(esl_initWorkSpace(buf.get(), 96, nullptr), ESLR_OK);
    ASSERT_EQ(esl_initRIPEMD160(buf.get()), ESLR_OK);
    ASSERT_EQ(esl_updateRIPEMD160(buf.get(), static_cast<uint16_t>(msg.size()), backing.data() + offset), ESLR_OK);
    uint8_t digest[20];
    ASSERT_EQ(esl_finalizeRIPEMD160(buf.get(), digest), ESLR_OK);
    EXPECT_EQ(toHex(digest, 20), opensslDigest(msg));
  }
}

// ---------------------------------------------------------------------------
// Codes, states and what a failure leaves behind

struct Ws {
  explicit Ws(uint16_t size) {
    std::fill(std::begin(buf.bytes), std::end(buf.bytes), 0x5A);
    esl_initWorkSpace(buf.get(), size, nullptr);
  }
  EslWorkSpace* get() { return buf.get(); }
  Rmd160Context* ctx() { return reinterpret_cast<Rmd160Context*>(ESL_WS_DATA(buf.get())); }
  Bytes snapshot() const { return Bytes(std::begin(buf.bytes), std::end(buf.bytes)); }
  EslWorkSpaceBuffer<128> buf;
};

TEST(Ripemd160Test, ContextLayout) {
  EXPECT_EQ(sizeof(Rmd160Context), 96u);
  EXPECT_EQ(offsetof(Rmd160Context, chain), 0u);
  EXPECT_EQ(offsetof(Rmd160Context, countLow), 20u);
  EXPECT_EQ(offsetof(Rmd160Context, countHigh), 24u);
  EXPECT_EQ(offsetof(Rmd160Context, pending), 28u);
  EXPECT_EQ(offsetof(Rmd160Context, block), 32u);
}

TEST(Ripemd160Test, InitChecksSizeAndSetsUpTheContext) {
  struct Case {
    uint16_t size;
    EslResult expected;
  };
  const Case cases[] = {{0, 0x2002}, {31, 0x2002}, {32, 0x0000}, {95, 0x0000}, {96, 0x0000}, {128, 0x0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Ws ws(c.size);
    const Bytes before = ws.snapshot();
    EXPECT_EQ(esl_initRIPEMD160(ws.get()), c.expected);
    if (c.expected != 0) {
      EXPECT_EQ(ws.snapshot(), before);
      continue;
    }
    EXPECT_EQ(ws.get()->state, 0xC900);
    const uint32_t initial[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ws.ctx()->chain[i], initial[i]);
    EXPECT_EQ(ws.ctx()->countLow, 0u);
    EXPECT_EQ(ws.ctx()->countHigh, 0u);
    EXPECT_EQ(ws.ctx()->pending, 0);
    // Only the context's head is written: a 32-byte data area is enough.
    const Bytes after = ws.snapshot();
    const size_t headEnd = sizeof(EslWorkSpace) + 32;
    EXPECT_TRUE(std::equal(after.begin() + headEnd, after.end(), before.begin() + headEnd));
  }
  EXPECT_EQ(esl_initRIPEMD160(nullptr), 0x2003);
}

TEST(Ripemd160Test, MissingPointersAreInvalidCallEvenWithLengthZero) {
  Ws ws(96);
  ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
  const Bytes before = ws.snapshot();
  const uint8_t data[1] = {0};
  EXPECT_EQ(esl_updateRIPEMD160(nullptr, 0, data), 0x2003);
  EXPECT_EQ(esl_updateRIPEMD160(nullptr, 1, data), 0x2003);
  EXPECT_EQ(esl_updateRIPEMD160(ws.get(), 0, nullptr), 0x2003);
  EXPECT_EQ(esl_updateRIPEMD160(ws.get(), 64, nullptr), 0x2003);
  EXPECT_EQ(esl_updateRIPEMD160(ws.get(), 5, nullptr), 0x2003);
  uint8_t digest[20];
  EXPECT_EQ(esl_finalizeRIPEMD160(nullptr, digest), 0x2003);
  EXPECT_EQ(esl_finalizeRIPEMD160(ws.get(), nullptr), 0x2003);
  EXPECT_EQ(ws.snapshot(), before);
}

TEST(Ripemd160Test, ChecksComeInOrderPointerStateSize) {
  // An idle, too small workspace with a missing pointer: the pointer wins.
  Ws idleSmall(0);
  EXPECT_EQ(esl_updateRIPEMD160(idleSmall.get(), 1, nullptr), 0x2003);
  EXPECT_EQ(esl_finalizeRIPEMD160(idleSmall.get(), nullptr), 0x2003);
  // All pointers there: the state comes before the size.
  const uint8_t data[1] = {0};
  uint8_t digest[20];
  EXPECT_EQ(esl_updateRIPEMD160(idleSmall.get(), 1, data), 0x2001);
  EXPECT_EQ(esl_finalizeRIPEMD160(idleSmall.get(), digest), 0x2001);
}

TEST(Ripemd160Test, StateWordTest) {
  // Continuing operations need algorithm 9 in bits 8..11 and bit 14 set;
  // bit 15 and the low byte are not looked at.
  struct Case {
    uint16_t state;
    EslResult expected;
  };
  const Case cases[] = {
      {0x00FF, 0x2001}, {0xC600, 0x2001}, {0x0900, 0x2001}, {0x8900, 0x2001}, {0x4000, 0x2001},
      {0xCA00, 0x2001}, {0xC800, 0x2001}, {0x4900, 0x0000}, {0xC900, 0x0000}, {0xC9FF, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Ws ws(96);
    ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
    ws.get()->state = c.state;
    const Bytes before = ws.snapshot();
    const uint8_t data[3] = {'a', 'b', 'c'};
    EXPECT_EQ(esl_updateRIPEMD160(ws.get(), 3, data), c.expected);
    uint8_t digest[20];
    std::fill(std::begin(digest), std::end(digest), 0xEE);
    EslResult fin = esl_finalizeRIPEMD160(ws.get(), digest);
    EXPECT_EQ(fin, c.expected);
    if (c.expected != 0) {
      EXPECT_EQ(ws.snapshot(), before);
      EXPECT_TRUE(std::all_of(std::begin(digest), std::end(digest), [](uint8_t b) { return b == 0xEE; }));
    } else {
      EXPECT_EQ(toHex(digest, 20), "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
      EXPECT_EQ(ws.get()->state, 0x00FF);
    }
  }
}

TEST(Ripemd160Test, SmallDataAreaTakesWholeBlocksOnly) {
  // With 32 to 95 bytes only the context's head exists: whole blocks can be
  // fed, anything that needs `block` is refused.
  struct Case {
    uint16_t length;
    EslResult expected;
  };
  const Case cases[] = {{0, 0x0000},  {64, 0x0000}, {128, 0x0000}, {1, 0x2002},
                        {32, 0x2002}, {63, 0x2002}, {65, 0x2002},  {96, 0x2002}};
  const uint8_t data[128] = {};
  for (uint16_t size : {uint16_t{32}, uint16_t{64}, uint16_t{95}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "size " << size << " length " << c.length);
      Ws ws(size);
      ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
      const Bytes before = ws.snapshot();
      EXPECT_EQ(esl_updateRIPEMD160(ws.get(), c.length, data), c.expected);
      const Bytes after = ws.snapshot();
      // Nothing is written behind the context's head: that memory is not
      // part of the workspace.
      const size_t headEnd = sizeof(EslWorkSpace) + 32;
      EXPECT_TRUE(std::equal(after.begin() + headEnd, after.end(), before.begin() + headEnd));
      if (c.expected != 0) {
        EXPECT_EQ(after, before);
      } else {
        EXPECT_EQ(ws.ctx()->countLow, c.length);
      }
      uint8_t digest[20];
      std::fill(std::begin(digest), std::end(digest), 0xEE);
      EXPECT_EQ(esl_finalizeRIPEMD160(ws.get(), digest), 0x2002);
      EXPECT_EQ(ws.get()->state, 0xC900);
      EXPECT_TRUE(std::all_of(std::begin(digest), std::end(digest), [](uint8_t b) { return b == 0xEE; }));
    }
  }
}

TEST(Ripemd160Test, WholeBlocksInSmallAreaGiveTheRightChain) {
  // Two blocks hashed in a 32-byte area, then the same chain carried into a
  // full context and finished there, give the digest of the 128 bytes.
  std::mt19937 gen(3u);
  const Bytes msg = randomBytes(gen, 128);
  Ws small(32);
  ASSERT_EQ(esl_initRIPEMD160(small.get()), ESLR_OK);
  ASSERT_EQ(esl_updateRIPEMD160(small.get(), 128, msg.data()), ESLR_OK);
  Ws full(96);
  ASSERT_EQ(esl_initRIPEMD160(full.get()), ESLR_OK);
  for (int i = 0; i < 5; ++i) full.ctx()->chain[i] = small.ctx()->chain[i];
  full.ctx()->countLow = small.ctx()->countLow;
  full.ctx()->countHigh = small.ctx()->countHigh;
  full.ctx()->pending = small.ctx()->pending;
  uint8_t digest[20];
  ASSERT_EQ(esl_finalizeRIPEMD160(full.get(), digest), ESLR_OK);
  EXPECT_EQ(toHex(digest, 20), opensslDigest(msg));
}

TEST(Ripemd160Test, FinishWipesTheDataAreaAndReturnsToIdle) {
  for (uint16_t size : {uint16_t{96}, uint16_t{128}}) {
    SCOPED_TRACE(size);
    Ws ws(size);
    ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
    const uint8_t data[100] = {1, 2, 3};
    ASSERT_EQ(esl_updateRIPEMD160(ws.get(), 100, data), ESLR_OK);
    uint8_t digest[20];
    ASSERT_EQ(esl_finalizeRIPEMD160(ws.get(), digest), ESLR_OK);
    EXPECT_EQ(ws.get()->state, 0x00FF);
    EXPECT_EQ(ws.get()->size, size);
    for (unsigned i = 0; i < size; ++i) ASSERT_EQ(ESL_WS_DATA(ws.get())[i], 0) << "data byte " << i;
    EXPECT_EQ(esl_updateRIPEMD160(ws.get(), 100, data), 0x2001);
    EXPECT_EQ(esl_finalizeRIPEMD160(ws.get(), digest), 0x2001);
    // A new start makes it usable again.
    ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
    ASSERT_EQ(esl_finalizeRIPEMD160(ws.get(), digest), ESLR_OK);
    EXPECT_EQ(toHex(digest, 20), "9c1185a5c5e9fc54612808977ee8f548b2258d31");
  }
}

TEST(Ripemd160Test, InitRestartsARunningHash) {
  Ws ws(96);
  ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
  const uint8_t junk[70] = {9, 9, 9};
  ASSERT_EQ(esl_updateRIPEMD160(ws.get(), 70, junk), ESLR_OK);
  ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
  const uint8_t abc[3] = {'a', 'b', 'c'};
  ASSERT_EQ(esl_updateRIPEMD160(ws.get(), 3, abc), ESLR_OK);
  uint8_t digest[20];
  ASSERT_EQ(esl_finalizeRIPEMD160(ws.get(), digest), ESLR_OK);
  EXPECT_EQ(toHex(digest, 20), "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
}

TEST(Ripemd160Test, LengthZeroChangesNothing) {
  Ws ws(96);
  ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
  const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(esl_updateRIPEMD160(ws.get(), 10, data), ESLR_OK);
  const Bytes before = ws.snapshot();
  EXPECT_EQ(esl_updateRIPEMD160(ws.get(), 0, data), ESLR_OK);
  EXPECT_EQ(ws.snapshot(), before);
}

TEST(Ripemd160Test, LengthLimitRefusesThePieceAndKeepsTheContext) {
  struct Case {
    uint32_t countLow;
    uint16_t length;
    int32_t pending;
    EslResult expected;
  };
  // countHigh is one below the limit; the total reaches 2^61 bytes exactly
  // when countLow carries.
  const Case cases[] = {
      {0xFFFFFFF0u, 15, 48, 0x0000},  // ends one byte below 2^61
      {0xFFFFFFF0u, 16, 48, 0x2022},  // reaches 2^61
      {0xFFFFFFC0u, 64, 0, 0x2022},   // a whole block that would reach it
      {0xFFFFFF80u, 64, 0, 0x0000},   // a whole block that stays below
      {0xFFFFFFFFu, 1, 63, 0x2022},
      {0x00000000u, 0xFFFF, 0, 0x0000},
  };
  std::mt19937 gen(11u);
  const Bytes data = randomBytes(gen, 0xFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.countLow << " + " << std::dec << c.length);
    Ws ws(96);
    ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
    ws.ctx()->countHigh = RMD160_COUNT_HIGH_LIMIT - 1;
    ws.ctx()->countLow = c.countLow;
    ws.ctx()->pending = c.pending;
    const Bytes before = ws.snapshot();
    EXPECT_EQ(esl_updateRIPEMD160(ws.get(), c.length, data.data()), c.expected);
    if (c.expected == 0x2022) {
      // Nothing hashed, nothing counted, nothing buffered.
      EXPECT_EQ(ws.snapshot(), before);
      EXPECT_EQ(ws.ctx()->countLow, c.countLow);
      EXPECT_EQ(ws.ctx()->countHigh, RMD160_COUNT_HIGH_LIMIT - 1);
      EXPECT_EQ(ws.get()->state, 0xC900);
      // Asking again is refused again rather than slipping past the limit.
      EXPECT_EQ(esl_updateRIPEMD160(ws.get(), c.length, data.data()), 0x2022);
      EXPECT_EQ(ws.snapshot(), before);
    } else {
      EXPECT_EQ(ws.ctx()->countLow, c.countLow + c.length);
    }
  }
}

TEST(Ripemd160Test, CountCarriesIntoTheHighWord) {
  // The bit length in the padding takes countHigh and the top bits of
  // countLow. Check the carry against a hand-built last block: after a
  // carry into countHigh = 1, bytes fed 2^32 + 3 = length bits 0x8_0000_0018.
  Ws ws(96);
  ASSERT_EQ(esl_initRIPEMD160(ws.get()), ESLR_OK);
  ws.ctx()->countLow = 0xFFFFFFFEu;
  ws.ctx()->pending = 62;
  const uint8_t data[5] = {'a', 'b', 'c', 'd', 'e'};
  ASSERT_EQ(esl_updateRIPEMD160(ws.get(), 5, data), ESLR_OK);
  EXPECT_EQ(ws.ctx()->countHigh, 1u);
  EXPECT_EQ(ws.ctx()->countLow, 3u);
  EXPECT_EQ(ws.ctx()->pending, 3);
  // Expected: the same chain after compressing the last block built by hand.
  uint32_t chain[5];
  for (int i = 0; i < 5; ++i) chain[i] = ws.ctx()->chain[i];
  uint8_t last[64] = {'c', 'd', 'e', 0x80};
  last[56] = 0x18;
  last[60] = 0x08;
  rmd160Compress(chain, last);
  uint8_t digest[20];
  ASSERT_EQ(esl_finalizeRIPEMD160(ws.get(), digest), ESLR_OK);
  for (int i = 0; i < 5; ++i) {
    for (int b = 0; b < 4; ++b) EXPECT_EQ(digest[4 * i + b], static_cast<uint8_t>(chain[i] >> (8 * b)));
  }
}

}  // namespace
