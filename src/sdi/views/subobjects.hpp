#pragma once

#include <cstddef>
#include <optional>

#include "sdi/views/keyword_schema.hpp"

// Making the sub-objects that a descriptor provides for. Each takes its parent's title and its
// place among the sub-objects, from 1, as its id; the attribute that holds it refers to that id.

namespace quarion::sdi {

/// Brings every array of sub-objects that `size` governs up to `count`.
void CreateSubobjectsFromDescriptor(NOXPreObject& instance,
                                    const KeywordSchema& schema, const Attribute& size, int count);

/// Makes the single sub-object of `record`, or its array up to `row`, and gives the place of that
/// sub-object among all. Nothing when the attribute of the record can hold no such row.
std::optional<size_t> EnsureSubobject(const ModelViewPO& view, NOXPreObject& instance,
                                      const KeywordSchema& schema, const SubobjectRecord& record,
                                      uint32_t row);

}  // namespace quarion::sdi
