#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "quarion/reader.h"
#include "runtime/messages/reader_messages.hpp"

// What all exports share: their further names, their texts, and the barrier to exceptions.

#define QUARION_ALIAS(body, name) extern "C" decltype(body) name __attribute__((alias(#body)))
#define QUARION_ALIAS_AS(body, a, b, c) \
  QUARION_ALIAS(body, a);               \
  QUARION_ALIAS(body, b);               \
  QUARION_ALIAS(body, c)
#define QUARION_ALIASES(UPPER, lower) QUARION_ALIAS_AS(UPPER, lower, lower##_, lower##__)

namespace quarion::api {

inline std::string_view TextIn(const char* characters, const int* length) {
  return {characters, static_cast<std::size_t>(std::max(*length, 0))};
}

/// Writes at most `longest` characters and a zero byte, and gives their number.
inline int TextOut(std::string_view text, char* buffer, std::size_t longest) {
  const std::size_t length = text.copy(buffer, longest);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, CloseFile>;

/// Null when the file cannot be opened.
inline OutputFile OpenOutput(std::string_view path, const char* mode) {
  return OutputFile(std::fopen(std::string(path).c_str(), mode));
}

/// Does nothing without a file.
inline void Write(const OutputFile& file, std::string_view text) {
  if (file) std::fwrite(text.data(), 1, text.size(), file.get());
}

/// Adds the exception being handled to a list, as error 109999; by default to the block reader's.
void ReportCurrentException(zwReaderMessageList* list = nullptr) noexcept;

/// Runs the body of an export. False if it threw.
bool Guarded(auto&& body, zwReaderMessageList* list = nullptr) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    ReportCurrentException(list);
    return false;
  }
}

}  // namespace quarion::api
