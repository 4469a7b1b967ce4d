#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A unit square of nodes 1 to 4 at z = 0 and one of nodes 5 to 8 at z = 2; part 1 is the lower
// quadrangle, part 2 the upper one.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,2\n6,1,0,2\n7,1,1,2\n8,0,1,2\n9,5,5,5\n"
    "*PART\nlower\n1,1,7\n*PART\nupper\n2,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n";

Triple MainNodeOf(Model& model, const Target& body) {
  return model.Find("/NODE", body.Id("node_ID")).position();
}

TEST(NodalRigidBodies, SitOnTheirConvertedSetWithAMainNodeAtItsCentroid) {
  // The shell set 3 keeps the id 3, so the node set 3 takes another, which the body must follow.
  Model model(kMesh + "*MAT_ELASTIC\n7,1,210,.3\n" +
              "*SET_SHELL_LIST\n3\n1\n*SET_NODE_LIST\n3\n1,2,3,4\n*SET_NODE_LIST_GENERATE\n4\n5,8\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n10,,3,9\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n11,,4,5\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n12,,77\n");
  model.Convert();
  // A body over a set that does not exist is told.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("names node set 77, which does not exist, in its field NSID, and was not "
                        "converted."));
  const Target body = model.Find("/RBODY", 10);
  EXPECT_THAT(body, HasValues({{"ICOG", 0}, {"Mass", 1e-20}, {"Jxx", 1e-20}, {"Jzz", 1e-20}}));
  EXPECT_EQ(MainNodeOf(model, body), Triple(0.5, 0.5, 0));
  // The node given for the centre lies elsewhere: it joins the body, which keeps its centroid, in
  // a group of the body's own, since other cards may name the set.
  const Target set = body.Ref("grnd_ID");
  const Target converted = model.ConvertedFrom("*SET_NODE_LIST", 3);
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(converted.id()));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), set), ElementsAre(1, 2, 3, 4, 9));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), converted), ElementsAre(1, 2, 3, 4));

  const Target generated = model.Find("/RBODY", 11);
  EXPECT_EQ(MainNodeOf(model, generated), Triple(0.5, 0.5, 2));
  EXPECT_EQ(generated.Ref("grnd_ID").Count("clausesmax"), 1u);
  EXPECT_FALSE(model.Find("/RBODY", 12));
}

// What a nodal body names and the deck lacks is told at its card by the field: a body that
// leaves NSID blank sits on the node set of its own id, which PID gives, and is nothing without
// it; a PNODE that the deck lacks leaves the body's main node at the centroid.
TEST(NodalRigidBodies, TellTheFieldThatNamesWhatTheDeckLacks) {
  const test::ToldAtItsCard cases[] = {
      {"*CONSTRAINED_NODAL_RIGID_BODY\n77\n", 188,
       "names node set 77, which does not exist, in its field PID, and was not converted.",
       "/RBODY", 0},
      {"*CONSTRAINED_NODAL_RIGID_BODY\n10,0,3,77\n", 185,
       "names node 77, which does not exist, in its field PNODE; it is converted without it.",
       "/RBODY", 1},
  };
  test::ExpectEachToldAtItsCard(kMesh + "*MAT_ELASTIC\n7,1,210,.3\n*SET_NODE_LIST\n3\n1,2,3,4\n",
                                cases);
}

TEST(NodalRigidBodies, WithInertiaTakeTheirMassCentreAndVelocities) {
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n1,2,3,4\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA_TITLE\nhub\n20,,1\n"
              ",,,7.5,1,9\n1.0,0.1,0.2,2.0,0.3,3.0\n4.0,0,0,0,0,6.0\n0,1,0,-1,0,0\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n21,,1\n"
              "0,0,0,2.0\n1,0,0,1,0,1\n0,0,0,0,0,0\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_SPC\n22,,1\n1,7,0\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_SPC\n23,,1\n0,7,7\n");
  model.Convert();
  const Target hub = model.Find("/RBODY", 20);
  EXPECT_EQ(hub.title(), "hub");
  EXPECT_THAT(hub, HasValues({{"ICOG", 4},
                              {"Mass", 7.5},
                              {"Jxx", 1},
                              {"Jxy", 0.1},
                              {"Jxz", 0.2},
                              {"Jyy", 2},
                              {"Jyz", 0.3},
                              {"Jzz", 3}}));
  // A new main node where node 9 lies; node 9 itself is not the body's.
  EXPECT_EQ(MainNodeOf(model, hub), Triple(5, 5, 5));
  EXPECT_NE(hub.Id("node_ID"), 9u);
  // Local axes along y, with the x-y plane through -x: z = y x -x.
  EXPECT_THAT(hub.Ref("Skew_ID"),
              HasValues({{"X1", -1}, {"Y1", 0}, {"Z1", 0}, {"X2", 0}, {"Y2", 0}, {"Z2", 1}}));

  std::vector<Target> velocities = model.All("/INIVEL/TRA");
  ASSERT_EQ(velocities.size(), 1u);
  EXPECT_THAT(velocities[0], HasValues({{"Vx", 4}, {"Vy", 0}, {"Vz", 0}}));
  ASSERT_EQ(model.All("/INIVEL/ROT").size(), 1u);
  const Target spin = model.All("/INIVEL/ROT")[0];
  EXPECT_THAT(spin, HasValues({{"Vz", 6}}));
  EXPECT_EQ(spin.Id("Gnod_id"), velocities[0].Id("Gnod_id"));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), spin.Ref("Gnod_id")),
              ElementsAre(hub.Id("node_ID")));

  // Without a node or a centre, the centroid, and no velocity.
  const Target plain = model.Find("/RBODY", 21);
  EXPECT_THAT(plain, HasValues({{"ICOG", 1}, {"Mass", 2}}));
  EXPECT_EQ(MainNodeOf(model, plain), Triple(0.5, 0.5, 0));

  // Translations fixed in all three directions; CMO 0 fixes nothing.
  const std::vector<Target> constraints = model.All("/BCS");
  ASSERT_EQ(constraints.size(), 1u);
  EXPECT_EQ(constraints[0].Text("displayname"), "BCS_RIGID_111000");
  EXPECT_THAT(
      constraints[0],
      HasValues({{"dof1", 1}, {"dof2", 1}, {"dof3", 1}, {"dof4", 0}, {"dof5", 0}, {"dof6", 0}}));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), constraints[0].Ref("grnod_ID")),
              ElementsAre(model.Find("/RBODY", 22).Id("node_ID")));
}

TEST(NodalRigidBodies, ConstrainTheirCentreInTheSystemThatALocalCodeNames) {
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n1,2,3,4\n*DEFINE_COORDINATE_SYSTEM\n5,0,0,0,1,0,0\n0,1,0\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_SPC\n30,,1\n-1,5,110001\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_SPC\n31,,1\n1,5,0\n");
  model.Convert();
  std::map<uint32_t, Target> by_node;
  for (const Target& bcs : model.All("/BCS")) {
    by_node[GetSetNodeIds(model.conversion(), bcs.Ref("grnod_ID")).at(0)] = bcs;
  }
  ASSERT_EQ(by_node.size(), 2u);
  const Target local = by_node[model.Find("/RBODY", 30).Id("node_ID")];
  EXPECT_EQ(local.Text("displayname"), "BCS_RIGID_110001");
  EXPECT_EQ(local.Id("skew_ID"), 5u);
  EXPECT_THAT(
      local,
      HasValues({{"dof1", 1}, {"dof2", 1}, {"dof3", 0}, {"dof4", 0}, {"dof5", 0}, {"dof6", 1}}));
  // Under a global code CON1 is a code, never a system.
  const Target global = by_node[model.Find("/RBODY", 31).Id("node_ID")];
  EXPECT_EQ(global.Text("displayname"), "BCS_RIGID_011000");
  EXPECT_EQ(global.Id("skew_ID"), 0u);
}

TEST(NodalRigidBodies, ReadAGlobalInertiaInNoSystem) {
  // Both name system 5 on their first card; body 41 gives its inertia in global axes.
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n1,2,3,4\n*DEFINE_COORDINATE_SYSTEM\n5,0,0,0,0,1,0\n-1,0,0\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n40,5,1\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n41,5,1\n,,,2.0\n1,0.5,0,2,0,3\n0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/RBODY", 40).Id("Skew_ID"), 5u);
  const Target given = model.Find("/RBODY", 41);
  EXPECT_THAT(given, HasValues({{"Jxx", 1}, {"Jxy", 0.5}, {"Jyy", 2}}));
  EXPECT_EQ(given.Id("Skew_ID"), 0u);
  // Its system CID, in which LS-DYNA gives its output, the body's one skew has no room for.
  ASSERT_EQ(model.ToldFields(), std::vector<std::string>{"CID"});
  for (const auto& [number, text] : model.Messages()) {
    if (number == kFieldNotConverted.number) {
      EXPECT_THAT(text, testing::HasSubstr("_INERTIA 41"));
    }
  }
}

TEST(RigidParts, GetABodyEachOverAPartSet) {
  Model model(kMesh + "*MAT_RIGID\n7,1,210,.3\n-1,0,101010\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> bodies = model.All("/RBODY");
  ASSERT_EQ(bodies.size(), 2u);
  for (size_t part = 0; part < 2; ++part) {
    const Target& body = bodies[part];
    EXPECT_EQ(body.title(), "rigid_PART_" + std::to_string(part + 1));
    EXPECT_THAT(body, HasValues({{"ICOG", 1}, {"Mass", 1e-20}}));
    EXPECT_EQ(MainNodeOf(model, body), Triple(0.5, 0.5, 2.0 * part));
    EXPECT_THAT(GetListedIds(body.Ref("grnd_ID"), "PART"), ElementsAre(part + 1));
  }
  const std::vector<Target> constraints = model.All("/BCS");
  ASSERT_EQ(constraints.size(), 2u);
  EXPECT_EQ(constraints[1].Text("displayname"), "BCS_RIGID_101010");
  EXPECT_THAT(GetSetNodeIds(model.conversion(), constraints[1].Ref("grnod_ID")),
              ElementsAre(bodies[1].Id("node_ID")));
}

// The elements of an id that the deck gives on two *PART cards are the first's: the later card,
// told as a repeat, makes no second body over them.
TEST(RigidParts, OfARepeatedIdGetOneBody) {
  Model model(kMesh + "*PART\nagain\n1,1,7\n*MAT_RIGID\n7,1,210,.3\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(23));
  std::vector<std::string> bodies;
  for (const Target& body : model.All("/RBODY")) {
    const Triple node = MainNodeOf(model, body);
    bodies.push_back(Printf("%s %g,%g,%g", body.title(), node.x, node.y, node.z));
  }
  EXPECT_THAT(bodies, ElementsAre("rigid_PART_1 0.5,0.5,0", "rigid_PART_2 0.5,0.5,2"));
}

// The pass looks for rigid materials by keyword before it walks the parts: every form of the
// keyword, beside materials of other keywords, still gives its part a body.
TEST(RigidParts, GetABodyWhicheverFormTheirMaterialHas) {
  const std::string kElastic = "*MAT_ELASTIC\n8,1,210,.3\n";
  for (const std::string material :
       {"*MAT_RIGID\n7,1,210,.3\n", "*MAT_020\n7,1,210,.3\n",
        "*MAT_RIGID_TITLE\nsteel\n7,1,210,.3\n", "*MAT_020_TITLE\nsteel\n7,1,210,.3\n"}) {
    SCOPED_TRACE(material);
    Model model(
        "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,2\n6,1,0,2\n7,1,1,2\n8,0,1,2\n"
        "*PART\nelastic\n1,1,8\n*PART\nrigid\n2,1,7\n*SECTION_SHELL\n1\n1.0\n"
        "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n" +
        kElastic + material);
    model.Convert();
    const std::vector<Target> bodies = model.All("/RBODY");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].title(), "rigid_PART_2");
    EXPECT_THAT(GetListedIds(bodies[0].Ref("grnd_ID"), "PART"), ElementsAre(2));
  }
}

// Its name begins with that of the rigid material, but each of its elements is a body of its own.
TEST(RigidParts, OfTheRigidDiscreteMaterialAreNoRigidBody) {
  Model model(kMesh + "*MAT_RIGID_DISCRETE\n7,1,210,.3\n");
  model.Convert();
  EXPECT_THAT(model.All("/RBODY"), IsEmpty());
}

TEST(RigidParts, ConstrainTheirCentreInGlobalDirectionsByTheCodesOfCon1AndCon2) {
  // CMO 1: CON1 codes the translations and CON2 the rotations, each 1 to 7 a set of the axes x, y
  // and z; a code of 0 frees its three.
  struct Case {
    const char* codes;
    const char* dofs;
  };
  const Case cases[] = {{"4,7", "110111"}, {"0,2", "000010"}, {"6,0", "101000"}};
  for (const Case& c : cases) {
    Model model(kMesh + "*MAT_RIGID\n7,1,210,.3\n1.0," + c.codes + "\n");
    model.Convert();
    const std::vector<Target> constraints = model.All("/BCS");
    ASSERT_EQ(constraints.size(), 2u) << c.codes;
    const Target& bcs = constraints[0];
    EXPECT_EQ(bcs.Text("displayname"), std::string("BCS_RIGID_") + c.dofs) << c.codes;
    for (int dof = 1; dof <= 6; ++dof)
      EXPECT_THAT(bcs, HasValues({{"dof" + std::to_string(dof), c.dofs[dof - 1] - '0'}}))
          << c.codes << " dof" << dof;
    EXPECT_EQ(bcs.Id("skew_ID"), 0u);
    EXPECT_THAT(GetSetNodeIds(model.conversion(), bcs.Ref("grnod_ID")),
                ElementsAre(model.All("/RBODY")[0].Id("node_ID")));
  }
}

TEST(RigidParts, TakeConstraintCodesOutOfRangeAsNone) {
  // Codes are reals on the material card; one past every integer names no system and no axis.
  Model model(kMesh + "*MAT_RIGID\n7,1,210,.3\n-1,1e30,1e30\n");
  model.Convert();
  const std::vector<Target> constraints = model.All("/BCS");
  ASSERT_EQ(constraints.size(), 2u);
  for (const Target& bcs : constraints) {
    EXPECT_EQ(bcs.Text("displayname"), "BCS_RIGID_000000");
    EXPECT_EQ(bcs.Id("skew_ID"), 0u);
  }
}

TEST(RigidParts, TellAConstraintModeThatIsNoneOfTheCards) {
  // CMO is 1, 0 or -1; any other holds nothing, and is told.
  Model model(kMesh + "*MAT_RIGID\n7,1,210,.3\n2.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/BCS"), IsEmpty());
  EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"CMO"});
}

// A main body of its own mass keeps it where IFLAG is 0 (Iflag 1); IFLAG 1 sums the masses.
TEST(RigidBodyMerges, OfASetKeepTheMassOfAMainBodyThatGivesItsOwn) {
  Model model(kMesh +
              "*MAT_RIGID\n7,1,210,.3\n"
              "*PART_INERTIA\nhub\n3,1,7\n0.5,0.5,2.0,4.0,0,0\n1,0,0,2,0,3\n0,0,0,0,0,0\n"
              "*ELEMENT_SHELL\n3,3,5,6,7,8\n*SET_PART_LIST\n5\n1\n*SET_PART_LIST\n6\n2\n"
              "*CONSTRAINED_RIGID_BODIES_SET\n3,5\n*CONSTRAINED_RIGID_BODIES_SET\n3,6,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  std::map<std::string, uint32_t> bodies;
  for (const Target& body : model.All("/RBODY")) bodies[body.title()] = body.id();
  const std::vector<Target> merges = model.All("/MERGE/RBODY");
  ASSERT_EQ(merges.size(), 2u);
  for (const Target& merge : merges) EXPECT_EQ(merge.Id(At("Main_ID", 0)), bodies["rigid_PART_3"]);
  EXPECT_EQ(merges[0].Id(At("Secon_ID", 0)), bodies["rigid_PART_1"]);
  EXPECT_EQ(merges[0].Int(At("Iflag", 0)), 1);
  EXPECT_EQ(merges[1].Id(At("Secon_ID", 0)), bodies["rigid_PART_2"]);
  EXPECT_EQ(merges[1].Int(At("Iflag", 0)), 2);
}

TEST(RigidParts, WithInertiaTakeTheirMassFromThePartCard) {
  // Part 3 is rigid with its own mass, centre and spin; part 1 stays a placeholder.
  Model model(kMesh +
              "*MAT_RIGID\n7,1,210,.3\n"
              "*PART_INERTIA\nhub\n3,1,7\n0.5,0.5,2.0,4.0,0,0\n1,0,0,2,0,3\n0,0,0,0,0,5\n"
              "*ELEMENT_SHELL\n3,3,5,6,7,8\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  std::map<std::string, Target> bodies;
  for (const Target& body : model.All("/RBODY")) bodies[body.title()] = body;
  ASSERT_EQ(bodies.count("rigid_PART_3"), 1u);
  const Target hub = bodies["rigid_PART_3"];
  EXPECT_THAT(hub, HasValues({{"ICOG", 4}, {"Mass", 4}, {"Jxx", 1}, {"Jyy", 2}, {"Jzz", 3}}));
  EXPECT_EQ(MainNodeOf(model, hub), Triple(0.5, 0.5, 2));
  EXPECT_THAT(bodies["rigid_PART_1"], HasValues({{"ICOG", 1}, {"Mass", 1e-20}}));
  const std::vector<Target> spins = model.All("/INIVEL/ROT");
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_THAT(spins[0], HasValues({{"Vx", 0}, {"Vy", 0}, {"Vz", 5}}));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), spins[0].Ref("Gnod_id")),
              ElementsAre(hub.Id("node_ID")));
  EXPECT_THAT(model.All("/INIVEL/TRA"), IsEmpty());
}

TEST(RigidParts, WithLocalInertiaTakeTheAxesOfThePartCardOrItsSystem) {
  // Part 3 gives its inertia in the axes of its fourth card, part 4 in system 5.
  Model model(kMesh +
              "*MAT_RIGID\n7,1,210,.3\n*DEFINE_COORDINATE_SYSTEM\n5,0,0,0,1,0,0\n0,1,0\n"
              "*PART_INERTIA\nhub\n3,1,7\n0,0,0,4.0,1\n1,0,0,2,0,3\n0\n0,1,0,-1,0,0\n"
              "*PART_INERTIA\nrim\n4,1,7\n0,0,0,4.0,1\n1,0,0,2,0,3\n0\n0,0,0,0,0,0,5\n"
              "*ELEMENT_SHELL\n3,3,5,6,7,8\n4,4,1,2,3,4\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  std::map<std::string, Target> bodies;
  for (const Target& body : model.All("/RBODY")) bodies[body.title()] = body;
  ASSERT_TRUE(bodies["rigid_PART_3"] && bodies["rigid_PART_4"]);
  // Local x along y, with the x-y plane through -x: z = y x -x.
  EXPECT_THAT(bodies["rigid_PART_3"].Ref("Skew_ID"),
              HasValues({{"X1", -1}, {"Y1", 0}, {"Z1", 0}, {"X2", 0}, {"Y2", 0}, {"Z2", 1}}));
  EXPECT_EQ(bodies["rigid_PART_4"].Id("Skew_ID"), 5u);
  EXPECT_EQ(bodies["rigid_PART_1"].Id("Skew_ID"), 0u);
}

TEST(RigidParts, WithInertiaInASystemThatTheDeckLacksKeepGlobalAxes) {
  // System 99 is told and nothing names it; with a system the vectors of the card mean nothing.
  Model model(kMesh +
              "*MAT_RIGID\n7,1,210,.3\n"
              "*PART_INERTIA\nhub\n3,1,7\n0,0,0,4.0,1\n1,0,0,2,0,3\n0\n1,0,0,0,1,0,99\n"
              "*ELEMENT_SHELL\n3,3,5,6,7,8\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.ToldFields(), IsEmpty());
  for (const Target& body : model.All("/RBODY")) EXPECT_EQ(body.Id("Skew_ID"), 0u) << body.title();
  model.Check();
}

TEST(DeformableParts, WithInertiaLoseNothing) {
  // LS-DYNA takes the inertia of the card for rigid parts alone: a deformable part has that of
  // its mesh, and the card's values mean nothing.
  Model model(kMesh +
              "*MAT_ELASTIC\n7,1,210,.3\n"
              "*PART_INERTIA\nhub\n3,1,7\n0.5,0.5,2.0,4.0,1,0\n1,0,0,2,0,3\n1,0,0,0,0,5\n"
              "1,0,0,0,1,0\n*ELEMENT_SHELL\n3,3,5,6,7,8\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  EXPECT_THAT(model.All("/RBODY"), IsEmpty());
  EXPECT_THAT(model.All("/INIVEL/ROT"), IsEmpty());
}

TEST(RigidParts, WithInertiaAtANodeTakeANewMainNodeThere) {
  // Part 3 is centred on node 9, part 4 on a node that no card gives; both move and spin.
  Model model(kMesh +
              "*MAT_RIGID\n7,1,210,.3\n"
              "*PART_INERTIA\nhub\n3,1,7\n0,0,0,4.0,0,9\n1,0,0,2,0,3\n1,0,0,0,0,5\n"
              "*PART_INERTIA\nlost\n4,1,7\n0,0,0,4.0,0,99\n1,0,0,2,0,3\n0,0,0,0,0,0\n"
              "*ELEMENT_SHELL\n3,3,5,6,7,8\n4,4,1,2,3,4\n");
  model.Convert();
  std::map<std::string, Target> bodies;
  for (const Target& body : model.All("/RBODY")) bodies[body.title()] = body;
  const Target hub = bodies["rigid_PART_3"], lost = bodies["rigid_PART_4"];
  ASSERT_TRUE(hub && lost);
  EXPECT_THAT(hub, HasValues({{"ICOG", 4}, {"Mass", 4}}));
  EXPECT_NE(hub.Id("node_ID"), 9u);
  EXPECT_EQ(MainNodeOf(model, hub), Triple(5, 5, 5));
  EXPECT_EQ(model.Find("/NODE", 9).position(), Triple(5, 5, 5));
  EXPECT_THAT(lost, HasValues({{"ICOG", 4}}));
  EXPECT_EQ(MainNodeOf(model, lost), Triple(0, 0, 0));
  // The two velocities of the hub share its one-node set.
  const std::vector<Target> moves = model.All("/INIVEL/TRA"), spins = model.All("/INIVEL/ROT");
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(moves[0].Id("Gnod_id"), spins[0].Id("Gnod_id"));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), moves[0].Ref("Gnod_id")),
              ElementsAre(hub.Id("node_ID")));
}

TEST(NodalRigidBodies, OverEveryNodeLeaveTheirOwnMainNodeOut) {
  Model model(kMesh +
              "*SET_NODE_GENERAL\n1\nALL\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n20,,1\n1.0,2.0,3.0,2.0\n1,0,0,1,0,1\n0\n");
  model.Convert();
  const Target body = model.Find("/RBODY", 20);
  ASSERT_TRUE(body);
  EXPECT_EQ(MainNodeOf(model, body), Triple(1, 2, 3));
  const IdList carried = GetSetNodeIds(model.conversion(), body.Ref("grnd_ID"));
  EXPECT_THAT(carried, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST(RigidBodyMerges, JoinNodesSetsAndPartsToTheirBodies) {
  // Parts 1 and 2 are rigid by their material; body 20 is a nodal rigid body with its own mass.
  Model model(kMesh +
              "*MAT_RIGID\n7,1,210,.3\n*SET_NODE_LIST\n5\n9\n*SET_SHELL_LIST\n5\n1\n"
              "*SET_NODE_LIST\n6\n5,6,7,8\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n20,,6\n,,,1.0\n1,0,0,1,0,1\n0\n"
              "*CONSTRAINED_EXTRA_NODES_NODE\n1,9\n"
              "*CONSTRAINED_EXTRA_NODES_SET\n20,5\n"
              "*CONSTRAINED_RIGID_BODIES\n1,2,1\n2,1\n1,3\n"
              "*CONSTRAINED_EXTRA_NODES_NODE\n3,9\n*CONSTRAINED_EXTRA_NODES_SET\n1,77\n"
              "*CONSTRAINED_EXTRA_NODES_NODE\n1,99\n");
  model.Convert();
  // What a merge lacks is told: part 3, which the deck lacks, set 77 and node 99 of the extra
  // nodes; the pair 2, 1, which the pair 1, 2 joins already; part 3 again: in the deck's order.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(6, 188, 188, 188, 188));
  EXPECT_THAT(model.Messages()[3].second,
              HasSubstr("names node set 77, which does not exist, in its field NSID, and was not "
                        "converted."));
  EXPECT_THAT(model.Messages()[2].second,
              HasSubstr("names part 3, which does not exist, in its field PID, and was not "
                        "converted."));
  EXPECT_THAT(model.Messages()[4].second,
              HasSubstr("names node 99, which does not exist, in its field NID, and was not "
                        "converted."));
  EXPECT_THAT(model.Messages()[1].second,
              HasSubstr("names part 3, which does not exist, in its field PIDC"));
  std::map<std::string, uint32_t> bodies;
  for (const Target& body : model.All("/RBODY")) bodies[body.title()] = body.id();
  std::vector<std::string> rows;
  for (const Target& merge : model.All("/MERGE/RBODY")) {
    if (merge.title().starts_with("MERGE_RBODY")) continue;
    rows.push_back(Printf("%u %d %u %d", merge.Id(At("Main_ID", 0)), merge.Int(At("S_type", 0)),
                          merge.Id(At("Secon_ID", 0)), merge.Int(At("Iflag", 0))));
  }
  const uint32_t set = model.ConvertedFrom("*SET_NODE_LIST", 5).id();
  // Part 3 is no rigid body, so nothing is joined to it or joins it, and that is told.
  EXPECT_THAT(rows,
              ElementsAre(Printf("%u 2 9 2", bodies["rigid_PART_1"]), Printf("20 3 %u 1", set),
                          Printf("%u 1 %u 2", bodies["rigid_PART_1"], bodies["rigid_PART_2"])));
}

/// The line of the first card under the keyword that begins `card`, as messages name it, in the
/// deck that the kit writes after its "*KEYWORD".
int LineOf(const std::string& deck, const std::string& card) {
  return 3 + static_cast<int>(std::count(deck.begin(), deck.begin() + deck.find(card), '\n'));
}

TEST(RigidBodyMerges, ThatJoinABodyToItselfOrCloseALoopMakeNothing) {
  // Parts 1, 2 and 4 are rigid, part 3 is not. The solver cannot make one main body of a body
  // joined to itself, nor of merges that go round.
  const std::string parts = kMesh +
                            "*PART\nthird\n3,1,8\n*PART\nfourth\n4,1,7\n*ELEMENT_SHELL\n"
                            "3,3,1,2,6,5\n4,4,3,4,8,7\n*MAT_RIGID\n7,1,210,.3\n"
                            "*MAT_ELASTIC\n8,1,210,.3\n*SET_PART_LIST\n5\n2,4\n"
                            "*SET_PART_LIST\n6\n1\n";
  const std::string self = "*CONSTRAINED_RIGID_BODIES\n1,1\n";
  const std::string one_two = "*CONSTRAINED_RIGID_BODIES\n1,2\n";
  const std::string two_four = "*CONSTRAINED_RIGID_BODIES\n2,4\n";
  const std::string four_one = "*CONSTRAINED_RIGID_BODIES\n4,1\n";
  const std::string by_set = "*CONSTRAINED_RIGID_BODIES_SET\n1,5\n";
  struct Case {
    std::string cards;
    /// The pairs of bodies that the merges join, by their parts.
    std::vector<std::string> joined;
    /// The message at the card that makes nothing, or leaves a body out; with "@N", the line of
    /// the card that the case's N-th card begins.
    std::string told;
  };
  const std::string nothing = " was not converted, as it joins nothing: ";
  const Case cases[] = {
      {self,
       {},
       "*CONSTRAINED_RIGID_BODIES" + nothing +
           "PIDL and PIDC both name part 1 (lower), and a rigid body is not joined to itself."},
      {one_two + "*CONSTRAINED_RIGID_BODIES\n2,1\n",
       {"1 2"},
       "*CONSTRAINED_RIGID_BODIES" + nothing +
           "PIDL's part 2 (upper) and PIDC's part 1 (lower) are one body already, through "
           "*CONSTRAINED_RIGID_BODIES at line @0 of deck.k."},
      // Round three bodies: the message follows the path from PIDL to PIDC.
      {one_two + two_four + four_one,
       {"1 2", "2 4"},
       "*CONSTRAINED_RIGID_BODIES" + nothing +
           "PIDL's part 4 (fourth) and PIDC's part 1 (lower) are one body already, through "
           "*CONSTRAINED_RIGID_BODIES at line @1 of deck.k and *CONSTRAINED_RIGID_BODIES at "
           "line @0 of deck.k."},
      // A set whose rigid parts other merges join to PIDL already, or that holds PIDL alone.
      {one_two + two_four + by_set,
       {"1 2", "2 4"},
       "*CONSTRAINED_RIGID_BODIES_SET" + nothing +
           "part 2 (upper) of PIDC's part set 5 is one body with PIDL's part 1 (lower) already, "
           "through *CONSTRAINED_RIGID_BODIES at line @0 of deck.k; part 4 (fourth) of PIDC's "
           "part set 5 is one body with PIDL's part 1 (lower) already, through "
           "*CONSTRAINED_RIGID_BODIES at line @0 of deck.k and *CONSTRAINED_RIGID_BODIES at line "
           "@1 of deck.k."},
      {one_two + by_set,
       {"1 2", "1 4"},
       "*CONSTRAINED_RIGID_BODIES_SET: part 2 (upper) of PIDC's part set 5 is one body with "
       "PIDL's part 1 (lower) already, through *CONSTRAINED_RIGID_BODIES at line @0 of deck.k, "
       "and is left out of the merge."},
      {"*CONSTRAINED_RIGID_BODIES_SET\n1,6\n",
       {},
       "*CONSTRAINED_RIGID_BODIES_SET" + nothing +
           "PIDC's part set 6 holds no rigid part but PIDL's part 1 (lower)."},
      // A chain that closes no loop joins every pair.
      {one_two + two_four, {"1 2", "2 4"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const std::string deck = parts + c.cards;
    Model model(deck);
    model.Convert();
    std::map<uint32_t, uint32_t> part_of_body;
    for (const Target& body : model.All("/RBODY"))
      part_of_body[body.id()] = static_cast<uint32_t>(std::stoul(body.title().substr(11)));
    std::vector<std::string> joined;
    for (const Target& merge : model.All("/MERGE/RBODY")) {
      for (size_t row = 0; row < merge.Count("NB_SUBOBJVE"); ++row) {
        joined.push_back(Printf("%u %u", part_of_body[merge.Id(At("Main_ID", row))],
                                part_of_body[merge.Id(At("Secon_ID", row))]));
      }
    }
    EXPECT_EQ(joined, c.joined);
    std::string told = c.told;
    for (const std::string* card : {&one_two, &two_four}) {
      const std::string mark = "@" + std::to_string(card == &one_two ? 0 : 1);
      for (size_t at = told.find(mark); at != std::string::npos; at = told.find(mark))
        told.replace(at, mark.size(), std::to_string(LineOf(deck, *card)));
    }
    std::vector<std::pair<uint32_t, std::string>> expected;
    if (!told.empty()) expected.emplace_back(told.ends_with("merge.") ? 7 : 6, told);
    EXPECT_EQ(model.Messages(), expected);
  }
}

TEST(RigidBodyMerges, OfASetJoinEachRigidPartOfItInARowOfItsOwn) {
  // Parts 1, 2 and 4 are rigid, part 3 is not; the set holds all but part 1.
  Model model(kMesh +
              "*PART\nthird\n3,1,8\n*PART\nfourth\n4,1,7\n*ELEMENT_SHELL\n3,3,1,2,6,5\n"
              "4,4,3,4,8,7\n*MAT_RIGID\n7,1,210,.3\n*MAT_ELASTIC\n8,1,210,.3\n"
              "*SET_PART_LIST\n5\n2,3,4\n"
              "*CONSTRAINED_RIGID_BODIES_SET\n1,5\n*CONSTRAINED_RIGID_BODIES_SET\n1,6\n"
              "*SET_PART_LIST\n7\n3\n*CONSTRAINED_RIGID_BODIES_SET\n1,7\n");
  model.Convert();
  // Part 3 is not rigid, and is left out of a merge that is made; set 6 is not there; set 7
  // holds part 3 alone, and its card makes nothing.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(265, 188, 4));
  EXPECT_EQ(model.Messages()[0].second,
            "*CONSTRAINED_RIGID_BODIES_SET: part 3 (third) of PIDC's part set 5 is not rigid, and "
            "is left out of the merge; the rigid body is converted without it.");
  EXPECT_EQ(model.Messages()[2].second,
            "*CONSTRAINED_RIGID_BODIES_SET was not converted: PIDC's part set 7 holds no rigid "
            "part but PIDL's part 1 (lower): part 3 (third) is not rigid.");
  EXPECT_THAT(model.Messages()[1].second,
              HasSubstr("names part set 6, which does not exist, in its field PIDC, and was not "
                        "converted."));
  std::map<std::string, uint32_t> bodies;
  for (const Target& body : model.All("/RBODY")) bodies[body.title()] = body.id();
  const std::vector<Target> merges = model.All("/MERGE/RBODY");
  ASSERT_EQ(merges.size(), 1u);
  ASSERT_EQ(merges[0].Count("NB_SUBOBJVE"), 2u);
  // What the rows join is said once for them all, as a block deck read back says it.
  EXPECT_EQ(merges[0].Text("Secon_ID_type"), "/RIGIDBODY");
  for (size_t row = 0; row < 2; ++row) {
    EXPECT_EQ(merges[0].Id(At("Main_ID", row)), bodies["rigid_PART_1"]);
    EXPECT_EQ(merges[0].Int(At("S_type", row)), 1);
    EXPECT_EQ(merges[0].Int(At("Iflag", row)), 2);
  }
  EXPECT_EQ(merges[0].Id(At("Secon_ID", 0)), bodies["rigid_PART_2"]);
  EXPECT_EQ(merges[0].Id(At("Secon_ID", 1)), bodies["rigid_PART_4"]);
}

TEST(WeldSpots, HoldTheirNodesUntilTheyFail) {
  Model model(kMesh + "*MAT_ELASTIC\n7,1,210,.3\n" +
              "*SET_NODE_LIST\n3\n2,3\n*CONSTRAINED_NODAL_RIGID_BODY\n5,,3\n"
              "*CONSTRAINED_GENERALIZED_WELD_SPOT_ID\n5\n3\n,,100.0,50.0,2.0,3.0\n"
              "*CONSTRAINED_GENERALIZED_WELD_SPOT_ID\n6\n99\n\n");
  model.Convert();
  // The weld on set 99, which the deck lacks, is told and holds nothing.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("names node set 99, which does not exist, in its field NSID, and was not "
                        "converted."));
  const std::vector<Target> bodies = model.All("/RBODY");
  ASSERT_EQ(bodies.size(), 2u);
  // The nodal rigid body holds the id 5, so the weld takes another.
  const Target weld = bodies[1];
  EXPECT_NE(weld.id(), 5u);
  EXPECT_THAT(
      weld,
      HasValues(
          {{"Ifail", 1}, {"FN", 100}, {"FT", 50}, {"expN", 2}, {"expT", 3}, {"Mass", 1e-20}}));
  EXPECT_EQ(MainNodeOf(model, weld), Triple(1, 0.5, 0));
  EXPECT_EQ(weld.Id("grnd_ID"), bodies[0].Id("grnd_ID"));
}

TEST(RigidBodyOutput, ListsEveryBodyOnRequestAndOtherwiseThoseThatAskForIt) {
  // Body 5 asks for print output, body 6 leaves it to the output controls and body 7 asks for
  // none; the block deck has a body of its own.
  const std::string bodies =
      "*SET_NODE_LIST\n3\n1,2\n*SET_NODE_LIST\n4\n5,6\n*SET_NODE_LIST\n8\n3,4\n"
      "*CONSTRAINED_NODAL_RIGID_BODY\n5,,3,,1\n*CONSTRAINED_NODAL_RIGID_BODY\n6,,4\n"
      "*CONSTRAINED_NODAL_RIGID_BODY\n7,,8,,2\n";
  const std::string block_deck =
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" +
      Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "m", "s", "kg", "m", "s") + "/NODE\n" +
      Printf("%10d%20s%20s%20s\n", 99, "5.", "5.", "5.") +
      "/RBODY/40\nown\n        99\n\n\n\n/END\n";
  const auto listed = [](Model& model) {
    const std::vector<Target> histories = model.All("/TH/RBODY");
    if (histories.empty()) return std::vector<uint32_t>{};
    EXPECT_EQ(histories.size(), 1u);
    EXPECT_EQ(histories[0].title(), "TH-RBODY");
    EXPECT_EQ(histories[0].Texts("var"), std::vector<std::string>{"DEF"});
    return histories[0].Ids("Obj");
  };
  Model printed(kMesh + bodies);
  printed.Convert();
  EXPECT_THAT(listed(printed), ElementsAre(5));

  Model requested(kMesh + bodies + "*DATABASE_RBDOUT\n0.001\n", {}, block_deck);
  requested.Convert();
  EXPECT_THAT(listed(requested), testing::UnorderedElementsAre(5, 6, 7, 40));

  Model neither(kMesh + "*DATABASE_RBDOUT\n0.001\n");
  neither.Convert();
  EXPECT_THAT(neither.All("/TH/RBODY"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
