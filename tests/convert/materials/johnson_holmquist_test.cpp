/*
 * Converts small decks with the ceramic and the concrete material and checks the law that each
 * becomes, value by value. Each model puts its parts on one solid section, and Convert runs before
 * Find looks up the results. The ceramic card gives its checked fields distinct values, so that
 * two swapped fields show; the concrete card stays the same while its last field alone varies.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;

constexpr char kSolid[] = "*SECTION_SOLID\n1\n";

TEST(JohnsonHolmquistCeramics, IsLaw79UnderItsNewNames) {
  Model model("*PART\np\n1,1,5\n*PART\nq\n2,1,6\n" + std::string(kSolid) +
              "*MAT_JOHNSON_HOLMQUIST_CERAMICS\n5,3.7e-9,90.0,0.93,0.31,0.007,0.6,0.64\n"
              "1.5,0.2,0.8,2.79,1.46,1.1\n0.005,1.2,130.0,-160.0,3000.0,0.9\n"
              "*MAT_110\n6,1.0\n0.0\n0.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW79");
  EXPECT_THAT(law, HasValues({{"MAT_RHO", 3.7e-9},
                              {"G", 90},
                              {"MAT_A", 0.93},
                              {"MAT_B", 0.31},
                              {"MAT_C", 0.007},
                              {"MAT_M", 0.6},
                              {"MAT_N", 0.64},
                              {"MAT_Epsilon_F", 1.5},
                              {"MAT_T0", 0.2},
                              {"MAT_SIG1max_t", 0.8},
                              {"MAT_E", 2.79},
                              {"MAT_EPS", 1.46},
                              {"MAT_Beta", 1.1},
                              {"D1", 0.005},
                              {"D2", 1.2},
                              {"K1", 130},
                              {"K2", -160},
                              {"K3", 3000}}));
  // Card 6 goes by its number and holds little but a density and zeros: this checks that the
  // number leads to the same law as the name.
  EXPECT_EQ(model.Find("/MAT", 6).keyword(), "/MAT/LAW79");
}

TEST(JohnsonHolmquistConcrete, DeletesElementsByTheSignOfItsCriterion) {
  // Below zero gives 3, above zero gives 2, and a blank counts as a 0, which gives 1.
  const std::pair<const char*, int> cases[] = {{"-1.0", 3}, {"0.5", 2}, {"0.0", 1}, {"", 1}};
  for (const auto& [criterion, deletion] : cases) {
    Model model("*PART\np\n1,1,5\n" + std::string(kSolid) +
                "*MAT_JOHNSON_HOLMQUIST_CONCRETE_TITLE\nconcrete\n"
                "5,2.4e-9,14.86,0.79,1.6,0.007,0.61,0.048\n"
                "0.004,1e-3,0.01,7.0,0.016,0.001,0.8,0.1\n"
                "0.04,1.05,85.0,-171.0,208.0," +
                std::string(criterion) + "\n");
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    EXPECT_EQ(law.keyword(), "/MAT/LAW126");
    // EPS_MAX takes the criterion with its sign, so -1.0 arrives as -1 beside an IDEL of 3. The
    // blank is handled apart because std::stod throws on an empty string.
    EXPECT_THAT(law,
                HasValues({{"IDEL", deletion}, {"EPS_MAX", *criterion ? std::stod(criterion) : 0.0},
                           {"RHO_I", 2.4e-9},  {"G", 14.86},
                           {"A", 0.79},        {"B", 1.6},
                           {"C", 0.007},       {"N", 0.61},
                           {"FC", 0.048},      {"T", 0.004},
                           {"EPS0", 1e-3},     {"EFMIN", 0.01},
                           {"SFMAX", 7},       {"PC", 0.016},
                           {"MUC", 0.001},     {"PL", 0.8},
                           {"MUL", 0.1},       {"D1", 0.04},
                           {"D2", 1.05},       {"K1", 85},
                           {"K2", -171},       {"K3", 208}}))
        << criterion;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
