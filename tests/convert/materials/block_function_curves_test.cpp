#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Dimension;
using test::kOtherUnits;
using test::Model;
using test::UnitRatios;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

/// The block deck of each kind, its function 50, from (0, 0) to (1, 1), moved by a /MOVE_FUNCT:
/// scaled by 2 and 3, then shifted by 0.5 and 0.25, so that the law sees (0.5, 0.25) to
/// (2.5, 3.25). Function 51, from (-1, 4) to (-0.25, 0), is moved the same way to (-1.5, 12.25) and
/// (0, 0.25).
std::string BlockDeckWithMovedFunction() {
  std::string block = test::BlockDeckOfEachKind();
  const std::string factors = Printf("%20s%20s%20s%20s\n", "2.0", "3.0", "0.5", "0.25");
  block.insert(block.rfind("/END"),
               "/MOVE_FUNCT/50\nblock curve\n" + factors + "/FUNCT/51\nblock compression\n" +
                   Printf("%20s%20s\n%20s%20s\n", "-1.0", "4.0", "-0.25", "0.0") +
                   "/MOVE_FUNCT/51\nblock compression\n" + factors);
  return block;
}

/// The points of a function with the factors of its /MOVE_FUNCT applied: of the block deck's, the
/// factors that its function holds.
std::vector<double> MovedPointsOf(Model& model, const Target& function) {
  std::vector<double> points = function.Reals("points");
  std::vector<double> factors = test::FactorsOf(model, function);
  if (factors.empty()) {
    factors = {function.Real(Maybe("A_SCALE_X")), function.Real(Maybe("F_SCALE_Y")),
               function.Real(Maybe("A_SHIFT_X")), function.Real(Maybe("F_SHIFT_Y"))};
  }
  if (factors.size() != 4) return points;
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    points[i] = points[i] * (factors[0] != 0 ? factors[0] : 1) + factors[2];
    points[i + 1] = points[i + 1] * (factors[1] != 0 ? factors[1] : 1) + factors[3];
  }
  return points;
}

// A material whose curve field names a function of the block deck takes its points, moved as the
// block deck moves them, where the law is given points and not a reference: none is lost, and
// nothing is told.
TEST(BlockFunctionCurves, GiveTheirPointsToTheLawsThatTakePoints) {
  const struct {
    std::string parts;
    std::string material;
    std::string keyword;  ///< Of the law.
    std::string field;    ///< Of the law, that refers to the function it was given.
    std::vector<double> points;
  } cases[] = {
      {test::Solids({5}),
       "*MAT_CRUSHABLE_FOAM\n5,3e-11,0.6,0.0,50\n",
       "/MAT/LAW33",
       "FUN_A1",
       {0.5, 0.25, 2.5, 3.25}},
      // The logarithmic strain in compression becomes an engineering one, after the strain's
      // factors; the pressure keeps its own.
      // A fabric's loading curve of engineering strain and stress becomes one of true ones.
      {test::Shells({5}),
       "*MAT_FABRIC\n5,9e-10,10.0,20.0\n0.0\n,,,,,14.0\n\n\n50\n",
       "/MAT/LAW58",
       "FUN_A1",
       {std::log(1.5), 0.25 * 1.5, std::log(3.5), 3.25 * 3.5}},
      // The test of a rubber, whose force and change in length become a stress and a strain by
      // the specimen's size, after the function's own factors.
      {test::Solids({5}),
       "*MAT_MOONEY-RIVLIN_RUBBER\n5,1.2e-9,0.45\n10.0,2.0,4.0,50\n",
       "/MAT/LAW69",
       "FCT_ID1",
       {0.05, 0.25 / 8, 0.25, 3.25 / 8}},
      {test::Solids({5}),
       "*MAT_HYPERELASTIC_RUBBER\n5,1.2e-9,0.3,2\n10.0,2.0,4.0,50,2\n",
       "/MAT/LAW69",
       "FCT_ID1",
       {0.05, 0.25 / 8, 0.25, 3.25 / 8}},
      {test::Solids({5}),
       "*MAT_SOIL_AND_FOAM\n5,2e-9,1.0,2.0\n0.0,,51\n\n\n\n\n",
       "/MAT/LAW21",
       "func_IDf",
       {0, 0.25, std::exp(1.5) - 1, 12.25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(c.parts + c.material, {}, BlockDeckWithMovedFunction());
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const Target law = model.Find("/MAT", 5);
    EXPECT_EQ(law.keyword(), c.keyword);
    const Target function = law.Ref(Maybe(c.field));
    if (!function) {
      ADD_FAILURE() << "no function in " << c.field;
      continue;
    }
    EXPECT_THAT(MovedPointsOf(model, function), Pointwise(DoubleNear(1e-12), c.points));
  }
}

// A discrete beam makes of the function what it makes of a curve of the deck of the same points,
// curve 70: the curve mirrored, or a yield curve made a symmetric one of the whole displacement.
TEST(BlockFunctionCurves, GiveDiscreteBeamsWhatTheSameCurveOfTheDeckGives) {
  const std::string twin = "*DEFINE_CURVE\n70\n0.5,0.25\n2.5,3.25\n";
  const struct {
    const char* material;  ///< Naming the curve by %d.
    std::string field;
  } cases[] = {
      {"*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,%d\n\n\n\n\n\n", "fct_ID11"},
      {"*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n5,1e-6,100.0\n\n%d\n\n\n\n", "fct_ID11"},
      // A force curve shifted by the preload, or scaled by the stiffness and shifted.
      {"*MAT_CABLE_DISCRETE_BEAM\n5,1e-6,-100.0,%d,1.0\n", "fct_ID11"},
      {"*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n5,1e-6,4.0,1.0\n%d\n", "fct_ID11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    std::vector<double> points[2];
    for (const bool from_block : {true, false}) {
      Model model(test::DiscreteBeams({5}) + Printf(c.material, from_block ? 50 : 70) +
                      (from_block ? "" : twin),
                  {}, BlockDeckWithMovedFunction());
      model.Convert();
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
      const Target function = model.Find("/MAT", 5).Ref(Maybe(c.field));
      if (function) points[from_block] = MovedPointsOf(model, function);
    }
    EXPECT_THAT(points[1], testing::SizeIs(testing::Gt(2u)));
    EXPECT_THAT(points[1], Pointwise(DoubleNear(1e-12), points[0]));
  }
}

/// What a case reads of the model: the points of each function that a field names, moved; the
/// values of a table of one row; or a field's value, for a name that begins with "=". A field of
/// a list names its row as "FIELD[ROW]".
std::vector<std::vector<double>> ReadFields(Model& model, const Target& entity,
                                           const std::vector<std::string>& fields) {
  std::vector<std::vector<double>> read;
  for (std::string field : fields) {
    const bool is_value = field.front() == '=';
    if (is_value) field.erase(0, 1);
    Key key(field);
    if (const size_t row = field.find('['); row != std::string::npos)
      key = At(Key(field.substr(0, row)), std::stoul(field.substr(row + 1)));
    if (is_value) {
      read.push_back({entity.Real(Maybe(key))});
      continue;
    }
    const Target named = entity.Ref(Maybe(key));
    read.push_back(named.keyword().starts_with("/TABLE") ? named.Reals(Maybe("table2darray"))
                   : named                               ? MovedPointsOf(model, named)
                                                         : std::vector<double>{});
  }
  return read;
}

// A material whose field names a function of the block deck makes of it what it makes of a curve
// of the deck of the same points, curve 70: the same laws, points, values and messages. Before,
// most of these lost the function, some with a false "does not exist", some without a word.
TEST(BlockFunctionCurves, GiveEveryMaterialWhatTheSameCurveOfTheDeckGives) {
  const std::string twin = "*DEFINE_CURVE\n70\n0.5,0.25\n2.5,3.25\n";
  const std::string kTableOfRows = "*DEFINE_TABLE_2D\n80\n0.001,@\n0.01,@\n";
  const std::string solids = test::Solids({5}), shells = test::Shells({5});
  const struct {
    std::string parts;
    std::string material;  ///< Naming the curve by @.
    std::string entity;    ///< The keyword of what is read: /MAT is the law of material 5. With
                           ///< no fields, that none is made; nothing for an empty one.
    std::vector<std::string> fields;
  } cases[] = {
      // Curves over a relative volume become ones over the volumetric strain; the rate curve
      // gives the rates and their scales.
      {solids, "*MAT_HONEYCOMB\n5,1e-10,1000.0,0.25,50.0,0.2\n@,,,,,,,@\n", "/MAT",
       {"funID11_1", "funID12_1", "=Eps_rate_11_1", "=Fscale_11_1", "=Eps_rate_11_2",
        "=Fscale_11_2"}},
      // The specimen's size scales the curve's points after its own factors.
      {solids, "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n4.0,1.0,2.0,@\n@\n", "/MAT",
       {"FCT_ID_LI[0]", "=EPSI_LI[0]", "FCT_ID_UN"}},
      {solids, "*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE\n5,1e-9,2.0\n4.0,1.0,2.0,@,1.0\n@\n",
       "/MAT", {"FCT_ID_LI[0]", "FCT_ID_UN"}},
      // A foam fitted to a curve is not converted, whichever deck gives the curve.
      {solids, "*MAT_HILL_FOAM\n5,5e-11,0.1,0.25,,@\n2.0\n4.0\n", "/MAT", {}},
      {solids, "*MAT_LOW_DENSITY_FOAM\n5,3e-11,0.5,@\n\n", "/MAT", {"fct_idL[0]"}},
      {solids, "*MAT_GENERAL_VISCOELASTIC\n5,1.5e-9,2000.0\n@,6,,,@,6\n", "/VISC/PRONY",
       {"Ifunc_G", "Ifunc_K"}},
      // The first ordinates of the fractions' curves, and the mean of the failure fraction's.
      {solids,
       "*MAT_GURSON\n5,7.8e-9,200000.0,0.3,250.0,0.2,1.5,1.1\n"
       "0.15,0.002,0.3,0.1,0.04,1000.0,1.0,0.25\n0.0,0.01,0.02,0.03,0.04,0.05,0.06,0.07\n"
       "250.0,260.0,270.0,280.0,290.0,300.0,310.0,320.0\n1.0,2.0,3.0,4.0,0.0,0.0,0.0,0.0\n"
       "@,@,1.0,@,@,@\n",
       "/MAT", {"Tab_ID", "=Fi", "=Fc", "=FF", "=FN"}},
      {shells, "*MAT_ANISOTROPIC_ELASTIC_PLASTIC\n5,7.8e-9,300.0,@\n\n\n\n\n", "/MAT",
       {"TAB_ID"}},
      // Slot 1 refers to the curve, slot 2 makes it one of the whole displacement.
      {test::DiscreteBeams({5}),
       "*MAT_GENERAL_SPRING_DISCRETE_BEAM\n5,1e-6,,,,,0,0\n"
       "1,0,100.0,5.0,0.3,-0.5,@,0\n0.0,7.0,0.001,0\n"
       "2,1,100.0,6.0,-0.35,0.55,@,0\n2.5,8.0,0.002,0\n",
       "/MAT", {"fct_ID11", "fct_ID12"}},
      // The yield curves become tables of one row; the failure takes the curves by triaxiality
      // and by size.
      {shells,
       "*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n@,@,@,0,0.42\n"
       ",0.6,0.2,@,@\n\n\n",
       "/MAT", {"TAB_ID1", "TAB_ID2", "TAB_ID3"}},
      {shells,
       "*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n@,@,@,0,0.42\n"
       ",0.6,0.2,@,@\n\n\n",
       "/FAIL/TAB2", {"EPSF_ID", "TAB_EL"}},
      // The modulus where its curve of the temperature starts, the heating as a table of one
      // row; the failure by the negated triaxiality, and by the rate and the temperature. A curve
      // by temperature or of sizes alone is told, whichever deck gives it.
      {shells,
       "*MAT_224\n5,7.8e-9,-@,0.3,4.5e8,293.0,-@,1\n@,@,@,@,@,@\n\n",
       "/MAT", {"=E", "tab_ID_h", "TAB_ETA"}},
      {shells,
       "*MAT_224\n5,7.8e-9,-@,0.3,4.5e8,293.0,-@,1\n@,@,@,@,@,@\n\n",
       "/FAIL/TAB2", {"EPSF_ID", "FCT_SR", "FCT_TEMP"}},
      // The curves of a damage criterion, and its displacement at failure, the least ordinate of
      // the curve that the negative Q1 names.
      {shells,
       "*MAT_ELASTIC\n5,7.8e-9,2.0e5,0.3\n*MAT_ADD_DAMAGE_DIEM\n5,1\n"
       "0.0,@,,,1.0,@\n0.0,0.0,-@.0\n",
       "/FAIL/INIEVO", {"TAB_ID[0]", "TAB_EL[0]", "=DISP[0]"}},
      // The yield curve scaled by the points of the rate curve.
      {shells, "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-9,2.0e5,0.3,250.0\n,,@,@\n\n\n", "/MAT",
       {"func_ID[0]", "=Eps_dot[0]", "=Fscale[0]", "=Eps_dot[1]", "=Fscale[1]"}},
      // Rate constants beside the rate curve give the yield curve of the pairs no first point.
      {shells,
       "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-9,2.0e5,0.3,250.0\n40.0,5.0,,@\n0.01,0.1\n"
       "260.0,300.0\n",
       "/MAT", {"func_ID[0]", "=Eps_dot[0]", "=Fscale[1]"}},
      // A fabric's leakage by a curve, beside its loading curve.
      {shells, "*MAT_FABRIC\n5,9e-10,10.0,20.0\n0.0\n,-@,,,,14.0\n\n\n@\n", "/LEAK/MAT",
       {"Fct_ID_LC"}},
      {solids,
       "*MAT_PLASTICITY_COMPRESSION_TENSION\n5,1.2e-9,2500.0,0.35,10.0,4.0,0.3\n@,@,0,0,2.0,@\n"
       "0.0,0.0,-80.0,30.0,1.0\n",
       "/FAIL/TENSSTRAIN", {"fct_ID"}},
      // A forming limit of one curve is told, whichever deck gives it.
      {shells, "*MAT_ELASTIC\n5,7.8e-9,2.0e5,0.3\n*MAT_ADD_EROSION\n5,,,,0.5\n\n\n@\n", "", {}},
      {solids,
       "*MAT_COHESIVE_MIXED_MODE\n5,1.4e-9,1.0,1.0,1e5,5e4,1.0,2.0\n2.5,-@,-@,0.5,0.25,1.5\n",
       "/MAT", {"MAT_Fct_TN", "MAT_Fct_TT", "=MAT_TMAX_N"}},
      // A table of rates whose rows name the curve: a function of each row, scaled by the
      // specimen; the first row alone for a fabric; the least ordinate of the rows for a damage's
      // displacement.
      {solids, kTableOfRows + "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n4.0,1.0,2.0,80\n@\n", "/MAT",
       {"FCT_ID_LI[0]", "FCT_ID_LI[1]", "=EPSI_LI[1]"}},
      {solids,
       kTableOfRows + "*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE\n5,1e-9,2.0\n4.0,1.0,2.0,80,1.0\n@\n",
       "/MAT", {"FCT_ID_LI[0]", "FCT_ID_LI[1]", "=EPSI_LI[1]"}},
      {shells, kTableOfRows + "*MAT_FABRIC\n5,9e-10,10.0,20.0\n0.0\n,,,,,14.0\n\n\n80\n", "/MAT",
       {"FUN_A1"}},
      {shells,
       kTableOfRows +
           "*MAT_ELASTIC\n5,7.8e-9,2.0e5,0.3\n*MAT_ADD_DAMAGE_DIEM\n5,1\n0.0,@,,,1.0,@\n"
           "0.0,0.0,-80.0\n",
       "/FAIL/INIEVO", {"=DISP[0]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    std::vector<std::vector<double>> read[2];
    std::vector<uint32_t> told[2];
    for (const bool from_block : {true, false}) {
      std::string material = c.material;
      for (size_t at; (at = material.find('@')) != std::string::npos;)
        material.replace(at, 1, from_block ? "50" : "70");
      Model model(c.parts + material + (from_block ? "" : twin), {}, BlockDeckWithMovedFunction());
      model.Convert();
      told[from_block] = model.MessageNumbers();
      const std::vector<Target> all = model.All(c.entity);
      const Target entity = c.entity == "/MAT" ? model.Find("/MAT", 5)
                            : all.empty()      ? Target()
                                               : all.front();
      if (!c.entity.empty()) {
        EXPECT_EQ(static_cast<bool>(entity), !c.fields.empty());
      }
      read[from_block] = ReadFields(model, entity, c.fields);
    }
    EXPECT_EQ(told[1], told[0]);
    for (size_t i = 0; i < c.fields.size(); ++i) {
      SCOPED_TRACE(c.fields[i]);
      EXPECT_THAT(read[0][i], testing::Not(IsEmpty()));
      EXPECT_THAT(read[1][i], Pointwise(DoubleNear(1e-12), read[0][i]));
    }
  }
}

// Where the law takes a value, the function gives it as a curve of the deck would: where it
// starts, its other points told as left out.
TEST(BlockFunctionCurves, GiveTheirFirstOrdinateWhereTheLawTakesAValue) {
  Model model(test::Solids({5}) + "*MAT_VISCOELASTIC\n5,1.1e-9,300.0,5.0,-50,0.4\n", {},
              BlockDeckWithMovedFunction());
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 5), test::HasValues({{"G0", 5}, {"Gl", 0.25}, {"Beta", 0.4}}));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(379));
}

/// The deck of `cards` in `units`, each @ of its curve fields naming function 50 of the block deck,
/// or curve 70, which `twin` gives beside them.
std::string InUnitsNaming(const UnitRatios& units, std::string cards, bool from_block,
                          const std::string& twin) {
  for (size_t at; (at = cards.find('@')) != std::string::npos;)
    cards.replace(at, 1, from_block ? "50" : "70");
  return "*CONTROL_UNITS\n" + std::string(units.card) + "\n" + cards + (from_block ? "" : twin);
}

/// Expects `read` to hold the values of `expected`, each within a part in 1e12 of itself: the
/// stresses of some systems are of the order of 1e-9.
void ExpectNearEach(const std::vector<double>& read, const std::vector<double>& expected) {
  ASSERT_EQ(read.size(), expected.size());
  for (size_t j = 0; j < read.size(); ++j)
    EXPECT_NEAR(read[j], expected[j], 1e-12 * std::abs(expected[j]) + 1e-18) << "at " << j;
}

// A material whose curve field names a function of a block deck in kg, m, s, moved to (0.5, 0.25)
// and (2.5, 3.25), makes of it what it makes of a curve of the deck whose points are those put
// into the deck's units by the dimensions of what the field gives: a stress or a force by a strain
// or a length. The ratios of each system of units are written from the units themselves.
TEST(BlockFunctionCurves, OfOtherUnitsGiveWhatTheCurveOfTheSamePointsInTheDecksUnitsGives) {
  constexpr Dimension kNone{0, 0, 0}, kLength{0, 1, 0}, kStress{1, -1, -2}, kForce{1, 1, -2};
  const std::string solids = test::Solids({5}), shells = test::Shells({5}),
                    beams = test::DiscreteBeams({5});
  const struct {
    std::string parts;
    std::string material;             ///< Naming the curve by @.
    std::vector<std::string> fields;  ///< Of the law of material 5.
    Dimension x, y;
  } cases[] = {
      // A foam's stress by volumetric strain.
      {solids, "*MAT_CRUSHABLE_FOAM\n5,3e-11,0.6,0.0,@\n", {"FUN_A1"}, kNone, kStress},
      // A fabric's loading stress by strain.
      {shells,
       "*MAT_FABRIC\n5,9e-10,10.0,20.0\n0.0\n,,,,,14.0\n\n\n@\n",
       {"FUN_A1"},
       kNone,
       kStress},
      // A rubber specimen's force by its change in length.
      {solids,
       "*MAT_MOONEY-RIVLIN_RUBBER\n5,1.2e-9,0.45\n10.0,2.0,4.0,@\n",
       {"FCT_ID1"},
       kLength,
       kForce},
      // A discrete beam's force by displacement, and its yield force by plastic displacement.
      {beams,
       "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM\n5,1e-6,@\n\n\n\n\n\n",
       {"fct_ID11"},
       kLength,
       kForce},
      {beams,
       "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM\n5,1e-6,100.0\n\n@\n\n\n\n",
       {"fct_ID11"},
       kLength,
       kForce},
      {beams,
       "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n5,1e-6,4.0,1.0\n@\n",
       {"fct_ID11"},
       kLength,
       kForce},
      // A modulus by temperature, of which the law takes the first.
      {shells, "*MAT_224\n5,7.8e-9,-@,0.3,4.5e8,293.0\n\n\n", {"=E"}, kNone, kStress},
      // A yield stress by plastic strain as a table of one row.
      {shells,
       "*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n@,@,@,0,0.42\n,0.6,0.2\n\n\n",
       {"TAB_ID1", "TAB_ID2", "TAB_ID3"},
       kNone,
       kStress},
  };
  for (const UnitRatios& units : kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + "\n" + c.material);
      const std::string twin =
          Printf("*DEFINE_CURVE\n70\n%.17g,%.17g\n%.17g,%.17g\n", 0.5 * units.Of(c.x),
                 0.25 * units.Of(c.y), 2.5 * units.Of(c.x), 3.25 * units.Of(c.y));
      std::vector<std::vector<double>> read[2];
      for (const bool from_block : {true, false}) {
        Model model(InUnitsNaming(units, c.parts + c.material, from_block, twin), {},
                    BlockDeckWithMovedFunction());
        model.Convert();
        read[from_block] = ReadFields(model, model.Find("/MAT", 5), c.fields);
      }
      ASSERT_EQ(read[0].size(), read[1].size());
      for (size_t i = 0; i < read[0].size(); ++i) {
        SCOPED_TRACE(c.fields[i]);
        EXPECT_THAT(read[1][i], testing::SizeIs(testing::Gt(c.fields[i][0] == '=' ? 0u : 2u)));
        ExpectNearEach(read[1][i], read[0][i]);
      }
    }
  }
}

// A law that takes the function itself as a row, with a scale of its own that puts the stresses
// into the deck's units, acts as the curve of the same points in the deck's units does: the
// points, moved by the function's factors, times the row's scale, checked against curve 70.
TEST(BlockFunctionCurves, OfOtherUnitsAsARowOfALawScaleItByTheStressesUnit) {
  const std::string rates = "*DEFINE_TABLE_2D\n80\n0.001,@\n0.01,@\n";
  const struct {
    std::string parts;
    std::string material;  ///< Naming the curve by @.
    const char *function, *scale;
  } cases[] = {
      // Yield stresses by plastic strain; a honeycomb's stress by relative volume.
      {test::Shells({5}), "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-9,2.0e5,0.3,250.0\n,,@\n\n\n",
       "func_ID[0]", "=Fscale[0]"},
      {test::Solids({5}), "*MAT_HONEYCOMB\n5,1e-10,1000.0,0.25,50.0,0.2\n@\n", "funID11_1",
       "=Fscale_11_1"},
      // A table of the deck by rate whose rows name the function: each row of the law scaled.
      {test::Shells({5}),
       rates + "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-9,2.0e5,0.3,250.0\n,,80\n\n\n",
       "func_ID[0]", "=Fscale[0]"},
      {test::Shells({5}),
       rates + "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-9,2.0e5,0.3,250.0\n,,80\n\n\n",
       "func_ID[1]", "=Fscale[1]"},
  };
  for (const UnitRatios& units : kOtherUnits) {
    const double stress = units.mass / (units.length * units.time * units.time);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + "\n" + c.material);
      const std::string twin =
          Printf("*DEFINE_CURVE\n70\n0.5,%.17g\n2.5,%.17g\n", 0.25 * stress, 3.25 * stress);
      std::vector<double> acting[2];
      for (const bool from_block : {true, false}) {
        Model model(InUnitsNaming(units, c.parts + c.material, from_block, twin), {},
                    BlockDeckWithMovedFunction());
        model.Convert();
        const std::vector<std::vector<double>> read =
            ReadFields(model, model.Find("/MAT", 5), {c.function, c.scale});
        ASSERT_THAT(read[0], testing::SizeIs(testing::Gt(2u)));
        const double scale = read[1][0] != 0 ? read[1][0] : 1;
        acting[from_block] = read[0];
        for (size_t i = 1; i < acting[from_block].size(); i += 2) acting[from_block][i] *= scale;
      }
      ExpectNearEach(acting[1], acting[0]);
    }
  }
}

/// What each row of a law's table of yield curves gives: its values (a rate, a temperature; of a
/// table of three variables, the level and the rate) and its function's points, moved and scaled
/// by the row's scale (0 counts as 1, as the block format reads it).
struct ActingRow {
  std::vector<double> values;
  std::vector<double> points;
};
std::vector<ActingRow> ActingRows(Model& model, const IdList& functions,
                                  std::vector<std::vector<double>> columns,
                                  std::vector<double> scales) {
  std::vector<ActingRow> rows;
  scales.resize(functions.size(), 0.0);
  for (size_t row = 0; row < functions.size(); ++row) {
    ActingRow acting;
    for (std::vector<double>& column : columns) {
      column.resize(functions.size(), 0.0);
      acting.values.push_back(column[row]);
    }
    const Target function = model.Find("/FUNCT", functions[row]);
    if (function) acting.points = test::MovedPoints(function);
    for (size_t at = 1; at < acting.points.size(); at += 2)
      acting.points[at] *= scales[row] != 0 ? scales[row] : 1.0;
    rows.push_back(std::move(acting));
  }
  return rows;
}

// A law's yield curves by strain rate that a block deck in kg, m, s gives, as a table of it that a
// table of tables of the deck names for its level, or as functions that the rows of a table of
// the deck name, act in the deck's units row by row: a block table's rates by the deck's time,
// each row's stresses by the deck's stress after the row's own scale; the deck's own values, its
// levels, rates and temperatures, and its curves stand as they are. What each row gives, its
// values and its points times its scale, is written from the units themselves.
TEST(BlockTables, OfOtherUnitsGiveEachRowsRateAndStressesInTheDecksUnits) {
  constexpr Dimension kStress{1, -1, -2};
  const std::string shells = test::Shells({5}), solids = test::Solids({5});
  // Curve 71 of the deck, of its own units; a table of the deck that names it and the block
  // deck's functions 61 and 62 by row; a table of tables whose level 20 is block table 60.
  const std::string curve = "*DEFINE_CURVE\n71\n0.0,250.0\n0.2,400.0\n";
  const std::string by_temperature =
      curve + "*DEFINE_TABLE_2D\n80\n293.0,61\n800.0,71\n1000.0,62\n";
  const std::string by_rate = curve + "*DEFINE_TABLE_2D\n80\n0.0,61\n10.0,71\n100.0,62\n";
  const std::string of_block_table = "*DEFINE_TABLE_3D\n70\n20.0,60\n";
  enum class Read { kLaw36, kTable };
  struct Expected {
    std::vector<double> values;
    char function;  ///< '1' or '2' for the block deck's 61 or 62 in the deck's units, 'c' for 71.
    double scale;   ///< Of the block table's row.
  };
  const struct {
    std::string what, cards;
    Read read;
    const char* field;  ///< Of the law, that names the table.
    bool of_rates;      ///< Whether the expected values are the block table's rates.
    std::vector<Expected> rows;
  } cases[] = {
      // Its yield curves by strain rate of the first level, the last row's rate doubled.
      {"piecewise linear plasticity of a block table",
       shells + of_block_table +
           "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,7.8e-9,2.0e5,0.3,250.0\n"
           ",,70\n\n\n",
       Read::kLaw36,
       "",
       true,
       {{{0.25}, '1', 1.5}, {{4.0}, '2', 1}, {{8.0}, '2', 1}}},
      // The first curve of each level's table at the level, the last level doubled.
      {"tailored properties of a block table",
       shells + of_block_table + "*MAT_TAILORED_PROPERTIES\n5,7.8e-9,2.0e5,0.3\n,,70\n\n\n",
       Read::kLaw36,
       "",
       false,
       {{{20.0}, '1', 1.5}, {{40.0}, '1', 1.5}}},
      // The hardening by temperature, and by temperature and rate.
      {"tabulated Johnson-Cook's LCKT",
       shells + by_temperature +
           "*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-9,2.0e5,0.3,4.5e8,293.0,1.0,1.0\n71,80\n\n",
       Read::kTable,
       "tab_ID_t",
       false,
       {{{293.0}, '1', 1}, {{800.0}, 'c', 1}, {{1000.0}, '2', 1}}},
      {"tabulated Johnson-Cook's LCK1 of a block table",
       shells + of_block_table +
           "*MAT_TABULATED_JOHNSON_COOK\n5,7.8e-9,2.0e5,0.3,4.5e8,293.0,1.0,1.0\n70\n\n",
       Read::kTable,
       "tab_ID_h",
       true,
       {{{20.0, 0.25}, '1', 1.5}, {{20.0, 4.0}, '2', 1}}},
      // The yield stress in tension by rate.
      {"SAMP-1's LCID-T",
       shells + by_rate +
           "*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n80,0,0,0,0.42\n,0.6,0.2\n\n\n",
       Read::kTable,
       "TAB_ID1",
       false,
       {{{0.0}, '1', 1}, {{10.0}, 'c', 1}, {{100.0}, '2', 1}}},
      {"SAMP-1's LCID-T of a block table",
       shells + of_block_table +
           "*MAT_SAMP-1\n5,1.1e-9,2000.0,800.0,2100.0,0.35\n70,0,0,0,0.42\n,0.6,0.2\n\n\n",
       Read::kTable,
       "TAB_ID1",
       true,
       {{{20.0, 0.25}, '1', 1.5}, {{20.0, 4.0}, '2', 1}}},
  };
  for (const UnitRatios& units : kOtherUnits) {
    const double stress = units.Of(kStress), rate = 1 / units.time;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + " " + c.what);
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + c.cards, {},
                  test::BlockDeckOfATable());
      model.Convert();
      const Target law = model.Find("/MAT", 5);
      ASSERT_TRUE(law);
      std::vector<ActingRow> acting;
      if (c.read == Read::kLaw36) {
        acting = ActingRows(model, law.Ids("func_ID"), {law.Reals("Eps_dot")}, law.Reals("Fscale"));
      } else {
        const Target table = law.Ref(c.field);
        ASSERT_TRUE(table);
        std::vector<std::vector<double>> columns = {table.Reals("A")};
        if (table.Int("dimension") == 3) columns.push_back(table.Reals(Maybe("B")));
        acting = ActingRows(model, table.Ids("fct_ID"), columns, table.Reals("Scale_y"));
      }
      ASSERT_EQ(acting.size(), c.rows.size());
      for (size_t row = 0; row < acting.size(); ++row) {
        SCOPED_TRACE(Printf("row %d", static_cast<int>(row)));
        const Expected& expected = c.rows[row];
        std::vector<double> values = expected.values;
        if (c.of_rates) values.back() *= rate;
        ExpectNearEach(acting[row].values, values);
        const double s = expected.scale * stress;
        const std::vector<double> points =
            expected.function == '1'   ? std::vector<double>{0, 2e8 * s, 0.5, 3e8 * s}
            : expected.function == '2' ? std::vector<double>{0, 1e8 * s, 1, 4e8 * s}
                                       : std::vector<double>{0, 250, 0.2, 400};
        ExpectNearEach(acting[row].points, points);
      }
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
