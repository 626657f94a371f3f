// Reading, key selection and verification of telegrams for ravelin-cli,
// with the worker threads that run many checks at once.
#include "cli/Telegrams.h"

#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "telegram/MessageError.h"
#include "telegram/Text.h"

namespace ravelin::cli {

const char* const kIntactText = "Signatur überprüft: DSfG Telegramm unversehrt";

namespace {
const char* const kOpenFailed = "Fehler beim Öffnen des DSfG-Telegramms";
const char* const kCheckFailed = "Unbekannter Fehler bei der Überprüfung der Signatur";
}  // namespace

ReadResult ReadTelegramFile(const std::string& path, std::string& text) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const std::exception&) {
    throw MessageError(kOpenFailed);
  }
  // The reader counts in 32-bit signed lengths; a bigger file is no telegram it could hold.
  if (!bytes || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    throw MessageError(kOpenFailed);
  text = std::move(*bytes);
  ReadResult result;
  try {
    ReadTelegram(text.c_str(), static_cast<int32_t>(text.size()), result.info, result.where, result.table);
  } catch (const MessageError&) {
    throw;
  } catch (const std::exception&) {
    throw MessageError(kOpenFailed);
  }
  return result;
}

CheckOutcome CheckTelegram(const std::string& path, const KeySource& keys, CryptoWorkspaces& workspaces) {
  CheckOutcome outcome;
  std::string text;
  ReadResult read;
  try {
    read = ReadTelegramFile(path, text);
  } catch (const MessageError& e) {
    outcome.message = e.text();
    return outcome;
  }
  outcome.info = read.info;
  outcome.userDataBytes = read.where.NutzdatenLaenge;
  outcome.records = read.table.size();
  try {
    const std::string* x = &keys.x;
    const std::string* y = &keys.y;
    if (keys.table) {
      const SchluesselEintrag& entry = AnalyseSchluessel(*keys.table, read.info.Absender);
      x = &entry.Key_x;
      y = &entry.Key_y;
    }
    Signature signature(workspaces, reinterpret_cast<const uint8_t*>(text.data()) + read.where.NutzdatenStart,
                        read.where.NutzdatenLaenge, read.info.Sign_Teil1.c_str(), read.info.Sign_Teil2.c_str(),
                        x->c_str(), y->c_str());
    signature.Verify();
    outcome.intact = true;
    outcome.message = kIntactText;
  } catch (const MessageError& e) {
    outcome.message = e.text();
  } catch (const std::exception&) {
    outcome.message = kCheckFailed;
  }
  return outcome;
}

void CheckAll(const std::vector<std::string>& paths, const KeySource& keys, unsigned threads,
              const std::function<void(std::size_t, const CheckOutcome&)>& report) {
  const std::size_t count = paths.size();
  if (threads < 1) threads = 1;
  if (threads > count) threads = static_cast<unsigned>(count);
  if (threads <= 1) {
    auto workspaces = std::make_unique<CryptoWorkspaces>();
    for (std::size_t i = 0; i < count; ++i) report(i, CheckTelegram(paths[i], keys, *workspaces));
    return;
  }

  // Workers take the next index. The calling thread is one of the N checkers:
  // it reports outcomes in order and, while the next one to report is not
  // ready, checks the next telegram itself, so exactly N threads compete for
  // the cores. Each outcome is dropped once reported, so memory follows the
  // slowest check only.
  std::vector<std::optional<CheckOutcome>> outcomes(count);
  std::mutex mutex;
  std::condition_variable done;
  std::size_t next = 0;
  auto work = [&] {
    auto workspaces = std::make_unique<CryptoWorkspaces>();
    for (;;) {
      std::size_t i;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (next == count) return;
        i = next++;
      }
      CheckOutcome outcome = CheckTelegram(paths[i], keys, *workspaces);
      {
        std::lock_guard<std::mutex> lock(mutex);
        outcomes[i] = std::move(outcome);
      }
      done.notify_one();
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  try {
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads than asked for still finish the work: the calling thread checks too.
  }
  auto stop = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      next = count;
    }
    for (auto& w : workers) w.join();
  };
  try {
    auto workspaces = std::make_unique<CryptoWorkspaces>();
    for (std::size_t i = 0; i < count; ++i) {
      CheckOutcome outcome;
      std::unique_lock<std::mutex> lock(mutex);
      while (!outcomes[i].has_value()) {
        if (next < count) {
          const std::size_t j = next++;
          lock.unlock();
          CheckOutcome own = CheckTelegram(paths[j], keys, *workspaces);
          lock.lock();
          outcomes[j] = std::move(own);
        } else {
          done.wait(lock, [&] { return outcomes[i].has_value(); });
        }
      }
      outcome = std::move(*outcomes[i]);
      outcomes[i].reset();
      lock.unlock();
      report(i, outcome);
    }
  } catch (...) {
    stop();
    throw;
  }
  stop();
}

}  // namespace ravelin::cli
