/*
 * Finds the block parts that share one deck part's elements, and tells from the part's spring law
 * how a copy can take its force factor.
 */
#include "convert/core/part_copies.hpp"

#include <limits>
#include <string_view>

namespace quarion::sdiD2Q {

IdList BlockPartsOf(const Conversion& conversion, uint32_t source_id) {
  IdList parts{conversion.ConvertedPartId(source_id)};
  const auto& copies = conversion.scaled_spring_parts;
  // The copies are ordered by part id, then by factor. Starting from minus infinity lands on the
  // part's first copy whatever its factor, and the first key of another id ends the run.
  for (auto copy = copies.lower_bound({source_id, -std::numeric_limits<double>::infinity()});
       copy != copies.end() && copy->first.first == source_id; ++copy)
    parts.push_back(copy->second.id());
  return parts;
}

ForceScaling ForceScalingOf(std::string_view material_keyword) {
  struct Law {
    std::string_view keyword, number;
    ForceScaling scaling;
  };
  // The Maxwell spring's force has no place in the law (200297), nor has a muscle's factor.
  static constexpr Law kLaws[] = {
      {"*MAT_SPRING_ELASTIC", "*MAT_S01", ForceScaling::kStiffnesses},
      {"*MAT_DAMPER_VISCOUS", "*MAT_S02", ForceScaling::kStiffnesses},
      {"*MAT_SPRING_ELASTOPLASTIC", "*MAT_S03", ForceScaling::kStiffnesses},
      {"*MAT_SPRING_NONLINEAR_ELASTIC", "*MAT_S04", ForceScaling::kForceCurves},
      {"*MAT_DAMPER_NONLINEAR_VISCOUS", "*MAT_S05", ForceScaling::kForceCurves},
      {"*MAT_SPRING_GENERAL_NONLINEAR", "*MAT_S06", ForceScaling::kForceCurves},
      {"*MAT_SPRING_INELASTIC", "*MAT_S08", ForceScaling::kStiffnesses},
  };
  // Names are compared whole, by word or by number: "*MAT_S06" gives `kForceCurves`, and a keyword
  // that merely begins with a listed one gives `kNone`.
  for (const Law& law : kLaws) {
    if (material_keyword == law.keyword || material_keyword == law.number) return law.scaling;
  }
  return ForceScaling::kNone;
}

}  // namespace quarion::sdiD2Q
