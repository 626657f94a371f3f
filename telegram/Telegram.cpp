// SPDX-License-Identifier: Apache-2.0
// The DSfG telegram reader: finds the STX, compares the block check, walks the
// header fields the mask announces and takes the signature block apart.
#include "telegram/Telegram.h"

#include <new>

#include "core/MessageError.h"

namespace ravelin {

namespace {

const char* const kKeinStart = "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden";
const char* const kBccUnlesbar = "Fehlerhaftes Telegramm: BCC kann nicht interpretiert werden";
const char* const kBccFehlerhaft = "Fehlerhaftes Telegramm: BCC fehlerhaft";
const char* const kKeineAntwort = "Telegramm ungeeignet: Telegramm ist keine Antwort";
const char* const kAntwortErwartet = "Telegramm ungeeignet: Auf dieses Telegramm wird eine Antwort erwartet";
const char* const kKeineArchivabfrage =
    "Telegramm ungeeignet: Telegramm ist keine Archivabfrage\nnach Ordnungsnummer oder Zeitstempel";
const char* const kSignaturFehlt = "Telegramm ungeeignet: Signatur fehlt";
const char* const kFormatfehler = "Fehlerhaftes Telegramm: Formatfehler in der Signatur";
const char* const kTeil1Laenge = "Fehlerhaftes Telegramm: Signatur (Teil 1) hat falsche Länge";
const char* const kTeil2Laenge = "Fehlerhaftes Telegramm: Signatur (Teil 2) hat falsche Länge";
const char* const kUnbekannt = "Unbekannter Fehler bei der Untersuchung des DSfG-Telegramms";

// Raised inside the reader for a separator that the format requires but that
// is missing; the reader turns it into its "unknown" text.
struct MissingSeparator {};

constexpr int32_t kSignatureTextLength = 48;

// The telegram bytes with a hard bound: every read at or behind `length`
// yields the NUL that stands behind the file's bytes.
class Bytes {
 public:
  Bytes(const char* text, int32_t length) : text_(text), length_(length) {}

  int32_t Length() const { return length_; }
  char At(int32_t pos) const { return pos >= 0 && pos < length_ ? text_[pos] : '\0'; }
  const char* Ptr(int32_t pos) const { return text_ + pos; }

  // Position of the next `c` at or behind `pos`; the search stops at the first
  // NUL (and at the end of the bytes). -1 when not found.
  int32_t Find(int32_t pos, char c) const {
    for (int32_t i = pos; i < length_ && text_[i] != '\0'; ++i) {
      if (text_[i] == c) return i;
    }
    return -1;
  }

  int32_t FindOrThrow(int32_t pos, char c) const {
    const int32_t found = Find(pos, c);
    if (found < 0) throw MissingSeparator{};
    return found;
  }

 private:
  const char* text_;
  int32_t length_;
};

bool IsAtolSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal reading as atol does it (white space, one sign, digits up to the
// first non-digit; no digits give 0). The value wraps modulo 2^32 instead of
// overflowing, so "-1" gives all bits set and "4294967297" gives 1.
int32_t ReadDecimal(const Bytes& bytes, int32_t pos) {
  while (IsAtolSpace(bytes.At(pos))) ++pos;
  bool negative = false;
  if (bytes.At(pos) == '+' || bytes.At(pos) == '-') {
    negative = bytes.At(pos) == '-';
    ++pos;
  }
  uint32_t value = 0;
  while (bytes.At(pos) >= '0' && bytes.At(pos) <= '9') {
    value = value * 10u + static_cast<uint32_t>(bytes.At(pos) - '0');
    ++pos;
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

// One two-character piece of the signing date, copied out alone and read as a
// decimal number.
int32_t ReadDatePiece(const Bytes& bytes, int32_t pos) {
  const char piece[3] = {bytes.At(pos), bytes.At(pos) == '\0' ? '\0' : bytes.At(pos + 1), '\0'};
  return ReadDecimal(Bytes(piece, 2), 0);
}

void ReadSignatureBlock(const Bytes& bytes, int32_t block, TelegrammInfo& info, int32_t& userDataStart) {
  info.Sign_Version = ReadDecimal(bytes, block);

  const int32_t date = bytes.FindOrThrow(block, ';') + 1;
  info.Sign_Jahr = 2000 + ReadDatePiece(bytes, date);
  info.Sign_Monat = ReadDatePiece(bytes, date + 2);
  info.Sign_Tag = ReadDatePiece(bytes, date + 4);
  info.Sign_Stunde = ReadDatePiece(bytes, date + 6);
  info.Sign_Minute = ReadDatePiece(bytes, date + 8);
  info.Sign_Sekunde = ReadDatePiece(bytes, date + 10);
  if (bytes.At(date + 12) != ';') throw MessageError(kFormatfehler);

  const int32_t rStart = date + 13;
  const int32_t rEnd = bytes.Find(rStart, ';');
  if (rEnd < 0 || rEnd - rStart != kSignatureTextLength) throw MessageError(kTeil1Laenge);
  info.Sign_Teil1.assign(bytes.Ptr(rStart), kSignatureTextLength);

  const int32_t sStart = rEnd + 1;
  const int32_t sEnd = bytes.Find(sStart, US);
  if (sEnd < 0 || sEnd - sStart != kSignatureTextLength) throw MessageError(kTeil2Laenge);
  info.Sign_Teil2.assign(bytes.Ptr(sStart), kSignatureTextLength);

  userDataStart = sEnd + 1;
}

// Reads one telegram; its records go into `table`, or are only counted into
// `records` when no table is given.
void ReadTelegramSteps(const char* text, int32_t length, TelegrammInfo& info, UserDataLocation& where,
                       std::vector<UserDataRow>* table, std::size_t* records) {
  info = TelegrammInfo{};
  if (text == nullptr || length < 0) throw MissingSeparator{};
  const Bytes bytes(text, length);

  const int32_t stx = bytes.Find(0, STX);
  if (stx < 0) throw MessageError(kKeinStart);

  const uint8_t computed = ComputeBCC(bytes.Ptr(stx + 1), static_cast<int64_t>(length) - stx - 3, 0);
  uint8_t written = 0;
  // A file shorter than two bytes (a lone STX) has no BCC characters at all.
  if (length < 2 || !ParseBCC(bytes.At(length - 2), bytes.At(length - 1), written)) {
    throw MessageError(kBccUnlesbar);
  }
  if (computed != written) throw MessageError(kBccFehlerhaft);

  info.Empfaenger = bytes.At(stx + 1);
  int32_t pos = stx + 3;
  info.HeaderMaske = ReadDecimal(bytes, pos);
  const uint32_t mask = static_cast<uint32_t>(info.HeaderMaske);

  for (uint32_t bit = 0x0001; bit <= 0x2000; bit <<= 1) {
    if ((mask & bit) == 0) continue;
    pos = bytes.FindOrThrow(pos, US) + 1;
    const char first = bytes.At(pos);
    switch (bit) {
      case 0x0008:
        info.Absender = first;
        break;
      case 0x0010:
        if (first != 'R' && first != 'U') throw MessageError(kKeineAntwort);
        break;
      case 0x0020:
        if (first != 'N') throw MessageError(kAntwortErwartet);
        break;
      case 0x0040:
        if (first != 'O' && first != 'Z') throw MessageError(kKeineArchivabfrage);
        break;
      case 0x0400: {
        const int32_t end = bytes.FindOrThrow(pos, US);
        info.AbsenderKennung = std::string(bytes.Ptr(pos), static_cast<std::size_t>(end - pos));
        break;
      }
      default:
        break;
    }
  }
  if ((mask & 0x4000u) == 0) throw MessageError(kSignaturFehlt);

  const int32_t block = bytes.FindOrThrow(pos, US) + 1;
  int32_t userDataStart = 0;
  ReadSignatureBlock(bytes, block, info, userDataStart);

  // The closing byte and the two BCC characters follow the user data. When the
  // US that closes S is itself the closing byte there is no room for them: the
  // telegram is refused rather than handing a negative length to the check.
  const int32_t userDataLength = length - userDataStart - 3;
  if (userDataLength < 0) throw MissingSeparator{};

  if (table) {
    FillUserDataTable(text, static_cast<std::size_t>(userDataStart), *table);  // cells placed in `text`
  } else {
    *records = CountUserDataRecords(bytes.Ptr(userDataStart));
  }
  where.NutzdatenStart = static_cast<std::size_t>(userDataStart);
  where.NutzdatenLaenge = userDataLength;
}

}  // namespace

uint8_t ComputeBCC(const char* bytes, int64_t count, uint8_t start) {
  uint8_t value = start;
  for (int64_t i = 0; i < count; ++i) value ^= static_cast<uint8_t>(bytes[i]);
  return value;
}

bool ParseBCC(char high, char low, uint8_t& value) {
  const auto inRange = [](char c) { return c >= 0x20 && c <= 0x2F; };
  if (!inRange(high) || !inRange(low)) return false;
  value = static_cast<uint8_t>(((high - 0x20) << 4) | (low - 0x20));
  return true;
}

void ReadTelegram(const char* text, int32_t length, TelegrammInfo& info, UserDataLocation& where,
                  std::vector<UserDataRow>& table) {
  PassMessageOr(kUnbekannt, [&] {
    ReadTelegramSteps(text, length, info, where, &table, nullptr);
  });
}

void ReadTelegram(const char* text, int32_t length, TelegrammInfo& info, UserDataLocation& where,
                  std::size_t& records) {
  PassMessageOr(kUnbekannt, [&] {
    std::size_t counted = 0;
    ReadTelegramSteps(text, length, info, where, nullptr, &counted);
    records = counted;
  });
}

ReadFault ReadFaultOf(const std::string& message) {
  const auto is = [&](const char* text) { return message == text; };
  if (is(kKeinStart)) return ReadFault::NoStart;
  if (is(kBccUnlesbar)) return ReadFault::EndUnreadable;
  if (is(kBccFehlerhaft)) return ReadFault::BlockCheck;
  if (is(kKeineAntwort) || is(kAntwortErwartet) || is(kKeineArchivabfrage)) return ReadFault::NotArchiveAnswer;
  if (is(kSignaturFehlt)) return ReadFault::NotSigned;
  if (is(kFormatfehler) || is(kTeil1Laenge) || is(kTeil2Laenge)) return ReadFault::SignatureFormat;
  return ReadFault::Other;
}

}  // namespace ravelin
