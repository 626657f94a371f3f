// SPDX-License-Identifier: Apache-2.0
// Writes the start corpora of the fuzz targets into <dir>/<target>/: the
// example telegrams and key file, and inputs made with the fixture library
// (signed telegrams of many shapes, key lines, valid signatures). Run from
// the repository root: make-fuzz-corpus fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fixture/TelegramFixture.h"

using namespace ravelin::fixture;
namespace fs = std::filesystem;

namespace {

// Set once by main before any Write runs; every corpus file lands under it, one subdirectory per
// fuzz target.
fs::path gRoot;

// Creates the target's directory if needed, then writes the bytes in binary mode so CR LF and NUL
// bytes reach the file unchanged; a failed write throws, and main turns that into exit code 1.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = gRoot / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Turns hex digit pairs into bytes; an odd last digit is dropped, so "0A1" gives the single byte
// 0x0A.
std::string Bytes(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Drops leading NUL bytes but keeps at least one: "\0\0\x05" gives "\x05", and "\0\0" gives "\0".
std::string StripZeros(const std::string& v) {
  std::size_t first = v.find_first_not_of('\0');
  if (first == std::string::npos) first = v.size() - 1;
  return v.substr(first);
}

// R, S, X, Y and the user data of a telegram as the signature target reads them.
std::string SignatureInput(const std::string& r, const std::string& s, const std::string& x, const std::string& y,
                           const std::string& userData) {
  // The same layout fuzz_signature's NextLine splits: four lines ended by line feeds, then the
  // user data up to the end.
  return r + "\n" + s + "\n" + x + "\n" + y + "\n" + userData;
}

// R, S and the user data of a telegram file whose signature block is well formed.
void SplitTelegram(const std::string& t, std::string& r, std::string& s, std::string& userData) {
  // Offsets count from the character after the first ';': R starts 13 further, S follows after R
  // and one separator (13 + 48 + 1 = 62), and the user data start one byte after S. If that ';' is
  // at 10, R is 24..71, S 73..120 and the user data start at 122, ending three bytes before the
  // file's end as fuzz_telegram requires.
  const std::size_t date = t.find(';') + 1;
  r = t.substr(date + 13, 48);
  s = t.substr(date + 62, 48);
  const std::size_t start = date + 62 + 48 + 1;
  userData = t.substr(start, t.size() - start - 3);
}

// Returns the bytes of B.DSfG so that SignatureTargets can reuse them.
std::string TelegramTargets(const fs::path& examples) {
  const std::string b = ReadFile(examples / "B.DSfG");
  Write("fuzz_telegram", "example-B", b);
  Write("fuzz_telegram", "example-B-veraendert", ReadFile(examples / "B-veraendert.DSfG"));
  Write("fuzz_telegram", "example-C", ReadFile(examples / "C.DSfG"));

  // Rows of six, five and seven cells, one holding a byte that is not UTF-8 on its own, so the
  // table builder sees uneven rows.
  const std::vector<std::vector<std::string>> records = {
      {"caaad", "4711815.27", "47F38350", "1021", "0", "8F3A"},
      {"cabad", "21.4 \xB0" "C", "47f38ddc", "1024", "0"},
      {"x", " 7 ", "80000000", "1", "", "AB", "seventh"},
  };
  TelegramParts parts;
  parts.records = records;
  Write("fuzz_telegram", "fixture-default", BuildTelegram(parts));

  TelegramParts minimal;
  minimal.sender.reset();
  minimal.kind.reset();
  minimal.answerExpected.reset();
  minimal.queryKind.reset();
  minimal.records = {{"a", "b", "00000000", "d", "e"}};
  Write("fuzz_telegram", "fixture-mask-4000", BuildTelegram(minimal));

  TelegramParts all;
  all.mask = -1;
  all.identification = "Kennung";
  all.otherFields = {{0x0001, "f1"}, {0x0080, "f80"}, {0x2000, "f2000"}};
  all.records = records;
  Write("fuzz_telegram", "fixture-mask-minus-1", BuildTelegram(all));

  TelegramParts high;
  high.mask = 0x7FFFFFFF;
  high.records = records;
  Write("fuzz_telegram", "fixture-mask-2147483647", BuildTelegram(high));

  TelegramParts ident;
  ident.identification = "";
  ident.queryKind = "Z";
  ident.kind = "U";
  ident.maskText = "  +17528";
  ident.records = {{"a", "b", "c", "d", "e"}};
  Write("fuzz_telegram", "fixture-empty-ident", BuildTelegram(ident));

  TelegramParts nul;
  // The explicit length keeps the bytes after the embedded NUL, where the literal would otherwise
  // end.
  nul.userData = std::string("a\x1F" "b\x1F" "47F38350\x1F" "d\x1F" "e\x1D" "f\x1Fg\0h\x1F" "i\x1Fj\x1C", 26);
  Write("fuzz_telegram", "fixture-nul-in-user-data", BuildTelegram(nul));

  TelegramParts onlyFs;
  onlyFs.userData = "\x1C";
  Write("fuzz_telegram", "fixture-only-fs", BuildTelegram(onlyFs));

  // A single STX byte: a telegram that starts and then stops at once.
  Write("fuzz_telegram", "only-stx", "\x02");
  Write("fuzz_telegram", "leading-line", "Kopfzeile\r\n" + b);
  return b;
}

void KeyFileTargets(const fs::path& examples) {
  const std::string keys = ReadFile(examples / "keys.csv");
  Write("fuzz_keyfile", "example-keys-B", "B" + keys);
  Write("fuzz_keyfile", "example-keys-bracket", "[" + keys);
  Write("fuzz_keyfile", "example-keys-none", "Z" + keys);

  const TestKey k1 = MakeKey(1), k2 = MakeKey(2);
  // Blanks and tabs around every field, and one line ended by CR LF and one by LF alone.
  Write("fuzz_keyfile", "fixture-blanks",
        "B \t B ;\t ident ; " + k1.x + " \t;\t" + k1.y + " \r\n" + "C;;" + k2.x + ";" + k2.y + "\n");
  Write("fuzz_keyfile", "fixture-no-last-lf", "B" + KeyFileLine('B', "x", k1) + "B;;" + k2.x + ";" + k2.y + ";");
  std::string many = "A";
  // Names run from '0' through 'X' (i = 0..40); a 42nd line named A with the second key follows
  // them.
  for (int i = 0; i < 41; ++i) many += KeyFileLine(static_cast<char>('0' + i), "", k1);
  many += KeyFileLine('A', "", k2);
  Write("fuzz_keyfile", "fixture-41-lines", many);
  Write("fuzz_keyfile", "fixture-nul-line", std::string("B") + "B;;" + k1.x + std::string(1, '\0') + ";" + k1.y + ";\n");
}

void SignatureTargets(const fs::path& examples, const std::string& b) {
  std::string r, s, userData;
  // b is the content TelegramTargets returned, so B.DSfG is read from the examples directory only
  // once.
  SplitTelegram(b, r, s, userData);
  // The key of B from the example key file: the second line.
  std::istringstream keys(ReadFile(examples / "keys.csv"));
  std::string line;
  std::getline(keys, line);
  std::getline(keys, line);
  // Position just after the second ';' of the line; X is 48 characters there and Y starts one
  // separator later, at x0 + 49.
  const std::size_t x0 = line.find(';', line.find(';') + 1) + 1;
  const std::string x = line.substr(x0, 48), y = line.substr(x0 + 49, 48);
  Write("fuzz_signature", "example-B", SignatureInput(r, s, x, y, userData));
  std::string changed = userData;
  // Flips the low bit of user-data byte 44, so the example signature no longer belongs to its
  // data; the user data must be at least 45 bytes.
  changed[44] ^= 1;
  Write("fuzz_signature", "example-B-veraendert", SignatureInput(r, s, x, y, changed));

  const TestKey k = MakeKey(1);
  const SignatureHex empty = SignUserData("", k);
  Write("fuzz_signature", "fixture-empty-user-data", SignatureInput(empty.r, empty.s, k.x, k.y, ""));
  std::string lower = SignatureInput(empty.r, empty.s, k.x, k.y, "");
  // fuzz_signature's HexBytes accepts a-f as well as A-F, so this input still reaches the model
  // comparison.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Write("fuzz_signature", "fixture-lower-case", lower);
  const std::string block(200, 'Z');
  const SignatureHex big = SignUserData(block, k);
  Write("fuzz_signature", "fixture-200-bytes", SignatureInput(big.r, big.s, k.x, k.y, block));
  // R one digit short, S one too long, X empty and Y starting with G: no text is 48 hex digits, so
  // only the message check applies.
  Write("fuzz_signature", "short-texts", SignatureInput(r.substr(1), s + "0", "", "G" + y.substr(1), userData));
}

// Input of fuzz_verify: flags, key choice, lengths, message, r, s (and x, y).
std::string VerifyInput(bool fixedKey, int keyChoice, const std::string& msg, const std::string& r,
                        const std::string& s, const std::string& x, const std::string& y) {
  // Each length is stored in one byte, as fuzz_verify reads it, so every argument here must stay
  // within 255 bytes.
  std::string out;
  out += static_cast<char>(fixedKey ? 1 : 0);
  out += static_cast<char>(keyChoice);
  out += static_cast<char>(msg.size());
  out += static_cast<char>(r.size());
  out += static_cast<char>(s.size());
  out += msg + r + s;
  if (!fixedKey) out += x + y;
  return out;
}

void VerifyTargets() {
  // The full-length scalar among the targets' fixed keys (choice 3 of
  // fuzz_verify, choice 0 of fuzz_verify_diff).
  const std::string d = "7A1C350E924B6DF01358C42FAB6007E93D815AC624FE9B47";
  const TestKey key = KeyFromPrivate(d);
  // Four zero bytes and then a 20-byte value: 24 bytes, the block layout that fuzz_signature's
  // model hashes into at offset 4.
  const std::string digest = "00000000" "9C1185A5C5E9FC54612808977EE8F548B2258D31";
  const SignatureHex sig = SignDigestWithNonce(digest, d, "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
  const std::string msg = Bytes(digest), r = Bytes(sig.r), s = Bytes(sig.s), x = Bytes(key.x), y = Bytes(key.y);
  Write("fuzz_verify", "fixed-key-valid", VerifyInput(true, 3, msg, r, s, "", ""));
  Write("fuzz_verify", "raw-key-valid", VerifyInput(false, 0, msg, r, s, x, y));
  // Drops the message's four leading zero bytes and the leading zero bytes of r and s.
  Write("fuzz_verify", "raw-key-stripped", VerifyInput(false, 0, msg.substr(4), StripZeros(r), StripZeros(s), x, y));
  std::string badY = y;
  badY[23] ^= 1;
  Write("fuzz_verify", "raw-key-off-curve", VerifyInput(false, 0, msg, r, s, x, badY));
  // Message and s one byte longer than P-192's 24 bytes, with r empty, on the fixed key of choice
  // 0.
  Write("fuzz_verify", "lengths-out-of-range", VerifyInput(true, 0, std::string(25, '\xFF'), "", std::string(25, 1), "", ""));
  Write("fuzz_verify", "all-ff-message", VerifyInput(true, 1, std::string(24, '\xFF'), r, s, "", ""));

  // fuzz_verify_diff: key, form, bit position, message length, nonce, message.
  // The last two ask for the message that puts the sum at infinity.
  for (int i = 0; i < 8; ++i) {
    // Each byte follows fuzz_verify_diff's layout. For i = 3: key 0, form 9 (bit 0 strips r and s;
    // (9 >> 1) & 7 = 4 picks y), bit position (3 << 8) | 111 = 879, taken mod 192 = 111, which is
    // bit 7 of byte 13. The length byte 12 gives 1 + 12 % 24 = 13 message bytes, and the nonce is
    // 21 hex-derived bytes plus 3 zero bytes.
    std::string in;
    in += static_cast<char>(i % 3);
    in += static_cast<char>(i * 3 | (i >= 6 ? 0x10 : 0));
    in += static_cast<char>(i);
    in += static_cast<char>(i * 37);
    in += static_cast<char>(i == 0 ? 23 : i * 4);
    in += Bytes("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF").substr(0, 24 - i) + std::string(i, '\0');
    in += "DSfG Nutzdaten " + std::to_string(i) + std::string(10, static_cast<char>('a' + i));
    Write("fuzz_verify_diff", "form-" + std::to_string(i), in);
  }
}

void RipemdTargets() {
  const std::vector<std::pair<std::string, std::string>> messages = {
      {"empty", ""},
      {"abc", "abc"},
      {"two-blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"},
      {"63", std::string(63, 'a')},
      {"64", std::string(64, 'a')},
      {"65", std::string(65, 'a')},
      {"1000", std::string(1000, '\x5A')},
  };
  // A plan's first byte gives the number of cuts in its low four bits; the next bytes give the
  // piece lengths. "\x02\x1E\x46" cuts pieces of 30 and 70 bytes before the rest, and
  // "\x03\x00\x40\x01" includes a piece of length 0.
  const std::vector<std::string> plans = {"", std::string("\x02\x1E\x46", 3), std::string("\x03\x00\x40\x01", 4),
                                          std::string("\x04\x01\x01\x01\x01", 5)};
  int n = 0;
  for (const auto& [name, text] : messages) {
    const std::string& plan = plans[static_cast<std::size_t>(n++) % plans.size()];
    // The empty plan becomes one zero byte (no cuts); without it the message's first byte would be
    // read as the number of cuts. Plans cycle, so "abc" gets "\x02\x1E\x46" and is fed as pieces
    // of 3, 0 and 0.
    Write("fuzz_ripemd160", name, (plan.empty() ? std::string(1, '\0') : plan) + text);
  }
}

}  // namespace

// Exits with 2 on wrong usage and 1 on any exception. The examples directory is taken relative to
// the working directory.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-fuzz-corpus <corpus directory> (run from the repository root)\n";
    return 2;
  }
  try {
    // Must be set before the first Write; TelegramTargets has to run before SignatureTargets
    // because that call needs B's bytes.
    gRoot = argv[1];
    const fs::path examples = "examples";
    const std::string b = TelegramTargets(examples);
    KeyFileTargets(examples);
    SignatureTargets(examples, b);
    VerifyTargets();
    RipemdTargets();
  } catch (const std::exception& e) {
    std::cerr << "make-fuzz-corpus: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
