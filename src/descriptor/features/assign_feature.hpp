#pragma once

#include "descriptor/features/feature.hpp"
#include "descriptor/format/assignment.hpp"

namespace quarion {

/// ASSIGN: an attribute whose value is computed from others.
class KdDataAssignFeature_t final : public KdDataSingleFeature_t {
 public:
  KdDataAssignFeature_t(std::string title, int ikeyword)
      : KdDataSingleFeature_t(FeatureType::kAssign, std::move(title), ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  /// The expression without blanks and quotes.
  std::string text;
  /// Whether the entry ends with the word TRUE.
  bool flag = false;
  /// What the expression computes, as for an ASSIGN card of a file format.
  Assignment assignment;
};

}  // namespace quarion
