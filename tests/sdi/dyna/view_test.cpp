#include <gmock/gmock.h>

#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/model/type_map.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "sdi/entity.hpp"
#include "sdi/mesh_runs.hpp"
#include "runtime/text/format.hpp"
#include "sdi/selection.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::sdi {
namespace {

using testing::ElementsAre;

class DynaView : public testing::Test {
 protected:
  DynaView() {
    test::UseBundledConfiguration();
    directory_.Write("inner.k", "*KEYWORD\n*NODE\n1,9,9,9\n*END\n");
    directory_.Write("outer.k",
                     "*KEYWORD\n*DEFINE_TRANSFORMATION\n2\n"
                     "*INCLUDE_TRANSFORM\ninner.k\n100\n0\n1,1,2\n2\n"
                     "*ELEMENT_SHELL\n5,9,1,2,3,4,5,6,7,8\n*END\n");
    view_ = BuildDynaModelView(directory_.Write("deck.k", R"(*KEYWORD
*PARAMETER_EXPRESSION_LOCAL
R young   2*105.0
*PART
door
7,3,4
*MAT_ELASTIC_TITLE
steel
4,1,&young,.3
*SECTION_SHELL
3,16,,5
1,1,1,1,0,0,0,8
*SET_NODE_LIST_TITLE
edge
8
1,2
*SET_PART_LIST_TITLE
doors
8
7
*DEFINE_CURVE
5
0,1
2,3
*NODE
3,1,1,0
1,0,0,0
2,1,0,0
*ELEMENT_SHELL_THICKNESS
12,7,1,2,3,3
2,2,4
11,7,3,2,1,1,0,9
1,1,1,1
*ELEMENT_DISCRETE
20,7,1,2,6
*INCLUDE_TRANSFORM
outer.k
1000,0,0,0,0,0,50
0
1,1,1
0
*END
)"));
  }

  std::vector<uint32_t> Ids(const std::unique_ptr<SDISelectionData>& walk) const {
    std::vector<uint32_t> ids;
    while (const HandleRead entity = walk->Next()) ids.push_back(view_->GetId(entity));
    return ids;
  }
  template <typename T>
  T Get(HandleRead entity, const AttributeKey& key) const {
    T value{};
    EXPECT_TRUE(view_->GetValue(entity, key, value)) << key.name;
    return value;
  }
  HandleRead Follow(HandleRead entity, const AttributeKey& key) const {
    HandleRead target;
    view_->GetEntity(entity, key, target);
    return target;
  }
  std::string Keyword(HandleRead entity) const {
    return view_->GetEntityData(entity.type)->GetKeyword(entity);
  }

  test::ScratchDirectory directory_;
  std::unique_ptr<SDIModelViewDynakey> view_;
};

TEST_F(DynaView, ReferencesLeadToTheRightKind) {
  const HandleRead part = view_->Find("*PART", 7);
  EXPECT_EQ(view_->GetName(part), "door");
  EXPECT_EQ(Get<double>(Follow(part, "MID"), "E"), 210);
  EXPECT_EQ(Get<double>(Follow(part, "MID"), "RO"), 1);
  EXPECT_EQ(Get<int>(Follow(part, "SECID"), "NIP"), 5);
  EXPECT_EQ(view_->GetName(Follow(Follow(part, "SECID"), "EDGSET")), "edge");
  EXPECT_EQ(view_->GetName(view_->Find("*SET_PART_LIST_TITLE", 8)), "doors");
  EXPECT_THAT(Get<sdiDoubleList>(view_->Find("*DEFINE_CURVE", 5), "points"),
              ElementsAre(0, 1, 2, 3));
}

TEST_F(DynaView, ServesTheMeshById) {
  EXPECT_THAT(Ids(view_->CreateSelection("*NODE")), ElementsAre(1, 2, 3, 1101));
  const HandleRead part = view_->Find("*PART", 7);
  EXPECT_THAT(Ids(view_->CreateSubSelection({&part, 1}, "elements")), ElementsAre(20, 11, 12));

  const HandleRead shell = view_->Find("*ELEMENT_SHELL", 12);
  EXPECT_EQ(Keyword(shell), "*ELEMENT_SHELL_THICKNESS");
  EXPECT_EQ(Get<double>(shell, "THIC3"), 4);
  EXPECT_EQ(Follow(shell, "PID"), part);
  // The card's N6 behind a blank N5 is served too, so that a reader sees what it would lose.
  EXPECT_THAT(Get<sdiValueEntityList>(view_->Find("*ELEMENT_SHELL", 11), "N").ids,
              ElementsAre(3, 2, 1, 1, 0, 9));
  EXPECT_EQ(Get<sdiValueEntity>(view_->Find("*ELEMENT_DISCRETE", 20), "VID").id, 6);

  HandleEdit beam;
  const uint32_t ends[] = {1, 2};
  ASSERT_TRUE(view_->CreateElement(beam, "*ELEMENT_BEAM", ends, part));
  ASSERT_TRUE(view_->SetId(beam, 40));
  EXPECT_EQ(view_->Find("*ELEMENT_BEAM", 40), beam);
  EXPECT_THAT(Get<sdiValueEntityList>(beam, "N").ids, ElementsAre(1, 2, 0));
}

TEST_F(DynaView, NumbersEachKeywordInstanceByItsPlaceInTheOrderOfReading) {
  // Every instance filed, from the deck and its includes, has a place of its own below the count;
  // the mesh, includes, parameters and instances made since have none.
  std::set<uint32_t> places;
  size_t instances = 0;
  for (EntityType type = 1; type <= view_->GetMaxEntityType(); ++type) {
    const std::string& keyword = view_->GetKeyword(type);
    if (keyword.empty() || view_->GetEntityKind(type) != EntityKind::kOther) continue;
    for (const EntityRead& entity : SelectionRead(view_.get(), keyword)) {
      if (entity.GetType() != type || !entity.GetInstance()) continue;
      ++instances;
      if (const uint32_t place = view_->GetReadOrder(entity.GetHandle()); place != 0) {
        EXPECT_LT(place, view_->GetReadOrderCount()) << keyword;
        EXPECT_TRUE(places.insert(place).second) << keyword << " " << place;
      }
    }
  }
  EXPECT_EQ(places.size() + 1, view_->GetReadOrderCount());
  EXPECT_LE(places.size(), instances);
  const auto place_of = [&](std::string_view keyword, uint32_t id) {
    return view_->GetReadOrder(view_->Find(keyword, id));
  };
  EXPECT_GT(place_of("*PART", 7), 0u);
  EXPECT_LT(place_of("*PART", 7), place_of("*MAT_ELASTIC", 4));
  EXPECT_LT(place_of("*MAT_ELASTIC", 4), place_of("*SECTION_SHELL", 3));

  HandleEdit made;
  ASSERT_TRUE(view_->CreateEntity(made, "*MAT_ELASTIC", "made", 40));
  for (const HandleRead other : {made, view_->Find("*NODE", 1), view_->Find("*ELEMENT_SHELL", 12),
                                 view_->Find("*INCLUDE", 1), HandleRead()}) {
    EXPECT_EQ(view_->GetReadOrder(other), 0u);
  }
}

// Most shells keep four nodes in their record; one given more, by its card or by an edit, serves
// them all, moved by its include's offsets as the first four are.
TEST_F(DynaView, AShellServesTheNodesPastItsFourthAsItsCardOrAnEditGivesThem) {
  const auto nodes = [&](HandleRead shell) { return Get<sdiValueEntityList>(shell, "N").ids; };
  EXPECT_THAT(nodes(view_->Find("*ELEMENT_SHELL", 5)),
              ElementsAre(1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008));

  const HandleRead shell = view_->Find("*ELEMENT_SHELL", 12);
  const ElementEdit edit(view_.get(), shell);
  const uint32_t eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(edit.SetNodeIds(eight));
  EXPECT_THAT(nodes(shell), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(Get<double>(shell, "THIC3"), 4);
  const uint32_t four[] = {3, 2, 1, 1};
  ASSERT_TRUE(edit.SetNodeIds(four));
  EXPECT_THAT(nodes(shell), ElementsAre(3, 2, 1, 1));
  ASSERT_TRUE(edit.SetNodeIds(std::span(eight).first(5)));
  EXPECT_THAT(nodes(shell), ElementsAre(1, 2, 3, 4, 5));

  HandleEdit made;
  ASSERT_TRUE(view_->CreateElement(made, "*ELEMENT_SHELL", std::span(eight).first(6),
                                   view_->Find("*PART", 7)));
  EXPECT_THAT(nodes(made), ElementsAre(1, 2, 3, 4, 5, 6));
  ASSERT_TRUE(view_->CreateElement(made, "*ELEMENT_SHELL", std::span(eight).first(4),
                                   view_->Find("*PART", 7)));
  EXPECT_THAT(nodes(made), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(nodes(view_->Find("*ELEMENT_SHELL", 11)), ElementsAre(3, 2, 1, 1, 0, 9));
}

// The pool of a class keeps the include of its records by stretches: each element is of the file
// that holds its card, or of the include current when it was made, and runs end where it changes.
TEST_F(DynaView, EachElementIsOfTheIncludeThatHoldsItsCardOrWasCurrentAsItWasMade) {
  const auto include_of = [&](std::string_view keyword, uint32_t id) {
    return EntityRead(view_.get(), view_->Find(keyword, id)).GetIncludeId();
  };
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 12), 0u);
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 11), 0u);
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 5), 1u);
  EXPECT_EQ(include_of("*ELEMENT_DISCRETE", 20), 0u);

  const uint32_t four[] = {1, 2, 3, 3};
  const HandleRead part = view_->Find("*PART", 7);
  HandleEdit made;
  view_->SetCurrentInclude(view_->Find("*INCLUDE", 2));
  ASSERT_TRUE(view_->CreateElement(made, "*ELEMENT_SHELL", four, part));
  ASSERT_TRUE(view_->SetId(made, 30));
  view_->SetCurrentInclude(view_->Find("*INCLUDE", 1));
  ASSERT_TRUE(view_->CreateElement(made, "*ELEMENT_SHELL", four, part));
  ASSERT_TRUE(view_->SetId(made, 31));
  // Six nodes, of which the mesh keeps the last two apart: the keyword is the plain one still.
  const uint32_t six[] = {1, 2, 3, 3, 1, 2};
  ASSERT_TRUE(view_->CreateElement(made, "*ELEMENT_SHELL", six, part));
  ASSERT_TRUE(view_->SetId(made, 32));
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 30), 2u);
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 31), 1u);
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 32), 1u);
  EXPECT_EQ(include_of("*ELEMENT_SHELL", 5), 1u);
  EXPECT_EQ(Keyword(made), "*ELEMENT_SHELL");

  std::vector<std::string> runs;
  ForEachRun<ElementFields>(*view_, view_->GetEntityType("*ELEMENT_SHELL"),
                            [&](const ElementRun& run) {
                              std::string text = std::to_string(run.include_id) + ":";
                              for (const auto& [handle, fields] : run.entities) {
                                EXPECT_EQ(fields.include_id, run.include_id);
                                text += " " + std::to_string(fields.id);
                              }
                              runs.push_back(text);
                            });
  // Shell 11 gives six nodes and 12 four: their options differ, so they are runs of their own.
  EXPECT_THAT(runs, ElementsAre("1: 5", "0: 11", "0: 12", "2: 30", "1: 31 32"));
}

// As the elements: the pool keeps the include of its nodes by stretches.
TEST_F(DynaView, EachNodeIsOfTheIncludeThatHoldsItsCardOrWasCurrentAsItWasMade) {
  view_->SetCurrentInclude(view_->Find("*INCLUDE", 2));
  HandleEdit made;
  ASSERT_TRUE(view_->CreateNode(made, "*NODE", Triple(1.5, -2.5, 1e-7), 40));
  view_->SetCurrentInclude(view_->Find("*INCLUDE", 1));
  ASSERT_TRUE(view_->CreateNode(made, "*NODE", Triple(-0.25, 0, 7), 41));

  std::vector<std::string> runs;
  ForEachRun<NodeFields>(*view_, view_->GetEntityType("*NODE"), [&](const NodeRun& run) {
    std::string text = std::to_string(run.include_id) + ":";
    for (const auto& [handle, fields] : run.entities) {
      const NodeRead node(view_.get(), handle);
      EXPECT_EQ(fields.include_id, run.include_id);
      EXPECT_EQ(node.GetIncludeId(), run.include_id);
      EXPECT_EQ(node.GetFields().include_id, run.include_id);
      const std::array<double, 3> xyz = fields.position.ToArray();
      EXPECT_EQ(node.GetPosition().ToArray(), xyz);
      text += Printf(" %u(%g,%g,%g)", fields.id, xyz[0], xyz[1], xyz[2]);
    }
    runs.push_back(text);
  });
  // Node 3's card comes before those of 1 and 2: in the order of ids it is a run of its own.
  EXPECT_THAT(runs, ElementsAre("0: 1(0,0,0) 2(1,0,0)", "0: 3(1,1,0)", "2: 40(1.5,-2.5,1e-07)",
                                "1: 41(-0.25,0,7)", "2: 1101(9,9,9)"));
}

TEST_F(DynaView, ServesIncludesAndParameters) {
  const HandleRead inner = view_->Find("*INCLUDE", 2);
  EXPECT_EQ(Keyword(inner), "*INCLUDE_TRANSFORM");
  EXPECT_EQ(Get<int>(inner, "IDNOFF"), 100);
  EXPECT_EQ(Get<double>(inner, "FCTLEN"), 2);
  EXPECT_EQ(view_->GetId(Follow(inner, "TRANID")), 52);
  EXPECT_EQ(view_->Find("*INCLUDE", 3).type, 0);

  const HandleRead young = view_->CreateSelection("*PARAMETER")->Next();
  EXPECT_EQ(Keyword(young), "*PARAMETER_EXPRESSION_LOCAL");
  EXPECT_EQ(Get<double>(young, "VAL"), 210);
  EXPECT_EQ(Get<std::string>(young, AttributeKey("datanames").At(0)), "E");
  sdiValue past_the_uses;
  EXPECT_FALSE(view_->GetValue(young, AttributeKey("datanames").At(1), past_the_uses));
  EXPECT_EQ(Get<uint32_t>(young, "type"), 10u);

  // A value name of another kind gives the value as the parameter holds it, and answers false.
  for (const char* other_kind : {"valueint", "valuestring"}) {
    sdiValue value;
    EXPECT_FALSE(view_->GetValue(young, other_kind, value)) << other_kind;
    EXPECT_EQ(value.GetOr<double>(0), 210) << other_kind;
  }
  EXPECT_EQ(Get<double>(young, "valuedouble"), 210);
}

/// A field of an entity as the view reads it, and the value it must hold.
struct FieldValue {
  std::string_view keyword;
  uint32_t id;
  const char* name;
  double expected;
};

void ExpectValues(SDIModelViewDynakey& view, std::span<const FieldValue> rows) {
  for (const FieldValue& row : rows) {
    sdiValue read;
    const HandleRead entity = view.Find(row.keyword, row.id);
    EXPECT_TRUE(view.GetValue(entity, row.name, read))
        << row.keyword << " " << row.id << " " << row.name;
    EXPECT_EQ(read.GetOr<double>(read.GetOr<int>()), row.expected)
        << row.keyword << " " << row.id << " " << row.name;
  }
}

// A field that the deck leaves blank, or a card line too short to reach it, has the value that
// the descriptor gives it, and so has a written 0 where that value is not 0, as LS-DYNA reads
// it; a written value and a parameter's value stand.
TEST(DynaDefaults, BlankAndMissingFieldsTakeTheDescriptorDefault) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const std::unique_ptr<SDIModelViewDynakey> view =
      BuildDynaModelView(directory.Write("deck.k", R"(*KEYWORD
*PARAMETER
I nip     3
*PARAMETER_EXPRESSION
R sfa     2*1.5
*SECTION_SHELL
         1        16
         1         1         1         1
*SECTION_SHELL
2,16,0,0
1,1,1,1
*SECTION_SHELL
3
*SECTION_SHELL
4,16,,&nip
*SECTION_SHELL +
                   5                  16                                       4
                   1
*DEFINE_CURVE
         6                   3
0,0
*DEFINE_CURVE
7,0
0,0
*DEFINE_CURVE
8,0,0.0,0
0,0
*DEFINE_CURVE
9,0,&sfa
0,0
*CONTROL_TERMINATION
1.0
*END
)"));
  const FieldValue rows[] = {
      {"*SECTION_SHELL", 1, "SHRF", 1}, {"*SECTION_SHELL", 1, "NIP", 2},
      {"*SECTION_SHELL", 1, "T1", 1},   {"*SECTION_SHELL", 2, "SHRF", 1},
      {"*SECTION_SHELL", 2, "NIP", 2},  {"*SECTION_SHELL", 3, "ELFORM", 2},
      {"*SECTION_SHELL", 3, "NIP", 2},  {"*SECTION_SHELL", 4, "SHRF", 1},
      {"*SECTION_SHELL", 4, "NIP", 3},  {"*SECTION_SHELL", 5, "NIP", 4},
      {"*SECTION_SHELL", 5, "SHRF", 1}, {"*DEFINE_CURVE", 6, "SFA", 3},
      {"*DEFINE_CURVE", 6, "SFO", 1},   {"*DEFINE_CURVE", 7, "SFA", 1},
      {"*DEFINE_CURVE", 7, "SFO", 1},   {"*DEFINE_CURVE", 8, "SFA", 1},
      {"*DEFINE_CURVE", 8, "SFO", 1},   {"*DEFINE_CURVE", 9, "SFA", 3},
      {"*DEFINE_CURVE", 9, "SFO", 1},
  };
  ExpectValues(*view, rows);
  sdiValue mass;
  EXPECT_TRUE(
      view->GetValue(view->CreateSelection("*CONTROL_TERMINATION")->Next(), "ENDMAS", mass));
  EXPECT_EQ(mass.GetOr<double>(), 1e8);
}

// A parameter's 0 reads as a written 0 does, whether the parameter is declared before the card or
// after it, when its value is known only once the deck is read; other values stand either way.
TEST(DynaDefaults, ParameterZeroTakesTheDefaultWhereverTheParameterStands) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const std::unique_ptr<SDIModelViewDynakey> view =
      BuildDynaModelView(directory.Write("deck.k", R"(*KEYWORD
*PARAMETER
R zb      0.0
R sb      2.5
*SECTION_SHELL
1,16,&zb,&zb
*SECTION_SHELL
2,16,&sb,&sb
*SECTION_SHELL
3,16,&za,&za
*SECTION_SHELL
4,16,&sa,&sa
*SECTION_SHELL
5,16,-&za
*MAT_B01_2D
10
0
0,0,0,0,0,&zb
*MAT_B01_2D
11
0
0,0,0,0,0,&za
*MAT_B01_2D
12
0
0,0,0,0,0,&sa
*PARAMETER
R za      0.0
R sa      2.5
*END
)"));
  const FieldValue rows[] = {
      {"*SECTION_SHELL", 1, "SHRF", 1},   {"*SECTION_SHELL", 1, "NIP", 2},
      {"*SECTION_SHELL", 2, "SHRF", 2.5}, {"*SECTION_SHELL", 2, "NIP", 2},
      {"*SECTION_SHELL", 3, "SHRF", 1},   {"*SECTION_SHELL", 3, "NIP", 2},
      {"*SECTION_SHELL", 4, "SHRF", 2.5}, {"*SECTION_SHELL", 4, "NIP", 2},
      {"*SECTION_SHELL", 5, "SHRF", 1},   {"*MAT_B01_2D", 10, "EB", -0.1},
      {"*MAT_B01_2D", 11, "EB", -0.1},    {"*MAT_B01_2D", 12, "EB", 2.5},
  };
  ExpectValues(*view, rows);
}

// Each keyword that the tree reads has the entity type of its own name, or of a stem of it in
// whole words that stands for keywords of its own kind. A type whose name merely begins the
// keyword, or one of another kind, would take its entities from the converters that look for them.
TEST(DynaTypes, EachReadableKeywordHasATypeOfItsOwnKind) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const std::unique_ptr<SDIModelViewDynakey> view =
      BuildDynaModelView(directory.Write("deck.k", "*KEYWORD\n*END\n"));
  const CFGKernel* kernel = GetCurrentKernel();
  ASSERT_TRUE(kernel && kernel->getHierarchy());
  std::string wrong;
  size_t names = 0;
  for (const KdHierarchyNode_t& top : kernel->getHierarchy()->children) {
    const int kind = top.type.type;
    if (kind == type_code::kSubobject) continue;
    const auto check = [&](const KdHierarchyNode_t& node) {
      if (!node.children.empty() || !node.type.subtype) return;
      for (const std::string& name : node.type.subtype->names) {
        ++names;
        const std::string keyword = "*" + name;
        const EntityType type = view->GetEntityType(keyword);
        const std::string& owner = view->GetKeyword(type);
        const bool is_stem =
            keyword == owner || (keyword.starts_with(owner) && keyword[owner.size()] == '_');
        if (!is_stem || view->GetTypeCategory(type) != static_cast<uint32_t>(kind)) {
          wrong += keyword + " -> " + owner + " (" + std::to_string(type) + ")\n";
        }
        // Its option forms go with it.
        if (view->GetEntityType(keyword + "_TITLE") != type) wrong += keyword + "_TITLE\n";
      }
    };
    check(top);
    top.forEachDescendant(check);
  }
  EXPECT_GT(names, 1500u);
  EXPECT_EQ(wrong, "");
}

// A message about a field stands at the line of the card that holds it: a field of a sub-object
// (an element of an initial stress or strain) at its own card, not the sub-object's first, and a
// row of a list (a ply, a row of a table) at its row's.
TEST(DynaFieldLines, EachFieldOfARowOrSubObjectIsAtTheLineOfItsCard) {
  test::UseBundledConfiguration();
  test::ScratchDirectory directory;
  const std::unique_ptr<SDIModelViewDynakey> view =
      BuildDynaModelView(directory.Write("lines.k", R"(*KEYWORD
*INITIAL_STRESS_SHELL
1,1,2
-1.0,1.0,2.0,3.0
1.0,4.0,5.0,6.0
2,1,2
-1.0,7.0,8.0,9.0
1.0,10.0,11.0,12.0
*INITIAL_STRAIN_SOLID
5,2
0.1,0.2,0.3
0.4,0.5,0.6
*INITIAL_STRAIN_SHELL
3,1,2,,,,,1
0.1,0.2
0.3,0.4
*PART_COMPOSITE_LONG
plies
4,2
1,0.5,0.0
2,0.5,45.0
3,0.5,90.0
*DEFINE_TABLE_2D
9
0.0,5
1.0,6
2.0,7
*END
)"));
  struct Row {
    const char* keyword;
    const char* attribute;
    int row;
    int column;
    uint32_t line;
  };
  const Row rows[] = {
      {"*INITIAL_STRESS_SHELL", "xx", 0, 0, 4},       {"*INITIAL_STRESS_SHELL", "xx", 0, 1, 5},
      {"*INITIAL_STRESS_SHELL", "xx", 1, 1, 8},       {"*INITIAL_STRESS_SHELL", "eid", 1, -1, 6},
      {"*INITIAL_STRAIN_SOLID", "EPSxx", 0, 1, 12},   {"*INITIAL_STRAIN_SHELL", "yy", 0, 1, 16},
      {"*INITIAL_STRAIN_SHELL", "ILOCAL", 0, -1, 14}, {"*PART_COMPOSITE_LONG", "B", 2, -1, 22},
      {"*PART_COMPOSITE_LONG", "MID", 1, -1, 21},     {"*DEFINE_TABLE_2D", "CurveIds", 2, -1, 27},
  };
  for (const Row& row : rows) {
    for (const EntityRead& entity : SelectionRead(view.get(), row.keyword)) {
      const uint32_t field =
          view->GetFieldLine(entity.GetHandle(), row.attribute, row.row, row.column);
      // A field on the instance's first line has no line of its own: it stands at the instance's.
      EXPECT_EQ(field != 0 ? field : entity.GetLine(), row.line)
          << row.keyword << " " << row.attribute << " " << row.row << " " << row.column;
    }
  }
}

}  // namespace
}  // namespace quarion::sdi
