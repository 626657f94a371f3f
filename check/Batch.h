// SPDX-License-Identifier: Apache-2.0
// Checking many telegram files at once on worker threads of its own, with
// the outcomes reported in input order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "check/Check.h"

namespace ravelin {

class BatchCheck {
 public:
  // Called once per path, in the order of the paths, one call at a time, on
  // one of the batch's own threads (never the thread that made the batch).
  // It may call Cancel() but not Wait() or the destructor.
  using Report = std::function<void(std::size_t index, const CheckOutcome& outcome)>;
  // Called once after the last report, on the same kind of thread.
  using Finished = std::function<void()>;

  // Starts `threads` workers (at least 1; at most one per path) and returns at
  // once. Each worker owns its workspaces and checks the next path not yet
  // taken. Paths are read under the rules of `origin`. Raises
  // std::system_error only when not even one worker thread can be started.
  // With TelegramText::Keep each outcome carries the bytes it was made of.
  BatchCheck(std::vector<std::string> paths, FileOrigin origin, KeySource keys, unsigned threads, Report report,
             Finished finished = {}, TelegramText text = TelegramText::Drop);
  // Cancels and waits.
  ~BatchCheck();
  BatchCheck(const BatchCheck&) = delete;
  BatchCheck& operator=(const BatchCheck&) = delete;

  // No telegram starts after this; those running finish and are reported as
  // they end. Every telegram not started is reported as Verdict::NotChecked
  // with kNotCheckedCancelled. Safe from any thread, also from the report.
  void Cancel();

  // Blocks until every path is reported and the workers have ended. Rethrows
  // the first exception a report or the finished call raised.
  void Wait();

  std::size_t size() const { return paths_.size(); }

 private:
  void Work();
  void Deliver(std::size_t index, CheckOutcome outcome);

  const std::vector<std::string> paths_;
  const FileOrigin origin_;
  const KeySource keys_;
  const Report report_;
  const Finished finished_;
  const TelegramText text_;

  std::mutex mutex_;
  std::size_t nextToTake_ = 0;
  std::size_t nextToReport_ = 0;
  bool cancelled_ = false;
  bool reporting_ = false;                          // one thread at a time hands outcomes to report_
  std::vector<std::optional<CheckOutcome>> ready_;  // outcomes done but not yet reported
  std::exception_ptr failure_;

  std::vector<std::thread> workers_;
  bool joined_ = false;
};

}  // namespace ravelin
