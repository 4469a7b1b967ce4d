#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "reader/cards/card_lines.hpp"
#include "reader/dyna/includes/sub_model.hpp"
#include "reader/dyna/mesh/element_card_lines.hpp"
#include "reader/dyna/mesh/mesh_records.hpp"
#include "reader/instance/kept_lines.hpp"
#include "reader/instance/keyword_table.hpp"
#include "reader/mesh/chunked_pool.hpp"
#include "reader/mesh/mesh_pool.hpp"
#include "reader/mesh/node_record.hpp"
#include "reader/mesh/packed_position.hpp"
#include "reader/mesh/refused_records.hpp"
#include "reader/parameters/dyna_parameters.hpp"

namespace quarion {

class CFGKernel;

/// The nodes and elements of an LS-DYNA model, one pool for each record class. A pool is served
/// `InOrder(Record::kOrder)`.
class DynaMesh {
 public:
  MeshPool<DynaNODE> nodes;

  /// The position of the node at this place in `nodes`; zeros for a place that none was given.
  std::array<double, 3> PositionAt(std::size_t place) const {
    if (!position_by_id_) [[likely]] {
      return place < positions_.size() ? positions_[place].position.ToArray()
                                       : std::array<double, 3>{};
    }
    return HandedOverPositionAt(place);
  }
  /// The positions of the nodes at the places from `place` up to `place + count`, which lie in one
  /// block of `nodes` (MeshPool::ForEachRunIn gives such runs), as an array; null where the mesh
  /// does not hold them all itself, and PositionAt gives each.
  const QuarionNODE* PositionsAt(std::size_t place, std::size_t count) const {
    if (position_by_id_ || place + count > positions_.size()) return nullptr;
    return &positions_[place];
  }
  /// Gives the node just added at this place its position: a reader's way, which costs little
  /// for nodes added in turn.
  [[gnu::always_inline]] void SetPositionOfNew(std::size_t place, const PackedPosition& position) {
    if (place == positions_.size() && !position_by_id_) [[likely]] {
      positions_.Add(QuarionNODE{position});
      return;
    }
    SetPositionApart(place, position);
  }
  /// The same, to be written at once: the reader fills a node's position here.
  PackedPosition& OwnPositionAt(std::size_t place) {
    if (position_by_id_) [[unlikely]] {
      KeepPositionAt(place);
      return kept_positions_.at(place);
    }
    while (positions_.size() <= place) positions_.Add();
    return positions_[place].position;
  }

  /// Where a node's position comes from once the mesh has handed its positions over: `by_id(id)`
  /// gives that of the node of the id, wherever the caller has copied it.
  using PositionById = std::function<std::array<double, 3>(std::uint32_t id)>;
  /// For a caller that has copied, bit for bit, the position of the node at each place of `nodes`
  /// into a node of the same id that `by_id` finds, but for the places `kept` and those that the
  /// pool leaves out: the mesh releases its positions and keeps only those, and from now on gives
  /// every other node the position that `by_id` gives for its id. Before the caller changes the
  /// position or the id of a node that `by_id` finds, it calls KeepPositionAt for the node of
  /// that id; a write to a node of the mesh (OwnPositionAt, a change of id) keeps its position
  /// first on its own. `by_id` has to stay callable for as long as positions are read. Nothing
  /// is handed over twice: a second call only adds the places kept.
  void HandOverPositions(std::span<const std::size_t> kept, PositionById by_id) {
    const auto keep = [&](std::size_t place) {
      if (position_by_id_) return KeepPositionAt(place);
      kept_positions_.try_emplace(place, PositionAt(place));
    };
    for (const std::size_t place : kept) keep(place);
    if (nodes.left_out_count() != 0) {
      for (std::size_t place = 0; place < nodes.size(); ++place) {
        if (nodes.IsLeftOut(place)) keep(place);
      }
    }
    if (position_by_id_) return;
    position_by_id_ = std::move(by_id);
    positions_.Clear();
  }
  /// HandOverPositions for a caller that makes a node of each node of `nodes`, of the same id and
  /// at the same place, of the records that hold their positions: the mesh moves those records
  /// into `into`, which must be empty, as they lie, rather than have them copied and then release
  /// them. False, with nothing handed over, unless every node is given a position and the pool
  /// leaves none out, and the mesh has not handed its positions over before.
  bool HandOverPositionRecords(ChunkedPool<QuarionNODE>& into, PositionById by_id) {
    if (position_by_id_ || positions_.size() != nodes.size() || nodes.left_out_count() != 0) {
      return false;
    }
    into.TakeOver(positions_);
    position_by_id_ = std::move(by_id);
    return true;
  }
  /// Keeps the position of the node at this place with the mesh, as it is now, whatever later
  /// happens to the node that gave it; nothing before HandOverPositions, which has them all.
  void KeepPositionAt(std::size_t place) {
    if (!position_by_id_ || kept_positions_.contains(place)) return;
    kept_positions_.emplace(place, HandedOverPositionAt(place));
  }
  /// Ends what HandOverPositions began: the mesh holds every position again, as it gives it now.
  void TakePositionsBack() {
    if (!position_by_id_) return;
    for (std::size_t place = 0; place < nodes.size(); ++place)
      positions_.Add(QuarionNODE{HandedOverPositionAt(place)});
    position_by_id_ = nullptr;
    kept_positions_.clear();
  }
  bool positions_handed_over() const { return !!position_by_id_; }

 private:
  [[gnu::cold, gnu::noinline]] void SetPositionApart(std::size_t place,
                                                     const PackedPosition& position) {
    OwnPositionAt(place) = position;
  }
  std::array<double, 3> HandedOverPositionAt(std::size_t place) const {
    const auto kept = kept_positions_.find(place);
    if (kept != kept_positions_.end()) return kept->second.ToArray();
    return place < nodes.size() ? position_by_id_(nodes[place].id) : std::array<double, 3>{};
  }

  /// By place, until they are handed over.
  ChunkedPool<QuarionNODE> positions_;
  PositionById position_by_id_;
  /// By place, once they are: a map whose entries stay where they are, as OwnPositionAt gives one
  /// out.
  std::unordered_map<std::size_t, PackedPosition> kept_positions_;

 public:
  /// The codes of the nodes whose cards give a TC or RC other than 0, by ascending position of
  /// the node.
  std::vector<DynaNodeCodes> node_codes;
  /// Null for a node whose card gives neither code, or zeros.
  const DynaNodeCodes* CodesOf(const DynaNODE& node) const {
    CodesCursor cursor;
    return CodesOf(node, cursor);
  }
  /// Where the last answer of `CodesOf` lay. A walk that asks node after node in their order is
  /// answered from it without a search; it is checked before use, so a stale one only costs the
  /// search.
  struct CodesCursor {
    std::uintptr_t block = 0;  ///< the address of the first record of the last node's block
    std::size_t block_index = 0;
    std::size_t codes = 0;  ///< the position in `node_codes` of the next code to expect
  };
  const DynaNodeCodes* CodesOf(const DynaNODE& node, CodesCursor& cursor) const {
    if (node_codes.empty()) return nullptr;
    const std::optional<std::size_t> index = IndexOf(node, cursor);
    if (!index) return nullptr;
    std::size_t at = cursor.codes;
    const auto index_at = [&](std::size_t position) { return node_codes[position].node_index; };
    const bool fits = at <= node_codes.size() && (at == 0 || index_at(at - 1) < *index) &&
                      (at == node_codes.size() || index_at(at) >= *index);
    if (!fits) {
      at = static_cast<std::size_t>(
          std::ranges::lower_bound(node_codes, *index, {}, &DynaNodeCodes::node_index) -
          node_codes.begin());
    }
    if (at == node_codes.size() || index_at(at) != *index) {
      cursor.codes = at;
      return nullptr;
    }
    cursor.codes = at + 1;
    return &node_codes[at];
  }

 private:
  std::optional<std::size_t> IndexOf(const DynaNODE& node, CodesCursor& cursor) const {
    constexpr std::size_t kBlock = MeshPool<DynaNODE>::kBlockSize;
    const auto address = reinterpret_cast<std::uintptr_t>(&node);
    if (cursor.block != 0 && address >= cursor.block &&
        address < cursor.block + kBlock * sizeof(DynaNODE)) {
      const std::size_t index = cursor.block_index + (address - cursor.block) / sizeof(DynaNODE);
      if (index < nodes.size() && &nodes[index] == &node) return index;
    }
    const std::optional<std::size_t> index = nodes.IndexOf(&node);
    if (index) {
      const std::size_t in_block = *index % kBlock;
      cursor.block = address - in_block * sizeof(DynaNODE);
      cursor.block_index = *index - in_block;
    }
    return index;
  }

 public:
  /// The element keywords as the deck writes them, for the records whose options do not spell
  /// their keyword (ElemBeam::spelling, ElemSolid::spelling); they never move.
  std::deque<std::string> element_keywords;
  /// The spelling of a record of this keyword, which is added if it is new: 0, the options',
  /// once no more are held.
  std::uint16_t SpellingOf(std::string_view keyword) {
    const auto found = std::ranges::find(element_keywords, keyword);
    if (found != element_keywords.end()) {
      return static_cast<std::uint16_t>(found - element_keywords.begin() + 1);
    }
    if (element_keywords.size() == std::numeric_limits<std::uint16_t>::max()) return 0;
    element_keywords.emplace_back(keyword);
    return static_cast<std::uint16_t>(element_keywords.size());
  }

  /// Those of the shells that have more than one card; they never move.
  std::deque<DynaShellCards> shell_cards;
  /// What the cards behind a shell's first give: zeros for a shell of one card.
  const DynaShellCards& CardsOf(const ElemShell& shell) const {
    static constexpr DynaShellCards kNone;
    if (!shell.Has(ElemShell::kCards)) return kNone;
    if (&shell == last_cards_.shell) return *last_cards_.cards;
    const DynaShellCards& cards = shell_cards[card_places_.At(PositionOf(shell)) - 1];
    last_cards_ = {&shell, &cards};
    return cards;
  }
  /// The same, to be filled: made for a shell that has none yet.
  DynaShellCards& OwnCardsOf(ElemShell& shell) {
    const std::size_t position = PositionOf(shell);
    if (!shell.Has(ElemShell::kCards)) {
      shell_cards.emplace_back();
      card_places_.Set(position, static_cast<std::uint32_t>(shell_cards.size()));
      shell.options |= ElemShell::kCards;
    }
    DynaShellCards& cards = shell_cards[card_places_.At(position) - 1];
    last_cards_ = {&shell, &cards};
    return cards;
  }

 private:
  /// Readers ask for the cards of one shell field after field, and of shell after shell: the
  /// block of the last answer is kept, and checked before use.
  std::size_t PositionOf(const ElemShell& shell) const {
    constexpr std::size_t kBlock = MeshPool<ElemShell>::kBlockSize;
    const MeshPool<ElemShell>& pool = elements<ElemShell>();
    const auto address = reinterpret_cast<std::uintptr_t>(&shell);
    if (address >= shell_block_.first && address < shell_block_.first + kBlock * sizeof(ElemShell)) {
      const std::size_t position =
          shell_block_.position + (address - shell_block_.first) / sizeof(ElemShell);
      if (position < pool.size() && &pool[position] == &shell) [[likely]] return position;
    }
    const std::size_t position = pool.IndexOf(&shell).value();
    const std::size_t in_block = position % kBlock;
    shell_block_ = {address - in_block * sizeof(ElemShell), position - in_block};
    return position;
  }
  /// The shell whose cards were asked for last, as readers ask for field after field of one. A
  /// record made at its address later is told apart by kCards, and gets its cards through
  /// OwnCardsOf, which keeps them here.
  struct LastCards {
    const ElemShell* shell = nullptr;
    const DynaShellCards* cards = nullptr;
  };
  mutable LastCards last_cards_;
  /// The address and position of the first shell of the block that PositionOf found last.
  struct ShellBlock {
    std::uintptr_t first = 0;
    std::size_t position = 0;
  };
  mutable ShellBlock shell_block_;

  /// For the shells that have further cards, 1 + the place of those in `shell_cards`, by the
  /// shell's position in its pool: an array for each block of shells of which one has any. An
  /// entry is good while its shell says kCards, which a shell made in its place has not.
  class CardPlaces {
   public:
    static constexpr std::size_t kBlockSize = MeshPool<ElemShell>::kBlockSize;

    std::uint32_t At(std::size_t position) const {
      return blocks_[position / kBlockSize][position % kBlockSize];
    }
    void Set(std::size_t position, std::uint32_t place) {
      const std::size_t block = position / kBlockSize;
      if (block >= blocks_.size()) blocks_.resize(block + 1);
      if (!blocks_[block]) blocks_[block] = std::make_unique<std::uint32_t[]>(kBlockSize);
      blocks_[block][position % kBlockSize] = place;
    }

   private:
    std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
  };
  CardPlaces card_places_;

 public:
  /// Those of the shells whose cards give nodes past the fourth; they never move.
  std::deque<std::array<std::uint32_t, 8>> shell_nodes;

  /// All node slots of the element's class, unused ones 0: four for a shell whose card gives no
  /// more, eight for one that does.
  std::span<std::uint32_t> NodeIdsOf(GeneralElement& element) {
    // Most elements of a large mesh are shells, whose class is known without a visit.
    if (element.code == DynaElementCode::kShell) {
      auto& shell = static_cast<ElemShell&>(element);
      if (shell.Has(ElemShell::kCards)) [[unlikely]] {
        if (const std::uint32_t slots = CardsOf(shell).node_slots) {
          return shell_nodes[slots - 1];
        }
      }
      return shell.nodes;
    }
    return VisitDynaElement(element, [](auto& own) { return std::span<std::uint32_t>(own.nodes); });
  }
  std::span<const std::uint32_t> NodeIdsOf(const GeneralElement& element) const {
    return const_cast<DynaMesh*>(this)->NodeIdsOf(const_cast<GeneralElement&>(element));
  }
  /// Gives the shell eight node slots of its own, if it has but four: the four are copied into
  /// them. Returns the eight.
  std::span<std::uint32_t, 8> OwnEightNodeIdsOf(ElemShell& shell) {
    DynaShellCards& cards = OwnCardsOf(shell);
    if (cards.node_slots == 0) {
      std::array<std::uint32_t, 8>& slots = shell_nodes.emplace_back();
      std::ranges::copy(shell.nodes, slots.begin());
      shell.nodes = {};
      cards.node_slots = static_cast<std::uint32_t>(shell_nodes.size());
    }
    return shell_nodes[cards.node_slots - 1];
  }

  /// Where the cards behind the elements' first stand.
  ElementCardLines element_card_lines;

  /// The include that holds the element, which its pool keeps.
  std::uint32_t IncludeOf(const GeneralElement& element) const {
    return VisitDynaElement(element, [&]<class Element>(const Element& own) {
      return elements<Element>().IncludeOf(own);
    });
  }

  template <class Element>
  MeshPool<Element>& elements() {
    return std::get<MeshPool<Element>>(elements_);
  }
  template <class Element>
  const MeshPool<Element>& elements() const {
    return std::get<MeshPool<Element>>(elements_);
  }

  /// Calls `visit` with each element pool, in the order of the entity types they serve. The
  /// composite shells, which serve none, come last.
  template <class Visitor>
  void ForEachElementPool(Visitor&& visit) {
    std::apply([&](auto&... pools) { (visit(pools), ...); }, elements_);
  }

 private:
  template <class... Elements>
  using Pools = std::tuple<MeshPool<Elements>...>;

  Pools<ElemDisc, ElemBeam, ElemSeat, ElemShell, ElemSolid, ElemTShell, ElemPlotel, ElemSPH,
        ElemShellComposite>
      elements_;
};

/// An assembly that the pre-processor keeps in "$TQASSEM" comment lines.
struct TQAssembly {
  std::uint32_t id = 0;
  std::uint32_t include_id = 0;
  std::uint32_t color = 0;
  std::string name;
  std::vector<std::uint32_t> components;
  std::vector<std::uint32_t> assemblies;
};

/// An LS-DYNA model: everything that one read produced, and all that is added to it later. Nothing
/// of it outlives the object, and its records never move. See read_deck.hpp for making one.
struct DynaModel {
  /// Adds an include numbered one above the highest so far.
  SubModel& AddInclude(std::uint32_t parent_id) {
    SubModel& include = includes.Add();
    include.id = static_cast<std::uint32_t>(includes.size());
    include.parent_id = parent_id;
    parameters.SetParentScope(include.id, parent_id);
    return include;
  }

  DynaMesh mesh;
  /// The keywords that have descriptors, by entity type.
  KeywordTable keywords;
  /// Instances that are no part of the model, such as those whose id a parameter fails to give.
  KeywordTable::List left_out_keywords;
  tqDynaParamEvaluationImplHandler parameters;
  /// Include n is at position n - 1. The deck itself is include 0 and has no record.
  ChunkedPool<SubModel> includes;
  ChunkedPool<TQAssembly> assemblies;

  /// The descriptors of the keywords; null when the read failed before they were loaded.
  const CFGKernel* kernel = nullptr;
  /// False when the read was stopped by an error. What had been read until then is there.
  bool is_complete = true;
  /// False when the deck could not be opened, so that nothing of it was read.
  bool is_opened = false;
  /// Keyword instances that the read told of and left out of the model: those of keywords that
  /// are not read, and the elements of keywords that are read but not kept. With
  /// `left_out_keywords`, what the deck gives that no conversion can reach.
  std::size_t unread_instances = 0;
  /// How many filed instances had a field refused (`NOXPreObject::HasRefusedField`): none in most
  /// decks, where the conversion then looks for none.
  std::size_t refused_instances = 0;
  /// The nodes and elements that the read left out for a field it refused, which no pool holds.
  RefusedRecords refused_records;
  /// The line of each card of the instances of more than one line.
  CardLines card_lines;
  /// The read orders of the instances behind which a keyword stood that filed none (a mesh
  /// keyword, one that is not read), ascending and each once: instances of orders that follow one
  /// another lie next to each other in the deck unless the first is here.
  std::vector<std::uint32_t> keywords_between;
  /// The comments at the top of the deck, without their '$'.
  KeptLines header_lines;
  /// The line of the first *TITLE, which the model has no place for, and where it stands.
  struct Title {
    std::string text;
    std::string file;
    std::uint32_t line = 0;
  } title;
};

}  // namespace quarion
