#pragma once

#include "descriptor/features/branches.hpp"
#include "descriptor/features/feature.hpp"

namespace quarion {

/// Shows different features under different conditions, and owns them.
///
/// The queries number the branches from 0; the else branch, which may be empty, is the last.
class KdDataIfFeature_t final : public KdDataFeature_t, public KdDataConditionalFeature_t {
 public:
  KdDataIfFeature_t() : KdDataFeature_t(FeatureType::kIf, "") {}

  std::set<int> getAttributes() const override { return branches.attributes(); }

  /// The features written directly in the branch, a nested `if` counting as one.
  FeatureList children(std::size_t branch) const;
  /// The children, each nested `if` followed by all of its own features.
  FeatureList visibleFeatures(std::size_t branch) const;
  /// The children of the other branches.
  FeatureList hiddenChildren(std::size_t branch) const;
  /// The visible features of the other branches.
  FeatureList hiddenFeatures(std::size_t branch) const;
  /// Every feature that some branch shows, those of the else branch first. A descriptor lists
  /// them in this order after the `if` feature itself.
  FeatureList allFeatures() const;

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  Branches<std::vector<FeaturePtr>> branches;
};

}  // namespace quarion
