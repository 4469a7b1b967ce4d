#pragma once

#include <memory>
#include <set>
#include <vector>

namespace quarion {

class KdExpression_t;

using ConditionPtr = std::shared_ptr<const KdExpression_t>;

/// An `if` / `else if` / `else` chain that selects one of several values.
template <typename Value>
struct Branches {
  struct Branch {
    /// Never null.
    ConditionPtr condition;
    Value value;
  };

  /// The value of the first branch for whose condition `holds` is true, else the default.
  template <typename Predicate>
  const Value& Select(Predicate holds) const {
    for (const Branch& branch : conditional) {
      if (holds(*branch.condition)) return branch.value;
    }
    return otherwise;
  }

  std::vector<Branch> conditional;
  Value otherwise{};
};

/// Mixin of the features whose settings depend on the values of attributes.
struct KdDataConditionalFeature_t {
  /// The attributes that the conditions read.
  const std::set<int>& getAttributes() const { return attributes_read; }

  std::set<int> attributes_read;
};

}  // namespace quarion
