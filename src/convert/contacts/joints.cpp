#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/contacts/joint_stiffness.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Which of a joint's nodes its spring takes, in order.
enum class SpringNodes { kTwo, kThree, kLocking, kUniversal };

/// Which of a joint's nodes come in pairs that lie at one point, one node on each body: N3 and N4
/// of the joints that take them but the universal one, and N5 and N6 of the translational and
/// locking joints, the only ones that take those two.
enum class Pairs { kNone, kThirdAndFourth, kAll };

struct JointKind {
  std::string_view word;
  /// The joint's keyword without its options.
  std::string_view keyword;
  std::string_view title;
  int type;
  SpringNodes nodes;
  Pairs pairs;
};

/// Tried in this order: the first word that the keyword contains decides.
constexpr JointKind kJointKinds[] = {
    {"CYL", "*CONSTRAINED_JOINT_CYLINDRICAL", "CONSTRAINED_JOINT_CYLINDRICAL", 3,
     SpringNodes::kThree, Pairs::kThirdAndFourth},
    {"LOCK", "*CONSTRAINED_JOINT_LOCKING", "CONSTRAINED_JOINT_LOCKING", 8, SpringNodes::kLocking,
     Pairs::kAll},
    {"REVOLUTE", "*CONSTRAINED_JOINT_REVOLUTE", "CONSTRAINED_JOINT_REVOLUTE", 2,
     SpringNodes::kThree, Pairs::kThirdAndFourth},
    {"SPHER", "*CONSTRAINED_JOINT_SPHERICAL", "CONSTRAINED_JOINT_SPHERICAL", 1, SpringNodes::kTwo,
     Pairs::kNone},
    {"TRANS", "*CONSTRAINED_JOINT_TRANSLATIONAL", "CONSTRAINED_JOINT_TRANSLATIONAL", 6,
     SpringNodes::kThree, Pairs::kAll},
    {"UNIV", "*CONSTRAINED_JOINT_UNIVERSAL", "CONSTRAINED_JOINT_UNIVERSAL", 5,
     SpringNodes::kUniversal, Pairs::kNone},
    {"PLAN", "*CONSTRAINED_JOINT_PLANAR", "CONSTRAINED_JOINT_PLANAR", 4, SpringNodes::kThree,
     Pairs::kThirdAndFourth},
};

/// The options that a joint of one of these kinds may carry.
constexpr std::string_view kJointOptions[] = {"LOCAL", "FAILURE"};

/// The kind of a joint keyword, or null. Only the seven joints themselves with their options are
/// kinds: a motor, a joint given by coordinates or a stiffness is none, although its name holds
/// the word of one (*CONSTRAINED_JOINT_TRANSLATIONAL_MOTOR).
const JointKind* FindJointKind(std::string_view keyword) {
  const bool is_joint = std::ranges::any_of(kJointKinds, [&](const JointKind& kind) {
    return IsFormOf(keyword, kind.keyword, kJointOptions);
  });
  if (!is_joint) return nullptr;
  const auto kind = std::ranges::find_if(
      kJointKinds, [&](const JointKind& candidate) { return Contains(keyword, candidate.word); });
  return kind == std::end(kJointKinds) ? nullptr : &*kind;
}

/// The scale of the stiffness that holds a joint together, where the joint gives none. A deck's
/// 0.0, which pre-processors write into fields they leave unused, stands for it too.
constexpr double kDefaultStiffnessScale = 1.0;

constexpr bool IsValidNode(uint32_t id) { return id != 0 && id != 0xFFFFFFFF; }

/// A joint's nodes come in pairs that lie at one point, one node on each body: N1 and N2, N3 and
/// N4 (but for a universal joint), N5 and N6. The spring takes the first body's node of a pair, or
/// the second's where the first is left blank. The places of the nodes it takes, in order.
std::vector<size_t> SpringPlacesOf(SpringNodes form, const std::array<uint32_t, 6>& n) {
  const auto of_pair = [&](size_t first) {
    return n[first] == 0 && IsValidNode(n[first + 1]) ? first + 1 : first;
  };
  switch (form) {
    case SpringNodes::kTwo:
      return {0, 1};
    case SpringNodes::kThree:
      return {0, 1, of_pair(2)};
    case SpringNodes::kLocking:
      return {0, 1, of_pair(2), of_pair(4)};
    case SpringNodes::kUniversal:
      return {0, 1, 2, 3};
  }
  return {};
}

IdList SpringNodesOf(SpringNodes form, const std::array<uint32_t, 6>& n) {
  IdList nodes;
  for (const size_t place : SpringPlacesOf(form, n)) nodes.push_back(n[place]);
  return nodes;
}

std::array<uint32_t, 6> NodesOf(const Source& joint) {
  return {joint.Id("N1"), joint.Id("N2"), joint.Id("N3"),
          joint.Id("N4"), joint.Id("N5"), joint.Id("N6")};
}

/// The failure card of a joint: a time and the limits of the forces and moments, in CID. The
/// block joint property has no place for them.
constexpr const char* kFailureLimits[] = {"TFAIL", "NXX", "NYY", "NZZ", "MXX", "MYY", "MZZ"};
/// A failure time or limit from which on a deck means "never".
constexpr double kNeverMet = 1e20;

/// A joint's nodes, by place, as the deck names them.
constexpr const char* kNodeNames[] = {"N1", "N2", "N3", "N4", "N5", "N6"};

/// Why the spring of a joint would lack a node that gives it an axis or a direction, or empty
/// where it lacks none. The spring of a cylindrical, revolute, translational or planar joint takes
/// N3 or, where N3 is blank, N4; that of a locking joint N5 or N6 besides; a universal joint's
/// takes both N3 and N4, the axes of its cross on the first body and on the second. A spherical
/// joint has no axis.
std::string WhyItLacksADirection(SpringNodes form, const std::array<uint32_t, 6>& n) {
  const bool has_axis = form != SpringNodes::kTwo;
  if (has_axis && n[2] == 0 && !IsValidNode(n[3]))
    return "N3 and N4 name no node, and the joint would have no axis";
  if (form == SpringNodes::kLocking && n[4] == 0 && !IsValidNode(n[5]))
    return "N5 and N6 name no node, and the joint would have no second direction";
  if (form == SpringNodes::kUniversal && n[2] == 0)
    return "N3 is blank, and the joint would have no axis on the first body";
  if (form == SpringNodes::kUniversal && n[3] == 0)
    return "N4 is blank, and the joint would have no axis on the second body";
  return {};
}

/// Two nodes of a pair lie at one point where they are no farther apart than this share of the
/// joint's size: coordinates written with six or more digits meet it.
constexpr double kCoincidence = 1e-6;

/// Where the solver places a node of the joint, in the joint's own file: a node of a transformed
/// include lies where its FCTLEN and TRANID put it.
std::optional<Triple> JointNodePosition(Conversion& conversion, const Source& joint,
                                        uint32_t node) {
  return PlacedNodePosition(conversion, node, joint.GetIncludeId());
}

/// The largest distance between two of the nodes that the spring takes: the joint's size.
double SpringSize(Conversion& conversion, const Source& joint, const IdList& nodes) {
  std::vector<Triple> at;
  for (const uint32_t node : nodes) {
    if (const auto found = JointNodePosition(conversion, joint, node)) at.push_back(*found);
  }
  double size = 0;
  for (size_t i = 0; i < at.size(); ++i) {
    for (size_t j = i + 1; j < at.size(); ++j) size = std::max(size, VectorLength(at[j] - at[i]));
  }
  return size;
}

/// Tells that the joint's node `field` lies `apart` from the other of its pair, and what the spring
/// takes of them (200050): once for the joints of its keyword and that field, at the deck's first,
/// the others in the roll with their own nodes, and what their springs take where `taken` varies
/// from one joint to the next.
void TellNodesApart(Conversion& conversion, const Source& joint, const char* field,
                    const std::string& apart, const std::string& taken, bool is_taken_own) {
  conversion.TellCounted(
      kFieldLostChangesModel, joint,
      {.cause = is_taken_own ? apart + "; " + taken : apart,
       .whom = {},
       .field = field,
       .tell =
           [&conversion, joint, field, apart, taken](const std::string&) {
             const FieldsWorded fields = WordFields(joint, field);
             conversion.ReportOn(
                 joint, kFieldLostChangesModel, EntityName(joint), fields.are, fields.it,
                 apart + ", where LS-DYNA's joint holds the two together; " + taken);
           }},
      "joints");
}

/// Tells N1 and N2, the pair of every joint, where they do not lie at one point: LS-DYNA's joint
/// holds the two together, while the spring takes both and joins them where they lie. `size` is
/// the joint's, which N1 and N2 may alone make when they are far apart: the nodes' distance from
/// the origin scales what lies at one point as well, as their coordinates are written to a share
/// of it, and so does the model's size, which judges a joint at the origin as one elsewhere.
/// Only joints whose N1 and N2 name nodes that the model has come here.
void TellFirstPairApart(Conversion& conversion, const Source& joint,
                        const std::array<uint32_t, 6>& n, double size) {
  // Either may be a node of the block deck.
  const auto a = JointNodePosition(conversion, joint, n[0]);
  const auto b = JointNodePosition(conversion, joint, n[1]);
  if (!a || !b) return;
  const double apart = VectorLength(*b - *a);
  const double scale = std::max({size, VectorLength(*a), VectorLength(*b)});
  // The model's size is taken only for a pair that its own scale finds apart.
  if (apart <= kCoincidence * scale || apart <= kCoincidence * conversion.ModelSize()) return;
  TellNodesApart(conversion, joint, kNodeNames[1],
                 Printf("node %d (%s) lies %g from node %d (%s)", n[1], kNodeNames[1], apart, n[0],
                        kNodeNames[0]),
                 "the joint's /SPRING takes both and joins them where they lie", false);
}

/// Tells each pair of the joint whose nodes do not lie at one point, at the node that the spring
/// leaves out: LS-DYNA's joint holds the two together, while the spring takes one node of the pair
/// for both bodies (or neither, for the translational joint's N5 and N6, which only fix the
/// bodies' turn about its axis, as the block joint does by itself). The nodes of pairs that do
/// coincide add nothing.
/// The places of the nodes it told.
std::vector<size_t> TellPairsApart(Conversion& conversion, const Source& joint,
                                   const JointKind& kind, const std::array<uint32_t, 6>& n,
                                   const std::vector<size_t>& taken) {
  std::vector<size_t> told;
  const IdList spring = SpringNodesOf(kind.nodes, n);
  const double size = SpringSize(conversion, joint, spring);
  TellFirstPairApart(conversion, joint, n, size);
  if (kind.pairs == Pairs::kNone) return told;
  for (const size_t first : {size_t{2}, size_t{4}}) {
    if (first == 4 && kind.pairs != Pairs::kAll) break;
    const size_t second = first + 1;
    // A node that the spring leaves out and the deck lacks is told as missing; the spring's own
    // nodes have been checked before.
    bool lacks_one = false;
    for (const size_t place : {first, second}) {
      if (!IsValidNode(n[place]) || std::ranges::find(taken, place) != taken.end() ||
          conversion.HasGivenNode(n[place]))
        continue;
      conversion.missing_cards.NoteField(conversion, joint, "node", n[place], kNodeNames[place]);
      told.push_back(place);
      lacks_one = true;
    }
    if (lacks_one) continue;
    // Either may be a node of the block deck.
    const auto a =
        IsValidNode(n[first]) ? JointNodePosition(conversion, joint, n[first]) : std::nullopt;
    const auto b =
        IsValidNode(n[second]) ? JointNodePosition(conversion, joint, n[second]) : std::nullopt;
    if (!a || !b) continue;
    const double apart = VectorLength(*b - *a);
    if (apart <= kCoincidence * size) continue;
    // The node of the pair that the spring does not take; the second where it takes neither.
    const size_t left = std::ranges::find(taken, second) != taken.end() ? first : second;
    const size_t kept = left == first ? second : first;
    const bool keeps_one = std::ranges::find(taken, kept) != taken.end();
    told.push_back(left);
    NoteToldNotConverted(joint, kNodeNames[left]);
    TellNodesApart(conversion, joint, kNodeNames[left],
                   Printf("node %d (%s) lies %g from node %d (%s)", n[left], kNodeNames[left],
                          apart, n[kept], kNodeNames[kept]),
                   keeps_one ? Printf("the joint's /SPRING takes node %d for both bodies", n[kept])
                             : std::string("the joint's /SPRING takes neither"),
                   true);
  }
  return told;
}

/// Tells each pair of the joint that the deck gives one node of, or none where the spring takes
/// neither: LS-DYNA's joint takes a node of each body at the point, and the spring takes the one
/// given for both bodies, as the joint would with the other on it. A pair that the spring needs
/// and the deck leaves blank has kept the joint from being converted.
void TellPairsHalfGiven(Conversion& conversion, const Source& joint, const JointKind& kind,
                        const std::array<uint32_t, 6>& n, const std::vector<size_t>& taken) {
  if (kind.pairs == Pairs::kNone) return;
  for (const size_t first : {size_t{2}, size_t{4}}) {
    if (first == 4 && kind.pairs != Pairs::kAll) break;
    const size_t second = first + 1;
    const bool first_blank = n[first] == 0, second_blank = n[second] == 0;
    if (!first_blank && !second_blank) continue;
    const bool takes_one = std::ranges::find(taken, first) != taken.end() ||
                           std::ranges::find(taken, second) != taken.end();
    // A pair that the spring takes and the deck leaves blank made no spring.
    if (first_blank && second_blank && takes_one) continue;
    const std::string_view pair[] = {kNodeNames[first], kNodeNames[second]};
    const std::string fields =
        first_blank && second_blank
            ? WordFields(joint, FieldList(pair)).are
            : WordFields(joint, kNodeNames[first_blank ? first : second]).are;
    const size_t given = first_blank ? second : first;
    const std::string gets =
        takes_one
            ? Printf("the spring takes node %d (%s) for both bodies", n[given], kNodeNames[given])
            : std::string(
                  "the spring takes neither node of the pair, as its joint keeps "
                  "the bodies from turning about the axis by itself");
    // Once for the joints of its keyword that leave that field blank, at their own cards, each in
    // the roll with what its spring takes where it is not the first's.
    conversion.TellCounted(kJointNodeBlank, joint,
                           {.cause = gets,
                            .whom = {},
                            .field = {},
                            .tell =
                                [&conversion, joint, fields, gets](const std::string&) {
                                  conversion.ReportOn(joint, kJointNodeBlank, EntityName(joint),
                                                      fields, gets);
                                },
                            .topic = fields,
                            .marks_used = false},
                           "joints");
  }
}

/// The part and joint property that the joints of one kind and one stiffness scale share.
struct KindPart {
  double scale;
  Target part, property;
};

}  // namespace

std::string_view JointKindOf(std::string_view keyword) {
  const JointKind* kind = FindJointKind(keyword);
  return kind ? kind->title : std::string_view();
}

IdList JointSpringNodes(const Source& joint) {
  const JointKind* kind = FindJointKind(joint.keyword());
  return kind ? SpringNodesOf(kind->nodes, NodesOf(joint)) : IdList{};
}

std::string WhyJointMakesNoSpring(Conversion& conversion, const Source& joint) {
  const JointKind* kind = FindJointKind(joint.keyword());
  if (!kind) return {};
  const std::array<uint32_t, 6> nodes = NodesOf(joint);
  if (!IsValidNode(nodes[0]) || !IsValidNode(nodes[1]))
    return Printf("%s names no node, and the joint would join nothing",
                  IsValidNode(nodes[0]) ? "N2" : "N1");
  if (std::string why = WhyItLacksADirection(kind->nodes, nodes); !why.empty()) return why;
  // The joint's walk tells such a node as missing, and makes no spring of the joint.
  for (const size_t place : SpringPlacesOf(kind->nodes, nodes)) {
    if (!conversion.HasGivenNode(nodes[place]))
      return Printf("%s names node %u, which does not exist", kNodeNames[place], nodes[place]);
  }
  return {};
}

void TellWhatTheSpringLeaves(Conversion& conversion, const Source& joint) {
  const JointKind* kind = FindJointKind(joint.keyword());
  if (!kind) return;
  // The other node of a pair lies at the point of the one that the spring takes, on the other
  // body, and the spring's frame is given by the nodes it takes: the other one adds nothing.
  const std::array<uint32_t, 6> nodes = NodesOf(joint);
  const std::vector<size_t> taken = SpringPlacesOf(kind->nodes, nodes);
  const std::vector<size_t> told = TellPairsApart(conversion, joint, *kind, nodes, taken);
  TellPairsHalfGiven(conversion, joint, *kind, nodes, taken);
  for (size_t place = 0; place < std::size(kNodeNames); ++place) {
    if (std::ranges::find(taken, place) == taken.end() &&
        std::ranges::find(told, place) == told.end())
      TakeAsWithoutEffect(joint, {kNodeNames[place]});
  }
  if (!joint.Has("FAILURE")) return;
  // The spring holds the bodies together for ever where the deck's joint lets go: an error for
  // each joint, at the first limit it gives, and each other limit is told once for the keyword.
  const char* first_limit = nullptr;
  const double end_time = RunEndTime(conversion);
  for (const char* field : kFailureLimits) {
    // LS-DYNA takes 0 for a limit that is never met, and decks write 1e20 for it as well; a time
    // past the run's end is not met either.
    const double limit = joint.Real(Maybe(field));
    if (limit == 0 || limit >= kNeverMet) continue;
    if (std::string_view(field) == "TFAIL" && end_time > 0 && limit > end_time) continue;
    if (!first_limit) {
      first_limit = field;
      // Once for the joints of the keyword whose first limit is this field.
      if (conversion.IsFirstTelling(kFieldLostChangesModel, joint, "failure"))
        TellFieldLost(conversion, joint, field,
                      "the joint never fails, since the /PROP/TYPE45 of its spring has no failure",
                      "joints");
      continue;
    }
    conversion.TellFieldNotConverted(joint, field);
  }
  if (joint.Real(Maybe("COUPL")) != 0) conversion.TellFieldNotConverted(joint, "COUPL");
  // A system that the deck lacks, on which LS-DYNA stops, is told as such.
  if (joint.Id(Maybe("CID")) != 0 && HasReferenced(conversion, joint, Maybe("CID")))
    conversion.TellFieldNotConverted(joint, "CID");
}

void ConvertJoints(Conversion& conversion) {
  JointStiffness stiffness(conversion);
  stiffness.Convert();

  // Joints of a kind share their part while they ask for the same scale; one of another scale
  // has a part of its own, so that its scale is not lost.
  std::array<std::vector<KindPart>, std::size(kJointKinds)> kinds;
  for (const Source& joint : conversion.SourcesOfFamily("*CONSTRAINED_JOINT")) {
    // Stiffnesses name joints; they are no joints themselves.
    if (joint.Has("STIFF") || stiffness.IsConverted(joint)) continue;
    // The other joints of the family have other cards: a joint by coordinates has no nodes.
    const JointKind* kind = FindJointKind(joint.keyword());
    if (!kind) continue;
    const std::array<uint32_t, 6> nodes = NodesOf(joint);
    if (!IsValidNode(nodes[0]) || !IsValidNode(nodes[1])) {
      conversion.missing_cards.NoteBecause(conversion, joint,
                                           "%s names no node, and the joint would join nothing",
                                           IsValidNode(nodes[0]) ? "N2" : "N1");
      continue;
    }
    // The spring's third node gives the joint's axis, and a locking or universal joint's fourth
    // its second direction: LS-DYNA takes no such joint without them.
    if (const std::string why = WhyItLacksADirection(kind->nodes, nodes); !why.empty()) {
      conversion.missing_cards.NoteBecause(conversion, joint, why);
      continue;
    }
    // A spring on a node that the deck lacks would tie the bodies to nothing, or to a node made
    // for another card.
    const IdList spring_nodes = SpringNodesOf(kind->nodes, nodes);
    const std::vector<size_t> spring_places = SpringPlacesOf(kind->nodes, nodes);
    std::vector<NamedNode> springs;
    for (const size_t place : spring_places) springs.push_back({kNodeNames[place], nodes[place]});
    if (!HasNamedNodes(conversion, joint, springs)) continue;
    TellWhatTheSpringLeaves(conversion, joint);

    conversion.SetCurrentInclude(joint);
    const double given = joint.Real("RPS");
    // A negative scale has no meaning: the joint takes the default, and the value is told.
    if (given < 0) conversion.TellFieldNotConverted(joint, "RPS");
    const double scale = given > 0 ? given : kDefaultStiffnessScale;
    std::vector<KindPart>& of_kind = kinds[kind - std::begin(kJointKinds)];
    auto found = std::ranges::find(of_kind, scale, &KindPart::scale);
    if (found == of_kind.end()) found = of_kind.insert(found, {scale, {}, {}});
    KindPart& shared = *found;
    if (!shared.part) {
      shared.part = conversion.Create("/PART", kind->title, conversion.GetNewId(IdGroup::kPart))
                        .LogFrom(joint);
    }
    if (!shared.property && shared.part) {
      shared.property =
          conversion.Create("/PROP/TYPE45", kind->title, conversion.GetNewId(IdGroup::kProperty))
              .Set({{"Type", kind->type}, {"ScF", scale}})
              .LogFrom(joint);
      shared.part.Refer("prop_ID", shared.property);
    }
    if (!shared.part) continue;
    conversion.CreateSpring(spring_nodes, shared.part).LogFrom(joint);
  }
}

}  // namespace quarion::sdiD2Q
