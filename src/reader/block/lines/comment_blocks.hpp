#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pre-processors keep data of their own in blocks of comment lines. It is no model data, but its
// lines must not be taken for cards or for the comment of the next keyword.

namespace quarion {

class NOXInputFile;

enum class CommentBlockKind { kIdRules = 0, kConnectors = 50, kExport = 62 };

struct CommentBlockSyntax {
  std::string_view start_marker;
  std::string_view end_marker;
  CommentBlockKind kind;
  bool is_json = false;
};

struct CommentBlock {
  std::uint32_t include_id = 0;
  /// The lines between the markers, without their comment characters.
  std::string text;
};

/// The kind of block that a line starts; null if it starts none that can be read.
const CommentBlockSyntax* DetectCommentBlock(std::string_view line);

/// The structured comment blocks of one read.
class CommentBlockContext {
 public:
  /// `comment_character` is the one that the deck's format puts before each line of a block.
  explicit CommentBlockContext(char comment_character) : comment_character_(comment_character) {}

  /// Reads on from the block's start line to its end line, or to the end of the file, and keeps
  /// the text. While includes are being skipped, a block in an include is left unread.
  void ReadCommentBlock(const CommentBlockSyntax& syntax, NOXInputFile& file,
                        std::uint32_t include_id);

  std::span<const CommentBlock> blocks(CommentBlockKind kind) const;

 private:
  char comment_character_;
  std::map<CommentBlockKind, std::vector<CommentBlock>> blocks_;
};

/// The context for a solver's format code; nothing for a format without comment blocks.
std::optional<CommentBlockContext> CreateCommentBlockContext(int format_code);

}  // namespace quarion
