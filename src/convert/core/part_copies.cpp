#include "convert/core/part_copies.hpp"

#include <limits>

namespace quarion::sdiD2Q {

IdList BlockPartsOf(const Conversion& conversion, uint32_t source_id) {
  IdList parts{conversion.ConvertedPartId(source_id)};
  const auto& copies = conversion.scaled_spring_parts;
  for (auto copy = copies.lower_bound({source_id, -std::numeric_limits<double>::infinity()});
       copy != copies.end() && copy->first.first == source_id; ++copy)
    parts.push_back(copy->second.id());
  return parts;
}

}  // namespace quarion::sdiD2Q
