#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "quarion/results/reader_data.hpp"

namespace quarion::results {

/// The private data of readers without tables of their own (reader libraries, Python and
/// template readers): named values per channel, and a unit and a unit type per data type.
/// Pointers it hands out live until the store changes.
class ReaderDataBaseHelper : public ReaderDataBase {
 public:
  using ReaderDataBase::ReaderDataBase;

  std::uint32_t GetNumChannelValues(const ChannelKey& channel) override;
  /// Only key (0, request, 0) is looked at.
  const ChannelValue* FindChannelValueOccurrence(const char* name, std::uint32_t request,
                                                 std::uint32_t occurrence) override;
  const ChannelValue* FindChannelValue(const ChannelKey& channel, const char* name) override;
  /// Falls back on (dt, req, −1) only when the key itself was never written.
  const ChannelValue* GetChannelValue(const ChannelKey& channel, std::uint32_t n) override;
  /// A value of the same name is replaced; the stored kind is always 2.
  void SetChannelValue(const ChannelKey& channel, const char* name, const char* label,
                       const char* value, std::int32_t kind) override;

  bool IsUnitSystemKnown() override { return HasUnitInformation(); }
  /// Some data type has a unit, or some channel value is named "ZWUnit".
  bool HasUnitInformation() override;
  void SetDataTypeUnit(std::uint32_t dt, const char* unit) override;
  void SetDataTypeUnitType(std::uint32_t dt, const char* unit_type) override;
  std::string GetUnitType(const ChannelKey& channel) override;
  std::string GetUnit(const ChannelKey& channel) override;
  std::string GetReaderName() override { return displayName; }

  std::string displayName;

 protected:
  struct KeyOrder {
    bool operator()(const ChannelKey& a, const ChannelKey& b) const {
      return std::tie(a.data_type, a.request, a.component) <
             std::tie(b.data_type, b.request, b.component);
    }
  };
  const std::vector<ChannelValue>* ValuesOf(const ChannelKey& channel) const;

  std::map<ChannelKey, std::vector<ChannelValue>, KeyOrder> channelValues;
  NameList unitTypes;
  NameList units;
};

}  // namespace quarion::results
