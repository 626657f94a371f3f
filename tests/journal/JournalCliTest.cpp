// SPDX-License-Identifier: Apache-2.0
// ravelin-cli with a journal: two processes writing at once, the Befund in
// every output form, the exit statuses of check and of journal verify, the
// journal commands' output, and hostile files at status 2.
#include <nlohmann/json.hpp>

#include "tests/cli/CliSupport.h"
#include "tests/journal/JournalSupport.h"

namespace ravelin::journaltest {
namespace {

using clitest::Result;

// Runs ravelin-cli as a child process against a journal file and checks exit statuses, stdout,
// stderr and the journal's tables. SetUp gives each test a fresh key file, two telegrams and a
// journal path that does not exist yet. Each test then runs check with --journal and inspects the
// result through Journal::Open, raw SQL via Sql, or the journal subcommands. By the expectations
// here, status 0 is a clean run. Status 1 is a Befund, a broken chain or a head not in the
// journal. Status 2 is a usage error, a journal that cannot be written, or a file that is no
// journal or is newer.
constexpr std::int64_t kApril1 = 1207008000;
// kApril1 is 2008-04-01 00:00 UTC in Unix seconds; this one is 14,400 s (four hours) earlier, 31
// March 20:00 UTC, so 13 quarters from it end at 23:00.
constexpr std::int64_t kMarch31At20 = 1206993600;

class JournalCliTest : public clitest::CliTest {
 protected:
  // Each journal run adds rows, so the journal and its -wal and -shm files are removed first;
  // otherwise counts asserted below, such as 10 runs or 1 run, would include earlier tests' runs.
  void SetUp() override {
    CentralEuropeanTime();
    std::error_code ignored;
    for (const char* name : {"j.sqlite", "j.sqlite-wal", "j.sqlite-shm"}) std::filesystem::remove(Path(name), ignored);
    // The key file and one telegram have non-ASCII UTF-8 names and the telegrams contain spaces,
    // so every shell command below must quote its paths.
    keys = Write("Schl\xC3\xBC" "ssel.csv", KeysCsv());
    journal = Path("j.sqlite");
    nord = Write("Nord 1.DSfG", NordTelegram(Quarters(kApril1, 4)));
    sued = Write("S\xC3\xBC" "d 1.DSfG", SuedTelegram(Quarters(kApril1, 4)));
  }
  // Paths set by SetUp: keys and the two telegrams exist on disk, journal does not until a check
  // writes it.
  std::string keys, journal, nord, sued;
};

// Each of the two writers runs five checks of both telegrams, giving 10 runs and 20 telegram rows.
// A failed run only shows as "failed" echoed into w1 or w2, because wait without operands exits 0.
TEST_F(JournalCliTest, TwoProcessesWritingAtOnceBothLand) {
  // Each writer checks five times in a row; both start together.
  const std::string one = clitest::Quote(RAVELIN_CLI) + " check -k " + clitest::Quote(keys) + " --journal " +
                          clitest::Quote(journal) + " " + clitest::Quote(nord) + " " + clitest::Quote(sued) +
                          " >/dev/null 2>>" + clitest::Quote(Path("errors")) + " || echo failed";
  // The loop is sequential inside each writer; the concurrency is only between the two
  // backgrounded subshells of the script.
  const std::string loop = "for i in 1 2 3 4 5; do " + one + "; done";
  const std::string script = "(" + loop + ") >" + clitest::Quote(Path("w1")) + " & (" + loop + ") >" +
                             clitest::Quote(Path("w2")) + " & wait";
  ASSERT_EQ(std::system(("sh -c " + clitest::Quote(script)).c_str()), 0);
  const std::string errors = clitest::Slurp(Path("errors"));
  EXPECT_EQ(clitest::Slurp(Path("w1")), "") << errors;
  EXPECT_EQ(clitest::Slurp(Path("w2")), "") << errors;
  // Sql opens the journal directly, so these counts do not depend on the CLI's own list output.
  EXPECT_EQ(Sql(journal).Int("SELECT count(*) FROM run"), 10);
  EXPECT_EQ(Sql(journal).Int("SELECT count(*) FROM telegram"), 20);
  const Result verify = Run({"journal", "verify", journal});
  EXPECT_EQ(verify.status, 0) << verify.out;
  EXPECT_EQ(verify.out.rfind("Journal vollständig: 10 Läufe, Kopf-Hash ", 0), 0u) << verify.out;
}

// Here the race is on creating the journal, not on appending. It is repeated eight times, each
// round deleting the journal and its sidecars, because one round may not hit the overlap.
TEST_F(JournalCliTest, TwoProcessesMakingTheJournalAtOnceBothLand) {
  // The journal does not exist yet: both make it, one of them first.
  const auto one = [&](const std::string& telegram) {
    return clitest::Quote(RAVELIN_CLI) + " check -k " + clitest::Quote(keys) + " --journal " +
           clitest::Quote(journal) + " " + clitest::Quote(telegram) + " >/dev/null 2>>" +
           clitest::Quote(Path("errors")) + " || echo failed";
  };
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    std::error_code ignored;
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(journal + end, ignored);
    std::filesystem::remove(Path("errors"), ignored);
    const std::string script = "(" + one(nord) + ") >" + clitest::Quote(Path("w1")) + " & (" + one(sued) + ") >" +
                               clitest::Quote(Path("w2")) + " & wait";
    ASSERT_EQ(std::system(("sh -c " + clitest::Quote(script)).c_str()), 0);
    const std::string errors = clitest::Slurp(Path("errors"));
    EXPECT_EQ(clitest::Slurp(Path("w1")) + clitest::Slurp(Path("w2")), "") << errors;
    // Two writers of one telegram each must leave exactly two runs, whichever of them created the
    // journal.
    EXPECT_EQ(Sql(journal).Int("SELECT count(*) FROM run"), 2) << errors;
  }
}

// The first check records Nord's file; replacing it with another telegram that also verifies keeps
// "intact" true but adds the Befund and makes status 1.
TEST_F(JournalCliTest, AChangedFileShowsItsBefundInEveryFormAndFailsTheCheck) {
  ASSERT_EQ(Run({"check", "-k", keys, "--journal", journal, nord, sued}).status, 0);
  // The Befund text embeds the time of the first check, so it is read back from run 1 rather than
  // written out.
  const std::string checkedAt = Journal::Open(journal, Journal::Access::Read)->List().at(0).checkedAt;
  const std::string befund = "seit der Prüfung vom " + checkedAt + " verändert";
  // Nord's file is replaced by another one that verifies too.
  Write("Nord 1.DSfG", NordTelegram(Quarters(kApril1, 6)));
  // Each form in a journal of its own copy, so that each meets the first check.
  const auto copy = [&](const std::string& name) {
    std::filesystem::copy_file(journal, Path(name), std::filesystem::copy_options::overwrite_existing);
    return Path(name);
  };
  const Result text = Run({"check", "-j", "1", "-k", keys, "--journal", copy("t.sqlite"), nord, sued});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out, nord + ": " + clitest::kIntact + " (" + befund + ")\n" + sued + ": " + clitest::kIntact + "\n");

  const Result json = Run({"check", "--json", "-k", keys, "--journal", copy("js.sqlite"), nord, sued});
  EXPECT_EQ(json.status, 1);
  const std::vector<std::string> lines = Lines(json.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["reason"], befund);
  // A change since the journal's check is a Befund alongside the verdict, not a failed signature:
  // intact stays true while the exit status is 1.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["intact"], true);
  // Süd is unchanged, so its reason is JSON null, not an empty string.
  EXPECT_TRUE(nlohmann::json::parse(lines[1])["reason"].is_null());

  const Result csv = Run({"check", "--csv", "-k", keys, "--journal", copy("c.sqlite"), nord});
  EXPECT_EQ(csv.status, 1);
  EXPECT_NE(csv.out.find(";unversehrt;"), std::string::npos);
  EXPECT_NE(csv.out.find(";" + befund + "\r\n"), std::string::npos) << csv.out;

  const std::string report = Path("bericht.html");
  const Result withReport = Run({"check", "--report", report, "-k", keys, "--journal", copy("r.sqlite"), nord});
  EXPECT_EQ(withReport.status, 1);
  const std::string html = clitest::Slurp(report);
  EXPECT_NE(html.find(befund), std::string::npos);
  EXPECT_NE(html.find("Kopf-Hash: " + Journal::Open(Path("r.sqlite"), Journal::Access::Read)->Head()),
            std::string::npos);
}

// March's series runs 20:00 to 23:00 UTC and April's starts at 00:00. The journal must bridge
// 23:15, 23:30 and 23:45, three missing values. The March file is deleted so that only the journal
// can supply the earlier series.
TEST_F(JournalCliTest, CompletenessTakesTheJournalsEarlierSeries) {
  const std::string march = Write("M\xC3\xA4rz.DSfG", NordTelegram(Quarters(kMarch31At20, 13)));
  ASSERT_EQ(Run({"check", "-k", keys, "--journal", journal, march}).status, 0);
  std::filesystem::remove(march);
  const std::string checkedAt = Journal::Open(journal, Journal::Access::Read)->List().at(0).checkedAt;
  const Result april = Run({"check", "--completeness", "--strict", "--period", "2008-04-01..2008-05-01", "-k", keys,
                            "--journal", journal, nord});
  EXPECT_EQ(april.status, 1);
  EXPECT_NE(april.out.find("  Lücke 31.03.2008 23:15 – 23:45 UTC, 3 Werte fehlen (Anschluss an die Prüfung vom " +
                           checkedAt + ")\n"),
            std::string::npos)
      << april.out;
}

// Two runs give a chain of two. Naming run 1's hash as head succeeds, and the report names the run
// it belongs to.
TEST_F(JournalCliTest, VerifyExitsOneForABrokenChainAndForAHeadNotInIt) {
  ASSERT_EQ(Run({"check", "-k", keys, "--journal", journal, nord}).status, 0);
  ASSERT_EQ(Run({"check", "-k", keys, "--journal", journal, sued}).status, 0);
  const std::string head = Journal::Open(journal, Journal::Access::Read)->Head();
  const std::string first = Journal::Open(journal, Journal::Access::Read)->List().at(0).hash;

  Result r = Run({"journal", "verify", "--head", first, journal});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Journal vollständig: 2 Läufe, Kopf-Hash " + head + "\nKopf-Hash " + first + " ist Lauf 1\n");

  // Cut back behind a filed report: the chain is whole, the report's head is gone.
  Sql(journal).Exec("DELETE FROM telegram WHERE run_id = 2; DELETE FROM key_file WHERE run_id = 2;"
                    "DELETE FROM series WHERE run_id = 2; DELETE FROM run WHERE id = 2");
  r = Run({"journal", "verify", "--head", head, journal});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Journal vollständig: 1 Lauf, Kopf-Hash " + first + "\nKopf-Hash " + head +
                       " kommt im Journal nicht vor: es wurde hinter diesen Stand zurückgeschnitten oder ersetzt\n");

  // Editing a stored SHA-256 in place alters run 1's content without its hash, which verify
  // reports as a changed run.
  Sql(journal).Exec("UPDATE telegram SET sha256 = replace(sha256, 'a', 'b')");
  r = Run({"journal", "verify", journal});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Lauf 1 wurde verändert: sein Inhalt passt nicht mehr zu seinem Hash\n");
}

// The checker name carries non-ASCII letters so list, show and both exports are checked for UTF-8
// text.
TEST_F(JournalCliTest, ListShowAndExport) {
  ASSERT_EQ(Run({"check", "-k", keys, "--checker", "Jürgen Maß", "--journal", journal, nord, sued}).status, 0);
  const JournalRun run = *Journal::Open(journal, Journal::Access::Read)->Read(1);

  Result r = Run({"journal", "list", journal});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Lauf 1: " + run.checkedAt + ", Prüfer „Jürgen Maß“, 2 Telegramme, Hash " + run.hash + "\n");

  r = Run({"journal", "show", journal, "1"});
  EXPECT_EQ(r.status, 0);
  const std::string nordSha = Sha256Hex(clitest::Slurp(nord));
  // Each expected line is searched for in the output, not matched in order, so other lines of show
  // may come between them.
  for (const std::string& line : std::vector<std::string>{
           "Lauf 1\n", "Prüfer: Jürgen Maß\n", "Hash: " + run.hash + "\n", "Telegramme (2):\n",
        "  " + nord + ": unversehrt · Absender B „MRG-Station-Nord“ · Schlüsselversion 1 · signiert 02.04.2008 14:30:05 "
        "· Schlüssel " + KeyFingerprint(MakeKey(stations::kNordV1)) + " · " +
            std::to_string(clitest::Slurp(nord).size()) + " Bytes · SHA-256 " + nordSha + "\n",
        "  Station „MRG-Station-Nord“, Adresse B, DEL „caaad“: 01.04.2008 00:00 – 00:45 UTC, 4 Werte, Intervall 15 "
        "min\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

  r = Run({"journal", "export", "--csv", journal});
  EXPECT_EQ(r.status, 0);
  // Header plus one line per telegram; Lines splits at \n, so the CSV's \r\n leaves \r at the end
  // of each line.
  ASSERT_EQ(Lines(r.out).size(), 3u);
  EXPECT_EQ(Lines(r.out)[0],
            "Lauf;Prüfung am;Prüfer;Datei;Größe;SHA-256;Absender;Absender-Kennung;Schlüsselversion;signiert am;"
            "Ergebnis;Befund;Schlüssel;Hash des Laufs\r");
  EXPECT_NE(Lines(r.out)[2].find(";MRG-Station-Süd;"), std::string::npos);

  r = Run({"journal", "export", "--json", journal});
  EXPECT_EQ(r.status, 0);
  // The JSON export is one line per run, holding its telegrams, key files and series nested.
  ASSERT_EQ(Lines(r.out).size(), 1u);
  const nlohmann::json o = nlohmann::json::parse(Lines(r.out)[0]);
  EXPECT_EQ(o["run"], 1);
  EXPECT_EQ(o["checker"], "Jürgen Maß");
  EXPECT_EQ(o["hash"], run.hash);
  EXPECT_EQ(o["telegrams"].size(), 2u);
  EXPECT_EQ(o["telegrams"][0]["sha256"], nordSha);
  EXPECT_EQ(o["key_files"][0]["fingerprints"].size(), 2u);
  EXPECT_EQ(o["series"][0]["first"], "2008-04-01T00:00:00Z");
}

TEST_F(JournalCliTest, AJournalThatMayOnlyBeReadIsReadButNotWritten) {
  ASSERT_EQ(Run({"check", "-k", keys, "--journal", journal, nord}).status, 0);
  const std::string listed = Run({"journal", "list", journal}).out;
  // Another user's journal: root (as CI runs) is made "nobody" for the child,
  // anyone else meets a file without write permission.
  std::string prefix;
  // Root ignores file permissions, so for root the child is run as nobody instead, which cannot
  // write the journal.
  if (geteuid() == 0)
    prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
  else
    std::filesystem::permissions(journal, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  const auto run = [&](const std::string& args, const std::string& name) {
    const std::string command = prefix + clitest::Quote(RAVELIN_CLI) + " " + args + " >" +
                                clitest::Quote(Path(name + ".out")) + " 2>" + clitest::Quote(Path(name + ".err"));
    const int raw = std::system(command.c_str());
    // A child killed by a signal yields -1, which no expectation here matches.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(run("check -k " + clitest::Quote(keys) + " --journal " + clitest::Quote(journal) + " " +
                    clitest::Quote(sued),
                "write"),
            2);
  // The refusal names the journal and leaves stdout empty: no verdict is printed for a run that
  // could not be recorded.
  EXPECT_EQ(clitest::Slurp(Path("write.err")),
            "ravelin-cli: Prüfjournal „" + journal +
                "“ kann nicht geschrieben werden (Datenträger voll oder schreibgeschützt)\n");
  EXPECT_EQ(clitest::Slurp(Path("write.out")), "");
  EXPECT_EQ(run("journal list " + clitest::Quote(journal), "read"), 0);
  EXPECT_EQ(clitest::Slurp(Path("read.out")), listed);
  // The failed check added no run; the journal still holds only the first.
  EXPECT_EQ(Sql(journal).Int("SELECT count(*) FROM run"), 1);
}

TEST_F(JournalCliTest, UsageAndJournalErrorsExitTwo) {
  // A first check creates the journal so that the export and show cases meet a real journal.
  ASSERT_EQ(Run({"check", "-k", keys, "--journal", journal, nord}).status, 0);
  const std::string text = Write("kein.sqlite", "Dies ist kein Journal.\n");
  // A schema version of 9, above the 2 this program knows, makes the check refuse to change this
  // file rather than call it no journal.
  Sql(Path("neu.sqlite")).Exec("PRAGMA application_id = 1381386828; CREATE TABLE x(y); PRAGMA user_version = 9");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"export without a form", {"journal", "export", journal},
       "ravelin-cli: export braucht genau eines von --csv und --json\nHilfe: ravelin-cli journal --help\n"},
      {"show of a run not there", {"journal", "show", journal, "5"}, "ravelin-cli: Lauf 5 steht nicht im Journal\n"},
      {"show without a number", {"journal", "show", journal, "x"},
       "ravelin-cli: N muss die Nummer eines Laufs sein\nHilfe: ravelin-cli journal --help\n"},
      {"verify of no journal", {"journal", "verify", text}, "ravelin-cli: Prüfjournal „" + text + "“ ist kein Prüfjournal\n"},
      {"list of a missing file", {"journal", "list", Path("fehlt.sqlite")},
       "ravelin-cli: Prüfjournal „" + Path("fehlt.sqlite") + "“ nicht gefunden\n"},
      {"check into no journal", {"check", "-k", keys, "--journal", text, nord},
       "ravelin-cli: Prüfjournal „" + text + "“ ist kein Prüfjournal\n"},
      {"check into a newer journal", {"check", "-k", keys, "--journal", Path("neu.sqlite"), nord},
       "ravelin-cli: Prüfjournal „" + Path("neu.sqlite") +
           "“ stammt von einer neueren Programmversion und wird nicht verändert; bitte die neuere Version verwenden "
           "(Schema 9, dieses Programm kennt Schema 2)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Run(c.args);
    // Every case exits 2 and writes only to stderr, whether the problem is the arguments or the
    // journal file.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace ravelin::journaltest
