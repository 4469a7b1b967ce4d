/*
 * Checks how parts become rigid bodies, either through a rigid material law or through their own
 * Irigid value. The count and the creation are two separate calls over the same model: the first
 * fills one entry per part it considers, the second makes the bodies and fills one entry per body.
 * MeshPieces, tested on its own first, splits a mesh into connected pieces, which is what a part
 * rigid in pieces needs.
 */
#include <gmock/gmock.h>

#include <vector>

#include "edits/edits_fixture.hpp"
#include "edits/mesh_pieces.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;

TEST(MeshPieces, WalkDepthFirstFromTheLowestNumber) {
  edits::MeshPieces mesh;
  // Nodes are numbered in the order they are added, so the walk starts from 40 although 10 is the
  // lowest id.
  const std::vector<uint32_t> quad = {40, 10, 30, 20};  // a, b, c, d
  mesh.AddElement(quad);
  // From 40 the walk takes its later neighbour, 20, goes on round the ring to 30, and reaches 10
  // last.
  EXPECT_THAT(mesh.Find(), ElementsAre(ElementsAre(40, 20, 30, 10)));  // a, d, c, b
}

TEST(MeshPieces, SeparatePatchesArePiecesInTheOrderFound) {
  edits::MeshPieces mesh;
  // The element {3, 4} comes after {7, 8} but still joins the first piece through node 3.
  const std::vector<std::vector<uint32_t>> elements = {{1, 2, 3}, {7, 8}, {3, 4}, {8, 9}};
  for (const auto& element : elements) mesh.AddElement(element);
  // From 1 the walk takes 3 before 2, and goes on to 4 before it comes back for 2.
  EXPECT_THAT(mesh.Find(), ElementsAre(ElementsAre(1, 3, 4, 2), ElementsAre(7, 8, 9)));
  EXPECT_TRUE(edits::MeshPieces().Find().empty());
}

class RigidParts : public EditsFixture {
 protected:
  /// Parts 7 (rigid law), 8 (elastic), 9 (a law whose number only begins like the rigid one's) and
  /// 10 (rigid, under its name), each with one shell.
  void BuildParts() {
    std::string deck =
        "/MAT/LAW13/5\nrigid\n              7.8e-6\n"
        "/MAT/LAW130/6\nnot rigid\n              7.8e-6\n"
        "/MAT/RIGID/3\nrigid too\n              7.8e-6\n"
        "/MAT/LAW1/4\nsteel\n              7.8e-6\n"
        "                 210.                 0.3\n";
    // In the order of parts 7 to 10: LAW13, LAW1, LAW130 and RIGID.
    const int materials[] = {5, 4, 6, 3};
    for (int part = 7; part <= 10; ++part) {
      deck += Printf("/PART/%d\npart %d\n%10d%10d\n", part, part, 0, materials[part - 7]);
    }
    deck += "/NODE\n" + Node(1, 0) + Node(2, 1) + Node(3, 1, 1) + Node(4, 0, 1);
    for (int part = 7; part <= 10; ++part) {
      deck += Printf("/SHELL/%d\n%10d%10d%10d%10d%10d\n", part, 10 + part, 1, 2, 3, 4);
    }
    Build(deck);
  }
};

TEST_F(RigidParts, CountOneBodyForEachPartOfARigidMaterialAndZeroElse) {
  BuildParts();
  // The array has one place more than there are parts, so that a write past the fourth entry would
  // show.
  std::vector<int> counts(5, -1);
  CPP_EVALUATE_RBODIES_NUMBER_FROM_RIGID_PARTS(counts.data());
  EXPECT_THAT(counts, ElementsAre(1, 0, 0, 1, -1));
  // Counting must not create bodies.
  EXPECT_FALSE(Find("/RBODY", 1).IsValid());
}

TEST_F(RigidParts, MakeABodyOverASetOfTheWholePart) {
  BuildParts();
  std::vector<int> part_ids(3, -1), body_ids(3, -1);
  cpp_create_rbodies_from_rigid_parts_(part_ids.data(), body_ids.data());
  // Both arrays have one entry per body, not per part: 7 and 10 stand next to each other, and the
  // same place in body_ids gives the body of each.
  EXPECT_THAT(part_ids, ElementsAre(7, 10, -1));
  EXPECT_THAT(body_ids, ElementsAre(1, 2, -1));

  const sdi::EntityRead body = Find("/RBODY", 1);
  EXPECT_EQ(body.GetName(), "/RBODY Automatically generated from /PART Id: 7 title: part 7");
  const uint32_t set_id = body.Get<sdiValueEntity>("dependentnodeset").id;
  const sdi::EntityRead set = Find("/SET/GENERAL", set_id);
  ASSERT_TRUE(set.IsValid());
  EXPECT_EQ(set.GetName(), "Rigid Part:7");
  EXPECT_EQ(set.Get<int>("clausesmax"), 1);
  // The first index picks the clause and the second the id within it. Clause 0 names part 7 itself
  // and does not list its nodes.
  EXPECT_EQ(set.Get<std::string>(sdi::AttributeKey("KEY_type").At(0)), "PART");
  EXPECT_EQ(set.Get<int>(sdi::AttributeKey("idsmax").At(0)), 1);
  EXPECT_EQ(set.Get<sdiValueEntity>(sdi::AttributeKey("ids").At(0, 0)).id, 7u);
  EXPECT_NE(Find("/RBODY", 2).Get<sdiValueEntity>("dependentnodeset").id, set_id);
}

/// Parts whose own Irigid asks for rigid bodies: 7 whole, with the values of its body; 8 in
/// its two pieces; 9 with a value that means nothing; 10 deformable; 11 in pieces but of the
/// rigid law, so whole.
class RigidByIrigid : public EditsFixture {
 protected:
  void BuildParts() {
    std::string deck =
        "/MAT/LAW1/4\nsteel\n              7.8e-6\n                 210.                 0.3\n"
        "/MAT/LAW13/5\nrigid\n              7.8e-6\n"
        "/PART/7\nwhole\n" +
        Printf("%10d%10d%10d%20s%10d\n", 0, 4, 0, "", 1) +
        Printf("%10d%10d%10d%20g\n", 1, 0, 0, 2.5) + Printf("%20g%20g%20g\n", 1.0, 2.0, 3.0) +
        Printf("%20g%20g%20g\n", 0.4, 0.5, 0.6);
    // Part 11 asks for pieces with 2, but its material 5 is of the rigid law, which takes
    // precedence.
    const int irigid[] = {2, 3, 0, 2};
    const int materials[] = {4, 4, 4, 5};
    for (int part = 8; part <= 11; ++part) {
      deck += Printf("/PART/%d\npart %d\n%10d%10d%10d%20s%10d\n", part, part, 0,
                     materials[part - 8], 0, "", irigid[part - 8]);
    }
    // A part that is rigid by its law names its main node too.
    deck += Printf("%10d\n%20s\n%20s\n", 2, "", "");
    deck += "/NODE\n";
    for (int node = 1; node <= 12; ++node) deck += Node(node, node % 4, node / 4);
    deck += Printf("/SHELL/7\n%10d%10d%10d%10d%10d\n", 70, 1, 2, 3, 4);
    // The two shells of part 8 have no node in common, which is what makes two pieces of it.
    deck += Printf("/SHELL/8\n%10d%10d%10d%10d%10d\n%10d%10d%10d%10d%10d\n", 80, 5, 6, 7, 8, 81, 9,
                   10, 11, 12);
    for (int part = 9; part <= 11; ++part) {
      deck += Printf("/SHELL/%d\n%10d%10d%10d%10d%10d\n", part, 10 * part, 1, 2, 3, 4);
    }
    Build(deck);
  }
};

TEST_F(RigidByIrigid, CountAnEntryForEveryPartButThoseWhoseIrigidMeansNothing) {
  BuildParts();
  std::vector<int> counts(6, -1);
  CPP_EVALUATE_RBODIES_NUMBER_FROM_RIGID_PARTS(counts.data());
  // Part 9, of Irigid 3, has no entry: deformable 10 comes right after the pieces of 8.
  EXPECT_THAT(counts, ElementsAre(1, 2, 0, 1, -1, -1));
}

TEST_F(RigidByIrigid, MakeTheBodiesThatTheCountAnnounced) {
  BuildParts();
  std::vector<int> part_ids(5, -1), body_ids(5, -1);
  CPP_CREATE_RBODIES_FROM_RIGID_PARTS(part_ids.data(), body_ids.data());
  // The counts 1 + 2 + 0 + 1 give four bodies. Part 8 appears once for each piece, and deformable
  // part 10 not at all.
  EXPECT_THAT(part_ids, ElementsAre(7, 8, 8, 11, -1));
  EXPECT_THAT(body_ids, ElementsAre(1, 2, 3, 4, -1));

  const sdi::EntityRead whole = Find("/RBODY", 1);
  ASSERT_TRUE(whole.IsValid());
  // The main node, the mass and the inertias come from the lines that part 7 carries after its
  // Irigid.
  EXPECT_EQ(whole.Get<sdiValueEntity>("independentnode").id, 1u);
  EXPECT_EQ(whole.Get<double>("Mass"), 2.5);
  EXPECT_EQ(whole.Get<double>("Jzz"), 3.0);
  EXPECT_EQ(whole.Get<double>("Jxz"), 0.6);

  const sdi::EntityRead second_piece = Find("/RBODY", 3);
  ASSERT_TRUE(second_piece.IsValid());
  EXPECT_EQ(second_piece.GetName(),
            "/RBODY Automatically generated from /PART Id: 8 component: 2/2");
  const sdi::EntityRead set =
      Find("/SET/GENERAL", second_piece.Get<sdiValueEntity>("dependentnodeset").id);
  ASSERT_TRUE(set.IsValid());
  // A piece is less than a part, so its set lists nodes where the set of a whole part names the
  // part.
  EXPECT_EQ(set.Get<std::string>(sdi::AttributeKey("KEY_type").At(0)), "NODE");
  // This is the order of the MeshPieces walk over the shell 9, 10, 11, 12: the first node, then
  // backwards round the ring.
  EXPECT_THAT(set.Get<sdiValueEntityList>(sdi::AttributeKey("ids").At(0)).ids,
              ElementsAre(9, 12, 11, 10));
  // One body with the part's title and no component number shows that part 11 was taken whole.
  const sdi::EntityRead of_rigid_law = Find("/RBODY", 4);
  EXPECT_EQ(of_rigid_law.GetName(),
            "/RBODY Automatically generated from /PART Id: 11 title: part 11");
  EXPECT_EQ(of_rigid_law.Get<sdiValueEntity>("independentnode").id, 2u);
}

}  // namespace
}  // namespace quarion::test
