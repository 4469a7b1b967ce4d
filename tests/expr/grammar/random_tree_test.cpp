// Random formulas are made together with their meaning as plain C++, which is the reference.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "expr/kit/expression_kit.hpp"

namespace quarion::test {
namespace {

// Text and value are built side by side and must mean the same. The binding tells the enclosing
// operator whether the text needs parentheses.
struct Formula {
  std::string text;
  int binding;  ///< How tightly its outermost operator binds.
  std::function<double(double x, double y)> value;
};

// A larger number binds tighter. The levels 1 to 6 appear directly in the operator table, so these
// constants must keep their places around them.
constexpr int kConditional = 0;
constexpr int kPower = 7;
constexpr int kPrefix = 8;
constexpr int kAtom = 9;

struct BinaryOperator {
  const char* text;
  int binding;
  double (*apply)(double, double);
};

/// The first four are differentiable.
constexpr BinaryOperator kOperators[] = {
    {"+", 5, [](double a, double b) { return a + b; }},
    {"-", 5, [](double a, double b) { return a - b; }},
    {"*", 6, [](double a, double b) { return a * b; }},
    {"/", 6, [](double a, double b) { return a / b; }},
    {"^", kPower, [](double a, double b) { return std::pow(a, b); }},
    {"\\", 6, [](double a, double b) { return std::trunc(std::trunc(a) / std::trunc(b)); }},
    {"%", 6, [](double a, double b) { return std::fmod(std::trunc(a), std::trunc(b)); }},
    {"<", 4, [](double a, double b) -> double { return a < b; }},
    {">", 4, [](double a, double b) -> double { return a > b; }},
    {"<=", 4, [](double a, double b) -> double { return a <= b; }},
    {">=", 4, [](double a, double b) -> double { return a >= b; }},
    {"==", 3, [](double a, double b) -> double { return a == b; }},
    {"!=", 3, [](double a, double b) -> double { return a != b; }},
    {"&&", 2, [](double a, double b) -> double { return a != 0 && b != 0; }},
    {"||", 1, [](double a, double b) -> double { return a != 0 || b != 0; }},
};

struct Function {
  const char* name;
  double (*apply)(double);
};

constexpr Function kFunctions[] = {
    {"sin", std::sin},   {"cos", std::cos},   {"tan", std::tan},     {"exp", std::exp},
    {"log", std::log},   {"sqrt", std::sqrt}, {"log10", std::log10}, {"asin", std::asin},
    {"acos", std::acos}, {"atan", std::atan},
};

/// Thrown by the reference where a formula has no tame value.
struct Undefined {};

// The negated comparison also rejects NaN, for which every comparison is false: 9999 passes, while
// 10000, infinity and NaN throw.
double Tame(double value) {
  if (!(std::abs(value) < 1e4)) throw Undefined();
  return value;
}

// Draws from its own generator with a fixed seed, so each new maker starts the same sequence.
class FormulaMaker {
 public:
  explicit FormulaMaker(bool differentiable) : differentiable_(differentiable) {}

  // Builds a tree of exactly the given depth: at least one operand of each operator has depth - 1,
  // and depth 0 ends in a leaf.
  Formula Make(int depth) {
    if (depth == 0) return Leaf();
    // With 8 choices the results are 0 to 7, which keeps ! and the conditional out of
    // differentiable formulas.
    switch (Pick(differentiable_ ? 8 : 10)) {
      case 0:
      case 1:
        return Call(kFunctions[Pick(std::size(kFunctions))], Make(depth - 1));
      case 2:
        return Prefix("- ", Make(depth - 1), [](double a) { return -a; });
      case 8:
        return Prefix("!", Make(depth - 1), [](double a) -> double { return a == 0; });
      case 9:
        return Conditional({Make(depth - 1), Make(depth - 1), Make(depth - 1)});
      default:
        // Differentiable formulas draw from the first five rows, + - * / and ^, so the order of
        // the table matters.
        return Binary(kOperators[Pick(differentiable_ ? 5 : std::size(kOperators))],
                      {Make(Pick(depth)), Make(depth - 1)});
    }
  }

 private:
  // Gives 0 to count - 1; count must not be zero.
  int Pick(std::size_t count) { return static_cast<int>(random_() % count); }

  /// In parentheses only where the language needs them.
  static std::string Text(const Formula& formula, int binding) {
    // As an operand of *, which asks for 6, a sum with binding 5 gets parentheses and a product
    // does not.
    return formula.binding < binding ? "(" + formula.text + ")" : formula.text;
  }

  // Of eight choices three give x, one gives y and four give a number from 0.5 to 4 in steps of a
  // half. Such numbers survive the six decimals of to_string exactly, and having no sign they need
  // no parentheses.
  Formula Leaf() {
    const int choice = Pick(8);
    if (choice < 3) return {"x", kAtom, [](double x, double) { return x; }};
    if (choice < 4) return {"y", kAtom, [](double, double y) { return y; }};
    const double number = (1 + Pick(8)) / 2.0;
    return {std::to_string(number), kAtom, [=](double, double) { return number; }};
  }

  static Formula Call(Function function, Formula a) {
    return {function.name + ("(" + a.text + ")"), kAtom,
            [=](double x, double y) { return Tame(function.apply(a.value(x, y))); }};
  }

  // Prefix operators bind tighter than ^, so a power as operand is parenthesised, while another
  // prefix is not. The space in "- " keeps two signs from reading as a decrement.
  static Formula Prefix(const char* text, Formula a, double (*apply)(double)) {
    return {text + Text(a, kPrefix), kPrefix,
            [=](double x, double y) { return apply(a.value(x, y)); }};
  }

  // Conditionals group to the left: a ? b : c ? d : e means (a ? b : c) ? d : e. A conditional may
  // therefore stand bare as the condition but not as a branch.
  static Formula Conditional(std::array<Formula, 3> parts) {
    return {Text(parts[0], kConditional) + " ? " + Text(parts[1], kConditional + 1) + " : " +
                Text(parts[2], kConditional + 1),
            kConditional, [=](double x, double y) {
              // Evaluates the chosen branch alone, so a formula stays in the test when the other
              // branch is undefined, and the engine must not fail on it either.
              return parts[parts[0].value(x, y) != 0 ? 1 : 2].value(x, y);
            }};
  }

  Formula Binary(BinaryOperator op, std::array<Formula, 2> parts) {
    // The second operand is the one of full depth; swapping half the time lets the left side be
    // deep too.
    if (Pick(2) == 0) std::swap(parts[0], parts[1]);
    // This is 1 for ^ and 0 otherwise, and moves the stricter demand to the left side. For - the
    // sides ask for 5 and 6, giving a - b - c but a - (b - c); for ^ they ask for 8 and 7, giving
    // (a ^ b) ^ c but a ^ b ^ c.
    const int groups_right = op.binding == kPower;
    const bool needs_positive_base = differentiable_ && groups_right;
    return {Text(parts[0], op.binding + groups_right) + " " + op.text + " " +
                Text(parts[1], op.binding + 1 - groups_right),
            op.binding, [=](double x, double y) {
              const double left = parts[0].value(x, y);
              // The general derivative of a power contains the logarithm of its base.
              if (needs_positive_base && left <= 0) throw Undefined();
              // Both operands are evaluated even for && and ||, so an undefined right side
              // discards the formula.
              return Tame(op.apply(left, parts[1].value(x, y)));
            }};
  }

  bool differentiable_;
  std::mt19937 random_{7};
};

constexpr double kX = 0.61;
constexpr double kY = 2.3;

class RandomTrees : public testing::Test {
 protected:
  RandomTrees() {
    parser_.SetVariable(kX, "x");
    parser_.SetVariable(kY, "y");
  }

  /// Runs `check` on `count` formulas for which the reference has a value.
  template <typename Check>
  void ForFormulas(FormulaMaker maker, int count, Check check) {
    // A discarded formula leaves count as it is, so another of the same depth, 1 to 5, is tried.
    // The first failure ends the loop instead of being repeated thousands of times.
    while (count > 0 && !HasFailure()) {
      try {
        check(maker.Make(1 + count % 5));
        --count;
      } catch (const Undefined&) {
        continue;
      }
    }
  }

  MathParser parser_;
};

TEST_F(RandomTrees, AgreeWithAnIndependentEvaluator) {
  // The reference value is computed before the engine is called; if it throws, the formula is
  // dropped unseen.
  ForFormulas(FormulaMaker(false), 5000, [&](const Formula& formula) {
    ExpectResults(parser_, {{formula.text, formula.value(kX, kY)}});
  });
}

TEST_F(RandomTrees, ArithmeticPrintsAsATextOfTheSameValue) {
  ForFormulas(FormulaMaker(true), 1000, [&](const Formula& formula) {
    const double expected = formula.value(kX, kY);
    const std::string printed = ValueOf(parser_, "@printable(" + formula.text + ")").strings()[0];
    // Two signs print as a decrement.
    if (printed.find("--") == printed.npos) ExpectResults(parser_, {{printed, expected}});
  });
}

TEST_F(RandomTrees, DerivativesAgreeWithFiniteDifferences) {
  int singular = 0;
  ForFormulas(FormulaMaker(true), 2000, [&](const Formula& formula) {
    const auto slope = [&](double h) {
      return Tame((formula.value(kX + h, kY) - formula.value(kX - h, kY)) / (2 * h));
    };
    const double expected = slope(1e-6);
    const double tolerance = 1e-5 * std::max(1.0, std::abs(expected));
    // Two step sizes must agree to a tenth of the tolerance, or the difference quotient is no fit
    // reference. For a slope of 50 the tolerance is 5e-4 and the steps may differ by 5e-5.
    if (std::abs(slope(2e-6) - expected) > tolerance / 10) throw Undefined();

    const ValuePtr derivative = parser_.Evaluate("@partial(" + formula.text + ", \"x\")");
    // A constant such as sqrt(x - x) is smooth as a whole, but its chain rule is not.
    if (!derivative || !std::isfinite(derivative->number())) {
      ++singular;
    } else {
      EXPECT_NEAR(derivative->number(), expected, tolerance) << formula.text;
    }
  });
  // Singular cases count towards the 2000, so this limit keeps them below one percent.
  EXPECT_LT(singular, 20);
}

}  // namespace
}  // namespace quarion::test
