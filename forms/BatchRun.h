// SPDX-License-Identifier: Apache-2.0
// One check of many telegrams for the batch window: the core's worker threads
// check the files, their results are taken in on the workers' side and drained
// into the window's model on the window's thread, ten times a second, with the
// progress and the end of the run signalled. Knows no widget.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>

#include "check/Keys.h"

class QTimer;

namespace ravelin {
class BatchCheck;
}

namespace ravelin::forms {

class BatchModel;

class BatchRun : public QObject {
  Q_OBJECT

 public:
  // Results go into `model`, which must outlive the run.
  explicit BatchRun(BatchModel& model, QObject* parent = nullptr);
  // Cancels a run still going and waits for its workers: nothing they hold
  // may outlive the run.
  ~BatchRun() override;

  // Checks `paths` (the model's rows, in their order) with `keys` on
  // `threads` worker threads; returns at once. Not while a run is going.
  void Start(std::vector<std::string> paths, KeySource keys, unsigned threads);
  // No telegram starts after this; the rest are reported as not checked.
  void Cancel();

  bool IsRunning() const { return batch_ != nullptr; }
  bool IsCancelling() const { return cancelling_; }
  std::size_t Total() const { return total_; }
  std::size_t Done() const { return done_; }
  // Seconds since the run started; frozen at its end.
  double Seconds() const;

 public slots:
  // Takes the results the workers have handed over into the model; ends the
  // run once all are in. The run's timer calls it ten times a second.
  void Drain();

 signals:
  // Results up to Done() are in the model.
  void Progressed();
  // The run has ended, complete or cancelled, and every result is in the model.
  void Finished();

 private:
  struct Inbox;
  void End();

  BatchModel& model_;
  std::unique_ptr<BatchCheck> batch_;
  std::shared_ptr<Inbox> inbox_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  bool cancelling_ = false;
  QElapsedTimer elapsed_;
  double seconds_ = 0;  // of the last run, once it ended
  QTimer* drainTimer_ = nullptr;
};

}  // namespace ravelin::forms
