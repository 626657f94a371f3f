// SPDX-License-Identifier: Apache-2.0
#include "record/SingleRecord.h"

#include "check/View.h"
#include "checksum/Crc32.h"
#include "checksum/Sha256.h"
#include "core/Text.h"
#include "keys/KeyFile.h"
#include "telegram/UserDataTable.h"

namespace ravelin {

namespace {

// The number of the key file's line whose key the telegram's sender takes:
// the first valid line of its address, as the key choice reads the file.
int KeyLine(const std::string& keyFileBytes, char sender, std::size_t& validKeys) {
  int line = 0;
  validKeys = 0;
  for (const KeyFileLine& l : ListKeyLines(KeyFileText(keyFileBytes))) {
    if (l.status != KeyLineStatus::Valid) continue;
    ++validKeys;
    if (line == 0 && l.entry.EADR == static_cast<int32_t>(static_cast<signed char>(sender))) line = l.number;
  }
  return line;
}

}  // namespace

ReportDocument SingleTelegramReport(const SingleCheck& check, const std::string& checkedAt, const std::string& program,
                                    const std::string& programSha256) {
  CheckOutcome outcome;
  outcome.finding = check.finding;
  outcome.info = check.info;
  outcome.fileCrc = Crc32Of(check.bytes);
  outcome.fileSha256 = Sha256Of(check.bytes);
  outcome.records = check.records;
  const BatchResult result = MakeBatchResult(check.path, outcome);

  ReportFacts facts;
  facts.checkedAt = checkedAt;
  facts.program = program;
  facts.programSha256 = programSha256;
  if (check.keyFromFile) {
    facts.keys.fromFile = true;
    facts.keys.path = check.keyPath;
    facts.keys.fileCrc = Crc32Of(check.keyFileBytes);
    facts.keys.fileSha256 = Sha256Hex(Sha256Of(check.keyFileBytes));
    facts.keys.line = KeyLine(check.keyFileBytes, check.info.Absender, facts.keys.validKeys);
  } else {
    facts.keys.x = check.x;
    facts.keys.y = check.y;
  }
  const TelegramView view = MakeView(check.info);
  const auto field = [](const char* label, const std::string& text, bool mono = false) {
    return ReportFact{label, {{VisibleText(text), mono}}};
  };
  facts.telegram = {
      field("Telegramm", check.path),
      field("Empfänger", view.receiver),
      field("Absender", view.sender),
      field("Absender-Kennung", view.identification),
      field("Schlüsselversion", view.keyVersion),
      field("signiert am", result.signedAt),
      field("Signatur R", view.r, true),
      field("Signatur S", view.s, true),
      {"Urteil", {{std::string(VerdictWord(check.finding.verdict)) + ": " + OneLine(check.finding.message)}}, true},
  };
  return MakeReport(facts, {result});
}

}  // namespace ravelin
