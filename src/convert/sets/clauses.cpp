#include <algorithm>
#include <cstdlib>
#include <utility>

#include "convert/core/keyword_forms.hpp"
#include "convert/core/part_copies.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/sets/set_pass.hpp"
#include "runtime/text/strings.hpp"

// The clauses of each form of set. Clauses are numbered as they are written: a source clause that
// gives nothing leaves no empty clause behind, and one that gives several shifts those after it.

namespace quarion::sdiD2Q::sets {
namespace {

/// The last id that a generated "everything" clause reaches.
constexpr int kLastPossibleId = 999999999;
constexpr const char* kValueNames[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7"};
constexpr size_t kValuesPerOption = std::size(kValueNames);

std::string_view BaseKeywordOfMembers(std::string_view keyword) {
  for (const std::string_view option : {"_ADD", "_INTER"}) {
    if (const size_t place = keyword.find(option); place != std::string_view::npos) {
      return keyword.substr(0, place);
    }
  }
  return keyword;
}

bool IsElementKind(std::string_view kind) {
  return kind == "SHELL" || kind == "BEAM" || kind == "SPRING";
}

/// The kind of set whose elements an option of a general set lists, where the block model may
/// hold them under other keywords; empty for any other option. Thick shells are solids there.
std::string_view ElementKindOfOption(std::string_view word) {
  if (word == "SHELL" || word == "BEAM") return word;
  if (word == "TSHELL") return "SOLID";
  if (word == "DISCRETE") return "SPRING";
  return {};
}

/// An option of a general set without its deleting "D", and whether it had one.
std::pair<std::string, bool> SplitDeletion(const std::string& word) {
  constexpr std::string_view kDeletable[] = {"NODE",  "PART", "BOX",    "ELEM",   "SHELL",
                                             "SOLID", "BEAM", "TSHELL", "SPRING", "DISCRETE"};
  if (word.size() > 1 && word[0] == 'D') {
    const std::string_view rest = std::string_view(word).substr(1);
    if (rest.starts_with("SET_") || std::ranges::find(kDeletable, rest) != std::end(kDeletable)) {
      return {std::string(rest), true};
    }
  }
  return {word, false};
}

/// The LS-DYNA keyword of the sets that a "SET_..." option names.
std::string KeywordOfSetOption(std::string_view option) {
  std::string_view kind = option.substr(4);
  if (kind == "SPRING") kind = "DISCRETE";
  if (kind == "SLDIO") kind = "SOLID";
  return "*SET_" + std::string(kind);
}

/// The keyword of the sets of a general set's own kind: *SET_NODE for *SET_NODE_GENERAL.
std::string OwnKindOfGeneral(std::string_view keyword) {
  return std::string(keyword.substr(0, keyword.find("_GENERAL")));
}

/// The values of one option clause, blanks left out.
IdList OptionValues(const Source& set, size_t clause, size_t count = kValuesPerOption) {
  IdList values;
  for (size_t column = 0; column < count; ++column) {
    const int value = set.Int(At(kValueNames[column], clause));
    if (value > 0) values.push_back(static_cast<uint32_t>(value));
  }
  return values;
}

/// The deck's fields of one option clause's values: "E1..E7 of its line PART".
std::string ClauseField(const Source& set, size_t clause) {
  return DeckFieldName(set, kValueNames[0]) + ".." +
         DeckFieldName(set, kValueNames[kValuesPerOption - 1]) + " of its line " +
         set.Text(At("KEY", clause));
}

/// The deck's field of the value `id` of one option clause, "E3 of its line PART": the first of
/// its columns that holds it; empty for none.
std::string OwnClauseField(const Source& set, uint32_t id, int clause) {
  if (clause < 0) return {};
  for (const char* column : kValueNames) {
    if (set.Int(At(column, static_cast<size_t>(clause))) == static_cast<int64_t>(id))
      return DeckFieldName(set, column) + " of its line " +
             set.Text(At("KEY", static_cast<size_t>(clause)));
  }
  return {};
}

/// Adds the copies of the part that the force scales of its discrete elements asked for: a set of
/// the part holds its elements of every factor.
void AddScaledSpringCopies(const Conversion& conversion, uint32_t source_part, IdList& ids) {
  const IdList parts = BlockPartsOf(conversion, source_part);
  ids.insert(ids.end(), parts.begin() + 1, parts.end());
}

/// Whether a generated set's ranges, each from its start to its end by its step, reach the id. The
/// steps are those of `WriteRanges`, whose blanks it makes ones: none is 0.
bool InRanges(int64_t id, const std::vector<int>& starts, const std::vector<int>& ends,
              const std::vector<int>& steps) {
  for (size_t range = 0; range < starts.size(); ++range) {
    const int64_t step = std::abs(int64_t{steps[range]});
    const int64_t low = std::min(starts[range], ends[range]);
    const int64_t high = std::max(starts[range], ends[range]);
    if (id >= low && id <= high && (id - starts[range]) % step == 0) return true;
  }
  return false;
}

/// The ids in the block model of the LS-DYNA parts that a generated part set reaches.
IdList ConvertedPartsInRanges(Conversion& conversion, const std::vector<int>& starts,
                              const std::vector<int>& ends, const std::vector<int>& steps) {
  IdList reached;
  for (const Source& part : conversion.Sources("*PART")) {
    if (!forms::kPart.Takes(part.keyword())) continue;
    if (!InRanges(part.id(), starts, ends, steps)) continue;
    reached.push_back(conversion.ConvertedPartId(part.id()));
    AddScaledSpringCopies(conversion, part.id(), reached);
  }
  EraseDuplicateIds(reached);
  return reached;
}

/// The copies of the parts that a generated part set reaches, whose ids stand outside its ranges.
IdList ScaledSpringCopiesInRanges(const Conversion& conversion, const std::vector<int>& starts,
                                  const std::vector<int>& ends, const std::vector<int>& steps) {
  IdList copies;
  for (const auto& [key, copy] : conversion.scaled_spring_parts) {
    if (InRanges(key.first, starts, ends, steps)) copies.push_back(copy.id());
  }
  return copies;
}

/// Tells that the set's range in `fields`, from `first` to `last`, reaches no `what` of the deck
/// (200222), once for the sets of its keyword that give such a range: at the deck's first, at the
/// card of the row `row` of its `attribute`, the others in its roll, each with its range where it
/// is not the first's.
void TellRangeOfNothing(Conversion& conversion, const Source& set, const std::string& attribute,
                        int row, const std::string& fields, int first, int last,
                        const std::string& what) {
  conversion.TellCounted(
      kRangeOfNothing, set,
      {.cause = Printf("%s from %d to %d", fields.c_str(), first, last),
       .whom = {},
       .field = attribute,
       .tell =
           [&conversion, set, attribute, row, fields, first, last, what](const std::string&) {
             conversion.ReportAboutAt(conversion.FieldLine(set, attribute, row), kRangeOfNothing,
                                      set, fields, first, last, what);
           },
       .row = row});
}

}  // namespace

void SetPass::TellOptionNotConverted(const Source& set, size_t clause) {
  // The set goes without what the line selects: told with the line, whose entries are lost.
  std::string line = set.Text(At("KEY", clause));
  for (const char* name : kValueNames) {
    if (const int value = set.Int(At(name, clause)); value != 0)
      line += ", " + std::to_string(value);
  }
  conversion_.missing_cards.NoteWith(
      conversion_, set, "OPTION " + set.Text(At("KEY", clause)), 0,
      Printf("/SET/GENERAL has no clause for the line %s, and holds nothing of what it selects",
             line.c_str()),
      kFieldLostChangesModel);
}

IdList SetPass::ResolveNamedSets(const IdList& values, std::string_view keyword,
                                 MissingMembers& missing, std::string_view field,
                                 std::string_view attribute, int row) {
  // A set that the deck lacks is left out of the clause, and told.
  std::string kind_name;
  // Where the clause names several that make nothing, one message names each with its cause.
  const bool alone = std::ranges::count_if(
                         values, [&](uint32_t value) { return !ResolveSet(value, keyword); }) == 1;
  for (const uint32_t value : values) {
    if (ResolveSet(value, keyword)) continue;
    if (kind_name.empty()) kind_name = SetKindName(keyword);
    // A set that the deck gives in a form that is not converted exists: it is told as such,
    // once it is known whether the set holds anything without it.
    if (alone && !conversion_.UnconvertedSetKeyword(kind_name, value).empty()) {
      unconverted_members_.emplace_back(kind_name, value);
      continue;
    }
    missing.Note(kind_name, value, field, attribute, row);
  }
  return ResolveSets(values, keyword);
}

void SetPass::TellLeftOut(MissingMembers& missing, const Source& set, const SetBuilder& clauses) {
  const bool holds_nothing = clauses.IsEmpty();
  for (const auto& [kind, id] : std::exchange(unconverted_members_, {})) {
    conversion_.missing_cards.Note(conversion_, set, kind, id,
                                   holds_nothing ? kSetLeftEmpty : kReferenceMissing);
  }
  if (holds_nothing) {
    missing.TellLeftEmpty(conversion_, set);
  } else {
    missing.Tell(conversion_, set);
  }
}

void SetPass::WriteSegments(const Source& set, SetBuilder& clauses) {
  const size_t count = set.Count("segmax");
  std::array<IdList, 4> corners = {set.Ids("N1"), set.Ids("N2"), set.Ids("N3"), set.Ids("N4")};
  for (IdList& corner : corners) corner.resize(count);
  // A segment on a node that the mesh lacks is left out, and the nodes told once, by the field
  // of the corner that names them.
  constexpr std::array<const char*, 4> kCorners = {"N1", "N2", "N3", "N4"};
  const std::array<std::string, 4> fields = {DeckFieldName(set, "N1"), DeckFieldName(set, "N2"),
                                             DeckFieldName(set, "N3"), DeckFieldName(set, "N4")};
  std::array<IdList, 4> kept;
  MissingMembers missing;
  for (size_t segment = 0; segment < count; ++segment) {
    const uint32_t nodes[] = {corners[0][segment], corners[1][segment], corners[2][segment],
                              corners[3][segment]};
    bool whole = true;
    for (size_t corner = 0; corner < kept.size(); ++corner) {
      if (nodes[corner] == 0 || conversion_.HasGivenNode(nodes[corner])) continue;
      missing.Note("node", nodes[corner], fields[corner], kCorners[corner],
                   static_cast<int>(segment));
      whole = false;
    }
    if (!whole) continue;
    for (size_t corner = 0; corner < kept.size(); ++corner) kept[corner].push_back(nodes[corner]);
  }
  if (!kept[0].empty()) clauses.AddSegments(NextSegmentNumbers(kept[0].size()), kept);
  TellLeftOut(missing, set, clauses);
}

void SetPass::WriteList(const PlannedSet& set, SetBuilder& clauses) {
  IdList members = set.source.Ids("ids");
  MissingMembers missing;
  const std::string field = DeckFieldName(set.source, "ids");
  if (set.kind == "PART") {
    // The nodal rigid bodies that such a set names are joined by their ids, and are no parts.
    const auto is_nodal_body = [&](uint32_t id) {
      return NodalRigidBodyNamed(conversion_, id).IsValid();
    };
    if (std::ranges::any_of(members, is_nodal_body) &&
        IsPartSetOfRigidBodies(conversion_, set.source)) {
      std::erase_if(members, is_nodal_body);
    }
    members = KeepConvertedParts(members, missing, field, "ids");
  } else if (set.kind == "NODE") {
    constexpr std::string_view kNodes[] = {"/NODE"};
    members =
        KeepExistingIds(conversion_, missing, "node", kNodes, std::move(members), field, "ids");
  }
  // A list of nodes is the common set, and the passes that read its nodes (a rigid body's, an
  // initial velocity's...) need not evaluate its one clause: what it gives is known here.
  IdList nodes;
  const bool keeps_nodes = set.kind == "NODE" && set.target.keyword() == "/SET/GENERAL";
  if (keeps_nodes) {
    nodes = members;
    std::erase(nodes, 0u);
    EraseDuplicateIds(nodes);
  }
  for (auto& [kind, ids] : SplitByElementKind(set.kind, members)) {
    if (set.kind != "PART" && set.kind != "NODE")
      ids = KeepExistingIds(conversion_, missing, "element", KeywordsOfClause(kind), std::move(ids),
                            field, "ids");
    if (!ids.empty()) clauses.Add(kind, std::move(ids));
  }
  TellLeftOut(missing, set.source, clauses);
  if (keeps_nodes) conversion_.set_node_lists.Keep(set.target.GetHandle(), nodes);
}

IdList SetPass::KeepConvertedParts(const IdList& parts, MissingMembers& missing,
                                   std::string_view field, std::string_view attribute, int row) {
  IdList converted;
  for (const uint32_t part : parts) {
    if (part == 0) continue;
    const uint32_t id = conversion_.ConvertedPartId(part);
    if (conversion_.FindTarget("/PART", id)) {
      converted.push_back(id);
      AddScaledSpringCopies(conversion_, part, converted);
    } else {
      missing.Note("part", part, field, attribute, row);
    }
  }
  return converted;
}

namespace {

/// Takes the set's own block id `own` out of the sets that it adds, and tells it at the deck's
/// `field`: a set that holds itself holds what its other members hold, and the solver would walk
/// it without end.
void ForgetOwnSet(Conversion& conversion, const Source& set, uint32_t own, IdList& members,
                  const std::string& field) {
  if (std::erase(members, own) == 0) return;
  constexpr Message kNamesItself{350, MessageLevel::kWarning, true};
  conversion.ReportAbout(kNamesItself, set, field);
}

}  // namespace

void SetPass::WriteMembers(const PlannedSet& set, SetBuilder& clauses) {
  IdList named = set.source.Ids("ids");
  std::erase(named, 0u);
  const std::string_view kind = BaseKeywordOfMembers(set.source.base_keyword());
  IdList members = ResolveSets(named, kind);
  if (members.size() != named.size()) {
    // An addition keeps the sets that are there; an intersection, or an addition of none, holds
    // nothing. The sets that the deck lacks are told together, by the field; one that it gives in
    // a form that is not converted, as such.
    const bool kept = set.form == SetForm::kAddition && !members.empty();
    const std::string kind_name = SetKindName(kind);
    MissingMembers missing;
    // Several that make nothing are named by one message, each with its cause.
    const bool alone = named.size() - members.size() == 1;
    for (const uint32_t member : named) {
      if (ResolveSet(member, kind)) continue;
      if (alone && !conversion_.UnconvertedSetKeyword(kind_name, member).empty()) {
        conversion_.missing_cards.Note(conversion_, set.source, kind_name, member,
                                       kept ? kReferenceMissing : kSetLeftEmpty);
      } else {
        missing.Note(kind_name, member, DeckFieldName(set.source, "ids"), "ids");
      }
    }
    if (kept) {
      missing.Tell(conversion_, set.source);
    } else {
      missing.TellLeftEmpty(conversion_, set.source);
    }
  }
  // An addition or an intersection that names itself holds what its other sets give.
  const IdList listed = set.source.Ids("ids");
  const auto row = std::ranges::find(listed, set.source.id());
  const size_t before = members.size();
  ForgetOwnSet(
      conversion_, set.source, set.target.id(), members,
      row == listed.end()
          ? std::string(DeckFieldName(set.source, "ids"))
          : std::string(DeckFieldName(set.source, "ids", static_cast<int>(row - listed.begin()))));
  if (set.form == SetForm::kAddition) {
    if (!members.empty()) clauses.Add("SET", members);
    return;
  }
  // A member that names no set has nothing in common with the others.
  if (before != named.size()) return;
  for (size_t member = 0; member < members.size(); ++member) {
    if (member == 0) {
      clauses.Add("SET", {members[0]});
    } else {
      clauses.Intersect("SET", {members[member]});
    }
  }
}

void SetPass::WritePartAddition(const Source& set, SetBuilder& clauses) {
  // A negative entry ends a range of part-set ids that the entry before it begins. The range
  // stands for the part sets that exist in it, each by the id that it became.
  const std::vector<int> entries = set.Ints("ids");
  IdList listed, ranged, dropped;
  // Negative entries that give no range are left out, and told together.
  std::vector<std::string> unranged;
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    const int value = entries[entry];
    if (value > 0) {
      listed.push_back(static_cast<uint32_t>(value));
      continue;
    }
    if (value == 0) continue;
    const int before = entry == 0 ? 0 : entries[entry - 1];
    if (before == 0) {
      unranged.push_back(
          Printf("%d ends a range of part sets that no entry before it begins", value));
      continue;
    }
    if (before < 0) {
      unranged.push_back(Printf(
          "%d ends a range of part sets where the entry before it, %d, ends one", value, before));
      continue;
    }
    const uint32_t first = static_cast<uint32_t>(before);
    const uint32_t last = static_cast<uint32_t>(-static_cast<int64_t>(value));
    dropped.push_back(first);
    // A range of one set, 20 to 20, is that set.
    if (first > last) {
      unranged.push_back(
          Printf("%d, %d give a range of part sets from %u down to %u, which takes none", before,
                 value, first, last));
      continue;
    }
    const auto begin = std::ranges::lower_bound(part_set_ids_, first);
    const auto end = std::ranges::upper_bound(part_set_ids_, last);
    if (begin == end) {
      // At the line of the entry that begins the range.
      const uint32_t at = conversion_.FieldLine(set, "ids", static_cast<int>(entry - 1));
      // By the columns of its two entries, as a generated set's range is.
      const DeckField begins = DeckFieldName(set, "ids", static_cast<int>(entry - 1));
      const DeckField ends = DeckFieldName(set, "ids", static_cast<int>(entry));
      const bool one_line = at == conversion_.FieldLine(set, "ids", static_cast<int>(entry));
      const std::string fields = begins == DeckFieldName(set, "ids") ? std::string(begins)
                                 : one_line                          ? begins + ".." + ends
                                            : begins + " and the next line's " + ends;
      TellRangeOfNothing(conversion_, set, "ids", static_cast<int>(entry - 1), fields,
                         static_cast<int>(first), static_cast<int>(last), "part set");
    }
    ranged.insert(ranged.end(), begin, end);
  }
  std::ranges::sort(dropped);
  std::erase_if(listed, [&](uint32_t id) { return std::ranges::binary_search(dropped, id); });
  listed.insert(listed.end(), ranged.begin(), ranged.end());
  if (!unranged.empty()) {
    std::string causes;
    for (size_t cause = 0; cause < unranged.size(); ++cause) {
      causes += cause == 0 ? "" : cause + 1 == unranged.size() ? "; and " : "; ";
      causes += unranged[cause];
    }
    conversion_.ReportAbout(kRangeEntriesLeftOut, set, DeckFieldName(set, "ids"), causes,
                            std::string(listed.empty() ? "nothing" : "its other entries"));
  }
  // Like the other additions, one left without any member holds nothing, and says so.
  MissingMembers missing;
  IdList members = ResolveNamedSets(listed, "*SET_PART", missing, DeckFieldName(set, "ids"), "ids");
  ForgetOwnSet(conversion_, set, clauses.set().id(), members,
               std::string(DeckFieldName(set, "ids")));
  if (!members.empty()) clauses.Add("SET", members);
  TellLeftOut(missing, set, clauses);
}

void SetPass::WriteRanges(const PlannedSet& set, SetBuilder& clauses) {
  const Source& source = set.source;
  std::vector<int> starts = source.Ints("BBEG"), ends = source.Ints("BEND");
  std::vector<int> steps = source.Has("INCREMENT") ? source.Ints("INCR") : std::vector<int>{};
  ends.resize(starts.size());
  // A blank step is a step of one; the solver cannot step by nothing.
  steps.resize(starts.size(), 1);
  std::ranges::replace(steps, 0, 1);
  // Told by their places in the deck, before the blank pairs between them are dropped.
  TellRangesOfNothing(set, starts, ends, steps);
  // A blank pair of fields is no range.
  for (size_t range = starts.size(); range-- > 0;) {
    if (starts[range] != 0 || ends[range] != 0) continue;
    starts.erase(starts.begin() + range);
    ends.erase(ends.begin() + range);
    steps.erase(steps.begin() + range);
  }
  if (starts.empty()) return;
  if (set.kind == "NODE") {
    // One above the highest node id ends every generated node range. Asked here, not for every
    // model: finding it walks all the nodes, and the set pass creates none.
    const uint32_t node_limit = conversion_.new_ids.GetIdAbove(IdGroup::kNode);
    for (std::vector<int>* bounds : {&starts, &ends}) {
      for (int& bound : *bounds) {
        if (static_cast<uint32_t>(bound) > node_limit) bound = static_cast<int>(node_limit);
      }
    }
  }
  if (set.kind == "PART" && conversion_.renumbering.RenumbersParts()) {
    // Ranges would reach the block model's parts of the ids that LS-DYNA parts gave up, and miss
    // or wrongly reach the new ids: the set lists the LS-DYNA parts that it reaches instead.
    IdList parts = ConvertedPartsInRanges(conversion_, starts, ends, steps);
    if (!parts.empty()) clauses.Add("PART", std::move(parts));
    return;
  }
  for (const std::string_view key : KeysOf(set.kind)) clauses.AddRanges(key, starts, ends, steps);
  if (set.kind == "PART") {
    if (IdList copies = ScaledSpringCopiesInRanges(conversion_, starts, ends, steps);
        !copies.empty())
      clauses.Add("PART", std::move(copies));
  }
}

bool SetPass::RangeReachesAny(std::string_view kind, int64_t first, int64_t last, int64_t step) {
  if (last < first) std::swap(first, last);
  const auto reaches = [&](int64_t id) {
    return id >= first && id <= last && (id - first) % step == 0;
  };
  if (kind == "PART") {
    for (const Source& part : conversion_.Sources("*PART")) {
      if (forms::kPart.Takes(part.keyword()) && reaches(part.id())) return true;
    }
    return false;
  }
  std::vector<std::string_view> keywords;
  for (const std::string_view key : KeysOf(kind)) {
    for (const std::string_view keyword : KeywordsOfClause(key)) keywords.push_back(keyword);
  }
  // A range may span a thousand million ids: the shorter of range and model is walked.
  constexpr int64_t kProbes = 1 << 16;
  if ((last - first) / step < kProbes) {
    for (int64_t id = first; id <= last; id += step) {
      if (std::ranges::any_of(keywords, [&](std::string_view keyword) {
            return HasGivenEntity(conversion_, keyword, static_cast<uint32_t>(id));
          }))
        return true;
    }
    return false;
  }
  for (const std::string_view keyword : keywords) {
    for (const Target& entity : conversion_.Targets(keyword)) {
      if (reaches(entity.id())) return true;
    }
  }
  return false;
}

void SetPass::TellRangesOfNothing(const PlannedSet& set, const std::vector<int>& starts,
                                  const std::vector<int>& ends, const std::vector<int>& steps) {
  // The solver takes the ids of a range that exist: a range that reaches none leaves the set
  // without what it was written for, which the user is told with the range's own fields.
  const std::string_view what = set.kind == "NODE"   ? "node"
                                : set.kind == "PART" ? "part"
                                                     : "element";
  // Four ranges a line, B1BEG to B4END; with steps, one a line, BBEG, BEND and INCR.
  const bool stepped = set.source.Has("INCREMENT");
  const size_t kRangesPerLine = stepped ? 1 : 4;
  for (size_t range = 0; range < starts.size(); ++range) {
    if (starts[range] == 0 && ends[range] == 0) continue;
    const int64_t step = std::abs(int64_t{steps[range]});
    if (RangeReachesAny(set.kind, starts[range], ends[range], step == 0 ? 1 : step)) continue;
    const size_t column = range % kRangesPerLine + 1;
    const std::string fields =
        stepped ? std::string("BBEG..BEND") : Printf("B%zuBEG..B%zuEND", column, column);
    const std::string line =
        range < kRangesPerLine ? "" : Printf(" of its line %zu", range / kRangesPerLine + 1);
    // At the range's own line; "of its line N" counts the lines of ranges.
    TellRangeOfNothing(conversion_, set.source, "BBEG", static_cast<int>(range), fields + line,
                       starts[range], ends[range], std::string(what));
  }
}

void SetPass::WriteGeneral(const PlannedSet& set, SetBuilder& clauses) {
  const Source& source = set.source;
  const std::string_view kind = set.kind;
  // Ids that the model lacks are left out, whether added or taken away, and told once for the set.
  MissingMembers missing;
  // Each id by the column of its line that holds it.
  missing.NameEachBy(
      [&source](uint32_t id, int clause) { return OwnClauseField(source, id, clause); });
  for (size_t clause = 0, count = source.Count("clausesmax"); clause < count; ++clause) {
    // In either case, as LS-DYNA reads it.
    const auto [word, deleted] = SplitDeletion(ToUpper(source.Text(At("KEY", clause))));
    const IdList values = OptionValues(source, clause);
    const auto add = [&](std::string_view key, IdList ids) {
      if (key != "SET" && key != "PART") {
        ids = KeepExistingIds(conversion_, missing, key == "NODE" ? "node" : "element",
                              KeywordsOfClause(key), std::move(ids), ClauseField(source, clause),
                              kValueNames[0], static_cast<int>(clause));
      }
      if (ids.empty()) return;
      clauses.Add(key, std::move(ids));
      if (deleted) clauses.With("opt_D");
    };
    if (word == "ALL") {
      if (!IsElementKind(kind)) {
        clauses.AddAll();
        continue;
      }
      for (const std::string_view key : KeysOf(kind)) {
        clauses.AddRanges(key, {1}, {kLastPossibleId}, {1});
      }
    } else if (word == "BOX" && IsElementKind(kind)) {
      for (const std::string_view key : KeysOf(kind)) {
        clauses.AddBoxes(key, values);
        if (deleted) clauses.With("opt_D");
      }
    } else if (word == "ELEM") {
      if (kind == "NODE" || kind == "PART") {
        TellOptionNotConverted(source, clause);
        continue;
      }
      for (auto& [key, ids] : SplitByElementKind(kind, values)) add(key, std::move(ids));
    } else if (word.starts_with("SET_") || word == "SET") {
      // SET names sets of the general set's own kind.
      const std::string keyword =
          word == "SET" ? OwnKindOfGeneral(source.base_keyword()) : KeywordOfSetOption(word);
      IdList members = ResolveNamedSets(values, keyword, missing, ClauseField(source, clause),
                                        kValueNames[0], static_cast<int>(clause));
      // A set that names itself would be walked without end: it holds what its other lines give.
      ForgetOwnSet(conversion_, source, set.target.id(), members,
                   OwnClauseField(source, source.id(), static_cast<int>(clause)));
      if (!members.empty()) add("SET", members);
    } else if (word == "PART") {
      add(word, KeepConvertedParts(values, missing, ClauseField(source, clause), kValueNames[0],
                                   static_cast<int>(clause)));
    } else if (const std::string_view elements = ElementKindOfOption(word); !elements.empty()) {
      // The nodes of these elements, under whichever keyword each became.
      for (auto& [key, ids] : SplitByElementKind(elements, values)) add(key, std::move(ids));
    } else if (!KeywordOfClause(word).empty()) {
      add(word, values);
    } else {
      TellOptionNotConverted(source, clause);
    }
  }
  TellLeftOut(missing, source, clauses);
}

void SetPass::WriteGeneralSegments(const Source& set, SetBuilder& clauses) {
  struct Option {
    std::string_view word;
    std::string_view key;
    bool deleted = false;
    bool boxes = false;  ///< The values are boxes that hold the faces.
    bool inner = false;  ///< Inner faces of solids too.
  };
  static constexpr Option kOptions[] = {
      {"ALL", "ALL"},
      {"BOX", "BOX"},
      {"BOX_SHELL", "SHELL", false, true},
      {"BOX_SLDIO", "BOX", false, false, true},
      {"BOX_SOLID", "SOLID", false, true},
      {"DBOX", "BOX", true},
      {"DBOX_SHELL", "SHELL", true, true},
      {"DBOX_SOLID", "SOLID", true, true},
      {"DPART", "PART", true},
      {"PART", "PART"},
      {"PART_IO", "PART", false, false, true},
      {"SEG", "SEG"},
      {"DSEG", "SEG", true},
      {"SET_SHELL", "SET"},
      {"SET_SOLID", "SET"},
      {"SET_SLDIO", "SET"},
      {"SHELL", "SHELL"},
  };
  // Parts, nodes and shells that the model lacks are left out, and told once for the set.
  MissingMembers missing;
  // Each id by the column of its line that holds it.
  missing.NameEachBy([&set](uint32_t id, int clause) { return OwnClauseField(set, id, clause); });
  for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
    const std::string word = ToUpper(set.Text(At("KEY", clause)));
    const auto option = std::ranges::find(kOptions, word, &Option::word);
    if (option == std::end(kOptions)) {
      TellOptionNotConverted(set, clause);
      continue;
    }
    const auto flag = [&] {
      if (option->deleted) clauses.With("opt_D");
      if (option->boxes) clauses.With("opt_B");
      if (option->inner) clauses.With("opt_A");
    };
    // Only the deleting options have more than three values; the others' later fields are the
    // attributes of the segments that they add, which the block set has no place for.
    const IdList values = OptionValues(set, clause, option->deleted ? kValuesPerOption : 3);
    if (!option->deleted && option->key != "ALL") {
      for (size_t column = option->key == "SEG" ? 4 : 3; column < kValuesPerOption; ++column) {
        if (set.Int(At(kValueNames[column], clause)) != 0)
          conversion_.TellFieldNotConverted(set, kValueNames[column], static_cast<int>(clause));
      }
    }
    if (option->key == "ALL") {
      clauses.AddAll();
    } else if (option->key == "SEG") {
      std::array<IdList, 4> corners;
      bool whole = true;
      for (size_t corner = 0; corner < corners.size(); ++corner) {
        const auto node =
            static_cast<uint32_t>(std::max(0, set.Int(At(kValueNames[corner], clause))));
        corners[corner] = {node};
        if (node == 0 || conversion_.HasGivenNode(node)) continue;
        missing.Note("node", node, ClauseField(set, clause), kValueNames[0],
                     static_cast<int>(clause));
        whole = false;
      }
      if (!whole) continue;
      clauses.AddSegments(NextSegmentNumbers(1), corners);
    } else if (option->boxes) {
      for (const std::string_view key : KeysOf(option->key)) {
        clauses.AddBoxes(key, values);
        flag();
      }
      continue;
    } else if (option->key == "SET") {
      const IdList members =
          ResolveNamedSets(values, KeywordOfSetOption(word), missing, ClauseField(set, clause),
                           kValueNames[0], static_cast<int>(clause));
      if (members.empty()) continue;
      clauses.Add("SET", members);
    } else if (option->key == "SHELL") {
      for (auto& [key, ids] : SplitByElementKind("SHELL", values)) {
        ids =
            KeepExistingIds(conversion_, missing, "element", KeywordsOfClause(key), std::move(ids),
                            ClauseField(set, clause), kValueNames[0], static_cast<int>(clause));
        if (ids.empty()) continue;
        clauses.Add(key, std::move(ids));
        flag();
      }
      continue;
    } else if (option->key == "PART") {
      IdList parts = KeepConvertedParts(values, missing, ClauseField(set, clause), kValueNames[0],
                                        static_cast<int>(clause));
      if (parts.empty()) continue;
      clauses.Add("PART", std::move(parts));
    } else {
      clauses.Add(option->key, values);
    }
    flag();
  }
  TellLeftOut(missing, set, clauses);
}

}  // namespace quarion::sdiD2Q::sets
