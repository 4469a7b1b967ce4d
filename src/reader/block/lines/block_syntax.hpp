#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "reader/cards/input_infos.hpp"
#include "reader/cards/syntax_infos.hpp"

namespace quarion {

/// The lines of a block deck as the card reader sees them. "#include" and "#enddata" end a keyword
/// like a keyword line does. A card line that holds a comma has its fields separated by commas,
/// as the node and element cards have; a card of one text field keeps its commas all the same.
class NOXQuarionSyntaxInfos final : public ISyntaxInfos {
 public:
  bool IsCommentLine(std::string_view line) const override;
  bool IsKeywordLine(std::string_view line) const override;
  bool IsFreeFormatLine(std::string_view line) const override;
};

/// The directive words and keyword names of one version of the block format.
class NOXQuarionInfos final : public InputInfos {
 public:
  using Keywords = std::set<std::string, std::less<>>;

  explicit NOXQuarionInfos(int deck_version, Keywords keywords = {})
      : deck_version_(deck_version), keywords_(std::move(keywords)) {}

  int deck_version() const { return deck_version_; }
  const Keywords& GetKeywordSet() const { return keywords_; }

  /// The keyword of that name, else the only one that begins the name or begins with it.
  std::optional<std::string_view> FindKeyword(std::string_view name) const;

  std::string_view GetSubmodelKeyword() const override { return "/SUBMODEL"; }
  std::string_view GetEndSubmodelKeyword() const override { return "/ENDSUB"; }
  std::string_view GetKeyKeyword() const override { return "KEY"; }
  std::string_view GetIncludeKeyword() const override { return "#include"; }
  std::string_view GetEndDataKeyword() const override { return "#enddata"; }
  bool IsEndLine(std::string_view text) const override { return text.starts_with("END"); }

 private:
  int deck_version_;
  Keywords keywords_;
};

}  // namespace quarion
