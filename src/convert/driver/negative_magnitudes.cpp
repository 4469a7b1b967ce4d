#include "convert/driver/negative_magnitudes.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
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

/// A negative value that a block entity holds as it stands: the card, its deck field, the value,
/// the block entity and its attribute, and what the field is.
struct NegativeValue {
  Source card;
  DeckField field;
  double value = 0;
  std::string made;
  std::string holder;
  std::string_view what;
};

void FindNegativesOf(Conversion& conversion, const Source& card, std::string_view keyword,
                     std::vector<NegativeValue>& found) {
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
      if (std::string holder = HolderOf(as, value); !holder.empty()) {
        if (std::ranges::find(told, holder) != told.end()) break;
        told.push_back(holder);
        found.push_back({card, field, value, EntityName(as.keyword(), as.id()), std::move(holder),
                         magnitude->what});
        break;
      }
    }
  }
}

}  // namespace

void TellNegativeMagnitudes(Conversion& conversion) {
  std::vector<NegativeValue> found;
  for (const std::string_view keyword : {"*MAT", "*SECTION_SHELL"}) {
    for (const Source& card : conversion.Sources(keyword))
      FindNegativesOf(conversion, card, keyword, found);
  }
  // The cards of one keyword that give one field negative are told together, at the deck's first,
  // with the others in the deck's order.
  const auto same_group = [](const NegativeValue& a, const NegativeValue& b) {
    return a.card.keyword() == b.card.keyword() &&
           static_cast<const std::string&>(a.field) == static_cast<const std::string&>(b.field);
  };
  const auto groups = Conversion::GroupsInDeckOrder(
      found, same_group, [](const NegativeValue& value) -> const Source& { return value.card; });
  for (const std::vector<const NegativeValue*>& group : groups) {
    const NegativeValue& lead = *group.front();
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const NegativeValue* each : group) {
      const std::string other = each->value == lead.value ? "" : Printf("%g", each->value);
      conversion.AddToRoll(roll, each->card, other, each->field.attribute);
    }
    const size_t before = conversion.MessageCount();
    conversion.ReportAbout(kNegativeMagnitude, lead.card, lead.field, Printf("%g", lead.value),
                           lead.made, lead.holder, std::string(lead.what));
    conversion.AppendRoll(before, roll);
  }
}

}  // namespace quarion::sdiD2Q
