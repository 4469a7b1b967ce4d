/*
 * Hands the includes of the session's model to a caller that owns plain arrays, and applies or
 * removes the model's sub-model offsets. The caller asks for the count first, sizes its arrays by
 * it and then has them filled. Both steps walk the same #include selection, so the model must not
 * change between them.
 */
#include <span>

#include "api/frame.hpp"
#include "api/session.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

void ForEachInclude(auto visit) {
  Guarded([&] {
    for (const auto& include : sdi::SelectionRead(GetSession().model(), "#include")) visit(include);
  });
}

void MoveOffsets(OffsetMode mode) {
  Guarded([&] {
    if (auto* model = GetSession().model()) model->ApplySubmodelOffsets(mode);
  });
}

}  // namespace

// largest_id is read before it is written, so the caller sets its start: from 0, includes 3, 7 and
// 5 leave a count of 3 and a largest id of 7.
void CPP_SUBMODEL_COUNT(int* count, int* largest_id) {
  *count = 0;
  ForEachInclude([&](const sdi::EntityRead& include) {
    ++*count;
    *largest_id = static_cast<int>(std::max<uint32_t>(*largest_id, include.GetId()));
  });
}
QUARION_ALIASES(CPP_SUBMODEL_COUNT, cpp_submodel_count);

void CPP_SUBMODEL_BUILD(int* parents, int* submodel_ids, const void*, int* offsets, int* unit_ids) {
  constexpr std::size_t kRowLength = std::size(kIdOffsetFields);
  // An include whose GetIncludeId() is 0 gets the parent 0, as the session answers 0 with an empty
  // place.
  ForEachInclude([&](const sdi::EntityRead& include) {
    const sdi::EntityRead submodel(include.GetModelView(), include.GetEntity("shadow_submodel"));
    *parents++ = GetSession().SubmodelTag(include.GetIncludeId());
    *submodel_ids++ = static_cast<int>(include.Get<uint32_t>("shadow_submodelid"));
    *unit_ids++ = UnitIdOf(submodel);
    // The last place of a row is the caller's.
    for (std::size_t i = 0; i + 1 < kRowLength; ++i) {
      submodel.GetValue(kIdOffsetFields[i].name, offsets[i]);
    }
    // Steps over the caller's place too, so row n starts at n * kRowLength.
    offsets += kRowLength;
  });
}
QUARION_ALIASES(CPP_SUBMODEL_BUILD, cpp_submodel_build);

void CPP_APPLY_SUBMODEL_OFFSETS() { MoveOffsets(OffsetMode::kApply); }
QUARION_ALIASES(CPP_APPLY_SUBMODEL_OFFSETS, cpp_apply_submodel_offsets);

void CPP_UNAPPLY_SUBMODEL_OFFSETS() { MoveOffsets(OffsetMode::kRemove); }
QUARION_ALIASES(CPP_UNAPPLY_SUBMODEL_OFFSETS, cpp_unapply_submodel_offsets);
