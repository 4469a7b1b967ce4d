/*
 * Converts shell decks with an anisotropic viscoplastic material and checks the resulting law 128,
 * the function or table it refers to, and the failure card made beside it. One test runs three
 * materials through a single conversion, so that numbering and messages across materials show; the
 * other leaves out a term of the viscous stress.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::IsEmpty;
using testing::SizeIs;

// Only the id, the hardening curve, the failure strain and the keyword vary, so the same expected
// numbers fit each material made here.
std::string Viscoplastic(int id, const std::string& lcss, const std::string& fail,
                         const char* keyword = "*MAT_ANISOTROPIC_VISCOPLASTIC") {
  return std::string(keyword) + "\n" + std::to_string(id) + ",7.8e-9,210000.0,0.3,200.0,0," + lcss +
         ",0.5\n"
         "11.0,12.0,13.0,14.0,15.0,16.0,17.0,18.0\n"
         "100.0,0.5,1.2,1.3,1.4,1.5,1.6,1.7\n"
         "2.0," +
         fail +
         "\n"
         // The axes of AOPT 2 along x.
         "0.0,0.0,0.0,1.0,0.0,0.0\n";
}

// Curves 72 and 73 must stay directly behind table 71: the table lists only its two values, and
// takes the curves that follow it in order.
constexpr char kParts[] =
    "*PART\np\n1,1,5\n*PART\nq\n2,1,6\n*PART\nr\n3,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*DEFINE_CURVE\n70\n0.0,100.0\n1.0,200.0\n"
    "*DEFINE_TABLE\n71\n0.0\n1.0\n*DEFINE_CURVE\n72\n0.0,100.0\n1.0,200.0\n"
    "*DEFINE_CURVE\n73\n0.0,110.0\n1.0,210.0\n";

TEST(AnisotropicViscoplastic, IsLaw128WithItsCurveOrTableAndFailure) {
  // Material 7 names no curve and has a failure strain of 0, so it must add neither a reference
  // nor a failure card.
  Model model(kParts + Viscoplastic(5, "70", "0.3") + Viscoplastic(6, "71", "0.4", "*MAT_103") +
              Viscoplastic(7, "0", "0.0"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW128");
  // The viscous stress VK rate^(1/VM) meets the yield stress at (100/200)^-2.
  EXPECT_THAT(
      law, HasValues({{"Rho_i", 7.8e-9}, {"E", 210000}, {"NU", 0.3},  {"SIGY", 200}, {"tab_ID", 70},
                      {"CHARD", 0},      {"QR1", 11},   {"CR1", 12},  {"QR2", 13},   {"CR2", 14},
                      {"QX1", 15},       {"CX1", 16},   {"QX2", 17},  {"CX2", 18},   {"EPSP0", 4},
                      {"CP", 0.5},       {"R00", 1.2},  {"R45", 1.3}, {"R90", 1.4},  {"F", 1.2},
                      {"G", 1.3},        {"H", 1.4},    {"L", 1.5},   {"M", 1.6},    {"N", 1.7},
                      {"Fscale", 0},     {"Xscale", 0}}));
  EXPECT_EQ(law.Ref("tab_ID").keyword(), "/FUNCT");
  EXPECT_EQ(model.Find("/MAT", 6).Ref("tab_ID").keyword(), "/TABLE/1");
  EXPECT_THAT(model.Find("/MAT", 7), HasValues({{"tab_ID", 0}, {"SIGY", 200}}));

  // Failure cards in the order of the parts, numbered by the pass.
  const std::vector<Target> failures = model.All("/FAIL/JOHNSON");
  ASSERT_THAT(failures, SizeIs(2));
  EXPECT_THAT(failures[0], HasValues({{"mat_id", 5}, {"D1", 0.3}, {"Ifail_sh", 2}}));
  EXPECT_THAT(failures[1], HasValues({{"mat_id", 6}, {"D1", 0.4}, {"Ifail_sh", 2}}));
  EXPECT_EQ(failures[1].id(), failures[0].id() + 1);
  // The law hardens isotropically: the card's split of the hardening is told, once for each
  // keyword.
  EXPECT_THAT(
      model.Messages(),
      testing::ElementsAre(testing::Pair(22, testing::StartsWith("*MAT_ANISOTROPIC_VISCOPLASTIC ")),
                           testing::Pair(22, testing::StartsWith("*MAT_103 "))));
}

// VK is 0 here, so no rate can bring the viscous stress up to 200; EPSP0 stays 0 while CP is still
// passed on. With VK 100 it is (200/100)^(1/0.5) = 4.
TEST(AnisotropicViscoplastic, HasNoViscousReferenceRateWithoutItsThreeTerms) {
  Model model(
      "*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_103\n5,7.8e-9,210000.0,0.3,200.0\n0.0\n0.0,0.5\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW128", 5), HasValues({{"EPSP0", 0}, {"CP", 0.5}}));
  EXPECT_THAT(model.All("/FAIL"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
