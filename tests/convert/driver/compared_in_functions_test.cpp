#include "convert/driver/compared_in_functions.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quarion::test {
namespace {

using Values = ComparingFunctions::Values;

// A comparison belongs to the conversions that run through its function: a law that another
// law's converter calls takes its values, one that it does not call takes none of them.
TEST(ComparingFunctions, GiveTheValuesOfTheFunctionsThatARootReaches) {
  ComparingFunctions functions;
  functions.Read("hardening.cpp", R"(
namespace quarion::sdiD2Q {
namespace {
// A comment's braces } and words (class, namespace) open nothing.
/* Nor { these. */
constexpr int kTable[] = {1, 2};
struct Limits {
  double Bound(const Source& card) const { return card.Real("SIGY") < 0 ? 1 : 2; }
};
}  // namespace

/// Shared by the laws of plasticity.
double Hardening(const Source& card) noexcept {
  if (card.Real("ETAN") > 0.5) return Limits().Bound(card);
  const char brace = '{';
  return brace == '{' ? card.Real("SIGY") : 0;
}
}  // namespace quarion::sdiD2Q
)");
  functions.Read("laws.cpp", R"(
#include "hardening.hpp"
namespace quarion::sdiD2Q {
namespace {
int Helper(const Source& card) { return card.Real("FAIL") == 0 ? 1 : 0; }
}
void ConvertPlastic(const Source& card, Context& context) {
  const double e = card.Real("E");
  if (e <= 0) return;
  context.Set("sigy", Hardening(card) + Helper(card));
}
auto ConvertElastic(const Source& card) -> int {
  if (card.Real("E") >= 1.5) return 1;
  return 0;
}
void ConvertAddOn(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*MAT_ADD_EXAMPLE")) {
    if (card.Real("DMGEXP") < 0) Helper(card);
  }
}
}
)");
  // The other source's Helper is none of these: each source's own is taken first.
  functions.Read("other.cpp", "int Helper(const Source& card) { return card.Real(\"FAIL\") > 9; }");
  // A table at namespace level stands as a function: those that name it reach its literals.
  EXPECT_EQ(functions.Names(), (std::set<std::string>{"kTable", "Bound", "Hardening", "Helper",
                                                      "ConvertPlastic", "ConvertElastic",
                                                      "ConvertAddOn"}));
  struct Case {
    std::vector<std::string> roots;
    std::string_view literal;
    Values values;
  };
  const Case cases[] = {
      {{"ConvertPlastic"},
       "",
       {{"E", {0, 1}}, {"ETAN", {0.5, 1.5}}, {"SIGY", {-1, 0}}, {"FAIL", {0}}}},
      {{"ConvertElastic"}, "", {{"E", {0.5, 1.5}}}},
      // An add-on is reached by the keyword that its converter reads.
      {{}, "*MAT_ADD_EXAMPLE", {{"DMGEXP", {-1, 0}}, {"FAIL", {0}}}},
      {{"Absent"}, "*MAT_ADD_OTHER", {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.roots.empty() ? std::string(each.literal) : each.roots.front());
    EXPECT_EQ(functions.ReachedFrom(each.roots, each.literal), each.values);
  }
  EXPECT_EQ(functions.LiteralsReachedFrom({"ConvertPlastic"}),
            (std::set<std::string>{"E", "sigy", "ETAN", "SIGY", "FAIL"}));
}

// The materials' own converters: Johnson-Cook compares its pressure cut-off's sign and its spall
// codes, which are nothing to the elastic law.
TEST(ComparingFunctions, ScopeTheMaterialsComparisonsToTheirLaws) {
  const Values& johnson_cook = ComparedValuesOfKeyword("*MAT_JOHNSON_COOK");
  ASSERT_TRUE(johnson_cook.contains("PC"));
  EXPECT_EQ(johnson_cook.at("PC"), (std::set<double>{-1, 0}));
  ASSERT_TRUE(johnson_cook.contains("SPALL"));
  EXPECT_TRUE(johnson_cook.at("SPALL").contains(1));
  EXPECT_FALSE(ComparedValuesOfKeyword("*MAT_ELASTIC").contains("PC"));
  EXPECT_TRUE(ComparedValuesOfKeyword("*MAT_NO_SUCH_LAW").empty());
}

// A beam section's converter tells a spot weld, a muscle and a cable apart by their materials'
// keywords, whichever form it names them by; the elastic law it takes as any other.
TEST(ComparingFunctions, FindTheMaterialsThatASectionsConverterTellsApart) {
  const std::vector<std::string> beams = MaterialsToldApartBy("*SECTION_BEAM");
  for (const std::string_view material :
       {"*MAT_SPOTWELD", "*MAT_MUSCLE", "*MAT_CABLE_DISCRETE_BEAM"}) {
    EXPECT_TRUE(std::ranges::find(beams, material) != beams.end()) << material;
  }
  EXPECT_TRUE(std::ranges::find(beams, "*MAT_100") == beams.end());
  EXPECT_TRUE(std::ranges::find(beams, "*MAT_ELASTIC") == beams.end());
  const std::vector<std::string> shells = MaterialsToldApartBy("*SECTION_SHELL");
  EXPECT_TRUE(std::ranges::find(shells, "*MAT_FABRIC") != shells.end());
}

}  // namespace
}  // namespace quarion::test
