#include "convert/kit/conversion_kit.hpp"

// How the axis option of an LS-DYNA material reaches the properties of its parts.

namespace quarion::sdiD2Q {
namespace {

using test::ExpectRightHandedAlong;
using test::HasValues;
using test::Model;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string kSystem7 = "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,0,1,0\n-1,0,0\n";

/// One part on a section, with a material of its own.
std::string OnePart(const std::string& section, const std::string& material) {
  return "*PART\np\n1,1,1\n" + section + material;
}

TEST(MaterialAxes, OfEveryOrthotropicMaterialReachTheProperty) {
  // Each with its AOPT where its card has it, and v = (1, 2, 3).
  const std::string materials[] = {
      "*MAT_FABRIC\n1,1e-9\n\n%s\n\n1,2,3\n",
      "*MAT_HILL_3R\n1,1e-9\n\n%s\n\n1,2,3\n",
      "*MAT_3-PARAMETER_BARLAT\n1,1e-9\n\n\n%s\n\n1,2,3\n",
      "*MAT_ANISOTROPIC_VISCOPLASTIC\n1,1e-9\n\n\n%s\n\n1,2,3\n",
      "*MAT_ANISOTROPIC_ELASTIC_PLASTIC\n1,1e-9\n\n\n\n,,,,%s\n\n1,2,3\n",
      "*MAT_ANISOTROPIC_ELASTIC\n1,1e-9\n\n,,,,,,,%s\n\n1,2,3\n",
      "*MAT_ENHANCED_COMPOSITE_DAMAGE\n1,1e-9\n,,,,%s\n\n1,2,3\n\n",
      "*MAT_HONEYCOMB\n1,1e-9\n\n,,,,,,%s\n\n,,,,,1,2,3\n",
      "*MAT_MODIFIED_HONEYCOMB\n1,1e-9\n\n,,,,,,%s\n\n\n1,2,3\n",
  };
  for (const std::string& material : materials) {
    SCOPED_TRACE(material);
    // AOPT 3: the vector v.
    Model thick(OnePart("*SECTION_TSHELL\n1,2,,2\n", Printf(material.c_str(), "3.0")));
    thick.Convert();
    const Target shell = thick.Find("/PART", 1).Ref("prop_ID");
    EXPECT_EQ(shell.keyword(), "/PROP/TYPE21");
    EXPECT_THAT(shell, HasValues({{"Vx", 1}, {"Vy", 2}, {"Vz", 3}}));

    // A negative AOPT: a coordinate system.
    Model wall("*PART_COMPOSITE\nwall\n1,2\n1,1.0,30.0\n" + Printf(material.c_str(), "-7.0") +
               kSystem7);
    wall.Convert();
    const Target stack = wall.Find("/PART", 1).Ref("prop_ID");
    EXPECT_THAT(stack, HasValues({{"Ip", 0}}));
    EXPECT_EQ(stack.Id("SKEW_CSID"), wall.conversion().renumbering.GetConvertedSystemId(7));
    EXPECT_TRUE(stack.Ref("SKEW_CSID"));
  }
}

/// A fabric on a shell of ELFORM and NIP, with AOPT, vector a, vector v and BETA; FORM 14 with
/// a stress curve takes layers of its own.
std::string Fabric(int form, int points, double aopt, const Triple& a, double beta,
                   bool has_curves) {
  return OnePart(Printf("*SECTION_SHELL_TITLE\nskin\n1,%d,,%d\n0.6\n", form, points),
                 Printf("*MAT_FABRIC\n1,1e-9,1.0,1.0,,0.3,0.3\n0.5,,,,,,,0.1\n%g,,,,,%d\n"
                        ",,,%g,%g,%g\n0,1,0,,,,%g\n",
                        aopt, has_curves ? 14 : 12, a.x, a.y, a.z, beta) +
                     (has_curves ? "7\n*DEFINE_CURVE\n7\n0,0\n1,1\n" : ""));
}

struct LayerCase {
  int form;
  int points;
  double aopt;
  double beta;
  int ip;
  int layers;
  double angle;
};

TEST(FabricLayerShell, HasALayerForEachPointAlongTheMaterialAxes) {
  const LayerCase cases[] = {
      // A thin fabric is one layer; LS-DYNA reads a NIP of 0 as a blank one, 2 points.
      {2, 3, 0, 45, 20, 1, 45},
      {2, 0, 0, 45, 20, 2, 45},
      // A negative BETA turns the other way; it is not dropped.
      {2, 3, 0, -30, 20, 1, -30},
      // About the normal, the angle is BETA from v crossed with the normal, the reference of Ip 23.
      {16, 3, 3, 30, 23, 1, 30},
      {16, 3, 3, 0, 23, 1, 0},
      {4, 4, 2, 15, 22, 4, 0},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(Printf("ELFORM %d, NIP %d, AOPT %g, BETA %g", c.form, c.points, c.aopt, c.beta));
    Model model(Fabric(c.form, c.points, c.aopt, {1, 0, 0}, c.beta, true));
    model.Convert();
    const Target part = model.Find("/PART", 1);
    const Target shell = part.Ref("prop_ID");
    ASSERT_EQ(shell.keyword(), "/PROP/TYPE16");
    EXPECT_THAT(shell, HasValues({{"Thick", 0.6},
                                  {"N", c.layers},
                                  {"Ip", c.ip},
                                  {"Dm", 0.05},
                                  {"Ishell", 24},
                                  {"Ismstr", 4},
                                  {"Ish3n", 2},
                                  {"ITHICK", 0},
                                  {"Ipos", 0}}));
    EXPECT_THAT(shell.Reals("Phi_i"), SizeIs(c.layers));
    EXPECT_THAT(shell.Reals("Phi_i"), Each(c.angle));
    EXPECT_THAT(shell.Reals("T_i"), Each(testing::DoubleEq(0.6 / c.layers)));
    EXPECT_THAT(shell.Ids("mat_IDi"), Each(part.Id("mat_ID")));
    if (c.ip == 23) {
      EXPECT_THAT(shell, HasValues({{"Vx", 0}, {"Vy", 1}, {"Vz", 0}}));
    }
    if (c.ip == 22) {
      const Target skew = shell.Ref("SKEW_CSID");
      EXPECT_EQ(skew.Text("titlestr"), "skin");
      ExpectRightHandedAlong(skew, {1, 0, 0});
    }
  }
}

TEST(FabricLayerShell, OfASystemOrAnotherOptionHasLayersOnlyWhereItSaysHow) {
  Model system(Fabric(2, 3, -7, {}, 45, true) + kSystem7);
  system.Convert();
  const Target by_system = system.Find("/PART", 1).Ref("prop_ID");
  EXPECT_THAT(by_system, HasValues({{"Ip", 0}, {"N", 1}}));
  EXPECT_THAT(by_system.Reals("Phi_i"), ElementsAre(0));
  EXPECT_EQ(by_system.Id("SKEW_CSID"), system.conversion().renumbering.GetConvertedSystemId(7));

  // AOPT 1, by a point, and 4, about a cylinder, are for solids: a fabric layer takes the
  // element's axes, and BETA, which LS-DYNA reads for AOPT 0 and 3 alone, turns none of them.
  for (const double aopt : {1, 4}) {
    SCOPED_TRACE(Printf("AOPT %g", aopt));
    Model point(Fabric(2, 3, aopt, {}, 45, true));
    point.Convert();
    const Target by_point = point.Find("/PART", 1).Ref("prop_ID");
    EXPECT_THAT(by_point, HasValues({{"N", 1}, {"Ip", 20}}));
    EXPECT_THAT(by_point.Reals("Phi_i"), ElementsAre(0));
  }
}

struct AxesCase {
  double aopt;
  double beta;
  int ip;
  double phi;
};

TEST(MaterialAxesShell, TakesTheAngleOrDirectionOfTheMaterial) {
  const AxesCase cases[] = {
      {0, 30, 20, 30},
      {0, -10, 20, -10},
      // About the normal, BETA from v crossed with the normal, the reference of Ip 23.
      {3, 30, 23, 30},
      {3, -30, 23, -30},
      {3, 0, 23, 0},
      {2, 30, 22, 0},
      {-7, 30, 0, 0},
      // By a point and about a cylinder the axes are a solid's: the shell takes the element's,
      // which BETA does not turn.
      {1, 30, 20, 0},
      {4, 30, 20, 0},
  };
  for (const AxesCase& c : cases) {
    SCOPED_TRACE(Printf("AOPT %g, BETA %g", c.aopt, c.beta));
    Model model(Fabric(2, 2, c.aopt, {0, 0, 2}, c.beta, false) + kSystem7);
    model.Convert();
    const Target shell = model.Find("/PART", 1).Ref("prop_ID");
    ASSERT_EQ(shell.keyword(), "/PROP/TYPE9");
    EXPECT_THAT(shell, HasValues({{"Ip", c.ip},
                                  {"Phi", c.phi},
                                  {"Dm", 0.1},
                                  {"N", 2},
                                  {"Thick", 0.6},
                                  {"Ismstr", 4},
                                  {"ITHICK", 0}}));
    if (c.ip == 23) {
      EXPECT_THAT(shell, HasValues({{"Vx", 0}, {"Vy", 1}, {"Vz", 0}}));
    }
    if (c.ip == 22) {
      const Target skew = shell.Ref("SKEW_CSID");
      EXPECT_EQ(skew.keyword(), "/SKEW/FIX");
      EXPECT_EQ(skew.Text("titlestr"), "skin");
      ExpectRightHandedAlong(skew, {0, 0, 1});
    }
    if (c.ip == 0) {
      EXPECT_EQ(shell.Id("SKEW_CSID"), model.conversion().renumbering.GetConvertedSystemId(7));
    }
  }
}

TEST(MaterialAxesShell, OfAHillMaterialByVectorHasASkewAlongIt) {
  Model model(OnePart("*SECTION_SHELL_TITLE\nskin\n1,2,,5\n0.8\n",
                      "*MAT_HILL_3R\n1,1e-9\n\n2.0\n,,,0,1,0\n,,,,,,20.0\n"));
  model.Convert();
  const Target shell = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(shell.keyword(), "/PROP/TYPE9");
  EXPECT_THAT(shell, HasValues({{"Ip", 22}, {"N", 5}}));
  ExpectRightHandedAlong(shell.Ref("SKEW_CSID"), {0, 1, 0});
}

TEST(MaterialAxes, OfAnOrthotropicSolidMakeOneSkew) {
  // AOPT 2: a by (1, 0, 0) and d by (0, 1, 0).
  Model model(OnePart("*SECTION_SOLID_TITLE\nbrick\n1,1\n",
                      "*MAT_ANISOTROPIC_VISCOPLASTIC\n1,1e-9\n\n\n2.0\n,,,1,0,0\n,,,0,1,0\n"));
  model.Convert();
  const Target solid = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_EQ(solid.keyword(), "/PROP/TYPE6");
  EXPECT_THAT(solid, HasValues({{"Ip", 0}}));
  const std::vector<Target> skews = model.All("/SKEW/FIX");
  ASSERT_THAT(skews, SizeIs(1));
  EXPECT_EQ(solid.Id("skew_ID"), skews[0].id());
  EXPECT_EQ(skews[0].title(), "ORTH_brick");
  ExpectRightHandedAlong(skews[0], {1, 0, 0});
}

TEST(MaterialAxes, ByVectorsOnShellsTellTheVectorDThatTheyHaveNoPlaceFor) {
  // AOPT 2 with a = (1, 1, 0) and d as the case gives it. A shell or thick shell lays a on its
  // surface and takes its normal as the third axis; a solid's skew takes both vectors.
  const auto material = [](const std::string& d) {
    return "*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-9,100.,50.,20.,0.1,0.1,0.1\n10.,11.,12.,2.0\n"
           ",,,1.0,1.0,0.0\n,,," +
           d + "\n";
  };
  struct Case {
    std::string deck;
    std::string kind;  // of the elements told, or empty where d is kept or not given
  };
  const Case cases[] = {
      {OnePart("*SECTION_TSHELL\n1,2,,2\n", material("0.0,1.0,1.0")), "a thick shell"},
      {OnePart("*SECTION_TSHELL\n1,2,,2,,,1\n0,90\n", material("0.0,1.0,1.0")), "a thick shell"},
      {OnePart("*SECTION_SHELL\n1,2,,3\n0.1\n", material("0.0,0.0,1.0")), "a shell"},
      {"*PART_COMPOSITE\np\n1,2\n1,1.0,30.0\n" + material("0.0,1.0,1.0"), "a shell"},
      {OnePart("*SECTION_TSHELL\n1,2,,2\n", material("")), ""},
      {OnePart("*SECTION_SOLID\n1,1\n", material("0.0,1.0,1.0")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    Model model(c.deck);
    model.Convert();
    const Target property = model.Find("/PART", 1).Ref("prop_ID");
    if (c.kind.empty()) {
      EXPECT_THAT(model.Messages(), IsEmpty());
      continue;
    }
    // The first axis runs along a all the same.
    if (property.keyword() == "/PROP/TYPE21" || property.keyword() == "/PROP/TYPE22") {
      EXPECT_THAT(property, HasValues({{"Vx", 1}, {"Vy", 1}, {"Vz", 0}}));
    }
    EXPECT_THAT(model.Messages(),
                ElementsAre(testing::Pair(
                    8, Printf("*MAT_ORTHOTROPIC_ELASTIC 1: the vector d (D1, D2, D3) of AOPT 2 "
                              "is not converted for the %s %u of part 1 (p), as %s takes its "
                              "first material axis along a, laid on its surface, and its normal "
                              "as the third.",
                              property.keyword().c_str(), property.id(), c.kind.c_str()))));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
