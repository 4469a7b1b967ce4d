#include "deck_fixture.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/parameters/attribute_parameters.hpp"
#include "reader/block/includes/submodel_offsets.hpp"

namespace quarion::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using Submodels = DeckTest;
using Linking = DeckTest;

std::string Local(std::string_view card) {
  return "/PARAMETER/LOCAL/INTEGER/0\n\n" + std::string(card) + '\n';
}

// Each curve's count is declared only behind it, under one name in all three scopes.
std::string NestedDeck() {
  return Begin() +
         "//SUBMODEL/1\nouter\n1000\n"
         "# first\n/FUNCT/1\n" +
         Card("&N") + "1.\n2.\n" + Card(12) +  //
         "//SUBMODEL/1\ninner\n100\n/FUNCT/1\n" + Card("&N") + "3.\n" + Card(11) + Local("N,1") +
         "/NODE\n&N,\n/TETRA10/1\n1\n1,2\n//ENDSUB\n" + Local("N,2") +
         "/NODE\n&N,\n//ENDSUB\n"
         "/PARAMETER/GLOBAL/INTEGER/1\n\nN,3\n/NODE\n&N,\n/END\n";
}

TEST_F(Submodels, LocalParametersAndLateCountsReadAlikeInEveryEncoding) {
  for (const std::string& deck : {NestedDeck(), WithCrLf(NestedDeck()), Gzipped(NestedDeck())}) {
    ReadText(deck);
    EXPECT_THAT(Messages(), IsEmpty()) << MessageTexts();
    EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3));
    const NOXPreObject& outer = Instance(type_code::kCurve, 0);
    const NOXPreObject& inner = Instance(type_code::kCurve, 1);
    EXPECT_THAT(outer.GetArray<double>("Y"), ElementsAre(1, 2));
    EXPECT_THAT(outer.GetArray<std::string>("COMMENTS"), ElementsAre(" first"));
    EXPECT_THAT(inner.GetArray<double>("Y"), ElementsAre(3));
    EXPECT_EQ(std::tuple(inner.GetIntValue("LAST"), inner.GetIncludeId(), inner.GetSubmodelId()),
              std::tuple(11, 2u, 1001u));
  }
}

TEST_F(Submodels, ALateLocalCountHidesAnEarlierOneAndTheKeywordKeepsItsPlace) {
  for (const std::string outer_count : {"N,1", "N,5"}) {
    Read("/PARAMETER/GLOBAL/INTEGER/1\n\n" + outer_count + "\n//SUBMODEL/1\n\n100\n/FUNCT/1\n" +
         Card("&N") + "1.\n2.\n" + Card(12) + "/FUNCT/2\n0\n13\n" + Local("N,2") + "//ENDSUB\n");
    EXPECT_THAT(Messages(), IsEmpty()) << MessageTexts();
    ASSERT_EQ(model_->keywords.Instances(type_code::kCurve).size(), 2u);
    EXPECT_THAT(Instance(type_code::kCurve).GetArray<double>("Y"), ElementsAre(1, 2));
    EXPECT_EQ(Instance(type_code::kCurve).GetIntValue("LAST"), 12);
  }
}

// A line behind a keyword's last card is told once, as the reading that counts its cards sees it:
// the second reading of a keyword takes what the first left, or leaves it again.
TEST_F(Submodels, ALineThatNoReadingOfItsKeywordTakesIsToldOnce) {
  for (const std::string outer_count : {"N,1", "N,5"}) {
    Read("/PARAMETER/GLOBAL/INTEGER/1\n\n" + outer_count + "\n//SUBMODEL/1\n\n100\n/FUNCT/1\n" +
         Card("&N") + "1.\n2.\n" + Card(12) + "3.\n" + Local("N,2") + "//ENDSUB\n/FUNCT/2\n" +
         Card("&M") + "4.\n" + Card(5) + "\n5.\n/PARAMETER/GLOBAL/INTEGER/2\n\nM,1\n");
    EXPECT_THAT(Messages(), UnorderedElementsAre("main.qrn:18 100219", "main.qrn:28 100219"))
        << MessageTexts();
    EXPECT_THAT(MessageTexts(),
                AllOf(HasSubstr("Unexpected line, ignored: 3., behind the last card of /FUNCT 1\n"),
                      HasSubstr("Unexpected line, ignored: 5., behind the last card of /FUNCT 2\n")));
    ASSERT_EQ(model_->keywords.Instances(type_code::kCurve).size(), 2u);
    EXPECT_THAT(Instance(type_code::kCurve, 0).GetArray<double>("Y"), ElementsAre(1, 2));
    EXPECT_EQ(Instance(type_code::kCurve, 0).GetIntValue("LAST"), 12);
    EXPECT_THAT(Instance(type_code::kCurve, 1).GetArray<double>("Y"), ElementsAre(4));
    EXPECT_EQ(Instance(type_code::kCurve, 1).GetIntValue("LAST"), 5);
  }
}

// A sub-model that its file or the deck ends within is told by its own keyword, as it has no
// //ENDSUB: an /END within it ends the deck still, which is no deck without /END.
TEST_F(Submodels, ASubmodelLeftOpenIsToldByItsKeyword) {
  files_.Write("a.inc", "//SUBMODEL/5\nin file\n0\n/NODE\n7\n");
  ReadText(Begin() +
           "//SUBMODEL/1\nouter\n0\n//SUBMODEL/2\ninner\n0\n/NODE\n1\n//ENDSUB\n/NODE\n2\n"
           "#include a.inc\n/NODE\n3\n/END\n/NODE\n4\n");
  EXPECT_THAT(Messages(), ElementsAre("a.inc:1 109999", "main.qrn:7 109999")) << MessageTexts();
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr("//SUBMODEL/5 (in file) has no //ENDSUB: the include file ends "
                              "within it, and each card behind its keyword is read as its own"),
                    HasSubstr("//SUBMODEL/1 (outer) has no //ENDSUB: the deck ends within it")));
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 7, 3));
  // Without /END the deck ends without it as well.
  ReadText(Begin() + "//SUBMODEL/1\nouter\n0\n/NODE\n1\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:7 109999", "main.qrn:11 109998"));
}

// A file that the deck includes twice is read twice: a counted message names each copy of its
// lines by the include card that brought it, and an id that the second copy repeats names both.
TEST_F(Submodels, ACountedMessageNamesEachCopyOfAFileIncludedTwice) {
  files_.Write("empty.inc", "# nothing\n");
  files_.Write("part.inc", "#include empty.inc\n/NODE\n7\n");
  Read("#include part.inc\n#include part.inc\n");
  EXPECT_THAT(Messages(), ElementsAre("part.inc:1 100356", "part.inc:3 100103")) << MessageTexts();
  EXPECT_THAT(MessageTexts(),
              HasSubstr("the deck includes it 2 times in all, and each adds nothing. They stand "
                        "at line 1 (included at line 7 of main.qrn) and at line 1 (included at "
                        "line 8 of main.qrn)."));
  EXPECT_THAT(MessageTexts(),
              HasSubstr("/NODE 7 repeats the id of the one on line 3 of part.inc as included at "
                        "line 7 of main.qrn; this copy is included at line 8 of main.qrn, which "
                        "is the one"));
}

// A field fault of a keyword's cards, told once and counted, names the place of each copy of the
// file that holds them: one line of it for the two copies, each by the include card that read it.
TEST_F(Submodels, AFieldFaultCountedOverTwoCopiesNamesEachPlace) {
  files_.Write("mat.inc", "/MAT/LAW1/5\nsteel\nx\n");
  Read("#include mat.inc\n#include mat.inc\n");
  EXPECT_THAT(Messages(), testing::Contains("mat.inc:3 100118")) << MessageTexts();
  EXPECT_THAT(MessageTexts(),
              HasSubstr("x in field X of /MAT/LAW1 5 (steel); the same field holds no valid real "
                        "number on 2 lines in all, this one and those behind it, and is read as "
                        "blank on each. They are 5 at line 3 (included at line 7 of main.qrn) and "
                        "5 at line 3 (included at line 8 of main.qrn).\n"));
}

// A message at a line of a file that the deck includes twice names the copy that it concerns,
// unless its text names it already; one of a file read once is as it was.
TEST_F(Submodels, AMessageAtALineOfAFileIncludedTwiceNamesItsCopy) {
  files_.Write("part.inc", "/MAT/LAW1/5\nsteel\n1e-9,x\n/PART/3\n");
  files_.Write("once.inc", "/NODE\n8,y\n");
  Read("#include part.inc\n#include once.inc\n#include part.inc\n");
  std::vector<std::string> texts;
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) {
    if (message.line != 0) texts.push_back(message.text.str());
  }
  const auto copy = [](int line) {
    return Printf(" This is the copy of part.inc included at line %d of main.qrn.", line);
  };
  const std::string missing = "A card is missing: the keyword ends too early.";
  EXPECT_THAT(texts, ElementsAre(AllOf(HasSubstr("/MAT/LAW1 5 (steel): the data after the last "
                                                 "field"),
                                       testing::EndsWith("2 in all, are read without it. They "
                                                         "are 5 at line 3 (included at line 7 of "
                                                         "main.qrn) and 5 at line 3 (included at "
                                                         "line 9 of main.qrn).")),
                                 missing + copy(7),
                                 "A real number is expected, but is not valid: y in field X of "
                                 "/NODE 8",
                                 missing + copy(9),
                                 AllOf(HasSubstr("/PART 3 repeats the id of the one on line 4 of "
                                                 "part.inc as included at line 7 of main.qrn; "
                                                 "this copy is included at line 9 of main.qrn"),
                                       testing::Not(HasSubstr("This is the copy"))),
                                 testing::StartsWith("/MAT 5 repeats the id")));
}

// An include is named from the deck's folder, "." and ".." worked out, whatever its card's
// spelling: by the messages of the read, by those of later passes and by its record.
TEST_F(Submodels, AnIncludeIsNamedFromTheDecksFolderWhateverItsSpelling) {
  files_.Write("deep/part.inc", "/NODE\n7\n");
  files_.Write("extra/readme.txt", "");
  Read("#include extra/../deep/part.inc\n#include ./deep/./part.inc\n");
  EXPECT_THAT(MessageTexts(),
              HasSubstr("/NODE 7 repeats the id of the one on line 2 of deep/part.inc as included "
                        "at line 7 of main.qrn; this copy is included at line 8 of main.qrn"));
  EXPECT_THAT(MessageTexts(), testing::Not(HasSubstr("..")));
  std::vector<std::string> names;
  for (uint32_t id = 1; const Includefile_Begin* include = model_->include_tree.FindInclude(id);
       ++id)
    names.push_back(include->file_name + " " + include->name);
  EXPECT_THAT(names, ElementsAre("deep/part.inc part.inc", "deep/part.inc part.inc"));
}

TEST_F(Submodels, ASecondDeckReadsAsIfItWereTheFirst) {
  const auto read = [this] {
    std::string text;
    for (const Parameter& parameter : ReadText(NestedDeck()).parameters.store().records()) {
      text += Printf("%u %u %u\n", parameter.id, parameter.scope, parameter.uses.size());
    }
    for (const PreObjectPtr& curve : model_->keywords.Instances(type_code::kCurve)) {
      text += curve->Print(nullptr, nullptr);
    }
    return std::tuple(text, NodeIds(), Messages());
  };
  const auto first = read();
  // This one stops in an open sub-model of another version, with a keyword still deferred.
  ReadText(Begin(2017) + "//SUBMODEL/1/V44\n\n7\n" + Local("N,9") + "/FUNCT/1\n&M\n//SUBMODEL\n");
  ASSERT_FALSE(model_->is_complete);
  EXPECT_EQ(read(), first);
}

TEST_F(Submodels, ADeckCutOffAnywhereEndsInANumberedMessage) {
  const std::string deck = NestedDeck();
  for (std::size_t length = 0; length + 1 < deck.size(); ++length) {
    ReadText(deck.substr(0, length));
    ASSERT_THAT(Messages(), testing::Contains(testing::StartsWith("main.qrn:"))) << length;
  }
}

TEST_F(Submodels, OffsetsAddUpAndComeOffAgain) {
  files_.Write("a.inc", "/NODE/2\n1\n");
  BlockModel& model = Read(
      "/PARAMETER/GLOBAL/REAL/1\n\nX,1.5\n/NODE\n1\n"
      "//SUBMODEL/5/3\nouter\n1000,5000,0,2147483647,70\n"
      "#include a.inc\n"
      "/SHELL/4/2\n9,1,2,3,0\n/SPRING/4\n9,1,2,,,,,,,6\n/XELEM/4\n9,0\n"
      "/PART/4\n" +
      Card(1, 2) + "/SET/COLLECT/8\n" + Card("NODE", 2) + Card(1, 2) +
      "//SUBMODEL/6/3/V2019\ninner\n10,200\n/NODE\n1,&X\n//ENDSUB\n//ENDSUB\n");
  ASSERT_THAT(Messages(), IsEmpty()) << MessageTexts();
  const QuarionShell& shell = model.mesh.elements<QuarionShell>()[0];
  const NOXPreObject& part = Instance(type_code::kComponent);
  const NOXPreObject& set = Instance(type_code::kSets);
  const SubmodelRecord& inner = model.include_tree.submodels[1];
  ASSERT_NE(model.mesh.nodes.Find(1), nullptr);

  OffsetSubmodelEntities(model, OffsetMode::kApply);
  EXPECT_THAT(NodeIds(), ElementsAre(1, 5001, 5201));
  EXPECT_EQ(NodeUnitOf(model.mesh, *model.mesh.nodes.Find(5001)), 1002u);
  EXPECT_EQ(std::tuple(model.mesh.IdOf(shell), model.mesh.PartOf(shell),
                       ShellFieldsOf(model.mesh.elements<QuarionShell>(), shell).unit_id),
            std::tuple(1009, 1004, 1002));
  EXPECT_THAT(shell.nodes, ElementsAre(5001, 5002, 5003, 0));
  EXPECT_EQ(model.mesh.elements<QuarionSpring>()[0].skew_id, 1006u);
  EXPECT_EQ(model.mesh.elements<QuarionXelem>()[0].node_group_id, 1000u);
  EXPECT_EQ(model.keywords.FindById(type_code::kComponent, 1004), &part);
  EXPECT_EQ(std::pair(part.Get<ObjectRef>("PROP").id(), part.Get<ObjectRef>("MAT").id()),
            std::pair(1001u, 72u));
  EXPECT_EQ(std::pair(set.GetId(), set.GetArray<ObjectRef>("ids").at(1).id()),
            std::pair(8u, 5002u));
  EXPECT_EQ(std::tuple(inner.id, inner.unit_id, inner.version), std::tuple(1006u, 1003u, "V2019"));
  EXPECT_EQ(model.parameters.FindParameter("X", 0)->uses.at(0).entity_id, 5201u);

  OffsetSubmodelEntities(model, OffsetMode::kRemove);
  EXPECT_THAT(NodeIds(), ElementsAre(1, 1, 1));
  EXPECT_THAT(shell.nodes, ElementsAre(1, 2, 3, 0));
  EXPECT_EQ(std::tuple(part.GetId(), part.Get<ObjectRef>("MAT").id(), inner.id),
            std::tuple(4, 2, 6));
}

// Elements keep their parts by runs in their pool: an offset moves the parts of a sub-model's
// elements, runs of two parts among them, and none of the main model's before or behind them.
TEST_F(Submodels, OffsetsMoveThePartsOfASubmodelsElementsAndNoOthers) {
  const std::string nodes = "/NODE\n1\n2\n3\n";
  const auto shells = [](int part, std::initializer_list<int> ids) {
    std::string text = Printf("/SHELL/%d\n", part);
    for (const int id : ids) text += Card(id, 1, 2, 3, 0);
    return text;
  };
  BlockModel& model =
      Read(nodes + "/PART/4\n" + Card(1, 2) + shells(4, {1, 2}) +
           "//SUBMODEL/5/3\nouter\n1000,5000,0,2147483647,70\n" + nodes + "/PART/4\n" +
           Card(1, 2) + "/PART/7\n" + Card(1, 2) + shells(4, {3, 4}) + shells(7, {5}) +
           "//ENDSUB\n" + shells(4, {6, 7}));
  MeshPool<QuarionShell>& pool = model.mesh.elements<QuarionShell>();
  const auto parts = [&] {
    std::vector<std::uint32_t> found;
    for (const QuarionShell& shell : pool) found.push_back(model.mesh.PartOf(shell));
    return found;
  };
  // The ids are kept by runs of consecutive ids, which cross into the sub-model and out again.
  const auto ids = [&] {
    std::vector<std::uint32_t> found;
    for (std::size_t position = 0; position < pool.size(); ++position) {
      found.push_back(pool.IdAt(position));
    }
    return found;
  };
  ASSERT_EQ(pool.size(), 7u);
  EXPECT_THAT(parts(), ElementsAre(4, 4, 4, 4, 7, 4, 4));
  OffsetSubmodelEntities(model, OffsetMode::kApply);
  EXPECT_THAT(parts(), ElementsAre(4, 4, 1004, 1004, 1007, 4, 4));
  EXPECT_THAT(ids(), ElementsAre(1, 2, 1003, 1004, 1005, 6, 7));
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3, 5001, 5002, 5003));
  EXPECT_EQ(pool.Find(1004), &pool[3]);
  EXPECT_EQ(pool.Find(4), nullptr);
  OffsetSubmodelEntities(model, OffsetMode::kRemove);
  EXPECT_THAT(parts(), ElementsAre(4, 4, 4, 4, 7, 4, 4));
  EXPECT_THAT(ids(), ElementsAre(1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3, 1, 2, 3));
}

// A sub-model read without offsets gives its ids a second time: each kind is told once, at its
// first repeat, with the place of the entity that references find. Offsets part the copies.
TEST_F(Submodels, IdsThatAnEntityOfItsKindHasAlreadyAreTold) {
  const std::string copy = "/NODE\n1\n3\n/SHELL/4\n9,1,2,3,0\n/PART/4\n" + Card(1, 2) +
                           "/FUNCT/7\n0\n1\n/SET/COLLECT/8\n" + Card("NODE", 1) + Card(1);
  Read(copy + "/NODE\n2\n3\n/PART/4\n" + Card(1, 2) + "//SUBMODEL/5\nsame\n\n" + copy +
       "//ENDSUB\n//SUBMODEL/6\nmoved\n1000\n" + copy + "//ENDSUB\n/FAIL/TAB1/4\n1.\n"
       "/FAIL/TAB1/4\n2.\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:22 100103", "main.qrn:32 100103",
                                      "main.qrn:23 100103", "main.qrn:35 100103"))
      << MessageTexts();
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr("/NODE 3 repeats the id of the one on line 9 of "),
                    HasSubstr("main.qrn, which is the one that references find; 3 of this kind "
                              "repeat an id in all"),
                    HasSubstr("/SHELL 9 repeats the id of the one on line 11 of "),
                    HasSubstr("/PART 4 repeats the id of the one on line 12 of "),
                    HasSubstr("main.qrn, which is the one that references find; 2 of this kind"),
                    HasSubstr("/FUNCT 7 repeats the id of the one on line 14 of ")));
}

// Two sub-models of one id share the scope of their parameters: the second's T would be the
// first's without a word of why. A repeat of the id with the offsets of the sub-models around it
// is told; one inside another sub-model that moves it is not.
TEST_F(Submodels, ARepeatedSubmodelIdIsTold) {
  const auto submodel = [](int id, std::string_view value) {
    return Printf("//SUBMODEL/%d\nsub\n\n/PARAMETER/LOCAL/REAL/0\n\nT,%s\n//ENDSUB\n", id, value);
  };
  Read(submodel(1, "1.5") + submodel(1, "2.5") + submodel(2, "3.") +
       "//SUBMODEL/9\nouter\n1000\n" + submodel(1, "4.") + "//ENDSUB\n" + submodel(1, "5."));
  EXPECT_THAT(Messages(),
              ElementsAre("main.qrn:19 109998", "main.qrn:44 109998", "main.qrn:14 100103"))
      << MessageTexts();
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr("//SUBMODEL 1 repeats the id of the one on line 7 of "),
                    HasSubstr("main.qrn, which is the one that references find; 2 of this kind "
                              "repeat an id in all, and the copies take its parameters. They are 1 "
                              "at line 14 and 1 at line 39.\n")));
}

// An offset that takes an id past 2147483647 would serve it negative, as -294967296 for node
// 2000000000 moved by 2000000000: each kind is told once, with its first such entity, and such an
// entity makes nothing, as a refused id does.
TEST_F(Submodels, AnOffsetThatTakesAnIdBeyondTheRangeIsTold) {
  BlockModel& model = Read("//SUBMODEL/1\nfar\n" + Card(0, 2000000000, 2000000000, 2000000000) + "/NODE\n" +
       Card(2000000000) + Card(147483647) + Card(147483648) + Card(7) + "/SHELL/2000000000\n" +
       Card(147483648, 7, 7, 7, 7) + "/PART/147483647\n" + Card(1, 1) + "/PART/147483648\n" +
       Card(1, 1) + "//ENDSUB\n//SUBMODEL/2\nnear\n" + Card(0, 100) + "/NODE\n" +
       Card(2147483546) + "//ENDSUB\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:11 100308", "main.qrn:16 100308",
                                      "main.qrn:19 100308"))
      << MessageTexts();
  EXPECT_THAT(
      MessageTexts(),
      AllOf(HasSubstr("/NODE 2000000000 of sub-model 1 takes the id 4000000000 with its offset "
                      "2000000000, which is beyond 2147483647; 2 of this kind in all. They "
                      "are 2000000000 at line 11 and 147483648 at line 13.\n"),
            HasSubstr("/SHELL 147483648 of sub-model 1 takes the id 2147483648 with its offset "
                      "2000000000, which is beyond 2147483647\n"),
            HasSubstr("/PART 147483648 of sub-model 1 takes the id 2147483648 with its offset "
                      "2000000000, which is beyond 2147483647\n")));
  EXPECT_EQ(model.mesh.nodes.Find(2000000000), nullptr);
  EXPECT_EQ(model.mesh.nodes.Find(147483648), nullptr);
  EXPECT_NE(model.mesh.nodes.Find(147483647), nullptr);
  EXPECT_EQ(model.mesh.nodes.InOrder(RecordOrder::kCreation).size(), 3u);
  EXPECT_EQ(model.mesh.elements<QuarionShell>().InOrder(RecordOrder::kCreation).size(), 0u);
  ASSERT_EQ(model.keywords.Instances(type_code::kComponent).size(), 1u);
  EXPECT_EQ(Instance(type_code::kComponent).GetId(), 147483647u);
}

TEST_F(Submodels, AnImportedFileIsReadInFullAndOffsetByItself) {
  BlockModel& model = Read("/MAT/LAW1/1\nold\n1.\n//SUBMODEL/1\n\n100\n/NODE\n1\n//ENDSUB\n");
  files_.Write("more/a.qrn", Begin() +
                                 "/MAT/LAW1/1\nnew\n&LATE\n/HEAT/MAT/1\n2.\n"
                                 "//SUBMODEL/2\n\n200\n/NODE\n1\n//ENDSUB\n"
                                 "/PARAMETER/GLOBAL/REAL/1\n\nLATE,7.\n/END\n");
  ASSERT_EQ(ImportBlockFile(model, "a.qrn", files_.PathOf("more")), 2u);
  OffsetSubmodelEntities(model, OffsetMode::kApply, 2);
  EXPECT_THAT(NodeIds(), ElementsAre(1, 201));
  // The imported material repeats the id of the model's, which stays the only one: the import's,
  // left out and told, took its own heat card and its late parameter all the same.
  ASSERT_EQ(model.keywords.Instances(type_code::kMaterial).size(), 1u);
  EXPECT_EQ(Instance(type_code::kMaterial).GetTitle(), "old");
  EXPECT_THAT(Instance(type_code::kMaterial).GetSubObjects(), IsEmpty());
  ASSERT_EQ(model.left_out_keywords.size(), 1u);
  EXPECT_EQ(model.left_out_keywords[0]->GetSubObjects().size(), 1u);
  EXPECT_EQ(model.left_out_keywords[0]->GetFloatValue("X"), 7);
  EXPECT_THAT(Messages(), ElementsAre("a.qrn:7 100103"));

  EXPECT_EQ(ImportBlockFile(model, "absent.qrn"), 0u);
  EXPECT_THAT(Messages(), ElementsAre("a.qrn:7 100103", "absent.qrn:1 100002"));
}

TEST_F(Linking, SubobjectsFindTheOwnerInTheirOwnSubmodel) {
  const std::string owners = "/FUNCT/5\n0\n0\n/MAT/LAW1/5\nsteel\n1.\n/PROP/TYPE1/5\n1.\n";
  Read(owners +
       "//SUBMODEL/1\n\n10,0,0,0,0,20\n/MOVE_FUNCT/5\n2.\n/EOS/PUFF/5\n3.\n/HEAT/MAT/5\n4.\n"
       "/THERM_STRESS/MAT/5\n5.\n/ALE/CLOSE/5\n6.\n" +
       owners + "//ENDSUB\n");
  EXPECT_THAT(Messages(), IsEmpty()) << MessageTexts();
  for (const int type : {type_code::kCurve, type_code::kMaterial, type_code::kProperty}) {
    EXPECT_THAT(Instance(type, 0).GetSubObjects(), IsEmpty());
    EXPECT_EQ(Instance(type, 1).GetSubObjects().at(0)->GetTypeCode(), type);
  }
  EXPECT_EQ(Instance(type_code::kCurve, 1).Get<ObjectRef>("SUBGRP_MOVE_FUNCT").id(), 5u);
  EXPECT_EQ(Instance(type_code::kProperty, 1).GetIntValue("Element_closure_opt"), 1);
  const NOXPreObject& material = Instance(type_code::kMaterial, 1);
  EXPECT_EQ(material.GetSubObjects().size(), 3u);
  EXPECT_EQ(material.GetIntValue("EOS_Options"), 4);
  EXPECT_EQ(material.GetIntValue("Heat_Inp_opt"), 1);
}

TEST_F(Linking, WarnsOfEverySubobjectThatIsLeftOver) {
  Read(
      "/MOVE_FUNCT/7\n1.\n/ALE/CLOSE/8\n1.\n/HEAT/MAT/9\n1.\n"
      "/MAT/LAW1/2\nsteel\n1.\n/THERM_STRESS/MAT/2\n1.\n");
  for (const char* text : {"/MOVE_FUNCT/7 defined without defining /FUNCT/7",
                           "/ALE/CLOSE/8 not found", "/HEAT/MAT/9 belongs to no material",
                           "THERM_STRESS/MAT/2 defined without defining /HEAT/MAT/2"}) {
    EXPECT_THAT(MessageTexts(), HasSubstr(text));
  }
}

TEST_F(Linking, PliesBecomePropertiesFailuresGetTitlesAndCurvesGoByIds) {
  Read("/PROP/TYPE19/1\n1.\n/PROP/TYPE1/2\n1.\n/FAIL/TAB1/3\n1.\n/FUNCT/9\n0\n0\n/FUNCT/8\n0\n0\n");
  EXPECT_EQ(Instance(type_code::kProperty, 1).GetInputFullType(), "/PROP/TYPE19");
  EXPECT_EQ(Instance(type_code::kFailure).GetTitle(), "Failure_TAB1_3");
  EXPECT_EQ(Instance(type_code::kCurve).GetId(), 8u);
}

TEST_F(Linking, AttributesFollowTheirParameters) {
  BlockModel& model = Read("/PROP/TYPE1/&ID/&ID\n" + Card("", "-&T") +
                           "/PARAMETER/GLOBAL/INTEGER/1\n\nID,6\n"
                           "/PARAMETER/GLOBAL/REAL/2\n\nT,1.5\n");
  EXPECT_THAT(Messages(), IsEmpty()) << MessageTexts();
  NOXPreObject& property = *model.keywords.FindById(type_code::kProperty, 6);
  EXPECT_EQ(std::pair(property.GetFloatValue("X"), property.GetUnitId()), std::pair(-1.5, 6u));

  Parameter& thickness = *model.parameters.FindParameter("T", 0);
  thickness.SetValue(4);
  ResolveAttributeParameters(model, property, ParameterLinks::kIgnore);
  EXPECT_EQ(property.GetFloatValue("X"), -4);
  ASSERT_EQ(thickness.uses.size(), 1u);
  EXPECT_EQ(std::pair(thickness.uses[0].entity_id, thickness.uses[0].attribute_name.text()),
            std::pair(6u, std::string("X")));
}

TEST_F(Linking, UnknownRepeatedAndCyclicParametersGetNumberedMessages) {
  Read("/PROP/TYPE1/1\n" + Card("", "&NONE"));
  EXPECT_THAT(Messages(), testing::Contains(testing::StartsWith("main.qrn:8 ")));

  BlockModel& model = Read(
      "/PARAMETER/GLOBAL/REAL_EXPR/1\n\nA,B+1\n/PARAMETER/GLOBAL/REAL_EXPR/2\n\nB,A+1\n"
      "/PARAMETER/GLOBAL/TEXT/3\n\nS,4\ndoor\n/PARAMETER/GLOBAL/TEXT/4\n\nS,4\nroof\n");
  EXPECT_THAT(MessageTexts(), testing::AllOf(HasSubstr("cyclic"), HasSubstr("Duplicate")));
  // The cycle and the duplicate are warnings; the expressions that the cycle leaves without a
  // value are errors.
  EXPECT_THAT(Messages(), testing::UnorderedElementsAre("main.qrn:19 109998", "main.qrn:9 109998",
                                                        "main.qrn:12 109999", "main.qrn:9 109999"));
  EXPECT_EQ(model.parameters.FindParameter("S", 0)->text, "door");
}

}  // namespace
}  // namespace quarion::test
