/*
 * Decides which conversion pass, if any, a keyword belongs to, from one static table of name
 * beginnings, keyword forms and predicates. A lookup walks the table from the top and stops at the
 * first row that accepts the keyword. Within a row, forms are tried first, then the beginnings,
 * whose matches a predicate may still turn down. The table converts nothing: the driver's report
 * of keywords without a converter passes over whatever has a row here, so a keyword listed without
 * a converter behind it would be dropped without a message.
 */
#include "convert/driver/converted_keywords.hpp"

#include <algorithm>

#include "convert/contacts/interfaces.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/materials/material_pass.hpp"
#include "convert/outputs/passes.hpp"
#include "convert/properties/property_pass.hpp"
#include "convert/sets/passes.hpp"
#include "convert/walls/passes.hpp"
#include "descriptor/kernel/cfg_kernel.hpp"

namespace quarion::sdiD2Q {
namespace {

using Names = std::string_view[];
using Forms = const KeywordForm* const[];

constexpr Names kParts = {"*PART_SENSOR"};
constexpr Forms kPartForms = {&forms::kPart};
constexpr Names kSections = {"*SECTION_", "*HOURGLASS"};
constexpr Names kMaterials = {"*MAT_", "*EOS_"};
constexpr Forms kCurveForms = {&forms::kCurve, &forms::kSmoothCurve, &forms::kTable};
constexpr Names kSystems = {"*DEFINE_COORDINATE_NODE", "*DEFINE_COORDINATE_VECTOR",
                            "*DEFINE_SD_ORIENTATION"};
constexpr Forms kSystemForms = {&forms::kSystem, &forms::kVector, &forms::kBox};
constexpr Forms kFrictionForms = {&forms::kFriction};
constexpr Names kLoads = {"*LOAD_BODY",    "*LOAD_GRAVITY",
                          "*LOAD_NODE",    "*LOAD_RIGID_BODY",
                          "*BOUNDARY_SPC", "*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY"};
/// Forms that begin as a converted load or support does and that no converter takes: a symmetry
/// plane holds nodes that it finds by their place, which no /BCS can; the generalized and the
/// porous body loads and the node-set load of the ONCE form have no mapping.
constexpr std::string_view kLoadsWithoutCounterpart[] = {
    "*BOUNDARY_SPC_SYMMETRY_PLANE", "*LOAD_BODY_GENERALIZED", "*LOAD_BODY_POROUS",
    "*LOAD_NODE_SET_ONCE"};
// Needed because the families in kLoads are bare beginnings: *BOUNDARY_SPC_SYMMETRY_PLANE begins
// with *BOUNDARY_SPC and passes the family test, and only this predicate turns it down. The
// comparison is by beginning too, so longer names built on an excluded form are excluded with it.
// Keywords that kLoadForms takes never come here.
bool IsLoad(std::string_view keyword) {
  return std::ranges::none_of(kLoadsWithoutCounterpart,
                              [&](std::string_view form) { return keyword.starts_with(form); });
}
constexpr Forms kLoadForms = {&forms::kSegmentLoad, &forms::kShellLoad, &forms::kPrescribedMotion};
constexpr Forms kMassForms = {&forms::kElementMass};
constexpr Names kDampings = {"*DAMPING_GLOBAL", "*DAMPING_PART_MASS", "*DAMPING_PART_STIFFNESS",
                             "*DAMPING_RELATIVE"};
constexpr Forms kDampingForms = {&forms::kFrequencyRangeDamping};
// The row of these has no predicate, so each entry also takes every longer keyword that begins
// with it. An option of one of these cards that the pass cannot convert would need a predicate, as
// the loads and outputs have.
constexpr Names kControls = {"*CONTROL_HOURGLASS", "*CONTROL_OUTPUT",      "*CONTROL_PARALLEL",
                             "*CONTROL_SHELL",     "*CONTROL_TERMINATION", "*CONTROL_TIMESTEP",
                             "*CONTROL_UNITS"};
constexpr Names kOutputs = {"*DATABASE_ABSTAT",
                            "*DATABASE_BNDOUT",
                            "*DATABASE_DEFORC",
                            "*DATABASE_DISBOUT",
                            "*DATABASE_ELOUT",
                            "*DATABASE_GLSTAT",
                            "*DATABASE_JNTFORC",
                            "*DATABASE_MATSUM",
                            "*DATABASE_NCFORC",
                            "*DATABASE_NODFOR",
                            "*DATABASE_NODOUT",
                            "*DATABASE_RBDOUT",
                            "*DATABASE_RCFORC",
                            "*DATABASE_RWFORC",
                            "*DATABASE_SBTOUT",
                            "*DATABASE_SECFORC",
                            "*DATABASE_SPCFORC",
                            "*DATABASE_SWFORC",
                            "*DATABASE_SPHOUT",
                            "*DATABASE_PLLYOUT",
                            "*DATABASE_TPRINT",
                            "*DATABASE_EXTENT_BINARY",
                            "*DATABASE_NODAL_FORCE_GROUP",
                            "*DATABASE_CROSS_SECTION_PLANE",
                            "*DATABASE_CROSS_SECTION_SET",
                            "*INTERFACE_SPRINGBACK_LSDYNA"};
/// Outputs of another phase or of another content, which begin as a converted one does: those of
/// the dynamic relaxation (_DR), of the particle airbags (_CPM), filtered or with moments, and the
/// springback file without thicknesses. The block format has none of them.
constexpr std::string_view kOutputsWithoutCounterpart[] = {
    "*DATABASE_ABSTAT_CPM",     "*DATABASE_GLSTAT_DR",
    "*DATABASE_MATSUM_DR",      "*DATABASE_NCFORC_FILTER",
    "*DATABASE_RCFORC_DR",      "*DATABASE_RCFORC_MOMENT",
    "*DATABASE_SECFORC_FILTER", "*INTERFACE_SPRINGBACK_LSDYNA_NOTHICKNESS"};
// *DATABASE_RCFORC_MOMENT shows the need: it begins with the family *DATABASE_RCFORC, so the
// family test lets it through and the exclusion list stops it here. The match goes through
// IsFormOf, not through a bare beginning as in IsLoad.
bool IsOutput(std::string_view keyword) {
  return std::ranges::none_of(kOutputsWithoutCounterpart,
                              [&](std::string_view form) { return IsFormOf(keyword, form); });
}
constexpr Forms kOutputForms = {&forms::kRestartDump, &forms::kRunningRestart, &forms::kPlotStates,
                                &forms::kContactForces};
constexpr Names kContacts = {"*CONTACT_"};
constexpr Names kSets = {"*SET_"};
constexpr Names kHistories = {"*DATABASE_HISTORY"};
// Far wider than the joints: it also covers the rigid bodies, spot welds and constraints, whose
// rows stand further down. IsJoint has to refuse those, or they would be put down to the joint
// pass.
constexpr Names kJoints = {"*CONSTRAINED_"};
constexpr Names kWalls = {"*RIGIDWALL"};
constexpr Names kParticleAirbags = {"*AIRBAG_PARTICLE"};
constexpr Names kSeatbelts = {"*ELEMENT_SEATBELT_ACCELEROMETER", "*ELEMENT_SEATBELT_PRETENSIONER",
                              "*ELEMENT_SEATBELT_RETRACTOR", "*ELEMENT_SEATBELT_SENSOR",
                              "*ELEMENT_SEATBELT_SLIPRING"};
constexpr Names kOthers = {"*PERTURBATION_NODE", "*NODE_TRANSFORM", "*DEFINE_ELEMENT_DEATH",
                           "*DEFINE_HEX_SPOTWELD_ASSEMBLY", "*HASH"};

// The families that the driver reports as without a converter, less what these passes take.
constexpr Names kRigidBodies = {"*CONSTRAINED_NODAL_RIGID_BODY", "*CONSTRAINED_EXTRA_NODES",
                                "*CONSTRAINED_RIGID_BODIES", "*CONSTRAINED_GENERALIZED_WELD_SPOT"};
constexpr Names kWelds = {"*CONSTRAINED_SPOTWELD"};
constexpr Names kConstraints = {"*CONSTRAINED_INTERPOLATION", "*CONSTRAINED_NODE_SET"};
/// The interpolated spot welds begin as the interpolation constraints do, and are not converted.
bool IsConstraint(std::string_view keyword) {
  // *CONSTRAINED_NODE_SET keywords leave at the first test and are accepted. What begins with
  // *CONSTRAINED_INTERPOLATION must be a form of that keyword or of its _LOCAL variant; anything
  // longer with another meaning is refused.
  return !keyword.starts_with("*CONSTRAINED_INTERPOLATION") ||
         IsFormOf(keyword, "*CONSTRAINED_INTERPOLATION") ||
         IsFormOf(keyword, "*CONSTRAINED_INTERPOLATION_LOCAL");
}
constexpr Names kInitial = {"*INITIAL_VELOCITY", "*INITIAL_AXIAL_FORCE_BEAM",
                            "*INITIAL_STRESS_SECTION", "*INITIAL_FOAM_REFERENCE_GEOMETRY"};
/// The start time of the generated velocities has no place in the block model, which gives them
/// at the start.
bool IsInitialState(std::string_view keyword) {
  // The family *INITIAL_VELOCITY covers this keyword as well. Were it accepted, PassOf would name
  // a pass for it and the driver's report on the *INITIAL family would skip its cards.
  return !IsFormOf(keyword, "*INITIAL_VELOCITY_GENERATION_START_TIME");
}
constexpr Forms kInitialForms = {&forms::kShellStress, &forms::kSolidStress, &forms::kShellStrain,
                                 &forms::kSolidStrain};
constexpr Names kAirbags = {"*AIRBAG_SIMPLE_PRESSURE_VOLUME",
                            "*AIRBAG_SIMPLE_AIRBAG_MODEL",
                            "*AIRBAG_ADIABATIC_GAS_MODEL",
                            "*AIRBAG_LOAD_CURVE",
                            "*AIRBAG_LINEAR_FLUID",
                            "*AIRBAG_REFERENCE_GEOMETRY",
                            "*AIRBAG_SHELL_REFERENCE_GEOMETRY"};
constexpr Forms kAirbagForms = {&forms::kHybridAirbag};

/// The joint stiffnesses that the joint pass converts; those of the other forms are told.
constexpr std::string_view kConvertedStiffnesses[] = {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED",
                                                      "*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL"};

bool IsJoint(std::string_view keyword) {
  // The stiffness names are compared whole, so a longer name that merely begins with one of them
  // is not accepted by this test.
  return !JointKindOf(keyword).empty() || std::ranges::count(kConvertedStiffnesses, keyword) != 0;
}
// The additions of part sets and the segment sets, listed or general, have plans of their own.
bool IsSet(std::string_view keyword) {
  // *SET_SEGMENT is compared whole while its neighbours are compared by their beginning; as a
  // beginning it would accept every *SET_SEGMENT_ keyword, whether or not a plan exists for it.
  return !SetKindOf(keyword).empty() || keyword.starts_with("*SET_PART_ADD") ||
         keyword.starts_with("*SET_SEGMENT_GENERAL") || keyword == "*SET_SEGMENT" ||
         keyword.starts_with("*SET_SEGMENT_COLLECT");
}
bool IsHistory(std::string_view keyword) { return !HistoryKindOf(keyword).empty(); }
bool IsWall(std::string_view keyword) {
  return !PlanarWallKeyword(keyword).empty() || !GeometricWallKeyword(keyword).empty();
}
bool IsMaterial(std::string_view keyword) {
  // The family test runs first, so what is not an equation of state here begins with *MAT_.
  return keyword.starts_with("*EOS_") ? IsConvertedEquationOfState(keyword)
                                      : IsConvertedMaterial(keyword);
}
bool IsSection(std::string_view keyword) {
  return keyword.starts_with("*HOURGLASS") || IsConvertedSection(keyword);
}
bool IsContact(std::string_view keyword) {
  // A force transducer or an interior contact counts as converted even where MatchContactRule
  // finds no rule for it.
  return MatchContactRule(keyword) != ContactRule::kNone ||
         keyword.starts_with("*CONTACT_FORCE_TRANSDUCER") || IsFormOf(keyword, "*CONTACT_INTERIOR");
}

// The order of the rows matters where two could accept the same keyword, since PassOf returns the
// first. A row without a predicate leaves `takes` null. The spans only point at the arrays above,
// so an array used here must have static storage.
constexpr PassKeywords kPasses[] = {
    {"parts", kParts, kPartForms},
    {"properties", kSections, {}, IsSection},
    {"materials", kMaterials, {}, IsMaterial},
    {"curves", {}, kCurveForms},
    {"systems and boxes", kSystems, kSystemForms},
    {"sets", kSets, {}, IsSet},
    {"friction", {}, kFrictionForms},
    {"loads and supports", kLoads, kLoadForms, IsLoad},
    {"masses", {}, kMassForms},
    {"damping", kDampings, kDampingForms},
    {"controls", kControls, {}},
    {"outputs", kOutputs, kOutputForms, IsOutput},
    {"time histories", kHistories, {}, IsHistory},
    {"contacts", kContacts, {}, IsContact},
    {"joints", kJoints, {}, IsJoint},
    {"rigid walls", kWalls, {}, IsWall},
    {"seatbelt devices", kSeatbelts, {}},
    {"rigid bodies", kRigidBodies, {}},
    {"spot welds", kWelds, {}},
    {"constraints", kConstraints, {}, IsConstraint},
    {"initial states", kInitial, kInitialForms, IsInitialState},
    {"airbags", kAirbags, kAirbagForms},
    {"particle airbags", kParticleAirbags, {}, IsConvertedParticleAirbag},
    {"others", kOthers, {}},
};

}  // namespace

bool PassKeywords::Takes(std::string_view keyword) const {
  // A match by form is final: neither the families nor `takes` can refuse it, so an exclusion
  // written in the predicate does not reach keywords that a form accepts.
  if (std::ranges::any_of(forms, [&](const KeywordForm* form) { return form->Takes(keyword); }))
    return true;
  // Without this branch a row that has only a predicate would never match, as a search through no
  // families finds nothing. A row with forms alone, such as the curves, ends here with false.
  if (families.empty()) return takes && takes(keyword);
  return std::ranges::any_of(
             families, [&](std::string_view family) { return keyword.starts_with(family); }) &&
         (!takes || takes(keyword));
}

std::span<const PassKeywords> ConvertedKeywords() { return kPasses; }

std::string_view PassOf(std::string_view keyword) {
  for (const PassKeywords& pass : kPasses) {
    if (pass.Takes(keyword)) return pass.pass;
  }
  return {};
}

std::vector<std::string> ConvertedKeywordNames(const CFGKernel& kernel) {
  std::vector<std::string> names;
  // A kernel without a hierarchy gives an empty list, not an error.
  if (!kernel.getHierarchy()) return names;
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    if (!node.type.subtype) return;
    for (const std::string& name : node.type.subtype->names) {
      const std::string keyword = "*" + name;
      // The tree's names carry no asterisk, while the table's do. A name ending in an underscore
      // is dropped even where a row would take it: CONTROL_SHELL_ would become *CONTROL_SHELL_,
      // which the controls row accepts by its beginning. A name met again under another node keeps
      // its first place.
      if (!name.ends_with('_') && !PassOf(keyword).empty() &&
          std::ranges::find(names, keyword) == names.end())
        names.push_back(keyword);
    }
  });
  return names;
}

}  // namespace quarion::sdiD2Q
