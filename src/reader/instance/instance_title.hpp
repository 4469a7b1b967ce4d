#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quarion {

/// The title of a keyword instance, byte for byte. Models hold hundreds of thousands of instances
/// and most titles are short ("PART_17", "MAT_PIECEWISE_LINEAR_PLASTICITY_1234"), so a title of up
/// to `kInline` bytes lies inside the object: making, copying and freeing an instance then touch
/// no other memory. A longer title has a block of its own.
///
/// The text is not terminated by a NUL. A view of it lives until the next assignment or the end of
/// the title.
class InstanceTitle {
 public:
  static constexpr std::size_t kInline = 39;

  InstanceTitle() noexcept { SetInlineSize(0); }
  explicit InstanceTitle(std::string_view text) : InstanceTitle() { Assign(text); }
  InstanceTitle(const InstanceTitle& other) : InstanceTitle() { Assign(other.view()); }
  InstanceTitle(InstanceTitle&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.SetInlineSize(0);
  }
  InstanceTitle& operator=(const InstanceTitle& other) {
    Assign(other.view());
    return *this;
  }
  InstanceTitle& operator=(InstanceTitle&& other) noexcept {
    if (this != &other) {
      FreeBlock();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.SetInlineSize(0);
    }
    return *this;
  }
  InstanceTitle& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ~InstanceTitle() { FreeBlock(); }

  /// Takes a copy of `text`, which may be a view of this very title.
  void Assign(std::string_view text);

  std::string_view view() const noexcept {
    if (!is_long()) return {bytes_ + kTextAt, InlineSize()};
    const Block block = GetBlock();
    return {block.text, block.size};
  }
  std::size_t size() const noexcept { return is_long() ? GetBlock().size : InlineSize(); }
  bool empty() const noexcept { return size() == 0; }
  /// Whether the text lies in a block of its own.
  bool is_long() const noexcept { return Tag() == kLong; }

 private:
  /// A long text: its block and its size.
  struct Block {
    char* text;
    std::size_t size;
  };
  /// The first byte tells the size of an inline text, or `kLong`, and the text follows it: a read of
  /// a short title touches the bytes at the start of the title alone.
  static constexpr std::size_t kTagAt = 0;
  static constexpr std::size_t kTextAt = 1;
  static constexpr std::size_t kBlockAt = 8;
  static constexpr unsigned char kLong = 0xff;
  static_assert(kInline < kLong && kBlockAt + sizeof(Block) <= kTextAt + kInline);

  unsigned char Tag() const noexcept { return static_cast<unsigned char>(bytes_[kTagAt]); }
  std::size_t InlineSize() const noexcept { return Tag(); }
  void SetInlineSize(std::size_t size) noexcept { bytes_[kTagAt] = static_cast<char>(size); }
  Block GetBlock() const noexcept {
    Block block;
    std::memcpy(&block, bytes_ + kBlockAt, sizeof block);
    return block;
  }
  void FreeBlock() noexcept {
    if (is_long()) delete[] GetBlock().text;
  }

  char bytes_[kTextAt + kInline];
};

inline void InstanceTitle::Assign(std::string_view text) {
  if (text.size() <= kInline) {
    // The text may lie in this title's own bytes or block: the block goes only once it is copied.
    char* const old = is_long() ? GetBlock().text : nullptr;
    if (!text.empty()) std::memmove(bytes_ + kTextAt, text.data(), text.size());
    SetInlineSize(text.size());
    delete[] old;
    return;
  }
  const Block block{new char[text.size()], text.size()};
  std::memcpy(block.text, text.data(), text.size());
  FreeBlock();
  std::memcpy(bytes_ + kBlockAt, &block, sizeof block);
  bytes_[kTagAt] = static_cast<char>(kLong);
}

}  // namespace quarion
