#include "convert/core/auxiliary.hpp"

#include <algorithm>

#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {

std::string_view KeywordOfClause(std::string_view kind) {
  constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"NODE", "/NODE"},   {"PART", "/PART"},     {"SET", "/SET"},     {"SETCOL", "/SET"},
      {"SHELL", "/SHELL"}, {"SH3N", "/SH3N"},     {"SOLID", "/BRICK"}, {"BEAM", "/BEAM"},
      {"TRUSS", "/TRUSS"}, {"SPRING", "/SPRING"}, {"QUAD", "/QUAD"},   {"TRIA", "/TRIA"},
      {"BOX", "/BOX"},
  };
  for (const auto& [name, keyword] : kKinds) {
    if (name == kind) return keyword;
  }
  return {};
}

std::vector<std::string_view> KeywordsOfClause(std::string_view kind) {
  if (kind == "SOLID") return {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"};
  return {KeywordOfClause(kind)};
}

bool HasGivenEntity(Conversion& conversion, std::string_view keyword, uint32_t id) {
  if (keyword == "/NODE") return conversion.HasGivenNode(id);
  return bool(conversion.FindTarget(keyword, id));
}

IdList KeepExistingIds(Conversion& conversion, MissingMembers& missing, std::string_view what,
                       std::span<const std::string_view> keywords, IdList ids,
                       std::string_view field, std::string_view attribute, int row) {
  std::erase_if(ids, [&](uint32_t id) {
    if (id == 0) return true;
    if (std::ranges::any_of(keywords,
                            [&](auto keyword) { return HasGivenEntity(conversion, keyword, id); }))
      return false;
    missing.Note(what, id, field, attribute, row);
    return true;
  });
  return ids;
}

bool HasConvertedSystem(Conversion& conversion, const Source& entity, uint32_t system,
                        std::string_view field) {
  if (system == 0) return true;
  const Source given = conversion.FindSource("*DEFINE_COORDINATE", system);
  if (!given) {
    // A skew of the block deck, then: never one that the conversion made for another card.
    if (const Target skew = conversion.FindTarget("/SKEW", system);
        skew && !conversion.OriginOf(skew))
      return true;
    conversion.missing_cards.NoteFieldNotConverted(conversion, entity, "coordinate system", system,
                                                   field);
    return false;
  }
  // The skew that the deck's system became, never another of its id.
  if (const Target skew = conversion.ConvertedSystem(system);
      skew && conversion.OriginOf(skew).GetHandle() == given.GetHandle())
    return true;
  conversion.missing_cards.Note(conversion, entity, "coordinate system", system, kNoSuchSystem);
  return false;
}

std::string KindOfReferenced(std::string_view keyword) {
  constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"*NODE", "node"},
      {"*PART", "part"},
      {"*DEFINE_CURVE", "curve"},
      {"*DEFINE_TABLE", "table"},
      {"*DEFINE_FUNCTION", "function"},
      {"*DEFINE_COORDINATE", "coordinate system"},
      {"*DEFINE_VECTOR", "vector"},
      {"*DEFINE_BOX", "box"},
      {"*DEFINE_SD_ORIENTATION", "orientation vector"},
      {"*MAT", "material"},
      {"*SECTION", "section"},
      {"*ELEMENT", "element"},
  };
  // Curves and tables are of one type, which takes the keyword that they share.
  if (keyword == "*DEFINE") return "curve";
  for (const auto& [stem, kind] : kKinds) {
    if (keyword.starts_with(stem)) return std::string(kind);
  }
  if (keyword.starts_with("*SET_")) return SetKindName(keyword);
  return std::string(keyword);
}

bool IsInBlockDeck(Conversion& conversion, std::string_view keyword, uint32_t id) {
  if (keyword.starts_with("*NODE")) return conversion.HasGivenNode(id);
  // A field that names a curve or a table names either by the keyword that their one type
  // shares; the callers that name a curve by its own keyword name a *DEFINE_CURVE.
  if (keyword == "*DEFINE" || keyword.starts_with("*DEFINE_CURVE"))
    return HasDeckCurve(conversion, id);
  if (keyword.starts_with("*SET_"))
    return FindConvertedSetId(conversion, keyword.substr(0, keyword.find('_', 5)), id).has_value();
  std::string_view counterparts[2] = {};
  if (keyword.starts_with("*PART")) {
    counterparts[0] = "/PART";
  } else if (keyword.starts_with("*DEFINE_COORDINATE")) {
    // A skew alone: every field that names a system takes its axes from a skew, and a /FRAME of
    // that id, of another kind, would pass for one and be dropped without a word.
    counterparts[0] = "/SKEW";
  } else if (keyword.starts_with("*DEFINE_BOX")) {
    counterparts[0] = "/BOX";
  } else if (keyword.starts_with("*MAT")) {
    counterparts[0] = "/MAT";
  } else if (keyword.starts_with("*SECTION")) {
    counterparts[0] = "/PROP";
  } else if (keyword.starts_with("*EOS")) {
    counterparts[0] = "/EOS";
  }
  return std::ranges::any_of(counterparts, [&](std::string_view counterpart) {
    if (counterpart.empty()) return false;
    const Target found = conversion.FindTarget(counterpart, id);
    return found && !conversion.OriginOf(found);
  });
}

bool HasReferenced(Conversion& conversion, const Source& card, const Key& field) {
  // Read unnoted: whether the card's pass takes the field is for it to say.
  sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(conversion.source_view());
  sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
  const sdiValueEntity named = card.Get<sdiValueEntity>(field);
  const Source referenced = named.id == 0 ? Source() : card.Ref(field);
  view.SetReadObserver(noted);
  if (named.id == 0) return true;
  const std::string& keyword = view.GetKeyword(view.GetReferencedType(named.type));
  // A table of no curve is not made, and told as such.
  if (referenced) {
    if (WhyTableHoldsNoCurve(conversion, referenced).empty()) return true;
  } else if (IsInBlockDeck(conversion, keyword, named.id)) {
    return true;
  }
  // The field is told: read, it is not told again as one that no pass took.
  static_cast<void>(card.Id(field));
  // At the row of a list, which names the id by its own columns.
  conversion.missing_cards.NoteWith(conversion, card, KindOfReferenced(keyword), named.id,
                                    DeckFieldName(card, field.name), kFieldNamesMissing, {},
                                    field.name, RowOf(field));
  return false;
}

bool HasReferenced(Conversion& conversion, const Source& card, std::initializer_list<Key> fields) {
  bool all = true;
  for (const Key& field : fields) all = HasReferenced(conversion, card, field) && all;
  return all;
}

std::optional<Triple> GivenNodePosition(Conversion& conversion, uint32_t id) {
  if (id == 0) return std::nullopt;
  if (const Source node = conversion.FindSource("*NODE", id)) return node.position();
  if (conversion.HasGivenNode(id)) return conversion.FindTarget("/NODE", id).position();
  return std::nullopt;
}

uint32_t FirstMissingNode(Conversion& conversion, std::span<const uint32_t> nodes) {
  for (const uint32_t node : nodes) {
    if (node != 0 && !conversion.HasGivenNode(node)) return node;
  }
  return 0;
}

SetBuilder::SetBuilder(Conversion& conversion, std::string_view title) {
  // Sets that are converted later keep their ids, so the view's choice must lie above them all.
  const uint32_t lowest = conversion.GetNewId(IdGroup::kSet);
  // A /SET/GENERAL of an id that the view finds free is always made.
  set_ = conversion.Create("/SET/GENERAL", title);
  if (set_.id() < lowest || !IsSignedId(set_.id())) set_.Renumber(std::max(lowest, 1u));
  conversion.renumbering.generated_sets.insert(set_.id());
}

Target FindBlockGroup(Conversion& conversion, std::string_view kind, uint32_t id) {
  if (id == 0) return {};
  // The groups whose members are of the set's kind, as a set of that kind would become them: an
  // LS-DYNA beam is a beam, a truss or a spring of the block model, as its section has it.
  constexpr std::pair<std::string_view, std::array<std::string_view, 3>> kGroups[] = {
      {"node set", {"/GRNOD", "", ""}},
      {"part set", {"/GRPART", "", ""}},
      {"shell set", {"/GRSHEL", "/GRSH3N", ""}},
      {"solid set", {"/GRBRIC", "", ""}},
      {"beam set", {"/GRBEAM", "/GRTRUS", "/GRSPRI"}},
      {"discrete set", {"/GRSPRI", "", ""}},
      {"segment set", {"/SURF", "", ""}},
  };
  const std::string name = SetKindName(kind);
  for (const auto& [set_kind, keywords] : kGroups) {
    if (set_kind != name) continue;
    for (const std::string_view keyword : keywords) {
      if (keyword.empty()) continue;
      const Target group = conversion.FindTarget(keyword, id);
      if (group && !conversion.OriginOf(group)) return group;
    }
  }
  return {};
}

std::optional<uint32_t> FindConvertedSetId(Conversion& conversion, std::string_view kind,
                                           uint32_t source_id) {
  if (source_id == 0) return std::nullopt;
  if (const auto id = conversion.renumbering.FindRenumberedSetId(source_id, kind)) return id;
  // A set of the block deck, then: never one made for another card, which took a free id, nor one
  // that an LS-DYNA set of another kind became.
  if (conversion.renumbering.generated_sets.contains(source_id)) return std::nullopt;
  const Target set = conversion.FindTarget("/SET", source_id);
  if (set && !conversion.OriginOf(set)) return source_id;
  // Or a group of the block deck, of the kind that such a set becomes: it shares the sets' ids.
  if (FindBlockGroup(conversion, kind, source_id)) return source_id;
  return std::nullopt;
}

bool HasDeckCurve(Conversion& conversion, uint32_t id) {
  for (const std::string_view stem : {"*DEFINE_CURVE", "*DEFINE_TABLE"}) {
    for (const std::string& keyword : KeywordsUnder(conversion.source_view(), stem)) {
      const Source found = conversion.FindSource(keyword, id);
      // One whose field the reader refused is none.
      if (!found) continue;
      // A table of no curve is not made: what names it would take nothing from it.
      return !found.keyword().starts_with("*DEFINE_TABLE") ||
             WhyTableHoldsNoCurve(conversion, found).empty();
    }
  }
  const Target function = conversion.FindTarget("/FUNCT", id);
  return function && !conversion.OriginOf(function);
}

bool TellsTableWhereACurveStands(Conversion& conversion, const Source& card, std::string_view field,
                                 uint32_t id, const Target& target, const Key& key) {
  if (id == 0) return false;
  // Curves and tables share their ids, so the keyword tells which one the id names.
  const Source named = conversion.FindSource("*DEFINE_TABLE", id);
  if (!named || !named.keyword().starts_with("*DEFINE_TABLE")) return false;
  std::string where = "what the card is converted to takes one curve";
  // Before its block entity is made, the attribute alone is known.
  if (!target && !key.name.empty())
    where = "the block keyword that the card becomes takes a curve and no table in " +
            std::string(key.name);
  if (target && key.name.empty())
    where = EntityName(target.keyword(), target.id()) + " takes one curve there";
  if (target && !key.name.empty()) {
    const KdDescriptor_t* descriptor = target.GetDescriptor();
    // A name that the descriptor lacks is its attribute 0, which has no title.
    std::string what =
        descriptor ? descriptor->getTitle(descriptor->getIKeyword(key.name)) : std::string();
    // A title begins with a capital, which a name such as Young's keeps.
    const std::string_view first_word = std::string_view(what).substr(0, what.find(' '));
    if (!what.empty() && first_word.find('\'') == std::string_view::npos &&
        !(first_word.size() > 1 && IsUpper(first_word[1])))
      what[0] = ToLower(what[0]);
    // A title that names the curve as the entity's own ("Its course over time") keeps its word.
    if (!what.empty()) what = (what.starts_with("its ") ? ", " : ", its ") + what;
    where = EntityName(target.keyword(), target.id()) + " takes a curve and no table in " +
            std::string(key.name) + what;
  }
  conversion.ReportOn(card, kFieldLostChangesModel, EntityName(card), DeckFieldName(card, field),
                      Printf("it names table %u, a %s, where %s", id,
                             std::string(named.base_keyword()).c_str(), where.c_str()));
  return true;
}

bool TellsTableWhereACurveStandsIn(Conversion& conversion, const Source& card,
                                   std::string_view field, uint32_t id, std::string_view made_as) {
  if (id == 0) return false;
  const Source named = conversion.FindSource("*DEFINE_TABLE", id);
  if (!named || !named.keyword().starts_with("*DEFINE_TABLE")) return false;
  conversion.ReportOn(
      card, kFieldLostChangesModel, EntityName(card), DeckFieldName(card, field),
      Printf("it names table %u, a %s, where %s takes a curve and no table", id,
             std::string(named.base_keyword()).c_str(), std::string(made_as).c_str()));
  return true;
}

Source CurveUnlessTable(Conversion& conversion, const Source& card, std::string_view field,
                        const Source& named, const Target& target, const Key& key) {
  if (named && TellsTableWhereACurveStands(conversion, card, field, named.id(), target, key))
    return {};
  return named;
}

Source CurveNamedOrTold(Conversion& conversion, const Source& card, const Key& field,
                        const Target& target, const Key& key) {
  const uint32_t id = card.Id(field);
  if (id == 0) return {};
  const Source named = CurveOrTableMade(conversion, card, field);
  if (!named) {
    // A function of the block deck is no curve that the deck lacks: the caller takes it.
    if (!BlockFunctionNamed(conversion, card, field))
      conversion.missing_cards.NoteField(conversion, card, "curve", id, field.name, RowOf(field));
    return {};
  }
  return CurveUnlessTable(conversion, card, field.name, named, target, key);
}

bool HasNamedNode(Conversion& conversion, const Source& card, uint32_t node,
                  std::string_view field) {
  if (conversion.HasGivenNode(node)) return true;
  conversion.missing_cards.NoteFieldNotConverted(conversion, card, "node", node, field);
  return false;
}

std::string MissingNodesText(const Source& card, std::span<const NamedNode> missing) {
  std::string text;
  for (size_t at = 0; at < missing.size(); ++at) {
    if (at > 0) text += at + 1 == missing.size() ? " and " : ", ";
    text += Printf(at == 0 ? "%s names node %lld" : "%s node %lld",
                   std::string(DeckFieldName(card, missing[at].field)).c_str(),
                   static_cast<long long>(ShownId(missing[at].node)));
  }
  if (!text.empty()) text += missing.size() == 1 ? ", which does not exist" : ", which do not exist";
  return text;
}

bool HasNamedNodes(Conversion& conversion, const Source& card, std::span<const NamedNode> nodes) {
  std::vector<NamedNode> missing;
  for (const NamedNode& named : nodes) {
    if (named.node != 0 && !conversion.HasGivenNode(named.node)) missing.push_back(named);
  }
  if (missing.empty()) return true;
  if (missing.size() == 1)
    return HasNamedNode(conversion, card, missing.front().node, missing.front().field);
  // The cards of a keyword that lack several count together, each told by its own.
  conversion.missing_cards.NoteCause(conversion, card, "several fields name nodes that the deck lacks",
                                     MissingNodesText(card, missing), missing.front().field);
  return false;
}

bool HasNamedRigidPart(Conversion& conversion, const Source& card, uint32_t part_id,
                       std::string_view field) {
  // A part of the block deck is there too, though it makes no rigid body of the deck.
  if (conversion.FindSource("*PART", part_id) ||
      conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", part_id) ||
      IsInBlockDeck(conversion, "*PART", part_id)) {
    return true;
  }
  const auto& main_nodes = conversion.renumbering.rigid_body_main_nodes;
  if (const auto found = main_nodes.find(part_id); found != main_nodes.end() && found->second != 0)
    return true;
  conversion.missing_cards.NoteFieldNotConverted(conversion, card, "part", part_id, field);
  return false;
}

Source NodalRigidBodyNamed(Conversion& conversion, uint32_t part_id) {
  if (part_id == 0 || conversion.FindSource("*PART", part_id)) return {};
  return conversion.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", part_id);
}

Target BodyOfNodalRigidBody(Conversion& conversion, uint32_t part_id) {
  const Source nodal = NodalRigidBodyNamed(conversion, part_id);
  if (!nodal) return {};
  const std::vector<sdi::HandleRead> made =
      conversion.log.TargetsOf(nodal.GetHandle(), conversion.target_view().GetEntityType("/RBODY"));
  return made.empty() ? Target() : Target(conversion, made.front());
}

bool IsPartSetOfRigidBodies(Conversion& conversion, const Source& set) {
  if (!set.keyword().starts_with("*SET_PART")) return false;
  return std::ranges::any_of(conversion.SourcesOfFamily("*CONSTRAINED_RIGID_BODIES_SET"),
                             [&](const Source& merge) { return merge.Id("PIDC") == set.id(); });
}

std::string_view WhyNoRigidBody(Conversion& conversion, uint32_t part_id) {
  const Source part = conversion.FindSource("*PART", part_id);
  if (!part && IsInBlockDeck(conversion, "*PART", part_id))
    return "a part of the block deck, and no rigid part of the LS-DYNA deck, which alone give the "
           "rigid bodies that such a card acts on";
  const Source material = part.Ref("MID");
  return material && !IsRigidMaterial(material.keyword()) ? "not rigid" : "no rigid body";
}

SetBuilder& SetBuilder::Open(std::string_view kind) {
  clause_ = set_.Count("clausesmax");
  set_.SetCount("clausesmax", clause_ + 1).Set(At("KEY_type", clause_), kind);
  return *this;
}

SetBuilder& SetBuilder::Add(std::string_view kind, IdList ids) {
  Open(kind);
  set_.SetCount(At("idsmax", clause_), ids.size());
  if (!ids.empty()) set_.ReferAll(At("ids", clause_), KeywordOfClause(kind), std::move(ids));
  return *this;
}

SetBuilder& SetBuilder::AddSegment(uint32_t n1, uint32_t n2, uint32_t n3, uint32_t n4) {
  Open("SEG");
  set_.Set({{At("segmax", clause_), 1}, {At("segid", clause_), sdiIntList{1}}})
      .ReferAll(At("ids1", clause_), "/NODE", {n1})
      .ReferAll(At("ids2", clause_), "/NODE", {n2})
      .ReferAll(At("ids3", clause_), "/NODE", {n3})
      .ReferAll(At("ids4", clause_), "/NODE", {n4});
  return *this;
}

SetBuilder& SetBuilder::AddBoxes(std::string_view kind, IdList boxes) {
  Open(kind).With("opt_B");
  set_.SetCount(At("idsmax", clause_), boxes.size());
  if (!boxes.empty()) set_.ReferAll(At("ids", clause_), "/BOX", std::move(boxes));
  return *this;
}

SetBuilder& SetBuilder::AddRanges(std::string_view kind, std::vector<int> starts,
                                  std::vector<int> ends, std::vector<int> steps) {
  Open(kind).With("opt_G");
  set_.SetCount(At("genemax", clause_), starts.size())
      .Set({{At("start", clause_), std::move(starts)},
            {At("end", clause_), std::move(ends)},
            {At("by", clause_), std::move(steps)}});
  return *this;
}

SetBuilder& SetBuilder::AddSegments(std::vector<int> numbers,
                                    const std::array<IdList, 4>& corners) {
  Open("SEG");
  set_.SetCount(At("segmax", clause_), numbers.size())
      .Set(At("segid", clause_), std::move(numbers));
  for (size_t corner = 0; corner < corners.size(); ++corner) {
    set_.ReferAll(At("ids" + std::to_string(corner + 1), clause_), "/NODE", corners[corner]);
  }
  return *this;
}

SetBuilder& SetBuilder::With(const Key& option) { return With(option, 1); }

SetBuilder& SetBuilder::With(const Key& option, int value) {
  set_.Set(At(option, clause_), value);
  return *this;
}

Target TimeHistory::Create(Conversion& conversion, IdList ids) const {
  if (ids.empty()) return {};
  const Target group = conversion.Create(keyword, title).SetCount("idsmax", ids.size());
  return group.ReferAll(list, members, std::move(ids))
      .SetCount("Number_Of_Variables", variables.size())
      .Set("var", variables);
}

Target TimeHistory::CreateOnRequest(Conversion& conversion, std::string_view request) const {
  // A longer request of another meaning begins as this one does: *DATABASE_ABSTAT_CPM.
  Source first;
  for (const Source& card : conversion.Sources(request)) {
    if (IsFormOf(card.keyword(), request)) {
      first = card;
      break;
    }
  }
  if (!first) return {};
  IdList ids;
  for (const Target& member : conversion.Targets(members)) ids.push_back(member.id());
  return Create(conversion, std::move(ids)).LogFrom(first);
}

Target FindConvertedSet(Conversion& conversion, std::string_view kind, uint32_t source_id) {
  const std::optional<uint32_t> id = FindConvertedSetId(conversion, kind, source_id);
  if (!id) return {};
  const Target set = conversion.FindTarget("/SET", *id);
  return set ? set : FindBlockGroup(conversion, kind, *id);
}

bool IsOfBlockDeck(Conversion& conversion, const Target& set) {
  return IsBlockGroup(set) || conversion.IsBlockDeckSet(set);
}

Target OwnSet(Conversion& conversion, const Target& set, std::string_view title,
              const Source& origin) {
  // A set or group of the block deck is as shared as a set of the deck.
  if (!IsOfBlockDeck(conversion, set)) {
    const Source made_of = conversion.OriginOf(set);
    if (!made_of || !made_of.keyword().starts_with("*SET")) return set;
  }
  return SetBuilder(conversion, title).Add("SET", {set.id()}).set().LogFrom(origin);
}

Target CreateTimeSensor(Conversion& conversion, const Source& origin, double delay) {
  if (!(delay > 0)) return {};
  // A sensor of the deck that was left out keeps its id: a device that names it must not find this.
  return conversion.Create("/SENSOR/TIME", origin.title(), conversion.GetNewId(IdGroup::kSensor))
      .Set("Tdelay", delay);
}

}  // namespace quarion::sdiD2Q
