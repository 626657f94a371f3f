// SPDX-License-Identifier: Apache-2.0
// The journal's German texts, each written once. A journal's failures are
// told as "Prüfjournal „<file>“ <text>".
#pragma once

#include <string>

namespace ravelin {

inline constexpr const char* kJournalNotFound = "nicht gefunden";
inline constexpr const char* kJournalCannotOpen = "kann nicht geöffnet werden";
inline constexpr const char* kJournalNotJournal = "ist kein Prüfjournal";
inline constexpr const char* kJournalDamaged = "ist beschädigt";
inline constexpr const char* kJournalBusy =
    "ist belegt: ein anderes Programm schreibt seit über einer Minute hinein; später noch einmal versuchen";
inline constexpr const char* kJournalUnwritable = "kann nicht geschrieben werden (Datenträger voll oder schreibgeschützt)";
// Followed by the schema numbers: " (Schema 3, dieses Programm kennt Schema 2)".
inline constexpr const char* kJournalNewer =
    "stammt von einer neueren Programmversion und wird nicht verändert; bitte die neuere Version verwenden";
inline constexpr const char* kJournalBackupFailed =
    "wird nicht umgestellt: die Sicherungskopie kann nicht angelegt werden";

// "Prüfjournal „<file>“ <text>", the file name made visible.
std::string JournalMessage(const std::string& path, const std::string& text);

}  // namespace ravelin
