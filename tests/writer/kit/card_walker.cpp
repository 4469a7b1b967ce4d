/*
 * Walks a format's cards depth first and hands fields, array lengths and flags to hooks that a
 * derived class implements. Branches, row ranges and element counts are looked up in keyword() as
 * the walk reaches them, so values that hooks have already stored there steer what comes next. The
 * row number travels down through the calls, and a negative one is treated as no row.
 */
#include "writer/kit/card_walker.hpp"

#include <algorithm>

#include "descriptor/format/card.hpp"

namespace quarion::test {

void CardWalker::WalkCards(const std::vector<Card>& cards, int row) {
  for (const Card& card : cards) WalkCard(card, row);
}

void CardWalker::WalkCard(const Card& card, int row) {
  WrittenKeyword& target = keyword();
  card_ = &card;
  // The length goes in before the cells, so that row ranges looked up below can see it. Attribute
  // numbers of 0 or less are skipped.
  if (card.size > 0) FillSize(card.size);
  if (card.free_attribute > 0) SetFreeFormat(card.free_attribute);
  BeginCard(card);
  switch (card.kind) {
    case CardKind::kIf:
      if (const auto* branch = target.TakenBranch(card.branches, row))
        WalkCards(branch->cards, row);
      break;
    case CardKind::kCardList:
      // The end is asked for again before each row, since filling a row may change values it rests
      // on.
      for (int at = 0; at < target.RowsOf(card).end; ++at) WalkCards(card.cards, at);
      break;
    case CardKind::kCellList:
      for (const Cell& cell : card.cells) WalkSizes(target[cell.attribute]);
      // Goes cell by cell, not row by row: with rows 0 to 2, the first cell is filled for 0, 1 and
      // 2 before the second cell starts.
      for (const Cell& cell : card.cells) {
        const IndexRange range = target.RowsOf(card, row);
        for (int at = range.first; at < range.end; ++at) WalkCell(cell, at);
      }
      break;
    case CardKind::kList:
      for (const Cell& cell : card.cells) WalkArray(cell.attribute, ElementWidth(cell.field.width));
      break;
    case CardKind::kObjectList:
      WalkArray(card.object_list().first_array, ElementWidth(10));
      WalkArray(card.object_list().second_array, ElementWidth(10));
      break;
    case CardKind::kAssign: {
      // What reading would derive from the fields so far.
      Assignment assignment = card.assignment();
      // Set on a copy, so the descriptor's card keeps its own direction.
      assignment.direction = AssignDirection::kExport;
      if (assignment.operation == AssignOperation::kFreeCardCount) {
        SetCardCount(assignment.target, row);
        // Leaves only the switch: Assigned() is passed over, but EndCard() still runs.
        break;
      }
      assignments_.ApplyAssignCard(assignment, target, row);
      Assigned(assignment);
      break;
    }
    case CardKind::kSubobjects:
      FillSubobjects(card);
      break;
    case CardKind::kPreread:
      if (FillsReadAhead()) {
        for (const Cell& cell : card.cells) WalkCell(cell, row);
      }
      break;
    case CardKind::kFreeFormatCard:
      break;
    default:
      for (const Cell& cell : card.cells) WalkCell(cell, row);
  }
  EndCard(card);
}

void CardWalker::WalkCell(const Cell& cell, int row) {
  switch (cell.kind) {
    case CellKind::kId:
      return NoteId();
    case CellKind::kValue:
      return Fill(cell.attribute, row, cell.field.width);
    case CellKind::kDirectionRadio:
      return FillDirection(cell, row);
    case CellKind::kDirectionFlags:
      return FillAxes(cell, row);
    case CellKind::kDigits:
      for (const int digit : cell.digits) FillDigit(digit, row);
      break;
    case CellKind::kFlaggedObject:
    case CellKind::kScalarOrObject:
    case CellKind::kScalarOrString:
      return FillChoice(cell, row);
    case CellKind::kConditional:
      if (const auto* branch = keyword().TakenBranch(cell.branches, row))
        WalkCell(branch->cell, row);
      break;
    case CellKind::kPair:
      // Both halves share one array: row 3 fills elements 6 and 7, and a negative row fills 0 and
      // 1.
      for (const int half : {0, 1})
        Fill(cell.attribute, 2 * std::max(row, 0) + half, cell.field.width);
      break;
    case CellKind::kList:
      // With index 2 and no row, only element 2 is filled, after the array's lengths; otherwise
      // the whole array is.
      if (cell.index < 0 || row >= 0)
        return WalkArray(cell.attribute, ElementWidth(cell.field.width));
      WalkSizes(keyword()[cell.attribute]);
      return Fill(cell.attribute, cell.index, cell.field.width);
    case CellKind::kNameValue:
      for (const NameValuePair& pair : cell.pairs) Fill(pair.attribute, row, ElementWidth(10));
      break;
    case CellKind::kAppendOptions:
      return FillOptions(cell);
    default:
      break;
  }
}

void CardWalker::WalkSizes(const Attribute& array) {
  for (const KdArrayDimension& dimension : array.dimensions) {
    // A dimension that is not static holds the number of the attribute with the length, not the
    // length itself.
    if (!dimension.is_static) FillSize(dimension.value);
  }
}

void CardWalker::WalkArray(int ikeyword, int width) {
  if (ikeyword < 1) return;
  WrittenKeyword& target = keyword();
  WalkSizes(target[ikeyword]);
  for (int at = 0; at < target.ElementCount(target[ikeyword]); ++at) Fill(ikeyword, at, width);
}

}  // namespace quarion::test
