#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "convert/cards/frames.hpp"
#include "convert/cards/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"

// LS-DYNA history requests, as one /TH group for each block keyword that their ids became.

namespace quarion::sdiD2Q {
namespace {

/// What a request of one kind lists, and where its ids are found in the block model.
struct HistoryKind {
  std::string_view token;
  /// The set keyword that the _SET form names.
  std::string_view set_keyword;
  /// Tried in order for each id; the first that has it takes it.
  std::vector<std::string_view> targets;
  std::vector<std::string> variables;
};

const HistoryKind kHistoryKinds[] = {
    {"BEAM", "*SET_BEAM", {"/BEAM", "/SPRING", "/TRUSS"}, {"DEF"}},
    {"DISCRETE", "*SET_DISCRETE", {"/SPRING"}, {"DEF"}},
    {"SHELL", "*SET_SHELL", {"/SHELL", "/SH3N"}, {"DEF", "STRAIN"}},
    {"SOLID", "*SET_SOLID", {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"}, {"DEF", "STRAIN"}},
    {"NODE", "*SET_NODE", {"/NODE"}, {"DEF", "A", "AR", "VR"}},
    {"SPH", "*SET_NODE", {"/SPHCEL"}, {"DEF"}},
    {"SEATBELT", "", {"/SHELL", "/SPRING"}, {"DEF"}},
};

/// The /TH keyword of the entities of a block keyword. All solids are bricks to the histories.
std::string HistoryKeyword(std::string_view target) {
  if (target == "/SHELL") return "/TH/SHEL";
  if (target == "/BRICK" || target == "/TETRA4" || target == "/TETRA10" || target == "/BRIC20")
    return "/TH/BRIC";
  return "/TH" + std::string(target);
}

/// The elements that the ALL, PART and ELEM clauses of a general element set reach, less those
/// that its DPART and DELEM clauses take away. Parts are those of the block model that the LS-DYNA
/// parts became; ALL is every element of the kind.
IdList ElementsOfPartClauses(Conversion& conversion, const Source& set, const HistoryKind& kind) {
  constexpr const char* kValues[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7"};
  const size_t count = set.Count(Maybe("clausesmax"));
  if (count == 0) return {};
  IdList kept, removed;
  const sdi::ModelViewRead* view = &conversion.target_view();
  for (size_t clause = 0; clause < count; ++clause) {
    std::string word = set.Text(At("KEY", clause));
    const bool deleted = word == "DPART" || word == "DELEM";
    if (deleted) word.erase(0, 1);
    if (word == "ALL") {
      for (const std::string_view keyword : kind.targets) {
        for (const Target& element : conversion.Targets(keyword)) kept.push_back(element.id());
      }
      continue;
    }
    if (word != "PART" && word != "ELEM") continue;
    IdList values;
    for (const char* name : kValues) {
      if (const int value = set.Int(At(name, clause)); value > 0)
        values.push_back(static_cast<uint32_t>(value));
    }
    IdList& ids = deleted ? removed : kept;
    if (word == "ELEM") {
      ids.insert(ids.end(), values.begin(), values.end());
      continue;
    }
    for (const uint32_t part_id : conversion.ConvertedPartIds(std::move(values))) {
      const sdi::HandleRead part = view->Find(view->types().part, part_id);
      if (!part) continue;
      for (const auto& element : sdi::SelectionElementRead(view, part))
        ids.push_back(element.GetId());
    }
  }
  EraseDuplicateIds(kept);
  EraseDuplicateIds(removed);
  RemoveSortedIds(kept, removed);
  return kept;
}

/// The nodes of an LS-DYNA node set of any form: those of the set it became, where the set pass
/// expanded ranges, parts and clauses, else those it lists.
IdList NodesOfSet(Conversion& conversion, uint32_t set_id) {
  const Target converted = conversion.FindTarget(
      "/SET/GENERAL", conversion.renumbering.GetRenumberedSetId(set_id, "*SET_NODE"));
  return converted ? GetSetNodeIds(conversion, converted) : GetNodeSetIds(conversion, set_id);
}

/// The elements of an LS-DYNA element set of any form: those of the set it became, where the set
/// pass expanded ranges, nested sets and removals, else those it lists.
IdList ElementsOfSet(Conversion& conversion, const Source& set, const HistoryKind& kind) {
  const Target converted = conversion.FindTarget(
      "/SET/GENERAL", conversion.renumbering.GetRenumberedSetId(set.id(), kind.set_keyword));
  if (!converted) return set.Ids(Maybe("ids"));
  IdList elements;
  for (const std::string_view clause : {"SHELL", "SH3N", "SOLID", "BEAM", "TRUSS", "SPRING"}) {
    const IdList members = GetSetMembers(conversion, converted, clause);
    elements.insert(elements.end(), members.begin(), members.end());
  }
  return elements;
}

/// The line of the request that names the first set holding each member.
using LineOfMember = std::unordered_map<uint32_t, size_t>;

/// The members of the sets that a _SET request lists, ascending, and where asked the line of
/// each. An add set stops the request there, with a warning.
IdList MembersOfSets(Conversion& conversion, const Source& request, const HistoryKind& kind,
                     LineOfMember* lines) {
  IdList ids;
  const IdList sets = request.Ids("ids");
  for (size_t line = 0; line < sets.size(); ++line) {
    const uint32_t set_id = sets[line];
    const Source set = conversion.FindSource(kind.set_keyword, set_id);
    if (!set) continue;
    if (set.Has("_ADD")) {
      // The sets before it are kept.
      conversion.ReportOn(request, kAddSetInHistory, request.keyword(), set_id);
      conversion.log.MarkUsed(request.GetHandle());
      break;
    }
    const bool of_nodes = kind.token == "NODE" || kind.token == "SPH";
    const IdList members = of_nodes              ? NodesOfSet(conversion, set_id)
                           : set.Has("_GENERAL") ? ElementsOfPartClauses(conversion, set, kind)
                                                 : ElementsOfSet(conversion, set, kind);
    if (lines) {
      for (const uint32_t member : members) lines->try_emplace(member, line);
    }
    ids.insert(ids.end(), members.begin(), members.end());
  }
  EraseDuplicateIds(ids);
  return ids;
}

/// The positions of a request's ids, by the block keyword that has them.
using Routes = std::map<std::string, std::vector<size_t>>;

/// A seat-belt element became a shell or a spring, as its node count had it; all of the
/// request's elements follow the first.
Routes RouteSeatbelts(Conversion& conversion, const IdList& ids) {
  if (ids.empty()) return {};
  for (const std::string_view keyword : {"/SHELL", "/SPRING"}) {
    if (!conversion.FindTarget(keyword, ids[0])) continue;
    std::vector<size_t> found;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (conversion.FindTarget(keyword, ids[i])) found.push_back(i);
    }
    return {{std::string(keyword), std::move(found)}};
  }
  return {};
}

/// In the order of the keywords. Ids that the block model lacks are left out, so that no history
/// names what is not there; each that the request lists itself is told.
Routes Route(Conversion& conversion, const Source& request, const HistoryKind& kind,
             const IdList& ids) {
  if (kind.token == "SEATBELT") return RouteSeatbelts(conversion, ids);
  Routes routes;
  IdList missing;
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto found = std::ranges::find_if(kind.targets, [&](std::string_view keyword) {
      return bool(conversion.FindTarget(keyword, ids[i]));
    });
    if (found != kind.targets.end()) {
      routes[std::string(*found)].push_back(i);
    } else {
      missing.push_back(ids[i]);
    }
  }
  if (!request.Has("_SET") && !missing.empty()) {
    const bool none_left = routes.empty();
    KeepExistingIds(conversion, request,
                    kind.token == "NODE" || kind.token == "SPH" ? "node" : "element", kind.targets,
                    std::move(missing), none_left);
  }
  return routes;
}

// ---- Local frames of node histories

/// What a history request asks of the frame of one of its ids.
struct LocalFrame {
  uint32_t system = 0;
  /// Of "DH_ref"; none where the request gives no reference for the id.
  std::optional<int> reference;
};

/// One per id, from the request's line of the id, or of the first set that holds it: a system
/// list of another length than the lines gives each id the first system, and no references.
std::vector<LocalFrame> LocalFramesOf(const Source& request, const IdList& ids,
                                      const LineOfMember* lines) {
  if (!request.Has("LOCAL")) return {};
  const IdList systems = request.Ids("DH_cid");
  const std::vector<int> references = request.Ints("DH_ref");
  const size_t line_count = lines ? request.Count("idsmax") : ids.size();
  std::vector<LocalFrame> frames(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    if (systems.size() != line_count) {
      frames[i].system = systems.empty() ? 0 : systems[0];
      continue;
    }
    size_t line = i;
    if (lines) {
      const auto found = lines->find(ids[i]);
      if (found == lines->end()) continue;
      line = found->second;
    }
    frames[i].system = systems[line];
    if (line < references.size()) frames[i].reference = references[line];
  }
  return frames;
}

/// A moving frame on the nodes of the system's skew, or of the LS-DYNA system behind a fixed
/// skew; the skew itself when the fixed one has no nodal system, none when the skew is of neither
/// kind. `system_id` is the LS-DYNA id of the skew's system.
sdiValueEntity MovingFrameFor(Conversion& conversion, uint32_t system_id, const Target& skew,
                              const std::string& title) {
  uint32_t n1 = 0, n2 = 0, n3 = 0;
  std::string axis;
  if (skew.keyword() == "/SKEW/MOV") {
    n1 = skew.Id("N1"), n2 = skew.Id("N2"), n3 = skew.Id("N3");
    axis = skew.Text("DIR");
  } else if (skew.keyword() == "/SKEW/FIX") {
    const Source system = conversion.FindSource("*DEFINE_COORDINATE_NODE", system_id);
    if (!system.Has("NODE") || !system.Ref("N1") || !system.Ref("N2") || !system.Ref("N3"))
      return {skew.GetType(), skew.id()};
    n1 = system.Id("N1"), n2 = system.Id("N2"), n3 = system.Id("N3");
    axis = system.Text("DIR");
    if (axis.empty()) axis = "X";
  } else {
    return {skew.GetType(), 0};
  }
  const Target frame = conversion.Create("/FRAME/MOV", "", conversion.GetNewId(IdGroup::kSkew));
  if (!frame) return {skew.GetType(), 0};
  SetMovingFrame(frame, n1, n2, n3, title).Set("DIR", axis);
  return {frame.GetType(), frame.id()};
}

/// A fixed skew at the first positions of the nodes of a moving system.
sdiValueEntity FixedSkewFor(Conversion& conversion, uint32_t system_id, const Target& skew,
                            const std::string& title) {
  if (skew.keyword() != "/SKEW/MOV") return {skew.GetType(), skew.id()};
  const Source system = conversion.FindSource("*DEFINE_COORDINATE", system_id);
  if (!system) return {skew.GetType(), skew.id()};
  const Target fixed = conversion.Create("/SKEW/FIX", "", conversion.GetNewId(IdGroup::kSkew));
  if (!fixed) return {skew.GetType(), skew.id()};
  // Nodal systems are the only ones that move; the frame keeps their DIR.
  SetFixedFrame(fixed, FrameOfNodes(system), title);
  return {fixed.GetType(), fixed.id()};
}

/// "skew_ID": per id the skew or frame of its output. Ids of systems that have no skew stay as
/// they are.
void ConvertLocalFrames(Conversion& conversion, const Source& request,
                        const std::vector<LocalFrame>& asked, const Target& history) {
  const sdiValueEntityType skew_type = conversion.target_view().GetEntityType("/SKEW");
  std::vector<sdiValueEntity> frames;
  frames.reserve(asked.size());
  for (const LocalFrame& each : asked) {
    sdiValueEntity& frame =
        frames.emplace_back(skew_type, conversion.ConvertedSystemId(each.system));
    const Target skew = each.reference ? conversion.ConvertedSystem(each.system) : Target();
    if (!skew) continue;
    const std::string title =
        Printf("%s_TH_NODE_%u", *each.reference == 2 ? "FrameFix" : "SkewFix", request.id());
    if (*each.reference == 2) {
      frame = MovingFrameFor(conversion, each.system, skew, title);
    } else if (*each.reference == 0) {
      frame = FixedSkewFor(conversion, each.system, skew, title);
    }
  }
  history.ReferAll("skew_ID", frames);
}

/// The kind of a history keyword: its third word, followed by nothing but its options.
const HistoryKind* FindHistoryKind(std::string_view keyword) {
  std::vector<std::string> tokens;
  kdSplitString(std::string(keyword), tokens, "_");
  if (tokens.size() < 3) return nullptr;
  for (const HistoryKind& candidate : kHistoryKinds) {
    if (candidate.token == tokens[2] &&
        IsFormOf(keyword, "*DATABASE_HISTORY_" + std::string(candidate.token), {"SET", "LOCAL"}))
      return &candidate;
  }
  return nullptr;
}

void ConvertHistoryRequest(Conversion& conversion, const Source& request) {
  const HistoryKind* kind = FindHistoryKind(request.keyword());
  if (!kind) return;
  const bool of_sets = request.Has("_SET");
  if (of_sets && kind->set_keyword.empty()) return;
  LineOfMember lines;
  LineOfMember* const lines_of_sets = of_sets && request.Has("LOCAL") ? &lines : nullptr;
  const IdList ids =
      of_sets ? MembersOfSets(conversion, request, *kind, lines_of_sets) : request.Ids("ids");
  const std::vector<LocalFrame> frames = LocalFramesOf(request, ids, lines_of_sets);
  // Each id keeps its own heading, wherever it goes.
  const std::vector<std::string> names =
      request.Has("_ID") ? request.Texts(Maybe("Comments")) : std::vector<std::string>();

  for (const auto& [target, positions] : Route(conversion, request, *kind, ids)) {
    IdList members;
    std::vector<std::string> member_names;
    std::vector<LocalFrame> member_frames;
    for (const size_t i : positions) {
      members.push_back(ids[i]);
      if (i < names.size()) member_names.push_back(names[i]);
      if (i < frames.size()) member_frames.push_back(frames[i]);
    }
    const size_t count = members.size();
    const Target history =
        TimeHistory{HistoryKeyword(target), request.title(), target, "elem_ID", kind->variables}
            .Create(conversion, std::move(members));
    if (member_names.size() == count) history.Set("elem_name", sdiValue(std::move(member_names)));
    // Each node keeps its own system, whether or not the ones before it have one.
    if (std::ranges::any_of(member_frames, [](const LocalFrame& frame) { return frame.system; }))
      ConvertLocalFrames(conversion, request, member_frames, history);
    history.LogFrom(request);
  }
}

/// The parts that were converted with a property.
void CreateDefaultPartHistory(Conversion& conversion) {
  IdList parts;
  for (const Target& part : conversion.Targets("/PART")) {
    if (conversion.OriginOf(part) && part.Ref("prop_ID")) parts.push_back(part.id());
  }
  EraseDuplicateIds(parts);
  TimeHistory{"/TH/PART", "Default_TH_PART", "/PART", "Obj"}.Create(conversion, std::move(parts));
}

}  // namespace

std::string_view HistoryKindOf(std::string_view keyword) {
  const HistoryKind* kind = FindHistoryKind(keyword);
  return kind ? kind->token : std::string_view();
}

void ConvertTimeHistory(Conversion& conversion) {
  CreateDefaultPartHistory(conversion);
  for (const Source& request : conversion.Sources("*DATABASE_HISTORY"))
    ConvertHistoryRequest(conversion, request);
}

}  // namespace quarion::sdiD2Q
