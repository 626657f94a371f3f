// SPDX-License-Identifier: Apache-2.0
// The result of one telegram of a batch as the results table, the report and
// the CSV export show it: texts only, so that thousands of them take little
// memory and no telegram is kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/Check.h"
#include "record/Columns.h"

namespace ravelin {

struct BatchResult {
  std::string path;  // the file's path as given
  Verdict verdict = Verdict::NotChecked;
  std::string message;              // the finding's text, line feeds kept
  std::optional<uint32_t> fileCrc;  // none when the file could not be read
  std::optional<Sha256Digest> fileSha256;  // of the same bytes; none when the file could not be read
  Reason reason = Reason::None;            // the kind of failure in plain words (ReasonText)
  bool read = false;                // the telegram reader accepted the file; the next five are set
  std::string sender;               // as the view shows it (DisplayAddress)
  std::string identification;       // UTF-8; empty without identification field
  std::string signedAt;             // "02.04.2008 14:30:05"
  int64_t signedOrder = 0;          // SignedAtOrder, for sorting by time
  std::size_t records = 0;
  std::string key;     // KeyCellText
  bool noKey = false;  // not checkable because no key of the sender's station was found (CheckOutcome::noKey)
  // What the Befund says beyond the reason: for an intact telegram the
  // Auffälligkeit of its header (StationRemark), for one without a key of
  // its station whose address had other keys the key cell's text; "" otherwise.
  std::string remark;
  // The station the telegram belongs to, UTF-8: the verifying key's
  // identification for an intact telegram whose key names one, else the
  // header's (as `identification`).
  std::string station;
  // The key the verdict is about: the one that verified, else the first
  // tried; empty when none was tried. Opening the row in the main window
  // puts it into the key fields.
  std::string keyX, keyY;
  // An Auffälligkeit beside the verdict, such as a file changed since an
  // earlier check: "seit der Prüfung vom 02.04.2008 10:00:00 +02:00 verändert".
  // A result with a notice is not all clear even when it is intact.
  std::string notice;
};

// The key cell of a result: the key that verified ("keys/nord.csv:3 · v2 ·
// 1A2B3C4D5E6F7081", its note behind another " · "), every key tried when
// none verified ("; " between them), "eingegeben · <fingerprint>" for keys
// given as texts, "kein Schlüssel für B, Kennung „…“" when no key has the
// sender's address (without ", Kennung …" when the telegram has no
// identification field; "kein Schlüssel: Telegramm ohne Absender" without
// sender field), "" when the telegram could not be read. When the address
// had keys of other stations only, which were tried: "kein Schlüssel für B,
// Kennung „…“ (Schlüssel anderer Kennungen passen nicht: sued.csv Zeile 1,
// 2)"; "kein Schlüssel der Version 2 für B, …" with "Schlüssel anderer
// Versionen" when the station's lines all carry other versions ("andere
// Schlüssel" when both kinds were tried; "; " between files).
std::string KeyCellText(const CheckOutcome& outcome);

// The remark of an outcome (BatchResult::remark): the Auffälligkeit of an
// intact telegram's header, the key cell of a telegram without a key of its
// station whose address had other keys, "" otherwise.
std::string OutcomeRemark(const CheckOutcome& outcome);

// The Befund of a result: its remark, else for a result that is not intact
// the reason in plain words (ReasonText); then the notice ("; " between
// them); "" for an intact one without remark or notice.
std::string BefundText(const BatchResult& result);

BatchResult MakeBatchResult(const std::string& path, const CheckOutcome& outcome);

// The word a result is known by: "unversehrt", "FALSCH", "nicht prüfbar" or
// "nicht geprüft".
const char* VerdictWord(Verdict verdict);

// The counts of a batch. Telegrams not checked because the batch was
// cancelled count in `total` only.
struct BatchSummary {
  std::size_t total = 0;
  std::size_t intact = 0;
  std::size_t falsch = 0;
  std::size_t notCheckable = 0;
  std::size_t notChecked = 0;
  std::size_t noKey = 0;  // of notCheckable: no key for the sender's address

  void Add(Verdict verdict, bool noKey = false);
  std::size_t checked() const { return intact + falsch + notCheckable; }
  bool cancelled() const { return notChecked > 0; }
};

BatchSummary Summarize(const std::vector<BatchResult>& results);

// "N geprüft: a unversehrt, b FALSCH, c nicht prüfbar", with " (davon d ohne
// Schlüssel)" behind it when telegrams had no key, followed by
// "; abgebrochen nach N von M" when telegrams were left unchecked.
std::string SummaryText(const BatchSummary& summary);

// One result in the record's columns (record/Columns.h), as plain text: the path's bytes as given, the
// CRC-32 as eight hex digits, the message on one line, the SHA-256 as
// sha256sum writes it, the Befund (BefundText); the
// cells of a file that was not read, or not read as a telegram, stay empty.
std::array<std::string, kRecordColumns> RecordCells(const BatchResult& result);

}  // namespace ravelin
