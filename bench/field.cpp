// SPDX-License-Identifier: Apache-2.0
// The field operations one verification is made of: the P-192 fast path's
// Montgomery product, squaring and inversion on 64-bit limbs against the
// word-by-word reference, on 64 varied operands below p. Each product takes
// the previous result as one operand, as the point formulas do, so the
// figures are latencies rather than throughputs.
//
//   bench_field --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "esl/esl.h"
#include "esl/ec_domain.h"
#include "esl/field.h"
#include "esl/field_p192.h"
#include "esl/p192_blobs.h"

namespace {

constexpr int kOperands = 64;

// A P-192 verification context and 64 operands below p, from a fixed start value.
struct Operands {
  EslWorkSpaceBuffer<928> ws;
  const EcContext* ctx = nullptr;
  std::vector<P192Fe> limbs;
  std::vector<std::vector<uint32_t>> words;

  Operands() {
    esl_initWorkSpace(ws.get(), ws.dataSize(), nullptr);
    esl_initVerifyECDSA(ws.get(), ravelin::kP192Domain, ravelin::kP192Extension);
    int usable = 0;
    ctx = ecContextAt(ESL_WS_DATA(ws.get()), ws.dataSize(), &usable);
    uint64_t x = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < kOperands; ++i) {
      P192Fe a;
      for (uint64_t& l : a.l) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        l = x;
      }
      a.l[2] >>= 1;  // below p
      limbs.push_back(a);
      std::vector<uint32_t> w(7, 0);
      p192Store(w.data(), a);
      words.push_back(w);
    }
  }
};

Operands& Shared() {
  static Operands ops;
  return ops;
}

void BM_P192Mul(benchmark::State& state) {
  const Operands& ops = Shared();
  P192Fe x = ops.limbs[0];
  unsigned i = 0;
  for (auto _ : state) {
    x = p192Mul(x, ops.limbs[i++ % kOperands]);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_P192Mul);

void BM_P192Sqr(benchmark::State& state) {
  const Operands& ops = Shared();
  P192Fe x = ops.limbs[0];
  unsigned i = 0;
  for (auto _ : state) {
    // The operand changes with every call, as it does in the formulas.
    x.l[0] ^= ops.limbs[i++ % kOperands].l[0] & 0xFF;
    x = p192Sqr(x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_P192Sqr);

void BM_ReferenceMontMul(benchmark::State& state) {
  const Operands& ops = Shared();
  std::vector<uint32_t> x = ops.words[0], t(7);
  unsigned i = 0;
  for (auto _ : state) {
    montMul(x.data(), ops.words[i++ % kOperands].data(), t.data(), &ops.ctx->field);
    x.swap(t);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_ReferenceMontMul);

void BM_LimbInverse(benchmark::State& state) {
  const Operands& ops = Shared();
  std::vector<uint32_t> out(7);
  unsigned i = 0;
  for (auto _ : state) {
    modInverseLimbs(ops.words[i++ % kOperands].data(), out.data(), ops.ctx->field.m);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_LimbInverse);

void BM_P192Inverse(benchmark::State& state) {
  const Operands& ops = Shared();
  unsigned i = 0;
  for (auto _ : state) {
    P192Fe r = ops.limbs[i++ % kOperands];
    p192Inverse(r.l, r.l);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_P192Inverse);

void BM_ReferenceInverse(benchmark::State& state) {
  const Operands& ops = Shared();
  std::vector<uint32_t> out(7), s0(7), s1(7), s2(7), s3(7);
  unsigned i = 0;
  for (auto _ : state) {
    modInverse(ops.words[i++ % kOperands].data(), out.data(), &ops.ctx->field, s0.data(), s1.data(), s2.data(),
               s3.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ReferenceInverse);

}  // namespace

BENCHMARK_MAIN();
