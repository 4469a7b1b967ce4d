#include "convert/core/named_instances.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "reader/instance/pre_object.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Whether a reference that an instance holds may name an entity: the view reads one without a
/// type, or a list without any, as no reference, and a reference without an id names nothing.
bool MayName(const ObjectRef& reference) {
  return !reference.type().empty() && reference.id() != 0;
}
bool MayName(const std::vector<ObjectRef>& references) {
  const auto is_typed = [](const ObjectRef& reference) { return !reference.type().empty(); };
  const auto has_id = [](const ObjectRef& reference) { return reference.id() != 0; };
  return std::ranges::any_of(references, is_typed) && std::ranges::any_of(references, has_id);
}

}  // namespace

/// The keys, optional, of the values by which an entity may name others: of a keyword instance,
/// those that it holds as objects with an id, which spares reading all its numbers and the many
/// references left blank; of any other entity, all. Good until the next call.
std::span<const Key> NamedInstances::KeysOf(const Source& entity) {
  const NOXPreObject* instance = entity.GetInstance();
  if (!instance) {
    others_.clear();
    for (const Key& key : entity.GetAttributeKeys()) others_.push_back(Maybe(key));
    return others_;
  }
  // The view answers this name from the instance's header, whatever its tables hold.
  static constexpr std::string_view kUnitName = "unitid";
  size_t count = 0;
  const auto take = [&](const std::string& name) {
    if (count == held_.size()) {
      held_.push_back(Maybe(Key(name)));
    } else {
      held_[count].name.assign(name);
    }
    ++count;
  };
  const AttributeTables::TableSizes sizes = instance->GetTableSizes();
  for (const TableKind kind : kTableKinds) {
    const bool is_scalar = kind == TableKind::kScalar;
    // A size is given up to 255.
    const size_t size =
        sizes[(is_scalar ? 0 : std::size(kTableTypes)) + std::size(kTableTypes) - 1];
    const int count_held =
        size < 255 ? static_cast<int>(size) : instance->GetNbValues(kind, TableType::kObject);
    for (int position = 0; position < count_held; ++position) {
      const std::string& name = instance->GetValueName(kind, TableType::kObject, position);
      if (name == kUnitName || (is_scalar ? MayName(instance->GetAt<ObjectRef>(position))
                                          : MayName(instance->GetArrayAt<ObjectRef>(position))))
        take(name);
    }
  }
  return std::span(held_).first(count);
}

void NamedInstances::Of(const Source& user, std::vector<NamedInstance>& named) {
  const sdi::ModelViewRead& deck = *user.GetModelView();
  for (const Key& key : KeysOf(user)) {
    sdiValue value;
    if (!user.GetValue(key, value) || !value.IsReference()) continue;
    sdiValueEntity reference;
    for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
      if (!value.GetValue(reference, row) || reference.id == 0) continue;
      const sdi::EntityType type = deck.GetReferencedType(reference.type);
      // Lists of nodes or elements are long, and name no keyword instance.
      if (deck.GetEntityKind(type) != sdi::EntityKind::kOther) break;
      named.emplace_back(type, reference.id);
    }
  }
}

}  // namespace quarion::sdiD2Q
