#include "convert/core/source.hpp"

#include <algorithm>

namespace quarion::sdiD2Q {

std::string_view Fields::base_keyword() const {
  const std::string_view whole = keyword();
  return whole.substr(0, whole.find("_TITLE"));
}

bool Fields::HasAny(std::span<const std::string_view> texts) const {
  return std::ranges::any_of(texts, [&](std::string_view text) { return Has(text); });
}

double Fields::RealOr(const Key& key, double if_zero) const {
  const double value = Real(key);
  return value == 0 ? if_zero : value;
}

size_t Fields::Count(const Key& key) const { return std::max(Int(key), 0); }

}  // namespace quarion::sdiD2Q
