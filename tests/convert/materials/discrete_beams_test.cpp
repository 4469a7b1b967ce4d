#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::FactorsOf;
using test::HasValues;
using test::Model;
using test::DiscreteBeams;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;

TEST(LinearElasticDiscreteBeam, PreloadsBecomeForceCurves) {
  Model model(DiscreteBeams({66}) +
              "*MAT_LINEAR_ELASTIC_DISCRETE_BEAM_TITLE\nmount\n"
              "66,1e-6,100.0,200.0,300.0,400.0,500.0,600.0\n1.0,2.0,3.0,4.0,5.0,6.0\n5.0,,,,,7.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 66);
  EXPECT_EQ(law.keyword(), "/MAT/LAW108");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1e-6},
                              {"K1", 100},
                              {"K2", 200},
                              {"K3", 300},
                              {"K4", 400},
                              {"K5", 500},
                              {"K6", 600},
                              {"C1", 1},
                              {"C2", 2},
                              {"C3", 3},
                              {"C4", 4},
                              {"C5", 5},
                              {"C6", 6},
                              {"Mat_Name_OR_LawNo", 2},
                              {"Ifail", 0},
                              {"Iequil", 0},
                              {"Ifail2", 0},
                              {"Fsmooth", 0},
                              {"Fcut", 0},
                              {"H1", 0},
                              {"fct_ID12", 0},
                              {"ThetaMax6", 0}}));
  const Target preload = law.Ref("fct_ID11");
  EXPECT_EQ(preload.title(), "functN11");
  EXPECT_THAT(preload.Reals("points"), ElementsAre(0, 5, 1, 105));
  // The sixth direction, the last rotation, is preloaded alike.
  const Target moment = law.Ref("fct_ID16");
  EXPECT_EQ(moment.title(), "functN16");
  EXPECT_THAT(moment.Reals("points"), ElementsAre(0, 7, 1, 607));
  EXPECT_EQ(model.All("/FUNCT").size(), 2u);
}

TEST(NonlinearPlasticDiscreteBeam, YieldsAlongSymmetricCurvesAndFailsAtForces) {
  Model model(DiscreteBeams({68, 69}) +
              "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n68,1e-6,100.0,0.0,300.0,,,600.0\n"
              "1.0,2.0,3.0\n9,9,,,,8\n0.0,5.0\n0.0,3.0\n,,,,,\n"
              "*MAT_068\n69,1e-6,10.0\n\n\n\n,,,0.2,,0.3\n\n"
              "*DEFINE_CURVE\n9,0,1.0,2.0,0.0,0.5\n0.0,0.0\n1.0,50.0\n2.0,80.0\n"
              "*DEFINE_CURVE\n8\n0.0,1.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 68);
  EXPECT_THAT(law, HasValues({{"K1", 100},
                              {"K2", 0},
                              {"C3", 3},
                              {"Mat_Name_OR_LawNo", 2},
                              {"H1", 1},
                              {"H2", 0},
                              {"H6", 0},
                              {"fct_ID12", 0},
                              {"fct_ID16", 0},
                              {"Ifail", 1},
                              {"Ifail2", 1},
                              {"DeltaMin2", -5},
                              {"DeltaMax2", 5},
                              {"DeltaMax1", 0}}));
  const Target yield = law.Ref("fct_ID11");
  EXPECT_EQ(yield.title(), "Recaluclated_Curve_9_MatL68_68");
  // Forces scaled and offset before their elastic displacement is added: yield starts at 1.
  EXPECT_THAT(yield.Reals("points"),
              Pointwise(DoubleEq(), std::vector<double>{-3.61, -161, -2.01, -101, -0.01, -1, 0, 0,
                                                        0.01, 1, 2.01, 101, 3.61, 161}));
  EXPECT_THAT(FactorsOf(model, yield), ElementsAre(1, 1, 0, 0));

  EXPECT_THAT(
      model.Find("/MAT", 69),
      HasValues({{"Ifail", 1},
                 {"Ifail2", 0},
                 {"ThetaMin4", -0.2},
                 {"ThetaMax4", 0.2},
                 {"ThetaMin6", -0.3},
                 {"ThetaMax6", 0.3},
                 {"H1", 0}}));
  // Direction s has a yield curve and no stiffness: it takes no curve, and there is nothing to
  // tell of it. The displacement to fail at is left to the forces.
  EXPECT_THAT(test::FieldsNotConverted(model), ElementsAre("UFAILS"));
  EXPECT_EQ(model.Messages().size(), 1u);
}

TEST(NonlinearElasticDiscreteBeam, MirrorsCurvesThatStartAtZero) {
  Model model(DiscreteBeams({67}) +
              "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM_TITLE\nbush\n67,1e-6,5,6,8,9,,6\n7\n3.0\n4.0\n-1.0\n"
              "*DEFINE_CURVE\n5,0,2.0,1.0,0.5,5.0\n-0.5,-5.0\n0.5,5.0\n1.5,10.0\n"
              "*DEFINE_CURVE\n8\n0.0,0.0\n1.0,10.0\n*DEFINE_CURVE\n9\n0.0,2.0\n"
              "*DEFINE_CURVE\n6\n-1.0,-10.0\n0.0,0.0\n1.0,10.0\n"
              "*DEFINE_CURVE\n7,0,0.0,0.0,0.0,0.25\n-2.0,-5.0\n0.0,0.0\n2.0,5.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 67);
  EXPECT_EQ(law.keyword(), "/MAT/LAW108");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1e-6},
                              {"Mat_Name_OR_LawNo", 2},
                              {"fct_ID12", 6},
                              {"fct_ID14", 9},
                              {"fct_ID16", 6},
                              {"Hscale1", 1},
                              {"Hscale2", 0},
                              {"Ifail", 1},
                              {"Ifail2", 1},
                              {"DeltaMin1", -4},
                              {"DeltaMax1", 4}}));
  const Target stiffness = law.Ref("fct_ID11");
  EXPECT_EQ(stiffness.title(), "Recalculated_5_MatL108_67");
  // Its factors make it start at the origin, (0, 0), (2, 10), (4, 15), before it is mirrored;
  // the preload shifts the force.
  EXPECT_THAT(stiffness.Reals("points"), ElementsAre(-4, -15, -2, -10, 0, 0, 2, 10, 4, 15));
  EXPECT_THAT(FactorsOf(model, stiffness), ElementsAre(1, 1, 0, 3));
  // Two points are a curve to mirror; one point is left as it is (fct_ID14 above).
  const Target two = law.Ref("fct_ID13");
  EXPECT_EQ(two.title(), "Recalculated_8_MatL108_67");
  EXPECT_THAT(two.Reals("points"), ElementsAre(-1, -10, 0, 0, 1, 10));
  // The offset force is mirrored with the rest.
  const Target damping = law.Ref("fct_ID41");
  EXPECT_THAT(damping.Reals("points"), ElementsAre(-2, -5.25, 0, 0.25, 2, 5.25));
  EXPECT_THAT(FactorsOf(model, damping), ElementsAre(1, 1, 0, 0));
}

// A discrete beam whose section measures it in the system of its nodes (SCOOR 2 or -2) takes the
// law of springs in that system; the nonlinear elastic beam also at 12 or -12. Any other value is
// the law of global springs.
TEST(DiscreteBeamLaws, FollowTheCoordinateSystemOfTheSection) {
  const char* const materials[] = {
      "*MAT_LINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,100.0\n\n\n",
      "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,9\n\n\n\n\n\n",
      "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n5,1e-6,10.0\n\n\n\n,,,0.2\n\n",
      "*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM\n5,1e-6,100.0\n9\n\n",
      "*MAT_119\n5,1e-6,100.0,200.0\n9\n\n\n\n\n\n\n",
  };
  const bool nonlinear_elastic[] = {false, true, false, false, false};
  for (size_t m = 0; m < std::size(materials); ++m) {
    for (const double coordinates : {2.0, -2.0, 12.0, -12.0, 0.0, 1.0, 3.0, 11.0}) {
      SCOPED_TRACE(testing::Message() << materials[m] << "SCOOR " << coordinates);
      Model model(Printf("*PART\np\n1,1,5\n*SECTION_BEAM\n1,6,,,,%g\n", coordinates) +
                  "*DEFINE_CURVE\n9\n-1.0,-10.0\n1.0,10.0\n" + materials[m]);
      model.Convert();
      const bool local = std::abs(coordinates) == 2 ||
                         (nonlinear_elastic[m] && std::abs(coordinates) == 12);
      EXPECT_EQ(model.Find("/MAT", 5).keyword(), local ? "/MAT/LAW113" : "/MAT/LAW108");
    }
  }
}

TEST(DiscreteBeamFailure, OfAnElasticBeamTakesItsForcesWhereNoDisplacementIsGiven) {
  // Displacements that sum to nothing leave the limits to the forces, of translations and of
  // rotations.
  for (const char* displacements : {"", "0.5,-0.5"}) {
    Model model(DiscreteBeams({67}) + "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n67,1e-6\n\n\n" +
                "4.0,,3.0,,,2.0\n" + displacements + "\n");
    model.Convert();
    EXPECT_THAT(model.Find("/MAT", 67), HasValues({{"Ifail", 1},
                                                   {"Ifail2", 1},
                                                   {"DeltaMin1", -4},
                                                   {"DeltaMax1", 4},
                                                   {"DeltaMin3", -3},
                                                   {"DeltaMax3", 3},
                                                   {"ThetaMin6", -2},
                                                   {"ThetaMax6", 2}}))
        << displacements;
  }
}

TEST(DiscreteBeamFailure, TellsTheGroupOfLimitsThatTheLawDoesNotTake) {
  // The card's criterion sums the forces and the displacements; the law fails on one group.
  Model model(DiscreteBeams({67, 68}) +
              "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n67,1e-6\n\n\n4.0,,,,,2.0\n0.3\n"
              "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n68,1e-6,100.0\n\n\n0.0,5.0\n0.0,3.0,,0.2\n\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 67),
              HasValues({{"Ifail2", 0}, {"DeltaMax1", 0.3}, {"ThetaMax6", 0}}));
  EXPECT_THAT(model.Find("/MAT", 68),
              HasValues({{"Ifail2", 1}, {"DeltaMax2", 5}, {"ThetaMax4", 0}}));
  EXPECT_THAT(test::FieldsNotConverted(model), ElementsAre("FFAILR", "MFAILT", "UFAILS", "TFAILR"));
}

TEST(DiscreteBeamFailure, PutsTheLimitOfEachDirectionInItsOwnPlace) {
  // r, s and t are translations, whose limits are displacements; the three rotations take angles.
  // Plastic beams fail on their forces, elastic ones on their displacements.
  Model model(
      DiscreteBeams({67, 68}) +
      "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n67,1e-6\n\n\n\n1.0,2.0,3.0,4.0,5.0,6.0\n"
      "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n68,1e-6,100.0\n\n\n1.0,2.0,3.0,4.0,5.0,6.0\n\n\n");
  model.Convert();
  for (const uint32_t id : {67u, 68u}) {
    EXPECT_THAT(model.Find("/MAT", id), HasValues({{"DeltaMin1", -1},
                                                   {"DeltaMax1", 1},
                                                   {"DeltaMin2", -2},
                                                   {"DeltaMax2", 2},
                                                   {"DeltaMin3", -3},
                                                   {"DeltaMax3", 3},
                                                   {"ThetaMin4", -4},
                                                   {"ThetaMax4", 4},
                                                   {"ThetaMin5", -5},
                                                   {"ThetaMax5", 5},
                                                   {"ThetaMin6", -6},
                                                   {"ThetaMax6", 6},
                                                   {"Ifail", 1},
                                                   {"Ifail2", id == 68 ? 1 : 0}}))
        << id;
  }
}

TEST(CableDiscreteBeam, PullsAlongAForceCurveOfPositiveSlope) {
  Model model(DiscreteBeams({71, 72, 73}) +
              "*MAT_CABLE_DISCRETE_BEAM_TITLE\nrope\n71,1e-6,-5000.0,,800.0\n"
              "*MAT_071\n72,1e-6,-100.0,9,10.0\n"
              "*MAT_071\n73,1e-6,200000.0,,800.0\n"
              "*DEFINE_CURVE_TITLE\nlimp\n9,0,2.0,3.0,0.5,0.25\n0.0,0.0\n1.0,1.0\n");
  model.Convert();
  const Target rope = model.Find("/MAT", 71);
  EXPECT_EQ(rope.keyword(), "/MAT/LAW113");
  EXPECT_THAT(rope, HasValues({{"RHO_I", 1e-6},
                               {"K1", 5000},
                               {"Mat_Name_OR_LawNo", 2},
                               {"Ileng", 1},
                               {"K2", 0},
                               {"c1", 0},
                               {"beta6", 0},
                               {"H1", 0},
                               {"Ifail", 0},
                               {"Ifail2", 0},
                               {"Fsmooth", 0},
                               {"Vo", 0},
                               {"Wo", 0},
                               {"Fcut", 0}}));
  const Target made = rope.Ref("fct_ID11");
  EXPECT_EQ(made.title(), "New CURVE for MatId:71");
  EXPECT_THAT(made.Reals("points"), ElementsAre(-1, 0, 0, 0, 1, 5000));
  EXPECT_THAT(FactorsOf(model, made), ElementsAre(1, 1, -0.16, 0));

  const Target copied = model.Find("/MAT", 72).Ref("fct_ID11");
  EXPECT_EQ(copied.title(), "limp_Duplicate");
  EXPECT_THAT(FactorsOf(model, copied), ElementsAre(2, 3, 1, 0.75 + 10));
  // A section without an area gives no stiffness, and no infinite shift.
  EXPECT_THAT(model.Find("/MAT", 73), HasValues({{"K1", 0}}));
  EXPECT_THAT(FactorsOf(model, model.Find("/MAT", 73).Ref("fct_ID11")), ElementsAre(1, 1, 0, 0));
}

TEST(CableDiscreteBeam, TakesItsAreaFromTheCableSectionAndTellsWhatItCannotTake) {
  Model model(
      "*SECTION_BEAM\n1,6\n,,,2.0\n*SECTION_BEAM\n2,6\n*PART\ncable\n1,1,71\n*PART\nbare\n2,2,72\n"
      "*MAT_CABLE_DISCRETE_BEAM\n71,1e-6,200000.0,,800.0\n"
      "*MAT_CABLE_DISCRETE_BEAM\n72,1e-6,200000.0,,800.0,0.5\n");
  model.Convert();
  const Target cable = model.Find("/MAT", 71);
  EXPECT_THAT(cable, HasValues({{"K1", 400000}}));
  EXPECT_THAT(FactorsOf(model, cable.Ref("fct_ID11")), ElementsAre(1, 1, -0.002, 0));
  // A section without a cable area gives no stiffness, and the law no initial force reached over
  // time.
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  55, testing::HasSubstr("*MAT_CABLE_DISCRETE_BEAM 72: the stiffness K1, E "
                                         "times the cable area CA of the part's section cannot"))));
  EXPECT_THAT(test::FieldsNotConverted(model), ElementsAre("F0", "TMAXF0"));
}

// LS-DYNA reads a cable's curve as stress by engineering strain, which the cable area of its
// section makes a force, and as force where E gives the stiffness itself. A section without an
// area makes no force of the stresses: the law takes them as forces, which is told as what it is.
TEST(CableDiscreteBeam, TakesItsCurveAsStressesTimesTheAreaOfItsSection) {
  Model model(
      "*SECTION_BEAM\n1,6\n,,,2.0\n*SECTION_BEAM\n2,6\n*PART\nstress\n1,1,71\n"
      "*PART\nforce\n2,1,72\n*PART\nbare\n3,2,73\n*PART\nnaught\n4,1,74\n"
      "*MAT_CABLE_DISCRETE_BEAM\n71,1e-6,200000.0,9\n*MAT_CABLE_DISCRETE_BEAM\n72,1e-6,-500.0,9\n"
      "*MAT_CABLE_DISCRETE_BEAM\n73,1e-6,200000.0,9\n*MAT_CABLE_DISCRETE_BEAM\n74,1e-6,0.0,9\n"
      "*DEFINE_CURVE\n9,0,1.0,3.0\n0.0,0.0\n1.0,100.0\n");
  model.Convert();
  // A modulus of 0 is not negative: the curve still gives stresses.
  for (const uint32_t id : {71u, 74u})
    EXPECT_THAT(FactorsOf(model, model.Find("/MAT", id).Ref("fct_ID11")), ElementsAre(1, 6, 0, 0))
        << id;
  // Forces as they stand, where E is the stiffness, and where no area makes forces of stresses.
  for (const uint32_t id : {72u, 73u}) EXPECT_EQ(model.Find("/MAT", id).Ref("fct_ID11").id(), 9u);
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(
                  239, "*MAT_CABLE_DISCRETE_BEAM 73: the *SECTION_BEAM 2 of its part gives no "
                       "cable area CA, by which LS-DYNA makes the stresses of its curve LCID 9 the "
                       "cable's force: the law takes the curve's stresses as forces, as of a unit "
                       "area.")));
}

// With a curve, LS-DYNA ignores E and adds the initial force to the force that the curve gives:
// F0 shifts the forces, whatever E and CA are, and shifts no strain.
TEST(CableDiscreteBeam, AddsItsInitialForceToTheForceOfItsCurve) {
  Model model(
      "*SECTION_BEAM\n1,6\n,,,2.0\n*PART\nstiff\n1,1,71\n*PART\nno modulus\n2,1,72\n"
      "*PART\nforce\n3,1,73\n*MAT_CABLE_DISCRETE_BEAM\n71,1e-6,200.0,9,50.0\n"
      "*MAT_CABLE_DISCRETE_BEAM\n72,1e-6,0.0,9,50.0\n"
      "*MAT_CABLE_DISCRETE_BEAM\n73,1e-6,-500.0,9,50.0\n"
      "*DEFINE_CURVE\n9\n0.0,0.0\n0.1,1.0\n0.2,1.5\n");
  model.Convert();
  // Stresses by strain times CA 2, and 50 more; where E gives the stiffness, forces.
  for (const auto& [id, area] : {std::pair{71u, 2.0}, {72u, 2.0}, {73u, 1.0}}) {
    const Target curve = model.Find("/MAT", id).Ref("fct_ID11");
    EXPECT_THAT(curve.Reals("points"), ElementsAre(0, 0, 0.1, 1, 0.2, 1.5)) << id;
    EXPECT_THAT(FactorsOf(model, curve), ElementsAre(1, area, 0, 50)) << id;
  }
  // Nor is a stiffness lost where E is 0: the curve gives the force.
  EXPECT_THAT(model.Messages(),
              testing::Not(testing::Contains(testing::Pair(testing::_, testing::HasSubstr("F0")))));
  EXPECT_THAT(model.Messages(), testing::Not(testing::Contains(testing::Key(55))));
}

TEST(CableDiscreteBeam, OfNoModulusOnAPartWithoutASectionPullsAtAUnitStiffness) {
  // A modulus that is not negative is no stiffness of its own: without a section to give an area
  // the stiffness is 1, and the initial force shifts the curve by F0 over it.
  Model model("*PART\nloose\n1,,71\n*MAT_CABLE_DISCRETE_BEAM\n71,1e-6,0.0,,800.0\n");
  model.Convert();
  const Target made = model.Find("/MAT", 71).Ref("fct_ID11");
  EXPECT_THAT(made.Reals("points"), ElementsAre(-1, 0, 0, 0, 1, 1));
  EXPECT_THAT(FactorsOf(model, made), ElementsAre(1, 1, -800, 0));
  EXPECT_THAT(model.Messages(), testing::Not(testing::Contains(testing::Key(55))));
}

TEST(ElasticSpringDiscreteBeam, ScalesItsForceCurveByTheStiffness) {
  Model model(DiscreteBeams({74, 75}) +
              "*MAT_ELASTIC_SPRING_DISCRETE_BEAM_TITLE\nspring\n74,1e-6,2.0,1.0,,0.3,0.4\n"
              "9,8,0.5,0.6,0.7,8\n"
              "*MAT_074\n75,1e-6,0.0,50.0,,0.1,0.2\n"
              "*DEFINE_CURVE_TITLE\nfd\n9,0,0.0,0.0,0.0,0.5\n0.0,0.0\n1.0,1.0\n"
              "*DEFINE_CURVE\n8\n0.0,1.0\n1.0,1.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 74);
  EXPECT_EQ(law.keyword(), "/MAT/LAW113");
  EXPECT_THAT(law, HasValues({{"Mat_Name_OR_LawNo", 2},
                              {"A1", 1},
                              {"F1", 1},
                              {"Hscale1", 1},
                              {"DeltaMin1", -0.3},
                              {"DeltaMax1", 0.4},
                              {"fct_ID51", 8},
                              {"fct_ID21", 8},
                              {"Dcoeft1", 0.7},
                              {"B1", 0.6},
                              {"E1", 0.5},
                              {"K1", 0}}));
  const Target copied = law.Ref("fct_ID11");
  EXPECT_EQ(copied.title(), "fd_Duplicate");
  EXPECT_THAT(FactorsOf(model, copied), ElementsAre(1, 2, 0, 2));

  const Target unit = model.Find("/MAT", 75).Ref("fct_ID11");
  EXPECT_THAT(unit.Reals("points"), ElementsAre(-1, -1, 0, 0, 1, 1));
  EXPECT_THAT(FactorsOf(model, unit), ElementsAre(1, 1, 0, 50));
}

TEST(SpringLaws, OnElementsThatTakeNoSpringAreTold) {
  // Discrete beam laws and discrete element springs, on a part of each kind of element: only the
  // discrete beam and the discrete element take them; any other part is told and left without.
  const std::string sections =
      "*SECTION_SHELL\n1\n1.0\n*SECTION_SOLID\n2\n*SECTION_BEAM\n3,1\n1.0,1.0\n"
      "*SECTION_BEAM\n4,6\n*SECTION_DISCRETE\n5\n";
  // The discrete element comes first: the law that it makes is not shared with the others.
  const std::vector<std::string> beam_laws_off = {"*SECTION_SHELL", "*SECTION_SOLID",
                                                  "*SECTION_BEAM of ELFORM 1"};
  std::vector<std::string> spring_laws_off = beam_laws_off;
  spring_laws_off.push_back("*SECTION_BEAM of ELFORM 6");
  const struct {
    const char* material;
    bool is_discrete_beam_law;
  } cases[] = {
      {"*MAT_LINEAR_ELASTIC_DISCRETE_BEAM\n7,1e-6,100.0\n\n", true},
      {"*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM\n7,1e-6\n", true},
      {"*MAT_SPRING_ELASTIC\n7,50.0\n", false},
      {"*MAT_S07\n7,10.0,20.0,0.5\n", false},
  };
  for (const auto& [material, is_discrete_beam_law] : cases) {
    SCOPED_TRACE(material);
    std::string deck = sections + material;
    for (int part : {5, 4, 1, 2, 3}) deck += Printf("*PART\np\n%d,%d,7\n", part, part);
    Model model(deck);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (number != 70) continue;
      EXPECT_THAT(text, testing::HasSubstr(" 7 is not made for the elements of part "));
      told.push_back(text.substr(text.find("whose section is ") + 17,
                                 text.find(';') - text.find("whose section is ") - 17));
    }
    EXPECT_EQ(told, is_discrete_beam_law ? beam_laws_off : spring_laws_off);
    for (int part = 1; part <= 5; ++part) {
      const bool takes = part == 5 || (part == 4 && is_discrete_beam_law);
      EXPECT_EQ(model.Find("/PART", part).Id("mat_ID") != 0, takes) << part;
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
