#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "quarion/reader.h"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/platform/output_file.hpp"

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

// The files that exports write. A failure of the system is told (error 100344, at the file), so
// that a host knows its file is missing or incomplete.

/// Null when the file cannot be opened, which is told.
OutputFile OpenOutput(std::string_view path, const char* mode);

/// Does nothing without a file.
inline void Write(OutputFile& file, std::string_view text) {
  if (file) file.Write(text);
}

/// When a write to the file failed, tells it and closes the file: later writes then go nowhere,
/// and are not told again. False then.
bool CheckOutput(OutputFile& file);

/// Closes the file, and tells a write or the close that failed. False then, or without a file.
bool CloseOutput(OutputFile& file);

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
