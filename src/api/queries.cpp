/*
 * Answers single questions about the session's model, such as counts, names and whether something
 * is referenced, and can remove the current entity. CPP_GET_MAX_ID and CPP_DELETE_ENTITY work on
 * the session's walk, while the others look into the model directly and leave the walk alone.
 */
#include <cstdlib>
#include <new>

#include "api/frame.hpp"
#include "api/session.hpp"

using namespace quarion;
using namespace quarion::api;

// Adds to the caller's count, which must therefore hold a value beforehand.
void CPP_GET_NUMBER_OF_INCLUDE_FILES(int* count) {
  Guarded([&] {
    *count += static_cast<int>(sdi::SelectionRead(GetSession().model(), "#include").Count());
  });
}
QUARION_ALIASES(CPP_GET_NUMBER_OF_INCLUDE_FILES, cpp_get_number_of_include_files);

// The array needs a place for each include that CPP_GET_NUMBER_OF_INCLUDE_FILES finds. The buffers
// come from calloc and pass to the caller, who releases them with free.
void CPP_GET_INCLUDE_FILES_LIST(char** names) {
  constexpr std::size_t kSmallestBuffer = 64;
  Guarded([&] {
    for (const sdi::EntityRead& include : sdi::SelectionRead(GetSession().model(), "#include")) {
      const std::string name = include.GetName();
      *names = static_cast<char*>(std::calloc(std::max(name.size() + 1, kSmallestBuffer), 1));
      if (!*names) throw std::bad_alloc();
      // The copy writes no terminator; the zeroed buffer, at least one byte longer than the name,
      // supplies it. A name of 10 characters gets 64 bytes, one of 100 gets 101.
      name.copy(*names++, name.size());
    }
  });
}
QUARION_ALIASES(CPP_GET_INCLUDE_FILES_LIST, cpp_get_include_files_list);

void CPP_GET_MAX_ID(const char* keyword, const int* length, int* id) {
  *id = 0;
  Guarded([&] {
    Session& session = GetSession();
    // Replaces whatever walk the caller had under way. With no entity the id stays 0.
    session.StartOptions(TextIn(keyword, length));
    // Counted, so that the walk stays on the last entity.
    for (uint32_t left = session.CountOptions(); left > 0 && session.NextOption(); --left) {
      *id = std::max(*id, static_cast<int>(session.entity().GetId()));
    }
  });
}
QUARION_ALIASES(CPP_GET_MAX_ID, cpp_get_max_id);

void CPP_DELETE_ENTITY() {
  Guarded([] {
    const sdi::EntityEdit& entity = GetSession().entity();
    // Without a current entity nothing is removed.
    if (entity) entity.GetModelView()->RemoveEntity(entity.GetHandle());
  });
}
QUARION_ALIASES(CPP_DELETE_ENTITY, cpp_delete_entity);

void CPP_ENTITY_REFERENCE_NUMBER(const char* keyword, const int* length, const int* id,
                                 int* count) {
  *count = 0;
  Guarded([&] {
    auto* model = GetSession().model();
    if (!model) return;
    const sdi::EntityType type = model->GetEntityType(TextIn(keyword, length));
    *count = static_cast<int>(model->CountEntityReferences(type, *id).size());
  });
}
QUARION_ALIASES(CPP_ENTITY_REFERENCE_NUMBER, cpp_entity_reference_number);

void CPP_GROUP_IS_USED(const char* keyword, const int* length, const int* id, bool* is_used) {
  *is_used = false;
  Guarded([&] {
    auto* model = GetSession().model();
    *is_used =
        model && model->IsGroupReferenced(model->GetEntityType(TextIn(keyword, length)), *id);
  });
}
QUARION_ALIASES(CPP_GROUP_IS_USED, cpp_group_is_used);

void CPP_IS_PART_WITH_ELEMENTS(const int* id, bool* result) {
  *result = false;
  Guarded([&] {
    const auto* model = GetSession().model();
    // Without a model or such a part the handle is empty and the elements are not searched;
    // otherwise the first element found settles the answer.
    const sdi::HandleRead part = model ? model->Find("/PART", *id) : sdi::HandleRead();
    *result = part && sdi::SelectionElementRead(model, part).Next();
  });
}
QUARION_ALIASES(CPP_IS_PART_WITH_ELEMENTS, cpp_is_part_with_elements);
