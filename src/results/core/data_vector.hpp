#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "quarion/results/short_string.hpp"

namespace quarion::results {

/// How a vector holds its values. The numbers are the readers' own and are kept.
enum class VectorKind : std::uint32_t {
  kFloats = 0,          ///< owned 32-bit floats
  kDoubles = 1,         ///< owned doubles
  kBorrowedFloats = 2,  ///< another vector's floats
  kBorrowedDoubles = 3,
  kTable = 4,        ///< a table of the distribution library
  kTableObject = 5,  ///< an object table of the distribution library
  kNone = 6,
};

/// The entry points of the distribution library that vectors of kinds 4 and 5 read through, looked
/// up by their names (`distro_get_table_size`, `distro_get_double_table_value`,
/// `distro_get_table_values`, `distro_get_table_obj_size`, `distro_get_double_table_obj_value`,
/// `distro_get_table_obj_values`) once the installation's library has loaded. Each one that is
/// null reads as size 0, value `kMissingTableValue` and bulk reads that write nothing.
struct DistributionTableAccess {
  std::uint64_t (*table_size)(const void* table) = nullptr;
  double (*table_value)(const void* table, std::uint64_t index) = nullptr;
  void (*table_values)(const void* table, std::vector<double>& out) = nullptr;
  std::uint64_t (*object_size)(std::uint64_t object, std::uint64_t selector) = nullptr;
  double (*object_value)(std::uint64_t object, std::uint64_t selector,
                         std::uint64_t index) = nullptr;
  void (*object_values)(std::uint64_t object, std::uint64_t selector,
                        std::vector<double>& out) = nullptr;
};
DistributionTableAccess& GetDistributionTableAccess();

inline constexpr double kMissingTableValue = 1.7976931348623157e308;

/// The values of one channel of a result file, as floats or doubles, borrowed from another vector,
/// or read from a library table. The control object's store owns vectors; a vector owns its
/// labels, its name and its values of kinds 0 and 1, never borrowed storage or tables.
class DataVector {
 public:
  /// Width 8 makes an empty double vector, 4 an empty float vector, any other width kind 6.
  explicit DataVector(std::uint32_t width = 8);
  ~DataVector();
  DataVector(const DataVector&) = delete;
  DataVector& operator=(const DataVector&) = delete;

  /// Vectors alive in the process.
  static std::size_t LiveCount();

  VectorKind kind() const { return kind_; }
  /// Strictly increasing over all vectors of the process.
  std::int64_t stamp() const { return stamp_; }

  std::uint64_t Size() const;
  /// The index must be below Size.
  double ValueAt(std::uint64_t index) const;

  /// Kinds 0 and 1 only; others are left unchanged.
  void Append(double value);
  void Resize(std::uint64_t n, double fill);
  void ResizeZero(std::uint64_t n) { Resize(n, 0.0); }
  /// Makes the vector kind 1; a borrowed list stays with its lender.
  void ConvertToDouble();
  /// Makes the vector kind 0, each value rounded to single precision; a borrowed list is copied.
  void ConvertToFloat();
  /// After ConvertToDouble: the doubles, or null when the vector is not kind 1 or 3.
  const double* GetDoubleData();
  void CopyValuesTo(std::vector<double>& out) const;
  /// Copies the values (borrowed lists stay borrowed); stamp, labels and name stay.
  void Assign(const DataVector& source);

  void ReleaseValues();
  void ReleaseLabels() { labels_.reset(); }
  void ReleaseName() { name_.reset(); }

  /// Lends these values: the lender must outlive the borrower.
  void BorrowFloats(std::span<const float> floats);
  void BorrowDoubles(std::span<const double> doubles);
  void SetTable(const void* table);
  void SetTableObject(std::uint64_t object, std::uint64_t selector);

  /// Direct access for readers that fill kind 0 or 1 vectors in bulk; null for other kinds.
  std::vector<double>* doubles() { return kind_ == VectorKind::kDoubles ? &doubles_ : nullptr; }
  std::vector<float>* floats() { return kind_ == VectorKind::kFloats ? &floats_ : nullptr; }

  NameList& labels();
  const NameList* labels_if_any() const { return labels_.get(); }
  void SetName(const char* name);
  const ShortString* name() const { return name_.get(); }

  /// Different sizes differ; two borrowers of one list are equal without a look; otherwise value
  /// by value, and a NaN on either side makes them differ.
  friend bool operator==(const DataVector& a, const DataVector& b);

 private:
  void SetKindFromStorage();

  std::int64_t stamp_;
  VectorKind kind_ = VectorKind::kNone;
  std::vector<double> doubles_;
  std::vector<float> floats_;
  bool has_doubles_ = false;
  bool has_floats_ = false;
  std::span<const double> borrowed_doubles_;
  std::span<const float> borrowed_floats_;
  const void* table_ = nullptr;
  std::uint64_t table_object_ = 0;
  std::uint64_t table_selector_ = 0;
  std::unique_ptr<NameList> labels_;
  std::unique_ptr<ShortString> name_;
};

}  // namespace quarion::results
