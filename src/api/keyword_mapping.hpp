#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/instance/symbol.hpp"
#include "sdi/handle.hpp"

namespace quarion::sdi {
class ModelViewRead;
}
namespace quarion::sdiD2Q {
class ConversionLog;
}

namespace quarion::api {

/// One entity of a mapping as the reports name it. Its texts live as long as the mapping.
struct MappedEntity {
  auto operator<=>(const MappedEntity&) const = default;

  std::string_view keyword;
  int id = 0;
  std::string_view title;
  /// Of its card: the include's file, empty for the main deck, and the line; 0 for none.
  std::string_view file;
  std::uint32_t line = 0;
};

/// Which LS-DYNA entities became which solver entities, kept as text that outlives both models.
///
/// A conversion adds a record for each source of each entity it made, so a crash model brings
/// hundreds of thousands: a record is a few words, its keywords and files are symbols, its titles
/// lie in blocks that never move, and the table that keeps a record from being held twice keeps a
/// word of each, so that growing it never reads the records again.
class KeywordMapping {
 public:
  KeywordMapping();
  KeywordMapping(const KeywordMapping&) = delete;
  KeywordMapping& operator=(const KeywordMapping&) = delete;
  ~KeywordMapping();

  /// Adds the records of a conversion from `source` into `solver`; a side without its view is
  /// empty. A record already held, as when the same deck is converted again, is not stored twice,
  /// but becomes the last source of its solver entity once more.
  void Add(const sdiD2Q::ConversionLog& log, const sdi::ModelViewRead* solver,
           const sdi::ModelViewRead* source);

  /// The last source of the solver entity; none when it has none.
  std::optional<MappedEntity> FindByKeyword(std::string_view keyword, int id);
  /// A category is the first word of a keyword, such as "/MAT".
  std::optional<MappedEntity> FindByCategory(std::string_view category, int id);

  /// Every record, LS-DYNA side then solver side, in the order of both sides' fields.
  std::vector<std::pair<MappedEntity, MappedEntity>> Sorted() const;
  std::size_t size() const { return records_.size(); }

 private:
  /// What a solver entity is known by.
  struct Entity {
    Symbol keyword;
    const char* title = nullptr;
    std::uint32_t title_size = 0;
    int id = 0;
  };
  /// A source is known by the place of its card too.
  struct Side : Entity {
    Symbol file;
    std::uint32_t line = 0;
  };
  /// A cache line: a crash model brings hundreds of thousands.
  struct Record {
    Side dyna;
    Entity solver;
  };
  static_assert(sizeof(Record) == 64);
  using Key = std::pair<int, std::string_view>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using Index = boost::unordered_flat_map<Key, std::uint32_t, KeyHash>;
  class TitleStore;
  class HeldRecords;
  class Gatherer;
  MappedEntity Text(const Entity& entity) const;
  MappedEntity Text(const Side& side) const;
  static std::size_t HashOf(const Entity& entity);
  static std::size_t HashOf(const Side& side);
  static bool IsSame(const Record& a, const Record& b);
  std::optional<MappedEntity> Find(const Index& index, std::string_view keyword, int id);
  void IndexPending();
  void IndexAt(std::uint32_t position);

  std::unique_ptr<TitleStore> titles_;
  std::vector<Record> records_;
  std::unique_ptr<HeldRecords> held_;
  Index by_keyword_;
  Index by_category_;
  /// Most runs never ask, so the indexes are brought up to date on demand.
  std::uint32_t indexed_count_ = 0;
};

}  // namespace quarion::api
