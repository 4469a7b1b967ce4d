#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/rigid/passes.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The placeholder mass and inertia of a body whose mass comes from its elements.
constexpr double kNoMass = 1e-20;

/// What the secondary object of a /MERGE/RBODY row is.
constexpr int kRigidBody = 1, kNode = 2, kNodeSet = 3;

bool IsZero(const Triple& vector) { return vector.x == 0 && vector.y == 0 && vector.z == 0; }

void SetPlaceholderMass(const Target& body) {
  body.Set({{"Mass", kNoMass}, {"Jxx", kNoMass}, {"Jyy", kNoMass}, {"Jzz", kNoMass}});
}

/// Three digits that fix the axes of a global constraint code; empty for no code.
std::string_view FixedAxes(int code) {
  constexpr std::string_view kAxes[] = {"", "100", "010", "001", "110", "011", "101", "111"};
  return code >= 0 && code < static_cast<int>(std::size(kAxes)) ? kAxes[code] : "";
}

class RigidPass {
 public:
  explicit RigidPass(Conversion& conversion) : conversion_(conversion) {}

  void ConvertNodalRigidBodies();
  void ConvertRigidMaterials();
  /// LS-DYNA gives the mass, inertia and velocities of a *PART_INERTIA to rigid parts alone: on a
  /// deformable part they mean nothing, and the mesh gives its inertia.
  void TakeInertiaOfDeformablePartsAsWithoutEffect();
  void ConvertExtraNodes();
  void ConvertConstrainedRigidBodies();
  void ConvertWeldSpots();
  /// Last, so that it sees every rigid body.
  void ConvertRigidBodyOutput();

 private:
  /// The node set of a body: its NSID, or else the set of its own id.
  static uint32_t NodeSetIdOf(const Source& body);
  Target FindNodeSet(const Source& body) const;
  /// The main node of a body whose source gives its mass, its inertia and perhaps its velocity.
  void SetRigidBodyInertia(const Source& source, const Target& set, const Target& body);
  void CreateInitialVelocity(const Source& source, std::string_view kind, const Triple& velocity,
                             uint32_t main_node, Target& set);
  /// Centre-of-mass constraints, as a /BCS on the main node.
  void ConvertRigidBodyConstraints(const Source& source, const Target& body);
  void CreateRigidBodySkew(const Source& source, const Target& body);
  /// Adds the node to the body's group, or takes it out, in a group of the body's own where the
  /// group is a set of the deck.
  /// False where the body's set carries the node already and nothing was added.
  bool AddNode(const Source& source, const Target& body, uint32_t node_id, bool removed);
  /// The /RBODY of a rigid part or, failing that, of a nodal rigid body of that id; and whether
  /// its mass is given.
  std::pair<Target, bool> BodyOf(uint32_t part_id);
  /// Tells that the field of a merge names a part that has no rigid body, which `BodyOf` finds.
  void TellNoRigidBody(const Source& source, std::string_view field, uint32_t part_id);
  /// A /MERGE/RBODY of one row: `joined` to the rigid body of the part.
  /// A merge without its body, or without what it joins, is told and not made: `joined_kind` and
  /// `joined_id` name what it joins.
  void CreateMerge(const Source& source, uint32_t part_id, int kind, const Target& joined,
                   std::string_view joined_kind, uint32_t joined_id);
  /// A /MERGE/RBODY of a row for each rigid part of the set that PIDC names, joined to PIDL's.
  void CreateSetMerge(const Source& source);

  /// How a message names the body that the card names by `part_id`: its part, or its nodal rigid
  /// body.
  std::string BodyName(uint32_t part_id);
  /// Whether the merges made so far join the two bodies, by the ids of their /RBODY. A merge of
  /// them would close a loop, which the solver cannot resolve into one main body.
  bool AreJoined(uint32_t body, uint32_t other);
  /// Notes that a merge made from `source` joins the two bodies.
  void NoteJoin(uint32_t body, uint32_t other, const Source& source);
  /// The cards whose merges join the two bodies, each with its line and file.
  std::string JoiningCards(uint32_t body, uint32_t other) const;
  uint32_t RootOf(uint32_t body);

  Conversion& conversion_;
  /// The /RBODY of each rigid part, by the part's id.
  std::unordered_map<uint32_t, Target> rigid_parts_;
  /// The nodal rigid bodies that ask for printed output, in the order of their conversion.
  IdList printed_;
  /// By the id of a /RBODY that a merge of bodies joins, another of its group, up to the group's
  /// own.
  std::unordered_map<uint32_t, uint32_t> joined_to_;
  struct Join {
    uint32_t body;
    uint32_t other;
    Source source;
  };
  /// The merges of bodies made so far, in the order made.
  std::vector<Join> joins_;
};

void RigidPass::ConvertNodalRigidBodies() {
  for (const Source& source : conversion_.SourcesOfFamily("*CONSTRAINED_NODAL_RIGID_BODY")) {
    const Target set = FindNodeSet(source);
    if (!set && source.Id("NSID") != 0) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, SetKindName("*SET_NODE"),
                                                      source.Id("NSID"), "NSID");
      continue;
    }
    // A blank NSID takes the set of the body's own id, which PID gives.
    if (!set) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, SetKindName("*SET_NODE"),
                                                      NodeSetIdOf(source), "PID");
      continue;
    }
    // A body of no node has no place: a PNODE of the deck would be its one node.
    if ((HoldsNothing(conversion_, set) || IsBlockGroupOfLackingNodes(conversion_, set)) &&
        !conversion_.HasGivenNode(source.Id("PNODE"))) {
      TellActingOnNothing(conversion_, source, "/RBODY", set);
      continue;
    }
    const Triple centroid = GetSetCentroid(conversion_, set, source.GetIncludeId());
    TellGroupNodesUnlisted(conversion_, source, source.Id("NSID") != 0 ? "NSID" : "PID", set,
                           "the body carries none of them, and its main node stands at the mean "
                           "of the nodes listed, or at the origin where none is");
    // A body that repeats the id of another takes one that no body of the deck has, and is told
    // with it; references by the id take the first.
    const Target body = conversion_.Convert(
        source, "/RBODY", conversion_.IdIfFree("/RBODY", source.id(), IdGroup::kRigidBody));
    if (!body) continue;
    body.Set({{"TITLE", source.title()}, {"ICOG", 0}});
    // 1 asks for the body's output, and 2 for none; 0 leaves it to the output controls, which
    // ask for none.
    if (source.Int("IPRT") == 1) printed_.push_back(body.id());

    body.Refer("grnd_ID", set);
    // LS-DYNA stops on a system or node that the deck lacks: the body goes without it.
    const bool has_own = HasReferenced(conversion_, source, Key("LSD_CID"));
    const bool has_inertia_system = HasReferenced(conversion_, source, Maybe("CID2"));
    HasReferenced(conversion_, source, {Maybe("NODEID"), Maybe("SPCNID")});
    // A PNODE that the deck lacks is told, and the body goes without it: its main node stands at
    // the centroid, and its group holds no node of that id.
    const uint32_t given_pnode = source.Id("PNODE");
    const bool lacks_pnode = given_pnode != 0 && !conversion_.HasGivenNode(given_pnode);
    if (lacks_pnode)
      conversion_.missing_cards.NoteField(conversion_, source, "node", given_pnode, "PNODE");
    const uint32_t pnode = lacks_pnode ? 0 : given_pnode;
    bool placed_at_pnode = false;
    if (source.Has("INERTIA")) {
      SetRigidBodyInertia(source, set, body);
    } else {
      Triple position = centroid;
      // PNODE may be a node of the block deck.
      if (const auto given = PlacedNodePosition(conversion_, pnode, source.GetIncludeId())) {
        // The same point, within the tolerance of a comparison of points.
        placed_at_pnode = *given == centroid;
        if (placed_at_pnode) position = *given;
      }
      body.Refer("node_ID", conversion_.CreateNode(position));
      SetPlaceholderMass(body);
    }

    const int local_inertia = source.Int(Maybe("IRCS"));
    const uint32_t inertia_system = has_inertia_system ? source.Id(Maybe("CID2")) : 0;
    // The body's own system CID, in which LS-DYNA gives its output and the releases of its nodes,
    // turning with it. The block body has one skew, which the axes of a given inertia take; a
    // given inertia without axes is global, and must not be read in CID.
    const uint32_t own = has_own ? source.Id("LSD_CID") : 0;
    const bool takes_own =
        own != 0 && inertia_system == 0 && local_inertia == 0 && !source.Has("INERTIA");
    if (inertia_system != 0) {
      // The inertia's own system supersedes the axes that the card gives by vectors.
      body.Refer("Skew_ID", "/SKEW", conversion_.ConvertedSystemId(inertia_system));
      TakeAsWithoutEffect(source, {"IRCS", "XL", "YL", "ZL", "XLIP", "YLIP", "ZLIP"});
    } else if (takes_own) {
      body.Refer("Skew_ID", "/SKEW", conversion_.ConvertedSystemId(own));
    } else if (local_inertia != 0) {
      CreateRigidBodySkew(source, body);
    }
    if (own != 0 && !takes_own) conversion_.TellFieldNotConverted(source, "LSD_CID");
    if (source.Has("SPC")) ConvertRigidBodyConstraints(source, body);
    // A PNODE that the set carries, and that does not give the main node its place, adds
    // nothing to the body.
    if (pnode != 0 && !AddNode(source, body, pnode, false) && !placed_at_pnode)
      TakeAsWithoutEffect(source, {"PNODE"});
    conversion_.renumbering.rigid_body_main_nodes[source.id()] = body.Id("node_ID");
  }
}

uint32_t RigidPass::NodeSetIdOf(const Source& body) {
  return body.Id("NSID") != 0 ? body.Id("NSID") : body.id();
}

Target RigidPass::FindNodeSet(const Source& body) const {
  const uint32_t source_id = NodeSetIdOf(body);
  // A set that NSID names may be one of the block deck.
  const auto id = body.Id("NSID") != 0
                      ? FindConvertedSetId(conversion_, "*SET_NODE", source_id)
                      : conversion_.renumbering.FindRenumberedSetId(source_id, "*SET_NODE");
  if (!id) return {};
  // The look-up by the set keyword finds a collected set as well: both are sets of the model.
  const Target set = conversion_.FindTarget("/SET/GENERAL", *id);
  return set ? set : FindBlockGroup(conversion_, "*SET_NODE", *id);
}

void RigidPass::SetRigidBodyInertia(const Source& source, const Target& set, const Target& body) {
  body.Copy(source, {{"TM", "Mass"},
                     {"IXX", "Jxx"},
                     {"IXY", "Jxy"},
                     {"IXZ", "Jxz"},
                     {"IYY", "Jyy"},
                     {"IYZ", "Jyz"},
                     {"IZZ", "Jzz"}});
  body.Set("ICOG", 4);
  Triple position;
  // A nodal body whose node the deck lacks, which is told, takes the centre that its card gives.
  const uint32_t node = source.Id("NODEID");
  const bool is_nodal = source.Has("*CONSTRAINED_NODAL_RIGID_BODY");
  if (const auto given = PlacedNodePosition(conversion_, node, source.GetIncludeId());
      node != 0 && (!is_nodal || given)) {
    // The node's place supersedes the centre of mass that the card gives by coordinates; it may
    // be a node of the block deck.
    position = given.value_or(Triple());
    TakeAsWithoutEffect(source, {"XC", "YC", "ZC"});
  } else if (const Triple centre = source.Vector("XC", "YC", "ZC"); IsZero(centre)) {
    body.Set("ICOG", 1);
    position = GetSetCentroid(conversion_, set, source.GetIncludeId());
  } else {
    position = centre;
  }
  const Target main = conversion_.CreateNode(position);
  // The main node is never one of the nodes that it carries, which a set of every node would make
  // it.
  const IdList carried = GetSetNodeIds(conversion_, set);
  if (std::ranges::binary_search(carried, main.id())) AddNode(source, body, main.id(), true);
  body.Refer("node_ID", main);

  Target velocity_set;
  CreateInitialVelocity(source, "TRA", source.Vector("VTX", "VTY", "VTZ"), main.id(), velocity_set);
  CreateInitialVelocity(source, "ROT", source.Vector("VRX", "VRY", "VRZ"), main.id(), velocity_set);
}

void RigidPass::CreateInitialVelocity(const Source& source, std::string_view kind,
                                      const Triple& velocity, uint32_t main_node, Target& set) {
  if (IsZero(velocity)) return;
  const Target initial = conversion_.Create("/INIVEL/" + std::string(kind), "",
                                            conversion_.GetNewId(IdGroup::kInitialVelocity));
  initial.SetVector("Vx", "Vy", "Vz", velocity)
      .Set({{"displayname", source.title()}, {"qrn_inivel_type", kind}});
  if (!set) set = SetBuilder(conversion_, source.title()).Add("NODE", {main_node}).set();
  initial.Refer("Gnod_id", set).LogFrom(source);
}

void RigidPass::ConvertRigidBodyConstraints(const Source& source, const Target& body) {
  const uint32_t main = body.Id("node_ID");
  if (main == 0) return;
  const double mode = source.Real("CMO");
  const bool is_material = source.Has("MAT_");
  const auto code_of = [&](const char* name) {
    return is_material ? TruncateToInt(source.Real(name)) : source.Int(name);
  };
  std::string code;
  uint32_t skew = 0;
  if (mode == 1) {
    const std::string_view translations = FixedAxes(code_of("CON1"));
    const std::string_view rotations = FixedAxes(code_of("CON2"));
    if (!translations.empty() || !rotations.empty()) {
      code = std::string(translations.empty() ? "000" : translations) +
             std::string(rotations.empty() ? "000" : rotations);
    }
  } else if (mode == -1) {
    skew = static_cast<uint32_t>(std::max(0, code_of("CON1")));
    code = Printf("%06d", std::max(0, code_of("CON2")));
  }
  if (code.size() != 6) return;
  // Without its system the constraint would hold other directions: the body goes without it.
  if (skew != 0 && !conversion_.ConvertedSystem(skew)) {
    conversion_.missing_cards.NoteField(conversion_, source, "coordinate system", skew, "CON1");
    return;
  }

  const Target bcs =
      conversion_.Create("/BCS", "", conversion_.GetNewId(IdGroup::kBoundaryCondition));
  bcs.Set("displayname", "BCS_RIGID_" + code);
  if (skew != 0) bcs.Refer("skew_ID", "/SKEW", conversion_.ConvertedSystemId(skew));
  for (size_t axis = 0; axis < code.size(); ++axis) {
    // A digit other than 1 leaves the direction free.
    bcs.Set("dof" + std::to_string(axis + 1), code[axis] == '1' ? 1 : 0);
  }
  const Target set = SetBuilder(conversion_, "SET_GEN_BCS_RIGID_" + code).Add("NODE", {main}).set();
  bcs.Refer("grnod_ID", set).LogFrom(source);
}

void RigidPass::CreateRigidBodySkew(const Source& source, const Target& body) {
  const Triple x = source.Vector("XL", "YL", "ZL"),
               in_plane = source.Vector("XLIP", "YLIP", "ZLIP");
  const Triple z = CrossProduct(x, in_plane), y = CrossProduct(z, x);
  // x along XL, y toward XLIP: z completes them, reversed where the file is mirrored.
  const Frame frame =
      HeldByFile(conversion_, {{}, x, y, z}, source.GetIncludeId(), CompletedAxis::kZ);
  const Target skew = conversion_.Create("/SKEW/FIX");
  if (!skew) return;
  skew.SetVector("Ox", "Oy", "Oz", {})
      .SetVector("X1", "Y1", "Z1", frame.y)
      .SetVector("X2", "Y2", "Z2", frame.z)
      .Set("titlestr", source.title())
      .LogFrom(source);
  body.Refer("Skew_ID", skew);
}

bool RigidPass::AddNode(const Source& source, const Target& body, uint32_t node_id, bool removed) {
  const Target group = body.Ref("grnd_ID");
  if (!removed && std::ranges::binary_search(GetSetNodeIds(conversion_, group), node_id))
    return false;
  const Target set =
      OwnSet(conversion_, group, "SET_GEN_RBODY_" + std::to_string(body.id()), source);
  body.Refer("grnd_ID", set);
  SetBuilder clauses(set);
  if (removed) {
    clauses.Remove("NODE", {node_id});
  } else {
    clauses.Add("NODE", {node_id});
  }
  return true;
}

void RigidPass::TakeInertiaOfDeformablePartsAsWithoutEffect() {
  for (const Source& part : conversion_.Sources("*PART")) {
    if (!part.Has("INERTIA") || IsRigidMaterial(part.Ref("MID").keyword())) continue;
    TakeAsWithoutEffect(part, {"XC",  "YC",  "ZC",  "TM",  "IRCS", "NODEID", "IXX",  "IXY",
                               "IXZ", "IYY", "IYZ", "IZZ", "VTX",  "VTY",    "VTZ",  "VRX",
                               "VRY", "VRZ", "XL",  "YL",  "ZL",   "XLIP",   "YLIP", "ZLIP"});
  }
}

void RigidPass::ConvertRigidMaterials() {
  TakeInertiaOfDeformablePartsAsWithoutEffect();
  // Most models have no rigid material, and the walk below would read every part and its material
  // for none: the walk by keyword reads no material of another keyword.
  if (conversion_.Sources("*MAT_RIGID").empty() && conversion_.Sources("*MAT_020").empty()) return;
  // The parts of each rigid material, in the order of the deck.
  std::map<uint32_t, std::vector<Source>> parts_of;
  for (const Source& part : conversion_.Sources("*PART")) {
    if (!forms::kPart.Takes(part.keyword())) continue;
    if (part.Has("COMPOSITE")) continue;  // its plies are shells of their own materials
    const Source material = part.Ref("MID");
    if (IsRigidMaterial(material.keyword())) parts_of[material.id()].push_back(part);
  }
  for (const auto& [material_id, parts] : parts_of) {
    const Source material = parts.front().Ref("MID");
    const double mode = material.Real("CMO");
    // The centre of mass is free (0), or held in global (1) or local (-1) axes.
    if (mode != 0 && mode != 1 && mode != -1) conversion_.TellFieldNotConverted(material, "CMO");
    for (const Source& part : parts) {
      // A later card of an id that the deck repeats, told as such, holds none of its elements.
      if (!conversion_.HoldsElementsOfItsId(part)) continue;
      conversion_.SetCurrentInclude(part);
      const std::string pid = std::to_string(part.id());
      const Target set = SetBuilder(conversion_, "SET_GEN_RIGID_PART" + pid)
                             .Add("PART", conversion_.ConvertedPartIds({part.id()}))
                             .set();
      const std::string name = "rigid_PART_" + pid;
      const Target body = conversion_.Create("/RBODY", name);
      body.Set({{"TITLE", name}, {"ICOG", 1}}).Refer("grnd_ID", set);
      const bool has_inertia = part.Int(Maybe("HAS_INERTIA")) != 0 || part.Has("INERTIA");
      if (has_inertia) {
        SetRigidBodyInertia(part, set, body);
      } else {
        body.Refer("node_ID",
                   conversion_.CreateNode(GetPartCentroid(conversion_, part, part.GetIncludeId())));
        SetPlaceholderMass(body);
      }
      // Local axes are those of a system, when the card names one, or of the card's own vectors.
      // A system that the deck lacks is told as such, and the body keeps global axes.
      const int local_inertia = part.Int(Maybe("IRCS"));
      if (const uint32_t system = part.Id(Maybe("CID")); system != 0) {
        if (conversion_.ConvertedSystem(system))
          body.Refer("Skew_ID", "/SKEW", conversion_.ConvertedSystemId(system));
        // The system supersedes the vectors, which the card leaves blank with one.
        TakeAsWithoutEffect(part, {"XL", "YL", "ZL", "XLIP", "YLIP", "ZLIP"});
      } else if (local_inertia != 0) {
        // An inertia given in local axes of the part's own card.
        CreateRigidBodySkew(part, body);
      }
      if (mode == 1 || mode == -1) ConvertRigidBodyConstraints(material, body);
      conversion_.renumbering.rigid_body_main_nodes[part.id()] = body.Id("node_ID");
      rigid_parts_[part.id()] = body;
      set.LogFrom(material);
      body.LogFrom(material);
      // The mapping names the part whose inertia the body holds.
      if (has_inertia) conversion_.log.AddSource(body, part.GetHandle());
    }
  }
}

std::pair<Target, bool> RigidPass::BodyOf(uint32_t part_id) {
  if (const auto found = rigid_parts_.find(part_id); found != rigid_parts_.end()) {
    const Source part = conversion_.FindSource("*PART", part_id);
    return {found->second, part.Int(Maybe("HAS_INERTIA")) != 0 || part.Has("INERTIA")};
  }
  // A nodal rigid body keeps its id.
  const Target body = conversion_.FindTarget("/RBODY", part_id);
  const Source origin = conversion_.OriginOf(body);
  if (!origin.Has("*CONSTRAINED_NODAL_RIGID_BODY")) return {};
  return {body, origin.Has("INERTIA")};
}

void RigidPass::TellNoRigidBody(const Source& source, std::string_view field, uint32_t part_id) {
  if (!HasNamedRigidPart(conversion_, source, part_id, field)) return;
  // A part of the block deck is told as such, as every card that takes a rigid body tells it.
  if (!conversion_.FindSource("*PART", part_id) && IsInBlockDeck(conversion_, "*PART", part_id)) {
    return conversion_.missing_cards.NoteBecause(conversion_, source,
                                                 "%s names part %u, which is %s", field, part_id,
                                                 WhyNoRigidBody(conversion_, part_id));
  }
  conversion_.missing_cards.NoteBecause(
      conversion_, source,
      "%s names %u, which is neither a rigid part nor a *CONSTRAINED_NODAL_RIGID_BODY", field,
      part_id);
}

std::string RigidPass::BodyName(uint32_t part_id) {
  if (rigid_parts_.contains(part_id))
    return EntityName(conversion_.FindSource("*PART", part_id), "part");
  return EntityName(conversion_.OriginOf(conversion_.FindTarget("/RBODY", part_id)));
}

uint32_t RigidPass::RootOf(uint32_t body) {
  uint32_t root = body;
  for (auto up = joined_to_.find(root); up != joined_to_.end(); up = joined_to_.find(root))
    root = up->second;
  // Each body on the way now points at the group's own, so that chains stay short.
  for (auto up = joined_to_.find(body); up != joined_to_.end() && up->second != root;
       up = joined_to_.find(body)) {
    body = std::exchange(up->second, root);
  }
  return root;
}

bool RigidPass::AreJoined(uint32_t body, uint32_t other) { return RootOf(body) == RootOf(other); }

void RigidPass::NoteJoin(uint32_t body, uint32_t other, const Source& source) {
  const uint32_t root = RootOf(body), other_root = RootOf(other);
  if (root != other_root) joined_to_[other_root] = root;
  joins_.push_back({body, other, source});
}

std::string RigidPass::JoiningCards(uint32_t body, uint32_t other) const {
  // Loops are refused, so the merges form a tree and one path joins the two: a search from
  // `body` finds it. This runs only for a merge that is refused.
  std::unordered_map<uint32_t, size_t> reached_by;  // by body, the join that reached it
  std::deque<uint32_t> next{body};
  reached_by.emplace(body, joins_.size());
  while (!next.empty() && !reached_by.contains(other)) {
    const uint32_t at = next.front();
    next.pop_front();
    for (size_t i = 0; i < joins_.size(); ++i) {
      const Join& join = joins_[i];
      const uint32_t far = join.body == at ? join.other : join.other == at ? join.body : at;
      if (far != at && reached_by.emplace(far, i).second) next.push_back(far);
    }
  }
  std::vector<std::string> cards;
  for (uint32_t at = other; reached_by.contains(at) && reached_by.at(at) != joins_.size();) {
    const Join& join = joins_[reached_by.at(at)];
    const CardPlace place = conversion_.PlaceOf(join.source);
    cards.push_back(Printf("%s at line %u of %s", EntityName(join.source), place.line, place.file));
    at = join.body == at ? join.other : join.body;
  }
  std::string text;
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
    if (!text.empty()) text += card + 1 == cards.rend() ? " and " : ", ";
    text += *card;
  }
  return text;
}

void RigidPass::CreateMerge(const Source& source, uint32_t part_id, int kind, const Target& joined,
                            std::string_view joined_kind, uint32_t joined_id) {
  constexpr std::string_view kJoinedTypes[] = {"", "/RIGIDBODY", "/NODE", "/SETS/SET"};
  const auto [body, has_inertia] = BodyOf(part_id);
  // A merge without its body, or without what it joins, would join nothing. A body that is there
  // but not rigid has no counterpart.
  if (!body) {
    TellNoRigidBody(source, joined_kind == "body" ? "PIDL" : "PID", part_id);
    return;
  }
  if (!joined && joined_kind == "body") {
    TellNoRigidBody(source, "PIDC", joined_id);
    return;
  }
  if (!joined) {
    // What a card of extra nodes joins: its node set, or its node.
    if (joined_kind == "set") {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, SetKindName("*SET_NODE"),
                                                      joined_id, "NSID");
    } else {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, joined_kind, joined_id,
                                                      "NID");
    }
    return;
  }
  if (kind == kRigidBody && joined.id() == body.id()) {
    const std::string why = Printf(
        "PIDL and PIDC both name %s, and a rigid body is not joined to itself", BodyName(part_id));
    TellCountedAbout(conversion_, kJoinsNothing, source, why, "merges", why);
    return;
  }
  if (kind == kRigidBody && AreJoined(body.id(), joined.id())) {
    const std::string why =
        Printf("PIDL's %s and PIDC's %s are one body already, through %s", BodyName(part_id),
               BodyName(joined_id), JoiningCards(body.id(), joined.id()));
    TellCountedAbout(conversion_, kJoinsNothing, source, why, "merges", why);
    return;
  }
  // IFLAG 1 adds what is joined to the inertia that the main body is given; a body that is given
  // none takes it in whatever IFLAG says.
  const bool keeps_inertia = source.Int("IFLAG") == 0 && has_inertia;
  const uint32_t id = conversion_.IdIfFree("/MERGE/RBODY", source.id(), IdGroup::kMerge);
  const Target merge = conversion_.Convert(source, "/MERGE/RBODY", id);
  merge.SetCount("NB_SUBOBJVE", 1)
      .Set({{At("M_type", 0), 1},
            {At("S_type", 0), kind},
            {At("Iflag", 0), keeps_inertia ? 1 : 2},
            {"Secon_ID_type", kJoinedTypes[kind]}})
      .Refer(At("Main_ID", 0), body)
      .Refer(At("Secon_ID", 0), joined);
  if (kind == kRigidBody) NoteJoin(body.id(), joined.id(), source);
}

void RigidPass::CreateSetMerge(const Source& source) {
  const uint32_t set_id = source.Id("PIDC");
  // A part set of the deck, or a set or group of parts of the block deck.
  const Target set = FindConvertedSet(conversion_, "*SET_PART", set_id);
  const auto [body, has_inertia] = BodyOf(source.Id("PIDL"));
  if (!body || !set) {
    if (body) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, SetKindName("*SET_PART"),
                                                      set_id, "PIDC");
    } else {
      TellNoRigidBody(source, "PIDL", source.Id("PIDL"));
    }
    return;
  }
  // The bodies of the set's rigid parts, in the order of the parts' ids; a part that is not rigid
  // has none to join.
  const IdList parts =
      GetSetPartIds(conversion_, set, {source, kBoxesNotTaken, "the rigid body takes", "PIDC"});
  std::map<uint32_t, Target> joined;
  std::map<uint32_t, uint32_t> part_ids;  // by converted part id, the deck's
  for (const auto& [part_id, part_body] : rigid_parts_) {
    if (part_body.id() != body.id() &&
        std::ranges::binary_search(parts, conversion_.ConvertedPartId(part_id))) {
      joined.emplace(conversion_.ConvertedPartId(part_id), part_body);
      part_ids.emplace(conversion_.ConvertedPartId(part_id), part_id);
    }
  }
  // A nodal rigid body, which LS-DYNA numbers among the parts, joins by its id: the deck's list
  // names it, where the group of parts that the set became holds parts alone.
  IdList listed_ids;
  for (const Source& piece : GetSetPieces(conversion_, "*SET_PART", set_id)) {
    const IdList of_piece = piece.Ids(Maybe("ids"));
    listed_ids.insert(listed_ids.end(), of_piece.begin(), of_piece.end());
  }
  for (const uint32_t listed : listed_ids) {
    if (const Target nodal = BodyOfNodalRigidBody(conversion_, listed);
        nodal && nodal.id() != body.id()) {
      joined.emplace(listed, nodal);
      part_ids.emplace(listed, listed);
    }
  }
  // A part of no body is left out of a merge that others join; with none, nothing is merged. A
  // part of the deck is told by what it is, one not rigid or one that made no body.
  const Message missing = joined.empty() ? kMissingNotConverted : kReferenceMissing;
  const std::string main_name = BodyName(source.Id("PIDL"));
  std::vector<std::string> not_rigid;
  for (const uint32_t part : parts) {
    if (joined.contains(part) || conversion_.ConvertedPartId(source.Id("PIDL")) == part) continue;
    const Source deck_part = conversion_.OriginOf(conversion_.FindTarget("/PART", part));
    if (!deck_part || deck_part.keyword() != "*PART") {
      // Told once for the merges of the keyword, each with every such part.
      TellCountedAbout(conversion_, missing, source, Printf("body %u", part), "merges", "body",
                       static_cast<int32_t>(part));
      continue;
    }
    const std::string name = EntityName(deck_part, "part");
    const std::string_view why = WhyNoRigidBody(conversion_, deck_part.id());
    if (joined.empty()) {
      not_rigid.push_back(Printf("%s is %s", name, why));
    } else {
      const std::string part_why = Printf("%s of PIDC's part set %u is %s", name, set_id, why);
      TellCountedAbout(conversion_, kPartOfSetNotMerged, source, part_why, "merges", part_why);
    }
  }
  if (joined.empty()) {
    // Parts given by a box are told as such, with the body taking none of them: the set may hold
    // rigid parts there, which it does not list.
    const bool by_box =
        SelectsByBox(conversion_, set) || !WhyGroupPartsUnlisted(conversion_, set).empty();
    if (!not_rigid.empty()) {
      std::string why;
      for (const std::string& part : not_rigid) why += (why.empty() ? "" : ", ") + part;
      conversion_.missing_cards.NoteBecause(
          conversion_, source, "PIDC's part set %u %s no rigid part but PIDL's %s: %s", set_id,
          by_box ? "lists, beside those that a box gives," : "holds", main_name.c_str(),
          why.c_str());
    } else if (by_box) {
      conversion_.log.MarkTold(source.GetHandle());
    } else if (!conversion_.log.IsTold(source.GetHandle())) {
      const std::string why =
          Printf("PIDC's part set %u holds no rigid part but PIDL's %s", set_id, main_name);
      TellCountedAbout(conversion_, kJoinsNothing, source, why, "merges", why);
    }
    return;
  }
  // A body that earlier merges, or earlier rows, join to PIDL's already would close a loop.
  std::vector<Target> rows;
  std::vector<std::string> left_out;
  for (const auto& [part, part_body] : joined) {
    if (AreJoined(body.id(), part_body.id())) {
      left_out.push_back(Printf(
          "%s of PIDC's part set %u is one body with PIDL's %s already, "
          "through %s",
          BodyName(part_ids.at(part)), set_id, main_name, JoiningCards(body.id(), part_body.id())));
      continue;
    }
    rows.push_back(part_body);
    NoteJoin(body.id(), part_body.id(), source);
  }
  if (rows.empty()) {
    std::string why;
    for (const std::string& part : left_out) why += (why.empty() ? "" : "; ") + part;
    TellCountedAbout(conversion_, kJoinsNothing, source, why, "merges", why);
    return;
  }
  for (const std::string& part : left_out)
    TellCountedAbout(conversion_, kLeftOutOfMerge, source, part, "merges", part);
  const uint32_t id = conversion_.IdIfFree("/MERGE/RBODY", source.id(), IdGroup::kMerge);
  const Target merge = conversion_.Convert(source, "/MERGE/RBODY", id);
  merge.SetCount("NB_SUBOBJVE", rows.size()).Set("Secon_ID_type", "/RIGIDBODY");
  const int flag = has_inertia && source.Int("IFLAG") == 0 ? 1 : 2;
  for (size_t row = 0; row < rows.size(); ++row) {
    merge.Set({{At("M_type", row), 1}, {At("S_type", row), kRigidBody}, {At("Iflag", row), flag}})
        .Refer(At("Main_ID", row), body)
        .Refer(At("Secon_ID", row), rows[row]);
  }
}

void RigidPass::ConvertExtraNodes() {
  for (const Source& source : conversion_.SourcesOfFamily("*CONSTRAINED_EXTRA_NODES")) {
    if (source.Has("SET")) {
      const Target set = FindNodeSet(source);
      if (HoldsNothing(conversion_, set) || IsBlockGroupOfLackingNodes(conversion_, set)) {
        TellActingOnNothing(conversion_, source, "/MERGE/RBODY", set);
        continue;
      }
      CreateMerge(source, source.Id("PID"), kNodeSet, set, "set", NodeSetIdOf(source));
    } else {
      const uint32_t node = source.Id("NID");
      CreateMerge(source, source.Id("PID"), kNode,
                  conversion_.HasGivenNode(node) ? conversion_.FindTarget("/NODE", node) : Target(),
                  "node", node);
    }
  }
}

void RigidPass::ConvertConstrainedRigidBodies() {
  for (const Source& source : conversion_.SourcesOfFamily("*CONSTRAINED_RIGID_BODIES")) {
    if (source.base_keyword() == "*CONSTRAINED_RIGID_BODIES_SET") {
      CreateSetMerge(source);
      continue;
    }
    CreateMerge(source, source.Id("PIDL"), kRigidBody, BodyOf(source.Id("PIDC")).first, "body",
                source.Id("PIDC"));
  }
}

void RigidPass::ConvertWeldSpots() {
  for (const Source& source : conversion_.SourcesOfFamily("*CONSTRAINED_GENERALIZED_WELD_SPOT")) {
    // A weld without its nodes holds nothing together.
    const uint32_t nodes = source.Id("NSID");
    // A node set of the deck, or a set or group of the block deck.
    const Target set = FindConvertedSet(conversion_, "*SET_NODE", nodes);
    if (nodes == 0) {
      TellNoNodeSet(conversion_, source);
      continue;
    }
    if (!set) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, source, SetKindName("*SET_NODE"),
                                                      nodes, "NSID");
      continue;
    }
    if (HoldsNothing(conversion_, set) || IsBlockGroupOfLackingNodes(conversion_, set)) {
      TellActingOnNothing(conversion_, source, "/RBODY", set);
      continue;
    }
    const uint32_t id = conversion_.FindTarget("/RBODY", source.id()) ? 0 : source.id();
    const Target body = conversion_.Convert(source, "/RBODY", id);
    if (!body) continue;
    // The failure's system is not converted; one that the deck lacks is told as LS-DYNA stops.
    HasReferenced(conversion_, source, Maybe("CID"));
    TellGroupNodesUnlisted(conversion_, source, "NSID", set,
                           "the weld holds none of them, and its main node stands at the mean of "
                           "the nodes listed, or at the origin where none is");
    body.Refer("node_ID",
               conversion_.CreateNode(GetSetCentroid(conversion_, set, source.GetIncludeId())))
        .Refer("grnd_ID", set)
        .Set({{"TITLE", source.title()}, {"Ifail", 1}})
        .Copy(source, {{"SN", "FN"}, {"SS", "FT"}, {"N", "expN"}, {"M", "expT"}});
    SetPlaceholderMass(body);
  }
}

void RigidPass::ConvertRigidBodyOutput() {
  // A rigid-body output request covers every rigid body, those of the block model included;
  // without one, the nodal rigid bodies that ask for print output.
  Source request;
  for (const Source& card : conversion_.Sources("*DATABASE_RBDOUT")) {
    request = card;
    break;
  }
  IdList bodies;
  if (request) {
    for (const Target& body : conversion_.Targets("/RBODY")) bodies.push_back(body.id());
  }
  const bool requested = !bodies.empty();
  if (!requested) bodies = printed_;
  if (bodies.empty()) return;
  const Target history = conversion_.Create("/TH/RBODY", "TH-RBODY");
  if (!history) return;
  history.SetCount("Number_Of_Variables", 1)
      .Set("var", sdiStringList{"DEF"})
      .SetCount("idsmax", bodies.size())
      .ReferAll("Obj", "/RBODY", std::move(bodies));
  if (requested) history.LogFrom(request);
}

}  // namespace

void ConvertRigidBodies(Conversion& conversion) {
  RigidPass pass(conversion);
  pass.ConvertNodalRigidBodies();
  pass.ConvertRigidMaterials();
  pass.ConvertExtraNodes();
  pass.ConvertConstrainedRigidBodies();
  pass.ConvertWeldSpots();
  pass.ConvertRigidBodyOutput();
}

}  // namespace quarion::sdiD2Q
