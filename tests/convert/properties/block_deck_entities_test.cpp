#include "convert/kit/conversion_kit.hpp"

// A part of the LS-DYNA deck may name a material, a property or an equation of state that the
// imported block deck gives, where the deck has none of the id: the part takes it as it is.

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

const std::string kQuad =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*CONTROL_UNITS\nm,s,kg\n";

/// The block deck of each kind, with an elastic law 61, a shell property 70, an orthotropic law 62
/// and an equation of state 63 of the law 63.
std::string BlockDeck() {
  std::string block = test::BlockDeckOfEachKind();
  block.insert(block.rfind("/END"),
               "/MAT/LAW1/61\nblock steel\n7.8e3\n2.1e11,0.3\n"
               "/PROP/TYPE1/70\nblock sheet\n0,0,0,0\n2,,2.5\n"
               "/MAT/LAW25/62\nblock ply\n1.6e3\n"
               "/MAT/LAW1/63\nblock fluid\n1.0e3\n1.0e6,0.3\n"
               "/EOS/POLYNOMIAL/63\nblock water\n0,2.2e9,0,0\n0,0,0,0,0\n");
  return block;
}

TEST(BlockDeckEntities, AreTakenWhereAPartNamesThem) {
  // Its material alone, its section alone, and both.
  struct Case {
    const char* part;
    const char* other;
    uint32_t material;
    bool block_property;
  };
  const Case cases[] = {
      {"*PART\nblkmat\n1,1,61\n", "*SECTION_SHELL\n1,2\n1.0,1.0,1.0,1.0\n", 61, false},
      {"*PART\nblkprop\n1,70,5\n", "*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n", 5, true},
      {"*PART\nblock both\n1,70,61\n", "", 61, true},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.part);
    Model model(kQuad + one.part + one.other + "*ELEMENT_SHELL\n1,1,1,2,3,4\n", {}, BlockDeck());
    model.Convert();
    EXPECT_THAT(model.Messages(), IsEmpty());
    const Target part = model.ConvertedFrom("*PART", 1);
    ASSERT_TRUE(part);
    EXPECT_EQ(part.Id("mat_ID"), one.material);
    const Target property = part.Ref("prop_ID");
    ASSERT_TRUE(property);
    EXPECT_EQ(property.keyword(), "/PROP/TYPE1");
    if (one.block_property) {
      EXPECT_EQ(property.id(), 70u);
      EXPECT_DOUBLE_EQ(property.Real("THICK"), 2.5);
    } else {
      EXPECT_DOUBLE_EQ(property.Real("THICK"), 1.0);
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
