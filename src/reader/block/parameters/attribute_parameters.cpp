#include "reader/block/parameters/attribute_parameters.hpp"

#include <cmath>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/lines/format_versions.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "reader/instance/links_to_come.hpp"
#include "reader/instance/parameter_id.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Sets the scalar for a negative row, else an element that the array has.
template <class T>
void Store(NOXPreObject& instance, std::string_view name, int row, T value) {
  if (row < 0) {
    instance.Add<T>(name, std::move(value));
  } else {
    instance.SetElement<T>(name, row, std::move(value));
  }
}

void StoreReferenceId(NOXPreObject& instance, std::string_view name, int row, std::uint32_t id) {
  const int position =
      row < 0 ? instance.IndexOf<ObjectRef>(name) : instance.ArrayIndexOf<ObjectRef>(name);
  if (position < 0) return;
  ObjectRef reference = instance.GetElement<ObjectRef>(position, row);
  reference.SetId(id);
  Store(instance, name, row, std::move(reference));
}

void StoreNumber(NOXPreObject& instance, TableType type, std::string_view name, int row,
                 double value) {
  switch (type) {
    case TableType::kInt:
      return Store<int>(instance, name, row, TruncateToInt(value));
    case TableType::kUInt:
      return Store<std::uint32_t>(instance, name, row, TruncateToUnsigned(value));
    case TableType::kFloat:
      return Store<double>(instance, name, row, value);
    case TableType::kObject:
      // The sign of a reference is a flag, which the card reader has stored elsewhere.
      return StoreReferenceId(instance, name, row, TruncateToUnsigned(std::abs(value)));
    default:
      return;
  }
}

/// The parameter references of one keyword.
class KeywordParameters {
 public:
  KeywordParameters(BlockModel& model, const NOXPreObject& keyword, ParameterLinks links,
                    LinksToCome* links_to_come)
      : model_(model),
        keyword_(keyword),
        keeps_links_(links == ParameterLinks::kKeep),
        links_to_come_(links_to_come) {}

  /// Whether the keyword's id parameter gave no id, which was told.
  bool id_refused() const { return id_refused_; }

  /// For the keyword itself or one of its sub-objects.
  bool Resolve(NOXPreObject& instance) {
    if (keeps_links_ && instance.HasIdParameter() && !ResolveIdParameter(instance)) {
      return true;
    }
    if (!instance.GetAttributeParameters().empty()) {
      const KdDescriptor_t* descriptor =
          model_.kernel ? model_.kernel->getDescriptor(instance.GetKernelFullType()) : nullptr;
      if (descriptor == nullptr) return false;
      instance.GetAttributeParameters().ForEach([&](const ParameterBindings::Binding& binding) {
        ResolveField(instance, *descriptor, binding.attribute, binding.row,
                     std::string(binding.name), binding.line);
      });
    }
    for (const PreObjectPtr& subobject : instance.GetSubObjects()) Resolve(*subobject);
    return true;
  }

 private:
  /// False when the keyword's id is refused: its parameter is not declared, has no value or is
  /// not from 1 to 2147483647 once truncated.
  /// An entity 0 would be taken for whatever names none, so the keyword then makes nothing.
  bool ResolveIdParameter(NOXPreObject& instance) {
    std::string_view name = instance.GetIdParameterName();
    // "-&NAME" is kept as "-NAME": the id is the opposite of the value.
    const bool negated = name.starts_with('-');
    if (negated) name.remove_prefix(1);
    const std::uint32_t scope = model_.include_tree.ScopeOf(keyword_.GetIncludeId());
    Parameter* parameter = model_.parameters.FindParameter(name, scope);
    if (parameter) model_.parameters.Evaluate(*parameter, scope);
    const bool has_value = parameter && !parameter->failed && parameter->IsNumber();
    const double value = has_value ? parameter->GetRealValue() : 0;
    const double id = negated ? 0.0 - value : value;
    // -7 would have been taken as the id 4294967289.
    const bool refused = has_value && !IsIdValue(id);
    if (has_value && !refused) {
      if (instance.GetId() == 0) instance.SetId(TruncateToUnsigned(id));
      if (&instance == &keyword_ && DropsFraction(id)) {
        TellFractionDropped(IdPlace(instance), Printf("the id of %s", NameInDeck(instance)), name,
                            value, Printf("the id %u", instance.GetId()));
      }
      AddUse(*parameter, name, "id", -1, negated);
      return true;
    }
    // A keyword of a type without ids keeps its 0.
    if (&instance != &keyword_ || (instance.GetId() != 0 && !refused) ||
        instance.GetTypeCode() == type_code::kInitialGeometry) {
      return true;
    }
    id_refused_ = true;
    const std::string cause = !parameter   ? "which is not declared"
                              : !has_value ? "which has no value"
                                           : NoIdCause(value, negated);
    std::string entity = keyword_.GetInputFullType();
    // A failure's title is made up from its keyword and its id, which is the refused one here.
    if (const std::string_view title = Trim(keyword_.GetTitle());
        !title.empty() && keyword_.GetTypeCode() != type_code::kFailure) {
      entity.append(" (").append(title).append(")");
    }
    const std::uint32_t line = instance.GetIdParameterLine();
    const bool on_card = line != 0 && line != keyword_.GetLine();
    AddBlockMessage(BlockMessage::kRefusedIdParameter, MessageLevel::kError, IdPlace(instance),
                    Printf("the %s of %s names parameter %s, %s",
                           on_card ? "id field" : "keyword line", entity, name, cause));
    return false;
  }

  /// Most keywords name the id's parameter on their keyword line; some on a card of their own.
  MessagePlace IdPlace(const NOXPreObject& instance) const {
    const std::uint32_t line = instance.GetIdParameterLine();
    const bool on_card = line != 0 && line != keyword_.GetLine();
    return {.context1 = keyword_.GetInputFullType(),
            .fileName = IncludeFileName(),
            .line = on_card ? line : keyword_.GetLine()};
  }
  std::string_view IncludeFileName() const {
    return model_.MessageFileOf(keyword_.GetIncludeId());
  }

  /// `field` is the field that takes `taken` of the parameter's `value`.
  void TellFractionDropped(const MessagePlace& place, std::string_view field,
                           std::string_view parameter, double value, std::string_view taken) const {
    AddBlockMessage(BlockMessage::kFractionOfParameterDropped, MessageLevel::kWarning, place,
                    Printf("%s names parameter %s, whose value %.15g gives %s", field, parameter,
                           value, taken));
  }

  void ResolveField(NOXPreObject& instance, const KdDescriptor_t& descriptor,
                    const std::string& attribute, int row, const std::string& parameter_name,
                    uint32_t line) {
    const int ikeyword = descriptor.getIKeyword(attribute);
    if (ikeyword == 0 && attribute != "UNIT") return;
    Parameter* parameter = Find(parameter_name);
    if (parameter == nullptr) return;

    const bool negated = instance.IsAttributeParameterNegated(attribute, row);
    const double value = negated ? -parameter->GetRealValue() : parameter->GetRealValue();
    if (ikeyword == 0) {
      instance.SetUnitId(TruncateToUnsigned(value));
      return AddUse(*parameter, parameter_name, "unit_ID");
    }
    // One whose value was refused or failed has none: the field keeps its default.
    if ((parameter->IsInteger() || parameter->IsReal()) && !parameter->failed) {
      const TableType type = TableTypeOf(descriptor, ikeyword);
      if (type == TableType::kObject && !negated && value < 0) {
        // Only "-&NAME" gives a reference its sign. The value stays as a -7 written in the field
        // would leave it, and is told as that one is.
        if (keeps_links_) {
          TellNegativeReference(instance, descriptor, ikeyword, attribute, parameter_name, line, value);
        }
        StoreReferenceId(instance, attribute, row, TruncateToUnsigned(value));
      } else {
        StoreNumber(instance, type, attribute, row, value);
      }
      if (keeps_links_ && type != TableType::kFloat && DropsFraction(value)) {
        TellFractionDropped({.context1 = keyword_.GetInputFullType(),
                             .fileName = IncludeFileName(),
                             .line = line != 0 ? line : keyword_.GetLine()},
                            Printf("field %s of %s", FieldLabel(descriptor, ikeyword, attribute),
                                   NameInDeck(instance)),
                            parameter_name, value, Printf("%.15g", std::trunc(value)));
      }
    } else if (keeps_links_ && parameter->failed && !parameter->carries_field) {
      // Its declaration tells why it has none; the field that loses its value is told here.
      AddBlockMessage(
          BlockMessage::kParameterWithoutValue, MessageLevel::kError,
          {.context1 = keyword_.GetInputFullType(),
           .fileName = IncludeFileName(),
           .line = line != 0 ? line : keyword_.GetLine()},
          Printf("field %s of %s names parameter %s", FieldLabel(descriptor, ikeyword, attribute),
                 NameInDeck(instance), parameter_name));
    }
    AddUse(*parameter, parameter_name, attribute, row, negated);
  }

  /// Told at the field's own card; at the keyword's line for a field whose card is unknown.
  void TellNegativeReference(const NOXPreObject& instance, const KdDescriptor_t& descriptor,
                             int ikeyword, const std::string& attribute,
                             std::string_view parameter_name, uint32_t line, double value) const {
    const std::string field = FieldLabel(descriptor, ikeyword, attribute);
    AddBlockMessageText(
        MessageLevel::kError,
        {.context1 = keyword_.GetInputFullType(),
         .fileName = IncludeFileName(),
         .line = line != 0 ? line : keyword_.GetLine()},
        Printf("An id cannot be negative (%.17g, from parameter %s) in field %s of %s", value,
               parameter_name, field, NameInDeck(instance)));
  }

  /// The field as the deck's column comments name it.
  std::string FieldLabel(const KdDescriptor_t& descriptor, int ikeyword,
                         const std::string& attribute) const {
    if (const FileFormat* format = ChooseBlockFormat(descriptor, model_.begin.version).format) {
      if (std::optional<std::string> label = CardLabel(format->cards, ikeyword)) return *label;
    }
    return attribute;
  }

  /// Evaluated, as the keyword's sub-model sees it; null for a name that the card reader has
  /// told as unknown at its field.
  Parameter* Find(const std::string& name) {
    const std::uint32_t scope = model_.include_tree.ScopeOf(keyword_.GetIncludeId());
    Parameter* parameter = model_.parameters.FindParameter(name, scope);
    if (parameter != nullptr) model_.parameters.Evaluate(*parameter, scope);
    return parameter;
  }

  /// `name` is the parameter's as the field gives it.
  void AddUse(Parameter& parameter, std::string_view name, std::string_view attribute, int row = -1,
              bool negated = false) const {
    if (!keeps_links_) return;
    ParameterUse use{
        .entity_id = keyword_.GetId(),
        .include_id = keyword_.GetIncludeId(),
        .entity_type = static_cast<std::uint32_t>(keyword_.GetTypeCode()),
        .keyword = Symbol(keyword_.GetInputFullType()),
        .attribute_name = Symbol(attribute),
        .index = row,
        .submodel_id = model_.include_tree.GetIncludeOwner(keyword_.GetIncludeId()),
        .negated = negated,
    };
    if (links_to_come_) {
      links_to_come_->Link(parameter, name, std::move(use));
    } else {
      parameter.uses.push_back(std::move(use));
    }
  }

  BlockModel& model_;
  const NOXPreObject& keyword_;
  bool keeps_links_;
  LinksToCome* links_to_come_;
  bool id_refused_ = false;
};

}  // namespace

bool ResolveAttributeParameters(BlockModel& model, NOXPreObject& instance, ParameterLinks links,
                                bool* id_refused, LinksToCome* links_to_come) {
  KeywordParameters parameters(model, instance, links, links_to_come);
  const bool resolved = parameters.Resolve(instance);
  if (id_refused) *id_refused = parameters.id_refused();
  return resolved;
}

}  // namespace quarion
