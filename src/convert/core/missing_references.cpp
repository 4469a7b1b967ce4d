#include "convert/core/missing_references.hpp"

#include <algorithm>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

void MissingMembers::Note(std::string_view what, uint32_t id) {
  auto kind = std::ranges::find(kinds_, what, &Kind::what);
  if (kind == kinds_.end()) kind = kinds_.insert(kinds_.end(), {std::string(what), id, {}});
  kind->ids.insert(id);
}

void MissingMembers::Tell(Conversion& conversion, const Source& entity) {
  for (const Kind& kind : kinds_) {
    const auto first = static_cast<int32_t>(kind.first);
    if (kind.ids.size() == 1) {
      conversion.ReportAbout(kReferenceMissing, entity, kind.what, first);
    } else {
      conversion.ReportAbout(kReferencesMissing, entity, kind.what, first,
                             static_cast<int>(kind.ids.size()), kind.what);
    }
  }
  kinds_.clear();
}

MissingCards::Tally& MissingCards::TallyOf(const Source& card, std::string_view keyword,
                                           std::string_view what) {
  const auto is_it = [&](const Tally& tally) {
    return tally.keyword == keyword && tally.what == what;
  };
  if (last_ < tallies_.size() && is_it(tallies_[last_])) return tallies_[last_];
  const auto found = std::ranges::find_if(tallies_, is_it);
  last_ = static_cast<size_t>(found - tallies_.begin());
  if (found == tallies_.end()) {
    tallies_.push_back({card, {}, std::string(keyword), std::string(what), 0, 0});
  }
  return tallies_[last_];
}

void MissingCards::Note(Conversion& conversion, const Source& card, std::string_view what,
                        uint32_t id, Message message) {
  if (what.ends_with("set") && !conversion.UnconvertedSetKeyword(id).empty())
    return conversion.ReportAbout(message, card, what, static_cast<int32_t>(id));
  Tally& tally = TallyOf(card, card.keyword(), what);
  // The message marks the first when it is told.
  if (tally.count++ == 0) {
    tally.name = EntityName(card), tally.id = id, tally.message = message;
  } else {
    conversion.log.MarkTold(card.GetHandle());
  }
}

void MissingCards::NoteElement(const Source& element, std::string_view keyword, uint32_t element_id,
                               std::string_view what, uint32_t id) {
  Tally& tally = TallyOf(element, keyword, what);
  if (tally.count++ == 0) tally.name = EntityName(keyword, element_id), tally.id = id;
}

void MissingCards::Tell(Conversion& conversion) {
  for (const Tally& tally : tallies_) {
    const auto id = static_cast<int32_t>(tally.id);
    if (tally.count == 1) {
      conversion.ReportOn(tally.first, tally.message, tally.name, tally.what, id);
    } else {
      conversion.ReportOn(tally.first, kMissingCardsNotConverted, tally.name, tally.what, id,
                          tally.what, tally.count);
    }
  }
  tallies_.clear();
  last_ = 0;
}

}  // namespace quarion::sdiD2Q
