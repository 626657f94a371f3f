// SPDX-License-Identifier: Apache-2.0
// One ECDSA P-192 verification: ours (set-up with the program's blobs plus
// esl_verifyECDSA) against OpenSSL's ECDSA_do_verify. Both sides cycle
// through the same 64 keys, message values and signatures, so that neither
// profits from one fixed input. OpenSSL's keys are built outside the timed
// loop, as ours uses constant blobs.
//
//   bench_verify --benchmark_enable_random_interleaving=true --benchmark_repetitions=9
//
// BM_VerifyRatio times the two sides in turns inside one loop (blocks of 64
// verifications each), so that the load of other processes falls on both
// alike; its counter "ratio" is our time divided by OpenSSL's.
#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <benchmark/benchmark.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/obj_mac.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "esl/esl.h"
#include "esl/p192_blobs.h"

namespace {

constexpr int kInputs = 64;

struct Input {
  EC_KEY* key = nullptr;
  ECDSA_SIG* sig = nullptr;
  uint8_t msg[24] = {0};
  uint8_t x[24], y[24], r[24], s[24];
};

// 64 fresh keys, each with a signature over its own message value.
struct Inputs {
  std::vector<Input> all = std::vector<Input>(kInputs);

  Inputs() {
    uint32_t lcg = 0x9E3779B9u;  // a fixed start, so every run digests the same messages
    for (Input& in : all) {
      in.key = EC_KEY_new_by_curve_name(NID_X9_62_prime192v1);
      if (!in.key || !EC_KEY_generate_key(in.key)) std::abort();
      // Four zero bytes and a 20-byte digest, as the program passes it.
      for (int i = 4; i < 24; ++i) {
        lcg = lcg * 1664525u + 1013904223u;
        in.msg[i] = uint8_t(lcg >> 24);
      }
      in.sig = ECDSA_do_sign(in.msg, sizeof in.msg, in.key);
      if (!in.sig) std::abort();
      BIGNUM* bx = BN_new();
      BIGNUM* by = BN_new();
      EC_POINT_get_affine_coordinates(EC_KEY_get0_group(in.key), EC_KEY_get0_public_key(in.key), bx, by, nullptr);
      BN_bn2binpad(bx, in.x, 24);
      BN_bn2binpad(by, in.y, 24);
      BN_bn2binpad(ECDSA_SIG_get0_r(in.sig), in.r, 24);
      BN_bn2binpad(ECDSA_SIG_get0_s(in.sig), in.s, 24);
      BN_free(bx);
      BN_free(by);
    }
  }
  ~Inputs() {
    for (Input& in : all) {
      ECDSA_SIG_free(in.sig);
      EC_KEY_free(in.key);
    }
  }
};

Inputs& Shared() {
  static Inputs inputs;
  return inputs;
}

// Set-up plus verification, as the program runs them for every check.
bool EslVerify(EslWorkSpace* ws, const Input& in) {
  EslResult setup = esl_initVerifyECDSA(ws, ravelin::kP192Domain, ravelin::kP192Extension);
  EslResult result = esl_verifyECDSA(ws, 24, in.msg, in.x, in.y, 24, in.r, 24, in.s);
  benchmark::DoNotOptimize(setup);
  benchmark::DoNotOptimize(result);
  return setup == ESLR_OK && result == ESLR_OK;
}

bool OpenSslVerify(const Input& in) {
  int ok = ECDSA_do_verify(in.msg, sizeof in.msg, in.sig, in.key);
  benchmark::DoNotOptimize(ok);
  return ok == 1;
}

void BM_EslVerifyP192(benchmark::State& state) {
  Inputs& inputs = Shared();
  EslWorkSpaceBuffer<928> ws;
  esl_initWorkSpace(ws.get(), ws.dataSize(), nullptr);
  unsigned i = 0;
  for (auto _ : state) {
    if (!EslVerify(ws.get(), inputs.all[i++ % kInputs])) state.SkipWithError("verification failed");
  }
}
BENCHMARK(BM_EslVerifyP192);

void BM_OpenSslVerifyP192(benchmark::State& state) {
  Inputs& inputs = Shared();
  unsigned i = 0;
  for (auto _ : state) {
    if (!OpenSslVerify(inputs.all[i++ % kInputs])) state.SkipWithError("verification failed");
  }
}
BENCHMARK(BM_OpenSslVerifyP192);

void BM_VerifyRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Inputs& inputs = Shared();
  EslWorkSpaceBuffer<928> ws;
  esl_initWorkSpace(ws.get(), ws.dataSize(), nullptr);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bool ok = true;
    for (const Input& in : inputs.all) ok &= EslVerify(ws.get(), in);
    const auto t1 = Clock::now();
    for (const Input& in : inputs.all) ok &= OpenSslVerify(in);
    const auto t2 = Clock::now();
    if (!ok) state.SkipWithError("verification failed");
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  if (theirs > 0) state.counters["ratio"] = ours / theirs;
  const double n = double(state.iterations()) * kInputs;
  if (n > 0) {
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["openssl_us"] = theirs / n * 1e6;
  }
}
BENCHMARK(BM_VerifyRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
