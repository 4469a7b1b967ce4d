#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "reader/instance/entry_table.hpp"
#include "reader/instance/lazy.hpp"
#include "reader/instance/number_layout.hpp"
#include "reader/instance/object_ref.hpp"
#include "reader/instance/string_array.hpp"
#include "reader/instance/symbol.hpp"

namespace quarion {

enum class TableKind { kNone = 0, kScalar = 1, kArray = 2 };
enum class TableType { kNone = 0, kBool = 1, kInt, kUInt, kFloat, kString, kObject };

inline constexpr TableKind kTableKinds[] = {TableKind::kScalar, TableKind::kArray};
inline constexpr TableType kTableTypes[] = {TableType::kBool,   TableType::kInt,
                                            TableType::kUInt,   TableType::kFloat,
                                            TableType::kString, TableType::kObject};

/// Calls `visit.template operator()<T>()` with the C++ type of `type`; nothing for `kNone`:
///
///     VisitTableType(type, [&]<typename T>() { target.Add<T>(name, source.Get<T>(name)); });
template <typename Visitor>
void VisitTableType(TableType type, Visitor&& visit) {
  switch (type) {
    case TableType::kBool:
      return visit.template operator()<bool>();
    case TableType::kInt:
      return visit.template operator()<int>();
    case TableType::kUInt:
      return visit.template operator()<uint32_t>();
    case TableType::kFloat:
      return visit.template operator()<double>();
    case TableType::kString:
      return visit.template operator()<std::string>();
    case TableType::kObject:
      return visit.template operator()<ObjectRef>();
    case TableType::kNone:
      return;
  }
}

/// How an array attribute of `T` is kept: arrays of strings may be held as one text.
template <typename T>
using AttributeArray =
    std::conditional_t<std::is_same_v<T, std::string>, StringArray, std::vector<T>>;

/// The attribute values of a keyword instance: twelve tables, for scalars and arrays of `bool`,
/// `int`, `uint32_t`, `double`, `std::string` and `ObjectRef`. A name is unique within its table
/// and has a position there, in order of addition, that only `RemoveValue` and `ClearValues`
/// change.
///
/// No access is out of bounds: a miss reads as the type's zero, and a setter that has no place for
/// its value returns false. A negative `row` in a getter reads the *scalar* at that position, so
/// one call serves both shapes. Names stay valid for good; references to values, until the next
/// write to their table, and for the number scalars, which lie in one block, until the next value
/// of any of them is added. Arrays grow geometrically, so adding a row at a time is cheap.
///
/// The templates are the whole interface; the operations named after a type are short for them.
///
/// Models hold hundreds of thousands of instances and most reads ask for a name that the instance
/// does not hold (a field left blank), so a table costs two words, and a mask of the names held
/// answers most misses without a scan. The scalars of bool, int, uint32_t and double, which most
/// values are, keep no name of their own: the instances of one keyword share the list of their
/// names (see `NumberLayout`), and each holds eight bytes a value.
class AttributeTables {
 public:
  /// How a value of type `T` is handed out.
  template <typename T>
  using Result = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;
  /// Keeps `T` from being deduced, so that a literal never picks the table.
  template <typename T>
  using Value = std::type_identity_t<T>;

  // ---- Any table, chosen at run time

  /// The position of `name`, or -1.
  int GetIndex(TableKind kind, TableType type, std::string_view name) const;
  int GetNbValues(TableKind kind, TableType type) const;
  const std::string& GetValueName(TableKind kind, TableType type, int position) const;
  /// The first type, in enumeration order, whose table of that kind holds `name`.
  TableType FindValueType(TableKind kind, std::string_view name) const;
  /// Where a value is kept; kind kNone when nowhere.
  struct Place {
    TableKind kind = TableKind::kNone;
    TableType type = TableType::kNone;
    int position = -1;
  };
  /// Scalars count before arrays, and within a kind the first type in enumeration order that holds
  /// the name: what asking GetIndex of each table in turn finds, in one pass over the tables.
  Place FindAnywhere(std::string_view name) const;

  /// A name made ready for the tables once, for the many instances it is asked of: interned, and
  /// its bit of the mask taken, so that a look-up compares words and reads no text. The empty name
  /// is compared by its text, as the unset symbol and the interned empty one both read as it.
  class FieldName {
   public:
    FieldName() = default;
    explicit FieldName(std::string_view name) : symbol_(name), bit_(NameBit(name)) {}

    const Symbol& symbol() const { return symbol_; }
    std::string_view text() const { return symbol_.text(); }

   private:
    friend class AttributeTables;
    bool by_text() const { return symbol_.text().empty(); }

    Symbol symbol_;
    uint64_t bit_ = 0;
  };
  /// What `FindAnywhere(name.text())` finds. Where no name is held by two tables, a `hint` that
  /// holds the name (where this name lay in the last instance of the keyword) is taken as it
  /// stands, and the other tables are not read.
  Place FindAnywhere(const FieldName& name, const Place& hint) const;
  int GetArraySize(TableType type, int position) const;
  void ResizeArrayAt(TableType type, int position, int size);
  void ResizeArray(TableType type, std::string_view name, int size);
  /// Makes room for `count` attributes in one table.
  void Reserve(TableKind kind, TableType type, int count);

  /// How many attributes each table holds, scalars then arrays in the order of their types; at
  /// most 255 each.
  using TableSizes = std::array<uint8_t, 2 * std::size(kTableTypes)>;
  TableSizes GetTableSizes() const;
  /// Makes room in each table for as many attributes as `sizes` gives it. The instances of one
  /// keyword hold much the same names, so a reader that passes what the last one held allocates
  /// each table once, at its size, instead of at every doubling.
  void ReserveTables(const TableSizes& sizes);
  /// The bytes that the tables take at `sizes`, for `LendTables`.
  static std::size_t RoomFor(const TableSizes& sizes);
  /// Reserves as `ReserveTables` does, and starts those tables in `room` instead of storage of
  /// their own: `room` holds `RoomFor(sizes)` bytes, aligned for a pointer, and stays in place for
  /// as long as this object lives. An instance and its tables then lie together in one allocation
  /// (see `CreatePreObjectWithRoom`), the block of the rare tables too when `sizes` asks for one of
  /// them. Tables already holding storage keep it.
  void LendTables(const TableSizes& sizes, std::byte* room);
  /// The attributes behind the removed one move down by one position.
  void RemoveValue(TableKind kind, TableType type, std::string_view name);

  /// Drops the rows of parallel arrays whose reference in `object_array` has no type or no id, and
  /// lowers the int `count_name`, which gives the number of rows, to match.
  void CompactRowsByObjectArray(std::string_view object_array, std::string_view count_name,
                                std::span<const std::string_view> other_arrays);

  // ---- Scalars

  template <typename T>
  int IndexOf(std::string_view name) const {
    if (!MayHold(name)) return -1;
    if constexpr (kIsNumber<T>) {
      return numbers_.layout().Find(NumberBlock::kTypeOf<T>, name);
    } else {
      return Find(Scalars<T>(), name);
    }
  }
  /// Null when the attribute is absent.
  template <typename T>
  const T* FindValue(std::string_view name) const {
    if constexpr (kIsNumber<T>) {
      return numbers_.Find<T>(IndexOf<T>(name));
    } else {
      return At(Scalars<T>(), IndexOf<T>(name));
    }
  }
  template <typename T>
  Result<T> Get(std::string_view name) const {
    return GetAt<T>(IndexOf<T>(name));
  }
  template <typename T>
  Result<T> GetAt(int position) const {
    if constexpr (kIsNumber<T>) {
      const T* value = numbers_.Find<T>(position);
      return value ? *value : T{};
    } else {
      const T* value = At(Scalars<T>(), position);
      return value ? *value : Zero<T>();
    }
  }
  /// Sets the scalar, adding it when absent. Returns whether it was there before.
  template <typename T>
  bool Add(std::string_view name, Value<T> value) {
    const int position = IndexOf<T>(name);
    if (position >= 0) return SetAt<T>(position, std::move(value));
    NoteNewName(name, NameBit(name));
    Append<T>(Symbol(name), std::move(value));
    return false;
  }
  template <typename T>
  bool Add(const FieldName& name, Value<T> value) {
    if (name.by_text()) return Add<T>(name.text(), std::move(value));
    int position = -1;
    if (MayHold(name.bit_)) {
      if constexpr (kIsNumber<T>) {
        position = numbers_.layout().Find(NumberBlock::kTypeOf<T>, name.symbol_);
      } else {
        position = Find(Scalars<T>(), name.symbol_);
      }
    }
    if (position >= 0) return SetAt<T>(position, std::move(value));
    NoteNewName(name.text(), name.bit_);
    Append<T>(name.symbol_, std::move(value));
    return false;
  }
  template <typename T>
  bool SetAt(int position, Value<T> value) {
    if constexpr (kIsNumber<T>) {
      return numbers_.Set<T>(position, value);
    } else {
      if (!At(Scalars<T>(), position)) return false;
      T* slot = At(EditScalars<T>(), position);
      if (slot) *slot = std::move(value);
      return slot != nullptr;
    }
  }

  // ---- Arrays

  template <typename T>
  int ArrayIndexOf(std::string_view name) const {
    return MayHold(name) ? Find(Arrays<T>(), name) : -1;
  }
  /// The whole array; empty when absent.
  template <typename T>
  const std::vector<T>& GetArray(std::string_view name) const {
    return GetArrayAt<T>(ArrayIndexOf<T>(name));
  }
  template <typename T>
  const std::vector<T>& GetArrayAt(int position) const {
    const AttributeArray<T>* array = At(Arrays<T>(), position);
    return array ? ElementsOf<T>(*array) : Zero<std::vector<T>>();
  }
  template <typename T>
  Result<T> GetElement(int position, int row) const {
    if (row < 0) return GetAt<T>(position);
    const std::vector<T>& array = GetArrayAt<T>(position);
    return row < std::ssize(array) ? array[row] : Zero<T>();
  }
  /// The array for writing, added empty when absent.
  template <typename T>
  std::vector<T>& EditArray(std::string_view name) {
    return *FindArrayAt<T>(EnsureArray<T>(name));
  }
  template <typename T>
  std::vector<T>& EditArray(const FieldName& name) {
    if (name.by_text()) return EditArray<T>(name.text());
    int position = MayHold(name.bit_) ? Find(Arrays<T>(), name.symbol_) : -1;
    if (position < 0) {
      NoteNewName(name.text(), name.bit_);
      EditArrays<T>().push_back({name.symbol_, {}});
      position = static_cast<int>(Arrays<T>().size()) - 1;
    }
    return *FindArrayAt<T>(position);
  }
  /// Adds the array when absent, gives it `size` elements and returns its position.
  template <typename T>
  int AddArray(std::string_view name, int size) {
    const int position = EnsureArray<T>(name);
    FindArrayAt<T>(position)->resize(std::max(size, 0));
    return position;
  }
  /// The array must exist and hold the row.
  template <typename T>
  bool SetElement(std::string_view name, int row, Value<T> value) {
    return SetElementAt<T>(ArrayIndexOf<T>(name), row, std::move(value));
  }
  template <typename T>
  bool SetElementAt(int position, int row, Value<T> value) {
    std::vector<T>* array = FindArrayAt<T>(position);
    if (!array || row < 0 || row >= std::ssize(*array)) return false;
    (*array)[row] = std::move(value);
    return true;
  }
  /// Sets a run of elements from row `first` on. The array must exist and hold them all.
  template <typename T>
  bool SetElements(std::string_view name, int first, std::span<const Value<T>> values) {
    std::vector<T>* array = FindArrayAt<T>(ArrayIndexOf<T>(name));
    if (!array || first < 0 || first + values.size() > array->size()) return false;
    std::copy(values.begin(), values.end(), array->begin() + first);
    return true;
  }

  // ---- The same by type name

  // clang-format off
  using Name = std::string_view;
  using Text = std::string_view;

  bool AddBoolValue(Name name, bool value) { return Add<bool>(name, value); }
  bool AddIntValue(Name name, int value) { return Add<int>(name, value); }
  bool AddUIntValue(Name name, uint32_t value) { return Add<uint32_t>(name, value); }
  bool AddFloatValue(Name name, double value) { return Add<double>(name, value); }
  bool AddStringValue(Name name, Text value) { return Add<std::string>(name, std::string(value)); }
  bool AddObjectValueById(Name name, Text type, uint32_t id, uint32_t aux = kNoAux);
  bool AddObjectValueByName(Name name, Text type, Text target, uint32_t aux = kNoAux);

  bool SetBoolValueAt(int at, bool value) { return SetAt<bool>(at, value); }
  bool SetIntValueAt(int at, int value) { return SetAt<int>(at, value); }
  bool SetUIntValueAt(int at, uint32_t value) { return SetAt<uint32_t>(at, value); }
  bool SetFloatValueAt(int at, double value) { return SetAt<double>(at, value); }
  bool SetStringValueAt(int at, Text value) { return SetAt<std::string>(at, std::string(value)); }
  bool SetObjectValueByIdAt(int at, Text type, uint32_t id, uint32_t aux = kNoAux);
  bool SetObjectValueByNameAt(int at, Text type, Text target, uint32_t aux = kNoAux);

  int AddBoolArray(Name name, int size) { return AddArray<bool>(name, size); }
  int AddIntArray(Name name, int size) { return AddArray<int>(name, size); }
  int AddUIntArray(Name name, int size) { return AddArray<uint32_t>(name, size); }
  int AddFloatArray(Name name, int size) { return AddArray<double>(name, size); }
  int AddStringArray(Name name, int size) { return AddArray<std::string>(name, size); }
  int AddObjectArray(Name name, int size) { return AddArray<ObjectRef>(name, size); }
  void ClearFloatArray(Name name) { ResizeArray(TableType::kFloat, name, 0); }

  bool SetBoolArrayValue(Name name, int row, bool v) { return SetElement<bool>(name, row, v); }
  bool SetIntArrayValue(Name name, int row, int v) { return SetElement<int>(name, row, v); }
  bool SetUIntArrayValue(Name n, int row, uint32_t v) { return SetElement<uint32_t>(n, row, v); }
  bool SetFloatArrayValue(Name name, int row, double v) { return SetElement<double>(name, row, v); }
  bool SetStringArrayValue(Name name, int row, Text value);
  /// Sets the string array, adding it when absent, to `lines` less the first `skip` bytes of each,
  /// held as one text when they are many (see `StringArray`): every reader sees the same strings.
  /// Returns its position.
  int AddStringArrayLines(Name name, KeptLines lines, std::size_t skip);
  /// Unlike the scalar setters, which replace the whole reference, the element setters keep the
  /// element's name (by id) or its id (by name).
  bool SetObjectArrayValueById(Name name, int row, Text type, uint32_t id, uint32_t aux = kNoAux);
  bool SetObjectArrayValueByName(Name name, int row, Text type, Text target, uint32_t aux = kNoAux);
  /// Sets a run of references to entities of one type.
  bool SetObjectArrayValuesById(Name name, int first, Text type, std::span<const uint32_t> ids);

  bool SetBoolArrayValueAt(int at, int row, bool v) { return SetElementAt<bool>(at, row, v); }
  bool SetIntArrayValueAt(int at, int row, int v) { return SetElementAt<int>(at, row, v); }
  bool SetUIntArrayValueAt(int at, int r, uint32_t v) { return SetElementAt<uint32_t>(at, r, v); }
  bool SetFloatArrayValueAt(int at, int row, double v) { return SetElementAt<double>(at, row, v); }
  bool SetStringArrayValueAt(int at, int row, Text value);
  bool SetObjectArrayValueByIdAt(int at, int row, Text type, uint32_t id, uint32_t aux = kNoAux);
  bool SetObjectArrayValueByNameAt(int at, int row, Text type, Text target, uint32_t aux = kNoAux);

  bool GetBoolValue(Name name) const { return Get<bool>(name); }
  int GetIntValue(Name name) const { return Get<int>(name); }
  uint32_t GetUIntValue(Name name) const { return Get<uint32_t>(name); }
  double GetFloatValue(Name name) const { return Get<double>(name); }
  /// Null when the attribute is absent; `Get<std::string>` gives the empty text instead.
  const std::string* GetStringValue(Name name) const { return FindValue<std::string>(name); }

  bool GetBoolValueAt(int at) const { return GetAt<bool>(at); }
  int GetIntValueAt(int at) const { return GetAt<int>(at); }
  uint32_t GetUIntValueAt(int at) const { return GetAt<uint32_t>(at); }
  double GetFloatValueAt(int at) const { return GetAt<double>(at); }
  const std::string& GetStringValueAt(int at) const { return GetAt<std::string>(at); }
  const std::string& GetObjectType(int at) const { return GetAt<ObjectRef>(at).type(); }
  uint32_t GetObjectId(int at) const { return GetAt<ObjectRef>(at).id(); }
  uint32_t GetObjectAux(int at) const { return GetObjectArrayAux(at, -1); }
  const std::string& GetObjectName(int at) const { return GetAt<ObjectRef>(at).name(); }

  bool GetBoolArrayValue(int at, int row) const { return GetElement<bool>(at, row); }
  int GetIntArrayValue(int at, int row) const { return GetElement<int>(at, row); }
  uint32_t GetUIntArrayValue(int at, int row) const { return GetElement<uint32_t>(at, row); }
  double GetFloatArrayValue(int at, int row) const { return GetElement<double>(at, row); }
  const std::string& GetStringArrayValue(int at, int row) const;
  /// The same as a view, which lives until the next write to the table: read from a text list,
  /// it builds none of its strings.
  std::string_view GetStringArrayView(int at, int row) const;
  const std::string& GetObjectArrayType(int at, int row) const;
  uint32_t GetObjectArrayId(int at, int row) const { return GetElement<ObjectRef>(at, row).id(); }
  uint32_t GetObjectArrayAux(int at, int row) const;
  const std::string& GetObjectArrayName(int at, int row) const;
  // clang-format on

 protected:
  /// Overwrites the attributes that `other` has and keeps the rest.
  void MergeAttributes(const AttributeTables& other);
  void ClearAttributes(bool keep_names);

 private:
  template <typename V>
  struct Entry {
    Symbol name;
    V value;
  };
  // Two words where the standard vector takes three: most of an instance's tables stay empty.
  template <typename V>
  using Table = EntryTable<Entry<V>>;
  template <typename... T>
  struct TablesOf {
    using Scalars = std::tuple<Table<T>...>;
    using Arrays = std::tuple<Table<AttributeArray<T>>...>;
  };
  using Tables = TablesOf<bool, int, uint32_t, double, std::string, ObjectRef>;
  /// The arrays, which most instances lack, allocated together at the first write to one.
  struct RareTables {
    Tables::Arrays arrays;
  };
  static const RareTables kNoRareTables;
  /// The scalars of strings and references, which many instances lack.
  struct TextScalars {
    Table<std::string> strings;
    Table<ObjectRef> objects;
  };
  static const TextScalars kNoTextScalars;
  static const RareTables& EmptyBlock(const RareTables*) { return kNoRareTables; }
  static const TextScalars& EmptyBlock(const TextScalars*) { return kNoTextScalars; }
  /// The scalars kept in `numbers_`, by the names that the instances of a keyword share.
  template <typename T>
  static constexpr bool kIsNumber = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                    std::is_same_v<T, uint32_t> || std::is_same_v<T, double>;
  /// A block of tables that many instances lack: one word, null until the first write to one, as
  /// `Lazy` is; or started in room that the instance's owner lends with the instance (see
  /// `LendTables`), which is never freed here. The low bit of the word tells lent room. Like
  /// `EntryTable`, a copy or a move never takes lent room along.
  template <typename Block>
  class Holder {
   public:
    Holder() = default;
    Holder(const Holder& other) : word_(other.get() ? Owned(new Block(*other.get())) : 0) {}
    Holder(Holder&& other) noexcept { Take(other); }
    Holder& operator=(Holder other) noexcept {
      Reset();
      Take(other);
      return *this;
    }
    ~Holder() { Reset(); }

    const Block& operator*() const { return get() ? *get() : Default(); }
    const Block* operator->() const { return &**this; }
    Block& Edit() {
      if (!word_) word_ = Owned(new Block);
      return *get();
    }
    Block* IfPresent() { return get(); }
    /// Starts the tables in `room`, which holds a `Block` and outlives this holder, unless they
    /// are there already.
    void StartIn(std::byte* room) {
      if (!word_) word_ = reinterpret_cast<std::uintptr_t>(new (room) Block) | kLent;
    }

   private:
    static constexpr std::uintptr_t kLent = 1;
    static_assert(alignof(Block) > kLent);
    static std::uintptr_t Owned(Block* tables) { return reinterpret_cast<std::uintptr_t>(tables); }
    /// What an instance without the tables reads: static, so a read tests no guard.
    static const Block& Default() { return EmptyBlock(static_cast<const Block*>(nullptr)); }
    Block* get() const { return reinterpret_cast<Block*>(word_ & ~kLent); }
    /// Takes the tables of `other` and leaves it empty: their storage when it owns it, else a move.
    void Take(Holder& other) noexcept {
      if (other.word_ & kLent) {
        word_ = Owned(new Block(std::move(*other.get())));
        other.Reset();
      } else {
        word_ = std::exchange(other.word_, 0);
      }
    }
    void Reset() noexcept {
      if (word_ & kLent) {
        std::destroy_at(get());
      } else {
        delete get();
      }
      word_ = 0;
    }

    std::uintptr_t word_ = 0;
  };

  /// One of 63 bits for a name, the same in every instance; a name held sets its bit in `names_`.
  /// Taken from the length and the first, middle and last bytes, in which the names of one keyword
  /// differ (N1 and N2, SECID and MID) and which cost no loop.
  static uint64_t NameBit(std::string_view name) {
    if (name.empty()) return 1;
    const auto byte = [&](std::size_t at) {
      return uint64_t{static_cast<unsigned char>(name[at])};
    };
    const uint64_t key = name.size() | byte(0) << 16 | byte(name.size() / 2) << 24 |
                         byte(name.size() - 1) << 32;
    return uint64_t{1} << std::min<uint64_t>((key * 0x9e3779b97f4a7c15) >> 58, 62);
  }
  /// The last bit of `names_`, which no name takes: set once a name is held by two tables (of two
  /// types or shapes), which a look-up must then tell apart by their order.
  static constexpr uint64_t kSharedName = uint64_t{1} << 63;
  /// False when no table holds the name; true may be a false alarm.
  bool MayHold(std::string_view name) const { return MayHold(NameBit(name)); }
  bool MayHold(uint64_t bit) const { return (names_ & bit) != 0; }
  /// Before a table takes a name that it lacks: notes the name's bit, and whether another table
  /// holds it already.
  void NoteNewName(std::string_view name, uint64_t bit) {
    if (MayHold(bit) && FindAnywhere(name).kind != TableKind::kNone) names_ |= kSharedName;
    names_ |= bit;
  }

  template <typename T>
  static Result<T> Zero() {
    static const T zero{};
    return zero;
  }
  // A table holds tens of names; scanning them beats hashing the one that is asked for.
  template <typename V>
  static int Find(const Table<V>& table, std::string_view name) {
    const int count = static_cast<int>(table.size());
    for (int position = 0; position < count; ++position) {
      if (table[position].name == name) return position;
    }
    return -1;
  }
  /// The same for an interned name: one text has one symbol, so the words tell.
  template <typename V>
  static int Find(const Table<V>& table, const Symbol& name) {
    const int count = static_cast<int>(table.size());
    for (int position = 0; position < count; ++position) {
      if (table[position].name.is(name)) return position;
    }
    return -1;
  }
  /// Searches the tables of one kind in the order of their types.
  template <typename KindTables, typename Name>
  static bool FindInKind(const KindTables& tables, TableKind kind, const Name& name, Place& place) {
    static_assert(std::tuple_size_v<KindTables> == std::size(kTableTypes));
    return std::apply(
        [&](const auto&... table) {
          std::size_t type = 0;
          const auto holds = [&](const auto& each) {
            const int position = Find(each, name);
            if (position >= 0) place = {kind, kTableTypes[type], position};
            ++type;
            return position >= 0;
          };
          return (holds(table) || ...);
        },
        tables);
  }
  template <typename AnyTable>
  static auto* At(AnyTable& table, int position) {
    return static_cast<size_t>(position) < table.size() ? &table[position].value : nullptr;
  }

  /// The tables of the scalars that are not numbers.
  template <typename T>
  const Table<T>& Scalars() const {
    static_assert(!kIsNumber<T>);
    if constexpr (std::is_same_v<T, std::string>) {
      return texts_->strings;
    } else {
      return texts_->objects;
    }
  }
  /// Allocates the tables of strings and references at the first call.
  template <typename T>
  Table<T>& EditScalars() {
    static_assert(!kIsNumber<T>);
    if constexpr (std::is_same_v<T, std::string>) {
      return texts_.Edit().strings;
    } else {
      return texts_.Edit().objects;
    }
  }
  template <typename T>
  void Append(const Symbol& name, T value) {
    if constexpr (kIsNumber<T>) {
      numbers_.Append<T>(name, value);
    } else {
      EditScalars<T>().push_back({name, std::move(value)});
    }
  }
  /// The scalar of `name` in the order of the types: what asking each table in turn finds.
  template <typename Key>
  bool FindScalar(const Key& name, Place& place) const;
  template <typename T>
  const Table<AttributeArray<T>>& Arrays() const {
    return std::get<Table<AttributeArray<T>>>(rare_->arrays);
  }
  template <typename T>
  Table<AttributeArray<T>>& EditArrays() {
    return std::get<Table<AttributeArray<T>>>(rare_.Edit().arrays);
  }
  /// The elements of an array, as a vector; for a text list, its strings, built once.
  template <typename T>
  static const std::vector<T>& ElementsOf(const AttributeArray<T>& array) {
    if constexpr (std::is_same_v<T, std::string>) {
      return array.Strings();
    } else {
      return array;
    }
  }
  /// The array for writing; a text list becomes its strings first.
  template <typename T>
  std::vector<T>* FindArrayAt(int position) {
    AttributeArray<T>* array = position < 0 ? nullptr : At(EditArrays<T>(), position);
    if constexpr (std::is_same_v<T, std::string>) {
      return array ? &array->Edit() : nullptr;
    } else {
      return array;
    }
  }
  template <typename T>
  int EnsureArray(std::string_view name) {
    if (const int position = ArrayIndexOf<T>(name); position >= 0) return position;
    NoteNewName(name, NameBit(name));
    EditArrays<T>().push_back({Symbol(name), {}});
    return static_cast<int>(Arrays<T>().size()) - 1;
  }
  /// Whether the table at `place` holds `name` at its position.
  bool HoldsAt(const Place& place, const Symbol& name) const;
  ObjectRef* FindObjectElement(int position, int row);
  template <typename Visitor>
  void VisitTable(TableKind kind, TableType type, Visitor&& visit) const;
  template <typename Visitor>
  void EditTable(TableKind kind, TableType type, Visitor&& edit);

  /// The scalars of bool, int, uint32_t and double.
  NumberBlock numbers_;
  Holder<TextScalars> texts_;
  Holder<RareTables> rare_;
  /// The bits of the names that any table holds, or held: a removed name keeps its bit. And
  /// `kSharedName`.
  uint64_t names_ = 0;
};

}  // namespace quarion
