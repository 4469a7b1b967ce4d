#pragma once

#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/attribute_tables.hpp"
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
  /// The kernel keyword of the sub-objects that an attribute holds; empty when it holds none. The
  /// text lives for good.
  const std::string& GetSubobjectKeyword(const Attribute& holder) const;
  /// Where the view makes the sub-objects of this kind's instances, next to each other.
  InstanceSlab& SubobjectSlab() const { return subobjects_; }
  /// What the view made last of one keyword of sub-objects of this kind's instances.
  struct MadeSubobjects {
    std::string keyword;
    std::weak_ptr<NOXPreObject> last;
    /// The table sizes that the last one to hold values held when the one after it was made.
    AttributeTables::TableSizes sizes{};
  };
  /// The record of the sub-objects of `keyword`, made on first use. It lives until the next call.
  MadeSubobjects& SubobjectsMade(std::string_view keyword) const;

 private:
  /// A name's length and a word of its bytes: all of them up to eight bytes, the first eight of a
  /// longer name. Most names are told apart by it without a comparison of their texts.
  struct Head {
    uint64_t bytes = 0;
    std::size_t size = 0;
    bool operator==(const Head&) const = default;
  };
  static Head HeadOf(std::string_view name) {
    const auto* text = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t size = name.size();
    const auto load4 = [](const unsigned char* at) {
      uint32_t word;
      std::memcpy(&word, at, sizeof word);
      return uint64_t{word};
    };
    uint64_t bytes = 0;
    if (size >= 8) {
      std::memcpy(&bytes, text, sizeof bytes);
    } else if (size >= 4) {
      bytes = load4(text) | load4(text + size - 4) << 32;
    } else if (size > 0) {
      bytes = text[0] | uint64_t{text[size / 2]} << 8 | uint64_t{text[size - 1]} << 16;
    }
    return {bytes, size};
  }
  /// A name lately asked for. The empty name never takes a slot, so an empty slot never matches.
  struct Recent {
    Head head;
    const NamedField* field = nullptr;
    bool Matches(const Head& other, std::string_view name) const {
      return field && head == other &&
             (other.size <= 8 || std::string_view(field->name).substr(8) == name.substr(8));
    }
  };
  /// The first of the two slots where a name may be kept: a pass that asks for a few names in turn
  /// seldom has three of them meet there.
  static std::size_t RecentSet(const Head& head) {
    // The names of one keyword often differ in one byte only (opt_C, opt_G), so every bit is mixed.
    uint64_t mixed = head.bytes ^ head.size << 56;
    mixed = (mixed ^ mixed >> 33) * 0xff51afd7ed558ccd;
    mixed = (mixed ^ mixed >> 33) * 0xc4ceb9fe1a85ec53;
    return (mixed ^ mixed >> 33) & (kRecentSlots - 2);
  }

  static constexpr int kRecentBits = 6;
  static constexpr std::size_t kRecentSlots = std::size_t{1} << kRecentBits;

  const KdDescriptor_t& descriptor_;
  /// The records never move, so the map and the recent slots point at them.
  mutable std::deque<NamedField> fields_;
  mutable NameMap<const NamedField*> by_name_;
  mutable std::array<Recent, kRecentSlots> recent_{};
  mutable InstanceSlab subobjects_;
  /// By holder: a descriptor's sub-object keyword is asked for each instance that makes one.
  mutable boost::unordered_flat_map<int, Symbol> subobject_keywords_;
  /// Few kinds make sub-objects of more than one keyword.
  mutable std::vector<MadeSubobjects> made_subobjects_;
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
  /// A reference to an entity of the kernel type `category`, with id 0: what
  /// `ObjectRef::ById(kdTypeName(category), 0)` gives, with the type's name interned once.
  const ObjectRef& ReferenceTo(int category);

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
  boost::unordered_flat_map<int, ObjectRef> references_;
  boost::unordered_flat_map<const KdDescriptor_t*, std::unique_ptr<KeywordSchema>> by_descriptor_;
  StringMap<const KeywordSchema*> by_kernel_keyword_;
  // An instance's keywords are symbols, so their addresses serve as keys.
  boost::unordered_flat_map<const std::string*, const KeywordSchema*> by_kernel_symbol_;
  boost::unordered_flat_map<const std::string*, InputKeyword> by_input_symbol_;
};

}  // namespace quarion::sdi
