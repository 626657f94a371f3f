// SPDX-License-Identifier: Apache-2.0
// RIPEMD-160 fed in arbitrary pieces against one call over the same bytes,
// and both against OpenSSL. Each piece lies in a heap block of exactly its
// length. Pieces of length 0 are fed too; they must change nothing.
//
// Input: the number of cuts (low four bits of the first byte), one byte per
// cut giving the length of a piece (the last piece takes the rest), then the
// message.
#include <openssl/evp.h>

#include <cstring>
#include <vector>

#include "esl/esl.h"
#include "fuzz/FuzzInput.h"

namespace {

void Check(EslResult result, const char* what) {
  if (result != ESLR_OK) {
    std::fprintf(stderr, "%s gave 0x%04X\n", what, result);
    fuzz::Violation("RIPEMD-160 call failed");
  }
}

void OpenSslDigest(const std::vector<uint8_t>& message, uint8_t digest[20]) {
  unsigned int length = 0;
  if (EVP_Digest(message.data(), message.size(), digest, &length, EVP_ripemd160(), nullptr) != 1 || length != 20)
    fuzz::Violation("OpenSSL RIPEMD-160 unavailable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const unsigned cuts = in.Byte() & 0x0F;
  std::vector<std::size_t> pieceLengths;
  for (unsigned i = 0; i < cuts; ++i) pieceLengths.push_back(in.Byte());
  const std::vector<uint8_t> message = in.Rest();
  if (message.size() > 0xFFFF) return 0;  // one call takes at most 65535 bytes

  static const uint8_t kNone = 0;
  EslWorkSpaceBuffer<96> whole;
  uint8_t wholeDigest[20];
  Check(esl_initWorkSpace(whole.get(), whole.dataSize(), nullptr), "esl_initWorkSpace");
  Check(esl_initRIPEMD160(whole.get()), "esl_initRIPEMD160");
  Check(esl_updateRIPEMD160(whole.get(), static_cast<uint16_t>(message.size()),
                            message.empty() ? &kNone : message.data()),
        "esl_updateRIPEMD160 (one call)");
  Check(esl_finalizeRIPEMD160(whole.get(), wholeDigest), "esl_finalizeRIPEMD160 (one call)");

  EslWorkSpaceBuffer<96> pieces;
  uint8_t piecesDigest[20];
  Check(esl_initWorkSpace(pieces.get(), pieces.dataSize(), nullptr), "esl_initWorkSpace");
  Check(esl_initRIPEMD160(pieces.get()), "esl_initRIPEMD160");
  std::size_t pos = 0;
  for (std::size_t i = 0; i <= pieceLengths.size(); ++i) {
    const std::size_t left = message.size() - pos;
    const std::size_t length = i < pieceLengths.size() ? std::min(pieceLengths[i], left) : left;
    const std::vector<uint8_t> piece(message.begin() + static_cast<std::ptrdiff_t>(pos),
                                     message.begin() + static_cast<std::ptrdiff_t>(pos + length));
    Check(esl_updateRIPEMD160(pieces.get(), static_cast<uint16_t>(length), piece.empty() ? &kNone : piece.data()),
          "esl_updateRIPEMD160 (piece)");
    pos += length;
  }
  Check(esl_finalizeRIPEMD160(pieces.get(), piecesDigest), "esl_finalizeRIPEMD160 (pieces)");

  uint8_t reference[20];
  OpenSslDigest(message, reference);
  fuzz::Require(std::memcmp(wholeDigest, reference, 20) == 0, "one call differs from OpenSSL");
  fuzz::Require(std::memcmp(piecesDigest, wholeDigest, 20) == 0, "pieces differ from one call");

  // The finish leaves the workspace idle with its data area all zero.
  for (unsigned i = 0; i < pieces.dataSize(); ++i)
    fuzz::Require(ESL_WS_DATA(pieces.get())[i] == 0, "data area not wiped after the finish");
  fuzz::Require(pieces.get()->state == ESL_STATE_IDLE, "workspace not idle after the finish");
  return 0;
}
