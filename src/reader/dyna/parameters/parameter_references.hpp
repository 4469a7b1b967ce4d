#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "reader/dyna/parameters/instance_parameters.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/mesh/packed_position.hpp"

// What becomes of "&name", "-&name" and "<expression>" in the fields of cards. A parameter may be
// declared anywhere in the deck, so a field whose value is not known yet is filled in at the end.

namespace quarion {

struct DynaReadState;
class DynaMesh;
class tqDynaParamEvaluationImplHandler;

enum class DynaFieldType { kReal, kInteger, kId };

/// The node or element record of a field that gives it its own id, its part or one of its nodes.
/// A parameter that gives such a field no id leaves the record out of the model: a record without
/// its id, part or node would stand for what the deck never had.
struct DynaFieldRecord {
  /// What the field gives the record. A node field may give 0, as a blank one does: a slot that
  /// the element's shape does not need. Any other field gives a value, which the record needs as
  /// it needs the others: a record of a field left at its default is not what the deck means.
  enum class Field { kOwnId, kPart, kNode, kValue };

  /// Takes the record at `position` out of its pool's views and look-ups.
  void (*leave_out)(DynaMesh& mesh, std::size_t position) = nullptr;
  /// To be called after the record's own id was written to it.
  void (*keys_changed)(DynaMesh& mesh) = nullptr;
  std::size_t position = 0;
  Field field = Field::kOwnId;
  /// Set while the card is read, when a parameter that is known at once gives no id: the card
  /// makes nothing, and has been told.
  bool is_refused = false;
  /// Set with `is_refused` when the read refused a field of the record's cards: the record is left
  /// out as any instance of a refused field is, and a record of no valid id is told as such.
  bool has_refused_field = false;
};

/// One field that holds a reference.
struct DynaParameterField {
  std::string text = {};
  DynaFieldType type = DynaFieldType::kReal;
  /// What the parameter keeps of a linked field. Without it only the value stays, with a warning.
  std::optional<ParameterUse> use = {};
  /// Where the value goes, if that place outlasts the read.
  std::variant<std::monostate, double*, std::int32_t*, PackedAxis> target = {};
  /// The record that the value makes, if the field gives a record its id, part or node.
  std::optional<DynaFieldRecord> record = {};

  std::uint32_t include_id = 0;
  std::uint32_t line_number = 0;
  std::string path = {};
  /// The field as messages name it, "field N4 of *ELEMENT_SHELL 1"; empty when not known.
  std::string label = {};
  /// Which copy of its file holds the card, as `MessagePlace::copy` gives it, once the read has
  /// ended (a view of the include's); empty while it runs, whose messages are of the copy that it
  /// is in.
  std::string_view copy = {};
};

/// The deck's name of a field of the cards that are read without a descriptor, by its attribute's
/// number or name as a parameter's use gives them: THIC1 for 702. Empty for one that is not known.
std::string_view DynaMeshFieldName(std::uint32_t attribute_id, std::string_view attribute_name);

/// The value of a field of the current line. Nothing if it has to wait for ResolveLateDynaFields.
std::optional<double> ResolveDynaParameterField(DynaReadState& state, DynaParameterField field);

/// After the last keyword: writes the values of the fields that had to wait to their targets.
/// Gives back those that name a parameter the deck lacks, whose message names them with the
/// keywords' fields that name it (`ResolveDynaDeferredParameters`).
DynaUndeclaredMeshFields ResolveLateDynaFields(DynaReadState& state);

/// Whether every name of an inline expression, the text after its '<', has its final value now.
bool KnowsDynaInlineNames(tqDynaParamEvaluationImplHandler& parameters, std::string_view expression,
                          std::uint32_t include_id);

}  // namespace quarion
