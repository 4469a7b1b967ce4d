#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/model_factory.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

/// The row of a card that stands outside any list.
inline constexpr int kNoRow = -1;

/// The default that a 0 of an INT or FLOAT attribute reads as, as a blank field does, in a deck
/// format that reads 0 so: one other than 0, where the descriptor gives the 0 no meaning of its
/// own. The 0 of a parameter whose value comes after the read is put in its place then.
std::optional<double> DefaultReadForZero(const IDescriptor& descriptor, int ikeyword,
                                         ValueType type);

/// The keyword instance that cards are being read into, seen through its descriptor.
///
/// A value goes to the element `row` of an array attribute, and to the scalar when there is no row
/// or the attribute is no array. A missing array is created at its declared size and a short one
/// grows; only an array whose declared size is below 1 takes nothing.
class CardTarget {
 public:
  CardTarget(NOXPreObject& instance, const IDescriptor& descriptor, KdModelFactory_t* factory)
      : instance_(&instance), descriptor_(&descriptor), factory_(factory) {}

  NOXPreObject& instance() const { return *instance_; }
  const IDescriptor& descriptor() const { return *descriptor_; }
  KdModelFactory_t* factory() const { return factory_; }

  /// An unknown ikeyword gives an attribute of no kind and no type, which takes no value.
  const Attribute& operator[](int ikeyword) const;

  /// Stores by the attribute's type, truncating; an object takes the number as its id. As in every
  /// value cell, a BOOL keeps the number of its field, in the int table.
  void PutNumber(const Attribute& attribute, int row, double value);
  /// The same, but a BOOL becomes a bool: true for a value above 0.
  void PutFlag(const Attribute& attribute, int row, double value);
  void PutText(const Attribute& attribute, int row, std::string_view text);
  /// For a blank field of a row: the element takes the attribute's default, as a scalar left
  /// unset does. Nothing for a scalar, or where the default is 0 or none.
  void PutDefault(const Attribute& attribute, int row);

  /// The value of a size attribute, if the instance has one.
  std::optional<int> FindSize(int ikeyword) const;
  int SizeOf(const KdArrayDimension& dimension) const;
  /// The product of the array's dimensions.
  std::int64_t DeclaredSize(const Attribute& array) const;

  /// Gives an array `size` elements in the table that `PutNumber`, or `PutFlag`, writes to. An
  /// attribute that is no array is left alone. With `marks_unset`, the new elements of an int,
  /// unsigned or real array hold the unset marker, so that a cell left blank stays unset.
  void ResizeArray(const Attribute& array, int size, bool as_flags = false,
                   bool marks_unset = false);
  /// The same, but never shrinks.
  void GrowArray(const Attribute& array, int size, bool as_flags = false);

  /// The first branch that has no condition or whose condition holds; null when there is none.
  template <typename AnyBranch>
  const AnyBranch* TakenBranch(const std::vector<AnyBranch>& branches, int row) const {
    for (const AnyBranch& branch : branches) {
      if (!branch.condition || Holds(KdExpression_t(branch.condition), row)) return &branch;
    }
    return nullptr;
  }

  /// False for an attribute that only the branches not taken of a conditional group hold.
  bool IsAttributeActive(int ikeyword) const;

  /// The parameter that `name` means where the instance stands; null when there is none yet.
  const Parameter* FindParameter(std::string_view name) const {
    return factory_ ? factory_->FindParameter(name, instance_->GetIncludeId()) : nullptr;
  }

 private:
  template <typename T>
  void Put(const Attribute& attribute, int row, T value);
  bool Holds(const KdExpression_t& condition, int row) const;

  NOXPreObject* instance_;
  const IDescriptor* descriptor_;
  KdModelFactory_t* factory_;
  /// Saves looking the type name up for every id of a list.
  ObjectRef last_reference_;
  int last_reference_type_ = -1;
};

}  // namespace quarion
