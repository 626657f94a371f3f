// ravelin-cli: checks signed DSfG telegrams from the command line and shows
// their contents.
//
//   ravelin-cli check [-k KEYFILE | -x HEX -y HEX] [--json] [-j N] TELEGRAM...
//   ravelin-cli show [--json | --csv] TELEGRAM
//   ravelin-cli --help | --version
//
// Exit status: 0 every telegram intact, 1 at least one not intact or not
// readable, 2 a usage error or a key file that cannot be used.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <thread>

#include "check/Batch.h"
#include "check/Keys.h"
#include "check/TelegramFile.h"
#include "cli/Format.h"
#include "core/MessageError.h"
#include "core/Text.h"

using namespace ravelin;
using namespace ravelin::cli;

namespace {

constexpr int kAllIntact = 0;
constexpr int kNotIntact = 1;
constexpr int kUsage = 2;

const char* const kVersionText = "ravelin-cli 1.0";

int UsageError(const std::string& text) {
  std::cerr << "ravelin-cli: " << text << "\nHilfe: ravelin-cli --help\n";
  return kUsage;
}

void Write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A verdict that never reached its reader is no success: a full disk or a
// closed output turns the exit status to 1.
int Finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "Fehler beim Schreiben der Ausgabe\n";
    return kNotIntact;
  }
  return status;
}

// German labels for the parts of the help that CLI11 writes itself.
void GermanHelp(CLI::App& app) {
  auto f = app.get_formatter();
  f->label("Usage", "Aufruf");
  f->label("OPTIONS", "OPTIONEN");
  f->label("SUBCOMMAND", "BEFEHL");
  f->label("SUBCOMMANDS", "BEFEHLE");
  f->label("Positionals", "Argumente");
  f->label("REQUIRED", "(Pflicht)");
  f->label("Needs", "braucht");
  f->label("Excludes", "schließt aus");
  f->label("TEXT", "TEXT");
  f->column_width(34);
}

struct CheckOptions {
  std::string keyFile, x, y;
  bool json = false;
  unsigned threads = 0;
  std::vector<std::string> telegrams;
};

int RunCheck(CLI::App& cmd, const CheckOptions& o) {
  const bool withFile = cmd.count("-k") > 0;
  const bool withX = cmd.count("-x") > 0, withY = cmd.count("-y") > 0;
  if (withFile && (withX || withY)) return UsageError("-k und -x/-y schließen einander aus");
  if (withX != withY) return UsageError("-x und -y gehören zusammen: beide Teile des Schlüssels angeben");
  if (!withFile && !withX) return UsageError("kein Schlüssel angegeben: -k SCHLÜSSELDATEI oder -x HEX -y HEX");
  if (cmd.count("-j") > 0 && o.threads < 1) return UsageError("-j braucht eine Anzahl von mindestens 1");

  KeySource keys;
  if (withFile) {
    // The key file is read once for the whole run.
    try {
      keys = KeySource::FromFile(o.keyFile, FileOrigin::Named);
    } catch (const MessageError& e) {
      std::cerr << e.text() << "\n";
      return kUsage;
    }
  } else {
    keys = KeySource::FromTexts(o.x, o.y);
  }

  unsigned threads = o.threads;
  if (cmd.count("-j") == 0) threads = std::max(1u, std::thread::hardware_concurrency());

  bool allIntact = true;
  BatchCheck batch(o.telegrams, FileOrigin::Named, std::move(keys), threads,
                   [&](std::size_t i, const CheckOutcome& outcome) {
                     allIntact = allIntact && outcome.intact();
                     if (o.json)
                       Write(Dump(CheckJson(o.telegrams[i], outcome)) + "\n");
                     else
                       Write(o.telegrams[i] + ": " + OneLine(outcome.finding.message) + "\n");
                   });
  batch.Wait();
  return Finish(allIntact ? kAllIntact : kNotIntact);
}

int RunShow(bool json, bool csv, const std::string& path) {
  if (json && csv) return UsageError("--json und --csv schließen einander aus");
  TelegramFile read;
  try {
    read = ReadTelegramFile(path, FileOrigin::Named);
  } catch (const MessageError& e) {
    std::cerr << e.text() << "\n";
    return kNotIntact;
  }
  if (json)
    Write(Dump(ShowJson(read), 2) + "\n");
  else if (csv)
    Write(ShowCsv(read));
  else
    Write(ShowText(read));
  return Finish(kAllIntact);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Prüft signierte DSfG-Telegramme (ECDSA P-192 mit RIPEMD-160) und zeigt ihren Inhalt."};
  app.name("ravelin-cli");
  GermanHelp(app);
  app.option_defaults()->group("Optionen");
  app.set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  app.set_version_flag("--version", kVersionText, "Version zeigen und beenden");
  app.footer(
      "Exit-Status: 0 alle Telegramme unversehrt, 1 mindestens eines nicht unversehrt oder nicht lesbar,\n"
      "2 Fehler im Aufruf oder unbrauchbare Schlüssel-Datei.");

  CheckOptions check;
  CLI::App* checkCmd = app.add_subcommand("check", "Signaturen prüfen; eine Zeile je Telegramm, in der Reihenfolge der Argumente");
  checkCmd->group("Befehle");
  checkCmd->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  checkCmd->add_option("-k,--keys", check.keyFile, "Schlüssel-Datei (EADR;Absenderkennung;Key_x;Key_y;)")
      ->type_name("DATEI");
  checkCmd->add_option("-x", check.x, "öffentlicher Schlüssel Teil 1 (X), 48 Hex-Ziffern")->type_name("HEX");
  checkCmd->add_option("-y", check.y, "öffentlicher Schlüssel Teil 2 (Y), 48 Hex-Ziffern")->type_name("HEX");
  checkCmd->add_flag("--json", check.json, "JSON Lines: ein Objekt je Telegramm");
  checkCmd->add_option("-j,--jobs", check.threads, "Anzahl der Threads (Standard: Anzahl der Prozessorkerne)")
      ->type_name("N");
  checkCmd->add_option("TELEGRAMM", check.telegrams, "DSfG-Telegramme")->required()->type_name("");

  bool showJson = false, showCsv = false;
  std::string showPath;
  CLI::App* showCmd = app.add_subcommand("show", "Telegramm und Tabelle der Nutzdaten zeigen");
  showCmd->group("Befehle");
  showCmd->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  showCmd->footer("Exit-Status: 0 Telegramm gelesen, 1 Telegramm nicht lesbar, 2 Fehler im Aufruf.");
  showCmd->add_flag("--json", showJson, "als JSON");
  showCmd->add_flag("--csv", showCsv, "nur die Tabelle, CSV mit \";\" (RFC 4180)");
  showCmd->add_option("TELEGRAMM", showPath, "DSfG-Telegramm")->required()->type_name("");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kAllIntact;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return kAllIntact;
  } catch (const CLI::CallForVersion&) {
    std::cout << kVersionText << "\n";
    return kAllIntact;
  } catch (const CLI::ParseError& e) {
    return UsageError(std::string("Fehler im Aufruf: ") + e.what());
  }

  try {
    if (*checkCmd) return RunCheck(*checkCmd, check);
    if (*showCmd) return RunShow(showJson, showCsv, showPath);
  } catch (const std::exception& e) {
    std::cerr << "ravelin-cli: Unbekannter Fehler: " << e.what() << "\n";
    return kNotIntact;
  }
  return UsageError("Befehl fehlt: check oder show");
}
