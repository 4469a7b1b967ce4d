#pragma once

#include "descriptor/features/feature.hpp"

namespace quarion {

struct Card;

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
  /// The expression as an ASSIGN card of a file format.
  std::shared_ptr<const Card> card;
};

}  // namespace quarion
