#pragma once

#include <vector>

#include "convert/core/curve.hpp"

// The hardening of law 36: one function of the plastic strain for each strain rate.

namespace quarion::sdiD2Q {

struct Hardening {
  /// One function, scaled by the points of the rate curve with its factors; the function alone
  /// for an invalid curve.
  static Hardening ScaledByRate(uint32_t function, const Source& rate_curve);
  /// The rows of a table and their rates, raised where a negative first one tells that they are
  /// logarithms; none for a table without rows.
  static Hardening OfTable(IdList functions, const Source& table);

  /// Writes the functions and their scales and rates.
  void WriteTo(const Target& law) const;

  IdList functions;
  std::vector<double> scales;
  std::vector<double> rates;
  bool has_log_rates = false;
};

}  // namespace quarion::sdiD2Q
