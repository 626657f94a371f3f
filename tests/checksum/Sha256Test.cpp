// SPDX-License-Identifier: Apache-2.0
#include "checksum/Sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/MessageError.h"

namespace ravelin {
namespace {

// FIPS 180-2 examples, the last one longer than a read block.
TEST(Sha256Test, KnownDigestsOfBytesAndOfFiles) {
  // Each case is hashed twice, once from memory and once from a file, and both must give the same
  // hex digest.
  struct Case {
    std::string bytes;
    const char* hex;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // One fixed path is reused for every case; it is rewritten each time and removed at the end.
  const auto path = std::filesystem::temp_directory_path() / "ravelin-sha256-test.bin";
  for (const Case& c : cases) {
    EXPECT_EQ(Sha256Hex(Sha256Of(c.bytes)), c.hex);
    {
      // The inner block closes the stream, so the bytes are on disk before Sha256OfFile reads
      // them.
      std::ofstream out(path, std::ios::binary);
      out.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    // On failure only the size is printed, because the last case holds a million bytes.
    EXPECT_EQ(Sha256Hex(Sha256OfFile(path.string())), c.hex) << c.bytes.size() << " bytes";
  }
  std::filesystem::remove(path);
}

TEST(Sha256Test, UpperCasePrefix) {
  const Sha256Digest digest = Sha256Of("abc");
  // A limit of 16 hex characters shows the first 8 bytes of the digest in upper case.
  EXPECT_EQ(Sha256HexUpper(digest, 16), "BA7816BF8F01CFEA");
  EXPECT_EQ(Sha256HexUpper(digest).size(), 64u);
  // A limit beyond the 64 characters of a full digest gives the whole digest.
  EXPECT_EQ(Sha256HexUpper(digest, 100).size(), 64u);
}

TEST(Sha256Test, MissingFileIsNamed) {
  try {
    Sha256OfFile("/nonexistent/ravelin/keys.csv");
    FAIL() << "no error";
  } catch (const MessageError& e) {
    EXPECT_STREQ(e.what(), "SHA-256-Berechnung: Datei kann nicht gelesen werden: /nonexistent/ravelin/keys.csv");
  }
}

}  // namespace
}  // namespace ravelin
