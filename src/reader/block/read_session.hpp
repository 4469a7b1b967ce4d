#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "reader/block/lines/deck_reader.hpp"
#include "reader/block/lines/field_reader.hpp"
#include "reader/block/keywords/generic_keywords.hpp"
#include "reader/block/includes/state_file.hpp"
#include "runtime/messages/counted_instances.hpp"

namespace quarion {

/// Gives the model the descriptors of its input version; false, after a message, on failure.
bool LoadBlockProfile(BlockModel& model);

/// One read into a model: of a whole deck, or of one more file. It holds all that is needed only
/// while reading. An error that ends the read is thrown as BlockReadStopped.
class BlockReadSession {
 public:
  explicit BlockReadSession(BlockModel& model);
  ~BlockReadSession();

  /// `path` has forward slashes.
  void ReadDeck(const std::string& path);
  void Import(std::string_view file_name);
  /// Tells `copies` of each copy of an include file that the read enters.
  void NameCopiesIn(FileCopies& copies) { deck_.NameCopiesIn(copies); }

 private:
  enum class Dispatched { kKeyword, kEndKeyword };

  /// False for a deck without any line.
  bool ReadHeader();
  bool FindBeginBehindEngineHeader();
  void SkipEngineSection();
  void ReadLeadingParameters();
  void ReadBegin();

  /// True when the deck's /END was met.
  bool ReadKeywords();
  Dispatched DispatchBlockKeyword();
  int Classify();
  void ReadOtherKeyword();
  void TellUnsupportedKeyword();
  void TellUnsupportedKeywordCounts();
  enum class LinesRead { kPass, kTell };
  void SkipUnsupportedKeyword(LinesRead lines = LinesRead::kPass);

  void FinishBlockRead(std::uint32_t first_include_id);

  BlockModel& model_;
  DeckReader deck_;
  FieldReader fields_;
  StateFileReader state_files_;
  GenericKeywordReader generic_;
  /// The unsupported keywords, each told at its first instance.
  RepeatedMessageTally unsupported_keywords_;
  /// Their instances, which its message names.
  CountedInstances unsupported_keyword_places_;
  /// The obsolete keywords told, each at its first instance.
  std::set<std::string, std::less<>> told_obsolete_;
  /// Nothing has told the version yet, so the first /BEGIN of an imported file does.
  bool awaits_version_ = false;
};

}  // namespace quarion
