/*
 * Turns one TYPE19 interface into the entities that SplitType19 plans for it. The interface is
 * first read into a plain Type19Interface, the plan is made from that and the caller's counters,
 * and only then are the planned entities created and their values set. References travel through
 * the plan by keyword and id, and are resolved against the model at the end.
 */
#include <string>

#include "api/edits/model_edit.hpp"
#include "api/edits/type19_split.hpp"
#include "api/frame.hpp"
#include "api/session.hpp"

using namespace quarion;
using namespace quarion::api;
using namespace quarion::api::edits;

namespace {

constexpr size_t kLongestTitle = 100;

Type19Interface ReadType19(const sdi::ModelViewRead& view, const sdi::EntityRead& entity) {
  Type19Interface source;
  source.id = entity.GetId();
  source.unit_id = UnitIdOf(entity);
  // A longer name keeps its first 100 bytes.
  source.title = entity.GetName().substr(0, kLongestTitle);
  source.secondary = ReferencedIdOf(entity, "secondaryentityids");
  source.main = ReferencedIdOf(entity, "mainentityids");
  const auto is_set = [&](uint32_t id) {
    sdi::HandleRead set;
    // Id 0 stands for no reference and is not looked up.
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
  // References are stored as plain int ids, in the same map as the numbers.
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
  // Anything but a reference or a list of them is set as planned.
  return value;
}

}  // namespace

void CPP_CONVERT_INTER_TYPE19(int* interface_counter, int* group_counter, int* line_counter,
                              const int* offset, int* take_over) {
  Guarded([&] {
    sdi::ModelViewEdit* view = api_current_model();
    const sdi::EntityEdit& type19 = GetSession().entity();
    if (!view || !type19) return;
    const ModelEdit edit(*view);
    edit.PlaceBeside(type19);
    // The whole plan is made before the first Create, so it is drawn from the model without the
    // new entities.
    const std::vector<PlannedEntity> planned =
        SplitType19(ReadType19(*view, type19),
                    {*interface_counter, *group_counter, *line_counter, *offset, *take_over});
    for (const PlannedEntity& entity : planned) {
      const sdi::EntityEdit created = edit.Create(entity.keyword, entity.title, entity.id);
      // An entity that could not be made is skipped, and the rest of the plan is still carried
      // out.
      if (!created) continue;
      for (const auto& [name, value] : entity.values) {
        created.SetValue(Key(name), ResolvedIn(edit, value));
      }
    }
  });
}
QUARION_ALIASES(CPP_CONVERT_INTER_TYPE19, cpp_convert_inter_type19);
