// SPDX-License-Identifier: Apache-2.0
#include "cli/Journal.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "check/Check.h"
#include "cli/Format.h"
#include "core/MessageError.h"
#include "core/Text.h"
#include "journal/Journal.h"
#include "record/BatchResult.h"
#include "record/Completeness.h"
#include "record/Csv.h"
#include "check/View.h"
#include "telegram/UtcCalendar.h"

namespace ravelin::cli {

using json = nlohmann::ordered_json;

const char* const kJournalHelp =
    "Das Prüfjournal (SQLite) hält jede Prüfung fest, die mit --journal DATEI geschrieben wird: Zeit (UTC\n"
    "und Zone), Prüfer, Bemerkung, Programm mit Version und SHA-256, Schlüssel-Dateien mit SHA-256 und den\n"
    "Fingerabdrücken ihrer Schlüssel, Zeitraum und je Telegramm Pfad, Größe, SHA-256, Absender, Ergebnis,\n"
    "Befund und Schlüssel, je Station und DEL ersten und letzten Wert. Jeder Lauf trägt den SHA-256 seines\n"
    "Inhalts und des Laufs davor; „journal verify“ findet den ersten veränderten, entfernten oder\n"
    "vertauschten Lauf. Das Prüfprotokoll nennt den Kopf-Hash des Journals.\n"
    "Das Fenster-Programm schreibt, wenn nicht abgeschaltet, in ~/.local/share/ravelin/journal.sqlite.";

namespace {

// Exit statuses as the journal footer lists them. kFound also covers output that could not be
// written (see Finish). kUsage covers a bad call and a journal that cannot be opened or read.
constexpr int kDone = 0;
constexpr int kFound = 1;
constexpr int kUsage = 2;

// Once stdout has an error, later pieces are dropped rather than written. Finish then reports the
// failure once, at the end.
void Out(const std::string& text) {
  if (!std::ferror(stdout)) std::fwrite(text.data(), 1, text.size(), stdout);
}

// Every path that wrote to stdout ends here. The flush brings out write errors that buffered
// fwrite calls left pending, and any such error turns the status into 1 even when the command
// itself succeeded. For example, a whole chain verified into a closed pipe gives 1, not 0.
int Finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "ravelin-cli: Fehler beim Schreiben der Ausgabe\n";
    return kFound;
  }
  return status;
}

// The journal keeps verdicts as integers. A stored value outside 0 to Verdict::NotChecked prints
// as "unbekannt" rather than being cast to a Verdict that names no enumerator.
const char* VerdictOf(int verdict) {
  if (verdict < 0 || verdict > static_cast<int>(Verdict::NotChecked)) return "unbekannt";
  return VerdictWord(static_cast<Verdict>(verdict));
}

// Station identifications are kept as the telegram's Windows-1252 bytes. They are decoded to UTF-8
// before VisibleText escapes anything that could drive the terminal.
std::string Shown(const std::string& cp1252) { return VisibleText(Cp1252ToUtf8(cp1252)); }

// Rebuilds the completeness type from a stored series, so that show prints series through the same
// SeriesName and SeriesFacts as the check does. A negative value count becomes 0, and a
// non-positive interval becomes 0.
SeriesCompleteness AsSeries(const JournalSeries& s) {
  SeriesCompleteness series;
  series.address = static_cast<char>(s.address);
  series.identification = s.identification;
  series.del = s.del;
  series.first = s.first;
  series.last = s.last;
  series.values = s.values < 0 ? 0 : static_cast<std::size_t>(s.values);
  series.interval = s.interval > 0 ? s.interval : 0;
  return series;
}

// The line `list` prints for a run, e.g. "Lauf 3: <time>, 1 Telegramm, Hash <hash>". The checker
// is left out when empty, and the noun is plural for every count but 1, including 0.
std::string RunLine(const JournalRun& run) {
  std::string line = "Lauf " + std::to_string(run.number) + ": " + VisibleText(run.checkedAt);
  if (!run.checker.empty()) line += ", Prüfer „" + VisibleText(run.checker) + "“";
  line += ", " + std::to_string(run.telegramCount) + (run.telegramCount == 1 ? " Telegramm" : " Telegramme");
  return line + ", Hash " + VisibleText(run.hash);
}

// The full view for `show`: head lines, one line per key file, one per telegram, then the series.
// Every stored text passes VisibleText and every path EscapeName, so no stored text can start a
// line of its own or drive the terminal.
void ShowRun(const JournalRun& run) {
  Out("Lauf " + std::to_string(run.number) + "\n");
  Out("Prüfung am: " + VisibleText(run.checkedAt) + " (" + VisibleText(run.checkedAtUtc) + ", Zone " +
      VisibleText(run.zone) + ")\n");
  Out("Prüfer: " + VisibleText(run.checker) + "\n");
  Out("Bemerkung: " + VisibleText(run.note) + "\n");
  Out("Programm: " + VisibleText(run.program) + ", Version " + VisibleText(run.version) + ", SHA-256 " +
      VisibleText(run.programSha256) + "\n");
  if (!run.typedKey.empty()) Out("Schlüssel: eingegeben · " + VisibleText(run.typedKey) + "\n");
  for (const JournalKeyFile& key : run.keys) {
    // An empty hash is printed as "nicht lesbar"; each fingerprint of the file follows behind " ·
    // ".
    std::string line = "Schlüssel-Datei: " + EscapeName(key.path) + ", SHA-256 " +
                       (key.sha256.empty() ? std::string("nicht lesbar") : VisibleText(key.sha256));
    for (const std::string& fingerprint : key.fingerprints) line += " · " + VisibleText(fingerprint);
    Out(line + "\n");
  }
  if (!run.period.empty()) Out("Zeitraum: " + VisibleText(run.period) + "\n");
  Out("Umfang: " + VisibleText(run.options) + "\n");
  Out("Hash des Laufs davor: " + VisibleText(run.previous) + "\n");
  Out("Hash: " + VisibleText(run.hash) + "\n");
  Out("Telegramme (" + std::to_string(run.telegrams.size()) + "):\n");
  for (const JournalTelegram& t : run.telegrams) {
    std::string line = "  " + EscapeName(t.path) + ": " + VerdictOf(t.verdict);
    if (!t.befund.empty()) line += " (" + VisibleText(t.befund) + ")";
    // Identification, key version and signing time are printed only alongside a sender. Key
    // fingerprint, size and hash are printed whenever present.
    if (!t.sender.empty()) {
      line += " · Absender " + VisibleText(t.sender);
      if (!t.identification.empty()) line += " „" + Shown(t.identification) + "“";
      if (t.keyVersion) line += " · Schlüsselversion " + std::to_string(*t.keyVersion);
      line += " · signiert " + VisibleText(t.signedAt);
    }
    if (!t.keyFingerprint.empty()) line += " · Schlüssel " + VisibleText(t.keyFingerprint);
    if (t.size) line += " · " + std::to_string(*t.size) + " Bytes";
    if (!t.sha256.empty()) line += " · SHA-256 " + VisibleText(t.sha256);
    Out(line + "\n");
  }
  // Unlike the telegram heading, which appears even for 0 telegrams, the series heading appears
  // only when there are series.
  if (!run.series.empty()) Out("Reihen (" + std::to_string(run.series.size()) + "):\n");
  for (const JournalSeries& s : run.series) {
    const SeriesCompleteness series = AsSeries(s);
    Out("  " + SeriesName(series) + ": " + SeriesFacts(series, true) + "\n");
  }
}

// An absent size or key version becomes JSON null rather than 0.
json OptionalInt(const std::optional<std::int64_t>& value) { return value ? json(*value) : json(nullptr); }

// One JSON Lines object per run for `export --json`. Texts go in as stored, and Dump later turns
// bytes that are not UTF-8 into U+FFFD. Empty texts become null where they mark something absent
// (typed key, period, key-file hash, sender, signing time, reason, key); checker and note stay
// strings even when empty.
json RunJson(const JournalRun& run) {
  json o;
  o["run"] = run.number;
  o["checked_at"] = run.checkedAt;
  o["checked_at_utc"] = run.checkedAtUtc;
  o["zone"] = run.zone;
  o["checker"] = run.checker;
  o["note"] = run.note;
  o["program"] = run.program;
  o["version"] = run.version;
  o["program_sha256"] = run.programSha256;
  o["typed_key"] = run.typedKey.empty() ? json(nullptr) : json(run.typedKey);
  json keys = json::array();
  for (const JournalKeyFile& key : run.keys)
    keys.push_back({{"file", key.path},
                    {"sha256", key.sha256.empty() ? json(nullptr) : json(key.sha256)},
                    {"fingerprints", key.fingerprints}});
  o["key_files"] = std::move(keys);
  o["period"] = run.period.empty() ? json(nullptr) : json(run.period);
  o["options"] = run.options;
  o["previous"] = run.previous;
  o["hash"] = run.hash;
  json telegrams = json::array();
  for (const JournalTelegram& t : run.telegrams) {
    json row;
    row["file"] = t.path;
    row["size"] = OptionalInt(t.size);
    row["sha256"] = t.sha256.empty() ? json(nullptr) : json(t.sha256);
    row["sender"] = t.sender.empty() ? json(nullptr) : json(t.sender);
    // The identification is decoded from Windows-1252 and stays a string, empty when there is
    // none.
    row["sender_id"] = Cp1252ToUtf8(t.identification);
    row["key_version"] = OptionalInt(t.keyVersion);
    row["signed"] = t.signedAt.empty() ? json(nullptr) : json(t.signedAt);
    row["result"] = VerdictOf(t.verdict);
    row["reason"] = t.befund.empty() ? json(nullptr) : json(t.befund);
    row["key"] = t.keyFingerprint.empty() ? json(nullptr) : json(t.keyFingerprint);
    telegrams.push_back(std::move(row));
  }
  o["telegrams"] = std::move(telegrams);
  json series = json::array();
  // The address goes through DisplayAddress and the stamps become UTC ISO text. "values" is
  // written as stored, without the clamping AsSeries applies, and a non-positive interval becomes
  // null.
  for (const JournalSeries& s : run.series)
    series.push_back({{"address", DisplayAddress(static_cast<char>(s.address))},
                      {"station", Cp1252ToUtf8(s.identification)},
                      {"del", Cp1252ToUtf8(s.del)},
                      {"first", UtcIsoText(s.first)},
                      {"last", UtcIsoText(s.last)},
                      {"values", s.values},
                      {"interval", s.interval > 0 ? json(s.interval) : json(nullptr)}});
  o["series"] = std::move(series);
  return o;
}

// Fourteen headings, one for each cell ExportCsv writes and in the same order; a column added to
// one must be added to the other.
const std::vector<std::string> kExportHeadings = {
    "Lauf",       "Prüfung am", "Prüfer",      "Datei",    "Größe",  "SHA-256",  "Absender",
    "Absender-Kennung", "Schlüsselversion", "signiert am", "Ergebnis", "Befund", "Schlüssel", "Hash des Laufs"};

// One CSV row per telegram, each repeating the run's number, time, checker and hash, so a run
// without telegrams adds no row. An absent size or key version becomes an empty cell.
void ExportCsv(const JournalRun& run) {
  for (const JournalTelegram& t : run.telegrams) {
    const std::vector<std::string> cells = {std::to_string(run.number),
                                            run.checkedAt,
                                            run.checker,
                                            t.path,
                                            t.size ? std::to_string(*t.size) : std::string(),
                                            t.sha256,
                                            t.sender,
                                            Cp1252ToUtf8(t.identification),
                                            t.keyVersion ? std::to_string(*t.keyVersion) : std::string(),
                                            t.signedAt,
                                            VerdictOf(t.verdict),
                                            t.befund,
                                            t.keyFingerprint,
                                            run.hash};
    Out(CsvJoin(cells, CsvFor::Script));
  }
}

// Writes only to stderr, so status 2 is returned without Finish.
int UsageError(const std::string& text) {
  std::cerr << "ravelin-cli: " << text << "\nHilfe: ravelin-cli journal --help\n";
  return kUsage;
}

// Prints the chain verdict first. A broken chain gives 1 without looking at --head. With --head,
// the runs are searched for one whose hash equals the given text exactly, as a plain string
// comparison. No match gives 1, because the journal no longer holds the state the report named.
int Verify(Journal& journal, const JournalCommand& o) {
  const ChainVerdict verdict = journal.Verify();
  Out(verdict.text + "\n");
  if (!verdict.whole) return Finish(kFound);
  if (!o.head.empty()) {
    for (const JournalRun& run : journal.List())
      if (run.hash == o.head) {
        Out("Kopf-Hash " + VisibleText(o.head) + " ist Lauf " + std::to_string(run.number) + "\n");
        return Finish(kDone);
      }
    Out("Kopf-Hash " + VisibleText(o.head) +
        " kommt im Journal nicht vor: es wurde hinter diesen Stand zurückgeschnitten oder ersetzt\n");
    return Finish(kFound);
  }
  return Finish(kDone);
}

}  // namespace

// require_subcommand(1) makes a bare `journal` a usage error in CLI11. All four subcommands store
// their JOURNAL in the same o.file, which holds because exactly one runs per call.
void AddJournalCommand(CLI::App& app, JournalCommand& o) {
  o.command = app.add_subcommand("journal", "Prüfjournal prüfen, auflisten, zeigen und ausgeben");
  o.command->group("Befehle");
  o.command->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
  o.command->require_subcommand(1);
  o.command->footer(std::string(kJournalHelp) +
                    "\n\nExit-Status: 0 erledigt (verify: Kette vollständig), 1 verify fand einen veränderten,\n"
                    "entfernten oder vertauschten Lauf oder den Kopf-Hash nicht, oder Ausgabe nicht schreibbar,\n"
                    "2 Fehler im Aufruf oder Journal nicht lesbar, beschädigt, fremd oder von neuerer Version.");
  // Each subcommand gets the German help flag instead of CLI11's own.
  const auto add = [&o](const char* name, const char* text) {
    CLI::App* sub = o.command->add_subcommand(name, text);
    sub->set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
    return sub;
  };
  o.verify = add("verify", "die Hash-Kette nachrechnen; nennt den ersten veränderten, entfernten oder vertauschten Lauf");
  o.verify->add_option("--head", o.head, "Kopf-Hash aus einem Prüfprotokoll: muss in der Kette vorkommen")
      ->type_name("HASH");
  o.verify->add_option("JOURNAL", o.file, "Prüfjournal")->type_name("")->required();
  o.list = add("list", "eine Zeile je Lauf: Nummer, Zeit, Prüfer, Telegramme, Hash");
  o.list->add_option("JOURNAL", o.file, "Prüfjournal")->type_name("")->required();
  o.show = add("show", "einen Lauf ganz zeigen: Kopf, Schlüssel, Telegramme, Reihen");
  o.show->add_option("JOURNAL", o.file, "Prüfjournal")->type_name("")->required();
  o.show->add_option("N", o.run, "Nummer des Laufs")->type_name("")->required();
  o.exporting = add("export", "alle Läufe ausgeben: CSV (eine Zeile je Telegramm) oder JSON Lines (ein Objekt je Lauf)");
  o.exporting->add_flag("--csv", o.csv, "CSV mit \";\" (RFC 4180), eine Zeile je Telegramm");
  o.exporting->add_flag("--json", o.json, "JSON Lines, ein Objekt je Lauf mit Telegrammen und Reihen");
  o.exporting->add_option("JOURNAL", o.file, "Prüfjournal")->type_name("")->required();
}

// Arguments are checked before the journal is opened, so a bad N or bad export flags give 2
// without touching the file. N must be 1 to 18 decimal digits, which keeps it below the int64
// limit so stoll cannot throw. For example, "007" reads as 7, while "-1" or "1e3" is refused.
int RunJournalCommand(const JournalCommand& o) {
  std::optional<std::int64_t> number;
  if (*o.show) {
    if (o.run.empty() || o.run.size() > 18 || o.run.find_first_not_of("0123456789") != std::string::npos)
      return UsageError("N muss die Nummer eines Laufs sein");
    number = std::stoll(o.run);
  }
  // Equal flags mean both or neither was given; both cases are refused.
  if (*o.exporting && o.csv == o.json) return UsageError("export braucht genau eines von --csv und --json");
  try {
    // Opened for reading only. A MessageError from opening or reading lands in the catch below
    // with status 2.
    std::unique_ptr<Journal> journal = Journal::Open(o.file, Journal::Access::Read);
    // The order is verify, list, show; export is reached by falling through, since exactly one
    // subcommand was parsed.
    if (*o.verify) return Verify(*journal, o);
    if (*o.list) {
      for (const JournalRun& run : journal->List()) Out(RunLine(run) + "\n");
      return Finish(kDone);
    }
    if (*o.show) {
      const std::optional<JournalRun> run = journal->Read(*number);
      // Nothing was written to stdout yet, so status 2 is returned without Finish.
      if (!run) {
        std::cerr << "ravelin-cli: Lauf " << *number << " steht nicht im Journal\n";
        return kUsage;
      }
      ShowRun(*run);
      return Finish(kDone);
    }
    // The heading line is written once, even for a journal without runs.
    if (o.csv) Out(CsvJoin(kExportHeadings, CsvFor::Script));
    journal->ForEach([&o](const JournalRun& run) {
      if (o.csv)
        ExportCsv(run);
      else
        Out(Dump(RunJson(run)) + "\n");
    });
    return Finish(kDone);
  } catch (const MessageError& e) {
    std::cerr << "ravelin-cli: " << e.text() << "\n";
    return kUsage;
  }
}

}  // namespace ravelin::cli
