/*
 * Holds a whole text in memory and hands it out by a single position, which reading, stepping back
 * and skipping a line all move. Line numbers and the current line are worked out from that
 * position when asked for, so reading itself keeps no count.
 */
#include "runtime/messages/read_base.hpp"

#include <algorithm>

#include "runtime/messages/kernel_messages.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/error.hpp"

namespace quarion {
namespace {

NamedText Load(const std::string& file_name, ErrorTexts texts) {
  if (auto text = ReadTextFile(file_name)) return {file_name, std::move(*text)};
  if (texts == ErrorTexts::kBuiltIn) {
    throw QE_Error_t("ERROR: Not possible to open \"%s\"", file_name);
  }
  throw QE_Error_t(KernelMessage(MessageSection::kParser, 0, file_name));
}

}  // namespace

KdReadBase_t::KdReadBase_t(const std::string& file_name, ErrorTexts texts)
    : KdReadBase_t(Load(file_name, texts), texts) {}

KdReadBase_t::KdReadBase_t(NamedText source, ErrorTexts texts)
    : file_name_(std::move(source.name)), text_(std::move(source.text)), texts_(texts) {
  // The token reader counts the zero as a blank, so isEndOfFile passes over it.
  if (text_.empty() || text_.back() == '\n') text_ += '\0';
}

void KdReadBase_t::skipLine() {
  const std::size_t line_end = text_.find('\n', position_);
  position_ = line_end == std::string::npos ? text_.size() : line_end + 1;
}

int KdReadBase_t::getLineNumber() const {
  // Once a line feed has been read, the number is that of the line after it.
  return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + position_, '\n'));
}

std::string_view KdReadBase_t::getCurrentLine() const {
  // Going through the C string ends the view at the first zero, which keeps the one added by the
  // constructor out of the line.
  const std::string_view text = text_.c_str();
  if (text.empty()) return text;
  // Steps back to the character last read, so a line feed belongs to the line it ends: in
  // "ab\ncd\n" at position 3 this is index 2, and the result is "ab\n".
  const std::size_t last_read = std::clamp<std::size_t>(position_, 1, text.size()) - 1;
  const std::size_t start = text.substr(0, last_read).rfind('\n') + 1;
  return text.substr(0, std::min(text.find('\n', start), text.size()) + 1).substr(start);
}

void KdReadBase_t::throwEndOfFile() const {
  if (usesBuiltInTexts()) {
    throw QE_Error_t("In file \"%s\", at line %d:\nERROR: End of file", file_name_,
                     getLineNumber());
  }
  throw QE_Error_t(KernelMessage(MessageSection::kParser, 1, file_name_, getLineNumber()));
}

}  // namespace quarion
