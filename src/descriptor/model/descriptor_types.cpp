/*
 * Puts the per-type keyword lists into one sequence, and derives the complements of a conditional
 * group from its branches.
 */
#include "descriptor/model/descriptor_types.hpp"

namespace quarion {

IKeywordList IKeywordTables::Flattened() const {
  IKeywordList all;
  for (const auto* group : {&scalars, &arrays}) {
    for (const IKeywordList& list : *group) all.insert(all.end(), list.begin(), list.end());
  }
  return all;
}

void KdConditionalGroup_t::ComputeComplements() {
  IKeywordSet all;
  for (const IKeywordSet& branch : branches) all.insert(branch.begin(), branch.end());

  complements.clear();
  for (const IKeywordSet& branch : branches) {
    // Branches {1, 2} and {2, 3} give complements {3} and {1}; 2 is in neither.
    std::erase_if(complements.emplace_back(all),
                  [&](int ikeyword) { return branch.contains(ikeyword); });
  }
}

}  // namespace quarion
