// SPDX-License-Identifier: Apache-2.0
#include "check/Batch.h"

#include <memory>
#include <system_error>

#include "check/Messages.h"

namespace ravelin {

BatchCheck::BatchCheck(std::vector<std::string> paths, FileOrigin origin, KeySource keys, unsigned threads,
                       Report report, Finished finished, TelegramText text)
    : paths_(std::move(paths)),
      origin_(origin),
      keys_(std::move(keys)),
      report_(std::move(report)),
      finished_(std::move(finished)),
      text_(text),
      ready_(paths_.size()) {
  std::size_t count = threads < 1 ? 1 : threads;
  if (count > paths_.size()) count = paths_.size();
  // With no path at all one worker still runs, to deliver the finished call.
  if (count == 0) count = 1;
  workers_.reserve(count);
  try {
    for (std::size_t t = 0; t < count; ++t) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer workers than asked for still finish the work.
    if (workers_.empty()) throw;
  }
}

BatchCheck::~BatchCheck() {
  Cancel();
  try {
    Wait();
  } catch (...) {
    // A failed report has nobody left to tell.
  }
}

void BatchCheck::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  cancelled_ = true;
}

void BatchCheck::Wait() {
  if (!joined_) {
    for (std::thread& worker : workers_) worker.join();
    joined_ = true;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
}

void BatchCheck::Work() {
  if (paths_.empty()) {
    // Nothing to check: the one worker only tells that the batch is done.
    try {
      if (finished_) finished_();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      failure_ = std::current_exception();
    }
    return;
  }
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  for (;;) {
    std::size_t index;
    bool cancelled;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (nextToTake_ == paths_.size()) break;
      index = nextToTake_++;
      cancelled = cancelled_;
    }
    CheckOutcome outcome;
    if (cancelled) {
      outcome.finding = {Verdict::NotChecked, kNotCheckedCancelled, Reason::Cancelled};
    } else {
      try {
        outcome = CheckTelegramFile(paths_[index], origin_, keys_, *workspaces, text_);
      } catch (const std::exception&) {
        outcome = CheckOutcome();
        outcome.finding = {Verdict::NotCheckable, kCheckFailed};
      }
    }
    Deliver(index, std::move(outcome));
  }
}

// The thread whose outcome completes the front of the queue reports it and
// every outcome behind it that is ready; others only leave theirs.
void BatchCheck::Deliver(std::size_t index, CheckOutcome outcome) {
  std::unique_lock<std::mutex> lock(mutex_);
  ready_[index] = std::move(outcome);
  if (reporting_) return;
  reporting_ = true;
  while (nextToReport_ < paths_.size() && ready_[nextToReport_]) {
    const std::size_t i = nextToReport_++;
    CheckOutcome due = std::move(*ready_[i]);
    ready_[i].reset();  // memory follows the outcomes not yet reported
    const bool last = nextToReport_ == paths_.size();
    lock.unlock();
    try {
      report_(i, due);
      if (last && finished_) finished_();
    } catch (...) {
      std::lock_guard<std::mutex> relock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    lock.lock();
  }
  reporting_ = false;
}

}  // namespace ravelin
