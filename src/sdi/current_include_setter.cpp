/*
 * Keeps the target's current include in step with the selections that walk over a source view.
 * Walks are kept in order of creation, so loops may be nested; a move switches to the include of
 * the entity reached, or to its counterpart, and the end of a walk puts back what was there
 * before.
 */
#include "sdi/current_include_setter.hpp"

#include "sdi/entity.hpp"

namespace quarion::sdi {

void SDICurrentIncludeFromSelectionSetter::OnSelectionCreated(const SDISelectionData& selection) {
  walks_.push_back({&selection, std::nullopt});
}

void SDICurrentIncludeFromSelectionSetter::OnSelectionMoved(const SDISelectionData& selection,
                                                            const EntityRead& current) {
  Walk* walk = FindWalk(selection);
  if (!walk) return;
  // Saved at the first move and not at creation, so a change of include between the two is kept.
  // Later moves must not overwrite it.
  if (!walk->saved_include) walk->saved_include = target_.GetCurrentIncludeId();
  current ? Follow(current.GetIncludeId()) : MakeCurrent(*walk->saved_include);
}

void SDICurrentIncludeFromSelectionSetter::Follow(uint32_t source_id) {
  // An include without a counterpart stands for its own id. Map clears this pair, or a new mapping
  // would be missed.
  if (!followed_ || followed_->first != source_id) [[unlikely]] {
    const auto found = counterparts_.find(source_id);
    followed_.emplace(source_id, found == counterparts_.end() ? source_id : found->second);
  }
  MakeCurrent(followed_->second);
}

void SDICurrentIncludeFromSelectionSetter::OnSelectionDeleted(const SDISelectionData& selection) {
  const Walk* walk = FindWalk(selection);
  if (!walk) return;
  if (walk->saved_include) MakeCurrent(*walk->saved_include);
  // The distance from the start gives the place, as a walk need not be the last one when it is
  // deleted.
  walks_.erase(walks_.begin() + (walk - walks_.data()));
}

auto SDICurrentIncludeFromSelectionSetter::FindWalk(const SDISelectionData& selection) -> Walk* {
  // Nearly always the innermost loop.
  for (auto walk = walks_.rbegin(); walk != walks_.rend(); ++walk) {
    if (walk->selection == &selection) return &*walk;
  }
  return nullptr;
}

void SDICurrentIncludeFromSelectionSetter::MakeCurrent(uint32_t include_id) {
  if (include_id == target_.GetCurrentIncludeId()) return;
  // An include that the target lacks has no object, like the main deck.
  const EntityType type = target_.types().include;
  target_.SetCurrentInclude({type, target_.Find(type, include_id).object});
}

}  // namespace quarion::sdi
