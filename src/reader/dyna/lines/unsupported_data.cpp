#include "reader/dyna/lines/unsupported_data.hpp"

#include <algorithm>

#include "reader/dyna/lines/line_reader.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::size_t kLongestKeptComment = 79;

bool IsDynaMechanismKeyword(std::string_view name) {
  constexpr std::string_view kNames[] = {
      "*MECHANISM_START",   "*ASSEMBLY",         "*CONNECTION_PIN", "*CONNECTION_LINE",
      "*CONNECTION_LINKER", "*CONNECTION_HINGE", "*POINT_NODE",     "*POINT_LOCATION",
      "*CHILD_DUMMY",       "*CHILD_MECHANISM",  "*POSITION",       "*MECHANISM_END",
      "*CONNECTION_CAM",    "*POINT_DISTANCE",
  };
  return std::ranges::count(kNames, ToUpper(name)) != 0;
}

/// False if a keyword that does not belong to it, or the end of the deck, ends the block.
bool SkipMechanism(DynaReadState& state) {
  while (ReadNextDynaLine(state, DynaComments::kHandOut)) {
    if (!state.line.IsKeyword()) continue;
    if (!IsDynaMechanismKeyword(state.keyword_name)) return false;
    if (EqualsIgnoringCase(state.keyword_name, "*MECHANISM_END")) return true;
  }
  return false;
}

bool IsBlankOrZero(std::string_view field) {
  if (Trim(field).empty()) return true;
  return Contains(field, ".") ? ParseReal(field) == 0.0 : ParseInteger(field) == 0;
}

/// Noted once for each line of a file, however many copies of it the deck reads, and told at the
/// read's end with every line: `field` 0 for a data line that the keyword does not read.
void NoteUnsupported(DynaReadState& state, std::string_view keyword_name, int field) {
  const NOXInputFile& input = *state.file().input;
  std::string file = input.display_name();
  std::erase_if(file, IsSpace);
  const std::string keyword = Replaced(keyword_name, "_TITLE", "");
  UnsupportedFieldRecord& record =
      state.unsupported_fields
          .try_emplace({file, keyword, field},
                       UnsupportedFieldRecord{.include_id = state.include_id(),
                                              .file = input.display_name()})
          .first->second;
  std::vector<std::uint32_t>& lines = record.line_numbers;
  if (std::ranges::count(lines, input.line_number()) == 0) lines.push_back(input.line_number());
}

}  // namespace

void UnreadDataLines::Note(const DynaReadState& state) {
  if (state.line.IsComment() || state.line.IsBlank()) return;
  if (count_++ != 0) return;
  const NOXInputFile& input = *state.file().input;
  file_ = input.display_name();
  copy_ = state.file().copy;
  line_ = input.line_number();
  text_ = TrimRight(state.line.text(), " \t\r");
  at_head_ = !state.file().keyword_read;
}

void UnreadDataLines::Tell(std::string_view behind, std::string_view where) const {
  if (count_ == 0) return;
  const MessagePlace place = {.fileName = file_, .line = line_, .copy = copy_};
  std::string shown = text_;
  if (!behind.empty() && !at_head_) {
    shown += where.empty() ? ", behind the last card of " + std::string(behind)
                           : ", " + std::string(where);
  }
  if (count_ == 1) {
    AddReaderMessageAt(GetDynaReaderMessages(),
                       static_cast<std::uint32_t>(DynaMessage::kUnexpectedLine),
                       MessageLevel::kWarning, place, shown);
  } else {
    AddReaderMessageAt(GetDynaReaderMessages(),
                       static_cast<std::uint32_t>(DynaMessage::kUnexpectedLines),
                       MessageLevel::kWarning, place, shown, static_cast<int>(count_));
  }
}

void ReportUnsupportedDynaDataLines(DynaReadState& state, std::string_view where) {
  // Every data line up to the next keyword line is of the keyword just read. Unless they are
  // noted as unsupported, they are told as lines that nothing reads.
  if (state.at_end || !state.line.IsDataLine()) return;
  const std::string keyword = state.keyword_name;
  UnreadDataLines unread;
  while (!state.at_end && state.line.IsDataLine()) {
    if (state.options.check_unsupported_fields_lines) {
      NoteUnsupported(state, keyword, 0);
    } else {
      unread.Note(state);
    }
    state.keyword_name.clear();
    // Unless each is told, a run of blank lines is passed over at once.
    if (!state.options.check_unsupported_fields_lines && state.line.IsBlank()) {
      PassDynaBlankLines(state);
    }
    ReadNextDynaLine(state);
  }
  unread.Tell(keyword, where);
}

void CheckUnsupportedDynaFields(DynaReadState& state, int fields_read, int columns_left,
                                int field_width) {
  DynaLine& line = state.line;
  if (!state.options.check_unsupported_fields_lines) {
    line.SkipColumns(columns_left);
  } else if (!line.is_free_format()) {
    for (int i = 1; i <= columns_left / field_width; ++i) {
      if (!IsBlankOrZero(line.ReadLineField(field_width))) {
        NoteUnsupported(state, state.keyword_name, fields_read + i);
      }
    }
  }
}

std::size_t SkipUnsupportedDynaKeyword(DynaReadState& state, UnreadDataLines* unread,
                                       LeadingDataLines* leading) {
  state.comments.Release();
  if (Contains(ToUpper(state.line.text()), "MECHANISM_START") && !SkipMechanism(state)) return 0;
  std::size_t data_lines = 0;
  // Only the comments behind the last data line are the next keyword's.
  while (ReadNextDynaLine(state, DynaComments::kHandOut) && !state.line.IsKeyword()) {
    const std::string_view text = state.line.text();
    if (!state.line.IsComment()) {
      state.comments.Release();
      if (state.line.IsBlank()) {
        PassDynaBlankLines(state);
      } else {
        ++data_lines;
        if (unread) unread->Note(state);
        if (leading && leading->count < leading->texts.size()) {
          leading->texts[leading->count] = text;
          leading->lines[leading->count++] = state.file().input->line_number();
        }
      }
    } else if (state.keeps_comments && (!text.starts_with("$$") || text.starts_with("$$$"))) {
      state.comments.Append(text.substr(0, kLongestKeptComment));
    }
  }
  return data_lines;
}

std::string DataLinesOf(std::size_t count) {
  if (count == 0) return "no data line";
  return Printf("%zu data line%s", count, count == 1 ? "" : "s");
}

}  // namespace quarion
