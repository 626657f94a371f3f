// SPDX-License-Identifier: Apache-2.0
// ravelin-cli output that cannot mislead: escaped file names, German usage
// errors, verdicts on the output as soon as they are due, and the listing of
// a key file line by line.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/cli/CliSupport.h"

using namespace ravelin::clitest;
using namespace ravelin::fixture;
using nlohmann::json;

namespace {

// Each case writes an intact telegram under a troublesome name. Control bytes, DEL and bytes that
// are not valid UTF-8 (stray, C1 or overlong) print as \xHH; tab and line feed print as \t and \n;
// a backslash is doubled; valid UTF-8 such as ö stays.
TEST_F(CliTest, FileNamesInVerdictLinesAreEscaped) {
  const std::string good = BuildTelegram(Parts('B', 1));
  const std::string keys = KeyFile();
  const struct {
    const char* name;
    std::string file;     // the file's own name
    std::string printed;  // how the verdict line shows it
  } cases[] = {
      {"line feed", "a\nb.DSfG", "a\\nb.DSfG"},
      {"tab and backslash", "a\tb\\c.DSfG", "a\\tb\\\\c.DSfG"},
      {"escape sequence", "\x1B[2Jx.DSfG", "\\x1B[2Jx.DSfG"},
      {"delete", "d\x7F.DSfG", "d\\x7F.DSfG"},
      {"C1 control", "c\xC2\x9B" "1m.DSfG", "c\\xC2\\x9B1m.DSfG"},
      {"not UTF-8", "lat\xE4.DSfG", "lat\\xE4.DSfG"},
      {"overlong UTF-8", "o\xC0\xAF.DSfG", "o\\xC0\\xAF.DSfG"},
      {"umlaut stays", "Köln.DSfG", "Köln.DSfG"},
      // The whole name is quoted; the folder part is shown as the test expects below.
      {"verdict look-alike", "x.DSfG: Signatur überprüft", "x.DSfG: Signatur überprüft"},
      {"quote inside a quoted name", "a\"b: c.DSfG", "a\\\"b: c.DSfG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.file, good);
    // Path("") yields the folder with a trailing separator, so dir plus the printed name is the
    // whole path as shown.
    const std::string dir = Path("");
    Result r = Run({"check", "-k", keys, path});
    EXPECT_EQ(r.status, 0);
    // A name containing ": " is shown in double quotes so it cannot pass for the separator before
    // a verdict; inside the quotes, a double quote is escaped with a backslash.
    const bool quoted = c.file.find(": ") != std::string::npos;
    const std::string shown = quoted ? "\"" + dir + c.printed + "\"" : dir + c.printed;
    EXPECT_EQ(r.out, shown + ": " + kIntact + "\n");
    // JSON keeps the name exact where JSON can carry it.
    if (c.file.find('\xE4') == std::string::npos && c.file.find('\xC0') == std::string::npos) {
      Result j = Run({"check", "--json", "-k", keys, path});
      EXPECT_EQ(json::parse(j.out)["file"], path);
    }
    fs::remove(path);
  }
}

// Each usage error writes "ravelin-cli: ", a German message and a help line to standard error,
// exits with status 2 and writes nothing to standard output. -j accepts only 1 to 1024, so a word,
// 0 and -3 all give the same message.
TEST_F(CliTest, UsageErrorsAreGerman) {
  const std::string t = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  const std::string keys = KeyFile();
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"check", "-k", keys}, "keine Telegramm-Datei angegeben"},
      {{"check", "-k"}, "Fehler im Aufruf: einer Option fehlt ihr Wert oder sie hat zu viele"},
      {{"check", "-k", keys, "-j", "zwei", t}, "-j braucht eine Anzahl von 1 bis 1024"},
      {{"check", "-k", keys, "-j", "0", t}, "-j braucht eine Anzahl von 1 bis 1024"},
      {{"check", "-k", keys, "-j", "-3", t}, "-j braucht eine Anzahl von 1 bis 1024"},
      {{"check", "-k", keys, "--unbekannt", t}, "Fehler im Aufruf: unerwartetes Argument"},
      {{"pruefen", t}, "Fehler im Aufruf: unerwartetes Argument"},
      {{"show"}, "keine Telegramm-Datei angegeben"},
      {{"keys"}, "keine Schlüssel-Datei angegeben"},
      {{}, "Befehl fehlt: check, values, show, keys oder journal"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ravelin-cli: " + c.message + "\nHilfe: ravelin-cli --help\n");
  }
}

TEST_F(CliTest, HelpSaysTheSignatureCoversTheUserDataOnly) {
  // Both the top-level help and check's help must say that the signature covers only the user
  // data.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"check", "--help"}}) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Die Signatur deckt nur die Nutzdaten"), std::string::npos);
    // CLI11's own English labels must not show.
    for (const char* english : {"Usage", "OPTIONS", "Positionals", "REQUIRED", "Subcommands"})
      EXPECT_EQ(r.out.find(english), std::string::npos) << english;
  }
}

// A FIFO named on the command line waits for its writer: the verdict on the
// telegram before it must already be on the output while it waits.
TEST_F(CliTest, VerdictsAreOnTheOutputBeforeALaterInputBlocks) {
  // good comes before the FIFO, so its verdict is due before the program blocks opening the FIFO.
  const std::string good = Write("vorher.DSfG", BuildTelegram(Parts('B', 1)));
  const std::string fifo = Path("wartet.DSfG");
  // A FIFO left at this path would make mkfifo fail, so any old entry is removed first.
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string out = Path("fifo.out");
  // The shell starts the program in the background and prints its process id; standard error is
  // dropped.
  const std::string cmd = Quote(RAVELIN_CLI) + " check -j 1 -k " + Quote(KeyFile()) + " " + Quote(good) + " " +
                          Quote(fifo) + " >" + Quote(out) + " 2>/dev/null & echo $!";
  FILE* shell = popen(cmd.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  int pid = 0;
  ASSERT_EQ(fscanf(shell, "%d", &pid), 1);
  pclose(shell);
  std::string seen;
  // Polls every 50 ms, up to 200 times (10 s in all), until a full first line is in the output
  // file.
  for (int i = 0; i < 200 && seen.find('\n') == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    seen = Slurp(out);
  }
  EXPECT_EQ(seen, good + ": " + kIntact + "\n");
  // Give the FIFO its writer so the run ends, then look at the whole output.
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  close(writer);
  // kill with signal 0 only probes whether the process still exists; the loop waits up to 10 s for
  // it to end.
  for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Slurp(out), good + ": " + kIntact + "\n" + fifo + ": " + kNoStart + "\n");
}

// Each line of the key file is listed with its verdict and reason, then the tally; the byte-order
// mark before the header does not shift the line numbers.
TEST_F(CliTest, KeysListsEveryLineWithItsReason) {
  const TestKey b = MakeKey(1);
  // The lines are: a header, a B line whose identification holds byte 0xFC, a '[' address wrapped
  // in 0xA0 blanks (listed as Ä), "B;x" with only one ';', and a C line without a line end.
  const std::string keyFile = Write("liste.csv",
                                    "\xEF\xBB\xBF" "EADR;Kennung;Key_x;Key_y\r\n" +
                                        KeyFileLine('B', "S\xFC" "d-West", b) + "\xA0[\xA0;Ost;" + b.x + ";" + b.y +
                                        "\r\nB;" + b.x + "\r\n" + "C;K;" + b.x + ";" + b.y);
  Result r = Run({"keys", keyFile});
  EXPECT_EQ(r.status, 0);
  // Key texts are shortened to the first four characters, then "…", then the characters from index
  // 43 on, which are the last five of a 48-character text.
  const std::string shortX = b.x.substr(0, 4) + "…" + b.x.substr(43);
  const std::string shortY = b.y.substr(0, 4) + "…" + b.y.substr(43);
  EXPECT_EQ(r.out,
            "Zeile 1: übersprungen: Adresse länger als ein Zeichen\n"
            "Zeile 2: gültig: Adresse B, Kennung Süd-West, X " + shortX + ", Y " + shortY + "\n" +
            "Zeile 3: gültig: Adresse Ä, Kennung Ost, X " + shortX + ", Y " + shortY + "\n" +
            "Zeile 4: übersprungen: kein zweites \";\"\n"
            "Zeile 5: nicht gelesen: Zeilenende fehlt\n"
            "1 Datei, 2 Schlüssel, 0 Konflikte\n");
  EXPECT_EQ(r.err, "");

  Result j = Run({"keys", "--json", keyFile});
  EXPECT_EQ(j.status, 0);
  const std::vector<std::string> lines = Lines(j.out);
  // Five key lines and the summary make six JSON lines.
  ASSERT_EQ(lines.size(), 6u);
  const json first = json::parse(lines[0]), second = json::parse(lines[1]), third = json::parse(lines[2]);
  EXPECT_EQ(first["file"], keyFile);
  EXPECT_TRUE(second["version"].is_null());
  EXPECT_EQ(json::parse(lines[5])["summary"], "1 Datei, 2 Schlüssel, 0 Konflikte");
  EXPECT_EQ(json::parse(lines[5])["keys"], 2);
  EXPECT_EQ(first["line"], 1);
  EXPECT_EQ(first["valid"], false);
  EXPECT_EQ(first["reason"], "Adresse länger als ein Zeichen");
  EXPECT_TRUE(first["x"].is_null());
  EXPECT_EQ(second["valid"], true);
  EXPECT_TRUE(second["reason"].is_null());
  EXPECT_EQ(second["address"], "B");
  EXPECT_EQ(second["identification"], "Süd-West");
  EXPECT_EQ(second["x"], b.x);
  EXPECT_EQ(second["y"], b.y);
  EXPECT_EQ(third["address"], "[");  // JSON keeps the file's own letter
}

// A file with no valid key still gets its listing, but the run exits with status 2 and the reason
// on standard error; a missing file gets no listing at all.
TEST_F(CliTest, KeysWithoutAValidLineOrUnreadable) {
  Result none = Run({"keys", Write("keine.csv", "K\nB;K;123;456\n")});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "Zeile 1: übersprungen: kein zweites \";\"\nZeile 2: übersprungen: X nicht 48 Zeichen lang\n"
                      "1 Datei, 0 Schlüssel, 0 Konflikte; 1 Datei unbrauchbar\n");
  EXPECT_EQ(none.err, "Schlüsseldatei enthält keine gültigen Schlüssel\n");

  Result missing = Run({"keys", Path("fehlt.csv")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "Fehler beim Öffnen der Schlüssel-Datei\n");
}

// A key file saved by a Windows editor: a byte-order mark in front and
// non-breaking blanks around the fields no longer lose the key.
TEST_F(CliTest, KeyFileWithByteOrderMarkAndNonBreakingBlanksChecksIntact) {
  // The key line's identification "Station" differs from the header's "Geraet B", so the note
  // follows the verdict.
  const TestKey b = MakeKey(1);
  const std::string keys =
      Write("windows.csv", "\xEF\xBB\xBF" "B;Station;\xA0" + b.x + "\xA0;" + b.y + "\xA0\r\n");
  const std::string t = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  Result r = Run({"check", "-k", keys, t});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, t + ": " + kIntact + " – Kennung im Kopf „Geraet B“, Schlüssel von „Station“\n");
}

}  // namespace
