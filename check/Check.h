// The check of one telegram, from a file name or from a telegram already
// read, to its verdict and the exact message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "check/Keys.h"
#include "check/Reason.h"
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

// Verifies the user data of a telegram held in `text` (as ReadTelegramFile
// left it) with the key texts `x` and `y` (as typed: any length, any bytes).
// Never raises; `workspaces` belong to the calling thread during the call.
Finding VerifyTelegram(CryptoWorkspaces& workspaces, const std::string& text, const TelegrammInfo& info,
                       const UserDataLocation& where, const std::string& x, const std::string& y);

// The verdict on one telegram file with what was read of it.
struct CheckOutcome {
  Finding finding;
  std::optional<TelegrammInfo> info;  // none when the telegram could not be read
  std::optional<uint32_t> fileCrc;    // CRC-32 of the file's bytes; none when the file could not be read
  std::optional<Sha256Digest> fileSha256;  // SHA-256 of the same bytes, read once for both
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

// Reads the file (once: the CRC-32 and the SHA-256 are taken of the bytes read), chooses its
// key and verifies it. Never raises (but
// std::bad_alloc): every failure becomes the outcome's finding.
CheckOutcome CheckTelegramFile(const std::string& path, FileOrigin origin, const KeySource& keys,
                               CryptoWorkspaces& workspaces, TelegramText text = TelegramText::Drop);

}  // namespace ravelin
