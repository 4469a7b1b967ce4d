/*
 * Turns the reader's integer codes into display names in three ways: the keyword, the kind of
 * object and the shape of element. The object lookup answers one range of codes itself and falls
 * back on the keyword table outside it, so one code can have a different name in each function. A
 * code without a name gives an empty text, never an error.
 */
#include "reader/dyna/messages/object_type_names.hpp"

#include <algorithm>

#include "runtime/text/format.hpp"

namespace quarion {
namespace {

struct CodeName {
  int code;
  std::string_view name;
};

// The codes have gaps (5, 37, 101 and 102 have no row), so a row's position is not its code and
// rows must be found by their code. A code must stand in one row only, since the search stops at
// the first match.
constexpr CodeName kKeywordNames[] = {
    {1, "ELEMENT_BEAM"},
    {2, "ELEMENT_SHELL"},
    {3, "ELEMENT_SOLID"},
    {4, "ELEMENT_MASS"},
    {6, "ELEMENT_INERTIA"},
    {7, "ELEMENT_SEATBELT_SLIPRING"},
    {8, "ELEMENT_SEATBELT_RETRACTOR"},
    {9, "ELEMENT_SEATBELT_ACCELEROMETER"},
    {10, "ELEMENT_SEATBELT_PRETENSIONER"},
    {11, "ELEMENT_TSHELL"},
    {12, "CONSTRAINED_JOINT"},
    {13, "CONSTRAINED_NODAL_RIGIDBODY"},
    {14, "CONSTRAINED_GENERALIZED"},
    {15, "CONSTRAINED_NODE_SET"},
    {16, "OTHER_ELEM_IDS"},
    {17, "ELEMENT_SEATBELT_SENSOR"},
    {18, "DEFINE_CONNECTION"},
    {19, "DEFINE_CONNECTION_ADD"},
    {20, "SECTION"},
    {21, "EOS"},
    {22, "HOURGLASS"},
    {23, "INTEGRATION_SHELL"},
    {24, "INTEGRATION_BEAM"},
    {25, "CONSTRAINED_JOINT_STIFFNESS"},
    {26, "MAT_ADD_EROSION"},
    {27, "CONSTRAINED_SHELL_TO_SOLID"},
    {28, "SENSOR_DEFINE"},
    {29, "SENSOR_SWITCH"},
    {30, "SENSOR_CONTROL"},
    {31, "PART_SENSOR"},
    {32, "CONSTRAINED_SPOTWELD"},
    {33, "CONSTRAINED_RIVET"},
    {34, "CONSTRAINED_INTERPOLATION"},
    {35, "DAMP_RELATIVE"},
    {36, "ELEMENT_MASS_PART"},
    {38, "HEX_ASSEMBLY_SPOTWELD"},
    {39, "OTHER_SET_IDS"},
    {40, "ELEMENT_SPH"},
    {41, "SET_NODE"},
    {42, "SET_BEAM"},
    {43, "SET_DISCRETE"},
    {44, "SET_SHELL"},
    {45, "SET_SOLID"},
    {46, "SET_TSHELL"},
    {47, "SET_PART"},
    {48, "SET_SEGMENT_GENERAL"},
    {49, "AIRBAG"},
    {50, "ADVANCED_AIRBAG"},
    {51, "REFERENCE_GEOMETRY"},
    {52, "BAG"},
    {53, "HOLE"},
    {54, "INFLATOR"},
    {55, "INITIAL"},
    {56, "LOAD"},
    {57, "LOAD_SEGMENT"},
    {58, "LOAD_SHELL"},
    {59, "LOAD_THERMAL"},
    {60, "PRESCRIBED_BOUNDARY"},
    {61, "BOUNDARY_SPC"},
    {62, "BOUNDARY"},
    {63, "DEFORM2RIGID"},
    {64, "CONSTRAINED"},
    {65, "INTERFACE"},
    {66, "DEFINE"},
    {67, "NO_CARD_IMAGE"},
    {68, "SET_ALEMMGRP"},
    {69, "SET_MM_GROUP"},
    {70, "DEFINE_FRICTION"},
    {71, "DEFINE_CPM_CHAMBER"},
    {72, "DEFINE_CPM_GAS_PROPERTIES"},
    {73, "DEFINE_CPM_VENT"},
    {74, "STOCHASTIC_VARIATION"},
    {75, "MAT_ADD_THERMAL_EXPANSION"},
    {76, "MAT_ADD_PORE_AIR"},
    {77, "MAT_ADD_FATIGUE"},
    {78, "MAT_ADD_PERMEABILITY"},
    {79, "MAT_ADD_GENERALIZED_DAMAGE"},
    {80, "MAT_ADD_AIRBAG_POROSITY_LEAKAGE"},
    {81, "MAT_ADD_COHESIVE"},
    {82, "DEFINE_ELEMDEATH"},
    {83, "SENSOR_CPM_AIRBAG"},
    {84, "MAT_ADD_DAMAGE_GISSMO"},
    {85, "MAT_ADD_DAMAGE_DIEM"},
    {86, "DEFINE_CPM_NPDATA"},
    {87, "DEFAULT_LOAD"},
    {88, "BOUNDARY_LOAD"},
    {89, "BOUNDARY_SPC_LOAD"},
    {90, "INITIAL_LOAD"},
    {91, "PRESCRIBED_BOUNDARY_LOAD"},
    {92, "SEGMENT_LOAD"},
    {93, "SHELL_LOAD"},
    {94, "THERMAL_LOAD"},
    {95, "MAT_ADD_INELASTICITY"},
    {96, "DEFINE_ELEMENT_EROSION"},
    {97, "SET_MODE"},
    {98, "FREQUENCY_DOMAIN_ACOUSTIC_SOUND_SPEED"},
    {99, "FREQUENCY_DOMAIN_SEA_CONNECTION"},
    {100, "FREQUENCY_DOMAIN_DEFAULT"},
    {103, "MAT_NONLOCAL"},
};

}  // namespace

// The view points at a string literal of the table, so it stays valid for the whole run.
std::string_view GetDynaObjectKeywordName(int code) {
  const auto row = std::ranges::find(kKeywordNames, code, &CodeName::code);
  return row == std::end(kKeywordNames) ? std::string_view() : row->name;
}

// Codes 50 to 158 are named here and never reach the keyword table, even where it has a row: 60
// gives "Airbag3 Gas", though its keyword is PRESCRIBED_BOUNDARY. Code 2 lies below the range and
// gives "ELEMENT_SHELL", while 52 gives "Shell".
std::string GetDynaObjectTypeName(int code) {
  // The order is the code: the entry at position n names code 50 + n, so a name put in the middle
  // would rename those behind it.
  constexpr std::string_view kPoolNames[] = {
      "Node", "Line", "Shell", "Thick Shell", "Solid", "System", "Airbag particles", "SPH"};
  constexpr int kFirstPool = 50;
  // With eight names this is 58. Another name in the list moves it, and with it the number of each
  // gas.
  constexpr int kFirstGas = kFirstPool + std::size(kPoolNames);
  constexpr int kLastGas = 158;

  if (code < kFirstPool || code > kLastGas) return std::string(GetDynaObjectKeywordName(code));
  if (code < kFirstGas) return std::string(kPoolNames[code - kFirstPool]);
  // Gases count from 1: code 58 gives "Airbag1 Gas" and 158, the last, "Airbag101 Gas".
  return Printf("Airbag%u Gas", code - kFirstGas + 1);
}

// Takes the codes of the keyword table, not those from 50 on that name kinds of objects: 3 is
// "Solid" here, 54 is not.
std::string_view GetDynaElementKindName(int code) {
  // Code 11 is missing from the run 6 to 17 because it is the thick shell, named last.
  constexpr int kLineCodes[] = {1, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 20, 24, 25, 27, 40};
  if (std::ranges::count(kLineCodes, code) != 0) return "Line";
  if (code == 2 || code == 23) return "Shell";
  if (code == 3) return "Solid";
  return code == 11 ? "Thick Shell" : "";
}

}  // namespace quarion
