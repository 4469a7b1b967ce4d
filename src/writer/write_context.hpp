#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/text/format.hpp"

namespace quarion {

/// Where a writer's text goes. It arrives in pieces, and a line feed ends a line.
class NOXIWriteContext {
 public:
  virtual ~NOXIWriteContext() = default;

  /// Takes the text as it is: a '%' in it means nothing.
  virtual void WriteText(std::string_view text) = 0;

  template <typename... Arguments>
  void Write(std::string_view format, const Arguments&... arguments) {
    WriteText(Printf(format, arguments...));
  }

  /// Removes the final blanks of the line that is not yet ended.
  virtual void TrimLine() = 0;
};

/// Writes to an open file, which it borrows, a line at a time. What exceeds the line length is
/// dropped, and so is a last line that is never ended.
class NOXSingleFileWriter final : public NOXIWriteContext {
 public:
  /// A `minimum_buffer_size` lets lines grow to two characters less than that.
  NOXSingleFileWriter(std::FILE* file, int line_length, int minimum_buffer_size = -1);

  void WriteText(std::string_view text) override;
  void TrimLine() override;

 private:
  std::FILE* file_;
  std::size_t capacity_;
  std::string line_;
};

}  // namespace quarion
