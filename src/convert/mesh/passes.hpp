#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "convert/core/conversion.hpp"

// Nodes, parts and elements keep their LS-DYNA ids, by which everything else refers to them.

namespace quarion::sdiD2Q {

/// Tells of the given fields that the block model has no place for, once per keyword and field
/// however many of a deck's entities give them. Field names must outlive the conversion.
class DroppedFields {
 public:
  explicit DroppedFields(const Conversion& conversion) : conversion_(conversion) {}

  void Report(const Source& entity, std::string_view field) {
    if (told_.emplace(entity.keyword(), field).second)
      conversion_.Report(kFieldNotConverted, entity.keyword(), entity.title(), field);
  }

 private:
  const Conversion& conversion_;
  std::set<std::pair<std::string, std::string_view>> told_;
};

void ConvertNode(Conversion& conversion);
/// Parts, and the assemblies as subsets. Their properties come later.
void ConvertPart(Conversion& conversion);
void ConvertElem(Conversion& conversion);
/// Accelerometers, sensors, sliprings and retractors of seat belts, after their elements.
void ConvertSeatbeltDevices(Conversion& conversion);
/// Points the sliprings on shell belts at what their LS-DYNA sets became. After the set pass.
void ReferSlipringsToSets(Conversion& conversion);
/// Masses on nodes, sets and parts. The sets must have been converted.
void ConvertElementMass(Conversion& conversion);

}  // namespace quarion::sdiD2Q
