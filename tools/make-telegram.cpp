// SPDX-License-Identifier: Apache-2.0
// make-telegram: writes a signed DSfG telegram (or a key-file line) from its
// parts given on the command line. A tool for tests and examples.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/fixture/TelegramFixture.h"

using namespace ravelin::fixture;

namespace {

// Splits at every separator and keeps empty fields: "a||b" gives "a", "", "b", a trailing
// separator adds an empty last field, and empty text gives one empty field.
std::vector<std::string> SplitFields(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == separator)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Schreibt ein signiertes DSfG-Telegramm aus seinen Teilen (Werkzeug für Tests und Beispiele)."};
  TelegramParts parts;
  std::string output = "-";
  std::string receiver = "A", sender = "B", kind = "R", answer = "N", query = "O", ident;
  bool noSender = false, noKind = false, noAnswer = false, noQuery = false;
  // -1 leaves the mask to be derived from the fields present; only a value of 0 or more is copied
  // into parts.
  int mask = -1;
  // The default signing time in YYMMDDhhmmss form.
  std::string time = "080402143005";
  std::vector<std::string> records;
  std::string userData;
  std::string separator = "|";
  unsigned keyNumber = 1;
  std::string privateKey;
  std::string keyLine;
  int closing = 0x03;
  // -1 means no byte is changed after signing.
  int changeByte = -1;

  app.add_option("-o,--output", output, "Ausgabedatei (- für die Standardausgabe)");
  app.add_option("--receiver", receiver, "Busadresse des Empfängers (ein Zeichen)");
  app.add_option("--sender", sender, "Busadresse des Absenders (ein Zeichen)");
  app.add_flag("--no-sender", noSender, "ohne Absender-Feld (Maskenbit 0x0008)");
  auto* identOpt = app.add_option("--ident", ident, "Absender-Kennung (Maskenbit 0x0400)");
  app.add_option("--kind", kind, "Telegrammart (Maskenbit 0x0010)");
  app.add_flag("--no-kind", noKind, "ohne Feld für Maskenbit 0x0010");
  app.add_option("--answer", answer, "Antwort erwartet (Maskenbit 0x0020)");
  app.add_flag("--no-answer", noAnswer, "ohne Feld für Maskenbit 0x0020");
  app.add_option("--query", query, "Art der Archivabfrage (Maskenbit 0x0040)");
  app.add_flag("--no-query", noQuery, "ohne Feld für Maskenbit 0x0040");
  app.add_option("--mask", mask, "Kopfmaske (dezimal); sonst aus den vorhandenen Feldern");
  app.add_option("--key-version", parts.keyVersion, "Schlüsselversion");
  // The check returns an empty string on success and a message otherwise; the twelve-digit rule
  // means each stoi below gets two digits.
  app.add_option("--time", time, "Signaturzeit JJMMTThhmmss")->check([](const std::string& t) {
    if (t.size() != 12 || t.find_first_not_of("0123456789") != std::string::npos)
      return std::string("zwölf Ziffern JJMMTThhmmss erwartet");
    return std::string();
  });
  app.add_option("--record", records, "ein Archivdatensatz; Felder durch das Trennzeichen getrennt");
  app.add_option("--separator", separator, "Feldtrennzeichen in --record (Standard |)");
  auto* userDataOpt = app.add_option("--user-data", userData, "rohe Nutzdaten statt der Datensätze");
  std::string userDataFile;
  // If both --user-data and --user-data-file are given, the file is read later and replaces the
  // text from --user-data.
  auto* userDataFileOpt =
      app.add_option("--user-data-file", userDataFile, "rohe Nutzdaten aus dieser Datei (für große Telegramme)");
  app.add_option("--key-number", keyNumber, "Nummer des Testschlüssels (Standard 1)");
  app.add_option("--private-key", privateKey, "privater Schlüssel d (48 Hex-Ziffern) statt --key-number");
  app.add_option("--closing", closing, "Schlussbyte vor dem BCC (Standard 3)");
  app.add_option("--change-byte", changeByte,
                 "das Nutzdatenbyte an dieser Stelle (ab 0) nach dem Signieren ändern (XOR 1); "
                 "der BCC wird neu berechnet, die Signatur passt dann nicht mehr");
  app.add_option("--key-line", keyLine,
                 "statt eines Telegramms die Zeile der Schlüssel-Datei für diese EADR schreiben "
                 "(Kennung aus --ident)");

  CLI11_PARSE(app, argc, argv);

  // The separator must be one char because SplitFields takes a char; an empty --key-line means a
  // telegram is built, so only a set key line is checked.
  if (receiver.size() != 1 || sender.size() != 1 || separator.size() != 1 || (!keyLine.empty() && keyLine.size() != 1)) {
    std::cerr << "make-telegram: Busadressen und Trennzeichen sind genau ein Zeichen\n";
    return 2;
  }
  try {
    // A private key given in hex takes precedence over the key number; a failure of either is
    // reported with exit code 2, as other input errors are.
    parts.key = privateKey.empty() ? MakeKey(keyNumber) : KeyFromPrivate(privateKey);
  } catch (const std::exception& e) {
    std::cerr << "make-telegram: " << e.what() << "\n";
    return 2;
  }

  std::string out;
  if (!keyLine.empty()) {
    // Key-line mode uses only the bus address, --ident and the key; every telegram option is
    // ignored.
    out = KeyFileLine(keyLine[0], ident, parts.key);
  } else {
    parts.receiver = receiver[0];
    parts.sender = noSender ? std::nullopt : std::optional<char>(sender[0]);
    // count() tells an explicit empty --ident apart from none given; only a given one sets the
    // identification.
    if (identOpt->count() > 0) parts.identification = ident;
    parts.kind = noKind ? std::nullopt : std::optional<std::string>(kind);
    parts.answerExpected = noAnswer ? std::nullopt : std::optional<std::string>(answer);
    parts.queryKind = noQuery ? std::nullopt : std::optional<std::string>(query);
    if (mask >= 0) parts.mask = mask;
    // With the default "080402143005" this gives year 8, month 4, day 2, hour 14, minute 30,
    // second 5.
    parts.year = std::stoi(time.substr(0, 2));
    parts.month = std::stoi(time.substr(2, 2));
    parts.day = std::stoi(time.substr(4, 2));
    parts.hour = std::stoi(time.substr(6, 2));
    parts.minute = std::stoi(time.substr(8, 2));
    parts.second = std::stoi(time.substr(10, 2));
    for (const auto& r : records) parts.records.push_back(SplitFields(r, separator[0]));
    if (userDataOpt->count() > 0) parts.userData = userData;
    if (userDataFileOpt->count() > 0) {
      std::ifstream in(userDataFile, std::ios::binary);
      if (!in) {
        std::cerr << "make-telegram: Nutzdaten-Datei nicht lesbar\n";
        return 2;
      }
      // The whole file is read in binary, so NUL and control bytes in the user data stay as they
      // are.
      parts.userData = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    parts.closing = static_cast<char>(closing);
    try {
      // The signature is computed over the unchanged data and stored in parts.r and parts.s, while
      // parts.userData receives the changed bytes; XOR 1 flips the lowest bit, so 'a' (0x61)
      // becomes 0x60.
      if (changeByte >= 0) {
        // Sign the data as they are, then change one byte of them.
        std::string data = BuildUserData(parts);
        // Positions count from 0, so data of 10 bytes accepts 0 to 9.
        if (static_cast<std::size_t>(changeByte) >= data.size()) {
          std::cerr << "make-telegram: --change-byte liegt hinter den Nutzdaten (" << data.size() << " Bytes)\n";
          return 2;
        }
        SignatureHex sig = SignUserData(data, parts.key);
        parts.r = sig.r;
        parts.s = sig.s;
        data[changeByte] = static_cast<char>(data[changeByte] ^ 1);
        parts.userData = data;
      }
      out = BuildTelegram(parts);
    } catch (const std::exception& e) {
      std::cerr << "make-telegram: " << e.what() << "\n";
      return 1;
    }
  }

  if (output == "-") {
    // write() with an explicit size passes NUL bytes through, which operator<< on a C string would
    // stop at.
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    return std::cout ? 0 : 1;
  }
  std::ofstream file(output, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closing before the check makes a failed final flush show up in the stream state.
  file.close();
  if (!file) {
    std::cerr << "make-telegram: " << output << " kann nicht geschrieben werden\n";
    return 1;
  }
  return 0;
}
