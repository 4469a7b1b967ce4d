#include <cmath>
#include <functional>

#include "convert/kit/conversion_kit.hpp"
#include "sdi/block/build_view.hpp"
#include "support/project_paths.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using test::NodesOnTwoRows;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// The sub-models that hold the entity, innermost first.
IdList SubmodelsAbove(Model& model, const Target& entity) {
  IdList ids;
  for (Target file(model.conversion(), entity.GetInclude()); file;
       file = {model.conversion(), file.GetInclude()}) {
    if (const int id = file.Get<uint32_t>(Maybe("shadow_submodelid"))) ids.push_back(id);
  }
  return ids;
}

TEST(Includes, PutEachEntityUnderItsOwnSubmodel) {
  const auto include = [](const char* file, int offset, const char* factors, int transformation) {
    return Printf("*INCLUDE_TRANSFORM\n%s\n%d\n0\n%s\n%d\n", file, offset, factors, transformation);
  };
  Model model(NodesOnTwoRows(2) +
                  "*CONTROL_UNITS\nmm,ms,kg\n*DEFINE_TRANSFORMATION\n5\nTRANSL2ND,1,2,3.0\nROTATE,"
                  "0,0,1,1,2,3,90\n" +
                  include("outer.k", 100, "1.234567e-5,0,2.0,FtoC", 5),
              {{"outer.k", "*KEYWORD\n" + NodesOnTwoRows(1) + include("inner.k", 1000, "1.0", 0) + "*END\n"},
               {"inner.k", "*KEYWORD\n" + NodesOnTwoRows(1) + "*END\n"}});
  model.Convert();
  const auto submodels_above = [&](const Target& entity) { return SubmodelsAbove(model, entity); };
  EXPECT_THAT(submodels_above(model.Find("/NODE", 1)), IsEmpty());
  EXPECT_THAT(submodels_above(model.Find("/NODE", 101)), ElementsAre(1));
  EXPECT_THAT(submodels_above(model.Find("/NODE", 1101)), ElementsAre(2, 1));

  // The sub-model's units are its input units; FCTTIM 0 is 1, of the deck's ms. The model stands
  // in the deck's units: the sub-model's /BEGIN gives these, and its keywords of an id name a
  // /UNIT of its own units.
  const Target begin = model.All("/BEGIN").at(1);
  EXPECT_THAT(submodels_above(begin), ElementsAre(1));
  EXPECT_THAT(begin, HasValues({{"Invers", 2612}}));
  EXPECT_EQ(begin.Text("Input_mass_unit") + " " + begin.Text("Input_length_unit") + " " +
                begin.Text("Input_time_unit"),
            "kg mm ms");
  const Target units = model.All("/UNIT").at(0);
  EXPECT_EQ(units.Text("MUNIT") + " " + units.Text("LUNIT") + " " + units.Text("TUNIT"),
            "1.2346e-05 0.002 0.001");
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  // 3 along the way from node 1 (1, 0, 0) to node 2 (0, 1, 0), by the vector between them.
  const Target between = model.Find("/TRANSFORM", 5);
  EXPECT_THAT(between, HasValues({{"SUBMODEL", 1}, {"translation_z", 0.0}}));
  EXPECT_NEAR(between.Real("translation_x"), -3 / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(between.Real("translation_y"), 3 / std::sqrt(2.0), 1e-15);
  EXPECT_FALSE(model.Find("/NODE", 1102));
  EXPECT_THAT(
      model.Find("/TRANSFORM", 6),
      HasValues({{"rotation_point1_y", 2}, {"rotation_point2_z", 4}, {"rotation_angle", 90}}));
}

TEST(Includes, LeaveTheMainDeckOutOfTheirSubmodelWhateverTheEntryPoint) {
  // The block deck's own include takes the first include id, so the LS-DYNA files are numbered
  // otherwise on the one side than on the other.
  const std::string block_deck = Printf(
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
      "#include own.inc\n/END\n",
      "kg", "m", "s", "kg", "m", "s");
  for (const std::string& block : {std::string(), block_deck}) {
    SCOPED_TRACE(block.empty() ? "LS-DYNA deck" : "block deck");
    Model model(
        "*PART\np\n1\n*NODE\n1,0,0,0\n*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n*NODE\n2,1,0,0\n"
        "3,1,1,0\n"
        "4,0,1,0\n*ELEMENT_SHELL\n2,1,1,2,3,4\n",
        {{"part.k",
          "*KEYWORD\n*NODE\n50,0,0,0\n51,1,0,0\n52,1,1,0\n53,0,1,0\n*ELEMENT_SHELL\n"
          "50,1,50,51,52,53\n*END\n"},
         {"own.inc", "/NODE\n         9\n"}},
        block);
    model.Convert();
    const Target included = model.Find("/NODE", 50);
    for (const Target& entity : {included, model.Find("/SHELL", 50)}) {
      EXPECT_THAT(Target(model.conversion(), entity.GetInclude()).title(),
                  testing::EndsWith("part.k"));
    }
    EXPECT_EQ(model.Find("/SHELL", 2).GetInclude(), model.Find("/NODE", 2).GetInclude());
    EXPECT_THAT(SubmodelsAbove(model, included), SizeIs(1));
    EXPECT_THAT(SubmodelsAbove(model, model.Find("/NODE", 1)), IsEmpty());
    EXPECT_THAT(SubmodelsAbove(model, model.Find("/NODE", 2)), IsEmpty());
  }
}

// Two copies of one file repeat its ids at the same line of it: each is told by the include card
// that brought it.
TEST(Includes, ACopyOfAFileThatRepeatsAnIdIsToldByItsIncludeCard) {
  Model model(
      "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n",
      {{"part.k", "*KEYWORD\n*PART\nplate\n1,1,1\n*SET_PART_LIST\n3\n1\n*END\n"}});
  model.Convert();
  std::vector<std::string> repeated;
  for (const auto& [number, text] : model.Messages()) {
    if (Contains(text, "more than once")) repeated.push_back(text);
  }
  EXPECT_THAT(repeated,
              testing::UnorderedElementsAre(
                  HasSubstr("*PART 1 is defined more than once; the first is at line 4 of part.k "
                            "as included at line 3 of deck.k"),
                  HasSubstr("*SET_PART_LIST 3 is defined more than once; the first is at line 6 "
                            "of part.k as included at line 3 of deck.k")));
  for (const std::string& text : repeated) {
    EXPECT_THAT(text, HasSubstr("; this copy is included at line 9 of deck.k"));
  }
}

// A repeat in a copy that a nested include brought is named by every include above it, once: the
// message says which copy it is, and no sentence after it says so again.
TEST(Includes, ARepeatInANestedCopyNamesItsIncludesOnce) {
  Model model("*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n*INCLUDE\nframe.k\n",
              {{"part.k", "*KEYWORD\n*PART\nplate\n1,1,1\n*END\n"},
               {"frame.k", "*KEYWORD\n*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n*END\n"}});
  model.Convert();
  std::vector<std::string> repeated;
  for (const auto& [number, text] : model.Messages()) {
    if (Contains(text, "more than once")) repeated.push_back(text);
  }
  EXPECT_THAT(repeated, testing::ElementsAre(testing::EndsWith(
                            "the first is at line 4 of part.k as included at line 3 of deck.k; "
                            "this copy is included at line 3 of frame.k, itself included at line "
                            "9 of deck.k, and this one is converted as /PART 2.")));
}

// Each later copy of a definition that made nothing is told once, by the message on the repeat,
// which names every copy by the include that brought it; none is told again as left over.
TEST(Includes, EachRepeatOfACopiedFileIsToldOnceByItsInclude) {
  std::string deck;
  for (int copy = 0; copy < 3; ++copy) deck += "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n0\n";
  Model model(deck, {{"part.k", "*KEYWORD\n*SECTION_SHELL\n1\n1.0\n*END\n"}});
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (Contains(text, "SECTION_SHELL")) told.push_back(Printf("%u %s", number, text));
  }
  EXPECT_THAT(told, testing::ElementsAre(
                        "23 *SECTION_SHELL 1 is defined more than once; the first is at line 3 of "
                        "part.k as included at line 3 of deck.k; this copy is included at line 9 "
                        "of deck.k, and the 2 later ones are not converted. They are 1 at line 3 "
                        "(included at line 9 of deck.k) and 1 at line 3 (included at line 15 of "
                        "deck.k).",
                        "64 *SECTION_SHELL 1 made nothing in the model. This is the copy of "
                        "part.k included at line 3 of deck.k."));
}

// Cards without an id of their own in two copies of one file stand at one line of it: a counted
// message names each copy by the include cards that brought it, up to the deck.
TEST(Includes, ACountedMessageNamesEachCopyOfAFileByItsIncludes) {
  const std::string transform = "*INCLUDE_TRANSFORM\n%s\n100\n0\n1.0\n0\n";
  for (const std::string file : {"part.k", "frame.k"}) {
    SCOPED_TRACE(file);
    Model model(Printf(transform.c_str(), file.c_str()) + Printf(transform.c_str(), file.c_str()),
                {{"part.k", "*KEYWORD\n*NODE\n1,0,0,0\n*LOAD_NODE_POINT\n1,1,99,1.0\n*END\n"},
                 {"frame.k", "*INCLUDE\npart.k\n"}});
    model.Convert();
    const std::string copy =
        file == "part.k" ? "included at line %d of deck.k"
                         : "included at line 2 of frame.k, itself included at line %d of deck.k";
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      if (Contains(text, "curve 99")) told.push_back(Printf("%u %s", number, text));
    }
    EXPECT_THAT(told,
                ElementsAre(testing::EndsWith(" They are at line 5 (" + Printf(copy.c_str(), 3) +
                                              ", curve 99) and at line 5 (" +
                                              Printf(copy.c_str(), 9) + ", curve 99).")));
  }
}

// Offsets give each copy's card another id, but the cards still stand at one line: the roll
// names each place's copy all the same, with the id that its card writes, and no sentence after it
// names one copy alone.
TEST(Includes, ACountedMessageNamesTheCopiesOfCardsThatOffsetsGaveOtherIds) {
  const std::string transform = "*INCLUDE_TRANSFORM\ndoor.k\n0,0,0,%d\n0\n1.0\n0\n";
  Model model(Printf(transform.c_str(), 1) + Printf(transform.c_str(), 2),
              {{"door.k", "*KEYWORD\n*MAT_ELASTIC\n17,7.8e-9,210000.,0.3\n*END\n"}});
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (Contains(text, "MAT_ELASTIC")) told.push_back(Printf("%u %s", number, text));
  }
  EXPECT_THAT(told, ElementsAre(testing::EndsWith(
                        "They are 18 at line 3 (included at line 3 of deck.k; 17 as written, moved "
                        "by the offset 1) and 19 at line 3 (included at line 9 of deck.k; 17 as "
                        "written, moved by the offset 2).")));
}

// A message names an entity whose id an offset moved by that id and by the id its card writes,
// never by the title that the reader made up from the latter.
TEST(Includes, AMessageNamesAnEntityThatAnOffsetMovedByTheIdItsCardWrites) {
  const std::string transform = "*INCLUDE_TRANSFORM\ndoor.k\n%d,%d,%d,%d\n0\n1.0\n0\n";
  Model model(
      Printf(transform.c_str(), 0, 0, 0, 0) + Printf(transform.c_str(), 100, 100, 100, 100),
      {{"door.k",
        "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*SECTION_SHELL\n1,2,1.0,3\n"
        "1.0\n*MAT_LOW_DENSITY_FOAM\n5,1.0e-9,2000.0,8\n*DEFINE_CURVE\n8\n0.0,0.0\n1.0,1.0\n"
        "*PART\nldf shell\n56,1,5\n*ELEMENT_SHELL\n1,56,1,2,3,4\n*END\n"}});
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 238) told.push_back(text);
  }
  // The copies are counted in one message, whose roll names each by the id it takes, its copy
  // and the offset that moved it there.
  EXPECT_THAT(told, ElementsAre(testing::AllOf(
                        StartsWith("*PART 56 (ldf shell) gives *MAT_LOW_DENSITY_FOAM 5 (MID)"),
                        HasSubstr(" 2 parts are so: 56 at line 18 (included at line 3 of deck.k) "
                                  "and 156 at line 18 (included at line 9 of deck.k; 56 as "
                                  "written, moved by the offset 100)."))));
}

// A card that carries its id as a field takes its include's offset as the references to it do: the
// part of each copy finds the equation of state of its own copy.
TEST(Includes, ACardThatCarriesItsIdAsAFieldIsFoundInEachCopyByTheOffsetId) {
  const std::string transform = "*INCLUDE_TRANSFORM\nball.k\n%d,%d,%d,%d\n%d\n1.0\n0\n";
  const std::string ball =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n"
      "8,0,1,1\n*SECTION_SOLID\n1,1\n*MAT_NULL\n1,1.0e-9\n%s"
      "*PART\nball\n1,1,1,1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n*END\n";
  // Read by its fields, and kept as its lines.
  for (const std::string keyword : {"*EOS_TABULATED", "*EOS_JWL_AFTERBURN"}) {
    SCOPED_TRACE(keyword);
    Model model(Printf(transform.c_str(), 0, 0, 0, 0, 0) +
                    Printf(transform.c_str(), 1000, 1000, 1000, 1000, 1000),
                {{"ball.k", Printf(ball.c_str(), (keyword + "\n1,1.0,0.0,1.0\n").c_str())}});
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      // A card kept as its lines is told as such, apart (259).
      if (Contains(text, "EOS") && number != 259) told.push_back(Printf("%u %s", number, text));
    }
    // The copies counted in one message each, the copy of the equation of state named by the
    // id that it takes, whether read by its fields or kept as its lines.
    EXPECT_THAT(told, testing::UnorderedElementsAre(
                          testing::AllOf(StartsWith("1 " + keyword + " 1 is not supported"),
                                         HasSubstr(" 2 equations of state are so: 1 at line 16 "
                                                   "(included at line 3 of deck.k) and 1001 at "
                                                   "line 16 (included at line 9 of deck.k; 1 as "
                                                   "written, moved by the offset 1000).")),
                          testing::AllOf(
                              StartsWith("193 *PART 1 (ball) names " + keyword + " 1 (EOSID)"),
                              HasSubstr(" 2 parts are so: 1 at line "),
                              HasSubstr(" and 1001 at line "))));
  }
  // A card kept as its lines whose first field is 0 has no id, in a copy moved by 1000 as well:
  // a part that names 1000 names none.
  Model model(Printf(transform.c_str(), 1000, 1000, 1000, 1000, 1000) +
                  "*PART\nloose\n5,1001,1001,1000\n",
              {{"ball.k", Printf(ball.c_str(), "*EOS_JWL_AFTERBURN\n0,1.0\n")}});
  model.Convert();
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  185, StartsWith("*PART 5 (loose) names equation of state 1000, which does not "
                                  "exist"))));
}

// LS-DYNA moves the ids of equations of state by the material offset IDMOFF, not by IDROFF: the
// card, read as an entity or carrying its id as a field, and the part's EOSID move alike, so each
// copy's part finds its own copy's equation of state, and no id is repeated.
TEST(Includes, EquationsOfStateMoveByTheMaterialOffset) {
  // The second copy moves nodes, elements, parts and materials by 1000, and the rest not.
  const std::string transform = "*INCLUDE_TRANSFORM\nball.k\n%d,%d,%d,%d\n0\n1.0\n0\n";
  const std::string ball =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n"
      "8,0,1,1\n*SECTION_SOLID\n1,1\n*MAT_NULL\n1,1.0e-9\n*EOS_TABULATED\n1,1.0,0.0,1.0\n"
      "*PART\nball\n1,1,1,1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n*END\n";
  Model model(
      Printf(transform.c_str(), 0, 0, 0, 0) + Printf(transform.c_str(), 1000, 1000, 1000, 1000),
      {{"ball.k", ball}});
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (Contains(text, "EOS") || number == 64) told.push_back(Printf("%u %s", number, text));
  }
  EXPECT_THAT(told, testing::UnorderedElementsAre(
                        testing::AllOf(StartsWith("1 *EOS_TABULATED 1 is not supported"),
                                       HasSubstr(" 2 equations of state are so: 1 at line "),
                                       HasSubstr(" and 1001 at line ")),
                        testing::AllOf(
                            StartsWith("193 *PART 1 (ball) names *EOS_TABULATED 1 (EOSID)"),
                            HasSubstr(" 2 parts are so: 1 at line "),
                            HasSubstr(" and 1001 at line "))));

  // An equation of state that is converted: each copy's material takes its own.
  const std::string polynomial =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n"
      "8,0,1,1\n*SECTION_SOLID\n1,1\n*MAT_NULL\n1,1.0e-9\n"
      "*EOS_LINEAR_POLYNOMIAL\n1,0.0,1000.0\n*PART\nball\n1,1,1,1\n"
      "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n*END\n";
  Model converted(
      Printf(transform.c_str(), 0, 0, 0, 0) + Printf(transform.c_str(), 1000, 1000, 1000, 1000),
      {{"ball.k", polynomial}});
  converted.Convert();
  EXPECT_THAT(converted.MessageNumbers(), testing::Not(testing::Contains(64u)));
  std::vector<uint32_t> eos;
  for (const Target& made : converted.All("/EOS")) eos.push_back(made.id());
  EXPECT_THAT(eos, testing::UnorderedElementsAre(1u, 1001u));
}

// LS-DYNA's IDPOFF moves part ids alone and IDMOFF materials: sections and hourglass cards move by
// IDROFF, the offset of every id that the other fields leave, so each copy's part finds its own
// copy's section and hourglass values, and neither id repeats.
TEST(Includes, SectionsAndHourglassCardsMoveByTheOffsetOfOtherIds) {
  const std::string transform = "*INCLUDE_TRANSFORM\nbrick.k\n%d,%d,%d,%d\n%d\n1.0\n0\n";
  const std::string brick =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n"
      "8,0,1,1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n*PART\nbrick\n1,1,1,,1\n"
      "*SECTION_SOLID\n1,1\n*HOURGLASS\n1,4,0.05\n*MAT_ELASTIC\n1,7.8e-9,210000.,0.3\n*END\n";
  Model model(
      Printf(transform.c_str(), 0, 0, 0, 0, 0) + Printf(transform.c_str(), 100, 100, 100, 100, 500),
      {{"brick.k", brick}});
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(23u)));
  for (const auto& [part, property] : {std::pair{1u, 1u}, std::pair{101u, 501u}}) {
    const Target converted = model.Find("/PART", part);
    EXPECT_EQ(converted.Id("prop_ID"), property) << "part " << part;
    EXPECT_THAT(converted.Ref("prop_ID"), HasValues({{"Isolid", 5}, {"h", 0.05}}))
        << "part " << part;
  }
}

// A conversion message at a card of a file that transforms include twice names the copy that it
// concerns; one at a card of a file read once is as it was.
TEST(Includes, AMessageAtACardOfAFileIncludedTwiceNamesItsCopy) {
  const std::string transform = "*INCLUDE_TRANSFORM\n%s\n0\n0\n1.0\n0\n";
  Model model(Printf(transform.c_str(), "door.k") + Printf(transform.c_str(), "once.k") +
                  Printf(transform.c_str(), "door.k"),
              {{"door.k", "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n"
                          "*CONSTRAINED_JOINT_REVOLUTE\n1,2,3\n*END\n"},
               {"once.k", "*KEYWORD\n*LOAD_NODE_POINT\n1,1,99,1.0\n*END\n"}});
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) told.push_back(Printf("%u %s", number, text));
  const auto copy = [](int line) {
    return Printf(" This is the copy of door.k included at line %d of deck.k.", line);
  };
  using testing::AllOf;
  using testing::Contains;
  using testing::EndsWith;
  EXPECT_THAT(told, Contains(AllOf(StartsWith("133 *NODE 1 repeats the id"),
                                   EndsWith("They are 1 at line 3, 2 at line 4 and 3 at line 5." +
                                            copy(15)))));
  // The joint of each copy, counted in one message, is named by its copy in the roll.
  EXPECT_THAT(told, Contains(AllOf(StartsWith("223 *CONSTRAINED_JOINT_REVOLUTE"),
                                   EndsWith(" 2 joints are so: at line 7 (included at line 3 of "
                                            "deck.k) and at line 7 (included at line 15 of "
                                            "deck.k)."))));
  EXPECT_THAT(told, Contains(AllOf(HasSubstr("curve 99"), testing::Not(HasSubstr("copy")))));
}

TEST(Includes, TakeEveryStepOfTheirTransformation) {
  Model model(NodesOnTwoRows(6) +
                  "*DEFINE_TRANSFORMATION\n7\nSCALE,2.0,3.0,4.0\nPOINT,11,1.0,2.0,3.0\n"
                  "POINT,12,4.0,5.0,6.0\nMIRROR,0,0,1,0,0,2\nPOS6P,12,11,12,11,11,12\n"
                  "POS6N,1,2,3,4,5,6\nROTATE3NA,3,1,2,45.0\nmirror,0,0,1,0,0,2\n"
                  "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n7\n",
              {{"part.k", "*KEYWORD\n*NODE\n50,0,0,0\n*END\n"}});
  model.Convert();
  std::vector<std::string> kinds;
  for (const Target& step : model.All("/TRANSFORM")) kinds.push_back(step.keyword());
  // The lower-case step is taken as LS-DYNA reads it.
  EXPECT_THAT(kinds, ElementsAre("/TRANSFORM/SCA", "/TRANSFORM/SYM", "/TRANSFORM/POSITION",
                                 "/TRANSFORM/POSITION", "/TRANSFORM/ROT", "/TRANSFORM/SYM"));
  EXPECT_THAT(model.Find("/TRANSFORM", 7),
              HasValues({{"scalefactor_x", 2}, {"scalefactor_y", 3}, {"scalefactor_z", 4}}));
  const std::vector<Target> steps = model.All("/TRANSFORM");
  EXPECT_THAT(steps.at(1), HasValues({{"reflect_point1_z", 1}, {"reflect_point2_z", 2}}));
  // Each point where the POINT row of its id puts it.
  EXPECT_THAT(steps.at(2), HasValues({{"X_Point_1", 4},
                                      {"X_Point_2", 1},
                                      {"Z_Point_3", 6},
                                      {"Y_Point_4", 2},
                                      {"Y_Point_5", 2},
                                      {"Z_Point_6", 6}}));
  // By the points where its nodes stand.
  EXPECT_THAT(steps.at(3),
              HasValues({{"node1", 0}, {"node6", 0}, {"X_Point_1", 1}, {"Y_Point_6", 3}}));
  // By the angle about the axis along the first node to the second through the third, by the
  // points where the nodes stand: along -y through (0, 1, 0).
  EXPECT_THAT(steps.at(4), HasValues({{"node1", 0},
                                      {"node3", 0},
                                      {"rotation_point1_x", 0},
                                      {"rotation_point1_y", 1},
                                      {"rotation_point2_x", 0},
                                      {"rotation_point2_y", 0},
                                      {"rotation_angle", 45}}));
  for (const Target& step : steps) EXPECT_NE(step.Id("SUBMODEL"), 0u) << step.keyword();
}

// A transformation that the deck lacks would leave the file's nodes where they are, unsaid: the
// include is told at its card by the field, and its file converted untransformed.
TEST(Includes, TellATransformationThatTheDeckLacks) {
  Model model(NodesOnTwoRows(2) + "*INCLUDE_TRANSFORM\npart.k\n0\n0\n1.0\n7\n",
              {{"part.k", "*KEYWORD\n*NODE\n50,1,2,3\n*END\n"}});
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("names transformation 7, which does not exist, in its field "
                                 "TRANID; it is converted without it"));
  EXPECT_THAT(model.All("/TRANSFORM"), IsEmpty());
  EXPECT_EQ(model.Find("/NODE", 50).position(), Triple(1, 2, 3));
}

TEST(NodeTransforms, ApplyTheirTransformationToTheGroupOfTheirNodeSet) {
  // The segment set 10 keeps the id, so the generated node set 10 takes a new one. A card with
  // no transformation gives nothing; so do one with a transformation that the deck lacks and one
  // whose node set is not there, which are told.
  Model model(NodesOnTwoRows(6) +
              "*SET_SEGMENT\n10\n1,2,3,4\n"
              "*SET_NODE_LIST_GENERATE\n10\n1,2\n*SET_NODE_LIST\n20\n3,4\n"
              "*DEFINE_TRANSFORMATION\n5\nTRANSL,1.0,2.0,3.0\nSCALE,2.0,2.0,2.0\n"
              "*NODE_TRANSFORM\n5,10\n*NODE_TRANSFORM\n0,20\n*NODE_TRANSFORM\n5,20,1\n"
              "*NODE_TRANSFORM\n8,10\n*NODE_TRANSFORM\n5,99\n");
  model.Convert();
  // A missing transformation is told, and a missing node set is not taken for every node.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 188));
  EXPECT_THAT(
      model.Messages()[0].second,
      testing::HasSubstr("names transformation 8, which does not exist, in its field TRSID, "
                         "and was not converted."));
  EXPECT_THAT(model.Messages()[1].second,
              testing::HasSubstr("names node set 99, which does not exist, in its field NSID, and "
                                 "was not converted."));
  // The nodes are all there, untouched: the solver moves them.
  ASSERT_EQ(model.All("/NODE").size(), 6u);
  EXPECT_EQ(model.Find("/NODE", 6).position(), Triple(0, 3, 0));

  const uint32_t group_10 = model.ConvertedFrom("*SET_NODE_LIST_GENERATE", 10).id();
  const uint32_t group_20 = model.ConvertedFrom("*SET_NODE", 20).id();
  ASSERT_NE(group_10, 10u);
  std::vector<std::string> steps;
  for (const Target& step : model.All("/TRANSFORM"))
    steps.push_back(Printf("%s %u %u", step.keyword().c_str(), step.id(), step.Id("GR_NODE")));
  EXPECT_THAT(steps, ElementsAre(Printf("/TRANSFORM/TRA 5 %u", group_10),
                                 Printf("/TRANSFORM/SCA 6 %u", group_10),
                                 Printf("/TRANSFORM/TRA 7 %u", group_20),
                                 Printf("/TRANSFORM/SCA 8 %u", group_20)));
  EXPECT_THAT(model.Find("/TRANSFORM", 7),
              HasValues({{"translation_x", 1}, {"translation_y", 2}, {"translation_z", 3}}));
  EXPECT_THAT(model.Find("/TRANSFORM", 8), HasValues({{"scalefactor_z", 2}}));
}

// A step of a transformation that names a node the deck lacks has no place to move the nodes by:
// it is not converted, and told once at its row, naming the node by the step's field.
TEST(NodeTransforms, TellANodeOfAStepThatTheDeckLacksByItsField) {
  const std::string deck = "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n*SET_NODE_LIST\n1\n1,2\n";
  const struct {
    std::string step;
    std::string told;
  } cases[] = {
      {"POS6N,1,2,77,1,2,3\n", "node 77 (A3): the placement has no frame"},
      {"POS6N,1,2,3,1,2,77\n", "node 77 (A6): the placement has no frame"},
      {"TRANSL2ND,1,77,3.0\n", "node 77 (A2): the move has no direction"},
      {"ROTATE3NA,1,2,77,90.0\n", "node 77 (A3): the turn has no centre"},
      {"ROTATE3NA,77,2,3,90.0\n", "node 77 (A1): the turn has no axis"},
  };
  // At the step's card, behind the transformation's id.
  const int line = static_cast<int>(std::ranges::count(deck, '\n')) + 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Model model(deck + "*DEFINE_TRANSFORMATION\n6\n" + c.step + "*NODE_TRANSFORM\n6,1\n");
    model.Convert();
    const auto messages = model.Messages();
    const auto places = model.MessagePlaces();
    ASSERT_EQ(messages.size(), places.size());
    std::vector<std::pair<int, std::string>> told;
    for (size_t at = 0; at < messages.size(); ++at) {
      EXPECT_NE(messages[at].first, 185u) << messages[at].second;
      if (messages[at].first == 359u)
        told.emplace_back(std::get<2>(places[at]), messages[at].second);
    }
    EXPECT_THAT(told, ElementsAre(testing::Pair(
                          line, HasSubstr("and the deck lacks " + c.told +
                                          ", and the row is not converted and moves no node."))));
    EXPECT_THAT(model.All("/TRANSFORM"), IsEmpty());
  }
}

// TRSID names a *DEFINE_TRANSFORMATION, whose id IDDOFF moves: each copy's card moves its own
// copy's set by its own copy's transformation, and none is left unused.
TEST(NodeTransforms, TakeTheirOwnCopysTransformation) {
  Model model("*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0,0,0,0\n0\n"
              "*INCLUDE_TRANSFORM\npart.k\n100,0,0,0,10,0,50\n0,0,0,0\n0\n",
              {{"part.k", "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n*SET_NODE_LIST\n3\n1,2\n"
                          "*DEFINE_TRANSFORMATION\n4\nTRANSL,1.0,0,0\n*NODE_TRANSFORM\n4,3\n*END\n"}});
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(64u)));
  std::vector<uint32_t> moved;
  for (const Target& step : model.All("/TRANSFORM")) moved.push_back(step.Id("GR_NODE"));
  EXPECT_THAT(moved, testing::UnorderedElementsAre(model.ConvertedFrom("*SET_NODE", 3).id(),
                                                   model.ConvertedFrom("*SET_NODE", 13).id()));
}

// The node set and the nodes of the steps may be the block deck's: its set 50 moves, 2 along the
// way from node 50 to node 51 (along x, at z = 9), by that vector, and turns about the axis
// through 50 and 52, by the points where they stand.
TEST(NodeTransforms, TakeTheSetAndTheNodesOfTheBlockDeck) {
  Model model(NodesOnTwoRows(2) +
                  "*DEFINE_TRANSFORMATION\n6\nTRANSL2ND,50,51,2.0\nROTATE3NA,50,52,50,90.0\n"
                  "*NODE_TRANSFORM\n6,50\n",
              {}, test::BlockDeckOfEachKind());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> steps = model.All("/TRANSFORM");
  ASSERT_EQ(steps.size(), 2u);
  for (const Target& step : steps) EXPECT_EQ(step.Id("GR_NODE"), 50u);
  EXPECT_EQ(steps[0].Vector("translation_x", "translation_y", "translation_z"), Triple(2, 0, 0));
  EXPECT_EQ(steps[1].Vector("rotation_point1_x", "rotation_point1_y", "rotation_point1_z"),
            Triple(0, 0, 9));
  EXPECT_EQ(steps[1].Vector("rotation_point2_x", "rotation_point2_y", "rotation_point2_z"),
            Triple(0, 1, 9));
}

TEST(NodeTransforms, TakeTheTransformationUnderItsShorterName) {
  Model model(NodesOnTwoRows(2) +
              "*SET_NODE_LIST\n20\n1,2\n*DEFINE_TRANSFORM\n5\nTRANSL,1.0,2.0,3.0\n"
              "*NODE_TRANSFORM\n5,20\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> steps = model.All("/TRANSFORM");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].keyword(), "/TRANSFORM/TRA");
  EXPECT_THAT(steps[0], HasValues({{"translation_x", 1}, {"translation_z", 3}}));
}

/// Definitions named by cards: a system for a support, a vector for an imposed motion, a box
/// for an initial velocity, and the curve of the motion.
constexpr const char* kNamedDefinitions =
    "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n"
    "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,1,0,0\n0,1,0\n*BOUNDARY_SPC_NODE\n1,7,1,0,0,0,0,0\n"
    "*DEFINE_VECTOR\n5,0,0,0,0,1,0\n*DEFINE_CURVE\n9\n0,0\n1,1\n"
    "*BOUNDARY_PRESCRIBED_MOTION_NODE\n2,4,2,9,1.0,5\n"
    "*DEFINE_BOX\n4,-1,2,-1,1,-1,1\n*INITIAL_VELOCITY\n0,0,4\n1,0,0\n*END\n";

/// By node, the skew of the support or imposed motion that holds it.
std::map<uint32_t, uint32_t> SkewsOfNodes(Model& model, std::string_view keyword,
                                          const char* nodes) {
  std::map<uint32_t, uint32_t> skews;
  for (const Target& load : model.All(keyword)) {
    for (const uint32_t node : load.Ref(nodes).Ids(At("ids", 0))) skews[node] = load.Id("skew_ID");
  }
  return skews;
}

// LS-DYNA moves every id that a *DEFINE_ keyword gives by IDDOFF, but a curve's, table's or
// function's by IDFOFF, and IDROFF moves none of them: each copy's support finds its own copy's
// system, its imposed motion its own vector and curve, its initial velocity its own box.
TEST(Includes, DefinitionsMoveByTheDefineOffset) {
  // The second copy moves nodes by 100, curves by 10, definitions by 50 and the rest by 0.
  Model model("*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0,0,0,0\n0\n"
              "*INCLUDE_TRANSFORM\npart.k\n100,0,0,0,0,10,50\n0,0,0,0\n0\n",
              {{"part.k", kNamedDefinitions}});
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), IsEmpty());
  std::vector<uint32_t> skews, boxes, box_clauses, curves;
  for (const Target& skew : model.All("/SKEW")) skews.push_back(skew.id());
  for (const Target& box : model.All("/BOX")) boxes.push_back(box.id());
  for (const Target& motion : model.All("/IMPDISP")) curves.push_back(motion.Id("fct_ID"));
  for (const Target& set : model.All("/SET")) {
    if (set.title().starts_with("SET_GENERAL_BOX")) box_clauses.push_back(set.Ids(At("ids", 0))[0]);
  }
  EXPECT_THAT(skews, testing::UnorderedElementsAre(5u, 7u, 55u, 57u));
  EXPECT_THAT(boxes, testing::UnorderedElementsAre(4u, 54u));
  EXPECT_THAT(box_clauses, testing::UnorderedElementsAre(4u, 54u));
  EXPECT_THAT(curves, testing::UnorderedElementsAre(9u, 19u));
  EXPECT_THAT(SkewsOfNodes(model, "/BCS", "grnod_ID"),
              ElementsAre(std::pair{1u, 7u}, std::pair{101u, 57u}));
  EXPECT_THAT(SkewsOfNodes(model, "/IMPDISP", "Gnod_id"),
              ElementsAre(std::pair{2u, 5u}, std::pair{102u, 55u}));
}

// Where two copies of a file without the define offset give a system or vector the same id, the
// repeat is told and converted under another id, which no card names: the cards of both copies
// that name the id take the first, as they do a repeated part, and none is lost.
TEST(Includes, ACardNamingARepeatedDefinitionTakesTheFirst) {
  Model model("*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0,0,0,0\n0\n"
              "*INCLUDE_TRANSFORM\npart.k\n100,0,0,0,0,10,0\n0,0,0,0\n0\n",
              {{"part.k", kNamedDefinitions}});
  model.Convert();
  std::vector<std::string> repeated;
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_THAT(text, testing::Not(HasSubstr("was not converted"))) << number;
    if (number == 23) repeated.push_back(text.substr(0, text.find(';')));
  }
  EXPECT_THAT(repeated, testing::UnorderedElementsAre(
                            "*DEFINE_COORDINATE_SYSTEM 7 is defined more than once",
                            "*DEFINE_VECTOR 5 is defined more than once",
                            "*DEFINE_BOX 4 is defined more than once"));
  EXPECT_THAT(SkewsOfNodes(model, "/BCS", "grnod_ID"),
              ElementsAre(std::pair{1u, 7u}, std::pair{101u, 7u}));
  const Target first_vector = model.ConvertedFrom("*DEFINE_VECTOR", 5);
  ASSERT_TRUE(first_vector);
  EXPECT_THAT(SkewsOfNodes(model, "/IMPDISP", "Gnod_id"),
              ElementsAre(std::pair{2u, first_vector.id()}, std::pair{102u, first_vector.id()}));
}

// Asked to, the conversion gives a transformed include's offsets to its sub-model, where the
// sub-model can hold them: the model taken without its sub-models' offsets then holds each entity
// under the id that its file gives it, and with them again under the moved one, not moved twice.
// The block format has no offsets of sets, curves and definitions of their own, gives the general
// offset where another is below 1, and moves equations of state by it: a sub-model that would move
// an id otherwise than the include did holds no offsets, and its title names those applied.
TEST(Includes, GiveTheirIdOffsetsToTheirSubmodelOnlyWhenAsked) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const std::string mesh =
      "*KEYWORD\n*NODE\n50,0,0,0\n*SET_NODE_LIST\n3\n50\n*BOUNDARY_SPC_SET\n3,0,1\n";
  directory.Write("part.k", mesh + "*END\n");
  directory.Write("fluid.k", mesh +
                                 "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n"
                                 "7,1,1,1\n8,0,1,1\n*PART\nq\n2,2,2,1\n*SECTION_SOLID\n2,1\n"
                                 "*MAT_NULL\n2,1e-9\n*EOS_LINEAR_POLYNOMIAL\n1,0.1,1000.0\n"
                                 "*ELEMENT_SOLID\n2,2\n1,2,3,4,5,6,7,8\n*END\n");
  directory.Write("rigid.k",
                  "*KEYWORD\n*NODE\n50,0,0,0\n51,1,0,0\n*SET_NODE_LIST\n3\n50,51\n"
                  "*CONSTRAINED_NODAL_RIGID_BODY\n7,,3\n*END\n");
  struct Case {
    const char* file;
    const char* offsets;  ///< The cards of IDNOFF to IDDOFF and of IDROFF.
    bool held;
    uint32_t node, set;  ///< As the read moved them; a set of 0 for none.
    uint32_t body = 0;   ///< The nodal rigid body 7, as the read moved it.
    int part_offset = 300;
    int material_offset = 400;  ///< IDMOFF, as the cards give it.
  };
  const Case cases[] = {
      {"part.k", "100,200,300,400,500,500,500\n500", true, 150, 503},
      // Parts by 1, the least offset that moves them.
      {"part.k", "100,200,1,400,500,500,500\n500", true, 150, 503, 0, 1},
      {"fluid.k", "100,200,300,500,500,500,500\n500", true, 150, 503, 0, 300, 500},
      // Sets by 0, which the block format would move by IDROFF.
      {"part.k", "100,200,300,400\n500", false, 150, 3},
      // Nodes by 0, which the block format would move by IDROFF.
      {"part.k", "0,200,300,400,30,30,30\n30", false, 50, 33},
      // The equation of state of material 2 by 400, which the block format would move by 500.
      {"fluid.k", "100,200,300,400,500,500,500\n500", false, 150, 503},
      // A nodal rigid body by IDPOFF, which the block format would move by IDROFF.
      {"rigid.k", "100,200,500,400,500,500,500\n500", true, 150, 0, 507, 500},
      {"rigid.k", "100,200,300,400,500,500,500\n500", false, 150, 0, 307},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(std::string(given.file) + " " + given.offsets);
    const auto source = sdi::BuildDynaModelView(directory.Write(
        "main.k", Printf("*KEYWORD\n*INCLUDE_TRANSFORM\n%s\n%s\n1.0\n0\n*END\n", given.file,
                         given.offsets)));
    for (const bool on : {false, true}) {
      const auto target = sdi::CreateEmptyBlockModelView();
      DynaToQrn converter(source.get(), target.get(), "main.k", nullptr);
      converter.apply_include_offsets = on;
      converter.Convert();
      const bool held = on && given.held;
      const auto ids = [&] {
        Conversion conversion(*source, *target, nullptr);
        std::vector<uint32_t> found;
        for (const Target& node : conversion.Targets("/NODE")) {
          if (node.id() % 100 == 50) found.push_back(node.id());
        }
        for (const Target& support : conversion.Targets("/BCS")) {
          found.push_back(support.Ref("grnod_ID").id());
        }
        // An equation of state is the law's of its id.
        for (const Target& equation : conversion.Targets("/EOS")) {
          if (!conversion.FindTarget("/MAT", equation.id())) found.push_back(equation.id());
        }
        for (const Target& body : conversion.Targets("/RBODY")) found.push_back(body.id());
        return found;
      };
      std::vector<uint32_t> moved = {given.node};
      std::vector<uint32_t> written = {50};
      if (given.set != 0) moved.push_back(given.set), written.push_back(3);
      if (given.body != 0) moved.push_back(given.body), written.push_back(7);
      Conversion conversion(*source, *target, nullptr);
      std::vector<Target> submodels;
      for (const Target& submodel : conversion.Targets("//SUBMODEL")) submodels.push_back(submodel);
      ASSERT_EQ(submodels.size(), 1u);
      EXPECT_THAT(submodels[0], HasValues({{"nodeoffset", held ? 100 : 0},
                                           {"elementoffset", held ? 200 : 0},
                                           {"componentoffset", held ? given.part_offset : 0},
                                           {"materialoffset", held ? given.material_offset : 0},
                                           {"alloptionoffset", held ? 500 : 0},
                                           {"propertyoffset", held ? 500 : 0}}))
          << on;
      EXPECT_EQ(submodels[0].title().find("ids offset by") == std::string::npos, held) << on;
      EXPECT_THAT(ids(), ElementsAreArray(moved)) << on;
      target->ApplySubmodelOffsets(OffsetMode::kRemove);
      EXPECT_THAT(ids(), ElementsAreArray(held ? written : moved)) << on;
      target->ApplySubmodelOffsets(OffsetMode::kApply);
      EXPECT_THAT(ids(), ElementsAreArray(moved)) << on;
    }
  }
}

// The members of a set that are ranges, option clauses or plain ids move in a transformed copy as
// any reference does, by the offset of the kind that they name: the second copy's set selects its
// own copy's entities, not the first's.
TEST(Includes, SetMembersThatArePlainIdsMoveByTheOffsetOfTheirKind) {
  // IDNOFF 100, IDEOFF 200, IDPOFF 20, IDSOFF 10, IDDOFF 50.
  const std::string transforms =
      "*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0,0,0,0\n0\n"
      "*INCLUDE_TRANSFORM\npart.k\n100,200,20,0,10,0,50\n0,0,0,0\n0\n";
  const std::string mesh =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nplate\n1,1,1\n"
      "*SECTION_SHELL\n1\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "*DEFINE_BOX\n4,-1,2,-1,2,-1,1\n*SET_NODE_LIST\n5\n1,2\n*SET_PART_LIST\n6\n1\n";
  struct Case {
    const char* cards;
    const char* keyword;
    std::vector<std::string> written;  ///< The second copy's set 13.
  };
  const Case cases[] = {
      {"*SET_NODE_LIST_GENERATE\n3\n1,2\n", "*SET_NODE_LIST_GENERATE", {"NODE opt_G 101-102"}},
      {"*SET_NODE_LIST_GENERATE_INCREMENT\n3\n1,3,2\n", "*SET_NODE_LIST_GENERATE_INCREMENT",
       {"NODE opt_G 101-103"}},
      {"*SET_PART_LIST_GENERATE\n3\n1,1\n", "*SET_PART_LIST_GENERATE", {"PART opt_G 21-21"}},
      {"*SET_SHELL_LIST_GENERATE\n3\n1,1\n", "*SET_SHELL_LIST_GENERATE",
       {"SHELL opt_G 201-201", "SH3N opt_G 201-201"}},
      {"*SET_NODE_GENERAL\n3\nPART,1\nBOX,4\nDNODE,2\n", "*SET_NODE_GENERAL",
       {"PART 21", "BOX 54", "NODE opt_D 102"}},
      {"*SET_NODE_GENERAL\n3\nSET_NODE,5\nSHELL,1\n", "*SET_NODE_GENERAL", {"SET 15", "SHELL 201"}},
      {"*SET_SHELL_GENERAL\n3\nELEM,1\n", "*SET_SHELL_GENERAL", {"SHELL 201"}},
      {"*SET_PART_ADD\n3\n6\n", "*SET_PART_ADD", {"SET 16"}},
      {"*SET_SEGMENT_GENERAL\n3\nPART,1\nBOX,4\n", "*SET_SEGMENT_GENERAL",
       {"PART 21", "BOX 54"}},
  };
  for (const Case& given : cases) {
    Model model(transforms, {{"part.k", mesh + given.cards + "*END\n"}});
    model.Convert();
    EXPECT_THAT(test::SetClauses(model.ConvertedFrom(given.keyword, 13)), ElementsAreArray(given.written))
        << given.cards;
  }
}

// Fields that the configuration reads as plain numbers, but that the conversion takes as ids,
// move in a transformed copy by the offset of the kind that they name, as references do; so do
// the own ids of cards that hold theirs as a field.
TEST(Includes, PlainNumbersThatNameAnEntityMoveByTheOffsetOfTheirKind) {
  // IDNOFF 100, IDEOFF 200, IDPOFF 10, IDSOFF 20, IDFOFF 40, IDDOFF 50, IDROFF 30.
  const std::string transform = "*INCLUDE_TRANSFORM\npart.k\n100,200,10,0,20,40,50\n30\n0\n";
  const std::string mesh =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nplate\n1,1,1\n"
      "*SECTION_SHELL\n1\n1,1,1,1\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_NODE_LIST\n2\n1,2\n*SET_SHELL_LIST\n1\n1\n"
      "*SET_PART_LIST\n3\n1\n*DEFINE_CURVE\n9\n0,0\n1,1\n"
      "*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,1,0,0\n0,1,0\n";
  const auto clauses = [](const char* keyword, const char* group) {
    return [=](Model& model) {
      const std::vector<Target> made = model.All(keyword);
      return made.size() == 1 ? test::SetClauses(made[0].Ref(group)) : std::vector<std::string>{};
    };
  };
  const auto value = [](const char* keyword, const char* field, bool is_reference) {
    return [=](Model& model) {
      std::vector<std::string> values;
      for (const Target& made : model.All(keyword)) {
        const uint32_t id =
            is_reference ? made.Id(field) : static_cast<uint32_t>(made.Get<int>(field));
        values.push_back(Printf("%u %s %u", made.id(), field, id));
      }
      return values;
    };
  };
  const auto errors = [](Model& model) {
    std::vector<std::string> texts;
    for (const auto& [number, text] : model.Messages()) {
      if (text.find("does not exist") != std::string::npos ||
          text.find("which is not converted") != std::string::npos)
        texts.push_back(text);
    }
    return texts;
  };
  struct Case {
    std::string cards;
    std::function<std::vector<std::string>(Model&)> written;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"*LOAD_BODY_Z\n9,9.81\n*LOAD_BODY_PARTS\n3\n", clauses("/GRAV", "grnod_ID"), {"PART 11"}},
      {"*INITIAL_VELOCITY_GENERATION\n1,2,1.0\n0,0,0,0,0,1\n",
       clauses("/INIVEL", "GRNOD_ID"),
       {"PART 11"}},
      {"*INITIAL_VELOCITY_GENERATION\n3,1,1.0\n0,0,0,0,0,1\n",
       clauses("/INIVEL", "GRNOD_ID"),
       {"PART 11"}},
      {"*INITIAL_VELOCITY_GENERATION\n2,3,1.0\n0,0,0,0,0,1\n",
       clauses("/INIVEL", "GRNOD_ID"),
       {"NODE 101 102"}},
      // An axis through nodes 1 and 2, whose numbers NY and NZ give.
      {"*INITIAL_VELOCITY_GENERATION\n0,2,1.0\n0,0,0,-999,1,2\n", errors, {}},
      {"*DATABASE_CROSS_SECTION_SET_ID\n4,cut\n2,,,1\n*INITIAL_STRESS_SECTION\n1,4,9,3\n",
       value("/PRELOAD", "sect_ID", false),
       {"31 sect_ID 34"}},
      {"*CONSTRAINED_NODAL_RIGID_BODY_SPC\n2,,2\n-1.0,7,111000\n",
       value("/BCS", "skew_ID", true),
       {"1 skew_ID 57"}},
      {"*PART\nrigid\n2,1,2\n*MAT_RIGID\n2,7.8e-9,210000.0,0.3\n-1.0,7.0,111000.0\n"
       "*ELEMENT_SHELL\n2,2,1,2,3,4\n",
       value("/BCS", "skew_ID", true),
       {"1 skew_ID 57"}},
      {"*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n5,9\n1,0,0,1\n",
       value("/IMPDISP", "impdisp_ID", false),
       {"35 impdisp_ID 35"}},
      // Forms that are not converted are told as such where a card names them, not as missing.
      {"*DEFINE_FUNCTION\n8\nf(t)=t\n*LOAD_NODE_POINT\n1,3,8,1.0\n",
       errors,
       {"*LOAD_NODE_POINT names curve 48, a *DEFINE_FUNCTION, which is not converted, in its "
        "field LCID; it is converted without it."}},
      // A part kept as a card moves by IDPOFF, as any part.
      {"*PART_FIELD\nfield\n2,1,1\n*ELEMENT_SHELL\n2,2,1,2,3,4\n",
       errors,
       {"*ELEMENT_SHELL 202 names part 12, a *PART_FIELD, which is not converted; it is left out "
        "of the model."}},
  };
  for (const Case& given : cases) {
    Model model(transform, {{"part.k", mesh + given.cards + "*END\n"}});
    model.Convert();
    EXPECT_THAT(given.written(model), ElementsAreArray(given.expected)) << given.cards;
  }
}

// LS-DYNA numbers a nodal rigid body among the parts, moves element ids by IDEOFF and the belt's
// retractors, sliprings and sensors, kinds of their own, by IDROFF; a form kept as
// text gives its id, or the material it adds to, as the first field of its first card.
TEST(Includes, EveryKindTakesTheOffsetThatNamesIt) {
  // IDNOFF 100, IDEOFF 200, IDPOFF 10, IDMOFF 5, IDSOFF 20, IDFOFF 40, IDDOFF 50, IDROFF 30.
  const std::string transform = "*INCLUDE_TRANSFORM\npart.k\n100,200,10,5,20,40,50\n30\n0\n";
  const std::string mesh =
      "*KEYWORD\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nplate\n1,1,1\n"
      "*SECTION_SHELL\n1\n1,1,1,1\n*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SET_NODE_LIST\n2\n1,2\n";
  const auto ids = [](const char* keyword) {
    return [=](Model& model) {
      std::vector<std::string> written;
      for (const Target& made : model.All(keyword)) written.push_back(std::to_string(made.id()));
      return written;
    };
  };
  // The history requests and masses are numbered by the conversion: only what they name counts.
  const auto refers = [](const char* keyword, const char* field) {
    return [=](Model& model) {
      std::vector<std::string> written;
      for (const Target& made : model.All(keyword)) {
        written.push_back(Printf("%s %u", field, made.Id(field)));
      }
      return written;
    };
  };
  // What a card read and not converted holds, as the model serves it.
  const auto holds = [](const char* keyword, const char* field) {
    return [=](Model& model) {
      std::vector<std::string> values;
      for (const Source& card : model.conversion().SourcesOfFamily(keyword)) {
        values.push_back(Printf("%s %d", field, card.Int(field)));
      }
      return values;
    };
  };
  const auto errors = [](Model& model) {
    std::vector<std::string> texts;
    for (const auto& [number, text] : model.Messages()) {
      // Beside the units of the deck, the curve that made nothing and the cards kept as lines.
      if (number != 49 && number != 64 && number != 259) texts.push_back(text);
    }
    return texts;
  };
  struct Case {
    std::string cards;
    std::function<std::vector<std::string>(Model&)> written;
    std::vector<std::string> expected;
  };
  const std::string belt =
      "*PART\nbelt\n2,2,2\n*SECTION_SEATBELT\n2\n*MAT_SEATBELT\n2,0.001,9\n"
      "*DEFINE_CURVE\n9\n0,0\n1,1\n*ELEMENT_SEATBELT\n2,2,1,2\n3,2,2,3\n";
  const std::string spring =
      "*PART\nspring\n2,2,2\n*SECTION_DISCRETE\n2\n*MAT_SPRING_ELASTIC\n2,100.0\n"
      "*ELEMENT_DISCRETE\n5,2,1,2\n";
  const Case cases[] = {
      // A part, which a field of another card names as such.
      {"*CONSTRAINED_NODAL_RIGID_BODY\n2,,2\n*CONSTRAINED_EXTRA_NODES_NODE\n2,3\n",
       ids("/RBODY"),
       {"12"}},
      {"*CONSTRAINED_NODAL_RIGID_BODY\n2,,2\n*CONSTRAINED_EXTRA_NODES_NODE\n2,3\n", errors, {}},
      {"*CONSTRAINED_NODE_SET_ID\n4\n2,1\n", ids("/RLINK"), {"14"}},
      // A discrete element of part 12, which its set and a history name.
      {spring + "*DATABASE_HISTORY_DISCRETE\n5\n",
       refers("/TH/SPRING", "elem_ID"),
       {"elem_ID 205"}},
      {spring + "*SET_DISCRETE\n6\n5\n*DATABASE_HISTORY_DISCRETE_SET\n6\n", errors, {}},
      {"*ELEMENT_MASS\n5,1,0.5\n", refers("/ADMAS", "node_ID"), {"node_ID 101"}},
      {belt + "*DATABASE_HISTORY_SEATBELT\n2\n", refers("/TH/SPRING", "elem_ID"), {"elem_ID 202"}},
      {belt + "*ELEMENT_SEATBELT_SLIPRING\n4,2,3,0.1,2\n", ids("/SLIPRING/SPRING"), {"34"}},
      {belt + "*ELEMENT_SEATBELT_SLIPRING\n4,2,3,0.1,2\n",
       refers("/SLIPRING/SPRING", "EL_ID1"),
       {"EL_ID1 202"}},
      {belt + "*ELEMENT_SEATBELT_SENSOR\n6,1\n1,1,10.0,0.001\n*ELEMENT_SEATBELT_RETRACTOR\n"
              "3,2,3,6\n0.0,0.0,9,9,1.0\n",
       refers("/RETRACTOR/SPRING", "Sens_ID1"),
       {"Sens_ID1 36"}},
      {belt + "*ELEMENT_SEATBELT_RETRACTOR\n3,2,3\n0.0,0.0,9,9,1.0\n",
       ids("/RETRACTOR/SPRING"),
       {"33"}},
      // A curve of stresses, in free and in fixed columns, is named as one that is not converted.
      {"*DEFINE_CURVE_STRESS\n8,1,1.0\n1.0,2.0\n*LOAD_NODE_POINT\n1,3,8,1.0\n",
       errors,
       {"*LOAD_NODE_POINT names curve 48, a *DEFINE_CURVE_STRESS, which is not converted, in its "
        "field LCID; it is converted without it."}},
      {"*DEFINE_CURVE_STRESS\n         8         1       1.0\n1.0,2.0\n*LOAD_NODE_POINT\n"
       "1,3,8,1.0\n",
       errors,
       {"*LOAD_NODE_POINT names curve 48, a *DEFINE_CURVE_STRESS, which is not converted, in its "
        "field LCID; it is converted without it."}},
      // Parts and part sets of cards that are read and not converted; IFSET 1 names a set.
      {"*PART_MOVE\n1,1.0\n*PART_MOVE\n2,1.0,0,0,0,1\n", holds("*PART_MOVE", "PID"),
       {"PID 11", "PID 22"}},
      {"*INITIAL_STRESS_DEPTH\n1,1.0,1.0\n", holds("*INITIAL_STRESS_DEPTH", "PID"), {"PID 11"}},
      {"*MAT_ADD_INELASTICITY\n1,1\n1,1\n",
       errors,
       {"*MAT_ADD_INELASTICITY 6 is not supported, and was not converted."}},
      // The elements, nodes, curves and sets of cards read and not converted, each by its kind.
      {"*ELEMENT_SOLID_H27\n7,1\n1,2,3,4,1,2,3,4,1,2\n", holds("*ELEMENT_SOLID_H27", "EID"),
       {"EID 207"}},
      {"*ELEMENT_SOLID_H27\n7,1\n1,2,3,4,1,2,3,4,1,2\n", holds("*ELEMENT_SOLID_H27", "N10"),
       {"N10 102"}},
      {"*ELEMENT_DISCRETE_SPHERE\n2,1,1.0\n", holds("*ELEMENT_DISCRETE_SPHERE", "NID"),
       {"NID 102"}},
      {"*ELEMENT_DISCRETE_SPHERE\n2,1,1.0\n", holds("*ELEMENT_DISCRETE_SPHERE", "PID"),
       {"PID 11"}},
      {"*BOUNDARY_TEMPERATURE_NODE\n3,9\n", holds("*BOUNDARY_TEMPERATURE_NODE", "NID"),
       {"NID 103"}},
      {"*BOUNDARY_TEMPERATURE_NODE\n3,9\n", holds("*BOUNDARY_TEMPERATURE_NODE", "LCID"),
       {"LCID 49"}},
      {"*BOUNDARY_TEMPERATURE_SET\n2,9\n", holds("*BOUNDARY_TEMPERATURE_SET", "NSID"),
       {"NSID 22"}},
  };
  for (const Case& given : cases) {
    Model model(transform, {{"part.k", mesh + given.cards + "*END\n"}});
    model.Convert();
    EXPECT_THAT(given.written(model), ElementsAreArray(given.expected)) << given.cards;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
