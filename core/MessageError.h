// The one error type of the checking core: it carries nothing but a fixed
// German message text, which front ends show unchanged.
#pragma once

#include <exception>
#include <string>

namespace ravelin {

class MessageError : public std::exception {
 public:
  explicit MessageError(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

}  // namespace ravelin
