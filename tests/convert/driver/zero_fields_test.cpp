// LS-DYNA reads a blank number as 0 and gives both the field's default: a 0 that a deck writes,
// or that a parameter gives, takes the default where that is not 0, as a blank does. A field whose
// 0 LS-DYNA reads otherwise keeps it (the descriptor's ZERO_MEANINGS).

#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;

TEST(ZeroFields, TakeTheDefaultUnlessTheirZeroHasAMeaningOfItsOwn) {
  Model model(
      "*PARAMETER\nR nought         0.0\n"
      "*PART\np\n1,1,5,,3\n*SECTION_SOLID\n1\n"
      "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n50.0,10.0,2.0,40,0\n"
      "*MAT_SIMPLIFIED_RUBBER\n6,1e-9,2.0\n50.0,10.0,2.0,40\n"
      "*HOURGLASS\n3,1,0.0\n*HOURGLASS\n4,1,&nought\n*HOURGLASS\n8,1,0.05\n"
      "*CONTROL_OUTPUT\n0,0,0,0,0\n*DEFINE_CURVE\n40\n0,0\n1,1\n"
      // Parameters defined after the cards that name them, filled in once the deck is read.
      "*HOURGLASS\n9,1,&late\n*HOURGLASS\n10,1,<&late+0.0>\n*HOURGLASS\n11,1,-&late\n"
      "*SECTION_SHELL\n12,2,,&ilate\n1.0,1.0,1.0,1.0\n"
      "*MAT_SEATBELT_2D\n13,0.2,40,40\n\n1,2.0,700.0,0.1,,&late\n"
      "*HOURGLASS\n14,1,&lexp\n"
      "*PARAMETER\nR late           0.0\nI ilate            0\n"
      "*PARAMETER_EXPRESSION\nR lexp     2.0*late\n");
  model.Convert();
  Conversion& conversion = model.conversion();
  struct Case {
    std::string_view keyword;
    uint32_t id;
    std::string_view field;
    double value;
  };
  for (const Case& each : std::initializer_list<Case>{
           {"*HOURGLASS", 3, "QM", 0.1},           // a real written 0.0
           {"*HOURGLASS", 4, "QM", 0.1},           // a parameter of value 0
           {"*HOURGLASS", 8, "QM", 0.05},          // a value given stays
           {"*CONTROL_OUTPUT", 0, "IKEDIT", 100},  // an integer written 0
           {"*MAT", 5, "TENSION", 0},              // compressive loading only
           {"*MAT", 6, "TENSION", -1},             // blank: the default
           {"*HOURGLASS", 9, "QM", 0.1},           // a parameter of 0 defined after the card
           {"*HOURGLASS", 10, "QM", 0.1},          // an expression of it
           {"*HOURGLASS", 11, "QM", 0.1},          // its negation
           {"*SECTION", 12, "NIP", 2},             // an integer one
           {"*MAT", 13, "EB", -0.1},               // a share of the modulus along the belt
           {"*HOURGLASS", 14, "QM", 0.1},          // an expression's parameter
       }) {
    SCOPED_TRACE(std::string(each.keyword) + " " + std::string(each.field));
    Source source = conversion.FindSource(each.keyword, each.id);
    for (const Source& card : conversion.Sources(each.keyword)) {
      if (each.id == 0) source = card;
    }
    ASSERT_TRUE(source.IsValid());
    const bool is_integer = each.field == "IKEDIT" || each.field == "NIP";
    EXPECT_EQ(is_integer ? source.Int(each.field) : source.Real(each.field), each.value);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
