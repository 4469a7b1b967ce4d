#include "convert/driver/negative_magnitudes.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/target.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A density, modulus or thickness that is negative, held as it stands by a block entity: the
/// entity's name, the deck's field, its value, the block entity, its attribute and what the field
/// is ("density").
constexpr Message kNegativeMagnitude{306, MessageLevel::kError, true};

/// The deck's fields that hold a magnitude, by their names in the deck, and what each is.
struct Magnitude {
  std::string_view keyword;
  std::string_view field;
  std::string_view what;
};
constexpr Magnitude kMagnitudes[] = {{"*MAT", "RO", "density"},
                                     {"*MAT", "RHO", "density"},
                                     {"*MAT", "E", "Young's modulus"},
                                     {"*MAT", "EA", "Young's modulus"},
                                     {"*MAT", "EB", "Young's modulus"},
                                     {"*MAT", "EC", "Young's modulus"},
                                     {"*SECTION_SHELL", "T1", "thickness"},
                                     {"*SECTION_SHELL", "T2", "thickness"},
                                     {"*SECTION_SHELL", "T3", "thickness"},
                                     {"*SECTION_SHELL", "T4", "thickness"}};

/// The attribute of `made` that holds `value` as a number of its own; empty for none.
std::string HolderOf(const Target& made, double value) {
  for (const sdi::AttributeKey& key : made.GetAttributeKeys()) {
    sdiValue held;
    double number = 0;
    if (made.GetValue(key, held) && !held.IsArray() && held.GetValue(number) && number == value)
      return key.name;
  }
  return {};
}

void TellNegativeOf(Conversion& conversion, const Source& card, std::string_view keyword) {
  const std::vector<sdi::HandleRead> made = conversion.log.TargetsOf(card.GetHandle());
  if (made.empty()) return;
  // A shell's four corner thicknesses may make one of the block: told once, by the first.
  std::vector<std::string> told;
  for (const sdi::AttributeKey& key : card.GetAttributeKeys()) {
    sdiValue given;
    double value = 0;
    if (!card.GetValue(key, given) || given.IsArray() || !given.GetValue(value) || !(value < 0))
      continue;
    const DeckField field = DeckFieldName(card, key.name);
    const auto magnitude = std::ranges::find_if(kMagnitudes, [&](const Magnitude& magnitude) {
      return magnitude.keyword == keyword && magnitude.field == field;
    });
    if (magnitude == std::end(kMagnitudes)) continue;
    for (const sdi::HandleRead handle : made) {
      const Target as(conversion, handle);
      if (const std::string holder = HolderOf(as, value); !holder.empty()) {
        if (std::ranges::find(told, holder) != told.end()) break;
        told.push_back(holder);
        conversion.ReportAbout(kNegativeMagnitude, card, field, Printf("%g", value),
                               EntityName(as.keyword(), as.id()), holder,
                               std::string(magnitude->what));
        break;
      }
    }
  }
}

}  // namespace

void TellNegativeMagnitudes(Conversion& conversion) {
  for (const std::string_view keyword : {"*MAT", "*SECTION_SHELL"}) {
    for (const Source& card : conversion.Sources(keyword))
      TellNegativeOf(conversion, card, keyword);
  }
}

}  // namespace quarion::sdiD2Q
