#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/contacts/interfaces.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/list_id_details.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/core/unresolved_references.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The stiffness option is -7, -11 or -19 where a contact asks for one of these interface types.
constexpr int kType7 = -7, kType11 = -11, kType19 = -19;

/// A friction coefficient of -2 makes the dynamic one the id of a friction definition.
constexpr double kFrictionByDefinition = -2.0;
/// A death time of -9999 gives the birth time another meaning.
constexpr double kNoDeathTime = -9999.0;
/// The death time that LS-DYNA gives a blank or 0: the contact never dies.
constexpr double kNeverDies = 1e20;

/// A contact whose friction definition cannot be found: the contact's name.
constexpr Message kFrictionDefinitionMissing{29, MessageLevel::kWarning, true};
/// Parts of beams or springs on a side that LS-DYNA takes them on and the interface does not: the
/// contact, the parts, the side's field, "is a part" or "are parts", the interface, "it" or "them"
/// and whose elements lose their contact.
constexpr Message kLinesOfNoSurface{334, MessageLevel::kError, true};
/// The same on the side of nodes of an interface of nodes against a surface, which meets such
/// elements at their nodes alone: the contact, the parts, the field, "is a part" or "are parts",
/// the interface and "its" or "their".
constexpr Message kLinesByTheirNodes{329, MessageLevel::kError, true};
/// The same on a side of surfaces of any other contact: the contact, the parts, the field, "is a
/// part" or "are parts", the interface, "it" or "them" and whose elements are left out of it.
constexpr Message kLinesLeftOut{342, MessageLevel::kWarning, true};

/// The interface types name some attributes alike in the mapping but differently in their cards.
struct SolverName {
  std::string_view type, name, solver;
};
constexpr SolverName kSolverNames[] = {
    {"TYPE7", "Istf", "type7_Istf"},
    {"TYPE19", "Istf", "type7_Istf"},
    {"TYPE7", "Idel", "Idel7"},
    {"TYPE19", "Idel", "Idel7"},
    {"TYPE11", "Idel", "NodDel11"},
    {"TYPE7", "Inacti", "INACTIV"},
    {"TYPE11", "Inacti", "INACTIV"},
    {"TYPE19", "Inacti", "INACTIV"},
    {"TYPE7", "Fric", "FRIC"},
    {"TYPE11", "Fric", "FRIC"},
    {"TYPE19", "Fric", "FRIC"},
    {"TYPE7", "Tstart", "TSTART"},
    {"TYPE11", "Tstart", "TSTART"},
    {"TYPE19", "Tstart", "TSTART"},
    {"TYPE7", "Tstop", "TSTOP"},
    {"TYPE11", "Tstop", "TSTOP"},
    {"TYPE19", "Tstop", "TSTOP"},
    {"TYPE7", "Stfac", "TYPE7_SCALE"},
    {"TYPE19", "Stfac", "TYPE7_SCALE"},
    {"TYPE11", "Stfac", "TYPE11_SCALE"},
    {"TYPE7", "Fscalegap", "GAPSCALE"},
    {"TYPE19", "Gap_scale", "GAPSCALE"},
    {"TYPE7", "Gap_max", "GAPMAX"},
    {"TYPE7", "GAPmin", "GAP"},
    {"TYPE11", "GAPmin", "GAP"},
    {"TYPE19", "Gapmin", "GAP"},
    {"TYPE19", "Edge_scale_gap", "EDGE_SCALE_GAP"},
};

struct Flag {
  std::string_view name;
  int value;
};
struct TypeDefaults {
  std::string_view type;
  Flag flags[3];
};
constexpr TypeDefaults kInterfaceFlagDefaults[] = {
    {"TYPE25", {{"Idel", 1}, {"Inacti", 5}, {"IGAP", 2}}},
    {"TYPE2", {{"Ignore", 2}, {"Idel2", 1}, {"Spotflag", 27}}},
    {"TYPE19", {{"Idel", 1}, {"Inacti", 6}, {"Igap", 0}}},
    {"TYPE7", {{"Idel", 2}, {"Inacti", 6}, {"Igap", 2}}},
    {"TYPE11", {{"Idel", 2}, {"Inacti", 6}, {"Igap", 0}}},
};

constexpr std::string_view kAirbag = "CONTACT_AIRBAG_SINGLE_SURFACE";

/// The contacts that take the thicknesses of their sides.
constexpr std::string_view kThicknessContacts[] = {
    "AUTOMATIC_SURFACE_TO_SURFACE",
    "AUTOMATIC_SINGLE_SURFACE",
    "AUTOMATIC_NODES_TO_SURFACE",
    "AUTOMATIC_GENERAL",
    "AUTOMATIC_BEAMS_TO_SURFACE",
    "ERODING_NODES_TO_SURFACE",
    "ERODING_SINGLE_SURFACE",
    "ERODING_SURFACE_TO_SURFACE",
    "NODES_TO_SURFACE",
    "AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE",
};

/// The sliding contacts of two sides, whose penalty the softer side's scale sets.
constexpr std::string_view kTwoSidedContacts[] = {
    "AUTOMATIC_NODES_TO_SURFACE", "AUTOMATIC_SURFACE_TO_SURFACE",
    "ERODING_SURFACE_TO_SURFACE", "AUTOMATIC_BEAMS_TO_SURFACE",
    "NODES_TO_SURFACE",           "AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE",
};

/// Search depths at which a segment-based contact (SOFT 2) also checks edges against edges; at
/// the others, and with any other SOFT, DEPTH is how deep the search looks, which the interface's
/// own search sets.
constexpr int kEdgeDepths[] = {3, 5, 13, 15, 23, 25, 35, 45, 55};
/// The edge flag of an interface whose contact checks edges against edges.
constexpr int kEveryEdge = 22;

bool ChecksEdges(const Source& contact, int soft) {
  return soft == 2 &&
         std::ranges::find(kEdgeDepths, contact.Int("LSDYNA_DEPTH")) != std::end(kEdgeDepths);
}

/// What the mapping calls an interface's sides, for the titles of the sets made for them.
struct SideNames {
  std::string_view secondary, main;
};

/// What a contact becomes.
struct Classification {
  std::string_view type;
  SideNames sides;
  /// A missing main side is the secondary one.
  bool main_is_secondary = false;
  double search_distance = 0;
};

/// Both thicknesses of one sign give a distance; mixed signs give none.
double TiedDistance(double sst, double mst, double sum) {
  if (sst > 0 && mst > 0) return sum;
  if (sst < 0 && mst < 0) return std::abs(sum);
  return 0;
}

constexpr std::string_view kSlidingContacts[] = {
    "AUTOMATIC_SURFACE_TO_SURFACE",
    "ERODING_SURFACE_TO_SURFACE",
    "AUTOMATIC_GENERAL",
    "AUTOMATIC_NODES_TO_SURFACE",
    "AUTOMATIC_SINGLE_SURFACE",
    "ERODING_SINGLE_SURFACE",
    "AUTOMATIC_BEAMS_TO_SURFACE",
    "AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE",
};
constexpr std::string_view kTiedContacts[] = {
    "SPOTWELD",
    "TIED_NODES_TO_SURFACE",
    "TIED_SHELL_EDGE_TO_SURFACE",
    "TIEBREAK_NODES",
    "TIED_SHELL_EDGE_TO_SOLID_BEAM_OFFSET",
};

std::optional<Classification> Classify(const Source& contact, const ContactValues& values) {
  const double sst = values.sst, mst = values.mst;
  const ContactRule rule = MatchContactRule(contact.keyword());

  if (rule == ContactRule::kSliding) {
    Classification kind{"TYPE25", {"surf_ID1", "surf_ID2"}};
    if (contact.Has("AUTOMATIC_NODES_TO_SURFACE")) kind.sides.secondary = "grnd_IDs";
    if (contact.HasAny({"ERODING_SINGLE_SURFACE", "AUTOMATIC_GENERAL"})) {
      if (values.soft == kType7) kind = {"TYPE7", {"grnod_id", "surf_id"}, true};
      if (values.soft == kType11) kind = {"TYPE11", {"line_IDs", "line_IDm"}, true};
      if (values.soft == kType19) kind = {"TYPE19", {"surf_IDs", "surf_IDm"}, true};
    }
    return kind;
  }
  if (rule == ContactRule::kAirbag) {
    if (values.soft == kType19) return Classification{"TYPE19", {"surf_IDs", "surf_IDm"}};
    return Classification{"TYPE25", {"surf_ID1", "surf_ID2"}};
  }
  if (rule == ContactRule::kTied) {
    Classification kind{"TYPE2", {"grnd_IDs", "surf_IDm"}};
    if (contact.HasAny({"TIED_SHELL_EDGE_TO_SURFACE", "TIED_NODES_TO_SURFACE", "TIEBREAK_NODES"})) {
      kind.search_distance = TiedDistance(sst, mst, 0.6 * (sst + mst));
    } else if (contact.Has("TIED_SHELL_EDGE_TO_SOLID_BEAM_OFFSET")) {
      kind.search_distance = TiedDistance(sst, mst, 0.6 * (values.sfst * sst + values.sfmt * mst));
    }
    return kind;
  }
  if (rule == ContactRule::kNodes) return Classification{"TYPE25", {"grnd_IDs", "surf_ID2"}};
  if (rule == ContactRule::kTiedSurfaces) {
    const bool has_thickness = sst != 0 || mst != 0;
    return Classification{"TYPE2",
                          {"grnd_IDs", "surf_IDm"},
                          false,
                          has_thickness ? 0.5 * (std::abs(sst) + std::abs(mst)) : 0};
  }
  return std::nullopt;
}

ContactValues ReadValues(const Source& contact) {
  const bool is_airbag = contact.Has(kAirbag);
  return {
      .type = {},
      .soft = contact.Int("LSDYNA_SOFT"),
      .sfs = contact.RealOr("LSDYNA_SFS", 1.0),
      .sfm = contact.RealOr("LSDYNA_SFM", 1.0),
      .sst = contact.Real("LSDYNA_SST"),
      // The airbag contact has one side, whose thickness is the only one it reads.
      .mst = is_airbag ? 0.0 : contact.Real("LSDYNA_MST"),
      .sfst = contact.RealOr("LSDYNA_SFST", 1.0),
      .sfmt = contact.RealOr("LSDYNA_SFMT", 1.0),
      .fsf = contact.RealOr("LSDYNA_FSF", 1.0),
  };
}

}  // namespace

ContactRule MatchContactRule(std::string_view keyword) {
  // Other solvers' contacts: in a plane, conducting heat, or between NURBS patches.
  if (keyword.starts_with("*CONTACT_2D_") || HasKeywordWord(keyword, "THERMAL") ||
      HasKeywordWord(keyword, "NURBS")) {
    return ContactRule::kNone;
  }
  // A tied contact never slides: *CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_TIED.
  const bool tied = HasKeywordWord(keyword, "TIED");
  const auto has_any = [&](std::span<const std::string_view> texts) {
    return std::ranges::any_of(texts,
                               [&](std::string_view text) { return Contains(keyword, text); });
  };
  if (!tied && has_any(kSlidingContacts)) return ContactRule::kSliding;
  if (!tied && Contains(keyword, kAirbag)) return ContactRule::kAirbag;
  if (has_any(kTiedContacts)) return ContactRule::kTied;
  if (!tied && Contains(keyword, "NODES_TO_SURFACE")) return ContactRule::kNodes;
  if (Contains(keyword, "TIED_SURFACE_TO_SURFACE")) return ContactRule::kTiedSurfaces;
  return ContactRule::kNone;
}

Key Interface::NameOf(std::string_view name) const {
  for (const SolverName& row : kSolverNames) {
    if (row.type == type_ && row.name == name) return Key(row.solver);
  }
  return Key(name);
}

ContactPass::ContactPass(Conversion& conversion) : conversion_(conversion) {
  std::vector<Source> frictions = conversion.SourcesOfFamily("*DEFINE_FRICTION");
  std::erase_if(frictions,
                [](const Source& each) { return !forms::kFriction.Takes(each.keyword()); });
  for (const Source& friction : frictions) friction_ids_.insert(friction.id());
  only_friction_ = frictions.size() == 1 ? frictions.front().id() : std::optional<uint32_t>();
}

/// What a tiebreak card gives beyond a sliding contact: a penalty interface has no place for it.
constexpr const char* kTiebreakValues[] = {
    "NFLS",    "SFLS",    "PARAM", "ERATEN", "ERATES", "CT2CN", "CN",    "G1C_0",
    "G1C_INF", "EDOT_G1", "T0",    "T1",     "EDOT_T", "FG1",   "G2C_0", "G2C_INF",
    "EDOT_G2", "S0",      "S1",    "EDOT_S", "FG2",    "RFILTF"};

/// The forces at which a tiebreak of nodes lets go, and the exponents of their criterion.
constexpr const char* kTiebreakForces[] = {"NFLF", "SFLF"};
constexpr const char* kTiebreakForceValues[] = {"NFLF", "SFLF", "NEN", "MES"};

/// A value of the cards that some sliding contacts have beyond the common ones, and the value that
/// asks for nothing.
struct OptionValue {
  std::string_view name;
  double none;
};
/// The friction models of composites and of lubrication, the damping of a tiebreak and the
/// tiebreak of the user's: a penalty interface has no place for them either.
constexpr OptionValue kOptionReals[] = {
    {"TFAIL", 0}, {"D", 0}, {"DMP_1", 0}, {"DMP_2", 0}, {"DMP_3", 0}};
constexpr OptionValue kOptionInts[] = {{"MODEL", 1},  {"CIDMU", 0}, {"CIDETA", 0}, {"NHV", 0},
                                       {"OFFSET", 0}, {"NHMAT", 0}, {"NHWLD", 0}};
/// The parameters UP1 to UP16 of a tiebreak of the user's.
constexpr int kUserParameters = 16;

void ContactPass::ConvertInterfaces() {
  const auto tell = [this](const Source& contact, std::string_view field) {
    TellNotConverted(contact, field);
  };
  for (const Source& contact : conversion_.Sources("*CONTACT")) {
    // Force transducers and interior contacts are no interfaces of their own; they come later.
    if (contact.HasAny({"FORCE_TRANSDUCER", "CONTACT_INTERIOR"})) continue;
    ContactValues values = ReadValues(contact);
    const std::optional<Classification> kind = Classify(contact, values);
    // Plain sliding, single-surface and tiebreak contacts have no interface here; the README
    // lists them.
    if (!kind) continue;
    values.type = kind->type;

    uint32_t secondary_id = contact.Id("SSID"), main_id = contact.Id("MSID");
    int secondary_type = contact.Int("SSTYP"), main_type = contact.Int("MSTYP");
    std::string_view main_field = "MSID";
    if (kind->main_is_secondary && main_id == 0) {
      main_id = secondary_id;
      main_type = secondary_type;
      main_field = "SSID";
    }
    // A side that names nothing of the model, whatever the cause, is a side that the deck lacks.
    // Without its main side, an interface whose first side meets itself acts on that side alone:
    // a surface of the penalty interface, or the general contact's side taken for both.
    const bool meets_itself = kind->main_is_secondary ||
                              (kind->type == "TYPE25" && kind->sides.secondary.starts_with("surf"));
    const SidesLeft left = TellSidesLacking(contact, kind->type, meets_itself,
                                            {"SSID", secondary_id, secondary_type, true},
                                            {main_field, main_id, main_type});
    if (left == SidesLeft::kNone) continue;
    if (left == SidesLeft::kSecondary) {
      main_id = kind->main_is_secondary ? secondary_id : 0;
      main_type = secondary_type;
      main_field = "SSID";
    }

    // A contact that repeats an id, or has none, takes one above those of every contact: the next
    // free one would be that of a later contact, which would lose it in turn.
    const Interface interface(
        conversion_.Convert(contact, "/INTER/" + std::string(kind->type),
                            conversion_.IdIfFree("/INTER", contact.id(), IdGroup::kInterface)),
        kind->type);
    if (!interface.entity()) continue;
    // The sides tell what they lack; a box, curve or system that the contact names and the deck
    // lacks is told whether the interface takes it or not.
    TellUnresolvedReferences(conversion_, contact, {"SSID", "MSID"});

    const Target secondary_set =
        SideSet(contact, kind->sides.secondary, "SSID", secondary_id, secondary_type, true);
    if (secondary_set)
      interface.entity().Refer("secondaryentityids", secondary_set);
    else
      ReferToSide(contact, "SSID", interface.entity(), "secondaryentityids", secondary_id,
                  secondary_type);
    const Target main_set =
        SideSet(contact, kind->sides.main, main_field, main_id, main_type, false);
    if (main_set)
      interface.entity().Refer("mainentityids", main_set);
    else
      ReferToSide(contact, main_field, interface.entity(), "mainentityids", main_id, main_type);

    TellPartsOfLines(contact, interface, kind->sides.secondary, main_field);
    // A side's box keeps of it what lies inside; the interface has no box of a side, and takes
    // the whole side. A box that the deck lacks is told as such.
    // The side is named in words: its field is no part of the loss.
    for (const auto& [box_field, side] : {std::pair{"SBOXID", "A"}, {"MBOXID", "B"}}) {
      if (const Source box =
              contact.Id(Maybe(box_field)) != 0 ? contact.Ref(Maybe(box_field)) : Source()) {
        TellFieldLost(
            conversion_, contact, box_field,
            Printf("the interface takes the whole of side %s, not only what lies in box %u", side,
                   box.id()));
      }
    }

    for (const TypeDefaults& defaults : kInterfaceFlagDefaults) {
      if (defaults.type != kind->type) continue;
      for (const Flag& flag : defaults.flags) interface.Set(flag.name, flag.value);
    }
    // How the parallel solver treats first penetrations, and how card C has the contact treat
    // them: the interface has its own ways. The two fields share their deck name, and the one
    // whose card the deck leaves out reads the other's value: each is told where its card is.
    if (contact.Int(Maybe("CARD_MPP_EXISTS")) == 1 && contact.Int(Maybe("MPP_IGN")) != 0)
      tell(contact, "MPP_IGN");
    if (contact.Int(Maybe("HAS_CARD_C")) == 1 && contact.Int(Maybe("IGNORE")) != 0)
      tell(contact, "IGNORE");
    // The interface updates its forces every cycle, as FRCFRQ 1 does and the 0 that decks write
    // for it; only sparser updates are told.
    if (contact.Int(Maybe("FRCFRQ")) > 1) tell(contact, "FRCFRQ");
    if (kind->type == "TYPE2") {
      // A tiebreak of nodes is a tie until its failure forces; the tie that it becomes never lets
      // go (an error for each such contact, at the first force it gives).
      std::string_view failure_force;
      if (contact.Has("TIEBREAK")) {
        const auto given = std::ranges::find_if(
            kTiebreakForces, [&](const char* force) { return contact.Real(Maybe(force)) != 0; });
        if (given != std::end(kTiebreakForces)) failure_force = *given;
      }
      // The block tie is a penalty whose stiffness the softer side's scale sets. LS-DYNA scales
      // each side's penalty of a tie by offsets, and of a tiebreak once it has failed, by its
      // own; the other ties are constraints, which take no penalty.
      const bool scales_each_side =
          (contact.Has("OFFSET") && !contact.Has("CONSTRAINED_OFFSET")) || !failure_force.empty();
      interface.Set("dsearch", kind->search_distance)
          .Set("Stfac", SofterScale(contact, values, scales_each_side));
      // Tied sides do not slide, so they have no friction; a tiebreak's do once it has failed,
      // which the block tie never does: that friction is told.
      constexpr std::string_view kFriction[] = {"LSDYNA_FS", "LSDYNA_FD", "LSDYNA_DC", "VC",
                                                "LSDYNA_FSF"};
      const bool slides_after_failure = !failure_force.empty() && (contact.Real("LSDYNA_FS") != 0 ||
                                                                   contact.Real("LSDYNA_FD") != 0);
      for (const std::string_view field : kFriction) {
        if (slides_after_failure && GivesValue(contact, field))
          tell(contact, field);
        else
          TakeAsWithoutEffect(contact, {field});
      }
      // The tie's penalty has one formulation: the deck's choice of another is told.
      if (values.soft != 0) tell(contact, "LSDYNA_SOFT");
      // The search reaches as far as the thicknesses that the deck gives, which nothing scales
      // but on a shell edge tied to a solid.
      if (!contact.Has("TIED_SHELL_EDGE_TO_SOLID_BEAM_OFFSET")) {
        if (values.sfst != 1) tell(contact, "LSDYNA_SFST");
        if (values.sfmt != 1) tell(contact, "LSDYNA_SFMT");
      }
      // The rest of a tiebreak's failure card is told.
      if (contact.Has("TIEBREAK")) {
        if (!failure_force.empty())
          conversion_.missing_cards.NoteWith(
              conversion_, contact, DeckFieldName(contact, failure_force), 0,
              "its tied nodes never let go, since the block tie has no failure",
              kFieldLostChangesModel, "/INTER/TYPE2", failure_force);
        for (const char* field : kTiebreakForceValues) {
          if (field != failure_force && GivesValue(contact, field)) tell(contact, field);
        }
      }
      // A tie of surfaces that fails lets go as well, and the block tie has no failure. The
      // failure card is kept as the deck writes it, and the message quotes it.
      if (contact.Has("_FAILURE")) {
        const std::string card(Trim(contact.Text(Maybe("FAILURE_CARD"))));
        conversion_.missing_cards.NoteWith(
            conversion_, contact, "of the FAILURE option", 0,
            (card.empty() ? std::string("its tied nodes never let go")
                          : "its tied nodes never let go at its failure card \"" + card + "\"") +
                ", since the block tie has no failure",
            kFieldLostChangesModel, "/INTER/TYPE2");
      }
      // A spot weld's tie searches no further for the thicknesses of its sides.
      if (contact.Has("SPOTWELD")) {
        if (values.sst != 0) tell(contact, "LSDYNA_SST");
        if (values.mst != 0) tell(contact, "LSDYNA_MST");
      }
    } else {
      SetInterfaceAttributes(values, contact, interface);
      // The penalty interfaces have no viscous limit of the friction and no damping of the
      // contact's own.
      for (const char* field : {"VC", "VDC", "VSF"}) {
        if (GivesValue(contact, field)) tell(contact, field);
      }
      // The interface slides where the tiebreak would hold the sides together until they fail:
      // each such contact is an error.
      if (contact.Has("TIEBREAK")) {
        TakeAsTold(contact, {"TIEBREAK_OPTION"});
        conversion_.missing_cards.NoteWith(
            conversion_, contact, DeckFieldName(contact, "TIEBREAK_OPTION"), 0,
            "its bonded sides slide, since the interface has no bond that fails",
            kFieldLostChangesModel, "/INTER/" + std::string(kind->type));
        for (const char* field : kTiebreakValues) {
          if (GivesValue(contact, field)) tell(contact, field);
        }
      }
      // A contact without such a card has none of these values.
      for (const OptionValue& value : kOptionReals) {
        if (contact.Get<double>(Maybe(value.name), value.none) != value.none)
          tell(contact, value.name);
      }
      for (const OptionValue& value : kOptionInts) {
        const int none = static_cast<int>(value.none);
        if (contact.Get<int>(Maybe(value.name), none) != none) tell(contact, value.name);
      }
      for (int i = 1; i <= kUserParameters; ++i) {
        const std::string name = "UP" + std::to_string(i);
        if (contact.Real(Maybe(name)) != 0) tell(contact, name);
      }
    }
  }
}

void ContactPass::TellPartsOfLines(const Source& contact, const Interface& interface,
                                   std::string_view secondary_side, std::string_view main_field) {
  // LS-DYNA's general contact takes beams, and springs, on both sides, as lines; its contact of
  // beams to surfaces on the first. The interfaces of surfaces meet shell and solid faces alone,
  // their edges too; one of nodes against a surface meets its first side's nodes; one of edges
  // (TYPE11) takes the lines themselves. Of any other contact, the parts of lines on a side of
  // surfaces are told as left out of the interface.
  const bool is_general = contact.Has("AUTOMATIC_GENERAL");
  const bool takes_lines = is_general || contact.Has("AUTOMATIC_BEAMS_TO_SURFACE");
  const std::string_view type = interface.type();
  if (type == "TYPE11") return;
  const bool of_surfaces = type == "TYPE25" || type == "TYPE19";
  if (takes_lines && !of_surfaces && type != "TYPE7") return;
  struct Side {
    std::string_view attribute, field;
    bool is_surface;
  };
  const Side sides[] = {
      {"secondaryentityids", "SSID",
       takes_lines ? of_surfaces : of_surfaces && secondary_side.starts_with("surf")},
      {"mainentityids", main_field, true}};
  for (const Side& side : std::span(sides, is_general || !takes_lines ? 2 : 1)) {
    if (!takes_lines && !side.is_surface) continue;
    const Target set = interface.entity().Ref(side.attribute);
    if (!set) continue;
    std::vector<Source> lines;
    for (const uint32_t id : GetSetPartIds(conversion_, set)) {
      const Source part = conversion_.OriginOf(conversion_.FindTarget("/PART", id));
      // The copies that the force scales of a part's discrete elements made are of that part.
      const auto is_part = [&](const Source& line) {
        return line.GetHandle().object == part.GetHandle().object;
      };
      if (part && GetPartElementDimension(part) == 1 && std::ranges::none_of(lines, is_part))
        lines.push_back(part);
    }
    if (lines.empty()) continue;
    constexpr size_t kNamed = 20;
    const size_t named = lines.size() > kNamed + 1 ? kNamed : lines.size();
    std::string parts = named == 1 ? "part " : "parts ";
    for (size_t at = 0; at < named; ++at) {
      if (at != 0) parts += at + 1 == lines.size() ? " and " : ", ";
      // Whatever form of *PART gives it, the part is named by what follows its keyword.
      const std::string name = EntityName(lines[at]);
      parts += name.substr(name.find(' ') + 1);
    }
    if (named < lines.size()) parts += Printf(" and %zu others", lines.size() - named);
    const bool one = lines.size() == 1;
    const std::string named_interface =
        Printf("%s %u", interface.entity().keyword().c_str(), interface.entity().id());
    const Message message = !takes_lines      ? kLinesLeftOut
                            : side.is_surface ? kLinesOfNoSurface
                                              : kLinesByTheirNodes;
    // Once for the contacts of its keyword and side, each in the roll with its parts and
    // interface.
    Conversion& conversion = conversion_;
    const std::string field(side.field);
    conversion.TellCounted(
        message, contact,
        {.cause = parts + " in " + named_interface,
         .whom = {},
         .field = field,
         .tell =
             [&conversion, message, contact, parts, field, one,
              named_interface](const std::string&) {
               const DeckField side_field = DeckFieldName(contact, field);
               const char* holds = one ? "is a part" : "are parts";
               if (message.number == kLinesByTheirNodes.number) {
                 conversion.ReportAbout(message, contact, parts, side_field, holds, named_interface,
                                        one ? "its" : "their");
               } else {
                 conversion.ReportAbout(message, contact, parts, side_field, holds, named_interface,
                                        one ? "it" : "them",
                                        message.number == kLinesLeftOut.number
                                            ? (one ? "its elements are" : "their elements are")
                                            : (one ? "its elements" : "their elements"));
               }
             }},
        "contacts");
  }
}

void ContactPass::TellNotConverted(const Source& contact, std::string_view field) {
  conversion_.TellFieldNotConverted(contact, field);
}

std::optional<ContactPass::Lack> ContactPass::LackOf(const Side& side) {
  if (side.id == 0) return std::nullopt;
  const std::string_view kind = side.type == 3 ? "*PART" : SetKindOf(side.type);
  // Every part, or every part but those of a set, is there whatever the set.
  if (kind.empty()) return std::nullopt;
  const std::string what = side.type == 3 ? std::string("part") : SetKindName(kind);
  const bool lacks = kind == "*PART" ? !conversion_.ConvertedPart(side.id)
                                     : !FindConvertedSetId(conversion_, kind, side.id);
  if (!lacks) {
    // A set that holds nothing, or a group of the block deck of nodes that the deck lacks, names
    // nothing either.
    if (kind == "*PART") return std::nullopt;
    std::string why = WhyHoldsNothing(conversion_, FindConvertedSet(conversion_, kind, side.id));
    if (why.empty()) return std::nullopt;
    return Lack{std::move(why), what, false};
  }
  return Lack{Printf("%s %u, %s", what, side.id, CauseOfLacking(conversion_, what, side.id)), what,
              true};
}

ContactPass::SidesLeft ContactPass::TellSidesLacking(const Source& contact, std::string_view type,
                                                     bool meets_itself, const Side& secondary,
                                                     const Side& main) {
  struct Lacking {
    Side side;
    Lack lack;
  };
  std::vector<Lacking> lacking;
  size_t named = 0;
  for (const Side& side : {secondary, main}) {
    // A blank main side is none; a main side of the secondary's field is that side again.
    if ((side.id == 0 && !side.blank_is_every_part) || (named != 0 && side.field == "SSID"))
      continue;
    ++named;
    if (std::optional<Lack> lack = LackOf(side)) lacking.push_back({side, std::move(*lack)});
  }
  if (lacking.empty()) return SidesLeft::kBoth;
  const auto field_of = [&](const Side& side) {
    return std::string(DeckFieldName(contact, side.field));
  };
  if (lacking.size() == named) {
    const Lacking& only = lacking.front();
    // One side is told as any field that names what the deck lacks, by its cause.
    if (named == 1 && only.lack.missing) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, contact, only.lack.what,
                                                      only.side.id, only.side.field);
    } else if (named == 1) {
      conversion_.missing_cards.NoteCause(
          conversion_, contact, "the one side of the contact names nothing of the model",
          Printf("its side %s names %s, and the interface would act on nothing",
                 field_of(only.side), only.lack.named),
          only.side.field);
    } else {
      // Both are told in one message, each side by its cause.
      std::string told;
      for (const Lacking& each : lacking)
        told +=
            Printf("%s%s names %s", told.empty() ? "" : "; ", field_of(each.side), each.lack.named);
      conversion_.missing_cards.NoteCause(
          conversion_, contact, "both sides of the contact name what the model lacks",
          "both its sides name what the model lacks, and the interface would act on nothing: " +
              told,
          only.side.field);
    }
    return SidesLeft::kNone;
  }
  // One side of two names nothing: the interface acts on the other alone where its form lets the
  // first side meet itself, as without a main side; else it would act on nothing.
  const Lacking& one = lacking.front();
  const bool is_main = one.side.field != secondary.field;
  const std::string field = field_of(one.side);
  if (!is_main || !meets_itself) {
    conversion_.missing_cards.NoteCause(
        conversion_, contact,
        "a side of the contact names nothing of the model, without which its interface cannot act",
        Printf("its side %s names %s, and the /INTER/%s made of it cannot act without it: %s",
               field, one.lack.named, std::string(type),
               is_main ? "it meets the nodes of its side " + field_of(secondary) +
                             " with that side's surface"
                       : std::string("it is the interface's first side")),
        one.side.field);
    return SidesLeft::kNone;
  }
  if (one.lack.missing) {
    ReportMissing(contact, one.side.field, one.lack.what, one.side.id);
  } else {
    constexpr Message kSideOfNothing{366, MessageLevel::kError, true};
    conversion_.ReportAbout(kSideOfNothing, contact, field, one.lack.named,
                            Printf("the /INTER/%s made of it meets its side %s with itself",
                                   std::string(type), field_of(secondary)));
  }
  return SidesLeft::kSecondary;
}

std::string_view ContactPass::SetKindOf(int side_type) {
  switch (side_type) {
    case 0:
      return "*SET_SEGMENT";
    case 1:
      return "*SET_SHELL";
    case 2:
      return "*SET_PART";
    case 4:
      return "*SET_NODE";
    default:
      return {};
  }
}

std::optional<uint32_t> ContactPass::SideSetId(const Source& card, std::string_view field,
                                               uint32_t id, std::string_view kind) {
  // Generated sets take ids that no LS-DYNA set has, so a set that the deck lacks is told rather
  // than bound to whichever of them took its id.
  const std::optional<uint32_t> set_id = FindConvertedSetId(conversion_, kind, id);
  if (!set_id) ReportMissing(card, field, SetKindName(kind), id);
  return set_id;
}

void ContactPass::ReportMissing(const Source& card, std::string_view field, std::string_view what,
                                uint32_t id) {
  conversion_.missing_cards.NoteWith(conversion_, card, what, id, DeckFieldName(card, field),
                                     kFieldNamesMissing);
}

double ContactPass::SofterScale(const Source& contact, const ContactValues& values,
                                bool scales_each_side) {
  const bool secondary = values.sfs <= values.sfm;
  const double kept = secondary ? values.sfs : values.sfm,
               other = secondary ? values.sfm : values.sfs;
  const std::string_view superseded = secondary ? "LSDYNA_SFM" : "LSDYNA_SFS";
  if (kept == other || !scales_each_side) {
    TakeAsWithoutEffect(contact, {superseded});
    return kept;
  }
  const std::string kept_name = DeckFieldName(contact, secondary ? "LSDYNA_SFS" : "LSDYNA_SFM");
  const std::string other_name = DeckFieldName(contact, superseded);
  conversion_.missing_cards.NoteWith(
      conversion_, contact, other_name, 0,
      Printf("the interface scales the penalties of both sides by one factor, Stfac, which "
             "takes %s %g, where LS-DYNA scales the %s side's by %s %g",
             kept_name.c_str(), kept, secondary ? "main" : "secondary", other_name.c_str(), other),
      kFieldLostChangesModel, "/INTER/" + std::string(values.type), superseded);
  return kept;
}

bool ContactPass::ReferToSide(const Source& card, std::string_view field, const Target& entity,
                              std::string_view attribute, uint32_t id, int side_type) {
  const std::string_view kind = SetKindOf(side_type);
  if (id == 0 || kind.empty()) return false;
  const std::optional<uint32_t> set_id = SideSetId(card, field, id, kind);
  if (set_id) entity.Refer(attribute, "/SET/GENERAL", *set_id);
  return set_id.has_value();
}

Target ContactPass::SideSet(const Source& contact, std::string_view side_name,
                            std::string_view field, uint32_t id, int side_type, bool is_secondary) {
  const std::string title = std::string(side_name) + "_" + contact.title();
  if (id == 0) {
    if (!is_secondary) return {};
    return SetBuilder(conversion_, title).AddAll().set().LogFrom(contact);
  }
  return KindSet(contact, field, side_type, id, title).LogFrom(contact);
}

Target ContactPass::KindSet(const Source& card, std::string_view field, int side_type, uint32_t id,
                            std::string_view title) {
  switch (side_type) {
    case 3:
      if (!conversion_.ConvertedPart(id)) {
        ReportMissing(card, field, "part", id);
        return {};
      }
      return SetBuilder(conversion_, title).Add("PART", conversion_.ConvertedPartIds({id})).set();
    case 5:
      return SetBuilder(conversion_, title).AddAll().set();
    case 6: {
      // Every part but those of a set that is not there is every part.
      SetBuilder all(conversion_, title);
      all.AddAll();
      if (const std::optional<uint32_t> set_id = SideSetId(card, field, id, "*SET_PART"))
        all.Remove("SET", {*set_id});
      return all.set();
    }
    default:
      return {};
  }
}

void ContactPass::SetInterfaceAttributes(const ContactValues& values, const Source& contact,
                                         const Interface& interface) {
  const bool is_airbag = contact.Has(kAirbag);
  const std::string_view type = values.type;
  double fs = contact.Real("LSDYNA_FS"), fd = contact.Real("LSDYNA_FD");
  const double dc = contact.Real("LSDYNA_DC");
  double birth = contact.Real("BT"), death = contact.RealOr("DT", kNeverDies);
  if (death == kNoDeathTime) {
    // This death time makes the birth time stand for birth and death times of its own, which the
    // interface has no place for: it acts from the start, it never dies, and both are told.
    birth = 0;
    death = kNeverDies;
    conversion_.TellFieldNotConverted(contact, "DT");
    conversion_.TellFieldNotConverted(contact, "BT");
  } else {
    birth = std::max(birth, 0.0);
    death = std::abs(death);
  }

  if (fs == kFrictionByDefinition && !ReferToFrictionDefinition(interface, fd)) {
    TellCountedAbout(conversion_, kFrictionDefinitionMissing, contact, "", "contacts");
    fs = fd = 0;
  }

  const bool has_thickness = contact.HasAny(kThicknessContacts);
  // Only this type has the flag of an initial gap from the thicknesses; the others keep theirs.
  if (has_thickness && type == "TYPE25" && (values.sst != 0 || values.mst != 0)) {
    interface.Set("IGAP", 5);
  }
  if (has_thickness) {
    interface.Set("THICK_S", values.sst)
        .Set("THICK_M", values.mst)
        .Set("THICK_S_SCALE", values.sfst)
        .Set("THICK_M_SCALE", values.sfmt);
  }

  // Stiffness factor, gap scale, the gap limits of both sides, and the largest and least gaps.
  double stiffness = values.sfs, gap_scale = values.sfst, secondary_gap = 0.5 * values.sst,
         main_gap = 0.5 * values.sst, gap_bound = 0;
  const bool is_general_type =
      values.soft == kType7 || values.soft == kType11 || values.soft == kType19;
  // Contacts of two sides take the softer side's stiffness and the mean of their gap scales.
  if (contact.HasAny(kTwoSidedContacts)) {
    // A constraint contact takes no penalty in LS-DYNA.
    stiffness =
        SofterScale(contact, values, !contact.keyword().starts_with("*CONTACT_CONSTRAINT_"));
    gap_scale = 0.5 * (values.sfst + values.sfmt);
    main_gap = 0.5 * values.mst;
  } else if (is_airbag) {
  } else if (contact.Has("ERODING_SINGLE_SURFACE") && type == "TYPE7") {
    // SFS scales the penalty of every contact of one surface: it stays the stiffness.
    gap_scale = main_gap = 0;
    gap_bound = 0.5 * values.sst;
  } else if (contact.Has("AUTOMATIC_GENERAL_INTERIOR")) {
    gap_scale = main_gap = 0;
    if (type == "TYPE25" && !is_general_type) interface.Set("Iedge", kEveryEdge);
  } else if (contact.Has("AUTOMATIC_GENERAL")) {
    main_gap = 0;
    if (type != "TYPE25") {
      gap_bound = 0.5 * std::abs(values.sfst * values.sst + values.sfmt * values.mst);
    } else if (!is_general_type) {
      interface.Set("Iedge", 1);
    }
  }
  if (type == "TYPE25") secondary_gap = main_gap = 0;
  // A contact of one surface has no main side whose penalty could be scaled.
  if (stiffness == values.sfs && !contact.HasAny(kTwoSidedContacts))
    TakeAsWithoutEffect(contact, {"LSDYNA_SFM"});
  if (stiffness == 0) TakeAsWithoutEffect(contact, {"LSDYNA_SFS", "LSDYNA_SFM"});

  const double fsf = values.fsf;
  interface.Set("Tstart", birth).Set("Tstop", death).Set("Stfac", stiffness);
  if (type == "TYPE11") {
    // The edge interface holds one coefficient. Without a decay LS-DYNA's friction is the static
    // coefficient at every speed, so the dynamic one changes nothing; with a decay between two
    // coefficients the fall to the dynamic one has no place here.
    interface.Set("Fric", fs == kFrictionByDefinition ? fs : fsf * fs).Set("GAPmin", gap_bound);
    if (dc != 0 && fd != fs && fs != kFrictionByDefinition) {
      TellNotConverted(contact, "LSDYNA_FD");
      TellNotConverted(contact, "LSDYNA_DC");
    } else {
      TakeAsWithoutEffect(contact, {"LSDYNA_FD", "LSDYNA_DC"});
    }
  } else {
    interface.Set("Fric", fsf * fd)
        .Set("C5", fsf * (fs - fd))
        .Set("C6", dc == 0 ? 0.0 : -dc)
        .Set("Ifric", 2);
  }
  if (type == "TYPE7") {
    interface.Set("Fscalegap", gap_scale).Set("Gap_max", gap_bound).Set("GAPmin", gap_bound);
  } else if (type == "TYPE19" || type == "TYPE25") {
    interface.Set("Gap_scale", gap_scale)
        .Set("Gap_max_s", secondary_gap)
        .Set("Gap_max_m", main_gap);
  }

  if (type != "TYPE7") {
    if (contact.Real("SOFSCL") == 0) {
      interface.Set("STFAC_MDT", 0.05);
    } else {
      interface.entity().Compute(contact, "0.5*SOFSCL", "STFAC_MDT");
    }
  }
  if (is_airbag || type == "TYPE25") interface.entity().Copy(contact, "DTSTIF", "DTSTIF");

  SetStiffnessFormulation(values, contact, interface);
}

void ContactPass::SetStiffnessFormulation(const ContactValues& values, const Source& contact,
                                          const Interface& interface) {
  const int soft = values.soft;
  if (contact.HasAny({"AUTOMATIC_SURFACE_TO_SURFACE", "ERODING_SURFACE_TO_SURFACE",
                      "AUTOMATIC_SINGLE_SURFACE", "AUTOMATIC_NODES_TO_SURFACE",
                      "AUTOMATIC_BEAMS_TO_SURFACE", "AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE"})) {
    interface.Set("Istf", 2);
    if (contact.Has("AUTOMATIC_BEAMS_TO_SURFACE"))
      interface.Set("IPSTIF", 1).Set("Iedge", kEveryEdge);
    // The stiffness option counts only where its card is given.
    if (contact.Int("HAS_CARD_A") != 1) return;
    // The forming constraint (4) and the rigid-body treatment (6) have no formulation here.
    if (soft != 0 && soft != 1 && soft != 2) TellNotConverted(contact, "LSDYNA_SOFT");
    if (soft == 1) interface.Set("Istf", 4);
    if (soft == 2) {
      interface.Set("IPSTIF", 1);
      if (ChecksEdges(contact, soft)) interface.Set("Iedge", kEveryEdge);
    }
  } else if (contact.HasAny({"AUTOMATIC_GENERAL", "ERODING_SINGLE_SURFACE",
                             "ERODING_NODES_TO_SURFACE", "NODES_TO_SURFACE"})) {
    interface.Set("Istf", soft >= 1 ? 4 : 2);
    // Every stiffness option from 1 up is the soft constraint's here: the segment-based ones are
    // told.
    if (soft >= 2) TellNotConverted(contact, "LSDYNA_SOFT");
    // The edge checks that DEPTH asks of a segment-based contact: an eroding single surface takes
    // them as the other single surfaces do, and an interior contact takes every edge already; the
    // others have no edge choice of their own to give them.
    if (ChecksEdges(contact, soft)) {
      if (contact.Has("ERODING_SINGLE_SURFACE"))
        interface.Set("Iedge", kEveryEdge);
      else if (!contact.Has("AUTOMATIC_GENERAL_INTERIOR"))
        TellNotConverted(contact, "LSDYNA_DEPTH");
    }
  } else if (contact.Has(kAirbag)) {
    // One side: no thickness of a main side for its scale to scale.
    TakeAsWithoutEffect(contact, {"LSDYNA_SFMT"});
    if (values.type == "TYPE25") {
      interface.Set("Istf", soft == 1 ? 4 : 2);
      if (soft == 2) interface.Set("IPSTIF", 1);
      if (ChecksEdges(contact, soft)) interface.Set("Iedge", kEveryEdge);
      if (soft != 0 && soft != 1 && soft != 2) TellNotConverted(contact, "LSDYNA_SOFT");
      // The penalty interface takes no thickness of the bag's fabric.
      if (values.sst != 0) TellNotConverted(contact, "LSDYNA_SST");
    } else {
      // The bag's interface is a soft constraint: it is this type only by SOFT -19.
      interface.Set("Gapmin", 0.5 * values.sst * values.sfst)
          .Set("Istf", 4)
          .Set("Idel", 2)
          .Set("Ibag", 1)
          .Set("Edge_scale_gap", 0.9);
    }
  }
}

bool ContactPass::ReferToFrictionDefinition(const Interface& interface, double dynamic_friction) {
  // The only definition is the contact's, whichever it names.
  const uint32_t wanted = TruncateToUnsigned(dynamic_friction);
  const uint32_t id = only_friction_.value_or(wanted);
  if (!only_friction_ && !friction_ids_.contains(wanted)) return false;
  interface.entity().Refer("Fric_ID", "/FRICTION", id);
  return true;
}

}  // namespace quarion::sdiD2Q
