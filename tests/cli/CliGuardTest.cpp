// SPDX-License-Identifier: Apache-2.0
// ravelin-cli against an unlucky or hostile caller: a report named like an
// input, closed or vanishing output, interrupts, names and header texts that
// could pose, and key files with a NUL or in UTF-16.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/cli/CliSupport.h"

// Declared here so posix_spawn can hand the test's own environment to the child.
extern char** environ;

using namespace ravelin::clitest;
using namespace ravelin::fixture;
using nlohmann::json;

namespace {


// Starts ravelin-cli with `args`, its standard output on `outFd` and its
// standard error on `errPath`.
pid_t Spawn(const std::vector<std::string>& args, int outFd, const std::string& errPath) {
  // posix_spawn takes argv[0] as the path without a PATH search, so the binary's path leads the
  // argument list.
  std::vector<std::string> all = {RAVELIN_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // data() gives the mutable char* that argv needs; it points into `all`, which lives until the
  // spawn returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets outFd as descriptor 1; the caller keeps its own copy and closes it after the
  // spawn.
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  // Standard error is opened and truncated in the child, so the file holds only this run's
  // messages.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn reports failure by its return value, not errno; -1 then makes the callers'
  // ASSERT_GT(pid, 0) fail.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status, or 1000 + the signal that ended the process.
int WaitFor(pid_t pid) {
  int raw = 0;
  if (waitpid(pid, &raw, 0) != pid) return -1;
  // A child killed by SIGTERM (15) gives 1015. The interrupt test expects 143, an ordinary exit
  // status, so that result shows the program handled the signal itself.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
}

// Sorted names let a test compare a folder's contents exactly, and count a temporary file whose
// name it cannot know.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a fresh folder holding a telegram from station B and a key file whose line for B
// matches it, so a plain check of the two is intact.
class CliGuardTest : public CliTest {
 protected:
  void SetUp() override {
    // The static counter makes each test's folder distinct within one process.
    room = Path("guard-" + std::to_string(++counter));
    fs::create_directories(room);
    telegram = In("a.DSfG", BuildTelegram(Parts('B', 1)));
    keys = In("keys.csv", KeyFileLine('B', "Geraet B", MakeKey(1)));
  }
  std::string In(const std::string& name, const std::string& bytes) const {
    const std::string path = room + "/" + name;
    // Binary mode writes the bytes untranslated; the temporary stream is flushed and closed at the
    // end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string room, telegram, keys;
  static inline int counter = 0;
};

TEST_F(CliGuardTest, AReportInPlaceOfAnInputIsRefusedBeforeTheCheck) {
  const std::string other = In("b.DSfG", BuildTelegram(Parts('B', 1)));
  fs::create_directory(room + "/rdir");
  // A FIFO named like a report would block an open for writing until a reader came; it must be
  // refused, not opened.
  ASSERT_EQ(mkfifo((room + "/fifo.html").c_str(), 0600), 0);
  // A relative link target resolves against the link's folder, so link.html points at the telegram
  // being checked.
  fs::create_symlink("a.DSfG", room + "/link.html");
  const struct {
    const char* what;
    std::string report;
    std::string reason;
  } cases[] = {
      {"the report's name forgotten: the shell put the first telegram there", telegram,
       "<" + telegram + "> ist eine Eingabe dieser Prüfung"},
      {"the key file", keys, "<" + keys + "> ist eine Eingabe dieser Prüfung"},
      {"a link to a telegram of the run", room + "/link.html", "<" + room + "/link.html> ist eine Eingabe dieser Prüfung"},
      {"a telegram not checked", other, "<" + other + "> ist ein DSfG-Telegramm"},
      {"a FIFO", room + "/fifo.html", "<" + room + "/fifo.html> ist keine gewöhnliche Datei"},
      {"a folder", room + "/rdir", "<" + room + "/rdir> ist ein Ordner"},
      {"a folder with its slash", room + "/rdir/", "<" + room + "/rdir/> ist ein Ordner"},
      {"an empty name", "", "kein Dateiname angegeben"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Status 2 with empty output shows the refusal comes before any telegram is read.
    Result r = Run({"check", "-k", keys, "--report", c.report, telegram});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");  // nothing was checked
    EXPECT_EQ(r.err, "ravelin-cli: Prüfprotokoll wird nicht geschrieben: " + c.reason + "\nHilfe: ravelin-cli --help\n");
  }
  // The inputs keep their bytes, and the FIFO and the link are still themselves, not replaced by a
  // report.
  EXPECT_EQ(Slurp(telegram), BuildTelegram(Parts('B', 1)));
  EXPECT_EQ(Slurp(keys), KeyFileLine('B', "Geraet B", MakeKey(1)));
  EXPECT_TRUE(fs::is_fifo(room + "/fifo.html"));
  EXPECT_TRUE(fs::is_symlink(room + "/link.html"));
}

// Writing through a link must fill its target and keep the target's mode 0600 and the link itself.
TEST_F(CliGuardTest, AReportKeepsALinkTheModeAndAcceptsALongName) {
  const std::string target = In("ziel.html", "alt");
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  fs::create_symlink("ziel.html", room + "/link.html");
  Result r = Run({"check", "-k", keys, "--report", room + "/link.html", telegram});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::is_symlink(room + "/link.html"));
  // rfind with position 0 only matches at the start, so this tests that the page begins with the
  // doctype.
  EXPECT_EQ(Slurp(target).rfind("<!DOCTYPE html>", 0), 0u);
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  const std::string longName = room + "/" + std::string(245, 'r') + ".html";  // 250 bytes
  r = Run({"check", "-k", keys, "--report", longName, telegram});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "1 geprüft: 1 unversehrt, 0 FALSCH, 0 nicht prüfbar\n");
  EXPECT_EQ(Slurp(longName).rfind("<!DOCTYPE html>", 0), 0u);
}

// With standard output closed at start, the report's temporary file must not
// become descriptor 1 and take the verdict lines.
TEST_F(CliGuardTest, ClosedStandardOutputNeverReachesTheReport) {
  const std::string report = room + "/r.html";
  const std::string err = room + "/err";
  // The shell's `>&-` starts the program with descriptor 1 closed, so the next file it opens could
  // take number 1.
  const std::string cmd = Quote(RAVELIN_CLI) + " check -k " + Quote(keys) + " --report " + Quote(report) + " " +
                          Quote(telegram) + " >&- 2>" + Quote(err);
  const int raw = std::system(cmd.c_str());
  // Status 1 comes from the verdict line's failed write, while the check itself found the telegram
  // intact.
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(Slurp(err), "1 geprüft: 1 unversehrt, 0 FALSCH, 0 nicht prüfbar\nravelin-cli: Fehler beim Schreiben der Ausgabe\n");
  const std::string page = Slurp(report);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // If the temporary file had become descriptor 1, the verdict line ending in kIntact would appear
  // in the page.
  EXPECT_EQ(page.find(kIntact + "\n"), std::string::npos);
}

// A reader that left before the first line: without a report the run may end
// at once; with one, the check and the report go to their end.
TEST_F(CliGuardTest, AReaderThatLeftEndsTheLinesNotTheReport) {
  const std::string report = room + "/r.html";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // With the read end closed before the spawn, the first write to the pipe fails at once.
  close(fds[0]);  // nobody will read
  const pid_t pid = Spawn({"check", "-k", keys, "--report", report, telegram, telegram}, fds[1], room + "/err");
  // The child now holds the only write end.
  close(fds[1]);
  ASSERT_GT(pid, 0);
  // Status 1 rather than 1013 (SIGPIPE is 13) shows the program survived the broken pipe and
  // exited itself.
  EXPECT_EQ(WaitFor(pid), 1);
  EXPECT_EQ(Slurp(room + "/err"),
            "2 geprüft: 2 unversehrt, 0 FALSCH, 0 nicht prüfbar\nravelin-cli: Fehler beim Schreiben der Ausgabe\n");
  // The report's summary counts both telegrams, so the run went on to its end after the lines
  // failed.
  EXPECT_NE(Slurp(report).find("<b>2 geprüft: 2 unversehrt, 0 FALSCH, 0 nicht prüfbar</b>"), std::string::npos);
}

// A FIFO without a writer holds the run in place while the signal comes.
TEST_F(CliGuardTest, AnInterruptLeavesTheOldReportAndNoTemporaryFile) {
  const std::string fifo = room + "/wartet.DSfG";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string report = In("r.html", "alt");
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    // The verdict lines are not under test here, so they go to /dev/null.
    const int out = open("/dev/null", O_WRONLY);
    // With -j 1 the files are taken one after the other, and opening the FIFO without a writer
    // stops the run there.
    const pid_t pid = Spawn({"check", "-j", "1", "-k", keys, "--report", report, telegram, fifo}, out, room + "/err");
    close(out);
    ASSERT_GT(pid, 0);
    // The temporary file is made before the check starts; the FIFO then blocks it.
    for (int i = 0; i < 2000 && Entries(room).size() < 6; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Entries(room).size(), 6u);  // a.DSfG, err, keys.csv, r.html, wartet.DSfG and the temporary file
    kill(pid, c.signal);
    // 130 is 128 + SIGINT (2) and 143 is 128 + SIGTERM (15), both returned as ordinary exit
    // statuses.
    EXPECT_EQ(WaitFor(pid), c.status);
    EXPECT_EQ(Entries(room), (std::vector<std::string>{"a.DSfG", "err", "keys.csv", "r.html", "wartet.DSfG"}));
    EXPECT_EQ(Slurp(report), "alt");
  }
}

TEST_F(CliGuardTest, NamesAndHeaderTextsThatCouldPoseAreShownVisibly) {
  TelegramParts esc = Parts('B', 1);
  // Terminal escape sequences ahead of the identification could redraw the line above if printed
  // raw.
  esc.identification = "\x1B[1A\x1B[2K" "Geraet B";
  const struct {
    const char* what;
    std::string name;
    std::string telegram;
    std::string shownName;
    std::string shownIdentification;
    std::string remark;  // behind the verdict line
  } cases[] = {
      {"right-to-left override", "rechnung\xE2\x80\xAEgsfd.DSfG", BuildTelegram(Parts('B', 1)),
       "rechnung\\u{202E}gsfd.DSfG", "Geraet B", ""},
      {"escape sequence in the name", "\x1B[2Jx.DSfG", BuildTelegram(Parts('B', 1)), "\\x1B[2Jx.DSfG", "Geraet B", ""},
      // Not the key line's identification, so told, and made visible there too.
      {"escape sequence in the identification", "kopf.DSfG", BuildTelegram(esc), "kopf.DSfG",
       "\\x1B[1A\\x1B[2KGeraet B", " – Kennung im Kopf „\\x1B[1A\\x1B[2KGeraet B“, Schlüssel von „Geraet B“"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = In(c.name, c.telegram);
    const std::string shown = room + "/" + c.shownName;
    Result text = Run({"check", "-k", keys, "--report", room + "/r.html", path});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, shown + ": " + kIntact + c.remark + "\n");
    const std::string page = Slurp(room + "/r.html");
    EXPECT_NE(page.find("<td class=\"path\">" + shown + "</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>" + c.shownIdentification + "</td>"), std::string::npos);
    // The page must not hold the raw escape byte or the raw override bytes anywhere.
    EXPECT_EQ(page.find('\x1B'), std::string::npos);
    EXPECT_EQ(page.find("\xE2\x80\xAE"), std::string::npos);
    Result csv = Run({"check", "--csv", "-k", keys, path});
    EXPECT_EQ(csv.status, 0);
    // CSV rows end in CRLF, so the shown name must start a row.
    EXPECT_NE(csv.out.find("\r\n" + shown + ";"), std::string::npos);
    EXPECT_NE(csv.out.find(";B;" + c.shownIdentification + ";"), std::string::npos);
    Result show = Run({"show", path});
    EXPECT_NE(show.out.find("Absender-Kennung: " + c.shownIdentification + "\n"), std::string::npos);
    // JSON keeps the texts exact, escaped as JSON escapes them.
    Result j = Run({"check", "--json", "-k", keys, path});
    const json object = json::parse(j.out);
    // JSON keeps the real path; the escape byte is written there as a JSON escape, hence no raw
    // byte.
    EXPECT_EQ(object["file"], path);
    EXPECT_EQ(object["telegram"]["sender_id"], c.telegram == BuildTelegram(esc) ? esc.identification : "Geraet B");
    // All these names are valid UTF-8, so JSON needs no hex copy of their bytes.
    EXPECT_FALSE(object.contains("file_bytes"));
    EXPECT_EQ(j.out.find('\x1B'), std::string::npos);
    // Removing each case's telegram keeps the cases apart; r.html is simply overwritten by the
    // next case.
    fs::remove(path);
  }
}

TEST_F(CliGuardTest, TwoNamesThatAreNotUtf8StayApartInJson) {
  // The bytes E4 and F6 are not valid UTF-8 here, so JSON text cannot show the two names apart.
  const std::string intact = In("z\xE4hler.DSfG", BuildTelegram(Parts('B', 1)));
  const std::string falsch = In("z\xF6hler.DSfG", Tampered(Parts('B', 1), 3));
  Result r = Run({"check", "--json", "-j", "1", "-k", keys, intact, falsch});
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  const json first = json::parse(lines[0]), second = json::parse(lines[1]);
  EXPECT_EQ(first["file"], second["file"]);  // JSON text cannot hold the stray byte
  const auto bytesOf = [](const json& o) {
    const std::string hex = o.value("file_bytes", "");
    std::string bytes;
    // Each pair of hex digits gives one byte, e.g. "7a" is 'z'. A missing file_bytes decodes to an
    // empty string, and the comparison then fails.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
  };
  EXPECT_EQ(bytesOf(first), intact);
  EXPECT_EQ(bytesOf(second), falsch);
  EXPECT_EQ(first["intact"], true);
  EXPECT_EQ(second["intact"], false);
}

TEST_F(CliGuardTest, KeysTellsWhatANulHidesAndReadsUtf16) {
  const TestKey b = MakeKey(1);
  const std::string line = KeyFileLine('B', "Geraet B", b);
  // The listing shortens each key to its first four characters, an ellipsis, and the tail from
  // index 43.
  const std::string shortKeys = ", X " + b.x.substr(0, 4) + "…" + b.x.substr(43) + ", Y " + b.y.substr(0, 4) + "…" +
                                b.y.substr(43);
  Result nul = Run({"keys", In("nul.csv", line + std::string("C;K;\0;", 6) + "\r\n" + line + "D;x")});
  EXPECT_EQ(nul.status, 0);
  EXPECT_EQ(nul.out, "Zeile 1: gültig: Adresse B, Kennung Geraet B" + shortKeys + "\n" +
                         "Zeile 2: nicht gelesen: NUL-Byte in der Zeile\n"
                         "Zeile 3: nicht gelesen: hinter einem NUL-Byte in Zeile 2\n"
                         "Zeile 4: nicht gelesen: hinter einem NUL-Byte in Zeile 2\n"
                         "1 Datei, 1 Schlüssel, 0 Konflikte\n");

  // What PowerShell and Excel's "Unicode-Text" write: UTF-16 behind its byte-order mark.
  const std::string text = "B;S\xFC" "d;" + b.x + ";" + b.y + ";\r\n";
  // FF FE marks little-endian UTF-16 and FE FF big-endian. Widening each byte to a 16-bit unit is
  // enough, as every character here is below 0x100.
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (const char c : text) {
    le += c;
    le += '\0';
    be += '\0';
    be += c;
  }
  // Both passes write the same file name, so each run reads only that pass's encoding.
  for (const std::string& bytes : {le, be}) {
    const std::string file = In("unicode.csv", bytes);
    Result listed = Run({"keys", file});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "Zeile 1: gültig: Adresse B, Kennung Süd" + shortKeys + "\n1 Datei, 1 Schlüssel, 0 Konflikte\n");
    Result checked = Run({"check", "-k", file, telegram});
    EXPECT_EQ(checked.status, 0);
    // The key's identification Süd differs from the header's, so the verdict line names both.
    EXPECT_EQ(checked.out, telegram + ": " + kIntact + " – Kennung im Kopf „Geraet B“, Schlüssel von „Süd“\n");
  }
}

}  // namespace
