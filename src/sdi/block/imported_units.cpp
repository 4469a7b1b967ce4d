/*
 * Brings entities given in other units into the units of the model, choosing them either by
 * include or by whether they were there when a mark was taken. Keywords whose header gives an id
 * are pointed at a new /UNIT, while mesh values, and on request keywords without an id, are
 * multiplied by the ratios. For a temporary change, MarkModel records what exists,
 * PutMarkedInUnits converts that part and keeps its old mesh values, and GiveBackMarked restores
 * them and removes the unit. The mark relies on places in the mesh pools and on instance
 * addresses, so marked records must keep their places and marked instances must stay alive in
 * between.
 */
#include "sdi/block/imported_units.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <type_traits>

#include "descriptor/format/attribute.hpp"
#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/mesh/block_mesh.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/attribute_dimensions.hpp"

namespace quarion::sdi {
namespace {

// The includes must be in ascending order, as a binary search finds nothing reliably in an
// unsorted list.
bool IsWithin(std::uint32_t include, std::span<const std::uint32_t> includes) {
  return std::ranges::binary_search(includes, include);
}

/// The unit of the keyword instances: an id above those of the model's units, of those that are
/// still there, so that a unit made for a while leaves no gap.
std::uint32_t MakeUnit(SDIModelViewQuarionblk& view, std::uint32_t include, const UnitSystem& given,
                       const std::string& title) {
  // With units 1 and 3 still in the view the new one gets 4; an instance the view no longer finds
  // does not count.
  std::uint32_t id = 1;
  for (const PreObjectPtr& unit : view.model().keywords.Instances(type_code::kUnit)) {
    if (view.Find(view.types().unit, unit->GetId()).IsValid()) id = std::max(id, unit->GetId() + 1);
  }
  HandleEdit handle;
  // 0 stands for no unit, both here and in the unit id of an instance, so callers can test the
  // result against it.
  if (!view.CreateEntity(handle, "/UNIT", title, id)) return 0;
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

/// Whether the keyword line of the instance's format gives its id, which a unit follows: not that
/// of a keyword of a run's settings, though the conversion numbers it.
bool HeaderGivesId(const SDIModelViewQuarionblk& view, const NOXPreObject& instance) {
  if (instance.GetId() == 0) return false;
  const KdDescriptor_t* descriptor = view.GetPreObjectDescriptor(instance);
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  // Without a block format, or without a header card in it, the id alone decides and the answer is
  // true. Otherwise the first header card settles it.
  if (!format) return true;
  for (const Card& card : format->cards) {
    if (card.kind != CardKind::kHeader) continue;
    return std::ranges::any_of(card.cells,
                               [](const Cell& cell) { return cell.kind == CellKind::kId; });
  }
  return true;
}

/// Scales each real of the keyword by its dimension, with `ratios` of mass, length and time: false,
/// and nothing scaled, where a real of a dimension stands in an array, which is left to a unit.
bool ScaleByDimensions(SDIModelViewQuarionblk& view, const NOXPreObject& instance,
                       const std::array<double, 3>& ratios) {
  const KdDescriptor_t* descriptor = view.GetPreObjectDescriptor(instance);
  if (!descriptor) return false;
  const HandleRead handle{view.GetEntityType(instance.GetInputFullType()), &instance};
  const EntityRead entity(&view, handle);
  // New values are collected first and written after the loop, so that meeting an array halfway
  // leaves the keyword untouched.
  std::vector<std::pair<std::string, double>> scaled;
  for (const int ikeyword : descriptor->getIKeywordsByValueType(kAllDomains, ValueType::kFloat)) {
    const std::string& name = descriptor->getSKeyword(ikeyword);
    const std::optional<DimensionExponents> powers = GetAttributeDimensionValues(entity, name);
    // Reals of unknown or no dimension are passed over before the array test, so an array of plain
    // factors does not make the call fail.
    if (!powers || *powers == DimensionExponents{}) continue;
    if (descriptor->getAttributeKind(ikeyword) != AttributeKind::kValue) return false;
    double value = 0;
    if (!entity.GetValue(AttributeKey(name), value)) continue;
    // The ratios turn given values into model values: with a length ratio of 1000 and a time ratio
    // of 1, a velocity of 5 (length 1, time -1) becomes 5000, and a density is multiplied by the
    // mass ratio and by 1000 to the power of -3.
    scaled.emplace_back(name, value * std::pow(ratios[0], powers->mass) *
                                  std::pow(ratios[1], powers->length) *
                                  std::pow(ratios[2], powers->time));
  }
  for (const auto& [name, value] : scaled)
    view.SetValue(handle, AttributeKey(name), sdiValue(value));
  return true;
}

template <class Node, class Takes>
void ScaleNodes(MeshPool<Node>& pool, const Takes& takes, double length) {
  for (std::size_t at = 0; at < pool.size(); ++at) {
    // A node with a unit of its own is already described by that unit, and scaling it would
    // convert it twice.
    if (!takes(pool, at) || NodeUnitAt(pool, at) != 0) continue;
    Node& node = pool[at];
    const std::array<double, 3> xyz = node.position;
    node.position = PackedPosition(xyz[0] * length, xyz[1] * length, xyz[2] * length);
    // A node of /CNODE searches within a distance, a length as its place is.
    if constexpr (requires { node.search_value; }) node.search_value *= length;
  }
}

template <class Shell, class Takes>
void ScaleShells(MeshPool<Shell>& pool, const Takes& takes, double length) {
  for (std::size_t at = 0; at < pool.size(); ++at) {
    if (!takes(pool, at)) continue;
    const ShellFields fields = ShellFieldsAt(pool, at);
    // The unset thickness is a marker value, which a multiplication would turn into a seemingly
    // real thickness.
    if (fields.unit_id != 0 || fields.thickness == kUnsetElementReal) continue;
    // Both reals are written together, so the angle is handed back as it was read.
    SetShellReals(pool, at, fields.thickness * length, fields.phi_z);
  }
}

/// Puts what `takes_instance` and `takes_record` (a pool and a place in it) take into the model's
/// units, with a /UNIT of `given` in `unit_include`; with `scales_settings`, the keywords of no id
/// by their dimensions.
template <class TakesInstance, class TakesRecord>
ImportedUnits Place(SDIModelViewQuarionblk& view, std::uint32_t unit_include,
                    const std::string& unit_title, const UnitSystem& given,
                    const std::array<double, 3>& ratios, bool scales_settings,
                    const TakesInstance& takes_instance, const TakesRecord& takes_record) {
  ImportedUnits placed;
  BlockModel& model = view.model();
  placed.unit_id = MakeUnit(view, unit_include, given, unit_title);
  // When no unit could be made the keywords are skipped, since a unit id of 0 would say nothing
  // about them.
  for (int type = 0; type < KeywordTable::kTypeCount && placed.unit_id != 0; ++type) {
    if (type == type_code::kUnit || type == type_code::kInclude ||
        type == type_code::kSolverSubmodel || type == type_code::kParameter) {
      continue;
    }
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      // An instance that already names a unit keeps it, and one without reals has nothing to
      // convert.
      if (!takes_instance(*instance) || instance->GetUnitId() != 0 ||
          !HoldsReals(view, *instance)) {
        continue;
      }
      // There are three outcomes: a keyword with an id in its header gets the unit, one without is
      // scaled in place if allowed, and what remains is reported by its type, once however many
      // instances there are.
      if (HeaderGivesId(view, *instance)) {
        instance->SetUnitId(placed.unit_id);
      } else if (scales_settings && ScaleByDimensions(view, *instance, ratios)) {
        continue;
      } else if (std::ranges::find(placed.left_as_given, instance->GetInputFullType()) ==
                 placed.left_as_given.end()) {
        placed.left_as_given.push_back(instance->GetInputFullType());
      }
    }
  }
  // Mesh values are converted directly instead of being given the unit; only the mass and length
  // ratios matter, as none of them involves time.
  const double mass = ratios[0], length = ratios[1];
  ScaleNodes(model.mesh.nodes, takes_record, length);
  ScaleNodes(model.mesh.cnodes, takes_record, length);
  ScaleShells(model.mesh.elements<QuarionShell>(), takes_record, length);
  ScaleShells(model.mesh.elements<QuarionSh3n>(), takes_record, length);
  MeshPool<QuarionSPHCEL>& cells = model.mesh.elements<QuarionSPHCEL>();
  for (std::size_t at = 0; at < cells.size(); ++at) {
    if (takes_record(cells, at)) cells[at].mass *= mass;
  }
  return placed;
}

/// How far the mark reaches in a pool: each pool is of its own record.
auto FirstMadeOf(const ModelMark& mark) {
  // The result is the pool's size when the mark was taken: places below it were there before,
  // places from it on came later. The mark is held by reference and must outlive the returned
  // function. A pool of any other record yields no value, so comparing a place with it does not
  // compile.
  return [&mark]<class Record>(const MeshPool<Record>&) {
    if constexpr (std::is_same_v<Record, QuarionNODE>) return mark.nodes;
    if constexpr (std::is_same_v<Record, CnodeRecord>) return mark.cnodes;
    if constexpr (std::is_same_v<Record, QuarionShell>) return mark.shells;
    if constexpr (std::is_same_v<Record, QuarionSh3n>) return mark.triangles;
    if constexpr (std::is_same_v<Record, QuarionSPHCEL>) return mark.particles;
  };
}

}  // namespace

ImportedUnits PlaceInModelUnits(SDIModelViewQuarionblk& view,
                                std::span<const std::uint32_t> includes, const UnitSystem& given,
                                const std::array<double, 3>& ratios,
                                const std::string& unit_title) {
  // The unit goes into the first include given, so an empty list leaves nowhere to put it and
  // nothing is changed.
  if (includes.empty()) return {};
  return Place(
      view, includes.front(), unit_title, given, ratios, false,
      [&](const NOXPreObject& instance) { return IsWithin(instance.GetIncludeId(), includes); },
      [&](const auto& pool, std::size_t at) { return IsWithin(pool.IncludeAt(at), includes); });
}

ModelMark MarkModel(const SDIModelViewQuarionblk& view) {
  const BlockModel& model = view.model();
  ModelMark mark;
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      // Instances are known by address, because keywords without an id could not be told apart by
      // number.
      mark.instances.insert(instance.get());
    }
  }
  mark.nodes = model.mesh.nodes.size();
  mark.cnodes = model.mesh.cnodes.size();
  mark.shells = model.mesh.elements<QuarionShell>().size();
  mark.triangles = model.mesh.elements<QuarionSh3n>().size();
  mark.particles = model.mesh.elements<QuarionSPHCEL>().size();
  return mark;
}

MarkedValues PutMarkedInUnits(SDIModelViewQuarionblk& view, const ModelMark& mark,
                              const UnitSystem& given, const std::array<double, 3>& ratios) {
  BlockModel& model = view.model();
  MarkedValues values;
  // The old values are copied before anything is scaled, since dividing by the ratio later could
  // leave rounding differences.
  for (std::size_t at = 0; at < mark.nodes; ++at)
    values.nodes.push_back(model.mesh.nodes[at].position);
  for (std::size_t at = 0; at < mark.cnodes; ++at) {
    const CnodeRecord& node = model.mesh.cnodes[at];
    values.cnodes.emplace_back(node.position, node.search_value);
  }
  const auto thicknesses = [&](auto& pool, std::size_t count, std::vector<double>& kept) {
    // Unset thicknesses are kept too, so that an index in the list stays the place in the pool.
    for (std::size_t at = 0; at < count; ++at) kept.push_back(ShellFieldsAt(pool, at).thickness);
  };
  thicknesses(model.mesh.elements<QuarionShell>(), mark.shells, values.shells);
  thicknesses(model.mesh.elements<QuarionSh3n>(), mark.triangles, values.triangles);
  for (std::size_t at = 0; at < mark.particles; ++at) {
    values.particles.push_back(model.mesh.elements<QuarionSPHCEL>()[at].mass);
  }
  const auto first_made = FirstMadeOf(mark);
  // Equal units need no /UNIT; the kept values are still returned, so GiveBackMarked works the
  // same way.
  if (ratios == std::array<double, 3>{1, 1, 1}) return values;
  // Settings are not scaled here: keywords only receive a unit id, so their own values need no
  // copy and can be given back by clearing that id.
  const std::uint32_t unit =
      Place(
          view, 0, "Units of the block deck", given, ratios, false,
          [&](const NOXPreObject& instance) { return mark.instances.contains(&instance); },
          [&](const auto& pool, std::size_t at) { return at < first_made(pool); })
          .unit_id;
  if (unit != 0) values.unit_ids.push_back(unit);
  return values;
}

void GiveBackMarked(SDIModelViewQuarionblk& view, ModelMark& mark, const MarkedValues& values) {
  BlockModel& model = view.model();
  // The index in each list is the place in the pool, which holds as long as marked records have
  // not moved.
  for (std::size_t at = 0; at < values.nodes.size(); ++at) {
    model.mesh.nodes[at].position =
        PackedPosition(values.nodes[at][0], values.nodes[at][1], values.nodes[at][2]);
  }
  for (std::size_t at = 0; at < values.cnodes.size(); ++at) {
    CnodeRecord& node = model.mesh.cnodes[at];
    const auto& [xyz, search] = values.cnodes[at];
    node.position = PackedPosition(xyz[0], xyz[1], xyz[2]);
    node.search_value = search;
  }
  const auto thicknesses = [&](auto& pool, const std::vector<double>& kept) {
    for (std::size_t at = 0; at < kept.size(); ++at) {
      // The angle is read afresh, so a change made to it in the meantime survives, and a shell
      // whose thickness is already right is not written.
      const ShellFields fields = ShellFieldsAt(pool, at);
      if (fields.thickness != kept[at]) SetShellReals(pool, at, kept[at], fields.phi_z);
    }
  };
  thicknesses(model.mesh.elements<QuarionShell>(), values.shells);
  thicknesses(model.mesh.elements<QuarionSh3n>(), values.triangles);
  for (std::size_t at = 0; at < values.particles.size(); ++at) {
    model.mesh.elements<QuarionSPHCEL>()[at].mass = values.particles[at];
  }
  // The mesh is restored by now; without a temporary unit there are no references to clear.
  if (values.unit_ids.empty()) return;
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      if (std::ranges::find(values.unit_ids, instance->GetUnitId()) == values.unit_ids.end())
        continue;
      // References are cleared before the unit itself is removed, so none is left pointing at a
      // missing id.
      instance->SetUnitId(0);
      // An instance made since the mark may have taken the temporary unit as well. Its values are
      // then in the model's units, so it joins the mark and a later PlaceInModelUnits passes it
      // over.
      mark.instances.insert(instance.get());
    }
  }
  // By the view, which knows the units still there: an earlier one of the id may be gone.
  for (const std::uint32_t id : values.unit_ids) {
    if (const HandleRead unit = view.Find(view.types().unit, id); unit.IsValid())
      view.RemoveEntity(unit);
  }
}

ImportedUnits PlaceInModelUnits(SDIModelViewQuarionblk& view, const ModelMark& mark,
                                const std::string& unit_title, const UnitSystem& given,
                                const std::array<double, 3>& ratios) {
  // The complement of PutMarkedInUnits: it takes what is not in the mark. Settings are scaled
  // here, as these changes are meant to stay and need no way back. It belongs after
  // GiveBackMarked, which can still add instances to the mark.
  const auto first_made = FirstMadeOf(mark);
  return Place(
      view, 0, unit_title, given, ratios, true,
      [&](const NOXPreObject& instance) { return !mark.instances.contains(&instance); },
      [&](const auto& pool, std::size_t at) { return at >= first_made(pool); });
}

}  // namespace quarion::sdi
