#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdi/entity.hpp"
#include "sdi/filter.hpp"

namespace quarion::sdi {

/// Walks the entities whose keyword begins with a text, or the elements of parts. It must not
/// outlive its view. An unknown keyword or a null view gives an empty walk.
///
///     for (SelectionRead parts(view, "/PART"); parts.Next();) Use(parts->GetId());
///     for (const EntityRead& part : SelectionRead(view, "/PART")) Use(part.GetId());
///
/// Entities made during the walk come last. A copy of the current entity stays with that entity.
template <typename Entity>
class Selection {
  /// Const for a read selection.
  using View = decltype(std::declval<Entity>().GetModelView());
  static constexpr bool kOfElements = std::is_base_of_v<ElementRead, Entity>;

 public:
  Selection() = default;
  Selection(View view, std::string_view keyword, const Filter& filter = FilterNull())
      : Selection(view, view ? view->CreateSelection(keyword, &filter) : nullptr) {}

  /// The elements of a part, by type.
  template <std::derived_from<EntityRead> Part>
  explicit Selection(const Part& part) requires(kOfElements)
      : Selection(ElementsOf(part.GetModelView(), {part.GetHandle()})) {}
  Selection(View view, HandleRead part) requires(kOfElements)
      : Selection(ElementsOf(view, {part})) {}

  /// The elements of the parts that `parts` has yet to visit; it is run to its end.
  template <typename Part>
  static Selection OfParts(Selection<Part>& parts) requires(kOfElements) {
    std::vector<HandleRead> handles;
    while (parts.Next()) handles.push_back(parts->GetHandle());
    return ElementsOf(parts->GetModelView(), handles);
  }

  /// A copy stands before the first entity.
  Selection(const Selection& other)
      : Selection(other.view(), other.data_ ? other.data_->Clone() : nullptr) {}
  Selection(Selection&&) noexcept = default;
  Selection& operator=(const Selection& other) {
    return this == &other ? *this : *this = Selection(other);
  }
  Selection& operator=(Selection&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(current_, other.current_);
    return *this;
  }
  ~Selection() {
    if (SDISelectionObserver* told = observer()) told->OnSelectionDeleted(*data_);
  }

  /// Moves on, the first time to the first entity. False when there is none.
  bool Next() {
    if (!data_) return false;
    const HandleRead next = data_->Next();
    EntityRead& entity = current_;
    if (next && next.type == entity.handle_.type) {
      entity.handle_ = next;
    } else {
      current_ = Entity(view(), next);
    }
    if (SDISelectionObserver* told = observer()) told->OnSelectionMoved(*data_, current_);
    return current_.IsValid();
  }

  void Restart() {
    if (data_) data_->Restart();
    current_ = Entity(view(), {});
  }

  /// The length of the whole walk; the position stays.
  uint32_t Count() const { return data_ ? data_->Count() : 0; }
  bool IsEmpty() const { return !data_ || !data_->Clone()->Next(); }

  /// The current entity; invalid before the first and after the last.
  const Entity& operator*() const { return current_; }
  const Entity* operator->() const { return &current_; }

  struct Iterator {
    const Entity& operator*() const { return **selection; }
    void operator++() { selection->Next(); }
    bool operator==(std::default_sentinel_t) const { return !(*selection)->IsValid(); }

    Selection* selection;
  };
  /// Restarts the walk.
  Iterator begin() {
    Restart();
    Next();
    return {this};
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  Selection(View view, std::unique_ptr<SDISelectionData> data)
      : data_(std::move(data)), current_(view, {}) {
    if (SDISelectionObserver* told = observer()) told->OnSelectionCreated(*data_);
  }

  static Selection ElementsOf(View view, const std::vector<HandleRead>& parts) {
    return Selection(view, view ? view->CreateSubSelection(parts, "elements") : nullptr);
  }

  View view() const { return current_.GetModelView(); }
  SDISelectionObserver* observer() const { return data_ ? view()->selection_observer() : nullptr; }

  std::unique_ptr<SDISelectionData> data_;
  Entity current_;
};

using SelectionRead = Selection<EntityRead>;
using SelectionEdit = Selection<EntityEdit>;
using SelectionNodeRead = Selection<NodeRead>;
using SelectionNodeEdit = Selection<NodeEdit>;
using SelectionElementRead = Selection<ElementRead>;
using SelectionElementEdit = Selection<ElementEdit>;

}  // namespace quarion::sdi
