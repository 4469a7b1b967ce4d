#include "convert/core/mesh_queries.hpp"

#include <numeric>
#include <unordered_set>

#include "convert/core/geometry.hpp"
#include "convert/core/set_expansion.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr double kEvenPositions[10][10] = {
    {0},
    {-0.5, 0.5},
    {-0.5, 0, 0.5},
    {-0.5, -0.1666667, 0.1666667, 0.5},
    {-0.5, -0.25, 0, 0.25, 0.5},
    {-0.5, -0.3, -0.1, 0.1, 0.3, 0.5},
    {-0.5, -0.3333333, -0.1666667, 0, 0.1666667, 0.3333333, 0.5},
    {-0.5, -0.3571429, -0.2142857, -0.0714286, 0.0714286, 0.2142857, 0.3571429, 0.5},
    {-0.5, -0.375, -0.25, -0.125, 0, 0.125, 0.25, 0.375, 0.5},
    {-0.5, -0.3888889, -0.2777778, -0.1666667, -0.0555555, 0.0555555, 0.1666667, 0.2777778,
     0.3888889, 0.5},
};

Triple Centroid(const sdi::ModelViewRead* view, const IdList& node_ids) {
  Triple sum;
  double count = 0;
  for (const uint32_t id : node_ids) {
    if (const sdi::NodeRead node{view, view->Find(view->types().node, id)}) {
      sum = sum + node.GetPosition();
      ++count;
    }
  }
  return count > 0 ? sum / count : sum;
}

}  // namespace

Triple GetSetCentroid(Conversion& conversion, const Target& set) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  Triple sum;
  double count = 0;
  for (const uint32_t id : GetSetNodeIds(conversion, set)) {
    if (const sdi::NodeRead node{&deck, deck.Find(deck.types().node, id)}) {
      sum = sum + node.GetPosition();
    } else if (conversion.HasGivenNode(id)) {
      // A node of the block deck.
      sum = sum + conversion.FindTarget("/NODE", id).position();
    } else {
      continue;
    }
    ++count;
  }
  return count > 0 ? sum / count : sum;
}

Triple GetPartCentroid(const Source& part) {
  IdList nodes;
  std::unordered_set<uint32_t> seen;
  for (const sdi::ElementRead& element : sdi::SelectionElementRead(part)) {
    for (const uint32_t id : element.GetNodeIds()) {
      if (seen.insert(id).second) nodes.push_back(id);
    }
  }
  return Centroid(part.GetModelView(), nodes);
}

std::optional<int> GetPartElementDimension(const Source& part) {
  static const KeywordRule<int> kDimensions[] = {
      {{"*ELEMENT_MASS", "*ELEMENT_SPH"}, 0},
      {{"*ELEMENT_DISCRETE", "*ELEMENT_BEAM", "*ELEMENT_SEATBELT", "*ELEMENT_PLOTEL"}, 1},
      {{"*ELEMENT_SHELL"}, 2},
      {{"*ELEMENT_SOLID", "*ELEMENT_TSHELL"}, 3},
  };
  sdi::SelectionElementRead elements(part);
  const int* dimension = elements.Next() ? FirstMatch(Source(*elements), kDimensions) : nullptr;
  return dimension ? std::optional(*dimension) : std::nullopt;
}

Source ClusterFailureMaterial(Conversion& conversion, const IdList& solids) {
  Source fallback;
  bool has_first = false;
  for (const uint32_t id : solids) {
    const Source solid = id != 0 ? conversion.FindSource("*ELEMENT_SOLID", id) : Source();
    if (!solid) continue;
    const Source part = conversion.FindSource(
        "*PART", sdi::ElementRead(solid.GetModelView(), solid.GetHandle()).GetPartId());
    const Source material = part ? part.Ref("MID") : Source();
    if (!std::exchange(has_first, true)) fallback = material;
    const KdDescriptor_t* descriptor = material ? material.GetDescriptor() : nullptr;
    if (descriptor && descriptor->getIKeyword("LSD_MAT100_NRR") > 0) return material;
  }
  return fallback;
}

namespace {

bool IsLayered(std::string_view keyword) {
  return Contains(keyword, "TYPE51") || Contains(keyword, "SH_SANDW") ||
         Contains(keyword, "SH_FABR");
}

}  // namespace

double GetThicknessStart(std::string_view keyword, uint32_t reference) {
  if (!IsLayered(keyword)) return -0.5;
  return reference == 0 ? -0.5 : reference == 3 ? -1.0 : 0.0;
}

std::vector<double> GetThicknessPositions(std::string_view keyword, int count, uint32_t reference,
                                          std::span<const double> plies) {
  const bool is_layered = IsLayered(keyword);
  if (count < 1 || count > (is_layered ? std::ssize(plies) : std::ssize(kEvenPositions))) return {};
  if (!is_layered) return {kEvenPositions[count - 1], kEvenPositions[count - 1] + count};

  plies = plies.first(count);
  const double total = std::accumulate(plies.begin(), plies.end(), 0.0);
  double position = GetThicknessStart(keyword, reference), previous = 0;
  std::vector<double> positions;
  for (const double ply : plies) {
    position += (std::exchange(previous, ply / total) + ply / total) / 2;
    positions.push_back(position);
  }
  return positions;
}

}  // namespace quarion::sdiD2Q
