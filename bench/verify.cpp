// One ECDSA P-192 verification: ours (set-up with the program's blobs plus
// esl_verifyECDSA) against OpenSSL's ECDSA_do_verify, on the same 24-byte
// message value, signature and key. OpenSSL's key is built outside the timed
// loop, as ours uses constant blobs.
#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <benchmark/benchmark.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/obj_mac.h>

#include <cstdint>
#include <cstdlib>

#include "esl/esl.h"
#include "keys/P192.h"

namespace {

struct Inputs {
  EC_KEY* key = nullptr;
  ECDSA_SIG* sig = nullptr;
  uint8_t msg[24] = {0};
  uint8_t x[24], y[24], r[24], s[24];

  Inputs() {
    key = EC_KEY_new_by_curve_name(NID_X9_62_prime192v1);
    if (!key || !EC_KEY_generate_key(key)) std::abort();
    // Four zero bytes and a 20-byte digest, as the program passes it.
    for (int i = 4; i < 24; ++i) msg[i] = uint8_t(0x9E * i + 0x37);
    sig = ECDSA_do_sign(msg, sizeof msg, key);
    BIGNUM* bx = BN_new();
    BIGNUM* by = BN_new();
    EC_POINT_get_affine_coordinates(EC_KEY_get0_group(key), EC_KEY_get0_public_key(key), bx, by, nullptr);
    BN_bn2binpad(bx, x, 24);
    BN_bn2binpad(by, y, 24);
    BN_bn2binpad(ECDSA_SIG_get0_r(sig), r, 24);
    BN_bn2binpad(ECDSA_SIG_get0_s(sig), s, 24);
    BN_free(bx);
    BN_free(by);
  }
  ~Inputs() {
    ECDSA_SIG_free(sig);
    EC_KEY_free(key);
  }
};

Inputs& Shared() {
  static Inputs inputs;
  return inputs;
}

void BM_EslVerifyP192(benchmark::State& state) {
  Inputs& in = Shared();
  EslWorkSpaceBuffer<928> ws;
  esl_initWorkSpace(ws.get(), ws.dataSize(), nullptr);
  for (auto _ : state) {
    EslResult setup = esl_initVerifyECDSA(ws.get(), ravelin::kP192Domain, ravelin::kP192Extension);
    EslResult result = esl_verifyECDSA(ws.get(), 24, in.msg, in.x, in.y, 24, in.r, 24, in.s);
    benchmark::DoNotOptimize(setup);
    benchmark::DoNotOptimize(result);
    if (setup != ESLR_OK || result != ESLR_OK) state.SkipWithError("verification failed");
  }
}
BENCHMARK(BM_EslVerifyP192);

void BM_OpenSslVerifyP192(benchmark::State& state) {
  Inputs& in = Shared();
  for (auto _ : state) {
    int ok = ECDSA_do_verify(in.msg, sizeof in.msg, in.sig, in.key);
    benchmark::DoNotOptimize(ok);
    if (ok != 1) state.SkipWithError("verification failed");
  }
}
BENCHMARK(BM_OpenSslVerifyP192);

}  // namespace

BENCHMARK_MAIN();
