/*
 * Keeps a text inside the object or, from kInline characters on, in a heap array that the object
 * owns. length_ alone tells which storage is live, so length and storage must change together.
 * Construction from text and copying go through Assign, while moving takes over the bytes and
 * empties the source.
 */
#include <cstring>

#include <boost/container_hash/hash.hpp>

#include "quarion/results/short_string.hpp"

namespace quarion::results {

ShortString::ShortString(const char* text) { Assign(text); }

ShortString::ShortString(std::string_view text) { Assign(text); }

ShortString::ShortString(const ShortString& other) { Assign(other.view()); }

ShortString::ShortString(ShortString&& other) noexcept : length_(other.length_) {
  std::memcpy(inline_, other.inline_, kInline);  // the inline bytes or the heap pointer
  // A length below kInline makes the destructor of `other` skip delete[], so a moved array keeps
  // one owner.
  other.length_ = 0;
  other.inline_[0] = '\0';
  other.hash_ = 0;
}

ShortString& ShortString::operator=(const ShortString& other) {
  if (this != &other) Assign(other.view());
  return *this;
}

ShortString& ShortString::operator=(ShortString&& other) noexcept {
  if (this != &other) {
    Release();
    length_ = other.length_;
    std::memcpy(inline_, other.inline_, kInline);
    hash_ = 0;
    other.length_ = 0;
    other.inline_[0] = '\0';
    other.hash_ = 0;
  }
  return *this;
}

ShortString::~ShortString() { Release(); }

void ShortString::Release() {
  if (length_ >= kInline) delete[] heap_;
  length_ = 0;
  inline_[0] = '\0';
  hash_ = 0;
}

void ShortString::Assign(const char* text) {
  Assign(text != nullptr ? std::string_view(text) : std::string_view());
}

void ShortString::Assign(std::string_view text) {
  // The text may lie inside this string.
  char* buffer = nullptr;
  if (text.size() >= kInline) {
    // Allocating before Release keeps the old text intact if new throws.
    buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
  } else {
    char copy[kInline] = {};
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    Release();
    std::memcpy(inline_, copy, kInline);
    length_ = text.size();
    return;
  }
  Release();
  heap_ = buffer;
  length_ = text.size();
}

std::uint64_t ShortString::Hash() const {
  // 0 means not computed yet; an empty text also answers 0.
  if (hash_ == 0 && length_ > 0) {
    std::size_t seed = 0;
    // The cast gives bytes above 127 the same hash whether plain char is signed or not.
    for (const char c : view()) boost::hash_combine(seed, static_cast<signed char>(c));
    hash_ = seed;
  }
  return hash_;
}

std::uint64_t HashShortString(const ShortString& name) { return name.Hash(); }

}  // namespace quarion::results
