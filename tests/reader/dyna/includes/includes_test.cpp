#include "deck_fixture.hpp"

#include <filesystem>
#include <numeric>

#include "descriptor/model/type_map.hpp"
#include "model_text.hpp"
#include "reader/dyna/finish_read.hpp"
#include "reader/dyna/includes/include_files.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "support/environment.hpp"

namespace quarion::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// The messages of the read, each as "file:line id", the file without directory.
std::vector<std::string> Placed(std::span<const zwReaderMessage> messages) {
  std::vector<std::string> placed;
  for (const zwReaderMessage& message : messages) {
    placed.push_back(Printf("%s:%u %u", std::filesystem::path(message.fileName.view()).filename().string(),
                            message.line, message.id));
  }
  return placed;
}

std::vector<std::string> IncludeList(const DynaModel& model) {
  std::vector<std::string> list;
  for (const SubModel& include : model.includes) {
    list.push_back(Printf("%u in %u: %s%s", include.id, include.parent_id, include.file_name,
                          include.path.empty() ? " (not read)" : ""));
  }
  return list;
}

// In the twin, the material system and the vector of the elements move by IDDOFF (700), the
// retractor by IDROFF (800).
TEST_F(DynaDeck, NestedTransformsEqualTheirFlattenedTwin) {
  Write("lib/door.k", R"(*KEYWORD
*PART
door
&pid,2,&mid
*MAT_ELASTIC_TITLE
steel
3,7.85e-9,&young,0.3
*INCLUDE
a/mesh.k
b/mesh.k
*INCLUDE_TRANSFORM
hinge.k
50,50
*END
)");
  Write("a/mesh.k", "*NODE\n1,&x,-&x\n*SET_NODE_LIST_TITLE\ntip\n4\n1\n");
  Write("b/mesh.k", R"(*KEYWORD LONG=Y
*ELEMENT_SHELL_MCID
1,&pid,1,2,3,3
,,,,6
*ELEMENT_BEAM_PID
2,1,1,2
1,
)");
  Write("lib/hinge.k", R"(*ELEMENT_DISCRETE_LCO
1,1,1,2,7
8,
*ELEMENT_SEATBELT
2,1,1,2,9
*ELEMENT_SPH
1,1,0.5
)");
  Read(R"(*KEYWORD
*INCLUDE_PATH
nowhere
lib
*INCLUDE_TRANSFORM
door.k
1000,2000,300,400,500,600,700
800,,A,B
1.0,1.0,1.0
0
door.k
     10000     20000      3000      4000      5000      6000      7000
      8000
*NODE
       1             9.0
*PARAMETER
Ipid,1,Imid,3,Rx,2.5
*PARAMETER_EXPRESSION
Ryoung,x*84000
*END
)");
  EXPECT_THAT(MessageIds(), IsEmpty());
  EXPECT_THAT(IncludeList(*model_),
              ElementsAre("1 in 0: door.k", "2 in 1: mesh.k", "3 in 1: mesh.k", "4 in 1: hinge.k",
                          "5 in 0: door.k", "6 in 5: mesh.k", "7 in 5: mesh.k", "8 in 5: hinge.k"));
  EXPECT_EQ(model_->includes[3].offsets.node, 50);
  const std::unique_ptr<DynaModel> nested = std::move(model_);

  Read(R"(*KEYWORD
*NODE
1,9.0
1001,2.5,-2.5
10001,2.5,-2.5
*ELEMENT_SHELL_MCID
2001,301,1001,1002,1003,1003
,,,,706
20001,3001,10001,10002,10003,10003
,,,,7006
*ELEMENT_BEAM_PID
2002,301,1001,1002
301,
20002,3001,10001,10002
3001,
*ELEMENT_DISCRETE_LCO
2051,301,1051,1052,707
608,
20051,3001,10051,10052,7007
6008,
*ELEMENT_SEATBELT
2052,301,1051,1052,809
20052,3001,10051,10052,8009
*ELEMENT_SPH
1051,301,0.5
10051,3001,0.5
*PART
A.door.B
301,802,403
*PART
door
3001,8002,4003
*MAT_ELASTIC_TITLE
A.steel.B
403,7.85e-9,210000,0.3
*MAT_ELASTIC_TITLE
steel
4003,7.85e-9,210000,0.3
*SET_NODE_LIST_TITLE
tip
504
1001
*SET_NODE_LIST_TITLE
tip
5004
10001
)");
  EXPECT_EQ(MeshText(*nested), MeshText(*model_));
  EXPECT_NE(nested->keywords.FindById(type_code::kMaterial, 403), nullptr);
  EXPECT_EQ(KeywordText(*nested), KeywordText(*model_));
}

// The cards read without a descriptor take a field between commas whole: a blank in it would join
// two numbers, "7.8e-9 2" giving 7.8e-92 and "100 5" an offset of 1005. Such a field is refused,
// as one with a tab between its numbers is, and says why; in fixed columns blanks still drop.
TEST_F(DynaDeck, AFieldBetweenCommasThatABlankPartsIsRefusedOnCardsReadByHand) {
  Write("near.k", "*NODE\n1,1.0\n");
  Read(
      "*KEYWORD\n*PARAMETER\nR RHO,7.8e-9 2,R E,2.1e5\n*INCLUDE_TRANSFORM\nnear.k\n100 "
      "5,0,0\n*END\n");
  EXPECT_THAT(Placed(Messages()), ElementsAre("deck.k:3 100102", "deck.k:6 100101"));
  EXPECT_THAT(Messages()[0].text,
              HasSubstr(": 7.8e-9 2 in the value of parameter RHO, where a blank parts two values "
                        "between the same two commas"));
  EXPECT_THAT(Messages()[1].text,
              HasSubstr(": 100 5 in field IDNOFF of *INCLUDE_TRANSFORM 1 (near.k), where a blank "
                        "parts two values between the same two commas"));
  const Parameter* rho = model_->parameters.FindParameter("RHO", 0);
  ASSERT_NE(rho, nullptr);
  EXPECT_TRUE(rho->failed);
  EXPECT_EQ(model_->parameters.FindParameter("E", 0)->value, 2.1e5);
  // The offset keeps its default: the node is not moved to 1006.
  EXPECT_NE(model_->mesh.nodes.Find(1u), nullptr);

  Read("*KEYWORD\n*PARAMETER\nR RHO     7.8e-9 2\n*END\n");
  EXPECT_THAT(Messages(), IsEmpty());
}

// An offset that takes an id past 2147483647 would have the starter take it as another, negative
// one: node 99999999 moved by 2100000000 was served as -2094967297. Each kind is told once, at its
// first such entity.
TEST_F(DynaDeck, AnOffsetThatTakesAnIdBeyondTheRangeIsTold) {
  Write("far.k",
        "*NODE\n99999999,1.0\n47483647,2.0\n47483648,3.0\n*ELEMENT_SHELL\n"
        "47483647,1,47483647,47483647,47483647,47483647\n"
        "47483648,1,47483647,47483647,47483647,47483647\n*PART\np\n47483648,1,1\n*PART\nq\n"
        "1,1,1\n");
  Read("*KEYWORD\n*INCLUDE_TRANSFORM\nfar.k\n2100000000,2100000000,2100000000\n*END\n");
  EXPECT_THAT(Placed(Messages()), ElementsAre("far.k:2 100309", "far.k:7 100309", "far.k:9 100309"));
  std::string texts;
  for (const zwReaderMessage& message : Messages()) texts += message.text + "\n";
  EXPECT_THAT(texts, testing::AllOf(
                         HasSubstr(": *NODE 99999999 of far.k takes the id 2199999999 with the "
                                   "offset 2100000000, which is beyond 2147483647; 2 of this kind "
                                   "in all. They are 99999999 at line 2 and 47483648 at line 4.\n"),
                         HasSubstr(": *ELEMENT_SHELL 47483648 of far.k takes the id 2147483648 "
                                   "with the offset 2100000000, which is beyond 2147483647\n"),
                         HasSubstr(": *PART 47483648 of far.k takes the id 2147483648")));
  // Such an entity makes nothing, as one whose id is refused.
  EXPECT_EQ(model_->mesh.nodes.Find(2199999999u), nullptr);
  EXPECT_NE(model_->mesh.nodes.Find(2147483647u), nullptr);
  EXPECT_EQ(model_->mesh.nodes.InOrder(RecordOrder::kCreation).size(), 1u);
  EXPECT_EQ(model_->mesh.elements<ElemShell>().InOrder(RecordOrder::kCreation).size(), 1u);
  ASSERT_EQ(model_->keywords.Instances(type_code::kComponent).size(), 1u);
  EXPECT_EQ(model_->keywords.Instances(type_code::kComponent)[0]->GetId(), 2100000001u);
}

TEST_F(DynaDeck, EachFileIsReadOnceAndInItsOwnFormat) {
  Write("long name.k", "*NODE\n       1             1.0\n*INCLUDE\ndeck.k\n");
  Write("ended.k", "*NODE\n2,2.0\n*END\n*NODE\n9,9.0\n");
  Read(R"(*KEYWORD LONG=Y
*include
$ the name follows
lo +
ng name.k  $ a remark
model.tqx
missing.k
./long name.k
ended.k

*NODE
                   3                 3.0
)");
  EXPECT_EQ(MeshText(*model_), "\nnode 1 position=1\nnode 2 position=2\nnode 3 position=3\n");
  EXPECT_THAT(IncludeList(*model_),
              ElementsAre("1 in 0: long name.k", "2 in 0: model.tqx (not read)",
                          "3 in 0: missing.k (not read)", "4 in 0: ended.k"));
  // Each at the line that names the file: the deck is open, so its include is left out, and a
  // file read already is not read again.
  EXPECT_THAT(Placed(Messages()), ElementsAre("long name.k:4 100004", "deck.k:6 109998",
                                              "deck.k:7 100002", "deck.k:8 100372"));
  EXPECT_EQ(model_->mesh.nodes.IncludeOf(*model_->mesh.nodes.Find(2)), 4u);
}

// A file that plain include cards name again is read once: LS-DYNA would read its cards again,
// and what they add (a load, a node of its own id) would come twice. Each repeat is told at its
// card, with the card that read the file; a transformed copy is read again with its own offsets,
// and a file that would include itself is still refused.
TEST_F(DynaDeck, AFileNamedAgainByAPlainIncludeIsToldAtTheRepeat) {
  const std::string folder = Write("lib/twice.k", "*NODE\n1,1.0\n");
  Write("lib/nested.k", "*INCLUDE\ntwice.k\n");
  Write("lib/loop.k", "*INCLUDE\nlib/back.k\n");
  Write("lib/back.k", "*INCLUDE\nlib/loop.k\n");
  struct Case {
    std::string deck;
    std::vector<std::string> placed;
    std::string nodes;
  };
  const std::string once = "\nnode 1 position=1\n";
  const Case cases[] = {
      {"*INCLUDE\nlib/twice.k\n*INCLUDE\nlib/twice.k\n", {"deck.k:5 100372"}, once},
      // One keyword, two names of one file; a name found on the include path.
      {"*INCLUDE\nlib/twice.k\n./lib/twice.k\n", {"deck.k:4 100372"}, once},
      {"*INCLUDE_PATH\nlib\n*INCLUDE\ntwice.k\n*INCLUDE\nlib/twice.k\n", {"deck.k:7 100372"}, once},
      {"*INCLUDE\nlib/twice.k\n*INCLUDE\n" + folder + "\n", {"deck.k:5 100372"}, once},
      // Named again from within another include, at that file's line.
      {"*INCLUDE_PATH\nlib\n*INCLUDE\ntwice.k\n*INCLUDE\nnested.k\n", {"nested.k:2 100372"}, once},
      // Each transform reads its copy, and a plain include within each copy.
      {"*INCLUDE_PATH\nlib\n*INCLUDE_TRANSFORM\nnested.k\n10\n\n\n*INCLUDE_TRANSFORM\nnested."
       "k\n20\n\n\n",
       {},
       "\nnode 11 position=1\nnode 21 position=1\n"},
      {"*INCLUDE\nlib/loop.k\n", {"back.k:2 100004"}, "\n"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.deck);
    Read("*KEYWORD\n" + each.deck + "*END\n");
    EXPECT_THAT(Placed(Messages()), ElementsAreArray(each.placed));
    EXPECT_EQ(MeshText(*model_), each.nodes);
  }
  Read("*KEYWORD\n*INCLUDE\nlib/twice.k\n*NODE\n2,2.0\n*INCLUDE\nlib/twice.k\n*END\n");
  ASSERT_EQ(Messages().size(), 1u);
  // The model lacks what the second reading would add: the results are not the deck's.
  EXPECT_EQ(Messages()[0].level, MessageLevel::kError);
  EXPECT_EQ(Messages()[0].text.view(),
            "The include file lib/twice.k is read once: line 3 of deck.k includes it already, and "
            "its cards are not read again here, where LS-DYNA reads them each time that a card "
            "names the file; what they would add again is not in the model");
}

// An include is named from the deck's folder with "." and ".." worked out, so that one file
// reached by several spellings, an absolute one among them, has one name; a message that quotes
// the include card keeps its text as written.
TEST_F(DynaDeck, AnIncludeIsNamedFromTheDecksFolderWhateverItsSpelling) {
  Write("deep/l3.k", "*NODE\n1,abc\n");
  // The system works ".." out after the folder before it, which must be there.
  Write("extra/readme.txt", "");
  const std::string transform = "*INCLUDE_TRANSFORM\n%s\n%d\n\n\n\n";
  Read("*KEYWORD\n*INCLUDE\nextra/../deep/l3.k\n*INCLUDE\n./deep/./l3.k\n" +
       Printf(transform.c_str(), "deep/../deep/l3.k", 10) +
       Printf(transform.c_str(), (directory_.path() + "/extra/../deep/l3.k").c_str(), 20) +
       "*END\n");
  std::vector<std::string> names;
  for (const SubModel& include : model_->includes) {
    if (!include.deck_name.empty()) names.push_back(include.deck_name);
  }
  EXPECT_THAT(names, ElementsAre("deep/l3.k", "deep/l3.k", "deep/l3.k"));
  std::vector<std::string> told;
  for (const zwReaderMessage& message : Messages()) {
    told.push_back(Printf("%s:%u %u", message.fileName, message.line, message.id));
  }
  EXPECT_THAT(told, ElementsAre("deep/l3.k:2 100374", "deck.k:5 100372"));
  EXPECT_THAT(Messages().at(1).text.str(),
              StartsWith("The include file ./deep/./l3.k is read once"));
}

// Two transforms that include one file give two copies of each of its cards at one line of it:
// a counted message names each copy by the include card that brought it, and counts both.
TEST_F(DynaDeck, CountedMessagesNameEachCopyOfAFileByItsInclude) {
  Write("door.k",
        "*MAT_ELASTIC\n1,7.8e-9,2x10000.,0.3\n*INCLUDE\nmissing.k\n*ICFD_PART\n1,2\n"
        "*ELEMENT_SHELL\nx,1,1,2,3,4\n");
  Write("frame.k", "*INCLUDE\ndoor.k\n");
  const std::string transform = "*INCLUDE_TRANSFORM\n%s\n0,0,0,%d\n\n\n\n";
  for (const std::string_view file : {"door.k", "frame.k"}) {
    SCOPED_TRACE(file);
    Read("*KEYWORD\n" + Printf(transform.c_str(), file, 10) + Printf(transform.c_str(), file, 20) +
         "*END\n");
    // "They stand at line 2 (included at line 3 of deck.k) and ...": each copy by its include,
    // and by the id it takes in the model where its card has one (`ids`, "11 at line 2 ...").
    const auto copies = [file](int line, std::string_view detail,
                               std::pair<int, int> ids = {0, 0}) {
      std::string roll = ids.first ? "They are" : "They stand";
      for (const int include : {3, 9}) {
        const int id = include == 3 ? ids.first : ids.second;
        roll += Printf("%s %sat line %d (included at line %s%s)", include == 3 ? "" : " and",
                       id ? Printf("%d ", id) : "", line,
                       file == "door.k" ? Printf("%d of deck.k", include)
                                        : Printf("2 of frame.k, itself included at line %d of "
                                                 "deck.k",
                                                 include),
                       detail);
      }
      return roll + ".";
    };
    std::vector<std::string> told;
    for (const zwReaderMessage& message : Messages()) {
      told.push_back(std::to_string(message.id) + " " + message.text.str());
    }
    EXPECT_THAT(told, testing::UnorderedElementsAre(
                          AllOf(StartsWith("100374 "), HasSubstr("on 2 lines in all"),
                                EndsWith(". " + copies(2, "", {11, 21}))),
                          AllOf(StartsWith("100342 "), HasSubstr("2 times in all"),
                                EndsWith(". " + copies(4, ""))),
                          AllOf(StartsWith("100340 "), HasSubstr("2 in all"),
                                EndsWith(". " + copies(5, ", 1 data line"))),
                          AllOf(StartsWith("100373 "), HasSubstr("on 2 lines in all"),
                                EndsWith(". " + copies(8, ""))),
                          AllOf(StartsWith("100323 "), HasSubstr("2 in all"),
                                EndsWith(". " + copies(8, "")))));
  }
}

// A message that is not counted over the copies of a file that transforms include twice stands at
// the same line of each copy: each names its copy in the words of the counted ones, and the roll
// of a counted one lists the places copy by copy, as the deck reads them.
TEST_F(DynaDeck, AMessageAtALineOfAFileReadTwiceNamesItsCopy) {
  Write("door.k",
        "*MAT_ELASTIC\n1,7.8e-9,2x10000.,0.3\n*MAT_ELASTIC\n2,7.8e-9,3x10000.,0.3\n"
        "*ELEMENT_SHELL\n7,0,1,2,3,4\n");
  Write("frame.k", "*INCLUDE\ndoor.k\n");
  const std::string transform = "*INCLUDE_TRANSFORM\n%s\n0,0,0,%d\n\n\n\n";
  for (const std::string_view file : {"door.k", "frame.k"}) {
    SCOPED_TRACE(file);
    Read("*KEYWORD\n" + Printf(transform.c_str(), file, 10) +
         Printf(transform.c_str(), file, 20) + "*END\n");
    const auto copy = [file](int include) {
      return file == "door.k" ? Printf("included at line %d of deck.k", include)
                              : Printf("included at line 2 of frame.k, itself included at line %d "
                                       "of deck.k",
                                       include);
    };
    std::vector<std::string> told;
    for (const zwReaderMessage& message : Messages()) {
      told.push_back(Printf("%s:%u %u %s", message.fileName, message.line, message.id,
                            message.text));
    }
    EXPECT_THAT(
        told,
        ElementsAre(
            AllOf(StartsWith("door.k:2 100374 "),
                  EndsWith(Printf(". They are 11 at line 2 (%s), 12 at line 4 (%s), 21 at "
                                  "line 2 (%s) and 22 at line 4 (%s).",
                                  copy(3), copy(3), copy(9), copy(9)))),
            AllOf(StartsWith("door.k:6 100112 "),
                  EndsWith("*ELEMENT_SHELL 7: its PID is blank, 0 or refused and names no part, "
                           "and it is left out of the model. This is the copy of door.k " +
                           copy(3) + ".")),
            AllOf(StartsWith("door.k:6 100112 "),
                  EndsWith("*ELEMENT_SHELL 7: its PID is blank, 0 or refused and names no part, "
                           "and it is left out of the model. This is the copy of door.k " +
                           copy(9) + "."))));
  }
}

// Plain cards are taken a run at a time, ahead of the line reader: each node is still of the file
// that holds its card.
TEST_F(DynaDeck, NodesOfPlainCardsAreOfTheIncludeThatHoldsThem) {
  const auto nodes = [](int first, int last) {
    std::string cards = "*NODE\n";
    for (int id = first; id <= last; ++id) {
      AppendPrintf(cards, "%8d%16.1f%16.1f%16.1f\n", id, 1.0 * id, 0.5, -0.5);
    }
    return cards;
  };
  Write("mesh.k", nodes(1, 40) + "*END\n");
  Write("more.k", nodes(41, 80));
  const DynaModel& model =
      Read("*KEYWORD\n*INCLUDE\nmesh.k\n" + nodes(81, 120) + "*INCLUDE\nmore.k\n*END\n");
  EXPECT_THAT(MessageIds(), IsEmpty());
  ASSERT_EQ(model.mesh.nodes.size(), 120u);
  for (const DynaNODE& node : model.mesh.nodes) {
    const std::uint32_t include = node.id <= 40 ? 1 : node.id <= 80 ? 2 : 0;
    EXPECT_EQ(model.mesh.nodes.IncludeOf(node), include) << node.id;
    EXPECT_EQ(model.mesh.PositionAt(model.mesh.nodes.IndexOf(&node).value())[0], 1.0 * node.id);
  }
}

TEST_F(DynaDeck, AByteOrderMarkAtTheHeadOfAFileIsNoPartOfItsFirstLine) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  Write("mesh.k", std::string(kMark) + "*NODE\n1,0,0,0\n2,1,0,0\n*PART\np\n1,1,1\n");
  const DynaModel& model = Read(std::string(kMark) + "*KEYWORD\n*INCLUDE\nmesh.k\n*END\n");
  EXPECT_TRUE(model.is_complete);
  EXPECT_THAT(MessageIds(), IsEmpty());
  EXPECT_EQ(model.mesh.nodes.size(), 2u);
  ASSERT_EQ(model.keywords.Instances(kdTypeCode("COMPONENT")).size(), 1u);
  EXPECT_EQ(model.keywords.Instances(kdTypeCode("COMPONENT"))[0]->GetTitle(), "p");
}

TEST_F(DynaDeck, NoIncludeIsOpenedAfterTheDeckEnds) {
  Write("there.k", "*NODE\n2,2.0\n");
  Read("*NODE\n1,1.0\n*END\n*INCLUDE\nthere.k\nmissing.k\n*NODE\n3,3.0\n");
  EXPECT_EQ(MeshText(*model_), "\nnode 1 position=1\n");
  EXPECT_THAT(IncludeList(*model_), IsEmpty());
  EXPECT_THAT(MessageIds(), IsEmpty());
}

// Their files are binary results, other programs' decks or inputs of a forming process: the
// keyword is read and kept with the file's name, and the file is not read as a deck.
TEST_F(DynaDeck, IncludeFormsOfOtherFilesAreKeptAndNotOpened) {
  Write("other.k", "*NODE\n2,2.0\n");
  for (const std::string_view keyword :
       {"*INCLUDE_BINARY", "*INCLUDE_NASTRAN", "*INCLUDE_STAMPED_PART", "*INCLUDE_STAMPED_SET",
        "*INCLUDE_TRANSFORM_BINARY", "*INCLUDE_AUTO_OFFSET"}) {
    SCOPED_TRACE(keyword);
    Read(std::string(keyword) + "\nother.k\n*NODE\n1,1.0\n*END\n");
    EXPECT_THAT(MessageIds(), IsEmpty());
    EXPECT_EQ(MeshText(*model_), "\nnode 1 position=1\n");
    EXPECT_THAT(IncludeList(*model_), IsEmpty());
    const auto& cards = model_->keywords.Instances(kdTypeCode("CARD"));
    ASSERT_EQ(cards.size(), 1u);
    const std::string* name = cards[0]->GetStringValue("FILENAME");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Trim(*name), "other.k");
  }
}

// Echo and later changes are the solver's business: each form defines its names as the plain
// keywords do, and the value reaches the field that refers to it.
TEST_F(DynaDeck, EveryParameterFormDefinesItsParameters) {
  struct Case {
    std::string_view definition;
    double x;
  };
  const Case cases[] = {
      {"*PARAMETER_NOECHO\nR   a            2.5", 2.5},
      {"*PARAMETER_MUTABLE\nR   a            2.5\n*PARAMETER_MUTABLE\nR   a            3.5", 3.5},
      {"*PARAMETER_EXPRESSION_NOECHO\nR   a     1.5+1.0", 2.5},
      {"*PARAMETER_EXPRESSION_MUTABLE\nR   a     2.0*3.0", 6.0},
      {"*PARAMETER_TYPE\nI   a             7      NODE", 7.0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.definition);
    Read(std::string(each.definition) + "\n*NODE\n       1              &a\n*END\n");
    EXPECT_THAT(MessageIds(), IsEmpty());
    ASSERT_NE(model_->mesh.nodes.Find(1), nullptr);
    DynaMesh& mesh = model_->mesh;
    EXPECT_EQ(mesh.PositionAt(mesh.nodes.IndexOf(mesh.nodes.Find(1)).value())[0], each.x);
  }
}

// Whenever a parameter's message comes, it names the card that declares the parameter, or the
// field or expression that names one that does not exist.
TEST_F(DynaDeck, ParameterMessagesNameTheirCard) {
  Write("sub.k",
        "*PARAMETER_LOCAL\nR L       1.0\n"
        "*PARAMETER_EXPRESSION\nR A       B+1\nR B       A+1\nR C       Z9*2\n"
        "*PARAMETER\nR D       1.0\nR D       2.0\nR E 2.5\n*MAT_ELASTIC\n1,&rho,1.0,0.3\n");
  Read("*INCLUDE\nsub.k\n*NODE\n1,&L,&C,&Z8\n2,&A,&D\n*END\n");
  EXPECT_THAT(Placed(Messages()),
              testing::UnorderedElementsAre("sub.k:9 100377", "sub.k:10 100346", "sub.k:4 109998",
                                            "sub.k:5 109999", "sub.k:4 109999", "sub.k:6 109999",
                                            "deck.k:4 109999", "deck.k:4 109999", "sub.k:12 109999",
                                            // The fields that name A and C, which have no value.
                                            "deck.k:4 100368", "deck.k:5 100368"));
  // The local parameter is not seen from the deck that includes its file: each node names one that
  // gives it no value, and is left out rather than kept at the field's default.
  EXPECT_EQ(MeshText(*model_), "\n");

  // A value that is refused names its parameter, on its card's line.
  Read("*PARAMETER\nR dens    7.85x-6   I n       3000000000\nR ok      1.0\n*END\n");
  EXPECT_THAT(Placed(Messages()), ElementsAre("deck.k:2 100102", "deck.k:2 100101"));
  EXPECT_THAT(Messages()[0].text, HasSubstr("7.85x-6 in the value of parameter dens"));
  EXPECT_THAT(Messages()[1].text, HasSubstr("3000000000 in the value of parameter n"));

  // A lone sign or point is no value of either type, nor a 0: what names the parameter has none.
  for (const char* value : {"-", "+", ".", "4-"}) {
    SCOPED_TRACE(value);
    for (const char* type : {"I", "R"}) {
      Read(Printf("*PARAMETER\n%s dash    %10s\n*NODE\n1,&dash,0,0\n*END\n", type, value));
      EXPECT_THAT(
          Placed(Messages()),
          testing::Contains(type == std::string_view("I") ? "deck.k:2 100101" : "deck.k:2 100102"));
      EXPECT_TRUE(model_->parameters.FindParameter("dash", 0)->failed);
    }
  }
}

// A name defined again is told at the second definition, with the first's place and value and
// which of the two the fields take, as *PARAMETER_DUPLICATION's DFLAG decides: a note where the
// model is the same whichever is kept, a warning where a value is left out, an error where LS-DYNA
// stops. Copies of a file that the deck includes twice give the name at one line of it: the first
// is named by its copy.
TEST_F(DynaDeck, AParameterDefinedAgainIsToldWithItsFirstDefinitionAndTheValueTaken) {
  const std::string transform = "*INCLUDE_TRANSFORM\ndoor.k\n%d\n\n\n\n";
  const std::string kept =
      "it is ignored, as LS-DYNA ignores it under DFLAG 1 of "
      "*PARAMETER_DUPLICATION, the default, and ";
  const struct {
    std::string door, deck;
    std::vector<std::string> told;
    double z;
  } cases[] = {
      {"*PARAMETER\nR Y,1.0\n*NODE\n1,0,0,&Y\n",
       Printf(transform.c_str(), 0) + Printf(transform.c_str(), 100),
       {"door.k:2 100377 note: Parameter Y is defined again, as the real 1.0, where the first "
        "definition, at line 2 of door.k as included at line 3 of deck.k (this copy is included "
        "at line 9 of deck.k), gives the real 1: " +
        kept + "the model is the same"},
       1},
      {"*PARAMETER\nR Y,2.0\n*NODE\n1,0,0,&Y\n",
       "*PARAMETER\nR Y,1.5\n*INCLUDE\ndoor.k\n",
       {"door.k:2 100377 warning: Parameter Y is defined again, as the real 2.0, where the first "
        "definition, at line 3 of deck.k, gives the real 1.5: " +
        kept + "the fields that name Y take the first's value, not this one"},
       1.5},
      {"*PARAMETER\nR Y,2.0\n*NODE\n1,0,0,&Y\n",
       "*PARAMETER_DUPLICATION\n2\n*PARAMETER\nR Y,1.5\n*INCLUDE\ndoor.k\n",
       {"door.k:2 100377 warning: Parameter Y is defined again, as the real 2.0, where the first "
        "definition, at line 5 of deck.k, gives the real 1.5: it replaces the first, as DFLAG 2 "
        "of *PARAMETER_DUPLICATION asks, and the fields that name Y after it take this value, "
        "those before it the first's"},
       2},
      {"*PARAMETER\nR Y,1.5\n*NODE\n1,0,0,&Y\n",
       "*PARAMETER_DUPLICATION\n3\n*PARAMETER\nR Y,1.5\n*INCLUDE\ndoor.k\n",
       {"door.k:2 100377 error: Parameter Y is defined again, as the real 1.5, where the first "
        "definition, at line 5 of deck.k, gives the real 1.5: it is ignored, and LS-DYNA stops on "
        "the deck, as DFLAG 3 of *PARAMETER_DUPLICATION asks"},
       1.5},
      // The other kinds: an integer, a text, an expression over continuation lines.
      {"*PARAMETER\nI N,3\nC T,abd\n*PARAMETER_EXPRESSION\nR E,N*2\n,+1\n*NODE\n1,0,0,&E\n",
       "*PARAMETER\nI N,3\nC T,abc\n*PARAMETER_EXPRESSION\nR E,N*2\n*INCLUDE\ndoor.k\n",
       {"door.k:2 100377 note: Parameter N is defined again, as the integer 3, where the first "
        "definition, at line 3 of deck.k, gives the integer 3: " +
            kept + "the model is the same",
        "door.k:3 100377 warning: Parameter T is defined again, as the text abd, where the first "
        "definition, at line 4 of deck.k, gives the text abc: " +
            kept + "the fields that name T take the first's value, not this one",
        "door.k:5 100377 warning: Parameter E is defined again, as the expression N*2 +1, where "
        "the first definition, at line 6 of deck.k, gives the expression N*2: " +
            kept + "the fields that name E take the first's value, not this one"},
       6},
      // A local name is each copy's own, and a mutable one is meant to be replaced.
      {"*PARAMETER_LOCAL\nR Y,1.0\n*NODE\n1,0,0,&Y\n",
       Printf(transform.c_str(), 0) + Printf(transform.c_str(), 100),
       {},
       1},
      {"*PARAMETER_MUTABLE\nR Y,2.0\n*NODE\n1,0,0,&Y\n",
       "*PARAMETER_MUTABLE\nR Y,1.5\n*INCLUDE\ndoor.k\n",
       {},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    Write("door.k", c.door);
    Read("*KEYWORD\n" + c.deck + "*END\n");
    std::vector<std::string> told;
    // Notes too.
    for (const zwReaderMessage& message : GetDynaReaderMessages()) {
      if (message.id != 100377) continue;
      const char* level = message.level == MessageLevel::kError     ? "error"
                          : message.level == MessageLevel::kWarning ? "warning"
                                                                    : "note";
      told.push_back(Printf("%s:%u %u %s: %s", message.fileName, message.line, message.id, level,
                            message.text));
    }
    EXPECT_THAT(told, ElementsAreArray(c.told));
    DynaMesh& mesh = model_->mesh;
    ASSERT_NE(mesh.nodes.Find(1), nullptr);
    EXPECT_EQ(mesh.PositionAt(mesh.nodes.IndexOf(mesh.nodes.Find(1)).value())[2], c.z);
  }
}

// A value that goes on past its ten columns is refused whole: read by its columns, -2147483649
// would be -214748364 and a stray definition 9. One that fills its columns up to the next
// definition's type letter is read.
TEST_F(DynaDeck, AParameterValuePastItsColumnsIsRefused) {
  Read(
      "*PARAMETER\nI N2      -2147483649\nR X       1.23456789012\n"
      "R Y       1.00000000R Z       2.00000000I K       123456789\n*END\n");
  EXPECT_THAT(Placed(Messages()), ElementsAre("deck.k:2 100101", "deck.k:3 100102"));
  EXPECT_THAT(Messages()[0].text,
              HasSubstr("-2147483649 in the value of parameter N2, which goes on past the field's "
                        "10 columns; read by its columns it would be -214748364"));
  EXPECT_THAT(Messages()[1].text, HasSubstr("1.23456789012 in the value of parameter X"));
  for (const char* name : {"N2", "X"}) {
    EXPECT_TRUE(model_->parameters.FindParameter(name, 0)->failed) << name;
  }
  for (const auto& [name, expected] : {std::pair{"Y", 1.0}, {"Z", 2.0}, {"K", 123456789.0}}) {
    const Parameter* parameter = model_->parameters.FindParameter(name, 0);
    ASSERT_NE(parameter, nullptr) << name;
    EXPECT_EQ(parameter->value, expected) << name;
  }
}

// Expressions mean what Fortran means by them, and one that fails is an error that names its cause
// and its text: the field that uses it is 0, which must not reach the model unseen, and a node
// that it gives none is left out.
TEST_F(DynaDeck, ParameterExpressionsFollowFortranAndTellTheirFailures) {
  Read(
      "*PARAMETER\nR N2      7.0       R N3      2.0\n"
      "*PARAMETER_EXPRESSION\nR M       mod(7,3)\nR F       float(N2)/N3\nI I       int(-2.7)\n"
      "I K       nint(-2.5)\nR BAD     2*(3+\n"
      "*NODE\n1,&M,&F,&I\n2,&K,&BAD\n3,<Q*2>\n*MAT_ELASTIC\n1,<2*(3+>,210000.0,0.3\n"
      "*SECTION_SHELL\n1\n<Q2>\n*END\n");
  // Nodes 2 and 3, whose expressions fail, are left out rather than kept with a 0 there.
  EXPECT_THAT(MeshText(*model_), testing::EndsWith("\nnode 1 position=1,3.5,-2\n"));
  std::vector<std::string> errors;
  for (const zwReaderMessage& message : Messages()) {
    errors.push_back(Printf("%u %u %s", message.line, message.id, message.text));
  }
  EXPECT_THAT(
      errors,
      testing::UnorderedElementsAre(
          "8 109999 Parameter Expression (BAD) cannot be evaluated: Unmatched "
          "'('. Expression: 2*(3+",
          "11 100368 A field names a parameter that has no value, since its declaration was "
          "refused or cannot be evaluated, so the field keeps its default: field Y of *NODE 2 "
          "names parameter BAD; the instance that holds it is left out",
          // The field goes by the deck's name of its column, as in the messages of its value.
          "14 109999 The expression <2*(3+> of the field RO cannot be evaluated: "
          "Unmatched '('; the instance that holds it is left out.",
          testing::AllOf(testing::StartsWith("12 109999 Parameter with name Q, referred in "
                                             "the expression <Q*2> of the field X of *NODE 3 on "
                                             "line 12"),
                         testing::EndsWith(" for file deck.k, not found in the model; each "
                                           "instance that names it is left out.")),
          // A card read from its descriptor is placed at its own first card, and names its
          // file as the others do.
          testing::AllOf(testing::StartsWith("17 109999 Parameter with name Q2, referred in the "
                                             "expression <Q2> of the field T1 on line 17"),
                         testing::EndsWith(" for file deck.k, not found in the model; each "
                                           "instance that names it is left out."))));
}

// A name that no parameter has is told once, at its card, with the field or expression that uses
// it: the substituting fields of elements add no warning of a lost link to it.
TEST_F(DynaDeck, AnUnknownParameterIsToldOnceWhereItIsUsed) {
  Read(
      "*PARAMETER_EXPRESSION\nR XX      2*NOPE\n"
      "*MAT_ELASTIC\n1,&NONE1,210000.0,0.3\n"
      "*NODE\n1,0.0,&NONE2,0.0\n2,1.0\n3,1.0,1.0\n4,0.0,1.0\n"
      "*ELEMENT_SHELL\n       1       1       1       2       3  &NONE3\n*END\n");
  std::vector<std::string> errors;
  for (const zwReaderMessage& message : Messages()) {
    errors.push_back(Printf("%u %u %s", message.line, message.id, message.text));
  }
  // The cards that name it are left out; the expression of a *PARAMETER_EXPRESSION fails.
  const auto told = [](std::string start,
                       std::string_view end = "; each instance that names it is left out") {
    return testing::AllOf(testing::StartsWith(start),
                          testing::EndsWith("not found in the model" + std::string(end) + "."));
  };
  EXPECT_THAT(
      errors,
      testing::UnorderedElementsAre(
          told("2 109999 Parameter with name NOPE, referred in the expression 2*NOPE of "
               "parameter XX on line 2",
               ""),
          told("4 109999 Parameter with name NONE1, referred in field RO of *MAT_ELASTIC"),
          told("6 109999 Parameter with name NONE2, referred in field Y of *NODE 1 on line 6"),
          "11 100114 The card makes no node or element, since the parameter that should "
          "give its id, part or node gives none: field N4 of *ELEMENT_SHELL 1 names "
          "parameter NONE3, which is not declared"));
}

// A list is named by the deck's labels of the columns it runs over, never by its attribute; a
// value of a curve's row by the label of its own columns.
TEST_F(DynaDeck, AListFieldIsNamedByTheColumnsItRunsOver) {
  Read("*DEFINE_CURVE\n1\n0.0,1.0x\n0.5x,1.0\n*SET_NODE_LIST\n5\n1,2x,3\n*END\n");
  std::vector<std::string> errors;
  for (const zwReaderMessage& message : Messages()) {
    errors.push_back(Printf("%u %s", message.line, message.text));
  }
  EXPECT_THAT(errors, ElementsAre(HasSubstr("3 A real number is expected, but is not valid: "
                                            "1.0x in field O1 of *DEFINE_CURVE 1"),
                                  HasSubstr("4 A real number is expected, but is not valid: "
                                            "0.5x in field A1 of *DEFINE_CURVE 1"),
                                  HasSubstr("7 An integer is expected, but is missing or not "
                                            "valid: 2x in field NID2 of *SET_NODE_LIST 5")));
  // A member that a parameter gives no id is left out, told with its list.
  Read("*PARAMETER\nI Z       0\n*SET_NODE_LIST\n5\n1,&Z,3\n*END\n");
  ASSERT_THAT(Messages(), testing::SizeIs(1));
  EXPECT_EQ(Messages()[0].line, 5u);
  EXPECT_EQ(Messages()[0].text,
            "Parameter \"Z\" gives no id for the list in field NID2 of *SET_NODE_LIST 5; the "
            "instance that holds it is left out");
}

// A card of an include that names an unknown parameter is told in the include, by the name the
// deck gives it, never by where the file was found.
TEST_F(DynaDeck, AParameterMessageNamesItsIncludeAsTheDeckDoes) {
  Write("sub/mat.k", "*MAT_ELASTIC\n1,<Q3>,210000.0,0.3\n*MAT_ELASTIC\n2,&Q4,210000.0,0.3\n");
  Read("*INCLUDE\nsub/mat.k\n*END\n");
  std::vector<std::string> errors;
  for (const zwReaderMessage& message : Messages()) {
    errors.push_back(Printf("%s:%u %s", message.fileName, message.line, message.text));
  }
  EXPECT_THAT(errors, testing::Each(testing::AllOf(testing::StartsWith("sub/mat.k:"),
                                                   testing::Not(HasSubstr("/sub/")))));
  EXPECT_THAT(errors, testing::Contains(HasSubstr("for file sub/mat.k,")));
}

// The cards that are read without a descriptor name their fields as the deck does too, whether
// the expression fails at once or after the read.
TEST_F(DynaDeck, AFailedExpressionOfAMeshCardIsToldByTheDecksNameOfItsField) {
  Read(
      "*NODE\n1,<1.0/0.0>,0,<sqrt(-1.0)>\n2,0,<LATE/0.0>,0\n"
      "*ELEMENT_DISCRETE\n1,1,1,2,0,<2*(3+>\n"
      "*ELEMENT_SHELL_THICKNESS\n2,1,1,2,2,1\n1.0,<1.0/0.0>,1.0,1.0\n"
      "*PARAMETER\nR LATE    1.0\n*END\n");
  std::vector<std::string> errors;
  for (const zwReaderMessage& message : Messages()) {
    errors.push_back(Printf("%u %s", message.line, message.text));
  }
  // The first field that fails leaves its card out and is the card's one message, as a refused
  // field is: Z of node 1, <sqrt(-1.0)>, is not read.
  EXPECT_THAT(errors, testing::UnorderedElementsAre(
                          "2 The expression <1.0/0.0> of the field X of *NODE 1 cannot be "
                          "evaluated: Divide by zero; the instance that holds it is left out.",
                          "3 The expression <LATE/0.0> of the field Y of *NODE 2 cannot be "
                          "evaluated: Divide by zero; the instance that holds it is left out.",
                          "5 The expression <2*(3+> of the field S of *ELEMENT_DISCRETE 1 cannot "
                          "be evaluated: Unmatched '('; the instance that holds it is left out.",
                          "8 The expression <1.0/0.0> of the field THIC2 of "
                          "*ELEMENT_SHELL_THICKNESS 2 cannot be evaluated: Divide by zero; the "
                          "instance that holds it is left out."));
}

TEST_F(DynaDeck, DriveMappingsRewriteNamesFromOtherSystems) {
  Write("parts/a.k", "*NODE\n1,1.0\n");
  Write("parts/b.k", "*NODE\n2,1.0\n");
  Read("*INCLUDE\n\\Data\\model\\parts\\a.k\nC:\\Model\\parts\\b.k\n",
       "[DRIVE_MAPPING=/data/model|" + directory_.path() + "|c:/model|" + directory_.path() + "]");
  EXPECT_EQ(model_->mesh.nodes.size(), 2u);
  EXPECT_THAT(MessageIds(), IsEmpty());
}

TEST(DynaIncludePath, ClimbsOnlyOutOfNamedDirectories) {
  const std::array<std::string_view, 3> cases[] = {
      {"C:/m/", "../inc/a.k", "C:/inc/a.k"},
      {"/m/", "sub/../a.k", "/m/sub/../a.k"},
      {"m/", "../../a.k", "../a.k"},
      {"./", "../a.k", "./../a.k"},
      {"../", "../a.k", "../../a.k"},
      {"/m/", "..a.k", "/m/..a.k"},
      {"/m/", "/a.k", "/a.k"},
  };
  for (const auto& [directory, name, path] : cases) {
    EXPECT_EQ(ResolveDynaIncludePath(directory, name), path);
  }
}

TEST_F(DynaDeck, EachBrokenDeckGivesANumberedMessage) {
  struct Case {
    std::string deck;
    std::uint32_t id;
    std::string_view text;
    bool is_complete;
  };
  const std::string node = "*NODE\n1,1.0\n";
  std::string many_nodes = node;
  for (int id = 2; id < 2000; ++id) AppendPrintf(many_nodes, "%d,%d.5\n", id, id * id);
  std::string ten_lines = "*INCLUDE\n";
  for (int line = 0; line < 10; ++line) ten_lines += "a +\n";

  const Case cases[] = {
      {"/NODE\n", 100111, "not a ls-dyna keyword file", false},
      {node + "*INCLUDE\n", 100111, "last line of the file", false},
      {"*INCLUDE\n" + node, 109999, "No filename", true},
      {"*INCLUDE\n/no/such.k\n" + node, 100002, "/no/such.k", true},
      {"*INCLUDE_TRANSFORM\nnone.k\n1\n" + node, 100002, "none.k", true},
      {"*INCLUDE_NO_SUCH_FORM\nstamp.k\n*INCLUDE\nnode.k\n", 100210, "NO_SUCH_FORM", true},
      {"*INCLUDE_TRANSFORM\ndeck.k\n" + node, 100004, "deck.k is being read already", true},
      {ten_lines + node, 100111, "more than nine lines", false},
      {node + "4294967295,1.0\n", 100101, "beyond the largest id (2147483647)", false},
      {node + "2,1.0,0,0,4294967295\n", 100101, "beyond the maximum supported", false},
      {node + "*ELEMENT_SHELL\n1,-2147483649\n", 100101, "lesser than the least", false},
      {node + "*ELEMENT_SHELL\n1.0e20,1\n", 100101, "beyond the largest id", false},
      {"*ELEMENT_SOLID_ORTHO\n4,1\n" + node, 109999, "A line of *ELEMENT_SOLID_ORTHO 4 is missing",
       true},
      {"*PARAMETER\nRa                &b\nRb,1.0\n" + node, 109999, "defined before", true},
      {node + "*MAT_ELASTIC\n1,&rho\n", 109999, "name rho", true},
      {"*NO_SUCH_THING\n1,2\n" + node, 100210, "*NO_SUCH_THING", true},
      {node + "*DAMPING_GLOBAL\n0,1.0\n*DAMPING_GLOBAL\n0,2.0\n", 109998,
       "repeats the one at line 4", true},
      {Gzipped(many_nodes).substr(0, 3000), 100003, "deck.k is damaged", false},
      {"*INCLUDE\ncut.k\n" + node, 100003, "cut.k is damaged", true},
  };
  Write("node.k", node);
  Write("cut.k", Gzipped(many_nodes).substr(0, 3000));
  for (const Case& broken : cases) {
    SCOPED_TRACE(broken.deck.substr(0, 80));
    EXPECT_EQ(Read(broken.deck).is_complete, broken.is_complete);
    ASSERT_THAT(Messages(), testing::Not(IsEmpty()));
    EXPECT_EQ(Messages().back().id, broken.id);
    EXPECT_THAT(Messages().back().text, HasSubstr(broken.text));
    // What stops the read stands at its card, or at the line where the file gives out.
    if (broken.is_complete) {
      EXPECT_THAT(MeshText(*model_), testing::StartsWith("\nnode 1 position=1\n"));
    } else {
      EXPECT_NE(Messages().back().line, 0u);
    }
  }
  // A value that stops the read is told at its own line.
  Read(node + "4294967295,1.0\n");
  EXPECT_THAT(Placed(Messages()), ElementsAre("deck.k:3 100101"));
  EXPECT_FALSE(ReadFile(directory_.PathOf("absent.k")).is_complete);
  EXPECT_THAT(MessageIds(), ElementsAre(100001));
}

// A version without descriptors of its own stops the read before the deck is opened.
TEST_F(DynaDeck, AVersionWithoutDescriptorsIsFatal) {
  EXPECT_FALSE(Read("*NODE\n1,1.0\n", "Keyword971_R9.4").is_complete);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].id, 109001u);
  EXPECT_EQ(Messages()[0].level, static_cast<MessageLevel>(3));
  EXPECT_THAT(Messages()[0].text, HasSubstr("No profile is named"));
  EXPECT_TRUE(model_->mesh.nodes.empty());
}

TEST_F(DynaDeck, EachReadTakesTheMessageTextsOfItsOwnTree) {
  const ScratchDirectory tree;
  const ScopedVariable messages("TQ_MSG_DIR", tree.path());
  std::vector<std::string> texts;
  for (const char* description : {"first %s", "second %s"}) {
    tree.Write("CONFIG/msg_zw_quarion_reader.txt",
               Printf("/M/100001/DESCRIPTION\n%s\n", description));
    ReadFile(directory_.PathOf("absent.k"));
    texts.push_back(Messages().back().text.str());
  }
  std::filesystem::remove(tree.PathOf("CONFIG/msg_zw_quarion_reader.txt"));
  ReadFile(directory_.PathOf("absent.k"));
  EXPECT_THAT(MessageIds(), ElementsAre(109002, 100001));
  texts.push_back(Messages().back().text.str());

  const std::string absent = directory_.PathOf("absent.k");
  EXPECT_THAT(texts, ElementsAre("first " + absent, "second " + absent, "second " + absent));
}

TEST_F(DynaDeck, AFileWithoutAKeywordIsRefusedAndNoEmptyModel) {
  for (const char* text : {"", "\n\n", "$ nothing yet\n"}) {
    SCOPED_TRACE(text);
    const DynaModel& model = Read(text);
    EXPECT_THAT(MessageIds(), ElementsAre(100005));
    EXPECT_FALSE(model.is_complete);
  }
}

TEST_F(DynaDeck, ALongListOfUnsupportedFieldsNamesTwentyLinesAndCountsTheRest) {
  Read("*KEYWORD\n*END\n");
  std::vector<std::uint32_t> lines(30);
  std::iota(lines.begin(), lines.end(), 100);
  ReportUnsupportedDynaFields(
      {{{"a.k", "*PART", 9}, {2, lines, "a.k"}}, {{"b.k", "*PART", 9}, {1, {3, 5}, "b.k"}}});
  const std::vector<zwReaderMessage> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text.view(),
            "Unsupported field of *PART, not read: field 9 of its card. They are at line 3 and at "
            "line 5.");
  EXPECT_THAT(messages[1].text.view(), AllOf(HasSubstr("They are at line 100, at line 101,"),
                                             EndsWith("at line 118, at line 119 and 10 more.")));
  EXPECT_EQ(Placed(messages), (std::vector<std::string>{"b.k:3 109998", "a.k:100 109998"}));
}

// The host's option reads a keyword's first card alone and tells what it leaves: each at the file
// and line that hold it, once however many copies of the file the deck reads.
TEST_F(DynaDeck, UnsupportedLinesAndFieldsAreToldAtTheirLinesOnceForAFileReadTwice) {
  Write("inc.k",
        "*KEYWORD\n*PARAMETER_DUPLICATION\n         2         7\n*MAT_ELASTIC\n1,1,1\n2,1,1\n"
        "3,1,1\n*END\n");
  const std::string main = Write("main.k",
                                 "*KEYWORD\n*INCLUDE\ninc.k\n*INCLUDE_TRANSFORM\ninc.k\n"
                                 "100,100,100,100,100,100,100,100\n0,0,0,0\n0\n*END\n");
  ReadFile(main, "CHECK_UNSUPPORTED_FIELDS_LINES");
  const std::vector<zwReaderMessage> messages = Messages();
  EXPECT_EQ(Placed(messages), (std::vector<std::string>{"inc.k:3 109998", "inc.k:6 109998"}));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text.view(),
            "Unsupported field of *PARAMETER_DUPLICATION, not read: field 2 of its card");
  EXPECT_EQ(messages[1].text.view(),
            "Unsupported data line of *MAT_ELASTIC, not read. They are at line 6 and at line 7.");
}

// The set forms that are kept unconverted hold their members as plain integers: a second copy
// of the include names its own boxes, sets, nodes, parts and shells, not the first copy's.
TEST_F(DynaDeck, UnconvertedSetMembersMoveByTheOffsetOfTheirKind) {
  // IDNOFF 100, IDEOFF 200, IDPOFF 20, IDSOFF 10, IDDOFF 50.
  const std::string transforms =
      "*INCLUDE_TRANSFORM\npart.k\n0,0,0,0,0,0,0\n0,0,0,0\n0\n"
      "*INCLUDE_TRANSFORM\npart.k\n100,200,20,0,10,0,50\n0,0,0,0\n0\n*END\n";
  struct Case {
    const char* cards;
    const char* keyword;
    std::vector<std::pair<const char*, std::vector<int>>> written;  ///< Set 13's members.
  };
  const Case cases[] = {
      {"*SET_BOX\n3\n4,5\n", "*SET_BOX", {{"BOX", {54, 55}}}},
      {"*SET_NODE_ADD_ADVANCED\n3\n1,1,2,2,3,3,4,4\n", "*SET_NODE_ADD_ADVANCED",
       {{"SID1", {11}}, {"SID2", {12}}, {"SID3", {13}}, {"SID4", {14}}}},
      {"*SET_NODE_COLUMN\n3\n1,0.5\n2,1.5\n", "*SET_NODE_COLUMN", {{"NID", {101, 102}}}},
      {"*SET_PART_COLUMN\n3\n1,0.5\n", "*SET_PART_COLUMN", {{"PID", {21}}}},
      {"*SET_SHELL_COLUMN\n3\n1,0.5\n", "*SET_SHELL_COLUMN", {{"EID", {201}}}},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.cards);
    Write("part.k", std::string("*KEYWORD\n") + given.cards + "*END\n");
    Read(transforms);
    std::vector<int> ids;
    for (const PreObjectPtr& set : model_->keywords.Instances(kdTypeCode("CARD"))) {
      if (set->GetInputFullType() != given.keyword) continue;
      const int id = set->Get<int>("SID");
      ids.push_back(id);
      if (id != 13) continue;
      for (const auto& [name, members] : given.written) {
        EXPECT_THAT(set->GetArray<int>(name), ElementsAreArray(members)) << name;
      }
    }
    EXPECT_THAT(ids, ElementsAre(3, 13));
  }
}

// A transform whose file is missing keeps a whole record of its cards, and its offsets stay its
// own: the next transform's file takes only the offsets that its cards give.
TEST_F(DynaDeck, AMissingTransformFileLendsNoOffsetsToTheNext) {
  Write("part.k", "*KEYWORD\n*NODE\n5,0,0,0\n*END\n");
  Read("*INCLUDE_TRANSFORM\ngone.k\n100\n0\n1.0\n0\n"
       "*INCLUDE_TRANSFORM\npart.k\n100,0,0,0,10,20,30\n0\n1.0\n0\n*END\n");
  EXPECT_THAT(IncludeList(*model_), ElementsAre("1 in 0: gone.k (not read)", "2 in 0: part.k"));
  const SubModel& gone = model_->includes[0];
  EXPECT_EQ(gone.transform_number, 1u);
  EXPECT_EQ(gone.offsets, (DynaIdOffsets{.node = 100}));
  EXPECT_EQ(gone.mass_factor, 1.0);
  const SubModel& part = model_->includes[1];
  EXPECT_EQ(part.transform_number, 2u);
  const DynaIdOffsets given = {.node = 100, .set = 10, .function = 20, .define = 30};
  EXPECT_EQ(part.offsets, given);
  EXPECT_EQ(part.effective_offsets, given);
  EXPECT_EQ(MeshText(*model_), "\nnode 105\n");
  EXPECT_EQ(model_->mesh.nodes.IncludeOf(*model_->mesh.nodes.Find(105)), 2u);
}

}  // namespace
}  // namespace quarion::test
