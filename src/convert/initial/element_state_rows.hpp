#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/messages.hpp"

// What the initial stresses and strains of shells and solids share: the elements that a card's
// rows reach, the block keyword that takes them, the integration schemes of solids, and the check
// of elements that two rows give a state.

namespace quarion::sdiD2Q::initial {

/// The shell formulation whose elements have one point in the plane.
constexpr int kOnePointShell = 24;

/// Makes the block `keyword` of an initial state read from `source`, in the include of `source`,
/// with `count` rows under `count_field`. Empty where the block cannot be made.
Target CreateCounted(Conversion& conversion, const Source& source, std::string_view keyword,
                     const char* count_field, size_t count);
/// The same for the shells' or triangles' `keyword` (as `element_keyword` is /SHELL or /SH3N) of
/// an initial state of `kind`, "strs" or "stra", which names its count field.
Target CreateCountedOfShells(Conversion& conversion, const Source& source, std::string_view keyword,
                             std::string_view element_keyword, std::string_view kind, size_t count);

/// An element that a row of an initial state applies to, and that row.
struct ElementRow {
  uint32_t element = 0;
  size_t row = 0;
};

/// The elements to which the rows of `initial` apply: the element that each row names, or, in the
/// _SET form, each element of the set that it names, of the clauses `kinds` of the block set that
/// the LS-DYNA set of `set_keyword` became. A set that did not become one applies to nothing.
std::vector<ElementRow> ElementRowsOf(Conversion& conversion, const Source& initial,
                                      std::string_view set_keyword,
                                      std::initializer_list<std::string_view> kinds);

/// Tells, once for the instance, that of its `rows` of elements that the model holds only `written`
/// have their values in the block model: the others name one whose formulation and node count have
/// no integration scheme there, which keeps its element alone. A row of an element that the model
/// lacks is told under that cause alone (by the check of what the instances name, or by
/// `TellRowsOfElementsLeftOut`); an instance that made nothing is told as a whole after the last
/// pass. Where none of the rows has its values written, the instance keeps its elements alone and
/// its fields of `values` are told as not converted.
void ReportRowsLeftOut(Conversion& conversion, const Source& initial, size_t rows, size_t written,
                       std::span<const std::string_view> values);

/// Tells each row of `rows` that names an element which the deck gives and the conversion left out,
/// as its own card's message tells (200376, counted): the check of what the instances name takes
/// such an element for one that the model holds. `holds` says whether the model holds a row's
/// element. A row of a set names none; an instance none of whose rows the model holds made nothing,
/// which is told of it as a whole.
template <typename Holds>
void TellRowsOfElementsLeftOut(Conversion& conversion, const Source& initial,
                               const std::vector<ElementRow>& rows, Holds holds) {
  if (HasKeywordWord(initial.keyword(), "SET")) return;
  if (std::ranges::none_of(rows, [&](const ElementRow& row) { return holds(row.element); })) return;
  for (const auto& [element, row] : rows) {
    if (element == 0 || holds(element) || !LeftOutElement(conversion, element)) continue;
    // The rows' field is EID on every card of the family; the instance keeps it as "eid".
    conversion.missing_cards.NoteWith(conversion, initial, "element", element, "EID",
                                      kFieldNamesMissing, {}, "eid", static_cast<int>(row));
  }
}

/// Hands the rows of an initial state of shells to `write` once for the quadrilaterals and once
/// for the triangles that they apply to, with the elements of all rows, the keyword to make, the
/// element keyword and the number of elements of that kind. A kind that no row names is left out.
template <typename Write>
void SplitByShellKind(Conversion& conversion, const Source& initial, std::string_view shell_keyword,
                      std::string_view triangle_keyword, Write write) {
  const std::vector<ElementRow> elements =
      ElementRowsOf(conversion, initial, "*SET_SHELL", {"SHELL", "SH3N"});
  // A row of an element that the model lacks is told under that cause alone.
  size_t shells = 0, triangles = 0;
  for (const ElementRow& each : elements) {
    shells += conversion.FindTarget("/SHELL", each.element).IsValid();
    triangles += conversion.FindTarget("/SH3N", each.element).IsValid();
  }
  TellRowsOfElementsLeftOut(conversion, initial, elements, [&](uint32_t element) {
    return conversion.FindTarget("/SHELL", element) || conversion.FindTarget("/SH3N", element);
  });
  if (shells > 0) write(elements, shell_keyword, std::string_view("/SHELL"), shells);
  if (triangles > 0) write(elements, triangle_keyword, std::string_view("/SH3N"), triangles);
}

/// Whether row `a` of `first` and row `b` of `second`, cards of one family, give an element the
/// same state.
using SameRows = bool (*)(const Source& first, size_t a, const Source& second, size_t b);

/// Whether rows `a` of `first` and `b` of `second` hold the same `counts` and, of each of `lists`,
/// the same values at the row's `points` (a count of the row) points, as the rows of one family
/// are laid out alike.
bool HaveSameValues(const Source& first, size_t a, const Source& second, size_t b,
                    std::string_view points, std::span<const std::string_view> lists,
                    std::span<const std::string_view> counts);

/// A digest of what a row gives an element, of which rows of other digests give other states:
/// its counts and the values of its lists, as `HaveSameValues` compares them. Never 0.
uint64_t DigestOf(std::initializer_list<int> counts, std::span<const std::vector<double>> lists);

/// Notes the element that each written row gives its state to, and tells those that two rows
/// give, of one card or of two, by whether the rows give the same state (`same`). A card whose
/// rows give each element once, in ascending order, is spared the look-up.
class ElementsGivenTwice {
 public:
  ElementsGivenTwice(Conversion& conversion, std::string_view state, SameRows same)
      : conversion_(conversion), state_(state), same_(same) {}

  /// With the row's `DigestOf` where the caller has its values at hand, else 0: rows of other
  /// digests are not read again.
  void Note(const Source& card, std::string_view element_keyword, uint32_t element, size_t row,
            uint64_t digest = 0) {
    if (cards_.empty() || cards_.back().GetHandle() != card.GetHandle()) cards_.push_back(card);
    const auto kind =
        static_cast<uint32_t>(std::ranges::find(kinds_, element_keyword) - kinds_.begin());
    if (kind == kinds_.size()) kinds_.push_back(element_keyword);
    given_.push_back({static_cast<uint32_t>(cards_.size() - 1), kind, element,
                      static_cast<uint32_t>(row), digest});
  }

  /// After the family's last card.
  void Tell();

 private:
  struct Given {
    uint32_t card, kind, element, row;
    uint64_t digest;
  };
  /// The pairs of rows that give one element, the later row's place in `given_` and the
  /// earlier's, in the deck's order of the later rows.
  std::vector<std::pair<uint32_t, uint32_t>> FindTwice();
  void TellEach(const std::vector<std::pair<uint32_t, uint32_t>>& twice, const Message& message);

  Conversion& conversion_;
  std::string_view state_;
  SameRows same_;
  std::vector<Source> cards_;
  /// The element keywords of the rows, few.
  std::vector<std::string_view> kinds_;
  std::vector<Given> given_;
};

/// How the points of a row are fitted to the integration scheme of its element.
enum class Fit { kNone, kCopy, kMean, kFirst };

struct SolidScheme {
  int formulation = 0;
  int points = 0;
  std::array<int, 4> layout{};  // points along r, s and t, and layers
  Fit fit = Fit::kNone;
  /// How often the one point that a mean or the first point gives is written.
  int repeat = 1;
};

/// The formulation, the number and the layout of the points of row `k`.
void WriteScheme(const Target& initial, size_t k, const SolidScheme& scheme);

/// What the initial states of solids look up of each element, the property once for each part.
class SolidElements {
 public:
  explicit SolidElements(Conversion& conversion) : conversion_(conversion) {}

  /// The nodes of the LS-DYNA element of the brick, not counting empty places. A tetrahedron
  /// written as a brick whose upper face is its fourth node has four, as the element conversion
  /// makes it. A brick of the block deck, which no LS-DYNA element gave, has its distinct nodes.
  int NodeCount(const Target& brick) const;

  /// "Isolid" and "Itetra4" of the property of the brick's part; 0 when any of them is missing.
  std::pair<int, int> FormulationOf(const Target& brick);

 private:
  Conversion& conversion_;
  std::unordered_map<uint32_t, std::pair<int, int>> formulations_;
};

/// The cards of `keyword` (a family, where `of_family`) that `forms` takes, in the order they
/// are converted.
template <typename Forms>
std::vector<Source> CardsOf(Conversion& conversion, std::string_view keyword, const Forms& forms,
                            bool of_family = false) {
  std::vector<Source> cards;
  const auto take = [&](const Source& card) {
    if (forms.Takes(card.keyword())) cards.push_back(card);
  };
  if (of_family) {
    for (const Source& card : conversion.SourcesOfFamily(keyword)) take(card);
  } else {
    for (const Source& card : conversion.Sources(keyword)) take(card);
  }
  return cards;
}

}  // namespace quarion::sdiD2Q::initial
