#pragma once

#include <memory>

#include "writer/written_keyword.hpp"

namespace quarion {

class NOXPreObjectAttributeHandler_t;

/// Runs the ASSIGN cards that are declared EXPORT. They write nothing, but change the instance for
/// the cards that follow.
class ExportAssignments {
 public:
  ExportAssignments();
  ~ExportAssignments();

  /// Does nothing for a keyword without a scanner. Without a model, what would come from it is 0.
  void ApplyAssignCard(const Assignment& card, const WrittenKeyword& keyword, int row);

 private:
  double Evaluate(std::string_view text, const WrittenKeyword& keyword, int row);

  /// Made on first use: most keywords have no expression to evaluate.
  std::unique_ptr<NOXPreObjectAttributeHandler_t> evaluator_;
};

}  // namespace quarion
