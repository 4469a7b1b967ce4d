#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "reader/instance/parameter.hpp"

// What becomes of "&name", "-&name" and "<expression>" in the fields of cards. A parameter may be
// declared anywhere in the deck, so a field whose value is not known yet is filled in at the end.

namespace quarion {

struct DynaReadState;
class tqDynaParamEvaluationImplHandler;

enum class DynaFieldType { kReal, kInteger, kId };

/// One field that holds a reference.
struct DynaParameterField {
  std::string text = {};
  DynaFieldType type = DynaFieldType::kReal;
  /// What the parameter keeps of a linked field. Without it only the value stays, with a warning.
  std::optional<ParameterUse> use = {};
  /// Where the value goes, if that place outlasts the read.
  std::variant<std::monostate, double*, std::int32_t*> target = {};

  std::uint32_t include_id = 0;
  std::uint32_t line_number = 0;
  std::string path = {};
  /// The field as messages name it, "field N4 of *ELEMENT_SHELL 1"; empty when not known.
  std::string label = {};
};

/// The deck's name of a field of the cards that are read without a descriptor, by its attribute's
/// number or name as a parameter's use gives them: THIC1 for 702. Empty for one that is not known.
std::string_view DynaMeshFieldName(std::uint32_t attribute_id, std::string_view attribute_name);

/// The value of a field of the current line. Nothing if it has to wait for ResolveLateDynaFields.
std::optional<double> ResolveDynaParameterField(DynaReadState& state, DynaParameterField field);

/// After the last keyword: writes the values of the fields that had to wait to their targets.
void ResolveLateDynaFields(DynaReadState& state);

/// Whether every name of an inline expression, the text after its '<', has its final value now.
bool KnowsDynaInlineNames(tqDynaParamEvaluationImplHandler& parameters, std::string_view expression,
                          std::uint32_t include_id);

}  // namespace quarion
