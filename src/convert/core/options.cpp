/*
 * Keeps the converters' shared default values in one table row for each unit system known by name.
 * Looking up by name gives a reference to a row, while looking up by the deck's units gives a
 * copy, because a system without a row has its weld spring values rescaled.
 */
#include "convert/core/options.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr std::array<double, 10> kRatesForSeconds = {0, 1e-4, 1e-3, 0.01, 0.1,
                                                     1, 10,   100,  1e3,  1e4};
constexpr std::array<double, 10> kRatesForMilliseconds = {0,   0.1, 1,   10,  100,
                                                          1e3, 1e4, 1e5, 1e6, 1e7};

// The order matters in one place: the first row serves every unit system that isn't listed, so
// "m_s_kg" has to stay first.
constexpr ConvertOptions kOptions[] = {
    {.unit_system = "m_s_kg",
     .spring_mass = 0.002,
     .spring_beam_inertia = 2e-5,
     .least_interface_stiffness = 1e6,
     .universal_gas_constant = 8.314,
     .unknown_material = {0.00789, 2.1e11, 0.3},
     .law2_defaults = {2.1e-7, 1e-12, 1000, 2e6},
     .spring_axial_values = {0.001, 1e-5, 1e8, 1e8, 1e9, 1e9},
     .strain_rates = kRatesForSeconds},
    {.unit_system = "mm_ms_kg",
     .spring_mass = 0.002,
     .spring_beam_inertia = 0.02,
     .least_interface_stiffness = 1000,
     .universal_gas_constant = 8.314,
     .unknown_material = {7.89e-6, 210, 0.3},
     .law2_defaults = {210, 0.001, 1e-6, 2},
     .spring_axial_values = {0.001, 0.01, 100, 100, 1000, 1000},
     .strain_rates = kRatesForMilliseconds},
    {.unit_system = "mm_ms_g",
     .spring_mass = 2,
     .spring_beam_inertia = 20,
     .least_interface_stiffness = 1,
     .universal_gas_constant = 8.314e9,
     .unknown_material = {0.00789, 2.1e11, 0.3},
     .law2_defaults = {0.21, 1e-6, 0.001, 2},
     .spring_axial_values = {1, 10, 1e5, 1e5, 1e6, 1e6},
     .strain_rates = kRatesForMilliseconds},
    {.unit_system = "mm_s_Mg",
     .spring_mass = 2e-6,
     .spring_beam_inertia = 2e-5,
     .least_interface_stiffness = 1000,
     .universal_gas_constant = 8314,
     .unknown_material = {7.89e-9, 210000, 0.3},
     .law2_defaults = {0.21, 1e-6, 1e-9, 2},
     .spring_axial_values = {1e-6, 1e-5, 1e5, 1e5, 1e6, 1e6},
     .strain_rates = kRatesForSeconds},
};

}  // namespace

const ConvertOptions& BuildConvertOptions(std::string_view unit_system) {
  for (const ConvertOptions& options : kOptions) {
    if (options.unit_system == unit_system) return options;
  }
  return kOptions[0];
}

ConvertOptions BuildConvertOptions(const DeckUnits& units) {
  ConvertOptions options = BuildConvertOptions(units.system);
  // Equal names mean that the system has a row of its own, already in its units. Otherwise the row
  // is the fallback, and the copy goes on naming "m_s_kg" as its system.
  if (options.unit_system == units.system) return options;
  // The spring of a weld: its mass, its inertia (mass by length, as the tables have it) and four
  // stiffnesses (mass by time^-2).
  const double mass = units.mass.factor, length = units.length.factor, time = units.time.factor;
  std::array<double, 6>& spring = options.spring_axial_values;
  // With factors of 0.001 for mass, length and time, the mass 0.001 becomes 1, the inertia 1e-5
  // becomes 10 and the stiffness 1e8 becomes 1e8 * 1e-6 / 0.001 = 1e5, just as the "mm_ms_g" row
  // has them. The other defaults keep their values.
  spring[0] /= mass;
  spring[1] /= mass * length;
  for (size_t stiffness = 2; stiffness < spring.size(); ++stiffness)
    spring[stiffness] *= time * time / mass;
  return options;
}

}  // namespace quarion::sdiD2Q
