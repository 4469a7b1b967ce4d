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
      "*CONTROL_OUTPUT\n0,0,0,0,0\n*DEFINE_CURVE\n40\n0,0\n1,1\n");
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
       }) {
    SCOPED_TRACE(std::string(each.keyword) + " " + std::string(each.field));
    Source source = conversion.FindSource(each.keyword, each.id);
    for (const Source& card : conversion.Sources(each.keyword)) {
      if (each.id == 0) source = card;
    }
    ASSERT_TRUE(source.IsValid());
    const bool is_integer = each.field == "IKEDIT";
    EXPECT_EQ(is_integer ? source.Int(each.field) : source.Real(each.field), each.value);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
