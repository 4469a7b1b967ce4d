/*
 * Rewrites the clauses of each set as helper groups of one kind and joins them into a single
 * group, recursing into the sets that a clause names. A constant table, by kind of group and
 * clause word, decides what group a clause gives; an empty cell drops the clause for that kind.
 * ConvertAllSets starts the id counters above the highest set id, then has ConvertOneSet gather
 * added and left-out groups in two lists, which Combine and Intersect turn into groups. The
 * records of converted, empty and open sets are shared through the recursion, so that a set is
 * worked out once per kind and cycles end.
 */
#include "convert/sets/sets_to_groups.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "convert/core/set_expansion.hpp"

namespace quarion::sdiD2Q {
namespace {

// These columns are positions in kClauseWords, counted from 0, and must move with the words there.
constexpr uint32_t kSegmentColumn = 7;
constexpr uint32_t kSetColumn = 8;
constexpr uint32_t kSetCollectColumn = 9;
// One past the last clause word. GroupKind::row has 19 strings and the table fills 18, so this one
// stays empty and an unknown word yields no group.
constexpr uint32_t kOtherColumn = 18;
constexpr uint32_t kLastNodeOfAll = 99999999;

constexpr const char* kClauseWords[] = {"BEAM",  "BOX",    "BOX2", "NODE",   "PART", "QUAD",
                                        "RBODY", "SEG",    "SET",  "SETCOL", "SH3N", "SHELL",
                                        "SOLID", "SPRING", "SUBM", "SUBS",   "TRIA", "TRUSS"};

using ClauseRow = std::array<const char*, std::size(kClauseWords)>;

/// The column of a clause word in the rows below.
constexpr size_t ClauseColumn(std::string_view word) {
  for (size_t column = 0; column < std::size(kClauseWords); ++column) {
    if (kClauseWords[column] == word) return column;
  }
  // The table below is evaluated at compile time, where reaching a throw is an error: a misspelt
  // word stops the build.
  throw "not a clause word";
}

/// The row of a group of elements of one kind, `self`: boxes, parts, groups of its own kind,
/// submodels and subsets, and under `clause` the elements themselves, as `member`.
constexpr ClauseRow ElementGroupRow(const char* self, std::string_view clause, const char* member) {
  ClauseRow row{};
  // A fresh row holds null pointers, from which the constructor's copy into std::string must not
  // be made; columns not set below have to be empty texts.
  row.fill("");
  row[ClauseColumn("BOX")] = "/BOX";
  row[ClauseColumn("BOX2")] = "/BOX2";
  row[ClauseColumn("PART")] = "/PART";
  row[ClauseColumn("SET")] = self;
  row[ClauseColumn("SETCOL")] = self;
  row[ClauseColumn("SUBM")] = "/SUBMODEL";
  row[ClauseColumn("SUBS")] = "/SUBSET";
  row[ClauseColumn(clause)] = member;
  return row;
}

// Columns as the clause words above: BEAM BOX BOX2 NODE PART QUAD RBODY SEG SET SETCOL SH3N SHELL
// SOLID SPRING SUBM SUBS TRIA TRUSS.
struct KindRow {
  const char* keyword;
  const char* type_word;
  ClauseRow row{};
};
// A tail that is itself a kind here, such as "/GRSHEL" for SHELL under "/GRNOD", makes
// ConvertOneSet build two groups, one inside the other. "/SURF" alone has a type word that differs
// from its keyword, so its combined groups are "/SURF/DSURF" where nodes have "/GRNOD/GRNOD".
constexpr KindRow kKinds[] = {
    {"/GRBEAM", "GRBEAM", ElementGroupRow("/GRBEAM", "BEAM", "/BEAM")},
    {"/GRBRIC", "GRBRIC", ElementGroupRow("/GRBRIC", "SOLID", "/BRIC")},
    {"/GRNOD",
     "GRNOD",
     {"/GRBEAM", "/BOX", "/BOX2", "/NODE", "/PART", "/GRQUAD", "", "/NODE", "/GRNOD", "/GRNOD",
      "/GRSH3N", "/GRSHEL", "/GRBRIC", "/GRSPRI", "/SUBMODEL", "/SUBSET", "/GRTRIA", "/GRTRUS"}},
    {"/GRPART",
     "GRPART",
     {"", "", "", "", "/PART", "", "", "", "/GRPART", "/GRPART", "", "", "", "", "/SUBMODEL",
      "/SUBSET", "", ""}},
    {"/GRSH3N", "GRSH3N", ElementGroupRow("/GRSH3N", "SH3N", "/SH3N")},
    {"/GRSHEL", "GRSHEL", ElementGroupRow("/GRSHEL", "SHELL", "/SHEL")},
    {"/GRSPRI", "GRSPRI", ElementGroupRow("/GRSPRI", "SPRING", "/SPRI")},
    {"/GRTRUS", "GRTRUS", ElementGroupRow("/GRTRUS", "TRUSS", "/TRUS")},
    {"/SURF",
     "DSURF",
     {"", "/BOX/EXT", "/BOX2/EXT", "", "/PART/EXT", "", "", "/SEG", "/SURF", "/SURF", "/GRSH3N",
      "/GRSHEL", "/GRBRIC/EXT", "", "/SUBMODEL", "/SUBSET", "", ""}},
};

/// The second word of a group keyword from its tail: "/PART/EXT" gives "PART", "/GRSHEL" gives
/// "GRSHEL".
std::string TypeWord(std::string_view tail) {
  // The search starts at 4 to pass the leading slash and a word of at least three letters: in
  // "/BOX/EXT" the slash is found at 4, which gives the three letters "BOX".
  const size_t end = tail.find('/', 4);
  return std::string(
      tail.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
}

/// The kind of the members of a group whose second word is `word`, as its descriptor tells it when
/// the group is written.
std::string MemberKind(std::string_view word) {
  static const std::map<std::string_view, std::string_view> kKinds = {
      {"BEAM", "/ELEMS/BEAM"},         {"BRIC", "/ELEMS/BRICK"}, {"NODE", "/NODE"},
      {"PART", "/COMPONENT"},          {"SH3N", "/ELEMS/SH3N"},  {"SHEL", "/ELEMS/SHELL"},
      {"SPRI", "/ELEMS/SPRING"},       {"TRUS", "/ELEMS/TRUSS"}, {"SUBSET", "/ASSEMBLY"},
      {"SUBMODEL", "/SOLVERSUBMODEL"}, {"BOX", "/BOX"},          {"BOX2", "/BOX"},
      {"DSURF", "/SETS/SURF"}};
  const auto kind = kKinds.find(word);
  // Words without an entry name groups, so "GRSHEL" gives "/SETS/GRSHEL". DSURF needs its entry
  // because its kind is "/SETS/SURF".
  return kind != kKinds.end() ? std::string(kind->second) : "/SETS/" + std::string(word);
}

/// Sets the group's second word, and the kind of its members that goes with it.
void Describe(const Target& group, const std::string& word) {
  group.Set({{"set_Type", word}, {"ids_type", MemberKind(word)}});
}

/// The block keyword of the entities that a tail names, for the ranges of a generated clause.
std::string_view MemberKeyword(std::string_view tail) {
  if (tail == "/SHEL") return "/SHELL";
  if (tail == "/BRIC") return "/BRICK";
  if (tail == "/SPRI") return "/SPRING";
  if (tail == "/TRUS") return "/TRUSS";
  return tail;
}

/// Whether a range of the generated clause steps over ids.
bool StepsOverIds(const Target& set, size_t clause) {
  return std::ranges::any_of(set.Ints(At("by", clause)), [](int step) { return step > 1; });
}

}  // namespace

ConvertQuarionSetsToGroups::ConvertQuarionSetsToGroups(Conversion& conversion,
                                                       GroupUsageQuery* usage)
    : conversion_(conversion), usage_(usage) {
  for (uint32_t column = 0; column < std::size(kClauseWords); ++column) {
    columns_.emplace(kClauseWords[column], column);
  }
  const sdi::ModelViewEdit& view = conversion_.target_view();
  for (const KindRow& row : kKinds) {
    GroupKind kind{
        row.keyword, row.type_word, {}, static_cast<int32_t>(view.GetEntityType(row.keyword))};
    std::ranges::copy(row.row, kind.row.begin());
    // The map compares only common beginnings, so no keyword in the table may begin with another:
    // the two would count as one key and the second would be dropped.
    kinds_.emplace(kind.keyword, std::move(kind));
  }
}

// The sets are copied to a list before any group is made, and the pieces of collected sets are
// gathered by id, since a set may name one that comes later.
void ConvertQuarionSetsToGroups::ConvertAllSets() {
  std::vector<Target> sets;
  uint32_t highest = 0;
  for (const Target& set : conversion_.Targets("/SET")) {
    highest = std::max(highest, set.id());
    sets.push_back(set);
    if (set.keyword() == "/SET/COLLECT") collected_[set.id()].push_back(set);
  }
  // Helper groups are numbered above each set id, so none takes the id that a set's own group
  // needs. With 40 as the highest, the first helper of each kind is 41.
  for (const auto& [keyword, kind] : kinds_) counters_[keyword] = highest;

  for (const Target& set : sets) {
    for (const auto& [keyword, kind] : kinds_) {
      bool used = false;
      // A kind is skipped only where the query gives an answer and that answer is unused; without
      // a query, or without an answer, the group is made.
      if (usage_ && usage_->IsGroupUsed(kind.type, set.id(), used) && !used) continue;
      conversion_.target_view().SetCurrentInclude(set.GetInclude());
      ConvertOneSet(set, keyword);
    }
  }
  // Removal waits until all sets are done, because the recursion still finds and reads sets by id.
  for (const Target& set : sets) {
    conversion_.set_node_lists.Forget(set.GetHandle());
    conversion_.target_view().RemoveEntity(set.GetHandle());
  }
}

std::vector<Target> ConvertQuarionSetsToGroups::PiecesOf(const Target& set) const {
  if (set.keyword() == "/SET/COLLECT") {
    if (const auto pieces = collected_.find(set.id()); pieces != collected_.end()) {
      return pieces->second;
    }
  }
  return {set};
}

// Returns true only from the call that makes the group, and false for a set converted earlier, so
// a caller that follows a reference has to look in converted_ first.
bool ConvertQuarionSetsToGroups::ConvertOneSet(const Target& set, const std::string& keyword) {
  const uint32_t id = set.id();
  const GroupKind& kind = kinds_.at(keyword);
  // Inserting into open_ fails while the set is being expanded further up. If set 1 names 2 and 2
  // names 1, the inner call for 1 returns false and 2 is made from its other members.
  if (converted_[keyword].contains(id) || empty_[keyword].contains(id) ||
      !open_[keyword].insert(id).second) {
    return false;
  }
  const std::string title = set.title();
  IdList positive, negative;
  // The latest group made directly from a clause; the end of the method may give it the set's id.
  Target last;
  const auto create = [&](const std::string& group_keyword, uint32_t group_id) {
    return conversion_.Create(group_keyword, title, group_id);
  };

  const std::vector<Target> pieces = PiecesOf(set);
  std::vector<std::tuple<size_t, Target, size_t>> clauses;
  for (size_t index = 0; index < pieces.size(); ++index) {
    for (size_t clause = 0, count = pieces[index].Count("clausesmax"); clause < count; ++clause) {
      clauses.emplace_back(index, pieces[index], clause);
    }
  }
  // What an intersecting clause selects, kept apart until the clause is done.
  IdList selected;
  bool is_intersecting = false;
  // Run at the start of the next clause and at the end rather than after the clause itself, since
  // a clause can leave the loop body early at several places. One that selected nothing still
  // counts, and empties the result.
  const auto intersect = [&] {
    if (is_intersecting) Intersect(keyword, title, selected, positive, negative);
    selected.clear();
    is_intersecting = false;
  };
  // A piece of a collected set leaves out and intersects within itself: each becomes what its
  // clauses make, and the set all of them.
  IdList earlier_pieces;
  size_t current_piece = 0;
  // Reduces the piece to at most one group when it leaves something out, so that its left-out
  // members cannot touch those of other pieces. A piece that only leaves out adds nothing.
  const auto close_piece = [&] {
    intersect();
    if (!positive.empty() && !negative.empty()) {
      positive = {Combine(keyword, title, NextId(keyword), positive, negative).id()};
    }
    negative.clear();
    earlier_pieces.insert(earlier_pieces.end(), positive.begin(), positive.end());
    positive.clear();
  };
  for (const auto& [index, piece, clause] : clauses) {
    if (index != current_piece) {
      close_piece();
      current_piece = index;
    }
    intersect();
    const std::string word = piece.Text(At("KEY_type", clause));
    is_intersecting = piece.Int(At("opt_I", clause)) != 0;
    const bool is_leaving_out = piece.Int(At("opt_D", clause)) != 0;
    // For "add A, leave out B, add C", A less B becomes a helper group before C joins it, so what
    // B and C share stays in the set.
    if (!is_intersecting && !is_leaving_out && !negative.empty()) {
      // What was left out stays out of what came before it only.
      if (!positive.empty()) {
        positive = {Combine(keyword, title, NextId(keyword), positive, negative).id()};
      }
      negative.clear();
    }
    // Where a clause has both options, intersecting wins over leaving out.
    IdList& members = is_intersecting ? selected : is_leaving_out ? negative : positive;
    const bool generated = piece.Int(At("opt_G", clause)) == 1;

    if (word == "ALL") {
      if (keyword == "/SURF") break;
      last = create(keyword + "/GENE", NextId(keyword));
      last.SetCount("grnodGenArrCnt", 1)
          .ReferAll("Ifirst", "/NODE", {1})
          .ReferAll("Ilast", "/NODE", {kLastNodeOfAll})
          .Set("set_Type", "GENE");
      members.push_back(last.id());
      continue;
    }
    // A group has the id of its set, so the referenced id itself is the member. Ranges of set ids
    // go on to the code for generated clauses below.
    if (word.starts_with("SET") && !generated) {
      for (const uint32_t referenced : piece.Ids(At("ids", clause))) {
        if (empty_[keyword].contains(referenced)) continue;
        if (converted_[keyword].contains(referenced)) {
          members.push_back(referenced);
          continue;
        }
        const Target other = conversion_.FindTarget("/SET", referenced);
        // This does not ask the usage query: a set skipped as unused in this kind is still
        // converted when another set needs it.
        if (other.IsValid() && ConvertOneSet(other, keyword)) members.push_back(referenced);
      }
      continue;
    }

    const auto column = columns_.find(word);
    const uint32_t c = column == columns_.end() ? kOtherColumn : column->second;
    std::string tail = kind.row[c];
    // An intersecting clause that ends here has selected nothing, so a BEAM clause that intersects
    // empties a shell group.
    if (tail.empty()) continue;
    if (piece.Int(At("opt_B", clause)) == 1) {
      tail = "/BOX";
    } else if (piece.Int(At("opt_C", clause)) == 1) {
      tail = "/BOX2";
    }
    const Target group = create(keyword + tail, NextId(keyword));
    last = group;
    Target filled = group;
    // A generated SET clause has the kind itself as its tail and would otherwise be wrapped in a
    // second group of that kind.
    if (c != kSetColumn && c != kSetCollectColumn) {
      // The prefix order lets "/GRBRIC/EXT" find "/GRBRIC". A SOLID clause of a surface thus gives
      // "/SURF/GRBRIC/EXT", which names one "/GRBRIC/BRIC" that takes the clause's ids.
      if (const auto chained = kinds_.find(tail); chained != kinds_.end()) {
        const GroupKind& inner = chained->second;
        filled = create(inner.keyword + inner.row[c], NextId(inner.keyword));
        group.SetCount("idsmax", 1).ReferAll("ids", inner.keyword, {filled.id()});
        Describe(group, TypeWord(tail));
        // From here on the tail must describe the inner group, which is the one filled below.
        tail = inner.row[c];
      }
    }

    // One stepped range is enough for the whole clause to be listed id by id.
    if (generated && StepsOverIds(piece, clause)) {
      // A group's ranges take every id: it lists those that the stepped ranges reach instead.
      const std::string_view members_keyword = MemberKeyword(tail);
      IdList ids = GetGeneratedIds(conversion_, piece, clause, members_keyword);
      if (ids.empty()) continue;
      filled.SetCount("idsmax", ids.size()).ReferAll("ids", members_keyword, std::move(ids));
      Describe(filled, TypeWord(tail));
    } else if (generated) {
      const std::vector<int> starts = piece.Ints(At("start", clause));
      const std::vector<int> ends = piece.Ints(At("end", clause));
      const auto ids = [](const std::vector<int>& values) {
        return IdList(values.begin(), values.end());
      };
      IdList last_ids = ids(ends);
      // Both arrays must have as many rows as the count says: surplus ends are cut and absent ones
      // become 0.
      last_ids.resize(starts.size());
      filled.SetCount("grnodGenArrCnt", starts.size())
          .ReferAll("Ifirst", MemberKeyword(tail), ids(starts))
          .ReferAll("Ilast", MemberKeyword(tail), std::move(last_ids))
          .Set("set_Type", "GENE");
    } else if (c != kSegmentColumn) {
      const sdiValueEntityList items = piece.Get<sdiValueEntityList>(At("ids", clause));
      if (items.ids.empty()) continue;
      filled.SetCount("idsmax", items.ids.size()).Set("ids", sdiValue(items));
      Describe(filled, TypeWord(tail));
    } else if (tail == "/SEG") {
      const sdiIntList numbers = piece.Get<sdiIntList>(At("segid", clause));
      filled.SetCount("segmax", numbers.size()).Set("SEGidArray", sdiValue(numbers));
      for (const auto& [from, to] :
           {std::pair{"ids1", "N1"}, {"ids2", "N2"}, {"ids3", "N3"}, {"ids4", "N4"}}) {
        filled.Set(to, sdiValue(piece.Get<sdiValueEntityList>(At(from, clause))));
      }
      filled.Set("set_Type", "SEG");
    } else if (tail == "/NODE") {
      sdiValueEntityList nodes = piece.Get<sdiValueEntityList>(At("ids1", clause));
      for (const char* corner : {"ids2", "ids3", "ids4"}) {
        const IdList more = piece.Ids(At(corner, clause));
        nodes.ids.insert(nodes.ids.end(), more.begin(), more.end());
      }
      // Segments (1,2,3,0) and (2,3,4,5) give 1,2,2,3,3,4,0,5 corner by corner; without the zero
      // and the repeats, nodes 1 to 5 remain.
      std::erase(nodes.ids, 0u);
      EraseDuplicateIds(nodes.ids);
      filled.SetCount("idsmax", nodes.ids.size()).Set("ids", sdiValue(nodes));
      Describe(filled, "NODE");
    } else {
      continue;
    }
    // The outer group is the member, even where an inner one of another kind holds the ids.
    members.push_back(group.id());
  }
  // With a single piece the left-out groups stay in `negative`, and the final Combine takes them
  // without a helper group.
  if (pieces.size() > 1) {
    close_piece();
    positive = std::move(earlier_pieces);
  } else {
    intersect();
  }

  open_[keyword].erase(id);
  // Left-out groups alone make no set. The id is recorded as empty so that sets naming it skip it.
  if (positive.empty()) {
    empty_[keyword].insert(id);
    return false;
  }
  // A lone clause group takes the set's id by renumbering, for instance from 41 to 12. If the only
  // member is another set's group, `last` does not match and a new group names it, since
  // renumbering would take the id from that set.
  if (positive.size() == 1 && negative.empty() && last.IsValid() && last.id() == positive[0]) {
    last.Renumber(id);
  } else {
    Combine(keyword, title, id, positive, negative);
  }
  converted_[keyword].insert(id);
  return true;
}

// Callers pass at least one positive id; the negative fields are written only when there is
// something to leave out.
Target ConvertQuarionSetsToGroups::Combine(const std::string& keyword, const std::string& title,
                                           uint32_t id, const IdList& positive,
                                           const IdList& negative) {
  const GroupKind& kind = kinds_.at(keyword);
  const Target whole = conversion_.Create(keyword + "/" + kind.type_word, title, id);
  whole.SetCount("idsmax", positive.size()).ReferAll("ids", keyword, positive);
  Describe(whole, kind.type_word);
  if (!negative.empty()) {
    whole.SetCount("negativeIdsmax", negative.size())
        .ReferAll("negativeIds", keyword, negative)
        .Set("negativeIds_type", MemberKind(kind.type_word));
  }
  return whole;
}

void ConvertQuarionSetsToGroups::Intersect(const std::string& keyword, const std::string& title,
                                           const IdList& selected, IdList& positive,
                                           IdList& negative) {
  // Intersecting with nothing, or starting from nothing, leaves nothing, so the left-out groups go
  // too.
  if (positive.empty() || selected.empty()) {
    positive.clear();
    negative.clear();
    return;
  }
  // Groups only add and leave out: what is kept is the whole less what it has beyond the
  // selection.
  const uint32_t whole = positive.size() == 1 && negative.empty()
                             ? positive[0]
                             : Combine(keyword, title, NextId(keyword), positive, negative).id();
  const uint32_t kept = selected.size() == 1
                            ? selected[0]
                            : Combine(keyword, title, NextId(keyword), selected, {}).id();
  // With a whole of 1 to 4 and a selection of 3 to 5, this holds 1 and 2; the whole less these is
  // 3 and 4, and 5 never enters.
  const uint32_t beyond = Combine(keyword, title, NextId(keyword), {whole}, {kept}).id();
  // The result stays a pair of lists, so a following clause that leaves out can add to `negative`
  // directly.
  positive = {whole};
  negative = {beyond};
}

void ConvertSetsToGroups(Conversion& conversion, GroupUsageQuery* usage) {
  ConvertQuarionSetsToGroups(conversion, usage).ConvertAllSets();
}

}  // namespace quarion::sdiD2Q
