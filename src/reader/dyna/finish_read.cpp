#include "reader/dyna/finish_read.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/keywords/key_reader.hpp"
#include "reader/dyna/mesh/mesh_keywords.hpp"
#include "reader/dyna/parameters/instance_parameters.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/format.hpp"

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

/// At the first line that holds it, with the others in the words of the counted messages.
void ReportUnsupportedField(const UnsupportedDynaFields::value_type& field) {
  const auto& [file, keyword, number] = field.first;
  const UnsupportedFieldRecord& record = field.second;
  if (record.line_numbers.empty()) return;
  const std::string of_keyword = keyword.empty() ? std::string() : " of " + keyword;
  const std::string text =
      number == 0
          ? Printf("Unsupported data line%s, not read", of_keyword)
          : Printf("Unsupported field%s, not read: field %d of its card", of_keyword, number);
  InstanceRoll roll;
  for (const std::uint32_t line : record.line_numbers) {
    if (roll.IsFull()) {
      roll.Count();
    } else {
      roll.Add(0, record.file, line);
    }
  }
  const std::string lines =
      roll.Sentence(record.file, kMessageTextCap - std::min(kMessageTextCap, text.size() + 1));
  const std::string told = lines.empty() ? text : text + '.' + lines;
  SendHostMessageAt(MessageLevel::kWarning,
                    {.context1 = keyword, .fileName = record.file, .line = record.line_numbers[0]},
                    told,
                    number == 0 ? "The line is not read: check that the model does not need it."
                                : "The field is not read: check that the model does not need it.");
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
  DynaUndeclaredMeshFields undeclared = ResolveLateDynaFields(state);
  FillImpliedDynaNodes(model.mesh);
  // Messages name the main deck as every other message does, from its own folder.
  const std::string deck_name = state.open_includes.empty()
                                    ? std::string()
                                    : state.open_includes.front().input->display_name();
  const DynaParameterTypes parameter_types =
      state.reader ? state.reader->parameter_types() : DynaParameterTypes();
  ResolveDynaDeferredParameters(model, deck_name, parameter_types, std::move(undeclared));
  state.ResetParameterPlace();
  CheckDuplicateGlobalDamping(model, deck_name);
  model.parameters.FinishRead();
  ApplyIncludeTransforms(model);
  CountLeftOutRecords(model);
}

void ReportUnsupportedDynaFields(const UnsupportedDynaFields& fields) {
  std::vector<const UnsupportedDynaFields::value_type*> ordered;
  for (const auto& field : fields) ordered.push_back(&field);
  // In the order of the deck: by include, then by the first line of each.
  std::ranges::stable_sort(ordered, {}, [](const auto* field) {
    const UnsupportedFieldRecord& record = field->second;
    return std::pair(record.include_id,
                     record.line_numbers.empty() ? 0u : record.line_numbers.front());
  });
  for (const auto* field : ordered) ReportUnsupportedField(*field);
}

}  // namespace quarion
