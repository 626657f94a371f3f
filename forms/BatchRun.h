// SPDX-License-Identifier: Apache-2.0
// One check of many telegrams for the batch window, over the core's check run
// (check/CheckRun): the run hands its items over in row order on its own
// threads; their result rows are taken in there and drained
// into the window's model on the window's thread, ten times a second, with
// the progress and the end of the run signalled. At the end the run's
// completeness and report facts are the window's. Knows no widget and
// assembles nothing: it shows what the run yields.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QObject>

#include "check/CheckRun.h"
#include "record/Completeness.h"
#include "record/ReportModel.h"
#include "record/CheckedTelegram.h"

class QTimer;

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

  // Checks `inputs` (the model's rows, in their order) with `keys` as
  // `options` say; returns at once. The run keeps no result rows (the model
  // does) and keeps the intact telegrams' records for the values export.
  // Not while a run is going.
  void Start(std::vector<RunInput> inputs, RunKeys keys, RunOptions options);
  // No telegram starts after this; the rest are reported as not checked.
  void Cancel();

  bool IsRunning() const { return run_ != nullptr; }
  bool IsCancelling() const { return cancelling_; }
  std::size_t Total() const { return total_; }
  std::size_t Done() const { return done_; }
  // Seconds since the run started; frozen at its end.
  double Seconds() const;

  // Of the last run, once it has ended (empty before): its completeness (with
  // the register's keys that verified none), its intact telegrams in row
  // order, and the facts of its report's head (the completeness among them).
  const CompletenessResult& CompletenessOfRun() const { return completeness_; }
  const std::vector<CheckedTelegram>& IntactTelegrams() const { return intact_; }
  const ReportFacts& Facts() const { return facts_; }

 public slots:
  // Takes the results the run has handed over into the model; ends the run
  // once all are in. The run's timer calls it ten times a second.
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
  std::unique_ptr<CheckRun> run_;
  std::shared_ptr<Inbox> inbox_;
  CompletenessResult completeness_;
  std::vector<CheckedTelegram> intact_;
  ReportFacts facts_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  bool cancelling_ = false;
  QElapsedTimer elapsed_;
  double seconds_ = 0;  // of the last run, once it ended
  QTimer* drainTimer_ = nullptr;
};

}  // namespace ravelin::forms
