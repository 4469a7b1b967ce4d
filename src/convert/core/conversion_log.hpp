#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "convert/core/read_order_table.hpp"
#include "runtime/text/name_map.hpp"
#include "sdi/entity.hpp"

namespace quarion {
class NOXPreObject;
}

namespace quarion::sdiD2Q {

/// Which block entity was made from which LS-DYNA entities, in the order of creation. The handles
/// are good as long as their views. A conversion logs an entry or two for every entity it makes,
/// so the tables are flat, and the sources of all records share one array. What is known of a
/// source lies by its place in the order of reading where the view of the sources gives one, and
/// is keyed by address otherwise; a target's record lies by its number of making where the
/// conversion gave it one (`NumberMade`) and no other record holds it, and is keyed by address
/// otherwise. A log made with the view of its sources also keeps what the keyword mapping gives of
/// each source it takes in (`SourceFacts`).
class ConversionLog {
 public:
  ConversionLog() = default;
  /// Every source handle given is null or one of `sources`, which outlives the log and whose
  /// keyword instances as read it reserves room for once, with as much for what is made of them.
  explicit ConversionLog(const sdi::ModelViewRead& sources);

  /// Gives a keyword instance that the conversion has just made the next number of making, which
  /// the instance keeps as its place in the order in which its model got it. A number is given
  /// once: an instance that has a place already keeps it.
  void NumberMade(NOXPreObject& made);

  struct Record {
    sdi::HandleRead target;
    /// May be empty, and may hold null handles. Good until the log changes.
    std::span<const sdi::HandleRead> sources;
  };

  /// The first record of a target wins.
  void Add(const sdi::EntityRead& target, std::span<const sdi::HandleRead> sources);
  void Add(const sdi::EntityRead& target, std::initializer_list<sdi::HandleRead> sources) {
    Add(target, std::span(sources.begin(), sources.size()));
  }
  void Remove(const sdi::EntityRead& target);
  /// Adds a source to the record of a target that is logged already: another instance that went
  /// into it. Nothing for a target without a record.
  void AddSource(const sdi::EntityRead& target, sdi::HandleRead source);

  /// What was made from `source`: all of it, or the entities of one type.
  std::vector<sdi::HandleRead> TargetsOf(sdi::HandleRead source, sdi::EntityType type = 0) const;
  /// Whether anything that is still there was made from `source`: `TargetsOf` is not empty.
  bool HasTargets(sdi::HandleRead source) const;
  /// What `target` was made from, or else the first entity logged under its keyword and id. Good
  /// until the log changes.
  std::span<const sdi::HandleRead> SourcesOf(const sdi::EntityRead& target) const;

  /// The records whose target is still there, in the order of creation. Good until the log
  /// changes.
  std::vector<Record> Records() const;

  /// What the keyword mapping gives of a source, as the source stood when the log took it in: the
  /// pass that logs a source has just read it, where the mapping, at the end, would read every
  /// source once more long after it left the cache. Sources do not change during a conversion.
  struct SourceFacts {
    /// As read, options included; null for a null source and for one that the view lacks.
    const std::string* keyword = nullptr;
    /// Where the log keeps the title: see `TitleOf`.
    uint32_t title_block = 0;
    uint32_t title_at = 0;
    uint32_t title_size = 0;
    uint32_t id = 0;
    /// Of its first card in the file of its include; 0 for none.
    uint32_t line = 0;
    uint32_t include_id = 0;
  };
  /// A record as `Records` gives it, with the facts of its sources.
  struct PlacedRecord {
    /// Null once removed.
    sdi::HandleRead target;
    std::span<const sdi::HandleRead> sources;
    /// One for each source where the log was made with the view of its sources; empty otherwise.
    std::span<const SourceFacts> facts;
  };
  /// The view that every source belongs to; null for a log made without one.
  const sdi::ModelViewRead* source_view() const { return source_view_; }
  /// How many records were logged, removed ones included: the places of `RecordAt`, in the order
  /// of creation.
  size_t PlaceCount() const { return entries_.size(); }
  /// At most as many sources as the records that are still there hold.
  size_t SourceCount() const { return sources_.size(); }
  std::string_view TitleOf(const SourceFacts& facts) const {
    if (facts.title_size == 0) return {};
    return std::string_view(titles_[facts.title_block]).substr(facts.title_at, facts.title_size);
  }
  /// Good until the log changes.
  PlacedRecord RecordAt(size_t place) const {
    const Entry& entry = entries_[place];
    return {entry.target, std::span(sources_).subspan(entry.first, entry.count),
            facts_.empty() ? std::span<const SourceFacts>()
                           : std::span(facts_).subspan(entry.first, entry.count)};
  }

  /// Notes that a pass took `source` into what it made without a record of its own: folded into
  /// another entity, or read for a setting.
  void MarkUsed(sdi::HandleRead source) {
    if (source) StateOf(source).is_used = true;
  }
  /// Notes that a pass told that `source`, as a whole, was not converted.
  void MarkTold(sdi::HandleRead source) {
    if (source) ++StateOf(source).times_told;
  }
  /// Takes back one `MarkTold`, which the message told later gives again.
  void UnmarkTold(sdi::HandleRead source) {
    if (source && StateOf(source).times_told != 0) --StateOf(source).times_told;
  }
  /// Notes that a pass told that `source` made nothing for one of the entities that name it: where
  /// nothing else is made from it and no pass marks it used, it was told as a whole.
  void MarkToldUnlessUsed(sdi::HandleRead source) {
    if (source) StateOf(source).is_told_unless_used = true;
  }
  /// Whether anything was made from `source`, or it was marked used or told.
  bool IsUsed(sdi::HandleRead source) const { return UseOf(source).is_used; }
  /// Both questions of a source at once, for a walk that asks them of every one.
  struct Use {
    /// As `IsUsed`.
    bool is_used = false;
    /// As `IsTold`, or told for some of what names it and used by none.
    bool is_told = false;
  };
  Use UseOf(sdi::HandleRead source) const;
  bool IsTold(sdi::HandleRead source) const { return TimesTold(source) != 0; }
  /// How many messages told that `source` was not converted: one is enough.
  size_t TimesTold(sdi::HandleRead source) const {
    const SourceState* state = FindState(source);
    return state ? state->times_told : 0;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  /// A removed entry stays, without a target.
  struct Entry {
    sdi::HandleRead target;
    /// Its run in `sources_`.
    uint32_t first = 0;
    uint32_t count = 0;
    /// The place in `made_entries_` that the target holds; 0 for one in `by_target_`.
    uint32_t made = 0;
  };
  /// One place in the chain of the records that a source went into, in the order of creation.
  struct Link {
    uint32_t place;
    uint32_t next = kNone;
  };
  /// All the log knows of one source.
  struct SourceState {
    uint32_t first_link = kNone;
    uint32_t last_link = kNone;
    uint32_t times_told = 0;
    bool is_used = false;
    bool is_told_unless_used = false;
  };
  uint32_t PlaceOf(const sdi::EntityRead& target) const;
  /// The target's number of making, where the table by that number has a place for it; 0
  /// otherwise.
  uint32_t MadePlaceOf(const sdi::EntityRead& target) const;
  /// Whether the entity's record holds the place `made` of `made_entries_`.
  bool HoldsMadePlace(const void* object, uint32_t made) const {
    const uint32_t entry = made_entries_[made];
    return entry != kNone && entries_[entry].target.object == object;
  }
  /// The entry of the first target logged under `target`'s keyword and id, as they were when it
  /// was logged, replaced by a later namesake while removed; kNone for none.
  uint32_t NamesakeOf(const sdi::EntityRead& target) const;
  /// Brings `by_id_and_keyword_` up to the last entry. It must be before a removal, so that each
  /// entry is indexed as the log stood when it was added.
  void IndexNamesakes() const;
  /// The key of a target's id under its keyword, the keyword as the number it was given when first
  /// logged; none for a keyword never logged.
  std::optional<uint64_t> KeyOf(const sdi::EntityRead& target) const;
  /// The same, numbering a new keyword.
  uint64_t NumberedKeyOf(const sdi::EntityRead& target);
  void Link(sdi::HandleRead source, uint32_t place);
  /// Appends the facts of `source` to `facts_`, where the log keeps them.
  void TakeFacts(sdi::HandleRead source);
  /// Marks the title of `target` as made up where it is the title that the reader made up for
  /// `source`: the target keeps what the deck gives, which is no title.
  void TakeMadeUpTitle(const sdi::EntityRead& target, sdi::HandleRead source) const;
  /// That of a source, made on first meeting.
  SourceState& StateOf(sdi::HandleRead source);
  /// Null for a source the log knows nothing of.
  const SourceState* FindState(sdi::HandleRead source) const;
  /// The source's place in the order of reading, where the table by place has one for it.
  uint32_t PlaceInReading(sdi::HandleRead source) const {
    const uint32_t place = source_view_ ? source_view_->GetReadOrder(source) : 0;
    return placed_sources_.Holds(place) ? place : 0;
  }

  std::vector<Entry> entries_;
  /// By entry: the key of the target's keyword and id when it was logged.
  std::vector<uint64_t> keys_;
  uint32_t removed_count_ = 0;
  std::vector<sdi::HandleRead> sources_;
  /// By place in `sources_`, where the log has the view of its sources; empty otherwise.
  std::vector<SourceFacts> facts_;
  /// The titles of `facts_`, in blocks of 64 KiB, a longer one in a block of its own.
  std::vector<std::string> titles_;
  std::string title_scratch_;
  std::vector<struct Link> links_;
  /// By number of making, the entry of the target that holds the number, kNone while none does;
  /// place 0 is none. A pass logs what it makes as it makes it, so the table is filled and read
  /// nearly in order, where one keyed by address is probed at random, a miss for every record at a
  /// model's size that outgrows the cache. A target whose number another holds, or that has none,
  /// is in `by_target_`.
  std::vector<uint32_t> made_entries_;
  boost::unordered_flat_map<const void*, uint32_t> by_target_;
  const sdi::ModelViewRead* source_view_ = nullptr;
  /// By the place of a keyword instance in the order of reading: the state of the instance that
  /// first took the place, the states of one keyword side by side. Passes walk a keyword's
  /// instances in order, so the table is read nearly in order where one keyed by address is probed
  /// at random, a miss for every source at a model's size that outgrows the cache. Every other
  /// source is in `by_source_`.
  ReadOrderTable<SourceState> placed_sources_;
  boost::unordered_flat_map<const void*, SourceState> by_source_;
  /// Entries by `keys_`, for targets that the log does not know by their object: indexed only when
  /// one is asked for or an entry is removed, the entries before `indexed_` so far.
  mutable boost::unordered_flat_map<uint64_t, uint32_t> by_id_and_keyword_;
  mutable uint32_t indexed_ = 0;
  /// A conversion makes entities of a few hundred keywords at most.
  NameMap<uint32_t> keyword_numbers_;
  /// The keyword numbered last, and its number.
  std::string last_keyword_;
  uint32_t last_keyword_number_ = 0;
};

}  // namespace quarion::sdiD2Q
