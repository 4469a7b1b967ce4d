#pragma once

// Functions are found by name, in any case: first in a parser's own table, then in the table that
// the process shares. Look-ups may run on many threads at once, but not beside a registration.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/functions/function_record.hpp"

namespace quarion {

enum class Trust { kAnyText, kTrustedOnly };

/// One row of a family's table of built-ins.
struct BuiltinSpec {
  std::string_view name;
  BuiltinFunction function;
  int argument_count;
  UnitsRule units_rule = UnitsRule::kNone;
  std::string_view result_unit = {};
  Trust trust = Trust::kAnyText;
};

/// Marks a row as running programs or scripts.
constexpr BuiltinSpec TrustedOnly(BuiltinSpec spec) {
  spec.trust = Trust::kTrustedOnly;
  return spec;
}

class FunctionTable {
 public:
  /// False, and nothing changes, when the name is taken.
  bool Add(const BuiltinSpec& spec);
  /// Stores a record under `name`, in place of any other.
  void Put(std::string_view name, std::shared_ptr<FunctionRecord> record);
  void Remove(std::string_view name);
  void Clear() { records_.clear(); }
  /// Null when there is none. This look-up is not gated.
  FunctionRecord* Find(std::string_view name) const;
  std::vector<const FunctionRecord*> Records() const;

 private:
  std::map<std::string, std::shared_ptr<FunctionRecord>> records_;  // By lower-case name.
};

/// The function that an expression means by `name`, or null. While input is untrusted, functions
/// that run programs or scripts are not found.
const FunctionRecord* FindFunction(std::string_view name, const FunctionTable* own = nullptr);

/// What a user is shown: the functions of both tables without the internal ones, sorted by name.
std::vector<const FunctionRecord*> ListFunctions(const FunctionTable* own = nullptr);

/// Adds a built-in to the shared table. False, and nothing changes, when the name is taken.
bool RegisterSharedFunction(const BuiltinSpec& spec);

/// Adds a family to the shared table. A name that is taken keeps its function.
void RegisterFunctions(std::span<const BuiltinSpec> family);

/// A record for a function that `backend` runs, to be completed and given to RegisterUserFunction.
std::shared_ptr<FunctionRecord> MakeUserFunction(FunctionKind kind, std::string name,
                                                 int argument_count,
                                                 std::unique_ptr<FunctionBackend> backend);

/// Adds a function to the shared table. It replaces one of the same name, except that a script's
/// or a host's function never displaces one of another kind: it then gets its language's prefix,
/// as in "calqora.max". A null record is ignored.
void RegisterUserFunction(std::shared_ptr<FunctionRecord> record);

/// Removes a template function. A function of any other kind stays.
void UnregisterTemplateFunction(std::string_view name);

}  // namespace quarion
