// A descriptor's default values and identifier values.

#include <utility>

#include "descriptor/model/descriptor.hpp"
#include "runtime/text/error.hpp"

namespace quarion {
namespace {

constexpr char kUIntMismatch[] =
    R"(KdDescriptor_t::getUIntDefaultValue -> "%s" is not of unsigned integer type)";

ValueType TypeOf(const DefaultValue& value) { return static_cast<ValueType>(value.index()); }

}  // namespace

void KdDescriptor_t::SetDefault(Key key, int domain, DefaultValue value, const char* mismatch) {
  const Attribute& attribute = At(key.In(*this));
  if (attribute.value_type != TypeOf(value)) throw QE_Error_t(mismatch, attribute.skeyword);
  defaults_.resize(attributes().size());
  defaults_[attribute.slot][domain] = std::move(value);
}

void KdDescriptor_t::setBoolDefaultValue(Key key, int domain, bool value) {
  SetDefault(key, domain, value,
             R"(KdDescriptor_t::setBoolDefaultValue -> "%s" is not of bool type)");
}

void KdDescriptor_t::setIntDefaultValue(Key key, int domain, int value) {
  SetDefault(key, domain, value,
             R"(KdDescriptor_t::setIntDefaultValue -> "%s" is not of integer type)");
}

void KdDescriptor_t::setUIntDefaultValue(Key key, int domain, unsigned value) {
  SetDefault(key, domain, value, kUIntMismatch);
}

void KdDescriptor_t::setFloatDefaultValue(Key key, int domain, double value) {
  SetDefault(key, domain, value,
             R"(KdDescriptor_t::setFloatDefaultValue -> "%s" is not of float type)");
}

void KdDescriptor_t::setStringDefaultValue(Key key, int domain, std::string value) {
  SetDefault(key, domain, std::move(value),
             R"(KdDescriptor_t::setStingDefaultValue -> "%s" is not of string type)");
}

void KdDescriptor_t::setObjectDefaultValue(Key key, int domain) {
  SetDefault(key, domain, std::monostate(),
             R"(KdDescriptor_t::setObjectDefaultValue -> "%s" is not of object type)");
}

const DefaultValue* KdDescriptor_t::findDefaultValue(Key key, int mask) const {
  const Attribute* attribute = findAttribute(key);
  if (!attribute || attribute->slot >= std::ssize(defaults_)) return nullptr;
  for (const auto& [domain, value] : defaults_[attribute->slot]) {
    // The types differ when the attribute was declared anew after it got the default.
    if (IsDomainOfMask(domain, mask) && TypeOf(value) == attribute->value_type) return &value;
  }
  return nullptr;
}

template <typename T>
const T& KdDescriptor_t::GetDefault(Key key, int mask, bool* found, const char* mismatch) const {
  static const DefaultValue kZero = T();
  const Attribute& attribute = At(key.In(*this));
  if (attribute.value_type != TypeOf(kZero)) throw QE_Error_t(mismatch, attribute.skeyword);
  const DefaultValue* value = findDefaultValue(attribute.ikeyword, mask);
  if (found) *found = value != nullptr;
  return std::get<T>(value ? *value : kZero);
}

bool KdDescriptor_t::getBoolDefaultValue(Key key, int mask, bool* found) const {
  return GetDefault<bool>(key, mask, found,
                          R"(KdDescriptor_t::getBoolDefaultValue -> "%s" is not of bool type)");
}

int KdDescriptor_t::getIntDefaultValue(Key key, int mask, bool* found) const {
  return GetDefault<int>(key, mask, found,
                         R"(KdDescriptor_t::getIntDefaultValue -> "%s" is not of integer type)");
}

unsigned KdDescriptor_t::getUIntDefaultValue(Key key, int mask, bool* found) const {
  return GetDefault<unsigned>(key, mask, found, kUIntMismatch);
}

double KdDescriptor_t::getFloatDefaultValue(Key key, int mask, bool* found) const {
  return GetDefault<double>(key, mask, found,
                            R"(KdDescriptor_t::getFloatDefaultValue -> "%s" is not of Float type)");
}

const std::string& KdDescriptor_t::getStringDefaultValue(Key key, int mask, bool* found) const {
  return GetDefault<std::string>(
      key, mask, found, R"(KdDescriptor_t::getStringDefaultValue -> "%s" is not of string type)");
}

IKeywordList KdDescriptor_t::getIKeywordsWithDefault(int mask) const {
  IKeywordList list;
  for (const int domain : kdDomainsOfMask(mask)) {
    for (const ValueType type : {ValueType::kInt, ValueType::kUInt, ValueType::kFloat,
                                 ValueType::kString, ValueType::kBool, ValueType::kObject}) {
      for (const int ikeyword : *this) {
        if (getValueType(ikeyword) == type && hasDefaultValue(ikeyword, domain)) {
          list.push_back(ikeyword);
        }
      }
    }
  }
  return list;
}

void KdDescriptor_t::setIdentifierValue(int ikeyword, int domain, int value) {
  identifiers_[domain][ikeyword] = value;
}

int KdDescriptor_t::getIdentifierValue(int mask, Key key) const {
  const int ikeyword = key.In(*this);
  for (const auto& [domain, values] : identifiers_) {
    if (!IsDomainOfMask(domain, mask)) continue;
    if (const auto found = values.find(ikeyword); found != values.end()) return found->second;
  }
  return 0;
}

const std::map<int, int>& KdDescriptor_t::getIdentifierValues(int mask) const {
  static const std::map<int, int> kNone;
  const std::map<int, int>* highest = &kNone;
  for (const auto& [domain, values] : identifiers_) {
    if (IsDomainOfMask(domain, mask)) highest = &values;
  }
  return *highest;
}

int KdDescriptor_t::getIKeywordOfIdentifier(int mask, int value) const {
  for (const auto& [domain, values] : identifiers_) {
    if (!IsDomainOfMask(domain, mask)) continue;
    for (const auto& [ikeyword, identifier] : values) {
      if (identifier == value) return ikeyword;
    }
  }
  return 0;
}

std::vector<int> KdDescriptor_t::getIdentifierArray() const {
  std::vector<int> array(getNbIKeywords() + 1);
  for (const auto& [ikeyword, value] : getIdentifierValues(kCommonDomain)) {
    if (ikeyword >= 0 && ikeyword < std::ssize(array)) array[ikeyword] = value;
  }
  return array;
}

}  // namespace quarion
