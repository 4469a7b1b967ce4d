/*
 * Runs a deck's reading from opening the main file, through the derived reader's ReadBody, to
 * displaying the position index and a verdict. ReadLine hands comments to HandleComment on its way
 * to the next other line. It shares a mark into the collected text with RewindLine, so that lines
 * given back leave that text too.
 */
#include "reader/cards/model_reader.hpp"

#include "reader/cards/read_messages.hpp"

namespace quarion {

std::string DumpPositionIndex(const PositionIndex& index) {
  std::string text;
  for (const auto& [keyword, components] : index) {
    AppendPrintf(text, "%s  \n", keyword);
    for (const auto& [component, files] : components) {
      AppendPrintf(text, "  index component %d  \n", component);
      for (const auto& [file, positions] : files) {
        AppendPrintf(text, "      index file %d  ", file);
        for (const NOXFilePosition& position : positions) {
          AppendPrintf(text, "      pos = %d  line = %d  \n", position.offset, position.line);
        }
      }
    }
  }
  return text;
}

std::optional<std::string_view> NOXIReadModelBase::ReadLine(bool follow_end, bool interpret) {
  MarkLineStart();
  // Set once, ahead of the loop, so a rewind drops skipped comments too: two of 10 bytes and a
  // line of 20 take back 11 + 11 + 21 = 43 bytes.
  collected_before_line_ = collected_.size();
  while (const std::optional<std::string_view> whole_line = ReadPhysicalLine()) {
    // The whole line: a card's reader tells what stands past its last field, however far.
    const std::string_view line = *whole_line;
    if (collecting_) collected_.append(line).push_back('\n');
    if (!interpret || !IsCommentLine(line)) return line;
    HandleComment(line);
  }
  if (follow_end) {
    DisplayAtPosition(ReadSeverity::kError, GetReadMessageText(ReadText::kUnexpectedEndOfFile));
    ended_in_keyword_ = true;
  }
  return std::nullopt;
}

void NOXIReadModelBase::RewindLine() {
  NOXIReadContext::RewindLine();
  if (collecting_) collected_.resize(collected_before_line_);
}

// The object owns the file; the pointer returned lasts until the next successful open. A failed
// open leaves the former file attached.
NOXInputFile* NOXIReadModelBase::OpenMainFile(const std::string& path) {
  std::unique_ptr<NOXInputFile> file = NOXInputFile::Open(path);
  if (!file) return nullptr;
  main_file_ = std::move(file);
  Attach(main_file_.get());
  return main_file_.get();
}

void NOXIReadModelBase::ReadModel(const std::string& path, KdModelFactory_t* /*model*/) {
  if (!OpenMainFile(path)) {
    DisplayAtPosition(ReadSeverity::kError, GetReadMessageText(ReadText::kCannotOpenFile, path));
    return;
  }
  ReadBody();
  ReportPositionIndex();
  ReportSummary();
}

void NOXIReadModelBase::ReportSummary() {
  // Errors hide warnings here, and both count from the object's construction, not from the start
  // of this read.
  if (HasNewMessages(ReadSeverity::kError)) {
    Display(ReadSeverity::kError, GetReadMessageText(ReadText::kReadWithErrors));
  } else if (HasNewMessages(ReadSeverity::kWarning)) {
    Display(ReadSeverity::kWarning, GetReadMessageText(ReadText::kReadWithWarnings));
  } else {
    Display(ReadSeverity::kInformation, GetReadMessageText(ReadText::kReadWithoutMessages));
  }
}

void NOXIReadModelBase::StartCollecting(bool clear_first) {
  collecting_ = true;
  if (clear_first) collected_.clear();
  // After a clear, an old mark of 40 would make a rewind pad the text with 40 null characters.
  collected_before_line_ = collected_.size();
}

const std::string& NOXIReadModelBase::StopCollecting() {
  collecting_ = false;
  return collected_;
}

bool NOXIReadModelBase::FindKeywordAhead(std::string_view name) {
  // Bypasses ReadLine, so skipped lines are neither collected nor given to HandleComment.
  while (const std::optional<std::string_view> line = ReadPhysicalLine()) {
    if (IsKeywordLine(*line) && GetKeywordName(*line) == name) return true;
  }
  return false;
}

void NOXIReadModelBase::ReportPositionIndex() {
  Display(ReadSeverity::kInformation, DumpPositionIndex(position_index_) + ":\n");
}

}  // namespace quarion
