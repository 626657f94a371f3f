// SPDX-License-Identifier: Apache-2.0
// The check of one telegram, from a file name or from a telegram already
// read, to its verdict and the exact message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/Keys.h"
#include "check/Reason.h"
#include "check/Station.h"
#include "check/TelegramFile.h"
#include "checksum/Sha256.h"
#include "keys/Signature.h"

namespace ravelin {

enum class Verdict {
  Intact,        // the signature is valid
  Falsch,        // the library found the signature false (ESLR_SIGNATURE_INVALID)
  NotCheckable,  // every other failure: file, telegram, key, signature format
  NotChecked,    // a batch was cancelled before this telegram started
};

// The verdict and its message: kIntactText, or the fixed German text of the
// failing step with its line feeds; and the kind of failure in plain words.
struct Finding {
  Verdict verdict = Verdict::NotCheckable;
  std::string message;
  Reason reason = Reason::None;
};

// The digest block of one telegram's user data, kept between the keys tried
// on it so that the user data are hashed once, however many keys are tried.
struct UserDataDigest {
  bool known = false;
  uint8_t block[24] = {};
};

// Verifies the user data of a telegram held in `text` (as ReadTelegramFile
// left it) with the key texts `x` and `y` (as typed: any length, any bytes).
// With `digest`: takes the digest from it when known, else hashes and fills
// it. Never raises; `workspaces` belong to the calling thread during the call.
Finding VerifyTelegram(CryptoWorkspaces& workspaces, const std::string& text, const TelegrammInfo& info,
                       const UserDataLocation& where, const std::string& x, const std::string& y,
                       UserDataDigest* digest = nullptr);

// A key a telegram was checked with, as a record names it.
struct KeyUse {
  std::string path;                // the key file as given or found; empty for keys given as texts
  int line = 0;                    // its line there, from 1; 0 for keys given as texts
  std::string identification;      // the line's identification, Windows-1252
  std::optional<int32_t> version;  // the line's key version
  std::string fingerprint;         // KeyFingerprint of X and Y
  std::string x, y;                // the key itself, as the key file or the texts hold it
};

// The verdict on one telegram file with what was read of it.
struct CheckOutcome {
  Finding finding;
  // The keys tried, in the order tried; when the telegram is intact, the
  // last one verified it. Empty when the telegram could not be read or no
  // key has its sender's address.
  std::vector<KeyUse> keysTried;
  // No key of the telegram's station: the register holds no key for the
  // sender's address, or only keys of other stations (other identifications
  // or versions), which were tried (`keysTried`) and do not verify.
  bool noKey = false;
  // With `noKey`: the telegram's version, when the station's own lines all
  // carry other versions.
  std::optional<int32_t> noKeyVersion;
  // The station an intact telegram belongs to: its verifying key's line (or
  // the header's identification, when the key names none). None otherwise.
  std::optional<KeyStation> station;
  std::string keyNote;  // how a key found only in a wider set differs from the telegram ("" otherwise)
  std::optional<TelegrammInfo> info;  // none when the telegram could not be read
  std::optional<uint32_t> fileCrc;    // CRC-32 of the file's bytes; none when the file could not be read
  std::optional<Sha256Digest> fileSha256;  // SHA-256 of the same bytes, read once for both
  std::optional<std::size_t> fileSize;     // the number of those bytes
  int32_t userDataBytes = 0;
  std::size_t records = 0;
  // With TelegramText::Keep, once the reader accepted the file: the bytes
  // that were checked and where their user data begin, so that the records
  // read afterwards are exactly the ones the verdict is about.
  std::string text;
  std::size_t userDataStart = 0;

  bool intact() const { return finding.verdict == Verdict::Intact; }
};

// Whether an outcome keeps the telegram's bytes (for completeness and the
// values export) or lets them go (a plain check of many files).
enum class TelegramText { Drop, Keep };

// Reads the file (once: the CRC-32 and the SHA-256 are taken of the bytes
// read), chooses its key (TryKeys for a register) and verifies it. Never raises (but
// std::bad_alloc): every failure becomes the outcome's finding.
CheckOutcome CheckTelegramFile(const std::string& path, FileOrigin origin, const KeySource& keys,
                               CryptoWorkspaces& workspaces, TelegramText text = TelegramText::Drop);

// The same for a telegram file's bytes already read (held in memory, say):
// the checksums are taken of `text`, which the outcome keeps with
// TelegramText::Keep. Never raises (but std::bad_alloc).
CheckOutcome CheckTelegramBytes(std::string text, const KeySource& keys, CryptoWorkspaces& workspaces,
                                TelegramText keep = TelegramText::Drop);

}  // namespace ravelin
