/*
 * Hands out a deck's lines from the attached file. Beside the file it keeps the start of the last
 * line read, to which RewindLine returns, and the offsets of the data lines already scanned, which
 * answer repeated counts. Without a file, reads give nothing.
 */
#include "reader/cards/read_context.hpp"

#include <algorithm>
#include <string>

#include "reader/cards/read_messages.hpp"
#include "reader/parameters/attribute_expression.hpp"

namespace quarion {

NOXIReadContext::NOXIReadContext() = default;
NOXIReadContext::~NOXIReadContext() = default;

void NOXIReadContext::Attach(NOXInputFile* file) {
  file_ = file;
  // With both ends at -1 every offset lies past the range, so the next count scans the new file
  // instead of using the old one's offsets.
  scanned_.begin = scanned_.end = -1;
  MarkLineStart();
}

std::optional<std::string_view> NOXIReadContext::ReadLine(bool /*follow_end*/, bool /*interpret*/) {
  MarkLineStart();
  return ReadPhysicalLine();
}

void NOXIReadContext::MarkLineStart() {
  if (file_) line_start_ = file_->GetPosition();
}

std::optional<std::string_view> NOXIReadContext::ReadPhysicalLine() {
  std::optional<std::string_view> line = file_ ? file_->ReadLine() : std::nullopt;
  // The cast keeps bytes above 127, which are negative where char is signed, from being stripped
  // as blanks.
  while (line && !line->empty() && static_cast<unsigned char>(line->back()) <= ' ') {
    line->remove_suffix(1);
  }
  return line;
}

void NOXIReadContext::RewindLine() {
  if (file_) file_->SetPosition(line_start_);
}

void NOXIReadContext::PushPosition() {
  if (file_) file_->PushPosition();
}

void NOXIReadContext::PopPosition() {
  if (file_) file_->PopPosition();
  MarkLineStart();
}

void NOXIReadContext::DropPosition() {
  if (file_) file_->DropPosition();
}

std::string_view NOXIReadContext::GetFileName() const {
  return file_ ? std::string_view(file_->display_name()) : std::string_view();
}

void NOXIReadContext::DisplayAtPosition(ReadSeverity severity, std::string_view text) {
  // Each reader's message carries the file and the line, so the text does not repeat them.
  Display(severity, text);
}

int NOXIReadContext::CountDataLines(const ISyntaxInfos& syntax) {
  if (!file_) return 0;
  const std::int64_t here = file_->GetPosition().offset;
  // With data lines at 100 and 140 and a keyword line at 180, a count at 140 gives 1 and at 180
  // gives 0, both without a new scan.
  if (here < scanned_.begin || here > scanned_.end) ScanDataLines(syntax);
  return static_cast<int>(scanned_.offsets.end() -
                          std::ranges::lower_bound(scanned_.offsets, here));
}

void NOXIReadContext::ScanDataLines(const ISyntaxInfos& syntax) {
  scanned_.begin = file_->GetPosition().offset;
  scanned_.offsets.clear();
  PushPosition();
  while (true) {
    // Taken before the read, so that it ends as the offset of the line that stops the scan.
    scanned_.end = file_->GetPosition().offset;
    const std::optional<std::string_view> line = ReadLine(false, false);
    if (!line || syntax.IsKeywordLine(*line) || syntax.IsDataEndLine(*line)) break;
    if (!syntax.IsCommentLine(*line)) scanned_.offsets.push_back(scanned_.end);
  }
  PopPosition();
}

NOXPreObjectAttributeHandler_t& NOXIReadContext::attribute_handler() {
  if (!attribute_handler_) attribute_handler_ = std::make_unique<NOXPreObjectAttributeHandler_t>();
  return *attribute_handler_;
}

}  // namespace quarion
