#include "convert/core/auxiliary.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

std::string Nodes(int count) {
  std::string nodes = "*NODE\n";
  for (int id = 1; id <= count; ++id) nodes += Printf("%d,%d.0,0.0,0.0\n", id, id);
  return nodes;
}

TEST(NodalLoads, ActOnTheirNodeOrSet) {
  Model model(Nodes(3) + "*DEFINE_CURVE\n4\n0.0,0.0\n1.0,1.0\n" +
              "*LOAD_NODE_POINT\n2,3,4,2.5\n3,5,4\n");
  model.Convert();
  const std::vector<Target> loads = model.All("/CLOAD");
  ASSERT_THAT(loads, SizeIs(2));
  EXPECT_EQ(loads[0].Text("Dir"), "Z");
  EXPECT_THAT(loads[0], HasValues({{"funct_IDT", 4}, {"Fscaley", 2.5}, {"Ascalex", 0}}));
  const Target set = loads[0].Ref("grnod_ID");
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(2));
  EXPECT_EQ(loads[1].Text("Dir"), "XX");
}

}  // namespace
}  // namespace quarion::sdiD2Q
