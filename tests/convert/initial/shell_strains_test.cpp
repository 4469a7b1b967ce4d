#include "convert/initial/shell_points.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using shell_points::Sizes;
using test::Model;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Pointwise;

const std::string kMesh = shell_points::Mesh("2,-16,,3\n2.0,2.0,2.0,2.0\n");

/// A row of its own points, whose strain xx is the point's number from `first` and whose position
/// through the thickness is a tenth of that.
std::string Row(uint32_t element, int in_plane, int through, double first) {
  return shell_points::Row(element, in_plane, through, [first](int point) {
    return Printf("%g,2,3,0.01,5,6,%g\n", first + point, (first + point) / 10);
  });
}

TEST(ShellStrains, CopyTheirPointsAndMakeOneOfEachGroupOfFourOnATriangle) {
  // Element 99 is no element, which is told by that cause alone; the fully integrated
  // quadrilateral and the triangle each take their own first row.
  Model model(kMesh + "*INITIAL_STRAIN_SHELL\n" + Row(99, 1, 1, 0) + Row(3, 4, 2, 10) +
              Row(2, 4, 2, 0));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));

  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  const Target& shell = shells[0];
  EXPECT_EQ(shell.Count("inishe_stra_f_glob_count"), 1u);
  EXPECT_EQ(shell.Ref(At("shell_ID", 0)).id(), 2u);
  EXPECT_THAT(Sizes(shell, 0), ElementsAre(4, 2, 8));
  EXPECT_THAT(shell.Reals(At("eps_XX", 0)), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(shell.Reals(At("T", 0)), ElementsAre(0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7));
  // Shear strains keep the deck's convention.
  EXPECT_THAT(shell.Reals(At("eps_XY", 0)), Each(0.01));
  EXPECT_EQ(shell.Real(At("Thick", 0)), 0.0);

  const std::vector<Target> triangles = model.All("/INISH3/STRA_F/GLOB");
  ASSERT_EQ(triangles.size(), 1u);
  const Target& triangle = triangles[0];
  EXPECT_EQ(triangle.Count("inish3_stra_f_glob_count"), 1u);
  EXPECT_EQ(triangle.Ref(At("shell_ID", 0)).id(), 3u);
  EXPECT_THAT(Sizes(triangle, 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(triangle.Reals(At("eps_XX", 0)), ElementsAre(11.5, 15.5));
  EXPECT_THAT(triangle.Reals(At("eps_ZZ", 0)), ElementsAre(3, 3));
  EXPECT_THAT(triangle.Reals(At("T", 0)), ElementsAre(1.3, 1.7));
  const std::string report = model.Report();
  EXPECT_NE(report.find("/INISHE/STRA_F/GLOB"), std::string::npos);
  EXPECT_NE(report.find("/INISH3/STRA_F/GLOB"), std::string::npos);
}

// A shell of the one-point formulation has one point in the plane, as a triangle has.
TEST(ShellStrains, OfFourPointsInThePlaneBecomeOneOnAOnePointShell) {
  Model model(kMesh + "*INITIAL_STRAIN_SHELL\n" + Row(1, 4, 2, 0));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 0)), ElementsAre(1.5, 5.5));
  EXPECT_THAT(shells[0].Reals(At("T", 0)), ElementsAre(0.3, 0.7));
}

TEST(ShellStrains, OfTheTwoSurfacesSpreadThroughTheThicknessOfTheSection) {
  // Without counts a row gives its inner and its outer surface.
  Model model(kMesh +
              "*INITIAL_STRAIN_SHELL\n2\n1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n"
              "1\n1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  const Target& shell = shells[0];
  ASSERT_EQ(shell.Count("inishe_stra_f_glob_count"), 2u);

  // The fully integrated shell has four points in the plane, each with the three of its section.
  EXPECT_EQ(shell.Ref(At("shell_ID", 0)).id(), 2u);
  EXPECT_THAT(Sizes(shell, 0), ElementsAre(4, 3, 12));
  const auto four = [](double a, double b, double c) {
    return std::vector<double>{a, a, a, a, b, b, b, b, c, c, c, c};
  };
  EXPECT_THAT(shell.Reals(At("T", 0)), ElementsAreArray(four(-1, 0, 1)));
  EXPECT_THAT(shell.Reals(At("eps_XX", 0)), ElementsAreArray(four(1, 2, 3)));
  EXPECT_THAT(shell.Reals(At("eps_YY", 0)), ElementsAreArray(four(2, 4, 6)));
  EXPECT_THAT(shell.Reals(At("eps_XY", 0)), Pointwise(DoubleNear(1e-15), four(0.01, 0.02, 0.03)));
  EXPECT_EQ(shell.Real(At("Thick", 0)), 0.0);

  // The other one has one point in the plane and two through the thickness: the two surfaces.
  EXPECT_EQ(shell.Ref(At("shell_ID", 1)).id(), 1u);
  EXPECT_THAT(Sizes(shell, 1), ElementsAre(1, 2, 2));
  EXPECT_THAT(shell.Reals(At("T", 1)), ElementsAre(-1, 1));
  EXPECT_THAT(shell.Reals(At("eps_ZZ", 1)), ElementsAre(3, 9));
  EXPECT_TRUE(model.All("/INISH3/STRA_F/GLOB").empty());
}

TEST(ShellStrains, OfTheTwoSurfacesAreOrderedByTheirPlaceNotByTheirCards) {
  // The outer surface (T 1) first: the inner one is still the lower T, in both forms.
  const std::string surfaces = "3,6,9,0.03,5,6,1\n1,2,3,0.01,5,6,-1\n";
  for (const std::string card :
       {"*SET_SHELL_LIST\n4\n1\n*INITIAL_STRAIN_SHELL_SET\n4\n", "*INITIAL_STRAIN_SHELL\n1\n"}) {
    SCOPED_TRACE(card);
    Model model(kMesh + card + surfaces);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_THAT(shells[0].Reals(At("T", 0)), ElementsAre(-1, 1));
    EXPECT_THAT(shells[0].Reals(At("eps_XX", 0)), ElementsAre(1, 3));
    EXPECT_THAT(shells[0].Reals(At("eps_ZZ", 0)), ElementsAre(3, 9));
  }
}

// On a composite part the points between the two surfaces lie at the middles of its plies, which
// are laid across a thickness of 1 from the part's reference surface: from -0.5 about the middle
// (NLOC 0), from -1 below the top (NLOC 1), from 0 above the bottom (NLOC -1). Plies of 0.4 and
// 0.6 have their middles 0.2 and 0.7 above the inner surface whichever it is, places -0.6 and 0.4
// from the inner surface (-1) to the outer (1), and the strains of the line between the surfaces
// there: xx 1.4 and 2.4 between 1 and 3.
TEST(ShellStrains, OfTheTwoSurfacesLieAtThePliesOfACompositePartWhateverItsReferenceSurface) {
  for (const int nloc : {0, 1, -1}) {
    SCOPED_TRACE(nloc);
    Model model(Printf("*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART_COMPOSITE\nlaminate\n"
                       "1,2,0,%d\n1,0.4,0.0,0,1,0.6,0.0,0\n*MAT_ELASTIC\n1,1,210,.3\n"
                       "*ELEMENT_SHELL\n1,1,1,2,3,4\n*INITIAL_STRAIN_SHELL\n1\n"
                       "1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n",
                       nloc));
    model.Convert();
    const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_THAT(shells[0].Reals(At("T", 0)), Pointwise(DoubleNear(1e-12), {-0.6, 0.4}));
    EXPECT_THAT(shells[0].Reals(At("eps_XX", 0)), Pointwise(DoubleNear(1e-12), {1.4, 2.4}));
  }
}

// The set form gives the two surfaces, which each shell of the set takes as its own row would.
TEST(ShellStrains, OfASetGoToEachShellOfTheSet) {
  Model model(kMesh +
              "*SET_SHELL_LIST\n4\n2,1\n*INITIAL_STRAIN_SHELL_SET\n4\n"
              "1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  ASSERT_EQ(shells[0].Count("inishe_stra_f_glob_count"), 2u);
  EXPECT_EQ(shells[0].Ref(At("shell_ID", 0)).id(), 1u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("eps_ZZ", 0)), ElementsAre(3, 9));
  EXPECT_EQ(shells[0].Ref(At("shell_ID", 1)).id(), 2u);
  EXPECT_THAT(Sizes(shells[0], 1), ElementsAre(4, 3, 12));
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 1)),
              ElementsAreArray({1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST(ShellStrains, ReadTheWideFormOfTheirPoints) {
  Model model(kMesh +
              "*INITIAL_STRAIN_SHELL\n1,1,2,1\n0.5,2,3,0.01,5\n6,-0.5\n0.7,2,3,0.01,5\n6,0.5\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 0)), ElementsAre(0.5, 0.7));
  EXPECT_THAT(shells[0].Reals(At("eps_ZX", 0)), ElementsAre(6, 6));
  EXPECT_THAT(shells[0].Reals(At("T", 0)), ElementsAre(-0.5, 0.5));
}

TEST(ShellStrains, InTheFrameOfTheirElementTellThatTheyAreTakenAsGlobal) {
  Model model(kMesh +
              "*INITIAL_STRAIN_SHELL\n1,1,1,0,,,,1\n0.5,2,3,0.01,5,6,0\n"
              "2,1,1,0,,,,1\n0.5,2,3,0.01,5,6,0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 1)), ElementsAre(0.5));
}

TEST(ShellStrains, OfAFabricOfTwoLayersStandAtTheMiddlesOfTheLayers) {
  // A fabric of curves (FORM 14) of two points becomes a /PROP/TYPE16 of two layers of half the
  // thickness each, whose points lie at a quarter of the thickness from the middle: the strains
  // of the surfaces, 1 at the inner and 3 at the outer, are those of the line there.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nfabric\n1,1,1\n"
      "*SECTION_SHELL\n1,2,,2\n1.0,1.0,1.0,1.0\n"
      "*MAT_FABRIC\n1,7.8e-9,1000.0,1000.0\n100.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0\n"
      "0.0,0.0,0.0,0.0,0.0,14.0,0.0,0.0\n,0.0,0,0.0,0.0,0.0,0.0,0.0\n0.0,0.0,0.0,,,,0.0,0\n5,5,5\n"
      "*DEFINE_CURVE\n5\n0.0,0.0\n1.0,100.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*INITIAL_STRAIN_SHELL\n1\n1.0,0.0,0.0,0.0,0.0,0.0,-1.0\n3.0,0.0,0.0,0.0,0.0,0.0,1.0\n");
  model.Convert();
  ASSERT_EQ(model.All("/PROP/TYPE16").size(), 1u);
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 0)), Pointwise(DoubleNear(1e-12), {1.5, 2.5}));
  EXPECT_THAT(shells[0].Reals(At("T", 0)), Pointwise(DoubleNear(1e-12), {-0.5, 0.5}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
