#pragma once

#include <optional>
#include <random>

namespace quarion {

class CDistribution {
 public:
  virtual ~CDistribution() = default;

  virtual double Pdf(double x) const = 0;
  virtual double Cdf(double x) const = 0;
  virtual double InverseCdf(double p) const = 0;
  virtual double Mean() const = 0;
  double Median() const { return InverseCdf(0.5); }

  virtual double Draw(std::mt19937& generator) = 0;
};

/// On the open interval from 0 to 1.
class CDistributionUniform final : public CDistribution {
 public:
  double Pdf(double) const override { return 1; }
  double Cdf(double x) const override { return x; }
  double InverseCdf(double p) const override { return p; }
  double Mean() const override { return 0.5; }
  double Draw(std::mt19937& generator) override { return (generator() + 0.5) * 0x1p-32; }
};

/// With mean 0 and standard deviation 1.
class CDistributionNormal final : public CDistribution {
 public:
  double Pdf(double x) const override;
  double Cdf(double x) const override;

  /// -99999 for p up to 0, and 99999 from 1 on.
  double InverseCdf(double p) const override;
  double Mean() const override { return 0; }

  /// By the polar method, which yields two at a time.
  double Draw(std::mt19937& generator) override;

 private:
  std::optional<double> spare_;
};

}  // namespace quarion
