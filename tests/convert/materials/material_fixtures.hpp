#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "convert/kit/conversion_kit.hpp"

// Decks and look-ups that the material tests share.

namespace quarion::test {

/// A part for each material, of the same id, all on section 1 of `section`.
inline std::string PartsOn(std::string_view section, std::initializer_list<int> materials) {
  std::string cards(section);
  for (int material : materials) cards += Printf("*PART\np\n%d,1,%d\n", material, material);
  return cards;
}
inline std::string Solids(std::initializer_list<int> materials) {
  return PartsOn("*SECTION_SOLID\n1\n", materials);
}
/// Discrete beams (ELFORM 6), the elements of the discrete beam laws.
inline std::string DiscreteBeams(std::initializer_list<int> materials) {
  return PartsOn("*SECTION_BEAM\n1,6\n", materials);
}
inline std::string Shells(std::initializer_list<int> materials) {
  return PartsOn("*SECTION_SHELL\n1\n1.0\n", materials);
}

/// The fields named by the messages that tell a field as not converted, in their order.
inline std::vector<std::string> FieldsNotConverted(const Model& model) {
  std::vector<std::string> fields;
  for (const auto& [number, text] : model.Messages()) {
    const size_t begin = text.find("the field "), end = text.find(" is not converted");
    if (number == 22 && begin != std::string::npos && end != std::string::npos)
      fields.push_back(text.substr(begin + 10, end - begin - 10));
  }
  return fields;
}

/// Additions to a material, such as its /VISC/PRONY, are found by walking them.
inline sdiD2Q::Target AdditionOf(Model& model, std::string_view keyword, uint32_t id) {
  for (const sdiD2Q::Target& addition : model.All(keyword)) {
    if (addition.id() == id) return addition;
  }
  return {};
}

/// The scales and shifts of a function's /MOVE_FUNCT: x scale, y scale, x shift, y shift.
inline std::vector<double> FactorsOf(Model& model, const sdiD2Q::Target& function) {
  for (const sdiD2Q::Target& move : model.All("/MOVE_FUNCT")) {
    if (move.id() == function.id())
      return {move.Real("Ascalex"), move.Real("Fscaley"), move.Real("Ashiftx"),
              move.Real("Fshifty")};
  }
  return {};
}

}  // namespace quarion::test
