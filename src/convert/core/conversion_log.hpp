#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sdi/entity.hpp"

namespace quarion::sdiD2Q {

/// Which block entity was made from which LS-DYNA entities, in the order of creation. The handles
/// are good as long as their views.
class ConversionLog {
 public:
  struct Record {
    sdi::HandleRead target;
    /// May be empty, and may hold null handles.
    std::vector<sdi::HandleRead> sources;
  };

  /// The first record of a target wins.
  void Add(const sdi::EntityRead& target, std::vector<sdi::HandleRead> sources);
  void Remove(const sdi::EntityRead& target);
  /// Adds a source to the record of a target that is logged already: another instance that went
  /// into it. Nothing for a target without a record.
  void AddSource(const sdi::EntityRead& target, sdi::HandleRead source);

  /// What was made from `source`: all of it, or the entities of one type.
  std::vector<sdi::HandleRead> TargetsOf(sdi::HandleRead source, sdi::EntityType type = 0) const;
  /// What `target` was made from, or else the first entity logged under its keyword and id. Good
  /// until the log changes.
  std::span<const sdi::HandleRead> SourcesOf(const sdi::EntityRead& target) const;

  std::vector<Record> Records() const;

  /// Notes that a pass took `source` into what it made without a record of its own: folded into
  /// another entity, or read for a setting.
  void MarkUsed(sdi::HandleRead source) {
    if (source) used_.insert(source.object);
  }
  /// Notes that a pass told that `source`, as a whole, was not converted.
  void MarkTold(sdi::HandleRead source) {
    if (source) ++told_[source.object];
  }
  /// Whether anything was made from `source`, or it was marked used or told.
  bool IsUsed(sdi::HandleRead source) const;
  bool IsTold(sdi::HandleRead source) const { return TimesTold(source) != 0; }
  /// How many messages told that `source` was not converted: one is enough.
  size_t TimesTold(sdi::HandleRead source) const {
    const auto found = told_.find(source.object);
    return found == told_.end() ? 0 : found->second;
  }

 private:
  static constexpr size_t kNone = SIZE_MAX;
  size_t PlaceOf(const sdi::EntityRead& target) const;

  /// A removed record stays, without a target.
  std::vector<Record> records_;
  std::unordered_map<const void*, size_t> by_target_;
  std::unordered_map<const void*, std::vector<size_t>> by_source_;
  std::map<std::pair<uint32_t, std::string>, size_t> by_id_and_keyword_;
  std::unordered_set<const void*> used_;
  std::unordered_map<const void*, size_t> told_;
};

}  // namespace quarion::sdiD2Q
