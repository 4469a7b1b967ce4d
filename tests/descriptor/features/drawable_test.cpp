/*
 * Evaluates and prints the drawables of a DRAWABLES block, and checks the errors of bad ones.
 * Object plays the model: evaluate asks it for the values of attributes, which it finds by keyword
 * through the descriptor. That descriptor must therefore be the one the drawable was parsed with,
 * and must outlive the Object. Most expressions are parsed as the drawable "result" of WithResult,
 * while unbalanced ones go straight to ParseDrawableExpression.
 */
#include "descriptor/features/drawable.hpp"

#include "descriptor/features/drawable_expression.hpp"
#include "descriptor/features/gui_fixture.hpp"
#include "runtime/text/error.hpp"

namespace quarion::test {
namespace {

/// X is 10, Y 4 and Z 0; XS is (3, 7, -2) and other arrays are empty; M has a drawable RHO.
class Object final : public IDrawableContext {
 public:
  explicit Object(const KdDescriptor_t& descriptor) : descriptor_(descriptor) {}

  double getValue(int ikeyword) const override {
    // The at() throws for other attributes, so a test that reads one fails instead of going on
    // with 0.
    return std::map<std::string, double>{{"X", 10}, {"Y", 4}, {"Z", 0}}.at(
        descriptor_.getSKeyword(ikeyword));
  }
  void getValues(int ikeyword, std::vector<double>& values) const override {
    // Appending nothing is how an array is empty here; MAX(V) then has to give 0.
    if (descriptor_.getSKeyword(ikeyword) == "XS") values.insert(values.end(), {3, 7, -2});
  }
  void getSubdrawable(int ikeyword, const std::string& name, double& value) const override {
    if (descriptor_.getSKeyword(ikeyword) == "M" && name == "RHO") value = 7.8;
  }

 private:
  const KdDescriptor_t& descriptor_;
};

/// With the drawables a, b and zero for X, Y and Z, and `result` as given.
std::unique_ptr<KdDescriptor_t> WithResult(const std::string& definition) {
  // The result comes last because a drawable can name only those defined before it. INFLOW is
  // there for its first letters: strtod would read INF as infinity, but INFLOW * 2 must be 4 * 2 =
  // 8.
  return ParseBlocks(
      "DRAWABLES { a = SCALAR(X); b = SCALAR(Y); zero = SCALAR(Z); INFLOW = SCALAR(Y); result = " +
      definition + "; }");
}

TEST(Drawable, Values) {
  // Equal operators group from the left, 10 / 4 / 2 * 4 = 5, except the power: 2 ^ 3 ^ 2 is 2 ^ 9
  // = 512. A sign binds tighter than a power, so -b ^ 2 is (-4) ^ 2 = 16. Dividing by as little as
  // 1e-31 gives 0, as do empty and malformed calls such as (a)(b).
  const std::pair<const char*, double> cases[] = {
      {"SUBDRAWABLE(M, RHO)", 7.8},
      {"SUBDRAWABLE(M, E)", 0},
      {"WHILE_ZERO(zero, zero, b, a)", 4},
      {"WHILE_ZERO()", 0},
      {"MAX(b, a, zero)", 10},
      {"MIN(a, b)", 4},
      {"MIN()", 0},
      {"MAX(XS)", 7},
      {"MIN(XS)", -2},
      {"MAX(V)", 0},
      {"TIME_STEP", 0},
      {"AREA()", 0},
      {"EVAL(a - b - 3)", 3},
      {"EVAL(a - b + 3)", 9},
      {"EVAL(a / b / 2 * 4)", 5},
      {"EVAL(a - (b - 3))", 9},
      {"EVAL(1 + a * b ^ 2)", 161},
      {"EVAL(2 ^ 3 ^ 2)", 512},
      {"EVAL(-b ^ 2)", 16},
      {"EVAL(a * -b - -1)", -39},
      {"EVAL(+a)", 10},
      {"EVAL(1e-5 * 2E+5 - 1e1)", -8},
      {"EVAL(a / 1e-31)", 0},
      {"EVAL(INFLOW * 2)", 8},
      {"EVAL()", 0},
      {"EVAL((a)(b))", 0},
  };
  for (const auto& [definition, value] : cases) {
    const auto descriptor = WithResult(definition);
    EXPECT_DOUBLE_EQ(descriptor->getDrawable("result")->evaluate(Object(*descriptor)), value)
        << definition;
  }
}

TEST(Drawable, ExpressionsPrintWithoutParentheses) {
  std::ostringstream out;
  const auto descriptor = WithResult("VOLUME");
  // The tree keeps the grouping that the text loses: it stands for (10 - 4) * -2.5 = -15, while
  // the printed form would read as 10 + 10 = 20.
  ParseDrawableExpression(*descriptor, "(a -\tb) * -2.50")->print(out);
  EXPECT_EQ(out.str(), "a-b*-2.5");
}

// A descriptor file balances the parentheses of an EVAL; a direct caller may not.
TEST(Drawable, UnbalancedTextsGivenDirectly) {
  const auto descriptor = WithResult("AREA");
  const Object object(*descriptor);
  // A closing parenthesis after an operand is passed over, leaving 2 * a = 20; one where an
  // operand should start is taken for a name and refused.
  EXPECT_DOUBLE_EQ(ParseDrawableExpression(*descriptor, "2)*a")->evaluate(object), 20);
  for (const char* text : {"(a", "a*((b)", "a-(-(b)"}) {
    try {
      ParseDrawableExpression(*descriptor, text);
      ADD_FAILURE() << text;
    } catch (const QE_Error_t& error) {
      EXPECT_STREQ(error.what(), "get_operand_list -> missing ')'") << text;
    }
  }
  try {
    ParseDrawableExpression(*descriptor, ")+a");
    ADD_FAILURE();
  } catch (const QE_Error_t& error) {
    EXPECT_STREQ(error.what(), R"x(get_operand_list -> ")" is not a drawable)x");
  }
}

TEST(Drawable, LabelsAndDomains) {
  const auto descriptor = ParseBlocks(R"(
    DRAWABLES() { a = VOLUME; private: b = AREA; c = SCALAR(X); } DRAWABLES(CRASH) { c = AREA; })");
  EXPECT_THAT(descriptor->getDrawableNames(kCommonDomain, Visibility::kPrivate),
              testing::ElementsAre("b", "c"));
  EXPECT_THAT(descriptor->getDrawableNames(kAllDomains, Visibility::kPublic),
              testing::ElementsAre("a", "c"));
  // Both blocks define c. Without a domain the lookup gives the AREA of the CRASH block, which is
  // public because the private label ended with the block before.
  EXPECT_EQ(descriptor->getDrawable("c")->getType(), DrawableType::kArea);
}

TEST(Drawable, Errors) {
  // An array must be the only argument of MIN or MAX, in whichever place it stands. EVAL(2 * a)
  // fails inside the definition of a itself, since a is not known until that ends. The 100,000
  // signs must meet the limit on nesting before they exhaust the stack.
  ExpectErrors("DRAWABLES",
               {
                   {"a = scalar(X);", KernelText(52, "scalar")},
                   {"a = SCALAR(Q);", KernelText(17, "Q")},
                   {"a = WHILE_ZERO(b); b = AREA;", KernelText(55, "b")},
                   {"a = MAX(X);", KernelText(55, "X")},
                   {"a = AREA; b = MIN(a, XS);", KernelText(55, "XS")},
                   {"a = AREA; b = MAX(XS, a);", KernelText(13, ")")},
                   {"a = EVAL(2 * a);", R"(get_operand_list -> "a" is not a drawable)"},
                   {"a = EVAL(2 +);", "get_expression -> binary operator error"},
                   {"a = EVAL(2 * -);", "get_expression -> unary operator error"},
                   {"a = EVAL(() + 2);", "get_expression -> wrong binary operator left expression"},
                   {"a = EVAL(" + std::string(100'000, '-') + "1);", "nested too deeply"},
               });
}

}  // namespace
}  // namespace quarion::test
