#include "reader/instance/attribute_tables.hpp"

namespace quarion {
namespace {

/// Keeps the listed rows, given in ascending order; rows that the array lacks become zero.
template <typename T>
void KeepRows(std::vector<T>& array, const std::vector<size_t>& rows) {
  std::vector<T> kept(rows.size());
  for (size_t i = 0; i < rows.size() && rows[i] < array.size(); ++i) {
    kept[i] = std::move(array[rows[i]]);
  }
  array = std::move(kept);
}

}  // namespace

constinit const AttributeTables::RareTables AttributeTables::kNoRareTables{};
constinit const AttributeTables::TextScalars AttributeTables::kNoTextScalars{};

namespace {

/// The type of a number table, as `NumberBlock` counts them; -1 for the other types.
int NumberTypeOf(TableType type) {
  static_assert(static_cast<int>(TableType::kBool) == 1 &&
                static_cast<int>(TableType::kFloat) == 4);
  const int code = static_cast<int>(type);
  return code >= 1 && code <= NumberLayout::kTypeCount ? code - 1 : -1;
}

}  // namespace

/// Visits the tables of entries: the scalars of strings and references, and the arrays. A number
/// table has none and is not visited.
template <typename Visitor>
void AttributeTables::VisitTable(TableKind kind, TableType type, Visitor&& visit) const {
  VisitTableType(type, [&]<typename T>() {
    if constexpr (!kIsNumber<T>) {
      if (kind == TableKind::kScalar) visit(Scalars<T>());
    }
    if (kind == TableKind::kArray) visit(Arrays<T>());
  });
}

template <typename Visitor>
void AttributeTables::EditTable(TableKind kind, TableType type, Visitor&& edit) {
  VisitTableType(type, [&]<typename T>() {
    if constexpr (!kIsNumber<T>) {
      if (kind == TableKind::kScalar) edit(EditScalars<T>());
    }
    if (kind == TableKind::kArray) edit(EditArrays<T>());
  });
}

template <typename Key>
bool AttributeTables::FindScalar(const Key& name, Place& place) const {
  for (int type = 0; type < NumberLayout::kTypeCount; ++type) {
    const int position = numbers_.layout().Find(type, name);
    if (position >= 0) {
      place = {TableKind::kScalar, kTableTypes[type], position};
      return true;
    }
  }
  for (const TableType type : {TableType::kString, TableType::kObject}) {
    const int position = type == TableType::kString ? Find(texts_->strings, name)
                                                    : Find(texts_->objects, name);
    if (position >= 0) {
      place = {TableKind::kScalar, type, position};
      return true;
    }
  }
  return false;
}

int AttributeTables::GetIndex(TableKind kind, TableType type, std::string_view name) const {
  int position = -1;
  if (!MayHold(name)) return position;
  if (const int number = NumberTypeOf(type); kind == TableKind::kScalar && number >= 0) {
    return numbers_.layout().Find(number, name);
  }
  VisitTable(kind, type, [&](const auto& table) { position = Find(table, name); });
  return position;
}

AttributeTables::Place AttributeTables::FindAnywhere(std::string_view name) const {
  Place place;
  if (!MayHold(name)) return place;
  if (!FindScalar(name, place)) FindInKind(rare_->arrays, TableKind::kArray, name, place);
  return place;
}

AttributeTables::Place AttributeTables::FindAnywhere(const FieldName& name,
                                                     const Place& hint) const {
  if (name.by_text()) return FindAnywhere(name.text());
  Place place;
  if (!MayHold(name.bit_)) return place;
  // A name that no two tables share is where the hint says, or in no other table than the one it
  // is found in: the order of the tables cannot matter.
  if ((names_ & kSharedName) == 0 && HoldsAt(hint, name.symbol_)) return hint;
  if (!FindScalar(name.symbol_, place)) {
    FindInKind(rare_->arrays, TableKind::kArray, name.symbol_, place);
  }
  return place;
}

bool AttributeTables::HoldsAt(const Place& place, const Symbol& name) const {
  const int number = NumberTypeOf(place.type);
  if (place.kind == TableKind::kScalar && number >= 0) {
    const NumberLayout& layout = numbers_.layout();
    return place.position >= 0 && place.position < layout.Count(number) &&
           layout.NameOf(number, place.position).is(name);
  }
  bool holds = false;
  VisitTable(place.kind, place.type, [&](const auto& table) {
    holds = static_cast<std::size_t>(place.position) < table.size() &&
            table[place.position].name.is(name);
  });
  return holds;
}

int AttributeTables::GetNbValues(TableKind kind, TableType type) const {
  if (const int number = NumberTypeOf(type); kind == TableKind::kScalar && number >= 0) {
    return numbers_.layout().Count(number);
  }
  int count = 0;
  VisitTable(kind, type, [&](const auto& table) { count = static_cast<int>(table.size()); });
  return count;
}

const std::string& AttributeTables::GetValueName(TableKind kind, TableType type,
                                                 int position) const {
  Symbol name;
  if (const int number = NumberTypeOf(type); kind == TableKind::kScalar && number >= 0) {
    const NumberLayout& layout = numbers_.layout();
    if (position >= 0 && position < layout.Count(number)) name = layout.NameOf(number, position);
    return name.text();
  }
  VisitTable(kind, type, [&](const auto& table) {
    if (At(table, position)) name = table[position].name;
  });
  return name.text();
}

TableType AttributeTables::FindValueType(TableKind kind, std::string_view name) const {
  for (const TableType type : kTableTypes) {
    if (GetIndex(kind, type, name) >= 0) return type;
  }
  return TableType::kNone;
}

int AttributeTables::GetArraySize(TableType type, int position) const {
  size_t size = 0;
  VisitTableType(type, [&]<typename T>() {
    const AttributeArray<T>* array = At(Arrays<T>(), position);
    size = array ? array->size() : 0;
  });
  return static_cast<int>(size);
}

void AttributeTables::ResizeArrayAt(TableType type, int position, int size) {
  VisitTableType(type, [&]<typename T>() {
    if (std::vector<T>* array = FindArrayAt<T>(position)) array->resize(std::max(size, 0));
  });
}

void AttributeTables::ResizeArray(TableType type, std::string_view name, int size) {
  ResizeArrayAt(type, GetIndex(TableKind::kArray, type, name), size);
}

void AttributeTables::Reserve(TableKind kind, TableType type, int count) {
  if (count <= 0) return;
  if (const int number = NumberTypeOf(type); kind == TableKind::kScalar && number >= 0) {
    const NumberLayout& layout = numbers_.layout();
    numbers_.Reserve(8 * (layout.size() - layout.Count(number) + std::size_t(count)));
    return;
  }
  EditTable(kind, type, [&](auto& table) { table.reserve(count); });
}

AttributeTables::TableSizes AttributeTables::GetTableSizes() const {
  TableSizes sizes{};
  const auto count = [](const auto& table) {
    return static_cast<uint8_t>(std::min<std::size_t>(table.size(), 255));
  };
  for (int type = 0; type < NumberLayout::kTypeCount; ++type) {
    sizes[type] = static_cast<uint8_t>(std::min(numbers_.layout().Count(type), 255));
  }
  sizes[4] = count(texts_->strings);
  sizes[5] = count(texts_->objects);
  std::apply(
      [&](const auto&... table) {
        std::size_t at = std::size(kTableTypes);
        ((sizes[at++] = count(table)), ...);
      },
      rare_->arrays);
  return sizes;
}

namespace {

/// The bytes of the number scalars that `sizes` gives.
std::size_t NumberBytes(const AttributeTables::TableSizes& sizes) {
  std::size_t count = 0;
  for (int type = 0; type < NumberLayout::kTypeCount; ++type) count += sizes[type];
  return 8 * count;
}

}  // namespace

void AttributeTables::ReserveTables(const TableSizes& sizes) {
  numbers_.Reserve(NumberBytes(sizes));
  for (std::size_t at = NumberLayout::kTypeCount; at < sizes.size(); ++at) {
    // The rare tables stay unallocated where none is due.
    if (sizes[at] == 0) continue;
    const TableKind kind = at < std::size(kTableTypes) ? TableKind::kScalar : TableKind::kArray;
    EditTable(kind, kTableTypes[at % std::size(kTableTypes)],
              [&](auto& table) { table.reserve(sizes[at]); });
  }
}

namespace {

std::size_t AlignUp(std::size_t bytes, std::size_t alignment) {
  return (bytes + alignment - 1) / alignment * alignment;
}

}  // namespace

namespace {

/// Whether `sizes` asks for a scalar of a string or a reference.
bool AsksForTextScalars(const AttributeTables::TableSizes& sizes) {
  static_assert(kTableTypes[4] == TableType::kString && kTableTypes[5] == TableType::kObject);
  return (sizes[4] | sizes[5]) != 0;
}

/// Whether `sizes` asks for a rare table: an array.
bool AsksForRareTables(const AttributeTables::TableSizes& sizes) {
  constexpr std::size_t kArrays = std::size(kTableTypes);
  return (sizes[kArrays] | sizes[kArrays + 1] | sizes[kArrays + 2] | sizes[kArrays + 3] |
          sizes[kArrays + 4] | sizes[kArrays + 5]) != 0;
}

}  // namespace

std::size_t AttributeTables::RoomFor(const TableSizes& sizes) {
  // The block of the rare tables first, then the tables, then the numbers, in the order of
  // LendTables.
  std::size_t bytes = AsksForRareTables(sizes) ? sizeof(RareTables) : 0;
  if (AsksForTextScalars(sizes)) bytes += sizeof(TextScalars);
  for (std::size_t slot = NumberLayout::kTypeCount; slot < sizes.size(); ++slot) {
    if (sizes[slot] == 0) continue;
    const bool is_array = slot >= std::size(kTableTypes);
    // What LendTables finds as the entry of the slot's table.
    const auto take = [&]<typename E>() {
      bytes = AlignUp(bytes, alignof(E)) + sizes[slot] * sizeof(E);
    };
    VisitTableType(kTableTypes[slot % std::size(kTableTypes)], [&]<typename T>() {
      if (is_array) {
        take.template operator()<Entry<AttributeArray<T>>>();
      } else {
        take.template operator()<Entry<T>>();
      }
    });
  }
  if (const std::size_t numbers = NumberBytes(sizes); numbers != 0) {
    bytes = AlignUp(bytes, 8) + numbers;
  }
  return bytes;
}

void AttributeTables::LendTables(const TableSizes& sizes, std::byte* room) {
  // Slabs align their room for a pointer alone.
  static_assert(alignof(RareTables) <= alignof(void*) && alignof(TextScalars) <= alignof(void*));
  std::size_t offset = 0;
  if (AsksForRareTables(sizes)) {
    rare_.StartIn(room);
    offset = sizeof(RareTables);
  }
  if (AsksForTextScalars(sizes)) {
    static_assert(sizeof(RareTables) % alignof(TextScalars) == 0);
    texts_.StartIn(room + offset);
    offset += sizeof(TextScalars);
  }
  for (std::size_t slot = NumberLayout::kTypeCount; slot < sizes.size(); ++slot) {
    if (sizes[slot] == 0) continue;
    const TableKind kind = slot < std::size(kTableTypes) ? TableKind::kScalar : TableKind::kArray;
    EditTable(kind, kTableTypes[slot % std::size(kTableTypes)], [&](auto& table) {
      using E = std::remove_reference_t<decltype(*table.begin())>;
      static_assert(alignof(E) <= alignof(void*));
      offset = AlignUp(offset, alignof(E));
      table.Lend(room + offset, sizes[slot]);
      offset += sizes[slot] * sizeof(E);
    });
  }
  if (const std::size_t numbers = NumberBytes(sizes); numbers != 0) {
    offset = AlignUp(offset, 8);
    numbers_.Lend(room + offset, numbers);
  }
  ReserveTables(sizes);
}

void AttributeTables::RemoveValue(TableKind kind, TableType type, std::string_view name) {
  const int position = GetIndex(kind, type, name);
  if (position < 0) return;
  if (const int number = NumberTypeOf(type); kind == TableKind::kScalar && number >= 0) {
    return numbers_.Remove(number, position);
  }
  EditTable(kind, type, [&](auto& table) { table.erase(table.begin() + position); });
}

void AttributeTables::CompactRowsByObjectArray(std::string_view object_array,
                                               std::string_view count_name,
                                               std::span<const std::string_view> other_arrays) {
  std::vector<ObjectRef>* references =
      FindArrayAt<ObjectRef>(ArrayIndexOf<ObjectRef>(object_array));
  const int* count = FindValue<int>(count_name);
  if (!references || !count) return;

  std::vector<size_t> rows;
  for (int row = 0; row < *count && row < std::ssize(*references); ++row) {
    const ObjectRef& reference = (*references)[row];
    if (!reference.type().empty() && reference.id() != 0) rows.push_back(row);
  }
  KeepRows(*references, rows);
  for (const std::string_view name : other_arrays) {
    if (name == object_array) continue;
    VisitTableType(FindValueType(TableKind::kArray, name),
                   [&]<typename T>() { KeepRows(EditArray<T>(name), rows); });
  }
  Add<int>(count_name, static_cast<int>(rows.size()));
}

void AttributeTables::MergeAttributes(const AttributeTables& other) {
  for (const TableType type : kTableTypes) {
    VisitTableType(type, [&]<typename T>() {
      if constexpr (kIsNumber<T>) {
        const NumberLayout& layout = other.numbers_.layout();
        for (int at = 0; at < layout.Count(NumberBlock::kTypeOf<T>); ++at) {
          Add<T>(layout.NameOf(NumberBlock::kTypeOf<T>, at).text(), other.numbers_.Get<T>(at));
        }
      } else {
        for (const auto& [name, value] : other.Scalars<T>()) Add<T>(name.text(), value);
      }
      for (const auto& [name, array] : other.Arrays<T>()) {
        *At(EditArrays<T>(), EnsureArray<T>(name.text())) = array;
      }
    });
  }
}

void AttributeTables::ClearAttributes(bool keep_names) {
  if (!keep_names) {
    *this = AttributeTables();
    return;
  }
  numbers_.Zero();
  for (const TableType type : kTableTypes) {
    VisitTableType(type, [&]<typename T>() {
      // Only where the tables are: editing them would allocate them.
      if constexpr (!kIsNumber<T>) {
        if (texts_.IfPresent()) {
          for (Entry<T>& scalar : EditScalars<T>()) {
            if constexpr (std::is_same_v<T, ObjectRef>) {
              scalar.value.SetId(0);
            } else {
              scalar.value = T{};
            }
          }
        }
      }
      if (!rare_.IfPresent()) return;
      for (int position = 0; position < std::ssize(Arrays<T>()); ++position) {
        At(EditArrays<T>(), position)->clear();
      }
    });
  }
}

bool AttributeTables::AddObjectValueById(Name name, Text type, uint32_t id, uint32_t aux) {
  return Add<ObjectRef>(name, ObjectRef::ById(type, id, aux));
}

bool AttributeTables::AddObjectValueByName(Name name, Text type, Text target, uint32_t aux) {
  return Add<ObjectRef>(name, ObjectRef::ByName(type, target, aux));
}

bool AttributeTables::SetObjectValueByIdAt(int at, Text type, uint32_t id, uint32_t aux) {
  return SetAt<ObjectRef>(at, ObjectRef::ById(type, id, aux));
}

bool AttributeTables::SetObjectValueByNameAt(int at, Text type, Text target, uint32_t aux) {
  return SetAt<ObjectRef>(at, ObjectRef::ByName(type, target, aux));
}

bool AttributeTables::SetStringArrayValue(Name name, int row, Text value) {
  return SetElement<std::string>(name, row, std::string(value));
}

bool AttributeTables::SetStringArrayValueAt(int at, int row, Text value) {
  return SetElementAt<std::string>(at, row, std::string(value));
}

int AttributeTables::AddStringArrayLines(Name name, KeptLines lines, std::size_t skip) {
  const int position = EnsureArray<std::string>(name);
  *At(EditArrays<std::string>(), position) = StringArray::FromLines(std::move(lines), skip);
  return position;
}

ObjectRef* AttributeTables::FindObjectElement(int position, int row) {
  std::vector<ObjectRef>* array = FindArrayAt<ObjectRef>(position);
  return array && row >= 0 && row < std::ssize(*array) ? &(*array)[row] : nullptr;
}

bool AttributeTables::SetObjectArrayValueById(Name name, int row, Text type, uint32_t id,
                                              uint32_t aux) {
  return SetObjectArrayValueByIdAt(ArrayIndexOf<ObjectRef>(name), row, type, id, aux);
}

bool AttributeTables::SetObjectArrayValueByName(Name name, int row, Text type, Text target,
                                                uint32_t aux) {
  return SetObjectArrayValueByNameAt(ArrayIndexOf<ObjectRef>(name), row, type, target, aux);
}

bool AttributeTables::SetObjectArrayValueByIdAt(int at, int row, Text type, uint32_t id,
                                                uint32_t aux) {
  ObjectRef* element = FindObjectElement(at, row);
  if (!element) return false;
  // A list is filled in order with one type: taking it from the row before saves looking it up.
  if (row > 0) element->CopyType(element[-1]);
  element->SetById(type, id, aux);
  return true;
}

bool AttributeTables::SetObjectArrayValueByNameAt(int at, int row, Text type, Text target,
                                                  uint32_t aux) {
  ObjectRef* element = FindObjectElement(at, row);
  if (element) element->SetByName(type, target, aux);
  return element != nullptr;
}

bool AttributeTables::SetObjectArrayValuesById(Name name, int first, Text type,
                                               std::span<const uint32_t> ids) {
  const int position = ArrayIndexOf<ObjectRef>(name);
  if (first < 0 || first + ids.size() > GetArrayAt<ObjectRef>(position).size()) return false;
  for (const uint32_t id : ids) SetObjectArrayValueByIdAt(position, first++, type, id);
  return position >= 0;
}

const std::string& AttributeTables::GetStringArrayValue(int at, int row) const {
  return GetElement<std::string>(at, row);
}

std::string_view AttributeTables::GetStringArrayView(int at, int row) const {
  if (row < 0) return GetAt<std::string>(at);
  const StringArray* array = At(Arrays<std::string>(), at);
  return array && static_cast<std::size_t>(row) < array->size() ? array->View(row)
                                                                : std::string_view();
}

const std::string& AttributeTables::GetObjectArrayType(int at, int row) const {
  return GetElement<ObjectRef>(at, row).type();
}

uint32_t AttributeTables::GetObjectArrayAux(int at, int row) const {
  return at < 0 ? 0 : GetElement<ObjectRef>(at, row).aux();
}

const std::string& AttributeTables::GetObjectArrayName(int at, int row) const {
  return GetElement<ObjectRef>(at, row).name();
}

}  // namespace quarion
