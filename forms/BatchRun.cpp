// SPDX-License-Identifier: Apache-2.0
// The batch window's run: the workers hand rows over through an inbox, the
// window's thread drains it into the model.
#include "forms/BatchRun.h"

#include <mutex>
#include <utility>

#include <QTimer>

#include "check/Batch.h"
#include "forms/BatchModel.h"
#include "record/BatchResult.h"

namespace ravelin::forms {

namespace {

// The pause between two looks at the workers' results: ten updates of the
// table and the progress a second, however many telegrams arrive meanwhile.
constexpr int kDrainMilliseconds = 100;

}  // namespace

// What the batch's threads hand over: results in row order and the end.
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

BatchRun::~BatchRun() { batch_.reset(); }

void BatchRun::Start(std::vector<std::string> paths, KeySource keys, unsigned threads) {
  if (batch_) return;
  cancelling_ = false;
  total_ = paths.size();
  done_ = 0;
  seconds_ = 0;
  auto inbox = std::make_shared<Inbox>();
  inbox_ = inbox;
  auto names = std::make_shared<const std::vector<std::string>>(paths);
  elapsed_.start();
  // The workers only turn outcomes into rows and hand them over; the model
  // is filled on this thread.
  batch_ = std::make_unique<BatchCheck>(
      std::move(paths), FileOrigin::Chosen, std::move(keys), threads,
      [inbox, names](std::size_t i, const CheckOutcome& outcome) {
        BatchResult result = MakeBatchResult((*names)[i], outcome);
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->results.push_back(std::move(result));
      },
      [this, inbox] {
        {
          std::lock_guard<std::mutex> lock(inbox->mutex);
          inbox->finished = true;
        }
        // The end is taken at once rather than at the next tick.
        QMetaObject::invokeMethod(this, &BatchRun::Drain, Qt::QueuedConnection);
      });
  drainTimer_->start();
}

void BatchRun::Cancel() {
  if (!batch_ || cancelling_) return;
  cancelling_ = true;
  batch_->Cancel();
}

double BatchRun::Seconds() const {
  if (batch_) return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
  return seconds_;
}

void BatchRun::Drain() {
  if (!batch_ || !inbox_) return;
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
  try {
    batch_->Wait();
  } catch (...) {
    // Reports only fill the inbox; nothing of theirs can fail here but memory.
  }
  batch_.reset();
  inbox_.reset();
  cancelling_ = false;
  emit Finished();
}

}  // namespace ravelin::forms
