#include "convert/core/part_copies.hpp"

#include <limits>
#include <string>

#include "convert/core/entity_name.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A card's name, the deck's field that takes one part, the LS-DYNA part's id, its block part and
/// the copies that its discrete elements took for the factors of their force: the card reaches
/// the block part alone, and the elements of the copies miss what it gives.
constexpr Message kPartCopiesMissed{331, MessageLevel::kError, true};

}  // namespace

IdList BlockPartsOf(const Conversion& conversion, uint32_t source_id) {
  IdList parts{conversion.ConvertedPartId(source_id)};
  const auto& copies = conversion.scaled_spring_parts;
  for (auto copy = copies.lower_bound({source_id, -std::numeric_limits<double>::infinity()});
       copy != copies.end() && copy->first.first == source_id; ++copy)
    parts.push_back(copy->second.id());
  return parts;
}

bool TellPartCopiesMissed(Conversion& conversion, const Source& card, std::string_view field,
                          uint32_t source_part) {
  const IdList parts = BlockPartsOf(conversion, source_part);
  if (parts.size() < 2) return false;
  std::string copies;
  for (size_t copy = 1; copy < parts.size(); ++copy)
    copies += (copy == 1                  ? ""
               : copy + 1 == parts.size() ? " and "
                                          : ", ") +
              std::to_string(parts[copy]);
  const DeckField name = DeckFieldName(card, field);
  conversion.TellCounted(
      kPartCopiesMissed, card,
      {.cause = name + " " + std::to_string(source_part),
       .field = std::string(field),
       .tell =
           [&conversion, card, name, source_part, first = parts[0], copies](const std::string&) {
             conversion.ReportOn(card, kPartCopiesMissed, EntityName(card), name, source_part,
                                 first, copies);
           }},
      "cards");
  return true;
}

}  // namespace quarion::sdiD2Q
