/*
 * Checks how SplitType19 turns one Type19Interface into planned entities: node-to-surface
 * interfaces, an edge interface, and the groups and lines generated for them to refer to. The
 * tests take a source from Interface(), change what they are about and run it through SplitOf(),
 * which keeps the entities together with the counters as the call left them. Entities are looked
 * up by position, interfaces before groups, so the order of the plan is part of what is checked.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "api/edits/type19_split.hpp"

namespace quarion::test {
namespace {

using api::edits::PlannedEntity;
using api::edits::SplitType19;
using api::edits::Type19Interface;
using testing::ElementsAre;
using testing::Pair;

/// Interface 12 between surfaces 5 and 6, with parameters of its own.
Type19Interface Interface(uint32_t secondary = 5, uint32_t main = 6) {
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
    // The first entry with the name wins; at() throws when the plan holds no k-th entity.
    for (const auto& [written, value] : entities.at(k).values) {
      if (written == name) return value;
    }
    return std::nullopt;
  }
  std::pair<std::string, uint32_t> ReferenceAt(size_t k, std::string_view name) const {
    const sdiValueEntity reference = Value(k, name).value_or(sdiValue()).GetOr<sdiValueEntity>();
    return {reference.type.keyword(), reference.id};
  }
};

Split SplitOf(const Type19Interface& source, int offset = 0, int take_over = 0,
              std::vector<int> counters = {100, 200, 300}) {
  Split split;
  // The counters and take_over must be bound by reference here, because the next line reads back
  // what the split made of them: 100, 200 and 300 come back as 103, 202 and 304.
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
  // The interface counter ends on the next free id, while the other two end on the last id used.
  // So 100 goes to the first interface and leaves 103 after three, but 200 gives 201 first and
  // leaves 202 after two.
  EXPECT_THAT(split.counters, ElementsAre(103, 202, 304, 0));
  EXPECT_EQ(split.entities[0].title, "door to frame");
  EXPECT_THAT(split.ReferenceAt(0, "secondaryentityids"), Pair("/GRNOD/SURF", 201u));
  EXPECT_THAT(split.ReferenceAt(0, "mainentityids"), Pair("/SURF", 6u));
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
  // The offset is taken off the ids that are written, not off the counters: with 10, interface 100
  // becomes 90 and group 201 becomes 191, while the counters still end on 102, 201 and 302.
  const Split split = SplitOf(Interface(5, 0), 10);
  EXPECT_THAT(split.Made(), ElementsAre(Pair("/INTER/TYPE7", 90), Pair("/INTER/TYPE11", 91),
                                        Pair("/GRNOD/SURF", 191), Pair("/LINE/SURF", 291),
                                        Pair("/LINE/EDGE", 292)));
  EXPECT_THAT(split.counters, ElementsAre(102, 201, 302, 0));
  EXPECT_THAT(split.ReferenceAt(0, "mainentityids"), Pair("/SURF", 5u));
  EXPECT_THAT(split.ReferenceAt(1, "secondaryentityids"), Pair("/LINE/SURF", 291u));
  // With no main surface both sides of the edge interface name the same line, so only one pair of
  // lines is generated.
  EXPECT_THAT(split.ReferenceAt(1, "mainentityids"), Pair("/LINE/SURF", 291u));
  // The source's id goes the other way from the new ids: 12 + 10 = 22.
  EXPECT_EQ(split.Value(1, "ID_TYPE19"), sdiValue(22));
}

TEST(Type19Split, TheFirstInterfaceCanTakeOverTheId) {
  const Split split = SplitOf(Interface(), 0, 1);
  EXPECT_THAT(split.Made(),
              testing::IsSupersetOf({Pair("/INTER/TYPE7", 12), Pair("/INTER/TYPE7", 101),
                                     Pair("/INTER/TYPE11", 102)}));
  // The interface that takes over id 12 is marked with -1, since it cannot point to itself; the
  // others still point to 12. Id 100 is used up all the same, so the second one stays 101.
  EXPECT_EQ(split.Value(0, "ID_TYPE19"), sdiValue(-1));
  EXPECT_EQ(split.Value(1, "ID_TYPE19"), sdiValue(12));
  // Taking the id over clears the flag, so the next split with these counters would number
  // normally.
  EXPECT_EQ(split.counters[3], 0);
}

TEST(Type19Split, SetSidesNeedNoGroups) {
  Type19Interface source = Interface();
  source.secondary_is_set = source.main_is_set = true;
  const Split split = SplitOf(source);
  EXPECT_THAT(split.Made(), ElementsAre(Pair("/INTER/TYPE7", 100), Pair("/INTER/TYPE7", 101),
                                        Pair("/INTER/TYPE11", 102)));
  // Sets use up the same group and line numbers as surfaces, though nothing is made with them.
  // That is why the main side below still gets 202 and 303 when only the secondary side is a set.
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
  EXPECT_EQ(split.Value(0, "Igap"), sdiValue(2));
  // The edge interface gets a gap option of its own: Igap 2 on the source is 1 here.
  EXPECT_EQ(split.Value(2, "Igap"), sdiValue(1));
  EXPECT_THAT(split.ReferenceAt(0, "TYPE7_N1"), Pair("/NODE", 41u));
  EXPECT_EQ(split.Value(0, "C5"), sdiValue(0.5));
  EXPECT_FALSE(split.Value(0, "C6"));
  // Ithe 2: heat exchange goes to the edge interface only.
  EXPECT_FALSE(split.Value(0, "R_TH"));
  EXPECT_EQ(split.Value(2, "Kthe"), sdiValue(7.5));
  EXPECT_EQ(split.Value(2, "TYPE11_SCALE"), sdiValue(1.5));
  EXPECT_EQ(split.Value(2, "NodDel11"), sdiValue(2));
  EXPECT_EQ(split.Value(0, "IKREM"), sdiValue(1));
  EXPECT_EQ(split.Value(0, "FRIC"), sdiValue(0.0));  // missing reals are real zeros

  Type19Interface straight = Interface();
  // Icurv 3 leaves out the node that Icurv 1 wrote, and Ithe 1 writes Kthe to the first interface,
  // under the name R_TH.
  straight.parameters["Icurv"] = 3;
  straight.parameters["Ithe"] = 1;
  const Split other = SplitOf(straight);
  EXPECT_FALSE(other.Value(0, "TYPE7_N1"));
  EXPECT_EQ(other.Value(0, "R_TH"), sdiValue(7.5));
}

}  // namespace
}  // namespace quarion::test
