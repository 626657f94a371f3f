// SPDX-License-Identifier: Apache-2.0
// The signature object on arbitrary user data and R, S, X and Y texts, with
// the P-192 blobs. Each text lies NUL-terminated in a heap block of exactly
// its size. The verdict must be one of the object's messages, and when all
// four texts are 48 hexadecimal digits it must match an independent model
// (OpenSSL) of the verification over the RIPEMD-160 digest.
//
// Input: R, S, X and Y, each ended by a line feed, then the user data.
#include <openssl/evp.h>

#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/P192Oracle.h"
#include "keys/Signature.h"
#include "core/MessageError.h"

using namespace ravelin;

namespace {

const char* const kIntakt = "";  // Verify returned normally
const char* const kFalsch =
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n - entweder ist das Telegramm beschädigt oder\n"
    " - oder es wurde der falsche Schlüssel gewählt";
const char* const kSchluesselUngueltig = "Crypt: Signatur konnte nicht überprüft werden, Schlüssel ungültig";
const char* const kUnbekannteUrsache = "Crypt: Signatur konnte nicht überprüft werden, unbekannte Ursache";

const std::set<std::string>& Messages() {
  static const std::set<std::string> messages = {
      kIntakt,
      kFalsch,
      kSchluesselUngueltig,
      kUnbekannteUrsache,
      "Signatur Teil 1 (R) des DSfG-Telegramms fehlerhaft",
      "Signatur Teil 2 (S) des DSfG-Telegramms fehlerhaft",
      "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft",
      "Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft",
  };
  return messages;
}

// The text up to the next line feed (or the end), consumed from `rest`.
std::string NextLine(const uint8_t*& rest, std::size_t& left) {
  std::size_t n = 0;
  while (n < left && rest[n] != '\n') ++n;
  std::string line(reinterpret_cast<const char*>(rest), n);
  const std::size_t used = n < left ? n + 1 : n;
  rest += used;
  left -= used;
  return line;
}

// The 24 bytes of a text of exactly 48 hexadecimal digits (up to its first NUL), or none.
bool HexBytes(const std::string& text, std::vector<uint8_t>& out) {
  const std::string visible = text.substr(0, text.find('\0'));
  if (visible.size() != 48) return false;
  out.assign(24, 0);
  for (std::size_t i = 0; i < 48; ++i) {
    const char c = visible[i];
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) return false;
    out[i / 2] = static_cast<uint8_t>(out[i / 2] | (v << (i % 2 == 0 ? 4 : 0)));
  }
  return true;
}

std::string ModelVerdict(const std::vector<uint8_t>& userData, const std::vector<uint8_t>& r,
                         const std::vector<uint8_t>& s, const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
  static fuzz::P192Oracle oracle;
  std::vector<uint8_t> block(24, 0);
  unsigned int length = 0;
  if (EVP_Digest(userData.data(), userData.size(), block.data() + 4, &length, EVP_ripemd160(), nullptr) != 1)
    fuzz::Violation("OpenSSL RIPEMD-160 unavailable");
  switch (oracle.Verify(block, r, s, x, y)) {
    case ESLR_OK:
      return kIntakt;
    case ESLR_SIGNATURE_INVALID:
      return kFalsch;
    case ESLR_KEY_INVALID:
      return kSchluesselUngueltig;
    default:
      return kUnbekannteUrsache;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const uint8_t* rest = data;
  std::size_t left = size;
  const std::string rText = NextLine(rest, left), sText = NextLine(rest, left), xText = NextLine(rest, left),
                    yText = NextLine(rest, left);
  const std::vector<uint8_t> userData(rest, rest + left);
  const auto rc = fuzz::WithNul(reinterpret_cast<const uint8_t*>(rText.data()), rText.size());
  const auto sc = fuzz::WithNul(reinterpret_cast<const uint8_t*>(sText.data()), sText.size());
  const auto xc = fuzz::WithNul(reinterpret_cast<const uint8_t*>(xText.data()), xText.size());
  const auto yc = fuzz::WithNul(reinterpret_cast<const uint8_t*>(yText.data()), yText.size());
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[userData.size() + 1]);
  if (!userData.empty()) std::memcpy(bytes.get(), userData.data(), userData.size());

  static CryptoWorkspaces workspaces;
  std::string verdict;
  try {
    Signature signature(workspaces, bytes.get(), static_cast<int32_t>(userData.size()), rc.get(), sc.get(), xc.get(),
                        yc.get());
    signature.Verify();
    verdict = kIntakt;
  } catch (const MessageError& e) {
    verdict = e.text();
  }
  fuzz::Require(Messages().count(verdict) == 1, "verdict is not one of the object's messages");

  std::vector<uint8_t> r, s, x, y;
  if (HexBytes(rText, r) && HexBytes(sText, s) && HexBytes(xText, x) && HexBytes(yText, y)) {
    const std::string expected = ModelVerdict(userData, r, s, x, y);
    if (verdict != expected) {
      std::fprintf(stderr, "verdict \"%s\", model \"%s\"\n", verdict.c_str(), expected.c_str());
      fuzz::Violation("verdict differs from the independent model");
    }
  }
  return 0;
}
