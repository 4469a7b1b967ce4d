#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/parameter.hpp"
#include "reader/mesh/chunked_pool.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {

/// The parameter records of one model, indexed by name. Records never move.
class ParameterStore {
 public:
  enum class Names { kExact, kIgnoringCase };
  /// Whether a record is also found through the scope that it names.
  enum class Filing { kInScope, kUnscoped };

  explicit ParameterStore(Names names) : names_(names) {}

  /// Takes a record and gives it its sequence number.
  Parameter& Add(Parameter record, Filing filing);
  void Rename(Parameter& record, std::string name);
  /// Leaves the record in the pool, with id 0 and no name.
  void Remove(Parameter& record);

  /// The records of that name filed in the scope, in order of declaration.
  std::span<Parameter* const> InScope(std::string_view name, uint32_t scope) const;
  /// The first record of that name that is not local, wherever it was declared; or null.
  Parameter* FindGlobal(std::string_view name) const;

  /// All records in order of creation.
  ChunkedPool<Parameter>& records() { return records_; }
  const ChunkedPool<Parameter>& records() const { return records_; }

 private:
  using Index = StringMap<std::vector<Parameter*>>;

  std::string KeyOf(std::string_view name) const;
  std::string KeyOf(std::string_view name, uint32_t scope) const;
  void File(Parameter& record, Filing filing);
  Filing Unfile(Parameter& record);

  Names names_;
  ChunkedPool<Parameter> records_;
  Index by_scope_;
  Index globals_;
};

}  // namespace quarion
