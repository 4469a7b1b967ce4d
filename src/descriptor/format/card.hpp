#pragma once

#include <string>
#include <variant>
#include <vector>

#include "descriptor/format/assignment.hpp"
#include "descriptor/format/cell.hpp"
#include "descriptor/format/expression_record.hpp"

namespace quarion {

enum class CardKind : int {
  kBlank = 1,
  kComment = 2,
  kCard = 3,  ///< CARD and FREE_CARD
  kList = 4,
  kCellList = 5,  ///< CELL_LIST and FREE_CELL_LIST
  kCardList = 6,  ///< CARD_LIST and FREE_CARD_LIST
  kIf = 7,
  kObjectList = 8,  ///< OBJECT_LIST and FREE_OBJECT_LIST
  kSubobjects = 9,
  kHeader = 10,
  kFreeFormatCard = 11,  ///< FF_CARD
  kPreread = 12,         ///< CARD_PREREAD
  kAssign = 13,
};

/// The options written in braces behind a card.
enum class CardFlag : unsigned {
  kNoComment = 2,
  kFixedFormat = 4,
  kNoEnd = 8,
  kBlockTogether = 16,
  kOffset = 32,
  /// A FREE_CELL_LIST whose lines each hold a fixed number of rows: a row that a line leaves
  /// blank is a row of defaults, as in the lines before the last, so later rows keep their number.
  kBlankSlots = 64,
};

/// What a CELL_LIST card keeps of its OFFSET option.
struct CardOffset {
  std::string format;
  std::string text;
};

/// What is particular to an OBJECT_LIST card. The second array and its size are 0 when absent.
struct ObjectList {
  std::string comment;
  std::string format;
  int first_size = 0;
  int second_size = 0;
  int first_array = 0;
  int second_array = 0;
  std::vector<int> object_types;
};

/// SUBOBJECTS(attribute, keyword(parent_link, child_link)).
struct Subobjects {
  int attribute = 0;
  std::string keyword;      ///< The kind of the sub-objects.
  std::string parent_link;  ///< Empty when absent.
  std::string child_link;   ///< The parent link again when only that is given.
};

struct CardBranch;

/// One entry of a FORMAT block. Attributes are ikeywords. Each member names the kinds that use it,
/// and is left alone by the others.
struct Card {
  /// Gives `details` the alternative that the kind calls for.
  explicit Card(CardKind kind = CardKind::kBlank);

  CardKind kind;
  unsigned flags = 0;      ///< CardFlag bits.
  int free_attribute = 0;  ///< kCard: the attribute of a FREE_CARD, else 0.
  bool is_free = false;    ///< kCellList, kCardList, kObjectList: the FREE_ form.
  /// kCellList, kCardList: the ikeyword of a size attribute, or minus a fixed count.
  int size = 0;
  /// kList, kCellList, kObjectList: the last argument when it is an integer. Below 1, the reader's
  /// and the writer's own default applies.
  int values_per_line = -1;
  /// kList: the last argument when it is an attribute; 0 when an integer, -1 when absent.
  int line_count_attribute = -1;

  std::vector<Cell> cells;              ///< The kinds for which has_cells() holds.
  std::vector<Card> cards;              ///< kCardList: the cards of one row.
  std::vector<std::string> end_tokens;  ///< kCardList: TOKEN_END.
  std::vector<CardBranch> branches;     ///< kIf: in written order, `else` last.
  std::variant<std::monostate, CardOffset, ObjectList, Subobjects, Assignment> details;

  bool has(CardFlag flag) const { return (flags & static_cast<unsigned>(flag)) != 0; }
  void set(CardFlag flag) { flags |= static_cast<unsigned>(flag); }
  bool has_cells() const {
    return (kind >= CardKind::kComment && kind <= CardKind::kCellList) ||
           (kind >= CardKind::kHeader && kind <= CardKind::kPreread);
  }

  /// The details of kCellList, kObjectList, kSubobjects and kAssign, in that order.
  const CardOffset& offset() const { return std::get<CardOffset>(details); }
  CardOffset& offset() { return std::get<CardOffset>(details); }
  const ObjectList& object_list() const { return std::get<ObjectList>(details); }
  ObjectList& object_list() { return std::get<ObjectList>(details); }
  const Subobjects& subobjects() const { return std::get<Subobjects>(details); }
  Subobjects& subobjects() { return std::get<Subobjects>(details); }
  const Assignment& assignment() const { return std::get<Assignment>(details); }
  Assignment& assignment() { return std::get<Assignment>(details); }
};

struct CardBranch : Branch {
  std::vector<Card> cards;
};

/// The cards of a keyword in one input version. Once it is handed to a descriptor, it and
/// everything in it stay in place, unchanged, for as long as the descriptor lives.
struct FileFormat {
  std::vector<Card> cards;
};

}  // namespace quarion
