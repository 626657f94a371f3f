// SPDX-License-Identifier: Apache-2.0
#include "check/Messages.h"

namespace ravelin {

const char* const kOpenTelegramFailed = "Fehler beim Öffnen des DSfG-Telegramms";
// KeyRegister::Read stores this text as the failure of a file it cannot open, and
// KeyFileUnreadable carries it as its message.
const char* const kOpenKeyFileFailed = "Fehler beim Öffnen der Schlüssel-Datei";
// The window's box has always worded it so; users know both forms.
const char* const kOpenKeyFileFailedBox = "Fehler beim Öffnen des Schlüssel-Datei";
const char* const kNoTelegramYet = "Es liegt noch kein DSfG-Telegramm vor, bitte erst DSfG-Telegramm öffnen";
const char* const kIntactText = "Signatur überprüft: DSfG Telegramm unversehrt";
const char* const kCheckFailed = "Unbekannter Fehler bei der Überprüfung der Signatur";
const char* const kRegisterWithoutKeys = "Keine Schlüssel-Datei mit gültigen Schlüsseln gefunden";
const char* const kFolderUnreadable = "Fehler beim Lesen des Ordners";
// Ends in the same word as ReasonText's "abgebrochen" for Reason::Cancelled.
const char* const kNotCheckedCancelled = "nicht geprüft (abgebrochen)";

}  // namespace ravelin
