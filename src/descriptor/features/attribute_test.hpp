#pragma once

// The entries of a CHECK block: conditions that the values of attributes must meet.

#include <set>
#include <string>

namespace quarion {

class KdDescriptor_t;

enum class TestType { kCompare = 1, kCompareAttributes = 2 };

/// Compares an attribute with a right-hand side.
class KdTest_t {
 public:
  virtual ~KdTest_t() = default;

  virtual TestType getType() const = 0;

  /// Whether every attribute that the test reads is among `ikeywords`.
  virtual bool usesOnly(const std::set<int>& ikeywords) const = 0;

  /// The right-hand side: the constant as it was written, or the name of the second attribute.
  virtual std::string getOperand(const KdDescriptor_t& descriptor) const = 0;

  /// The whole test as one text without blanks, such as "E>0.0".
  std::string getExpression(const KdDescriptor_t& descriptor) const;

  const int ikeyword;
  /// The operator's text.
  const std::string comparison;

 protected:
  KdTest_t(int ikeyword, std::string comparison)
      : ikeyword(ikeyword), comparison(std::move(comparison)) {}
};

class KdCompareTest_t final : public KdTest_t {
 public:
  KdCompareTest_t(int ikeyword, std::string comparison, std::string value)
      : KdTest_t(ikeyword, std::move(comparison)), value(std::move(value)) {}

  TestType getType() const override { return TestType::kCompare; }
  bool usesOnly(const std::set<int>& ikeywords) const override;
  std::string getOperand(const KdDescriptor_t&) const override { return value; }

  const std::string value;
};

class KdCompareAttributesTest_t final : public KdTest_t {
 public:
  KdCompareAttributesTest_t(int ikeyword, std::string comparison, int second_ikeyword)
      : KdTest_t(ikeyword, std::move(comparison)), second_ikeyword(second_ikeyword) {}

  TestType getType() const override { return TestType::kCompareAttributes; }
  bool usesOnly(const std::set<int>& ikeywords) const override;
  std::string getOperand(const KdDescriptor_t& descriptor) const override;

  const int second_ikeyword;
};

}  // namespace quarion
