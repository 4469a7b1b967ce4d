#pragma once

#include <array>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "descriptor/format/attribute.hpp"
#include "descriptor/model/expression.hpp"

namespace quarion {

using IKeywordList = std::vector<int>;
using IKeywordSet = std::set<int>;
/// Conditions that must all hold.
using ConditionList = std::vector<KdExpression_t>;

/// The index of the alternative is the ValueType. An object has no value to default to.
using DefaultValue = std::variant<bool, int, unsigned, double, std::string, std::monostate>;

/// The attributes of a domain mask by value type. Sizes end the INT scalars, and static arrays
/// precede dynamic ones.
struct IKeywordTables {
  std::array<IKeywordList, kValueTypeCount> scalars;
  std::array<IKeywordList, kValueTypeCount> arrays;

  /// All of them in table order, scalars first.
  IKeywordList Flattened() const;
};

/// An if/else chain over sets of attributes.
struct KdConditionalGroup_t {
  ConditionList conditions;              ///< One for each branch but the last.
  std::vector<IKeywordSet> branches;     ///< The `else` branch, possibly empty, is last.
  std::vector<IKeywordSet> complements;  ///< For each branch, what only other branches hold.

  /// Derives `complements` from `branches`.
  void ComputeComplements();
};

/// One attribute that a solver name may stand for, and when it does.
struct SolverNameAlternative {
  std::string skeyword;
  int ikeyword = 0;
  ConditionList conditions;
};

/// A SUBOBJECTS card of a format, with the conditions of the `if` cards around it.
struct SubobjectRecord {
  int attribute = 0;
  std::string keyword;
  std::string parent_link;
  std::string child_link;
  ConditionList conditions;
};

/// The display fields of a GUI feature that setFeatureDisplayFlag can set.
enum class DisplayFlag : int {
  kEditable = 1,
  kVisible = 2,
  kDisplayStatus = 3,
  kParameterized = 4
};

}  // namespace quarion
