/*
 * Maintains the table of include numbers, from which the rest of the tree is answered. Entry 0
 * stands for the main deck, and an entry's index is its include number. Each entry carries its
 * owner, the body of the sub-model around it, which a new include inherits from its parent and a
 * body sets to itself. Offsets are resolved along these owners, from the outermost sub-model
 * inwards.
 */
#include "reader/block/includes/include_tree.hpp"

#include <map>

namespace quarion {
namespace {

// Adds as unsigned because signed overflow is undefined: 2147483647 + 1 gives -2147483648.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

Includefile_Begin& IncludeTree::AddInclude(std::uint32_t parent_id) {
  Includefile_Begin& include = includes.Add();
  // The entry goes in before the id is read, since the highest number is the index of the last
  // entry. The owner is copied now; a later change of the parent's owner does not reach this
  // include.
  entries_.push_back({.record = &include, .owner = GetIncludeOwner(parent_id)});
  include.id = last_include_id();
  include.parent_id = parent_id;
  return include;
}

std::uint32_t IncludeTree::SkipIncludeNumber() {
  entries_.emplace_back();
  return last_include_id();
}

Includefile_Begin* IncludeTree::FindInclude(std::uint32_t id) const { return EntryOf(id).record; }

bool IncludeTree::IsWithin(std::uint32_t id, std::uint32_t ancestor_id) const {
  // Parents can be edited, so the count guards against a loop.
  for (std::size_t steps = 0; id != ancestor_id && steps < entries_.size(); ++steps) {
    const Includefile_Begin* include = FindInclude(id);
    if (include == nullptr) return false;
    id = include->parent_id;
  }
  return id == ancestor_id;
}

void IncludeTree::SetBody(SubmodelRecord& submodel, std::uint32_t include_id) {
  Entry& body = entries_.at(include_id);
  body.submodel = &submodel;
  // A body owns itself, so files included from it later inherit this sub-model.
  body.owner = submodel.include_id = include_id;
}

SubmodelRecord* IncludeTree::SubmodelWithBody(std::uint32_t include_id) const {
  return EntryOf(include_id).submodel;
}

std::uint32_t IncludeTree::GetIncludeOwner(std::uint32_t include_id) const {
  return EntryOf(include_id).owner;
}

void IncludeTree::SetIncludeOwner(std::uint32_t include_id, std::uint32_t body_id) {
  entries_.at(include_id).owner = body_id;
}

void IncludeTree::ResolveSubmodelOffsets() {
  for (SubmodelRecord& submodel : submodels) submodel.resolved_offsets = {};
  // From the outside in. Edits can put a sub-model into a later one, so numbers do not tell.
  std::multimap<std::size_t, SubmodelRecord*> by_depth;
  for (const Entry& entry : entries_) {
    if (entry.submodel == nullptr) continue;
    std::size_t depth = 0;
    // An outermost sub-model gets depth 1, one directly inside it 2. The bound ends the walk if
    // edited parents form a loop.
    for (const SubmodelRecord* outer = entry.submodel; outer && depth < entries_.size(); ++depth) {
      outer = OwningSubmodel(outer->parent_include_id);
    }
    by_depth.emplace(depth, entry.submodel);
  }
  for (const auto& [depth, submodel] : by_depth) ResolveOffsetsOf(*submodel);
}

void IncludeTree::ResolveOffsetsOf(SubmodelRecord& submodel) const {
  const SubmodelRecord* enclosing = OwningSubmodel(submodel.parent_include_id);
  IdOffsets resolved =
      enclosing != nullptr && enclosing != &submodel ? enclosing->resolved_offsets : IdOffsets();

  const IdOffsets& written = submodel.offsets;
  const std::int32_t general = written.general == IdOffsets::kUnset ? 0 : written.general;
  // With 1000 as the enclosing node offset and a general offset of 50, an empty node field
  // resolves to 1050, a written 7 to 1007.
  for (const auto& [name, offset] : kIdOffsetFields) {
    const bool is_given = written.*offset != 0 && written.*offset != IdOffsets::kUnset;
    resolved.*offset = WrappingSum(resolved.*offset, is_given ? written.*offset : general);
  }
  submodel.resolved_offsets = resolved;
}

}  // namespace quarion
