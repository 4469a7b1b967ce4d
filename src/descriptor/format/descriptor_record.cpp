/*
 * Builds and searches the attribute table and file formats of one keyword. Adding an attribute
 * keeps the slots, the sorted ikeywords and the names in step, and the look-ups rely on that. A
 * size has to be added before its arrays, or they are not entered among its users.
 */
#include "descriptor/format/descriptor_record.hpp"

#include <algorithm>

#include "descriptor/format/card.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {

struct DescriptorRecord::NameIndex : StringMap<int> {};

DescriptorRecord::DescriptorRecord() : names_(std::make_unique<NameIndex>()) {}
// Defined here, where NameIndex and FileFormat are complete types, as unique_ptr needs to delete
// them.
DescriptorRecord::~DescriptorRecord() = default;

void DescriptorRecord::Add(Attribute attribute) {
  const int ikeyword = attribute.ikeyword;
  // Arrays share one counter and scalars have one for each value type: int, int, array, int get 0,
  // 1, 0, 2.
  attribute.position = attribute.is_array()
                           ? array_count_++
                           : scalar_counts_[static_cast<int>(attribute.value_type)]++;
  names_->try_emplace(attribute.skeyword, ikeyword);

  for (const KdArrayDimension& dimension : attribute.dimensions) {
    Attribute* size = dimension.is_static ? nullptr : Find(dimension.value);
    if (size && size->kind == AttributeKind::kSize && !std::ranges::count(size->users, ikeyword)) {
      size->users.push_back(ikeyword);
    }
  }

  if (Attribute* replaced = Find(ikeyword)) {
    // Keeping the slot leaves `slots_` and `ikeywords_` valid as they are.
    attribute.slot = replaced->slot;
    // A size that is declared again still sizes its arrays.
    if (attribute.kind == AttributeKind::kSize) attribute.users = std::move(replaced->users);
    *replaced = std::move(attribute);
    return;
  }
  attribute.slot = static_cast<int>(attributes_.size());
  attributes_.push_back(std::move(attribute));
  // Must come before the insertion into `ikeywords_`, which raises highest_ikeyword().
  if (ikeyword > highest_ikeyword()) slots_.resize(static_cast<std::size_t>(ikeyword) + 1);
  // The size after push_back is slot + 1, which leaves 0 to mean no attribute.
  slots_[ikeyword] = static_cast<std::uint16_t>(attributes_.size());
  ikeywords_.insert(std::ranges::upper_bound(ikeywords_, ikeyword), ikeyword);
}

int DescriptorRecord::IKeywordOf(std::string_view skeyword) const {
  const auto found = names_->find(skeyword);
  return found == names_->end() ? 0 : found->second;
}

int DescriptorRecord::NextIKeyword(int ikeyword) const {
  const auto next = std::ranges::upper_bound(ikeywords_, ikeyword);
  return next == ikeywords_.end() ? 0 : *next;
}

void DescriptorRecord::AddFormat(int version, FileFormat format) {
  formats_.emplace_back(version, std::make_unique<const FileFormat>(std::move(format)));
}

const FileFormat* DescriptorRecord::FindFormat(int version) const {
  for (const auto& [format_version, format] : formats_) {
    if (format_version == version) return format.get();
  }
  return nullptr;
}

const FileFormat* DescriptorRecord::FindPreviousFormat(int version) const {
  const FileFormat* best = nullptr;
  // Versions below 1 are passed over. The `>=` below lets a later format of an equal version win.
  int best_version = 1;
  for (const auto& [format_version, format] : formats_) {
    if (format_version >= best_version && format_version < version) {
      best = format.get();
      best_version = format_version;
    }
  }
  return best;
}

}  // namespace quarion
