// SPDX-License-Identifier: Apache-2.0
// The one error type of the checking core: it carries nothing but a fixed
// German message text, which front ends show unchanged.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace ravelin {

class MessageError : public std::exception {
 public:
  explicit MessageError(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

// Runs `work` and returns what it returns. A MessageError thrown by it passes
// through unchanged; any other exception (running out of memory, say) becomes
// MessageError(`fallback`), so that each layer hands on either a message of a
// layer below or its own fixed text, never a foreign exception.
template <typename Work>
decltype(auto) PassMessageOr(const char* fallback, Work&& work) {
  try {
    return work();
  } catch (const MessageError&) {
    throw;
  } catch (...) {
    throw MessageError(fallback);
  }
}

}  // namespace ravelin
