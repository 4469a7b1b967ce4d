#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader/block/includes/id_offsets.hpp"
#include "reader/block/keywords/object_header.hpp"
#include "runtime/text/string_map.hpp"
#include "sdi/block/id_manager.hpp"
#include "sdi/views/model_view_fi.hpp"
#include "sdi/views/references.hpp"

namespace quarion {
struct BlockModel;
}

namespace quarion::sdi {

/// The view of a block-format model, which it owns. build_view.hpp has the ways to get one.
///
/// Entities are served by include, then by id. The record behind a handle is a `QuarionNODE`, a
/// `QuarionElement`, an `Includefile_Begin`, a `SubmodelRecord`, a `Parameter` or a keyword
/// instance; a bulk path may read it directly.
class SDIModelViewQuarionblk final : public ModelViewFI {
 public:
  explicit SDIModelViewQuarionblk(std::unique_ptr<BlockModel> model);
  ~SDIModelViewQuarionblk() override;

  BlockModel& model() const { return *model_; }

  /// A group that does not exist is sought among the general sets, and a ply among the
  /// properties, where the reader serves them.
  HandleRead Find(EntityType type, uint32_t id) const override;
  using ModelViewFI::Find;

  /// An id above those in use, within the range of the current include's sub-model.
  uint32_t GetNextFreeId(EntityType type) override;

  /// A sub-model stands for its body, and any other handle that is no include for the main deck.
  HandleRead SetCurrentInclude(HandleRead include) override;

  /// An include takes the next number, whatever `id` is. A sub-model comes with an include of the
  /// same name as its body. A parameter takes its kind from the keyword and `name` as its title.
  bool CreateEntity(HandleEdit& out, std::string_view keyword, std::string_view name = {},
                    uint32_t id = 0) override;

  MappedKeyword MapInputKeyword(std::string_view keyword) const override;
  std::span<const std::string_view> GetAdditionalKeywords(uint32_t category) const override;

  /// Adds each sub-model's offsets to the ids and references in it, or takes them off again.
  void ApplySubmodelOffsets(OffsetMode mode);

  /// Reads a file as a new include of the main deck, and applies the offsets of its sub-models. A
  /// `directory` is where relative names are sought from now on. False if it cannot be read.
  bool ImportBlockInclude(std::string_view file_name, std::string_view directory = {});

  /// The places in keyword instances, sets aside, that refer to an entity. The answers for a type
  /// are those of the moment when it was first asked for.
  std::span<const ReferenceRecord> CountEntityReferences(EntityType type, uint32_t id);

  /// Whether a keyword instance other than a set referred to the group when this was first called.
  bool IsGroupReferenced(EntityType type, uint32_t id);

 private:
  void OnEntityCreated(HandleRead entity, uint32_t id) override;
  bool WantsHandlesOfRun(EntityType type) override;
  void OnEntitiesCreated(EntityType type, std::span<const HandleRead> made, size_t count,
                         uint32_t largest_id) override;
  void TakeHeaderWords(HandleRead entity, std::string_view keyword);
  /// An attribute of a keyword's header that takes a word of the keyword, and that word.
  struct HeaderWord {
    std::string attribute;
    std::string word;
  };
  /// Good until the next call.
  const std::vector<HeaderWord>& HeaderWordsOf(std::string_view keyword) const;
  uint32_t GetIdAboveGroups();
  void MoveIds(OffsetMode mode, uint32_t root_include_id);

  std::unique_ptr<BlockModel> model_;
  SDIIdManagerQuarionblk ids_;
  EntityType set_type_;
  EntityType property_type_;
  /// Those of the groups of each kind of entity, which a general set's id must stay above.
  std::vector<EntityType> group_types_;

  // Each is filled on first use.
  mutable KeywordTypes keyword_types_;
  /// What each keyword maps to, for the kernel that it was mapped with: a conversion creates its
  /// entities by keyword, tens of thousands of times each.
  mutable std::map<std::string, MappedKeyword, std::less<>> mapped_keywords_;
  mutable const CFGKernel* mapped_with_ = nullptr;
  /// The same for the header words of each keyword that entities were created of.
  mutable StringMap<std::vector<HeaderWord>> header_words_;
  mutable const CFGKernel* header_words_with_ = nullptr;
  std::map<EntityType, ReferenceMap> references_;
  std::optional<ReferencedSet> referenced_groups_;
};

}  // namespace quarion::sdi
