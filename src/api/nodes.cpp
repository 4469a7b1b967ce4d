#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>
#include <type_traits>

#include "api/frame.hpp"
#include "api/mesh_stretches.hpp"
#include "api/session.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/mesh/mesh_records.hpp"
#include "runtime/platform/write_ahead.hpp"
#include "sdi/block/node_data.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

enum class Nodes { kPlain, kWithSearchValue, kAll };

/// Hands out the records themselves, in the order of a walk over /NODE, so that no node goes
/// through a handle and no field through a generic value: `visit_run` is given the pool and spans
/// of its records, /NODE records first, then /CNODE records. `prepare` first learns how many plain
/// and search nodes there are.
void ForEachNodeRun(auto visit_run, auto prepare) {
  Guarded([&] {
    sdi::SDIModelViewQuarionblk* view = GetSession().model();
    if (!view) return;
    BlockMesh& mesh = view->model().mesh;
    const sdi::NodeRecords records = sdi::NodeRecordsOf(mesh, view->record_order());
    prepare(records.nodes.size(), records.cnodes.size());
    records.nodes.ForEachRun([&](auto run) { visit_run(mesh.nodes, run); });
    records.cnodes.ForEachRun([&](auto run) { visit_run(mesh.cnodes, run); });
  });
}

/// Calls `visit(node_id, include_id)` for each node, in the same order.
void ForEachNode(auto visit) {
  ForEachNodeRun(
      [&](const auto& pool, auto run) {
        const std::size_t first = *pool.IndexOf(run.data());
        pool.ForEachRunIn(first, first + run.size(),
                          [&](std::size_t from, auto stretch, std::uint32_t include_id) {
                            for (std::size_t i = 0; i < stretch.size(); ++i) {
                              visit(pool.IdAt(from + i), include_id);
                            }
                          });
      },
      [](std::size_t, std::size_t) {});
}

/// The caller's arrays of ReadNodes, from the first node that a copy writes.
struct NodeArrays {
  int* ids;
  double* xyz;
  double* search_values;
  int* submodels;
  int* unit_ids;
};

/// The arrays from the node `at` on, and the search values from the search node `search_at` on.
NodeArrays Offset(const NodeArrays& arrays, std::size_t at, std::size_t search_at) {
  return {arrays.ids + at, arrays.xyz + 3 * at,
          arrays.search_values ? arrays.search_values + search_at : nullptr, arrays.submodels + at,
          arrays.unit_ids + at};
}

/// Copies the nodes of the stretches, of which the first goes to `out`'s first elements; a
/// stretch's search values, if any, follow those of the stretches before it.
template <class Node>
void CopyNodes(const MeshPool<Node>& pool, std::span<const MeshStretch<Node>> stretches,
               NodeArrays out) {
  constexpr bool kIsCnode = std::is_same_v<Node, CnodeRecord>;
  if (stretches.empty()) return;
  const std::size_t base = stretches.front().out;
  auto id_of = pool.WalkIds();
  for (const MeshStretch<Node>& stretch : stretches) {
    const std::size_t at = stretch.out - base;
    // A stretch lies in one block of its pool, which holds the units of all its records or none.
    const std::uint32_t* units = nullptr;
    if (!pool.sides().empty()) {
      if ((units = pool.sides().BlockAt(stretch.first))) {
        units += stretch.first % MeshPool<Node>::kBlockSize;
      }
    }
    int* id = out.ids + at;
    double* position = out.xyz + 3 * at;
    int* const submodel = out.submodels + at;
    int* const unit_id = out.unit_ids + at;
    double* search_value = kIsCnode ? out.search_values + at : nullptr;
    std::size_t from = stretch.first;
    for (const Node& node : stretch.records) {
      // Each field read before any is written: the caller's arrays might hold the record for all
      // the compiler knows.
      const std::uint32_t node_id = id_of(from++);
      const std::array<double, 3> xyz_of = node.position.ToArray();
      *id++ = static_cast<int>(node_id);
      position = std::ranges::copy(xyz_of, position).out;
      if constexpr (kIsCnode) *search_value++ = node.search_value;
    }
    std::fill_n(submodel, stretch.records.size(), stretch.submodel);
    for (std::size_t i = 0; i < stretch.records.size(); ++i) {
      unit_id[i] = units ? static_cast<int>(units[i]) : 0;
    }
  }
}

void ReadNodes(Nodes wanted, int* ids, double* xyz, double* search_values, int* submodels,
               int* unit_ids) {
  Session& session = GetSession();
  const auto prepare = [&](std::size_t plain_count, std::size_t search_count) {
    const std::size_t count = (wanted == Nodes::kWithSearchValue ? 0 : plain_count) +
                              (wanted == Nodes::kPlain ? 0 : search_count);
    PrepareArrayToWrite(ids, count);
    PrepareArrayToWrite(xyz, 3 * count);
    PrepareArrayToWrite(submodels, count);
    PrepareArrayToWrite(unit_ids, count);
    if (wanted != Nodes::kPlain) PrepareArrayToWrite(search_values, search_count);
  };
  // The walk's nodes are listed on this thread, then copied side by side.
  SubmodelIndexOfRuns submodel_index(session);
  std::size_t listed = 0;
  std::size_t listed_cnodes = 0;
  std::vector<MeshStretch<QuarionNODE>> nodes;
  std::vector<MeshStretch<CnodeRecord>> cnodes;
  const MeshPool<QuarionNODE>* node_pool = nullptr;
  const MeshPool<CnodeRecord>* cnode_pool = nullptr;
  const auto list_run = [&]<class Node>(const MeshPool<Node>& pool, std::span<const Node> run) {
    if constexpr (std::is_same_v<Node, CnodeRecord>) {
      if (wanted == Nodes::kPlain) return;
      cnode_pool = &pool;
      AddStretches(pool, run, submodel_index, listed_cnodes, cnodes);
    } else {
      if (wanted == Nodes::kWithSearchValue) return;
      node_pool = &pool;
      AddStretches(pool, run, submodel_index, listed, nodes);
    }
  };
  ForEachNodeRun(list_run, prepare);
  Guarded([&] {
    const NodeArrays arrays{ids, xyz, search_values, submodels, unit_ids};
    CopySideBySide<QuarionNODE>(nodes, [&](std::span<const MeshStretch<QuarionNODE>> piece) {
      CopyNodes(*node_pool, piece, Offset(arrays, piece.empty() ? 0 : piece.front().out, 0));
    });
    // The search nodes follow the plain ones.
    CopySideBySide<CnodeRecord>(cnodes, [&](std::span<const MeshStretch<CnodeRecord>> piece) {
      const std::size_t at = piece.empty() ? 0 : piece.front().out;
      CopyNodes(*cnode_pool, piece, Offset(arrays, listed + at, at));
    });
  });
}

}  // namespace

std::vector<std::uint32_t> quarion::api::NodeIdsWithin(uint32_t include_id) {
  std::vector<std::uint32_t> ids;
  const sdi::SDIModelViewQuarionblk* view = GetSession().model();
  if (!view) return ids;
  // By include: whether it is that one or lies within it. Includes are few, and their nodes come
  // in long runs of one include.
  std::vector<std::optional<bool>> within;
  const auto is_within = [&](std::uint32_t id) {
    std::vector<std::uint32_t> chain;
    bool found = false;
    for (std::uint32_t at = id; at != 0;) {
      if (at == include_id) {
        found = true;
        break;
      }
      if (at < within.size() && within[at]) {
        found = *within[at];
        break;
      }
      chain.push_back(at);
      const sdi::EntityRead include(view, view->Find(view->types().include, at));
      const std::uint32_t parent = include ? include.GetIncludeId() : 0;
      // A chain that comes back on itself holds no include of the sub-model.
      if (std::ranges::find(chain, parent) != chain.end()) break;
      at = parent;
    }
    for (const std::uint32_t link : chain) {
      if (within.size() <= link) within.resize(link + 1);
      within[link] = found;
    }
    return found || id == include_id;
  };
  ForEachNode([&](std::uint32_t node_id, std::uint32_t node_include) {
    if (is_within(node_include)) ids.push_back(node_id);
  });
  return ids;
}

void CPP_NODE_COUNT(int* count) {
  Guarded([&] {
    *count = static_cast<int>(sdi::SelectionNodeRead(GetSession().model(), "/NODE").Count());
  });
}
QUARION_ALIAS_AS(CPP_NODE_COUNT, CPP_node_count, cpp_node_count_, cpp_node_count__);

void CPP_NODES_COUNT(int* plain_count, int* search_count) {
  *plain_count = *search_count = 0;
  ForEachNodeRun([](const auto&, auto) {},
                 [&](std::size_t plain, std::size_t search) {
                   *plain_count = static_cast<int>(plain);
                   *search_count = static_cast<int>(search);
                 });
}
QUARION_ALIASES(CPP_NODES_COUNT, cpp_nodes_count);

void CPP_NODE_READ(int* ids, double* xyz, const void*, int* submodels, int* unit_ids) {
  ReadNodes(Nodes::kPlain, ids, xyz, nullptr, submodels, unit_ids);
}
QUARION_ALIAS_AS(CPP_NODE_READ, c_node_read, cpp_node_read_, cpp_node_read__);

void CPP_CNODE_READ(int* ids, double* xyz, double* search_values, int* submodels, int* unit_ids) {
  ReadNodes(Nodes::kWithSearchValue, ids, xyz, search_values, submodels, unit_ids);
}
QUARION_ALIAS_AS(CPP_CNODE_READ, c_cnode_read, cpp_cnode_read_, cpp_cnode_read__);

void CPP_NODES_READ(int* ids, double* xyz, double* search_values, int* submodels, int* unit_ids) {
  ReadNodes(Nodes::kAll, ids, xyz, search_values, submodels, unit_ids);
}
QUARION_ALIAS_AS(CPP_NODES_READ, c_nodes_read, cpp_nodes_read_, cpp_nodes_read__);

void CPP_NODE_ID_READ(int* ids, int* submodels) {
  ForEachNode([&](std::uint32_t node_id, std::uint32_t include_id) {
    *ids++ = static_cast<int>(node_id);
    *submodels++ = GetSession().SubmodelIndex(include_id);
  });
}
QUARION_ALIASES(CPP_NODE_ID_READ, cpp_node_id_read);

void CPP_NODE_SUB_TAG(int* submodels) {
  ForEachNode([&](std::uint32_t, std::uint32_t include_id) {
    *submodels++ = GetSession().SubmodelIndex(include_id);
  });
}
QUARION_ALIAS_AS(CPP_NODE_SUB_TAG, c_node_sub_tag, cpp_node_sub_tag_, c_node_sub_tag__);

void CPP_NODE_SUB_TAG_DYNA(int* submodels, int* ids) { CPP_NODE_ID_READ(ids, submodels); }
QUARION_ALIAS_AS(CPP_NODE_SUB_TAG_DYNA, c_node_sub_tag_dyna, cpp_node_sub_tag_dyna_,
                 c_node_sub_tag_dyna__);
