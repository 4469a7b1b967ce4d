/*
 * Evaluates expression texts and compares each outcome with an expected number, array, text or
 * error message. The entries of one ExpectResults table run in order on one parser, so variables
 * set by one entry are there for the later ones, and a failing entry does not end the table.
 * Moving or removing an entry can therefore change the outcome of those after it.
 */
#include <gtest/gtest.h>

#include "expr/kit/expression_kit.hpp"

namespace quarion::test {
namespace {

// Ordering a number against a numeric array works per element and keeps the array's shape;
// equality and text lists give one answer for the whole. {"a", "c"} < {"b", "c"} is 0 because the
// second pair is equal.
TEST(Evaluation, Comparisons) {
  ExpectResults({
      {"2 >= {1, 3}", Row({1, 0})},
      {"{1, 3}' <= 2", Column({1, 0})},
      {"{1, 3} > 2", Row({0, 1})},
      {"{1, 2} < {3, 4}", Fails("Invalid right hand side")},
      {R"({"a", "b"} < {"b", "c"})", 1},
      {R"({"a", "c"} < {"b", "c"})", 0},
      {R"("b" <= {"a", "a"})", 1},
      {R"("a" < 1)", Fails("Invalid right hand side")},
      {R"("1" == 1)", 0},
      {R"({"a", "b"} != {"a", "c"})", 1},
      {"2 == {2}", 1},
      {"2 == {2, 2}", 0},
      {"{1, 2} == {1, 2}", 1},
      {"{1, 2} == {1, 2}'", 0},
      {"nan == nan", 0},
  });
}

// The table never sets unknown, so evaluating it needlessly would turn the result into an error.
// One nonzero element makes an array true, but ! takes scalars only, and !nan is 0 because nan
// counts as true.
TEST(Evaluation, ConditionsEvaluateOnlyWhatTheyNeed) {
  ExpectResults({
      {"0 && unknown", 0},
      {"2 || unknown", 1},
      {R"("" && nan)", 1},
      {"{0, 0} || none", 0},
      {"{0, 1} ? 4 : unknown", 4},
      {"!nan", 0},
      {"!{0}", Fails("Scalar value expected")},
      {R"(-"a")", Fails("Cannot negate string variable")},
  });
}

// Both ends are included, and without an increment the ends set the direction. 0:0.3:0.1 has to
// reach 0.3 although 0.1 + 0.1 + 0.1 lies just above it in doubles; a plain comparison with the
// end would drop that element.
TEST(Evaluation, Ranges) {
  ExpectResults({
      {"4:1", Row({4, 3, 2, 1})},
      {"2:2", Row({2})},
      {"1:8:3", Row({1, 4, 7})},
      {"0:0.3:0.1", Row({0, 0.1, 0.2, 0.3})},
      {"1:(1+1)", Row({1, 2})},
      {"1:1:0", Fails("Invalid increment")},
      {"2:1:1", Fails("Invalid increment")},
      {"{1}:3", Fails("Parameter one of range operator must be a scalar")},
  });
}

TEST(Evaluation, Arrays) {
  ExpectResults({
      {"x = 1, v = {x, -2}", Row({1, -2})},
      {"{{1, - -2}, {3, 4}}", Matrix({{1, 2}, {3, 4}})},
      {"{v', 2 * v}", Matrix({{1, -2}, {2, -4}})},
      {R"({"a", "b" + x})", Texts({"a", "b1"})},
      {"{-(v[0] + v[1])}", Row({1})},
      {"{-(0 * v), -(v || 0) * v}", Matrix({{0, 0}, {-1, 2}})},
      {"{{1, 2}, {3}}", Fails("Malformed array")},
      {"{1, {2}}", Fails("Malformed array")},
      {R"({1, "a"})", Fails("Array contains both numeric and string elements")},
      {R"({{"a", "b"}})", Fails("Two dimensional arrays of strings not supported")},
      {"{{v, v}}", Fails("Three dimensional arrays not supported")},
  });
}

// Subscripts are cut towards zero before the range check: 1.9 reads element 1 and -0.5 element 0,
// while -1 is refused. 4294967296 is 2^32, which would become 0 if it were narrowed to 32 bits
// first.
TEST(Evaluation, Subscripts) {
  ExpectResults({
      {R"(m = {{1, 2}, {3, 4}}, s = {"a", "b"}, v = {4, 5, 6}, v[1.9])", 5},
      {"v[-0.5]", 4},
      {"v[{2, 0}]", Row({6, 4})},
      {"v[1:2][1]", 6},
      {"m[1]", Row({3, 4})},
      {"m[1][0]", 3},
      {"m'", Matrix({{1, 3}, {2, 4}})},
      {"(2 * m)[1][0]", 6},
      {"m[1][{1, 1}]", Row({4, 4})},
      {"s[1]", "b"},
      {"v[3]", Fails("Subscript out of range")},
      {"v[-1]", Fails("Subscript out of range")},
      {"v[4294967296]", Fails("Subscript out of range")},
      {"v[{0, nan}]", Fails("Subscript out of range")},
      {"none[-0.5]", Fails("Subscript out of range")},
      {"m[0][2]", Fails("Subscript out of range")},
      {"m[{0}]", Fails("Illegal subrange")},
      {R"(v["k"])", Fails("Illegal subscript")},
      {"v[0][0]", Fails("Too many subscripts")},
      {"m[1][0][0]", Fails("Array access to scalar type")},
  });
}

// x runs through 10, 30, 29, 7 and 3.5, and the failed division leaves it there. The target's
// subscript is evaluated once: v[v[1] + i++] picks element 1 and i ends at 1, not 2. In the last
// entry the right side shrinks v before the subscript is checked, so index 2 no longer exists.
TEST(Evaluation, Assignments) {
  ExpectResults({
      {"x = 7, x + 1, x", 7},
      {"x += 3, x *= 3, x -= 1, x \\= 4, x /= 2, x", 3.5},
      {"x = y = 3", Fails("Invalid assignment")},
      {"fresh += 1", Fails("Invalid addition type")},
      {"x /= 0", Fails("Divide by zero")},
      {"x", 3.5},
      {"m = {{1, 2}, {3, 4}}, m[0][1] = 9, m[1] = {7, 8}, m[1][0] += 10, m",
       Matrix({{1, 9}, {17, 8}})},
      {"v = {0, 1, 2}, i = 0, v[v[1] + i++] *= 5, {v[1], i}", Row({5, 1})},
      {R"(s = {"a", "b"}, s[1] += "c", s)", Texts({"a", "bc"})},
      {"m[0] = 1", Fails("Too few subscripts")},
      {"m[0] = {1, 2, 3}", Fails("Incompatable array dimensions")},
      {R"(v[0] = "a")", Fails("Incompatable array types")},
      {"s[0] = s", Fails("Incompatable array dimensions")},
      {"m[0][0][0] = 1", Fails("Too many array subscripts")},
      {"v[{0, 1}] = 1", Fails("Assignments to constants not allowed")},
      {"(-v)[0] = 1", Fails("Assignments to constants not allowed")},
      {"fresh[0] = 1", Fails("Internal error")},
      {"v[2] = (v = {1}, 5)", Fails("Subscript out of range")},
  });
}

// Elements are evaluated from left to right, and the postfix forms give the old value. That value
// must be saved, not recomputed from the new one: 1e-20 + 1 - 1 is 0 in doubles.
TEST(Evaluation, Increments) {
  MathParser parser;
  ExpectResults(parser,
                {
                    {"x = 5, {x++, x, ++x, x--, --x}", Row({5, 6, 7, 7, 5})},
                    {"x = 1e-20, x++", 1e-20},
                    {"v = {1, 2}, v[0]++, --v[1], v", Row({2, 1})},
                    {"++5", Fails("Illegal use of increment operator")},
                    {"v--", Fails("Cannot dencrement non-scalar")},
                    {"u++", Fails("Unknown symbol \"u\"")},
                },
                0);
}

// Writing e[2] leaves d unchanged, so assigning a dictionary copies it. Writes to a frozen
// variable are ignored without an error, yet a copy of it can be changed.
TEST(Evaluation, DictionariesAndFrozenVariables) {
  MathParser parser;
  parser.SetVariable(MathValue::Dictionary(), "d");
  MathValue fixed(3);
  fixed.set_frozen(true);
  parser.SetVariable(fixed, "fixed");
  ExpectResults(parser, {
                            {R"(d["k"] = 3, d[2] = {1, 2}, d["k"]++, d["k"])", 4},
                            {R"(d["missing"])", ""},
                            {"e = d, e == d", 1},
                            {"e[2] = 0, e == d", 0},
                            {"fixed = 4, fixed++, fixed", 3},
                            {"copy = fixed, copy += 1, copy", 4},
                        });
}

// The operators have to catch a null ValuePtr before using it; assigning one keeps the old value
// of x.
TEST(Evaluation, ACallWithoutResultIsTheEmptyValueToOperators) {
  RegisterFunction(
      "no_result", [](FunctionArgs&) { return ValuePtr(); }, 0);
  ExpectResults({
      {"no_result() + 1", Fails("Invalid addition type")},
      {"1 == no_result()", Fails("Invalid right hand side")},
      {"no_result() < 1", Fails("Invalid left hand side")},
      {"no_result()[0]", Fails("Internal error")},
      {"{no_result()}", Fails("Malformed array")},
      {"x = 2, x = no_result(), x", 2},
  });
}

}  // namespace
}  // namespace quarion::test
