#include "convert/kit/conversion_kit.hpp"
#include "quarion/reader.h"
#include "runtime/text/format.hpp"

// Cards that name nodes or elements that the deck lacks: the missing ids are told once, and left
// out; a card that is nothing without them is not converted.

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kShell =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n"
    "*MAT_ELASTIC\n1,7.8e-9,210000,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n8\n0,0\n1,1\n"
    "*CONTROL_UNITS\nmm,ms,kg\n";

/// The members of a set's clauses of one kind.
IdList Listed(const Target& set, std::string_view kind) {
  IdList ids;
  for (size_t clause = 0; clause < set.Count("clausesmax"); ++clause) {
    if (set.Text(At("KEY_type", clause)) != kind) continue;
    const IdList more = set.Ids(At("ids", clause));
    ids.insert(ids.end(), more.begin(), more.end());
  }
  return ids;
}

struct Case {
  const char* cards;
  /// The conversion's messages, less those of fields not converted.
  std::vector<uint32_t> told;
  /// What the text of the first names.
  const char* names;
  /// Where the rest goes: nothing is made of this keyword when `kept` is empty.
  const char* keyword;
  const char* list;
  IdList kept;
};

/// Converts `deck` followed by the case's cards, and checks what is told and what is kept.
void ExpectToldAndLeftOut(const std::string& deck, const Case& c) {
  SCOPED_TRACE(c.cards);
  Model model(deck + c.cards);
  model.Convert();
  ASSERT_THAT(model.ErrorNumbers(), ElementsAreArray(c.told));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr(std::string("names ") + c.names));
  const std::vector<Target> made = model.All(c.keyword);
  if (c.kept.empty()) {
    EXPECT_THAT(made, IsEmpty());
    return;
  }
  ASSERT_FALSE(made.empty());
  const Target& last = made.back();
  const std::string_view list = c.list;
  // An attribute by its name, a corner of the first clause, or the clauses of a kind.
  const bool of_clauses = list == "NODE" || list == "SHELL" || list == "PART";
  const IdList listed = of_clauses                ? Listed(last, list)
                        : list.starts_with("ids") ? last.Ids(At(list, 0))
                                                  : last.Ids(list);
  EXPECT_THAT(listed, ElementsAreArray(c.kept));
}

TEST(MissingIds, AreToldOnceAndLeftOut) {
  const Case cases[] = {
      // One node that the mesh lacks: the card does nothing.
      {"*INITIAL_VELOCITY_NODE\n55,1.0\n",
       {188},
       "node 55, which does not exist, in its field NID,",
       "/INIVEL",
       "",
       {}},
      {"*LOAD_NODE_POINT\n77,1,8,1.0\n",
       {188},
       "node 77, which does not exist, in its field NID,",
       "/CLOAD",
       "",
       {}},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n77,1,0,8\n",
       {188},
       "node 77, which does not exist, in its field NID,",
       "/IMPVEL",
       "",
       {}},
      {"*ELEMENT_SEATBELT_SENSOR\n3,4\n77,1,1.0,2.0\n", {188}, "node 77,", "/SENSOR", "", {}},
      {"*ELEMENT_SEATBELT_ACCELEROMETER\n5,77,2,3\n",
       {188},
       "node 77, which does not exist, in its field NID1,",
       "/ACCEL",
       "",
       {}},
      {"*CONSTRAINED_JOINT_SPHERICAL\n1,77\n",
       {188},
       "node 77, which does not exist, in its field N2,",
       "/SPRING",
       "",
       {}},
      {"*DEFINE_COORDINATE_NODES\n3,1,2,77\n",
       {188},
       "node 77, which does not exist, in its field N3,",
       "/SKEW",
       "",
       {}},
      {"*CONSTRAINED_SPOTWELD\n1,77\n", {188}, "node 77,", "/SPRING", "", {}},
      // So do the rows of nodes.
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n3,8\n"
       "       1             1.0             2.0             3.0\n"
       "      77             1.0             2.0             3.0\n",
       {185},
       "node 77, which does not exist, in its field NID;",
       "/IMPDISP/FGEO",
       "location_unit_node",
       {1}},
      // Histories keep the ids that are there.
      {"*DATABASE_HISTORY_NODE\n66,1,66\n",
       {185},
       "node 66, which does not exist, in its field ID1;",
       "/TH/NODE",
       "elem_ID",
       {1}},
      // More than one, once with their count.
      {"*DATABASE_HISTORY_NODE\n66,1,67,66,68\n",
       {11},
       "node 66, which does not exist; 3 of",
       "/TH/NODE",
       "elem_ID",
       {1}},
      {"*DATABASE_HISTORY_NODE\n66\n",
       {188},
       "node 66, which does not exist, in its field ID1,",
       "/TH/NODE",
       "",
       {}},
      {"*DATABASE_HISTORY_SHELL\n1,99\n",
       {185},
       "element 99, which does not exist, in its field ID2;",
       "/TH/SHEL",
       "elem_ID",
       {1}},
      // Sets keep the members that are there, whichever form lists them, and tell the others by
      // the field that holds them.
      {"*SET_NODE_LIST\n5\n1,77,77\n",
       {185},
       "node 77, which does not exist, in its field NID2;",
       "/SET/GENERAL",
       "NODE",
       {1}},
      {"*SET_SHELL_LIST\n5\n1,99\n",
       {185},
       "element 99, which does not exist, in its field EID2;",
       "/SET/GENERAL",
       "SHELL",
       {1}},
      {"*SET_PART_LIST\n5\n1,9\n", {185}, "part 9,", "/SET/GENERAL", "PART", {1}},
      {"*SET_SHELL_GENERAL\n5\nELEM,1,99\n", {185}, "element 99,", "/SET/GENERAL", "SHELL", {1}},
      {"*SET_NODE_GENERAL\n5\nNODE,1,77\n", {185}, "node 77,", "/SET/GENERAL", "NODE", {1}},
      {"*SET_SEGMENT\n5\n1,2,3,77\n1,2,3,4\n",
       {185},
       "node 77, which does not exist, in its "
       "field N4;",
       "/SET/GENERAL",
       "ids4",
       {4}},
  };
  for (const Case& c : cases) ExpectToldAndLeftOut(kShell, c);
}

TEST(MissingIds, AreNeverTheNodesThatTheConversionMade) {
  // The beam's orientation becomes node 5, the first free id: a card that names node 5 names a
  // node that the deck lacks all the same.
  const std::string beam =
      "*PART\nb\n2,2,1\n*SECTION_BEAM\n2,1\n1.0\n*ELEMENT_BEAM_ORIENTATION\n2,2,1,2\n"
      "0.0,0.0,1.0\n";
  const Case cases[] = {
      {"*SET_NODE_LIST\n7\n1,5\n", {185}, "node 5,", "/SET/GENERAL", "NODE", {1}},
      {"*DATABASE_HISTORY_NODE\n1,5\n", {185}, "node 5,", "/TH/NODE", "elem_ID", {1}},
      {"*DATABASE_HISTORY_NODE\n5\n", {188}, "node 5,", "/TH/NODE", "", {}},
      {"*CONSTRAINED_SPOTWELD\n1,5\n", {188}, "node 5,", "/SPRING", "", {}},
      {"*ELEMENT_SEATBELT_ACCELEROMETER\n5,5,2,3\n", {188}, "node 5,", "/ACCEL", "", {}},
  };
  // The premise: the conversion made a node of the id.
  Model premise(kShell + beam);
  premise.Convert();
  ASSERT_TRUE(premise.conversion().FindTarget("/NODE", 5));
  for (const Case& c : cases) ExpectToldAndLeftOut(kShell + beam, c);
}

TEST(MissingIds, OfANodeSetLeaveOutAConstraintAsAnError) {
  Model model(kShell + "*BOUNDARY_SPC_SET\n9,0,1,1,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("names node set 9, which does not exist, in its field NSID,"));
  EXPECT_THAT(model.All("/BCS"), IsEmpty());
  // The starter is given it as an error.
  int count = 0;
  CPP_GET_MESSAGE_NUMBER_DYNA(&count);
  std::vector<int> levels;
  for (int index = 1; index <= count; ++index) {
    int id = 0, level = 0, line = 0;
    std::string text(QUARION_MAX_MESSAGE_LENGTH + 1, '\0'), file = text, first = text,
                                                            second = text;
    CPP_GET_MESSAGE_DYNA(&index, &id, &level, text.data(), file.data(), &line, first.data(),
                         second.data());
    if (id == 200188) levels.push_back(level);
  }
  EXPECT_THAT(levels, ElementsAre(static_cast<int>(MessageLevel::kError)));
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

// A deck that lacks an include names what it lacks on every card of a keyword: the keyword is told
// once, at its first such card, with how many there are, and a card alone keeps its own message.
// None of the cards comes back as made of nothing.
TEST(MissingIds, NamedByEveryCardOfAKeywordAreToldOnceWithTheCountOfTheCards) {
  struct Case {
    /// A card of the keyword that names the last argument, which is missing; the first is its
    /// id when it has two.
    const char* card;
    /// The message of one card, and that of several.
    uint32_t one;
    uint32_t counted;
    /// What the counted message says of the others.
    const char* others;
  };
  const Case cases[] = {
      {"*ELEMENT_SEATBELT_SENSOR\n%d,1\n%d,2,100.0,0.01\n", 188, 189,
       "it and the other cards of its keyword that name a node that does not exist, 3 in all, in "
       "their field NID, are not converted."},
      {"*DEFINE_COORDINATE_NODES\n%d,1,2,%d\n", 188, 189,
       "a node that does not exist, 3 in all, in their field N3, are not converted."},
      {"*DEFINE_VECTOR_NODES\n%d,%d,2\n", 36, 17,
       "the same holds for the other vectors of its keyword whose NODET names a node that does "
       "not exist, 3 in all, none of which is converted."},
      // The article is that of the word: "a shell".
      {"*DEFINE_ELEMENT_DEATH_SHELL\n%d,1.5\n", 188, 189,
       "cards of its keyword that name a shell that does not exist, 3 in all, in their field "
       "EID, are not converted."},
      {"*CONSTRAINED_NODE_SET\n%d,1\n", 188, 189,
       "a node set that does not exist, 3 in all, in their field NSID"},
      {"*BOUNDARY_SPC_SET\n%d,0,1,1,1\n", 188, 189,
       "a node set that does not exist, 3 in all, in their field NSID"},
      {"*SET_NODE_ADD\n%d\n%d\n", 150, 15,
       "it and the other sets of its keyword that name a node set that does not exist, 3 in all, "
       "hold nothing; the field is SID1."},
      {"*DAMPING_PART_STIFFNESS\n%d,-0.1\n", 188, 189,
       "it and the other cards of its keyword that name a part that does not exist, 3 in all, in "
       "their field PID, are not converted."},
      {"*LOAD_NODE_POINT\n1,1,8,1.0,%d\n", 188, 189,
       "a coordinate system that does not exist, 3 in all, in their field CID, are not "
       "converted."},
      // Each card gives a value of its own to the same cause.
      {"*LOAD_NODE_POINT\n1,%d,8,1.0\n", 4, 72,
       "DOF 901 has no counterpart; 1 to 8 are converted; it and the other cards of its keyword "
       "that are not converted for the same cause, 3 in all, are left out."},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,%d,8,1.0\n", 4, 72,
       "VAD 901 has no counterpart for its NID 1; 0, 1 and 2 are converted; it and the other "
       "cards"},
      {"*CONSTRAINED_JOINT_SPHERICAL\n0,%d\n", 4, 72, "the same cause, 3 in all, are left out."},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.card);
    const auto card = [&](int id) {
      const bool has_id =
          std::string_view(given.card).find("%d") != std::string_view(given.card).rfind("%d");
      return has_id ? Printf(given.card, id, 900 + id) : Printf(given.card, 900 + id);
    };
    Model one(kShell + card(1));
    one.Convert();
    ASSERT_THAT(one.MessageNumbers(), ElementsAre(given.one));
    // The messages are those of the last conversion.
    const std::string alone = one.Messages()[0].second;
    const int alone_line = std::get<2>(one.MessagePlaces()[0]);
    std::string cards;
    for (const int id : {1, 2, 3}) cards += card(id);
    Model many(kShell + cards);
    many.Convert();
    ASSERT_THAT(many.MessageNumbers(), ElementsAre(given.counted));
    const std::string text = many.Messages()[0].second;
    const int line = std::get<2>(many.MessagePlaces()[0]);
    // The first card's name and what it names begin the text, at the first card's line.
    EXPECT_THAT(text, testing::StartsWith(alone.substr(0, alone.find_first_of(",:;"))));
    EXPECT_THAT(text, HasSubstr(given.others));
    EXPECT_EQ(line, alone_line);
    // Each card is named, at its line or by its id, with what it names where the text gives it.
    const int lines_per_card = static_cast<int>(std::ranges::count(card(1), '\n'));
    for (const int each : {0, 1, 2}) {
      const bool has_id =
          std::string_view(given.card).find("%d") != std::string_view(given.card).rfind("%d");
      EXPECT_THAT(text, HasSubstr((has_id ? Printf(" %d at line ", each + 1) : " at line ") +
                                  std::to_string(line + each * lines_per_card)));
      if (given.counted == 12 || given.counted == 14 || given.counted == 15 ||
          given.counted == 186 || given.counted == 189) {
        EXPECT_THAT(text, HasSubstr(Printf(" %d)", 901 + each)));
      }
    }
  }
}

// Cards of one keyword that are not converted for different causes are counted by cause, each
// at its first card.
TEST(MissingIds, CardsNotConvertedForACauseAreCountedByCause) {
  Model model(kShell +
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,1,5,8,1.0\n1,99,0,8,1.0\n1,1,6,8,1.0\n"
              "1,1,0,8,1.0\n");
  model.Convert();
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(72, 4));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("VAD 5 has no counterpart"));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr(", 2 in all,"));
  EXPECT_THAT(model.Messages()[1].second, HasSubstr("DOF 99 has no counterpart"));
  EXPECT_EQ(std::get<2>(model.MessagePlaces()[0]) + 1, std::get<2>(model.MessagePlaces()[1]));
  // The card of neither cause is converted.
  EXPECT_THAT(model.All("/IMPVEL"), testing::SizeIs(1));
}

// A field without which the model behaves otherwise is told once for the cards of its keyword that
// give it, with their count.
TEST(MissingIds, ALostFieldOfEveryCardOfAKeywordIsToldOnceWithTheCountOfTheCards) {
  const std::string card = "*DAMPING_PART_STIFFNESS\n1,0.1\n";
  Model one(kShell + card);
  one.Convert();
  ASSERT_THAT(one.MessageNumbers(), ElementsAre(50));
  std::string alone = one.Messages()[0].second;
  alone.pop_back();  // its full stop
  Model many(kShell + card + card + card);
  many.Convert();
  ASSERT_THAT(many.MessageNumbers(), ElementsAre(20));
  EXPECT_EQ(many.Messages()[0].second,
            alone +
                "; the same holds for the other cards of its keyword that give it, 3 in all. They "
                "are at line 24, at line 26 and at line 28.");
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

// A field that names a system, box, curve, part or node that the deck lacks is one on which
// LS-DYNA stops: it is told by its own name with the id, and the card is converted without it,
// writing no reference to what is not there (the kit's conversion fails on one that dangles).
TEST(MissingIds, AFieldThatNamesWhatTheDeckLacksIsToldByItsName) {
  struct Case {
    const char* cards;
    /// What the message says the field names; the field follows it.
    const char* names;
    const char* field;
  };
  const Case cases[] = {
      // A nodal rigid body's own system, that of its inertia, the node of its centre of mass, and
      // the node of its constraint.
      {"*CONSTRAINED_NODAL_RIGID_BODY\n1,55,5\n", "coordinate system 55", "CID"},
      {"*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n1,0,5\n0,0,0,1.0,1,0\n1,0,0,1,0,1\n"
       "0,0,0,0,0,0\n1,0,0,0,1,0,55\n",
       "coordinate system 55", "CID2"},
      {"*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n1,0,5\n0.5,0.5,0,1.0,0,55\n1,0,0,1,0,1\n", "node 55",
       "NODEID"},
      {"*CONSTRAINED_NODAL_RIGID_BODY_SPC\n1,0,5\n1.0,7,7,55\n", "node 55", "SPCNID"},
      {"*CONSTRAINED_INTERPOLATION\n1,1,123456,55,1\n5,123456,1.0\n", "coordinate system 55",
       "CIDD"},
      {"*CONSTRAINED_INTERPOLATION_LOCAL\n1,1,123456,0,1\n5,123456,1.0\n55\n",
       "coordinate system 55", "CIDI"},
      {"*CONSTRAINED_JOINT_SPHERICAL_FAILURE\n1,2\n55,1.0\n", "coordinate system 55", "CID"},
      // Systems given in a system, by a system, or turning with a node.
      {"*DEFINE_COORDINATE_SYSTEM\n3,0,0,0,1,0,0,55\n0,1,0\n", "coordinate system 55", "CIDL"},
      {"*DEFINE_VECTOR\n3,0,0,0,1,0,0,55\n", "coordinate system 55", "CID"},
      {"*DEFINE_COORDINATE_VECTOR\n3,1,0,0,0,1,0,55\n", "node 55", "NID"},
      {"*DEFINE_SD_ORIENTATION\n3,0,1,0,0,55\n", "node 55", "NID1"},
      // A death by a box, a perturbation in a system, and the side of a friction pair.
      {"*DEFINE_ELEMENT_DEATH_SHELL\n1,0.5,55\n", "box 55", "BOXID"},
      {"*DEFINE_ELEMENT_DEATH_SHELL\n1,0.5,0,0,0,55\n", "coordinate system 55", "CID"},
      {"*PERTURBATION_NODE\n1,5,1.0,7,0,55\n0.1\n", "coordinate system 55", "CID"},
      {"*DEFINE_FRICTION\n1,0.1\n55,1,0.2,0.1\n", "part 55", "PID_I"},
      // A table's curve, the outputs' curves and parts, and their frames.
      {"*DEFINE_TABLE_2D\n3\n1.0,55\n2.0,8\n", "curve 55", "LCID"},
      {"*DATABASE_GLSTAT\n0.1,0,55\n", "curve 55", "LCUR"},
      {"*DATABASE_BINARY_D3PLOT\n0.1,55\n", "curve 55", "LCDT"},
      {"*DATABASE_NODAL_FORCE_GROUP\n5,55\n", "coordinate system 55", "CID"},
      {"*DATABASE_HISTORY_NODE_LOCAL\n1,55\n", "coordinate system 55", "CID"},
      {"*DATABASE_CROSS_SECTION_PLANE\n0,0,0,0,1,0,0\n0,0,0,0,0,55,2\n", "coordinate system 55",
       "ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(kShell + "*SET_NODE_LIST\n5\n1,2,3,4\n" + c.cards);
    model.Convert();
    const auto messages = model.Messages();
    const auto told = std::ranges::find(messages, 185u, &std::pair<uint32_t, std::string>::first);
    if (told == messages.end()) {
      ADD_FAILURE() << "not told";
      continue;
    }
    EXPECT_THAT(told->second, HasSubstr(Printf("names %s, which does not exist, in its field %s;",
                                               c.names, c.field)));
    // Told once: not again as a field that no pass took.
    EXPECT_THAT(model.ToldFields(), testing::Not(testing::Contains(c.field)));
  }
}

// Converted without what the deck lacks: what it would have named takes nothing in its place.
TEST(MissingIds, AFieldThatNamesWhatTheDeckLacksLeavesTheRestAsItIs) {
  const std::string deck = kShell + "*SET_NODE_LIST\n5\n1,2,3,4\n";
  {
    // A table leaves out the curve with its value.
    Model model(deck + "*DEFINE_TABLE_2D\n3\n1.0,55\n2.0,8\n");
    model.Convert();
    const Target table = model.Find("/TABLE/1", 3);
    ASSERT_TRUE(table);
    EXPECT_THAT(table.Ids("fct_ID"), ElementsAre(8));
    EXPECT_THAT(table.Reals("A"), ElementsAre(2.0));
  }
  {
    // The centre of mass of a body whose node is missing is the one its coordinates give.
    Model model(deck +
                "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n1,0,5\n0.5,0.25,0,1.0,0,55\n"
                "1,0,0,1,0,1\n");
    model.Convert();
    const Target body = model.Find("/RBODY", 1);
    ASSERT_TRUE(body);
    EXPECT_EQ(body.Ref("node_ID").position(), Triple(0.5, 0.25, 0));
  }
  {
    // Cards of a keyword that lack one are told once, with their count.
    Model model(deck +
                "*DEFINE_ELEMENT_DEATH_SHELL\n1,0.5,55\n*DEFINE_ELEMENT_DEATH_SHELL\n"
                "1,0.7,56\n");
    model.Convert();
    ASSERT_THAT(model.ErrorNumbers(), ElementsAre(186));
    EXPECT_THAT(model.Messages()[0].second,
                HasSubstr("names box 55, which does not exist; it and the other cards of its "
                          "keyword that name a box that does not exist, 2 in all, are converted "
                          "without it; the field is BOXID."));
  }
}

// A card of several node fields that lacks more than one of them tells each, with its field, in
// one message: the first one missing alone was told, and the analyst mended it to meet the next.
// One missing keeps the message of its field.
TEST(MissingIds, EveryMissingNodeOfACardIsTold) {
  const struct {
    const char* card;
    const char* told;
  } cases[] = {
      {"*DEFINE_VECTOR_NODES\n7,91,92\n",
       "*DEFINE_VECTOR_NODES 7 was not converted: its NODET names node 91 and NODEH node 92, "
       "which do not exist."},
      {"*DEFINE_VECTOR_NODES\n8,0,93\n",
       "*DEFINE_VECTOR_NODES 8 was not converted: NODET is blank, and a vector of nodes runs "
       "between two; its NODEH names node 93, which does not exist."},
      {"*DEFINE_VECTOR_NODES\n9,1,93\n",
       "*DEFINE_VECTOR_NODES 9: its NODEH names node 93, which does not exist, and the vector was "
       "not converted."},
      {"*DEFINE_COORDINATE_NODES\n9,1,95,96\n",
       "*DEFINE_COORDINATE_NODES 9 was not converted: N2 names node 95 and N3 node 96, which do "
       "not exist."},
      {"*DEFINE_SD_ORIENTATION\n10,2,0,0,0,97,98\n",
       "*DEFINE_SD_ORIENTATION 10 was not converted: NID1 names node 97 and NID2 node 98, which do "
       "not exist."},
      {"*CONSTRAINED_SPOTWELD\n98,99\n",
       "was not converted: N1 names node 98 and N2 node 99, which do not exist."},
      {"*LOAD_SEGMENT\n8,1.0,0,1,82,3,84\n",
       "*LOAD_SEGMENT was not converted: N2 names node 82 and N4 node 84, which do not exist."},
      {"*ELEMENT_SEATBELT_SENSOR\n5,4\n91,92,1.0\n",
       "*ELEMENT_SEATBELT_SENSOR 5 was not converted: NID1 names node 91 and NID2 node 92, which "
       "do not exist."},
  };
  for (const auto& given : cases) {
    SCOPED_TRACE(given.card);
    Model model(kShell + given.card);
    model.Convert();
    std::vector<std::string> texts;
    for (const auto& [number, text] : model.Messages()) {
      if (number != 41) texts.push_back(text);
    }
    EXPECT_THAT(texts, ElementsAre(HasSubstr(given.told)));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
