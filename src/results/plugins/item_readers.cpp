/*
 * Turns what a plugin history set reports, item by item and point by point, into id or name lists,
 * selections and data vectors. FEHistoryItemReader gathers the ids or names of a set's items.
 * FEHistoryDataItemReader asks the VectorFileControl which channels are marked and adds one
 * selection item per marked pair, with requests and components kept parallel to the selection. The
 * scalar and complex readers append points to the abscissa, values and phases vectors, and skip a
 * vector that is null. An abscissa passes through MapAbscissa first, which lets the mode-frequency
 * kinds store a frequency in place of a mode number.
 */
#include "results/plugins/item_readers.hpp"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "results/core/data_vector.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/data_type_records.hpp"
#include "results/plugins/private_data.hpp"

namespace quarion::results {
namespace {

constexpr float kMissingFloat = std::numeric_limits<float>::max();
constexpr double kMissingDouble = std::numeric_limits<double>::max();
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kDegreesPerRadianFloat = 57.29578f;

/// The number of a whole text, in the base its form gives (0x hexadecimal, 0 octal).
bool ParseWholeNumber(const std::string& text, std::uint32_t& number) {
  if (text.empty()) return false;
  // strtoul sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 0);
  // The text must be used up to its end: "12a" stops at the "a" and is refused.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE) return false;
  number = static_cast<std::uint32_t>(value);
  return true;
}

// Compares with the float limit widened to double, so it finds a mark that began as a float; the
// double limit itself does not match.
bool IsMissing(double x) { return x == kMissingFloat || x == -kMissingFloat; }

// Either sign of the float mark becomes the positive double limit.
double StoredDouble(double x) { return IsMissing(x) ? kMissingDouble : x; }

void AppendDouble(DataVector* vector, double x) {
  if (vector == nullptr) return;
  vector->ConvertToDouble();
  vector->Append(StoredDouble(x));
}

void AppendFloat(DataVector* vector, float x) {
  if (vector == nullptr) return;
  if (std::vector<float>* floats = vector->floats()) {
    floats->push_back(x);
  } else {
    vector->Append(x);
  }
}

void ReserveIn(DataVector* vector, std::size_t n) {
  if (vector == nullptr) return;
  if (std::vector<float>* floats = vector->floats()) floats->reserve(n);
  if (std::vector<double>* doubles = vector->doubles()) doubles->reserve(n);
}

}  // namespace

FEHistoryItemReader::FEHistoryItemReader(const char* prefix, bool id_mode)
    : ids(std::make_unique<std::vector<std::uint32_t>>()),
      idMode(id_mode),
      prefix(prefix != nullptr ? prefix : "") {
  ids->reserve(10000);
}

void FEHistoryItemReader::Reserve(std::size_t n) {
  if (ids) ids->reserve(n);
}

void FEHistoryItemReader::Begin(std::size_t n, bool want_names) {
  if (!want_names) {
    Reserve(n);
    return;
  }
  // Without ids both id branches of OnItem are closed, so each item is kept by name.
  ids.reset();
  if (!names) names = std::make_unique<NameList>();
  names->reserve(n);
  idMode = false;
}

// With the prefix "Node", "Node 12" gives id 12 and "Node 0x10" gives 16, while "Node 12a" starts
// the name list. Once names exists, later items go there even if they would parse.
bool FEHistoryItemReader::OnItem(PluginItem& item) {
  if (idMode && ids) {
    ids->push_back(item.id);
    return true;
  }
  if (!names && ids && item.name.size() > prefix.size() && item.name.starts_with(prefix) &&
      item.name[prefix.size()] == ' ') {
    std::uint32_t number = 0;
    if (ParseWholeNumber(item.name.substr(prefix.size() + 1), number)) {
      ids->push_back(number);
      return true;
    }
  }
  if (!names) names = std::make_unique<NameList>();
  names->emplace_back(std::string_view(item.name));
  return true;
}

std::int64_t FEHistorySetCompReader::Find(const std::string& name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<std::int64_t>(i);
  }
  return -1;
}

// Reserves for the largest case, in which each component of the entry is marked for each item.
void FEHistoryDataItemReader::Reserve(std::size_t n) {
  const std::size_t k = entry != nullptr ? entry->components.size() : 0;
  requests.reserve(k * n);
  components.reserve(k * n);
  selection.Reserve(k * n);
}

bool FEHistoryDataItemReader::OnItem(PluginItem& item) {
  if (record == nullptr || control == nullptr) return false;
  if (record->requestTable) {
    currentRequest = record->byId ? control->FindRequestById(dataType, item.id)
                                  : control->FindRequest(dataType, item.name.c_str(), nullptr);
    // An item the control does not know is passed over, and true lets the set go on to the next.
    if (currentRequest == kNoIndex) return true;
  }
  if (control->IsRequestMarked(dataType, currentRequest) && entry != nullptr) {
    for (const PluginComponentRef& component : entry->components) {
      const std::uint32_t k = component.index;
      if (!control->IsMarked(dataType, currentRequest, k)) continue;
      requests.push_back(currentRequest);
      components.push_back(k);
      selection.Append(new rxHistorySelection::Item(component.name.c_str(), item.GetDataObject()));
    }
  }
  // Without a request table the items are numbered as they come, so unmarked ones must be counted
  // too.
  if (!record->requestTable) ++currentRequest;
  return true;
}

// The abscissa's size is the position of the point about to be stored. With modes {1, 2, 3},
// frequencies {10.5, 20, 31} and two points stored, x = 3 gives 31 and x = 7 stays 7.
double MapModeToFrequency(const _FEReaderPrivateData* data, const DataVector* abscissa, double x) {
  if (data == nullptr || abscissa == nullptr || IsMissing(x)) return x;
  const std::uint64_t i = abscissa->Size();
  if (i < data->modes.size() && i < data->frequencies.size() && data->modes[i] == x) {
    return data->frequencies[i];
  }
  return x;
}

using Scalar = FEHistoryDataItemReader::FEHistoryScalarDataReader;

bool Scalar::Begin(std::size_t n) {
  ReserveIn(abscissa, n);
  ReserveIn(values, n);
  ReserveIn(phases, n);
  return true;
}

// The mapping has to run before the append, which would move the position it reads.
void Scalar::StoreAbscissa(double x) { AppendDouble(abscissa, MapAbscissa(x)); }
void Scalar::StoreAbscissa(float x) { AppendFloat(abscissa, MapAbscissa(x)); }

bool Scalar::Add(double x, double value) {
  StoreAbscissa(x);
  AppendDouble(values, value);
  return true;
}

bool Scalar::Add(float x, float value) {
  StoreAbscissa(x);
  AppendFloat(values, value);
  return true;
}

double FEHistoryDataItemReader::FEModeFrequencyHistoryScalarDataReader::MapAbscissa(double x) {
  return MapModeToFrequency(data, abscissa, x);
}
float FEHistoryDataItemReader::FEModeFrequencyHistoryScalarDataReader::MapAbscissa(float x) {
  return static_cast<float>(MapModeToFrequency(data, abscissa, x));
}
double FEHistoryDataItemReader::FEModeFrequencyHistoryComplexDataReader::MapAbscissa(double x) {
  return MapModeToFrequency(data, abscissa, x);
}
float FEHistoryDataItemReader::FEModeFrequencyHistoryComplexDataReader::MapAbscissa(float x) {
  return static_cast<float>(MapModeToFrequency(data, abscissa, x));
}

using Complex = FEHistoryDataItemReader::FEHistoryComplexDataReader;

bool Complex::AddComplex(double x, double magnitude, double phase) {
  StoreAbscissa(x);
  AppendDouble(values, magnitude);
  if (phases != nullptr) {
    phases->ConvertToDouble();
    // A missing phase must not be scaled to degrees, or it would no longer equal the mark.
    const bool missing = IsMissing(phase) || phase == kMissingDouble || phase == -kMissingDouble;
    phases->Append(missing ? kMissingDouble : phase * kDegreesPerRadian);
  }
  return true;
}

bool Complex::AddComplex(float x, float magnitude, float phase) {
  StoreAbscissa(x);
  AppendFloat(values, magnitude);
  const bool missing = phase == kMissingFloat || phase == -kMissingFloat;
  AppendFloat(phases, missing ? phase : phase * kDegreesPerRadianFloat);
  return true;
}

// A point with a single number fills one vector besides the abscissa, and phaseOnly says which.
bool Complex::Add(double x, double value) {
  StoreAbscissa(x);
  AppendDouble(phaseOnly ? phases : values, value);
  return true;
}

bool Complex::Add(float x, float value) {
  StoreAbscissa(x);
  AppendFloat(phaseOnly ? phases : values, value);
  return true;
}

}  // namespace quarion::results
