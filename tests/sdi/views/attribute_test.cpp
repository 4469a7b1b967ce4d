/*
 * Checks how entities read and write attributes by name on the instances of a test view. A key is
 * resolved through the keyword's descriptor, which settles the stored name, the type, the default
 * and whether the value lives in a sub-object; the tests then compare the answer with what the
 * instance itself holds. Solver names can depend on the current values of other attributes, so the
 * order of writes within a test matters. The fixture gathers reports of doubtful access in
 * faults_, which several tests expect to stay empty.
 */
#include "sdi/conditions.hpp"
#include "sdi/views/references.hpp"
#include "sdi/views/view_fixture.hpp"

namespace quarion::sdi {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;

using Attributes = ViewTest;

AttributeKey At(const char* name, uint32_t row, uint32_t column = kNoIndex) {
  return AttributeKey(name).At(row, column);
}

// Each row is written and read back in turn on the same entity, so later rows build on earlier
// ones. MAT_E, E and number 118 reach one attribute, which ends at 5.5, and the 7 at row 3 extends
// the list {1, 2} to {1, 2, 0, 7}.
TEST_F(Attributes, AreStoredInTheDescriptorsType) {
  const EntityEdit law = New("/MAT/LAW1");
  const std::tuple<AttributeKey, sdiValue, sdiValue> cases[] = {
      {"MAT_E", 3, 3.0},
      {"E", 4u, 4.0},
      {AttributeKey::Numbered(118), 5.5, 5.5},
      {"FORM", -1.5, -1},
      {"COUNT", -1.5, 0xFFFFFFFFu},
      {"ON", 2, true},
      {"LABEL", "steel", "steel"},
      {"unitid", 8, sdiValueEntity(type_code::kUnit, 8)},
      {"CURVE", sdiValueEntity(sdiValueEntityType("/FUNCT"), 6), sdiValueEntity(kCurve, 6)},
      {"XS", sdiIntList{1, 2}, sdiDoubleList{1, 2}},
      {At("XS", 3), 7, 7.0},
      {"NODES", sdiValueEntityList(1, {4, 9}), sdiValueEntityList(1, {4, 9})},
  };
  for (const auto& [key, written, expected] : cases) {
    sdiValue read;
    EXPECT_TRUE(law.SetValue(key, written)) << key.name;
    EXPECT_TRUE(law.GetValue(key, read)) << key.name;
    EXPECT_EQ(read, expected) << key.name;
  }
  EXPECT_EQ(InstanceOf(law).GetFloatValue("MAT_E"), 5.5);
  EXPECT_THAT(law.Get<sdiDoubleList>("XS"), ElementsAre(1, 2, 0, 7));
  EXPECT_EQ(law.Get(At("XS", 4), -1.0), -1);
  // A row given for a scalar is ignored when reading.
  EXPECT_EQ(law.Get<double>(At("E", 9)), 5.5);
  // Keys follow the tables by value type, not the order of writing: the bool ON comes first
  // although FORM and COUNT were written before it.
  EXPECT_EQ(law.GetAttributeKeys().front().name, "ON");
  EXPECT_EQ(law.GetAttributeKeys().back().name, "NODES");

  law.SetValue("XS", sdiDoubleList{});
  sdiValue untouched = 1;
  // An empty list counts as no value: the read fails and leaves its output alone.
  EXPECT_FALSE(law.GetValue("XS", untouched));
  EXPECT_EQ(untouched, sdiValue(1));
  EXPECT_THAT(faults_, IsEmpty());
}

TEST_F(Attributes, ANameHeldSeveralTimesIsReadFromTheFirstHolder) {
  // Scalars come before arrays, and value types in the order bool, int, unsigned, double, text.
  NOXPreObject& law = File("/MAT/LAW1", 1);
  // The holders are added in the reverse of the search order, so an answer that followed insertion
  // would be caught. For Q the bool wins over the int and the array; for R the text wins even when
  // row 0 is asked for.
  law.EditArray<double>("Q") = {4.5};
  law.AddIntValue("Q", 5);
  law.AddBoolValue("Q", true);
  law.EditArray<int>("R") = {6};
  law.Add<std::string>("R", "six");
  law.AddIntValue("unitid", 3);
  law.SetUnitId(8);
  const EntityRead entity(&view_, view_.Find(kMaterial, 1));
  sdiValue value;
  ASSERT_TRUE(entity.GetValue("Q", value));
  EXPECT_EQ(value, sdiValue(true));
  ASSERT_TRUE(entity.GetValue(At("R", 0), value));
  EXPECT_EQ(value, sdiValue("six"));
  // The instance's own unit comes before any attribute of that name.
  ASSERT_TRUE(entity.GetValue("unitid", value));
  EXPECT_EQ(value, sdiValue(sdiValueEntity(type_code::kUnit, 8)));
}

// Instances of one keyword hold a name at different places, and some in two tables: read in turn,
// each gives its own value, as the first holder in the order of the tables.
TEST_F(Attributes, EachInstanceOfAKeywordIsReadWhereItHoldsTheName) {
  NOXPreObject& first = File("/MAT/LAW1", 1);
  first.AddFloatValue("MAT_E", 1.0);
  first.AddFloatValue("A", 0.3);
  NOXPreObject& second = File("/MAT/LAW1", 2);
  second.AddFloatValue("A", 0.25);
  second.AddFloatValue("MAT_E", 2.0);
  NOXPreObject& third = File("/MAT/LAW1", 3);
  third.AddFloatValue("MAT_E", 3.0);
  third.AddIntValue("MAT_E", 30);
  NOXPreObject& fourth = File("/MAT/LAW1", 4);
  fourth.EditArray<double>("MAT_E") = {4.0};
  // The order jumps between instances and comes back to 3 and 1, so that a position remembered
  // from the instance read before would give a wrong value. Material 3 holds the name as a double
  // and an int, and the int table comes first, hence 30.
  const std::pair<uint32_t, sdiValue> cases[] = {
      {1, 1.0}, {3, 30}, {2, 2.0}, {4, sdiDoubleList{4.0}}, {3, 30}, {1, 1.0}};
  sdiValue value;
  // A name that they lack: their keyword's schema is then at hand, and resolves names once for all.
  for (const uint32_t id : {1, 2, 3, 4}) {
    EXPECT_FALSE(EntityRead(&view_, view_.Find(kMaterial, id)).GetValue("B", value));
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [id, expected] : cases) {
      const EntityRead law(&view_, view_.Find(kMaterial, id));
      ASSERT_TRUE(law.GetValue("MAT_E", value)) << id;
      EXPECT_EQ(value, expected) << "material " << id;
    }
  }
  // One that lacks the name has no value of it, whatever the others held.
  File("/MAT/LAW1", 5);
  EXPECT_FALSE(EntityRead(&view_, view_.Find(kMaterial, 5)).GetValue("MAT_E", value));
}

TEST_F(Attributes, AListOfReferencesTakesTheTypeOfItsFirstTypedElement) {
  const EntityEdit law = New("/MAT/LAW1");
  law.SetValue(At("NODES", 1), sdiValueEntity(type_code::kNode, 5));
  sdiValue value;
  // Row 0 exists only because row 1 was written: it has id 0 and no type, so it cannot be read
  // alone, yet the whole list takes the node type from row 1.
  EXPECT_FALSE(law.GetValue(At("NODES", 0), value));
  EXPECT_EQ(law.Get<sdiValueEntityList>("NODES"), sdiValueEntityList(type_code::kNode, {0, 5}));
}

TEST_F(Attributes, SolverNamesAndDimensionsFollowTheConditions) {
  const EntityEdit law = New("/MAT/LAW1");
  const KdDescriptor_t& descriptor = *law.GetDescriptor();
  // Gives the indexes of the dimensions that apply to an attribute under the entity's present
  // values, so the same name can answer differently after a write.
  const auto dimensions = [&](const char* name) {
    const int ikeyword = descriptor.getIKeyword(name);
    std::vector<FeatureDimension> found;
    CollectAttributeDimensions(law, descriptor, descriptor.getFeature(kAllDomains, ikeyword), found,
                               ikeyword);
    std::vector<int> indexes;
    for (const FeatureDimension& dimension : found) indexes.push_back(dimension.index);
    return indexes;
  };
  // CURVE carries both dimensions at once, which supplies the two indexes that A is compared with
  // below.
  const std::vector<int> time_and_mass = dimensions("CURVE");
  ASSERT_EQ(time_and_mass.size(), 2u);
  ASSERT_NE(time_and_mass[0], time_and_mass[1]);

  // FORM has its radio button's default; MODE is missing, and its condition tests MODE itself.
  law.SetValue("Yield", 1.0);
  EXPECT_EQ(InstanceOf(law).GetFloatValue("A"), 1);
  EXPECT_THAT(dimensions("A"), ElementsAre(time_and_mass[0]));

  // Yield stands for A or B according to the conditions at the time of each call. With MODE at 6
  // the write of 2 lands in B and A keeps its 1; once LABEL is "x", reading Yield finds that 1
  // again, and FORM at 1 leads back to B.
  law.SetValue("MODE", 6);
  law.SetValue("Yield", 2.0);
  EXPECT_EQ(InstanceOf(law).GetFloatValue("B"), 2);
  law.SetValue("LABEL", "x");
  EXPECT_EQ(law.Get<double>("Yield"), 1);
  law.SetValue("FORM", 1);
  EXPECT_EQ(ResolveAttributeNameByConditions(law, descriptor, "Yield"), "B");
  EXPECT_THAT(dimensions("A"), ElementsAre(time_and_mass[1]));

  // A value stored under the solver name answers to the descriptor's.
  InstanceOf(law).AddFloatValue("E", 7);
  EXPECT_EQ(law.Get<double>("MAT_E"), 7);
  EXPECT_THAT(faults_, IsEmpty());
}

TEST_F(Attributes, RowsAndColumnsAddressRepeatedSubobjects) {
  const EntityEdit set = New("/SET", 1, "title");
  // The row of a key picks a clause and the column an element within the clause's own list. A list
  // written without a row is spread over the clauses, one element each.
  set.SetValue("clausesmax", 2);
  set.SetValue("KEY", sdiStringList{"A", "B"});
  set.SetValue(At("ids", 1, 1), sdiValueEntity(kMaterial, 7));
  // Beyond the size: the clauses up to that row are made, whatever the length of the list.
  set.SetValue(At("ids", 3), sdiValueEntityList(kMaterial, {1, 2, 3, 4, 5, 6}));
  set.SetValue(At("KEY", 3), "D");

  const NOXPreObject& instance = InstanceOf(set);
  // Writing at row 3 makes clauses 0 to 3, so there are four and not six. Clause ids count from 1,
  // so row 3 refers to id 4, and each new clause shares its owner's title as the last one shows.
  ASSERT_EQ(instance.GetSubObjects().size(), 4u);
  EXPECT_EQ(instance.GetSubObjects()[3]->GetTitle(), "title");
  EXPECT_EQ(instance.GetArray<ObjectRef>("clauses")[3].id(), 4u);
  EXPECT_EQ(set.Get<std::string>("KEY"), "A");
  EXPECT_EQ(set.Get<std::string>(At("KEY", 1)), "B");
  // Clause 2 was made only to fill the gap and has no KEY, so the fallback is returned.
  EXPECT_EQ(set.Get<std::string>(At("KEY", 2), "none"), "none");
  EXPECT_EQ(set.Get<std::string>(At("KEY", 3)), "D");
  EXPECT_THAT(set.Get<sdiValueEntityList>(At("ids", 1)).ids, ElementsAre(0, 7));
  EXPECT_EQ(set.Get<sdiValueEntity>(At("ids", 3, 5)).id, 6u);
  EXPECT_THAT(faults_, IsEmpty());

  ReferenceMap references;
  CollectReferencesTo(instance, kMaterial, references, view_);
  // Material 7 is referenced once, from the second clause at column 1, and the search descends
  // from the set into its clauses to find it.
  EXPECT_THAT(references[7], ElementsAre(FieldsAre(2, "", "ids", "Members", 1)));
}

TEST_F(Attributes, ASingleSubobjectIsMadeOnce) {
  const EntityEdit mass = New("/ADMAS");
  mass.SetValue("type", 1);
  EXPECT_THAT(InstanceOf(mass).GetSubObjects(), IsEmpty());
  mass.SetValue("type", 6);
  mass.SetValue("SHIFT", 0.5);
  // Both writes after the type became 6 go to one sub-object, which holds the type as well.
  ASSERT_EQ(InstanceOf(mass).GetSubObjects().size(), 1u);
  EXPECT_EQ(InstanceOf(mass).GetSubObjects()[0]->GetIntValue("type"), 6);
  EXPECT_EQ(mass.Get<int>("type"), 6);
  EXPECT_EQ(mass.Get<double>("SHIFT"), 0.5);
}

TEST_F(Attributes, AScalarThatNoInstanceHoldsHasItsDefault) {
  const EntityEdit law = New("/MAT/LAW1");
  EXPECT_EQ(law.Get<int>("FORM"), 2);
  // MAT_E has no default in the descriptor, so the caller's fallback is returned; FORM has one, 2,
  // which a written 0 overrides.
  EXPECT_EQ(law.Get<double>("MAT_E", -1), -1);
  law.SetValue("FORM", 0);
  EXPECT_EQ(law.Get<int>("FORM"), 0);

  // The sub-object's descriptor gives the default of what its owner is asked for.
  const EntityEdit mass = New("/ADMAS");
  // While no sub-object type is chosen, SCALE is unknown to the mass. Optional() keeps that read
  // out of faults_, which must be empty at the end.
  EXPECT_EQ(mass.Get<double>(AttributeKey("SCALE").Optional(), -1), -1);
  mass.SetValue("type", 6);
  mass.SetValue("SHIFT", 0.5);
  EXPECT_EQ(mass.Get<double>("SCALE"), 2.5);
  EXPECT_THAT(faults_, IsEmpty());
}

TEST_F(Attributes, AReferenceFindsItsTypeWithinAGroup) {
  const EntityEdit part = New("/PART");
  const HandleRead group = New("/GRNOD", 5).GetHandle();
  const HandleRead set = New("/SET", 5).GetHandle();
  const HandleRead other_group = New("/GRNOD", 6).GetHandle();

  // A set and a node group share the id 5. GROUP admits node groups, so the reference to the set
  // comes back as the group; ANY_SET admits both, and id 6 belongs to a group alone. Id 99 belongs
  // to neither, and the last type allowed is reported.
  part.SetEntity("GROUP", set);
  EXPECT_EQ(part.GetEntity("GROUP"), group) << "by the kinds allowed";
  part.SetEntity("ANY_SET", other_group);
  EXPECT_EQ(part.GetEntity("ANY_SET"), other_group) << "by whichever has the id";
  part.SetValue("ANY_SET", sdiValueEntity(kNodeGroup, 99));
  EXPECT_EQ(part.Get<sdiValueEntity>("ANY_SET"), sdiValueEntity(kSet, 99)) << "the last type";

  // This reference is stored with a placeholder type, and TARGET_type decides what id 5 means:
  // first a material, then the set.
  InstanceOf(part).AddObjectValueById("TARGET", "MULTIOBJECT", 5);
  part.SetValue("TARGET_type", "/MATERIAL");
  EXPECT_EQ(part.Get<sdiValueEntity>("TARGET").type, kMaterial);
  part.SetValue("TARGET_type", "/SETS/SET_IDPOOL");
  EXPECT_EQ(part.GetEntity("TARGET"), set);

  ReferencedSet referenced;
  CollectReferencedEntities(InstanceOf(part), referenced, view_);
  // GROUP and TARGET supply the two pairs; ANY_SET points at 99, which no entity has, and adds
  // nothing.
  EXPECT_THAT(referenced, ElementsAre(Pair(kNodeGroup, 5), Pair(kSet, 5)));
}

TEST_F(Attributes, AParameterIsLinkedOnBothSides) {
  const EntityEdit parameter = New("/PARAMETER", 1, "thick");
  parameter.SetValue("value", 2.5);
  const EntityEdit law = New("/MAT/LAW1", 7);

  EXPECT_FALSE(law.SetParameter("E", "thin"));
  EXPECT_TRUE(law.SetParameter("E", "thick"));
  // Linking row 1 of an empty list also creates row 0, which stays without a parameter.
  EXPECT_TRUE(law.SetParameter(At("XS", 1), "thick", true));

  bool negated = false;
  EXPECT_EQ(law.GetParameterName(At("XS", 1), &negated), "thick");
  EXPECT_TRUE(negated);
  EXPECT_TRUE(law.IsParameterized("MAT_E"));
  EXPECT_FALSE(law.IsParameterized(At("XS", 0)));
  EXPECT_EQ(law.Get<double>("E"), 2.5);
  EXPECT_EQ(law.Get<double>(At("XS", 1)), -2.5);
  // The parameter lists one entry per use, so material 7 appears twice; ids, datanames and rows
  // run in parallel, and a scalar use has row 0.
  EXPECT_EQ(parameter.Get<sdiValueEntityList>("ids"), sdiValueEntityList(kMaterial, {7, 7}));
  EXPECT_THAT(parameter.Get<sdiStringList>("datanames"), ElementsAre("E", "XS"));
  EXPECT_THAT(parameter.Get<sdiUIntList>("rows"), ElementsAre(0, 1));

  // The link outlives the value that it gave.
  law.SetValue("XS", sdiDoubleList{});
  sdiValue gone;
  EXPECT_FALSE(law.GetValue(At("XS", 1), gone));
  EXPECT_EQ(law.GetParameterName(At("XS", 1)), "thick");
}

TEST_F(Attributes, TheTestModeReportsWhatWouldBeLost) {
  const EntityEdit law = New("/MAT/LAW1", 7);
  const EntityEdit set = New("/SET", 8);

  // Known but not given, or meant to be missing.
  law.Get<double>("Yield");
  set.Get<std::string>(At("KEY", 2));
  law.Get<int>(AttributeKey("Rho").Optional());
  law.SetValue(AttributeKey("Rho").Optional(), 1.0);
  EXPECT_THAT(faults_, IsEmpty());

  // From here each doubtful access adds one report, while the valid write of FORM adds none. The
  // list below is matched exactly and in order, so moving a call means moving its line.
  law.Get<double>("Rho");
  law.Get<int>("E");
  law.SetValue("FORM", 1);
  law.Get<double>("FORM");
  law.GetEntity("FORM");
  EXPECT_FALSE(law.SetValue("Rho", 1.0));
  // A bare number has no type for the reference, and XS is a list that takes no scalar without a
  // row; both are refused.
  EXPECT_FALSE(law.SetValue("CURVE", 3));
  EXPECT_FALSE(law.SetValue("XS", 1.0));
  EXPECT_FALSE(EntityEdit(&view_, {}).SetValue("E", 1.0));
  law.SetValue("COUNT", sdiValueEntity(kCurve, 3));
  law.SetValue(At("A", 2), 1.0);
  EXPECT_THAT(
      faults_,
      ElementsAre("/MAT/LAW1 7: read of \"Rho\", which the keyword lacks",
                  "/MAT/LAW1 7: read of \"E\" as a type that it does not have",
                  "/MAT/LAW1 7: read of \"FORM\" as a type that it does not have",
                  "/MAT/LAW1 7: read of \"FORM\" as a type that it does not have",
                  "/MAT/LAW1 7: write of \"Rho\" stored nothing",
                  "/MAT/LAW1 7: write of \"CURVE\" stored nothing",
                  "/MAT/LAW1 7: write of \"XS\" stored nothing",
                  "no entity 0: write of \"E\" stored nothing",
                  "/MAT/LAW1 7: write of \"COUNT\" as a type or shape that it does not have",
                  "/MAT/LAW1 7: write of \"A[2]\" as a type or shape that it does not have"));
}

}  // namespace
}  // namespace quarion::sdi
