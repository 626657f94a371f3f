// SPDX-License-Identifier: Apache-2.0
// The telegram reader: messages in the order of their checks, the decimal
// readings, the header mask cases and the signature block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageError.h"
#include "telegram/Telegram.h"
#include "tests/telegram/Control.h"

namespace ravelin {
namespace {

using test::Ctl;
using test::kR;
using test::kS;
using test::kSigBlock;
using test::WithBcc;

// The exact texts a MessageError carries, compared verbatim; each names the check that refused the
// telegram, so a change of wording in the reader has to be made here as well.
const std::string kKeinStart = "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden";
const std::string kBccUnlesbar = "Fehlerhaftes Telegramm: BCC kann nicht interpretiert werden";
const std::string kBccFehlerhaft = "Fehlerhaftes Telegramm: BCC fehlerhaft";
const std::string kKeineAntwort = "Telegramm ungeeignet: Telegramm ist keine Antwort";
const std::string kAntwortErwartet = "Telegramm ungeeignet: Auf dieses Telegramm wird eine Antwort erwartet";
const std::string kKeineArchivabfrage =
    "Telegramm ungeeignet: Telegramm ist keine Archivabfrage\nnach Ordnungsnummer oder Zeitstempel";
const std::string kSignaturFehlt = "Telegramm ungeeignet: Signatur fehlt";
const std::string kFormatfehler = "Fehlerhaftes Telegramm: Formatfehler in der Signatur";
const std::string kTeil1 = "Fehlerhaftes Telegramm: Signatur (Teil 1) hat falsche Länge";
const std::string kTeil2 = "Fehlerhaftes Telegramm: Signatur (Teil 2) hat falsche Länge";
const std::string kKopieren = "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms";
const std::string kUnbekannt = "Unbekannter Fehler bei der Untersuchung des DSfG-Telegramms";

// Two records of five and six fields.
const std::string kRecords = Ctl("1|Zaehler|47F3A1C0|12|0^2|Zaehler|00000000|13|0|ABCD~");

// Parts of a telegram behind the STX; `fields` are the header fields between
// the mask and the signature block, each closed by a US here.
struct Parts {
  std::string receiver = "A";
  std::string mask = "17528";  // 0x4478: sender, kind, answer, archive, identification, signature
  // Header fields stand in the order of their mask bits: 0x8 sender, 0x10 kind, 0x20 answer, 0x40
  // archive, 0x400 identification; MaskCases shows one field for each of the bits 0x1 to 0x2000.
  std::vector<std::string> fields = {"B", "R", "N", "O", "Kennung 1"};
  // Version, twelve date digits, R and S, separated by semicolons; the US behind the block comes
  // from Body.
  std::string signature = kSigBlock;
  std::string userData = kRecords;
  // ETX; the block check covers it, as ClosingByteChanged shows.
  std::string closing = "\x03";

  // Receiver and mask each take a US, and so does the signature block, so the user data follow it
  // directly and the closing byte follows the user data.
  std::string Body() const {
    std::string body = receiver + Ctl("|") + mask + Ctl("|");
    for (const std::string& f : fields) body += f + Ctl("|");
    return body + signature + Ctl("|") + userData + closing;
  }
  // The prefix stands before the STX, where the reader skips it (ByteOrderMarkAndLineBefore);
  // WithBcc adds the STX and the two BCC characters.
  std::string File(const std::string& prefix = "") const { return WithBcc(prefix, Body()); }
};

// The start values differ from anything a read writes (offset and length 999, one default row), so
// a test sees whether a failing read left location and table alone.
struct Outcome {
  std::string error;  // empty on success
  TelegrammInfo info;
  UserDataLocation where{999, 999};
  std::vector<UserDataRow> rows{UserDataRow{}};  // one row that a build replaces
};

// `file` goes in with the NUL that std::string keeps behind its bytes.
Outcome Read(const std::string& file) {
  Outcome out;
  // Only MessageError is caught; any other exception leaves the test and fails it.
  try {
    ReadTelegram(file.c_str(), static_cast<int32_t>(file.size()), out.info, out.where, out.rows);
  } catch (const MessageError& e) {
    out.error = e.text();
  }
  return out;
}

TEST(ReadTelegram, FullTelegramIsTakenApart) {
  const Parts parts;
  const std::string file = parts.File();
  const Outcome out = Read(file);
  ASSERT_EQ(out.error, "");
  // 0x4478, read from the decimal text "17528".
  EXPECT_EQ(out.info.HeaderMaske, 0x4478);
  EXPECT_EQ(out.info.Empfaenger, 'A');
  EXPECT_EQ(out.info.Absender, 'B');
  ASSERT_TRUE(out.info.AbsenderKennung.has_value());
  EXPECT_EQ(*out.info.AbsenderKennung, "Kennung 1");
  EXPECT_EQ(out.info.Sign_Teil1, kR);
  EXPECT_EQ(out.info.Sign_Teil2, kS);
  // The user data are exactly the records: between the US behind S and the
  // closing byte.
  ASSERT_EQ(out.where.NutzdatenLaenge, static_cast<int32_t>(kRecords.size()));
  // NutzdatenStart counts from the first byte of the file, here the STX, so it indexes the file
  // directly.
  EXPECT_EQ(file.substr(out.where.NutzdatenStart, out.where.NutzdatenLaenge), kRecords);
  ASSERT_EQ(out.rows.size(), 2u);
  // Column 2 holds the hex stamp 47F3A1C0, which CellText shows as a date; column 5 of the second
  // record is its sixth field.
  EXPECT_EQ(CellText(file.c_str(), out.rows[0], 2), "02.04.2008, 15:09:52");
  EXPECT_EQ(CellText(file.c_str(), out.rows[1], 5), "ABCD");
}

// In "3;080402143005" the version stands before the first semicolon, then twelve digits are read
// two by two as year (2000 plus 08), month, day, hour, minute and second.
TEST(ReadTelegram, WorkedSignatureBlockValues) {
  const Outcome out = Read(Parts{}.File());
  ASSERT_EQ(out.error, "");
  EXPECT_EQ(out.info.Sign_Version, 3);
  EXPECT_EQ(out.info.Sign_Jahr, 2008);
  EXPECT_EQ(out.info.Sign_Monat, 4);
  EXPECT_EQ(out.info.Sign_Tag, 2);
  EXPECT_EQ(out.info.Sign_Stunde, 14);
  EXPECT_EQ(out.info.Sign_Minute, 30);
  EXPECT_EQ(out.info.Sign_Sekunde, 5);
}

TEST(ReadTelegram, BlockCheckCharacters) {
  uint8_t value = 0;
  // Each character is 0x20 plus a half byte: '%' is 0x25 and '*' is 0x2A, so 5 and A make 0x5A.
  ASSERT_TRUE(ParseBCC('%', '*', value));
  EXPECT_EQ(value, 0x5A);
  // ' ' gives 0 and '/' (0x2F) gives F, together 0x0F.
  ASSERT_TRUE(ParseBCC(' ', '/', value));
  EXPECT_EQ(value, 0x0F);
  // '0' is 0x30, a half of 0x10, which no half byte holds; 0x1F and a line feed lie below 0x20.
  EXPECT_FALSE(ParseBCC('0', ' ', value));
  EXPECT_FALSE(ParseBCC(' ', '\x1F', value));
  EXPECT_FALSE(ParseBCC('\n', ' ', value));
  const char bytes[] = {0x12, 0x34, 0x0F};
  // ComputeBCC XORs the given count of bytes into the start value.
  EXPECT_EQ(ComputeBCC(bytes, 3, 0), 0x12 ^ 0x34 ^ 0x0F);
  // A count of zero or below leaves the start value as it is.
  EXPECT_EQ(ComputeBCC(bytes, 0, 0x77), 0x77);
  EXPECT_EQ(ComputeBCC(bytes, -5, 0x77), 0x77);
}

struct FailureCase {
  const char* name;
  std::string file;
  std::string message;
};

// A lambda without captures turns into this function pointer; the default parts are changed once
// and returned.
Parts With(void (*change)(Parts&)) {
  Parts p;
  change(p);
  return p;
}

// One case per message, roughly in the order the reader makes its checks; good has no prefix, so
// good[0] is its STX.
std::vector<FailureCase> FailureCases() {
  std::vector<FailureCase> cases;
  const std::string good = Parts{}.File();
  cases.push_back({"EmptyFile", "", kKeinStart});
  // The STX replaced by 'A' leaves no start byte anywhere.
  cases.push_back({"NoStx", "A" + good.substr(1), kKeinStart});
  // A NUL in front of the STX is enough for the start not to be found.
  cases.push_back({"NulBeforeStx", std::string(1, '\0') + good, kKeinStart});
  // Fewer than two bytes behind the STX leave no room for the two BCC characters.
  cases.push_back({"OnlyStx", "\x02", kBccUnlesbar});
  cases.push_back({"StxAndOneByte", "\x02 ", kBccUnlesbar});
  // The reader takes the last two bytes as the BCC; with a line break behind the telegram at least
  // one of them lies below 0x20.
  cases.push_back({"TrailingLineBreak", good + "\r\n", kBccUnlesbar});
  cases.push_back({"TrailingLf", good + "\n", kBccUnlesbar});
  {
    std::string changed = good;
    // Index 30 is the second date digit of the signature block (STX, "A", "17528", five fields and
    // their US come first), so '8' becomes '9'; the BCC check refuses it before the date is read.
    changed[30] ^= 0x01;  // a header byte changed behind the block check's back
    cases.push_back({"BccDiffers", changed, kBccFehlerhaft});
  }
  {
    std::string changed = good;
    // The last two bytes are the BCC, so size minus 3 is the ETX, here turned into 0x04.
    changed[changed.size() - 3] = '\x04';  // the closing byte is covered
    cases.push_back({"ClosingByteChanged", changed, kBccFehlerhaft});
  }
  // fields[1] is the kind: only 'R' and 'U' pass (AcceptedVariants), and case counts.
  cases.push_back({"KindLowerR", With([](Parts& p) { p.fields[1] = "r"; }).File(), kKeineAntwort});
  cases.push_back({"KindQuery", With([](Parts& p) { p.fields[1] = "A"; }).File(), kKeineAntwort});
  // fields[2] is the answer field: only 'N' passes.
  cases.push_back({"AnswerLowerN", With([](Parts& p) { p.fields[2] = "n"; }).File(), kAntwortErwartet});
  cases.push_back({"AnswerJ", With([](Parts& p) { p.fields[2] = "J"; }).File(), kAntwortErwartet});
  // fields[3] is the archive field: 'O' and 'Z' pass, their lower-case letters do not.
  cases.push_back({"ArchiveLowerO", With([](Parts& p) { p.fields[3] = "o"; }).File(), kKeineArchivabfrage});
  cases.push_back({"ArchiveLowerZ", With([](Parts& p) { p.fields[3] = "z"; }).File(), kKeineArchivabfrage});
  cases.push_back({"NoSignatureBit",
                   With([](Parts& p) { p.mask = "1144"; }).File(),  // 0x0478: the same fields, no 0x4000
                   kSignaturFehlt});
  // The mask is read like atol, so "0x4478" gives 0: no bit is set, and the first check that fails
  // is the one for 0x4000.
  cases.push_back({"MaskNotDecimal", With([](Parts& p) { p.mask = "0x4478"; }).File(), kSignaturFehlt});
  // The twelve date digits must be followed by a semicolon.
  cases.push_back({"NoSemicolonBehindDate",
                   With([](Parts& p) { p.signature = "3;080402143005," + kR + ";" + kS; }).File(), kFormatfehler});
  // With ten digits the twelve characters taken as date are "0804021430;0", and kR's "1" stands
  // where the semicolon belongs.
  cases.push_back({"DateTooShort",
                   With([](Parts& p) { p.signature = "3;0804021430;" + kR + ";" + kS; }).File(), kFormatfehler});
  // A NUL two digits into the date ends the text there.
  cases.push_back({"TextEndsInDate",
                   With([](Parts& p) { p.signature = std::string("3;0804", 6) + '\0' + "02143005;" + kR; }).File(),
                   kFormatfehler});
  // kR has 48 characters; 47 or 49 are refused.
  cases.push_back({"R47", With([](Parts& p) { p.signature = "3;080402143005;" + kR.substr(1) + ";" + kS; }).File(),
                   kTeil1});
  cases.push_back({"R49", With([](Parts& p) { p.signature = "3;080402143005;" + kR + "0;" + kS; }).File(), kTeil1});
  // With no semicolon between them R and S make one run of 96 characters, too long for R.
  cases.push_back({"RWithoutSemicolon",
                   With([](Parts& p) {
                     p.signature = "3;080402143005;" + kR + kS;
                     p.userData = "";
                   }).File(),
                   kTeil1});
  cases.push_back({"S47", With([](Parts& p) { p.signature = "3;080402143005;" + kR + ";" + kS.substr(1); }).File(),
                   kTeil2});
  cases.push_back({"S49", With([](Parts& p) { p.signature = "3;080402143005;" + kR + ";" + kS + "0"; }).File(),
                   kTeil2});
  cases.push_back({"SClosedBySemicolon",
                   With([](Parts& p) { p.signature = "3;080402143005;" + kR + ";" + kS + ";x"; }).File(), kTeil2});
  // Mask 16392 is 0x4008, sender and signature only; the ETX follows S with no US between.
  cases.push_back({"SWithoutUs",
                   WithBcc("", Ctl("A|16392|B|") + "3;080402143005;" + kR + ";" + kS + "\x03"), kTeil2});
  // Records need five or six fields; a record the table builder refuses gives the copying message.
  cases.push_back({"FourFieldRecord", With([](Parts& p) { p.userData = Ctl("1|2|47F3A1C0|4~"); }).File(), kKopieren});
  cases.push_back({"RecordOfBlanksBeforeFs", With([](Parts& p) { p.userData = Ctl("  ~"); }).File(), kKopieren});
  // Separators that the mask or the block require but that are missing.
  cases.push_back({"AnnouncedFieldMissing", WithBcc("", Ctl("A|17528|B") + "\x03"), kUnbekannt});
  // 17416 is 0x4408: sender, identification and signature; the identification runs into the ETX
  // without a US.
  cases.push_back({"IdentificationUnclosed", WithBcc("", Ctl("A|17416|B|Kennung") + "\x03"), kUnbekannt});
  // The version "3" is not followed by the semicolon the block needs.
  cases.push_back({"NoDateSeparator", WithBcc("", Ctl("A|16392|B|3") + "\x03"), kUnbekannt});
  // The US behind S is the closing byte: no room for user data.
  cases.push_back({"NoClosingByte", WithBcc("", Ctl("A|16392|B|") + kSigBlock + Ctl("|")), kUnbekannt});
  return cases;
}

TEST(ReadTelegram, EveryFailureHasItsMessage) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.name);
    const Outcome out = Read(c.file);
    EXPECT_EQ(out.error, c.message);
  }
}

TEST(ReadTelegram, EarlierCheckWinsOverLater) {
  struct Case {
    const char* name;
    std::string file;
    std::string message;
  };
  // Kind, answer and archive are all refused and the signature bit is missing; each later case
  // sets one more of them right to reach the next check.
  Parts allWrong;
  allWrong.fields = {"B", "r", "n", "o", "K"};
  allWrong.mask = "1144";
  std::string badBcc = allWrong.File();
  // Flipping the last BCC character between '/' and ' ' makes it differ from the right one
  // whatever that was.
  badBcc.back() = badBcc.back() == '/' ? ' ' : '/';
  const std::vector<Case> cases = {
      {"BccBeforeKind", badBcc, kBccFehlerhaft},
      {"KindBeforeAnswer", allWrong.File(), kKeineAntwort},
      {"AnswerBeforeArchive", With([](Parts& p) { p.fields = {"B", "R", "n", "o", "K"}; }).File(), kAntwortErwartet},
      {"ArchiveBeforeSignatureBit",
       With([](Parts& p) {
         p.fields = {"B", "R", "N", "o", "K"};
         p.mask = "1144";
       }).File(),
       kKeineArchivabfrage},
      {"FormatBeforeR", With([](Parts& p) { p.signature = "3;0804021430051" + kR.substr(2) + ";" + kS; }).File(),
       kFormatfehler},
      {"RBeforeS", With([](Parts& p) { p.signature = "3;080402143005;" + kR + "0;" + kS + "0"; }).File(), kTeil1},
      {"SBeforeTable",
       With([](Parts& p) {
         // S is too long and the two-field record would be refused as well: the table is built
         // only after the signature block passes.
         p.signature = "3;080402143005;" + kR + ";" + kS + "0";
         p.userData = Ctl("1|2~");
       }).File(),
       kTeil2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.file).error, c.message);
  }
}

TEST(ReadTelegram, AcceptedVariants) {
  struct Case {
    const char* name;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"KindU", With([](Parts& p) { p.fields[1] = "U"; }).File()},
      {"ArchiveZ", With([](Parts& p) { p.fields[3] = "Z"; }).File()},
      {"ByteOrderMarkAndLineBefore", Parts{}.File("\xEF\xBB\xBFKopfzeile\r\n")},
      {"SecondStxInUserData", With([](Parts& p) { p.userData = "\x02" + kRecords; }).File()},
      {"NoKindFields",
       With([](Parts& p) {
         // 16392 is 0x4008: without kind, answer and archive fields those checks do not apply.
         p.mask = "16392";
         p.fields = {"B"};
       }).File()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.file).error, "");
  }
}

// Decimal numbers read the way atol reads them; the version field shows them.
TEST(ReadTelegram, VersionIsReadLikeAtol) {
  struct Case {
    std::string text;
    int32_t value;
  };
  // 4294967299 is 2^32 + 3.
  const std::vector<Case> cases = {
      {"3", 3},        {" \t3", 3},         {"+3", 3},
      {"-3", -3},      {"12abc", 12},       {"abc", 0},
      {"", 0},         {"- 3", 0},          {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},           {"4294967299", 3},  // wraps modulo 2^32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Parts p;
    // Only the version text changes; the rest of the block stays valid, so every read must
    // succeed.
    p.signature = c.text + ";080402143005;" + kR + ";" + kS;
    const Outcome out = Read(p.File());
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.info.Sign_Version, c.value);
  }
}

TEST(ReadTelegram, DatePiecesAreReadAsFarAsTheyAreDigits) {
  Parts p;
  // The twelve characters are cut into six pieces of two, each read like atol; the year adds 2000,
  // so "99" gives 2099.
  p.signature = "1;990A 3-1+2x9;" + kR + ";" + kS;
  const Outcome out = Read(p.File());
  ASSERT_EQ(out.error, "");
  EXPECT_EQ(out.info.Sign_Jahr, 2099);
  EXPECT_EQ(out.info.Sign_Monat, 0);   // "0A"
  EXPECT_EQ(out.info.Sign_Tag, 3);     // " 3"
  EXPECT_EQ(out.info.Sign_Stunde, -1); // "-1"
  EXPECT_EQ(out.info.Sign_Minute, 2);  // "+2"
  EXPECT_EQ(out.info.Sign_Sekunde, 0); // "x9"
}

TEST(ReadTelegram, MaskCases) {
  // One field for each of the bits 0x1 to 0x2000, named by its bit; sender and identification
  // stand at 0x8 and 0x400.
  const std::vector<std::string> fourteen = {"f1", "f2", "f4", "B", "R", "N", "O", "f80", "f100", "f200",
                                             "Kennung", "f800", "f1000", "f2000"};
  struct Case {
    const char* name;
    std::string mask;
    std::vector<std::string> fields;
    int32_t maskValue;
    char absender;
    std::optional<std::string> kennung;
  };
  // -1 and 32767 set all fourteen field bits, and the sender is 'B' because three lower fields
  // come first; 16384 announces no sender, leaving Absender at 0; an empty identification is an
  // empty text, not none; 4294983688 is 2^32 + 16392.
  const std::vector<Case> cases = {
      {"MinusOneSetsEveryBit", "-1", fourteen, -1, 'B', "Kennung"},
      {"Largest", "2147483647", fourteen, 2147483647, 'B', "Kennung"},
      {"AllFifteenBits", "32767", fourteen, 32767, 'B', "Kennung"},
      {"LeadingBlanksAndSign", "  +16392", {"B"}, 16392, 'B', std::nullopt},
      {"OnlySignature", "16384", {}, 16384, 0, std::nullopt},
      {"EmptyIdentification", "17416", {"B", ""}, 17416, 'B', std::string()},
      {"WrapsModulo2To32", "4294983688", {"B"}, 16392, 'B', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p;
    p.mask = c.mask;
    p.fields = c.fields;
    const Outcome out = Read(p.File());
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.info.HeaderMaske, c.maskValue);
    EXPECT_EQ(out.info.Absender, c.absender);
    EXPECT_EQ(out.info.AbsenderKennung, c.kennung);
    EXPECT_EQ(out.info.Sign_Teil1, kR);
    EXPECT_EQ(out.where.NutzdatenLaenge, static_cast<int32_t>(kRecords.size()));
  }
}

// Bit 0x8000 takes no field: what stands behind the signature block is user data.
TEST(ReadTelegram, Bit8000TakesNoField) {
  Parts p;
  // 0xC008: sender, signature and 0x8000.
  p.mask = "49160";  // 0xC008
  p.fields = {"B"};
  // The first record now starts with "extra" and has six fields, so the table still builds.
  p.userData = Ctl("extra|") + kRecords;
  const std::string file = p.File();
  const Outcome out = Read(file);
  ASSERT_EQ(out.error, "");
  EXPECT_EQ(file.substr(out.where.NutzdatenStart, out.where.NutzdatenLaenge), p.userData);
  EXPECT_EQ(CellText(file.c_str(), out.rows[0], 0), "extra");
}

TEST(ReadTelegram, UserDataLengths) {
  struct Case {
    const char* name;
    std::string userData;
    int32_t length;
    std::size_t rows;
  };
  // Bytes without a closing GS or FS make no record but count in the length; a lone FS closes no
  // record, nor does an FS behind the last one.
  const std::vector<Case> cases = {
      {"Empty", "", 0, 0},
      {"OneByteNoRecord", "x", 1, 0},
      {"NulInside", std::string("ab\0cd", 5), 5, 0},
      {"Records", kRecords, static_cast<int32_t>(kRecords.size()), 2},
      {"LoneFs", Ctl("~"), 1, 0},
      {"RecordsThenEmptyRecord", kRecords + Ctl("~"), static_cast<int32_t>(kRecords.size()) + 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p;
    p.userData = c.userData;
    const Outcome out = Read(p.File());
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.where.NutzdatenLaenge, c.length);
    EXPECT_EQ(out.rows.size(), c.rows);
    // Counting alone gives the same number and the same place of the user data.
    TelegrammInfo info;
    UserDataLocation where;
    // 99 shows that the counting read writes the number.
    std::size_t records = 99;
    const std::string file = p.File();
    // The overload taking a count builds no rows.
    ReadTelegram(file.c_str(), static_cast<int32_t>(file.size()), info, where, records);
    EXPECT_EQ(records, c.rows);
    EXPECT_EQ(where.NutzdatenLaenge, c.length);
  }
}

TEST(ReadTelegram, FailureKeepsWhatEarlierStepsStored) {
  Parts p;
  // S has 49 characters, so the read stops at the S check.
  p.signature = "3;080402143005;" + kR + ";" + kS + "0";
  const Outcome out = Read(p.File());
  ASSERT_EQ(out.error, kTeil2);
  EXPECT_EQ(out.info.Empfaenger, 'A');
  EXPECT_EQ(out.info.Absender, 'B');
  EXPECT_EQ(out.info.Sign_Jahr, 2008);
  EXPECT_EQ(out.info.Sign_Teil1, kR);
  // The failing step stored no S.
  EXPECT_EQ(out.info.Sign_Teil2, "");
  // Location and table stay as they were.
  EXPECT_EQ(out.where.NutzdatenStart, 999u);
  EXPECT_EQ(out.where.NutzdatenLaenge, 999);
  EXPECT_EQ(out.rows.size(), 1u);
}

TEST(ReadTelegram, NewReadForgetsThePreviousTelegram) {
  TelegrammInfo info;
  UserDataLocation where;
  std::vector<UserDataRow> rows;
  const std::string first = Parts{}.File();
  ReadTelegram(first.c_str(), static_cast<int32_t>(first.size()), info, where, rows);
  ASSERT_TRUE(info.AbsenderKennung.has_value());
  // A lone STX fails at the BCC step; the expectations below need the reader to clear
  // TelegrammInfo before that check.
  const std::string second = "\x02";
  EXPECT_THROW(ReadTelegram(second.c_str(), 1, info, where, rows), MessageError);
  EXPECT_FALSE(info.AbsenderKennung.has_value());
  EXPECT_EQ(info.Absender, 0);
  EXPECT_EQ(info.Sign_Teil1, "");
}

// Every prefix of a good telegram, read with its true length, must fail with
// one of the reader's own messages and never read outside the bytes (the
// sanitizer build watches the reads; each prefix lives in its own buffer).
TEST(ReadTelegram, EveryPrefixFailsCleanly) {
  const std::string good = Parts{}.File();
  // n stays below the full size, so every prefix lacks at least the last BCC character.
  for (std::size_t n = 0; n < good.size(); ++n) {
    // A vector of exactly n bytes plus the NUL puts the end of the allocation right behind the
    // read length.
    std::vector<char> buffer(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    buffer.push_back('\0');
    TelegrammInfo info;
    UserDataLocation where;
    std::vector<UserDataRow> rows;
    EXPECT_THROW(ReadTelegram(buffer.data(), static_cast<int32_t>(n), info, where, rows), MessageError) << n;
  }
}

}  // namespace
}  // namespace ravelin
