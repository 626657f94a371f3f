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

BatchResult Row(const std::string& path, Verdict verdict, const std::string& message) {
  BatchResult r;
  r.path = path;
  r.verdict = verdict;
  r.message = message;
  return r;
}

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

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(ReportHtml, TitleFactsAndSummary) {
  const std::vector<BatchResult> results = {Row("/a.DSfG", Verdict::Intact, kIntact),
                                            Row("/b.DSfG", Verdict::Falsch, kFalsch),
                                            Row("/c.DSfG", Verdict::NotCheckable, kOpenFailed)};
  const std::string page = ReportHtml(FileFacts(4), results);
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
  EXPECT_NE(ReportHtml(FileFacts(1), results).find(", 1 gültiger Schlüssel"), std::string::npos);
  // Self-contained: nothing is loaded or run.
  for (const char* outside : {"<script", "src=", "href=", "<link", "url(", "javascript:"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(ReportHtml, TypedKeysAreShownInFull) {
  ReportFacts facts = FileFacts(0);
  facts.keys = ReportKeys();
  facts.keys.x = std::string(47, 'A') + "\xE4";  // as typed: one Latin-1 letter
  facts.keys.y = "<y>";
  const std::string page = ReportHtml(facts, {});
  EXPECT_NE(page.find("Schlüssel eingegeben<br />X: <span class=\"mono\">" + std::string(47, 'A') +
                      "ä</span><br />Y: <span class=\"mono\">&lt;y&gt;</span>"),
            std::string::npos);
  EXPECT_EQ(page.find("Schlüssel-Datei"), std::string::npos);
  EXPECT_NE(page.find("<b>0 geprüft: 0 unversehrt, 0 FALSCH, 0 nicht prüfbar</b>"), std::string::npos);
}

TEST(ReportHtml, EveryRowInOrderWithItsCellsEscaped) {
  BatchResult hostile = Row("/x/<script>alert('&')</script>\".DSfG", Verdict::Falsch, "a<b>\nc");
  hostile.read = true;
  hostile.fileCrc = 0xABCDEF01u;
  hostile.sender = "<";
  hostile.identification = "R&D \"Süd\"";
  hostile.signedAt = "02.04.2008 14:30:05";
  hostile.records = 12;
  std::vector<BatchResult> results;
  for (int i = 0; i < 250; ++i) results.push_back(Row("/t" + std::to_string(i) + ".DSfG", Verdict::Intact, kIntact));
  results.insert(results.begin() + 100, hostile);
  results.push_back(Row("/z.DSfG", Verdict::NotChecked, "nicht geprüft (abgebrochen)"));
  const std::string page = ReportHtml(FileFacts(2), results);

  // One body row per result, numbered from 1, in the order given, every other one shaded.
  const std::size_t body = page.find("<tbody>");
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(Count(page.substr(body), "<tr"), results.size());
  EXPECT_EQ(Count(page.substr(body), "<tr bgcolor=\"#ececec\">"), results.size() / 2);
  std::size_t at = body;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const std::string number = std::string(i % 2 ? "<tr bgcolor=\"#ececec\">" : "<tr>") + "<td align=\"right\">" +
                               std::to_string(i + 1) + "</td>";
    const std::size_t found = page.find(number, at);
    ASSERT_NE(found, std::string::npos) << i;
    at = found + number.size();
    if (i != 100) {
      EXPECT_EQ(page.compare(at, 17, "<td class=\"path\">"), 0);
      EXPECT_EQ(page.compare(at + 17, results[i].path.size(), results[i].path), 0) << i;
    }
  }
  EXPECT_NE(page.find("<td class=\"path\">/x/&lt;script&gt;alert(&#39;&amp;&#39;)&lt;/script&gt;&quot;.DSfG</td>"
                      "<td class=\"mono\">ABCDEF01</td><td align=\"center\">&lt;</td><td>R&amp;D &quot;Süd&quot;</td>"
                      "<td class=\"nowrap\">02.04.2008 14:30:05</td><td align=\"right\">12</td>"
                      "<td class=\"nowrap\"><span class=\"falsch\">&#9632;&nbsp;FALSCH</span></td><td>a&lt;b&gt; c</td><td></td></tr>"),
            std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(Count(page, "&nbsp;unversehrt</span>"), 250u);
  EXPECT_NE(page.find("<span class=\"ng\">&#9632;&nbsp;nicht geprüft</span></td><td>nicht geprüft (abgebrochen)</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<b>251 geprüft: 250 unversehrt, 1 FALSCH, 0 nicht prüfbar; abgebrochen nach 251 von 252</b>"),
            std::string::npos);
}

TEST(HtmlEscaped, TheFiveSpecialCharacters) {
  EXPECT_EQ(HtmlEscaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
  EXPECT_EQ(HtmlEscaped("ohne"), "ohne");
}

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
  static std::string At(const char* zone, std::time_t when) {
    setenv("TZ", zone, 1);
    tzset();
    return CheckTimeText(when);
  }
  std::optional<std::string> saved_;
};

TEST_F(CheckTimeTextTest, LocalTimeWithItsOffset) {
  const char* const kGermany = "CET-1CEST,M3.5.0,M10.5.0/3";
  EXPECT_EQ(At(kGermany, 1207139405), "02.04.2008 14:30:05 +02:00");  // 12:30:05 UTC in summer time
  EXPECT_EQ(At(kGermany, 1200398400), "15.01.2008 13:00:00 +01:00");  // 12:00:00 UTC in winter
  EXPECT_EQ(At("UTC0", 1200398400), "15.01.2008 12:00:00 +00:00");
  EXPECT_EQ(At("NST3:30", 1200398400), "15.01.2008 08:30:00 -03:30");
}

TEST(ProgramIdentity, AsTheWindowTitleShowsIt) {
  Scratch scratch;
  EXPECT_EQ(ProgramIdentity(scratch.Write("ravelin", "123456789")), "ravelin, Version 1.0, Prüfsumme: CBF43926");
  EXPECT_EQ(ProgramIdentity(scratch.Path("fehlt")), "fehlt, Version 1.0, Prüfsumme:  -- nicht bestimmbar -- ");
}

}  // namespace
}  // namespace ravelin
