// SPDX-License-Identifier: Apache-2.0
// Output formats of ravelin-cli.
#include "cli/Format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "record/BatchResult.h"
#include "record/Columns.h"
#include "record/Csv.h"
#include "check/View.h"
#include "core/NativePath.h"
#include "core/Text.h"
#include "telegram/UserDataTable.h"
#include "telegram/UtcCalendar.h"

namespace ravelin::cli {

using json = nlohmann::ordered_json;

// Makes control characters in a name visible with short escapes. A name holding ": " is put in
// double quotes, with each quote inside escaped, so that it cannot be mistaken for the separator
// of a verdict line.
std::string EscapeName(const std::string& name) {
  VisibleStyle style;
  style.shortEscapes = true;
  // Where a backslash separates folders it is no character of a name and
  // stays single: each part between them is escaped on its own.
  std::string shown;
  if (BackslashSeparates()) {
    for (std::size_t start = 0;;) {
      // For the last part find gives npos, and substr from `start` then takes the rest of the
      // name.
      const std::size_t end = name.find('\\', start);
      shown += VisibleText(name.substr(start, end - start), style);
      if (end == std::string::npos) break;
      shown += '\\';
      start = end + 1;
    }
  } else {
    shown = VisibleText(name, style);
  }
  // The raw name is searched, not the escaped one: "a:b" stays as it is, while "x: y" is written
  // as "\"x: y\"".
  if (name.find(": ") == std::string::npos) return shown;
  std::string out = "\"";
  for (const char c : shown) out += c == '"' ? std::string("\\\"") : std::string(1, c);
  return out + "\"";
}

std::string VerdictLine(const std::string& path, const CheckOutcome& outcome) {
  // The message is folded onto one line together with the outcome's remark, so each file gives
  // exactly one output line.
  return EscapeName(path) + ": " + WithRemark(OneLine(outcome.finding.message), OutcomeRemark(outcome));
}

namespace {

// A key as the listing abbreviates it: its first four and last five characters.
std::string ShortKey(const std::string& key) {
  // Each piece is decoded and made visible on its own: a key "ABCDEFGHIJKL" shows as "ABCD…HIJKL".
  return VisibleText(Cp1252ToUtf8(key.substr(0, 4))) + "…" + VisibleText(Cp1252ToUtf8(key.substr(key.size() - 5)));
}

// The fifth field as the listing tells it: nothing when the line has none.
std::string VersionText(const KeyFileLine& line) {
  // A parsed version is shown as a number. A fifth field that did not parse is shown quoted, with
  // the fault VersionFieldFault gives for it, and the line is then reported as having no version.
  if (line.entry.Version) return ", Version " + std::to_string(*line.entry.Version);
  if (!line.versionText.empty())
    return ", Version „" + VisibleText(Cp1252ToUtf8(line.versionText)) + "“: " + VersionFieldFault(line.versionText) +
           ": Zeile ohne Version";
  return "";
}

}  // namespace

std::string KeyLineText(const KeyFileLine& line) {
  std::string out = "Zeile " + std::to_string(line.number) + ": ";
  // The four statuses below take their reason from the whole line, which carries the details. Any
  // other status gets a fixed reason from the status alone, behind "übersprungen".
  switch (line.status) {
    case KeyLineStatus::Valid:
      return out + "gültig: Adresse " + VisibleText(DisplayAddress(static_cast<char>(line.entry.EADR))) +
             ", Kennung " + VisibleText(Cp1252ToUtf8(line.entry.Absenderkennung)) + VersionText(line) + ", X " +
             ShortKey(line.entry.Key_x) + ", Y " + ShortKey(line.entry.Key_y);
    case KeyLineStatus::BeyondForty:
    case KeyLineStatus::NoLineEnd:
    case KeyLineStatus::NulInLine:
    case KeyLineStatus::BehindNul:
      return out + KeyLineReason(line);
    default:
      return out + "übersprungen: " + KeyLineReason(line.status);
  }
}

namespace {

// A one-byte text decoded for output, as it stands in the file (a byte of 0
// gives the one character U+0000).
json Letter(char letter) { return Cp1252ToUtf8(std::string(1, letter)); }

// Columns a UTF-8 text takes: one per code point.
std::size_t Width(const std::string& utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "Zähler" is 6 columns
  // though it takes 7 bytes.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::array<std::string, 6> DecodedRow(const char* bytes, const UserDataRow& row) {
  std::array<std::string, 6> out;
  // `bytes` is the user-data start that ForEachUserDataRow passes, and CellText cuts cell c of the
  // row out of it.
  for (std::size_t c = 0; c < 6; ++c) out[c] = Cp1252ToUtf8(CellText(bytes, row, c));
  return out;
}

}  // namespace

json TelegramJson(const TelegrammInfo& info, int32_t userDataBytes, std::size_t records) {
  json t;
  t["receiver"] = Letter(info.Empfaenger);
  // The sender is written only when bit 0x0008 of the header mask is set, and null otherwise.
  t[JsonName(RecordColumn::Absender)] = (info.HeaderMaske & 0x0008) ? Letter(info.Absender) : json(nullptr);
  t[JsonName(RecordColumn::AbsenderKennung)] = info.AbsenderKennung ? json(Cp1252ToUtf8(*info.AbsenderKennung)) : json(nullptr);
  t["key_version"] = info.Sign_Version;
  // The signing time goes out as six numbers, not as padded text, so values outside their ranges
  // stay exactly as the telegram gave them.
  t[JsonName(RecordColumn::SigniertAm)] = {{"year", info.Sign_Jahr},   {"month", info.Sign_Monat},   {"day", info.Sign_Tag},
                 {"hour", info.Sign_Stunde}, {"minute", info.Sign_Minute}, {"second", info.Sign_Sekunde}};
  t["r"] = Cp1252ToUtf8(info.Sign_Teil1);
  t["s"] = Cp1252ToUtf8(info.Sign_Teil2);
  t["user_data_bytes"] = userDataBytes;
  t[JsonName(RecordColumn::Datensaetze)] = records;
  return t;
}

void PutFileName(json& o, const std::string& key, const std::string& path) {
  o[key] = path;
  // A name that is not UTF-8 loses bytes in JSON text; its bytes keep two such names apart.
  if (ValidUtf8(path) == path) return;
  // Each byte of the name becomes two lower-case hex digits, high nibble first (a byte 0xE4 gives
  // "e4"). They are stored under the key with "_bytes" appended.
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * path.size());
  for (const char c : path) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 0x0F];
  }
  o[key + "_bytes"] = std::move(hex);
}

json KeyLineJson(const KeyFileLine& line) {
  const bool valid = line.status == KeyLineStatus::Valid;
  json o;
  o["line"] = line.number;
  o["valid"] = valid;
  // Every field is present for every line and is null when the line is not valid, so all line
  // objects share one shape. Only version_text appears just for a valid line that has a fifth
  // field.
  o["reason"] = valid ? json(nullptr) : json(KeyLineReason(line));
  o["address"] = valid ? Letter(static_cast<char>(line.entry.EADR)) : json(nullptr);
  o["identification"] = valid ? json(Cp1252ToUtf8(line.entry.Absenderkennung)) : json(nullptr);
  o["x"] = valid ? json(Cp1252ToUtf8(line.entry.Key_x)) : json(nullptr);
  o["y"] = valid ? json(Cp1252ToUtf8(line.entry.Key_y)) : json(nullptr);
  o["version"] = valid && line.entry.Version ? json(*line.entry.Version) : json(nullptr);
  if (valid && !line.versionText.empty()) o["version_text"] = Cp1252ToUtf8(line.versionText);
  return o;
}

namespace {

json KeyUseJson(const KeyUse& key) {
  json o;
  // A key use with an empty path came from no key file, so its file, line and identification are
  // null. Version and fingerprint are written either way.
  const bool fromFile = !key.path.empty();
  if (fromFile)
    PutFileName(o, "file", key.path);
  else
    o["file"] = nullptr;
  o["line"] = fromFile ? json(key.line) : json(nullptr);
  o["identification"] = fromFile ? json(Cp1252ToUtf8(key.identification)) : json(nullptr);
  o["version"] = key.version ? json(*key.version) : json(nullptr);
  o["fingerprint"] = key.fingerprint;
  return o;
}

}  // namespace

json KeyJson(const CheckOutcome& outcome) {
  // Without telegram info the whole key field is null.
  if (!outcome.info) return nullptr;
  json o;
  o["text"] = KeyCellText(outcome);
  // The last key tried counts as the one that verified, and only for an intact outcome. All tried
  // keys are listed under "tried" in the order they were tried.
  const bool verified = outcome.intact() && !outcome.keysTried.empty();
  o["verified_by"] = verified ? KeyUseJson(outcome.keysTried.back()) : json(nullptr);
  o["note"] = outcome.keyNote.empty() ? json(nullptr) : json(outcome.keyNote);
  o["no_key"] = outcome.noKey;
  json tried = json::array();
  for (const KeyUse& key : outcome.keysTried) tried.push_back(KeyUseJson(key));
  o["tried"] = std::move(tried);
  return o;
}

json CheckJson(const std::string& path, const CheckOutcome& outcome) {
  json o;
  PutFileName(o, JsonName(RecordColumn::Datei), path);
  o["intact"] = outcome.intact();
  o[JsonName(RecordColumn::Meldung)] = outcome.finding.message;
  o[JsonName(RecordColumn::Sha256)] = outcome.fileSha256 ? json(Sha256Hex(*outcome.fileSha256)) : json(nullptr);
  // The batch result supplies the finding and remark texts. The finding is written only for an
  // outcome that is not intact, and the remark only as an anomaly of an intact one.
  const BatchResult result = MakeBatchResult(path, outcome);
  o[JsonName(RecordColumn::Befund)] = outcome.intact() ? json(nullptr) : json(BefundText(result));
  o["anomaly"] = outcome.intact() && !result.remark.empty() ? json(result.remark) : json(nullptr);
  // A station is reported only for an intact outcome; otherwise the field is null.
  if (outcome.intact() && outcome.station)
    o["station"] = {{"address", Letter(outcome.station->address)},
                    {"identification", Cp1252ToUtf8(outcome.station->identification)},
                    {"from_header", outcome.station->fromHeader}};
  else
    o["station"] = nullptr;
  o["telegram"] = outcome.info ? TelegramJson(*outcome.info, outcome.userDataBytes, outcome.records) : json(nullptr);
  o[JsonName(RecordColumn::Schluessel)] = KeyJson(outcome);
  return o;
}

namespace {

// A cell as the text form shows it: decoded, controls made visible.
std::string VisibleCell(const std::string& cell) { return VisibleText(Cp1252ToUtf8(cell)); }

}  // namespace

void ShowText(const ShownTelegram& shown, const ShowOut& out) {
  const TelegramView v = MakeView(shown.info);
  const std::array<std::pair<const char*, std::string>, 8> view = {{
      {"Empfänger", v.receiver},
      {"Absender", v.sender},
      {"Absender-Kennung", v.identification},
      {"Version", v.keyVersion},
      {"vom", v.date},
      {"um", v.time},
      {"Teil 1 ( R )", v.r},
      {"Teil 2 ( S )", v.s},
  }};
  std::string head;
  // Each label goes on its own line. A blank and the value follow only when the value is not
  // empty, so an empty field leaves no blank at the line's end.
  for (const auto& [label, value] : view) {
    head += label;
    head += ':';
    if (!value.empty()) head += ' ' + VisibleText(value);
    head += '\n';
  }
  head += '\n';
  out(head);

  std::array<std::string, 6> headings;
  // Widths start at the headings' widths and grow to the widest visible cell. The rows are
  // therefore walked twice: once to measure and once to print.
  std::array<std::size_t, 6> width{};
  for (std::size_t c = 0; c < 6; ++c) {
    headings[c] = kUserDataHeadings[c];
    width[c] = Width(headings[c]);
  }
  ForEachUserDataRow(shown.text.c_str() + shown.where.NutzdatenStart, [&](const char* bytes, const UserDataRow& row) {
    for (std::size_t c = 0; c < 6; ++c) width[c] = std::max(width[c], Width(VisibleCell(CellText(bytes, row, c))));
  });
  // Cells padded to their column's width and two blanks; no blanks at the line's end.
  const auto line = [&](const std::array<std::string, 6>& cells) {
    std::string text;
    for (std::size_t c = 0; c < 6; ++c) {
      text += cells[c];
      // Padding is the column width minus the cell's code points plus two, so a cell "12" in a
      // column 6 wide gets 6 blanks. The last column gets none.
      if (c < 5) text += std::string(width[c] - Width(cells[c]) + 2, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out(text + '\n');
  };
  line(headings);
  ForEachUserDataRow(shown.text.c_str() + shown.where.NutzdatenStart, [&](const char* bytes, const UserDataRow& row) {
    std::array<std::string, 6> cells;
    for (std::size_t c = 0; c < 6; ++c) cells[c] = VisibleCell(CellText(bytes, row, c));
    line(cells);
  });
}

void ShowCsv(const ShownTelegram& shown, const ShowOut& out) {
  // One out call for the heading line, then one for each row, each cell decoded before joining.
  out(CsvJoin(kUserDataHeadings, CsvFor::Script));
  ForEachUserDataRow(shown.text.c_str() + shown.where.NutzdatenStart,
             [&](const char* bytes, const UserDataRow& row) { out(CsvJoin(DecodedRow(bytes, row), CsvFor::Script)); });
}

void ShowJson(const ShownTelegram& shown, const ShowOut& out) {
  json headings = json::array();
  for (const char* h : kUserDataHeadings) headings.push_back(h);
  // The head as Dump writes the whole object with no rows: it ends in
  // `"rows": []` and the closing brace. The rows go in between, each as
  // Dump(…, 2) indents an array of six strings two levels down.
  std::string head = Dump({{"telegram", TelegramJson(shown.info, shown.where.NutzdatenLaenge, shown.records)},
                           {"headings", headings},
                           {"rows", json::array()}},
                          2);
  // Cutting these four characters off the dumped head leaves it ending just after `"rows": `, so
  // each row can be written as it is read and no row is held.
  static const std::string kNoRows = "[]\n}";
  head.resize(head.size() - kNoRows.size());
  out(head);
  bool any = false;
  ForEachUserDataRow(shown.text.c_str() + shown.where.NutzdatenStart, [&](const char* bytes, const UserDataRow& row) {
    // The first row opens the array and later ones follow a comma. Rows sit four blanks in and
    // cells six, as Dump(…, 2) would indent them.
    std::string text = any ? ",\n    [\n" : "[\n    [\n";
    const auto cells = DecodedRow(bytes, row);
    for (std::size_t c = 0; c < 6; ++c) {
      text += "      " + Dump(json(cells[c]));
      text += c < 5 ? ",\n" : "\n";
    }
    text += "    ]";
    out(text);
    any = true;
  });
  // With no rows, the cut "[]\n}" is put back, so the text equals the full dump plus a newline.
  // Otherwise the array and the object are closed.
  out(any ? "\n  ]\n}\n" : kNoRows + "\n");
}

namespace {

json IssueJson(const SeriesIssue& issue) {
  // Indexed by the kind's value, so the names must stay in the order of IssueKind's values.
  static const char* const kKinds[] = {"gap", "double", "contradiction", "not_covered"};
  json o;
  o["issue"] = kKinds[static_cast<int>(issue.kind)];
  o["from"] = UtcIsoText(issue.from);
  o["to"] = UtcIsoText(issue.to);
  o["count"] = issue.count;
  const bool pair = issue.kind == IssueKind::Double || issue.kind == IssueKind::Contradiction;
  // A gap names no file. A double or a contradiction names two, and a not-covered issue names one,
  // with other_file null.
  if (issue.kind == IssueKind::Gap)
    o["file"] = nullptr;
  else
    PutFileName(o, "file", issue.file);
  if (pair)
    PutFileName(o, "other_file", issue.otherFile);
  else
    o["other_file"] = nullptr;
  // Only a not-covered issue carries the verdict of its file; every other kind writes null.
  o["result"] = issue.kind == IssueKind::NotCovered ? json(VerdictWord(issue.verdict)) : json(nullptr);
  o["earlier_check"] = issue.earlier.empty() ? json(nullptr) : json(issue.earlier);
  o["text"] = IssueText(issue);
  return o;
}

// A missing time stamp becomes null, and a present one becomes ISO text in UTC.
json Stamp(const std::optional<std::int64_t>& stamp) { return stamp ? json(UtcIsoText(*stamp)) : json(nullptr); }

}  // namespace

std::vector<json> CompletenessJson(const CompletenessResult& r) {
  // The summary comes first. Then come one object per series, per key without a telegram, per
  // station without values and per header remark, in that order; each has kind "completeness" and
  // an "item" naming which of these it is.
  std::vector<json> out;
  json summary;
  summary["kind"] = "completeness";
  summary["item"] = "summary";
  summary["period"] = r.period ? json{{"start", UtcIsoText(r.period->start)}, {"end", UtcIsoText(r.period->end)}}
                               : json(nullptr);
  summary["series"] = r.series.size();
  summary["gaps"] = r.Issues(IssueKind::Gap);
  summary["missing"] = r.Missing();
  summary["contradictions"] = r.Issues(IssueKind::Contradiction);
  summary["contradicting"] = r.Values(IssueKind::Contradiction);
  summary["doubled"] = r.Doubled();
  summary["doubles"] = r.Issues(IssueKind::Double);
  summary["not_covered"] = r.Issues(IssueKind::NotCovered);
  summary["not_covered_values"] = r.Values(IssueKind::NotCovered);
  // Null when no keys were known, so an unknown count is not shown as zero.
  summary["keys_without_telegram"] = r.keysKnown ? json(r.keysWithoutTelegram.size()) : json(nullptr);
  summary["intervals_unknown"] = r.IntervalsUnknown();
  summary["stations_without_values"] = r.stationsWithoutValues.size();
  summary["header_remarks"] = r.headerRemarks.size();
  summary["text"] = CompletenessSummary(r);
  out.push_back(std::move(summary));
  for (const SeriesCompleteness& s : r.series) {
    json o;
    o["kind"] = "completeness";
    o["item"] = "series";
    o["station"] = Cp1252ToUtf8(s.identification);
    o["address"] = DisplayAddress(s.address);
    o["del"] = Cp1252ToUtf8(s.del);
    o["first"] = Stamp(s.first);
    o["last"] = Stamp(s.last);
    o["values"] = s.values;
    // An interval of zero or less counts as none and is written as null.
    o["interval"] = s.interval > 0 ? json(s.interval) : json(nullptr);
    o["interval_unknown"] = s.IntervalUnknown();
    o["invalid_stamps"] = s.invalidStamps;
    json issues = json::array();
    for (const SeriesIssue& issue : s.issues) issues.push_back(IssueJson(issue));
    o["issues"] = std::move(issues);
    o["text"] = SeriesName(s) + ": " + SeriesFacts(s, r.period.has_value());
    out.push_back(std::move(o));
  }
  for (const RegisterKey& key : r.keysWithoutTelegram) {
    json o;
    o["kind"] = "completeness";
    o["item"] = "key_without_telegram";
    PutFileName(o, "file", key.file);
    o["line"] = key.line;
    o["address"] = DisplayAddress(key.address);
    o["identification"] = Cp1252ToUtf8(key.identification);
    o["text"] = KeyWithoutTelegramText(key);
    out.push_back(std::move(o));
  }
  for (const RegisterStation& station : r.stationsWithoutValues) {
    json o;
    o["kind"] = "completeness";
    o["item"] = "station_without_values";
    o["address"] = DisplayAddress(station.address);
    o["identification"] = Cp1252ToUtf8(station.identification);
    o["text"] = StationWithoutValuesText(station);
    out.push_back(std::move(o));
  }
  for (const HeaderRemark& remark : r.headerRemarks) {
    json o;
    o["kind"] = "completeness";
    o["item"] = "header_remark";
    o["file"] = remark.file;
    o["remark"] = remark.remark;
    o["text"] = HeaderRemarkText(remark);
    out.push_back(std::move(o));
  }
  return out;
}

json ValueJson(const ValueRow& row) {
  json o;
  for (std::size_t c = 0; c < kValueColumns; ++c) {
    const ValueColumn column = kValueColumnTable[c].column;
    // Time and anomaly are null when their own cell is empty. Value and unit are null when the
    // value cell is empty, so a row with value "" and unit "m³" writes null for both.
    const bool nullable = column == ValueColumn::Zeit || column == ValueColumn::Wert || column == ValueColumn::Einheit ||
                          column == ValueColumn::Auffaelligkeit;
    const bool noNumber = row[static_cast<std::size_t>(ValueColumn::Wert)].empty();
    const bool ownCell = column == ValueColumn::Zeit || column == ValueColumn::Auffaelligkeit;
    const bool isNull = nullable && (ownCell ? row[c].empty() : noNumber);
    // The file column goes through PutFileName, so a name that is not UTF-8 keeps its bytes; every
    // other column that is not null is written as a string.
    if (column == ValueColumn::Datei)
      PutFileName(o, kValueColumnTable[c].json, row[c]);
    else
      o[kValueColumnTable[c].json] = isNull ? json(nullptr) : json(row[c]);
  }
  return o;
}

std::string Dump(const json& value, int indent) {
  return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace ravelin::cli
