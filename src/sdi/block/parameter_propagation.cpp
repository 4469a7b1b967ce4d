/*
 * Carries a parameter's new value to what was made from it. The parameter and the expressions that
 * hang on it are gathered into one list and all marked first, then each is evaluated and written
 * straight over the node coordinates and shell fields that its uses point at. Uses by other kinds
 * of entity are only noted on the way, and a single pass over the keyword instances at the end
 * serves them together.
 */
#include "sdi/block/parameter_propagation.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "descriptor/model/type_map.hpp"
#include "reader/block/parameters/attribute_parameters.hpp"
#include "reader/block/lines/field_reader.hpp"

namespace quarion::sdi {
namespace {

// How a use names the class of an element.
constexpr uint32_t kSh3nClass = 7;
constexpr uint32_t kShellClass = 8;

constexpr std::string_view kCoordinates[] = {"globalx", "globaly", "globalz"};

// An id alone may hit the element of another sub-model. When includes 1 and 2 both have a node 5
// and the pool answers with that of include 1, a use from include 2 goes on to the scan for the
// pair of id and include. An id that the pool lacks ends at once, without the scan.
template <class Record>
Record* FindUser(MeshPool<Record>& pool, const ParameterUse& use) {
  Record* first = pool.Find(use.entity_id);
  if (!first || pool.IncludeOf(*first) == use.include_id) return first;
  // Sub-models repeat ids until their offsets are applied.
  for (std::size_t position = 0; position < pool.size(); ++position) {
    Record& record = pool[position];
    if (pool.IdAt(position) == use.entity_id && pool.IncludeAt(position) == use.include_id)
      return &record;
  }
  return nullptr;
}

void RewriteNode(BlockMesh& mesh, const ParameterUse& use, double value) {
  // The place of the name in the list is the axis, so "globaly" gives 1. A name that is not in the
  // list leaves the node as it is.
  const auto axis = std::ranges::find(kCoordinates, use.attribute_name.text());
  if (axis == std::end(kCoordinates)) return;
  QuarionNODE* node = FindUser(mesh.nodes, use);
  if (!node) node = FindUser(mesh.cnodes, use);
  if (node) node->position.Set(static_cast<std::size_t>(axis - kCoordinates), value);
}

template <class Shell>
void RewriteShell(BlockMesh& mesh, const ParameterUse& use, double value) {
  MeshPool<Shell>& pool = mesh.elements<Shell>();
  Shell* shell = FindUser(pool, use);
  if (!shell) return;
  // All fields are read, one is changed and all are written back, so the others keep their values.
  ShellFields fields = ShellFieldsOf(pool, *shell);
  if (use.attribute_id == attribute_key::kThickness) fields.thickness = value;
  if (use.attribute_id == attribute_key::kPhiZ) fields.phi_z = value;
  SetShellFields(pool, *shell, fields);
}

/// The parameter, then all whose expressions depend on it, each once and marked as not evaluated.
std::vector<Parameter*> InvalidateDependents(ParameterStore& store, Parameter& root) {
  std::vector<Parameter*> changed = {&root};
  const auto is_by_parameter = [](const ParameterUse& use) {
    return use.entity_type == type_code::kParameter;
  };
  if (std::ranges::none_of(root.uses, is_by_parameter)) return changed;

  // Keyed by include and id, as a use names both. The root is left out, so a circle of expressions
  // cannot bring it in again.
  std::multimap<std::pair<uint32_t, uint32_t>, Parameter*> unvisited;
  for (Parameter& record : store.records()) {
    if (record.is_expression && &record != &root) {
      unvisited.emplace(std::pair(record.include_id, record.id), &record);
    }
  }
  // The list grows while it is walked, hence the index instead of iterators. The uses belong to
  // the records and not to the list, so the inner loop outlives a reallocation.
  for (size_t next = 0; next < changed.size(); ++next) {
    for (const ParameterUse& use : changed[next]->uses) {
      if (!is_by_parameter(use)) continue;
      // Extracting takes the record out of the map, so one reached by two ways is listed once and
      // the walk ends. The loop repeats for records that share both include and id.
      while (const auto user = unvisited.extract({use.include_id, use.entity_id})) {
        changed.emplace_back(user.mapped())->evaluated = false;
      }
    }
  }
  return changed;
}

}  // namespace

bool PropagateParameterValue(BlockModel& model, Parameter& parameter, double value) {
  parameter.SetValue(value);
  parameter.evaluated = true;

  bool reaches_instances = false;
  for (Parameter* changed : InvalidateDependents(model.parameters.store(), parameter)) {
    model.parameters.Evaluate(*changed, changed->scope);
    for (const ParameterUse& use : changed->uses) {
      // A use that negates the parameter gets -2.5 when the value is 2.5.
      const double given = use.negated ? -changed->GetRealValue() : changed->GetRealValue();
      switch (use.entity_type) {
        case type_code::kNode:
          RewriteNode(model.mesh, use, given);
          break;
        case type_code::kElement:
          if (use.entity_sub_type == kShellClass)
            RewriteShell<QuarionShell>(model.mesh, use, given);
          if (use.entity_sub_type == kSh3nClass) RewriteShell<QuarionSh3n>(model.mesh, use, given);
          break;
        case type_code::kParameter:
        case type_code::kInclude:
        case type_code::kSolverSubmodel:
          break;
        // Types not named above are taken for keyword instances, and one such use is enough for
        // the pass below.
        default:
          reaches_instances = true;
      }
    }
  }
  if (!reaches_instances) return false;

  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      ResolveAttributeParameters(model, *instance, ParameterLinks::kIgnore);
    }
  }
  return true;
}

}  // namespace quarion::sdi
