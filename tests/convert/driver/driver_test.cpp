#include <gtest/gtest-spi.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "convert/core/auxiliary.hpp"
#include "convert/core/rigid_body_index.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/driver/final_passes.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "sdi/block/build_view.hpp"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using test::NodesOnTwoRows;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;


/// What a conversion of the cards as deck.k tells, and the fields it finds unread.
struct ToldByItself {
  zwReaderMessageList messages;
  std::vector<std::pair<std::string, std::string>> unread;
};

/// Converts the cards by themselves, outside the exports, where the kit would fail on what a test
/// means to see. A non-empty `include` is written as inc.k, which the deck includes last.
ToldByItself ConvertByItself(const std::string& cards, const std::string& include = "") {
  const Model model(cards);  // for the configuration and the test mode
  const test::ScratchDirectory directory;
  if (!include.empty()) directory.Write("inc.k", include);
  const auto deck = sdi::BuildDynaModelView(directory.Write(
      "deck.k", "*KEYWORD\n" + cards + (include.empty() ? "" : "*INCLUDE\ninc.k\n") + "*END\n"));
  const auto target = sdi::CreateEmptyBlockModelView();
  ToldByItself told;
  EXPECT_TRUE(LoadReaderMessageFile(told.messages, ReaderMessageFilePath()));
  sdiD2Q::DynaToQrn converter(deck.get(), target.get(), "deck.k", &told.messages);
  converter.Convert();
  for (const sdiD2Q::UnreadField& field : converter.GetUnreadFields())
    told.unread.emplace_back(field.keyword, field.field);
  return told;
}

// The node pass lets the deck's view read its positions from the model's nodes: the view takes
// them back as the conversion ends, so a deck converted once more, after the first model has
// gone, gives the same nodes.
TEST(Conversion, OfADeckAgainAfterItsFirstModelHasGoneGivesTheSameNodes) {
  const Model model("");  // for the configuration and the test mode
  const test::ScratchDirectory directory;
  const auto deck = sdi::BuildDynaModelView(directory.Write(
      "deck.k", "*KEYWORD\n*NODE\n1,0.5,1.5,2.5\n2,3.5,4.5,5.5\n2,9,9,9\n*END\n"));
  zwReaderMessageList messages;
  std::vector<std::vector<double>> positions;
  for (int round = 0; round < 2; ++round) {
    const auto target = sdi::CreateEmptyBlockModelView();
    sdiD2Q::DynaToQrn(deck.get(), target.get(), "deck.k", &messages).Convert();
    std::vector<double> xyz;
    for (const sdi::NodeRead& node : sdi::SelectionNodeRead(target.get(), "/NODE")) {
      for (const double value : node.GetPosition().ToArray()) xyz.push_back(value);
    }
    positions.push_back(xyz);
  }
  EXPECT_THAT(positions, ElementsAre(ElementsAre(0.5, 1.5, 2.5, 3.5, 4.5, 5.5),
                                     ElementsAre(0.5, 1.5, 2.5, 3.5, 4.5, 5.5)));
  std::vector<double> xyz;
  for (const sdi::NodeRead& node : sdi::SelectionNodeRead(deck.get(), "*NODE")) {
    for (const double value : node.GetPosition().ToArray()) xyz.push_back(value);
  }
  EXPECT_THAT(xyz, ElementsAre(0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 9, 9, 9));
}

TEST(Conversion, OfTheBundledExample) {
  Model model("*INCLUDE\nbracket.k\n",
              {{"bracket.k", test::ReadFile(test::SourcePath("examples/decks/bracket.k"))}});
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target begin = model.All("/BEGIN").at(0);
  EXPECT_EQ(
      begin.Text("Runname") + " " + begin.Text("Work_length_unit") + begin.Text("Input_time_unit"),
      "deck mmms");
  EXPECT_EQ(model.Find("/NODE", 10).position(), Triple(0, 20, 30));
  EXPECT_THAT(model.NodesOf("/SHELL", 1), ElementsAre(5, 8, 10, 9));
  EXPECT_THAT(model.NodesOf("/SH3N", 2), ElementsAre(5, 6, 9));

  const Target bracket = model.Find("/PART", 1), block = model.Find("/PART", 2);
  EXPECT_EQ(bracket.title() + "/" + bracket.Ref("mat_ID").title(), "Bracket/Mild steel");
  EXPECT_THAT(bracket.Ref("mat_ID"),
              HasValues({{"RHO_I", 7.85e-6}, {"Nu", 0.3}, {"a", 0.22}, {"n", 0.35}, {"c", 0.02}}));
  EXPECT_THAT(bracket.Ref("prop_ID"),
              HasValues({{"THICK", 1.5}, {"NIP", 5}, {"Ishell", 24}, {"AREA_SHEAR", 1.0}}));
  EXPECT_THAT(block.Ref("mat_ID"), HasValues({{"E", 210}, {"nu", 0.3}}));
  EXPECT_THAT(block.Ref("prop_ID"), HasValues({{"ISOLID", 24}}));
  EXPECT_THAT(model.Find("/FUNCT", 1).Reals("points"), ElementsAre(0, 0, 1, 1));

  const Target contact = model.Find("/INTER", 1);
  EXPECT_EQ(contact.title(), "Bracket on block");
  EXPECT_EQ(contact.Ref("Fric_ID").title(), "Steel on steel");
  EXPECT_THAT(model.Find("/FRICTION", 1), HasValues({{"FRIC", 0.2}, {"I_fric", 2}}));
  EXPECT_EQ(model.All("/TH/INTER").size(), 1u);
  EXPECT_THAT(model.All("/PROP/TYPE45").at(0), HasValues({{"Type", 1}}));

  const std::vector<Target> motions = model.All("/IMPDISP");
  ASSERT_THAT(motions, SizeIs(1));
  EXPECT_EQ(motions[0].Text("DIR"), "Z");
  EXPECT_THAT(motions[0], HasValues({{"Ifunct", 1}, {"Scale_y", -1}}));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), motions[0].Ref("Gnod_id")), ElementsAre(11));
  IdList held;
  for (const Target& support : model.All("/BCS")) {
    EXPECT_THAT(support, HasValues({{"dof1", 1}, {"dof6", 1}}));
    for (const uint32_t node : GetSetNodeIds(model.conversion(), support.Ref("grnod_ID")))
      held.push_back(node);
  }
  EXPECT_THAT(held, testing::UnorderedElementsAre(1, 2, 3, 4));
  const std::vector<Target> gravity = model.All("/GRAV");
  ASSERT_THAT(gravity, SizeIs(1));
  EXPECT_EQ(gravity[0].Text("DIR"), "Z");
  EXPECT_THAT(gravity[0], HasValues({{"Fscale_Y", -9.81e-3}, {"funct_IDT", 1}}));
  const std::vector<Target> welds = model.All("/PROP/TYPE25");
  ASSERT_THAT(welds, SizeIs(1));
  EXPECT_THAT(welds[0], HasValues({{"DeltaMax1", 1e3}, {"DeltaMax2", 5e2}, {"beta1", 2}}));
  IdList welded;
  for (const Target& spring : model.All("/SPRING")) {
    if (spring.Ref("part_ID").Ref("prop_ID").id() == welds[0].id())
      welded = model.NodesOf("/SPRING", spring.id());
  }
  EXPECT_THAT(welded, ElementsAre(10, 12));
  EXPECT_THAT(model.NodesOf("/SH3N", 3), ElementsAre(8, 7, 12));

  const std::vector<Target> walls = model.All("/RWALL");
  ASSERT_THAT(walls, SizeIs(1));
  EXPECT_THAT(walls[0], HasValues({{"d", 1e20}, {"Slide", 0}, {"ZM", -1}}));
  const std::vector<Target> cuts = model.All("/SECT");
  ASSERT_THAT(cuts, SizeIs(1));
  EXPECT_EQ(cuts[0].keyword(), "/SECT/PARAL");
  EXPECT_THAT(cuts[0], HasValues({{"XM1", 10}, {"ZM1", 20}, {"YM2", 20}}));
  EXPECT_THAT(model.All("/TH/RWALL"), SizeIs(1));
  EXPECT_THAT(model.All("/TH/SECTIO"), SizeIs(1));
  EXPECT_THAT(model.All("/DAMP").at(0), HasValues({{"Alpha", 0.001}, {"Alpha_x", 1}}));
}

TEST(Conversion, MakesAMaterialAndAPropertyForEachPair) {
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,1,5\n*PART\nc\n3,1,6\n*PART\nd\n4,2,5,,9\n"
      "*SECTION_SHELL\n1,17,,12\n2.0\n*SECTION_SOLID\n2,1\n*CONTROL_HOURGLASS\n1,0.05\n*"
      "HOURGLASS\n9,4,0.03\n"
      "*MAT_001\n5,1.0,2.0,0.3\n*MAT_012\n6,1.0,1.0,0.2,0.1,2.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 1), HasValues({{"mat_ID", 7}, {"prop_ID", 3}}));
  EXPECT_THAT(model.Find("/PART", 2), HasValues({{"mat_ID", 7}, {"prop_ID", 3}}));
  EXPECT_THAT(model.Find("/PART", 3), HasValues({{"mat_ID", 6}, {"prop_ID", 1}}));
  EXPECT_THAT(model.Find("/PART", 4), HasValues({{"mat_ID", 5}, {"prop_ID", 2}}));
  EXPECT_THAT(model.Find("/MAT", 6),
              HasValues({{"E", 18.0 / 7}, {"Nu", 4.0 / 14}, {"b", 0.1}, {"n", 1}}));
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"NIP", 10}, {"Ish3n", 30}}));
  EXPECT_THAT(model.Find("/PROP", 2), HasValues({{"h", 0.03}, {"ISOLID", 5}}));
}

TEST(Conversion, ReportsWhatItLeavesOut) {
  Model model(
      "*NODE\n1,0,0,0\n*PART\na\n1,0,5\n*MAT_CSCM\n5,1.0\n1,0\n"
      "*ELEMENT_INERTIA\n1,1\n1.0,0,0,1.0,0,1.0,2.0\n"
      "*ELEMENT_INERTIA\n2,1\n1.0,0,0,1.0,0,1.0,3.0\n"
      "*DEFINE_STOCHASTIC_VARIATION\n1,1,0,0,0,0,1,0\n0\n0.1,0.2,0.3\n");
  EXPECT_THAT(model.Convert().MessageNumbers(), ElementsAre(1, 1, 1));
  EXPECT_THAT(model.All("/MAT"), IsEmpty());
}

// A keyword that nothing converts is told once, at its first card, and names every card of it,
// with an id or by its line alone, wherever the keyword stands again. The deck begins with
// "*KEYWORD".
TEST(Conversion, NamesEveryCardOfAKeywordThatIsNotSupported) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n"
      "*ELEMENT_INERTIA\n1,1\n1.0,0,0,1.0,0,1.0,2.0\n"
      "*CONSTRAINED_RIVET\n1,2\n2,3\n"
      "*ELEMENT_INERTIA\n2,2\n1.0,0,0,1.0,0,1.0,3.0\n"
      "*CONSTRAINED_RIVET\n1,3\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(1,
                               "*ELEMENT_INERTIA 1 is not supported, and was not converted. 2 cards "
                               "of the keyword are not converted: 1 at line 7 and 2 at line 13."),
                          Pair(1,
                               "*CONSTRAINED_RIVET is not supported, and was not converted. 3 cards "
                               "of the keyword are not converted: at line 10, at line 11 and at "
                               "line 16.")));
}

TEST(Conversion, TellsOnceForEachKeywordWhatMadeNothing) {
  // Plain contacts have no interface type; the time history request has no converter. The deck
  // begins with "*KEYWORD", so the first contact stands at line 17.
  const std::string mesh =
      NodesOnTwoRows(4) +
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,7.8e-9,2.1e5,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n";
  const std::string contact = "*CONTACT_SURFACE_TO_SURFACE\n1,2,3,3\n0.1,0.1\n1.0,1.0\n";
  // A transformation that nothing names acts on nothing; a comment is meant to make nothing.
  Model model(mesh + contact + contact + "*COMMENT *PART 2 follows\nsome words\n" +
                  "*DATABASE_BINARY_D3THDT\n1.0\n" +
                  "*DEFINE_TRANSFORMATION\n3\nSCALE,2.0,2.0,2.0\n*INCLUDE\nmore.k\n",
              {{"more.k", "*KEYWORD\n*CONTACT_SINGLE_SURFACE\n1,0,3\n\n\n*END\n"}});
  model.Convert();
  const auto messages = model.Messages();
  // In the order of the deck: an error for what changes the model, a warning for a request.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(63, 64, 64, 63));
  // The first instance's place is the message's own; the text names each instance counted.
  EXPECT_EQ(messages[0].second,
            "*CONTACT_SURFACE_TO_SURFACE: 2 of its instances made nothing in the model: the "
            "keyword is read, and is not converted; this is the first. They are at line 18 and at "
            "line 22.");
  // One instance is named as any message names a card, without a count.
  EXPECT_EQ(messages[1].second, "*DATABASE_BINARY_D3THDT made nothing in the model.");
  EXPECT_EQ(messages[2].second, "*DEFINE_TRANSFORMATION 3 made nothing in the model.");
  EXPECT_EQ(messages[3].second,
            "*CONTACT_SINGLE_SURFACE made nothing in the model: the keyword is read, and is not "
            "converted.");
  EXPECT_EQ(std::get<1>(model.MessagePlaces()[0]), "deck.k");
  EXPECT_EQ(std::get<2>(model.MessagePlaces()[0]), 18);
  EXPECT_EQ(std::get<1>(model.MessagePlaces()[3]), "more.k");
  EXPECT_THAT(model.All("/INTER"), IsEmpty());
}

TEST(Conversion, TakesAsUsedWhatAUsedInstanceNamesAtAnyDepth) {
  // The part names its section and material, and the material its curve. Whichever of them a pass
  // used, what it names, and what that names in turn, is used too; the others are left over,
  // whether the walk meets them before or after what names them, and whether a pass read them
  // before, which notes what they name, or never.
  const std::string deck =
      "*PART\np\n1,1,2\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_PIECEWISE_LINEAR_PLASTICITY\n2,7.8e-9,2.1e5,0.3,250.0\n0,0,5\n"
      "*DEFINE_CURVE\n5\n0,250\n1,300\n"
      "*NODE\n1,0,0,0\n2,1,0,0\n*SET_NODE_LIST\n8\n1,2\n*CONSTRAINED_NODAL_RIGID_BODY\n9,,8\n"
      "*SET_PART_LIST\n7\n1\n";
  struct Case {
    const char* used;
    uint32_t id;
    size_t left_over;
  };
  for (const auto& [used, id, left_over] :
       {Case{"*PART", 1, 3}, Case{"*MAT", 2, 5}, Case{"*DEFINE_CURVE", 5, 6},
        Case{"*SECTION_SHELL", 1, 6}, Case{"*CONSTRAINED_NODAL_RIGID_BODY", 9, 5},
        Case{"*SET_NODE", 8, 6}, Case{"*SET_PART", 7, 2}}) {
    for (const bool is_read : {false, true}) {
      Model model(deck);
      sdiD2Q::Conversion& conversion = model.conversion();
      const sdiD2Q::Source user = conversion.FindSource(used, id);
      ASSERT_TRUE(user.IsValid()) << used;
      conversion.log.MarkUsed(user.GetHandle());
      sdiD2Q::FieldReads reads(conversion.source_view());
      if (is_read) {
        for (const sdiD2Q::Source& instance : sdiD2Q::KeywordInstances(conversion))
          reads.OnRead(instance.GetHandle(), "TITLE");
      }
      EXPECT_EQ(sdiD2Q::ReportWhatIsLeft(conversion, reads).unconverted, left_over)
          << used << (is_read ? ", read" : "");
    }
  }
}

TEST(Conversion, GivesAPartIdThatTheDeckRepeatsToTheFirstPart) {
  // The elements and every reference take the first part, with its section; the second is told.
  Model model(NodesOnTwoRows(4) +
              "*PART\na\n1,1,1\n*PART\nb\n1,2,1\n*SECTION_SHELL\n1\n1.0\n"
              "*SECTION_SHELL\n2\n2.0\n*MAT_ELASTIC\n1,7.8e-9,2.1e5,0.3\n"
              "*ELEMENT_SHELL\n1,1,1,2,3,4\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), ElementsAre(23));
  const Target part = model.Find("/PART", 1);
  EXPECT_EQ(part.title(), "a");
  EXPECT_THAT(part.Ref("prop_ID"), HasValues({{"Thick", 1.0}}));
  EXPECT_EQ(model.Find("/SHELL", 1).Id("part_ID"), 1u);
}

TEST(Conversion, TellsAnIdThatTwoEntitiesOfOneKindShare) {
  // A reference by id would take either of the two, and which one no message would say.
  struct Case {
    std::string cards;
    const char* told;  ///< Empty where the two may share their id.
    /// What the later one became, where it took another id.
    std::string converted_as = {};
  };
  const std::string curve = "0.0,0.0\n1.0,1.0\n";
  const std::string kJointNodes = "*NODE\n1,0,0,0\n2,0,0,0\n3,0,0,1\n4,0,0,1\n";
  const Case cases[] = {
      {"*PART\na\n3,0,0\n*PART_COMPOSITE\nb\n3\n", "*PART_COMPOSITE 3",
       ", and this one is converted as /PART 4"},
      {"*MAT_ELASTIC\n4,1.0,2.0\n*MAT_RIGID\n4,1.0,2.0,0.3\n", "*MAT_RIGID 4",
       ", and this one is not converted"},
      {"*SECTION_SHELL\n5\n1.0\n*SECTION_SOLID\n5\n", "*SECTION_SOLID 5",
       ", and this one is not converted"},
      {"*DEFINE_CURVE\n6\n" + curve + "*DEFINE_TABLE\n6\n1.0\n*DEFINE_CURVE\n7\n" + curve,
       "*DEFINE_TABLE 6"},
      {"*DEFINE_CURVE\n6\n" + curve + "*DEFINE_CURVE\n6\n" + curve, "*DEFINE_CURVE 6",
       ", which is converted, and this one is not"},
      {"*DEFINE_COORDINATE_SYSTEM\n8,0,0,0,1,0,0\n0,1,0\n"
       "*DEFINE_COORDINATE_SYSTEM\n8,0,0,0,0,1,0\n1,0,0\n",
       "*DEFINE_COORDINATE_SYSTEM 8", ", and this one is converted as /SKEW/FIX 9"},
      {"*DEFINE_VECTOR\n9,0,0,0,1,0,0\n*DEFINE_VECTOR\n9,0,0,0,0,1,0\n", "*DEFINE_VECTOR 9",
       ", and this one is converted as /SKEW/FIX 10"},
      {"*DEFINE_BOX\n2,0,1,0,1,0,1\n*DEFINE_BOX\n2,5,6,5,6,5,6\n", "*DEFINE_BOX 2",
       ", which is converted, and this one is not"},
      // A discrete element names its orientation by VID; vectors number their own.
      {"*DEFINE_SD_ORIENTATION\n9,0,1,0,0\n*DEFINE_SD_ORIENTATION\n9,0,0,1,0\n"
       "*DEFINE_VECTOR\n9,0,0,0,1,0,0\n",
       "*DEFINE_SD_ORIENTATION 9", ", and this one is converted as /SKEW/FIX 2"},
      // Walls of every form share their ids; one of another id keeps it.
      {"*RIGIDWALL_PLANAR_ID\n1\n0\n0,0,0,0,0,1\n*RIGIDWALL_GEOMETRIC_FLAT_ID\n1\n0\n"
       "0,0,-1,0,0,1,1,0\n1,1\n*RIGIDWALL_PLANAR_ID\n3\n0\n0,0,1,0,0,1\n",
       "*RIGIDWALL_GEOMETRIC_FLAT_ID 1", ", and this one is converted as /RWALL/PARAL 4"},
      {"*HOURGLASS\n3,4\n*HOURGLASS\n3,5\n", "*HOURGLASS 3", ", and this one is not converted"},
      // Outputs and sensors name walls and cross sections by their ids, over all their forms.
      {"*RIGIDWALL_PLANAR_ID\n3\n0\n0,0,-1,0,0,1\n*RIGIDWALL_GEOMETRIC_FLAT_ID\n3\n0\n"
       "0,0,-2,1,0,0,0,1,0\n1,1\n",
       "*RIGIDWALL_GEOMETRIC_FLAT_ID 3", ", and this one is converted as /RWALL/PARAL 4"},
      {"*DATABASE_CROSS_SECTION_PLANE_ID\n4\n0,0,0,0,1,0,0\n*DATABASE_CROSS_SECTION_PLANE_ID\n4\n"
       "0,0,0,1,0,0,0\n",
       "*DATABASE_CROSS_SECTION_PLANE_ID 4", ", and this one is converted as /SECT 5"},
      // Each body holds its own nodes; contacts name a friction table by its id.
      {"*CONSTRAINED_NODAL_RIGID_BODY\n7,,11\n*CONSTRAINED_NODAL_RIGID_BODY\n7,,12\n"
       "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*SET_NODE_LIST\n11\n1,2\n*SET_NODE_LIST\n12\n2,3\n",
       "*CONSTRAINED_NODAL_RIGID_BODY 7", ", and this one is converted as /RBODY 8"},
      {"*DEFINE_FRICTION\n6,0.1\n*DEFINE_FRICTION\n6,0.2\n", "*DEFINE_FRICTION 6",
       ", and this one is converted as /FRICTION 7"},
      // A joint stiffness names its joint by the id of the _ID forms, which all kinds share; the
      // stiffnesses number their own.
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n1\n1,2,3,4\n*CONSTRAINED_JOINT_SPHERICAL_ID\n1\n1,2\n" +
           kJointNodes,
       "*CONSTRAINED_JOINT_SPHERICAL_ID 1", ", and this one is converted as /PART 2"},
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n1\n1,2,3,4\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n"
       "1,0,0,0,0,1\n" +
           kJointNodes,
       ""},
      {"*EOS_LINEAR_POLYNOMIAL\n4,0.0,1.0\n*EOS_GRUNEISEN\n4,1.0\n", "*EOS_GRUNEISEN 4",
       ", and this one is not converted"},
      // Sets of one kind of member share their ids, whatever their forms; sets of two kinds do
      // not, nor do a set and an entity of another kind.
      {"*SET_SEGMENT\n5\n1,2,3,4\n*SET_SEGMENT\n5\n1,2,3,4\n", "*SET_SEGMENT 5",
       ", and this one is converted as /SET/GENERAL 6"},
      {"*SET_NODE_LIST\n8\n1\n*SET_NODE_LIST\n9\n1\n*SET_NODE_LIST\n8\n2\n",
       "*SET_NODE_LIST 8", ", and this one is converted as /SET/GENERAL 10"},
      {"*SET_NODE_LIST\n8\n1\n*SET_NODE_LIST_GENERATE\n8\n1,2\n", "*SET_NODE_LIST_GENERATE 8",
       ", and this one is converted as /SET/GENERAL 9"},
      {"*SET_PART_LIST\n6\n1\n*SET_PART_ADD\n6\n6\n", "*SET_PART_ADD 6",
       ", and this one is converted as /SET/GENERAL 7"},
      {"*SET_NODE_LIST\n8\n1\n*SET_PART_LIST\n8\n1\n*PART\np\n8\n", ""},
      // Thermal materials number their own, and a curve and a material have ids of two kinds.
      {"*MAT_ELASTIC\n4,1.0,2.0\n*MAT_THERMAL_ISOTROPIC\n4,1.0\n1.0,1.0\n"
       "*DEFINE_CURVE\n4\n" +
           curve,
       ""},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.cards);
    Model model(given.cards);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (number == kIdRepeated.number) told.push_back(text);
    }
    if (*given.told == 0) {
      EXPECT_THAT(told, IsEmpty());
    } else {
      // Told at the later one, with the place of the first, and its keyword where it is another.
      const std::string told_keyword(given.told, std::strchr(given.told, ' '));
      const std::string first_keyword = given.cards.substr(0, given.cards.find('\n'));
      const std::string first_as = first_keyword == told_keyword ? "" : ", a " + first_keyword;
      // At the card of its id, which a part's title comes before.
      const std::string first_line = first_keyword.starts_with("*PART") ? "4" : "3";
      EXPECT_THAT(told, ElementsAre(std::string(given.told) +
                                    " is defined more than once; the first is at line " +
                                    first_line + " of deck.k" +
                                    first_as + given.converted_as + "."));
    }
  }
}

TEST(Conversion, NamesWhatEachRepeatOfAnIdWasConvertedAs) {
  // Orientations become skews of free ids: the first repeat's is 2, its own id, which the roll
  // names as it names the others'.
  Model model(
      "*DEFINE_SD_ORIENTATION\n2,0,1,0,0\n*DEFINE_SD_ORIENTATION\n2,0,0,1,0\n"
      "*DEFINE_SD_ORIENTATION\n2,0,0,0,1\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == kIdRepeated.number) told.push_back(text);
  }
  EXPECT_THAT(told, ElementsAre("*DEFINE_SD_ORIENTATION 2 is defined more than once; the first is "
                                "at line 3 of deck.k. They are 2 at line 5 (converted as /SKEW/FIX "
                                "2) and 2 at line 7 (converted as /SKEW/FIX 3)."));
}

TEST(Conversion, TellsNoRepeatOfContactsThatGiveNoId) {
  // Contacts without the _ID option have none to share; the repeat of 4 is told all the same.
  const std::string contact = "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE%s\n%s1,2,3,3\n";
  Model model(NodesOnTwoRows(4) +
              "*PART\na\n1,1,1\n*PART\nb\n2,1,1\n*SECTION_SHELL\n1\n1.0\n"
              "*MAT_ELASTIC\n1,7.8e-9,2.1e5,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n" +
              Printf(contact, "", "") + Printf(contact, "", "") + Printf(contact, "_ID", "4\n") +
              Printf(contact, "_ID", "4\n"));
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == kIdRepeated.number) told.push_back(text.substr(0, text.find(" is defined")));
  }
  EXPECT_THAT(told, ElementsAre("*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID 4"));
  EXPECT_THAT(model.All("/INTER"), SizeIs(4));
}

TEST(Conversion, TellsTheAirbagSwitchAndFileFormsThatItDoesNotConvert) {
  // The option forms of the particle and hybrid bags carry cards that their passes do not read,
  // so no volume is made of them: each is told as an airbag that is not converted. A switch to
  // rigid, a perturbation and the stamped part change the model; the springback file does not.
  const std::string bag = "1,1\n200000\n";
  Model model("*AIRBAG_PARTICLE_DECOMPOSITION\n" + bag + "*AIRBAG_PARTICLE_MPP\n1.0\n" +
              "*AIRBAG_HYBRID_JETTING_ID\n5\n1,1\n*DEFORMABLE_TO_RIGID\n1\n"
              "*PERTURBATION_SHELL_THICKNESS\n1,0,0.1\n*INCLUDE_STAMPED_PART\nstamp.dynain\n"
              "*INTERFACE_SPRINGBACK_LSDYNA_NOTHICKNESS\n1\n");
  model.Convert();
  EXPECT_THAT(model.All("/MONVOL"), IsEmpty());
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages())
    told.push_back(std::to_string(number) + " " + text.substr(0, text.find_first_of(": ")));
  EXPECT_THAT(told, ElementsAre("1 *AIRBAG_PARTICLE_DECOMPOSITION", "1 *AIRBAG_PARTICLE_MPP",
                                "1 *AIRBAG_HYBRID_JETTING_ID", "63 *DEFORMABLE_TO_RIGID",
                                "63 *PERTURBATION_SHELL_THICKNESS", "63 *INCLUDE_STAMPED_PART",
                                "64 *INTERFACE_SPRINGBACK_LSDYNA_NOTHICKNESS"));
}

TEST(Conversion, TellsOnceEachFieldThatTheDeckGivesAndNoPassReads) {
  // CONST is read; NCPU has no effect on the model; PARA is given, and nothing reads it, on both
  // cards; NUMRHS keeps its default. The interpolated spot weld is told as not converted as a
  // whole, so none of its fields count. The converter is run by itself, as the kit would fail on
  // the field it drops.
  const std::string cards = "*CONTROL_PARALLEL\n2,0,1,1\n*CONTROL_PARALLEL\n4,0,1,2\n" + NodesOnTwoRows(2) +
                            "*SET_NODE_LIST\n5\n1\n*CONSTRAINED_INTERPOLATION_SPOTWELD\n1,1,5\n\n";
  const ToldByItself conversion = ConvertByItself(cards);
  EXPECT_THAT(conversion.unread,
              ElementsAre(std::pair<std::string, std::string>("*CONTROL_PARALLEL", "PARA")));
  std::vector<const zwReaderMessage*> told;
  for (const zwReaderMessage& message : conversion.messages) {
    if (message.id == kConversionMessageIdBase + kFieldNotConverted.number)
      told.push_back(&message);
  }
  ASSERT_THAT(told, SizeIs(1));
  // Told once, and naming both cards that give it.
  EXPECT_EQ(told[0]->text,
            "*CONTROL_PARALLEL: the field PARA is not converted. 2 cards give it: at line 3 and at "
            "line 5.");
  // At the instance's own first card.
  EXPECT_EQ(told[0]->fileName, "deck.k");
  EXPECT_EQ(told[0]->line, 3);
}

/// The units of a deck that is to say nothing of them (without the card, the units taken are
/// told).
const std::string kUnitsCard = "*CONTROL_UNITS\nm,sec,kg\n";

TEST(Conversion, GivesEachMessageAboutAnEntityTheFileAndLineOfItsCard) {
  // The part names a material that the deck lacks; the damping in the include names a curve that
  // it lacks.
  const std::string cards = "*PART\np\n1,1,7\n*SECTION_SHELL\n1\n1.0\n" + NodesOnTwoRows(4) +
                            "*ELEMENT_SHELL\n1,1,1,2,3,4\n" + kUnitsCard;
  const ToldByItself conversion = ConvertByItself(cards, "*DAMPING_GLOBAL\n12,0.05\n");
  std::vector<std::tuple<uint32_t, std::string, uint32_t>> told;
  for (const zwReaderMessage& message : conversion.messages)
    told.emplace_back(message.id - kConversionMessageIdBase, message.fileName, message.line);
  // At the card of the part's MID, under the keyword line and the title.
  EXPECT_THAT(told, testing::UnorderedElementsAre(std::tuple(185u, "deck.k", 4u),
                                                  std::tuple(188u, "inc.k", 2u)));
}

TEST(Conversion, GivesEachInstanceOfARepeatedKeywordTheLineOfItsOwnFirstCard) {
  // Two parts under a keyword line of their own, and two under one: each of three names a kind
  // of entity that the deck lacks (parts that lack one kind are told together), and is told at
  // the card of its field, the second of the two under one keyword line at its own.
  const std::string cards =
      "*PART\na\n1,11,1\n*PART\nb\n2,0,12\n*PART\nc\n3,0,1\nd\n4,0,1,0,13\n"
      "*MAT_ELASTIC\n1,1.0,1.0,0.3\n" +
      kUnitsCard;
  const ToldByItself conversion = ConvertByItself(cards);
  std::vector<std::pair<std::string, uint32_t>> told;
  for (const zwReaderMessage& message : conversion.messages)
    told.emplace_back(message.text.view().substr(0, message.text.view().find(" (")), message.line);
  EXPECT_THAT(told,
              testing::UnorderedElementsAre(std::pair("*PART 1", 4u), std::pair("*PART 2", 7u),
                                            std::pair("*PART 4", 12u)));
}

TEST(Conversion, TellsASolverControlGivenMoreThanOnceAndWhichItTakes) {
  Model model(
      "*CONTROL_TERMINATION\n1.0\n*CONTROL_HOURGLASS\n6,0.2\n*CONTROL_TERMINATION\n2.0\n"
      "*CONTROL_HOURGLASS\n4,0.05\n*CONTROL_TERMINATION\n3.0\n*CONTROL_OUTPUT\n0,1\n"
      "*CONTROL_TIMESTEP\n0.0\n*CONTROL_TIMESTEP\n0.0\n*CONTROL_OUTPUT\n0,1\n"
      "*CONTROL_PARALLEL\n1\n*CONTROL_PARALLEL\n1\n*CONTROL_UNITS\nmm,ms,kg\n"
      "*CONTROL_UNITS\nmm,ms,kg\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages())
    if (number == 160) told.push_back(text);
  using testing::StartsWith;
  EXPECT_THAT(told, testing::UnorderedElementsAre(
                        "*CONTROL_TERMINATION is given 3 times, the first in deck.k at line 3; the "
                        "conversion takes each, as a run of its own, and the first's DTMIN. They "
                        "are at line 3, at line 7 and at line 11.",
                        "*CONTROL_HOURGLASS is given 2 times, the first in deck.k at line 5; the "
                        "conversion takes the last. They are at line 5 and at line 9.",
                        StartsWith("*CONTROL_OUTPUT is given 2 times, the first in deck.k at line 13;"),
                        StartsWith("*CONTROL_TIMESTEP is given 2 times"),
                        StartsWith("*CONTROL_PARALLEL is given 2 times"),
                        StartsWith("*CONTROL_UNITS is given 2 times")));
  EXPECT_THAT(model.All("/RUN"), SizeIs(3));
}

TEST(Conversion, TellsNoFieldThatKeepsItsDefaultOrChangesNothing) {
  // Decks that write every field give 0.0 for a factor whose default is 1 (RWKSF, SHRF); the form
  // of output files, the printed resultants and the echo have no place in the block model.
  const std::string decks[] = {
      NodesOnTwoRows(4) + "*RIGIDWALL_PLANAR\n0,0,0,0.0,0.0,0.0,0.0\n0,0,0,0,0,1\n",
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1,2,0.0,2,2.0\n1.0,1.0,1.0,1.0\n"
      "*MAT_ELASTIC\n1,1.0,1.0,0.3\n",
      "*DATABASE_GLSTAT\n2e-4,1,0,1\n*CONTROL_OUTPUT\n0,1\n",
  };
  for (const std::string& deck : decks) {
    SCOPED_TRACE(deck);
    Model model(deck);
    model.Convert();
    EXPECT_THAT(model.UnreadFields(), IsEmpty());
  }
}

// An entity of a keyword that the conversion takes, which this one instance cannot become, is
// told with its cause (200004): "not supported" (200001) is for keywords that no pass converts.
TEST(Conversion, TellsWhyAnEntityOfAConvertedKeywordIsNot) {
  struct Case {
    std::string cards;
    std::string cause;
  };
  const std::string elastic = "*MAT_ELASTIC\n5,7.8e-9,210000.0,0.3\n";
  const std::string nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,5,0,0\n5,6,0,0\n6,6,1,0\n";
  const Case cases[] = {
      {"*PART\np\n1,1,5\n*SECTION_BEAM\n1,5\n" + elastic,
       "*SECTION_BEAM 1 was not converted: ELFORM 5 is not converted."},
      {"*PART\np\n1,1,5\n*SECTION_BEAM\n1,9\n" + elastic,
       "*SECTION_BEAM 1 was not converted: ELFORM 9 is converted with a spot weld material "
       "(*MAT_SPOTWELD) and CST 1 (a tube) only, and the section gives CST 0 and part 1 (p) gives "
       "*MAT_ELASTIC 5; it has no property in the model, and its beams carry nothing."},
      // A weld beam takes its law from its property: its parts are left without either.
      {"*PART\na\n1,1,5\n*PART\nb\n2,1,5\n*SECTION_BEAM\n1,9,,,0.0\n1.0,1.0,0.5,0.5\n"
       "*MAT_SPOTWELD\n5,7.8e-9,210000.0,0.3,250.0\n",
       "*SECTION_BEAM 1 was not converted: ELFORM 9 is converted with a spot weld material "
       "(*MAT_SPOTWELD) and CST 1 (a tube) only, and the section gives CST 0 and part 1 (a) and "
       "part 2 (b) give *MAT_SPOTWELD 5; they have no property and no material in the model, and "
       "their beams carry nothing."},
      // Twenty-one parts are all named: a count stands only for two or more.
      {[] {
         std::string parts;
         for (int part = 1; part <= 21; ++part)
           parts += Printf("*PART\np%d\n%d,1,5\n", part, part);
         return parts;
       }() + "*SECTION_BEAM\n1,9\n*MAT_ELASTIC\n5,7.8e-9,210000.0,0.3\n",
       [] {
         std::string named;
         for (int part = 1; part <= 20; ++part)
           named += Printf("%spart %d (p%d)", part == 1 ? "" : ", ", part, part);
         return "*SECTION_BEAM 1 was not converted: ELFORM 9 is converted with a spot weld "
                "material (*MAT_SPOTWELD) and CST 1 (a tube) only, and the section gives CST 0 "
                "and " +
                named +
                " and part 21 (p21) give *MAT_ELASTIC 5; they have no property in the model, "
                "and their beams carry nothing.";
       }()},
      {"*PART\np\n1,1,5\n*SECTION_TSHELL\n1,1,,2,,,2\n" + elastic,
       "*SECTION_TSHELL 1 was not converted: ICOMP 2 is not converted."},
      // The material is not converted, so neither is the equation of state that its part names.
      {"*PART\np\n1,1,5,7\n*SECTION_SOLID\n1\n*MAT_ELASTIC\n5,7.8e-9,-3.0,0.3\n"
       "*EOS_LINEAR_POLYNOMIAL\n7,0.0,1.0\n",
       "*EOS_LINEAR_POLYNOMIAL 7 was not converted: its material *MAT_ELASTIC 5 was not "
       "converted."},
      {nodes + "*CONSTRAINED_JOINT_SPHERICAL\n0,2\n",
       "*CONSTRAINED_JOINT_SPHERICAL was not converted: N1 names no node, and the joint would "
       "join nothing."},
      // Two plates that no joint joins.
      {nodes + "*PART\na\n1,1,5\n*PART\nb\n2,1,5\n*SECTION_SHELL\n1\n1.0\n" + elastic +
           "*ELEMENT_SHELL\n1,1,1,2,3,3\n2,2,4,5,6,6\n"
           "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n3,1,2\n",
       "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 3 was not converted: no joint joins the parts 1 "
       "and 2 that PIDA and PIDB name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(c.cards);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::Contains(testing::Pair(4, c.cause)));
    EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(1)));
  }
}

TEST(Conversion, ReportsEachKindOfConstraintThatItLeavesOut) {
  // Sets, nodal rigid bodies and joint stiffnesses have converters; a spot weld has none yet, and
  // is reported once for both of its cards. A stiffness between no parts makes nothing, and says
  // why.
  Model model(NodesOnTwoRows(2) +
              "*SET_NODE_LIST\n4\n1,2\n*SET_NODE_LIST\n5\n1\n*SET_PART_LIST\n6\n1\n*PART\np\n1\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n7,0,4\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n1\n\n\n"
              "*CONSTRAINED_INTERPOLATION_SPOTWELD\n1,1,5\n\n"
              "*CONSTRAINED_INTERPOLATION_SPOTWELD\n2,1,5\n\n");
  EXPECT_THAT(model.Convert().Messages(),
              ElementsAre(testing::Pair(4, testing::EndsWith("PIDA names no part.")),
                          testing::Pair(1, testing::_)));
}

TEST(Conversion, OfTwoDecksIntoABlockModelKeepsTheirIdsAndIncludesApart) {
  const auto deck = [](int id, const char* file) {
    return Printf("*PART\np\n%d,1,1\n*SECTION_SHELL\n1\n%d.0\n*MAT_ELASTIC\n1,%d.0\n*INCLUDE\n%s\n",
                  id, id, id, file);
  };
  Model model(
      deck(2, "a.k"),
      {{"a.k", "*NODE\n2,0,0,0\n"},
       {"b.k", "*NODE\n3,0,0,0\n"},
       {"own.inc", "/NODE\n         1\n"}},
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
             "#include own.inc\n/MAT/LAW1/1\nown\n9.0\n1.0\n/END\n",
             "kg", "m", "s", "kg", "m", "s"));
  model.Convert().ConvertAlso(deck(3, "b.k"));
  EXPECT_THAT(model.Find("/MAT", 1), HasValues({{"RHO_I", 9}}));
  for (const uint32_t id : {2, 3}) {
    EXPECT_THAT(model.Find("/PART", id).Ref("mat_ID"), HasValues({{"RHO_I", id}}));
    EXPECT_THAT(model.Find("/PART", id).Ref("prop_ID"), HasValues({{"THICK", id}}));
  }
  EXPECT_THAT(Target(model.conversion(), model.Find("/NODE", 3).GetInclude()).title(),
              testing::EndsWith("b.k"));
}

/// The elements of a part of the block model.
IdList ElementsOf(const Target& part) {
  IdList ids;
  for (const sdi::ElementRead& element : sdi::SelectionElementRead(part))
    ids.push_back(element.GetId());
  return ids;
}

const std::string kBlockPart2 = Printf(
    "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
    "/PART/2\nown\n         0         0\n/NODE\n%10d%20g%20g%20g\n%10d%20g%20g%20g\n"
    "%10d%20g%20g%20g\n%10d%20g%20g%20g\n/SHELL/2\n%10d%10d%10d%10d%10d\n/END\n",
    "kg", "m", "s", "kg", "m", "s", 1, 0.0, 0.0, 0.0, 2, 1.0, 0.0, 0.0, 3, 1.0, 1.0, 0.0, 4, 0.0,
    1.0, 0.0, 101, 1, 2, 3, 4);

TEST(Parts, ThatTheBlockModelHoldsAlreadyTakeNewIdsAndAreReferredToByThem) {
  Model model(
      "*NODE\n11,0,0,1\n12,1,0,1\n13,1,1,1\n14,0,1,1\n15,2,0,1\n16,2,1,1\n"
      "*PART\ndyna\n2,1,1\n*PART\nnext\n3,1,1\n*SECTION_SHELL\n1\n1.5\n*MAT_ELASTIC\n1,7.5\n"
      "*ELEMENT_SHELL\n201,2,11,12,13,14\n202,3,12,15,16,13\n"
      "*SET_PART_LIST\n5\n2\n*SET_PART_LIST_GENERATE\n6\n1,2\n*SET_PART_LIST_GENERATE\n7\n3,4\n"
      "*SET_PART_ADD\n8\n5\n*SET_NODE_GENERAL\n9\nPART,2\n"
      "*ELEMENT_MASS_PART\n2,0.5\n*INITIAL_VELOCITY_GENERATION\n2,2,1.0\n0,0,0,0,0,1\n",
      {}, kBlockPart2);
  model.Convert();

  const Target own = model.Find("/PART", 2), dyna = model.ConvertedFrom("*PART", 2);
  EXPECT_EQ(own.title(), "own");
  EXPECT_THAT(ElementsOf(own), ElementsAre(101));
  EXPECT_FALSE(own.Ref("mat_ID"));
  // Past every part id of both models; the LS-DYNA part that was free keeps its own.
  EXPECT_EQ(dyna.id(), 4u);
  EXPECT_EQ(dyna.title(), "dyna");
  EXPECT_EQ(model.ConvertedFrom("*PART", 3).id(), 3u);
  EXPECT_THAT(ElementsOf(dyna), ElementsAre(201));
  EXPECT_THAT(dyna.Ref("mat_ID"), HasValues({{"RHO_I", 7.5}}));
  EXPECT_THAT(dyna.Ref("prop_ID"), HasValues({{"THICK", 1.5}}));

  // Lists, ranges, additions and general clauses of LS-DYNA parts reach the LS-DYNA part's nodes.
  const auto nodes_of = [&](std::string_view keyword, uint32_t id) {
    return GetSetNodeIds(model.conversion(), model.ConvertedFrom(keyword, id));
  };
  for (const auto& [keyword, id] : {std::pair{"*SET_PART", 5},
                                    {"*SET_PART", 6},
                                    {"*SET_PART_ADD", 8},
                                    {"*SET_NODE_GENERAL", 9}}) {
    EXPECT_THAT(nodes_of(keyword, id), ElementsAre(11, 12, 13, 14)) << keyword << " " << id;
  }
  // The range 3 to 4 holds LS-DYNA part 3 alone, not the part that took the new id 4.
  EXPECT_THAT(nodes_of("*SET_PART", 7), ElementsAre(12, 13, 15, 16));

  const std::vector<Target> spins = model.All("/INIVEL/AXIS");
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_THAT(GetSetNodeIds(model.conversion(), spins[0].Ref("GRNOD_ID")),
              ElementsAre(11, 12, 13, 14));

  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_EQ(masses.size(), 1u);
  EXPECT_THAT(masses[0].Ids("part_ID"), ElementsAre(4));
  EXPECT_THAT(model.Report(), testing::HasSubstr("*PART (2)  dyna\n    is mapped to\n"
                                                 "        /PART (4)  dyna\n"));
}

TEST(Parts, OfTwoDecksWithTheSameIdBothConvert) {
  const auto deck = [](int node, double density) {
    return Printf(
        "*NODE\n%d,0,0,0\n%d,1,0,0\n%d,1,1,0\n*PART\np\n2,1,1\n*SECTION_SHELL\n1\n%g\n"
        "*MAT_ELASTIC\n1,%g\n*ELEMENT_SHELL\n%d,2,%d,%d,%d,%d\n*SET_PART_LIST\n5\n2\n",
        node, node + 1, node + 2, density / 10, density, node, node, node + 1, node + 2, node + 2);
  };
  Model model(deck(1, 1.0), {},
              Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n"
                     "%20s%20s%20s\n/END\n",
                     "kg", "m", "s", "kg", "m", "s"));
  model.Convert().ConvertAlso(deck(11, 2.0));
  const Target first = model.Find("/PART", 2), second = model.ConvertedFrom("*PART", 2);
  ASSERT_TRUE(second);
  EXPECT_NE(second.id(), 2u);
  EXPECT_THAT(ElementsOf(first), ElementsAre(1));
  EXPECT_THAT(ElementsOf(second), ElementsAre(11));
  EXPECT_THAT(first.Ref("mat_ID"), HasValues({{"RHO_I", 1.0}}));
  EXPECT_THAT(second.Ref("mat_ID"), HasValues({{"RHO_I", 2.0}}));
  EXPECT_THAT(second.Ref("prop_ID"), HasValues({{"THICK", 0.2}}));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), model.ConvertedFrom("*SET_PART", 5)),
              ElementsAre(11, 12, 13));
}

TEST(Conversion, ReportsTheOriginOfEachEntity) {
  const std::string stars(72, '*');
  EXPECT_EQ(Model("*PART\nhood\n17\n").Convert().Report(),
            stars + "\n*KEYWORD MAPPING TO QUARION PROCESS \n" + stars +
                "\n\n*PART (17)  hood\n    is mapped to\n        /PART (17)  hood\n\n");
}

// The report is asked for by name; one that does not reach the disk is told with the system's
// cause, and the write says that it failed.
TEST(Conversion, TellsAMappingReportThatCannotBeWritten) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory files;
  const std::string deck = files.Write("hood.k", "*KEYWORD\n*PART\nhood\n17\n*END\n");
  const std::unique_ptr<sdi::SDIModelViewDynakey> source = sdi::BuildDynaModelView(deck);
  const std::unique_ptr<sdi::SDIModelViewQuarionblk> target = sdi::CreateEmptyBlockModelView();
  zwReaderMessageList messages;
  sdiD2Q::DynaToQrn converter(source.get(), target.get(), deck, &messages);
  converter.Convert();
  const auto report_after = [&](const std::function<void(const std::string& path)>& obstruct) {
    obstruct(files.PathOf("ConversionMessage_hood.txt"));
    messages.clear();
    EXPECT_TRUE(LoadReaderMessageFile(messages, ReaderMessageFilePath()));
    messages.idBase = sdiD2Q::kConversionMessageIdBase;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(files.path());
    const bool written = converter.WriteConversionReport(converter.GetConversionLog());
    std::filesystem::current_path(before);
    std::vector<std::string> told;
    for (const zwReaderMessage& message : messages) {
      told.push_back(Printf("%s: %u: %s", message.fileName.c_str(), message.id,
                            message.text.c_str()));
    }
    EXPECT_FALSE(written);
    return told;
  };

  EXPECT_THAT(report_after([](const std::string& path) { std::filesystem::create_directory(path); }),
              ElementsAre("ConversionMessage_hood.txt: 200178: The keyword mapping report cannot "
                          "be opened for writing (Is a directory), so nothing is written into it"));
  EXPECT_THAT(report_after([](const std::string& path) {
                std::filesystem::remove(path);
                std::filesystem::create_symlink("/dev/full", path);
              }),
              ElementsAre("ConversionMessage_hood.txt: 200178: The keyword mapping report cannot "
                          "be written to its end (No space left on device), so it holds only a "
                          "part of the mapping"));
}

TEST(Parts, GoIntoTheSubsetsOfTheirAssemblies) {
  Model model(R"(*PART_CONTACT
p
1
0,0,0,0,1.5
$TQASSEM        5       3Wheel
$TQASSEM_IDS        1
$TQASSEM        6       1Car
$TQASSEM_ASSEM_IDS        5      99
$TQASSEM        7       1Spare
$TQASSEM_ASSEM_IDS        5
)");
  EXPECT_THAT(model.Convert().Find("/PART", 1), HasValues({{"THICK", 1.5}, {"subset_ID", 5}}));
  EXPECT_THAT(model.Find("/SUBSET", 6).Ids("assemblies"), ElementsAre(5));
  EXPECT_THAT(model.Find("/SUBSET", 7).Ids("assemblies"), IsEmpty());
}

TEST(Parts, GoIntoAssembliesThatTakeNewIdsBesideTheSubsetsOfTheBlockModel) {
  Model model(R"(*PART
p
1
$TQASSEM        5       3Wheel
$TQASSEM_IDS        1
$TQASSEM        6       1Car
$TQASSEM_ASSEM_IDS        5
)",
              {},
              Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n"
                     "%20s%20s%20s\n/SUBSET/5\nown\n/END\n",
                     "kg", "m", "s", "kg", "m", "s"));
  model.Convert();
  const Target wheel = model.ConvertedFrom("TQASSEM", 5);
  EXPECT_EQ(model.Find("/SUBSET", 5).title(), "own");
  EXPECT_EQ(wheel.title(), "Wheel");
  EXPECT_EQ(wheel.id(), 7u);
  EXPECT_EQ(model.Find("/PART", 1).Id("subset_ID"), 7u);
  EXPECT_THAT(model.Find("/SUBSET", 6).Ids("assemblies"), ElementsAre(7));
}

TEST(Materials, WithoutPlasticityKeepTheirConstants) {
  Model model(
      "*PART\nr\n1,1,1\n*PART\nn\n2,2,2\n*SECTION_SOLID\n1,13\n*SECTION_SHELL\n2\n0.1\n"
      "*MAT_BLATZ-KO_RUBBER\n1,2.0,3.0,1.0\n*MAT_NULL\n2,4.0,,,,,5.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 1), HasValues({{"RHO_I", 2}, {"Mu_1", 3}, {"Nu", 0.463}}));
  EXPECT_THAT(model.All("/XREF").at(0), HasValues({{"Comp_Id", 1}, {"Nitrs", 100}}));
  EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"ISOLID", 24}, {"Itetra4", 3}}));
  EXPECT_THAT(model.Find("/MAT", 2), HasValues({{"RHO_I", 4}, {"E", 5}, {"Nu", 0.3}}));
  EXPECT_THAT(model.Find("/PROP", 2), HasValues({{"Prop_ThickOption", 1}, {"THICK", 0.1}}));
}

TEST(Elements, TakeTheKeywordAndNodeOrderOfTheirShape) {
  Model model(NodesOnTwoRows(10) +
              "*PART\np\n1\n*ELEMENT_SOLID\n1,1,1,2,3,4,4,4,4,4\n*ELEMENT_SOLID\n2,1\n1,2,3,4,5,6,"
              "7,8,9,10\n"
              "*ELEMENT_SHELL_THICKNESS\n3,1,1,2,3,4\n1.0,2.0,,,30.0\n*ELEMENT_DISCRETE\n4,1,1,2\n"
              "*ELEMENT_PLOTEL\n5,1,2\n*ELEMENT_BEAM\n6,1,1,2,3\n");
  model.Convert();
  EXPECT_THAT(model.NodesOf("/TETRA4", 1), ElementsAre(1, 2, 4, 3));
  EXPECT_THAT(model.NodesOf("/TETRA10", 2), ElementsAre(1, 2, 3, 4, 5, 6, 7, 10, 8, 9));
  EXPECT_THAT(model.Find("/SHELL", 3), HasValues({{"Thick", 1.5}, {"PHI_Z", 30}}));
  EXPECT_THAT(model.Find("/SPRING", 4).Ref("Skew_ID"),
              HasValues({{"N1", 1}, {"N2", 2}, {"N3", 11}}));
  EXPECT_THAT(model.Find("/PART", 10000000).Ref("prop_ID"), HasValues({{"MASS", 1.1e-15}}));
  EXPECT_THAT(model.NodesOf("/BEAM", 6), ElementsAre(1, 2, 3));
}

TEST(Systems, BecomeSkewsAlongTheGivenDirections) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n*DEFINE_COORDINATE_SYSTEM\n1,1,0,0,3,0,0\n1,3,0\n"
      "*DEFINE_COORDINATE_NODES\n2,1,2,3,0,Y\n*DEFINE_COORDINATE_NODES\n3,1,2,3,1\n"
      "*DEFINE_COORDINATE_VECTOR\n4,2,0,0,0,3,0\n*DEFINE_SD_ORIENTATION\n1,0,3,4,0\n"
      "*DEFINE_VECTOR\n1,0,0,0,1,0,0\n*DEFINE_VECTOR_NODES\n8,1,2\n*DEFINE_VECTOR_NODES\n9,1,99\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SKEW", 1), HasValues({{"Ox", 1}, {"Y1", 1}, {"Z2", 1}}));
  EXPECT_THAT(model.Find("/SKEW", 2), HasValues({{"X1", 1}, {"Y2", 1}}));
  EXPECT_THAT(model.Find("/SKEW", 3), HasValues({{"N1", 1}, {"N3", 3}}));
  EXPECT_THAT(model.Find("/SKEW", 4), HasValues({{"Y1", 12}, {"Z2", 6}}));
  EXPECT_THAT(model.Find("/SKEW", 5), HasValues({{"X1", 0.8}, {"Y1", -0.6}, {"Z2", -1}}));
  EXPECT_THAT(model.Find("/SKEW", 6), HasValues({{"Y1", 1}, {"Z2", 1}}));
  EXPECT_EQ(model.Find("/SKEW", 7).Ref("N3").position(), Triple(0, 1, 0));
  // A moving skew lies along its first two nodes: a blank DIR, and a vector, give x.
  EXPECT_EQ(model.Find("/SKEW", 3).Text("DIR"), "X");
  EXPECT_EQ(model.Find("/SKEW", 7).Text("DIR"), "X");
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(36));
}

TEST(Systems, OfNodesUnderTheShorterNameAreThoseOfNodes) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n*DEFINE_COORDINATE_NODE\n2,1,2,3,0,Y\n"
      "*DEFINE_COORDINATE_NODE_TITLE\nmoving\n3,1,2,3,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  EXPECT_THAT(model.Find("/SKEW", 2), HasValues({{"X1", 1}, {"Y2", 1}}));
  EXPECT_THAT(model.Find("/SKEW", 3), HasValues({{"N1", 1}, {"N3", 3}}));
  EXPECT_EQ(model.Find("/SKEW", 3).title(), "moving");
}

TEST(Systems, WithoutTheirNodesOrOfAnotherKindBecomeNothing) {
  // A lowercase axis name is the axis, as LS-DYNA reads it: N1 to N2 is the frame's y axis.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,1,0\n*DEFINE_COORDINATE_NODES\n2,1,2,3,0,y\n"
      "*DEFINE_COORDINATE_NODES\n3,1,2,99,1\n*DEFINE_COORDINATE_NODES\n5,1,2,3,2\n"
      "*DEFINE_SD_ORIENTATION\n4,1,1.0,0,0\n6,3,1.0,0,0\n7,2,,,,3,4\n8,2,,,,1,99\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SKEW", 2), HasValues({{"X1", 1}, {"Y1", 0}, {"Y2", 1}, {"Z2", 0}}));
  EXPECT_EQ(model.All("/SKEW/FIX").size(), 1u);
  EXPECT_THAT(model.All("/SKEW/MOV"), IsEmpty());
  // They are told: a system on a node that the deck lacks by that node, one of a FLAG that no
  // skew follows by its FLAG, each orientation at its card with the form that it lacks.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 4, 4, 4, 4, 188));
  const auto messages = model.Messages();
  EXPECT_THAT(messages[0].second, testing::HasSubstr("*DEFINE_COORDINATE_NODES 3 names node 99, which does not exist, in its field N3,"));
  EXPECT_EQ(messages[1].second,
            "*DEFINE_COORDINATE_NODES 5 was not converted: FLAG 2 is neither 0, a system that "
            "stays, nor 1, one that moves with its nodes.");
  EXPECT_THAT(messages[2].second,
              testing::StartsWith("*DEFINE_SD_ORIENTATION 4 was not "
                                  "converted: IOP 1 measures along the spring's "
                                  "axis projected on the plane normal"));
  EXPECT_THAT(messages[3].second,
              testing::HasSubstr("6 was not converted: IOP 3 measures along the spring's axis "
                                 "projected on the plane normal to the vector from node NID1"));
  EXPECT_THAT(messages[4].second,
              testing::HasSubstr("7 was not converted: IOP 2 takes the vector from node NID1 to "
                                 "node NID2, which stand at the same place"));
  EXPECT_THAT(messages[5].second, testing::StartsWith("*DEFINE_SD_ORIENTATION 8 names node 99, which does not exist, in its field NID2,"));
}

TEST(Systems, OfAnOrientationWithoutADirectionAreToldAtItsCard) {
  // A vector of zeros and a form beyond the four would give a skew of no direction.
  Model model("*DEFINE_SD_ORIENTATION\n4,0,0,0,0\n5,7,1.0,0,0\n");
  model.Convert();
  EXPECT_THAT(model.All("/SKEW/FIX"), IsEmpty());
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(4, testing::HasSubstr("IOP 0 takes the vector XT, YT, "
                                                              "ZT, which is 0")),
                          testing::Pair(4, testing::HasSubstr("IOP 7 is none of the forms"))));
}

TEST(Systems, AlongRandomDirectionsAreRightHandedWithXAlongTheDirection) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> component(-5, 5);
  const auto draw = [&] { return Triple{component(random), component(random), component(random)}; };
  for (int trial = 0; trial < 8; ++trial) {
    const Triple tail = draw(), head = draw(), orientation = draw(), load = draw();
    SCOPED_TRACE(trial);
    Model model(
        Printf("*NODE\n1,0,0,0\n*DEFINE_VECTOR\n1,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n"
               "*DEFINE_SD_ORIENTATION\n2,0,%.17g,%.17g,%.17g\n"
               "*LOAD_BODY_VECTOR\n0,1.0,0,0,0,0\n%.17g,%.17g,%.17g\n",
               tail.x, tail.y, tail.z, head.x, head.y, head.z, orientation.x, orientation.y,
               orientation.z, load.x, load.y, load.z));
    model.Convert();
    std::map<std::string, Target> skews;
    for (const Target& skew : model.All("/SKEW/FIX")) skews[skew.title()] = skew;
    const Target vector = skews["DEFINE_VECTOR_1"];
    test::ExpectRightHandedAlong(vector, head - tail);
    EXPECT_LT(VectorLength(vector.Vector("Ox", "Oy", "Oz") - tail), 1e-12);
    test::ExpectRightHandedAlong(skews["DEFINE_SD_ORIENTATION_2"], orientation);
    test::ExpectRightHandedAlong(model.All("/GRAV").at(0).Ref("inputsystem"), load);
  }
}

TEST(Systems, TakeNewIdsBesideTheBlockModelsSkewsAndAreStillReferredTo) {
  // The block deck holds skews 5 and 6; the LS-DYNA systems of those ids, and vector 6, which
  // LS-DYNA numbers apart, must each become a skew of its own.
  const auto row = [](double x, double y, double z) { return Printf("%20g%20g%20g\n", x, y, z); };
  const std::string block_deck =
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n",
             "kg", "m", "s", "kg", "m", "s") +
      "/NODE\n" + Printf("%10d", 97) + row(0, 0, 9) + Printf("%10d", 98) + row(1, 0, 9) +
      Printf("%10d", 99) + row(0, 1, 9) + "/SKEW/FIX/5\nown fixed\n" + row(0, 0, 0) + row(0, 0, 1) +
      row(1, 0, 0) + "/SKEW/MOV/6\nown moving\n" + Printf("%10d%10d%10d%10s\n", 97, 98, 99, "X") +
      "/END\n";
  Model model(
      "*NODE\n1,0,0,0\n2,0,1,0\n3,-1,0,0\n4,5,5,5\n*DEFINE_COORDINATE_NODES\n5,1,2,3,1\n"
      "*DEFINE_COORDINATE_SYSTEM\n6,0,0,0,0,1,0\n-1,0,0\n*DEFINE_VECTOR\n6,0,0,0,0,0,1\n"
      "*BOUNDARY_SPC_NODE\n3,6,1\n*DATABASE_HISTORY_NODE_LOCAL\n1,5,1\n2,6,1\n3,5,2\n4,5,0\n"
      "*INITIAL_VELOCITY\n0,,,,6\n1.0\n",
      {}, block_deck);
  model.Convert();
  EXPECT_EQ(model.Find("/SKEW", 5).title(), "own fixed");
  EXPECT_EQ(model.Find("/SKEW", 6).title(), "own moving");
  const Target moving = model.ConvertedFrom("*DEFINE_COORDINATE_NODES", 5);
  const Target fixed = model.ConvertedFrom("*DEFINE_COORDINATE_SYSTEM", 6);
  const Target vector = model.ConvertedFrom("*DEFINE_VECTOR", 6);
  ASSERT_TRUE(moving && fixed && vector);
  EXPECT_THAT(std::vector<uint32_t>({moving.id(), fixed.id(), vector.id()}),
              testing::Each(testing::Gt(6u)));
  EXPECT_THAT(moving, HasValues({{"N1", 1}, {"N2", 2}, {"N3", 3}}));
  EXPECT_THAT(fixed, HasValues({{"X1", -1}, {"Y1", 0}, {"Z2", 1}}));
  EXPECT_NE(vector.id(), fixed.id());

  EXPECT_EQ(model.All("/BCS").at(0).Id("skew_ID"), fixed.id());
  EXPECT_EQ(model.All("/INIVEL/TRA").at(0).Id("Skew_id"), fixed.id());
  // The third node's frame moves with the nodes of the converted system 5, and the fourth node's
  // skew stands where those nodes start.
  const std::vector<Target> frames = model.All("/FRAME/MOV");
  ASSERT_THAT(frames, SizeIs(1));
  EXPECT_THAT(frames[0], HasValues({{"N1", 1}, {"N2", 2}, {"N3", 3}}));
  const IdList skews = model.All("/TH/NODE").at(0).Ids("skew_ID");
  ASSERT_THAT(skews, SizeIs(4));
  EXPECT_THAT(IdList(skews.begin(), skews.begin() + 3),
              ElementsAre(moving.id(), fixed.id(), frames[0].id()));
  const Target at_start = model.Find("/SKEW", skews[3]);
  EXPECT_EQ(at_start.keyword(), "/SKEW/FIX");
  EXPECT_THAT(at_start, HasValues({{"Ox", 0}, {"X1", -1}, {"Y1", 0}, {"Z2", 1}}));
  EXPECT_THAT(skews[3], testing::Gt(6u));
}

// A field left blank, or past the end of a short line, has the value that its descriptor gives
// it, on the way to the starter too; a written 0 takes it as well, as LS-DYNA reads a 0.
TEST(Defaults, FillTheFieldsThatTheDeckLeavesBlank) {
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,1,6\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ELASTIC\n6,1.0,2.0,0.3\n*DEFINE_CURVE\n9\n0,1\n1,1\n"
      "*MAT_ADD_THERMAL_EXPANSION\n1,9\n"
      "*MAT_ADD_THERMAL_EXPANSION\n         2         9       0.0\n"
      "*CONTROL_TERMINATION\n1.0\n*CONTROL_TERMINATION\n2.0,,,,0.0\n");
  model.Convert();
  const auto expansion = [&](uint32_t part) {
    return model.Find("/MAT", model.Find("/PART", part).Id("mat_ID"))
        .Ref(Maybe("SUBGRP_THERM_STRESS"));
  };
  EXPECT_THAT(expansion(1), HasValues({{"Fscale_x", 1}, {"Fscale_y", 1}, {"Fscale_z", 1}}));
  EXPECT_THAT(expansion(2), HasValues({{"Fscale_x", 1}, {"Fscale_y", 1}}));
  EXPECT_THAT(model.All("/STOP").at(0), HasValues({{"DeltaMmax", 1e8}}));
  EXPECT_THAT(model.All("/STOP").at(1), HasValues({{"DeltaMmax", 1e8}}));
}

TEST(RigidBodies, ReadEveryCardThatTheirOptionsAdd) {
  const std::string inertia = "1.0,2.0,3.0,4.0,0,5\n11,12,13,14,15,16\n21,22,23,24,25,26\n";
  Model model(NodesOnTwoRows(9) + "*CONSTRAINED_NODAL_RIGID_BODY_SPC_INERTIA_TITLE\nram\n1,0,0,3\n" +
              "1.0,7,7,4,0.5\n" + inertia + "1,0,0,0,1,0,0\n" +
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n2,0,0,5\n" + inertia +
              "*CONSTRAINED_NODAL_RIGID_BODY_OVERRIDE_THERMAL\n3,0,0,6\n1,0,1\n2\n");
  Conversion& conversion = model.conversion();
  const Source spc = conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 1);
  EXPECT_EQ(spc.title(), "ram");
  EXPECT_THAT(spc, HasValues({{"PNODE", 3},
                              {"CMO", 1},
                              {"CON1", 7},
                              {"SPCNID", 4},
                              {"XSPC", 0.5},
                              {"TM", 4},
                              {"NODEID", 5},
                              {"IZZ", 16},
                              {"VRZ", 26},
                              {"XL", 1},
                              {"YLIP", 1}}));
  // Without a local inertia the plain option ends with its velocities.
  EXPECT_THAT(conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 2),
              HasValues({{"PNODE", 5}, {"IXX", 11}, {"VTX", 21}, {"XL", 0}}));
  EXPECT_THAT(conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 3),
              HasValues({{"PNODE", 6}, {"ICNT", 1}, {"IPSM", 1}, {"IDTHRM", 2}}));
}

TEST(RigidBodies, ThatShareNodesAreMergedUnderTheLowestId) {
  Model model(NodesOnTwoRows(9) + "*CONSTRAINED_NODAL_RIGID_BODY\n1\n");
  Conversion& conversion = model.Convert().conversion();
  const Source nodal = conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", 1);
  for (const auto& [id, nodes] :
       std::map<uint32_t, IdList>{{2, {1}}, {5, {1, 2}}, {7, {8}}, {9, {3, 4}}, {12, {2, 3}}}) {
    const Target body = conversion.Create("/RBODY", "", id).Refer("node_ID", "/NODE", 100 + id);
    body.Refer("grnd_ID", SetBuilder(conversion, "").Add("NODE", nodes).set());
    if (id != 2) body.LogFrom(nodal);
  }
  EXPECT_THAT(RigidBodyIndex(conversion).MainNodesOf({2, 1, 9}), ElementsAre(102, 105, 112));
  ConvertRigidBodyMerges(conversion);
  ASSERT_EQ(model.All("/MERGE/RBODY").size(), 1u);
  const Target merge = model.All("/MERGE/RBODY")[0];
  EXPECT_EQ(merge.title(), "MERGE_RBODY_5_12");
  EXPECT_THAT(merge.Ids("Main_ID"), ElementsAre(5, 5));
  EXPECT_THAT(merge.Ids("Secon_ID"), ElementsAre(9, 12));
}

TEST(RunName, FillsOnlyTheEmptyNamesOfRunAndBeginCards) {
  Model model(NodesOnTwoRows(1));
  Conversion& conversion = model.conversion();
  const Target run = conversion.Create("/RUN"), begin = conversion.Create("/BEGIN");
  const Target named = conversion.Create("/BEGIN").Set("Runname", "kept");
  ConvertBeginCard(conversion, "deck");
  EXPECT_EQ(run.Text("RunName") + " " + begin.Text("Runname") + " " + named.Text("Runname"),
            "deck deck kept");
}

TEST(RunName, IsTheDeckNameWithoutItsLastExtension) {
  const Model model("");  // for the configuration
  const test::ScratchDirectory directory;
  for (const auto& [deck_name, run_name] : {std::pair{"my.deck.k", "my.deck"},
                                            {"crash.k.gz", "crash"},
                                            {"plain", "plain"},
                                            {".k", ".k"},
                                            {"model.gz", "model"}}) {
    const auto deck = sdi::BuildDynaModelView(directory.Write(deck_name, "*KEYWORD\n*END\n"));
    const auto target = sdi::CreateEmptyBlockModelView();
    zwReaderMessageList messages;
    DynaToQrn converter(deck.get(), target.get(), directory.PathOf(deck_name), &messages);
    converter.Convert();
    std::string written;
    for (const sdi::EntityRead& begin : sdi::SelectionRead(target.get(), "/BEGIN")) {
      begin.GetValue(sdi::AttributeKey("Runname"), written);
    }
    EXPECT_EQ(written, run_name) << deck_name;
  }
}

TEST(Elements, TakeTheKeywordThatTheirNodesAndMaterialsCallFor) {
  std::string solid20 = "*ELEMENT_SOLID_H20\n7,3\n";
  for (int node = 1; node <= 20; ++node) solid20 += Printf(node % 10 == 0 ? "%d\n" : "%d,", node);
  Model model(NodesOnTwoRows(20) +
              "*PART\nbelt\n1\n*PART\nsph\n2\n*PART\nweld\n3,0,7\n*PART\nbare\n4\n"
              "*PART\nnull\n5,0,9\n*MAT_SPOTWELD\n7,7.8,210.0\n*MAT_NULL\n9,1.0\n"
              "*ELEMENT_SEATBELT\n1,1,1,2\n2,1,1,2,0,0.0,3,4\n3,1,1,2,0,0.0,3,0\n"
              "*ELEMENT_SPH\n20,2,0.5\n" +
              solid20 + "*ELEMENT_BEAM\n4,3,1,2,3\n5,4,1,2,3\n6,5,1,2,3\n");
  model.Convert();
  EXPECT_THAT(model.NodesOf("/SPRING", 1), ElementsAre(1, 2));
  EXPECT_THAT(model.NodesOf("/SHELL", 2), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(model.NodesOf("/SPRING", 3), ElementsAre(1, 2));
  EXPECT_THAT(model.Find("/SPHCEL", 20), HasValues({{"MASS", 0.5}}));
  EXPECT_EQ(model.NodesOf("/BRIC20", 7).size(), 20u);
  // A weld's beam is a spring on all its nodes; without a section the others stay beams.
  EXPECT_THAT(model.NodesOf("/SPRING", 4), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/BEAM", 5), ElementsAre(1, 2, 3));
  EXPECT_THAT(model.NodesOf("/BEAM", 6), ElementsAre(1, 2, 3));
}

TEST(OutputRequests, ListTheSpringsAndTheFixedNodes) {
  Model model(NodesOnTwoRows(3) +
              "*PART\ns\n1,0,1\n*PART\nn\n2,0,2\n*MAT_S01\n1,5.0\n*MAT_NULL\n2,1.0\n"
              "*ELEMENT_DISCRETE\n4,1,1,2\n5,2,1,2\n6,1,2,3\n*DATABASE_DEFORC\n1.0\n*DATABASE_"
              "SPCFORC\n1.0\n");
  Conversion& conversion = model.Convert().conversion();
  EXPECT_THAT(model.All("/TH/SPRING").at(0).Ids("elem_ID"), ElementsAre(4, 6));
  EXPECT_THAT(model.All("/TH/NODE"), IsEmpty());
  for (const IdList& nodes : {IdList{3, 1}, {1}}) {
    conversion.Create("/BCS").Refer("grnod_ID",
                                    SetBuilder(conversion, "").Add("NODE", nodes).set());
  }
  ConvertHistoryOutputs(conversion);
  EXPECT_THAT(model.All("/TH/NODE").at(0).Ids("elem_ID"), ElementsAre(1, 3));
}

TEST(OutputRequests, ListTheSpringsOfAMaterialByEitherOfItsNames) {
  Model model(NodesOnTwoRows(3) +
              "*PART\nnumbered\n1,0,1\n*PART\nnamed\n2,0,2\n"
              "*MAT_S07\n1,10.0,5.0,0.1\n*MAT_SPRING_MAXWELL\n2,10.0,5.0,0.1\n"
              "*ELEMENT_DISCRETE\n4,1,1,2\n5,2,2,3\n*DATABASE_DEFORC\n1.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/SPRING").at(0).Ids("elem_ID"), ElementsAre(5, 4));
}

// A material or part that the deck gives twice under one id lists its springs once.
TEST(OutputRequests, ListTheSpringsOfARepeatedMaterialOrPartOnce) {
  Model model(NodesOnTwoRows(3) +
              "*PART\np\n1,0,7\n*PART\nq\n1,0,7\n*MAT_SPRING_ELASTIC\n7,100.0\n"
              "*MAT_SPRING_ELASTIC\n7,100.0\n*ELEMENT_DISCRETE\n4,1,1,2\n*DATABASE_DEFORC\n1.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/TH/SPRING").at(0).Ids("elem_ID"), ElementsAre(4));
}

TEST(OutputRequests, ListSpotWeldsByElementKindAndDiscreteBeams) {
  Model model(NodesOnTwoRows(8) +
              "*PART\nweld\n1,0,7\n*PART\nbeam\n2,0,8\n"
              "*MAT_SPOTWELD\n7,7.8,210.0\n*MAT_066\n8,1.0\n0.0\n"
              "*ELEMENT_BEAM\n1,1,1,2\n*ELEMENT_BEAM_ORIENTATION\n2,1,2,3\n0,0,1\n"
              "*ELEMENT_SOLID\n3,1,1,2,3,4,5,6,7,8\n*ELEMENT_SHELL\n4,1,1,2,3,4\n"
              "*ELEMENT_DISCRETE\n5,2,1,2\n"
              "*DATABASE_SWFORC\n1.0\n*DATABASE_DISBOUT\n1.0\n");
  model.Convert();
  std::map<std::string, IdList> groups;
  for (const std::string_view keyword : {"/TH/SPRING", "/TH/BRIC"}) {
    for (const Target& group : model.All(keyword)) groups[group.title()] = group.Ids("elem_ID");
  }
  // A beam with options, or a shell, of a weld's part is no weld.
  EXPECT_EQ(groups,
            (std::map<std::string, IdList>{
                {"TH_BRIC_SWFORC", {3}}, {"TH_SPRING_SWFORC", {1}}, {"TH_SPRING_DISBOUT", {5}}}));
}

TEST(OutputRequests, ListTheSpringsOfJointsAndTheNodesOfPrescribedMotions) {
  Model model(NodesOnTwoRows(4) + "*DATABASE_JNTFORC\n1.0\n*DATABASE_BNDOUT\n1.0\n");
  Conversion& conversion = model.conversion();
  ConvertDiscreteSprings(conversion);
  EXPECT_THAT(model.All("/TH/SPRING"), IsEmpty());
  const Target joint =
      conversion.Create("/PROP/TYPE45", "CONSTRAINED_JOINT_SPHERICAL").Set("Type", 1);
  const Target part =
      conversion.Create("/PART", "CONSTRAINED_JOINT_SPHERICAL").Refer("prop_ID", joint);
  for (const uint32_t id : {7, 9}) {
    const Target spring = conversion.Create("/SPRING", "", id).Refer("part_ID", part);
    spring.ReferAll("node_ID", "/NODE", {1, 2});
  }
  ConvertDiscreteSprings(conversion);
  EXPECT_THAT(model.All("/TH/SPRING").at(0).Ids("elem_ID"), ElementsAre(7, 9));

  for (const IdList& nodes : {IdList{4, 2}, {2, 3}}) {
    conversion.Create("/IMPVEL").Refer("grnod_ID",
                                       SetBuilder(conversion, "").Add("NODE", nodes).set());
  }
  conversion.Create("/IMPDISP").Refer("Gnod_id", SetBuilder(conversion, "").Add("NODE", {1}).set());
  ConvertHistoryOutputs(conversion);
  const Target reactions = model.All("/TH/NODE").at(0);
  EXPECT_EQ(reactions.title(), "TH_NODE_BNDOUT");
  EXPECT_THAT(reactions.Ids("elem_ID"), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(reactions, HasValues({{"idsmax", 4}, {"Number_Of_Variables", 6}}));
}

TEST(OutputRequests, ListTheReactionsAtTheNodesOfAPrescribedFinalGeometry) {
  Model model(NodesOnTwoRows(3) +
              "*DEFINE_CURVE\n1\n0,0\n1,1\n*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n1,1\n"
              "2,1.0,1.0,0.0\n*BOUNDARY_PRESCRIBED_MOTION_NODE\n3,1,2,1,1.0\n"
              "*DATABASE_BNDOUT\n1.0\n");
  ASSERT_THAT(model.Convert().All("/TH/NODE"), SizeIs(1));
  EXPECT_THAT(model.All("/TH/NODE")[0].Ids("elem_ID"), ElementsAre(2, 3));
}

TEST(RigidBodies, ThatAMaterialAsksForAreMade) {
  Model model(NodesOnTwoRows(1) + "*MAT_RIGID\n2,1,210,.3\n0\n0\n*SECTION_SOLID\n1\n*PART\nram\n1,1,2\n");
  EXPECT_THAT(model.Convert().MessageNumbers(), IsEmpty());
  ASSERT_EQ(model.All("/RBODY").size(), 1u);
  EXPECT_EQ(model.All("/RBODY")[0].title(), "rigid_PART_1");
}

TEST(OutputRequests, AddTheTemperatureOnce) {
  Model model(NodesOnTwoRows(1) + "*DATABASE_TPRINT\n1.0\n");
  Conversion& conversion = model.Convert().conversion();
  const Target nodes = TimeHistory{"/TH/NODE", "nodes", "/NODE"}.Create(conversion, {1});
  ConvertPrintOutputs(conversion);
  ConvertPrintOutputs(conversion);
  EXPECT_THAT(nodes.Texts("var"), ElementsAre("DEF", "TEMP"));
  EXPECT_THAT(model.All("/ANIM/ELEM").at(0), HasValues({{"TEMP", 1}}));
}

TEST(OutputRequests, OfADeckListReactionsAndAddTheTemperatureToEveryNodeHistory) {
  Model model(NodesOnTwoRows(3) +
              "*BOUNDARY_SPC_NODE\n3,0,1,1,1\n1,0,1\n*SET_NODE_LIST\n7\n2,3\n"
              "*BOUNDARY_SPC_SET\n7,0,0,1\n*DATABASE_HISTORY_NODE\n2\n"
              "*DATABASE_SPCFORC\n1.0\n*DATABASE_BNDOUT\n1.0\n*DATABASE_TPRINT\n1.0\n");
  model.Convert();
  std::map<std::string, std::vector<std::string>> variables;
  for (const Target& group : model.All("/TH/NODE")) variables[group.title()] = group.Texts("var");
  // The history of node 2, and the reactions.
  ASSERT_THAT(variables, SizeIs(2));
  ASSERT_TRUE(variables.contains("TH_NODE_SPCFORC"));
  // No prescribed motion: the request for their reactions lists nothing and makes no group.
  EXPECT_FALSE(variables.contains("TH_NODE_BNDOUT"));
  EXPECT_THAT(variables["TH_NODE_SPCFORC"],
              ElementsAre("REACX", "REACY", "REACZ", "REACXX", "REACYY", "REACZZ", "TEMP"));
  for (const auto& [title, names] : variables) {
    EXPECT_EQ(std::ranges::count(names, "TEMP"), 1) << title;
  }
  for (const Target& group : model.All("/TH/NODE")) {
    if (group.title() == "TH_NODE_SPCFORC") {
      EXPECT_THAT(group.Ids("elem_ID"), ElementsAre(1, 2, 3));
      EXPECT_THAT(group, HasValues({{"idsmax", 3}, {"Number_Of_Variables", 7}}));
    }
  }
  EXPECT_THAT(model.All("/ANIM/NODA"), SizeIs(1));
}
TEST(Kit, ReadsTheResultAsTheStarterDoesAndFailsOnNamesThatAreNotDeclared) {
  Model model("*PART\nhood\n17,3,5\n*SECTION_SHELL\n3\n1.0\n*MAT_ELASTIC\n5,7.8,210.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.Find("/PART", 17), HasValues({{"mat_ID", 5}, {"prop_ID", 3}}));
  EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"RHO_I", 7.8}, {"E", 210}, {"Nu", 0.3}}));
  // A misspelt name reads 0 through the exports: the kit must not let it pass for a value.
  EXPECT_NONFATAL_FAILURE(EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"Young", 0}})), "Young");
  EXPECT_NONFATAL_FAILURE(model.Find("/PART", 17).Real("thickness"), "thickness");
  EXPECT_NONFATAL_FAILURE(model.Find("/MAT", 5).Text("E"), "\"E\"");
  EXPECT_EQ(model.Find("/PART", 17).Get<double>(Maybe("thickness")), 0);
}

TEST(Kit, FailsOnDanglingReferencesAndRepeatedIds) {
  Model model("*PART\nhood\n17,3,5\n*SECTION_SHELL\n3\n1.0\n*MAT_ELASTIC\n5,7.8,210.0,0.3\n");
  model.Convert();
  model.Find("/PART", 17).Refer("mat_ID", "/MAT", 99);
  EXPECT_NONFATAL_FAILURE(model.Check(), "refers to nothing: 99");
  model.Find("/PART", 17).Refer("mat_ID", "/MAT", 5);
  model.conversion().Create("/MAT/LAW1", "", 7).Renumber(5);
  EXPECT_NONFATAL_FAILURE(model.Check(), "the id occurs twice");
}

TEST(Kit, FailsOnIdsOfNodesAndElementsThatTheModelLacks) {
  Model model(NodesOnTwoRows(2));
  model.Convert();
  Conversion& conversion = model.conversion();
  // Each in turn, and taken away again.
  const Target nodes = SetBuilder(conversion, "nodes").Add("NODE", {1, 99}).set();
  EXPECT_NONFATAL_FAILURE(model.Check(), "lists /NODE 99");
  nodes.Remove();
  const Target solids = SetBuilder(conversion, "solids").Add("SOLID", {98}).set();
  EXPECT_NONFATAL_FAILURE(model.Check(), "lists /BRICK 98");
  solids.Remove();
  // Ranges select what is there, and name nothing.
  SetBuilder(conversion, "range").AddRanges("NODE", {1}, {99}, {1});
  model.Check();
  conversion.Create("/ACCEL", "", 1).Refer("Node", "/NODE", 97);
  EXPECT_NONFATAL_FAILURE(model.Check(), "refers to nothing: 97");
}

TEST(SetsToGroups, RunOnlyWhenTheDriverIsAskedTo) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const auto source = sdi::BuildDynaModelView(
      directory.Write("sets.k", "*KEYWORD\n*NODE\n1,0,0,0\n" + kUnitsCard + "*END\n"));
  for (const bool on : {false, true}) {
    const auto target = sdi::CreateEmptyBlockModelView();
    {
      Conversion conversion(*source, *target, nullptr);
      SetBuilder(conversion.Create("/SET/GENERAL", "", 4)).Add("NODE", {1});
    }
    zwReaderMessageList messages;
    DynaToQrn converter(source.get(), target.get(), "sets.k", &messages);
    converter.convert_sets_to_groups = on;
    converter.Convert();
    Conversion conversion(*source, *target, nullptr);
    std::vector<std::string> keywords;
    for (const char* kind : {"/SET", "/GRNOD"}) {
      for (const Target& set : conversion.Targets(kind)) {
        keywords.push_back(set.keyword() + " " + std::to_string(set.id()));
      }
    }
    EXPECT_THAT(keywords, ElementsAre(on ? "/GRNOD/NODE 4" : "/SET/GENERAL 4"));
    EXPECT_TRUE(messages.empty());
  }
}

TEST(Driver, ConvertsNothingWithoutBothModelsAndCanLeaveTheNodesOut) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const auto source = sdi::BuildDynaModelView(
      directory.Write("deck.k", "*KEYWORD\n*NODE\n1,0,0,0\n*PART\np\n3\n*END\n"));
  const auto target = sdi::CreateEmptyBlockModelView();
  for (DynaToQrn converter : {DynaToQrn(nullptr, target.get(), "deck.k", nullptr),
                              DynaToQrn(source.get(), nullptr, "deck.k", nullptr)}) {
    converter.Convert();
    EXPECT_THAT(converter.GetConversionLog().Records(), IsEmpty());
  }
  DynaToQrn converter(source.get(), target.get(), "deck.k", nullptr);
  converter.skip_nodes = true;
  converter.Convert();
  Conversion conversion(*source, *target, nullptr);
  EXPECT_TRUE(conversion.Targets("/NODE").empty());
  const Target part = conversion.FindTarget("/PART", 3);
  ASSERT_TRUE(part);
  EXPECT_THAT(converter.GetConversionLog().SourcesOf(part), SizeIs(1));
}

}  // namespace
}  // namespace quarion::sdiD2Q
