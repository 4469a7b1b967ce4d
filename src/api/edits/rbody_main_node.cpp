#include "api/edits/model_edit.hpp"
#include "api/frame.hpp"
#include "api/session.hpp"

using namespace quarion;
using namespace quarion::api;
using namespace quarion::api::edits;

// The main node is read where it is written, so that a rigid body that has one keeps it.
void CPP_ADD_RBODY_main_NODE(int* node_id) {
  Guarded([&] {
    sdi::ModelViewEdit* view = api_current_model();
    const sdi::EntityEdit& body = GetSession().entity();
    if (!view || !body || ReferencedIdOf(body, "independentnode") != 0) return;
    const ModelEdit edit(*view);
    const uint32_t created = edit.CreateNode({0, 0, 0});
    if (created == 0) return;
    *node_id = static_cast<int>(created);
    body.SetValue(Key("independentnode"), edit.Reference("/NODE", created));
    body.SetValue(Key("ICOG"), 2);
  });
}
QUARION_ALIAS_AS(CPP_ADD_RBODY_main_NODE, cpp_add_rbody_main_node, cpp_add_rbody_main_node_,
                 cpp_add_rbody_main_node__);
