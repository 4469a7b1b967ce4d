#include "reader/dyna/read_state.hpp"

#include "reader/dyna/keywords/key_reader.hpp"
#include "reader/dyna/lines/assembly_comments.hpp"
#include "reader/dyna/lines/unsupported_data.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

DynaReadState::DynaReadState(DynaModel& target, std::unique_ptr<NOXInputFile> deck)
    : model(target) {
  const std::string path = deck->path();
  deck_directory = path.substr(0, path.rfind('/') + 1);
  // The messages name the files from the main deck's folder, as the deck names its includes.
  deck->SetDisplayName(path.substr(deck_directory.size()));
  TellCutsOf(*deck);
  open_includes.push_back({.input = std::move(deck), .identity = CanonicalPath(path)});
  ResetParameterPlace();
}

void DynaReadState::ResetParameterPlace() {
  model.parameters.SetPlaceSource([this] {
    const std::uint32_t include = include_id();
    return tqDynaParamEvaluationImplHandler::Place{
        file().input->line_number(), file().input->display_name(),
        static_cast<std::uint32_t>(model.includes.size()),
        include != 0 && include <= model.includes.size() ? model.includes[include - 1].copy
                                                         : std::string()};
  });
}

namespace {

/// Whether a comment line is a remark that nothing reads: "$$" lines give the writer's version and
/// the structured blocks, and the pre-processor's records and an instance's header comments give
/// the model ids, names and colours.
bool IsRemark(std::string_view line) {
  return line.starts_with('$') && !line.starts_with("$$") && !IsDynaRecordComment(line) &&
         !line.starts_with("$XK_ID") && !Contains(line, "_XML_INFO_START");
}

}  // namespace

// A remark's cut loses nothing of the model: it is told apart, and the next cut line is told as
// the file's.
void DynaReadState::TellCutsOf(NOXInputFile& input) {
  input.OnCut([this, &input](std::string_view kept) {
    const MessagePlace place{keyword_name, kept.substr(0, 80), input.display_name(),
                             input.line_number()};
    const std::string length = std::to_string(NOXInputFile::kMaxLineLength);
    if (IsRemark(kept)) {
      // Every cut before it was a remark's, which the first one told.
      if (input.cut_line_count() == 1) {
        AddDynaMessage(DynaMessage::kCommentLineCut, place, length, MessageLevel::kWarning);
      }
      return false;
    }
    AddDynaMessage(DynaMessage::kLineCut, place, length);
    return true;
  });
}

DynaReadState::~DynaReadState() {
  // Also when the read stops: what was met is counted.
  zwReaderMessageList& messages = GetDynaReaderMessages();
  for (const auto& [keyword, left_out] : left_out_elements) {
    if (left_out.record >= messages.size()) continue;
    zwReaderMessage& told = messages[left_out.record];
    const InstanceRoll& elements = left_out.elements;
    if (elements.count() == 1) {
      told.text =
          told.text + Printf(" (its one element, %u, is not in the model)", left_out.first_id);
    } else {
      told.text = told.text +
                  Printf(" (%zu elements in all, none of them in the model).", elements.count());
      elements.AppendTo(told);
    }
  }
  field_faults.Finish(GetDynaReaderMessages());
  if (reader) reader->TellFieldFaultCounts();
  unsupported_keywords.Finish(GetDynaReaderMessages(),
                              static_cast<std::uint32_t>(DynaMessage::kRepeatedUnsupportedKeyword));
  // The count of a keyword told once now stands in its record: the lines of its instances follow.
  for (auto& [keyword, instances] : unread_instances) {
    if (instances.record >= messages.size()) continue;
    zwReaderMessage& told = messages[instances.record];
    // The data lines are what the model lacks: how many instances they held is not known.
    const bool is_one = instances.lines.count() == 1;
    const std::size_t lost = instances.data_lines;
    told.text = told.text + Printf("; %s %s %s%s", is_one ? "its block" : "their blocks",
                                   is_one ? "holds" : "hold", DataLinesOf(lost),
                                   lost == 0 ? "" : lost == 1 ? ", which is lost" : ", which are lost");
    instances.lines.SetLead(". They stand");
    const std::string lines = instances.lines.Sentence(
        told.fileName, kMessageTextCap - std::min(kMessageTextCap, told.text.size()));
    if (!lines.empty()) told.text = told.text + lines;
  }
  unopened_include_places.Finish(messages, [this, &messages] {
    unopened_includes.Finish(messages,
                             static_cast<std::uint32_t>(DynaMessage::kCannotOpenRepeatedInclude));
  });
  empty_include_places.Finish(messages, [this, &messages] {
    empty_includes.Finish(messages, static_cast<std::uint32_t>(DynaMessage::kRepeatedEmptyInclude));
  });
  model.parameters.SetPlaceSource({});
}

}  // namespace quarion
