#pragma once

// The pieces that the printed forms of features share.

#include <ostream>

#include "descriptor/features/branches.hpp"
#include "descriptor/features/feature.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion {

/// Two blanks for each level.
struct Indent {
  int level;
};
std::ostream& operator<<(std::ostream& out, Indent indent);

/// The dimension's name, then its arguments, if any, as in "name<a,b>".
std::ostream& operator<<(std::ostream& out, const FeatureDimension& dimension);

/// Writes each item with `write`, with commas between them.
template <typename Items, typename Write>
void DisplayCommaSeparated(std::ostream& out, const Items& items, Write write) {
  const char* separator = "";
  for (const auto& item : items) {
    out << separator;
    write(item);
    separator = ",";
  }
}

/// Writes the features one level deeper, under `mandatory:` and `optional:` labels.
template <typename Features>
void DisplayLabelled(std::ostream& out, const KdDescriptor_t& descriptor, int level,
                     const Features& features) {
  const KdDataFeature_t* previous = nullptr;
  for (const auto& feature : features) {
    if (!previous || previous->optional != feature->optional) {
      out << Indent{level} << (feature->optional ? "optional:\n" : "mandatory:\n");
    }
    feature->display(out, descriptor, level + 1) << '\n';
    previous = &*feature;
  }
}

/// Writes the line that opens branch number `index` of a chain.
void DisplayBranchOpening(std::ostream& out, const KdDescriptor_t& descriptor, std::size_t index,
                          const KdExpression_t& condition);

/// Writes the body of a conditional SCALAR or FUNCTION, closing brace included. `write` gives the
/// lines of one branch, two levels deeper than `level`.
template <typename Value, typename Write>
std::ostream& DisplayBranches(std::ostream& out, const KdDescriptor_t& descriptor, int level,
                              const Branches<Value>& branches, Write write) {
  std::size_t index = 0;
  for (const auto& branch : branches.conditional) {
    DisplayBranchOpening(out << Indent{level + 1}, descriptor, index++, branch.condition);
    write(branch.value);
    out << Indent{level + 1} << "} ";
  }
  out << "else {\n";
  write(branches.otherwise);
  return out << Indent{level + 1} << "}\n" << Indent{level} << '}';
}

}  // namespace quarion
