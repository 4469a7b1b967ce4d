#include "reader/dyna/read_state.hpp"

#include "reader/dyna/dyna_messages.hpp"
#include "reader/dyna/key_reader.hpp"
#include "runtime/platform/file_system.hpp"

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
    return tqDynaParamEvaluationImplHandler::Place{
        file().input->line_number(), file().input->display_name(),
        static_cast<std::uint32_t>(model.includes.size())};
  });
}

void DynaReadState::TellCutsOf(NOXInputFile& input) {
  input.OnFirstCut([this, &input](std::string_view kept) {
    AddDynaMessage(DynaMessage::kLineCut,
                   {keyword_name, kept.substr(0, 80), input.display_name(), input.line_number()},
                   std::to_string(NOXInputFile::kMaxLineLength));
  });
}

DynaReadState::~DynaReadState() {
  // Also when the read stops: what was met is counted.
  field_faults.Finish(GetDynaReaderMessages());
  if (reader) reader->TellFieldFaultCounts();
  unsupported_keywords.Finish(GetDynaReaderMessages(),
                              static_cast<std::uint32_t>(DynaMessage::kRepeatedUnsupportedKeyword));
  unopened_includes.Finish(GetDynaReaderMessages(),
                           static_cast<std::uint32_t>(DynaMessage::kCannotOpenRepeatedInclude));
  model.parameters.SetPlaceSource({});
}

}  // namespace quarion
