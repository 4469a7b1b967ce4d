/*
 * Covers the value type below the evaluator: the pool its cells come from, copying, element
 * access, the ordering of keys and the limit on matrix sizes. The last test turns to the error
 * slot that each thread has for itself. The cases build values through the factory functions and
 * look at them through the accessors, with no parser involved.
 */
#include "quarion/math_value.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "expr/values/function_error.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;

MathValue DictionaryOf(double key, double value) {
  MathValue dictionary = MathValue::Dictionary();
  dictionary.entries()[MathValue(key)] = MathValue(value);
  return dictionary;
}

TEST(ValuePool, GrowsPastABlockAndReusesTheLastReleasedCell) {
  std::vector<ValuePtr> values;
  for (int i = 0; i < 1000; ++i) values.push_back(MakeScalar(i));
  // The numbers are checked after all cells are made, so a pool that moved or reused a live cell
  // while growing would show here.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(values[i]->number(), i);

  const void* first = values[3].get();
  const void* second = values[700].get();
  values[3].reset();
  // The cell is given back through the raw pointer this time, after the one of values[3]. The last
  // cell released is the first handed out, so a gets this one and b the earlier one.
  ReleaseMathValue(values[700].release());
  const ValuePtr a = MakeValue();
  const ValuePtr b = MakeValue();
  EXPECT_EQ(a.get(), second);
  EXPECT_EQ(b.get(), first);
}

TEST(MathValue, CopiesAreDeepAndKeepTheMarks) {
  MathValue original = DictionaryOf(1, 10);
  original.set_frozen(true);
  MathValue copy = original;
  original.entries().begin()->second = MathValue(20);
  EXPECT_EQ(copy.GetElement(0).number(), 10);
  EXPECT_TRUE(copy.frozen());

  // The new contents lie inside the dictionary that they replace, so they must be taken out before
  // it is destroyed. The frozen mark belongs to the outer value and survives this, whereas Clear
  // drops it.
  copy.SetContents(std::move(copy.entries().begin()->second));
  EXPECT_EQ(copy.number(), 10);
  EXPECT_TRUE(copy.frozen());

  copy.Clear();
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_FALSE(copy.frozen());
}

TEST(MathValue, ElementsPastTheEndAreZeroOrEmpty) {
  const MathValue texts = MathValue::Strings({"a", "b"});
  EXPECT_THAT(texts.GetElement(1).strings(), ElementsAre("b"));
  EXPECT_THAT(texts.GetElement(2).strings(), ElementsAre(""));
  EXPECT_THAT(MathValue::Row({1, 2}).GetElement(1).elements(), ElementsAre(2));
  // An index outside a row yields 0, but a scalar answers with itself for index 3. A dictionary is
  // indexed by place and not by key: its one entry, with key 1, is not found at index 1.
  EXPECT_THAT(MathValue::Row({1, 2}).GetElement(-1).elements(), ElementsAre(0));
  EXPECT_THAT(MathValue(7).GetElement(3).elements(), ElementsAre(7));
  EXPECT_THAT(DictionaryOf(1, 10).GetElement(-1).elements(), ElementsAre(10));
  EXPECT_THAT(DictionaryOf(1, 10).GetElement(1).elements(), ElementsAre(0));
  EXPECT_TRUE(MathValue().GetElement(0).IsEmpty());
}

TEST(MathValue, KeysAreStrictlyOrdered) {
  // The kind decides first, then the size, then the contents: {9} comes before {1, 5}. NaN has a
  // fixed place after the numbers, since a plain < would make it equal to each of them. Bytes
  // compare as unsigned, which puts "\xE9" after "abc".
  const std::vector<MathValue> ascending = {
      MathValue(),
      MathValue(1),
      MathValue(2),
      MathValue(std::nan("")),
      MathValue::Row({}),
      MathValue::Row({9}),
      MathValue::Row({1, 5}),
      MathValue::Row({2, 4}),
      MathValue::String("abc"),
      MathValue::String("\xE9"),
      MathValue::Strings({"a", "a"}),
      MathValue::Dictionary(),
      DictionaryOf(1, 2),
      DictionaryOf(1, 3),
      DictionaryOf(2, 0),
      MathValue::Abort(),
  };
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      // Every pair is tried in both directions, and each value against itself, which must not be
      // less.
      EXPECT_EQ(MathValue::Less(ascending[i], ascending[j]), i < j) << i << ", " << j;
    }
  }
}

TEST(MathValue, CountsDoNotWrap) {
  // The products are 2^32 and 2^64, which would wrap to 0 in 32 and 64 bits and so pass for an
  // empty matrix.
  EXPECT_THROW(MathValue::Matrix(65536, 65536), FunctionFailure);
  EXPECT_THROW(MathValue::Matrix(1ULL << 32, 1ULL << 32), FunctionFailure);
}

TEST(FunctionError, TheFirstOfEachThreadWinsUntilReset) {
  SetFunctionError("first");
  SetFunctionError("second");
  EXPECT_EQ(GetFunctionErrorText(), "first");
  // The join lets the other thread finish its look while "first" is still set in this one, so a
  // shared slot would be noticed.
  std::jthread([] { EXPECT_FALSE(HasFunctionError()); }).join();
  ResetFunctionError();
  EXPECT_FALSE(HasFunctionError());
}

}  // namespace
}  // namespace quarion
