#include <cmath>
#include <string>
#include <vector>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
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

/// The points of a function with the factors of its /MOVE_FUNCT applied.
std::vector<double> MovedPointsOf(Model& model, const Target& function) {
  std::vector<double> points = function.Reals("points");
  const std::vector<double> factors = test::FactorsOf(model, function);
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

// Where the law takes a value, the function gives it as a curve of the deck would: where it
// starts, its other points told as left out.
TEST(BlockFunctionCurves, GiveTheirFirstOrdinateWhereTheLawTakesAValue) {
  Model model(test::Solids({5}) + "*MAT_VISCOELASTIC\n5,1.1e-9,300.0,5.0,-50,0.4\n", {},
              BlockDeckWithMovedFunction());
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 5), test::HasValues({{"G0", 5}, {"Gl", 0.25}, {"Beta", 0.4}}));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(125));
}

}  // namespace
}  // namespace quarion::sdiD2Q
