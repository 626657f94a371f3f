#include "check/TelegramFile.h"

#include "check/Messages.h"
#include "core/MessageError.h"

namespace ravelin {

namespace {

// Reads the file into `text` and hands it to `read`; a file that cannot be
// read, or running out of memory for it, is a failed open, not a crash.
template <typename Reader>
void ReadWith(const std::string& path, FileOrigin origin, std::string& text, Reader read) {
  text.clear();
  try {
    std::optional<std::string> bytes = ReadWholeFile(path, origin);
    if (!bytes) throw MessageError(kOpenTelegramFailed);
    text = std::move(*bytes);
    read(text.c_str(), static_cast<int32_t>(text.size()));
  } catch (const MessageError&) {
    throw;
  } catch (const std::exception&) {
    text.clear();
    throw MessageError(kOpenTelegramFailed);
  }
}

}  // namespace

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
