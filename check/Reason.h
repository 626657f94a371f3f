// SPDX-License-Identifier: Apache-2.0
// The kind of failure behind a finding, in plain words for a record: the
// "Befund" beside the exact message, which stays as the check gave it. A
// reader of a record sees at once whether a file is no telegram, was cut
// short, failed its signature or simply had no key.
#pragma once

#include <string>

#include "core/FileBytes.h"

namespace ravelin {

enum class Reason {
  None,              // intact: nothing to explain
  NotDsfg,           // "keine DSfG-Datei"
  EmptyFile,         // "Datei leer"
  EndUnreadable,     // "Telegrammende unlesbar (unvollständig oder Zeichen hinter dem BCC)"
  BlockCheck,        // "Blockprüfzeichen falsch (Telegramm beschädigt)"
  NotArchiveAnswer,  // "keine Antwort auf eine Archivabfrage"
  NotSigned,         // "nicht signiert"
  SignatureFaulty,   // "Signatur unlesbar"
  TelegramUnreadable,  // "Telegramm unlesbar"
  WrongKeyOrChanged,   // "falscher Schlüssel oder verändert"
  NoKey,               // "kein Schlüssel"
  KeyFaulty,           // "Schlüssel fehlerhaft"
  CheckFailed,         // "Prüfung gescheitert"
  // A file that could not be read: what the fixed "Fehler beim Öffnen des
  // DSfG-Telegramms" does not say.
  Folder,          // "Ordner"
  NotRegular,      // "keine reguläre Datei"
  NoPermission,    // "keine Berechtigung"
  TooLarge,        // "zu groß"
  NotFound,        // "nicht gefunden"
  ReadError,       // "Lesefehler"
  Cancelled,       // "abgebrochen": a batch stopped before this file
};

// The plain words of a reason; "" for Reason::None.
const char* ReasonText(Reason reason);

// Why the file at `path` could not be read as a telegram of `origin`, decided
// afresh from the file system (FactsOf and MayRead, nothing is read): Folder,
// NotRegular (a device, a socket, a FIFO where only regular files are taken),
// NoPermission, TooLarge, NotFound, or ReadError when none of these explains it.
Reason UnreadableReason(const std::string& path, FileOrigin origin);

// The reason for a message of the telegram reader about a file of
// `fileBytes` bytes.
Reason ReaderReason(const std::string& message, std::size_t fileBytes);

}  // namespace ravelin
