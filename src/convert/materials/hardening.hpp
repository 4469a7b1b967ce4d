#pragma once

#include <vector>

#include "convert/core/curve.hpp"
#include "convert/materials/material_context.hpp"

// The hardening of law 36: one function of the plastic strain for each strain rate.

namespace quarion::sdiD2Q {

struct Hardening {
  /// One function, scaled by the points of the rate curve, its factors applied; the function alone
  /// for a curve of no points.
  static Hardening ScaledByRate(uint32_t function, const Curve& scales);
  /// The rows of a table and their rates, one for each, raised where a negative first one tells
  /// that they are logarithms, and the scales of their ordinates (a block deck's table gives them;
  /// none or 0 counts as 1); none for a table without rows.
  static Hardening OfTable(IdList functions, std::vector<double> rates,
                           std::vector<double> scales = {});

  /// Writes the functions and their scales and rates.
  void WriteTo(const Target& law) const;

  IdList functions;
  std::vector<double> scales;
  std::vector<double> rates;
  bool has_log_rates = false;
};

/// What the cards that harden as piecewise linear plasticity do at the steps where they differ.
struct PlasticityForm {
  /// The yield curve from the pairs of the card; `names_rate_curve` says whether LCSR names a curve
  /// or table of the deck or a function of the block deck.
  Curve (*yield_points)(const Source& material, bool names_rate_curve);
  /// Rate flags and failure cards of the law 44 that the card becomes.
  void (*finish_law44)(const Source& material, MaterialContext& context);
  /// Rate flags and failure cards of law 36, before its functions are written.
  void (*finish_law36)(const Source& material, MaterialContext& context, const Source& lcss,
                       const Hardening& hardening);
  /// Whether an LCSS that names no curve is reported.
  bool reports_missing_curve = false;
  /// Whether a table of tables gives the first curve of each of its tables.
  bool takes_tables_of_tables = false;
};

/// Law 36 with the hardening of LCSS, LCSR or the pairs of the card, or law 44 where the rate
/// constants or too few points leave no hardening curve. Gives 36 or 44, or 0 when no law was
/// made.
int ConvertToLaw36(const Source& material, MaterialContext& context, const PlasticityForm& form);

}  // namespace quarion::sdiD2Q
