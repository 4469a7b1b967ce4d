/*
 * Looks up, expands and builds the node sets that loads, supports and imposed motions act on. An
 * imposed motion on a set takes the set's members, swaps those held by rigid bodies for main
 * nodes, and gets a new set only if that swap changed something; otherwise it refers to the
 * converted set.
 */
#include "convert/loads/node_groups.hpp"
#include "convert/core/entity_name.hpp"

#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/loads/load_messages.hpp"

namespace quarion::sdiD2Q {

bool HasConvertedSet(Conversion& conversion, const Source& card, std::string_view kind,
                     std::string_view field) {
  const uint32_t source_id = card.Id(Key(field));
  if (FindConvertedSet(conversion, kind, source_id)) return true;
  // An id that the deck gave negative is told as it was written.
  conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName(kind), source_id,
                                                 field);
  return false;
}

bool HasNodeSet(Conversion& conversion, uint32_t source_id) {
  return conversion.FindSource("*SET_NODE", source_id).IsValid() ||
         FindConvertedSet(conversion, "*SET_NODE", source_id).IsValid();
}

IdList GetNodeSetMembers(Conversion& conversion, uint32_t source_id) {
  // The converted set has every form expanded: lists, ranges, parts, nested and general sets.
  const Target converted = FindConvertedSet(conversion, "*SET_NODE", source_id);
  IdList nodes =
      converted ? GetSetNodeIds(conversion, converted) : GetNodeSetIds(conversion, source_id);
  // ReplaceRigidBodyNodes relies on this ascending order without repeats.
  EraseDuplicateIds(nodes);
  return nodes;
}

uint32_t MainNodeOf(const Conversion& conversion, uint32_t rigid_body_id) {
  const auto& main_nodes = conversion.renumbering.rigid_body_main_nodes;
  const auto found = main_nodes.find(rigid_body_id);
  // Callers test for 0 before they put the result into a node set.
  return found != main_nodes.end() ? found->second : 0;
}

Target ConvertKeepingFreeId(Conversion& conversion, const Source& card, std::string_view keyword) {
  return conversion.Convert(card, keyword, conversion.IdIfFree(keyword, card.id()));
}

void ReportFieldDropped(Conversion& conversion, const Source& card, std::string_view field) {
  conversion.TellFieldNotConverted(card, field);
}

Target CreateNodeSet(Conversion& conversion, std::string_view title, IdList nodes) {
  return SetBuilder(conversion, title).Add("NODE", std::move(nodes)).set();
}

std::optional<IdList> ReplaceRigidBodyNodes(const RigidBodyIndex& bodies, const IdList& nodes) {
  IdList replaced;
  for (const uint32_t node : nodes) {
    if (bodies.BodiesOf(node).empty()) replaced.push_back(node);
  }
  // Equal sizes mean that no body holds any of the nodes. The test must come before the main nodes
  // are added: with nodes 1, 2, 3 and node 2 in a body whose main node is 9, two ids are left
  // here, but the finished list 1, 3, 9 is again as long as the input.
  if (replaced.size() == nodes.size()) return std::nullopt;
  for (const uint32_t main_node : bodies.MainNodesOf(nodes)) replaced.push_back(main_node);
  return replaced;
}

}  // namespace quarion::sdiD2Q
