/*
 * Tests one entity against the filter's key and value, with plain values compared as a whole and
 * references by id first, then by type.
 */
#include "sdi/filter.hpp"

#include "sdi/entity.hpp"

namespace quarion::sdi {

bool FilterValue::Matches(const EntityRead& entity) const {
  if (!entity) return false;
  sdiValue value;
  entity.GetValue(key_, value);
  // `value` stays empty when the entity lacks the attribute, so an empty filter value takes that
  // entity.
  if (!value_.IsReference()) return value == value_;
  if (!value.empty() && !value.IsReference()) return false;

  const auto wanted = value_.GetOr<sdiValueEntity>();
  const auto found = value.GetOr<sdiValueEntity>();
  if (wanted.id != found.id) return false;
  if (wanted.type.empty()) return true;
  // Two keywords compare as text; once either side has a number, the view resolves both to type
  // numbers.
  if (wanted.type.code() == 0 && found.type.code() == 0) {
    return wanted.type.keyword() == found.type.keyword();
  }
  const ModelViewRead& view = *entity.GetModelView();
  return view.GetReferencedType(wanted.type) == view.GetReferencedType(found.type);
}

}  // namespace quarion::sdi
