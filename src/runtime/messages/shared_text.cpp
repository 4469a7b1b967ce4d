/*
 * Stores each non-empty text in one counted heap block, and pools equal texts so that they are
 * held once. Intern probes a hash table slot by slot, and Grow enlarges it. At its limit the pool
 * adds no more texts but still finds those it holds.
 */
#include "runtime/messages/shared_text.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace quarion {

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("A message text is longer than 4 GiB");
  }
  // The header, the characters and a closing zero share one allocation, so Free releases them
  // together.
  void* storage = ::operator new(sizeof(Block) + text.size() + 1);
  block_ = ::new (storage) Block{.count = 1, .size = static_cast<std::uint32_t>(text.size())};
  std::memcpy(block_->chars(), text.data(), text.size());
  block_->chars()[text.size()] = '\0';
}

void SharedText::Free(Block* block) noexcept {
  block->~Block();
  ::operator delete(block);
}

std::string SharedText::Join(std::string_view a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  return joined.append(a).append(b);
}

std::ostream& SharedText::Print(std::ostream& out, std::string_view text) { return out << text; }

SharedText SharedTextPool::Intern(std::string_view text) {
  if (text.empty()) return {};
  // With 8 texts in 16 slots, the next lookup first grows the table to 32. The probe below ends
  // only at a match or an empty slot, so a full table could loop forever.
  if (used_ * 2 >= slots_.size() && used_ < kMostTexts) Grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = std::hash<std::string_view>()(text) & mask;; slot = (slot + 1) & mask) {
    SharedText& held = slots_[slot];
    if (held.empty()) {
      if (used_ >= kMostTexts) return SharedText(text);
      ++used_;
      return held = SharedText(text);
    }
    if (held == text) return held;
  }
}

void SharedTextPool::Grow() {
  std::vector<SharedText> held(std::max<std::size_t>(16, slots_.size() * 2));
  held.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (SharedText& text : held) {
    if (text.empty()) continue;
    // Slots depend on the mask, so every text is placed anew; sizes double from 16, which keeps
    // the mask valid.
    std::size_t slot = std::hash<std::string_view>()(text) & mask;
    while (!slots_[slot].empty()) slot = (slot + 1) & mask;
    slots_[slot] = std::move(text);
  }
}

}  // namespace quarion
