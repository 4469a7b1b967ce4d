#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::IsEmpty;

TEST(Nonlocal, RegularisesTheLawOfThePartsMaterial) {
  Model model(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n5,1,7\n*PART\nq\n6,1,7\n*MAT_ELASTIC\n7,1.0,2.0,0.3\n"
      "*MAT_NONLOCAL_TITLE\nsmear\n1,5,8,8,2.5\n*MAT_NONLOCAL\n2,6,8,8,3.5\n"
      "*MAT_NONLOCAL\n3,99,8,8,4.5\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/NONLOCAL/MAT");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].id(), 7u);
  EXPECT_EQ(cards[0].title(), "smear");
  EXPECT_THAT(cards[0], HasValues({{"LENGTH", 2.5}, {"LE_MAX", 0}}));
}

TEST(Nonlocal, WithoutCardsMakesNothing) {
  Model model("*SECTION_SHELL\n1\n1.0\n*PART\np\n5,1,7\n*MAT_ELASTIC\n7,1.0,2.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.All("/NONLOCAL"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
