/*
 * Turns a rate curve or a table's rows into equally long lists of functions, scales and rates,
 * whose entries at one index belong together, for WriteTo to put on the law.
 */
#include "convert/materials/hardening.hpp"

#include <cmath>

namespace quarion::sdiD2Q {
namespace {

/// The solver holds the hardening of the last rate beyond it, up to twice that rate.
void CloseOff(Hardening& hardening) {
  // Needs at least one row, which both callers ensure by returning early; rates 1 and 10 become 1,
  // 10 and 20.
  hardening.functions.push_back(hardening.functions.back());
  hardening.scales.push_back(hardening.scales.back());
  hardening.rates.push_back(2 * hardening.rates.back());
}

}  // namespace

Hardening Hardening::ScaledByRate(uint32_t function, const Curve& scales) {
  if (scales.points.empty()) return {{function}, {1.0}, {0.0}};
  Hardening hardening;
  for (const Point& point : scales.points) {
    hardening.functions.push_back(function);
    hardening.rates.push_back(point.x);
    hardening.scales.push_back(point.y);
  }
  CloseOff(hardening);
  return hardening;
}

Hardening Hardening::OfTable(IdList functions, std::vector<double> rates,
                             std::vector<double> scales) {
  if (functions.empty()) return {};
  Hardening hardening{std::move(functions), std::move(scales), std::move(rates)};
  // Missing rates become 0, so front() below has a value to read.
  hardening.rates.resize(hardening.functions.size());
  hardening.has_log_rates = hardening.rates.front() < 0;
  if (hardening.has_log_rates) {
    for (double& rate : hardening.rates) rate = std::exp(rate);
  }
  hardening.scales.resize(hardening.functions.size(), 1.0);
  for (double& scale : hardening.scales) scale = scale == 0 ? 1.0 : scale;
  // Follows the exponential, since doubling a logarithm would square the rate: 10 would be closed
  // at 100, not 20.
  CloseOff(hardening);
  return hardening;
}

void Hardening::WriteTo(const Target& law) const {
  // The count includes the closing row.
  law.SetCount("N_funct", functions.size())
      .ReferAll("func_ID", "/FUNCT", functions)
      .Set({{"Fscale", scales}, {"Eps_dot", rates}});
}

}  // namespace quarion::sdiD2Q
