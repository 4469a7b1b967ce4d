#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/block/includes/id_offsets.hpp"
#include "reader/instance/kept_lines.hpp"
#include "reader/mesh/chunked_pool.hpp"

namespace quarion {

struct UnitSystem {
  std::string mass = "kg";
  std::string length = "m";
  std::string time = "s";

  bool operator==(const UnitSystem&) const = default;
};

/// What a /BEGIN card says.
struct BeginCard {
  std::string run_name;
  int version = 0;
  int run_number = 0;
  UnitSystem input_units;
  UnitSystem work_units;
};

/// An include file, or the body of a sub-model, which counts as one. The main deck is include 0
/// and has no record.
struct Includefile_Begin {
  /// Numbers follow the order of reading. A file that failed to open leaves a gap.
  std::uint32_t id = 0;
  std::uint32_t parent_id = 0;
  /// The file's base name until a /BEGIN in the file gives a run name. For the body of a sub-model,
  /// the name of the file that holds it.
  std::string name;
  /// The name as the deck wrote it, with forward slashes; empty if the include was not read.
  std::string file_name;
  /// Which copy of the file it reads, as `MessagePlace::copy` gives it; empty for the deck.
  std::string copy;
  BeginCard begin;
};

/// A //SUBMODEL.
struct SubmodelRecord {
  std::uint32_t id = 0;
  /// The id as the enclosing sub-models' offsets will make it: the scope of its parameters.
  std::uint32_t unique_id = 0;
  /// The include that is its body.
  std::uint32_t include_id = 0;
  /// The include in which its keyword stands, and the line of the keyword there.
  std::uint32_t parent_include_id = 0;
  std::uint32_t line = 0;
  std::uint32_t unit_id = 0;
  std::string title;
  /// Such as "V2019"; empty when the keyword line gives none.
  std::string version;
  KeptLines comments;
  IdOffsets offsets;
  /// With the defaults filled in and the offsets of the enclosing sub-models added.
  IdOffsets resolved_offsets;
};

/// The includes and sub-models of a block-format model, and which belongs to which.
class IncludeTree {
 public:
  /// Adds an include numbered one above the highest so far.
  Includefile_Begin& AddInclude(std::uint32_t parent_id);
  /// Uses up a number, as an include that fails to open does.
  std::uint32_t SkipIncludeNumber();
  std::uint32_t last_include_id() const { return static_cast<std::uint32_t>(entries_.size() - 1); }

  /// Null for the main deck and for a number without a record.
  Includefile_Begin* FindInclude(std::uint32_t id) const;

  /// Whether `id` is `ancestor_id` or lies below it.
  bool IsWithin(std::uint32_t id, std::uint32_t ancestor_id) const;

  /// Makes an include the body of a sub-model.
  void SetBody(SubmodelRecord& submodel, std::uint32_t include_id);

  /// The sub-model whose body is this very include; null if there is none.
  SubmodelRecord* SubmodelWithBody(std::uint32_t include_id) const;

  /// The body of the innermost sub-model that is or holds this include; 0 outside sub-models.
  std::uint32_t GetIncludeOwner(std::uint32_t include_id) const;
  void SetIncludeOwner(std::uint32_t include_id, std::uint32_t body_id);

  /// The innermost sub-model that is or holds this include; null outside sub-models.
  SubmodelRecord* OwningSubmodel(std::uint32_t include_id) const {
    return SubmodelWithBody(GetIncludeOwner(include_id));
  }

  /// The scope in which the keywords of an include look parameters up.
  std::uint32_t ScopeOf(std::uint32_t include_id) const {
    const SubmodelRecord* owner = OwningSubmodel(include_id);
    return owner ? owner->unique_id : 0;
  }

  /// Fills the resolved offsets of every sub-model that has a body from the offsets as written.
  void ResolveSubmodelOffsets();
  /// The same for one sub-model, once those around it are resolved.
  void ResolveOffsetsOf(SubmodelRecord& submodel) const;

  /// Both in the order of creation. Includes are added through AddInclude.
  ChunkedPool<Includefile_Begin> includes;
  ChunkedPool<SubmodelRecord> submodels;

 private:
  struct Entry {
    Includefile_Begin* record = nullptr;
    SubmodelRecord* submodel = nullptr;
    std::uint32_t owner = 0;
  };

  Entry EntryOf(std::uint32_t id) const { return id < entries_.size() ? entries_[id] : Entry(); }

  // By include number.
  std::vector<Entry> entries_ = {Entry()};
};

}  // namespace quarion
