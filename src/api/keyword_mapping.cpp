// Which LS-DYNA entities became which solver entities, kept as text for the life of the process.
// Converting the same deck again adds nothing.

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <optional>
#include <tuple>

#include "api/frame.hpp"
#include "api/session.hpp"
#include "convert/core/conversion_log.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

struct KeywordMappingSide {
  explicit KeywordMappingSide(const sdi::EntityRead& entity)
      : keyword(entity.GetKeyword()),
        id(static_cast<int>(entity.GetId())),
        title(entity.GetName()) {}
  /// With the place of the entity's card in that view.
  KeywordMappingSide(const sdi::ModelViewRead& view, sdi::HandleRead handle)
      : KeywordMappingSide(sdi::EntityRead(&view, handle)) {
    const sdi::EntityRead entity(&view, handle);
    line = entity.GetLine();
    if (const std::uint32_t include = entity.GetIncludeId(); include != 0 && line != 0) {
      file = view.GetName(view.Find(view.types().include, include));
    }
  }
  auto operator<=>(const KeywordMappingSide&) const = default;

  friend std::size_t hash_value(const KeywordMappingSide& side) {
    std::size_t seed = 0;
    boost::hash_combine(seed, side.keyword);
    boost::hash_combine(seed, side.id);
    boost::hash_combine(seed, side.title);
    boost::hash_combine(seed, side.file);
    boost::hash_combine(seed, side.line);
    return seed;
  }

  std::string keyword;
  int id;
  std::string title;
  /// Of its card: the include's file, empty for the main deck, and the line; 0 for none.
  std::string file{};
  std::uint32_t line = 0;
};

struct KeywordMappingRecord {
  auto operator<=>(const KeywordMappingRecord&) const = default;

  friend std::size_t hash_value(const KeywordMappingRecord& record) {
    std::size_t seed = hash_value(record.dyna);
    boost::hash_combine(seed, record.solver);
    return seed;
  }

  KeywordMappingSide dyna;
  KeywordMappingSide solver;
};

/// Most runs never ask, so the indexes over the records are brought up to date on demand. A
/// conversion adds a record or more for each entity it makes, so the records are held once and
/// found again by hashing.
class KeywordMapping {
 public:
  KeywordMapping() = default;
  KeywordMapping(const KeywordMapping&) = delete;
  KeywordMapping& operator=(const KeywordMapping&) = delete;

  /// A record already held, as when the same deck is converted again, is not stored twice, but
  /// becomes the last source of its solver entity once more.
  void Add(KeywordMappingRecord record) {
    records_.push_back(std::move(record));
    const auto [held, added] = positions_.insert(records_.size() - 1);
    if (added) return;
    records_.pop_back();
    IndexPending();
    IndexAt(*held);
  }

  /// The last source of the solver entity; null when it has none.
  const KeywordMappingSide* FindByKeyword(std::string_view keyword, int id) {
    return Find(by_keyword_, keyword, id);
  }
  /// A category is the first word of a keyword, such as "/MAT".
  const KeywordMappingSide* FindByCategory(std::string_view category, int id) {
    return Find(by_category_, category, id);
  }

  std::vector<const KeywordMappingRecord*> Sorted() const {
    std::vector<const KeywordMappingRecord*> sorted;
    for (const KeywordMappingRecord& record : records_) sorted.push_back(&record);
    std::ranges::sort(sorted, [](const auto* a, const auto* b) { return *a < *b; });
    return sorted;
  }

 private:
  using Index = boost::unordered_flat_map<std::pair<int, std::string>, std::size_t,
                                          boost::hash<std::pair<int, std::string>>>;

  /// Hash and compare the records at the positions that the set holds.
  struct RecordHash {
    const std::vector<KeywordMappingRecord>* records;
    std::size_t operator()(std::size_t position) const { return hash_value((*records)[position]); }
  };
  struct SameRecord {
    const std::vector<KeywordMappingRecord>* records;
    bool operator()(std::size_t a, std::size_t b) const { return (*records)[a] == (*records)[b]; }
  };

  const KeywordMappingSide* Find(const Index& index, std::string_view keyword, int id) {
    IndexPending();
    const auto found = index.find({id, std::string(keyword)});
    return found == index.end() ? nullptr : &records_[found->second].dyna;
  }

  void IndexPending() {
    for (; indexed_count_ < records_.size(); ++indexed_count_) IndexAt(indexed_count_);
  }
  void IndexAt(std::size_t position) {
    const KeywordMappingSide& solver = records_[position].solver;
    const std::string category = solver.keyword.substr(0, solver.keyword.find('/', 1));
    by_keyword_[{solver.id, solver.keyword}] = position;
    by_category_[{solver.id, category}] = position;
  }

  std::vector<KeywordMappingRecord> records_;
  /// Positions in `records_`, one for each record held.
  boost::unordered_flat_set<std::size_t, RecordHash, SameRecord> positions_{
      0, RecordHash{&records_}, SameRecord{&records_}};
  Index by_keyword_;
  Index by_category_;
  std::size_t indexed_count_ = 0;
};

KeywordMapping g_mapping;
/// The model that the last conversion made, whose entities the last records give.
std::uint64_t g_mapped_model = 0;

}  // namespace

std::optional<api::CardPlace> api::FindSourcePlace(std::string_view keyword, int id) {
  if (GetSession().model_serial() != g_mapped_model) return std::nullopt;
  const KeywordMappingSide* from = g_mapping.FindByKeyword(keyword, id);
  if (!from || from->line == 0) return std::nullopt;
  return CardPlace{.file = from->file, .line = from->line};
}

void BuildMapping(const sdiD2Q::ConversionLog& log, const sdi::ModelViewRead* source) {
  Guarded([&] {
    g_mapped_model = GetSession().model_serial();
    for (const auto& [target, origins] : log.Records()) {
      const KeywordMappingSide solver({GetSession().model(), target});
      for (const sdi::HandleRead origin : origins) {
        if (!origin) continue;
        g_mapping.Add({source ? KeywordMappingSide(*source, origin)
                              : KeywordMappingSide(sdi::EntityRead(source, origin)),
                       solver});
      }
    }
  });
}

void CPP_FIND_DYNA(const char* keyword, const int* keyword_length, const int* id, char* text,
                   int* length) {
  Guarded([&] {
    const std::string_view wanted = TextIn(keyword, keyword_length);
    if (const KeywordMappingSide* from = g_mapping.FindByKeyword(wanted, *id)) {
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
    if (const auto* from = g_mapping.FindByCategory(TextIn(category, category_length), *id)) {
      const std::string start =
          std::string(std::clamp(*indentation, 0, QUARION_MAX_MAPPING_LENGTH), ' ') + from->keyword;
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
    for (const KeywordMappingRecord* record : g_mapping.Sorted()) {
      const auto& [dyna, solver] = *record;
      Write(file, Printf("%s (%d)  %s\n    is mapped to\n%s (%d)  %s\n\n", dyna.keyword, dyna.id,
                         dyna.title, solver.keyword, solver.id, solver.title));
    }
  });
}
QUARION_ALIASES(CPP_PRINT_DYNA, cpp_print_dyna);
