#pragma once

#include <exception>
#include <string>
#include <utility>

#include "runtime/text/format.hpp"

namespace quarion {

/// The error of the descriptor kernel and of every configuration-file parser.
class QE_Error_t : public std::exception {
 public:
  explicit QE_Error_t(std::string message) : message_(std::move(message)) {}

  template <typename First, typename... Rest>
  QE_Error_t(std::string_view format, const First& first, const Rest&... rest)
      : message_(Printf(format, first, rest...)) {}

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace quarion
