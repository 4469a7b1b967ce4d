#include <array>
#include <optional>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/cross_sections/passes.hpp"
#include "convert/systems/frames.hpp"
#include "runtime/text/format.hpp"

// *DATABASE_CROSS_SECTION_PLANE becomes a /SECT/CIRCLE, a /SECT/PARAL or, unbounded, a /SECT, each
// with a frame of three nodes; *DATABASE_CROSS_SECTION_SET becomes a /SECT over its groups.

namespace quarion::sdiD2Q {
namespace {

enum class Cut { kPlane, kParallelogram, kCircle };

constexpr std::string_view kKeywords[] = {"/SECT", "/SECT/PARAL", "/SECT/CIRCLE"};

/// A plane cuts the elements of every kind in its parts: LS-DYNA beams become beams, trusses or
/// springs of the solver.
constexpr const char* kElementGroups[] = {"grbric_ID", "grshel_ID", "grtria_ID",
                                          "grbeam_ID", "grtrus_ID", "grsprg_ID"};

/// The frame of ITYPE 2 is that of a coordinate system.
constexpr int kSystemFrame = 2;

Target CreateSection(Conversion& conversion, const Source& card, std::string_view keyword) {
  return conversion.Convert(card, keyword, conversion.IdIfFree("/SECT", card.id()));
}

using NodeTriple = std::array<Target, 3>;

/// Three new nodes, logged; none unless all three are made.
std::optional<NodeTriple> CreateNodes(Conversion& conversion, const Source& card,
                                      const std::array<Triple, 3>& positions) {
  NodeTriple nodes;
  for (size_t i = 0; i < 3; ++i) {
    nodes[i] = conversion.CreateNode(positions[i]);
    if (!nodes[i]) return std::nullopt;
  }
  for (const Target& node : nodes) node.LogFrom(card);
  return nodes;
}

/// The stand-in frame, when the given one is missing or degenerate.
std::optional<NodeTriple> CreateGlobalFrameNodes(Conversion& conversion, const Source& card) {
  return CreateNodes(conversion, card, {Triple{0, 0, 0}, Triple{1, 0, 0}, Triple{0, 1, 0}});
}

void ReferToNodes(const Target& section, const NodeTriple& nodes) {
  section.Refer("node_ID1", nodes[0]).Refer("node_ID2", nodes[1]).Refer("node_ID3", nodes[2]);
}

/// Tells an ID that names what the deck lacks, on which LS-DYNA stops: by ITYPE, a rigid part (0),
/// an accelerometer (1) or a coordinate system (2). The section takes a global frame instead. An
/// ITYPE that names no frame of these is told: the section then takes neither the card's plane nor
/// a frame, which it would lose without a word. A rigid part or an accelerometer that the deck
/// holds is told too: the section's forces keep a fixed frame where LS-DYNA turns them with it.
void TellMissingFrame(Conversion& conversion, const Source& card) {
  const uint32_t id = card.Id("ID");
  const int frame = card.Int("ITYPE");
  if (frame < 0 || frame > kSystemFrame) {
    conversion.TellFieldNotConverted(card, "ITYPE");
    return;
  }
  if (id == 0) return;
  if (frame == kSystemFrame) {
    HasReferenced(conversion, card, "ID");
    return;
  }
  const char* const keyword = frame == 0 ? "*PART" : "*ELEMENT_SEATBELT_ACCELEROMETER";
  // A part may be one of the block deck.
  if (conversion.FindSource(keyword, id) ||
      (frame == 0 && IsInBlockDeck(conversion, keyword, id))) {
    conversion.TellFieldNotConverted(card, "ID");
    return;
  }
  conversion.missing_cards.NoteWith(conversion, card, frame == 0 ? "part" : "accelerometer", id,
                                    DeckFieldName(card, "ID"), kFieldNamesMissing);
}

/// Whether ID names a coordinate system of the deck, or else a skew of the block deck.
bool NamesSystem(Conversion& conversion, const Source& card) {
  return card.Ref("ID") || IsInBlockDeck(conversion, "*DEFINE_COORDINATE", card.Id("ID"));
}

/// The id of the skew that the system which ID names became, or of the block deck's skew.
uint32_t SkewIdOfSystem(Conversion& conversion, const Source& card) {
  const Source system = card.Ref("ID");
  return system ? conversion.ConvertedSystemId(system.id()) : card.Id("ID");
}

/// The nodes of the moving skew that the coordinate system became, or of the block deck's moving
/// skew. A fixed skew has no nodes: three new ones stand at its origin and one along each of its x
/// and y axes, which no element moves, so that the section keeps the system's axes. None when the
/// system became nothing.
std::optional<NodeTriple> NodesOfSystem(Conversion& conversion, const Source& card) {
  if (!NamesSystem(conversion, card)) return std::nullopt;
  const Target skew = FindSkew(conversion, "/SKEW/MOV", SkewIdOfSystem(conversion, card));
  if (!skew) {
    const Target fixed = FindSkew(conversion, "/SKEW/FIX", SkewIdOfSystem(conversion, card));
    if (!fixed) return std::nullopt;
    // Turned from the include of its system into the section's, which holds the new nodes.
    Frame frame = FrameOfSkew(conversion, fixed);
    if (const Source system = conversion.OriginOf(fixed))
      frame = PlacedFrame(conversion, frame, system.GetIncludeId(), card.GetIncludeId());
    return CreateNodes(conversion, card,
                       {frame.origin, frame.origin + frame.x, frame.origin + frame.y});
  }
  NodeTriple nodes = {skew.Ref("N1"), skew.Ref("N2"), skew.Ref("N3")};
  for (const Target& node : nodes) {
    if (!node) return std::nullopt;
  }
  // The section's frame runs from its first node toward its second along x; a skew whose DIR
  // makes that line another axis has no node on its x axis that moves with it.
  const std::string axis = skew.Text(Maybe("DIR"));
  if (axis == "Y" || axis == "Z") {
    const Source system = card.Ref("ID");
    const std::string named = system ? Printf("coordinate system %u", system.id())
                                     : Printf("/SKEW/MOV %u of the block deck", skew.id());
    // Once for the sections of the keyword, each with its own system and axis.
    TellCountedAbout(conversion, kSectionFrameAlongOtherAxis, card, named + " along " + axis,
                     "cross sections", DeckFieldName(card, "ID"), named, axis,
                     std::string(axis == "Y" ? "y" : "z"));
  }
  return nodes;
}

/// The normal of the plane of three nodes; none when they lie on a line.
std::optional<Triple> NormalOf(const NodeTriple& nodes) {
  const Triple origin = nodes[0].position();
  const Triple normal = CrossProduct(nodes[1].position() - origin, nodes[2].position() - origin);
  if (!(DotProduct(normal, normal) > 1e-40)) return std::nullopt;
  return normal;
}

/// The geometry of a bounded cut: its corner or centre, its edges and its normal.
struct CutGeometry {
  Triple origin, first, second, normal;
};

void WriteCut(const Target& section, Cut cut, const Source& card, const CutGeometry& geometry) {
  if (cut == Cut::kPlane) return;
  section.SetVector("XM", "YM", "ZM", geometry.origin);
  if (cut == Cut::kParallelogram) {
    section.SetVector("XM1", "YM1", "ZM1", geometry.first)
        .SetVector("XM2", "YM2", "ZM2", geometry.second);
  } else {
    section.Set("R", card.Real("RADIUS")).SetVector("Dir_X", "Dir_Y", "Dir_Z", geometry.normal);
  }
}

/// The cut as the card gives it: through the tail, normal to the vector to the head, with its first
/// edge toward `edge` and its second across, the normal by the first. LS-DYNA builds it so where
/// the transformations of its file place the points: where they mirror the file, the second edge
/// stands on the other side of the first in the file, as the file holds every frame.
CutGeometry CutOfCard(Conversion& conversion, const Source& card, const Triple& tail,
                      const Triple& head, const Triple& edge) {
  const Triple along = NormalizeVector(edge - tail);
  Triple across = NormalizeVector(CrossProduct(head - tail, edge - tail));
  if (MirrorsFile(conversion, card.GetIncludeId())) across = -1.0 * across;
  return {tail, tail + card.Real("LENL") * along, tail + card.Real("LENM") * across,
          NormalizeVector(head - tail)};
}

/// A frame of new nodes on the cut plane: at the tail, toward the edge point, and across.
void ConvertPlaneFrame(Conversion& conversion, const Source& card, const Target& section, Cut cut,
                       const Triple& tail, const Triple& head, const Triple& given_edge) {
  // The edge point that the card gives, moved into the cut's plane, at its distance from the
  // tail: the cut keeps the normal from its tail to its head.
  Triple given = given_edge;
  if (VectorLength(given_edge) != 0) {
    const Triple l = EdgeInPlane(conversion, card, tail, head, {"XCT", "YCT", "ZCT"},
                                 {"XCH", "YCH", "ZCH"}, {"XHEV", "YHEV", "ZHEV"}, "section");
    given = tail + VectorLength(given_edge - tail) * l;
  }
  // The frame's x axis runs toward the edge point that the card gives, else along the global axis
  // that the cut's plane holds apart from its normal, and its y axis is the normal by the x axis:
  // z is the normal, from the tail toward the head, whichever the cut.
  Triple edge = given;
  if (cut != Cut::kParallelogram && VectorLength(given_edge) == 0) {
    edge = tail + Triple{1, 0, 0};
    if (VectorLength(CrossProduct(edge - tail, head - tail)) == 0) edge = tail + Triple{0, 1, 0};
  }
  const Triple e = NormalizeVector(edge - tail);
  const Triple n = NormalizeVector(head - tail);
  Triple third = tail + CrossProduct(n, e);
  const Triple second = cut == Cut::kParallelogram || VectorLength(given_edge) != 0
                            ? given
                            : tail + CrossProduct(NormalizeVector(third - tail), n);
  // The solver builds the frame of the nodes where it has moved them: in a file that it mirrors,
  // the third stands on the other side, so that z stays the normal that LS-DYNA takes.
  if (MirrorsFile(conversion, card.GetIncludeId())) third = tail - CrossProduct(n, e);
  if (const auto nodes = CreateNodes(conversion, card, {tail, second, third})) {
    if (cut == Cut::kPlane) {
      const Target frame =
          conversion.Create("/FRAME/MOV", "", conversion.GetNewId(IdGroup::kSkew))
              .Refer("N1", (*nodes)[0])
              .Refer("N2", (*nodes)[1])
              .Refer("N3", (*nodes)[2])
              .Set("titlestr", "FRAME_MOV_DB_CROSS_SECTION_" + std::to_string(card.id()))
              .LogFrom(card);
      section.Refer("Frame_ID", frame);
    } else {
      ReferToNodes(section, *nodes);
    }
  }
  WriteCut(section, cut, card, CutOfCard(conversion, card, tail, head, edge));
}

/// The frame of a coordinate system. Without a usable one the stand-in frame is taken, and the
/// cut as the card gives it; a fixed one gives its axes, and the card's cut too.
void ConvertSystemFrame(Conversion& conversion, const Source& card, const Target& section, Cut cut,
                        const Triple& tail, const Triple& head, const Triple& edge) {
  // Without a system there is no frame to stand in for.
  if (!NamesSystem(conversion, card))
    return WriteCut(section, cut, card, CutOfCard(conversion, card, tail, head, edge));
  const std::optional<NodeTriple> nodes = NodesOfSystem(conversion, card);
  const std::optional<Triple> normal = nodes ? NormalOf(*nodes) : std::nullopt;
  if (!normal) {
    if (const auto stand_in = CreateGlobalFrameNodes(conversion, card))
      ReferToNodes(section, *stand_in);
    WriteCut(section, cut, card, CutOfCard(conversion, card, tail, head, edge));
    return;
  }
  ReferToNodes(section, *nodes);
  // The nodes of a fixed system are the conversion's own: the cut is the card's.
  if (!FindSkew(conversion, "/SKEW/MOV", SkewIdOfSystem(conversion, card)))
    return WriteCut(section, cut, card, CutOfCard(conversion, card, tail, head, edge));
  // The cut stands where the solver places the system's nodes, in the frame of the section's
  // include.
  const auto at = [&](const Target& node) {
    return PlacedNodePosition(conversion, node.id(), card.GetIncludeId()).value_or(node.position());
  };
  const Triple origin = at((*nodes)[0]);
  const Triple axis = at((*nodes)[1]) - origin;
  const Triple placed_normal = CrossProduct(axis, at((*nodes)[2]) - origin);
  // The solver moves a circle's normal as a direction, where LS-DYNA takes the normal of the nodes
  // that it has moved: a mirror of the section's file turns it over.
  const double side = MirrorsFile(conversion, card.GetIncludeId()) ? -1 : 1;
  WriteCut(section, cut, card,
           {origin, origin + card.Real("LENL") * NormalizeVector(axis),
            origin + card.Real("LENM") * NormalizeVector(CrossProduct(placed_normal, axis)),
            side * NormalizeVector(placed_normal)});
}

/// LS-DYNA reads a length of 0 as an infinite one: a plane of one length given is a strip,
/// bounded along that edge and infinite along the other, which no section of the block format
/// takes. It cuts the whole plane, which sums the forces of more elements than the deck's.
void TellStripAsPlane(Conversion& conversion, const Source& card) {
  const bool along_l = card.Real("LENL") != 0;
  // Once for the sections of the keyword, each in the roll with its own width.
  const std::string field = along_l ? "LENL" : "LENM";
  const double width = card.Real(field);
  const std::string consequence =
      Printf("with %s 0, infinite, the plane is a strip of width %g, which no section of the block "
             "format takes: the /SECT cuts the whole plane, and sums the forces of the elements "
             "beside the strip too",
             along_l ? "LENM" : "LENL", width);
  conversion.TellCounted(kFieldLostChangesModel, card,
                         {.cause = Printf("a strip of width %g", width),
                          .whom = {},
                          .field = field,
                          .tell =
                              [&conversion, card, field, consequence](const std::string&) {
                                const FieldsWorded fields = WordFields(card, field);
                                conversion.ReportOn(card, kFieldLostChangesModel, EntityName(card),
                                                    fields.are, fields.it, consequence);
                              }},
                         "cross sections");
}

void ConvertPlaneSections(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*DATABASE_CROSS_SECTION_PLANE")) {
    Triple edge = card.Vector("XHEV", "YHEV", "ZHEV");
    Cut cut = Cut::kPlane;
    if (card.Real("RADIUS") != 0) {
      // A circle is its centre, normal and radius: the edge and the lengths of a finite plane
      // have no part in it.
      cut = Cut::kCircle;
      edge = {0, 0, 0};
      TakeAsWithoutEffect(card, {"XHEV", "YHEV", "ZHEV", "LENL", "LENM"});
    } else if (card.Real("LENL") != 0 && card.Real("LENM") != 0) {
      cut = Cut::kParallelogram;
    } else if (card.Real("LENL") != 0 || card.Real("LENM") != 0) {
      TellStripAsPlane(conversion, card);
    }
    // A part set that the deck lacks would leave a cut through no part, or through every part.
    const uint32_t parts = card.Id("PSID");
    const std::optional<uint32_t> part_set =
        parts == 0 ? std::nullopt : FindConvertedSetId(conversion, "*SET_PART", parts);
    if (parts != 0 && !part_set) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName("*SET_PART"),
                                                     parts, "PSID");
      continue;
    }
    const Target section = CreateSection(conversion, card, kKeywords[static_cast<int>(cut)]);
    if (!section) continue;

    if (part_set) {
      for (const char* group : kElementGroups) section.Refer(group, "/SET/GENERAL", *part_set);
    } else {
      const Target all =
          SetBuilder(conversion, "SET_GENERAL_ALL_DB_CROSS_SECTION_" + std::to_string(card.id()))
              .AddAll()
              .set()
              .LogFrom(card);
      for (const char* group : kElementGroups) section.Refer(group, all);
    }

    const Triple tail = card.Vector("XCT", "YCT", "ZCT");
    const Triple head = card.Vector("XCH", "YCH", "ZCH");
    TellMissingFrame(conversion, card);
    const int frame = card.Int("ITYPE");
    if (frame == 0 || frame == 1) {
      ConvertPlaneFrame(conversion, card, section, cut, tail, head, edge);
    } else if (frame == kSystemFrame) {
      ConvertSystemFrame(conversion, card, section, cut, tail, head, edge);
    }
  }
}

/// The frame of a set section: the first three nodes of its set, or those of a coordinate system.
void ConvertSetFrame(Conversion& conversion, const Source& card, const Target& section) {
  TellMissingFrame(conversion, card);
  const int frame = card.Int("ITYPE");
  std::optional<NodeTriple> nodes;
  if (frame == 0 || frame == 1) {
    const uint32_t set = card.Id("NSID");
    IdList members = card.Ref("NSID") ? GetNodeSetIds(conversion, set) : IdList();
    // A generated or general set lists no nodes of its own: its group holds them, as a set of the
    // block deck does.
    if (members.size() < 3) {
      if (const Target group = FindConvertedSet(conversion, "*SET_NODE", set)) {
        members = GetSetNodeIds(conversion, group);
        TellGroupNodesUnlisted(conversion, card, "NSID", group,
                               "the section's frame takes the first three of the nodes listed");
      }
    }
    if (members.size() >= 3) {
      nodes = NodeTriple{conversion.FindTarget("/NODE", members[0]),
                         conversion.FindTarget("/NODE", members[1]),
                         conversion.FindTarget("/NODE", members[2])};
      for (const Target& node : *nodes) {
        if (!node) nodes.reset();
        if (!nodes) break;
      }
    }
  } else if (frame == kSystemFrame) {
    if (!NamesSystem(conversion, card)) return;
    nodes = NodesOfSystem(conversion, card);
  } else {
    return;
  }
  if (!nodes || !NormalOf(*nodes)) nodes = CreateGlobalFrameNodes(conversion, card);
  if (nodes) ReferToNodes(section, *nodes);
}

/// One set that a set section names: its kind, and the set that it became; none when the card
/// leaves it blank or the deck lacks it.
struct NamedSet {
  std::string_view kind;
  uint32_t id = 0;
  std::optional<uint32_t> converted;
  /// The deck's field that names it.
  std::string_view field = {};
};

/// The block keyword of the groups that a field of the section takes.
std::string_view GroupKeywordOfField(std::string_view field) {
  constexpr std::pair<std::string_view, std::string_view> kGroups[] = {
      {"grnod_ID", "/GRNOD"},   {"grshel_ID", "/GRSHEL"}, {"grtria_ID", "/GRSH3N"},
      {"grbeam_ID", "/GRBEAM"}, {"grtrus_ID", "/GRTRUS"}, {"grsprg_ID", "/GRSPRI"},
      {"grbric_ID", "/GRBRIC"}};
  for (const auto& [name, keyword] : kGroups) {
    if (name == field) return keyword;
  }
  return {};
}

/// The set as the field takes it: a group of the block deck, which holds elements of one kind, is
/// named as what it is by the field of its kind alone (a beam set may be a group of trusses or of
/// springs); a set, as the /SET/GENERAL it became.
NamedSet InField(Conversion& conversion, const NamedSet& set, std::string_view field,
                 Target* group) {
  if (!set.converted || conversion.FindTarget("/SET", *set.converted)) return set;
  const Target found = FindBlockGroup(conversion, set.kind, *set.converted);
  if (!found) return set;
  NamedSet taken = set;
  if (!found.keyword().starts_with(GroupKeywordOfField(field))) taken.converted.reset();
  if (taken.converted && group) *group = found;
  return taken;
}

/// The group of two element sets of a set section: the one that is there, or both together.
void ReferToEither(Conversion& conversion, const Source& card, const Target& section,
                   const char* group, const char* stem, const NamedSet& first_set,
                   const NamedSet& second_set) {
  Target first_group, second_group;
  const NamedSet first = InField(conversion, first_set, group, &first_group);
  const NamedSet second = InField(conversion, second_set, group, &second_group);
  if (first.converted && second.converted) {
    const Target both = SetBuilder(conversion, stem + std::to_string(card.id()))
                            .Add("SET", {*first.converted, *second.converted})
                            .set()
                            .LogFrom(card);
    section.Refer(group, both);
  } else if (first_group || second_group) {
    section.Refer(group, first_group ? first_group : second_group);
  } else if (const std::optional<uint32_t> one =
                 first.converted ? first.converted : second.converted) {
    section.Refer(group, "/SET/GENERAL", *one);
  }
}

void ConvertSetSections(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*DATABASE_CROSS_SECTION_SET")) {
    // In the order of the card.
    enum Named { kNodes, kSolids, kBeams, kShells, kThickShells, kDiscretes };
    std::array<NamedSet, 6> sets = {{{"*SET_NODE", card.Id("NSID"), {}, "NSID"},
                                     {"*SET_SOLID", card.Id("HSID"), {}, "HSID"},
                                     {"*SET_BEAM", card.Id("BSID"), {}, "BSID"},
                                     {"*SET_SHELL", card.Id("SSID"), {}, "SSID"},
                                     {"*SET_TSHELL", card.Id("TSID"), {}, "TSID"},
                                     {"*SET_DISCRETE", card.Id("DSID"), {}, "DSID"}}};
    // A set that the deck lacks is told; a section whose sets are all missing cuts nothing, and
    // is told by each of them.
    std::vector<MissingCards::LackedReference> missing;
    bool any = false;
    for (NamedSet& set : sets) {
      if (set.id == 0) continue;
      set.converted = FindConvertedSetId(conversion, set.kind, set.id);
      any = any || set.converted;
      if (!set.converted)
        missing.push_back({SetKindName(set.kind), set.id, std::string(set.field)});
    }
    if (!any && missing.size() == 1) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, missing[0].what,
                                                     missing[0].id, missing[0].field);
      continue;
    }
    if (!any && !missing.empty()) {
      conversion.missing_cards.NoteEveryReferenceLacking(
          conversion, card, "every set of the section names what the model lacks",
          "each of its sets names what the model lacks, and the section would cut nothing",
          missing);
      continue;
    }
    // The nodes of the cut are the set's: without them the section sums no force, and its frame
    // (ITYPE, ID) has no nodes to stand on.
    if (sets[kNodes].id == 0) {
      conversion.missing_cards.NoteBecauseAt(
          conversion, card, "NSID",
          "its NSID is blank, and LS-DYNA cuts a section of sets at the nodes of that set, as the "
          "block /SECT does at those of its grnod_ID");
      continue;
    }
    const auto tell_missing_sets = [&] {
      for (const NamedSet& set : sets) {
        if (set.id != 0 && !set.converted)
          conversion.missing_cards.NoteField(conversion, card, SetKindName(set.kind), set.id,
                                             set.field);
      }
    };
    // So does a set of the deck that holds nothing.
    if (sets[kNodes].converted) {
      if (const Target nodes = conversion.FindTarget("/SET", *sets[kNodes].converted);
          HoldsNothing(conversion, nodes)) {
        tell_missing_sets();
        TellActingOnNothing(conversion, card, "/SECT", nodes, /*is_output=*/true);
        continue;
      }
    }
    const Target section = CreateSection(conversion, card, "/SECT");
    if (!section) continue;
    tell_missing_sets();
    const auto refer = [&](const char* group, const NamedSet& named) {
      Target block_group;
      const NamedSet set = InField(conversion, named, group, &block_group);
      if (block_group) {
        section.Refer(group, block_group);
      } else if (set.converted) {
        section.Refer(group, "/SET/GENERAL", *set.converted);
      }
    };
    refer("grnod_ID", sets[kNodes]);
    if (sets[kNodes].converted) ConvertSetFrame(conversion, card, section);
    refer("grshel_ID", sets[kShells]);
    refer("grtria_ID", sets[kShells]);
    refer("grbeam_ID", sets[kBeams]);
    refer("grtrus_ID", sets[kBeams]);
    // Thick shells are bricks to the solver, and discrete elements springs.
    ReferToEither(conversion, card, section, "grbric_ID", "Combined_HSID_TSID_Cross_Section_",
                  sets[kSolids], sets[kThickShells]);
    ReferToEither(conversion, card, section, "grsprg_ID", "Combined_BSID_DSID_Cross_Section_",
                  sets[kBeams], sets[kDiscretes]);
    section.Set("Iframe", 2);
  }
}

void ConvertCrossSectionForceOutput(Conversion& conversion) {
  TimeHistory{"/TH/SECTIO", "TH-SECTIO", "/SECT", "Obj"}.CreateOnRequest(conversion,
                                                                         "*DATABASE_SECFORC");
}

}  // namespace

void ConvertCrossSections(Conversion& conversion) {
  ConvertPlaneSections(conversion);
  ConvertSetSections(conversion);
  ConvertCrossSectionForceOutput(conversion);
}

}  // namespace quarion::sdiD2Q
