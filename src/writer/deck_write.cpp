#include "writer/deck_write.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "descriptor/format/card.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "descriptor/units/units.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "writer/instance_model.hpp"
#include "writer/placement.hpp"
#include "writer/write_keyword.hpp"
#include "writer/write_parameter.hpp"

namespace quarion {
namespace {

/// The messages of a write, below the message list's id base.
enum class WriteMessage : std::uint32_t {
  kValueTooWide = 301,
  kRealNotFinite = 302,
  kTextShifted = 303,
  kTitleCut = 304,
  kUnitsNotWritten = 305,
  kParameterShadowed = 307,
  kTitleNotWritten = 367,
};

/// A reference to a sub-model that the written deck, which holds none, cannot keep; a number of
/// its own beside those of the list's base.
constexpr std::uint32_t kSubmodelNotWritten = 100316;
/// The same of sub-models that a group lists among its members.
constexpr std::uint32_t kSubmodelMembersNotWritten = 100378;
/// The entities placed by coordinates in a sub-model that a group of its nodes moves in its place.
constexpr std::uint32_t kPlacedByCoordinatesNotMoved = 100379;

struct WriteMessageOf {
  WriteMessage id;
  MessageLevel level;
};

WriteMessageOf MessageOf(FieldLoss::Kind kind) {
  switch (kind) {
    case FieldLoss::Kind::kNotFinite:
      return {WriteMessage::kRealNotFinite, MessageLevel::kWarning};
    case FieldLoss::Kind::kShifted:
      return {WriteMessage::kTextShifted, MessageLevel::kInformation};
    case FieldLoss::Kind::kCut:
      return {WriteMessage::kTitleCut, MessageLevel::kWarning};
    case FieldLoss::Kind::kNoTitleCard:
      return {WriteMessage::kTitleNotWritten, MessageLevel::kWarning};
    default:
      return {WriteMessage::kValueTooWide, MessageLevel::kWarning};
  }
}

std::uint32_t IdOf(WriteMessage message) {
  return kReaderMessageIdBase + static_cast<std::uint32_t>(message);
}

/// The written instance within the model: its sub-objects, and the entities that they name.
class ModelAround final : public InstanceModel {
 public:
  ModelAround(const WrittenEntity& entity, const NOXPreObject& instance)
      : InstanceModel(instance), entity_(entity) {}

 private:
  const NOXPreObject* FindEntity(std::string_view type_name,
                                 const ObjectRef& reference) const override {
    return entity_.FindEntity(type_name, reference);
  }

  const WrittenEntity& entity_;
};

/// The id that the header of the instance's keyword writes where it is another entity's, as that
/// of a failure is its material's; 0 where the header holds the instance's own id, or none.
std::uint32_t HeaderIdOfAnother(const NOXPreObject& instance, const KdDescriptor_t& descriptor) {
  const FileFormat* format = descriptor.getBlockFileFormatAtOrBelow(input_version::kLastBlock);
  const auto header = format ? std::ranges::find(format->cards, CardKind::kHeader, &Card::kind)
                             : std::vector<Card>::const_iterator();
  if (!format || header == format->cards.end()) return 0;
  const auto value = std::ranges::find(header->cells, CellKind::kValue, &Cell::kind);
  if (value == header->cells.end() || value->attribute <= 0) return 0;
  double id = 0;
  std::string name;
  instance.GetValueByIKeyword(descriptor, value->attribute, -1, id, name);
  if (!(id > 0) || static_cast<std::uint32_t>(id) == instance.GetId()) return 0;
  return static_cast<std::uint32_t>(id);
}

/// The entity as the written deck names it. A header whose id is another entity's names it by the
/// header's text, by which the deck is searched.
std::string WrittenName(const NOXPreObject& instance, const KdDescriptor_t& descriptor,
                        const WrittenEntity& entity) {
  const std::uint32_t id = HeaderIdOfAnother(instance, descriptor);
  if (id == 0) return entity.MessageName();
  return Printf("%s/%u", instance.GetInputFullType(), id);
}

/// Tells of each value of the entity that the deck cannot hold, at the entity's card.
/// A title that no card holds goes to `titles`, which counts those of a keyword, where given.
class LossTeller {
 public:
  LossTeller(const WrittenEntity& entity, std::string name, zwReaderMessageList& messages,
             std::function<void(const FieldLoss&)> titles = {})
      : messages_(messages),
        keyword_(entity.Keyword()),
        name_(std::move(name)),
        card_(entity.Card()),
        titles_(std::move(titles)) {}

  void operator()(const FieldLoss& loss) const {
    if (loss.kind == FieldLoss::Kind::kNoTitleCard && titles_) return titles_(loss);
    const WriteMessageOf message = MessageOf(loss.kind);
    AddReaderMessageAt(messages_, IdOf(message.id), message.level,
                       {.context1 = keyword_, .fileName = card_.file, .line = card_.line},
                       loss.text, loss.attribute, name_, loss.width);
  }

  const ModelCard& card() const { return card_; }

 private:
  zwReaderMessageList& messages_;
  std::string keyword_;
  std::string name_;
  ModelCard card_;
  std::function<void(const FieldLoss&)> titles_;
};

/// Tells each reference of the instance to a sub-model, at the instance's card. The written deck
/// is one file and holds no sub-model, so that a transformation of one that is not moved to a group
/// of its nodes (see `MovingNodeGroup`) moves nothing there.
void TellSubmodelsNamed(const NOXPreObject& instance, const KdDescriptor_t& descriptor,
                        const WrittenEntity& entity, zwReaderMessageList& messages) {
  for (const int ikeyword : descriptor) {
    if (descriptor.getValueType(ikeyword) != ValueType::kObject ||
        descriptor.getAttributeKind(ikeyword) != AttributeKind::kValue ||
        descriptor.getObjectType(ikeyword) != type_code::kSolverSubmodel) {
      continue;
    }
    double id = 0;
    std::string name;
    instance.GetValueByIKeyword(descriptor, ikeyword, -1, id, name);
    if (!(id > 0)) continue;
    const ModelCard card = entity.Card();
    AddReaderMessageAt(messages, kSubmodelNotWritten, MessageLevel::kError,
                       {.context1 = entity.Keyword(), .fileName = card.file, .line = card.line},
                       entity.MessageName(), static_cast<int>(id),
                       descriptor.getSKeyword(ikeyword));
  }
}

/// The value attribute of the descriptor that names an entity of that type; 0 when it has none.
int ObjectValueOfType(const KdDescriptor_t& descriptor, int object_type) {
  for (const int ikeyword : descriptor) {
    if (descriptor.getValueType(ikeyword) == ValueType::kObject &&
        descriptor.getAttributeKind(ikeyword) == AttributeKind::kValue &&
        descriptor.getObjectType(ikeyword) == object_type) {
      return ikeyword;
    }
  }
  return 0;
}

/// The id that an object attribute of the instance holds; 0 when it holds none.
std::uint32_t IdIn(const NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword) {
  double id = 0;
  std::string name;
  instance.GetValueByIKeyword(descriptor, ikeyword, -1, id, name);
  return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

/// The ids of the sub-models that the list of members names: by the type of each member, or, for
/// members of several types, by the type that `<list>_type` gives them all or row by row.
std::string SubmodelMembersOf(const NOXPreObject& instance, const std::string& list) {
  const std::vector<ObjectRef>& members = instance.GetArray<ObjectRef>(list);
  const std::string* shared = instance.GetStringValue(list + "_type");
  const std::vector<std::string>& row_types = instance.GetArray<std::string>(list + "_type");
  std::string ids;
  for (std::size_t row = 0; row < members.size(); ++row) {
    const ObjectRef& member = members[row];
    const std::string& type = member.type() != "MULTIOBJECT" ? member.type()
                              : row < row_types.size()       ? row_types[row]
                              : shared                       ? *shared
                                                             : member.type();
    if (type.ends_with("SUBMODEL") && member.id() != 0 && member.id() != kUnsetUIntElement) {
      ids += (ids.empty() ? "" : ", ") + std::to_string(member.id());
    }
  }
  return ids;
}

/// Tells each list of members of the instance, or of its sub-objects, that names sub-models, as a
/// group of sub-models or a SUBMODEL clause of a general set does: the written deck holds none, so
/// the group holds nothing of them there.
void TellSubmodelMembers(const NOXPreObject& instance, const KdDescriptor_t& descriptor,
                         const WrittenEntity& entity, zwReaderMessageList& messages) {
  for (const int ikeyword : descriptor) {
    const Attribute* attribute = descriptor.findAttribute(ikeyword);
    if (!attribute || attribute->value_type != ValueType::kObject || !attribute->is_array()) {
      continue;
    }
    const std::string ids = SubmodelMembersOf(instance, attribute->skeyword);
    if (ids.empty()) continue;
    const ModelCard card = entity.Card();
    AddReaderMessageAt(messages, kSubmodelMembersNotWritten, MessageLevel::kError,
                       {.context1 = entity.Keyword(), .fileName = card.file, .line = card.line},
                       entity.MessageName(), ids, attribute->skeyword);
  }
  for (const PreObjectPtr& part : instance.GetSubObjects()) {
    if (const KdDescriptor_t* own = GetDescriptorOfKeyword(part->GetKernelFullType())) {
      TellSubmodelMembers(*part, *own, entity, messages);
    }
  }
}

}  // namespace

BeginUnits BeginUnitsOf(const std::array<std::string_view, 3>& units) {
  constexpr const char* kDimensions[] = {"MASS", "LENGTH", "TIME"};
  BeginUnits begin;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string unit(Trim(units[i]));
    begin.text += (i == 0 ? "" : " ") + unit;
    double& factor = begin.factors[i];
    if (kdIsNumber(unit)) {
      factor = std::strtod(unit.c_str(), nullptr);
    } else {
      factor = kdUnitValue(kdDimensionIndex(kDimensions[i]), unit).factor;
    }
  }
  return begin;
}

bool AreSameUnits(const BeginUnits& first, const BeginUnits& second) {
  if (first.text == second.text) return true;
  for (std::size_t i = 0; i < first.factors.size(); ++i) {
    if (first.factors[i] == 0 || !kdUnitValuesEqual({first.factors[i]}, {second.factors[i]})) {
      return false;
    }
  }
  return true;
}

void SharedParameterNames::Add(const Parameter& parameter) {
  if (!parameter.defined || parameter.negation_derived) return;
  if (!first_.try_emplace(parameter.name, &parameter).second) shared_.insert(parameter.name);
}

const Parameter* SharedParameterNames::WrittenInsteadOf(const Parameter& parameter) const {
  const auto first = first_.find(parameter.name);
  return first == first_.end() || first->second == &parameter ? nullptr : first->second;
}

bool SharedParameterNames::IsAmbiguous(std::string_view name, std::uint32_t scope) const {
  return shared_.contains(name) && first_.find(name)->second->scope != scope;
}

bool SharedParameterNames::NamesAmbiguous(std::string_view expression, std::uint32_t scope) const {
  for (std::size_t at = 0; at < expression.size();) {
    const auto is_name = [&](std::size_t i) {
      const auto c = static_cast<unsigned char>(expression[i]);
      return std::isalnum(c) || c == '_';
    };
    if (!is_name(at)) {
      ++at;
      continue;
    }
    const std::size_t begin = at;
    while (at < expression.size() && is_name(at)) ++at;
    if (IsAmbiguous(expression.substr(begin, at - begin), scope)) return true;
  }
  return false;
}

Parameter WrittenParameter(const Parameter& parameter, const SharedParameterNames& names) {
  Parameter written = parameter;
  if ((parameter.is_expression || parameter.type == ParameterType::kRealExpression ||
       parameter.type == ParameterType::kIntegerExpression) &&
      names.NamesAmbiguous(parameter.expression, parameter.scope)) {
    written.is_expression = false;
    written.expression.clear();
    written.type = parameter.IsInteger() ? ParameterType::kInteger : ParameterType::kReal;
  }
  return written;
}

namespace {

/// A copy of the instance, to be written in its place with some values changed.
PreObjectPtr CopyOf(const NOXPreObject& instance) {
  PreObjectPtr copy = CreatePreObject(instance.GetKernelFullType(), instance.GetInputFullType(),
                                      instance.GetTitle(), instance.GetId(), instance.GetUnitId());
  copy->CopyFrom(instance);
  copy->SetAuxString(instance.GetAuxString());
  copy->SetIncludeId(instance.GetIncludeId());
  copy->SetSubmodelId(instance.GetSubmodelId());
  return copy;
}

/// The length of the unit that the instance's coordinates are given in, its /UNIT's, in the length
/// unit of the deck; 1 where it names none, or where either gives no factor.
double LengthInDeckUnits(const NOXPreObject& instance, const WrittenEntity& entity,
                         const std::optional<BeginUnits>& deck) {
  const std::uint32_t id = instance.GetUnitId();
  if (id == 0 || !deck || !(deck->factors[1] > 0)) return 1;
  const NOXPreObject* unit = entity.FindEntity("/UNIT", ObjectRef::ById("/UNIT", id));
  if (!unit) return 1;
  const auto text = [unit](const char* name) {
    const std::string* value = unit->GetStringValue(name);
    return value ? std::string_view(*value) : std::string_view();
  };
  const BeginUnits units = BeginUnitsOf({text("MUNIT"), text("LUNIT"), text("TUNIT")});
  return units.factors[1] > 0 ? units.factors[1] / deck->factors[1] : 1;
}

/// The placement of points given in a unit of `length` (in the deck's), where `placement` moves
/// them in the deck's units: the same turn, and its shift in that unit.
Placement InUnitOf(Placement placement, double length) {
  for (double& component : placement.shift) component /= length;
  return placement;
}

}  // namespace

PreObjectPtr WithoutAmbiguousParameters(const NOXPreObject& instance,
                                        const SharedParameterNames& names) {
  std::vector<NOXPreObject::Field> fields;
  instance.GetAttributeParameters().ForEach([&](const ParameterBindings::Binding& binding) {
    if (names.IsAmbiguous(binding.name, instance.GetSubmodelId())) {
      fields.emplace_back(binding.attribute, binding.row);
    }
  });
  if (fields.empty()) return nullptr;
  PreObjectPtr copy = CopyOf(instance);
  for (const auto& [name, row] : fields) copy->ReplaceAttributeParameter({}, name, row);
  return copy;
}

void DeckWrite::WriteKeyword(std::FILE* file, NOXPreObject& instance,
                             const KdDescriptor_t& descriptor, const WrittenEntity& entity,
                             zwReaderMessageList& messages) {
  const std::string name = WrittenName(instance, descriptor, entity);
  const std::uint32_t header_id = HeaderIdOfAnother(instance, descriptor);
  const LossTeller tell(
      entity, name, messages,
      [&, id = header_id != 0 ? header_id : instance.GetId()](const FieldLoss& loss) {
        TellTitleNotWritten(loss, entity, name, id, messages);
      });
  const bool is_begin = instance.GetInputFullType().starts_with("/BEGIN");
  if (is_begin && !TakeBeginOf(entity, messages)) return;
  if (!is_begin && entity.Category() > type_code::kSets) WriteNodeGroups(file, entity);
  PreObjectPtr with_values = WithoutAmbiguousParameters(instance, NamesOf(entity));
  if (PreObjectPtr moved = MovedByItsSubmodel(with_values ? *with_values : instance, entity)) {
    with_values = std::move(moved);
  }
  const PreObjectPtr moving_group =
      MovingNodeGroup(file, with_values ? *with_values : instance, descriptor, entity);
  NOXPreObject& written = moving_group ? *moving_group : with_values ? *with_values : instance;
  if (moving_group) TellPlacedByCoordinates(instance, descriptor, entity, messages);
  ModelAround model(entity, written);
  WriteBlockKeyword(file, written, descriptor, &model, tell);
  TellSubmodelsNamed(written, descriptor, entity, messages);
  TellSubmodelMembers(written, descriptor, entity, messages);
}

void DeckWrite::TellTitleNotWritten(const FieldLoss& loss, const WrittenEntity& entity,
                                    const std::string& name, std::uint32_t id,
                                    zwReaderMessageList& messages) {
  const ModelCard card = entity.Card();
  // Copies of one file stand at one line of it: each is known by the include card that read it.
  const WrittenInclude include = entity.Include();
  // A copy of a nested include is named by the chain of include cards, as the reader names it.
  std::string copy;
  if (include.card && include.card->line != 0) {
    copy = Printf("included at line %u of %s", include.card->line, include.card->file);
    for (const ModelCard& outer : include.outer)
      copy += Printf(", itself included at line %u of %s", outer.line, outer.file);
  }
  UnwrittenTitles& told = unwritten_titles_[std::string(loss.attribute)];
  const bool holds_it = told.list == &messages && told.record < messages.size() &&
                        messages[told.record].text == told.shown;
  if (!holds_it) {
    const WriteMessageOf message = MessageOf(loss.kind);
    AddReaderMessageAt(messages, IdOf(message.id), message.level,
                       {.context1 = entity.Keyword(), .fileName = card.file, .line = card.line},
                       loss.text, loss.attribute, name, loss.width);
    told = UnwrittenTitles();
    told.list = &messages;
    told.record = messages.size() - 1;
    told.text = told.shown = messages.back().text;
    told.title = loss.text;
    told.roll.SetLead(Printf(" %%d of %s are so:", std::string(loss.attribute).c_str()));
    told.roll.Add(id, card.file, card.line, {}, copy);
    return;
  }
  // The first's message names those that follow it, each with its title where it is not the
  // first's.
  told.roll.Add(id, card.file, card.line,
                loss.text == told.title ? std::string() : "titled " + std::string(loss.text), copy);
  zwReaderMessage& record = messages[told.record];
  record.text = told.text;
  told.roll.AppendTo(record);
  told.shown = record.text;
}

void DeckWrite::WriteParameter(std::FILE* file, const Parameter& parameter,
                               const WrittenEntity& entity, zwReaderMessageList& messages) {
  const LossTeller tell(entity, entity.MessageName(), messages);
  const SharedParameterNames& names = NamesOf(entity);
  if (const Parameter* first = names.WrittenInsteadOf(parameter)) {
    // A parameter is a record of its own, whose card is its own declaration.
    const ModelCard& card = tell.card();
    AddReaderMessageAt(messages, IdOf(WriteMessage::kParameterShadowed), MessageLevel::kWarning,
                       {.context1 = "/PARAMETER", .fileName = card.file, .line = card.line},
                       parameter.name, static_cast<int>(parameter.scope),
                       static_cast<int>(first->scope));
    return;
  }
  WriteBlockParameter(file, WrittenParameter(parameter, names), tell);
}

std::uint32_t SubmodelMovedAlone(const NOXPreObject& instance, const KdDescriptor_t& descriptor) {
  const int submodel = ObjectValueOfType(descriptor, type_code::kSolverSubmodel);
  const int group = ObjectValueOfType(descriptor, type_code::kSets);
  if (submodel == 0 || group == 0 || IdIn(instance, descriptor, group) != 0) return 0;
  return IdIn(instance, descriptor, submodel);
}

PreObjectPtr DeckWrite::MovingNodeGroup(std::FILE* file, const NOXPreObject& instance,
                                        const KdDescriptor_t& descriptor,
                                        const WrittenEntity& entity) {
  const std::uint32_t submodel_id = SubmodelMovedAlone(instance, descriptor);
  if (submodel_id == 0) return nullptr;
  const int submodel = ObjectValueOfType(descriptor, type_code::kSolverSubmodel);
  const int group = ObjectValueOfType(descriptor, type_code::kSets);
  const std::uint32_t group_id = NodeGroupOf(file, submodel_id, entity);
  if (group_id == 0) return nullptr;
  PreObjectPtr moving = CopyOf(instance);
  const std::string& submodel_name = descriptor.getSKeyword(submodel);
  const std::string& group_name = descriptor.getSKeyword(group);
  moving->ReplaceAttributeParameter({}, submodel_name, -1);
  moving->ReplaceAttributeParameter({}, group_name, -1);
  moving->Add<ObjectRef>(submodel_name, ObjectRef());
  moving->Add<ObjectRef>(group_name, ObjectRef::ById("/GRNOD", group_id));
  return moving;
}

void DeckWrite::WriteNodeGroups(std::FILE* file, const WrittenEntity& entity) {
  TakeGroupsOf(entity);
  if (groups_written_) return;
  groups_written_ = true;
  for (const std::uint32_t submodel_id : entity.SubmodelsMovedAlone()) {
    NodeGroupOf(file, submodel_id, entity);
  }
}

PreObjectPtr DeckWrite::MovedByItsSubmodel(const NOXPreObject& instance,
                                           const WrittenEntity& entity) {
  const std::string& keyword = instance.GetInputFullType();
  if (!keyword.starts_with("/SKEW/FIX") && !keyword.starts_with("/FRAME/FIX") &&
      !keyword.starts_with("/BOX/") && !keyword.starts_with("/RWALL/") &&
      !keyword.starts_with("/SECT/PARAL") && !keyword.starts_with("/SECT/CIRCLE")) {
    return nullptr;
  }
  const std::vector<const NOXPreObject*> transforms = entity.TransformsMovingIt();
  if (transforms.empty()) return nullptr;
  TakeGroupsOf(entity);
  Placement placement;
  // Each transformation moves points in the units of its own instance; the placed instance's
  // coordinates are in those of its unit, which a sub-model of other units names.
  for (const NOXPreObject* transform : transforms) {
    std::string why;
    const std::optional<Placement> step = PlacementOf(*transform, why);
    if (!step) {
      unmoved_[entity.MessageName()] = why;
      return nullptr;
    }
    placement = InUnitOf(*step, 1 / LengthInDeckUnits(*transform, entity, units_)).After(placement);
  }
  placement = InUnitOf(placement, LengthInDeckUnits(instance, entity, units_));
  PreObjectPtr moved = CopyOf(instance);
  if (std::string why; !MovePlaced(*moved, placement, why)) {
    unmoved_[entity.MessageName()] = why;
    return nullptr;
  }
  moved_.insert(entity.MessageName());
  return moved;
}

void DeckWrite::TellPlacedByCoordinates(const NOXPreObject& instance,
                                        const KdDescriptor_t& descriptor,
                                        const WrittenEntity& entity,
                                        zwReaderMessageList& messages) {
  constexpr std::size_t kNamed = 20;
  TakeGroupsOf(entity);
  const std::uint32_t submodel_id = SubmodelMovedAlone(instance, descriptor);
  if (submodel_id == 0 || !placed_told_.insert(submodel_id).second) return;
  std::vector<std::string> placed = entity.PlacedByCoordinatesIn(submodel_id);
  std::erase_if(placed, [&](const std::string& name) { return moved_.contains(name); });
  if (placed.empty()) return;
  // Why, once for each cause, in the order of the entities.
  std::vector<std::string> causes;
  for (const std::string& name : placed) {
    const auto cause = unmoved_.find(name);
    const std::string why = cause != unmoved_.end() ? cause->second : "the write did not reach it";
    if (std::ranges::find(causes, why) == causes.end()) causes.push_back(why);
  }
  std::string because;
  for (std::size_t at = 0; at < causes.size(); ++at) {
    if (at > 0) because += at + 1 == causes.size() ? " and " : ", ";
    because += causes[at];
  }
  std::string names;
  for (std::size_t at = 0; at < placed.size() && at < kNamed; ++at) {
    if (at > 0) names += at + 1 == placed.size() ? " and " : ", ";
    names += placed[at];
  }
  if (placed.size() > kNamed) AppendPrintf(names, " and %zu more", placed.size() - kNamed);
  const ModelCard card = entity.Card();
  AddReaderMessageAt(messages, kPlacedByCoordinatesNotMoved, MessageLevel::kError,
                     {.context1 = entity.Keyword(), .fileName = card.file, .line = card.line},
                     entity.MessageName(), static_cast<int>(submodel_id), names, because);
}

void DeckWrite::TakeGroupsOf(const WrittenEntity& entity) {
  if (groups_model_ == entity.ModelSerial()) return;
  node_groups_.clear();
  placed_told_.clear();
  moved_.clear();
  unmoved_.clear();
  next_group_id_ = entity.FreeGroupId();
  groups_model_ = entity.ModelSerial();
  groups_written_ = false;
}

std::uint32_t DeckWrite::NodeGroupOf(std::FILE* file, std::uint32_t submodel_id,
                                     const WrittenEntity& entity) {
  TakeGroupsOf(entity);
  if (const auto written = node_groups_.find(submodel_id); written != node_groups_.end()) {
    return written->second;
  }
  const std::optional<std::vector<std::uint32_t>> nodes = entity.NodesOfSubmodel(submodel_id);
  const KdDescriptor_t* descriptor = GetDescriptorOfKeyword("/SETS/GRNOD_NODE");
  if (!nodes || !descriptor) return node_groups_[submodel_id] = 0;
  const std::uint32_t id = next_group_id_++;
  const PreObjectPtr group = CreatePreObject("/SETS/GRNOD_NODE", "/GRNOD/NODE",
                                             Printf("Nodes of sub-model %u", submodel_id), id);
  group->Add<std::string>("set_Type", "NODE");
  group->Add<std::string>("ids_type", "/NODE");
  group->Add<int>("idsmax", static_cast<int>(nodes->size()));
  std::vector<ObjectRef>& ids = group->EditArray<ObjectRef>("ids");
  ids.reserve(nodes->size());
  for (const std::uint32_t node : *nodes) ids.push_back(ObjectRef::ById("/NODE", node));
  WriteBlockKeyword(file, *group, *descriptor, nullptr, {});
  return node_groups_[submodel_id] = id;
}

bool DeckWrite::TakeBeginOf(const WrittenEntity& begin, zwReaderMessageList& messages) {
  BeginUnits units = begin.InputUnits();
  const BeginUnits* written = TakeBegin(units);
  if (!written) return true;
  if (!AreSameUnits(units, *written)) {
    // The values of the include then differ from the model's, so the written deck is not it. Told
    // at the card that gave the include its units, which is the include's own when the /BEGIN was
    // made for it.
    const WrittenInclude include = begin.Include();
    ModelCard card = begin.Card();
    if (card.line == 0 && include.card) card = *include.card;
    AddReaderMessageAt(messages, IdOf(WriteMessage::kUnitsNotWritten), MessageLevel::kError,
                       {.context1 = "/BEGIN", .fileName = card.file, .line = card.line}, units.text,
                       static_cast<int>(include.id), include.name, written->text);
  }
  return false;
}

const SharedParameterNames& DeckWrite::NamesOf(const WrittenEntity& entity) {
  const std::uint64_t model = entity.ModelSerial();
  if (!names_ || names_model_ != model) {
    names_.emplace(entity.ParameterNames());
    names_model_ = model;
  }
  return *names_;
}

const BeginUnits* DeckWrite::TakeBegin(BeginUnits units) {
  if (!units_) {
    units_ = std::move(units);
    return nullptr;
  }
  return &*units_;
}

}  // namespace quarion
