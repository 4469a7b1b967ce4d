#pragma once

#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/attribute_tables.hpp"
#include "runtime/text/name_map.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {
class NOXPreObject;
}

namespace quarion::sdi {

class ModelViewPO;

/// All that a name can mean in one descriptor.
struct NameMeaning {
  bool is_known() const { return attribute || by_default || !alternatives.empty(); }

  /// The attribute of that very name.
  const Attribute* attribute = nullptr;
  /// As a solver name: what it stands for under conditions, and when none of them holds.
  std::span<const SolverNameAlternative> alternatives;
  const Attribute* by_default = nullptr;
};

/// A name that the instances of one keyword are asked for, resolved once for all of them.
struct NamedField {
  std::string name;
  NameMeaning meaning;
  /// The name, ready for the instances' tables.
  AttributeTables::FieldName stored;
  /// Where the last instance of the keyword that held the name kept it: the instances of a
  /// keyword mostly hold their names in the same order.
  mutable AttributeTables::Place last;
};

/// A descriptor, with the names that it has been asked for.
class KeywordSchema {
 public:
  explicit KeywordSchema(const KdDescriptor_t& descriptor) : descriptor_(descriptor) {}

  const KdDescriptor_t& descriptor() const { return descriptor_; }
  NameMeaning Resolve(std::string_view name) const { return Field(name).meaning; }
  /// The name's record, which lives as long as the schema.
  const NamedField& Field(std::string_view name) const;
  /// The attribute that has an identifier; or null.
  const Attribute* FindNumbered(uint32_t identifier) const;
  /// The kernel keyword of the sub-objects that an attribute holds; empty when it holds none.
  std::string GetSubobjectKeyword(const Attribute& holder) const;

 private:
  /// Where a name is kept among the recent ones, from its length and three of its bytes, in which
  /// the names that a pass asks of one kind in turn differ (N1 and N2, SECID and MID).
  static std::size_t RecentSlot(std::string_view name) {
    if (name.empty()) return 0;
    const auto byte = [&](std::size_t at) {
      return uint64_t{static_cast<unsigned char>(name[at])};
    };
    const uint64_t key =
        name.size() | byte(0) << 16 | byte(name.size() / 2) << 24 | byte(name.size() - 1) << 32;
    return (key * 0x9e3779b97f4a7c15) >> (64 - kRecentBits);
  }

  static constexpr int kRecentBits = 6;
  static constexpr std::size_t kRecentSlots = std::size_t{1} << kRecentBits;

  const KdDescriptor_t& descriptor_;
  /// The records never move, so the map and the recent slots point at them.
  mutable std::deque<NamedField> fields_;
  mutable NameMap<const NamedField*> by_name_;
  mutable std::array<const NamedField*, kRecentSlots> recent_{};
};

/// The schemas that a view has needed, one for each descriptor. They live as long as the view.
class KeywordSchemas {
 public:
  explicit KeywordSchemas(const ModelViewPO& view) : view_(view) {}

  /// Both are null where there is no descriptor.
  const KeywordSchema* Of(const NOXPreObject& instance);
  /// What `Of` gives where its kernel keyword was answered before; null otherwise. Unlike `Of`, it
  /// never changes the instance nor reads a descriptor.
  const KeywordSchema* AtHand(const NOXPreObject& instance);
  const KeywordSchema* OfKernelKeyword(std::string_view keyword);
  /// `kdTypeCode` of a kernel type name that is a symbol (an instance's or a reference's type): the
  /// symbol's address stands for its text.
  int TypeCodeOfSymbol(const std::string& type);

 private:
  struct InputKeyword {
    std::string kernel_keyword;
    const KeywordSchema* schema = nullptr;
  };

  const KeywordSchema* OfDescriptor(const KdDescriptor_t* descriptor);
  const KeywordSchema* AdoptInputKeyword(NOXPreObject& instance);

  /// A kernel keyword lately answered and its schema: reads come in runs on an instance, its kind
  /// and the kinds of its sub-objects.
  struct Recent {
    const std::string* keyword = nullptr;
    const KeywordSchema* schema = nullptr;
  };
  static constexpr std::size_t kRecentSlots = 32;
  static std::size_t RecentSlot(const std::string* keyword) {
    const auto place = reinterpret_cast<std::uintptr_t>(keyword);
    return ((place >> 5) ^ (place >> 11)) % kRecentSlots;
  }

  const ModelViewPO& view_;
  std::array<Recent, kRecentSlots> recent_{};
  boost::unordered_flat_map<const std::string*, int> type_codes_;
  boost::unordered_flat_map<const KdDescriptor_t*, std::unique_ptr<KeywordSchema>> by_descriptor_;
  StringMap<const KeywordSchema*> by_kernel_keyword_;
  // An instance's keywords are symbols, so their addresses serve as keys.
  boost::unordered_flat_map<const std::string*, const KeywordSchema*> by_kernel_symbol_;
  boost::unordered_flat_map<const std::string*, InputKeyword> by_input_symbol_;
};

}  // namespace quarion::sdi
