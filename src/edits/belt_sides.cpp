/*
 * Sorts the nodes of a belt into two sides by spreading classes from one starting shell to its
 * neighbours. AddShell gives node ids dense local numbers, which index the later arrays; Classify
 * then builds the node-to-shell lists and has ClassRest complete each shell it reaches. Add all
 * shells before calling Classify, because it sizes the classes that ClassOf looks up.
 */
#include "edits/belt_sides.hpp"

#include <algorithm>

namespace quarion::edits {

uint32_t BeltSides::LocalNumber(uint32_t node_id) {
  const auto [place, is_new] = local_numbers_.try_emplace(node_id, node_count_);
  if (is_new) ++node_count_;
  return place->second;
}

void BeltSides::AddShell(const std::array<uint32_t, 4>& node_ids) {
  Shell shell;
  for (int corner = 0; corner < 4; ++corner) shell[corner] = LocalNumber(node_ids[corner]);
  shells_.push_back(shell);
}

void BeltSides::BuildAdjacency() {
  // Counts sit one slot up, so the running sum turns them into start offsets: shells (0,1,2,3) and
  // (3,2,4,5) give 0,1,2,4,6,7,8, and node 2 owns places 2 and 3.
  first_shell_.assign(node_count_ + 1, 0);
  for (const Shell& shell : shells_) {
    for (const uint32_t node : shell) ++first_shell_[node + 1];
  }
  for (uint32_t node = 0; node < node_count_; ++node) first_shell_[node + 1] += first_shell_[node];
  shells_of_node_.resize(first_shell_.back());
  std::vector<uint32_t> next(first_shell_.begin(), first_shell_.end() - 1);
  // With corners as the outer loop, node 2 of that example lists shell 1 (corner 1) before shell 0
  // (corner 2).
  for (int corner = 0; corner < 4; ++corner) {
    for (uint32_t shell = 0; shell < shells_.size(); ++shell) {
      shells_of_node_[next[shells_[shell][corner]]++] = shell;
    }
  }
}

bool BeltSides::Classify(uint32_t first_node, uint32_t second_node) {
  // Cleared before any return, so a failed call keeps no classes from an earlier one.
  classes_.assign(node_count_, 0);
  const auto first = local_numbers_.find(first_node);
  const auto second = local_numbers_.find(second_node);
  if (first == local_numbers_.end() || second == local_numbers_.end()) return false;
  const auto holds_both = [&](const Shell& shell) {
    return std::ranges::count(shell, first->second) > 0 &&
           std::ranges::count(shell, second->second) > 0;
  };
  const auto start = std::ranges::find_if(shells_, holds_both);
  if (start == shells_.end()) return false;
  BuildAdjacency();

  // p is the skew node that comes first in the shell; q its other neighbour there.
  const Shell& shell = *start;
  const auto is_skew_node = [&](uint32_t node) {
    return node == first->second || node == second->second;
  };
  const int p = static_cast<int>(std::ranges::find_if(shell, is_skew_node) - shell.begin());
  const int k = static_cast<int>(std::find_if(shell.begin() + p + 1, shell.end(), is_skew_node) -
                                 shell.begin());
  // With the two nodes at corners 1 and 2, p is 1, k is 2 and q is 0: corners 0 and 1 get class 1,
  // corners 2 and 3 class 2.
  const int q = (k + 2) % 4;
  for (int corner = 0; corner < 4; ++corner) {
    classes_[shell[corner]] = corner == p || corner == q ? 1 : 2;
  }

  std::vector<bool> visited(shells_.size(), false);
  std::vector<uint32_t> front = {static_cast<uint32_t>(start - shells_.begin())};
  std::vector<uint32_t> next_front;
  front.reserve(shells_.size());
  next_front.reserve(shells_.size());
  visited[front[0]] = true;
  while (!front.empty()) {
    next_front.clear();
    for (const uint32_t from : front) {
      for (const uint32_t node : shells_[from]) {
        for (uint32_t place = first_shell_[node]; place < first_shell_[node + 1]; ++place) {
          const uint32_t reached = shells_of_node_[place];
          if (visited[reached]) continue;
          int known = 0, sum = 0;
          for (const uint32_t corner : shells_[reached]) {
            known += classes_[corner] != 0;
            sum += classes_[corner];
          }
          // One known corner cannot settle the others, so the shell stays unvisited and may be
          // reached again later; four leave nothing to fill in.
          if (known != 2 && known != 3) continue;
          visited[reached] = true;
          next_front.push_back(reached);
          ClassRest(shells_[reached], known, sum);
        }
      }
    }
    std::swap(front, next_front);
  }
  return true;
}

void BeltSides::ClassRest(const Shell& shell, int known, int sum) {
  for (int corner = 0; corner < 4; ++corner) {
    int& side = classes_[shell[corner]];
    if (side != 0) continue;
    if (known == 3) {
      // Two corners on each side add up to 1+1+2+2 = 6, so a sum of 4 leaves 2 and a sum of 5
      // leaves 1.
      side = 6 - sum;
      known = 4;
      sum = 6;
    } else if (known == 2) {
      if (sum == 2) {
        side = 2;
      } else if (sum == 4) {
        side = 1;
      } else {
        // One node of each side: a node takes the side of a classed neighbour along the belt.
        const int before = classes_[shell[(corner + 3) % 4]];
        side = before != 0 ? before : classes_[shell[(corner + 1) % 4]];
      }
      // Counting the new class sends the last open corner through the branch for three known ones.
      known = 3;
      sum += side;
    }
  }
}

}  // namespace quarion::edits
