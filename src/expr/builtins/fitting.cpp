// Least-squares fits of polynomials, exponentials and models written as expressions.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "expr/builtins/curve_features.hpp"
#include "expr/builtins/families.hpp"
#include "expr/functions/current_output.hpp"
#include "expr/numeric/least_squares.hpp"
#include "expr/numeric/polynomial.hpp"
#include "expr/parser/context.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::builtins {
namespace {

using Vector = std::vector<double>;

// Shared by the polynomial, exponential and expression fits, so that a solver that gives up reads
// the same to the user whichever function was called.
constexpr std::string_view kNoFit = "Unable to fit data";
constexpr std::string_view kUnequal = "Vectors must have the same number of points";
constexpr int kReportPrecision = 5;

// Wraps the solver so that callers get coefficients or the call ends with kNoFit. They come
// constant term first: index k belongs to the power k, which the report, ExpFit and PolyVal all
// depend on.
Vector Coefficients(std::span<const double> x, std::span<const double> y, std::size_t order) {
  std::optional<Vector> coefficients = FitPolynomial(x, y, order);
  Require(coefficients.has_value(), kNoFit);
  return std::move(*coefficients);
}

// Expects the constant term first, the order in which Coefficients returns them.
Vector Evaluated(std::span<const double> coefficients, std::span<const double> x) {
  Vector values(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) values[i] = EvaluatePolynomial(coefficients, x[i]);
  return values;
}

/// Ends `report` with the goodness of the fit, each figure in `format`, and sends it off.
void Report(std::string report, std::span<const double> y, std::span<const double> fitted,
            const std::string& format) {
  // Without a current template output the figures are dropped quietly, and the fit still returns
  // its result.
  FunctionOutput* output = GetCurrentTemplateOutput();
  if (output == nullptr) return;
  const double count = y.size();
  const double mean = std::accumulate(y.begin(), y.end(), 0.0) / count;
  double error = 0;
  double spread = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    error += (fitted[i] - y[i]) * (fitted[i] - y[i]);
    spread += (y[i] - mean) * (y[i] - mean);
  }
  // Each sum is scaled by its own divisor, so this is not the plain ratio of the two. For y = 1,
  // 2, 3 fitted as 1, 2, 4 the error is 1 and the spread 2, giving 1 - (1/3) / (2/2) = 0.667.
  // Testing the spread covers constant data, which reports 0, and also a single point, where count
  // - 1 would be 0.
  const double correlation = spread > 0 ? 1 - (error / count) / (spread / (count - 1)) : 0;
  // The caller's format is spliced into the format string twice, so it must hold exactly one
  // conversion for a double.
  AppendPrintf(report, "Mean deviation: " + format + "\nCorrelation coefficient: " + format,
               std::sqrt(error / count), correlation);
  output->WriteVerbatim(report);
}

Vector PolynomialThrough(const Curve& curve, double requested_order) {
  // Anything below 1, and NaN, becomes a straight line; larger requests are capped at 20 and lose
  // their fraction, so 2.9 fits a parabola.
  const std::size_t order = requested_order >= 1 ? std::min(requested_order, 20.0) : 1;
  // A polynomial of order n has n + 1 coefficients and needs at least that many points. Two points
  // allow only order 1, and a single point fails.
  Require(order < curve.size(), "Order must be less than the number of points");
  return Coefficients(curve.x, curve.y, order);
}

// Returns the fitted values and, on the way, writes the coefficients and the goodness of the fit
// to the report.
Vector ReportedTrend(const Curve& curve, const Vector& coefficients, int precision) {
  Vector fitted = Evaluated(coefficients, curve.x);
  std::string report = "Polynomial coefficients: \n";
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    AppendPrintf(report, "%+.*e * X^%d\n", precision, coefficients[k], k);
  }
  // Builds the format for the closing figures: a precision of 5 turns the pattern into %.5e.
  Report(std::move(report), curve.y, fitted, Printf("%%.%de", precision));
  return fitted;
}

/// polyfit(x, y, order, [0 for the values or 1 for the coefficients, [digits of the report]])
ValuePtr PolyFit(FunctionArgs& args) {
  ExpectCount(args, 3, 5);
  ExpectTypes(args, "vvn");
  const Curve curve = CurveArguments(args, 0, kUnequal);
  // The fit runs before the option is looked at, so data that cannot be fitted fails first even
  // when the option is wrong too.
  Vector coefficients = PolynomialThrough(curve, args[2].number());

  const double option = args.size() > 3 ? ScalarArgument(args, 3, "Unknown option") : 0;
  // Asking for the coefficients returns here, before anything is written to the report.
  if (option == 1) return MakeRow(std::move(coefficients));
  Require(option == 0, "Unknown option");
  // The upper limit is applied before the conversion, so that a huge request never has to fit an
  // int. A request of 7.9 gives 7 digits, 40 gives 15 and -2 gives 0; a fifth argument that is not
  // a scalar falls back to the default.
  const int precision = args.size() == 5 && args[4].IsScalar()
                            ? std::max(TruncateToInt(std::min(args[4].number(), 15.0)), 0)
                            : kReportPrecision;
  return MakeVectorLike(args[0], ReportedTrend(curve, coefficients, precision));
}

/// Filters what remains of a curve around its polynomial trend.
ValuePtr BatchPolyFit(FunctionArgs& args) {
  ExpectArguments(args, "vvnnn");
  const Curve curve = CurveArguments(args, 0, kUnequalPoints);
  // The trend has to be computed before the values change below, and its report describes the
  // polynomial alone, without the filtering.
  const Vector trend =
      ReportedTrend(curve, PolynomialThrough(curve, args[4].number()), kReportPrecision);
  // The curve is a view, so this overwrites the elements it refers to even though the curve is
  // const. The filter then sees only the deviations, and the trend goes back on afterwards
  // untouched by the band limits.
  for (std::size_t i = 0; i < trend.size(); ++i) curve.y[i] -= trend[i];
  Vector values = FilterBand(curve, args[2].number(), args[3].number());
  for (std::size_t i = 0; i < trend.size(); ++i) values[i] += trend[i];
  return MakeVectorLike(args[0], std::move(values));
}

// Takes the abscissae first and the coefficients second, in the order that polyfit returns them.
// Coefficients 1, 0, 3 at x = 2 give 1 + 0 + 12 = 13.
ValuePtr PolyVal(FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::span<double> x = VectorArgument(args, 0);
  return MakeVectorLike(args[0], Evaluated(VectorArgument(args, 1), x));
}

/// y = A exp(B x); a third argument asks for A and B.
ValuePtr ExpFit(FunctionArgs& args) {
  ExpectCount(args, 2, 3);
  Require(args.size() == 2 || args[2].number() == 1, "Invalid argument. Third argument must be 1");
  const auto [x, y] = CurveArguments(args, 0, kUnequal);
  Vector values(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) {
    // The logarithm below needs strictly positive data, so zero and NaN end the call here as well.
    Require(y[i] > 0, "Cannot perform expfit with negative data");
    values[i] = std::log(y[i]);
  }
  // Taking logarithms turns the model into the line ln y = ln A + B x. For x = 0, 1, 2 and y = 2,
  // 4, 8 both coefficients are ln 2, so A is 2 and B about 0.693. The squares minimized are those
  // of ln y, not of y.
  const Vector line = Coefficients(x, values, 1);
  const double factor = std::exp(line[0]);
  // The buffer of logarithms is reused for the fitted curve, so the report compares values on the
  // scale of y.
  for (std::size_t i = 0; i < x.size(); ++i) values[i] = std::exp(x[i] * line[1]) * factor;
  Report(Printf("Exponential coefficients: \n%+.5e * exp(%+.5e * X)\n", factor, line[1]), y, values,
         "%+.5e");
  // The report has been written by now in both cases, unlike polyfit, which skips it when asked
  // for coefficients.
  return args.size() == 3 ? MakeRow({factor, line[1]}) : MakeVectorLike(args[0], std::move(values));
}

/// An expression in the abscissae x1, x2, ... and the parameters c1, c2, ..., with variables of
/// its own.
class Model {
 public:
  // The text is lowered because Bind creates lower-case names; a model written with X1 or C1 would
  // otherwise not match them.
  Model(std::string_view text, std::size_t point_count)
      : text_(ToLower(text)), point_count_(point_count), evaluator_(InUnitsMode()) {}

  // Names count from 1 while indices count from 0: the letter c with index 0 sets c1.
  void Bind(char letter, std::size_t index, MathValue value) {
    evaluator_.SetVariable(std::move(value), letter + std::to_string(index + 1));
  }

  // Only the parameters are bound anew for a trial. The abscissae stay in the evaluator from the
  // first binding, so they must be bound before the first call.
  ValuePtr Evaluate(std::span<const double> parameters) {
    for (std::size_t j = 0; j < parameters.size(); ++j) Bind('c', j, MathValue(parameters[j]));
    ValuePtr curve = evaluator_.Evaluate(text_);
    // Callers read point_count_ elements without checking again, so a shorter result has to fail
    // here. A longer one passes, and the residuals ignore its tail.
    Require(curve && curve->IsMatrix() && curve->elements().size() >= point_count_,
            "Cannot numerically evaluate the function expression");
    return curve;
  }

 private:
  // Static because it runs in the initializer list, before evaluator_ exists. The model follows
  // the mode of the expression that called it, or uses false when there is none.
  static bool InUnitsMode() {
    const MathParserImplementation* caller = GetCurrentMathParserImplementation();
    return caller != nullptr && caller->GetModeFlag();
  }

  std::string text_;
  std::size_t point_count_;
  MathParserImplementation evaluator_;
};

/// nonlinfit(x1, ..., y, start values, model, [1 for the parameters in place of the curve])
ValuePtr NonlinFit(FunctionArgs& args) {
  // Counts the leading vectors, which fixes every other position. With x1, x2, y and start values
  // it reaches 4: the model is argument 4, the start values 3, y 2, and the abscissae 0 and 1.
  std::size_t vectors = 0;
  while (vectors < args.size() && args[vectors].IsVector()) ++vectors;
  Require(vectors < args.size(), "Function expression not specified");
  Require(vectors >= 2 && args[vectors].IsSingleString(), "Invalid type of arguments");

  const std::size_t count = args[0].elements().size();
  Model model(args[vectors].strings()[0], count);
  for (std::size_t i = 0; i + 2 < vectors; ++i) {
    Require(args[i].elements().size() == count,
            "All X-vectors must have the same number of elements");
    model.Bind('x', i, args[i]);
  }
  const std::span<double> y = args[vectors - 2].elements();
  Require(y.size() == count,
          "All X-vectors and the Y-vector must have the same number of elements");

  const MathValue& start = args[vectors - 1];
  // A copy, because the optimizer works in place and the start values still serve as the pattern
  // for the result.
  Vector parameters(start.elements().begin(), start.elements().end());
  const auto residuals = [&](std::span<const double> trial, std::span<double> differences) {
    const ValuePtr curve = model.Evaluate(trial);
    for (std::size_t i = 0; i < count; ++i) differences[i] = curve->elements()[i] - y[i];
  };
  Require(CFunctionFitGenericWA(residuals, count, 1e-9).Optimize(parameters), kNoFit);
  if (args[args.size() - 1].number() == 1) return MakeVectorLike(start, std::move(parameters));
  // Evaluates once more with the final parameters, since the optimizer's last trial need not have
  // been its best.
  return model.Evaluate(parameters);
}

constexpr BuiltinSpec kFunctions[] = {
    {"batchpolyfit", BatchPolyFit, 5, UnitsRule::kSecondArgument},
    {"expfit", ExpFit, 2, UnitsRule::kSecondArgument},
    {"nonlinfit", NonlinFit, 1},
    {"polyfit", PolyFit, 3, UnitsRule::kSecondArgument},
    {"polyval", PolyVal, 2},
};

}  // namespace

void RegisterFitting() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
