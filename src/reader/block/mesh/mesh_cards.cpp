#include "reader/block/mesh/mesh_cards.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "reader/block/block_model.hpp"
#include "reader/block/mesh/element_fields.hpp"
#include "reader/block/mesh/mesh_card_scanner.hpp"
#include "reader/mesh/card_crew.hpp"
#include "reader/mesh/plain_fields.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using namespace mesh_cards_internal;

/// The elements of a keyword line that gives no part, as /SHELL or /SHELL/&P of a P of 0, have
/// none: told once for the keyword line, at its first element. A part that was refused, or whose
/// parameter has no value, is told as such.
[[gnu::cold]] void TellNoPart(const FieldReader& fields, const KeywordInteger& part) {
  if (part.refused || (part.parameter && part.parameter->failed)) return;
  const DeckReader& deck = fields.deck();
  deck.ReportError(BlockMessage::kElementsWithoutPart,
                   part.parameter ? Printf("%s names parameter %s, whose value %.15g gives part 0",
                                           deck.keyword_text(), part.parameter->name,
                                           part.parameter->GetRealValue())
                                  : Printf("%s gives no part", deck.keyword_text()));
}

/// A mesh keyword line gives its block's part, a shell's unit, or a node block's unit: the
/// words behind those, as 3/4 of /SHELL/1/2/3/4, have no meaning in the format. They are told,
/// once for the line, rather than passed over without a word. `ids` names what the line gave.
void TellWordsBehindIds(const FieldReader& fields, std::string_view ids) {
  const DeckLine& line = fields.deck().line();
  const std::string_view rest = Trim(line.rest(), "/ \t\r");
  if (rest.empty()) [[likely]]
    return;
  AddBlockMessage(BlockMessage::kWordsBehindKeywordIds, MessageLevel::kWarning,
                  fields.deck().Place(),
                  Printf("%s holds %s behind its %s", fields.deck().keyword_text(), rest, ids));
}

template <class Element>
void ReadElements(FieldReader& fields, std::uint32_t object_class) {
  constexpr bool kHasUnit = kHasSideFields<Element>;
  const KeywordInteger part = fields.ReadIntegerFieldWithParameter();
  const KeywordInteger unit = kHasUnit ? fields.ReadIntegerFieldWithParameter() : KeywordInteger();
  TellWordsBehindIds(fields, kHasUnit ? "part and unit ids" : "part id");

  MeshPool<Element>& pool = fields.model().mesh.template elements<Element>();
  MeshCards cards(fields, type_code::kElement, object_class);
  cards.SetRecordLayout(RecordLayoutOf<Element>());
  if (!cards.First()) return;
  bool is_first = true;
  do {
    const std::uint32_t id = cards.Id();
    Element& element = pool.AddInPart(cards.include_id(), part.value, id);
    cards.NotePlace(pool);
    if constexpr (kHasUnit) {
      if (unit.value != 0) SetShellUnit(pool, pool.size() - 1, unit.value);
    }
    if (id == 0) [[unlikely]] {
      if (is_first) cards.HoldComments();
      ReadFields(cards, element, pool);
      pool.RemoveLast();
      continue;
    }
    if (std::exchange(is_first, false)) {
      if (part.value == 0) [[unlikely]]
        TellNoPart(fields, part);
      cards.GiveCommentsTo(&element);
      cards.LinkKeywordField(part, "collector", 0);
      cards.LinkKeywordField(unit, {}, attribute_key::kUnit);
    }
    ReadFields(cards, element, pool);
    if constexpr (kIsOneLine<Element>) {
      ReadPlainElements(cards, pool, unit.value);
    }
  } while (cards.Next());
}

struct ElementKeyword {
  ElementCode code;
  void (*read)(FieldReader&, std::uint32_t);
  /// How parameter uses name the class; see BlockObjectTypeNames.
  std::uint32_t object_class;
};

template <class Element>
constexpr ElementKeyword KeywordOf(std::uint32_t object_class) {
  return {Element::kCode, ReadElements<Element>, object_class};
}

constexpr ElementKeyword kElementKeywords[] = {
    KeywordOf<QuarionBeam>(2),     KeywordOf<QuarionSpring>(3),   KeywordOf<QuarionTruss>(4),
    KeywordOf<QuarionRivet>(6),    KeywordOf<QuarionSh3n>(7),     KeywordOf<QuarionShell>(8),
    KeywordOf<QuarionQuad>(9),     KeywordOf<QuarionBrick>(10),   KeywordOf<QuarionTetra10>(10),
    KeywordOf<QuarionShell16>(10), KeywordOf<QuarionBrick20>(15), KeywordOf<QuarionXelem>(16),
    KeywordOf<QuarionTria>(17),    KeywordOf<QuarionSPHCEL>(26),
};

/// A node card converted where it lies.
struct NodeCard {
  std::uint32_t id;
  std::array<double, 3> position;
};

/// The nodes of the cards that follow, for as long as they are cards of their id and position in
/// plain numbers, as nearly all are.
void ReadPlainNodes(MeshCards& cards, MeshPool<QuarionNODE>& pool, std::uint32_t unit_id) {
  const std::uint32_t include_id = cards.include_id();
  WithPlainWidths(cards, [&](auto narrow, auto wide) {
    constexpr std::size_t kLength = narrow + 3 * wide;
    // Inlined into both loops that call it, as the call would cost a fifth of a card.
    const auto convert = [narrow, wide] [[gnu::always_inline]] (const char* line,
                                                                NodeCard& card) -> std::size_t {
      // An id whose digits go on into X is read field by field, which tells it.
      if (!NOXInputFile::IsLineEnd(line[kLength]) || !ReadPlainUnsigned({line, narrow}, card.id) ||
          card.id == 0 || IsDigit(line[narrow])) {
        return 0;
      }
      // The fixed-point shape of nearly every coordinate in place, three at once.
      if (plain_fields_internal::ReadThreeFixedPoints(line + narrow, wide, card.position))
          [[likely]] {
        return kLength;
      }
      // Any other shape through the call, field by field.
      for (std::size_t axis = 0; axis < 3; ++axis) {
        if (!ReadPlainReal({line + narrow + axis * wide, wide}, card.position[axis])) return 0;
      }
      return kLength;
    };
    const auto add = [&](const NodeCard& card) {
      QuarionNODE& node = pool.AddIdIn(include_id, card.id);
      if (unit_id != 0) SetNodeUnit(pool, pool.size() - 1, unit_id);
      node.position = card.position;
    };
    // The cards converted side by side come a piece at a time: their records are made a block of
    // the pool at a time, with what the pool learns of each add once for the lot.
    const auto add_all = [&](std::span<const NodeCard> piece) {
      while (!piece.empty()) {
        const std::size_t first = pool.size();
        const std::span<QuarionNODE> nodes =
            pool.AddSomeIn(
                include_id, piece.size(),
                [&](std::size_t i) { return QuarionNODE{.position = piece[i].position}; },
                [&](std::size_t i) { return piece[i].id; });
        if (unit_id != 0) {
          for (std::size_t i = 0; i < nodes.size(); ++i) SetNodeUnit(pool, first + i, unit_id);
        }
        piece = piece.subspan(nodes.size());
      }
    };
    // The records of a long run's pieces are made on the crew that converted them, each thread
    // the records of whole blocks of the pool, in the places that the counts of the pieces give.
    const auto add_on_crew = [&](std::span<const std::span<const NodeCard>> pieces) {
      std::size_t count = 0;
      for (const std::span<const NodeCard> piece : pieces) count += piece.size();
      const std::size_t first = pool.size();
      CardCrew& crew = CardCrew::Get();
      pool.AddManyIn(
          include_id, count, 2 * crew.thread_count(),
          [&crew](std::size_t jobs, const std::function<void(std::size_t)>& job) {
            crew.Run(jobs, job);
          },
          [pieces](std::size_t from, std::size_t to, QuarionNODE* nodes, std::uint32_t* ids) {
            // The piece of the `from`th card, and its first card's place among them all.
            std::size_t piece = 0;
            std::size_t piece_first = 0;
            while (from >= piece_first + pieces[piece].size()) piece_first += pieces[piece++].size();
            for (std::size_t i = from; i < to;) {
              const std::span<const NodeCard> cards = pieces[piece];
              const std::size_t end = std::min(to, piece_first + cards.size());
              for (; i < end; ++i) {
                const NodeCard& card = cards[i - piece_first];
                std::construct_at(nodes++, QuarionNODE{.position = card.position});
                *ids++ = card.id;
              }
              piece_first += cards.size();
              ++piece;
            }
          });
      if (unit_id != 0) {
        for (std::size_t i = first; i < pool.size(); ++i) SetNodeUnit(pool, i, unit_id);
      }
    };
    // Cards of one line length are converted where their records go, each block of the pool by
    // one thread, in a single run of the crew; the first card not of that length and line end, or
    // that `convert` refuses, ends them, and the records from it on are undone.
    const auto add_even = [&](const EvenCards& even) -> std::size_t {
      static_assert(std::is_trivially_destructible_v<QuarionNODE>);
      const std::size_t first = pool.size();
      const std::size_t line_end = even.stride - even.length;
      std::atomic<std::size_t> refused{even.count};
      CardCrew& crew = CardCrew::Get();
      pool.AddManyIn(
          include_id, even.count, 2 * crew.thread_count(),
          [&crew](std::size_t jobs, const std::function<void(std::size_t)>& job) {
            crew.Run(jobs, job);
          },
          [&](std::size_t from, std::size_t to, QuarionNODE* nodes, std::uint32_t* ids) {
            std::size_t i = from;
            if (refused.load(std::memory_order_relaxed) > from) {
              const char* line = even.first + from * even.stride;
              for (; i < to; ++i, line += even.stride) {
                NodeCard card;
                if (convert(line, card) != even.length ||
                    NOXInputFile::TerminatorLength(line + even.length) != line_end) [[unlikely]] {
                  std::size_t seen = refused.load(std::memory_order_relaxed);
                  while (i < seen && !refused.compare_exchange_weak(seen, i)) continue;
                  break;
                }
                std::construct_at(nodes++, QuarionNODE{.position = card.position});
                *ids++ = card.id;
              }
            }
            // Records to be undone, left unmade; ids in one stretch, for the pool's blocks.
            for (; i < to; ++i) *ids++ = static_cast<std::uint32_t>(i + 1);
          });
      const std::size_t taken = refused.load(std::memory_order_relaxed);
      pool.RemoveFrom(first + taken);
      if (unit_id != 0) {
        for (std::size_t i = first; i < pool.size(); ++i) SetNodeUnit(pool, i, unit_id);
      }
      return taken;
    };
    const auto read = [&] [[gnu::always_inline]] (const char* line) {
      NodeCard card;
      const std::size_t length = convert(line, card);
      if (length != 0) add(card);
      return length;
    };
    cards.ReadPlainCards<NodeCard, true>(pool, kLength, kLength, convert,
                                         Overloads{add, add_all, add_on_crew, add_even}, read);
  });
}

}  // namespace

void ReadNodeBlock(FieldReader& fields) {
  const KeywordInteger unit = fields.ReadIntegerFieldWithParameter();
  TellWordsBehindIds(fields, "unit id");

  MeshPool<QuarionNODE>& pool = fields.model().mesh.nodes;
  MeshCards cards(fields, type_code::kNode, 0);
  if (!cards.First()) return;
  bool is_first = true;
  do {
    const std::uint32_t id = cards.Id();
    QuarionNODE& node = pool.AddIdIn(cards.include_id(), id);
    cards.NotePlace(pool);
    if (unit.value != 0) SetNodeUnit(pool, pool.size() - 1, unit.value);
    if (id == 0) [[unlikely]] {
      if (is_first) cards.HoldComments();
      cards.Position(node);
      pool.RemoveLast();
      continue;
    }
    if (std::exchange(is_first, false)) {
      cards.GiveCommentsTo(&node);
      if (unit.value > 0) cards.LinkKeywordField(unit, {}, attribute_key::kUnit);
    }
    cards.Position(node);
    ReadPlainNodes(cards, pool, unit.value);
  } while (cards.Next());
}

void ReadCnodeBlock(FieldReader& fields) {
  const std::string word = fields.deck().line().ReadKeywordToken(100);
  fields.NameFields(Printf("the keyword line %s", fields.deck().keyword_text()));
  const double search_value = fields.ToReal(word, nullptr).value_or(0);
  fields.NameFields({});
  const KeywordInteger unit = fields.ReadIntegerFieldWithParameter();
  TellWordsBehindIds(fields, "value and unit id");

  MeshCards cards(fields, type_code::kNode, 0);
  MeshPool<CnodeRecord>& pool = fields.model().mesh.cnodes;
  for (bool more = cards.First(); more; more = cards.Next()) {
    const std::uint32_t id = cards.UnlinkedId();
    CnodeRecord& node = pool.AddIdIn(cards.include_id(), id);
    cards.NotePlace(pool);
    if (unit.value != 0) SetNodeUnit(pool, pool.size() - 1, unit.value);
    node.search_value = search_value;
    cards.Position(node);
    if (id == 0) [[unlikely]]
      pool.RemoveLast();
  }
}

bool ReadElementBlock(FieldReader& fields, int keyword_code) {
  const auto keyword =
      std::ranges::find(kElementKeywords, ElementCode(keyword_code), &ElementKeyword::code);
  if (keyword == std::end(kElementKeywords)) return false;
  keyword->read(fields, keyword->object_class);
  return true;
}

void ReadShellLevelBlock(FieldReader& fields) {
  DeckReader& deck = fields.deck();
  RawKeyword& keyword = fields.model().raw_keywords.emplace_back();
  keyword.include_id = deck.level().include_id;
  do {
    keyword.lines.emplace_back(deck.line().text());
    deck.ReadNextDeckLine();
  } while (deck.AtCard());
}

}  // namespace quarion
