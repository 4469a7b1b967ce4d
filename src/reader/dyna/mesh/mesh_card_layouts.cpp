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
constexpr MeshCardField kShellThickness[] = {
    {"THIC1", 16}, {"THIC2", 16}, {"THIC3", 16}, {"THIC4", 16}, {"BETA", 16}};
constexpr MeshCardField kShellThicknessMcid[] = {
    {"THIC1", 16}, {"THIC2", 16}, {"THIC3", 16}, {"THIC4", 16}, {"MCID", 16}};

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

std::span<const MeshCardField> SecondCardLayout(std::string_view keyword) {
  constexpr std::string_view kShell = "*ELEMENT_SHELL";
  if (!keyword.starts_with(kShell) || keyword.starts_with("*ELEMENT_SHELL_COMPOSITE")) return {};
  const std::string_view options = keyword.substr(kShell.size());
  const bool thickness = options.find("THICKNESS") != std::string_view::npos;
  const bool beta = options.find("BETA") != std::string_view::npos;
  const bool mcid = options.find("MCID") != std::string_view::npos;
  // The reader's rule: BETA ends the card where the keyword names it, else MCID where named.
  if (beta || (thickness && !mcid)) return kShellThickness;
  if (mcid) return kShellThicknessMcid;
  return {};
}

}  // namespace quarion
