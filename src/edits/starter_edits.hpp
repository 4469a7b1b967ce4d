#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "edits/type19_split.hpp"
#include "sdi/entity.hpp"
#include "sdi/model_view.hpp"

// The edits that the starter asks of a built block model, one function each. Each works on the
// model it is given and on the entity that the starter's option walk stands on, and keeps nothing
// between calls. The counters are the starter's own: an edit raises them by what it makes.

namespace quarion::edits {

/// The starter's counters of parts, properties, materials and elements, and its id offset.
struct SeatbeltCounters {
  int& part;
  int& property;
  int& material;
  int& element;
  int offset;
};

/// Springs along each shell's first and third edges of a seatbelt, as the nodes come.
void ConvertSeatbeltAlongNodeOrder(sdi::ModelViewEdit& view, const sdi::EntityRead& belt,
                                   SeatbeltCounters counters);
/// Springs along the seatbelt part, whose property's skew tells its two sides apart; the springs
/// made from each shell go into `table` from `row` on, and `row` is moved past them.
void ConvertSeatbeltAlongSkew(sdi::ModelViewEdit& view, const sdi::EntityRead& part,
                              SeatbeltCounters counters, int* table, int& row);
/// A /TH/SPRING over the springs that the shells of `source` became, by the rows of shell and
/// springs in `table`; made in the include that is current.
void ConvertSeatbeltHistory(sdi::ModelViewEdit& view, const sdi::EntityRead& source,
                            int& history_counter, std::span<const int> table);

/// The failure table of a failure card that lists its functions of strain rate on the card.
void ConvertFailureTable(sdi::ModelViewEdit& view, const sdi::EntityEdit& source,
                         int& table_counter, int& second_counter, int offset);

/// Splits a type 19 interface into the interfaces, node groups and lines that stand for it.
void ConvertType19Interface(sdi::ModelViewEdit& view, const sdi::EntityEdit& type19,
                            const Type19Counters& counters);

/// Raises the four-node tetrahedra of the parts whose flag is `wanted_flag` to ten nodes.
void RaiseTetra4ToTetra10(sdi::ModelViewEdit& view, int wanted_flag);

/// For each part in order, how many rigid bodies it becomes: 0 for a deformable part; a part
/// whose rigidity flag means nothing has no entry. Gives the number of entries written.
int CountRigidBodiesOfParts(const sdi::ModelViewRead* view, int* counts);
/// Makes the rigid bodies of the rigid parts, and tells each part and body made.
void CreateRigidBodiesOfParts(sdi::ModelViewEdit& view,
                              const std::function<void(uint32_t part_id, uint32_t body_id)>& made);

/// Gives a rigid body that has no main node one at the origin, placed at its centre of gravity;
/// the new node's id, or 0 when the body has a main node or the model refuses one.
uint32_t AddRigidBodyMainNode(sdi::ModelViewEdit& view, const sdi::EntityEdit& body);

/// Builds the structured ALE mesh that `definition` describes; `slots` are the starter's.
void CreateSaleMesh(sdi::ModelViewEdit& view, const sdi::EntityRead& definition, int* slots);

}  // namespace quarion::edits
