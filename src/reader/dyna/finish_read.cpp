#include "reader/dyna/finish_read.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/parameters/instance_parameters.hpp"
#include "reader/dyna/keywords/key_reader.hpp"
#include "reader/dyna/mesh/mesh_keywords.hpp"
#include "runtime/host/reader_host.hpp"

namespace quarion {
namespace {

/// Told once, at the card of the first that repeats one, with the line of the one it repeats.
/// Each card is converted to a damping of its own: the model is damped by each. `deck_name`
/// names the main deck.
void CheckDuplicateGlobalDamping(const DynaModel& model, std::string_view deck_name) {
  constexpr std::uint32_t kGlobalDampingNumber = 104;
  std::map<std::uint32_t, std::uint32_t> first_lines;
  for (const PreObjectPtr& damping : model.keywords.Instances(type_code::kDamping)) {
    if (damping->GetDescriptorNumber() != kGlobalDampingNumber) continue;
    const std::uint32_t include = damping->GetIncludeId();
    const auto [first, is_first] = first_lines.try_emplace(include, damping->GetLine());
    if (is_first) continue;
    const SubModel* sub_model =
        include != 0 && include <= model.includes.size() ? &model.includes[include - 1] : nullptr;
    const std::string_view file = include == 0 ? deck_name
                                  : sub_model  ? std::string_view(sub_model->deck_name)
                                               : std::string_view();
    // The read has ended: the place names the copy of a file that the deck reads more than once.
    const std::string_view copy =
        sub_model ? std::string_view(sub_model->copy) : std::string_view();
    SendHostMessageAt(
        MessageLevel::kWarning, {.fileName = file, .line = damping->GetLine(), .copy = copy},
        Printf("*DAMPING_GLOBAL repeats the one at line %u of the same file: each is converted to "
               "a damping of its own over every node, and the model is damped by each",
               first->second));
    return;
  }
}

void ReportUnsupportedField(const UnsupportedDynaFields::value_type& field) {
  constexpr std::size_t kPieceLength = 150;
  constexpr std::string_view kNewLine = "\n          ";
  constexpr std::string_view kSolution = "The field is not read: check that the model does not need it.";

  const auto& [file, keyword, column] = field.first;
  const std::string header = Printf(
      "Unsupported field found for keyword %s(_TITLE) : %sFile: %s%sAt column %d for line "
      "numbers: ",
      keyword, kNewLine, file, kNewLine, column);
  std::string numbers;
  for (const std::uint32_t line : field.second.line_numbers) {
    AppendPrintf(numbers, numbers.empty() ? "%u" : ",%u", line);
  }

  std::string_view rest = numbers;
  std::size_t comma = rest.find(',', kPieceLength);
  if (comma == rest.npos) {
    SendHostMessage(MessageLevel::kWarning, Printf("%s%s%s", header, kNewLine, rest), kSolution);
    return;
  }
  SendHostMessage(MessageLevel::kWarning, header);
  for (; comma != rest.npos; comma = rest.find(',', kPieceLength)) {
    SendHostMessage(MessageLevel::kWarning, rest.substr(0, comma + 1));
    rest.remove_prefix(comma + 1);
  }
  SendHostMessage(MessageLevel::kWarning, rest, kSolution);
}

/// The nodes and elements that the read told of and left out (an id that a parameter fails to give,
/// or that an include's offset takes out of range) never reach the conversion. The composite
/// shells are counted as they are read, every one of them.
void CountLeftOutRecords(DynaModel& model) {
  model.unread_instances += model.mesh.nodes.left_out_count();
  model.mesh.ForEachElementPool([&]<class Element>(const MeshPool<Element>& pool) {
    if constexpr (!std::is_same_v<Element, ElemShellComposite>) {
      model.unread_instances += pool.left_out_count();
    }
  });
}

}  // namespace

void FinishDynaRead(DynaReadState& state) {
  DynaModel& model = state.model;
  model.parameters.EndDeclarations();
  ResolveLateDynaFields(state);
  FillImpliedDynaNodes(model.mesh);
  // Messages name the main deck as every other message does, from its own folder.
  const std::string deck_name = state.open_includes.empty()
                                    ? std::string()
                                    : state.open_includes.front().input->display_name();
  const DynaParameterTypes parameter_types =
      state.reader ? state.reader->parameter_types() : DynaParameterTypes();
  ResolveDynaDeferredParameters(model, deck_name, parameter_types);
  state.ResetParameterPlace();
  CheckDuplicateGlobalDamping(model, deck_name);
  model.parameters.FinishRead();
  ApplyIncludeTransforms(model);
  CountLeftOutRecords(model);
}

void ReportUnsupportedDynaFields(const UnsupportedDynaFields& fields) {
  std::vector<const UnsupportedDynaFields::value_type*> ordered;
  for (const auto& field : fields) ordered.push_back(&field);
  std::ranges::stable_sort(ordered, {}, [](const auto* field) { return field->second.include_id; });
  for (const auto* field : ordered) ReportUnsupportedField(*field);
}

}  // namespace quarion
