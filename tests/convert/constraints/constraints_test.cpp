#include <tuple>

#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TEST(Interpolations, DecodeTheirDirectionsDigitByDigit) {
  struct Case {
    int ddof;
    std::map<std::string, double> flags;
  };
  for (const Case& code :
       {Case{123, {{"LTX", 1}, {"LTY", 1}, {"LTZ", 1}, {"LRX", 0}, {"LRY", 0}, {"LRZ", 0}}},
        Case{456, {{"LTX", 0}, {"LTZ", 0}, {"LRX", 1}, {"LRY", 1}, {"LRZ", 1}}},
        Case{1203, {{"LTX", 1}, {"LTY", 1}, {"LTZ", 1}, {"LRX", 0}}},
        Case{789, {{"LTX", 0}, {"LTY", 0}, {"LTZ", 0}, {"LRX", 0}, {"LRY", 0}, {"LRZ", 0}}},
        Case{-12, {{"LTX", 0}, {"LTY", 0}}}}) {
    SCOPED_TRACE(code.ddof);
    Model model(Nodes(3) + Printf("*CONSTRAINED_INTERPOLATION\n42,1,%d\n2,15\n3,15\n", code.ddof));
    model.Convert();
    const Target rbe3 = model.Find("/RBE3", 42);
    ASSERT_TRUE(rbe3);
    EXPECT_THAT(rbe3, HasValues(code.flags));
  }
}

TEST(Interpolations, KeepTheDirectionsAndWeightOfEachIndependentEntry) {
  // A weight of 0 is LS-DYNA's 1.
  Model model(Nodes(8) +
              "*CONSTRAINED_INTERPOLATION\n42,1,123456\n"
              "5,123,1.0\n6,123,1.0\n7,456,0.5\n8,123\n");
  model.Convert();
  const Target rbe3 = model.Find("/RBE3", 42);
  ASSERT_TRUE(rbe3);
  // The solver takes the number of groups from N_set.
  EXPECT_THAT(rbe3, HasValues({{"Node_IDr", 1}, {"N_set", 2}, {"I_Modif", 2}}));
  ASSERT_EQ(rbe3.Count("nset"), 2u);
  const Target first = rbe3.Ref(At("independentnodesets", 0));
  const Target second = rbe3.Ref(At("independentnodesets", 1));
  EXPECT_THAT(Members(first), ElementsAre(5, 6, 8));
  EXPECT_THAT(Members(second), ElementsAre(7));
  // Groups of nodes, not of another kind of entity.
  for (const Target& group : {first, second}) EXPECT_EQ(group.Int("iset_Type"), 0);
  EXPECT_EQ(rbe3.Int(At("tx", 0)), 1);
  EXPECT_EQ(rbe3.Int(At("rx", 0)), 0);
  EXPECT_EQ(rbe3.Int(At("tx", 1)), 0);
  EXPECT_EQ(rbe3.Int(At("rz", 1)), 1);
  EXPECT_EQ(rbe3.Real(At("independentnodesetcoeffs", 0)), 1.0);
  EXPECT_EQ(rbe3.Real(At("independentnodesetcoeffs", 1)), 0.5);
}

TEST(Interpolations, TakeEveryDirectionAndAWeightOf1ForAnEntryThatGivesNone) {
  // LS-DYNA reads a blank or 0 IDOF as 123456 and a blank or 0 TWGHTX as 1, in both forms.
  struct Case {
    const char* name;
    const char* deck;
  };
  const Case cases[] = {
      {"blank", "*CONSTRAINED_INTERPOLATION\n42,1,123456\n2\n3,,\n"},
      {"zero", "*CONSTRAINED_INTERPOLATION\n42,1,123456\n2,0,0.0\n3,0\n"},
      {"local blank", "*CONSTRAINED_INTERPOLATION_LOCAL\n42,1,123456\n2\n0\n3,,\n0\n"},
      {"local zero", "*CONSTRAINED_INTERPOLATION_LOCAL\n42,1,123456\n2,0,0.0\n0\n3,0\n0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model(Nodes(3) + c.deck);
    model.Convert();
    const Target rbe3 = model.Find("/RBE3", 42);
    ASSERT_TRUE(rbe3);
    ASSERT_EQ(rbe3.Count("nset"), 1u);
    EXPECT_THAT(Members(rbe3.Ref(At("independentnodesets", 0))), ElementsAre(2, 3));
    for (const char* axis : {"tx", "ty", "tz", "rx", "ry", "rz"})
      EXPECT_EQ(rbe3.Int(At(axis, 0)), 1) << axis;
    EXPECT_EQ(rbe3.Real(At("independentnodesetcoeffs", 0)), 1.0);
  }
}

TEST(Interpolations, OnNodeSetsReferToEachConvertedSet) {
  // The shell set 10 keeps its id, so the node set 10 takes another one.
  Model model(Nodes(4) +
              "*SET_SHELL_LIST\n10\n1\n*SET_NODE_LIST\n10\n2,3\n*SET_NODE_LIST\n20\n4\n"
              "*CONSTRAINED_INTERPOLATION\n7,1,123,0,1\n10,123,1.0\n20,3,2.0\n"
              "*CONSTRAINED_INTERPOLATION_SPOTWELD\n1,1,5\n\n");
  model.Convert();
  const Target rbe3 = model.Find("/RBE3", 7);
  ASSERT_EQ(rbe3.Count("nset"), 2u);
  EXPECT_EQ(rbe3.Int("N_set"), 2);
  EXPECT_EQ(rbe3.Id(At("independentnodesets", 0)), model.ConvertedFrom("*SET_NODE", 10).id());
  EXPECT_EQ(rbe3.Id(At("independentnodesets", 1)), model.ConvertedFrom("*SET_NODE", 20).id());
  EXPECT_EQ(rbe3.Int(At("tz", 1)), 1);
  EXPECT_EQ(rbe3.Int(At("tx", 1)), 0);
  EXPECT_EQ(rbe3.Real(At("independentnodesetcoeffs", 1)), 2.0);
  // The interpolated spot weld is told, not taken for an interpolation; so is the shell that the
  // shell set names and the deck lacks.
  EXPECT_THAT(model.All("/RBE3"), SizeIs(1));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(150, 1));
}

TEST(Interpolations, TellANodeSetThatIsNotThereAndLeaveItOut) {
  Model model(Nodes(4) +
              "*SET_NODE_LIST\n20\n4\n"
              "*CONSTRAINED_INTERPOLATION\n7,1,123,0,1\n30,123,1.0\n20,3,2.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("node set 30, which does not exist, in its "
                                                    "field INID; it is converted without it"));
  const Target rbe3 = model.Find("/RBE3", 7);
  ASSERT_EQ(rbe3.Count("nset"), 1u);
  EXPECT_EQ(rbe3.Int("N_set"), 1);
  EXPECT_EQ(rbe3.Id(At("independentnodesets", 0)), model.ConvertedFrom("*SET_NODE", 20).id());
  // The set that stays keeps its own row's directions and weight, not those of the row before.
  EXPECT_EQ(rbe3.Int(At("tx", 0)), 0);
  EXPECT_EQ(rbe3.Int(At("ty", 0)), 0);
  EXPECT_EQ(rbe3.Int(At("tz", 0)), 1);
  EXPECT_EQ(rbe3.Real(At("independentnodesetcoeffs", 0)), 2.0);
}

// An independent node that the deck lacks stood in the constraint's group, which named a node
// that the model does not hold; a constraint left with no independent node made an /RBE3 that
// ties its dependent node to nothing. Each is told by the field INID: the constraint is converted
// without the missing ones, or not at all where none is left.
TEST(Interpolations, TellAnIndependentNodeThatTheDeckLacksByItsFieldAndLeaveItOut) {
  const struct {
    std::string card;
    uint32_t number;
    std::string told;
    size_t groups;  ///< Of the /RBE3; none where it is not made.
    int members;    ///< Of its first group.
  } cases[] = {
      {"*CONSTRAINED_INTERPOLATION\n7,1,123\n2,123,1.0\n999,123,1.0\n", 185,
       "*CONSTRAINED_INTERPOLATION 7 names node 999, which does not exist, in its field INID; it "
       "is converted without it.",
       1, 1},
      {"*CONSTRAINED_INTERPOLATION\n7,1,123\n2,123\n997,123\n998,123\n", 220,
       "*CONSTRAINED_INTERPOLATION 7 names node 997, which does not exist, in its field INID", 1,
       1},
      {"*CONSTRAINED_INTERPOLATION\n7,1,123\n998,123,1.0\n", 188,
       "*CONSTRAINED_INTERPOLATION 7 names node 998, which does not exist, in its field INID, and "
       "was not converted.",
       0, 0},
      {"*CONSTRAINED_INTERPOLATION\n7,1,123\n997,123\n998,123\n", 4,
       "*CONSTRAINED_INTERPOLATION 7 was not converted: INID names the nodes 997 and 998, none of "
       "which exists, and its dependent node would follow nothing.",
       0, 0},
      {"*CONSTRAINED_INTERPOLATION\n7,1,123,0,1\n77,123,1.0\n", 188,
       "*CONSTRAINED_INTERPOLATION 7 names node set 77, which does not exist, in its field INID, "
       "and was not converted.",
       0, 0},
      // Rows whose INID is blank name nothing to follow, in either form: the /RBE3 had no group.
      {"*CONSTRAINED_INTERPOLATION\n7,1,123,0,1\n0,123456\n", 4,
       "*CONSTRAINED_INTERPOLATION 7 was not converted: INID is blank in every row, and the "
       "dependent node would follow nothing.",
       0, 0},
      {"*CONSTRAINED_INTERPOLATION\n7,1,123\n0,123456\n,123\n", 4,
       "*CONSTRAINED_INTERPOLATION 7 was not converted: INID is blank in every row, and the "
       "dependent node would follow nothing.",
       0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(Nodes(3) + c.card);
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(c.number));
    EXPECT_THAT(model.Messages()[0].second, testing::StartsWith(c.told));
    const Target rbe3 = model.Find("/RBE3", 7);
    ASSERT_EQ(static_cast<bool>(rbe3), c.groups != 0);
    if (!rbe3) continue;
    ASSERT_EQ(rbe3.Count("nset"), c.groups);
    const Target group = rbe3.Ref(At("independentnodesets", 0));
    ASSERT_TRUE(group);
    EXPECT_EQ(group.Int(At("idsmax", 0)), c.members);
  }
  // One not converted for its dependent node tells the independent ones that the deck lacks too.
  Model lacking(Nodes(3) + "*CONSTRAINED_INTERPOLATION\n7,999,123\n2,123,1.0\n998,123,1.0\n");
  lacking.Convert();
  ASSERT_THAT(lacking.MessageNumbers(), ElementsAre(4));
  EXPECT_THAT(lacking.Messages()[0].second,
              testing::StartsWith("*CONSTRAINED_INTERPOLATION 7 was not converted: DNID names "
                                  "node 999 and INID node 998, which do not exist."));
  EXPECT_FALSE(lacking.Find("/RBE3", 7));
  // The nodes after one that the deck lacks keep their own rows' directions and weight.
  Model after(Nodes(3) +
              "*CONSTRAINED_INTERPOLATION\n7,1,123\n999,456,0.5\n2,123,2.0\n3,123,2.0\n");
  after.Convert();
  const Target kept = after.Find("/RBE3", 7);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept.Count("nset"), 1u);
  EXPECT_THAT(Members(kept.Ref(At("independentnodesets", 0))), ElementsAre(2, 3));
  EXPECT_EQ(kept.Int(At("tx", 0)), 1);
  EXPECT_EQ(kept.Int(At("rx", 0)), 0);
  EXPECT_EQ(kept.Real(At("independentnodesetcoeffs", 0)), 2.0);
  // So does one of independent sets, each lacking set by its cause; one that lacks its dependent
  // node alone is told by DNID.
  for (const auto& [card, number, told] : std::vector<std::tuple<std::string, int, std::string>>{
           {"*CONSTRAINED_INTERPOLATION\n7,999,123,0,1\n5,123,1.0\n77,123,1.0\n78,123\n", 4,
            "*CONSTRAINED_INTERPOLATION 7 was not converted: its dependent node and independent "
            "node sets name what the model lacks, and the constraint would tie nothing: DNID names "
            "node 999, which does not exist; INID names node set 77, which does not exist; INID "
            "names node set 78, the deck's *SET_PART_LIST 78, at line 10 of deck.k, is a part "
            "set, not a node set."},
           {"*CONSTRAINED_INTERPOLATION\n7,999,123,0,1\n5,123,1.0\n", 188,
            "*CONSTRAINED_INTERPOLATION 7 names node 999, which does not exist, in its field DNID, "
            "and was not converted."}}) {
    SCOPED_TRACE(card);
    Model sets(Nodes(3) + "*SET_NODE_LIST\n5\n2,3\n*SET_PART_LIST\n78\n1\n" + card);
    sets.Convert();
    // The part set names a part that the deck lacks too (200150).
    ASSERT_THAT(sets.MessageNumbers(), ElementsAre(150, number));
    EXPECT_THAT(sets.Messages()[1].second, testing::StartsWith(told));
    EXPECT_FALSE(sets.Find("/RBE3", 7));
  }
}

// A row whose INID is blank names no node, as a blank row of the sets form names no set: its group
// stood in the /RBE3 holding node 0, which the model does not hold.
TEST(Interpolations, LeaveOutARowThatNamesNoNode) {
  Model model(Nodes(3) + "*CONSTRAINED_INTERPOLATION\n7,1,123\n0,123456,1.0\n2,123456,1.0\n");
  model.Convert();
  const Target rbe3 = model.Find("/RBE3", 7);
  ASSERT_TRUE(rbe3);
  ASSERT_EQ(rbe3.Count("nset"), 1u);
  EXPECT_THAT(Members(rbe3.Ref(At("independentnodesets", 0))), ElementsAre(2));
  // Of sets, a blank row beside a set likewise adds nothing.
  Model sets(Nodes(3) +
             "*SET_NODE_LIST\n5\n2,3\n*CONSTRAINED_INTERPOLATION\n8,1,123,0,1\n"
             "0,123456,1.0\n5,123456,1.0\n0,123456,1.0\n5,456,0.5\n");
  sets.Convert();
  EXPECT_THAT(sets.MessageNumbers(), IsEmpty());
  ASSERT_TRUE(sets.Find("/RBE3", 8));
  EXPECT_EQ(sets.Find("/RBE3", 8).Count("nset"), 2u);
  // Each set row keeps its own directions and weight past the blank rows.
  const Target of_sets = sets.Find("/RBE3", 8);
  EXPECT_EQ(of_sets.Int(At("tx", 1)), 0);
  EXPECT_EQ(of_sets.Int(At("rx", 1)), 1);
  EXPECT_EQ(of_sets.Real(At("independentnodesetcoeffs", 1)), 0.5);
}

TEST(Interpolations, LocalGiveEachIndependentEntryTheSystemOfItsOwnCard) {
  // Each entry is two cards: that of the plain form, then its system. The dependent node's system
  // has no place in the block constraint, and is told where an entry has another.
  const std::string kSystems =
      "*DEFINE_COORDINATE_SYSTEM\n8,0,0,0,1,0,0\n0,1,0\n"
      "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,0,1,0\n1,0,0\n";
  Model model(Nodes(5) + kSystems +
              "*CONSTRAINED_INTERPOLATION_LOCAL\n42,1,123,9\n2,123\n9\n3,123\n8\n4,123\n9\n"
              "*CONSTRAINED_INTERPOLATION_LOCAL\n43,1,123,9\n5,123\n9\n");
  model.Convert();
  const Target rbe3 = model.Find("/RBE3", 42);
  ASSERT_EQ(rbe3.Count("nset"), 2u);
  EXPECT_THAT(Members(rbe3.Ref(At("independentnodesets", 0))), ElementsAre(2, 4));
  EXPECT_THAT(Members(rbe3.Ref(At("independentnodesets", 1))), ElementsAre(3));
  EXPECT_EQ(rbe3.Id(At("SKEW_ARRAY", 0)), model.ConvertedFrom("*DEFINE_COORDINATE_SYSTEM", 9).id());
  EXPECT_EQ(rbe3.Id(At("SKEW_ARRAY", 1)), model.ConvertedFrom("*DEFINE_COORDINATE_SYSTEM", 8).id());
  // The second shares its dependent node's system, and says nothing.
  EXPECT_EQ(model.Find("/RBE3", 43).Count("nset"), 1u);
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("CIDD"));
}

TEST(NodeSetConstraints, TieTheTranslationsOfTheirCode) {
  Model model(Nodes(2) +
              "*SET_SHELL_LIST\n100\n1\n*SET_NODE_LIST\n100\n1,2\n"
              "*CONSTRAINED_NODE_SET_ID\n17\n100,6,0.002\n"
              "*CONSTRAINED_NODE_SET\n100,8\n"
              "*CONSTRAINED_NODE_SET_ID\n18\n55,7,0.002\n"
              "*CONSTRAINED_NODE_SET_ID\n19\n100,7\n*CONSTRAINED_NODE_SET_ID\n20\n100,1\n");
  model.Convert();
  const Target link = model.Find("/RLINK", 17);
  ASSERT_TRUE(link);
  EXPECT_EQ(link.title(), "CONSTRAINED_NODE_SET_17");
  EXPECT_THAT(link, HasValues({{"Tx", 1},
                               {"Ty", 0},
                               {"Tz", 1},
                               {"OmegaX", 0},
                               {"OmegaY", 0},
                               {"OmegaZ", 0},
                               {"grnod_ID", model.ConvertedFrom("*SET_NODE", 100).id()}}));
  // 7, the last code, ties all three, and 1, the first, x alone, each without a word.
  EXPECT_THAT(model.Find("/RLINK", 19), HasValues({{"Tx", 1}, {"Ty", 1}, {"Tz", 1}}));
  EXPECT_THAT(model.Find("/RLINK", 20), HasValues({{"Tx", 1}, {"Ty", 0}, {"Tz", 0}}));
  ASSERT_THAT(model.All("/RLINK"), SizeIs(4));
  for (const Target& other : model.All("/RLINK")) {
    if (other.title() == "CONSTRAINED_NODE_SET_0") {
      EXPECT_THAT(other, HasValues({{"Tx", 0}, {"Ty", 0}, {"Tz", 0}}));
    }
  }
  // The link that fails at 0.002 holds for ever, which is an error. A link on a set that does
  // not exist ties nothing: it is told and not made.
  for (const Target& other : model.All("/RLINK"))
    EXPECT_NE(other.title(), "CONSTRAINED_NODE_SET_18");
  // The shell that the shell set names is not there either. A code that ties nothing is an error.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(150, 50, 50, 188));
  EXPECT_EQ(model.Messages()[1].second,
            "*CONSTRAINED_NODE_SET_ID 17: the field TF is not converted, and the model behaves "
            "otherwise without it: the link never fails, since the block link has no failure time "
            "(the card is made as /RLINK).");
  EXPECT_THAT(model.Messages()[2].second,
              HasSubstr("field DOF is not converted, and the model behaves otherwise without it: 8 "
                        "is none of 1 to 7, and the link ties no direction"));
  EXPECT_THAT(model.Messages()[3].second,
              HasSubstr("names node set 55, which does not exist, in its field NSID, and was not "
                        "converted."));
}

TEST(NodeSetConstraints, OfACodeOfZeroTieXAsOfABlankOne) {
  // LS-DYNA gives a blank or a 0 DOF its default, 1: the link ties x alone, without a word.
  for (const std::string dof : {"0", ""}) {
    SCOPED_TRACE(dof);
    Model model(Nodes(2) + "*SET_NODE_LIST\n100\n1,2\n*CONSTRAINED_NODE_SET_ID\n17\n100," + dof +
                "\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    EXPECT_THAT(model.Find("/RLINK", 17), HasValues({{"Tx", 1}, {"Ty", 0}, {"Tz", 0}}));
  }
}

TEST(NodeSetConstraints, ThatFailPastTheRunsEndHoldAsTheBlockLinkDoes) {
  // No run reaches a failure time past its end: the link that holds for ever changes nothing
  // there, where one that fails before the end is an error.
  for (const char* end : {"0.001", "0.01"}) {
    SCOPED_TRACE(end);
    Model model(Nodes(2) + "*SET_NODE_LIST\n100\n1,2\n*CONSTRAINED_NODE_SET_ID\n17\n100,6,0.002\n" +
                "*CONTROL_TERMINATION\n" + end + "\n");
    model.Convert();
    EXPECT_TRUE(model.Find("/RLINK", 17));
    if (std::string_view(end) == "0.001")
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    else
      EXPECT_THAT(model.MessageNumbers(), ElementsAre(50));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
