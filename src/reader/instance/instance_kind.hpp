#pragma once

#include <atomic>
#include <cstdint>

#include "reader/instance/symbol.hpp"

namespace quarion {

/// What the instances of one keyword have in common in their header: the keyword under which the
/// descriptor kernel knows them, the keyword of the input format, and what their descriptor gives
/// them (its code, configuration type and id pool). A model holds hundreds of thousands of
/// instances of a few hundred keywords, so each instance keeps one pointer to a kind, and the
/// kinds are made once, like symbols, and never die. Two kinds of the same values are the same
/// object. Threads may share them.
class InstanceKind {
 public:
  InstanceKind(const InstanceKind&) = delete;
  InstanceKind& operator=(const InstanceKind&) = delete;

  /// The kind of no keyword and no descriptor.
  static const InstanceKind* None();
  /// The kind of these keywords, with no descriptor.
  static const InstanceKind* Of(const Symbol& kernel_keyword, const Symbol& input_keyword);

  const Symbol& kernel_keyword() const { return kernel_keyword_; }
  const Symbol& input_keyword() const { return input_keyword_; }
  int descriptor_code() const { return descriptor_code_; }
  uint32_t descriptor_number() const { return descriptor_number_; }
  uint16_t descriptor_short() const { return descriptor_short_; }

  /// The same kind but for the one value.
  const InstanceKind* WithKernelKeyword(const Symbol& keyword) const;
  const InstanceKind* WithInputKeyword(const Symbol& keyword) const;
  /// A reader gives each instance of a keyword the same values, so the kind that this gave last
  /// is tried first.
  const InstanceKind* WithDescriptor(int code, uint32_t number, uint16_t id_pool) const;
  const InstanceKind* WithDescriptorCode(int code) const {
    return WithDescriptor(code, descriptor_number_, descriptor_short_);
  }
  const InstanceKind* WithDescriptorNumber(uint32_t number) const {
    return WithDescriptor(descriptor_code_, number, descriptor_short_);
  }
  const InstanceKind* WithDescriptorShort(uint16_t id_pool) const {
    return WithDescriptor(descriptor_code_, descriptor_number_, id_pool);
  }

 private:
  friend class InstanceKinds;
  InstanceKind(const Symbol& kernel_keyword, const Symbol& input_keyword, int code, uint32_t number,
               uint16_t id_pool)
      : kernel_keyword_(kernel_keyword),
        input_keyword_(input_keyword),
        descriptor_code_(code),
        descriptor_number_(number),
        descriptor_short_(id_pool) {}

  bool Has(const Symbol& kernel_keyword, const Symbol& input_keyword, int code, uint32_t number,
           uint16_t id_pool) const {
    return kernel_keyword_.is(kernel_keyword) && input_keyword_.is(input_keyword) &&
           descriptor_code_ == code && descriptor_number_ == number && descriptor_short_ == id_pool;
  }

  Symbol kernel_keyword_;
  Symbol input_keyword_;
  int descriptor_code_;
  uint32_t descriptor_number_;
  uint16_t descriptor_short_;
  /// The kind that `WithDescriptor` gave last.
  mutable std::atomic<const InstanceKind*> last_with_descriptor_{nullptr};
};

}  // namespace quarion
