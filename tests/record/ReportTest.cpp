// SPDX-License-Identifier: Apache-2.0
// The report page: facts, summary, one row per result, every outside text
// escaped; and the program identity and check time it shows.
#include <cstdlib>
#include <ctime>
#include <regex>

#include "record/Report.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

// Builds a result with only path, verdict and message set; every other field keeps its default,
// and the tests set the rest by hand where a case needs it.
BatchResult Row(const std::string& path, Verdict verdict, const std::string& message) {
  BatchResult r;
  r.path = path;
  r.verdict = verdict;
  r.message = message;
  return r;
}

// The key path mixes a byte that is not valid UTF-8 with angle brackets, so one fixture covers
// both the raw-byte display and the escaping; `validKeys` lets a test choose between the singular
// and plural wording.
ReportFacts FileFacts(std::size_t validKeys) {
  ReportFacts facts;
  facts.checkedAt = "02.04.2008 14:30:05 +02:00";
  facts.program = "ravelin, Version 1.0, Prüfsumme: CBF43926";
  facts.keys.fromFile = true;
  facts.keys.path = "/schl\xFCssel/<keys>.csv";  // not UTF-8, and markup
  facts.keys.fileCrc = 0x0000BEEFu;
  facts.keys.validKeys = validKeys;
  return facts;
}

// Counts occurrences that do not overlap, because each search resumes after the end of the last
// match: "aa" in "aaaa" counts 2, not 3. `what` must not be empty, since the search position would
// then never advance.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(ReportHtml, TitleFactsAndSummary) {
  // One result per verdict, so each of the three summary counts comes out as 1.
  const std::vector<BatchResult> results = {Row("/a.DSfG", Verdict::Intact, kIntact),
                                            Row("/b.DSfG", Verdict::Falsch, kFalsch),
                                            Row("/c.DSfG", Verdict::NotCheckable, kOpenFailed)};
  const std::string page = ReportHtml(FileFacts(4), results);
  // rfind with start position 0 can only match at index 0, so this checks that the doctype opens
  // the page.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\" />"), std::string::npos);
  EXPECT_NE(page.find("<title>Prüfprotokoll</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Prüfprotokoll</h1>"), std::string::npos);
  EXPECT_NE(page.find("02.04.2008 14:30:05 +02:00"), std::string::npos);
  EXPECT_NE(page.find("ravelin, Version 1.0, Prüfsumme: CBF43926"), std::string::npos);
  // The byte that is not UTF-8 is shown as itself, \xFC.
  EXPECT_NE(page.find("/schl\\xFCssel/&lt;keys&gt;.csv<br />Prüfsumme: 0000BEEF, 4 gültige Schlüssel"),
            std::string::npos);
  EXPECT_NE(page.find("<b>3 geprüft: 1 unversehrt, 1 FALSCH, 1 nicht prüfbar</b>"), std::string::npos);
  // With exactly one valid key the page switches to the singular wording.
  EXPECT_NE(ReportHtml(FileFacts(1), results).find(", 1 gültiger Schlüssel"), std::string::npos);
  // Self-contained: nothing is loaded or run.
  for (const char* outside : {"<script", "src=", "href=", "<link", "url(", "javascript:"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(ReportHtml, TypedKeysAreShownInFull) {
  // Replacing the keys with a default ReportKeys drops the file path and checksum, so the page
  // must show the typed X and Y instead of a key-file section.
  ReportFacts facts = FileFacts(0);
  facts.keys = ReportKeys();
  facts.keys.x = std::string(47, 'A') + "\xE4";  // as typed: one Latin-1 letter
  facts.keys.y = "<y>";
  const std::string page = ReportHtml(facts, {});
  // The Latin-1 byte in X is shown as UTF-8 ä, unlike the path byte in FileFacts, which stays an
  // escape. The 47 letters check that a long key is printed in full.
  EXPECT_NE(page.find("Schlüssel eingegeben<br /><span class=\"mono\">X: " + std::string(47, 'A') +
                      "ä</span><br /><span class=\"mono\">Y: &lt;y&gt;</span>"),
            std::string::npos);
  EXPECT_EQ(page.find("Schlüssel-Datei"), std::string::npos);
  // An empty result list still gives a summary line, with every count at zero.
  EXPECT_NE(page.find("<b>0 geprüft: 0 unversehrt, 0 FALSCH, 0 nicht prüfbar</b>"), std::string::npos);
}

TEST(ReportHtml, EveryRowInOrderWithItsCellsEscaped) {
  // The path holds every character HtmlEscaped handles, and the message holds a newline.
  BatchResult hostile = Row("/x/<script>alert('&')</script>\".DSfG", Verdict::Falsch, "a<b>\nc");
  hostile.read = true;
  hostile.fileCrc = 0xABCDEF01u;
  hostile.sender = "<";
  hostile.identification = "R&D \"Süd\"";
  hostile.signedAt = "02.04.2008 14:30:05";
  hostile.records = 12;
  std::vector<BatchResult> results;
  // Builds 250 intact rows, inserts the hostile one at index 100 (shown as number 101) and appends
  // a not-checked row, 252 results in all.
  for (int i = 0; i < 250; ++i) results.push_back(Row("/t" + std::to_string(i) + ".DSfG", Verdict::Intact, kIntact));
  results.insert(results.begin() + 100, hostile);
  results.push_back(Row("/z.DSfG", Verdict::NotChecked, "nicht geprüft (abgebrochen)"));
  const std::string page = ReportHtml(FileFacts(2), results);

  // One body row per result, numbered from 1, in the order given, every other one shaded.
  const std::size_t body = page.find("<tbody>", page.find("<h2>Alle Telegramme</h2>"));
  ASSERT_NE(body, std::string::npos);
  const std::string rows = page.substr(body, page.find("</tbody>", body) - body);
  // "<tr" also matches the shaded rows, so this count must equal the number of results.
  EXPECT_EQ(Count(rows, "<tr"), results.size());
  // Rows with an odd index are shaded: 252 results give 126 shaded rows.
  EXPECT_EQ(Count(rows, "<tr bgcolor=\"#ececec\">"), results.size() / 2);
  std::size_t at = body;
  // Each row's opening is searched for from the end of the previous match, which proves the
  // numbers run 1, 2, 3… in list order. Index 100 is left out of the path check because its path
  // appears escaped.
  for (std::size_t i = 0; i < results.size(); ++i) {
    const std::string number = std::string(i % 2 ? "<tr bgcolor=\"#ececec\">" : "<tr>") + "<td align=\"right\">" +
                               std::to_string(i + 1) + "</td>";
    const std::size_t found = page.find(number, at);
    ASSERT_NE(found, std::string::npos) << i;
    at = found + number.size();
    if (i != 100) {
      // 17 is the length of `<td class="path">`, so the path must follow the number cell directly.
      EXPECT_EQ(page.compare(at, 17, "<td class=\"path\">"), 0);
      EXPECT_EQ(page.compare(at + 17, results[i].path.size(), results[i].path), 0) << i;
    }
  }
  // In the hostile row, all five special characters are escaped, the newline in the message
  // becomes a space, and the last two cells stay empty.
  EXPECT_NE(page.find("<td class=\"path\">/x/&lt;script&gt;alert(&#39;&amp;&#39;)&lt;/script&gt;&quot;.DSfG</td>"
                      "<td class=\"mono\">ABCDEF01</td><td align=\"center\">&lt;</td><td>R&amp;D &quot;Süd&quot;</td>"
                      "<td class=\"nowrap\">02.04.2008 14:30:05</td><td align=\"right\">12</td>"
                      "<td class=\"nowrap\"><span class=\"falsch\">&#9632;&nbsp;FALSCH</span></td><td>a&lt;b&gt; c</td>"
                      "<td class=\"path\"></td><td></td></tr>"),
            std::string::npos);
  // No raw `<script>` anywhere on the page shows that the hostile path never reached it unescaped.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(Count(rows, "&nbsp;unversehrt</span>"), 250u);
  EXPECT_NE(rows.find("<span class=\"ng\">&#9632;&nbsp;nicht geprüft</span></td><td>nicht geprüft (abgebrochen)</td>"),
            std::string::npos);
  // The not-checked row is in none of the three counts: 251 of 252 were checked, and the summary
  // names the cut-off.
  EXPECT_NE(page.find("<b>251 geprüft: 250 unversehrt, 1 FALSCH, 0 nicht prüfbar; abgebrochen nach 251 von 252</b>"),
            std::string::npos);
}

// A read telegram whose station equals its identification. Any verdict other than Intact gets
// kFalsch as its message. `order` sets signedOrder, which decides which signing time is earliest
// or latest.
BatchResult Telegram(const std::string& path, Verdict verdict, Reason reason, const std::string& sender,
                     const std::string& identification, const std::string& signedAt, int64_t order) {
  BatchResult r = Row(path, verdict, verdict == Verdict::Intact ? kIntact : kFalsch);
  r.reason = reason;
  r.read = true;
  r.sender = sender;
  r.identification = identification;
  r.station = identification;  // the key's station agrees with the header
  r.signedAt = signedAt;
  r.signedOrder = order;
  return r;
}

// Two stations share bus address B; a third telegram comes from C, whose key is missing.
std::vector<BatchResult> FieldLikeResults() {
  // /sued/0 has the lowest order (50) although it is listed last, so Süd's earliest signing time
  // must come from the order, not from the list position.
  return {
      Telegram("/nord/1.DSfG", Verdict::Intact, Reason::None, "B", "Nord", "01.03.2024 00:00:00", 100),
      Row("/x/leer.DSfG", Verdict::NotCheckable, kNoStart),
      Telegram("/sued/1.DSfG", Verdict::Intact, Reason::None, "B", "Süd", "02.03.2024 00:00:00", 200),
      Telegram("/c/1.DSfG", Verdict::NotCheckable, Reason::NoKey, "C", "Mitte", "03.03.2024 00:00:00", 300),
      Telegram("/nord/2.DSfG", Verdict::Falsch, Reason::WrongKeyOrChanged, "B", "Nord", "04.03.2024 00:00:00", 400),
      Telegram("/sued/0.DSfG", Verdict::Intact, Reason::None, "B", "Süd", "28.02.2024 00:00:00", 50),
  };
}

TEST(ReportProblems, FalschFirstThenWithoutKeyThenTheRestEachInListOrder) {
  std::vector<BatchResult> results = FieldLikeResults();
  results[1].reason = Reason::NotDsfg;
  results.push_back(Telegram("/c/2.DSfG", Verdict::NotCheckable, Reason::NoKey, "C", "Mitte", "05.03.2024", 500));
  results.push_back(Telegram("/nord/3.DSfG", Verdict::Falsch, Reason::WrongKeyOrChanged, "B", "Nord", "06.03.2024", 600));
  // Traced: the Falsch results are indexes 4 and 7, then the NoKey results 3 and 6, then the rest,
  // only 1 (NotDsfg). The intact indexes 0, 2 and 5 are left out.
  EXPECT_EQ(ProblemOrder(results), (std::vector<std::size_t>{4, 7, 3, 6, 1}));
  const ReportDocument document = MakeReport(FileFacts(2), results);
  ASSERT_EQ(document.sections[0].title, "Auffälligkeiten");
  const ReportTable& table = *document.sections[0].table;
  std::vector<std::string> numbers, reasons;
  for (const ReportRow& row : table.rows) numbers.push_back(row.cells[0]), reasons.push_back(row.cells.back());
  // Each number is the result's index plus one, matching its row in the full list.
  EXPECT_EQ(numbers, (std::vector<std::string>{"5", "8", "4", "7", "2"}));  // each row's number in the full list
  EXPECT_EQ(reasons, (std::vector<std::string>{"falscher Schlüssel oder verändert", "falscher Schlüssel oder verändert",
                                               "kein Schlüssel", "kein Schlüssel", "keine DSfG-Datei"}));
  // All intact: the section says so instead of an empty table.
  const ReportDocument clean = MakeReport(FileFacts(2), {results[0]});
  EXPECT_FALSE(clean.sections[0].table.has_value());
  EXPECT_EQ(clean.sections[0].paragraphs, std::vector<std::string>{"Keine: alle Telegramme sind unversehrt."});
}

TEST(ReportStations, OneLinePerAddressAndIdentificationWithCountsAndSigningRange) {
  const ReportDocument document = MakeReport(FileFacts(2), FieldLikeResults());
  ASSERT_EQ(document.sections[1].title, "Zusammenfassung je Station");
  std::vector<std::vector<std::string>> lines;
  for (const ReportRow& row : document.sections[1].table->rows) lines.push_back(row.cells);
  // Rows appear in the order in which each group first occurs in the list. Nord and Süd share
  // address B but stay apart by identification. The unread file forms its own group, with an empty
  // address and signing range. Nord has 1 intact and 1 FALSCH, with signing times from order 100
  // to order 400.
  const std::vector<std::vector<std::string>> expected = {
      {"B", "Nord", "2", "1", "1", "0", "0", "01.03.2024 00:00:00", "04.03.2024 00:00:00"},
      {"", "(nicht als Telegramm gelesen)", "1", "0", "0", "1", "0", "", ""},
      {"B", "Süd", "2", "2", "0", "0", "0", "28.02.2024 00:00:00", "02.03.2024 00:00:00"},
      {"C", "Mitte", "1", "0", "0", "1", "0", "03.03.2024 00:00:00", "03.03.2024 00:00:00"},
  };
  EXPECT_EQ(lines, expected);
}

// The header's address byte is the telegram's own: whatever it is, a read
// telegram never joins the group of files that were not read, and the byte is
// shown, not passed on raw.
TEST(ReportStations, AnyAddressByteStaysItsOwnStation) {
  // Sender \x01 with an empty identification would match the unread group's empty fields; it must
  // still stay a group of its own.
  std::vector<BatchResult> results = {Row("/x/leer.DSfG", Verdict::NotCheckable, kNoStart),
                                      Telegram("/y/1.DSfG", Verdict::Intact, Reason::None, "\x01", "", "01.03.2024", 1)};
  results[1].identification.clear();
  const ReportDocument document = MakeReport(FileFacts(2), results);
  ASSERT_EQ(document.sections[1].table->rows.size(), 2u);
  EXPECT_EQ(document.sections[1].table->rows[0].cells[1], "(nicht als Telegramm gelesen)");
  // The control byte is shown as the four characters \x01.
  EXPECT_EQ(document.sections[1].table->rows[1].cells[0], "\\x01");
}

TEST(ReportHtml, SectionsInTheirOrderWithHeadFieldsAndClosingLines) {
  ReportFacts facts = FileFacts(2);
  facts.programSha256 = std::string(64, 'a');
  facts.programSource = "Commit " + std::string(40, 'c') + ", geändert";
  facts.programBuilt = "13.12.2026 06:10:13 UTC";
  facts.keys.fileSha256 = std::string(64, 'b');
  facts.period = "03/2024";
  // The angle brackets check that head fields are escaped too.
  facts.checker = "M. Müller <Eichamt>";
  facts.note = "Monatsprüfung";
  DocumentSection completeness;
  completeness.title = "Vollständigkeit";
  // A section the caller adds is placed between the station summary and the full list.
  facts.afterStations.push_back(completeness);
  const std::string page = ReportHtml(facts, FieldLikeResults());
  const std::vector<std::string> order = {
      "<h1>Prüfprotokoll</h1>",
      "02.04.2008 14:30:05 +02:00",
      "ravelin, Version 1.0, Prüfsumme: CBF43926<br />Quellstand: Commit " + std::string(40, 'c') +
          ", geändert<br />Erstellt: 13.12.2026 06:10:13 UTC<br /><span class=\"mono\">SHA-256: " +
          std::string(64, 'a'),
      "0000BEEF, 2 gültige Schlüssel<br /><span class=\"mono\">SHA-256: " + std::string(64, 'b') + "</span>",
      "<td class=\"label\" width=\"120\">Zeitraum</td><td>03/2024</td>",
      "<td class=\"label\" width=\"120\">Prüfer</td><td>M. Müller &lt;Eichamt&gt;</td>",
      "<td class=\"label\" width=\"120\">Bemerkung</td><td>Monatsprüfung</td>",
      "<b>6 geprüft: 3 unversehrt, 1 FALSCH, 2 nicht prüfbar</b>",
      "<h2>Auffälligkeiten</h2>",
      "<h2>Zusammenfassung je Station</h2>",
      "<h2>Vollständigkeit</h2>",
      "<h2>Alle Telegramme</h2>",
      "Die Signatur deckt nur die Nutzdaten",
      "Unterschrift: ",
  };
  std::size_t at = 0;
  // Each part is searched for from the end of the previous match, so the list also fixes the order
  // of the parts on the page.
  for (const std::string& part : order) {
    const std::size_t found = page.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    at = found + part.size();
  }
}

TEST(ReportHtml, TheSha256StandsUnderTheFileName) {
  BatchResult r = Row("/a.DSfG", Verdict::Intact, kIntact);
  // A zeroed digest with only its last byte set is printed as lower-case hex: 62 zeros, then "ab".
  r.fileSha256 = Sha256Digest{};
  r.fileSha256->back() = 0xAB;
  const std::string page = ReportHtml(FileFacts(1), {r});
  EXPECT_NE(page.find("<td class=\"path\">/a.DSfG</td>"), std::string::npos);
  // The digest line directly follows its file's row, leaves the number cell empty and spans the 10
  // remaining columns.
  EXPECT_NE(page.find("</tr>\n<tr><td></td><td class=\"under mono\" colspan=\"10\">SHA-256: " + std::string(62, '0') +
                      "ab</td></tr>"),
            std::string::npos);
}

TEST(HtmlEscaped, TheFiveSpecialCharacters) {
  EXPECT_EQ(HtmlEscaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
  // Text with no special character comes back unchanged.
  EXPECT_EQ(HtmlEscaped("ohne"), "ohne");
}

// The tests change TZ for the whole process. SetUp stores the previous value, and TearDown
// restores or unsets it and calls tzset, so later tests see the original zone.
class CheckTimeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // tzset after setenv makes the local-time conversion in CheckTimeText use the new zone.
  static std::string At(const char* zone, std::time_t when) {
    setenv("TZ", zone, 1);
    tzset();
    return CheckTimeText(when);
  }
  std::optional<std::string> saved_;
};

TEST_F(CheckTimeTextTest, LocalTimeWithItsOffset) {
  // POSIX form: one hour east of UTC, with summer time from the last Sunday of March until 03:00
  // on the last Sunday of October.
  const char* const kGermany = "CET-1CEST,M3.5.0,M10.5.0/3";
  EXPECT_EQ(At(kGermany, 1207139405), "02.04.2008 14:30:05 +02:00");  // 12:30:05 UTC in summer time
  EXPECT_EQ(At(kGermany, 1200398400), "15.01.2008 13:00:00 +01:00");  // 12:00:00 UTC in winter
  EXPECT_EQ(At("UTC0", 1200398400), "15.01.2008 12:00:00 +00:00");
  // POSIX offsets count west as positive, so NST3:30 is 3½ hours behind UTC: 12:00 becomes 08:30,
  // shown as -03:30.
  EXPECT_EQ(At("NST3:30", 1200398400), "15.01.2008 08:30:00 -03:30");
}

TEST(ProgramIdentity, AsTheWindowTitleShowsIt) {
  Scratch scratch;
  EXPECT_EQ(ProgramIdentity(scratch.Write("ravelin", "123456789")), "ravelin, Version 1.0, Prüfsumme: CBF43926");
  // A missing file still gives an identity: its name and the version, with a not-determinable
  // marker in place of the checksum.
  EXPECT_EQ(ProgramIdentity(scratch.Path("fehlt")), "fehlt, Version 1.0, Prüfsumme:  -- nicht bestimmbar -- ");
  // sha256sum of the nine bytes "123456789".
  EXPECT_EQ(ProgramSha256(scratch.Path("ravelin")), "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225");
  EXPECT_EQ(ProgramSha256(scratch.Path("fehlt")), "nicht bestimmbar");
}

TEST(ProgramIdentity, IdentityTextNamesSourceDateFileAndItsSha256) {
  Scratch scratch;
  // A file name with a space and an umlaut checks that the path is printed as given.
  const std::string file = scratch.Write("prüf programm", "123456789");
  const std::string head = "Quellstand: " + SourceIdentity() + "\nErstellt: " + BuildDate() + "\n";
  EXPECT_EQ(IdentityText("ravelin-cli", file),
            "ravelin-cli 1.0\n" + head + "Programmdatei: " + file +
                "\nSHA-256: 15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225\n");
  EXPECT_EQ(IdentityText("ravelin", scratch.Path("fehlt")),
            "ravelin 1.0\n" + head + "Programmdatei: " + scratch.Path("fehlt") + "\nSHA-256: nicht bestimmbar\n");
  // A record made without saying otherwise names this build.
  const ReportFacts facts;
  EXPECT_EQ(facts.programSource, SourceIdentity());
  EXPECT_EQ(facts.programBuilt, BuildDate());
}

}  // namespace
}  // namespace ravelin
