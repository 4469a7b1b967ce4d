#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;

TEST(Shells, AverageTheThicknessesGivenAndTakeNoSystemAsAnAngle) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1\n"
      "*ELEMENT_SHELL_THICKNESS\n1,1,1,2,3,4\n1.0,1.0,2.0,2.0,30.0\n"
      "*ELEMENT_SHELL_THICKNESS\n2,1,1,2,3,4\n2.0\n"
      "*ELEMENT_SHELL_THICKNESS\n3,1,1,2,3,4\n0,0,0,0\n"
      "*ELEMENT_SHELL_MCID\n4,1,1,2,3,4\n7\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SHELL", 1), HasValues({{"Thick", 1.5}, {"PHI_Z", 30}}));
  EXPECT_THAT(model.Find("/SHELL", 2), HasValues({{"Thick", 2}}));
  EXPECT_THAT(model.Find("/SHELL", 3), HasValues({{"Thick", 0}}));
  EXPECT_THAT(model.Find("/SHELL", 4), HasValues({{"PHI_Z", 0}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
