/*
 * Takes keywords apart at their underscores and tests the words one by one. A form test allows
 * only listed words after a base name, a word search looks for one word in the whole name, and the
 * rigid material and particle airbag tests are built from these two.
 */
#include "convert/core/keyword_forms.hpp"

#include <algorithm>

namespace quarion::sdiD2Q {
namespace {

constexpr std::string_view kCommonOptions[] = {"ID", "TITLE", "MPP"};

/// Calls `each` with every word of `text`, split at underscores, until it returns false.
template <typename Each>
bool EveryWord(std::string_view text, Each each) {
  // Empty text passes without a call. A trailing underscore adds no word, so "*PART_" is taken
  // like "*PART", while a doubled one gives an empty word, which no option matches.
  while (!text.empty()) {
    const size_t end = std::min(text.find('_'), text.size());
    if (!each(text.substr(0, end))) return false;
    // The last word has no underscore after it, so end + 1 would pass the end of the view, which
    // remove_prefix must not do.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return true;
}

}  // namespace

bool IsFormOf(std::string_view keyword, std::string_view base,
              std::span<const std::string_view> options) {
  if (!keyword.starts_with(base)) return false;
  std::string_view rest = keyword.substr(base.size());
  if (rest.empty()) return true;
  // The base must end at a word boundary: "*PARTX" is no form of "*PART".
  if (rest.front() != '_') return false;
  rest.remove_prefix(1);
  return EveryWord(rest, [&](std::string_view word) {
    return std::ranges::find(options, word) != options.end() ||
           std::ranges::find(kCommonOptions, word) != std::end(kCommonOptions);
  });
}

bool IsRigidMaterial(std::string_view keyword) {
  return IsFormOf(keyword, "*MAT_RIGID") || IsFormOf(keyword, "*MAT_020");
}

bool IsConvertedParticleAirbag(std::string_view keyword) {
  return IsFormOf(keyword, "*AIRBAG_PARTICLE") && !HasKeywordWord(keyword, "MPP");
}

bool HasKeywordWord(std::string_view keyword, std::string_view word) {
  // The walk stops at the first match, so a walk cut short means that the word was found.
  return !EveryWord(keyword, [&](std::string_view each) { return each != word; });
}

}  // namespace quarion::sdiD2Q
