#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/model/fwd.hpp"
#include "reader/mesh/chunked_pool.hpp"
#include "reader/mesh/node_record.hpp"
#include "sdi/attribute_key.hpp"
#include "sdi/handle.hpp"
#include "sdi/selection_data.hpp"

namespace quarion {
class NOXPreObject;
}

namespace quarion::sdi {

class Filter;

/// The parameter that gives an attribute its value; the name is empty when there is none.
struct ParameterLink {
  std::string name;
  bool negated = false;
};

/// Serves all entities of one category of a view: its keyword instances, its nodes, its include
/// files. The view owns one such object for each way of storing entities, so that a client's handle
/// needs none of its own.
///
/// Every `entity` passed in has an object and a type of that category. What a class does not
/// override answers 0, false or nothing. Clients edit through the view, which keeps its indexes.
class SDIEntityData {
 public:
  SDIEntityData(const SDIEntityData&) = delete;
  SDIEntityData& operator=(const SDIEntityData&) = delete;
  virtual ~SDIEntityData() = default;

  ModelViewRead& view() const { return view_; }

  // ---- The category

  /// A walk over the entities of `keyword`, whose entity type is `type`. `filter` may be null, and
  /// only keyword instances heed it.
  virtual std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                                   const Filter* filter) const = 0;
  /// A handle of `type`, or one of type 0 when there is no such entity. By default, a walk.
  virtual HandleRead FindById(EntityType type, uint32_t id) const;
  /// By default a walk, which compares `GetName` exactly.
  virtual HandleRead FindByName(EntityType type, std::string_view name, bool ignore_case) const;
  /// Whether a walk over the type meets no such id. By default, whether `FindById` finds none.
  virtual bool IsIdFree(EntityType type, uint32_t id) const { return !FindById(type, id); }
  /// Whether a walk over the type is known to meet each id other than 0 at most once without
  /// walking it. By default it is not known.
  virtual bool BearsEachIdOnce(EntityType /*type*/) const { return false; }
  /// Makes an entity in the view's current include; a null handle when it cannot.
  virtual HandleRead Create(EntityType type, std::string_view keyword, std::string_view name,
                            uint32_t id);
  virtual void Remove(HandleRead) {}

  // ---- One entity

  /// By default the keyword of its type. The text lives as long as the view.
  virtual const std::string& GetKeyword(HandleRead entity) const;
  virtual uint32_t GetId(HandleRead entity) const = 0;
  virtual bool SetId(HandleRead, uint32_t /*id*/) { return false; }
  /// The entity's name, viewed where the entity keeps it, or made in `scratch` where it must be
  /// read; good until the entity or `scratch` changes. Empty by default.
  virtual std::string_view ViewName(HandleRead, std::string& /*scratch*/) const { return {}; }
  /// A copy of `ViewName`.
  std::string GetName(HandleRead entity) const;
  virtual bool SetName(HandleRead, std::string_view /*name*/) { return false; }
  /// The include file that holds the entity; 0 is the main deck.
  virtual uint32_t GetIncludeId(HandleRead entity) const = 0;
  virtual bool SetInclude(HandleRead, HandleRead /*include*/) { return false; }

  virtual bool GetValue(HandleRead, const AttributeKey&, sdiValue&) const { return false; }
  /// False when nothing was stored.
  virtual bool SetValue(HandleRead, const AttributeKey&, const sdiValue&) { return false; }
  /// Whether the entity could hold a value of that type (`kNone`: of any) under the key. Asked
  /// only in test mode, after a read has found nothing.
  virtual bool Declares(HandleRead, const AttributeKey&, ValueType) const { return false; }
  virtual std::vector<AttributeKey> GetAttributeKeys(HandleRead) const { return {}; }
  virtual ParameterLink GetParameter(HandleRead, const AttributeKey&) const { return {}; }
  virtual bool SetParameter(HandleRead, const AttributeKey&, const ParameterLink&) { return false; }

  /// The line of the file of its include (see GetIncludeId) where the entity's first card stands;
  /// 0 for one that was not read from a card. By default that of its keyword instance.
  virtual uint32_t GetLine(HandleRead entity) const;
  /// The place of a node or element among the records of its keyword in the order read, from 1;
  /// 0 for anything else, and where the reader keeps no order. A search: for messages only.
  virtual uint64_t GetRecordOrder(HandleRead /*entity*/) const { return 0; }
  /// The line of the card that holds the field, for an entity that is no keyword instance; 0 where
  /// it is not known, for the entity's line to stand for it.
  virtual uint32_t GetFieldLine(HandleRead, std::string_view /*attribute*/) const { return 0; }

  /// Both are null for anything but a keyword instance.
  virtual NOXPreObject* GetInstance(HandleRead) const { return nullptr; }
  virtual const KdDescriptor_t* GetDescriptor(HandleRead) const { return nullptr; }

 protected:
  explicit SDIEntityData(ModelViewRead& view) : view_(view) {}

 private:
  ModelViewRead& view_;
};

/// What a bulk path wants of a node, at the cost of one call.
struct NodeFields {
  uint32_t id = 0;
  uint32_t include_id = 0;
  Triple position;
};

/// What a bulk path made: how many of the nodes or elements it was given, and the largest id
/// among those.
struct MadeInBulk {
  size_t count = 0;
  uint32_t largest_id = 0;
};

/// A node that a bulk path makes.
struct NewNode {
  uint32_t id = 0;
  Triple position;
};

/// The degrees of freedom that a node's own card fixes, as LS-DYNA codes them: 0 none, 1 x, 2 y,
/// 3 z, 4 x and y, 5 y and z, 6 z and x, 7 all three; the same for the rotations. A blank is 0;
/// any other value stands as written.
struct NodeConstraints {
  int32_t translational = 0;
  int32_t rotational = 0;
};

/// The nodes that one view hands over to another, which makes them its own
/// (SDINodeData::HandOverNodes, SDINodeData::TakeOverNodes).
struct HandedOverNodes {
  /// Called with the first place, the ids and the include of a stretch of the records.
  using StretchVisit =
      std::function<void(size_t first, std::span<const uint32_t> ids, uint32_t include_id)>;

  /// The nodes' positions, as records that the taker keeps where they lie.
  ChunkedPool<QuarionNODE> records;
  /// Calls its visit for the stretches that make up the records, in their order, each within one
  /// block of them and of one include of the view that handed them over. Good for as long as that
  /// view lives.
  std::function<void(const StretchVisit&)> for_each_stretch;
};

/// The data of the node category.
class SDINodeData : public SDIEntityData {
 public:
  virtual NodeFields GetFields(HandleRead node) const = 0;
  virtual bool SetPosition(HandleRead node, const Triple& position) = 0;
  /// Apart from the fields, so that a walk for positions reads no more. None by default.
  virtual NodeConstraints GetConstraints(HandleRead) const { return {}; }
  /// False when GetConstraints gives none for every node, which spares a walk that asks for them.
  virtual bool HasConstraints() const { return false; }
  /// For a caller that has copied every node that ForEachRun serves, but those of `kept`, into a
  /// node of the same id and the same position that `position_of(id)` gives: a view may then let
  /// its own positions go and give each such node's position as `position_of` gives it for the
  /// node's id, for as long as it lives. Before the caller moves or renames a node that
  /// `position_of` finds, it calls KeepPosition on the view's node of that id. A view that keeps
  /// its positions does nothing.
  virtual void HandOverPositions(std::span<const HandleRead> /*kept*/,
                                 std::function<Triple(uint32_t id)> /*position_of*/) {}
  /// HandOverPositions for a caller that makes a node of every node that ForEachRun serves, in
  /// that order, of its id and its position, and of no other: the records that hold the positions
  /// go to `nodes`, whose records must be empty, as they lie, rather than being copied and then let
  /// go. False, with nothing handed over, where the view cannot hand them over so, as where it
  /// serves an id twice or an id 0, or by default; the caller then copies them.
  virtual bool HandOverNodes(HandedOverNodes& /*nodes*/,
                             std::function<Triple(uint32_t id)> /*position_of*/) {
    return false;
  }
  /// Whether TakeOverNodes would make the nodes: false by default.
  virtual bool CanTakeOverNodes() const { return false; }
  /// Makes the nodes that another view handed over, as CreateNodes would in their order, each in
  /// the include that `include_of` gives for its include in that view, of the records as they
  /// lie; their records are left empty. Only where CanTakeOverNodes answered true just before:
  /// the view then takes them (ModelViewRead::TakeOverNodes).
  virtual void TakeOverNodes(HandedOverNodes& /*nodes*/,
                             const std::function<uint32_t(uint32_t include_id)>& /*include_of*/) {}
  /// Appends the handles of the `count` nodes that TakeOverNodes made from the place `first` of
  /// the records handed over.
  virtual void AppendTakenOver(EntityType /*type*/, size_t /*first*/, size_t /*count*/,
                               std::vector<HandleRead>& /*handles*/) const {}
  /// Keeps the node's position as it is now with the view, whatever happens to the node that
  /// HandOverPositions copied it into.
  virtual void KeepPosition(HandleRead /*node*/) {}
  /// Ends what HandOverPositions began: the view holds every position again, as it reads it now.
  virtual void TakePositionsBack() {}
  /// Stays the same for as long as ForEachRun serves the same ids, whatever is read meanwhile:
  /// for a caller that learnt them once and asks later whether it must learn them again. None
  /// where the view cannot tell.
  struct IdsMark {
    uint64_t count = 0;
    uint64_t changes = 0;
    bool operator==(const IdsMark&) const = default;
  };
  virtual std::optional<IdsMark> GetIdsMark() const { return std::nullopt; }
  /// Makes a node in the view's current include.
  virtual HandleRead CreateNode(EntityType type, uint32_t id, const Triple& position) = 0;
  /// Makes the nodes in turn, as CreateNode would, and appends the handles of those made to
  /// `made` unless it is null: a caller that has no use for them spares a handle a node. By
  /// default, CreateNode for each.
  virtual MadeInBulk CreateNodes(EntityType type, std::span<const NewNode> nodes,
                                 std::vector<HandleRead>* made);

  uint32_t GetId(HandleRead node) const override { return GetFields(node).id; }
  uint32_t GetIncludeId(HandleRead node) const override { return GetFields(node).include_id; }
  HandleRead Create(EntityType type, std::string_view, std::string_view, uint32_t id) override {
    return CreateNode(type, id, {});
  }

 protected:
  using SDIEntityData::SDIEntityData;
};

/// What a bulk path wants of an element, at the cost of one call.
struct ElementFields {
  uint32_t id = 0;
  uint32_t part_id = 0;
  uint32_t include_id = 0;
  /// As many as an element of its type has, empty places as 0. They lie in the element's record.
  std::span<const uint32_t> node_ids;
};

/// An element that a bulk path makes. Its node ids need live only until it is made.
struct NewElement {
  uint32_t id = 0;
  uint32_t part_id = 0;
  std::span<const uint32_t> node_ids;
};

/// The data of the element category.
class SDIElementData : public SDIEntityData {
 public:
  /// The entity type that suits a record; 0 when none does.
  virtual EntityType GetElementType(const void* record) const = 0;
  virtual ElementFields GetFields(HandleRead element) const = 0;
  virtual double GetThickness(HandleRead) const { return 0; }
  virtual bool SetPartId(HandleRead element, uint32_t part_id) = 0;
  virtual bool SetNodeIds(HandleRead element, std::span<const uint32_t> node_ids) = 0;
  /// Makes an element in the view's current include; a null handle for a type without records.
  virtual HandleRead CreateElement(EntityType type, uint32_t id, uint32_t part_id,
                                   std::span<const uint32_t> node_ids) = 0;
  /// Makes the elements in turn, as CreateElement would, and appends the handles of those made to
  /// `made` unless it is null. By default, CreateElement for each.
  virtual MadeInBulk CreateElements(EntityType type, std::span<const NewElement> elements,
                                    std::vector<HandleRead>* made);

  uint32_t GetId(HandleRead element) const override { return GetFields(element).id; }
  uint32_t GetIncludeId(HandleRead element) const override { return GetFields(element).include_id; }
  HandleRead Create(EntityType type, std::string_view, std::string_view, uint32_t id) override {
    return CreateElement(type, id, 0, {});
  }

 protected:
  using SDIEntityData::SDIEntityData;
};

}  // namespace quarion::sdi
