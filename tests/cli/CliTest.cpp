// SPDX-License-Identifier: Apache-2.0
// ravelin-cli end to end: the program runs as a process on telegrams and key
// files written by the fixture library; the expected texts are written out
// here by hand.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/fixture/TelegramFixture.h"

#include "tests/cli/CliSupport.h"

using namespace ravelin::clitest;
using namespace ravelin::fixture;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A telegram from B signed with key 1, which KeyFile lists for B, gives one verdict line "path:
// message" on standard output, the tally on standard error, and status 0.
TEST_F(CliTest, IntactTelegramGivesOneLineAndStatus0) {
  std::string t = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  Result r = Run({"check", "-k", KeyFile(), t});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, t + ": " + kIntact + "\n");
  EXPECT_EQ(r.err, "1 geprüft: 1 unversehrt, 0 FALSCH, 0 nicht prüfbar\n");
}

// Nine telegrams, one for each kind of verdict. With -j 1 the lines come in the order of the
// arguments, and a run with any verdict other than intact ends with status 1.
TEST_F(CliTest, MixedVerdictsInArgumentOrderAndStatus1) {
  std::string keys = KeyFile();
  TelegramParts noKind = Parts('B', 1);
  // With this query kind the program refuses the telegram as unsuitable, as the expected message
  // below says.
  noKind.queryKind = "A";
  TelegramParts otherKey = Parts('C', 3);  // C's key file entry is key 2
  std::string badBcc = BuildTelegram(Parts('B', 1));
  // The last byte is swapped between '!' and '"'. The conditional makes the new byte differ
  // whatever the old one was, and the expected verdict for this file is "BCC fehlerhaft".
  badBcc.back() = (badBcc.back() == '!') ? '"' : '!';
  // D has no line in KeyFile, so its verdict is kNoKey. C signed with key 3 meets the key-2 line
  // and reads FALSCH, while C signed with key 2 is intact.
  std::vector<std::pair<std::string, std::string>> cases = {
      {Write("ok.DSfG", BuildTelegram(Parts('B', 1))), kIntact},
      {Write("tampered.DSfG", Tampered(Parts('B', 1), 7)), kFalseOneLine},
      {Path("missing.DSfG"), kOpenFailed},
      {Write("bcc.DSfG", badBcc), "Fehlerhaftes Telegramm: BCC fehlerhaft"},
      {Write("query.DSfG", BuildTelegram(noKind)),
       "Telegramm ungeeignet: Telegramm ist keine Archivabfrage nach Ordnungsnummer oder Zeitstempel"},
      {Write("d.DSfG", BuildTelegram(Parts('D', 3))), kNoKey},
      {Write("c-other.DSfG", BuildTelegram(otherKey)), kFalseOneLine},
      {Write("c.DSfG", BuildTelegram(Parts('C', 2))), kIntact},
      // The header's "Geraet [" is not the identification of the key's line: told behind the verdict.
      {Write("ae.DSfG", BuildTelegram(Parts('[', 4))),
       kIntact + " – Kennung im Kopf „Geraet [“, Schlüssel von „Geraet Ae“"},
  };
  std::vector<std::string> args = {"check", "-j", "1", "-k", keys};
  std::string expected;
  // Each path is pushed as an argument and its expected line appended in the same pass, so both
  // keep the order of the cases.
  for (const auto& [path, message] : cases) {
    args.push_back(path);
    expected += path + ": " + message + "\n";
  }
  // Tally for the nine: ok, c and ae are intact (3); tampered and c-other are FALSCH (2); missing,
  // bcc, query and d cannot be checked (4), and only d lacks a key (1).
  Result r = Run(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, expected);
  // Standard output keeps one line per telegram; the count stands on standard error.
  EXPECT_EQ(r.err, "9 geprüft: 3 unversehrt, 2 FALSCH, 4 nicht prüfbar (davon 1 ohne Schlüssel)\n");
}

// Each unusable key source stops the run before any telegram is checked: status 2, its own message
// on standard error, and an empty standard output.
TEST_F(CliTest, KeyFileThatCannotBeUsedStopsWithStatus2) {
  std::string t = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  // The folder case uses a comma expression, so the empty folder exists before its path enters the
  // list.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Path("no-such-keys.csv"), "Fehler beim Öffnen der Schlüssel-Datei\n"},
      // A folder is a key folder: one without a usable key file gives no key.
      {(fs::create_directories(dir_ / "leer"), Path("leer")),
       "ravelin-cli: Keine Schlüssel-Datei mit gültigen Schlüsseln gefunden (0 Dateien, 0 Schlüssel, 0 Konflikte)\n"},
      {Write("empty.csv", ""), "Schlüsseldatei enthält keine gültigen Schlüssel\n"},
      // One key line without a line end is never read.
      {Write("noeol.csv", "B;x;" + MakeKey(1).x + ";" + MakeKey(1).y + ";"),
       "Schlüsseldatei enthält keine gültigen Schlüssel\n"},
  };
  // Every case checks the same intact telegram, so only the key source decides the outcome.
  // Streaming keys after each EXPECT names the failing case.
  for (const auto& [keys, message] : cases) {
    Result r = Run({"check", "-k", keys, t});
    EXPECT_EQ(r.status, 2) << keys;
    EXPECT_EQ(r.err, message) << keys;
    EXPECT_EQ(r.out, "") << keys;
  }
}

// The key can come as X and Y texts instead of a file. They are then tried for every telegram, and
// a malformed text gives a verdict line rather than a usage error.
TEST_F(CliTest, KeyGivenAsTexts) {
  std::string b = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  std::string c = Write("c.DSfG", BuildTelegram(Parts('C', 2)));
  TestKey k = MakeKey(1);
  // These are lowercased copies of both texts; the second run below shows that letter case in them
  // does not change the verdict.
  std::string lowerX = k.x, lowerY = k.y;
  for (auto* s : {&lowerX, &lowerY})
    for (char& ch : *s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));

  Result r = Run({"check", "-x", k.x, "-y", k.y, b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, b + ": " + kIntact + "\n");

  r = Run({"check", "-x", lowerX, "-y", lowerY, b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, b + ": " + kIntact + "\n");

  // The same texts serve every telegram, whatever its sender.
  r = Run({"check", "-x", k.x, "-y", k.y, b, c});
  // c is signed with key 2 while the texts are key 1, so it reads FALSCH and the run ends with
  // status 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, b + ": " + kIntact + "\n" + c + ": " + kFalseOneLine + "\n");

  // An X one character short is reported on the verdict line with status 1, not as a usage error
  // with status 2. A Y one character long, below, gives the matching Y message.
  r = Run({"check", "-x", k.x.substr(1), "-y", k.y, b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, b + ": Öffentlicher Schlüssel Teil 1 (X) fehlerhaft\n");

  r = Run({"check", "-x", k.x, "-y", k.y + "0", b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, b + ": Öffentlicher Schlüssel Teil 2 (Y) fehlerhaft\n");
}

// --json writes one JSON object per telegram, each on its own line, with null where a value is
// absent.
TEST_F(CliTest, JsonLinesParseWithFieldsAndNulls) {
  std::string keys = KeyFile();
  TelegramParts full = Parts('[', 4);
  full.receiver = ']';
  full.keyVersion = 3;
  // bare keeps B's key but drops sender and identification, so no key line can be chosen for it.
  TelegramParts bare = Parts('B', 1);
  bare.sender.reset();
  bare.identification.reset();
  std::string fullPath = Write("full.DSfG", BuildTelegram(full));
  std::string barePath = Write("bare.DSfG", BuildTelegram(bare));
  // Flipping user-data byte 3 after signing leaves B's key line tried but not verifying.
  std::string tamperedPath = Write("tampered.DSfG", Tampered(Parts('B', 1), 3));
  std::string missing = Path("missing.DSfG");

  Result r = Run({"check", "--json", "-k", keys, fullPath, barePath, tamperedPath, missing});
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> lines = Lines(r.out);
  // ASSERT ends the test before o is indexed when the line count is not four.
  ASSERT_EQ(lines.size(), 4u);
  std::vector<json> o;
  for (const auto& line : lines) o.push_back(json::parse(line));

  EXPECT_EQ(o[0]["file"], fullPath);
  EXPECT_EQ(o[0]["intact"], true);
  EXPECT_EQ(o[0]["message"], kIntact);
  // The hash covers the file's bytes exactly as written, read back here with Slurp.
  EXPECT_EQ(o[0]["sha256"], Sha256Hex(Slurp(fullPath)));
  EXPECT_TRUE(o[0]["reason"].is_null());
  const json& t = o[0]["telegram"];
  EXPECT_EQ(t["receiver"], "]");  // as it stands in the file, not as the view shows it
  EXPECT_EQ(t["sender"], "[");
  EXPECT_EQ(t["sender_id"], "Geraet [");
  EXPECT_EQ(t["key_version"], 3);
  // signed holds the date and time as separate numbers rather than as one text.
  EXPECT_EQ(t["signed"], json::parse(R"({"year":2008,"month":4,"day":2,"hour":14,"minute":30,"second":5})"));
  // r and s are recomputed from the same user data and key, so they must equal what the program
  // read from the header.
  SignatureHex sig = SignUserData(BuildUserData(full), full.key);
  EXPECT_EQ(t["r"], sig.r);
  EXPECT_EQ(t["s"], sig.s);
  EXPECT_EQ(t["user_data_bytes"], BuildUserData(full).size());
  EXPECT_EQ(t["records"], 2);

  // No sender field: no sender and no key from the file.
  EXPECT_EQ(o[1]["intact"], false);
  EXPECT_EQ(o[1]["message"], kNoKey);
  EXPECT_EQ(o[1]["reason"], "kein Schlüssel");
  EXPECT_TRUE(o[1]["telegram"]["sender"].is_null());
  EXPECT_TRUE(o[1]["telegram"]["sender_id"].is_null());

  EXPECT_EQ(o[2]["message"], kFalse);  // line feeds kept
  EXPECT_EQ(o[2]["reason"], "falscher Schlüssel oder verändert");
  EXPECT_EQ(o[2]["telegram"]["sender"], "B");

  EXPECT_EQ(o[3]["file"], missing);
  EXPECT_EQ(o[3]["intact"], false);
  EXPECT_EQ(o[3]["message"], kOpenFailed);
  EXPECT_TRUE(o[3]["sha256"].is_null());
  EXPECT_EQ(o[3]["reason"], "nicht gefunden");
  EXPECT_TRUE(o[3]["telegram"].is_null());
  // There are nine members in each verdict object and nine in the telegram object, so a field
  // added or dropped fails here.
  for (const json& obj : o) EXPECT_EQ(obj.size(), 9u);
  EXPECT_EQ(t.size(), 9u);

  // The key of each verdict: the line that verified, every key tried, or none.
  const json& used = o[0]["key"]["verified_by"];
  EXPECT_EQ(used["file"], keys);
  EXPECT_EQ(used["line"], 3);
  EXPECT_EQ(used["identification"], "Geraet Ae");
  EXPECT_TRUE(used["version"].is_null());
  EXPECT_EQ(used["fingerprint"], KeyFingerprint(MakeKey(4)));
  EXPECT_EQ(o[0]["key"]["tried"].size(), 1u);
  // text joins file, line and fingerprint as "file:3 · fingerprint".
  EXPECT_EQ(o[0]["key"]["text"], keys + ":3 · " + KeyFingerprint(MakeKey(4)));
  EXPECT_TRUE(o[0]["key"]["note"].is_null());
  EXPECT_EQ(o[1]["key"]["no_key"], true);
  EXPECT_EQ(o[1]["key"]["text"], "kein Schlüssel: Telegramm ohne Absender");
  EXPECT_TRUE(o[2]["key"]["verified_by"].is_null());
  ASSERT_EQ(o[2]["key"]["tried"].size(), 1u);
  EXPECT_EQ(o[2]["key"]["tried"][0]["line"], 1);
  // A file that could not be opened has no key object at all.
  EXPECT_TRUE(o[3]["key"].is_null());
}

TEST_F(CliTest, JsonOfAFileNameThatIsNoUtf8StillParses) {
  // The byte 0xE4 is written raw into the file name, which is then not valid UTF-8.
  std::string t = Write("ger\xE4t.DSfG", BuildTelegram(Parts('B', 1)));  // a Latin-1 name
  Result r = Run({"check", "--json", "-k", KeyFile(), t});
  EXPECT_EQ(r.status, 0);
  // json::parse throws on invalid UTF-8, so a successful parse is itself part of the check.
  json o = json::parse(r.out);
  EXPECT_EQ(o["file"], Path("ger\xEF\xBF\xBDt.DSfG"));  // the stray byte becomes U+FFFD
  EXPECT_EQ(o["intact"], true);
}

// The same 24 arguments, run with 1, 2 and 50 threads, must give byte-identical output in both
// plain and JSON form.
TEST_F(CliTest, TwoThreadsGiveTheSameOutputAsOne) {
  std::string keys = KeyFile();
  std::vector<std::string> args;
  for (int i = 0; i < 24; ++i) {
    // Every third telegram (i = 0, 3, 6, …) comes from C with its key 2; the rest come from B with
    // key 1.
    TelegramParts p = Parts(i % 3 == 0 ? 'C' : 'B', i % 3 == 0 ? 2 : 1);
    // A third record carrying i makes each telegram's user data differ.
    p.records.push_back({"caaad", std::to_string(i), "47F3A1C2", std::to_string(100 + i), "0"});
    std::string name = "many" + std::to_string(i) + ".DSfG";
    // The tampered test comes first: i = 4, 9, 14 and 19 are tampered. Of the rest, i = 6, 13 and
    // 20 name gone.DSfG, which is never written, so the same missing path appears three times.
    args.push_back(i % 5 == 4 ? Write(name, Tampered(p, 2)) : i % 7 == 6 ? Path("gone.DSfG") : Write(name, BuildTelegram(p)));
  }
  for (const char* format : {"", "--json"}) {
    auto run = [&](const char* threads) {
      std::vector<std::string> a = {"check", "-k", keys, "-j", threads};
      // The empty format adds no option, giving the plain output.
      if (*format) a.push_back(format);
      a.insert(a.end(), args.begin(), args.end());
      return Run(a);
    };
    Result one = run("1"), two = run("2"), many = run("50");  // more threads than telegrams
    // Tampered and missing files are among the 24, so every run ends with status 1.
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(many.status, 1);
    // There is one output line per argument, repeated missing paths included, so 24 lines.
    EXPECT_EQ(Lines(one.out).size(), args.size());
    EXPECT_EQ(one.out, two.out) << format;
    EXPECT_EQ(one.out, many.out) << format;
  }
}

// 2000 records push the user data past 65,535 bytes, the largest value a 16-bit count holds, and
// the whole telegram must still verify.
TEST_F(CliTest, UserDataLongerThan65535BytesAreVerifiedWhole) {
  TelegramParts p = Parts('B', 1);
  p.records.clear();
  for (int i = 0; i < 2000; ++i)
    p.records.push_back({"caaad", std::to_string(1000000 + i), "47F3A1C0", std::to_string(i), "0", "ABCD"});
  // ASSERT keeps the test from passing on data that is too short.
  ASSERT_GT(BuildUserData(p).size(), 65535u);
  std::string t = Write("long.DSfG", BuildTelegram(p));
  Result r = Run({"check", "-k", KeyFile(), t});
  EXPECT_EQ(r.out, t + ": " + kIntact + "\n");
  EXPECT_EQ(r.status, 0);
  // A change near the end, beyond the first 65,535 bytes, is caught.
  std::string u = Write("long-tampered.DSfG", Tampered(p, BuildUserData(p).size() - 10));
  r = Run({"check", "-k", KeyFile(), u});
  EXPECT_EQ(r.out, u + ": " + kFalseOneLine + "\n");
}

// Each call breaks the command line in one way: no command, an unknown command, no key, no
// telegram, a key file together with texts, only one of -x and -y, a thread count of 0 or a word,
// an unknown option, show without a file, or two output formats at once.
TEST_F(CliTest, UsageErrorsGiveStatus2) {
  std::string t = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  std::string keys = KeyFile();
  TestKey k = MakeKey(1);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"verify", t},
      {"check", t},                                  // no key
      {"check", "-k", keys},                         // no telegram
      {"check", "-k", keys, "-x", k.x, "-y", k.y, t},
      {"check", "-x", k.x, t},
      {"check", "-y", k.y, t},
      {"check", "-k", keys, "-j", "0", t},
      {"check", "-k", keys, "-j", "zwei", t},
      {"check", "-k", keys, "--unknown", t},
      {"show"},
      {"show", "--json", "--csv", t},
  };
  for (const auto& args : cases) {
    Result r = Run(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    // Each case gives status 2, nothing on standard output and a pointer to the help on standard
    // error.
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_EQ(r.out, "") << joined;
    EXPECT_NE(r.err.find("ravelin-cli --help"), std::string::npos) << joined;
  }
}

// --version prints five lines with fixed labels; where the source state or build time cannot be
// known, it says unbekannt.
TEST_F(CliTest, VersionAndHelp) {
  Result r = Run({"--version"});
  EXPECT_EQ(r.status, 0);
  // The version, then source, build date, file and its SHA-256 (held to git
  // and sha256sum by tests/dist/IdentityTest.sh).
  const std::regex identity(
      "ravelin-cli 1\\.0\n"
      "Quellstand: (Commit [0-9a-f]{40}(, geändert)?|Quellbaum-SHA-256 [0-9a-f]{64}|unbekannt)\n"
      "Erstellt: ([0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} UTC|unbekannt)\n"
      "Programmdatei: /.*/ravelin-cli\n"
      "SHA-256: [0-9a-f]{64}\n");
  // regex_match needs the whole output, final line feed included, to fit the pattern.
  EXPECT_TRUE(std::regex_match(r.out, identity)) << r.out;
  EXPECT_EQ(r.err, "");
  // The top-level help names both commands used here and the exit statuses; check's own help names
  // the key file.
  r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("check"), std::string::npos);
  EXPECT_NE(r.out.find("show"), std::string::npos);
  EXPECT_NE(r.out.find("Exit-Status"), std::string::npos);
  r = Run({"check", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Schlüssel-Datei"), std::string::npos);
}

// show runs without a key, so any 48-character R and S texts will do. These two are fixed so the
// view can be compared whole.
const std::string kR = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
const std::string kS = "FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210";

// The view maps receiver ']' to Ü and sender '\' to Ö, turns the Windows-1252 identification into
// UTF-8, and writes the date without leading zeros. Table columns are padded by characters: "1 °C"
// is five bytes but four characters, padded to 8, the width of "Inhalt" plus two blanks.
TEST_F(CliTest, ShowWritesTheViewAndAnAlignedTable) {
  TelegramParts p;
  p.receiver = ']';
  p.sender = '\\';
  p.identification = "Kennung \xE4\xF6";  // "äö" in Windows-1252
  p.keyVersion = 12;
  p.r = kR;
  p.s = kS;
  // The second record has only five fields, so its checksum shows as ---; its all-zero stamp shows
  // as the start of 1970.
  p.records = {{"caaad", "12.5", "47F3A1C0", "7", "0", "AB"}, {"x", "1 \xB0" "C", "00000000", "8", "0"}};
  Result r = Run({"show", Write("show.DSfG", BuildTelegram(p))});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Empfänger: Ü\n"
            "Absender: Ö\n"
            "Absender-Kennung: Kennung äö\n"
            "Version: 12\n"
            "vom: 2.4.2008\n"
            "um: 14:30:5\n"
            "Teil 1 ( R ): " + kR + "\n"
            "Teil 2 ( S ): " + kS + "\n"
            "\n"
            "DEL    Inhalt  Datum / Zeit          Ord.Nr.  Status  Prüfsumme\n"
            "caaad  12.5    02.04.2008, 15:09:52  7        0       AB\n"
            "x      1 °C    01.01.1970, 00:00:00  8        0       ---\n");
}

// Without a sender field, the sender and identification lines stay empty. A control byte inside a
// field is written as \x1B, and a stamp that is not eight digits shows as ungültig.
TEST_F(CliTest, ShowWithoutSenderAndWithControlBytes) {
  TelegramParts p;
  p.sender.reset();
  p.r = kR;
  p.s = kS;
  p.records = {{"a\x1b[2Jb", "1", "0000000", "1", "0"}};  // ESC inside a field; a stamp of seven digits
  Result r = Run({"show", Write("bare.DSfG", BuildTelegram(p))});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines = Lines(r.out);
  // Eight header lines, the blank line, the heading and one row make 11 lines.
  ASSERT_EQ(lines.size(), 11u);
  // The receiver is not set here and shows as A.
  EXPECT_EQ(lines[0], "Empfänger: A");
  EXPECT_EQ(lines[1], "Absender:");
  EXPECT_EQ(lines[2], "Absender-Kennung:");
  EXPECT_EQ(lines[10], "a\\x1B[2Jb  1       ungültig      1        0       ---");  // the ESC made visible
  // No raw ESC byte reaches the output anywhere.
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// A receiver byte of 0 stands in JSON as the one character U+0000, as it
// stands in the file, and shows nothing in the view.
TEST_F(CliTest, ReceiverByteZero) {
  TelegramParts p;
  p.receiver = '\0';
  p.sender.reset();
  p.r = kR;
  p.s = kS;
  const std::string path = Write("nul-receiver.DSfG", BuildTelegram(p));
  Result r = Run({"show", "--json", path});
  EXPECT_EQ(r.status, 0);
  json o = json::parse(r.out);
  // The expected value is built as a one-character string, since a plain "" literal would stop at
  // the NUL.
  EXPECT_EQ(o["telegram"]["receiver"], std::string(1, '\0'));
  EXPECT_TRUE(o["telegram"]["sender"].is_null());
  r = Run({"show", path});
  EXPECT_EQ(r.status, 0);
  // Only the first line is compared: the label, then nothing before the line feed.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "Empfänger:\n");
}

// CSV uses ';' between fields and CRLF line ends. A field containing ';' or a double quote is
// quoted, with inner quotes doubled; an empty field stays empty; and byte 0xB0 is written as °.
TEST_F(CliTest, ShowCsvQuotesAsRfc4180) {
  TelegramParts p;
  p.r = kR;
  p.s = kS;
  p.records = {{"a;b", "say \"hi\"", "47F3A1C0", "1", "0", "\xB0"}, {"plain", "", "47F3A1C0", "2", "ok"}};
  Result r = Run({"show", "--csv", Write("csv.DSfG", BuildTelegram(p))});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "DEL;Inhalt;Datum / Zeit;Ord.Nr.;Status;Prüfsumme\r\n"
            "\"a;b\";\"say \"\"hi\"\"\";02.04.2008, 15:09:52;1;0;°\r\n"
            "plain;;02.04.2008, 15:09:52;2;ok;---\r\n");
}

// show --json gives the headings, the rows as texts and the header fields. The second record's
// stamp is one above the first and reads one second later, 15:09:53, with --- for its missing
// checksum.
TEST_F(CliTest, ShowJsonParses) {
  TelegramParts p = Parts('B', 1);
  Result r = Run({"show", "--json", Write("j.DSfG", BuildTelegram(p))});
  EXPECT_EQ(r.status, 0);
  json o = json::parse(r.out);
  EXPECT_EQ(o["headings"], json::parse(R"(["DEL","Inhalt","Datum / Zeit","Ord.Nr.","Status","Prüfsumme"])"));
  EXPECT_EQ(o["rows"], json::parse(R"([["caaad","4711.5","02.04.2008, 15:09:52","17","0","AB12"],
                                       ["caaad","4712.0","02.04.2008, 15:09:53","18","0","---"]])"));
  EXPECT_EQ(o["telegram"]["sender"], "B");
  EXPECT_EQ(o["telegram"]["sender_id"], "Geraet B");
  EXPECT_EQ(o["telegram"]["records"], 2);
}

TEST_F(CliTest, ShowOfAnUnreadableTelegramReportsOnStderr) {
  TelegramParts noSignature = Parts('B', 1);
  // With this mask the telegram lacks a signature, as the expected message says.
  noSignature.mask = 0x0008;
  // Thousands of good records, then one of three fields: the whole telegram
  // is read before a row is printed, so not even the good rows appear.
  TelegramParts badLast = Parts('B', 1);
  for (int i = 0; i < 9000; ++i) badLast.records.push_back({"caaad", std::to_string(i), "47F3A1C0", "1", "0"});
  badLast.records.push_back({"caaad", "1", "47F3A1C0"});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Write("badlast.DSfG", BuildTelegram(badLast)), "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms"},
      {Path("missing.DSfG"), kOpenFailed},
      {Write("nosig.DSfG", BuildTelegram(noSignature)), "Telegramm ungeeignet: Signatur fehlt"},
      {Write("nostx.DSfG", "no telegram here"), "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden"},
  };
  for (const auto& [path, message] : cases) {
    // "--" only ends the options, so the third run asks for the plain view; all three formats must
    // fail alike.
    for (const char* format : {"--json", "--csv", "--"}) {
      Result r = Run({"show", format, path});
      // Each gives status 1, the message on standard error and nothing on standard output.
      EXPECT_EQ(r.status, 1) << path;
      EXPECT_EQ(r.err, message + "\n") << path;
      EXPECT_EQ(r.out, "") << path;
    }
  }
}

// The shipped examples must keep their documented verdicts: the changed B copy reads FALSCH, the
// others read intact, and the B view shows its identification and one known row.
TEST_F(CliTest, ExamplesGiveTheDocumentedVerdicts) {
  const std::string dir = RAVELIN_EXAMPLES_DIR;
  Result r = Run({"check", "-k", dir + "/keys.csv", dir + "/B.DSfG", dir + "/B-veraendert.DSfG", dir + "/C.DSfG",
                  dir + "/E.DSfG"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dir + "/B.DSfG: " + kIntact + "\n" + dir + "/B-veraendert.DSfG: " + kFalseOneLine + "\n" + dir +
                       "/C.DSfG: " + kIntact + "\n" + dir + "/E.DSfG: " + kIntact + "\n");
  r = Run({"show", dir + "/B.DSfG"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Absender-Kennung: MRG-Station-Nord\n"), std::string::npos);
  EXPECT_NE(r.out.find("cabad  21.4 °C     02.04.2008, 13:45:00  1024     0       ---\n"), std::string::npos);
}

TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure) {
  // /dev/full fails every write with ENOSPC; without it the test is skipped.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::string t = Write("b.DSfG", BuildTelegram(Parts('B', 1)));
  // Standard output goes to /dev/full, so Run leaves r.out empty. check still writes its tally,
  // then the write error, and exits with status 1.
  Result r = Run({"check", "-k", KeyFile(), t}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "1 geprüft: 1 unversehrt, 0 FALSCH, 0 nicht prüfbar\nravelin-cli: Fehler beim Schreiben der Ausgabe\n");
  // show writes no tally, so only the write error appears.
  r = Run({"show", t}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravelin-cli: Fehler beim Schreiben der Ausgabe\n");
}

}  // namespace
