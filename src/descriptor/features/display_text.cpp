/*
 * Writes the indentation, dimension names and branch openings that the feature displays share.
 */
#include "descriptor/features/display_text.hpp"

#include "descriptor/units/units.hpp"

namespace quarion {

std::ostream& operator<<(std::ostream& out, Indent indent) {
  for (int i = 0; i < indent.level; ++i) out << "  ";
  return out;
}

std::ostream& operator<<(std::ostream& out, const FeatureDimension& dimension) {
  out << kdDimensionName(dimension.index);
  // Without arguments the angle brackets are left out too.
  if (dimension.arguments.empty()) return out;
  DisplayCommaSeparated(out << '<', dimension.arguments,
                        [&](const std::string& argument) { out << argument; });
  return out << '>';
}

void DisplayBranchOpening(std::ostream& out, const KdDescriptor_t& descriptor, std::size_t index,
                          const KdExpression_t& condition) {
  // Index 0 starts the chain; higher ones continue it after the brace that DisplayBranches has
  // closed.
  out << (index > 0 ? "else if(" : "if(");
  condition.display(out, descriptor) << ") {\n";
}

}  // namespace quarion
