#pragma once

// The entries of a PARAMETERS block: the inputs through which a keyword can be parameterised.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/features/branches.hpp"
#include "descriptor/features/visibility.hpp"

namespace quarion {

enum class ParameterEntryType {
  kUnknown = 0,
  kScalar = 1,
  kSubparameter = 2,
  kTranslation = 3,
  kRotation = 4,
  kScaling = 5,
};

/// The type that a word such as "INPUT_SCALAR" declares.
ParameterEntryType ParameterTypeOf(std::string_view word);

/// One named input.
class KdIParamDescr_t {
 public:
  ParameterEntryType getType() const { return type; }

  /// 3 for a translation, 6 for a rotation or a scaling, else 0.
  int getCode() const;

  /// Writes what follows the "=" of the entry, without the ";".
  std::ostream& print(std::ostream& out, const KdDescriptor_t& descriptor, int level) const;

  ParameterEntryType type = ParameterEntryType::kUnknown;
  Visibility visibility = Visibility::kPublic;
  std::string name;
  std::string title;
  /// The attribute of a scalar or sub-parameter entry; 0 for the other types.
  int ikeyword = 0;
  /// The parameter of the referenced object, for a sub-parameter entry.
  std::string subparameter;
};

/// An `if` statement of a PARAMETERS block. The descriptor owns the entries.
struct KdParameterGroup_t {
  using Entries = std::vector<const KdIParamDescr_t*>;

  /// The entries that only other branches declare. The else branch has the last number.
  Entries complement(std::size_t branch) const;

  Branches<Entries> branches;
};

}  // namespace quarion
