/*
 * Checks how nodes and elements are listed, found, created and edited, and that ids, parts and
 * includes stay right when the runs that keep them are split or joined. A test reads a deck or
 * starts from an empty view, makes its edits through the view or an edit handle, and then compares
 * several ways to the same data, such as look-ups by id, selection walks, bulk walks and typed
 * reads. Ids are separate for each keyword, so a shell and a beam can both have id 1.
 */
#include "sdi/block/block_types.hpp"
#include "sdi/block/view_fixture.hpp"
#include "sdi/mesh_runs.hpp"

namespace quarion::sdi {
namespace {

using BlockMeshView = BlockViewTest;
using testing::Pair;
using testing::UnorderedElementsAre;

std::vector<uint32_t> NodeIds(const EntityRead& element) {
  return element.Get<sdiValueEntityList>("node_ID").ids;
}

TEST_F(BlockMeshView, ServesNodesByIncludeAndIdAndThenCommonNodes) {
  files_.Write("more.inc", Nodes({2, 1}));
  // The cards give the ids out of order. Plain nodes are listed by id within their include, the
  // main file's 5, 6 before the included 1, 2, and the common nodes 8, 7 follow in the order read.
  Read("/CNODE/0.5\n" + Card(8) + Card(7) + "#include more.inc\n/NODE/3\n" + Card(6) +
       Card(5, "", 1.5, "", 2.5, "", 3.5));
  EXPECT_THAT(Ids("/NODE"), ElementsAre(5, 6, 1, 2, 8, 7));

  const NodeEdit node(view_.get(), view_->Find("/NODE", 5));
  EXPECT_EQ(node.GetPosition(), Triple(1.5, 2.5, 3.5));
  EXPECT_EQ(node.Get<sdiValueEntity>("unitid"), sdiValueEntity(Type("/UNIT"), 3));
  // A plain node lacks this field and gives the caller's default; the common nodes take 0.5 from
  // their keyword line.
  EXPECT_EQ(node.Get<double>("Search_Value", -1), -1);
  EXPECT_EQ(node.Get<int>(AttributeKey::Numbered(4804)), 1);
  EXPECT_EQ(Find("/NODE", 7).Get<double>("Search_Value"), 0.5);
  EXPECT_EQ(Find("/NODE", 7).Get<int>(AttributeKey::Numbered(4804)), 2);
  EXPECT_EQ(view_->GetName(Find("/NODE", 1).GetInclude()), "more.inc");

  node.SetPosition({4, 5, 6});
  node.SetId(50);
  Find("/NODE", 7).SetId(70);
  EXPECT_EQ(NodeRead(view_.get(), view_->Find("/NODE", 50)).GetPosition(), Triple(4, 5, 6));
  EXPECT_TRUE(Find("/NODE", 70));
  EXPECT_FALSE(Find("/NODE", 5));
  // Node 50 is sorted in again behind 6, while 70 keeps the last place of the former 7, since
  // common nodes are not sorted by id.
  EXPECT_THAT(Ids("/NODE"), ElementsAre(6, 50, 1, 2, 8, 70));
}

// A node's include is kept by its pool, not by the node: each node of a bulk walk, and each node
// read alone, is in the include whose card made it, common nodes as well, and no run of the walk
// holds nodes of two includes.
TEST_F(BlockMeshView, RunsOfNodesAreSplitWhereTheirIncludeChanges) {
  files_.Write("more.inc", Nodes({1, 2}) + "/CNODE/0.5\n" + Card(9));
  Read(Nodes({5, 6}) + "#include more.inc\n/NODE\n" + Card(7) + "/CNODE/0.25\n" + Card(8));
  std::vector<std::pair<std::string, std::vector<uint32_t>>> runs;
  ForEachRun<NodeFields>(*view_, Type("/NODE"), [&](const NodeRun& run) {
    std::vector<uint32_t> ids;
    for (const InRun<NodeFields>& node : run.entities) {
      ids.push_back(node.fields.id);
      EXPECT_EQ(node.fields.include_id, run.include_id);
      EXPECT_EQ(NodeRead(view_.get(), node.handle).GetFields().include_id, run.include_id);
    }
    const NodeRead first(view_.get(), run.entities.front().handle);
    runs.emplace_back(view_->GetName(first.GetInclude()), ids);
  });
  const std::string main = view_->GetName(Find("/NODE", 5).GetInclude());
  // Nodes 5, 6 and 7 are of one include but come in two runs, with the included file between their
  // cards, so a caller must not expect a single run per include. Common nodes follow the plain
  // ones, again split by include.
  EXPECT_THAT(runs, ElementsAre(Pair(main, ElementsAre(5, 6)), Pair(main, ElementsAre(7)),
                                Pair("more.inc", ElementsAre(1, 2)),
                                Pair("more.inc", ElementsAre(9)), Pair(main, ElementsAre(8))));
  EXPECT_NE(main, "more.inc");
}

TEST_F(BlockMeshView, AWalkSurvivesLookUpsAndCreations) {
  Read(Nodes({30, 10, 20}));
  std::vector<uint32_t> seen;
  for (SelectionNodeRead nodes(view_.get(), "/NODE"); nodes.Next();) {
    // Created during the first step of the walk. New lists show node 5 at once in its sorted
    // place, whereas the running walk keeps its order and reaches it last, so no node is skipped
    // or served twice.
    if (seen.empty()) New("/NODE", 5);
    EXPECT_TRUE(Find("/NODE", 5));
    EXPECT_THAT(Ids("/NODE"), ElementsAre(5, 10, 20, 30));
    seen.push_back(nodes->GetId());
  }
  EXPECT_THAT(seen, ElementsAre(10, 20, 30, 5));
}

TEST_F(BlockMeshView, CreatesAndFindsEveryKindOfElement) {
  const std::pair<const char*, size_t> kinds[] = {
      {"/SPRING", 4},  {"/BEAM", 3},    {"/TRUSS", 2}, {"/SH3N", 3},   {"/SHELL", 4},
      {"/TRIA", 3},    {"/QUAD", 4},    {"/BRICK", 8}, {"/TETRA4", 4}, {"/TETRA10", 10},
      {"/SHEL16", 16}, {"/BRIC20", 20}, {"/XELEM", 0}, {"/RIVET", 2},  {"/SPHCEL", 0}};
  view_ = CreateEmptyBlockModelView();
  const EntityEdit part = New("/PART", 7);
  uint32_t id = 0;
  for (const auto& [keyword, node_count] : kinds) {
    SCOPED_TRACE(keyword);
    std::vector<uint32_t> nodes;
    while (nodes.size() < node_count) nodes.push_back(101 + nodes.size());
    HandleEdit created;
    // The id counts on over the kinds, so it is also the number of elements made in the part so
    // far, which the Count check below relies on.
    ASSERT_TRUE(view_->CreateElement(created, keyword, nodes, part.GetHandle(), ++id));
    EXPECT_EQ(view_->Find(keyword, id), created);
    EXPECT_THAT(Ids(keyword), ElementsAre(id));
    EXPECT_EQ(NodeIds(Find(keyword, id)), nodes);
    EXPECT_EQ(SelectionElementRead(part).Count(), id);
  }
  HandleEdit none;
  EXPECT_FALSE(view_->CreateElementWithoutNodes(none, "/PENTA6"));
}

// A node's and an element's id are kept by their pool in runs of consecutive ids: records
// renumbered at the start, in the middle or at the end of a run, deleted (id 0), and records made
// among them each keep their own id, read alone, in a walk, in a bulk walk and by a look-up, and
// the ids they had are found no more.
TEST_F(BlockMeshView, EachNodeAndElementKeepsItsIdThroughEditsThatSplitItsRun) {
  std::string deck = Part(1) + Nodes({1, 2, 3, 4, 5, 6}) + "/SHELL/1\n";
  for (int id = 11; id <= 17; ++id) deck += Card(id, 1, 2, 3, 4);
  Read(deck);
  // All in one chunk, which the walks serve by id.
  const auto check = [&](std::string_view keyword, std::vector<uint32_t> expected) {
    SCOPED_TRACE(keyword);
    // Callers give the ids in record order, but the walks serve them sorted. A deleted record is
    // still listed, as a 0 in front, though it cannot be looked up.
    std::ranges::sort(expected);
    EXPECT_EQ(Ids(keyword), expected);
    std::vector<uint32_t> in_runs;
    if (keyword == "/NODE") {
      ForEachRun<NodeFields>(*view_, Type(keyword), [&](const NodeRun& run) {
        for (const InRun<NodeFields>& node : run.entities) {
          in_runs.push_back(node.fields.id);
          EXPECT_EQ(NodeRead(view_.get(), node.handle).GetFields().id, node.fields.id);
        }
      });
      EXPECT_EQ(in_runs, expected);
    }
    for (const uint32_t id : expected) {
      if (id == 0) continue;
      const EntityEdit found = Find(keyword, id);
      ASSERT_TRUE(found) << id;
      EXPECT_EQ(found.GetId(), id);
    }
  };
  const auto renumber = [&](std::string_view keyword, uint32_t id, uint32_t to) {
    EXPECT_TRUE(Find(keyword, id).SetId(to)) << id;
    EXPECT_FALSE(Find(keyword, id)) << id;
  };
  // Nodes 1, 4 and 6 are the start, the middle and the end of the run 1 to 6, so the run is split
  // in each of these ways.
  renumber("/NODE", 1, 101);
  renumber("/NODE", 4, 104);
  renumber("/NODE", 6, 106);
  check("/NODE", {101, 2, 3, 104, 5, 106});
  renumber("/SHELL", 11, 211);
  renumber("/SHELL", 14, 0);
  renumber("/SHELL", 15, 16 + 100);
  renumber("/SHELL", 17, 18);
  check("/SHELL", {211, 12, 13, 0, 116, 16, 18});
  // Back to where they were: the runs join again.
  renumber("/NODE", 104, 4);
  renumber("/SHELL", 116, 15);
  check("/NODE", {101, 2, 3, 4, 5, 106});
  check("/SHELL", {211, 12, 13, 0, 15, 16, 18});

  // The last node record has id 106 and the last shell 18. Nodes 7 and 50 therefore each start a
  // new run, shell 19 continues 18, and shell 30 starts a new run again.
  view_->AddNode(Type("/NODE"), {}, 7);
  view_->AddNode(Type("/NODE"), {}, 50);
  const std::vector<uint32_t> nodes = {2, 3, 4, 5};
  view_->AddElement(block_element::kShell, nodes, 1, 19);
  view_->AddElement(block_element::kShell, nodes, 1, 30);
  renumber("/NODE", 7, 8);
  renumber("/SHELL", 19, 20);
  check("/NODE", {101, 2, 3, 4, 5, 106, 8, 50});
  check("/SHELL", {211, 12, 13, 0, 15, 16, 18, 20, 30});
  EXPECT_EQ(ElementRead(view_.get(), Find("/SHELL", 20).GetHandle()).GetFields().id, 20u);
}

// An element's part is kept by its pool in runs of elements of one part: a shell moved to another
// part at the start, in the middle or at the end of its run, or by its field's name, and elements
// made among them, each keep their own, read alone, through the field and in a part's elements.
TEST_F(BlockMeshView, EachElementKeepsItsPartThroughEditsThatSplitItsRun) {
  // Shells 1 to 5 are in part 1 and shells 6 and 7 in part 2. Element 8 in part 3 is of another
  // keyword, so moving shells must leave its part alone.
  std::string deck = Part(1) + Part(2) + Part(3) + "/SHELL/1\n";
  for (int id = 1; id <= 5; ++id) deck += Card(id, 1, 2, 3, 4);
  deck += "/SHELL/2\n" + Card(6, 1, 2, 3, 4) + Card(7, 1, 2, 3, 4) + "/SH3N/3\n" + Card(8, 1, 2, 3);
  Read(deck);
  const auto parts = [&](std::string_view keyword, std::initializer_list<uint32_t> ids) {
    std::vector<uint32_t> found;
    for (const uint32_t id : ids) {
      const EntityEdit element = Find(keyword, id);
      const uint32_t part = ElementRead(view_.get(), element.GetHandle()).GetFields().part_id;
      EXPECT_EQ(element.Get<sdiValueEntity>("part_ID"), sdiValueEntity(Type("/PART"), part)) << id;
      found.push_back(part);
    }
    return found;
  };
  const auto elements_of = [&](uint32_t part) {
    std::vector<uint32_t> ids;
    for (SelectionElementRead all(Find("/PART", part)); all.Next();) ids.push_back(all->GetId());
    return ids;
  };
  EXPECT_THAT(parts("/SHELL", {1, 2, 3, 4, 5, 6, 7}), ElementsAre(1, 1, 1, 1, 1, 2, 2));
  EXPECT_THAT(parts("/SH3N", {8}), ElementsAre(3));

  const auto move = [&](uint32_t id, uint32_t part) {
    EXPECT_TRUE(ElementEdit(view_.get(), view_->Find("/SHELL", id)).SetPartId(part));
  };
  // Shell 3 leaves the middle of the run 1 to 5, shell 1 its start and shell 5 its end; shell 6
  // leaves the start of part 2's run. The parts of shells 1 to 7 are then 2, 1, 3, 1, 2, 1, 2.
  move(3, 3);
  EXPECT_TRUE(Find("/SHELL", 1).SetValue("part_ID", sdiValueEntity(Type("/PART"), 2)));
  move(5, 2);
  move(6, 1);
  EXPECT_THAT(parts("/SHELL", {1, 2, 3, 4, 5, 6, 7}), ElementsAre(2, 1, 3, 1, 2, 1, 2));
  EXPECT_THAT(parts("/SH3N", {8}), ElementsAre(3));
  // A part's elements are gathered across keywords, here shell 3 and the /SH3N element 8, and the
  // check does not depend on their order.
  EXPECT_THAT(elements_of(3), UnorderedElementsAre(3, 8));
  // Back to where it was: the runs join again.
  move(3, 1);
  EXPECT_THAT(parts("/SHELL", {2, 3, 4}), ElementsAre(1, 1, 1));

  const std::vector<uint32_t> nodes = {1, 2, 3, 4};
  // The last two arguments are the part and the id. Shells 20 and 21 form a run in part 3, and
  // moving 21 to part 2 splits it just before 22, which is in part 1.
  view_->AddElement(block_element::kShell, nodes, 3, 20);
  view_->AddElement(block_element::kShell, nodes, 3, 21);
  view_->AddElement(block_element::kShell, nodes, 1, 22);
  move(21, 2);
  EXPECT_THAT(parts("/SHELL", {7, 20, 21, 22}), ElementsAre(2, 3, 2, 1));
  EXPECT_THAT(elements_of(2), UnorderedElementsAre(1, 5, 7, 21));
  EXPECT_THAT(elements_of(1), UnorderedElementsAre(2, 3, 4, 6, 22));
}

TEST_F(BlockMeshView, SixNodeSolidsComeAsBricks) {
  // A /BRICK card with four nodes, here element 2, becomes a /TETRA4. A /PENTA6 card, here element
  // 3, is listed under /BRICK with its last two nodes 0.
  Read("/BRICK/1\n" + Card(1, 1, 2, 3, 4, 5, 6, 7, 8) + Card(2, 1, 2, 3, 4) + "/PENTA6/1\n" +
       Card(3, 1, 2, 3, 4, 5, 6) + "/TETRA4/1\n" + Card(4, 1, 2, 3, 4) + "/QUAD/1\n" +
       Card(5, 1, 2, 3, 4));
  EXPECT_THAT(Ids("/BRICK"), ElementsAre(1, 3));
  EXPECT_THAT(Ids("/TETRA4"), ElementsAre(2, 4));
  EXPECT_THAT(Ids("/PENTA6"), IsEmpty());
  EXPECT_THAT(NodeIds(Find("/BRICK", 3)), ElementsAre(1, 2, 3, 4, 5, 6, 0, 0));

  const auto untyped = [&](std::string_view keyword, uint32_t id) {
    // The handle has type 0 and just the object, so GetType has to find the kind from the record
    // itself. Element 3 is therefore kPenta6 here, although it is looked up as a /BRICK.
    return ElementRead(view_.get(), {0, view_->Find(keyword, id).object});
  };
  EXPECT_EQ(untyped("/BRICK", 1).GetType(), block_element::kBrick);
  EXPECT_EQ(untyped("/BRICK", 2).GetType(), block_element::kTetra4);
  EXPECT_EQ(untyped("/BRICK", 3).GetType(), block_element::kPenta6);
  EXPECT_EQ(untyped("/QUAD", 5).GetType(), block_element::kShell);
  // Although its type reads as kShell, the /QUAD has no PHI_Z and gives the default -1; a /SHELL
  // with a blank angle gives 0.
  EXPECT_EQ(untyped("/QUAD", 5).Get<double>("PHI_Z", -1), -1);
}

TEST_F(BlockMeshView, ReadsAndWritesTheFieldsOfElementCards) {
  Read(Part(1) + Part(2) + "/SHELL/1/4\n" + Card(1, 1, 2, 3, 4) + "/SH3N/1\n" +
       Card(1, 1, 2, 3, "", "", "", 30.0, "", 1.5) + "/SPRING/1\n" + Card(1, 1, 2) + "/BEAM/1\n" +
       Card(1, 1, 2) + "/SPHCEL/1\n" + Card(1) + "/XELEM/1\n" + Card(1, 9));
  const EntityEdit shell = Find("/SHELL", 1);
  EXPECT_EQ(shell.Get<double>("Thick", -1), 0);
  EXPECT_EQ(shell.Get<double>("PHI_Z", -1), 0);
  EXPECT_EQ(shell.Get<sdiValueEntity>("unitid"), sdiValueEntity(Type("/UNIT"), 4));
  EXPECT_EQ(Find("/SH3N", 1).Get<double>("PHI_Z"), 30);
  EXPECT_EQ(Find("/SH3N", 1).Get<double>("Thick"), 1.5);
  EXPECT_EQ(Find("/XELEM", 1).Get<sdiValueEntity>("grnd_ID"), sdiValueEntity(Type("/GRNOD"), 9));

  EXPECT_EQ(SelectionElementRead(Find("/PART", 2)).Count(), 0);
  const std::tuple<const char*, const char*, sdiValue> fields[] = {
      {"/SHELL", "Thick", 2.5},
      {"/SHELL", "PHI_Z", 45.0},
      {"/SHELL", "part_ID", sdiValueEntity(Type("/PART"), 2)},
      {"/SPRING", "Skew_ID", sdiValueEntity(Type("/SKEW"), 6)},
      {"/BEAM", "Vx", 1.0},
      {"/BEAM", "Vy", 2.0},
      {"/BEAM", "Vz", 3.0},
      {"/SPHCEL", "Flag", 2},
      {"/SPHCEL", "MASS", 0.25},
  };
  for (const auto& [keyword, name, value] : fields) {
    EXPECT_TRUE(Find(keyword, 1).SetValue(name, value)) << name;
  }
  // A second loop, so that the whole table is written before it is read back: a write that spoiled
  // another field, such as Vy overwriting Vx, would show here.
  for (const auto& [keyword, name, value] : fields) {
    sdiValue stored;
    EXPECT_TRUE(Find(keyword, 1).GetValue(name, stored) && stored == value) << name;
  }
  EXPECT_EQ(SelectionElementRead(Find("/PART", 2)).Count(), 1);

  // The kind fixes the number of nodes: a shorter list is filled up with 0, and a longer one is
  // cut, here from six ids to four.
  EXPECT_TRUE(shell.SetValue("node_ID", sdiValueEntityList(Type("/NODE"), {8, 9})));
  EXPECT_THAT(NodeIds(shell), ElementsAre(8, 9, 0, 0));
  EXPECT_TRUE(shell.SetValue("node_ID", sdiValueEntityList(Type("/NODE"), {1, 2, 3, 4, 5, 6})));
  EXPECT_THAT(NodeIds(shell), ElementsAre(1, 2, 3, 4));
  // Three writes that must be refused: a text for a real, the unit, which came with the keyword
  // line, and a field that beams do not have.
  EXPECT_FALSE(shell.SetValue("Thick", "thin"));
  EXPECT_FALSE(shell.SetValue("unitid", sdiValueEntity(Type("/UNIT"), 1)));
  EXPECT_FALSE(Find("/BEAM", 1).SetValue("Thick", 1.0));

  shell.SetId(12);
  // The handle in shell outlives the renumbering and still names the same element.
  EXPECT_TRUE(Find("/SHELL", 12).IsSameEntity(shell));
  EXPECT_FALSE(Find("/SHELL", 1));
}

}  // namespace
}  // namespace quarion::sdi
