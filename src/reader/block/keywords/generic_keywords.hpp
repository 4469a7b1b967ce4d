#pragma once

#include <string>
#include <vector>

#include "reader/block/keywords/block_reader.hpp"
#include "reader/block/lines/deck_reader.hpp"
#include "reader/block/keywords/linking.hpp"
#include "reader/instance/kept_lines.hpp"
#include "reader/instance/model_factory.hpp"

namespace quarion {

/// Reads the keywords that have descriptors into instances, and files those in the model.
///
/// A keyword that refers to something not yet known is put off until the whole deck has been seen,
/// and keeps its place among the others of its type. One that took a parameter from around its
/// sub-model is read again if a nearer one of that name follows, and keeps its place among the
/// others.
class GenericKeywordReader {
 public:
  GenericKeywordReader(DeckReader& deck, BlockModel& model);
  ~GenericKeywordReader();

  /// Reads or defers the keyword at the current line and moves on. False, without a message, if no
  /// descriptor serves it.
  bool ReadGenericKeyword();

  /// Reads the deferred keywords, include by include. The deck reader loses its place.
  void ReplayDeferredKeywords();

  /// The keywords that belong to others, for LinkBlockKeywords.
  SubobjectKeywords& subobjects() { return subobjects_; }

 private:
  struct DeferredKeyword {
    /// Without its file, which is opened again.
    BlockInputFile level;
    NOXFilePosition first_card;
    std::string keyword_line;
    KeptLines comments;
    /// What was filed at the first reading, which the second replaces: a sub-model's keyword as it
    /// was read, or an empty placeholder that keeps a deferred keyword's place.
    PreObjectPtr first_reading = {};
    bool is_placeholder = false;
  };

  /// A keyword of a sub-model that has taken values from parameters.
  struct ProvisionalKeyword {
    DeferredKeyword keyword;
    /// How many parameters had been declared.
    std::size_t parameter_count;
    /// Where the messages of its reading are in the message list.
    std::size_t first_message;
    std::size_t end_message;
    /// Where the messages about the lines behind its last card are: a second reading may read them.
    std::size_t first_line_message = 0;
    std::size_t end_line_message = 0;
    /// What its messages counted, to be taken back with them.
    QuarionBlkReader::ReadingCounts counts = {};
  };

  DeferredKeyword Remember(NOXFilePosition first_card, KeptLines comments) const;
  void DeferKeywordsWithHiddenParameters();
  PreObjectPtr ReadInstance(bool second_reading);
  /// Tells each line from the current one to the next keyword, which `instance` has no card for,
  /// and moves past them.
  void PassLinesBehindLastCard(const NOXPreObject& instance);
  void Label(NOXPreObject& instance, KeptLines comments) const;
  void File(PreObjectPtr instance);
  /// Files `instance` where one of the kind of `kind` goes.
  void FileAs(const NOXPreObject& kind, PreObjectPtr instance);
  PreObjectPtr FilePlaceholder(NOXPreObject& first_reading);
  /// Takes out the placeholder of a keyword that is not read again.
  void Abandon(DeferredKeyword& keyword);

  DeckReader& deck_;
  BlockModel& model_;
  QuarionBlkReader reader_;
  KdModelFactory_t factory_;
  std::vector<DeferredKeyword> deferred_;
  std::vector<ProvisionalKeyword> provisional_;
  SubobjectKeywords subobjects_;
  /// The keywords kept as text, each told at its first instance.
  RepeatedMessageTally kept_as_text_;
  CountedInstances kept_as_text_places_;
};

}  // namespace quarion
