#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/curve.hpp"

// The gases of the airbags that are filled by injectors.

namespace quarion::sdiD2Q::airbags {

/// The points of a curve of the gas table, as written, and the factors that apply to them: those
/// of the deck's *DEFINE_CURVE, or none for a /FUNCT of the block deck, whose points are read with
/// its /MOVE_FUNCT applied.
struct GasCurve {
  Curve points;
  CurveFactors factors;
};

/// One row of the gas table of an airbag.
struct Gas {
  double initial = 0;  // Mole fraction in the bag at the start.
  double mw = 0, a = 0, b = 0, c = 0;
  GasCurve flow, temperature;
  uint32_t flow_id = 0, temperature_id = 0;

  bool injected() const { return flow_id != 0 && temperature_id != 0; }
};

/// The names of the columns of an airbag's gas table; without a column of initial fractions, no
/// gas is there at the start.
struct GasColumns {
  const char* initial;
  const char* mw;
  const char* a;
  const char* b;
  const char* c;
  const char* flow;
  const char* temperature;
};

/// The rows of the table, as many as NGAS says.
std::vector<Gas> ReadGasTable(Conversion& conversion, const Source& bag, const GasColumns& columns);

/// A /MAT/GAS/MOLE of the gas's molar mass and heat capacity.
Target CreateMoleGas(Conversion& conversion, std::string_view title, const Gas& gas);

/// A function of the curve as written, with its factors, moved by `shift` along its abscissa: of a
/// curve of the deck, or of a function of the block deck.
Target CreateShiftedFunction(Conversion& conversion, std::string_view title,
                             const BlockFunction& curve, double shift);

/// How the functions of an injector are titled: after the airbag and the curve's field.
struct InjectorNames {
  const char* flow;
  const char* temperature;
};

/// The injector of an airbag, with one gas, mass flow and temperature for each row that is
/// injected. A flow that begins late starts the injector by a sensor, which is returned, and all
/// functions begin with it. `gas_of_row` gives the gas of a row that is injected.
Target ConvertInjector(Conversion& conversion, const Source& bag, const Target& volume,
                       const std::vector<Gas>& gases, const InjectorNames& names,
                       const std::function<Target(size_t)>& gas_of_row);

}  // namespace quarion::sdiD2Q::airbags
