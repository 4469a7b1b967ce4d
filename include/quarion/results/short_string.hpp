#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quarion::results {

/// The owned name string of every name list of a result file. Names of up to seven characters
/// live inline; longer ones on the heap. It caches its hash, and every change forgets it.
class ShortString {
 public:
  ShortString() = default;
  /// A null text gives the empty string.
  ShortString(const char* text);  // NOLINT: names convert from text as freely as std::string
  explicit ShortString(std::string_view text);
  ShortString(const ShortString& other);
  ShortString(ShortString&& other) noexcept;
  ShortString& operator=(const ShortString& other);
  ShortString& operator=(ShortString&& other) noexcept;
  ~ShortString();

  /// A null text gives the empty string.
  void Assign(const char* text);
  void Assign(std::string_view text);

  /// NUL-terminated; valid until the string changes.
  const char* c_str() const { return length_ < kInline ? inline_ : heap_; }
  std::string_view view() const { return {c_str(), length_}; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  /// The hash of the text, computed once while the text stays unchanged.
  std::uint64_t Hash() const;

  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.view() == b.view();
  }

 private:
  static constexpr std::size_t kInline = 8;

  void Release();

  union {
    char inline_[kInline] = {};
    char* heap_;
  };
  std::size_t length_ = 0;
  mutable std::uint64_t hash_ = 0;
};

using NameList = std::vector<ShortString>;

/// Boost's hash_combine over the characters taken as signed bytes, seeded with 0; the empty name
/// hashes to 0. Keeps the value in the string.
std::uint64_t HashShortString(const ShortString& name);

struct ShortStringHash {
  std::size_t operator()(const ShortString& name) const { return name.Hash(); }
};

}  // namespace quarion::results
