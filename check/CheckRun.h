// SPDX-License-Identifier: Apache-2.0
// One check run: many telegrams (files, folders or bytes held in memory)
// against one set of keys, with what every front end shows of it assembled
// here and nowhere else: the result rows in input order, the completeness,
// the value rows and the facts a report's head states. The command line, the
// batch window and the browser page only show or write what a run yields.
//
// The work per telegram (reading, both checksums, the key trials, the row's
// texts, the records) runs on the workers; only the ordered hand-over, which
// feeds completeness, is serial. No Qt.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "check/Check.h"
#include "check/KeyRegister.h"
#include "check/Keys.h"
#include "record/BatchResult.h"
#include "record/CheckedTelegram.h"
#include "record/Completeness.h"
#include "record/ReportModel.h"
#include "record/ValuesExport.h"

namespace ravelin {

// A file held in memory under a name (the page has no file system): the name
// is what rows and reports show, the bytes are what is checked.
struct NamedBytes {
  std::string name;
  std::string bytes;
};

// The telegrams of a run.
struct RunInputs {
  // Files and folders in the order given; a folder gives its telegram files
  // (".DSfG" in any case) sorted by name, those of its subfolders too when
  // `subfolders` (ScanFolder).
  std::vector<std::string> paths;
  bool subfolders = false;
  FileOrigin origin = FileOrigin::Named;
  // Telegrams held in memory, after the paths.
  std::vector<NamedBytes> buffers;
};

// One telegram of a run: a path, or bytes held in memory.
struct RunInput {
  std::string name;                          // the path, or the buffer's name
  std::shared_ptr<const std::string> bytes;  // none for a path
  FileOrigin origin = FileOrigin::Named;     // how a path is read: files met in a folder as Chosen
};

// Expands folders (Raises MessageError(kFolderUnreadable) for a folder named
// that cannot be listed) and puts the buffers behind the paths.
std::vector<RunInput> ExpandInputs(const RunInputs& inputs);

// Where the keys of a run come from: key files and folders, key files held
// in memory, or one key typed as two texts.
struct RunKeySources {
  std::vector<std::string> paths;
  bool subfolders = false;
  FileOrigin origin = FileOrigin::Named;
  std::vector<NamedBytes> files;
  std::optional<KeyTexts> typed;
};

// A key file that cannot serve, or a register that cannot: the file's path
// as given or found (empty where the text stands alone) and the text.
struct KeyProblem {
  std::string path;
  std::string text;
};

// The keys of a run, read once before the first telegram.
struct RunKeys {
  KeySource source;
  // Why these keys cannot serve the run; empty when they can: each key file
  // named that gives no key, with its failure (a file named alone without
  // its path, keeping its message as it always was), or, when no file is
  // at fault, kRegisterWithoutKeys with the register's summary.
  std::vector<KeyProblem> refusals;
  // What the user should know before the verdicts: files found in a folder
  // that give no key, with their failure, and the conflicts' texts.
  std::vector<KeyProblem> unusable;
  std::vector<std::string> conflicts;
  // Every key file and folder of the run by path, which a report must not replace.
  std::vector<std::string> paths;

  bool usable() const { return refusals.empty(); }
};

// Why `keys`, read from `named` sources given by name, cannot serve a run
// (RunKeys::refusals); empty when it can.
std::vector<KeyProblem> RegisterRefusals(const KeyRegister& keys, std::size_t named);

// Reads the key sources: typed texts give a key for every telegram; files,
// folders and buffers give one register. Never raises but std::bad_alloc.
RunKeys ReadRunKeys(const RunKeySources& sources);

// Every path a report or an export of the run must not replace: the
// telegram paths as given (folders included), each telegram file found, and
// every key file and folder.
std::vector<std::string> GuardedPaths(const RunInputs& given, const std::vector<RunInput>& inputs, const RunKeys& keys);

class RunJournal;

struct RunOptions {
  unsigned threads = 1;  // at least 1
  bool completeness = false;
  std::optional<Period> period;  // the completeness is reckoned within it
  bool values = false;           // the value rows of each telegram
  ValuesOf valuesOf = ValuesOf::Intact;
  bool keepIntact = false;       // keep the intact telegrams' records for a later export
  bool keepResults = true;       // keep every result row for a report
  std::string checker, note;     // the report's "Prüfer" and "Bemerkung"
  std::string programFile;       // the running program, named with its checksums in the report
  std::time_t checkedAt = 0;     // the moment of the check; 0: when the run starts
  // At most this many telegrams are checked ahead of the first one not yet
  // handed over, so that a slow file does not make memory grow.
  std::size_t window = 256;
  // The journal the run is written into (journal/JournalRun.h makes one);
  // none: the run is forgotten when it ends.
  std::shared_ptr<RunJournal> journal;
};

// Everything a run makes of one telegram; made on a worker.
struct RunItem {
  std::size_t index = 0;
  std::string name;
  CheckOutcome outcome;       // without the telegram's bytes
  BatchResult result;
  // For completeness and values; moved into RunYield::intact before the
  // hand-over with RunOptions::keepIntact when the telegram is intact.
  std::optional<CheckedTelegram> telegram;
  std::vector<ValueRow> values;             // with RunOptions::values
  std::string rendered;                     // what the front end's Render made of it
};

// The period as a report's head and the completeness state it, in UTC and in
// German legal time: "01.04.2008 00:00 – 01.05.2008 00:00 UTC (Ende
// ausgeschlossen) = 01.04.2008 02:00 MESZ – 01.05.2008 02:00 MESZ".
std::string PeriodText(const Period& period);

// What a run yields once every telegram is handed over.
struct RunYield {
  BatchSummary summary;
  std::vector<BatchResult> results;             // with RunOptions::keepResults, in input order
  std::optional<CompletenessResult> completeness;  // with RunOptions::completeness
  std::vector<CheckedTelegram> intact;          // with RunOptions::keepIntact, in input order
  ReportFacts facts;                            // the report's head; completeness among afterStations
  bool allIntact = true;
  // Time spent in the serial hand-over (collecting and delivering), the part
  // of a run that more workers cannot shorten.
  double handOverSeconds = 0;
};

// What keeps a run beyond its end: told of the run before its first
// telegram, of each telegram and of what the run yields. The run calls it in
// this order: Begin on the constructing thread; Mark on the workers, each
// item once, before Render (so that every front end shows its notice);
// Add in input order, one call at a time, before Deliver; Earlier and End
// on the thread that calls Wait, End only when no Deliver or Render failed.
class RunJournal {
 public:
  virtual ~RunJournal() = default;
  virtual void Begin(const std::vector<RunInput>& inputs, const KeySource& keys, const RunOptions& options,
                     ReportFacts& facts) = 0;
  // May set item.result.notice; called from several workers at once.
  virtual void Mark(RunItem& item) const = 0;
  virtual void Add(const RunItem& item) = 0;
  // The earlier checks' series for the completeness; empty for none.
  virtual EarlierLookup Earlier() = 0;
  // Keeps the run: `series` is the run's own completeness (always reckoned
  // for a journal). Sets yield.facts.journalHead. Raises MessageError when
  // the run cannot be kept.
  virtual void End(RunYield& yield, const CompletenessResult& series) = 0;
};

class CheckRun {
 public:
  // Called once per telegram in input order, one call at a time, on one of
  // the run's own threads. May call Cancel().
  using Deliver = std::function<void(RunItem& item)>;
  // Called on the worker that made the item, before it is handed over:
  // text the front end makes of each telegram (a verdict line, a JSON
  // object), so that it too is made beside the other telegrams.
  using Render = std::function<std::string(const RunItem& item)>;

  // Starts the workers and returns at once. `inputs` as ExpandInputs gave them.
  CheckRun(std::vector<RunInput> inputs, RunKeys keys, RunOptions options, Deliver deliver, Render render = {});
  // Cancels and waits.
  ~CheckRun();
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  // No telegram starts after this; those running finish; the rest are
  // reported as Verdict::NotChecked. Safe from any thread.
  void Cancel();
  // Blocks until every telegram is handed over and the workers have ended;
  // rethrows the first exception a Deliver or Render raised. Then gives
  // what the run yields (once; later calls give an empty yield).
  RunYield Wait();

  std::size_t size() const { return inputs_.size(); }

 private:
  void Work();
  void HandOver(std::size_t index, RunItem item);
  void Collect(RunItem& item);

  const std::vector<RunInput> inputs_;
  const KeySource keys_;
  const RunOptions options_;
  const Deliver deliver_;
  const Render render_;

  std::mutex mutex_;
  std::condition_variable room_;  // the window moved on, or the run was cancelled
  std::size_t nextToTake_ = 0;
  std::size_t nextToReport_ = 0;
  bool cancelled_ = false;
  bool reporting_ = false;
  std::vector<std::optional<RunItem>> ready_;
  std::exception_ptr failure_;

  // Filled by the one thread handing over at a time.
  RunYield yield_;
  std::optional<Completeness> completeness_;
  std::set<std::string> verifiedKeys_;

  std::vector<std::thread> workers_;
  bool joined_ = false;
};

// Makes a run's item of one telegram on the calling thread: the check with
// `workspaces` and the texts and records `options` ask for.
RunItem CheckInput(const RunInput& input, std::size_t index, const KeySource& keys, CryptoWorkspaces& workspaces,
                   const RunOptions& options);

}  // namespace ravelin
