// SPDX-License-Identifier: Apache-2.0
// Helpers of the hostile-file tests: a scratch directory, files written
// byte for byte, and the open and check a front end runs on a telegram file.
#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keys/Signature.h"
#include "core/MessageError.h"
#include "telegram/Telegram.h"
#include "core/FileBytes.h"
#include "core/Text.h"
#include "tests/support/ScratchDir.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::hostile {

const std::string kIntakt = "Signatur überprüft: DSfG Telegramm unversehrt";
const std::string kFalsch =
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n"
    " - entweder ist das Telegramm beschädigt oder\n"
    " - oder es wurde der falsche Schlüssel gewählt";
const std::string kOeffnenTelegramm = "Fehler beim Öffnen des DSfG-Telegramms";
const std::string kKeinStart = "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden";
const std::string kBccUnlesbar = "Fehlerhaftes Telegramm: BCC kann nicht interpretiert werden";
const std::string kFormatfehler = "Fehlerhaftes Telegramm: Formatfehler in der Signatur";
const std::string kTeil1Laenge = "Fehlerhaftes Telegramm: Signatur (Teil 1) hat falsche Länge";
const std::string kTeil2Laenge = "Fehlerhaftes Telegramm: Signatur (Teil 2) hat falsche Länge";
const std::string kUnbekannt = "Unbekannter Fehler bei der Untersuchung des DSfG-Telegramms";
const std::string kKopieren = "Unbekannter Fehler beim Kopieren der Daten des DSfG-Telegramms";
const std::string kKeineGueltigen = "Schlüsseldatei enthält keine gültigen Schlüssel";
const std::string kKeinPassender = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";

using ravelin::testsupport::ScratchDir;


// A telegram as a front end opens it: the whole file read, copied into a
// block of exactly its size plus the NUL (so that a read past it is caught by
// AddressSanitizer), then read. `error` holds the message of a failure.
struct OpenedTelegram {
  std::optional<std::string> error;
  std::unique_ptr<char[]> text;
  int32_t length = 0;
  TelegrammInfo info;
  UserDataLocation where;
  std::vector<UserDataRow> rows;

  const uint8_t* UserData() const { return reinterpret_cast<const uint8_t*>(text.get() + where.NutzdatenStart); }
  // The text of a cell of the table, as the table shows it (Windows-1252).
  std::string Cell(std::size_t row, std::size_t column) const { return CellText(text.get(), rows[row], column); }
};

inline OpenedTelegram OpenTelegram(const std::string& path) {
  OpenedTelegram t;
  const std::optional<std::string> bytes = ReadWholeFile(path, FileOrigin::Chosen);
  if (!bytes) {
    t.error = kOeffnenTelegramm;
    return t;
  }
  t.length = static_cast<int32_t>(bytes->size());
  t.text.reset(new char[bytes->size() + 1]);
  std::memcpy(t.text.get(), bytes->data(), bytes->size());
  t.text[bytes->size()] = '\0';
  try {
    ReadTelegram(t.text.get(), t.length, t.info, t.where, t.rows);
  } catch (const MessageError& e) {
    t.error = e.text();
  }
  return t;
}

// Opens the bytes as a file named "telegram.DSfG" in `dir`.
inline OpenedTelegram OpenBytes(const ScratchDir& dir, const std::string& bytes) {
  return OpenTelegram(dir.Write("telegram.DSfG", bytes));
}

// The verdict of the check over `length` user-data bytes with R and S of the
// telegram and the key's X and Y: kIntakt or the message raised.
inline std::string Verdict(const uint8_t* userData, int32_t length, const TelegrammInfo& info,
                           const fixture::TestKey& key) {
  auto workspaces = std::make_unique<CryptoWorkspaces>();
  try {
    Signature signature(*workspaces, userData, length, info.Sign_Teil1.c_str(), info.Sign_Teil2.c_str(),
                        key.x.c_str(), key.y.c_str());
    signature.Verify();
    return kIntakt;
  } catch (const MessageError& e) {
    return e.text();
  }
}

inline std::string Verdict(const OpenedTelegram& t, const fixture::TestKey& key) {
  return Verdict(t.UserData(), t.where.NutzdatenLaenge, t.info, key);
}

// One archive record of exactly `size` bytes including its end byte: DEL,
// a content field of filler, the time stamp 47F3A1C0, the order number,
// status and check sum.
inline std::string Record(std::size_t number, std::size_t size, char end) {
  char ord[16];
  std::snprintf(ord, sizeof ord, "%07zu", number);
  const std::string head = "caaad\x1F";
  const std::string tail = std::string("\x1F" "47F3A1C0\x1F") + ord + "\x1F" "0\x1F" "8F3A";
  const std::size_t filler = size - head.size() - tail.size() - 1;
  return head + std::string(filler, static_cast<char>('a' + number % 26)) + tail + end;
}

// User data of `count` records of `size` bytes each, the last one ending with FS.
inline std::string Records(std::size_t count, std::size_t size) {
  std::string out;
  out.reserve(count * size);
  for (std::size_t i = 0; i < count; ++i) out += Record(i, size, i + 1 == count ? '\x1C' : '\x1D');
  return out;
}

// 4 zero bytes and the RIPEMD-160 digest of `bytes`, computed by OpenSSL.
inline std::vector<uint8_t> OpenSslDigestBlock(const uint8_t* bytes, std::size_t length) {
  std::vector<uint8_t> block(24, 0);
  unsigned int size = 0;
  if (EVP_Digest(bytes, length, block.data() + 4, &size, EVP_ripemd160(), nullptr) != 1 || size != 20)
    throw std::runtime_error("OpenSSL RIPEMD-160 unavailable");
  return block;
}

}  // namespace ravelin::hostile
