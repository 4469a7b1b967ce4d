/*
 * Stores the channels' vectors in a table of three levels, data type, request and component, whose
 * lower levels are created only when needed. Slot walks that table for the other methods. Vectors
 * put into it are announced, and those on abscissa channels queue for an index by value.
 * FindSharedAbscissaVector works off the queue and returns a stored vector equal to a given one,
 * so that channels can share it. Releasing vectors marks the index as stale, and the next search
 * that needs it builds it again.
 */
#include "results/core/vector_file_control.hpp"

#include <algorithm>
#include <cstring>

#include "results/core/registry.hpp"

namespace quarion::results {

// ---- Store -----------------------------------------------------------------------------------

std::shared_ptr<DataVector>* VectorFileControl::Slot(std::uint32_t dt, std::uint32_t req,
                                                     std::uint32_t comp, bool create) {
  // A plain lookup never grows the table and gives null as soon as a level is missing. A slot that
  // is found may still hold no vector.
  if (!create) {
    if (dt >= store_.size() || !store_[dt]) return nullptr;
    RequestLevel& requests = *store_[dt];
    if (req >= requests.size() || !requests[req]) return nullptr;
    ComponentLevel& components = *requests[req];
    return comp < components.size() ? &components[comp] : nullptr;
  }
  // Grows at once to the declared count, so filling channels in turn does not resize each time:
  // with 10 data types, asking for index 2 makes 10 places.
  if (dt >= store_.size()) store_.resize(std::max<std::size_t>(dt + 1, GetNumDataTypes()));
  if (!store_[dt]) store_[dt] = std::make_unique<RequestLevel>();
  RequestLevel& requests = *store_[dt];
  if (req >= requests.size()) requests.resize(std::max<std::size_t>(req + 1, GetNumRequests(dt)));
  if (!requests[req]) requests[req] = std::make_unique<ComponentLevel>();
  ComponentLevel& components = *requests[req];
  // Growing this level moves its slots, so a slot pointer taken earlier for the same request is no
  // longer valid.
  if (comp >= components.size()) {
    components.resize(std::max<std::size_t>(comp + 1, GetNumComponents(dt)));
  }
  return &components[comp];
}

// The width counts only when the vector is created; an existing one comes back in whatever form it
// has. An invalid channel gives null.
DataVector* VectorFileControl::GetOrCreateDataVector(std::uint32_t dt, std::uint32_t req,
                                                     std::uint32_t comp, std::uint32_t width) {
  if (!IsValidChannel(dt, req, comp)) return nullptr;
  std::shared_ptr<DataVector>& slot = *Slot(dt, req, comp, true);
  if (!slot) {
    slot = std::make_shared<DataVector>(width);
    AnnounceVector(ChannelKey(dt, req, comp));
  }
  return slot.get();
}

DataVector* VectorFileControl::GetDataVector(std::uint32_t dt, std::uint32_t req,
                                             std::uint32_t comp) const {
  // Casting const away changes nothing here, because Slot with create set to false only looks.
  auto* self = const_cast<VectorFileControl*>(this);
  const std::shared_ptr<DataVector>* slot = self->Slot(dt, req, comp, false);
  return slot != nullptr ? slot->get() : nullptr;
}

void VectorFileControl::SetDataVector(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                      std::shared_ptr<DataVector> vector) {
  // For an invalid channel the passed vector is simply let go and the store stays as it was.
  if (!IsValidChannel(dt, req, comp)) return;
  *Slot(dt, req, comp, true) = std::move(vector);
  AnnounceVector(ChannelKey(dt, req, comp));
}

// Makes both channels hold the same vector object, so a change through one shows in the other.
// Only the receiving channel is recorded as shared. Returns false, with nothing changed, if the
// source has no vector or the target is not valid.
bool VectorFileControl::ShareDataVector(const ChannelKey& from, const ChannelKey& to) {
  // Going through 16 bits turns a data type of -1 into 65535, not into the largest 32-bit number.
  const auto dt = [](const ChannelKey& k) { return static_cast<std::uint16_t>(k.data_type); };
  const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  std::shared_ptr<DataVector>* source = Slot(dt(from), u(from.request), u(from.component), false);
  if (source == nullptr || !*source || !IsValidChannel(dt(to), u(to.request), u(to.component))) {
    return false;
  }
  // Copied before the target slot is made: if both channels belong to one request, creating the
  // target can resize that level and leave source dangling.
  std::shared_ptr<DataVector> lent = *source;
  *Slot(dt(to), u(to.request), u(to.component), true) = std::move(lent);
  sharedChannels.insert(to);
  AnnounceVector(to);
  return true;
}

// A negative argument means everything at that level and below: (2, -1, 5) releases all of data
// type 2, and a negative dt empties the whole store.
void VectorFileControl::ReleaseDataVectors(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                           bool reopen) {
  // A vector lent to other channels lives on in their slots until the last of them lets go.
  (void)IsFileUnchanged();
  abscissaIndex_.noted = static_cast<std::size_t>(-1);  // index afresh at the next search
  const auto release = [this](std::uint32_t d, std::uint32_t r, ComponentLevel& level,
                              std::int32_t only) {
    // Forgets the shared mark together with the vector, so a channel filled again later does not
    // still count as a borrower.
    for (std::uint32_t c = 0; c < level.size(); ++c) {
      if (only >= 0 && c != static_cast<std::uint32_t>(only)) continue;
      sharedChannels.erase(ChannelKey(d, r, c));
      level[c].reset();
    }
  };
  if (dt >= 0) {
    const auto d = static_cast<std::uint32_t>(dt);
    if (d >= store_.size() || !store_[d]) return;
    RequestLevel& requests = *store_[d];
    if (req >= 0) {
      const auto r = static_cast<std::uint32_t>(req);
      if (r >= requests.size() || !requests[r]) return;
      // Releasing one component empties its slot but keeps the level, while releasing a whole
      // request drops the level too.
      if (comp >= 0) {
        if (static_cast<std::uint32_t>(comp) < requests[r]->size())
          release(d, r, *requests[r], comp);
      } else {
        release(d, r, *requests[r], -1);
        requests[r].reset();
      }
    } else {
      for (std::uint32_t r = 0; r < requests.size(); ++r) {
        if (requests[r]) release(d, r, *requests[r], -1);
      }
      store_[d].reset();
    }
    return;
  }
  sharedChannels.clear();
  store_.clear();
  hasLastAbscissa_ = false;
  if (readerKind == ReaderKind::kLibrary && !destroying_ && reopen) {
    // The registry deletes this object when it holds it: nothing of it may be used after.
    const std::string name = fileName;
    CloseVectorFileControls(subcaseIndex_, name, 1, -1, 1);
  }
}

namespace {

/// Equal vectors (by operator==) hash equally: -0 is taken as 0.
std::uint64_t ValueHash(const DataVector& vector) {
  const std::uint64_t n = vector.Size();
  // Starts from the length, so lists of zeros of different lengths start from different states.
  // Values are hashed as doubles, so a float and a double vector that compare equal also hash
  // equally.
  std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
  for (std::uint64_t i = 0; i < n; ++i) {
    double value = vector.ValueAt(i);
    // The two zeros compare equal but differ in the sign bit, which would otherwise give equal
    // vectors different hashes.
    if (value == 0.0) value = 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    h = (h ^ bits) * 0x100000001B3ull;
    // Multiplication carries only upwards, and doubles often have empty low bits: 1.0 is
    // 0x3FF0000000000000. The shift brings the high bits back down.
    h ^= h >> 31;
  }
  return h;
}

// Store order: data type first, then request, then component.
bool KeyBefore(const ChannelKey& a, const ChannelKey& b) {
  return std::tie(a.data_type, a.request, a.component) <
         std::tie(b.data_type, b.request, b.component);
}

}  // namespace

void VectorFileControl::AnnounceVector(const ChannelKey& key) {
  // A new vector may lend under a key indexed with the old one's values.
  if (static_cast<std::uint16_t>(key.data_type) == abscissaDataType ||
      abscissaChannels.contains(key)) {
    // The search skips keys that are already indexed, so the key must be taken out before it is
    // queued again. An old index entry may remain, as the search checks each candidate against the
    // store.
    abscissaIndex_.indexed.erase(key);
    abscissaIndex_.pending.push_back(key);
  }
}

void VectorFileControl::NoteAbscissaChannel(const ChannelKey& channel) {
  if (!abscissaChannels.insert(channel).second) return;
  // The noted count is the set size the index knows. With 3 noted and 4 now in the set, only this
  // channel is new and queueing it is enough. A larger gap, or the stale mark left by a release,
  // is kept so that the search rebuilds.
  if (abscissaIndex_.noted + 1 == abscissaChannels.size()) {
    abscissaIndex_.noted = abscissaChannels.size();
    abscissaIndex_.pending.push_back(channel);
  }
}

// Queues candidates without looking at their vectors. A key may be queued twice and a slot may be
// empty; the search skips both.
void VectorFileControl::RebuildAbscissaIndex() {
  AbscissaIndex& index = abscissaIndex_;
  index = {};
  index.pending.assign(abscissaChannels.begin(), abscissaChannels.end());
  index.noted = abscissaChannels.size();
  index.abscissa = abscissaDataType;
  if (abscissaDataType < store_.size() && store_[abscissaDataType]) {
    const RequestLevel& requests = *store_[abscissaDataType];
    for (std::uint32_t r = 0; r < requests.size(); ++r) {
      if (!requests[r]) continue;
      for (std::uint32_t c = 0; c < requests[r]->size(); ++c) {
        index.pending.emplace_back(abscissaDataType, r, c);
      }
    }
  }
}

// Returns a stored abscissa vector with the same values as v but never v itself, or null if there
// is none or v is empty.
std::shared_ptr<DataVector> VectorFileControl::FindSharedAbscissaVector(const DataVector* v) {
  if (v == nullptr || v->Size() == 0 || store_.empty()) return nullptr;
  const auto slot_of = [this](const ChannelKey& key) {
    return Slot(static_cast<std::uint16_t>(key.data_type), static_cast<std::uint32_t>(key.request),
                static_cast<std::uint32_t>(key.component), false);
  };
  // Tries the last hit first, which avoids hashing when many channels in a row have the same
  // abscissa.
  if (hasLastAbscissa_) {
    const std::shared_ptr<DataVector>* w = slot_of(lastAbscissaChannel_);
    if (w != nullptr && *w && w->get() != v && **w == *v) return *w;
  }
  AbscissaIndex& index = abscissaIndex_;
  // Channels put into the set directly, or a new abscissa data type: index everything afresh.
  if (index.noted != abscissaChannels.size() || index.abscissa != abscissaDataType) {
    RebuildAbscissaIndex();
  }
  std::vector<ChannelKey> waiting;
  for (const ChannelKey& key : index.pending) {
    if (index.indexed.contains(key)) continue;
    const std::shared_ptr<DataVector>* w = slot_of(key);
    if (w == nullptr || !*w) continue;  // the store announces its vector when it comes
    if ((*w)->Size() == 0 || w->get() == v) {
      waiting.push_back(key);  // being filled: nothing to lend yet
      continue;
    }
    index.indexed.insert(key);
    const std::uint64_t hash = ValueHash(**w);
    // One vector can sit in several channels. This map, keyed by address, gives it a single index
    // entry instead of one for each channel.
    const auto [known, is_new] = index.by_vector.try_emplace(w->get(), key);
    if (!is_new) {
      const std::shared_ptr<DataVector>* holder = slot_of(known->second);
      if (holder != nullptr && holder->get() == w->get()) {
        // The entry should carry the lowest key holding the vector. If (0, 3, 0) is known and (0,
        // 1, 0) turns up, both the entry and the map move to (0, 1, 0); a later key adds nothing.
        if (!KeyBefore(key, known->second)) continue;
        const auto [first, last] = index.entries.equal_range(hash);
        for (auto entry = first; entry != last; ++entry) {
          if (entry->second == known->second) entry->second = key;
        }
        known->second = key;
        continue;
      }
      known->second = key;  // the address now belongs to another vector
    }
    index.entries.emplace(hash, key);
  }
  // Keeps just the keys whose vectors were empty or were v itself, so that a later search looks at
  // them again.
  index.pending = std::move(waiting);

  // The first equal one in store order.
  std::optional<ChannelKey> best;
  std::shared_ptr<DataVector> found;
  const auto [first, last] = index.entries.equal_range(ValueHash(*v));
  for (auto entry = first; entry != last; ++entry) {
    const std::shared_ptr<DataVector>* w = slot_of(entry->second);
    // An equal hash only suggests a match. The slot may have been emptied or refilled since it was
    // indexed, so its vector, its role as abscissa and its values are all checked now.
    if (w == nullptr || !*w || w->get() == v ||
        !IsAbscissaChannel(static_cast<std::uint16_t>(entry->second.data_type),
                           static_cast<std::uint32_t>(entry->second.request),
                           static_cast<std::uint32_t>(entry->second.component)) ||
        !(**w == *v)) {
      continue;
    }
    // Candidates are not visited in store order, so all are scanned and the lowest key is kept.
    if (!best || KeyBefore(entry->second, *best)) {
      best = entry->second;
      found = *w;
    }
  }
  if (!best) return nullptr;
  lastAbscissaChannel_ = *best;
  hasLastAbscissa_ = true;
  return found;
}

// Any other width is ignored and the earlier precision stays.
void VectorFileControl::SetValuePrecision(std::uint32_t width) {
  if (width == 4 || width == 8) valuePrecision_ = width;
}

}  // namespace quarion::results
