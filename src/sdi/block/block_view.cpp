#include "sdi/block/block_view.hpp"

#include <algorithm>
#include <utility>

#include "descriptor/format/card.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/block/read_deck.hpp"
#include "sdi/block/block_types.hpp"
#include "sdi/block/element_data.hpp"
#include "sdi/block/include_data.hpp"
#include "sdi/block/node_data.hpp"
#include "sdi/block/parameter_data.hpp"

namespace quarion::sdi {
namespace {

constexpr std::string_view kGroupKeywords[] = {"/GRBEAM", "/GRBRIC", "/GRNOD",  "/GRPART",
                                               "/GRQUAD", "/GRSH3N", "/GRSHEL", "/GRSPRI",
                                               "/GRTRIA", "/GRTRUS"};

/// Keywords of created entities are taken apart as in a deck of this version.
constexpr int kKeywordSyntaxVersion = 2021;

/// Calls `visit` with each keyword instance whose references make an entity a used one.
template <typename Visitor>
void ForEachReferrer(const ModelViewPO& view, Visitor visit) {
  constexpr uint32_t kLastReferringCategory = 364;
  for (uint32_t category = 0; category <= kLastReferringCategory; ++category) {
    if (category == type_code::kSets) continue;
    for (const NOXPreObject* instance : view.GetInstances(category)) visit(*instance);
  }
}

/// The words of a keyword after the first: "/MAT/LAW51" gives LAW51.
std::vector<std::string_view> WordsAfterFamily(std::string_view keyword) {
  std::vector<std::string_view> words;
  for (std::size_t start = keyword.find('/', 1);
       start != keyword.npos && start + 1 < keyword.size();) {
    const std::size_t end = keyword.find('/', start + 1);
    words.push_back(keyword.substr(start + 1, end == keyword.npos ? end : end - start - 1));
    start = end;
  }
  return words;
}

}  // namespace

SDIModelViewQuarionblk::SDIModelViewQuarionblk(std::unique_ptr<BlockModel> model)
    : ModelViewFI(BuildTypeMapping(BlockFormatKeywords(), CollectHierarchyKeywords(model->kernel)),
                  model->keywords, model->kernel, OrderMode::kByIncludeThenId),
      model_(std::move(model)),
      ids_(*this, model_->include_tree),
      set_type_(GetEntityType("/SET")),
      property_type_(GetEntityType("/PROP")) {
  for (const std::string_view keyword : kGroupKeywords) group_types_.push_back(GetEntityType(keyword));
  types_ = {.node = GetEntityType("/NODE"),
            .part = GetEntityType("/PART"),
            .include = GetEntityType("#include"),
            .parameter = GetEntityType("/PARAMETER"),
            .unit = GetEntityType("/UNIT")};
  SetEntityData(type_code::kNode, std::make_unique<SDINodeDataQuarionblk>(*this, model_->mesh));
  SetEntityData(type_code::kElement,
                std::make_unique<SDIElementDataQuarionblk>(*this, model_->mesh));
  SetEntityData(type_code::kParameter, std::make_unique<ParameterData>(*this, *model_));
  SetEntityData(type_code::kSolverSubmodel, std::make_unique<SubmodelData>(*this, *model_, ids_));
  SetEntityData(kIncludeCategory, std::make_unique<IncludeData>(*this, *model_, ids_));
}

SDIModelViewQuarionblk::~SDIModelViewQuarionblk() = default;

HandleRead SDIModelViewQuarionblk::Find(EntityType type, uint32_t id) const {
  const HandleRead found = ModelViewFI::Find(type, id);
  if (found || type == set_type_) return found;
  switch (GetTypeCategory(type)) {
    case type_code::kSets:
      return ModelViewFI::Find(set_type_, id);
    case type_code::kPly:
      // The reader serves the plies, /PROP/TYPE19 and /PROP/PLY, among the properties.
      return ModelViewFI::Find(property_type_, id);
    default:
      return found;
  }
}

// ---- Creating

uint32_t SDIModelViewQuarionblk::GetNextFreeId(EntityType type) {
  if (type != types_.include) return ids_.GetNextFreeId(type);
  // One more than the number of files, the main deck among them.
  return model_->include_tree.last_include_id() + 2;
}

HandleRead SDIModelViewQuarionblk::SetCurrentInclude(HandleRead include) {
  return Find(types_.include, std::exchange(current_include_id_, GetIncludeNumber(include)));
}

bool SDIModelViewQuarionblk::CreateEntity(HandleEdit& out, std::string_view keyword,
                                          std::string_view name, uint32_t id) {
  if (id == 0 && keyword == "/SET/GENERAL") id = GetIdAboveGroups();
  if (!ModelViewFI::CreateEntity(out, keyword, name, id)) return false;
  TakeHeaderWords(out, keyword);
  return true;
}

// A keyword line read from a deck fills the text fields of its header, such as the law of a
// material kept as text; a created keyword has only its keyword for them. Without this its written
// header would come out as "/MAT//5".
void SDIModelViewQuarionblk::TakeHeaderWords(HandleRead entity, std::string_view keyword) {
  // Nothing is written yet, and a default of the descriptor would name another keyword.
  for (const auto& [attribute, word] : HeaderWordsOf(keyword)) {
    SetValue(entity, AttributeKey(attribute).Optional(), sdiValue(word));
  }
}

auto SDIModelViewQuarionblk::HeaderWordsOf(std::string_view keyword) const
    -> const std::vector<HeaderWord>& {
  if (header_words_with_ != model_->kernel) {
    header_words_.clear();
    header_words_with_ = model_->kernel;
  }
  if (const auto known = header_words_.find(keyword); known != header_words_.end()) {
    return known->second;
  }
  std::vector<HeaderWord>& taken = header_words_[std::string(keyword)];
  const KdDescriptor_t* descriptor = GetDescriptorOfInputKeyword(keyword);
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  if (!format || format->cards.empty() || format->cards.front().kind != CardKind::kHeader) {
    return taken;
  }
  const std::vector<std::string_view> words = WordsAfterFamily(keyword);
  // The word that a cell of the header stands for: its family is word -1.
  int word = -2;
  for (const Cell& cell : format->cards.front().cells) {
    if (cell.kind == CellKind::kLiteral) {
      word += static_cast<int>(std::ranges::count(cell.text, '/'));
      continue;
    }
    const Attribute* attribute =
        cell.kind == CellKind::kValue ? descriptor->findAttribute(cell.attribute) : nullptr;
    if (!attribute || attribute->value_type != ValueType::kString || word < 0 ||
        word >= std::ssize(words)) {
      continue;
    }
    taken.push_back({attribute->skeyword, std::string(words[word])});
  }
  return taken;
}

/// A general set can stand in for a group of any kind, so it must not have the id of one. Gives 0
/// when the next free id of the sets will do.
uint32_t SDIModelViewQuarionblk::GetIdAboveGroups() {
  uint32_t largest = 0;
  for (const EntityType type : group_types_) largest = std::max(largest, GetNextFreeId(type));
  return largest > GetNextFreeId(set_type_) ? largest + 1 : 0;
}

void SDIModelViewQuarionblk::OnEntityCreated(HandleRead entity, uint32_t id) {
  ModelViewFI::OnEntityCreated(entity, id);
  if (entity.type != types_.include) ids_.RegisterId(id, entity.type);
}

// The ids of a run are registered by its largest where the type has a single range, as it has
// without sub-model offsets; else one by one, from the handles.
bool SDIModelViewQuarionblk::WantsHandlesOfRun(EntityType type) {
  return ModelViewFI::WantsHandlesOfRun(type) ||
         (type != types_.include && !ids_.RegistersRunsByLargest(type));
}

void SDIModelViewQuarionblk::OnEntitiesCreated(EntityType type, std::span<const HandleRead> made,
                                               size_t count, uint32_t largest_id) {
  ModelViewFI::OnEntitiesCreated(type, made, count, largest_id);
  if (type == types_.include || ids_.RegisterLargestOfRun(largest_id, type)) return;
  for (const HandleRead entity : made) ids_.RegisterId(GetId(entity), type);
}

// ---- Keywords

auto SDIModelViewQuarionblk::MapInputKeyword(std::string_view keyword) const -> MappedKeyword {
  if (!keyword.starts_with('/') || !model_->kernel) return {};
  if (mapped_with_ != model_->kernel) {
    mapped_keywords_.clear();
    mapped_with_ = model_->kernel;
  }
  if (const auto known = mapped_keywords_.find(keyword); known != mapped_keywords_.end()) {
    return known->second;
  }
  const ScopedProfileOverride profile(*model_->kernel);
  if (keyword_types_.empty()) keyword_types_ = BuildNameTypeMap(/*with_keywords=*/true);
  std::optional<ObjectHeader> header =
      SplitObjectHeader(std::string(keyword) + "/1", kKeywordSyntaxVersion, keyword_types_);
  MappedKeyword mapped;
  if (header) {
    // The descriptor is sought by the kernel keyword, which the search may change: take it after.
    mapped.descriptor = FindDescriptorOfHeader(*header);
    mapped.kernel_keyword = std::move(header->kernel_keyword);
  }
  return mapped_keywords_.emplace(keyword, std::move(mapped)).first->second;
}

std::span<const std::string_view> SDIModelViewQuarionblk::GetAdditionalKeywords(
    uint32_t category) const {
  // The solver applies these one on top of another, so their order in the deck counts.
  static constexpr std::string_view kLoads[] = {"/INIVEL"};
  static constexpr std::string_view kTransformations[] = {"/TRANSFORM"};
  if (category == type_code::kLoad) return kLoads;
  if (category == type_code::kTransformation) return kTransformations;
  return {};
}

// ---- Offsets and imports

void SDIModelViewQuarionblk::ApplySubmodelOffsets(OffsetMode mode) {
  if (mode == OffsetMode::kApply) {
    ids_.Refresh();
  } else if (!model_->include_tree.submodels.empty()) {
    // The counters are to stay those of the ids with their offsets.
    ids_.Update();
  }
  MoveIds(mode, 0);
}

bool SDIModelViewQuarionblk::ImportBlockInclude(std::string_view file_name,
                                                std::string_view directory) {
  const uint32_t include_id = ImportBlockFile(*model_, file_name, directory);
  if (include_id == 0) return false;
  MoveIds(OffsetMode::kApply, include_id);
  ids_.Refresh();
  return true;
}

void SDIModelViewQuarionblk::MoveIds(OffsetMode mode, uint32_t root_include_id) {
  OffsetSubmodelEntities(*model_, mode, root_include_id);
  InstancesChanged();
  ElementsChanged();
}

// ---- References

std::span<const ReferenceRecord> SDIModelViewQuarionblk::CountEntityReferences(EntityType type,
                                                                               uint32_t id) {
  const auto [entry, is_new] = references_.try_emplace(type);
  ReferenceMap& references = entry->second;
  if (is_new && type != 0) {
    ForEachReferrer(*this, [&](const NOXPreObject& instance) {
      CollectReferencesTo(instance, type, references, *this);
    });
  }
  const auto found = references.find(id);
  if (found == references.end()) return {};
  return found->second;
}

bool SDIModelViewQuarionblk::IsGroupReferenced(EntityType type, uint32_t id) {
  if (!referenced_groups_) {
    ForEachReferrer(*this,
                    [&, &groups = referenced_groups_.emplace()](const NOXPreObject& instance) {
                      CollectReferencedEntities(instance, groups, *this);
                    });
  }
  return referenced_groups_->contains({type, id}) || referenced_groups_->contains({0, id});
}

}  // namespace quarion::sdi
