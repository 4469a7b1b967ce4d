#pragma once

#include <array>
#include <string_view>

#include "convert/core/units.hpp"

namespace quarion::sdiD2Q {

/// The default values that several converters share, for one unit system.
struct ConvertOptions {
  std::string_view unit_system;
  double spring_mass;
  double spring_beam_inertia;
  double least_interface_stiffness;
  double universal_gas_constant;
  /// Density, Young's modulus and Poisson's ratio of a material that has no conversion.
  std::array<double, 3> unknown_material;
  std::array<double, 4> law2_defaults;
  std::array<double, 6> spring_axial_values;
  std::array<double, 10> strain_rates;

  int solid_isolid = 0;
  int solid_ismstr = 2;
  int solid_ithick = 1;
  int solid_iplas = 1;
  double type7_fpenmax = 0;
};

/// A unit system without defaults of its own gets those of "m_s_kg".
const ConvertOptions& BuildConvertOptions(std::string_view unit_system);
/// The defaults of the deck's unit system. One without a table of its own gets those of "m_s_kg",
/// the values that the conversion adds to the model (the spot welds' springs) given in the deck's
/// units, as the tables of the other systems give them.
ConvertOptions BuildConvertOptions(const DeckUnits& units);

}  // namespace quarion::sdiD2Q
