/*
 * Checks how one contact interface of type 19 is split into node-to-surface interfaces, an edge
 * interface and the groups and lines they refer to. The first tests call the planning function
 * directly and look at the entities it lists, with their order, ids, references and values. The
 * later ones build a deck, run the same split through its entry point on the current interface,
 * and read the entities from the model, once straight away and once after writing them to a file
 * and loading that file again. The id counters are passed in and advanced by each split.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "edits/edits_fixture.hpp"
#include "edits/type19_split.hpp"

namespace quarion::test {
namespace {

using edits::PlannedEntity;
using edits::SplitType19;
using edits::Type19Interface;
using testing::ElementsAre;
using testing::Pair;

/// Interface 12 between surfaces 5 and 6, with parameters of its own.
Type19Interface Interface(uint32_t secondary = 5, uint32_t main = 6) {
  // The tests change one aspect at a time from this base: a main surface of 0 stands for an
  // interface with one surface only, and the set flags or single parameters are altered on the
  // returned copy.
  Type19Interface source;
  source.id = 12;
  source.unit_id = 3;
  source.title = "door to frame";
  source.secondary = secondary;
  source.main = main;
  source.parameters = {{"Igap", 2},          {"Icurv", 1},    {"TYPE7_N1", 41}, {"Ifric", 1},
                       {"C5", 0.5},          {"C6", 0.25},    {"Ithe", 2},      {"Kthe", 7.5},
                       {"TYPE7_SCALE", 1.5}, {"Irem_Gap", 1}, {"Idel7", 2}};
  return source;
}

// Result of one split: the planned entities in the order they are made, and the counters as the
// split left them. The tests address entities by position, so the order is part of what they
// check: interfaces first, then for each surface its node group, its line and its edge line.
struct Split {
  std::vector<PlannedEntity> entities;
  std::vector<int> counters;  // interfaces, groups, lines, take-over flag

  std::vector<std::pair<std::string, uint32_t>> Made() const {
    std::vector<std::pair<std::string, uint32_t>> made;
    for (const PlannedEntity& entity : entities) made.emplace_back(entity.keyword, entity.id);
    return made;
  }
  /// The value written under a name to the k-th entity; nothing when it is not written.
  std::optional<sdiValue> Value(size_t k, std::string_view name) const {
    // An index past the end of the plan throws from at(), which fails the test instead of reading
    // outside the vector.
    for (const auto& [written, value] : entities.at(k).values) {
      if (written == name) return value;
    }
    return std::nullopt;
  }
  std::pair<std::string, uint32_t> ReferenceAt(size_t k, std::string_view name) const {
    // A name that was not written is replaced by a default value, so a missing reference shows as
    // a mismatched pair and not as access to an empty optional.
    const sdiValueEntity reference = Value(k, name).value_or(sdiValue()).GetOr<sdiValueEntity>();
    return {reference.type.keyword(), reference.id};
  }
};

Split SplitOf(const Type19Interface& source, int offset = 0, int take_over = 0,
              std::vector<int> counters = {100, 200, 300}) {
  // The counters come in by value, so each call starts from fresh ones. The split advances them in
  // place, and they must therefore be copied into the result after the call.
  Split split;
  split.entities = SplitType19(source, {counters[0], counters[1], counters[2], offset, take_over});
  split.counters = {counters[0], counters[1], counters[2], take_over};
  return split;
}

TEST(Type19Split, TwoSurfacesGiveTwoNodeToSurfaceInterfacesAndTheirGroups) {
  const Split split = SplitOf(Interface());
  EXPECT_THAT(
      split.Made(),
      ElementsAre(Pair("/INTER/TYPE7", 100), Pair("/INTER/TYPE7", 101), Pair("/INTER/TYPE11", 102),
                  Pair("/GRNOD/SURF", 201), Pair("/LINE/SURF", 301), Pair("/LINE/EDGE", 302),
                  Pair("/GRNOD/SURF", 202), Pair("/LINE/SURF", 303), Pair("/LINE/EDGE", 304)));
  // The two kinds of counter work differently. The interface counter holds the next free id: 100
  // is used first and 103 is left after three interfaces. The group and line counters hold the
  // last id used: 200 gives 201 and 202, and stays at 202.
  EXPECT_THAT(split.counters, ElementsAre(103, 202, 304, 0));
  EXPECT_EQ(split.entities[0].title, "door to frame");
  EXPECT_THAT(split.ReferenceAt(0, "secondaryentityids"), Pair("/GRNOD/SURF", 201u));
  EXPECT_THAT(split.ReferenceAt(0, "mainentityids"), Pair("/SURF", 6u));
  // The second interface swaps the roles: the nodes of surface 6 against surface 5. Together with
  // the first, each surface is checked against the other.
  EXPECT_THAT(split.ReferenceAt(1, "secondaryentityids"), Pair("/GRNOD/SURF", 202u));
  EXPECT_THAT(split.ReferenceAt(1, "mainentityids"), Pair("/SURF", 5u));
  EXPECT_THAT(split.ReferenceAt(2, "secondaryentityids"), Pair("/LINE/SURF", 301u));
  EXPECT_THAT(split.ReferenceAt(2, "mainentityids"), Pair("/LINE/SURF", 303u));
  EXPECT_EQ(split.Value(0, "ID_TYPE19"), sdiValue(12));
  EXPECT_EQ(split.Value(0, "unitid"), sdiValue(3));
  EXPECT_EQ(split.entities[3].title,
            "Type19 interface nb 12 Automatically generated node group from surface 5");
  EXPECT_EQ(split.entities[7].title,
            "Type19 interface nb 12 Automatically generated ext. edges line from surface 6");
  EXPECT_EQ(split.Value(3, "ids")->GetOr<sdiValueEntityList>().ids, std::vector<uint32_t>{5});
}

TEST(Type19Split, OneSurfaceContactsItself) {
  // The offset is taken off the ids that are made, so counter 100 with offset 10 gives interface
  // 90, and 201 gives group 191. It is added to the source id that is noted in the result: 12
  // becomes 22. The references to surface 5 are not shifted.
  const Split split = SplitOf(Interface(5, 0), 10);
  EXPECT_THAT(split.Made(), ElementsAre(Pair("/INTER/TYPE7", 90), Pair("/INTER/TYPE11", 91),
                                        Pair("/GRNOD/SURF", 191), Pair("/LINE/SURF", 291),
                                        Pair("/LINE/EDGE", 292)));
  EXPECT_THAT(split.counters, ElementsAre(102, 201, 302, 0));
  EXPECT_THAT(split.ReferenceAt(0, "mainentityids"), Pair("/SURF", 5u));
  // With one surface there is a single line, so the edge interface has it on both sides.
  EXPECT_THAT(split.ReferenceAt(1, "secondaryentityids"), Pair("/LINE/SURF", 291u));
  EXPECT_THAT(split.ReferenceAt(1, "mainentityids"), Pair("/LINE/SURF", 291u));
  EXPECT_EQ(split.Value(1, "ID_TYPE19"), sdiValue(22));
}

TEST(Type19Split, TheFirstInterfaceCanTakeOverTheId) {
  const Split split = SplitOf(Interface(), 0, 1);
  // The first interface takes id 12 from its source, yet the second still gets 101: number 100 is
  // used up without being given out, so the other ids are the same with and without take-over.
  EXPECT_THAT(split.Made(),
              testing::IsSupersetOf({Pair("/INTER/TYPE7", 12), Pair("/INTER/TYPE7", 101),
                                     Pair("/INTER/TYPE11", 102)}));
  // An interface that took over the id cannot name itself as its source and holds -1 instead; the
  // others still name 12.
  EXPECT_EQ(split.Value(0, "ID_TYPE19"), sdiValue(-1));
  EXPECT_EQ(split.Value(1, "ID_TYPE19"), sdiValue(12));
  // The flag is cleared once it has been used, so a later split with the same variable does not
  // take over an id again.
  EXPECT_EQ(split.counters[3], 0);
}

TEST(Type19Split, SetSidesNeedNoGroups) {
  Type19Interface source = Interface();
  source.secondary_is_set = source.main_is_set = true;
  const Split split = SplitOf(source);
  EXPECT_THAT(split.Made(), ElementsAre(Pair("/INTER/TYPE7", 100), Pair("/INTER/TYPE7", 101),
                                        Pair("/INTER/TYPE11", 102)));
  EXPECT_THAT(split.counters, ElementsAre(103, 202, 304, 0));
  EXPECT_THAT(split.ReferenceAt(0, "secondaryentityids"), Pair("/SET", 5u));
  EXPECT_THAT(split.ReferenceAt(1, "secondaryentityids"), Pair("/SET", 6u));
  EXPECT_THAT(split.ReferenceAt(2, "mainentityids"), Pair("/SET", 6u));

  // A set on one side only: the surface side has its groups, which the interfaces use.
  source.main_is_set = false;
  const Split mixed = SplitOf(source);
  EXPECT_THAT(mixed.ReferenceAt(1, "secondaryentityids"), Pair("/GRNOD/SURF", 202u));
  EXPECT_THAT(mixed.Made(), testing::Contains(Pair("/GRNOD/SURF", 202)));
  EXPECT_THAT(mixed.Made(), testing::Contains(Pair("/LINE/SURF", 303)));
  EXPECT_THAT(mixed.ReferenceAt(2, "mainentityids"), Pair("/LINE/SURF", 303u));
}

TEST(Type19Split, ParametersGoWhereTheirOptionsAsk) {
  const Split split = SplitOf(Interface());
  // Values can change on the way: Igap 2 stays 2 for the node interface but becomes 1 for the
  // edges. Others only change their name, such as TYPE7_SCALE to TYPE11_SCALE or Idel7 to
  // NodDel11.
  EXPECT_EQ(split.Value(0, "Igap"), sdiValue(2));
  EXPECT_EQ(split.Value(2, "Igap"), sdiValue(1));
  EXPECT_THAT(split.ReferenceAt(0, "TYPE7_N1"), Pair("/NODE", 41u));
  EXPECT_EQ(split.Value(0, "C5"), sdiValue(0.5));
  // C6 is given in the source but not passed on here, where Ifric is 1; being absent is not the
  // same as being written as zero.
  EXPECT_FALSE(split.Value(0, "C6"));
  // Ithe 2: heat exchange goes to the edge interface only.
  EXPECT_FALSE(split.Value(0, "R_TH"));
  EXPECT_EQ(split.Value(2, "Kthe"), sdiValue(7.5));
  EXPECT_EQ(split.Value(2, "TYPE11_SCALE"), sdiValue(1.5));
  EXPECT_EQ(split.Value(2, "NodDel11"), sdiValue(2));
  EXPECT_EQ(split.Value(0, "IKREM"), sdiValue(1));
  EXPECT_EQ(split.Value(0, "FRIC"), sdiValue(0.0));  // missing reals are real zeros

  Type19Interface straight = Interface();
  // Icurv 3 drops the curvature node that Icurv 1 kept, although TYPE7_N1 is still among the
  // parameters.
  straight.parameters["Icurv"] = 3;
  straight.parameters["Ithe"] = 1;
  const Split other = SplitOf(straight);
  EXPECT_FALSE(other.Value(0, "TYPE7_N1"));
  EXPECT_EQ(other.Value(0, "R_TH"), sdiValue(7.5));
}

/// Interface 12 of a block deck, between surfaces 5 and 6, with heat exchange, curvature nodes
/// and a friction law of its own.
class Type19Deck : public EditsFixture {
 protected:
  void BuildInterface() {
    // The columns have fixed widths, 10 for integers and 20 for reals, so the formats must keep
    // them. Nodes 25 and 30 are defined because the interface names them as its curvature nodes.
    // Surfaces 5 and 6 are not in this text, and the tests compare only their ids.
    Build("/NODE\n" + Node(25, 0) + Node(30, 1) +
          "/FRICTION/9\nshared\n"
          "         2         1         1                 0.3                0.05\n"
          "                 0.1                 0.2                 0.3                 0.4"
          "                 0.5\n"
          "                 0.6\n"
          "         0         7         0         8                0.25\n"
          "                0.15                0.35                0.45\n"
          "/INTER/TYPE19/12\ndoor to frame\n" +
          Printf("%10d%10d%10d%10d%10d%10d%10d%10d\n", 5, 6, 4, 1, 2, 1, 2, 1) +
          Printf("%20g%20g%20g%20g%20g\n", 0.8, 3.5, 0.9, 1.25, 1.75) +
          Printf("%20g%20g%20g%20g%10d%10d\n", 10.0, 1e4, 0.4, 1e-6, 1, 2) +
          Printf("%10d%10d\n", 25, 30) +
          Printf("%20g%20g%20g%20g%20g\n", 1.5, 0.2, 0.3, 1.0, 50.0) +
          Printf("%10d%10d%10d%10d%20g%20g%20g\n", 1, 0, 1, 6, 0.11, 0.22, 0.33) +
          Printf("%10d%10d%20g%10d%10d%10d%20g\n", 2, 1, 0.5, 2, 0, 9, 0.05) +
          Printf("%20g%20g%20g%20g%20g\n", 1.1, 1.2, 1.3, 1.4, 1.5) + Printf("%20g\n", -0.25) +
          Printf("%20g\n", 1e-4) + Printf("%20g%20g%20g%20g\n", 0.7, 0.6, 1.0, 1.0) +
          Printf("%20g%10d%10d%20g%20g\n", 7.5, 0, 1, 300.0, 2.0) +
          Printf("%20g%20g%20g%20g\n", 0.01, 4.0, 0.5, 0.25));
  }
};

TEST_F(Type19Deck, SplitsIntoInterfacesThatHoldItsValues) {
  BuildInterface();
  // The friction law is read first, with its values for the pair of parts 7 and 8, because the
  // split interfaces later refer to it by id.
  const sdi::EntityRead friction = Find("/FRICTION", 9);
  ASSERT_TRUE(friction.IsValid());
  EXPECT_EQ(friction.Get<int>("N"), 1);
  EXPECT_EQ(friction.Get<sdiValueEntity>(sdi::AttributeKey("part_ID2").At(0)).id, 8u);
  EXPECT_EQ(friction.Get<double>(sdi::AttributeKey("vis_f_part").At(0)), 0.45);

  // The entry point has no argument for the interface; it splits the one that Walk has made
  // current.
  Walk("/INTER/TYPE19");
  int interfaces = 100, groups = 200, lines = 300, take_over = 0;
  const int offset = 0;
  CPP_CONVERT_INTER_TYPE19(&interfaces, &groups, &lines, &offset, &take_over);
  EXPECT_THAT(std::vector({interfaces, groups, lines}), ElementsAre(103, 202, 304));

  const sdi::EntityRead first = Find("/INTER/TYPE7", 100);
  const sdi::EntityRead second = Find("/INTER/TYPE7", 101);
  const sdi::EntityRead edges = Find("/INTER/TYPE11", 102);
  ASSERT_TRUE(first.IsValid() && second.IsValid() && edges.IsValid());
  EXPECT_EQ(first.GetName(), "door to frame");
  EXPECT_EQ(first.Get<sdiValueEntity>("secondaryentityids").id, 201u);
  EXPECT_EQ(first.Get<sdiValueEntity>("mainentityids").id, 6u);
  EXPECT_EQ(second.Get<sdiValueEntity>("mainentityids").id, 5u);
  EXPECT_EQ(first.Get<int>("type7_Istf"), 4);
  EXPECT_EQ(first.Get<int>("Igap"), 2);
  EXPECT_EQ(first.Get<int>("ICOG"), 2);
  EXPECT_EQ(first.Get<sdiValueEntity>("TYPE7_N2").id, 30u);
  EXPECT_EQ(first.Get<double>("GAPMAX"), 3.5);
  EXPECT_EQ(first.Get<double>("EDGE_SCALE_GAP"), 0.9);
  EXPECT_EQ(first.Get<double>("TSTOP"), 50.0);
  EXPECT_EQ(first.Get<int>("INACTIV"), 6);
  EXPECT_EQ(first.Get<double>("SORT_FACT"), 0.33);
  EXPECT_EQ(first.Get<double>("C4"), 1.4);
  EXPECT_EQ(first.Get<double>("C6"), -0.25);
  EXPECT_EQ(first.Get<sdiValueEntity>("Fric_ID").id, 9u);
  EXPECT_EQ(first.Get<double>("R_TH"), 7.5);
  EXPECT_EQ(first.Get<double>("HEAT_AL"), 0.25);
  EXPECT_EQ(second.Get<int>("ID_TYPE19"), 12);

  EXPECT_EQ(edges.Get<sdiValueEntity>("secondaryentityids").id, 301u);
  EXPECT_EQ(edges.Get<sdiValueEntity>("mainentityids").id, 303u);
  EXPECT_EQ(edges.Get<int>("Igap"), 1);
  EXPECT_EQ(edges.Get<int>("NodDel11"), 2);
  EXPECT_EQ(edges.Get<double>("TYPE11_SCALE"), 1.5);
  EXPECT_EQ(edges.Get<double>("STMAX"), 1e4);
  EXPECT_EQ(edges.Get<double>("A_scale_k"), 2.0);
  EXPECT_EQ(edges.Get<double>("Tint"), 300.0);
  EXPECT_EQ(edges.Get<int>("ID_TYPE19"), 12);

  const sdi::EntityRead group = Find("/GRNOD/SURF", 201);
  ASSERT_TRUE(group.IsValid());
  // The planned list of ids is read here element by element: position 0 holds the one surface of
  // the group.
  EXPECT_EQ(group.Get<sdiValueEntity>(sdi::AttributeKey("ids").At(0)).id, 5u);
  EXPECT_TRUE(Find("/LINE/EDGE", 304).IsValid());
}

TEST_F(Type19Deck, SplitInterfacesAreWrittenAndReadBack) {
  BuildInterface();
  Walk("/INTER/TYPE19");
  // With take-over on, the interfaces are 12, 101 and 102, which the file and the reloaded model
  // must both show.
  int interfaces = 100, groups = 200, lines = 300, take_over = 1;
  const int offset = 0;
  CPP_CONVERT_INTER_TYPE19(&interfaces, &groups, &lines, &offset, &take_over);

  const std::string path = directory_.PathOf("split.rad");
  const int length = static_cast<int>(path.size());
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  for (const std::string keyword : {"/INTER/TYPE7", "/INTER/TYPE11"}) {
    const int size = static_cast<int>(keyword.size());
    CPP_OPTION_START(keyword.data(), &size);
    // Two writes cover interfaces 12 and 101 of the first keyword. The second keyword has only
    // 102, so its second write comes after the last interface.
    for (int k = 0; k < 2; ++k) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  }
  // The file has to be closed before it is read, or text still in a buffer would be missing.
  CPP_MODEL_CLOSE_FILE();
  std::ifstream file(path);
  // The extra parentheses around the first iterator keep the line from being parsed as the
  // declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, testing::HasSubstr("/INTER/TYPE7/12\n"));

  CPP_DELETE_MODEL();
  Build(text);
  const sdi::EntityRead took_over = Find("/INTER/TYPE7", 12);
  const sdi::EntityRead second = Find("/INTER/TYPE7", 101);
  const sdi::EntityRead edges = Find("/INTER/TYPE11", 102);
  ASSERT_TRUE(took_over.IsValid() && second.IsValid() && edges.IsValid());
  EXPECT_EQ(took_over.Get<int>("ID_TYPE19"), -1);
  EXPECT_EQ(took_over.Get<double>("EDGE_SCALE_GAP"), 0.9);
  EXPECT_EQ(took_over.Get<sdiValueEntity>("TYPE7_N1").id, 25u);
  EXPECT_EQ(took_over.Get<double>("C6"), -0.25);
  EXPECT_EQ(took_over.Get<double>("Fmax"), 0.5);
  EXPECT_EQ(second.Get<int>("ID_TYPE19"), 12);
  EXPECT_EQ(second.Get<sdiValueEntity>("secondaryentityids").id, 202u);
  EXPECT_EQ(edges.Get<double>("D_RAD"), 4.0);
  EXPECT_EQ(edges.Get<sdiValueEntity>("mainentityids").id, 303u);
  EXPECT_EQ(edges.Get<double>("EDGE_SCALE_GAP"), 0.9);
}

}  // namespace
}  // namespace quarion::test
