#include <cmath>
#include <optional>

#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Dimension;
using test::HasValues;
using test::kOtherUnits;
using test::Model;
using test::MovedPoints;
using test::UnitRatios;
using testing::Contains;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Gt;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pointwise;
using testing::SizeIs;

// One shell of part 1. Segment set 1 and part set 1 share their id, so the set pass renumbers one
// of them, and each airbag must find the kind that its SIDTYP names.
const std::string kBag =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
    "*PART\nfabric\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n"
    "*SET_SEGMENT\n1\n1,2,3,4\n*SET_PART_LIST\n1\n1\n";

/// The id of the /SET/GENERAL that the set 1 of that kind became.
double SetOf(Model& model, std::string_view kind) { return model.ConvertedFrom(kind, 1).id(); }

std::vector<double> PointsOf(const Target& function) { return function.Reals("points"); }

TEST(SimpleAirbags, KeepTheirGasInflowAndConstantVent) {
  // SIDTYP 1: the part set. The vent has a constant area and shape factor.
  Model model(kBag +
              "*DEFINE_CURVE\n5\n0,0\n0.01,2.5\n"
              "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,driver\n1,1\n"
              "1736.0,2430.0,1200.0,5,0.7,0.02,1.0e5,3.8e-6\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target volume = model.Find("/MONVOL/AIRBAG1", 7);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume.title(), "driver");
  EXPECT_NE(SetOf(model, "*SET_PART"), SetOf(model, "*SET_SEGMENT"));
  EXPECT_THAT(volume, HasValues({{"surf_IDex", SetOf(model, "*SET_PART")},
                                 {"Pext", 1.0e5},
                                 {"T0", 295.0},
                                 {"Nvent", 1},
                                 {"Njet", 1}}));
  EXPECT_THAT(volume.Reals("Avent"), Pointwise(DoubleNear(1e-12), {0.7 * 0.02}));

  const Target gas = volume.Ref("mat_ID");
  EXPECT_EQ(gas.keyword(), "/MAT/GAS/CSTA");
  EXPECT_THAT(gas, HasValues({{"MGAS_TYPE", 4}, {"Cp", 2430.0}, {"Cv", 1736.0}}));

  const Target injector = volume.Ref(At("inject_ID", 0));
  EXPECT_EQ(injector.keyword(), "/PROP/INJECT1");
  EXPECT_THAT(injector, HasValues({{"N_gases", 1}, {"Iflow", 1}}));
  EXPECT_THAT(injector.Ids("Mat_ID"), ElementsAre(gas.id()));
  EXPECT_THAT(injector.Ids("fun_ID_M"), ElementsAre(5u));
  const Target temperature = injector.Ref(At("fun_ID_T", 0));
  EXPECT_THAT(PointsOf(temperature), ElementsAre(0, 1200, 1, 1200));
  // Each made entity is traced to the airbag.
  const std::string report = model.Report();
  for (const Target& made : {volume, gas, injector, temperature}) {
    EXPECT_THAT(report,
                HasSubstr(Printf("*AIRBAG_SIMPLE_AIRBAG_MODEL_ID (7)  driver\n    is mapped "
                                 "to\n        %s (%u)",
                                 made.keyword(), made.id())));
  }
}

struct VentCase {
  std::string name;
  std::string cards;  // The second and third cards of the airbag.
  double avent;
  std::string_view function_key;
  /// The points of a new vent function and its factors; none when the source curve is referred to.
  std::vector<double> points;
  std::map<std::string, double> factors;
  uint32_t source_curve = 0;
};

TEST(SimpleAirbags, VentThroughScaledAndOffsetCurves) {
  // Curve 21 is an area, 22 a shape factor, 23 a mass flow out; each has scales and offsets.
  const std::string curves =
      "*DEFINE_CURVE\n21,0,2.0,3.0,0.5,0.1\n0,1\n1,2\n"
      "*DEFINE_CURVE\n22,0,1.0,2.0,0,0.5\n1,0\n3,1\n"
      "*DEFINE_CURVE\n23,0,1.0,4.0,0,1.0\n0,0\n1,1\n";
  const std::vector<VentCase> cases = {
      {"area curve without ambient pressure",
       "0,0,300,0,0.7,-21,0,0\n",
       0.7,
       "fct_IDP",
       {},
       {},
       21},
      // The curve is of the absolute pressure, the function of the pressure above ambient.
      {"area curve shifted by the ambient pressure",
       "0,0,300,0,0.7,-21,1.0e5,0\n",
       0.7,
       "fct_IDP",
       {0, 1, 1, 2},
       {{"Ascalex", 2}, {"Fscaley", 3}, {"Ashiftx", 1 - 1.0e5}, {"Fshifty", 0.3}}},
      {"shape factor curve", "0,0,300,0,-22,0.02,0,0\n", 0.02, "fct_IDP", {}, {}, 22},
      // The shape factor 2(y + 0.5) of the absolute pressure, at an area of 0.02.
      {"shape factor curve shifted by the ambient pressure",
       "0,0,300,0,-22,0.02,1.0e5,0\n",
       0.02,
       "fct_IDP",
       {1, 0, 3, 1},
       {{"Ascalex", 1}, {"Fscaley", 2}, {"Ashiftx", -1.0e5}, {"Fshifty", 1}}},
      // Area at x = 2(x + 0.5): 1, 3 with 3(y + 0.1): 3.3, 6.3; shape factor at those abscissas,
      // 2(y + 0.5) between (1, 1) and (3, 3): 1 and 3.
      {"area and shape factor curves",
       "0,0,300,0,-22,-21,50,0\n",
       1,
       "fct_IDP",
       {1, 3.3, 3, 18.9},
       {{"Ascalex", 1}, {"Fscaley", 1}, {"Ashiftx", -50}, {"Fshifty", 0}}},
      // The mass flow 4(y + 1) out becomes a volume flow through the density 2.
      {"outflow",
       "0,0,300,0,0,0,0,2.0\n23\n",
       1,
       "fct_IDvvh",
       {0, 0, 1, 1},
       {{"Ascalex", 1}, {"Fscaley", 2}, {"Ashiftx", 0}, {"Fshifty", 2}}},
      // The outflow is against the pressure above ambient already.
      {"outflow with an ambient pressure",
       "0,0,300,0,0,0,1.0e5,2.0\n23\n",
       1,
       "fct_IDvvh",
       {0, 0, 1, 1},
       {{"Ascalex", 1}, {"Fscaley", 2}, {"Ashiftx", 0}, {"Fshifty", 2}}},
  };
  for (const VentCase& vent : cases) {
    SCOPED_TRACE(vent.name);
    Model model(kBag + curves + "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n" + vent.cards);
    model.Convert();
    const Target volume = model.Find("/MONVOL/AIRBAG1", 8);
    EXPECT_THAT(volume, HasValues({{"surf_IDex", SetOf(model, "*SET_SEGMENT")}, {"Nvent", 1}}));
    EXPECT_THAT(volume.Reals("Avent"), Pointwise(DoubleNear(1e-12), {vent.avent}));
    EXPECT_EQ(volume.Int(Maybe(At("Iform", 0))), vent.function_key == "fct_IDvvh" ? 2 : 0);
    const Target function = volume.Ref(At(vent.function_key, 0));
    ASSERT_TRUE(function);
    if (vent.source_curve) {
      EXPECT_EQ(function.id(), vent.source_curve);
      continue;
    }
    EXPECT_THAT(PointsOf(function), Pointwise(DoubleNear(1e-12), vent.points));
    EXPECT_THAT(function.Ref(Maybe("SUBGRP_MOVE_FUNCT")), HasValues(vent.factors));
    // CV 0: a gas of molar heat capacity.
    EXPECT_EQ(volume.Ref("mat_ID").keyword(), "/MAT/GAS/MOLE");
  }
}

TEST(SimpleAirbags, LetTheirOutflowCurveOutBesideAnyGasAndVent) {
  // Curve 23 is the mass 4(y + 1) that flows out, against the pressure above ambient. It leaves
  // as a volume at the density RO 2.0, or MW PE / TEXT / GASC, whatever the gas and the vent.
  const std::string curve = "*DEFINE_CURVE\n23,0,1.0,4.0,0,1.0\n0,0\n1,1\n";
  struct Case {
    std::string name, cards;
    std::vector<double> avent;  // the orifice's first where there is one; the outflow's last
    double density;
  };
  const std::vector<Case> cases = {
      {"heat capacities and an orifice",
       "1736,2430,1200,0,0.7,0.02,1.0e5,2.0\n23\n",
       {0.014, 1},
       2.0},
      {"heat capacities without an area", "1736,2430,1200,0,0.7,0,1.0e5,2.0\n23\n", {1}, 2.0},
      {"molar heat capacities and an orifice",
       "0,0,300,0,0.7,0.02,1.0e5,0\n23,300,29.0,0.1,0.029,8.314\n",
       {0.014, 1},
       0.029 * 1.0e5 / 300 / 8.314},
  };
  for (const Case& bag : cases) {
    SCOPED_TRACE(bag.name);
    Model model(kBag + curve + "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n" + bag.cards);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const Target volume = model.Find("/MONVOL/AIRBAG1", 8);
    const size_t outflow = bag.avent.size() - 1;
    EXPECT_THAT(volume, HasValues({{"Nvent", static_cast<int>(bag.avent.size())}}));
    EXPECT_THAT(volume.Reals("Avent"), Pointwise(DoubleNear(1e-12), bag.avent));
    EXPECT_EQ(volume.Int(At("Iform", outflow)), 2);
    if (outflow == 1) {
      EXPECT_EQ(volume.Int(At("Iform", 0)), 0);
      EXPECT_EQ(volume.Id(Maybe(At("fct_IDvvh", 0))), 0u);
    }
    const Target function = volume.Ref(At("fct_IDvvh", outflow));
    ASSERT_TRUE(function);
    EXPECT_THAT(PointsOf(function), ElementsAre(0, 0, 1, 1));
    EXPECT_THAT(function.Ref("SUBGRP_MOVE_FUNCT"),
                HasValues({{"Fscaley", 4 / bag.density}, {"Fshifty", 4 / bag.density}}));
  }

  // Without a density the curve cannot be made a volume flow: the bag keeps its orifice and the
  // loss is an error; a curve that the deck lacks is told.
  Model lost(kBag + curve + "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n" +
             "1736,2430,1200,0,0.7,0.02,1.0e5,0\n23\n" +
             "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n9,other\n1,0\n" +
             "1736,2430,1200,0,0.7,0.02,1.0e5,2.0\n24\n");
  lost.Convert();
  ASSERT_THAT(lost.MessageNumbers(), ElementsAre(50, 185));
  EXPECT_THAT(lost.Messages()[0].second, HasSubstr("(bag): the field LOU is not converted"));
  for (const uint32_t id : {8u, 9u}) {
    const Target volume = lost.Find("/MONVOL/AIRBAG1", id);
    EXPECT_THAT(volume, HasValues({{"Nvent", 1}}));
    EXPECT_THAT(volume.Reals("Avent"), Pointwise(DoubleNear(1e-12), {0.014}));
  }
}

TEST(SimpleAirbags, TellVentCurvesThatTheDeckLacks) {
  // A negative area or shape factor names a curve: one that the deck lacks makes no vent, and is
  // told.
  for (const std::string cards :
       {"1736,2430,1200,0,0.7,-99,1.0e5,2.0\n", "1736,2430,1200,0,-98,0.02,1.0e5,2.0\n"}) {
    SCOPED_TRACE(cards);
    Model model(kBag + "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n" + cards);
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(185));
    EXPECT_THAT(model.Messages()[0].second, HasSubstr("curve"));
    EXPECT_THAT(model.Find("/MONVOL/AIRBAG1", 8), HasValues({{"Nvent", 0}}));
  }
}

TEST(SimpleAirbags, VentNothingThroughACurveWhoseOtherFactorIsZero) {
  // The vent is area times shape factor: a curve of one beside a 0 of the other opens none.
  const std::string curves = "*DEFINE_CURVE\n21\n0,1\n1,2\n*DEFINE_CURVE\n22\n1,0\n3,1\n";
  for (const std::string cards : {"0,0,300,0,0,-21,0,0\n", "0,0,300,0,-22,0,0,0\n"}) {
    SCOPED_TRACE(cards);
    Model model(kBag + curves + "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n" + cards);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const Target volume = model.Find("/MONVOL/AIRBAG1", 8);
    EXPECT_THAT(volume, HasValues({{"Nvent", 0}}));
    EXPECT_EQ(volume.Id(Maybe(At("fct_IDP", 0))), 0u);
  }
}

TEST(SimpleAirbags, WithoutVentOrInflowCurve) {
  // No area, no curves: no vent; LCID 0: no mass flow; the ambient temperature computes the
  // density, which matters only for an outflow curve.
  Model model(
      kBag + "*AIRBAG_SIMPLE_AIRBAG_MODEL\n1,0\n0,0,900,0,0,0,1.0e5,0\n0,0,29.0,0.1,0.029,8.314\n");
  model.Convert();
  const std::vector<Target> volumes = model.All("/MONVOL/AIRBAG1");
  ASSERT_THAT(volumes, SizeIs(1));
  EXPECT_THAT(volumes[0], HasValues({{"Nvent", 0}, {"T0", 295.0}}));
  const Target gas = volumes[0].Ref("mat_ID");
  EXPECT_THAT(gas, HasValues({{"MGAS_TYPE", 2}, {"Cpa", 29.0}, {"Cpb", 0.1}, {"MW", 0.029}}));
  const Target injector = volumes[0].Ref(At("inject_ID", 0));
  EXPECT_THAT(injector.Ids(Maybe("fun_ID_M")), IsEmpty());
  EXPECT_THAT(PointsOf(injector.Ref(At("fun_ID_T", 0))), ElementsAre(0, 900, 1, 900));
}

TEST(ClosedAirbags, GiveGasAndPressureVolumesListedInOneTimeHistory) {
  Model model(kBag +
              "*DEFINE_CURVE\n9\n0,0\n2,1.0e5\n"
              "*AIRBAG_ADIABATIC_GAS_MODEL_ID\n3,closed\n1,0\n0.5,0,1.4,2.0e5,1.0e5\n"
              "*AIRBAG_ADIABATIC_GAS_MODEL_ID\n4,unscaled\n1,1\n0,0,1.4,2.0e5,1.0e5\n"
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n5,curve\n1,1\n0,0,9\n"
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n6,coefficient\n1,1\n2.0e5,0\n"
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n10,over time\n1,0\n-9,0\n"
              "*DATABASE_ABSTAT\n0.001\n*DATABASE_ABSTAT\n0.002\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const double segments = SetOf(model, "*SET_SEGMENT"), parts = SetOf(model, "*SET_PART");
  EXPECT_THAT(
      model.Find("/MONVOL/GAS", 3),
      HasValues({{"Gamma", 1.4}, {"Pext", 1.0e5}, {"Pini", 1.0e5}, {"surf_IDex", segments}}));
  EXPECT_THAT(model.Find("/MONVOL/GAS", 4), HasValues({{"Pini", 2.0e5}, {"surf_IDex", parts}}));

  EXPECT_THAT(model.Find("/MONVOL/PRES", 5), HasValues({{"Itypfun", 2}, {"fct_ID", 9}}));
  EXPECT_THAT(model.Find("/MONVOL/PRES", 10),
              HasValues({{"Itypfun", 3}, {"fct_ID", 9}, {"surf_IDex", segments}}));
  const Target coefficient = model.Find("/MONVOL/PRES", 6);
  EXPECT_EQ(coefficient.Int(Maybe("Itypfun")), 0);
  const std::vector<double> law = PointsOf(coefficient.Ref("fct_ID"));
  ASSERT_THAT(law, SizeIs(54));
  EXPECT_THAT(std::vector<double>(law.begin(), law.begin() + 2), ElementsAre(0.0001, 20));
  EXPECT_THAT(std::vector<double>(law.end() - 2, law.end()), ElementsAre(10000, 2.0e9));

  const std::vector<Target> histories = model.All("/TH/MONV");
  ASSERT_THAT(histories, SizeIs(1));
  EXPECT_EQ(histories[0].title(), "TH-MONV");
  EXPECT_THAT(histories[0].Texts("var"), ElementsAre("DEF", "GAS"));
  EXPECT_THAT(histories[0].Ids("Obj"), ElementsAre(3u, 4u, 5u, 6u, 10u));
}

TEST(SimplePressureVolumes, ScaleTheirCoefficientCurveByBeta) {
  // CN -9: curve 9 gives the coefficient over time; BETA scales it, and 0 counts as 1.
  Model model(kBag +
              "*DEFINE_CURVE\n9\n0,0\n2,1.0e5\n"
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n11,scaled\n1,1\n-9,0.5\n"
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n12,unscaled\n1,1\n-9,0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MONVOL/PRES", 11),
              HasValues({{"Itypfun", 3}, {"fct_ID", 9}, {"Fscale", 0.5}}));
  EXPECT_THAT(model.Find("/MONVOL/PRES", 12),
              HasValues({{"Itypfun", 3}, {"fct_ID", 9}, {"Fscale", 1}}));
}

TEST(PressureAirbags, TellAPressureCurveThatTheDeckLacks) {
  // Curve 8 is missing: bag 13 falls back to its coefficient 2.0e5, bag 14 has no law over time,
  // and the load-curve bag 15 has no pressure. Each is told by the field that names the curve.
  Model model(kBag +
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n13,fallback\n1,1\n2.0e5,0,8\n"
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n14,over time\n1,1\n-8,0\n"
              "*AIRBAG_LOAD_CURVE_ID\n15,pressure\n1,1\n0.01,8\n");
  model.Convert();
  const auto messages = model.Messages();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185, 185, 185));
  for (const auto& [number, text] : messages) EXPECT_THAT(text, HasSubstr("curve 8"));
  EXPECT_THAT(messages[0].second, HasSubstr("13 (fallback) names curve 8, which does not exist, "
                                            "in its field LCID"));
  EXPECT_THAT(messages[1].second, HasSubstr("14 (over time) names curve 8, which does not exist, "
                                            "in its field CN"));
  const Target fallback = model.Find("/MONVOL/PRES", 13);
  EXPECT_EQ(fallback.Int(Maybe("Itypfun")), 0);
  const std::vector<double> law = PointsOf(fallback.Ref("fct_ID"));
  ASSERT_THAT(law, SizeIs(54));
  EXPECT_THAT(std::vector<double>(law.begin(), law.begin() + 2), ElementsAre(0.0001, 20));
  for (const uint32_t id : {14u, 15u}) {
    const Target volume = model.Find("/MONVOL/PRES", id);
    ASSERT_TRUE(volume) << id;
    EXPECT_EQ(volume.Id(Maybe("fct_ID")), 0u) << id;
  }
}

TEST(LoadCurveAirbags, FollowTheirScaledCurveFromTheirStartTime) {
  // The curve is 2(y + 0.5) at 10(x + 0.001); it starts at 0.01.
  Model model(kBag +
              "*DEFINE_CURVE\n9,0,10.0,2.0,0.001,0.5\n0,0\n0.002,1.0e4\n"
              "*AIRBAG_LOAD_CURVE_ID\n2,pressure\n1,1\n0.01,9\n"
              "*AIRBAG_LOAD_CURVE_ID\n3,early\n1,1\n-2.0,9\n"
              "*AIRBAG_LOAD_CURVE_ID\n4,no curve\n1,0\n0.01\n"
              "*DEFINE_CURVE\n10\n0,3.0e4\n1,3.0e4\n"
              "*AIRBAG_LOAD_CURVE_ID\n5,at -1\n1,1\n-1.0,10\n");
  model.Convert();
  const Target volume = model.Find("/MONVOL/PRES", 2);
  EXPECT_THAT(volume, HasValues({{"surf_IDex", SetOf(model, "*SET_PART")},
                                 {"Itypfun", 1},
                                 {"Ascalet", 0},
                                 {"Fscale", 0}}));
  const Target law = volume.Ref("fct_ID");
  EXPECT_THAT(PointsOf(law),
              Pointwise(DoubleNear(1e-9), std::vector<double>{-1, 0, 0.02, 1, 0.04, 2.0e4 + 1}));
  EXPECT_THAT(law.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 1}, {"Fscaley", 1}, {"Ashiftx", 0}, {"Fshifty", 0}}));
  // Starting before -1, the curve is not preceded by a point that would break its order.
  EXPECT_THAT(PointsOf(model.Find("/MONVOL/PRES", 3).Ref("fct_ID")),
              Pointwise(DoubleNear(1e-9), std::vector<double>{-1.99, 1, -1.97, 2.0e4 + 1}));
  // Starting at -1 itself, it needs no point in front: a second at -1 would make a jump there.
  EXPECT_THAT(PointsOf(model.Find("/MONVOL/PRES", 5).Ref("fct_ID")),
              ElementsAre(-1, 3.0e4, 0, 3.0e4));
  const Target bare = model.Find("/MONVOL/PRES", 4);
  EXPECT_EQ(bare.Id(Maybe("fct_ID")), 0u);
  EXPECT_EQ(bare.Id("surf_IDex"), SetOf(model, "*SET_SEGMENT"));
}

TEST(LinearFluidAirbags, HaveConstantOrCurveLawsAndGrowingTimeHistories) {
  Model model(kBag +
              "*DEFINE_CURVE\n4\n0,1\n1,2\n*DEFINE_CURVE\n5\n0,1\n1,3\n"
              "*AIRBAG_LINEAR_FLUID_ID\n11,water\n1,1\n2.2e9,1000,5,0,0,0,0,0\n0,0\n"
              "*AIRBAG_LINEAR_FLUID_ID\n12,oil\n1,1\n0,900,0,5,5,5,4,0\n3.0e6,5\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target water = model.Find("/MONVOL/LFLUID", 11);
  EXPECT_THAT(
      water, HasValues({{"surf_IDex", SetOf(model, "*SET_PART")}, {"Rho", 1000}, {"fct_Mtin", 5}}));
  EXPECT_EQ(water.Id(Maybe("Fct_Padd")), 0u);
  const Target bulk = water.Ref("fct_K"), limit = water.Ref("fct_Pmax");
  EXPECT_EQ(bulk.title(), "water_LCBULK");
  EXPECT_THAT(PointsOf(bulk), ElementsAre(0, 2.2e9, 1, 2.2e9));
  EXPECT_EQ(limit.title(), "water_P_LIMLC");
  EXPECT_THAT(PointsOf(limit), ElementsAre(0, 1.0e20, 1, 1.0e20));

  const Target oil = model.Find("/MONVOL/LFLUID", 12);
  EXPECT_THAT(oil, HasValues({{"surf_IDex", SetOf(model, "*SET_PART")},
                              {"fct_K", 4},
                              {"Fct_Mtout", 5},
                              {"Fct_Mpout", 5},
                              {"Fct_Padd", 5},
                              {"fct_Pmax", 5}}));

  const std::vector<Target> histories = model.All("/TH/MONV");
  ASSERT_THAT(histories, SizeIs(2));
  EXPECT_THAT(histories[0].Ids("Obj"), ElementsAre(11u));
  EXPECT_THAT(histories[1].Ids("Obj"), ElementsAre(11u, 12u));
  EXPECT_THAT(histories[1].Texts("var"), ElementsAre("DEF", "GAS"));
}

// Three shells: part 1 of an elastic material, parts 2 and 3 of fabrics. Fabric 34 leaks only
// through the bag's coefficients, fabric 35 by a leakage curve of its own (FAC -6, FVOPT 7).
const std::string kFabricBag =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
    "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
    "*MAT_FABRIC\n34,9e-10,10.0,20.0\n0.0\n,0,0,,,14.0\n\n\n5,,,5,,7\n"
    "*MAT_FABRIC\n35,9e-10,10.0,20.0\n0.0\n,0,-6,,,14.0,7\n\n\n5,,,5,,7\n"
    "*DEFINE_CURVE\n5\n0.0,0.0\n0.1,10.0\n*DEFINE_CURVE\n7\n0.0,0.0\n0.1,2.0\n"
    "*DEFINE_CURVE\n6,0,1.0,1.0,2.0e5\n0,0\n1.0e5,0.5\n"
    "*PART\nelastic\n1,1,1\n*PART\nplain fabric\n2,1,34\n*PART\nleaking fabric\n3,1,35\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n3,3,1,2,3,4\n"
    "*SET_SEGMENT\n1\n1,2,3,4\n*SET_PART_LIST\n1\n3,1,2,3\n";

/// The same bag with both fabrics of another formulation. The curves of a fabric's stresses come
/// on a card of FORM 4, 14 and -14 alone, and -14 adds a card of its coating.
std::string FabricBagOfForm(const std::string& form) {
  std::string fabrics = kFabricBag;
  const auto replace = [&](const std::string& text, const std::string& by) {
    for (size_t at = fabrics.find(text); at != std::string::npos;
         at = fabrics.find(text, at + by.size()))
      fabrics.replace(at, text.size(), by);
  };
  replace(",14.0", "," + form);
  if (form != "4.0" && form != "-14.0") replace("5,,,5,,7\n", "");
  if (form == "-14.0") replace("5,,,5,,7\n", "5,,,5,,7\n\n");
  return fabrics;
}

TEST(Airbags, WhoseInflowOrPressureActsInTheRelaxationAloneAreToldAndNotMade) {
  // LS-DYNA applies a curve of SIDR 1 in the dynamic relaxation alone: the run would fill the bag
  // through the whole of it. A bag of such a curve is told, as a load of one.
  const std::string bags[] = {
      "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,bag\n1,1\n1736.0,2430.0,1200.0,5,0.7,0.02,1.0e5\n",
      "*AIRBAG_LOAD_CURVE_ID\n7,bag\n1,1\n0.01,5\n",
      "*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0,0\n0,2.0e4,2\n"
      "0,0,,0.028,1.0,29,0.001,0\n0\n5,6,,0.04,0,30,0.003,0.0001\n0\n",
      "*AIRBAG_LINEAR_FLUID_ID\n7,bag\n1,1\n2.0e3,1.0e-9,5\n",
  };
  for (const std::string& bag : bags) {
    for (const std::string sidr : {"", "1"}) {
      SCOPED_TRACE(bag + sidr);
      Model model(kBag + "*DEFINE_CURVE\n5," + sidr + "\n0,0\n0.01,2.5\n" +
                  "*DEFINE_CURVE\n6\n0,800\n1,800\n" + bag);
      model.Convert();
      size_t volumes = 0;
      for (const char* kind :
           {"/MONVOL/AIRBAG1", "/MONVOL/PRES", "/MONVOL/COMMU1", "/MONVOL/LFLUID"})
        volumes += model.All(kind).size();
      EXPECT_EQ(volumes, sidr.empty() ? 1u : 0u);
      if (!sidr.empty()) {
        EXPECT_THAT(model.Messages().back(), testing::Pair(4, HasSubstr("names curve 5")));
      }
    }
  }
}

// A curve that a bag's field names and the deck lacks is told at the bag by that field, in every
// form, whether the field is on its card or read from another (LCC23 of minus a curve). A set
// SID that the deck lacks leaves the bag out (OnASetThatDoesNotExistAreToldAndNotMade).
TEST(Airbags, TellTheFieldThatNamesACurveOrSetThatTheDeckLacks) {
  const struct {
    std::string bag;
    std::string told;
  } cases[] = {
      {"*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,-77,0.01,0,0.5,0,0,0\n"
       "0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n5,6,,0.04,0,30,0.003,0.0001\n0\n",
       "curve 77, which does not exist, in its field LCC23"},
      {"*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,77,0.01,0,0.5,0,0,0\n"
       "0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n5,6,,0.04,0,30,0.003,0.0001\n0\n",
       "curve 77, which does not exist, in its field LCC23"},
      {"*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,77,0.2,0\n"
       "0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n5,6,,0.04,0,30,0.003,0.0001\n0\n",
       "curve 77, which does not exist, in its field LCP23"},
      {"*AIRBAG_LOAD_CURVE_ID\n7,bag\n1,1\n0.01,77\n",
       "curve 77, which does not exist, in its field LCID"},
      {"*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,bag\n1,1\n1736.0,2430.0,1200.0,77,0.7,0.02,1.0e5\n",
       "curve 77, which does not exist, in its field LCID"},
      {"*AIRBAG_LINEAR_FLUID_ID\n7,bag\n1,1\n,1.0e-9,5,0,0,0,77\n",
       "curve 77, which does not exist, in its field LCBULK"},
      {"*AIRBAG_LINEAR_FLUID_ID\n7,bag\n1,1\n2.0e3,1.0e-9,5,77\n",
       "curve 77, which does not exist, in its field LCOUTT"},
      {"*AIRBAG_LINEAR_FLUID_ID\n7,bag\n1,1\n2.0e3,1.0e-9,5\n0,77\n",
       "curve 77, which does not exist, in its field P_LIMLC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bag);
    Model model(kBag + "*DEFINE_CURVE\n5\n0,0\n0.01,2.5\n*DEFINE_CURVE\n6\n0,800\n1,800\n" +
                c.bag);
    model.Convert();
    std::vector<std::pair<uint32_t, std::string>> missing;
    for (const auto& message : model.Messages()) {
      if (message.first == 60 || message.first == 185) missing.push_back(message);
    }
    EXPECT_THAT(missing, ElementsAre(testing::Pair(185, HasSubstr(c.told))));
  }
}

// A bag's field that takes one curve, given a table of curves, is told at the bag by the field
// and refers to nothing: no function of the table's id, which is another or none.
TEST(Airbags, TellATableWhereTheirVolumeTakesACurveAndReferToNothing) {
  const std::string hybrid = "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n";
  const std::string gas = "0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n";
  const struct {
    std::string bag;
    const char* keyword;
    const char* field;
    const char* attribute;
    bool has_fabric = true;  // else the bag's own porosity goes through no part
  } cases[] = {
      {hybrid + "0.7,70,0.01,0,0.5,0,0.2,0\n" + gas, "/MONVOL/COMMU1", "LCC23", "fct_IDt"},
      {hybrid + "0.7,0,0.01,0,0.5,70,0.2,0\n" + gas, "/MONVOL/COMMU1", "LCP23", "ABG_fct_cps"},
      {hybrid + "0.7,0,0.01,0,0.5,0,0.2,70\n" + gas, "/MONVOL/COMMU1", "LCAP23", "ABG_fct_aps"},
      {hybrid + "0.7,0,0.01,0,0.5,70,0.2,0\n" + gas, "/MONVOL/COMMU1", "LCP23", "ABG_fct_cps",
       false},
      {hybrid + "0.6,0,-3,70\n" + gas, "/MONVOL/COMMU1", "LCA23", "fct_IDP"},
      {"*AIRBAG_LOAD_CURVE_ID\n20,bag\n1,1\n0.01,70\n", "/MONVOL/PRES", "LCID", "fct_ID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bag);
    Model model((c.has_fabric ? kFabricBag : kBag) +
                "*DEFINE_TABLE_2D\n70\n0.0,61\n1.0,62\n"
                "*DEFINE_CURVE\n61\n0.0,0.5\n1.0,0.6\n*DEFINE_CURVE\n62\n0.0,0.7\n1.0,0.8\n" +
                c.bag);
    model.Convert();
    const Target volume = model.Find(c.keyword, 20);
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume.Id(At(c.attribute, 0)), 0u);
    // Told once, where the bag's own porosity goes through no fabric too.
    std::vector<std::pair<uint32_t, std::string>> told;
    for (const auto& message : model.Messages()) {
      if (message.second.find("field " + std::string(c.field) + " ") != std::string::npos)
        told.push_back(message);
    }
    EXPECT_THAT(
        told,
        ElementsAre(testing::Pair(
            50, testing::AllOf(HasSubstr("field " + std::string(c.field) + " is not converted"),
                               HasSubstr("it names table 70, a *DEFINE_TABLE_2D, where " +
                                         std::string(c.keyword) + " 20 takes a curve"),
                               HasSubstr("no table in " + std::string(c.attribute))))));
  }
}

TEST(HybridAirbags, MixTheInitialGasesAndInjectOneGasPerFlowingRow) {
  // Air of 79 % nitrogen and 21 % oxygen, and an inflator gas whose flow, 2(y) at x + 0.001,
  // begins at 0.005.
  Model model(kFabricBag +
              "*DEFINE_CURVE\n11,0,1.0,2.0,0.001\n0,0\n0.004,0\n0.005,2.0\n0.03,2.0\n"
              "*DEFINE_CURVE\n12\n0,800\n1,800\n"
              "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n"
              "0.7,0,0.01,0,0.5,0,0.2,0\n0,2.0e4,3\n"
              "0,0,,0.028,0.79,29,0.001,0\n0\n"
              "0,0,,0.032,0.21,29.5,0.002,0\n0\n"
              "11,12,,0.04,0,30,0.003,0.0001\n0\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  const Target volume = model.Find("/MONVOL/COMMU1", 20);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume, HasValues({{"surf_IDex", SetOf(model, "*SET_PART")},
                                 {"PEXT", 1.0e5},
                                 {"T0", 300},
                                 {"Njet", 1},
                                 {"Nvent", 1},
                                 {"Ittf", 3}}));
  const Target mixture = volume.Ref("mat_ID");
  EXPECT_EQ(mixture.title(), "hybrid_INITIALLY_GAS_MIXTURE");
  EXPECT_THAT(mixture, HasValues({{"MGAS_TYPE", 2},
                                  {"MW", 0.79 * 0.028 + 0.21 * 0.032},
                                  {"Cpa", 0.79 * 29 + 0.21 * 29.5},
                                  {"Cpb", 0.79 * 0.001 + 0.21 * 0.002}}));

  const Target injector = volume.Ref(At("inject_ID", 0));
  EXPECT_THAT(injector, HasValues({{"N_gases", 1}, {"Iflow", 1}}));
  const Target inflator = injector.Ref(At("Mat_ID", 0));
  EXPECT_EQ(inflator.title(), "hybrid_GAS_3");
  // LS-DYNA gives no terms in the cube and the inverse square of the temperature.
  EXPECT_THAT(inflator,
              HasValues({{"MW", 0.04}, {"Cpa", 30}, {"Cpc", 0.0001}, {"Cpd", 0}, {"Cpe", 0}}));
  const Target flow = injector.Ref(At("fun_ID_M", 0));
  EXPECT_EQ(flow.title(), "hybrid_curve_LCIDM_11");
  // The sensor starts the injector when the flow begins, and the functions begin with it.
  EXPECT_THAT(flow.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 1}, {"Fscaley", 2}, {"Ashiftx", 0.001 - 0.005}}));
  EXPECT_THAT(injector.Ref(At("fun_ID_T", 0)).Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ashiftx", -0.005}}));
  EXPECT_THAT(volume.Ref(At("sens_ID", 0)), HasValues({{"Tdelay", 0.005}}));

  // The vent: its area times its coefficient.
  EXPECT_THAT(volume.Reals("Avent"), Pointwise(DoubleNear(1e-12), {0.007}));
  EXPECT_THAT(volume.Reals("ABG_dPdef"), ElementsAre(2.0e4));
  EXPECT_THAT(volume.Texts("vent_title"), ElementsAre("Venting surface_1"));

  // Fabric 34 leaks by CP23 on the shared surface, fabric 35 on one of its own.
  EXPECT_THAT(volume, HasValues({{"ABG_Nporsurf", 2}}));
  EXPECT_THAT(volume.Texts("surface_title"), ElementsAre("Porous surface_1", "Porous surface_2"));
  EXPECT_THAT(volume.Ints("Iformps"), ElementsAre(0, 2));
  EXPECT_THAT(volume.Ints("Iblockage"), ElementsAre(1, 0));
  EXPECT_EQ(volume.Real(At("CC1", 0)), 0.5);
  EXPECT_EQ(volume.Real(At("AREA_IP", 0)), 0.2);
  EXPECT_EQ(volume.Ref(At("surf_IDps", 0)).title(), "Global_Porosity_Set_AIRBAG_HYBRID_20");
  EXPECT_EQ(volume.Ref(At("surf_IDps", 1)).title(), "Local_Porosity_Set_AIRBAG_HYBRID_20");
  // The leakage curve of the absolute pressure, 2e5 + x, becomes one of the pressure above
  // ambient.
  const Target leakage = volume.Ref(At("ABG_fct_v", 1));
  EXPECT_THAT(leakage.Ref(Maybe("SUBGRP_MOVE_FUNCT")), HasValues({{"Ashiftx", 2.0e5 - 1.0e5}}));

  // The one gas that the bag holds at the start is also the one injected.
  Model single(kFabricBag +
               "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
               "*AIRBAG_HYBRID_ID\n22,single\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,1\n"
               "11,12,,0.04,1.0,30,0.003,0.0001\n0\n");
  single.Convert();
  const Target bag = single.Find("/MONVOL/COMMU1", 22);
  ASSERT_TRUE(bag);
  const Target only = bag.Ref(At("inject_ID", 0));
  EXPECT_THAT(only, HasValues({{"N_gases", 1}}));
  EXPECT_THAT(only.Ids("Mat_ID"), ElementsAre(bag.Id("mat_ID")));
  EXPECT_THAT(only.Ids("fun_ID_M"), SizeIs(1));
  EXPECT_THAT(single.All("/MAT/GAS/MOLE"), SizeIs(1));

  // A second gas that flows in but is not there at the start leaves the first the only one
  // present: the first row still injects the bag's own gas, the second a gas of its own.
  Model beside(kFabricBag +
               "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
               "*AIRBAG_HYBRID_ID\n22,single\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,2\n"
               "11,12,,0.04,1.0,30,0.003,0.0001\n0\n11,12,,0.028,0,29,0.001,0\n0\n");
  beside.Convert();
  const Target both = beside.Find("/MONVOL/COMMU1", 22);
  ASSERT_TRUE(both);
  EXPECT_THAT(both.Ref("mat_ID"), HasValues({{"MW", 0.04}, {"Cpa", 30}}));
  const Target second = both.Ref(At("inject_ID", 0));
  EXPECT_THAT(second, HasValues({{"N_gases", 2}}));
  EXPECT_EQ(second.Id(At("Mat_ID", 0)), both.Id("mat_ID"));
  const Target own = second.Ref(At("Mat_ID", 1));
  EXPECT_EQ(own.title(), "single_GAS_2");
  EXPECT_THAT(own, HasValues({{"MW", 0.028}, {"Cpa", 29}}));
  EXPECT_THAT(beside.All("/MAT/GAS/MOLE"), SizeIs(2));

  // The gas there at the start in the second row, after one that only flows in: the second row
  // injects the bag's own gas, the first row a gas of its own, each with its own curves.
  Model after(kFabricBag +
              "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
              "*DEFINE_CURVE\n13\n0,2\n1,2\n*DEFINE_CURVE\n14\n0,600\n1,600\n"
              "*AIRBAG_HYBRID_ID\n23,after\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,2\n"
              "11,12,,0.028,0,29,0.001,0\n0\n13,14,,0.04,1.0,30,0.003,0.0001\n0\n");
  after.Convert();
  EXPECT_THAT(after.ErrorNumbers(), IsEmpty());
  const Target later = after.Find("/MONVOL/COMMU1", 23);
  ASSERT_TRUE(later);
  EXPECT_THAT(later.Ref("mat_ID"),
              HasValues({{"MW", 0.04}, {"Cpa", 30}, {"Cpb", 0.003}, {"Cpc", 0.0001}}));
  const Target flowing = later.Ref(At("inject_ID", 0));
  EXPECT_THAT(flowing, HasValues({{"N_gases", 2}}));
  const Target first_own = flowing.Ref(At("Mat_ID", 0));
  EXPECT_EQ(first_own.title(), "after_GAS_1");
  EXPECT_THAT(first_own, HasValues({{"MW", 0.028}, {"Cpa", 29}, {"Cpb", 0.001}, {"Cpc", 0}}));
  EXPECT_EQ(flowing.Id(At("Mat_ID", 1)), later.Id("mat_ID"));
  EXPECT_EQ(flowing.Ref(At("fun_ID_M", 0)).title(), "after_curve_LCIDM_11");
  EXPECT_EQ(flowing.Ref(At("fun_ID_M", 1)).title(), "after_curve_LCIDM_13");
  EXPECT_EQ(flowing.Ref(At("fun_ID_T", 0)).title(), "after_curve_LCIDT_12");
  EXPECT_EQ(flowing.Ref(At("fun_ID_T", 1)).title(), "after_curve_LCIDT_14");
  EXPECT_THAT(after.All("/MAT/GAS/MOLE"), SizeIs(2));

  // No gas there at the start: no mixture, and the one that flows in is the injector's own.
  Model empty(kFabricBag +
              "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
              "*AIRBAG_HYBRID_ID\n22,empty\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,1\n"
              "11,12,,0.028,0,29,0.001,0\n0\n");
  empty.Convert();
  const Target bag_of_none = empty.Find("/MONVOL/COMMU1", 22);
  ASSERT_TRUE(bag_of_none);
  EXPECT_EQ(bag_of_none.Id(Maybe("mat_ID")), 0u);
  const std::vector<Target> gases = empty.All("/MAT/GAS/MOLE");
  ASSERT_THAT(gases, SizeIs(1));
  EXPECT_EQ(gases[0].title(), "empty_GAS_1");
  EXPECT_EQ(bag_of_none.Ref(At("inject_ID", 0)).Id(At("Mat_ID", 0)), gases[0].id());
}

TEST(HybridAirbags, TellAGasOfOneOfItsTwoInflowCurves) {
  // Gas 1 flows by curve 11 at the temperature of curve 12; gas 2 has a mass flow and no
  // temperature, gas 3 a temperature and no mass flow: neither flows in, and each curve that it
  // gives is told as lost.
  Model model(kFabricBag +
              "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
              "*AIRBAG_HYBRID_ID\n22,bag\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,3\n"
              "11,12,,0.04,1.0,30,0.003,0.0001\n0\n11,0,,0.028,0,29,0.001,0\n0\n"
              "0,12,,0.032,0,29.5,0.002,0\n0\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), ElementsAre(50, 50));
  std::string texts;
  for (const auto& [number, text] : model.Messages()) texts += text + "\n";
  EXPECT_THAT(texts, HasSubstr("the field LCIDM is not converted, and the model behaves otherwise "
                               "without it: gas 2 of the bag names mass flow curve 11 and no "
                               "temperature curve (LCIDT 0)"));
  EXPECT_THAT(texts, HasSubstr("the field LCIDT is not converted, and the model behaves otherwise "
                               "without it: gas 3 of the bag names temperature curve 12 and no "
                               "mass flow curve (LCIDM 0)"));
  const Target volume = model.Find("/MONVOL/COMMU1", 22);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume.Ref(At("inject_ID", 0)), HasValues({{"N_gases", 1}}));
}

// The gas table may name a function of the block deck (50: from (0, 0) to (1, 1)) for the flow
// and the temperature: the injector takes its points as it would a curve's of the deck.
TEST(HybridAirbags, InjectByTheFunctionsOfTheBlockDeck) {
  Model model(kFabricBag +
                  "*AIRBAG_HYBRID_ID\n22,single\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,1\n"
                  "50,50,,0.04,1.0,30,0.003,0.0001\n0\n",
              {}, test::BlockDeckOfEachKind());
  model.Convert();
  // Nothing is told of the functions: the deck names what the model has.
  for (const uint32_t number : model.MessageNumbers()) EXPECT_TRUE(number < 185 || number > 188);
  const Target bag = model.Find("/MONVOL/COMMU1", 22);
  ASSERT_TRUE(bag);
  const Target injector = bag.Ref(At("inject_ID", 0));
  ASSERT_TRUE(injector);
  for (const char* function : {"fun_ID_M", "fun_ID_T"}) {
    SCOPED_TRACE(function);
    const Target made = injector.Ref(At(function, 0));
    ASSERT_TRUE(made);
    EXPECT_NE(made.id(), 50u);
    EXPECT_THAT(PointsOf(made), ElementsAre(0, 0, 1, 1));
  }
}

// The curves of a bag's vent and porosity, and a fabric's leakage curve, may be a function of the
// block deck, which a /MOVE_FUNCT moves (function 50, to (0.5, 0.25) and (2.5, 3.25)): each bag
// makes of it what it makes of curve 70 of those points, shifted by the ambient pressure.
TEST(Airbags, TakeTheFunctionsOfTheBlockDeckForTheirVentsAndLeakage) {
  struct Function {
    const char* keyword;
    uint32_t id;
    Key field;
  };
  const struct {
    std::string bag;
    std::vector<Function> functions;
    size_t surfaces;
  } cases[] = {
      // The coefficient of the vent by a curve, the vent part 3 with its area curve, the bag's
      // porous coefficient and area, and fabric 35 that leaks by its own curve (FVOPT 7).
      {"*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5\n0.6,-@,-3,@,0.5,@,0.2,@\n"
       "0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n",
       {{"/MONVOL/COMMU1", 20, At("fct_IDP", 0)},
        {"/MONVOL/COMMU1", 20, At("ABG_fct_aps", 0)},
        {"/MONVOL/COMMU1", 20, At("ABG_fct_v", 1)}},
       2},
      {"*AIRBAG_PARTICLE_ID\n30,particle\n1,1,0,0\n,1,,,1.0e5,0,,0.04\n1,1,0\n"
       "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n",
       {{"/MONVOL/FVMBAG2", 30, At("ABG_fct", 0)}},
       1},
  };
  const std::string gas = "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bag);
    std::vector<std::vector<double>> points[2];
    for (const bool from_block : {true, false}) {
      // Every curve that the bag and fabric 35 name is the function, or the curve.
      std::string deck = kFabricBag + gas + c.bag;
      deck.replace(deck.find(",0,-6,"), 6, ",0,-@,");
      const std::string id = from_block ? "50" : "70";
      for (size_t at = deck.find('@'); at != std::string::npos; at = deck.find('@', at))
        deck.replace(at, 1, id);
      if (!from_block) deck += "*DEFINE_CURVE\n70\n0.5,0.25\n2.5,3.25\n";
      Model model(deck, {}, test::BlockDeckOfMovedFunctions());
      model.Convert();
      for (const uint32_t number : model.MessageNumbers())
        EXPECT_TRUE(number < 185 || number > 188);
      const Target bag = model.Find(c.functions.front().keyword, c.functions.front().id);
      ASSERT_TRUE(bag);
      EXPECT_THAT(bag, HasValues({{"ABG_Nporsurf", static_cast<double>(c.surfaces)}}));
      if (c.functions.size() > 1) {
        EXPECT_EQ(bag.Id(At("fct_IDt", 0)), from_block ? 50u : 70u);
        EXPECT_EQ(bag.Id(At("ABG_fct_cps", 0)), from_block ? 50u : 70u);
      }
      for (const Function& function : c.functions) {
        const Target made = bag.Ref(function.field);
        EXPECT_TRUE(made) << function.field.name;
        points[from_block].push_back(MovedPoints(made));
      }
    }
    ASSERT_EQ(points[0].size(), points[1].size());
    for (size_t i = 0; i < points[0].size(); ++i) {
      EXPECT_THAT(points[0][i], SizeIs(4));
      EXPECT_THAT(points[1][i], Pointwise(DoubleNear(1e-9), points[0][i]));
    }
  }
}

// The same vents and leakage of a function of a block deck in kg, m, s: each in the deck's units
// by its own dimensions, then, where the curve is of the absolute pressure, shifted by the bag's
// ambient pressure (1e5 in the deck's units). The dimensions and ratios are written from the units.
TEST(Airbags, VentAndLeakByFunctionsOfABlockDeckOfOtherUnitsInTheDecksUnits) {
  constexpr Dimension kTime{0, 0, 1}, kRatio{0, 0, 0}, kPressure{1, -1, -2}, kArea{0, 2, 0},
      kVelocity{0, 1, -1};
  const std::string hybrid =
      "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5\n0.6,-50,-3,50,0.5,50,0.2,50\n"
      "0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n";
  const std::string particle =
      "*AIRBAG_PARTICLE_ID\n30,particle\n1,1,0,0\n,1,,,1.0e5,0,,0.04\n1,1,0\n"
      "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n";
  const struct {
    const std::string& bag;
    const char* keyword;
    uint32_t id;
    Key field;
    Dimension x, y;
    double shift;  ///< Of the abscissa.
  } cases[] = {
      // The vent's coefficient by time; the vent part's area, the bag's porous coefficient by
      // time and area, and fabric 35's leak (a volume flow through each unit of area), by
      // the pressure.
      {hybrid, "/MONVOL/COMMU1", 20, At("fct_IDt", 0), kTime, kRatio, 0},
      {hybrid, "/MONVOL/COMMU1", 20, At("fct_IDP", 0), kPressure, kArea, -1e5},
      {hybrid, "/MONVOL/COMMU1", 20, At("ABG_fct_cps", 0), kTime, kRatio, 0},
      {hybrid, "/MONVOL/COMMU1", 20, At("ABG_fct_aps", 0), kPressure, kArea, -1e5},
      {hybrid, "/MONVOL/COMMU1", 20, At("ABG_fct_v", 1), kPressure, kVelocity, -1e5},
      {particle, "/MONVOL/FVMBAG2", 30, At("ABG_fct", 0), kPressure, kVelocity, -1e5},
  };
  const std::string gas = "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n";
  for (const UnitRatios& units : kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + " " + c.keyword + " " + c.field.name);
      std::string deck = kFabricBag + gas + c.bag;
      deck.replace(deck.find(",0,-6,"), 6, ",0,-50,");
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + deck, {},
                  test::BlockDeckOfEachKind());
      model.Convert();
      const Target bag = model.Find(c.keyword, c.id);
      ASSERT_TRUE(bag);
      const Target function = bag.Ref(c.field);
      ASSERT_TRUE(function);
      const std::vector<double> expected = {c.shift, 0, units.Of(c.x) + c.shift, units.Of(c.y)};
      EXPECT_THAT(MovedPoints(function), Pointwise(DoubleNear(1e-9), expected));
    }
  }
}

TEST(HybridAirbags, LeakThroughTheirFabricsWhateverTheFabricsFormulation) {
  // The bag's own porosity (CP23 0.5 through AP23 0.2) goes through fabric 34, fabric 35 leaks
  // by its curve.
  const std::string bag =
      "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0.2,0\n"
      "0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n";
  for (const std::string form : {"0.0", "2.0", "12.0", "-14.0"}) {
    SCOPED_TRACE(form);
    Model model(FabricBagOfForm(form) + bag);
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
    const Target volume = model.Find("/MONVOL/COMMU1", 20);
    ASSERT_TRUE(volume);
    EXPECT_THAT(volume, HasValues({{"ABG_Nporsurf", 2}}));
    EXPECT_THAT(volume.Ints("Iformps"), ElementsAre(0, 2));
    EXPECT_EQ(volume.Real(At("CC1", 0)), 0.5);
    EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDps", 0)), "PART"), ElementsAre(2));
    EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDps", 1)), "PART"), ElementsAre(3));
  }
}

TEST(HybridAirbags, LeakByTheirOwnPorosityOnlyThroughACoefficientAndAnArea) {
  // LS-DYNA's leak is CP23 (or its curve) times AP23 (or its curve): either alone leaks nothing,
  // where a porous surface without an area would leak through the whole fabric.
  const struct {
    std::string porosity;
    size_t surfaces;
  } cases[] = {{"0.5,0,0,0", 1}, {"0,0,0.2,0", 1}, {"0.5,0,0,6", 2}, {"0,7,0.2,0", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.porosity);
    Model model(kFabricBag + "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n" +
                "0.7,0,0.01,0," + c.porosity + "\n0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n");
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
    EXPECT_THAT(model.UnreadFields(), IsEmpty());
    const Target volume = model.Find("/MONVOL/COMMU1", 20);
    ASSERT_TRUE(volume);
    EXPECT_THAT(volume, HasValues({{"ABG_Nporsurf", static_cast<double>(c.surfaces)}}));
    EXPECT_EQ(volume.Ref(At("surf_IDps", 0)).title(), c.surfaces == 2
                                                          ? "Global_Porosity_Set_AIRBAG_HYBRID_20"
                                                          : "Local_Porosity_Set_AIRBAG_HYBRID_20");
  }
}

TEST(HybridAirbags, TellTheAreaCurveOfAFabricThatLeaksByAFormulationOtherThanVolumeFlow) {
  // FLC 0.5 with the area coefficient of curve 6: the bags take that curve as the volume flow of
  // FVOPT 7 and 8 alone, and the fabric's leakage of another takes 1 for it. Without a leakage
  // coefficient the fabric leaks nothing by another formulation, and loses nothing.
  struct Case {
    const char* coefficient;
    const char* flow;
    bool told;
  };
  for (const auto& [coefficient, flow, told] : {Case{"0.5", "7", false},
                                                {"0.5", "8", false},
                                                {"0.5", "1", true},
                                                {"0.5", "", true},
                                                {"0", "1", false}}) {
    SCOPED_TRACE(testing::Message() << "FLC " << coefficient << ", FVOPT " << flow);
    std::string deck = kFabricBag;
    const std::string own = ",0,-6,,,14.0,7\n";
    deck.replace(deck.find(own), own.size(),
                 "," + std::string(coefficient) + ",-6,,,14.0," + std::string(flow) + "\n");
    Model model(deck + "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n" +
                "0.7,0,0.01,0,0.5,0,0.2,0\n0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n");
    model.Convert();
    std::vector<std::string> lost;
    for (const auto& [number, text] : model.Messages())
      if (number == 50) lost.push_back(text);
    if (told) {
      EXPECT_THAT(lost, ElementsAre(HasSubstr("*MAT_FABRIC 35: the field FAC is not converted")));
    } else {
      EXPECT_THAT(lost, IsEmpty());
    }
    // By FVOPT 7 and 8 the fabric leaks through a surface of its own, blocked by contact for 8.
    const std::string_view by = flow;
    if (by == "7" || by == "8") {
      EXPECT_THAT(model.Find("/MONVOL/COMMU1", 20).Ints("Iblockage"),
                  ElementsAre(1, by == "8" ? 1 : 0));
    }
  }
}

TEST(HybridAirbags, TellALeakageThatNoFabricOfTheBagTakes) {
  // Set 2 holds the elastic part and the fabric that leaks by its own curve: the bag's porosity
  // has no fabric to go through.
  Model model(kFabricBag +
              "*SET_PART_LIST\n2\n1,3\n*AIRBAG_HYBRID_ID\n20,hybrid\n2,1\n"
              "300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0.2,0\n"
              "0,2.0e4,1\n0,0,,0.028,1.0,29,0.001,0\n0\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), ElementsAre(50, 50));
  std::string texts;
  for (const auto& [number, text] : model.Messages()) texts += text + "\n";
  EXPECT_THAT(texts, HasSubstr("the field CP23 is not converted"));
  EXPECT_THAT(texts, HasSubstr("the field AP23 is not converted"));
  const Target volume = model.Find("/MONVOL/COMMU1", 20);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume, HasValues({{"ABG_Nporsurf", 1}, {"Iformps", 2}}));
}

TEST(HybridAirbags, VentThroughAPartOrByCurves) {
  struct Case {
    std::string name, vent_card;
  };
  // Curve 8 is a coefficient against time or the pressure ratio, curve 9 an area against absolute
  // pressure.
  const std::vector<Case> cases = {
      {"curve of the coefficient", "0,-8,0.02\n"},
      {"table of the coefficient", "0,8,0.02\n"},
      {"vent part with its area curve", "0.6,0,-3,9\n"},
  };
  for (const Case& vent : cases) {
    SCOPED_TRACE(vent.name);
    Model model(kFabricBag +
                "*DEFINE_CURVE\n8\n0,1\n1,1\n*DEFINE_CURVE\n9,0,1.0,1.0,1.0e4\n1.0e5,0\n2.0e5,1\n"
                "*AIRBAG_HYBRID_ID\n21,vented\n1,1\n300,1.0e5\n" +
                vent.vent_card + "0,0,1\n0,0,,0.029,1.0,29,0,0\n0\n");
    model.Convert();
    const Target volume = model.Find("/MONVOL/COMMU1", 21);
    EXPECT_THAT(volume, HasValues({{"Nvent", 1}, {"Njet", 0}}));
    if (!vent.name.starts_with("vent part")) {
      EXPECT_EQ(volume.Id(At("fct_IDt", 0)), 8u);
      // The curve gives the coefficient, so the area is not scaled.
      EXPECT_THAT(volume.Reals("Avent"), ElementsAre(0.02));
    } else {
      const Target set = volume.Ref(At("surf_IDv", 0));
      EXPECT_EQ(set.title(), "VENTING_PART_SET_GENERAL_AIRBAG_HYBRID_21");
      EXPECT_THAT(GetListedIds(set, "PART"), ElementsAre(3u));
      EXPECT_THAT(volume.Reals("Avent"), ElementsAre(0.6));
      EXPECT_THAT(volume.Ref(At("fct_IDP", 0)).Ref(Maybe("SUBGRP_MOVE_FUNCT")),
                  HasValues({{"Ashiftx", 1.0e4 - 1.0e5}}));
    }
  }
}

TEST(HybridAirbags, VentThroughTheirWholeAreaWhereTheTableOfTheCoefficientIsNotThere) {
  // Table 77 is nowhere: the vent keeps its area, as of a blank coefficient.
  Model model(kFabricBag +
              "*AIRBAG_HYBRID_ID\n21,vented\n1,1\n300,1.0e5\n0,77,0.02\n0,0,1\n"
              "0,0,,0.029,1.0,29,0,0\n0\n");
  model.Convert();
  const Target volume = model.Find("/MONVOL/COMMU1", 21);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume.Reals("Avent"), ElementsAre(0.02));
}

TEST(HybridAirbags, InAnIncludeWithOffsetsFindTheirShiftedVentCurves) {
  // Curves shift by 1000 and parts by 20: the vent coefficient is curve -8 in the deck, the vent
  // part 3 with its area curve 9.
  Model model("*INCLUDE_TRANSFORM\nbag.k\n0,0,20,0,0,1000,0\n0\n1.0\n0\n",
              {{"bag.k", "*KEYWORD\n" + kFabricBag +
                             "*DEFINE_CURVE\n8\n0,1\n1,1\n*DEFINE_CURVE\n9\n1.0e5,0\n2.0e5,1\n"
                             "*AIRBAG_HYBRID_ID\n21,vented\n1,1\n300,1.0e5\n0.6,-8,-3,9\n0,0,1\n"
                             "0,0,,0.029,1.0,29,0,0\n0\n*END\n"}});
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> volumes = model.All("/MONVOL/COMMU1");
  ASSERT_THAT(volumes, SizeIs(1));
  const Target& volume = volumes[0];
  EXPECT_EQ(volume.Id(At("fct_IDt", 0)), 1008u);
  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDv", 0)), "PART"), ElementsAre(23u));
  EXPECT_EQ(volume.Ref(At("fct_IDP", 0)).title(),
            "fct_IDP_with_shifted_abscisa_from_LCA23_ID_1009");
  EXPECT_THAT(volume.Reals("Avent"), ElementsAre(1.0));
}

// The inner surface's part set that the deck lacks is told once, at the bag by its field.
TEST(AirbagPartSets, OfTheInnerSurfaceThatTheDeckLacksAreToldByTheField) {
  const std::string deck = kFabricBag +
                           "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n";
  Model model(deck +
              "*AIRBAG_PARTICLE_ID\n31,particle\n3,0,77,1\n,1,,,1.0e5,0,,0.04\n1,1,0\n"
              "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n");
  model.Convert();
  // At the card of SID2, behind the bag's id.
  const int line = static_cast<int>(std::ranges::count(deck, '\n')) + 4;
  EXPECT_THAT(test::MessagesOfMissing(model, 77),
              ElementsAre(testing::FieldsAre(
                  185u, line, HasSubstr("names part set 77, which does not exist, in its field SID2;"))));
  const Target volume = model.Find("/MONVOL/FVMBAG2", 31);
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume.Id("surf_IDin"), 0u);
}

// The finite-volume bag takes a row a vent: the eleventh and twelfth vent each their own part
// and area, not a row of no surface.
TEST(ParticleAirbags, VentThroughEveryVentOfTheCard) {
  std::string vents;
  for (int vent = 1; vent <= 12; ++vent) vents += Printf("%d,0,0.%02d\n", 1 + vent % 3, vent);
  Model model(kFabricBag + "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n" +
              "*AIRBAG_PARTICLE_ID\n30,particle\n2,0,3,0\n,1,,,1.0e5,12,,0.04\n1,1,0\n" + vents +
              "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), Not(Contains(125u)));
  const Target volume = model.Find("/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume, HasValues({{"Nvent", 12}}));
  EXPECT_THAT(volume.Reals("Avent"),
              ElementsAre(0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12));
  for (const int row : {9, 10, 11}) {
    SCOPED_TRACE(row);
    EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDv", row)), "PART"),
                ElementsAre(static_cast<uint32_t>(1 + (row + 1) % 3)));
    EXPECT_EQ(volume.Texts("vent_title").at(row), Printf("Vent%d", row + 1));
  }
}

TEST(AirbagPartSets, AreExpandedInEveryForm) {
  // The bag's parts as a generated range and the inner parts as a set of sets: ids of the
  // range's ends or of the nested set must not be taken for parts.
  const std::string sets =
      "*SET_PART_LIST_GENERATE\n2\n2,3\n*SET_PART_LIST\n4\n2\n*SET_PART_ADD\n5\n4\n";
  Model particle(kFabricBag + sets +
                 "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
                 "*AIRBAG_PARTICLE_ID\n30,particle\n2,1,5,1\n,1,,,1.0e5,1,,0.04\n1,1,1\n"
                 "1,0,0.5,0,0\n1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n"
                 "1,0.001,-1\n");
  particle.Convert();
  const Target volume = particle.Find("/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(volume);
  EXPECT_THAT(GetListedIds(volume.Ref("surf_IDex"), "PART"), ElementsAre(3u));
  EXPECT_THAT(volume, HasValues({{"ABG_Nporsurf", 1}}));
  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDps", 0)), "PART"), ElementsAre(3u));

  // STYPE1 and STYPE2 of 0 name parts: the bag is part 3 and its inner surface part 2, whatever
  // sets 3 and 2 hold.
  Model parts(kFabricBag + sets +
              "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
              "*AIRBAG_PARTICLE_ID\n31,particle\n3,0,2,0\n,1,,,1.0e5,0,,0.04\n1,1,0\n"
              "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n");
  parts.Convert();
  const Target by_part = parts.Find("/MONVOL/FVMBAG2", 31);
  ASSERT_TRUE(by_part);
  EXPECT_THAT(GetListedIds(by_part.Ref("surf_IDex"), "PART"), ElementsAre(3u));
  EXPECT_THAT(GetListedIds(by_part.Ref("surf_IDin"), "PART"), ElementsAre(2u));
  EXPECT_THAT(by_part, HasValues({{"ABG_Nporsurf", 1}}));

  // In an include that shifts parts by 20 and sets by 500, the part takes the one shift and the
  // set the other.
  Model included(
      "*INCLUDE_TRANSFORM\nbag.k\n100,0,20,0,500,0,0\n0\n1.0\n0\n",
      {{"bag.k", "*KEYWORD\n" + kFabricBag +
                     "*SET_PART_LIST\n4\n2\n*DEFINE_CURVE\n11\n0,0\n1,1\n"
                     "*DEFINE_CURVE\n12\n0,800\n1,800\n"
                     "*AIRBAG_PARTICLE_ID\n31,particle\n3,0,4,1\n,1,,,1.0e5,0,,0.04\n1,1,0\n"
                     "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n*END\n"}});
  included.Convert();
  EXPECT_THAT(included.ErrorNumbers(), IsEmpty());
  const std::vector<Target> shifted = included.All("/MONVOL/FVMBAG2");
  ASSERT_THAT(shifted, SizeIs(1));
  EXPECT_THAT(GetListedIds(shifted[0].Ref("surf_IDex"), "PART"), ElementsAre(23u));
  EXPECT_EQ(shifted[0].Id("surf_IDin"), included.ConvertedFrom("*SET_PART", 504).id());

  // A hybrid bag's fabric of parts 2 and 3 leaks on the shared and on a surface of its own.
  Model hybrid(kFabricBag + sets +
               "*AIRBAG_HYBRID_ID\n20,hybrid\n2,1\n300,1.0e5,1.2,8.314,1,0\n"
               "0.7,0,0.01,0,0.5,0,0.2,0\n0,2.0e4,1\n0,0,,0.028,1,29,0.001,0\n0\n");
  hybrid.Convert();
  const Target bag = hybrid.Find("/MONVOL/COMMU1", 20);
  ASSERT_TRUE(bag);
  EXPECT_THAT(bag, HasValues({{"ABG_Nporsurf", 2}}));
}

/// A block model that holds a part 3 already, so that the LS-DYNA part 3 takes a new id.
std::string BlockModelHoldingPart3() {
  return Printf(
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
      "/PART/3\nown\n         0         0\n/END\n",
      "kg", "m", "s", "kg", "m", "s");
}

/// Airbags of the fabric bag converted beside a block model that holds a part 3 already, so that
/// the LS-DYNA part 3 takes a new id: `part`.
class AirbagsBesideAPart3 : public testing::Test {
 protected:
  /// The airbag of that keyword and id, made from `cards`.
  Target Convert(const std::string& cards, std::string_view keyword, uint32_t id) {
    model_.emplace(kFabricBag + cards, std::map<std::string, std::string>{},
                   BlockModelHoldingPart3());
    model_->Convert();
    part = model_->ConvertedFrom("*PART", 3).id();
    EXPECT_NE(part, 3u);
    return model_->Find(keyword, id);
  }

  /// The particle airbag 30, whose one vent row names `vent_part`.
  static std::string ParticleBag(int vent_part) {
    return "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
           "*AIRBAG_PARTICLE_ID\n30,particle\n1,1,0,0\n,1,,,1.0e5,1,,0.04\n1,1,1\n" +
           Printf("%d,0,0.5,0,0\n", vent_part) +
           "1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n1,0.001,-1\n";
  }

  std::optional<Model> model_;
  uint32_t part = 0;
};

TEST_F(AirbagsBesideAPart3, VentThroughThePartsThatTheLsDynaPartsBecame) {
  const Target bag = Convert(
      "*AIRBAG_HYBRID_ID\n21,vented\n1,1\n300,1.0e5\n0.6,0,-3\n0,0,1\n"
      "0,0,,0.029,1.0,29,0,0\n0\n",
      "/MONVOL/COMMU1", 21);
  ASSERT_TRUE(bag);
  EXPECT_THAT(GetListedIds(bag.Ref(At("surf_IDv", 0)), "PART"), ElementsAre(part));

  const Target volume = Convert(ParticleBag(3), "/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(volume);
  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDv", 0)), "PART"), ElementsAre(part));
}

TEST_F(AirbagsBesideAPart3, LeakByTheFabricOfTheLsDynaPartThatTookANewId) {
  // The leaking fabric's part 3 takes a new id: its fabric must still be found, and its surface
  // list the new part.
  const Target bag = Convert(
      "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n"
      "0.7,0,0.01,0,0.5,0,0.2,0\n0,2.0e4,1\n0,0,,0.028,1,29,0.001,0\n0\n",
      "/MONVOL/COMMU1", 20);
  ASSERT_TRUE(bag);
  EXPECT_THAT(bag, HasValues({{"ABG_Nporsurf", 2}}));
  EXPECT_THAT(GetListedIds(bag.Ref(At("surf_IDps", 0)), "PART"), ElementsAre(2u));
  EXPECT_THAT(GetListedIds(bag.Ref(At("surf_IDps", 1)), "PART"), ElementsAre(part));

  const Target volume = Convert(ParticleBag(1), "/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume, HasValues({{"ABG_Nporsurf", 1}}));
  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDps", 0)), "PART"), ElementsAre(part));
  EXPECT_EQ(volume.Ref(At("ABG_fct", 0)).title(), "Porosity_shift_6_MatL34_35");
}

TEST_F(AirbagsBesideAPart3, LayShellReferenceGeometriesOnThePartThatTheLsDynaPartBecame) {
  Convert("*AIRBAG_SHELL_REFERENCE_GEOMETRY\n       3       3       1       2       3       4\n",
          "/MONVOL", 0);
  const std::vector<Target> shells = model_->All("/EREF/SHELL");
  ASSERT_THAT(shells, SizeIs(1));
  EXPECT_THAT(shells[0], HasValues({{"part_ID", part}, {"table_count", 1}}));
  EXPECT_THAT(shells[0].Ids("shell_ID"), ElementsAre(3u));
}

TEST(Airbags, StartTheirFabricWithTheInjectionSensorOnlyWhenThereIsOne) {
  // Each bag's fabric is parts 2 and 3; flow 11 begins at once, flow 14 at 0.005. Part 4, outside
  // the bags, has fabric 35 in a section of its own, so that the fabric becomes two laws.
  const std::string curves =
      "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
      "*DEFINE_CURVE\n14\n0,0\n0.005,0\n0.01,2\n"
      "*SECTION_SHELL\n2\n0.5\n*PART\nother\n4,2,35\n*ELEMENT_SHELL\n5,4,1,2,3,4\n";
  const auto hybrid = [](const char* flow) {
    return Printf(
        "*AIRBAG_HYBRID_ID\n20,hybrid\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0.2,0\n"
        "0,2.0e4,1\n%s,,0.028,0,29,0.001,0\n0\n",
        flow);
  };
  const auto particle = [](const char* flow) {
    return Printf(
        "*AIRBAG_PARTICLE_ID\n30,particle\n1,1,0,0\n,1,,,1.0e5,1,,0.04\n1,1,1\n3,0,0.5,0,0\n"
        "1.0e5,300,0.02897,29,0.001,0\n%s,0.04,30,0.003,0.0001\n1,0.001,-1\n",
        flow);
  };
  struct Case {
    std::string name, cards, volume;
    bool delayed;
  };
  const std::vector<Case> cases = {
      {"hybrid without an injected gas", hybrid("0,0"), "/MONVOL/COMMU1", false},
      {"hybrid whose gas flows at once", hybrid("11,12"), "/MONVOL/COMMU1", false},
      {"hybrid whose gas flows late", hybrid("14,12"), "/MONVOL/COMMU1", true},
      {"particle without an injected gas", particle("0,0"), "/MONVOL/FVMBAG2", false},
      {"particle whose gas flows late", particle("14,12"), "/MONVOL/FVMBAG2", true},
  };
  for (const Case& bag : cases) {
    SCOPED_TRACE(bag.name);
    Model model(kFabricBag + curves + bag.cards);
    model.Convert();
    const std::vector<Target> volumes = model.All(bag.volume);
    ASSERT_THAT(volumes, SizeIs(1));
    const Target sensor = volumes[0].Ref(Maybe(At("sens_ID", 0)));
    EXPECT_EQ(bool(sensor), bag.delayed);
    if (sensor) {
      EXPECT_EQ(sensor.keyword(), "/SENSOR/TIME");
    }
    const Target fabric = model.Find("/PART", 3).Ref("mat_ID"), other = model.Find("/PART", 4);
    EXPECT_NE(fabric.id(), other.Id("mat_ID"));
    EXPECT_EQ(fabric.Id(Maybe("ISENSOR")), bag.delayed ? sensor.id() : 0u);
    EXPECT_EQ(other.Ref("mat_ID").Id(Maybe("ISENSOR")), 0u);
  }
}

// Orifices whose direction is not the negative vector are converted all the same, and told once
// for the bags of the keyword that give such orifices, the others named in its roll.
TEST(ParticleAirbags, TellOrificesOfAnotherDirectionOnceForTheirBags) {
  std::string deck = kFabricBag +
                     "*ELEMENT_SHELL\n4,3,1,2,3,3\n*SET_PART_LIST\n2\n1,2,3\n*SET_PART_LIST\n3\n2\n"
                     "*DEFINE_CURVE\n11,0,1.0,2.0,0.001\n0,0\n0.004,0\n0.005,2.0\n0.03,2.0\n"
                     "*DEFINE_CURVE\n12\n0,800\n1,800\n*DEFINE_CURVE\n8\n0,1\n1,1\n";
  for (const int id : {30, 31}) {
    deck += Printf(
        "*AIRBAG_PARTICLE_ID\n%d,particle\n2,1,3,1\n,1,,,1.0e5,2,,0.04\n1,1,2\n"
        "1,0,0.5,8,0\n1,1,0.7\n1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n"
        "1,0.001,1\n4,0.001,1\n",
        id);
  }
  Model model(deck);
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 35) told.push_back(text);
  }
  EXPECT_THAT(told, ElementsAre(testing::AllOf(
                        testing::StartsWith("*AIRBAG_PARTICLE_ID 30 (particle): a negative vent "
                                            "direction is required for the orifices."),
                        testing::ContainsRegex(" 2 airbags are so: 30 at line [0-9]+ and 31 at "
                                               "line [0-9]+\\.$"))));
  EXPECT_TRUE(model.Find("/MONVOL/FVMBAG2", 31));
}

TEST(ParticleAirbags, HaveTheirAirGasesSurfacesVentsAndPorousFabric) {
  // The bag is parts 1 to 3 less its inner part 2; part 3's fabric leaks by its own curve 6.
  // Orifice 1 is a shell, orifice 4 a triangle.
  const std::string deck =
      kFabricBag +
      "*ELEMENT_SHELL\n4,3,1,2,3,3\n*SET_PART_LIST\n2\n1,2,3\n*SET_PART_LIST\n3\n2\n"
      "*DEFINE_CURVE\n11,0,1.0,2.0,0.001\n0,0\n0.004,0\n0.005,2.0\n0.03,2.0\n"
      "*DEFINE_CURVE\n12\n0,800\n1,800\n*DEFINE_CURVE\n8\n0,1\n1,1\n"
      "*AIRBAG_PARTICLE_ID\n30,particle\n2,1,3,1\n,1,,,1.0e5,2,,0.04\n1,1,2\n"
      "1,0,0.5,8,0\n1,1,0.7\n1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n";
  Model model(deck + "1,0.001,-1\n4,0.001,-1\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  const Target volume = model.Find("/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume, HasValues({{"Pext", 1.0e5},
                                 {"T0", 300},
                                 {"Njet", 1},
                                 {"Nvent", 2},
                                 {"ABG_Nporsurf", 1},
                                 {"Ittf", 3},
                                 {"Cgmerg", 0.05},
                                 {"Dtsca", 0.9},
                                 {"Dtmin", 1e-7},
                                 {"Tswitch", 0.04}}));
  EXPECT_THAT(volume.Ref("mat_ID"), HasValues({{"MW", 0.02897}, {"Cpa", 29}, {"Cpb", 0.001}}));
  EXPECT_THAT(GetListedIds(volume.Ref("surf_IDex"), "PART"), ElementsAre(1u, 3u));
  EXPECT_EQ(volume.Id("surf_IDin"), model.ConvertedFrom("*SET_PART", 3).id());

  // One injected gas, started by the sensor when its flow begins.
  const Target injector = volume.Ref(At("inject_ID", 0));
  EXPECT_EQ(injector.Ref(At("Mat_ID", 0)).title(), "particle_GAS_1");
  EXPECT_EQ(injector.Ref(At("fun_ID_M", 0)).title(), "particle_curve_LCMi_11");
  EXPECT_THAT(volume.Ref(At("sens_ID", 0)), HasValues({{"Tdelay", 0.005}}));

  // The orifices: one set of elements.
  const Target orifices = volume.Ref(At("surf_IDinj", 0));
  EXPECT_THAT(GetListedIds(orifices, "SHELL"), ElementsAre(1u));
  EXPECT_THAT(GetListedIds(orifices, "SH3N"), ElementsAre(4u));

  EXPECT_THAT(volume.Ints("Iform"), ElementsAre(1, 1));
  EXPECT_THAT(volume.Reals("Avent"), ElementsAre(0.5, 0.7));
  EXPECT_THAT(volume.Texts("vent_title"), ElementsAre("Vent1", "Vent2"));
  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDv", 0)), "PART"), ElementsAre(1u));
  EXPECT_EQ(volume.Id(At("surf_IDv", 1)), model.ConvertedFrom("*SET_PART", 1).id());
  EXPECT_EQ(volume.Id(At("fct_IDt", 0)), 8u);

  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDps", 0)), "PART"), ElementsAre(3u));
  const Target leakage = volume.Ref(At("ABG_fct", 0));
  EXPECT_EQ(leakage.title(), "Porosity_shift_6_MatL34_35");
  EXPECT_THAT(leakage.Ref(Maybe("SUBGRP_MOVE_FUNCT")), HasValues({{"Ashiftx", 2.0e5 - 1.0e5}}));

  const std::vector<Target> histories = model.All("/TH/MONV");
  ASSERT_THAT(histories, SizeIs(1));
  EXPECT_THAT(histories[0].Ids("Obj"), ElementsAre(30u));
  EXPECT_THAT(histories[0].Texts("var"), ElementsAre("DEF"));

  // Orifices whose direction is a node cannot be converted.
  Model by_node(deck + "1,0.001,2\n4,0.001,2\n");
  by_node.Convert();
  EXPECT_THAT(by_node.ErrorNumbers(), ElementsAre(35u));

  // The fabric leaks by its curve whatever its formulation.
  for (const std::string form : {"0.0", "12.0", "-14.0"}) {
    SCOPED_TRACE(form);
    std::string other = deck;
    other.replace(0, kFabricBag.size(), FabricBagOfForm(form));
    Model of_form(other + "1,0.001,-1\n4,0.001,-1\n");
    of_form.Convert();
    EXPECT_THAT(of_form.ErrorNumbers(), IsEmpty());
    const Target bag = of_form.Find("/MONVOL/FVMBAG2", 30);
    ASSERT_TRUE(bag);
    EXPECT_THAT(bag, HasValues({{"ABG_Nporsurf", 1}}));
    EXPECT_THAT(GetListedIds(bag.Ref(At("surf_IDps", 0)), "PART"), ElementsAre(3u));
  }
}

// The bag starts full of the air that its IAIR card describes, or else of the solver's own air at
// the atmosphere's pressure and temperature.
TEST(ParticleAirbags, StartWithTheirOwnAirOrTheAtmosphere) {
  // TATM and PATM on the second card; PAIR, TAIR, XMAIR, AAIR, BAIR, CAIR on the air's.
  const auto bag = [](const char* tatm, int iair, const char* air) {
    return kFabricBag + Printf(
                            "*AIRBAG_PARTICLE_ID\n30,particle\n1,1,0,0\n,1,,%s,1.0e5,0,,0.04\n"
                            "%d,0,0\n%s\n",
                            tatm, iair, air);
  };
  Model own(bag("", 1, "2.0e5,310,0.029,28,0.002,3.0e-6"));
  own.Convert();
  const Target volume = own.Find("/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(volume);
  EXPECT_THAT(volume, HasValues({{"Pext", 2.0e5}, {"T0", 310}}));
  const Target air = volume.Ref("mat_ID");
  EXPECT_EQ(air.keyword(), "/MAT/GAS/MOLE");
  EXPECT_EQ(air.title(), "particle_AIR");
  EXPECT_THAT(air, HasValues({{"MGAS_TYPE", 2},
                              {"MW", 0.029},
                              {"Cpa", 28},
                              {"Cpb", 0.002},
                              {"Cpc", 3.0e-6},
                              {"Cpd", 0},
                              {"Cpe", 0}}));

  Model atmosphere(bag("290", 0, ""));
  atmosphere.Convert();
  const Target open = atmosphere.Find("/MONVOL/FVMBAG2", 30);
  ASSERT_TRUE(open);
  EXPECT_THAT(open, HasValues({{"Pext", 1.0e5}, {"T0", 290}}));
  const Target predefined = open.Ref("mat_ID");
  EXPECT_EQ(predefined.keyword(), "/MAT/GAS/PREDEF");
  EXPECT_THAT(predefined, HasValues({{"MGAS_TYPE", 3}}));
  EXPECT_EQ(predefined.Text("GAS"), "AIR");
}

// A vent's coefficient left blank or given as 0 is LS-DYNA's 1.0, in every row as in the first: a
// 0 is read as the blank it cannot be told from, not as a closed vent (a vent that stays shut is
// one the bag does not list).
TEST(ParticleAirbags, TakeTheLeastTimeStepOfTheirUnits) {
  // 0.1 ms in the units of UNIT 0, 1e-7 in those of 1 and 2.
  for (const auto& [unit, step] : {std::pair{0, 1e-4}, {1, 1e-7}, {2, 1e-7}}) {
    SCOPED_TRACE(unit);
    Model model(kFabricBag +
                Printf("*AIRBAG_PARTICLE_ID\n30,particle\n1,1,0,0\n,%d,,290,1.0e5,0,,0.04\n"
                       "0,0,0\n\n",
                       unit));
    model.Convert();
    EXPECT_THAT(model.Find("/MONVOL/FVMBAG2", 30), HasValues({{"Dtmin", step}}));
  }
}

TEST(ParticleAirbags, TakeTheDefaultCoefficientOfAVentLeftBlankOrZero) {
  for (const std::string second_vent : {"1,1", "1,1,0", "1,1,0.0,8"}) {
    SCOPED_TRACE(second_vent);
    const std::string deck =
        kFabricBag +
        "*ELEMENT_SHELL\n4,3,1,2,3,3\n*SET_PART_LIST\n2\n1,2,3\n*SET_PART_LIST\n3\n2\n"
        "*DEFINE_CURVE\n11,0,1.0,2.0,0.001\n0,0\n0.004,0\n0.005,2.0\n0.03,2.0\n"
        "*DEFINE_CURVE\n12\n0,800\n1,800\n*DEFINE_CURVE\n8\n0,1\n1,1\n"
        "*AIRBAG_PARTICLE_ID\n30,particle\n2,1,3,1\n,1,,,1.0e5,2,,0.04\n1,1,2\n"
        "1,0,0.5,8,0\n" +
        second_vent +
        "\n1.0e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001\n"
        "1,0.001,-1\n4,0.001,-1\n";
    Model model(deck);
    model.Convert();
    const Target volume = model.Find("/MONVOL/FVMBAG2", 30);
    ASSERT_TRUE(volume);
    EXPECT_THAT(volume.Reals("Avent"), ElementsAre(0.5, 1.0));
  }
}

TEST(Airbags, TellTheFieldsThatTheirVolumesHaveNoPlaceFor) {
  // The hybrid bag's ambient density 1.2 and gas constant 8.314, once for the two bags.
  const std::string hybrid =
      "300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0.2,0\n0,2.0e4,1\n"
      "11,12,,0.04,0,30,0.003,0.0001\n0\n";
  Model hybrids(kFabricBag + "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n" +
                "*AIRBAG_HYBRID_ID\n20,a\n1,1\n" + hybrid + "*AIRBAG_HYBRID_ID\n21,b\n1,1\n" +
                hybrid);
  hybrids.Convert();
  EXPECT_THAT(hybrids.ErrorNumbers(), IsEmpty());
  EXPECT_THAT(hybrids.ToldFields(), ElementsAre("ATMOSD", "GC"));

  // A particle bag of the initial air at 1.1e5 under an atmosphere of 1.0e5; its gas flows
  // through the orifices of group 2, and its orifice has an area, a direction, a cone angle of
  // 20 and takes gas 2. Without porous fabric, it still switches to a uniform pressure at 0.04.
  Model particle(kBag +
                 "*DEFINE_CURVE\n11\n0,0\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
                 "*AIRBAG_PARTICLE_ID\n30,particle\n1,1\n,1,,,1.0e5,0,,0.04\n1,1,1\n"
                 "1.1e5,300,0.02897,29,0.001,0\n11,12,0.04,30,0.003,0.0001,2\n"
                 "1,0.001,-1,20,2\n");
  particle.Convert();
  EXPECT_THAT(particle.ErrorNumbers(), IsEmpty());
  EXPECT_THAT(particle.ToldFields(), ElementsAre("PATM", "INFGI", "ANI", "VDI", "CAI", "INFOI"));
  EXPECT_THAT(particle.Find("/MONVOL/FVMBAG2", 30),
              HasValues({{"Pext", 1.1e5}, {"ABG_Nporsurf", 0}, {"Tswitch", 0.04}}));

  // A volume scale written out as 0 is the scale 1; a pressure scale of 2 and an added volume
  // have no place.
  Model simple(kBag +
               "*DEFINE_CURVE\n5\n0,0\n0.01,2.5\n"
               "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,driver\n1,1,0,0.0,2.0,0.01\n"
               "1736.0,2430.0,1200.0,5,0.7,0.02,1.0e5,3.8e-6\n");
  simple.Convert();
  EXPECT_THAT(simple.ErrorNumbers(), IsEmpty());
  EXPECT_THAT(simple.ToldFields(), ElementsAre("PSCA", "VINI"));
}

TEST(ParticleAirbags, InAnIncludeWithOffsetsShiftTheirVentsAndOrificesByKind) {
  // Offsets of 100 for nodes, 200 for elements, 20 for parts and 500 for sets: vent 1 is part 1,
  // vent 2 part set 1, the orifices are shells 1 and 4.
  Model model(
      "*INCLUDE_TRANSFORM\nbag.k\n100,200,20,0,500,0,0\n0\n1.0\n0\n",
      {{"bag.k", "*KEYWORD\n" + kFabricBag +
                     "*ELEMENT_SHELL\n4,3,1,2,3,3\n*SET_PART_LIST\n2\n1,2,3\n"
                     "*SET_PART_LIST\n3\n2\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
                     "*AIRBAG_PARTICLE_ID\n30,particle\n2,1,3,1\n,1,,,1.0e5,2,,0.04\n1,0,2\n"
                     "1,0,0.5\n1,1,0.7\n1.0e5,300,0.02897,29,0.001,0\n"
                     "1,0.001,-1\n4,0.001,-1\n*END\n"}});
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  const std::vector<Target> volumes = model.All("/MONVOL/FVMBAG2");
  ASSERT_THAT(volumes, SizeIs(1));
  const Target& volume = volumes[0];
  EXPECT_THAT(GetListedIds(volume.Ref(At("surf_IDv", 0)), "PART"), ElementsAre(21u));
  EXPECT_EQ(volume.Id(At("surf_IDv", 1)), model.ConvertedFrom("*SET_PART", 501).id());
  const Target orifices = volume.Ref(At("surf_IDinj", 0));
  EXPECT_THAT(GetListedIds(orifices, "SHELL"), ElementsAre(201u));
  EXPECT_THAT(GetListedIds(orifices, "SH3N"), ElementsAre(204u));

  // Each vent row is read as the kind that it names.
  const Source bag = model.conversion().FindSource("*AIRBAG_PARTICLE", 30);
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag.Ref(At("SID3", 0)).keyword(), "*PART");
  EXPECT_EQ(bag.Ref(At("SID3", 1)).keyword(), "*SET_PART_LIST");
  EXPECT_EQ(bag.Ref(At("SID3", 1)).id(), 501u);
}

TEST(AirbagReferenceGeometries, ListTheNodesOfEachPartWithTheirScaledPositions) {
  // Part 10 holds nodes 3 and 9, part 11 node 5; part 12 none of the table. Part 10 is of fabric.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,0,0\n6,3,0,0\n7,3,1,0\n9,2,1,0\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
      "*MAT_FABRIC\n34,9e-10,10.0,20.0\n0.0\n,0,0,,,0\n\n\n"
      "*MAT_FABRIC\n35,9e-10,10.0,20.0\n0.0\n,0,0,,,14.0\n\n\n5\n"
      "*DEFINE_CURVE\n5\n0.0,0.0\n0.1,10.0\n0.2,15.0\n"
      "*PART\nfabric\n10,1,34\n*PART\nframe\n11,1,35\n*PART\nother\n12,1,1\n"
      "*ELEMENT_SHELL\n1,10,1,2,3,9\n2,11,5,6,7,7\n3,12,1,2,4,4\n"
      "*AIRBAG_REFERENCE_GEOMETRY_BIRTH_ID\n4,2.0,0,0,2\n0.01\n"
      "       5             3.0             4.0             5.0\n"
      "       3             1.0             1.0             1.0\n"
      "       9             0.0             0.0             0.0\n"
      "*AIRBAG_REFERENCE_GEOMETRY\n"
      "       9             7.0             7.0             7.0\n"
      "       3             1.0             1.0             1.0\n");
  model.Convert();
  // Node 9 placed elsewhere again is told at its row; node 3 placed again where it was, not.
  EXPECT_THAT(model.MessagePlaces(), ElementsAre(std::tuple(288u, "deck.k", 54)));
  EXPECT_THAT(
      model.Messages()[0].second,
      HasSubstr("places node 9 again, at (7, 7, 7), which *AIRBAG_REFERENCE_GEOMETRY_BIRTH_ID "
                "4 placed first at line 52 of deck.k, at (-1, 0, 0): the reference "
                "geometry keeps the first place"));
  const std::vector<Target> xrefs = model.All("/XREF");
  ASSERT_THAT(xrefs, SizeIs(3));
  // Scaled by 2 along x about node 2 at (1, 0, 0).
  EXPECT_EQ(xrefs[0].title(), "AIRBAG_REFERENCE_GEOMETRY_ID_4_PART_10");
  EXPECT_THAT(xrefs[0], HasValues({{"Comp_Id", 10}, {"refnodesmax", 2}}));
  EXPECT_THAT(xrefs[0].Ids("node_ID"), ElementsAre(3u, 9u));
  EXPECT_THAT(xrefs[0].Reals("globalx"), ElementsAre(1, -1));
  EXPECT_EQ(xrefs[1].title(), "AIRBAG_REFERENCE_GEOMETRY_ID_4_PART_11");
  EXPECT_THAT(xrefs[1].Ids("node_ID"), ElementsAre(5u));
  EXPECT_THAT(xrefs[1].Reals("globalx"), ElementsAre(5));
  EXPECT_THAT(xrefs[1].Reals("globaly"), ElementsAre(4));
  // Node 9 keeps the position of its first row.
  EXPECT_THAT(xrefs[2].Ids("node_ID"), ElementsAre(3u, 9u));
  EXPECT_THAT(xrefs[2].Reals("globalx"), ElementsAre(1, -1));

  const std::vector<Target> sensors = model.All("/SENSOR/TIME");
  ASSERT_THAT(sensors, SizeIs(1));
  EXPECT_THAT(sensors[0], HasValues({{"Tdelay", 0.01}}));
  // Both fabric laws start free of stress with the sensor.
  EXPECT_THAT(model.Find("/MAT/FABRI", 34),
              HasValues({{"ZEROSTRESS", 1}, {"ISENSOR", sensors[0].id()}}));
  EXPECT_THAT(model.Find("/MAT/LAW58", 35),
              HasValues({{"ZERO_STRESS", 1}, {"ISENSOR", sensors[0].id()}}));
}

TEST(AirbagReferenceGeometries, ScaleAboutTheCentresReferencePlace) {
  // Scaled by 2 along x about the first row's node 2, whose reference place is (3, 0, 0) while the
  // deck has it at (1, 0, 0): node 2 stays at its place, node 3 goes from 4 to 5.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nbag\n1,1,1\n"
      "*ELEMENT_SHELL\n10,1,1,2,3,4\n"
      "*AIRBAG_REFERENCE_GEOMETRY_ID\n5,2.0,0,0,0\n"
      "       2             3.0             0.0             0.0\n"
      "       3             4.0             1.0             0.0\n");
  model.Convert();
  const std::vector<Target> xrefs = model.All("/XREF");
  ASSERT_THAT(xrefs, SizeIs(1));
  EXPECT_THAT(xrefs[0].Ids("node_ID"), ElementsAre(2u, 3u));
  EXPECT_THAT(xrefs[0].Reals("globalx"), ElementsAre(3, 5));
  EXPECT_THAT(xrefs[0].Reals("globaly"), ElementsAre(0, 1));
}

TEST(FoamReferenceGeometries, ListTheWholeSolidsOfFoamParts) {
  // Bricks 1 (nodes 1 to 8) and 2 (nodes 5 to 12) of foam part 3; brick 3 of elastic part 4. The
  // table covers brick 1 and two nodes of brick 2.
  std::string nodes = "*NODE\n";
  for (int i = 0; i < 12; ++i) nodes += Printf("%d,%d,%d,%d\n", i + 1, i % 2, (i / 2) % 2, i / 4);
  std::string table;
  for (int node = 1; node <= 10; ++node)
    table += Printf("%8d%16.1f%16.1f%16.1f\n", node, 0.5 * node, 0.0, 0.0);
  const std::string deck =
      nodes +
      "*SECTION_SOLID\n2,1\n*MAT_LOW_DENSITY_FOAM\n57,3e-11,0.5,12,0.1,0.2\n1.5,1.0\n"
      "*DEFINE_CURVE\n12\n0,0\n1,1\n*MAT_ELASTIC\n1,1,210,.3\n"
      "*PART\nfoam\n3,2,57\n*PART\nsteel\n4,2,1\n"
      "*ELEMENT_SOLID\n1,3,1,2,4,3,5,6,8,7\n2,3,5,6,8,7,9,10,12,11\n3,4,1,2,4,3,5,6,8,7\n"
      "*INITIAL_FOAM_REFERENCE_GEOMETRY_RAMP\n     100\n" +
      table;
  Model model(deck);
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> xrefs = model.All("/XREF");
  ASSERT_THAT(xrefs, SizeIs(1));
  EXPECT_EQ(xrefs[0].title(), "XREF_PART_3");
  EXPECT_THAT(xrefs[0], HasValues({{"Comp_Id", 3}, {"Nitrs", 100}, {"refnodesmax", 8}}));
  EXPECT_THAT(xrefs[0].Ids("node_ID"), ElementsAre(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));
  EXPECT_THAT(xrefs[0].Reals("globalx"), ElementsAre(0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4));

  // The foam part takes a new id when the block model holds a part 3: its foam is still found.
  Model renumbered(deck, {}, BlockModelHoldingPart3());
  renumbered.Convert();
  const uint32_t part = renumbered.ConvertedFrom("*PART", 3).id();
  ASSERT_NE(part, 3u);
  const std::vector<Target> moved = renumbered.All("/XREF");
  ASSERT_THAT(moved, SizeIs(1));
  EXPECT_THAT(moved[0], HasValues({{"Comp_Id", part}, {"refnodesmax", 8}}));
}

TEST(FoamReferenceGeometries, TakeTheLaterPlaceOfANodeGivenAgainAndTellEach) {
  // Brick 1 of foam part 3; the first card places its nodes, a later one gives nodes 2, 1 and 3
  // again: 2 and 1 elsewhere, 3 where it was. LS-DYNA takes a node's last reference place.
  std::string nodes = "*NODE\n";
  for (int i = 0; i < 8; ++i) nodes += Printf("%d,%d,%d,%d\n", i + 1, i % 2, (i / 2) % 2, i / 4);
  std::string first;
  for (int node = 1; node <= 8; ++node)
    first += Printf("%8d%16.1f%16.1f%16.1f\n", node, 0.5 * node, 0.0, 0.0);
  Model model(nodes +
              "*SECTION_SOLID\n2,1\n*MAT_LOW_DENSITY_FOAM\n57,3e-11,0.5,12,0.1,0.2\n1.5,1.0\n"
              "*DEFINE_CURVE\n12\n0,0\n1,1\n*PART\nfoam\n3,2,57\n"
              "*ELEMENT_SOLID\n1,3,1,2,4,3,5,6,8,7\n"
              "*INITIAL_FOAM_REFERENCE_GEOMETRY\n" +
              first +
              "*INITIAL_FOAM_REFERENCE_GEOMETRY\n"
              "       2             7.0             0.0             0.0\n"
              "       1             9.0             2.0             0.0\n"
              "       3             1.5             0.0             0.0\n");
  model.Convert();
  const std::vector<Target> xrefs = model.All("/XREF");
  // The second card covers no whole solid and makes no /XREF of its own: its places reach the
  // model through the first's.
  ASSERT_THAT(xrefs, SizeIs(1));
  ASSERT_THAT(xrefs[0].Ids("node_ID"), ElementsAre(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));
  EXPECT_THAT(xrefs[0].Reals("globalx"), ElementsAre(9, 7, 1.5, 2, 2.5, 3, 3.5, 4));
  EXPECT_THAT(xrefs[0].Reals("globaly"), ElementsAre(2, 0, 0, 0, 0, 0, 0, 0));
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(373, 374));
  const std::string moved = model.Messages()[0].second;
  EXPECT_THAT(moved,
              HasSubstr("places node 2 again, at (7, 0, 0), which the row at line 27 of deck.k"));
  EXPECT_THAT(moved, HasSubstr("at (1, 0, 0): the node's reference place is the later one"));
  EXPECT_THAT(moved, HasSubstr("2 nodes are given again: 2 at line 35 and 1 at line 36."));
  EXPECT_THAT(model.Messages()[1].second,
              HasSubstr("gives node 3 again, at (1.5, 0, 0), where the row at line 28 of deck.k "
                        "placed it already: the row changes nothing"));
}

TEST(ShellReferenceGeometries, NameOnlyCopiesThatAreMade) {
  // The airbag reference geometry moves node 5 alone; the reference shell over nodes 5 to 8 names
  // the copies of all four, the others standing where the deck has them.
  const std::string deck =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,0,0\n6,3,0,0\n7,3,1,0\n8,2,1,0\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nfirst\n1,1,1\n"
      "*PART\nsecond\n2,1,1\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n"
      "*AIRBAG_REFERENCE_GEOMETRY\n5,9.,9.,9.\n"
      "*AIRBAG_SHELL_REFERENCE_GEOMETRY\n1,1,5,6,7,8\n";
  Model model(deck);
  model.Convert();
  const std::vector<Target> shells = model.All("/EREF/SHELL");
  ASSERT_THAT(shells, SizeIs(1));
  constexpr uint32_t kBase = 9;
  EXPECT_THAT(shells[0].Ids("elems_table_n1"), ElementsAre(5 + kBase));
  EXPECT_THAT(shells[0].Ids("node_ID2"), ElementsAre(6 + kBase));
  EXPECT_THAT(shells[0].Ids("node_ID3"), ElementsAre(7 + kBase));
  EXPECT_THAT(shells[0].Ids("node_ID4"), ElementsAre(8 + kBase));
  const std::vector<std::pair<uint32_t, Triple>> copies = {
      {5, Triple(9, 9, 9)}, {6, Triple(3, 0, 0)}, {7, Triple(3, 1, 0)}, {8, Triple(2, 1, 0)}};
  for (const auto& [node, position] : copies) {
    SCOPED_TRACE(node);
    const Target copy = model.Find("/NODE", node + kBase);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.position(), position);
  }
  // The airbag reference geometry names the copy of the node that it moves.
  const std::vector<Target> xrefs = model.All("/XREF");
  ASSERT_THAT(xrefs, SizeIs(1));
  EXPECT_THAT(xrefs[0].Ids("node_ID"), ElementsAre(5 + kBase));

  // A node that the deck lacks has no copy to name: it is left out, as it is told, with or
  // without an airbag reference geometry.
  for (const std::string& airbag : {std::string("*AIRBAG_REFERENCE_GEOMETRY\n5,9.,9.,9.\n"),
                                    std::string()}) {
    SCOPED_TRACE(airbag);
    std::string missing = deck;
    missing.replace(missing.find("*AIRBAG_REFERENCE_GEOMETRY\n5,9.,9.,9.\n"), 38, airbag);
    missing.replace(missing.rfind("8\n"), 2, "99\n");
    Model lacking(missing);
    lacking.Convert();
    EXPECT_THAT(lacking.MessageNumbers(), Contains(185));
    const std::vector<Target> lacking_shells = lacking.All("/EREF/SHELL");
    ASSERT_THAT(lacking_shells, SizeIs(1));
    EXPECT_THAT(lacking_shells[0].Ids("node_ID4"), ElementsAre(0u));
  }
}

TEST(ShellReferenceGeometries, LieOnCopiesOfTheReferenceNodes) {
  // Shells 10 and 11 and triangle 12 of part 4; the airbag reference geometry places nodes 1 to 7,
  // whose copies begin above the highest node, 7.
  std::string positions;
  for (int node = 1; node <= 7; ++node)
    positions += Printf("%8d%16.1f%16.1f%16.1f\n", node, 1.0 * node, 0.0, 0.0);
  const auto deck = [&](std::string_view scales) {
    return "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,0,0\n6,2,1,0\n7,0,2,0\n"
           "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nbag\n4,1,1\n"
           "*ELEMENT_SHELL\n10,4,1,2,3,4\n11,4,2,5,6,3\n12,4,4,3,7,7\n"
           "*AIRBAG_REFERENCE_GEOMETRY\n" +
           positions + "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n3," + std::string(scales) +
           "\n"
           "      10       4       1       2       3       4\n"
           "      11       4       2       5       6       3\n"
           "      12       4       4       3       7       7\n";
  };
  Model model(deck("1.1,0,0,0"));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  constexpr uint32_t kBase = 8;
  EXPECT_EQ(model.Find("/NODE", 1 + kBase).position(), Triple(1, 0, 0));
  EXPECT_EQ(model.Find("/NODE", 7 + kBase).position(), Triple(7, 0, 0));

  const std::vector<Target> shells = model.All("/EREF/SHELL"), triangles = model.All("/EREF/SH3N");
  ASSERT_THAT(shells, SizeIs(1));
  ASSERT_THAT(triangles, SizeIs(1));
  EXPECT_THAT(shells[0], HasValues({{"part_ID", 4}, {"table_count", 2}}));
  EXPECT_THAT(shells[0].Ids("shell_ID"), ElementsAre(10u, 11u));
  EXPECT_THAT(shells[0].Ids("elems_table_n1"), ElementsAre(1 + kBase, 2 + kBase));
  EXPECT_THAT(shells[0].Ids("node_ID4"), ElementsAre(4 + kBase, 3 + kBase));
  EXPECT_THAT(triangles[0].Ids("node_ID3"), ElementsAre(7 + kBase));

  // The airbag reference geometry names the same copies.
  const std::vector<Target> xrefs = model.All("/XREF");
  ASSERT_THAT(xrefs, SizeIs(1));
  EXPECT_THAT(xrefs[0].Ids("node_ID"), ElementsAre(9u, 10u, 11u, 12u, 13u, 14u, 15u));

  const std::vector<Target> transforms = model.All("/TRANSFORM/SCA");
  ASSERT_THAT(transforms, SizeIs(1));
  EXPECT_THAT(transforms[0],
              HasValues({{"scalefactor_x", 1.1}, {"scalefactor_y", 1}, {"scalefactor_z", 1}}));
  // Without NID, about a node of its own at the origin.
  const Target centre = transforms[0].Ref("node1");
  ASSERT_TRUE(centre);
  EXPECT_GT(centre.id(), 7 + kBase);
  EXPECT_EQ(centre.position(), Triple(0, 0, 0));
  EXPECT_THAT(GetListedIds(transforms[0].Ref("GR_NODE"), "NODE"),
              ElementsAre(9u, 10u, 11u, 12u, 13u, 14u, 15u));

  // Without a factor above 0 the geometry keeps its size: no transform, whichever factor is 0.
  Model unscaled(deck("0,0,0,0"));
  unscaled.Convert();
  EXPECT_THAT(unscaled.All("/EREF/SHELL"), SizeIs(1));
  EXPECT_THAT(unscaled.All("/TRANSFORM/SCA"), IsEmpty());
  // Without an airbag reference geometry the scaled shape lies on copies of the shells' nodes
  // where the deck has them, so that the scaling leaves the mesh itself where it is; unscaled, the
  // shells name the mesh's own nodes.
  std::string uncopied = deck("1.1,0,0,0");
  uncopied.replace(uncopied.find("*AIRBAG_REFERENCE_GEOMETRY\n"), 27 + positions.size(), "");
  Model own(uncopied);
  own.Convert();
  EXPECT_THAT(own.MessageNumbers(), IsEmpty());
  ASSERT_THAT(own.All("/EREF/SHELL"), SizeIs(1));
  EXPECT_THAT(own.All("/EREF/SHELL")[0].Ids("elems_table_n1"), ElementsAre(1 + kBase, 2 + kBase));
  EXPECT_EQ(own.Find("/NODE", 5 + kBase).position(), Triple(2, 0, 0));
  EXPECT_EQ(own.Find("/NODE", 5).position(), Triple(2, 0, 0));
  ASSERT_THAT(own.All("/TRANSFORM/SCA"), SizeIs(1));
  EXPECT_THAT(GetListedIds(own.All("/TRANSFORM/SCA")[0].Ref("GR_NODE"), "NODE"),
              ElementsAre(9u, 10u, 11u, 12u, 13u, 14u, 15u));
  std::string unscaled_own = uncopied;
  unscaled_own.replace(unscaled_own.find("3,1.1,0,0,0"), 11, "3,0,0,0,0");
  Model plain(unscaled_own);
  plain.Convert();
  ASSERT_THAT(plain.All("/EREF/SHELL"), SizeIs(1));
  EXPECT_THAT(plain.All("/EREF/SHELL")[0].Ids("elems_table_n1"), ElementsAre(1u, 2u));
  EXPECT_FALSE(plain.Find("/NODE", 1 + kBase));
  // About NID's place in the reference shape: its copy, which the airbag reference geometry puts
  // at (3, 0, 0) while the mesh has node 3 at (1, 1, 0).
  Model about(deck("0,0,1.2,3"));
  about.Convert();
  ASSERT_THAT(about.All("/TRANSFORM/SCA"), SizeIs(1));
  EXPECT_THAT(about.All("/TRANSFORM/SCA")[0], HasValues({{"scalefactor_x", 1},
                                                         {"scalefactor_y", 1},
                                                         {"scalefactor_z", 1.2},
                                                         {"node1", 3 + kBase}}));
  EXPECT_EQ(about.All("/TRANSFORM/SCA")[0].Ref("node1").position(), Triple(3, 0, 0));
}

TEST(ShellReferenceGeometries, CopyOnlyTheCornersThatTheirElementsTake) {
  // Triangle 1 of nodes 1, 2, 3, whose reference row gives node 5 as a fourth corner, and a row
  // of element 9, which the deck lacks, over node 4: with or without an airbag reference
  // geometry, only nodes 1 to 3 are copied, above the highest node, 5.
  for (const std::string airbag : {"", "*AIRBAG_REFERENCE_GEOMETRY\n1,0.5,0.,0.\n"}) {
    SCOPED_TRACE(airbag);
    Model model(
        "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,2,0\n"
        "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nbag\n1,1,1\n"
        "*ELEMENT_SHELL\n1,1,1,2,3,3\n" +
        airbag +
        "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n3,1.1,0,0,0\n"
        "       1       1       1       2       3       5\n"
        "       9       1       4       4       4       4\n");
    model.Convert();
    constexpr uint32_t kBase = 6;
    const std::vector<Target> triangles = model.All("/EREF/SH3N");
    ASSERT_THAT(triangles, SizeIs(1));
    EXPECT_THAT(triangles[0].Ids("node_ID3"), ElementsAre(3 + kBase));
    EXPECT_EQ(model.Find("/NODE", 1 + kBase).position(),
              airbag.empty() ? Triple(0, 0, 0) : Triple(0.5, 0, 0));
    ASSERT_THAT(model.All("/TRANSFORM/SCA"), SizeIs(1));
    // The next node is the transform's centre at the origin: none was made for node 4 or 5.
    EXPECT_EQ(model.All("/TRANSFORM/SCA")[0].Ref("node1").id(), 4 + kBase);
    EXPECT_FALSE(model.Find("/NODE", 5 + kBase));
    EXPECT_THAT(GetListedIds(model.All("/TRANSFORM/SCA")[0].Ref("GR_NODE"), "NODE"),
                ElementsAre(1 + kBase, 2 + kBase, 3 + kBase));
  }
}

TEST(ShellReferenceGeometries, ScaleAboutACentreThatHasNoCopyWhereItNamesItself) {
  // Two scaled geometries of shell 10: the copies of nodes 1 to 4 are 7 to 10, and the second's own
  // copies 11 to 14. Its centre, node 5, has no copy: the transform turns about node 5 itself, not
  // about node 11, the second's copy of node 1, which stands where a copy of node 5 would.
  for (const uint32_t centre : {1u, 5u}) {
    SCOPED_TRACE(centre);
    Model model(
        "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,2,0\n"
        "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nbag\n1,1,1\n"
        "*ELEMENT_SHELL\n10,1,1,2,3,4\n"
        "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n6,0.5,0,0,1\n      10       1       1       2       "
        "3       4\n"
        "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n" +
        Printf("7,0.5,0,0,%u\n", centre) + "      10       1       1       2       3       4\n");
    model.Convert();
    const std::vector<Target> transforms = model.All("/TRANSFORM/SCA");
    ASSERT_THAT(transforms, SizeIs(2));
    EXPECT_EQ(transforms[0].Ref("node1").id(), 7u);
    const Target second = transforms[1];
    EXPECT_THAT(GetListedIds(second.Ref("GR_NODE"), "NODE"), ElementsAre(11u, 12u, 13u, 14u));
    EXPECT_EQ(second.Ref("node1").id(), centre == 1 ? 11u : 5u);
    EXPECT_EQ(second.Ref("node1").position(), centre == 1 ? Triple(0, 0, 0) : Triple(2, 2, 0));
  }
}

TEST(ShellReferenceGeometries, WithoutNidEachScaleAboutANodeOfItsOwnAtTheOrigin) {
  // Two scaled geometries of no NID whose rows name element 9, which the deck lacks: no node is
  // copied, and each transform takes a new node at the origin, above the highest node, 4.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nbag\n1,1,1\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n3,1.1,0,0,0\n"
      "       9       1       1       2       3       4\n"
      "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n4,1.2,0,0,0\n"
      "       9       1       1       2       3       4\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(186));
  const std::vector<Target> transforms = model.All("/TRANSFORM/SCA");
  ASSERT_THAT(transforms, SizeIs(2));
  EXPECT_EQ(transforms[0].Ref("node1").id(), 5u);
  EXPECT_EQ(transforms[1].Ref("node1").id(), 6u);
  for (const Target& transform : transforms) {
    EXPECT_EQ(transform.Ref("node1").position(), Triple(0, 0, 0));
    EXPECT_THAT(GetListedIds(transform.Ref("GR_NODE"), "NODE"), IsEmpty());
  }
}

TEST(ShellReferenceGeometries, EachScaleTheirOwnShape) {
  // Two geometries over shell 10's nodes 1 to 4, the first scaled by 1.1 along x: the second, of
  // another id or of the same, scaled or not, lies on copies of its own at the same places, and
  // each scaling moves the copies of its own geometry alone, with its own factors.
  const std::string mesh =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
      "*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n*PART\nbag\n1,1,1\n"
      "*ELEMENT_SHELL\n10,1,1,2,3,4\n";
  const std::string row = "      10       1       1       2       3       4\n";
  for (const auto& [second, factors] : {std::pair<std::string, std::vector<double>>{
                                            "4,1.1,0,0,0", {1.1, 1.1}},
                                        {"4,0,0,0,0", {1.1}},
                                        {"3,1.2,0,0,0", {1.1, 1.2}}}) {
    SCOPED_TRACE(second);
    Model model(mesh + "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n3,1.1,0,0,0\n" + row +
                "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID\n" + second + "\n" + row);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> shells = model.All("/EREF/SHELL");
    ASSERT_THAT(shells, SizeIs(2));
    std::vector<IdList> corners;
    for (const Target& shell : shells) {
      IdList nodes;
      for (const char* corner : {"elems_table_n1", "node_ID2", "node_ID3", "node_ID4"})
        nodes.push_back(shell.Ids(corner).at(0));
      std::vector<Triple> places;
      for (const uint32_t node : nodes) places.push_back(model.Find("/NODE", node).position());
      EXPECT_THAT(places, ElementsAre(Triple(0, 0, 0), Triple(1, 0, 0), Triple(1, 1, 0),
                                      Triple(0, 1, 0)));
      EXPECT_THAT(nodes, Each(Gt(4u)));
      corners.push_back(nodes);
    }
    for (const uint32_t node : corners[0]) EXPECT_THAT(corners[1], Not(Contains(node)));
    const std::vector<Target> transforms = model.All("/TRANSFORM/SCA");
    ASSERT_THAT(transforms, SizeIs(factors.size()));
    for (size_t k = 0; k < transforms.size(); ++k) {
      EXPECT_THAT(transforms[k], HasValues({{"scalefactor_x", factors[k]}}));
      IdList own = corners[k];
      std::ranges::sort(own);
      EXPECT_THAT(GetListedIds(transforms[k].Ref("GR_NODE"), "NODE"), ElementsAreArray(own));
      EXPECT_EQ(transforms[k].Ref("node1").position(), Triple(0, 0, 0));
    }
  }
}

TEST(Airbags, OfDifferentKindsThatShareAnIdGetVolumesOfTheirOwn) {
  Model model(kBag +
              "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n3,first\n1,1\n2.0e5,0\n"
              "*AIRBAG_ADIABATIC_GAS_MODEL_ID\n3,second\n1,0\n0,0,1.4,2.0e5,1.0e5\n");
  model.Convert();
  EXPECT_EQ(model.Find("/MONVOL/PRES", 3).title(), "first");
  const std::vector<Target> gas = model.All("/MONVOL/GAS");
  ASSERT_THAT(gas, SizeIs(1));
  EXPECT_EQ(gas[0].title(), "second");
  EXPECT_NE(gas[0].id(), 3u);
}

/// The points of a function with its /MOVE_FUNCT applied, in the time of the model when the
/// function starts after a delay.
std::vector<double> FlowOf(const Target& function, double delay = 0) {
  std::vector<double> points = MovedPoints(function);
  for (size_t i = 0; i < points.size(); i += 2) points[i] += delay;
  return points;
}

TEST(Airbags, OfEveryKindWithAnInflowKeepItsScaledAndOffsetMassFlow) {
  // The mass flow 3(y + 0.5) at 2(x + 0.001): 1.5 at 0.002 and 13.5 at 0.022.
  const std::string curves =
      "*DEFINE_CURVE\n11,0,2.0,3.0,0.001,0.5\n0,0\n0.01,4.0\n*DEFINE_CURVE\n12\n0,800\n1,800\n";
  struct Case {
    std::string keyword, cards, volume;
    bool injected;  // Whether the flow goes through an injector, or the volume names it.
  };
  const std::vector<Case> cases = {
      {"*AIRBAG_SIMPLE_AIRBAG_MODEL", "1,1\n1736.0,2430.0,1200.0,11,0.7,0.02,1.0e5,3.8e-6\n",
       "/MONVOL/AIRBAG1", true},
      {"*AIRBAG_HYBRID",
       "1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0,0,0,0\n0,2.0e4,1\n"
       "11,12,,0.04,0,30,0.003,0.0001\n0\n",
       "/MONVOL/COMMU1", true},
      {"*AIRBAG_PARTICLE",
       "1,1,1,1\n,1,,,1.0e5,1,,0.04\n1,1,1\n1,0,0.5,0,0\n1.0e5,300,0.02897,29,0.001,0\n"
       "11,12,0.04,30,0.003,0.0001\n1,0.001,-1\n",
       "/MONVOL/FVMBAG2", true},
      {"*AIRBAG_LINEAR_FLUID", "1,1\n2.2e9,1000,11,0,0,0,0,0\n0,0\n", "/MONVOL/LFLUID", false},
  };
  for (const Case& kind : cases) {
    SCOPED_TRACE(kind.keyword);
    Model model(kFabricBag + curves + kind.keyword + "_ID\n9,bag\n" + kind.cards);
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
    const Target volume = model.Find(kind.volume, 9);
    ASSERT_TRUE(volume);
    Target flow = volume.Ref(Maybe("fct_Mtin"));
    double delay = 0;
    if (kind.injected) {
      const Target injector = volume.Ref(At("inject_ID", 0));
      EXPECT_THAT(injector, HasValues({{"N_gases", 1}}));
      flow = injector.Ref(At("fun_ID_M", 0));
      if (const Target sensor = volume.Ref(Maybe(At("sens_ID", 0)))) delay = sensor.Real("Tdelay");
    }
    ASSERT_TRUE(flow);
    EXPECT_THAT(FlowOf(flow, delay),
                Pointwise(DoubleNear(1e-12), std::vector<double>{0.002, 1.5, 0.022, 13.5}));
  }
}

TEST(LinearFluidAirbags, TellCurvesThatTheDeckLacksAndReferToNone) {
  // Curves 4 and 5 are missing; the bag's own constant laws take the ids after the deck's. Each
  // field that names one is told.
  Model model(kBag + "*AIRBAG_LINEAR_FLUID_ID\n12,oil\n1,1\n0,900,0,5,5,5,4,0\n3.0e6,5\n" +
              "*AIRBAG_LINEAR_FLUID_ID\n13,water\n1,1\n2.2e9,1000,0,0,0,0,0,0\n0,0\n");
  model.Convert();
  std::vector<std::pair<uint32_t, std::string>> told;
  for (const auto& [number, text] : model.Messages()) {
    const size_t field = text.find("in its field ");
    told.emplace_back(number, text.substr(text.find("names curve"), 13) + " " +
                                  text.substr(field + 13, text.find(';') - field - 13));
  }
  EXPECT_THAT(told, ElementsAre(testing::Pair(185, "names curve 4 LCBULK"),
                                testing::Pair(185, "names curve 5 LCOUTT"),
                                testing::Pair(185, "names curve 5 LCOUTP"),
                                testing::Pair(185, "names curve 5 LCFIT"),
                                testing::Pair(185, "names curve 5 P_LIMLC")));
  const Target oil = model.Find("/MONVOL/LFLUID", 12);
  ASSERT_TRUE(oil);
  for (const char* curve : {"fct_K", "Fct_Mtout", "Fct_Mpout", "Fct_Padd", "fct_Pmax"}) {
    EXPECT_EQ(oil.Id(Maybe(curve)), 0u) << curve;
  }
}

TEST(Airbags, InAnIncludeWithOffsetsFindTheSetThatTheOffsetsGave) {
  // The include shifts nodes by 100 and sets by 500: the bag's set 1 is set 501, whatever the
  // node offset.
  struct Case {
    std::string keyword, cards, volume;
  };
  const std::vector<Case> cases = {
      {"*AIRBAG_SIMPLE_PRESSURE_VOLUME", "1,1\n2.0e5,0\n", "/MONVOL/PRES"},
      {"*AIRBAG_ADIABATIC_GAS_MODEL", "1,1\n0,0,1.4,2.0e5,1.0e5\n", "/MONVOL/GAS"},
      {"*AIRBAG_LOAD_CURVE", "1,1\n0.01,9\n", "/MONVOL/PRES"},
      {"*AIRBAG_SIMPLE_AIRBAG_MODEL", "1,1\n1736.0,2430.0,1200.0,9,0.7,0.02,1.0e5,3.8e-6\n",
       "/MONVOL/AIRBAG1"},
      {"*AIRBAG_LINEAR_FLUID", "1,1\n2.2e9,1000,9,0,0,0,0,0\n0,0\n", "/MONVOL/LFLUID"},
      {"*AIRBAG_HYBRID",
       "1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0,0,0,0\n0,2.0e4,1\n"
       "9,10,,0.04,0,30,0.003,0.0001\n0\n",
       "/MONVOL/COMMU1"},
  };
  for (const Case& kind : cases) {
    SCOPED_TRACE(kind.keyword);
    Model model(
        "*INCLUDE_TRANSFORM\nbag.k\n100,0,0,0,500,0,0\n0\n1.0\n0\n",
        {{"bag.k", "*KEYWORD\n" + kBag +
                       "*DEFINE_CURVE\n9\n0,0\n0.01,2.5\n*DEFINE_CURVE\n10\n0,800\n1,800\n" +
                       kind.keyword + "\n" + kind.cards + "*END\n"}});
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
    const std::vector<Target> volumes = model.All(kind.volume);
    ASSERT_THAT(volumes, SizeIs(1));
    const Target set = volumes[0].Ref("surf_IDex");
    ASSERT_TRUE(set);
    EXPECT_EQ(set.id(), model.ConvertedFrom("*SET_PART", 501).id());
    EXPECT_THAT(GetSetNodeIds(model.conversion(), set), ElementsAre(101, 102, 103, 104));
  }
}

// An outflow curve without the density that makes its mass a volume is lost: the message names
// the volume's attribute that would take it.
TEST(SimpleAirbags, AnOutflowWithoutADensityNamesTheVentLeftOut) {
  Model model(kBag + "*DEFINE_CURVE\n23\n0,0\n1,1\n" +
              "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n8,bag\n1,0\n0,0,300,0,0,0,0,0\n23\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  50, testing::EndsWith(
                          "the field LOU is not converted, and the model behaves otherwise "
                          "without it: no gas leaves the bag by its outflow curve, whose mass "
                          "flow needs the density RO, or GASC and MW, to become the volume flow "
                          "that /MONVOL/AIRBAG1 takes in fct_IDvvh: that vent is left out."))));
}
// A bag's curve that is a function of a block deck in kg, m, s, from (0, 0) to (1, 1), is copied
// with its abscissae and ordinates put into the deck's units, each by the dimension of what the
// card says it gives: a time, a mass flow, a temperature, a pressure, a density. The ratios of each
// system of units are written from the units themselves.
TEST(Airbags, PutTheFunctionsOfABlockDeckOfOtherUnitsIntoTheDecksUnitsByTheirFields) {
  constexpr Dimension kTime{0, 0, 1}, kMassFlow{1, 0, -1}, kTemperature{0, 0, 0},
      kPressure{1, -1, -2}, kDensity{1, -3, 0};
  const std::string hybrid =
      "*AIRBAG_HYBRID_ID\n7,bag\n1,1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0,0\n"
      "0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n50,50,,0.04,0,30,0.003,0.0001\n0\n";
  const std::string fluid = "*AIRBAG_LINEAR_FLUID_ID\n8,lf\n1,1\n,1e-6,50,50,50,50,50,0\n0,50\n";
  const std::string simple =
      "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,bag\n1,1\n1000.,1400.,300,50,0.7,0,0,1.2e-9\n0\n";
  const struct {
    std::string bag;
    std::string title;  ///< Of the function made of function 50.
    Dimension x, y;
  } cases[] = {
      // The injected gas's mass flow and temperature, by time.
      {hybrid, "bag_curve_LCIDM_50", kTime, kMassFlow},
      {hybrid, "bag_curve_LCIDT_50", kTime, kTemperature},
      // A fluid's mass flow in by time and out by time and by pressure, its added pressure by
      // time, its bulk modulus by density, and its pressure limit by time.
      {fluid, "lf_LCINT", kTime, kMassFlow},
      {fluid, "lf_LCOUTT", kTime, kMassFlow},
      {fluid, "lf_LCFIT", kTime, kPressure},
      {fluid, "lf_LCOUTP", kPressure, kMassFlow},
      {fluid, "lf_LCBULK", kDensity, kPressure},
      {fluid, "lf_P_LIMLC", kTime, kPressure},
      // A simple bag's mass flow in, by time.
      {simple, "bag_LCID", kTime, kMassFlow},
  };
  for (const UnitRatios& units : kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + " " + c.title);
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kBag + c.bag, {},
                  test::BlockDeckOfEachKind());
      model.Convert();
      std::vector<Target> made;
      for (const Target& function : model.All("/FUNCT"))
        if (function.title() == c.title) made.push_back(function);
      ASSERT_THAT(made, SizeIs(1));
      const std::vector<double> expected = {0.0, 0.0, units.Of(c.x), units.Of(c.y)};
      EXPECT_THAT(MovedPoints(made[0]), Pointwise(DoubleNear(1e-15), expected));
    }
  }
}

// A bag's pressure by time that a function of a block deck in kg, m, s gives: its times and
// pressures put into the deck's units, the times then moved on by STIME, and no pressure before.
TEST(Airbags, OfALoadCurveOfABlockDeckOfOtherUnitsPressByTheDecksUnitsFromTheStart) {
  for (const UnitRatios& units : kOtherUnits) {
    SCOPED_TRACE(units.card);
    Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kBag +
                    "*AIRBAG_LOAD_CURVE_ID\n9,pressure\n1,1\n0.5,50\n",
                {}, test::BlockDeckOfEachKind());
    model.Convert();
    const Target volume = model.Find("/MONVOL/PRES", 9);
    ASSERT_TRUE(volume);
    const Target function = volume.Ref("fct_ID");
    ASSERT_TRUE(function);
    const double pressure = units.mass / (units.length * units.time * units.time);
    const std::vector<double> expected = {-1, 0, 0.5, 0, 0.5 + units.time, pressure};
    EXPECT_THAT(MovedPoints(function), Pointwise(DoubleNear(1e-15), expected));
  }
}

// A simple bag's vent area by the absolute pressure, and its mass flow out by the pressure above
// ambient, of a function of a block deck in kg, m, s: each in the deck's units, the area's
// pressures shifted by the ambient PE, the flow taken as a volume at the bag's density RO.
TEST(Airbags, VentASimpleBagByFunctionsOfABlockDeckOfOtherUnitsInTheDecksUnits) {
  const double ambient = 0.1, density = 1.2e-9;
  for (const UnitRatios& units : kOtherUnits) {
    SCOPED_TRACE(units.card);
    Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kBag +
                    "*AIRBAG_SIMPLE_AIRBAG_MODEL_ID\n7,bag\n1,1\n"
                    "1000.,1400.,300,50,0.7,-50,0.1,1.2e-9\n50\n",
                {}, test::BlockDeckOfEachKind());
    model.Convert();
    const Target volume = model.Find("/MONVOL/AIRBAG1", 7);
    ASSERT_TRUE(volume);
    const double pressure = units.mass / (units.length * units.time * units.time);
    const Target area = volume.Ref(At("fct_IDP", 0));
    ASSERT_TRUE(area);
    EXPECT_THAT(MovedPoints(area),
                Pointwise(DoubleNear(1e-12), std::vector<double>{-ambient, 0, pressure - ambient,
                                                                 units.length * units.length}));
    const Target outflow = volume.Ref(At("fct_IDvvh", 1));
    ASSERT_TRUE(outflow);
    EXPECT_THAT(MovedPoints(outflow),
                Pointwise(DoubleNear(1e-6),
                          std::vector<double>{0, 0, pressure, units.mass / units.time / density}));
  }
}

}  // namespace
// LS-DYNA stops on an airbag whose set SID does not exist, and SID is the bag: a volume of no
// surface would enclose nothing. A bag on a set that does not exist, or of SID blank or 0, is told
// by its field and makes no volume: a linear fluid's too, whose pressure follows the volume.
TEST(Airbags, OnASetThatDoesNotExistOrIsBlankAreToldAndNotMade) {
  struct Bag {
    std::string keyword, after_sid;
  };
  const Bag bags[] = {
      {"*AIRBAG_SIMPLE_AIRBAG_MODEL_ID", ",1\n1736.0,2430.0,1200.0,5,0.7,0.02,1.0e5\n"},
      {"*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID", ",1\n2.0e5,0\n"},
      {"*AIRBAG_ADIABATIC_GAS_MODEL_ID", ",1\n0,0,1.4,2.0e5,1.0e5\n"},
      {"*AIRBAG_LOAD_CURVE_ID", ",1\n0.01,5\n"},
      {"*AIRBAG_HYBRID_ID",
       ",1\n300,1.0e5,1.2,8.314,1,0\n0.7,0,0.01,0,0.5,0,0,0\n"
       "0,2.0e4,2\n0,0,,0.028,1.0,29,0.001,0\n0\n5,6,,0.04,0,30,0.003,0.0001\n0\n"},
      {"*AIRBAG_LINEAR_FLUID_ID", ",1\n2.0e3,1.0e-9,5\n"},
  };
  struct Sid {
    std::string field;
    int told;
    std::string text;
  };
  const Sid sids[] = {
      {"77", 188,
       "names part set 77, which does not exist, in its field SID, and was not converted"},
      {"", 4, "7 (bag) was not converted: SID is blank"},
      {"0", 4, "7 (bag) was not converted: SID is blank"},
  };
  for (const Bag& bag : bags) {
    for (const Sid& sid : sids) {
      const std::string card = bag.keyword + "\n7,bag\n" + sid.field + bag.after_sid;
      SCOPED_TRACE(card);
      Model model(kBag + "*DEFINE_CURVE\n5\n0,0\n0.01,2.5\n*DEFINE_CURVE\n6\n0,800\n1,800\n" +
                  card);
      model.Convert();
      EXPECT_THAT(model.All("/MONVOL"), IsEmpty());
      EXPECT_THAT(model.Messages(), Contains(testing::Pair(sid.told, HasSubstr(sid.text))));
    }
  }
}

// A gas that gives one of its two inflow curves is told at the line of its own row.
TEST(HybridAirbags, TellAGasOfOneInflowCurveAtTheLineOfItsRow) {
  const std::string kCards = kFabricBag +
                             "*DEFINE_CURVE\n11\n0,1\n1,1\n*DEFINE_CURVE\n12\n0,800\n1,800\n"
                             "*AIRBAG_HYBRID_ID\n22,bag\n1,1\n300,1.0e5\n0.7,0,0.01\n0,2.0e4,3\n"
                             "11,12,,0.04,1.0,30,0.003,0.0001\n0\n11,0,,0.028,0,29,0.001,0\n0\n"
                             "0,12,,0.032,0,29.5,0.002,0\n0\n";
  // The deck begins with *KEYWORD, then the cards.
  const auto line_of = [&](std::string_view row) {
    return static_cast<int>(std::count(kCards.begin(), kCards.begin() + kCards.find(row), '\n')) +
           2;
  };
  Model model(kCards);
  model.Convert();
  EXPECT_THAT(model.MessagePlaces(),
              ElementsAre(std::tuple(50u, "deck.k", line_of("11,0,,0.028")),
                          std::tuple(50u, "deck.k", line_of("0,12,,0.032"))));
}

}  // namespace quarion::sdiD2Q
