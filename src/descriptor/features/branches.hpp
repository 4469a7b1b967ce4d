#pragma once

#include <set>
#include <vector>

#include "descriptor/model/expression.hpp"

namespace quarion {

/// An `if` / `else if` / `else` chain that selects one of several values.
template <typename Value>
struct Branches {
  struct Branch {
    KdExpression_t condition;
    Value value;
  };

  /// The value of the first branch for whose condition `holds` is true, else the default.
  template <typename Predicate>
  const Value& Select(Predicate holds) const {
    for (const Branch& branch : conditional) {
      if (holds(branch.condition)) return branch.value;
    }
    return otherwise;
  }

  /// The number of the default branch, which follows the conditional ones.
  std::size_t elseBranch() const { return conditional.size(); }

  const Value& operator[](std::size_t branch) const {
    return branch < conditional.size() ? conditional[branch].value : otherwise;
  }

  /// The attributes that the conditions read.
  std::set<int> attributes() const {
    std::set<int> ikeywords;
    for (const Branch& branch : conditional) branch.condition.collectAttributes(ikeywords);
    return ikeywords;
  }

  std::vector<Branch> conditional;
  Value otherwise{};
};

/// Mixin of the features whose settings depend on the values of attributes.
class KdDataConditionalFeature_t {
 public:
  /// The attributes that the conditions read.
  virtual std::set<int> getAttributes() const = 0;

 protected:
  ~KdDataConditionalFeature_t() = default;
};

}  // namespace quarion
