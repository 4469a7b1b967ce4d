#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A stop angle of a joint, in degrees, as the block joint takes it.
constexpr double kDegree = std::numbers::pi / 180;

using test::HasValues;
using test::kOtherUnits;
using test::Model;
using test::MovedPoints;
using test::UnitRatios;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

// Two unit squares of material 7, which kParts lacks: part 2's nodes 5 to 8 stand on part 1's
// nodes 1 to 4, so that a joint of nodes 1 and 5 holds its pair at one point, as LS-DYNA's does.
const std::string kParts =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,0\n6,1,0,0\n7,1,1,0\n8,0,1,0\n"
    "*PART\nlower\n1,1,7\n*PART\nupper\n2,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n";
const std::string kMesh = kParts + "*MAT_ELASTIC\n7,7.8e-9,210000.0,0.3\n";

/// The fields that the conversion told as not converted (22, or 50 where the model changes), or
/// as a blank node of a joint's pair (223), in the order told; any other message fails.
std::vector<std::string> ToldFields(const Model& model) {
  std::vector<std::string> fields;
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_TRUE(number == 22u || number == 50u || number == 223u) << text;
    const size_t field = text.find("the field ") + 10;
    fields.push_back(text.substr(field, text.find(' ', field) - field));
  }
  return fields;
}

TEST(Contacts, TellOnlyForceUpdatesSparserThanEveryCycle) {
  // FRCFRQ 1, and the 0 that decks write for it, are what the interface does.
  for (const auto& [frcfrq, told] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"0", false}, {"1", false}, {"5", true}}) {
    SCOPED_TRACE(frcfrq);
    Model model(kMesh + "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE\n1,2,3,3\n\n\n0,,,,,,," + frcfrq +
                "\n");
    model.Convert();
    EXPECT_EQ(model.ToldFields(),
              told ? std::vector<std::string>{"FRCFRQ"} : std::vector<std::string>{});
    EXPECT_TRUE(model.Find("/INTER", 1));
  }
}

// A contact that repeats an id takes one that no contact of the deck has, and is told with the id
// it took: the next free id would be a later contact's, which would lose it without a word.
TEST(Contacts, ThatRepeatAnIdAreToldWithTheIdTheyTake) {
  const std::string contact = "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n%d\n1,2,3,3\n";
  Model model(kMesh + Printf(contact, 4) + Printf(contact, 4) + Printf(contact, 5) +
              Printf(contact, 4));
  model.Convert();
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(23));
  EXPECT_EQ(model.Messages()[0].second,
            "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID 4 is defined more than once; the first is at "
            "line 26 of deck.k, and this one is converted as /INTER/TYPE25 6. They are 4 at line "
            "29 (converted as /INTER/TYPE25 6) and 4 at line 35 (converted as /INTER/TYPE25 7).");
  EXPECT_EQ(model.ConvertedFrom("*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID", 5).id(), 5u);
}

TEST(Contacts, SurfaceToSurfaceOfPartsBecomesType25WithSetsOfItsParts) {
  Model model(kMesh +
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n5,Door contact\n1,2,3,3\n"
              "0.3,0.2,0.1,,,,1.5,-3\n2,,0.5\n");
  model.Convert();
  // The interface scales both sides' penalties by the main side's 1, where LS-DYNA scales the
  // secondary side's by 2.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(50));
  const Target interface = model.Find("/INTER", 5);
  ASSERT_TRUE(interface);
  EXPECT_EQ(interface.keyword(), "/INTER/TYPE25");
  EXPECT_EQ(interface.title(), "Door contact");
  EXPECT_THAT(interface, HasValues({{"Idel", 1},
                                    {"Inacti", 5},
                                    {"IGAP", 5},
                                    {"Istf", 2},
                                    {"THICK_S", 0.5},
                                    {"THICK_M", 0},
                                    {"Stfac", 1},
                                    {"Gap_scale", 1},
                                    {"Gap_max_s", 0},
                                    {"Fric", 0.2},
                                    {"C5", 0.1},
                                    {"C6", -0.1},
                                    {"Ifric", 2},
                                    {"Tstart", 1.5},
                                    {"Tstop", 3},
                                    {"STFAC_MDT", 0.05}}));
  const Target secondary = interface.Ref("secondaryentityids");
  EXPECT_EQ(secondary.title(), "surf_ID1_Door contact");
  EXPECT_THAT(GetListedIds(secondary, "PART"), ElementsAre(1));
  EXPECT_THAT(GetListedIds(interface.Ref("mainentityids"), "PART"), ElementsAre(2));
  EXPECT_THAT(model.Report(), HasSubstr("surf_ID1_Door contact"));

  const std::vector<Target> histories = model.All("/TH/INTER");
  ASSERT_EQ(histories.size(), 1u);
  EXPECT_EQ(histories[0].Ids("Obj"), IdList{5});
}

std::vector<Source> TiebreakSources(Model& model) {
  std::vector<Source> sources;
  for (const Source& source :
       model.conversion().Sources("*CONTACT_AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK")) {
    sources.push_back(source);
  }
  return sources;
}

TEST(Contacts, OneWayTiebreakReadsItsOwnCardsAndBecomesType25WithThicknesses) {
  // Option 13 brings the two fracture cards; the filter card and the optional card A follow.
  Model model(kMesh +
              "*CONTACT_AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_ID\n7,Bonded seam\n"
              "1,2,3,3\n0.3,0.2\n1,1,0.4,0.6\n13,10.0,20.0,2.0,,,0.5,3.0e4\n"
              "1.0,2.0,0.1,30.0,40.0,0.2,0.7,0\n5.0,6.0,0.3,50.0,60.0,0.4,0.8,0\n0.25\n"
              "1,0.2,,,,4\n");
  model.Convert();
  // The interface slides, which is an error; each value of the tiebreak cards is told, once.
  const auto messages = model.Messages();
  ASSERT_THAT(messages, testing::SizeIs(21));
  EXPECT_EQ(messages[0].first, 50u);
  EXPECT_EQ(messages[0].second,
            "*CONTACT_AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_ID 7 (Bonded seam): the field "
            "OPTION is not converted, and the model behaves otherwise without it: its "
            "bonded sides slide, since the interface has no bond that fails (the card is made as "
            "/INTER/TYPE25).");
  EXPECT_THAT(model.WarningNumbers(), testing::AllOf(testing::SizeIs(20), testing::Each(22u)));
  const std::vector<Source> contacts = TiebreakSources(model);
  ASSERT_EQ(contacts.size(), 1u);
  const Source& contact = contacts[0];
  EXPECT_EQ(contact.Int("TIEBREAK_OPTION"), 13);
  EXPECT_EQ(contact.Real("NFLS"), 10.0);
  EXPECT_EQ(contact.Real("PARAM"), 2.0);
  EXPECT_EQ(contact.Real("CN"), 3.0e4);
  EXPECT_EQ(contact.Real("T1"), 40.0);
  EXPECT_EQ(contact.Real("G2C_0"), 5.0);
  EXPECT_EQ(contact.Real("FG2"), 0.8);
  EXPECT_EQ(contact.Real("RFILTF"), 0.25);
  EXPECT_EQ(contact.Int("LSDYNA_SOFT"), 1);
  EXPECT_EQ(contact.Int("LSDYNA_DEPTH"), 4);

  const Target interface = model.Find("/INTER", 7);
  ASSERT_TRUE(interface);
  EXPECT_EQ(interface.keyword(), "/INTER/TYPE25");
  EXPECT_EQ(interface.title(), "Bonded seam");
  EXPECT_THAT(interface,
              HasValues({{"IGAP", 5}, {"THICK_S", 0.4}, {"THICK_M", 0.6}, {"Fric", 0.2}}));
  EXPECT_THAT(GetListedIds(interface.Ref("secondaryentityids"), "PART"), ElementsAre(1));
  EXPECT_THAT(GetListedIds(interface.Ref("mainentityids"), "PART"), ElementsAre(2));

  // Other options have no fracture cards: the filter card follows the option's card. The MPP
  // card comes first.
  Model plain(kMesh +
              "*CONTACT_AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_MPP\n1,150\n1,2,3,3\n\n\n"
              "2,10.0,20.0\n0.5\n");
  plain.Convert();
  // The option 2 bond, NFLS, SFLS and the filter (PARAM is left at its default, which asks for
  // nothing), and its MPP card ignores first penetrations, which is told too.
  EXPECT_THAT(plain.MessageNumbers(), ElementsAre(22, 50, 22, 22, 22));
  const std::vector<Source> second = TiebreakSources(plain);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].Int("TIEBREAK_OPTION"), 2);
  EXPECT_EQ(second[0].Real("PARAM"), 1.0);
  EXPECT_EQ(second[0].Real("RFILTF"), 0.5);
  EXPECT_EQ(second[0].Int("BCKT"), 150);
  EXPECT_EQ(plain.All("/INTER/TYPE25").size(), 1u);
}

TEST(Contacts, SidesFindTheSetOfTheirKindAmongSetsThatShareAnId) {
  Model model(kMesh +
              "*SET_NODE_LIST\n3\n1,2\n*SET_PART_LIST\n3\n2\n*SET_SHELL_LIST\n3\n1\n"
              "*SET_SEGMENT\n3\n5,6,7,8\n*SET_NODE_LIST_GENERATE\n4\n5,8\n"
              "*CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID\n1\n3,3,4,0\n0.0\n0.0\n"
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n2\n3,3,2,1\n0.0\n0.0\n"
              "*CONTACT_NODES_TO_SURFACE_ID\n3\n4,3,4,6\n0.0\n0.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const auto set_of = [&](uint32_t contact, const char* side) {
    return model.Find("/INTER", contact).Ref(side);
  };
  EXPECT_EQ(set_of(1, "secondaryentityids").id(), model.ConvertedFrom("*SET_NODE_LIST", 3).id());
  EXPECT_EQ(set_of(1, "mainentityids").id(), model.ConvertedFrom("*SET_SEGMENT", 3).id());
  EXPECT_EQ(set_of(2, "secondaryentityids").id(), model.ConvertedFrom("*SET_PART_LIST", 3).id());
  EXPECT_EQ(set_of(2, "mainentityids").id(), model.ConvertedFrom("*SET_SHELL_LIST", 3).id());
  EXPECT_THAT(GetSetNodeIds(model.conversion(), set_of(1, "secondaryentityids")),
              ElementsAre(1, 2));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), set_of(2, "secondaryentityids")),
              ElementsAre(5, 6, 7, 8));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), set_of(3, "secondaryentityids")),
              ElementsAre(5, 6, 7, 8));
  // Every part but those of the part set 3.
  const Target all_but = set_of(3, "mainentityids");
  EXPECT_TRUE(all_but.title().starts_with("surf_ID2_"));
  EXPECT_THAT(GetSetPartIds(model.conversion(), all_but), ElementsAre(1));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), all_but), ElementsAre(1, 2, 3, 4));
}

struct TiedCase {
  std::string keyword, thicknesses;
  double search;
};

TEST(Contacts, TiedContactsSearchAsFarAsTheirThicknessesReach) {
  const TiedCase cases[] = {
      {"TIED_NODES_TO_SURFACE", "1,1,1.0,2.0", 1.8},
      {"TIED_NODES_TO_SURFACE", "1,1,1.0,-2.0", 0},
      // A side without a thickness gives no distance either.
      {"TIED_NODES_TO_SURFACE", "1,1,1.0,0", 0},
      {"TIED_NODES_TO_SURFACE", "1,1,0,2.0", 0},
      {"TIED_SHELL_EDGE_TO_SURFACE", "1,1,-1.0,0", 0},
      {"TIED_SHELL_EDGE_TO_SURFACE", "1,1,0,-2.0", 0},
      {"TIED_SHELL_EDGE_TO_SURFACE", "1,1,-1.0,-2.0", 1.8},
      {"TIED_SHELL_EDGE_TO_SOLID_BEAM_OFFSET", "1,1,1.0,1.0,0,2", 1.8},
      {"TIED_SURFACE_TO_SURFACE", "1,1,-1.0,3.0", 2.0},
      {"SPOTWELD", "1,1,1.0,2.0", 0},
      // The forms with options are the contacts they name.
      {"TIED_SHELL_EDGE_TO_SURFACE_OFFSET", "1,1,1.0,2.0", 1.8},
      {"TIED_SHELL_EDGE_TO_SURFACE_BEAM_OFFSET", "1,1,-1.0,-2.0", 1.8},
      {"TIED_NODES_TO_SURFACE_OFFSET", "1,1,1.0,2.0", 1.8},
      {"TIED_SURFACE_TO_SURFACE_OFFSET", "1,1,-1.0,3.0", 2.0},
      {"SPOTWELD_WITH_TORSION", "1,1,1.0,2.0", 0},
  };
  for (const TiedCase& tied : cases) {
    SCOPED_TRACE(tied.keyword + " " + tied.thicknesses);
    Model model(kMesh + "*CONTACT_" + tied.keyword + "_ID\n8\n0,0,3,3\n0.0\n" + tied.thicknesses +
                "\n");
    model.Convert();
    const Target interface = model.Find("/INTER", 8);
    EXPECT_EQ(interface.keyword(), "/INTER/TYPE2");
    EXPECT_THAT(
        interface,
        HasValues({{"Ignore", 2}, {"Idel2", 1}, {"Spotflag", 27}, {"dsearch", tied.search}}));
    // No secondary side is every part; no main side is none.
    EXPECT_EQ(interface.Ref("secondaryentityids").Text(At("KEY_type", 0)), "ALL");
    EXPECT_EQ(interface.Id("mainentityids"), 0u);
    // A spot weld's search takes no thickness: those that the deck gives are told.
    const bool is_weld = tied.keyword.starts_with("SPOTWELD");
    EXPECT_THAT(model.ToldFields(),
                ElementsAreArray(is_weld ? std::vector<std::string>{"SAST", "SBST"}
                                         : std::vector<std::string>{}));
  }
}

// A tiebreak of nodes is a tie until its failure forces: the tie that it becomes never lets go,
// which is an error for each contact that gives a force, at the first it gives.
TEST(Contacts, TiebreaksOfNodesThatWouldLetGoAreErrors) {
  const std::pair<std::string, std::vector<std::string>> kCases[] = {
      {"", {}},
      {"0.0,0.0\n", {}},
      {"150.0,80.0,2,2\n", {"NFLF", "SFLF", "NEN", "MES"}},
      {"0.0,80.0\n", {"SFLF"}},
  };
  // The first force is named by the error, and the rest of the card is told.
  for (const std::string keyword : {"TIEBREAK_NODES_TO_SURFACE", "TIEBREAK_NODES_ONLY"}) {
    for (const auto& [failure, told] : kCases) {
      SCOPED_TRACE(keyword + " " + failure);
      Model model(kMesh + "*CONTACT_" + keyword + "_ID\n8\n0,0,3,3\n0.0\n0.0\n" + failure);
      model.Convert();
      EXPECT_EQ(model.Find("/INTER", 8).keyword(), "/INTER/TYPE2");
      EXPECT_EQ(model.ToldFields(),
                std::vector<std::string>(told.begin() + (told.empty() ? 0 : 1), told.end()));
      if (told.empty()) {
        EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
        continue;
      }
      ASSERT_THAT(model.ErrorNumbers(), ElementsAre(50));
      EXPECT_EQ(model.Messages()[0].second,
                "*CONTACT_" + keyword + "_ID 8: the field " + told.front() +
                    " is not converted, and the model behaves otherwise without it: its tied "
                    "nodes never let go, since the block tie has no failure (the card is made "
                    "as /INTER/TYPE2).");
    }
  }
}

// A tiebreak of nodes that fails slides with its friction in LS-DYNA; the tie that it becomes
// never lets go and has no friction, which is told. One that cannot fail never slides.
TEST(Contacts, TiebreaksOfNodesThatCanFailTellTheFrictionTheyWouldSlideWith) {
  for (const std::string keyword : {"TIEBREAK_NODES_TO_SURFACE", "TIEBREAK_NODES_ONLY"}) {
    for (const std::string failure : {"150.0\n", "0.0\n"}) {
      SCOPED_TRACE(keyword + " " + failure);
      Model model(kMesh + "*CONTACT_" + keyword + "_ID\n8\n0,0,3,3\n0.3,0.2,0.1,5.0\n,,,,,,1.5\n" +
                  failure);
      model.Convert();
      EXPECT_EQ(model.Find("/INTER", 8).keyword(), "/INTER/TYPE2");
      const bool fails = failure != "0.0\n";
      const std::vector<std::string> friction = {"FS", "FD", "DC", "VC", "FSF"};
      EXPECT_EQ(model.ToldFields(), fails ? friction : std::vector<std::string>());
      EXPECT_EQ(model.ErrorNumbers(), fails ? std::vector<uint32_t>{50} : std::vector<uint32_t>());
    }
  }
  // Without friction, it slides freely once it has failed.
  Model frictionless(kMesh +
                     "*CONTACT_TIEBREAK_NODES_TO_SURFACE_ID\n8\n0,0,3,3\n0.0\n0.0\n150.0\n");
  frictionless.Convert();
  EXPECT_THAT(frictionless.ToldFields(), IsEmpty());
}

TEST(Contacts, TellStiffnessOptionsThatTheInterfaceHasNot) {
  // Penalty (0), soft constraint (1) and segments (2) are converted; the forming constraint (4)
  // and the rigid-body treatment (6) are told.
  for (const auto& [soft, told] :
       {std::pair{"0", false}, {"1", false}, {"2", false}, {"4", true}, {"6", true}}) {
    SCOPED_TRACE(soft);
    Model model(kMesh + "*SET_PART_LIST\n106\n1\n*SET_PART_LIST\n104\n2\n" +
                "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n8\n106,104,2,2\n0.0\n0.0\n" + soft +
                "\n");
    model.Convert();
    EXPECT_EQ(model.ToldFields(),
              told ? std::vector<std::string>{"SOFT"} : std::vector<std::string>{});
  }
}

// A tie of surfaces that fails lets go where the tie that it becomes holds for ever: an error,
// and the tie is still made.
TEST(Contacts, TiesOfSurfacesThatFailAreErrors) {
  Model model(kMesh + "*SET_PART_LIST\n106\n1\n*SET_PART_LIST\n104\n2\n" +
              "*CONTACT_TIED_SURFACE_TO_SURFACE_FAILURE_ID\n8\n106,104,2,2\n0.0\n0.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/INTER", 8).keyword(), "/INTER/TYPE2");
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(50));
  EXPECT_EQ(model.Messages()[0].second,
            "*CONTACT_TIED_SURFACE_TO_SURFACE_FAILURE_ID 8: the field of the FAILURE option is "
            "not converted, and the model behaves otherwise without it: its tied nodes never "
            "let go, since the block tie has no failure (the card is made as /INTER/TYPE2).");
  // The failure card is the option's own: quoted, and none of its values read as card A's.
  Model failing(kMesh + "*SET_PART_LIST\n106\n1\n*SET_PART_LIST\n104\n2\n" +
                "*CONTACT_TIED_SURFACE_TO_SURFACE_FAILURE_ID\n8\n106,104,2,2\n0.0\n0.0\n" +
                "3.5,2.5,0.7\n0,0.1,,,,,,3\n");
  failing.Convert();
  ASSERT_THAT(failing.ErrorNumbers(), ElementsAre(50));
  EXPECT_THAT(
      failing.Messages(),
      testing::Contains(testing::Pair(
          50, testing::EndsWith("never let go at its failure card \"3.5,2.5,0.7\", since the "
                                "block tie has no failure (the card "
                                "is made as /INTER/TYPE2)."))));
  // FRCFRQ 3 is card A's, and told; the failure card's 3.5 is no SOFT.
  EXPECT_EQ(failing.ToldFields(), std::vector<std::string>{"FRCFRQ"});
  // Without the option, the tie holds as the deck means it to.
  Model tie(kMesh + "*SET_PART_LIST\n106\n1\n*SET_PART_LIST\n104\n2\n" +
            "*CONTACT_TIED_SURFACE_TO_SURFACE_ID\n8\n106,104,2,2\n0.0\n0.0\n");
  tie.Convert();
  EXPECT_THAT(tie.ErrorNumbers(), IsEmpty());
}

// Each side's thickness and scales count on a one-way contact of surfaces as on a two-way one; a
// tied contact is a penalty that its softer side's scale sets.
TEST(Contacts, ScalesAndThicknessesOfBothSidesReachTheInterface) {
  const std::string kScales = "0.25,0.15\n1.75,1.85,1.10,1.20,1.30,1.40,0.90\n";
  Model model(kMesh + "*SET_PART_LIST\n106\n1\n*SET_PART_LIST\n104\n2\n" +
              "*CONTACT_AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_ID\n8\n106,104,2,2\n" + kScales +
              "*CONTACT_TIED_NODES_TO_SURFACE_OFFSET_ID\n9\n106,104,2,2\n" + kScales +
              "*CONTACT_TIED_SURFACE_TO_SURFACE_ID\n10\n106,104,2,2\n" + kScales);
  model.Convert();
  // The tied contacts' search takes the thicknesses as given: their scales are told. The one
  // scale of both sides is told where LS-DYNA scales each side's penalty by its own.
  EXPECT_THAT(model.ErrorNumbers(), ElementsAre(50, 50));
  EXPECT_THAT(model.ToldFields(), ElementsAre("SFSAT", "SFSBT", "SFSAT", "SFSBT"));
  const Target one_way = model.Find("/INTER", 8);
  ASSERT_TRUE(one_way);
  EXPECT_EQ(one_way.keyword(), "/INTER/TYPE25");
  EXPECT_THAT(one_way, HasValues({{"THICK_S", 1.10},
                                  {"THICK_M", 1.20},
                                  {"THICK_S_SCALE", 1.30},
                                  {"THICK_M_SCALE", 1.40},
                                  {"IGAP", 5},
                                  {"Stfac", 1.75},
                                  {"Gap_scale", 1.35},
                                  {"Fric", 0.9 * 0.15},
                                  {"C5", 0.9 * (0.25 - 0.15)}}));
  for (const uint32_t tied : {9u, 10u}) {
    SCOPED_TRACE(tied);
    const Target interface = model.Find("/INTER", tied);
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface.keyword(), "/INTER/TYPE2");
    EXPECT_THAT(interface, HasValues({{"Stfac", 1.75}}));
  }
}

// The interfaces have one penalty scale for both sides: the softer side's. Where LS-DYNA scales
// each side's by its own (sliding contacts of two sides, ties by offsets) and the two differ, the
// other is a change of the model; a contact or tie by constraints takes no penalty in LS-DYNA.
TEST(Contacts, OnePenaltyScaleForBothSidesTellsTheOtherWhereLsDynaScalesEachSide) {
  struct Case {
    std::string keyword, scales;
    double stfac;
    /// The field told and what the message says of the scales; empty for none.
    std::string told = {}, scales_told = {};
  };
  const Case kCases[] = {
      {"AUTOMATIC_SURFACE_TO_SURFACE", "1.75,1.85", 1.75, "SFSB",
       "SFSA 1.75, where LS-DYNA scales the main side's by SFSB 1.85"},
      {"AUTOMATIC_SURFACE_TO_SURFACE", "0.5,0.25", 0.25, "SFSA",
       "SFSB 0.25, where LS-DYNA scales the secondary side's by SFSA 0.5"},
      {"AUTOMATIC_SURFACE_TO_SURFACE", "0.5,0.5", 0.5},
      // A blank or 0 scale is 1.
      {"AUTOMATIC_SURFACE_TO_SURFACE", "2.0,0", 1, "SFSA",
       "SFSB 1, where LS-DYNA scales the secondary side's by SFSA 2"},
      {"NODES_TO_SURFACE", "0.8,1.2", 0.8, "SFSB",
       "SFSA 0.8, where LS-DYNA scales the main side's by SFSB 1.2"},
      {"TIED_NODES_TO_SURFACE_OFFSET", "0.8,1.2", 0.8, "SFSB",
       "SFSA 0.8, where LS-DYNA scales the main side's by SFSB 1.2"},
      {"TIED_SHELL_EDGE_TO_SURFACE_BEAM_OFFSET", "1.2,0.8", 0.8, "SFSA",
       "SFSB 0.8, where LS-DYNA scales the secondary side's by SFSA 1.2"},
      {"CONSTRAINT_NODES_TO_SURFACE", "0.8,1.2", 0.8},
      {"TIED_NODES_TO_SURFACE", "0.8,1.2", 0.8},
      {"TIED_SURFACE_TO_SURFACE_CONSTRAINED_OFFSET", "0.8,1.2", 0.8},
      {"SPOTWELD", "0.8,1.2", 0.8},
  };
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.keyword + " " + each.scales);
    Model model(kMesh + "*CONTACT_" + each.keyword + "_ID\n8\n1,2,3,3\n0.0\n" + each.scales + "\n");
    model.Convert();
    const Target interface = model.Find("/INTER", 8);
    ASSERT_TRUE(interface);
    EXPECT_THAT(interface, HasValues({{"Stfac", each.stfac}}));
    if (each.told.empty()) {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
      continue;
    }
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(50));
    EXPECT_EQ(model.Messages()[0].second,
              "*CONTACT_" + each.keyword + "_ID 8: the field " + each.told +
                  " is not converted, and the model behaves otherwise without it: the interface "
                  "scales the penalties of both sides by one factor, Stfac, which takes " +
                  each.scales_told + " (the card is made as " + interface.keyword() + ").");
  }
}

// With the segment-based stiffness (SOFT 2), DEPTH chooses whether edges are checked against
// edges; with any other, it is how deep the search looks, which the interface's own search sets.
TEST(Contacts, TheDepthOfASegmentBasedContactChoosesItsEdges) {
  struct Case {
    std::string contact;
    /// Iedge, 0 where it is left unset.
    int iedge;
    std::vector<std::string> told = {};
  };
  const Case kCases[] = {
      {"AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n0.0\n0.0\n2,,,,,25\n", 22},
      {"AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n0.0\n0.0\n1,,,,,3\n", 0},
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n0.0\n0.0\n2,,,,,2\n", 0},
      {"AIRBAG_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n0.0\n2,,,,,3\n", 22},
      {"AIRBAG_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n0.0\n2,,,,,2\n", 0},
      // The eroding single surface takes the segment-based stiffness as the soft constraint's,
      // which is told, and its edges as the other single surfaces do.
      {"ERODING_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n0.0\n0,0,0\n2,,,,,5\n", 22, {"SOFT"}},
      {"ERODING_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n0.0\n0,0,0\n1,,,,,5\n", 0},
      // The general contact takes its edges by its kind; a contact of nodes has none.
      {"AUTOMATIC_GENERAL_ID\n1\n3,,2\n0.0\n0.0\n2,,,,,3\n", 1, {"SOFT", "DEPTH"}},
      {"NODES_TO_SURFACE_ID\n1\n1,2,3,3\n0.0\n0.0\n2,,,,,13\n", 0, {"SOFT", "DEPTH"}},
      {"AUTOMATIC_GENERAL_INTERIOR_ID\n1\n3,,2\n0.0\n0.0\n2,,,,,3\n", 22, {"SOFT"}},
  };
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.contact);
    Model model(kMesh + "*SET_PART_LIST\n3\n1,2\n*CONTACT_" + each.contact);
    model.Convert();
    EXPECT_THAT(model.ToldFields(), ElementsAreArray(each.told));
    const Target interface = model.Find("/INTER", 1);
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface.keyword(), "/INTER/TYPE25");
    if (each.iedge == 0)
      EXPECT_FALSE(test::HasValue(interface, "Iedge"));
    else
      EXPECT_THAT(interface, HasValues({{"Iedge", each.iedge}}));
  }
  // A tie has no edges to check: only its stiffness option is told.
  Model tie(kMesh + "*CONTACT_TIED_NODES_TO_SURFACE_ID\n1\n1,2,3,3\n0.0\n0.0\n2,,,,,3\n");
  tie.Convert();
  EXPECT_THAT(tie.ToldFields(), ElementsAre("SOFT"));
  EXPECT_EQ(tie.Find("/INTER", 1).keyword(), "/INTER/TYPE2");
}

TEST(Contacts, PenaltyFormsWithOptionsBecomeType25) {
  const std::string kForms[] = {
      "AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n2,10.0,20.0\n0.5\n",
      "AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_MPP_ID\n8\n1,150\n1,2,3,3\n0.3,0.2\n1,1,0.5\n",
      "AUTOMATIC_SINGLE_SURFACE_SMOOTH_TITLE\n8,outer\n1,0,3\n0.3,0.2\n1,1,0.5\n",
  };
  for (const std::string& form : kForms) {
    SCOPED_TRACE(form);
    Model model(kMesh + "*CONTACT_" + form);
    model.Convert();
    // The tiebreak is told, for what its cards give beyond a sliding contact, and the parallel
    // option of the mortar contact that ignores first penetrations.
    const size_t told = form.find("TIEBREAK") != std::string::npos ? 4
                        : form.find("MPP") != std::string::npos    ? 1
                                                                   : 0;
    EXPECT_THAT(model.MessageNumbers(), testing::SizeIs(told));
    if (told == 1) {
      EXPECT_THAT(model.Messages()[0].second, HasSubstr("the field IGNORE is not converted"));
    }
    const Target interface = model.Find("/INTER", 8);
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface.keyword(), "/INTER/TYPE25");
    EXPECT_THAT(interface, HasValues({{"THICK_S", 0.5}, {"Fric", 0.2}}));
    EXPECT_THAT(GetListedIds(interface.Ref("secondaryentityids"), "PART"), ElementsAre(1));
  }
}

// Their cards of their own stand before the optional card A, whose stiffness option is read; what
// those cards give has no place in the interface, and each value given is told once.
TEST(Contacts, SlidingFormsWithCardsOfTheirOwnBecomeType25AndTellWhatTheyAdd) {
  struct Case {
    std::string cards;
    std::vector<std::string> told;
  };
  const Case kCases[] = {
      {"AUTOMATIC_SURFACE_TO_SURFACE_COMPOSITE_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "0.5,1,0,0,0.3\n1\n",
       {"TFAIL", "D"}},
      {"AUTOMATIC_SURFACE_TO_SURFACE_LUBRICATION_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n,2\n1\n",
       {"MODEL"}},
      // A friction model of 0 is the default 1, as a blank one is.
      {"AUTOMATIC_SURFACE_TO_SURFACE_LUBRICATION_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n,0\n1\n", {}},
      {"AUTOMATIC_SURFACE_TO_SURFACE_COMPOSITE_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n0.5,0\n1\n",
       {"TFAIL"}},
      // Any value but the one that asks for nothing is told, 1 as well.
      {"AUTOMATIC_SURFACE_TO_SURFACE_COMPOSITE_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "1.0,1,1,1,1.0\n1\n",
       {"TFAIL", "CIDMU", "CIDETA", "D"}},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_DAMPING_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "13,10.0\n0.1,,0.3\n1.0\n2.0\n0.25\n1\n",
       {"OPTION", "NFLS", "DMP_1", "DMP_3", "G1C_0", "G2C_0", "RFILTF"}},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_DAMPING_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "13,10.0\n1,1,1\n1.0\n2.0\n0.25\n1\n",
       {"OPTION", "NFLS", "DMP_1", "DMP_2", "DMP_3", "G1C_0", "G2C_0", "RFILTF"}},
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_DAMPING_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "2,,,0.5\n\n\n1\n",
       {"OPTION", "PARAM"}},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_USER_MORTAR_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "101,4\n1.5\n\n1\n",
       {"OPTION", "NHV", "UP1"}},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_USER_MORTAR_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "101,1,,,1,1,1\n\n\n1\n",
       {"OPTION", "NHV", "OFFSET", "NHMAT", "NHWLD"}},
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_USER_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "101\n\n,,,,,,,16.0\n1\n",
       {"OPTION", "UP16"}},
      // A ratio at its default asks for nothing; another is told.
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_USER_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n"
       "101,,0.5\n\n\n1\n",
       {"OPTION", "CT2CN"}},
  };
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.cards);
    Model model(kMesh + "*CONTACT_" + each.cards);
    model.Convert();
    EXPECT_THAT(ToldFields(model), testing::UnorderedElementsAreArray(each.told));
    const Target interface = model.Find("/INTER", 8);
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface.keyword(), "/INTER/TYPE25");
    EXPECT_THAT(interface, HasValues({{"THICK_S", 0.5}, {"Fric", 0.2}, {"Istf", 4}}));
    EXPECT_THAT(GetListedIds(interface.Ref("mainentityids"), "PART"), ElementsAre(2));
  }
}

TEST(Contacts, StiffnessOptionsChooseTheInterfaceType) {
  Model model(kMesh +
              "*SET_PART_LIST\n3\n1,2\n"
              "*CONTACT_AUTOMATIC_GENERAL_ID\n7\n3,0,2\n0.3,0.2\n,,2.0\n-7\n"
              "*CONTACT_AUTOMATIC_GENERAL_ID\n11\n3,0,2\n0.3,0.2\n\n-11,0.2\n"
              "*CONTACT_AUTOMATIC_GENERAL_ID\n25\n3,0,2\n0.0\n\n2\n"
              "*CONTACT_AIRBAG_SINGLE_SURFACE_ID\n19\n3,,2\n0.0\n,,2.0,,0\n-19\n0.0\n,,,2.5\n"
              "*CONTACT_AUTOMATIC_SINGLE_SURFACE_ID\n26\n3,,2\n0.0\n\n2,,,,,5\n"
              "*CONTACT_AUTOMATIC_BEAMS_TO_SURFACE_ID\n27\n3,3,2,2\n0.0\n0.0\n"
              "*CONTACT_SURFACE_TO_SURFACE_ID\n30\n3,3,2,2\n0.0\n0.0\n");
  model.Convert();
  // The plain contact makes nothing, and is told; so is the segment-based stiffness that the
  // general contact takes as the soft constraint's.
  EXPECT_THAT(model.MessageNumbers(), UnorderedElementsAre(22, 63));
  EXPECT_THAT(model.ToldFields(), ElementsAre("SOFT"));
  const uint32_t part_set = model.ConvertedFrom("*SET_PART_LIST", 3).id();

  const Target type7 = model.Find("/INTER", 7);
  EXPECT_EQ(type7.keyword(), "/INTER/TYPE7");
  EXPECT_EQ(type7.Id("secondaryentityids"), part_set);
  EXPECT_EQ(type7.Id("mainentityids"), part_set);
  EXPECT_THAT(type7, HasValues({{"type7_Istf", 2},
                                {"Idel7", 2},
                                {"INACTIV", 6},
                                {"Igap", 2},
                                {"GAPMAX", 1.0},
                                {"GAP", 1.0},
                                {"GAPSCALE", 1},
                                {"FRIC", 0.2},
                                {"Ifric", 2}}));

  const Target type11 = model.Find("/INTER", 11);
  EXPECT_EQ(type11.keyword(), "/INTER/TYPE11");
  EXPECT_EQ(type11.Id("mainentityids"), part_set);
  EXPECT_THAT(type11, HasValues({{"Istf", 2},
                                 {"NodDel11", 2},
                                 {"INACTIV", 6},
                                 {"Igap", 0},
                                 {"FRIC", 0.3},
                                 {"STFAC_MDT", 0.1},
                                 {"TYPE11_SCALE", 1}}));

  const Target general = model.Find("/INTER", 25);
  EXPECT_EQ(general.keyword(), "/INTER/TYPE25");
  EXPECT_THAT(general, HasValues({{"Iedge", 1}, {"Istf", 4}}));
  // A general contact without a main side has none.
  EXPECT_EQ(general.Id("mainentityids"), 0u);

  const Target airbag = model.Find("/INTER", 19);
  EXPECT_EQ(airbag.keyword(), "/INTER/TYPE19");
  EXPECT_THAT(airbag, HasValues({{"GAP", 1.0},
                                 {"type7_Istf", 4},
                                 {"Idel7", 2},
                                 {"INACTIV", 6},
                                 {"Igap", 0},
                                 {"Ibag", 1},
                                 {"EDGE_SCALE_GAP", 0.9},
                                 {"DTSTIF", 2.5}}));

  EXPECT_THAT(model.Find("/INTER", 26), HasValues({{"Istf", 2}, {"IPSTIF", 1}, {"Iedge", 22}}));
  EXPECT_THAT(model.Find("/INTER", 27), HasValues({{"Istf", 2}, {"IPSTIF", 1}, {"Iedge", 22}}));
  // Plain sliding contacts have no counterpart.
  EXPECT_FALSE(model.Find("/INTER", 30));
  EXPECT_EQ(model.All("/INTER").size(), 6u);
}

TEST(Contacts, TheEdgeInterfaceTakesTheScaledStaticFrictionAndTellsADecayItHasNoPlaceFor) {
  // The type 11 interface holds one coefficient of friction. Without a decay LS-DYNA's is the
  // static one at every speed, so FD changes nothing; with one, the dynamic coefficient is lost.
  struct Case {
    std::string friction;
    double fric;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"0.23,0.13,0.05,5.0,,,0.2,7.0", 0.345, {"FD", "DC", "VC", "VSF"}},
      {"0.23,0.13,0,0,,,0.2,7.0", 0.345, {"VSF"}},
      // A decay between equal coefficients changes nothing.
      {"0.23,0.23,0.05,0,,,0.2,7.0", 0.345, {"VSF"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.friction);
    Model model(kMesh + "*SET_PART_LIST\n7\n1,2\n*CONTACT_AUTOMATIC_GENERAL_ID\n11\n7,,2\n" +
                each.friction + "\n0.32,0.42,1.3,1.4,0.62,0.72,1.5,1.2\n-11,0.4\n");
    model.Convert();
    EXPECT_THAT(model.ToldFields(), testing::UnorderedElementsAreArray(each.told));
    const Target type11 = model.Find("/INTER", 11);
    ASSERT_TRUE(type11);
    EXPECT_EQ(type11.keyword(), "/INTER/TYPE11");
    // The least gap is half the scaled thicknesses of both sides.
    EXPECT_THAT(type11, HasValues({{"FRIC", each.fric},
                                   {"TSTART", 0.2},
                                   {"TSTOP", 7.0},
                                   {"GAP", 0.5 * (0.62 * 1.3 + 0.72 * 1.4)}}));
  }
}

TEST(Contacts, ADeathTimeOfZeroIsNoneAsABlankOne) {
  // LS-DYNA reads a death time of 0 as its default 1e20: the contact never dies.
  for (const std::string death : {"", "0", "0.0"}) {
    SCOPED_TRACE(death);
    Model model(kMesh + "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n0,0,0,0,0,0,0," +
                death + "\n0.0\n*CONTACT_AUTOMATIC_GENERAL_ID\n2\n1,0,3\n0,0,0,0,0,0,0," + death +
                "\n\n-7\n");
    model.Convert();
    EXPECT_THAT(model.Find("/INTER", 1), HasValues({{"Tstop", 1e20}}));
    EXPECT_THAT(model.Find("/INTER", 2), HasValues({{"TSTOP", 1e20}}));
  }
}

struct AttributeCase {
  std::string cards, keyword;
  std::map<std::string, double> values;
  std::vector<const char*> unset;
  /// The fields told as not converted.
  std::vector<std::string> told = {};
};

TEST(Contacts, KeywordAndOptionsDecideTheGapsStiffnessesAndEdges) {
  const AttributeCase cases[] = {
      // Interior contacts take no gap scale, and every edge; their penalty is scaled by SFS as
      // every contact's is.
      {"*CONTACT_AUTOMATIC_GENERAL_INTERIOR_ID\n1\n3,0,2\n0.0\n1.5,,2.0\n0\n",
       "/INTER/TYPE25",
       {{"Iedge", 22}, {"Stfac", 1.5}, {"Gap_scale", 0}, {"Istf", 2}, {"Gap_max_s", 0}},
       {}},
      {"*CONTACT_AUTOMATIC_GENERAL_INTERIOR_ID\n1\n3,0,2\n0.0\n1.5,,2.0\n-7\n",
       "/INTER/TYPE7",
       {{"TYPE7_SCALE", 1.5}, {"GAPSCALE", 0}, {"GAPMAX", 0}, {"GAP", 0}, {"type7_Istf", 2}},
       {}},
      // A general contact of type 19 keeps its type's deletion flag; its secondary side's gap is
      // half its thickness, its main side's none.
      {"*CONTACT_AUTOMATIC_GENERAL_ID\n1\n3,0,2\n0.0\n1.5,,2.0\n-19\n",
       "/INTER/TYPE19",
       {{"Idel7", 1},
        {"INACTIV", 6},
        {"Igap", 0},
        {"type7_Istf", 2},
        {"TYPE7_SCALE", 1.5},
        {"GAPSCALE", 1},
        {"Gap_max_s", 1.0},
        {"Gap_max_m", 0}},
       {}},
      // The soft constraint from SOFT 1 up.
      {"*CONTACT_AUTOMATIC_GENERAL_ID\n1\n3,0,2\n0.0\n\n1\n",
       "/INTER/TYPE25",
       {{"Istf", 4}, {"Iedge", 1}},
       {}},
      // An eroding single surface of type 7 keeps half its thickness as both gaps.
      {"*CONTACT_ERODING_SINGLE_SURFACE_ID\n1\n3,0,2\n0.0\n1.5,,2.0\n0,0,0\n-7\n",
       "/INTER/TYPE7",
       {{"TYPE7_SCALE", 1.5}, {"GAPMAX", 1.0}, {"GAP", 1.0}, {"type7_Istf", 2}},
       {}},
      // The airbag contact has no thicknesses of sides, so its fabric's is told; its ordinary
      // options give type 25.
      {"*CONTACT_AIRBAG_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n2,,2.0\n1\n",
       "/INTER/TYPE25",
       {{"Istf", 4}, {"Stfac", 2}, {"Gap_max_s", 0}, {"Gap_max_m", 0}, {"IGAP", 2}},
       {"THICK_S"},
       {"SAST"}},
      // The bag's soft constraint: half the fabric's thickness is the gap of both sides.
      {"*CONTACT_AIRBAG_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n,,2.0,,0\n-19\n",
       "/INTER/TYPE19",
       {{"GAPSCALE", 1}, {"Gap_max_s", 1.0}, {"Gap_max_m", 1.0}, {"GAP", 1.0}, {"C6", 0}},
       {}},
      // Without thicknesses the gap flag stays the type's, and the thicknesses are still written.
      {"*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n0,0,0,0,0,0,5,-9999\n0.0\n",
       "/INTER/TYPE25",
       {{"IGAP", 2},
        {"THICK_S", 0},
        {"THICK_S_SCALE", 1},
        {"Tstart", 0},
        {"Tstop", 1e20},
        // Without a decay the exponent is 0.
        {"C6", 0}},
       {},
       // A death time of -9999 changes what the birth time means: the interface acts
       // throughout, and that is told.
       {"DT", "BT"}},
      // The search depth adds edges only at the depths that take them.
      {"*CONTACT_AUTOMATIC_SINGLE_SURFACE_ID\n1\n3,,2\n0.0\n\n2,,,,,2\n",
       "/INTER/TYPE25",
       {{"Istf", 2}, {"IPSTIF", 1}},
       {"Iedge"}},
      // The only friction definition is the contact's, whichever id it gives.
      {"*DEFINE_FRICTION\n3,0.3,0.2\n"
       "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n-2,5\n0.0\n",
       "/INTER/TYPE25",
       {{"Fric_ID", 3}, {"Fric", 5}, {"C5", -7}},
       {}},
  };
  for (const AttributeCase& test : cases) {
    SCOPED_TRACE(test.cards);
    Model model(kMesh + "*SET_PART_LIST\n3\n1,2\n" + test.cards);
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
    EXPECT_THAT(model.ToldFields(), ElementsAreArray(test.told));
    const Target interface = model.Find("/INTER", 1);
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface.keyword(), test.keyword);
    EXPECT_THAT(interface, HasValues(test.values));
    for (const char* name : test.unset) EXPECT_FALSE(test::HasValue(interface, name)) << name;
  }
}

TEST(Contacts, SidesOfNodesOfAllButASetAndOfNoneAndTheTimesOfBirthAndDeath) {
  Model model(kMesh +
              "*SET_PART_LIST\n3\n2\n*SET_NODE_LIST\n4\n1,2\n"
              "*CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID\n1,nodes\n4,2,4,5\n0.0\n2,0,,,0.5\n"
              // The id is taken; a negative birth time is 0, a negative death time its size.
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1,taken\n3,0,6,7\n0,0,0,0,0,0,-1,-3\n0.0\n"
              "*CONTACT_AIRBAG_SINGLE_SURFACE_ID\n3\n3,,2\n0.0\n\n2\n");
  model.Convert();
  // The contact that repeats the id is told with the id it takes, and so is the secondary side's
  // penalty scale, which the interface's one scale of both sides leaves out.
  EXPECT_THAT(model.MessageNumbers(), UnorderedElementsAre(23, 50));
  const Target nodes = model.Find("/INTER", 1);
  EXPECT_EQ(nodes.title(), "nodes");
  EXPECT_EQ(nodes.Id("secondaryentityids"), model.ConvertedFrom("*SET_NODE_LIST", 4).id());
  EXPECT_EQ(nodes.Ref("mainentityids").Text(At("KEY_type", 0)), "ALL");
  // A penalty scale given as 0 is 1, and so is the smaller of the two.
  EXPECT_THAT(nodes, HasValues({{"Stfac", 1}, {"Gap_scale", 0.75}}));

  Target taken;
  for (const Target& interface : model.All("/INTER")) {
    if (interface.title() == "taken") taken = interface;
  }
  ASSERT_TRUE(taken);
  EXPECT_NE(taken.id(), 1u);
  const Target all_but = taken.Ref("secondaryentityids");
  EXPECT_EQ(all_but.Int("clausesmax"), 2);
  EXPECT_EQ(all_but.Text(At("KEY_type", 0)), "ALL");
  EXPECT_EQ(all_but.Int(At("opt_D", 1)), 1);
  EXPECT_EQ(all_but.Ids(At("ids", 1)), IdList{model.ConvertedFrom("*SET_PART_LIST", 3).id()});
  // A side of an unknown kind stays unset.
  EXPECT_EQ(taken.Id("mainentityids"), 0u);
  EXPECT_THAT(taken, HasValues({{"Tstart", 0}, {"Tstop", 3}}));

  EXPECT_THAT(model.Find("/INTER", 3), HasValues({{"Istf", 2}, {"IPSTIF", 1}}));
}

TEST(Contacts, FrictionOfMinusTwoNamesAFrictionDefinition) {
  Model model(kMesh +
              "*DEFINE_FRICTION\n3,0.3,0.2,0.5\n1,3,0.4,0.3,0,0.1,,PSET\n"
              "*DEFINE_FRICTION\n7,0.1,0.1\n"
              "*SET_NODE_LIST\n3\n1\n*SET_PART_LIST\n3\n2\n"
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n-2,7\n0.0\n"
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n2\n1,2,3,3\n-2,5\n0.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/INTER", 1).Id("Fric_ID"), 7u);
  EXPECT_THAT(model.Find("/INTER", 1), HasValues({{"Fric", 7}, {"C5", -9}}));
  // No definition 5: a warning, and no friction.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(29));
  EXPECT_EQ(model.Find("/INTER", 2).Id("Fric_ID"), 0u);
  EXPECT_THAT(model.Find("/INTER", 2), HasValues({{"Fric", 0}, {"C5", 0}}));

  const Target friction = model.Find("/FRICTION", 3);
  EXPECT_THAT(friction, HasValues({{"I_fric", 2},
                                   {"I_form", 2},
                                   {"FRIC", 0.2},
                                   {"C5", 0.1},
                                   {"C6", -0.5},
                                   {"VIS_f", 0},
                                   {"N", 1}}));
  EXPECT_EQ(friction.Real(At("fric_part", 0)), 0.3);
  EXPECT_EQ(friction.Real(At("c6_part", 0)), 0.0);
  EXPECT_FALSE(std::signbit(friction.Real(At("c6_part", 0))));
  EXPECT_EQ(friction.Id(At("part_ID1", 0)), 1u);
  // The part set 3, not the node set that kept the id.
  EXPECT_EQ(friction.Id(At("grpart_ID2", 0)), model.ConvertedFrom("*SET_PART_LIST", 3).id());
  EXPECT_NE(friction.Id(At("grpart_ID2", 0)), 3u);
  EXPECT_FALSE(std::signbit(model.Find("/FRICTION", 7).Real("C6")));
}

// Each pair row of a friction definition keeps its own coefficients, decay, viscosity and parts;
// a row whose first part the deck lacks is told and keeps its place, without that part, so that
// the rows after it keep theirs.
TEST(Contacts, FrictionDefinitionsGiveEachPairRowItsOwnValues) {
  Model model(kMesh +
              "*DEFINE_FRICTION\n3,0.3,0.2\n"
              "55,1,0.45,0.15,1.5,0.05\n"
              "1,2,0.5,0.4,2.0,0.1\n2,1,0.35,0.25\n2,2,0.6,0.3,4.5,0.2\n");
  model.Convert();
  ASSERT_THAT(model.Messages(), SizeIs(1));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("part 55, which does not exist, in its field PID_I"));
  const Target friction = model.Find("/FRICTION", 3);
  ASSERT_TRUE(friction);
  EXPECT_THAT(friction, HasValues({{"N", 4}}));
  const struct {
    uint32_t first, second;
    double fs, fd, dc, vc;
  } rows[] = {{0, 1, 0.45, 0.15, 1.5, 0.05},
              {1, 2, 0.5, 0.4, 2.0, 0.1},
              {2, 1, 0.35, 0.25, 0, 0},
              {2, 2, 0.6, 0.3, 4.5, 0.2}};
  for (size_t row = 0; row < std::size(rows); ++row) {
    SCOPED_TRACE(row);
    const auto& given = rows[row];
    EXPECT_DOUBLE_EQ(friction.Real(At("fric_part", row)), given.fd);
    EXPECT_DOUBLE_EQ(friction.Real(At("c5_part", row)), given.fs - given.fd);
    EXPECT_DOUBLE_EQ(friction.Real(At("c6_part", row)), given.dc == 0 ? 0.0 : -given.dc);
    EXPECT_DOUBLE_EQ(friction.Real(At("vis_f_part", row)), given.vc);
    EXPECT_EQ(friction.Id(At("part_ID1", row)), given.first);
    EXPECT_EQ(friction.Id(At("part_ID2", row)), given.second);
  }
}

TEST(Contacts, FrictionOfMinusTwoWithoutAnyDefinitionIsWarnedAbout) {
  Model model(kMesh + "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n1\n1,2,3,3\n-2,2\n0.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(29));
  EXPECT_EQ(model.Find("/INTER", 1).Id("Fric_ID"), 0u);
  EXPECT_THAT(model.Find("/INTER", 1), HasValues({{"Fric", 0}, {"C5", 0}}));
}

TEST(Contacts, ForceTransducersBecomeSubInterfacesAndEveryInterfaceHasItsHistory) {
  Model model(kMesh +
              "*SET_PART_LIST\n3\n2\n*SET_NODE_LIST\n4\n1,2\n"
              "*CONTACT_AUTOMATIC_SINGLE_SURFACE_ID\n5\n3,,2\n0.0\n0.0\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n5,belt\n1,3,3,6\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n6\n4,0,4\n");
  model.Convert();
  // The id 5 is the contact's: the transducer that repeats it is told, and takes one that no
  // contact has, so that the other transducer keeps its 6.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(23));
  std::vector<Target> subs;
  for (const Target& interface : model.All("/INTER")) {
    if (interface.keyword() == "/INTER/SUB") subs.push_back(interface);
  }
  ASSERT_EQ(subs.size(), 2u);
  if (subs[0].title() != "belt") std::swap(subs[0], subs[1]);
  EXPECT_EQ(subs[0].title(), "belt");
  EXPECT_EQ(subs[0].id(), 7u);
  EXPECT_EQ(subs[1].id(), 6u);
  const Target component = subs[0].Ref("Main_ID2");
  EXPECT_EQ(component.title(), "Component");
  EXPECT_THAT(GetListedIds(component, "PART"), ElementsAre(1));
  const Target delete_part = subs[0].Ref("Main_ID1");
  EXPECT_EQ(delete_part.title(), "Delete Part");
  EXPECT_THAT(GetSetPartIds(model.conversion(), delete_part), ElementsAre(1));
  // A side of nodes is its node set.
  EXPECT_EQ(subs[1].Id("Main_ID2"), model.ConvertedFrom("*SET_NODE_LIST", 4).id());
  EXPECT_EQ(subs[1].Id("Main_ID1"), 0u);

  const std::vector<Target> histories = model.All("/TH/INTER");
  ASSERT_EQ(histories.size(), 1u);
  EXPECT_EQ(histories[0].title(), "TH-INTER");
  EXPECT_THAT(histories[0].Ids("Obj"), ElementsAre(5, 6, 7));
  EXPECT_THAT(histories[0].Texts("var"), ElementsAre("DEF", "CE_ELAST", "CE_FRIC", "CE_DAMP"));
}

TEST(Contacts, ForceTransducerSidesInABoxAreIntersections) {
  Model model(kMesh +
              "*DEFINE_BOX\n8,-1,2,-1,2,-1,2\n*SET_PART_LIST\n3\n2\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n5\n1,3,3,2,8,8\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n6\n0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target sub = model.Find("/INTER", 5);
  ASSERT_TRUE(sub);
  const Target secondary = sub.Ref("Main_ID2");
  EXPECT_EQ(secondary.title(), "Intersection");
  EXPECT_EQ(secondary.Text(At("KEY_type", 0)), "SET");
  EXPECT_EQ(model.Find("/SET", secondary.Ids(At("ids", 0)).at(0)).title(), "Component");
  EXPECT_EQ(secondary.Text(At("KEY_type", 1)), "BOX");
  EXPECT_EQ(secondary.Int(At("opt_I", 1)), 1);
  EXPECT_EQ(secondary.Ids(At("ids", 1)), IdList{8});
  const Target main = sub.Ref("Main_ID1");
  EXPECT_EQ(main.title(), "Intersection");
  EXPECT_EQ(main.Ids(At("ids", 0)), IdList{model.ConvertedFrom("*SET_PART_LIST", 3).id()});
  // Without sides, a sub-interface all the same.
  EXPECT_TRUE(model.Find("/INTER", 6));
}

// A side of no id is no side, whatever its type and box: one part, all parts and all parts but a
// set make no set of an id 0, and nothing is told of the blank id.
TEST(Contacts, AForceTransducerSideOfNoIdIsLeftUnsetWhateverItsTypeAndBox) {
  Model model(kMesh +
              "*DEFINE_BOX\n8,-1,2,-1,2,-1,2\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n5\n0,1,5,3,8\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n6\n1,0,3,5,0,8\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n7\n1,0,3,6\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n8\n1,0,3,3\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const struct {
    uint32_t id;
    const char* blank;
    const char* part;
  } kSubs[] = {{5, "Main_ID2", "Main_ID1"},
               {6, "Main_ID1", "Main_ID2"},
               {7, "Main_ID1", "Main_ID2"},
               {8, "Main_ID1", "Main_ID2"}};
  for (const auto& expected : kSubs) {
    SCOPED_TRACE(expected.id);
    const Target sub = model.Find("/INTER", expected.id);
    ASSERT_TRUE(sub);
    EXPECT_FALSE(test::HasValue(sub, expected.blank));
    const Target component = sub.Ref(expected.part);
    EXPECT_EQ(component.title(), "Component");
    EXPECT_THAT(GetListedIds(component, "PART"), ElementsAre(1));
  }
  // The sides of part 1 are the only sets made.
  EXPECT_EQ(model.All("/SET/GENERAL").size(), std::size(kSubs));
}

// The transducer of a constraint contact has the same cards and measures the same forces.
TEST(Contacts, AConstraintForceTransducerIsASubInterfaceToo) {
  Model model(kMesh + "*CONTACT_FORCE_TRANSDUCER_CONSTRAINT_ID\n7,seam\n1,0,3\n\n\n\n\n\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target sub = model.Find("/INTER", 7);
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub.keyword(), "/INTER/SUB");
  EXPECT_EQ(sub.title(), "seam");
  EXPECT_THAT(GetListedIds(sub.Ref("Main_ID2"), "PART"), ElementsAre(1));
}

TEST(Contacts, ThatMakeNoInterfaceAreToldAndHaveNoHistory) {
  for (const std::string keyword :
       {"*CONTACT_SURFACE_TO_SURFACE\n", "*CONTACT_SINGLE_SURFACE\n",
        "*CONTACT_ONE_WAY_SURFACE_TO_SURFACE\n", "*CONTACT_TIEBREAK_SURFACE_TO_SURFACE\n"}) {
    SCOPED_TRACE(keyword);
    const bool tiebreak = keyword.find("TIEBREAK") != std::string::npos;
    Model model(kMesh + keyword + "1,2,3,3\n0.0\n0.0\n" + (tiebreak ? "1.0,1.0\n" : ""));
    model.Convert();
    const auto messages = model.Messages();
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(63));
    EXPECT_EQ(messages[0].second,
              keyword.substr(0, keyword.size() - 1) +
                  " made nothing in the model: the keyword is read, and is not converted.");
    EXPECT_THAT(model.All("/INTER"), IsEmpty());
    EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
    EXPECT_THAT(model.All("/TH/INTER"), IsEmpty());
  }
}

// No rule takes them: tied, welded and thermal contacts, and the forms of those that make no
// interface. Each keyword is told once.
TEST(Contacts, OtherFormsOfTheFamilyAreToldAndMakeNoInterface) {
  const std::string kCommon = "1,2,3,3\n0.3,0.2\n1,1,0.5\n";
  const std::pair<std::string, std::string> kForms[] = {
      {"AUTOMATIC_SINGLE_SURFACE_TIED", "0.05\n"},
      {"AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_TIED_WELD", "1000.0,0.1,0.2,2\n1,2\n"},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIED_WELD_ID", "1000.0,0.1,0.2\n"},
      {"ONE_WAY_SURFACE_TO_SURFACE_INTERFERENCE", "0,7\n"},
      {"ONE_WAY_SURFACE_TO_SURFACE_SMOOTH", ""},
      {"SURFACE_TO_SURFACE_CONTRACTION_JOINT", "1,0.5\n"},
      {"SURFACE_TO_SURFACE_INTERFERENCE", "0,7\n"},
      {"SURFACE_TO_SURFACE_SMOOTH_MPP", ""},
      {"SURFACE_TO_SURFACE_THERMAL_FRICTION", "1.5\n\n"},
      {"TIEBREAK_SURFACE_TO_SURFACE_ONLY", "10.0,20.0\n"},
      {"TIED_SHELL_EDGE_TO_SOLID_TITLE", ""},
  };
  std::string deck = kMesh;
  for (const auto& [keyword, cards] : kForms) {
    deck += "*CONTACT_" + keyword + "\n";
    if (keyword.ends_with("_ID") || keyword.ends_with("_TITLE")) deck += "9,seam\n";
    if (keyword.ends_with("_MPP")) deck += "0,50\n";
    deck += kCommon + cards;
  }
  Model model(deck);
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(),
              testing::AllOf(testing::SizeIs(std::size(kForms)), testing::Each(63u)));
  EXPECT_THAT(model.All("/INTER"), IsEmpty());
  EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
}

// Its name holds that of a sliding contact; a sliding interface would let go of what it ties.
TEST(Contacts, ATiedMortarContactIsNoSlidingInterface) {
  Model model(
      kMesh +
      "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_TIED_ID\n8\n1,2,3,3\n0.3,0.2\n1,1,0.5\n");
  model.Convert();
  EXPECT_THAT(model.All("/INTER"), IsEmpty());
  EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
}

TEST(Contacts, InteriorContactsControlThePropertiesOfTheirParts) {
  Model model(kParts +
              "*MAT_ELASTIC\n7,7.8e-9,210000,0.3\n"
              "*SET_PART_LIST\n3\n2\n*SET_PART_ADD\n4\n3\n*CONTACT_INTERIOR\n4\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  EXPECT_THAT(model.Find("/PART", 2).Ref("prop_ID"), HasValues({{"Icontrol", 1}, {"Thick", 1.0}}));
  EXPECT_THAT(model.All("/INTER"), IsEmpty());
  // The lower part shared the property and is in no interior contact: it keeps the property.
  const Target lower = model.Find("/PART", 1).Ref("prop_ID");
  EXPECT_NE(lower.id(), model.Find("/PART", 2).Id("prop_ID"));
  EXPECT_FALSE(test::HasValue(lower, "Icontrol"));
}

/// The nodes of each spring of the converted model.
std::vector<IdList> SpringNodes(Model& model) {
  std::vector<IdList> springs;
  for (const Target& spring : model.All("/SPRING")) {
    const auto nodes = sdi::ElementRead(spring.GetModelView(), spring.GetHandle()).GetNodeIds();
    springs.emplace_back(nodes.begin(), nodes.end());
  }
  return springs;
}

TEST(Contacts, SidesThatNameWhatTheDeckLacksAreToldAndLeftUnset) {
  // The first contact's sets take the lowest free ids, 1 and 2, which the others name.
  Model model(kMesh +
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n5\n1,2,3,3\n0.0\n0.0\n"
              "*CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID\n6\n1,2,4,2\n0.0\n0.0\n"
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n7\n1,9,6,3\n0.0\n0.0\n");
  model.Convert();
  // Each told at its card by the field that names what is missing; a contact that lacks both its
  // sides is not converted.
  ASSERT_THAT(model.Messages(),
              ElementsAre(Pair(4, HasSubstr("both its sides name what the model lacks, and the "
                                            "interface would act on nothing: SURFA names node "
                                            "set 1, which does not exist; SURFB names part set "
                                            "2, which does not exist.")),
                          Pair(185, HasSubstr("names part 9, which does not exist, in its field "
                                              "SURFB;")),
                          Pair(185, HasSubstr("names part set 1, which does not exist, in its "
                                              "field SURFA;"))));
  EXPECT_FALSE(model.Find("/INTER", 6));
  // A main side of a missing part is none, and the first side meets itself; all parts but a
  // missing set are all parts.
  const Target parts = model.Find("/INTER", 7);
  ASSERT_TRUE(parts);
  EXPECT_FALSE(test::HasValue(parts, "mainentityids"));
  const Target all = parts.Ref("secondaryentityids");
  EXPECT_EQ(all.Int("clausesmax"), 1);
  EXPECT_EQ(all.Text(At("KEY_type", 0)), "ALL");
}

TEST(Contacts, ForceTransducersAndInteriorContactsTellWhatTheirSidesLack) {
  Model model(kMesh +
              "*SET_PART_LIST\n3\n2\n"
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n5\n1,2,3,3\n0.0\n0.0\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n6\n3,1,2,2,8\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n7\n1,3,2,2\n"
              "*CONTACT_INTERIOR\n1\n3\n");
  model.Convert();
  EXPECT_THAT(
      model.Messages(),
      ElementsAre(Pair(185, HasSubstr("*CONTACT_FORCE_TRANSDUCER_PENALTY_ID 6 names part set 1, "
                                      "which does not exist, in its field SURFB;")),
                  Pair(185, HasSubstr("names box 8, which does not exist, in its field SABOXID;")),
                  // Without its first side a transducer measures nothing.
                  Pair(4, HasSubstr("*CONTACT_FORCE_TRANSDUCER_PENALTY_ID 7 was not converted: "
                                    "its side SURFA names part set 1, which does not exist, and "
                                    "the /INTER/SUB made of it cannot act without it")),
                  Pair(185, HasSubstr("*CONTACT_INTERIOR names part set 1, which does not "
                                      "exist, in its field PSID;"))));
  EXPECT_FALSE(model.Find("/INTER", 7));
  const Target sub = model.Find("/INTER", 6);
  ASSERT_TRUE(sub);
  EXPECT_FALSE(test::HasValue(sub, "Main_ID1"));
  // Without its box the side is the whole part set.
  EXPECT_EQ(sub.Id("Main_ID2"), model.ConvertedFrom("*SET_PART_LIST", 3).id());
  for (const Target& set : model.All("/SET/GENERAL")) EXPECT_NE(set.title(), "Intersection");
  EXPECT_FALSE(test::HasValue(model.Find("/PART", 1).Ref("prop_ID"), "Icontrol"));
}

// A transducer whose main side holds nothing measures its first side alone; an interior contact
// whose every part set holds nothing controls no solid and is told, one with another set is
// converted by that set.
TEST(Contacts, ForceTransducersAndInteriorContactsOnSetsOfNothing) {
  Model model(kMesh +
              "*SET_PART_LIST\n3\n2\n*SET_PART_LIST\n8\n99\n"
              "*CONTACT_FORCE_TRANSDUCER_PENALTY_ID\n6\n3,8,2,2\n"
              "*CONTACT_INTERIOR\n8\n*CONTACT_INTERIOR\n8\n3\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(150, HasSubstr("*SET_PART_LIST 8 names part 99")),
                          Pair(384, HasSubstr("its side SURFB names *SET_PART_LIST 8")),
                          Pair(4, HasSubstr("*CONTACT_INTERIOR was not converted: its PSID names "
                                            "*SET_PART_LIST 8"))));
  const Target sub = model.Find("/INTER", 6);
  ASSERT_TRUE(sub);
  EXPECT_FALSE(test::HasValue(sub, "Main_ID1"));
  EXPECT_EQ(sub.Id("Main_ID2"), model.ConvertedFrom("*SET_PART_LIST", 3).id());
  EXPECT_EQ(model.Find("/PART", 2).Ref("prop_ID").Int("Icontrol"), 1);
}

// LS-DYNA stops on a contact whose box, curve or system the deck lacks: each is told by its field
// and the id, whether the interface takes the field or not, and the interface is made without it.
TEST(Contacts, BoxesCurvesAndSystemsThatTheDeckLacksAreToldByFieldAndId) {
  struct Case {
    const char* contact;
    const char* told;
  };
  const Case cases[] = {
      {"AUTOMATIC_SURFACE_TO_SURFACE_ID\n5\n1,2,3,3,99\n", "SABOXID names box 99,"},
      {"AUTOMATIC_SURFACE_TO_SURFACE_ID\n5\n1,2,3,3,0,99\n", "SBBOXID names box 99,"},
      {"AUTOMATIC_GENERAL_ID\n5\n1,0,3\n\n\n0,,99\n", "LCIDAB names curve 99,"},
      {"AUTOMATIC_SINGLE_SURFACE_ID\n5\n1,0,3\n\n\n0\n0\n,,,,,,,99\n",
       "CID_RCF names coordinate system 99,"},
      {"AUTOMATIC_SURFACE_TO_SURFACE_ORTHO_FRICTION_ID\n5\n1,2,3,3\n\n\n,,,,99\n\n\n\n",
       "LC1_SA names curve 99,"},
      {"NODES_TO_SURFACE_INTERFERENCE_ID\n5\n1,2,3,3\n\n\n0,99\n", "LCID2 names curve 99,"},
      {"FORCE_TRANSDUCER_PENALTY_ID\n5\n1,0,3\n\n\n\n\n,,,,,,,99\n",
       "CID_RCF names coordinate system 99,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contact);
    // The deck has a box, a curve, a table and a system, none of them 99.
    Model model(kMesh +
                "*DEFINE_BOX\n1,-9,9,-9,9,-9,9\n*DEFINE_CURVE\n8\n0,0\n1,1\n"
                "*DEFINE_TABLE\n6\n1.0\n8\n*DEFINE_COORDINATE_NODES\n4,1,2,4\n" +
                "*CONTACT_" + c.contact);
    model.Convert();
    // Told once: not also as a field not converted. The table, which no curve follows, is not
    // made, which is told first (200004).
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(4, 185));
    // "FIELD names WHAT ID," is told as "NAME names WHAT ID, which does not exist, in its field".
    const std::string told = c.told;
    const size_t names = told.find(" names ");
    EXPECT_THAT(model.Messages().at(1).second,
                HasSubstr("_ID 5 names " + told.substr(names + 7, told.size() - names - 8) +
                          ", which does not exist, in its field " + told.substr(0, names) + ";"));
    EXPECT_TRUE(model.Find("/INTER", 5));
  }
  // The cards of a keyword are told together, at the first, with how many there are.
  Model model(kMesh +
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n5\n1,2,3,3,99\n"
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n6\n1,2,3,3,98,97\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(186, 185));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("_ID 5 names box 99, which does not exist; it and the other cards of its "
                        "keyword that name a box that does not exist, 2 in all, are converted "
                        "without it; the field is SABOXID"));
  EXPECT_THAT(model.Messages()[1].second,
              HasSubstr("_ID 6 names box 97, which does not exist, in its field SBBOXID;"));
}

TEST(Joints, EachKindAndScaleSharesOnePartAndPropertyAndEachJointIsASpring) {
  // The second cylindrical joint asks for another scale, and has a part of its own; the third
  // shares the first one's.
  Model model(kMesh +
              "*CONSTRAINED_JOINT_CYLINDRICAL\n1,5,4,4,,,2.5\n"
              "*CONSTRAINED_JOINT_CYLINDRICAL\n2,6,7,7,,,4.0\n"
              "*CONSTRAINED_JOINT_CYLINDRICAL\n2,6,7,7,,,2.5\n"
              "*CONSTRAINED_JOINT_LOCKING_ID\n3,lock\n1,5,3,3,5,5\n"
              "*CONSTRAINED_JOINT_SPHERICAL\n1,5,,,,,-1\n"
              "*CONSTRAINED_JOINT_REVOLUTE\n1,0,3\n");
  model.Convert();
  // The revolute joint lacks its second node and makes nothing, which is told with why; the
  // spherical joint's negative scale is told, and it takes the default.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22, 4));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("the field RPS"));
  std::multimap<std::string, Target> properties;
  for (const Target& property : model.All("/PROP/TYPE45")) {
    properties.emplace(property.title(), property);
  }
  ASSERT_EQ(properties.size(), 4u);
  std::vector<double> cylindrical;
  for (auto [it, end] = properties.equal_range("CONSTRAINED_JOINT_CYLINDRICAL"); it != end; ++it) {
    EXPECT_EQ(it->second.Int("Type"), 3);
    cylindrical.push_back(it->second.Real("ScF"));
  }
  EXPECT_THAT(cylindrical, UnorderedElementsAre(2.5, 4.0));
  EXPECT_THAT(properties.find("CONSTRAINED_JOINT_LOCKING")->second, HasValues({{"Type", 8}}));
  EXPECT_THAT(properties.find("CONSTRAINED_JOINT_SPHERICAL")->second,
              HasValues({{"Type", 1}, {"ScF", 1}}));

  // The starter is given three nodes a spring; the joint's fourth is kept all the same.
  EXPECT_THAT(SpringNodes(model),
              UnorderedElementsAre(ElementsAre(1, 5, 4, 0), ElementsAre(2, 6, 7, 0),
                                   ElementsAre(2, 6, 7, 0), ElementsAre(1, 5, 3, 5),
                                   ElementsAre(1, 5, 0, 0)));
  size_t joint_parts = 0;
  for (const Target& part : model.All("/PART"))
    joint_parts += part.title().starts_with("CONSTRAINED_JOINT");
  EXPECT_EQ(joint_parts, 4u);
}

using JointPropertyMap = std::map<std::pair<std::string, int>, Target>;

/// The joint properties of a converted model, by title and joint type.
JointPropertyMap JointProperties(Model& model) {
  JointPropertyMap properties;
  for (const Target& property : model.All("/PROP/TYPE45")) {
    properties[{property.title(), property.Int("Type")}] = property;
  }
  return properties;
}

/// The fields told as not converted, each as often as told.
std::multiset<std::string> ToldFieldSet(const Model& model) {
  const std::vector<std::string> told = model.ToldFields();
  return {told.begin(), told.end()};
}

/// Converts the model, which must say nothing but what it does not convert, and gives its joint
/// properties.
JointPropertyMap ConvertedJointProperties(Model& model) {
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  return JointProperties(model);
}

/// The system that the stiffnesses name: the global axes, under id 9.
const std::string kSystem9 = "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0\n0,1,0\n";

// LS-DYNA's joints take a node of each body at each of their points: N3 and N4 of the joints
// about an axis, N5 and N6 of the translational and locking ones besides; a universal joint takes
// N3 on the first body and N4 on the second for the axes of its cross, and a spherical one none
// of them. A joint whose spring would lack a node that gives it an axis or a direction is not
// converted, told by the fields that name none; one that lacks only the second node of a pair is
// converted with the node given, and the blank one is told with what the spring takes.
TEST(Joints, WithoutTheNodesOfTheirAxisAreToldByTheirFields) {
  struct Case {
    std::string joint;
    uint32_t number;   ///< 0 where the joint is a spring and nothing is told
    std::string text;  ///< behind the joint's keyword
    std::vector<uint32_t> spring;
  };
  const std::string no_axis =
      " was not converted: N3 and N4 name no node, and the joint would "
      "have no axis.";
  const auto blank = [](std::string_view field, std::string_view gets) {
    return Printf(
        ": the field %s is blank, where LS-DYNA's joint takes a node of each body at "
        "one point; %s.",
        field, gets);
  };
  // A pair of one blank node, whose spring takes the other for both bodies.
  const auto takes_other = [&](std::string_view field, int node, std::string_view other) {
    return blank(field, Printf("the spring takes node %d (%s) for both bodies", node, other));
  };
  const Case cases[] = {
      {"REVOLUTE\n1,5", 4, no_axis, {}},
      {"CYLINDRICAL\n1,5,0,0", 4, no_axis, {}},
      {"TRANSLATIONAL\n1,5", 4, no_axis, {}},
      {"PLANAR\n1,5", 4, no_axis, {}},
      {"UNIVERSAL\n1,5", 4, no_axis, {}},
      {"LOCKING\n1,5", 4, no_axis, {}},
      {"LOCKING\n1,5,3,3",
       4,
       " was not converted: N5 and N6 name no node, and the joint would have no second direction.",
       {}},
      {"UNIVERSAL\n1,5,2",
       4,
       " was not converted: N4 is blank, and the joint would have no axis on the second body.",
       {}},
      {"UNIVERSAL\n1,5,,6",
       4,
       " was not converted: N3 is blank, and the joint would have no axis on the first body.",
       {}},
      {"UNIVERSAL\n1,5,2,6", 0, "", {1, 5, 2, 6}},
      {"SPHERICAL\n1,5", 0, "", {1, 5, 0, 0}},
      {"TRANSLATIONAL\n1,5,3,3,4,4", 0, "", {1, 5, 3, 0}},
      {"LOCKING\n1,5,3,3,4,4", 0, "", {1, 5, 3, 4}},
      {"REVOLUTE\n1,5,0,2", 223, takes_other("N3", 2, "N4"), {1, 5, 2, 0}},
      {"REVOLUTE\n1,5,6", 223, takes_other("N4", 6, "N3"), {1, 5, 6, 0}},
      {"CYLINDRICAL\n1,5,6", 223, takes_other("N4", 6, "N3"), {1, 5, 6, 0}},
      {"PLANAR\n1,5,,3", 223, takes_other("N3", 3, "N4"), {1, 5, 3, 0}},
      {"LOCKING\n1,5,3,3,,4", 223, takes_other("N5", 4, "N6"), {1, 5, 3, 4}},
      {"TRANSLATIONAL\n1,5,3,3,4",
       223,
       blank("N6",
             "the spring takes neither node of the pair, as its joint keeps the bodies "
             "from turning about the axis by itself"),
       {1, 5, 3, 0}},
      {"TRANSLATIONAL\n1,5,3,3",
       223,
       ": the fields N5 and N6 are blank, where LS-DYNA's joint takes a node of each body at one "
       "point; the spring takes neither node of the pair, as its joint keeps the bodies from "
       "turning about the axis by itself.",
       {1, 5, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joint);
    Model model(kMesh + "*CONSTRAINED_JOINT_" + c.joint + "\n");
    model.Convert();
    if (c.number == 0) {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
      EXPECT_THAT(SpringNodes(model), ElementsAre(ElementsAreArray(c.spring)));
      continue;
    }
    const std::string keyword = "*CONSTRAINED_JOINT_" + c.joint.substr(0, c.joint.find('\n'));
    EXPECT_THAT(model.Messages(), ElementsAre(testing::Pair(c.number, keyword + c.text)));
    // Told at the joint's card: the line after the keyword's, past the mesh and *KEYWORD.
    const int line = static_cast<int>(std::ranges::count(kMesh, '\n')) + 3;
    EXPECT_THAT(model.MessagePlaces(), ElementsAre(testing::FieldsAre(c.number, testing::_, line)));
    if (c.spring.empty()) {
      EXPECT_THAT(SpringNodes(model), IsEmpty());
    } else {
      EXPECT_THAT(SpringNodes(model), ElementsAre(ElementsAreArray(c.spring)));
    }
  }
}

// A stiffness makes the spring of its joint: a joint without its axis makes none there either,
// and the stiffness says why.
TEST(Joints, AStiffnessOfAJointWithoutItsAxisMakesNoSpring) {
  for (const std::string joint : {"REVOLUTE_ID\n4\n1,5", "LOCKING_ID\n4\n1,5,3,3"}) {
    SCOPED_TRACE(joint);
    const std::string keyword = "*CONSTRAINED_JOINT_" + joint.substr(0, joint.find('\n'));
    Model model(kMesh + kSystem9 + "*CONSTRAINED_JOINT_" + joint +
                "\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,9,4\n0\n100,5\n");
    model.Convert();
    const std::string why = Contains(joint, "REVOLUTE")
                                ? "N3 and N4 name no node, and the joint would have no axis."
                                : "N5 and N6 name no node, and the joint would have no second "
                                  "direction.";
    EXPECT_THAT(
        model.Messages(),
        UnorderedElementsAre(testing::Pair(4u,
                                           "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 12 was not "
                                           "converted: its joint " +
                                               keyword + " 4 makes no spring: " + why),
                             testing::Pair(4u, keyword + " 4 was not converted: " + why)));
    EXPECT_THAT(SpringNodes(model), IsEmpty());
  }
}

// A stiffness between two parts applies to every joint that joins them: each that makes a spring
// takes it, and one without its axis makes none, which the stiffness names with why, converted all
// the same where another joint takes it. A stiffness that names its joint by JID is for that one
// alone.
TEST(Joints, AStiffnessBetweenPartsTellsEachJointThatMakesNoSpringAndServesTheOthers) {
  const std::string no_axis = "where N3 and N4 name no node, and the joint would have no axis";
  const std::string no_second =
      "where N5 and N6 name no node, and the joint would have no second direction";
  struct Case {
    std::string joints;  ///< the joints' cards
    uint32_t fields;     ///< behind JSID, PIDA, PIDB, CIDA, CIDB: JID, or 0
    std::string told;    ///< behind the stiffness's name, told by 234 or, where none is made, 4
    std::vector<IdList> springs;
  };
  const Case cases[] = {
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5\n*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n",
       0,
       " is converted for *CONSTRAINED_JOINT_SPHERICAL_ID 5, between the parts that PIDA and PIDB "
       "name, and not for *CONSTRAINED_JOINT_REVOLUTE_ID 4, " +
           no_axis + ".",
       {{2, 6, 0, 0}}},
      {"*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5\n"
       "*CONSTRAINED_JOINT_LOCKING_ID\n6\n4,8,3,7\n*CONSTRAINED_JOINT_REVOLUTE_ID\n7\n3,7,4,8\n",
       0,
       " is converted for *CONSTRAINED_JOINT_SPHERICAL_ID 5 and *CONSTRAINED_JOINT_REVOLUTE_ID 7, "
       "between the parts that PIDA and PIDB name, and not for *CONSTRAINED_JOINT_REVOLUTE_ID 4, " +
           no_axis + "; nor for *CONSTRAINED_JOINT_LOCKING_ID 6, " + no_second + ".",
       {{2, 6, 0, 0}, {3, 7, 4, 0}}},
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5\n*CONSTRAINED_JOINT_LOCKING_ID\n6\n4,8,3,7\n",
       0,
       " was not converted: no joint between the parts that PIDA and PIDB name makes a spring: "
       "*CONSTRAINED_JOINT_REVOLUTE_ID 4, " +
           no_axis + "; *CONSTRAINED_JOINT_LOCKING_ID 6, " + no_second + ".",
       {}},
      // By JID, the joint named alone, and the other makes its spring without the stiffness.
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5\n*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n",
       4,
       " was not converted: its joint *CONSTRAINED_JOINT_REVOLUTE_ID 4 makes no spring: N3 and N4 "
       "name no node, and the joint would have no axis.",
       {{2, 6, 0, 0}}},
      // A joint whose spring would stand on a node that the model lacks, or join nothing, makes
      // none for a stiffness either: the joints' walk tells it as it tells one of no stiffness.
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,99,6\n*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n",
       0,
       " is converted for *CONSTRAINED_JOINT_SPHERICAL_ID 5, between the parts that PIDA and PIDB "
       "name, and not for *CONSTRAINED_JOINT_REVOLUTE_ID 4, where N3 names node 99, which does not "
       "exist.",
       {{2, 6, 0, 0}}},
      {"*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,99,6\n*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n",
       4,
       " was not converted: its joint *CONSTRAINED_JOINT_REVOLUTE_ID 4 makes no spring: N3 names "
       "node 99, which does not exist.",
       {{2, 6, 0, 0}}},
      {"*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1\n*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n",
       4,
       " was not converted: its joint *CONSTRAINED_JOINT_SPHERICAL_ID 4 makes no spring: N2 names "
       "no node, and the joint would join nothing.",
       {{2, 6, 0, 0}}},
  };
  for (const Case& c : cases) {
    for (const std::string kind : {"GENERALIZED", "TRANSLATIONAL"}) {
      SCOPED_TRACE(c.joints + kind);
      const std::string stiffness = "*CONSTRAINED_JOINT_STIFFNESS_" + kind;
      Model model(kMesh + kSystem9 + c.joints + stiffness + "\n12,1,2,9,9," +
                  (c.fields ? std::to_string(c.fields) : "") + "\n0\n100,5\n");
      model.Convert();
      const auto messages = model.Messages();
      const uint32_t number = c.springs.empty() || c.fields != 0 ? 4 : 234;
      EXPECT_THAT(messages, testing::Contains(testing::Pair(number, stiffness + " 12" + c.told)));
      // Beside it, each joint that makes no spring is told at its own card, and nothing else.
      EXPECT_THAT(messages, testing::Each(testing::Pair(testing::AnyOf(4u, 22u, 50u, 188u, 234u),
                                                        testing::_)));
      EXPECT_THAT(SpringNodes(model), UnorderedElementsAreArray(c.springs));
      // The stiffness's own property is made for each joint that takes it.
      size_t stiff = 0;
      for (const Target& property : model.All("/PROP/TYPE45"))
        stiff += property.title() == "CONSTRAINED_JOINT_STIFFNESS_12";
      EXPECT_EQ(stiff, c.fields == 0 ? c.springs.size() : 0u);
    }
  }
}

// A universal or a planar joint takes no stiffness: a stiffness between the parts that one joins
// names it with the others that it is not converted for, or, where it joins them alone, is not
// converted for that reason, as where JID names it.
TEST(Joints, AStiffnessBetweenPartsNamesAJointOfAKindThatTakesNone) {
  const std::string takes_none = "a joint of a kind that takes no stiffness.";
  struct Case {
    std::string joints;
    uint32_t number;
    std::string told;  ///< behind the stiffness's name
    size_t stiff;      ///< the springs that take the stiffness
  };
  const Case cases[] = {
      {"*CONSTRAINED_JOINT_UNIVERSAL_ID\n4\n1,5,3,7\n*CONSTRAINED_JOINT_SPHERICAL_ID\n5\n2,6\n",
       234,
       " is converted for *CONSTRAINED_JOINT_SPHERICAL_ID 5, between the parts that PIDA and PIDB "
       "name, and not for *CONSTRAINED_JOINT_UNIVERSAL_ID 4, " +
           takes_none,
       1},
      {"*CONSTRAINED_JOINT_PLANAR_ID\n4\n1,5,3,7\n", 4,
       " was not converted: the parts that PIDA and PIDB name are joined by "
       "*CONSTRAINED_JOINT_PLANAR_ID 4, " +
           takes_none,
       0},
      {"*CONSTRAINED_JOINT_PLANAR_ID\n4\n1,5,3,7\n*CONSTRAINED_JOINT_UNIVERSAL_ID\n6\n2,6,4,8\n", 4,
       " was not converted: no joint between the parts that PIDA and PIDB name makes a spring: "
       "*CONSTRAINED_JOINT_PLANAR_ID 4, a joint of a kind that takes no stiffness; "
       "*CONSTRAINED_JOINT_UNIVERSAL_ID 6, " +
           takes_none,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joints);
    Model model(kMesh + c.joints + "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100,5\n");
    model.Convert();
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(
                    c.number, "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 12" + c.told)));
    size_t stiff = 0;
    for (const Target& property : model.All("/PROP/TYPE45"))
      stiff += property.title() == "CONSTRAINED_JOINT_STIFFNESS_12";
    EXPECT_EQ(stiff, c.stiff);
  }
}

// A stiffness between parts that serves a revolute joint without CIDA and a cylindrical one tells
// what no joint took, each field once: the cylindrical block takes the angle about its axis, so
// only the other two angles are lost, and that changes the model (50).
TEST(Joints, AStiffnessOfSeveralJointsTellsEachFieldOnce) {
  Model model(kMesh +
              "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,3,3\n"
              "*CONSTRAINED_JOINT_CYLINDRICAL_ID\n5\n2,6,4,4\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n1\n10,20,30,40,50,60\n");
  model.Convert();
  std::multiset<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number != 22 && number != 50) continue;
    const size_t field = text.find("the field ") + 10;
    told.insert(Printf("%u %s", number, text.substr(field, text.find(' ', field) - field).c_str()));
  }
  EXPECT_THAT(told, UnorderedElementsAre("50 NSAT", "50 PSAT", "50 NSAPS", "50 PSAPS"));
  EXPECT_EQ(model.All("/PROP/TYPE45").size(), 2u);
}

TEST(Joints, OptionsInAnyOrderReadTheirCardsAndLeaveTheSpringAsItIs) {
  // Each joint is one card, its _LOCAL card and its two _FAILURE cards; none is taken for a joint.
  // The block joint cannot fail: a joint that would is told at its first limit, once for the
  // joints of its keyword, and each other limit is told once for each keyword.
  Model model(kMesh +
              "*CONSTRAINED_JOINT_REVOLUTE_FAILURE_LOCAL_ID\n4,hinge\n1,5,2,2,,,2.5\n7,1\n"
              "0,1.5\n1,2,3,4,5,6\n"
              "*CONSTRAINED_JOINT_SPHERICAL_FAILURE\n1,5\n0,1.5\n1,2,3,4,5,6\n3,7\n0,2.0\n"
              "1,2,3,4,5,6\n");
  model.Convert();
  const auto messages = model.Messages();
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(50, 50));
  EXPECT_EQ(messages[0].second,
            "*CONSTRAINED_JOINT_REVOLUTE_FAILURE_LOCAL_ID 4 (hinge): the field TFAIL is not "
            "converted, and the model behaves otherwise without it: the joint never fails, since "
            "the /PROP/TYPE45 of its spring has no failure.");
  // The joint without an id is named by its keyword alone: the title that the reader made up
  // for it is not the deck's.
  EXPECT_THAT(messages,
              testing::Contains(testing::Pair(
                  50, testing::AllOf(testing::StartsWith("*CONSTRAINED_JOINT_SPHERICAL_FAILURE: "),
                                     HasSubstr(" 2 joints are so: ")))));
  EXPECT_THAT(messages, testing::Each(testing::Pair(
                            testing::_, testing::Not(HasSubstr("(CONSTRAINED_JOINT_SPHERICAL)")))));
  EXPECT_EQ(ToldFieldSet(model),
            (std::multiset<std::string>{"NXX", "NXX", "NYY", "NYY", "NZZ", "NZZ", "MXX", "MXX",
                                        "MYY", "MYY", "MZZ", "MZZ"}));
  const JointPropertyMap properties = JointProperties(model);
  EXPECT_THAT(properties.at({"CONSTRAINED_JOINT_REVOLUTE", 2}), HasValues({{"ScF", 2.5}}));
  EXPECT_TRUE(properties.contains({"CONSTRAINED_JOINT_SPHERICAL", 1}));
  EXPECT_THAT(SpringNodes(model),
              UnorderedElementsAre(ElementsAre(1, 5, 2, 0), ElementsAre(1, 5, 0, 0),
                                   ElementsAre(3, 7, 0, 0)));
}

TEST(Joints, ThatFailByLimitsOrByTimeAreErrorsWhicheverWayTheyAreConverted) {
  // A failure card without a limit or a time asks for no failure; a joint that a stiffness
  // converts fails as one of the walk does.
  for (const auto& [failure, errors] : std::vector<std::pair<std::string, size_t>>{
           {"0,0\n0,0,0,0,0,0\n", 0}, {"0,0.004\n\n", 1}, {"0,0\n0,0,0,0,0,8.0e6\n", 1}}) {
    SCOPED_TRACE(failure);
    for (const bool by_stiffness : {false, true}) {
      Model model(
          kMesh + kSystem9 + "*CONSTRAINED_JOINT_REVOLUTE_FAILURE_ID\n4\n1,5,2,2\n" + failure +
          (by_stiffness ? "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,9,4\n0\n" : ""));
      model.Convert();
      EXPECT_EQ(model.ErrorNumbers().size(), errors);
      if (errors != 0) {
        EXPECT_THAT(model.Messages()[0].second, HasSubstr("the joint never fails"));
      }
      EXPECT_THAT(SpringNodes(model), ElementsAre(ElementsAre(1, 5, 2, 0)));
    }
  }
}

TEST(Joints, ThatDriveOrAreGivenByCoordinatesAreToldAndMakeNoSpring) {
  // A motor holds the word of a translational joint, and a stiffness of another form names the
  // revolute joint; the revolute joint alone becomes a spring, and each other keyword is told.
  Model model(kMesh +
              "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,2,2\n"
              "*CONSTRAINED_JOINT_TRANSLATIONAL_MOTOR_LOCAL\n1,5,2,6\n1.0,0,1\n7,1\n"
              "*CONSTRAINED_JOINT_COOR_TRANSLATIONAL\n1,2\n0,0,0\n1,0,0\n0,0,0\n1,0,0\n0,0,0\n"
              "1,0,0\n"
              "*CONSTRAINED_JOINT_USER_FORCE\n3,4\n"
              "*CONSTRAINED_JOINT_STIFFNESS_CYLINDRICAL\n12,1,2,0,0,4\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(1, 1, 1, 1));
  const std::string told = model.Messages()[0].second + model.Messages()[1].second +
                           model.Messages()[2].second + model.Messages()[3].second;
  for (const char* keyword :
       {"TRANSLATIONAL_MOTOR", "COOR_TRANSLATIONAL", "USER_FORCE", "STIFFNESS_CYLINDRICAL"}) {
    EXPECT_THAT(told, HasSubstr(keyword));
  }
  EXPECT_THAT(SpringNodes(model), ElementsAre(ElementsAre(1, 5, 2, 0)));
}

TEST(Joints, TakeABlankOrZeroRpsForLsDynasOneAsAnRpsOfOneWrittenOut) {
  // The reader serves a blank field its default; a deck that writes the default out, or the 0.0
  // that pre-processors write into unused fields, must give the same joint.
  for (const std::string rps : {"", "1.0", "0.0", "0"}) {
    SCOPED_TRACE(rps);
    Model model(kMesh + "*CONSTRAINED_JOINT_TRANSLATIONAL\n1,5,3,3,4,4," + rps + "\n");
    model.Convert();
    const std::vector<Target> properties = model.All("/PROP/TYPE45");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_THAT(properties[0], HasValues({{"Type", 6}, {"ScF", 1}}));
    // Only a negative scale is told.
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  }
}

TEST(Joints, StiffnessesGiveTheirJointsASpringOfTheirOwn) {
  Model model(kMesh + kSystem9 +
              "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n"
              // Between the two parts, about the y axis of system 9.
              "*CONSTRAINED_JOINT_REVOLUTE\n1,5,4,4\n"
              // Without an id, as the revolute joint, and within one part: no stiffness's.
              "*NODE\n9,1,0,0\n*ELEMENT_SHELL\n3,1,9,3,4,4\n*CONSTRAINED_JOINT_SPHERICAL\n2,9\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,4\n0\n100,5\n30,-20\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n13,1,2,9,9\n0\n1,,7,2\n,,10,5\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  // The revolute joint turns about theta alone, and has no place for the phi stiffness, which
  // the spherical joint takes: nothing is lost.
  EXPECT_THAT(ToldFieldSet(model), IsEmpty());
  // The second stiffness reaches both joints between its parts.
  std::map<std::pair<std::string, int>, Target> properties = JointProperties(model);
  ASSERT_EQ(properties.size(), 4u);
  EXPECT_THAT((properties[{"CONSTRAINED_JOINT_STIFFNESS_12", 1}]),
              HasValues({{"Type", 1},
                         {"Kfrx", 100},
                         {"FMx", 5},
                         {"SAx-", -30 * kDegree},
                         {"SAx+", 20 * kDegree}}));
  // The angle theta, about the joint's axis, becomes the angle about x of frames turned so.
  EXPECT_TRUE(properties.contains({"CONSTRAINED_JOINT_STIFFNESS_13", 1}));
  const Target revolute = properties[{"CONSTRAINED_JOINT_STIFFNESS_13", 2}];
  EXPECT_THAT(revolute, HasValues({{"Type", 2},
                                   {"Kfrx", 7},
                                   {"FMx", 2},
                                   {"SAx-", -10 * kDegree},
                                   {"SAx+", 5 * kDegree}}));
  const Target skew = revolute.Ref("Skew_ID1");
  EXPECT_NE(skew.id(), 9u);
  EXPECT_THAT(skew, HasValues({{"X1", -1}, {"Y1", 0}, {"Z1", 0}, {"X2", 0}, {"Y2", 0}, {"Z2", 1}}));
  EXPECT_TRUE(properties.contains({"CONSTRAINED_JOINT_SPHERICAL", 1}));
  EXPECT_EQ(model.All("/SPRING").size(), 4u);
}

// A curve, joint or part set that a joint stiffness or a friction definition names and the deck
// lacks is told at its card by the field; a stiffness without its joint is not made, the others
// are made without it.
TEST(JointStiffnessesAndFriction, TellTheFieldThatNamesWhatTheDeckLacks) {
  const struct {
    std::string card;
    std::vector<std::string> told;
  } cases[] = {
      {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,4\n77,,,78\n100,5\n30,-20\n",
       {"185 curve 77, which does not exist, in its field LCIDPH;",
        "185 curve 78, which does not exist, in its field DLCIDPH;"}},
      {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,99\n0\n",
       {"188 joint 99, which does not exist, in its field JID,"}},
      {"*DEFINE_FRICTION\n3,0.3,0.2\n91,1,0.4,0.3,0,0.1,PSET\n",
       {"185 part set 91, which does not exist, in its field PID_I;"}},
      // A friction by a table that holds no curve: the table is not made, and the joint's
      // property names none.
      {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,4\n0\n100,-77\n30,-20\n"
       "*DEFINE_TABLE_2D\n77\n0.0,998\n",
       {"4 *DEFINE_TABLE_2D 77 was not converted: the deck lacks each curve that it names (LCID "
        "998).",
        "230 table 77, which holds no curve (the deck lacks each curve that it names) and is not "
        "converted, in its field FMPH;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Model model(kMesh + kSystem9 + "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n" + c.card);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      const size_t names = text.find(" names ");
      const size_t end = text.find_first_of(",;", text.find("in its field "));
      told.push_back(std::to_string(number) + " " +
                     (names == std::string::npos || end == std::string::npos
                          ? text
                          : text.substr(names + 7, end + 1 - names - 7)));
    }
    EXPECT_EQ(told, c.told);
  }
}

TEST(Joints, NamedJointsTakeTheBlockOfTheirKind) {
  std::string curves;
  for (int id = 1; id <= 6; ++id) curves += Printf("*DEFINE_CURVE\n%d\n0,0\n1,1\n", id);
  Model model(kMesh + curves + kSystem9 +
              "*CONSTRAINED_JOINT_CYLINDRICAL_ID\n4\n1,5,2,2\n"
              "*CONSTRAINED_JOINT_SPHERICAL_ID\n7\n3,7\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED_TITLE\nnamed\n12,1,2,9,9,4\n1,2,3,4,5,6\n"
              "100,5\n30,-20\n"
              "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n13,1,2,9,9,7\n1,2,3,4,5,6\n1,,7,2\n");
  JointPropertyMap properties = ConvertedJointProperties(model);
  ASSERT_EQ(properties.size(), 2u);
  // The angle phi alone, with the translations zero and no second system.
  const Target cylindrical = properties[{"named", 3}];
  EXPECT_THAT(cylindrical, HasValues({{"Ktx", 0},
                                      {"Ctx", 0},
                                      {"Kftx", 0},
                                      {"Crx", 0},
                                      {"Krx", 0},
                                      {"Kfrx", 100},
                                      {"FMx", 5},
                                      {"SAx-", -30 * kDegree}}));
  EXPECT_EQ(cylindrical.Id("Skew_ID1"), 9u);
  EXPECT_EQ(cylindrical.Id("Skew_ID2"), 0u);
  EXPECT_EQ(cylindrical.Id("fct_Krx"), 1u);
  EXPECT_EQ(cylindrical.Id("fct_Crx"), 4u);
  // Named, a spherical joint takes every curve and both systems.
  const Target spherical = properties[{"CONSTRAINED_JOINT_STIFFNESS_13", 1}];
  EXPECT_EQ(spherical.Id("fct_Krx"), 1u);
  EXPECT_EQ(spherical.Id("fct_Krz"), 3u);
  EXPECT_EQ(spherical.Id("Skew_ID2"), 9u);
  EXPECT_FALSE(test::HasValue(spherical, "Krx"));
  EXPECT_EQ(model.All("/SPRING").size(), 2u);
}

TEST(Joints, BothStiffnessesOnOneJointGiveTwoSpringsAndAnAxisOffTheSystemOnlyItsSkews) {
  Model model(kMesh + kSystem9 +
              "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,2,2\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,9,4\n0\n1,,7,2\n,,10,5\n"
              "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n13,1,2,9,9\n0\n1,,7,2\n,,5,-3,1,2\n");
  JointPropertyMap properties = ConvertedJointProperties(model);
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(model.All("/SPRING").size(), 2u);
  // The axis from N1 to N3 is the system's x: phi, and the system itself.
  const Target named = properties[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
  EXPECT_THAT(named, HasValues({{"Kfrx", 1}, {"FMx", 0}}));
  EXPECT_EQ(named.Id("Skew_ID1"), 9u);
  EXPECT_EQ(named.Id("Skew_ID2"), 9u);
  // Found between the bodies, a translational stiffness names only the first system.
  const Target found = properties[{"CONSTRAINED_JOINT_STIFFNESS_13", 2}];
  EXPECT_THAT(found, HasValues({{"Kftx", 1}}));
  EXPECT_EQ(found.Id("Skew_ID1"), 9u);
  EXPECT_EQ(found.Id("Skew_ID2"), 0u);
  // The joint turns about its axis alone: what the stiffnesses give about the others is told.
  EXPECT_EQ(ToldFieldSet(model),
            (std::multiset<std::string>{"EST", "FMT", "NSAT", "PSAT", "ESY", "FFY", "NSDY", "PSDY",
                                        "NSDZ", "PSDZ"}));

  // Ten degrees off every axis of the system, and at a cosine of exactly 0.99 with its x: the
  // axis must lie within it. The second direction is of length 1 exactly, as it is written.
  for (const std::string& node :
       {Printf("*NODE\n20,%.9f,%.9f,0\n", std::cos(0.1745), std::sin(0.1745)),
        std::string("*NODE\n20,0.99,0.14106735979665894,0\n")}) {
    SCOPED_TRACE(node);
    Model off(kMesh + node + kSystem9 +
              "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,20,20\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,9,4\n0\n1,,7,2\n,,10,5\n");
    off.Convert();
    const Target skewed = JointProperties(off)[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
    ASSERT_TRUE(skewed);
    EXPECT_EQ(skewed.Id("Skew_ID1"), 9u);
    EXPECT_FALSE(test::HasValue(skewed, "Kfrx"));
    // Nothing of the stiffness is taken, and all of it is told.
    EXPECT_THAT(off.ErrorNumbers(), IsEmpty());
    EXPECT_EQ(ToldFieldSet(off),
              (std::multiset<std::string>{"ESPH", "EST", "FMT", "NSAT", "PSAT"}));
  }
}

// CIDA and CIDB may name a skew of the block deck, whose axes (x along the global z axis, y along
// y, z along -x) tell which angle turns about the joint's axis, as a system's do.
TEST(Joints, StiffnessesInASkewOfTheBlockDeckTakeItsAxes) {
  const std::string stiffness =
      "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,20,20\n"
      "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,50,50,4\n0\n1,,7,2\n";
  // Along the skew's x axis: phi, in the skew itself.
  Model along_x(kMesh + "*NODE\n20,0,0,2\n" + stiffness, {}, test::BlockDeckOfEachKind());
  const Target named = ConvertedJointProperties(along_x)[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
  EXPECT_THAT(named, HasValues({{"Kfrx", 1}, {"FMx", 0}, {"Skew_ID1", 50}, {"Skew_ID2", 50}}));
  EXPECT_EQ(ToldFieldSet(along_x), (std::multiset<std::string>{"EST", "FMT"}));
  // Along its z axis: skews whose x is that axis, y the skew's y and z minus its x.
  Model along_z(kMesh + "*NODE\n20,2,0,0\n" + stiffness, {}, test::BlockDeckOfEachKind());
  const Target turned = ConvertedJointProperties(along_z)[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
  for (const char* skew : {"Skew_ID1", "Skew_ID2"}) {
    SCOPED_TRACE(skew);
    EXPECT_THAT(turned.Ref(skew),
                HasValues({{"X1", 0}, {"Y1", 1}, {"Z1", 0}, {"X2", 0}, {"Y2", 0}, {"Z2", -1}}));
  }
}

TEST(Joints, AJointAlongTheThirdAxisTakesItsAngleAndSkewsWhoseXIsThatAxis) {
  // About the z axis of system 9: psi is the angle about x, and the new skews keep the system's y
  // and take minus its x as their z, of the system's lengths.
  Model model(kMesh + "*NODE\n20,0,0,2\n" + kSystem9 +
              "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,20,20\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,9,4\n0\n1,,7,2,11,3\n"
              ",,10,5,20,6\n");
  model.Convert();
  const Target revolute = JointProperties(model)[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
  ASSERT_TRUE(revolute);
  EXPECT_THAT(revolute,
              HasValues({{"Kfrx", 11}, {"FMx", 3}, {"SAx-", -20 * kDegree}, {"SAx+", 6 * kDegree}}));
  for (const char* skew : {"Skew_ID1", "Skew_ID2"}) {
    SCOPED_TRACE(skew);
    EXPECT_NE(revolute.Id(skew), 9u);
    EXPECT_THAT(revolute.Ref(skew),
                HasValues({{"X1", 0}, {"Y1", 1}, {"Z1", 0}, {"X2", -1}, {"Y2", 0}, {"Z2", 0}}));
  }
}

// A revolute joint's stiffness is known about its axis by the axis of CIDA's system that lies
// along it: without that system its angles are lost, which changes the model and says why.
TEST(Joints, StiffnessesOfARevoluteJointWithoutASystemTellWhyTheyAreLost) {
  Model model(kMesh + kSystem9 + "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,4,4\n" +
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,4\n0\n1,,7,2\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 50) told.push_back(text.substr(0, text.find(" is not converted")));
  }
  EXPECT_THAT(told, ElementsAre("*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 12: the field ESPH",
                                "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 12: the field EST",
                                "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED 12: the field FMT"));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("CIDA is blank, and which of its angles turns about the axis of "
                        "*CONSTRAINED_JOINT_REVOLUTE_ID 4 is known only by the axis of the first "
                        "body's system that lies along it"));
  EXPECT_THAT(ToldFieldSet(model), IsEmpty());
}

TEST(Joints, ALockingJointWithAStiffnessStaysALockingSpring) {
  Model model(kMesh +
              "*CONSTRAINED_JOINT_LOCKING_ID\n3,lock\n1,5,2,2,3,3\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,3\n0\n100,5\n");
  JointPropertyMap properties = ConvertedJointProperties(model);
  ASSERT_EQ(properties.size(), 1u);
  EXPECT_THAT((properties[{"CONSTRAINED_JOINT_STIFFNESS_12", 8}]), HasValues({{"Kfrx", 100}}));
  const std::vector<Target> springs = model.All("/SPRING");
  ASSERT_EQ(springs.size(), 1u);
  const auto nodes =
      sdi::ElementRead(springs[0].GetModelView(), springs[0].GetHandle()).GetNodeIds();
  EXPECT_THAT(IdList(nodes.begin(), nodes.end()), ElementsAre(1, 5, 2, 3));
}

TEST(Joints, TakeTheSecondBodysNodeOfAPairWhoseFirstIsBlank) {
  // N3 and N4, N5 and N6 lie at one point, one on each body: with or without a stiffness, the
  // spring takes N4 or N6 where N3 or N5 is blank, and tells the blank one. The cylindrical block
  // has no place for a second system other than the first.
  struct Case {
    std::string cards;
    IdList nodes;
    std::multiset<std::string> told;
  };
  const std::string kSystem8 = "*DEFINE_COORDINATE_SYSTEM\n8,0,0,0,0,1,0\n1,0,0\n";
  for (const Case& joint : {
           Case{"*CONSTRAINED_JOINT_REVOLUTE\n1,5,,8\n", {1, 5, 8, 0}, {"N3"}},
           Case{"*CONSTRAINED_JOINT_LOCKING\n1,5,,6,,7\n", {1, 5, 6, 7}, {"N3", "N5"}},
           Case{"*CONSTRAINED_JOINT_CYLINDRICAL_ID\n4\n1,5,,8\n" + kSystem9 + kSystem8 +
                    "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,8,4\n0\n100,5\n",
                {1, 5, 8, 0},
                {"CIDB", "N3"}},
       }) {
    SCOPED_TRACE(joint.cards);
    Model model(kMesh + joint.cards);
    model.Convert();
    const std::vector<std::string> told = ToldFields(model);
    EXPECT_EQ(std::multiset<std::string>(told.begin(), told.end()), joint.told);
    EXPECT_THAT(SpringNodes(model), ElementsAre(joint.nodes));
  }
}

TEST(Joints, TellTheNodeOfAPairThatDoesNotStandOnItsPartner) {
  // The spring takes one node of each pair for both bodies (and neither of the translational
  // joint's N5 and N6); that is the joint LS-DYNA makes only where the pair lies at one point.
  // Node 21 stands on node 3, node 22 a millionth of the joint's size from it, node 23 on node 4.
  const std::string kPartners = "*NODE\n21,1,1,0\n22,1,1,1e-9\n23,0,1,0\n";
  struct Case {
    std::string joint;
    IdList nodes;
    std::string told;  // Empty where nothing is.
    uint32_t number = 50;
  };
  for (const Case& joint : {
           Case{"*CONSTRAINED_JOINT_LOCKING\n1,5,3,21,4,23\n", {1, 5, 3, 4}, ""},
           Case{"*CONSTRAINED_JOINT_REVOLUTE\n1,5,3,22\n", {1, 5, 3, 0}, ""},
           Case{"*CONSTRAINED_JOINT_UNIVERSAL\n1,5,3,7\n", {1, 5, 3, 7}, ""},
           Case{"*CONSTRAINED_JOINT_LOCKING_ID\n3,lock\n1,5,3,2,4,23\n",
                {1, 5, 3, 4},
                "*CONSTRAINED_JOINT_LOCKING_ID 3 (lock): the field N4 is not converted, and the "
                "model behaves otherwise without it: node 2 (N4) lies 1 from node 3 (N3), where "
                "LS-DYNA's joint holds the two together; the joint's /SPRING takes node 3 for "
                "both bodies."},
           Case{"*CONSTRAINED_JOINT_LOCKING\n1,5,3,21,4,7\n",
                {1, 5, 3, 4},
                "node 7 (N6) lies 1 from node 4 (N5), where LS-DYNA's joint holds the two "
                "together; the joint's /SPRING takes node 4 for both bodies."},
           Case{"*CONSTRAINED_JOINT_TRANSLATIONAL\n1,5,3,21,4,7\n",
                {1, 5, 3, 0},
                "node 7 (N6) lies 1 from node 4 (N5), where LS-DYNA's joint holds the two "
                "together; the joint's /SPRING takes neither."},
           Case{"*CONSTRAINED_JOINT_CYLINDRICAL\n1,5,3,2\n",
                {1, 5, 3, 0},
                "node 2 (N4) lies 1 from node 3 (N3)"},
           // A node of a pair that the deck lacks is told as such.
           Case{"*CONSTRAINED_JOINT_TRANSLATIONAL\n1,5,3,21,4,77\n",
                {1, 5, 3, 0},
                "node 77, which does not exist, in its field N6;",
                185},
           Case{"*CONSTRAINED_JOINT_REVOLUTE\n1,5,3,77\n",
                {1, 5, 3, 0},
                "node 77, which does not exist, in its field N4;",
                185},
       }) {
    SCOPED_TRACE(joint.joint);
    Model model(kMesh + kPartners + joint.joint);
    model.Convert();
    if (joint.told.empty()) {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    } else {
      // At the joint's card of nodes, below *KEYWORD, the mesh, the joint's keyword and its id
      // card, if any.
      const int line = static_cast<int>(std::ranges::count(kMesh + kPartners, '\n')) +
                       (joint.joint.find("_ID\n") != std::string::npos ? 4 : 3);
      EXPECT_THAT(model.MessagePlaces(),
                  ElementsAre(std::make_tuple(joint.number, "deck.k", line)));
      EXPECT_THAT(model.Messages(), ElementsAre(Pair(joint.number, HasSubstr(joint.told))));
    }
    EXPECT_THAT(SpringNodes(model), ElementsAre(joint.nodes));
  }
}

TEST(Joints, TellTheirFirstPairApartAsTheOthers) {
  // N1 and N2 of every kind lie at one point in LS-DYNA's joint, as N3 and N4 do; the spring
  // takes both, and joins them where they lie. Node 2 is one from node 1; node 21 stands on node
  // 3 but for less than a millionth of its distance from the origin, as coordinates written to
  // six digits do; node 22 stands on node 1, at the origin, but for less than a millionth of the
  // model's size, which judges a joint there as one elsewhere.
  const std::string kApart = "*NODE\n21,1,1,1e-7\n22,1e-7,0,0\n";
  const std::string kTold =
      "the field N2 is not converted, and the model behaves otherwise without it: node 2 (N2) "
      "lies 1 from node 1 (N1), where LS-DYNA's joint holds the two together; the joint's /SPRING "
      "takes both and joins them where they lie.";
  for (const std::string kind : {"SPHERICAL", "REVOLUTE", "CYLINDRICAL", "PLANAR", "UNIVERSAL",
                                 "TRANSLATIONAL", "LOCKING"}) {
    // The other pairs stand at one point: 3 on 7, 4 on 8.
    const std::string nodes = kind == "SPHERICAL" ? "" : kind == "UNIVERSAL" ? ",3,4" : ",3,7,4,8";
    for (const std::string first : {"1,2", "3,21", "1,22"}) {
      SCOPED_TRACE(kind + " " + first);
      Model model(kMesh + kApart + "*CONSTRAINED_JOINT_" + kind + "_ID\n9,j\n" + first + nodes +
                  "\n");
      model.Convert();
      if (first != "1,2") {
        EXPECT_THAT(model.MessageNumbers(), IsEmpty());
        continue;
      }
      // At the card of N2, behind the joint's id.
      const int line = static_cast<int>(std::ranges::count(kMesh + kApart, '\n')) + 4;
      EXPECT_THAT(model.MessagePlaces(), ElementsAre(std::make_tuple(50u, "deck.k", line)));
      EXPECT_THAT(model.Messages(), ElementsAre(testing::Pair(50u, "*CONSTRAINED_JOINT_" + kind +
                                                                       "_ID 9 (j): " + kTold)));
      const std::vector<IdList> springs = SpringNodes(model);
      ASSERT_EQ(springs.size(), 1u);
      EXPECT_THAT(std::vector<uint32_t>(springs[0].begin(), springs[0].begin() + 2),
                  ElementsAre(1u, 2u));
    }
  }
}

TEST(Joints, AStiffnessOnAJointItCannotTakeLeavesEveryJointToTheWalk) {
  struct Case {
    std::string joint, title;
    int type;
  };
  // Each joint lies between the stiffness's parts. The stiffness names joint 4: in the first deck
  // there is none, in the second it is universal, which takes no stiffness.
  const Case cases[] = {
      {"*CONSTRAINED_JOINT_SPHERICAL_ID\n7\n1,5\n", "CONSTRAINED_JOINT_SPHERICAL", 1},
      {"*CONSTRAINED_JOINT_UNIVERSAL_ID\n4\n1,5,2,6\n", "CONSTRAINED_JOINT_UNIVERSAL", 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.joint);
    Model model(kMesh + test.joint +
                "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,4\n0\n100,5\n");
    model.Convert();
    std::map<std::pair<std::string, int>, Target> properties = JointProperties(model);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_TRUE(properties.contains({test.title, test.type}));
    EXPECT_EQ(model.All("/SPRING").size(), 1u);
  }
}

// Found between its bodies, a joint takes a friction curve that the block deck's function 50
// gives, as one of the deck; one that neither deck gives is told, and the joint goes without it.
TEST(Joints, AFrictionCurveFoundBetweenBodiesMayBeAFunctionOfTheBlockDeck) {
  Model model(kMesh +
                  "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n"
                  "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100,-50,,-77\n",
              {}, test::BlockDeckOfEachKind());
  model.Convert();
  const Target property = JointProperties(model)[{"CONSTRAINED_JOINT_STIFFNESS_12", 1}];
  ASSERT_TRUE(property);
  EXPECT_EQ(property.Id("fct_fmx"), 50u);
  EXPECT_EQ(property.Id(Maybe("fct_fmy")), 0u);
  EXPECT_THAT(test::MessagesOfMissing(model, 77),
              ElementsAre(testing::FieldsAre(185u, testing::_, HasSubstr("in its field FMT;"))));
}

TEST(Joints, AFrictionTableFoundBetweenBodiesGivesItsFirstCurve) {
  const std::string curves =
      "*DEFINE_TABLE\n20\n1.0\n2.0\n*DEFINE_CURVE\n21\n0,0\n1,1\n*DEFINE_CURVE\n22\n0,0\n1,2\n"
      "*DEFINE_CURVE\n23\n0,0\n1,3\n*DEFINE_TABLE\n30\n1.0\n*DEFINE_CURVE\n31\n0,0\n1,4\n"
      "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n";
  struct Case {
    std::string stiffness;
    uint32_t phi_curve;
    bool told_left_out;
  };
  const Case cases[] = {
      // Found between the bodies: the table's first curve, and the one left out is told; a plain
      // curve stays itself.
      {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100,-20,,-23\n", 21, true},
      // Named by its joint: the same, where a function of the table's id would be none.
      {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,0,0,4\n0\n100,-20,,-23\n", 21, true},
      // A table of one curve between the bodies: that curve, and nothing left out to tell.
      {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100,-30,,-23\n", 31, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.stiffness);
    Model model(kMesh + curves + test.stiffness);
    model.Convert();
    const Target property = JointProperties(model)[{"CONSTRAINED_JOINT_STIFFNESS_12", 1}];
    ASSERT_TRUE(property);
    EXPECT_EQ(property.Id("fct_fmx"), test.phi_curve);
    EXPECT_EQ(property.Id("fct_fmy"), 23u);
    EXPECT_THAT(property, HasValues({{"Kfrx", 100}}));
    size_t told = 0;
    for (const auto& [number, text] : model.Messages()) {
      if (text.find("table 20") == std::string::npos && text.find("table 30") == std::string::npos)
        continue;
      ++told;
      EXPECT_EQ(number, 50u);
      EXPECT_THAT(text, testing::HasSubstr("takes the first curve, 21"));
      EXPECT_THAT(text, testing::HasSubstr("the curve of the table's other values 22 is left out"));
    }
    EXPECT_EQ(told, test.told_left_out ? 1u : 0u);
  }
}

TEST(Joints, ExtraNodesOfABodyCountAsItsNodes) {
  Model model(kMesh +
              "*NODE\n9,2,2,2\n10,3,3,3\n11,4,4,4\n*SET_NODE_LIST\n5\n10\n"
              "*CONSTRAINED_EXTRA_NODES_NODE\n2,9\n*CONSTRAINED_EXTRA_NODES_SET\n2,5\n"
              "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,9\n"
              "*CONSTRAINED_JOINT_SPHERICAL_ID\n6\n2,10\n"
              // Node 11 belongs to no body.
              "*CONSTRAINED_JOINT_SPHERICAL_ID\n8\n3,11\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100\n");
  model.Convert();
  size_t stiff = 0, plain = 0;
  for (const Target& property : model.All("/PROP/TYPE45")) {
    stiff += property.title() == "CONSTRAINED_JOINT_STIFFNESS_12";
    plain += property.title() == "CONSTRAINED_JOINT_SPHERICAL";
  }
  EXPECT_EQ(stiff, 2u);
  EXPECT_EQ(plain, 1u);
  EXPECT_EQ(model.All("/SPRING").size(), 3u);
}

// The stiffness looks for its joints among the listed nodes alone.
TEST(Joints, ExtraNodesInABoxAreToldAsNotLookedInto) {
  Model model(kMesh +
              "*NODE\n10,3,3,3\n*DEFINE_BOX\n3,2,4,2,4,2,4\n*SET_NODE_GENERAL\n5\nBOX,3\n"
              "*CONSTRAINED_EXTRA_NODES_SET\n2,5\n*CONSTRAINED_JOINT_SPHERICAL_ID\n6\n2,10\n"
              "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100\n");
  model.Convert();
  EXPECT_EQ(std::ranges::count(model.MessageNumbers(), 132u), 1);
}

TEST(Joints, StiffnessesFindTheBodiesOfPartsThatTookNewIds) {
  // The block model holds a part 1 already, so the LS-DYNA part 1 takes a new id.
  const std::string block = Printf(
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
      "/PART/1\nown\n         0         0\n/END\n",
      "kg", "m", "s", "kg", "m", "s");
  Model model(kMesh +
                  "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n"
                  "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2\n0\n100,5\n",
              {}, block);
  model.Convert();
  ASSERT_NE(model.ConvertedFrom("*PART", 1).id(), 1u);
  EXPECT_TRUE(JointProperties(model).contains({"CONSTRAINED_JOINT_STIFFNESS_12", 1}));
}

// Either body may be a part of the block deck: its part 50 holds a shell on its nodes 50 to 52,
// and a spherical joint joins node 1 of part 1 to its node 50. A block part of no element is a
// body of no nodes.
TEST(Joints, StiffnessesFindTheBodyOfAPartOfTheBlockDeck) {
  std::string block =
      test::BlockDeckOfEachKind("/SHELL/50\n        60        50        51        52        52\n");
  const std::string cards = kMesh +
                            // Node 9 of part 1 stands on the block deck's node 50.
                            "*NODE\n9,0,0,9\n*ELEMENT_SHELL\n3,1,9,2,3,4\n"
                            "*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n9,50\n"
                            "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,50\n0\n100\n";
  Model model(cards, {}, block);
  model.Convert();
  EXPECT_THAT(model.Messages(), IsEmpty());
  EXPECT_TRUE(JointProperties(model).contains({"CONSTRAINED_JOINT_STIFFNESS_12", 1}));

  Model empty(cards, {}, test::BlockDeckOfEachKind());
  empty.Convert();
  EXPECT_THAT(empty.Messages(),
              ElementsAre(testing::Pair(4u, HasSubstr("PIDB names part 50, which has no nodes"))));
}

TEST(Joints, TranslationalStiffnessesStopWithoutTheFactorOfDegrees) {
  Model model(kMesh + kSystem9 +
              "*DEFINE_CURVE\n3\n0,0\n1,1\n"
              "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,4,4\n"
              "*CONSTRAINED_JOINT_SPHERICAL_ID\n6\n2,6\n"
              // On the revolute joint, about the y axis of system 9.
              "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n12,1,2,9,9,4\n0,3,0,3\n1,,7,2\n"
              ",,5,-3,1,2\n"
              // On every joint between the parts: the spherical one takes no rotation.
              "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n13,1,2,9,9\n3,3,3,3\n1,,7,2\n"
              "5,-3,1,2,4,6\n");
  JointPropertyMap properties = ConvertedJointProperties(model);
  ASSERT_EQ(properties.size(), 3u);
  const Target revolute = properties[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
  EXPECT_THAT(revolute, HasValues({{"Kftx", 7}, {"FMx", 2}, {"SAx-", -5}, {"SAx+", 3}}));
  EXPECT_EQ(revolute.Id("fct_Ktx"), 3u);
  EXPECT_THAT(revolute.Ref("Skew_ID2"), HasValues({{"X1", -1}, {"Z2", 1}}));

  const Target spherical = properties[{"CONSTRAINED_JOINT_STIFFNESS_13", 1}];
  EXPECT_THAT(spherical, HasValues({{"SAx-", -5},
                                    {"SAx+", 3},
                                    {"SAz-", -4},
                                    {"SAz+", 6},
                                    {"Kfrx", 1},
                                    // No rotational stiffness or damping about any axis.
                                    {"Krx", 0},
                                    {"Crx", 0},
                                    {"Kry", 0},
                                    {"Cry", 0},
                                    {"Krz", 0},
                                    {"Crz", 0}}));
  EXPECT_EQ(spherical.Id("fct_Krx"), 0u);
  EXPECT_EQ(spherical.Id("fct_Crx"), 3u);
  EXPECT_EQ(spherical.Id("Skew_ID2"), 0u);
  // Both joints are the stiffnesses': the joint walk makes no spring of its own.
  EXPECT_EQ(model.All("/SPRING").size(), 3u);
}

TEST(Joints, StiffnessesTurnTheirSystemsIntoRightHandedSkewsAlongTheJointsAxis) {
  // The revolute joint's axis is the global y. A system turned by a random angle about it has its
  // second or its third axis along y; the joint's new skews take x along the axis either way.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> angle(-3.1, 3.1);
  for (int trial = 0; trial < 6; ++trial) {
    const double theta = angle(random), c = std::cos(theta), s = std::sin(theta);
    const Triple first{c, 0, -s};
    const bool y_second = trial % 2 == 0;
    // The point in the x-y plane: the second axis, y itself or (-s, 0, -c) when y is the third.
    const Triple plane = y_second ? Triple{0, 1, 0} : Triple{-s, 0, -c};
    // The system by its nodes, its points or its vectors.
    const char* const forms[] = {
        "*NODE\n91,0,0,0\n92,%.17g,%.17g,%.17g\n93,%.17g,%.17g,%.17g\n"
        "*DEFINE_COORDINATE_NODES\n9,91,92,93\n",
        "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,%.17g,%.17g,%.17g\n%.17g,%.17g,%.17g\n",
        "*DEFINE_COORDINATE_VECTOR\n9,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
    };
    const char* const form = forms[trial % 3];
    const std::string system = Printf(form, first.x, first.y, first.z, plane.x, plane.y, plane.z);
    SCOPED_TRACE(Printf("theta %g, y the %s axis, %s", theta, y_second ? "second" : "third", form));
    for (const char* stiffness :
         {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,2,9,9,4\n0\n1,,7,2\n,,10,5\n",
          "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n12,1,2,9,9,4\n0\n1,,7,2\n,,5,-3,1,2\n"}) {
      Model model(kMesh + system + "*CONSTRAINED_JOINT_REVOLUTE_ID\n4\n1,5,4,4\n" + stiffness);
      const Target revolute =
          ConvertedJointProperties(model)[{"CONSTRAINED_JOINT_STIFFNESS_12", 2}];
      ASSERT_TRUE(revolute) << stiffness;
      for (const char* side : {"Skew_ID1", "Skew_ID2"}) {
        SCOPED_TRACE(side);
        const Target skew = revolute.Ref(side);
        ASSERT_TRUE(skew);
        EXPECT_NE(skew.id(), 9u);
        test::ExpectRightHandedAlong(skew, {0, 1, 0});
      }
    }
  }
}

// IGNORE of card C and the IGNORE of the parallel option's card are two fields: each is told once,
// at its own card, and the first only where the keyword has that option.
TEST(Contacts, TellEachIgnoreOnceAtItsOwnCard) {
  const std::string kCards = "1,2,3,3\n0.3,0.2\n1,1,0.5\n\n\n0,1\n";
  struct Case {
    std::string contact;
    std::vector<int> lines;
  };
  for (const Case& c : {Case{"AUTOMATIC_SURFACE_TO_SURFACE_ID\n8\n" + kCards, {8}},
                        Case{"AUTOMATIC_SURFACE_TO_SURFACE_MPP_ID\n8\n1\n" + kCards, {3, 9}},
                        Case{"AUTOMATIC_SURFACE_TO_SURFACE_MPP_ID\n8\n0\n" + kCards, {9}}}) {
    SCOPED_TRACE(c.contact);
    Model model(kMesh + "*CONTACT_" + c.contact);
    model.Convert();
    const int first = static_cast<int>(std::count(kMesh.begin(), kMesh.end(), '\n')) + 1;
    std::vector<int> lines;
    for (const auto& [number, text, line] : model.MessagePlaces()) {
      EXPECT_EQ(number, 22u);
      lines.push_back(line - first);
    }
    EXPECT_THAT(lines, ElementsAreArray(c.lines));
  }
}

// LS-DYNA numbers a nodal rigid body among the parts: a stiffness between part 1 and the body of
// node set 10 serves the joint whose nodes the part and the set hold, and none where the set lacks
// the joint's node.
TEST(Joints, AStiffnessToANodalRigidBodyFindsTheJointAtTheNodesOfItsSet) {
  for (const std::string nodes : {"9,10", "10"}) {
    SCOPED_TRACE(nodes);
    Model model(kMesh + "*NODE\n9,0,0,0\n10,1,0,0\n*SET_NODE_LIST\n10\n" + nodes +
                "\n*CONSTRAINED_NODAL_RIGID_BODY\n3,,10\n*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,9\n"
                "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12,1,3\n0\n100,5\n");
    model.Convert();
    size_t stiff = 0;
    for (const Target& property : model.All("/PROP/TYPE45"))
      stiff += property.title() == "CONSTRAINED_JOINT_STIFFNESS_12";
    if (nodes == "9,10") {
      EXPECT_EQ(stiff, 1u);
      EXPECT_THAT(SpringNodes(model), testing::Contains(ElementsAre(1u, 9u, 0u, 0u)));
    } else {
      EXPECT_EQ(stiff, 0u);
      EXPECT_THAT(model.Messages(),
                  testing::Contains(testing::Pair(
                      4u, HasSubstr("no joint joins the parts 1 and 3 that PIDA and PIDB name"))));
    }
  }
}

// PIDA and PIDB name the two bodies that a joint joins, its odd nodes on the one and its even
// nodes on the other: a stiffness between body 3 (nodes 9 and 10) and itself serves neither the
// spherical joint of nodes 1 and 9, which touches it, nor the revolute joint of nodes 1, 9, 2 and
// 10, whose second side it holds whole; between part 1 and body 3 it serves each.
TEST(Joints, AStiffnessBetweenABodyAndItselfServesNoJoint) {
  struct Case {
    const char *joint, *parts;
    bool served;
  };
  for (const Case& c :
       {Case{"SPHERICAL_ID\n4\n1,9", "3,3", false}, Case{"REVOLUTE_ID\n4\n1,9,2,10", "3,3", false},
        Case{"SPHERICAL_ID\n4\n1,9", "1,3", true}, Case{"REVOLUTE_ID\n4\n1,9,2,10", "1,3", true},
        Case{"REVOLUTE_ID\n4\n1,9,2,10", "3,1", true}}) {
    SCOPED_TRACE(std::string(c.joint) + " " + c.parts);
    Model model(kMesh +
                "*NODE\n9,0,0,0\n10,1,0,0\n*SET_NODE_LIST\n10\n9,10\n"
                "*CONSTRAINED_NODAL_RIGID_BODY\n3,,10\n*CONSTRAINED_JOINT_" +
                c.joint + "\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n12," + c.parts +
                "\n0\n100,5\n");
    model.Convert();
    size_t stiff = 0;
    for (const Target& property : model.All("/PROP/TYPE45"))
      stiff += property.title() == "CONSTRAINED_JOINT_STIFFNESS_12";
    EXPECT_EQ(stiff, c.served ? 1u : 0u);
    if (!c.served) {
      EXPECT_THAT(model.Messages(),
                  testing::Contains(testing::Pair(
                      4u, HasSubstr("no joint joins the parts 3 and 3 that PIDA and PIDB name"))));
    }
  }
}

// A joint's stiffness curve that is a function of a block deck in kg, m, s, from (0, 0) to (1, 1),
// is copied with its abscissae and ordinates put into the deck's units: a moment by an angle and
// by an angular velocity, a force by a displacement and by a velocity. The ratios of each system
// of units are written from the units themselves.
TEST(Joints, PutTheStiffnessFunctionsOfABlockDeckOfOtherUnitsIntoTheDecksUnits) {
  const struct {
    std::string joint;
    int type;  ///< Of the joint's /PROP/TYPE45.
    /// The stiffness's and the damping's function, and whether their abscissa is a length.
    const char *stiffness, *damping;
    bool along;
  } cases[] = {
      {"*CONSTRAINED_JOINT_SPHERICAL_ID\n4\n1,5\n*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n"
       "12,1,2,9,9,4\n50,0,0,50\n",
       1, "fct_Krx", "fct_Crx", false},
      {"*CONSTRAINED_JOINT_TRANSLATIONAL_ID\n4\n1,5,2,6,3,7\n"
       "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL\n12,1,2,9,9,4\n50,0,0,50\n",
       6, "fct_Ktx", "fct_Ctx", true},
  };
  for (const UnitRatios& units : kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + "\n" + c.joint);
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kMesh + kSystem9 + c.joint,
                  {}, test::BlockDeckOfEachKind());
      model.Convert();
      const std::vector<Target> properties = model.All("/PROP/TYPE45");
      ASSERT_EQ(properties.size(), 1u);
      EXPECT_EQ(properties[0].Int("Type"), c.type);
      // A force, or a moment, by a displacement, or an angle, and by their rates.
      const double load =
          units.mass * units.length * (c.along ? 1 : units.length) / (units.time * units.time);
      const double abscissa = c.along ? units.length : 1;
      for (const auto& [field, x] :
           {std::pair{c.stiffness, abscissa}, std::pair{c.damping, abscissa / units.time}}) {
        SCOPED_TRACE(field);
        const Target function = properties[0].Ref(field);
        ASSERT_TRUE(function);
        EXPECT_THAT(MovedPoints(function), testing::Pointwise(testing::DoubleNear(1e-15),
                                                              std::vector<double>{0, 0, x, load}));
      }
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
