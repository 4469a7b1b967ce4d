#pragma once

#include <boost/container/flat_set.hpp>
#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// A part's material; of a composite part, that of its first ply.
Source MaterialOfPart(const Source& part);

/// Which materials and sections the deck's parts combine. A pass works on a copy, from which it
/// strikes the partners that it has served: the last partner lets the entity keep its id.
struct PartReferenceMaps {
  /// The ids that parts combine with one entity: nearly always one or two, held in place, so that
  /// a copy of the maps costs an allocation for each entity and no more.
  using PartnerIds = boost::container::flat_set<uint32_t, std::less<uint32_t>,
                                                boost::container::small_vector<uint32_t, 2>>;
  /// Ids, by id. A part without a section files its material under 0, and the other way round.
  /// The ids lie in the order in which their entity was first filed, that of the parts, which is
  /// the order in which the passes ask: a pass reads them as they lie, and only the index by id,
  /// a word for each entity, is read at scattered places. A reference into it lasts until the next
  /// insertion.
  class Partners {
   public:
    /// Those of `id`, made empty on first asking.
    PartnerIds& operator[](uint32_t id) {
      if (const auto found = place_of_.find(id); found != place_of_.end())
        return partners_[found->second];
      partners_.emplace_back();
      place_of_.emplace(id, static_cast<uint32_t>(partners_.size() - 1));
      return partners_.back();
    }
    /// Those of `id`, or null where none were filed; nothing is made.
    PartnerIds* Find(uint32_t id) {
      const auto found = place_of_.find(id);
      return found == place_of_.end() ? nullptr : &partners_[found->second];
    }
    /// How many entities have partners filed.
    std::size_t size() const { return partners_.size(); }

   private:
    boost::unordered_flat_map<uint32_t, uint32_t> place_of_;
    std::vector<PartnerIds> partners_;
  };

  Partners materials_by_section;
  Partners sections_by_material;
  /// By material, the block deck's properties that parts give it where the deck has no section of
  /// the id: a law is made for each of them as for each section. Empty but for such parts.
  Partners block_properties_by_material;
};

/// The id of the block deck's property that the SECID of `part` names where the deck has no
/// section of the id; 0 where it names none.
uint32_t BlockPropertyOfPart(Conversion& conversion, const Source& part);

/// The elements that a property of the block deck is for, where a law that LS-DYNA chooses by the
/// section's element kind is chosen by the property's kind.
enum class BlockElements {
  kOther = 1,  // none that a law is chosen for: a void, particles, an injector, an unknown type
  kShells,
  kThickShells,
  kSolids,
  kBeams,
  kTrusses,
  /// Springs whose property holds their stiffness, and takes no law of force.
  kSprings,
  /// Springs whose law gives their force (/PROP/TYPE23).
  kMaterialSprings,
};

/// A block property's keyword in its numbered form ("/PROP/TYPE3" for "/PROP/BEAM" as well), and
/// the elements that it is for; no type and `kOther` for a type not listed.
struct BlockPropertyKind {
  std::string_view type;
  BlockElements elements;
};
BlockPropertyKind BlockPropertyKindOf(std::string_view keyword);

/// Files the material and section that `part` combines, `material` being its `MaterialOfPart`: the
/// part pass files each part as it reads it, in the order of the parts. A composite part, whose
/// plies name materials of their own, files nothing.
void FilePartReferences(Conversion& conversion, PartReferenceMaps& maps, const Source& part,
                        const Source& material);

}  // namespace quarion::sdiD2Q
