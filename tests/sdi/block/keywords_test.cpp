/*
 * Checks what a keyword turns into: its type and descriptor, the ids and header words of entities
 * read or created, and the references, dimensions, defaults and comment lines read back from them.
 * The fixture tests fill view_ either with Read, which replaces the former model by the deck given
 * as text, or with an empty view, and then work on it through New, Find and Ids. The reader's
 * messages and the input version are reached without a view and carry over from one view to the
 * next.
 */
#include "descriptor/kit/descriptor_kit.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "sdi/block/attribute_dimensions.hpp"
#include "sdi/block/view_fixture.hpp"

namespace quarion::sdi {
namespace {

using BlockKeywords = BlockViewTest;

TEST_F(BlockKeywords, AFailedReadLeavesAnEmptyViewAndMessagesThatTheNextReadKeeps) {
  view_ = BuildBlockModelView(files_.PathOf("missing.qrn"));
  EXPECT_THAT(GetQuarionReaderMessages(),
              testing::Contains(testing::Field(&zwReaderMessage::id, 100001)));
  // The view is empty but usable: queries find nothing, and the first node created in it gets id
  // 1.
  EXPECT_THAT(Ids("/NODE"), IsEmpty());
  EXPECT_THAT(Ids("/PART"), IsEmpty());
  EXPECT_EQ(New("/NODE").GetId(), 1);
  Read("");
  EXPECT_THAT(GetQuarionReaderMessages(),
              testing::Contains(testing::Field(&zwReaderMessage::id, 100001)));
}

TEST_F(BlockKeywords, TheInputVersionChoosesTheDescriptors) {
  SetInputVersion(120);
  EXPECT_EQ(CreateEmptyBlockModelView()->model().input_version, 120);
  // With 0 set no version is given in advance, and reading even an empty deck settles it at 2612.
  SetInputVersion(0);
  Read("");
  EXPECT_EQ(GetInputVersion(), 2612);
}

TEST_F(BlockKeywords, TheBundledFamiliesHaveTheirTypes) {
  view_ = CreateEmptyBlockModelView();
  const std::pair<const char*, EntityType> types[] = {
      {"/NODE", 1},      {"/PART", 3},       {"/PROP/TYPE1", 11}, {"/MAT/LAW2", 16},
      {"/UNIT", 246},    {"/PARAMETER", 64}, {"//SUBMODEL", 150}, {"/SHELL", 385},
      {"#include", 398}, {"/ENCRYPT", 399},  {"/KEY", 400},       {"/NOTHING", 0}};
  for (const auto& [keyword, type] : types) EXPECT_EQ(Type(keyword), type) << keyword;
  EXPECT_NE(Type("/GRNOD/NODE"), Type("/SET/GENERAL"));
  EXPECT_EQ(view_->GetTypeCategory(Type("/GRNOD")), type_code::kSets);
  EXPECT_EQ(view_->GetTypeCategory(Type("/HEAT/MAT")), type_code::kMaterial);
}

TEST_F(BlockKeywords, CreatedEntitiesHaveTheDescriptorsOfReadOnesWhateverProfileIsCurrent) {
  Read("/MAT/LAW1/1\nsteel\n" + Card("", 7.8) + Card("", 210.0));
  // Set after the read and in force to the end of the test: material 1 was read without the
  // override, the entities below are created under it.
  const ScopedProfileOverride none(0);
  // /MAT/ELAST and /MAT/LAW1 name the same law, so both entities must point to one and the same
  // descriptor.
  EXPECT_EQ(New("/MAT/ELAST").GetDescriptor(), Find("/MAT", 1).GetDescriptor());
  for (const char* keyword : {"/PART", "/ADMAS", "/TABLE/1", "/GRNOD/PART", "/MAT/LAW9999"}) {
    EXPECT_NE(New(keyword).GetDescriptor(), nullptr) << keyword;
  }
  EXPECT_EQ(view_->GetDescriptorOfInputKeyword("PART"), nullptr);

  const EntityEdit function = New("/FUNCT");
  EXPECT_NE(New("/MOVE_FUNCT", function.GetId()).GetDescriptor(), nullptr);
  EXPECT_THAT(Ids("/MOVE_FUNCT"), ElementsAre(function.GetId()));
}

TEST_F(BlockKeywords, CreatedEntitiesTakeTheWordsOfTheirHeaderFromTheirKeyword) {
  Read("");
  const std::pair<const char*, const char*> cases[] = {
      {"/MAT/LAW51", "LAW"}, {"/PROP/TYPE99", "PROP_TYPE"}, {"/GRNOD/PART", "set_Type"}};
  for (const auto& [keyword, word] : cases) {
    // The expected word is what follows the last slash: in /MAT/LAW51 that slash is at index 4, so
    // substr(5) gives LAW51, which must be stored under LAW.
    EXPECT_EQ(New(keyword, 5).Get<std::string>(word),
              std::string_view(keyword).substr(std::string_view(keyword).rfind('/') + 1))
        << keyword;
  }
  // What the creator writes holds.
  const EntityEdit group = New("/GRNOD/NODE", 6);
  ASSERT_TRUE(group.SetValue(AttributeKey("set_Type"), sdiValue(std::string("GENE"))));
  EXPECT_EQ(group.Get<std::string>("set_Type"), "GENE");
}

TEST_F(BlockKeywords, TransformationsAndInitialVelocitiesStayInTheirOrder) {
  view_ = CreateEmptyBlockModelView();
  for (const char* keyword : {"/TRANSFORM/TRA", "/INIVEL/TRA", "/PART"}) {
    // Id 2 is made before id 1, so creation order and id order differ, and the lists below show
    // which of them a keyword follows.
    for (const uint32_t id : {2, 1}) New(keyword, id);
  }
  EXPECT_THAT(Ids("/TRANSFORM"), ElementsAre(2, 1));
  EXPECT_THAT(Ids("/INIVEL"), ElementsAre(2, 1));
  EXPECT_THAT(Ids("/PART"), ElementsAre(1, 2));
}

TEST_F(BlockKeywords, CountsReferencesExceptThoseOfSets) {
  // Parts 1 and 2 both use material 7. Group 4 lists part 1, group 5 lists group 4, and the mass
  // names group 5. What a set contains is not counted as a reference, so part 1 and group 4 are
  // unreferenced while group 5 is referenced.
  Read(Part(1, 7) + Part(2, 7) + "/GRNOD/PART/4\ngroup\n" + Card(1) + "/GRNOD/GRNOD/5\ngroup\n" +
       Card(4) + "/ADMAS/0/1\nmass\n" + Card("", 1.0, 5));
  EXPECT_EQ(view_->CountEntityReferences(Type("/MAT"), 7).size(), 2);
  EXPECT_THAT(view_->CountEntityReferences(Type("/PART"), 1), IsEmpty());
  EXPECT_TRUE(view_->IsGroupReferenced(Type("/GRNOD"), 5));
  EXPECT_FALSE(view_->IsGroupReferenced(Type("/GRNOD"), 4));
  EXPECT_FALSE(view_->IsGroupReferenced(Type("/GRPART"), 5));

  Read(Part(1, 7));
  EXPECT_EQ(view_->CountEntityReferences(Type("/MAT"), 7).size(), 1);
}

TEST_F(BlockKeywords, RealsHaveTheDimensionsOfTheirDescriptors) {
  using Exponents = DimensionExponents;
  view_ = CreateEmptyBlockModelView();
  const EntityEdit material = New("/MAT/LAW1");
  // The exponents are those of length, mass and time, in this order: a modulus is mass / (length *
  // time^2), hence -1, 1, -2.
  EXPECT_EQ(GetAttributeDimensionValues(material, "E"), (Exponents{-1, 1, -2}));
  EXPECT_EQ(GetAttributeDimensionValues(material, "MAT_RHO"), (Exponents{-3, 1, 0}));
  EXPECT_FALSE(GetAttributeDimensionValues(material, "TITLE"));
  EXPECT_FALSE(GetAttributeDimensionValues(New("/NODE"), "E"));

  const EntityEdit mass = New("/ADMAS");
  EXPECT_EQ(GetAttributeDimensionValues(mass, "masses"), (Exponents{0, 1, 0}));
  // The dimension follows a value of the entity: with type 2, MASS is a mass per area, so the
  // exponent of length becomes -2.
  mass.SetValue("type", 2);
  EXPECT_EQ(GetAttributeDimensionValues(mass, "MASS"), (Exponents{-2, 1, 0}));
}

TEST_F(BlockKeywords, AFieldLeftBlankHasItsDefaultAndAWrittenZeroIsZero) {
  const auto points = [](int id, const std::string& card) {
    return Printf("/ALE/STRUCTURED_MESH/CONTROL_POINTS/%d\naxis\n", id) + card;
  };
  // Three cards: one that ends after its first field, one with the second field blank and 0.0 in
  // the third, and one with 2.5 in the second and the third blank. Scale is the third field, so it
  // reads as its default 1, then 0, then 1 again.
  Read(points(1, Printf("%10d\n", 1)) + points(2, Printf("%10d%20s%20s\n", 0, "", "0.0")) +
       points(3, Printf("%10d%20s%20s\n", 0, "2.5", "")));
  const double expected[] = {1, 0, 1};
  for (uint32_t id = 1; id <= 3; ++id) {
    EXPECT_EQ(Find("/ALE/STRUCTURED_MESH/CONTROL_POINTS", id).Get<double>("Scale", -1),
              expected[id - 1])
        << id;
  }
  EXPECT_EQ(Find("/ALE/STRUCTURED_MESH/CONTROL_POINTS", 3).Get<double>("Offset", -1), 2.5);
}

TEST(BlockDimensions, MayDependOnAnAttributeOfASubobject) {
  const test::FixtureTree tree({
      {"quarion2612/data_hierarchy.cfg", R"(
        HIERARCHY { KEYWORD=PART; TYPE=COMPONENT; USER_NAMES=(PART); FILE="part.cfg"; }
        HIERARCHY { KEYWORD=ADDITIONS; TYPE=SUBOBJECT;
          HIERARCHY { KEYWORD=LAW; USER_NAMES=(LAW); FILE="law.cfg"; } })"},
      {"quarion2612/part.cfg", R"(
        ATTRIBUTES(COMMON) { LAW = VALUE(SUBOBJECT, ""); }
        FORMAT(quarion2612) { SUBOBJECTS(LAW, /SUBOBJECT/LAW); })"},
      {"quarion2612/law.cfg", R"(
        ATTRIBUTES(COMMON) { K = VALUE(FLOAT, ""); N = VALUE(FLOAT, ""); }
        GUI(COMMON) { SCALAR(K) { DIMENSION = "PRESSURE_POWER<N>"; } })"},
  });
  const auto view = CreateEmptyBlockModelView();
  HandleEdit part;
  // N is declared in law.cfg, not in part.cfg, yet it is set on the part: the LAW subobject lends
  // the part its attributes.
  ASSERT_TRUE(view->CreateEntity(part, "/PART") && view->SetValue(part, "N", 0.5));
  // Pressure is (-1, 1, -2); raised to the power N = 0.5 it becomes (-0.5, 0.5, -1).
  EXPECT_EQ(GetAttributeDimensionValues({view.get(), part}, "K"),
            (DimensionExponents{-0.5, 0.5, -1}));
}

// The comment lines in front of a keyword read as its strings COMMENTS, whole and row by row, also
// after an edit; a copy of the instance keeps them as they were.
TEST_F(BlockKeywords, CommentLinesInFrontOfAKeywordReadAsItsStrings) {
  std::string comments;
  sdiStringList expected;
  for (int row = 0; row < 40; ++row) {
    // Row 5 is a bare # and must stay as an empty string, or the later rows would move up by one.
    // The space after the # belongs to the text.
    expected.push_back(row == 5 ? "" : " line " + std::to_string(row));
    comments += "#" + expected.back() + "\n";
  }
  Read(comments + Part(1));
  const EntityEdit part = Find("/PART", 1);
  EXPECT_EQ(part.Get<int>("NUM_COMMENTS"), 40);
  EXPECT_EQ(part.Get<std::string>(AttributeKey("COMMENTS").At(33)), " line 33");
  EXPECT_EQ(part.Get<sdiStringList>("COMMENTS"), expected);
  NOXPreObject& instance = *view_->model().keywords.Instances(type_code::kComponent).at(0);
  const NOXPreObject copy = instance;

  // No descriptor names the attribute: the views read it, and the instance takes edits.
  ASSERT_TRUE(instance.SetStringArrayValue("COMMENTS", 5, "changed"));
  EXPECT_EQ(part.Get<std::string>(AttributeKey("COMMENTS").At(5)), "changed");
  EXPECT_EQ(copy.GetArray<std::string>("COMMENTS"), expected);
  expected[5] = "changed";
  EXPECT_EQ(part.Get<sdiStringList>("COMMENTS"), expected);
}

}  // namespace
}  // namespace quarion::sdi
