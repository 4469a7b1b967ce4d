#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/block/messages/block_messages.hpp"
#include "reader/block/keywords/reading_base.hpp"
#include "reader/cards/read_messages.hpp"
#include "runtime/messages/counted_instances.hpp"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/format.hpp"

namespace quarion {

struct IdOffsets;

/// The keyword reader of a block read session. Includes are the session's business: to this reader
/// "#include" and "#enddata" are keyword lines, and the end of a file is no error in itself.
///
/// Its card reader is a `QuarionBlkDataReader` that defers, and missing ids stay 0. For a keyword:
///
///     reader.SetDeckVersion(version);
///     reader.Attach(&file, include_id);
///     reader.data_reader().BeginKeyword(second_reading);
///     PreObjectPtr instance = reader.ReadKeywordObject(&factory, keyword_text);
///     if (reader.data_reader().IsDeferred()) ...
class QuarionBlkReader final : public KdReadD005X_t {
 public:
  /// Reports into `messages`, which must outlive the reader.
  explicit QuarionBlkReader(zwReaderMessageList& messages, int deck_version = 0);

  void Display(ReadSeverity severity, std::string_view text) override;
  /// A numbered message of the block reader, at the line being read.
  template <class... Arguments>
  void Report(BlockMessage id, MessageLevel level, const Arguments&... arguments) {
    AddReaderMessageAt(messages_, kReaderMessageIdBase + static_cast<std::uint32_t>(id), level,
                       Place(), arguments...);
  }
  /// An error about a field that a keyword's lines may repeat, such as a list of ids: told at the
  /// first line of each `key`, and counted there when the keyword ends (FieldFaultTally).
  /// The key is that of the keyword's cards: the instances of a keyword such as /PART, one card
  /// each, are counted together, and the count names each by `instance_id`, its id in the model,
  /// where it has one.
  /// `counted`, where given, stands for `shown` in the counted message.
  void ReportFieldFault(BlockMessage id, std::string_view key, const std::string& shown,
                        MessageLevel level = MessageLevel::kError, std::uint32_t instance_id = 0,
                        std::string_view counted = {}) {
    field_faults_.Tell(messages_, FullId(id), Place(), Printf("%s %s", KeywordName(), key), shown,
                       level, instance_id, counted);
  }
  /// A warning about data where no field of a card of `keyword` takes it: told at the first card
  /// of the keyword, and counted there (TellFaultCounts), naming each card by `instance_id`, its
  /// instance's id in the model, where it has one.
  void ReportUnexpectedData(ReadText what, std::string_view keyword, const std::string& text,
                            std::uint32_t instance_id = 0);
  /// The error of an instance of `keyword` whose cards end early: told at the first instance of
  /// the keyword, and counted there (TellFaultCounts), as `ReportUnexpectedData` is.
  void ReportIncompleteKeyword(std::string_view keyword, const std::string& text,
                               std::uint32_t instance_id = 0);
  /// Gives the messages told once for the cards of a keyword their counts, and starts again: at
  /// the end of the read.
  void TellFaultCounts();

  /// What a reading of a keyword's cards counted in the tallies, and the places it added to the
  /// instances that their messages name.
  struct ReadingCounts {
    std::vector<RepeatedMessageTally::CountNote> counts;
    std::vector<CountedInstances::Note> places;
  };
  /// Begins a reading of a keyword's cards: what its messages count is noted from here, so that
  /// the reading can be taken back.
  void BeginReading() {
    reading_.counts.clear();
    reading_.places.clear();
  }
  /// Which copy of the file attached last this is, as `MessagePlace::copy` gives it: the counted
  /// messages name each copy's place where the deck reads a file more than once.
  void SetCopy(std::string_view copy) { copy_ = copy; }
  /// What the reading begun last has counted; it holds until `TellFaultCounts`.
  ReadingCounts TakeReadingCounts() { return std::exchange(reading_, {}); }
  /// The resolved offsets of the sub-model whose cards are read, which move their ids once the
  /// deck is read; null outside sub-models. They must outlive the reading.
  void SetIdOffsets(const IdOffsets* offsets) { id_offsets_ = offsets; }
  const IdOffsets* id_offsets() const { return id_offsets_; }
  std::optional<std::string_view> ReadLine(bool follow_end, bool interpret) override;

  bool IsCommentLine(std::string_view line) const override;
  bool IsKeywordLine(std::string_view line) const override;
  std::string_view GetKeywordName(std::string_view keyword_line) const override;
  std::optional<std::string> HandleIncludeLine(std::string_view /*line*/) const override {
    return std::nullopt;
  }

 protected:
  void ReportRefusedId(std::string_view keyword, std::string_view word) override;
  void ReportLaterVersion(std::string_view keyword, const std::string& text) override;
  void ReportUnreadData(std::string_view keyword, const std::string& text) override {
    ReportUnexpectedData(ReadText::kUnreadData, keyword, text);
  }
  void ReportUnreadKeywordWords(std::string_view keyword, const std::string& text) override;

 private:
  MessagePlace Place() const;
  /// Tells `text` at the first instance of `key` that `tally` meets, and counts the others.
  void TellOnce(RepeatedMessageTally& tally, CountedInstances& instances, std::string_view key,
                ReadSeverity severity, const std::string& text, std::uint32_t instance_id = 0);

  /// The keyword line's keyword without the id that ends it, such as /MAT/LAW1.
  std::string_view KeywordName() const;

  zwReaderMessageList& messages_;
  std::string copy_;
  PlacedFieldFaultTally field_faults_{kCountedFieldFaults};
  RepeatedMessageTally unread_data_;
  RepeatedMessageTally unexpected_fields_;
  RepeatedMessageTally incomplete_keywords_;
  RepeatedMessageTally later_versions_;
  /// The instances that each of the four tallies above counts.
  CountedInstances unread_data_places_;
  CountedInstances unexpected_field_places_;
  CountedInstances incomplete_keyword_places_;
  CountedInstances later_version_places_;
  /// What the current reading has counted in the tallies above.
  ReadingCounts reading_;
  const IdOffsets* id_offsets_ = nullptr;
};

}  // namespace quarion
