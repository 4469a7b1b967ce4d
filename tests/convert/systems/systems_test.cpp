#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;

// System 1 stands at (1, 2, 3), its x axis along the global y axis and its y axis along -x.
const std::string kTurnedSystem = "*DEFINE_COORDINATE_SYSTEM\n1,1,2,3,1,3,3\n0,2,3\n";

TEST(Systems, GivenInAnotherSystemStandWhereThatOnePutsThem) {
  Model model(kTurnedSystem + "*DEFINE_COORDINATE_SYSTEM\n2,0,0,0,1,0,0,1\n0,1,0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SKEW", 2), HasValues({{"Ox", 1},
                                                 {"Oy", 2},
                                                 {"Oz", 3},
                                                 {"X1", -1},
                                                 {"Y1", 0},
                                                 {"Z1", 0},
                                                 {"X2", 0},
                                                 {"Y2", 0},
                                                 {"Z2", 1}}));
}

TEST(Vectors, GivenInALocalSystemPointAlongItsAxes) {
  // Local x from the local origin: globally along y, from the system's origin.
  Model model(kTurnedSystem + "*DEFINE_VECTOR\n5,0,0,0,1,0,0,1\n");
  model.Convert();
  const Target skew = model.ConvertedFrom("*DEFINE_VECTOR", 5);
  ASSERT_TRUE(skew);
  EXPECT_THAT(skew, HasValues({{"Ox", 1}, {"Oy", 2}, {"Oz", 3}}));
  test::ExpectRightHandedAlong(skew, {0, 1, 0});
  // Local z is global z in this system, so the local auxiliary axis keeps the skew's z on it.
  EXPECT_THAT(skew, HasValues({{"X2", 0}, {"Y2", 0}, {"Z2", 1}}));
}

// A fixed skew cannot follow a node: the system is kept fixed, and the user is told.
TEST(Systems, OfVectorsThatTurnWithANodeAreFixedAndTold) {
  const std::string node = "*NODE\n9,0,0,0\n";
  Model turning(node + "*DEFINE_COORDINATE_VECTOR\n3,1,0,0,0,1,0,9\n");
  turning.Convert();
  EXPECT_TRUE(turning.Find("/SKEW", 3));
  EXPECT_THAT(turning.MessageNumbers(), testing::ElementsAre(22));

  Model fixed(node + "*DEFINE_COORDINATE_VECTOR\n3,1,0,0,0,1,0\n");
  fixed.Convert();
  EXPECT_THAT(fixed.MessageNumbers(), testing::IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
