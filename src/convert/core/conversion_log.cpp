/*
 * Keeps a two-way record between converted entities and the source entities they came from. Add
 * appends an entry whose sources form one run in a shared array, and chains the entry to each
 * valid source, so that lookups work from either side. An entry is known by its place, which stays
 * fixed: Remove blanks the entry instead of erasing it, and walks over entries skip the blanks.
 * Targets are found by their made number first, then by object pointer, then by keyword and id.
 */
#include "convert/core/conversion_log.hpp"

#include <algorithm>

#include "reader/instance/pre_object.hpp"

namespace quarion::sdiD2Q {

// Keeps a pointer to the source view, so the view must outlive the log.
ConversionLog::ConversionLog(const sdi::ModelViewRead& sources)
    : source_view_(&sources), placed_sources_(sources.GetReadOrderCount()) {
  // A conversion makes an entity or two of each instance and logs most of them: room for twice as
  // many spares the copies of growing by doubling, and what is never written is never touched.
  const size_t room = 2 * size_t{sources.GetReadOrderCount()};
  entries_.reserve(room);
  keys_.reserve(room);
  sources_.reserve(room);
  facts_.reserve(room);
  links_.reserve(room);
  made_entries_.reserve(room);
  // Slot 0 is reserved, because a read order of 0 means that an entity has no number.
  made_entries_.push_back(kNone);
}

// Gives the entity the index of its own slot in made_entries_, so that a later lookup is an array
// access rather than a hash search. When the numbers run out the entity stays at 0, and Add files
// it in by_target_ instead.
void ConversionLog::NumberMade(NOXPreObject& made) {
  if (made.GetReadOrder() != 0) return;
  if (made_entries_.empty()) made_entries_.push_back(kNone);
  if (made_entries_.size() == UINT32_MAX) return;
  made.SetReadOrder(static_cast<uint32_t>(made_entries_.size()));
  made_entries_.push_back(kNone);
}

uint32_t ConversionLog::MadePlaceOf(const sdi::EntityRead& target) const {
  const NOXPreObject* instance = target.GetInstance();
  const uint32_t place = instance ? instance->GetReadOrder() : 0;
  // A number beyond the table counts as no number, which keeps callers from indexing past the end.
  return place < made_entries_.size() ? place : 0;
}

ConversionLog::SourceState& ConversionLog::StateOf(sdi::HandleRead source) {
  if (const uint32_t place = PlaceInReading(source); place != 0) {
    if (SourceState* placed = placed_sources_.Take(place, source.object)) return *placed;
  }
  return by_source_[source.object];
}

const ConversionLog::SourceState* ConversionLog::FindState(sdi::HandleRead source) const {
  // Looks in the same two stores as StateOf, in the same order, but creates nothing for an unknown
  // source.
  if (const SourceState* placed = placed_sources_.Find(PlaceInReading(source), source.object))
    return placed;
  const auto found = by_source_.find(source.object);
  return found == by_source_.end() ? nullptr : &found->second;
}

void ConversionLog::Add(const sdi::EntityRead& target, std::span<const sdi::HandleRead> sources) {
  // Sources of another record live in the array that grows here.
  if (!sources.empty() && !sources_.empty() && sources.data() >= sources_.data() &&
      sources.data() < sources_.data() + sources_.size()) {
    // The insert below may reallocate sources_, which would leave the span dangling while it is
    // still being read.
    const std::vector<sdi::HandleRead> copy(sources.begin(), sources.end());
    return Add(target, std::span(copy));
  }
  if (!target) return;
  const auto place = static_cast<uint32_t>(entries_.size());
  const void* object = target.GetHandle().object;
  uint32_t made = MadePlaceOf(target);
  if (made != 0) {
    if (made_entries_[made] != kNone) {
      // The same object is already logged, and its first entry stands. If another object holds the
      // slot, this one goes to by_target_.
      if (HoldsMadePlace(object, made)) return;
      made = 0;
    } else if (!by_target_.empty() && by_target_.contains(object)) {
      // Logged while another held its number, or before the table had it.
      made = 0;
    } else {
      made_entries_[made] = place;
    }
  }
  if (made == 0 && !by_target_.emplace(object, place).second) return;
  // keys_ runs parallel to entries_, so both must grow together, also for targets that by_target_
  // already finds.
  keys_.push_back(NumberedKeyOf(target));
  entries_.push_back({target.GetHandle(), static_cast<uint32_t>(sources_.size()),
                      static_cast<uint32_t>(sources.size()), made});
  sources_.insert(sources_.end(), sources.begin(), sources.end());
  for (const sdi::HandleRead& source : sources) {
    TakeFacts(source);
    TakeMadeUpTitle(target, source);
    // A null source stays in the run but gets no chain, so only SourcesOf and Records show it.
    if (source) Link(source, place);
  }
}

void ConversionLog::TakeMadeUpTitle(const sdi::EntityRead& target, sdi::HandleRead source) const {
  if (!source_view_ || !source) return;
  const NOXPreObject* given = sdi::EntityRead(source_view_, source).GetInstance();
  if (!given || !given->IsTitleMadeUp()) return;
  // The conversion's own entity, which it may mark; null for nodes and elements.
  auto* made = const_cast<NOXPreObject*>(target.GetInstance());
  // Only an entity that still bears the source's title is marked; one that was given its own title
  // is left alone.
  if (made && !made->IsTitleMadeUp() && made->GetTitle() == given->GetTitle()) {
    made->MarkTitleMadeUp();
  }
}

void ConversionLog::TakeFacts(sdi::HandleRead source) {
  if (!source_view_) return;
  // Appended before any early return, so that facts_ keeps the same indices as sources_ even for a
  // source that can't be resolved.
  SourceFacts& facts = facts_.emplace_back();
  const sdi::EntityRead entity(source_view_, source);
  if (!entity) return;
  facts.keyword = &entity.GetKeyword();
  facts.id = entity.GetId();
  facts.line = entity.GetLine();
  facts.include_id = entity.GetIncludeId();
  // A title that the reader made up is none that the deck gives.
  const std::string_view title = entity.ViewName(title_scratch_);
  if (title.empty()) return;
  if (const NOXPreObject* instance = entity.GetInstance(); instance && instance->IsTitleMadeUp()) {
    return;
  }
  constexpr size_t kBlock = size_t{64} << 10;
  // Titles are packed into blocks that never outgrow their capacity. With a capacity of 65536 and
  // 65530 bytes used, a title of 10 bytes opens a new block; a title longer than 65536 gets a
  // block of its own size.
  if (titles_.empty() || titles_.back().size() + title.size() > titles_.back().capacity()) {
    titles_.emplace_back().reserve(std::max(kBlock, title.size()));
  }
  facts.title_block = static_cast<uint32_t>(titles_.size() - 1);
  facts.title_at = static_cast<uint32_t>(titles_.back().size());
  facts.title_size = static_cast<uint32_t>(title.size());
  titles_.back().append(title);
}

void ConversionLog::Link(sdi::HandleRead source, uint32_t place) {
  SourceState& state = StateOf(source);
  // Checking the last link is enough for a source repeated within one Add, since that entry's
  // place is then the newest in the chain.
  if (state.last_link != kNone && links_[state.last_link].place == place) return;
  const auto link = static_cast<uint32_t>(links_.size());
  links_.push_back({place});
  if (state.last_link == kNone) {
    state.first_link = link;
  } else {
    links_[state.last_link].next = link;
  }
  state.last_link = link;
}

// Extends an entry that is already logged; an unknown target, a null source or a source already in
// the run changes nothing.
void ConversionLog::AddSource(const sdi::EntityRead& target, sdi::HandleRead source) {
  const uint32_t place = PlaceOf(target);
  if (place == kNone || !source) return;
  Entry& entry = entries_[place];
  const auto run = std::span(sources_).subspan(entry.first, entry.count);
  if (std::ranges::find(run, source) != run.end()) return;
  // A run can grow in place only at the end of the array. With first 4, count 2 and 9 sources
  // stored, the run is copied to 9 and 10, the new source lands at 11, and first becomes 9.
  if (entry.first + entry.count != sources_.size()) {
    // The run moves to the end, where it can grow; its old place stays unused.
    const auto moved = static_cast<uint32_t>(sources_.size());
    sources_.reserve(sources_.size() + entry.count + 1);
    for (uint32_t each = 0; each < entry.count; ++each)
      sources_.push_back(sources_[entry.first + each]);
    // Without a source view facts_ stays empty, so there is nothing to move along.
    if (source_view_) {
      facts_.reserve(facts_.size() + entry.count + 1);
      for (uint32_t each = 0; each < entry.count; ++each)
        facts_.push_back(facts_[entry.first + each]);
    }
    entry.first = moved;
  }
  sources_.push_back(source);
  TakeFacts(source);
  TakeMadeUpTitle(target, source);
  ++entry.count;
  Link(source, place);
}

uint32_t ConversionLog::PlaceOf(const sdi::EntityRead& target) const {
  const void* object = target.GetHandle().object;
  if (const uint32_t made = MadePlaceOf(target); made != 0 && HoldsMadePlace(object, made)) {
    return made_entries_[made];
  }
  if (!by_target_.empty()) {
    if (const auto found = by_target_.find(object); found != by_target_.end()) return found->second;
  }
  return NamesakeOf(target);
}

// Finds the entry of a different handle with the same keyword and id, for a target that isn't
// logged itself.
uint32_t ConversionLog::NamesakeOf(const sdi::EntityRead& target) const {
  const std::optional<uint64_t> key = KeyOf(target);
  if (!key) return kNone;
  IndexNamesakes();
  const auto found = by_id_and_keyword_.find(*key);
  if (found == by_id_and_keyword_.end()) return kNone;
  // It may have been removed or renumbered since.
  const sdi::HandleRead logged = entries_[found->second].target;
  return logged && logged.GetId(target.GetModelView()) == target.GetId() ? found->second : kNone;
}

// Catches up with the entries added since the last call. The first live entry keeps a key: if
// places 0 and 2 share one, 0 stays unless its target is gone by the time 2 is indexed.
void ConversionLog::IndexNamesakes() const {
  for (; indexed_ < entries_.size(); ++indexed_) {
    const auto [namesake, is_new] = by_id_and_keyword_.try_emplace(keys_[indexed_], indexed_);
    if (!is_new && !entries_[namesake->second].target) namesake->second = indexed_;
  }
}

std::optional<uint64_t> ConversionLog::KeyOf(const sdi::EntityRead& target) const {
  // A keyword without a number was never logged, so no entry can match.
  const auto number = keyword_numbers_.find(target.GetKeyword());
  if (number == keyword_numbers_.end()) return std::nullopt;
  // The keyword number fills the upper 32 bits: number 3 with id 25 gives 12884901913.
  return uint64_t{number->second} << 32 | target.GetId();
}

uint64_t ConversionLog::NumberedKeyOf(const sdi::EntityRead& target) {
  // The test for an empty table makes the first call number its keyword even if that equals the
  // initial last_keyword_.
  const std::string& keyword = target.GetKeyword();
  // A pass makes its entities one keyword after another.
  if (keyword != last_keyword_ || keyword_numbers_.empty()) {
    const auto number =
        keyword_numbers_.try_emplace(keyword, static_cast<uint32_t>(keyword_numbers_.size()));
    last_keyword_ = keyword;
    last_keyword_number_ = number.first->second;
  }
  return uint64_t{last_keyword_number_} << 32 | target.GetId();
}

void ConversionLog::Remove(const sdi::EntityRead& target) {
  const uint32_t place = PlaceOf(target);
  if (place == kNone) return;
  // Indexing before the entry is blanked makes the outcome the same whether or not a lookup came
  // earlier: only entries added after the removal can take over the key.
  IndexNamesakes();
  Entry& entry = entries_[place];
  if (entry.made != 0) {
    made_entries_[entry.made] = kNone;
  } else {
    // Uses the logged object, as the target passed in may be only its namesake.
    by_target_.erase(entry.target.object);
  }
  entry = {};
  ++removed_count_;
}

// Returns live targets in the order they were linked; type 0 accepts every type.
std::vector<sdi::HandleRead> ConversionLog::TargetsOf(sdi::HandleRead source,
                                                      sdi::EntityType type) const {
  std::vector<sdi::HandleRead> targets;
  const SourceState* state = FindState(source);
  if (!state) return targets;
  for (uint32_t link = state->first_link; link != kNone; link = links_[link].next) {
    const sdi::HandleRead target = entries_[links_[link].place].target;
    if (target && (type == 0 || target.type == type)) targets.push_back(target);
  }
  return targets;
}

bool ConversionLog::HasTargets(sdi::HandleRead source) const {
  const SourceState* state = FindState(source);
  if (!state) return false;
  for (uint32_t link = state->first_link; link != kNone; link = links_[link].next) {
    if (entries_[links_[link].place].target.IsValid()) return true;
  }
  return false;
}

ConversionLog::Use ConversionLog::UseOf(sdi::HandleRead source) const {
  const SourceState* found = FindState(source);
  if (!found) return {};
  const SourceState& state = *found;
  // Explicit marks win over the chain. A source that was told about counts as used too, and a live
  // target yields used but not told, even when is_told_unless_used is set.
  if (state.is_used || state.times_told != 0) return {true, state.times_told != 0};
  for (uint32_t link = state.first_link; link != kNone; link = links_[link].next) {
    if (entries_[links_[link].place].target.IsValid()) return {true, false};
  }
  if (state.is_told_unless_used) return {true, true};
  return {};
}

// The span points into sources_, so a later Add or AddSource may invalidate it; the same goes for
// the spans in Records.
std::span<const sdi::HandleRead> ConversionLog::SourcesOf(const sdi::EntityRead& target) const {
  const uint32_t place = PlaceOf(target);
  if (place == kNone) return {};
  return std::span(sources_).subspan(entries_[place].first, entries_[place].count);
}

std::vector<ConversionLog::Record> ConversionLog::Records() const {
  std::vector<Record> kept;
  kept.reserve(entries_.size() - removed_count_);
  for (const Entry& entry : entries_) {
    if (entry.target.IsValid())
      kept.push_back({entry.target, std::span(sources_).subspan(entry.first, entry.count)});
  }
  return kept;
}

}  // namespace quarion::sdiD2Q
