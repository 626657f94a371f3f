// SPDX-License-Identifier: Apache-2.0
// A scratch folder of fixture telegrams and key files for the checking core's
// tests; the expected texts are written out by hand.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ScratchDir.h"
#include "tests/support/TelegramChanges.h"
#include "telegram/Telegram.h"
#include "tools/fixture/TelegramFixture.h"

namespace ravelin::checktest {

const std::string kIntact = "Signatur überprüft: DSfG Telegramm unversehrt";
const std::string kFalsch =
    "Crypt: Signatur wurde überprüft und als FALSCH erkannt,\n\n - entweder ist das Telegramm beschädigt oder\n"
    " - oder es wurde der falsche Schlüssel gewählt";
const std::string kOpenFailed = "Fehler beim Öffnen des DSfG-Telegramms";
const std::string kNoStart = "Fehlerhaftes Telegramm: Start des Telegramms nicht gefunden";
const std::string kNoKey = "Analyse der Schlüssel: Keine passenden Schlüssel gefunden";
const std::string kBadKeyX = "Öffentlicher Schlüssel Teil 1 (X) fehlerhaft";
const std::string kKeyInvalid = "Crypt: Signatur konnte nicht überprüft werden, Schlüssel ungültig";
const std::string kNoValidKeys = "Schlüsseldatei enthält keine gültigen Schlüssel";
const std::string kKeyFileOpenFailed = "Fehler beim Öffnen der Schlüssel-Datei";

using Scratch = testsupport::ScratchDir;

// What the reader would find for a telegram signed at the given time.
inline TelegrammInfo SignedAt(int year, int month, int day, int hour, int minute, int second) {
  TelegrammInfo info;
  info.Sign_Jahr = year;
  info.Sign_Monat = month;
  info.Sign_Tag = day;
  info.Sign_Stunde = hour;
  info.Sign_Minute = minute;
  info.Sign_Sekunde = second;
  return info;
}

// A signed telegram from `sender` with two records, signed by MakeKey(keyNumber).
inline fixture::TelegramParts Parts(char sender = 'B', unsigned keyNumber = 1) {
  fixture::TelegramParts parts;
  parts.sender = sender;
  parts.identification = "Station K\xF6ln";
  parts.key = fixture::MakeKey(keyNumber);
  parts.records = {{"caaad", "1234", "47F3A1C0", "1", "0", "8F3A"}, {"caaad", "1235", "47F3A9D0", "2", "0", "1B2C"}};
  return parts;
}

// The same telegram with one value of its user data changed after signing
// (the block check is made right again), so that only the signature can tell.
inline std::string Tampered(const fixture::TelegramParts& parts) {
  return testsupport::SignedThenChanged(parts, [](fixture::TelegramParts& p) { p.records[0][1] = "1284"; });
}

}  // namespace ravelin::checktest
