#include "convert/core/geometry.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// One part on a section, with a material of its own.
std::string OnePart(const std::string& section, const std::string& material) {
  return "*PART\np\n1,1,1\n" + section + material;
}

const std::string kElastic = "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n";
const std::string kNull = "*MAT_NULL\n1,1e-9\n";

/// A unit-free check that x of the skew (y cross z) points along `along`.
void ExpectRightHandedAlong(const Target& skew, const Triple& along) {
  const Triple y = skew.Vector("X1", "Y1", "Z1"), z = skew.Vector("X2", "Y2", "Z2");
  const Triple x = CrossProduct(y, z);
  ASSERT_GT(VectorLength(x), 0);
  EXPECT_NEAR(DotProduct(NormalizeVector(x), NormalizeVector(along)), 1.0, 1e-12);
  EXPECT_EQ(DotProduct(y, z), 0);
}

// ---- Solids

struct SolidCase {
  int form;
  std::string material;
  std::string keyword;
  int isolid;
  int itetra4;
};

TEST(SolidProperty, FollowsTheFormulationAndTheMaterial) {
  const SolidCase cases[] = {
      {13, "*MAT_ELASTIC_FLUID\n1,1e-9,1.0,0.3\n", "/PROP/TYPE14", 1, 0},
      {13, "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,1e-9\n", "/PROP/TYPE14", 24, 3},
      {13, "*MAT_HYPERELASTIC_RUBBER\n1,1e-9\n", "/PROP/TYPE14", 0, 0},
      {13, kNull, "/PROP/TYPE14", 1, 0},
      {13, "*MAT_DAMAGE_2\n1,1e-9\n", "/PROP/TYPE14", 24, 0},
      {1, "*MAT_HONEYCOMB\n1,1e-9\n", "/PROP/TYPE6", 1, 0},
      {2, kElastic, "/PROP/TYPE14", 18, 0},
      {-1, kElastic, "/PROP/TYPE14", 24, 0},
      {10, kElastic, "/PROP/TYPE14", 0, 0},
      {2, "*MAT_SPOTWELD\n1,1e-9\n", "/PROP/CONNECT", 0, 0},
      {1, "*MAT_COHESIVE_MIXED_MODE\n1,1e-9\n", "/PROP/CONNECT", 0, 0},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.material + " on ELFORM " + std::to_string(c.form));
    Model model(OnePart("*SECTION_SOLID\n1," + std::to_string(c.form) + "\n", c.material));
    model.Convert();
    const Target property = model.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(property.keyword(), c.keyword);
    EXPECT_EQ(property.id(), 1u);
    EXPECT_THAT(property, HasValues({{"ISOLID", c.isolid}, {"Itetra4", c.itetra4}}));
  }
}

TEST(SolidProperty, OfAnOrthotropicMaterialCarriesItsAxes) {
  // AOPT 2: the axes from the vectors a and d.
  Model model(OnePart("*SECTION_SOLID_TITLE\nbrick\n1,1\n",
                      "*MAT_ORTHOTROPIC_ELASTIC\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n"
                      "1.0,1.0,1.0,2.0\n0,0,0,1.0,1.0,0.0\n0,0,0,0.0,1.0,0.0\n"));
  model.Convert();
  const Target solid = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(solid.keyword(), "/PROP/TYPE6");
  EXPECT_THAT(solid, HasValues({{"ISOLID", 1}, {"Ismstr", 1}, {"Ip", 0}, {"Phi", 0}}));
  const Target skew = solid.Ref("skew_ID");
  EXPECT_EQ(skew.keyword(), "/SKEW/FIX");
  EXPECT_EQ(skew.title(), "ORTH_brick");
  EXPECT_EQ(skew.Text("titlestr"), "brick");
  ExpectRightHandedAlong(skew, {1, 1, 0});
  EXPECT_THAT(model.Report(),
              testing::HasSubstr("*SECTION_SOLID_TITLE (1)  brick\n    is mapped to\n"
                                 "        /SKEW/FIX (1)  ORTH_brick\n"));
}

TEST(SolidProperty, OfAnOrthotropicMaterialByPointOrNormal) {
  const std::string cards =
      "1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,%s\n"
      "4.0,5.0,6.0,1,0,0\n7.0,8.0,9.0\n";
  Model point(OnePart("*SECTION_SOLID\n1,1\n", "*MAT_002\n" + Printf(cards.c_str(), "1.0")));
  point.Convert();
  EXPECT_THAT(point.Find("/PROP", 1), HasValues({{"Ip", 21}, {"Vx", 4}, {"Vy", 5}, {"Vz", 6}}));
  Model normal(OnePart("*SECTION_SOLID\n1,1\n", "*MAT_002\n" + Printf(cards.c_str(), "3.0")));
  normal.Convert();
  EXPECT_THAT(normal.Find("/PROP", 1), HasValues({{"Ip", 23}, {"Vx", 7}, {"Vy", 8}, {"Vz", 9}}));
}

TEST(SolidProperty, RefersToTheSkewOfTheMaterialsSystem) {
  Model model(OnePart("*SECTION_SOLID\n1,1\n",
                      "*MAT_002\n1,1e-9,3.0,2.0,1.0,0.1,0.1,0.1\n1.0,1.0,1.0,-7.0\n\n\n") +
              "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"Ip", 0}, {"skew_ID", 7}}));
}

// ---- SPH

TEST(SphProperty, TakesTheSmoothingLengthOrItsBounds) {
  Model given(OnePart("*SECTION_SPH\n1,1.2,0.2,2.0,0.5,,,2\n", kElastic));
  given.Convert();
  const Target sph = given.Find("/PROP", 1);
  EXPECT_EQ(sph.keyword(), "/PROP/SPH");
  EXPECT_THAT(sph, HasValues({{"h_1D", 0}, {"h", 0.5}, {"ORDER", 2}}));
  EXPECT_EQ(sph.Real("hmin") + sph.Real("hmax") + sph.Real("hcst"), 0);

  Model bounded(OnePart("*SECTION_SPH\n1,0,0.3,3.0,0.5,,,1\n", kElastic));
  bounded.Convert();
  EXPECT_THAT(bounded.Find("/PROP", 1),
              HasValues({{"h_1D", 2}, {"hmin", 0.3}, {"hmax", 3.0}, {"hcst", 0}, {"ORDER", 0}}));
}

TEST(SphProperty, TakesTheHourglassCoefficient) {
  const std::string section = "*SECTION_SPH\n1,1.2,0.2,2.0,0.5\n";
  Model control(OnePart(section, kElastic) + "*CONTROL_HOURGLASS\n1,0.07\n");
  control.Convert();
  EXPECT_THAT(control.Find("/PROP", 1), HasValues({{"h", 0.07}}));
  Model own("*PART\np\n1,1,1,,4\n" + section + kElastic +
            "*CONTROL_HOURGLASS\n1,0.07\n*HOURGLASS\n4,1,0.02\n");
  own.Convert();
  EXPECT_THAT(own.Find("/PROP", 1), HasValues({{"h", 0.02}}));
}

TEST(SphProperty, OfASecondMaterialTakesANewId) {
  Model model("*PART\np\n1,1,1\n*PART\nq\n2,1,2\n*SECTION_SPH\n1\n" + kElastic +
              "*MAT_ELASTIC\n2,1e-9,1.0,0.3\n");
  model.Convert();
  EXPECT_EQ(model.Find("/PART", 1).Id("prop_ID"), 1u);
  EXPECT_EQ(model.Find("/PART", 2).Id("prop_ID"), 2u);
}

}  // namespace
}  // namespace quarion::sdiD2Q
