#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reader/block/includes/include_tree.hpp"
#include "sdi/block/block_view.hpp"

// A block deck that another deck imports gives its values in the units of its own /BEGIN, which
// may differ from the units of the model that holds it.

namespace quarion::sdi {

/// What became of the values of the imported includes.
struct ImportedUnits {
  /// The /UNIT made with the imported deck's units, which its keywords now name; 0 for none.
  std::uint32_t unit_id = 0;
  /// The keywords of no id, which cannot name a unit: their values stand as given. By name.
  std::vector<std::string> left_as_given;
};

/// Puts the includes of the model that `includes` lists, in rising order, whose values `given`
/// gives units to, into the model's units, as the block format does for a deck of those input units: the keywords of an id
/// that name no unit of their own name a /UNIT of `given`, made for them, which the solver scales
/// by; the nodes' coordinates, the shells' thicknesses and the particles' masses that no unit of
/// their own gives are scaled into the model's units here, so that whoever reads them meets the
/// model's. `ratios` are those of the given units to the model's: mass, length and time.
ImportedUnits PlaceInModelUnits(SDIModelViewQuarionblk& view,
                                std::span<const std::uint32_t> includes, const UnitSystem& given,
                                const std::array<double, 3>& ratios);

}  // namespace quarion::sdi
