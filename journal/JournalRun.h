// SPDX-License-Identifier: Apache-2.0
// The journal as a check run writes it: one call switches it on for a run,
//
//   RunOptions options;
//   options.journal = OpenRunJournal(path);   // raises MessageError when the journal cannot serve
//
// and the run then marks each telegram whose path was checked before with
// other bytes ("seit der Prüfung vom … verändert"), judges each series'
// start against the journal's earlier series, and writes itself into the
// journal in one transaction once every telegram is handed over; its report
// head then names the journal's head hash.
#pragma once

#include <memory>
#include <string>

#include "check/CheckRun.h"

namespace ravelin {

// The Befund of a telegram whose path was checked before with other bytes:
// "seit der Prüfung vom 02.04.2008 10:00:00 +02:00 verändert".
std::string ChangedSinceText(const std::string& checkedAt);

// Opens (or makes) the journal at `path` for writing, before the run
// starts, so that a journal that cannot serve is told before the work.
// Raises MessageError (Journal::Open).
std::shared_ptr<RunJournal> OpenRunJournal(const std::string& path);

// The journal file the programs use when none is named: "journal.sqlite" in
// the user's data folder ($XDG_DATA_HOME/ravelin, else ~/.local/share/ravelin).
std::string DefaultJournalPath();

}  // namespace ravelin
