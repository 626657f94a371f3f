// SPDX-License-Identifier: Apache-2.0
// The main window's document: the telegram as read, the key file with its
// table, the keys as typed or taken from the file, and the rules that keep
// or clear the keys when another telegram is opened, with the enabled states
// that follow. Knows nothing of windows: the window shows what it holds and
// hands it the user's commands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/Keys.h"
#include "core/FileBytes.h"
#include "keys/KeyFile.h"
#include "keys/Signature.h"
#include "telegram/Telegram.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

// Which of the window's commands and fields can be used.
struct EnabledStates {
  bool openKeyFile = false;  // "Schlüssel-Datei öffnen"
  bool showData = false;     // "Daten des DSfG-Telegramms anzeigen"
  bool keyEntry = false;     // the key fields and their labels
  bool check = false;        // "Signatur überprüfen", button and menu

  bool operator==(const EnabledStates& other) const {
    return openKeyFile == other.openKeyFile && showData == other.showData && keyEntry == other.keyEntry &&
           check == other.check;
  }
};

class Document {
 public:
  Document() = default;
  // Holds the crypto workspaces, which are never copied or moved.
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Opens the telegram file at `path`. The previous telegram and its rows are
  // let go first (a view of the rows must be dropped before). On success the
  // keys stay when sender, identification and receiver are those of the
  // previous telegram, else they are cleared with the key file's table; keys
  // from a file that stay enable the check, typed keys that stay keep its
  // state. On failure raises MessageError (the reader's message, or
  // kOpenTelegramFailed for a file that cannot be read or held) and leaves no
  // telegram and no keys.
  void OpenTelegram(const std::string& path, FileOrigin origin);

  // Raises MessageError(kNoTelegramYet), with the key file let go as after
  // a failed key file, when no telegram is open.
  void RequireTelegram();

  // Reads the key file at `path` and takes the key of the telegram's sender
  // from it (ChooseKeyLine), which enables the check. Raises
  // MessageError(kNoTelegramYet) without a telegram, KeyFileUnreadable for a
  // file that cannot be read (or anything else that goes wrong), and the key
  // reader's message for a file without a valid line or without the sender;
  // after a failure the keys are cleared and the check is disabled.
  void OpenKeyFile(const std::string& path, FileOrigin origin);

  // The key parts as the user typed them (one byte per character). Enables
  // the check once a telegram is open and both parts have 48 characters;
  // never disables it, so that a part shortened afterwards is reported by the
  // check itself.
  void SetKeys(const std::string& x, const std::string& y);

  // Verifies the telegram's user data with the keys as they stand. Never raises.
  Finding Verify();

  // The station the keys as they stand name: the key file's chosen line
  // while the fields still hold its key (in either case), else (typed keys, or a line
  // without identification) the header's. None without a telegram.
  std::optional<KeyStation> Station() const;
  // What a verdict on this telegram adds: for an intact one whose header
  // names another station than the key's line, StationRemark; "" otherwise.
  std::string Remark(const Finding& finding) const;

  EnabledStates Enabled() const;

  bool IsTelegrammGeladen() const { return TelegrammGeladen; }
  const std::string& Text() const { return TelegrammText; }
  const ravelin::TelegrammInfo& Info() const { return TelegrammInfo; }
  const UserDataLocation& Where() const { return Nutzdaten; }
  // The rows of the user-data table with the telegram's bytes; valid until
  // the next OpenTelegram.
  UserDataView Rows() const { return UserDataView{TelegrammText.c_str(), &NutzdatenTabelle}; }
  const std::vector<SchluesselEintrag>& Keys() const { return SchluesselTabelle; }
  bool IsSchluesselAusDatei() const { return SchluesselAusDatei; }
  // The last key file read; empty when none is or it failed.
  const std::string& KeyFilePath() const { return SchluesselDateiPfad; }
  // The bytes of the last key file read; empty when none is or it failed.
  const std::string& KeyFileText() const { return SchluesselDateiText; }
  const std::string& KeyX() const { return PublicKey_X; }
  const std::string& KeyY() const { return PublicKey_Y; }

 private:
  // The key file command's choice of a line of SchluesselTabelle for the
  // open telegram: the first line left after address, identification and
  // version (PreferredKey), in file order. Raises the key reader's message
  // when no line has the sender's address.
  KeyTexts ChooseKeyLine() const;
  void ClearTelegram();
  void ClearKeys();
  void KeyFileFailed();

  // Telegram state: the file's bytes (a NUL stands behind them in the
  // string), what the reader found, and the rows of the user-data table,
  // whose cells point into TelegrammText.
  std::string TelegrammText;
  bool TelegrammGeladen = false;
  ravelin::TelegrammInfo TelegrammInfo;
  UserDataLocation Nutzdaten;
  std::vector<UserDataRow> NutzdatenTabelle;

  // Key state: the key file's bytes and its valid lines, whether the keys
  // came from it, and the keys as the check takes them.
  std::string SchluesselDateiText;
  std::vector<SchluesselEintrag> SchluesselTabelle;
  std::optional<SchluesselEintrag> GewaehlterSchluessel;  // the line the key file command chose
  bool SchluesselAusDatei = false;
  std::string SchluesselDateiPfad;
  std::string PublicKey_X;
  std::string PublicKey_Y;
  bool SignaturPruefbar = false;

  // The workspaces of the crypto library that every check of this document uses.
  CryptoWorkspaces workspaces_;
};

}  // namespace ravelin
