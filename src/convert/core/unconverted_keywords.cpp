#include "convert/core/unconverted_keywords.hpp"

#include <algorithm>
#include <ranges>
#include <utility>

#include "convert/core/messages.hpp"

namespace quarion::sdiD2Q {

namespace {

/// How the roll of a keyword's cards begins: the message gives no count of its own.
constexpr std::string_view kCardsLead = " %d cards of the keyword are not converted:";

}  // namespace

void UnconvertedKeywords::Add(Conversion& conversion, const Source& card, std::string name) {
  const std::string_view keyword = card.base_keyword();
  // Neighbours mostly have the same keyword.
  auto known = std::ranges::find(keywords_ | std::views::reverse, keyword, &Keyword::keyword);
  if (known == keywords_.rend()) {
    keywords_.push_back({std::string(keyword), card, std::move(name), {}});
    keywords_.back().roll.SetLead(kCardsLead);
    known = keywords_.rbegin();
  } else {
    // The message at the first tells it.
    conversion.log.MarkTold(card.GetHandle());
  }
  conversion.AddToRoll(known->roll, card);
}

void UnconvertedKeywords::Tell(Conversion& conversion) const {
  for (const Keyword& keyword : keywords_) {
    conversion.ReportCountedOn(keyword.roll, keyword.first, kNotConverted, keyword.name);
  }
}

}  // namespace quarion::sdiD2Q
