// Whole-file reading and the Windows-1252 decoding used for display.
#include "telegram/Text.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace ravelin {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  // Devices and sockets are no files: /dev/zero or a terminal would never end.
  struct stat info;
  if (fstat(fileno(file.get()), &info) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) return std::nullopt;
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    if (got > kMaxFileBytes - bytes.size()) return std::nullopt;
    bytes.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  // A directory opens but cannot be read; a read error must not pass as a
  // shorter file.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes Windows-1252
// leaves unassigned keep their C1 control code points, as Windows maps them.
const char16_t kHighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9F) {
      AppendUtf8(out, kHighControlRow[byte - 0x80]);
    } else {
      AppendUtf8(out, byte);  // Latin-1 coincides with Unicode here
    }
  }
  return out;
}

}  // namespace ravelin
