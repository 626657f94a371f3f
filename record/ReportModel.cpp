// SPDX-License-Identifier: Apache-2.0
#include "record/ReportModel.h"

#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "checksum/Crc32.h"
#include "checksum/Sha256.h"
#include "check/KeyRegister.h"
#include "core/Text.h"

namespace ravelin {

// MakeReport puts this text as the only paragraph of the last section, the untitled one that ends
// with the signature line. It is exported through the header as kSignatureCovers.
const char* const kSignatureCovers =
    "Die Signatur deckt nur die Nutzdaten: die Datensätze zwischen dem Signaturblock und dem Ende des "
    "Telegramms. Empfänger, Absender, Absender-Kennung, Signaturdatum und Schlüsselversion im Kopf sind nicht "
    "signiert; sie sind Hinweise, und ein veränderter Kopf macht ein Telegramm nicht „nicht unversehrt“. Der "
    "Schlüssel wird nach der Absender-Adresse gewählt: ein gefälschter Absender kann die Prüfung höchstens "
    "scheitern lassen, nie fremde Daten als unversehrt ausweisen.";

// Fills ReportKeys in one of two modes. When the source holds a key register, the file data,
// summary and conflicts are copied. Otherwise only the typed X and Y bytes are copied, and Head
// later shows them.
ReportKeys DescribeKeys(const KeySource& keys) {
  ReportKeys described;
  described.fromFile = keys.keys != nullptr;
  if (described.fromFile) {
    const KeyRegister& reg = *keys.keys;
    // A file without a known CRC gets 0, and one without a SHA-256 gets an empty text, which
    // ReportKeyFile documents as a file that could not be read.
    for (const RegisterFile& file : reg.files())
      described.files.push_back({file.path, file.crc.value_or(0), file.sha256 ? Sha256Hex(*file.sha256) : std::string(),
                                 file.keys, file.failure});
    // The single-file fields mirror the first register file, so Head still has a path, sums and a
    // key count after the list is cleared below. With an empty register they keep their defaults.
    if (!described.files.empty()) {
      described.path = described.files.front().path;
      described.fileCrc = described.files.front().fileCrc;
      described.fileSha256 = described.files.front().fileSha256;
      described.validKeys = described.files.front().validKeys;
    }
    // One named file is shown as before; a register lists every file and what it holds.
    if (reg.files().size() == 1 && reg.files().front().named) described.files.clear();
    // The summary and conflict texts are kept even when the file list was cleared. Head shows them
    // only in its register form, that is, only while `files` is not empty.
    described.summary = RegisterSummary(reg);
    for (const KeyConflict& conflict : reg.conflicts()) described.conflicts.push_back(ConflictText(reg, conflict));
  } else {
    // Typed keys stay as raw bytes here; Head converts them from CP1252 to UTF-8 before making
    // them visible.
    described.x = keys.x;
    described.y = keys.y;
  }
  return described;
}

std::vector<std::size_t> ProblemOrder(const std::vector<BatchResult>& results) {
  // 0 FALSCH, 1 without a key, 2 every other row that is not intact, 3 intact
  // with an Auffälligkeit or a notice, -1 intact without one.
  auto group = [](const BatchResult& r) {
    // The verdict is tested before the reason, so an intact row never reaches group 1. Groups 1
    // and 2 hold only rows that are neither intact nor FALSCH.
    if (r.verdict == Verdict::Intact) return r.remark.empty() && r.notice.empty() ? -1 : 3;
    if (r.verdict == Verdict::Falsch) return 0;
    if (r.reason == Reason::NoKey) return 1;
    return 2;
  };
  std::vector<std::size_t> order;
  // There is one pass per group, which keeps list order inside each group; rows of group -1 match
  // no pass and are dropped. Example: groups -1, 0, 1, 3, 0 for rows 0 to 4 give the order 1, 4,
  // 2, 3.
  for (int g = 0; g < 4; ++g)
    for (std::size_t i = 0; i < results.size(); ++i)
      if (group(results[i]) == g) order.push_back(i);
  return order;
}

namespace {

std::string Visible(const std::string& text) { return VisibleText(text); }

// Facts are shown in the order they are pushed. The key fact takes one of three forms: a register
// list, a single key file, or typed keys. The telegram's own facts come just before the bold
// "Ergebnis", which is always last.
std::vector<ReportFact> Head(const ReportFacts& facts, const std::vector<BatchResult>& results) {
  std::vector<ReportFact> head;
  head.push_back({"Prüfung am", {{Visible(facts.checkedAt)}}});
  head.push_back({"Programm",
                  {{Visible(facts.program)},
                   {"Quellstand: " + Visible(facts.programSource)},
                   {"Erstellt: " + Visible(facts.programBuilt)},
                   {"SHA-256: " + facts.programSha256, true}}});
  const ReportKeys& k = facts.keys;
  if (k.fromFile && !k.files.empty()) {
    ReportFact fact{"Schlüssel-Register", {{Visible(k.summary)}}};
    for (const ReportKeyFile& file : k.files) {
      // An unusable file gets one line with its reason, instead of the checksum and SHA-256 lines.
      if (file.failure) {
        fact.lines.push_back({Visible(file.path) + ": unbrauchbar: " + Visible(*file.failure)});
        continue;
      }
      fact.lines.push_back({Visible(file.path) + ": Prüfsumme " + Crc32Text(file.fileCrc) + ", " +
                            std::to_string(file.validKeys) +
                            (file.validKeys == 1 ? " gültiger Schlüssel" : " gültige Schlüssel")});
      fact.lines.push_back({"SHA-256: " + file.fileSha256, true});
    }
    for (const std::string& conflict : k.conflicts) fact.lines.push_back({Visible(conflict)});
    head.push_back(std::move(fact));
  } else if (k.fromFile) {
    std::string count = "Prüfsumme: " + Crc32Text(k.fileCrc) + ", " + std::to_string(k.validKeys) +
                        (k.validKeys == 1 ? " gültiger Schlüssel" : " gültige Schlüssel");
    if (k.line > 0) count += ", Schlüssel aus Zeile " + std::to_string(k.line);
    head.push_back({"Schlüssel-Datei", {{Visible(k.path)}, {count}, {"SHA-256: " + k.fileSha256, true}}});
  } else {
    head.push_back({"Schlüssel",
                    {{"Schlüssel eingegeben"},
                     {"X: " + Visible(Cp1252ToUtf8(k.x)), true},
                     {"Y: " + Visible(Cp1252ToUtf8(k.y)), true}}});
  }
  // Zeitraum and Prüfjournal appear only when set. Prüfer and Bemerkung are always shown, even
  // when empty.
  if (facts.period) head.push_back({"Zeitraum", {{Visible(*facts.period)}}});
  head.push_back({"Prüfer", {{Visible(facts.checker)}}});
  head.push_back({"Bemerkung", {{Visible(facts.note)}}});
  if (facts.journalHead) head.push_back({"Prüfjournal", {{"Kopf-Hash: " + *facts.journalHead, true}}});
  // These facts are copied as given; SingleTelegramReport has already passed their texts through
  // VisibleText.
  for (const ReportFact& fact : facts.telegram) head.push_back(fact);
  head.push_back({"Ergebnis", {{SummaryText(Summarize(results))}}, true});
  return head;
}

DocumentSection Problems(const std::vector<BatchResult>& results) {
  DocumentSection section;
  section.title = "Auffälligkeiten";
  const std::vector<std::size_t> order = ProblemOrder(results);
  // An empty order covers two cases, which the texts tell apart: no results at all, or only intact
  // rows without remark or notice.
  if (order.empty()) {
    section.paragraphs.push_back(results.empty() ? "Keine: es wurde kein Telegramm geprüft."
                                                 : "Keine: alle Telegramme sind unversehrt.");
    return section;
  }
  section.paragraphs.push_back("Jede Zeile, die nicht „unversehrt“ ist: zuerst FALSCH, dann ohne Schlüssel, dann die "
                               "übrigen nicht prüfbaren, zuletzt unversehrte mit einer Auffälligkeit; Nr. ist die Zeile "
                               "in der Liste aller Telegramme.");
  ReportTable table;
  // The percentages add up to 100 (5+38+7+14+10+26). Datei may break anywhere and Ergebnis stays
  // on one line. verdictColumn 4 is the zero-based index of Ergebnis, so it must follow any
  // reordering of these columns.
  table.columns = {{"Nr.", 5, ColumnAlign::Right},
                   {"Datei", 38, ColumnAlign::Left, false, false, true},
                   {"Absender", 7, ColumnAlign::Center},
                   {"Absender-Kennung", 14},
                   {"Ergebnis", 10, ColumnAlign::Left, false, true},
                   {"Befund", 26}};
  table.verdictColumn = 4;
  for (const std::size_t i : order) {
    const BatchResult& r = results[i];
    // Nr. is i + 1, the same number AllRows gives this row, so a reader can find it in the full
    // list.
    table.rows.push_back({{std::to_string(i + 1), Visible(r.path), Visible(r.sender), Visible(r.identification),
                           VerdictWord(r.verdict), Visible(BefundText(r))},
                          "",
                          r.verdict});
  }
  section.table = std::move(table);
  return section;
}

DocumentSection Stations(const std::vector<BatchResult>& results) {
  DocumentSection section;
  section.title = "Zusammenfassung je Station";
  struct Station {
    std::string sender, identification;
    BatchSummary summary;
    std::size_t remarked = 0;  // intact, with an Auffälligkeit
    int64_t first = 0, last = 0;
    std::string firstText, lastText;
  };
  std::vector<Station> stations;
  std::map<std::tuple<bool, std::string, std::string>, std::size_t> index;
  for (const BatchResult& r : results) {
    // A station is known by its address and its identification together: several
    // stations may share a bus address. An intact telegram counts for the
    // station of its key, not for the one its unsigned header names.
    // Files that were not read as telegrams form one group of their own, whatever their texts.
    const auto key = r.read ? std::make_tuple(true, r.sender, r.station)
                            : std::make_tuple(false, std::string(), std::string());
    // An existing key returns its earlier index. New stations are appended, so table rows follow
    // each station's first appearance in the list, not the map's key order.
    auto [at, fresh] = index.emplace(key, stations.size());
    if (fresh) {
      Station s;
      if (r.read) {
        s.sender = Visible(r.sender);
        s.identification = Visible(r.station);
      } else {
        // Every unread file lands in this one group, with an empty Absender.
        s.identification = "(nicht als Telegramm gelesen)";
      }
      stations.push_back(s);
    }
    Station& s = stations[at->second];
    s.summary.Add(r.verdict);
    if (r.verdict == Verdict::Intact && !r.remark.empty()) ++s.remarked;
    // The earliest and latest signature are taken by signedOrder among read rows, with the shown
    // text kept beside the number. An empty text counts as no row seen yet. Unread rows leave both
    // columns empty.
    if (r.read && (s.firstText.empty() || r.signedOrder < s.first)) s.first = r.signedOrder, s.firstText = Visible(r.signedAt);
    if (r.read && (s.lastText.empty() || r.signedOrder > s.last)) s.last = r.signedOrder, s.lastText = Visible(r.signedAt);
  }
  // There are no stations only when `results` is empty, since every row, read or not, joins a
  // group.
  if (stations.empty()) {
    section.paragraphs.push_back("Keine Telegramme.");
    return section;
  }
  ReportTable table;
  // The percentages add up to 100 (8+16+10+9+8+11+8+15+15). No verdict column is set, so
  // verdictColumn stays -1.
  table.columns = {{"Absender", 8, ColumnAlign::Center},
                   {"Absender-Kennung", 16},
                   {"Telegramme", 10, ColumnAlign::Right},
                   {"unversehrt", 9, ColumnAlign::Right},
                   {"FALSCH", 8, ColumnAlign::Right},
                   {"nicht prüfbar", 11, ColumnAlign::Right},
                   {"auffällig", 8, ColumnAlign::Right},
                   {"signiert von", 15, ColumnAlign::Left, false, true},
                   {"bis", 15, ColumnAlign::Left, false, true}};
  for (const Station& s : stations) {
    // The worst verdict wins: any FALSCH gives FALSCH, else any row not checkable or not checked
    // gives NotCheckable, else Intact. Example: 3 intact and 1 not checked give NotCheckable.
    // Intact rows with a remark still count as Intact.
    const Verdict worst = s.summary.falsch ? Verdict::Falsch
                          : s.summary.notCheckable || s.summary.notChecked ? Verdict::NotCheckable
                                                                           : Verdict::Intact;
    table.rows.push_back({{s.sender, s.identification, std::to_string(s.summary.total), std::to_string(s.summary.intact),
                           std::to_string(s.summary.falsch),
                           std::to_string(s.summary.notCheckable + s.summary.notChecked), std::to_string(s.remarked),
                           s.firstText, s.lastText},
                          "",
                          worst});
  }
  section.table = std::move(table);
  return section;
}

// The columns come from kRecordColumnTable: only entries with a reportWidth, in table order,
// behind a leading Nr. column. `shown` maps each table column after Nr. back to its record column.
DocumentSection AllRows(const std::vector<BatchResult>& results) {
  DocumentSection section;
  section.title = "Alle Telegramme";
  ReportTable table;
  table.columns.push_back({"Nr.", 3, ColumnAlign::Right});
  std::vector<std::size_t> shown;  // record columns in the table
  for (std::size_t c = 0; c < kRecordColumns; ++c) {
    const ColumnEntry& entry = kRecordColumnTable[c];
    if (!entry.reportWidth) continue;
    // reportWidth is a decimal text; std::stoi turns it into the column's percent.
    ReportColumn column{entry.heading, std::stoi(entry.reportWidth), entry.align};
    const std::string cls = entry.reportClass ? entry.reportClass : "";
    column.mono = cls == "mono";
    // The class "mono" implies nowrap, and "path" allows breaking anywhere.
    column.nowrap = cls == "nowrap" || column.mono;
    column.breakAnywhere = cls == "path";
    // The size before the push is the index this column is about to get, counting Nr. as 0.
    if (entry.column == RecordColumn::Ergebnis) table.verdictColumn = static_cast<int>(table.columns.size());
    table.columns.push_back(column);
    shown.push_back(c);
  }
  table.rows.reserve(results.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    const BatchResult& r = results[i];
    const std::array<std::string, kRecordColumns> cells = RecordCells(r);
    ReportRow row;
    row.verdict = r.verdict;
    row.cells.reserve(shown.size() + 1);
    row.cells.push_back(std::to_string(i + 1));
    for (const std::size_t c : shown) row.cells.push_back(Visible(cells[c]));
    // A row gets its SHA-256 line only when the file's hash is known.
    if (r.fileSha256) row.under = "SHA-256: " + Sha256Hex(*r.fileSha256);
    table.rows.push_back(std::move(row));
  }
  section.table = std::move(table);
  return section;
}

}  // namespace

// Sections are added in a fixed order: Auffälligkeiten, the stations at index 1
// (kStationsSection), the caller's sections, all telegrams, then the closing. Moving the stations
// means changing kStationsSection to match.
ReportDocument MakeReport(const ReportFacts& facts, const std::vector<BatchResult>& results) {
  ReportDocument document;
  document.title = "Prüfprotokoll";
  document.checkedAt = Visible(facts.checkedAt);
  document.head = Head(facts, results);
  document.sections.push_back(Problems(results));
  document.sections.push_back(Stations(results));
  // Sections of other parts of the check (completeness) stand here, behind the stations.
  for (const DocumentSection& section : facts.afterStations) document.sections.push_back(section);
  document.sections.push_back(AllRows(results));
  // The closing has an empty title and therefore no heading.
  DocumentSection closing;
  closing.paragraphs.push_back(kSignatureCovers);
  closing.signatureLine = true;
  document.sections.push_back(std::move(closing));
  return document;
}

}  // namespace ravelin
