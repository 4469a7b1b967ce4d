/*
 * Groups the nodes of a mesh into connected pieces. AddElement gives each node id a dense local
 * number and records links between the element's nodes; Find turns those links into a neighbour
 * table and walks it with an explicit stack. Find works on a copy of the links, so elements may
 * still be added afterwards.
 */
#include "edits/mesh_pieces.hpp"

#include <algorithm>

namespace quarion::edits {

uint32_t MeshPieces::LocalNumber(uint32_t node_id) {
  // The current size is the next free number; an id seen before keeps its old one.
  const auto [place, is_new] =
      local_numbers_.try_emplace(node_id, static_cast<uint32_t>(node_ids_.size()));
  if (is_new) node_ids_.push_back(node_id);
  return place->second;
}

void MeshPieces::AddElement(std::span<const uint32_t> node_ids) {
  std::vector<uint32_t> locals;
  locals.reserve(node_ids.size());
  for (const uint32_t node_id : node_ids) locals.push_back(LocalNumber(node_id));
  for (size_t i = 0; i < locals.size(); ++i) {
    for (size_t j = i + 1; j < locals.size(); ++j) {
      if (locals[i] == locals[j]) continue;
      links_.emplace_back(locals[i], locals[j]);
      links_.emplace_back(locals[j], locals[i]);
    }
  }
}

std::vector<std::vector<uint32_t>> MeshPieces::Find() const {
  const size_t count = node_ids_.size();
  // The neighbours of each node, ascending and without repeats, in compressed rows.
  std::vector<std::pair<uint32_t, uint32_t>> links = links_;
  std::ranges::sort(links);
  links.erase(std::unique(links.begin(), links.end()), links.end());
  std::vector<size_t> first(count + 1, 0);
  // Counts sit one place up so that the running sum gives row starts: links (0,1), (0,2), (1,0),
  // (2,0) count as 0,2,1,1 and become 0,2,3,4.
  for (const auto& link : links) ++first[link.first + 1];
  for (size_t node = 0; node < count; ++node) first[node + 1] += first[node];

  std::vector<std::vector<uint32_t>> pieces;
  std::vector<bool> visited(count, false);
  std::vector<uint32_t> stack;
  for (uint32_t start = 0; start < count; ++start) {
    if (visited[start]) continue;
    std::vector<uint32_t>& piece = pieces.emplace_back();
    stack.push_back(start);
    while (!stack.empty()) {
      const uint32_t node = stack.back();
      stack.pop_back();
      // Several neighbours can stack a node before its visit; without this check it would be
      // listed twice.
      if (visited[node]) continue;
      visited[node] = true;
      piece.push_back(node_ids_[node]);
      for (size_t link = first[node]; link < first[node + 1]; ++link) {
        if (!visited[links[link].second]) stack.push_back(links[link].second);
      }
    }
  }
  return pieces;
}

}  // namespace quarion::edits
