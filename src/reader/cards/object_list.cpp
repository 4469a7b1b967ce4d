// The card reader's OBJECT_LIST: ids to include and, written with a minus, ids to exclude.

#include <cmath>
#include <cstdlib>
#include <limits>

#include <boost/container/small_vector.hpp>

#include "descriptor/model/type_map.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/cards/number_text.hpp"

namespace quarion {

struct NOXIDataReader::IdList {
  bool IsFull() const { return ids.size() >= capacity; }

  const Attribute& array;
  const Attribute& size;
  /// The card that reads it, and where its rows are noted: a second list's apart from the
  /// first's (`CardLines`).
  const Card& card;
  int noted_rows = 0;
  std::size_t capacity = 0;
  /// How many ids it had when the line being read began.
  std::size_t before_line = 0;
  /// Most lists are short: a set of a few nodes is read without an allocation.
  boost::container::small_vector<std::uint32_t, 16> ids = {};
};

bool NOXIDataReader::ReadObjectListCard(const Card& card) {
  CardTarget& target = *target_;
  const ObjectList& layout = card.object_list();
  IdList first{target[layout.first_array], target[layout.first_size], card};
  IdList second{target[layout.second_array], target[layout.second_size], card,
                CardLines::kSecondListRows};
  for (IdList* list : {&first, &second}) {
    if (!list->array.is_array()) continue;
    const int stated = target.SizeOf({list->size.ikeyword, false});
    if (!card.is_free && !DataCanHold(stated)) return false;
    list->capacity = card.is_free ? std::numeric_limits<int>::max() : stated;
  }

  const int width = FieldWidth(FieldFormat::Parse(layout.format));
  bool has_lines = false;
  // Of each line, where the lines are noted: its number, and how many ids each list had before it.
  struct LineStart {
    std::uint32_t line;
    std::size_t first_ids, second_ids;
  };
  boost::container::small_vector<LineStart, 8> line_starts;
  while (!first.IsFull() || !second.IsFull() || shared_column_ > 0) {
    const std::size_t start = TakeSharedColumn();
    const std::optional<std::string_view> text = NextKeywordDataLine();
    if (!text) break;
    has_lines = true;
    if (card_lines_) [[unlikely]]
      line_starts.push_back({CardLineNumber(), first.ids.size(), second.ids.size()});
    CardLine line = MakeLine(*text);
    CheckDataPastLine(card, line, *text);
    line.Advance(start);
    id_list_place_ = width > 0 ? static_cast<int>(start) / width : 0;
    first.before_line = first.ids.size(), second.before_line = second.ids.size();
    while (!line.Rest().empty()) {
      // An entry refused leaves the instance refused as any other field does: a list that lacks
      // a member it was given is not the list written.
      if (!ReadObjectListItem(line.Take(width), first, second)) {
        id_list_place_ = -1;
        return false;
      }
      if (line.TakeFieldPartedByBlank()) [[unlikely]]
        TellFieldPartedByBlank(line, nullptr, first.array.skeyword);
      ++id_list_place_;
    }
  }
  id_list_place_ = -1;
  if (!has_lines && (card.is_free || first.capacity + second.capacity == 0)) return true;
  // A row is an id's place in its own list: where both lists have ids, each line notes where
  // each list's rows on it begin, the second's apart from the first's.
  if (!line_starts.empty() && !first.ids.empty() && !second.ids.empty()) {
    for (std::size_t at = 0; at < line_starts.size(); ++at) {
      const LineStart& start = line_starts[at];
      const bool last = at + 1 == line_starts.size();
      const std::size_t first_end = last ? first.ids.size() : line_starts[at + 1].first_ids;
      const std::size_t second_end = last ? second.ids.size() : line_starts[at + 1].second_ids;
      if (first_end > start.first_ids)
        card_lines_->NoteListRows(card, static_cast<int>(start.first_ids), start.line);
      if (second_end > start.second_ids) {
        card_lines_->NoteListRows(
            card, CardLines::kSecondListRows + static_cast<int>(start.second_ids), start.line);
      }
    }
  } else if (!line_starts.empty()) {
    const bool of_first = second.ids.empty();
    const auto before = [&](std::size_t at) {
      if (at == line_starts.size()) return (of_first ? first : second).ids.size();
      return of_first ? line_starts[at].first_ids : line_starts[at].second_ids;
    };
    for (std::size_t at = 0; at < line_starts.size(); ++at) {
      const std::size_t row = before(at);
      card_lines_->NoteRows(card, static_cast<int>(row), static_cast<int>(before(at + 1) - row),
                            line_starts[at].line);
    }
  }

  for (const IdList* list : {&first, &second}) {
    if (!list->array.is_array()) continue;
    const int type = layout.object_types.empty() ? list->array.object_type : layout.object_types[0];
    const std::size_t count = card.is_free ? list->ids.size() : list->capacity;
    target.PutNumber(list->size, kNoRow, static_cast<double>(count));
    std::vector<ObjectRef>& references = target.instance().EditArray<ObjectRef>(list->array.skeyword);
    references.assign(count, ObjectRef::ById(kdTypeName(type), 0));
    for (std::size_t i = 0; i < list->ids.size(); ++i) references[i].SetId(list->ids[i]);
  }
  return true;
}

bool NOXIDataReader::ReadObjectListItem(Field field, IdList& first, IdList& second) {
  const std::string_view text = TrimLeadingBlanks(field.text);
  if (text.empty()) return true;
  bool excluded = text.front() == '-';
  std::uint32_t id = 0;

  const std::optional<InlineValue> evaluated =
      text.starts_with('<') && AllowsParameters() && target_->factory()
          ? EvaluateInlineExpression(Trim(text.substr(1), " "), true)
          : std::nullopt;
  std::optional<ParameterReference> reference;
  if (text.find('&') != std::string_view::npos) reference = ReadParameterField(field);
  // The id is left out of the list: told with the list's field and entity.
  const auto tell_no_id = [&](std::string_view parameter) {
    const NamedField named(*this, nullptr, first.array.skeyword);
    std::string told = GetReadMessageText(ReadText::kListParameterWithoutValue, parameter);
    if (const std::string name = CurrentFieldName(); !name.empty())
      told.append(" in field " + name);
    context_.DisplayAtPosition(ReadSeverity::kError, told.append(RefusedFieldConsequence()));
    refused_field_ = true;
  };
  if (evaluated) {
    // A list keeps no reference, so its expressions must be known where they stand.
    if (!evaluated->value) {
      tell_no_id(text);
      return true;
    }
    const std::int64_t value = static_cast<std::int64_t>(std::trunc(*evaluated->value));
    excluded = value < 0;
    id = static_cast<std::uint32_t>(std::abs(value));
  } else if (reference) {
    if (!target_->factory()) return true;
    const Parameter* parameter = FindParameter(reference->name);
    const std::int64_t value = parameter ? parameter->GetIntValue() : 0;
    // Without deferral, a name that is still to come keeps its place and gets its id after the read.
    if (value == 0 && (deferral_option_ || (parameter && parameter->defined))) {
      if (DeferIfPossible()) return false;
      tell_no_id(reference->name);
      return true;
    }
    excluded = (value < 0) != reference->negated;
    id = static_cast<std::uint32_t>(std::abs(value));
  } else {
    const Field written{excluded ? text.substr(1) : field.text, field.width};
    const NamedField named(*this, nullptr, first.array.skeyword);
    reads_list_entry_ = true;
    id = ReadFieldId(written).value;
    const bool refused = CheckTextAfterNumber(written, /*is_real=*/false);
    reads_list_entry_ = false;
    if (refused) return true;
    if (id == 0 || id > std::numeric_limits<int>::max()) return true;
  }

  IdList& list = excluded ? second : first;
  if (!list.array.is_array()) {
    // A list that keeps no negative ids leaves the entry out: told by the list's field.
    const NamedField named(*this, nullptr, first.array.skeyword);
    ReportBadField(ReadText::kNegativeId, field);
  }
  if (list.IsFull()) return true;
  if (reference) {
    ParameterReference recorded = *reference;
    recorded.negated = recorded.negated != excluded;
    const Parameter* parameter = FindParameter(recorded.name);
    recorded.definition = ParameterReference::DefinitionOf(parameter);
    RecordReference(recorded, list.array, static_cast<int>(list.ids.size()));
  }
  // An id after an entry of the line that gave its list none stands off its row's place there.
  const auto place = static_cast<int>(list.ids.size() - list.before_line);
  if (place != id_list_place_ && card_lines_) [[unlikely]] {
    card_lines_->NoteShift(list.card, list.noted_rows + static_cast<int>(list.ids.size()),
                           id_list_place_ - place);
  }
  list.ids.push_back(id);
  return true;
}

}  // namespace quarion
