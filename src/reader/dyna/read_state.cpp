#include "reader/dyna/read_state.hpp"

#include "runtime/platform/file_system.hpp"

namespace quarion {

DynaReadState::DynaReadState(DynaModel& target, std::unique_ptr<NOXInputFile> deck)
    : model(target) {
  const std::string path = deck->path();
  deck_directory = path.substr(0, path.rfind('/') + 1);
  // The messages name the files from the main deck's folder, as the deck names its includes.
  deck->SetDisplayName(path.substr(deck_directory.size()));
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

DynaReadState::~DynaReadState() {
  // Also when the read stops: what was met is counted.
  unsupported_keywords.Finish(GetDynaReaderMessages(),
                              static_cast<std::uint32_t>(DynaMessage::kRepeatedUnsupportedKeyword));
  unopened_includes.Finish(GetDynaReaderMessages(),
                           static_cast<std::uint32_t>(DynaMessage::kCannotOpenRepeatedInclude));
  model.parameters.SetPlaceSource({});
}

}  // namespace quarion
