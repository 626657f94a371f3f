// SPDX-License-Identifier: Apache-2.0
#include "record/BatchResult.h"

#include <algorithm>

#include "check/KeyChoice.h"
#include "check/View.h"
#include "checksum/Crc32.h"
#include "checksum/Sha256.h"
#include "core/Text.h"

namespace ravelin {

// The cells follow the order of RecordColumn. The record count is filled only when the telegram
// was read, so an unread file shows an empty cell rather than "0". The CRC and SHA-256 cells stay
// empty when the file had no bytes to hash.
std::array<std::string, kRecordColumns> RecordCells(const BatchResult& r) {
  return {r.path,
          r.fileCrc ? Crc32Text(*r.fileCrc) : std::string(),
          r.sender,
          r.identification,
          r.signedAt,
          r.read ? std::to_string(r.records) : std::string(),
          VerdictWord(r.verdict),
          OneLine(r.message),
          r.fileSha256 ? Sha256Hex(*r.fileSha256) : std::string(),
          r.key,
          BefundText(r)};
}

namespace {

// An empty path marks a key given as text. A key from a file reads, for example, "keys/nord.csv:3
// · v2 · <fingerprint>", and the " · v" part is left out when the line carries no version.
std::string KeyName(const KeyUse& key) {
  if (key.path.empty()) return "eingegeben · " + key.fingerprint;
  std::string name = key.path + ":" + std::to_string(key.line);
  if (key.version) name += " · v" + std::to_string(*key.version);
  return name + " · " + key.fingerprint;
}

// "sued.csv Zeile 1, 2; west.csv Zeile 4": the keys tried, by file in the order first tried.
std::string KeyLines(const std::vector<KeyUse>& keys) {
  // A vector of (path, lines) pairs, searched linearly, keeps the files in the order they were
  // first tried. The same line tried twice is listed twice.
  std::vector<std::pair<std::string, std::string>> files;
  for (const KeyUse& key : keys) {
    auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == key.path; });
    if (file == files.end()) {
      files.emplace_back(key.path, " Zeile " + std::to_string(key.line));
    } else {
      file->second += ", " + std::to_string(key.line);
    }
  }
  std::string text;
  for (const auto& [path, lines] : files) text += (text.empty() ? "" : "; ") + path + lines;
  return text;
}

// What the keys tried for a telegram without a key of its station had in common.
const char* OtherKeysKind(const CheckOutcome& outcome) {
  const std::optional<std::string>& id = RequestOf(*outcome.info).identification;
  bool otherIdentification = false, otherVersion = false;
  for (const KeyUse& key : outcome.keysTried) {
    // A key counts as the station's own when the telegram has no identification, the key has none,
    // or the two match; such a key can differ only by version. Example: telegram "A", keys "A" and
    // "B" set both flags, giving "andere Schlüssel".
    const bool own = !id || key.identification.empty() || key.identification == *id;
    (own ? otherVersion : otherIdentification) = true;
  }
  if (otherIdentification && otherVersion) return "andere Schlüssel";
  return otherVersion ? "Schlüssel anderer Versionen" : "Schlüssel anderer Kennungen";
}

}  // namespace

std::string KeyCellText(const CheckOutcome& outcome) {
  if (!outcome.info) return "";
  if (outcome.noKey) {
    if (!(outcome.info->HeaderMaske & 0x0008)) return "kein Schlüssel: Telegramm ohne Absender";
    std::string text = "kein Schlüssel";
    if (outcome.noKeyVersion) text += " der Version " + std::to_string(*outcome.noKeyVersion);
    text += " für " + DisplayAddress(outcome.info->Absender);
    if (outcome.info->AbsenderKennung) text += ", Kennung „" + Cp1252ToUtf8(*outcome.info->AbsenderKennung) + "“";
    if (!outcome.keysTried.empty())
      text += std::string(" (") + OtherKeysKind(outcome) + " passen nicht: " + KeyLines(outcome.keysTried) + ")";
    return text;
  }
  if (outcome.keysTried.empty()) return "";
  // For an intact outcome, the last key tried is the one shown, so every earlier key in the list
  // is left out.
  if (outcome.intact()) {
    std::string text = KeyName(outcome.keysTried.back());
    if (!outcome.keyNote.empty()) text += " · " + outcome.keyNote;
    return text;
  }
  // When no key verified, every key tried is listed in the order tried, joined by "; ".
  std::string text;
  for (const KeyUse& key : outcome.keysTried) text += (text.empty() ? "" : "; ") + KeyName(key);
  return text;
}

// Only texts and small values are copied, so no part of the outcome is kept alive. The sender
// fields are filled only when the telegram was read.
BatchResult MakeBatchResult(const std::string& path, const CheckOutcome& outcome) {
  BatchResult result;
  result.path = path;
  result.verdict = outcome.finding.verdict;
  result.message = outcome.finding.message;
  result.fileCrc = outcome.fileCrc;
  result.fileSha256 = outcome.fileSha256;
  result.reason = outcome.finding.reason;
  if (outcome.info) {
    const TelegrammInfo& info = *outcome.info;
    result.read = true;
    result.sender = DisplayAddress(info.Absender);
    result.identification = Cp1252ToUtf8(info.AbsenderKennung.value_or(std::string()));
    result.signedAt = SignedAtText(info);
    result.signedOrder = SignedAtOrder(info);
    result.records = outcome.records;
  }
  result.key = KeyCellText(outcome);
  result.noKey = outcome.noKey;
  // This relies on `identification` being set above; for an unread telegram without a station it
  // stays empty.
  result.station = outcome.station ? Cp1252ToUtf8(outcome.station->identification) : result.identification;
  result.remark = OutcomeRemark(outcome);
  if (!outcome.keysTried.empty()) {
    // This picks the same key the key cell names: the last one tried when intact, otherwise the
    // first.
    const KeyUse& used = outcome.intact() ? outcome.keysTried.back() : outcome.keysTried.front();
    result.keyX = used.x;
    result.keyY = used.y;
  }
  return result;
}

std::string OutcomeRemark(const CheckOutcome& outcome) {
  if (!outcome.info) return "";
  if (outcome.intact()) return StationRemark(*outcome.info, outcome.station);
  if (outcome.noKey && !outcome.keysTried.empty()) return KeyCellText(outcome);
  return "";
}

// The remark takes precedence over the reason. Example: no remark, verdict Falsch, notice "x"
// gives ReasonText(reason) + "; x".
std::string BefundText(const BatchResult& result) {
  std::string text = !result.remark.empty() ? result.remark
                     : result.verdict == Verdict::Intact ? std::string()
                                                         : std::string(ReasonText(result.reason));
  if (!result.notice.empty()) text += (text.empty() ? "" : "; ") + result.notice;
  return text;
}

const char* VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Intact: return "unversehrt";
    case Verdict::Falsch: return "FALSCH";
    case Verdict::NotCheckable: return "nicht prüfbar";
    // NotChecked breaks out to the return below, which also catches any value outside the listed
    // ones.
    case Verdict::NotChecked: break;
  }
  return "nicht geprüft";
}

void BatchSummary::Add(Verdict verdict, bool withoutKey) {
  ++total;
  // noKey is counted in addition to notCheckable, so it is always a subset of it.
  if (verdict == Verdict::NotCheckable && withoutKey) ++noKey;
  switch (verdict) {
    case Verdict::Intact: ++intact; break;
    case Verdict::Falsch: ++falsch; break;
    case Verdict::NotCheckable: ++notCheckable; break;
    case Verdict::NotChecked: ++notChecked; break;
  }
}

BatchSummary Summarize(const std::vector<BatchResult>& results) {
  BatchSummary summary;
  for (const BatchResult& result : results) summary.Add(result.verdict, result.noKey);
  return summary;
}

// Example: 3 intact, 1 falsch, 2 not checkable (1 without a key) and 4 not checked, out of 10,
// gives "6 geprüft: 3 unversehrt, 1 FALSCH, 2 nicht prüfbar (davon 1 ohne Schlüssel); abgebrochen
// nach 6 von 10".
std::string SummaryText(const BatchSummary& s) {
  std::string text = std::to_string(s.checked()) + " geprüft: " + std::to_string(s.intact) + " unversehrt, " +
                     std::to_string(s.falsch) + " FALSCH, " + std::to_string(s.notCheckable) + " nicht prüfbar";
  if (s.noKey > 0) text += " (davon " + std::to_string(s.noKey) + " ohne Schlüssel)";
  if (s.cancelled()) text += "; abgebrochen nach " + std::to_string(s.checked()) + " von " + std::to_string(s.total);
  return text;
}

}  // namespace ravelin
