/*
 * Exercises the instance that holds the attributes of one keyword: values sorted into tables by
 * kind (scalar or array) and type, with a header, title, parameters and sub-objects around them.
 * Values go in by name and are read back by name or by position, and a position holds only until
 * an attribute before it is removed. Instances can be made alone, with room for their first
 * values, or in the slot of a slab, and many tests do the same work on several of these and demand
 * equal results. Others copy, move or free an instance and then read what should have survived.
 */
#include "reader/instance/pre_object.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quarion {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr TableKind kScalar = TableKind::kScalar;
constexpr TableKind kArray = TableKind::kArray;

// A name is unique only within one table, so X can be a float, an int and an int array at once.
// The return value tells whether the name was already in that table: false for the first int X,
// true for the second, which overwrites 3 with 4.
TEST(PreObject, KeepsANameApartInEveryTable) {
  NOXPreObject part("/PART", {}, "body", 5, 0);
  EXPECT_FALSE(part.AddFloatValue("X", 1.5));
  EXPECT_FALSE(part.AddIntValue("X", 3));
  EXPECT_TRUE(part.AddIntValue("X", 4));
  part.AddIntArray("X", 2);

  EXPECT_EQ(part.GetNbValues(kScalar, TableType::kInt), 1);
  EXPECT_EQ(part.GetIntValue("X"), 4);
  EXPECT_EQ(part.GetFloatValue("X"), 1.5);
  // The float X was added first, but the int table is asked before the float one, so int is the
  // answer.
  EXPECT_EQ(part.FindValueType(kScalar, "X"), TableType::kInt);
  EXPECT_EQ(part.FindValueType(kScalar, "x"), TableType::kNone);
  EXPECT_EQ(part.GetIntArrayValue(0, 0), 0);
  EXPECT_EQ(part.GetIntArrayValue(0, -1), 4) << "a negative row reads the scalar";
}

// FindAnywhere must give the same place as a plain search through the tables in the order of
// kTableKinds and kTableTypes. The test carries out that slow search itself and compares the two.
TEST(PreObject, FindsANameWhereTheTablesAskedInTurnWould) {
  NOXPreObject part("/PART", {}, "body", 5, 0);
  part.AddStringValue("T", "title");
  part.AddFloatValue("X", 1.5);
  part.AddUIntValue("Y", 2);
  // Y is added as unsigned first and as int second, and A as references before bools. The order of
  // adding must not decide which is found, only the order of the tables.
  part.AddIntValue("Y", 1);
  part.AddObjectValueById("P", "/PROP", 3);
  part.AddFloatArray("X", 1);
  part.AddObjectArray("A", 2);
  part.AddBoolArray("A", 1);
  for (const std::string_view name : {"T", "X", "Y", "P", "A", "Z", ""}) {
    AttributeTables::Place wanted;
    for (const TableKind kind : kTableKinds) {
      for (const TableType type : kTableTypes) {
        const int position = part.GetIndex(kind, type, name);
        // Only the first hit counts; later tables that hold the same name are passed over. For "Z"
        // and the empty name nothing is ever set, so the default place is expected.
        if (position < 0 || wanted.kind != TableKind::kNone) continue;
        wanted = {kind, type, position};
      }
    }
    const AttributeTables::Place found = part.FindAnywhere(name);
    EXPECT_EQ(found.kind, wanted.kind) << name;
    EXPECT_EQ(found.type, wanted.type) << name;
    EXPECT_EQ(found.position, wanted.position) << name;
  }
  EXPECT_EQ(part.FindAnywhere("Y").type, TableType::kInt) << "the first type of the kind";
  EXPECT_EQ(part.FindAnywhere("A").type, TableType::kBool);
}

// Enough names that many share a bit of the mask of names held, each added in one of the ways a
// name gets into an instance; every one must be found after a copy, a clearing that keeps the
// names and the removal of others, and no other.
TEST(PreObject, FindsEveryNameItHoldsHoweverItCameThere) {
  // The remainder of i by 4 picks one of four ways in: a float, an int array, a list made by
  // EditArray, or a reference. F5, for instance, becomes an int array.
  NOXPreObject source("/MAT", {}, {}, 1, 0);
  std::vector<std::string> names;
  for (int i = 0; i < 150; ++i) {
    const std::string& name = names.emplace_back("F" + std::to_string(i));
    switch (i % 4) {
      case 0: source.AddFloatValue(name, i); break;
      case 1: source.AddIntArray(name, 1); break;
      case 2: source.EditArray<std::string>(name).push_back("text"); break;
      case 3: source.AddObjectValueById(name, "/PART", i); break;
    }
  }
  NOXPreObject copy("/MAT", {}, {}, 2, 0);
  copy.CopyFrom(source);
  // Clearing with the names kept empties the values but must leave each name findable.
  copy.ClearValues(/*keep_names=*/true);
  // The multiples of 20 are also multiples of 4, so each name removed here was added as a float.
  for (int i = 0; i < 150; i += 20) copy.RemoveValue(kScalar, TableType::kFloat, names[i]);

  for (int i = 0; i < 150; ++i) {
    const AttributeTables::Place place = copy.FindAnywhere(names[i]);
    if (i % 20 == 0) {
      EXPECT_EQ(place.kind, TableKind::kNone) << names[i];
      continue;
    }
    EXPECT_NE(place.kind, TableKind::kNone) << names[i];
    EXPECT_GE(copy.GetIndex(place.kind, place.type, names[i]), 0) << names[i];
    EXPECT_EQ(copy.GetValueName(place.kind, place.type, place.position), names[i]);
  }
  // Near misses: one number past the last, another case, a bare prefix and the empty name. A bit
  // shared with a held name in the mask must not be enough for a hit.
  for (const std::string_view absent : {"F150", "f1", "F", ""}) {
    EXPECT_EQ(copy.FindAnywhere(absent).kind, TableKind::kNone) << absent;
  }
}

TEST(PreObject, MissesReadAsZeroAndStoreNothing) {
  NOXPreObject part("/PART", {}, {}, 0, 0);
  const int array = part.AddFloatArray("A", 2);

  // A text asked for by name comes back as a pointer, null when missing. Asked for by position it
  // gives an empty text instead.
  EXPECT_EQ(part.GetStringValue("missing"), nullptr);
  EXPECT_EQ(part.GetStringValueAt(-1), "");
  EXPECT_EQ(part.GetObjectAux(-1), 0u);
  // The array has rows 0 and 1, so row 2 is the first one past its end.
  EXPECT_EQ(part.GetFloatArrayValue(array, 2), 0);
  EXPECT_EQ(part.GetValueName(kArray, TableType::kFloat, 1), "");
  EXPECT_EQ(part.GetIndex(TableKind::kNone, TableType::kFloat, "A"), -1);

  const double run[] = {1, 2};
  // Two elements from row 1 would need three rows. The whole run is refused, not written as far as
  // it fits: row 1 is still 0 at the end.
  EXPECT_FALSE(part.SetElements<double>("A", 1, run));
  EXPECT_FALSE(part.SetFloatArrayValue("A", 2, 1));
  EXPECT_FALSE(part.SetFloatArrayValue("B", 0, 1));
  // No int was ever added, so position 0 does not exist and the setter must not create it.
  EXPECT_FALSE(part.SetIntValueAt(0, 1));
  EXPECT_THAT(part.GetArray<double>("A"), ElementsAre(0, 0));
}

TEST(PreObject, ArraysKeepTheirElementsWhenResized) {
  NOXPreObject set("/SET", {}, {}, 1, 0);
  const int position = set.AddIntArray("A", 3);
  const int run[] = {7, 8};
  ASSERT_TRUE(set.SetElements<int>("A", 1, run));

  // Adding an array under a name it already has resizes it in place. The position stays the same,
  // the old elements stay, and the new rows are 0.
  EXPECT_EQ(set.AddIntArray("A", 5), position);
  EXPECT_THAT(set.GetArray<int>("A"), ElementsAre(0, 7, 8, 0, 0));
  set.ResizeArray(TableType::kInt, "A", 2);
  EXPECT_THAT(set.GetArray<int>("A"), ElementsAre(0, 7));
}

TEST(PreObject, ScalarReferencesAreReplacedAndElementsAmended) {
  NOXPreObject part("/PART", {}, {}, 1, 0);
  // The type is passed as a temporary string that is gone after this statement, so the instance
  // cannot just point at the caller's characters.
  part.AddObjectValueById("MID", std::string("MATERIAL"), 7);
  EXPECT_EQ(part.GetObjectType(0), "MATERIAL") << "the type outlives the caller's text";
  // On a scalar the new name replaces the whole reference, so the id 7 falls back to 0.
  part.SetObjectValueByNameAt(0, "MATERIAL", "steel", 0);
  EXPECT_EQ(part.GetObjectId(0), 0u);
  EXPECT_EQ(part.GetObjectName(0), "steel");

  part.AddObjectArray("IDS", 3);
  part.SetObjectArrayValueByName("IDS", 0, "NODE", "tip", 2);
  // On an array element only the id changes: the name "tip" set just before stays beside the 9.
  // This is the difference from the scalar above.
  part.SetObjectArrayValueById("IDS", 0, "NODE", 9);
  part.SetObjectArrayValueById("IDS", 1, "SETS", 4);
  EXPECT_EQ(part.GetObjectArrayName(0, 0), "tip");
  EXPECT_EQ(part.GetObjectArrayId(0, 0), 9u);
  EXPECT_EQ(part.GetObjectArrayType(0, 1), "SETS");
  // Row 2 was never set and reads as an empty type with kNoAux.
  EXPECT_EQ(part.GetObjectArrayType(0, 2), "");
  EXPECT_EQ(part.GetObjectArrayAux(0, 2), kNoAux);
}

// References own no text, so their tables are freed without a look at them: a name must still
// read as it was set through copies, moves, renames (from a view of the name itself) and the
// end of the instance that held it, in scalars and arrays alike.
TEST(PreObject, ReferenceNamesReadAsSetThroughCopiesRenamesAndTheirInstanceEnd) {
  const std::string long_name(80, 'n');
  InstanceSlab slab;
  PreObjectPtr part = CreatePreObjectIn(slab, {}, "/PART", "*PART", {}, 1);
  part->AddObjectValueByName("MID", "/MAT", long_name);
  part->AddObjectArray("SETS", 2);
  part->SetObjectArrayValueByName("SETS", 1, "/GRNOD", "left side");

  // A reference is copied out by value here, from a scalar and from an array, to be read after the
  // instance is gone.
  ObjectRef kept = part->Get<ObjectRef>("MID");
  const ObjectRef element = part->GetArrayAt<ObjectRef>(0)[1];
  const NOXPreObject copy = *part;
  // The new name is a view into the old one, so the setter must take it in before it lets the old
  // name go. Of the 80 characters the last 40 remain.
  part->SetObjectValueByNameAt(0, "/MAT", std::string_view(part->GetObjectName(0)).substr(40));
  EXPECT_EQ(part->GetObjectName(0), long_name.substr(40));
  part->SetObjectArrayValueByName("SETS", 1, "/GRNOD", part->GetObjectArrayName(0, 1));
  EXPECT_EQ(part->GetObjectArrayName(0, 1), "left side");
  // The last handle goes here, and the instance with it. What is read below comes from the copies
  // alone.
  part.reset();

  EXPECT_EQ(kept.name(), long_name);
  EXPECT_EQ(element.name(), "left side");
  EXPECT_EQ(copy.GetObjectName(0), long_name);
  EXPECT_EQ(copy.GetObjectArrayName(0, 1), "left side");
  EXPECT_EQ(copy.GetObjectArrayName(0, 0), "");
  // An empty name clears the name but leaves the type.
  kept.SetByName("/MAT", "", 0);
  EXPECT_EQ(kept.name(), "");
  EXPECT_EQ(kept.type(), "/MAT");
}

// A reader reserves for the next instance of a keyword what the last one held.
TEST(PreObject, TableSizesCountEachTableAndRoomChangesNoValue) {
  NOXPreObject last("/PART", {}, {}, 1, 0);
  last.Add<int>("PID", 1);
  last.Add<int>("MID", 2);
  last.Add<std::string>("TITLE", "body");
  last.EditArray<double>("THICK") = {1.5, 2.5};
  // The twelve counts are six types of scalars followed by the same six as arrays: bool, int,
  // unsigned, float, text, reference. Two ints stand at 1, the text at 4 and the float array at 6
  // + 3 = 9.
  EXPECT_THAT(last.GetTableSizes(), ElementsAre(0, 2, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0));

  NOXPreObject next("/PART", {}, {}, 2, 0);
  next.ReserveTables(last.GetTableSizes());
  // Reserved room is not content: the counts stay 0 and PID, which only the last instance held,
  // reads as 0.
  EXPECT_THAT(next.GetTableSizes(), testing::Each(0));
  EXPECT_EQ(next.Get<int>("PID"), 0);
  // MID was the second int of the last instance and is the first here, so the room must not fix
  // which name goes where.
  next.Add<int>("MID", 7);
  next.AddFloatArray("THICK", 1);
  EXPECT_EQ(next.Get<int>("MID"), 7);
  EXPECT_THAT(next.GetArray<double>("THICK"), ElementsAre(0.0));
  EXPECT_THAT(next.GetTableSizes(), ElementsAre(0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0));
}

// The room behind an instance holds its first values in place; what outgrows it, is removed from
// it, copied out of it or cleared must read as it does in an instance of tables of its own.
TEST(PreObject, AnInstanceMadeWithRoomReadsAsOneWithout) {
  const std::string long_text(64, 'w');  // on the heap, so a bad move of a string shows
  // Written to cross the limits of the room set below: four ints where two fit, two texts where
  // one fits, and a second array of references where there is room for one. Removing MID then
  // closes a gap among ints that have already outgrown the room.
  const auto fill = [&](NOXPreObject& part) {
    for (const char* name : {"PID", "MID", "SID", "EOS"}) part.AddIntValue(name, name[0]);
    part.AddFloatValue("T", 1.5);
    part.AddStringValue("HEAD", long_text);
    part.AddStringValue("TAIL", long_text + "!");
    part.AddObjectValueById("F", "/FUNCT", 4);
    part.AddObjectValueByName("G", "/GRNOD", "left side");
    part.AddUIntValue("U", 9);
    part.AddBoolValue("FLAG", true);
    part.EditArray<double>("THICK") = {1.5, 2.5};
    part.AddIntArray("IA", 2);
    part.AddObjectArray("NODES", 3);
    const uint32_t nodes[] = {4, 5, 6};
    part.SetObjectArrayValuesById("NODES", 0, "/NODE", nodes);
    part.AddObjectArray("SETS", 1);
    part.RemoveValue(kScalar, TableType::kInt, "MID");
  };
  // Gathers values, positions and table sizes in one tuple, so that instances made in different
  // ways compare with a single ==. MID is read although it was removed, since a miss has to look
  // the same in both.
  const auto values = [](const NOXPreObject& part) {
    return std::tuple(part.GetTableSizes(), part.GetIntValue("PID"), part.GetIntValue("EOS"),
                      part.GetIntValue("MID"), part.IndexOf<int>("SID"), part.GetFloatValue("T"),
                      part.Get<std::string>("HEAD"), part.Get<std::string>("TAIL"),
                      part.Get<ObjectRef>("F").id(), part.Get<ObjectRef>("G").name(),
                      part.GetUIntValue("U"), part.GetBoolValue("FLAG"),
                      part.GetArray<double>("THICK"), part.GetArray<int>("IA").size(),
                      part.GetObjectArrayId(part.ArrayIndexOf<ObjectRef>("NODES"), 2),
                      part.ArrayIndexOf<ObjectRef>("SETS"));
  };
  // The yardstick: the same steps on an instance without room.
  NOXPreObject plain("/PART", {}, {}, 1, 0);
  fill(plain);
  AttributeTables::TableSizes room{};
  room[1] = 2;  // ints
  room[3] = 1;  // reals
  room[4] = 1;  // texts
  room[5] = 3;  // references
  room[0] = room[2] = 1;  // a flag and an unsigned
  room[6 + 3] = 1;        // arrays of reals
  room[6 + 5] = 1;        // arrays of references, which a second outgrows
  const PreObjectPtr roomy = CreatePreObjectWithRoom(room, "/PART", "*PART");
  fill(*roomy);
  EXPECT_EQ(values(*roomy), values(plain));
  EXPECT_EQ(roomy->GetInputFullType(), "*PART");

  NOXPreObject copy("/PART", {}, {}, 0, 0);
  // Copied in both directions, out of an instance with room and into one, because the values
  // change their kind of storage on the way.
  copy.CopyFrom(*roomy);
  const PreObjectPtr roomy_copy = CreatePreObjectWithRoom(room, "/PART", "*PART");
  roomy_copy->CopyFrom(plain);
  EXPECT_EQ(values(copy), values(plain));
  EXPECT_EQ(values(*roomy_copy), values(plain));

  roomy->ClearValues(/*keep_names=*/true);
  EXPECT_EQ(roomy->Get<std::string>("TAIL"), "");
  // With MID removed the ints are PID, SID and EOS, so EOS stands at 2. Clearing with the names
  // kept must not change that.
  EXPECT_EQ(roomy->IndexOf<int>("EOS"), 2);
  roomy->ClearValues(/*keep_names=*/false);
  // After a full clear the same steps must work once more, with the room already used and
  // outgrown.
  fill(*roomy);
  EXPECT_EQ(values(*roomy), values(plain));
}

// The rare tables (flags, unsigned values, arrays) start in the room of the instance's slot when
// its keyword held them. A copy or a move of the tables keeps its values after the slot was freed
// and given to the next instance.
TEST(PreObject, ACopyOfTablesStartedInASlotOutlivesTheSlot) {
  AttributeTables::TableSizes sizes{};
  sizes[0] = sizes[2] = 1;  // a flag and an unsigned value
  sizes[6 + 5] = 1;         // an array of references
  const auto fill = [](NOXPreObject& set, uint32_t first) {
    set.AddBoolValue("FLAG", first % 2 == 1);
    set.AddUIntValue("U", first);
    set.AddObjectArray("NODES", 2);
    const uint32_t nodes[] = {first, first + 1};
    set.SetObjectArrayValuesById("NODES", 0, "/NODE", nodes);
  };
  const auto values = [](const NOXPreObject& set) {
    // The position is looked up by name each time, as it belongs to the instance and not to the
    // keyword.
    const int nodes = set.ArrayIndexOf<ObjectRef>("NODES");
    return std::tuple(set.GetBoolValue("FLAG"), set.GetUIntValue("U"),
                      set.GetObjectArrayId(nodes, 0), set.GetObjectArrayId(nodes, 1),
                      set.GetTableSizes());
  };
  InstanceSlab slab;
  PreObjectPtr lent = CreatePreObjectIn(slab, sizes, "/GRNOD", "*SET_NODE_LIST", {}, 1);
  fill(*lent, 7);
  // Taken before the move, since afterwards the moved-from instance is no longer a source for
  // comparison.
  const auto expected = values(*lent);
  const NOXPreObject copied(*lent);
  NOXPreObject moved(std::move(*lent));
  // Frees the slot while the copy and the moved instance live on. If either still pointed into it,
  // the fill with 100 below would show in their values.
  lent.reset();
  // The freed slot goes to the next instance of its size, which writes over it.
  const PreObjectPtr next = CreatePreObjectIn(slab, sizes, "/GRNOD", "*SET_NODE_LIST", {}, 2);
  fill(*next, 100);
  EXPECT_EQ(values(copied), expected);
  EXPECT_EQ(values(moved), expected);
  EXPECT_EQ(std::get<1>(values(*next)), 100u);

  // Assigned over, tables in a slot let their room go and keep only what they took.
  *next = copied;
  EXPECT_EQ(values(*next), expected);
}

// A position is not a lasting handle: with B gone, D moves from 2 to 1. The values are the
// character codes of the names, so a value that stayed behind would be noticed.
TEST(PreObject, RemovalMovesLaterAttributesDown) {
  NOXPreObject part("/PART", {}, {}, 1, 0);
  for (const char* name : {"A", "B", "D"}) part.AddIntValue(name, name[0]);
  part.RemoveValue(kScalar, TableType::kInt, "B");
  EXPECT_EQ(part.IndexOf<int>("B"), -1);
  EXPECT_EQ(part.IndexOf<int>("D"), 1);
  EXPECT_EQ(part.GetIntValueAt(1), 'D');
}

// The instances of a keyword share the names of their numbers: what one adds, removes or sets must
// never show in another, whatever order each took its names in.
TEST(PreObject, InstancesThatShareTheirNamesKeepTheirOwnValues) {
  // The ids 1, 2 and 3 go into the values, so a number read from the wrong instance is recognised
  // at once. The first two take their names in the same order, the third in the opposite one.
  NOXPreObject first("/MAT", {}, {}, 1, 0);
  NOXPreObject second("/MAT", {}, {}, 2, 0);
  NOXPreObject reversed("/MAT", {}, {}, 3, 0);
  for (NOXPreObject* material : {&first, &second}) {
    const double id = material->GetId();
    material->AddFloatValue("RHO", id);
    material->AddBoolValue("CURVE", true);
    material->AddFloatValue("E", 10 * id);
    material->AddIntValue("OPT", static_cast<int>(id));
    material->AddUIntValue("FLAG", 7);
  }
  reversed.AddIntValue("OPT", 3);
  reversed.AddFloatValue("E", 30.0);
  reversed.AddFloatValue("RHO", 3.0);

  // Leaves the shared order: in the second instance E moves down to 0 and PR follows at 1. The
  // first must still find RHO at 0 and E at 1, and must not know PR.
  second.RemoveValue(kScalar, TableType::kFloat, "RHO");
  second.AddFloatValue("PR", 0.3);
  first.SetIntValueAt(0, -1);

  EXPECT_EQ(first.GetFloatValue("RHO"), 1.0);
  EXPECT_EQ(first.GetFloatValueAt(1), 10.0);
  EXPECT_EQ(first.GetIntValue("OPT"), -1);
  EXPECT_TRUE(first.GetBoolValue("CURVE"));
  EXPECT_EQ(first.GetUIntValue("FLAG"), 7u);
  EXPECT_EQ(first.IndexOf<double>("PR"), -1);

  EXPECT_EQ(second.IndexOf<double>("RHO"), -1);
  EXPECT_EQ(second.GetValueName(kScalar, TableType::kFloat, 0), "E");
  EXPECT_EQ(second.GetFloatValueAt(0), 20.0);
  EXPECT_EQ(second.GetFloatValue("PR"), 0.3);
  EXPECT_EQ(second.GetIntValue("OPT"), 2);
  EXPECT_EQ(second.GetUIntValue("FLAG"), 7u);

  // Here E was added before RHO, so the positions are swapped compared with the first instance.
  EXPECT_EQ(reversed.GetValueName(kScalar, TableType::kFloat, 0), "E");
  EXPECT_EQ(reversed.GetFloatValueAt(1), 3.0);
  EXPECT_EQ(reversed.GetNbValues(kScalar, TableType::kBool), 0);
  EXPECT_EQ(reversed.FindAnywhere("OPT").type, TableType::kInt);
}

// A row stays only if its reference is set. The ids 4, 0, 9 keep rows 0 and 2, so N drops from 3
// to 2 and the lists named alongside lose the same middle row.
TEST(PreObject, CompactsRowsWithoutAReference) {
  NOXPreObject table("/TABLE", {}, {}, 1, 0);
  table.AddIntValue("N", 3);
  table.AddObjectArray("F", 3);
  const uint32_t ids[] = {4, 0, 9};
  ASSERT_TRUE(table.SetObjectArrayValuesById("F", 0, "FUNCT", ids));
  table.EditArray<std::string>("S") = {"a", "b", "c"};
  table.EditArray<bool>("B") = {false, false, true};

  // The lists to be cut along are given by name whatever their type; a name that the instance does
  // not hold is passed over.
  const std::string_view others[] = {"S", "missing", "B"};
  table.CompactRowsByObjectArray("F", "N", others);

  EXPECT_EQ(table.GetIntValue("N"), 2);
  EXPECT_EQ(table.GetArraySize(TableType::kObject, 0), 2);
  EXPECT_EQ(table.GetObjectArrayId(0, 1), 9u);
  EXPECT_THAT(table.GetArray<std::string>("S"), ElementsAre("a", "c"));
  EXPECT_THAT(table.GetArray<bool>("B"), ElementsAre(false, true));
}

// The numbers are set after the tree is built and have to travel down it, to the nested row on the
// second level too. The type code goes only to those of a /SUBOBJECT type: the curve gets the
// secondary number 9 but keeps type code 0.
TEST(PreObject, HeaderNumbersReachTheSubObjects) {
  NOXPreObject material("/MAT/LAW2", {}, {}, 1, 0);
  NOXPreObject& add_on = material.AddSubObject(CreatePreObject("/SUBOBJECT/HEAT", {}, {}, 5));
  NOXPreObject& nested = add_on.AddSubObject(CreatePreObject("/SUBOBJECT/ROW"));
  NOXPreObject& curve = material.AddSubObject(CreatePreObject("/FUNCT", {}, {}, 5));

  material.SetIncludeId(7);
  material.SetSubmodelId(8);
  material.SetSecondaryNumber(9);
  material.SetTypeCode(16);

  EXPECT_EQ(nested.GetIncludeId(), 7u);
  EXPECT_EQ(nested.GetSubmodelId(), 8u);
  EXPECT_EQ(curve.GetSecondaryNumber(), 9u);
  EXPECT_EQ(nested.GetTypeCode(), 16);
  EXPECT_EQ(curve.GetTypeCode(), 0);
  // The add-on and the curve both have id 5; the one added first is found.
  EXPECT_EQ(material.FindSubObjectById(5), &add_on);
}

// An LS-DYNA instance's keyword line is its keyword, kept once for both: renaming the keyword
// must leave the line as it was read.
TEST(PreObject, TheKeywordLineStaysWhenTheKeywordIsRenamed) {
  NOXPreObject material("/MAT/LAW2", "*MAT_PLASTIC_KINEMATIC_TITLE", {}, 1, 0);
  // The line is the same text as the keyword at this moment, which is the case where one text can
  // serve both. The rename that follows has to part them.
  material.SetAuxString("*MAT_PLASTIC_KINEMATIC_TITLE");
  material.SetInputFullType("*MAT_PLASTIC_KINEMATIC");
  EXPECT_EQ(material.GetAuxString(), "*MAT_PLASTIC_KINEMATIC_TITLE");
  EXPECT_EQ(material.GetInputFullType(), "*MAT_PLASTIC_KINEMATIC");

  NOXPreObject copy = material;
  // The same on a copy, whose line is first made equal to its present keyword. Renaming that
  // keyword must change neither the copy's line nor anything in the original.
  copy.SetAuxString("*MAT_PLASTIC_KINEMATIC");
  copy.SetInputFullType("/MAT/LAW2");
  EXPECT_EQ(copy.GetAuxString(), "*MAT_PLASTIC_KINEMATIC");
  copy.SetAuxString("/MAT/LAW2/1");
  EXPECT_EQ(copy.GetAuxString(), "/MAT/LAW2/1");
  EXPECT_EQ(material.GetAuxString(), "*MAT_PLASTIC_KINEMATIC_TITLE");
}

// The instances of one keyword share their keywords and what their descriptor gives: what one of
// them is given, in any order and however often it changes, is its own alone.
TEST(PreObject, InstancesOfAKeywordChangeTheirHeaderAlone) {
  struct Header {
    int code;
    uint32_t number;
    uint16_t id_pool;
  };
  // Entries 0 and 3 are equal, 1 differs from them only in the id pool and 4 only in the code, so
  // mixing up two neighbours would show. The zeros of entry 2 must be kept as well.
  const Header headers[] = {{3, 4, 5}, {3, 4, 6}, {0, 0, 0}, {3, 4, 5}, {7, 4, 5}};
  std::vector<PreObjectPtr> materials;
  for (const Header& header : headers) {
    const PreObjectPtr& material =
        materials.emplace_back(CreatePreObject("/MAT/LAW2", "*MAT_PLASTIC_KINEMATIC"));
    // The three are set one at a time, so an instance passes through states that others have held
    // for a while or still hold.
    material->SetDescriptorNumber(header.number);
    material->SetDescriptorShort(header.id_pool);
    material->SetDescriptorCode(header.code);
  }
  materials[1]->SetKernelFullType("/MAT/LAW36");
  materials[2]->SetInputFullType("*MAT_ELASTIC");
  for (size_t each = 0; each < materials.size(); ++each) {
    const NOXPreObject& material = *materials[each];
    EXPECT_EQ(material.GetDescriptorCode(), headers[each].code) << each;
    EXPECT_EQ(material.GetDescriptorNumber(), headers[each].number) << each;
    EXPECT_EQ(material.GetDescriptorShort(), headers[each].id_pool) << each;
    EXPECT_EQ(material.GetKernelFullType(), each == 1 ? "/MAT/LAW36" : "/MAT/LAW2") << each;
    EXPECT_EQ(material.GetInputFullType(), each == 2 ? "*MAT_ELASTIC" : "*MAT_PLASTIC_KINEMATIC")
        << each;
  }
  // Compares addresses, not texts: both must return the very same string, although their
  // descriptor codes differ.
  EXPECT_EQ(&materials[0]->GetInputFullType(), &materials[4]->GetInputFullType());

  // An instance made without any type still answers each header question, with empty texts and
  // zeros.
  const PreObjectPtr bare = CreatePreObject({});
  EXPECT_EQ(bare->GetKernelFullType(), "");
  EXPECT_EQ(bare->GetDescriptorCode(), 0);
  EXPECT_EQ(bare->GetTypeAttributeValue(), 0u);
}

TEST(PreObject, TheFirstParameterOfAFieldStaysUntilReplaced) {
  NOXPreObject material("/MAT/LAW1", {}, {}, 1, 0);
  // For row 0 the first call wins, so the second loses its name P2 and its minus sign alike. The
  // empty name for row 1 leaves a sign without a parameter.
  material.SetAttributeParameter("P1", "E", 0);
  material.SetAttributeParameter("P2", "E", 0, true);
  material.SetAttributeParameter("", "E", 1, true);
  // Starts as true so that the false expected below must have been written by the call.
  bool negated = true;
  EXPECT_EQ(material.GetAttributeParameter("E", 0, &negated), "P1");
  EXPECT_FALSE(negated);
  EXPECT_FALSE(material.IsAttributeParameterized("E", 1));
  EXPECT_TRUE(material.IsAttributeParameterNegated("E", 1));
  // A sign given before the parameter is the field's, and one given after it changes nothing.
  material.SetAttributeParameter("P3", "E", 1, false);
  material.SetAttributeParameter("", "E", 0, true);
  EXPECT_EQ(material.GetAttributeParameter("E", 1, &negated), "P3");
  EXPECT_TRUE(negated);
  EXPECT_FALSE(material.IsAttributeParameterNegated("E", 0));
  // Replacing with an empty name removes the field together with its sign.
  material.ReplaceAttributeParameter("", "E", 1);
  EXPECT_FALSE(material.IsAttributeParameterNegated("E", 1));

  // The new name is the one the field already holds, so it must survive the removal of the old
  // entry. Unlike Set, Replace also takes over the new sign.
  material.ReplaceAttributeParameter(material.GetAttributeParameter("E", 0), "E", 0, true);
  EXPECT_EQ(material.GetAttributeParameter("E", 0, &negated), "P1");
  EXPECT_TRUE(negated);
  material.ReplaceAttributeParameter("", "E", 0);
  EXPECT_THAT(material.GetAttributeParameters(), IsEmpty());

  material.SetIdParameterName("  abc ");
  // Blanks around the id parameter are trimmed, and a later empty name does not erase the one
  // already there.
  material.SetIdParameterName("");
  EXPECT_EQ(material.GetIdParameterName(), "abc");
}

// The copy takes the id, title, parameters and sub-objects of the source but keeps its own kernel
// type and unit. An attribute only the target has (B) stays; one that both have (D) is replaced as
// a whole, so three elements become two and are not merged row by row.
TEST(PreObject, CopyMergesValuesAndOutlivesItsSource) {
  NOXPreObject copy("/MAT/LAW1", {}, "old", 1, 3);
  copy.EditArray<int>("B") = {5};
  copy.EditArray<double>("D") = {9, 9, 9};
  {
    NOXPreObject source("/MAT/LAW2", {}, "new", 2, 4);
    source.EditArray<double>("D") = {1, 2};
    source.AddObjectValueByName("F", "FUNCT", "ramp");
    source.SetAttributeParameter("P", "D", 1, true);
    source.AddSubObject(CreatePreObject("/SUBOBJECT/HEAT", {}, "heat"));
    copy.CopyFrom(source);
  }
  // Copying onto itself must be harmless: clearing the target first would lose the values, and
  // appending would leave two sub-objects instead of one.
  copy.CopyFrom(copy);

  EXPECT_EQ(copy.GetKernelFullType(), "/MAT/LAW1");
  EXPECT_EQ(copy.GetUnitId(), 3u);
  EXPECT_EQ(copy.GetId(), 2u);
  EXPECT_EQ(copy.GetTitle(), "new");
  EXPECT_THAT(copy.GetArray<int>("B"), ElementsAre(5));
  EXPECT_THAT(copy.GetArray<double>("D"), ElementsAre(1, 2));
  EXPECT_EQ(copy.GetObjectName(0), "ramp");
  EXPECT_EQ(copy.GetAttributeParameter("D", 1), "P");
  EXPECT_TRUE(copy.IsAttributeParameterNegated("D", 1));
  ASSERT_EQ(copy.GetSubObjects().size(), 1u);
  EXPECT_EQ(copy.GetSubObjects()[0]->GetTitle(), "heat");
}

TEST(PreObject, ClearingKeepsOrDropsTheNames) {
  NOXPreObject part("/PART", {}, "body", 1, 0);
  part.AddObjectValueById("MID", "MATERIAL", 7, 3);
  part.AddStringValue("S", "text");
  part.AddIntArray("A", 4);
  part.SetAttributeParameter("P", "MID", -1);
  part.SetIdParameterName("ID");
  part.AddSubObject(CreatePreObject("/SUBOBJECT/ROW"));

  // With the names kept, values go back to empty but their places stay: MID still has position 0
  // and even its aux 3, and the array A exists with no rows. The parameters of fields and the
  // sub-objects go; the id parameter stays.
  part.ClearValues(true);
  EXPECT_EQ(part.GetObjectId(0), 0u);
  EXPECT_EQ(part.GetObjectAux(0), 3u);
  EXPECT_THAT(part.GetStringValue("S"), testing::Pointee(IsEmpty()));
  EXPECT_EQ(part.ArrayIndexOf<int>("A"), 0);
  EXPECT_THAT(part.GetArray<int>("A"), IsEmpty());
  EXPECT_FALSE(part.IsAttributeParameterized("MID", -1));
  EXPECT_THAT(part.GetSubObjects(), IsEmpty());
  EXPECT_TRUE(part.HasIdParameter());

  // Without the names the attributes themselves are gone, so a lookup no longer finds a table.
  part.ClearValues(false);
  EXPECT_EQ(part.FindValueType(kScalar, "MID"), TableType::kNone);
  EXPECT_EQ(part.FindValueType(kArray, "A"), TableType::kNone);
}

/// Table sizes with `count` ints and as many texts.
AttributeTables::TableSizes IntsAndTexts(uint8_t count) {
  AttributeTables::TableSizes sizes{};
  sizes[1] = sizes[4] = count;
  return sizes;
}

// Int and text share the name A0, A1 and so on, and both follow from the seed, so a check needs
// only the count and the seed. With seed 3, A2 holds 5 and forty times the letter f.
void FillIntsAndTexts(NOXPreObject& instance, int count, int seed) {
  for (int at = 0; at < count; ++at) {
    const std::string name = "A" + std::to_string(at);
    instance.AddIntValue(name, seed + at);
    instance.AddStringValue(name, std::string(40, static_cast<char>('a' + (seed + at) % 26)));
  }
}

bool HoldsIntsAndTexts(const NOXPreObject& instance, int count, int seed) {
  for (int at = 0; at < count; ++at) {
    const std::string name = "A" + std::to_string(at);
    if (instance.GetIntValue(name) != seed + at ||
        instance.Get<std::string>(name) != std::string(40, static_cast<char>('a' + (seed + at) % 26)))
      return false;
  }
  // The count is compared too, so that an instance with extra ints does not pass.
  return instance.GetNbValues(kScalar, TableType::kInt) == count;
}

TEST(PreObject, InstancesOfASlabLieSideBySideAndOutliveIt) {
  std::vector<PreObjectPtr> kept;
  PreObjectPtr large;
  {
    InstanceSlab slab;
    // Small, roomy (in and past their room) and larger than any slot of a block.
    for (const int count : {0, 3, 3, 3, 8, 200}) {
      // The instance with 8 values is given room for only 3, so it outgrows its slot, while the
      // one with 200 gets room for all of them.
      const PreObjectPtr instance =
          CreatePreObjectIn(slab, IntsAndTexts(static_cast<uint8_t>(count == 8 ? 3 : count)),
                            "/PART", "*PART", "body", static_cast<uint32_t>(kept.size() + 1));
      FillIntsAndTexts(*instance, count, count);
      instance->AddSubObject(CreatePreObject("/SUBOBJECT/ROW", {}, {}, 1));
      kept.push_back(instance);
    }
    // A second handle to the largest instance, which keeps it alive after the vector is emptied.
    large = kept.back();
    // Elements 1, 2 and 3 were made with equal sizes. Equal gaps show that each took one slot of
    // the same length, right after the other.
    const auto distance = reinterpret_cast<const std::byte*>(kept[2].get()) -
                          reinterpret_cast<const std::byte*>(kept[1].get());
    EXPECT_GT(distance, 0) << "made in turn, the instances follow each other";
    EXPECT_LT(distance, 1024);
    EXPECT_EQ(reinterpret_cast<const std::byte*>(kept[3].get()) -
                  reinterpret_cast<const std::byte*>(kept[2].get()),
              distance);
    ASSERT_NE(slab.IfMade(), nullptr);
    EXPECT_GT(slab.IfMade()->HeapBytes(), 200u * 40);
  }
  // The owner let go: every instance keeps its values and sub-objects until the last goes.
  for (std::size_t at = 0; at + 1 < kept.size(); ++at) {
    // Repeats the counts of the loop above in the same order; the last instance, with 200, is
    // checked on its own further down.
    const int count = std::vector{0, 3, 3, 3, 8}[at];
    EXPECT_TRUE(HoldsIntsAndTexts(*kept[at], count, count)) << at;
    EXPECT_EQ(kept[at]->GetId(), at + 1);
    EXPECT_EQ(kept[at]->GetSubObjects().size(), 1u);
  }
  // By now the slab object is gone as well, so the remaining instance alone has to keep its memory
  // in place.
  kept.clear();
  EXPECT_TRUE(HoldsIntsAndTexts(*large, 200, 200));
  EXPECT_EQ(large->GetTitle(), "body");
}

TEST(PreObject, ASlabGivesTheSlotsOfRemovedInstancesToNewOnes) {
  InstanceSlab slab;
  const auto sizes = IntsAndTexts(2);
  std::vector<PreObjectPtr> alive;
  // Entities made and removed in turn, one of every ten kept: the slab stays within what it holds.
  for (int round = 0; round < 20000; ++round) {
    // The round is both the id and the seed of the values, which is why the id alone is enough to
    // check an instance at the end.
    alive.push_back(CreatePreObjectIn(slab, sizes, "/PART", "*PART", {}, round));
    FillIntsAndTexts(*alive.back(), 2, round);
    // Rounds 0, 10, 20 and so on are kept, 2000 in all. The other instances are freed before the
    // next one is made, so their slots are there to be taken again.
    if (round % 10 != 0) alive.pop_back();
  }
  const std::size_t per_instance = slab.IfMade()->HeapBytes() / alive.size();
  const std::size_t slot = sizeof(NOXPreObject) + AttributeTables::RoomFor(sizes);
  // Without reuse each kept instance would carry the slots of nine removed ones, about ten in
  // total. The limit of two leaves room for partly filled blocks.
  EXPECT_LT(per_instance, 2 * slot + 64) << "each kept instance costs about one slot";
  for (const PreObjectPtr& instance : alive) {
    EXPECT_TRUE(HoldsIntsAndTexts(*instance, 2, static_cast<int>(instance->GetId())));
  }
}

/// Titles as decks and edits give them: none, short, a default one, at the room that an instance
/// keeps for a title and one byte past it, long, non-ASCII and invalid UTF-8 bytes, and a NUL, a
/// tab and blanks, all kept as given.
const std::vector<std::string>& Titles() {
  // Built once, on the first call, so the references the loops hold stay valid. The last title is
  // given with its length, because its NUL would otherwise end the text early.
  static const std::vector<std::string> titles = {
      "",
      "PART_17",
      "MAT_PIECEWISE_LINEAR_PLASTICITY_1234",
      std::string(InstanceTitle::kInline, 'i'),
      std::string(InstanceTitle::kInline + 1, 'j'),
      "a title that runs well past the room that an instance keeps for a title",
      "Kotfl\xc3\xbcgel vorn \xe4\xb8\xad\xe6\x96\x87 \xff\xfe",
      std::string("  a NUL\0 and a tab\t  ", 22)};
  return titles;
}

// True only for text within the object's own bytes. The room that may lie behind an instance is
// past sizeof and does not count as inside.
bool LiesInside(std::string_view text, const NOXPreObject& instance) {
  const auto* start = reinterpret_cast<const char*>(&instance);
  return text.data() >= start && text.data() + text.size() <= start + sizeof instance;
}

TEST(PreObject, KeepsEveryTitleAsGivenThroughEachChange) {
  InstanceSlab slab;
  for (const std::string& first : Titles()) {
    // The three ways an instance is made, since the memory next to the title differs: a plain one,
    // one with room behind it and one in a slab.
    const PreObjectPtr made[] = {
        CreatePreObject("/PART", {}, first, 1),
        CreatePreObjectWithRoom(IntsAndTexts(2), "/PART", "*PART", first, 2),
        CreatePreObjectIn(slab, IntsAndTexts(2), "/PART", "*PART", first, 3)};
    for (const PreObjectPtr& instance : made) {
      EXPECT_EQ(instance->GetTitle(), first);
      // A short title takes no memory of its own, so that making and freeing touch one block.
      if (first.size() <= InstanceTitle::kInline) {
        EXPECT_TRUE(LiesInside(instance->GetTitle(), *instance)) << first;
      }
      // The attributes are filled in before the titles change and checked again afterwards, so a
      // title written past its place would be caught by the damage to them.
      FillIntsAndTexts(*instance, 2, 1);
      for (const std::string& next : Titles()) {
        // Going back to the first title each time makes the inner loop cover each pair of old and
        // new, including short to long, long to short and a title to itself.
        instance->SetTitle(first);
        instance->SetTitle(next);
        EXPECT_EQ(instance->GetTitle(), next) << '"' << first << "\" then \"" << next << '"';
      }
      EXPECT_TRUE(HoldsIntsAndTexts(*instance, 2, 1));

      // Set from a view of itself, as a reader trims it.
      instance->SetTitle(first);
      instance->SetTitle(instance->GetTitle());
      EXPECT_EQ(instance->GetTitle(), first);
      // The view passed in begins inside the title being overwritten, so source and target
      // overlap. The minimum matters for the empty title, where substr(2) would throw.
      instance->SetTitle(instance->GetTitle().substr(std::min<std::size_t>(first.size(), 2)));
      EXPECT_EQ(instance->GetTitle(), first.substr(std::min<std::size_t>(first.size(), 2)));
      instance->SetTitle(instance->GetTitle().substr(0, InstanceTitle::kInline - 1));
      // Both cuts at once on the original: skip up to two characters, then take at most kInline -
      // 1. A long title is thereby brought back to a length that fits inside the instance.
      EXPECT_EQ(instance->GetTitle(),
                first.substr(std::min<std::size_t>(first.size(), 2), InstanceTitle::kInline - 1));
    }

    // Copies own their titles: each outlives the other and changes alone.
    const auto source = std::make_unique<NOXPreObject>("/PART", "", first, 4, 0);
    NOXPreObject copied(*source);
    NOXPreObject merged("/PART", {}, "merged", 5, 0);
    merged.CopyFrom(*source);
    // The source of the move is a temporary on the heap that dies with this statement, so a title
    // still pointing into it would be left dangling.
    NOXPreObject moved(std::move(*std::make_unique<NOXPreObject>(*source)));
    // Changes the source after the copies were made; none of the three may follow.
    source->SetTitle(Titles().back());
    EXPECT_EQ(copied.GetTitle(), first);
    EXPECT_EQ(merged.GetTitle(), first);
    EXPECT_EQ(moved.GetTitle(), first);
    copied = merged;
    // Assignment over an instance that already has a title, here by move and in the line before by
    // copy. The source brings the last title, set above.
    merged = std::move(*source);
    EXPECT_EQ(copied.GetTitle(), first);
    EXPECT_EQ(merged.GetTitle(), Titles().back());
  }
}

#if defined(__SANITIZE_ADDRESS__)
// Built only under AddressSanitizer, which does the detecting. A slab holds on to the memory of a
// freed slot, so the slot has to be marked as poisoned for a late use to be reported at all.
TEST(PreObjectDeathTest, AnInstanceUsedAfterItWasFreedIsCaughtInItsSlab) {
  InstanceSlab slab;
  const PreObjectPtr kept = CreatePreObjectIn(slab, {}, "/PART", "*PART", {}, 1);
  // The handle is a temporary, so the instance is freed at the end of this statement and the plain
  // pointer is left behind. The other instance is still in use in the same slab and must stay
  // readable.
  NOXPreObject* freed = CreatePreObjectIn(slab, {}, "/PART", "*PART", {}, 2).get();
  EXPECT_EQ(kept->GetId(), 1u);
  EXPECT_DEATH(freed->SetId(3), "use-after-poison");
}
#endif

}  // namespace
}  // namespace quarion
