#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "../edits_fixture.hpp"
#include "sdi/selection.hpp"

namespace quarion::test {
namespace {

using testing::Each;
using testing::ElementsAre;

constexpr int kSlots = 45;

/// Where the tetrahedron's corners go, and whose row of trimming applies.
struct MeshCase {
  std::array<int, 4> tetra_nodes = {1, 2, 3, 4};
  int trimmed_mesh = 10;
  /// PART 2 is the tetrahedron, SEG 60 a set whose second clause holds its outward faces.
  std::string trim_kind = "PART";
  int trim_id = 2;
  /// The tetrahedron with its mid-side nodes, as a raised mesh has it.
  bool quadratic = false;
};

class SaleMesh : public EditsFixture {
 protected:
  /// A grid along a system turned by 90 degrees about z. Along its x axis two pairs of points: 1
  /// to 3 over 0 to 2 (uniform, the length 1 given at point 3 is the uniform one), and 3 to 5 over
  /// 2 to 6, whose first element is 1 long (ratio 3). Along y one uniform pair of two elements over
  /// 2, along z one element over 1 (0.5 scaled by 2). A tetrahedron, part 2, may trim it.
  std::string Deck(const MeshCase& c) {
    const auto row = [](int node, double x, double ratio) {
      return Printf("%10d%20g%20g\n", node, x, ratio);
    };
    return Printf("/ALE/STRUCTURED_MESH/10\nfluid box\n%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 11,
                  12, 13, 100, 1, 0, 0) +
           "/ALE/STRUCTURED_MESH/CONTROL_POINTS/11\nx\n" + Printf("%10d%20g%20g\n", 1, 0., 1.) +
           row(1, 0, 0) + row(3, 2, 1) + row(5, 6, 0) +
           "/ALE/STRUCTURED_MESH/CONTROL_POINTS/12\ny\n" + Printf("%10d%20g%20g\n", 0, 0., 1.) +
           row(1, 0, 0) + row(3, 2, 0) + "/ALE/STRUCTURED_MESH/CONTROL_POINTS/13\nz\n" +
           Printf("%10d%20g%20g\n", 0, 0., 2.) + row(1, 0, 0) + row(2, 0.5, 0) +
           "/ALE/STRUCTURED_MESH/TRIM/20\ncut\n" +
           Printf("%10d%10s%10d%10d%10d%10d%20g%20g\n", c.trimmed_mesh, c.trim_kind.c_str(), 0, 0,
                  c.trim_id, 0, 0., 0.) +
           "/ALE/STRUCTURED_MESH/BCS/30\nfaces\n" +
           Printf("%10d%10s%10d%10d%10d%10d%10d%10d\n", 10, "NRF", 0, 0, 0, 0, 0, 1) +
           "/SKEW/FIX/1\nturned\n" + Printf("%20g%20g%20g\n", 5., 5., 5.) +
           Printf("%20g%20g%20g\n", -1., 0., 0.) + Printf("%20g%20g%20g\n", 0., 0., 1.) +
           "/MAT/LAW6/1\nwater\n                1e-6\n                   0                   0\n"
           "/PART/1\nfluid\n         0         1\n/PART/2\nsolid\n         0         1\n"
           "/NODE\n" +
           Node(1, 0.5, -0.5, -0.5) + Node(2, -2.7, -0.5, -0.5) + Node(3, 0.5, 4.3, -0.5) +
           Node(4, 0.5, -0.5, 2.9) + Node(100, 9, 9, 9) + Tetrahedron(c) + "/SURF/SEG/50\nold\n" +
           Printf("%10d%10d%10d%10d%10d\n", 7, 1, 2, 3, 0) + "/SET/GENERAL/60\nskin\n" +
           Printf("%10s%10d%10d%10d%10d%10d%10d%10d%10d%10d\n", "NODE", 1, 0, 0, 0, 0, 0, 0, 0, 0) +
           Printf("%10d\n", 1) +
           Printf("%10s%10d%10d%10d%10d%10d%10d%10d%10d%10d\n", "SEG", 0, 0, 4, 0, 0, 0, 0, 0, 0) +
           Printf("%10d%10d%10d%10d%10d\n", 1, 1, 2, 3, 0) +
           Printf("%10d%10d%10d%10d%10d\n", 2, 1, 4, 2, 0) +
           Printf("%10d%10d%10d%10d%10d\n", 3, 1, 3, 4, 0) +
           Printf("%10d%10d%10d%10d%10d\n", 4, 2, 4, 3, 0);
  }

  /// Part 2's one element over nodes 1 to 4, the mid-side nodes 5 to 10 after them if quadratic.
  static std::string Tetrahedron(const MeshCase& c) {
    const auto& t = c.tetra_nodes;
    if (!c.quadratic) {
      return "/TETRA4/2\n" + Printf("%10d%10d%10d%10d%10d\n", 1, t[0], t[1], t[2], t[3]);
    }
    const sdi::Triple corners[4] = {
        {0.5, -0.5, -0.5}, {-2.7, -0.5, -0.5}, {0.5, 4.3, -0.5}, {0.5, -0.5, 2.9}};
    constexpr int kEdges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    std::string text = "/NODE\n";
    for (int e = 0; e < 6; ++e) {
      const sdi::Triple& a = corners[t[kEdges[e][0]] - 1];
      const sdi::Triple& b = corners[t[kEdges[e][1]] - 1];
      text += Node(5 + e, (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    }
    text += Printf("/TETRA10/2\n%10d\n", 1);
    for (const int node : t) text += Printf("%10d", node);
    for (int node = 5; node <= 10; ++node) text += Printf("%10d", node);
    return text + "\n";
  }

  /// Replaces the first `from` of the deck by `to`.
  std::array<int, kSlots> Create(const MeshCase& c, const std::string& from = "",
                                 const std::string& to = "", int trace = 0) {
    std::string deck = Deck(c);
    if (!from.empty()) {
      const size_t at = deck.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) deck.replace(at, from.size(), to);
    }
    Build(deck);
    Walk("/ALE/STRUCTURED_MESH");
    std::array<int, kSlots> slots{};
    slots[0] = trace;
    CPP_SALE_MESH_CREATE(slots.data());
    return slots;
  }

  /// The grid node at (u, v, w) along the system's axes: x along global y, y along global −x.
  static sdi::Triple Expected(double u, double v, double w) { return {-v, u, w}; }

  sdi::Triple PositionOf(uint32_t id) {
    return sdi::NodeRead(&Model(), Model().Find(Model().types().node, id)).GetPosition();
  }
  std::vector<std::vector<uint32_t>> Bricks() {
    std::vector<std::vector<uint32_t>> bricks;
    for (const sdi::ElementRead& brick : sdi::SelectionElementRead(&Model(), "/BRICK")) {
      EXPECT_EQ(brick.GetPartId(), 1u);
      std::vector<uint32_t> row = {brick.GetId()};
      for (const uint32_t id : brick.GetNodeIds()) row.push_back(id);
      bricks.push_back(row);
    }
    return bricks;
  }
  /// Each brick's corners must sit on the grid at (i..i+1, j..j+1, 0..1).
  void ExpectBrickAt(const std::vector<uint32_t>& brick, int i, int j) {
    constexpr double kU[] = {0, 1, 2, 3, 6};
    constexpr int kCorner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                   {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    ASSERT_EQ(brick.size(), 9u);
    for (int n = 0; n < 8; ++n) {
      const sdi::Triple at = PositionOf(brick[1 + n]);
      const sdi::Triple expected =
          Expected(kU[i + kCorner[n][0]], j + kCorner[n][1], 0.5 * 2 * kCorner[n][2]);
      EXPECT_EQ(at, expected) << "brick " << brick[0] << " corner " << n;
    }
  }
};

TEST_F(SaleMesh, GradesATurnedGridWithoutTearingItBetweenPairs) {
  const auto slots = Create({.trimmed_mesh = 99});
  EXPECT_EQ(slots[37], 0);
  EXPECT_THAT(std::vector(slots.begin() + 1, slots.begin() + 19),
              ElementsAre(11, 12, 13, 3, 2, 2, 1, 0, 0, 0, 4, 2, 1, 8, 5, 3, 2, 30));
  EXPECT_THAT(std::vector(slots.begin() + 38, slots.end()),
              ElementsAre(6, 1, 2, -101, 10, 100, slots[44]));
  EXPECT_EQ(slots[0], 1);

  // Nodes from the next free id, x fastest, at 0 1 2 3 6 along the system's x axis.
  constexpr double kU[] = {0, 1, 2, 3, 6};
  uint32_t id = 101;
  for (int w = 0; w < 2; ++w) {
    for (int v = 0; v < 3; ++v) {
      for (const double u : kU) EXPECT_EQ(PositionOf(id++), Expected(u, v, w)) << id - 1;
    }
  }
  const auto bricks = Bricks();
  ASSERT_EQ(bricks.size(), 8u);
  EXPECT_THAT(bricks[0], ElementsAre(2, 101, 102, 107, 106, 116, 117, 122, 121));
  for (int b = 0; b < 8; ++b) ExpectBrickAt(bricks[b], b % 4, b / 4);
}

// With element lengths, a pair is graded only when one of its ends gives a length and the other
// none; a negative entry is neither.
TEST_F(SaleMesh, GradesAPairOfElementLengthsOnlyFromOneGivenEnd) {
  const auto slots = Create({.trimmed_mesh = 99}, Printf("%10d%20g%20g\n", 5, 6., 0.),
                            Printf("%10d%20g%20g\n", 5, 6., -0.5));
  EXPECT_EQ(slots[37], 0);
  EXPECT_EQ(slots[7], 0);
  constexpr double kU[] = {0, 1, 2, 4, 6};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(PositionOf(101 + k), Expected(kU[k], 0, 0)) << k;
}

TEST_F(SaleMesh, KeepsTheCellsThatReachIntoATetrahedralPartWhicheverWayItsNodesTurn) {
  const MeshCase cases[] = {{.tetra_nodes = {1, 2, 3, 4}},
                            {.tetra_nodes = {1, 3, 2, 4}},
                            {.tetra_nodes = {1, 3, 2, 4}, .quadratic = true},
                            {.trim_kind = "SEG", .trim_id = 60}};
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.trim_kind + std::to_string(c.tetra_nodes[1]) + (c.quadratic ? "q" : ""));
    const auto slots = Create(c);
    EXPECT_EQ(slots[37], 0);
    EXPECT_EQ(slots[10], 1);
    EXPECT_EQ(slots[14], 5);
    EXPECT_EQ(slots[18], 22);
    const auto bricks = Bricks();
    ASSERT_EQ(bricks.size(), 5u);
    const int cells[5][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (int b = 0; b < 5; ++b) {
      EXPECT_EQ(bricks[b][0], 2u + b);
      ExpectBrickAt(bricks[b], cells[b][0], cells[b][1]);
    }

    // Slip walls on five faces, a non-reflecting boundary on the sixth.
    EXPECT_THAT(std::vector(slots.begin() + 31, slots.begin() + 37), ElementsAre(1, 1, 1, 1, 1, 2));
    const sdi::EntityRead x_minus = Find("/ALE/BCS", slots[19]);
    EXPECT_EQ(x_minus.GetName(),
              "Automatically generated /ALE/BCS for Structured ALE option : fluid box");
    EXPECT_EQ(x_minus.Get<int>("LX"), 1);
    EXPECT_EQ(x_minus.Get<int>("LY") + x_minus.Get<int>("WX"), 0);
    const sdi::EntityRead group(&Model(), x_minus.GetEntity("entityid"));
    EXPECT_EQ(group.Get<int>("idsmax"), 6);
    const sdi::EntityRead fixed = Find("/BCS", slots[25 + 3]);
    EXPECT_EQ(fixed.Get<int>("dof2"), 1);
    EXPECT_EQ(fixed.Get<int>("dof1"), 0);
    // The id is what the starter reads; the descriptor's first kind of set would not resolve it.
    const uint32_t walls = fixed.Get<sdiValueEntity>("grnod_ID").id;
    EXPECT_EQ(Find("/GRNOD/NODE", walls).Get<int>("idsmax"), 10);

    const sdi::EntityRead nrf = Find("/EBCS/NRF", slots[24]);
    const sdi::EntityRead surface(&Model(), nrf.GetEntity("entityid"));
    EXPECT_EQ(surface.Get<int>("segmax"), 5);
    EXPECT_THAT(surface.Get<sdiIntList>("SEGidArray"), ElementsAre(8, 9, 10, 11, 12));
    // The first top face is that of the first brick: its corners 4 to 7.
    const std::vector<uint32_t> top = {
        surface.Get<sdiValueEntityList>("N1").ids[0], surface.Get<sdiValueEntityList>("N2").ids[0],
        surface.Get<sdiValueEntityList>("N3").ids[0], surface.Get<sdiValueEntityList>("N4").ids[0]};
    EXPECT_THAT(top, ElementsAre(bricks[0][5], bricks[0][6], bricks[0][7], bricks[0][8]));

    const sdi::EntityRead link(&Model(), Model().Find("/ALE/LINK/VEL", 0));
    const sdi::EntityRead moving = Find("/GRNOD/NODE", slots[44]);
    EXPECT_EQ(moving.Get<int>("idsmax"), 22);
    CPP_DELETE_MODEL();
  }
}

TEST_F(SaleMesh, RefusesADefinitionBeforeMakingAnything) {
  const auto definition = [](int part, int x, int y, int z) {
    return Printf("%10d%10d%10d%10d%10d%10d%10d%10d\n", part, x, y, z, 100, 1, 0, 0);
  };
  const std::string kDefinition = definition(1, 11, 12, 13);
  const std::string kXPoints = Printf("%10d%20g%20g\n", 3, 2., 1.);
  struct Case {
    std::string from, to;
    int status;
  };
  const Case cases[] = {
      {kDefinition, definition(3, 11, 12, 13), -1},
      {"/MAT/LAW6/1\n", "/MAT/LAW1/1\n", -39},
      {kDefinition, definition(1, 11, 12, 99), -4},
      {Printf("%10d%20g%20g\n", 3, 2., 0.), "", -6},  // one point along y
      {Printf("%10d%20g%20g\n", 1, 0., 0.), Printf("%10d%20g%20g\n", 2, 0., 0.), -5},
      {kXPoints, Printf("%10d%20g%20g\n", 1, 2., 1.), -5},  // indexes do not increase
      {"z\n" + Printf("%10d%20g%20g\n", 0, 0., 2.) + Printf("%10d%20g%20g\n", 1, 0., 0.),
       "z\n" + Printf("%10d%20g%20g\n", 1, 0., 2.) + Printf("%10d%20g%20g\n", 1, 0., 0.3),
       -7},  // a length given for a pair of one element, which has no ratio
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const auto slots = Create({}, c.from, c.to);
    EXPECT_EQ(slots[37], c.status);
    if (c.status != 0) {
      EXPECT_THAT(Bricks(), testing::IsEmpty());
      EXPECT_FALSE(Find("/ALE/LINK/VEL", 31));
      EXPECT_EQ(slots[14] + slots[18], 0);
    }
    if (c.status == -39) {
      EXPECT_EQ(slots[38], -1);
    }
    CPP_DELETE_MODEL();
  }
}

// Ids are read back by the starter as ints.
TEST_F(SaleMesh, RefusesIdsBeyondTheLargestInt) {
  const auto definition = [](int element_offset, int node_offset) {
    return Printf("%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 11, 12, 13, 100, 1, element_offset,
                  node_offset);
  };
  constexpr int kLargest = std::numeric_limits<int>::max();
  struct Case {
    int element_offset, node_offset, status;
  };
  // Eight bricks over 30 nodes.
  for (const Case& c : {Case{kLargest - 7, 0, 0}, Case{kLargest - 6, 0, -7},
                        Case{0, kLargest - 29, 0}, Case{0, kLargest - 28, -7}}) {
    SCOPED_TRACE(c.element_offset + c.node_offset);
    const auto slots =
        Create({.trimmed_mesh = 99}, definition(0, 0), definition(c.element_offset, c.node_offset));
    EXPECT_EQ(slots[37], c.status);
    const auto bricks = Bricks();
    if (c.status == 0) {
      ASSERT_EQ(bricks.size(), 8u);
      EXPECT_EQ(slots[18], 30);
      if (c.element_offset != 0) {
        EXPECT_EQ(bricks.back()[0], uint32_t{kLargest});
      }
    } else {
      EXPECT_TRUE(bricks.empty());
      EXPECT_EQ(slots[14] + slots[18], 0);
      EXPECT_FALSE(Find("/ALE/LINK/VEL", 31));
    }
    CPP_DELETE_MODEL();
  }
}

TEST_F(SaleMesh, GivesAMultiFluidMeshOnlyTheConditionsItAsksFor) {
  const auto slots =
      Create({.trimmed_mesh = 99},
             "/MAT/LAW6/1\nwater\n                1e-6\n                   0                   0\n",
             "/MAT/MULTIFLUID/1\nwater\n         1\n");
  EXPECT_EQ(slots[37], 0);
  EXPECT_EQ(slots[38], 151);
  EXPECT_THAT(std::vector(slots.begin() + 31, slots.begin() + 37),
              ElementsAre(-1, -1, -1, -1, -1, 2));
  EXPECT_FALSE(sdi::SelectionRead(&Model(), "/ALE/BCS").Next());
  EXPECT_FALSE(sdi::SelectionRead(&Model(), "/BCS").Next());
  EXPECT_EQ(Find("/EBCS/NRF", slots[24]).GetName(),
            "Automatically generated /EBCS/NRF for Structured ALE option : fluid box");
}

TEST_F(SaleMesh, StartsIdsAtTheOffsetsUnlessTheModelHasLargerOnes) {
  const auto definition = [](int elements, int nodes) {
    return Printf("%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 11, 12, 13, 0, 0, elements, nodes);
  };
  const std::string kDefinition =
      Printf("%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 11, 12, 13, 100, 1, 0, 0);
  auto slots = Create({.trimmed_mesh = 99}, kDefinition, definition(500, 1000));
  EXPECT_EQ(slots[41], 1000);
  EXPECT_EQ(slots[40], 500);
  EXPECT_EQ(slots[44], 0);
  EXPECT_TRUE(Find("/NODE", 1029).IsValid());
  EXPECT_EQ(Bricks().front().front(), 500u);
  // Without a system the grid lies along the global axes.
  EXPECT_EQ(PositionOf(1001), sdi::Triple(1, 0, 0));
  CPP_DELETE_MODEL();

  slots = Create({.trimmed_mesh = 99}, kDefinition, definition(1, 50));
  EXPECT_EQ(slots[41], -101);
  EXPECT_EQ(slots[40], -2);
}

TEST_F(SaleMesh, StillMakesTheWallsOfAMeshTrimmedAway) {
  // A sphere of radius 0 about a node far away: every grid node lies outside it.
  const auto slots = Create({.trim_kind = "SPHERE", .trim_id = 100});
  EXPECT_EQ(slots[37], 0);
  EXPECT_EQ(slots[14], 0);
  EXPECT_EQ(slots[18], 0);
  EXPECT_THAT(Bricks(), testing::IsEmpty());
  EXPECT_EQ(Find("/GRNOD/NODE", slots[44]).Get<int>("idsmax"), 0);
  const sdi::EntityRead wall = Find("/ALE/BCS", slots[19]);
  EXPECT_EQ(sdi::EntityRead(&Model(), wall.GetEntity("entityid")).Get<int>("idsmax"), 0);
  EXPECT_EQ(sdi::EntityRead(&Model(), Find("/EBCS/NRF", slots[24]).GetEntity("entityid"))
                .Get<int>("segmax"),
            0);
}

TEST_F(SaleMesh, FindsItsDefinitionsAmongOthersOfTheSameIds) {
  // A deck's mesh, trim and condition cards commonly share id 1 with its first control points.
  std::string deck = Deck({});
  const std::pair<std::string, std::string> renumbered[] = {
      {"STRUCTURED_MESH/10\n", "STRUCTURED_MESH/1\n"},
      {"CONTROL_POINTS/11\n", "CONTROL_POINTS/1\n"},
      {"CONTROL_POINTS/12\n", "CONTROL_POINTS/2\n"},
      {"CONTROL_POINTS/13\n", "CONTROL_POINTS/3\n"},
      {"TRIM/20\n", "TRIM/1\n"},
      {"BCS/30\n", "BCS/1\n"},
      {Printf("%10d%10d%10d%10d", 1, 11, 12, 13), Printf("%10d%10d%10d%10d", 1, 1, 2, 3)},
      {Printf("%10d%10s", 10, "PART"), Printf("%10d%10s", 1, "PART")},
      {Printf("%10d%10s", 10, "NRF"), Printf("%10d%10s", 1, "NRF")},
  };
  for (const auto& [from, to] : renumbered) {
    const size_t at = deck.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    deck.replace(at, from.size(), to);
  }
  Build(deck);
  Walk("/ALE/STRUCTURED_MESH");
  std::array<int, kSlots> slots{};
  CPP_SALE_MESH_CREATE(slots.data());
  EXPECT_EQ(slots[37], 0);
  EXPECT_EQ(slots[42], 1);
  EXPECT_EQ(slots[10], 1);
  EXPECT_EQ(slots[14], 5);
  EXPECT_EQ(slots[36], 2);
}

TEST_F(SaleMesh, TracesItsStepsWhenAsked) {
  testing::internal::CaptureStdout();
  Create({}, "", "", 1);
  const std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_THAT(trace, testing::HasSubstr("S-ALE BUILD MESH PART ID = 1 with mat 1 & Prop 0 \n"));
  EXPECT_THAT(trace, testing::HasSubstr("New element id = 2 with nodes 101,102,106,105,"));
  EXPECT_THAT(trace, testing::HasSubstr("BCS option, x-=-1, x+=-1, y-=-1, y+=-1, z-=-1, z+=2 \n"));
  testing::internal::CaptureStdout();
  Create({});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace quarion::test
