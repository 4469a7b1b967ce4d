/*
 * Fills, edits and copies one instance record, and allocates it together with the memory for its
 * attribute tables. Rarely used data, such as parameter bindings, the id parameter and note lines,
 * sits behind `extras_`, which setters create through `Edit` and clearing paths probe through
 * `IfPresent`, so that a plain instance never pays for it. Sub-objects are shared pointers, and
 * several setters push their value down through them recursively. The factories at the end either
 * let the tables reserve their own memory or lend them room placed directly behind the instance in
 * the same block.
 */
#include "reader/instance/pre_object.hpp"

#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

NOXPreObject::NOXPreObject(std::string_view kernel_full_type, std::string_view input_full_type,
                           std::string_view title, uint32_t id, uint32_t unit_id)
    : kind_(InstanceKind::Of(Symbol(kernel_full_type), Symbol(input_full_type))),
      id_(id),
      title_(title),
      unit_id_(unit_id) {}

// While `aux_is_input_type_` is set, the auxiliary string is not stored but read as the input
// keyword. It has to be written out before `kind_` changes, or it would silently turn into the new
// keyword.
void NOXPreObject::SetInputFullType(std::string_view keyword) {
  if (kind_->input_keyword() == keyword) return;
  if (aux_is_input_type_) {
    aux_string_.Edit() = GetInputFullType();
    aux_is_input_type_ = false;
  }
  kind_ = kind_->WithInputKeyword(Symbol(keyword));
}

// A text equal to the input keyword is kept as a flag alone, and an empty one as nothing, so only
// a differing text takes up a string.
void NOXPreObject::SetAuxString(std::string_view text) {
  const Symbol& input_keyword = kind_->input_keyword();
  aux_is_input_type_ = input_keyword.is_set() && input_keyword == text;
  if (aux_is_input_type_ || text.empty()) {
    aux_string_.Reset();
  } else {
    aux_string_.Edit() = text;
  }
}

// Reaches the sub-objects present at the time of the call, at every depth; one added later keeps
// its own id until this is called again.
void NOXPreObject::SetIncludeId(uint32_t id) {
  include_id_ = id;
  for (const PreObjectPtr& sub_object : GetSubObjects()) sub_object->SetIncludeId(id);
}

void NOXPreObject::SetSubmodelId(uint32_t id) {
  submodel_id_ = id;
  for (const PreObjectPtr& sub_object : GetSubObjects()) sub_object->SetSubmodelId(id);
}

void NOXPreObject::SetSecondaryNumber(uint32_t number) {
  secondary_number_ = number;
  for (const PreObjectPtr& sub_object : GetSubObjects()) sub_object->SetSecondaryNumber(number);
}

// Unlike the ids above, the code goes down only to sub-objects whose kernel type maps to
// `kSubobject`. Others keep their code, and so does everything beneath them.
void NOXPreObject::SetTypeCode(int code) {
  type_code_ = code;
  for (const PreObjectPtr& sub_object : GetSubObjects()) {
    if (GetEntityTypeFromKeyword(sub_object->GetKernelFullType()) == type_code::kSubobject) {
      sub_object->SetTypeCode(code);
    }
  }
}

// Clearing content that was never set leaves without creating the extras.
void NOXPreObject::SetCryptedContent(std::optional<std::string_view> text) {
  if (text || GetCryptedContent()) extras_.Edit().crypted_content = text;
}

void NOXPreObject::ClearNoteLines() {
  if (Extras* extras = extras_.IfPresent()) extras->note_lines.clear();
}

// With no parameter name only the sign is recorded, and companion, line and definition are
// dropped. A field that already names a parameter keeps it; use `ReplaceAttributeParameter` to
// change it.
void NOXPreObject::SetAttributeParameter(std::string_view parameter, std::string_view attribute,
                                         int row, bool negated, uint64_t companion,
                                         uint32_t line, uint16_t definition) {
  if (parameter.empty()) return SetAttributeParameterNegated(attribute, row, negated);
  extras_.Edit().bindings.Bind(parameter, attribute, row, negated, companion, line, definition);
}

void NOXPreObject::ReplaceAttributeParameter(std::string_view parameter, std::string_view attribute,
                                             int row, bool negated) {
  // Every value that a view sets comes here; most instances have no parameter to forget.
  if (parameter.empty() && !extras_.IfPresent()) return;
  // Copied first: either text may be a view of the binding that is about to go.
  const std::string name(parameter);
  const Field field(attribute, row);
  // Removal has to come first, since `Bind` ignores a field that is already named. It also forgets
  // the old sign, which would otherwise override `negated`. With an empty parameter the removal is
  // all that happens.
  if (Extras* extras = extras_.IfPresent()) extras->bindings.Remove(field.first, row);
  if (!name.empty()) SetAttributeParameter(name, field.first, row, negated);
}

void NOXPreObject::SetAttributeParameterNegated(std::string_view attribute, int row, bool negated) {
  extras_.Edit().bindings.SetSign(attribute, row, negated);
}

// The sign is reported even for a field that has no parameter, where the returned name is empty.
std::string_view NOXPreObject::GetAttributeParameter(std::string_view attribute, int row,
                                                     bool* negated) const {
  if (negated) *negated = IsAttributeParameterNegated(attribute, row);
  return extras_->bindings.NameOf(attribute, row);
}

bool NOXPreObject::IsAttributeParameterized(std::string_view attribute, int row) const {
  return !extras_->bindings.NameOf(attribute, row).empty();
}

bool NOXPreObject::IsAttributeParameterNegated(std::string_view attribute, int row) const {
  return extras_->bindings.IsNegated(attribute, row);
}

void NOXPreObject::SetIdParameterName(std::string_view name, uint32_t line) {
  if (name.empty()) return;
  Extras& extras = extras_.Edit();
  extras.id_parameter = Trim(name, " ");
  extras.id_parameter_line = line;
}

// Sets nothing on the sub-object. The reference stays good when the list grows, because the list
// holds pointers.
NOXPreObject& NOXPreObject::AddSubObject(PreObjectPtr sub_object) {
  return *EditSubObjects().emplace_back(std::move(sub_object));
}

// Searches direct sub-objects only; among duplicates the first added wins.
NOXPreObject* NOXPreObject::FindSubObjectById(uint32_t id) const {
  for (const PreObjectPtr& sub_object : GetSubObjects()) {
    if (sub_object->GetId() == id) return sub_object.get();
  }
  return nullptr;
}

void NOXPreObject::CopyFrom(const NOXPreObject& other) {
  // Copying onto itself would append to the sub-object list while walking it.
  if (&other == this) return;
  id_ = other.id_;
  title_ = other.title_;
  title_made_up_ = other.title_made_up_;
  MergeAttributes(other);
  // The values copied carry their refusal with them.
  has_refused_field_ = has_refused_field_ || other.has_refused_field_;
  // Existing extras must be overwritten even when the other has no bindings, so that none of the
  // old ones stay beside the merged attributes. Bindings are replaced whole, not merged.
  if (extras_.IfPresent() || other.extras_->bindings.HasAny() || other.HasIdParameter()) {
    Extras& extras = extras_.Edit();
    extras.bindings = other.extras_->bindings;
    extras.id_parameter = other.extras_->id_parameter;
    extras.id_parameter_line = other.extras_->id_parameter_line;
  }
  // Appended to those already here and shared with `other`, not cloned: a later change to one
  // shows in both.
  for (const PreObjectPtr& sub_object : other.GetSubObjects()) AddSubObject(sub_object);
}

// The id parameter and the note lines stay; `keep_names` concerns the attributes alone.
void NOXPreObject::ClearValues(bool keep_names) {
  ClearAttributes(keep_names);
  if (Extras* extras = extras_.IfPresent()) extras->bindings.Clear();
  sub_objects_.Reset();
}

PreObjectPtr CreatePreObject(std::string_view kernel_full_type, std::string_view input_full_type,
                             std::string_view title, uint32_t id, uint32_t unit_id) {
  return std::make_shared<NOXPreObject>(kernel_full_type, input_full_type, title, id, unit_id);
}

namespace {

/// Bytes asked for behind a shared instance, and where they were put.
struct Room {
  std::size_t bytes = 0;
  std::byte* start = nullptr;
};

/// Allocates the block of a shared instance (its counts and the instance) with the room behind it,
/// so that the room lives and dies with the instance. Only the allocation reads `room`.
template <typename T>
class WithRoom {
 public:
  using value_type = T;

  explicit WithRoom(Room* room) : room_(room) {}
  // `allocate_shared` converts the allocator to its own block type; the copy must point to the
  // same `Room` for the caller to see `start`.
  template <typename U>
  WithRoom(const WithRoom<U>& other) : room_(other.room()) {}

  T* allocate(std::size_t count) {
    constexpr std::size_t kAlignment = alignof(std::max_align_t);
    static_assert(alignof(T) <= kAlignment);
    // Rounds up so that the room starts aligned: with an alignment of 16, 200 bytes give 215 / 16
    // * 16 = 208.
    const std::size_t head = (count * sizeof(T) + kAlignment - 1) / kAlignment * kAlignment;
    auto* block = static_cast<std::byte*>(::operator new(head + room_->bytes));
    room_->start = block + head;
    return reinterpret_cast<T*>(block);
  }
  // Must not touch `room_`: it points to a local of `CreatePreObjectWithRoom`, long gone when the
  // last owner lets go.
  void deallocate(T* block, std::size_t /*count*/) { ::operator delete(block); }

  Room* room() const { return room_; }
  template <typename U>
  bool operator==(const WithRoom<U>& other) const {
    return room_ == other.room();
  }

 private:
  Room* room_;
};

/// Room behind the block of an instance in a slab: only the allocation writes it, and the caller
/// reads it right after.
thread_local std::byte* slab_room_start = nullptr;

/// Allocates the block of a shared instance (its counts and the instance) in a slab, with the
/// extra bytes of its class behind it as room.
template <typename T>
class InSlab {
 public:
  using value_type = T;

  explicit InSlab(SlabPool::SlotClass& of) : of_(&of) {}
  template <typename U>
  InSlab(const InSlab<U>& other) : of_(other.of()) {}

  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= SlabPool::kAlignment);
    auto* block = static_cast<std::byte*>(SlabPool::Allocate(*of_, SlotSize(count)));
    slab_room_start = block + Head(count);
    return reinterpret_cast<T*>(block);
  }
  // Reads the slot class again, so that class has to outlive each instance allocated from it. The
  // size is recomputed and must match the one allocated.
  void deallocate(T* block, std::size_t count) { SlabPool::Free(*of_, block, SlotSize(count)); }

  SlabPool::SlotClass* of() const { return of_; }
  template <typename U>
  bool operator==(const InSlab<U>& other) const {
    return of_ == other.of();
  }

 private:
  static std::size_t Head(std::size_t count) { return SlabPool::RoundUp(count * sizeof(T)); }
  std::size_t SlotSize(std::size_t count) const {
    return SlabPool::RoundUp(Head(count) + of_->extra());
  }

  SlabPool::SlotClass* of_;
};

}  // namespace

PreObjectPtr CreatePreObjectIn(InstanceSlab& slab, const AttributeTables::TableSizes& sizes,
                               std::string_view kernel_full_type, std::string_view input_full_type,
                               std::string_view title, uint32_t id, uint32_t unit_id) {
  const std::size_t room = AttributeTables::RoomFor(sizes);
  PreObjectPtr instance = std::allocate_shared<NOXPreObject>(
      InSlab<NOXPreObject>(slab.pool().ClassOf(room)), kernel_full_type, input_full_type, title,
      id, unit_id);
  if (room == 0) {
    instance->ReserveTables(sizes);
  } else {
    // `slab_room_start` holds the room of the latest slab allocation on this thread, so it is used
    // before another instance can be made.
    instance->LendTables(sizes, slab_room_start);
  }
  return instance;
}

PreObjectPtr CreatePreObjectWithRoom(const AttributeTables::TableSizes& sizes,
                                     std::string_view kernel_full_type,
                                     std::string_view input_full_type, std::string_view title,
                                     uint32_t id, uint32_t unit_id) {
  Room room{AttributeTables::RoomFor(sizes)};
  // Nothing to lend, so an ordinary shared instance will do.
  if (room.bytes == 0) {
    PreObjectPtr instance = CreatePreObject(kernel_full_type, input_full_type, title, id, unit_id);
    instance->ReserveTables(sizes);
    return instance;
  }
  PreObjectPtr instance = std::allocate_shared<NOXPreObject>(
      WithRoom<NOXPreObject>(&room), kernel_full_type, input_full_type, title, id, unit_id);
  instance->LendTables(sizes, room.start);
  return instance;
}

// Orders by id, then by secondary number as a signed value: 4294967295 counts as -1 and comes
// before 0.
bool ComparePreObjectsById(const PreObjectPtr& a, const PreObjectPtr& b) {
  return std::pair(a->GetId(), static_cast<int>(a->GetSecondaryNumber())) <
         std::pair(b->GetId(), static_cast<int>(b->GetSecondaryNumber()));
}

}  // namespace quarion
