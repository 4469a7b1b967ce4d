#pragma once

#include <optional>
#include <string_view>

namespace quarion {

/// What a line that begins with '#' or '$' is to the block reader.
enum class CommentKind {
  kInclude,
  kEndData,
  kStarterHeader,
  kUserCommentsBegin,
  kUserCommentsEnd,
  kFooterBegin,
  kFooterEnd,
  kPlotElementsHeader,
  kPlotElement,
  kStructuredBlock,
  kIncludeInformation,
  kPreprocessorMarker,
  kHeaderComment,
  /// A ruler or a section header, as the writer puts them between keywords.
  kDecoration,
  kPlain,
};

CommentKind ClassifyCommentLine(std::string_view line);

/// Whether the line is a numbered heading such as "#-  3. NODES:".
bool IsSectionHeaderComment(std::string_view line);

/// The versions of the pre-processor and of its template, as a deck's header comments give them.
struct DeckHeaderVersions {
  /// Takes from a header comment what is not known yet.
  void ParseDeckHeaderVersions(std::string_view line);

  /// 0 while unknown.
  int major = 0;
  int minor = 0;
  std::optional<int> template_version;
};

}  // namespace quarion
