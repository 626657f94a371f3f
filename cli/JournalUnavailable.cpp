// SPDX-License-Identifier: Apache-2.0
// The journal command of the Windows build, which has no SQLite: it is
// there, so that a call is answered with the reason and status 2.
#include <iostream>

#include "cli/Journal.h"

namespace ravelin::cli {

const char* const kJournalHelp = "Das Prüfjournal gibt es in der Windows-Ausgabe nicht.";

void AddJournalCommand(CLI::App& app, JournalCommand& journal) {
  journal.command = app.add_subcommand("journal", "Prüfjournal (nur im Programm für Linux)");
  journal.command->group("Befehle");
  journal.command->allow_extras();
  journal.command->footer(kJournalHelp);
}

int RunJournalCommand(const JournalCommand&) {
  std::cerr << "ravelin-cli: Das Prüfjournal gibt es in der Windows-Ausgabe nicht; es steht im Programm für Linux "
               "zur Verfügung\n";
  return 2;
}

}  // namespace ravelin::cli
