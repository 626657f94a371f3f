// SPDX-License-Identifier: Apache-2.0
// The journal's tables, one migration per schema version: a new journal
// runs them all, an older one the rest. PRAGMA user_version holds the
// version reached; PRAGMA application_id marks the file as a journal.
#pragma once

#include <string>

struct sqlite3;

namespace ravelin {

// "RVJL": what makes an SQLite file a journal of this program.
inline constexpr int kJournalApplicationId = 0x52564A4C;

// Brings the journal `db` (user_version `from`, 0 for a file just made)
// to kJournalSchema inside the caller's transaction.
void MigrateJournal(sqlite3* db, const std::string& path, int from);

}  // namespace ravelin
