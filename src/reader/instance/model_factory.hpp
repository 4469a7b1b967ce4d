#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "reader/instance/keyword_table.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

/// What the card reader sees of the model while one keyword is read: the instances read before it
/// and the parameters. One serves one read; the table and the parameters must outlive it.
class KdModelFactory_t {
 public:
  explicit KdModelFactory_t(const KeywordTable& table, ParameterSource* parameters = nullptr)
      : table_(table), parameters_(parameters) {}

  /// The parameter that `name` means in that include file, evaluated; null when there is none yet.
  const Parameter* FindParameter(std::string_view name, uint32_t include_id) const;
  /// `kUnknown` when there is none.
  ParameterType GetParameterType(std::string_view name, uint32_t include_id) const;
  /// 0 unless the parameter exists and is a number.
  double GetRealParameterValue(std::string_view name, uint32_t include_id) const;
  /// The real value truncated toward zero.
  int GetIntParameterValue(std::string_view name, uint32_t include_id) const;
  /// Empty unless the parameter exists and is a text.
  std::string_view GetStringParameterValue(std::string_view name, uint32_t include_id) const;

  /// The first instance read with that kernel keyword, such as "/MAT/LAW2"; or null.
  NOXPreObject* FindPreObjectByFullType(std::string_view keyword) const;
  /// The first instance read with that entity type and id; null also for id 0.
  NOXPreObject* FindPreObjectById(int type, uint32_t id) const;

  /// A registry of six texts per key, for a reader's own use. The first entry of a key stays.
  using Entry = std::array<std::string, 6>;
  bool AddEntry(std::string_view key, Entry texts);
  /// Null for a key that was never added.
  Entry* FindEntry(std::string_view key);

 private:
  const KeywordTable& table_;
  ParameterSource* parameters_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace quarion
