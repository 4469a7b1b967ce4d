#pragma once

#include <cstdint>
#include <vector>

#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

/// The LS-DYNA parts that take each entity a pass made for them (a law, a property), in the order
/// of the deck. A pass walks the parts and makes an entity for nearly every one, while the parts of
/// an entity are asked for only when a message names them: the notes are one list in the order
/// taken, not a list for each entity, and are put in order by entity once, at the first question.
class PartsOfMade {
 public:
  /// Room for `count` notes.
  void Reserve(std::size_t count) { notes_.reserve(count); }
  /// Notes that `part` takes the entity of id `made`.
  void Note(uint32_t made, const Source& part) {
    notes_.push_back({made, part});
    is_ordered_ = false;
  }
  /// The parts noted for `made`, in the order noted. With `skip_repeats`, a part of the same id as
  /// the one noted for `made` before it is left out: the plies of a composite part, or a part that
  /// the deck gives twice in turn, count once.
  std::vector<Source> Of(uint32_t made, bool skip_repeats = false) const;

 private:
  struct Taken {
    uint32_t made;
    Source part;
  };

  mutable std::vector<Taken> notes_;
  mutable bool is_ordered_ = true;
};

}  // namespace quarion::sdiD2Q
