// Instances together with their descriptor.

#include <gmock/gmock.h>

#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;

// Numbering starts at 1, so no key is 0. The order matters to the tests: a std::set<int> of keys
// iterates by number, so kFlag (2) comes before kE (5) where ElementsAre lists them.
enum Key { kN = 1, kFlag, kOn, kBig, kE, kName, kMid, kRows, kSwitches, kCurves, kFixed };

// GoogleTest builds this fixture anew for each test, so values set in one test never reach
// another. The descriptor declares the attributes, the instance holds the values, and the two meet
// only through the keyword text: key kFlag finds the value stored as "FLAG".
class Described : public testing::Test {
 protected:
  Described() {
    descriptor_.addSize(kCommonDomain, kN, "N", "Rows");
    descriptor_.addValue(kCommonDomain, ValueType::kInt, kFlag, "FLAG", "Option");
    descriptor_.addValue(kCommonDomain, ValueType::kBool, kOn, "ON", "");
    descriptor_.addValue(kCommonDomain, ValueType::kUInt, kBig, "BIG", "");
    descriptor_.addValue(kCommonDomain, ValueType::kFloat, kE, "E", "");
    descriptor_.addValue(kCommonDomain, ValueType::kString, kName, "NAME", "");
    descriptor_.addObject(kCommonDomain, type_code::kMaterial, kMid, "MID", "");
    constexpr AttributeKind kDynamic = AttributeKind::kDynamicArray;
    // ROWS, SW and F take their length from the attribute kN, so one size governs the three lists.
    // XYZ below has the constant 3 instead, marked by true.
    const std::vector<KdArrayDimension> by_n = {{kN, false}};
    descriptor_.addValueArray(kCommonDomain, ValueType::kInt, kRows, "ROWS", "", kDynamic, by_n);
    descriptor_.addValueArray(kCommonDomain, ValueType::kBool, kSwitches, "SW", "", kDynamic, by_n);
    descriptor_.addObjectArray(kCommonDomain, type_code::kCurve, kCurves, "F", "", kDynamic, by_n);
    descriptor_.addValueArray(kCommonDomain, ValueType::kFloat, kFixed, "XYZ", "",
                              AttributeKind::kStaticArray, {{3, true}});
    // Only FLAG and NAME get a default here; the other attributes have to show what a condition or
    // a read makes of no value at all.
    descriptor_.setIntDefaultValue(kFlag, kCommonDomain, 2);
    descriptor_.setStringDefaultValue(kName, kCommonDomain, "none");
  }

  KdExpression_t If(Key key, std::string_view comparison, std::string_view value) const {
    return KdAttributeExpression_t(descriptor_, key, comparison, value);
  }
  // A row of -1 stands for no row, which is what a condition on scalars needs.
  bool Holds(const KdExpression_t& condition, int row = -1) const {
    return instance_.EvaluateCondition(condition, descriptor_, row);
  }

  KdDescriptor_t descriptor_;
  NOXPreObject instance_{"/PART", {}, "body", 5, 0};
};

TEST_F(Described, ConditionsSeeDefaultsThenValues) {
  EXPECT_TRUE(Holds(If(kFlag, "==", "2")));
  EXPECT_TRUE(Holds(If(kName, "==", "none")));
  // A reference that was never set compares equal to the text NONE.
  EXPECT_TRUE(Holds(If(kMid, "==", "NONE")));

  instance_.AddIntValue("FLAG", -1);
  // 4000000000 is above the largest 32-bit int, 2147483647. Compared as a signed number it would
  // turn negative and the test for > 1 below would fail.
  instance_.AddUIntValue("BIG", 4000000000);
  // 0.5 has an exact binary form, so >= holds and > fails without any rounding in play.
  instance_.AddFloatValue("E", 0.5);
  instance_.AddStringValue("NAME", "steel");
  instance_.AddObjectValueByName("MID", "MATERIAL", "steel");
  EXPECT_TRUE(Holds(If(kFlag, "<", "0")));
  EXPECT_TRUE(Holds(If(kBig, ">", "1")));
  EXPECT_TRUE(Holds(If(kE, ">=", "0.5")));
  EXPECT_FALSE(Holds(If(kE, ">", "0.5")));
  EXPECT_TRUE(Holds(If(kName, "!=", "none")));
  EXPECT_TRUE(Holds(If(kMid, "!=", "NONE")));
}

TEST_F(Described, TheRowOfAConditionCountsOnlyForArrays) {
  instance_.AddIntValue("FLAG", 7);
  instance_.EditArray<int>("ROWS") = {1, 7};
  // FLAG is a scalar, so row 1 is ignored and its 7 is read.
  EXPECT_TRUE(Holds(If(kFlag, "==", "7"), 1));
  // The right-hand text "FLAG" names an attribute, and its value is what is compared: row 0 gives
  // 1 against 7, row 1 gives 7 against 7.
  EXPECT_FALSE(Holds(If(kRows, "==", "FLAG"), 0));
  EXPECT_TRUE(Holds(If(kRows, "==", "FLAG"), 1));
}

// ON and SW are declared as bools but stored in the int tables, so a lookup by the declared type
// alone would miss them. The comparison with TRUE has to fall back on the integers, for the scalar
// and for each row.
TEST_F(Described, ConditionsFindBoolsThatWereReadAsIntegers) {
  instance_.AddIntValue("ON", 1);
  instance_.EditArray<int>("SW") = {0, 1};
  EXPECT_TRUE(Holds(If(kOn, "==", "TRUE")));
  EXPECT_FALSE(Holds(If(kSwitches, "==", "TRUE"), 0));
  EXPECT_TRUE(Holds(If(kSwitches, "==", "TRUE"), 1));
}

TEST_F(Described, ComparisonsOfUnknownAttributesPassAndAreCollected) {
  const KdExpression_t wrong_flag = If(kFlag, "==", "9");
  // FLAG has no value and falls back on its default 2, so the left side is false and with it the
  // whole And.
  const KdLogicalExpression_t both(wrong_flag, LogicalOperator::kAnd, If(kE, ">", "1"));
  EXPECT_FALSE(Holds(both));
  EXPECT_TRUE(Holds(KdLogicalExpression_t(LogicalOperator::kNot, both)));
  // N was never set and compares equal to 0, which makes the right side of the Or true.
  EXPECT_TRUE(Holds(KdLogicalExpression_t(both, LogicalOperator::kOr, If(kN, "==", "0"))));

  std::set<int> known, referenced;
  // With an empty set of known keys both comparisons count as passed, although FLAG == 9 is false
  // by its default. Both keys are collected.
  EXPECT_TRUE(instance_.EvaluateCondition(both, descriptor_, -1, &known, &referenced));
  EXPECT_THAT(referenced, ElementsAre(kFlag, kE));

  known = {kFlag};
  referenced.clear();
  // Now FLAG is known and really compared, which fails. That settles the And, so E on the right is
  // not reached and stays out of the collected keys.
  EXPECT_FALSE(instance_.EvaluateCondition(both, descriptor_, -1, &known, &referenced));
  EXPECT_THAT(referenced, ElementsAre(kFlag));
}

TEST_F(Described, ReadsByIKeyword) {
  instance_.EditArray<int>("ROWS") = {1, 7};
  instance_.AddObjectValueById("MID", "MATERIAL", 12);
  // A scalar ignores the row, so FLAG gives its default 2. A list gives the element of the row,
  // and a reference gives its id as a number.
  EXPECT_EQ(instance_.GetFloatByIKeyword(descriptor_, kFlag, 1), 2);
  EXPECT_EQ(instance_.GetFloatByIKeyword(descriptor_, kRows, 1), 7);
  EXPECT_EQ(instance_.GetFloatByIKeyword(descriptor_, kMid), 12);

  // Both outputs start with a recognisable value to show which one a text attribute writes: the
  // number stays 4, while the text is overwritten. It becomes empty, so the default "none" does
  // not take part in this read.
  double number = 4;
  std::string text = "stale";
  instance_.GetValueByIKeyword(descriptor_, kName, -1, number, text);
  EXPECT_EQ(number, 4);
  EXPECT_EQ(text, "");
}

TEST_F(Described, SettingASizeGrowsItsArraysWithMarkers) {
  instance_.EditArray<int>("ROWS") = {4};
  // 2.9 is cut to 2. ROWS grows from one element to two, keeps its 4 and gets a marker in the new
  // row. The list F did not exist before and now has a row 1 too, also marked as unset.
  SetAttributeFromDouble(instance_, descriptor_, kN, 2.9, "", -1);
  EXPECT_THAT(instance_.GetArray<int>("ROWS"), ElementsAre(4, kUnsetIntElement));
  EXPECT_EQ(instance_.GetObjectArrayId(0, 1), kUnsetUIntElement);

  // Asking for fewer rows than N has shrinks nothing: N stays 2. Asking for 5 raises N.
  EnsureArrayAttribute(instance_, descriptor_, kRows, 1, true);
  EXPECT_EQ(instance_.GetIntValue("N"), 2);
  EXPECT_EQ(instance_.GetArray<int>("ROWS").size(), 2u);
  EnsureArrayAttribute(instance_, descriptor_, kRows, 5, true);
  EXPECT_EQ(instance_.GetIntValue("N"), 5);

  EnsureArrayAttribute(instance_, descriptor_, kFixed, 2, false);
  // XYZ already exists with two elements and this call leaves it so; the check below finds exactly
  // two, the first still carrying its marker.
  EnsureArrayAttribute(instance_, descriptor_, kFixed, 3, false);
  SetAttributeFromDouble(instance_, descriptor_, kFixed, 1.5, "", 1);
  EXPECT_THAT(instance_.GetArray<double>("XYZ"), ElementsAre(kUnsetFloatElement, 1.5));
}

// The number is cut towards zero before it is stored: 0.99 becomes 0 and so false, -3.7 becomes
// -3. For an unsigned attribute -5 wraps to 4294967296 - 5 = 4294967291. A reference takes the
// number as its id unless a name is given, and then the name is what is printed.
TEST_F(Described, DoublesAreConvertedToTheAttributesType) {
  const struct {
    Key key;
    double value;
    const char* name;
    const char* text;
  } kCases[] = {
      {kOn, 0.99, "", "false"},     {kOn, 1, "", "true"},         {kFlag, -3.7, "", "-3"},
      {kE, 0.5, "", "0.500000"},    {kBig, -5, "", "4294967291"}, {kMid, 12, "", "12"},
      {kMid, 12, "steel", "steel"},
  };
  for (const auto& [key, value, name, expected] : kCases) {
    SetAttributeFromDouble(instance_, descriptor_, key, value, name, -1);
    // The table to read from follows from the descriptor, the position in it from the keyword,
    // since each case may land in another table.
    const TableType type = TableTypeOf(descriptor_, key);
    std::string text;
    GetAttributeValueAsText(
        instance_, instance_.GetIndex(TableKind::kScalar, type, descriptor_.getSKeyword(key)), text,
        type, -1);
    EXPECT_EQ(text, expected);
  }
  // The caller gave no type; it came from the descriptor's type code for MID.
  EXPECT_EQ(instance_.GetObjectType(0), "MATERIAL");
}

// Names are padded to the longest one, A_LONGER_NAME. An attribute known to the descriptor shows
// its comment in round brackets, blank if it has none; an unknown one gets square brackets. The
// sub-object follows after the closing brace and has no comment column. Attributes without a
// value, such as NAME with its default, are not printed.
TEST_F(Described, PrintsAlignedLinesAndThenTheSubObjects) {
  instance_.AddIntValue("FLAG", 3);
  instance_.AddObjectValueById("A_LONGER_NAME", "MAT", 7);
  instance_.EditArray<double>("XYZ") = {1, 2.5};
  instance_.AddSubObject(CreatePreObject("/SUBOBJECT/ROW", "/ROW", "", 1)).AddStringValue("S", "a");

  EXPECT_EQ(instance_.Print(&descriptor_, nullptr), R"(/PART/5/body {
  KERNEL_FTYPE           = /PART
  Include ID:   0
  Submodel ID:  0
  FLAG          (Option) = 3;
  A_LONGER_NAME [      ] = /MAT/7//-1;
  XYZ           (      ) = (1,2.5);
}/SUBOBJECT/ROW/1/ {
  INPUT_FTYPE  = /ROW
  KERNEL_FTYPE = /SUBOBJECT/ROW
  Include ID:  0
  Submodel ID:  0
  S            = "a";
})");
}

}  // namespace
}  // namespace quarion
