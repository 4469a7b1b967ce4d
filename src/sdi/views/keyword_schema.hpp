#pragma once

#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/instance_slab.hpp"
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

/// A descriptor, with the names that it has been asked for.
class KeywordSchema {
 public:
  explicit KeywordSchema(const KdDescriptor_t& descriptor) : descriptor_(descriptor) {}

  const KdDescriptor_t& descriptor() const { return descriptor_; }
  NameMeaning Resolve(std::string_view name) const;
  /// The attribute that has an identifier; or null.
  const Attribute* FindNumbered(uint32_t identifier) const;
  /// The kernel keyword of the sub-objects that an attribute holds; empty when it holds none.
  std::string GetSubobjectKeyword(const Attribute& holder) const;
  /// Where the view makes the sub-objects of this kind's instances, next to each other.
  InstanceSlab& SubobjectSlab() const { return subobjects_; }

 private:
  /// A name lately resolved, kept by value: the map's entries move when it grows.
  struct Recent {
    std::string name;
    NameMeaning meaning;
  };
  /// Where a name is kept among the recent ones, from its length and two of its bytes: the names
  /// that a pass asks of one kind in turn seldom share a place.
  static std::size_t RecentSlot(std::string_view name) {
    if (name.empty()) return 0;
    const auto byte = [](char each) { return std::size_t{static_cast<unsigned char>(each)}; };
    return (name.size() * 7 + byte(name.front()) * 31 + byte(name.back())) % kRecentSlots;
  }

  static constexpr std::size_t kRecentSlots = 16;

  const KdDescriptor_t& descriptor_;
  mutable NameMap<NameMeaning> meanings_;
  mutable std::array<Recent, kRecentSlots> recent_;
  mutable InstanceSlab subobjects_;
};

/// The schemas that a view has needed, one for each descriptor. They live as long as the view.
class KeywordSchemas {
 public:
  explicit KeywordSchemas(const ModelViewPO& view) : view_(view) {}

  /// Both are null where there is no descriptor.
  const KeywordSchema* Of(const NOXPreObject& instance);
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
  static constexpr std::size_t kRecentSlots = 8;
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
