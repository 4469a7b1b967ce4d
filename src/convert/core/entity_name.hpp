#pragma once

#include <span>
#include <string>
#include <string_view>

#include "convert/core/source.hpp"
#include "descriptor/model/fwd.hpp"

namespace quarion::sdiD2Q {

/// How a message names an LS-DYNA entity: its keyword (`keyword`, or else its own), its id when it
/// has one, and its title when the deck gives one, as in "*MAT_NULL 1 (Water)". A title that the
/// reader made up from the keyword and the id says nothing more, and is left out.
std::string EntityName(const Source& entity, std::string_view keyword = {});
/// What names a material add-on, which has no id of its own: the material or part that it adds
/// to, as "MID 7" or "PID 3"; empty for any other entity, or one whose field is blank.
std::string AddOnOf(const Source& entity);
/// The same from a keyword, an id (0 for none) and a title.
std::string EntityName(std::string_view keyword, uint32_t id, std::string_view title = {});

/// An id as a message prints it. The deck's negative ids are kept bit for bit and print as the
/// deck writes them, from -1 to -1073741824; an id that an include's offset takes beyond
/// 2147483647 (told at read) prints as the number it became, not as a negative one.
inline int64_t ShownId(uint32_t id) {
  if (id >= 0xC0000000u) return static_cast<int64_t>(static_cast<int32_t>(id));
  return static_cast<int64_t>(id);
}

/// The subject of a counted message's last clause, which names its count: "it is" for one card,
/// "it and the other nodes of the keyword that repeat an id, 3 in all, are" for more, where
/// `others` is "nodes of the keyword that repeat an id".
std::string CountedSubject(std::string_view others, int count);

/// A kind of entity as a message names one of them: "a node", "an element", "an equation of state".
std::string WithArticle(std::string_view what);

/// The elements of a part that a message counts, and what they do: "its elements, 3 in all, carry
/// no material" for more than one, "its one element carries no material" for one, from the verb's
/// `plural` and `singular` and the `rest`. `kind` names their keyword where it is not empty:
/// "its *ELEMENT_SHELL elements, 3 in all".
std::string ItsElements(int count, std::string_view plural, std::string_view singular,
                        std::string_view rest, std::string_view kind = {});

/// How a message names a set of the kind that `set_keyword` makes: "node set" for *SET_NODE, "part
/// set" for *SET_PART_LIST, and so for every kind; a plain "set" for any other keyword.
std::string SetKindName(std::string_view set_keyword);

/// A field of an entity as a message names it: the text is the field's name, and it keeps the
/// entity and the attribute, so that a message on that entity which names the field stands at
/// the line of the field's own card (`Conversion::ReportOn`). Anywhere else it is its text.
struct DeckField : std::string {
  sdi::HandleRead entity;
  std::string attribute;
};

/// One field of an entity or several as the subject of a message, in the deck's names: `are`
/// with its verb, "the field N5 is" or "the fields N5, N6 and N7 are", which keeps the first
/// field's entity and attribute (`DeckField`), so that the message stands at its card; `it` and
/// `it_is` stand for them after it: "it" or "them", "it is" or "they are". Every message that
/// names one field or several in one clause words them so.
struct FieldsWorded {
  DeckField are;
  std::string_view it;
  std::string_view it_is;
};
/// Of `named`, the deck's name of one field or the names of several joined by ", " ("N5, N6"),
/// as a caller keeps them for one message.
FieldsWorded WordFields(DeckField named);
/// Of the entity's `attributes`, one or several joined by ", ", each named by `DeckFieldName`.
FieldsWorded WordFields(const Source& entity, std::string_view attributes);
/// One list of fields for `WordFields`: the names joined by ", ".
std::string FieldList(std::span<const std::string_view> names);

/// The name that the deck gives the field of the entity's `attribute`: the label over its columns
/// in the comment line of its card ("OPTION" for TIEBREAK_OPTION). A name that is no attribute of
/// the entity, or whose card has no such label, is given back as it is.
DeckField DeckFieldName(const Source& entity, std::string_view attribute);
/// The same for the value at `row` of a list that runs along the lines of its card, named by the
/// label over its own columns, as the read names a refused one: "PID2" for the tenth part of a
/// *SET_PART_LIST, the second of its second line. The whole list ("PID1..PID8") where the row is
/// -1 or its place on the line is not known, and the field alone where it is no such list.
/// A row that the analyst counts is named with its place among them, in either layout of its card
/// ("MID1 of ply 3", "MID of ply 3" of the _LONG form).
DeckField DeckFieldName(const Source& entity, std::string_view attribute, int row);
/// The same for an attribute of the keyword that `descriptor` describes.
std::string DeckFieldName(const KdDescriptor_t* descriptor, std::string_view attribute);
/// Whether the entity's list rows are things that the analyst counts, as a composite part's plies.
bool HasCountedRows(const Source& entity);
/// The label of such a row's field without its place: "MID1" of "MID1 of ply 3"; any other as it
/// is.
std::string_view WithoutCountedRow(std::string_view label);

/// A formula over the entity's attributes as the deck names its fields: "E/(2*(1+PR))" for
/// "E/(2*(1+LSD_MAT100_PR))". Numbers, operators and the names of functions stay as they are.
std::string DeckFormula(const Source& entity, std::string_view formula);

}  // namespace quarion::sdiD2Q
