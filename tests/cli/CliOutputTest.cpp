// SPDX-License-Identifier: Apache-2.0
// What ravelin-cli's outputs name and how they end: every file name in JSON
// keeps its bytes, a key subfolder that cannot be listed is named wherever
// an unusable key file is, and a reader that leaves early is a failed write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliSupport.h"
#include "tests/support/Unprivileged.h"

using namespace ravelin::clitest;
using json = nlohmann::json;

namespace {

// The bytes of `text` as lower-case hex digits, written here apart from the program.
std::string HexOf(const std::string& text) {
  std::string hex;
  char pair[3];
  for (const unsigned char c : text) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    hex += pair;
  }
  return hex;
}

class CliOutputTest : public CliTest {
 protected:
  static std::vector<json> JsonLines(const std::string& out) {
    std::vector<json> objects;
    for (const std::string& line : Lines(out)) objects.push_back(json::parse(line));
    return objects;
  }

  // Runs ravelin-cli through the shell as an ordinary user (also when the
  // test runs as root, who lists every folder).
  static Result RunUnprivileged(const std::vector<std::string>& args) {
    std::string cmd = ravelin::testsupport::UnprivilegedCommandPrefix() + Quote(RAVELIN_CLI);
    for (const auto& a : args) cmd += " " + Quote(a);
    const std::string out = Path("unprivileged.out"), err = Path("unprivileged.err");
    const int raw = std::system((cmd + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }

  // Runs `args` with standard output into `| head -1` and returns the
  // program's own exit status (not head's) and its standard error. The
  // command stands in a script, as its arguments may pass the limit of one.
  static Result RunIntoHead(const std::vector<std::string>& args) {
    std::string script = Quote(RAVELIN_CLI);
    for (const auto& a : args) script += " " + Quote(a);
    script += " 2>" + Quote(Path("head.err")) + " | head -1 >/dev/null\nexit \"${PIPESTATUS[0]}\"\n";
    const std::string file = Write("head.sh", script);
    const int raw = std::system(("bash " + Quote(file)).c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = Slurp(Path("head.err"));
    return r;
  }
};

// Names that differ only in a byte that is not UTF-8 read the same in JSON
// text; each carries its bytes beside it: the key file of verified_by and
// tried, the values' file, keys' file, and completeness' file and other_file.
TEST_F(CliOutputTest, EveryFileNameInJsonCarriesItsBytes) {
  fs::create_directories(dir_ / "bytes");
  const std::string keys = Write("bytes/schl\xFC" "ssel.csv", KeyFileLine('B', "Geraet B", MakeKey(1)) +
                                                              KeyFileLine('C', "Geraet C", MakeKey(2)));
  // Two answers with the same records: each value is doubled, so completeness names both files.
  const std::string first = Write("bytes/z\xE4hler-1.DSfG", BuildTelegram(Parts('B', 1)));
  const std::string second = Write("bytes/z\xE4hler-2.DSfG", BuildTelegram(Parts('B', 1)));
  const std::string plain = Write("bytes/plain.DSfG", BuildTelegram(Parts('B', 1)));

  const Result check = Run({"check", "--json", "-j", "1", "--completeness", "-k", keys, first, second, plain});
  EXPECT_EQ(check.status, 0) << check.err;
  const std::vector<json> lines = JsonLines(check.out);
  ASSERT_GE(lines.size(), 6u) << check.out;
  EXPECT_EQ(lines[0]["file_bytes"], HexOf(first));
  EXPECT_EQ(lines[1]["file_bytes"], HexOf(second));
  EXPECT_FALSE(lines[2].contains("file_bytes"));  // a UTF-8 name is exact as it is
  for (const json& line : {lines[0], lines[2]}) {
    EXPECT_EQ(line["key"]["verified_by"]["file_bytes"], HexOf(keys));
    ASSERT_EQ(line["key"]["tried"].size(), 1u);
    EXPECT_EQ(line["key"]["tried"][0]["file_bytes"], HexOf(keys));
    EXPECT_EQ(line["key"]["tried"][0]["line"], 1);
  }
  bool doubled = false, keyWithoutTelegram = false;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const json& o = lines[i];
    if (o["item"] == "series")
      for (const json& issue : o["issues"])
        if (issue["issue"] == "double" && issue.value("file_bytes", "") == HexOf(first) &&
            issue.value("other_file_bytes", "") == HexOf(second))
          doubled = true;
    if (o["item"] == "key_without_telegram") {
      keyWithoutTelegram = true;
      EXPECT_EQ(o["file_bytes"], HexOf(keys));
      EXPECT_EQ(o["line"], 2);
    }
  }
  EXPECT_TRUE(doubled) << check.out;
  EXPECT_TRUE(keyWithoutTelegram) << check.out;

  const Result values = Run({"values", "--json", "-j", "1", "-k", keys, first, plain});
  EXPECT_EQ(values.status, 0) << values.err;
  const std::vector<json> rows = JsonLines(values.out);
  // The two telegrams hold the same values: each value once, the other file under "same_in".
  ASSERT_EQ(rows.size(), 2u) << values.out;
  EXPECT_EQ(rows[0]["file_bytes"], HexOf(first));
  EXPECT_EQ(rows[1]["file_bytes"], HexOf(first));
  EXPECT_EQ(rows[0]["same_in"], json::array({plain}));
  const Result plainValues = Run({"values", "--json", "-k", keys, plain});
  const std::vector<json> plainRows = JsonLines(plainValues.out);
  ASSERT_EQ(plainRows.size(), 2u) << plainValues.out;
  EXPECT_FALSE(plainRows[0].contains("file_bytes"));
  EXPECT_EQ(plainRows[0]["file"], plain);

  // keys: each line, an unusable file and both sides of a conflict.
  const std::string clash =
      Write("bytes/gegen\xFC" "ber.csv", KeyFileLine('B', "Geraet B", MakeKey(3)));
  const std::string empty = Write("bytes/leer\xE9.csv", "keine Schl\xFC" "ssel\r\n");
  const Result listed = Run({"keys", "--json", keys, clash, empty});
  std::vector<std::string> named;  // what each object names, in order
  for (const json& o : JsonLines(listed.out)) {
    if (o.contains("summary")) {
      named.push_back("summary");
    } else if (o.contains("conflict")) {
      EXPECT_EQ(o["first"]["file_bytes"], HexOf(keys));
      EXPECT_EQ(o["second"]["file_bytes"], HexOf(clash));
      named.push_back("conflict");
    } else if (o.contains("unusable")) {
      EXPECT_EQ(o["file_bytes"], HexOf(empty));
      named.push_back("unusable");
    } else if (o.contains("line")) {
      named.push_back(o.value("file_bytes", "") == HexOf(keys)    ? "keys line"
                      : o.value("file_bytes", "") == HexOf(clash) ? "clash line"
                      : o.value("file_bytes", "") == HexOf(empty) ? "empty line"
                                                                   : "line without its bytes");
    } else {
      named.push_back(o.dump());
    }
  }
  EXPECT_EQ(named, (std::vector<std::string>{"keys line", "keys line", "clash line", "empty line", "unusable",
                                             "conflict", "summary"}))
      << listed.out;
}

// With -r, a key subfolder nobody may list is named like a key file that
// gives no key: in keys (text and JSON), on check's standard error and in
// the report's head. Its stations' telegrams then have no key, as before.
TEST_F(CliOutputTest, AnUnreadableKeySubfolderIsNamed) {
  const fs::path root = dir_ / "gesperrt";
  fs::create_directories(root / "keys" / "nord");
  fs::create_directories(root / "keys" / "sued");
  fs::create_directories(root / "room");
  fs::permissions(root / "room", fs::perms::all);  // the report is written by the unprivileged run
  const std::string keysDir = (root / "keys").string(), locked = (root / "keys" / "sued").string();
  Write("gesperrt/keys/nord/nord.csv", KeyFileLine('B', "Geraet B", MakeKey(1)));
  Write("gesperrt/keys/sued/sued.csv", KeyFileLine('C', "Geraet C", MakeKey(2)));
  const std::string b = Write("gesperrt/b.DSfG", BuildTelegram(Parts('B', 1)));
  const std::string c = Write("gesperrt/c.DSfG", BuildTelegram(Parts('C', 2)));
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);

  const Result text = RunUnprivileged({"keys", "-r", keysDir});
  const Result asJson = RunUnprivileged({"keys", "--json", "-r", keysDir});
  const Result check = RunUnprivileged({"check", "-r", "-k", keysDir, "--report", (root / "room" / "r.html").string(), b, c});
  chmod(locked.c_str(), 0700);

  EXPECT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), 5u) << text.out;
  EXPECT_EQ(lines[0], "Schlüssel-Datei " + keysDir + "/nord/nord.csv:");
  EXPECT_EQ(lines[2], "Schlüssel-Datei " + locked + ":");
  EXPECT_EQ(lines[3], "unbrauchbar: Fehler beim Lesen des Ordners");
  EXPECT_EQ(lines[4], "2 Dateien, 1 Schlüssel, 0 Konflikte; 1 Datei unbrauchbar");

  const std::vector<json> objects = JsonLines(asJson.out);
  ASSERT_EQ(objects.size(), 3u) << asJson.out;
  EXPECT_EQ(objects[1], json::parse(R"({"file":")" + locked + R"(","unusable":"Fehler beim Lesen des Ordners"})"));

  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, b + ": " + kIntact + "\n" + c + ": " + kNoKey + "\n");
  EXPECT_NE(check.err.find("ravelin-cli: unbrauchbar: " + locked + ": Fehler beim Lesen des Ordners\n"),
            std::string::npos)
      << check.err;
  const std::string page = Slurp(root / "room" / "r.html");
  EXPECT_NE(page.find(locked + ": unbrauchbar: Fehler beim Lesen des Ordners"), std::string::npos) << page;
  EXPECT_NE(page.find("2 Dateien, 1 Schlüssel, 0 Konflikte; 1 Datei unbrauchbar"), std::string::npos);
}

// SIGPIPE is ignored: a reader that leaves after the first line makes the
// next write fail, which is told and turns the status to 1, for the verdict
// lines and for the values. The outputs are far larger than a pipe holds.
TEST_F(CliOutputTest, AReaderThatLeavesEarlyIsAFailedWrite) {
  fs::create_directories(dir_ / "pipe" / std::string(200, 'o'));
  const std::string telegram = Write("pipe/" + std::string(200, 'o') + "/" + std::string(200, 'a') + ".DSfG",
                                     BuildTelegram(Parts('B', 1)));
  const std::string keys = KeyFile();
  std::vector<std::string> check = {"check", "-k", keys};
  for (int i = 0; i < 1000; ++i) check.push_back(telegram);  // 1000 lines of 470 bytes
  Result r = RunIntoHead(check);
  EXPECT_EQ(r.status, 1);
  // The count still reaches standard error, then the failed write is told.
  EXPECT_EQ(r.err, "1000 geprüft: 1000 unversehrt, 0 FALSCH, 0 nicht prüfbar\n"
                   "ravelin-cli: Fehler beim Schreiben der Ausgabe\n");

  TelegramParts large = Parts('B', 1);
  large.records.clear();
  for (int i = 0; i < 6000; ++i)  // 6000 value lines of more than 100 bytes
    large.records.push_back({"caaad", std::to_string(4000 + i) + ".5", "47F3A1C0", std::to_string(i), "0", "AB12"});
  const std::string values = Write("pipe/gross.DSfG", BuildTelegram(large));
  r = RunIntoHead({"values", "-k", keys, values});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravelin-cli: Fehler beim Schreiben der Ausgabe\n");
  r = RunIntoHead({"values", "--json", "-k", keys, values});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravelin-cli: Fehler beim Schreiben der Ausgabe\n");
}

}  // namespace
