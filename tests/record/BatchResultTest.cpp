// SPDX-License-Identifier: Apache-2.0
// A batch's results as texts: the row of each outcome, the words, the summary
// and the CSV export.
#include "record/BatchResult.h"
#include "record/Csv.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

// A digest whose bytes count up, so that its hex text shows their order.
Sha256Digest CountingDigest() {
  // Byte i holds i, so kCountingHex shows that the SHA-256 cell is lower-case hex in byte order.
  Sha256Digest digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(i);
  return digest;
}
const std::string kCountingHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

CheckOutcome ReadOutcome(Verdict verdict, const std::string& message, Reason reason = Reason::None) {
  CheckOutcome outcome;
  outcome.finding = {verdict, message, reason};
  outcome.fileSha256 = CountingDigest();
  // SignedAt's six numbers reappear in the rows as day.month.year hours:minutes:seconds. The
  // sender '[' is expected as "Ä" and the identification byte \xF6 as "ö" in every cell below.
  TelegrammInfo info = SignedAt(2008, 4, 2, 14, 30, 5);
  info.Absender = '[';
  info.AbsenderKennung = std::string("Station K\xF6ln");
  outcome.info = info;
  // The CRC cell shows this value as eight upper-case hex digits with leading zeros: "0012ABCD".
  outcome.fileCrc = 0x0012ABCDu;
  outcome.records = 5;
  return outcome;
}

BatchResult Result(const std::string& path, Verdict verdict, const std::string& message = "m",
                   Reason reason = Reason::None) {
  return MakeBatchResult(path, ReadOutcome(verdict, message, reason));
}

// This outcome has no info, digest, CRC or record count, so those cells stay empty and read is
// false.
BatchResult Unread(const std::string& path, Verdict verdict, const std::string& message, Reason reason = Reason::None) {
  CheckOutcome outcome;
  outcome.finding = {verdict, message, reason};
  return MakeBatchResult(path, outcome);
}

TEST(MakeBatchResult, TheViewsTextsOfATelegramAndEmptyCellsOfAFileNotRead) {
  const BatchResult read = Result("/a/b.DSfG", Verdict::Falsch, kFalsch, Reason::WrongKeyOrChanged);
  EXPECT_EQ(read.path, "/a/b.DSfG");
  EXPECT_EQ(read.verdict, Verdict::Falsch);
  EXPECT_EQ(read.message, kFalsch);
  EXPECT_TRUE(read.read);
  EXPECT_EQ(read.sender, "Ä");
  EXPECT_EQ(read.identification, "Station Köln");
  EXPECT_EQ(read.signedAt, "02.04.2008 14:30:05");
  EXPECT_EQ(read.records, 5u);
  // The cells come in column order: path, CRC, sender, identification, signing time, records,
  // verdict word, message, SHA-256, key, reason text. Each line break of the message becomes one
  // space, so ",\n\n - entweder" turns into ",   - entweder" with three spaces.
  EXPECT_EQ(RecordCells(read), (std::array<std::string, kRecordColumns>{
                                   "/a/b.DSfG", "0012ABCD", "Ä", "Station Köln", "02.04.2008 14:30:05", "5", "FALSCH",
                                   "Crypt: Signatur wurde überprüft und als FALSCH erkannt,   - entweder ist das "
                                   "Telegramm beschädigt oder  - oder es wurde der falsche Schlüssel gewählt",
                                   kCountingHex, "", "falscher Schlüssel oder verändert"}));

  // For a file that could not be opened, only the path, verdict word, message and reason text are
  // filled.
  const BatchResult missing = Unread("/fehlt.DSfG", Verdict::NotCheckable, kOpenFailed, Reason::NotFound);
  EXPECT_FALSE(missing.read);
  EXPECT_EQ(RecordCells(missing), (std::array<std::string, kRecordColumns>{
                                      "/fehlt.DSfG", "", "", "", "", "", "nicht prüfbar", kOpenFailed, "", "",
                                      "nicht gefunden"}));
  // An intact row has nothing to explain.
  EXPECT_EQ(RecordCells(Result("/c.DSfG", Verdict::Intact, kIntact)).back(), "");
}

// These words are also the verdict cells in RecordCells and in the CSV rows.
TEST(VerdictWord, OneWordPerVerdict) {
  EXPECT_STREQ(VerdictWord(Verdict::Intact), "unversehrt");
  EXPECT_STREQ(VerdictWord(Verdict::Falsch), "FALSCH");
  EXPECT_STREQ(VerdictWord(Verdict::NotCheckable), "nicht prüfbar");
  EXPECT_STREQ(VerdictWord(Verdict::NotChecked), "nicht geprüft");
}

// "geprüft" counts every verdict except NotChecked. Any NotChecked appends "abgebrochen nach" with
// the checked count and the total, 2 of 4 in the cancelled case.
TEST(SummaryText, CountsAndTheCancelledRun) {
  const struct {
    const char* name;
    std::vector<Verdict> verdicts;
    const char* text;
  } cases[] = {
      {"nothing", {}, "0 geprüft: 0 unversehrt, 0 FALSCH, 0 nicht prüfbar"},
      {"complete",
       {Verdict::Intact, Verdict::Falsch, Verdict::Intact, Verdict::NotCheckable, Verdict::Intact},
       "5 geprüft: 3 unversehrt, 1 FALSCH, 1 nicht prüfbar"},
      {"cancelled",
       {Verdict::Intact, Verdict::Falsch, Verdict::NotChecked, Verdict::NotChecked},
       "2 geprüft: 1 unversehrt, 1 FALSCH, 0 nicht prüfbar; abgebrochen nach 2 von 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BatchResult> results;
    for (Verdict v : c.verdicts) results.push_back(Result("p", v));
    EXPECT_EQ(SummaryText(Summarize(results)), c.text);
  }
}

// The key cell names the key that decided, or every key tried, or why there was none.
TEST(KeyCellText, VerifiedTriedTypedAndMissing) {
  // A KeyUse shows as path:line, then " · v" and the version when there is one, then the hex text.
  // sued has no version, so its part has no v.
  const KeyUse nord{"/netz/nord/keys.csv", 3, "MRG-Station-Nord", 2, "1A2B3C4D5E6F7081", "", ""};
  const KeyUse sued{"/netz/sued/keys.csv", 1, "MRG-Station-S\xFC" "d", std::nullopt, "0F1E2D3C4B5A6978", "", ""};
  struct Case {
    const char* name;
    Verdict verdict;
    std::vector<KeyUse> tried;
    std::string note;
    bool noKey;
    std::optional<std::string> identification;
    std::string cell;
  };
  // An intact verdict shows the last key tried, with any note after " · ". FALSCH lists every key
  // joined by "; ". An empty path shows as "eingegeben". Without a key, the cell names the sender
  // and, when present, the identification.
  const std::vector<Case> cases = {
      {"verified", Verdict::Intact, {nord}, "", false, "x", "/netz/nord/keys.csv:3 · v2 · 1A2B3C4D5E6F7081"},
      {"verified in a wider set", Verdict::Intact, {nord, sued}, "Kennung im Schlüssel: „MRG-Station-Süd“", false, "x",
       "/netz/sued/keys.csv:1 · 0F1E2D3C4B5A6978 · Kennung im Schlüssel: „MRG-Station-Süd“"},
      {"false with every key", Verdict::Falsch, {nord, sued}, "", false, "x",
       "/netz/nord/keys.csv:3 · v2 · 1A2B3C4D5E6F7081; /netz/sued/keys.csv:1 · 0F1E2D3C4B5A6978"},
      {"typed", Verdict::Falsch, {{"", 0, "", std::nullopt, "00112233AABBCCDD", "", ""}}, "", false, "x",
       "eingegeben · 00112233AABBCCDD"},
      {"no key", Verdict::NotCheckable, {}, "", true, std::string("Station K\xF6ln"),
       "kein Schlüssel für Ä, Kennung „Station Köln“"},
      {"no key, no identification field", Verdict::NotCheckable, {}, "", true, std::nullopt, "kein Schlüssel für Ä"},
  };
  for (const Case& c : cases) {
    CheckOutcome outcome = ReadOutcome(c.verdict, "m");
    outcome.info->AbsenderKennung = c.identification;
    // The header mask changes together with the identification: the test pairs 0x4408 with an
    // identification and 0x4008 without one.
    outcome.info->HeaderMaske = c.identification ? 0x4408 : 0x4008;
    outcome.keysTried = c.tried;
    outcome.keyNote = c.note;
    outcome.noKey = c.noKey;
    const BatchResult result = MakeBatchResult("/t.DSfG", outcome);
    EXPECT_EQ(result.key, c.cell) << c.name;
    // The key text must appear both in the key field and in the Schluessel column of the row.
    EXPECT_EQ(RecordCells(result)[static_cast<std::size_t>(RecordColumn::Schluessel)], c.cell) << c.name;
    EXPECT_EQ(result.noKey, c.noKey) << c.name;
  }
  EXPECT_EQ(KeyCellText(CheckOutcome()), "");  // not read
  CheckOutcome noSender = ReadOutcome(Verdict::NotCheckable, "m");
  // With mask 0x4400 and noKey, the test expects the no-sender text instead of a sender name.
  noSender.info->HeaderMaske = 0x4400;
  noSender.noKey = true;
  EXPECT_EQ(KeyCellText(noSender), "kein Schlüssel: Telegramm ohne Absender");
}

// Telegrams without key are not checkable and are counted apart.
TEST(SummaryText, TelegramsWithoutKeyCountedApart) {
  std::vector<BatchResult> results = {Result("a", Verdict::Intact), Result("b", Verdict::NotCheckable),
                                      Result("c", Verdict::NotCheckable), Result("d", Verdict::NotCheckable)};
  // Telegrams with noKey stay among "nicht prüfbar" and are counted again in the parenthesis. A
  // NotChecked row adds only to the total after "von".
  results[2].noKey = results[3].noKey = true;
  EXPECT_EQ(SummaryText(Summarize(results)), "4 geprüft: 1 unversehrt, 0 FALSCH, 3 nicht prüfbar (davon 2 ohne Schlüssel)");
  results.push_back(Result("e", Verdict::NotChecked));
  EXPECT_EQ(SummaryText(Summarize(results)),
            "4 geprüft: 1 unversehrt, 0 FALSCH, 3 nicht prüfbar (davon 2 ohne Schlüssel); abgebrochen nach 4 von 5");
}

TEST(BatchCsv, SpreadsheetFileWithMarkAndGuardedFormulas) {
  const std::vector<BatchResult> results = {
      Result("/archiv/a;b.DSfG", Verdict::Intact, kIntact),
      Result("=HYPERLINK(\"x\")", Verdict::Falsch, kFalsch, Reason::WrongKeyOrChanged),
      Unread("-1+2", Verdict::NotCheckable, kOpenFailed, Reason::Folder),
      Unread("@SUM", Verdict::NotChecked, "nicht geprüft (abgebrochen)", Reason::Cancelled),
  };
  // The spreadsheet file starts with the UTF-8 byte order mark and ends each row with CRLF. A cell
  // holding ';' or '"' is quoted, with inner quotes doubled. A cell starting with '=', '-' or '@'
  // gets a leading apostrophe, placed inside the quotes when both rules apply.
  const std::string expected =
      "\xEF\xBB\xBF"
      "Datei;CRC-32;Absender;Absender-Kennung;signiert am;Datensätze;Ergebnis;Meldung;SHA-256;Schlüssel;Befund\r\n"
      "\"/archiv/a;b.DSfG\";0012ABCD;Ä;Station Köln;02.04.2008 14:30:05;5;unversehrt;"
      "Signatur überprüft: DSfG Telegramm unversehrt;" + kCountingHex + ";;\r\n"
      "\"'=HYPERLINK(\"\"x\"\")\";0012ABCD;Ä;Station Köln;02.04.2008 14:30:05;5;FALSCH;"
      "Crypt: Signatur wurde überprüft und als FALSCH erkannt,   - entweder ist das Telegramm beschädigt oder  "
      "- oder es wurde der falsche Schlüssel gewählt;" + kCountingHex + ";;falscher Schlüssel oder verändert\r\n"
      "'-1+2;;;;;;nicht prüfbar;Fehler beim Öffnen des DSfG-Telegramms;;;Ordner\r\n"
      "'@SUM;;;;;;nicht geprüft;nicht geprüft (abgebrochen);;;abgebrochen\r\n";
  EXPECT_EQ(BatchCsv(results, CsvFor::Spreadsheet), expected);
}

TEST(BatchCsv, ScriptOutputKeepsEveryCellExactWithoutMark) {
  const std::vector<BatchResult> results = {Unread("-a\n\"b\".DSfG", Verdict::NotCheckable, kOpenFailed, Reason::NotFound),
                                            Unread("+x.DSfG", Verdict::NotCheckable, kOpenFailed, Reason::TooLarge)};
  EXPECT_EQ(CsvHead(CsvFor::Script),
            "Datei;CRC-32;Absender;Absender-Kennung;signiert am;Datensätze;Ergebnis;Meldung;SHA-256;Schlüssel;Befund\r\n");
  // The script form has no mark and no apostrophe, so "-a…" and "+x.DSfG" stay as they are. A line
  // break or a quote still makes the cell quoted, with quotes doubled.
  EXPECT_EQ(BatchCsv(results, CsvFor::Script),
            CsvHead(CsvFor::Script) +
                "\"-a\n\"\"b\"\".DSfG\";;;;;;nicht prüfbar;Fehler beim Öffnen des DSfG-Telegramms;;;nicht gefunden\r\n"
                "+x.DSfG;;;;;;nicht prüfbar;Fehler beim Öffnen des DSfG-Telegramms;;;zu groß\r\n");
}

}  // namespace
}  // namespace ravelin
