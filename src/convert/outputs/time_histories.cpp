#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/outputs/passes.hpp"
#include "convert/systems/frames.hpp"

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
  /// Elements of another keyword that take an id of the targets before those of the kind: the id
  /// is theirs.
  std::string_view taken_first_by = {};
};

const HistoryKind kHistoryKinds[] = {
    {"BEAM", "*SET_BEAM", {"/BEAM", "/SPRING", "/TRUSS"}, {"DEF"}},
    {"DISCRETE", "*SET_DISCRETE", {"/SPRING"}, {"DEF"}},
    {"SHELL", "*SET_SHELL", {"/SHELL", "/SH3N"}, {"DEF", "STRAIN"}},
    {"SOLID", "*SET_SOLID", {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"}, {"DEF", "STRAIN"}},
    // Thick shells become bricks of their ids, after the solids.
    {"TSHELL", "*SET_TSHELL", {"/BRICK"}, {"DEF", "STRAIN"}, "*ELEMENT_SOLID"},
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

/// The nodes of an LS-DYNA node set of any form: those of the set it became, where the set pass
/// expanded ranges, parts and clauses, else those it lists.
IdList NodesOfSet(Conversion& conversion, const Target& converted, uint32_t set_id) {
  return converted ? GetSetNodeIds(conversion, converted) : GetNodeSetIds(conversion, set_id);
}

/// The elements of an LS-DYNA element set of any form: those of the set it became, where the set
/// pass expanded ranges, parts, nested sets and removals, else those it lists. Only the clauses of
/// the kind's keywords are read: a part clause also holds elements of other kinds, whose ids may
/// be those of other elements of the kind.
IdList ElementsOfSet(Conversion& conversion, const Target& converted, const Source& set,
                     const HistoryKind& kind, const Source& request) {
  if (!converted) return set.Ids(Maybe("ids"));
  std::vector<std::string_view> clauses;
  for (const std::string_view target : kind.targets) {
    const std::string_view clause =
        HistoryKeyword(target) == "/TH/BRIC" ? "SOLID" : target.substr(1);
    if (std::ranges::find(clauses, clause) == clauses.end()) clauses.push_back(clause);
  }
  IdList elements;
  for (const std::string_view clause : clauses) {
    const IdList members = GetSetMembers(conversion, converted, clause);
    elements.insert(elements.end(), members.begin(), members.end());
    // A group of the block deck that gives its elements by subsets or sub-models lists fewer; a
    // box is told as boxes are.
    if (!SelectsByBox(conversion, converted)) {
      TellGroupElementsNotListed(conversion, request, "ids", converted, clause,
                                 "the history lists none of them");
    }
  }
  return elements;
}

/// The line of the request that names the first set holding each member.
using LineOfMember = std::unordered_map<uint32_t, size_t>;

/// The sets that each line of a _SET request names ("/GRNOD/NODE 76 of the block deck"), with the
/// members that each gave, so that a member the model lacks is told by the set that holds it.
struct SetsOfLines {
  std::vector<std::string> names;
  std::vector<IdList> members;
};

/// The members of the sets that a _SET request lists, ascending, and where asked the line of
/// each and the sets of the lines. An add set stops the request there, with a warning.
/// Tells that the request's set `set_id` adds others (200038), and the sets listed after it,
/// `after`, which are lost with it: once for the requests of its keyword that keep nothing so and
/// once for those that keep the sets before it, the others in the roll with their sets.
void TellAddSet(Conversion& conversion, const Source& request, uint32_t set_id, const IdList& after,
                Message message) {
  // "; nor are sets 6 and 7, after it"
  const std::string lost = after.empty()       ? std::string()
                           : after.size() == 1 ? Printf("; nor is set %u, after it", after[0])
                                               : "; nor are " + IdsOf("set", after) + ", after it";
  conversion.TellCounted(message, request,
                         {.cause = Printf("set %u", set_id) + lost,
                          .whom = {},
                          .field = {},
                          .tell =
                              [&conversion, request, set_id, lost, message](const std::string&) {
                                conversion.ReportOn(request, message, request.keyword(), set_id,
                                                    lost);
                              },
                          .topic = message.is_partial ? "the sets before it kept" : "none kept",
                          .marks_used = false},
                         "histories");
}

/// Tells that the request names `keyword` `set_id`, which selects by boxes whose contents the
/// history cannot list (200130), once for the requests of its keyword, the others in the roll with
/// their sets.
void TellBoxesListedByNone(Conversion& conversion, const Source& request, std::string keyword,
                           uint32_t set_id) {
  conversion.TellCounted(kBoxesNotListed, request,
                         {.cause = Printf("%s %u", keyword.c_str(), set_id),
                          .whom = {},
                          .field = {},
                          .tell =
                              [&conversion, request, keyword, set_id](const std::string&) {
                                conversion.ReportOn(request, kBoxesNotListed, request.keyword(),
                                                    keyword, set_id, "the history lists");
                              },
                          .topic = {},
                          .marks_used = false},
                         "histories");
}

IdList MembersOfSets(Conversion& conversion, const Source& request, const HistoryKind& kind,
                     LineOfMember* lines, SetsOfLines& sets_of_lines) {
  IdList ids;
  // The sets that the deck lacks, each with its row, at whose card it is told.
  std::vector<std::pair<uint32_t, int>> absent;
  // The first set of the deck that holds nothing, which names the cause of a request left empty.
  Target holds_nothing;
  const IdList sets = request.Ids("ids");
  sets_of_lines.names.assign(sets.size(), std::string());
  sets_of_lines.members.assign(sets.size(), IdList());
  for (size_t line = 0; line < sets.size(); ++line) {
    const uint32_t set_id = sets[line];
    // A set whose field the reader refused is not converted: it is told as one that is not there.
    Source set = conversion.FindSource(kind.set_keyword, set_id);
    if (set && conversion.IsRefused(set.GetHandle())) set = Source();
    // Or a set of the block deck, which lists its members as the block model holds them.
    const Target block_set =
        set ? Target() : FindConvertedSet(conversion, kind.set_keyword, set_id);
    if (!set && !block_set) {
      if (set_id != 0) absent.emplace_back(set_id, static_cast<int>(line));
      continue;
    }
    if (set && set.Has("_ADD")) {
      // The sets before it are kept; a request that keeps none makes nothing, and is counted so.
      IdList after;
      std::copy_if(sets.begin() + static_cast<std::ptrdiff_t>(line) + 1, sets.end(),
                   std::back_inserter(after), [](uint32_t id) { return id != 0; });
      if (ids.empty()) {
        TellAddSet(conversion, request, set_id, after, kAddSetInHistoryNothingKept);
        break;
      }
      TellAddSet(conversion, request, set_id, after, kAddSetInHistory);
      conversion.log.MarkUsed(request.GetHandle());
      break;
    }
    const bool of_nodes = kind.token == "NODE" || kind.token == "SPH";
    const Target converted =
        set ? conversion.FindTarget("/SET/GENERAL", conversion.renumbering.GetRenumberedSetId(
                                                        set_id, kind.set_keyword))
            : block_set;
    IdList members = of_nodes ? NodesOfSet(conversion, converted, set_id)
                              : ElementsOfSet(conversion, converted, set, kind, request);
    // What lies in a box is known to the solver alone, and a history is a list of ids.
    if (SelectsByBox(conversion, converted)) {
      TellBoxesListedByNone(conversion, request,
                            std::string(set ? set.keyword() : converted.keyword()), set_id);
    } else if (block_set && of_nodes) {
      TellGroupNodesUnlisted(conversion, request, "ids", block_set,
                             "the history lists none of them", /*is_output=*/true);
    }
    if (!holds_nothing && HoldsNothing(conversion, converted)) holds_nothing = converted;
    if (lines) {
      for (const uint32_t member : members) lines->try_emplace(member, line);
    }
    ids.insert(ids.end(), members.begin(), members.end());
    sets_of_lines.names[line] =
        set ? Printf("%s %u", std::string(set.keyword()).c_str(), set_id)
            : Printf("%s %u of the block deck", std::string(block_set.keyword()).c_str(),
                     block_set.id());
    sets_of_lines.members[line] = std::move(members);
  }
  EraseDuplicateIds(ids);
  // Sets that each hold nothing, as their own messages tell, leave the history nothing to list.
  if (ids.empty() && absent.empty() && holds_nothing && !kind.targets.empty())
    TellActingOnNothing(conversion, request, HistoryKeyword(kind.targets.front()), holds_nothing,
                        /*is_output=*/true);
  // Sets that give no id the conversion can list, as groups of subsets, leave the request with
  // nothing to make, and their messages mark it used: it counts among the instances not
  // converted. One that nothing marked is told and counted as left over.
  if (ids.empty() && absent.empty() && conversion.log.IsUsed(request.GetHandle()) &&
      !conversion.log.IsTold(request.GetHandle()))
    conversion.log.MarkTold(request.GetHandle());
  // A set that the deck lacks is told by the field; a request left with no ids makes nothing,
  // told once for all the sets it lacks.
  const std::string what = SetKindName(kind.set_keyword);
  const DeckField field = DeckFieldName(request, "ids");
  MissingMembers left_out;
  IdList lacked;
  std::vector<int> rows;
  for (const auto& [set_id, row] : absent) {
    // Alone, one that the deck gives in a form that is not converted is told as such; with
    // others, one message names each with its cause.
    if (!ids.empty() && absent.size() == 1 &&
        !conversion.UnconvertedSetKeyword(what, set_id).empty()) {
      // One that the deck gives in a form that is not converted is told as such.
      conversion.missing_cards.NoteField(conversion, request, what, set_id, "ids", row);
    } else if (!ids.empty()) {
      left_out.Note(what, set_id, field, "ids", row);
    } else {
      lacked.push_back(set_id);
      rows.push_back(row);
    }
  }
  left_out.Tell(conversion, request);
  conversion.missing_cards.NoteIdsNotConverted(conversion, request, what, lacked, field, "ids",
                                               rows);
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
/// names what is not there, and told, each once for the request: those of a _SET request by the
/// field and the set that hold them, which `field_of`, given for every _SET request, gives ("ID1
/// through /GRNOD/NODE 76 of the block deck").
Routes Route(Conversion& conversion, const Source& request, const HistoryKind& kind,
             const IdList& ids, const std::function<std::string(uint32_t id)>& field_of = {}) {
  Routes routes = kind.token == "SEATBELT" ? RouteSeatbelts(conversion, ids) : Routes();
  if (kind.token != "SEATBELT") {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (!kind.taken_first_by.empty() && conversion.FindSource(kind.taken_first_by, ids[i]))
        continue;
      for (const std::string_view keyword : kind.targets) {
        if (HasGivenEntity(conversion, keyword, ids[i])) {
          routes[std::string(keyword)].push_back(i);
          break;
        }
      }
    }
  }
  std::vector<bool> routed(ids.size());
  for (const auto& [keyword, positions] : routes) {
    for (const size_t i : positions) routed[i] = true;
  }
  const char* const what = kind.token == "NODE"  ? "node"
                           : kind.token == "SPH" ? "particle"
                                                 : "element";
  // The ids that a request lists are told by its field; those of the sets it names, by the set.
  const bool of_sets = request.Has("_SET");
  // The plain form gives eight a line, as the fields ID1 to ID8; the others one a card.
  const std::string field = of_sets ? std::string()
                            : request.Has("_ID") || request.Has("LOCAL")
                                ? DeckFieldName(request, "ids")
                                : std::string("ID1..ID8");
  MissingMembers missing;
  IdList missing_ids;
  // The row of each id told, at whose line it stands.
  std::vector<int> missing_rows;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (routed[i] || ids[i] == 0) continue;
    if (std::ranges::find(missing_ids, ids[i]) == missing_ids.end()) {
      missing_ids.push_back(ids[i]);
      missing_rows.push_back(static_cast<int>(i));
    }
    // Those of a request of sets are told by the field and the set that hold them.
    if (!routes.empty() && field_of) missing.Note(what, ids[i], field_of(ids[i]));
  }
  // A request left with none of its ids makes no history: told once, naming each of them.
  if (routes.empty()) {
    if (missing_ids.empty() || !conversion.IsFirstTelling(kMissingNotConverted, request))
      return routes;
    if (of_sets) {
      InstanceRoll roll;
      roll.SetLead(" The ids that its sets hold are");
      for (const uint32_t id : missing_ids) {
        if (roll.IsFull()) {
          roll.Count();
        } else {
          roll.Add(id, std::string(), 0);
        }
      }
      const size_t before = conversion.MessageCount();
      // Each id of a request of sets is a member of the set of one of its lines, which `field_of`
      // gives for every such request.
      conversion.ReportAbout(kFieldNamesMissingNotConverted, request, what, ShownId(missing_ids[0]),
                             field_of(missing_ids[0]));
      if (missing_ids.size() > 1) conversion.AppendRoll(before, roll);
    } else {
      // One message names them all, at the line of the first.
      conversion.missing_cards.NoteIdsNotConverted(conversion, request, what, missing_ids, field,
                                                   "ids", missing_rows);
    }
    return routes;
  }
  if (missing_ids.empty() || !conversion.IsFirstTelling(kReferenceMissing, request)) return routes;
  // The others once for the request, with the first and how many.
  if (of_sets) {
    missing.Tell(conversion, request);
  } else if (missing_ids.size() == 1) {
    conversion.missing_cards.NoteWith(conversion, request, what, missing_ids[0], field,
                                      kFieldNamesMissing, {}, "ids", missing_rows[0]);
  } else {
    // At the first one's card, and each of the first few by its own where they stand on more
    // than one.
    std::vector<CardPlace> places;
    for (size_t at = 0; at < missing_ids.size() && at < InstanceRoll::kPlaced; ++at) {
      places.push_back(
          conversion.PlaceOf(request, conversion.FieldLine(request, "ids", missing_rows[at])));
    }
    // Every place is at a line of the request's own file.
    const bool one_line = std::ranges::all_of(
        places, [&](const CardPlace& place) { return place.line == places.front().line; });
    // Each by the columns of its own where the list runs along its lines (ID2, ID4), as a
    // request that names none of the deck's ids tells them; the field once where it has none.
    std::vector<std::string> columns;
    for (size_t at = 0; at < missing_ids.size() && at < InstanceRoll::kNamed; ++at)
      columns.push_back(OwnColumnOf(request, "ids", missing_rows[at]));
    const bool by_columns = std::ranges::none_of(columns, &std::string::empty);
    InstanceRoll roll;
    if (!by_columns)
      roll.SetLead(" In its field " + field + ", they are");
    else if (one_line && places.front().line != 0 && missing_ids.size() <= places.size())
      roll.SetLead(Printf(" They are on line %u:", places.front().line));
    for (size_t at = 0; at < missing_ids.size(); ++at) {
      conversion.NoteIdTold(request, missing_ids[at]);
      if (roll.IsFull()) {
        roll.Count();
        continue;
      }
      const bool placed = !one_line && at < places.size();
      roll.Add(missing_ids[at], placed ? places[at].file : std::string(),
               placed ? places[at].line : 0, by_columns ? columns[at] : std::string());
    }
    const size_t before = conversion.MessageCount();
    conversion.ReportAboutAt(conversion.FieldLine(request, "ids", missing_rows[0]),
                             kReferencesMissing, request, what, ShownId(missing_ids[0]),
                             static_cast<int>(missing_ids.size()), what);
    conversion.AppendRoll(before, roll);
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
    axis = AxisOfNodes(system);
  } else {
    return {skew.GetType(), 0};
  }
  const Target frame = conversion.Create("/FRAME/MOV", "", conversion.GetNewId(IdGroup::kSkew));
  if (!frame) return {skew.GetType(), 0};
  SetMovingFrame(frame, n1, n2, n3, title).Set("DIR", axis);
  return {frame.GetType(), frame.id()};
}

/// A fixed skew at the first positions of the nodes of a moving system, or of a moving skew of the
/// block deck, in the frame of the include `within`, which holds the request.
sdiValueEntity FixedSkewFor(Conversion& conversion, uint32_t system_id, const Target& skew,
                            const std::string& title, uint32_t within) {
  if (skew.keyword() != "/SKEW/MOV") return {skew.GetType(), skew.id()};
  const Source system = conversion.FindSource("*DEFINE_COORDINATE", system_id);
  // Or a moving skew of the block deck.
  const bool of_block_deck = !system && !conversion.OriginOf(skew);
  if (!system && !of_block_deck) return {skew.GetType(), skew.id()};
  const Target fixed = conversion.Create("/SKEW/FIX", "", conversion.GetNewId(IdGroup::kSkew));
  if (!fixed) return {skew.GetType(), skew.id()};
  // Nodal systems are the only ones that move; the frame keeps their DIR.
  SetFixedFrame(fixed,
                of_block_deck ? FrameOfSkew(conversion, skew)
                              : PlacedFrame(conversion, FrameOfNodes(conversion, system),
                                            system.GetIncludeId(), within),
                title);
  return {fixed.GetType(), fixed.id()};
}

/// "skew_ID": per id the skew or frame of its output. Ids of systems that have no skew stay as
/// they are.
void ConvertLocalFrames(Conversion& conversion, const Source& request,
                        const std::vector<LocalFrame>& asked, const Target& history) {
  const sdiValueEntityType skew_type = conversion.target_view().GetEntityType("/SKEW");
  // A system that the deck lacks is told, and its ids take global axes.
  IdList missing;
  for (size_t row = 0, rows = request.Ids("DH_cid").size(); row < rows; ++row) {
    if (!HasReferenced(conversion, request, At("DH_cid", row)))
      missing.push_back(request.Id(At("DH_cid", row)));
  }
  std::vector<sdiValueEntity> frames;
  frames.reserve(asked.size());
  for (const LocalFrame& asked_frame : asked) {
    LocalFrame each = asked_frame;
    if (std::ranges::find(missing, each.system) != missing.end()) each = {};
    sdiValueEntity& frame =
        frames.emplace_back(skew_type, conversion.ConvertedSystemId(each.system));
    const Target skew = each.reference ? conversion.ConvertedSystem(each.system) : Target();
    if (!skew) continue;
    const std::string title =
        Printf("%s_TH_NODE_%u", *each.reference == 2 ? "FrameFix" : "SkewFix", request.id());
    if (*each.reference == 2) {
      frame = MovingFrameFor(conversion, each.system, skew, title);
    } else if (*each.reference == 0) {
      frame = FixedSkewFor(conversion, each.system, skew, title, request.GetIncludeId());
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
  SetsOfLines sets_of_lines;
  const IdList ids = of_sets
                         ? MembersOfSets(conversion, request, *kind, lines_of_sets, sets_of_lines)
                         : request.Ids("ids");
  const std::vector<LocalFrame> frames = LocalFramesOf(request, ids, lines_of_sets);
  // A member that the model lacks is told by the field and the first set that holds it; the
  // lines of the members are found only where one is told.
  LineOfMember line_of_member;
  const std::function<std::string(uint32_t)> field_of = [&](uint32_t id) {
    if (line_of_member.empty()) {
      for (size_t line = 0; line < sets_of_lines.members.size(); ++line) {
        for (const uint32_t member : sets_of_lines.members[line])
          line_of_member.try_emplace(member, line);
      }
    }
    const auto line = line_of_member.find(id);
    if (line == line_of_member.end()) return std::string();
    return Printf("%s through %s",
                  DeckFieldName(request, "ids", static_cast<int>(line->second)).c_str(),
                  sets_of_lines.names[line->second].c_str());
  };
  // Each id keeps its own heading, wherever it goes.
  const std::vector<std::string> names =
      request.Has("_ID") ? request.Texts(Maybe("Comments")) : std::vector<std::string>();

  for (const auto& [target, positions] :
       Route(conversion, request, *kind, ids, of_sets ? field_of : nullptr)) {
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
    // Each node keeps its own system, whether or not the ones before it have one. Without any,
    // the column stays blank, as a block deck read back holds it.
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

void ConvertTimeHistories(Conversion& conversion) {
  CreateDefaultPartHistory(conversion);
  for (const Source& request : conversion.Sources("*DATABASE_HISTORY"))
    ConvertHistoryRequest(conversion, request);
}

}  // namespace quarion::sdiD2Q
