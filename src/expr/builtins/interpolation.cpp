// A table's values at other abscissae.

#include <algorithm>
#include <cmath>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/akima.hpp"

namespace quarion::builtins {
namespace {

/// The last abscissa of an ascending table that is not above `value`; the first when all are.
/// The search starts from the answer to the previous query.
std::size_t FindInterval(std::span<const double> x, double value, std::size_t hint) {
  Require(!x.empty(), kOutOfRange);
  std::size_t low = x[hint] <= value ? hint : 0;
  for (std::size_t high = x.size(); high - low > 1;) {
    const std::size_t middle = low + (high - low) / 2;
    (x[middle] <= value ? low : high) = middle;
  }
  return low;
}

/// Evaluates `segment(k, query)` for each query. Queries before the table extend its first
/// segment; after it, only those within `tolerance` of its end have a value.
template <typename Segment>
std::vector<double> Interpolate(const Curve& table, std::span<const double> queries,
                                double tolerance, Segment segment) {
  std::vector<double> values;
  values.reserve(queries.size());
  std::size_t k = 0;
  for (double query : queries) {
    k = FindInterval(table.x, query, k);
    const bool at_end = k + 1 == table.size();
    Require(!at_end || std::abs(query - table.x[k]) <= tolerance, kOutOfRange);
    values.push_back(at_end ? table.y[k] : segment(k, query));
  }
  return values;
}

double OnChord(const Curve& table, std::size_t k, double query) {
  const auto& [x, y] = table;
  return y[k] + (query - x[k]) / (x[k + 1] - x[k]) * (y[k + 1] - y[k]);
}

std::vector<double> InterpolateLinearly(const Curve& table, std::span<const double> queries) {
  return Interpolate(table, queries, 1e-10,
                     [&](std::size_t k, double query) { return OnChord(table, k, query); });
}

/// On the first segment that holds the query, rising or falling.
double InterpolateAnywhere(const Curve& table, double query) {
  const std::span<double> x = table.x;
  for (std::size_t k = 0; k + 1 < x.size(); ++k) {
    if ((x[k] <= query && query < x[k + 1]) || (x[k + 1] < query && query <= x[k])) {
      return OnChord(table, k, query);
    }
  }
  Require(!x.empty() && query == x.back(), kOutOfRange);
  return table.y.back();
}

/// The table of a call whose third argument is a vector of queries.
Curve TableArguments(const FunctionArgs& args, std::string_view no_queries = {}) {
  ExpectCount(args, 3);
  ExpectTypes(args, "vv");
  VectorArgument(args, 2, no_queries);
  return CurveArguments(args);
}

ValuePtr LinInterp(FunctionArgs& args) {
  if (args.size() == 3 && args[2].IsScalar()) {
    return MakeScalar(InterpolateAnywhere(CurveArguments(args), args[2].number()));
  }
  const Curve table = TableArguments(args, "Argument 3 must be scalar");
  return MakeVectorLike(args[0], InterpolateLinearly(table, args[2].elements()));
}

/// The fourth argument names the logarithmic axes: 0 both, 1 x, 2 y, anything else neither.
ValuePtr LogInt(FunctionArgs& args) {
  ExpectCount(args, 3, 4);
  if (!args[0].IsVector() || !args[1].IsVector() || !args[2].IsVector()) return nullptr;
  const int mode = args.size() == 4 && args[3].IsScalar() ? IntArgument(args, 3) : 0;
  const bool log_x = mode == 0 || mode == 1;
  const bool log_y = mode == 0 || mode == 2;

  const Curve table = CurveArguments(args);
  for (std::size_t index : {0, 1, 2}) {
    for (double& value : args[index].elements()) {
      Require(value > 0, kDomainViolation);
      if (index == 1 ? log_y : log_x) value = std::log10(value);
    }
  }
  std::vector<double> values = InterpolateLinearly(table, args[2].elements());
  if (log_y) {
    for (double& value : values) value = std::pow(10.0, value);
  }
  return MakeVectorLike(args[0], std::move(values));
}

/// The second derivatives of the natural cubic spline.
std::vector<double> SplineCurvatures(const Curve& table) {
  const auto& [x, y] = table;
  const std::size_t n = table.size();
  std::vector<double> diagonal(n);
  std::vector<double> m(n);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double back = x[i] - x[i - 1];
    const double forward = x[i + 1] - x[i];
    Require(back != 0 && forward != 0, "Vector 1 must be strictly increasing");
    diagonal[i] = 2 * (x[i + 1] - x[i - 1]);
    m[i] = 6 * ((y[i + 1] - y[i]) / forward - (y[i] - y[i - 1]) / back);
    if (i == 1) continue;
    diagonal[i] -= back * back / diagonal[i - 1];
    m[i] -= m[i - 1] * back / diagonal[i - 1];
  }
  for (std::size_t i = n - 2; i > 0; --i)
    m[i] = (m[i] - (x[i + 1] - x[i]) * m[i + 1]) / diagonal[i];
  return m;
}

ValuePtr Spline(FunctionArgs& args) {
  const Curve table = TableArguments(args);
  Require(table.size() >= 3, "Vectors must have at least 3 values.");
  const std::vector<double> m = SplineCurvatures(table);
  const auto cubic = [&](std::size_t k, double query) {
    const double h = table.x[k + 1] - table.x[k];
    const double a = query - table.x[k];
    const double c = table.x[k + 1] - query;
    return (a * a / h - h) * a * m[k + 1] / 6 + (c * c / h - h) * c * m[k] / 6 +
           c * table.y[k] / h + a * table.y[k + 1] / h;
  };
  return MakeVectorLike(args[0], Interpolate(table, args[2].elements(), 0, cubic));
}

ValuePtr Akima(FunctionArgs& args) {
  const Curve table = TableArguments(args);
  auto values = AkimaInterpolate(table.x, table.y, args[2].elements());
  Require(values.has_value(), "Akima failed");
  return MakeVectorLike(args[0], std::move(*values));
}

constexpr BuiltinSpec kFunctions[] = {
    {"akima", Akima, 3, UnitsRule::kInterpolation},
    {"lininterp", LinInterp, 3, UnitsRule::kInterpolation},
    {"logint", LogInt, 3, UnitsRule::kInterpolation},
    {"spline", Spline, 3, UnitsRule::kInterpolation},
};

}  // namespace

void RegisterInterpolation() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
