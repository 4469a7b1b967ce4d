#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdi/model_view.hpp"

// Entity handles: a handle together with its view. They are small values that own nothing and must
// not outlive the view. One that stands for no entity answers 0, false or nothing.

namespace quarion::sdi {

class EntityRead {
 public:
  EntityRead() = default;
  EntityRead(const ModelViewRead* view, HandleRead handle)
      : view_(view), data_(view && handle ? view->GetEntityData(handle.type) : nullptr) {
    if (data_) handle_ = handle;
  }

  bool IsValid() const { return data_ != nullptr; }
  explicit operator bool() const { return IsValid(); }
  bool IsSameEntity(const EntityRead& other) const {
    return handle_.object == other.handle_.object;
  }

  const ModelViewRead* GetModelView() const { return view_; }
  HandleRead GetHandle() const { return handle_; }
  EntityType GetType() const { return handle_.type; }

  uint32_t GetId() const { return data_ ? data_->GetId(handle_) : 0; }
  /// The keyword as it was read, options included.
  const std::string& GetKeyword() const;
  std::string GetName() const { return data_ ? data_->GetName(handle_) : std::string(); }
  /// The name without a copy where the entity keeps it: see `SDIEntityData::ViewName`.
  std::string_view ViewName(std::string& scratch) const {
    return data_ ? data_->ViewName(handle_, scratch) : std::string_view();
  }
  uint32_t GetIncludeId() const { return data_ ? data_->GetIncludeId(handle_) : 0; }
  HandleRead GetInclude() const;

  /// Reads into an `sdiValue`, or straight into one of the types that it can hold. False, with
  /// `out` as it was, when the entity has no such value.
  template <typename T>
  bool GetValue(const AttributeKey& key, T& out) const {
    return data_ && view_->GetValue(handle_, key, out);
  }
  /// What `GetValue` gives, else `fallback`.
  template <sdiContent T>
  T Get(const AttributeKey& key, T fallback = {}) const {
    GetValue(key, fallback);
    return fallback;
  }
  /// The entity that a single reference names; null when there is none.
  HandleRead GetEntity(const AttributeKey& key) const;
  /// Those of the values that a keyword instance holds itself: scalars, then arrays.
  std::vector<AttributeKey> GetAttributeKeys() const;

  bool IsParameterized(const AttributeKey& key) const { return !GetParameterName(key).empty(); }
  /// Empty when no parameter gave the value; `*negated` is then left alone.
  std::string GetParameterName(const AttributeKey& key, bool* negated = nullptr) const;

  /// Both are null for anything but a keyword instance.
  const NOXPreObject* GetInstance() const { return data_ ? data_->GetInstance(handle_) : nullptr; }
  /// Where its first card stands in the file of its include; 0 for none.
  uint32_t GetLine() const { return data_ ? data_->GetLine(handle_) : 0; }
  /// The place of a node or element among the records of its keyword in the order read, from 1;
  /// 0 for anything else.
  uint64_t GetRecordOrder() const { return data_ ? data_->GetRecordOrder(handle_) : 0; }
  const KdDescriptor_t* GetDescriptor() const {
    return data_ ? data_->GetDescriptor(handle_) : nullptr;
  }

 protected:
  const ModelViewRead* view_ = nullptr;
  SDIEntityData* data_ = nullptr;
  HandleRead handle_;

 private:
  template <typename Entity>
  friend class Selection;
};

/// Invalid over anything but a node.
class NodeRead : public EntityRead {
 public:
  NodeRead() = default;
  NodeRead(const ModelViewRead* view, HandleRead handle);

  NodeFields GetFields() const { return data_ ? node_data().GetFields(handle_) : NodeFields(); }
  Triple GetPosition() const { return GetFields().position; }
  NodeConstraints GetConstraints() const {
    return data_ ? node_data().GetConstraints(handle_) : NodeConstraints();
  }

 protected:
  SDINodeData& node_data() const { return static_cast<SDINodeData&>(*data_); }
};

/// Invalid over anything but an element. A handle without a type takes that of its record.
class ElementRead : public EntityRead {
 public:
  ElementRead() = default;
  ElementRead(const ModelViewRead* view, HandleRead handle);

  ElementFields GetFields() const {
    return data_ ? element_data().GetFields(handle_) : ElementFields();
  }
  /// Empty places are 0. The ids lie in the element's record.
  std::span<const uint32_t> GetNodeIds() const { return GetFields().node_ids; }
  uint32_t GetNodeCount() const { return static_cast<uint32_t>(GetNodeIds().size()); }
  /// A null handle for each id that names no node.
  std::vector<HandleRead> GetNodes() const;
  uint32_t GetPartId() const { return GetFields().part_id; }
  HandleRead GetPart() const;
  double GetThickness() const { return data_ ? element_data().GetThickness(handle_) : 0; }

 protected:
  SDIElementData& element_data() const { return static_cast<SDIElementData&>(*data_); }
};

/// Adds the edits that all entities have to a read handle. Each is false when it changed nothing.
template <typename Read>
class EntityBaseEdit : public Read {
 public:
  EntityBaseEdit() = default;
  EntityBaseEdit(ModelViewEdit* view, HandleEdit handle) : Read(view, handle) {}

  /// It came in through the constructor, so it is not const.
  ModelViewEdit* GetModelView() const { return const_cast<ModelViewEdit*>(view_); }

  bool SetId(uint32_t id) const { return data_ && GetModelView()->SetId(handle_, id); }
  bool SetName(std::string_view name) const { return data_ && data_->SetName(handle_, name); }
  /// A null handle means the main deck.
  bool SetInclude(HandleRead include) const { return data_ && data_->SetInclude(handle_, include); }
  bool SetValue(const AttributeKey& key, const sdiValue& value) const {
    return view_ && GetModelView()->SetValue(handle_, key, value);
  }
  bool SetEntity(const AttributeKey& key, HandleRead referenced) const {
    return view_ && GetModelView()->SetEntity(handle_, key, referenced);
  }
  /// Gives the attribute the parameter's value, and records the link on both sides.
  bool SetParameter(const AttributeKey& key, std::string_view name, bool negated = false) const {
    return data_ && data_->SetParameter(handle_, key, {std::string(name), negated});
  }

 protected:
  using Read::data_;
  using Read::handle_;
  using Read::view_;

 private:
  template <typename Entity>
  friend class Selection;
};

using EntityEdit = EntityBaseEdit<EntityRead>;

class NodeEdit : public EntityBaseEdit<NodeRead> {
 public:
  using EntityBaseEdit::EntityBaseEdit;

  bool SetPosition(const Triple& position) const {
    return data_ && node_data().SetPosition(handle_, position);
  }
};

class ElementEdit : public EntityBaseEdit<ElementRead> {
 public:
  using EntityBaseEdit::EntityBaseEdit;

  bool SetNodeIds(std::span<const uint32_t> ids) const {
    return data_ && element_data().SetNodeIds(handle_, ids);
  }
  bool SetPartId(uint32_t id) const {
    return data_ && GetModelView()->SetElementPartId(handle_, id);
  }
};

}  // namespace quarion::sdi
