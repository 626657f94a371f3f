#include "check/TelegramFile.h"

#include "check/Messages.h"
#include "core/MessageError.h"

namespace ravelin {

void ReadTelegramFile(const std::string& path, FileOrigin origin, std::string& text, TelegrammInfo& info,
                      UserDataLocation& where, std::vector<UserDataRow>& table) {
  text.clear();
  try {
    std::optional<std::string> bytes = ReadWholeFile(path, origin);
    if (!bytes) throw MessageError(kOpenTelegramFailed);
    text = std::move(*bytes);
    ReadTelegram(text.c_str(), static_cast<int32_t>(text.size()), info, where, table);
  } catch (const MessageError&) {
    throw;
  } catch (const std::exception&) {
    // Running out of memory for a large file is a failed open, not a crash.
    text.clear();
    throw MessageError(kOpenTelegramFailed);
  }
}

TelegramFile ReadTelegramFile(const std::string& path, FileOrigin origin) {
  TelegramFile file;
  ReadTelegramFile(path, origin, file.text, file.info, file.where, file.table);
  return file;
}

}  // namespace ravelin
