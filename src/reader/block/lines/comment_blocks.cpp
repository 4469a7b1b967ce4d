/*
 * Recognises comment blocks by the markers on their start lines and gathers their text by kind.
 * DetectCommentBlock gives the syntax that ReadCommentBlock needs to know the end marker and to
 * treat JSON text. The texts stay in the context in the order they were read, and blocks() shows
 * those of one kind.
 */
#include "reader/block/lines/comment_blocks.hpp"

#include "reader/cards/input_file.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// The export kinds have to come first: for a custom export line, DetectCommentBlock stops at the
// first entry of another kind.
constexpr CommentBlockSyntax kSyntaxes[] = {
    {"Vexlor_XML_Export", "Vexlor_XML_Export", CommentBlockKind::kExport},
    {"Vexlor_JSON_Export", "Vexlor_JSON_Export", CommentBlockKind::kExport, /*is_json=*/true},
    {"CONNECTORS_XML_INFO_START", "CONNECTORS_XML_INFO_END", CommentBlockKind::kConnectors},
    {"IDRULES_XML_INFO_START", "IDRULES_XML_INFO_END", CommentBlockKind::kIdRules},
};

struct FormatComment {
  int format_code;
  char character;
};

constexpr FormatComment kFormatComments[] = {{1, '$'},  {2, '*'},  {6, '$'},  {8, '!'},
                                             {9, '$'},  {12, '$'}, {18, '$'}, {20, '#'}};

}  // namespace

const CommentBlockSyntax* DetectCommentBlock(std::string_view line) {
  const bool is_custom = Contains(line, "Vexlor_CUSTOM_Export");
  for (const CommentBlockSyntax& syntax : kSyntaxes) {
    if (is_custom && syntax.kind != CommentBlockKind::kExport) break;
    if (Contains(line, syntax.start_marker)) return &syntax;
  }
  return nullptr;
}

void CommentBlockContext::ReadCommentBlock(const CommentBlockSyntax& syntax, NOXInputFile& file,
                                           std::uint32_t include_id) {
  const IncludeImportMode mode = GetIncludeImportMode();
  if (mode == IncludeImportMode::kSkip && include_id != 0) return;

  std::string text;
  while (const std::optional<std::string_view> line = file.ReadLine()) {
    if (Contains(*line, syntax.end_marker)) break;
    // A whole run of comment characters is stripped: with '$', "$$<a>" gives "<a>".
    const std::string_view content = TrimLeft(*line, {&comment_character_, 1});
    text += syntax.is_json ? Replaced(content, "tqattributes", "<xmlattr>") : std::string(content);
    text += '\n';
  }
  // When includes are merged, the block is filed under id 0 instead of its include's id.
  blocks_[syntax.kind].push_back(
      {mode == IncludeImportMode::kMerge ? 0 : include_id, std::move(text)});
}

// The span holds until another block of that kind is read, which may move the vector's storage. A
// kind without blocks gives an empty span.
std::span<const CommentBlock> CommentBlockContext::blocks(CommentBlockKind kind) const {
  const auto found = blocks_.find(kind);
  return found == blocks_.end() ? std::span<const CommentBlock>() : found->second;
}

std::optional<CommentBlockContext> CreateCommentBlockContext(int format_code) {
  for (const FormatComment& format : kFormatComments) {
    if (format.format_code == format_code) return CommentBlockContext(format.character);
  }
  return std::nullopt;
}

}  // namespace quarion
