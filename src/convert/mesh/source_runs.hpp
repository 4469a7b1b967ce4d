#pragma once

#include "convert/core/conversion.hpp"
#include "sdi/mesh_runs.hpp"

namespace quarion::sdiD2Q {

/// For a pass that reads the source's nodes or elements in runs rather than walking them: while it
/// lives, what the pass makes goes where the entities of the run it follows belong, and when it
/// goes, the target's current include is the one it found, as at the end of a walk.
class IncludesFollowed {
 public:
  explicit IncludesFollowed(Conversion& conversion)
      : conversion_(conversion), found_(conversion.target_view().GetCurrentIncludeId()) {}
  ~IncludesFollowed() {
    sdi::ModelViewEdit& target = conversion_.target_view();
    if (target.GetCurrentIncludeId() == found_) return;
    const sdi::EntityType type = target.types().include;
    target.SetCurrentInclude({type, target.Find(type, found_).object});
  }
  IncludesFollowed(const IncludesFollowed&) = delete;
  IncludesFollowed& operator=(const IncludesFollowed&) = delete;

  /// A run is never empty, and its entities share their include.
  template <class Fields>
  void Follow(const sdi::EntityRun<Fields>& run) const {
    conversion_.SetCurrentInclude(
        sdi::EntityRead(&conversion_.source_view(), run.entities.front().handle));
  }

 private:
  Conversion& conversion_;
  uint32_t found_;
};

}  // namespace quarion::sdiD2Q
