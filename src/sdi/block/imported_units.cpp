#include "sdi/block/imported_units.hpp"

#include <algorithm>
#include <span>

#include "descriptor/format/attribute.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/mesh/block_mesh.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdi {
namespace {

bool IsWithin(std::uint32_t include, std::span<const std::uint32_t> includes) {
  return std::ranges::binary_search(includes, include);
}

/// The unit of the keyword instances: an id above those of the model's units.
std::uint32_t MakeUnit(SDIModelViewQuarionblk& view, std::uint32_t include,
                       const UnitSystem& given) {
  std::uint32_t id = 1;
  for (const PreObjectPtr& unit : view.model().keywords.Instances(type_code::kUnit)) {
    id = std::max(id, unit->GetId() + 1);
  }
  HandleEdit handle;
  if (!view.CreateEntity(handle, "/UNIT", "Units of the imported block deck", id)) return 0;
  NOXPreObject* unit = handle.As<NOXPreObject>();
  if (!unit) return 0;
  unit->AddStringValue("MUNIT", given.mass);
  unit->AddStringValue("LUNIT", given.length);
  unit->AddStringValue("TUNIT", given.time);
  unit->SetIncludeId(include);
  return id;
}

/// Whether the keyword holds a real, which a unit may scale.
bool HoldsReals(const SDIModelViewQuarionblk& view, const NOXPreObject& instance) {
  const KdDescriptor_t* descriptor = view.GetPreObjectDescriptor(instance);
  return descriptor && !descriptor->getIKeywordsByValueType(kAllDomains, ValueType::kFloat).empty();
}

template <class Node>
void ScaleNodes(MeshPool<Node>& pool, std::span<const std::uint32_t> includes, double length) {
  for (std::size_t at = 0; at < pool.size(); ++at) {
    if (!IsWithin(pool.IncludeAt(at), includes) || NodeUnitAt(pool, at) != 0) continue;
    Node& node = pool[at];
    const std::array<double, 3> xyz = node.position;
    node.position = PackedPosition(xyz[0] * length, xyz[1] * length, xyz[2] * length);
    // A node of /CNODE searches within a distance, a length as its place is.
    if constexpr (requires { node.search_value; }) node.search_value *= length;
  }
}

template <class Shell>
void ScaleShells(MeshPool<Shell>& pool, std::span<const std::uint32_t> includes,
                 double length) {
  for (std::size_t at = 0; at < pool.size(); ++at) {
    if (!IsWithin(pool.IncludeAt(at), includes)) continue;
    const ShellFields fields = ShellFieldsAt(pool, at);
    if (fields.unit_id != 0 || fields.thickness == kUnsetElementReal) continue;
    SetShellReals(pool, at, fields.thickness * length, fields.phi_z);
  }
}

}  // namespace

ImportedUnits PlaceInModelUnits(SDIModelViewQuarionblk& view,
                                std::span<const std::uint32_t> includes, const UnitSystem& given,
                                const std::array<double, 3>& ratios) {
  ImportedUnits placed;
  if (includes.empty()) return placed;
  BlockModel& model = view.model();
  placed.unit_id = MakeUnit(view, includes.front(), given);
  for (int type = 0; type < KeywordTable::kTypeCount && placed.unit_id != 0; ++type) {
    if (type == type_code::kUnit || type == type_code::kInclude ||
        type == type_code::kSolverSubmodel || type == type_code::kParameter) {
      continue;
    }
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      if (!IsWithin(instance->GetIncludeId(), includes) || instance->GetUnitId() != 0 ||
          !HoldsReals(view, *instance)) {
        continue;
      }
      if (instance->GetId() != 0) {
        instance->SetUnitId(placed.unit_id);
      } else if (std::ranges::find(placed.left_as_given, instance->GetInputFullType()) ==
                 placed.left_as_given.end()) {
        placed.left_as_given.push_back(instance->GetInputFullType());
      }
    }
  }
  const double mass = ratios[0], length = ratios[1];
  ScaleNodes(model.mesh.nodes, includes, length);
  ScaleNodes(model.mesh.cnodes, includes, length);
  ScaleShells(model.mesh.elements<QuarionShell>(), includes, length);
  ScaleShells(model.mesh.elements<QuarionSh3n>(), includes, length);
  MeshPool<QuarionSPHCEL>& cells = model.mesh.elements<QuarionSPHCEL>();
  for (std::size_t at = 0; at < cells.size(); ++at) {
    if (IsWithin(cells.IncludeAt(at), includes)) cells[at].mass *= mass;
  }
  return placed;
}

}  // namespace quarion::sdi
