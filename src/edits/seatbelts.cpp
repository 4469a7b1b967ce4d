#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "edits/belt_sides.hpp"
#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"
#include "sdi/selection.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace {

using Counters = SeatbeltCounters;

/// Two nodes that a spring joins, and the shell whose edge it was.
struct Edge {
  std::array<uint32_t, 2> nodes;
  uint32_t shell_id;
};

/// The spring material takes over the seatbelt material's constants.
struct BeltMaterial {
  explicit BeltMaterial(const sdi::EntityRead& material) {
    for (size_t k = 0; k < kReals.size(); ++k) reals[k] = ReadOr0<double>(material, kReals[k]);
    loading = ReferencedIdOf(material, "FUN_L");
    unloading = ReferencedIdOf(material, "FUN_UL");
  }

  static constexpr std::array<std::string_view, 5> kReals = {"MAT_RHO", "LMIN", "STIFF1", "DAMP1",
                                                             "Fcoeft1"};
  std::array<double, 5> reals{};
  uint32_t loading = 0;
  uint32_t unloading = 0;
};

/// Turns one seatbelt part of four-node shells into springs along the belt, in a new part of a
/// new spring property and material. The shells stay.
class SeatbeltConverter {
 public:
  SeatbeltConverter(sdi::ModelViewEdit& view, const sdi::EntityRead& belt, Counters counters)
      : edit_(view), belt_(belt), counters_(counters) {}

  /// Along each shell's first and third edges, as the nodes come.
  void ConvertAlongNodeOrder() {
    CreatePartOfSprings();
    std::vector<Edge> edges;
    for (sdi::SelectionElementRead shells(belt_); shells.Next();) {
      const std::array<uint32_t, 4> n = CornersOf(*shells);
      edges.push_back({{n[0], n[1]}, shells->GetId()});
      edges.push_back({{n[3], n[2]}, shells->GetId()});
      ++counters_.element;
    }
    CreateSprings(edges);
    Finish();
  }

  /// Along the belt as the skew of the belt's property tells its two sides apart; the springs
  /// made from each shell go into `table`.
  void ConvertAlongSkew(int* table, int& row) {
    const sdi::EntityRead property(&edit_.view(), belt_.GetEntity(Key("propertyid").Optional()));
    CreatePartOfSprings();
    std::vector<std::array<uint32_t, 4>> corners;
    std::vector<uint32_t> shell_ids;
    for (sdi::SelectionElementRead shells(belt_); shells.Next();) {
      corners.push_back(CornersOf(*shells));
      shell_ids.push_back(shells->GetId());
    }
    BeltSides sides;
    bool has_sides = false;
    if (const sdi::EntityRead skew(&edit_.view(), property.GetEntity(Key("SKEW_CSID").Optional()));
        skew) {
      for (const auto& shell : corners) sides.AddShell(shell);
      has_sides = sides.Classify(ReferencedIdOf(skew, "N1"), ReferencedIdOf(skew, "N2"));
    }
    std::vector<Edge> edges;
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto [a, b, c, d] = corners[k];
      const bool across = has_sides && sides.ClassOf(a) != sides.ClassOf(b);
      edges.push_back({Ordered(across ? b : a, across ? c : b), shell_ids[k]});
      edges.push_back({Ordered(across ? a : d, across ? d : c), shell_ids[k]});
    }
    const std::vector<std::array<int, 2>> made = CreateSprings(edges);
    WriteTable(made, table, row);
    Finish();
  }

 private:
  static std::array<uint32_t, 4> CornersOf(const sdi::ElementRead& shell) {
    std::array<uint32_t, 4> corners{};
    std::ranges::copy(shell.GetNodeIds().first(std::min<size_t>(4, shell.GetNodeCount())),
                      corners.begin());
    return corners;
  }
  static std::array<uint32_t, 2> Ordered(uint32_t a, uint32_t b) {
    return a < b ? std::array{a, b} : std::array{b, a};
  }

  void CreatePartOfSprings() {
    const uint32_t part_id = IdFromCounter(counters_.part, counters_.offset);
    const uint32_t property_id = IdFromCounter(counters_.property, counters_.offset);
    const uint32_t material_id = IdFromCounter(counters_.material, counters_.offset);
    edit_.PlaceBeside(belt_);
    const BeltMaterial source(
        sdi::EntityRead(&edit_.view(), belt_.GetEntity(Key("materialid").Optional())));
    const std::string title = belt_.GetName();

    if (const sdi::EntityEdit property =
            edit_.Create("/PROP/TYPE23",
                         "Automatically generated property for 1D seatbelts from part : " + title,
                         property_id)) {
      property.SetValue(Key("Volume"), 1.0);
    }
    if (const sdi::EntityEdit material = edit_.Create(
            "/MAT/LAW114", "Automatically generated material for 1D seatbelts from part : " + title,
            material_id)) {
      for (size_t k = 0; k < source.reals.size(); ++k) {
        material.SetValue(Key(BeltMaterial::kReals[k]), source.reals[k]);
      }
      material.SetValue(Key("FUN_L"), edit_.Reference("/FUNCT", source.loading));
      material.SetValue(Key("FUN_UL"), edit_.Reference("/FUNCT", source.unloading));
    }
    const sdi::EntityEdit part = edit_.Create(
        "/PART", "Automatically generated part for 1D seatbelts from : " + title, part_id);
    part.SetValue(Key("materialid"), edit_.Reference("/MAT", material_id));
    part.SetValue(Key("propertyid"), edit_.Reference("/PROP", property_id));
    spring_part_id_ = part ? part.GetId() : part_id;
  }

  /// One spring for each distinct edge of two nodes, in the order of the edges' nodes. Gives, for
  /// each, the shell id and the spring id, both with the offset.
  std::vector<std::array<int, 2>> CreateSprings(const std::vector<Edge>& edges) {
    std::vector<uint32_t> order(edges.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](uint32_t k) { return edges[k].nodes; });
    const sdi::EntityType spring_type = edit_.view().GetEntityType("/SPRING");
    std::vector<std::array<int, 2>> made;
    const std::array<uint32_t, 2>* last = nullptr;
    for (const uint32_t k : order) {
      // The collapsed edge of a triangle, or one without a node, joins nothing.
      const auto [a, b] = edges[k].nodes;
      if (a == b || a == 0 || b == 0) continue;
      if (last && *last == edges[k].nodes) continue;
      last = &edges[k].nodes;
      const int id = ++counters_.element;
      edit_.view().AddElement(spring_type, edges[k].nodes, spring_part_id_,
                              static_cast<uint32_t>(id));
      made.push_back(
          {static_cast<int>(edges[k].shell_id) + counters_.offset, id + counters_.offset});
    }
    return made;
  }

  /// Rows of (shell, first spring, second spring); the third place is written only for a shell
  /// that has a second spring. `row` comes back as the last row written.
  static void WriteTable(std::vector<std::array<int, 2>> made, int* table, int& row) {
    if (made.empty() || !table || row < 0) return;
    std::ranges::sort(made);
    table[3 * row] = made[0][0];
    table[3 * row + 1] = made[0][1];
    for (size_t k = 1; k < made.size(); ++k) {
      const auto [shell, spring] = made[k];
      if (shell == 0 || spring == 0) continue;
      if (shell != made[k - 1][0]) {
        ++row;
        table[3 * row] = shell;
        table[3 * row + 1] = spring;
      } else {
        table[3 * row + 2] = spring;
      }
    }
  }

  void Finish() {
    ++counters_.part;
    ++counters_.property;
    ++counters_.material;
    counters_.element += counters_.offset;
  }

  ModelEdit edit_;
  const sdi::EntityRead belt_;
  Counters counters_;
  uint32_t spring_part_id_ = 0;
};

}  // namespace

namespace quarion::edits {

void ConvertSeatbeltAlongNodeOrder(sdi::ModelViewEdit& view, const sdi::EntityRead& belt,
                                   SeatbeltCounters counters) {
  SeatbeltConverter(view, belt, counters).ConvertAlongNodeOrder();
}

void ConvertSeatbeltAlongSkew(sdi::ModelViewEdit& view, const sdi::EntityRead& part,
                              SeatbeltCounters counters, int* table, int& row) {
  SeatbeltConverter(view, part, counters).ConvertAlongSkew(table, row);
}

}  // namespace quarion::edits
