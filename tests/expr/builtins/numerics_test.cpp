#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "expr/functions/current_output.hpp"
#include "expr/kit/expression_kit.hpp"

// Values with many digits are NumPy's and SciPy's.

namespace quarion::test {
namespace {

TEST(Statistics, MomentsHoldOnOffsetData) {
  ExpectResults({
      {"{avgdev(1:4), avgdev(7), variance(1:4), variance(7)}", Row({1, 0, 5.0 / 3, 0})},
      {"variance({1, 2, 3, 4} + 1e12)", 5.0 / 3},
      {"{skewness({1, 1, 1, 5} + 1e9), skewness({0.1, 0.1, 0.1})}", Row({0.75, 0})},
      {"{rms(-3), rms({3, 4}), mag({3, 4}), mag(-7)}", Row({3, std::sqrt(12.5), 5, 7})},
      {"mag({{1, 2}, {3, 4}})", Fails("Invalid argument type")},
      {"cdf({-1.96, 0, 3})", Row({0.024997895148220435, 0.5, 0.9986501019683699})},
      {"invcdf({0, 0.1, 1.5})", Row({-99999, -1.2815515655446004, 99999})},
      {"pdf({nan, 1, 2, 2, 3, 4}, 3)", Row({1, 2, 2})},
      {"pdf({5, 5}, 2)", Row({0, 2})},
      {"rand() != rand() && abs(rand() - 0.5) <= 0.5", 1},
  });
}

TEST(Calculus, MeasuresStraightSegments) {
  ExpectResults({
      {"{signedarea(0:2, {1, -1, 1}), absarea(0:2, {1, -1, 1}), absarea({1, 0}, {2, 2})}",
       Row({0, 1, -2})},
      {"centroid({0, 2}, {1, 1})", Row({1, 0.5})},
      {"centroid({0, 2}, {1, -1})", Row({1, 0})},
      {"{curvelength({0, 3, 9}, {0, 4}), delta({3, 5, 10})}", Row({5, 7})},
      {"integral(0:2, {0, 2, 2})", Row({0, 1, 3})},
      {"derivative({0, 0, 1}, {0, 1, 4})", Row({std::numeric_limits<double>::max() / 2, 4, 3})},
      {"derivative(0:0, 0:4)", Fails("Vectors must contain at least two elements")},
  });
}

TEST(Interpolation, ExtendsTheStartOfATableButNotItsEnd) {
  const Fails out_of_range("Value out of range");
  ExpectResults({
      {"lininterp(0:2, {0, 10, 40}, {2, -1, 1.5, 0.5, 2 + 5e-11})", Row({40, -10, 25, 5, 40})},
      {"lininterp(0:2, 0:2, {1, 2.5})", out_of_range},
      {"{lininterp(0:2, {0, 10, 40}, 2), lininterp({2, 1, 0}, {20, 10, 0}, 0.5)}", Row({40, 5})},
      {"lininterp(none, none, 1:2)", out_of_range},
      {"logint({1, 100}, {1, 10000}, {10, 100})", Row({100, 10000})},
      {"logint({1, 100}, {1, 3}, {10, 100}, 1)", Row({2, 3})},
      {"logint({0, 1}, 1:2, 1:1)", Fails("Domain violation")},
      {"spline({0, 1, 2.5, 3, 5}, {0, 1, 0, 2, 1}, {-0.5, 0.5, 2.75, 4, 5})",
       Row({-0.80553571428571, 0.80553571428571, 0.94897321428571, 3.0907142857143, 1})},
      {"spline({0, 1, 1}, 0:2, 0:1)", Fails("Vector 1 must be strictly increasing")},
      {"akima(0:5, {0, 1, 0, 2, 1, 4}, {0.5, 2.25, 4.5})",
       Row({0.725, 0.30714285714286, 1.9642857142857})},
      {"akima(0:2, 0:2, {0.5, 0.2})", Fails("Akima failed")},
  });
}

TEST(CurveFeatures, AreFoundAndEdited) {
  ExpectResults({
      {"{zerocrossings({1, -1, 1}), zerocrossings({1, 0, 1}), zerocrossings({0, 1})}",
       Row({2, 1, 0})},
      {"intercepts(0:3, {1, -1, 0, 2})", Column({0.5, 2})},
      {"peaks({0, 2, 1, 3, 0})", Column({1, 2, 3})},
      {"peaks({0, 2, 1, 3, 0}, -1)", Column({2})},
      {"peaks(1:2)", -1},
      {"subrange({5, 1, 2, 3, 9, 2}, 1, 3)", Row({1, 2, 3})},
      {"subrange(1:3, 20, 30)", Fails("No points found in given range")},
      {"suppress(0:4, {0, 10, 0, 1, 2}, 0.5)", Row({0, 0, 0, 1, 2})},
      {"fold({4, 1, 1, 1, 1})", Row({4, 2})},
      {"batch(0:3, {3, 1, 3, 1}, 0, 0.3)", Row({2, 2, 2, 2})},
      {"batch(0:1, {5, 5}, 0, 0.1, 3)", Row({5, 5})},
      {"batchpolyfit(0:4, {1, 3, 5, 7, 9}, 0.2, 0.3, 1)", Row({1, 3, 5, 7, 9})},
  });
}

TEST(CurveFeatures, MovingMeansTreatTheEndsInThreeWays) {
  ExpectResults({
      {"smean(0:4, {0, 0, 3, 0, 0}, 1, 0, 1)", Row({0, 0.375, 2.25, 0.375, 0})},
      {"smean(0:4, {0, 0, 3, 0, 0}, 2, 0, 2.7)", Row({0.375, 0.75, 1.125, 0.75, 0.375})},
      {"smean(0:4, {0, 0, 3, 0, 0}, 2, 1, 1)", Row({0, 0, 1.5, 0.75, 0})},
      {"smean((-4):(-1), 1:4, 2.5, 3, 2)", Row({1, 2, 3, 4})},
      {"smean(0:1, {7, 8}, 2, 0, 1)", Row({7, 8})},
  });
}

TEST(LinearAlgebra, SolvesSquareMatricesAndPolynomials) {
  ExpectResults({
      {"{determinant({{1, 2}, {3, 4}}), determinant({{0, 0}, {3, 4}}), inverse(4)}",
       Row({-2, 0, 0.25})},
      {"inverse({{4, 7}, {2, 6}})", Matrix({{0.6, -0.7}, {-0.2, 0.4}})},
      {"inverse({{1, 2}, {1, 2}})", Fails("Matrix is singular")},
      // A pivot under n * 2^-52 counts as zero, however small the elements are.
      {"inverse({{1e-15, 0, 0}, {0, 1e-15, 0}, {0, 0, 1e-15}})[2][2]", 1e15},
      {"inverse({{1e-16, 0, 0}, {0, 1e-16, 0}, {0, 0, 1e-16}})", Fails("Matrix is singular")},
      {"inverse({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}})", Fails("Matrix is singular")},
      {"inverse({{0, 2}, {4, 0}})", Matrix({{0, 0.25}, {0.5, 0}})},
      // ... but a determinant is taken from the factors all the same.
      {"determinant({{1e-10, 0, 0}, {0, 1e-10, 0}, {0, 0, 1e-10}}) * 1e30", 1},
      {"{determinant({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}), determinant({{0, 0, 1}, {0, 1, 0}, {1, 0, "
       "0}})}",
       Row({1, -1})},
      {"eigvalreal({{2, 1, 0}, {1, 3, -1}, {0, -1, 7}})",
       Row({1.3303361593578, 3.4231124760837, 7.2465513645586})},
      {"eigvalimag({{0, -1}, {1, 0}})", Row({1, -1})},
      {"eigvecimag({{0, -1}, {1, 0}})", Matrix({{0, 1}, {0, -1}})},
      {"eigvecreal({{1, 2}, {0, 3}})", Matrix({{1, 0}, {1, 1}})},
      {"{eigvalreal(5), eigvalimag(5), eigvecreal(5), eigvecimag(5)}", Row({5, 0, 1, 0})},
      {"eigvalreal(1:4)", Fails("Matrix must be square")},
      {"polyrootsreal({-1, 0, 1, 0})", Row({-1, 1})},
      {"polyrootsimag({8, 0, 2})", Row({2, -2})},
  });
}

TEST(Fitting, RecoversCoefficients) {
  ExpectResults(
      {
          {"polyfit(0:5, {0, 1, 0, 2, 1, 4}, 2, 1)",
           Row({0.35714285714286, -0.26428571428571, 0.17857142857143})},
          {"polyfit(0:2, 0:2, 3)", Fails("Order must be less than the number of points")},
          {"polyfit({0.1, 0.1, 0.1}, 0:2, 1)", Fails("Unable to fit data")},
          {"polyval(0:2, {1, 0, 1})", Row({1, 2, 5})},
          {"expfit(0:2, 3 * exp((0:2) * 0.5), 1)", Row({3, 0.5})},
          {"expfit(0:1, 0:1)", Fails("Cannot perform expfit with negative data")},
          {R"x(nonlinfit(0:9, 2 * exp((0:9) * 0.5), {1, 1}, "C1*exp(c2*X1)", 1))x", Row({2, 0.5})},
          {R"x(nonlinfit(1:2, {2, 4}, 1:1, "c1 * nonlinfit(x1, x1, 3:3, \"c1*x1\")"))x",
           Row({2, 4})},
          {R"x(nonlinfit(1:2, {-1, -2}, 1:1, "c1 < 0.5 ? 0 : c1*x1"))x",
           Fails("Cannot numerically evaluate the function expression")},
      },
      1e-8);
}

TEST(Fitting, ReportsToTheCurrentOutput) {
  struct : FunctionOutput {
    void WriteVerbatim(std::string_view part) override { text += part; }
    std::string text;
  } output;
  SetCurrentTemplateOutput(&output);
  ValueOf("polyfit(0:3, {1, 2, 2, 3}, 1, 0, 2)");
  SetCurrentTemplateOutput(nullptr);
  EXPECT_EQ(output.text,
            "Polynomial coefficients: \n+1.10e+00 * X^0\n+6.00e-01 * X^1\n"
            "Mean deviation: 2.24e-01\nCorrelation coefficient: 9.25e-01");
}

}  // namespace
}  // namespace quarion::test
