#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/text/string_map.hpp"

namespace quarion {

class KdDescriptor_t;
struct KdSubtype_t;

/// The descriptor file of one keyword kind, and what was read from it.
struct KdDescriptorEntry_t {
  KdDescriptorEntry_t();
  ~KdDescriptorEntry_t();

  int type = 0;
  /// The `KEYWORD` of the hierarchy node.
  std::string name;
  /// The source of the entry's ids, id pool and card image; may be null.
  const KdSubtype_t* subtype = nullptr;
  /// Relative to a version directory, and where it was found.
  std::string file;
  std::string path;
  /// Read from `file` on first use, once in the process; null when the file cannot be read.
  mutable std::unique_ptr<KdDescriptor_t> descriptor;
  mutable std::once_flag loading;
  /// Whether the descriptor takes the solver names of its cards when it is read.
  mutable bool builds_solver_names = false;
};

/// Owns the descriptor entries of one kernel, which never move, and indexes the registered ones.
class KdDescriptorTable_t {
 public:
  KdDescriptorEntry_t& create();

  /// Files `entry` under its ids and under each of `names`, or its own name if there are none.
  /// It displaces earlier entries, except one with the same configuration type and type number.
  void index(const KdDescriptorEntry_t& entry, std::span<const std::string> names);

  const KdDescriptorEntry_t* findByName(int type, std::string_view name) const;

  /// By configuration type, type number or both, an absent one being negative; by name when
  /// neither is positive.
  const KdDescriptorEntry_t* find(int type, int config_type, int tq_type,
                                  std::string_view name) const;

 private:
  std::vector<std::unique_ptr<KdDescriptorEntry_t>> entries_;
  std::map<int, StringMap<const KdDescriptorEntry_t*>> by_name_;
  std::map<std::tuple<int, int, int>, const KdDescriptorEntry_t*> by_numbers_;
};

}  // namespace quarion
