// SPDX-License-Identifier: Apache-2.0
// `ravelin-cli journal`: verify, list, show and export a check journal.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace ravelin::cli {

struct JournalCommand {
  CLI::App* command = nullptr;
  CLI::App* verify = nullptr;
  CLI::App* list = nullptr;
  CLI::App* show = nullptr;
  CLI::App* exporting = nullptr;
  std::string file;
  std::string head;     // verify --head
  std::string run;      // show's run number
  bool csv = false, json = false;  // export
};

// Adds the command and its four subcommands to `app`; `journal` must outlive the parse.
void AddJournalCommand(CLI::App& app, JournalCommand& journal);

// Runs what was parsed. Exit status: 0 done (verify: the chain is whole),
// 1 verify found a run changed, removed or reordered, or the head hash is
// not in the chain, or the output could not be written; 2 a usage error or
// a journal that cannot be read.
int RunJournalCommand(const JournalCommand& journal);

// The text of the help that says where the journal goes and what it keeps.
extern const char* const kJournalHelp;

}  // namespace ravelin::cli
