#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "descriptor/format/attribute.hpp"

namespace quarion {

struct FileFormat;

/// The attribute table and the file formats of one keyword. An attribute is found by ikeyword with
/// two array reads and by name with one hash look-up. Attributes may move while more are added;
/// formats never do.
class DescriptorRecord {
 public:
  DescriptorRecord();
  ~DescriptorRecord();

  int code = -1;

  /// Stores the attribute under its ikeyword, which must be positive, in place of any that is
  /// there. Sets its slot and position, and enters it among the users of its size attributes. A
  /// name that is added again keeps its first ikeyword.
  void Add(Attribute attribute);

  /// Null when the ikeyword has no attribute.
  const Attribute* Find(int ikeyword) const {
    const auto index = static_cast<std::size_t>(ikeyword);
    return index < slots_.size() && slots_[index] != 0 ? &attributes_[slots_[index] - 1] : nullptr;
  }
  Attribute* Find(int ikeyword) {
    return const_cast<Attribute*>(std::as_const(*this).Find(ikeyword));
  }
  /// 0 when the name is unknown.
  int IKeywordOf(std::string_view skeyword) const;

  /// In order of addition.
  std::span<const Attribute> attributes() const { return attributes_; }
  int highest_ikeyword() const { return ikeywords_.empty() ? 0 : ikeywords_.back(); }
  /// The lowest ikeyword above the given one that has an attribute; 0 when there is none.
  int NextIKeyword(int ikeyword) const;

  void AddFormat(int version, FileFormat format);
  /// The first format added for exactly this version, or null.
  const FileFormat* FindFormat(int version) const;
  /// The last format added for the highest version below this one, or null.
  const FileFormat* FindPreviousFormat(int version) const;

  /// Slots are stored in 16 bits, so that the table by ikeyword stays small.
  static constexpr std::size_t kMaxAttributes = UINT16_MAX;

 private:
  struct NameIndex;

  std::vector<Attribute> attributes_;
  std::vector<std::uint16_t> slots_;  // By ikeyword: slot + 1, or 0.
  std::vector<int> ikeywords_;        // Ascending.
  std::unique_ptr<NameIndex> names_;
  std::array<int, kValueTypeCount> scalar_counts_{};
  int array_count_ = 0;
  std::vector<std::pair<int, std::unique_ptr<const FileFormat>>> formats_;
};

}  // namespace quarion
