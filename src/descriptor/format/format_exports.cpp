// The exported queries of formats, cards, cells and conditions.

#include <functional>

#include "descriptor/format/export_support.hpp"

namespace quarion::qfmt {
namespace {

// The fold stops at the first match and is false for an empty list of kinds.
bool IsOneOf(auto kind, auto... kinds) { return ((kind == kinds) || ...); }

// Reached from GetCardValue once the card is known to be an object list. It gives the number of
// object types; the types themselves come from GetCardElement, by index.
int GetObjectListValue(const ObjectList& list, int code, void* out) {
  switch (code) {
    case QFMT_CARD_COMMENT:
      return Put(out, list.comment);
    case QFMT_CARD_FORMAT:
      return Put(out, list.format);
    case QFMT_CARD_FIRST_SIZE:
      return Put(out, list.first_size);
    case QFMT_CARD_SECOND_SIZE:
      return Put(out, list.second_size);
    case QFMT_CARD_FIRST_ARRAY:
      return Put(out, list.first_array);
    case QFMT_CARD_SECOND_ARRAY:
      return Put(out, list.second_array);
    case QFMT_CARD_NB_OBJECT_TYPES:
      return Put(out, Count(list.object_types));
    default:
      return kWrongCode;
  }
}

int GetSubobjectsValue(const Subobjects& subobjects, int code, void* out) {
  switch (code) {
    case QFMT_CARD_ATTRIBUTE:
      return Put(out, subobjects.attribute);
    case QFMT_CARD_KEYWORD:
      return Put(out, subobjects.keyword);
    case QFMT_CARD_PARENT_LINK:
      return Put(out, subobjects.parent_link);
    case QFMT_CARD_CHILD_LINK:
      return Put(out, subobjects.child_link);
    default:
      return kWrongCode;
  }
}

// Answers one code of an attribute query, with the card's kind deciding whether the code applies.
// A code that the switch does not list goes on to the helper for object lists or for subobjects,
// and is wrong for a card of any other kind.
int GetCardValue(const Card& card, int code, void* out) {
  using enum CardKind;
  const auto is = [&](auto... kinds) { return IsOneOf(card.kind, kinds...); };
  switch (code) {
    case QFMT_CARD_KIND:
      return Put(out, card.kind);
    case QFMT_CARD_FLAGS:
      return Put(out, card.flags);
    case QFMT_CARD_SIZE:
      return PutIf(is(kCellList, kCardList), out, card.size);
    case QFMT_CARD_VALUES_PER_LINE:
      return PutIf(is(kList, kCellList, kObjectList), out, card.values_per_line);
    case QFMT_CARD_FREE:
      // One code has two meanings: is_free for the three kinds tested here, free_attribute for the
      // four on the next line. A caller must know the card's kind to read the answer.
      if (is(kCellList, kCardList, kObjectList)) return Put(out, card.is_free);
      return PutIf(is(kCard, kHeader, kFreeFormatCard, kPreread), out, card.free_attribute);
    case QFMT_CARD_NB_CELLS:
      return PutIf(card.has_cells(), out, Count(card.cells));
    case QFMT_CARD_NB_CARDS:
      return PutIf(is(kCardList), out, Count(card.cards));
    case QFMT_CARD_NB_END_TOKENS:
      return PutIf(is(kCardList), out, Count(card.end_tokens));
    case QFMT_CARD_NB_BRANCHES:
      return PutIf(is(kIf), out, Count(card.branches));
    case QFMT_CARD_LINE_COUNT_ATTRIBUTE:
      // Other kinds get kDone, not kWrongCode, and nothing is written for them here.
      return is(kList) ? Put(out, card.line_count_attribute) : kDone;
    case QFMT_CARD_OFFSET_FORMAT:
      // The conditional operator calls offset() for a cell list only.
      return is(kCellList) ? Put(out, card.offset().format) : kWrongCode;
    case QFMT_CARD_OFFSET_TEXT:
      return is(kCellList) ? Put(out, card.offset().text) : kWrongCode;
    default:
      if (is(kObjectList)) return GetObjectListValue(card.object_list(), code, out);
      return is(kSubobjects) ? GetSubobjectsValue(card.subobjects(), code, out) : kWrongCode;
  }
}

// Apart from the kind itself, a code applies only to the cell kinds listed with it. A
// kScalarOrObject cell has a flag, a scalar and an object attribute; a kFlaggedObject cell has the
// flag and the object but no scalar.
int GetCellValue(const Cell& cell, int code, void* out) {
  using enum CellKind;
  const auto is = [&](auto... kinds) { return IsOneOf(cell.kind, kinds...); };
  switch (code) {
    case QFMT_CELL_KIND:
      return Put(out, cell.kind);
    case QFMT_CELL_TEXT_LENGTH:
      return PutIf(is(kLiteral), out, Count(cell.text));
    case QFMT_CELL_TEXT:
      return PutIf(is(kLiteral), out, cell.text);
    case QFMT_CELL_FORMAT:
      // The member `text` is the literal itself in a kLiteral cell and the format in other kinds,
      // so it is asked for by two codes, of which at most one applies to a cell. A kConditional
      // cell has neither.
      return PutIf(!is(kLiteral, kConditional), out, cell.text);
    case QFMT_CELL_NB_DIGITS:
      return PutIf(is(kDigits), out, Count(cell.digits));
    case QFMT_CELL_ATTRIBUTE:
      return PutIf(is(kValue, kDirectionRadio, kPair, kList), out, cell.attribute);
    case QFMT_CELL_DOUBLE_LETTERS:
      return PutIf(is(kDirectionRadio), out, cell.double_letters);
    case QFMT_CELL_X:
    case QFMT_CELL_Y:
    case QFMT_CELL_Z:
      // The distance from QFMT_CELL_X picks the axis, so the three codes must stay consecutive and
      // in this order: Y gives axes[1], Z gives axes[2].
      return PutIf(is(kDirectionFlags), out, cell.axes[code - QFMT_CELL_X]);
    case QFMT_CELL_FLAG:
      return PutIf(is(kScalarOrObject, kFlaggedObject, kScalarOrString), out, cell.flag_attribute);
    case QFMT_CELL_SCALAR:
      return PutIf(is(kScalarOrObject, kScalarOrString), out, cell.scalar_attribute);
    case QFMT_CELL_OBJECT:
      return PutIf(is(kScalarOrObject, kFlaggedObject), out, cell.object_attribute);
    case QFMT_CELL_STRING:
      return PutIf(is(kScalarOrString), out, cell.string_attribute);
    case QFMT_CELL_NB_BRANCHES:
      return PutIf(is(kConditional), out, Count(cell.branches));
    case QFMT_CELL_INDEX:
      return PutIf(is(kList), out, cell.index);
    case QFMT_CELL_NB_PAIRS:
      return PutIf(is(kNameValue), out, Count(cell.pairs));
    case QFMT_CELL_ASSIGNMENT_CHAR:
      return PutIf(is(kNameValue), out, cell.assignment_char);
    case QFMT_CELL_SEPARATOR_CHAR:
      return PutIf(is(kNameValue), out, cell.separator_char);
    default:
      return kWrongCode;
  }
}

// The type handed to Put follows the operand: int, unsigned, double or text. A caller therefore
// needs QFMT_EXPRESSION_VALUE_KIND before it can choose a fitting output.
int GetConstant(const ExpressionRecord& comparison, void* out) {
  switch (comparison.operand) {
    case OperandKind::kInt:
      return Put(out, comparison.int_value);
    case OperandKind::kUInt:
      return Put(out, comparison.uint_value);
    case OperandKind::kFloat:
      return Put(out, comparison.float_value);
    case OperandKind::kText:
      return Put(out, comparison.text_value);
    default:
      // An attribute or NONE on the right has no constant: the output is left alone, yet the query
      // counts as done.
      return kDone;
  }
}

int GetExpressionValue(const ExpressionRecord& node, int code, void* out) {
  const bool compares = node.kind == ExpressionKind::kComparison;
  switch (code) {
    case QFMT_EXPRESSION_KIND:
      return Put(out, node.kind);
    case QFMT_EXPRESSION_ATTRIBUTE:
      return PutIf(compares, out, node.attribute);
    case QFMT_EXPRESSION_COMPARISON:
      return PutIf(compares, out, node.comparison);
    case QFMT_EXPRESSION_VALUE_KIND:
      return PutIf(compares, out, node.operand);
    case QFMT_EXPRESSION_VALUE:
      return compares ? GetConstant(node, out) : kWrongCode;
    case QFMT_EXPRESSION_RIGHT_ATTRIBUTE:
      // The operand kind is not looked at: when the right side is a constant, this is whatever
      // right_attribute holds, -1 unless it was set.
      return PutIf(compares, out, node.right_attribute);
    case QFMT_EXPRESSION_LEFT:
      return PutIf(!compares, out, ToHandle(node.left.get()));
    case QFMT_EXPRESSION_RIGHT:
      // A "!" node has no right operand, and its null pointer becomes a null handle.
      return PutIf(!compares, out, ToHandle(node.right.get()));
    case QFMT_EXPRESSION_LOGICAL:
      return PutIf(!compares, out, node.logical);
    default:
      return kWrongCode;
  }
}

/// The arguments of a query for one element of a card's or a cell's array.
struct ElementQuery {
  // These statuses belong to the two `_tab` queries. In the queries for one card by index, 3 means
  // a null output instead.
  static constexpr int kOutOfRange = 3;
  static constexpr int kNullOutput = 4;

  // Without a member, std::identity passes on the element itself; with a pointer to member,
  // std::invoke picks that field. Either way Put receives a reference into the stored array, not
  // to a copy.
  template <typename T, typename Member = std::identity>
  int From(const std::vector<T>& array, Member member = {}) const {
    return HasIndex(array, index) ? Put(out, std::invoke(member, array[index])) : kOutOfRange;
  }

  // Callers build the query as {index, element}, so the order of these two members matters.
  int index;
  void* out;
};

// The kind and the code choose the array before the index is tested. A wrong code therefore gives
// kWrongCode even when the index is bad too, and kOutOfRange implies that the code was right.
int GetCardElement(const Card& card, int code, ElementQuery query) {
  // The same has_cells() test guards QFMT_CARD_NB_CELLS, so the count and the elements are offered
  // for the same cards.
  if (card.has_cells() && code == QFMT_CARD_CELLS) return query.From(card.cells);
  if (card.kind == CardKind::kCardList) {
    if (code == QFMT_CARD_CARDS) return query.From(card.cards);
    if (code == QFMT_CARD_END_TOKENS) return query.From(card.end_tokens);
  }
  if (card.kind == CardKind::kIf && code == QFMT_CARD_BRANCHES) return query.From(card.branches);
  if (card.kind == CardKind::kObjectList && code == QFMT_CARD_OBJECT_TYPES) {
    return query.From(card.object_list().object_types);
  }
  return kWrongCode;
}

int GetCellElement(const Cell& cell, int code, ElementQuery query) {
  // A kDigits cell has an array of attributes under the code that GetCellValue uses for the single
  // attribute of other kinds, where kDigits is not listed.
  if (cell.kind == CellKind::kDigits && code == QFMT_CELL_ATTRIBUTE) return query.From(cell.digits);
  if (cell.kind == CellKind::kConditional && code == QFMT_CELL_BRANCHES) {
    return query.From(cell.branches);
  }
  if (cell.kind == CellKind::kNameValue) {
    if (code == QFMT_CELL_PAIR_ATTRIBUTES) return query.From(cell.pairs, &NameValuePair::attribute);
    if (code == QFMT_CELL_PAIR_NAMES) return query.From(cell.pairs, &NameValuePair::name);
  }
  return kWrongCode;
}

/// One card of a format or of a branch.
int GetCard(const std::vector<Card>& cards, int index, const QfmtCard** out) {
  // On a bad index the output keeps its value, so a caller that promises null must clear it first.
  constexpr int kOutOfRange = 2;
  return HasIndex(cards, index) ? Put(out, cards[index]) : kOutOfRange;
}
constexpr int kNullCardOutput = 3;

// The branch must come from an `if` card. Branch holds nothing that tells a CardBranch from a
// CellBranch, and the static_cast cannot check it, so a CELL_COND branch here would be undefined
// behaviour.
const std::vector<Card>& CardsOf(const Branch& branch) {
  return static_cast<const CardBranch&>(branch).cards;
}

}  // namespace
}  // namespace quarion::qfmt

using namespace quarion;
using namespace quarion::qfmt;

// Counts the format's own cards; those inside card lists and `if` branches are reached through the
// card that holds them.
int QFMT_get_fileformat_nb_cards(const QfmtFormat* format, int* count) {
  return QueryCleared(format, count, [](const FileFormat& record) { return Count(record.cards); });
}

int QFMT_get_fileformat_card(const QfmtFormat* format, int index, const QfmtCard** card) {
  // The output is tested before the format because it is cleared next. After that, a null format
  // or a bad index leaves the caller with a null card besides the status.
  if (!card) return kNullCardOutput;
  *card = nullptr;
  return format ? GetCard(FromHandle(format)->cards, index, card) : kNullHandle;
}

// The arguments after the card are pairs of a code and an output. The null test stands before
// va_start, so its early return needs no va_end; after va_start the status is kept in a variable
// so that va_end runs before the return.
int QFMT_get_ff_card_attributes(const QfmtCard* card, ...) {
  if (!card) return kNullHandle;
  std::va_list pairs;
  va_start(pairs, card);
  // Binding the card leaves a function of code and output for the walk. std::cref keeps
  // std::bind_front from copying the whole card, and the reference outlives the call it is used
  // in.
  const int status = WalkPairs(pairs, std::bind_front(GetCardValue, std::cref(*FromHandle(card))));
  va_end(pairs);
  return status;
}

int QFMT_get_ff_card_tab(const QfmtCard* card, int code, int index, void* element) {
  if (!card) return kNullHandle;
  // Tested before the code and the index, so a null output is reported even if those are wrong as
  // well.
  if (!element) return ElementQuery::kNullOutput;
  return GetCardElement(*FromHandle(card), code, {index, element});
}

int QFMT_get_ff_cell_attributes(const QfmtCell* cell, ...) {
  if (!cell) return kNullHandle;
  std::va_list pairs;
  va_start(pairs, cell);
  const int status = WalkPairs(pairs, std::bind_front(GetCellValue, std::cref(*FromHandle(cell))));
  va_end(pairs);
  return status;
}

int QFMT_get_ff_cell_tab(const QfmtCell* cell, int code, int index, void* element) {
  if (!cell) return kNullHandle;
  if (!element) return ElementQuery::kNullOutput;
  return GetCellElement(*FromHandle(cell), code, {index, element});
}

int QFMT_get_ff_condcardlist_expression(const QfmtBranch* branch,
                                        const QfmtExpression** condition) {
  // An `else` branch has no condition and yields a null handle. The handle does not share
  // ownership of the expression, so it is good only while some record still holds the node.
  return Query(branch, condition,
               [](const Branch& record) { return ToHandle(record.condition.get()); });
}

int QFMT_get_ff_condcell_expression(const QfmtBranch* branch, const QfmtExpression** condition) {
  // The condition sits in Branch, the common base, so card and cell branches can share one query
  // without a downcast.
  return QFMT_get_ff_condcardlist_expression(branch, condition);
}

int QFMT_get_ff_condcardlist_nb_cards(const QfmtBranch* branch, int* count) {
  return Query(branch, count, [](const Branch& record) { return Count(CardsOf(record)); });
}

int QFMT_get_ff_condcardlist_card(const QfmtBranch* branch, int index, const QfmtCard** card) {
  if (!branch) return kNullHandle;
  // Unlike QFMT_get_fileformat_card, this does not clear the output: after a bad index *card is
  // unchanged, and only the status tells.
  return card ? GetCard(CardsOf(*FromHandle(branch)), index, card) : kNullCardOutput;
}

int QFMT_get_ff_condcell_cell(const QfmtBranch* branch, const QfmtCell** cell) {
  return Query(branch, cell, [](const Branch& record) {
    // The counterpart of CardsOf: the branch must come from a CELL_COND cell. The handle is the
    // address of the cell inside the branch.
    return ToHandle(&static_cast<const CellBranch&>(record).cell);
  });
}

int QFMT_get_expression_attributes(const QfmtExpression* expression, ...) {
  if (!expression) return kNullHandle;
  std::va_list pairs;
  va_start(pairs, expression);
  const int status =
      WalkPairs(pairs, std::bind_front(GetExpressionValue, std::cref(*FromHandle(expression))));
  va_end(pairs);
  return status;
}
