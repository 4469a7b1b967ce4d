/*
 * Picks ids for new entities that clash with none in the source deck or in the block model being
 * built. A table gathers the related keywords of both formats into groups, and the first question
 * about a group walks its entities in both views and keeps the largest signed id. From then on
 * that figure is followed, not recomputed, so whoever adds or removes a block entity has to report
 * it through `Taken` and `Released`. A new id is one above the largest; once that leaves the
 * signed range, a search upwards from a mark kept for each group takes over, testing each id
 * against both models.
 */
#include "convert/core/new_ids.hpp"

#include <algorithm>
#include <cstdint>

#include "reader/mesh/refused_records.hpp"
#include "sdi/selection.hpp"

namespace quarion::sdiD2Q {
namespace {

using Keywords = std::array<std::string_view, 14>;

// In the order of IdGroup. The solver pairs a law with the equation of state and the nonlocal
// length of its id, and the block groups draw their ids from the sets' own.
constexpr Keywords kGroups[kIdGroupCount] = {
    {"*SECTION", "/PROP"},
    {"*MAT", "/MAT", "/EOS", "/NONLOCAL"},
    {"*DEFINE_CURVE", "/FUNCT", "/TABLE"},
    {"*DEFINE_COORDINATE", "/SKEW", "/FRAME"},
    {"*INITIAL_VELOCITY", "/INIVEL"},
    {"*BOUNDARY", "/BCS"},
    {"*RIGIDWALL", "/RWALL"},
    {"*CONSTRAINED_RIGID_BODIES", "/MERGE", "*CONSTRAINED_EXTRA_NODES"},
    {"*SET", "/SET", "/GRNOD", "/GRPART", "/GRSHEL", "/GRSH3N", "/GRBRIC", "/GRQUAD", "/GRTRIA",
     "/GRBEAM", "/GRTRUS", "/GRSPRI", "/SURF", "/LINE"},
    {"*DAMPING", "/DAMP"},
    {"*NODE", "/NODE"},
    {"*BOUNDARY_PRESCRIBED_MOTION", "/IMPDISP"},
    {"*BOUNDARY_PRESCRIBED_MOTION", "/IMPVEL"},
    {"*BOUNDARY_PRESCRIBED_MOTION", "/IMPACC"},
    {"*PART", "/PART"},
    {"*CONTACT", "/INTER"},
    {"*CONSTRAINED_NODAL_RIGID_BODY", "/RBODY"},
    {"*DEFINE_FRICTION", "/FRICTION"},
    {"*ELEMENT_DISCRETE", "*ELEMENT_BEAM", "*ELEMENT_SEATBELT", "/SPRING"},
    {"*ELEMENT_SEATBELT_SENSOR", "*SENSOR", "/SENSOR"},
};

// Matches by prefix, so "*SET" covers "*SET_NODE" too, and one keyword may belong to several
// groups: "*BOUNDARY_PRESCRIBED_MOTION" also begins with "*BOUNDARY". The shorter rows of the
// table are padded with empty views, with which every keyword begins; they have to be skipped.
bool IsMember(const Keywords& group, std::string_view keyword) {
  return std::ranges::any_of(group, [&](std::string_view member) {
    return !member.empty() && keyword.starts_with(member);
  });
}

/// The nodes and elements of the group's deck keywords that the read refused, which the deck's
/// view lacks: their ids are the deck's all the same.
template <typename Visit>
void ForEachRefusedRecord(const sdi::ModelViewRead& source, const Keywords& group, Visit visit) {
  const RefusedRecords* const records = source.GetRefusedRecords();
  if (!records) return;
  for (const RefusedRecords::Record& record : records->all()) {
    if (IsMember(group, record.keyword)) visit(record.id);
  }
}

}  // namespace

std::vector<std::string> KeywordsUnder(const sdi::ModelViewRead& view, std::string_view stem) {
  if (view.GetEntityType(stem) != 0) return {std::string(stem)};
  std::vector<std::string> keywords;
  // Type 0 is the view's answer for a keyword that it has no type for, so the real ones run from 1
  // up to and including the maximum.
  for (sdi::EntityType type = 1; type <= view.GetMaxEntityType(); ++type) {
    if (const std::string& keyword = view.GetKeyword(type); keyword.starts_with(stem)) {
      keywords.push_back(keyword);
    }
  }
  return keywords;
}

uint32_t NewIds::GetIdAbove(IdGroup group) {
  std::optional<uint32_t>& largest = largest_[static_cast<size_t>(group)];
  if (!largest) {
    // Set before the walk, so that a group without entities is remembered as 0 and not walked
    // again at each question.
    largest = 0;
    for (const std::string_view keyword : kGroups[static_cast<size_t>(group)]) {
      if (keyword.empty()) continue;
      // The leading asterisk tells a keyword of the deck from one of the block format, and so
      // which of the two views is walked.
      const sdi::ModelViewRead& view = keyword.starts_with('*') ? source_ : target_;
      for (const std::string& walked : KeywordsUnder(view, keyword)) {
        // Not a client's selection, which would take the current include along.
        const auto walk = view.CreateSelection(walked);
        while (const sdi::HandleRead entity = walk ? walk->Next() : sdi::HandleRead()) {
          if (const uint32_t id = view.GetId(entity); IsSignedId(id))
            largest = std::max(*largest, id);
        }
      }
    }
    ForEachRefusedRecord(source_, kGroups[static_cast<size_t>(group)], [&](uint32_t id) {
      if (IsSignedId(id)) largest = std::max(*largest, id);
    });
  }
  // With a largest of 2147483647 this gives 2147483648, which an unsigned id still holds without
  // wrapping and by which `GetNewId` sees that the group is full to the top.
  return *largest == 0 ? 0 : *largest + 1;
}

uint32_t NewIds::GetNewId(IdGroup group) {
  const uint32_t above = GetIdAbove(group);
  // An empty group's 0 counts as signed as well, and is returned here without a search.
  if (IsSignedId(above)) return above;
  // The group holds the highest id that a solver's field takes: a new entity takes the lowest id
  // that none of the group's entities holds, in either model.
  uint32_t& gap = lowest_gap_[static_cast<size_t>(group)];
  // The mark starts at 0, which is no id, so the first search begins at 1.
  gap = std::max(gap, 1u);
  while (!IsFree(group, gap) || IsHeldByDeck(group, gap)) ++gap;
  // The mark stays on the id that is handed out: until an entity holds it, the next call gives the
  // same one.
  return gap;
}

// The types are looked up once and the entities afresh for each id. Refused records are compared
// last, since `Find` can't see them.
bool NewIds::IsHeldByDeck(IdGroup group, uint32_t id) {
  std::optional<std::vector<sdi::EntityType>>& types = source_types_[static_cast<size_t>(group)];
  if (!types) {
    types.emplace();
    for (const std::string_view keyword : kGroups[static_cast<size_t>(group)]) {
      if (!keyword.starts_with('*')) continue;
      for (const std::string& held : KeywordsUnder(source_, keyword))
        types->push_back(source_.GetEntityType(held));
    }
  }
  if (std::ranges::any_of(*types,
                          [&](sdi::EntityType type) { return source_.Find(type, id).IsValid(); }))
    return true;
  bool refused = false;
  ForEachRefusedRecord(source_, kGroups[static_cast<size_t>(group)],
                       [&](uint32_t held) { refused = refused || held == id; });
  return refused;
}

bool NewIds::IsFree(IdGroup group, uint32_t id) {
  std::optional<std::vector<sdi::EntityType>>& types = target_types_[static_cast<size_t>(group)];
  if (!types) {
    types.emplace();
    for (const std::string_view keyword : kGroups[static_cast<size_t>(group)]) {
      if (keyword.empty() || keyword.starts_with('*')) continue;
      for (const std::string& held : KeywordsUnder(target_, keyword))
        types->push_back(target_.GetEntityType(held));
    }
  }
  return std::ranges::none_of(*types, [&](sdi::EntityType type) {
    return target_.Find(type, id).IsValid();
  });
}

// A group that hasn't been walked is left alone, as its walk will meet the entity. With a largest
// of 40, taking 57 makes the next new id 58, while taking 12 changes nothing.
void NewIds::Taken(std::string_view keyword, uint32_t id) {
  for (size_t group = 0; group < kIdGroupCount; ++group) {
    std::optional<uint32_t>& largest = largest_[group];
    if (largest && id > *largest && IsSignedId(id) && IsMember(kGroups[group], keyword))
      largest = id;
  }
}

// Losing the largest id leaves the next largest unknown, so the figure is dropped and the next
// question walks the group again. A lower id doesn't touch the maximum, and a group not yet walked
// equals no id.
void NewIds::Released(std::string_view keyword, uint32_t id) {
  for (size_t group = 0; group < kIdGroupCount; ++group) {
    if (largest_[group] == id && IsMember(kGroups[group], keyword)) largest_[group].reset();
  }
}

}  // namespace quarion::sdiD2Q
