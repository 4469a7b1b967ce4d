/*
 * Tells which fields of an LS-DYNA keyword can go unread without loss: those without effect
 * wherever they are given, and times of failure that lie beyond the run. Both answers come from
 * constant tables, matched by the field's name and the beginning of the keyword, which is tried as
 * given and in its named material form. A further case thus takes a row, not code. RunEndTime
 * reads from the deck the end that IsNeverReached takes, and 0 stands for no end in both.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "convert/core/conversion.hpp"
#include "convert/core/field_census.hpp"
#include "runtime/host/dyna_numbers.hpp"

// The fields that change nothing in the block model, the check's own list with the reason of each,
// and the values that LS-DYNA reads as "never".

namespace quarion::sdiD2Q {
namespace {

/// Fields that have no effect on the block model, on keywords that begin with one of `keywords`
/// (any keyword when it is empty). Both are lists of names parted by blanks. A material goes by its
/// named form, which stands for its numbered ones too.
struct NoEffect {
  // Each name is matched as a beginning: "*CONSTRAINED_JOINT" also takes in
  // "*CONSTRAINED_JOINT_STIFFNESS". Before adding a short name, check which other keywords begin
  // that way, as the row covers the field on them too.
  std::string_view keywords;
  // Goes with every name in `keywords`: two keywords and two fields cover four pairs, so fields
  // that differ by keyword need rows of their own.
  std::string_view fields;
  // Must not be empty in `kNoEffect`, since `HasNoEffect` takes an empty reason to mean that no
  // row matched.
  std::string_view reason;
};

/// A field that ends in "*" stands for every field that begins so.
constexpr NoEffect kNoEffect[] = {
    {"", "LSD_TitleOpt", "whether the keyword has a title; its name tells"},
    {"", "HAS_*", "whether the deck gave an optional card or option; its values are read as such"},
    {"", "SSID_type", "the kind of the side's reference, which follows its type code SSTYP"},
    {"", "MSID_type", "the kind of the side's reference, which follows its type code MSTYP"},
    {"", "SID_type SD1_type SD2_type SID3_type",
     "the kind of the reference, which follows its type code"},
    {"", "CARD_MPP_EXISTS", "whether the deck gave the optional card; its values are read as such"},
    {"", "ECHANGE_OPTION", "the option word of the keyword, which its name tells"},
    {"", "axisOptFlag", "which axis fields the cards hold; the fields are read as such"},
    {"*CONTROL_PARALLEL", "NCPU", "the number of processors is the run's, not the model's"},
    {"*DAMPING_GLOBAL", "VALDAMP", "with a curve, the damping follows the curve alone"},
    {"*CONSTRAINED_JOINT", "RAID", "the body whose axes the joint's force output follows"},
    {"*CONSTRAINED_JOINT", "LST", "whether RAID names a rigid body or an accelerometer"},
    {"*CONSTRAINED_JOINT_STIFFNESS", "PIDA",
     "the first body, which the nodes of the joint that JID names give; read to find the joints "
     "where JID is blank"},
    {"*CONSTRAINED_JOINT_STIFFNESS", "PIDB",
     "the second body, which the nodes of the joint that JID names give; read to find the joints "
     "where JID is blank"},
    {"*CONSTRAINED_NODAL_RIGID_BODY", "CON1 CON2",
     "a constraint that CMO 0 does not apply; read where CMO is 1 or -1"},
    {"*BOUNDARY_PRESCRIBED_MOTION", "VID",
     "the direction of DOF 4 and 8 alone, for which it is read; the others act along global axes"},
    {"*AIRBAG_LINEAR_FLUID", "P_LIMIT", "with a curve P_LIMLC, the limit follows the curve alone"},
    {"*AIRBAG_PARTICLE", "VISFLG", "whether a display shows the particles"},
    {"*AIRBAG_PARTICLE", "NP NPAIR", "the number of particles, which the block volume has none of"},
    {"*AIRBAG_PARTICLE", "MARK3 MARK4",
     "whether the deck gave the optional card; its values are read"},
    {"*CONTACT", "BCKT", "how often a parallel run sorts its contact buckets, not what it models"},
    {"*CONTACT", "MPP2", "whether the deck gave the second card of parallel options"},
    {"*RIGIDWALL_PLANAR_FORCES", "N1 N2 N3 N4",
     "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_GEOMETRIC_DISPLAY", "PID", "the part that shows the wall, which is drawn only"},
    {"*DATABASE_BINARY_D3DUMP", "LSD_NR", "beside the cycles, how many restart dumps a run keeps"},
    {"*CONTROL_TERMINATION", "DTMIN",
     "the time-step limits follow the first card's, which is read"},
    {"*CONTACT", "LSDYNA_DEPTH", "beside the segment-based stiffness, how deep the search looks"},
    {"*DATABASE_BINARY_INTFOR", "LSD_DT", "the interval of the plot states, if any, comes first"},
    {"*DATABASE_EXTENT_BINARY", "STRFLG", "a plain extent gives way to the components card"},
    {"*ELEMENT_MASS", "location_unit_solvermass", "the number of a mass, which nothing names"},
    {"*INTERFACE_SPRINGBACK", "OPTC", "the word that marks the optional card, read as such"},
    {"*NODE_TRANSFORM", "IMMED", "when the nodes move; the solver moves them before it starts"},
    {"*SECTION", "Sect_Option", "whether the section has a rule of its own, which its rule tells"},
    {"*PART_COMPOSITE", "IS_LONG",
     "whether the plies stand a card each, the option _LONG; they are read as such"},
    {"*MAT_CABLE_DISCRETE_BEAM", "IREAD",
     "whether the deck gave the second card; its values are read as such"},
    // Materials: values that the law does not use where the converter does not read them.
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", "SIGY QR1 CR1 QR2 CR2",
     "Voce's terms, unused beside a hardening curve or yield 0"},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", "MATL251_VP",
     "the rate form of a hardening curve, where there is none"},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", "XT YT XC YC SXY",
     "a failure strength, where EXTRA asks for none"},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", "FF12", "the interaction term of Tsai-Wu failure alone"},
    {"*MAT_MOONEY-RIVLIN_RUBBER", "A B", "with a test curve, the law is fitted to the test"},
    {"*MAT_SOFT_TISSUE", "T1 T2 T3 T4 T5 T6", "the decay time of a viscous term without a modulus"},
    {"*MAT_DESHPANDE_FLECK_FOAM", "DERFI", "how the solver takes derivatives, not the foam"},
    {"*MAT_TABULATED_JOHNSON_COOK", "LSD_MAT_BETA", "with a curve of it, the heating follows that"},
    {"*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE", "G1C_INF EDOT_G1",
     "a rate term, where G1C_0 has none"},
    {"*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE", "G2C_INF EDOT_G2",
     "a rate term, where G2C_0 has none"},
    {"*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE", "EDOT_T", "the rate of T, where T1 is 0"},
    {"*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE", "EDOT_S", "the rate of S, where S1 is 0"},
    {"*MAT_ADD_DAMAGE_DIEM", "P2", "the parameter of the criteria of types 1 and 4 alone"},
    {"*MAT_FABRIC", "PRAB", "beside PRBA, the law takes it from PRBA and the moduli"},
    {"*MAT_FABRIC", "FVOPT", "how an airbag vents through the fabric; its converter reads it"},
    {"*MAT_FABRIC", "FAC LSD_LCID2",
     "the share of an airbag's venting through the fabric, read there"},
    {"*MAT_FABRIC", "leakAreaFlag", "whether FAC is a curve, which an airbag's venting reads"},
    {"*MAT_ELASTIC_FLUID", "E E_CURVE PR",
     "with a bulk modulus K, the fluid's stiffness is K alone"},
    {"*ELEMENT_MASS_PART", "ADDMASS", "a final mass FINMASS, which is read, takes its place"},
    {"*DATABASE_", "BINARY", "whether an output file is written as text or binary"},
    {"*DATABASE_", "IOOPT", "how the output interval follows its curve LCUR, which is told itself"},
    {"*DATABASE_EXTENT_BINARY", "IEVERP", "whether each plot state goes to a file of its own"},
    {"*DATABASE_EXTENT_BINARY", "IALEMAT", "which materials of fluid elements the plots show"},
    {"*DATABASE_EXTENT_BINARY", "MAXINT", "how many points of each shell the plot files hold"},
    {"*DATABASE_EXTENT_BINARY", "NINTSLD", "how many points of each solid the plot files hold"},
    {"*CONTROL_OUTPUT", "NEECHO", "what the echo of the input prints"},
    {"*SECTION_SHELL *SECTION_TSHELL", "PROPT", "which resultants the printed output holds"},
    {"*INITIAL_STRESS *INITIAL_STRAIN", "LARGE",
     "the width of the fields of the rows, which are read as such"},
};

/// Whether `test` holds for one of the names of `list`, parted by blanks; an empty list holds one
/// empty name.
template <typename Test>
bool AnyName(std::string_view list, const Test& test) {
  // The test comes before the check for the end, so an empty list is still tested once. The rows
  // for any keyword rest on this: every keyword starts with the empty name, whereas a loop that
  // checked first would never match them.
  do {
    const size_t end = std::min(list.find(' '), list.size());
    if (test(list.substr(0, end))) return true;
    // Drops the name and the blank after it: "CON1 CON2" has its blank at 4, loses 5 characters
    // and leaves "CON2". There no blank is found, so `end` is the length, 4, and the cut is held
    // to the 4 characters left, as `remove_prefix` may not go past the end. Names need exactly one
    // blank between them and none in front: an extra one yields an empty name, which as a keyword
    // fits everything.
    list.remove_prefix(std::min(end + 1, list.size()));
  } while (!list.empty());
  return false;
}

}  // namespace

// The first row that fits both field and keyword wins, so where two fit, the upper one gives the
// reason. The view returned points into the constant table, not into the arguments or `named`, and
// so outlives the call.
std::string_view NoEffectReason(std::string_view keyword, std::string_view field) {
  const std::string named = DynaNamedMaterialForm(keyword);
  for (const NoEffect& row : kNoEffect) {
    const bool matches = AnyName(row.fields, [&](std::string_view name) {
      // For "HAS_*" the star is cut off and the field need only start with "HAS_". Any other name
      // must equal the field, so "N1" does not take in "N10".
      return name.ends_with('*') ? field.starts_with(name.substr(0, name.size() - 1))
                                 : field == name;
    });
    if (matches && AnyName(row.keywords, [&](std::string_view start) {
          return keyword.starts_with(start) || named.starts_with(start);
        }))
      return row.reason;
  }
  return {};
}

bool HasNoEffect(std::string_view keyword, std::string_view field) {
  return !NoEffectReason(keyword, field).empty();
}

namespace {

/// Times of failure that LS-DYNA takes as "never" at 0: decks write 1e20 or more for it, a time
/// that no run reaches, so such a value changes nothing either. Keywords and fields as in
/// `kNoEffect`.
constexpr NoEffect kNeverReached[] = {
    {"*MAT_SPOTWELD", "TFAIL", "a time of failure that no run reaches"},
    {"*CONSTRAINED_JOINT", "TFAIL", "a time of failure that no run reaches"},
    {"*CONSTRAINED_GENERALIZED_WELD", "TFAIL", "a time of failure that no run reaches"},
    {"*CONSTRAINED_SPOTWELD *CONSTRAINED_NODE_SET", "TF", "a time of failure that no run reaches"},
};

}  // namespace

// Checks the value before the table, so a time within the run is turned away before any name is
// compared. For TFAIL of *MAT_SPOTWELD with `end_time` 0.1, a value of 0.5 is never reached but
// 0.1 is; with `end_time` 0, 0.5 counts as reachable and 1e20 does not.
bool IsNeverReached(std::string_view keyword, std::string_view field, const sdiValue& value,
                    double end_time) {
  // Only a single number held as a double is taken as a time; the null test also guards the
  // dereference below.
  if (value.IsArray() || value.IsReference() || !value.GetValuePtr<double>()) return false;
  // A run that ends first does not reach it either.
  const double time = *value.GetValuePtr<double>();
  // Strictly past the end, so a failure at the very end still counts as reached. A time of 0 is
  // below both limits and gives false here.
  if (time < 1e20 && !(end_time > 0 && time > end_time)) return false;
  const std::string named = DynaNamedMaterialForm(keyword);
  return std::ranges::any_of(kNeverReached, [&](const NoEffect& row) {
    // Fields are compared whole: a name ending in "*" is no wildcard here, unlike in
    // `NoEffectReason`.
    return AnyName(row.fields, [&](std::string_view name) { return field == name; }) &&
           AnyName(row.keywords, [&](std::string_view start) {
             return keyword.starts_with(start) || named.starts_with(start);
           });
  });
}

// Returns in the first round of the loop, so only the first termination card counts. The 0 given
// without a card switches off the end-time limit of `IsNeverReached` and leaves 1e20 alone.
double RunEndTime(const Conversion& conversion) {
  for (const Source& termination : conversion.SourcesOfFamily("*CONTROL_TERMINATION"))
    return termination.Real(Maybe("ENDTIM"));
  return 0;
}

}  // namespace quarion::sdiD2Q
