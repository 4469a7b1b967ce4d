/*
 * Converts one deck holding five nodal perturbation cards and checks that three become /RANDOM
 * entities, on a node set or on all nodes, while the other two give only messages.
 */
#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST(Perturbations, ShakeAllNodesOrTheirSetByTheirAmplitude) {
  Model model(Nodes(2) +
              "*SET_NODE_LIST\n5\n1,2\n"
              "*PERTURBATION_NODE\n1,5,2.0\n0.5\n"
              "*PERTURBATION_NODE\n2,0,0.3\n"
              "*PERTURBATION_NODE\n8,0,2.0\n0.25\n"
              "*PERTURBATION_NODE\n3,5,1.0\nfield.txt\n"
              "*PERTURBATION_NODE\n1,77,2.0\n0.5\n");
  model.Convert();
  // Stops the test here unless there is exactly one, since the next check indexes the list.
  ASSERT_THAT(model.All("/RANDOM/GRNOD"), SizeIs(1));
  // 1.0 is the card's 2.0 times the 0.5 on its second line.
  EXPECT_THAT(model.All("/RANDOM/GRNOD")[0],
              HasValues({{"XALEA", 1.0}, {"GRNOD_ID", model.ConvertedFrom("*SET_NODE", 5).id()}}));
  std::vector<double> everywhere;
  // Asking for /RANDOM also returns /RANDOM/GRNOD, so the exact keyword keeps the set's noise out.
  for (const Target& noise : model.All("/RANDOM")) {
    if (noise.keyword() == "/RANDOM") everywhere.push_back(noise.Real("XALEA"));
  }
  // 0.5 is 2.0 times 0.25; the card with 0.3 has no second line and keeps its value.
  EXPECT_THAT(everywhere, testing::UnorderedElementsAre(0.3, 0.5));
  // One read from a file is told, and so is one whose node set is not there.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(25, 188));
  EXPECT_THAT(model.Messages()[1].second,
              testing::HasSubstr("names node set 77, which does not exist, in its field NSID, and "
                                 "was not converted."));
}

}  // namespace
}  // namespace quarion::sdiD2Q
