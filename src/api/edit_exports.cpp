/*
 * Hands a host's requests on to the functions in edits, and counts a part's elements. An export
 * unpacks its pointers, fetches the model or the current entity from the session, and runs under
 * Guarded, so that an exception is reported and does not reach the caller. The exports keep no
 * state of their own: each works on what the session holds at the time of the call, so the caller
 * must have walked to the right entity first.
 */
#include <algorithm>
#include <cstddef>
#include <span>

#include "api/frame.hpp"
#include "api/session.hpp"
#include "edits/starter_edits.hpp"
#include "sdi/selection.hpp"

// The starter's requests for model edits: each takes the current model and the entity that the
// option walk stands on, and does nothing without them. What the edit makes is the edits' own.

using namespace quarion;
using namespace quarion::api;

// Takes the belt from the option walk, where CPP_CONVERT_2D_ELEMENTS_SEATBELT looks its part up by
// id. The first argument is not read.
void CPP_CONVERT_2D_ELEMENT_SEATBELT(const int*, int* part_counter, int* property_counter,
                                     int* material_counter, int* element_counter,
                                     const int* offset) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    const sdi::EntityEdit& belt = GetSession().entity();
    if (!view || !belt) return;
    edits::ConvertSeatbeltAlongNodeOrder(
        *view, belt,
        {*part_counter, *property_counter, *material_counter, *element_counter, *offset});
  });
}
QUARION_ALIASES(CPP_CONVERT_2D_ELEMENT_SEATBELT, cpp_convert_2d_element_seatbelt);

// Without a part of that id nothing changes.
void CPP_CONVERT_2D_ELEMENTS_SEATBELT(const int* part_id, int* part_counter, int* property_counter,
                                      int* material_counter, int* element_counter,
                                      const int* offset, int* table, int* row) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    // The sign is tested before the cast below: -1 would otherwise be looked up as id 4294967295.
    if (!view || *part_id <= 0) return;
    sdi::HandleRead found;
    if (!view->FindByIdAndKeyword(static_cast<uint32_t>(*part_id), "/PART", found)) return;
    edits::ConvertSeatbeltAlongSkew(
        *view, sdi::EntityRead(view, found),
        {*part_counter, *property_counter, *material_counter, *element_counter, *offset}, table,
        *row);
  });
}
QUARION_ALIASES(CPP_CONVERT_2D_ELEMENTS_SEATBELT, cpp_convert_2d_elements_seatbelt);

// The group is made in the include that is current: the caller has just walked to the shells'.
void CPP_CONVERT_TH_2D_ELEMENT_SEATBELT(int* history_counter, const int*, const int* table,
                                        const int* row_count) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    if (!view) return;
    // A null table or a negative count gives no rows, and the count is not read without a table. A
    // row is three integers, so a row_count of 4 makes a span of 12.
    const std::size_t rows = table ? static_cast<std::size_t>(std::max(*row_count, 0)) : 0;
    // The entity goes on untested: a walk that stands on none does not stop the call here.
    edits::ConvertSeatbeltHistory(*view, GetSession().entity(), *history_counter,
                                  std::span(table, 3 * rows));
  });
}
QUARION_ALIASES(CPP_CONVERT_TH_2D_ELEMENT_SEATBELT, cpp_convert_th_2d_element_seatbelt);

void CPP_CONVERT_FAIL_TAB(int* table_counter, int* second_counter, const int* offset) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    const sdi::EntityEdit& source = GetSession().entity();
    if (view && source)
      edits::ConvertFailureTable(*view, source, *table_counter, *second_counter, *offset);
  });
}
QUARION_ALIASES(CPP_CONVERT_FAIL_TAB, cpp_convert_fail_tab);

void CPP_CONVERT_INTER_TYPE19(int* interface_counter, int* group_counter, int* line_counter,
                              const int* offset, int* take_over) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    const sdi::EntityEdit& type19 = GetSession().entity();
    if (!view || !type19) return;
    edits::ConvertType19Interface(
        *view, type19, {*interface_counter, *group_counter, *line_counter, *offset, *take_over});
  });
}
QUARION_ALIASES(CPP_CONVERT_INTER_TYPE19, cpp_convert_inter_type19);

// Does not look at the current entity, so the place of the option walk does not matter.
void CPP_CONVERT_TETRA4_TO_TETRA10(const int* itetra4) {
  Guarded([&] {
    if (sdi::ModelViewEdit* view = GetSession().model())
      edits::RaiseTetra4ToTetra10(*view, *itetra4);
  });
}
QUARION_ALIASES(CPP_CONVERT_TETRA4_TO_TETRA10, cpp_convert_tetra4_to_tetra10);

// A deformable part has the entry 0; a part whose Irigid means nothing has none.
void CPP_EVALUATE_RBODIES_NUMBER_FROM_RIGID_PARTS(int* counts) {
  // The model pointer goes on as it is, null too, so the callee decides about a missing model.
  Guarded([&] { edits::CountRigidBodiesOfParts(GetSession().model(), counts); });
}
QUARION_ALIASES(CPP_EVALUATE_RBODIES_NUMBER_FROM_RIGID_PARTS,
                cpp_evaluate_rbodies_number_from_rigid_parts);

void CPP_CREATE_RBODIES_FROM_RIGID_PARTS(int* part_ids, int* rbody_ids) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    if (!view) return;
    // The callback moves both pointers in step, so entry k of part_ids and entry k of rbody_ids
    // belong together. No count goes back, and both arrays need a place for each body made.
    edits::CreateRigidBodiesOfParts(*view, [&](uint32_t part_id, uint32_t body_id) {
      *part_ids++ = static_cast<int>(part_id);
      *rbody_ids++ = static_cast<int>(body_id);
    });
  });
}
QUARION_ALIASES(CPP_CREATE_RBODIES_FROM_RIGID_PARTS, cpp_create_rbodies_from_rigid_parts);

// A rigid body that has a main node keeps it, and `node_id` is left as it was.
void CPP_ADD_RBODY_main_NODE(int* node_id) {
  Guarded([&] {
    sdi::ModelViewEdit* view = GetSession().model();
    const sdi::EntityEdit& body = GetSession().entity();
    if (!view || !body) return;
    // A return of 0 means that no node was made, and then node_id is not written.
    if (const uint32_t created = edits::AddRigidBodyMainNode(*view, body))
      *node_id = static_cast<int>(created);
  });
}
QUARION_ALIAS_AS(CPP_ADD_RBODY_main_NODE, cpp_add_rbody_main_node, cpp_add_rbody_main_node_,
                 cpp_add_rbody_main_node__);

// 0 when the option walk stands on no part.
void CPP_COUNT_ELEMENTS_IN_PART(int* count) {
  *count = 0;
  // The 0 is written before the barrier, so it also stands when the count throws.
  Guarded([&] {
    const sdi::EntityEdit& part = GetSession().entity();
    if (part) *count = static_cast<int>(sdi::SelectionElementRead(part).Count());
  });
}
QUARION_ALIASES(CPP_COUNT_ELEMENTS_IN_PART, cpp_count_elements_in_part);

void CPP_SALE_MESH_CREATE(int* slots) {
  Guarded([&] {
    Session& session = GetSession();
    // Only the model is required here; the entity is passed on untested.
    if (session.model()) edits::CreateSaleMesh(*session.model(), session.entity(), slots);
  });
}
QUARION_ALIASES(CPP_SALE_MESH_CREATE, cpp_sale_mesh_create);
