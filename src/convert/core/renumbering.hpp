#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include "sdi/entity.hpp"

namespace quarion::sdiD2Q {

/// The entities that could not keep their LS-DYNA ids, and that other cards refer to. An id that
/// was never registered stands for itself.
class Renumbering {
 public:
  /// LS-DYNA numbers each kind of set by itself; the block format has one range for all. The first
  /// registration of an id and keyword wins.
  void RegisterRenumberedSetId(uint32_t source_id, std::string_view keyword, uint32_t id);
  /// The id of the first set, in the order of keywords, whose keyword contains `kind`.
  uint32_t GetRenumberedSetId(uint32_t source_id, std::string_view kind) const;
  /// The same, but nothing when no set of that kind was registered under the id, which then names
  /// no set of the kind, whatever sets of other kinds it names.
  std::optional<uint32_t> FindRenumberedSetId(uint32_t source_id, std::string_view kind) const;

  /// The parts whose ids the block model already held.
  void RegisterConvertedPartId(uint32_t source_id, uint32_t id) { parts_[source_id] = id; }
  uint32_t GetConvertedPartId(uint32_t source_id) const;
  bool RenumbersParts() const { return !parts_.empty(); }

  /// The coordinate systems whose ids the block model already held as skews. LS-DYNA numbers
  /// them apart from its vectors.
  void RegisterConvertedSystemId(uint32_t source_id, uint32_t id) { systems_[source_id] = id; }
  uint32_t GetConvertedSystemId(uint32_t source_id) const;

  /// The skews made from *DEFINE_VECTOR cards.
  void RegisterVectorSkewId(uint32_t source_id, uint32_t id) { vector_skews_[source_id] = id; }
  uint32_t GetVectorSkewId(uint32_t source_id) const;
  /// Whether the vector made a skew.
  bool HasVectorSkew(uint32_t source_id) const { return vector_skews_.contains(source_id); }

  /// The skews made from *DEFINE_SD_ORIENTATION cards, by the card's id.
  std::unordered_map<uint32_t, uint32_t> orientation_skews;
  /// The main node of the /RBODY made from each LS-DYNA rigid body: a nodal rigid body by its
  /// PID, a rigid part by its part id. 0 for a body without one.
  boost::unordered_flat_map<uint32_t, uint32_t> rigid_body_main_nodes;
  /// The sets that the conversion made for cards of its own, which no LS-DYNA set id names.
  boost::unordered_flat_set<uint32_t> generated_sets;

 private:
  /// By LS-DYNA id, the sets registered under it, ordered by keyword. Mostly one, kept in place:
  /// passes look a set up for every card that names one.
  using SetsOfId = boost::container::small_vector<std::pair<std::string, uint32_t>, 1>;
  boost::unordered_flat_map<uint32_t, SetsOfId> sets_;
  std::unordered_map<uint32_t, uint32_t> systems_;
  std::unordered_map<uint32_t, uint32_t> vector_skews_;
  std::unordered_map<uint32_t, uint32_t> parts_;
};

}  // namespace quarion::sdiD2Q
