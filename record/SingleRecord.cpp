// SPDX-License-Identifier: Apache-2.0
#include "record/SingleRecord.h"

#include "check/KeyChoice.h"
#include "check/View.h"
#include "checksum/Crc32.h"
#include "checksum/Sha256.h"
#include "core/Text.h"
#include "keys/KeyFile.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

namespace {

// The number of the key file's line whose key the telegram takes: the line
// the key-file command chose (PreferredKey), counted among the valid lines.
int KeyLine(const std::string& keyFileBytes, const TelegrammInfo& info, std::size_t& validKeys) {
  // Returns the key file's line number for the key the telegram would take, and sets `validKeys`
  // to the count of valid lines. `valid` holds pointers into `lines`, which is not changed while
  // they are used.
  std::vector<const KeyFileLine*> valid;
  const std::vector<KeyFileLine> lines = ListKeyLines(KeyFileText(keyFileBytes));
  for (const KeyFileLine& l : lines)
    if (l.status == KeyLineStatus::Valid) valid.push_back(&l);
  validKeys = valid.size();
  // PreferKeys sees only the valid lines, indexed 0 to n-1, so its choice is mapped back through
  // `valid` to the line's own number.
  const KeyPreference chosen = PreferKeys(
      valid.size(), [&](std::size_t i) -> const SchluesselEintrag& { return valid[i]->entry; }, RequestOf(info));
  // With no preferred key the result is 0, which ReportKeys reads as line unknown. Otherwise the
  // first preferred valid line gives the number.
  return chosen.version.empty() ? 0 : valid[chosen.version.front()]->number;
}

}  // namespace

// Builds one BatchResult the way a batch does and hands it to MakeReport. The report therefore has
// the same sections as a batch, with a single row.
ReportDocument SingleTelegramReport(const SingleCheck& check, const std::string& checkedAt, const std::string& program,
                                    const std::string& programSha256) {
  CheckOutcome outcome;
  outcome.finding = check.finding;
  outcome.info = check.info;
  outcome.fileCrc = Crc32Of(check.bytes);
  outcome.fileSha256 = Sha256Of(check.bytes);
  outcome.records = check.records;
  // The key's station is carried only for an intact telegram, so a failed check is grouped by its
  // unread header rather than by the key.
  if (check.finding.verdict == Verdict::Intact) outcome.station = check.station;
  const BatchResult result = MakeBatchResult(check.path, outcome);

  ReportFacts facts;
  facts.checkedAt = checkedAt;
  facts.program = program;
  facts.programSha256 = programSha256;
  // For a key file, the CRC and SHA-256 come from the file bytes kept at check time, and the line
  // from KeyLine. Typed keys are stored as bytes.
  if (check.keyFromFile) {
    facts.keys.fromFile = true;
    facts.keys.path = check.keyPath;
    facts.keys.fileCrc = Crc32Of(check.keyFileBytes);
    facts.keys.fileSha256 = Sha256Hex(Sha256Of(check.keyFileBytes));
    facts.keys.line = KeyLine(check.keyFileBytes, check.info, facts.keys.validKeys);
  } else {
    facts.keys.x = check.x;
    facts.keys.y = check.y;
  }
  const TelegramView view = MakeView(check.info);
  const auto field = [](const char* label, const std::string& text, bool mono = false) {
    return ReportFact{label, {{VisibleText(text), mono}}};
  };
  // "Urteil" is last and bold. It shows the verdict word, then the message on one line with any
  // remark added.
  facts.telegram = {
      field("Telegramm", check.path),
      field("Empfänger", view.receiver),
      field("Absender", view.sender),
      field("Absender-Kennung", view.identification),
      field("Schlüsselversion", view.keyVersion),
      field("signiert am", result.signedAt),
      field("Signatur R", view.r, true),
      field("Signatur S", view.s, true),
      {"Urteil",
       {{std::string(VerdictWord(check.finding.verdict)) + ": " + WithRemark(OneLine(check.finding.message), result.remark)}},
       true},
  };
  // Whose telegram it is: the key's station, or the header's when the key names none.
  if (outcome.station) {
    const KeyStation& station = *outcome.station;
    std::string text = "„" + VisibleText(Cp1252ToUtf8(station.identification)) + "“, Adresse " +
                       VisibleText(DisplayAddress(station.address));
    text += station.fromHeader ? " – " + StationSourceText(outcome.station) : std::string(" (nach dem Schlüssel)");
    // Inserting at end() - 1 puts the station fact just before "Urteil".
    facts.telegram.insert(facts.telegram.end() - 1, field("Station", text));
  }
  // With a single result, Auffälligkeiten lists that row unless it is intact without remark or
  // notice.
  return MakeReport(facts, {result});
}

}  // namespace ravelin
