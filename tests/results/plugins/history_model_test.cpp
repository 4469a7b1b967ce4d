/*
 * Checks the in-memory history model and the readers that collect from it. Small sets and items
 * push names, ids and components into reader objects, and the tests look at what those readers
 * gathered. Further tests cover reference counts, shared names, the classification and layout of
 * data type records, id merging and target versions. The sets and items used here are built in
 * memory by the helpers below.
 */
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quarion/results/history_objects.hpp"
#include "results/core/data_vector.hpp"
#include "results/plugins/data_type_records.hpp"
#include "results/plugins/item_readers.hpp"
#include "results/plugins/private_data.hpp"

namespace quarion::results {
namespace {

using ::testing::ElementsAre;

/// Counts destructions, to see when an object really dies.
struct Tracked : rxObjectManaged {
  explicit Tracked(int* deaths) : deaths(deaths) {}
  // Counts through a pointer, because the object itself is gone by the time a test looks at the
  // number.
  ~Tracked() override { ++*deaths; }
  int* deaths;
};

class Item : public PluginItem {
 public:
  Item(std::string n, std::uint32_t i) {
    name = std::move(n);
    id = i;
  }
  // These items carry no values, so they can only exercise what depends on names and ids.
  PluginItemData* GetDataObject() override { return nullptr; }
};

/// A set that reports the given items, optionally asking for names.
class ListedSet : public rxHistorySet {
 public:
  ListedSet(std::vector<std::string> items, bool by_name, std::uint32_t index = 0)
      : by_name_(by_name), index_(index) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Ids count from 1: {"b", "c"} gets the ids 1 and 2.
      items_.emplace_back(items[i], static_cast<std::uint32_t>(i + 1));
    }
  }
  void ReadComponents(rxHistorySetComponentReader& reader) override { reader.OnComponent("X"); }
  // Begin passes the item count and whether names are wanted, then OnItem is called once per item
  // in order. An empty set returns 0 without calling Begin, so the reader learns nothing from it.
  std::uint32_t ReadItems(rxHistoryItemReader& reader) override {
    if (items_.empty()) return 0;
    reader.Begin(items_.size(), by_name_);
    for (Item& item : items_) reader.OnItem(item);
    return 1;
  }
  std::uint32_t GetIndex() override { return index_; }

 private:
  std::vector<Item> items_;
  bool by_name_;
  std::uint32_t index_;
};

TEST(HistoryObjects, CountsDecideWhenObjectsDie) {
  int deaths = 0;
  delete new Tracked(&deaths);  // no holder: freed at once
  EXPECT_EQ(deaths, 1);

  auto* held = new Tracked(&deaths);
  held->AddRef();
  held->AddRef();
  delete held;  // a holder is left: the object stays usable
  EXPECT_EQ(deaths, 1);
  // Two AddRef calls less the one delete leave 1: deleting a held object gives back one count
  // instead of freeing it.
  EXPECT_EQ(held->GetRefCount(), 1);
  held->Release();  // the last holder
  EXPECT_EQ(deaths, 2);

  struct Plain : rxObject {};
  auto* plain = new Plain;
  plain->AddRef();
  plain->Release();  // a plain object never deletes itself
  EXPECT_EQ(plain->GetRefCount(), 0);
  // Release left the object alive at a count of 0, so this delete is what frees it.
  delete plain;
}

TEST(HistoryObjects, SelectionsHoldTheirItems) {
  ListedSet set({"a"}, false);
  rxHistorySelection selection = set.CreateSelection();
  // The selection takes over the new item: nothing here deletes it, and the count of 1 below is
  // the selection's own hold.
  selection.Append(new rxHistorySelection::Item("X", nullptr));
  ASSERT_EQ(selection.GetCount(), 1u);
  EXPECT_EQ(selection.GetItem(0)->name(), "X");
  // Index 1 equals the count, so it is already past the end and gives null.
  EXPECT_EQ(selection.GetItem(1), nullptr);
  EXPECT_EQ(selection.GetItem(0)->GetRefCount(), 1);
}

TEST(HistoryObjects, MatrixSetsKeepOnlyMembersThatReportNames) {
  ListedSet first({"b", "c"}, true, 7);
  // Being built from a set does not make that set a member. Until AddMember is called, the merged
  // set reports no components, no items and index 0.
  MatrixHistorySet merged(first);
  FEHistorySetCompReader components;
  merged.ReadComponents(components);
  FEHistoryHeaderItemReader header;
  EXPECT_EQ(merged.ReadItems(header), 0u);
  EXPECT_EQ(merged.GetIndex(), 0u);
  EXPECT_TRUE(components.names.empty());

  // Turned away because it reports ids; the next set wants names but has no items to report, so it
  // is turned away too.
  ListedSet by_id({"Unknown 3"}, false, 7);
  ListedSet empty({}, true, 7);
  merged.AddMember(&by_id);
  merged.AddMember(&empty);
  EXPECT_TRUE(merged.members().empty());
  merged.AddMember(&first);
  ListedSet second({"a"}, true, 7);
  merged.AddMember(&second);
  ASSERT_EQ(merged.members().size(), 2u);
  EXPECT_EQ(merged.members()[0].set, &first);  // the order of addition without QA_MODE
  EXPECT_EQ(merged.GetIndex(), 7u);
  EXPECT_EQ(merged.ReadItems(header), 2u);
  // The first set brings b and c and the second brings a, which makes 2 + 1 = 3 items, while the
  // result of ReadItems matches the two members.
  EXPECT_EQ(header.count, 3u);
}

TEST(ItemReaders, NumbersAfterThePrefixThenNames) {
  FEHistoryItemReader reader("Element", false);
  // The order matters. 7 and 0x10 are whole numbers after the prefix and become the ids 7 and 16;
  // "12a" is not, and from there on even "Element 9" is kept as a name.
  for (const char* name : {"Element 7", "Element 0x10", "Element 12a", "Element 9", "Element"}) {
    // The item's own id 99 must not turn up, since this reader takes its numbers from the names.
    Item item(name, 99);
    EXPECT_TRUE(reader.OnItem(item));
  }
  EXPECT_THAT(*reader.GetIds(), ElementsAre(7, 16));
  ASSERT_NE(reader.GetNames(), nullptr);
  EXPECT_THAT(*reader.GetNames(), ElementsAre("Element 12a", "Element 9", "Element"));

  // With true the item's own id is used, so 42 is stored and not the 3 in its name.
  FEHistoryItemReader by_id("Node", true);
  Item node("Node 3", 42);
  by_id.OnItem(node);
  EXPECT_THAT(*by_id.GetIds(), ElementsAre(42));

  FEHistoryItemReader named("Node", true);
  // Asking for names in Begin overrides the id mode given to the constructor, so no id list is
  // made.
  named.Begin(1, true);
  named.OnItem(node);
  EXPECT_EQ(named.GetIds(), nullptr);
  EXPECT_THAT(*named.GetNames(), ElementsAre("Node 3"));

  FEHistoryHeaderItemReader header;
  // The answer is false, yet the item is counted. ListedSet ignores this answer and goes on to its
  // last item.
  EXPECT_FALSE(header.OnItem(node));
  EXPECT_EQ(header.count, 1u);
}

// Copies a vector out as doubles whichever width it stores, so one matcher serves float and double
// vectors.
std::vector<double> Values(const DataVector& vector) {
  std::vector<double> values;
  vector.CopyValuesTo(values);
  return values;
}

TEST(DataReaders, StoreValuesPhasesAndMissingMarks) {
  // The largest float marks a missing value. In a double vector it must become the largest double,
  // not the float's value widened.
  constexpr float kMissing = std::numeric_limits<float>::max();
  DataVector x(4), v(4), p(4);
  FEHistoryDataItemReader::FEHistoryComplexDataReader complex;
  complex.abscissa = &x;
  complex.values = &v;
  complex.phases = &p;
  // The phase arrives in radians and is stored in degrees: half of pi becomes 90.
  complex.AddComplex(1.0, 2.0, 1.5707963267948966);
  // Both signs of the mark count as missing, and the negative one is stored as the positive
  // largest double.
  complex.AddComplex(2.0, static_cast<double>(kMissing), static_cast<double>(-kMissing));
  EXPECT_THAT(Values(x), ElementsAre(1.0, 2.0));
  EXPECT_THAT(Values(v), ElementsAre(2.0, std::numeric_limits<double>::max()));
  ASSERT_EQ(Values(p).size(), 2u);
  EXPECT_NEAR(Values(p)[0], 90.0, 1e-12);
  EXPECT_EQ(Values(p)[1], std::numeric_limits<double>::max());

  // From here Add appends to the phases alone: 0.5 becomes the third phase while the values stay
  // at two. Converted to degrees it would be about 28.65.
  complex.phaseOnly = true;
  complex.Add(3.0, 0.5);  // goes to the phases unconverted
  EXPECT_EQ(Values(p).back(), 0.5);
  EXPECT_EQ(Values(v).size(), 2u);

  DataVector floats(4);
  FEHistoryDataItemReader::FEHistoryScalarDataReader scalar;
  scalar.values = &floats;  // no abscissa: the value is still stored
  scalar.Add(1.0f, 2.5f);
  scalar.AddComplex(1.0f, 1.0f, 1.0f);  // ignored by scalar readers
  EXPECT_EQ(floats.kind(), VectorKind::kFloats);
  EXPECT_THAT(Values(floats), ElementsAre(2.5));
}

TEST(DataReaders, ModesBecomeTheirFrequencies) {
  _FEReaderPrivateData data(nullptr, "f", false);
  // The two lists go together by position: mode 2 stands second, so it becomes 20.5.
  data.modes = {1, 2};
  data.frequencies = {10.5, 20.5};
  DataVector x(8), v(8);
  FEHistoryDataItemReader::FEModeFrequencyHistoryScalarDataReader reader;
  reader.abscissa = &x;
  reader.values = &v;
  reader.data = &data;
  // Mode 3 is not listed, so its own number is kept as the abscissa.
  for (double mode : {1.0, 2.0, 3.0}) reader.Add(mode, 0.0);
  EXPECT_THAT(Values(x), ElementsAre(10.5, 20.5, 3.0));
}

TEST(Records, SharedNamesLiveWhileHeld) {
  // The pool may already hold other names, so the sizes are compared with this start value and not
  // with 0.
  const std::size_t before = SharedNamePoolSize();
  {
    PluginDataTypeRecord a, b;
    AssignSharedName(a.name, "Stress");
    AssignSharedName(b.name, "Stress");
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(SharedNamePoolSize(), before + 1);
    // The second record still holds the text, so the entry stays until both records go at the end
    // of the block.
    AssignSharedName(a.name, nullptr);
    EXPECT_EQ(SharedNamePoolSize(), before + 1);
  }
  EXPECT_EQ(SharedNamePoolSize(), before);
}

TEST(Records, ClassifyByEntity) {
  struct Row {
    std::uint32_t code;
    const char* text;
    double version;
    const char* label;
    bool show_label;
  };
  // The label can depend on the version: ELEMENT_TSHELL gives 3D at 19.1 but TSHELL at 20.0, where
  // "Thick Shell" still gives 3D. "Nodes" loses its label altogether.
  const Row rows[] = {
      {2, "Beam3", 22.1, "1D", true},           {2, "ELEMENT_TSHELL", 19.1, "3D", true},
      {2, "ELEMENT_TSHELL", 20.0, "TSHELL", true}, {2, "Thick Shell", 20.0, "3D", true},
      {2, "Quad", 22.1, "Quad", true},          {1, "Nodes", 22.1, "", false},
      {1, "Grid", 22.1, "Grid", true},          {2, "ELEMENT_SHELL", 22.1, "2D", true},
  };
  for (const Row& row : rows) {
    _FEReaderPrivateData data(nullptr, "f", false);
    data.targetVersion = row.version;
    PluginDataTypeRecord record;
    record.entityType = row.code;
    AssignSharedName(record.name, "Stress");
    // The label starts as the entity text, so a text that is not translated, such as "Quad", comes
    // out unchanged.
    AssignSharedName(record.label, row.text);
    ClassifyPluginDataType(data, record, row.text, false);
    EXPECT_EQ(*record.label, row.label) << row.text;
    EXPECT_EQ(record.showLabel, row.show_label) << row.text;
  }
  _FEReaderPrivateData data(nullptr, "f", false);
  PluginDataTypeRecord history;
  // The suffix is cut from the name and lives on as the showTimeHistory flag.
  AssignSharedName(history.name, "Stress (Time History)");
  ClassifyPluginDataType(data, history, "", false);
  EXPECT_EQ(*history.name, "Stress");
  EXPECT_TRUE(history.showTimeHistory);
  EXPECT_FALSE(history.showLabel);
}

TEST(Records, ComplexAndTensorLayouts) {
  _FEReaderPrivateData plain(nullptr, "f", false);
  _FEReaderPrivateData tessaloom(nullptr, "f", true);
  // Uses a fresh record on each call, so component 0 is the magnitude and component 1 the phase.
  const auto names = [](_FEReaderPrivateData& data) {
    PluginDataTypeRecord record;
    PluginTocEntry entry;
    AddPluginComplexTocEntries(data, record, entry, "Displacement", "X", nullptr, 0, 0);
    AddPluginPhaseTocEntries(data, record, entry, "Displacement", "X", nullptr, 0, 1);
    return std::vector<std::string>{record.components[0].name, record.components[1].name};
  };
  EXPECT_THAT(names(plain), ElementsAre("MAG | Displacement", "PHA | Displacement"));
  EXPECT_THAT(names(tessaloom), ElementsAre("MagDisplacement", "PhDisplacement"));
  // The last constructor argument chose the short Mag and Ph prefixes; this flag brings the
  // separated form back.
  tessaloom.separatedMagnitudePrefix = true;
  EXPECT_THAT(names(tessaloom), ElementsAre("MAG | Displacement", "PHA | Displacement"));

  FEHistorySetCompReader set;
  for (const std::string& name : TensorComponentOrder()) {
    // Two components are left out of the set to see what the record does with them.
    if (name != "Intensity" && name != "Pressure") set.names.push_back(name);
  }
  set.names.push_back("Triaxiality");
  PluginDataTypeRecord record;
  PluginTocEntry entry;
  AddPluginTensorTocEntries(plain, record, entry, set, "top", 3);
  // Left-out components keep their place in the record with kNoEntry as index, so positions do not
  // shift. A name outside the fixed order, here Triaxiality, follows after it at 13.
  ASSERT_EQ(record.components.size(), 14u);
  EXPECT_EQ(record.components[0].name, "vonMises (top)");
  EXPECT_EQ(record.components[5].name, "Intensity (top)");
  EXPECT_EQ(record.components[5].index, kNoEntry);
  EXPECT_EQ(record.components[12].index, kNoEntry);
  EXPECT_EQ(record.components[13].name, "Triaxiality (top)");
  EXPECT_EQ(entry.setIndex, 3u);
  // The entry keeps the bare name; only the record's names carry the "(top)" suffix.
  EXPECT_EQ(entry.components[0].name, "vonMises");
  EXPECT_EQ(entry.components[0].index, 0u);
}

TEST(Records, RequestSearchAndMerging) {
  // The search notes in requestOrder whether the list is sorted: 2 for {5, 3, 9}, 1 for {3, 3, 9},
  // where equal neighbours do not count as disorder. An id that is not found gives the list's
  // size, so 4 gives 3, and 0 for an empty list.
  PluginDataTypeRecord unsorted;
  EXPECT_EQ(FindPluginRequestIndex(unsorted, {5, 3, 9}, 9), 2u);
  EXPECT_EQ(unsorted.requestOrder, 2u);
  PluginDataTypeRecord sorted;
  EXPECT_EQ(FindPluginRequestIndex(sorted, {3, 3, 9}, 4), 3u);
  EXPECT_EQ(sorted.requestOrder, 1u);
  EXPECT_EQ(FindPluginRequestIndex(sorted, {}, 4), 0u);

  auto holder = std::make_unique<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{4, 2});
  const std::vector<std::uint32_t> first{2, 5}, second{2, 4, 5}, third{2, 3};
  // True means the merged list holds more than the incoming one: {4, 2} with {2, 5} gives {2, 4,
  // 5}. Growth of the holder alone does not count, as {2} with {2, 3} becomes {2, 3} and answers
  // false.
  EXPECT_TRUE(MergeSortedIds(holder, &first));
  EXPECT_THAT(*holder, ElementsAre(2, 4, 5));
  EXPECT_FALSE(MergeSortedIds(holder, &second));
  holder = std::make_unique<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{2});
  EXPECT_FALSE(MergeSortedIds(holder, &third));
  EXPECT_THAT(*holder, ElementsAre(2, 3));
  std::unique_ptr<std::vector<std::uint32_t>> none;
  // A null holder is given a list of its own with the incoming ids.
  EXPECT_FALSE(MergeSortedIds(none, &first));
  EXPECT_THAT(*none, ElementsAre(2, 5));

  NameList list{"a"};
  AppendUniqueShortString(list, "a");
  AppendUniqueShortString(list, "b");
  EXPECT_THAT(list, ElementsAre("a", "b"));

  // Code 10 has no name of its own, so the type reads "Unknown" and the prefix is an empty string,
  // not null.
  EXPECT_STREQ(EntityTypeName(10), "Unknown");
  EXPECT_STREQ(EntityTypePrefix(10, true), "");
  EXPECT_STREQ(EntityTypePrefix(1, true), "N");
  EXPECT_STREQ(EntityTypePrefix(9, false), "System ");
}

TEST(PrivateData, TargetVersionAndUnitsFollowTheSolver) {
  _FEReaderPrivateData recent(nullptr, "f", false);
  recent.targetVersion = 19.1;
  EXPECT_TRUE(recent.HasTargetVersion());
  EXPECT_EQ(recent.GetTargetVersion(), 19.1);
  _FEReaderPrivateData old(nullptr, "f", false);
  // The limit lies between 19.0 and 19.1: 19.0 counts as no target version and reads back as 0.0.
  old.targetVersion = 19.0;
  EXPECT_FALSE(old.HasTargetVersion());
  EXPECT_EQ(old.GetTargetVersion(), 0.0);
  EXPECT_FALSE(old.IsUnitSystemKnown());
  EXPECT_TRUE(old.RequestAbort());
  EXPECT_TRUE(old.IsAbortRequested());
}

}  // namespace
}  // namespace quarion::results
