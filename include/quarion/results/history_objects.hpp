#pragma once

// The object model that plug-in result readers and this library share. A plug-in builds its
// result file, subcases, history sets and items from these classes; the library walks them by
// handing the plug-in reader objects that it calls back. Both sides must be built with the same
// compiler: the classes meet through their virtual tables.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace quarion::results {

/// The root of the shared objects: a reference count that starts at 0. A holder that keeps an
/// object calls AddRef and later Release. Deleting an object takes one count: the object is
/// destroyed and its memory returned only when no holder is left, so that a holder never sees a
/// destroyed object.
class rxObject {
 public:
  rxObject() = default;
  rxObject(const rxObject&) : rxObject() {}
  rxObject& operator=(const rxObject&) { return *this; }
  virtual ~rxObject() = default;

  virtual void AddRef() { ++refCount_; }
  /// Takes one count and nothing more; managed objects die at 0.
  virtual void Release() { --refCount_; }
  virtual std::int32_t GetRefCount() const { return refCount_; }

  static void* operator new(std::size_t size) { return ::operator new(size); }
  /// Only for a construction that throws; deletion goes through the operator below.
  static void operator delete(void* memory) { ::operator delete(memory); }
  static void operator delete(rxObject* object, std::destroying_delete_t) {
    if (object == nullptr) return;
    if (--object->refCount_ > 0) return;
    void* memory = dynamic_cast<void*>(object);  // the whole object, whatever its bases
    object->~rxObject();
    ::operator delete(memory);
  }

 private:
  std::int32_t refCount_ = 0;
};

/// Deletes itself when its last holder releases it.
class rxObjectManaged : public rxObject {
 public:
  void Release() override {
    rxObject::Release();
    if (GetRefCount() == 0) delete this;
  }
};

/// A counted reference to an rx object.
template <typename T>
class rxRef {
 public:
  rxRef() = default;
  explicit rxRef(T* object) : object_(object) {
    if (object_ != nullptr) object_->AddRef();
  }
  rxRef(const rxRef& other) : rxRef(other.object_) {}
  rxRef(rxRef&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  rxRef& operator=(rxRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~rxRef() {
    if (object_ != nullptr) object_->Release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

class rxHistoryItemReader;
class rxHistorySetComponentReader;
class rxHistoryDataReader;
class rxHistorySet;
class PluginSubcase;

/// Entity type codes of a history set.
enum class rxEntityType : std::uint32_t {
  kUnknown = 0,
  kNodes = 1,
  kElements = 2,
  kSurface = 3,
  kVolume = 4,
  kPart = 5,
  kAssembly = 6,
  kSet = 7,
  kModel = 8,
  kSystem = 9,
};

/// The values of one request item; the plug-in's.
class PluginItemData : public rxObject {
 public:
  /// Delivers the points of the named component to `reader`: Begin, then one Add per point.
  virtual bool Read(const char* component, rxHistoryDataReader& reader) = 0;
};

/// One request of a history set, as the set reports it to an item reader.
class PluginItem {
 public:
  virtual ~PluginItem() = default;
  /// Null when the item has no values.
  virtual PluginItemData* GetDataObject() = 0;

  std::string name;
  std::uint32_t id = 0;
};

/// A selection of items of one set, made by rxHistorySet::CreateSelection. It lives on the
/// reader's stack; its data and the items die with it.
class rxHistorySelection : public rxObject {
 public:
  class Item : public rxObjectManaged {
   public:
    Item(const char* name, PluginItemData* data) : name_(name != nullptr ? name : ""), data_(data) {}
    bool Read(rxHistoryDataReader& reader);
    const std::string& name() const { return name_; }

   private:
    std::string name_;
    rxRef<PluginItemData> data_;
  };

  class _Data : public rxObjectManaged {
   public:
    explicit _Data(rxHistorySet* owner) : owner_(owner) {}
    rxHistorySet* owner() const { return owner_; }
    std::vector<rxRef<Item>>& items() { return items_; }

   private:
    rxHistorySet* owner_;
    std::vector<rxRef<Item>> items_;
  };

  explicit rxHistorySelection(rxHistorySet* owner) : data_(new _Data(owner)) {}

  std::size_t GetCount() const { return data_->items().size(); }
  /// Null when `i` is not below the count.
  Item* GetItem(std::size_t i) const {
    return i < GetCount() ? data_->items()[i].get() : nullptr;
  }
  void Reserve(std::size_t n) { data_->items().reserve(n); }
  /// Takes a count of the item.
  void Append(Item* item) { data_->items().emplace_back(item); }

 private:
  rxRef<_Data> data_;
};

/// A group of like items of one subcase, such as the nodal displacements. The plug-ins derive
/// their sets from it; the sets belong to the plug-in.
class rxHistorySet : public rxObject {
 public:
  /// Reports the component names to `reader`, in the set's order.
  virtual void ReadComponents(rxHistorySetComponentReader& reader) = 0;
  /// Reports the items to `reader`: nonzero when it did.
  virtual std::uint32_t ReadItems(rxHistoryItemReader& reader) = 0;
  /// The number of the set; matrix sets with the same number and name belong together.
  virtual std::uint32_t GetIndex() { return 0; }

  rxHistorySelection CreateSelection() { return rxHistorySelection(this); }

  PluginSubcase* subcase = nullptr;  ///< not counted
  std::string name;
  std::string entityText;  ///< "Node", "Shell", "ELEMENT_SOLID", ...
  std::uint32_t entityType = 0;
};

/// Called back once per item while a set reports its items.
class rxHistoryItemReader {
 public:
  virtual ~rxHistoryItemReader() = default;
  virtual void Reserve(std::size_t count) = 0;
  /// `want_names` asks the reader to collect item names rather than ids.
  virtual void Begin(std::size_t count, bool /*want_names*/) { Reserve(count); }
  virtual bool OnItem(PluginItem& item) = 0;
};

class rxHistorySetComponentReader {
 public:
  virtual ~rxHistorySetComponentReader() = default;
  virtual void Reserve(std::size_t count) = 0;
  virtual bool OnComponent(const char* name) = 0;
};

/// Receives the points of one item's component. Phases come in radians; a missing value is the
/// largest finite float, positive or negative.
class rxHistoryDataReader {
 public:
  virtual ~rxHistoryDataReader() = default;
  virtual bool Begin(std::size_t count) = 0;
  virtual bool AddComplex(double abscissa, double magnitude, double phase) = 0;
  virtual bool Add(double abscissa, double value) = 0;
  virtual bool AddComplex(float abscissa, float magnitude, float phase) = 0;
  virtual bool Add(float abscissa, float value) = 0;
};

inline bool rxHistorySelection::Item::Read(rxHistoryDataReader& reader) {
  return data_ ? data_->Read(name_.c_str(), reader) : false;
}

/// The plug-in's owner of value blocks that the allocator may move into files and back.
class PlotBlockOwner {
 public:
  virtual ~PlotBlockOwner() = default;
  /// Bytes of the block in memory; 0 when it is not in memory.
  virtual std::uint64_t GetResidentSize(std::uint32_t block) = 0;
  virtual const void* GetData(std::uint32_t block) = 0;
  /// true: the block is safe in a file and its memory may go; false: keep it.
  virtual void OnWritten(std::uint32_t block, bool may_drop) = 0;
  /// Memory of `size` bytes to restore the block into, or null.
  virtual void* GetRestoreBuffer(std::uint32_t block, std::uint64_t size) = 0;
};

/// Through which a plug-in obtains memory for value blocks and lets large ones be cached.
class rxAllocator {
 public:
  virtual ~rxAllocator() = default;
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Free(void* memory) = 0;
  virtual bool IsCaching() = 0;
  virtual bool Register(PlotBlockOwner* owner, std::uint32_t block) = 0;
  virtual bool Retrieve(PlotBlockOwner* owner, std::uint32_t block) = 0;
  virtual bool ReleaseOwner(PlotBlockOwner* owner) = 0;
  virtual bool Flush() = 0;
};

/// Plain memory and no cache.
class DefaultAllocator : public rxAllocator {
 public:
  void* Allocate(std::size_t bytes) override { return ::operator new(bytes); }
  void Free(void* memory) override { ::operator delete(memory); }
  bool IsCaching() override { return false; }
  bool Register(PlotBlockOwner*, std::uint32_t) override { return false; }
  bool Retrieve(PlotBlockOwner*, std::uint32_t) override { return false; }
  bool ReleaseOwner(PlotBlockOwner*) override { return false; }
  bool Flush() override { return false; }
};

class PluginSimulation {
 public:
  virtual ~PluginSimulation() = default;
  virtual const char* GetName() = 0;
};

/// One subcase of a plug-in file. The library asks the set count and each set once and keeps
/// them (GetHistorySetCount, GetHistorySet); the sets stay the plug-in's.
class PluginSubcase {
 public:
  virtual ~PluginSubcase() = default;
  virtual std::uint32_t GetSimulationCount() = 0;
  virtual PluginSimulation* GetSimulation(std::uint32_t index) = 0;
  /// Null: "|".
  virtual const char* GetScalarSetSeparator() { return nullptr; }
  /// 0 linear real, 1 linear complex, anything else nonlinear.
  virtual std::int32_t GetAnalysisType() = 0;
  virtual std::uint32_t QuerySetCount() = 0;
  virtual rxHistorySet* QuerySet(std::uint32_t index) = 0;

  std::uint32_t GetHistorySetCount();
  /// Null outside [0, count).
  rxHistorySet* GetHistorySet(std::int64_t index);

  std::string name;

 private:
  std::vector<rxHistorySet*> sets_;
};

inline std::uint32_t PluginSubcase::GetHistorySetCount() {
  if (sets_.empty()) {
    if (const std::uint32_t n = QuerySetCount(); n != 0) sets_.assign(n, nullptr);
  }
  return static_cast<std::uint32_t>(sets_.size());
}

inline rxHistorySet* PluginSubcase::GetHistorySet(std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(GetHistorySetCount())) return nullptr;
  rxHistorySet*& set = sets_[static_cast<std::size_t>(index)];
  if (set == nullptr) set = QuerySet(static_cast<std::uint32_t>(index));
  return set;
}

/// A result file opened by a plug-in; the library holds one count while it uses it.
class PluginResultFile {
 public:
  virtual ~PluginResultFile() = default;
  virtual void AddRef() = 0;
  virtual void Release() = 0;
  virtual std::uint32_t GetSubcaseCount() = 0;
  virtual PluginSubcase* GetSubcase(std::uint32_t index) = 0;
};

}  // namespace quarion::results
