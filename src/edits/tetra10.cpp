#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstdint>
#include <vector>

#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"
#include "sdi/selection.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace {

/// The corners that each edge joins, in the order in which the mid-side nodes follow the corners.
constexpr std::array<std::array<int, 2>, 6> kEdges = {
    {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}}};

struct Conversion {
  uint32_t element_id;
  uint32_t part_id;
  std::array<uint32_t, 4> corners;
  /// Indexes into the mid points, by edge.
  std::array<uint32_t, 6> mid_points;
};

/// Raises the linear tetrahedra of the parts whose property asks for it. The scan gathers
/// everything first; nodes and elements are then made in two flat loops, so that each edge and
/// each corner costs one hash probe.
class TetraRaiser {
 public:
  TetraRaiser(sdi::ModelViewEdit& view, int wanted_flag)
      : edit_(view), wanted_flag_(wanted_flag), node_type_(view.types().node) {
    conversions_.reserve(10'000);
    mid_points_.reserve(30'000);
    mid_point_of_edge_.reserve(30'000);
    positions_.reserve(40'000);
  }

  void Run() {
    Scan();
    if (conversions_.empty()) return;
    const std::vector<uint32_t> mid_node_ids = CreateMidNodes();
    CreateQuadraticElements(mid_node_ids);
    RetireLinearElements();
  }

 private:
  void Scan() {
    uint32_t part_id = 0;
    int flag = 0;
    for (sdi::SelectionElementEdit elements(&edit_.view(), "/TETRA4"); elements.Next();) {
      const sdi::ElementEdit& element = *elements;
      const uint32_t element_part_id = element.GetPartId();
      if (element_part_id != part_id) {
        edit_.PlaceBeside(element);
        // A part without a property, or a property without the flag, has flag 0: the flag of
        // the part before would make the outcome hang on the order of the element ids.
        const sdi::EntityRead part(&edit_.view(), element.GetPart());
        const sdi::EntityRead property(&edit_.view(), part.GetEntity(Key("prop_ID").Optional()));
        flag = ReadOr0<int>(property, "Itetra4");
        part_id = element_part_id;
      }
      if (flag != wanted_flag_) continue;
      const std::span<const uint32_t> nodes = element.GetNodeIds();
      if (nodes.size() < 4) continue;
      Conversion& conversion = conversions_.emplace_back();
      conversion.element_id = element.GetId();
      conversion.part_id = part_id;
      std::array<sdi::Triple, 4> corners;
      for (int corner = 0; corner < 4; ++corner) {
        conversion.corners[corner] = nodes[corner];
        corners[corner] = PositionOf(nodes[corner]);
      }
      for (size_t edge = 0; edge < kEdges.size(); ++edge) {
        const auto [a, b] = kEdges[edge];
        conversion.mid_points[edge] =
            MidPointOf(conversion.corners[a], conversion.corners[b], corners[a], corners[b]);
      }
    }
  }

  /// The origin for a node that the model lacks.
  sdi::Triple PositionOf(uint32_t node_id) {
    const auto [place, is_new] = positions_.try_emplace(node_id);
    if (sdi::HandleRead node; is_new && edit_.view().FindByIdAndType(node_id, node_type_, node)) {
      place->second = sdi::NodeRead(&edit_.view(), node).GetPosition();
    }
    return place->second;
  }

  uint32_t MidPointOf(uint32_t node_a, uint32_t node_b, const sdi::Triple& a,
                      const sdi::Triple& b) {
    const uint64_t key = node_a < node_b ? EdgeKey(node_a, node_b) : EdgeKey(node_b, node_a);
    const auto [place, is_new] =
        mid_point_of_edge_.try_emplace(key, static_cast<uint32_t>(mid_points_.size()));
    if (is_new) {
      mid_points_.emplace_back((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
    }
    return place->second;
  }

  /// By mid-point index.
  std::vector<uint32_t> CreateMidNodes() {
    std::vector<uint32_t> ids;
    ids.reserve(mid_points_.size());
    for (const sdi::Triple& position : mid_points_) ids.push_back(edit_.CreateNode(position));
    return ids;
  }

  void CreateQuadraticElements(const std::vector<uint32_t>& mid_node_ids) {
    const sdi::EntityType type = edit_.view().GetEntityType("/TETRA10");
    std::array<uint32_t, 10> nodes;
    for (const Conversion& conversion : conversions_) {
      std::ranges::copy(conversion.corners, nodes.begin());
      for (size_t edge = 0; edge < kEdges.size(); ++edge) {
        nodes[4 + edge] = mid_node_ids[conversion.mid_points[edge]];
      }
      edit_.view().AddElement(type, nodes, conversion.part_id, conversion.element_id);
    }
  }

  /// The four-node elements stay, with id 0.
  void RetireLinearElements() {
    boost::unordered_flat_set<uint32_t> converted;
    converted.reserve(conversions_.size());
    for (const Conversion& conversion : conversions_) converted.insert(conversion.element_id);
    std::vector<sdi::HandleRead> retired;
    retired.reserve(conversions_.size());
    for (sdi::SelectionElementEdit elements(&edit_.view(), "/TETRA4"); elements.Next();) {
      if (converted.contains(elements->GetId())) retired.push_back(elements->GetHandle());
    }
    // Ids change after the walk, which visits elements by id.
    for (const sdi::HandleRead element : retired) edit_.view().SetId(element, 0);
  }

  ModelEdit edit_;
  const int wanted_flag_;
  const sdi::EntityType node_type_;
  std::vector<Conversion> conversions_;
  std::vector<sdi::Triple> mid_points_;
  boost::unordered_flat_map<uint64_t, uint32_t, EdgeKeyHash> mid_point_of_edge_;
  boost::unordered_flat_map<uint32_t, sdi::Triple> positions_;
};

}  // namespace

namespace quarion::edits {

void RaiseTetra4ToTetra10(sdi::ModelViewEdit& view, int wanted_flag) {
  TetraRaiser(view, wanted_flag).Run();
}

}  // namespace quarion::edits
