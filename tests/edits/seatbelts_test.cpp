/*
 * Checks the conversion of a belt of shells into springs along its long edges, with a new part,
 * property and material for them. One entry point converts the part the walk stands on; the other
 * takes a part id and also fills a table from shells to springs. BuildBelt must come first, and
 * Springs reads the result back from the model by id. BeltSides, tested alone at the end, sorts
 * the nodes into the two sides of the belt from two nodes of a skew, which decides the edges that
 * count as long.
 */
#include <gmock/gmock.h>

#include <map>
#include <vector>

#include "edits/belt_sides.hpp"
#include "edits/edits_fixture.hpp"
#include "sdi/selection.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Nodes 1 to 6 run along one side of the belt, 11 to 16 along the other.
using Shell = std::array<uint32_t, 4>;

class Seatbelts : public EditsFixture {
 protected:
  /// Part 3 of shells 101, 102, ... in that order, of a seatbelt material and of the property
  /// `property` that `extra` defines, if any.
  void BuildBelt(const std::vector<Shell>& shells, const std::string& extra = "",
                 int property = 0) {
    std::string deck = "/MAT/LAW119/4\nwebbing\n" + Printf("%20g%20g\n", 1.2e-6, 0.5) +
                       Printf("%10d%10d%20g%20g%20g\n", 31, 32, 1000.0, 0.1, 2.0) +
                       Printf("%20g%20g%20g%20g%20g\n", 1.0, 0.0, 0.0, 30.0, 0.3) + extra +
                       "/PART/3\nbelt\n" + Printf("%10d%10d\n", property, 4) + "/NODE\n";
    // The three rows lie at y = 0, 1 and 2, and the third, of nodes 21 to 26, serves a second belt
    // width.
    for (int k = 1; k <= 6; ++k) deck += Node(k, k) + Node(10 + k, k, 1) + Node(20 + k, k, 2);
    deck += "/SHELL/3\n";
    for (size_t k = 0; k < shells.size(); ++k) {
      const Shell& n = shells[k];
      deck += Printf("%10zu%10u%10u%10u%10u\n", 101 + k, n[0], n[1], n[2], n[3]);
    }
    Build(deck);
  }
  /// By id: the nodes and the part of each spring.
  static std::map<uint32_t, std::pair<std::vector<uint32_t>, uint32_t>> Springs() {
    std::map<uint32_t, std::pair<std::vector<uint32_t>, uint32_t>> springs;
    for (sdi::SelectionElementRead walk(&Model(), "/SPRING"); walk.Next();) {
      const auto nodes = walk->GetNodeIds();
      // The first two nodes are the ends of the spring, and the comparison leaves out the rest.
      springs[walk->GetId()] = {{nodes.begin(), nodes.begin() + 2}, walk->GetPartId()};
    }
    return springs;
  }
  static std::vector<uint32_t> Nodes(uint32_t a, uint32_t b) { return {a, b}; }

  /// A conversion of part 3 by id.
  struct ById {
    std::array<int, 4> counters{};  // part, property, material, element
    int offset = 0;
    std::vector<int> table = std::vector<int>(15, -1);
    int row = 0;
  };
  // The function is a parameter so that a test can go through another of the exported names.
  static void Convert(ById& call, decltype(&CPP_CONVERT_2D_ELEMENTS_SEATBELT) convert =
                                      &CPP_CONVERT_2D_ELEMENTS_SEATBELT) {
    const int part_id = 3;
    std::array<int, 4>& c = call.counters;
    convert(&part_id, &c[0], &c[1], &c[2], &c[3], &call.offset, call.table.data(), &call.row);
  }

  const std::vector<Shell> strip_ = {{1, 2, 12, 11}, {2, 3, 13, 12}, {3, 4, 14, 13}};
};

TEST_F(Seatbelts, TheWalkedPartGivesASpringForEachLongEdge) {
  BuildBelt(strip_);
  Walk("/PART");
  int part = 120, property = 50, material = 80, element = 500;
  const int offset = 0;
  CPP_CONVERT_2D_ELEMENT_SEATBELT(nullptr, &part, &property, &material, &element, &offset);

  // Three shells and six springs move the element counter from 500 to 509.
  EXPECT_THAT(std::vector({part, property, material, element}), ElementsAre(121, 51, 81, 509));
  // The counter counts the shells first.
  EXPECT_THAT(
      Springs(),
      ElementsAre(Pair(504, Pair(Nodes(1, 2), 121)), Pair(505, Pair(Nodes(2, 3), 121)),
                  Pair(506, Pair(Nodes(3, 4), 121)), Pair(507, Pair(Nodes(11, 12), 121)),
                  Pair(508, Pair(Nodes(12, 13), 121)), Pair(509, Pair(Nodes(13, 14), 121))));
  const sdi::EntityRead new_part = Find("/PART", 121);
  ASSERT_TRUE(new_part.IsValid());
  EXPECT_EQ(new_part.GetName(), "Automatically generated part for 1D seatbelts from : belt");
  EXPECT_EQ(new_part.Get<sdiValueEntity>("materialid").id, 81u);
  EXPECT_EQ(new_part.Get<sdiValueEntity>("propertyid").id, 51u);
  EXPECT_TRUE(Find("/SHELL", 101).IsValid());  // the shells stay
  EXPECT_EQ(Find("/PROP/TYPE23", 51).Get<double>("Volume"), 1.0);

  const sdi::EntityRead spring_law = Find("/MAT/LAW114", 81);
  ASSERT_TRUE(spring_law.IsValid());
  EXPECT_EQ(spring_law.GetName(),
            "Automatically generated material for 1D seatbelts from part : belt");
  // From here on the values are those BuildBelt wrote for the shell material, under the names of
  // the spring law.
  EXPECT_EQ(spring_law.Get<double>("MAT_RHO"), 1.2e-6);
  EXPECT_EQ(spring_law.Get<double>("LMIN"), 0.5);
  EXPECT_EQ(spring_law.Get<double>("STIFF1"), 1000.0);
  EXPECT_EQ(spring_law.Get<double>("DAMP1"), 0.1);
  EXPECT_EQ(spring_law.Get<double>("Fcoeft1"), 2.0);
  EXPECT_EQ(spring_law.Get<sdiValueEntity>("FUN_L").id, 31u);
  EXPECT_EQ(spring_law.Get<sdiValueEntity>("FUN_UL").id, 32u);
}

TEST_F(Seatbelts, ATriangleGivesNoSpringOfOneNode) {
  // The second shell repeats node 13, so its second long edge would run from 13 to 13 and gives no
  // spring.
  BuildBelt({{1, 2, 12, 11}, {2, 3, 13, 13}});
  Walk("/PART");
  int part = 0, property = 0, material = 0, element = 500;
  const int offset = 0;
  CPP_CONVERT_2D_ELEMENT_SEATBELT(nullptr, &part, &property, &material, &element, &offset);
  // Two shells and three springs: 500 + 2 + 3.
  EXPECT_EQ(element, 505);
  EXPECT_THAT(Springs(),
              ElementsAre(Pair(503, Pair(Nodes(1, 2), 1)), Pair(504, Pair(Nodes(2, 3), 1)),
                          Pair(505, Pair(Nodes(11, 12), 1))));

  // The first conversion has used id 1 for the part, property and material, so their counters
  // start at 1 here.
  ById call{.counters = {1, 1, 1, 600}, .table = std::vector(6, -1)};
  Convert(call);
  EXPECT_EQ(call.counters[3], 603);
  // Unlike the walked conversion, this one does not count the shells, so the springs start at 601.
  // The last cell keeps its -1, as the triangle has no second spring.
  EXPECT_THAT(call.table, ElementsAre(101, 601, 603, 102, 602, -1));
}

TEST_F(Seatbelts, APartByIdFillsTheShellToSpringTable) {
  BuildBelt(strip_);
  ById call{.counters = {1120, 1050, 1080, 500}, .offset = 100, .table = std::vector(12, -1)};
  Convert(call);

  // The first three counters include the offset and move on by one. The element counter starts
  // without it and ends with it: 500 + 6 + 100 = 606.
  EXPECT_THAT(call.counters, ElementsAre(1121, 1051, 1081, 606));
  // The row is that of the last shell written, counted from 0, and not the number of rows.
  EXPECT_EQ(call.row, 2);
  // The table includes the offset of 100, so shell 101 stands as 201 and spring 501 as 601, while
  // the model below keeps the ids without it.
  EXPECT_THAT(call.table, ElementsAre(201, 601, 604, 202, 602, 605, 203, 603, 606, -1, -1, -1));
  EXPECT_THAT(Springs(), ElementsAre(Pair(501, Pair(Nodes(1, 2), 1021)), Pair(502, testing::_),
                                     Pair(503, testing::_), Pair(504, Pair(Nodes(11, 12), 1021)),
                                     Pair(505, testing::_), Pair(506, testing::_)));
}

TEST_F(Seatbelts, ASharedLongEdgeGivesOneSpring) {
  BuildBelt({{1, 2, 12, 11}, {11, 12, 22, 21}});
  ById call{.table = std::vector(6, -1)};
  Convert(call, &cpp_convert_2d_elements_seatbelt__);
  EXPECT_EQ(Springs().size(), 3u);
  // The first shell holds the shared edge; the second keeps its third place.
  EXPECT_THAT(call.table, ElementsAre(101, 1, 2, 102, 3, -1));
  EXPECT_EQ(call.row, 1);
}

TEST_F(Seatbelts, WithoutASkewAStripMeshedAcrossTheBeltGivesSpringsAcrossIt) {
  // Without a skew the long edges are those between the first two and the last two nodes of a
  // shell, here 11–1 and 2–12. Neighbours share the latter, so five shells give six springs.
  BuildBelt({{11, 1, 2, 12}, {12, 2, 3, 13}, {13, 3, 4, 14}, {14, 4, 5, 15}, {15, 5, 6, 16}});
  ById call;
  Convert(call);
  std::vector<std::vector<uint32_t>> joined;
  for (const auto& [id, spring] : Springs()) joined.push_back(spring.first);
  EXPECT_THAT(joined, ElementsAre(Nodes(1, 11), Nodes(2, 12), Nodes(3, 13), Nodes(4, 14),
                                  Nodes(5, 15), Nodes(6, 16)));
}

TEST_F(Seatbelts, ThePropertySkewTurnsTheSpringsAlongTheBelt) {
  // Property 9 points at moving skew 5, whose origin and axis nodes lie across the belt.
  const std::string skew_and_property =
      "/SKEW/MOV/5\nbelt frame\n" + Printf("%10d%10d%10d%10s\n", 1, 11, 2, "X") +
      "/PROP/TYPE9/9\nbelt shell\n\n\n" + Printf("%10d%10d%20g\n", 1, 0, 1.0) +
      Printf("%20g%20g%20g%10d%10d\n\n", 1.0, 0.0, 0.0, 5, 0);
  const std::vector<Shell> across = {
      {11, 1, 2, 12}, {12, 2, 3, 13}, {13, 3, 4, 14}, {14, 4, 5, 15}, {15, 5, 6, 16}};
  BuildBelt(across, skew_and_property, 9);
  // If the skew were not read, the springs would run across the belt as in the test above, so the
  // cause is checked first.
  ASSERT_EQ(Find("/PROP/TYPE9", 9).Get<sdiValueEntity>("SKEW_CSID").id, 5u);
  ById call;
  Convert(call);
  std::vector<std::vector<uint32_t>> joined;
  for (const auto& [id, spring] : Springs()) joined.push_back(spring.first);
  // One side after the other, as the shells give their first and second long edges.
  EXPECT_THAT(joined, ElementsAre(Nodes(1, 2), Nodes(2, 3), Nodes(3, 4), Nodes(4, 5), Nodes(5, 6),
                                  Nodes(11, 12), Nodes(12, 13), Nodes(13, 14), Nodes(14, 15),
                                  Nodes(15, 16)));
}

TEST(BeltSides, SpreadFromTheSkewNodesToEveryShell) {
  edits::BeltSides sides;
  for (uint32_t k = 1; k <= 5; ++k) sides.AddShell({10 + k, k, k + 1, 11 + k});
  // Nodes 1 and 11 lie together in the first shell, on opposite sides of the belt, and the classes
  // pass from shell to shell through shared nodes.
  ASSERT_TRUE(sides.Classify(1, 11));
  for (uint32_t k = 1; k <= 6; ++k) {
    EXPECT_EQ(sides.ClassOf(10 + k), 1) << k;  // the side of the skew node that comes first
    EXPECT_EQ(sides.ClassOf(k), 2) << k;
  }
  // A node of no shell has class 0.
  EXPECT_EQ(sides.ClassOf(99), 0);
}

TEST(BeltSides, ReachAShellThroughASingleSharedNode) {
  // Two rows, the second turned, so that the classes must come through the mixed-sum rule.
  edits::BeltSides sides;
  sides.AddShell({1, 2, 12, 11});
  // The edges along the belt, 2–3 and 13–12, lie one place further round than in the first shell,
  // so the side of a node cannot be read from its place.
  sides.AddShell({12, 2, 3, 13});
  ASSERT_TRUE(sides.Classify(1, 11));
  EXPECT_EQ(sides.ClassOf(1), sides.ClassOf(2));
  EXPECT_EQ(sides.ClassOf(3), sides.ClassOf(2));
  EXPECT_EQ(sides.ClassOf(13), sides.ClassOf(12));
  EXPECT_NE(sides.ClassOf(1), sides.ClassOf(11));
  EXPECT_FALSE(sides.Classify(1, 3));  // no shell holds both
  // A failed call also clears the classes that the earlier one had given.
  EXPECT_EQ(sides.ClassOf(1), 0);
}

}  // namespace
}  // namespace quarion::test
