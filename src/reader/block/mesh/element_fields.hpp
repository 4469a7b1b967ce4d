#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "reader/block/block_model.hpp"
#include "reader/block/mesh/element_runs_ahead.hpp"
#include "reader/block/mesh/mesh_card_scanner.hpp"
#include "reader/mesh/plain_fields.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The fields of each class of element card, read through the scanner card by card, or where they
// lie for the runs of plain one-line cards.

namespace quarion::mesh_cards_internal {

// The layouts of the element cards, from the field behind the id on. A card of one line holds the
// nodes, then what ReadAfterNodes reads.

template <class Element>
constexpr bool kIsOneLine =
    !std::is_same_v<Element, QuarionTetra10> && !std::is_same_v<Element, QuarionShell16> &&
    !std::is_same_v<Element, QuarionBrick20> && !std::is_same_v<Element, QuarionXelem> &&
    !std::is_same_v<Element, QuarionSPHCEL>;

/// The layout of the cards of an element record, as ReadFields reads them.
template <class Element>
constexpr RecordLayout RecordLayoutOf() {
  using Tail = RecordLayout::Tail;
  constexpr auto kNodes = static_cast<std::uint8_t>(std::tuple_size_v<decltype(Element::nodes)>);
  if constexpr (std::is_same_v<Element, QuarionTetra10>) {
    return {{0, 10}};
  } else if constexpr (std::is_same_v<Element, QuarionShell16>) {
    return {{8, 4, 4}};
  } else if constexpr (std::is_same_v<Element, QuarionBrick20>) {
    return {{8, 8, 4}};
  } else if constexpr (std::is_same_v<Element, QuarionXelem>) {
    return {{}, Tail::kNodeGroup};
  } else if constexpr (std::is_same_v<Element, QuarionSPHCEL>) {
    return {{}, Tail::kCell};
  } else if constexpr (std::is_same_v<Element, QuarionBeam>) {
    return {{kNodes}, Tail::kBeam};
  } else if constexpr (std::is_same_v<Element, QuarionSpring>) {
    return {{kNodes}, Tail::kSpring};
  } else if constexpr (kHasSideFields<Element>) {
    return {{kNodes}, Tail::kShell};
  } else {
    return {{kNodes}};
  }
}

/// The card of a record whose line ends with its nodes, read where it lies: each field behind is
/// blank, as MeshCards reads it.
struct BlankTail {
  static constexpr bool AtLineEnd() { return true; }
  static void Skip(int) {}
  static std::uint32_t Unsigned(std::string_view) { return 0; }
  static double OptionalReal(std::uint32_t) { return kUnsetElementReal; }
  int version() const { return deck_version; }
  int deck_version;
};

/// The fields behind the nodes of a card read where it lies, from the line's own bytes: blanks,
/// and plain numbers in their fixed columns of the narrow width `Narrow`, as MeshCards takes them.
/// Any other field, and a card that its layout does not read to its line end, fails it: that card
/// is left to MeshCards. Each byte up to the line end is taken by a field that holds no line end,
/// so the first line end of the line is `end` when the card is read.
template <std::size_t Narrow>
class PlacedTail {
 public:
  PlacedTail(const char* line, std::size_t cursor, std::size_t end, int version)
      : line_(line), cursor_(cursor), end_(end), version_(version) {}

  [[gnu::always_inline]] bool AtLineEnd() const { return cursor_ == end_; }
  /// Fields whose values the layout does not take: blanks only.
  [[gnu::always_inline]] void Skip(int count) {
    for (int i = 0; i < count; ++i) plain_ &= IsBlank(Take<Narrow>());
  }
  [[gnu::always_inline]] std::uint32_t Unsigned(std::string_view) {
    const std::string_view field = Take<Narrow>();
    std::uint32_t value = 0;
    plain_ &= field.empty() || ReadPlainUnsigned(field, value) || ReadPlainDigits(field, value);
    return value;
  }
  [[gnu::always_inline]] double OptionalReal(std::uint32_t) {
    const std::string_view field = Take<2 * Narrow>();
    double value = kUnsetElementReal;
    // The fixed-point shape of nearly every value in place, any other through the call.
    plain_ &=
        (field.size() == 2 * Narrow &&
         plain_fields_internal::ReadFixedPoint(field.data(), field.data() + field.size(), value)) ||
        ReadPlainReal(field, value) || IsBlank(field);
    return value;
  }
  int version() const { return version_; }

  /// Whether the card was read to its line end, every field plain.
  bool IsRead() const { return plain_ && AtLineEnd(); }

 private:
  template <std::size_t Width>
  [[gnu::always_inline]] std::string_view Take() {
    // A whole field, but at the line end.
    const std::size_t length = end_ - cursor_ >= Width ? Width : end_ - cursor_;
    const std::string_view field(line_ + cursor_, length);
    cursor_ += length;
    return field;
  }
  /// Eight bytes at a time while there are eight.
  [[gnu::always_inline]] static bool IsBlank(std::string_view field) {
    using namespace plain_fields_internal;
    std::size_t at = 0;
    std::uint64_t others = 0;
    for (; at + 8 <= field.size(); at += 8) others |= LoadEight(field.data() + at) ^ kBlanks;
    for (; at < field.size(); ++at) others |= static_cast<unsigned char>(field[at] ^ ' ');
    return others == 0;
  }

  const char* line_;
  std::size_t cursor_;
  std::size_t end_;
  int version_;
  bool plain_ = true;
};

/// The place of the first line end in `line` from `from` up to `last`, both included; `last` + 1
/// if there is none.
inline std::size_t FindLineEnd(const char* line, std::size_t from, std::size_t last) {
#if defined(__SSE2__)
  // Sixteen bytes at a time; the last look ends at `last`, over bytes already seen.
  for (std::size_t at = from; at <= last; at += 16) {
    const std::size_t start = std::min(at, last + 1 - 16);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + start));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))) >>
        (at - start));
    if (ends != 0) return at + static_cast<std::size_t>(std::countr_zero(ends));
  }
  return last + 1;
#else
  std::size_t at = from;
  while (at <= last && !NOXInputFile::IsLineEnd(line[at])) ++at;
  return at;
#endif
}

// The pool is that of the record, for the fields that it keeps apart.

template <class Card, ElementCode Code, std::size_t NodeCount, std::size_t ChunkSize>
void ReadAfterNodes(Card&, ElementRecord<Code, NodeCount, ChunkSize>&, auto&) {}

/// The shell is the last of the pool, its unit already set.
template <class Card, ElementCode Code, std::size_t NodeCount>
[[gnu::always_inline]] inline void ReadAfterNodes(Card& card, ShellRecord<Code, NodeCount>&,
                                                  MeshPool<ShellRecord<Code, NodeCount>>& pool) {
  // As nearly every card of a mesh, one that ends with its nodes: the fields behind are blank.
  if (card.AtLineEnd()) [[likely]]
    return;
  double phi_z = kUnsetElementReal;
  if (card.version() < 2017) {
    card.Skip(7 - NodeCount);
  } else {
    card.Skip(5 - NodeCount);
    phi_z = card.OptionalReal(attribute_key::kPhiZ);
  }
  const double thickness = card.OptionalReal(attribute_key::kThickness);
  SetShellReals(pool, pool.size() - 1, thickness, phi_z);
}

template <class Card>
void ReadAfterNodes(Card& card, QuarionBeam& beam, auto&) {
  if (card.AtLineEnd()) {
    beam.orientation.fill(kUnsetElementReal);
    return;
  }
  for (std::uint32_t axis = 0; axis < 3; ++axis) {
    beam.orientation[axis] = card.OptionalReal(attribute_key::kBeamVx + axis);
  }
}

template <class Card>
void ReadAfterNodes(Card& card, QuarionSpring& spring, auto&) {
  card.Skip(4);
  spring.skew_id = card.Unsigned("skew_ID");
}

template <class Card>
void ReadAfterNodes(Card&, QuarionBrick& brick, auto&) {
  brick.SetSolidKind();
}

template <class Element>
requires kIsOneLine<Element>
void ReadFields(MeshCards& card, Element& element, MeshPool<Element>& pool) {
  card.Nodes(element);
  ReadAfterNodes(card, element, pool);
}

void ReadFields(MeshCards& card, QuarionTetra10& tetra, auto&) {
  if (card.Continue()) card.Nodes(tetra);
}

/// Eight nodes, then a line with those up to `third_line_start`, then a line with the rest.
template <class Element>
void ReadThreeLines(MeshCards& card, Element& element, int third_line_start) {
  card.Nodes(element, 0, 8);
  if (!card.Continue()) return;
  card.Nodes(element, 8, third_line_start);
  if (card.Continue()) card.Nodes(element, third_line_start);
}

void ReadFields(MeshCards& card, QuarionShell16& shell, auto&) { ReadThreeLines(card, shell, 12); }
void ReadFields(MeshCards& card, QuarionBrick20& brick, auto&) { ReadThreeLines(card, brick, 16); }

void ReadFields(MeshCards& card, QuarionXelem& element, auto&) {
  element.node_group_id = card.Unsigned("dependentnodeset");
}

void ReadFields(MeshCards& card, QuarionSPHCEL& cell, auto&) {
  cell.flag = card.Integer("Flag");
  cell.mass = card.Real("MASS");
}

/// The id and nodes of the element card at `line`, where its fields up to its line end, or all of
/// them, are the id and nodes in plain numbers, as nearly all are: the length of those fields, at
/// whose end either the line ends or further fields begin. 0 for any other card. The line has the
/// bytes of all the fields, and one more, behind it.
template <std::size_t Count>
[[gnu::always_inline]] inline std::size_t ReadPlainElementCard(
    const char* line, std::size_t width, std::array<std::uint32_t, Count>& numbers) {
  // Every field, without a look for the line end among them: a plain field holds none, so where
  // all are plain, the line ends behind them or goes on with the fields behind the nodes.
  bool is_plain = true;
  // Unrolled, so that each pair's place is a constant offset from the line's.
#pragma GCC unroll 8
  for (std::size_t i = 0; i + 1 < Count; i += 2) {
    is_plain &= ReadPlainUnsignedPair(line + i * width, width, numbers[i], numbers[i + 1]);
  }
  if constexpr (Count % 2 != 0) {
    is_plain &= ReadPlainUnsigned({line + (Count - 1) * width, width}, numbers[Count - 1]);
  }
  if (is_plain) [[likely]]
    return numbers[0] == 0 ? 0 : Count * width;
  numbers.fill(0);
  // The id, then each node, while the line goes on: two fields at once where both are there.
  std::size_t length = 0;
  for (std::size_t i = 0; i < Count;) {
    if (length != 0 && NOXInputFile::IsLineEnd(line[length])) break;
    if (i + 1 < Count && !NOXInputFile::IsLineEnd(line[length + width])) {
      if (!ReadPlainUnsignedPair(line + length, width, numbers[i], numbers[i + 1])) return 0;
      length += 2 * width;
      i += 2;
      continue;
    }
    if (!ReadPlainUnsigned({line + length, width}, numbers[i])) return 0;
    length += width;
    ++i;
  }
  return numbers[0] == 0 || !NOXInputFile::IsLineEnd(line[length]) ? 0 : length;
}

/// What the elements of a run of cards share, but for their part: that of the element added
/// last, the first of their keyword line's.
struct ElementKin {
  std::uint32_t include_id;
  std::uint32_t unit_id;
};

/// A new element of the pool, of that kin and of the last element's part, with the id and nodes
/// of `numbers`.
template <class Element, std::size_t Count>
[[gnu::always_inline]] inline Element& AddElement(MeshPool<Element>& pool, const ElementKin& kin,
                                                  const std::array<std::uint32_t, Count>& numbers) {
  Element& element = pool.AddInLastPart(kin.include_id, numbers[0]);
  if constexpr (kHasSideFields<Element>) {
    if (kin.unit_id != 0) SetShellUnit(pool, pool.size() - 1, kin.unit_id);
  }
  // One by one: a card's numbers were just stored one by one, and a load of several at once
  // would wait for those stores to reach the cache, a quarter of the time of a card.
  const volatile std::uint32_t* const node_ids = numbers.data() + 1;
  for (std::size_t i = 0; i + 1 < Count; ++i) element.nodes[i] = node_ids[i];
  return element;
}

/// The length of the card at `line` whose id and nodes, `length` bytes, are `numbers`, where its
/// fields behind them are those that PlacedTail takes up to its line end, with its element added;
/// 0, and no element, for any other card.
template <std::size_t Narrow, std::size_t MostLength, class Element, std::size_t Count>
[[gnu::noinline]] std::size_t ReadPlacedTail(const char* line, std::size_t length, int version,
                                             MeshPool<Element>& pool, const ElementKin& kin,
                                             const std::array<std::uint32_t, Count>& numbers) {
  // The line goes on to the card's last column, as nearly all such lines do, or ends before.
  // Data past that column is told by MeshCards.
  const std::size_t end = NOXInputFile::IsLineEnd(line[MostLength])
                              ? MostLength
                              : FindLineEnd(line, length + 1, MostLength);
  if (end > MostLength) return 0;
  PlacedTail<Narrow> tail(line, length, end, version);
  ReadAfterNodes(tail, AddElement(pool, kin, numbers), pool);
  if (tail.IsRead()) [[likely]]
    return end;
  pool.RemoveLast();
  return 0;
}

/// The elements of the cards that follow, for as long as they are cards of one line that
/// ReadPlainElementCard reads, of the part of the element added last: the keyword line's first.
template <class Element>
void ReadPlainElements(MeshCards& cards, MeshPool<Element>& pool, std::uint32_t unit_id) {
  using Numbers = std::array<std::uint32_t, 1 + std::tuple_size_v<decltype(Element::nodes)>>;
  const ElementKin kin{cards.include_id(), unit_id};
  const int version = cards.version();
  BlankTail blank_tail{version};
  WithPlainWidths(cards, [&](auto width, auto) {
    // The fields behind the nodes go on to the card's last column.
    constexpr std::size_t kMostLength = MeshCards::kFieldsPerLine * width;
    static_assert(std::tuple_size_v<Numbers> <= MeshCards::kFieldsPerLine);
    // Cards that end with their nodes go side by side; those with fields behind, in turn.
    // ReadPlainElementCard writes every number of a card that it reads.
    const auto convert = [width](const char* line, Numbers& numbers) -> std::size_t {
      const std::size_t length = ReadPlainElementCard(line, width, numbers);
      return length != 0 && NOXInputFile::IsLineEnd(line[length]) ? length : 0;
    };
    const auto add = [&](const Numbers& numbers) {
      ReadAfterNodes(blank_tail, AddElement(pool, kin, numbers), pool);
    };
    // The cards converted ahead come a run at a time: their records are made a block of the
    // pool at a time, with what the pool learns of each add once for the lot.
    const auto add_all = [&](std::span<const Numbers> run) {
      while (!run.empty()) {
        const std::size_t first = pool.size();
        const std::span<Element> elements = pool.AddSomeInLastPart(
            kin.include_id, run.size(),
            [&](std::size_t i) {
              Element element{};
              for (std::size_t k = 0; k + 1 < std::tuple_size_v<Numbers>; ++k) {
                element.nodes[k] = run[i][k + 1];
              }
              return element;
            },
            [&](std::size_t i) { return run[i][0]; });
        for (std::size_t i = 0; i < elements.size(); ++i) {
          if constexpr (kHasSideFields<Element>) {
            if (kin.unit_id != 0) SetShellUnit(pool, first + i, kin.unit_id);
          }
          ReadAfterNodes(blank_tail, elements[i], pool);
        }
        run = run.subspan(elements.size());
      }
    };
    // A card may end behind its id. Inlined into the loop, as the call would cost a tenth of a
    // card.
    const auto read = [&] [[gnu::always_inline]] (const char* line) -> std::size_t {
      Numbers numbers{};
      const std::size_t length = ReadPlainElementCard(line, width, numbers);
      if (length == 0) return 0;
      if (!NOXInputFile::IsLineEnd(line[length])) [[unlikely]] {
        return ReadPlacedTail<width, kMostLength>(line, length, version, pool, kin, numbers);
      }
      add(numbers);
      return length;
    };
    if constexpr (kHasSideFields<Element>) {
      // The records of the cards of the shell blocks that follow, made on the crew where they go.
      const auto make = [](const Numbers& numbers) {
        Element element{};
        for (std::size_t k = 0; k + 1 < std::tuple_size_v<Numbers>; ++k) {
          element.nodes[k] = numbers[k + 1];
        }
        return element;
      };
      const auto add_ahead = [&](const BytesAhead& bytes) {
        const std::size_t first = pool.size();
        const EvenCards taken = TakeElementsAhead<Element, Numbers>(
            pool, kin.include_id, bytes, std::tuple_size_v<Numbers> * width, convert, make);
        if (kin.unit_id != 0) {
          for (std::size_t i = first; i < pool.size(); ++i) SetShellUnit(pool, i, kin.unit_id);
        }
        return taken;
      };
      cards.ReadPlainCards<Numbers, false>(pool, kMostLength, width, convert,
                                           Overloads{add, add_all, add_ahead}, read);
    } else {
      cards.ReadPlainCards<Numbers, false>(pool, kMostLength, width, convert,
                                           Overloads{add, add_all}, read);
    }
  });
}

}  // namespace quarion::mesh_cards_internal
