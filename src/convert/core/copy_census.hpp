#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/core/name_numbers.hpp"
#include "convert/core/source.hpp"
#include "convert/core/target.hpp"
#include "sdi/access_observer.hpp"

// A pass that converts one entity into several copies, one for each context (a material into a
// law with an equation of state and one without, a section into the property of each material),
// may read a value for one copy and drop it from another. The census of the whole conversion
// counts a field once for its keyword, so it cannot see that; this one compares the copies.

namespace quarion::sdiD2Q {

class Conversion;

class CopyCensus {
  /// The names under which one copy read the entity's fields, each once, as numbers of the census:
  /// a few dozen at most.
  using Names = std::vector<uint32_t>;

 public:
  /// Notes what is read of one entity, while it lives, for one copy; the view's own observer
  /// still sees every read. Kept, the names count for a copy of the entity; otherwise the copy
  /// was never made and they are forgotten.
  class Copy : public sdi::ReadObserver {
   public:
    Copy(CopyCensus& census, const Source& entity);
    ~Copy() override;
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    void OnRead(sdi::HandleRead entity, std::string_view name) override;
    /// Counts as a read for the copy, and passes on as what it is.
    void OnWithoutEffect(sdi::HandleRead entity, std::string_view name) override;
    /// Counts as a field that the copy drops, though it read it.
    void OnToldNotConverted(sdi::HandleRead entity, std::string_view name) override;
    /// Ends the notes here, and counts them as the copy `made` of the entity.
    void Keep(const Target& made);

   private:
    /// `mark` is the census's mark of `names`.
    void Note(Names& names, uint32_t mark, std::string_view name);
    void Stop();

    CopyCensus& census_;
    Source entity_;
    Names names_;
    Names told_;
    uint32_t names_mark_;
    uint32_t told_mark_;
    sdi::ReadObserver* next_;
    bool is_watching_ = true;
  };

  /// A field that the deck gives an entity, that some of its copies took and the others dropped.
  struct Loss {
    Source entity;
    std::string field;
    std::vector<Target> dropping;
    std::vector<Target> keeping;
  };

  /// For each entity made into two copies or more, in the order in which they were first kept:
  /// the fields that the deck gives it other than at their defaults, that one copy read and
  /// another did not. Looking them up is not noted as a read.
  std::vector<Loss> Dropped() const;

  /// The LS-DYNA parts that a copy serves, in the order of the deck.
  using PartsOfCopy = std::function<std::vector<Source>(const Target& copy)>;
  /// Tells each loss once, at the entity's card, naming the copies (and their parts) that drop the
  /// field and those that keep it: the value is lost for those parts only.
  void TellDropped(Conversion& conversion, const PartsOfCopy& parts_of) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  /// One copy kept: what it made, and where its names lie in `kept_names_`, those it read and
  /// then those it told as not converted.
  struct Kept {
    Target made;
    uint32_t first = 0;
    uint32_t read_count = 0;
    uint32_t told_count = 0;
    /// The next copy of the same entity in `kept_`.
    uint32_t next = kNone;
  };
  /// The copies kept of one entity, a chain in `kept_`. Most entities make one copy, so names
  /// become fields only in Dropped.
  struct Copies {
    Source entity;
    uint32_t first = kNone;
    uint32_t last = kNone;
    uint32_t count = 0;
  };
  const std::string& NameOf(uint32_t number) const { return names_.NameOf(number); }
  /// Numbers a name on first meeting.
  uint32_t NumberOf(std::string_view name);
  /// A mark for one list of names that no other list had.
  uint32_t NewMark();
  /// The fields behind the names that a copy read: a field read by another of its names is the
  /// same field, as the census counts it.
  std::set<std::string> FieldsRead(const Source& entity, std::span<const uint32_t> names) const;

  NameNumbers names_;
  /// By name number: the mark of the list of names that took the name last. A copy reads most
  /// names many times, and a mark spares it a search of its list at each read.
  std::vector<uint32_t> marks_;
  uint32_t last_mark_ = 0;
  std::vector<Copies> copies_;
  /// The copies of all entities, and their names, in the order kept.
  std::vector<Kept> kept_;
  std::vector<uint32_t> kept_names_;
  /// By the entity's record, its place in `copies_`.
  boost::unordered_flat_map<const void*, size_t> places_;
};

}  // namespace quarion::sdiD2Q
