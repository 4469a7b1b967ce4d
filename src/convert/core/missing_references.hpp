#pragma once

#include <boost/unordered/unordered_flat_set.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/messages.hpp"
#include "convert/core/source.hpp"

// A deck that lacks an include of its nodes or elements names thousands of ids that are not
// there. What names them is told once, with the first id and how many: an analyst acts on the
// cause, not on each card of it.

namespace quarion::sdiD2Q {

class Conversion;

/// The ids that one entity names and the model lacks, by the kind of what they name ("node",
/// "element", "part", "node set"). Each kind is told once: its first id alone (200060), or with
/// how many there are (200011). Noting costs constant time.
class MissingMembers {
 public:
  void Note(std::string_view what, uint32_t id);
  bool empty() const { return kinds_.empty(); }
  /// The first id noted, 0 when none is.
  uint32_t first() const { return kinds_.empty() ? 0 : kinds_.front().first; }
  /// Tells each kind on `entity`, which is converted without them, and forgets them.
  void Tell(Conversion& conversion, const Source& entity);

 private:
  struct Kind {
    std::string what;
    uint32_t first = 0;
    boost::unordered_flat_set<uint32_t> ids;
  };
  std::vector<Kind> kinds_;
};

/// Cards that are not converted because the model lacks what they name, told once for each
/// keyword and kind of what they name: at the first card, with its id, by `message` (200061,
/// 200045) when it is the only one, else with how many cards there are (200012). Every card noted
/// counts as told, so that none is told again as left over. A set that the deck gives in a form
/// that is not converted is told at once, as such.
class MissingCards {
 public:
  void Note(Conversion& conversion, const Source& card, std::string_view what, uint32_t id,
            Message message = kMissingNotConverted);
  /// The same for an element, named by its keyword and id.
  void NoteElement(const Source& element, std::string_view keyword, uint32_t element_id,
                   std::string_view what, uint32_t id);
  /// Tells what was noted, in the order of the first cards, and forgets it.
  void Tell(Conversion& conversion);

 private:
  struct Tally {
    Source first;
    std::string name;
    std::string keyword;
    std::string what;
    uint32_t id = 0;
    int count = 0;
    Message message = kMissingNotConverted;
  };
  Tally& TallyOf(const Source& card, std::string_view keyword, std::string_view what);

  std::vector<Tally> tallies_;
  /// The tally that the last card went to: cards of one keyword come in runs.
  size_t last_ = 0;
};

}  // namespace quarion::sdiD2Q
