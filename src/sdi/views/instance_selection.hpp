#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdi/filter.hpp"
#include "sdi/views/instance_list.hpp"

namespace quarion::sdi {

/// Which instances of a keyword refer to which id under one attribute.
struct ReferenceIndex {
  std::string keyword;
  AttributeKey key;
  /// What the ranks are ranks in, and when they were taken.
  InstanceList::Ordered order;
  size_t revision;
  /// Ids and ranks, ascending.
  std::vector<std::pair<uint32_t, size_t>> entries = {};
};

/// A walk over the keyword instances of one list.
class SDISelectionDataPO final : public SDISelectionData {
 public:
  enum class Reach {
    kMainInstances,
    /// Of each instance of the parent type, the first sub-object that has the keyword.
    kFirstSubobjects,
    /// Each instance, then its sub-objects, as far as they have the keyword.
    kMainAndSubobjects,
  };

  /// `filter` may be null.
  SDISelectionDataPO(const ModelViewPO& view, InstanceList& list, EntityType type,
                     std::string_view keyword, Reach reach, std::shared_ptr<const Filter> filter);

  /// Has the walk pass over the main instances that do not refer to `id`, as long as the list stays
  /// as it is. `known` holds the indexes of the list's present revision, and gets any new one.
  void NarrowToReference(const AttributeKey& key, uint32_t id,
                         std::vector<std::shared_ptr<const ReferenceIndex>>& known);

  HandleRead Next() override;
  void Restart() override { position_ = {}; }
  uint32_t Count() const override;
  std::unique_ptr<SDISelectionData> Clone() const override;

 private:
  /// The next to be looked at. Member 0 is the main instance, and its sub-objects follow.
  struct Position {
    size_t rank = 0;
    size_t member = 0;
  };

  HandleRead Advance(Position& position) const;
  /// Whether the walk may pass over the main instances that do not refer to the id.
  bool IsNarrowed() const;
  size_t SkipToCandidate(size_t rank) const;
  /// The next instance of the walk, and its keyword; the instance is null past the end. The main
  /// instances are told by the keywords kept in the order, and only those that the walk returns,
  /// or whose sub-objects it looks at, are read.
  InstanceList::Ranked NextCandidate(Position& position) const;
  /// Whether no instance of the list, as it is now, can be one of the walk's.
  bool IsWithoutCandidates() const;

  /// Whether a keyword begins with a prefix. Keywords are symbols, stored once, so it is tested
  /// only when the walk meets another keyword than the one before.
  struct PrefixTest {
    std::string prefix;
    mutable const std::string* last_tested = nullptr;
    mutable bool last_has_prefix = false;

    bool operator()(const std::string* keyword) const {
      if (keyword != last_tested) {
        last_tested = keyword;
        last_has_prefix = keyword->starts_with(prefix);
      }
      return last_has_prefix;
    }
  };
  HandleRead HandleOf(const NOXPreObject& instance, const std::string& keyword) const;

  const ModelViewPO& view_;
  const InstanceList& list_;
  InstanceList::Ordered order_;
  EntityType type_;
  PrefixTest has_keyword_;
  /// The keyword of the parent type, for the first-subobject reach.
  PrefixTest has_parent_keyword_;
  Reach reach_;
  std::shared_ptr<const Filter> filter_;
  std::shared_ptr<const ReferenceIndex> references_;
  uint32_t referenced_id_ = 0;
  Position position_;

  // Neighbours mostly have the same keyword.
  mutable const std::string* last_keyword_ = nullptr;
  mutable EntityType last_type_ = 0;
};

}  // namespace quarion::sdi
