// SPDX-License-Identifier: Apache-2.0
#include "check/CheckRun.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "check/Folder.h"
#include "check/Messages.h"
#include "core/MessageError.h"
#include "core/NativePath.h"
#include "core/Text.h"
#include "record/CompletenessReport.h"
#include "record/GasDay.h"
#include "record/ProgramIdentity.h"
#include "record/Report.h"

namespace ravelin {

namespace {

// The error_code overload makes a path that is missing or cannot be inspected count as no folder,
// so it becomes a row of its own instead of raising.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(NativePath(path), error);
}

}  // namespace

// Keeps the given order, each folder replaced by its files, then appends the buffers; example:
// paths a.DSfG and dir holding x and y with buffer b give a.DSfG, dir's files as ScanFolder orders
// them, then b.
std::vector<RunInput> ExpandInputs(const RunInputs& inputs) {
  std::vector<RunInput> expanded;
  expanded.reserve(inputs.paths.size() + inputs.buffers.size());
  for (const std::string& path : inputs.paths) {
    if (!IsFolder(path)) {
      expanded.push_back({path, nullptr, inputs.origin});
      continue;
    }
    FolderChoice choice;
    choice.subfolders = inputs.subfolders;
    std::vector<std::string> found;
    try {
      found = ScanFolder(path, choice);
    } catch (const MessageError&) {
      // A folder nobody may list gets its row, as a subfolder of that kind does.
      expanded.push_back({path, nullptr, inputs.origin});
      continue;
    }
    // Files met in a folder are read as Chosen whatever origin the named paths carry.
    for (std::string& file : found) expanded.push_back({std::move(file), nullptr, FileOrigin::Chosen});
  }
  for (const NamedBytes& buffer : inputs.buffers)
    expanded.push_back({buffer.name, std::make_shared<const std::string>(buffer.bytes), FileOrigin::Chosen});
  return expanded;
}

std::vector<KeyProblem> RegisterRefusals(const KeyRegister& keys, std::size_t named) {
  std::vector<KeyProblem> refusals;
  for (const RegisterFile& file : keys.files()) {
    if (!file.named || file.usable()) continue;
    // Example: one named file that is the register's only file gets an empty path so its message
    // stands alone; with two named files each refusal carries its path.
    const bool alone = named == 1 && keys.files().size() == 1;
    refusals.push_back({alone ? std::string() : file.path, *file.failure});
  }
  // A register with no keys but no faulty named file still refuses, naming its summary.
  if (refusals.empty() && keys.keys().empty())
    refusals.push_back({std::string(), std::string(kRegisterWithoutKeys) + " (" + RegisterSummary(keys) + ")"});
  return refusals;
}

RunKeys ReadRunKeys(const RunKeySources& sources) {
  RunKeys keys;
  // Typed texts skip the register entirely; refusals stay empty, so the keys are usable.
  if (sources.typed) {
    keys.source = KeySource::FromTexts(sources.typed->x, sources.typed->y);
    return keys;
  }
  std::vector<std::pair<std::string, std::string>> held;
  held.reserve(sources.files.size());
  for (const NamedBytes& file : sources.files) held.emplace_back(file.name, file.bytes);
  KeyRegister read = KeyRegister::Read(sources.paths, sources.origin, sources.subfolders, held);
  keys.refusals = RegisterRefusals(read, sources.paths.size() + sources.files.size());
  for (const RegisterFile& file : read.files())
    if (!file.usable() && !file.named) keys.unusable.push_back({file.path, *file.failure});
  for (const KeyConflict& conflict : read.conflicts()) keys.conflicts.push_back(ConflictText(read, conflict));

  keys.paths = sources.paths;
  for (const RegisterFile& file : read.files()) keys.paths.push_back(file.path);
  keys.source = KeySource::FromRegister(std::move(read));
  return keys;
}

// A file named directly appears twice, once among the given paths and once as its input; buffers
// add nothing, having no path.
std::vector<std::string> GuardedPaths(const RunInputs& given, const std::vector<RunInput>& inputs, const RunKeys& keys) {
  std::vector<std::string> paths = given.paths;
  for (const RunInput& input : inputs)
    if (!input.bytes) paths.push_back(input.name);
  paths.insert(paths.end(), keys.paths.begin(), keys.paths.end());
  return paths;
}

std::string PeriodText(const Period& period) {
  const std::string utc = StampText(period.start) + " – " + StampText(period.end) + " UTC (Ende ausgeschlossen)";
  // Gas is billed in German legal time: the same bounds as its readers know them.
  try {
    return utc + " = " + LocalStampText(period.start) + " – " + LocalStampText(period.end);
  } catch (const MessageError&) {
    return utc;  // without the zone data the UTC bounds still hold
  }
}

RunItem CheckInput(const RunInput& input, std::size_t index, const KeySource& keys, CryptoWorkspaces& workspaces,
                   const RunOptions& options) {
  RunItem item;
  item.index = index;
  item.name = input.name;
  // Any of these four options needs the records, so only then does the check keep the telegram's
  // bytes.
  const bool records = options.completeness || options.values || options.keepIntact || options.journal;
  const TelegramText keep = records ? TelegramText::Keep : TelegramText::Drop;
  item.outcome = input.bytes ? CheckTelegramBytes(*input.bytes, keys, workspaces, keep)
                             : CheckTelegramFile(input.name, input.origin, keys, workspaces, keep);
  item.result = MakeBatchResult(item.name, item.outcome);
  if (records) {
    item.telegram = MakeCheckedTelegram(item.name, item.outcome);
    if (options.values) item.values = ValueRows(*item.telegram, options.valuesOf);
  }
  // The records are read; the bytes they were read from are let go here, on the worker.
  std::string().swap(item.outcome.text);
  return item;
}

// ready_ has one slot per window place; a window of 0 becomes 1.
CheckRun::CheckRun(std::vector<RunInput> inputs, RunKeys keys, RunOptions options, Deliver deliver, Render render)
    : inputs_(std::move(inputs)),
      keys_(std::move(keys.source)),
      options_(std::move(options)),
      deliver_(std::move(deliver)),
      render_(std::move(render)),
      ready_(std::max<std::size_t>(options_.window, 1)) {
  // A journal keeps each series' first and last value, so it needs the completeness too.
  if (options_.completeness || options_.journal) completeness_.emplace(options_.period);
  if (options_.keepResults) yield_.results.reserve(inputs_.size());

  ReportFacts& facts = yield_.facts;
  facts.checkedAt = CheckTimeText(options_.checkedAt ? options_.checkedAt : std::time(nullptr));
  const std::string program = options_.programFile.empty() ? std::string("ravelin") : options_.programFile;
  facts.program = ProgramIdentity(program);
  facts.programSha256 = ProgramSha256(program);
  facts.keys = DescribeKeys(keys_);
  if (options_.period) facts.period = PeriodText(*options_.period);
  facts.checker = options_.checker;
  facts.note = options_.note;
  // Begin runs before any worker exists, so the journal sees the facts before any Mark.
  if (options_.journal) options_.journal->Begin(inputs_, keys_, options_, facts);

  // Example: 8 threads for 3 inputs start 3 workers; no inputs still start 1, which finds nothing
  // to take and ends at once.
  std::size_t count = options_.threads < 1 ? 1 : options_.threads;
  if (count > inputs_.size()) count = inputs_.size();
  if (count == 0) count = 1;  // with no input one worker still ends the run
  workers_.reserve(count);
  try {
    for (std::size_t t = 0; t < count; ++t) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer workers than asked for still finish the work.
    if (workers_.empty()) throw;
  }
}

CheckRun::~CheckRun() {
  // Cancel first so no telegram starts; those left are still handed over as NotChecked before Wait
  // returns.
  Cancel();
  try {
    Wait();
  } catch (...) {
    // A failed hand-over has nobody left to tell.
  }
}

void CheckRun::Cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Workers read this when they take an index, so every telegram taken afterwards becomes a
    // NotChecked item that still goes through the ordered hand-over.
    cancelled_ = true;
  }
  room_.notify_all();
}

RunYield CheckRun::Wait() {
  if (!joined_) {
    // Only after the join is every item collected, so verifiedKeys_ and the completeness are
    // whole.
    for (std::thread& worker : workers_) worker.join();
    joined_ = true;
    std::optional<CompletenessResult> series;
    if (completeness_) {
      // The completeness learns which register keys verified at least one telegram of the run.
      if (keys_.keys) completeness_->SetKeys(RegisterKeys(*keys_.keys, verifiedKeys_));
      if (options_.journal) completeness_->SetEarlier(options_.journal->Earlier());
      series = completeness_->Result();
      completeness_.reset();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A failed Deliver or Render stops here, before the journal's End; failure_ stays set, so a
      // later call rethrows again.
      if (failure_) std::rethrow_exception(failure_);
    }
    if (options_.journal) options_.journal->End(yield_, *series);
    if (options_.completeness) {
      yield_.completeness = std::move(series);
      yield_.facts.afterStations.push_back(CompletenessDocumentSection(CompletenessSection(*yield_.completeness)));
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
  }
  return std::exchange(yield_, RunYield());
}

void CheckRun::Work() {
  // Each worker has its own workspaces for all its telegrams, as VerifyTelegram requires.
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  const std::size_t window = ready_.size();
  for (;;) {
    std::size_t index;
    bool cancelled;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Checked ahead of the hand-over by no more than the window.
      room_.wait(lock, [&] { return nextToTake_ >= inputs_.size() || nextToTake_ < nextToReport_ + window; });
      if (nextToTake_ >= inputs_.size()) break;
      index = nextToTake_++;
      cancelled = cancelled_;
    }
    RunItem item;
    if (cancelled) {
      item.index = index;
      item.name = inputs_[index].name;
      item.outcome.finding = {Verdict::NotChecked, kNotCheckedCancelled, Reason::Cancelled};
      item.result = MakeBatchResult(item.name, item.outcome);
    } else {
      try {
        item = CheckInput(inputs_[index], index, keys_, *workspaces, options_);
        if (options_.journal) options_.journal->Mark(item);
      } catch (const std::exception&) {
        // Starts afresh so nothing half made survives; a throwing Mark also turns an already
        // checked telegram into CheckFailed.
        item = RunItem();
        item.index = index;
        item.name = inputs_[index].name;
        item.outcome.finding = {Verdict::NotCheckable, kCheckFailed, Reason::CheckFailed};
        item.result = MakeBatchResult(item.name, item.outcome);
      }
    }
    try {
      // A failed Render is recorded but the item is still handed over, so the order does not
      // stall.
      if (render_) item.rendered = render_(item);
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    // Every index taken must arrive here, cancelled or failed, or nextToReport_ would never pass
    // it and the workers would wait on the window forever.
    HandOver(index, std::move(item));
  }
}

// The thread whose item completes the front of the queue hands it over with
// every item behind it that is ready; the others only leave theirs.
void CheckRun::HandOver(std::size_t index, RunItem item) {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::size_t window = ready_.size();
  // The window keeps this slot empty: no index a full window or more ahead of nextToReport_ is
  // ever taken.
  ready_[index % window] = std::move(item);
  // The reporting thread rechecks the front slot under the lock after each item, so it picks this
  // one up when its turn comes.
  if (reporting_) return;
  reporting_ = true;
  while (nextToReport_ < inputs_.size() && ready_[nextToReport_ % window]) {
    RunItem due = std::move(*ready_[nextToReport_ % window]);
    ready_[nextToReport_ % window].reset();
    // Collect and Deliver run unlocked so workers keep checking and storing; yield_ is touched by
    // the reporting thread alone.
    lock.unlock();
    const auto start = std::chrono::steady_clock::now();
    try {
      Collect(due);
      if (deliver_) deliver_(due);
    } catch (...) {
      std::lock_guard<std::mutex> relock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    yield_.handOverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lock.lock();
    // Advanced only after delivery; then the waiting workers may take the indexes the window now
    // allows.
    ++nextToReport_;
    room_.notify_all();
  }
  reporting_ = false;
}

// Serial: what the whole run yields is built here, one telegram at a time, in input order.
void CheckRun::Collect(RunItem& item) {
  yield_.summary.Add(item.outcome.finding.verdict, item.outcome.noKey);
  // A notice, such as one a journal's Mark set, makes the run not all intact even when the
  // telegram is.
  yield_.allIntact = yield_.allIntact && item.outcome.intact() && item.result.notice.empty();
  if (options_.journal) options_.journal->Add(item);
  // Keys that verified are gathered for the register keys the completeness receives in Wait.
  if (std::optional<std::string> key = VerifyingKey(item.outcome)) verifiedKeys_.insert(std::move(*key));
  if (item.telegram) {
    if (completeness_) completeness_->Add(*item.telegram);
    // The telegram is moved out, so Deliver sees it moved from.
    if (options_.keepIntact && item.telegram->read && item.telegram->verdict == Verdict::Intact)
      yield_.intact.push_back(std::move(*item.telegram));
  }
  if (options_.keepResults) yield_.results.push_back(item.result);
}

}  // namespace ravelin
