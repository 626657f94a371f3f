// SPDX-License-Identifier: Apache-2.0
// A whole check run: items in input order off the caller's thread with one
// and four workers, folders and bytes held in memory as inputs, key files
// held in memory, the bounded look-ahead behind a slow first file,
// cancellation, and what the run yields for completeness and the report.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "check/CheckRun.h"
#include "check/Messages.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

// Records of each hand-over, aligned by call position: index, name, finding and the thread that
// called.
struct Delivered {
  std::vector<std::size_t> order;
  std::vector<std::string> names;
  std::vector<Finding> findings;
  std::vector<std::thread::id> threads;
};

// The returned Deliver holds d by reference, so d must outlive the run; every test reads d only
// after Wait.
CheckRun::Deliver Into(Delivered& d) {
  return [&d](RunItem& item) {
    d.order.push_back(item.index);
    d.names.push_back(item.name);
    d.findings.push_back(item.outcome.finding);
    d.threads.push_back(std::this_thread::get_id());
  };
}

// Builds run keys from one typed key pair, read through ReadRunKeys as files are; tests pass empty
// texts where no telegram should find a key.
RunKeys KeysOf(const std::string& x, const std::string& y) {
  RunKeySources sources;
  sources.typed = KeyTexts{x, y};
  return ReadRunKeys(sources);
}

// programFile points at the running test binary through /proc/self/exe, a path that exists on
// Linux.
RunOptions Threads(unsigned threads) {
  RunOptions options;
  options.threads = threads;
  options.programFile = "/proc/self/exe";
  return options;
}

// Parameterized by worker count, run with 1 and with 4.
class CheckRunTest : public ::testing::TestWithParam<unsigned> {
 protected:
  // Twelve files: intact, tampered, from a sender without key, and no telegram, in turn.
  std::vector<std::string> Mixed() {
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
  // The key file holds a key only for sender 'B' with key 1, so the 'C' telegrams give kNoKey.
  RunKeys Keys() {
    RunKeySources sources;
    sources.paths = {scratch_.Write("keys.csv", fixture::KeyFileLine('B', "", fixture::MakeKey(1)))};
    return ReadRunKeys(sources);
  }
  Scratch scratch_;
};

TEST_P(CheckRunTest, ItemsArriveInInputOrderOffTheCallersThreadAndTheYieldCountsThem) {
  RunInputs given;
  given.paths = Mixed();
  Delivered d;
  CheckRun run(ExpandInputs(given), Keys(), Threads(GetParam()), Into(d));
  const RunYield yield = run.Wait();
  ASSERT_EQ(d.order.size(), given.paths.size());
  for (std::size_t i = 0; i < given.paths.size(); ++i) {
    EXPECT_EQ(d.order[i], i);
    // Plain file paths pass through ExpandInputs unchanged, so each item's name is the path as
    // given.
    EXPECT_EQ(d.names[i], given.paths[i]);
    EXPECT_NE(d.threads[i], std::this_thread::get_id());
    const Finding& f = d.findings[i];
    switch (i % 4) {
      case 0: EXPECT_EQ(f.verdict, Verdict::Intact); EXPECT_EQ(f.message, kIntact); break;
      case 1: EXPECT_EQ(f.verdict, Verdict::Falsch); EXPECT_EQ(f.message, kFalsch); break;
      case 2: EXPECT_EQ(f.verdict, Verdict::NotCheckable); EXPECT_EQ(f.message, kNoKey); break;
      case 3: EXPECT_EQ(f.verdict, Verdict::NotCheckable); EXPECT_EQ(f.message, kNoStart); break;
    }
  }
  // 12 = 3 intact + 3 FALSCH + 6 not checkable; of the six, the three 'C' files lack a key and the
  // three text files hold no telegram.
  EXPECT_EQ(SummaryText(yield.summary), "12 geprüft: 3 unversehrt, 3 FALSCH, 6 nicht prüfbar (davon 3 ohne Schlüssel)");
  EXPECT_FALSE(yield.allIntact);
  ASSERT_EQ(yield.results.size(), 12u);
  // Index 4 is the second intact file (4 % 4 == 0).
  EXPECT_EQ(yield.results[4].path, given.paths[4]);
  EXPECT_EQ(yield.results[4].verdict, Verdict::Intact);
}

INSTANTIATE_TEST_SUITE_P(Threads, CheckRunTest, ::testing::Values(1u, 4u));

TEST(CheckRun, AFolderGivesItsTelegramsSortedByNameAndSubfoldersOnlyWhenAsked) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string telegram = fixture::BuildTelegram(Parts('B', 1));
  std::filesystem::create_directories(scratch.Path("monat/unter"));
  scratch.Write("monat/b.dsfg", telegram);
  scratch.Write("monat/A.DSfG", telegram);
  // The folder holds b.dsfg in lower case, A.DSfG and a text file; only the two telegram files are
  // expected, the subfolder's only when asked.
  scratch.Write("monat/notiz.txt", "keine Telegramme");
  scratch.Write("monat/unter/c.DSfG", telegram);
  const std::string single = scratch.Write("einzeln.DSfG", telegram);

  RunInputs flat;
  flat.paths = {scratch.Path("monat"), single};
  std::vector<std::string> names;
  for (const RunInput& input : ExpandInputs(flat)) names.push_back(input.name);
  // The folder's files replace the folder in place, in name order, before the single file that
  // follows it.
  EXPECT_EQ(names, (std::vector<std::string>{scratch.Path("monat") + "/A.DSfG", scratch.Path("monat") + "/b.dsfg",
                                             single}));

  RunInputs deep = flat;
  deep.subfolders = true;
  std::vector<RunInput> inputs = ExpandInputs(deep);
  ASSERT_EQ(inputs.size(), 4u);
  // With subfolders the nested file comes third, after the folder's own files and before the
  // single file.
  EXPECT_EQ(inputs[2].name, scratch.Path("monat") + "/unter/c.DSfG");
  Delivered d;
  CheckRun run(std::move(inputs), KeysOf(key.x, key.y), Threads(2), Into(d));
  EXPECT_TRUE(run.Wait().allIntact);
  EXPECT_EQ(d.findings.size(), 4u);
}

// The page has no file system: telegrams and key files come as named bytes
// and must give what the same files give.
TEST(CheckRun, BytesHeldInMemoryGiveTheVerdictsAndChecksumsOfTheSameFiles) {
  Scratch scratch;
  const std::string keyLine = fixture::KeyFileLine('B', "", fixture::MakeKey(1));
  const std::vector<std::pair<std::string, std::string>> telegrams = {
      {"gut.DSfG", fixture::BuildTelegram(Parts('B', 1))},
      {"verändert.DSfG", Tampered(Parts('B', 1))},
      {"fremd.DSfG", fixture::BuildTelegram(Parts('C', 3))}};

  RunInputs files, held;
  for (const auto& [name, bytes] : telegrams) {
    files.paths.push_back(scratch.Write(name, bytes));
    // Held inputs are name and bytes pairs; their names become the result paths checked below.
    held.buffers.push_back({name, bytes});
  }
  RunKeySources keyFiles, keyBytes;
  keyFiles.paths = {scratch.Write("keys.csv", keyLine)};
  keyBytes.files = {{"keys.csv", keyLine}};

  // An empty Deliver is allowed; these runs are read only through their yields.
  CheckRun fromFiles(ExpandInputs(files), ReadRunKeys(keyFiles), Threads(2), {});
  CheckRun fromBytes(ExpandInputs(held), ReadRunKeys(keyBytes), Threads(2), {});
  const RunYield a = fromFiles.Wait();
  const RunYield b = fromBytes.Wait();
  ASSERT_EQ(a.results.size(), 3u);
  ASSERT_EQ(b.results.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(b.results[i].path, telegrams[i].first);
    EXPECT_EQ(b.results[i].verdict, a.results[i].verdict) << i;
    EXPECT_EQ(b.results[i].message, a.results[i].message) << i;
    // Both checksums are of the bytes themselves, so disk and memory must agree.
    EXPECT_EQ(b.results[i].fileCrc, a.results[i].fileCrc) << i;
    EXPECT_EQ(b.results[i].fileSha256, a.results[i].fileSha256) << i;
  }
  EXPECT_EQ(b.results[0].verdict, Verdict::Intact);
  EXPECT_EQ(b.results[1].verdict, Verdict::Falsch);
  EXPECT_TRUE(b.results[2].noKey);
  // The key file's checksum must also match whether the key came from disk or from bytes.
  EXPECT_EQ(b.facts.keys.fileSha256, a.facts.keys.fileSha256);
}

TEST(CheckRun, KeySourcesThatCannotServeAreRefusedWithTheirReasons) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string good = scratch.Write("gut.csv", fixture::KeyFileLine('B', "", key));
  const std::string missing = scratch.Path("fehlt.csv");

  RunKeySources alone;
  alone.paths = {missing};
  const RunKeys a = ReadRunKeys(alone);
  ASSERT_EQ(a.refusals.size(), 1u);
  // A missing key file given alone is refused with an empty path and the plain open-failed text.
  EXPECT_EQ(a.refusals[0].path, "");  // named alone: its message as it always was
  EXPECT_EQ(a.refusals[0].text, kKeyFileOpenFailed);

  RunKeySources several;
  several.paths = {good, missing};
  const RunKeys b = ReadRunKeys(several);
  ASSERT_EQ(b.refusals.size(), 1u);
  // Among several sources the refusal names the failing path.
  EXPECT_EQ(b.refusals[0].path, missing);

  RunKeySources none;
  // A held key file with no content leaves no usable key.
  none.files = {{"leer.csv", ""}};
  const RunKeys c = ReadRunKeys(none);
  ASSERT_FALSE(c.usable());

  std::filesystem::create_directories(scratch.Path("ordner"));
  scratch.Write("ordner/gut.csv", fixture::KeyFileLine('B', "", key));
  // A file without a key line lands in unusable while the folder stays usable through gut.csv;
  // paths lists the folder and then each file it holds, in name order.
  scratch.Write("ordner/kaputt.csv", "nichts;\n");
  RunKeySources folder;
  folder.paths = {scratch.Path("ordner")};
  const RunKeys d = ReadRunKeys(folder);
  EXPECT_TRUE(d.usable());
  ASSERT_EQ(d.unusable.size(), 1u);
  EXPECT_EQ(d.unusable[0].path, scratch.Path("ordner") + "/kaputt.csv");
  EXPECT_EQ(d.paths, (std::vector<std::string>{scratch.Path("ordner"), scratch.Path("ordner") + "/gut.csv",
                                               scratch.Path("ordner") + "/kaputt.csv"}));
}

// A first file that does not come (a pipe whose writer waits) holds back no
// more than the window's telegrams behind it.
TEST(CheckRun, ASlowFirstFileHoldsBackNoMoreThanTheWindow) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string fifo = scratch.Path("langsam.DSfG");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string good = scratch.Write("gut.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  // Inputs are built directly: the FIFO first, then 40 copies of one intact telegram.
  std::vector<RunInput> inputs{{fifo, nullptr, FileOrigin::Named}};
  for (int i = 0; i < 40; ++i) inputs.push_back({good, nullptr, FileOrigin::Named});

  RunOptions options = Threads(2);
  // A window of 5 counts the stalled first input, so four telegrams behind it may be worked on
  // while it waits.
  options.window = 5;
  std::atomic<int> made{0};
  std::atomic<int> deliveredBeforeFirst{0};
  std::atomic<bool> firstDelivered{false};
  // made counts calls of the fifth callback, one per input worked on; it returns an empty string.
  CheckRun run(
      std::move(inputs), KeysOf(key.x, key.y), options,
      [&](RunItem& item) {
        if (item.index == 0) firstDelivered = true;
        if (!firstDelivered) ++deliveredBeforeFirst;
      },
      [&](const RunItem&) {
        ++made;
        return std::string();
      });
  // The second worker checks what the window allows behind the first file, then waits.
  for (int i = 0; i < 400 && made < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // A further 200 ms gives a worker that went past the window time to show it before made is
  // compared with 4.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(made.load(), 4);
  {
    // Opening the FIFO for writing releases the blocked reader; closing the writer at the end of
    // the block ends its input.
    std::ofstream writer(fifo, std::ios::binary);
    writer << fixture::BuildTelegram(Parts('B', 1));
  }
  const RunYield yield = run.Wait();
  // 41 = the FIFO's telegram + the 40 copies.
  EXPECT_EQ(made.load(), 41);
  // No item is handed over before index 0, so hand-over keeps input order behind a slow first
  // file.
  EXPECT_EQ(deliveredBeforeFirst.load(), 0);
  EXPECT_TRUE(yield.allIntact);
}

TEST(CheckRun, CancelKeepsFinishedItemsAndMarksTheRestNotChecked) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  const std::string good = scratch.Write("good.DSfG", fixture::BuildTelegram(Parts('B', 1)));
  std::vector<RunInput> inputs(40, RunInput{good, nullptr, FileOrigin::Chosen});
  Delivered d;
  // The test locks started before the run exists, so the first hand-over blocks until self is
  // assigned and hold is released.
  CheckRun* self = nullptr;
  std::mutex started;
  std::unique_lock<std::mutex> hold(started);
  // The hand-over cancels the run from its own thread once the third item is in.
  CheckRun run(std::move(inputs), KeysOf(key.x, key.y), Threads(1), [&](RunItem& item) {
    { std::lock_guard<std::mutex> wait(started); }
    Into(d)(item);
    // Index 2 is the third item; cancelling here leaves 37 for the NotChecked count.
    if (item.index == 2) self->Cancel();
  });
  self = &run;
  hold.unlock();
  const RunYield yield = run.Wait();
  ASSERT_EQ(d.order.size(), 40u);
  // 3 intact + 37 not checked = 40 items.
  EXPECT_EQ(yield.summary.intact, 3u);
  EXPECT_EQ(yield.summary.notChecked, 37u);
  // Index 3 is the first item skipped by the cancel.
  EXPECT_EQ(d.findings[3].message, kNotCheckedCancelled);
  EXPECT_TRUE(yield.summary.cancelled());
}

// Both hand-overs throw; Wait must rethrow std::runtime_error.
TEST(CheckRun, AHandOverThatThrowsIsRethrownByWait) {
  Scratch scratch;
  const std::string text = scratch.Write("x.DSfG", "nichts");
  CheckRun run({{text, nullptr, FileOrigin::Chosen}, {text, nullptr, FileOrigin::Chosen}}, KeysOf("", ""),
               Threads(2), [](RunItem&) { throw std::runtime_error("voll"); });
  EXPECT_THROW(run.Wait(), std::runtime_error);
}

TEST(CheckRun, AnEmptyRunEndsAndStatesItsFacts) {
  RunOptions options = Threads(4);
  options.checker = "Prüferin";
  options.note = "Monat April";
  options.completeness = true;
  // The end is 2764800 s after the start, 32 days; the expected text shows the end as excluded and
  // each end also in local time, MEZ at the start and MESZ at the end.
  options.period = Period{1206748800, 1209513600};  // 2008-03-29 .. 2008-04-30
  CheckRun run({}, KeysOf("", ""), options, {});
  const RunYield yield = run.Wait();
  EXPECT_EQ(yield.summary.total, 0u);
  EXPECT_EQ(yield.facts.checker, "Prüferin");
  EXPECT_EQ(yield.facts.note, "Monat April");
  ASSERT_TRUE(yield.facts.period);
  EXPECT_EQ(*yield.facts.period, "29.03.2008 00:00 – 30.04.2008 00:00 UTC (Ende ausgeschlossen) = 29.03.2008 01:00 MEZ – 30.04.2008 02:00 MESZ");
  ASSERT_TRUE(yield.completeness);
  // Even with no inputs the facts hold one entry in afterStations.
  EXPECT_EQ(yield.facts.afterStations.size(), 1u);
}

// Completeness and the values come from the intact telegrams' own records.
TEST(CheckRun, CompletenessAndValuesComeFromTheCheckedBytes) {
  Scratch scratch;
  const fixture::TestKey key = fixture::MakeKey(1);
  RunInputs given;
  given.paths = {scratch.Write("a.DSfG", fixture::BuildTelegram(Parts('B', 1))),
                 scratch.Write("b.DSfG", Tampered(Parts('B', 1)))};
  RunOptions options = Threads(2);
  options.completeness = true;
  options.values = true;
  // keepIntact keeps each intact telegram in yield.intact together with its rows.
  options.keepIntact = true;
  std::vector<std::size_t> valueRows;
  CheckRun run(ExpandInputs(given), KeysOf(key.x, key.y), options,
               [&](RunItem& item) { valueRows.push_back(item.values.size()); });
  const RunYield yield = run.Wait();
  EXPECT_EQ(valueRows, (std::vector<std::size_t>{2, 0}));
  ASSERT_EQ(yield.intact.size(), 1u);
  EXPECT_EQ(yield.intact[0].rows.size(), 2u);
  ASSERT_TRUE(yield.completeness);
  ASSERT_EQ(yield.completeness->series.size(), 1u);
  // Completeness counts the intact telegram's 2 records only; the tampered file adds none.
  EXPECT_EQ(yield.completeness->series[0].values, 2u);
}

}  // namespace
}  // namespace ravelin
