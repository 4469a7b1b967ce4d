#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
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
/// gives units to, into the model's units, as the block format does for a deck of those input
/// units: the keywords of an id that name no unit of their own name a /UNIT of `given`, made for
/// them, which the solver scales by; the nodes' coordinates, the shells' thicknesses and the
/// particles' masses that no unit of their own gives are scaled into the model's units here, so
/// that whoever reads them meets the model's. `ratios` are those of the given units to the model's:
/// mass, length and time.
/// The /UNIT, in the first of `includes`, takes `unit_title`.
ImportedUnits PlaceInModelUnits(SDIModelViewQuarionblk& view,
                                std::span<const std::uint32_t> includes, const UnitSystem& given,
                                const std::array<double, 3>& ratios,
                                const std::string& unit_title = "Units of the imported block deck");

/// What the model holds at one moment: the keyword instances, and how far the pools of the records
/// that units scale reach. Records never move, so those made later stand behind these.
struct ModelMark {
  std::unordered_set<const NOXPreObject*> instances;
  std::size_t nodes = 0, cnodes = 0, shells = 0, triangles = 0, particles = 0;
};
ModelMark MarkModel(const SDIModelViewQuarionblk& view);

/// The values of the records that `mark` holds before `PutMarkedInUnits` scaled them, and the
/// /UNIT that it made for each system of units.
struct MarkedValues {
  std::vector<std::uint32_t> unit_ids;
  std::vector<std::array<double, 3>> nodes;
  std::vector<std::pair<std::array<double, 3>, double>> cnodes;
  std::vector<double> shells, triangles, particles;
};

/// The includes of a model, in rising order, whose values a /BEGIN of their own gives other units
/// than those of the model's, and the ratios of these to the model's.
struct IncludesInUnits {
  std::vector<std::uint32_t> includes;
  UnitSystem given;
  std::array<double, 3> ratios{};
};

/// Puts what the model holds at `mark`, whose values `given` gives units to, into the units of a
/// conversion that reads it, as an imported block deck is (the keywords of an id that name no unit
/// of their own name a /UNIT of `given`, the records are scaled); the keywords of no id stay as
/// they are. For as long as the conversion runs: `GiveBackMarked` undoes it.
MarkedValues PutMarkedInUnits(SDIModelViewQuarionblk& view, const ModelMark& mark,
                              const UnitSystem& given, const std::array<double, 3>& ratios);
/// Gives the marked records their values back, and takes the /UNIT away, with every keyword that
/// names it: those of the mark, and the copies that the conversion made of them, which then count
/// as the mark's, their values being in its units.
void GiveBackMarked(SDIModelViewQuarionblk& view, ModelMark& mark, const MarkedValues& values);

/// The same for what the model gained since `mark`: what a conversion into it made, whose values
/// `given` gives units to. The /UNIT, of that title, stands in the main deck. A keyword of no id,
/// which the conversion makes of a run's settings, has its reals scaled by their dimensions; one
/// that holds an array of a dimension is left as given.
ImportedUnits PlaceInModelUnits(SDIModelViewQuarionblk& view, const ModelMark& mark,
                                const std::string& unit_title, const UnitSystem& given,
                                const std::array<double, 3>& ratios);

}  // namespace quarion::sdi
