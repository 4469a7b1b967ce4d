#pragma once

#include <memory>
#include <utility>

#include "sdi/attribute_key.hpp"

namespace quarion::sdi {

class EntityRead;

/// Restricts a selection of keyword instances. The selection keeps a copy.
class Filter {
 public:
  virtual ~Filter() = default;

  /// Null for the filter that stands for none.
  virtual std::unique_ptr<Filter> Clone() const = 0;
  virtual bool Matches(const EntityRead& entity) const = 0;
};

/// No filtering.
class FilterNull final : public Filter {
 public:
  std::unique_ptr<Filter> Clone() const override { return nullptr; }
  bool Matches(const EntityRead&) const override { return true; }
};

/// Takes the entities whose attribute equals a value, in type as well. An attribute that an entity
/// lacks equals the empty value. A reference without a type matches its id under any type.
///
/// Selections by a reference are served from an index, so one for each part costs little.
class FilterValue final : public Filter {
 public:
  FilterValue(AttributeKey key, sdiValue value) : key_(std::move(key)), value_(std::move(value)) {}

  std::unique_ptr<Filter> Clone() const override { return std::make_unique<FilterValue>(*this); }
  bool Matches(const EntityRead& entity) const override;

  const AttributeKey& key() const { return key_; }
  const sdiValue& value() const { return value_; }

 private:
  AttributeKey key_;
  sdiValue value_;
};

}  // namespace quarion::sdi
