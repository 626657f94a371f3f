// SPDX-License-Identifier: Apache-2.0
// The telegram view as display text.
#include "check/View.h"
#include "tests/check/CheckSupport.h"

namespace ravelin {
namespace {

using namespace checktest;

// Covers three cases: the three national letters shown as umlauts, plain letters passed through
// unchanged, and 0 (no sender) shown as an empty text. It also covers the Latin-1 byte \xE4 shown
// as "ä".
TEST(DisplayAddress, NationalLettersAndNoSender) {
  const struct {
    char letter;
    const char* shown;
  } cases[] = {{'[', "Ä"}, {'\\', "Ö"}, {']', "Ü"}, {'A', "A"}, {'_', "_"}, {0, ""}, {'\xE4', "ä"}};
  // On failure the letter is printed as a number, because 0 and bytes above 127 would not print
  // readably.
  for (const auto& c : cases) EXPECT_EQ(DisplayAddress(c.letter), c.shown) << static_cast<int>(c.letter);
}

TEST(MakeView, FieldsWithoutLeadingZerosAndDecodedIdentification) {
  TelegrammInfo info;
  info.Empfaenger = '[';
  info.Absender = ']';
  // \xF6 is a Latin-1 byte; the view must carry it as "Köln" in the display text.
  info.AbsenderKennung = std::string("Station K\xF6ln");
  info.Sign_Version = 7;
  info.Sign_Tag = 2;
  info.Sign_Monat = 4;
  info.Sign_Jahr = 2008;
  info.Sign_Stunde = 14;
  info.Sign_Minute = 30;
  info.Sign_Sekunde = 5;
  info.Sign_Teil1 = std::string(48, 'A');
  info.Sign_Teil2 = std::string(48, '0');
  const TelegramView view = MakeView(info);
  EXPECT_EQ(view.receiver, "Ä");
  EXPECT_EQ(view.sender, "Ü");
  EXPECT_EQ(view.identification, "Station Köln");
  EXPECT_EQ(view.keyVersion, "7");
  // The view drops leading zeros: day 2 and month 4 give "2.4.2008", and second 5 gives "14:30:5"
  // below.
  EXPECT_EQ(view.date, "2.4.2008");
  EXPECT_EQ(view.time, "14:30:5");
  EXPECT_EQ(view.r, std::string(48, 'A'));
  EXPECT_EQ(view.s, std::string(48, '0'));

  // Resetting the optional identification and setting the sender to 0 checks that both show as
  // empty texts.
  info.AbsenderKennung.reset();
  info.Absender = 0;
  const TelegramView bare = MakeView(info);
  EXPECT_EQ(bare.identification, "");
  EXPECT_EQ(bare.sender, "");
}

// Unlike MakeView, SignedAtText pads every part except the year to two characters.
TEST(SignedAtText, TwoDigitsForEveryPartButTheYear) {
  const struct {
    TelegrammInfo info;
    const char* text;
  } cases[] = {
      {SignedAt(2008, 4, 2, 14, 30, 5), "02.04.2008 14:30:05"},
      {SignedAt(2099, 12, 31, 23, 59, 59), "31.12.2099 23:59:59"},
      {SignedAt(2000, 0, 0, 0, 0, 0), "00.00.2000 00:00:00"},
      // The reader takes two characters as a number without testing them: "-5" stays.
      {SignedAt(1995, 4, -5, 99, 0, 7), "-5.04.1995 99:00:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignedAtText(c.info), c.text);
}

// SignedAtOrder must compare year, month, day, hour, minute and second in that order, whatever the
// text would give.
TEST(SignedAtOrder, OrdersByTimeWhereTheTextWouldNot) {
  // As texts "02.04.2008" sorts before "31.12.2007"; as times it comes after.
  EXPECT_GT(SignedAtOrder(SignedAt(2008, 4, 2, 0, 0, 0)), SignedAtOrder(SignedAt(2007, 12, 31, 23, 59, 59)));
  EXPECT_GT(SignedAtOrder(SignedAt(2008, 4, 2, 14, 30, 6)), SignedAtOrder(SignedAt(2008, 4, 2, 14, 30, 5)));
  EXPECT_GT(SignedAtOrder(SignedAt(2008, 4, 2, 15, 0, 0)), SignedAtOrder(SignedAt(2008, 4, 2, 14, 59, 59)));
  EXPECT_GT(SignedAtOrder(SignedAt(2008, 5, 1, 0, 0, 0)), SignedAtOrder(SignedAt(2008, 4, 30, 23, 59, 59)));
  EXPECT_EQ(SignedAtOrder(SignedAt(2008, 4, 2, 14, 30, 5)), SignedAtOrder(SignedAt(2008, 4, 2, 14, 30, 5)));
}

}  // namespace
}  // namespace ravelin
