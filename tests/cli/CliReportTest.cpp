// SPDX-License-Identifier: Apache-2.0
// ravelin-cli check --csv and --report: the columns of the window's export
// for scripts, the report page, and the verdicts' order and exit statuses
// kept beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliSupport.h"

using namespace ravelin::clitest;
using namespace ravelin::fixture;
namespace fs = std::filesystem;

namespace {

const std::string kHead =
    "Datei;CRC-32;Absender;Absender-Kennung;signiert am;Datensätze;Ergebnis;Meldung;SHA-256;Schlüssel;Befund\r\n";

std::string Crc(const std::string& bytes) { return Crc32Hex(bytes); }

class CliReportTest : public CliTest {
 protected:
  // Three telegrams: intact under a name a spreadsheet would take as a
  // formula, FALSCH under a name with ";", and a missing file.
  void SetUp() override {
    intact = BuildTelegram(Parts('B', 1));
    tampered = Tampered(Parts('C', 2), 3);
    paths = {Write("=1+2.DSfG", intact), Write("a;b.DSfG", tampered), Path("fehlt.DSfG")};
    keys = KeyFile();
  }
  std::vector<std::string> Args(std::vector<std::string> options) const {
    std::vector<std::string> args = {"check", "-k", keys};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), paths.begin(), paths.end());
    return args;
  }
  std::string ExpectedCsv() const {
    return kHead + paths[0] + ";" + Crc(intact) + ";B;Geraet B;02.04.2008 14:30:05;2;unversehrt;" + kIntact + ";" +
           Sha256Hex(intact) + ";" + keys + ":1 · " + KeyFingerprint(MakeKey(1)) + ";\r\n" + "\"" + paths[1] + "\";" +
           Crc(tampered) + ";C;Geraet C;02.04.2008 14:30:05;2;FALSCH;" + kFalseOneLine + ";" + Sha256Hex(tampered) +
           ";" + keys + ":2 · " + KeyFingerprint(MakeKey(2)) + ";falscher Schlüssel oder verändert\r\n" + paths[2] +
           ";;;;;;nicht prüfbar;" + kOpenFailed + ";;;nicht gefunden\r\n";
  }

  std::string intact, tampered, keys;
  std::vector<std::string> paths;
};

TEST_F(CliReportTest, CsvGivesTheColumnsWithNamesExactAndNoByteOrderMark) {
  for (const char* threads : {"1", "2"}) {
    Result r = Run(Args({"--csv", "-j", threads}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, ExpectedCsv()) << threads;
    EXPECT_EQ(r.err, "");
  }
  // All intact: status 0, as for the text verdicts.
  Result ok = Run({"check", "--csv", "-k", keys, paths[0]});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, kHead + paths[0] + ";" + Crc(intact) + ";B;Geraet B;02.04.2008 14:30:05;2;unversehrt;" + kIntact +
                        ";" + Sha256Hex(intact) + ";" + keys + ":1 · " + KeyFingerprint(MakeKey(1)) + ";\r\n");
}

TEST_F(CliReportTest, ReportIsWrittenBesideTheUnchangedVerdicts) {
  const std::string report = Path("protokoll.html");
  Write("protokoll.html", "alt");  // an old report is replaced whole
  Result plain = Run(Args({}));
  Result withReport = Run(Args({"--report", report}));
  EXPECT_EQ(withReport.status, plain.status);
  EXPECT_EQ(withReport.status, 1);
  EXPECT_EQ(withReport.out, plain.out);
  EXPECT_EQ(withReport.err, plain.err);
  const std::string page = Slurp(report);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<h1>Prüfprotokoll</h1>"), std::string::npos);
  // The program with its source and build date as --version names them
  // (held to git by tests/dist/IdentityTest.sh), and the program and the key
  // file with CRC-32 and SHA-256, each as sha256sum would print it.
  const std::string version = Run({"--version"}).out;
  const auto line = [&](const std::string& label) {
    const std::size_t at = version.find("\n" + label + ": ");
    return at == std::string::npos ? std::string("fehlt")
                                   : version.substr(at + 1, version.find('\n', at + 1) - at - 1);
  };
  EXPECT_NE(page.find("<td>ravelin-cli, Version 1.0, Prüfsumme: " + Crc(Slurp(RAVELIN_CLI)) + "<br />" +
                      line("Quellstand") + "<br />" + line("Erstellt") + "<br /><span class=\"mono\">SHA-256: " +
                      Sha256Hex(Slurp(RAVELIN_CLI)) + "</span></td>"),
            std::string::npos)
      << version;
  EXPECT_NE(page.find("<td>" + keys + "<br />Prüfsumme: " + Crc(Slurp(keys)) +
                      ", 3 gültige Schlüssel<br /><span class=\"mono\">SHA-256: " + Sha256Hex(Slurp(keys)) +
                      "</span></td>"),
            std::string::npos);
  // Each telegram's fingerprint under its row, the problems first.
  EXPECT_NE(page.find("SHA-256: " + Sha256Hex(intact) + "</td>"), std::string::npos);
  EXPECT_LT(page.find("<h2>Auffälligkeiten</h2>"), page.find("<h2>Alle Telegramme</h2>"));
  EXPECT_NE(page.find("<b>3 geprüft: 1 unversehrt, 1 FALSCH, 1 nicht prüfbar</b>"), std::string::npos);
  std::size_t at = page.find("<tbody>");
  for (const std::string& path : paths) {
    at = page.find("<td class=\"path\">" + path + "</td>", at);
    EXPECT_NE(at, std::string::npos) << path;  // every file, in the order given
  }
  EXPECT_NE(page.find("<td class=\"mono\">" + Crc(tampered) + "</td>"), std::string::npos);
  // With --csv too, the report holds the same.
  Result both = Run(Args({"--csv", "--report", Path("beide.html")}));
  EXPECT_EQ(both.out, ExpectedCsv());
  EXPECT_NE(Slurp(Path("beide.html")).find("<b>3 geprüft: 1 unversehrt, 1 FALSCH, 1 nicht prüfbar</b>"),
            std::string::npos);
}

TEST_F(CliReportTest, CheckerAndNoteStandInTheHead) {
  const std::string report = Path("protokoll.html");
  Result r = Run(Args({"--report", report, "--checker", "A. Prüfer", "--note", "Stichprobe <März>"}));
  EXPECT_EQ(r.status, 1);
  const std::string page = Slurp(report);
  EXPECT_NE(page.find("<td class=\"label\" width=\"120\">Prüfer</td><td>A. Prüfer</td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"label\" width=\"120\">Bemerkung</td><td>Stichprobe &lt;März&gt;</td>"),
            std::string::npos);
}

TEST_F(CliReportTest, AReportThatCannotBeMadeStopsBeforeTheCheck) {
  Result r = Run(Args({"--report", Path("fehlt/protokoll.html")}));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ravelin-cli: Prüfprotokoll kann nicht angelegt werden: " + Path("fehlt/protokoll.html") +
                       "\nHilfe: ravelin-cli --help\n");
  EXPECT_FALSE(fs::exists(Path("fehlt")));
}

TEST_F(CliReportTest, JsonAndCsvExcludeEachOther) {
  Result r = Run(Args({"--csv", "--json"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ravelin-cli: --json und --csv schließen einander aus\nHilfe: ravelin-cli --help\n");
}

}  // namespace
