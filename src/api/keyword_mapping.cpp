// The exports that say which LS-DYNA entities became which solver entities. The mapping is kept
// for the life of the process; converting the same deck again adds nothing.

#include "api/keyword_mapping.hpp"

#include <algorithm>
#include <boost/container_hash/hash.hpp>
#include <cstring>
#include <functional>
#include <optional>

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
    : titles_(std::make_unique<TitleStore>()), held_(0, HeldHash(), SameRecord{this}) {}

KeywordMapping::~KeywordMapping() = default;

bool KeywordMapping::SameRecord::operator()(const Held& a, const Held& b) const {
  const auto same = [](const Side& x, const Side& y) {
    return &x.keyword.text() == &y.keyword.text() && x.id == y.id && x.line == y.line &&
           &x.file.text() == &y.file.text() &&
           TitleOf(x.title, x.title_size) == TitleOf(y.title, y.title_size);
  };
  const Record& x = mapping->records_[a.position];
  const Record& y = mapping->records_[b.position];
  return same(x.dyna, y.dyna) && same(x.solver, y.solver);
}

std::size_t KeywordMapping::KeyHash::operator()(const Key& key) const {
  std::size_t seed = boost::hash<std::string_view>()(key.second);
  boost::hash_combine(seed, key.first);
  return seed;
}

std::size_t KeywordMapping::HashOf(const Side& side) {
  std::size_t seed = std::hash<std::string_view>()(TitleOf(side.title, side.title_size));
  boost::hash_combine(seed, &side.keyword.text());
  boost::hash_combine(seed, side.id);
  boost::hash_combine(seed, &side.file.text());
  boost::hash_combine(seed, side.line);
  return seed;
}

auto KeywordMapping::SideOf(const sdi::ModelViewRead* view, sdi::HandleRead handle,
                            FileNames* files, std::string& scratch) -> Side {
  const sdi::EntityRead entity(view, handle);
  Side side;
  if (!entity) return side;
  side.keyword = Intern(entity.GetKeyword());
  side.id = static_cast<int>(entity.GetId());
  const std::string_view title = entity.ViewName(scratch);
  side.title = title.data();
  side.title_size = static_cast<std::uint32_t>(title.size());
  if (files) {
    side.line = entity.GetLine();
    if (const std::uint32_t include = entity.GetIncludeId(); include != 0 && side.line != 0) {
      if (files->include_id != include) {
        *files = {include, Intern(view->GetName(view->Find(view->types().include, include)))};
      }
      side.file = files->file;
    }
  }
  return side;
}

void KeywordMapping::Add(const sdiD2Q::ConversionLog& log, const sdi::ModelViewRead* solver,
                         const sdi::ModelViewRead* source) {
  const std::vector<sdiD2Q::ConversionLog::Record> log_records = log.Records();
  std::size_t count = 0;
  for (const auto& record : log_records) count += record.sources.size();
  MakeRoom(records_, count);
  // Its room comes in powers of two.
  held_.reserve(held_.size() + count);

  FileNames files;
  std::string solver_scratch;
  std::string source_scratch;
  // The entities lie scattered over a large model, and each is read here for the first time since
  // it was made: ask for those of a few records ahead, so that their loads overlap.
  constexpr std::size_t kAhead = 8;
  const auto ask = [&](std::size_t index) {
    if (index >= log_records.size()) return;
    const auto& [target, origins] = log_records[index];
    __builtin_prefetch(target.object);
    for (const sdi::HandleRead origin : origins) __builtin_prefetch(origin.object);
  };
  for (std::size_t index = 0; index < kAhead; ++index) ask(index);
  for (std::size_t index = 0; index < log_records.size(); ++index) {
    ask(index + kAhead);
    const auto& [target, origins] = log_records[index];
    Side solver_side = SideOf(solver, target, nullptr, solver_scratch);
    const std::size_t solver_hash = HashOf(solver_side);
    bool solver_title_kept = false;
    for (const sdi::HandleRead origin : origins) {
      if (!origin) continue;
      records_.push_back(
          {SideOf(source, origin, source ? &files : nullptr, source_scratch), solver_side});
      const auto position = static_cast<std::uint32_t>(records_.size() - 1);
      std::size_t hash = HashOf(records_.back().dyna);
      boost::hash_combine(hash, solver_hash);
      const auto [held, added] = held_.insert({hash, position});
      if (!added) {
        records_.pop_back();
        IndexPending();
        IndexAt(held->position);
        continue;
      }
      Record& record = records_.back();
      record.dyna.title = titles_->Keep(TitleOf(record.dyna.title, record.dyna.title_size));
      if (!solver_title_kept) {
        solver_side.title = titles_->Keep(TitleOf(solver_side.title, solver_side.title_size));
        solver_title_kept = true;
      }
      record.solver.title = solver_side.title;
    }
  }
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
  const Side& solver = records_[position].solver;
  // Symbols never move, so the keys may view their texts.
  const std::string_view keyword = solver.keyword.text();
  by_keyword_[Key(solver.id, keyword)] = position;
  by_category_[Key(solver.id, keyword.substr(0, keyword.find('/', 1)))] = position;
}

namespace {

KeywordMapping g_mapping;
/// The model that the last conversion made, whose entities the last records give.
std::uint64_t g_mapped_model = 0;

}  // namespace

std::optional<api::CardPlace> api::FindSourcePlace(std::string_view keyword, int id) {
  if (GetSession().model_serial() != g_mapped_model) return std::nullopt;
  const std::optional<MappedEntity> from = g_mapping.FindByKeyword(keyword, id);
  if (!from || from->line == 0) return std::nullopt;
  return CardPlace{.file = std::string(from->file), .line = from->line};
}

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
    const OutputFile file = OpenOutput(TextIn(path, length), "a");
    Write(file, "*KEYWORD MAPPING TO QUARION PROCESS \n" + std::string(72, '*') + "\n\n");
    for (const auto& [dyna, solver] : g_mapping.Sorted()) {
      Write(file, Printf("%s (%d)  %s\n    is mapped to\n%s (%d)  %s\n\n", dyna.keyword, dyna.id,
                         dyna.title, solver.keyword, solver.id, solver.title));
    }
  });
}
QUARION_ALIASES(CPP_PRINT_DYNA, cpp_print_dyna);
