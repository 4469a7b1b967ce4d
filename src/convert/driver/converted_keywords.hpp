#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/keyword_forms.hpp"
#include "descriptor/kernel/cfg_kernel.hpp"

namespace quarion::sdiD2Q {

/// The keywords that one pass converts. A keyword is taken when it begins with one of `families`
/// (and `takes`, if the pass has one, takes it), when one of `forms` takes it, or when `takes`
/// alone does and the pass has no families. A pass that looks at the whole name, where a keyword
/// of another meaning begins the same, says so through `forms` or `takes`.
struct PassKeywords {
  std::string_view pass;
  std::span<const std::string_view> families;
  std::span<const KeywordForm* const> forms;
  bool (*takes)(std::string_view keyword) = nullptr;

  bool Takes(std::string_view keyword) const;
};

/// Every pass with the keywords that it converts: the one list that the driver's report of
/// families without a converter, the table test and the sensitivity check read.
std::span<const PassKeywords> ConvertedKeywords();

/// The pass that converts the keyword; empty when none does. A keyword that only the rules of the
/// configuration map has no pass.
std::string_view PassOf(std::string_view keyword);

/// The keyword names of an LS-DYNA tree that a pass converts, with `*`, in the order of the tree.
std::vector<std::string> ConvertedKeywordNames(const CFGKernel& kernel);

}  // namespace quarion::sdiD2Q
