#include <gtest/gtest-spi.h>

#include "convert/core/auxiliary.hpp"
#include "convert/core/rigid_body_index.hpp"
#include "convert/driver/final_passes.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "sdi/block/build_view.hpp"
#include "support/project_paths.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

std::string Nodes(int count) {
  std::string cards = "*NODE\n";
  for (int id = 1; id <= count; ++id) cards += Printf("%d,%d,%d,0\n", id, id % 2, id / 2);
  return cards;
}

TEST(Conversion, OfTheBundledExample) {
  Model model("*INCLUDE\nbracket.k\n",
              {{"bracket.k", test::ReadFile(test::SourcePath("examples/decks/bracket.k"))}});
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target begin = model.All("/BEGIN").at(0);
  EXPECT_EQ(
      begin.Text("Runname") + " " + begin.Text("Work_length_unit") + begin.Text("Input_time_unit"),
      "deck mmms");
  EXPECT_EQ(model.Find("/NODE", 10).position(), Triple(0, 20, 30));
  EXPECT_THAT(model.NodesOf("/SHELL", 1), ElementsAre(5, 8, 10, 9));
  EXPECT_THAT(model.NodesOf("/SH3N", 2), ElementsAre(5, 6, 9));

  const Target bracket = model.Find("/PART", 1), block = model.Find("/PART", 2);
  EXPECT_EQ(bracket.title() + "/" + bracket.Ref("mat_ID").title(), "Bracket/Mild steel");
  EXPECT_THAT(bracket.Ref("mat_ID"),
              HasValues({{"RHO_I", 7.85e-6}, {"Nu", 0.3}, {"a", 0.22}, {"n", 0.35}, {"c", 0.02}}));
  EXPECT_THAT(bracket.Ref("prop_ID"),
              HasValues({{"THICK", 1.5}, {"NIP", 5}, {"Ishell", 24}, {"AREA_SHEAR", 5.0 / 6}}));
  EXPECT_THAT(block.Ref("mat_ID"), HasValues({{"E", 210}, {"nu", 0.3}}));
  EXPECT_THAT(block.Ref("prop_ID"), HasValues({{"ISOLID", 24}}));
  EXPECT_THAT(model.Find("/FUNCT", 1).Reals("points"), ElementsAre(0, 0, 1, 1));
}

TEST(Conversion, MakesAMaterialAndAPropertyForEachPair) {
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,1,5\n*PART\nc\n3,1,6\n*PART\nd\n4,2,5,,9\n"
      "*SECTION_SHELL\n1,17,,12\n2.0\n*SECTION_SOLID\n2,1\n*CONTROL_HOURGLASS\n1,0.05\n*"
      "HOURGLASS\n9,4,0.03\n"
      "*MAT_001\n5,1.0,2.0,0.3\n*MAT_012\n6,1.0,1.0,0.2,0.1,2.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 7}, {"prop_ID", 3}}));
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 7}, {"prop_ID", 3}}));
  EXPECT_THAT(model.Find("/PART", 3), HasValues({{"mat_ID", 6}, {"prop_ID", 1}}));
  EXPECT_THAT(model.Find("/PART", 4), HasValues({{"mat_ID", 5}, {"prop_ID", 2}}));
  EXPECT_THAT(model.Find("/MAT", 6),
              HasValues({{"E", 18.0 / 7}, {"Nu", 4.0 / 14}, {"b", 0.1}, {"n", 1}}));
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"NIP", 10}, {"Ish3n", 30}}));
  EXPECT_THAT(model.Find("/PROP", 2), HasValues({{"h", 0.03}, {"ISOLID", 5}}));
}

TEST(Conversion, ReportsWhatItLeavesOut) {
  Model model(
      "*PART\na\n1,0,5\n*MAT_GURSON\n5,1.0\n*DAMPING_GLOBAL\n0,1.0\n*DAMPING_GLOBAL\n0,2.0\n");
  EXPECT_THAT(model.Convert().MessageNumbers(), ElementsAre(1, 1));
  EXPECT_THAT(model.All("/MAT"), IsEmpty());
}

TEST(Conversion, ReportsEachKindOfConstraintThatItLeavesOut) {
  // Sets and nodal rigid bodies have converters; a joint stiffness and a spot weld have none yet.
  Model model(Nodes(2) +
              "*SET_NODE_LIST\n4\n1,2\n*SET_NODE_LIST\n5\n1\n*SET_PART_LIST\n6\n1\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n7,0,4\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n1\n\n\n*CONSTRAINED_JOINT_STIFFNESS_"
              "GENERALIZED\n2\n\n\n"
              "*CONSTRAINED_INTERPOLATION_SPOTWELD\n1,1,5\n\n");
  EXPECT_THAT(model.Convert().MessageNumbers(), ElementsAre(1, 1));
}

TEST(Conversion, OfTwoDecksIntoABlockModelKeepsTheirIdsAndIncludesApart) {
  const auto deck = [](int id, const char* file) {
    return Printf("*PART\np\n%d,1,1\n*SECTION_SHELL\n1\n%d.0\n*MAT_ELASTIC\n1,%d.0\n*INCLUDE\n%s\n",
                  id, id, id, file);
  };
  Model model(
      deck(2, "a.k"),
      {{"a.k", "*NODE\n2,0,0,0\n"},
       {"b.k", "*NODE\n3,0,0,0\n"},
       {"own.inc", "/NODE\n         1\n"}},
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
             "#include own.inc\n/MAT/LAW1/1\nown\n9.0\n1.0\n/END\n",
             "kg", "m", "s", "kg", "m", "s"));
  model.Convert().ConvertAlso(deck(3, "b.k"));
  EXPECT_THAT(model.Find("/MAT", 1), HasValues({{"RHO_I", 9}}));
  for (const uint32_t id : {2, 3}) {
    EXPECT_THAT(model.Find("/PART", id).Ref("mat_ID"), HasValues({{"RHO_I", id}}));
    EXPECT_THAT(model.Find("/PART", id).Ref("prop_ID"), HasValues({{"THICK", id}}));
  }
  EXPECT_THAT(Target(model.conversion(), model.Find("/NODE", 3).GetInclude()).title(),
              testing::EndsWith("b.k_0000.qrn"));
}

TEST(Conversion, ReportsTheOriginOfEachEntity) {
  const std::string stars(72, '*');
  EXPECT_EQ(Model("*PART\nhood\n17\n").Convert().Report(),
            stars + "\n*KEYWORD MAPPING TO QUARION PROCESS \n" + stars +
                "\n\n*PART (17)  hood\n    is mapped to\n        /PART (17)  hood\n\n");
}

TEST(Parts, GoIntoTheSubsetsOfTheirAssemblies) {
  Model model(R"(*PART_CONTACT
p
1
0,0,0,0,1.5
$TQASSEM        5       3Wheel
$TQASSEM_IDS        1
$TQASSEM        6       1Car
$TQASSEM_ASSEM_IDS        5      99
$TQASSEM        7       1Spare
$TQASSEM_ASSEM_IDS        5
)");
  EXPECT_THAT(model.Convert().Find("/PART", 1), HasValues({{"THICK", 1.5}, {"subset_ID", 5}}));
  EXPECT_THAT(model.Find("/SUBSET", 6).Ids("assemblies"), ElementsAre(5));
  EXPECT_THAT(model.Find("/SUBSET", 7).Ids("assemblies"), IsEmpty());
}

TEST(Materials, WithoutPlasticityKeepTheirConstants) {
  Model model(
      "*PART\nr\n1,1,1\n*PART\nn\n2,2,2\n*SECTION_SOLID\n1,13\n*SECTION_SHELL\n2\n0.1\n"
      "*MAT_BLATZ-KO_RUBBER\n1,2.0,3.0,1.0\n*MAT_NULL\n2,4.0,,,,,5.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 1), HasValues({{"RHO_I", 2}, {"Mu_1", 3}, {"Nu", 0.463}}));
  EXPECT_THAT(model.All("/XREF").at(0), HasValues({{"Comp_Id", 1}, {"Nitrs", 100}}));
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"ISOLID", 24}, {"Itetra4", 3}}));
  EXPECT_THAT(model.Find("/MAT", 2), HasValues({{"RHO_I", 4}, {"E", 5}, {"Nu", 0.3}}));
  EXPECT_THAT(model.Find("/PROP", 2), HasValues({{"Prop_ThickOption", 1}, {"THICK", 0.1}}));
}

TEST(Elements, TakeTheKeywordAndNodeOrderOfTheirShape) {
  Model model(Nodes(10) +
              "*PART\np\n1\n*ELEMENT_SOLID\n1,1,1,2,3,4,4,4,4,4\n*ELEMENT_SOLID\n2,1\n1,2,3,4,5,6,"
              "7,8,9,10\n"
              "*ELEMENT_SHELL_THICKNESS\n3,1,1,2,3,4\n1.0,2.0,,,30.0\n*ELEMENT_DISCRETE\n4,1,1,2\n"
              "*ELEMENT_PLOTEL\n5,1,2\n*ELEMENT_BEAM\n6,1,1,2,3\n");
  model.Convert();
  EXPECT_THAT(model.NodesOf("/TETRA4", 1), ElementsAre(1, 2, 4, 3));
  EXPECT_THAT(model.NodesOf("/TETRA10", 2), ElementsAre(1, 2, 3, 4, 5, 6, 7, 10, 8, 9));
  EXPECT_THAT(model.Find("/SHELL", 3), HasValues({{"Thick", 1.5}, {"PHI_Z", 30}}));
  EXPECT_THAT(model.Find("/SPRING", 4).Ref("Skew_ID"),
              HasValues({{"N1", 1}, {"N2", 2}, {"N3", 11}}));
  EXPECT_THAT(model.Find("/PART", 10000000).Ref("prop_ID"), HasValues({{"MASS", 1.1e-15}}));
  EXPECT_THAT(model.NodesOf("/BEAM", 6), ElementsAre(1, 2, 3));
}

TEST(Includes, PutEachEntityUnderItsOwnSubmodel) {
  const auto include = [](const char* file, int offset, const char* factors, int transformation) {
    return Printf("*INCLUDE_TRANSFORM\n%s\n%d\n0\n%s\n%d\n", file, offset, factors, transformation);
  };
  Model model(Nodes(2) +
                  "*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_TRANSFORMATION\n5\nTRANSL2ND,1,2,3.0\nROTATE,"
                  "0,0,1,1,2,3,90\n" +
                  include("outer.k", 100, "1.234567e-5,0,2.0,FtoC", 5),
              {{"outer.k", "*KEYWORD\n" + Nodes(1) + include("inner.k", 1000, "1.0", 0) + "*END\n"},
               {"inner.k", "*KEYWORD\n" + Nodes(1) + "*END\n"}});
  model.Convert();
  const auto submodels_above = [&](const Target& entity) {
    IdList ids;
    for (Target file(model.conversion(), entity.GetInclude()); file;
         file = {model.conversion(), file.GetInclude()}) {
      if (const int id = file.Get<uint32_t>(Maybe("shadow_submodelid"))) ids.push_back(id);
    }
    return ids;
  };
  EXPECT_THAT(submodels_above(model.Find("/NODE", 1)), IsEmpty());
  EXPECT_THAT(submodels_above(model.Find("/NODE", 101)), ElementsAre(1));
  EXPECT_THAT(submodels_above(model.Find("/NODE", 1101)), ElementsAre(2, 1));

  const Target units = model.All("/BEGIN").at(1);
  EXPECT_THAT(submodels_above(units), ElementsAre(1));
  EXPECT_EQ(units.Text("Input_mass_unit") + " " + units.Text("Input_length_unit"),
            "1.2346e-05 0.002");
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  EXPECT_THAT(model.Find("/TRANSFORM", 5),
              HasValues({{"SUBMODEL", 1}, {"node1", 1}, {"node2", 1102}}));
  EXPECT_THAT(
      model.Find("/TRANSFORM", 6),
      HasValues({{"rotation_point1_y", 2}, {"rotation_point2_z", 4}, {"rotation_angle", 90}}));
}

TEST(Includes, TakeEveryStepOfTheirTransformation) {
  Model model(Nodes(6) +
                  "*DEFINE_TRANSFORMATION\n7\nSCALE,2.0,3.0,4.0\nPOINT,11,1.0,2.0,3.0\n"
                  "POINT,12,4.0,5.0,6.0\nMIRROR,0,0,1,0,0,2\nPOS6P,12,11,12,99,11,12\n"
                  "POS6N,1,2,3,4,5,6\nmirror,0,0,1,0,0,2\n"
                  "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n7\n",
              {{"part.k", "*KEYWORD\n*NODE\n50,0,0,0\n*END\n"}});
  model.Convert();
  std::vector<std::string> kinds;
  for (const Target& step : model.All("/TRANSFORM")) kinds.push_back(step.keyword());
  // The lower-case step is none.
  EXPECT_THAT(kinds, ElementsAre("/TRANSFORM/SCA", "/TRANSFORM/SYM", "/TRANSFORM/POSITION",
                                 "/TRANSFORM/POSITION"));
  EXPECT_THAT(model.Find("/TRANSFORM", 7),
              HasValues({{"scalefactor_x", 2}, {"scalefactor_y", 3}, {"scalefactor_z", 4}}));
  const std::vector<Target> steps = model.All("/TRANSFORM");
  EXPECT_THAT(steps.at(1), HasValues({{"reflect_point1_z", 1}, {"reflect_point2_z", 2}}));
  // A point that no row defines stands for the first one.
  EXPECT_THAT(steps.at(2), HasValues({{"X_Point_1", 4},
                                      {"X_Point_2", 1},
                                      {"Z_Point_3", 6},
                                      {"Y_Point_4", 2},
                                      {"Y_Point_5", 2},
                                      {"Z_Point_6", 6}}));
  EXPECT_THAT(steps.at(3), HasValues({{"node1", 1}, {"node6", 6}}));
  for (const Target& step : steps) EXPECT_NE(step.Id("SUBMODEL"), 0u) << step.keyword();
}

TEST(Systems, BecomeSkewsAlongTheGivenDirections) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n*DEFINE_COORDINATE_SYSTEM\n1,1,0,0,3,0,0\n1,3,0\n"
      "*DEFINE_COORDINATE_NODES\n2,1,2,3,0,Y\n*DEFINE_COORDINATE_NODES\n3,1,2,3,1\n"
      "*DEFINE_COORDINATE_VECTOR\n4,2,0,0,0,3,0\n*DEFINE_SD_ORIENTATION\n1,0,3,4,0\n"
      "*DEFINE_VECTOR\n1,0,0,0,1,0,0\n*DEFINE_VECTOR_NODES\n8,1,2\n*DEFINE_VECTOR_NODES\n9,1,99\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SKEW", 1), HasValues({{"Ox", 1}, {"Y1", 1}, {"Z2", 1}}));
  EXPECT_THAT(model.Find("/SKEW", 2), HasValues({{"X1", 1}, {"Y2", 1}}));
  EXPECT_THAT(model.Find("/SKEW", 3), HasValues({{"N1", 1}, {"N3", 3}}));
  EXPECT_THAT(model.Find("/SKEW", 4), HasValues({{"Y1", 12}, {"Z2", 6}}));
  EXPECT_THAT(model.Find("/SKEW", 5), HasValues({{"X1", 0.8}, {"Y1", -0.6}, {"Z2", -1}}));
  EXPECT_THAT(model.Find("/SKEW", 6), HasValues({{"Y1", 1}, {"Z2", 1}}));
  EXPECT_EQ(model.Find("/SKEW", 7).Ref("N3").position(), Triple(0, 1, 0));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(36));
}

TEST(Curves, KeepTheirFactorsAndTheirTables) {
  Model model(
      "*DEFINE_CURVE\n1,0,2.0,0,3.0,4.0\n0,0\n*DEFINE_CURVE\n2\n0,1\n"
      "*DEFINE_TABLE_2D\n3,2.0,1.0\n0.5,1\n1.5,2\n*DEFINE_TABLE_3D\n4\n7.0,3\n"
      "*DEFINE_CURVE_SMOOTH\n5,0,1.0\n*DEFINE_CURVE_SMOOTH\n6,0,9.0,0,10.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FUNCT", 1),
              HasValues({{"Ascalex", 2}, {"Ashiftx", 6}, {"Fscaley", 1}, {"Fshifty", 4}}));
  EXPECT_THAT(model.Find("/TABLE", 3).Reals("A"), ElementsAre(3, 5));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("A"), ElementsAre(7, 7));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("B"), ElementsAre(0.5, 1.5));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(39));
  EXPECT_THAT(model.All("/FUNCT_SMOOTH").at(0).Reals("points"),
              ElementsAre(0, 0, 1, 1, 9, 1, 10, 0));
}

TEST(Curves, OfAPlainTableAreTheOnesThatFollowIt) {
  Model model(
      "*DEFINE_CURVE\n9\n0,0\n*DEFINE_TABLE_TITLE\nhot and cold\n3,2.0,1.0\n10.0\n20.0\n"
      "*DEFINE_CURVE\n7\n0,1\n*DEFINE_CURVE\n5\n0,2\n*DEFINE_CURVE\n8\n0,3\n"
      "*DEFINE_TABLE_3D\n4\n1.0,3\n");
  model.Convert();
  const Target table = model.Find("/TABLE", 3);
  EXPECT_EQ(table.title(), "hot and cold");
  EXPECT_THAT(table.Ids("fct_ID"), ElementsAre(7, 5));
  EXPECT_THAT(table.Reals("A"), ElementsAre(22, 42));
  EXPECT_THAT(model.Find("/TABLE", 4).Ids("fct_ID"), ElementsAre(7, 5));
  EXPECT_THAT(model.Find("/TABLE", 4).Reals("B"), ElementsAre(10, 20));
}

TEST(Parameters, AreKeptOnRequest) {
  Model model(
      "*PARAMETER\nRBulk,2.0,RSIGY,0.2\n*PARAMETER_EXPRESSION\nRTOP,min(1, 2) + "
      "bulk\n*PART\np\n1,0,6\n*MAT_012\n6,1.0,1.0,&SIGY,0.1,&Bulk\n");
  g_convert_parameters = true;
  model.Convert();
  g_convert_parameters = false;
  const Target law = model.Find("/MAT", 6);
  EXPECT_THAT(law, HasValues({{"a", 0.2}, {"E", 18.0 / 7}}));
  EXPECT_EQ(law.GetParameterName("a") + " " + law.GetParameterName("E"), "SIGY E");
  const std::vector<Target> parameters = model.All("/PARAMETER");
  EXPECT_THAT(parameters.at(2).Text("Expression"),
              testing::StrCaseEq("min({1, 2})+" + parameters[0].title()));
  EXPECT_THAT(parameters.at(3).Text("Expression"), testing::StrCaseEq("9*Bulk*1/(3*Bulk + 1)"));
}

TEST(RigidBodies, ReadEveryCardThatTheirOptionsAdd) {
  const std::string inertia = "1.0,2.0,3.0,4.0,0,5\n11,12,13,14,15,16\n21,22,23,24,25,26\n";
  Model model(Nodes(9) + "*CONSTRAINED_NODAL_RIGID_BODY_SPC_INERTIA_TITLE\nram\n1,0,0,3\n" +
              "1.0,7,7,4,0.5\n" + inertia + "1,0,0,0,1,0,0\n" +
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n2,0,0,5\n" + inertia +
              "*CONSTRAINED_NODAL_RIGID_BODY_OVERRIDE_THERMAL\n3,0,0,6\n1,0,1\n2\n");
  Conversion& conversion = model.conversion();
  const Source spc = conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 1);
  EXPECT_EQ(spc.title(), "ram");
  EXPECT_THAT(spc, HasValues({{"PNODE", 3},
                              {"CMO", 1},
                              {"CON1", 7},
                              {"SPCNID", 4},
                              {"XSPC", 0.5},
                              {"TM", 4},
                              {"NODEID", 5},
                              {"IZZ", 16},
                              {"VRZ", 26},
                              {"XL", 1},
                              {"YLIP", 1}}));
  // Without a local inertia the plain option ends with its velocities.
  EXPECT_THAT(conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 2),
              HasValues({{"PNODE", 5}, {"IXX", 11}, {"VTX", 21}, {"XL", 0}}));
  EXPECT_THAT(conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 3),
              HasValues({{"PNODE", 6}, {"ICNT", 1}, {"IPSM", 1}, {"IDTHRM", 2}}));
}

TEST(RigidBodies, ThatShareNodesAreMergedUnderTheLowestId) {
  Model model(Nodes(9) + "*CONSTRAINED_NODAL_RIGID_BODY\n1\n");
  Conversion& conversion = model.Convert().conversion();
  const Source nodal = conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 1);
  for (const auto& [id, nodes] :
       std::map<uint32_t, IdList>{{2, {1}}, {5, {1, 2}}, {7, {8}}, {9, {3, 4}}, {12, {2, 3}}}) {
    const Target body = conversion.Create("/RBODY", "", id).Refer("node_ID", "/NODE", 100 + id);
    body.Refer("grnd_ID", SetBuilder(conversion, "").Add("NODE", nodes).set());
    if (id != 2) body.LogFrom(nodal);
  }
  EXPECT_THAT(RigidBodyIndex(conversion).MainNodesOf({2, 1, 9}), ElementsAre(102, 105, 112));
  ConvertRigidBodyMerges(conversion);
  ASSERT_EQ(model.All("/MERGE/RBODY").size(), 1u);
  const Target merge = model.All("/MERGE/RBODY")[0];
  EXPECT_EQ(merge.title(), "MERGE_RBODY_5_12");
  EXPECT_THAT(merge.Ids("Main_ID"), ElementsAre(5, 5));
  EXPECT_THAT(merge.Ids("Secon_ID"), ElementsAre(9, 12));
}

TEST(Elements, TakeTheKeywordThatTheirNodesAndMaterialsCallFor) {
  std::string solid20 = "*ELEMENT_SOLID_H20\n7,3\n";
  for (int node = 1; node <= 20; ++node) solid20 += Printf(node % 10 == 0 ? "%d\n" : "%d,", node);
  Model model(Nodes(20) +
              "*PART\nbelt\n1\n*PART\nsph\n2\n*PART\nweld\n3,0,7\n*PART\nbare\n4\n"
              "*PART\nnull\n5,0,9\n*MAT_SPOTWELD\n7,7.8,210.0\n*MAT_NULL\n9,1.0\n"
              "*ELEMENT_SEATBELT\n1,1,1,2\n2,1,1,2,0,0.0,3,4\n3,1,1,2,0,0.0,3,0\n"
              "*ELEMENT_SPH\n20,2,0.5\n" +
              solid20 + "*ELEMENT_BEAM\n4,3,1,2,3\n5,4,1,2,3\n6,5,1,2,3\n");
  model.Convert();
  EXPECT_THAT(model.NodesOf("/SPRING", 1), ElementsAre(1, 2));
  EXPECT_THAT(model.NodesOf("/SHELL", 2), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(model.NodesOf("/SPRING", 3), ElementsAre(1, 2));
  EXPECT_THAT(model.Find("/SPHCEL", 20), HasValues({{"MASS", 0.5}}));
  EXPECT_EQ(model.NodesOf("/BRIC20", 7).size(), 20u);
  // A weld's beam is a spring on all its nodes; without a section the others stay beams.
  EXPECT_THAT(model.NodesOf("/SPRING", 4), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/BEAM", 5), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/BEAM", 6), ElementsAre(1, 2, 3));
}

TEST(OutputRequests, ListTheSpringsAndTheFixedNodes) {
  Model model(Nodes(3) +
              "*PART\ns\n1,0,1\n*PART\nn\n2,0,2\n*MAT_S01\n1,5.0\n*MAT_NULL\n2,1.0\n"
              "*ELEMENT_DISCRETE\n4,1,1,2\n5,2,1,2\n6,1,2,3\n*DATABASE_DEFORC\n1.0\n*DATABASE_"
              "SPCFORC\n1.0\n");
  Conversion& conversion = model.Convert().conversion();
  EXPECT_THAT(model.All("/TH/SPRING").at(0).Ids("elem_ID"), ElementsAre(4, 6));
  EXPECT_THAT(model.All("/TH/NODE"), IsEmpty());
  for (const IdList& nodes : {IdList{3, 1}, {1}}) {
    conversion.Create("/BCS").Refer("grnod_ID",
                                    SetBuilder(conversion, "").Add("NODE", nodes).set());
  }
  ConvertHistoryOutputs(conversion);
  EXPECT_THAT(model.All("/TH/NODE").at(0).Ids("elem_ID"), ElementsAre(1, 3));
}

TEST(OutputRequests, ListSpotWeldsByElementKindAndDiscreteBeams) {
  Model model(Nodes(8) +
              "*PART\nweld\n1,0,7\n*PART\nbeam\n2,0,8\n"
              "*MAT_SPOTWELD\n7,7.8,210.0\n*MAT_066\n8,1.0\n\n"
              "*ELEMENT_BEAM\n1,1,1,2\n*ELEMENT_BEAM_ORIENTATION\n2,1,2,3\n0,0,1\n"
              "*ELEMENT_SOLID\n3,1,1,2,3,4,5,6,7,8\n*ELEMENT_SHELL\n4,1,1,2,3,4\n"
              "*ELEMENT_DISCRETE\n5,2,1,2\n"
              "*DATABASE_SWFORC\n1.0\n*DATABASE_DISBOUT\n1.0\n");
  Conversion& conversion = model.conversion();
  ConvertDiscreteSprings(conversion);
  std::map<std::string, IdList> groups;
  for (const std::string_view keyword : {"/TH/SPRING", "/TH/BRIC"}) {
    for (const Target& group : model.All(keyword)) groups[group.title()] = group.Ids("elem_ID");
  }
  // A beam with options, or a shell, of a weld's part is no weld.
  EXPECT_EQ(groups,
            (std::map<std::string, IdList>{
                {"TH_BRIC_SWFORC", {3}}, {"TH_SPRING_SWFORC", {1}}, {"TH_SPRING_DISBOUT", {5}}}));
}

TEST(OutputRequests, ListTheSpringsOfJointsAndTheNodesOfPrescribedMotions) {
  Model model(Nodes(4) + "*DATABASE_JNTFORC\n1.0\n*DATABASE_BNDOUT\n1.0\n");
  Conversion& conversion = model.conversion();
  ConvertDiscreteSprings(conversion);
  EXPECT_THAT(model.All("/TH/SPRING"), IsEmpty());
  const Target joint =
      conversion.Create("/PROP/TYPE45", "CONSTRAINED_JOINT_SPHERICAL").Set("Type", 1);
  const Target part =
      conversion.Create("/PART", "CONSTRAINED_JOINT_SPHERICAL").Refer("prop_ID", joint);
  for (const uint32_t id : {7, 9}) {
    const Target spring = conversion.Create("/SPRING", "", id).Refer("part_ID", part);
    spring.ReferAll("node_ID", "/NODE", {1, 2});
  }
  ConvertDiscreteSprings(conversion);
  EXPECT_THAT(model.All("/TH/SPRING").at(0).Ids("elem_ID"), ElementsAre(7, 9));

  for (const IdList& nodes : {IdList{4, 2}, {2, 3}}) {
    conversion.Create("/IMPVEL").Refer("grnod_ID",
                                       SetBuilder(conversion, "").Add("NODE", nodes).set());
  }
  conversion.Create("/IMPDISP").Refer("Gnod_id", SetBuilder(conversion, "").Add("NODE", {1}).set());
  ConvertHistoryOutputs(conversion);
  const Target reactions = model.All("/TH/NODE").at(0);
  EXPECT_EQ(reactions.title(), "TH_NODE_BNDOUT");
  EXPECT_THAT(reactions.Ids("elem_ID"), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(reactions, HasValues({{"idsmax", 4}, {"Number_Of_Variables", 6}}));
}

TEST(RigidBodies, ThatAMaterialAsksForAreMade) {
  Model model(Nodes(1) + "*MAT_RIGID\n2,1,210,.3\n0\n0\n*SECTION_SOLID\n1\n*PART\nram\n1,1,2\n");
  EXPECT_THAT(model.Convert().MessageNumbers(), IsEmpty());
  ASSERT_EQ(model.All("/RBODY").size(), 1u);
  EXPECT_EQ(model.All("/RBODY")[0].title(), "rigid_PART_1");
}

TEST(OutputRequests, AddTheTemperatureOnce) {
  Model model(Nodes(1) + "*DATABASE_TPRINT\n1.0\n");
  Conversion& conversion = model.Convert().conversion();
  const Target nodes = TimeHistory{"/TH/NODE", "nodes", "/NODE"}.Create(conversion, {1});
  ConvertPrintOutputs(conversion);
  ConvertPrintOutputs(conversion);
  EXPECT_THAT(nodes.Texts("var"), ElementsAre("DEF", "TEMP"));
  EXPECT_THAT(model.All("/ANIM/ELEM").at(0), HasValues({{"TEMP", 1}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

TEST(Kit, ReadsTheResultAsTheStarterDoesAndFailsOnNamesThatAreNotDeclared) {
  Model model("*PART\nhood\n17,3,5\n*SECTION_SHELL\n3\n1.0\n*MAT_ELASTIC\n5,7.8,210.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 17), HasValues({{"mat_ID", 5}, {"prop_ID", 3}}));
  EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"RHO_I", 7.8}, {"E", 210}, {"Nu", 0.3}}));
  // A misspelt name reads 0 through the exports: the kit must not let it pass for a value.
  EXPECT_NONFATAL_FAILURE(EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"Young", 0}})), "Young");
  EXPECT_NONFATAL_FAILURE(model.Find("/PART", 17).Real("thickness"), "thickness");
  EXPECT_NONFATAL_FAILURE(model.Find("/MAT", 5).Text("E"), "\"E\"");
  EXPECT_EQ(model.Find("/PART", 17).Get<double>(Maybe("thickness")), 0);
}

TEST(Kit, FailsOnDanglingReferencesAndRepeatedIds) {
  Model model("*PART\nhood\n17,3,5\n*SECTION_SHELL\n3\n1.0\n*MAT_ELASTIC\n5,7.8,210.0,0.3\n");
  model.Convert();
  model.Find("/PART", 17).Refer("mat_ID", "/MAT", 99);
  EXPECT_NONFATAL_FAILURE(model.Check(), "refers to nothing: 99");
  model.Find("/PART", 17).Refer("mat_ID", "/MAT", 5);
  model.conversion().Create("/MAT/LAW1", "", 7).Renumber(5);
  EXPECT_NONFATAL_FAILURE(model.Check(), "the id occurs twice");
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

TEST(SetsToGroups, RunOnlyWhenTheDriverIsAskedTo) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const auto source =
      sdi::BuildDynaModelView(directory.Write("sets.k", "*KEYWORD\n*NODE\n1,0,0,0\n*END\n"));
  std::vector<size_t> counts;
  for (const bool on : {false, true}) {
    const auto target = sdi::CreateEmptyBlockModelView();
    Conversion(*source, *target, nullptr).Create("/SET/GENERAL", "", 4);
    zwReaderMessageList messages;
    DynaToQrn converter(source.get(), target.get(), "sets.k", &messages);
    converter.convert_sets_to_groups = on;
    converter.Convert();
    // The set stays, and is reported, until the set family rewrites it.
    EXPECT_TRUE(target->Find("/SET", 4).IsValid());
    counts.push_back(messages.size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

TEST(Includes, GiveTheirIdOffsetsToTheirSubmodelOnlyWhenAsked) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  directory.Write("part.k", "*KEYWORD\n*NODE\n50,0,0,0\n*END\n");
  const auto source = sdi::BuildDynaModelView(directory.Write(
      "main.k", "*KEYWORD\n*INCLUDE_TRANSFORM\npart.k\n100,200,300,400\n500\n1.0\n0\n*END\n"));
  for (const bool on : {false, true}) {
    const auto target = sdi::CreateEmptyBlockModelView();
    DynaToQrn converter(source.get(), target.get(), "main.k", nullptr);
    converter.apply_include_offsets = on;
    converter.Convert();
    Conversion conversion(*source, *target, nullptr);
    std::vector<Target> submodels;
    for (const Target& submodel : conversion.Targets("//SUBMODEL")) submodels.push_back(submodel);
    ASSERT_EQ(submodels.size(), 1u);
    EXPECT_THAT(submodels[0], HasValues({{"nodeoffset", on ? 100 : 0},
                                         {"elementoffset", on ? 200 : 0},
                                         {"componentoffset", on ? 300 : 0},
                                         {"materialoffset", on ? 400 : 0},
                                         {"alloptionoffset", on ? 500 : 0},
                                         {"propertyoffset", on ? 500 : 0}}));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
