#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdi/model_view.hpp"

namespace quarion::sdiD2Q {

/// The keywords whose walks together reach every entity whose keyword begins with `stem`: the stem
/// itself where the view has a type for it, else each keyword of the view's types that begins with
/// it. The LS-DYNA view has a type for "*SET_NODE" and "*SET_PART", but none for "*SET".
std::vector<std::string> KeywordsUnder(const sdi::ModelViewRead& view, std::string_view stem);

/// Whether an id reads as a signed one. The id card keeps a negative id of the deck as it is
/// written, and it reads back above the highest signed id; no new id may follow it, as a solver's
/// field would not hold that.
inline bool IsSignedId(uint32_t id) { return id <= static_cast<uint32_t>(INT32_MAX); }

/// Related keywords of both formats, whose ids a new entity must stay clear of.
enum class IdGroup {
  kProperty,
  kMaterial,
  kFunction,  ///< With tables.
  kSkew,      ///< With frames.
  kInitialVelocity,
  kBoundaryCondition,
  kRigidWall,
  kMerge,
  kSet,
  kDamping,
  kNode,
  kImposedDisplacement,
  kImposedVelocity,
  kImposedAcceleration,
  kPart,
  kInterface,  ///< Contacts and the interfaces they make.
  kRigidBody,  ///< Nodal rigid bodies.
  kFriction,
  kSpring,  ///< The deck's elements whose ids springs take, beams among them.
  kSensor,  ///< With the seatbelt sensors of the deck.
};
inline constexpr size_t kIdGroupCount = static_cast<size_t>(IdGroup::kSensor) + 1;

/// Ids for entities that have none from the deck. Each group is walked once, and then followed.
class NewIds {
 public:
  NewIds(const sdi::ModelViewRead& source, const sdi::ModelViewRead& target)
      : source_(source), target_(target) {}

  /// One above the group's largest signed id; 0, which leaves the choice to the view, when it has
  /// none; where that largest is the highest signed id, the lowest id that no entity of the group
  /// holds in either model. It reserves nothing.
  uint32_t GetNewId(IdGroup group);
  /// One above the group's largest signed id, which may lie past the signed ids; 0 for none. The
  /// bound of a run of new ids, which GetNewId is not where the group is full to the top.
  uint32_t GetIdAbove(IdGroup group);

  /// Whether no entity of the model's own, of the group's keywords, holds `id`.
  bool IsFree(IdGroup group, uint32_t id);

  /// Report the changes to the block model.
  void Taken(std::string_view keyword, uint32_t id);
  void Released(std::string_view keyword, uint32_t id);

 private:
  const sdi::ModelViewRead& source_;
  const sdi::ModelViewRead& target_;
  std::array<std::optional<uint32_t>, kIdGroupCount> largest_;
  /// The model's own types of each group, found once.
  std::array<std::optional<std::vector<sdi::EntityType>>, kIdGroupCount> target_types_;
  /// The deck's types of each group, found once.
  std::array<std::optional<std::vector<sdi::EntityType>>, kIdGroupCount> source_types_;
  /// Of a group whose ids reach the top: no id below it is free.
  std::array<uint32_t, kIdGroupCount> lowest_gap_ = {};
  /// Whether an entity of the deck, of the group's keywords, holds `id`.
  bool IsHeldByDeck(IdGroup group, uint32_t id);
};

}  // namespace quarion::sdiD2Q
