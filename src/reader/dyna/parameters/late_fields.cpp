/*
 * Packs each waiting field into a fixed-size entry whose texts, label, link and record live in
 * side stores, and rebuilds the full field on demand. Adding a field appends to those stores in
 * step with the field list, so their positions rise with the field index, and truncation relies on
 * that order. ResolveDynaParameterField adds fields during the read; ResolveLateDynaFields later
 * walks them by index and clears the store.
 */
#include "reader/dyna/parameters/late_fields.hpp"

#include <algorithm>

namespace quarion {

// References, paths and attribute names share this one numbering, so `reference_count()` bounds
// the reference numbers rather than counting distinct references.
std::uint32_t DynaLateFields::NumberOf(std::string_view text) {
  if (const auto known = numbers_.find(text); known != numbers_.end()) return known->second;
  const auto number = static_cast<std::uint32_t>(texts_.size());
  // The key has to view the copy in `texts_`, since the caller's text may not outlive the call.
  numbers_.emplace(texts_.emplace_back(text), number);
  return number;
}

void DynaLateFields::StoreLabel(std::string_view label, Field& field) {
  field.label_size = static_cast<std::uint32_t>(label.size());
  if (label.empty()) {
    field.label_page = 0;
    field.label_offset = 0;
    return;
  }
  // A label never spans two pages. With a capacity of 65536 and 65530 bytes used, a label of 10
  // bytes opens a new page; one longer than a page gets a page of its own size.
  if (label_pages_.empty() ||
      label_pages_.back().size() + label.size() > label_pages_.back().capacity()) {
    label_pages_.emplace_back().reserve(std::max(kPageBytes, label.size()));
  }
  std::string& page = label_pages_.back();
  field.label_page = static_cast<std::uint32_t>(label_pages_.size() - 1);
  field.label_offset = static_cast<std::uint32_t>(page.size());
  page += label;
}

std::string_view DynaLateFields::Label(const Field& field) const {
  if (field.label_size == 0) return {};
  return std::string_view(label_pages_[field.label_page])
      .substr(field.label_offset, field.label_size);
}

void DynaLateFields::Add(const DynaParameterField& field) {
  Field& kept = fields_.emplace_back(Field{.target = field.target,
                                           .text = NumberOf(field.text),
                                           .path = NumberOf(field.path),
                                           .include_id = field.include_id,
                                           .line_number = field.line_number,
                                           .label_page = 0,
                                           .label_offset = 0,
                                           .label_size = 0,
                                           .use = kNone,
                                           .record = kNone,
                                           .type = field.type});
  ++size_;
  StoreLabel(field.label, kept);
  if (const std::optional<ParameterUse>& use = field.use) {
    // The position is taken before the push, so it is that of the new entry.
    kept.use = static_cast<std::uint32_t>(uses_.size());
    uses_.push_back({.entity_id = use->entity_id,
                     .entity_type = use->entity_type,
                     .entity_sub_type = use->entity_sub_type,
                     .attribute_id = use->attribute_id,
                     .attribute_name = NumberOf(use->attribute_name.text()),
                     .index = use->index});
  }
  if (field.record) {
    kept.record = static_cast<std::uint32_t>(records_.size());
    records_.push_back(*field.record);
  }
}

DynaParameterField DynaLateFields::Get(std::size_t index) const {
  const Field& kept = fields_[index];
  DynaParameterField field = {.text = texts_[kept.text],
                              .type = kept.type,
                              .target = kept.target,
                              .include_id = kept.include_id,
                              .line_number = kept.line_number,
                              .path = texts_[kept.path],
                              .label = std::string(Label(kept))};
  if (kept.use != kNone) {
    const Use& use = uses_[kept.use];
    // The link's include comes from the field, as `Add` keeps no separate one.
    field.use = ParameterUse{.entity_id = use.entity_id,
                             .include_id = kept.include_id,
                             .entity_type = use.entity_type,
                             .entity_sub_type = use.entity_sub_type,
                             .attribute_name = Symbol(texts_[use.attribute_name]),
                             .attribute_id = use.attribute_id,
                             .index = use.index};
  }
  if (kept.record != kNone) field.record = records_[kept.record];
  return field;
}

// `texts_` and `numbers_` are left alone, so the numbers held by the remaining fields stay valid.
void DynaLateFields::Truncate(std::size_t count) {
  if (count >= size_) return;
  // The side stores grow with the fields, so the first field dropped says where they end.
  std::size_t uses = uses_.size();
  std::size_t records = records_.size();
  const Field* labelled = nullptr;
  // Going backwards, the last assignment comes from the earliest dropped field. If dropped fields
  // 3 and 4 hold links 7 and 8, `uses` ends at 7 and links 0 to 6 stay.
  for (std::size_t i = size_; i-- > count;) {
    if (fields_[i].use != kNone) uses = fields_[i].use;
    if (fields_[i].record != kNone) records = fields_[i].record;
    if (fields_[i].label_size != 0) labelled = &fields_[i];
  }
  uses_.resize(uses);
  records_.resize(records);
  // Without a labelled field among those dropped, the pages hold only labels still in use.
  if (labelled) {
    label_pages_.resize(labelled->label_page + 1);
    label_pages_.back().resize(labelled->label_offset);
  }
  fields_.resize(count);
  size_ = count;
}

void DynaLateFields::Clear() {
  fields_.clear();
  size_ = 0;
  uses_.clear();
  records_.clear();
  label_pages_.clear();
  // The keys of `numbers_` view these texts, so both are emptied together.
  texts_.clear();
  numbers_.clear();
}

}  // namespace quarion
