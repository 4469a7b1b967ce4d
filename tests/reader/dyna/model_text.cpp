/*
 * Renders the mesh and the keyword instances of a model as plain text that can be compared as a
 * string. For the mesh, each record is turned into one line: its members are flattened to lists of
 * doubles and appended as labelled values, and members that a record type lacks are skipped at
 * compile time. Keyword instances are sorted and copied before they are printed.
 */
#include "model_text.hpp"

#include <algorithm>

#include "runtime/text/format.hpp"

namespace quarion::test {
namespace {

// Takes the list by value because it trims it. Only trailing zeros go, so the places of the others
// still hold: {3, 0, 5, 0} gives " label=3,0,5", and {0, 0} gives nothing, not even the label.
void Append(std::string& text, std::string_view label, std::vector<double> values) {
  while (!values.empty() && values.back() == 0) values.pop_back();
  if (!values.empty()) AppendPrintf(text, " %s", label);
  for (char separator = '='; const double value : values) {
    // The exchange yields '=' before the first value and ',' before the later ones.
    text += std::exchange(separator, ',');
    text += value == kDynaUnsetReal || value == kDynaUnsetInteger ? "-" : Printf("%.12g", value);
  }
}

template <class T>
std::vector<double> List(const T& values) {
  if constexpr (std::is_arithmetic_v<T>) {
    return {static_cast<double>(values)};
  } else if constexpr (requires { values.ToArray(); }) {
    return List(values.ToArray());
  } else {
    return {values.begin(), values.end()};
  }
}

#define APPEND_MEMBER(name) \
  if constexpr (requires { record.name; }) Append(text, #name, List(record.name))

void AppendRecord(std::string& text, const auto& record, const DynaMesh& mesh) {
  APPEND_MEMBER(part_id);
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, ElemShell>) {
    Append(text, "nodes", List(mesh.NodeIdsOf(record)));
  } else {
    APPEND_MEMBER(nodes);
  }
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, ElemShell>) {
    // Whether the mesh holds further cards is told by what they give, below.
    Append(text, "options", List(record.options & ~ElemShell::kCards));
  } else {
    APPEND_MEMBER(options);
  }
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, DynaNODE>) {
    // The index is found from the node's address, so `record` must stay a reference into the pool;
    // a copy would have another address.
    Append(text, "position", List(mesh.PositionAt(mesh.nodes.IndexOf(&record).value())));
  }
  APPEND_MEMBER(releases);
  APPEND_MEMBER(welded_parts);
  APPEND_MEMBER(thickness_parameters);
  APPEND_MEMBER(offsets);
  APPEND_MEMBER(orientation);
  APPEND_MEMBER(scalars);
  APPEND_MEMBER(scalr_values);
  APPEND_MEMBER(section_dimensions);
  APPEND_MEMBER(vector_id);
  APPEND_MEMBER(scale);
  APPEND_MEMBER(print_flag);
  APPEND_MEMBER(offset_curves);
  APPEND_MEMBER(mass);
  APPEND_MEMBER(last_node_id);
  APPEND_MEMBER(retractor_id);
  APPEND_MEMBER(slack);
  APPEND_MEMBER(thickness);
  APPEND_MEMBER(beta);
  APPEND_MEMBER(material_system_id);
  APPEND_MEMBER(offset);
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, ElemShell>) {
    if (record.Has(ElemShell::kCards)) AppendRecord(text, mesh.CardsOf(record), mesh);
  }
  APPEND_MEMBER(a);
  APPEND_MEMBER(d);
  if constexpr (requires { record.rotational_constraint; }) {
    // An unset translational code leaves out both constraints, whatever the rotational one holds.
    if (record.translational_constraint != kDynaUnsetInteger) {
      APPEND_MEMBER(translational_constraint);
      APPEND_MEMBER(rotational_constraint);
    }
  }
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, DynaNODE>) {
    if (const DynaNodeCodes* codes = mesh.CodesOf(record)) AppendRecord(text, *codes, mesh);
  }
  if constexpr (requires { record.layers; }) {
    for (const DynaLayer& layer : record.layers) {
      // Multiplying by 1.0 keeps the braced list free of narrowing from integers. A layer {5, 0.2,
      // 0, 0} gives " layer=5,0.2".
      Append(text, "layer",
             {1.0 * layer.material_id, layer.thickness, layer.angle, 1.0 * layer.ply_id});
    }
  }
}

}  // namespace

std::string MeshText(DynaModel& model) {
  // After "node", the names must follow the order in which ForEachElementPool visits the pools.
  constexpr std::string_view kNames[] = {"node",  "discrete", "beam",   "seatbelt", "shell",
                                         "solid", "tshell",   "plotel", "sph",      "composite"};
  std::string text = "\n";
  const std::string_view* name = kNames;
  const auto append_pool = [&]<class Record>(MeshPool<Record>& pool) {
    for (const Record& record : pool.InOrder(Record::kOrder)) {
      AppendPrintf(text, "%s %u", *name, record.id);
      AppendRecord(text, record, model.mesh);
      text += '\n';
    }
    // Moves on for an empty pool too, or the later pools would get the wrong names.
    ++name;
  };
  append_pool(model.mesh.nodes);
  model.mesh.ForEachElementPool(append_pool);
  return text;
}

std::string KeywordText(const DynaModel& model) {
  std::string text;
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    KeywordTable::List instances = model.keywords.Instances(type);
    // Being stable, the sort keeps instances that compare equal in the order they had.
    std::ranges::stable_sort(instances, ComparePreObjectsById);
    for (const PreObjectPtr& instance : instances) {
      // The copy leaves behind where the instance was read.
      NOXPreObject values(instance->GetKernelFullType(), {}, {}, 0, 0);
      values.CopyFrom(*instance);
      text += values.Print(nullptr, [](std::string_view) -> const KdDescriptor_t* { return {}; });
    }
  }
  return text;
}

}  // namespace quarion::test
