#include <string>
#include <tuple>
#include <vector>

#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;


// What a part, a mass, an element death or a belt's device names and the deck lacks is told once
// at its card, by the deck's field: converted without it (200185), or not converted (200188) where
// it would do nothing without it.
TEST(MissingReferences, AreToldAtTheCardByTheFieldThatNamesThem) {
  const struct {
    std::string deck;
    uint32_t number;
    std::string told;
    int line;
  } cases[] = {
      {"*PART\np\n1,77\n", 185, "*PART 1 (p) names section 77, which does not exist, in its field SECID;",
       4},
      {"*ELEMENT_MASS_NODE_SET\n1,77,1.0\n", 188,
       "node set 77, which does not exist, in its field NSID, and was not converted", 3},
      {"*ELEMENT_MASS_PART_SET\n77,1.0\n", 188,
       "part set 77, which does not exist, in its field PSID, and was not converted", 3},
      {"*DEFINE_ELEMENT_DEATH_SHELL_SET\n77,1.0\n", 188,
       "shell set 77, which does not exist, in its field SID, and was not converted", 3},
      {"*DEFINE_ELEMENT_DEATH_SHELL\n77,1.0\n", 188,
       "shell 77, which does not exist, in its field EID, and was not converted", 3},
      {"*ELEMENT_SEATBELT_SENSOR\n1,1\n77,1,1.0,0.0\n", 188,
       "node 77, which does not exist, in its field NID, and was not converted", 4},
      {"*NODE\n1,0,0,0\n*ELEMENT_SEATBELT_SENSOR\n1,4\n1,77,1.0,0.0\n", 188,
       "node 77, which does not exist, in its field NID2, and was not converted", 6},
      {"*NODE\n1,0,0,0\n*ELEMENT_SEATBELT_RETRACTOR\n1,1,1,77\n0.0,1.0\n", 185,
       "sensor 77, which does not exist, in its field SID1;", 5},
      {"*NODE\n1,0,0,0\n*ELEMENT_SEATBELT_SLIPRING\n1,1,2,0.1,1\n1.0,,,,,77\n", 185,
       "curve 77, which does not exist, in its field LCNFFD;", 6},
      {"*NODE\n1,0,0,0\n*ELEMENT_SEATBELT_SLIPRING\n1,1,2,0.1,1,,,\n1.0,,,,,,77\n", 185,
       "curve 77, which does not exist, in its field LCNFFS;", 6},
      // An accelerometer is nothing without its node; without its frame, it measures along the
      // global axes.
      {"*NODE\n1,0,0,0\n*ELEMENT_SEATBELT_ACCELEROMETER\n1,77\n", 188,
       "node 77, which does not exist, in its field NID1, and was not converted", 5},
      {"*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT_SEATBELT_ACCELEROMETER\n1,1,2,77\n", 185,
       "node 77, which does not exist, in its field NID3;", 6},
      // A mass on a node that the mesh lacks is not converted; the keyword's others are.
      {"*NODE\n1,0,0,0\n*ELEMENT_MASS\n       1      77             1.0\n"
       "       2       1             1.0\n",
       188, "*ELEMENT_MASS 1 names node 77, which does not exist, in its field NID, and was not "
       "converted", 5},
      {"*NODE\n1,0,0,0\n2,1,0,0\n*PART\ns\n1,1,1\n*SECTION_DISCRETE\n1\n*MAT_SPRING_ELASTIC\n"
       "1,100.0\n*ELEMENT_DISCRETE\n1,1,1,2,77\n",
       185, "*ELEMENT_DISCRETE 1 names orientation 77, which does not exist, in its field VID;", 13},
      // An element on a node that the deck lacks is not converted; its node is named by its field.
      {"*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n"
       "1,7.8e-9,210000,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,77\n",
       188, "*ELEMENT_SHELL 1 names node 77, which does not exist, in its field N4, and was not "
       "converted", 15},
      {"*NODE\n1,0,0,0\n*PART\np\n1,1,1\n*SECTION_SPH\n1\n*MAT_ELASTIC\n1,1000.0,210.0,0.3\n"
       "*ELEMENT_SPH\n77,1,1.0\n",
       188, "*ELEMENT_SPH 77 names node 77, which does not exist, in its field NID, and was not "
       "converted", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    Model model(c.deck);
    model.Convert();
    EXPECT_THAT(test::MessagesOfMissing(model, 77), ElementsAre(FieldsAre(c.number, c.line, HasSubstr(c.told))));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
