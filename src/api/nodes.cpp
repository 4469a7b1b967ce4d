#include "api/frame.hpp"
#include "api/session.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

enum class Nodes { kPlain, kWithSearchValue, kAll };

void ForEachNode(auto visit) {
  Guarded([&] {
    for (sdi::SelectionNodeRead nodes(GetSession().model(), "/NODE"); nodes.Next();) visit(*nodes);
  });
}

bool ReadSearchValue(const sdi::NodeRead& node, double& value) {
  static const sdi::AttributeKey kSearchValue = sdi::AttributeKey("Search_Value").Optional();
  return node.GetValue(kSearchValue, value);
}

void ReadNodes(Nodes wanted, int* ids, double* xyz, double* search_values, int* submodels,
               int* unit_ids) {
  Session& session = GetSession();
  ForEachNode([&](const sdi::NodeRead& node) {
    double search_value = 0;
    const bool searches = ReadSearchValue(node, search_value);
    if (wanted == (searches ? Nodes::kPlain : Nodes::kWithSearchValue)) return;
    const sdi::NodeFields fields = node.GetFields();
    *ids++ = static_cast<int>(fields.id);
    xyz = std::ranges::copy(fields.position.ToArray(), xyz).out;
    *submodels++ = session.SubmodelIndex(fields.include_id);
    *unit_ids++ = UnitIdOf(node);
    if (searches) *search_values++ = search_value;
  });
}

}  // namespace

void CPP_NODE_COUNT(int* count) {
  Guarded([&] {
    *count = static_cast<int>(sdi::SelectionNodeRead(GetSession().model(), "/NODE").Count());
  });
}
QUARION_ALIAS_AS(CPP_NODE_COUNT, CPP_node_count, cpp_node_count_, cpp_node_count__);

void CPP_NODES_COUNT(int* plain_count, int* search_count) {
  *plain_count = *search_count = 0;
  ForEachNode([&](const sdi::NodeRead& node) {
    double search_value = 0;
    ++*(ReadSearchValue(node, search_value) ? search_count : plain_count);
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
  ForEachNode([&](const sdi::NodeRead& node) {
    const sdi::NodeFields fields = node.GetFields();
    *ids++ = static_cast<int>(fields.id);
    *submodels++ = GetSession().SubmodelIndex(fields.include_id);
  });
}
QUARION_ALIASES(CPP_NODE_ID_READ, cpp_node_id_read);

void CPP_NODE_SUB_TAG(int* submodels) {
  ForEachNode([&](const sdi::NodeRead& node) {
    *submodels++ = GetSession().SubmodelIndex(node.GetIncludeId());
  });
}
QUARION_ALIAS_AS(CPP_NODE_SUB_TAG, c_node_sub_tag, cpp_node_sub_tag_, c_node_sub_tag__);

void CPP_NODE_SUB_TAG_DYNA(int* submodels, int* ids) { CPP_NODE_ID_READ(ids, submodels); }
QUARION_ALIAS_AS(CPP_NODE_SUB_TAG_DYNA, c_node_sub_tag_dyna, cpp_node_sub_tag_dyna_,
                 c_node_sub_tag_dyna__);
