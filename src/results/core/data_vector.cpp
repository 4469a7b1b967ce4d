/*
 * Keeps one channel's numbers in one of several forms and lets callers read them all as doubles.
 * The kind decides which member is live: Size, ValueAt and CopyValuesTo switch on it, and the
 * calls that install new values drop the old ones before setting it. Conversions first gather the
 * values through the old kind and then make the vector their owner. Table kinds hold only a handle
 * and go through function pointers that are looked up when first needed.
 */
#include "results/core/data_vector.hpp"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "expr/bridges/installed_library.hpp"
#include "results/core/guards.hpp"

namespace quarion::results {
namespace {

// Raised by the constructor and lowered by the destructor; since vectors cannot be copied, the two
// stay in balance.
std::size_t g_live_vectors = 0;

bool BothNaNFree(double a, double b) { return !std::isnan(a) && !std::isnan(b); }

}  // namespace

// Being a local static, the structure is built on first use, and every caller gets the same one.
// Its pointers stay null until something fills them.
DistributionTableAccess& GetDistributionTableAccess() {
  static DistributionTableAccess access;
  return access;
}

namespace {

/// The access, filled from the distribution library once it has loaded; until then each call
/// tries to load it again, so that an installation given later still counts.
const DistributionTableAccess& DistributionTables() {
  static std::atomic<bool> found = false;
  static std::mutex filling;
  DistributionTableAccess& access = GetDistributionTableAccess();
  // The acquire load pairs with the release store below: a thread that sees true also sees all six
  // pointers filled, and skips the lock.
  if (found.load(std::memory_order_acquire)) return access;
  const std::lock_guard lock(filling);
  // Tested again under the lock, because another thread may have filled the access while this one
  // waited. If loading fails, found stays false and the next call tries again.
  if (!found && DistributionLibrary().Load()) {
    access.table_size = GetDistroSymbol<std::uint64_t(const void*)>("distro_get_table_size");
    access.table_value =
        GetDistroSymbol<double(const void*, std::uint64_t)>("distro_get_double_table_value");
    access.table_values =
        GetDistroSymbol<void(const void*, std::vector<double>&)>("distro_get_table_values");
    access.object_size =
        GetDistroSymbol<std::uint64_t(std::uint64_t, std::uint64_t)>("distro_get_table_obj_size");
    access.object_value = GetDistroSymbol<double(std::uint64_t, std::uint64_t, std::uint64_t)>(
        "distro_get_double_table_obj_value");
    access.object_values =
        GetDistroSymbol<void(std::uint64_t, std::uint64_t, std::vector<double>&)>(
            "distro_get_table_obj_values");
    // Must stay after the last pointer is set, or another thread could take the fast path and read
    // a half-filled access.
    found.store(true, std::memory_order_release);
  }
  return access;
}

}  // namespace

DataVector::DataVector(std::uint32_t width) : stamp_(NextUniqueTimestamp(nullptr)) {
  has_doubles_ = width == 8;
  has_floats_ = width == 4;
  SetKindFromStorage();
  ++g_live_vectors;
}

DataVector::~DataVector() { --g_live_vectors; }

std::size_t DataVector::LiveCount() { return g_live_vectors; }

// Derives only the owned kinds or kNone, so borrowed and table kinds must be set directly. The
// flags say which storage is in use, not whether it holds anything: a new vector of width 8 is
// kDoubles with size 0.
void DataVector::SetKindFromStorage() {
  kind_ =
      has_doubles_ ? VectorKind::kDoubles : (has_floats_ ? VectorKind::kFloats : VectorKind::kNone);
}

// For table kinds the library is asked on each call, so the size is not cached here.
std::uint64_t DataVector::Size() const {
  switch (kind_) {
    case VectorKind::kFloats:
      return floats_.size();
    case VectorKind::kDoubles:
      return doubles_.size();
    case VectorKind::kBorrowedFloats:
      return borrowed_floats_.size();
    case VectorKind::kBorrowedDoubles:
      return borrowed_doubles_.size();
    case VectorKind::kTable:
      return DistributionTables().table_size ? DistributionTables().table_size(table_) : 0;
    case VectorKind::kTableObject:
      return DistributionTables().object_size
                 ? DistributionTables().object_size(table_object_, table_selector_)
                 : 0;
    case VectorKind::kNone:
      return 0;
  }
  return 0;
}

// The index is not checked. Floats widen exactly, so a stored float reads back as the same number
// in double form.
double DataVector::ValueAt(std::uint64_t index) const {
  switch (kind_) {
    case VectorKind::kFloats:
      return floats_[index];
    case VectorKind::kDoubles:
      return doubles_[index];
    case VectorKind::kBorrowedFloats:
      return borrowed_floats_[index];
    case VectorKind::kBorrowedDoubles:
      return borrowed_doubles_[index];
    case VectorKind::kTable:
      return DistributionTables().table_value ? DistributionTables().table_value(table_, index)
                                              : kMissingTableValue;
    case VectorKind::kTableObject:
      return DistributionTables().object_value
                 ? DistributionTables().object_value(table_object_, table_selector_, index)
                 : kMissingTableValue;
    case VectorKind::kNone:
      return 0.0;
  }
  return 0.0;
}

// A float vector rounds on the way in: 0.1 is read back as about 0.10000000149.
void DataVector::Append(double value) {
  if (kind_ == VectorKind::kFloats) floats_.push_back(static_cast<float>(value));
  if (kind_ == VectorKind::kDoubles) doubles_.push_back(value);
}

// The fill value goes only into added elements. Existing ones keep their values, and a smaller n
// cuts the tail off.
void DataVector::Resize(std::uint64_t n, double fill) {
  if (kind_ == VectorKind::kFloats) floats_.resize(n, static_cast<float>(fill));
  if (kind_ == VectorKind::kDoubles) doubles_.resize(n, fill);
}

// Turns any kind into owned doubles. A table becomes a snapshot that no longer follows the
// library, and a kNone vector becomes an empty double vector that Append can fill.
void DataVector::ConvertToDouble() {
  if (kind_ == VectorKind::kDoubles) return;
  std::vector<double> values;
  if (kind_ == VectorKind::kBorrowedDoubles) {
    values.assign(borrowed_doubles_.begin(), borrowed_doubles_.end());
  } else {
    // Size and ValueAt depend on the current kind and its storage, so everything is gathered into
    // a local list before either is changed.
    const std::uint64_t n = Size();
    values.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i) values.push_back(ValueAt(i));
  }
  floats_ = {};
  borrowed_floats_ = {};
  borrowed_doubles_ = {};
  has_floats_ = false;
  doubles_ = std::move(values);
  has_doubles_ = true;
  kind_ = VectorKind::kDoubles;
}

// Mirrors ConvertToDouble, but precision is lost for good: 16777217 becomes 16777216, and
// converting back to double does not restore it.
void DataVector::ConvertToFloat() {
  if (kind_ == VectorKind::kFloats) return;
  std::vector<float> values;
  if (kind_ == VectorKind::kBorrowedFloats) {
    values.assign(borrowed_floats_.begin(), borrowed_floats_.end());
  } else {
    const std::uint64_t n = Size();
    values.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i) values.push_back(static_cast<float>(ValueAt(i)));
  }
  doubles_ = {};
  borrowed_floats_ = {};
  borrowed_doubles_ = {};
  has_doubles_ = false;
  floats_ = std::move(values);
  has_floats_ = true;
  kind_ = VectorKind::kFloats;
}

// Changes the vector itself: a borrower or a table vector becomes an owner of copied values. The
// pointer leads into its own storage, so it holds only until the values are next resized, replaced
// or converted.
const double* DataVector::GetDoubleData() {
  ConvertToDouble();
  return doubles_.data();
}

// Replaces what out held rather than adding to it. The exception is a table kind whose bulk
// function is null: out is then left as it came, so pass an empty list if that must read as no
// values.
void DataVector::CopyValuesTo(std::vector<double>& out) const {
  switch (kind_) {
    case VectorKind::kDoubles:
      out.assign(doubles_.begin(), doubles_.end());
      return;
    case VectorKind::kBorrowedDoubles:
      out.assign(borrowed_doubles_.begin(), borrowed_doubles_.end());
      return;
    case VectorKind::kTable:
      if (DistributionTables().table_values) DistributionTables().table_values(table_, out);
      return;
    case VectorKind::kTableObject:
      if (DistributionTables().object_values)
        DistributionTables().object_values(table_object_, table_selector_, out);
      return;
    default: {
      const std::uint64_t n = Size();
      out.clear();
      out.reserve(n);
      for (std::uint64_t i = 0; i < n; ++i) out.push_back(ValueAt(i));
    }
  }
}

void DataVector::Assign(const DataVector& source) {
  // Without this test, ReleaseValues would empty the source before it is copied.
  if (this == &source) return;
  ReleaseValues();
  switch (source.kind_) {
    case VectorKind::kFloats:
      floats_ = source.floats_;
      has_floats_ = true;
      break;
    case VectorKind::kDoubles:
      doubles_ = source.doubles_;
      has_doubles_ = true;
      break;
    case VectorKind::kBorrowedFloats:
      borrowed_floats_ = source.borrowed_floats_;
      break;
    case VectorKind::kBorrowedDoubles:
      borrowed_doubles_ = source.borrowed_doubles_;
      break;
    case VectorKind::kTable:
      table_ = source.table_;
      break;
    case VectorKind::kTableObject:
      table_object_ = source.table_object_;
      table_selector_ = source.table_selector_;
      break;
    case VectorKind::kNone:
      break;
  }
  // The storage flags cannot express these kinds, so they are copied over. For a kNone source both
  // flags are false after the release, and SetKindFromStorage gives kNone.
  if (source.kind_ == VectorKind::kTable || source.kind_ == VectorKind::kTableObject) {
    kind_ = source.kind_;
  } else if (source.kind_ == VectorKind::kBorrowedFloats ||
             source.kind_ == VectorKind::kBorrowedDoubles) {
    kind_ = source.kind_;
  } else {
    SetKindFromStorage();
  }
}

// Leaves kind_ and the table handles alone, so a caller that installs another form must set the
// kind afterwards, as the methods below do.
void DataVector::ReleaseValues() {
  floats_ = {};
  doubles_ = {};
  has_floats_ = has_doubles_ = false;
  borrowed_floats_ = {};
  borrowed_doubles_ = {};
}

// Only a pointer and a length are kept. Besides outliving the borrower, the lender must not
// reallocate its list, for instance by appending to it.
void DataVector::BorrowFloats(std::span<const float> floats) {
  ReleaseValues();
  borrowed_floats_ = floats;
  kind_ = VectorKind::kBorrowedFloats;
}

void DataVector::BorrowDoubles(std::span<const double> doubles) {
  ReleaseValues();
  borrowed_doubles_ = doubles;
  kind_ = VectorKind::kBorrowedDoubles;
}

void DataVector::SetTable(const void* table) {
  ReleaseValues();
  table_ = table;
  kind_ = VectorKind::kTable;
}

void DataVector::SetTableObject(std::uint64_t object, std::uint64_t selector) {
  ReleaseValues();
  table_object_ = object;
  table_selector_ = selector;
  kind_ = VectorKind::kTableObject;
}

// Creates the list on first use; labels_if_any looks without creating one.
NameList& DataVector::labels() {
  if (!labels_) labels_ = std::make_unique<NameList>();
  return *labels_;
}

void DataVector::SetName(const char* name) { name_ = std::make_unique<ShortString>(name); }

// Compares values as doubles whatever the two kinds are: a float 0.5 equals a double 0.5, but a
// float 0.1 differs from a double 0.1. Two empty vectors are equal.
bool operator==(const DataVector& a, const DataVector& b) {
  const std::uint64_t n = a.Size();
  if (n != b.Size()) return false;
  // The sizes already match, so the same start means the same list. This returns true even if the
  // list holds a NaN, which the loop below would count as a difference.
  if (a.kind_ == b.kind_ && n > 0) {
    switch (a.kind_) {
      case VectorKind::kBorrowedFloats:
        if (a.borrowed_floats_.data() == b.borrowed_floats_.data()) return true;
        break;
      case VectorKind::kBorrowedDoubles:
        if (a.borrowed_doubles_.data() == b.borrowed_doubles_.data()) return true;
        break;
      default:
        break;
    }
  }
  for (std::uint64_t i = 0; i < n; ++i) {
    const double x = a.ValueAt(i);
    const double y = b.ValueAt(i);
    if (!BothNaNFree(x, y) || x != y) return false;
  }
  return true;
}

}  // namespace quarion::results
