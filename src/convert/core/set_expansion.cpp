#include "convert/core/set_expansion.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "convert/core/auxiliary.hpp"

namespace quarion::sdiD2Q {
namespace {

void Append(IdList& ids, std::span<const uint32_t> more) {
  ids.insert(ids.end(), more.begin(), more.end());
}

/// The nodes of a group of the block deck and the groups that it holds, as `GetGroupNodeIds`
/// gives them; `unlisted` gets how it gives those it cannot list, where it is still empty.
IdList NodesOfGroup(Conversion& conversion, const Target& group, std::string& unlisted);

void Tidy(IdList& nodes) {
  std::erase(nodes, 0u);
  EraseDuplicateIds(nodes);
}

/// Gathers the nodes of sets, or their parts.
class NodeGatherer {
 public:
  explicit NodeGatherer(Conversion& conversion, bool parts = false)
      : conversion_(conversion), parts_(parts) {}

  const IdList& NodesOf(const Target& set) {
    // A set that contains itself, however indirectly, finds its own entry still empty.
    const auto [entry, is_new] = known_.try_emplace(set.GetHandle().object);
    if (!is_new) return entry->second;
    IdList nodes;
    if (set.Has("COLLECT")) {
      // Its pieces are other sets, which a later piece may join.
      is_own_ = false;
      for (const Target& piece : conversion_.Targets("/SET/COLLECT")) {
        if (piece.id() == set.id()) Append(nodes, ApplyClauses(piece));
      }
      Tidy(nodes);
    } else {
      nodes = ApplyClauses(set);
    }
    return entry->second = std::move(nodes);
  }

  /// The same, for the last question asked of this gatherer: the answer moves out.
  IdList TakeNodesOf(const Target& set) {
    NodesOf(set);
    return std::move(known_.at(set.GetHandle().object));
  }

  /// Whether a clause names a set that the model lacks, or a range of set ids.
  bool depends_on_set_ids() const { return depends_on_set_ids_; }
  /// Whether every clause evaluated so far names its nodes itself: what it gave depends on the
  /// set's own values alone, and not on the rest of the model.
  bool is_own() const { return is_own_; }
  /// How the first group met gives nodes that it cannot list ("sub-models"); empty where every
  /// group met lists them all.
  const std::string& unlisted() const { return unlisted_; }

 private:
  IdList ApplyClauses(const Target& set) {
    IdList nodes;
    if (IsBlockGroup(set)) {
      // Of other forms than a list of nodes, what the group gives depends on the rest of the model.
      if (set.keyword() != "/GRNOD/NODE") is_own_ = false;
      if (parts_) return GetGroupPartIds(conversion_, set);
      return NodesOfGroup(conversion_, set, unlisted_);
    }
    for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
      const std::string kind = set.Text(At("KEY_type", clause));
      const auto has = [&](const char* option) { return set.Int(At(option, clause)) != 0; };
      if (kind.starts_with("BOX") || has("opt_B") || has("opt_C")) continue;
      IdList selected = NodesOfClause(set, clause, kind);
      const bool removes = has("opt_D");
      if (!removes && !has("opt_I")) {
        Append(nodes, selected);
        continue;
      }
      Tidy(nodes);
      Tidy(selected);
      if (removes) {
        RemoveSortedIds(nodes, selected);
      } else {
        std::erase_if(nodes,
                      [&](uint32_t id) { return !std::ranges::binary_search(selected, id); });
      }
    }
    Tidy(nodes);
    return nodes;
  }

  IdList NodesOfClause(const Target& set, size_t clause, std::string_view kind) {
    IdList nodes;
    if (parts_ && kind != "ALL" && kind != "PART" && kind != "SET") return nodes;
    if (kind == "ALL") {
      is_own_ = false;
      for (const Target& node : conversion_.Targets(parts_ ? "/PART" : "/NODE"))
        nodes.push_back(node.id());
    } else if (kind == "SEG") {
      for (const char* corner : {"ids1", "ids2", "ids3", "ids4"})
        Append(nodes, set.Ids(At(corner, clause)));
    } else if (!KeywordOfClause(kind).empty()) {
      const bool is_generated = set.Int(At("opt_G", clause)) != 0;
      if (is_generated || parts_ || KeywordOfClause(kind) != "/NODE") is_own_ = false;
      if (is_generated && KeywordOfClause(kind) == "/SET") depends_on_set_ids_ = true;
      for (const std::string_view keyword : KeywordsOfClause(kind)) {
        AppendNodes(nodes, keyword,
                    is_generated ? GetGeneratedIds(conversion_, set, clause, keyword)
                                 : set.Ids(At("ids", clause)));
      }
    }
    return nodes;
  }

  void AppendNodes(IdList& nodes, std::string_view keyword, const IdList& members) {
    if (keyword == "/NODE" || (parts_ && keyword == "/PART")) return Append(nodes, members);
    if (keyword == "/PART") return Append(nodes, GetPartsNodeIds(conversion_, members));
    for (const uint32_t id : members) {
      const Target member = keyword == "/SET" ? FindSetOfClause(conversion_, id)
                                              : conversion_.FindTarget(keyword, id);
      if (!member) {
        if (keyword == "/SET") depends_on_set_ids_ = true;
        continue;
      }
      if (keyword == "/SET") {
        Append(nodes, NodesOf(member));
      } else {
        Append(nodes, sdi::ElementRead(member.GetModelView(), member.GetHandle()).GetNodeIds());
      }
    }
  }

  Conversion& conversion_;
  const bool parts_;
  bool depends_on_set_ids_ = false;
  bool is_own_ = true;
  std::string unlisted_;
  std::map<const void*, IdList> known_;
};

IdList ListedIds(const Target& set, std::string_view kind, bool only_removed) {
  IdList ids;
  if (IsBlockGroup(set)) return only_removed ? ids : GetGroupListedIds(set);
  for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
    if (set.Text(At("KEY_type", clause)) != kind) continue;
    if (!only_removed || set.Int(At("opt_D", clause)) != 0) Append(ids, set.Ids(At("ids", clause)));
  }
  return ids;
}

}  // namespace

bool IsBlockGroup(const Target& set) { return set && !set.keyword().starts_with("/SET"); }

IdList GetGroupRangeIds(Conversion& conversion, const Target& group, std::string_view keyword) {
  const IdList first = group.Ids(Maybe("Ifirst")), last = group.Ids(Maybe("Ilast"));
  IdList ids;
  const size_t ranges = std::min(first.size(), last.size());
  if (ranges == 0) return ids;
  for (const Target& entity : conversion.Targets(keyword)) {
    const uint32_t id = entity.id();
    for (size_t range = 0; range < ranges; ++range) {
      if (id >= first[range] && id <= last[range]) {
        ids.push_back(id);
        break;
      }
    }
  }
  return ids;
}

IdList GetGroupListedIds(const Target& group) {
  // Each kind of group with the second word that lists its own members.
  constexpr std::pair<std::string_view, std::string_view> kListing[] = {
      {"/GRNOD/", "NODE"},  {"/GRPART/", "PART"}, {"/GRSHEL/", "SHEL"}, {"/GRSH3N/", "SH3N"},
      {"/GRBRIC/", "BRIC"}, {"/GRBEAM/", "BEAM"}, {"/GRSPRI/", "SPRI"}, {"/GRTRUS/", "TRUS"},
  };
  const std::string keyword = group.keyword();
  const bool lists = std::ranges::any_of(kListing, [&](const auto& listing) {
    return keyword == std::string(listing.first) + std::string(listing.second);
  });
  if (!lists) return {};
  IdList ids = group.Ids("ids");
  IdList removed = group.Ids(Maybe("negativeIds"));
  Tidy(ids);
  Tidy(removed);
  RemoveSortedIds(ids, removed);
  return ids;
}

namespace {

/// The element keyword of the groups of elements of a kind, and the second word of the group that
/// lists them by id.
struct ElementGroup {
  std::string_view group, listing, elements;
};
constexpr ElementGroup kElementGroups[] = {
    {"/GRSHEL", "SHEL", "/SHELL"}, {"/GRSH3N", "SH3N", "/SH3N"},   {"/GRBRIC", "BRIC", "/BRICK"},
    {"/GRBEAM", "BEAM", "/BEAM"},  {"/GRSPRI", "SPRI", "/SPRING"}, {"/GRTRUS", "TRUS", "/TRUSS"},
};

/// How a group of that second word gives its members, where the conversion cannot list them.
/// Ranges and parts are listed by the walks below in every kind of group that gives them so.
std::string FormOf(std::string_view form) {
  if (form == "BOX" || form == "BOX2") return "a box";
  if (form == "SUBSET") return "subsets";
  if (form == "SUBMODEL") return "sub-models";
  if (form == "SURF") return "a surface";
  return "its form " + std::string(form);
}

/// The walk of a group and the groups that it holds, `Members` giving those of one group: a
/// group that holds itself adds nothing within itself; one met again beside the first, as a group
/// named and another left out that it holds, gives its members each time. `unlisted` gets how the
/// first group whose members cannot be listed gives them.
template <class Members>
class GroupWalk {
 public:
  explicit GroupWalk(Conversion& conversion) : conversion_(conversion) {}

  IdList Of(const Target& group) {
    if (!group || !within_.insert(group.GetHandle().object).second) return {};
    IdList ids = static_cast<Members&>(*this).OfGroupWithin(group);
    within_.erase(group.GetHandle().object);
    return ids;
  }

  std::string unlisted;

 protected:
  Conversion& conversion_;

 private:
  /// The groups being expanded, each within the one before.
  std::set<const void*> within_;
};

/// The nodes of a group and the groups that it holds.
class GroupNodes : public GroupWalk<GroupNodes> {
 public:
  using GroupWalk::GroupWalk;

 private:
  friend GroupWalk;

  IdList OfGroupWithin(const Target& group) {
    IdList nodes;
    const std::string keyword = group.keyword();
    const size_t slash = keyword.find('/', 1);
    const std::string kind = keyword.substr(0, slash);
    const std::string form = slash == std::string::npos ? std::string() : keyword.substr(slash + 1);
    IdList ids = group.Ids(Maybe("ids")), removed = group.Ids(Maybe("negativeIds"));
    if (kind == "/GRNOD" && form == "NODE") return GetGroupListedIds(group);
    if (kind == "/GRPART") return OfPartGroup(group);
    if (kind == "/GRNOD" && form == "GENE") {
      nodes = GetGroupRangeIds(conversion_, group, "/NODE");
    } else if (kind == "/GRNOD" && form == "PART") {
      nodes = GetPartsNodeIds(conversion_, ids);
      removed = GetPartsNodeIds(conversion_, removed);
    } else if (kind == "/GRNOD" && form.starts_with("GR")) {
      // Of the groups that it names, each of its own kind.
      nodes = OfGroups("/" + form, ids);
      removed = OfGroups("/" + form, removed);
    } else if (const auto* elements = FindElementGroup(kind);
               elements && form == elements->listing) {
      nodes = OfElements(elements->elements, GetGroupListedIds(group));
      removed.clear();
    } else if (elements && form == "GENE") {
      // The elements of its kind whose ids lie in its ranges.
      nodes =
          OfElements(elements->elements, GetGroupRangeIds(conversion_, group, elements->elements));
      removed.clear();
    } else if (elements && form == "PART") {
      // The elements of its kind that the parts hold.
      nodes = OfElementsOfParts(elements->elements, ids);
      removed = OfElementsOfParts(elements->elements, removed);
    } else if (elements && "/" + form == kind) {
      nodes = OfGroups(kind, ids);
      removed = OfGroups(kind, removed);
    } else {
      if (unlisted.empty()) unlisted = FormOf(form);
      return nodes;
    }
    Tidy(nodes);
    Tidy(removed);
    RemoveSortedIds(nodes, removed);
    return nodes;
  }

  /// The nodes of the parts that a group of parts holds, in whichever form it gives them.
  IdList OfPartGroup(const Target& group) {
    if (unlisted.empty()) unlisted = WhyGroupPartsUnlisted(conversion_, group);
    return GetPartsNodeIds(conversion_, GetGroupPartIds(conversion_, group));
  }

  static const ElementGroup* FindElementGroup(std::string_view kind) {
    const auto found = std::ranges::find(kElementGroups, kind, &ElementGroup::group);
    return found == std::end(kElementGroups) ? nullptr : &*found;
  }

  IdList OfGroups(const std::string& keyword, const IdList& ids) {
    IdList nodes;
    for (const uint32_t id : ids) Append(nodes, Of(conversion_.FindTarget(keyword, id)));
    return nodes;
  }

  IdList OfElements(std::string_view keyword, const IdList& ids) {
    IdList nodes;
    for (const uint32_t id : ids) {
      if (const Target element = conversion_.FindTarget(keyword, id))
        Append(nodes, sdi::ElementRead(element.GetModelView(), element.GetHandle()).GetNodeIds());
    }
    return nodes;
  }

  IdList OfElementsOfParts(std::string_view keyword, const IdList& parts) {
    const sdi::ModelViewRead* view = &conversion_.target_view();
    const sdi::EntityType type = view->GetEntityType(keyword);
    IdList nodes;
    for (const uint32_t id : parts) {
      const sdi::HandleRead part = view->Find(view->types().part, id);
      if (!part) continue;
      for (const auto& element : sdi::SelectionElementRead(view, part)) {
        if (element.GetType() == type) Append(nodes, element.GetNodeIds());
      }
    }
    return nodes;
  }
};

/// The parts of a /GRPART and the groups that it holds.
class GroupParts : public GroupWalk<GroupParts> {
 public:
  using GroupWalk::GroupWalk;

 private:
  friend GroupWalk;

  IdList OfGroupWithin(const Target& group) {
    IdList parts;
    const std::string keyword = group.keyword();
    if (!keyword.starts_with("/GRPART/")) return parts;
    const std::string form = keyword.substr(std::string_view("/GRPART/").size());
    IdList ids = group.Ids(Maybe("ids")), removed = group.Ids(Maybe("negativeIds"));
    if (form == "PART") return GetGroupListedIds(group);
    if (form == "GENE") {
      parts = GetGroupRangeIds(conversion_, group, "/PART");
      removed.clear();
    } else if (form == "GRPART") {
      for (const uint32_t id : ids) Append(parts, Of(conversion_.FindTarget("/GRPART", id)));
      IdList left_out;
      for (const uint32_t id : removed) Append(left_out, Of(conversion_.FindTarget("/GRPART", id)));
      removed = std::move(left_out);
    } else if (form == "SUBSET") {
      parts = OfSubsets(ids);
      removed = OfSubsets(removed);
    } else {
      if (unlisted.empty()) unlisted = FormOf(form);
      return parts;
    }
    Tidy(parts);
    Tidy(removed);
    RemoveSortedIds(parts, removed);
    return parts;
  }

  /// The parts of the subsets and of every subset below them: a part names its subset itself.
  IdList OfSubsets(const IdList& ids) {
    std::set<uint32_t> subsets;
    IdList waiting = ids;
    while (!waiting.empty()) {
      const uint32_t id = waiting.back();
      waiting.pop_back();
      if (id == 0 || !subsets.insert(id).second) continue;
      if (const Target subset = conversion_.FindTarget("/SUBSET", id))
        Append(waiting, subset.Ids(Maybe("assemblies")));
    }
    IdList parts;
    if (subsets.empty()) return parts;
    for (const Target& part : conversion_.Targets("/PART")) {
      if (subsets.contains(part.Id(Maybe("subset_ID")))) parts.push_back(part.id());
    }
    return parts;
  }
};

IdList NodesOfGroup(Conversion& conversion, const Target& group, std::string& unlisted) {
  GroupNodes walk(conversion);
  IdList nodes = walk.Of(group);
  if (unlisted.empty()) unlisted = std::move(walk.unlisted);
  return nodes;
}

}  // namespace

Target FindSetOfClause(Conversion& conversion, uint32_t id) {
  if (id == 0) return {};
  if (const Target set = conversion.FindTarget("/SET", id)) return set;
  // Groups share the sets' ids, so one id names one of them at most.
  constexpr std::string_view kGroups[] = {"/GRNOD",  "/GRPART", "/GRSHEL", "/GRSH3N", "/GRBRIC",
                                          "/GRBEAM", "/GRSPRI", "/GRTRUS", "/SURF"};
  for (const std::string_view keyword : kGroups) {
    if (const Target group = conversion.FindTarget(keyword, id)) return group;
  }
  return {};
}

std::string_view GroupMemberKeyword(const Target& group) {
  // A /SET, or no entity, is of no kind of group below.
  const std::string keyword = group.keyword();
  const std::string_view kind = std::string_view(keyword).substr(0, keyword.find('/', 1));
  if (kind == "/GRNOD") return "/NODE";
  if (kind == "/GRPART") return "/PART";
  const auto found = std::ranges::find(kElementGroups, kind, &ElementGroup::group);
  return found == std::end(kElementGroups) ? std::string_view() : found->elements;
}

IdList GetGroupPartIds(Conversion& conversion, const Target& group) {
  return GroupParts(conversion).Of(group);
}

std::string WhyGroupPartsUnlisted(Conversion& conversion, const Target& group) {
  if (!IsBlockGroup(group)) return {};
  GroupParts parts(conversion);
  parts.Of(group);
  return parts.unlisted;
}

IdList GetGroupNodeIds(Conversion& conversion, const Target& group) {
  return GroupNodes(conversion).Of(group);
}

std::string WhyGroupNodesUnlisted(Conversion& conversion, const Target& group) {
  if (IsBlockGroup(group)) {
    GroupNodes nodes(conversion);
    nodes.Of(group);
    return nodes.unlisted;
  }
  // A /SET of the block deck gives what the groups that its clauses name give.
  if (!group || !group.keyword().starts_with("/SET/") || conversion.OriginOf(group)) return {};
  NodeGatherer gatherer(conversion);
  gatherer.NodesOf(group);
  return gatherer.unlisted();
}

void EraseDuplicateIds(IdList& ids) {
  std::ranges::sort(ids);
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

void RemoveSortedIds(IdList& ids, const IdList& removed) {
  IdList kept;
  std::ranges::set_difference(ids, removed, std::back_inserter(kept));
  ids = std::move(kept);
}

IdList GetPartsNodeIds(Conversion& conversion, std::span<const uint32_t> part_ids) {
  const sdi::ModelViewRead* view = &conversion.target_view();
  IdList nodes;
  for (const uint32_t id : part_ids) {
    const sdi::HandleRead part = view->Find(view->types().part, id);
    if (!part) continue;
    for (const auto& element : sdi::SelectionElementRead(view, part))
      Append(nodes, element.GetNodeIds());
  }
  Tidy(nodes);
  return nodes;
}

IdList GetGeneratedIds(Conversion& conversion, const Target& set, size_t clause,
                       std::string_view keyword) {
  // A range may span a thousand million ids, so the shorter of range and model is walked.
  const std::vector<int> starts = set.Ints(At("start", clause)), ends = set.Ints(At("end", clause)),
                         steps = set.Ints(At("by", clause));
  const uint32_t existing = sdi::SelectionRead(&conversion.target_view(), keyword).Count();
  IdList ids;
  // The clause's starts, ends and steps are arrays of one size, its count of ranges.
  const size_t ranges = std::min({starts.size(), ends.size(), steps.size()});
  for (size_t range = 0; range < ranges; ++range) {
    const uint32_t first = starts[range], last = ends[range];
    const uint32_t step = std::max(steps[range], 1);
    if (last < first) continue;
    if ((last - first) / step < existing) {
      for (uint64_t id = first; id <= last; id += step) {
        if (conversion.FindTarget(keyword, id)) ids.push_back(id);
      }
      continue;
    }
    for (const Target& entity : conversion.Targets(keyword)) {
      const uint32_t id = entity.id();
      if (id >= first && id <= last && (id - first) % step == 0) ids.push_back(id);
    }
  }
  return ids;
}

IdList GetSetNodeIds(Conversion& conversion, const Target& set) {
  bool depends_on_set_ids = false;
  return GetSetNodeIds(conversion, set, depends_on_set_ids);
}

IdList GetSetNodeIds(Conversion& conversion, const Target& set, bool& depends_on_set_ids) {
  // A set that names its nodes itself depends on nothing else: several passes read it, and the
  // first evaluation serves them all until the set is written to.
  if (std::span<const uint32_t> kept; conversion.set_node_lists.Find(set.GetHandle(), kept)) {
    depends_on_set_ids = false;
    return {kept.begin(), kept.end()};
  }
  NodeGatherer gatherer(conversion);
  IdList nodes = gatherer.TakeNodesOf(set);
  depends_on_set_ids = gatherer.depends_on_set_ids();
  if (set && gatherer.is_own()) conversion.set_node_lists.Keep(set.GetHandle(), nodes);
  return nodes;
}

IdList GetSetPartIds(Conversion& conversion, const Target& set) {
  NodeGatherer gatherer(conversion, true);
  return gatherer.TakeNodesOf(set);
}

IdList GetListedIds(const Target& set, std::string_view kind) {
  return ListedIds(set, kind, false);
}

IdList GetSetDeletedPartIds(const Target& set) { return ListedIds(set, "PART", true); }

IdList GetSetIds(const Conversion& conversion, std::string_view keyword, uint32_t id) {
  return conversion.FindSource(keyword, id).Ids("ids");
}

std::vector<Source> GetSetPieces(Conversion& conversion, std::string_view keyword, uint32_t id) {
  const Source found = conversion.FindSource(keyword, id);
  if (!found) return {};
  if (!found.Has("COLL")) return {found};
  std::vector<Source> pieces;
  for (const Source piece : conversion.Sources(found.keyword())) {
    if (piece.id() == id && piece.keyword() == found.keyword()) pieces.push_back(piece);
  }
  return pieces;
}

IdList GetNodeSetIds(Conversion& conversion, uint32_t id) {
  IdList nodes;
  for (const Source& set : GetSetPieces(conversion, "*SET_NODE", id)) {
    const IdList members = set.Ids(Maybe("ids"));
    Append(nodes, set.Text(Maybe("KEY")) != "PART"
                      ? members
                      : GetPartsNodeIds(conversion, conversion.ConvertedPartIds(members)));
  }
  return nodes;
}

}  // namespace quarion::sdiD2Q
