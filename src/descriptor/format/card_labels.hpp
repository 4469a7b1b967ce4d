#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "descriptor/format/card.hpp"

namespace quarion {

/// The label that the comment line above a card gives the columns of one of its cells, as the
/// deck's own field name: "RO" over the density of *MAT_ELASTIC. Nothing when no card of `cards`
/// holds such a cell, or its columns in the comment are blank.
///
/// A list that runs over the line is named by the labels of its columns: "A1, O1" for two,
/// "NID1..NID8" for more.
///
/// The first form finds the cell of the attribute `ikeyword`, or of the one field that an ASSIGN
/// card read with the keyword fills it from (AOPT for the coordinate system that a material takes
/// from -AOPT); the second finds the cell itself, which tells apart two cells of one attribute. A
/// `position` of 0 or more names one value of a list by the label of its own columns: "O1" for
/// the second value of a curve's row; a list whose columns there have no label is named whole.
std::optional<std::string> CardLabel(std::span<const Card> cards, int ikeyword);
/// One value of the attribute's list, by its place `element` in the whole array, where the list
/// alone makes each card of a card list, as a curve's points do: "O1" for the ordinate of any
/// point. Otherwise the whole list, as the first form names it.
std::optional<std::string> CardLabel(std::span<const Card> cards, int ikeyword, int element);
std::optional<std::string> CardLabel(std::span<const Card> cards, const Cell* cell,
                                     int position = -1);
/// The label of the columns of the id at `place` on a line of the object list of the attribute
/// `ikeyword`: "NID3" for the third of *SET_NODE_LIST. Nothing where those columns have none.
std::optional<std::string> ListEntryLabel(std::span<const Card> cards, int ikeyword, int place);
/// The labels of such a list whole, "ID1..ID8", where a layout that gives the field one a line
/// names it otherwise ("ID"); nothing where it is no such list.
std::optional<std::string> ListLabelAlongLines(std::span<const Card> cards, int ikeyword);
/// Whether the attribute `ikeyword` is a list whose values run along the lines of their card,
/// each under columns of its own that `ListEntryLabel` names: the ids of an object list, a cell
/// of a list of rows (B2END), a list cell outside a card list (PID3 of a part list).
bool IsListAlongLines(std::span<const Card> cards, int ikeyword);
/// Whether such a list alone reads the attribute, and no layout that gives it one a line.
bool IsReadAlongLinesOnly(std::span<const Card> cards, int ikeyword);
/// The labels that a comment line over `card` writes past the columns of its last cell: the fields
/// that another layout of the card gives there, such as an older one that decks of its day still
/// write, in the order of their columns. The comment that names most of them; none where no
/// comment over the card names any there.
std::vector<std::string> LabelsPastCells(std::span<const Card> cards, const Card& card);
/// Whether the comment line over the cell writes a name that runs over an edge of its columns, as
/// "LENGTH_SCALE" over a field of 10 and into the next: what stands within them names no field,
/// and `CardLabel` gives nothing for it.
bool IsCardLabelCut(std::span<const Card> cards, const Cell* cell);

/// Whether a field of `card` itself, one of its line or lines, takes the attribute `ikeyword`:
/// a cell of it or of one of its conditional cells, or the list of an object list. The cards
/// inside it (a card list's rows, the branches of an IF) are cards of their own.
bool CardHoldsField(const Card& card, int ikeyword);
/// The attribute that an ASSIGN card of `cards` fills `ikeyword` from, as a material's system
/// from AOPT: the field that the deck writes for it; 0 when none fills it from one field alone.
int FieldFilledFrom(std::span<const Card> cards, int ikeyword);

}  // namespace quarion
