#include "convert/core/geometry.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A skew that moves with the belt's edge: its first two nodes, and a node beside the first.
void CreateEdgeSkew(const PropertyContext& context, const Target& belt) {
  Conversion& conversion = context.conversion;
  const Source set = context.section.Ref("EDGSET");
  if (!set) return;
  const IdList nodes = GetNodeSetIds(conversion, set.id());
  // An edge needs two nodes.
  if (nodes.size() < 2) return;
  const Source first = conversion.FindSource("*NODE", nodes[0]);
  const Source second = conversion.FindSource("*NODE", nodes[1]);
  const Triple along = NormalizeVector(second.position() - first.position());
  Triple beside;
  if (VectorLength(CrossProduct(along, {1, 0, 0})) != 0) {
    beside = {1, 0, 0};
  } else if (VectorLength(CrossProduct(along, {0, 1, 0})) != 0) {
    beside = {0, 1, 0};
  } else {
    return;
  }
  const Target skew = conversion.Create("/SKEW/MOV", belt.title());
  const Target third = conversion.CreateNode(first.position() + beside);
  SetMovingFrame(skew, first.id(), second.id(), third.id(), belt.title());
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
