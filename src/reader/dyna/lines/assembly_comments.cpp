/*
 * Turns $TQASSEM comment lines into assemblies of the model. A plain record starts an assembly,
 * and id records fill the last one added, so the lines have to be read in deck order.
 */
#include "reader/dyna/lines/assembly_comments.hpp"

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/lines/field_readers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

void ReadAssembly(DynaReadState& state) {
  TQAssembly& assembly = state.model.assemblies.Add();
  assembly.include_id = state.include_id();
  StoreDynaId(state, state.line.TakeField(9), assembly.id);
  StoreDynaId(state, state.line.TakeField(8), assembly.color);
  assembly.name = Trim(state.line.TakeField(75), " ");
}

void ReadIdList(DynaReadState& state, std::vector<std::uint32_t> TQAssembly::*list) {
  constexpr int kIdsInLine = 8;
  // Ids that come before any assembly have no owner and are dropped.
  if (state.model.assemblies.empty()) return;
  state.line.TakeField(1);
  for (int i = 0; i < kIdsInLine; ++i) {
    const std::int32_t id = ToDynaInteger(state, state.line.TakeField(8)).value_or(0);
    // A field that yields no integer counts as 0 and is skipped, so a line may add fewer than
    // eight ids.
    if (id != 0) (state.model.assemblies.back().*list).push_back(id);
  }
}

}  // namespace

void ReadDynaAssemblyComment(DynaReadState& state) {
  if (state.options.assembly_on_includes || state.options.SkipsType(type_code::kAssembly)) return;
  const std::string_view text = state.line.text();
  const std::string_view tag = text.substr(0, text.find(' '));
  state.line.SetCursor(tag.size());
  // The id tags also begin with $TQASSEM, so they are matched whole before the prefix test, which
  // would take them for new assemblies.
  if (tag == "$TQASSEM_IDS" || tag == "$TQASSEM_COMP_IDS") {
    ReadIdList(state, &TQAssembly::components);
  } else if (tag == "$TQASSEM_ASSEM_IDS") {
    ReadIdList(state, &TQAssembly::assemblies);
  } else if (tag.starts_with("$TQASSEM")) {
    ReadAssembly(state);
  }
}

}  // namespace quarion
