// SPDX-License-Identifier: Apache-2.0
#include "check/Check.h"

#include <algorithm>

#include "check/KeyChoice.h"
#include "check/Messages.h"
#include "checksum/Crc32.h"
#include "core/MessageError.h"

namespace ravelin {

// Hashes and verifies only the user data, the NutzdatenLaenge bytes starting at NutzdatenStart of
// text, against the two signature parts in info; every exception becomes a Finding.
Finding VerifyTelegram(CryptoWorkspaces& workspaces, const std::string& text, const TelegrammInfo& info,
                       const UserDataLocation& where, const std::string& x, const std::string& y,
                       UserDataDigest* digest) {
  // Stays ESLR_OK unless verification itself threw, so a failure in the Signature constructor is
  // classified by its message text alone.
  EslResult libraryAnswer = ESLR_OK;
  try {
    const auto* userData = reinterpret_cast<const uint8_t*>(text.c_str()) + where.NutzdatenStart;
    Signature signature(workspaces, userData, where.NutzdatenLaenge, info.Sign_Teil1.c_str(), info.Sign_Teil2.c_str(),
                        x.c_str(), y.c_str());
    // Keeps the digest for the next key, whatever this key's verdict.
    const auto keep = [&] {
      // Fills the digest once: not when none was passed, not when an earlier key already filled
      // it, and not when this attempt never got as far as hashing.
      if (digest == nullptr || digest->known || !signature.Hashed()) return;
      std::copy(signature.DigestBlock(), signature.DigestBlock() + sizeof digest->block, digest->block);
      digest->known = true;
    };
    try {
      // Only the first key tried on a telegram hashes its user data; each later key verifies
      // against the stored block.
      if (digest != nullptr && digest->known)
        signature.VerifyDigest(digest->block);
      else
        signature.Verify();
      keep();
    } catch (...) {
      // A key that fails has still hashed the data, so its digest serves the keys tried after it.
      keep();
      // Read before rethrowing, because signature ends with this block and the outer handlers
      // cannot ask it.
      libraryAnswer = signature.VerifyResult();
      throw;
    }
    return {Verdict::Intact, kIntactText, Reason::None};
  } catch (const MessageError& e) {
    // Only the library's explicit invalid-signature answer means Falsch; every other MessageError
    // is NotCheckable.
    if (libraryAnswer == ESLR_SIGNATURE_INVALID) return {Verdict::Falsch, e.text(), Reason::WrongKeyOrChanged};
    Reason reason = Reason::CheckFailed;
    // A key fault is tested first, so it wins over a signature fault when both tests would match.
    if (libraryAnswer == ESLR_KEY_INVALID || Signature::IsKeyPartMessage(e.text()))
      reason = Reason::KeyFaulty;
    else if (Signature::IsSignaturePartMessage(e.text()))
      reason = Reason::SignatureFaulty;
    return {Verdict::NotCheckable, e.text(), reason};
  } catch (const std::exception&) {
    return {Verdict::NotCheckable, kCheckFailed, Reason::CheckFailed};
  }
}

CheckOutcome CheckTelegramFile(const std::string& path, FileOrigin origin, const KeySource& keys,
                               CryptoWorkspaces& workspaces, TelegramText keep) {
  std::string text;
  try {
    // When reading fails nothing else is set: no checksums, no info, no keys tried, and the reason
    // comes from path and origin.
    text = ReadTelegramBytes(path, origin);
  } catch (const MessageError& e) {
    CheckOutcome outcome;
    outcome.finding = {Verdict::NotCheckable, e.text(), UnreadableReason(path, origin)};
    return outcome;
  }
  return CheckTelegramBytes(std::move(text), keys, workspaces, keep);
}

CheckOutcome CheckTelegramBytes(std::string text, const KeySource& keys, CryptoWorkspaces& workspaces,
                                TelegramText keep) {
  CheckOutcome outcome;
  TelegrammInfo info;
  UserDataLocation where;
  try {
    // Checksums come before the reader so that a telegram it refuses still carries CRC-32, SHA-256
    // and size.
    outcome.fileCrc = Crc32Of(text);
    outcome.fileSha256 = Sha256Of(text);
    outcome.fileSize = text.size();
    // The byte count is taken before the reader receives text, for ReaderReason.
    const std::size_t fileBytes = text.size();
    try {
      ReadTelegramText(text, info, where, outcome.records);
    } catch (const MessageError& e) {
      outcome.finding = {Verdict::NotCheckable, e.text(), ReaderReason(e.text(), fileBytes)};
      return outcome;
    }
  } catch (const std::exception&) {
    // Any other exception here, from the checksums or the reader, leaves the generic kCheckFailed
    // finding.
    outcome.finding = {Verdict::NotCheckable, kCheckFailed, Reason::CheckFailed};
    return outcome;
  }
  // Set only once the reader accepted the telegram, so info stays empty for unreadable ones.
  outcome.info = info;
  outcome.userDataBytes = where.NutzdatenLaenge;
  try {
    if (!keys.keys) {
      outcome.finding = VerifyTelegram(workspaces, text, info, where, keys.x, keys.y);
      outcome.keysTried.push_back({std::string(), 0, std::string(), std::nullopt, KeyFingerprint(keys.x, keys.y),
                                   keys.x, keys.y});
      if (outcome.intact()) outcome.station = StationOfTypedKey(info);
    } else {
      const KeyRegister& reg = *keys.keys;
      UserDataDigest digest;
      // TryKeys calls the lambda for each key it chooses and writes the final finding; the one
      // digest is shared by all of them.
      const KeyTrial trial = TryKeys(
          reg, info,
          [&](const SchluesselEintrag& key) {
            return VerifyTelegram(workspaces, text, info, where, key.Key_x, key.Key_y, &digest);
          },
          outcome.finding);
      outcome.noKey = trial.noKey;
      outcome.noKeyVersion = trial.missingVersion;
      outcome.keyNote = trial.note;
      if (trial.verified) {
        // The last key tried is the one that verified, so its register line names the station.
        const SchluesselEintrag& line = reg.keys()[trial.tried.back()].entry;
        outcome.station = StationOfKeyLine(info, static_cast<char>(line.EADR), line.Absenderkennung);
      }
      for (const std::size_t i : trial.tried) {
        const RegisterEntry& key = reg.keys()[i];
        outcome.keysTried.push_back(
            {reg.FileOf(key).path, key.line, key.entry.Absenderkennung, key.entry.Version, key.fingerprint,
             key.entry.Key_x, key.entry.Key_y});
      }
    }
  } catch (const MessageError& e) {
    // Whatever the key register says, the telegram found no key to be checked with.
    outcome.finding = {Verdict::NotCheckable, e.text(), Reason::NoKey};
  } catch (const std::exception&) {
    outcome.finding = {Verdict::NotCheckable, kCheckFailed, Reason::CheckFailed};
  }
  // Moving leaves text empty; the start offset lets records be read later from exactly these
  // bytes.
  if (keep == TelegramText::Keep) {
    outcome.text = std::move(text);
    outcome.userDataStart = where.NutzdatenStart;
  }
  return outcome;
}

}  // namespace ravelin
