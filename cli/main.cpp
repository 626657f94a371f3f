// SPDX-License-Identifier: Apache-2.0
// ravelin-cli: checks signed DSfG telegrams from the command line and shows
// their contents.
//
//   ravelin-cli check [-k KEYFILE|KEYDIR]... [-r] | -x HEX -y HEX] [--json | --csv] [--report FILE.html
//                     [--checker NAME] [--note TEXT]] [-j N] [--completeness [--period START..END] [--strict]]
//                     [--journal FILE] TELEGRAM...
//   ravelin-cli values [-k KEYFILE|KEYDIR]... [-r] | -x HEX -y HEX] [--json | --tabelle] [--all | --per-gastag]
//                      [--period PERIOD] [--ortszeit] [-j N] [--journal FILE] TELEGRAM...
//   ravelin-cli journal verify [--head HASH] | list | show | export --csv|--json FILE [N]
//   ravelin-cli show [--json | --csv] TELEGRAM
//   ravelin-cli keys [--json] [-r] KEYFILE|KEYDIR...
//   ravelin-cli --help | --version
//
// Exit status: 0 every telegram intact, 1 at least one not intact or not
// readable, or output that could not be written; 2 a usage error, a key file
// that cannot be used or a report that cannot be written.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "check/CheckRun.h"
#include "record/BatchResult.h"
#include "record/CheckedTelegram.h"
#include "record/Completeness.h"
#include "record/CompletenessReport.h"
#include "record/Csv.h"
#include "record/ValuesExport.h"
#include "check/KeyRegister.h"
#include "check/KeyRegisterHelp.h"
#include "check/Keys.h"
#include "check/Messages.h"
#include "record/ProgramIdentity.h"
#include "record/Report.h"
#include "check/TelegramFile.h"
#include "cli/Format.h"
#include "cli/ValuesOutput.h"
#include "record/GasDayCompleteness.h"
#include "cli/Journal.h"
#include "journal/JournalRun.h"
#include "core/AtomicFile.h"
#include "core/MessageError.h"
#include "core/OutputTarget.h"
#include "core/Process.h"
#include "core/Text.h"

using namespace ravelin;
using namespace ravelin::cli;

namespace {

constexpr int kAllIntact = 0;
constexpr int kNotIntact = 1;
constexpr int kUsage = 2;

const char* const kJournalOptionHelp =
    "die Prüfung in das Prüfjournal DATEI (SQLite) schreiben, in einer Transaktion; ein Telegramm, dessen Pfad "
    "früher mit anderem SHA-256 geprüft wurde, bekommt den Befund „seit der Prüfung vom … verändert“ (Exit-Status 1); "
    "mit --completeness zählen die früheren Reihen des Journals mit (Lücken an der Monatsgrenze)";

int UsageError(const std::string& text) {
  std::cerr << "ravelin-cli: " << text << "\nHilfe: ravelin-cli --help\n";
  return kUsage;
}

// A report that another program holds open (a browser or a spreadsheet on Windows).
std::string HeldReportText(const std::string& path) {
  return "Prüfprotokoll wird nicht geschrieben: " + EscapeName(path) +
         " ist in einem anderen Programm geöffnet; dort schließen und noch einmal aufrufen";
}

// Once the output failed (a closed pipe, a full disk), nothing more is tried:
// the run goes on to its end and Finish tells the failure.
void Write(const std::string& text) {
  if (!std::ferror(stdout)) std::fwrite(text.data(), 1, text.size(), stdout);
}

// Text that must not wait in a buffer: a verdict already made stays on the
// output when a later input blocks or the run is interrupted.
void WriteNow(const std::string& text) {
  Write(text);
  std::fflush(stdout);
}

void WriteLine(const std::string& text) { WriteNow(text + "\n"); }

// The German text of an error the argument parser raises; its own texts are
// English and are never printed.
std::string ParseErrorText(const CLI::ParseError& e) {
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) return "unerwartetes Argument";
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return "einer Option fehlt ihr Wert oder sie hat zu viele";
  if (dynamic_cast<const CLI::ConversionError*>(&e)) return "ein Wert hat nicht die verlangte Form";
  if (dynamic_cast<const CLI::ValidationError*>(&e)) return "ein Wert ist nicht zulässig";
  if (dynamic_cast<const CLI::RequiredError*>(&e)) return "eine Pflichtangabe fehlt";
  if (dynamic_cast<const CLI::ExcludesError*>(&e)) return "Optionen schließen einander aus";
  if (dynamic_cast<const CLI::RequiresError*>(&e)) return "eine Option braucht eine weitere";
  return "Aufruf nicht verstanden";
}

// The number of threads of -j: 1 to 1024, in decimal digits only.
std::optional<unsigned> ParseJobs(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const unsigned n = static_cast<unsigned>(std::stoul(text));
  if (n < 1 || n > 1024) return std::nullopt;
  return n;
}

// Standard output was closed when the program started: nothing written
// reaches anyone.
bool g_outputClosedAtStart = false;

// A verdict that never reached its reader is no success: a full disk or a
// closed output turns the exit status to 1.
int Finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) || g_outputClosedAtStart) {
    std::cerr << "ravelin-cli: Fehler beim Schreiben der Ausgabe\n";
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

// Why the keys cannot serve the run, on standard error: a key file named
// alone that cannot be used keeps its message as it always was.
void TellRefusals(const std::vector<KeyProblem>& refusals) {
  for (const KeyProblem& refusal : refusals) {
    if (refusal.path.empty() && refusal.text.rfind(kRegisterWithoutKeys, 0) != 0)
      std::cerr << refusal.text << "\n";
    else
      std::cerr << "ravelin-cli: " << (refusal.path.empty() ? "" : EscapeName(refusal.path) + ": ") << refusal.text
                << "\n";
  }
}

struct CheckOptions {
  std::vector<std::string> keySources;
  bool recursive = false;
  std::string x, y;
  bool json = false;
  bool csv = false;
  std::string report;
  std::string jobs;
  std::string checker, note;  // the report's "Prüfer" and "Bemerkung"
  std::vector<std::string> telegrams;
  // check --completeness
  bool completeness = false;
  std::string period;
  bool strict = false;
  // values: the records instead of the verdicts
  bool values = false;
  bool all = false;
  bool spreadsheet = false;  // --tabelle
  bool legalTime = false;    // --ortszeit
  bool perGasDay = false;    // --per-gastag
  std::string journal;  // --journal
};

// Whether the option `name` of `cmd` was given; false where `cmd` has no such option.
bool Given(const CLI::App& cmd, const std::string& name) {
  const CLI::Option* option = cmd.get_option_no_throw(name);
  return option != nullptr && option->count() > 0;
}

int RunCheck(CLI::App& cmd, const CheckOptions& o) {
  const bool withFile = cmd.count("-k") > 0;
  const bool withX = cmd.count("-x") > 0, withY = cmd.count("-y") > 0;
  if (withFile && (withX || withY)) return UsageError("-k und -x/-y schließen einander aus");
  if (withX != withY) return UsageError("-x und -y gehören zusammen: beide Teile des Schlüssels angeben");
  if (!withFile && !withX) return UsageError("kein Schlüssel angegeben: -k SCHLÜSSELDATEI oder -x HEX -y HEX");
  if (o.json && o.csv) return UsageError("--json und --csv schließen einander aus");
  if (o.completeness && o.csv) return UsageError("--completeness und --csv schließen einander aus");
  if (o.json && o.spreadsheet) return UsageError("--json und --tabelle schließen einander aus");
  if (o.all && o.perGasDay) return UsageError("--all und --per-gastag schließen einander aus");
  if (!o.completeness && !o.values && (Given(cmd, "--period") || o.strict))
    return UsageError("--period und --strict gelten nur mit --completeness");
  std::optional<Period> period;
  if (Given(cmd, "--period")) {
    std::string why;
    period = ParsePeriod(o.period, why);
    if (!period) return UsageError(why);
  }
  if (o.telegrams.empty()) return UsageError("keine Telegramm-Datei angegeben");
  std::optional<unsigned> jobs;
  if (cmd.count("-j") > 0) {
    jobs = ParseJobs(o.jobs);
    if (!jobs) return UsageError("-j braucht eine Anzahl von 1 bis 1024");
  }

  // The key files are read once for the whole run, before the report's
  // place is judged, so that no key file found in a folder can be replaced.
  RunKeySources keySources;
  keySources.paths = o.keySources;
  keySources.subfolders = o.recursive;
  if (withX) keySources.typed = KeyTexts{o.x, o.y};
  RunKeys keys = ReadRunKeys(keySources);
  if (!keys.usable()) {
    TellRefusals(keys.refusals);
    return kUsage;
  }
  // What the register's user should know before the verdicts, on standard
  // error so that the verdict lines stay as they are.
  for (const KeyProblem& file : keys.unusable)
    std::cerr << "ravelin-cli: unbrauchbar: " << EscapeName(file.path) << ": " << file.text << "\n";
  for (const std::string& conflict : keys.conflicts) std::cerr << "ravelin-cli: " << conflict << "\n";

  RunInputs given;
  given.paths = o.telegrams;
  given.subfolders = o.recursive;
  std::vector<RunInput> inputs = ExpandInputs(given);

  const bool withReport = Given(cmd, "--report");
  if (withReport) {
    std::vector<std::string> guarded = GuardedPaths(given, inputs, keys);
    if (Given(cmd, "--journal")) guarded.push_back(o.journal);
    if (const std::optional<std::string> refusal = OutputPathRefusal(o.report, guarded))
      return UsageError("Prüfprotokoll wird nicht geschrieben: " + *refusal);
  }

  // The report's file is made before the check, so that a place that
  // cannot be written is told before the work, not after it.
  std::optional<AtomicFile> report;
  if (withReport) {
    EndCleanlyOnInterrupt();
    report.emplace(o.report);
    if (report->held()) return UsageError(HeldReportText(o.report));
    if (!report->ok()) return UsageError("Prüfprotokoll kann nicht angelegt werden: " + EscapeName(o.report));
  }

  RunOptions options;
  if (Given(cmd, "--journal")) {
    try {
      options.journal = OpenRunJournal(o.journal);
    } catch (const MessageError& e) {
      std::cerr << "ravelin-cli: " << e.text() << "\n";
      return kUsage;
    }
  }
  options.threads = jobs ? *jobs : std::max(1u, std::thread::hardware_concurrency());
  // The values per gas day take their missing values from the completeness.
  options.completeness = o.completeness || o.perGasDay;
  options.period = period;
  options.values = o.values;
  options.valuesOf = o.all ? ValuesOf::All : ValuesOf::Intact;
  options.keepResults = withReport;
  options.checker = o.checker;
  options.note = o.note;
  options.programFile = ThisProgramFile("ravelin-cli");

  // Each telegram's lines are made on the worker that checked it; the
  // hand-over only writes them, in the order of the arguments.
  // The values are written once the run has ended, when every file holding a value is known.
  ValuesOutput values({o.json, o.spreadsheet, o.legalTime, o.perGasDay, period});
  const auto render = [&o](const RunItem& item) -> std::string {
    if (o.values) return "";
    if (o.json) {
      nlohmann::ordered_json line = CheckJson(item.name, item.outcome);
      if (!item.result.notice.empty()) line[JsonName(RecordColumn::Befund)] = BefundText(item.result);
      return Dump(line) + "\n";
    }
    if (o.csv) return CsvLine(item.result, CsvFor::Script);
    const std::string notice = item.result.notice.empty() ? "" : " (" + item.result.notice + ")";
    return VerdictLine(item.name, item.outcome) + notice + "\n";
  };
  const auto deliver = [&o, &values](RunItem& item) {
    if (o.values) values.Add(item);
    if (o.values && !item.outcome.intact() && !o.all)
      std::cerr << "ravelin-cli: " << EscapeName(item.name) << ": " << OneLine(item.outcome.finding.message)
                << " (Werte nicht ausgegeben)\n";
    WriteNow(item.rendered);
  };

  if (o.csv) WriteNow(CsvHead(CsvFor::Script));
  CheckRun run(std::move(inputs), std::move(keys), std::move(options), deliver, render);
  RunYield yield;
  try {
    yield = run.Wait();
  } catch (const MessageError& e) {
    // The journal could not keep the run (the verdicts stand, the run is not
    // kept), or the values could not be made (the zone data missing, say).
    std::cerr << "ravelin-cli: " << e.text() << "\n";
    return Given(cmd, "--journal") ? kUsage : kNotIntact;
  }

  if (o.values) {
    values.WriteTo(Write, yield.completeness);
    std::fflush(stdout);
  }
  bool strictFailure = false;
  if (yield.completeness && o.completeness) {
    const CompletenessResult& found = *yield.completeness;
    if (o.json) {
      for (const auto& object : CompletenessJson(found)) WriteLine(Dump(object));
      if (JudgesGasDays(found))
        for (const auto& object : GasDayCompletenessJson(found)) WriteLine(Dump(object));
    } else {
      std::string text = "\n";
      for (const std::string& line : CompletenessLines(found)) text += line + "\n";
      if (JudgesGasDays(found))
        for (const std::string& line : GasDayLines(found)) text += line + "\n";
      WriteNow(text);
    }
    strictFailure = o.strict && found.HasStrictProblem();
  }
  // The text form's verdicts end with the batch window's summary, on standard
  // error, so that standard output keeps one line per telegram.
  if (!o.values && !o.json && !o.csv) std::cerr << SummaryText(yield.summary) << "\n";
  const int status = Finish(yield.allIntact && !strictFailure ? kAllIntact : kNotIntact);
  if (report && !report->Commit(ReportHtml(yield.facts, yield.results))) {
    if (report->held())
      std::cerr << "ravelin-cli: " << EscapeName(o.report)
                << " ist in einem anderen Programm geöffnet und wurde nicht ersetzt; das neue Prüfprotokoll steht in "
                << EscapeName(report->kept()) << "\n";
    else
      std::cerr << "ravelin-cli: Fehler beim Schreiben des Prüfprotokolls\n";
    return kUsage;
  }
  return status;
}

int RunShow(bool json, bool csv, const std::string& path) {
  if (json && csv) return UsageError("--json und --csv schließen einander aus");
  if (path.empty()) return UsageError("keine Telegramm-Datei angegeben");
  // The whole telegram is read and checked before anything is printed, its
  // records only counted; the rows are then cut out and printed a batch at a time.
  ShownTelegram shown;
  try {
    ReadTelegramFile(path, FileOrigin::Named, shown.text, shown.info, shown.where, shown.records);
  } catch (const MessageError& e) {
    std::cerr << e.text() << "\n";
    return kNotIntact;
  }
  if (json)
    ShowJson(shown, Write);
  else if (csv)
    ShowCsv(shown, Write);
  else
    ShowText(shown, Write);
  return Finish(kAllIntact);
}

int RunKeysCommand(bool json, bool recursive, const std::vector<std::string>& sources) {
  if (sources.empty()) return UsageError("keine Schlüssel-Datei angegeben");
  const KeyRegister keys = KeyRegister::Read(sources, FileOrigin::Named, recursive);
  // One file alone that cannot be read is told as it always was.
  if (sources.size() == 1 && keys.files().size() == 1 && keys.files().front().named && !keys.files().front().crc) {
    std::cerr << *keys.files().front().failure << "\n";
    return kUsage;
  }
  // One named file is listed as it always was; several, or those of a folder, under their names.
  const bool headings = !(keys.files().size() == 1 && keys.files().front().named);
  for (const RegisterFile& file : keys.files()) {
    if (headings && !json) WriteLine("Schlüssel-Datei " + EscapeName(file.path) + ":");
    for (const KeyFileLine& line : file.lines) {
      if (!json) {
        WriteLine(KeyLineText(line));
        continue;
      }
      nlohmann::ordered_json o = KeyLineJson(line);
      PutFileName(o, "file", file.path);
      WriteLine(Dump(o));
    }
    if (headings && file.failure) {
      if (json) {
        nlohmann::ordered_json o;
        PutFileName(o, "file", file.path);
        o["unusable"] = *file.failure;
        WriteLine(Dump(o));
      } else
        WriteLine("unbrauchbar: " + *file.failure);
    }
  }
  for (const KeyConflict& conflict : keys.conflicts()) {
    const RegisterEntry& a = keys.keys()[conflict.first];
    const RegisterEntry& b = keys.keys()[conflict.second];
    if (json) {
      nlohmann::ordered_json o, first, second;
      PutFileName(first, "file", keys.FileOf(a).path);
      first["line"] = a.line;
      PutFileName(second, "file", keys.FileOf(b).path);
      second["line"] = b.line;
      o["conflict"] = ConflictText(keys, conflict);
      o["first"] = std::move(first);
      o["second"] = std::move(second);
      WriteLine(Dump(o));
    } else
      WriteLine(ConflictText(keys, conflict));
  }
  if (json)
    WriteLine(Dump({{"summary", RegisterSummary(keys)},
                    {"files", keys.files().size()},
                    {"keys", keys.keys().size()},
                    {"conflicts", keys.conflicts().size()},
                    {"unusable", keys.unusableFiles()},
                    {"beyond_limit", keys.linesBeyondLimit()}}));
  else
    WriteLine(RegisterSummary(keys));
  const int status = Finish(kAllIntact);
  const std::vector<KeyProblem> refusals = RegisterRefusals(keys, sources.size());
  if (!refusals.empty()) {
    TellRefusals(refusals);
    return kUsage;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  g_outputClosedAtStart = PrepareStandardStreams();
  ProgramArguments arguments(argc, argv);  // UTF-8; on Windows with the wildcards expanded
  CLI::App app{"Prüft signierte DSfG-Telegramme (ECDSA P-192 mit RIPEMD-160) und zeigt ihren Inhalt."};
  app.name("ravelin-cli");
  GermanHelp(app);
  app.option_defaults()->group("Optionen");
  app.set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  app.set_version_flag("--version", std::string(), "Version, Quellstand und SHA-256 dieses Programms zeigen und beenden");
  app.footer(
      std::string(kSignatureCoverage) + "\n" + kStationMeaning + "\n" + kFalschMeaning + "\n\n" +
      "Exit-Status: 0 alle Telegramme unversehrt, 1 mindestens eines nicht unversehrt oder nicht lesbar\n"
      "oder Ausgabe nicht schreibbar, 2 Fehler im Aufruf, unbrauchbare Schlüssel-Datei oder Prüfprotokoll\n"
      "nicht schreibbar.");

  CheckOptions check;
  CLI::App* checkCmd = app.add_subcommand("check", "Signaturen prüfen; eine Zeile je Telegramm, in der Reihenfolge der Argumente");
  checkCmd->group("Befehle");
  checkCmd->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  checkCmd->add_option("-k,--keys", check.keySources,
                       "Schlüssel-Datei (EADR;Absenderkennung;Key_x;Key_y;[Version;]) oder Ordner mit *.csv; "
                       "mehrfach angeben für ein Schlüssel-Register")
      ->type_name("DATEI|ORDNER")
      ->allow_extra_args(false);
  checkCmd->add_flag("-r,--recursive", check.recursive, "in Ordnern auch die Unterordner lesen (Telegramm- und Schlüssel-Ordner)");
  checkCmd->add_option("-x", check.x, "öffentlicher Schlüssel Teil 1 (X), 48 Hex-Ziffern")->type_name("HEX");
  checkCmd->add_option("-y", check.y, "öffentlicher Schlüssel Teil 2 (Y), 48 Hex-Ziffern")->type_name("HEX");
  checkCmd->add_flag("--json", check.json, "JSON Lines: ein Objekt je Telegramm");
  checkCmd->add_flag("--csv", check.csv,
                     "CSV mit \";\" (RFC 4180): Kopfzeile, dann eine Zeile je Telegramm, Dateinamen unverändert "
                     "bis auf Steuer- und Richtungszeichen");
  checkCmd->add_option("--report", check.report, "Prüfprotokoll als HTML-Seite in DATEI schreiben; nie an Stelle einer Eingabe, eines "
                     "Telegramms, Ordners, einer FIFO oder eines Geräts")
      ->type_name("DATEI");
  checkCmd->add_option("--checker", check.checker, "Name des Prüfers für das Prüfprotokoll")->type_name("NAME");
  checkCmd->add_option("--note", check.note, "Bemerkung für das Prüfprotokoll")->type_name("TEXT");
  checkCmd->add_option("-j,--jobs", check.jobs, "Anzahl der Threads, 1 bis 1024 (Standard: Anzahl der Prozessorkerne)")
      ->type_name("N");
  checkCmd->add_flag("--completeness", check.completeness,
                     "nach den Ergebnissen die Vollständigkeit: je Station und DEL Zeitraum, Werte, Intervall, "
                     "Lücken, doppelte und widersprüchliche Werte, nicht belegte Zeiten");
  checkCmd->add_option("--period", check.period,
                       "Zeitraum der Vollständigkeit, Ende ausgeschlossen: 2008-04-01..2008-05-01 (UTC) oder mit "
                       "Uhrzeit und Zone 2008-04-01T06:00+02:00..2008-05-01T06:00+02:00; oder Gastage "
                       "gastag:2026-11-01..2026-11-08, gasmonat:2026-11 (beide eingeschlossen, 06:00 gesetzliche Zeit); "
                       "dann auch je Gastag vollständig oder fehlende Werte")
      ->type_name("ZEITRAUM");
  checkCmd->add_flag("--strict", check.strict,
                     "Exit-Status 1 auch bei einer Lücke, einem Widerspruch, einem Schlüssel ohne Telegramm, einer Reihe "
                     "ohne bestimmbares Intervall, einer Station ohne Werte im Zeitraum oder einer fremden Kennung im Kopf");
  checkCmd->add_option("--journal", check.journal, kJournalOptionHelp)->type_name("DATEI");
  checkCmd->add_option("TELEGRAMM", check.telegrams, "DSfG-Telegramme oder Ordner (ihre *.DSfG, nach Namen sortiert)")->type_name("");
  checkCmd->footer(
      "Die Signatur deckt nur die Nutzdaten; die Angaben im Kopf sind nicht signiert.\n\n" + std::string(kKeyRegisterHelp));

  CheckOptions values;
  values.values = true;
  CLI::App* valuesCmd = app.add_subcommand(
      "values", "die Werte der unversehrten Telegramme als CSV (\";\") oder JSON Lines, ein Datensatz je Zeile");
  valuesCmd->group("Befehle");
  valuesCmd->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  valuesCmd->add_option("-k,--keys", values.keySources,
                        "Schlüssel-Datei (EADR;Absenderkennung;Key_x;Key_y;[Version;]) oder Ordner mit *.csv; "
                        "mehrfach angeben für ein Schlüssel-Register")
      ->type_name("DATEI|ORDNER")
      ->allow_extra_args(false);
  valuesCmd->add_flag("-r,--recursive", values.recursive, "in Ordnern auch die Unterordner lesen (Telegramm- und Schlüssel-Ordner)");
  valuesCmd->add_option("-x", values.x, "öffentlicher Schlüssel Teil 1 (X), 48 Hex-Ziffern")->type_name("HEX");
  valuesCmd->add_option("-y", values.y, "öffentlicher Schlüssel Teil 2 (Y), 48 Hex-Ziffern")->type_name("HEX");
  valuesCmd->add_flag("--json", values.json, "JSON Lines: ein Objekt je Datensatz");
  valuesCmd->add_flag("--all", values.all, "auch die Datensätze nicht unversehrter Telegramme, mit ihrem Ergebnis");
  valuesCmd->add_flag("--tabelle", values.spreadsheet,
                      "CSV für Tabellenkalkulationen: Byte-Order-Mark, Dezimalkomma, Schutz vor Formeln");
  valuesCmd->add_option("--period", values.period,
                        "nur die Werte des Zeitraums: ANFANG..ENDE (Ende ausgeschlossen, UTC oder mit Zone), "
                        "gastag:2026-11-01..2026-11-08 oder gasmonat:2026-11 (beide eingeschlossen)")
      ->type_name("ZEITRAUM");
  valuesCmd->add_flag("--ortszeit", values.legalTime,
                      "Zeit in gesetzlicher Zeit mit Abstand zu UTC (2026-03-29T03:00:00+02:00) statt in UTC");
  valuesCmd->add_flag("--per-gastag", values.perGasDay,
                      "eine Zeile je Station, DEL und Gastag (06:00 bis 06:00 gesetzliche Zeit): Werte, fehlend, "
                      "erster und letzter Wert, Differenz (Zähler) oder Minimum, Maximum, Mittel (Messwert)");
  valuesCmd->add_option("-j,--jobs", values.jobs, "Anzahl der Threads, 1 bis 1024 (Standard: Anzahl der Prozessorkerne)")
      ->type_name("N");
  valuesCmd->add_option("--journal", values.journal, kJournalOptionHelp)->type_name("DATEI");
  valuesCmd->add_option("TELEGRAMM", values.telegrams, "DSfG-Telegramme oder Ordner (ihre *.DSfG, nach Namen sortiert)")->type_name("");
  valuesCmd->footer(
      "Spalten: Station (Kennung), Adresse, DEL, Ord.Nr., Zeit (UTC, ISO 8601), Wert (die Ziffern der Zelle,\n"
      "Dezimalpunkt), Einheit, Inhalt, Status, Datei, Ergebnis, Auffälligkeit (Kennung im Kopf anders als\n"
      "die des Schlüssels), ebenso in, Widerspruch mit. Die Station eines Telegramms ist die seines Schlüssels;\n"
      "der Kopf ist nicht signiert. Ein Wert, den zwei\n"
      "unversehrte Telegramme der Station gleich enthalten, steht einmal (die andere Datei unter \"ebenso in\");\n"
      "ein Widerspruch steht aus jeder Datei, jeweils mit der anderen unter \"Widerspruch mit\".\n"
      "Mit --per-gastag: Station, Adresse, DEL, Name, Gastag, Beginn, Ende (gesetzliche Zeit mit Abstand zu UTC),\n"
      "Werte, fehlend, erster Wert, letzter Wert, Differenz, Minimum, Maximum, Mittel, Einheit, Status≠0,\n"
      "Widersprüche. Zähler sind Reihen in m³, Nm³, Bm³, Vm³, Wh, kWh, MWh, GWh, MJ oder GJ, ohne Einheit\n"
      "Reihen, deren Werte nie fallen; alle anderen sind Messwerte. Differenz: letzter minus erster Wert des\n"
      "Gastags.\n"
      "Exit-Status: 0 alle Telegramme unversehrt, 1 mindestens eines nicht unversehrt oder nicht lesbar\n"
      "(seine Werte fehlen ohne --all) oder Ausgabe nicht schreibbar, 2 Fehler im Aufruf oder unbrauchbare\n"
      "Schlüssel-Datei.");

  bool showJson = false, showCsv = false;
  std::string showPath;
  CLI::App* showCmd = app.add_subcommand("show", "Telegramm und Tabelle der Nutzdaten zeigen");
  showCmd->group("Befehle");
  showCmd->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  showCmd->footer("Exit-Status: 0 Telegramm gelesen, 1 Telegramm nicht lesbar, 2 Fehler im Aufruf.");
  showCmd->add_flag("--json", showJson, "als JSON");
  showCmd->add_flag("--csv", showCsv, "nur die Tabelle, CSV mit \";\" (RFC 4180)");
  showCmd->add_option("TELEGRAMM", showPath, "DSfG-Telegramm")->type_name("");

  bool keysJson = false, keysRecursive = false;
  std::vector<std::string> keysPaths;
  CLI::App* keysCmd = app.add_subcommand(
      "keys", "zeigen, was aus jeder Zeile der Schlüssel-Dateien gelesen wird, dann Konflikte und Zusammenfassung");
  keysCmd->group("Befehle");
  keysCmd->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  keysCmd->footer(
      "Exit-Status: 0 mindestens ein gültiger Schlüssel, 2 kein gültiger Schlüssel, eine genannte Datei\n"
      "unlesbar oder ohne gültigen Schlüssel, oder Fehler im Aufruf.");
  keysCmd->add_flag("--json", keysJson, "JSON Lines: ein Objekt je Zeile, dann Konflikte und Zusammenfassung");
  keysCmd->add_flag("-r,--recursive", keysRecursive, "in Ordnern auch die Unterordner lesen");
  keysCmd->add_option("SCHLÜSSELDATEI", keysPaths, "Schlüssel-Dateien oder Ordner mit *.csv")->type_name("");

  JournalCommand journal;
  AddJournalCommand(app, journal);

  try {
    app.parse(arguments.argc(), arguments.argv());
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kAllIntact;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return kAllIntact;
  } catch (const CLI::CallForVersion&) {
    std::cout << IdentityText("ravelin-cli", ThisProgramFile("ravelin-cli"));
    return kAllIntact;
  } catch (const CLI::ParseError& e) {
    return UsageError("Fehler im Aufruf: " + ParseErrorText(e));
  }

  try {
    if (*checkCmd) return RunCheck(*checkCmd, check);
    if (*valuesCmd) return RunCheck(*valuesCmd, values);
    if (*showCmd) return RunShow(showJson, showCsv, showPath);
    if (*keysCmd) return RunKeysCommand(keysJson, keysRecursive, keysPaths);
    if (*journal.command) return RunJournalCommand(journal);
  } catch (const MessageError& e) {
    std::cerr << "ravelin-cli: " << e.text() << "\n";  // the zone data missing, say
    return kNotIntact;
  } catch (const std::exception&) {
    std::cerr << "ravelin-cli: Unbekannter Fehler\n";
    return kNotIntact;
  }
  return UsageError("Befehl fehlt: check, values, show, keys oder journal");
}
