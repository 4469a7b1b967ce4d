// The exports that say which LS-DYNA entities became which solver entities. The mapping is kept
// for the life of the process; converting the same deck again adds nothing.

#include "api/keyword_mapping.hpp"

#include <algorithm>
#include <array>
#include <boost/container_hash/hash.hpp>
#include <cstring>
#include <functional>
#include <optional>
#include <span>

#include "api/frame.hpp"
#include "api/session.hpp"
#include "convert/core/conversion_log.hpp"

using namespace quarion;
using namespace quarion::api;

/// Texts that never move: each is copied into a block of 64 KiB, a longer one into a block of its
/// own.
class KeywordMapping::TitleStore {
 public:
  /// Null for the empty text.
  const char* Keep(std::string_view text) {
    if (text.empty()) return nullptr;
    char* kept;
    if (text.size() > kBlockSize) {
      kept = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(text.size())).get();
    } else {
      if (text.size() > kBlockSize - used_) {
        current_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockSize)).get();
        used_ = 0;
      }
      kept = current_ + used_;
      used_ += text.size();
    }
    std::memcpy(kept, text.data(), text.size());
    return kept;
  }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* current_ = nullptr;
  std::size_t used_ = kBlockSize;
};

/// The records held, each by its place in `records_` and a tag of its hash, in a table of open
/// addressing. A conversion brings hundreds of thousands of records, each new, and a table of
/// their size outgrows the caches: each record's slot is asked for a few records before it is
/// looked at, and the slots are one word, so that growing the table reads nothing else.
class KeywordMapping::HeldRecords {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  /// Room for `count` records in all.
  void Reserve(std::size_t count) {
    unsigned bits = 4;
    while ((std::size_t{3} << bits) / 4 < count) ++bits;
    if (bits > bits_) Rehash(bits);
  }
  /// Asks for the slot where a record of `hash` is looked for first.
  void Ask(std::size_t hash) const { __builtin_prefetch(&slots_[HomeOf(TagOf(hash))]); }
  /// The place of a record held with `hash` that `is_same` takes for the same; else kNone, and
  /// the record at `position` is held.
  template <typename IsSame>
  std::uint32_t FindOrHold(std::size_t hash, std::uint32_t position, const IsSame& is_same) {
    if (count_ + 1 > (std::size_t{3} << bits_) / 4) Rehash(bits_ + 1);
    const std::uint32_t tag = TagOf(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = HomeOf(tag);; at = (at + 1) & mask) {
      const std::uint64_t slot = slots_[at];
      if (slot == 0) {
        slots_[at] = std::uint64_t{tag} << 32 | (std::uint64_t{position} + 1);
        ++count_;
        return kNone;
      }
      const auto held = static_cast<std::uint32_t>(slot) - 1;
      if (slot >> 32 == tag && is_same(held)) return held;
    }
  }

 private:
  static std::uint32_t TagOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  std::size_t HomeOf(std::uint32_t tag) const {
    return static_cast<std::uint32_t>(tag * 0x9E3779B1u) >> (32 - bits_);
  }
  void Rehash(unsigned bits) {
    std::vector<std::uint64_t> old(std::size_t{1} << bits);
    old.swap(slots_);
    bits_ = bits;
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t slot : old) {
      if (slot == 0) continue;
      std::size_t at = HomeOf(static_cast<std::uint32_t>(slot >> 32));
      while (slots_[at] != 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  /// A slot holds the tag above the place plus one: 0 is empty.
  std::vector<std::uint64_t> slots_;
  unsigned bits_ = 0;
  std::size_t count_ = 0;
};

namespace {

/// The empty text is always the unset symbol, so that two sides compare by their symbols' places.
Symbol Intern(std::string_view text) { return text.empty() ? Symbol() : Symbol(text); }

std::string_view TitleOf(const char* title, std::uint32_t size) {
  return title ? std::string_view(title, size) : std::string_view();
}

/// Room for `more` in a container that grows by conversions: geometrically, never by each.
template <typename Container>
void MakeRoom(Container& container, std::size_t more) {
  const std::size_t needed = container.size() + more;
  if (needed > container.capacity()) container.reserve(std::max(needed, 2 * container.capacity()));
}

}  // namespace

KeywordMapping::KeywordMapping()
    : titles_(std::make_unique<TitleStore>()), held_(std::make_unique<HeldRecords>()) {}

KeywordMapping::~KeywordMapping() = default;

bool KeywordMapping::IsSame(const Record& x, const Record& y) {
  const auto same = [](const Entity& a, const Entity& b) {
    return &a.keyword.text() == &b.keyword.text() && a.id == b.id &&
           TitleOf(a.title, a.title_size) == TitleOf(b.title, b.title_size);
  };
  return same(x.dyna, y.dyna) && x.dyna.line == y.dyna.line &&
         &x.dyna.file.text() == &y.dyna.file.text() && same(x.solver, y.solver);
}

std::size_t KeywordMapping::KeyHash::operator()(const Key& key) const {
  std::size_t seed = boost::hash<std::string_view>()(key.second);
  boost::hash_combine(seed, key.first);
  return seed;
}

std::size_t KeywordMapping::HashOf(const Entity& entity) {
  std::size_t seed = std::hash<std::string_view>()(TitleOf(entity.title, entity.title_size));
  boost::hash_combine(seed, &entity.keyword.text());
  boost::hash_combine(seed, entity.id);
  return seed;
}

std::size_t KeywordMapping::HashOf(const Side& side) {
  std::size_t seed = HashOf(static_cast<const Entity&>(side));
  boost::hash_combine(seed, &side.file.text());
  boost::hash_combine(seed, side.line);
  return seed;
}

namespace {

/// The symbols of what a mapping's records name, each met many times over.
class Names {
 public:
  /// The views keep each keyword's text for their life, so the text's place names it.
  Symbol KeywordOf(const std::string& text) {
    const std::size_t at = (reinterpret_cast<std::uintptr_t>(&text) >> 4) % kKeywords;
    if (keyword_texts_[at] != &text) {
      keyword_texts_[at] = &text;
      keywords_[at] = Intern(text);
    }
    return keywords_[at];
  }
  /// The file of an include of `view`, whose id most of the next entities share.
  Symbol FileOf(const sdi::ModelViewRead* view, std::uint32_t include) {
    if (include_id_ != include) {
      include_id_ = include;
      include_file_ = Intern(view->GetName(view->Find(view->types().include, include)));
    }
    return include_file_;
  }

 private:
  static constexpr std::size_t kKeywords = 32;

  std::array<const std::string*, kKeywords> keyword_texts_{};
  std::array<Symbol, kKeywords> keywords_;
  std::uint32_t include_id_ = 0;
  Symbol include_file_;
};

/// An entity's keyword, id and title; the place of its card too where `Side` has one.
template <typename Side>
Side SideOf(const sdi::ModelViewRead* view, sdi::HandleRead handle, Names& names,
            std::string& scratch) {
  const sdi::EntityRead entity(view, handle);
  Side side;
  if (!entity) return side;
  side.keyword = names.KeywordOf(entity.GetKeyword());
  side.id = static_cast<int>(entity.GetId());
  std::string_view title = entity.ViewName(scratch);
  if constexpr (requires { side.line; }) {
    // The deck's side: a title that the reader made up is none that the deck gives.
    if (const NOXPreObject* instance = entity.GetInstance(); instance && instance->IsTitleMadeUp())
      title = {};
  }
  side.title = title.data();
  side.title_size = static_cast<std::uint32_t>(title.size());
  if constexpr (requires { side.line; }) {
    side.line = entity.GetLine();
    if (const std::uint32_t include = entity.GetIncludeId(); include != 0 && side.line != 0) {
      side.file = names.FileOf(view, include);
    }
  }
  return side;
}

}  // namespace

/// Reads the targets of a log's records, a fixed number of reads ahead of their use.
///
/// The targets lie scattered over a large model, and each is read here for the first time since
/// the pass that made it: its lines are asked for further ahead still, and its title's once it is
/// viewed, so that the loads of many targets overlap where one after the other would each wait for
/// memory.
class KeywordMapping::Gatherer {
 public:
  /// A record whose target is read. The target's title is viewed where the target keeps it, or in
  /// `scratch`.
  struct Read {
    sdiD2Q::ConversionLog::PlacedRecord record;
    Entity target;
    std::string scratch;
  };

  Gatherer(const sdiD2Q::ConversionLog& log, const sdi::ModelViewRead* solver, Names& names)
      : log_(log), solver_(solver), names_(names) {
    asked_ = read_ = NextMapped(0);
    for (std::size_t n = 0; n < kAskAhead; ++n) Ask();
    for (std::size_t n = 0; n < kReadAhead; ++n) ReadNext();
  }

  /// How many more calls of `Next` a read stays good for.
  static constexpr std::size_t kReadsKept = 16;

  /// The next record; null at the end. Good for `kReadsKept` more calls.
  const Read* Next() {
    if (used_count_ == read_count_) return nullptr;
    const Read* read = &ring_[used_count_++ % kRing];
    ReadNext();
    return read;
  }

 private:
  static constexpr std::size_t kReadAhead = 16;
  static constexpr std::size_t kAskAhead = 16;
  /// More than `kReadAhead`, so that a read never takes the place of one in use.
  static constexpr std::size_t kRing = kReadAhead + kReadsKept + 1;

  /// The first place from `place` on whose record makes a row: its target is still there, and it
  /// has a source that is not null.
  std::size_t NextMapped(std::size_t place) const {
    for (; place < log_.PlaceCount(); ++place) {
      const sdiD2Q::ConversionLog::PlacedRecord record = log_.RecordAt(place);
      if (record.target && std::ranges::any_of(record.sources, &sdi::HandleRead::IsValid)) break;
    }
    return place;
  }

  void Ask() {
    if (asked_ == log_.PlaceCount()) return;
    // An instance spans a few lines, of which a read takes its keyword, id and title.
    const char* const object = static_cast<const char*>(log_.RecordAt(asked_).target.object);
    __builtin_prefetch(object);
    __builtin_prefetch(object + 64);
    __builtin_prefetch(object + 128);
    asked_ = NextMapped(asked_ + 1);
  }

  void ReadNext() {
    if (read_ == log_.PlaceCount()) return;
    Read& read = ring_[read_count_++ % kRing];
    read.record = log_.RecordAt(read_);
    read.target = SideOf<Entity>(solver_, read.record.target, names_, read.scratch);
    __builtin_prefetch(read.target.title);
    read_ = NextMapped(read_ + 1);
    Ask();
  }

  const sdiD2Q::ConversionLog& log_;
  const sdi::ModelViewRead* solver_;
  Names& names_;
  std::size_t asked_ = 0;
  std::size_t read_ = 0;
  std::size_t read_count_ = 0;
  std::size_t used_count_ = 0;
  std::array<Read, kRing> ring_;
};

void KeywordMapping::Add(const sdiD2Q::ConversionLog& log, const sdi::ModelViewRead* solver,
                         const sdi::ModelViewRead* source) {
  const std::size_t count = log.SourceCount();
  MakeRoom(records_, count);
  held_->Reserve(records_.size() + count);

  Names names;
  // The log took in what the sources' side needs as it logged each source, when the sources were
  // read anyway: those of another view are read here.
  const bool has_facts = source && source == log.source_view();
  const auto source_side = [&](const sdiD2Q::ConversionLog::PlacedRecord& record, std::size_t n,
                               std::string& scratch) {
    if (!has_facts) return SideOf<Side>(source, record.sources[n], names, scratch);
    const sdiD2Q::ConversionLog::SourceFacts& facts = record.facts[n];
    Side side;
    if (!facts.keyword) return side;
    side.keyword = names.KeywordOf(*facts.keyword);
    side.id = static_cast<int>(facts.id);
    const std::string_view title = log.TitleOf(facts);
    side.title = title.data();
    side.title_size = static_cast<std::uint32_t>(title.size());
    side.line = facts.line;
    if (facts.include_id != 0 && side.line != 0) side.file = names.FileOf(source, facts.include_id);
    return side;
  };

  // A record is held a few records after it is read, once its slot has come. Its titles stay where
  // it views them until then: in the log, in the target, in the gatherer's read of the target, or
  // in its own scratch.
  struct Waiting {
    Record record;
    std::size_t hash = 0;
    /// The first record of its target.
    bool is_first = false;
    std::string scratch;
  };
  constexpr std::size_t kWaiting = 8;
  static_assert(kWaiting < Gatherer::kReadsKept);
  std::array<Waiting, kWaiting> waiting;
  std::size_t waiting_count = 0;
  std::size_t held_count = 0;
  const char* kept_target_title = nullptr;
  bool is_target_kept = false;
  const auto hold = [&](const Waiting& next) {
    if (next.is_first) is_target_kept = false;
    const auto position = static_cast<std::uint32_t>(records_.size());
    const std::uint32_t held = held_->FindOrHold(next.hash, position, [&](std::uint32_t at) {
      return IsSame(next.record, records_[at]);
    });
    if (held != HeldRecords::kNone) {
      IndexPending();
      IndexAt(held);
      return;
    }
    Record& record = records_.emplace_back(next.record);
    const std::string_view dyna_title = TitleOf(record.dyna.title, record.dyna.title_size);
    const std::string_view target_title = TitleOf(record.solver.title, record.solver.title_size);
    record.dyna.title = titles_->Keep(dyna_title);
    if (!is_target_kept) {
      // Most entities keep the title of their source: then both sides share one text.
      kept_target_title =
          target_title == dyna_title ? record.dyna.title : titles_->Keep(target_title);
      is_target_kept = true;
    }
    record.solver.title = kept_target_title;
  };

  Gatherer gatherer(log, solver, names);
  while (const Gatherer::Read* read = gatherer.Next()) {
    const std::size_t target_hash = HashOf(read->target);
    bool is_first = true;
    for (std::size_t n = 0; n < read->record.sources.size(); ++n) {
      if (!read->record.sources[n]) continue;
      if (waiting_count - held_count == kWaiting) hold(waiting[held_count++ % kWaiting]);
      Waiting& next = waiting[waiting_count++ % kWaiting];
      next.record = {source_side(read->record, n, next.scratch), read->target};
      next.is_first = is_first;
      is_first = false;
      next.hash = HashOf(next.record.dyna);
      boost::hash_combine(next.hash, target_hash);
      held_->Ask(next.hash);
    }
  }
  while (held_count < waiting_count) hold(waiting[held_count++ % kWaiting]);
}

MappedEntity KeywordMapping::Text(const Entity& entity) const {
  return {.keyword = entity.keyword.text(),
          .id = entity.id,
          .title = TitleOf(entity.title, entity.title_size),
          .file = {},
          .line = 0};
}

MappedEntity KeywordMapping::Text(const Side& side) const {
  return {.keyword = side.keyword.text(),
          .id = side.id,
          .title = TitleOf(side.title, side.title_size),
          .file = side.file.text(),
          .line = side.line};
}

std::optional<MappedEntity> KeywordMapping::FindByKeyword(std::string_view keyword, int id) {
  return Find(by_keyword_, keyword, id);
}

std::optional<MappedEntity> KeywordMapping::FindByCategory(std::string_view category, int id) {
  return Find(by_category_, category, id);
}

std::optional<MappedEntity> KeywordMapping::Find(const Index& index, std::string_view keyword,
                                                 int id) {
  IndexPending();
  const auto found = index.find(Key(id, keyword));
  if (found == index.end()) return std::nullopt;
  return Text(records_[found->second].dyna);
}

std::vector<std::pair<MappedEntity, MappedEntity>> KeywordMapping::Sorted() const {
  std::vector<std::pair<MappedEntity, MappedEntity>> sorted;
  sorted.reserve(records_.size());
  for (const Record& record : records_) sorted.emplace_back(Text(record.dyna), Text(record.solver));
  std::ranges::sort(sorted);
  return sorted;
}

void KeywordMapping::IndexPending() {
  if (indexed_count_ == records_.size()) return;
  // Each solver entity has a key in each, and most have one source.
  by_keyword_.reserve(records_.size());
  by_category_.reserve(records_.size());
  for (; indexed_count_ < records_.size(); ++indexed_count_) IndexAt(indexed_count_);
}

void KeywordMapping::IndexAt(std::uint32_t position) {
  const Entity& solver = records_[position].solver;
  // Symbols never move, so the keys may view their texts.
  const std::string_view keyword = solver.keyword.text();
  by_keyword_[Key(solver.id, keyword)] = position;
  by_category_[Key(solver.id, keyword.substr(0, keyword.find('/', 1)))] = position;
}

namespace {

KeywordMapping g_mapping;
/// The model that the last conversion made, whose entities the last records give.
std::uint64_t g_mapped_model = 0;
/// The deck it was made of.
std::string g_mapped_deck;

}  // namespace

std::optional<api::CardPlace> api::FindSourcePlace(std::string_view keyword, int id) {
  if (GetSession().model_serial() != g_mapped_model) return std::nullopt;
  const std::optional<MappedEntity> from = g_mapping.FindByKeyword(keyword, id);
  if (!from || from->line == 0) return std::nullopt;
  return CardPlace{.file = std::string(from->file), .line = from->line};
}

std::string_view api::MappedDeckName() { return g_mapped_deck; }

void api::KeepMappedDeckName(std::string_view name) { g_mapped_deck = name; }

void BuildMapping(const sdiD2Q::ConversionLog& log, const sdi::ModelViewRead* source) {
  Guarded([&] {
    g_mapped_model = GetSession().model_serial();
    g_mapping.Add(log, GetSession().model(), source);
  });
}

void CPP_FIND_DYNA(const char* keyword, const int* keyword_length, const int* id, char* text,
                   int* length) {
  Guarded([&] {
    const std::string_view wanted = TextIn(keyword, keyword_length);
    if (const std::optional<MappedEntity> from = g_mapping.FindByKeyword(wanted, *id)) {
      *length = TextOut(Printf("From: %s (%d) %s", from->keyword, from->id, from->title), text,
                        QUARION_MAX_MAPPING_LENGTH);
    } else {
      std::fputs(Printf("Error %s Not found\n", wanted).c_str(), stdout);
      std::fflush(stdout);
    }
  });
}
QUARION_ALIASES(CPP_FIND_DYNA, cpp_find_dyna);

void CPP_FIND_DYNA_MESS(const char* category, const int* category_length, const int* id, char* text,
                        int* length, const int* indentation) {
  Guarded([&] {
    std::string lines = " \r\n \r\n ";
    if (const auto from = g_mapping.FindByCategory(TextIn(category, category_length), *id)) {
      const std::string start =
          std::string(std::clamp(*indentation, 0, QUARION_MAX_MAPPING_LENGTH), ' ')
              .append(from->keyword);
      lines =
          Printf("mapped from:\r\n%s ID: %i \r\n%s Title: %s", start, from->id, start, from->title);
    }
    *length = TextOut(lines, text, QUARION_MAX_MAPPING_LENGTH);
  });
}
QUARION_ALIAS_AS(CPP_FIND_DYNA_MESS, cpp_find_dyna_mess, cpp_find_dyna_mess_,
                 cpp_find_dyna__mess__);

void CPP_PRINT_DYNA(const char* path, const int* length) {
  Guarded([&] {
    OutputFile file = OpenOutput(TextIn(path, length), "a");
    Write(file, "*KEYWORD MAPPING TO QUARION PROCESS \n" + std::string(72, '*') + "\n\n");
    for (const auto& [dyna, solver] : g_mapping.Sorted()) {
      Write(file, Printf("%s (%d)  %s\n    is mapped to\n%s (%d)  %s\n\n", dyna.keyword, dyna.id,
                         dyna.title, solver.keyword, solver.id, solver.title));
    }
    CloseOutput(file);
  });
}
QUARION_ALIASES(CPP_PRINT_DYNA, cpp_print_dyna);
