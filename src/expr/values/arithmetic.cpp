// The operators of MathValue.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string_view>

#include "expr/numeric/lu.hpp"
#include "expr/numeric/strict_math.hpp"
#include "expr/numeric/workers.hpp"
#include "expr/values/function_error.hpp"
#include "expr/values/scalar_operations.hpp"
#include "runtime/text/format.hpp"

namespace quarion {
namespace {

constexpr std::string_view kIncompatible = "Operands do not have compatible dimensions";
constexpr std::string_view kDivideByZero = "Divide by zero";

bool BothNumeric(const MathValue& a, const MathValue& b) { return a.IsNumeric() && b.IsNumeric(); }
bool BothMatrices(const MathValue& a, const MathValue& b) { return a.IsMatrix() && b.IsMatrix(); }

bool ShapesClash(const MathValue& a, const MathValue& b) {
  return BothMatrices(a, b) && (a.rows() != b.rows() || a.columns() != b.columns());
}

bool AreVectorsOfOneLength(const MathValue& a, const MathValue& b) {
  return a.IsVector() && b.IsVector() && a.ElementCount() == b.ElementCount();
}

/// Whether `a / b` means `a` times the inverse of `b`.
bool DividesByInverse(const MathValue& a, const MathValue& b) {
  return !b.IsVector() && b.rows() == b.columns() && a.columns() == b.rows();
}

enum class Run { kSerial, kParallel };

/// Pairs the elements of two numeric values, a scalar with each element of the other. Two matrices
/// have equally many.
template <Run kRun, typename Operation>
void Combine(MathValue& left, MathValue& right, Operation operation) {
  const auto for_each = [](std::size_t count, const auto& body) {
    if constexpr (kRun == Run::kParallel) {
      ParallelFor(count, body);
    } else {
      for (std::size_t i = 0; i < count; ++i) body(i);
    }
  };
  const std::span<double> a = left.elements();
  const std::span<double> b = right.elements();
  if (right.IsScalar()) {
    for_each(a.size(), [&, y = b[0]](std::size_t i) { a[i] = operation(a[i], y); });
  } else if (left.IsScalar()) {
    for_each(b.size(), [&, x = a[0]](std::size_t i) { b[i] = operation(x, b[i]); });
    left.SetContents(std::move(right));
  } else {
    for_each(a.size(), [&](std::size_t i) { a[i] = operation(a[i], b[i]); });
  }
}

/// Combine, unless an element of `right` is one that the operation cannot divide by.
template <typename IsZero, typename Operation>
void CombineWithDivisor(MathValue& left, MathValue& right, IsZero is_zero, Operation operation,
                        std::string_view message) {
  if (std::ranges::any_of(right.elements(), is_zero)) return SetFunctionError(message);
  Combine<Run::kSerial>(left, right, operation);
}

double SumOfProducts(const MathValue& a, const MathValue& b) {
  return std::inner_product(a.elements().begin(), a.elements().end(), b.elements().begin(), 0.0);
}

MathValue MatrixProduct(const MathValue& left, const MathValue& right) {
  if (left.rows() == 1 && right.columns() == 1) return MathValue(SumOfProducts(left, right));
  MathValue product = MathValue::Matrix(left.rows(), right.columns());
  // With j innermost the memory is read in order, and each sum is still taken in the order of k.
  for (std::size_t i = 0; i < left.rows(); ++i) {
    for (std::size_t k = 0; k < left.columns(); ++k) {
      const double factor = left.at(i, k);
      for (std::size_t j = 0; j < right.columns(); ++j) product.at(i, j) += factor * right.at(k, j);
    }
  }
  return product;
}

std::string NumberAsText(double number) {
  const bool is_integer = std::abs(number) < 2147483647.0 && number == std::floor(number);
  return is_integer ? Printf("%d", static_cast<int>(number)) : Printf("%g", number);
}

/// Joins two lists pairwise, or a single text with each text of the other list.
void JoinTexts(MathValue& left, MathValue& right) {
  const std::span<std::string> a = left.strings();
  const std::span<std::string> b = right.strings();
  if (a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
  } else if (a.size() == 1) {
    for (std::string& text : b) text.insert(0, a[0]);
    left.SetContents(std::move(right));
  } else if (b.size() == 1) {
    for (std::string& text : a) text += b[0];
  } else {
    SetFunctionError(kIncompatible);
  }
}

/// Also removes the occurrences that a removal forms.
std::string WithoutOccurrences(std::string_view text, std::string_view unwanted) {
  std::string kept;
  for (char c : text) {
    kept += c;
    if (kept.ends_with(unwanted)) kept.resize(kept.size() - unwanted.size());
  }
  return kept;
}

bool CheckVectorOperands(const MathValue& left, const MathValue& right) {
  if (left.IsVector() && right.IsVector()) return true;
  SetFunctionError(left.IsVector() ? "Operand 2 must be vector" : "Operand 1 must be vector");
  return false;
}

}  // namespace

void MathValue::Add(MathValue&& right) {
  if (BothNumeric(*this, right)) {
    if (ShapesClash(*this, right)) return SetFunctionError(kIncompatible);
    Combine<Run::kParallel>(*this, right, std::plus());
  } else if (IsStrings() && right.IsStrings()) {
    JoinTexts(*this, right);
  } else if (IsStrings() && right.IsScalar()) {
    if (!IsSingleString()) return SetFunctionError(kIncompatible);
    strings_[0] += NumberAsText(right.number_);
  } else if (IsScalar() && right.IsStrings()) {
    if (!right.IsSingleString()) return SetFunctionError(kIncompatible);
    SetContents(String(NumberAsText(number_) + right.strings_[0]));
  } else {
    SetFunctionError("Invalid addition type");
  }
}

void MathValue::Subtract(MathValue&& right) {
  if (BothNumeric(*this, right)) {
    if (ShapesClash(*this, right)) return SetFunctionError(kIncompatible);
    Combine<Run::kSerial>(*this, right, std::minus());
  } else if (IsStrings() && right.IsStrings()) {
    if (!right.IsSingleString()) return SetFunctionError(kIncompatible);
    for (std::string& text : strings_) text = WithoutOccurrences(text, right.strings_[0]);
  } else {
    SetFunctionError("Invalid subtraction type");
  }
}

void MathValue::Multiply(MathValue&& right) {
  if (!BothNumeric(*this, right)) return SetFunctionError("Invalid multiplication type");
  if (BothMatrices(*this, right)) {
    if (columns_ == right.rows_) return SetContents(MatrixProduct(*this, right));
    if (!AreVectorsOfOneLength(*this, right)) return SetFunctionError(kIncompatible);
  }
  Combine<Run::kParallel>(*this, right, std::multiplies());
}

void MathValue::Divide(MathValue&& right) {
  if (!BothNumeric(*this, right)) return SetFunctionError("Invalid division type");
  if (BothMatrices(*this, right) && !AreVectorsOfOneLength(*this, right)) {
    if (!DividesByInverse(*this, right)) return SetFunctionError(kIncompatible);
    auto inverse = InvertMatrix(right.elements_, right.rows_);
    if (!inverse) return SetFunctionError("Right hand side is not invertible");
    return Multiply(Matrix(right.rows_, right.columns_, std::move(*inverse)));
  }
  const auto is_zero = [](double divisor) { return divisor == 0; };
  CombineWithDivisor(*this, right, is_zero, std::divides(), kDivideByZero);
}

void MathValue::IntegerDivide(MathValue&& right) {
  if (!BothNumeric(*this, right)) return SetFunctionError("Invalid division type");
  if (BothMatrices(*this, right) && !AreVectorsOfOneLength(*this, right)) {
    return SetFunctionError(DividesByInverse(*this, right) ? "Integer divide not valid on matrices"
                                                           : kIncompatible);
  }
  CombineWithDivisor(*this, right, IsZeroIntegerDivisor, IntegerQuotient, kDivideByZero);
}

void MathValue::Modulus(MathValue&& right) {
  if (IsEmpty()) return SetFunctionError("Invalid left hand side");
  if (right.IsEmpty()) return SetFunctionError("Invalid right hand side");
  if (!BothNumeric(*this, right)) return SetFunctionError("Invalid modulus type");
  if (BothMatrices(*this, right) && ElementCount() != right.ElementCount()) {
    return SetFunctionError(kIncompatible);
  }
  CombineWithDivisor(*this, right, IsZeroIntegerDivisor, IntegerRemainder,
                     "Operand two cannot be zero");
}

void MathValue::Power(MathValue&& right) {
  if (!BothNumeric(*this, right)) return SetFunctionError("Invalid power type");
  if (ShapesClash(*this, right)) return SetFunctionError(kIncompatible);
  Combine<Run::kSerial>(*this, right, [](double base, double exponent) {
    if (ViolatesPowerDomain(base, exponent)) SetFunctionError("Domain violation");
    return StrictMath::pow(base, exponent);
  });
}

void MathValue::Dot(MathValue&& right) {
  if (!CheckVectorOperands(*this, right)) return;
  if (ElementCount() != right.ElementCount()) return SetFunctionError(kIncompatible);
  SetContents(MathValue(SumOfProducts(*this, right)));
}

void MathValue::Cross(MathValue&& right) {
  if (!CheckVectorOperands(*this, right)) return;
  if (ElementCount() != 3) return SetFunctionError("Operand 1 must have 3 elements");
  if (right.ElementCount() != 3) return SetFunctionError("Operand 2 must have 3 elements");
  const std::vector<double>& a = elements_;
  const std::vector<double>& b = right.elements_;
  elements_ = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

void MathValue::Transpose() {
  if (IsScalar()) return;
  if (!IsMatrix()) return SetFunctionError("Transpose operator is invalid for string variables");
  if (IsVector()) return std::swap(rows_, columns_);
  MathValue transposed = Matrix(columns_, rows_);
  for (std::size_t row = 0; row < rows_; ++row) {
    for (std::size_t column = 0; column < columns_; ++column) {
      transposed.at(column, row) = at(row, column);
    }
  }
  SetContents(std::move(transposed));
}

}  // namespace quarion
