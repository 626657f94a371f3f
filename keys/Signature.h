// SPDX-License-Identifier: Apache-2.0
// The signature object: joins user data, R and S of a telegram and a public
// key, and has the crypto library verify the ECDSA P-192 / RIPEMD-160 signature.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "esl/esl.h"

namespace ravelin {

// The two workspaces one check uses. Owned by a longer-lived object (a window,
// a worker thread); one check at a time per instance.
struct CryptoWorkspaces {
  EslWorkSpaceBuffer<96> hashWorkSpace;
  EslWorkSpaceBuffer<928> signWorkSpace;
};

class Signature {
 public:
  // The user data are borrowed, not copied: `data` must stay in place until
  // the object is destroyed (Verify hashes them where they lie). The
  // texts are NUL-terminated; an empty key field gives an empty text. Raises
  // MessageError with the message of the first failing step; a negative
  // dataLength, or null data with a positive one, gives "Crypt: Unbekannter
  // Fehler in Konstruktor aufgetreten". User data of any length up to 2^31 - 1
  // bytes are hashed (in pieces the library's 16-bit length can take).
  Signature(CryptoWorkspaces& workspaces, const uint8_t* data, int32_t dataLength, const char* rText,
            const char* sText, const char* xText, const char* yText);
  ~Signature();
  Signature(const Signature&) = delete;
  Signature& operator=(const Signature&) = delete;

  // Returns normally when the signature is valid; raises MessageError otherwise.
  // Calling it again hashes afresh and gives the same verdict.
  void Verify();

  // Verifies with `digestBlock`, the DigestBlock() of an earlier Verify of
  // the same user data, instead of hashing them again: the same verdict and
  // messages as Verify, at the cost of the curve arithmetic alone.
  void VerifyDigest(const uint8_t (&digestBlock)[24]);

  // Whether DigestBlock() holds the digest of the user data: the hash of the
  // last Verify was finished (whatever the verdict), or VerifyDigest was given one.
  bool Hashed() const { return hashed; }

  // What esl_verifyECDSA answered in the last Verify; ESLR_OK before the
  // library was asked (a failure of the set-up or the hash leaves it so).
  EslResult VerifyResult() const { return verifyResult; }

  // 4 zero bytes followed by the RIPEMD-160 digest, after Verify.
  const uint8_t* DigestBlock() const { return digestBlock; }

  // Converts exactly 2n hex digits into n bytes; raises MessageError
  // "Crypt: Wandlung ASCII -> Binär fehlgeschlagen: ..." otherwise.
  static void AsciiToBin(uint8_t* out, const char* text, int n);

  // Maps a result of esl_verifyECDSA to its outcome: returns for ESLR_OK,
  // raises the fixed message otherwise.
  static void RaiseForVerifyResult(EslResult result);

  // Whether `message` is the constructor's text for a public key part (X or
  // Y) that cannot be converted, or for a signature part (R or S).
  static bool IsKeyPartMessage(const std::string& message);
  static bool IsSignaturePartMessage(const std::string& message);

 private:
  void CalcHash();
  void VerifyHashed();
  void Release();

  CryptoWorkspaces& ws;
  const uint8_t* data = nullptr;  // borrowed from the caller
  int32_t dataLength = 0;
  std::vector<uint8_t> r, s, keyX, keyY;
  int32_t keyLength = 24;
  int32_t signatureLength = 24;
  uint8_t digestBlock[24] = {};
  EslResult verifyResult = ESLR_OK;
  bool hashed = false;
};

}  // namespace ravelin
