// SPDX-License-Identifier: Apache-2.0
// The key register over the three-station fixture: files and folders in the
// order given, the keys of each file, conflicts and the summary line.
#include <sys/stat.h>

#include <filesystem>

#include "check/KeyRegister.h"
#include "check/KeyRegisterHelp.h"
#include "check/Keys.h"
#include "tests/check/CheckSupport.h"
#include "tests/support/Stations.h"
#include "tests/support/Unprivileged.h"

namespace ravelin {
namespace {

using namespace checktest;
using namespace stations;

// (file's name, line) of every key, in register order.
std::vector<std::pair<std::string, int>> Places(const KeyRegister& keys) {
  std::vector<std::pair<std::string, int>> places;
  for (const RegisterEntry& key : keys.keys())
    places.emplace_back(std::filesystem::path(keys.FileOf(key).path).filename().string(), key.line);
  return places;
}

using Places_t = std::vector<std::pair<std::string, int>>;

TEST(KeyRegister, FilesInTheOrderGivenWithConflictAndSummary) {
  Scratch scratch;
  const std::string nord = scratch.Write("nord.csv", NordCsv());
  const std::string sued = scratch.Write("sued.csv", SuedCsv());
  const std::string west = scratch.Write("west.csv", WestCsv());
  const KeyRegister keys = KeyRegister::Read({sued, nord, west}, FileOrigin::Named);

  ASSERT_EQ(keys.files().size(), 3u);
  EXPECT_EQ(keys.files()[0].path, sued);  // paths whole, as given
  EXPECT_EQ(keys.files()[1].path, nord);
  EXPECT_TRUE(keys.files()[0].named);
  EXPECT_EQ(keys.files()[1].crc, fixture::Crc32(NordCsv()));
  EXPECT_EQ(keys.files()[1].keys, 3u);
  EXPECT_EQ(keys.files()[1].lines.size(), 4u);  // the heading is listed, not taken
  EXPECT_EQ(Places(keys), (Places_t{{"sued.csv", 1}, {"sued.csv", 2}, {"sued.csv", 3}, {"nord.csv", 2},
                                    {"nord.csv", 3}, {"nord.csv", 4}, {"west.csv", 1}, {"west.csv", 2}}));

  // The identification is kept; the UTF-8 file's is the device's Windows-1252.
  EXPECT_EQ(keys.keys()[0].entry.Absenderkennung, kSuedId);
  EXPECT_EQ(keys.keys()[6].entry.Absenderkennung, kWestId);
  EXPECT_EQ(keys.keys()[7].entry.Absenderkennung, kWestId);
  EXPECT_EQ(keys.keys()[4].entry.Version, 2);
  EXPECT_EQ(keys.keys()[5].entry.Version, std::nullopt);

  // sued.csv line 3 claims Nord's version 2 with another key; the lower-case
  // copy of West's key is the same key and no conflict.
  ASSERT_EQ(keys.conflicts().size(), 1u);
  EXPECT_EQ(ConflictText(keys, keys.conflicts()[0]),
            "Konflikt: Adresse B, Kennung „MRG-Station-Nord“, Version 2: " + sued + " Zeile 3 ≠ " + nord +
                " Zeile 3");
  EXPECT_EQ(RegisterSummary(keys), "3 Dateien, 8 Schlüssel, 1 Konflikt");
}

TEST(KeyRegister, ConflictWithoutVersionAndWithEmptyIdentifications) {
  Scratch scratch;
  const std::string a = scratch.Write("nord.csv", Line('B', "", MakeKey(1)) + Line('[', "S\xFC" "d", MakeKey(2)));
  const std::string b = scratch.Write("sued.csv", Line('B', "", MakeKey(3)) + Line('B', "", MakeKey(1), "1") +
                                                      Line('[', "S\xFC" "d", MakeKey(4)) + Line('B', "x", MakeKey(5)));
  const KeyRegister keys = KeyRegister::Read({a, b}, FileOrigin::Named);
  ASSERT_EQ(keys.conflicts().size(), 2u);
  EXPECT_EQ(ConflictText(keys, keys.conflicts()[0]),
            "Konflikt: Adresse B, Kennung „“: " + a + " Zeile 1 ≠ " + b + " Zeile 1");
  EXPECT_EQ(ConflictText(keys, keys.conflicts()[1]),
            "Konflikt: Adresse Ä, Kennung „Süd“: " + a + " Zeile 2 ≠ " + b + " Zeile 3");
  EXPECT_EQ(RegisterSummary(keys), "2 Dateien, 6 Schlüssel, 2 Konflikte");
}

// A folder gives its *.csv files in any case, sorted by name; subfolders only
// when asked; files that give no key are listed as unusable; lines behind the
// 40th key of a file are counted.
TEST(KeyRegister, FolderWithSubfolderUnusableFilesAndTheLimit) {
  Scratch scratch;
  const std::filesystem::path root = scratch.Path("keys");
  std::filesystem::create_directories(root / "archiv");
  scratch.Write("keys/west.CSV", WestCsv());
  scratch.Write("keys/nord.csv", NordCsv());
  scratch.Write("keys/liesmich.txt", NordCsv());  // not a key file by name
  scratch.Write("keys/leer.csv", "EADR;Absenderkennung;Key_x;Key_y;\r\n");
  scratch.Write("keys/archiv/alt.csv", Line('B', kNordId, MakeKey(kNordOld)));
  std::string many;
  for (unsigned i = 1; i <= 42; ++i) many += Line('E', "Z" + std::to_string(i), MakeKey(100 + i));
  scratch.Write("keys/viele.csv", many);

  const KeyRegister flat = KeyRegister::Read({root.string()}, FileOrigin::Named);
  std::vector<std::string> names;
  for (const RegisterFile& f : flat.files()) names.push_back(f.path);
  EXPECT_EQ(names, (std::vector<std::string>{(root / "leer.csv").string(), (root / "nord.csv").string(),
                                             (root / "viele.csv").string(), (root / "west.CSV").string()}));
  EXPECT_FALSE(flat.files()[0].named);
  EXPECT_EQ(flat.files()[0].failure, kNoValidKeys);
  EXPECT_EQ(UnusableFileText(flat.files()[0]), (root / "leer.csv").string() + ": " + kNoValidKeys);
  EXPECT_EQ(flat.files()[2].keys, 40u);
  EXPECT_EQ(flat.files()[2].beyondLimit, 2u);
  EXPECT_EQ(flat.keys().size(), 3u + 40u + 2u);
  EXPECT_EQ(RegisterSummary(flat),
            "4 Dateien, 45 Schlüssel, 0 Konflikte; 1 Datei unbrauchbar; 2 Zeilen nach dem 40. Schlüssel einer Datei "
            "nicht gelesen");

  const KeyRegister deep = KeyRegister::Read({root.string()}, FileOrigin::Named, /*subfolders=*/true);
  ASSERT_EQ(deep.files().size(), 5u);
  EXPECT_EQ(deep.files()[0].path, (root / "archiv" / "alt.csv").string());
  EXPECT_EQ(deep.keys().size(), 46u);
}

TEST(KeyRegister, UnreadableFilesAndFolders) {
  Scratch scratch;
  const std::string nord = scratch.Write("nord.csv", NordCsv());
  const std::string missing = scratch.Path("fehlt.csv");
  const KeyRegister keys = KeyRegister::Read({missing, nord}, FileOrigin::Named);
  ASSERT_EQ(keys.files().size(), 2u);
  EXPECT_EQ(keys.files()[0].failure, kKeyFileOpenFailed);
  EXPECT_TRUE(keys.files()[0].named);
  EXPECT_FALSE(keys.files()[0].crc.has_value());
  EXPECT_EQ(keys.keys().size(), 3u);
  EXPECT_EQ(RegisterSummary(keys), "2 Dateien, 3 Schlüssel, 0 Konflikte; 1 Datei unbrauchbar");

  // A FIFO found in a folder is not opened (no writer could block the run).
  const std::string folder = scratch.Path("ordner");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(mkfifo((folder + "/pipe.csv").c_str(), 0600), 0);
  const KeyRegister piped = KeyRegister::Read({folder}, FileOrigin::Named);
  ASSERT_EQ(piped.files().size(), 1u);
  EXPECT_EQ(piped.files()[0].failure, kKeyFileOpenFailed);

  // An empty folder gives no file; a folder alone is no key file.
  const std::string empty = scratch.Path("leer");
  std::filesystem::create_directory(empty);
  EXPECT_TRUE(KeyRegister::Read({empty}, FileOrigin::Named).files().empty());
  EXPECT_THROW(KeySource::FromFile(folder, FileOrigin::Chosen), KeyFileUnreadable);
}

// With subfolders, one that cannot be listed is named in its place among the
// files, with the folder's failure, so that its stations' telegrams do not
// silently go without a key. Read as an ordinary user, also when the test runs as root.
TEST(KeyRegister, ASubfolderThatCannotBeListedIsNamedLikeAnUnusableFile) {
  Scratch scratch;
  testsupport::LetOthersIn(scratch.Path(""));
  const std::string root = scratch.Path("netz");
  for (const char* folder : {"netz", "netz/a", "netz/b-gesperrt", "netz/c"})
    std::filesystem::create_directory(scratch.Path(folder));
  scratch.Write("netz/a/nord.csv", NordCsv());
  scratch.Write("netz/b-gesperrt/sued.csv", SuedCsv());
  scratch.Write("netz/c/west.csv", WestCsv());
  ASSERT_EQ(chmod(scratch.Path("netz/b-gesperrt").c_str(), 0), 0);
  const auto describe = [&root](bool subfolders) {
    const KeyRegister keys = KeyRegister::Read({root}, FileOrigin::Named, subfolders);
    std::string text;
    for (const RegisterFile& file : keys.files())
      text += UnusableFileText(file) + (file.named ? " (genannt)" : "") + "\n";
    return text + RegisterSummary(keys);
  };
  const std::optional<std::string> deep = testsupport::RunUnprivileged([&] { return describe(true); });
  const std::optional<std::string> flat = testsupport::RunUnprivileged([&] { return describe(false); });
  chmod(scratch.Path("netz/b-gesperrt").c_str(), 0700);
  EXPECT_EQ(deep, root + "/a/nord.csv: \n" + root + "/b-gesperrt: Fehler beim Lesen des Ordners\n" + root +
                      "/c/west.csv: \n3 Dateien, 5 Schlüssel, 0 Konflikte; 1 Datei unbrauchbar");
  // Without subfolders the folder is not looked into, so nothing is missing.
  EXPECT_EQ(flat, "0 Dateien, 0 Schlüssel, 0 Konflikte");
}

TEST(KeyFingerprint, Sha256OfXThenYUpperCase) {
  // sha256("ABC" "DEF"), from sha256sum: echo -n ABCDEF | sha256sum.
  EXPECT_EQ(KeyFingerprint("abc", "DEF"), "E9C0F8B575CBFCB4");
  EXPECT_EQ(KeyFingerprint("ABC", "def"), KeyFingerprint("aBc", "DeF"));
  EXPECT_EQ(KeyIdentity("a1b2", "c3"), "A1B2C3");
}

// The help section names what a user must know: the identification chooses
// among lines of one address, the fifth field, and the three steps in order.
TEST(KeyRegisterHelp, NamesTheFifthFieldAndTheThreeStepsInOrder) {
  const std::string help = kKeyRegisterHelp;
  const std::vector<std::string> inOrder = {
      "Schlüssel-Register",
      "<EADR>;<Absenderkennung>;<Key_x>;<Key_y>;<Version>;",
      "das fünfte Feld, die\nSchlüsselversion, ist freiwillig",
      "Die Absenderkennung wählt unter den\nZeilen derselben Adresse und nennt die Station.",
      "  1. die Zeilen mit der Busadresse des Absenders;",
      "  2. davon die Zeilen, deren Kennung der Absender-Kennung des Telegramms gleicht",
      "sonst die Zeilen ohne Kennung; sonst alle aus Schritt 1.",
      "  3. davon die Zeilen, deren Version der Schlüsselversion des Telegramms gleicht; sonst die\n"
      "     Zeilen ohne Version; sonst alle aus Schritt 2.",
      "Gleiche Schlüssel zählen einmal.",
      "FALSCH heißt: ein Schlüssel dieser Station passt nicht.",
      "\"nicht prüfbar\"",
      "Die Station eines Telegramms ist die seines Schlüssels; der Kopf ist nicht signiert.",
  };
  std::size_t at = 0;
  for (const std::string& part : inOrder) {
    const std::size_t found = help.find(part, at);
    ASSERT_NE(found, std::string::npos) << part;
    at = found + part.size();
  }
  // Lines fit a terminal of 100 columns (one column per code point).
  std::size_t column = 0;
  for (const char c : help) {
    if (c == '\n') {
      column = 0;
      continue;
    }
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    EXPECT_LE(column, 100u);
  }
  EXPECT_NE(help.back(), '\n');
}

}  // namespace
}  // namespace ravelin
