#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quarion/results/history_objects.hpp"
#include "quarion/results/short_string.hpp"

namespace quarion::results {

class DataVector;
class VectorFileControl;
class _FEReaderPrivateData;
struct PluginDataTypeRecord;
struct PluginTocEntry;

/// Collects the ids of a set's items, or their names once an item has no "<prefix> <number>"
/// form or the set asks for names.
class FEHistoryItemReader : public rxHistoryItemReader {
 public:
  FEHistoryItemReader(const char* prefix, bool id_mode);

  void Reserve(std::size_t n) override;
  void Begin(std::size_t n, bool want_names) override;
  bool OnItem(PluginItem& item) override;

  bool IsEmpty() const { return (!names || names->empty()) && (!ids || ids->empty()); }
  const NameList* GetNames() const { return names.get(); }
  const std::vector<std::uint32_t>* GetIds() const { return ids.get(); }
  /// Hands the names over (null when there are none).
  std::unique_ptr<NameList> TakeNames() { return std::move(names); }

 private:
  std::unique_ptr<NameList> names;
  std::unique_ptr<std::vector<std::uint32_t>> ids;
  bool idMode;
  std::string prefix;
};

/// Counts items; answers false to each so that the set need not go on describing it.
class FEHistoryHeaderItemReader : public rxHistoryItemReader {
 public:
  void Reserve(std::size_t) override {}
  bool OnItem(PluginItem&) override {
    ++count;
    return false;
  }
  std::uint64_t count = 0;
};

class FEHistorySetCompReader : public rxHistorySetComponentReader {
 public:
  void Reserve(std::size_t n) override { names.reserve(n); }
  bool OnComponent(const char* name) override {
    names.emplace_back(name != nullptr ? name : "");
    return true;
  }
  /// Position of the name (exact), or -1.
  std::int64_t Find(const std::string& name) const;
  std::vector<std::string> names;
};

/// The targets of one selected component's points.
struct FEHistoryScalarDataReaderBase {
  DataVector* abscissa = nullptr;
  DataVector* values = nullptr;
  DataVector* phases = nullptr;
  const _FEReaderPrivateData* data = nullptr;
  bool phaseOnly = false;
};

/// Picks the marked (request, component) pairs of one table-of-contents entry while a set reports
/// its items, and gathers them into a selection. The time-history reading fills the fields.
class FEHistoryDataItemReader : public rxHistoryItemReader {
 public:
  explicit FEHistoryDataItemReader(rxHistorySet* set) : selection(set->CreateSelection()) {}

  void Reserve(std::size_t n) override;
  bool OnItem(PluginItem& item) override;

  class FEHistoryScalarDataReader;
  class FEModeFrequencyHistoryScalarDataReader;
  class FEHistoryComplexDataReader;
  class FEModeFrequencyHistoryComplexDataReader;

  rxHistorySelection selection;
  std::vector<std::uint32_t> requests;
  std::vector<std::uint32_t> components;
  VectorFileControl* control = nullptr;
  std::uint32_t dataType = 0;
  std::uint32_t currentRequest = 0;
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = nullptr;
  bool complex = false;
  const PluginTocEntry* entry = nullptr;
};

class FEHistoryDataItemReader::FEHistoryScalarDataReader : public rxHistoryDataReader,
                                                           public FEHistoryScalarDataReaderBase {
 public:
  bool Begin(std::size_t n) override;
  bool AddComplex(double, double, double) override { return true; }
  bool Add(double abscissa, double value) override;
  bool AddComplex(float, float, float) override { return true; }
  bool Add(float abscissa, float value) override;

 protected:
  /// The abscissa that is stored: the frequency of a mode for the mode-frequency kinds.
  virtual double MapAbscissa(double x) { return x; }
  virtual float MapAbscissa(float x) { return x; }
  void StoreAbscissa(double x);
  void StoreAbscissa(float x);
};

class FEHistoryDataItemReader::FEModeFrequencyHistoryScalarDataReader
    : public FEHistoryDataItemReader::FEHistoryScalarDataReader {
 protected:
  double MapAbscissa(double x) override;
  float MapAbscissa(float x) override;
};

class FEHistoryDataItemReader::FEHistoryComplexDataReader
    : public FEHistoryDataItemReader::FEHistoryScalarDataReader {
 public:
  bool AddComplex(double abscissa, double magnitude, double phase) override;
  bool Add(double abscissa, double value) override;
  bool AddComplex(float abscissa, float magnitude, float phase) override;
  bool Add(float abscissa, float value) override;
};

class FEHistoryDataItemReader::FEModeFrequencyHistoryComplexDataReader
    : public FEHistoryDataItemReader::FEHistoryComplexDataReader {
 protected:
  double MapAbscissa(double x) override;
  float MapAbscissa(float x) override;
};

/// Mode number → frequency for the mode-frequency readers: the entry at the abscissa's position
/// when the abscissa equals that mode; else the abscissa unchanged.
double MapModeToFrequency(const _FEReaderPrivateData* data, const DataVector* abscissa, double x);

}  // namespace quarion::results
