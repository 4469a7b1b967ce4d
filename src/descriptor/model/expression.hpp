#pragma once

#include <iosfwd>
#include <set>
#include <string_view>
#include <utility>

#include "descriptor/format/expression_record.hpp"
#include "descriptor/model/fwd.hpp"

namespace quarion {

/// A condition on the attributes of a keyword, held by value: copies share one record. The two
/// subclasses add only constructors, and may be sliced freely.
class KdExpression_t {
 public:
  KdExpression_t() = default;
  explicit KdExpression_t(ExpressionPtr record) : record_(std::move(record)) {}

  /// Null for a default-made condition.
  const ExpressionRecord* getRecord() const { return record_.get(); }
  /// The record, as a branch of a card or a cell keeps it.
  const ExpressionPtr& shareRecord() const { return record_; }

  /// Adds every attribute that the condition reads, on either side of a comparison.
  void collectAttributes(std::set<int>& ikeywords) const;

  /// Prints in descriptor-file syntax, as in `(A==1) && (B!=0)`.
  std::ostream& display(std::ostream& out, const IDescriptor& descriptor) const;

 private:
  ExpressionPtr record_;
};

/// The comparison of an attribute with a constant or with another attribute.
class KdAttributeExpression_t : public KdExpression_t {
 public:
  /// Reads `value_text` by the attribute's value type. Throws QE_Error_t when it does not suit.
  KdAttributeExpression_t(const IDescriptor& descriptor, int ikeyword,
                          std::string_view operator_text, std::string_view value_text);
};

class KdLogicalExpression_t : public KdExpression_t {
 public:
  KdLogicalExpression_t(const KdExpression_t& left, LogicalOperator logical,
                        const KdExpression_t& right);
  /// The form of "!".
  KdLogicalExpression_t(LogicalOperator logical, const KdExpression_t& operand);
};

}  // namespace quarion
