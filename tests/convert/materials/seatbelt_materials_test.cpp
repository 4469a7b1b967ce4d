#include <algorithm>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::IsEmpty;

constexpr char kCurves[] =
    "*DEFINE_CURVE_TITLE\nload\n11\n0.0,0.0\n1.0,5.0\n*DEFINE_CURVE\n12\n0.0,0.0\n1.0,2.0\n"
    "*DEFINE_TABLE_2D\n13\n0.0,11\n1.0,12\n";

TEST(Seatbelt, OnShellsTakesTheLawOfShellBelts) {
  Model model(std::string("*SECTION_SHELL\n1\n1.0\n*SECTION_SOLID\n2\n*PART\nb\n1,1,5\n*PART\nc\n"
                          "2,1,6\n*PART\nd\n3,2,7\n") +
              "*MAT_SEATBELT_2D_TITLE\nbelt\n5,0.2,11,13,0.5,0.0\n\n1,2.0,700.0,0.1,,800.0,0.25\n"
              "*MAT_B01\n6,0.3,13,12,0.4,2.0\n*MAT_SEATBELT\n7,0.4,11\n" +
              kCurves);
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW119", 5), HasValues({{"RHO_I", 0.2},
                                                       {"LMIN", 0.5},
                                                       {"RE", 1},
                                                       {"EC", 700},
                                                       {"TC", 0.1},
                                                       {"E22", 800},
                                                       {"VC", 0.25},
                                                       {"FUN_L", 11},
                                                       {"FUN_UL", 0}}));
  // The unloading takes one curve: a table is told, and no function of its id is named.
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  50, testing::AllOf(testing::HasSubstr("the field ULCID is not converted"),
                                     testing::HasSubstr("it names table 13, a *DEFINE_TABLE_2D, "
                                                        "where /MAT/LAW119 5 takes a curve")))));
  // A loading table gives its first curve, and is reported. Until shell belts have a property,
  // their section is reported too.
  EXPECT_THAT(model.Find("/MAT/LAW119", 6),
              HasValues({{"RE", 0.01}, {"FUN_L", 11}, {"FUN_UL", 12}, {"EC", 0}}));
  EXPECT_EQ(std::ranges::count(model.MessageNumbers(), 27u), 1);
  // The law has one formulation, and no part of one-dimensional elements beside the shells.
  EXPECT_THAT(model.Messages(),
              testing::IsSupersetOf({testing::Pair(22, testing::HasSubstr("the field P1DOFF")),
                                     testing::Pair(22, testing::HasSubstr("the field FORM"))}));
  // A solid section takes no belt material, and is told.
  EXPECT_FALSE(model.Find("/MAT", 7));
  EXPECT_THAT(
      model.Messages(),
      testing::Contains(testing::Pair(
          70, testing::HasSubstr("*MAT_SEATBELT 7 is not made for the elements of "
                                 "part 3, whose section is *SECTION_SOLID"))));
  EXPECT_THAT(model.Find("/PART", 3), HasValues({{"mat_ID", 0}}));
}

TEST(Seatbelt, OnShellsTellAModulusAcrossTheBeltGivenAsAShareOfTheOneAlongIt) {
  // LS-DYNA reads a 0 of EB and PRBA as it reads a blank: a tenth of the modulus along the belt,
  // and 0.3. A negative EB is such a share, which the law's modulus E22 cannot hold: a modulus of
  // -0.1 would be none. The law keeps its own. A parameter of 0 defined after the card reads as
  // a written 0.
  for (const char* cross : {",,0.0,0.0", ",,,", ",,-0.25,0.3", ",,&nought,&nought"}) {
    SCOPED_TRACE(cross);
    Model model(std::string("*SECTION_SHELL\n1\n1.0\n*PART\nb\n1,1,8\n") +
                "*MAT_B01_2D\n8,0.3,11,12,0.4\n\n1,2.0,700.0,0.1" + cross + "\n" + kCurves +
                "*PARAMETER\nR nought         0.0\n");
    model.Convert();
    const Target law = model.Find("/MAT/LAW119", 8);
    EXPECT_THAT(law, HasValues({{"VC", 0.3}}));
    EXPECT_FALSE(test::HasValue(law, "E22"));
    const double share = std::string_view(cross) == ",,-0.25,0.3" ? 0.25 : 0.1;
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(
                    50, testing::HasSubstr(Printf("the field EB is not converted, and the model "
                                                  "behaves otherwise without it: EB %g makes the "
                                                  "modulus across the belt %g times the one along "
                                                  "it, and /MAT/LAW119 takes a modulus alone in "
                                                  "E22, which is left unset.",
                                                  -share, share)))));
  }
}

TEST(Seatbelt, UnloadsAsItLoadsWithoutItsUnloadingCurveAndIsNotMadeWithoutItsLoadingOne) {
  Model model(std::string("*SECTION_SHELL\n1\n1.0\n*PART\nb\n1,1,5\n*PART\nc\n2,1,6\n") +
              "*MAT_SEATBELT_2D\n5,0.2,11,99,0.5\n\n\n*MAT_SEATBELT_2D\n6,0.2,98,12,0.5\n\n\n" +
              kCurves);
  model.Convert();
  // The first belt's mass per length, which its shells take as their density, and its default
  // EB, a share of its modulus along it, are told too.
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(105, 312, 50, 188));
  const Target belt = model.Find("/MAT/LAW119", 5);
  EXPECT_THAT(belt, HasValues({{"FUN_L", 11}}));
  EXPECT_EQ(belt.Id(Maybe("FUN_UL")), 0u);
  EXPECT_FALSE(model.Find("/MAT", 6));
}

TEST(Seatbelt, OfBeltElementsIsTheOneDimensionalLaw) {
  Model model(std::string("*MAT_SEATBELT\n5,0.2,11,12,0.5,,,7.0\n4.0,2.0,3.0,1.5,100.0,50.0,0.1\n"
                          "*MAT_SEATBELT\n6,0.2\n") +
              kCurves);
  model.Convert();
  for (const uint32_t id : {5, 6}) {
    const Source card = model.conversion().FindSource("*MAT", id);
    FailureCounter failures(model.conversion());
    MaterialContext context(model.conversion(), failures, card, Source(), false);
    ConvertSeatbelt(card, context);
  }
  EXPECT_THAT(model.Find("/MAT/LAW114", 5), HasValues({{"RHO_I", 0.05},
                                                       {"LMIN", 0.5},
                                                       {"E", 7},
                                                       {"I", 2},
                                                       {"J", 3},
                                                       {"AS", 1.5},
                                                       {"FMAX", 100},
                                                       {"MMAX", 50},
                                                       {"R", 0.1},
                                                       {"FUN_L", 11},
                                                       {"FUN_UL", 12}}));
  EXPECT_THAT(model.Find("/MAT/LAW114", 6), HasValues({{"RHO_I", 0.2}, {"FUN_L", 0}}));
  // The deck's own conversion made nothing of the materials, which no part names, and said so.
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(64));
}

}  // namespace
}  // namespace quarion::sdiD2Q
