#include "convert/controls/passes.hpp"
#include "reader/cards/card_lines.hpp"

namespace quarion::sdiD2Q {

void ConvertBeginUnits(Conversion& conversion, bool makes_begin) {
  const DeckUnits& units = conversion.units;
  for (const auto& [field, word] : units.unknown) {
    const DeckUnit& taken = field == "LENGTH" ? units.length
                            : field == "TIME" ? units.time
                                              : units.mass;
    conversion.ReportAbout(kUnknownUnit, units.card, field, word, taken.text);
  }
  // Whatever the deck's system, the values that the conversion adds are in its units.
  if (!units.card && units.refused) {
    // At the card of the refused field, which the analyst is to mend.
    conversion.ReportAboutAt(conversion.FieldLine(units.refused, kRefusedFieldLine),
                             kRefusedUnitsTaken, units.refused, units.length.word, units.time.word,
                             units.mass.word);
  } else if (!units.card) {
    // Of the deck's file, which a block deck that includes it is not.
    conversion.ReportAt({.fileName = conversion.deck_file()}, kUnitsTaken, units.length.word,
                        units.time.word, units.mass.word);
  }
  if (!makes_begin) {
    // The caller puts the values from these units into the model's own.
    conversion.log.MarkUsed(units.card.GetHandle());
    return;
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
