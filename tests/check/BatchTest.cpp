// SPDX-License-Identifier: Apache-2.0
// Many telegrams on worker threads: outcomes in input order off the caller's
// thread, with 1 and 4 threads, cancellation, and files that must not block.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "check/Batch.h"
#include "check/Messages.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

// Shared record of the report calls, which arrive on worker threads: the mutex guards every field,
// the three vectors stay aligned by call position, and finished counts calls of the completion
// callback, which should reach exactly one.
struct Reported {
  std::mutex mutex;
  std::vector<std::size_t> order;
  std::vector<Finding> findings;
  std::vector<std::thread::id> threads;
  int finished = 0;
};

// A report that records each call.
BatchCheck::Report Into(Reported& r) {
  // The returned report holds r by reference, so r must outlive the batch; each test calls Wait
  // before reading r. Each call appends index, finding and thread id under the one lock, so entry
  // k of each vector belongs to the same call.
  return [&r](std::size_t i, const CheckOutcome& outcome) {
    std::lock_guard<std::mutex> lock(r.mutex);
    r.order.push_back(i);
    r.findings.push_back(outcome.finding);
    r.threads.push_back(std::this_thread::get_id());
  };
}

// Parameterized by worker count; the suite runs each test with 1 and with 4 threads.
class BatchCheckTest : public ::testing::TestWithParam<unsigned> {
 protected:
  // Twelve files: intact, tampered, from a sender without key, and no telegram, in turn.
  std::vector<std::string> Mixed() {
    // The four kinds repeat with period four (intact, tampered, keyless sender, plain text), so a
    // test can expect a verdict from i % 4 alone.
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      paths.push_back(scratch_.Write("intact" + n + ".DSfG", fixture::BuildTelegram(Parts('B', 1))));
      paths.push_back(scratch_.Write("tampered" + n + ".DSfG", Tampered(Parts('B', 1))));
      paths.push_back(scratch_.Write("other" + n + ".DSfG", fixture::BuildTelegram(Parts('C', 3))));
      paths.push_back(scratch_.Write("text" + n + ".DSfG", "kein Telegramm"));
    }
    return paths;
  }
  // The key file holds a key only for sender 'B' with key 1, so the 'C' telegrams made with key 3
  // find no key and give kNoKey.
  KeySource Keys() {
    return KeySource::FromFile(scratch_.Write("keys.csv", fixture::KeyFileLine('B', "", fixture::MakeKey(1))),
                               FileOrigin::Chosen);
  }
  Scratch scratch_;
};

TEST_P(BatchCheckTest, OutcomesArriveInInputOrderOffTheCallersThread) {
  const std::vector<std::string> paths = Mixed();
  Reported r;
  BatchCheck batch(paths, FileOrigin::Chosen, Keys(), GetParam(), Into(r), [&r] {
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.finished;
  });
  // Wait returns once the batch is done; reading r before it would race with the workers.
  batch.Wait();
  ASSERT_EQ(r.order.size(), paths.size());
  EXPECT_EQ(r.finished, 1);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(r.order[i], i);
    // Every report runs on a worker, never on the thread that built and waits for the batch.
    EXPECT_NE(r.threads[i], std::this_thread::get_id());
    const Finding& f = r.findings[i];
    switch (i % 4) {
      case 0: EXPECT_EQ(f.verdict, Verdict::Intact); EXPECT_EQ(f.message, kIntact); break;
      case 1: EXPECT_EQ(f.verdict, Verdict::Falsch); EXPECT_EQ(f.message, kFalsch); break;
      case 2: EXPECT_EQ(f.verdict, Verdict::NotCheckable); EXPECT_EQ(f.message, kNoKey); break;
      case 3: EXPECT_EQ(f.verdict, Verdict::NotCheckable); EXPECT_EQ(f.message, kNoStart); break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, BatchCheckTest, ::testing::Values(1u, 4u));

// With no paths the completion callback must still fire; waiting on the future with a 30-second
// bound turns a missing call into a failure instead of a hang.
TEST(BatchCheck, ReturnsAtOnceAndAnEmptyBatchStillFinishes) {
  std::promise<void> done;
  int reports = 0;
  BatchCheck batch({}, FileOrigin::Chosen, KeySource::FromTexts("", ""), 4,
                   [&](std::size_t, const CheckOutcome&) { ++reports; }, [&] { done.set_value(); });
  EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  batch.Wait();
  EXPECT_EQ(reports, 0);
}

TEST(BatchCheck, CancelKeepsFinishedOutcomesAndMarksTheRestNotChecked) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string good = scratch.Write("good.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  std::vector<std::string> paths(40, good);
  Reported r;
  // The report may run before the BatchCheck constructor returns, so it cannot capture the batch
  // directly; get() blocks until ready.set_value hands over the address.
  std::promise<BatchCheck*> ready;
  std::shared_future<BatchCheck*> batchPointer = ready.get_future().share();
  // The report cancels the batch from its own thread once the third outcome is in.
  BatchCheck batch(paths, FileOrigin::Chosen, KeySource::FromTexts(key.x, key.y), 1,
                   [&](std::size_t i, const CheckOutcome& outcome) {
                     Into(r)(i, outcome);
                     // Index 2 is the third outcome; cancelling here leaves 37 of the 40 paths.
                     if (i == 2) batchPointer.get()->Cancel();
                   });
  ready.set_value(&batch);
  batch.Wait();
  ASSERT_EQ(r.order.size(), paths.size());
  std::size_t intact = 0, notChecked = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(r.order[i], i);
    if (r.findings[i].verdict == Verdict::Intact) {
      ++intact;
      // Once one outcome was not checked, no later one may be intact: cancelling skips all that
      // follows.
      EXPECT_EQ(notChecked, 0u) << "a telegram was checked after one was skipped";
    } else {
      EXPECT_EQ(r.findings[i].verdict, Verdict::NotChecked);
      EXPECT_EQ(r.findings[i].message, "nicht geprüft (abgebrochen)");
      ++notChecked;
    }
  }
  // With one worker, the third outcome's report runs before the fourth starts.
  EXPECT_EQ(intact, 3u);
  EXPECT_EQ(notChecked, paths.size() - 3);
}

// A FIFO with no writer would block a reader that opens it; the batch must report kOpenFailed for
// it and still check the good file with the second worker.
TEST(BatchCheck, AFifoInAFolderScanIsRefusedAndDoesNotBlockTheRest) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string fifo = scratch.Path("pipe.DSfG");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string good = scratch.Write("good.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  Reported r;
  BatchCheck batch({fifo, good}, FileOrigin::Chosen, KeySource::FromTexts(key.x, key.y), 2,
                   Into(r));
  batch.Wait();
  ASSERT_EQ(r.findings.size(), 2u);
  EXPECT_EQ(r.findings[0].message, kOpenFailed);
  EXPECT_EQ(r.findings[1].verdict, Verdict::Intact);
}

// Both calls of the report throw; Wait must hand a std::runtime_error back to the caller.
TEST(BatchCheck, AReportThatThrowsIsRethrownByWait) {
  Scratch scratch;
  const std::string text = scratch.Write("x.DSfG", "nichts");
  BatchCheck batch({text, text}, FileOrigin::Chosen, KeySource::FromTexts("", ""), 2,
                   [](std::size_t, const CheckOutcome&) { throw std::runtime_error("voll"); });
  EXPECT_THROW(batch.Wait(), std::runtime_error);
}

}  // namespace
}  // namespace ravelin
