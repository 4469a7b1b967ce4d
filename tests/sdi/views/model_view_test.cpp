/*
 * Checks that a view over a keyword table answers alike by walk, by id and by name while instances
 * are made, renamed, renumbered and removed. Most tests put instances into the table directly or
 * make them through the view, edit some, and compare the ids that a walk meets with a list traced
 * by hand. Several keep a walk open across the edits, or ask a question before an edit and again
 * after it, so that an answer remembered too long would show. The last tests cover elements
 * grouped by part, an observer that carries the current include to a second view, and instances
 * that outlive view and table.
 */
#include "sdi/current_include_setter.hpp"
#include "sdi/views/view_fixture.hpp"

namespace quarion::sdi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ModelView = ViewTest;

TEST_F(ModelView, MapsKeywordsToTypesAndCategories) {
  EXPECT_EQ(view_.GetEntityType("/MAT/HEAT/1"), EntityType{type_code::kCard});
  // A keyword takes the type of the longest known stem that ends at a slash: "/MAT/HEAT/1" stops
  // at "/MAT/HEAT", while "/MAT/LAW2/7" is cut back as far as "/MAT".
  EXPECT_EQ(view_.GetEntityType("/MAT/LAW2/7"), kMaterial) << "past /MAT/HEAT, by cutting";
  EXPECT_EQ(view_.GetEntityType("/PART/MOVE"), kPart);
  EXPECT_EQ(view_.GetEntityType("/PARTS"), 0u) << "a keyword is no stem of a longer word";
  EXPECT_EQ(view_.GetEntityType("/QUAD"), 0u);
  EXPECT_EQ(view_.GetKeyword(9999), "");

  // Types may share a category, as 381 and 396 share 2, and a type may stand for itself, as 380
  // does. The category picks the table's list, so a wrong one would look among other instances.
  const std::pair<EntityType, uint32_t> categories[] = {
      {380, 380}, {381, 2}, {396, 2}, {397, 398}, {kSet, 10}, {kMoveFunction, kCurve}, {402, 0}};
  for (const auto& [type, category] : categories) EXPECT_EQ(view_.GetTypeCategory(type), category);
}

TEST_F(ModelView, OrdersStablyByIdOrByInclude) {
  File("/MAT/LAST", 4, 0);
  File("/MAT/A", 0, 2);
  const NOXPreObject& in_second = File("/MAT/LAW1", 5, 2);
  File("/MAT/LAW19", 9, 1);
  File("/MAT/B", 0, 0);
  File("/MAT/LAST", 3, 0);
  const NOXPreObject& in_first = File("/MAT/LAW2", 5, 1);

  // Ids rise, except that 0 comes last. The two 5s and the two 0s keep the order they were filed
  // in, which is why "/MAT/B" is at the back.
  EXPECT_THAT(Ids("/MAT"), ElementsAre(3, 4, 5, 5, 9, 0, 0));
  EXPECT_EQ(view_.GetInstances(kMaterial).back()->GetInputFullType(), "/MAT/B");
  // A selection matches by the beginning of the keyword, with no regard to slashes: "/MAT/LAW1"
  // also takes "/MAT/LAW19", which has id 9. Type look-up is stricter, as "/PARTS" shows.
  EXPECT_THAT(Ids("/MAT/LAW1"), ElementsAre(5, 9));
  EXPECT_EQ(view_.Find(kMaterial, 5).object, &in_second);
  // Two instances have id 0, yet neither can be looked up by it: 0 means that no id was given.
  EXPECT_FALSE(view_.Find(kMaterial, 0));

  const TestView by_include(table_, *view_.kernel(), OrderMode::kByIncludeThenId);
  // Here 5, 9 come from include 1 and 0, 5 from include 2, so id 0 leads within an include. The 4
  // and 3 at the end have include 0 and stay as filed, not sorted by id.
  EXPECT_THAT(Ids(SelectionRead(&by_include, "/MAT")), ElementsAre(0, 5, 9, 0, 5, 4, 3));
  // The order mode decides which namesake wins: include 1 goes before include 2, so the instance
  // filed last is found, where the view ordered by id gives the one filed first.
  EXPECT_EQ(by_include.Find(kMaterial, 5).object, &in_first);
}

// A list filed in order is served as filed; one that leaves order, or gains instances while a walk
// holds its order, is sorted. Each must walk as a stable sort of all that was filed.
TEST_F(ModelView, AWalkHasTheOrderOfAStableSortWhetherFiledInOrderOrNot) {
  // The first two batches continue in order. In the third, 5 comes after 0, whose place is last,
  // so from there on the filed order and the sorted one differ. The empty batch checks that
  // nothing new changes nothing.
  const std::vector<std::vector<uint32_t>> batches = {
      {1, 2, 2, 3}, {3, 4}, {0, 5}, {6}, {2, 7}, {7, 8, 1}, {}, {9, 0, 9}};
  std::vector<uint32_t> filed;
  // These walks stay open to the end of the test, so every later batch is filed while earlier
  // walks still hold their order.
  std::vector<SelectionRead> open_walks;
  for (const auto& batch : batches) {
    for (const uint32_t id : batch) {
      File("/MAT/LAW1", id);
      filed.push_back(id);
    }
    std::vector<uint32_t> expected = filed;
    // Subtracting 1 from an unsigned 0 wraps to the largest value, which puts id 0 behind all
    // others without a special case.
    std::ranges::stable_sort(expected, [](uint32_t a, uint32_t b) { return a - 1 < b - 1; });
    EXPECT_EQ(Ids("/MAT"), expected) << "after " << filed.size();
    // A walk made now keeps its ranks, and the later instances follow it as filed.
    open_walks.emplace_back(&view_, "/MAT");
    std::vector<uint32_t> seen;
    for (const auto& material : SelectionRead(&view_, "/MAT")) seen.push_back(material.GetId());
    EXPECT_EQ(seen, expected);
  }
  std::vector<uint32_t> first_walk;
  for (const auto& material : open_walks.front()) first_walk.push_back(material.GetId());
  // The walk was made when only 1, 2, 2, 3 were filed. The other 13 ids follow exactly as they
  // were filed, with 0 before 5 and a late 2 after 6.
  EXPECT_THAT(first_walk, ElementsAre(1, 2, 2, 3, 3, 4, 0, 5, 6, 2, 7, 7, 8, 1, 9, 0, 9))
      << "filed in order when it was made";
}

// A walk of a keyword that no instance has ends at once, but goes on to one that is filed or
// renamed later, as a walk over every instance would.
TEST_F(ModelView, AWalkOfAKeywordTheListLacksMeetsItOnceItIsThere) {
  File("/MAT/LAW1", 1);
  File("/MAT/LAW1", 2);
  EXPECT_THAT(Ids("/MAT/LAW2"), IsEmpty());
  SelectionRead open(&view_, "/MAT/LAW2");
  // A false answer does not close the walk: the same object is asked again below, once a match has
  // been filed.
  EXPECT_FALSE(open.Next());
  File("/MAT/LAW2", 3);
  ASSERT_TRUE(open.Next());
  EXPECT_EQ(open->GetId(), 3u);
  EXPECT_THAT(Ids("/MAT/LAW2"), ElementsAre(3));

  EXPECT_THAT(Ids("/MAT/LAW19"), IsEmpty());
  EntityEdit(&view_, view_.Find(kMaterial, 1)).SetValue("solverkeyword", "/MAT/LAW19");
  EXPECT_THAT(Ids("/MAT/LAW19"), ElementsAre(1));
  // Instance 1 is still met under "/MAT/LAW1" because its new keyword begins with that text.
  EXPECT_THAT(Ids("/MAT/LAW1"), ElementsAre(1, 2));
}

// Walks and look-ups tell keywords from what the list keeps of them; a rename through the view
// reaches the walks left open, the new ones and the look-ups by id, whether the list was filed in
// order or sorted.
TEST_F(ModelView, WalksAndLookUpsFollowARename) {
  constexpr EntityType kCard = type_code::kCard;
  // The first list is already in order when filed, the second must be sorted. Both have to give
  // the same answers.
  for (const std::vector<uint32_t>& ids : {std::vector<uint32_t>{1, 2, 3}, {3, 2, 1}}) {
    // A fresh table and view for each pass keep the first pass's renamed instances out of the
    // second.
    KeywordTable table;
    TestView view(table, *view_.kernel(), OrderMode::kById);
    for (const uint32_t id : ids) {
      table.Add(view.GetTypeCategory(kCard), CreatePreObject({}, "/MAT/HEAT", {}, id));
    }
    table.Add(view.GetTypeCategory(kCard), CreatePreObject({}, "/MAT/HEAT/X", {}, 4));
    const auto heat = [&](std::string_view keyword) { return Ids(SelectionRead(&view, keyword)); };
    ASSERT_THAT(heat("/MAT/HEAT"), ElementsAre(1, 2, 3, 4));
    // Asking by id before the rename makes sure that the later look-up of 2 cannot pass merely
    // because it is the first one.
    ASSERT_TRUE(view.Find(kCard, 2));

    SelectionRead open(&view, "/MAT/HEAT");
    SelectionRead open_x(&view, "/MAT/HEAT/X");
    // The walk now stands on 1, so the renames below change instances it has yet to reach.
    ASSERT_TRUE(open.Next());
    EXPECT_EQ(open->GetId(), 1u);
    EntityEdit(&view, view.Find(kCard, 2)).SetValue("solverkeyword", "/OTHER");
    EntityEdit(&view, view.Find(kCard, 3)).SetValue("solverkeyword", "/MAT/HEAT/X");

    std::vector<uint32_t> seen;
    while (open.Next()) seen.push_back(open->GetId());
    // Instance 2 drops out although it matched when the walk was opened. Instance 3 stays, since
    // "/MAT/HEAT/X" still begins with "/MAT/HEAT".
    EXPECT_THAT(seen, ElementsAre(3, 4)) << ids[0];
    seen.clear();
    while (open_x.Next()) seen.push_back(open_x->GetId());
    // This walk was opened when only 4 matched and had not been advanced, so it meets 3 under its
    // new keyword as well.
    EXPECT_THAT(seen, ElementsAre(3, 4)) << ids[0];
    EXPECT_THAT(heat("/MAT/HEAT"), ElementsAre(1, 3, 4));
    EXPECT_THAT(heat("/MAT/HEAT/X"), ElementsAre(3, 4));
    EXPECT_FALSE(view.Find(kCard, 2)) << "its keyword no longer begins as the type's";
    EXPECT_TRUE(view.Find(kCard, 3));
  }
}

// Of namesakes, the first in order is found, through removals and changes of id.
TEST_F(ModelView, FindsTheFirstOfItsNamesakes) {
  NOXPreObject* laws[3];
  for (NOXPreObject*& law : laws) law = &File("/MAT/LAW1", 5);
  const auto found = [&](uint32_t id) { return view_.Find(kMaterial, id).object; };
  // The handle is built from type and object, because a look-up by id would reach only the first
  // of the namesakes.
  const auto edit = [&](NOXPreObject* law) { return EntityEdit(&view_, {kMaterial, law}); };
  EXPECT_EQ(found(5), laws[0]);
  view_.RemoveEntity(view_.Find(kMaterial, 5));
  EXPECT_EQ(found(5), laws[1]);
  edit(laws[1]).SetId(7);
  EXPECT_EQ(found(5), laws[2]);
  EXPECT_EQ(found(7), laws[1]);
  // Now laws[1] and laws[2] both have id 7 and none is left with 5. The earlier of the two answers
  // until it is removed, then the other takes over.
  edit(laws[2]).SetId(7);
  EXPECT_FALSE(found(5));
  EXPECT_EQ(found(7), laws[1]);
  view_.RemoveEntity({kMaterial, laws[1]});
  EXPECT_EQ(found(7), laws[2]);
  EXPECT_THAT(Ids("/MAT"), ElementsAre(7));
}

// A walk meets each id once unless two instances bear it: the index by id tells, through
// removals and changes of id, without a walk; a type whose walks take in sub-objects is not told.
TEST_F(ModelView, KnowsWithoutAWalkWhetherTwoInstancesBearAnId) {
  File("/MAT/LAW1", 5);
  NOXPreObject& six = File("/MAT/LAW2", 6);
  File("/MAT/A", 0), File("/MAT/B", 0);
  EXPECT_TRUE(view_.BearsEachIdOnce(kMaterial)) << "id 0 is no id";
  NOXPreObject& again = File("/MAT/LAW36", 5);
  EXPECT_FALSE(view_.BearsEachIdOnce(kMaterial)) << "another keyword of the category";
  view_.RemoveEntity({kMaterial, &again});
  EXPECT_TRUE(view_.BearsEachIdOnce(kMaterial));
  EntityEdit edit(&view_, {kMaterial, &six});
  // Instance six now clashes with the first one on id 5. Moving it on to 7 clears that clash, and
  // the instance made below with id 7 brings a new one.
  edit.SetId(5);
  EXPECT_FALSE(view_.BearsEachIdOnce(kMaterial));
  edit.SetId(7);
  EXPECT_TRUE(view_.BearsEachIdOnce(kMaterial));
  New("/MAT/LAW1", 7);
  EXPECT_FALSE(view_.BearsEachIdOnce(kMaterial)) << "one made through the view";

  // The ids 2 and 3 differ, yet the answer is false: it does not promise uniqueness for a type
  // whose instances have sub-objects that walks also meet.
  File("/FUNCT", 2).AddSubObject(CreatePreObject({}, "/FUNCT", {}, 3));
  EXPECT_FALSE(view_.BearsEachIdOnce(kCurve));
}

// Ids close together are kept by position and far ones hashed: an id moves between the two as it
// changes, and the first of its namesakes is found wherever it lies.
TEST_F(ModelView, FindsNearAndFarIdsAlike) {
  std::vector<NOXPreObject*> parts;
  // The order matters for the indices used below: parts[0] has the farthest id, parts[1] to
  // parts[3] have 1 to 3, parts[4] has 70000 and parts[5] has 3000.
  for (const uint32_t id : {4000000000u, 1u, 2u, 3u, 70000u, 3000u}) {
    parts.push_back(&File("/PART", id));
  }
  const auto found = [&](uint32_t id) { return view_.Find(kPart, id).object; };
  const auto edit = [&](NOXPreObject* part) { return EntityEdit(&view_, {kPart, part}); };
  for (NOXPreObject* part : parts) EXPECT_EQ(found(part->GetId()), part) << part->GetId();
  // Each of these ids lies next to one in use, so a slot or hash that is off by one would show up
  // here.
  for (const uint32_t id : {4u, 2999u, 69999u, 4000000001u}) EXPECT_FALSE(found(id)) << id;

  // From far to near. Filing order does not settle the tie: parts[0] was filed before parts[2],
  // but parts[2], which already had id 2, is found until it is removed.
  edit(parts[0]).SetId(2);
  EXPECT_EQ(found(2), parts[2]);
  EXPECT_FALSE(found(4000000000u));
  view_.RemoveEntity({kPart, parts[2]});
  EXPECT_EQ(found(2), parts[0]);
  // The opposite move, from near to far, into the id that parts[0] gave up.
  edit(parts[1]).SetId(4000000000u);
  EXPECT_EQ(found(4000000000u), parts[1]);
  EXPECT_FALSE(found(1));

  // The room by position grows past ids that were hashed before.
  std::vector<NOXPreObject*> more;
  // The range includes 3000, so parts[5] gains a namesake. It stands before the new one and is
  // found until its removal, after which more[3000 - 4] answers, as more begins at id 4.
  for (uint32_t id = 4; id <= 5000; ++id) more.push_back(&File("/PART", id));
  EXPECT_EQ(found(3000), parts[5]);
  EXPECT_EQ(found(70000), parts[4]);
  EXPECT_EQ(found(5000), more.back());
  view_.RemoveEntity({kPart, parts[5]});
  EXPECT_EQ(found(3000), more[3000 - 4]);
  // Four of the first six parts remain after two removals, and ids 4 to 5000 add 4997, which makes
  // 5001.
  EXPECT_EQ(Ids("/PART").size(), 5001u);
}

// The list keeps the keywords of its instances in runs of one keyword: a walk of one keyword meets
// its own wherever the runs of others lie between them, also those filed while it is open, and an
// instance that gets its first id is found by it.
TEST_F(ModelView, AWalkOfOneKeywordSkipsTheRunsOfOthers) {
  const std::pair<std::string_view, std::vector<uint32_t>> runs[] = {
      {"/MAT/LAW1", {1, 2}}, {"/MAT/LAW2", {3}}, {"/MAT/LAW1", {4}}, {"/MAT/LAW2", {5, 6, 7}}};
  for (const auto& [keyword, ids] : runs) {
    for (const uint32_t id : ids) File(keyword, id);
  }
  NOXPreObject& unnumbered = File("/MAT/LAW2", 0);
  SelectionRead open(&view_, "/MAT/LAW2");
  ASSERT_TRUE(open.Next());
  EXPECT_EQ(open->GetId(), 3u);
  // Filed while the walk stands on 3. Only 9 has the walk's keyword, and it lies between two runs
  // of the other one.
  File("/MAT/LAW1", 8), File("/MAT/LAW2", 9), File("/MAT/LAW1", 10);
  std::vector<uint32_t> seen;
  while (open.Next()) seen.push_back(open->GetId());
  // The unnumbered instance keeps the place it had when the walk was opened, so 0 comes before the
  // newly filed 9. A new walk would put it last.
  EXPECT_THAT(seen, ElementsAre(5, 6, 7, 0, 9));
  EXPECT_THAT(Ids("/MAT/LAW1"), ElementsAre(1, 2, 4, 8, 10));

  // The miss is asked for on purpose: once the instance receives 11, the look-up must not repeat
  // the earlier answer.
  EXPECT_FALSE(view_.Find(kMaterial, 11));
  EntityEdit(&view_, {kMaterial, &unnumbered}).SetId(11);
  EXPECT_EQ(view_.Find(kMaterial, 11).object, &unnumbered);
  view_.RemoveEntity(view_.Find(kMaterial, 9));
  EXPECT_THAT(Ids("/MAT/LAW2"), ElementsAre(3, 5, 6, 7, 11));
}

TEST_F(ModelView, AWalkVisitsEachRemainingEntityOnce) {
  for (const uint32_t id : {40, 10, 30, 20}) New("/PART", id);
  std::vector<uint32_t> visited;
  // Declared outside the loop to outlast the walk: it shows later that the entity first met as 10
  // is the one now found as 50.
  EntityRead first;
  for (SelectionEdit parts(&view_, "/PART"); parts.Next();) {
    visited.push_back(parts->GetId());
    if (parts->GetId() == 10) {
      first = *parts;
      parts->SetId(50);
      New("/PART", 5);
      // Removes an entity that the walk has not reached yet; 30 must then be left out of what it
      // visits.
      view_.RemoveEntity(view_.Find(kPart, 30));
      EXPECT_THAT(Ids("/PART"), ElementsAre(5, 20, 40, 50));
    }
    // Removes the very entity the walk stands on. The next step must still lead on to 40.
    if (parts->GetId() == 20) view_.RemoveEntity(parts->GetHandle());
  }
  // The entity renumbered from 10 to 50 is not met a second time, and 5, made during the walk,
  // comes last although its id is the smallest.
  EXPECT_THAT(visited, ElementsAre(10, 20, 40, 5));
  EXPECT_EQ(view_.Find(kPart, 50), first.GetHandle());
  for (const uint32_t id : {10, 20, 30}) EXPECT_TRUE(view_.IsIdFree(kPart, id)) << id;
  // With no id given, the new part gets one more than the highest in use, which is 50.
  EXPECT_EQ(New("/PART").GetId(), 51u);

  // As an offset pass does; what was removed stays removed.
  for (const PreObjectPtr& part : table_.Instances(kPart)) part->SetId(100 - part->GetId());
  // The ids were set on the instances themselves, past the view, so it has to be told. The
  // remaining 5, 40, 50 and 51 have become 95, 60, 50 and 49.
  view_.InstancesChanged();
  EXPECT_THAT(Ids("/PART"), ElementsAre(49, 50, 60, 95));
  EXPECT_TRUE(view_.Find(kPart, 95));
  // 70 is what the removed 30 would have become had the pass still reached it.
  EXPECT_FALSE(view_.Find(kPart, 70));
}

TEST_F(ModelView, WhatIsMissingAnswersNothing) {
  HandleEdit handle;
  EXPECT_FALSE(view_.CreateEntity(handle, "/QUAD"));
  EXPECT_FALSE(view_.CreateNode(handle, "/PART", {}));
  // The failed calls leave the handle empty, so a caller can test the handle instead of the
  // result.
  EXPECT_FALSE(handle);
  EXPECT_THAT(Ids("/QUAD"), IsEmpty());
  EXPECT_THAT(Ids(SelectionRead(nullptr, "/PART")), IsEmpty());

  const HandleRead part = New("/PART", 3).GetHandle();
  EXPECT_THAT(ElementRead(&view_, part).GetNodeIds(), IsEmpty());
  // A part is neither an element nor a node: reading it as one gives nothing, and writing to it is
  // refused.
  EXPECT_FALSE(NodeEdit(&view_, part).SetPosition({1, 2, 3}));
  EXPECT_FALSE(SelectionElementRead(&view_, "/PART").Next());

  SelectionRead parts(&view_, "/PART");
  // Before the first step, as after the last, a walk stands on an empty entity whose keyword is
  // empty and whose id is 0. Reading it needs no check.
  EXPECT_EQ(parts->GetKeyword(), "");
  EXPECT_TRUE(parts.Next());
  EXPECT_TRUE(SelectionRead(parts).Next()) << "a copy starts anew";
  EXPECT_FALSE(parts.Next());
  EXPECT_FALSE(parts.Next());
  EXPECT_EQ(parts->GetId(), 0u);
}

TEST_F(ModelView, FindsByTheNameThatAnEntityHasNow) {
  const EntityEdit part = New("/PART");
  HandleRead found;
  part.SetValue("displayname", "door");
  EXPECT_TRUE(view_.FindByName("door", kPart, found));
  // "displayname", "TITLE" and SetName write the same name, so each replaces what the others set,
  // and the old name must stop being found.
  part.SetValue("TITLE", "hood");
  EXPECT_FALSE(view_.FindByName("door", kPart, found));
  part.SetName("roof");
  // A second part with the same name: the look-up must still return the earlier one.
  New("/PART", 0, "roof");
  EXPECT_TRUE(view_.FindByName("roof", kPart, found));
  EXPECT_EQ(found, part.GetHandle());
  // Names longer than an instance holds in itself, and back.
  const std::string long_name(70, 'w');
  for (const std::string& name : {long_name, long_name + "x", std::string("wing")}) {
    part.SetName(name);
    EXPECT_EQ(part.GetName(), name);
    EXPECT_TRUE(view_.FindByName(name, kPart, found));
    EXPECT_EQ(found, part.GetHandle());
  }
  // Going back to a short name must also drop the long one from the look-up.
  EXPECT_FALSE(view_.FindByName(long_name, kPart, found));
}

TEST_F(ModelView, SubobjectKeywordsHangOnTheirParent) {
  const EntityEdit curve = New("/FUNCT", 4);
  New("/FUNCT", 6);
  HandleEdit none;
  // The id of such a keyword names its parent. There are curves 4 and 6 but no curve 5, and id 0
  // names none, so both calls fail.
  EXPECT_FALSE(view_.CreateEntity(none, "/MOVE_FUNCT", "", 5));
  EXPECT_FALSE(view_.CreateEntity(none, "/MOVE_FUNCT", "", 0));

  // The id counts as free although curve 4 exists: it is taken only once that curve has a
  // sub-object of this type.
  EXPECT_TRUE(view_.IsIdFree(kMoveFunction, 4));
  EXPECT_TRUE(New("/MOVE_FUNCT", 4).SetValue("SHIFT", 2.0));
  // Making it again adds no second sub-object and keeps the values: SHIFT is still 2 and a walk
  // meets 4 once.
  New("/MOVE_FUNCT", 4);
  // The value was set on the sub-object and is read here through the curve.
  EXPECT_EQ(curve.Get<double>("SHIFT"), 2);
  EXPECT_EQ(curve.Get<sdiValueEntity>("MOVE").id, 4u);
  EXPECT_THAT(Ids("/MOVE_FUNCT"), ElementsAre(4));
  EXPECT_FALSE(view_.IsIdFree(kMoveFunction, 4));
}

// The clauses of a set are made in a run, then filled: those of the next set take the room that the
// last one filled reached, and each keeps its own values and its set's title.
TEST_F(ModelView, SubobjectsTakeTheRoomOfTheLastOneFilled) {
  std::vector<EntityEdit> sets;
  for (uint32_t id = 1; id <= 3; ++id) {
    // Set 2 gets a title of 60 characters, so that clauses are also made under a set with a much
    // longer title than its neighbours.
    sets.push_back(New("/SET", id, id == 2 ? std::string(60, 's') : "set"));
    EXPECT_TRUE(sets.back().SetValue("clausesmax", 2));
    for (uint32_t row = 0; row < 2; ++row) {
      EXPECT_TRUE(sets.back().SetValue(AttributeKey("KEY").At(row, kNoIndex),
                                       std::to_string(10 * id + row)));
    }
  }
  // Grows a set whose clauses are already filled. The first two must keep their values, and the
  // third starts with no strings.
  EXPECT_TRUE(sets[2].SetValue("clausesmax", 3));
  for (uint32_t id = 1; id <= 3; ++id) {
    const std::vector<PreObjectPtr>& clauses = InstanceOf(sets[id - 1]).GetSubObjects();
    ASSERT_EQ(clauses.size(), id == 3 ? 3u : 2u);
    for (uint32_t row = 0; row < clauses.size(); ++row) {
      const NOXPreObject& clause = *clauses[row];
      EXPECT_EQ(clause.GetTitle(), InstanceOf(sets[id - 1]).GetTitle());
      EXPECT_EQ(clause.GetId(), row + 1);
      if (row == 2) {
        EXPECT_EQ(clause.GetNbValues(TableKind::kScalar, TableType::kString), 0);
        continue;
      }
      // Set 2, clause 1 must hold "21": a value that had strayed into another clause would give a
      // different number.
      EXPECT_EQ(clause.Get<std::string>("KEY"), std::to_string(10 * id + row));
      EXPECT_EQ(clause.GetNbValues(TableKind::kScalar, TableType::kString), 1);
      // The first set is left out because no clause had been filled before its own were made, so
      // there was no size to go by.
      if (id == 1) continue;
      const auto* start = reinterpret_cast<const std::byte*>(&clause);
      const auto* value = reinterpret_cast<const std::byte*>(clause.FindValue<std::string>("KEY"));
      // The value must lie within two object sizes of the clause's start, that is in the same
      // piece of storage and not in a separate one.
      EXPECT_TRUE(value > start && value < start + 2 * sizeof(NOXPreObject))
          << "set " << id << ", clause " << row << ": its tables lie behind it";
    }
  }
}

TEST_F(ModelView, NestedKeywordsAreFoundAmongSubobjects) {
  File("/FUNCT", 2).AddSubObject(CreatePreObject({}, "/FUNCT", {}, 7));
  NOXPreObject& table = table_.Add(kCurve, CreatePreObject({}, "/TABLE", {}, 1));
  const NOXPreObject& first = table.AddSubObject(CreatePreObject({}, "/FUNCT", {}, 7));
  table.AddSubObject(CreatePreObject({}, "/OTHER", {}, 8));

  // The walk goes by the order of the parents: "/TABLE" has id 1, so its nested 7 comes first,
  // then 2 and the 7 nested in it. "/TABLE" and "/OTHER" do not match and are passed over.
  EXPECT_THAT(Ids("/FUNCT"), ElementsAre(7, 2, 7));
  EXPECT_EQ(view_.Find(kCurve, 7).object, &first);
  // The miss comes before the curve is made, so the look-up below fails if the view holds on to
  // it.
  EXPECT_FALSE(view_.Find(kCurve, 9));
  New("/FUNCT", 9);
  EXPECT_TRUE(view_.Find(kCurve, 9));
}

TEST_F(ModelView, FiltersSeeEveryEdit) {
  const auto material = [](uint32_t id) { return sdiValueEntity(kMaterial, id); };
  // Even ids refer to material 7 and odd ones to material 8. Part 5, made next, has no material at
  // all.
  for (const uint32_t id : {4, 3, 2, 1}) New("/PART", id).SetValue("MID", material(id % 2 + 7));
  New("/PART", 5).SetValue("TITLE", "bare");

  // A reference without a type matches on id alone, and one with another type matches nothing, nor
  // does a bare number. An empty value, or a reference with id 0, selects the parts where nothing
  // is set.
  const std::pair<FilterValue, std::vector<uint32_t>> cases[] = {
      {{"MID", material(7)}, {2, 4}},
      {{"MID", sdiValueEntity(sdiValueEntityType("/MAT/LAW1"), 8)}, {1, 3}},
      {{"MID", sdiValueEntity({}, 8)}, {1, 3}},
      {{"MID", sdiValueEntity({}, 0)}, {5}},
      {{"MID", sdiValueEntity(kCurve, 8)}, {}},
      {{"MID", 8u}, {}},
      {{"MID", {}}, {5}},
      {{"TITLE", "bare"}, {5}},
  };
  for (const auto& [filter, ids] : cases) EXPECT_EQ(Ids("/PART", filter), ids);

  SelectionRead open(&view_, "/PART", cases[0].first);
  open.Next();
  // Part 3 referred to material 8 when the walk was opened. The walk stands on 2, so the edit must
  // bring in the part just ahead of it.
  view_.Find(kPart, 3).SetValue(&view_, "MID", material(7));
  open.Next();
  EXPECT_EQ(open->GetId(), 3u);
  EXPECT_THAT(Ids("/PART", cases[0].first), ElementsAre(2, 3, 4));
}

TEST_F(ModelView, TheElementsOfAPartFollowTheEdits) {
  const EntityEdit door = New("/PART", 1);
  const EntityEdit hood = New("/PART", 2);
  const auto add = [&](EntityType type, uint32_t id, uint32_t part) {
    return ElementEdit(&view_, view_.AddElement(type, {}, part, id));
  };
  const auto elements = [](const EntityRead& part) { return Ids(SelectionElementRead(part)); };
  const ElementEdit shell = add(kShell, 12, 1);
  add(kShell, 11, 1);
  add(kBeam, 20, 1);
  add(kShell, 13, 2);
  // Elements are grouped by type, beams before shells here, and go by id within a type, whatever
  // the order they were added in.
  EXPECT_THAT(elements(door), ElementsAre(20, 11, 12));
  EXPECT_EQ(shell.GetPart(), door.GetHandle());
  // Even with type 0 in the handle, the keyword comes out right, so it is found from the object
  // itself.
  EXPECT_EQ(ElementRead(&view_, {0, shell.GetHandle().object}).GetKeyword(), "/SHELL");

  add(kBeam, 21, 1);
  shell.SetPartId(2);
  // Moving away and back must leave the shell listed once and in its place by id, after 11.
  shell.SetPartId(1);
  EXPECT_THAT(elements(door), ElementsAre(20, 21, 11, 12));
  // Sets the part by handle, where SetPartId above took an id. Both must move the element from one
  // part's list to the other's.
  shell.SetEntity("PART", hood.GetHandle());
  shell.SetId(3);
  EXPECT_THAT(elements(hood), ElementsAre(3, 13));

  // The namesake of a part, in another include, has no elements.
  File("/PART", 1, 5);
  SelectionRead parts(&view_, "/PART");
  // Both parts with id 1 are walked, but 20, 21 and 11 appear once: they are counted for the first
  // of them only.
  EXPECT_THAT(Ids(SelectionElementRead::OfParts(parts)), ElementsAre(20, 21, 11, 3, 13));
}

TEST_F(ModelView, TheTargetsIncludeFollowsTheSourcesSelections) {
  KeywordTable target_table;
  TestView target(target_table, *view_.kernel(), OrderMode::kById);
  HandleEdit include;
  for (const uint32_t id : {5, 7, 2}) target.CreateEntity(include, "/INCLUDE", "", id);
  // The handle holds the include made last, 2, so that is the current one before any selection
  // moves.
  target.SetCurrentInclude(include);
  File("/PART", 1, 5);
  File("/PART", 2, 99);
  File("/MAT", 1, 7);
  view_.AdoptSelectionObserver(std::make_unique<SDICurrentIncludeFromSelectionSetter>(target));

  std::vector<uint32_t> current;
  // The current include is read off indirectly, by making a part in the target and noting which
  // include it lands in.
  const auto note = [&] {
    HandleEdit made;
    target.CreateEntity(made, "/PART");
    current.push_back(EntityRead(&target, made).GetIncludeId());
  };
  for (SelectionRead parts(&view_, "/PART"); parts.Next(); note()) {
    // A selection that is never advanced must have no effect on the current include.
    SelectionRead unused(&view_, "/MAT");
    // Left before its end: when it goes out of scope, the include of the enclosing walk must apply
    // again.
    SelectionRead abandoned(&view_, "/MAT");
    abandoned.Next();
    note();
  }
  note();
  // Traced: 7 inside the material walk, then 5 from part 1; 7 again, then 0, as the target has no
  // include 99 for part 2; and 2 once the part walk has ended.
  EXPECT_THAT(current, ElementsAre(7, 5, 7, 0, 2));
}

TEST_F(ModelView, CreatedEntitiesOutliveTheViewAndTheTable) {
  // Declared outside both scopes, so these pointers alone keep the instances alive once view and
  // table are destroyed.
  std::vector<PreObjectPtr> held;
  {
    KeywordTable table;
    {
      TestView view(table, tree_.Load(), OrderMode::kById);
      // Two keywords made in turn, each in storage of its own, most removed as they come.
      for (uint32_t id = 1; id <= 3000; ++id) {
        HandleEdit part;
        HandleEdit law;
        HandleEdit set;
        ASSERT_TRUE(view.CreateEntity(part, "/PART", {}, id));
        ASSERT_TRUE(view.CreateEntity(law, "/MAT/LAW1", {}, id));
        ASSERT_TRUE(view.CreateEntity(set, "/SET", "set", id));
        EXPECT_TRUE(EntityEdit(&view, part).SetValue("TITLE", "part " + std::to_string(id)));
        EXPECT_TRUE(EntityEdit(&view, law).SetValue("MAT_E", 0.5 * id));
        EXPECT_TRUE(EntityEdit(&view, law).SetValue("LABEL", std::string(40, 'a' + id % 26)));
        // Its clauses are sub-objects, which the view makes.
        EXPECT_TRUE(EntityEdit(&view, set).SetValue("clausesmax", 2));
        EXPECT_TRUE(EntityEdit(&view, set).SetValue(AttributeKey("KEY").At(1, kNoIndex), std::to_string(id)));
        // Only each tenth id stays, which leaves 300 of every keyword. Removals between creations
        // let storage be given back while neighbours are still in use.
        if (id % 10 != 0) {
          for (const HandleEdit& entity : {part, law, set}) view.RemoveEntity(entity);
        }
      }
      EXPECT_EQ(Ids(SelectionRead(&view, "/PART")).size(), 300u);
    }
    // The view is gone; the model keeps what it made.
    for (const EntityType type : {kPart, kMaterial, kSet}) {
      // The fixture's view supplies the categories here, since the view that made the instances no
      // longer exists.
      for (const PreObjectPtr& instance : table.Instances(view_.GetTypeCategory(type))) {
        if (instance->GetId() % 100 == 0) held.push_back(instance);
      }
    }
  }
  // The model is gone too; what a caller holds keeps its values.
  ASSERT_EQ(held.size(), 90u);
  for (const PreObjectPtr& instance : held) {
    const uint32_t id = instance->GetId();
    if (instance->GetInputFullType() == "/SET") {
      ASSERT_EQ(instance->GetSubObjects().size(), 2u);
      // Only the second clause was given a KEY, so index 1 is the one to read.
      EXPECT_EQ(instance->GetSubObjects()[1]->Get<std::string>("KEY"), std::to_string(id));
      EXPECT_EQ(instance->GetSubObjects()[1]->GetTitle(), "set");
    } else if (instance->GetInputFullType() == "/PART") {
      EXPECT_EQ(instance->Get<std::string>("TITLE"), "part " + std::to_string(id));
    } else {
      // Half of a whole number this small is exact in binary floating point, so comparing for
      // equality is sound.
      EXPECT_EQ(instance->GetFloatValue("MAT_E"), 0.5 * id);
      EXPECT_EQ(instance->Get<std::string>("LABEL"), std::string(40, 'a' + id % 26));
    }
  }
}

}  // namespace
}  // namespace quarion::sdi
