#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace quarion::sdiD2Q {

/// Whether `keyword` is `base` followed by nothing but option words, in any order: those of
/// `options`, and the `ID`, `TITLE` and `MPP` that any keyword may carry. This is how a converter
/// takes exactly the forms it converts, where a test of the beginning alone would also take
/// keywords of another meaning (`*RIGIDWALL_GEOMETRIC_CYLINDER_INTERIOR`).
bool IsFormOf(std::string_view keyword, std::string_view base,
              std::span<const std::string_view> options);
inline bool IsFormOf(std::string_view keyword, std::string_view base,
                     std::initializer_list<std::string_view> options = {}) {
  return IsFormOf(keyword, base, std::span(options.begin(), options.size()));
}

/// A keyword that a pass takes, with the options that it converts.
struct KeywordForm {
  std::string_view base;
  std::span<const std::string_view> options;
  /// What the pass makes of it, for the table of what each keyword becomes.
  std::string_view becomes;

  bool Takes(std::string_view keyword) const { return IsFormOf(keyword, base, options); }
};

namespace forms {
inline constexpr std::string_view kSet[] = {"SET"};
inline constexpr std::string_view kShell[] = {"ELEMENT", "SET"};
inline constexpr std::string_view kMotion[] = {"NODE", "SET", "RIGID", "BOX", "BNDOUT2DYNAIN"};
inline constexpr std::string_view kMass[] = {"NODE", "SET", "PART"};
inline constexpr std::string_view kRows[] = {"SET", "ROW"};
inline constexpr std::string_view kTableDimensions[] = {"2D", "3D"};
inline constexpr std::string_view kLocal[] = {"LOCAL"};
inline constexpr std::string_view kNodes[] = {"NODES"};
inline constexpr std::string_view kFile[] = {"FILE"};
// The composite parts of thick shells, and the parts of a field (*PART_FIELD), are keywords of
// their own, and not converted.
inline constexpr std::string_view kPartOptions[] = {"INERTIA",    "CONTACT",   "PRINT",
                                                    "ATTACHMENT", "NODES",     "AVERAGED",
                                                    "REPOSITION", "COMPOSITE", "LONG"};

// Forms that a longer name of another meaning begins with: *DEFINE_CURVE_FUNCTION,
// *DEFINE_FRICTION_ORIENTATION, *LOAD_SEGMENT_NONUNIFORM, *BOUNDARY_PRESCRIBED_MOTION_RIGID_LOCAL,
// *ELEMENT_MASS_MATRIX, *DAMPING_FREQUENCY_RANGE_DEFORM, *INITIAL_STRESS_SHELL_NURBS_PATCH,
// *AIRBAG_HYBRID_CHEMKIN, *DEFINE_TABLE_COMPACT, *DEFINE_BOX_ADAPTIVE,
// *DEFINE_COORDINATE_SYSTEM_IGES.
/// A part, of one material or composite; not a card about parts such as *PART_MOVE.
inline constexpr KeywordForm kPart{"*PART", kPartOptions, "/PART"};
inline constexpr KeywordForm kBox{"*DEFINE_BOX", kLocal, "/BOX/RECTA"};
inline constexpr KeywordForm kSystem{"*DEFINE_COORDINATE_SYSTEM", {}, "/SKEW/FIX"};
inline constexpr KeywordForm kVector{"*DEFINE_VECTOR", kNodes, "/SKEW/FIX or /SKEW/MOV"};
inline constexpr KeywordForm kCurve{"*DEFINE_CURVE", {}, "/FUNCT"};
inline constexpr KeywordForm kSmoothCurve{"*DEFINE_CURVE_SMOOTH", {}, "/FUNCT_SMOOTH"};
inline constexpr KeywordForm kTable{"*DEFINE_TABLE", kTableDimensions, "/TABLE/1"};
inline constexpr KeywordForm kFriction{"*DEFINE_FRICTION", {}, "/FRICTION"};
inline constexpr KeywordForm kSegmentLoad{"*LOAD_SEGMENT", kSet, "/PLOAD"};
inline constexpr KeywordForm kShellLoad{"*LOAD_SHELL", kShell, "/PLOAD"};
inline constexpr KeywordForm kPrescribedMotion{"*BOUNDARY_PRESCRIBED_MOTION", kMotion,
                                               "/IMPVEL, /IMPDISP or /IMPACC"};
inline constexpr KeywordForm kElementMass{"*ELEMENT_MASS", kMass, "/ADMAS"};
inline constexpr KeywordForm kFrequencyRangeDamping{
    "*DAMPING_FREQUENCY_RANGE", {}, "/DAMP/FREQUENCY_RANGE"};
inline constexpr KeywordForm kShellStress{"*INITIAL_STRESS_SHELL", kRows, "/INISHE/STRS_F/GLOB"};
inline constexpr KeywordForm kSolidStress{"*INITIAL_STRESS_SOLID", kRows, "/INIBRI/STRS_FGLO"};
inline constexpr KeywordForm kShellStrain{"*INITIAL_STRAIN_SHELL", kRows, "/INISHE/STRA_F/GLOB"};
inline constexpr KeywordForm kSolidStrain{"*INITIAL_STRAIN_SOLID", kRows, "/INIBRI/STRA_FGLO"};
// The jetting forms carry cards of their own, which the hybrid pass does not read.
inline constexpr KeywordForm kHybridAirbag{"*AIRBAG_HYBRID", {}, "/MONVOL/COMMU1"};
// The binary databases that become restart and animation files; *DATABASE_BINARY_D3PROP and the
// like begin as they do.
inline constexpr KeywordForm kRestartDump{"*DATABASE_BINARY_D3DUMP", {}, "/RFILE"};
inline constexpr KeywordForm kRunningRestart{"*DATABASE_BINARY_RUNRSF", {}, "/RFILE"};
inline constexpr KeywordForm kPlotStates{"*DATABASE_BINARY_D3PLOT", {}, "/ANIM/DT"};
inline constexpr KeywordForm kContactForces{"*DATABASE_BINARY_INTFOR", kFile, "/ANIM/VECT"};

/// Every form above, for the table test.
inline constexpr const KeywordForm* kAll[] = {
    &kPart,
    &kBox,
    &kSystem,
    &kVector,
    &kCurve,
    &kTable,
    &kSmoothCurve,
    &kFriction,
    &kSegmentLoad,
    &kShellLoad,
    &kPrescribedMotion,
    &kElementMass,
    &kFrequencyRangeDamping,
    &kShellStress,
    &kSolidStress,
    &kShellStrain,
    &kSolidStrain,
    &kHybridAirbag,
    &kRestartDump,
    &kRunningRestart,
    &kPlotStates,
    &kContactForces,
};
}  // namespace forms

/// Whether a material keyword is that of the rigid material, whose parts become rigid bodies; the
/// rigid discrete material is another (each of its elements is a body of its own).
bool IsRigidMaterial(std::string_view keyword);

/// Whether a particle airbag is of the form that the particle pass reads: the decomposition,
/// mole-fraction, inflation, jet, segment and time forms, and the _MPP one, carry cards of their
/// own that it does not.
bool IsConvertedParticleAirbag(std::string_view keyword);

/// Whether one of the words of `keyword`, split at its underscores, is `word`.
bool HasKeywordWord(std::string_view keyword, std::string_view word);

}  // namespace quarion::sdiD2Q
