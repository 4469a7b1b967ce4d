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
  struct Roll;
  /// An instance that `Add` named or counted, noted so that the reading it belongs to can be taken
  /// back with the tally's counts.
  struct Note {
    Roll* roll = nullptr;
    /// Where in its roll the instance stands: how many came before it.
    std::size_t ordinal = 0;
  };

  /// An instance of `key`, as the tally meets it: its card's place, the id of its keyword
  /// instance (0 for one that has none, which its line then names), and what it names that the
  /// message is about, such as the id of a missing material ("/MAT 9"), or nothing. Several
  /// instances without an id on one line of one copy of its file stand there once.
  void Add(std::string_view key, const MessagePlace& place, std::uint32_t id = 0,
           std::string_view detail = {});
  /// `told` tells the first instance of `key`, as the tally's `Keep` was given it.
  void Keep(std::string_view key, const zwReaderMessage& told);

  /// Has `finish` (the tally's `Finish`) give the kept records their counts, appends to each the
  /// places of its instances, and starts again.
  template <class TallyFinish>
  void Finish(zwReaderMessageList& list, TallyFinish finish) {
    const std::vector<std::pair<std::size_t, const Roll*>> told = FindRecords(list);
    finish();
    AppendTo(list, told);
    rolls_.clear();
  }

  /// As `RepeatedMessageTally::NoteCountsIn` and `TakeBack`, for the places: the instances of
  /// `notes` leave their rolls, but those of records of `kept_id`.
  void NoteAddsIn(std::vector<Note>* notes) { notes_ = notes; }
  static void TakeBack(std::span<const Note> notes, std::uint32_t kept_id = 0);

  struct Roll {
    struct Named {
      std::uint32_t id = 0;
      std::uint32_t line = 0;
      std::string file;
      std::string detail;
      std::string copy;
      /// A reading taken back had added it.
      bool withdrawn = false;
    };
    std::uint32_t id = 0;
    SharedText file_name;
    std::uint32_t line = 0;
    SharedText text;
    bool kept = false;
    /// The first `InstanceRoll::kNamed` instances, and how many there are in all.
    std::vector<Named> named;
    std::size_t count = 0;
    /// How many were added, taken back ones with them.
    std::size_t added = 0;
    /// The place of the last instance without an id, which a next one on its line shares.
    std::string last_file;
    std::uint32_t last_line = 0;
    std::string last_copy;
  };

 private:
  /// The records of the rolls of more than one instance, before their texts change.
  std::vector<std::pair<std::size_t, const Roll*>> FindRecords(
      const zwReaderMessageList& list) const;
  static void AppendTo(zwReaderMessageList& list,
                       std::span<const std::pair<std::size_t, const Roll*>> told);

  std::map<std::string, Roll, std::less<>> rolls_;
  std::vector<Note>* notes_ = nullptr;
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
            MessageLevel level = MessageLevel::kError, std::uint32_t instance_id = 0,
            std::string_view counted = {});
  void Finish(zwReaderMessageList& list) {
    instances_.Finish(list, [this, &list] { faults_.Finish(list); });
  }
  RepeatedMessageTally& tally() { return faults_.tally(); }
  CountedInstances& instances() { return instances_; }

 private:
  FieldFaultTally faults_;
  CountedInstances instances_;
};

}  // namespace quarion
