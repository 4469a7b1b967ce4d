/*
 * Adds to the base view a selection of the elements that belong to given parts, answered from a
 * map that is built on the first request. Once the map exists, edits go through FollowingElement
 * and new entities through the creation hooks, so that it keeps up. ElementsChanged drops it, and
 * the next request that needs it builds it anew.
 */
#include "sdi/views/model_view_fi.hpp"

#include <utility>
#include <vector>

#include "sdi/entity.hpp"
#include "sdi/views/part_elements_map.hpp"

namespace quarion::sdi {
namespace {

// Walks a fixed list of handles, giving an empty handle past its end. Clones share the list but
// have their own place in it, starting at the front.
class ListedSelection final : public SDISelectionData {
 public:
  using Handles = std::shared_ptr<const std::vector<HandleRead>>;

  explicit ListedSelection(Handles handles) : handles_(std::move(handles)) {}

  HandleRead Next() override {
    return next_ < handles_->size() ? (*handles_)[next_++] : HandleRead();
  }
  void Restart() override { next_ = 0; }
  uint32_t Count() const override { return static_cast<uint32_t>(handles_->size()); }
  std::unique_ptr<SDISelectionData> Clone() const override {
    return std::make_unique<ListedSelection>(handles_);
  }

 private:
  Handles handles_;
  size_t next_ = 0;
};

}  // namespace

ModelViewFI::ModelViewFI(TypeMapping mapping, KeywordTable& table, const CFGKernel* kernel,
                         OrderMode order_mode, std::span<const std::string_view> nested_keywords)
    : ModelViewPO(std::move(mapping), table, kernel, order_mode, nested_keywords) {}

ModelViewFI::~ModelViewFI() = default;

std::unique_ptr<SDISelectionData> ModelViewFI::CreateSubSelection(
    std::span<const HandleRead> sources, const AttributeKey& key) const {
  // Null means that the key is not served here; parts without elements give an empty selection
  // instead.
  if (key.key != 0 || key.name != "elements") return nullptr;
  auto elements = std::make_shared<std::vector<HandleRead>>();
  for (const HandleRead source : sources) {
    if (source.type != types_.part) continue;
    const EntityRead part(this, source);
    // Elements name a part by its id, which a deck may give on several cards (in one file, or in
    // copies of a file included twice): they are the first's, which the look-up by id finds.
    if (Find(types_.part, part.GetId()) != source) continue;
    if (!part_elements_) part_elements_ = std::make_unique<PartElementsMap>(*this);
    const std::span<const HandleRead> own = part_elements_->ElementsOf(part.GetId());
    // The handles are copied, so a selection already given out does not change when the map does.
    // They follow the order of the sources.
    elements->insert(elements->end(), own.begin(), own.end());
  }
  return std::make_unique<ListedSelection>(std::move(elements));
}

template <typename Edit>
bool ModelViewFI::FollowingElement(HandleRead entity, Edit edit) {
  // A conversion writes every element's values before anything asks for the elements of a part.
  if (!part_elements_) return edit();
  const ElementRead element(this, entity);
  // The old ids must be read before the edit overwrites them, since the map needs the part that
  // the element leaves.
  const ElementFields before = element.GetFields();
  const bool edited = edit();
  // The map is tested again because the edit may have dropped it.
  if (element && part_elements_) {
    const ElementFields after = element.GetFields();
    // An element going from part 3 to part 5 is moved between their lists first; a changed id is
    // then reported for part 5, where the element now is.
    if (after.part_id != before.part_id)
      part_elements_->Move(entity, before.part_id, after.part_id);
    if (after.id != before.id) part_elements_->Renumbered(after.part_id);
  }
  return edited;
}

bool ModelViewFI::SetId(HandleRead entity, uint32_t id) {
  // The base class is named explicitly, as a plain call would come back to this override without
  // end.
  return FollowingElement(entity, [&] { return ModelViewPO::SetId(entity, id); });
}

bool ModelViewFI::SetValue(HandleRead entity, const AttributeKey& key, const sdiValue& value) {
  return FollowingElement(entity, [&] { return ModelViewPO::SetValue(entity, key, value); });
}

bool ModelViewFI::SetElementPartId(HandleRead element, uint32_t part_id) {
  return FollowingElement(element, [&] { return ModelViewPO::SetElementPartId(element, part_id); });
}

void ModelViewFI::ElementsChanged() { part_elements_.reset(); }

void ModelViewFI::OnEntityCreated(HandleRead entity, uint32_t) {
  if (!part_elements_) return;
  if (const ElementRead element(this, entity); element) {
    part_elements_->Add(entity, element.GetPartId());
  }
}

// The map of the parts' elements, once it is made, learns of each element made.
bool ModelViewFI::WantsHandlesOfRun(EntityType) { return part_elements_ != nullptr; }

void ModelViewFI::OnEntitiesCreated(EntityType, std::span<const HandleRead> made, size_t,
                                    uint32_t) {
  if (!part_elements_) return;
  // The qualified call skips virtual dispatch, and entities that are not elements are passed over
  // there.
  for (const HandleRead entity : made) ModelViewFI::OnEntityCreated(entity, 0);
}

}  // namespace quarion::sdi
