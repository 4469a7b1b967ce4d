/*
 * Gathers pieces of text in one line buffer, which reaches the file at each line feed, so blanks
 * can be trimmed until then.
 */
#include "writer/write_context.hpp"

#include <algorithm>

#include "runtime/text/strings.hpp"

namespace quarion {

NOXSingleFileWriter::NOXSingleFileWriter(std::FILE* file, int line_length, int minimum_buffer_size)
    : file_(file), capacity_(std::max({line_length, minimum_buffer_size - 2, 0})) {
  line_.reserve(capacity_ + 1);
}

void NOXSingleFileWriter::WriteText(std::string_view text) {
  while (true) {
    const std::size_t end = text.find('\n');
    // The buffer never exceeds the capacity here, so the subtraction cannot wrap: 98 of 100
    // columns filled leaves room for 2.
    line_ += text.substr(0, std::min(end, capacity_ - line_.size()));
    if (end == std::string_view::npos) return;
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), file_);
    line_.clear();
    text.remove_prefix(end + 1);
  }
}

void NOXSingleFileWriter::TrimLine() { line_.resize(TrimRight(line_, " ").size()); }

}  // namespace quarion
