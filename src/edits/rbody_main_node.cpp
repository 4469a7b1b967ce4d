#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace quarion::edits {

// The main node is read where it is written, so that a rigid body that has one keeps it.
uint32_t AddRigidBodyMainNode(sdi::ModelViewEdit& view, const sdi::EntityEdit& body) {
  if (ReferencedIdOf(body, "independentnode") != 0) return 0;
  const ModelEdit edit(view);
  const uint32_t created = edit.CreateNode({0, 0, 0});
  if (created == 0) return 0;
  body.SetValue(Key("independentnode"), edit.Reference("/NODE", created));
  body.SetValue(Key("ICOG"), 2);
  return created;
}

}  // namespace quarion::edits
