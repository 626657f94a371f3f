// SPDX-License-Identifier: Apache-2.0
// The main window's document and its rules for keys across telegrams.
#include "check/Document.h"

#include <utility>

#include "check/KeyChoice.h"
#include "check/KeyRegister.h"
#include "check/Messages.h"
#include "check/TelegramFile.h"
#include "core/MessageError.h"

namespace ravelin {

namespace {

constexpr std::size_t kKeyLength = 48;

// Who a telegram comes from and goes to: typed keys belong to these.
struct Parties {
  char sender = 0;
  std::string identification;
  char receiver = 0;

  bool operator==(const Parties& other) const {
    return sender == other.sender && identification == other.identification && receiver == other.receiver;
  }
};

Parties PartiesOf(const TelegrammInfo& info) {
  return Parties{info.Absender, info.AbsenderKennung.value_or(std::string()), info.Empfaenger};
}

// Gives the memory of a string or vector back, not only its contents.
template <typename Container>
void Release(Container& container) {
  Container().swap(container);
}

}  // namespace

void Document::OpenTelegram(const std::string& path, FileOrigin origin) {
  const Parties previous = PartiesOf(TelegrammInfo);
  // The previous telegram goes before the next is read, so that two large
  // answers are never held at once.
  ClearTelegram();
  try {
    ReadTelegramFile(path, origin, TelegrammText, TelegrammInfo, Nutzdaten, NutzdatenTabelle);
  } catch (...) {
    // No half-read telegram stays behind, and no keys that were meant for another.
    ClearTelegram();
    ClearKeys();
    try {
      throw;
    } catch (const MessageError&) {
      throw;
    } catch (...) {
      throw MessageError(kOpenTelegramFailed);
    }
  }
  TelegrammGeladen = true;
  if (!(PartiesOf(TelegrammInfo) == previous)) {
    ClearKeys();
  } else if (SchluesselAusDatei) {
    SignaturPruefbar = true;
  }
  // The same parties with keys the user typed: they stay, and so does the check's state.
}

void Document::RequireTelegram() {
  if (TelegrammGeladen) return;
  KeyFileFailed();
  throw MessageError(kNoTelegramYet);
}

void Document::OpenKeyFile(const std::string& path, FileOrigin origin) {
  RequireTelegram();
  try {
    ReadKeyFile(path, origin, SchluesselDateiText, SchluesselTabelle);
    const KeyTexts entry = ChooseKeyLine();
    PublicKey_X = entry.x;
    PublicKey_Y = entry.y;
    GewaehlterSchluessel = PreferredKey(SchluesselTabelle, TelegrammInfo);
  } catch (const MessageError&) {
    KeyFileFailed();
    throw;
  } catch (...) {
    KeyFileFailed();
    throw KeyFileUnreadable();
  }
  SchluesselAusDatei = true;
  SchluesselDateiPfad = path;
  SignaturPruefbar = true;
}

// Not the first line with the sender's address: a file that lists two
// stations at one address must not hand the other station's key to the check.
KeyTexts Document::ChooseKeyLine() const {
  const SchluesselEintrag& entry = PreferredKey(SchluesselTabelle, TelegrammInfo);
  return {entry.Key_x, entry.Key_y};
}

void Document::SetKeys(const std::string& x, const std::string& y) {
  PublicKey_X = x;
  PublicKey_Y = y;
  if (TelegrammGeladen && x.size() == kKeyLength && y.size() == kKeyLength) SignaturPruefbar = true;
}

Finding Document::Verify() {
  return VerifyTelegram(workspaces_, TelegrammText, TelegrammInfo, Nutzdaten, PublicKey_X, PublicKey_Y);
}

std::optional<KeyStation> Document::Station() const {
  if (!TelegrammGeladen) return std::nullopt;
  const std::optional<SchluesselEintrag>& line = GewaehlterSchluessel;
  // Keys typed over the line's are still the line's when they are the same key.
  if (SchluesselAusDatei && line && KeyIdentity(line->Key_x, line->Key_y) == KeyIdentity(PublicKey_X, PublicKey_Y))
    return StationOfKeyLine(TelegrammInfo, static_cast<char>(line->EADR), line->Absenderkennung);
  return StationOfTypedKey(TelegrammInfo);
}

std::string Document::Remark(const Finding& finding) const {
  if (finding.verdict != Verdict::Intact || !TelegrammGeladen) return "";
  return StationRemark(TelegrammInfo, Station());
}

EnabledStates Document::Enabled() const {
  return EnabledStates{TelegrammGeladen, TelegrammGeladen, TelegrammGeladen, SignaturPruefbar};
}

void Document::ClearTelegram() {
  Release(TelegrammText);
  Release(NutzdatenTabelle);
  TelegrammInfo = ravelin::TelegrammInfo();
  Nutzdaten = UserDataLocation();
  TelegrammGeladen = false;
}

void Document::ClearKeys() {
  SchluesselTabelle.clear();
  GewaehlterSchluessel.reset();
  SchluesselAusDatei = false;
  PublicKey_X.clear();
  PublicKey_Y.clear();
  SignaturPruefbar = false;
}

// A key file that failed leaves no key and no path to offer, but the table
// as the reader left it.
void Document::KeyFileFailed() {
  SchluesselAusDatei = false;
  GewaehlterSchluessel.reset();
  SchluesselDateiPfad.clear();
  PublicKey_X.clear();
  PublicKey_Y.clear();
  SignaturPruefbar = false;
}

}  // namespace ravelin
