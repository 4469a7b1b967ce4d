#include "reader/dyna/parameters/instance_parameters.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "descriptor/format/card.hpp"
#include "descriptor/format/card_labels.hpp"
#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/domains.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/cards/card_target.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/instance/links_to_come.hpp"
#include "reader/instance/parameter_id.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {
namespace {

/// Writes a scalar (row -1) or an element of an array, if the instance has it.
template <class T>
void Write(NOXPreObject& instance, std::string_view name, int row, T value) {
  if (row < 0) {
    instance.SetAt<T>(instance.IndexOf<T>(name), std::move(value));
  } else {
    instance.SetElement<T>(name, row, std::move(value));
  }
}

void WriteNumber(NOXPreObject& instance, std::string_view name, int row, ValueType type,
                 double value) {
  if (type == ValueType::kFloat) return Write(instance, name, row, value);
  if (type == ValueType::kInt) return Write(instance, name, row, TruncateToInt(value));
  if (type == ValueType::kUInt) return Write(instance, name, row, TruncateToUnsigned(value));
  const int at =
      row < 0 ? instance.IndexOf<ObjectRef>(name) : instance.ArrayIndexOf<ObjectRef>(name);
  ObjectRef reference = instance.GetElement<ObjectRef>(at, row);
  reference.SetId(TruncateToUnsigned(value));
  Write(instance, name, row, std::move(reference));
}

/// The SCALAR_OR_OBJECT cell that has the attribute as its scalar or its object, if there is one.
const Cell* FindSignedCell(std::span<const Card> cards, int ikeyword) {
  for (const Card& card : cards) {
    for (const Cell& cell : card.cells) {
      if (cell.kind != CellKind::kScalarOrObject) continue;
      if (cell.scalar_attribute == ikeyword || cell.object_attribute == ikeyword) return &cell;
    }
    if (const Cell* cell = FindSignedCell(card.cards, ikeyword)) return cell;
    for (const CardBranch& branch : card.branches) {
      if (const Cell* cell = FindSignedCell(branch.cards, ikeyword)) return cell;
    }
  }
  return nullptr;
}

/// The cell of the instance's own id, if the cards have one.
const Cell* FindIdCell(std::span<const Card> cards) {
  for (const Card& card : cards) {
    for (const Cell& cell : card.cells) {
      if (cell.kind == CellKind::kId) return &cell;
    }
    if (const Cell* cell = FindIdCell(card.cards)) return cell;
    for (const CardBranch& branch : card.branches) {
      if (const Cell* cell = FindIdCell(branch.cards)) return cell;
    }
  }
  return nullptr;
}

/// A negative value is the id of the cell's object, as it is when the card holds the number.
void WriteSigned(CardTarget target, const Cell& cell, int row, double value) {
  const bool is_object = value <= -1;
  target.PutFlag(target[cell.flag_attribute], row, is_object);
  target.PutNumber(target[cell.scalar_attribute], row, is_object ? 0 : value);
  if (is_object) target.PutNumber(target[cell.object_attribute], row, -value);
}

/// The offset of the attribute's cell in its card, if the cards have one: fields of one card line
/// come in this order.
std::optional<std::uint32_t> FindColumn(std::span<const Card> cards, int ikeyword) {
  for (const Card& card : cards) {
    std::uint32_t column = 0;
    for (const Cell& cell : card.cells) {
      const bool holds =
          cell.kind == CellKind::kScalarOrObject || cell.kind == CellKind::kScalarOrString
              ? cell.scalar_attribute == ikeyword || cell.object_attribute == ikeyword
              : cell.attribute == ikeyword;
      if (holds) return column;
      column += static_cast<std::uint32_t>(std::max(cell.field.width, 0));
    }
    if (auto column = FindColumn(card.cards, ikeyword)) return column;
    for (const CardBranch& branch : card.branches) {
      if (auto column = FindColumn(branch.cards, ikeyword)) return column;
    }
  }
  return std::nullopt;
}

/// The fields that name an undeclared parameter: one message tells them all, at the first in deck
/// order, with their count.
struct UndeclaredUse {
  std::uint32_t scope = 0;
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  int row = -1;
  std::size_t count = 0;

  auto Key() const { return std::tuple(scope, line, column, row); }

  /// Where a field names the parameter, for the roll that names them all.
  using Place = DynaUndeclaredPlace;
  /// Every field that names it, in the order met; the mesh fields' first few, where it has some.
  std::vector<Place> places = {};
  /// Whether the parameter's message is another's, as that of an expression that names it: it
  /// keeps its text and place, and names these fields after it.
  bool is_told_elsewhere = false;
};
using UndeclaredUses = std::unordered_map<Parameter*, UndeclaredUse>;

/// The attribute whose cell places a field on its card line.
struct FieldCell {
  const KdDescriptor_t* descriptor = nullptr;
  int ikeyword = 0;
};

/// The references of one instance. Its uses name the `owner`, which is itself or its parent.
class InstanceResolver {
 public:
  InstanceResolver(DynaModel& model, std::string_view deck_name, NOXPreObject& instance,
                   NOXPreObject& owner, LinksToCome& links_to_come,
                   UndeclaredUses& undeclared)
      : model_(model),
        instance_(instance),
        owner_(owner),
        scope_(owner.GetIncludeId()),
        deck_name_(deck_name),
        links_to_come_(links_to_come),
        undeclared_(undeclared) {}

  /// False when the instance's id is refused: it is then no part of the model.
  bool Resolve() {
    if (!instance_.HasIdParameter() && instance_.GetAttributeParameters().empty()) return true;
    PlaceAtKeyword();
    if (instance_.HasIdParameter() && !ResolveId()) return false;
    if (instance_.GetAttributeParameters().empty()) return true;
    const KdDescriptor_t* descriptor = model_.kernel->getDescriptor(instance_.GetKernelFullType());
    if (!descriptor) return true;
    instance_.GetAttributeParameters().ForEach([&](const ParameterBindings::Binding& binding) {
      ResolveField(*descriptor, binding.attribute, binding.row, binding.name, binding.line,
                   binding.definition);
    });
    // The fields whose inline expressions waited name their carriers from now on.
    for (const auto& [field, carrier] : carriers_) {
      instance_.ReplaceAttributeParameter(carrier, field.first, field.second, false);
    }
    return true;
  }

 private:
  /// The file of the instance's keyword.
  std::string_view Path() const {
    if (scope_ == 0) return deck_name_;
    if (scope_ > model_.includes.size()) return {};
    return model_.includes[scope_ - 1].deck_name;
  }
  /// Which copy of that file, as `MessagePlace::copy` gives it.
  std::string_view Copy() const {
    if (scope_ == 0 || scope_ > model_.includes.size()) return {};
    return model_.includes[scope_ - 1].copy;
  }

  /// Messages with no card of their own are told at the keyword's; a field's name its card.
  void PlaceAtKeyword() const { PlaceAtLine(0); }
  /// The same at the card of `line`; the keyword's for 0.
  void PlaceAtLine(std::uint32_t line) const {
    const std::string_view path = Path();
    const std::string_view copy = Copy();
    model_.parameters.SetPlaceSource([&model = model_, &owner = owner_, path, line, copy] {
      return tqDynaParamEvaluationImplHandler::Place{
          line != 0 ? line : owner.GetLine(), std::string(path),
          static_cast<std::uint32_t>(model.includes.size()), std::string(copy)};
    });
  }

  /// The column of the field's cell on its card line.
  std::uint32_t ColumnOf(FieldCell cell) const {
    if (!cell.descriptor) return 0;
    int version = model_.kernel->getProfileIndex();
    const FileFormat* format = cell.descriptor->findFileFormat(&version);
    return format ? FindColumn(format->cards, cell.ikeyword).value_or(0) : 0;
  }

  /// The evaluated parameter, or a placeholder; `field` names the deck's field, if any, and
  /// `line` its card's line, if known.
  /// `line` its card's line, if known, and `cell` and `row` the field's place on it.
  Parameter& Find(std::string_view name, bool integer, std::string_view field = {},
                  std::uint32_t line = 0, FieldCell cell = {}, int row = -1) {
    Parameter* record = model_.parameters.FindParameter(name, scope_);
    if (record) model_.parameters.Evaluate(*record, scope_);
    if (record && record->defined) return *record;
    UndeclaredUse use{.scope = scope_,
                      .line = line != 0 ? line : owner_.GetLine(),
                      .column = ColumnOf(cell),
                      .row = row,
                      .count = 1};
    // A card without an id is known by its keyword, and by the line that the roll and the message
    // give it.
    // Named by the id it takes in the model too, where an include's offset moves it.
    const std::uint32_t model_id = DynaModelId(model_, owner_.GetIncludeId(), owner_.GetId(),
                                               owner_.GetTypeCode(), owner_.GetInputFullType());
    const std::string entity = NameWithModelId(owner_.GetInputFullType(), owner_.GetId(), model_id);
    UndeclaredUse::Place place{use.Key(), std::string(Path()),
                               field.empty() ? entity : Printf("field %s of %s", field, entity),
                               std::string(Copy())};
    if (record) {
      // A placeholder that a field told is told at the first field in deck order; one told
      // otherwise keeps its own message.
      if (const auto told = undeclared_.find(record); told != undeclared_.end()) {
        UndeclaredUse& first = told->second;
        // A field that the read takes twice (once to choose the card's layout) is one field.
        const bool is_again = std::ranges::any_of(first.places, [&](const auto& met) {
          return met.key == place.key && met.field == place.field && met.file == place.file &&
                 met.copy == place.copy;
        });
        if (is_again) return *record;
        ++first.count;
        first.places.push_back(std::move(place));
        if (first.is_told_elsewhere || first.Key() <= use.Key()) return *record;
        std::tie(first.scope, first.line, first.column, first.row) = use.Key();
        model_.parameters.PlaceRecordAtCurrentLine(*record);
      } else if (!record->message.empty()) {
        use.places.push_back(std::move(place));
        use.is_told_elsewhere = true;
        undeclared_.emplace(record, std::move(use));
        return *record;
      } else {
        model_.parameters.PlaceRecordAtCurrentLine(*record);
        use.places.push_back(std::move(place));
        undeclared_.emplace(record, std::move(use));
      }
    } else {
      record = &model_.parameters.AddPlaceholder(name, integer);
      use.places.push_back(std::move(place));
      undeclared_.emplace(record, std::move(use));
    }
    if (line != 0) model_.parameters.PlaceRecord(*record, Path(), line, Copy());
    const std::string card =
        owner_.GetId() != 0
            ? Printf("%s %s", owner_.GetInputFullType(),
                     NameWithModelId("with id", owner_.GetId(), model_id))
            : Printf("the %s card at line %u of %s", owner_.GetInputFullType(), use.line, Path());
    // The card is left out on its last reading if the name stays undeclared (MarkRefusedField).
    record->message =
        Printf("Parameter with name %s, referred in %s%s, not found in the model%s.", name,
               field.empty() ? "" : Printf("field %s of ", field), card, kLeavesEachInstanceOut);
    return *record;
  }

  /// An inline expression that had to wait for the whole deck, "<" and its text, is evaluated now
  /// into the parameter that carries it.
  Parameter& FindOrEvaluate(const std::string& attribute, int row, std::string_view parameter,
                            bool integer, std::string_view field, std::uint32_t line,
                            FieldCell cell) {
    if (!parameter.starts_with('<')) return Find(parameter, integer, field, line, cell, row);
    std::string carrier(parameter.substr(1));
    // What the expression lacks is told at the field's card, which may lie below the keyword's
    // first, as under a title.
    if (line != 0) PlaceAtLine(line);
    // A name that the expression lacks leaves the card out, as a refused field does.
    model_.parameters.EvaluateInlineExpression(carrier, integer, {}, scope_, field,
                                               kLeavesItsInstanceOut);
    if (line != 0) PlaceAtKeyword();
    return Find(carriers_.emplace_back(std::pair(attribute, row), std::move(carrier)).second,
                integer);
  }

  /// A parameter whose value was refused or failed has none: the field keeps its default.
  static bool HasValue(const Parameter& record) {
    return record.defined && !record.failed && record.IsNumber();
  }

  ParameterUse Use() const {
    return {.entity_id = owner_.GetId(),
            .include_id = scope_,
            .entity_type = static_cast<std::uint32_t>(instance_.GetTypeCode())};
  }

  /// False when the parameter gives no id: it is not declared, its value was refused or failed,
  /// or it is not from 1 to 2147483647 once truncated. An entity 0 would be taken for whatever
  /// names none, so the instance makes nothing, as one whose id field is refused.
  bool ResolveId() {
    const std::string deck_name = instance_.GetIdParameterName();
    std::string name = deck_name;
    // "-&NAME" is kept as "-NAME": the id is the opposite of the value.
    const bool negated = name.starts_with('-');
    if (negated) name.erase(0, 1);
    if (name.starts_with('<')) {
      name.erase(0, 1);
      model_.parameters.EvaluateInlineExpression(name, true, {}, scope_);
      instance_.SetIdParameterName(name, instance_.GetIdParameterLine());
    }
    Parameter* record = model_.parameters.FindParameter(name, scope_);
    if (record) model_.parameters.Evaluate(*record, scope_);
    const double value = record && HasValue(*record) ? record->value : 0;
    const double id = negated ? 0.0 - value : value;
    // -7 would have been taken as the id 4294967289.
    const bool refused = record && HasValue(*record) && !IsIdValue(id);
    // A sub-object's id names none of the model's entities.
    if (record && HasValue(*record) && instance_.GetId() == 0 &&
        (!refused || &instance_ != &owner_)) {
      instance_.SetId(TruncateToUnsigned(id));
    }
    if ((instance_.GetId() != 0 && !refused) || &instance_ != &owner_) {
      if (&instance_ == &owner_ && DropsFraction(id)) {
        TellIdField(DynaMessage::kFractionOfParameterDropped, MessageLevel::kWarning,
                    Printf("names parameter %s, whose value %.15g gives the id %u", name, value,
                           instance_.GetId()));
      }
      record = record ? record : &Find(name, true);
      ParameterUse& use = links_to_come_.Link(*record, deck_name, Use());
      use.attribute_name = Symbol("id");
      use.negated = negated;
      return true;
    }
    const std::string cause = !record || !record->defined ? "which is not declared"
                              : !HasValue(*record)        ? "which has no value"
                                                          : NoIdCause(value, negated);
    // This message says it all, at the instance's card; an earlier use of the name keeps its own.
    if (!record) model_.parameters.AddPlaceholder(name, true).message.clear();
    TellIdField(DynaMessage::kRefusedIdParameter, MessageLevel::kError,
                Printf("names parameter %s, %s", name, cause));
    return false;
  }

  /// Tells "field PID of *PART (title) <what>", at the id's own card.
  void TellIdField(DynaMessage id, MessageLevel level, std::string_view what) const {
    const KdDescriptor_t* descriptor = model_.kernel->getDescriptor(instance_.GetKernelFullType());
    int version = model_.kernel->getProfileIndex();
    const FileFormat* format = descriptor ? descriptor->findFileFormat(&version) : nullptr;
    const Cell* cell = format ? FindIdCell(format->cards) : nullptr;
    const std::string field = cell ? CardLabel(format->cards, cell).value_or("id") : "id";
    // The id's own card: a _TITLE keyword's title card, and some keywords' first cards, come
    // before it.
    const std::uint32_t line = instance_.GetIdParameterLine();
    AddDynaMessage(id,
                   {.context1 = instance_.GetInputFullType(),
                    .fileName = Path(),
                    .line = line != 0 ? line : instance_.GetLine(),
                    .copy = Copy()},
                   Printf("field %s of %s %s", field, Entity(), what), level);
  }

  /// The instance as the deck gives it: its keyword, its id with `with_id`, and its title.
  std::string Entity(bool with_id = false) const {
    const std::string& keyword = instance_.GetInputFullType();
    std::string entity = keyword;
    if (with_id && instance_.GetId() != 0) entity += " " + std::to_string(instance_.GetId());
    // A title that begins the keyword, or is the keyword and the id, was made up for a deck that
    // gave none.
    if (const std::string_view title = instance_.GetTitle();
        !title.empty() && !std::string_view(keyword).substr(1).starts_with(title) &&
        title != Printf("%s_%u", std::string_view(keyword).substr(1), instance_.GetId())) {
      entity.append(" (").append(title).append(")");
    }
    return entity;
  }

  /// A use names its attribute by number, but for the arrays that are addressed by name.
  bool IsKnownByName(const KdDescriptor_t& descriptor, int ikeyword) const {
    return IsArray(descriptor.getAttributeKind(ikeyword)) &&
           (instance_.GetTypeCode() >= type_code::kRegion ||
            descriptor.getDefinition(kCommonDomain, "DATA_NAMES").contains(ikeyword));
  }

  /// The field as the deck names it: by the label over its columns, else by its solver name. A
  /// value of a list whose every card holds the values its labels name, as a curve's point, is
  /// named by its own column's label; so is an id of a list that runs along its lines, by its
  /// place on its line ("NID3"), as a refused one is.
  std::string FieldName(const KdDescriptor_t& descriptor, int ikeyword,
                        const std::string& attribute, int row = -1) const {
    int version = model_.kernel->getProfileIndex();
    if (const FileFormat* format = descriptor.findFileFormat(&version)) {
      if (row >= 0 && IsListAlongLines(format->cards, ikeyword)) {
        const int place = model_.card_lines.PlaceOf(instance_, ikeyword, row);
        if (std::optional<std::string> own =
                place >= 0 ? ListEntryLabel(format->cards, ikeyword, place) : std::nullopt)
          return *own;
      }
      if (std::optional<std::string> label = row >= 0 ? CardLabel(format->cards, ikeyword, row)
                                                      : CardLabel(format->cards, ikeyword))
        return *label;
    }
    const std::string& solver_name = descriptor.getSolverName(ikeyword);
    return solver_name.empty() ? attribute : solver_name;
  }

  void ResolveField(const KdDescriptor_t& descriptor, const std::string& attribute, int row,
                    std::string_view parameter, std::uint32_t line, std::uint16_t definition) {
    const int ikeyword = descriptor.getIKeyword(attribute);
    const ValueType type = descriptor.getValueType(ikeyword);
    if (type == ValueType::kNone || type == ValueType::kBool || type == ValueType::kString) return;
    const bool integer = type != ValueType::kFloat;

    const std::string field = FieldName(descriptor, ikeyword, attribute, row);
    Parameter* record =
        &FindOrEvaluate(attribute, row, parameter, integer, field, line, {&descriptor, ikeyword});
    if (record->carries_field && record->failed) model_.parameters.NameFieldOf(*record, field);
    // A definition that a later one replaced gives the fields that were read while it stood.
    const Parameter::Replaced* earlier =
        definition < record->replaced.size() && record->replaced[definition].has_value
            ? &record->replaced[definition]
            : nullptr;
    if (earlier || HasValue(*record)) {
      const bool negated = instance_.IsAttributeParameterNegated(attribute, row);
      const double given = earlier ? earlier->value : record->value;
      const double value = negated ? 0.0 - given : given;
      // An inline expression's carrier is no parameter of the deck's.
      if (integer && DropsFraction(value) && &instance_ == &owner_ && !record->carries_field) {
        AddDynaMessage(DynaMessage::kFractionOfParameterDropped,
                       {.context1 = instance_.GetInputFullType(),
                        .fileName = Path(),
                        .line = line != 0 ? line : instance_.GetLine(),
                        .copy = Copy()},
                       Printf("field %s of %s names parameter %s, whose value %.15g gives %.15g",
                              field, Entity(true), parameter, value, std::trunc(value)),
                       MessageLevel::kWarning);
      }
      int version = model_.kernel->getProfileIndex();
      const FileFormat* format = value < 0 ? descriptor.findFileFormat(&version) : nullptr;
      // The card read the field as 0; a 0 takes the field's default, as a written one does.
      const std::optional<double> fallback =
          value == 0 ? DefaultReadForZero(descriptor, ikeyword, type) : std::nullopt;
      if (const Cell* cell = format ? FindSignedCell(format->cards, ikeyword) : nullptr) {
        WriteSigned(CardTarget(instance_, descriptor, nullptr), *cell, row, value);
      } else {
        WriteNumber(instance_, attribute, row, type, fallback.value_or(value));
      }
      if (negated && (type != ValueType::kObject || row >= 0)) {
        record = &model_.parameters.DeriveNegatedParameter(record->name, integer, value, scope_);
      }
    } else if (record->defined && record->failed && !record->carries_field) {
      // Its declaration tells why it has none; the field that loses its value is told here.
      AddDynaMessage(DynaMessage::kParameterWithoutValue,
                     {.context1 = instance_.GetInputFullType(),
                      .fileName = Path(),
                      .line = line != 0 ? line : instance_.GetLine(),
                      .copy = Copy()},
                     Printf("field %s of %s names parameter %s%s", field, Entity(true), parameter,
                            kLeavesItsInstanceOut));
    }
    // A field whose parameter gives no value keeps its default, which the deck does not mean: told
    // as the parameter is, and the instance is refused, as one whose field the card reader refused.
    if (!earlier && !HasValue(*record)) {
      owner_.MarkRefusedField();
      model_.card_lines.KeepRefusedLine(owner_, line);
    }

    // A local attribute is no part of the model.
    const int number = descriptor.getIdentifierValue(kdAllDomainsMask(), ikeyword);
    if (number < 0) return;
    ParameterUse& use = links_to_come_.Link(*record, parameter, Use());
    use.index = row;
    if (number == 0 || IsKnownByName(descriptor, ikeyword)) {
      use.attribute_name = Symbol(attribute);
    } else {
      use.attribute_id = number;
    }
  }

  DynaModel& model_;
  NOXPreObject& instance_;
  NOXPreObject& owner_;
  const std::uint32_t scope_;
  std::string_view deck_name_;
  LinksToCome& links_to_come_;
  UndeclaredUses& undeclared_;
  std::vector<std::pair<std::pair<std::string, int>, std::string>> carriers_;
};

/// False when the instance's id is refused.
bool Resolve(DynaModel& model, std::string_view deck_name, NOXPreObject& instance,
             NOXPreObject& owner, LinksToCome& links_to_come, UndeclaredUses& undeclared) {
  if (!InstanceResolver(model, deck_name, instance, owner, links_to_come, undeclared).Resolve()) {
    return false;
  }
  for (const PreObjectPtr& sub_object : instance.GetSubObjects())
    Resolve(model, deck_name, *sub_object, owner, links_to_come, undeclared);
  return true;
}

}  // namespace

bool NamesDynaParameter(const NOXPreObject& instance) {
  return instance.HasIdParameter() || !instance.GetAttributeParameters().empty() ||
         std::ranges::any_of(instance.GetSubObjects(), [](const PreObjectPtr& sub_object) {
           return NamesDynaParameter(*sub_object);
         });
}

void ResolveDynaDeferredParameters(DynaModel& model, std::string_view deck_name,
                                   const DynaParameterTypes& types,
                                   DynaUndeclaredMeshFields mesh_fields) {
  // A walk of every instance would read each again, long after it was made, to find nothing.
  LinksToCome links_to_come;
  UndeclaredUses undeclared;
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    if (!types.test(static_cast<std::size_t>(type))) continue;
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      links_to_come.Count(*instance);
    }
  }
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    if (!types.test(static_cast<std::size_t>(type))) continue;
    std::vector<bool> is_refused;
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      const bool had_refused_field = instance->HasRefusedField();
      is_refused.push_back(
          !Resolve(model, deck_name, *instance, *instance, links_to_come, undeclared));
      if (!had_refused_field && instance->HasRefusedField()) ++model.refused_instances;
    }
    if (std::ranges::find(is_refused, true) == is_refused.end()) continue;
    // Kept alive, as the links of the read may point at them.
    KeywordTable::List& instances = model.keywords.Edit(type);
    KeywordTable::List kept;
    for (std::size_t position = 0; position < instances.size(); ++position) {
      (is_refused[position] ? model.left_out_keywords : kept)
          .push_back(std::move(instances[position]));
    }
    instances = std::move(kept);
  }
  // A name that mesh fields give too is told with them in one roll: the mesh, read first, made
  // its message or found it made.
  for (auto& [record, fields] : mesh_fields) {
    UndeclaredUse& use = undeclared[record];
    use.is_told_elsewhere = fields.is_told_elsewhere;
    use.count += fields.count;
    use.places.insert(use.places.end(), std::make_move_iterator(fields.places.begin()),
                      std::make_move_iterator(fields.places.end()));
  }
  for (auto& [record, use] : undeclared) {
    if (record->message.empty() || (use.count < 2 && !use.is_told_elsewhere)) continue;
    // Each of them, in deck order, so that none is searched for.
    std::ranges::stable_sort(use.places, {}, &UndeclaredUse::Place::key);
    const std::string file = model.parameters.PlaceOf(*record).path;
    if (use.is_told_elsewhere && use.places.size() == 1) {
      // The message names another user: a roll of one would say nothing.
      const UndeclaredUse::Place& place = use.places.front();
      const std::string line = std::to_string(std::get<1>(place.key));
      record->message.append(
          Printf(" It is named %s (%s) too.",
                 place.file == file ? "at line " + line : "at " + place.file + ':' + line,
                 place.field.empty() ? "a field" : place.field));
      continue;
    }
    InstanceRoll roll;
    if (use.is_told_elsewhere) {
      roll.SetLead(" It is named in %d fields too:");
    } else {
      record->message.append(Printf(" It is named in %zu fields in all.", use.count));
    }
    for (const UndeclaredUse::Place& place : use.places) {
      roll.Add(0, place.file, std::get<1>(place.key), place.field, place.copy);
    }
    // Those that the mesh fields only counted.
    for (size_t counted = use.places.size(); counted < use.count; ++counted) roll.Count();
    record->message.append(
        roll.Sentence(file, kMessageTextCap - std::min(kMessageTextCap, record->message.size())));
  }
  model.keywords.ForgetIndexes();
}

}  // namespace quarion
