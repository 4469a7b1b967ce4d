#include "reader/instance/attribute_functions.hpp"

#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

template <typename T>
T UnsetElement(const Attribute& attribute) {
  if constexpr (std::is_same_v<T, int>) return kUnsetIntElement;
  if constexpr (std::is_same_v<T, uint32_t>) return kUnsetUIntElement;
  if constexpr (std::is_same_v<T, double>) return kUnsetFloatElement;
  if constexpr (std::is_same_v<T, ObjectRef>) {
    return ObjectRef::ById(kdTypeName(attribute.object_type), kUnsetUIntElement);
  }
  return T{};
}

template <typename T>
void Store(NOXPreObject& instance, std::string_view name, int row, T value) {
  if (row < 0) {
    instance.Add<T>(name, std::move(value));
  } else {
    instance.SetElement<T>(name, row, std::move(value));
  }
}

}  // namespace

TableKind TableKindOf(const KdDescriptor_t& descriptor, int ikeyword) {
  const Attribute* attribute = descriptor.findAttribute(ikeyword);
  if (!attribute) return TableKind::kNone;
  return attribute->is_array() ? TableKind::kArray : TableKind::kScalar;
}

TableType TableTypeOf(const KdDescriptor_t& descriptor, int ikeyword) {
  return static_cast<TableType>(static_cast<int>(descriptor.getValueType(ikeyword)) + 1);
}

std::string FormatDouble(double value) { return Printf("%f", value); }

int GetEntityTypeFromKeyword(std::string_view keyword) {
  if (keyword.starts_with('/')) keyword = keyword.substr(1, keyword.find('/', 1) - 1);
  return kdTypeCode(keyword);
}

void EnsureArrayAttribute(NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword,
                          int size, bool update_size) {
  const Attribute* attribute = descriptor.findAttribute(ikeyword);
  if (!attribute) return;
  const TableType type = TableTypeOf(descriptor, ikeyword);
  if (const int size_ikeyword = descriptor.getSizeIKeyword(ikeyword); size_ikeyword < 1) {
    if (instance.GetIndex(TableKindOf(descriptor, ikeyword), type, attribute->skeyword) >= 0)
      return;
  } else if (update_size) {
    const std::string& size_name = descriptor.getSKeyword(size_ikeyword);
    if (instance.GetIntValue(size_name) < size) instance.AddIntValue(size_name, size);
  }
  VisitTableType(type, [&]<typename T>() {
    std::vector<T>& array = instance.EditArray<T>(attribute->skeyword);
    if (std::ssize(array) < size) array.resize(size, UnsetElement<T>(*attribute));
  });
}

void GrowArraysOfSize(NOXPreObject& instance, const KdDescriptor_t& descriptor, int size_ikeyword) {
  const int size = instance.GetIntValue(descriptor.getSKeyword(size_ikeyword));
  for (const int array : descriptor.getArraysOfSize(size_ikeyword)) {
    EnsureArrayAttribute(instance, descriptor, array, size, false);
  }
}

void GetAttributeValueAsDouble(const NOXPreObject& instance, int position, double& number,
                               std::string& text, TableType type, int row) {
  if (position < 0) return;
  VisitTableType(type, [&]<typename T>() {
    if constexpr (std::is_arithmetic_v<T>) {
      // An element that a blank cell left unset reads as a blank field: nothing is written.
      const T element = instance.GetElement<T>(position, row);
      if (row < 0 || !IsUnsetElement(element)) number = element;
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
      number = instance.GetObjectArrayId(position, row);
      text = instance.GetObjectArrayName(position, row);
    }
  });
}

void GetAttributeValueAsText(const NOXPreObject& instance, int position, std::string& text,
                             TableType type, int row) {
  if (position < 0) return;
  VisitTableType(type, [&]<typename T>() {
    const auto& value = instance.GetElement<T>(position, row);
    if (row >= 0 && IsUnsetElement(value)) return;
    if constexpr (std::is_same_v<T, bool>) {
      text = value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
      text = std::to_string(value);
    } else if constexpr (std::is_same_v<T, double>) {
      text = FormatDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      text = value;
    } else {
      text = value.name().empty() ? std::to_string(static_cast<int>(value.id())) : value.name();
    }
  });
}

void SetStringAttribute(NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword,
                        std::string_view text, int row) {
  if (const Attribute* attribute = descriptor.findAttribute(ikeyword)) {
    Store(instance, attribute->skeyword, row, std::string(text));
  }
}

void SetAttributeFromDouble(NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword,
                            double value, std::string_view text, int row) {
  const Attribute* attribute = descriptor.findAttribute(ikeyword);
  if (!attribute) return;
  const std::string& name = attribute->skeyword;
  switch (attribute->value_type) {
    case ValueType::kBool:
      return Store(instance, name, row, value >= 1.0);
    case ValueType::kInt:
      Store(instance, name, row, TruncateToInt(value));
      if (row < 0 && attribute->kind == AttributeKind::kSize) {
        GrowArraysOfSize(instance, descriptor, ikeyword);
      }
      return;
    case ValueType::kUInt:
      return Store(instance, name, row, TruncateToUnsigned(value));
    case ValueType::kFloat:
      return Store(instance, name, row, value);
    case ValueType::kObject: {
      const std::string& type = kdTypeName(attribute->object_type);
      return Store(instance, name, row,
                   text.empty() ? ObjectRef::ById(type, TruncateToUnsigned(value))
                                : ObjectRef::ByName(type, text));
    }
    default:
      return;
  }
}

}  // namespace quarion
