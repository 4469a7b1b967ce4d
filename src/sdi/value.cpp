/*
 * Converts values between types of number, picks single elements out of lists and answers what
 * type a value holds. Most functions go through `Visit`, where `if constexpr` picks the branch for
 * the content's type, so a type without its own branch takes the fallback. `Convert` does the
 * number conversions: `Coerce` calls it once, `CoerceArray` for each element.
 */
#include "sdi/value.hpp"

#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

template <typename T>
concept NumberList = kIsOneOf<T, sdiBoolList, sdiIntList, sdiUIntList, sdiDoubleList>;

// Casting a double that the target cannot hold is undefined in C++, hence the two helpers. The
// other pairs are plain casts: int -1 becomes unsigned 4294967295, and 0.5 becomes true.
template <typename To, typename From>
To Convert(From number) {
  if constexpr (std::is_same_v<From, double> && std::is_same_v<To, int>) {
    return TruncateToInt(number);
  } else if constexpr (std::is_same_v<From, double> && std::is_same_v<To, uint32_t>) {
    return TruncateToUnsigned(number);
  } else {
    return static_cast<To>(number);
  }
}

template <typename To>
To Coerce(const sdiValue& value) {
  return value.Visit([]<typename T>(const T& content) -> To {
    if constexpr (std::is_arithmetic_v<T>) {
      return Convert<To>(content);
    } else if constexpr (NumberList<T>) {
      return content.empty() ? To() : Convert<To, typename T::value_type>(content.front());
    } else if constexpr (std::is_same_v<T, sdiValueEntity>) {
      return Convert<To>(content.id);
    } else {
      // Text is not parsed, so "12" gives zero. A list of references gives zero too, though a
      // single reference gives its id.
      return To();
    }
  });
}

template <typename To>
std::vector<To> CoerceArray(const sdiValue& value) {
  std::vector<To> numbers;
  value.Visit([&]<typename T>(const T& content) {
    if constexpr (NumberList<T>) {
      numbers.reserve(content.size());
      for (const typename T::value_type number : content) numbers.push_back(Convert<To>(number));
    }
  });
  return numbers;
}

}  // namespace

// `content_` starts empty and stays so when `row` is past the end: {4, 7} gives 7 for row 1 and
// nothing for row 2.
sdiValue::sdiValue(const sdiValue& source, uint32_t row) {
  source.Visit([&]<typename T>(const T& content) {
    if constexpr (sdiScalar<T>) {
      content_.emplace<T>(content);
    } else if constexpr (std::is_same_v<T, sdiValueEntityList>) {
      if (const auto reference = content.At(row)) content_ = *reference;
    } else if constexpr (sdiList<T>) {
      if (row < content.size()) content_.emplace<typename T::value_type>(content[row]);
    }
  });
}

sdiBasicType sdiValue::GetBasicType() const {
  using enum sdiBasicType;
  // Indexed by `ValueType`, so the order must match. An int list, at variant index 8, gives (8 -
  // 1) % 6 = 1, which is `kInt`.
  constexpr sdiBasicType kByValueType[] = {kBool, kInt, kUInt, kDouble, kString, kUInt};
  return empty() ? kNone : kByValueType[static_cast<int>(GetValueType())];
}

sdiCompoundType sdiValue::GetCompoundType() const {
  if (empty()) return sdiCompoundType::kNone;
  return IsReference() ? sdiCompoundType::kEntity : sdiCompoundType::kPlain;
}

uint32_t sdiValue::GetArrayLength() const {
  return Visit([]<typename T>(const T& content) -> uint32_t {
    if constexpr (sdiList<T>) return static_cast<uint32_t>(content.size());
    return 0;
  });
}

sdiValueEntityType sdiValue::GetEntityFullType() const {
  if (const auto* reference = GetValuePtr<sdiValueEntity>()) return reference->type;
  const auto* list = GetValuePtr<sdiValueEntityList>();
  return list ? list->type : sdiValueEntityType();
}

// Int 1 and double 2.0 are unordered both ways, so sorting needs values of one plain type.
bool sdiValue::operator<(const sdiValue& other) const {
  return Visit([&]<typename T>(const T& content) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      const T* right = other.GetValuePtr<T>();
      return right && content < *right;
    }
    return false;
  });
}

bool CoerceValueToBool(const sdiValue& value) { return Coerce<bool>(value); }
int CoerceValueToInt(const sdiValue& value) { return Coerce<int>(value); }
uint32_t CoerceValueToUInt(const sdiValue& value) { return Coerce<uint32_t>(value); }
double CoerceValueToDouble(const sdiValue& value) { return Coerce<double>(value); }

sdiIntList CoerceValueToIntArray(const sdiValue& value) { return CoerceArray<int>(value); }
sdiUIntList CoerceValueToUIntArray(const sdiValue& value) { return CoerceArray<uint32_t>(value); }
sdiDoubleList CoerceValueToDoubleArray(const sdiValue& value) { return CoerceArray<double>(value); }

}  // namespace quarion
