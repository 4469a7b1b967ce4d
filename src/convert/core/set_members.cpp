#include "convert/core/set_members.hpp"

#include <algorithm>
#include <set>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/set_expansion.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The block keywords that a kind of clause covers: a solid is any of four.
std::vector<std::string_view> KeywordsOfKind(std::string_view kind) {
  if (kind == "SOLID") return {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"};
  return {KeywordOfClause(kind)};
}

bool IsElementKeyword(std::string_view keyword) {
  return keyword != "/NODE" && keyword != "/PART" && keyword != "/SET" && keyword != "/BOX";
}

class MemberGatherer {
 public:
  MemberGatherer(Conversion& conversion, std::string_view kind)
      : conversion_(conversion), kind_(kind), keywords_(KeywordsOfKind(kind)) {
    for (const std::string_view keyword : keywords_)
      types_.push_back(conversion.target_view().GetEntityType(keyword));
  }

  /// A set that holds itself, however indirectly, adds nothing within itself; one met again beside
  /// the first, as a set named and another left out that it holds, gives its members each time.
  IdList MembersOf(const Target& set) {
    if (!set || !within_.insert(set.GetHandle().object).second) return {};
    IdList members;
    if (set.keyword() == "/SET/COLLECT") {
      // The pieces of a collected set, which share its id, make one set.
      for (const Target& piece : conversion_.Targets("/SET/COLLECT"))
        if (piece.id() == set.id()) Append(members, MembersWithin(piece));
      EraseDuplicateIds(members);
    } else {
      members = MembersWithin(set);
    }
    within_.erase(set.GetHandle().object);
    return members;
  }

  /// How the first group whose members cannot be listed gives them ("subsets"); empty where
  /// every group met lists them all.
  std::string unlisted;

 private:
  IdList MembersWithin(const Target& set) {
    IdList members;
    // A group holds members of one kind: a group of shells, no triangles. A group of parts gives
    // the elements of the kind that its parts hold, as a clause of parts does.
    if (IsBlockGroup(set)) {
      const std::string_view member = GroupMemberKeyword(set);
      if (member == keywords_.front()) return GroupMembers(set);
      if (member != "/PART" || !IsElementKeyword(keywords_.front())) return members;
      if (unlisted.empty()) {
        const std::string why = WhyGroupPartsUnlisted(conversion_, set);
        if (!why.empty() && !why.starts_with("a box")) unlisted = why;
      }
      return ElementsOfParts(GetGroupPartIds(conversion_, set));
    }
    for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
      const std::string kind = set.Text(At("KEY_type", clause));
      const auto has = [&](const char* option) { return set.Int(At(option, clause)) != 0; };
      if (kind.starts_with("BOX") || has("opt_B") || has("opt_C")) continue;
      IdList selected;
      if (kind == kind_) {
        for (const std::string_view keyword : keywords_) {
          const IdList more = has("opt_G") ? GetGeneratedIds(conversion_, set, clause, keyword)
                                           : Existing(keyword, set.Ids(At("ids", clause)));
          selected.insert(selected.end(), more.begin(), more.end());
        }
      } else if (kind == "PART" && IsElementKeyword(keywords_.front())) {
        // The elements of the kind that the parts hold.
        selected = ElementsOfParts(has("opt_G") ? GetGeneratedIds(conversion_, set, clause, "/PART")
                                                : set.Ids(At("ids", clause)));
      } else if (kind == "SET") {
        // A range of sets, the sets of its ids.
        for (const uint32_t id : has("opt_G") ? GetGeneratedIds(conversion_, set, clause, "/SET")
                                              : set.Ids(At("ids", clause))) {
          const IdList nested = MembersOf(FindSetOfClause(conversion_, id));
          selected.insert(selected.end(), nested.begin(), nested.end());
        }
      } else if (kind == "ALL") {
        for (const std::string_view keyword : keywords_) {
          for (const Target& entity : conversion_.Targets(keyword)) selected.push_back(entity.id());
        }
      } else {
        continue;
      }
      EraseDuplicateIds(members);
      EraseDuplicateIds(selected);
      if (has("opt_D")) {
        RemoveSortedIds(members, selected);
      } else if (has("opt_I")) {
        std::erase_if(members,
                      [&](uint32_t id) { return !std::ranges::binary_search(selected, id); });
      } else {
        members.insert(members.end(), selected.begin(), selected.end());
      }
    }
    EraseDuplicateIds(members);
    return members;
  }

  /// The members of a group of the kind: those it lists, those of its ranges, the elements of its
  /// kind that its parts hold, and those of the groups of its own kind that it names, less those
  /// it leaves out. A box, a subset or a sub-model only the solver resolves: nothing.
  IdList GroupMembers(const Target& group) {
    const std::string keyword = group.keyword();
    const size_t slash = keyword.find('/', 1);
    const std::string kind = keyword.substr(0, slash);
    const std::string form = slash == std::string::npos ? std::string() : keyword.substr(slash + 1);
    if (keywords_.front() == "/NODE") return GetGroupNodeIds(conversion_, group);
    if (keywords_.front() == "/PART") return GetGroupPartIds(conversion_, group);
    // The form that lists the members is the kind's own name: /GRSHEL/SHEL, /GRBRIC/BRIC...
    if (form == std::string_view(kind).substr(3)) return GetGroupListedIds(group);
    IdList members, removed;
    const IdList ids = group.Ids(Maybe("ids")), left_out = group.Ids(Maybe("negativeIds"));
    const sdi::EntityType type = conversion_.target_view().GetEntityType(keywords_.front());
    if (form == "GENE") {
      members = GetGroupRangeIds(conversion_, group, keywords_.front());
    } else if (form == "PART") {
      members = ElementsOfParts(ids, type);
      removed = ElementsOfParts(left_out, type);
    } else if ("/" + form == kind) {
      for (const uint32_t id : ids) Append(members, MembersOf(conversion_.FindTarget(kind, id)));
      for (const uint32_t id : left_out)
        Append(removed, MembersOf(conversion_.FindTarget(kind, id)));
    } else {
      if (unlisted.empty() && !form.starts_with("BOX")) unlisted = FormOfGroup(form);
      return members;
    }
    EraseDuplicateIds(members);
    EraseDuplicateIds(removed);
    RemoveSortedIds(members, removed);
    return members;
  }

  static std::string FormOfGroup(std::string_view form) {
    if (form == "SUBSET") return "subsets";
    if (form == "SUBMODEL") return "sub-models";
    return "its form " + std::string(form);
  }

  static void Append(IdList& to, const IdList& more) {
    to.insert(to.end(), more.begin(), more.end());
  }

  IdList Existing(std::string_view keyword, IdList ids) {
    std::erase_if(ids, [&](uint32_t id) { return !conversion_.FindTarget(keyword, id); });
    return ids;
  }

  /// The elements of the kind that the parts hold; of the one type, where given.
  IdList ElementsOfParts(const IdList& part_ids, sdi::EntityType only = 0) {
    const sdi::ModelViewRead* view = &conversion_.target_view();
    IdList elements;
    for (const uint32_t id : part_ids) {
      const sdi::HandleRead part = view->Find(view->types().part, id);
      if (!part) continue;
      for (const auto& element : sdi::SelectionElementRead(view, part)) {
        if (only != 0 ? element.GetType() == only
                      : std::ranges::find(types_, element.GetType()) != types_.end())
          elements.push_back(element.GetId());
      }
    }
    return elements;
  }

  Conversion& conversion_;
  const std::string kind_;
  const std::vector<std::string_view> keywords_;
  std::vector<sdi::EntityType> types_;
  /// The sets being gathered, each within the one before.
  std::set<const void*> within_;
};

}  // namespace

IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind) {
  if (KeywordOfClause(kind).empty()) return {};
  return MemberGatherer(conversion, kind).MembersOf(set);
}

bool SelectsByBox(Conversion& conversion, const Target& set) {
  std::set<const void*> visited;
  const auto selects = [&](const auto& self, const Target& each) -> bool {
    if (!each || !visited.insert(each.GetHandle().object).second) return false;
    if (IsBlockGroup(each)) return each.keyword().find("/BOX") != std::string::npos;
    for (size_t clause = 0, count = each.Count("clausesmax"); clause < count; ++clause) {
      const std::string kind = each.Text(At("KEY_type", clause));
      if (kind.starts_with("BOX") || each.Int(At("opt_B", clause)) != 0 ||
          each.Int(At("opt_C", clause)) != 0)
        return true;
      if (kind != "SET") continue;
      // A range of sets selects by a box where one of the sets in it does.
      const IdList named = each.Int(At("opt_G", clause)) != 0
                               ? GetGeneratedIds(conversion, each, clause, "/SET")
                               : each.Ids(At("ids", clause));
      for (const uint32_t id : named) {
        if (self(self, FindSetOfClause(conversion, id))) return true;
      }
    }
    // A box of any piece of a collected set selects for the whole.
    if (each.keyword() != "/SET/COLLECT") return false;
    for (const Target& piece : conversion.Targets("/SET/COLLECT"))
      if (piece.id() == each.id() && self(self, piece)) return true;
    return false;
  };
  return selects(selects, set);
}

namespace {

/// "node 998", "nodes 998 and 999": the first twenty, then how many more.
std::string NodesText(const IdList& listed) {
  std::string nodes = listed.size() == 1 ? "node " : "nodes ";
  constexpr size_t kShown = 20;
  for (size_t i = 0; i < listed.size() && i < kShown; ++i) {
    if (i != 0) nodes += i + 1 == listed.size() ? " and " : ", ";
    nodes += std::to_string(listed[i]);
  }
  if (listed.size() > kShown) nodes += Printf(" and %zu more", listed.size() - kShown);
  return nodes;
}

/// Tells `message` of `card`, whose `field` names the group `named`, with `values` after the card's
/// name, once for the cards of its keyword that name that group by that field: at the deck's
/// first, the others in its roll. `line` is the card's field that the message stands at, and `row`
/// its row; at the card's own line where empty.
template <typename... Values>
void TellOfGroup(Conversion& conversion, Message message, const Source& card,
                 std::string_view field, const std::string& named, std::string_view line, int row,
                 const Values&... values) {
  conversion.TellCounted(message, card,
                         {.cause = named,
                          .whom = {},
                          .field = std::string(line),
                          .tell =
                              [&conversion, message, card, line = std::string(line), row,
                               ... values = values](const std::string&) {
                                conversion.ReportAboutAt(
                                    line.empty() ? 0 : conversion.FieldLine(card, line, row),
                                    message, card, values...);
                              },
                          .topic = std::string(field) + ' ' + named,
                          .row = row});
}

/// The nodes that a group of the block deck lists where the model holds none of them; empty
/// where it holds one, lists none, or is no group of the block deck.
IdList LackingNodesOfGroup(Conversion& conversion, const Target& group) {
  if (!group || !IsBlockGroup(group)) return {};
  IdList listed = GetSetNodeIds(conversion, group);
  if (std::ranges::any_of(listed, [&](uint32_t id) {
        return static_cast<bool>(conversion.FindTarget("/NODE", id));
      }))
    return {};
  return listed;
}

}  // namespace

bool IsBlockGroupOfLackingNodes(Conversion& conversion, const Target& group) {
  return !LackingNodesOfGroup(conversion, group).empty();
}

bool TellGroupOfLackingNodes(Conversion& conversion, const Source& card, std::string_view field,
                             const Target& group, std::string_view without) {
  if (!card) return false;
  const IdList listed = LackingNodesOfGroup(conversion, group);
  if (listed.empty()) return false;
  const std::string named = Printf("%s %u", group.keyword(), group.id());
  TellOfGroup(conversion, kBlockGroupOfLackingNodes, card, field, named, {}, -1,
              std::string(DeckFieldName(card, field)), named, NodesText(listed),
              std::string(without));
  return true;
}

bool HoldsNothing(Conversion& conversion, const Target& set) {
  return set && set.keyword() == "/SET/GENERAL" && set.Count("clausesmax") == 0 &&
         !conversion.log.SourcesOf(set).empty();
}

bool ActsOnTheGroupAlone(std::string_view made, std::string_view attribute) {
  return std::ranges::any_of(kActingOnGroups, [&](const ActingOnGroup& each) {
    return each.keyword == made && each.group == attribute;
  });
}

std::string WhyHoldsNothing(Conversion& conversion, const Target& set) {
  if (HoldsNothing(conversion, set)) {
    const Source deck_set({&conversion.source_view(), conversion.log.SourcesOf(set).front()});
    return EntityName(deck_set) + ", " + conversion.AtLineOf(deck_set) + ", which holds nothing";
  }
  const IdList lacking = LackingNodesOfGroup(conversion, set);
  if (lacking.empty()) return {};
  return Printf(
      "%s %u of the block deck, which holds no node of the model: the deck lacks %s that "
      "it lists",
      std::string(set.keyword()).c_str(), set.id(), NodesText(lacking).c_str());
}

void TellActingOnNothing(Conversion& conversion, const Source& card, std::string_view made,
                         const Target& set, bool is_output) {
  // An output that gives nothing leaves the model as it is.
  constexpr Message kOutputOfNothing{343, MessageLevel::kWarning};
  // Its callers act so only on a set that holds nothing or a group of nodes that the deck lacks,
  // each of which that names.
  const std::string named = WhyHoldsNothing(conversion, set);
  // Once for the cards of the keyword that act so, each in the roll with its set.
  const std::string text = Printf("the %.*s made of it would act on %s",
                                  static_cast<int>(made.size()), made.data(), named.c_str());
  const Message message = is_output ? kOutputOfNothing : kNotConvertedBecause;
  conversion.TellCounted(
      message, card,
      {.cause = named,
       .whom = {},
       .field = {},
       .tell = [&conversion, message, card,
                text](const std::string&) { conversion.ReportAbout(message, card, text); },
       .topic = "acts on nothing"});
}

bool TellGroupNodesUnlisted(Conversion& conversion, const Source& card, std::string_view field,
                            const Target& group, std::string_view without, bool is_output) {
  if (!card || !group) return false;
  // A /SET of the block deck, as well as a group, may name a group that gives its nodes so.
  const bool is_group = IsBlockGroup(group);
  const std::string why = WhyGroupNodesUnlisted(conversion, group);
  // An output of such a group lists no node, which the read's warning at the group tells.
  if (why.empty())
    return is_group && !is_output &&
           TellGroupOfLackingNodes(conversion, card, field, group, without);
  const std::string named = Printf("%s %u", group.keyword(), group.id());
  const Message message = is_output ? kBlockGroupNodesNotListed : kBlockGroupNodesUnlisted;
  TellOfGroup(conversion, message, card, field, named, {}, -1,
              std::string(DeckFieldName(card, field)), named, why, std::string(without));
  return true;
}

void TellGroupElementsNotListed(Conversion& conversion, const Source& card, std::string_view field,
                                const Target& group, std::string_view kind,
                                std::string_view without) {
  // A set of the block deck, as well as a group, may name a group that gives its elements so.
  if (!card || !group || KeywordOfClause(kind).empty()) return;
  if (!IsBlockGroup(group) && conversion.OriginOf(group)) return;
  MemberGatherer gatherer(conversion, kind);
  gatherer.MembersOf(group);
  if (gatherer.unlisted.empty()) return;
  const std::string named = Printf("%s %u", group.keyword(), group.id());
  TellOfGroup(conversion, kBlockGroupElementsNotListed, card, field, named, field, -1,
              DeckFieldName(card, field), named, gatherer.unlisted, std::string(without));
}

void TellGroupPartsUnlisted(Conversion& conversion, const Target& group, const SetUser& user) {
  if (!user.entity || !IsBlockGroup(group)) return;
  const std::string why = WhyGroupPartsUnlisted(conversion, group);
  if (why.empty()) return;
  const std::string named = Printf("%s %u", group.keyword(), group.id());
  const bool is_output = user.message.number == kBoxesNotListed.number;
  const Message message = is_output ? kBlockGroupPartsNotListed : kBlockGroupPartsUnlisted;
  TellOfGroup(conversion, message, user.entity, user.field, named, {}, -1,
              std::string(DeckFieldName(user.entity, user.field)), named, why,
              std::string(user.makes) + " none of them");
}

void TellBoxesLeftOut(Conversion& conversion, const Target& set, const SetUser& user) {
  if (!user.entity || !SelectsByBox(conversion, set)) return;
  if (user.told) *user.told = true;
  const Source origin = conversion.OriginOf(set);
  const std::string keyword(origin ? origin.keyword() : set.keyword());
  const uint32_t id = origin ? origin.id() : set.id();
  const Source& card = user.entity;
  conversion.TellCounted(
      user.message, card,
      {.cause = Printf("%s %u", keyword.c_str(), id),
       .whom = {},
       .field = {},
       .tell =
           [&conversion, card, message = user.message, keyword, shown = ShownId(id),
            makes = std::string(user.makes)](const std::string&) {
             conversion.ReportOn(card, message, card.keyword(), keyword, shown, makes);
           },
       .topic = {},
       .marks_used = false});
}

IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind,
                     const SetUser& user) {
  TellBoxesLeftOut(conversion, set, user);
  if (KeywordOfClause(kind).empty()) return {};
  MemberGatherer gatherer(conversion, kind);
  IdList members = gatherer.MembersOf(set);
  if (gatherer.unlisted.empty() || !user.entity) return members;
  const std::string named = Printf("%s %u", set.keyword(), set.id());
  if (user.told) *user.told = true;
  const std::string deck_field = !user.label.empty() ? std::string(user.label)
                                 : user.row < 0      ? DeckFieldName(user.entity, user.field)
                                                : DeckFieldName(user.entity, user.field, user.row);
  TellOfGroup(conversion, kBlockGroupElementsUnlisted, user.entity, user.field, named, user.field,
              user.row, deck_field, named, gatherer.unlisted,
              std::string(user.makes) + " none of them");
  return members;
}

IdList GetSetNodeIds(Conversion& conversion, const Target& set, const SetUser& user) {
  if (user.entity && !SelectsByBox(conversion, set)) {
    TellGroupNodesUnlisted(conversion, user.entity, user.field, set,
                           std::string(user.makes) + " none of them",
                           user.message.number == kBoxesNotListed.number);
  }
  TellBoxesLeftOut(conversion, set, user);
  return GetSetNodeIds(conversion, set);
}

IdList GetSetPartIds(Conversion& conversion, const Target& set, const SetUser& user) {
  // A box, told as such, is the cause that the other message would give again.
  if (!SelectsByBox(conversion, set)) TellGroupPartsUnlisted(conversion, set, user);
  TellBoxesLeftOut(conversion, set, user);
  return GetSetPartIds(conversion, set);
}

}  // namespace quarion::sdiD2Q
