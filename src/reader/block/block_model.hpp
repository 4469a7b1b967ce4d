#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reader/block/mesh/block_mesh.hpp"
#include "reader/block/lines/comment_blocks.hpp"
#include "reader/block/lines/comment_lines.hpp"
#include "reader/block/includes/include_tree.hpp"
#include "reader/cards/card_lines.hpp"
#include "reader/instance/keyword_table.hpp"
#include "reader/instance/kept_lines.hpp"
#include "reader/parameters/block_parameters.hpp"
#include "runtime/messages/reader_messages.hpp"

namespace quarion {

class CFGKernel;

/// A /STATE/STR_FILE. The file's contents are read as an include.
struct StateFileRecord {
  std::uint32_t include_id = 0;
  std::string file_name = {};
  /// The file was read through a temporary, inflated copy.
  bool is_copied = false;
  KeptLines comments = {};
};

/// A keyword that is kept as the text it was, keyword line first.
struct RawKeyword {
  std::uint32_t include_id = 0;
  std::vector<std::string> lines = {};
};

/// A block-format model: everything that one read produced, and all that is added to it later.
/// Nothing of it outlives the object, and its records never move. See read_deck.hpp for making one.
struct BlockModel {
  BlockModel() { ResetParameterHooks(); }
  BlockModel(const BlockModel&) = delete;
  BlockModel& operator=(const BlockModel&) = delete;

  /// Connects the parameters to the include tree and to the message list. During a read, `place`
  /// tells where the reader stands.
  void ResetParameterHooks(std::function<MessagePlace()> place = {});

  BlockMesh mesh;
  /// The keywords that have descriptors. Sub-object keywords hang on their owners.
  KeywordTable keywords;
  tqQuarionParamEvaluationImplHandler parameters;
  IncludeTree include_tree;

  /// The descriptors of the keywords; null when the read failed before they were loaded.
  const CFGKernel* kernel = nullptr;
  /// The solver version for which the model was made.
  int input_version = 0;
  /// False when the read was stopped by an error. What had been read until then is there.
  bool is_complete = true;

  /// Of the main deck. Its version is 0 in a model that was not read.
  BeginCard begin;
  std::string deck_path;
  /// Where relative include names are sought: empty, or ending in a slash.
  std::string deck_directory;
  /// The main deck as the messages name every file, from the folder of relative names on: its
  /// bare name, unless an import has moved that folder.
  std::string DeckName() const {
    return deck_path.starts_with(deck_directory) ? deck_path.substr(deck_directory.size())
                                                 : deck_path;
  }
  /// The file of an include as the messages name it. A sub-model body in the main deck holds the
  /// deck's path as it was opened, which the messages name as they name the deck.
  std::string_view MessageFileOf(std::uint32_t include_id) const {
    const Includefile_Begin* include = include_id ? include_tree.FindInclude(include_id) : nullptr;
    if (include && !include->file_name.empty() && include->file_name != deck_path)
      return include->file_name;
    std::string_view deck = deck_path;
    if (deck.starts_with(deck_directory)) deck.remove_prefix(deck_directory.size());
    return deck;
  }

  /// The line of each card of the keywords, so that a message about a field stands at its card.
  CardLines card_lines;
  std::vector<StateFileRecord> state_files;
  std::vector<RawKeyword> raw_keywords;
  /// The keywords that repeat the id of an earlier one of their kind. They are told, and neither
  /// served nor written: the first of an id is the one that the model keeps.
  KeywordTable::List left_out_keywords;
  /// Cards and keywords that the read told of and that made nothing: node and element cards of a
  /// refused id, and the instances of keywords that are not read.
  std::size_t unread_instances = 0;
  /// What the deck gives that the model lacks: `unread_instances`, `left_out_keywords` and the
  /// nodes and elements that the mesh leaves out.
  std::size_t LeftOutCount();

  /// The comments before a node or element keyword, by the address of its first record.
  std::map<const void*, KeptLines> mesh_comments;
  /// The comments that no keyword followed.
  KeptLines final_comments;
  CommentBlockContext comment_blocks{'#'};
  DeckHeaderVersions header_versions;
};

}  // namespace quarion
