#pragma once

#include <cstdint>

#include "reader/instance/keyword_table.hpp"

namespace quarion {

struct BlockModel;

/// The keywords of one read that only complete another keyword: that with the same id in the same
/// sub-model.
struct SubobjectKeywords {
  KeywordTable::List function_moves;
  KeywordTable::List ale_closures;
  KeywordTable::List material_add_ons;
};

/// Hangs the sub-objects on their owners, warning of those that have none, and writes the values of
/// parameters into the attributes that refer to them. Only the instances from `first_include_id` on
/// take part: those of the read that has just ended.
void LinkBlockKeywords(BlockModel& model, SubobjectKeywords subobjects,
                       std::uint32_t first_include_id);

}  // namespace quarion
