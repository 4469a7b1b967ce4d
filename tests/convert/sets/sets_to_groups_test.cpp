#include "convert/sets/sets_to_groups.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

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

/// Each group of the kind, as its keyword, id, members and left-out members.
std::vector<std::string> Groups(Model& model, std::string_view kind) {
  std::vector<std::string> groups;
  for (const Target& group : model.All(kind)) {
    std::string text = group.keyword() + " " + std::to_string(group.id());
    for (const uint32_t id : group.Ids(Maybe("ids"))) text += " " + std::to_string(id);
    for (const uint32_t id : group.Ids(Maybe("negativeIds"))) text += " -" + std::to_string(id);
    groups.push_back(text);
  }
  std::ranges::sort(groups);
  return groups;
}

class Unused : public GroupUsageQuery {
 public:
  bool IsGroupUsed(int32_t, uint32_t, bool&) override { return true; }
};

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
  // Each corner of the segment 5, 6, 7, 8 in its own list.
  for (const auto& [corner, node] :
       {std::pair{"N1", 5u}, {"N2", 6u}, {"N3", 7u}, {"N4", 8u}}) {
    EXPECT_THAT(surface.Ids(corner), ElementsAre(node)) << corner;
  }
  EXPECT_EQ(model.Find("/SURF", parts).keyword(), "/SURF/PART/EXT");
  EXPECT_THAT(model.Find("/SURF", parts).Ids("ids"), ElementsAre(1, 2));
  EXPECT_EQ(model.Find("/GRSHEL", parts).keyword(), "/GRSHEL/PART");
  // The segments' nodes, and the shells of the parts, also give node groups.
  EXPECT_THAT(model.Find("/GRNOD", segments).Ids("ids"), ElementsAre(5, 6, 7, 8));
  EXPECT_EQ(model.Find("/GRNOD", parts).keyword(), "/GRNOD/PART");
}

TEST(SetsToGroups, ClausesBecomeGroupsAndTheSetTheGroupThatListsThem) {
  Model model(kMesh);
  model.Convert();
  Conversion& conversion = model.conversion();
  const auto set = [&](uint32_t id) {
    return SetBuilder(conversion.Create("/SET/GENERAL", "set " + std::to_string(id), id));
  };
  // Set 3 names set 12 before the walk reaches it; 8 and 9 name each other and nothing else.
  set(3).Add("SET", {12});
  set(5).Add("PART", {1, 2});
  set(12).Add("PART", {1}).Remove("PART", {2});
  set(7).AddSegments({1, 2}, {IdList{1, 3}, IdList{2, 4}, IdList{3, 5}, IdList{3, 5}});
  set(8).Add("SET", {9});
  set(9).Add("SET", {8});
  set(10).Add("SHELL", {});
  set(11).Add("SHELL", {2});
  ConvertSetsToGroups(conversion, nullptr);
  model.Check();

  EXPECT_THAT(model.All("/SET"), IsEmpty());
  // New ids start above the highest set id, in every kind alike. A single clause's group takes
  // the set's id; an empty clause leaves its group, and the set gives no group.
  // New ids start above the highest set id, in every kind alike; set 12 takes them first, since
  // set 3 names it. A single clause's group takes the set's id. An empty clause leaves its group,
  // and set 10 gives no group; nor does it where its shells would chain node groups and surfaces
  // over shell groups (16 to 18).
  EXPECT_THAT(
      Groups(model, "/GRSHEL"),
      ElementsAre("/GRSHEL/GRSHEL 12 13 -14", "/GRSHEL/GRSHEL 3 12", "/GRSHEL/PART 13 1",
                  "/GRSHEL/PART 14 2", "/GRSHEL/PART 5 1 2", "/GRSHEL/SHEL 11 2", "/GRSHEL/SHEL 16",
                  "/GRSHEL/SHEL 17", "/GRSHEL/SHEL 18", "/GRSHEL/SHEL 19 2", "/GRSHEL/SHEL 21 2"));
  EXPECT_THAT(Groups(model, "/GRPART"),
              ElementsAre("/GRPART/GRPART 12 13 -14", "/GRPART/GRPART 3 12", "/GRPART/PART 13 1",
                          "/GRPART/PART 14 2", "/GRPART/PART 5 1 2"));
  // Shells give node groups over shell groups; a segment clause, the nodes of its segments.
  const std::vector<std::string> nodes = Groups(model, "/GRNOD");
  EXPECT_THAT(nodes, testing::Contains("/GRNOD/NODE 7 1 2 3 4 5"));
  const Target of_shell = model.Find("/GRNOD", 11);
  EXPECT_EQ(of_shell.keyword(), "/GRNOD/GRSHEL");
  EXPECT_EQ(model.Find("/GRSHEL", of_shell.Ids("ids").at(0)).keyword(), "/GRSHEL/SHEL");
  EXPECT_EQ(model.Find("/SURF", 7).keyword(), "/SURF/SEG");
  EXPECT_THAT(model.Find("/SURF", 7).Ids("N3"), ElementsAre(3, 5));
  // The segments keep the numbers that the set gave them.
  EXPECT_EQ(model.Find("/SURF", 7).Int("segmax"), 2);
  EXPECT_THAT(model.Find("/SURF", 7).Ints("SEGidArray"), ElementsAre(1, 2));
  EXPECT_EQ(model.Find("/SURF", 11).keyword(), "/SURF/GRSHEL");
  for (const char* kind : {"/GRNOD", "/GRSHEL", "/SURF"}) {
    for (const uint32_t cycle : {8u, 9u, 10u}) {
      EXPECT_NE(model.Find(kind, cycle).keyword().rfind(kind, 0), 0u) << kind << cycle;
    }
  }
}

TEST(SetsToGroups, AllNodesAreARangeAndEndASurface) {
  Model model(kMesh);
  model.Convert();
  Conversion& conversion = model.conversion();
  SetBuilder(conversion.Create("/SET/GENERAL", "", 4)).AddAll().Add("PART", {1});
  ConvertSetsToGroups(conversion, nullptr);
  // The range reaches past every node, so it is not checked for references.
  const Target all = model.Find("/GRNOD", 5);
  EXPECT_EQ(all.keyword(), "/GRNOD/GENE");
  EXPECT_THAT(all.Ids("Ifirst"), ElementsAre(1));
  EXPECT_THAT(all.Ids("Ilast"), ElementsAre(99999999));
  EXPECT_THAT(Groups(model, "/GRNOD"), testing::Contains("/GRNOD/GRNOD 4 5 6"));
  // A surface of everything has no form here: the clauses after it are not read, and the set
  // gives no surface.
  EXPECT_THAT(model.All("/SURF"), IsEmpty());
}

TEST(SetsToGroups, SteppedRangesListTheIdsThatTheyReach) {
  Model model(kMesh + "*SET_NODE_LIST_GENERATE_INCREMENT\n4\n1,8,3\n2,3,1\n" +
              "*SET_NODE_LIST_GENERATE\n5\n2,6\n");
  model.Convert();
  ConvertSetsToGroups(model.conversion(), nullptr);
  model.Check();
  EXPECT_EQ(model.Find("/GRNOD", 4).keyword(), "/GRNOD/NODE");
  EXPECT_THAT(model.Find("/GRNOD", 4).Ids("ids"), ElementsAre(1, 4, 7, 2, 3));
  // Ranges by one stay ranges.
  const Target ranges = model.Find("/GRNOD", 5);
  EXPECT_EQ(ranges.Text("set_Type"), "GENE");
  EXPECT_THAT(ranges.Ids("Ifirst"), ElementsAre(2));
  EXPECT_THAT(ranges.Ids("Ilast"), ElementsAre(6));
  EXPECT_THAT(ranges.Ids(Maybe("ids")), IsEmpty());
}

TEST(SetsToGroups, ClausesIntersectAndLeaveOutInTheirOrder) {
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n1,2,3\n*SET_NODE_LIST\n2\n2,3,4\n*SET_NODE_INTERSECT\n3\n1,2\n"
              "*SET_NODE_GENERAL\n4\nNODE,1,2,3\nDNODE,2,3\nNODE,3\n");
  model.Convert();
  EXPECT_THAT(GetSetNodeIds(model.conversion(), model.Find("/SET/GENERAL", 4)), ElementsAre(1, 3));
  ConvertSetsToGroups(model.conversion(), nullptr);
  model.Check();
  // 3 is 1 less (1 less 2); 4 is (8 less 9) and 11.
  EXPECT_THAT(Groups(model, "/GRNOD"),
              ElementsAre("/GRNOD/GRNOD 10 8 -9", "/GRNOD/GRNOD 3 1 -7", "/GRNOD/GRNOD 4 10 11",
                          "/GRNOD/GRNOD 7 1 -2", "/GRNOD/NODE 1 1 2 3", "/GRNOD/NODE 11 3",
                          "/GRNOD/NODE 2 2 3 4", "/GRNOD/NODE 8 1 2 3", "/GRNOD/NODE 9 2 3"));
}

TEST(SetsToGroups, ThePiecesOfACollectedSetMakeOneGroup) {
  // The second piece leaves node 1 out of itself, not out of the first.
  Model model(
      kMesh +
      "*SET_NODE_GENERAL_COLLECT\n4\nNODE,1,2\n*SET_NODE_GENERAL_COLLECT\n4\nNODE,3\nDNODE,1\n");
  model.Convert();
  EXPECT_THAT(GetSetNodeIds(model.conversion(), model.Find("/SET/COLLECT", 4)),
              ElementsAre(1, 2, 3));
  ConvertSetsToGroups(model.conversion(), nullptr);
  model.Check();
  EXPECT_THAT(model.All("/SET"), IsEmpty());
  // 5 and (6 less 7).
  EXPECT_THAT(Groups(model, "/GRNOD"),
              ElementsAre("/GRNOD/GRNOD 4 5 8", "/GRNOD/GRNOD 8 6 -7", "/GRNOD/NODE 5 1 2",
                          "/GRNOD/NODE 6 3", "/GRNOD/NODE 7 1"));
}

// A group writes the kind of its members beside its second word, as each group descriptor pairs
// them: elements by their class, parts as components, subsets as assemblies, groups as sets.
TEST(SetsToGroups, GroupsNameTheKindOfTheirMembers) {
  struct Case {
    const char* clause;
    const char* kind;
    const char* keyword;
    const char* members;
  };
  const Case cases[] = {
      {"NODE", "/GRNOD", "/GRNOD/NODE", "/NODE"},
      {"PART", "/GRNOD", "/GRNOD/PART", "/COMPONENT"},
      {"BEAM", "/GRBEAM", "/GRBEAM/BEAM", "/ELEMS/BEAM"},
      {"SOLID", "/GRBRIC", "/GRBRIC/BRIC", "/ELEMS/BRICK"},
      {"SH3N", "/GRSH3N", "/GRSH3N/SH3N", "/ELEMS/SH3N"},
      {"SHELL", "/GRSHEL", "/GRSHEL/SHEL", "/ELEMS/SHELL"},
      {"SPRING", "/GRSPRI", "/GRSPRI/SPRI", "/ELEMS/SPRING"},
      {"TRUSS", "/GRTRUS", "/GRTRUS/TRUS", "/ELEMS/TRUSS"},
      {"TRUSS", "/GRNOD", "/GRNOD/GRTRUS", "/SETS/GRTRUS"},
      {"SUBS", "/GRNOD", "/GRNOD/SUBSET", "/ASSEMBLY"},
      {"SUBM", "/GRPART", "/GRPART/SUBMODEL", "/SOLVERSUBMODEL"},
      {"BOX", "/GRSHEL", "/GRSHEL/BOX", "/BOX"},
      {"BOX2", "/GRBRIC", "/GRBRIC/BOX2", "/BOX"},
  };
  Model model(kMesh);
  model.Convert();
  Conversion& conversion = model.conversion();
  uint32_t id = 0;
  for (const Case& c : cases) {
    const Target set = conversion.Create("/SET/GENERAL", "", ++id);
    set.SetCount("clausesmax", 1).Set(At("KEY_type", 0), c.clause).SetCount(At("idsmax", 0), 1);
    set.ReferAll(At("ids", 0), "/NODE", {1});
  }
  // A set of two clauses lists their groups, which are sets, and a surface lists surfaces.
  SetBuilder(conversion.Create("/SET/GENERAL", "", 20)).Add("PART", {1}).Remove("PART", {2});
  ConvertSetsToGroups(conversion, nullptr);
  id = 0;
  for (const Case& c : cases) {
    const Target group = model.Find(c.kind, ++id);
    ASSERT_EQ(group.keyword(), c.keyword) << c.clause;
    EXPECT_EQ(group.Text("ids_type"), c.members) << c.keyword;
  }
  EXPECT_EQ(model.Find("/GRNOD", 20).Text("ids_type"), "/SETS/GRNOD");
  EXPECT_EQ(model.Find("/GRNOD", 20).Text("negativeIds_type"), "/SETS/GRNOD");
  EXPECT_EQ(model.Find("/SURF", 20).Text("ids_type"), "/SETS/SURF");
}

TEST(SetsToGroups, GroupsThatTheHostDoesNotUseAreNotMade) {
  Model model(kMesh);
  model.Convert();
  Conversion& conversion = model.conversion();
  SetBuilder(conversion.Create("/SET/GENERAL", "", 4)).Add("NODE", {1});
  Unused unused;
  ConvertSetsToGroups(conversion, &unused);
  model.Check();
  EXPECT_THAT(model.All("/SET"), IsEmpty());
  EXPECT_THAT(model.All("/GRNOD"), IsEmpty());
}

TEST(SetsToGroups, AReferenceThatAllowsASetOrAGroupNamesTheOneThatHasItsId) {
  // Read from a block deck: alone, the group is found; beside a set of its id, the set comes first.
  for (const auto& [extra, keyword] :
       {std::pair<std::string, std::string>{"", "/GRNOD/NODE"},
        std::pair<std::string, std::string>{"/SET/GENERAL/7\nnamesake\n", "/SET/GENERAL"}}) {
    const std::string deck =
        "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" +
        Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "m", "s", "kg", "m", "s") + "/NODE\n" +
        Printf("%10d%20s%20s%20s\n", 1, "0.", "0.", "0.") + "/GRNOD/NODE/7\nfixed\n         1\n" +
        extra + "/BCS/2\nclamp\n" +
        Printf("%10d%10d%10d%10d%10d%10d%10d%10d\n", 1, 1, 1, 0, 0, 0, 0, 7) + "/END\n";
    Model model("", {}, deck);
    model.Convert();
    EXPECT_EQ(model.Find("/BCS", 2).Ref("grnod_ID").keyword(), keyword) << keyword;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
