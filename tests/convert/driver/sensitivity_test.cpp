// Every value field of every converted keyword must reach the model or be told: for each keyword,
// in each of its forms and in each setting that changes its mapping, a deck with one instance of it
// whose every field holds a value other than its default is converted beside the same deck with
// one field changed. A change that alters neither the model nor the messages is a value lost; one
// that alters an entity that another instance made is a value misplaced. Findings that are known
// stand in tests/convert/kit/sensitivity_findings.txt, each with its reason; the test fails on
// any other, and on any listed one that no longer holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/driver/compared_in_functions.hpp"
#include "convert/driver/compared_values.hpp"
#include "convert/driver/converted_keywords.hpp"
#include "convert/driver/dyna_to_qrn.hpp"
#include "convert/driver/element_cards.hpp"
#include "convert/driver/sample_cards.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "descriptor/format/card.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/host/dyna_numbers.hpp"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"
#include "writer/card_layouts.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The id of the instance under test; the model around it has entities 1 and 2 of each kind.
constexpr unsigned kId = 7;
/// The id of an instance of the same keyword before it, where a setting has one: before it in the
/// deck and in the order of ids, so that a converter meets it first whichever order it walks.
constexpr unsigned kFirstId = 6;
/// An id that no entity of the model has.
constexpr unsigned kAbsentId = 99;

/// Nodes of a unit cube and a few beside it, shells and parts 1 and 2, and two of each kind of
/// entity that a keyword may name.
constexpr std::string_view kModel = R"(*NODE
1,0,0,0
2,1,0,0
3,1,1,0
4,0,1,0
5,0,0,1
6,1,0,1
7,1,1,1
8,0,1,1
9,2,0,0
10,2,1,0
11,2,0,1
12,2,1,1
*PART
one
1,1,1
*PART
two
2,2,2
*SECTION_SHELL
1,16,0.9,3
1.1,1.1,1.1,1.1
*SECTION_SHELL
2,2,0.8,5
1.3,1.3,1.3,1.3
*SECTION_SHELL
3,16,0.85,4
1.2,1.2,1.2,1.2
*SECTION_SOLID
4,1
*SECTION_BEAM
5,1,0.8,2,1
0.5,0.5,0.1,0.1
*MAT_ELASTIC
1,7.8e-9,210000.0,0.3
*MAT_ELASTIC
2,2.7e-9,70000.0,0.33
*EOS_LINEAR_POLYNOMIAL
1,0.1,1000.0
*EOS_LINEAR_POLYNOMIAL
2,0.2,2000.0
*ELEMENT_SHELL
1,1,1,2,3,4
2,2,5,6,7,8
*SET_NODE_LIST
1
1,2,3,4
*SET_NODE_LIST
2
5,6,7,8
*SET_PART_LIST
1
1
*SET_PART_LIST
2
2
*SET_SEGMENT
1
1,2,3,4
*SET_SEGMENT
2
5,6,7,8
*SET_SHELL_LIST
1
1
*SET_SHELL_LIST
2
2
*DEFINE_CURVE
1
0.0,0.0
1.0,1.0
*DEFINE_CURVE
2
0.0,0.0
1.0,2.0
*DEFINE_COORDINATE_SYSTEM
1,0,0,0,1,0,0
0,1,0
*DEFINE_COORDINATE_SYSTEM
2,0,0,0,0,1,0
0,0,1
*DEFINE_VECTOR
1,0,0,0,1,0,0
*DEFINE_VECTOR
2,0,0,0,0,1,0
*DEFINE_BOX
1,-10.0,10.0,-10.0,10.0,-10.0,10.0
*DEFINE_BOX
2,-5.0,5.0,-5.0,5.0,-5.0,5.0
)";

/// The settings in which a keyword is converted: its own cards beside `cards`. Where one deck
/// holds several settings, each is told by the part that stands for it, and a change counts in a
/// setting where it reaches that part's entities.
struct Setting {
  std::string_view name;
  /// 0 for a setting that is the whole deck.
  unsigned part = 0;
};

/// A field of the instance under test that a setting gives a value of its own, by its attribute.
struct FieldValue {
  std::string_view field;
  double value;
  /// The row of a list that takes the value; every row where negative.
  int row = -1;
  /// For a text field, its word in place of the value.
  std::string_view text = {};
};

/// Cards of the model, or of the cards beside the instance, that a setting gives in another form.
struct Replaced {
  std::string_view from, to;
};

struct Settings {
  std::string_view cards;
  std::span<const Setting> settings;
  /// Parts 1 and 2 rigid, for a keyword that acts on rigid bodies.
  bool rigid_parts = false;
  /// Cards that follow the instance: the curves of a table.
  std::string_view after = {};
  /// For a setting that takes the instance along another path of its conversion than the first
  /// setting of its keyword: the fields that choose the path, and the model's cards that lead
  /// there.
  std::span<const FieldValue> values = {};
  std::span<const Replaced> replaced = {};
  bool other_path = false;
  /// Each field that may hold a value or name a curve names one.
  bool curves = false;
  /// A variant of the first settings that the check makes for every keyword of a kind.
  bool variant = false;
  /// A form whose descriptor lacks a field of `values` is not checked in it.
  bool where_fields_are = false;
  /// Only the fields that name an entity are changed: the setting differs from another in what
  /// the entities named hold, which the other's changes of values check already.
  bool references_only = false;
};

constexpr Setting kWhole[] = {{"alone"}};
// A material on a shell, a solid and a beam part, and on a solid part with an equation of state:
// the conversion makes a copy of the law for each, so each is a setting of its own.
constexpr Setting kMaterialParts[] = {{"shell", 7}, {"solid", 8}, {"beam", 9}, {"solid+eos", 10}};
constexpr std::string_view kMaterialCards = R"(*PART
shell
7,3,7
*PART
solid
8,4,7
*PART
beam
9,5,7
*PART
solid with eos
10,4,7,1
*ELEMENT_SHELL
7,7,1,2,6,5
*ELEMENT_SOLID
8,8
1,2,3,4,5,6,7,8
10,10
1,2,3,4,9,10,12,11
*ELEMENT_BEAM
9,9,1,2,3
)";
// A spring, belt or weld law also on the elements that it is made for: a discrete element, a
// discrete beam, a belt element and a weld beam, whose properties take values of the material.
constexpr Setting kSpringMaterialParts[] = {
    {"shell", 7},     {"solid", 8},          {"beam", 9},  {"solid+eos", 10},
    {"discrete", 11}, {"discrete-beam", 12}, {"belt", 13}, {"weld-beam", 14}};
constexpr std::string_view kSpringMaterialCards = R"(*CONTROL_UNITS
mm,sec,mtrc_ton
*PART
discrete
11,6,7
*PART
discrete beam
12,8,7
*PART
belt
13,9,7
*PART
weld beam
14,10,7
*SECTION_DISCRETE
6
*SECTION_BEAM
8,6
0.0,0.0,0,2.0
*SECTION_SEATBELT
9,1.5
*SECTION_BEAM
10,9,,,1
5.0,5.0
*ELEMENT_DISCRETE
11,11,1,2
*ELEMENT_BEAM
12,12,1,2,3
14,14,5,6,7
*ELEMENT_SEATBELT
13,13,3,4
)";
constexpr int kSpringLaws[] = {66,  67,  68,  71,  74,  100, 119, 121, 196, 501,
                               502, 503, 504, 505, 506, 507, 508, 801};
constexpr Setting kShell[] = {{"shell"}};
constexpr Setting kSolid[] = {{"solid"}};
constexpr Setting kBeam[] = {{"beam"}};

// The same settings where each field that may hold a value or name a curve names one: the
// converter takes the curve along a path of its own.
constexpr Setting kMaterialPartsByCurves[] = {
    {"shell+curves", 7}, {"solid+curves", 8}, {"beam+curves", 9}, {"solid+eos+curves", 10}};
constexpr Setting kSpringMaterialPartsByCurves[] = {
    {"shell+curves", 7},     {"solid+curves", 8},          {"beam+curves", 9},
    {"solid+eos+curves", 10}, {"discrete+curves", 11},     {"discrete-beam+curves", 12},
    {"belt+curves", 13},     {"weld-beam+curves", 14}};
constexpr Setting kWholeByCurves[] = {{"curves"}};
constexpr Setting kShellByCurves[] = {{"shell+curves"}};
constexpr Setting kSolidByCurves[] = {{"solid+curves"}};
constexpr Setting kBeamByCurves[] = {{"beam+curves"}};

/// The settings by curves of a keyword's first settings.
std::span<const Setting> ByCurves(std::span<const Setting> settings) {
  const std::pair<std::span<const Setting>, std::span<const Setting>> pairs[] = {
      {kMaterialParts, kMaterialPartsByCurves},
      {kSpringMaterialParts, kSpringMaterialPartsByCurves},
      {kWhole, kWholeByCurves},
      {kShell, kShellByCurves},
      {kSolid, kSolidByCurves},
      {kBeam, kBeamByCurves}};
  for (const auto& [first, by_curves] : pairs) {
    if (settings.data() == first.data()) return by_curves;
  }
  return {};
}

// A material on elements of other formulations: a fully integrated shell, tetrahedra and a truss,
// which its properties and laws take along paths of their own.
constexpr Replaced kOtherFormulations[] = {
    {"*SECTION_SHELL\n3,16,", "*SECTION_SHELL\n3,-16,"},
    {"*SECTION_SOLID\n4,1\n", "*SECTION_SOLID\n4,13\n"},
    {"*SECTION_BEAM\n5,1,", "*SECTION_BEAM\n5,3,"}};
constexpr Setting kMaterialPartsOfOtherFormulations[] = {
    {"full-shell", 7}, {"tetrahedron", 8}, {"truss", 9}, {"tetrahedron+eos", 10}};

// The model's curves in other shapes: the first from negative abscissae and falling at its end,
// the second starting off the origin, above it, and falling too. The converters that read a curve
// point by point (a law's tension and compression halves, a foam's unloading, a spring's origin)
// take other paths on them.
constexpr Replaced kCurveShapes[] = {
    {"*DEFINE_CURVE\n1\n0.0,0.0\n1.0,1.0\n",
     "*DEFINE_CURVE\n1\n-1.0,-0.5\n0.0,0.0\n0.5,1.0\n1.0,1.5\n2.0,1.0\n"},
    {"*DEFINE_CURVE\n2\n0.0,0.0\n1.0,2.0\n", "*DEFINE_CURVE\n2\n0.5,0.5\n1.0,2.0\n2.0,1.0\n"}};

/// `first`'s settings, each named after it by `label` ("shell+LABEL", or "LABEL" for a keyword
/// alone). They live for the process.
std::span<const Setting> SettingsNamedAfter(const Settings& first, std::string_view label) {
  static std::deque<std::string> names;
  static std::deque<std::vector<Setting>> settings_of;
  std::vector<Setting>& each = settings_of.emplace_back();
  for (const Setting& setting : first.settings) {
    const std::string prefix =
        first.settings.size() == 1 && setting.part == 0 ? "" : std::string(setting.name) + "+";
    each.push_back({names.emplace_back(prefix + std::string(label)), setting.part});
  }
  return each;
}

/// A variant of `first`, named after it by `label`, on the model's text with `replaced` swapped
/// in, in which only the fields that name an entity change.
Settings ReferenceVariantOf(const Settings& first, std::string_view label,
                            std::span<const Replaced> replaced) {
  Settings variant = first;
  variant.settings = SettingsNamedAfter(first, label);
  variant.replaced = replaced;
  variant.variant = true;
  variant.references_only = true;
  return variant;
}

/// A keyword's first settings on the curves of kCurveShapes, named "shell+curve-shapes" (or
/// "curve-shapes" for a keyword alone); with `curves`, its fields that may name a curve name one.
/// A change of a curve it names, from the first shape to the second, must reach the model.
Settings CurveShapesOf(const Settings& first, bool curves) {
  Settings shapes = ReferenceVariantOf(first, "curve-shapes", kCurveShapes);
  shapes.curves = curves;
  return shapes;
}

/// Whether a card of the format holds a field that may hold a value or name a curve.
bool HasCurveChoice(const FileFormat& format) {
  const auto is_choice = [](const auto& self, const Cell& cell) -> bool {
    if (cell.kind == CellKind::kScalarOrObject) return true;
    return std::ranges::any_of(cell.branches,
                               [&](const CellBranch& branch) { return self(self, branch.cell); });
  };
  bool found = false;
  ForEachCard(format.cards, [&](const Card& card) {
    found = found || std::ranges::any_of(card.cells,
                                         [&](const Cell& cell) { return is_choice(is_choice, cell); });
  });
  return found;
}

/// A setting of its own for a keyword, on a path of its conversion that the first setting leaves.
struct OtherPath {
  std::string_view keyword;
  std::span<const Setting> setting;
  std::span<const FieldValue> values = {};
  std::span<const Replaced> replaced = {};
  /// In place of the first setting's cards, where not empty.
  std::string_view cards = {};
  /// Parts 1 and 2 rigid.
  bool rigid_parts = false;
  /// Each field that may hold a value or name a curve names one.
  bool curves = false;
};

// Damage of a forming limit (DITYP 2, which reads P3) evolving by plastic displacement (DETYP 0,
// whose shape Q3 gives).
constexpr FieldValue kFormingLimitByDisplacement[] = {{"DITYP", 2}, {"DETYP", 0}};
constexpr Setting kFormingLimitByDisplacementSetting[] = {{"forming-limit+by-displacement"}};
// A shell of one in-plane point, whose failed points are a share of the thickness.
constexpr Replaced kOnePointShell[] = {{"*SECTION_SHELL\n1,16,", "*SECTION_SHELL\n1,2,"}};
constexpr Setting kOnePointShellSetting[] = {{"one-point-shell"}};
// Rigid parts 1 and 2 given an inertia, a centre and a velocity of their own.
constexpr Replaced kInertiaParts[] = {
    {"*PART\none\n1,1,1\n",
     "*PART_INERTIA\none\n1,1,1\n0.5,0.5,0.0,2.0\n1.0,0.0,0.0,1.0,0.0,1.0\n1.0,2.0,3.0\n"},
    {"*PART\ntwo\n2,2,2\n",
     "*PART_INERTIA\ntwo\n2,2,2\n0.5,0.5,1.0,3.0\n2.0,0.0,0.0,2.0,0.0,2.0\n4.0,5.0,6.0\n"}};
constexpr Setting kInertiaSetting[] = {{"inertia"}};
// Systems that move with their nodes.
constexpr Replaced kNodalSystems[] = {
    {"*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,1,0,0\n0,1,0\n", "*DEFINE_COORDINATE_NODES\n1,1,2,4,1\n"},
    {"*DEFINE_COORDINATE_SYSTEM\n2,0,0,0,0,1,0\n0,0,1\n", "*DEFINE_COORDINATE_NODES\n2,5,6,8,1\n"}};
constexpr Setting kNodalSystemsSetting[] = {{"nodal-systems"}};
// The second row of a history of node sets on node set 2, which the first row does not hold, and
// the systems on nodes.
constexpr FieldValue kSecondNodeSet[] = {{"ids", 2, 1}};
constexpr Setting kSecondNodeSetSetting[] = {{"nodal-systems+two-node-sets"}};
// Cross-sections 1 and 2, of the shells of each part.
constexpr std::string_view kCrossSections =
    "*DATABASE_CROSS_SECTION_SET_ID\n1,cut one\n1,,,1\n"
    "*DATABASE_CROSS_SECTION_SET_ID\n2,cut two\n2,,,2\n";
constexpr Setting kCrossSectionsSetting[] = {{"cross-sections"}};
// The parts of a hybrid bag of a fabric that leaks by the bag's porosity (FORM 14): by the bag's
// curves, and by its values, with a vent of a coefficient of its own.
constexpr Replaced kPorousFabric[] = {
    {"*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n",
     "*MAT_FABRIC\n1,1.0e-9,200.0,200.0,,0.3,0.3\n10.0\n,,,,,14\n\n\n\n"}};
constexpr Setting kPorousFabricSetting[] = {{"fabric-14"}};
constexpr FieldValue kPorosityByValues[] = {
    {"LCC23_CARD", 0}, {"LCC23", 0}, {"LSD_LCID5", 0}, {"LSD_LCID6", 0}};
constexpr Setting kPorosityByValuesSetting[] = {{"fabric-14+values"}};
// A curve that ends where the card says, without a speed.
constexpr FieldValue kNoTopSpeed[] = {{"VMAX", 0}};
constexpr Setting kNoTopSpeedSetting[] = {{"by-end"}};
// The density of the inflowing gas from its constant and molecular weight.
constexpr FieldValue kGasByConstant[] = {{"RO", 0}};
constexpr Setting kGasByConstantSetting[] = {{"gas-by-constant"}};
// No output of time steps and temperatures but what DTDT asks.
constexpr FieldValue kNoStepsNorTemperatures[] = {{"STSSZ", 0}, {"THERM", 0}};
constexpr Setting kNoStepsNorTemperaturesSetting[] = {{"no-steps"}};
// Part set 1 of parts 1 and 2, where part 1 is by itself; a particle bag without an inner surface,
// whose outer one is then the whole of what SID1 names.
constexpr Replaced kWiderPartSet[] = {{"*SET_PART_LIST\n1\n1\n", "*SET_PART_LIST\n1\n1,2\n"}};
constexpr FieldValue kNoInnerSurface[] = {{"SD2", 0}, {"STYPE2", 0}};
constexpr Setting kWiderPartSetSetting[] = {{"two-part-set"}};
// Body 2 joined to body 1: the first sample names the same body in both fields.
constexpr FieldValue kOtherBodyJoined[] = {{"PIDC", 2}};
// Rigid parts of their own inertia, and part set 1 of both: the set joins a body to the first.
constexpr Replaced kInertiaPartsInASet[] = {kInertiaParts[0], kInertiaParts[1], kWiderPartSet[0]};

// A weld beam without an axial limit of its own, which EFAIL then gives.
constexpr FieldValue kNoAxialLimit[] = {{"LSD_MAT100_NRR", 0}};
constexpr Setting kNoAxialLimitSetting[] = {{"weld-beam+no-axial-limit", 14}};

// A rigid material that holds its body's centre in the axes of system 1, by a code of six digits.
constexpr FieldValue kLocalConstraint[] = {{"CMO", -1}, {"CON1", 1}, {"CON2", 101010}};
constexpr Setting kLocalConstraintSetting[] = {{"shell+local-axes", 7}};

// A fabric of the formulation whose stresses follow curves (FORM 14).
constexpr FieldValue kCurveFabric[] = {{"FORM", 14}};
constexpr Setting kCurveFabricSetting[] = {{"shell+form-14", 7}};

// An orthotropic material of axes by vectors (AOPT 2) on a thick shell, whose property takes a
// alone and tells d.
constexpr FieldValue kAxesByVectors[] = {{"AOPT", 2}};
constexpr Setting kThickShellSetting[] = {{"tshell+aopt-2", 7}};
constexpr std::string_view kThickShellCards = R"(*PART
thick shell
7,6,7
*SECTION_TSHELL
6,2,,3
*ELEMENT_TSHELL
7,7,1,2,3,4,5,6,7,8
)";

// Tables of the yield curves 1 and 2 beside the model's curves: by two rates, by the logarithms
// of two rates, and a table of those two tables.
constexpr Replaced kYieldTables[] = {
    {"*DEFINE_BOX\n1,",
     "*DEFINE_TABLE_2D\n21\n0.0,1\n10.0,2\n*DEFINE_TABLE_2D\n22\n-1.0,1\n"
     "2.0,2\n*DEFINE_TABLE_3D\n23\n1.0,21\n2.0,22\n*DEFINE_BOX\n1,"}};
// A yield curve by the pairs of strain and stress of the card (LCSS 0): with rate constants the
// law follows the pairs' curve, without them it scales it by the rate curve.
constexpr FieldValue kYieldByPairs[] = {{"LCSS", 0}};
constexpr Setting kYieldByPairsSetting[] = {{"shell+yield-pairs", 7}};
constexpr FieldValue kYieldByPairsAlone[] = {{"LCSS", 0}, {"C", 0}, {"P", 0}};
constexpr Setting kYieldByPairsAloneSetting[] = {{"shell+yield-pairs+no-rate-constants", 7}};
// A yield curve with rate constants and no rate curve; a table of rates and one of their
// logarithms; a table of tables.
constexpr FieldValue kNoRateCurve[] = {{"LCSR", 0}};
constexpr Setting kNoRateCurveSetting[] = {{"shell+no-rate-curve", 7}};
constexpr FieldValue kYieldByTable[] = {{"LCSS", 21}};
constexpr Setting kYieldByTableSetting[] = {{"shell+yield-table", 7}};
constexpr FieldValue kYieldByLogarithmicTable[] = {{"LCSS", 22}};
constexpr Setting kYieldByLogarithmicTableSetting[] = {{"shell+yield-table-of-logarithms", 7}};
constexpr FieldValue kYieldByTableOfTables[] = {{"LCSS", 23}};
constexpr Setting kYieldByTableOfTablesSetting[] = {{"shell+yield-table-of-tables", 7}};

// Tabulated Johnson-Cook with its curves as tables, of rates and of their logarithms, and its
// failure over a share of the thickness (NUMINT below 0).
constexpr FieldValue kJohnsonCookTables[] = {
    {"LCK1", 21}, {"LCKT", 21}, {"LCF", 21}, {"LCI", 21}, {"NUMINT", -50}};
constexpr Setting kJohnsonCookTablesSetting[] = {{"shell+tables", 7}};
constexpr FieldValue kJohnsonCookLogarithmicTables[] = {{"LCK1", 22}, {"LCI", 23}};
constexpr Setting kJohnsonCookLogarithmicTablesSetting[] = {{"shell+tables-of-logarithms", 7}};
// An anisotropic law without Lankford ratios: by stress ratios on a shell, by its constants on a
// solid; the ratios of an isotropic sheet; a yield stress for want of a curve; the Tsai-Hill
// failure (EXTRA 2).
constexpr FieldValue kNoLankfordRatios[] = {{"R00", 0}, {"R45", 0}, {"R90", 0}};
constexpr Setting kNoLankfordRatiosSetting[] = {{"shell+stress-ratios", 7}};
constexpr FieldValue kNoRatiosAtAll[] = {{"R00", 0}, {"R45", 0}, {"R90", 0}, {"S11", 0},
                                         {"S22", 0}, {"S33", 0}, {"S12", 0}};
constexpr Setting kNoRatiosAtAllSetting[] = {{"solid+constants", 8}};
constexpr FieldValue kIsotropicSheet[] = {{"R00", 1}, {"R45", 1}, {"R90", 1}, {"LCSS", 0}};
constexpr Setting kIsotropicSheetSetting[] = {{"shell+isotropic+yield-stress", 7}};
constexpr FieldValue kTsaiHill[] = {{"EXTRA", 2}};
constexpr Setting kTsaiHillSetting[] = {{"shell+tsai-hill", 7}};

// A joint stiffness of the joints between the rigid parts 1 and 2 (JID 0), and of a revolute
// and a cylindrical joint, whose springs act about and along their axes.
constexpr FieldValue kStiffnessByParts[] = {{"JID", 0}, {"PIDA", 1}, {"PIDB", 2}};
constexpr Setting kStiffnessByPartsSetting[] = {{"joints-between-parts"}};
constexpr std::string_view kSphericalJoints =
    "*CONSTRAINED_JOINT_SPHERICAL_ID\n1\n1,5\n*CONSTRAINED_JOINT_SPHERICAL_ID\n2\n2,6\n";
constexpr std::string_view kRevoluteJoints =
    "*CONSTRAINED_JOINT_REVOLUTE_ID\n1\n1,5,2,6\n*CONSTRAINED_JOINT_REVOLUTE_ID\n2\n3,7,4,8\n";
constexpr Setting kRevoluteJointsSetting[] = {{"revolute-joints"}};
constexpr std::string_view kCylindricalJoints =
    "*CONSTRAINED_JOINT_CYLINDRICAL_ID\n1\n1,5,2,6\n*CONSTRAINED_JOINT_CYLINDRICAL_ID\n2\n3,7,4,"
    "8\n";
constexpr Setting kCylindricalJointsSetting[] = {{"cylindrical-joints"}};

// Gurson's hardening by the card for want of a curve: a power law (ATYP 1), linear (2) or the
// card's points (3).
constexpr FieldValue kGursonPowerLaw[] = {{"LCSS", 0}, {"ATYP", 1}};
constexpr Setting kGursonPowerLawSetting[] = {{"shell+power-law", 7}};
constexpr FieldValue kGursonLinear[] = {{"LCSS", 0}, {"ATYP", 2}};
constexpr Setting kGursonLinearSetting[] = {{"shell+linear", 7}};
constexpr FieldValue kGursonPoints[] = {{"LCSS", 0}, {"ATYP", 3}};
constexpr Setting kGursonPointsSetting[] = {{"shell+points", 7}};
// Rubbers by their constants, without a test curve (LCID 0), and by test data (N above 0).
constexpr FieldValue kNoTestCurve[] = {{"LCID", 0}};
constexpr Setting kNoTestCurveSetting[] = {{"solid+constants", 8}};
// A Mooney-Rivlin rubber is fitted to its test where the card gives neither A nor B.
constexpr FieldValue kFittedToTest[] = {{"A", 0}, {"B", 0}};
constexpr Setting kFittedToTestSetting[] = {{"solid+fitted", 8}};
constexpr FieldValue kByTestData[] = {{"N", 1}};
constexpr Setting kByTestDataSetting[] = {{"solid+test-data", 8}};

// A beam section of the other formulations that an elastic beam takes beside the resultant
// one: integrated (1) and truss (3).
constexpr FieldValue kIntegratedBeam[] = {{"LSD_ELFORM", 1}};
constexpr Setting kIntegratedBeamSetting[] = {{"beam+integrated"}};
constexpr FieldValue kTruss[] = {{"LSD_ELFORM", 3}};
constexpr Setting kTrussSetting[] = {{"beam+truss"}};

// Initial velocities of every node (no set), of every node but an exempted set, and without a
// box.
constexpr FieldValue kEveryNode[] = {{"NSID", 0}, {"NSIDEX", 0}, {"BOXID", 0}};
constexpr Setting kEveryNodeSetting[] = {{"every-node"}};
constexpr FieldValue kEveryNodeBut[] = {{"NSID", 0}, {"NSIDEX", 2}};
constexpr Setting kEveryNodeButSetting[] = {{"every-node-but-a-set"}};
// Generated velocities of a part (STYP 2), of a node set (3), of every node (a part of 0); about
// no axis, and about an axis through two nodes (NX -999 with the nodes in NY and NZ).
constexpr FieldValue kGeneratedOfAPart[] = {{"STYP", 2}};
constexpr Setting kGeneratedOfAPartSetting[] = {{"of-a-part"}};
constexpr FieldValue kGeneratedOfNodes[] = {{"STYP", 3}};
constexpr Setting kGeneratedOfNodesSetting[] = {{"of-a-node-set"}};
constexpr FieldValue kGeneratedOfAll[] = {{"STYP", 2}, {"ID", 0}};
constexpr Setting kGeneratedOfAllSetting[] = {{"of-every-node"}};
constexpr FieldValue kGeneratedWithoutAxis[] = {{"LSD_NX", 0}, {"LSD_NY", 0}, {"LSD_NZ", 0}};
constexpr Setting kGeneratedWithoutAxisSetting[] = {{"without-axis"}};
constexpr FieldValue kGeneratedAboutNodes[] = {{"LSD_NX", -999}, {"LSD_NY", 1}, {"LSD_NZ", 5}};
constexpr Setting kGeneratedAboutNodesSetting[] = {{"about-two-nodes"}};

// A nodal rigid body's inertia in the system of its axes by vectors (IRCS 1) or globally, for
// want of a system of its own (CID2 0); a body whose nodes' system is global.
constexpr FieldValue kInertiaByVectors[] = {{"CID2", 0}, {"IRCS", 1}};
constexpr Setting kInertiaByVectorsSetting[] = {{"inertia-by-vectors"}};
constexpr FieldValue kGlobalInertia[] = {{"CID2", 0}, {"IRCS", 0}};
constexpr Setting kGlobalInertiaSetting[] = {{"global-inertia"}};
constexpr FieldValue kGlobalNodes[] = {{"LSD_CID", 0}};
constexpr Setting kGlobalNodesSetting[] = {{"global-nodes"}};

// A prescribed motion or a load along a vector (DOF 4 and 8), along it with the other two axes at
// rest (-4 and -8), about an axis (5 to 7); of velocity, acceleration and displacement (VAD 0 to
// 2).
constexpr FieldValue kMotionDof3[] = {{"DOF", 3}};
constexpr Setting kMotionDof3Setting[] = {{"dof3"}};
constexpr FieldValue kMotionDof4[] = {{"DOF", 4}};
constexpr Setting kMotionDof4Setting[] = {{"dof4"}};
constexpr FieldValue kMotionDof5[] = {{"DOF", 5}};
constexpr Setting kMotionDof5Setting[] = {{"dof5"}};
constexpr FieldValue kMotionDof6[] = {{"DOF", 6}};
constexpr Setting kMotionDof6Setting[] = {{"dof6"}};
constexpr FieldValue kMotionDof7[] = {{"DOF", 7}};
constexpr Setting kMotionDof7Setting[] = {{"dof7"}};
constexpr FieldValue kMotionDof8[] = {{"DOF", 8}};
constexpr Setting kMotionDof8Setting[] = {{"dof8"}};
constexpr FieldValue kMotionDofMinus4[] = {{"DOF", -4}};
constexpr Setting kMotionDofMinus4Setting[] = {{"dof-4"}};
constexpr FieldValue kMotionDofMinus8[] = {{"DOF", -8}};
constexpr Setting kMotionDofMinus8Setting[] = {{"dof-8"}};
constexpr FieldValue kMotionVad1[] = {{"VAD", 1}};
constexpr Setting kMotionVad1Setting[] = {{"vad1"}};
constexpr FieldValue kMotionVad2[] = {{"VAD", 2}};
constexpr Setting kMotionVad2Setting[] = {{"vad2"}};

// A follower load of the plane of its nodes M1, M2 and M3, without a system.
constexpr FieldValue kFollowerForce[] = {{"DOF", 4}, {"CID", 0}};
constexpr Setting kFollowerForceSetting[] = {{"follower-force"}};
constexpr FieldValue kFollowerMoment[] = {{"DOF", 8}, {"CID", 0}};
constexpr Setting kFollowerMomentSetting[] = {{"follower-moment"}};

// A simple airbag's gas by its molar heat capacities, for want of a constant one (CV 0).
constexpr FieldValue kMolarGas[] = {{"CV", 0}};
constexpr Setting kMolarGasSetting[] = {{"molar-gas"}};

// A cross section through a finite plane, its edge well off the normal, and through an infinite
// one (RADIUS, and LENL and LENM, 0).
constexpr FieldValue kFinitePlane[] = {{"RADIUS", 0}, {"XHEV", 10}, {"YHEV", 11}, {"ZHEV", -7}};
constexpr Setting kFinitePlaneSetting[] = {{"finite-plane"}};
constexpr FieldValue kInfinitePlane[] = {{"RADIUS", 0}, {"LENL", 0}, {"LENM", 0}};
constexpr Setting kInfinitePlaneSetting[] = {{"infinite-plane"}};
// A planar wall of free sliding (FRIC 0), of held nodes (1), of every node (no set, no box).
constexpr FieldValue kSlidingWall[] = {{"FRIC", 0}};
constexpr Setting kSlidingWallSetting[] = {{"sliding"}};
constexpr FieldValue kHoldingWall[] = {{"FRIC", 1}};
constexpr Setting kHoldingWallSetting[] = {{"holding"}};
constexpr FieldValue kWallOfEveryNode[] = {{"NSID", 0}, {"NSIDEX", 0}, {"BOXID", 0}};
constexpr Setting kWallOfEveryNodeSetting[] = {{"every-node"}};

// A shell section by a rule of integration through its thickness (QR -3 names rule 3, of three
// points), and a laminated shell's.
constexpr Replaced kIntegrationRule[] = {
    {"*DEFINE_BOX\n1,", "*INTEGRATION_SHELL\n3,3,0\n-0.5,0.3\n0.0,0.4\n0.5,0.3\n*DEFINE_BOX\n1,"}};
constexpr FieldValue kByIntegrationRule[] = {{"LSD_QR", -3}};
constexpr Setting kByIntegrationRuleSetting[] = {{"shell+integration-rule"}};

// The option clauses of a general set, two a setting, by the words of their rows: every element,
// and parts taken away; boxes and elements; sets of the set's own kind and part sets; shells and
// nodes taken away; thick shells and a word that names no option.
constexpr FieldValue kAllButParts[] = {{"KEY", 0, 0, "ALL"}, {"KEY", 0, 1, "DPART"}};
constexpr Setting kAllButPartsSetting[] = {{"all+dpart"}};
constexpr FieldValue kBoxesAndElements[] = {{"KEY", 0, 0, "BOX"}, {"KEY", 0, 1, "ELEM"}};
constexpr Setting kBoxesAndElementsSetting[] = {{"box+elem"}};
constexpr FieldValue kSetsOfClauses[] = {{"KEY", 0, 0, "SET"}, {"KEY", 0, 1, "SET_PART"}};
constexpr Setting kSetsOfClausesSetting[] = {{"set+set-part"}};
constexpr FieldValue kShellsButNodes[] = {{"KEY", 0, 0, "SHELL"}, {"KEY", 0, 1, "DNODE"}};
constexpr Setting kShellsButNodesSetting[] = {{"shell+dnode"}};
constexpr FieldValue kThickShellsAndNoOption[] = {{"KEY", 0, 0, "TSHELL"}, {"KEY", 0, 1, "VOL"}};
constexpr Setting kThickShellsAndNoOptionSetting[] = {{"tshell+no-option"}};
// Beams and discrete elements by their own options, and the same deleted, beside a deleted set.
constexpr FieldValue kBeamsAndDiscretes[] = {{"KEY", 0, 0, "BEAM"}, {"KEY", 0, 1, "DISCRETE"}};
constexpr Setting kBeamsAndDiscretesSetting[] = {{"beam+discrete"}};
constexpr FieldValue kDeletedBeamsAndSets[] = {{"KEY", 0, 0, "DBEAM"}, {"KEY", 0, 1, "DSET_SHELL"}};
constexpr Setting kDeletedBeamsAndSetsSetting[] = {{"dbeam+dset-shell"}};
// The option clauses of a general segment set, two a setting.
constexpr FieldValue kAllAndBox[] = {{"KEY", 0, 0, "ALL"}, {"KEY", 0, 1, "BOX"}};
constexpr Setting kAllAndBoxSetting[] = {{"all+box"}};
constexpr FieldValue kBoxesOfShellsAndInner[] = {{"KEY", 0, 0, "BOX_SHELL"},
                                                 {"KEY", 0, 1, "BOX_SLDIO"}};
constexpr Setting kBoxesOfShellsAndInnerSetting[] = {{"box-shell+box-sldio"}};
constexpr FieldValue kBoxesOfSolidsButBoxes[] = {{"KEY", 0, 0, "BOX_SOLID"},
                                                 {"KEY", 0, 1, "DBOX"}};
constexpr Setting kBoxesOfSolidsButBoxesSetting[] = {{"box-solid+dbox"}};
constexpr FieldValue kButBoxesOfShellsAndSolids[] = {{"KEY", 0, 0, "DBOX_SHELL"},
                                                     {"KEY", 0, 1, "DBOX_SOLID"}};
constexpr Setting kButBoxesOfShellsAndSolidsSetting[] = {{"dbox-shell+dbox-solid"}};
constexpr FieldValue kButPartsAndInnerParts[] = {{"KEY", 0, 0, "DPART"}, {"KEY", 0, 1, "PART_IO"}};
constexpr Setting kButPartsAndInnerPartsSetting[] = {{"dpart+part-io"}};
constexpr FieldValue kSegmentsButSegments[] = {{"KEY", 0, 0, "SEG"}, {"KEY", 0, 1, "DSEG"}};
constexpr Setting kSegmentsButSegmentsSetting[] = {{"seg+dseg"}};
constexpr FieldValue kShellAndSolidSets[] = {{"KEY", 0, 0, "SET_SHELL"}, {"KEY", 0, 1, "SET_SOLID"}};
constexpr Setting kShellAndSolidSetsSetting[] = {{"set-shell+set-solid"}};
constexpr FieldValue kInnerSetsAndShells[] = {{"KEY", 0, 0, "SET_SLDIO"}, {"KEY", 0, 1, "SHELL"}};
constexpr Setting kInnerSetsAndShellsSetting[] = {{"set-sldio+shell"}};
constexpr FieldValue kNoSegmentOption[] = {{"KEY", 0, 0, "VOL"}};
constexpr Setting kNoSegmentOptionSetting[] = {{"no-option"}};
// A part set of the range of part sets from 1 to 2 (a negative entry ends it).
constexpr FieldValue kRangeOfPartSets[] = {{"ids", 1, 0}, {"ids", -2, 1}};
constexpr Setting kRangeOfPartSetsSetting[] = {{"range"}};
// Generated ranges downwards and by a negative step, and one past the highest node.
constexpr FieldValue kRangesDown[] = {{"BBEG", 2, 0}, {"BEND", 1, 0}, {"BBEG", 5, 1},
                                      {"BEND", 400, 1}};
constexpr Setting kRangesDownSetting[] = {{"ranges-down+past-the-last"}};
constexpr FieldValue kRangesByNegativeSteps[] = {{"BBEG", 1, 0}, {"BEND", 8, 0}, {"INCR", -2, 0},
                                                 {"INCR", 0, 1}};
constexpr Setting kRangesByNegativeStepsSetting[] = {{"negative-step+blank-step"}};
// A range of the first pair's fields left blank, which is no range, and every pair blank; a
// range longer than the walk of its ids, which the model's entities are walked for in its place,
// from the second of them.
constexpr FieldValue kBlankFirstRange[] = {{"BBEG", 0, 0}, {"BEND", 0, 0}};
constexpr Setting kBlankFirstRangeSetting[] = {{"blank-first-range"}};
constexpr FieldValue kNoRange[] = {{"BBEG", 0, 0}, {"BEND", 0, 0}, {"BBEG", 0, 1}, {"BEND", 0, 1}};
constexpr Setting kNoRangeSetting[] = {{"no-range"}};
constexpr FieldValue kLongRange[] = {{"BBEG", 2, 0}, {"BEND", 9000000, 0}};
constexpr Setting kLongRangeSetting[] = {{"long-range"}};
// Part-set ranges of odd entries: an end that begins the list, an end after an end, a blank entry,
// a range that holds no part set of the deck and one from high to low, beside the range from 1 to
// 2 (the list's length given, since a sample's lists hold two rows).
constexpr FieldValue kOddPartSetRanges[] = {{"ids", -2, 0},  {"ids", 1, 1},  {"ids", -2, 2},
                                            {"ids", -3, 3},  {"ids", 0, 4},  {"ids", 50, 5},
                                            {"ids", -60, 6}, {"ids", 1, 7},  {"ids", 2, 8},
                                            {"ids", -1, 9},  {"idsmax", 10}};
constexpr Setting kOddPartSetRangesSetting[] = {{"odd-ranges"}};
// A part set of a range from high to low alone, which leaves it nothing.
constexpr FieldValue kDownwardPartSetRange[] = {{"ids", 2, 0}, {"ids", -1, 1}};
constexpr Setting kDownwardPartSetRangeSetting[] = {{"downward-range"}};
// Additions and intersections of sets of which one is not in the deck.
constexpr FieldValue kMissingMember[] = {{"ids", 9, 1}};
constexpr Setting kMissingMemberSetting[] = {{"missing-member"}};

// Sets that add each other, which the solver would walk without end: set 8 adds the instance
// back, beside set 1 that the instance adds from outside the cycle, in every kind of set that
// adds sets.
constexpr FieldValue kAddingSet8[] = {{"ids", 8, 1}};
constexpr Setting kCycleSetting[] = {{"cycle"}};
constexpr std::string_view kNodeSetAddingIt = "*SET_NODE_ADD\n8\n7\n";
constexpr std::string_view kPartSetAddingIt = "*SET_PART_ADD\n8\n7\n";
constexpr std::string_view kShellSetAddingIt = "*SET_SHELL_ADD\n8\n7\n";
constexpr std::string_view kSegmentSetAddingIt = "*SET_SEGMENT_ADD\n8\n7\n";
// The same where set 8 has a line of its own besides, which makes it the one that holds what the
// cycle adds; and where set 9 of the cycle has one too, which leaves the cycle as the deck has it.
constexpr std::string_view kSetOfItsOwnAddingIt = "*SET_NODE_GENERAL\n8\nNODE,1\nSET,7\n";
constexpr Setting kCycleWithOwnLinesSetting[] = {{"cycle+own-lines"}};
constexpr std::string_view kTwoSetsOfTheirOwnInTheCycle =
    "*SET_NODE_GENERAL\n8\nNODE,1\nSET,9\n*SET_NODE_GENERAL\n9\nNODE,2\nSET,7\n";
constexpr Setting kCycleOfTwoWithOwnLinesSetting[] = {{"cycle+two-with-own-lines"}};
// A cycle that adds from outside only a set that holds nothing (3), which so holds nothing, and a
// set beside it (9) that adds only the instance, and so holds nothing either.
constexpr FieldValue kCycleAndEmptySet[] = {{"ids", 8, 0}, {"ids", 3, 1}};
constexpr std::string_view kCycleOfNothing =
    "*SET_NODE_LIST\n3\n*SET_NODE_ADD\n8\n7\n*SET_NODE_ADD\n9\n7\n";
constexpr Setting kCycleOfNothingSetting[] = {{"cycle-of-nothing"}};
// A cycle of twenty-two sets, more than a message names one by one.
constexpr std::string_view kLongCycle =
    "*SET_NODE_ADD\n8\n9\n*SET_NODE_ADD\n9\n10\n*SET_NODE_ADD\n10\n11\n*SET_NODE_ADD\n11\n12\n"
    "*SET_NODE_ADD\n12\n13\n*SET_NODE_ADD\n13\n14\n*SET_NODE_ADD\n14\n15\n*SET_NODE_ADD\n15\n16\n"
    "*SET_NODE_ADD\n16\n17\n*SET_NODE_ADD\n17\n18\n*SET_NODE_ADD\n18\n19\n*SET_NODE_ADD\n19\n20\n"
    "*SET_NODE_ADD\n20\n21\n*SET_NODE_ADD\n21\n22\n*SET_NODE_ADD\n22\n23\n*SET_NODE_ADD\n23\n24\n"
    "*SET_NODE_ADD\n24\n25\n*SET_NODE_ADD\n25\n26\n*SET_NODE_ADD\n26\n27\n*SET_NODE_ADD\n27\n28\n"
    "*SET_NODE_ADD\n28\n7\n";
constexpr Setting kLongCycleSetting[] = {{"long-cycle"}};
// Sets that the instance adds by two ways, set 8 directly and through set 9, which is no cycle.
constexpr FieldValue kAddingSets8And9[] = {{"ids", 8, 0}, {"ids", 9, 1}};
constexpr std::string_view kSetAddedTwice = "*SET_NODE_ADD\n8\n1\n*SET_NODE_ADD\n9\n8\n";
constexpr Setting kSetAddedTwiceSetting[] = {{"added-directly-and-through-another"}};
// A cycle of the instance and set 8, both of which add set 9 from outside it; and one with a
// general set whose second line adds the instance back, and so adds nothing once the cycle is cut.
constexpr std::string_view kCycleAddingAnAddition = "*SET_NODE_ADD\n8\n7,9\n*SET_NODE_ADD\n9\n1\n";
constexpr Setting kCycleAddingAnAdditionSetting[] = {{"cycle+an-addition-outside"}};
constexpr std::string_view kGeneralSetOfTwoLinesAddingIt = "*SET_NODE_GENERAL\n8\nSET,2\nSET,7\n";
constexpr Setting kCycleThroughASecondLineSetting[] = {{"cycle+through-a-second-line"}};
// A general set whose line of sets names the set itself.
constexpr FieldValue kNamingItself[] = {{"KEY", 0, 0, "SET"}, {"E1", kId, 0}};
constexpr Setting kNamingItselfSetting[] = {{"set+naming-itself"}};
// An addition of a set that adds twenty-two sets that hold nothing, more than its message names
// one by one, and of a list that holds nothing: it holds nothing, and so does the set beside.
constexpr FieldValue kAddingEmptySets[] = {{"ids", 8, 0}, {"ids", 3, 1}};
constexpr std::string_view kSetOfEmptySets =
    "*SET_NODE_ADD\n8\n40,41,42,43,44,45,46,47\n48,49,50,51,52,53,54,55\n56,57,58,59,60,61\n"
    "*SET_NODE_LIST\n3\n"
    "*SET_NODE_LIST\n40\n*SET_NODE_LIST\n41\n*SET_NODE_LIST\n42\n*SET_NODE_LIST\n43\n"
    "*SET_NODE_LIST\n44\n*SET_NODE_LIST\n45\n*SET_NODE_LIST\n46\n*SET_NODE_LIST\n47\n"
    "*SET_NODE_LIST\n48\n*SET_NODE_LIST\n49\n*SET_NODE_LIST\n50\n*SET_NODE_LIST\n51\n"
    "*SET_NODE_LIST\n52\n*SET_NODE_LIST\n53\n*SET_NODE_LIST\n54\n*SET_NODE_LIST\n55\n"
    "*SET_NODE_LIST\n56\n*SET_NODE_LIST\n57\n*SET_NODE_LIST\n58\n*SET_NODE_LIST\n59\n"
    "*SET_NODE_LIST\n60\n*SET_NODE_LIST\n61\n";
constexpr Setting kOfEmptySetsSetting[] = {{"of-a-set-of-empty-sets+an-empty-list"}};

// General sets: boxes taken away beside a lone "D", which names no option; discrete elements and
// their sets by the name SPRING.
constexpr FieldValue kButBoxesAndLoneD[] = {{"KEY", 0, 0, "DBOX"}, {"KEY", 0, 1, "D"}};
constexpr Setting kButBoxesAndLoneDSetting[] = {{"dbox+lone-d"}};
constexpr FieldValue kSpringsByName[] = {{"KEY", 0, 0, "SET_SPRING"}, {"KEY", 0, 1, "SPRING"}};
constexpr Setting kSpringsByNameSetting[] = {{"set-spring+spring"}};
// A general segment set of shells and of parts that the deck lacks, the further values blank.
constexpr FieldValue kAbsentShellsAndParts[] = {
    {"KEY", 0, 0, "SHELL"}, {"KEY", 0, 1, "PART"}, {"E1", kAbsentId}, {"E2", kAbsentId},
    {"E3", kAbsentId},      {"E4", 0},             {"E5", 0},         {"E6", 0},
    {"E7", 0}};
constexpr Setting kAbsentShellsAndPartsSetting[] = {{"absent-shells+absent-parts"}};
// A list whose second entry is blank.
constexpr FieldValue kBlankSecondEntry[] = {{"ids", 0, 1}, {"idsmax", 3}};
constexpr Setting kBlankSecondEntrySetting[] = {{"blank-second-entry"}};
// A list of the id of a generated set before it, which takes a free id of its own.
constexpr std::string_view kGeneratedSetOfTheSameId = "*SET_NODE_LIST_GENERATE\n7\n1,4\n";
constexpr Setting kAfterAGeneratedSetSetting[] = {{"after-a-generated-set-of-its-id"}};

// A weld of solids (*DEFINE_HEX_SPOTWELD_ASSEMBLY) whose first solid is of the material under
// test: the cluster takes its failure values, by number or by curve.
constexpr std::string_view kHexWeldCards = R"(*PART
weld
7,4,7
*ELEMENT_SOLID
7,7
1,2,3,4,5,6,7,8
*DEFINE_HEX_SPOTWELD_ASSEMBLY
1
7
)";
constexpr Setting kHexWeldSetting[] = {{"hex-weld"}};
constexpr Setting kHexWeldByCurvesSetting[] = {{"hex-weld+curves"}};
// Transformation 1 of an included file, beside an include of a file that is not there and a
// block deck to import: the transformation, the offsets and the factors of the include reach the
// sub-model that stands for the file.
constexpr std::string_view kIncludedFiles = R"(*INCLUDE_TRANSFORM
included.k
100,100,0,0,0,0,0
0
1.0,1.0,2.0,K
1
*INCLUDE
absent.k
*INCLUDE_TRANSFORM
absent.k
0
0
1.0
0
*INCLUDE_QUARION
included.qrn
)";
constexpr Setting kIncludedSetting[] = {{"in-an-include"}};

// Initial states of fully integrated solids (ELFORM 2), whose points the block model takes one
// for one, from one point or from eight; of a tetrahedron among them, whose eight points give one
// mean.
constexpr Replaced kFullyIntegratedSolids[] = {{"*SECTION_SOLID\n4,1\n", "*SECTION_SOLID\n4,2\n"}};
constexpr std::string_view kTetrahedronAmongSolids =
    "*PART\nprobe\n7,4,1\n*ELEMENT_SOLID\n1,7\n1,2,3,5,5,5,5,5\n2,7\n2,9,10,3,6,11,12,7\n"
    "*SET_SOLID\n1\n1\n*SET_SOLID\n2\n2\n";
constexpr FieldValue kEightPoints[] = {{"NINT", 8}};
constexpr FieldValue kOnePoint[] = {{"NINT", 1}};
constexpr FieldValue kEightStrainPoints[] = {{"tot_nintegrationpoints", 8}};
constexpr Setting kFullyIntegratedEightSetting[] = {{"fully-integrated+eight-points"}};
constexpr Setting kFullyIntegratedOneSetting[] = {{"fully-integrated+one-point"}};
constexpr Setting kTetrahedronEightSetting[] = {{"tetrahedron+eight-points"}};
constexpr Setting kFullyIntegratedSetting[] = {{"fully-integrated"}};
constexpr Setting kTetrahedronSetting[] = {{"tetrahedron"}};

// A composite part on a shell whose plies name two thermal materials that the deck lacks: one
// message names both.
constexpr FieldValue kAbsentThermalMaterials[] = {{"TMID", 98, 0}, {"TMID", 99, 1}};
constexpr Setting kAbsentThermalMaterialsSetting[] = {{"on-a-shell+absent-thermal-materials"}};
constexpr std::string_view kShellOfTheCompositePart = "*ELEMENT_SHELL\n7,7,1,2,6,5\n";

constexpr OtherPath kOtherPaths[] = {
    {"*PART_COMPOSITE",
     kAbsentThermalMaterialsSetting,
     kAbsentThermalMaterials,
     {},
     kShellOfTheCompositePart},
    {"*INITIAL_STRESS_SOLID", kFullyIntegratedEightSetting, kEightPoints, kFullyIntegratedSolids},
    {"*INITIAL_STRESS_SOLID", kFullyIntegratedOneSetting, kOnePoint, kFullyIntegratedSolids},
    {"*INITIAL_STRESS_SOLID", kTetrahedronEightSetting, kEightPoints, kFullyIntegratedSolids,
     kTetrahedronAmongSolids},
    {"*INITIAL_STRAIN_SOLID", kFullyIntegratedSetting, kEightStrainPoints, kFullyIntegratedSolids},
    {"*INITIAL_STRAIN_SOLID", kTetrahedronSetting, {}, {}, kTetrahedronAmongSolids},
    {"*MAT_SPOTWELD", kHexWeldSetting, {}, {}, kHexWeldCards},
    {"*MAT_SPOTWELD", kHexWeldByCurvesSetting, {}, {}, kHexWeldCards, false, true},
    {"*MAT_SPOTWELD_DAMAGE-FAILURE", kHexWeldSetting, {}, {}, kHexWeldCards},
    {"*MAT_SPOTWELD_DAMAGE-FAILURE", kHexWeldByCurvesSetting, {}, {}, kHexWeldCards, false, true},
    {"*NODE_TRANSFORM", kIncludedSetting, {}, {}, kIncludedFiles},
    {"*MAT_ORTHOTROPIC_ELASTIC", kThickShellSetting, kAxesByVectors, {}, kThickShellCards},
    {"*MAT_ENHANCED_COMPOSITE_DAMAGE", kThickShellSetting, kAxesByVectors, {}, kThickShellCards},
    {"*MAT_FABRIC", kCurveFabricSetting, kCurveFabric},
    {"*MAT_RIGID", kLocalConstraintSetting, kLocalConstraint},
    {"*MAT_SPOTWELD", kNoAxialLimitSetting, kNoAxialLimit},
    {"*MAT_SPOTWELD_DAMAGE-FAILURE", kNoAxialLimitSetting, kNoAxialLimit},
    {"*MAT_ADD_DAMAGE_DIEM", kFormingLimitByDisplacementSetting, kFormingLimitByDisplacement},
    {"*MAT_ADD_DAMAGE_GISSMO", kOnePointShellSetting, {}, kOnePointShell},
    {"*CONSTRAINED_EXTRA_NODES_NODE", kInertiaSetting, {}, kInertiaParts, {}, true},
    {"*CONSTRAINED_EXTRA_NODES_SET", kInertiaSetting, {}, kInertiaParts, {}, true},
    {"*CONSTRAINED_RIGID_BODIES", kInertiaSetting, kOtherBodyJoined, kInertiaParts, {}, true},
    {"*CONSTRAINED_RIGID_BODIES_SET", kInertiaSetting, {}, kInertiaPartsInASet, {}, true},
    {"*INITIAL_VELOCITY", kInertiaSetting, {}, kInertiaParts, {}, true},
    {"*INITIAL_VELOCITY_GENERATION", kInertiaSetting, {}, kInertiaParts, {}, true},
    {"*DATABASE_HISTORY_NODE_LOCAL", kNodalSystemsSetting, {}, kNodalSystems},
    {"*DATABASE_HISTORY_NODE_SET_LOCAL", kSecondNodeSetSetting, kSecondNodeSet, kNodalSystems},
    {"*INITIAL_STRESS_SECTION", kCrossSectionsSetting, {}, {}, kCrossSections},
    {"*AIRBAG_HYBRID", kPorousFabricSetting, {}, kPorousFabric},
    {"*AIRBAG_HYBRID", kPorosityByValuesSetting, kPorosityByValues, kPorousFabric},
    {"*DEFINE_CURVE_SMOOTH", kNoTopSpeedSetting, kNoTopSpeed},
    {"*AIRBAG_SIMPLE_AIRBAG_MODEL", kGasByConstantSetting, kGasByConstant},
    {"*DATABASE_EXTENT_BINARY", kNoStepsNorTemperaturesSetting, kNoStepsNorTemperatures},
    {"*AIRBAG_PARTICLE", kWiderPartSetSetting, kNoInnerSurface, kWiderPartSet},
    {"*MAT_PIECEWISE_LINEAR_PLASTICITY", kYieldByPairsSetting, kYieldByPairs},
    {"*MAT_PIECEWISE_LINEAR_PLASTICITY", kYieldByPairsAloneSetting, kYieldByPairsAlone},
    {"*MAT_PIECEWISE_LINEAR_PLASTICITY", kNoRateCurveSetting, kNoRateCurve},
    {"*MAT_PIECEWISE_LINEAR_PLASTICITY", kYieldByTableSetting, kYieldByTable, kYieldTables},
    {"*MAT_PIECEWISE_LINEAR_PLASTICITY", kYieldByLogarithmicTableSetting, kYieldByLogarithmicTable,
     kYieldTables},
    {"*MAT_TAILORED_PROPERTIES", kYieldByTableOfTablesSetting, kYieldByTableOfTables, kYieldTables},
    {"*MAT_TAILORED_PROPERTIES", kYieldByPairsSetting, kYieldByPairs},
    {"*MAT_TABULATED_JOHNSON_COOK", kJohnsonCookTablesSetting, kJohnsonCookTables, kYieldTables},
    {"*MAT_TABULATED_JOHNSON_COOK", kJohnsonCookLogarithmicTablesSetting,
     kJohnsonCookLogarithmicTables, kYieldTables},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", kNoLankfordRatiosSetting, kNoLankfordRatios},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", kNoRatiosAtAllSetting, kNoRatiosAtAll},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", kIsotropicSheetSetting, kIsotropicSheet},
    {"*MAT_ANISOTROPIC_ELASTIC_PLASTIC", kTsaiHillSetting, kTsaiHill},
    {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED",
     kStiffnessByPartsSetting,
     kStiffnessByParts,
     {},
     kSphericalJoints,
     true},
    {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED",
     kRevoluteJointsSetting,
     {},
     {},
     kRevoluteJoints,
     true},
    {"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED",
     kCylindricalJointsSetting,
     {},
     {},
     kCylindricalJoints,
     true},
    {"*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL",
     kStiffnessByPartsSetting,
     kStiffnessByParts,
     {},
     kSphericalJoints,
     true},
    {"*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL",
     kRevoluteJointsSetting,
     {},
     {},
     kRevoluteJoints,
     true},
    {"*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL",
     kCylindricalJointsSetting,
     {},
     {},
     kCylindricalJoints,
     true},
    {"*MAT_GURSON", kGursonPowerLawSetting, kGursonPowerLaw},
    {"*MAT_GURSON", kGursonLinearSetting, kGursonLinear},
    {"*MAT_GURSON", kGursonPointsSetting, kGursonPoints},
    {"*MAT_MOONEY-RIVLIN_RUBBER", kNoTestCurveSetting, kNoTestCurve},
    {"*MAT_MOONEY-RIVLIN_RUBBER", kFittedToTestSetting, kFittedToTest},
    {"*MAT_HYPERELASTIC_RUBBER", kByTestDataSetting, kByTestData},
    {"*MAT_OGDEN_RUBBER", kByTestDataSetting, kByTestData},
    {"*SECTION_BEAM", kIntegratedBeamSetting, kIntegratedBeam},
    {"*SECTION_BEAM", kTrussSetting, kTruss},
    {"*INITIAL_VELOCITY", kEveryNodeSetting, kEveryNode},
    {"*INITIAL_VELOCITY", kEveryNodeButSetting, kEveryNodeBut},
    {"*INITIAL_VELOCITY_GENERATION", kGeneratedOfAPartSetting, kGeneratedOfAPart},
    {"*INITIAL_VELOCITY_GENERATION", kGeneratedOfNodesSetting, kGeneratedOfNodes},
    {"*INITIAL_VELOCITY_GENERATION", kGeneratedOfAllSetting, kGeneratedOfAll},
    {"*INITIAL_VELOCITY_GENERATION", kGeneratedWithoutAxisSetting, kGeneratedWithoutAxis},
    {"*INITIAL_VELOCITY_GENERATION", kGeneratedAboutNodesSetting, kGeneratedAboutNodes},
    {"*CONSTRAINED_NODAL_RIGID_BODY_INERTIA", kInertiaByVectorsSetting, kInertiaByVectors},
    {"*CONSTRAINED_NODAL_RIGID_BODY_INERTIA", kGlobalInertiaSetting, kGlobalInertia},
    {"*CONSTRAINED_NODAL_RIGID_BODY", kGlobalNodesSetting, kGlobalNodes},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDof3Setting, kMotionDof3},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDof4Setting, kMotionDof4},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDof5Setting, kMotionDof5},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDof6Setting, kMotionDof6},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDof7Setting, kMotionDof7},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDof8Setting, kMotionDof8},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDofMinus4Setting, kMotionDofMinus4},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionDofMinus8Setting, kMotionDofMinus8},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionVad1Setting, kMotionVad1},
    {"*BOUNDARY_PRESCRIBED_MOTION_NODE", kMotionVad2Setting, kMotionVad2},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDof3Setting, kMotionDof3},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDof4Setting, kMotionDof4},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDof5Setting, kMotionDof5},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDof6Setting, kMotionDof6},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDof7Setting, kMotionDof7},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDof8Setting, kMotionDof8},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDofMinus4Setting, kMotionDofMinus4},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionDofMinus8Setting, kMotionDofMinus8},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionVad1Setting, kMotionVad1},
    {"*BOUNDARY_PRESCRIBED_MOTION_SET", kMotionVad2Setting, kMotionVad2},
    {"*LOAD_NODE_POINT", kMotionDof3Setting, kMotionDof3},
    {"*LOAD_NODE_POINT", kMotionDof4Setting, kMotionDof4},
    {"*LOAD_NODE_POINT", kMotionDof5Setting, kMotionDof5},
    {"*LOAD_NODE_POINT", kMotionDof8Setting, kMotionDof8},
    {"*LOAD_NODE_SET", kMotionDof3Setting, kMotionDof3},
    {"*LOAD_NODE_SET", kMotionDof4Setting, kMotionDof4},
    {"*LOAD_NODE_SET", kMotionDof5Setting, kMotionDof5},
    {"*LOAD_NODE_SET", kMotionDof8Setting, kMotionDof8},
    {"*LOAD_NODE_POINT", kFollowerForceSetting, kFollowerForce},
    {"*LOAD_NODE_POINT", kFollowerMomentSetting, kFollowerMoment},
    {"*LOAD_NODE_SET", kFollowerForceSetting, kFollowerForce},
    {"*LOAD_NODE_SET", kFollowerMomentSetting, kFollowerMoment},
    {"*AIRBAG_SIMPLE_AIRBAG_MODEL", kMolarGasSetting, kMolarGas},
    {"*DATABASE_CROSS_SECTION_PLANE", kFinitePlaneSetting, kFinitePlane},
    {"*DATABASE_CROSS_SECTION_PLANE", kInfinitePlaneSetting, kInfinitePlane},
    {"*RIGIDWALL_PLANAR", kSlidingWallSetting, kSlidingWall},
    {"*RIGIDWALL_PLANAR", kHoldingWallSetting, kHoldingWall},
    {"*RIGIDWALL_PLANAR", kWallOfEveryNodeSetting, kWallOfEveryNode},
    {"*SECTION_SHELL", kByIntegrationRuleSetting, kByIntegrationRule, kIntegrationRule},
    {"*SET_NODE_GENERAL", kAllButPartsSetting, kAllButParts},
    {"*SET_NODE_GENERAL", kBoxesAndElementsSetting, kBoxesAndElements},
    {"*SET_NODE_GENERAL", kSetsOfClausesSetting, kSetsOfClauses},
    {"*SET_NODE_GENERAL", kShellsButNodesSetting, kShellsButNodes},
    {"*SET_NODE_GENERAL", kThickShellsAndNoOptionSetting, kThickShellsAndNoOption},
    {"*SET_NODE_GENERAL", kBeamsAndDiscretesSetting, kBeamsAndDiscretes},
    {"*SET_NODE_GENERAL", kDeletedBeamsAndSetsSetting, kDeletedBeamsAndSets},
    {"*SET_PART_GENERAL", kAllButPartsSetting, kAllButParts},
    {"*SET_PART_GENERAL", kBoxesAndElementsSetting, kBoxesAndElements},
    {"*SET_PART_GENERAL", kSetsOfClausesSetting, kSetsOfClauses},
    {"*SET_PART_GENERAL", kShellsButNodesSetting, kShellsButNodes},
    {"*SET_PART_GENERAL", kThickShellsAndNoOptionSetting, kThickShellsAndNoOption},
    {"*SET_SHELL_GENERAL", kAllButPartsSetting, kAllButParts},
    {"*SET_SHELL_GENERAL", kBoxesAndElementsSetting, kBoxesAndElements},
    {"*SET_SHELL_GENERAL", kSetsOfClausesSetting, kSetsOfClauses},
    {"*SET_SHELL_GENERAL", kShellsButNodesSetting, kShellsButNodes},
    {"*SET_SHELL_GENERAL", kThickShellsAndNoOptionSetting, kThickShellsAndNoOption},
    {"*SET_SHELL_GENERAL", kBeamsAndDiscretesSetting, kBeamsAndDiscretes},
    {"*SET_SHELL_GENERAL", kDeletedBeamsAndSetsSetting, kDeletedBeamsAndSets},
    {"*SET_SOLID_GENERAL", kAllButPartsSetting, kAllButParts},
    {"*SET_SOLID_GENERAL", kBoxesAndElementsSetting, kBoxesAndElements},
    {"*SET_SOLID_GENERAL", kSetsOfClausesSetting, kSetsOfClauses},
    {"*SET_SOLID_GENERAL", kShellsButNodesSetting, kShellsButNodes},
    {"*SET_SOLID_GENERAL", kThickShellsAndNoOptionSetting, kThickShellsAndNoOption},
    {"*SET_BEAM_GENERAL", kAllButPartsSetting, kAllButParts},
    {"*SET_BEAM_GENERAL", kBoxesAndElementsSetting, kBoxesAndElements},
    {"*SET_BEAM_GENERAL", kSetsOfClausesSetting, kSetsOfClauses},
    {"*SET_BEAM_GENERAL", kShellsButNodesSetting, kShellsButNodes},
    {"*SET_BEAM_GENERAL", kThickShellsAndNoOptionSetting, kThickShellsAndNoOption},
    {"*SET_DISCRETE_GENERAL", kAllButPartsSetting, kAllButParts},
    {"*SET_DISCRETE_GENERAL", kBoxesAndElementsSetting, kBoxesAndElements},
    {"*SET_DISCRETE_GENERAL", kSetsOfClausesSetting, kSetsOfClauses},
    {"*SET_DISCRETE_GENERAL", kShellsButNodesSetting, kShellsButNodes},
    {"*SET_DISCRETE_GENERAL", kThickShellsAndNoOptionSetting, kThickShellsAndNoOption},
    {"*SET_DISCRETE_GENERAL", kBeamsAndDiscretesSetting, kBeamsAndDiscretes},
    {"*SET_DISCRETE_GENERAL", kDeletedBeamsAndSetsSetting, kDeletedBeamsAndSets},
    {"*SET_SEGMENT_GENERAL", kAllAndBoxSetting, kAllAndBox},
    {"*SET_SEGMENT_GENERAL", kBoxesOfShellsAndInnerSetting, kBoxesOfShellsAndInner},
    {"*SET_SEGMENT_GENERAL", kBoxesOfSolidsButBoxesSetting, kBoxesOfSolidsButBoxes},
    {"*SET_SEGMENT_GENERAL", kButBoxesOfShellsAndSolidsSetting, kButBoxesOfShellsAndSolids},
    {"*SET_SEGMENT_GENERAL", kButPartsAndInnerPartsSetting, kButPartsAndInnerParts},
    {"*SET_SEGMENT_GENERAL", kSegmentsButSegmentsSetting, kSegmentsButSegments},
    {"*SET_SEGMENT_GENERAL", kShellAndSolidSetsSetting, kShellAndSolidSets},
    {"*SET_SEGMENT_GENERAL", kInnerSetsAndShellsSetting, kInnerSetsAndShells},
    {"*SET_SEGMENT_GENERAL", kNoSegmentOptionSetting, kNoSegmentOption},
    {"*SET_PART_ADD", kRangeOfPartSetsSetting, kRangeOfPartSets},
    {"*SET_NODE_LIST_GENERATE", kRangesDownSetting, kRangesDown},
    {"*SET_NODE_LIST_GENERATE_INCREMENT", kRangesDownSetting, kRangesDown},
    {"*SET_NODE_LIST_GENERATE_INCREMENT", kRangesByNegativeStepsSetting, kRangesByNegativeSteps},
    {"*SET_PART_LIST_GENERATE", kRangesDownSetting, kRangesDown},
    {"*SET_PART_LIST_GENERATE_INCREMENT", kRangesDownSetting, kRangesDown},
    {"*SET_PART_LIST_GENERATE_INCREMENT", kRangesByNegativeStepsSetting, kRangesByNegativeSteps},
    {"*SET_SHELL_LIST_GENERATE", kRangesDownSetting, kRangesDown},
    {"*SET_SHELL_LIST_GENERATE_INCREMENT", kRangesDownSetting, kRangesDown},
    {"*SET_SHELL_LIST_GENERATE_INCREMENT", kRangesByNegativeStepsSetting, kRangesByNegativeSteps},
    {"*SET_SOLID_GENERATE", kRangesDownSetting, kRangesDown},
    {"*SET_BEAM_GENERATE", kRangesDownSetting, kRangesDown},
    {"*SET_NODE_LIST_GENERATE", kBlankFirstRangeSetting, kBlankFirstRange},
    {"*SET_NODE_LIST_GENERATE", kLongRangeSetting, kLongRange},
    {"*SET_SHELL_LIST_GENERATE", kLongRangeSetting, kLongRange},
    {"*SET_PART_LIST_GENERATE", kLongRangeSetting, kLongRange},
    {"*SET_PART_ADD", kOddPartSetRangesSetting, kOddPartSetRanges},
    {"*SET_NODE_LIST_GENERATE", kNoRangeSetting, kNoRange},
    {"*SET_NODE_ADD", kMissingMemberSetting, kMissingMember},
    {"*SET_PART_ADD", kMissingMemberSetting, kMissingMember},
    {"*SET_SHELL_ADD", kMissingMemberSetting, kMissingMember},
    {"*SET_SEGMENT_ADD", kMissingMemberSetting, kMissingMember},
    {"*SET_NODE_INTERSECT", kMissingMemberSetting, kMissingMember},
    {"*SET_SHELL_INTERSECT", kMissingMemberSetting, kMissingMember},
    {"*SET_NODE_ADD", kCycleSetting, kAddingSet8, {}, kNodeSetAddingIt},
    {"*SET_PART_ADD", kCycleSetting, kAddingSet8, {}, kPartSetAddingIt},
    {"*SET_SHELL_ADD", kCycleSetting, kAddingSet8, {}, kShellSetAddingIt},
    {"*SET_SEGMENT_ADD", kCycleSetting, kAddingSet8, {}, kSegmentSetAddingIt},
    {"*SET_NODE_ADD", kCycleWithOwnLinesSetting, kAddingSet8, {}, kSetOfItsOwnAddingIt},
    {"*SET_NODE_ADD",
     kCycleOfTwoWithOwnLinesSetting,
     kAddingSet8,
     {},
     kTwoSetsOfTheirOwnInTheCycle},
    {"*SET_NODE_ADD", kCycleOfNothingSetting, kCycleAndEmptySet, {}, kCycleOfNothing},
    {"*SET_NODE_ADD", kLongCycleSetting, kAddingSet8, {}, kLongCycle},
    {"*SET_NODE_ADD", kSetAddedTwiceSetting, kAddingSets8And9, {}, kSetAddedTwice},
    {"*SET_NODE_ADD", kCycleAddingAnAdditionSetting, kAddingSets8And9, {}, kCycleAddingAnAddition},
    {"*SET_NODE_ADD",
     kCycleThroughASecondLineSetting,
     kAddingSet8,
     {},
     kGeneralSetOfTwoLinesAddingIt},
    {"*SET_NODE_ADD", kOfEmptySetsSetting, kAddingEmptySets, {}, kSetOfEmptySets},
    {"*SET_NODE_GENERAL", kNamingItselfSetting, kNamingItself},
    {"*SET_PART_ADD", kDownwardPartSetRangeSetting, kDownwardPartSetRange},
    {"*SET_SHELL_GENERAL", kButBoxesAndLoneDSetting, kButBoxesAndLoneD},
    {"*SET_DISCRETE_GENERAL", kSpringsByNameSetting, kSpringsByName},
    {"*SET_SEGMENT_GENERAL", kAbsentShellsAndPartsSetting, kAbsentShellsAndParts},
    {"*SET_SHELL_LIST", kBlankSecondEntrySetting, kBlankSecondEntry},
    {"*SET_PART_LIST", kBlankSecondEntrySetting, kBlankSecondEntry},
    {"*SET_NODE_LIST", kAfterAGeneratedSetSetting, {}, {}, kGeneratedSetOfTheSameId},
};

// Parts whose properties and rigid bodies need elements of their own: a composite part on a
// shell, whose plies make a stack; a part of a rigid material with an inertia of its own, in the
// axes of the deck (IRCS 0) at the node that NODEID names, and in those of its system (IRCS 1)
// at the centre that the card gives (NODEID 0).
constexpr std::string_view kShellOfThePart = "*ELEMENT_SHELL\n7,7,1,2,6,5\n";
constexpr Setting kOnAShellSetting[] = {{"on-a-shell"}};
constexpr Setting kRigidOnAShellSetting[] = {{"rigid+on-a-shell"}};
constexpr FieldValue kInertiaInItsSystem[] = {{"IRCS", 1}, {"NODEID", 0}};
constexpr Setting kRigidInItsSystemSetting[] = {{"rigid+on-a-shell+local-axes+by-centre"}};
/// Forms that one descriptor holds as options of another's and the configuration names not, whose
/// conversions take paths of their own: each is checked as a keyword of its own, beside the plain
/// form.
constexpr std::string_view kFormsOfTheirOwn[] = {"*PART_INERTIA",
                                                 // Scaled about a centre, by their _ID card.
                                                 "*AIRBAG_REFERENCE_GEOMETRY_ID",
                                                 "*AIRBAG_SHELL_REFERENCE_GEOMETRY_ID"};
// Rigid bodies of parts 1 and 2: an output request of every rigid body; a join of bodies that an
// earlier card joined already, which closes a loop.
constexpr Setting kRigidBodiesSetting[] = {{"rigid-bodies"}};
constexpr Setting kJoinedBeforeSetting[] = {{"joined-before"}};
constexpr std::string_view kJoinedBefore = "*CONSTRAINED_RIGID_BODIES\n1,2\n";
constexpr OtherPath kPartAndBodyPaths[] = {
    {"*DATABASE_RBDOUT", kRigidBodiesSetting, {}, {}, {}, true},
    {"*CONSTRAINED_RIGID_BODIES", kJoinedBeforeSetting, kOtherBodyJoined, {}, kJoinedBefore, true},
    {"*PART_COMPOSITE", kOnAShellSetting, {}, {}, kShellOfThePart},
    {"*PART_INERTIA", kRigidOnAShellSetting, {}, {}, kShellOfThePart, true},
    {"*PART_INERTIA", kRigidInItsSystemSetting, kInertiaInItsSystem, {}, kShellOfThePart, true},
};

// The deaths of elements that the element pass makes of another kind than the keyword's: shells
// 1 and 2 as triangles, beams of the model's beam section as trusses (ELFORM 3) and as springs
// (ELFORM 6).
constexpr Replaced kTriangles[] = {{"*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n",
                                    "*ELEMENT_SHELL\n1,1,1,2,3,3\n2,2,5,6,7,7\n"}};
constexpr Setting kTrianglesSetting[] = {{"triangles"}};
constexpr Replaced kTrusses[] = {{"*SECTION_BEAM\n5,1,", "*SECTION_BEAM\n5,3,"}};
constexpr Setting kTrussesSetting[] = {{"trusses"}};
constexpr Replaced kSprings[] = {{"*SECTION_BEAM\n5,1,", "*SECTION_BEAM\n5,6,"}};
constexpr Setting kSpringsSetting[] = {{"springs"}};

// Systems whose points are given in a system of nodes, or of vectors, in place of system 1 of
// the model; an orientation between nodes 1 and 2 (IOP 2); a vector along the z axis.
constexpr Replaced kInASystemOfNodes[] = {
    {"*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,1,0,0\n0,1,0\n", "*DEFINE_COORDINATE_NODES\n1,1,2,4\n"}};
constexpr Setting kInASystemOfNodesSetting[] = {{"in-a-system-of-nodes"}};
constexpr Replaced kInASystemOfVectors[] = {{"*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,1,0,0\n0,1,0\n",
                                             "*DEFINE_COORDINATE_VECTOR\n1,1.0,0,0,0,1.0,0\n"}};
constexpr Setting kInASystemOfVectorsSetting[] = {{"in-a-system-of-vectors"}};
constexpr FieldValue kBetweenNodes[] = {{"IOP", 2}, {"NID2", 2}};
constexpr Setting kBetweenNodesSetting[] = {{"between-nodes"}};
constexpr FieldValue kAlongZ[] = {{"XT", 0}, {"YT", 0}, {"ZT", 0}, {"XH", 0}, {"YH", 0}, {"ZH", 1}};
constexpr Setting kAlongZSetting[] = {{"along-z"}};
// Retractors of no sensor; of a sensor of a retractor's pull-out, which the block format lacks,
// beside one of acceleration on a node that the deck lacks; of an accelerometer sensor.
constexpr FieldValue kNoSensor[] = {{"SID1", 0}, {"SID2", 0}, {"SID3", 0}, {"SID4", 0}};
constexpr Setting kNoSensorSetting[] = {{"no-sensor"}};
constexpr std::string_view kPullOutSensors =
    "*PART\nbelt\n7,6,3\n*SECTION_SEATBELT\n6,0.1\n*MAT_SEATBELT\n3,0.1,1\n"
    "*ELEMENT_SEATBELT\n1,7,1,2\n2,7,2,3\n*ELEMENT_SEATBELT_SENSOR\n1,2\n1,0.1,0.01\n2,1\n"
    "99,1,100.0,0.01\n";
constexpr Setting kPullOutSensorsSetting[] = {{"pull-out-sensor"}};
constexpr std::string_view kAccelerationSensors =
    "*PART\nbelt\n7,6,3\n*SECTION_SEATBELT\n6,0.1\n*MAT_SEATBELT\n3,0.1,1\n"
    "*ELEMENT_SEATBELT\n1,7,1,2\n2,7,2,3\n*ELEMENT_SEATBELT_SENSOR\n1,1\n1,1,100.0,0.01\n"
    "2,4\n1,2,50.0,10.0\n";
constexpr Setting kAccelerationSensorsSetting[] = {{"acceleration-sensor"}};

/// The other paths of the keywords of the mesh's and the systems' converters, beside kOtherPaths.
constexpr OtherPath kMeshOtherPaths[] = {
    {"*DEFINE_COORDINATE_SYSTEM", kInASystemOfNodesSetting, {}, kInASystemOfNodes},
    {"*DEFINE_COORDINATE_SYSTEM", kInASystemOfVectorsSetting, {}, kInASystemOfVectors},
    {"*DEFINE_SD_ORIENTATION", kBetweenNodesSetting, kBetweenNodes},
    {"*DEFINE_VECTOR", kAlongZSetting, kAlongZ},
    {"*ELEMENT_SEATBELT_RETRACTOR", kNoSensorSetting, kNoSensor},
    {"*ELEMENT_SEATBELT_RETRACTOR", kPullOutSensorsSetting, {}, {}, kPullOutSensors},
    {"*ELEMENT_SEATBELT_RETRACTOR", kAccelerationSensorsSetting, {}, {}, kAccelerationSensors},
    {"*DEFINE_ELEMENT_DEATH_SHELL", kTrianglesSetting, {}, kTriangles},
    {"*DEFINE_ELEMENT_DEATH_BEAM", kTrussesSetting, {}, kTrusses},
    {"*DEFINE_ELEMENT_DEATH_BEAM", kSpringsSetting, {}, kSprings},
    {"*DEFINE_ELEMENT_DEATH_BEAM_SET", kTrussesSetting, {}, kTrusses},
};

#include "convert/driver/airbag_curve_damping_paths.inc"
#include "convert/driver/material_paths.inc"
#include "convert/driver/contact_paths.inc"
#include "convert/driver/deck_shape_paths.inc"
#include "convert/driver/section_and_load_paths.inc"
#include "convert/driver/wall_rigid_initial_paths.inc"

Settings SettingsOf(std::string_view keyword) {
  if (std::ranges::find(kSpringLaws, DynaMaterialNumber(keyword)) != std::end(kSpringLaws)) {
    static const std::string cards =
        std::string(kMaterialCards) + std::string(kSpringMaterialCards);
    return {cards, kSpringMaterialParts};
  }
  if (keyword.starts_with("*MAT_") && !keyword.starts_with("*MAT_ADD") &&
      !keyword.starts_with("*MAT_NONLOCAL"))
    return {kMaterialCards, kMaterialParts};
  if (keyword.starts_with("*SECTION_SHELL"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_SHELL\n7,7,1,2,6,5\n", kShell};
  if (keyword.starts_with("*SECTION_SOLID"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_SOLID\n7,7\n1,2,3,4,5,6,7,8\n", kSolid};
  if (keyword.starts_with("*SECTION_BEAM"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_BEAM\n7,7,1,2,3\n", kBeam};
  if (keyword.starts_with("*SECTION_TSHELL"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_TSHELL\n7,7,1,2,3,4,5,6,7,8\n", kSolid};
  if (keyword.starts_with("*SECTION_SEATBELT"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_SEATBELT\n7,7,1,2\n", kWhole};
  if (keyword.starts_with("*SECTION_DISCRETE"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_DISCRETE\n7,7,1,2\n", kWhole};
  if (keyword.starts_with("*SECTION_SPH"))
    return {"*PART\nprobe\n7,7,1\n*ELEMENT_SPH\n9,7,0.001\n", kWhole};
  // An equation of state on a solid part of a law that takes one; an hourglass control on a
  // shell part.
  if (keyword.starts_with("*EOS_"))
    return {"*PART\nprobe\n7,4,9,7\n*MAT_NULL\n9,1.0e-9\n*ELEMENT_SOLID\n7,7\n1,2,3,4,5,6,7,8\n",
            kSolid};
  // The restriction of the body loads to parts, beside one.
  if (keyword.starts_with("*LOAD_BODY_PARTS")) return {"*LOAD_BODY_Z\n1,9.81\n", kWhole};
  // A keyword that names elements of another kind than the shells, or their sets: two of them,
  // 1 and 2, on a part of their own.
  const auto names_elements = [&](std::string_view kind) {
    return keyword.starts_with("*DEFINE_ELEMENT_DEATH_" + std::string(kind)) ||
           keyword.starts_with("*DATABASE_HISTORY_" + std::string(kind));
  };
  // A foam's reference geometry, on a brick of a foam law.
  if (keyword.starts_with("*INITIAL_FOAM_REFERENCE_GEOMETRY"))
    return {
        "*PART\nfoam\n7,4,9\n*MAT_LOW_DENSITY_FOAM\n9,1.0e-9,1.0,1\n*ELEMENT_SOLID\n20,7\n"
        "1,2,3,4,5,6,7,8\n",
        kWhole};
  if (names_elements("SOLID") || keyword.starts_with("*INITIAL_STRESS_SOLID") ||
      keyword.starts_with("*INITIAL_STRAIN_SOLID"))
    return {"*PART\nprobe\n7,4,1\n*ELEMENT_SOLID\n1,7\n1,2,3,4,5,6,7,8\n2,7\n"
            "2,9,10,3,6,11,12,7\n*SET_SOLID\n1\n1\n*SET_SOLID\n2\n2\n",
            kWhole};
  if (names_elements("BEAM"))
    return {"*PART\nprobe\n7,5,1\n*ELEMENT_BEAM\n1,7,1,2,3\n2,7,5,6,7\n*SET_BEAM\n1\n1\n"
            "*SET_BEAM\n2\n2\n",
            kWhole};
  if (names_elements("THICK_SHELL") || names_elements("TSHELL"))
    return {"*PART\nprobe\n7,6,1\n*SECTION_TSHELL\n6\n*ELEMENT_TSHELL\n1,7,1,2,3,4,5,6,7,8\n"
            "2,7,2,9,10,3,6,11,12,7\n*SET_TSHELL\n1\n1\n*SET_TSHELL\n2\n2\n",
            kWhole};
  if (names_elements("SPH"))
    return {"*PART\nprobe\n7,6,1\n*SECTION_SPH\n6\n*ELEMENT_SPH\n1,7,0.001\n2,7,0.001\n"
            "*SET_NODE_LIST\n3\n1\n",
            kWhole};
  if (names_elements("DISCRETE"))
    return {"*PART\nprobe\n7,6,3\n*SECTION_DISCRETE\n6\n*MAT_SPRING_ELASTIC\n3,100.0\n"
            "*ELEMENT_DISCRETE\n1,7,1,2\n2,7,5,6\n",
            kWhole};
  // Retractors on belt elements 1 and 2, triggered by time sensors 1 and 2.
  if (keyword.starts_with("*ELEMENT_SEATBELT_RETRACTOR"))
    return {"*PART\nbelt\n7\n*ELEMENT_SEATBELT\n1,7,1,2\n2,7,2,3\n"
            "*ELEMENT_SEATBELT_SENSOR\n1,3\n0.02\n2,3\n0.04\n",
            kWhole};
  // A pretensioner is a part of the retractor that it names: retractors 1 and 2 on the belt
  // elements, beside the sensors.
  if (keyword.starts_with("*ELEMENT_SEATBELT_PRETENSIONER"))
    return {
        "*PART\nbelt\n7\n*ELEMENT_SEATBELT\n1,7,1,2\n2,7,2,3\n"
        "*ELEMENT_SEATBELT_SENSOR\n1,3\n0.02\n2,3\n0.04\n"
        "*ELEMENT_SEATBELT_RETRACTOR\n1,1,1,1\n0.0,0.0,1\n2,2,2,2\n0.0,0.0,2\n",
        kWhole};
  // A sensor switches a spring, whose property alone takes one: the part of the sample is the
  // spring's (kHeld), and the sensors are the belt's time sensors 1 and 2.
  if (keyword.starts_with("*PART_SENSOR"))
    return {
        "*PART\nspring\n7,6,3\n*SECTION_DISCRETE\n6\n*MAT_SPRING_ELASTIC\n3,100.0\n"
        "*ELEMENT_DISCRETE\n1,7,1,2\n*ELEMENT_SEATBELT_SENSOR\n1,3\n0.02\n2,3\n0.04\n",
        kWhole};
  // A joint stiffness names a joint, or the parts of joints: spherical joints 1 and 2 join the
  // rigid parts 1 and 2.
  if (keyword.starts_with("*CONSTRAINED_JOINT_STIFFNESS"))
    return {"*CONSTRAINED_JOINT_SPHERICAL_ID\n1\n1,5\n*CONSTRAINED_JOINT_SPHERICAL_ID\n2\n2,6\n",
            kWhole, true};
  // A table, followed by a curve for each of its two values.
  if (keyword == "*DEFINE_TABLE")
    return {"", kWhole, false,
            "*DEFINE_CURVE\n11\n0.0,0.0\n1.0,1.0\n*DEFINE_CURVE\n12\n0.0,0.0\n1.0,3.0\n"};
  // Three tables of the curves 1 and 2, for the layers of a table of tables.
  if (keyword == "*DEFINE_TABLE_3D")
    return {"*DEFINE_TABLE_2D\n11\n0.5,1\n1.5,2\n*DEFINE_TABLE_2D\n12\n0.25,2\n0.75,1\n"
            "*DEFINE_TABLE_2D\n13\n2.5,1\n3.5,2\n",
            kWhole};
  // Transformations of nodes, two of them: the first of every kind of step, the second a
  // scaling and a position by points that it does not define.
  if (keyword.starts_with("*NODE_TRANSFORM"))
    return {"*DEFINE_TRANSFORMATION\n1\nPOINT,1,0.0,0.0,0.0\nPOINT,2,1.0,0.0,0.0\n"
            "TRANSL,1.0,2.0,3.0\nTRANSL2ND,1,2,3.0\nROTATE3NA,1,2,3,30.0\nROTATE,1,2,90.0\n"
            "ROTATE,0.0,0.0,1.0,0.0,0.0,0.0,45.0\nSCALE,2.0,2.0,2.0\n"
            "MIRROR,0.0,0.0,0.0,1.0,0.0,0.0\nPOS6P,1,2,1,2,1,2\nPOS6N,1,2,3,4,5,6\n"
            "*DEFINE_TRANSFORMATION\n2\nSCALE,2.0,2.0,2.0\nPOS6P,1,2,3,4,5,6\n",
            kWhole};
  // Two solids of two weld materials, one giving its failure values by number and one by curve:
  // the cluster takes those of its first solid's.
  if (keyword.starts_with("*DEFINE_HEX_SPOTWELD_ASSEMBLY"))
    return {"*PART\nweld by values\n21,4,21\n*PART\nweld by curves\n22,4,22\n"
            "*MAT_SPOTWELD\n21,7.8e-9,210000.0,0.3,300.0\n0.0,1000.0,800.0,700.0,50.0,40.0,30.0\n"
            "*MAT_SPOTWELD\n22,7.8e-9,210000.0,0.3,300.0\n0.0,-1,-2,-3,-1,-3,-2\n"
            "*DEFINE_CURVE\n3\n0.0,5.0\n1.0,5.0\n*ELEMENT_SOLID\n1,21\n1,2,3,4,5,6,7,8\n2,22\n"
            "2,9,10,3,6,11,12,7\n",
            kWhole};
  // A keyword that acts on the rigid bodies of parts: parts 1 and 2 are rigid. A nodal rigid
  // body is one of its own.
  if ((keyword.find("RIGID_BOD") != std::string_view::npos &&
       !keyword.starts_with("*CONSTRAINED_NODAL_RIGID_BODY")) ||
      keyword.ends_with("_MOTION_RIGID") || keyword.starts_with("*CONSTRAINED_EXTRA_NODES"))
    return {"", kWhole, true};
  if (keyword.starts_with("*HOURGLASS"))
    return {"*PART\nprobe\n7,1,1,0,7\n*ELEMENT_SHELL\n7,7,1,2,6,5\n", kShell};
  return {"", kWhole};
}

/// Fields that a form's sample holds at one value, in every change of the others: the form is
/// converted only so, or the setting needs it.
struct Held {
  std::string_view keyword;
  std::string_view field;
  double value;
};
constexpr Held kHeld[] = {
    // A fitted curve (LCID) is followed by no law: the foam converts by its coefficients.
    {"*MAT_HILL_FOAM", "LSD_LCID", 0},
    // A row for each node of the setting's brick.
    {"*INITIAL_FOAM_REFERENCE_GEOMETRY", "table_count", 8},
    // An orientation along its own vector: those projected on a plane (IOP 1 and 3) give no skew
    // and are told at their card.
    {"*DEFINE_SD_ORIENTATION", "IOP", 0},
    // The setting's spring part, whose property takes a sensor.
    {"*PART_SENSOR", "PID", 7},
};

/// The settings beyond the first in which a keyword's fields take effect along other paths: where a
/// field is rightly without effect in the first, it is checked where it matters.
/// Each value of a field that a converter tests, which the sample's one value and its change leave
/// untried: a setting of each value, for every form whose name begins with `keyword` and whose
/// cards hold the field. The setting is named after the keyword's first settings, the field and
/// the value ("shell+ELFORM=-16", or "ELFORM=-16" for a keyword alone).
struct FlagValues {
  std::string_view keyword, field;
  std::initializer_list<double> values;
};
constexpr FlagValues kFlagValues[] = {
#include "convert/driver/flag_values.inc"
#include "convert/driver/mesh_and_system_flag_values.inc"
};

/// The setting that differs from `first` by one field's value (or, for a text field, its word),
/// each of first's settings named after it as "FIELD=LABEL".
Settings OneValueSetting(const Settings& first, const std::string& field, const std::string& label,
                         double value, std::string_view word = {}) {
  static std::deque<std::string> names;
  static std::deque<FieldValue> values;
  const std::string_view attribute = names.emplace_back(field);
  const std::string_view text = word.empty() ? std::string_view() : names.emplace_back(word);
  Settings by_value = first;
  by_value.settings = SettingsNamedAfter(first, field + "=" + label);
  by_value.values = std::span(&values.emplace_back(FieldValue{attribute, value, -1, text}), 1);
  by_value.variant = true;
  by_value.where_fields_are = true;
  return by_value;
}

/// The settings of the values of kFlagValues that a keyword takes. Their names and values live
/// for the process.
std::vector<Settings> FlagSettingsOf(std::string_view keyword) {
  static std::map<std::string, std::vector<Settings>, std::less<>> made;
  if (const auto found = made.find(keyword); found != made.end()) return found->second;
  std::vector<Settings> settings;
  const Settings first = SettingsOf(keyword);
  for (const FlagValues& flag : kFlagValues) {
    if (!keyword.starts_with(flag.keyword)) continue;
    for (const double value : flag.values) {
      settings.push_back(
          OneValueSetting(first, std::string(flag.field), Printf("%g", value), value));
    }
  }
  return made[std::string(keyword)] = settings;
}

#include "convert/driver/property_paths.inc"


/// A setting of each value that the converters compare an integer field of the keyword against
/// (ComparedValues), and of each such value of a real field that is 0 or below, where the sample
/// of its first settings holds another, the card allows it and kFlagValues has no row of it.
/// Named as kFlagValues's settings are.
std::vector<Settings> ComparedSettingsOf(std::string_view keyword, const Settings& first,
                                         const test::SampleCards& sample) {
  std::set<std::pair<std::string, double>> by_rows;
  for (const FlagValues& flag : kFlagValues) {
    if (!keyword.starts_with(flag.keyword)) continue;
    for (const double value : flag.values) by_rows.emplace(flag.field, value);
  }
  std::vector<Settings> settings;
  std::set<std::string> seen;
  for (const test::SampleField& field : sample.fields()) {
    // A code or a count chooses a path at each value it is compared against; a real of a keyword
    // other than a material, which a rule reads as a magnitude, where it is 0 or negative, which
    // the sample's positive reals never are. A row of a list is left to the settings of its own, since rows may not share a value.
    // The reals of materials are left out: their names (E, K, SIGY, FAIL) recur in most laws, and
    // the value one law compares would set up a setting in each, five times the materials' sweep.
    const bool is_real = field.kind == test::SampleField::Kind::kReal && !keyword.starts_with("*MAT");
    if ((field.kind != test::SampleField::Kind::kInteger && !is_real) || field.row >= 0 ||
        !seen.insert(field.name).second)
      continue;
    const auto compared = test::ComparedValues().find(field.name);
    if (compared == test::ComparedValues().end()) continue;
    const std::vector<double> held = sample.ValuesOf(field.ikeyword);
    for (const double value : compared->second) {
      if (is_real && value > 0) continue;
      // A value that another converter compares a namesake against may be none that the card
      // allows.
      if (std::ranges::find(held, value) != held.end() || by_rows.contains({field.name, value}) ||
          !sample.IsLegal(field.ikeyword, value))
        continue;
      Settings by_value = OneValueSetting(first, field.name, Printf("%g", value), value);
      settings.push_back(by_value);
    }
  }
  return settings;
}

/// A setting of each word that the converters compare a text field of the keyword against
/// (ComparedWords), for every row of the field where it stands in a list. Named as kFlagValues's
/// settings are, by the word.
std::vector<Settings> ComparedWordSettingsOf(const Settings& first, const KdDescriptor_t& descriptor) {
  std::vector<Settings> settings;
  for (const Attribute& attribute : descriptor.attributes()) {
    if (attribute.value_type != ValueType::kString) continue;
    const auto compared = test::ComparedWords().find(attribute.skeyword);
    if (compared == test::ComparedWords().end()) continue;
    for (const std::string& word : compared->second) {
      settings.push_back(OneValueSetting(first, attribute.skeyword, word, 0, word));
    }
  }
  return settings;
}

/// A setting of each value that the conversion of a material keyword compares one of its real
/// fields against (ComparedValuesOfKeyword: its law's converter and what that calls), where the
/// sample holds another, the card allows it, kFlagValues has no row of it and it meets some
/// comparison otherwise than the sample's value: 0 and the values beyond each bound, negatives
/// where a law reads a sign. A law's comparisons are its own: the
/// settings of E or SIGY come to the laws that test them, not to every law with such a field.
/// Named as kFlagValues's settings are.
std::vector<Settings> MaterialRealSettingsOf(std::string_view keyword, const Settings& first,
                                             const test::SampleCards& sample) {
  std::vector<Settings> settings;
  if (!keyword.starts_with("*MAT")) return settings;
  std::set<std::pair<std::string, double>> by_rows;
  for (const FlagValues& flag : kFlagValues) {
    if (!keyword.starts_with(flag.keyword)) continue;
    for (const double value : flag.values) by_rows.emplace(flag.field, value);
  }
  const auto& compared_of_law = test::ComparedValuesOfKeyword(keyword);
  const test::Comparisons& comparisons_of_law = test::ComparisonsOfKeyword(keyword);
  std::set<std::string> seen;
  for (const test::SampleField& field : sample.fields()) {
    // A row of a list is left to the settings of its own, since rows may not share a value.
    if (field.kind != test::SampleField::Kind::kReal || field.row >= 0 ||
        !seen.insert(field.name).second)
      continue;
    const auto compared = compared_of_law.find(field.name);
    if (compared == compared_of_law.end()) continue;
    const std::vector<double> held = sample.ValuesOf(field.ikeyword);
    const auto written = comparisons_of_law.find(field.name);
    // A value on the side of every comparison that the sample's value is on already takes no
    // way that the sample does not: `SIGY > 0` wants 0, not 1, beside a positive sample.
    const auto takes_another_way = [&](double value) {
      if (held.empty() || written == comparisons_of_law.end()) return true;
      return std::ranges::any_of(written->second, [&](const auto& comparison) {
        const auto& [op, constant] = comparison;
        return test::Holds(op, value, constant) != test::Holds(op, held.front(), constant);
      });
    };
    for (const double value : compared->second) {
      if (std::ranges::find(held, value) != held.end() || by_rows.contains({field.name, value}) ||
          !sample.IsLegal(field.ikeyword, value) || !takes_another_way(value))
        continue;
      Settings by_value = OneValueSetting(first, field.name, Printf("%g", value), value);
      // The setting is there for the way that its value takes; the law's values are checked in
      // its first settings, and a change of each along every such way would take the materials'
      // shards several times as long.
      by_value.references_only = true;
      settings.push_back(by_value);
    }
  }
  return settings;
}

/// The families whose converters read a reference of 0 as a choice of their own (no curve: a
/// constant or a default; no part or set: every one, or none) and tell a curve of the dynamic
/// relaxation alone.
constexpr std::string_view kZeroReferenceFamilies[] = {"*AIRBAG_", "*DAMPING_", "*DEFINE_CURVE",
                                                       "*DEFINE_TABLE"};

/// For a keyword of kZeroReferenceFamilies, a setting of each reference field of its sample at 0,
/// where the card allows it and kFlagValues has no row of it. Named as kFlagValues's settings are
/// ("LCID=0"); only the references change in it, as the first settings check the values.
std::vector<Settings> ZeroReferenceSettingsOf(std::string_view keyword, const Settings& first,
                                              const test::SampleCards& sample) {
  std::vector<Settings> settings;
  if (std::ranges::none_of(kZeroReferenceFamilies,
                           [&](std::string_view family) { return keyword.starts_with(family); }))
    return settings;
  std::set<std::string> by_rows;
  for (const FlagValues& flag : kFlagValues) {
    if (keyword.starts_with(flag.keyword) && std::ranges::find(flag.values, 0.0) != flag.values.end())
      by_rows.emplace(flag.field);
  }
  std::set<std::string> seen;
  for (const test::SampleField& field : sample.fields()) {
    if (field.kind != test::SampleField::Kind::kReference || field.row >= 0 ||
        !seen.insert(field.name).second || by_rows.contains(field.name))
      continue;
    const std::vector<double> held = sample.ValuesOf(field.ikeyword);
    if (std::ranges::find(held, 0.0) != held.end() || !sample.IsLegal(field.ikeyword, 0)) continue;
    Settings by_value = OneValueSetting(first, field.name, "0", 0);
    by_value.references_only = true;
    settings.push_back(by_value);
  }
  return settings;
}

/// The families whose converters tell a curve of the dynamic relaxation alone, beside
/// kZeroReferenceFamilies: the loads and the imposed motions, which the run would not apply.
constexpr std::string_view kRelaxationCurveFamilies[] = {"*LOAD_", "*BOUNDARY_PRESCRIBED"};

// The model's curves as curves of the dynamic relaxation alone (SIDR 1).
constexpr Replaced kRelaxationCurves[] = {
    {"*DEFINE_CURVE\n1\n0.0,0.0\n1.0,1.0\n", "*DEFINE_CURVE\n1,1\n0.0,0.0\n1.0,1.0\n"},
    {"*DEFINE_CURVE\n2\n0.0,0.0\n1.0,2.0\n", "*DEFINE_CURVE\n2,1\n0.0,0.0\n1.0,2.0\n"}};

/// For a keyword of kZeroReferenceFamilies that names a curve, its first settings on curves of the
/// dynamic relaxation alone, named "relaxation-curves" after them: a converter that tells such a
/// curve makes nothing of the instance, any other takes the curves as curves of the run.
Settings RelaxationSettingsOf(const Settings& first) {
  return ReferenceVariantOf(first, "relaxation-curves", kRelaxationCurves);
}

std::vector<Settings> OtherPathsOf(std::string_view keyword) {
  std::vector<Settings> others = FlagSettingsOf(keyword);
  const std::vector<Settings> properties = PropertyPathsOf(keyword);
  others.insert(others.end(), properties.begin(), properties.end());
  std::vector<OtherPath> paths(std::begin(kOtherPaths), std::end(kOtherPaths));
  paths.insert(paths.end(), std::begin(kPartAndBodyPaths), std::end(kPartAndBodyPaths));
  paths.insert(paths.end(), std::begin(kMeshOtherPaths), std::end(kMeshOtherPaths));
  paths.insert(paths.end(), std::begin(kContactPaths), std::end(kContactPaths));
  paths.insert(paths.end(), std::begin(kJointPaths), std::end(kJointPaths));
  paths.insert(paths.end(), std::begin(kAirbagCurveDampingPaths),
               std::end(kAirbagCurveDampingPaths));
  paths.insert(paths.end(), std::begin(kSectionAndLoadPaths), std::end(kSectionAndLoadPaths));
  paths.insert(paths.end(), std::begin(kWallRigidInitialPaths), std::end(kWallRigidInitialPaths));
  paths.insert(paths.end(), MaterialPaths().begin(), MaterialPaths().end());
  paths.insert(paths.end(), std::begin(kDeckShapePaths), std::end(kDeckShapePaths));
  for (const OtherPath& path : paths) {
    if (keyword != path.keyword) continue;
    Settings settings = path.rigid_parts ? Settings{"", kWhole, true} : SettingsOf(keyword);
    if (!path.cards.empty()) settings.cards = path.cards;
    // A node transform's include stands beside the transformations that both name.
    if (!path.cards.empty() && keyword.starts_with("*NODE_TRANSFORM")) {
      // One deck a path, which lives as long as the settings that point into it.
      static std::map<std::string_view, std::string> with_transformations;
      const auto [entry, is_new] = with_transformations.try_emplace(path.cards);
      if (is_new)
        entry->second = std::string(SettingsOf("*NODE_TRANSFORM").cards) + std::string(path.cards);
      settings.cards = entry->second;
    }
    settings.curves = path.curves;
    settings.settings = path.setting;
    settings.values = path.values;
    settings.replaced = path.replaced;
    settings.other_path = true;
    others.push_back(settings);
  }
  // Paths on which the instance is told as not converted: variants, which the check leaves once
  // the conversion has told it.
  std::vector<OtherPath> told(std::begin(kAirbagCurveDampingToldPaths),
                              std::end(kAirbagCurveDampingToldPaths));
  told.insert(told.end(), std::begin(kContactToldPaths), std::end(kContactToldPaths));
  told.insert(told.end(), std::begin(kJointToldPaths), std::end(kJointToldPaths));
  told.insert(told.end(), std::begin(kSectionAndLoadToldPaths), std::end(kSectionAndLoadToldPaths));
  told.insert(told.end(), std::begin(kDeckShapeToldPaths), std::end(kDeckShapeToldPaths));
  told.insert(told.end(), std::begin(kMaterialToldPaths), std::end(kMaterialToldPaths));
  told.insert(told.end(), std::begin(kWallRigidInitialToldPaths),
              std::end(kWallRigidInitialToldPaths));
  for (const OtherPath& path : told) {
    if (keyword != path.keyword) continue;
    Settings settings = path.rigid_parts ? Settings{"", kWhole, true} : SettingsOf(keyword);
    if (!path.cards.empty()) settings.cards = path.cards;
    settings.settings = path.setting;
    settings.values = path.values;
    settings.replaced = path.replaced;
    settings.variant = true;
    others.push_back(settings);
  }
  return others;
}

/// One case that a converter tells apart, as a setting gives it: values of the instance's fields,
/// cards of the model in another form, cards in place of the first settings' own, rigid parts.
struct Situation {
  std::string_view name;
  std::span<const FieldValue> values = {};
  std::span<const Replaced> replaced = {};
  std::string_view cards = {};
  bool rigid_parts = false;
};

/// For each of the forms, a setting of each combination of one situation of every axis but that
/// of the axes' first situations, which stand for the sample as it is.
struct Combinations {
  std::initializer_list<std::string_view> keywords;
  std::initializer_list<std::span<const Situation>> axes;
};

#include "convert/driver/combined_settings.inc"

/// The settings of kCombinations that the keyword takes, named by their situations other than
/// the first of their axes ("triangle+four-in-plane"). They live for the process.
std::vector<Settings> CombinedSettingsOf(std::string_view keyword) {
  static std::deque<std::string> names;
  static std::deque<std::vector<Setting>> settings_of;
  static std::deque<std::vector<FieldValue>> values_of;
  static std::deque<std::vector<Replaced>> replaced_of;
  std::vector<Settings> settings;
  const Settings first = SettingsOf(keyword);
  for (const Combinations& combinations : kCombinations) {
    if (std::ranges::find(combinations.keywords, keyword) == combinations.keywords.end())
      continue;
    const std::vector<std::span<const Situation>> axes(combinations.axes);
    std::vector<size_t> digits(axes.size(), 0);
    while (true) {
      size_t carry = 0;
      while (carry < digits.size() && ++digits[carry] == axes[carry].size()) digits[carry++] = 0;
      if (carry == digits.size()) break;
      std::string name;
      Settings combined = first;
      std::vector<FieldValue>& values = values_of.emplace_back();
      std::vector<Replaced>& replaced = replaced_of.emplace_back();
      for (size_t axis = 0; axis < axes.size(); ++axis) {
        const Situation& situation = axes[axis][digits[axis]];
        values.insert(values.end(), situation.values.begin(), situation.values.end());
        replaced.insert(replaced.end(), situation.replaced.begin(), situation.replaced.end());
        if (!situation.cards.empty()) combined.cards = situation.cards;
        combined.rigid_parts = combined.rigid_parts || situation.rigid_parts;
        if (digits[axis] == 0) continue;
        name += (name.empty() ? "" : "+") + std::string(situation.name);
      }
      std::vector<Setting>& each = settings_of.emplace_back();
      for (const Setting& setting : first.settings) {
        const std::string prefix =
            first.settings.size() == 1 && setting.part == 0 ? "" : std::string(setting.name) + "+";
        each.push_back({names.emplace_back(prefix + name), setting.part});
      }
      combined.settings = each;
      combined.values = values;
      combined.replaced = replaced;
      combined.variant = true;
      combined.where_fields_are = true;
      settings.push_back(combined);
    }
  }
  return settings;
}

/// The messages that tell a keyword instance as not converted: by itself, for the node set or
/// the entity it needs, for what a field names that the deck lacks, leaves blank or gives in a
/// form that is not converted, and as left over.
constexpr std::string_view kToldAsAWhole[] = {
    "200001 ", "200004 ", "200045 ", "200046 ", "200061 ", "200072 ", "200063 ", "200064 ",
    "200081 ", "200188 ", "200189 ", "200242 ", "200309 ", "200310 ", "200314 ", "200343 "};

/// What one conversion gave: each entity of the block model as text, by keyword and id, with the
/// entities that it names; the messages; and, for the instance under test, what it made and the
/// instances about it in the deck.
struct Converted {
  std::map<std::string, std::string> entities;
  /// Each entity's attributes with what each reference names written out, one level deep, and its
  /// sub-objects without the ids they name: two copies of a law under each other's ids read the
  /// same.
  std::map<std::string, std::string> contents;
  std::map<std::string, std::set<std::string>> references;
  std::multiset<std::string> messages;
  /// The LS-DYNA instances that each entity was made from.
  std::map<std::string, std::set<std::string>> origins;
  /// The block entities made from each LS-DYNA part.
  std::map<unsigned, std::set<std::string>> made_of_part;
  /// Whether the instance under test made nothing and was told as not converted, or left over.
  bool told = false;
  /// The block entities made from the instance under test.
  std::set<std::string> made;
  /// Those made from the other instances of its keyword.
  std::set<std::string> made_by_others;
  /// The fields of the instance under test that the converter found without effect as it stands.
  std::set<std::string> without_effect;
  /// Each entity as the starter reads it, by keyword and id.
  std::map<std::string, std::string> as_read;

  /// Whether the instance under test names a curve or a table.
  bool names_curve = false;
  /// The LS-DYNA instances that the instance under test names, other than curves and tables,
  /// those that name it, and what those name: changes that reach their entities are its own.
  std::set<std::string> about;
};

std::string NameOf(const sdi::EntityRead& entity) {
  return entity.GetKeyword() + " " + std::to_string(entity.GetId());
}

/// The attributes as text, and the entities that they name. With `shape`, the same text with each
/// reference written as the names of what it names, between braces.
std::string TextOf(const sdi::EntityRead& entity, std::set<std::string>& named,
                   std::string* shape = nullptr) {
  const sdi::ModelViewRead& view = *entity.GetModelView();
  std::string text = entity.GetName();
  // A node's place, and an element's nodes and part, are no attributes: the main node that a rigid
  // body makes stands where the card says, and a spring that a joint or a weld makes holds the
  // card's nodes.
  if (view.GetEntityKind(entity.GetType()) == sdi::EntityKind::kNode) {
    const sdi::Triple at = sdi::NodeRead(&view, entity.GetHandle()).GetPosition();
    text += Printf("\nat=%.17g %.17g %.17g", at.x, at.y, at.z);
  }
  if (view.GetEntityKind(entity.GetType()) == sdi::EntityKind::kElement) {
    const sdi::ElementRead element(&view, entity.GetHandle());
    text += "\npart=" + std::to_string(element.GetPartId()) + "\nnodes=";
    for (const uint32_t node : element.GetNodeIds()) text += std::to_string(node) + " ";
    // The values that an element's record holds, which it lists among no attributes: a shell's
    // thickness and angle, a beam's orientation, a mass, a spring's skew.
    for (const char* name : {"Thick", "PHI_Z", "Vx", "Vy", "Vz", "MASS", "Flag", "Skew_ID"}) {
      sdiValue value;
      if (entity.GetValue(Maybe(name), value))
        text += "\n" + std::string(name) + "=" + value.ToString().value_or("?");
    }
  }
  if (shape) *shape = text;
  for (const sdi::AttributeKey& key : entity.GetAttributeKeys()) {
    sdiValue value;
    if (!entity.GetValue(Maybe(key), value)) continue;
    const std::string line = "\n" + std::string(key.name) + "=";
    text += line + value.ToString().value_or("?");
    if (!value.IsReference()) {
      if (shape) *shape += line + value.ToString().value_or("?");
      continue;
    }
    if (shape) *shape += line;
    sdiValueEntity reference;
    for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
      if (!value.GetValue(reference, row)) continue;
      const sdi::HandleRead found = reference.id == 0 ? sdi::HandleRead() : view.Find(reference);
      if (found.IsValid()) named.insert(NameOf({&view, found}));
      if (shape) *shape += "{" + (found.IsValid() ? NameOf({&view, found}) : "-") + "}";
    }
  }
  return text;
}

/// An entity as the starter reads it: its attributes less those that hold their default (0 where
/// its descriptor gives none), which read as the attribute left out, and its sub-objects less
/// their zeros.
std::string AsRead(const sdi::EntityRead& entity, const std::string& printed) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  // In the order of their names: the order in which a converter sets them is not read.
  std::set<std::string> lines;
  for (const sdi::AttributeKey& key : entity.GetAttributeKeys()) {
    sdiValue value;
    if (!entity.GetValue(Maybe(key), value)) continue;
    const DefaultValue* fallback = descriptor ? descriptor->findDefaultValue(key.name) : nullptr;
    double number = 0;
    if (fallback) {
      std::visit(
          [&](const auto& each) {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(each)>>) number = each;
          },
          *fallback);
    }
    const auto is_default = [&](const sdiValue& scalar) {
      return scalar.Visit([&](const auto& each) {
        using T = std::decay_t<decltype(each)>;
        if constexpr (std::is_arithmetic_v<T>) {
          return static_cast<double>(each) == number;
        } else if constexpr (std::is_same_v<T, sdiValueEntity>) {
          return each.id == 0;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return each.empty();
        } else {
          return std::is_same_v<T, std::monostate>;
        }
      });
    };
    // A list of defaults reads as one left out.
    bool all_default = !value.IsArray() ? is_default(value) : true;
    for (uint32_t row = 0; value.IsArray() && all_default && row < value.GetArrayLength(); ++row)
      all_default = is_default(sdiValue(value, row));
    if (all_default) continue;
    lines.insert(std::string(key.name) + "=" + value.ToString().value_or("?"));
  }
  std::string text = entity.GetName();
  for (const std::string& line : lines) text += "\n" + line;
  // The instance's own attributes close at its first brace; its sub-objects follow.
  const size_t end = printed.find('}');
  if (end != std::string::npos) {
    static const std::regex kZero(R"(\n[ \t]*[A-Za-z0-9_]+[ \t]*= [-+]?0(\.0*)?([eE][-+]?0+)?;)");
    text += std::regex_replace(printed.substr(end + 1), kZero, "");
  }
  return text;
}

/// An entity's shape with each name between braces replaced by the attributes of what it names.
std::string ContentOf(const std::map<std::string, std::string>& values, const std::string& shape) {
  std::string content;
  for (size_t at = 0; at < shape.size();) {
    const size_t open = shape.find('{', at);
    const size_t close = open == std::string::npos ? open : shape.find('}', open);
    if (close == std::string::npos) {
      content += shape.substr(at);
      break;
    }
    content += shape.substr(at, open - at);
    const auto named = values.find(shape.substr(open + 1, close - open - 1));
    content += "{" + (named == values.end() ? std::string("-") : named->second) + "}";
    at = close + 1;
  }
  return content;
}

/// A printed instance without its lines that name other entities by id.
std::string WithoutReferences(const std::string& printed) {
  static const std::regex kReference(R"(\n[ \t]*[A-Za-z0-9_]+[ \t]*= /[^\n]*)");
  return std::regex_replace(printed, kReference, "");
}

/// The configuration and the message texts, loaded once for the process.
const zwReaderMessageList& MessageTexts() {
  static const zwReaderMessageList texts = [] {
    const test::Model model("*DEFINE_CURVE\n1\n0,0\n");  // loads both configurations
    zwReaderMessageList list;
    EXPECT_TRUE(LoadReaderMessageFile(list, ReaderMessageFilePath()));
    return list;
  }();
  return texts;
}

bool IsCurve(std::string_view name) {
  return name.starts_with("*DEFINE_CURVE") || name.starts_with("*DEFINE_TABLE");
}

/// Adds to `about` the rigid parts whose elements hold a node that an instance in it names, with
/// their materials: a rigid part is one body, so what acts on its nodes acts on the body that its
/// part and its material made.
void AddRigidPartsOnNodes(const sdi::ModelViewRead& deck,
                          const std::map<std::string, std::set<std::string>>& names,
                          std::set<std::string>& about) {
  std::set<uint32_t> nodes;
  for (const std::string& each : about) {
    const auto found = names.find(each);
    if (found == names.end()) continue;
    for (const std::string& named : found->second) {
      if (named.starts_with("*NODE ")) nodes.insert(std::stoul(named.substr(6)));
    }
  }
  if (nodes.empty()) return;
  std::set<uint32_t> parts;
  for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& name = deck.GetKeyword(type);
    if (name.empty() || deck.GetEntityKind(type) != sdi::EntityKind::kElement) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&deck, name)) {
      if (entity.GetType() != type) continue;
      const sdi::ElementRead element(&deck, entity.GetHandle());
      if (std::ranges::any_of(element.GetNodeIds(),
                              [&](uint32_t node) { return nodes.contains(node); }))
        parts.insert(element.GetPartId());
    }
  }
  for (const auto& [name, named] : names) {
    if (!name.starts_with("*PART") || !parts.contains(std::stoul(name.substr(name.rfind(' ')))))
      continue;
    // The body is made of the part's material.
    for (const std::string& each : named) {
      if (!each.starts_with("*MAT_RIGID ")) continue;
      about.insert(name);
      about.insert(each);
    }
  }
}

/// Adds to `about` the welds of solids whose first solid is of a part in it: the weld's cluster
/// takes its failure values from that part's material.
void AddWeldsOfParts(const sdi::ModelViewRead& deck,
                     const std::map<std::string, std::set<std::string>>& names,
                     std::set<std::string>& about) {
  for (const auto& [name, named] : names) {
    if (!name.starts_with("*DEFINE_HEX_SPOTWELD_ASSEMBLY")) continue;
    for (const std::string& each : named) {
      if (!each.starts_with("*ELEMENT_SOLID ")) continue;
      sdi::HandleRead solid;
      if (!deck.FindByIdAndKeyword(std::stoul(each.substr(each.rfind(' '))), "*ELEMENT_SOLID",
                                   solid))
        continue;
      const uint32_t part = sdi::ElementRead(&deck, solid).GetPartId();
      if (std::ranges::any_of(about, [&](const std::string& near) {
            return near.starts_with("*PART") && std::stoul(near.substr(near.rfind(' '))) == part;
          }))
        about.insert(name);
    }
  }
}

/// `row_fields` are those of the rows of a keyword that the sample describes by its row.
Converted ConvertCards(const test::ScratchDirectory& directory, const std::string& cards,
                       std::string_view keyword, const std::vector<std::string>& row_fields = {}) {
  const auto deck =
      sdi::BuildDynaModelView(directory.Write("deck.k", "*KEYWORD\n" + cards + "*END\n"));
  const auto target = sdi::CreateEmptyBlockModelView();
  // The block deck that the cards import goes into the model before the conversion, as the
  // entry point that reads an LS-DYNA deck puts it there.
  if (cards.find(kBlockDeckInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("block.qrn", directory.path() + "/"))
        << "the block deck of kImportedBlockDeck reads";
  }
  if (cards.find(kMaterialBlockInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("materials.qrn", directory.path() + "/"))
        << "the block deck of kMaterialBlockDeckCards reads";
  }
  if (cards.find(kBlockGroupsInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("groups.qrn", directory.path() + "/"))
        << "the block deck of kImportedBlockGroups reads";
  }
  if (cards.find(kBlockTablesInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("tables.qrn", directory.path() + "/"))
        << "the block deck of kImportedBlockTables reads";
  }
  if (cards.find(kBlockSetsInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("sets.qrn", directory.path() + "/"))
        << "the block deck of kImportedBlockSets reads";
  }
  if (cards.find(kBlockShellsInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("shells.qrn", directory.path() + "/"))
        << "the block deck of kImportedBlockShells reads";
  }
  if (cards.find(kLackingGroupsInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("lacking.qrn", directory.path() + "/"))
        << "the block deck of kImportedLackingGroups reads";
  }
  if (cards.find(kMoreBlockGroupsInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("more_groups.qrn", directory.path() + "/"))
        << "the block deck of kMoreBlockGroupCards reads";
  }
  if (cards.find(kBlockConditionsInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("conditions.qrn", directory.path() + "/"))
        << "the block deck of kBlockConditionCards reads";
  }
  if (cards.find(kBlockCyclesInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("cycles.qrn", directory.path() + "/"))
        << "the block deck of kBlockCyclesFile reads";
  }
  if (cards.find(kBlockBodiesInclude) != std::string::npos) {
    EXPECT_TRUE(target->ImportBlockInclude("bodies.qrn", directory.path() + "/"))
        << "the block deck of kBlockBodiesAndSetsFile reads";
  }
  zwReaderMessageList messages = MessageTexts();
  const size_t before = messages.size();
  DynaToQrn converter(deck.get(), target.get(), "deck.k", &messages);
  converter.keeps_fields_without_effect = true;
  converter.Convert();
  Converted converted;
  std::map<std::string, std::string> values, shapes;
  const ConversionLog& log = converter.GetConversionLog();
  for (sdi::EntityType type = 1; type <= target->GetMaxEntityType(); ++type) {
    const std::string& name = target->GetKeyword(type);
    if (name.empty()) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(target.get(), name)) {
      if (entity.GetType() != type) continue;
      const std::string key = NameOf(entity);
      std::string shape;
      converted.entities[key] = TextOf(entity, converted.references[key], &shape);
      values[key] = converted.entities[key];
      // The instance as a whole, with its sub-objects: a set's clauses are among them.
      if (const NOXPreObject* instance = entity.GetInstance()) {
        const std::string printed = instance->Print(nullptr, [](std::string_view) {
          return static_cast<const KdDescriptor_t*>(nullptr);
        });
        converted.entities[key] += "\n" + printed;
        shape += "\n" + WithoutReferences(printed);
        converted.as_read[key] = AsRead(entity, printed);
      } else {
        converted.as_read[key] = AsRead(entity, {});
      }
      shapes[key] = std::move(shape);
      for (const sdi::HandleRead& origin : log.SourcesOf(entity)) {
        if (origin.IsValid()) converted.origins[key].insert(NameOf({deck.get(), origin}));
      }
    }
  }
  for (const auto& [key, shape] : shapes) converted.contents[key] = ContentOf(values, shape);
  for (size_t at = before; at < messages.size(); ++at) {
    converted.messages.insert(std::to_string(messages[at].id) + " " + messages[at].text);
  }
  // The instances of the deck with what each names.
  std::map<std::string, std::set<std::string>> names;
  std::string instance;
  // The instance under test comes last in the deck; some keywords have no id of their own.
  const void* tested = nullptr;
  uint32_t last = 0;
  for (sdi::EntityType type = 1; type <= deck->GetMaxEntityType(); ++type) {
    const std::string& name = deck->GetKeyword(type);
    if (name.empty() || deck->GetEntityKind(type) != sdi::EntityKind::kOther) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(deck.get(), name)) {
      if (entity.GetType() != type || !entity.GetInstance() || entity.GetKeyword() != keyword)
        continue;
      if (!tested || entity.GetInstance()->GetReadOrder() > last) {
        tested = entity.GetHandle().object;
        last = entity.GetInstance()->GetReadOrder();
      }
    }
  }
  for (sdi::EntityType type = 1; type <= deck->GetMaxEntityType(); ++type) {
    const std::string& name = deck->GetKeyword(type);
    if (name.empty() || deck->GetEntityKind(type) != sdi::EntityKind::kOther) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(deck.get(), name)) {
      if (entity.GetType() != type || !entity.GetInstance()) continue;
      TextOf(entity, names[NameOf(entity)]);
      if (entity.GetKeyword() == name && name.starts_with("*PART") && entity.GetId() >= kId) {
        for (const sdi::HandleRead& made : log.TargetsOf(entity.GetHandle()))
          converted.made_of_part[entity.GetId()].insert(NameOf({target.get(), made}));
      }
      if (entity.GetHandle().object != tested) {
        if (entity.GetKeyword() == keyword) {
          for (const sdi::HandleRead& made : log.TargetsOf(entity.GetHandle()))
            converted.made_by_others.insert(NameOf({target.get(), made}));
        }
        continue;
      }
      for (const sdi::AttributeKey& key : entity.GetAttributeKeys()) {
        if (converter.IsWithoutEffect(entity.GetHandle(), key.name))
          converted.without_effect.insert(std::string(key.name));
      }
      for (const std::string& field : row_fields) {
        if (converter.IsWithoutEffect(entity.GetHandle(), field))
          converted.without_effect.insert(field);
      }
      instance = NameOf(entity);
      for (const sdi::HandleRead& made : log.TargetsOf(entity.GetHandle()))
        converted.made.insert(NameOf({target.get(), made}));
      // A keyword folded into what names it (an hourglass control into a property) makes
      // nothing of its own either: one that makes nothing is told where a message says so.
      converted.told = converted.made.empty() &&
                       std::ranges::any_of(converted.messages, [&](const std::string& text) {
                         return std::ranges::any_of(kToldAsAWhole,
                                                    [&](std::string_view number) {
                                                      return text.starts_with(number);
                                                    }) &&
                                text.find(keyword) != std::string::npos;
                       });
    }
  }
  // What the instance names, and what names it, with what those name in turn: a material's
  // part and the part's section, a set's members.
  std::set<std::string> near = {instance};
  for (const auto& [name, named] : names) {
    if (name == instance || named.contains(instance)) {
      near.insert(name);
      for (const std::string& each : named) {
        if (!IsCurve(each)) near.insert(each);
      }
    }
  }
  converted.about = near;
  if (const auto found = names.find(instance); found != names.end())
    converted.names_curve = std::ranges::any_of(found->second, IsCurve);
  for (const std::string& each : near) {
    const auto found = names.find(each);
    if (found == names.end()) continue;
    for (const std::string& named : found->second) {
      if (!IsCurve(named)) converted.about.insert(named);
    }
  }
  AddRigidPartsOnNodes(*deck, names, converted.about);
  AddWeldsOfParts(*deck, names, converted.about);
  return converted;
}

/// The entities that stand for one setting: those made of its part, what they name, and what
/// names the material or property of the part (its failure criteria, its equation of state).
/// Adds to `reached` the rigid body of a rigid part, which its material makes under the part's
/// title ("rigid_PART_" and its id), with the group and the main node that the body names and the
/// constraints on that node.
void AddRigidBodyOf(const Converted& converted, unsigned part, std::set<std::string>& reached) {
  const std::string title = "rigid_PART_" + std::to_string(part) + "\n";
  std::set<std::string> main_nodes;
  for (const auto& [entity, text] : converted.entities) {
    if (!entity.starts_with("/RBODY ") || !text.starts_with(title)) continue;
    reached.insert(entity);
    const auto named = converted.references.find(entity);
    if (named == converted.references.end()) continue;
    for (const std::string& each : named->second) {
      reached.insert(each);
      if (each.starts_with("/NODE")) main_nodes.insert(each);
    }
  }
  if (main_nodes.empty()) return;
  // A constraint on the main node names a group of its own whose clause, printed with the group,
  // holds it.
  const auto holds_main_node = [&](const std::string& group) {
    const auto printed = converted.entities.find(group);
    return printed != converted.entities.end() &&
           std::ranges::any_of(main_nodes, [&](const std::string& node) {
             const std::string id = node.substr(node.rfind(' ') + 1);
             return printed->second.find("/NODE/" + id + "/") != std::string::npos;
           });
  };
  for (const auto& [entity, named] : converted.references) {
    if (!entity.starts_with("/BCS")) continue;
    for (const std::string& group : named) {
      if (!holds_main_node(group)) continue;
      reached.insert(entity);
      reached.insert(group);
    }
  }
}

std::set<std::string> EntitiesOf(const Converted& converted, unsigned part) {
  std::set<std::string> reached;
  const auto made = converted.made_of_part.find(part);
  if (made == converted.made_of_part.end()) return reached;
  std::vector<std::string> to_follow(made->second.begin(), made->second.end());
  while (!to_follow.empty()) {
    const std::string entity = std::move(to_follow.back());
    to_follow.pop_back();
    if (!reached.insert(entity).second) continue;
    const auto named = converted.references.find(entity);
    if (named == converted.references.end()) continue;
    for (const std::string& each : named->second) {
      // Parts and elements of other settings share nodes; the part's own are enough.
      if (!each.starts_with("/PART") && !each.starts_with("/NODE")) to_follow.push_back(each);
    }
  }
  std::set<std::string> laws, law_ids;
  for (const std::string& entity : reached) {
    if (entity.starts_with("/MAT") || entity.starts_with("/PROP")) laws.insert(entity);
    if (entity.starts_with("/MAT")) law_ids.insert(entity.substr(entity.rfind(' ')));
  }
  // The solver pairs an equation of state with the law of its id.
  for (const auto& [entity, text] : converted.entities) {
    if (entity.starts_with("/EOS") && law_ids.contains(entity.substr(entity.rfind(' '))))
      reached.insert(entity);
  }
  for (const auto& [entity, named] : converted.references) {
    if (entity.starts_with("/PART")) continue;
    if (std::ranges::none_of(named, [&](const std::string& each) { return laws.contains(each); }))
      continue;
    reached.insert(entity);
    // And the functions and tables that such a card names: a failure card's curves are its own.
    for (const std::string& each : named) {
      if (each.starts_with("/FUNCT") || each.starts_with("/TABLE")) reached.insert(each);
    }
  }
  AddRigidBodyOf(converted, part, reached);
  return reached;
}

/// Whether the roll of instances that a message counts ("They are 31 at line 120 and 7 at line
/// 140.", " 2 cards give it: ...", " 2 materials are so: ...") names the instance under test by
/// its id.
bool RollNamesInstance(const std::string& text) {
  size_t roll = text.find(" They are ");
  if (roll == std::string::npos) roll = text.find(" cards give it:");
  if (roll == std::string::npos) roll = text.find(" are so:");
  if (roll == std::string::npos) return false;
  const std::string id = std::to_string(kId);
  for (size_t at = text.find(" " + id, roll); at != std::string::npos;
       at = text.find(" " + id, at + 1)) {
    const size_t end = at + 1 + id.size();
    if (at >= 5 && text.compare(at - 5, 5, " line") == 0) continue;
    const std::string_view after = std::string_view(text).substr(end);
    if (after.empty() || after.starts_with(",") || after.starts_with(".") ||
        after.starts_with(" at ") || after.starts_with(" and") || after.starts_with(" ("))
      return true;
  }
  return false;
}

/// Whether a message names the keyword instance under test: its keyword as a word, followed by
/// its id where an id follows, or followed by another's id in a message whose roll names it.
bool NamesInstance(const std::string& text, std::string_view keyword) {
  bool names_other = false;
  for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
    const size_t end = at + keyword.size();
    if (end < text.size() &&
        (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      continue;
    if (end + 1 < text.size() && text[end] == ' ' &&
        std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
      const size_t digits = text.find_first_not_of("0123456789", end + 1);
      names_other = true;
      if (text.substr(end + 1, digits - end - 1) != std::to_string(kId)) continue;
    }
    return true;
  }
  return names_other && RollNamesInstance(text);
}

/// The message less the parts that it names as keeping the field (or fields): "…; it is converted
/// for part 2 (solid)." or, in a roll, "(…, kept for part 3 (beam))". Each clause runs to the end
/// of its sentence, its roll entry or its clause.
std::string WithoutPartsKeeping(std::string text) {
  static constexpr std::string_view kKeeping[] = {
      "; it is converted for ", "; it is kept for ", "; they are converted for ",
      "; they are kept for ",   ", converted for ",  ", kept for "};
  for (const std::string_view marker : kKeeping) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
      size_t end = at + marker.size();
      for (int depth = 0; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '(') ++depth;
        if (c == ')' && depth-- == 0) break;
        const bool ends_sentence = c == '.' && (end + 1 == text.size() || text[end + 1] == ' ');
        if (depth == 0 && (c == ';' || ends_sentence)) break;
      }
      text.erase(at, end - at);
    }
  }
  return text;
}

/// Whether a message may speak of a setting: one that names the part of another setting, and not
/// the setting's own, speaks of the other only. A part that it names as keeping the field is not
/// spoken of: the field is told lost for the others alone.
bool SpeaksOfSetting(const std::string& message, const Settings& settings, const Setting& setting) {
  const std::string text = WithoutPartsKeeping(message);
  const auto names_part = [&](unsigned part) {
    const std::regex word("(^|[^A-Za-z0-9_])part " + std::to_string(part) + "($|[^0-9])");
    return std::regex_search(text, word);
  };
  if (setting.part != 0 && names_part(setting.part)) return true;
  return std::ranges::none_of(settings.settings, [&](const Setting& other) {
    return other.part != 0 && other.part != setting.part && names_part(other.part);
  });
}

/// Whether a message of the conversion names the field as a word, by its attribute or by the
/// label that the deck gives it: the field is told. With `keyword`, only a message that names
/// the instance under test, and, with `settings`, speaks of `setting`, tells it.
bool IsTold(const Converted& converted, const KdDescriptor_t* descriptor, std::string_view field,
            std::string_view keyword = {}, const Settings* settings = nullptr,
            const Setting* setting = nullptr) {
  const auto names = [&](std::string_view name) {
    std::string quoted;
    for (const char c : name) {
      if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) quoted += '\\';
      quoted += c;
    }
    const std::regex word("(^|[^A-Za-z0-9_])" + quoted + "($|[^A-Za-z0-9_])");
    return std::ranges::any_of(converted.messages, [&](const std::string& text) {
      return (keyword.empty() || NamesInstance(text, keyword)) &&
             (!settings || SpeaksOfSetting(text, *settings, *setting)) &&
             std::regex_search(text, word);
    });
  };
  if (names(field)) return true;
  const std::string label = sdiD2Q::DeckFieldName(descriptor, field);
  return label != field && names(label);
}

/// Whether the values of an array are told as a whole, with the field that gives their number:
/// the history variables of an initial stress where NHISV is told as not converted.
bool IsToldByItsLengths(const Converted& converted, const KdDescriptor_t* descriptor,
                        const test::SampleField& field, std::string_view keyword,
                        const Settings& settings, const Setting& setting) {
  return std::ranges::any_of(field.lengths, [&](const std::string& length) {
    return IsTold(converted, descriptor, length, keyword, &settings, &setting);
  });
}

/// Whether the conversion told that the setting's part has no material of the instance under test,
/// whose laws its elements do not take: nothing of the instance reaches that part.
bool IsToldWithoutMaterial(const Converted& converted, unsigned part) {
  if (part == 0) return false;
  const std::string of_part = "of part " + std::to_string(part) + ",";
  return std::ranges::any_of(converted.messages, [&](const std::string& text) {
    return text.starts_with("200070 ") && text.find(of_part) != std::string::npos;
  });
}

/// The entities that differ between two conversions.
std::set<std::string> Changed(const Converted& a, const Converted& b) {
  std::set<std::string> changed;
  for (const auto& [key, text] : a.entities) {
    const auto found = b.entities.find(key);
    if (found == b.entities.end() || found->second != text) changed.insert(key);
  }
  for (const auto& [key, text] : b.entities) {
    if (!a.entities.contains(key)) changed.insert(key);
  }
  return changed;
}

/// The entities that the starter reads otherwise in two conversions.
std::set<std::string> ReadOtherwise(const Converted& a, const Converted& b) {
  std::set<std::string> changed;
  for (const auto& [key, text] : a.as_read) {
    const auto found = b.as_read.find(key);
    if (found == b.as_read.end() || found->second != text) changed.insert(key);
  }
  for (const auto& [key, text] : b.as_read) {
    if (!a.as_read.contains(key)) changed.insert(key);
  }
  return changed;
}

/// The descriptor and cards of a keyword, from a deck that holds it alone.
struct Described {
  std::unique_ptr<sdi::SDIModelViewDynakey> deck;
  const KdDescriptor_t* descriptor = nullptr;
  const FileFormat* format = nullptr;
};

Described Describe(const test::ScratchDirectory& directory, std::string_view keyword) {
  Described described;
  // A keyword named by its id makes no instance of a card left out, whose id is blank: its first
  // field is then given, after the title where a part's form leads with one.
  for (const std::string_view card : {"", "1\n", "title\n1\n"}) {
    described.deck = sdi::BuildDynaModelView(directory.Write(
        "alone.k", "*KEYWORD\n" + std::string(keyword) + "\n" + std::string(card) + "*END\n"));
    for (sdi::EntityType type = 1; type <= described.deck->GetMaxEntityType(); ++type) {
      const std::string& name = described.deck->GetKeyword(type);
      if (name.empty()) continue;
      for (const sdi::EntityRead& entity : sdi::SelectionRead(described.deck.get(), name)) {
        if (!entity.GetInstance() || entity.GetKeyword() != keyword) continue;
        described.descriptor = entity.GetDescriptor();
      }
    }
    if (described.descriptor) break;
  }
  if (described.descriptor)
    described.format =
        described.descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna);
  return described;
}

/// The row of a keyword whose cards are rows of a sub-object alone, such as the elements of an
/// initial stress; null for any other.
const KdDescriptor_t* RowOf(const KdDescriptor_t* descriptor) {
  const FileFormat* format =
      descriptor ? descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna) : nullptr;
  if (!format) return nullptr;
  const Card* rows = nullptr;
  for (const Card& card : format->cards) {
    if (card.kind == CardKind::kComment || card.kind == CardKind::kBlank ||
        card.kind == CardKind::kAssign)
      continue;
    if (card.kind != CardKind::kSubobjects || rows) return nullptr;
    rows = &card;
  }
  return rows ? GetDescriptorOfKeyword(rows->subobjects().keyword) : nullptr;
}

/// Such a keyword is described by its row: the deck holds the row's cards after the keyword line,
/// and the row's fields are the keyword's.
/// False where the keyword is none such.
bool DescribeByItsRow(Described& described) {
  const KdDescriptor_t* row = RowOf(described.descriptor);
  const FileFormat* format =
      row ? row->getKeywordFileFormatAtOrBelow(input_version::kLastDyna) : nullptr;
  if (!format) return false;
  described.descriptor = row;
  described.format = format;
  return true;
}

/// A line of the findings: the keyword, its setting and its field, and what became of the field.
struct Finding {
  std::string keyword, setting, field, what;
  std::string Key() const { return keyword + " " + setting + " " + field; }
};

/// The listed findings by their key, each with its reason.
std::map<std::string, std::string> ListedFindings() {
  std::map<std::string, std::string> listed;
  std::istringstream lines(
      test::ReadFile(test::SourcePath("tests/convert/kit/sensitivity_findings.txt")));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    std::string keyword, setting, field, reason;
    words >> keyword >> setting >> field;
    std::getline(words >> std::ws, reason);
    listed[keyword + " " + setting + " " + field] = reason;
  }
  return listed;
}

/// What the check found of every keyword whose name begins with `family`.
struct Checked {
  std::vector<Finding> findings;
  /// (keyword, setting, field) triples covered.
  int triples = 0;
  std::set<std::string> keywords;
  /// Forms whose cards the sample cannot write.
  std::vector<std::string> unsampled;
  /// Forms that every sample of them leaves told as not converted, in this model.
  std::vector<std::string> not_converted;
};

/// A change that reaches an entity made from an instance that has nothing to do with the one
/// under test; empty when there is none.
/// A field that names an entity by its number, which its card does not type as a reference: the
/// keyword, the field, and the beginning of the keywords of what it may name.
struct NamedByNumber {
  std::string_view keyword, field, named;
};
constexpr NamedByNumber kNamedByNumber[] = {
    {"*INITIAL_STRESS_SECTION", "CSID", "*DATABASE_CROSS_SECTION"},
    // The sample's STYP (2) makes ID a part's.
    {"*INITIAL_VELOCITY_GENERATION", "ID", "*PART"},
};

/// The beginning of the keywords of what the field names by its number; empty where it names
/// nothing so.
std::string_view NamedByNumberOf(std::string_view keyword, std::string_view field) {
  for (const NamedByNumber& each : kNamedByNumber) {
    if (each.keyword == keyword && each.field == field) return each.named;
  }
  return {};
}

/// Whether an instance is one that a field naming `named` by number names, before or after its
/// change: the sample names entity 1 of a kind, and its change entity 2.
bool IsNamedByNumber(std::string_view named, const std::string& origin) {
  if (named.empty() || !origin.starts_with(named)) return false;
  const std::string_view id = std::string_view(origin).substr(origin.rfind(' ') + 1);
  return id == "1" || id == "2";
}

std::string Misplaced(const Converted& base, const Converted& changed,
                      const std::set<std::string>& differ, std::string_view named = {}) {
  // A change that leaves the instance told as not converted frees the ids it took, and what takes
  // new ids after it moves down: that is told, and not misplaced.
  if (base.told || changed.told) return {};
  for (const std::string& entity : differ) {
    if (base.made.contains(entity) || changed.made.contains(entity)) continue;
    // Parts that share a material or a section share its laws and properties, and which copy
    // keeps the deck's id follows the parts that combine them: a part whose reference moved to
    // an equal copy is as it was.
    if (const auto before = base.contents.find(entity), after = changed.contents.find(entity);
        before != base.contents.end() && after != changed.contents.end() &&
        before->second == after->second)
      continue;
    const auto origins = base.origins.find(entity);
    if (origins == base.origins.end() || origins->second.empty()) continue;
    if (std::ranges::any_of(origins->second, [&](const std::string& origin) {
          return base.about.contains(origin) || changed.about.contains(origin) ||
                 IsNamedByNumber(named, origin);
        }))
      continue;
    return "misplaced into " + entity;
  }
  return {};
}

/// The beginning of the shard that checks the keyword: the longest of those that begin its name.
std::string_view ShardOf(std::string_view keyword);
/// The shard that checks a keyword: the element and node cards that no shard's name begins go
/// with the node transforms.
std::string_view OwningShard(std::string_view keyword);

/// The lines of a list of findings that the shard owns and did not find, one a line: each stands
/// for a finding of the shard that owns its keyword, so that a line of a keyword the shard did not
/// check holds no longer either.
std::string StaleLines(const std::map<std::string, std::string>& listed,
                       const std::set<std::string>& found, std::string_view shard) {
  std::string stale;
  for (const auto& [key, reason] : listed) {
    if (OwningShard(key.substr(0, key.find(' '))) == shard && !found.contains(key))
      stale += key + "\n";
  }
  return stale;
}

/// The words of a keyword's name, sorted.
std::set<std::string> Words(std::string_view keyword) {
  std::set<std::string> words;
  std::istringstream parts{std::string(keyword.substr(1))};
  for (std::string word; std::getline(parts, word, '_');) words.insert(word);
  return words;
}

/// The cards of a sample, without the keyword line that a format writes of its own. Such a line
/// holds the options in an order of its own, and leaves out those that the descriptor takes from
/// the name alone (a joint's kind): the form's own name stands for it, as long as it holds every
/// option written. False, with `unsampled` set, where it holds another.
bool CardsOf(std::string text, const std::string& keyword, std::string& cards,
             std::string& unsampled) {
  if (text.starts_with('*')) {
    const std::string written = text.substr(0, text.find('\n'));
    if (!std::ranges::includes(Words(keyword), Words(written))) {
      unsampled = keyword + " written as " + written;
      return false;
    }
    text.erase(0, std::min(text.size(), written.size() + 1));
  }
  cards = std::move(text);
  return true;
}

/// Leads the model and the instance under test along the other path of a setting; false, with the
/// cause among the forms the check cannot write, where the setting names a card or a field that
/// is not there.
bool TakeOtherPath(const Settings& settings, const KdDescriptor_t& descriptor,
                   const std::string& keyword, std::string& model, std::map<int, double>& fixed,
                   std::map<std::pair<int, int>, double>& fixed_rows,
                   std::map<std::pair<int, int>, std::string>& fixed_texts, Checked& checked) {
  const std::string setting(settings.settings.front().name);
  for (const Replaced& replaced : settings.replaced) {
    const size_t at = model.find(replaced.from);
    if (at == std::string::npos) {
      checked.unsampled.push_back(keyword + " in setting " + setting + ": the model has no " +
                                  std::string(replaced.from));
      return false;
    }
    model.replace(at, replaced.from.size(), replaced.to);
  }
  for (const FieldValue& value : settings.values) {
    const int ikeyword = descriptor.getIKeyword(value.field);
    if (ikeyword <= 0 && settings.where_fields_are) return false;
    if (ikeyword <= 0) {
      checked.unsampled.push_back(keyword + " in setting " + setting + ": no field " +
                                  std::string(value.field));
      return false;
    }
    if (!value.text.empty()) {
      fixed_texts[{ikeyword, value.row}] = std::string(value.text);
    } else if (value.row < 0) {
      fixed[ikeyword] = value.value;
    } else {
      fixed_rows[{ikeyword, value.row}] = value.value;
    }
  }
  return true;
}

/// What sets two conversions apart, for a finding: the first entity and the first message that
/// differ.
std::string DifferenceOf(const Converted& a, const Converted& b) {
  std::string what;
  const std::set<std::string> differ = ReadOtherwise(a, b);
  if (!differ.empty()) what = "differs in " + *differ.begin();
  std::vector<std::string> only;
  std::ranges::set_symmetric_difference(a.messages, b.messages, std::back_inserter(only));
  if (!only.empty()) {
    if (!what.empty()) what += "; ";
    what += "message " + only.front().substr(0, only.front().find(' '));
  }
  return what;
}

/// The settings whose entities differ between two conversions: every one where the messages
/// differ or a setting is the whole deck.
std::vector<std::string_view> SettingsThatDiffer(const Converted& a, const Converted& b,
                                                 const Settings& settings) {
  std::vector<std::string_view> names;
  const std::set<std::string> differ = ReadOtherwise(a, b);
  if (differ.empty() && a.messages == b.messages) return names;
  for (const Setting& setting : settings.settings) {
    bool reached = setting.part == 0 || a.messages != b.messages;
    if (!reached) {
      const std::set<std::string> before = EntitiesOf(a, setting.part);
      const std::set<std::string> after = EntitiesOf(b, setting.part);
      reached = std::ranges::any_of(differ, [&](const std::string& entity) {
        return before.contains(entity) || after.contains(entity);
      });
    }
    if (reached) names.push_back(setting.name);
  }
  return names;
}

/// Blank is the default, and zero is blank: LS-DYNA reads a blank number as 0 and gives both the
/// field's default. The field blank converts as the field at its default, and, where the default
/// is not 0, as the field at 0. A finding's field is followed by "blank" or "zero".
void CheckDefaults(const test::ScratchDirectory& directory, const std::string& around,
                   const Settings& settings, const std::string& keyword,
                   const std::vector<std::string>& row_fields, test::SampleCards& sample,
                   const test::SampleField& field, Checked& checked) {
  const std::string name =
      field.row < 0 ? field.name : field.name + "[" + std::to_string(field.row) + "]";
  std::string blank_cards, unsampled;
  if (!CardsOf(sample.WithBlank(field), keyword, blank_cards, unsampled) || blank_cards.empty())
    return;
  const auto convert = [&](const std::string& cards) {
    return ConvertCards(directory, around + cards + std::string(settings.after), keyword,
                        row_fields);
  };
  const double fallback = sample.Default(field.ikeyword);
  std::string default_cards;
  if (!CardsOf(sample.WithValue(field, fallback), keyword, default_cards, unsampled)) return;
  const Converted blank = convert(blank_cards);
  const auto compare = [&](const Converted& other, std::string_view check) {
    const std::vector<std::string_view> differ = SettingsThatDiffer(blank, other, settings);
    // QUARION_SHOW_DEFAULTS=*KEYWORD prints what sets the conversions of its findings apart.
    if (const char* shown = std::getenv("QUARION_SHOW_DEFAULTS");
        shown && keyword == shown && !differ.empty()) {
      std::printf("== %s %s\n%s", name.c_str(), std::string(check).c_str(), blank_cards.c_str());
      for (const std::string& entity : ReadOtherwise(blank, other)) {
        const auto before = blank.as_read.find(entity), after = other.as_read.find(entity);
        std::printf("-- %s blank:\n%s\n-- other:\n%s\n", entity.c_str(),
                    before == blank.as_read.end() ? "" : before->second.c_str(),
                    after == other.as_read.end() ? "" : after->second.c_str());
      }
      std::vector<std::string> only;
      std::ranges::set_symmetric_difference(blank.messages, other.messages,
                                            std::back_inserter(only));
      for (const std::string& message : only) std::printf("MSG %s\n", message.c_str());
    }
    for (const std::string_view setting : differ)
      checked.findings.push_back({keyword, std::string(setting), name + " " + std::string(check),
                                  Printf("(default %g) ", fallback) + DifferenceOf(blank, other)});
    checked.triples += std::ssize(settings.settings);
  };
  compare(convert(default_cards), "blank");
  if (fallback == 0) return;
  std::string zero_cards;
  if (!CardsOf(sample.WithZero(field), keyword, zero_cards, unsampled) || zero_cards.empty())
    return;
  compare(convert(zero_cards), "zero");
}

/// A section on each material that its converter tells apart by the material's keyword or
/// number (MaterialsToldApartBy): a fabric's shell, a spot weld's or a cable's beam, a spring law
/// by number on a discrete section, each of those that the conversion takes. The
/// section's part takes a sample of the material, under an id of its own, in place of the
/// elastic law; named after the first setting and the material ("shell+MAT_FABRIC").
std::vector<Settings> SectionOnMaterialsSettingsOf(std::string_view keyword, const Settings& first,
                                                   const test::ScratchDirectory& directory,
                                                   const CFGKernel& kernel) {
  static std::deque<std::string> texts;
  static std::deque<std::vector<Setting>> settings_of;
  std::vector<Settings> settings;
  constexpr std::string_view kProbe = "\nprobe\n7,7,1\n";
  const size_t probe = first.cards.find(kProbe);
  if (!keyword.starts_with("*SECTION_") || probe == std::string_view::npos) return settings;
  static const std::vector<std::string> converted = ConvertedKeywordNames(kernel);
  constexpr unsigned kMaterialId = 8;
  for (const std::string& material : test::MaterialsToldApartBy(keyword)) {
    if (std::ranges::find(converted, material) == converted.end()) continue;
    const Described described = Describe(directory, material);
    if (!described.format) continue;
    test::SampleCards sample(*described.descriptor, *described.format, material, kMaterialId);
    std::string cards = sample.Text();
    if (!cards.starts_with('*')) cards = material + "\n" + cards;
    std::string around(first.cards);
    around.replace(probe, kProbe.size(), Printf("\nprobe\n7,7,%u\n", kMaterialId));
    std::vector<Setting>& each = settings_of.emplace_back();
    for (const Setting& setting : first.settings) {
      each.push_back(
          {texts.emplace_back(std::string(setting.name) + "+" + material.substr(1)), setting.part});
    }
    Settings on_material = first;
    on_material.cards = texts.emplace_back(around + cards);
    on_material.settings = each;
    on_material.variant = true;
    settings.push_back(on_material);
  }
  return settings;
}

Checked CheckFamily(std::string_view family, bool defaults = false) {
  MessageTexts();
  const test::ScratchDirectory directory;
  Checked checked;
  const auto tree = sdi::BuildDynaModelView(directory.Write("empty.k", "*KEYWORD\n*END\n"));
  // The files of kIncludedFiles.
  directory.Write("included.k", "*KEYWORD\n*NODE\n1,5.0,0.0,0.0\n2,6.0,0.0,0.0\n*END\n");
  directory.Write("twice.k", kTwiceIncludedFile);
  directory.Write("block.qrn", kImportedBlockDeck);
  {
    std::string materials(kImportedBlockDeck);
    materials.insert(materials.rfind("/END"), kMaterialBlockDeckCards);
    directory.Write("materials.qrn", materials);
  }
  directory.Write("groups.qrn", kImportedBlockGroups);
  {
    std::string groups(kImportedBlockGroups);
    groups.insert(groups.rfind("/END"), kMoreBlockGroupCards);
    directory.Write("more_groups.qrn", groups);
  }
  directory.Write("tables.qrn", kImportedBlockTables);
  directory.Write("offset.k", kOffsetIncludedFile);
  // The support of a file of its own that kBesideOtherConditionsOfItsNode includes.
  directory.Write("conditions.k", "*KEYWORD\n*BOUNDARY_SPC_NODE\n1,0,1\n*END\n");
  // The walls of kWallsOfTransformedIncludes.
  directory.Write("walls.k",
                  "*KEYWORD\n*RIGIDWALL_PLANAR\n0\n0.0,0.0,0.0,0.0,0.0,1.0\n*RIGIDWALL_PLANAR\n0\n"
                  "0.0,0.0,1.0,0.0,0.0,2.0\n*DEFINE_CURVE\n61\n0.0,0.0\n1.0,1.0\n*END\n");
  directory.Write("more_walls.k", "*KEYWORD\n*RIGIDWALL_PLANAR\n0\n0.0,0.0,2.0,0.0,0.0,3.0\n*END\n");
  {
    std::string conditions(kImportedBlockGroups);
    conditions.insert(conditions.rfind("/END"),
                      std::string(kMoreBlockGroupCards) + std::string(kBlockConditionCards));
    directory.Write("conditions.qrn", conditions);
  }
  directory.Write("nesting.k", kNestingIncludeFile);
  directory.Write("sets.qrn", kImportedBlockSets);
  directory.Write("transformed.k", kTransformedIncludeFile);
  directory.Write("plain.k", kPlainIncludeFile);
  directory.Write("untransformed.k", kUntransformedIncludeFile);
  directory.Write("lacking.k", kIncludeOfALackingTransformationFile);
  directory.Write("shells.qrn", kImportedBlockShells);
  directory.Write("lacking.qrn", kImportedLackingGroups);
  directory.Write("turned.k", kTurnedIncludeFile);
  directory.Write("titled.k", kTitledIncludeFile);
  directory.Write("again.k", kBoxGivenAgainFile);
  directory.Write("across.k", kElementsAcrossFilesFile);
  directory.Write("walled.k", kWalledIncludeFile);
  directory.Write("wall_within.k", kWallWithinFile);
  directory.Write("wall_plain.k", kWallWithinFile);
  directory.Write("placed.k", kPlacedIncludeFile);
  directory.Write("lacking_nodes.k", kLackingNodesIncludeFile);
  directory.Write("refused.k", kRefusedNodesAndShellsFile);
  directory.Write("scaled_bag.k", kScaledGeometriesFile);
  directory.Write("mirrored.k", kMirroredIncludeFile);
  directory.Write("lacking_ids.k", kLackingIdsFile);
  directory.Write("mirrored_frames.k", kMirroredFramesFile);
  // The file of kPartOfAFormNotConvertedBesideLackingIncludes, which includes one that is not there.
  directory.Write("lacking_within.k", kLackingWithinFile);
  directory.Write("solid_axes.k", kSolidAxesOfMovedIncludesFile);
  directory.Write("many_titles.k", ManyTitledCurvesFile());
  directory.Write("bodies.qrn", kBlockBodiesAndSetsFile);
  directory.Write("cycles.qrn", kBlockCyclesFile);
  // Each keyword in its settings, then in those of its other paths.
  std::vector<std::pair<std::string, Settings>> forms;
  for (const std::string& keyword : ConvertedKeywordNames(*tree->model().kernel)) {
    // A numbered form of a material reads and converts as its named form does.
    if (ShardOf(keyword) != family || DynaNamedMaterialForm(keyword) != keyword) continue;
    forms.emplace_back(keyword, SettingsOf(keyword));
    for (const Settings& other : OtherPathsOf(keyword)) {
      // The defaults check keeps to the paths that settings of their own lead along.
      if (!defaults || !other.variant) forms.emplace_back(keyword, other);
    }
    // The combined cases.
    if (!defaults) {
      for (const Settings& combined : CombinedSettingsOf(keyword))
        forms.emplace_back(keyword, combined);
    }
  }
  for (const std::string_view form : kFormsOfTheirOwn) {
    if (ShardOf(form) != family) continue;
    const std::string keyword(form);
    forms.emplace_back(keyword, SettingsOf(keyword));
    for (const Settings& other : OtherPathsOf(keyword)) {
      if (!defaults || !other.variant) forms.emplace_back(keyword, other);
    }
  }
  for (size_t at_form = 0; at_form < forms.size(); ++at_form) {
    const std::string keyword = forms[at_form].first;
    const Settings settings = forms[at_form].second;
    Described described = Describe(directory, keyword);
    const bool by_row = DescribeByItsRow(described);
    if (!described.format) continue;
    // A keyword of a field that may name a curve is checked again with curves; a material on
    // elements of other formulations. The defaults check keeps to the first settings.
    if (!defaults && !settings.other_path && !settings.variant &&
        HasCurveChoice(*described.format) &&
        !ByCurves(settings.settings).empty()) {
      Settings by_curves = settings;
      by_curves.settings = ByCurves(settings.settings);
      by_curves.curves = true;
      by_curves.variant = true;
      forms.emplace_back(keyword, by_curves);
    }
    if (!defaults && !settings.other_path && !settings.variant &&
        settings.settings.data() == std::data(kMaterialParts)) {
      Settings formulations = settings;
      formulations.settings = kMaterialPartsOfOtherFormulations;
      formulations.replaced = kOtherFormulations;
      formulations.variant = true;
      forms.emplace_back(keyword, formulations);
    }
    std::vector<std::string> row_fields;
    for (const Attribute& attribute : described.descriptor->attributes()) {
      if (by_row) row_fields.push_back(attribute.skeyword);
    }
    // A base in which the instance converts: where the first values that the conditions of its
    // cards test for make it a form that is not converted, the other values they test for.
    std::unique_ptr<test::SampleCards> sample;
    std::string text, unsampled;
    Converted base;
    std::string model(kModel);
    for (size_t at = 0; settings.rigid_parts && (at = model.find("*MAT_ELASTIC\n", at)) !=
                                                    std::string::npos;)
      model.replace(at, 12, "*MAT_RIGID");
    // A setting's other path may change the cards that stand beside the instance as well.
    model += settings.cards;
    std::map<int, double> fixed;
    std::map<std::pair<int, int>, double> fixed_rows;
    std::map<std::pair<int, int>, std::string> fixed_texts;
    if (!TakeOtherPath(settings, *described.descriptor, keyword, model, fixed, fixed_rows,
                       fixed_texts, checked))
      continue;
    const std::string around = model + keyword + "\n";
    // Held fields yield to the values of another path.
    for (const Held& held : kHeld) {
      if (const int ikeyword = described.descriptor->getIKeyword(std::string(held.field));
          keyword.starts_with(held.keyword) && ikeyword > 0)
        fixed.try_emplace(ikeyword, held.value);
    }
    std::map<int, double> choice, sample_values;
    std::vector<std::map<int, double>> to_try = {{}};
    for (size_t at = 0; at < to_try.size() && at < 96; ++at) {
      // The values of the setting's path, and the held ones, stand whatever is tried beside them.
      std::map<int, double> values = to_try[at];
      for (const auto& [ikeyword, value] : fixed) values[ikeyword] = value;
      sample_values = values;
      sample = std::make_unique<test::SampleCards>(*described.descriptor, *described.format,
                                                   keyword, kId, std::move(values), fixed_rows,
                                                   settings.curves, fixed_texts);
      if (!CardsOf(sample->Text(), keyword, text, unsampled)) break;
      base =
          ConvertCards(directory, around + text + std::string(settings.after), keyword, row_fields);
      if (!base.told) break;
      if (at != 0) continue;
      // Each other value alone, then the values together, with each field's default and the
      // next value beside those the conditions test for.
      std::vector<std::pair<int, std::vector<double>>> candidates;
      for (const auto& [ikeyword, values] : sample->choices()) {
        for (const double value : values) to_try.push_back({{ikeyword, value}});
        std::vector<double> each = {sample->Default(ikeyword), sample->Default(ikeyword) + 1};
        for (const double value : values) {
          if (std::ranges::find(each, value) == each.end()) each.push_back(value);
        }
        candidates.emplace_back(ikeyword, std::move(each));
      }
      std::vector<size_t> digits(candidates.size(), 0);
      for (size_t count = 0; count < 48 && !candidates.empty(); ++count) {
        std::map<int, double> combination;
        for (size_t at_field = 0; at_field < candidates.size(); ++at_field)
          combination[candidates[at_field].first] = candidates[at_field].second[digits[at_field]];
        to_try.push_back(std::move(combination));
        size_t carry = 0;
        while (carry < digits.size() && ++digits[carry] == candidates[carry].second.size())
          digits[carry++] = 0;
        if (carry == digits.size()) break;
      }
    }
    if (!unsampled.empty()) {
      checked.unsampled.push_back(unsampled);
      continue;
    }
    // QUARION_SHOW_SENSITIVITY=*KEYWORD prints its deck and what the conversion made of it.
    if (const char* shown = std::getenv("QUARION_SHOW_SENSITIVITY"); shown && keyword == shown) {
      std::printf("%s", (around + text + std::string(settings.after)).c_str());
      for (const auto& [name, entity] : base.entities)
        std::printf("== %s\n%s\n", name.c_str(), entity.c_str());
      for (const auto& message : base.messages) std::printf("MSG %s\n", message.c_str());
      std::printf("told %d made %zu\n", base.told, base.made.size());
      for (const auto& field : base.without_effect)
        std::printf("without effect %s\n", field.c_str());
    }
    if (base.told) {
      if (settings.other_path) {
        checked.unsampled.push_back(keyword + " in setting " +
                                    std::string(settings.settings.front().name) +
                                    " is told as not converted");
      } else {
        checked.not_converted.push_back(keyword);
      }
      continue;
    }
    checked.keywords.insert(keyword);
    // The values that the converters compare the keyword's fields against, each along the path
    // it leads.
    if (!defaults && !settings.other_path && !settings.variant) {
      for (const Settings& compared : ComparedSettingsOf(keyword, settings, *sample)) {
        forms.emplace_back(keyword, compared);
      }
      for (const Settings& compared : MaterialRealSettingsOf(keyword, settings, *sample)) {
        forms.emplace_back(keyword, compared);
      }
      std::vector<Settings> of_references = ZeroReferenceSettingsOf(keyword, settings, *sample);
      const auto of_families = [&](std::span<const std::string_view> families) {
        return std::ranges::any_of(families,
                                   [&](std::string_view f) { return keyword.starts_with(f); });
      };
      if (base.names_curve &&
          (of_families(kZeroReferenceFamilies) || of_families(kRelaxationCurveFamilies)))
        of_references.push_back(RelaxationSettingsOf(settings));
      for (const Settings& compared : of_references) {
        forms.emplace_back(keyword, compared);
      }
      for (const Settings& on_material :
           SectionOnMaterialsSettingsOf(keyword, settings, directory, *tree->model().kernel)) {
        forms.emplace_back(keyword, on_material);
      }
    }
    // The words that the converters compare the keyword's text fields against.
    if (!defaults && !settings.other_path && !settings.variant) {
      for (const Settings& compared : ComparedWordSettingsOf(settings, *described.descriptor)) {
        forms.emplace_back(keyword, compared);
      }
    }
    // Where the instance names a curve, on curves of other shapes.
    if (!defaults && !settings.other_path && !settings.variant) {
      const bool by_curves = sample->has_curve_choices() && !ByCurves(settings.settings).empty();
      if (base.names_curve || by_curves) {
        const Settings shapes = CurveShapesOf(settings, by_curves);
        forms.emplace_back(keyword, shapes);
      }
    }
    std::vector<std::set<std::string>> entities_of;
    for (const Setting& setting : settings.settings)
      entities_of.push_back(EntitiesOf(base, setting.part));
    // The instance under test behind a first one of its keyword, of the same values and another
    // id where the keyword has one: each change must reach the second's own entities too, where a
    // converter that keeps what it found on the first card, or writes into the first's entities,
    // loses it; and a field that a message tells must be told for the second, where a converter
    // that tells once a keyword would tell the first alone. A first material is on a shell of its
    // own.
    std::string behind_first;
    bool first_of_another_id = false;
    Converted second_base;
    std::vector<std::set<std::string>> second_entities_of;
    if (!defaults && !settings.other_path && !settings.variant) {
      test::SampleCards first(*described.descriptor, *described.format, keyword, kFirstId,
                              sample_values, fixed_rows, false, fixed_texts);
      std::string first_cards;
      if (CardsOf(first.Text(), keyword, first_cards, unsampled)) {
        first_of_another_id = first_cards != text;
        const std::string first_part =
            settings.settings.data() == kMaterialParts ||
                    settings.settings.data() == kSpringMaterialParts
                ? Printf("*PART\nfirst\n15,3,%u\n*ELEMENT_SHELL\n15,15,1,2,6,5\n", kFirstId)
                : std::string();
        behind_first = model + first_part + keyword + "\n" +
                       first_cards + keyword + "\n";
        second_base = ConvertCards(directory, behind_first + text + std::string(settings.after),
                                   keyword, row_fields);
        if (second_base.told) behind_first.clear();
        for (const Setting& setting : settings.settings)
          second_entities_of.push_back(EntitiesOf(second_base, setting.part));
        // The instance again under its own id: the repeat is converted beside the first, or told.
        if (first_of_another_id) {
          const Converted repeated = ConvertCards(
              directory, around + text + keyword + "\n" + text + std::string(settings.after),
              keyword, row_fields);
          if (repeated.messages == base.messages && Changed(base, repeated).empty())
            checked.findings.push_back(
                {keyword, "repeated", "id",
                 "a second instance of its id is neither converted nor told"});
        }
      }
      unsampled.clear();
    }
    for (const test::SampleField& field : sample->fields()) {
      if (defaults) {
        CheckDefaults(directory, around, settings, keyword, row_fields, *sample, field, checked);
        continue;
      }
      if (settings.references_only && field.kind != test::SampleField::Kind::kReference) continue;
      std::string changed_cards;
      if (!CardsOf(sample->With(field), keyword, changed_cards, unsampled) || changed_cards.empty())
        continue;
      const std::string name =
          field.row < 0 ? field.name : field.name + "[" + std::to_string(field.row) + "]";
      // Whether the change reaches each setting, or is told; in `by_message`, whether a message
      // shows it. With `naming_instance`, a message that the change brings or takes away shows it
      // only where it names the instance under test, and a change reaches the model only in an
      // entity that the instance made or that no other instance of its keyword made; the first
      // entity that only another made goes to `elsewhere`.
      const auto reached = [&](const Converted& from, const std::string& deck,
                               const std::vector<std::set<std::string>>& from_entities,
                               const std::string& cards, bool note_misplaced,
                               std::vector<bool>* by_message = nullptr,
                               bool naming_instance = false, std::string* elsewhere = nullptr) {
        const Converted changed = ConvertCards(
            directory, deck + cards + std::string(settings.after), keyword, row_fields);
        std::set<std::string> differ = Changed(from, changed);
        if (naming_instance) {
          std::erase_if(differ, [&](const std::string& entity) {
            const bool of_others =
                !from.made.contains(entity) && !changed.made.contains(entity) &&
                (from.made_by_others.contains(entity) || changed.made_by_others.contains(entity));
            if (of_others && elsewhere && elsewhere->empty()) *elsewhere = entity;
            return of_others;
          });
        }
        std::vector<std::string> messages;
        std::ranges::set_symmetric_difference(from.messages, changed.messages,
                                              std::back_inserter(messages));
        if (std::string misplaced =
                Misplaced(from, changed, differ, NamedByNumberOf(keyword, field.name));
            note_misplaced && !misplaced.empty())
          checked.findings.push_back({keyword, "any", name, std::move(misplaced)});
        std::vector<bool> reaches(settings.settings.size(), false);
        for (size_t at = 0; at < settings.settings.size(); ++at) {
          const Setting& setting = settings.settings[at];
          // A message tells the setting that it speaks of, and the field of the instance that
          // it names.
          if (std::ranges::any_of(messages,
                                  [&](const std::string& text) {
                                    return SpeaksOfSetting(text, settings, setting) &&
                                           (!naming_instance || NamesInstance(text, keyword));
                                  }) ||
              IsTold(from, described.descriptor, field.name, keyword, &settings, &setting) ||
              IsToldByItsLengths(from, described.descriptor, field, keyword, settings, setting)) {
            reaches[at] = true;
            if (by_message) (*by_message)[at] = true;
            continue;
          }
          if (IsToldWithoutMaterial(from, setting.part)) {
            reaches[at] = true;
            continue;
          }
          reaches[at] = setting.part == 0 && !differ.empty();
          if (setting.part != 0) {
            const std::set<std::string> now = EntitiesOf(changed, setting.part);
            reaches[at] = std::ranges::any_of(differ, [&](const std::string& entity) {
              return from_entities[at].contains(entity) || now.contains(entity);
            });
          }
        }
        return reaches;
      };
      std::vector<bool> by_message(settings.settings.size(), false);
      std::vector<bool> reaches = reached(base, around, entities_of, changed_cards, true,
                                          &by_message);
      // The first other value may be one that the card does not allow or tell apart.
      if (std::ranges::count(reaches, false) != 0) {
        std::string other_cards;
        if (CardsOf(sample->WithAnother(field), keyword, other_cards, unsampled) &&
            !other_cards.empty()) {
          const std::vector<bool> second =
              reached(base, around, entities_of, other_cards, false);
          for (size_t at = 0; at < reaches.size(); ++at) reaches[at] = reaches[at] || second[at];
        }
      }
      // A reference that reaches the model is told where it names what the deck lacks: a message
      // names the id.
      if (field.kind == test::SampleField::Kind::kReference && !settings.other_path &&
          !settings.variant && std::ranges::count(reaches, false) == 0) {
        std::string absent_cards;
        if (CardsOf(sample->WithValue(field, kAbsentId), keyword, absent_cards, unsampled) &&
            !absent_cards.empty()) {
          const Converted absent = ConvertCards(
              directory, around + absent_cards + std::string(settings.after), keyword, row_fields);
          std::vector<std::string> messages;
          std::ranges::set_symmetric_difference(base.messages, absent.messages,
                                                std::back_inserter(messages));
          // The id stands alone: not in another number, nor as a real, though a full stop may
          // end the sentence that names it last.
          static const std::regex kAbsent("(^|[^0-9.])" + std::to_string(kAbsentId) +
                                          "($|[^0-9.]|\\.($|\\s))");
          if (std::ranges::none_of(messages, [&](const std::string& text) {
                return std::regex_search(text, kAbsent);
              }))
            checked.findings.push_back({keyword, "absent", name,
                                        "a reference to what the deck lacks is not told"});
        }
      }
      // The change made in the instance behind a first of the sample's values reaches the
      // second's own entities, or is told for it, wherever it reaches the model alone.
      if (!behind_first.empty() && std::ranges::count(reaches, true) != 0) {
        std::string elsewhere;
        std::vector<bool> second = reached(second_base, behind_first, second_entities_of,
                                           changed_cards, false, nullptr, true, &elsewhere);
        const auto lost_in_second = [&] {
          for (size_t at = 0; at < reaches.size(); ++at) {
            if (reaches[at] && !second[at]) return true;
          }
          return false;
        };
        std::string other_cards;
        if (lost_in_second() &&
            CardsOf(sample->WithAnother(field), keyword, other_cards, unsampled) &&
            !other_cards.empty()) {
          const std::vector<bool> other = reached(second_base, behind_first, second_entities_of,
                                                  other_cards, false, nullptr, true, &elsewhere);
          for (size_t at = 0; at < second.size(); ++at) second[at] = second[at] || other[at];
        }
        for (size_t at = 0; at < settings.settings.size(); ++at) {
          if (!reaches[at] || second[at]) continue;
          const std::string setting(settings.settings[at].name);
          // Told for the first alone, where the instances are told apart by their ids.
          if (by_message[at] && first_of_another_id) {
            checked.findings.push_back(
                {keyword, setting + "+second", name, "told for a first instance only"});
          } else if (!by_message[at]) {
            checked.findings.push_back({keyword, setting + "+behind-first", name,
                                        elsewhere.empty()
                                            ? "lost in a second instance of the keyword"
                                            : "in a second instance, reaches only " + elsewhere +
                                                  ", which another instance made"});
          }
        }
      }
      // What the converter says of a field lost, which the check does not take for a reason.
      std::string lost = "lost";
      if (const std::string_view reason = NoEffectReason(keyword, field.name); !reason.empty())
        lost += " (the census's table: " + std::string(reason) + ")";
      if (base.without_effect.contains(field.name)) lost += " (the converter: without effect)";
      for (size_t at = 0; at < settings.settings.size(); ++at) {
        ++checked.triples;
        if (!reaches[at])
          checked.findings.push_back(
              {keyword, std::string(settings.settings[at].name), name, lost});
      }
    }
  }
  return checked;
}

/// Whether a message that names the element or node under test tells the field: by its name as
/// a word, by the name of its family ("MIDi" or "SCALR" for MID1 or SCALR3), or within a range
/// ("N9 to N19").
bool IsElementFieldTold(const Converted& converted, std::string_view keyword,
                        const std::string& field) {
  const size_t digits = field.find_first_of("0123456789");
  const std::string stem = field.substr(0, digits);
  const int number = digits == std::string::npos ? -1 : std::atoi(field.c_str() + digits);
  // A stem of a few letters stands for the family itself ("SCALR" for SCALR3).
  const std::string family = stem.size() >= 3 && digits != std::string::npos ? "|" + stem : "";
  const std::regex word("(^|[^A-Za-z0-9_])(" + field + "|" + stem + "i" + family +
                        ")($|[^A-Za-z0-9_])");
  const std::regex range("(^|[^A-Za-z0-9_])" + stem + "([0-9]+) to " + stem + "([0-9]+)");
  // Messages name an element by its keyword less some of its options: by a beginning of it.
  std::vector<std::string_view> names;
  for (size_t end = keyword.size(); end != std::string_view::npos; end = keyword.rfind('_', end - 1))
    names.push_back(keyword.substr(0, end));
  return std::ranges::any_of(converted.messages, [&](const std::string& text) {
    if (std::ranges::none_of(names, [&](std::string_view name) { return NamesInstance(text, name); }))
      return false;
    if (std::regex_search(text, word)) return true;
    std::smatch bounds;
    return number >= 0 && !stem.empty() && std::regex_search(text, bounds, range) &&
           std::stoi(bounds[2]) <= number && number <= std::stoi(bounds[3]);
  });
}

/// The element and node keywords, which are mesh records that the samples of the descriptors
/// cannot write: each field of each form of ElementSamples changed must change the model or the
/// messages, or be told, as a keyword's fields must. Nodes, which no shard's name begins, go with
/// the node transforms.
void CheckElementCards(std::string_view family, Checked& checked) {
  const test::ScratchDirectory directory;
  for (const test::ElementSample& sample : test::ElementSamples()) {
    if (OwningShard(sample.keyword) != family) continue;
    checked.keywords.insert(sample.keyword);
    const std::string around = std::string(kModel) + sample.around;
    const Converted base = ConvertCards(directory, around + sample.cards, sample.keyword);
    if (const char* shown = std::getenv("QUARION_SHOW_SENSITIVITY");
        shown && sample.keyword == shown) {
      std::printf("== %s %s\n%s%s", sample.setting.c_str(), sample.keyword.c_str(),
                  sample.around.c_str(), sample.cards.c_str());
      for (const auto& message : base.messages) std::printf("MSG %s\n", message.c_str());
      for (const auto& [name, entity] : base.entities) {
        if (!name.starts_with("/NODE")) std::printf("-- %s\n%s\n", name.c_str(), entity.c_str());
      }
    }
    for (const test::ElementChange& change : sample.changes) {
      const Converted changed = ConvertCards(directory, around + change.cards, sample.keyword);
      ++checked.triples;
      const std::string name = change.field.substr(0, change.field.find('='));
      if (!Changed(base, changed).empty() || base.messages != changed.messages ||
          IsElementFieldTold(base, sample.keyword, name) ||
          IsElementFieldTold(changed, sample.keyword, name))
        continue;
      checked.findings.push_back({sample.keyword, sample.setting, change.field, "changes nothing"});
    }
  }
}

class Sensitivity : public testing::TestWithParam<std::string_view> {};

TEST_P(Sensitivity, EveryFieldReachesTheModelOrIsTold) {
  Checked checked = CheckFamily(GetParam());
  CheckElementCards(GetParam(), checked);
  const std::map<std::string, std::string> listed = ListedFindings();
  std::set<std::string> found;
  std::string unlisted;
  for (const Finding& finding : checked.findings) {
    found.insert(finding.Key());
    if (!listed.contains(finding.Key())) unlisted += finding.Key() + " " + finding.what + "\n";
  }
  // QUARION_LIST_SENSITIVITY=FILE appends every finding, to write the list anew.
  if (const char* path = std::getenv("QUARION_LIST_SENSITIVITY")) {
    std::ofstream list(path, std::ios::app);
    for (const Finding& finding : checked.findings)
      list << finding.Key() << " " << finding.what << "\n";
  }
  const std::string stale = StaleLines(listed, found, GetParam());
  std::string unsampled;
  for (const std::string& each : checked.unsampled) unsampled += each + "\n";
  EXPECT_EQ(unsampled, "") << "forms that the check cannot write";
  EXPECT_EQ(unlisted, "") << "fields whose change neither the model nor the messages show";
  EXPECT_EQ(stale, "") << "listed findings that no longer hold, or of keywords that the shard "
                          "does not check: take them off the list";
  RecordProperty("triples", checked.triples);
  std::printf("%s: %zu keywords, %d triples, %zu findings\n", std::string(GetParam()).c_str(),
              checked.keywords.size(), checked.triples, checked.findings.size());
  for (const std::string& keyword : checked.not_converted)
    std::printf("  not converted in any sample: %s\n", keyword.c_str());
}

/// The shards of the check, by the beginning of their keywords' names: each runs as a test of
/// its own, so that they run side by side.
constexpr std::string_view kShards[] = {"*MAT_A",
                                        "*MAT_AN",
                                        "*MAT_B",
                                        "*MAT_C",
                                        "*MAT_D",
                                        "*MAT_E",
                                        "*MAT_F",
                                        "*MAT_G",
                                        "*MAT_GE",
                                        "*MAT_H",
                                        "*MAT_I",
                                        "*MAT_J",
                                        "*MAT_K",
                                        "*MAT_L",
                                        "*MAT_M",
                                        "*MAT_N",
                                        "*MAT_O",
                                        "*MAT_P",
                                        "*MAT_Q",
                                        "*MAT_R",
                                        "*MAT_S",
                                        "*MAT_SI",
                                        "*MAT_SP",
                                        "*MAT_T",
                                        "*MAT_U",
                                        "*MAT_V",
                                        "*MAT_W",
                                        "*MAT_0",
                                        "*MAT_1",
                                        "*MAT_2",
                                        "*MAT_3",
                                        "*MAT_4",
                                        "*MAT_5",
                                        "*MAT_6",
                                        "*MAT_7",
                                        "*MAT_8",
                                        "*MAT_9",
                                        "*EOS_",
                                        "*SECTION_",
                                        // The shell sections of many settings, a shard.
                                        "*SECTION_SHELL",
                                        "*HOURGLASS",
                                        "*PART",
                                        "*DEFINE_",
                                        "*SET_",
                                        "*LOAD_",
                                        "*BOUNDARY_",
                                        "*ELEMENT_",
                                        "*DAMPING_",
                                        "*CONTROL_",
                                        "*DATABASE_",
                                        "*INTERFACE_",
                                        "*CONTACT_",
                                        "*CONSTRAINED_",
                                        "*RIGIDWALL",
                                        // The walls of many forms, a few a shard.
                                        "*RIGIDWALL_GEOMETRIC_",
                                        "*RIGIDWALL_GEOMETRIC_C",
                                        "*RIGIDWALL_GEOMETRIC_P",
                                        "*RIGIDWALL_PLANAR_F",
                                        "*RIGIDWALL_PLANAR_O",
                                        "*INITIAL_",
                                        // The initial states and velocities, each of many
                                        // combined settings.
                                        "*INITIAL_STRAIN_",
                                        "*INITIAL_STRESS_",
                                        "*INITIAL_VELOCITY",
                                        "*AIRBAG_",
                                        // The bags of many settings each, a form a shard.
                                        "*AIRBAG_HYBRID",
                                        "*AIRBAG_PARTICLE",
                                        "*AIRBAG_SIMPLE",
                                        "*PERTURBATION_",
                                        "*NODE_",
                                        "*HASH",
                                        "*CONTACT_AUTOMATIC_",
                                        // The other automatic contacts, a few forms a shard.
                                        "*CONTACT_AUTOMATIC_BEAMS",
                                        "*CONTACT_AUTOMATIC_GENERAL",
                                        "*CONTACT_AUTOMATIC_GENERAL_T",
                                        "*CONTACT_AUTOMATIC_NODES",
                                        "*CONTACT_AUTOMATIC_ONE_WAY",
                                        "*CONTACT_AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_T",
                                        "*CONTACT_AUTOMATIC_SURFACE",
                                        // The forms of the contact whose flags take settings of
                                        // their own each.
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_",
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_M",
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_T",
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_",
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_M",
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_U",
                                        "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_USER_",
                                        "*CONTACT_AUTOMATIC_SINGLE",
                                        "*CONTACT_TIED_",
                                        "*CONTACT_ERODING_"};

std::string_view ShardOf(std::string_view keyword) {
  std::string_view shard;
  for (const std::string_view each : kShards) {
    if (keyword.starts_with(each) && each.size() > shard.size()) shard = each;
  }
  return shard;
}

std::string_view OwningShard(std::string_view keyword) {
  const std::string_view shard = ShardOf(keyword);
  return shard.empty() ? std::string_view("*NODE_") : shard;
}

std::string ShardName(const testing::TestParamInfo<std::string_view>& info) {
  std::string name(info.param.substr(1));
  std::erase_if(name, [](char c) { return !std::isalnum(c); });
  return name;
}

INSTANTIATE_TEST_SUITE_P(Keywords, Sensitivity, testing::ValuesIn(kShards), ShardName);

/// The findings of the defaults check that are known, by their key, each with its reason.
std::map<std::string, std::string> ListedDefaultFindings() {
  std::map<std::string, std::string> listed;
  std::istringstream lines(
      test::ReadFile(test::SourcePath("tests/convert/kit/default_findings.txt")));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    std::string keyword, setting, field, check, reason;
    words >> keyword >> setting >> field >> check;
    std::getline(words >> std::ws, reason);
    listed[keyword + " " + setting + " " + field + " " + check] = reason;
  }
  return listed;
}

class Defaults : public testing::TestWithParam<std::string_view> {};

// For every field of every converted keyword in every setting of the sensitivity check, the deck
// with the field blank converts as the deck that gives its default, and, where the default is not
// 0, as the deck that gives 0. Known findings stand in tests/convert/kit/default_findings.txt:
// a 0 that LS-DYNA gives a meaning of its own, with that meaning, or a fault still to mend.
TEST_P(Defaults, BlankIsTheDefaultAndZeroIsBlank) {
  const Checked checked = CheckFamily(GetParam(), true);
  const std::map<std::string, std::string> listed = ListedDefaultFindings();
  std::set<std::string> found;
  std::string unlisted;
  for (const Finding& finding : checked.findings) {
    if (!found.insert(finding.Key()).second) continue;
    if (!listed.contains(finding.Key())) unlisted += finding.Key() + " " + finding.what + "\n";
  }
  // QUARION_LIST_DEFAULTS=FILE appends every finding, to write the list anew.
  if (const char* path = std::getenv("QUARION_LIST_DEFAULTS")) {
    std::ofstream list(path, std::ios::app);
    for (const Finding& finding : checked.findings)
      list << finding.Key() << " " << finding.what << "\n";
  }
  const std::string stale = StaleLines(listed, found, GetParam());
  std::string unsampled;
  for (const std::string& each : checked.unsampled) unsampled += each + "\n";
  EXPECT_EQ(unsampled, "") << "forms that the check cannot write";
  EXPECT_EQ(unlisted, "") << "fields whose blank, default and zero convert otherwise";
  EXPECT_EQ(stale, "") << "listed findings that no longer hold, or of keywords that the shard "
                          "does not check: take them off the list";
  std::printf("%s: %zu keywords, %d triples, %zu findings\n", std::string(GetParam()).c_str(),
              checked.keywords.size(), checked.triples, checked.findings.size());
}

INSTANTIATE_TEST_SUITE_P(Keywords, Defaults, testing::ValuesIn(kShards), ShardName);

// One descriptor serves the kinematic joints of every kind: the written keyword names the kind,
// so that the joint reads back as the one it was.
// A setting that chooses a field read ahead writes the card in the form that it selects: the
// hybrid bag's vent coefficient as minus a curve of time stands in LCC23's columns, and the
// fields behind it keep their places.
TEST(WrittenKeywords, TakeTheFormThatAFieldReadAheadChooses) {
  MessageTexts();
  const test::ScratchDirectory directory;
  const Described described = Describe(directory, "*AIRBAG_HYBRID");
  ASSERT_TRUE(described.format);
  const int written = described.descriptor->getIKeyword("LCC23_CARD");
  for (const bool curves : {false, true}) {
    SCOPED_TRACE(curves ? "curves" : "values");
    test::SampleCards sample(*described.descriptor, *described.format, "*AIRBAG_HYBRID", kId,
                             {{written, -1}}, {}, curves);
    std::vector<std::string> lines;
    std::istringstream text(sample.Text());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(10, 10), "        -1") << sample.Text();
    EXPECT_EQ(lines[2].size(), 80u) << sample.Text();
  }
}

TEST(WrittenKeywords, KeepTheKindOfAJoint) {
  MessageTexts();
  const test::ScratchDirectory directory;
  for (const std::string keyword :
       {"*CONSTRAINED_JOINT_SPHERICAL", "*CONSTRAINED_JOINT_REVOLUTE_LOCAL",
        "*CONSTRAINED_JOINT_CYLINDRICAL_FAILURE", "*CONSTRAINED_JOINT_PLANAR_ID",
        "*CONSTRAINED_JOINT_UNIVERSAL", "*CONSTRAINED_JOINT_TRANSLATIONAL_LOCAL_FAILURE",
        "*CONSTRAINED_JOINT_LOCKING", "*CONSTRAINED_JOINT_CONSTANT_VELOCITY_ID",
        "*CONSTRAINED_JOINT_GEARS_ID", "*CONSTRAINED_JOINT_HARMONIC", "*CONSTRAINED_JOINT_PULLEY",
        "*CONSTRAINED_JOINT_RACK_AND_PINION", "*CONSTRAINED_JOINT_ROTATIONAL_MOTOR_LOCAL",
        "*CONSTRAINED_JOINT_SCREW", "*CONSTRAINED_JOINT_TRANSLATIONAL_MOTOR",
        "*CONSTRAINED_JOINT_COOR_SPHERICAL", "*CONSTRAINED_JOINT_COOR_REVOLUTE_ID",
        "*CONSTRAINED_JOINT_COOR_TRANSLATIONAL", "*CONSTRAINED_JOINT_COOR_ROTATIONAL_MOTOR",
        "*CONSTRAINED_JOINT_COOR_GEARS", "*CONSTRAINED_JOINT_COOR_HARMONIC"}) {
    SCOPED_TRACE(keyword);
    const Described described = Describe(directory, keyword);
    ASSERT_TRUE(described.format);
    test::SampleCards sample(*described.descriptor, *described.format, keyword, kId, {});
    const std::string text = sample.Text();
    EXPECT_EQ(Words(text.substr(0, text.find('\n'))), Words(keyword)) << text;
    const auto back =
        sdi::BuildDynaModelView(directory.Write("back.k", "*KEYWORD\n" + text + "*END\n"));
    std::vector<std::string> read;
    for (sdi::EntityType type = 1; type <= back->GetMaxEntityType(); ++type) {
      const std::string& name = back->GetKeyword(type);
      if (name.empty()) continue;
      for (const sdi::EntityRead& entity : sdi::SelectionRead(back.get(), name)) {
        if (entity.GetType() == type && entity.GetInstance()) read.push_back(entity.GetKeyword());
      }
    }
    EXPECT_THAT(read, testing::ElementsAre(keyword)) << text;
  }
}

// A setting of another path that names no converted keyword, or a numbered form, would check
// nothing.
// A list of more ids than a line holds is written as the LS-DYNA reader takes it, eight of 10
// columns to a line of 80: ten to a line of 100 lost the ninth and tenth before the conversion.
TEST(SensitivitySamples, WriteAListOfMoreIdsThanALineHoldsAsTheDeckReadsIt) {
  MessageTexts();
  const test::ScratchDirectory directory;
  for (const std::string_view keyword : {"*SET_NODE_LIST", "*SET_PART_LIST"}) {
    const Described described = Describe(directory, keyword);
    ASSERT_TRUE(described.format) << keyword;
    const int size = described.descriptor->getIKeyword("idsmax");
    const int ids = described.descriptor->getIKeyword("ids");
    ASSERT_GT(size, 0) << keyword;
    test::SampleCards sample(*described.descriptor, *described.format, keyword, kId, {{size, 10}},
                             {{{ids, 8}, 5}, {{ids, 9}, 6}});
    std::string cards, unsampled;
    ASSERT_TRUE(CardsOf(sample.Text(), std::string(keyword), cards, unsampled)) << unsampled;
    const auto deck = sdi::BuildDynaModelView(
        directory.Write("list.k", "*KEYWORD\n" + std::string(keyword) + "\n" + cards + "*END\n"));
    std::vector<double> read;
    for (sdi::EntityType type = 1; type <= deck->GetMaxEntityType(); ++type) {
      const std::string& name = deck->GetKeyword(type);
      if (name.empty()) continue;
      for (const sdi::EntityRead& entity : sdi::SelectionRead(deck.get(), name)) {
        if (!entity.GetInstance() || entity.GetKeyword() != keyword) continue;
        for (int row = 0; row < 10; ++row)
          read.push_back(entity.GetInstance()->GetFloatByIKeyword(*described.descriptor, ids, row));
      }
    }
    EXPECT_EQ(read, sample.ValuesOf(ids)) << keyword << "\n" << cards;
  }
}

TEST(SensitivityShards, TakeOtherPathsOfConvertedKeywordsOnly) {
  MessageTexts();
  const test::ScratchDirectory directory;
  const auto tree = sdi::BuildDynaModelView(directory.Write("empty.k", "*KEYWORD\n*END\n"));
  const std::vector<std::string> names = ConvertedKeywordNames(*tree->model().kernel);
  std::vector<OtherPath> paths(std::begin(kOtherPaths), std::end(kOtherPaths));
  paths.insert(paths.end(), std::begin(kDeckShapePaths), std::end(kDeckShapePaths));
  paths.insert(paths.end(), std::begin(kDeckShapeToldPaths), std::end(kDeckShapeToldPaths));
  for (const OtherPath& path : paths) {
    EXPECT_TRUE(std::ranges::find(names, path.keyword) != names.end() &&
                DynaNamedMaterialForm(path.keyword) == path.keyword)
        << path.keyword;
  }  for (const OtherPath& path : kPartAndBodyPaths)
    EXPECT_TRUE(std::ranges::find(names, path.keyword) != names.end() ||
                std::ranges::find(kFormsOfTheirOwn, path.keyword) != std::end(kFormsOfTheirOwn))
        << path.keyword;
  for (const OtherPath& path : kSectionAndLoadPaths)
    EXPECT_TRUE(std::ranges::find(names, path.keyword) != names.end()) << path.keyword;
  for (const OtherPath& path : kSectionAndLoadToldPaths)
    EXPECT_TRUE(std::ranges::find(names, path.keyword) != names.end()) << path.keyword;
  for (const OtherPath& path : kDeckShapeToldPaths)
    EXPECT_TRUE(std::ranges::find(names, path.keyword) != names.end()) << path.keyword;
}

// A line of either list of a keyword that no shard converts matches nothing, and would stand
// unseen. The defaults check converts no element cards.
TEST(SensitivityShards, ListFindingsOfCheckedKeywordsOnly) {
  MessageTexts();
  const test::ScratchDirectory directory;
  const auto tree = sdi::BuildDynaModelView(directory.Write("empty.k", "*KEYWORD\n*END\n"));
  std::set<std::string> checkable;
  // The sweep converts a material by its named form alone.
  for (const std::string& keyword : ConvertedKeywordNames(*tree->model().kernel)) {
    if (DynaNamedMaterialForm(keyword) == keyword) checkable.insert(keyword);
  }
  checkable.insert(std::begin(kFormsOfTheirOwn), std::end(kFormsOfTheirOwn));
  std::set<std::string> with_elements = checkable;
  for (const test::ElementSample& sample : test::ElementSamples())
    with_elements.insert(sample.keyword);
  const struct {
    const char* list;
    std::map<std::string, std::string> listed;
    const std::set<std::string>& checkable;
  } lists[] = {{"sensitivity", ListedFindings(), with_elements},
               {"defaults", ListedDefaultFindings(), checkable}};
  for (const auto& [list, listed, keywords] : lists) {
    std::string unchecked;
    for (const auto& [key, reason] : listed) {
      if (!keywords.contains(key.substr(0, key.find(' ')))) unchecked += key + "\n";
    }
    EXPECT_EQ(unchecked, "") << "listed findings of keywords that no shard converts, in the "
                             << list << " list";
  }
}

TEST(SensitivityShards, HoldEveryConvertedKeyword) {
  MessageTexts();
  const test::ScratchDirectory directory;
  const auto tree = sdi::BuildDynaModelView(directory.Write("empty.k", "*KEYWORD\n*END\n"));
  const std::vector<std::string> names = ConvertedKeywordNames(*tree->model().kernel);
  EXPECT_GT(names.size(), 100u);
  std::string outside;
  for (const std::string& keyword : names) {
    if (std::ranges::none_of(kShards,
                             [&](std::string_view shard) { return keyword.starts_with(shard); }))
      outside += keyword + "\n";
  }
  EXPECT_EQ(outside, "");
}

}  // namespace
}  // namespace quarion::sdiD2Q
