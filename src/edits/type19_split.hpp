#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdi/value.hpp"

namespace quarion::edits {

/// What a type 19 contact interface says, as read from the model.
struct Type19Interface {
  /// 0 for a parameter that the interface does not have.
  int Int(std::string_view name) const;
  double Real(std::string_view name) const;

  uint32_t id = 0;
  int unit_id = 0;
  std::string title;
  /// The sides: surfaces, or general sets where a set has that id.
  uint32_t secondary = 0;
  uint32_t main = 0;
  bool secondary_is_set = false;
  bool main_is_set = false;
  /// By name: integers and reals as they are, references as the ids they hold.
  std::map<std::string, sdiValue, std::less<>> parameters;
};

/// The integers, reals and references that a type 19 interface hands on.
extern const std::vector<std::string_view> kType19Integers;
extern const std::vector<std::string_view> kType19Reals;
extern const std::vector<std::string_view> kType19References;

/// An entity to make, and its values in the order written. References name their type by
/// keyword.
struct PlannedEntity {
  std::string keyword;
  uint32_t id = 0;
  std::string title;
  std::vector<std::pair<std::string, sdiValue>> values;
};

/// The starter's counters of interfaces, node groups and lines, its id offset, and its flag that
/// lets the first interface take over the type 19 interface's id.
struct Type19Counters {
  int& interfaces;
  int& groups;
  int& lines;
  int offset;
  int& take_over;
};

/// Splits the interface into node-to-surface interfaces, one for each direction, and an
/// edge-to-edge one, with the node groups and lines of the surface sides. The counters are raised
/// by what a split of one or two surfaces takes, whatever is made.
std::vector<PlannedEntity> SplitType19(Type19Interface source, Type19Counters counters);

}  // namespace quarion::edits
