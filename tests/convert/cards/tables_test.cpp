#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::DoubleEq;
using testing::ElementsAre;

TEST(Tables, HoldTheirValuesWithTheirOwnFactors) {
  // Offset, then scaled; a scale of 0 counts as 1. A table of tables scales its own values, and
  // those of each of its tables by that table's factors.
  Model model(
      "*DEFINE_TABLE_2D\n60,2.0,0.5\n0.0,61\n1.0,62\n"
      "*DEFINE_TABLE\n63,0.0,0.5\n0.0\n1.0\n"
      "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n"
      "*DEFINE_TABLE_2D\n64,3.0\n0.2,61\n0.5,62\n"
      "*DEFINE_TABLE_3D\n65,2.0,1.0\n20.0,60\n300.0,64\n");
  model.Convert();
  EXPECT_THAT(model.Find("/TABLE/1", 60).Reals("A"), ElementsAre(1, 3));
  EXPECT_THAT(model.Find("/TABLE/1", 63).Reals("A"), ElementsAre(0.5, 1.5));
  const Target layered = model.Find("/TABLE/1", 65);
  EXPECT_THAT(layered.Ids("fct_ID"), ElementsAre(61, 62, 61, 62));
  EXPECT_THAT(layered.Reals("A"), ElementsAre(42, 42, 602, 602));
  EXPECT_THAT(layered.Reals("B"), ElementsAre(1, 3, DoubleEq(0.6), DoubleEq(1.5)));
}

}  // namespace
}  // namespace quarion::sdiD2Q
