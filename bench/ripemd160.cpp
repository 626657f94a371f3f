// SPDX-License-Identifier: Apache-2.0
// RIPEMD-160 throughput: our workspace hash against OpenSSL's, on the same
// messages of 64 B, 1 KiB and 32 KiB. Each iteration is one whole digest
// (start, one update, finish).
//
//   bench_ripemd160 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstddef>
#include <vector>

#include "esl/esl.h"
#include "tools/fixture/OpenSsl.h"

namespace {

// Same bytes for both sides, from a fixed start value.
std::vector<uint8_t> message(size_t n) {
  std::vector<uint8_t> d(n);
  uint32_t x = 0x2545F491u;
  for (uint8_t& b : d) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return d;
}


void BM_Ravelin(benchmark::State& state) {
  const std::vector<uint8_t> msg = message(static_cast<size_t>(state.range(0)));
  EslWorkSpaceBuffer<96> buf;
  EslWorkSpace* ws = buf.get();
  esl_initWorkSpace(ws, buf.dataSize(), nullptr);
  uint8_t digest[20];
  for (auto _ : state) {
    EslResult r = esl_initRIPEMD160(ws);
    r |= esl_updateRIPEMD160(ws, static_cast<uint16_t>(msg.size()), msg.data());
    r |= esl_finalizeRIPEMD160(ws, digest);
    if (r != ESLR_OK) {
      state.SkipWithError("esl RIPEMD-160 failed");
      break;
    }
    benchmark::DoNotOptimize(digest);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// OpenSSL with the context and the fetched algorithm kept across
// iterations, so only the hash itself is measured.
void BM_OpenSSL(benchmark::State& state) {
  const std::vector<uint8_t> msg = message(static_cast<size_t>(state.range(0)));
  const EVP_MD* md = ravelin::ossl::Ripemd160();
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (md == nullptr || ctx == nullptr) {
    state.SkipWithError("OpenSSL has no RIPEMD-160");
    EVP_MD_CTX_free(ctx);
    return;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  for (auto _ : state) {
    if (EVP_DigestInit_ex2(ctx, md, nullptr) != 1 || EVP_DigestUpdate(ctx, msg.data(), msg.size()) != 1 ||
        EVP_DigestFinal_ex(ctx, digest, &len) != 1) {
      state.SkipWithError("OpenSSL RIPEMD-160 failed");
      break;
    }
    benchmark::DoNotOptimize(digest);
    benchmark::ClobberMemory();
  }
  EVP_MD_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_Ravelin)->Arg(64)->Arg(1024)->Arg(32 * 1024);
BENCHMARK(BM_OpenSSL)->Arg(64)->Arg(1024)->Arg(32 * 1024);

BENCHMARK_MAIN();
