/*
 * Turns one type 19 contact interface of the model into the entities that stand for it. ReadType19
 * copies what the interface says into a plain struct, SplitType19 plans the new entities from that
 * struct and the counters, and ConvertType19Interface then makes them in the planned order. The
 * plan itself never touches the model, so reading must gather all that the split asks for.
 */
#include <string>

#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"
#include "edits/type19_split.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace {

constexpr size_t kLongestTitle = 100;

Type19Interface ReadType19(const sdi::ModelViewRead& view, const sdi::EntityRead& entity) {
  Type19Interface source;
  source.id = entity.GetId();
  source.unit_id = UnitIdOf(entity);
  source.title = entity.GetName().substr(0, kLongestTitle);
  source.secondary = ReferencedIdOf(entity, "secondaryentityids");
  source.main = ReferencedIdOf(entity, "mainentityids");
  // A side counts as a set only when the model has a /SET with its id; otherwise it is treated as
  // a surface. Id 0 means no side and is not looked up.
  const auto is_set = [&](uint32_t id) {
    sdi::HandleRead set;
    return id > 0 && view.FindByIdAndKeyword(id, "/SET", set);
  };
  source.main_is_set = is_set(source.main);
  source.secondary_is_set = is_set(source.secondary);
  for (const std::string_view name : kType19Integers) {
    source.parameters.emplace(name, ReadOr0<int>(entity, name));
  }
  for (const std::string_view name : kType19Reals) {
    source.parameters.emplace(name, ReadOr0<double>(entity, name));
  }
  // Kept as plain integers, so that Int() can read them and Refer can turn them back into
  // references.
  for (const std::string_view name : kType19References) {
    source.parameters.emplace(name, static_cast<int>(ReferencedIdOf(entity, name)));
  }
  return source;
}

/// References name their type by keyword in the plan, and by the model's number here.
sdiValue ResolvedIn(const ModelEdit& edit, const sdiValue& value) {
  if (const auto* reference = value.GetValuePtr<sdiValueEntity>()) {
    return edit.Reference(reference->type.keyword(), reference->id);
  }
  if (const auto* references = value.GetValuePtr<sdiValueEntityList>()) {
    return edit.References(references->type.keyword(), references->ids);
  }
  return value;
}

}  // namespace

namespace quarion::edits {

void ConvertType19Interface(sdi::ModelViewEdit& view, const sdi::EntityEdit& type19,
                            const Type19Counters& counters) {
  const ModelEdit edit(view);
  edit.PlaceBeside(type19);
  const std::vector<PlannedEntity> planned = SplitType19(ReadType19(view, type19), counters);
  for (const PlannedEntity& entity : planned) {
    const sdi::EntityEdit created = edit.Create(entity.keyword, entity.title, entity.id);
    // An entity that could not be made is passed over and the rest still follow; the counters were
    // already raised for the whole plan.
    if (!created) continue;
    for (const auto& [name, value] : entity.values) {
      created.SetValue(Key(name), ResolvedIn(edit, value));
    }
  }
}

}  // namespace quarion::edits
