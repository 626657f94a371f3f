// SPDX-License-Identifier: Apache-2.0
// The Windows build has no SQLite: a journal asked for is refused with a
// clear message before the check, so that no run is taken for kept.
#include "core/MessageError.h"
#include "journal/JournalRun.h"

namespace ravelin {

const char* const kJournalUnavailable =
    "Das Prüfjournal gibt es in der Windows-Ausgabe nicht; es steht im Programm für Linux zur Verfügung";

std::string ChangedSinceText(const std::string& checkedAt) {
  return "seit der Prüfung vom " + checkedAt + " verändert";
}

std::shared_ptr<RunJournal> OpenRunJournal(const std::string&) { throw MessageError(kJournalUnavailable); }

std::string DefaultJournalPath() { return std::string(); }

}  // namespace ravelin
