#include "convert/core/entity_name.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <vector>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Whether the title is one that the reader gives an entity that has none: a word of capitals,
/// digits, underscores and hyphens (as keywords are written), ending in the id when there is one,
/// or the keyword itself, as a card that carries its id as a field gets.
bool IsMadeUpTitle(std::string_view title, std::string_view keyword, uint32_t id) {
  const bool is_word = std::ranges::all_of(title, [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (keyword.starts_with('*')) keyword.remove_prefix(1);
  return is_word && (id == 0 || title.ends_with("_" + std::to_string(id)) || title == keyword);
}

}  // namespace

std::string WithArticle(std::string_view what) {
  // By the sound of the word: "a unit", "a user", "an element".
  const bool vowel = !what.empty() && std::string_view("aeiouAEIOU").find(what[0]) != what.npos &&
                     !what.starts_with("uni") && !what.starts_with("use") &&
                     !what.starts_with("one");
  return (vowel ? "an " : "a ") + std::string(what);
}

std::string CountedSubject(std::string_view others, int count) {
  if (count <= 1) return "it is";
  return Printf("it and the other %s, %d in all, are", others, count);
}

std::string ItsElements(int count, std::string_view plural, std::string_view singular,
                        std::string_view rest, std::string_view kind) {
  const std::string of_kind = kind.empty() ? std::string() : std::string(kind) + ' ';
  const std::string_view verb = count == 1 ? singular : plural;
  std::string text = count == 1 ? Printf("its one %selement", of_kind)
                                : Printf("its %selements, %d in all", of_kind, count);
  if (count != 1 && !(verb.empty() && rest.empty())) text += ',';
  if (!verb.empty()) text.append(" ").append(verb);
  if (!rest.empty()) text.append(" ").append(rest);
  return text;
}

std::string SetKindName(std::string_view set_keyword) {
  constexpr std::string_view kSet = "*SET_";
  if (!set_keyword.starts_with(kSet)) return "set";
  set_keyword.remove_prefix(kSet.size());
  // The options that tell how the set is written say nothing of what it holds.
  for (const std::string_view option :
       {"_LIST_GENERATE", "_LIST", "_GENERATE", "_GENERAL", "_ADD", "_INTERSECT", "_TITLE"}) {
    if (const size_t place = set_keyword.find(option); place != std::string_view::npos) {
      set_keyword = set_keyword.substr(0, place);
    }
  }
  if (set_keyword.empty()) return "set";
  std::string name;
  for (const char c : set_keyword) name += c == '_' ? ' ' : static_cast<char>(std::tolower(c));
  return name + " set";
}

DeckField DeckFieldName(const Source& entity, std::string_view attribute) {
  DeckField field;
  field.assign(DeckFieldName(entity.GetDescriptor(), attribute));
  field.entity = entity.GetHandle();
  field.attribute = attribute;
  return field;
}

namespace {

/// Keywords whose list rows are things that the analyst counts, each row one of them, and what
/// each is: a field of one is named with its place among them.
constexpr struct {
  std::string_view keyword;
  std::string_view row;
} kCountedRows[] = {{"*PART_COMPOSITE", "ply"}};

/// " of ply 3" for the third row of a composite part's plies; empty for another keyword.
std::string CountedRowOf(const Source& entity, int row) {
  for (const auto& [keyword, noun] : kCountedRows) {
    if (entity.keyword().starts_with(keyword)) return Printf(" of %s %d", noun, row + 1);
  }
  return {};
}

}  // namespace

bool HasCountedRows(const Source& entity) { return !CountedRowOf(entity, 0).empty(); }

std::string_view WithoutCountedRow(std::string_view label) {
  // A counted row's label ends in the place that CountedRowOf gives it; a field's own label is a
  // word, which holds none.
  for (const auto& counted : kCountedRows) {
    if (const size_t at = label.rfind(Printf(" of %s ", counted.row)); at != label.npos)
      return label.substr(0, at);
  }
  return label;
}

DeckField DeckFieldName(const Source& entity, std::string_view attribute, int row) {
  DeckField field = DeckFieldName(entity, attribute);
  const KdDescriptor_t* descriptor = row >= 0 ? entity.GetDescriptor() : nullptr;
  const int ikeyword = descriptor ? descriptor->getIKeyword(attribute) : 0;
  const FileFormat* format =
      ikeyword > 0 ? descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna) : nullptr;
  const sdi::ModelViewRead* view = entity.GetModelView();
  if (!format || !view) return field;
  const std::string counted = CountedRowOf(entity, row);
  std::optional<std::string> own;
  if (IsListAlongLines(format->cards, ikeyword)) {
    const int place = view->GetFieldPlace(entity.GetHandle(), attribute, row);
    if (place >= 0) own = ListEntryLabel(format->cards, ikeyword, place);
  }
  if (!own && counted.empty()) return field;
  // A row a card, as a ply of the _LONG form: the card's label is the row's own.
  if (!own) own = CardLabel(format->cards, ikeyword, row);
  if (own) field.assign(*own);
  field.append(counted);
  return field;
}

namespace {

/// The fields of a list that `FieldList` joined, in its order.
std::vector<std::string_view> FieldsOfList(std::string_view list) {
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t end = list.find(", ", at);
    fields.push_back(list.substr(at, end == list.npos ? list.npos : end - at));
    if (end == list.npos) return fields;
    at = end + 2;
  }
}

}  // namespace

std::string FieldList(std::span<const std::string_view> names) {
  std::string list;
  for (const std::string_view name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

FieldsWorded WordFields(DeckField named) {
  const std::vector<std::string_view> fields = FieldsOfList(named);
  std::string are = fields.size() == 1 ? "the field " : "the fields ";
  for (size_t at = 0; at < fields.size(); ++at) {
    if (at != 0) are += at + 1 == fields.size() ? " and " : ", ";
    are += fields[at];
  }
  are += fields.size() == 1 ? " is" : " are";
  named.assign(std::move(are));
  if (fields.size() == 1) return {std::move(named), "it", "it is"};
  return {std::move(named), "them", "they are"};
}

FieldsWorded WordFields(const Source& entity, std::string_view attributes) {
  const std::vector<std::string_view> fields = FieldsOfList(attributes);
  DeckField named = DeckFieldName(entity, fields.front());
  for (size_t at = 1; at < fields.size(); ++at)
    named.append(", ").append(DeckFieldName(entity, fields[at]));
  return WordFields(std::move(named));
}

std::string DeckFieldName(const KdDescriptor_t* descriptor, std::string_view attribute) {
  const int ikeyword = descriptor ? descriptor->getIKeyword(attribute) : 0;
  const FileFormat* format =
      ikeyword > 0 ? descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna) : nullptr;
  const std::optional<std::string> label =
      format ? CardLabel(format->cards, ikeyword) : std::nullopt;
  return label.value_or(std::string(attribute));
}

std::string DeckFormula(const Source& entity, std::string_view formula) {
  const auto is_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string text;
  for (size_t at = 0; at < formula.size();) {
    const size_t end =
        std::find_if_not(formula.begin() + at, formula.end(), is_name) - formula.begin();
    if (end == at) {
      text += formula[at++];
      continue;
    }
    const std::string_view token = formula.substr(at, end - at);
    const bool is_function = end < formula.size() && formula[end] == '(';
    const bool is_number = std::isdigit(static_cast<unsigned char>(token.front())) != 0;
    text += is_function || is_number ? std::string(token) : DeckFieldName(entity, token);
    at = end;
  }
  return text;
}

std::string AddOnOf(const Source& entity) {
  if (entity.id() != 0 || !entity.keyword().starts_with("*MAT_ADD_")) return {};
  for (const std::string_view field : {"MID", "PID"}) {
    if (const uint32_t named = entity.Id(Maybe(std::string(field))); named != 0)
      return Printf("%s %d", DeckFieldName(entity, field).c_str(), ShownId(named));
  }
  return {};
}

std::string EntityName(const Source& entity, std::string_view keyword) {
  if (keyword.empty()) keyword = entity.keyword();
  // A curve kept as its lines is known by the id that they give.
  const uint32_t id = entity.id() != 0 ? entity.id() : entity.IdOfCurveLines();
  // An add-on is known by what it adds to, as the deck's search for it goes.
  if (std::string of = AddOnOf(entity); !of.empty())
    return EntityName(keyword, 0, entity.title()) + " of " + of;
  // An include's offset moved the id: the card writes it as it was, and the reader made up the
  // title, if any, from that one.
  const NOXPreObject* instance = entity.GetInstance();
  const uint32_t offset = instance && id != 0 ? instance->GetSecondaryNumber() : 0;
  if (offset == 0) return EntityName(keyword, id, entity.title());
  const uint32_t written = id - offset;
  const std::string title(entity.title());
  const bool is_made_up = title.empty() || instance->IsTitleMadeUp() ||
                          IsMadeUpTitle(title, keyword, written) ||
                          IsMadeUpTitle(title, keyword, id);
  std::string name = EntityName(keyword, id);
  if (!is_made_up) AppendPrintf(name, " (%s,", title);
  AppendPrintf(name, "%s%d as written, moved by the offset %d)", is_made_up ? " (" : " ",
               ShownId(written), static_cast<int32_t>(offset));
  return name;
}

std::string EntityName(std::string_view keyword, uint32_t id, std::string_view title) {
  // A block keyword that its id follows, such as /MONVOL/COMMU1/, is named without its last slash.
  std::string name(keyword.size() > 1 && keyword.front() == '/' && keyword.back() == '/'
                       ? keyword.substr(0, keyword.size() - 1)
                       : keyword);
  if (id != 0) AppendPrintf(name, " %d", ShownId(id));
  if (!title.empty() && !IsMadeUpTitle(title, keyword, id)) AppendPrintf(name, " (%s)", title);
  return name;
}

}  // namespace quarion::sdiD2Q
