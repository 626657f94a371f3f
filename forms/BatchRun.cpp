// SPDX-License-Identifier: Apache-2.0
// The batch window's run: the check run hands rows over through an inbox,
// the window's thread drains it into the model.
#include "forms/BatchRun.h"

#include <mutex>
#include <utility>

#include <QTimer>

#include "forms/BatchModel.h"

namespace ravelin::forms {

namespace {

// The pause between two looks at the run's results: ten updates of the
// table and the progress a second, however many telegrams arrive meanwhile.
constexpr int kDrainMilliseconds = 100;

}  // namespace

// What the run's hand-over passes on: results in row order and the end.
struct BatchRun::Inbox {
  std::mutex mutex;
  std::vector<BatchResult> results;
  bool finished = false;
};

BatchRun::BatchRun(BatchModel& model, QObject* parent) : QObject(parent), model_(model) {
  drainTimer_ = new QTimer(this);
  drainTimer_->setInterval(kDrainMilliseconds);
  connect(drainTimer_, &QTimer::timeout, this, &BatchRun::Drain);
}

BatchRun::~BatchRun() { run_.reset(); }

void BatchRun::Start(std::vector<RunInput> inputs, RunKeys keys, RunOptions options) {
  if (run_) return;
  completeness_ = CompletenessResult();
  intact_.clear();
  facts_ = ReportFacts();
  cancelling_ = false;
  total_ = inputs.size();
  done_ = 0;
  seconds_ = 0;
  options.keepResults = false;  // the model keeps them
  options.keepIntact = true;
  auto inbox = std::make_shared<Inbox>();
  inbox_ = inbox;
  const std::size_t last = total_ == 0 ? 0 : total_ - 1;
  elapsed_.start();
  // The hand-over only passes rows on; the model is filled on this thread.
  run_ = std::make_unique<CheckRun>(std::move(inputs), std::move(keys), std::move(options),
                                    [this, inbox, last](RunItem& item) {
                                      bool finished = item.index == last;
                                      {
                                        std::lock_guard<std::mutex> lock(inbox->mutex);
                                        inbox->results.push_back(std::move(item.result));
                                        inbox->finished = finished;
                                      }
                                      // The end is taken at once rather than at the next tick.
                                      if (finished) QMetaObject::invokeMethod(this, &BatchRun::Drain, Qt::QueuedConnection);
                                    });
  drainTimer_->start();
}

void BatchRun::Cancel() {
  if (!run_ || cancelling_) return;
  cancelling_ = true;
  run_->Cancel();
}

double BatchRun::Seconds() const {
  if (run_) return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
  return seconds_;
}

void BatchRun::Drain() {
  if (!run_ || !inbox_) return;
  std::vector<BatchResult> arrived;
  bool finished;
  {
    std::lock_guard<std::mutex> lock(inbox_->mutex);
    arrived.swap(inbox_->results);
    finished = inbox_->finished;
  }
  const std::size_t first = done_;
  done_ += arrived.size();
  model_.SetResults(first, std::move(arrived));
  emit Progressed();
  if (finished && done_ >= total_) End();
}

void BatchRun::End() {
  drainTimer_->stop();
  seconds_ = static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
  RunYield yield;
  try {
    yield = run_->Wait();
  } catch (...) {
    // The hand-over only fills the inbox; nothing of it can fail here but memory.
  }
  run_.reset();
  // The run's threads have ended: what they handed over is the window's now.
  if (yield.completeness) completeness_ = std::move(*yield.completeness);
  intact_ = std::move(yield.intact);
  facts_ = std::move(yield.facts);
  inbox_.reset();
  cancelling_ = false;
  emit Finished();
}

}  // namespace ravelin::forms
