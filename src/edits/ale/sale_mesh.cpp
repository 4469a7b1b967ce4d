/*
 * Turns one structured mesh definition into model nodes and bricks. Build reads the part,
 * material, control points and trims, works out the growth of each pair and the frame, lays out
 * the grid positions, then marks what survives trimming before it creates entities. The steps
 * share members: positions_, states_ and created_ use one grid index, kept_ uses an element index,
 * and node_ids_ is compact, in creation order. A step refuses by throwing Stop, which Build turns
 * into the status slot, and the grid size and new ids are checked before the first node is added.
 */
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "edits/ale/boundaries.hpp"
#include "edits/ale/grading.hpp"
#include "edits/ale/model_access.hpp"
#include "edits/ale/trimming.hpp"
#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"
#include "sdi/selection.hpp"

// Builds the structured ALE mesh of the current "/ALE/STRUCTURED_MESH" into the current model: a
// box grid of nodes graded between control points along the axes of a system, trimmed, with its
// bricks, a velocity link to a reference node and the conditions on its faces. Counts, ids and a
// status come back through the caller's array; every refusal comes before anything is created.

namespace quarion::edits::ale {
namespace {

/// Places in the caller's array.
enum Slot {
  // Carries the trace switch in and the part id out: the constructor has to read the 1 that turns
  // tracing on before ReadDefinition overwrites it.
  kTraceAndPart = 0,
  // First of three slots, one per direction, reached by adding d from 0 to 2. The point counts,
  // graded flags, element counts and per-direction node counts are laid out the same way.
  kControlPointIds = 1,
  kPointCounts = 4,
  // Set to 1 when some pair of the direction has a ratio other than 0 and 1; a uniform direction
  // leaves the caller's value as it was.
  kGraded = 7,
  kTrimRowCount = 10,
  kElementCounts = 11,
  kBrickCount = 14,
  kNodeCounts = 15,
  kNodeCount = 18,
  kStatus = 37,
  kLaw = 38,
  kMaterialId = 39,
  kElementIdReport = 40,
  kNodeIdReport = 41,
  kMeshId = 42,
  kReferenceNode = 43,
  kLinkGroup = 44,
};

constexpr int kStatusBuilt = 0;
constexpr int kStatusNoPart = -1;
constexpr int kStatusBadMaterial = -39;
// Subtracting d gives -2 to -4 here and -5 to -7 for bad control points, so the two ranges do not
// overlap. The value -7 also reports new ids that do not fit in an int and a grid that does not
// fit in memory.
constexpr int kStatusNoControlPoints = -2;   // − d
constexpr int kStatusBadControlPoints = -5;  // − d

struct LawOf {
  std::string_view keyword;
  int law;
};
constexpr LawOf kLaws[] = {
    {"/MAT/LAW6", 6},         {"/MAT/HYDRO", 6},  {"/MAT/HYD_VISC", 6},  {"/MAT/LAW151", 151},
    {"/MAT/MULTIFLUID", 151}, {"/MAT/LAW51", 51}, {"/MAT/MULTIMAT", 51},
};

/// The element keywords whose ids the bricks must not take.
constexpr std::string_view kSolidKeywords[] = {"/BRICK", "/SHEL16", "/BRIC20", "/TETRA4",
                                               "/TETRA10"};

struct ControlPoint {
  // The point's number along its direction, counted in grid nodes from 1, and not the id of a
  // model node.
  int node;
  // Already scaled and offset by the table's values.
  double x;
  // The growth q − 1 of the pair that starts here or, when the direction's icase_ is 1, the length
  // of an element at this point.
  double ratio;
};

/// One direction: its points and, per pair of consecutive points, the growth value (ratio − 1).
struct Direction {
  std::vector<ControlPoint> points;
  // An entry of 0.1 makes each element 1.1 times as long as the one before it, and 0 makes the
  // pair uniform.
  std::vector<double> growth;
  // Points number grid nodes, so their difference counts elements: points 1, 5 and 11 give 10. The
  // list must not be empty, which ReadControlPoints ensures by refusing fewer than two points.
  int elements() const { return points.back().node - points.front().node; }
};

/// A pair of one direction as the grid loop walks it.
struct PairLayers {
  double start;
  GradedAxis axis;
  /// Node layers that this pair contributes; the last pair closes the grid with one more.
  int layers;
};

/// Stops the build with a status; everything written before stays.
struct Stop {
  int status;
};

// Matches the whole keyword; -1 stands for an unsupported material and makes ReadDefinition refuse
// the mesh.
int LawOfKeyword(const std::string& keyword) {
  for (const LawOf& entry : kLaws) {
    if (keyword == entry.keyword) return entry.law;
  }
  return -1;
}

// Serves one build: the lists and counters are filled step by step and not reset. It keeps
// references to the view and the definition and a pointer to the caller's array, so all three must
// outlive it, and the array needs at least 45 places.
class SaleMeshBuilder {
 public:
  SaleMeshBuilder(sdi::ModelViewEdit& view, const sdi::EntityRead& definition, int* slots)
      : view_(view), definition_(definition), slots_(slots), trace_(slots[kTraceAndPart] == 1) {}

  // Each step depends on the ones before. CheckGridSize must pass before GenerateGrid counts nodes
  // in int, KeepElements needs the trimmed states and settles which nodes CreateNodes makes, and
  // CreateBricks needs the places that CreateNodes records in created_.
  void Build() {
    try {
      ReadDefinition();
      ReadControlPoints();
      Grade();
      BuildFrame();
      CheckGridSize();
      GenerateGrid();
      Trim();
      KeepElements();
      NumberBricks();
      CreateNodes();
      CreateVelocityLink();
      CreateBricks();
      // Comes after CreateBricks because that step collects the boundary faces, whose corners are
      // places in node_ids_.
      boundaries_.Generate(view_, node_ids_, law_, definition_.GetName(), skew_id_, slots_, trace_);
      // Written after the last step, so a build that stops early does not reach the two totals.
      slots_[kBrickCount] = brick_count_;
      slots_[kNodeCount] = static_cast<int>(node_ids_.size());
    } catch (const Stop& stop) {
      slots_[kStatus] = stop.status;
    } catch (const std::bad_alloc&) {
      // The grid's working lists are made before the first entity: a grid that does not fit in
      // memory is refused as too many points along its last direction, never reported as built.
      slots_[kStatus] = kStatusBadControlPoints - 2;
    }
  }

 private:
  // Fills the slots while it resolves the part, the material and the other references, so a
  // refusal still shows the caller the ids found up to then. ReadInt gives 0 for an absent
  // attribute.
  void ReadDefinition() {
    mesh_id_ = static_cast<int>(definition_.GetId());
    slots_[kMeshId] = mesh_id_;
    part_id_ = ReadInt(definition_, "PART_ID");
    slots_[kTraceAndPart] = part_id_;
    trace_("S-ALE BUILD MESH PART ID = %d \n", part_id_);
    // Set ahead of the lookup, so that an exception that Build does not catch would still leave
    // this code; replaced once the part is found.
    slots_[kStatus] = kStatusNoPart;
    const sdi::EntityRead part(&view_,
                               view_.Find(view_.types().part, static_cast<uint32_t>(part_id_)));
    if (!part) {
      trace_("S-ALE BUILD MESH PART ID not found, break \n");
      throw Stop{kStatusNoPart};
    }
    slots_[kStatus] = kStatusBuilt;

    const sdi::EntityRead material(&view_,
                                   part.GetEntity(sdi::AttributeKey("materialid").Optional()));
    const int property_id = ReadInt(part, "propertyid");
    // -1 covers both a part without a material and a material outside kLaws, and the test below
    // refuses both with one status.
    law_ = material ? LawOfKeyword(material.GetKeyword()) : -1;
    if (material) trace_("Law Type %s \n", material.GetKeyword().c_str());
    const int material_id = static_cast<int>(material.GetId());
    if (law_ < 0) {
      trace_("S-ALE BUILD MESH PART ID = %d with mat %d & Prop %d not supported for now, break \n",
             part_id_, material_id, property_id);
      slots_[kLaw] = -1;
      throw Stop{kStatusBadMaterial};
    }
    trace_("S-ALE BUILD MESH PART ID = %d with mat %d & Prop %d \n", part_id_, material_id,
           property_id);
    slots_[kMaterialId] = material_id;
    slots_[kLaw] = law_;

    constexpr const char* kPointNames[3] = {"CONTROL_POINT_X", "CONTROL_POINT_Y",
                                            "CONTROL_POINT_Z"};
    for (int d = 0; d < 3; ++d) {
      slots_[kControlPointIds + d] = ReadInt(definition_, kPointNames[d]);
      trace_("S-ALE BUILD MESH PART ID = %d with control point id %c = %d \n", part_id_, 'x' + d,
             slots_[kControlPointIds + d]);
    }
    trace_("S-ALE BUILD MESH PART ID = %d with control points : (%d, %d, %d) \n", part_id_,
           slots_[1], slots_[2], slots_[3]);
    // 0, which is also what an absent attribute gives, means that no velocity link is wanted.
    reference_node_ = ReadInt(definition_, "NODE_ID");
    slots_[kReferenceNode] = reference_node_;
    trace_("S-ALE BUILD MESH PART ID = %d with reference node id = %d \n", part_id_,
           reference_node_);
    skew_id_ = ReadInt(definition_, "SKEW_ID");
    element_offset_ = ReadInt(definition_, "ELEM_OFFSET");
    node_offset_ = ReadInt(definition_, "NODE_OFFSET");
    trace_("S-ALE BUILD MESH PART ID with skew id = %d , element offset = %d , node_offset = %d \n",
           skew_id_, element_offset_, node_offset_);

    // Only the two direction vectors are kept. The system's origin goes to the trace, and the
    // grid's place comes from the control point coordinates.
    const sdi::EntityRead skew(&view_, view_.Find("/SKEW", static_cast<uint32_t>(skew_id_)));
    if (skew) {
      y_ = {ReadDouble(skew, "X1"), ReadDouble(skew, "Y1"), ReadDouble(skew, "Z1")};
      z_ = {ReadDouble(skew, "X2"), ReadDouble(skew, "Y2"), ReadDouble(skew, "Z2")};
      trace_("SKEW origin : (%f,%f,%f) \n", ReadDouble(skew, "Ox"), ReadDouble(skew, "Oy"),
             ReadDouble(skew, "Oz"));
      trace_("SKEW vector Y : (%f,%f,%f) \n", y_.x, y_.y, y_.z);
      trace_("SKEW vector Z : (%f,%f,%f) \n", z_.x, z_.y, z_.z);
    }

    trims_ = ReadTrimRows(view_, mesh_id_, trace_);
    boundaries_.ReadRequests(view_, mesh_id_, trace_);
  }

  // Fills directions_ with one entry per table row, mapping each coordinate to x * scale + offset:
  // x = 2 with scale 3 and offset 1 becomes 7. The pairs are not checked here; Grade does that
  // once all three directions are read.
  void ReadControlPoints() {
    for (int d = 0; d < 3; ++d) {
      slots_[kStatus] = kStatusNoControlPoints - d;
      const int id = slots_[kControlPointIds + d];
      const sdi::EntityRead table = FindInWalk(view_, "/ALE/STRUCTURED_MESH/CONTROL_POINTS", id);
      // Id 0 is what an absent reference reads as, so it is refused even if a table with that id
      // exists.
      if (!table || id == 0) throw Stop{kStatusNoControlPoints - d};
      slots_[kStatus] = kStatusBuilt;
      const int count = ReadInt(table, "table_count");
      const double offset = ReadDouble(table, "Offset");
      // Falls back to 1 so that a table without a scale keeps its coordinates; 0 would collapse
      // every point onto the offset.
      const double scale = ReadDouble(table, "Scale", 1.0);
      icase_[d] = ReadInt(table, "Icase");
      // Later steps take the first and last point and loop over count − 1 pairs without testing
      // for an empty list, so this check has to come first.
      if (count < 2) {
        trace_(
            "Error: ALE/STRUCTURED_MESH/CONTROL_POINTS id=%d has less than 2 control points "
            "defined, the mesh will be regular in this direction \n",
            id);
        throw Stop{kStatusBadControlPoints - d};
      }
      slots_[kPointCounts + d] = count;
      trace_("Control Points, Number of Point : %d \n", count);
      Direction& direction = directions_[d];
      direction.points.reserve(count);
      for (int r = 0; r < count; ++r) {
        const int node = ReadInt(table, Row("nodes_table_id", r));
        const double x = ReadDouble(table, Row("nodes_table_x", r));
        double ratio = ReadDouble(table, Row("nodes_table_ratio", r));
        trace_("Control Points, id=%d, row=%d, node_id=%d, x=%g, ratio=%g \n", id, r, node, x,
               ratio);
        trace_("Control Points, id=%d, row=%d, control_offset=%f, control_scale=%f \n", id, r,
               offset, scale);
        // q is ratio + 1, so -1 or less would give a zero or negative q. Such a value becomes
        // uniform growth: -1.5 turns into 0 and q into 1, while -0.5 is kept and halves each
        // element.
        if (ratio <= -1) ratio = 0;
        trace_("Control Points, Pair: %d &  %d , ratio_from_input=%g\n", d, r, ratio);
        direction.points.push_back({node, x * scale + offset, ratio});
      }
    }
    trace_("Control points found: %d in X direction, %d in Y direction, %d in Z direction\n",
           slots_[4], slots_[5], slots_[6]);
    trace_(
        "Number of pairs of control points: %d in X direction, %d in Y direction, %d in Z "
        "direction\n",
        slots_[4] - 1, slots_[5] - 1, slots_[6] - 1);
  }

  // Turns the points' input into one growth value per pair and checks the numbering on the way.
  // Unless icase_ is 1, a pair simply takes the ratio of its first point, and the last point's
  // ratio goes unused. With icase_ 1 the values are element lengths, and q is solved from the one
  // given at either end.
  void Grade() {
    for (int d = 0; d < 3; ++d) {
      Direction& direction = directions_[d];
      const std::vector<ControlPoint>& p = direction.points;
      // Together with the rising numbers demanded below, a start at 1 makes the last point's
      // number equal to the direction's node count.
      if (p.front().node != 1) {
        trace_(
            "Error: the first control point in direction %d has node_id %d, it must be 1, the "
            "mesh will be regular in this direction \n",
            d, p.front().node);
        throw Stop{kStatusBadControlPoints - d};
      }
      direction.growth.resize(p.size() - 1);
      for (size_t i = 0; i + 1 < p.size(); ++i) {
        double& g = direction.growth[i];
        g = p[i].ratio;
        trace_("Control Point, Pair %d in direction %d, ratio_from_input=%g\n", static_cast<int>(i),
               d, g);
        // The difference of two ints can overflow an int, hence 64 bits; the upper bound leaves
        // room for the m + 1 nodes passed on as an int.
        const int64_t m = int64_t{p[i + 1].node} - p[i].node;
        if (m < 1 || m > std::numeric_limits<int>::max() - 1) {
          trace_(
              "Error: the control points %d and %d in direction %d have node_ids %d and %d, "
              "the second node_id must be higher than the first one, the mesh will be regular "
              "in this direction \n",
              static_cast<int>(i), static_cast<int>(i + 1), d, p[i].node, p[i + 1].node);
          throw Stop{kStatusBadControlPoints - d};
        }
        if (icase_[d] != 1) continue;
        // The value just copied is a length here, not a growth, so the pair is reset to uniform
        // before the test below may skip it.
        g = 0;
        const double length = p[i + 1].x - p[i].x;
        const double first = p[i].ratio, last = p[i + 1].ratio;
        // Both lengths given, or neither, leave the pair uniform.
        if (!((first > 0 && last == 0) || (first == 0 && last > 0))) continue;
        const double given = first > 0 ? first : last;
        try {
          // The solver takes a fraction of the pair: a length of 0.2 in a pair 2 long is 0.1. It
          // throws when the fraction is not strictly between 0 and 1, so points that coincide or
          // run backwards in x are refused when a length is given.
          double q = SolveGradingRatio(given / length, static_cast<int>(m) + 1);
          // A length given at the second point is the pair's last element.
          if (last > 0 && q > 0) q = 1 / q;
          // The solver treats the given element as the first. If it is the last one, a solved
          // ratio of 1.25 has been inverted to 0.8, and -0.2 is stored.
          g = q - 1;
        } catch (const std::exception&) {
          // The pair's element length cannot be met: the direction is refused.
          throw Stop{kStatusBadControlPoints - d};
        }
        trace_(
            "Control Point, Pair %d in direction %d, pair_length=%g, pair_element_nb=%d, "
            "dlbase=%g, computed q=%g\n",
            static_cast<int>(i), d, length, static_cast<int>(m), given, g);
      }
    }
  }

  // Makes x_ perpendicular to y_ and z_ and gives the vectors unit length. y_ and z_ are not made
  // perpendicular to each other, so an oblique pair gives an oblique grid.
  void BuildFrame() {
    y_ = Normalized(y_);
    z_ = Normalized(z_);
    x_ = Normalized(Cross(y_, z_));
    // Without a system of its own the grid lies along the global axes.
    if (Dot(x_, x_) == 0) {
      // All three axes are replaced together, because a zero product can also come from parallel
      // vectors or from a single zero one, and then no x direction is defined.
      x_ = {1, 0, 0};
      y_ = {0, 1, 0};
      z_ = {0, 0, 1};
    }
  }

  /// The grid's sizes, ids and working lists must all fit in an int.
  void CheckGridSize() {
    constexpr int64_t kLargest = std::numeric_limits<int>::max();
    int64_t nodes = 1;
    for (int d = 0; d < 3; ++d) {
      const int64_t elements = directions_[d].elements();
      // Testing after each factor keeps the 64-bit product from overflowing, since both factors
      // are then at most the largest int. With 1290 nodes a side the grid has 2146689000 and
      // passes; with 1291 it is refused at the last direction.
      nodes *= elements + 1;
      if (elements + 1 > kLargest || nodes > kLargest) throw Stop{kStatusBadControlPoints - d};
    }
  }

  // A pair owns the layers from its first point up to, but not including, the next point, which
  // the next pair lays as its own layer 0. This way shared points are not doubled: points 1, 4 and
  // 6 give 3 layers and then 3, six nodes in all. Grade must have filled growth.
  std::vector<PairLayers> LayersOf(int d) {
    const Direction& direction = directions_[d];
    const Vector3 axis = d == 0 ? x_ : d == 1 ? y_ : z_;
    std::vector<PairLayers> pairs;
    for (size_t i = 0; i + 1 < direction.points.size(); ++i) {
      const ControlPoint& a = direction.points[i];
      const ControlPoint& b = direction.points[i + 1];
      const int m = b.node - a.node;
      const double q = direction.growth[i] + 1;
      if (q != 0 && q != 1) slots_[kGraded + d] = 1;
      const double first = FirstElementLength(m + 1, b.x - a.x, q);
      const bool closes = i + 2 == direction.points.size();
      pairs.push_back({a.x, {axis, first, q}, closes ? m + 1 : m});
    }
    return pairs;
  }

  // Appends positions with x running fastest, then y, then z. NodeAt assumes this order, so a
  // change in the nesting would give bricks the wrong corners.
  void GenerateGrid() {
    for (int d = 0; d < 3; ++d) {
      slots_[kElementCounts + d] = directions_[d].elements();
      slots_[kNodeCounts + d] = directions_[d].elements() + 1;
    }
    // Places 11 to 13 are the element counts written just above.
    nx_ = slots_[11];
    ny_ = slots_[12];
    nz_ = slots_[13];
    const size_t total = size_t(nx_ + 1) * size_t(ny_ + 1) * size_t(nz_ + 1);
    // Reserving everything at once makes a grid that is too large for memory fail here, where the
    // model is still untouched.
    positions_.reserve(total);

    const std::vector<PairLayers> xs = LayersOf(0), ys = LayersOf(1), zs = LayersOf(2);
    // Later pairs start where the earlier ones end along the frame's axes, so that a rotated grid
    // stays whole; the first block starts at the first points' coordinates.
    const Vector3 corner{xs.front().start, ys.front().start, zs.front().start};
    if (trace_.on()) {
      constexpr const char* kNames[3] = {"X", "Y", "Z"};
      constexpr const char* kFirst[3] = {"u0_u", "u0_v", "u0_w"};
      for (int d = 2; d >= 0; --d) {
        const std::vector<PairLayers>& pairs = d == 0 ? xs : d == 1 ? ys : zs;
        for (size_t i = 0; i < pairs.size(); ++i) {
          trace_("Pair %d in %s direction: node ids (%d, %d) \n", static_cast<int>(i + 1),
                 kNames[d], directions_[d].points[i].node, directions_[d].points[i + 1].node);
          trace_("%s for pair %d in %s direction: %f \n", kFirst[d], static_cast<int>(i + 1),
                 kNames[d], pairs[i].axis.first);
        }
      }
    }
    // Pair and layer loops alternate within each direction, so that the layers of successive pairs
    // form one unbroken run of indices.
    for (size_t pz = 0; pz < zs.size(); ++pz) {
      for (int kz = 0; kz < zs[pz].layers; ++kz) {
        for (size_t py = 0; py < ys.size(); ++py) {
          for (int ky = 0; ky < ys[py].layers; ++ky) {
            for (size_t px = 0; px < xs.size(); ++px) {
              // Each pair's start is measured from the corner along the frame's axes: with the
              // first point at 10 and a pair that starts at 14, the block begins 4 along x_.
              // Taking the start from the control point also keeps rounding in one pair from
              // carrying over to the next.
              const Vector3 origin = corner + x_ * (xs[px].start - corner.x) +
                                     y_ * (ys[py].start - corner.y) +
                                     z_ * (zs[pz].start - corner.z);
              const GradedAxis axes[3] = {xs[px].axis, ys[py].axis, zs[pz].axis};
              for (int kx = 0; kx < xs[px].layers; ++kx) {
                const Vector3 p = GradedNodePosition(origin, axes, {kx, ky, kz});
                if (trace_.on()) {
                  trace_("NEW Compute position for node (%d,%d,%d) --> (%f,%f,%f) \n",
                         directions_[0].points[px].node + kx, directions_[1].points[py].node + ky,
                         directions_[2].points[pz].node + kz, p.x, p.y, p.z);
                  trace_(" Created Node ID = %d at (%f,%f,%f) \n",
                         static_cast<int>(positions_.size() + 1), p.x, p.y, p.z);
                }
                positions_.push_back(p);
              }
            }
          }
        }
      }
    }
    // Every node starts as part of the mesh, so a definition without trim rows keeps the full box.
    states_.assign(positions_.size(), 1);
  }

  void Trim() {
    slots_[kTrimRowCount] = static_cast<int>(trims_.rows.size());
    ApplyTrimRows(trims_, positions_, states_, trace_);
  }

  // Index of a node in positions_, states_ and created_. With nx_ = 4 and ny_ = 2, node (1, 2, 1)
  // is 1 + 5 * (2 + 3 * 1) = 26.
  size_t NodeAt(int i, int j, int k) const {
    return size_t(i) + size_t(nx_ + 1) * (size_t(j) + size_t(ny_ + 1) * size_t(k));
  }
  // Corners 0 to 3 go round the face at k, and 4 to 7 lie above them in the same order. The brick
  // connectivity and the faces in AddBoundaryFaces rely on this numbering.
  std::array<size_t, 8> CornersOf(int i, int j, int k) const {
    return {NodeAt(i, j, k),
            NodeAt(i + 1, j, k),
            NodeAt(i + 1, j + 1, k),
            NodeAt(i, j + 1, k),
            NodeAt(i, j, k + 1),
            NodeAt(i + 1, j, k + 1),
            NodeAt(i + 1, j + 1, k + 1),
            NodeAt(i, j + 1, k + 1)};
  }
  // Index into kept_, which counts elements and not nodes: with nx_ = 4 and ny_ = 2, element (3,
  // 1, 1) is 3 + 4 * (1 + 2 * 1) = 15.
  size_t ElementAt(int i, int j, int k) const {
    return size_t(i) + size_t(nx_) * (size_t(j) + size_t(ny_) * size_t(k));
  }

  // Keeps a brick when at least one corner still has state 1, so bricks cut by a trim stay whole
  // and the trimmed side is stepped.
  void KeepElements() {
    kept_.assign(size_t(nx_) * size_t(ny_) * size_t(nz_), false);
    for (int k = 0; k < nz_; ++k) {
      for (int j = 0; j < ny_; ++j) {
        for (int i = 0; i < nx_; ++i) {
          const auto corners = CornersOf(i, j, k);
          if (std::none_of(corners.begin(), corners.end(),
                           [&](size_t c) { return states_[c] == 1; })) {
            continue;
          }
          kept_[ElementAt(i, j, k)] = true;
          // Trimmed corners of a kept brick are needed after all. They get 2 rather than 1,
          // because a 1 would make the next brick count as inside too, and the mesh would spread
          // back through the trimmed region.
          for (const size_t c : corners) {
            if (states_[c] == 0) states_[c] = 2;
          }
        }
      }
    }
  }

  // Makes a model node for each state above 0, with consecutive ids, and notes its place in
  // node_ids_ through created_. Trimmed nodes that no kept brick uses stay at -1.
  void CreateNodes() {
    if (reference_node_ != 0 && !view_.Find(view_.types().node, uint32_t(reference_node_))) {
      // A reference node that is not in the model is reported by its negated id, and the build
      // goes on.
      slots_[kReferenceNode] = -reference_node_;
    }
    slots_[kLinkGroup] = 0;

    const size_t count = static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](int state) { return state > 0; }));
    const int proposed = static_cast<int>(view_.GetNextFreeId(view_.types().node));
    const int base = proposed > node_offset_ ? proposed : node_offset_;
    // The sign tells whether the offset was used. With next free id 501, an offset of 1000 starts
    // at 1000 and reports 1000; an offset of 100 starts at 501 and reports -501.
    slots_[kNodeIdReport] = proposed > node_offset_ ? -proposed : node_offset_;
    if (!FitsIds(base, count)) throw Stop{kStatusBadControlPoints - 2};
    created_.assign(positions_.size(), -1);
    node_ids_.reserve(count);
    for (size_t n = 0; n < positions_.size(); ++n) {
      if (states_[n] <= 0) continue;
      const uint32_t id = static_cast<uint32_t>(base) + static_cast<uint32_t>(node_ids_.size());
      const Vector3& p = positions_[n];
      view_.AddNode(view_.types().node, {p.x, p.y, p.z}, id);
      created_[n] = static_cast<int>(node_ids_.size());
      node_ids_.push_back(id);
    }
  }

  // Groups all created nodes and ties the group to the reference node, so it has to follow
  // CreateNodes. Without a reference node the group slot keeps the 0 that CreateNodes wrote.
  void CreateVelocityLink() {
    if (reference_node_ == 0) return;
    const std::string title = definition_.GetName();
    const edits::ModelEdit edit(view_);
    const sdi::EntityEdit group = edit.Create(
        "/GRNOD/NODE", "Automatically generated /GRNOD/NODE for Structured ALE option : " + title);
    slots_[kLinkGroup] = static_cast<int>(group.GetId());
    group.SetValue("idsmax", static_cast<int>(node_ids_.size()));
    if (group.GetId() != 0) {
      group.SetValue("ids_type", "/NODE");
      group.SetValue("ids", edit.References("/NODE", node_ids_));
    }

    const sdi::EntityEdit link =
        edit.Create("/ALE/LINK/VEL",
                    "Automatically generated /ALE/LINK/VEL for Structured ALE option : " + title);
    const sdiValueEntity node = edit.Reference("/NODE", static_cast<uint32_t>(reference_node_));
    link.SetValue("node_ID1", node);
    link.SetValue("node_ID2", node);
    link.SetValue("grnod_ID", edit.Reference("/GRNOD/NODE", group.GetId()));
    for (const char* name : {"Wx", "Wy", "Wz", "Iform"}) link.SetValue(name, 1);
  }

  /// Whether ids from `base` on, `count` of them, stay within an int, as the starter reads them.
  static bool FitsIds(int base, size_t count) {
    // The last id is base + count − 1: a base of 2147483647 has room for one id but not for two.
    // The sum is taken in 64 bits so that the test itself cannot overflow, and a count of 0 needs
    // no id.
    return count == 0 || int64_t{base} + int64_t(count) - 1 <= std::numeric_limits<int>::max();
  }

  /// The bricks' first id, fixed before any node is made, so that ids that would not fit refuse
  /// the mesh while the model is still as it was.
  void NumberBricks() {
    int proposed = 0;
    // Takes the highest next free id over these keywords and skips those for which the view has no
    // type.
    for (const std::string_view keyword : kSolidKeywords) {
      if (const sdi::EntityType type = view_.GetEntityType(keyword)) {
        proposed = std::max(proposed, static_cast<int>(view_.GetNextFreeId(type)));
      }
    }
    brick_base_ = proposed > element_offset_ ? proposed : element_offset_;
    // Counts the kept bricks, so KeepElements must have run.
    if (!FitsIds(brick_base_, static_cast<size_t>(std::count(kept_.begin(), kept_.end(), true)))) {
      throw Stop{kStatusBadControlPoints - 2};
    }
    // Differs from the node report in that an unused offset of 0 is not flagged. With next free id
    // 201, offset 0 reports 201, offset 100 reports -201 and offset 300 reports 300.
    slots_[kElementIdReport] = proposed > element_offset_
                                   ? (element_offset_ != 0 ? -proposed : proposed)
                                   : element_offset_;
  }

  // Numbers the kept bricks consecutively from brick_base_, so trimmed elements leave no gaps in
  // the ids, and hands over the boundary faces in the same pass.
  void CreateBricks() {
    const int base = brick_base_;
    const edits::ModelEdit edit(view_);

    for (int k = 0; k < nz_; ++k) {
      for (int j = 0; j < ny_; ++j) {
        for (int i = 0; i < nx_; ++i) {
          if (!kept_[ElementAt(i, j, k)]) continue;
          const auto corners = CornersOf(i, j, k);
          int c[8];
          // KeepElements raised the trimmed corners of kept bricks to 2, and CreateNodes made a
          // node for each state above 0, so these entries are valid places in node_ids_.
          for (int n = 0; n < 8; ++n) c[n] = created_[corners[n]];
          AddBoundaryFaces(i, j, k, c);
          uint32_t ids[8];
          for (int n = 0; n < 8; ++n) ids[n] = node_ids_[c[n]];
          const uint32_t id = static_cast<uint32_t>(base) + static_cast<uint32_t>(brick_count_);
          edit.CreateElement("/BRICK", id, ids, static_cast<uint32_t>(part_id_));
          if (trace_.on()) {
            trace_("New element id = %d with nodes %d,%d,%d,%d,%d,%d,%d,%d \n", int(id),
                   int(ids[0]), int(ids[1]), int(ids[2]), int(ids[3]), int(ids[4]), int(ids[5]),
                   int(ids[6]), int(ids[7]));
          }
          ++brick_count_;
        }
      }
    }
  }

  // Does not check the range: the caller must first rule out the grid's edge, as the || tests in
  // AddBoundaryFaces do.
  bool Kept(int i, int j, int k) const { return kept_[ElementAt(i, j, k)]; }

  // A face belongs to the boundary when it lies on the edge of the grid or its neighbour was
  // trimmed, so faces opened by a trim count as well. The first argument numbers the side: 0 and 1
  // for low and high i, 2 and 3 for j, 4 and 5 for k.
  void AddBoundaryFaces(int i, int j, int k, const int (&c)[8]) {
    if (i == 0 || !Kept(i - 1, j, k)) boundaries_.AddFace(0, {c[0], c[3], c[7], c[4]});
    if (i == nx_ - 1 || !Kept(i + 1, j, k)) boundaries_.AddFace(1, {c[1], c[2], c[6], c[5]});
    if (j == 0 || !Kept(i, j - 1, k)) boundaries_.AddFace(2, {c[0], c[1], c[5], c[4]});
    if (j == ny_ - 1 || !Kept(i, j + 1, k)) boundaries_.AddFace(3, {c[2], c[3], c[7], c[6]});
    if (k == 0 || !Kept(i, j, k - 1)) boundaries_.AddFace(4, {c[0], c[1], c[2], c[3]});
    if (k == nz_ - 1 || !Kept(i, j, k + 1)) boundaries_.AddFace(5, {c[4], c[5], c[6], c[7]});
  }

  sdi::ModelViewEdit& view_;
  const sdi::EntityRead& definition_;
  int* slots_;
  Trace trace_;

  int mesh_id_ = 0, part_id_ = 0, law_ = -1;
  int reference_node_ = 0, skew_id_ = 0, element_offset_ = 0, node_offset_ = 0;
  // Hold the system's raw vectors until BuildFrame makes them the unit axes of the grid.
  Vector3 x_, y_, z_;
  int icase_[3] = {};
  Direction directions_[3];
  TrimRows trims_;
  MeshBoundaries boundaries_;

  int nx_ = 0, ny_ = 0, nz_ = 0;
  /// By generation position.
  std::vector<Vector3> positions_;
  // 1 is a node inside the mesh, 0 a trimmed one, and 2 a trimmed one restored because a kept
  // brick needs it.
  std::vector<int> states_;
  // Place in node_ids_, or -1 for a grid node that was not created.
  std::vector<int> created_;
  /// By element number.
  std::vector<bool> kept_;
  /// In creation order.
  std::vector<uint32_t> node_ids_;
  int brick_base_ = 0;
  int brick_count_ = 0;
};

}  // namespace
}  // namespace quarion::edits::ale

namespace quarion::edits {

// The array is input as well as output, since its first place holds the trace switch. Refusals and
// lack of memory come back as a status; other exceptions reach the caller.
void CreateSaleMesh(sdi::ModelViewEdit& view, const sdi::EntityRead& definition, int* slots) {
  ale::SaleMeshBuilder(view, definition, slots).Build();
}

}  // namespace quarion::edits
