#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"

namespace quarion::sdiD2Q {

/// Tells of the given fields that the block model has no place for, once per keyword and field
/// however many of a deck's entities give them. Field names must outlive the conversion.
class DroppedFields {
 public:
  explicit DroppedFields(Conversion& conversion) : conversion_(conversion) {}

  /// At the card of the field's `row`, of an array.
  void Report(const Source& entity, std::string_view field, int row = -1) {
    conversion_.TellFieldNotConverted(entity, field, row);
  }
  /// Each of the fields that the entity gives other than at its default.
  void ReportGiven(const Source& entity, std::initializer_list<std::string_view> fields) {
    for (const std::string_view field : fields) {
      if (GivesValue(entity, field)) Report(entity, field);
    }
  }

 private:
  Conversion& conversion_;
};

}  // namespace quarion::sdiD2Q
