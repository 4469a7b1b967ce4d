#pragma once

#include <string_view>

namespace quarion {

struct DynaReadState;

/// Whether a comment line is one of the pre-processor's own records.
constexpr bool IsDynaRecordComment(std::string_view line) {
  return line.starts_with("$TQ") || line.starts_with("$ZW") || line.starts_with("$$TQ");
}

/// If the current line is a "$TQASSEM" record, adds an assembly to the model, or ids to the last
/// assembly. These lines have the same columns in every format.
void ReadDynaAssemblyComment(DynaReadState& state);

}  // namespace quarion
