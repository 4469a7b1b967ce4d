#include "convert/controls/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The card, and the names of the deck's length, time and mass, which form no system whose
/// defaults the conversion knows: those of m, s and kg are taken.
constexpr Message kUnitSystemWithoutDefaults{71, MessageLevel::kWarning, true};

}  // namespace

void ConvertBeginUnits(Conversion& conversion) {
  const DeckUnits& units = conversion.units;
  for (const auto& [field, word] : units.unknown) {
    const DeckUnit& taken = field == "LENGTH" ? units.length
                            : field == "TIME" ? units.time
                                              : units.mass;
    conversion.ReportAbout(kUnknownUnit, units.card, field, word, taken.text);
  }
  if (!units.card) {
    conversion.Report(kUnitsTaken, units.length.word, units.time.word, units.mass.word);
  } else if (conversion.options.unit_system != units.system) {
    // A system without defaults of its own takes those of m, s and kg, which are off by the
    // factors between the systems (a spot weld's spring, a contact's least stiffness, the strain
    // rates).
    conversion.ReportAbout(kUnitSystemWithoutDefaults, units.card, units.length.word,
                           units.time.word, units.mass.word);
  }
  conversion.Create("/BEGIN")
      .Set({{"Irun", 0},
            {"Invers", 2612},
            {"Input_length_unit", units.length.text},
            {"Input_time_unit", units.time.text},
            {"Input_mass_unit", units.mass.text},
            {"Work_length_unit", units.length.text},
            {"Work_time_unit", units.time.text},
            {"Work_mass_unit", units.mass.text}})
      .LogFrom(units.card);
}

}  // namespace quarion::sdiD2Q
