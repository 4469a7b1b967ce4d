/*
 * Holds two independent matchers that must consume both pattern and text completely, and a linear
 * look-up of text pairs. WildcardMatch knows sets and recurses at each run of '*';
 * SimpleWildcardMatch works in a loop and compares '[' as a plain character.
 */
#include "results/core/name_matching.hpp"

#include <cstddef>

namespace quarion::results {
namespace {

/// The set at pattern[p] (just after '['): whether c is in it, and where the pattern goes on.
/// Nothing when the set has no closing ']'.
std::optional<std::pair<bool, std::size_t>> MatchSet(std::string_view pattern, std::size_t p,
                                                     char c) {
  bool negated = false;
  if (p < pattern.size() && pattern[p] == '!') {
    negated = true;
    ++p;
  }
  bool member = false;
  // A ']' in first place is a member and not the end, so "[]a]" holds ']' and 'a'.
  bool first = true;
  signed char previous = 0;
  while (p < pattern.size() && (first || pattern[p] != ']')) {
    const auto here = static_cast<signed char>(pattern[p]);
    // A '-' forms a range only between two ascending characters; elsewhere it is a member itself.
    // "[a-c]" contains 'b', while "[c-a]" contains just 'c', '-' and 'a'.
    if (!first && here == '-' && p + 1 < pattern.size() && pattern[p + 1] != ']' &&
        previous < static_cast<signed char>(pattern[p + 1])) {
      const auto high = static_cast<signed char>(pattern[p + 1]);
      if (static_cast<signed char>(c) >= previous && static_cast<signed char>(c) <= high) {
        member = true;
      }
      previous = high;
      p += 2;
    } else {
      if (here == static_cast<signed char>(c)) member = true;
      previous = here;
      ++p;
    }
    first = false;
  }
  if (p >= pattern.size()) return std::nullopt;
  return std::pair{member != negated, p + 1};
}

bool Match(std::string_view pattern, std::string_view candidate) {
  std::size_t p = 0;
  std::size_t c = 0;
  while (p < pattern.size()) {
    const char token = pattern[p];
    // The whole run is skipped first, so that "**" does not nest one search for a rest inside
    // another.
    if (token == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      if (p == pattern.size()) return true;
      for (std::size_t start = c; start <= candidate.size(); ++start) {
        if (Match(pattern.substr(p), candidate.substr(start))) return true;
      }
      return false;
    }
    if (c == candidate.size()) return false;
    if (token == '?') {
      ++p;
      ++c;
    } else if (token == '[') {
      const auto set = MatchSet(pattern, p + 1, candidate[c]);
      if (!set || !set->first) return false;
      p = set->second;
      ++c;
    } else {
      if (token != candidate[c]) return false;
      ++p;
      ++c;
    }
  }
  return c == candidate.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view candidate) {
  return Match(pattern, candidate);
}

bool SimpleWildcardMatch(std::string_view pattern, std::string_view text) {
  // Iterative, with one back-tracking point: linear in practice and never recursive.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching restarts behind it. For
      // "*ab" over "aab" the try at 0 fails on the second 'a', resume becomes 1 and "ab" fits.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The result points into the vector, so it must not be kept across an Add, which may move the
// entries.
const std::string* KeyValueTable::Find(std::string_view key) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) return &v;
  }
  return nullptr;
}

}  // namespace quarion::results
