#include "reader/dyna/includes/sub_model.hpp"

#include "descriptor/model/type_map.hpp"

namespace quarion {

std::int32_t DynaIdOffsets::ForType(int type) const {
  // clang-format off
  switch (type) {
    case type_code::kNode:          return node;
    case type_code::kElement:
    case type_code::kSolverMass:    return element;
    case type_code::kComponent:     return part;
    case type_code::kMaterial:
    case type_code::kStateEquation: return material;
    case type_code::kSets:          return set;
    case type_code::kCurve:         return function;
    // Of the types that only *DEFINE_ keywords make, those that fields refer to.
    case type_code::kSystem:
    case type_code::kVector:
    case type_code::kBox:
    case type_code::kPosition:      return define;
    case type_code::kSubobject:
    case type_code::kMultiObject:   return 0;
    default:                        return other;
  }
  // clang-format on
}

std::int32_t DynaIdOffsets::ForKeyword(int type, std::string_view keyword) const {
  if (keyword.starts_with('*')) keyword.remove_prefix(1);
  if (type == type_code::kSubobject || type == type_code::kMultiObject) return ForType(type);
  if (type == type_code::kCard && keyword.starts_with("EOS_")) return material;
  // A set that is kept as a plain card is still a set: IDSOFF moves its id.
  if (type == type_code::kCard && keyword.starts_with("SET_")) return set;
  // So is a part of a form that is kept as a card (*PART_FIELD): IDPOFF moves its id.
  if (type == type_code::kCard && keyword.starts_with("PART_")) return part;
  // LS-DYNA numbers a nodal rigid body among the parts, and fields name it as a part: IDPOFF
  // moves it, as any part, and with them the constraints of node sets and the rivets.
  for (const std::string_view constraint :
       {"CONSTRAINED_NODAL_RIGID_BODY", "CONSTRAINED_NODE_SET", "CONSTRAINED_RIVET"}) {
    if (keyword.starts_with(constraint)) return part;
  }
  // Whatever type the configuration reads a *DEFINE_ keyword as, a plain card, a load or a random
  // variation: LS-DYNA moves its id by IDFOFF for curves, tables and functions, else by IDDOFF.
  if (keyword.starts_with("DEFINE_")) {
    for (const std::string_view curve : {"DEFINE_CURVE", "DEFINE_TABLE", "DEFINE_FUNCTION"}) {
      if (keyword.starts_with(curve)) return function;
    }
    return define;
  }
  return ForType(type);
}

std::uint32_t SubModel::LineOfField(std::string_view field) const {
  // The id offsets but IDROFF fill the first card; IDROFF, PREFIX and SUFFIX the second.
  for (const DynaIdOffsetField& offset : kDynaIdOffsetFields) {
    if (field == offset.solver_name) return card_lines[offset.member == &DynaIdOffsets::other];
  }
  if (field == "PREFIX" || field == "SUFFIX") return card_lines[1];
  for (const std::string_view factor : {"FCTMAS", "FCTTIM", "FCTLEN", "FCTTEM", "INCOUT1"}) {
    if (field == factor) return card_lines[2];
  }
  return field == "TRANID" ? card_lines[3] : 0;
}

}  // namespace quarion
