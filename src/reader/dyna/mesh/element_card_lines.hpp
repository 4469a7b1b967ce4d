#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "reader/dyna/mesh/mesh_card_layouts.hpp"
#include "reader/dyna/mesh/mesh_records.hpp"

namespace quarion {

/// Where the cards behind an element's first stand, as lines below its first: the mesh keeps one
/// line a record. The records of one form lay out their cards alike, a card of theirs as many
/// lines below the first as cards come before it; one whose cards comments part, or whose form
/// gives the card elsewhere, is kept apart, which few are.
class ElementCardLines {
 public:
  /// Notes that the `row` of `card` (the first layer it holds, of a card that repeats) of
  /// `element`, the `ordinal`-th card of the record, stands `offset` lines below its first.
  [[gnu::always_inline]] void Note(const GeneralElement& element, MeshCard card, std::size_t row,
                                   std::uint32_t ordinal, std::uint32_t offset) {
    if (offset != UsualOffset(FormOf(element), card, row, ordinal)) [[unlikely]]
      apart_[{&element, card, row}] = offset;
  }
  /// Forgets what was noted of the record at `element`, whose place a new record takes.
  void Forget(const GeneralElement& element) {
    if (apart_.empty()) [[likely]]
      return;
    const auto first = apart_.lower_bound({&element, MeshCard{}, 0});
    auto last = first;
    while (last != apart_.end() && std::get<0>(last->first) == &element) ++last;
    apart_.erase(first, last);
  }
  /// Lines from the element's first to its `card`'s `row`; 0 where no record of its form was
  /// noted with that card.
  std::uint32_t OffsetOf(const GeneralElement& element, MeshCard card, std::size_t row = 0) const {
    if (const auto apart = apart_.find({&element, card, row}); apart != apart_.end())
      return apart->second;
    for (std::size_t at = 1; at < usuals_.size(); ++at) {
      const Usual& usual = usuals_[at];
      if (usual.form == FormOf(element) && usual.card == card && usual.row == row)
        return usual.offset;
    }
    return 0;
  }

 private:
  /// A form is the element's class and options: the bits of one class mean other options in
  /// another.
  static std::uint32_t FormOf(const GeneralElement& element) {
    return std::uint32_t{static_cast<std::uint8_t>(element.code)} << 16 | element.options;
  }

  struct Usual {
    std::uint32_t form;
    MeshCard card;
    std::size_t row;
    std::uint32_t offset;
  };

  /// That of the records of this form, which the first noted sets by its ordinal.
  [[gnu::always_inline]] std::uint32_t UsualOffset(std::uint32_t form, MeshCard card,
                                                   std::size_t row, std::uint32_t ordinal) {
    // The records of a keyword come one after the other, each card in turn.
    const Usual& last = usuals_[last_];
    if (last.form == form && last.card == card && last.row == row) [[likely]]
      return last.offset;
    return FindUsualOffset(form, card, row, ordinal);
  }
  std::uint32_t FindUsualOffset(std::uint32_t form, MeshCard card, std::size_t row,
                                std::uint32_t ordinal) {
    for (std::size_t at = 1; at < usuals_.size(); ++at) {
      const Usual& usual = usuals_[at];
      if (usual.form == form && usual.card == card && usual.row == row) {
        last_ = at;
        return usual.offset;
      }
    }
    last_ = usuals_.size();
    usuals_.push_back({form, card, row, ordinal});
    return ordinal;
  }

  /// A few forms of a deck's elements, behind one that none has; the one met last.
  std::vector<Usual> usuals_ = {{0, MeshCard::kBeamThickness, ~std::size_t{0}, 0}};
  std::size_t last_ = 0;
  std::map<std::tuple<const GeneralElement*, MeshCard, std::size_t>, std::uint32_t> apart_;
};

}  // namespace quarion
