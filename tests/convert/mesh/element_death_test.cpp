#include "convert/core/set_members.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A brick 1, a quadrilateral 2 and a triangle 3 that share the id 2 with nothing else, a beam 4,
// and a shell 6 and a triangle 6 under one id in different parts.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
    "*PART\nbricks\n1,1,1\n*SECTION_SOLID\n1,1\n*MAT_ELASTIC\n1,1,210,.3\n"
    "*PART\nshells\n2,2,1\n*SECTION_SHELL\n2\n1.0\n"
    "*PART\nbeams\n3,3,1\n*SECTION_BEAM\n3,1\n1.0,1.0\n"
    "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n"
    "*ELEMENT_SHELL\n2,2,1,2,3,4\n3,2,5,6,7,7\n6,2,1,2,6,5\n7,2,2,3,7,7\n"
    "*ELEMENT_BEAM\n4,3,1,2,3\n";

std::vector<Target> ActivationsOf(Model& model) { return model.All("/ACTIV"); }

TEST(ElementDeath, OfOneElementStopsANewOneElementGroup) {
  struct Case {
    std::string keyword;
    uint32_t element;
    std::string group, title, clause;
  };
  // A thick shell is a brick of the block model.
  const Case cases[] = {
      {"SOLID", 1, "grbric_ID", "SET_GENERAL_ACTIVE_option", "SOLID"},
      {"THICK_SHELL", 5, "grbric_ID", "SET_GENERAL_ACTIVE_option", "SOLID"},
      {"SHELL", 2, "grshel_ID", "SET_GENERAL_ACTIVE_option_SHELL", "SHELL"},
      {"SHELL", 3, "grsh3n_ID", "SET_GENERAL_ACTIVE_option_SH3N", "SH3N"},
      {"BEAM", 4, "grbeam_ID", "SET_GENERAL_ACTIVE_option_BEAM", "BEAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword + " " + std::to_string(c.element));
    const std::string thick = "*PART\nthick\n4,4,1\n*SECTION_TSHELL\n4,1\n*ELEMENT_TSHELL\n"
                              "5,4,1,2,3,4,5,6,7,8\n";
    Model model(kMesh + (c.keyword == "THICK_SHELL" ? thick : "") + "*DEFINE_ELEMENT_DEATH_" +
                c.keyword + "_TITLE\nanything\n" + std::to_string(c.element) + ",0.005\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> activations = ActivationsOf(model);
    ASSERT_EQ(activations.size(), 1u);
    const Target& activation = activations[0];
    EXPECT_EQ(activation.title(), "Active");
    EXPECT_THAT(activation, HasValues({{"Tstop", 0.005}, {"Iform", 2}}));
    const Target set = activation.Ref(c.group);
    ASSERT_TRUE(set);
    EXPECT_EQ(set.title(), c.title);
    EXPECT_EQ(set.Count("clausesmax"), 1u);
    EXPECT_EQ(set.Text(At("KEY_type", 0)), c.clause);
    EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(c.element));
    // The activation is mapped to its card, its set to nothing.
    const std::string report = model.Report();
    EXPECT_THAT(report, HasSubstr("DEFINE_ELEMENT_DEATH_" + c.keyword));
    EXPECT_THAT(report, HasSubstr("/ACTIV"));
    EXPECT_THAT(report, Not(HasSubstr("/SET/GENERAL")));
  }
}

TEST(ElementDeath, OfAShellFindsItAsAQuadrilateralOrATriangle) {
  Model model(kMesh + "*DEFINE_ELEMENT_DEATH_SHELL\n6,1.5\n*DEFINE_ELEMENT_DEATH_SHELL\n7,2.5\n");
  model.Convert();
  const std::vector<Target> activations = ActivationsOf(model);
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].Ref("grshel_ID").Text(At("KEY_type", 0)), "SHELL");
  EXPECT_THAT(activations[0], HasValues({{"Tstop", 1.5}}));
  EXPECT_EQ(activations[1].Ref("grsh3n_ID").Text(At("KEY_type", 0)), "SH3N");
  EXPECT_THAT(activations[1], HasValues({{"Tstop", 2.5}}));
}

TEST(ElementDeath, OfAnElementOfAnotherKindOrOfNoneMakesNothing) {
  // Brick 1 named as a beam, a shell id named as a solid, and an element that does not exist.
  Model model(kMesh +
              "*DEFINE_ELEMENT_DEATH_BEAM\n1,1.0\n*DEFINE_ELEMENT_DEATH_SOLID\n2,1.0\n"
              "*DEFINE_ELEMENT_DEATH_SHELL\n99,1.0\n");
  model.Convert();
  EXPECT_THAT(ActivationsOf(model), IsEmpty());
  EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
  // Each is told.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 188, 188));
}

TEST(ElementDeath, OfASetNamesTheSetThatItBecame) {
  // Sets of four kinds share the id 5; the shell set holds a quadrilateral and a triangle by a
  // generated range, so that both of its groups are named. The solid set's id is taken by the
  // shell set in the block model, so it is renumbered.
  Model model(kMesh +
              "*SET_SHELL_LIST_GENERATE\n5\n2,3\n*SET_SOLID\n5\n1\n*SET_BEAM\n5\n4\n"
              "*SET_SHELL_LIST\n8\n6\n"
              "*DEFINE_ELEMENT_DEATH_SOLID_SET\n5,0.1\n*DEFINE_ELEMENT_DEATH_SHELL_SET\n5,0.2\n"
              "*DEFINE_ELEMENT_DEATH_BEAM_SET\n5,0.3\n*DEFINE_ELEMENT_DEATH_SHELL_SET\n8,0.4\n"
              "*DEFINE_ELEMENT_DEATH_BEAM_SET\n0,0.5\n*DEFINE_ELEMENT_DEATH_SOLID_SET\n9,0.6\n");
  model.Convert();
  // The set that is not there is told, and ends nothing; the death of no set makes nothing, and
  // is told as such.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 81));
  const std::vector<Target> activations = ActivationsOf(model);
  ASSERT_EQ(activations.size(), 4u);
  const auto members = [&](const Target& set, std::string_view kind) {
    return GetSetMembers(model.conversion(), set, kind);
  };
  EXPECT_THAT(members(activations[0].Ref("grbric_ID"), "SOLID"), ElementsAre(1u));
  EXPECT_THAT(activations[0], HasValues({{"Tstop", 0.1}}));

  const Target shells = activations[1].Ref("grshel_ID");
  EXPECT_EQ(shells.GetHandle(), activations[1].Ref("grsh3n_ID").GetHandle());
  EXPECT_THAT(members(shells, "SHELL"), ElementsAre(2u));
  EXPECT_THAT(members(shells, "SH3N"), ElementsAre(3u));

  EXPECT_THAT(members(activations[2].Ref("grbeam_ID"), "BEAM"), ElementsAre(4u));
  // A set of quadrilaterals alone names no triangle group.
  EXPECT_TRUE(activations[3].Ref("grshel_ID"));
  EXPECT_FALSE(activations[3].Ref("grsh3n_ID"));
}

// The set's part clause holds the quadrilaterals and triangles of the part alike; what lies in a
// box may be either, so both groups name a set of boxes.
TEST(ElementDeath, OfAGeneralSetOfPartsOrBoxesNamesTheGroupOfEachShellInThem) {
  Model model(kMesh +
              "*SET_SHELL_GENERAL\n5\nPART,2\n*DEFINE_ELEMENT_DEATH_SHELL_SET\n5,0.2\n"
              "*DEFINE_BOX\n3,-1,2,-1,2,-1,2\n*SET_SHELL_GENERAL\n6\nBOX,3\n"
              "*DEFINE_ELEMENT_DEATH_SHELL_SET\n6,0.3\n");
  model.Convert();
  const std::vector<Target> activations = ActivationsOf(model);
  ASSERT_EQ(activations.size(), 2u);
  for (const Target& activation : activations) {
    EXPECT_TRUE(activation.Ref("grshel_ID"));
    EXPECT_EQ(activation.Ref("grshel_ID").GetHandle(), activation.Ref("grsh3n_ID").GetHandle());
  }
  const Target shells = activations[0].Ref("grshel_ID");
  EXPECT_THAT(GetSetMembers(model.conversion(), shells, "SHELL"), ElementsAre(2u, 6u));
  EXPECT_THAT(GetSetMembers(model.conversion(), shells, "SH3N"), ElementsAre(3u, 7u));
}

TEST(ElementDeath, OfABeamThatBecameATrussOrASpringStopsItsGroup) {
  // Beam 8 is a truss, beam 9 a spring; set 6 holds them and beam 4.
  const std::string lines =
      "*PART\ntrusses\n4,4,1\n*SECTION_BEAM\n4,3\n1.0\n"
      "*PART\nsprings\n5,5,1\n*SECTION_BEAM\n5,6\n1.0,1.0\n"
      "*ELEMENT_BEAM\n8,4,1,2\n9,5,3,4\n*SET_BEAM\n6\n4,8,9\n";
  struct Case {
    std::string card;
    std::string group, title, clause;
    uint32_t element;
  };
  const Case cases[] = {
      {"BEAM\n8", "grtrus_ID", "SET_GENERAL_ACTIVE_option_TRUSS", "TRUSS", 8},
      {"BEAM\n9", "grspri_ID", "SET_GENERAL_ACTIVE_option_SPRING", "SPRING", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kMesh + lines + "*DEFINE_ELEMENT_DEATH_" + c.card + ",0.5\n");
    model.Convert();
    ASSERT_TRUE(model.Find(c.clause == "TRUSS" ? "/TRUSS" : "/SPRING", c.element));
    const std::vector<Target> activations = ActivationsOf(model);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_THAT(activations[0], HasValues({{"Tstop", 0.5}}));
    const Target set = activations[0].Ref(c.group);
    ASSERT_TRUE(set);
    EXPECT_EQ(set.title(), c.title);
    EXPECT_EQ(set.Text(At("KEY_type", 0)), c.clause);
    EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(c.element));
  }

  Model model(kMesh + lines + "*DEFINE_ELEMENT_DEATH_BEAM_SET\n6,0.5\n");
  model.Convert();
  const std::vector<Target> activations = ActivationsOf(model);
  ASSERT_EQ(activations.size(), 1u);
  for (const char* group : {"grbeam_ID", "grtrus_ID", "grspri_ID"}) {
    const Target set = activations[0].Ref(group);
    ASSERT_TRUE(set) << group;
    EXPECT_THAT(GetSetMembers(model.conversion(), set, "BEAM"), ElementsAre(4u));
    EXPECT_THAT(GetSetMembers(model.conversion(), set, "TRUSS"), ElementsAre(8u));
    EXPECT_THAT(GetSetMembers(model.conversion(), set, "SPRING"), ElementsAre(9u));
  }
  // A set of a beam and a truss stops no spring group.
  Model trusses(kMesh + lines + "*SET_BEAM\n7\n4,8\n*DEFINE_ELEMENT_DEATH_BEAM_SET\n7,0.5\n");
  trusses.Convert();
  const Target activation = ActivationsOf(trusses).at(0);
  EXPECT_TRUE(activation.Ref("grtrus_ID"));
  EXPECT_FALSE(activation.Ref("grspri_ID"));
}

TEST(ElementDeath, ByABoxIsNotAtTheStartWhenItGivesNoTime) {
  struct Case {
    std::string card;
    double stop;
    std::vector<uint32_t> messages;
  };
  const Case cases[] = {
      {"1,0.0,7\n", 1e16, {22}},
      {"1,0.25,7\n", 0.25, {22}},
      {"1,0.0\n", 0.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kMesh + "*DEFINE_BOX\n7,-1,2,-1,2,-1,2\n*DEFINE_ELEMENT_DEATH_SOLID\n" + c.card);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), ElementsAreArray(c.messages));
    const std::vector<Target> activations = ActivationsOf(model);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_THAT(activations[0], HasValues({{"Tstop", c.stop}, {"Iform", 2}}));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
