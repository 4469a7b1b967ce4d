#include "reader/block/messages/block_messages.hpp"
#include "sdi/block/view_fixture.hpp"

namespace quarion::sdi {
namespace {

class BlockIds : public BlockViewTest {
 protected:
  /// In a sub-model, or with 0 in the main deck, which then stays current.
  uint32_t NextIdIn(uint32_t submodel_id, std::string_view keyword) {
    view_->SetCurrentInclude(view_->Find("//SUBMODEL", submodel_id));
    return view_->GetNextFreeId(Type(keyword));
  }
};

TEST_F(BlockIds, NewIdsFollowThoseOfTheDeckAndOfTheirPool) {
  files_.Write("more.inc", Nodes({42}));
  Read(Nodes({7}) + "#include more.inc\n" + Part(3) + "/TETRA4/3\n" + Card(20, 1, 2, 3, 4));
  EXPECT_EQ(New("/NODE").GetId(), 43);
  EXPECT_EQ(New("/PART").GetId(), 4);
  EXPECT_EQ(New("/BRICK").GetId(), 21);
  EXPECT_EQ(New("/SHELL").GetId(), 1);
  New("/FUNCT", 5000);
  New("/FUNCT", 10);
  EXPECT_EQ(New("/TABLE/1").GetId(), 5001);
  EXPECT_EQ(view_->GetNextFreeId(Type("#include")), 3);
}

TEST_F(BlockIds, ARunOfAddedElementsRaisesTheTypesThatShareItsIdsWhereverTheRunEnds) {
  Read(Nodes({1, 2, 3, 4}) + Part(1));
  const uint32_t nodes[] = {1, 2, 3, 4};
  const auto add = [&](std::string_view keyword, uint32_t id) {
    return view_->AddElement(Type(keyword), nodes, 1, id);
  };
  for (const uint32_t id : {10, 11, 12}) ASSERT_TRUE(add("/BRICK", id));
  EXPECT_EQ(view_->GetNextFreeId(Type("/TETRA4")), 13);
  for (const uint32_t id : {20, 21}) ASSERT_TRUE(add("/BRICK", id));
  // Another type's run ends the first one: the tetrahedra were raised to the bricks before theirs.
  ASSERT_TRUE(add("/TETRA4", 5));
  EXPECT_EQ(view_->GetNextFreeId(Type("/TETRA4")), 22);
  ASSERT_TRUE(add("/TETRA4", 30));
  New("/FUNCT", 7);
  EXPECT_EQ(view_->GetNextFreeId(Type("/BRICK")), 31);
}

// Runs made in bulk are made as one add after another makes them: the same records in the same
// order and includes, the same ids for 0 and next, in a sub-model's ranges as in the main deck's,
// with the types that share their ids, the same elements in each part, and nothing of a type that
// makes no records, also where a run fills a block of the pool and goes on in the next. Also
// before a walk has asked for the parts' elements, where the view keeps a handle of what it made
// only for the sub-model's ranges, and without sub-models, where it keeps none and registers a
// run by its largest id.
TEST_F(BlockIds, RunsAddedInBulkAreWhatOneAddAfterAnotherMakes) {
  struct Run {
    uint32_t submodel;
    const char* keyword;
    uint32_t part;
    size_t node_count;
    std::vector<uint32_t> ids;
  };
  const Run runs[] = {
      {0, "/NODE", 0, 0, {10, 0, 11, 12, 0}},
      {1, "/NODE", 0, 0, {0, 0, 1500, 0}},
      {0, "/NODE", 0, 0, {1001, 1505, 1503}},
      {1, "/NODE", 0, 0, {1510, 1520, 1515}},
      // Longer than a block of the pool, and begun within one.
      {0, "/NODE", 0, 0,
       [] {
         std::vector<uint32_t> ids;
         for (uint32_t id = 5500; id > 3000; --id) ids.push_back(id);
         return ids;
       }()},
      {0, "/SHELL", 1, 4, {5, 0, 6}},
      {0, "/SH3N", 2, 3, {0, 20}},
      {1, "/SHELL", 2, 4, {0, 2500, 0}},
      {0, "/PENTA6", 1, 0, {7, 0}},
      {0, "/BRICK", 1, 8, {30, 31}},
      {1, "/TETRA4", 2, 4, {0, 0}},
      {0, "/NODE", 0, 0, {}},
      {1, "/BRICK", 1, 8, {0}},
  };
  const char* const kKeywords[] = {"/NODE", "/SHELL", "/SH3N", "/PENTA6", "/BRICK", "/TETRA4"};
  const uint32_t kNodes[] = {1, 2, 3, 4, 1, 2, 3, 4};
  for (const auto& [nested, walked] : {std::pair{true, true}, {true, false}, {false, false}}) {
    SCOPED_TRACE(Printf("%s sub-model, parts %swalked", nested ? "with a" : "without a",
                        walked ? "" : "not "));
    const std::vector<uint32_t> submodels =
        nested ? std::vector<uint32_t>{0, 1} : std::vector<uint32_t>{0};
    const auto state = [&](SDIModelViewQuarionblk& view) {
      std::string text;
      for (const char* keyword : kKeywords) {
        text += Printf("%s:", keyword);
        for (SelectionRead entity(&view, keyword); entity.Next();) {
          text += Printf(" %u in %u", entity->GetId(), entity->GetIncludeId());
          if (std::string_view(keyword) == "/NODE") {
            text += Printf(" at %g", NodeRead(&view, entity->GetHandle()).GetPosition().x);
            continue;
          }
          const ElementRead element(&view, entity->GetHandle());
          text += Printf(" of %u on", element.GetPartId());
          for (const uint32_t node : element.GetNodeIds()) text += Printf(" %u", node);
        }
        for (const uint32_t submodel : submodels) {
          view.SetCurrentInclude(view.Find("//SUBMODEL", submodel));
          const uint32_t next = view.GetNextFreeId(view.GetEntityType(keyword));
          text += Printf("; next in %u: %u", submodel, next);
        }
        text += '\n';
      }
      for (const uint32_t part : {1u, 2u}) {
        text += Printf("part %u:", part);
        for (SelectionElementRead element(&view, view.Find("/PART", part)); element.Next();)
          text += Printf(" %u", element->GetId());
        text += '\n';
      }
      return text;
    };
    const auto read = [&] {
      const std::string plate =
          Nodes({1, 2, 3, 4}) + Part(1) + Part(2) + "/SHELL/1\n" + Card(1, 1, 2, 3, 4);
      if (!nested) {
        Read(plate);
        return std::move(view_);
      }
      Read(plate + Submodel(1, Card(0, 1000, 2000), Nodes({1})));
      view_->ApplySubmodelOffsets(OffsetMode::kApply);
      // The elements of the parts are kept as they are made once a walk has asked for them.
      if (walked) {
        EXPECT_EQ(SelectionElementRead(Find("/PART", 1)).Count(), 1);
      }
      return std::move(view_);
    };
    const std::unique_ptr<SDIModelViewQuarionblk> one_by_one = read(), in_bulk = read();
    for (Run run : runs) {
      if (!nested) run.submodel = 0;
      const EntityType type = one_by_one->GetEntityType(run.keyword);
      ASSERT_EQ(in_bulk->GetEntityType(run.keyword), type);
      const std::span<const uint32_t> nodes(kNodes, run.node_count);
      std::vector<NewNode> new_nodes;
      std::vector<NewElement> new_elements;
      for (SDIModelViewQuarionblk* view : {one_by_one.get(), in_bulk.get()})
        view->SetCurrentInclude(view->Find("//SUBMODEL", run.submodel));
      for (size_t i = 0; i < run.ids.size(); ++i) {
        const Triple position(static_cast<double>(run.ids[i] + i) / 8, 0, 0);
        if (std::string_view(run.keyword) == "/NODE") {
          one_by_one->AddNode(type, position, run.ids[i]);
          new_nodes.push_back({run.ids[i], position});
        } else {
          one_by_one->AddElement(type, nodes, run.part, run.ids[i]);
          new_elements.push_back({run.ids[i], run.part, nodes});
        }
      }
      in_bulk->AddNodes(type, new_nodes);
      in_bulk->AddElements(type, new_elements);
      EXPECT_EQ(state(*in_bulk), state(*one_by_one))
          << "after " << run.keyword << " in " << run.submodel;
    }
    // What the runs made, to show that the two models compared are not empty: ids given for 0
    // in the main deck's range and in the sub-model's, the parts' elements, no /PENTA6.
    const EntityType node = in_bulk->types().node;
    EXPECT_EQ(EntityRead(in_bulk.get(), in_bulk->Find(node, 13)).GetIncludeId(), 0u);
    if (nested) {
      EXPECT_NE(EntityRead(in_bulk.get(), in_bulk->Find(node, 1501)).GetIncludeId(), 0u);
    }
    EXPECT_TRUE(in_bulk->Find("/SHELL", 2501));
    EXPECT_EQ(SelectionElementRead(in_bulk.get(), in_bulk->Find("/PART", 2)).Count(), 7);
    EXPECT_EQ(SelectionRead(in_bulk.get(), "/PENTA6").Count(), 0);
  }
}

TEST_F(BlockIds, AGeneralSetGoesAboveTheGroupsAndStandsInForThem) {
  view_ = CreateEmptyBlockModelView();
  New("/GRSHEL/SHEL", 99);
  EXPECT_EQ(New("/GRNOD/NODE").GetId(), 1);
  EXPECT_EQ(New("/SET/GENERAL").GetId(), 101);
  EXPECT_EQ(New("/SET/GENERAL").GetId(), 102);
  EXPECT_EQ(Find("/GRNOD", 101).GetType(), Type("/SET"));
  EXPECT_FALSE(Find("/GRNOD", 99));
}

TEST_F(BlockIds, OffsetsMoveWhatTheViewFindsAndGiveEachSubmodelARange) {
  const std::string plate = Nodes({1, 2}) + Part(1) + "/SHELL/1\n" + Card(1, 1, 2);
  Read(plate + Submodel(1, Card(5000, 100000), plate + Submodel(2, Card(100), plate)));
  EXPECT_EQ(SelectionElementRead(Find("/PART", 1)).Count(), 3);

  view_->ApplySubmodelOffsets(OffsetMode::kApply);
  EXPECT_THAT(Ids("/NODE"), ElementsAre(1, 2, 100001, 100002, 100101, 100102));
  EXPECT_THAT(Ids("//SUBMODEL"), ElementsAre(1, 5002));
  EXPECT_EQ(SelectionElementRead(Find("/PART", 5101)).Count(), 1);
  EXPECT_TRUE(Find("/SHELL", 5001));

  view_->ApplySubmodelOffsets(OffsetMode::kRemove);
  EXPECT_THAT(Ids("/PART"), ElementsAre(1, 1, 1));
  EXPECT_FALSE(Find("/NODE", 100001));
  EXPECT_EQ(NextIdIn(0, "/NODE"), 3);
  EXPECT_EQ(NextIdIn(1, "/NODE"), 100003);
  EXPECT_EQ(NextIdIn(1, "/MAT"), 5001);
  EXPECT_EQ(NextIdIn(2, "/SHELL"), 5102);
}

TEST_F(BlockIds, ACounterThatReachesTheNextRangeSharesItsCounter) {
  Read(Nodes({9}) + Submodel(1, Card(10), Nodes({1, 2})) + Submodel(2, Card(100), ""));
  view_->ApplySubmodelOffsets(OffsetMode::kApply);
  EXPECT_EQ(New("/NODE").GetId(), 10);
  EXPECT_EQ(New("/NODE").GetId(), 13);
  EXPECT_EQ(NextIdIn(1, "/NODE"), 14);
  EXPECT_EQ(NextIdIn(2, "/NODE"), 101);

  view_->SetCurrentInclude({});
  New("/NODE", 500);
  EXPECT_EQ(NextIdIn(1, "/NODE"), 501);
  EXPECT_EQ(NextIdIn(2, "/NODE"), 501);
}

TEST_F(BlockIds, SubmodelsCanBeWrappedAroundIncludes) {
  view_ = CreateEmptyBlockModelView();
  const EntityEdit file = New("#include", 77, "door.qrn");
  EXPECT_EQ(file.GetId(), 1);
  EXPECT_EQ(file.GetName(), "door.qrn");

  const EntityEdit inner = New("//SUBMODEL", 0, "inner");
  EXPECT_TRUE(inner.SetValue("alloptionoffset", 1000));
  EXPECT_TRUE(file.SetInclude(inner.GetHandle()));
  const EntityRead body(view_.get(), file.GetInclude());
  EXPECT_EQ(body.GetName(), "inner");
  EXPECT_EQ(body.GetEntity("shadow_submodel"), inner.GetHandle());
  EXPECT_FALSE(inner.SetInclude(file.GetHandle()));
  EXPECT_FALSE(file.SetValue("shadow_submodelid", 99u));

  EXPECT_EQ(view_->SetCurrentInclude(file.GetHandle()), view_->Find("#include", 0));
  EXPECT_EQ(view_->GetNextFreeId(Type("/NODE")), 1001);

  // Made in one place and moved to another, it brings no counters along.
  const EntityEdit outer = New("//SUBMODEL");
  EXPECT_TRUE(outer.SetInclude({}));
  EXPECT_EQ(NextIdIn(0, "/NODE"), 1);

  outer.SetValue("nodeoffset", 50000u);
  EXPECT_TRUE(inner.SetInclude(outer.GetHandle()));
  EXPECT_EQ(inner.GetIncludeId(), 3);
  view_->SetCurrentInclude(file.GetHandle());
  EXPECT_EQ(New("/NODE", 5).GetIncludeId(), 1);
  view_->ApplySubmodelOffsets(OffsetMode::kApply);
  EXPECT_THAT(Ids("/NODE"), ElementsAre(51005));
}

TEST_F(BlockIds, AnImportMovesOnlyItsOwnSubmodelsAndRaisesTheCounters) {
  Read(Part(1) + Submodel(1, Card(100), Nodes({1})));
  view_->ApplySubmodelOffsets(OffsetMode::kApply);
  EXPECT_EQ(New("/PART").GetId(), 2);
  EXPECT_EQ(SelectionElementRead(Find("/PART", 2)).Count(), 0);

  files_.Write("other/extra.qrn",
               Part(30) + "/TRUSS/2\n" + Card(1, 1, 2) + Submodel(2, Card(200), Nodes({1})));
  ASSERT_TRUE(view_->ImportBlockInclude("extra.qrn", files_.PathOf("other")));
  EXPECT_THAT(Ids("/NODE"), ElementsAre(101, 201));
  EXPECT_EQ(Find("/PART", 30).GetIncludeId(), 2);
  EXPECT_EQ(SelectionElementRead(Find("/PART", 2)).Count(), 1);
  EXPECT_EQ(New("/PART").GetId(), 31);

  EXPECT_FALSE(view_->ImportBlockInclude("missing.qrn"));
  EXPECT_EQ(GetQuarionReaderMessages().back().id, 100002);
}

// An import is checked against the model that it joins, whose ids carry their offsets already,
// and against itself: it keeps what the model held, and leaves out and tells its own repeats only,
// so that those of the deck or of an earlier import are not told again.
TEST_F(BlockIds, AnImportTellsAndLeavesOutOnlyTheIdsThatItRepeats) {
  Read(Part(5) + Submodel(1, Card(100), Nodes({1})));
  view_->ApplySubmodelOffsets(OffsetMode::kApply);
  const zwReaderMessageList& messages = GetQuarionReaderMessages();
  const auto told_since = [&](std::size_t first) {
    std::vector<std::string> told;
    for (std::size_t i = first; i < messages.size(); ++i) {
      if (messages[i].id == 100103) told.push_back(messages[i].text.str());
    }
    return told;
  };
  using testing::AllOf;
  using testing::EndsWith;
  using testing::StartsWith;

  std::size_t first = messages.size();
  files_.Write("extra.qrn",
               Nodes({101, 7}) + Part(5) + Part(6) + Part(6) + Submodel(2, Card(100), Nodes({1})));
  ASSERT_TRUE(view_->ImportBlockInclude("extra.qrn", files_.path()));
  // The second node 101 is the sub-model's node 1, moved once.
  EXPECT_THAT(told_since(first),
              ElementsAre(AllOf(StartsWith("/NODE 101 repeats"),
                                EndsWith("They are 101 at line 2 and 101 at line 17.")),
                          AllOf(StartsWith("/PART 5 repeats the id of the one on line 7 of "
                                           "main.qrn"),
                                EndsWith("They are 5 at line 4 and 6 at line 10."))));
  EXPECT_THAT(Ids("/NODE"), testing::UnorderedElementsAre(101, 7));
  EXPECT_THAT(Ids("/PART"), testing::UnorderedElementsAre(5, 6));
  EXPECT_EQ(Find("/PART", 5).GetIncludeId(), 0);
  EXPECT_EQ(view_->model().LeftOutCount(), 4u);

  first = messages.size();
  files_.Write("more.qrn", Nodes({7, 8}) + Part(9));
  ASSERT_TRUE(view_->ImportBlockInclude("more.qrn", files_.path()));
  EXPECT_THAT(told_since(first),
              ElementsAre(AllOf(StartsWith("/NODE 7 repeats"),
                                testing::HasSubstr("references find, and only that one"),
                                testing::Not(testing::HasSubstr(" in all")))));
  EXPECT_THAT(Ids("/NODE"), testing::UnorderedElementsAre(101, 7, 8));
}

}  // namespace
}  // namespace quarion::sdi
