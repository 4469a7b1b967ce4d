#include <string>
#include <tuple>
#include <vector>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;


// A curve that a material's field names and the deck lacks is told once, at the material's card,
// by the deck's name of the field: converted without it (200185), or not converted (200188) where
// the law is nothing without it.
TEST(MissingCurves, AreToldAtTheMaterialByTheFieldThatNamesThem) {
  const std::string shell = test::Shells({1});
  const std::string beam = test::DiscreteBeams({1});
  const struct {
    std::string parts;
    std::string material;
    uint32_t number;
    std::string field;
    int line;  ///< Of the card that names the curve, after *KEYWORD and the parts.
  } cases[] = {
      {shell, "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,2.0e5,0.3\n,,77\n", 185, "LCSS", 10},
      {shell, "*MAT_STRAIN_RATE_DEPENDENT_PLASTICITY\n1,7.8e-9,2.0e5,0.3\n,,77\n", 185, "LC2", 10},
      // LCA shares its field with the flag that its sign gives.
      {shell, "*MAT_HONEYCOMB\n1,7.8e-9,2.0e5,0.3\n77\n", 185, "LCA", 10},
      {shell, "*MAT_TABULATED_JOHNSON_COOK\n1,7.8e-9,2.0e5,0.3\n,,77\n", 185, "LCF", 10},
      {shell, "*MAT_SAMP-1\n1,7.8e-9\n\n,,,,77\n", 185, "LCID_LC", 11},
      {shell, "*MAT_3-PARAMETER_BARLAT\n1,7.8e-9,2.0e5,0.3\n,,,,77\n", 188, "LCID", 10},
      {shell, "*MAT_ELASTIC\n1,7.8e-9,2.0e5,0.3\n*MAT_ADD_THERMAL_EXPANSION\n1,77\n", 185,
       "LCID", 11},
      {test::Solids({1}), "*MAT_GENERAL_VISCOELASTIC\n1,7.8e-9\n77\n", 185, "LCID", 9},
      {test::Solids({1}), "*MAT_LOW_DENSITY_FOAM\n1,7.8e-9,2.0e5,77\n", 188, "LCID", 8},
      {beam, "*MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM\n1,7.8e-9\n77\n", 185, "LCIDTR", 9},
      {beam, "*MAT_ELASTIC_SPRING_DISCRETE_BEAM\n1,7.8e-9\n,77\n", 185, "HLCID", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(c.parts + c.material);
    model.Convert();
    EXPECT_THAT(test::MessagesOfMissing(model, 77),
                ElementsAre(testing::FieldsAre(
                    c.number, c.line, HasSubstr("curve 77, which does not exist, in its field " +
                                              c.field))));
  }
}

// Cards of one keyword that name curves the deck lacks in the same field are told together at the
// first, by the field, naming every card and its curve.
TEST(MissingCurves, OfSeveralCardsAreToldOnceNamingEachCurve) {
  std::string deck = test::Shells({1, 2, 3});
  for (int id = 1; id <= 3; ++id)
    deck += Printf("*MAT_PIECEWISE_LINEAR_PLASTICITY\n%d,7.8e-9,2.0e5,0.3\n,,%d\n", id, 76 + id);
  Model model(deck);
  model.Convert();
  std::vector<std::pair<uint32_t, std::string>> missing;
  for (const auto& message : model.Messages()) {
    if (message.second.find("which does not exist") != std::string::npos) missing.push_back(message);
  }
  EXPECT_THAT(missing, ElementsAre(testing::Pair(
                           186, AllOf(HasSubstr("3 in all"), HasSubstr("the field is LCSS"),
                                      HasSubstr("(curve 77)"), HasSubstr("(curve 78)"),
                                      HasSubstr("(curve 79)")))));
}

}  // namespace
}  // namespace quarion::sdiD2Q
