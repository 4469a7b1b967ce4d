#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "convert/core/set_expansion.hpp"
#include "convert/loads/load_messages.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"

// A *NODE card may fix its node's degrees of freedom itself, by the codes TC and RC. The nodes of
// each pair of codes are held by one /BCS, as a *BOUNDARY_SPC_SET over them would hold them.

namespace quarion::sdiD2Q {
namespace {

using Axes = std::array<int, 3>;

/// The axes that each code fixes, by the code.
constexpr Axes kAxesOfCode[] = {
    {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1},
};
constexpr int kHighestCode = static_cast<int>(std::size(kAxesOfCode)) - 1;

constexpr std::string_view kTranslationFlags[] = {"dof1", "dof2", "dof3"};
constexpr std::string_view kRotationFlags[] = {"dof4", "dof5", "dof6"};

/// Writes the three flags of one kind of freedom as the code fixes them.
void HoldAxes(const Target& bcs, const std::string_view (&flags)[3], int code) {
  for (size_t axis = 0; axis < 3; ++axis) bcs.Set(flags[axis], kAxesOfCode[code][axis]);
}

using CodePair = std::pair<int, int>;

/// The nodes of one pair of codes: their ids, and their records in the LS-DYNA view for the log.
struct HeldNodes {
  IdList ids;
  std::vector<sdi::HandleRead> records;
};

/// The nodes whose cards give a code that fixes nothing known, in one of the fields TC and RC.
struct UnknownCodes {
  const char* field;
  std::vector<std::pair<sdi::NodeRead, int32_t>> nodes;
};

/// The code as it can be converted: a code that fixes nothing known is noted and counts as 0.
int CheckedCode(UnknownCodes& unknown, const sdi::NodeRead& node, int32_t code) {
  if (code >= 0 && code <= kHighestCode) return code;
  unknown.nodes.emplace_back(node, code);
  return 0;
}

/// Tells the nodes of `unknown` once, at the deck's first, the others in the roll by their ids,
/// the first few with their lines and their code where it is not the first's.
void TellUnknownCodes(Conversion& conversion, UnknownCodes& unknown) {
  if (unknown.nodes.empty()) return;
  std::ranges::stable_sort(unknown.nodes, [](const auto& a, const auto& b) {
    return Conversion::IsEarlierInDeck(a.first, b.first);
  });
  const auto& [first, code] = unknown.nodes.front();
  InstanceRoll roll;
  roll.SetLead(" %d nodes are so:");
  for (size_t at = 0; at < unknown.nodes.size(); ++at) {
    const auto& [node, own] = unknown.nodes[at];
    const bool is_placed = at != 0 && at < InstanceRoll::kPlaced && own != code;
    conversion.AddToRoll(roll, node, is_placed ? Printf("%s %d", unknown.field, own) : "");
  }
  conversion.ReportCountedOn(roll, first, kNodeConstraintUnknown, "*NODE", first.GetId(),
                             unknown.field, code);
}

/// Every node that its card fixes, in the order of the walk, under its codes as they convert.
std::map<CodePair, HeldNodes> GroupByCodes(Conversion& conversion) {
  std::map<CodePair, HeldNodes> groups;
  const sdi::ModelViewRead& view = conversion.source_view();
  const auto* nodes =
      static_cast<const sdi::SDINodeData*>(view.GetEntityData(view.GetEntityType("*NODE")));
  if (!nodes || !nodes->HasConstraints()) return groups;
  UnknownCodes translational{"TC", {}}, rotational{"RC", {}};
  for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&view, "*NODE")) {
    const sdi::NodeConstraints codes = node.GetConstraints();
    if (codes.translational == 0 && codes.rotational == 0) [[likely]]
      continue;
    const uint32_t id = node.GetId();
    const CodePair pair{CheckedCode(translational, node, codes.translational),
                        CheckedCode(rotational, node, codes.rotational)};
    if (pair == CodePair{0, 0}) continue;
    HeldNodes& held = groups[pair];
    held.ids.push_back(id);
    held.records.push_back(node.GetHandle());
  }
  TellUnknownCodes(conversion, translational);
  TellUnknownCodes(conversion, rotational);
  return groups;
}

}  // namespace

void ConvertNodeConstraints(Conversion& conversion) {
  std::map<CodePair, HeldNodes> groups = GroupByCodes(conversion);
  if (groups.empty()) return;
  const RigidBodyIndex bodies(conversion);
  for (auto& [codes, held] : groups) {
    const auto [translational, rotational] = codes;
    const std::string title = Printf("NODE_TC_%d_RC_%d", translational, rotational);
    const Target bcs =
        conversion.Create("/BCS", title, conversion.GetNewId(IdGroup::kBoundaryCondition));
    if (!bcs) continue;
    HoldAxes(bcs, kTranslationFlags, translational);
    HoldAxes(bcs, kRotationFlags, rotational);
    bcs.Set("displayname", title).Refer("skew_ID", "/SKEW", 0);

    IdList nodes = std::move(held.ids);
    EraseDuplicateIds(nodes);
    if (auto replaced = ReplaceRigidBodyNodes(bodies, nodes)) nodes = std::move(*replaced);
    const Target set = CreateNodeSet(conversion, "SET_GENERAL_" + title, std::move(nodes));
    bcs.Refer("grnod_ID", set);
    conversion.log.Add(bcs, held.records);
    conversion.log.Add(set, std::move(held.records));
  }
}

}  // namespace quarion::sdiD2Q
