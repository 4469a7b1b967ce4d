/*
 * Stores the values read from cards in an instance, using its descriptor to find each attribute's
 * type and dimensions. Numbers, flags and texts are converted to the attribute's type and pass
 * through `Put`, which writes a scalar or an array element and makes or lengthens the array as
 * needed. Array sizes come from size attributes already stored in the same instance, so a size has
 * to be put before the arrays that depend on it. Conditions are likewise evaluated on what the
 * instance holds at the time of the call.
 */
#include "reader/cards/card_target.hpp"

#include <algorithm>
#include <string>

#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

TableType TableOf(const Attribute& attribute, bool as_flags) {
  // Booleans live in the int table unless they are handled as flags. For the rest, the cast relies
  // on TableType listing the types in ValueType's order, one higher.
  if (attribute.value_type == ValueType::kBool && !as_flags) return TableType::kInt;
  return static_cast<TableType>(static_cast<int>(attribute.value_type) + 1);
}

}  // namespace

const Attribute& CardTarget::operator[](int ikeyword) const {
  // An unknown ikeyword gives this shared default attribute, so callers can look at its fields
  // without a null check.
  static const Attribute kNoAttribute;
  const Attribute* attribute = descriptor_->getDescriptorRecord().Find(ikeyword);
  return attribute ? *attribute : kNoAttribute;
}

template <typename T>
void CardTarget::Put(const Attribute& attribute, int row, T value) {
  if (row < 0 || !attribute.is_array()) {
    instance_->Add<T>(attribute.skeyword, std::move(value));
    return;
  }
  int position = instance_->ArrayIndexOf<T>(attribute.skeyword);
  if (position < 0) {
    // Only the first dimension sizes a new array here. If that is unset or below 1, the value is
    // dropped.
    const int size = SizeOf(attribute.dimensions.front());
    if (size < 1) return;
    position = instance_->AddArray<T>(attribute.skeyword, size);
  }
  // A row past the end lengthens the array just enough: row 6 of an array of 4 asks for 7
  // elements.
  if (row >= std::ssize(instance_->GetArrayAt<T>(position))) {
    instance_->AddArray<T>(attribute.skeyword, row + 1);
  }
  instance_->SetElementAt<T>(position, row, std::move(value));
}

void CardTarget::PutNumber(const Attribute& attribute, int row, double value) {
  switch (attribute.value_type) {
    case ValueType::kBool:
    case ValueType::kInt: return Put(attribute, row, TruncateToInt(value));
    case ValueType::kUInt: return Put(attribute, row, TruncateToUnsigned(value));
    case ValueType::kFloat: return Put(attribute, row, value);
    case ValueType::kObject:
      // The reference is kept between calls, so a run of ids of one object type looks up the type
      // name once and changes only the id. `Put` takes a copy, which leaves the kept one usable.
      if (attribute.object_type != last_reference_type_) {
        last_reference_type_ = attribute.object_type;
        last_reference_ = ObjectRef::ById(kdTypeName(attribute.object_type), 0);
      }
      last_reference_.SetId(TruncateToUnsigned(value));
      return Put(attribute, row, last_reference_);
    case ValueType::kString:
    case ValueType::kNone: return;
  }
}

void CardTarget::PutFlag(const Attribute& attribute, int row, double value) {
  // Goes to the bool table, unlike PutNumber's int for the same attribute; zero and negative
  // values are false.
  if (attribute.value_type == ValueType::kBool) return Put(attribute, row, value > 0);
  PutNumber(attribute, row, value);
}

void CardTarget::PutText(const Attribute& attribute, int row, std::string_view text) {
  if (attribute.value_type == ValueType::kString) Put(attribute, row, std::string(text));
}

std::optional<int> CardTarget::FindSize(int ikeyword) const {
  const Attribute& size = (*this)[ikeyword];
  if (size.value_type == ValueType::kUInt) {
    if (const auto* value = instance_->FindValue<std::uint32_t>(size.skeyword)) {
      return ClampToInt(*value);
    }
  }
  // Also reached by an unsigned size that has no unsigned value. An empty result means that no
  // size is stored, which ReadCardList tells apart from a stored 0.
  const int* value = instance_->FindValue<int>(size.skeyword);
  return value ? std::optional(*value) : std::nullopt;
}

int CardTarget::SizeOf(const KdArrayDimension& dimension) const {
  // A static dimension holds the size itself, any other the ikeyword of its size attribute; an
  // unset or negative size counts as 0.
  return dimension.is_static ? dimension.value : std::max(FindSize(dimension.value).value_or(0), 0);
}

std::optional<double> DefaultReadForZero(const IDescriptor& descriptor, int ikeyword,
                                         ValueType type) {
  if (type != ValueType::kInt && type != ValueType::kFloat) return std::nullopt;
  const DefaultValue* fallback = descriptor.findDefaultValue(ikeyword);
  // Where the descriptor gives zero a meaning of its own, a zero read is not replaced by the
  // default.
  if (!fallback || descriptor.findZeroMeaning(ikeyword)) return std::nullopt;
  if (const int* whole = std::get_if<int>(fallback); whole && *whole != 0) return *whole;
  if (const double* real = std::get_if<double>(fallback); real && *real != 0) return *real;
  return std::nullopt;
}

void CardTarget::PutDefault(const Attribute& attribute, int row) {
  if (row < 0 || !attribute.is_array()) return;
  const DefaultValue* fallback = descriptor_->findDefaultValue(attribute.ikeyword);
  if (!fallback) return;
  std::visit(
      [&](const auto& value) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) {
          // Defaults that are zero or not numeric leave the element as it is.
          if (value != 0) PutNumber(attribute, row, static_cast<double>(value));
        }
      },
      *fallback);
}

std::int64_t CardTarget::DeclaredSize(const Attribute& array) const {
  if (!array.is_array()) return 0;
  std::int64_t size = 1;
  for (const KdArrayDimension& dimension : array.dimensions) {
    // Clamped at each step, so the next product of two ints fits 64 bits: 100000 by 100000 becomes
    // the largest int before a third dimension multiplies it.
    size = ClampToInt(size * SizeOf(dimension));
  }
  return size;
}

void CardTarget::ResizeArray(const Attribute& array, int size, bool as_flags, bool marks_unset) {
  if (!array.is_array()) return;
  VisitTableType(TableOf(array, as_flags), [&]<typename T>() {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      if (marks_unset) {
        // Only elements added by the resize get the unset mark; those already there keep their
        // values. Bool and non-numeric arrays take the plain path below even when marks are asked
        // for.
        instance_->EditArray<T>(array.skeyword).resize(std::max(size, 0), UnsetElementOf<T>());
        return;
      }
    }
    instance_->AddArray<T>(array.skeyword, size);
  });
}

void CardTarget::GrowArray(const Attribute& array, int size, bool as_flags) {
  const TableType table = TableOf(array, as_flags);
  const int position = instance_->GetIndex(TableKind::kArray, table, array.skeyword);
  // Never shortens: asking for 3 on an array of 5 keeps 5. `as_flags` must be the same for both
  // steps, as it picks the table measured and the one resized.
  ResizeArray(array, std::max(size, instance_->GetArraySize(table, position)), as_flags);
}

bool CardTarget::IsAttributeActive(int ikeyword) const {
  for (const KdConditionalGroup_t* group : descriptor_->getConditionalGroups(kAllDomains)) {
    const auto holds_it = [ikeyword](const IKeywordSet& set) { return set.contains(ikeyword); };
    if (std::ranges::none_of(group->branches, holds_it)) continue;
    std::size_t taken = 0;
    while (taken < group->conditions.size() && !Holds(group->conditions[taken], kNoRow)) ++taken;
    // The first condition that holds picks the branch of the same index, and the first group that
    // names the attribute decides. If none of 2 conditions holds, `taken` is 2: a third branch is
    // then the fallback, and without one the attribute is inactive.
    return taken < group->branches.size() && holds_it(group->branches[taken]);
  }
  return true;
}

bool CardTarget::Holds(const KdExpression_t& condition, int row) const {
  return instance_->EvaluateCondition(condition, *descriptor_, row);
}

}  // namespace quarion
