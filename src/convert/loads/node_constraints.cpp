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

/// The code as it can be converted: a code that fixes nothing known is told and counts as 0.
int CheckedCode(Conversion& conversion, const sdi::NodeRead& node, const char* field,
                int32_t code) {
  if (code >= 0 && code <= kHighestCode) return code;
  conversion.ReportOn(node, kNodeConstraintUnknown, "*NODE", node.GetId(), field, code);
  return 0;
}

/// Every node that its card fixes, in the order of the walk, under its codes as they convert.
std::map<CodePair, HeldNodes> GroupByCodes(Conversion& conversion) {
  std::map<CodePair, HeldNodes> groups;
  const sdi::ModelViewRead& view = conversion.source_view();
  const auto* nodes =
      static_cast<const sdi::SDINodeData*>(view.GetEntityData(view.GetEntityType("*NODE")));
  if (!nodes || !nodes->HasConstraints()) return groups;
  for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&view, "*NODE")) {
    const sdi::NodeConstraints codes = node.GetConstraints();
    if (codes.translational == 0 && codes.rotational == 0) [[likely]]
      continue;
    const uint32_t id = node.GetId();
    const CodePair pair{CheckedCode(conversion, node, "TC", codes.translational),
                        CheckedCode(conversion, node, "RC", codes.rotational)};
    if (pair == CodePair{0, 0}) continue;
    HeldNodes& held = groups[pair];
    held.ids.push_back(id);
    held.records.push_back(node.GetHandle());
  }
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
