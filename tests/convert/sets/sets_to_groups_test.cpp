#include "convert/sets/sets_to_groups.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

// Two unit squares of shells, part 1 at z = 0 and part 2 at z = 1.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
    "*PART\nlower\n1,1,7\n*PART\nupper\n2,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n";

std::vector<std::string> Keywords(Model& model, std::string_view prefix) {
  std::vector<std::string> keywords;
  for (const Target& entity : model.All(prefix)) {
    keywords.push_back(entity.keyword() + " " + std::to_string(entity.id()));
  }
  return keywords;
}

TEST(SetsToGroups, SetsOfLoadsAndContactsBecomeTheGroupsThatTheirReferencesName) {
  Model model(kMesh +
              "*SET_NODE_LIST\n7\n1,2,3\n*BOUNDARY_SPC_SET\n7,0,1\n"
              "*SET_SEGMENT\n4\n5,6,7,8\n*LOAD_SEGMENT_SET\n4,0,1.0\n"
              "*SET_PART_LIST\n3\n1,2\n"
              "*CONTACT_AUTOMATIC_SINGLE_SURFACE_ID\n5,Self\n3,0,2\n\n\n");
  model.Convert();
  const Target spc = model.All("/BCS").at(0);
  const Target pressure = model.All("/PLOAD").at(0);
  const Target contact = model.Find("/INTER", 5);
  ASSERT_TRUE(contact);
  const uint32_t nodes = spc.Id("grnod_ID"), segments = pressure.Id("surf_ID"),
                 parts = contact.Id("secondaryentityids");

  ConvertSetsToGroups(model.conversion(), nullptr);
  model.Check();
  EXPECT_THAT(model.All("/SET"), IsEmpty());
  EXPECT_EQ(model.Find("/GRNOD", nodes).keyword(), "/GRNOD/NODE");
  EXPECT_THAT(model.Find("/GRNOD", nodes).Ids("ids"), ElementsAre(1, 2, 3));
  const Target surface = model.Find("/SURF", segments);
  EXPECT_EQ(surface.keyword(), "/SURF/SEG");
  EXPECT_THAT(surface.Ids("N3"), ElementsAre(7));
  EXPECT_EQ(model.Find("/SURF", parts).keyword(), "/SURF/PART/EXT");
  EXPECT_THAT(model.Find("/SURF", parts).Ids("ids"), ElementsAre(1, 2));
  EXPECT_EQ(model.Find("/GRSHEL", parts).keyword(), "/GRSHEL/PART");
  // The segments' nodes, and the shells of the parts, also give node groups.
  EXPECT_THAT(model.Find("/GRNOD", segments).Ids("ids"), ElementsAre(5, 6, 7, 8));
  EXPECT_EQ(model.Find("/GRNOD", parts).keyword(), "/GRNOD/PART");
}

}  // namespace
}  // namespace quarion::sdiD2Q
