/*
 * Puts the current values of parameters into the attributes of a keyword and, recursively, of its
 * sub-objects. For each bound attribute the parameter is looked up in the scope of the keyword's
 * include and evaluated, its sign is applied, and the number is converted to the type that the
 * descriptor gives the attribute. With kKeep a parameter can also fill in a missing id, and the
 * uses are recorded. With kIgnore neither happens, so the pass can be repeated without adding
 * uses.
 */
#include "reader/block/attribute_parameters.hpp"

#include <cmath>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/descriptor.hpp"
#include "reader/block/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/numbers.hpp"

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

// Changes the id in the reference that is already there, so whatever else it holds is kept. An
// instance without such an attribute is left as it is.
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
    // Other types take no number and keep what they have.
    default:
      return;
  }
}

/// The parameter references of one keyword.
class KeywordParameters {
 public:
  KeywordParameters(BlockModel& model, const NOXPreObject& keyword, ParameterLinks links)
      : model_(model), keyword_(keyword), keeps_links_(links == ParameterLinks::kKeep) {}

  /// For the keyword itself or one of its sub-objects.
  bool Resolve(NOXPreObject& instance) {
    // The id comes first, since AddUse records the keyword's id: the uses of its attributes then
    // carry the id that the parameter gave.
    if (keeps_links_ && instance.HasIdParameter()) ResolveIdParameter(instance);
    if (!instance.GetAttributeParameters().empty()) {
      const KdDescriptor_t* descriptor =
          model_.kernel ? model_.kernel->getDescriptor(instance.GetKernelFullType()) : nullptr;
      // Without a descriptor the types of the attributes are unknown; the sub-objects are not
      // visited either.
      if (descriptor == nullptr) return false;
      for (const auto& [field, binding] : instance.GetAttributeParameters()) {
        ResolveField(instance, *descriptor, field.first, field.second, binding.name);
      }
    }
    // Sub-objects share this KeywordParameters, so their lookups and uses go by the include and id
    // of the owning keyword.
    for (const PreObjectPtr& subobject : instance.GetSubObjects()) Resolve(*subobject);
    return true;
  }

 private:
  void ResolveIdParameter(NOXPreObject& instance) {
    Parameter* parameter = Find(instance.GetIdParameterName(), /*tell_if_unknown=*/true);
    // A zero is no id: nothing is set and no use is noted.
    if (parameter == nullptr || parameter->GetRealValue() == 0) return;
    // An id that is already there wins over the parameter, though the use is noted either way.
    if (instance.GetId() == 0) instance.SetId(TruncateToUnsigned(parameter->GetRealValue()));
    AddUse(*parameter, "id");
  }

  void ResolveField(NOXPreObject& instance, const KdDescriptor_t& descriptor,
                    const std::string& attribute, int row, const std::string& parameter_name) {
    const int ikeyword = descriptor.getIKeyword(attribute);
    // An index of 0 means that the descriptor lacks the attribute. UNIT is let through, as it then
    // sets the instance's unit id below.
    if (ikeyword == 0 && attribute != "UNIT") return;
    // The card reader has told an unknown name at its field.
    Parameter* parameter = Find(parameter_name, /*tell_if_unknown=*/false);
    if (parameter == nullptr) return;

    const bool negated = instance.IsAttributeParameterNegated(attribute, row);
    // A negated parameter of 12 gives -12; an object attribute still gets the id 12, as
    // StoreNumber drops the sign.
    const double value = negated ? -parameter->GetRealValue() : parameter->GetRealValue();
    if (ikeyword == 0) {
      instance.SetUnitId(TruncateToUnsigned(value));
      return AddUse(*parameter, "unit_ID");
    }
    // A parameter that is neither integer nor real writes nothing, yet its use is still recorded.
    if (parameter->IsInteger() || parameter->IsReal()) {
      StoreNumber(instance, TableTypeOf(descriptor, ikeyword), attribute, row, value);
    }
    AddUse(*parameter, attribute, row, negated);
  }

  /// Evaluated, as the keyword's sub-model sees it.
  Parameter* Find(const std::string& name, bool tell_if_unknown) {
    // The same name can mean different parameters in different sub-models, so the lookup starts
    // from the include that holds the keyword.
    const std::uint32_t scope = model_.include_tree.ScopeOf(keyword_.GetIncludeId());
    Parameter* parameter = model_.parameters.FindParameter(name, scope);
    if (parameter != nullptr) {
      model_.parameters.Evaluate(*parameter, scope);
    } else if (keeps_links_ && tell_if_unknown) {
      const Includefile_Begin* include = model_.include_tree.FindInclude(keyword_.GetIncludeId());
      AddBlockMessage(BlockMessage::kUnknownParameter, MessageLevel::kError,
                      {.context1 = keyword_.GetAuxString(),
                       .fileName = include ? include->file_name : model_.deck_path,
                       .line = keyword_.GetLine()},
                      name);
    }
    return parameter;
  }

  // An index of -1 marks a use that is not in an array.
  void AddUse(Parameter& parameter, const std::string& attribute, int row = -1,
              bool negated = false) const {
    if (!keeps_links_) return;
    parameter.uses.push_back({
        .entity_id = keyword_.GetId(),
        .include_id = keyword_.GetIncludeId(),
        .entity_type = static_cast<std::uint32_t>(keyword_.GetTypeCode()),
        .keyword = keyword_.GetInputFullType(),
        .attribute_name = attribute,
        .index = row,
        .submodel_id = model_.include_tree.GetIncludeOwner(keyword_.GetIncludeId()),
        .negated = negated,
    });
  }

  BlockModel& model_;
  const NOXPreObject& keyword_;
  bool keeps_links_;
};

}  // namespace

bool ResolveAttributeParameters(BlockModel& model, NOXPreObject& instance, ParameterLinks links) {
  return KeywordParameters(model, instance, links).Resolve(instance);
}

}  // namespace quarion
