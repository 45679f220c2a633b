// The outcome of an operation that can fail, with its message.
#pragma once

#include <string>
#include <utility>

// The outcome of an operation that can fail: success, or a message for the user
// (the operating system's own text where the failure came from it).
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Fail(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};
