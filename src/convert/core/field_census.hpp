#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/core/conversion.hpp"
#include "descriptor/model/fwd.hpp"
#include "sdi/access_observer.hpp"

// A converter that never reads a field loses its value without a word. These find such fields.

namespace quarion::sdiD2Q {

/// Every keyword instance of the LS-DYNA model, type by type, each in the order of the deck. Nodes
/// and elements are never walked; includes and parameters are records of their own; sub-objects
/// are reached through the instances that hold them.
std::vector<Source> KeywordInstances(const Conversion& conversion);

/// Notes, for each entity, the names of the attributes that were read of it. Set on the LS-DYNA
/// view for the passes, and taken off before anything else reads it.
class FieldReads : public sdi::ReadObserver {
 public:
  void OnRead(sdi::HandleRead entity, std::string_view name) override;
  /// Whether the attribute `name` of the entity was read under its own name or under a solver name
  /// that may stand for it.
  bool WasRead(sdi::HandleRead entity, std::string_view name,
               const KdDescriptor_t& descriptor) const;

 private:
  std::unordered_map<const void*, std::vector<std::string>> names_;
};

/// Whether the entity gives the field a value, in any row, other than its descriptor's default.
/// The field counts as read.
bool GivesValue(const Source& entity, std::string_view field);

/// A field that the deck gives, on an entity that was converted or used, and that no pass read.
struct UnreadField {
  std::string keyword;
  std::string field;
  /// The first entity that gives it.
  Source first;
};

/// Once for each keyword and field, in the order of the entity types: the fields of the keyword
/// instances that were converted or used (not those told of as not converted), and of every
/// sub-object that they hold (the rows of an initial state), whose value is not their default,
/// that `reads` never saw, and that have no row in the table of fields without effect. A field of
/// a sub-object goes under the keyword of its instance, which is also its `first`; a read of its
/// name through that instance counts, since that is how converters reach it.
std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads);

}  // namespace quarion::sdiD2Q
