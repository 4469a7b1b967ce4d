#include "convert/core/auxiliary.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The first two nodes of the edge set, in its order where it lists them.
IdList EdgeNodes(Conversion& conversion, uint32_t set) {
  IdList nodes = GetNodeSetIds(conversion, set);
  // A generated or general set lists no nodes of its own: its group holds them.
  if (nodes.size() < 2) {
    // Or a set or group of the block deck.
    nodes = GetSetNodeIds(conversion, FindConvertedSet(conversion, "*SET_NODE", set));
  }
  // Nodes of the deck or of the block deck.
  std::erase_if(nodes, [&](uint32_t node) { return !GivenNodePosition(conversion, node); });
  return nodes;
}

/// A skew that moves with the belt's edge: its first two nodes, and a node beside the first. An
/// edge set that gives no such edge is told.
void CreateEdgeSkew(const PropertyContext& context, const Target& belt) {
  Conversion& conversion = context.conversion;
  const uint32_t set = context.section.Id("EDGSET");
  if (set == 0) return;
  const IdList nodes = EdgeNodes(conversion, set);
  // Where the solver places the edge's nodes, in the file of the section, which holds the skew and
  // its third node: the transformations of the includes move them all alike.
  const uint32_t within = context.section.GetIncludeId();
  const auto placed = [&](uint32_t node) {
    return PlacedNodePosition(conversion, node, within).value_or(Triple());
  };
  // An edge needs two nodes apart.
  Triple along{}, beside{};
  if (nodes.size() >= 2) along = NormalizeVector(placed(nodes[1]) - placed(nodes[0]));
  if (VectorLength(along) == 0) {
    conversion.TellFieldNotConverted(context.section, "EDGSET");
    return;
  }
  beside = VectorLength(CrossProduct(along, {1, 0, 0})) != 0 ? Triple{1, 0, 0} : Triple{0, 1, 0};
  const Target skew =
      conversion.Create("/SKEW/MOV", belt.title(), conversion.GetNewId(IdGroup::kSkew));
  const Target third = conversion.CreateNode(placed(nodes[0]) + beside);
  SetMovingFrame(skew, nodes[0], nodes[1], third.id(), belt.title());
  belt.Refer("SKEW_CSID", skew);
  skew.LogFrom(context.section);
}

}  // namespace

Target ConvertSeatbeltShell(const PropertyContext& context) {
  const Source& material = context.material;
  // A belt's shells are fully integrated membranes, whatever formulation the section names.
  static_cast<void>(context.section.Int("LSD_ELFORM"));
  const Target belt = context.NewProperty("/PROP/TYPE9", false);
  const bool is_coated = material.Real(Maybe("ECOAT")) > 0 && material.Real(Maybe("TCOAT")) > 0;
  belt.Set("Ip", 24)
      .Copy(context.section, "T1", "Thick")
      .Set({{"Ishell", 12},
            {"Ismstr", 11},
            {"Ish3n", 3},
            {"N", is_coated ? 3 : 1},
            {"Dm", 0.25},
            {"P_Thick_Fail", 0.0},
            {"Hm", 0.0},
            {"Hf", 0.0},
            {"Hr", 0.0},
            {"Dn", 0.0},
            {"ISTRAIN", 0},
            {"Ashear", 0.0},
            {"ITHICK", 0},
            {"IPLAS", 0}});
  CreateEdgeSkew(context, belt);
  return belt;
}

}  // namespace quarion::sdiD2Q
