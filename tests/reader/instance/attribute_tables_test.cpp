#include "reader/instance/attribute_tables.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reader/instance/line_store.hpp"

namespace quarion {
namespace {

using Place = AttributeTables::Place;
using FieldName = AttributeTables::FieldName;

bool operator==(const Place& a, const Place& b) {
  return a.kind == b.kind && a.type == b.type && a.position == b.position;
}

std::string Describe(const Place& place) {
  return std::to_string(static_cast<int>(place.kind)) + "/" +
         std::to_string(static_cast<int>(place.type)) + "/" + std::to_string(place.position);
}

/// Adds `name` to a table of its kind and type, the way the readers and the views do.
void AddTo(AttributeTables& tables, TableKind kind, TableType type, std::string_view name,
           bool by_field_name) {
  const FieldName field(name);
  VisitTableType(type, [&]<typename T>() {
    if (kind == TableKind::kScalar) {
      by_field_name ? tables.Add<T>(field, T{}) : tables.Add<T>(name, T{});
    } else {
      (by_field_name ? tables.EditArray<T>(field) : tables.EditArray<T>(name)).resize(1);
    }
  });
}

// A name resolved once is found where its text is, however many tables hold it and whatever the
// hint: the place that the name had in another instance, in another table or at another position,
// or that of another name, or none. Names are added by text and by resolved name, in random order
// and tables, so that many share a bit of the mask and some lie in several tables.
TEST(AttributeTables, AResolvedNameIsFoundWhereItsTextIsWhateverTheHint) {
  std::mt19937 random(35);
  std::vector<std::string> names = {"", "N1", "N2", "SECID", "MID", "E"};
  for (int i = 0; i < 40; ++i) names.push_back("F" + std::to_string(i));
  std::vector<FieldName> fields;
  for (const std::string& name : names) fields.emplace_back(name);

  for (int round = 0; round < 300; ++round) {
    AttributeTables tables;
    std::vector<Place> hints = {Place{}, Place{TableKind::kScalar, TableType::kInt, 99}};
    const int count = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < count; ++i) {
      const TableKind kind = random() % 4 == 0 ? TableKind::kArray : TableKind::kScalar;
      const TableType type = kTableTypes[random() % std::size(kTableTypes)];
      // A few names come again in other tables.
      const std::string& name = names[random() % (round % 2 ? names.size() : 12)];
      AddTo(tables, kind, type, name, random() % 2 == 0);
      hints.push_back(tables.FindAnywhere(name));
      hints.push_back({kind, type, static_cast<int>(random() % 4)});
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
      const Place wanted = tables.FindAnywhere(names[n]);
      for (const Place& hint : hints) {
        const Place found = tables.FindAnywhere(fields[n], hint);
        ASSERT_TRUE(found == wanted)
            << "round " << round << ", " << names[n] << ": " << Describe(found) << " for "
            << Describe(wanted) << ", hint " << Describe(hint);
      }
    }
  }
}

// The two ways of writing a name give the same tables, the empty name too, which a resolved name
// compares by its text.
TEST(AttributeTables, AResolvedNameWritesWhereItsTextWould) {
  for (const std::string_view name : {"", "RHO", "LCSS"}) {
    AttributeTables by_text;
    AttributeTables by_field;
    const FieldName field(name);
    EXPECT_FALSE(by_text.Add<double>(name, 1.5));
    EXPECT_FALSE(by_field.Add<double>(field, 1.5));
    EXPECT_TRUE(by_text.Add<double>(name, 2.5));
    EXPECT_TRUE(by_field.Add<double>(field, 2.5));
    by_text.EditArray<int>(name) = {1, 2};
    by_field.EditArray<int>(field) = {1, 2};
    by_field.EditArray<int>(field).push_back(3);
    by_text.EditArray<int>(name).push_back(3);
    // A name first written by text and then by resolved name is the same name.
    by_text.Add<int>(name, 4);
    by_text.Add<int>(field, 5);
    by_field.Add<int>(field, 4);
    by_field.Add<int>(name, 5);
    for (const AttributeTables* tables : {&by_text, &by_field}) {
      EXPECT_EQ(tables->GetNbValues(TableKind::kScalar, TableType::kFloat), 1) << name;
      EXPECT_EQ(tables->Get<double>(name), 2.5) << name;
      EXPECT_EQ(tables->GetNbValues(TableKind::kScalar, TableType::kInt), 1) << name;
      EXPECT_EQ(tables->Get<int>(name), 5) << name;
      EXPECT_EQ(tables->GetArray<int>(name), (std::vector<int>{1, 2, 3})) << name;
      EXPECT_EQ(tables->GetNbValues(TableKind::kArray, TableType::kInt), 1) << name;
    }
  }
}

/// `count` comment lines of varied length, each as gathered ("#" first) and as read.
std::pair<LineStore, std::vector<std::string>> CommentLines(int count) {
  std::pair<LineStore, std::vector<std::string>> lines;
  for (int row = 0; row < count; ++row) {
    const std::string read = row % 7 == 3 ? "" : std::string(row % 50, 'x') + std::to_string(row);
    lines.first.Append("#" + read);
    lines.second.push_back(read);
  }
  return lines;
}

/// Reads every string of the array `name`, each way there is to.
void ExpectStrings(const AttributeTables& tables, std::string_view name,
                   const std::vector<std::string>& expected) {
  const int at = tables.ArrayIndexOf<std::string>(name);
  ASSERT_GE(at, 0);
  ASSERT_EQ(tables.GetArraySize(TableType::kString, at), std::ssize(expected));
  for (int row = 0; row < std::ssize(expected); ++row) {
    ASSERT_EQ(tables.GetStringArrayView(at, row), expected[row]) << row;
  }
  EXPECT_EQ(tables.GetStringArrayView(at, std::ssize(expected)), "");
  EXPECT_EQ(tables.GetArray<std::string>(name), expected);
  for (int row = 0; row < std::ssize(expected); ++row) {
    ASSERT_EQ(tables.GetStringArrayValue(at, row), expected[row]) << row;
  }
}

// Lines kept as one text read as the strings they hold, across pages and whatever the first read;
// any change makes them strings, and a copy does not share them.
TEST(AttributeTables, LinesKeptAsOneTextReadAsTheirStrings) {
  const int count = 60000;  // several pages of the text
  auto [store, expected] = CommentLines(count);
  AttributeTables tables;
  tables.AddIntValue("NUM_COMMENTS", count);
  tables.AddStringArray("LINES", 2);
  const int at = tables.AddStringArrayLines("COMMENTS", store.TakeKept(), 1);
  EXPECT_EQ(at, 1);
  EXPECT_EQ(tables.FindAnywhere("COMMENTS").type, TableType::kString);
  EXPECT_EQ(tables.GetIndex(TableKind::kArray, TableType::kString, "COMMENTS"), at);
  // Element reads come first, so that they read the text itself.
  ExpectStrings(tables, "COMMENTS", expected);

  const AttributeTables copy = tables;
  AttributeTables edited = tables;
  EXPECT_TRUE(edited.SetStringArrayValueAt(at, count - 1, "last"));
  expected.back() = "last";
  ExpectStrings(edited, "COMMENTS", expected);
  edited.ResizeArrayAt(TableType::kString, at, count + 1);
  expected.emplace_back();
  ExpectStrings(edited, "COMMENTS", expected);
  edited.EditArray<std::string>("COMMENTS").push_back("added");
  expected.push_back("added");
  ExpectStrings(edited, "COMMENTS", expected);
  edited.ResizeArray(TableType::kString, "COMMENTS", 2);
  ExpectStrings(edited, "COMMENTS", {expected[0], expected[1]});

  expected = CommentLines(count).second;
  ExpectStrings(copy, "COMMENTS", expected);
  ExpectStrings(tables, "COMMENTS", expected);
  // The strings built for the readers above are not what an assignment copies.
  AttributeTables assigned;
  assigned = tables;
  ExpectStrings(assigned, "COMMENTS", expected);

  // Setting lines again replaces the array where it stands.
  LineStore again;
  again.Append("#!one");
  EXPECT_EQ(assigned.AddStringArrayLines("COMMENTS", again.TakeKept(), 2), at);
  ExpectStrings(assigned, "COMMENTS", {"one"});
  EXPECT_EQ(assigned.GetArray<std::string>("LINES"), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace quarion
