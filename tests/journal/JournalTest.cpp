// SPDX-License-Identifier: Apache-2.0
// The journal as a check run writes it: the hash chain against an intruder's
// edits, the Befund of a file changed since its last check, the month
// boundary judged from the journal alone, migration, refusal of newer and
// foreign files, and one transaction per run.
#include <fstream>
#include <sstream>

#include "core/MessageError.h"
#include "journal/JournalMessages.h"
#include "record/Csv.h"
#include "record/ReportModel.h"
#include "tests/journal/JournalSupport.h"

namespace ravelin::journaltest {
namespace {

// Reads the file in binary mode, so the bytes come back exactly as stored: the tests compare a
// journal before and after a refused open, and cut or overwrite copies of it.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The German text Journal::Open or a read raises; "" when none.
template <typename Work>
std::string FailureOf(Work&& work) {
  // Only a MessageError is turned into its text; any other exception leaves this function and
  // fails the test, and work that finishes normally gives the empty string.
  try {
    work();
  } catch (const MessageError& e) {
    return e.text();
  }
  return "";
}

// 31.03.2008 20:00 UTC and 01.04.2008 00:00 UTC.
constexpr std::int64_t kMarch31At20 = 1206993600;
// Four hours after kMarch31At20: 1206993600 + 4 × 3600 = 1207008000, the midnight that separates
// the March series from the April ones.
constexpr std::int64_t kApril1 = 1207008000;

// Each test gets a fresh scratch folder, so journals and telegrams of one test never reach
// another.
class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must run before any check, because the expected texts render kApril2 as 12:00:00 +02:00;
    // 02.04.2008 falls after the switch to summer time at the end of March.
    CentralEuropeanTime();
    // The key file and the journal get names with a UTF-8 "ü", so every path through the check and
    // the journal carries non-ASCII bytes.
    keys = dir.Write("Schl\xC3\xBC" "ssel Netz.csv", KeysCsv());
    journal = dir.Path("pr\xC3\xBC" "fjournal.sqlite");
  }

  // Three runs: an intact telegram, a FALSCH one beside an intact one, another intact one.
  void ThreeRuns() {
    // The layout here is what the edits in VerifyNamesTheFirstRunChangedRemovedOrReordered rely
    // on: run 1 holds a alone, run 2 holds the tampered b as seq 0 and a as seq 1, and run 3 holds
    // c. The runs are an hour apart, and heads[i] is the journal head after run i + 1.
    const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
    TelegramParts tampered = stations::Telegram('B', stations::kSuedId, 1, stations::kSued);
    const std::string b = dir.Write("b.DSfG", stations::Tampered(tampered));
    const std::string c = dir.Write("c.DSfG", SuedTelegram(Quarters(kApril1, 8)));
    // Dereferencing journalHead relies on a journal being given; without one the optional is
    // empty, as TheReportHeadNamesTheJournalsHeadHash shows.
    heads.push_back(*CheckInto(journal, keys, {a}, kApril2).yield.facts.journalHead);
    heads.push_back(*CheckInto(journal, keys, {b, a}, kApril2 + 3600).yield.facts.journalHead);
    heads.push_back(*CheckInto(journal, keys, {c}, kApril2 + 7200).yield.facts.journalHead);
  }

  ScratchDir dir;
  std::string keys, journal;
  // Grows with every ThreeRuns call, so a test that calls it more than once has to clear it first.
  std::vector<std::string> heads;
};

TEST_F(JournalTest, AWholeChainVerifiesAndItsHeadIsTheLastRunsHash) {
  ThreeRuns();
  const ChainVerdict verdict = Journal::Open(journal, Journal::Access::Read)->Verify();
  EXPECT_TRUE(verdict.whole);
  EXPECT_EQ(verdict.runs, 3u);
  EXPECT_EQ(verdict.head, heads[2]);
  EXPECT_EQ(verdict.text, "Journal vollständig: 3 Läufe, Kopf-Hash " + heads[2]);
  // Each run points at the one before it; the first at 64 zeros.
  const std::vector<JournalRun> runs = Journal::Open(journal, Journal::Access::Read)->List();
  ASSERT_EQ(runs.size(), 3u);
  // The first run's predecessor is 64 zeros, the width of a hash written as hex digits.
  EXPECT_EQ(runs[0].previous, std::string(64, '0'));
  EXPECT_EQ(runs[1].previous, heads[0]);
  EXPECT_EQ(runs[2].previous, heads[1]);
  // Only the characters are checked here: the head is lowercase hex, whatever its length.
  EXPECT_EQ(heads[0].find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(JournalTest, VerifyNamesTheFirstRunChangedRemovedOrReordered) {
  // Ids 2 and 3 are rotated through the spare id -1, because setting one to the other directly
  // would meet the id still in use. The same rotation on the child tables keeps each run's
  // telegrams, series and key files with it, so only the order of the runs changes.
  const std::string swap =
      "UPDATE run SET id = -1 WHERE id = 2; UPDATE run SET id = 2 WHERE id = 3; UPDATE run SET id = 3 WHERE id = -1;";
  std::string swapParts;
  for (const char* table : {"telegram", "series", "key_file"})
    swapParts += std::string("UPDATE ") + table + " SET run_id = -1 WHERE run_id = 2; UPDATE " + table +
                 " SET run_id = 2 WHERE run_id = 3; UPDATE " + table + " SET run_id = 3 WHERE run_id = -1;";
  // Child rows are deleted before their run, so nothing is left behind that points at the missing
  // run. The expected texts show that the gap is named at the first run after it, even when the
  // removed run was run 1.
  std::string remove2, remove1;
  for (const char* table : {"telegram", "series", "key_file"}) {
    remove2 += std::string("DELETE FROM ") + table + " WHERE run_id = 2;";
    remove1 += std::string("DELETE FROM ") + table + " WHERE run_id = 1;";
  }
  struct Case {
    const char* name;
    std::string sql;
    std::string text;
  } cases[] = {
      {"FALSCH made unversehrt", "UPDATE telegram SET verdict = 0, befund = '' WHERE run_id = 2 AND seq = 0",
       "Lauf 2 wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash"},
      {"Befund removed", "UPDATE telegram SET befund = '' WHERE run_id = 2 AND seq = 0",
       "Lauf 2 wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash"},
      {"checker changed", "UPDATE run SET checker = 'Jemand' WHERE id = 3",
       "Lauf 3 wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash"},
      {"series moved", "UPDATE series SET last = last + 900 WHERE run_id = 1",
       "Lauf 1 wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash"},
      {"telegram removed from a run", "DELETE FROM telegram WHERE run_id = 2 AND seq = 0",
       "Lauf 2 wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash"},
      {"run 2 removed", remove2 + "DELETE FROM run WHERE id = 2", "vor Lauf 3 fehlt ein Lauf: er wurde entfernt"},
      {"run 1 removed", remove1 + "DELETE FROM run WHERE id = 1", "vor Lauf 2 fehlt ein Lauf: er wurde entfernt"},
      {"runs 2 and 3 swapped", swap + swapParts,
       "Lauf 2 steht nicht an seinem Platz: die Reihenfolge der Läufe wurde verändert"},
  };
  // Each case starts from a journal rebuilt from scratch, so the edits never pile up and the run
  // numbers stay 1 to 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(journal.c_str());
    heads.clear();
    ThreeRuns();
    // The Sql temporary opens the file, applies the edit and closes again at the end of the
    // statement, before Journal::Open reads it.
    Sql(journal).Exec(c.sql);
    const ChainVerdict verdict = Journal::Open(journal, Journal::Access::Read)->Verify();
    EXPECT_FALSE(verdict.whole);
    EXPECT_EQ(verdict.text, c.text);
  }
}

TEST_F(JournalTest, TheReportHeadNamesTheJournalsHeadHash) {
  const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
  const Checked checked = CheckInto(journal, keys, {a}, kApril2);
  ASSERT_TRUE(checked.yield.facts.journalHead);
  EXPECT_EQ(*checked.yield.facts.journalHead, Journal::Open(journal, Journal::Access::Read)->Head());
  const ReportDocument report = MakeReport(checked.yield.facts, checked.results);
  bool found = false;
  // Every fact labelled Prüfjournal is checked, so a second such fact would also have to carry
  // exactly one line.
  for (const ReportFact& fact : report.head)
    if (fact.label == "Prüfjournal") {
      found = true;
      ASSERT_EQ(fact.lines.size(), 1u);
      EXPECT_EQ(fact.lines[0].text, "Kopf-Hash: " + *checked.yield.facts.journalHead);
    }
  EXPECT_TRUE(found);
  // Without a journal the head has no such line.
  const Checked alone = CheckInto(std::nullopt, keys, {a}, kApril2);
  EXPECT_FALSE(alone.yield.facts.journalHead);
}

TEST_F(JournalTest, AFileChangedSinceItsLastCheckIsAnAuffaelligkeitEvenWhenIntact) {
  const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
  const std::string b = dir.Write("b.DSfG", SuedTelegram(Quarters(kApril1, 4)));
  ASSERT_TRUE(CheckInto(journal, keys, {a, b}, kApril2).yield.allIntact);
  // a is replaced by another telegram that verifies just as well.
  dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 5)));
  // Checked from its own folder under a relative name: still the same file.
  const std::filesystem::path before = std::filesystem::current_path();
  // The folder of a is made current so that the relative name "a.DSfG" reaches the same file. The
  // journal has to match it to the absolute path stored by the first check, and the old working
  // folder is restored right after.
  std::filesystem::current_path(std::filesystem::path(a).parent_path());
  const Checked second = CheckInto(journal, keys, {"a.DSfG", b}, kApril2 + 86400);
  std::filesystem::current_path(before);

  ASSERT_EQ(second.results.size(), 2u);
  // Results follow the order of the inputs, so results[0] is a.
  const BatchResult& changed = second.results[0];
  EXPECT_EQ(changed.verdict, Verdict::Intact);
  // The notice names the moment of the earlier check, kApril2, in local time.
  EXPECT_EQ(changed.notice, "seit der Prüfung vom 02.04.2008 12:00:00 +02:00 verändert");
  EXPECT_EQ(BefundText(changed), changed.notice);
  EXPECT_EQ(RecordCells(changed)[static_cast<std::size_t>(RecordColumn::Befund)], changed.notice);
  // In the script CSV the notice ends the line, after a ";" and before CR LF.
  EXPECT_NE(CsvLine(changed, CsvFor::Script).find(";seit der Prüfung vom 02.04.2008 12:00:00 +02:00 verändert\r\n"),
            std::string::npos);
  EXPECT_EQ(second.results[1].notice, "");
  // The verdict is still Intact, yet the run as a whole no longer counts as all intact, and the
  // changed file alone is listed as a problem.
  EXPECT_FALSE(second.yield.allIntact);  // the exit status is 1
  EXPECT_EQ(ProblemOrder(second.results), std::vector<std::size_t>{0});

  // Against the last check: the same new bytes again are no longer a change.
  const Checked third = CheckInto(journal, keys, {a}, kApril2 + 2 * 86400);
  EXPECT_EQ(third.results[0].notice, "");
  EXPECT_TRUE(third.yield.allIntact);
}

TEST_F(JournalTest, AFalschFileChangedSinceCarriesBothInItsBefund) {
  const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
  CheckInto(journal, keys, {a}, kApril2);
  TelegramParts parts = stations::Telegram('B', stations::kNordId, 1, stations::kNordV1);
  dir.Write("a.DSfG", stations::Tampered(parts));
  const Checked second = CheckInto(journal, keys, {a}, kApril2 + 86400);
  // The FALSCH reason comes first and the change notice second, joined by "; ".
  EXPECT_EQ(BefundText(second.results[0]),
            "falscher Schlüssel oder verändert; seit der Prüfung vom 02.04.2008 12:00:00 +02:00 verändert");
}

// The series as the completeness text shows them, by name.
std::vector<std::string> IssueLines(const CompletenessResult& result) {
  // One line per issue, prefixed by its series' name. An empty result means that no series has any
  // issue.
  std::vector<std::string> lines;
  for (const SeriesCompleteness& s : result.series)
    for (const SeriesIssue& issue : s.issues) lines.push_back(SeriesName(s) + ": " + IssueText(issue));
  return lines;
}

// Nord has 13 quarters from 20:00, so its last one is 20:00 + 12 × 900 s = 23:00, and 23:15, 23:30
// and 23:45 are missing before April begins. Süd has 16 quarters and ends at 23:45, right before
// midnight.
TEST_F(JournalTest, TheMonthBoundaryIsJudgedFromTheJournalWithoutTheOldFiles) {
  // March: Nord ends at 23:00 (three quarters missing before midnight), Süd
  // at the same bus address is whole up to 23:45.
  const std::string marchNord = dir.Write("M\xC3\xA4rz Nord.DSfG", NordTelegram(Quarters(kMarch31At20, 13)));
  const std::string marchSued = dir.Write("M\xC3\xA4rz S\xC3\xBC" "d.DSfG", SuedTelegram(Quarters(kMarch31At20, 16)));
  CheckInto(journal, keys, {marchNord, marchSued}, kApril2);
  // The March files are gone when April is checked.
  std::filesystem::remove(marchNord);
  std::filesystem::remove(marchSued);
  const std::string aprilNord = dir.Write("April Nord.DSfG", NordTelegram(Quarters(kApril1, 8)));
  const std::string aprilSued = dir.Write("April S\xC3\xBC" "d.DSfG", SuedTelegram(Quarters(kApril1, 8)));

  // Without a journal, April alone shows no issue: the gap lies before the start of its first
  // series.
  const Checked alone = CheckInto(std::nullopt, keys, {aprilNord, aprilSued}, kApril2 + 86400, true);
  ASSERT_TRUE(alone.yield.completeness);
  EXPECT_EQ(IssueLines(*alone.yield.completeness), std::vector<std::string>{});

  const Checked april = CheckInto(journal, keys, {aprilNord, aprilSued}, kApril2 + 86400, true);
  ASSERT_TRUE(april.yield.completeness);
  // Only Nord appears: Süd's 23:45 meets April's 00:00 without a gap.
  EXPECT_EQ(IssueLines(*april.yield.completeness),
            std::vector<std::string>{"Station „MRG-Station-Nord“, Adresse B, DEL „caaad“: Lücke 31.03.2008 23:15 – "
                                     "23:45 UTC, 3 Werte fehlen (Anschluss an die Prüfung vom 02.04.2008 12:00:00 "
                                     "+02:00)"});
  EXPECT_TRUE(april.yield.completeness->HasStrictProblem());
}

TEST_F(JournalTest, ADoubleOrAContradictionAcrossTheBoundaryIsToldApart) {
  // Sixteen quarters from 20:00 end at 23:45, with the value 100 + 15.
  const std::string march = dir.Write("m\xC3\xA4rz.DSfG", NordTelegram(Quarters(kMarch31At20, 16)));  // to 23:45, 115,5
  CheckInto(journal, keys, {march}, kApril2);
  struct Case {
    const char* name;
    int offset;  // the value of 31.03. 23:45 in April's telegram is 100 + offset
    std::string line;
  } cases[] = {
      {"the same value again", 15,
       "doppelt 31.03.2008 23:45 UTC, 1 Wert: " + march + " und " + dir.Path("april.DSfG") +
           " (Anschluss an die Prüfung vom 02.04.2008 12:00:00 +02:00)"},
      {"another value", 16,
       "Widerspruch 31.03.2008 23:45 UTC, 1 Wert: " + march + " und " + dir.Path("april.DSfG") +
           " (Anschluss an die Prüfung vom 02.04.2008 12:00:00 +02:00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string april =
        dir.Write("april.DSfG", NordTelegram(Quarters(kApril1 - 900, 5, "caaad", c.offset)));
    // The journal's earlier series is March's, whatever April holds.
    const Checked checked = CheckInto(std::nullopt, keys, {april}, kApril2 + 86400, true);
    ASSERT_TRUE(checked.yield.completeness);
    const SeriesCompleteness& series = checked.yield.completeness->series.at(0);
    const std::optional<EarlierSeries> earlier = Journal::Open(journal, Journal::Access::Read)
                                                     ->SeriesBefore(series.address, series.identification, series.del,
                                                                    *series.first);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->last, kApril1 - 900);
    EXPECT_EQ(earlier->lastFile, march);
    // A run into a copy of the journal, so that each case meets March alone.
    std::filesystem::copy_file(journal, dir.Path("copy.sqlite"), std::filesystem::copy_options::overwrite_existing);
    const Checked kept = CheckInto(dir.Path("copy.sqlite"), keys, {april}, kApril2 + 86400, true);
    ASSERT_TRUE(kept.yield.completeness);
    EXPECT_EQ(IssueLines(*kept.yield.completeness),
              std::vector<std::string>{"Station „MRG-Station-Nord“, Adresse B, DEL „caaad“: " + c.line});
  }
}

TEST_F(JournalTest, AnOlderJournalIsMigratedInPlaceAfterABackupCopy) {
  const std::string march = dir.Write("march.DSfG", NordTelegram(Quarters(kMarch31At20, 13)));
  CheckInto(journal, keys, {march}, kApril2);
  // What the first schema wrote: no last value per series, and a hash without one.
  JournalRun first = *Journal::Open(journal, Journal::Access::Read)->Read(1);
  for (JournalSeries& series : first.series) series.lastValue.clear(), series.lastFile.clear();
  const std::string head = RunHash(first);
  {
    Sql old(journal);
    // Rollback journaling keeps the edits in the database file itself rather than in a write-ahead
    // log beside it.
    old.Exec("PRAGMA journal_mode = DELETE");
    // The UPDATE has no WHERE clause because only one run exists at this point.
    old.Exec("ALTER TABLE series DROP COLUMN last_value; ALTER TABLE series DROP COLUMN last_file;"
             "UPDATE run SET hash = '" + head + "'; PRAGMA user_version = 1");
  }
  const std::string april = dir.Write("april.DSfG", NordTelegram(Quarters(kApril1, 4)));
  const Checked checked = CheckInto(journal, keys, {april}, kApril2 + 86400, true);
  // The backup is the file as it was.
  EXPECT_EQ(Sql(journal + ".schema1.bak").Int("PRAGMA user_version"), 1);
  EXPECT_EQ(Sql(journal + ".schema1.bak").Int("SELECT count(*) FROM run"), 1);
  EXPECT_EQ(Sql(journal).Int("PRAGMA user_version"), kJournalSchema);
  // The old run keeps its hash, the chain goes on from it, and its series still counts.
  const ChainVerdict verdict = Journal::Open(journal, Journal::Access::Read)->Verify();
  EXPECT_TRUE(verdict.whole) << verdict.text;
  EXPECT_EQ(Journal::Open(journal, Journal::Access::Read)->List().at(0).hash, head);
  ASSERT_TRUE(checked.yield.completeness);
  // The gap found after migration is the same as in
  // TheMonthBoundaryIsJudgedFromTheJournalWithoutTheOldFiles, since March again has 13 quarters
  // ending at 23:00.
  EXPECT_EQ(IssueLines(*checked.yield.completeness),
            std::vector<std::string>{"Station „MRG-Station-Nord“, Adresse B, DEL „caaad“: Lücke 31.03.2008 23:15 – "
                                     "23:45 UTC, 3 Werte fehlen (Anschluss an die Prüfung vom 02.04.2008 12:00:00 "
                                     "+02:00)"});
}

TEST_F(JournalTest, ANewerJournalIsRefusedAndLeftAsItWas) {
  const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
  CheckInto(journal, keys, {a}, kApril2);
  // Schema 7 is above the 2 that the expected text says this program knows.
  Sql(journal).Exec("PRAGMA user_version = 7");
  const std::string before = Slurp(journal);
  const std::string expected = "Prüfjournal „" + journal +
                               "“ stammt von einer neueren Programmversion und wird nicht verändert; bitte die neuere "
                               "Version verwenden (Schema 7, dieses Programm kennt Schema 2)";
  // Opening for a run and opening for reading both refuse with the same text, and the comparison
  // with before shows that neither changed a byte.
  EXPECT_EQ(FailureOf([&] { OpenRunJournal(journal); }), expected);
  EXPECT_EQ(FailureOf([&] { Journal::Open(journal, Journal::Access::Read); }), expected);
  EXPECT_EQ(Slurp(journal), before);
}

TEST_F(JournalTest, ARunIsWrittenInOneTransactionOrNotAtAll) {
  const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
  CheckInto(journal, keys, {a}, kApril2);
  // A journal whose series table is gone fails after the run's row and its
  // telegrams were inserted: none of them may stay.
  Sql(journal).Exec("DROP TABLE series");
  // Checking a twice gives a run with two telegrams, and the failure comes through CheckInto as a
  // MessageError.
  EXPECT_EQ(FailureOf([&] { CheckInto(journal, keys, {a, a}, kApril2 + 60); }),
            "Prüfjournal „" + journal + "“ ist beschädigt");
  // The counts are still those of the first run, which had one telegram, so the failed run's row
  // and its telegrams were rolled back.
  EXPECT_EQ(Sql(journal).Int("SELECT count(*) FROM run"), 1);
  EXPECT_EQ(Sql(journal).Int("SELECT count(*) FROM telegram"), 1);
}

TEST_F(JournalTest, HostileFilesGiveAGermanErrorNeverACrash) {
  const std::string good = dir.Path("good.sqlite");
  {
    const std::string a = dir.Write("a.DSfG", NordTelegram(Quarters(kApril1, 4)));
    // Three runs of three telegrams each make the file large enough for the cuts below.
    for (int i = 0; i < 3; ++i) CheckInto(good, keys, {a, a, a}, kApril2 + i);
  }
  const std::string whole = Slurp(good);
  // More than 8192 bytes guarantee that the cut at 4096 + 100 and the overwrite from offset 4096
  // both fall inside the file.
  ASSERT_GT(whole.size(), 8192u);
  std::string garbled = whole;
  // The first 4096 bytes, and with them the SQLite header, stay intact; only the bytes after them
  // are replaced.
  for (std::size_t i = 4096; i < garbled.size(); ++i) garbled[i] = static_cast<char>(i * 7);
  std::filesystem::create_directory(dir.Path("folder.sqlite"));
  const auto journalLike = [&](const std::string& name, const std::string& sql) {
    const std::string path = dir.Path(name);
    // copy_file without overwrite would fail on an existing name, so each case uses a name of its
    // own.
    std::filesystem::copy_file(good, path);
    Sql(path).Exec(sql);
    return path;
  };
  struct Case {
    const char* name;
    std::string path;
    const char* text;  // "" where the file reads and each read must merely not crash
  } cases[] = {
      {"missing", dir.Path("missing.sqlite"), kJournalNotFound},
      {"a folder", dir.Path("folder.sqlite"), kJournalCannotOpen},
      {"empty", dir.Write("empty.sqlite", ""), kJournalNotJournal},
      {"text", dir.Write("text.sqlite", "EADR;Absenderkennung;Key_x;Key_y;\r\n"), kJournalNotJournal},
      {"SQLite header and nothing else", dir.Write("header.sqlite", whole.substr(0, 100)), kJournalDamaged},
      {"cut short", dir.Write("cut.sqlite", whole.substr(0, 4096 + 100)), kJournalDamaged},
      {"pages overwritten", dir.Write("garbled.sqlite", garbled), kJournalDamaged},
      {"another program's database", journalLike("foreign.sqlite", "PRAGMA application_id = 1"), kJournalNotJournal},
      {"a table missing", journalLike("notable.sqlite", "DROP TABLE telegram"), kJournalDamaged},
      {"schema 0", journalLike("zero.sqlite", "PRAGMA user_version = 0"), kJournalDamaged},
      {"values of the wrong kind",
       journalLike("kinds.sqlite",
                   "UPDATE telegram SET verdict = 99, size = 'groß', identification = 5, key_version = x'00';"
                   "UPDATE series SET interval = 'nan', count = -5, first = 'x';"
                   "UPDATE run SET telegrams = 'viele', checked_at = x'FF00FE'"),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every reading method is called in turn, and the first MessageError among them ends the
    // attempt with its text.
    const std::string failure = FailureOf([&] {
      std::unique_ptr<Journal> j = Journal::Open(c.path, Journal::Access::Read);
      j->List();
      j->Verify();
      j->ForEach([](const JournalRun&) {});
      j->SeriesBefore('B', stations::kNordId, "caaad", kApril1 + 86400);
      j->LastChecksOf({c.path});
    });
    // Cases with a text expect that text behind the path in „ “ quotes, while the case with
    // wrong-kind values must pass every read without an error.
    if (*c.text)
      EXPECT_EQ(failure, "Prüfjournal „" + c.path + "“ " + c.text);
    else
      EXPECT_EQ(failure, "");
  }
}

}  // namespace
}  // namespace ravelin::journaltest
