// SPDX-License-Identifier: Apache-2.0
#include "check/TelegramFile.h"

#include "check/Messages.h"
#include "core/MessageError.h"

namespace ravelin {

std::string ReadTelegramBytes(const std::string& path, FileOrigin origin) {
  // Running out of memory for a large file is a failed open, not a crash.
  return PassMessageOr(kOpenTelegramFailed, [&] {
    std::optional<std::string> bytes = ReadWholeFile(path, origin);
    if (!bytes) throw MessageError(kOpenTelegramFailed);
    return std::move(*bytes);
  });
}

namespace {

// Hands the bytes in `text` to `read`; running out of memory on the way is a
// failed open too, and `text` is given up.
template <typename Reader>
void ReadText(std::string& text, Reader read) {
  try {
    read(text.c_str(), static_cast<int32_t>(text.size()));
  } catch (const MessageError&) {
    throw;
  } catch (const std::exception&) {
    text.clear();
    throw MessageError(kOpenTelegramFailed);
  }
}

template <typename Reader>
void ReadWith(const std::string& path, FileOrigin origin, std::string& text, Reader read) {
  text.clear();
  text = ReadTelegramBytes(path, origin);
  ReadText(text, read);
}

}  // namespace

void ReadTelegramText(std::string& text, TelegrammInfo& info, UserDataLocation& where, std::size_t& records) {
  ReadText(text, [&](const char* bytes, int32_t length) { ReadTelegram(bytes, length, info, where, records); });
}

void ReadTelegramFile(const std::string& path, FileOrigin origin, std::string& text, TelegrammInfo& info,
                      UserDataLocation& where, std::vector<UserDataRow>& table) {
  ReadWith(path, origin, text,
           [&](const char* bytes, int32_t length) { ReadTelegram(bytes, length, info, where, table); });
}

void ReadTelegramFile(const std::string& path, FileOrigin origin, std::string& text, TelegrammInfo& info,
                      UserDataLocation& where, std::size_t& records) {
  ReadWith(path, origin, text,
           [&](const char* bytes, int32_t length) { ReadTelegram(bytes, length, info, where, records); });
}

TelegramFile ReadTelegramFile(const std::string& path, FileOrigin origin) {
  TelegramFile file;
  ReadTelegramFile(path, origin, file.text, file.info, file.where, file.table);
  return file;
}

}  // namespace ravelin
