#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdi/access_observer.hpp"
#include "sdi/attribute_key.hpp"
#include "sdi/entity_data.hpp"
#include "sdi/handle.hpp"
#include "sdi/selection_data.hpp"

namespace quarion {
class RefusedRecords;
}

namespace quarion::sdi {

/// One loaded deck, of either format, as the rest of the system sees it. The view knows which
/// keywords there are, and passes whatever concerns an entity to the `SDIEntityData` of its
/// category. Clients mostly go through entity.hpp and selection.hpp.
///
/// Refusal shows only in the result: false, 0, a null handle or an empty text. A find or a creation
/// that fails leaves its output alone. A view serves one thread at a time.
class ModelViewRead {
 public:
  ModelViewRead(const ModelViewRead&) = delete;
  ModelViewRead& operator=(const ModelViewRead&) = delete;
  virtual ~ModelViewRead();

  // ---- Keywords and types

  /// The type of the keyword, or of the family that it begins with; 0 when there is none.
  virtual EntityType GetEntityType(std::string_view keyword) const = 0;
  /// The type that a reference names, by number or by keyword.
  EntityType GetReferencedType(const sdiValueEntityType& type) const;
  virtual const std::string& GetKeyword(EntityType type) const = 0;
  virtual EntityType GetMaxEntityType() const = 0;
  virtual uint32_t GetTypeCategory(EntityType type) const = 0;
  EntityKind GetEntityKind(EntityType type) const;

  /// Null for a type that the view does not serve. That of a node or element type is an
  /// `SDINodeData` or an `SDIElementData`.
  virtual SDIEntityData* GetEntityData(EntityType type) const = 0;

  /// The types that the access layer itself needs; 0 where the format has none.
  struct KnownTypes {
    EntityType node = 0;
    EntityType part = 0;
    EntityType include = 0;
    EntityType parameter = 0;
    EntityType unit = 0;
  };
  const KnownTypes& types() const { return types_; }

  // ---- Finding

  /// A handle of type 0 when there is no such entity. Id 0 finds only the main deck.
  virtual HandleRead Find(EntityType type, uint32_t id) const;
  HandleRead Find(std::string_view keyword, uint32_t id) const {
    return Find(GetEntityType(keyword), id);
  }
  HandleRead Find(const sdiValueEntity& reference) const {
    return Find(GetReferencedType(reference.type), reference.id);
  }
  bool FindById(EntityType type, uint32_t id, HandleRead& out) const;
  bool FindByIdAndType(uint32_t id, EntityType type, HandleRead& out) const {
    return FindById(type, id, out);
  }
  bool FindByIdAndKeyword(uint32_t id, std::string_view keyword, HandleRead& out) const {
    return FindById(GetEntityType(keyword), id, out);
  }
  /// Only parameters of the block format heed `ignore_case`.
  bool FindByName(std::string_view name, EntityType type, HandleRead& out,
                  bool ignore_case = false) const;

  bool IsIdFree(EntityType type, uint32_t id) const;
  /// Whether a walk over the type is known to meet each id other than 0 at most once, without
  /// walking it; false where that is not known.
  bool BearsEachIdOnce(EntityType type) const;
  /// By default, one more than the largest id of the type.
  virtual uint32_t GetNextFreeId(EntityType type);

  /// The entities whose keyword begins with `keyword`; null for an unknown one.
  std::unique_ptr<SDISelectionData> CreateSelection(std::string_view keyword,
                                                    const Filter* filter = nullptr) const;
  /// What `sources` hold under the key: the "elements" of parts. Null for any other key.
  virtual std::unique_ptr<SDISelectionData> CreateSubSelection(std::span<const HandleRead> sources,
                                                               const AttributeKey& key) const;

  // ---- Creating and removing. Id 0 asks for the next free id.

  /// The include into which new entities go; 0 is the main deck.
  uint32_t GetCurrentIncludeId() const { return current_include_id_; }
  /// Returns the include that was current. By default a handle of another type changes nothing.
  virtual HandleRead SetCurrentInclude(HandleRead include);

  virtual bool CreateEntity(HandleEdit& out, std::string_view keyword, std::string_view name = {},
                            uint32_t id = 0);
  bool CreateNode(HandleEdit& out, std::string_view keyword, const Triple& position,
                  uint32_t id = 0);
  bool CreateNodeAtOrigin(HandleEdit& out, std::string_view keyword, uint32_t id = 0) {
    return CreateNode(out, keyword, {}, id);
  }
  bool CreateElement(HandleEdit& out, std::string_view keyword, std::span<const uint32_t> node_ids,
                     HandleRead part, uint32_t id = 0);
  bool CreateElementFromNodeHandles(HandleEdit& out, std::string_view keyword,
                                    std::span<const HandleRead> nodes, HandleRead part,
                                    uint32_t id = 0);
  bool CreateElementWithoutNodes(HandleEdit& out, std::string_view keyword, uint32_t id = 0) {
    return CreateElement(out, keyword, {}, {}, id);
  }
  /// For bulk paths, which look the type up once.
  HandleEdit AddNode(EntityType type, const Triple& position, uint32_t id = 0);
  HandleEdit AddElement(EntityType type, std::span<const uint32_t> node_ids, uint32_t part_id,
                        uint32_t id = 0);
  /// Runs of them, made as AddNode and AddElement would make them one after another: the same
  /// records, ids (0 asks for the next free one), includes and ids handed out next, at a fraction
  /// of the cost an entity.
  void AddNodes(EntityType type, std::span<const NewNode> nodes);
  /// For a bulk path that makes the nodes that another view hands over as they lie
  /// (SDINodeData::HandOverNodes): whether the view's nodes can take them
  /// (SDINodeData::CanTakeOverNodes), and the same as AddNodes of them, stretch by stretch, each in
  /// the include that `include_of` makes current for its include in the other view.
  bool CanTakeOverNodes(EntityType type);
  void TakeOverNodes(EntityType type, HandedOverNodes& nodes,
                     const std::function<uint32_t(uint32_t include_id)>& include_of);
  void AddElements(EntityType type, std::span<const NewElement> elements);

  /// Takes a keyword instance out of all walks and look-ups; its handles stay readable. Records of
  /// other kinds cannot be removed.
  void RemoveEntity(HandleRead entity);

  // ---- One entity

  uint32_t GetId(HandleRead entity) const;
  virtual bool SetId(HandleRead entity, uint32_t id);
  std::string GetName(HandleRead entity) const;

  /// False, with `value` as it was, when the entity has no value for the key.
  bool GetValue(HandleRead entity, const AttributeKey& key, sdiValue& value) const {
    return ReadValue(entity, key, ValueType::kNone, value);
  }
  /// The same for a value that is expected to be a `T`; a scalar takes the first of an array.
  template <sdiContent T>
  bool GetValue(HandleRead entity, const AttributeKey& key, T& out) const {
    sdiValue value;
    if (!ReadValue(entity, key, kValueTypeOf<T>, value)) return false;
    if (T* content = value.GetValuePtr<T>()) return out = std::move(*content), true;
    if (value.GetValue(out)) return true;
    ReportFault(AccessFault::Kind::kReadOfWrongType, entity, key);
    return false;
  }
  /// The entity that a single reference names; `out` is null when there is none.
  bool GetEntity(HandleRead entity, const AttributeKey& key, HandleRead& out) const;
  bool IsParameterized(HandleRead entity, const AttributeKey& key) const;

  /// Converts numbers to the attribute's type, and grows arrays and makes sub-objects as the key
  /// needs. False when nothing was stored.
  virtual bool SetValue(HandleRead entity, const AttributeKey& key, const sdiValue& value);
  bool SetEntity(HandleRead entity, const AttributeKey& key, HandleRead referenced);
  virtual bool SetElementPartId(HandleRead element, uint32_t part_id);

  // ---- Numbers for tables kept by entity

  /// The place of one of the view's keyword instances in the order of its deck's reading, from 1
  /// up; 0 for any other entity, for an instance made since, and in a view whose reader keeps no
  /// order. An instance keeps its place for life. A table indexed by it still checks that a slot
  /// is the entity's: a place is not promised to be one instance's alone.
  virtual uint32_t GetReadOrder(HandleRead /*entity*/) const { return 0; }
  /// How many places a table indexed by `GetReadOrder` needs for the instances as read: more are
  /// taken only by instances beyond that count, such as the last ones read once others left.
  virtual uint32_t GetReadOrderCount() const { return 0; }
  /// Whether a keyword of which the view holds no instance (a mesh keyword, one that is not read)
  /// stood in the deck between the instances at `place` and `place + 1` of the read order. False
  /// in a view whose reader keeps no such record.
  virtual bool HasKeywordAfter(uint32_t /*place*/) const { return false; }
  /// Whether the reader refused a field of any keyword instance (`NOXPreObject::HasRefusedField`),
  /// so that a walk that leaves such instances out has any to look for. False in a view whose
  /// reader keeps no such mark.
  virtual bool HoldsRefusedFields() const { return false; }
  /// The nodes and elements whose card held a field that the reader refused, which the view
  /// therefore lacks; null where there are none, or the view's reader keeps no such list.
  virtual const RefusedRecords* GetRefusedRecords() const { return nullptr; }
  /// The line of the card that holds the field `attribute` of a keyword instance, at `row` of an
  /// array (-1 for a scalar or the first row), in the file of the instance's keyword; 0 where the
  /// view keeps no line of that card, as for an instance whose cards stand on one line, which
  /// `EntityRead::GetLine` gives. A field of a sub-object, which clients reach with the sub-object
  /// as the row, is at `column` of its own array (-1 for a scalar or its first row).
  virtual uint32_t GetFieldLine(HandleRead /*entity*/, std::string_view /*attribute*/,
                                int /*row*/ = -1, int /*column*/ = -1) const {
    return 0;
  }
  /// Whether the card that holds the field `attribute` of a keyword instance was left out: the
  /// deck ended its cards before it, so that it holds no value the deck gives, and the reader
  /// told so. False in a view whose reader keeps no such mark.
  virtual bool IsFieldLeftOut(HandleRead /*entity*/, std::string_view /*attribute*/) const {
    return false;
  }
  /// Of a list of values that runs over the lines of its card, such as the ids of a set, the place
  /// on its line of the value at `row` of `attribute`, from 0 for the columns of a line's first:
  /// the deck names it by the label over those columns (PID2). -1 where the view keeps none.
  virtual int GetFieldPlace(HandleRead /*entity*/, std::string_view /*attribute*/,
                            int /*row*/) const {
    return -1;
  }

  // ---- Observers

  /// At most one; null removes it. The first form borrows, the second takes over.
  void SetSelectionObserver(SDISelectionObserver* observer);
  void AdoptSelectionObserver(std::unique_ptr<SDISelectionObserver> observer);
  SDISelectionObserver* selection_observer() const { return selection_observer_; }

  /// Turns the test mode on or, with null, off. The observer is borrowed.
  void SetAccessObserver(AccessObserver* observer) { access_observer_ = observer; }
  /// The observer of every view without one of its own, for views that are made out of a test's
  /// reach. Returns the one before.
  static AccessObserver* SetDefaultAccessObserver(AccessObserver* observer);
  void ReportFault(AccessFault::Kind kind, HandleRead entity, const AttributeKey& key) const;
  /// At most one, borrowed; null removes it. Returns the one before.
  ReadObserver* SetReadObserver(ReadObserver* observer) {
    return std::exchange(read_observer_, observer);
  }
  ReadObserver* read_observer() const { return read_observer_; }

 protected:
  ModelViewRead();

  /// Called for each entity made through the view, with the id that it was given.
  virtual void OnEntityCreated(HandleRead /*entity*/, uint32_t /*id*/) {}
  /// Whether OnEntitiesCreated wants the handles of the next run of the type made in bulk; a view
  /// that answers no is given none, which spares a handle a node or element. Yes by default.
  virtual bool WantsHandlesOfRun(EntityType /*type*/) { return true; }
  /// Called for a run of `count` nodes or elements of one type made in bulk, with the largest id
  /// among them and, where WantsHandlesOfRun asked for them just before, their handles in the
  /// order made (else `made` is empty). By default, OnEntityCreated for each.
  virtual void OnEntitiesCreated(EntityType type, std::span<const HandleRead> made, size_t count,
                                 uint32_t largest_id);
  /// To be called when the data that serve a type change, which views do only as they are made.
  void EntityDataChanged() { added_ = {}; }

  KnownTypes types_;
  uint32_t current_include_id_ = 0;

 private:
  /// Null for a null handle.
  SDIEntityData* DataOf(HandleRead entity) const;
  AccessObserver* ObserverFor(const AttributeKey& key) const;
  bool ReadValue(HandleRead entity, const AttributeKey& key, ValueType expected,
                 sdiValue& value) const;
  /// The data that make entities of the type, if the type is of that kind; null otherwise.
  SDIEntityData* DataToAdd(EntityType type, EntityKind kind) {
    if (type != added_.type || !added_.data) [[unlikely]] ResolveTypeToAdd(type);
    return added_.kind == kind ? added_.data : nullptr;
  }
  void ResolveTypeToAdd(EntityType type);
  /// Makes a run of entities in bulk, as one Add after another would: `add_one(entity)` makes
  /// one of id 0, `create(run, made)` those of a run without one, with their handles where `made`
  /// is not null.
  template <class New, class AddOne, class Create>
  void AddInBulk(EntityType type, std::span<const New> entities, AddOne&& add_one,
                 Create&& create);

  /// The type of the last node or element added and what serves it: a bulk path adds a million
  /// of one type, and resolving it each time cost a third of what the view itself does for one.
  struct AddedType {
    EntityType type = 0;
    SDIEntityData* data = nullptr;
    EntityKind kind = EntityKind::kOther;
  };
  AddedType added_;
  /// The handles of the last run made in bulk where they were wanted, kept to spare an allocation
  /// a run.
  std::vector<HandleRead> made_;

  SDISelectionObserver* selection_observer_ = nullptr;
  std::unique_ptr<SDISelectionObserver> owned_selection_observer_;
  AccessObserver* access_observer_ = nullptr;
  ReadObserver* read_observer_ = nullptr;
};

/// A view that is meant to be edited.
using ModelViewEdit = ModelViewRead;

}  // namespace quarion::sdi
