#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/messages/instance_roll.hpp"
#include "runtime/messages/reader_messages.hpp"

// A message told once for many instances alike gives their count; these name them as well, so
// that an analyst finds each without searching the deck and its includes.

namespace quarion {

/// The instances behind the counted messages of one `RepeatedMessageTally`, by the tally's keys:
/// each key's roll, and the record that tells its first instance. Once the tally has given that
/// record its count, the roll's sentence follows it: the ids of the first twenty in the deck's
/// order (their lines where they have none, the file where it is another), and how many more.
class CountedInstances {
 public:
  /// An instance of `key`, as the tally meets it: its card's place, the id of its keyword
  /// instance (0 for one that has none, which its line then names), and what it names that the
  /// message is about, such as the id of a missing material ("/MAT 9"), or nothing.
  void Add(std::string_view key, const MessagePlace& place, std::uint32_t id = 0,
           std::string_view detail = {});
  /// `told` tells the first instance of `key`, as the tally's `Keep` was given it.
  void Keep(std::string_view key, const zwReaderMessage& told);
  /// Whether `key` has met no instance yet.
  bool IsNew(std::string_view key) const { return !rolls_.contains(key); }

  /// Has `finish` (the tally's `Finish`) give the kept records their counts, appends to each the
  /// places of its instances, and starts again.
  template <class TallyFinish>
  void Finish(zwReaderMessageList& list, TallyFinish finish) {
    const std::vector<std::pair<std::size_t, const Roll*>> told = FindRecords(list);
    finish();
    AppendTo(list, told);
    rolls_.clear();
  }

 private:
  struct Roll {
    std::uint32_t id = 0;
    SharedText file_name;
    std::uint32_t line = 0;
    SharedText text;
    bool kept = false;
    /// Some instance is named by its id: the sentence says what they are, not only where.
    bool has_ids = false;
    /// The place of the last instance without an id: several on one line stand there once.
    std::string last_file;
    std::uint32_t last_line = 0;
    InstanceRoll instances;
  };
  /// The records of the rolls of more than one instance, before their texts change.
  std::vector<std::pair<std::size_t, const Roll*>> FindRecords(
      const zwReaderMessageList& list) const;
  static void AppendTo(zwReaderMessageList& list,
                       std::span<const std::pair<std::size_t, const Roll*>> told);

  std::map<std::string, Roll, std::less<>> rolls_;
};

/// A `FieldFaultTally` whose counted messages name the lines of the faults they count.
class PlacedFieldFaultTally {
 public:
  explicit PlacedFieldFaultTally(std::span<const RepeatedMessageTally::CountedId> counted)
      : faults_(counted) {}

  /// As `FieldFaultTally::Tell`; `instance_id` names the fault's keyword instance where it is
  /// known, else its line does.
  void Tell(zwReaderMessageList& list, std::uint32_t id, const MessagePlace& place,
            std::string_view key, const std::string& shown,
            MessageLevel level = MessageLevel::kError, std::uint32_t instance_id = 0);
  void Finish(zwReaderMessageList& list) {
    instances_.Finish(list, [this, &list] { faults_.Finish(list); });
  }
  RepeatedMessageTally& tally() { return faults_.tally(); }

 private:
  FieldFaultTally faults_;
  CountedInstances instances_;
};

}  // namespace quarion
