#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "sdi/selection_data.hpp"

namespace quarion::sdi {

struct AnyRecord {
  bool operator()(const auto&) const { return true; }
};

/// Walks the records that `accept` takes, as entities of one type. `Records` has `size()` and an
/// `operator[]` that gives a reference; it is a value, such as `MeshPool::Ordered`, or a reference
/// to a pool. Handles point at the records as `Base`.
template <typename Base, typename Records, typename Accept>
class RecordSelection final : public SDISelectionData {
 public:
  RecordSelection(EntityType type, Records records, Accept accept)
      : type_(type), records_(std::forward<Records>(records)), accept_(std::move(accept)) {}

  HandleRead Next() override {
    while (next_ < records_.size()) {
      const auto& record = records_[next_++];
      if (accept_(record)) return {type_, static_cast<const Base*>(&record)};
    }
    return {};
  }

  void Restart() override { next_ = 0; }

  uint32_t Count() const override {
    if constexpr (std::is_same_v<Accept, AnyRecord>) return static_cast<uint32_t>(records_.size());
    uint32_t count = 0;
    for (size_t rank = 0; rank < records_.size(); ++rank) count += accept_(records_[rank]);
    return count;
  }

  std::unique_ptr<SDISelectionData> Clone() const override {
    return std::make_unique<RecordSelection>(type_, records_, accept_);
  }

 private:
  EntityType type_;
  Records records_;
  Accept accept_;
  size_t next_ = 0;
};

/// Refers to `records` when given an lvalue, and keeps them otherwise:
///
///     return SelectRecords<QuarionElement>(type, pool.InOrder(view.record_order()));
template <typename Base, typename Records, typename Accept = AnyRecord>
std::unique_ptr<SDISelectionData> SelectRecords(EntityType type, Records&& records,
                                                Accept accept = {}) {
  return std::make_unique<RecordSelection<Base, Records, Accept>>(
      type, std::forward<Records>(records), std::move(accept));
}

/// One walk and then another.
class ChainedSelection final : public SDISelectionData {
 public:
  ChainedSelection(std::unique_ptr<SDISelectionData> first,
                   std::unique_ptr<SDISelectionData> second)
      : first_(std::move(first)), second_(std::move(second)) {}

  HandleRead Next() override {
    const HandleRead next = first_->Next();
    return next ? next : second_->Next();
  }
  void Restart() override {
    first_->Restart();
    second_->Restart();
  }
  uint32_t Count() const override { return first_->Count() + second_->Count(); }
  std::unique_ptr<SDISelectionData> Clone() const override {
    return std::make_unique<ChainedSelection>(first_->Clone(), second_->Clone());
  }

 private:
  std::unique_ptr<SDISelectionData> first_;
  std::unique_ptr<SDISelectionData> second_;
};

}  // namespace quarion::sdi
