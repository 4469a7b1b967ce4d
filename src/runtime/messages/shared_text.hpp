#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Texts that many messages carry alike, held once.

namespace quarion {

/// An immutable text that its copies share: a copy costs a count, not an allocation, so that the
/// title of a catalogue entry or the name of a file is held once however many records carry it.
/// It reads as a `std::string_view`; the empty text holds no storage. A text and its copies belong
/// to one thread, as the message lists do: the count is not atomic.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string_view text);  // A text stands wherever a view of one does.
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}

  SharedText(const SharedText& other) noexcept : block_(other.block_) {
    if (block_ != nullptr) ++block_->count;
  }
  SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedText& operator=(const SharedText& other) noexcept {
    SharedText(other).swap(*this);
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    SharedText(std::move(other)).swap(*this);
    return *this;
  }
  ~SharedText() {
    if (block_ != nullptr && --block_->count == 0) Free(block_);
  }

  std::string_view view() const noexcept {
    return block_ == nullptr ? std::string_view() : std::string_view(block_->chars(), block_->size);
  }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  /// Ends with a null character, also when empty.
  const char* c_str() const noexcept { return block_ == nullptr ? "" : block_->chars(); }
  const char* data() const noexcept { return c_str(); }
  std::size_t size() const noexcept { return block_ == nullptr ? 0 : block_->size; }
  bool empty() const noexcept { return block_ == nullptr; }

  /// Whether the two are one text, not merely equal ones.
  bool IsSameAs(const SharedText& other) const noexcept { return block_ == other.block_; }

  void swap(SharedText& other) noexcept { std::swap(block_, other.block_); }

  // Of two shared texts only: a literal or a string compares as a view, without a copy.
  template <std::same_as<SharedText> Other>
  friend bool operator==(const SharedText& a, const Other& b) noexcept {
    return a.block_ == b.block_ || a.view() == b.view();
  }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }

  /// The text joined with another, as a std::string would be.
  friend std::string operator+(const SharedText& a, std::string_view b) { return Join(a, b); }
  friend std::string operator+(std::string_view a, const SharedText& b) { return Join(a, b); }
  template <std::same_as<SharedText> Other>
  friend std::string operator+(const SharedText& a, const Other& b) {
    return Join(a, b);
  }
  friend std::string operator+(const SharedText& a, char b) { return Join(a, {&b, 1}); }

  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return Print(out, text.view());
  }

 private:
  /// The count and the size, followed by the characters and a null one.
  struct Block {
    std::uint32_t count;
    std::uint32_t size;
    char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
  };
  static void Free(Block* block) noexcept;
  static std::string Join(std::string_view a, std::string_view b);
  static std::ostream& Print(std::ostream& out, std::string_view text);

  Block* block_ = nullptr;
};

/// Hands out one text for each value that it is given, so that the records of a list share their
/// file names and keywords. It keeps a bounded number of texts: past that, a value that it does not
/// hold yet comes back in a text of its own.
class SharedTextPool {
 public:
  SharedText Intern(std::string_view text);

 private:
  static constexpr std::size_t kMostTexts = std::size_t{1} << 14;

  void Grow();

  std::vector<SharedText> slots_;  ///< Open addressing by the text's hash; empty slots are free.
  std::size_t used_ = 0;
};

}  // namespace quarion
