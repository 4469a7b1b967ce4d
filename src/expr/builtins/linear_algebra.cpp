// Determinants, inverses, eigenvalues, and the roots of polynomials.

#include <algorithm>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/decomp_lu.hpp"
#include "expr/numeric/eigen.hpp"

namespace quarion::builtins {
namespace {

constexpr std::string_view kNotSquare = "Matrix must be square";

// Expressions get complex results as two real halves. This picks the half at compile time, so one
// template serves both registered names.
enum class Component { kReal, kImaginary };

/// The order of the only argument; 1 for a scalar.
std::size_t SquareOrder(const FunctionArgs& args) {
  ExpectCount(args, 1);
  Require(args[0].IsNumeric(), kInvalidType);
  Require(args[0].rows() == args[0].columns(), kNotSquare);
  return args[0].IsScalar() ? 1 : args[0].rows();
}

zwCalcMatrix MatrixOf(const MathValue& value) {
  return {value.rows(), value.columns(), value.elements()};
}

/// Taken from the factors whatever the decomposition thinks of the pivots: a matrix of small
/// elements has a small determinant, and only an exactly zero pivot makes it 0.
ValuePtr Determinant(FunctionArgs& args) {
  const std::size_t order = SquareOrder(args);
  if (args[0].IsScalar()) return args.Take(0);
  CDecompLU lu;
  lu.Decompose(MatrixOf(args[0]));
  // The determinant is the product of the pivots, with its sign flipped for an odd number of row
  // exchanges. The matrix with rows 0 1 and 1 0 needs one exchange and has pivots 1 and 1, which
  // gives -1.
  double product = lu.PermutationSign();
  for (std::size_t i = 0; i < order; ++i) product *= lu.factors()(i, i);
  return MakeScalar(product);
}

ValuePtr Inverse(FunctionArgs& args) {
  const std::size_t order = SquareOrder(args);
  if (args[0].IsScalar()) return MakeScalar(1 / args[0].number());
  zwCalcMatrix inverse(order, order);
  Require(MatrixOf(args[0]).Inverse(inverse), "Matrix is singular");
  return MakeValue(MathValue::Matrix(order, order, inverse.Elements()));
}

// Takes the matrix by value so that a temporary can be moved into the solver; failure to converge
// ends the call.
CDecompEigen Decompose(zwCalcMatrix matrix) {
  std::optional<CDecompEigen> eigen = CDecompEigen::Decompose(std::move(matrix));
  Require(eigen.has_value(), "Eigensolver failed.");
  return std::move(*eigen);
}

// Scalars must be dealt with before this call, because an order below 2 is refused here.
CDecompEigen DecomposeArgument(const MathValue& value) {
  Require(value.rows() == value.columns() && value.rows() > 1, kNotSquare);
  return Decompose(MatrixOf(value));
}

// Owns its copy of the result, so the chosen half can be moved out instead of copied.
ValuePtr ValuesOf(CDecompEigen eigen, Component component) {
  return MakeRow(std::move(component == Component::kReal ? eigen.real : eigen.imaginary));
}

template <Component kComponent>
ValuePtr EigenValues(FunctionArgs& args) {
  ExpectCount(args, 1);
  // A scalar is its own eigenvalue, with an imaginary part of 0.
  if (args[0].IsScalar()) return MakeScalar(kComponent == Component::kReal ? args[0].number() : 0);
  return ValuesOf(DecomposeArgument(args[0]), kComponent);
}

/// One vector a row.
template <Component kComponent>
ValuePtr EigenVectors(FunctionArgs& args) {
  ExpectCount(args, 1);
  constexpr bool kIsReal = kComponent == Component::kReal;
  if (args[0].IsScalar()) return MakeScalar(kIsReal ? 1 : 0);
  const CDecompEigen eigen = DecomposeArgument(args[0]);
  // The decomposition keeps its vectors in columns, hence the transposition.
  const zwCalcMatrix rows = (kIsReal ? eigen.vectors_real : eigen.vectors_imaginary).Transposed();
  // The result has the shape of the argument, so it is written over the argument's elements and
  // handed back. The decomposition must be complete by then.
  std::ranges::copy(rows.Elements(), args[0].elements().begin());
  return args.Take(0);
}

/// The eigenvalues of the companion matrix. The constant term comes first.
template <Component kComponent>
ValuePtr PolynomialRoots(FunctionArgs& args) {
  ExpectCount(args, 1);
  std::span<double> c = VectorArgument(args, 0, kNotSquare);
  while (!c.empty() && c.back() == 0) c = c.first(c.size() - 1);
  // Trailing zeros were dropped because the last coefficient is a divisor below. For 6, -5, 1, 0
  // the degree is 2, and a vector that is empty or all zeros gives 0.
  const std::size_t degree = c.empty() ? 0 : c.size() - 1;
  // Called for its check alone. The product is formed in double, where it cannot wrap round as an
  // integer would.
  CheckedCount(static_cast<double>(degree) * degree);
  zwCalcMatrix companion(degree, degree);
  for (std::size_t j = 0; j < degree; ++j) {
    // For 6, -5, 1 the first row becomes 5, -6 and the second 1, 0, whose eigenvalues are the
    // roots 2 and 3.
    companion(0, j) = -c[degree - 1 - j] / c[degree];
    if (j > 0) companion(j, j - 1) = 1;
  }
  // Goes past DecomposeArgument, which would refuse the 1 by 1 companion of a linear polynomial.
  return ValuesOf(Decompose(std::move(companion)), kComponent);
}

constexpr BuiltinSpec kFunctions[] = {
    {"determinant", Determinant, 1},
    {"eigvalimag", EigenValues<Component::kImaginary>, 1},
    {"eigvalreal", EigenValues<Component::kReal>, 1},
    {"eigvecimag", EigenVectors<Component::kImaginary>, 1},
    {"eigvecreal", EigenVectors<Component::kReal>, 1},
    {"inverse", Inverse, 1},
    {"polyrootsimag", PolynomialRoots<Component::kImaginary>, 1},
    {"polyrootsreal", PolynomialRoots<Component::kReal>, 1},
};

}  // namespace

void RegisterLinearAlgebra() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
