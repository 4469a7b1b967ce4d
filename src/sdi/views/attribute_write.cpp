/*
 * Puts a value under a key into a keyword instance's tables, or into one of its sub-objects. A key
 * goes from number to name, then to an attribute of that name, to a solver name's attribute, and
 * last to the sub-objects, where one may be created to take the value. The attribute's declared
 * type then decides the conversion and so the table, except for references, which stay references.
 * The result separates nothing stored from stored with a type or shape the descriptor does not
 * expect. Linking to a parameter uses the same path and then records the use on the parameter.
 */
#include "sdi/views/attribute_write.hpp"

#include <algorithm>
#include <optional>

#include "reader/instance/pre_object.hpp"
#include "sdi/views/attribute_read.hpp"
#include "sdi/views/subobjects.hpp"

namespace quarion::sdi {
namespace {

using enum WriteResult;

/// Whether a value has the shape that the attribute takes at this row.
bool CheckAttributeArrayKind(const Attribute* attribute, const sdiValue& value, uint32_t row) {
  // A null attribute never fits, so callers may pass a failed lookup straight in and use the
  // attribute once this returned true.
  if (!attribute) return false;
  // An array attribute takes a list, or a scalar if a row says where it goes; a scalar attribute
  // takes any scalar, even with a row. A scalar without a row for an array attribute fails, which
  // sends the search on to the next meaning of the name.
  return attribute->is_array() ? value.IsArray() || row != kNoIndex : !value.IsArray();
}

// Relies on the order of the enumerators: whatever lies between `kBool` and `kFloat` counts as a
// number.
bool IsNumber(ValueType type) { return type >= ValueType::kBool && type <= ValueType::kFloat; }

/// Whether the descriptor's users will find what was meant.
bool Suits(const Attribute& attribute, const sdiValue& value, uint32_t row) {
  // Numbers suit each other, so an int for a `kFloat` attribute is fine. Otherwise the types must
  // be equal. The shape is stricter than in `CheckAttributeArrayKind`: a row on a scalar attribute
  // does not suit.
  const ValueType type = value.GetValueType();
  return attribute.is_array() == (value.IsArray() || row != kNoIndex) &&
         (type == attribute.value_type || (IsNumber(type) && IsNumber(attribute.value_type)));
}

using FieldName = AttributeTables::FieldName;

// `T` selects the table, so callers must pass exactly the type that the attribute is to be kept
// as.
template <typename T>
void StoreScalar(NOXPreObject& instance, const FieldName& name, uint32_t row, T scalar) {
  // Must come before the array branch, which would take `kNoIndex` for a real row and resize to
  // it.
  if (row == kNoIndex) {
    instance.Add<T>(name, std::move(scalar));
    return;
  }
  std::vector<T>& array = instance.EditArray<T>(name);
  // Row 4 of an array of 2 grows it to 5, and elements 2 and 3 become value-initialized. The sum
  // is taken as `size_t` so that it is not done in 32 bits.
  if (row >= array.size()) array.resize(size_t{row} + 1);
  array[row] = std::move(scalar);
}

/// How many sub-objects lie between the first that has the attribute and the one that is meant;
/// for a list that is spread, the last one.
uint32_t SiblingOffset(const Attribute& attribute, const AttributeKey& key, const sdiValue& value) {
  // A list of 3 for a scalar attribute gives 2, the last of three siblings; a single value or an
  // empty list gives 0. An array attribute takes the whole list in the first sub-object.
  if (!key.has_row()) return attribute.is_array() ? 0 : std::max(value.GetArrayLength(), 1u) - 1;
  // Row 2 alone on an array attribute is element 2 of the first sub-object, hence 0. With a
  // column, with a list as value, or on a scalar attribute, row 2 means the sub-object two further
  // on.
  const bool row_is_element = attribute.is_array() && !key.has_column() && !value.IsArray();
  return row_is_element ? 0 : key.row;
}

/// An attribute of one of an instance's sub-objects.
struct SubobjectField {
  // A position in `GetSubObjects()` of the parent, not among the siblings of one kind.
  size_t index;
  const KeywordSchema& schema;
  const Attribute& attribute;
};

// Keeps no state between calls. The link travels with the writer, so each scalar stored on the
// way, also in sub-objects, is tied to the same parameter.
class Writer {
 public:
  Writer(const ModelViewPO& view, const ParameterLink* link) : view_(view), link_(link) {}

  WriteResult Write(NOXPreObject& instance, const AttributeKey& key, const sdiValue& value) const;

 private:
  WriteResult WriteNamed(NOXPreObject& instance, const KeywordSchema& schema,
                         const AttributeKey& key, const sdiValue& value) const;
  WriteResult WriteMassType(NOXPreObject& instance, const KeywordSchema& schema,
                            const AttributeKey& key, int type) const;
  WriteResult WriteSubobjects(NOXPreObject& instance, const KeywordSchema& schema,
                              const AttributeKey& key, const sdiValue& value) const;
  std::optional<SubobjectField> FieldOf(const NOXPreObject& instance, size_t index,
                                        const AttributeKey& key) const;
  std::optional<SubobjectField> FindField(const NOXPreObject& instance, const AttributeKey& key,
                                          const sdiValue& value) const;
  std::optional<SubobjectField> EnsureSubobjectForAttribute(NOXPreObject& instance,
                                                            const KeywordSchema& schema,
                                                            const AttributeKey& key,
                                                            const sdiValue& value) const;

  /// `name` is the attribute's name ready for the tables, when the caller has it at hand.
  WriteResult Store(NOXPreObject& instance, const KeywordSchema& schema, const Attribute& attribute,
                    uint32_t row, const sdiValue& value, const FieldName* name = nullptr) const;
  bool StoreElement(NOXPreObject& instance, const Attribute& attribute, const FieldName& name,
                    uint32_t row, const sdiValue& value) const;
  bool StoreList(NOXPreObject& instance, const Attribute& attribute, const FieldName& name,
                 const sdiValue& value) const;
  ObjectRef ToStored(const sdiValueEntityType& type, uint32_t id) const {
    ObjectRef stored =
        view_.schemas().ReferenceTo(view_.GetTypeCategory(view_.GetReferencedType(type)));
    stored.SetId(id);
    return stored;
  }

  const ModelViewPO& view_;
  // Null when the value is set as it stands.
  const ParameterLink* link_;
};

WriteResult Writer::Write(NOXPreObject& instance, const AttributeKey& key,
                          const sdiValue& value) const {
  const KeywordSchema* schema = view_.schemas().Of(instance);
  if (key.key != 0) {
    const Attribute* attribute = schema ? schema->FindNumbered(key.key) : nullptr;
    if (!attribute) return kNothingStored;
    // Starts again with the attribute's own name, keeping row and column, so the steps below only
    // deal with names.
    return Write(instance, AttributeKey(attribute->skeyword).At(key.row, key.column), value);
  }
  // This name and the unit id belong to the instance itself, so they are handled before the check
  // for a schema and work without one.
  if (key.name == "solverkeyword") {
    instance.SetInputFullType(value.GetOr<std::string>());
    return value.GetValueType() == ValueType::kString ? kStored : kMismatched;
  }
  if (key.name == kUnitIdName) {
    instance.SetUnitId(CoerceValueToUInt(value));
    return value.IsReference() || IsNumber(value.GetValueType()) ? kStored : kMismatched;
  }
  if (!schema || key.name.empty()) return kNothingStored;
  // Has to come before `WriteNamed`, which would store the type in the instance alone.
  if (key.name == "type" && instance.GetInputFullType() == "/ADMAS") {
    return WriteMassType(instance, *schema, key, CoerceValueToInt(value));
  }
  return WriteNamed(instance, *schema, key, value);
}

WriteResult Writer::WriteNamed(NOXPreObject& instance, const KeywordSchema& schema,
                               const AttributeKey& key, const sdiValue& value) const {
  const NamedField& field = schema.Field(key.name);
  const NameMeaning& meaning = field.meaning;
  const Attribute* attribute = meaning.attribute;
  // An attribute of that very name wins if the shape fits. Otherwise the solver name's meaning is
  // tried, and if that does not fit either, the sub-objects.
  if (!CheckAttributeArrayKind(attribute, value, key.row)) {
    attribute = ResolveSolverName(view_, instance, schema, meaning, key.row);
  }
  if (!CheckAttributeArrayKind(attribute, value, key.row)) {
    return WriteSubobjects(instance, schema, key, value);
  }
  // The attribute of the very name is stored under the name as asked.
  const FieldName* name = attribute == meaning.attribute ? &field.stored : nullptr;
  return Store(instance, schema, *attribute, key.row, value, name);
}

/// The added masses of types 5 to 7 keep their data, and the type again, in a sub-object.
WriteResult Writer::WriteMassType(NOXPreObject& instance, const KeywordSchema& schema,
                                  const AttributeKey& key, int type) const {
  instance.AddIntValue(key.name, type);
  // Passing only the name makes a new key, so a row in the caller's key does not reach the
  // sub-object.
  if (type >= 5 && type <= 7) WriteSubobjects(instance, schema, key.name, type);
  return kStored;
}

WriteResult Writer::WriteSubobjects(NOXPreObject& instance, const KeywordSchema& schema,
                                    const AttributeKey& key, const sdiValue& value) const {
  // Existing sub-objects are searched first; one is created only if none at the wanted position
  // has the attribute.
  const auto existing = FindField(instance, key, value);
  const auto field =
      existing ? existing : EnsureSubobjectForAttribute(instance, schema, key, value);
  if (!field) return kNothingStored;
  const std::vector<PreObjectPtr>& subobjects = instance.GetSubObjects();
  const Attribute& attribute = field->attribute;

  // A list for a scalar attribute is spread, one element to each sibling. The field found is the
  // last of them, as `SiblingOffset` counted.
  if (value.IsArray() && !attribute.is_array() && !key.has_row()) {
    const uint32_t count = value.GetArrayLength();
    // Keeps the unsigned index below from wrapping under zero.
    if (field->index + 1 < count) return kNothingStored;
    WriteResult worst = kStored;
    for (uint32_t row = 0; row < count; ++row) {
      // With the last sibling at index 3 and 3 values, rows 0, 1 and 2 go to sub-objects 1, 2 and
      // 3.
      NOXPreObject& sibling = *subobjects[field->index + 1 - count + row];
      // `std::max` needs the enumerators of `WriteResult` to run from `kStored` to the worse
      // outcomes. A failing row does not stop the later ones.
      worst = std::max(worst, Write(sibling, attribute.skeyword, sdiValue(value, row)));
    }
    return worst;
  }

  uint32_t row = kNoIndex;
  // With a column, the row has already chosen the sub-object and the column is the element;
  // without one, the row is the element. A scalar attribute keeps `kNoIndex`, its row being used
  // up by the choice of sub-object.
  if (attribute.is_array() && key.has_row()) row = key.has_column() ? key.column : key.row;
  return Store(*subobjects[field->index], field->schema, attribute, row, value);
}

std::optional<SubobjectField> Writer::FieldOf(const NOXPreObject& instance, size_t index,
                                              const AttributeKey& key) const {
  // The caller adds an offset to the index, so it may lie past the end.
  if (index >= instance.GetSubObjects().size()) return std::nullopt;
  const NOXPreObject& subobject = *instance.GetSubObjects()[index];
  const KeywordSchema* schema = view_.schemas().Of(subobject);
  if (!schema) return std::nullopt;
  const NameMeaning meaning = schema->Resolve(key.name);
  const Attribute* attribute = meaning.attribute;
  if (!attribute) attribute = ResolveSolverName(view_, subobject, *schema, meaning, key.row);
  if (!attribute) return std::nullopt;
  return SubobjectField{index, *schema, *attribute};
}

std::optional<SubobjectField> Writer::FindField(const NOXPreObject& instance,
                                                const AttributeKey& key,
                                                const sdiValue& value) const {
  for (size_t index = 0; index < instance.GetSubObjects().size(); ++index) {
    if (const auto first = FieldOf(instance, index, key)) {
      // The first sub-object with the attribute fixes where counting starts. If the one at the
      // offset is absent or lacks the attribute, the search ends with nothing rather than trying
      // later starts.
      return FieldOf(instance, index + SiblingOffset(first->attribute, key, value), key);
    }
  }
  return std::nullopt;
}

/// With no instance to ask, the type of the value chooses among the meanings of a solver name.
const Attribute* ChooseAttribute(const KeywordSchema& schema, std::string_view name,
                                 ValueType type) {
  const NameMeaning meaning = schema.Resolve(name);
  if (meaning.attribute) return meaning.attribute;
  for (const SolverNameAlternative& alternative : meaning.alternatives) {
    const Attribute* attribute = schema.descriptor().findAttribute(alternative.ikeyword);
    // The types must be equal here; an int does not choose a `kFloat` meaning and falls through to
    // the default one, which may be null.
    if (attribute && attribute->value_type == type) return attribute;
  }
  return meaning.by_default;
}

std::optional<SubobjectField> Writer::EnsureSubobjectForAttribute(NOXPreObject& instance,
                                                                  const KeywordSchema& schema,
                                                                  const AttributeKey& key,
                                                                  const sdiValue& value) const {
  for (const SubobjectRecord& record : schema.descriptor().getSubobjectRecords()) {
    const KeywordSchema* kind = view_.schemas().OfKernelKeyword(record.keyword);
    const Attribute* attribute =
        kind ? ChooseAttribute(*kind, key.name, value.GetValueType()) : nullptr;
    if (!attribute) continue;
    const auto index =
        EnsureSubobject(view_, instance, schema, record, SiblingOffset(*attribute, key, value));
    // A record whose sub-object could not be provided is passed over, and the next kind that knows
    // the name is tried.
    if (index) return SubobjectField{*index, *kind, *attribute};
  }
  return std::nullopt;
}

WriteResult Writer::Store(NOXPreObject& instance, const KeywordSchema& schema,
                          const Attribute& attribute, uint32_t row, const sdiValue& value,
                          const FieldName* name) const {
  const FieldName& stored = name ? *name : schema.Field(attribute.skeyword).stored;
  if (value.IsArray()) {
    if (!StoreList(instance, attribute, stored, value)) return kNothingStored;
  } else {
    // A refused value returns before the parameter is replaced, so the field keeps its earlier
    // link.
    if (!StoreElement(instance, attribute, stored, row, value)) return kNothingStored;
    // Storing a count also creates the sub-objects it counts. A reference is left out, as its id
    // is no count.
    if (attribute.kind == AttributeKind::kSize && row == kNoIndex && !value.IsReference()) {
      CreateSubobjectsFromDescriptor(instance, schema, attribute, CoerceValueToInt(value));
    }
    // A value set as it stands is no longer the parameter's, and is written as set.
    instance.ReplaceAttributeParameter(link_ ? link_->name : std::string_view(), attribute.skeyword,
                                       static_cast<int>(row), link_ && link_->negated);
  }
  return Suits(attribute, value, row) ? kStored : kMismatched;
}

bool Writer::StoreElement(NOXPreObject& instance, const Attribute& attribute, const FieldName& name,
                          uint32_t row, const sdiValue& value) const {
  const auto store = [&](auto scalar) {
    StoreScalar(instance, name, row, std::move(scalar));
    return true;
  };
  // Comes before the switch, so a reference is stored as one whatever type the attribute declares.
  if (const auto* reference = value.GetValuePtr<sdiValueEntity>()) {
    return store(ToStored(reference->type, reference->id));
  }
  switch (attribute.value_type) {
    case ValueType::kBool:
      return store(CoerceValueToBool(value));
    case ValueType::kInt:
      return store(CoerceValueToInt(value));
    case ValueType::kUInt:
      return store(CoerceValueToUInt(value));
    case ValueType::kFloat:
      return store(CoerceValueToDouble(value));
    case ValueType::kString:
      // Text is not converted from other types; the left side stops the store, so the old value
      // stays.
      return value.GetValueType() == ValueType::kString && store(value.GetOr<std::string>());
    default:
      return false;
  }
}

bool Writer::StoreList(NOXPreObject& instance, const Attribute& attribute, const FieldName& name,
                       const sdiValue& value) const {
  const auto store = [&]<typename T>(std::vector<T> list) {
    // Replaces the whole array, so a shorter list also shortens it.
    instance.EditArray<T>(name) = std::move(list);
    return true;
  };
  if (const auto* references = value.GetValuePtr<sdiValueEntityList>()) {
    // One converted reference is copied to all rows, so the type is looked up once; only a list of
    // mixed types converts row by row.
    std::vector<ObjectRef> list(references->size(), ToStored(references->type, 0));
    for (size_t row = 0; row < list.size(); ++row) {
      if (references->HasMixedTypes()) list[row] = ToStored(references->TypeAt(row), 0);
      list[row].SetId(references->ids[row]);
    }
    return store(std::move(list));
  }
  switch (attribute.value_type) {
    case ValueType::kInt:
      return store(CoerceValueToIntArray(value));
    case ValueType::kUInt:
      return store(CoerceValueToUIntArray(value));
    case ValueType::kFloat:
      return store(CoerceValueToDoubleArray(value));
    case ValueType::kString:
      return value.GetValueType() == ValueType::kString && store(value.GetOr<sdiStringList>());
    default:
      return false;
  }
}

void Negate(sdiValue& value) {
  if (double* real = value.GetValuePtr<double>()) *real = -*real;
  // Negated as unsigned, since negating the smallest int would overflow; that value stays as it
  // is, and 5 becomes -5. Values other than a single double or int are left unchanged.
  if (int* integer = value.GetValuePtr<int>()) {
    *integer = static_cast<int>(0u - static_cast<uint32_t>(*integer));
  }
}

}  // namespace

WriteResult SetPreObjectAttributeValue(const ModelViewPO& view, NOXPreObject& instance,
                                       const AttributeKey& key, const sdiValue& value,
                                       const ParameterLink* link) {
  return Writer(view, link).Write(instance, key, value);
}

bool LinkAttributeToParameter(ModelViewPO& view, HandleRead entity, const AttributeKey& key,
                              const ParameterLink& link) {
  HandleRead parameter;
  sdiValue value;
  if (!view.FindByName(link.name, view.types().parameter, parameter) ||
      !view.GetValue(parameter, "value", value)) {
    return false;
  }
  // The field holds the value with its sign already applied, while the link keeps the flag for the
  // parameter's name.
  if (link.negated) Negate(value);
  // The handle must refer to a `NOXPreObject`; the result is used without a check.
  NOXPreObject& instance = *entity.As<NOXPreObject>();
  // Done before the parameter is touched, so a refused value leaves no use recorded. A mismatched
  // value is stored and counts as linked.
  if (SetPreObjectAttributeValue(view, instance, key, value, &link) == kNothingStored) return false;

  sdiValue count;
  view.GetValue(parameter, "idsmax", count);
  // The old count is the row of the new entry: with 2 uses so far, the count becomes 3 and the
  // entry goes to row 2 of each list.
  const int use = CoerceValueToInt(count);
  view.SetValue(parameter, "idsmax", use + 1);
  view.SetValue(parameter, AttributeKey("ids").At(use),
                sdiValueEntity(view.GetTypeCategory(entity.type), instance.GetId()));
  view.SetValue(parameter, AttributeKey("datanames").At(use), key.name);
  // Written only for a key with a row, so this list may be shorter than the count.
  if (key.has_row()) view.SetValue(parameter, AttributeKey("rows").At(use), key.row);
  return true;
}

}  // namespace quarion::sdi
