// SPDX-License-Identifier: Apache-2.0
// The signature object: converts R, S, X and Y from hexadecimal, hashes the
// user data with RIPEMD-160 and has the crypto library verify the ECDSA
// signature over P-192.
#include "keys/Signature.h"

#include <algorithm>
#include <cstring>

#include "esl/p192_blobs.h"
#include "core/MessageError.h"

namespace ravelin {

namespace {

const char* const kTeilR = "Signatur Teil 1 (R) des DSfG-Telegramms fehlerhaft";
const char* const kTeilS = "Signatur Teil 2 (S) des DSfG-Telegramms fehlerhaft";
const char* const kTeilX = "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft";
const char* const kTeilY = "Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft";
const char* const kInitCryptoLib = "Crypt: Fehler in esl_initCryptoLib()";
const char* const kInitHashWorkSpace = "Crypt: Fehler in esl_initWorkSpace()(RIPE MD 160)";
const char* const kInitSignWorkSpace = "Crypt: Fehler in esl_initWorkSpace() (Sign)";
const char* const kInitRipemd = "Crypt: Fehler in esl_initRIPEMD160()";
const char* const kKonstruktor = "Crypt: Unbekannter Fehler in Konstruktor aufgetreten";
const char* const kInitVerify = "Crypt: Fehlerhafte Initialisierung bei der Überprüfung der Signatur";
const char* const kUpdate = "Crypt: Übergabe des Telegramms an den Hash-Algorithmus gescheitert";
const char* const kFinalize = "Crypt: Berechnung des Hash-Wertes gescheitert";
const char* const kHashUnbekannt = "Crypt: Unbekannter Fehler in Hash-Routine";
const char* const kVerifyUnbekannt = "Crypt: Unbekannter Fehler bei der Überprüfung der Signatur";
const char* const kZuKurz = "Crypt: Wandlung ASCII -> Binär fehlgeschlagen: Eingabedaten zu kurz";
const char* const kZuLang = "Crypt: Wandlung ASCII -> Binär fehlgeschlagen: Eingabedaten zu lang";
const char* const kFalschesZeichen = "Crypt: Wandlung ASCII -> Binär fehlgeschlagen: Falsches Zeichen entdeckt";
const char* const kWandlungUnbekannt = "Crypt: Wandlung ASCII -> Binär fehlgeschlagen: unbekannte Ursache";

// The library's update takes a 16-bit length; longer user data go in pieces
// of whole 64-byte blocks, which give the same digest as one call.
constexpr int32_t kHashPiece = 0xFFC0;

// The callback both workspaces carry; the library never calls it.
void EmptyCallback() {}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Check(EslResult result, const char* message) {
  if (result != ESLR_OK) throw MessageError(message);
}

// Converts one text; any failure of the conversion becomes the part's own text.
void ConvertPart(std::vector<uint8_t>& out, const char* text, int n, const char* partMessage) {
  out.resize(static_cast<std::size_t>(n));
  try {
    Signature::AsciiToBin(out.data(), text, n);
  } catch (...) {
    throw MessageError(partMessage);
  }
}

}  // namespace

Signature::Signature(CryptoWorkspaces& workspaces, const uint8_t* dataIn, int32_t dataLengthIn, const char* rText,
                     const char* sText, const char* xText, const char* yText)
    : ws(workspaces) {
  try {
    signatureLength = 24;
    keyLength = 24;
    // A negative length or missing bytes never reach the hash.
    if (dataLengthIn < 0 || (dataIn == nullptr && dataLengthIn > 0)) throw MessageError(kKonstruktor);
    dataLength = dataLengthIn;
    data = dataIn;

    ConvertPart(r, rText, signatureLength, kTeilR);
    ConvertPart(s, sText, signatureLength, kTeilS);
    ConvertPart(keyX, xText, keyLength, kTeilX);
    ConvertPart(keyY, yText, keyLength, kTeilY);

    // The library is touched only once all four texts are converted.
    Check(esl_initCryptoLib(), kInitCryptoLib);
    Check(esl_initWorkSpace(ws.hashWorkSpace.get(), ws.hashWorkSpace.dataSize(), EmptyCallback), kInitHashWorkSpace);
    Check(esl_initWorkSpace(ws.signWorkSpace.get(), ws.signWorkSpace.dataSize(), EmptyCallback), kInitSignWorkSpace);
    Check(esl_initRIPEMD160(ws.hashWorkSpace.get()), kInitRipemd);
  } catch (const MessageError&) {
    Release();
    throw;
  } catch (...) {
    Release();
    throw MessageError(kKonstruktor);
  }
}

Signature::~Signature() { Release(); }

void Signature::Release() {
  data = nullptr;
  std::vector<uint8_t>().swap(r);
  std::vector<uint8_t>().swap(s);
  std::vector<uint8_t>().swap(keyX);
  std::vector<uint8_t>().swap(keyY);
}

void Signature::AsciiToBin(uint8_t* out, const char* text, int n) {
  PassMessageOr(kWandlungUnbekannt, [&] {
    if (out == nullptr || text == nullptr || n < 0) throw MessageError(kWandlungUnbekannt);
    const std::size_t digits = 2 * static_cast<std::size_t>(n);
    const std::size_t length = strnlen(text, digits + 1);
    if (length < digits) throw MessageError(kZuKurz);
    if (length > digits) throw MessageError(kZuLang);
    for (int i = 0; i < n; ++i) {
      const int high = HexValue(text[2 * i]);
      if (high < 0) throw MessageError(kFalschesZeichen);
      const int low = HexValue(text[2 * i + 1]);
      if (low < 0) throw MessageError(kFalschesZeichen);
      out[i] = static_cast<uint8_t>((high << 4) | low);
    }
  });
}

void Signature::CalcHash() {
  PassMessageOr(kHashUnbekannt, [&] {
    std::memset(digestBlock, 0, sizeof digestBlock);
    EslWorkSpace* hash = ws.hashWorkSpace.get();
    // A second Verify finds the hash finished; it starts it afresh so that it
    // reaches the same verdict as the first.
    if (hash->state != ESL_STATE_RIPEMD160) Check(esl_initRIPEMD160(hash), kInitRipemd);
    // Empty user data are hashed as the empty input: one call of length 0,
    // with a pointer the library accepts.
    static const uint8_t kNothing = 0;
    const uint8_t* next = (data == nullptr || dataLength == 0) ? &kNothing : data;
    int32_t remaining = dataLength;
    do {
      const int32_t piece = std::min(remaining, kHashPiece);
      Check(esl_updateRIPEMD160(hash, static_cast<uint16_t>(piece), next), kUpdate);
      next += piece;
      remaining -= piece;
    } while (remaining > 0);
    Check(esl_finalizeRIPEMD160(hash, digestBlock + 4), kFinalize);
  });
}

void Signature::Verify() {
  verifyResult = ESLR_OK;
  hashed = false;
  PassMessageOr(kVerifyUnbekannt, [&] {
    Check(esl_initVerifyECDSA(ws.signWorkSpace.get(), kP192Domain, kP192Extension), kInitVerify);
    CalcHash();
    hashed = true;
    VerifyHashed();
  });
}

void Signature::VerifyDigest(const uint8_t (&given)[24]) {
  verifyResult = ESLR_OK;
  PassMessageOr(kVerifyUnbekannt, [&] {
    Check(esl_initVerifyECDSA(ws.signWorkSpace.get(), kP192Domain, kP192Extension), kInitVerify);
    std::memcpy(digestBlock, given, sizeof digestBlock);
    hashed = true;
    VerifyHashed();
  });
}

// Has the library verify R and S over the digest block with the key.
void Signature::VerifyHashed() {
  const EslResult result =
      esl_verifyECDSA(ws.signWorkSpace.get(), sizeof digestBlock, digestBlock, keyX.data(), keyY.data(),
                      static_cast<uint16_t>(signatureLength), r.data(), static_cast<uint16_t>(signatureLength), s.data());
  verifyResult = result;
  RaiseForVerifyResult(result);
}

void Signature::RaiseForVerifyResult(EslResult result) {
  switch (result) {
    case ESLR_OK:
      return;
    case ESLR_WORKSPACE_STATE:
      throw MessageError("Crypt: Signatur konnte nicht überprüft werden, Arbeitsbereich ungültig");
    case ESLR_WORKSPACE_TOO_SMALL:
      throw MessageError("Crypt: Signatur konnte nicht überprüft werden, Arbeitsbereich zu klein");
    case ESLR_INVALID_CALL:
      throw MessageError("Crypt: Signatur konnte nicht überprüft werden, Aufruf ungültig");
    case ESLR_KEY_INVALID:
      throw MessageError("Crypt: Signatur konnte nicht überprüft werden, Schlüssel ungültig");
    case ESLR_MESSAGE_TOO_LONG:
      throw MessageError("Crypt: Signatur konnte nicht überprüft werden, Telegramm zu lang");
    case ESLR_SIGNATURE_INVALID:
      throw MessageError(
          "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n - entweder ist das Telegramm beschädigt oder\n"
          " - oder es wurde der falsche Schlüssel gewählt");
    default:
      throw MessageError("Crypt: Signatur konnte nicht überprüft werden, unbekannte Ursache");
  }
}

bool Signature::IsKeyPartMessage(const std::string& message) { return message == kTeilX || message == kTeilY; }

bool Signature::IsSignaturePartMessage(const std::string& message) { return message == kTeilR || message == kTeilS; }

}  // namespace ravelin
