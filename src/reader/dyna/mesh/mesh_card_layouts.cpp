#include "reader/dyna/mesh/mesh_card_layouts.hpp"

#include <algorithm>

namespace quarion {
namespace {

constexpr MeshCardField kNode[] = {{"NID", 8}, {"X", 16}, {"Y", 16},
                                   {"Z", 16},  {"TC", 8}, {"RC", 8}};
constexpr MeshCardField kElementOfEightNodes[] = {{"EID", 8}, {"PID", 8}, {"N1", 8}, {"N2", 8},
                                                  {"N3", 8},  {"N4", 8},  {"N5", 8}, {"N6", 8},
                                                  {"N7", 8},  {"N8", 8}};
constexpr MeshCardField kBeam[] = {{"EID", 8}, {"PID", 8}, {"N1", 8},  {"N2", 8},  {"N3", 8},
                                   {"RT1", 8}, {"RR1", 8}, {"RT2", 8}, {"RR2", 8}, {"LOCAL", 8}};
constexpr MeshCardField kDiscrete[] = {{"EID", 8}, {"PID", 8}, {"N1", 8}, {"N2", 8},
                                       {"VID", 8}, {"S", 16},  {"PF", 8}, {"OFFSET", 16}};
constexpr MeshCardField kSeatbelt[] = {{"EID", 8},   {"PID", 8},   {"N1", 8}, {"N2", 8},
                                       {"SBRID", 8}, {"SLEN", 16}, {"N3", 8}, {"N4", 8}};
constexpr MeshCardField kMass[] = {{"EID", 8}, {"NID", 8}, {"MASS", 16}, {"PID", 8}};

// The cards behind the first, as the reader takes them.
constexpr MeshCardField kBeamThickness[] = {
    {"PARM1", 16}, {"PARM2", 16}, {"PARM3", 16}, {"PARM4", 16}, {"PARM5", 16}};
constexpr MeshCardField kBeamScalar[] = {
    {"VOL", 16}, {"INER", 16}, {"CID", 16}, {"DOFN1", 16}, {"DOFN2", 16}};
constexpr MeshCardField kBeamSection[] = {{"STYPE", 10}, {"D1", 10}, {"D2", 10}, {"D3", 10},
                                          {"D4", 10},    {"D5", 10}, {"D6", 10}};
constexpr MeshCardField kBeamPid[] = {{"PID1", 8}, {"PID2", 8}};
constexpr MeshCardField kBeamOffset[] = {{"WX1", 10}, {"WY1", 10}, {"WZ1", 10},
                                         {"WX2", 10}, {"WY2", 10}, {"WZ2", 10}};
constexpr MeshCardField kBeamOrientation[] = {{"VX", 10}, {"VY", 10}, {"VZ", 10}};
constexpr MeshCardField kBeamWarpage[] = {{"SN1", 10}, {"SN2", 10}};
constexpr MeshCardField kDiscreteCurves[] = {{"LCID", 10}, {"LCIDDR", 10}};
constexpr MeshCardField kShellThickness[] = {
    {"THIC1", 16}, {"THIC2", 16}, {"THIC3", 16}, {"THIC4", 16}, {"BETA", 16}};
constexpr MeshCardField kShellThicknessMcid[] = {
    {"THIC1", 16}, {"THIC2", 16}, {"THIC3", 16}, {"THIC4", 16}, {"MCID", 16}};
constexpr MeshCardField kShellOffset[] = {{"OFFSET", 16}};
constexpr MeshCardField kThickShellBeta[] = {{"", 16}, {"", 16}, {"", 16}, {"", 16}, {"BETA", 16}};
constexpr MeshCardField kLayers[] = {{"MID1", 10},  {"THICK1", 10},  {"B1", 10},
                                     {"", 10},      {"MID2", 10, 1}, {"THICK2", 10, 1},
                                     {"B2", 10, 1}, {"", 10, 1}};
constexpr MeshCardField kLayersWithPlies[] = {
    {"MID1", 10}, {"THICK1", 10}, {"B1", 10}, {"", 10}, {"PLYID1", 10}};
constexpr MeshCardField kSolidNodes[] = {{"N1", 8}, {"N2", 8}, {"N3", 8}, {"N4", 8}, {"N5", 8},
                                         {"N6", 8}, {"N7", 8}, {"N8", 8}, {"N9", 8}, {"N10", 8}};
constexpr MeshCardField kSolidMidsideNodes[] = {{"N11", 8}, {"N12", 8}, {"N13", 8}, {"N14", 8},
                                                {"N15", 8}, {"N16", 8}, {"N17", 8}, {"N18", 8},
                                                {"N19", 8}, {"N20", 8}};
constexpr MeshCardField kSolidAxisA[] = {{"A1", 16}, {"A2", 16}, {"A3", 16}};
constexpr MeshCardField kSolidAxisD[] = {{"D1", 16}, {"D2", 16}, {"D3", 16}};
constexpr MeshCardField kShellExtraNodes[] = {{"", 8},    {"", 8},    {"NS1", 8},
                                              {"NS2", 8}, {"NS3", 8}, {"NS4", 8}};
constexpr MeshCardField kSolidExtraNodes[] = {{"", 8},    {"", 8},    {"NS1", 8}, {"NS2", 8},
                                              {"NS3", 8}, {"NS4", 8}, {"NS5", 8}, {"NS6", 8},
                                              {"NS7", 8}, {"NS8", 8}};

/// By MeshCard.
constexpr std::span<const MeshCardField> kCards[] = {
    kBeamThickness,     kBeamScalar,     kBeamSection,    kBeamPid,         kBeamOffset,
    kBeamOrientation,   kBeamWarpage,    kDiscreteCurves, kShellThickness,  kShellThicknessMcid,
    kShellOffset,       kThickShellBeta, kLayers,         kLayersWithPlies, kSolidNodes,
    kSolidMidsideNodes, kSolidAxisA,     kSolidAxisD,     kShellExtraNodes, kSolidExtraNodes,
};
static_assert(std::size(kCards) == static_cast<std::size_t>(MeshCard::kSolidExtraNodes) + 1);

/// A keyword and the options that keep its first card's layout: any other that follows it is a
/// keyword of its own ("*ELEMENT_MASS_PART").
struct Layout {
  std::string_view keyword;
  std::span<const MeshCardField> fields;
  /// Options behind the keyword that lay out the first card otherwise.
  std::span<const std::string_view> other_forms = {};
};

constexpr std::string_view kOtherMasses[] = {"_PART", "_NODE_SET", "_MATRIX"};
constexpr std::string_view kOtherSeatbelts[] = {"_ACCELEROMETER", "_PRETENSIONER", "_RETRACTOR",
                                                "_SENSOR", "_SLIPRING"};
constexpr std::string_view kOtherBeams[] = {"_PULLEY", "_SOURCE", "_ELBOW"};
constexpr std::string_view kOtherDiscretes[] = {"_SPHERE"};
constexpr std::string_view kOtherNodes[] = {"_MERGE", "_SCALAR", "_THICKNESS", "_TRANSFORM",
                                            "_REFERENCE"};

constexpr Layout kFirstCards[] = {
    {"*NODE", kNode, kOtherNodes},
    {"*ELEMENT_SHELL", kElementOfEightNodes},
    {"*ELEMENT_TSHELL", kElementOfEightNodes},
    {"*ELEMENT_SOLID", kElementOfEightNodes},
    {"*ELEMENT_BEAM", kBeam, kOtherBeams},
    {"*ELEMENT_DISCRETE", kDiscrete, kOtherDiscretes},
    {"*ELEMENT_SEATBELT", kSeatbelt, kOtherSeatbelts},
    {"*ELEMENT_MASS", kMass, kOtherMasses},
};

bool IsOfLayout(std::string_view keyword, const Layout& layout) {
  if (!keyword.starts_with(layout.keyword)) return false;
  const std::string_view options = keyword.substr(layout.keyword.size());
  if (!options.empty() && options.front() != '_') return false;
  return std::ranges::none_of(layout.other_forms,
                              [&](std::string_view form) { return options.starts_with(form); });
}

}  // namespace

std::span<const MeshCardField> FirstCardLayout(std::string_view keyword) {
  for (const Layout& layout : kFirstCards) {
    if (IsOfLayout(keyword, layout)) return layout.fields;
  }
  return {};
}

std::span<const MeshCardField> CardLayout(MeshCard card) {
  return kCards[static_cast<std::size_t>(card)];
}

}  // namespace quarion
