#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

/// A weld of one solid in part 1, of material 5, and part 2 without elements on material 6.
std::string Welds(const std::string& materials) {
  return "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n"
         "*PART\nweld\n1,1,5\n*PART\nempty\n2,1,6\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,5,5,5\n"
         "*SECTION_SOLID\n1\n"
         "*DEFINE_CURVE\n12\n0.0,300.0\n1.0,400.0\n*DEFINE_TABLE_2D\n30\n0.001,21\n1.0,22\n100.0,"
         "23\n"
         "*DEFINE_TABLE_2D\n32,10.0,0.5\n0.0,21\n1.0,22\n"
         // The curves of a plain table follow it directly.
         "*DEFINE_TABLE\n31\n0.002\n2.0\n200.0\n"
         "*DEFINE_CURVE\n21\n0.0,300.0\n1.0,400.0\n*DEFINE_CURVE\n22\n0.0,310.0\n1.0,410.0\n"
         "*DEFINE_CURVE\n23\n0.0,320.0\n1.0,420.0\n" +
         materials;
}

TEST(SpotWeld, IsLaw59WithItsBilinearYieldCurveAndConnectionFailure) {
  Model model(
      Welds("*MAT_SPOTWELD_TITLE\nweld\n5,7.8e-9,210000.0,0.3,250.0,1000.0\n0.05\n"
            "*MAT_100\n6,7.8e-9,210000.0,0.3,250.0,1000.0\n0.05\n"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW59");
  EXPECT_THAT(law,
              HasValues({{"RHO_I", 7.8e-9}, {"E", 210000}, {"G", 210000 / 2.6}, {"NB_funct", 1}}));
  const Target curve = law.Ref(At("YFun_IDN", 0));
  EXPECT_EQ(curve.title(), "weld");
  EXPECT_THAT(curve.Reals("points"), ElementsAre(0, 250, 1, 1250));
  EXPECT_EQ(law.Ref(At("YFun_IDT", 0)).id(), curve.id());
  EXPECT_THAT(law.Reals("SR_reference"), ElementsAre(0));
  EXPECT_THAT(law.Reals("Fscale_yield"), ElementsAre(1));

  const std::vector<Target> failures = model.All("/FAIL/CONNECT");
  ASSERT_THAT(failures, SizeIs(1));
  EXPECT_THAT(failures[0],
              HasValues({{"mat_id", 5}, {"EPSILON_MAXN", 0.05}, {"EPSILON_MAXT", 0.05}}));
  // A part without solids makes no weld law.
  EXPECT_FALSE(model.Find("/MAT", 6));
}

TEST(SpotWeld, TakesItsYieldCurvesFromACurveOrATable) {
  struct Case {
    const char* sigy;
    std::vector<double> functions;
    std::vector<double> rates;
  };
  const Case cases[] = {{"-12", {12}, {0}},
                        {"-30", {21, 22, 23}, {0.001, 1, 100}},
                        // A plain table takes the curves that follow it.
                        {"-31", {21, 22, 23}, {0.002, 2, 200}},
                        // A table's values are offset, then scaled.
                        {"-32", {21, 22}, {5, 15}},
                        {"0.0", {}, {}}};
  for (const Case& c : cases) {
    Model model(Welds(std::string("*MAT_SPOTWELD\n5,7.8e-9,210000.0,,") + c.sigy + "\n0.0\n"));
    model.Convert();
    const Target law = model.Find("/MAT/LAW59", 5);
    // Without Poisson's ratio the shear modulus is half of E.
    EXPECT_THAT(law, HasValues({{"G", 105000}, {"NB_funct", c.functions.size()}})) << c.sigy;
    std::vector<double> functions;
    for (size_t i = 0; i < c.functions.size(); ++i)
      functions.push_back(law.Ref(At("YFun_IDN", i)).id());
    EXPECT_EQ(functions, c.functions) << c.sigy;
    EXPECT_EQ(law.Reals(Maybe("SR_reference")), c.rates) << c.sigy;
    EXPECT_THAT(model.All("/FAIL/CONNECT"), SizeIs(1));
  }
}

TEST(SpotWeld, WithoutAYieldStressIsElasticAndTellsItsHardening) {
  // A SIGY of 0 makes no yield curve, so the law never yields: an EH it would harden by is lost.
  const struct {
    std::string yield_and_hardening;
    std::vector<std::string> told;
  } cases[] = {{"0.0,1000.0", {"EH"}}, {",1000.0", {"EH"}}, {"0.0,0.0", {}}, {"250.0,1000.0", {}}};
  for (const auto& c : cases) {
    Model model(Welds("*MAT_SPOTWELD\n5,7.8e-9,210000.0,0.3," + c.yield_and_hardening + "\n0.05\n"));
    model.Convert();
    EXPECT_TRUE(model.Find("/MAT/LAW59", 5)) << c.yield_and_hardening;
    EXPECT_EQ(model.ToldFields(), c.told) << c.yield_and_hardening;
  }
}

TEST(SpotWeld, DamageFailureFormIsAPlainWeldAndSaysSo) {
  Model model(
      Welds("*MAT_SPOTWELD_DAMAGE-FAILURE_TITLE\nweld\n5,7.8e-9,210000.0,0.3,250.0,1000.0\n"
            "0.07,1.0e4,2.0e4,3.0e4\n0.2678,456.7,567.8,,,,,4.0\n"
            "*MAT_100\n6,7.8e-9,210000.0,0.3,250.0,1000.0\n0.05\n"));
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW59", 5),
              HasValues({{"RHO_I", 7.8e-9}, {"E", 210000}, {"NB_funct", 1}}));
  const std::vector<Target> failures = model.All("/FAIL/CONNECT");
  ASSERT_THAT(failures, SizeIs(1));
  // The card of failure by stresses gives the plastic strain at failure.
  EXPECT_THAT(failures[0],
              HasValues({{"mat_id", 5}, {"EPSILON_MAXN", 0.2678}, {"EPSILON_MAXT", 0.2678}}));
  // The damage card is read as the weld's, not as another material.
  EXPECT_THAT(model.All("/MAT"), SizeIs(1));
  // The other strain, the stresses at failure and the filtering are told, and without a cluster
  // of hexahedral welds the forces at failure as well.
  EXPECT_THAT(model.MessageNumbers(), testing::Contains(32u));
  EXPECT_THAT(test::FieldsNotConverted(model),
              ElementsAre("EFAIL", "NRR", "NRS", "NRT", "SIGAX", "SIGTU", "NF"));
}

TEST(SpotWeld, DamageFailureFormTellsTheFilteringOfEachCardByItsOwnValue) {
  // Card 2 filters over 3 force vectors; card 3's NF, blank or 0 (its default), filters nothing
  // and is not told, whatever card 2 gives. Each NF given is told once.
  const struct {
    const char* nf_of_card_3;
    size_t told;
  } cases[] = {{"", 1}, {"0.0", 1}, {"4.0", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nf_of_card_3);
    Model model(Welds(
        "*MAT_SPOTWELD_DAMAGE-FAILURE\n5,7.8e-9,210000.0,0.3,250.0,1000.0\n"
        "0.07,,,,,,,3.0\n0.2678,456.7,567.8,,,,," + std::string(c.nf_of_card_3) + "\n"));
    model.Convert();
    EXPECT_EQ(std::ranges::count(test::FieldsNotConverted(model), "NF"), c.told);
  }
}

TEST(SpotWeld, OnAPartWhoseElementsTakeNoWeldIsTold) {
  // A shell part takes no weld; a spot weld beam takes its values in its property.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*CONTROL_UNITS\nmm,sec,mtrc_ton\n"
      "*PART\nshell\n1,1,5\n*PART\nweld beam\n2,2,5\n*SECTION_SHELL\n1\n1.0\n"
      "*SECTION_BEAM\n2,9,,,1\n5.0,5.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n2,2,1,2,3\n"
      "*MAT_SPOTWELD\n5,7.8e-9,210000.0,0.3,250.0,1000.0\n0.05\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(
                  70, HasSubstr("*MAT_SPOTWELD 5 is not made for the elements of "
                                "part 1, whose section is *SECTION_SHELL"))));
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 0}}));
  EXPECT_EQ(model.Find("/PART", 2).Ref("prop_ID").keyword(), "/PROP/TYPE13");
}

TEST(SpotWeld, WithoutAShearModulusIsReportedAndMakesNothing) {
  // A Poisson's ratio of -1 leaves E / (2 (1 + PR)) without a value; the part of the weld
  // solid, left without a material, is told at its card.
  Model model(
      Welds("*MAT_SPOTWELD\n5,7.8e-9,210000.0,-1.0,250.0,1000.0\n0.05\n"
            "*MAT_100\n6,7.8e-9,210000.0,0.3,250.0,1000.0\n0.05\n"));
  model.Convert();
  EXPECT_THAT(model.All("/MAT"), IsEmpty());
  EXPECT_THAT(model.All("/FAIL"), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(55, 193));
}

}  // namespace
}  // namespace quarion::sdiD2Q
