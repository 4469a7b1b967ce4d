#include "convert/core/units.hpp"

#include <algorithm>
#include <span>

#include "sdi/selection.hpp"

namespace quarion::sdiD2Q {
namespace {

// The first of each is the default.
constexpr DeckUnit kLengths[] = {
    {"m", "m", 1.0},
    {"mm", "mm", 0.001},
    {"cm", "cm", 0.01},
    {"in", "0.0254", 0.0254},
    {"inch", "0.0254", 0.0254},
    {"ft", "0.3048", 0.3048},
    {"foot", "0.3048", 0.3048},
};
constexpr DeckUnit kTimes[] = {
    {"sec", "s", 1.0},
    {"s", "s", 1.0},
    {"ms", "ms", 0.001},
    {"micro_s", "mus", 1e-6},
};
constexpr DeckUnit kMasses[] = {
    {"kg", "kg", 1.0},
    {"g", "g", 0.001},
    {"mg", "mg", 1e-6},
    {"mtrc_ton", "Mg", 1000.0},
    {"lb", "0.45359237", 0.45359237},
    {"pound", "0.45359237", 0.45359237},
    {"slug", "14.5939029372", 14.5939029372},
    {"slinch", "175.126835244", 175.126835244},
};

}  // namespace

DeckUnits ConvertControlUnits(const sdi::ModelViewRead& deck) {
  DeckUnits units{{}, kLengths[0], kTimes[0], kMasses[0], "m_s_kg", {}, {}};
  // As with other control cards, a later one overrides an earlier one, wherever it stands.
  // One whose field the read refused is not converted, as no card so refused is: the deck is
  // taken in the units of the cards before it, or in the defaults.
  for (const sdi::EntityRead& card : sdi::SelectionRead(&deck, "*CONTROL_UNITS")) {
    (IsLeftOutAsRefused(card) ? units.refused : units.card) = Source(card);
  }
  if (!units.card) return units;

  const auto read = [&](const char* field, std::span<const DeckUnit> table, DeckUnit& unit) {
    const std::string word(Trim(units.card.Text(field)));
    // A blank field is its default, which names the system as if the card gave it.
    if (word.empty()) return std::string(unit.text);
    const auto found = std::ranges::find(table, word, &DeckUnit::word);
    if (found == table.end()) {
      units.unknown.emplace_back(field, word);
      return std::string(unit.text);
    }
    unit = *found;
    return std::string(unit.text);
  };
  // In the order of the card's fields, which is the order its unknown words are told in.
  const std::string length = read("LENGTH", kLengths, units.length);
  const std::string time = read("TIME", kTimes, units.time);
  const std::string mass = read("MASS", kMasses, units.mass);
  units.system = length + "_" + time + "_" + mass;
  return units;
}

}  // namespace quarion::sdiD2Q
