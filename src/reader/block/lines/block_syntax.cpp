/*
 * Sorts the lines of a block deck into comments, keyword lines and comma-separated ones, with
 * "#include" and "#enddata" counted as keyword lines despite their '#', and looks up keyword names
 * by a shared beginning.
 */
#include "reader/block/lines/block_syntax.hpp"

#include <algorithm>

namespace quarion {
namespace {

bool IsDirective(std::string_view line) {
  return StartsWithIgnoringCase(line, "#include") || StartsWithIgnoringCase(line, "#enddata");
}

}  // namespace

bool NOXQuarionSyntaxInfos::IsCommentLine(std::string_view line) const {
  return line.starts_with('$') || (line.starts_with('#') && !IsDirective(line));
}

bool NOXQuarionSyntaxInfos::IsFreeFormatLine(std::string_view line) const {
  return !line.starts_with('$') && line.find(',') != std::string_view::npos;
}

bool NOXQuarionSyntaxInfos::IsKeywordLine(std::string_view line) const {
  return line.starts_with('/') || (line.starts_with('#') && IsDirective(line));
}

std::optional<std::string_view> NOXQuarionInfos::FindKeyword(std::string_view name) const {
  if (const auto exact = keywords_.find(name); exact != keywords_.end()) return *exact;
  const auto agrees = [name](std::string_view keyword) {
    return keyword.starts_with(name) || name.starts_with(keyword);
  };
  // With MAT and NODE in the set, "MATERIAL" finds MAT. Two candidates give nothing, rather than
  // the first of them. The returned view points into the set and lasts no longer than its entry.
  if (std::ranges::count_if(keywords_, agrees) != 1) return std::nullopt;
  return *std::ranges::find_if(keywords_, agrees);
}

}  // namespace quarion
