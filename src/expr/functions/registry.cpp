#include "expr/functions/registry.hpp"

#include <algorithm>
#include <ranges>

#include "expr/functions/messages.hpp"
#include "expr/functions/trust.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::string_view kTakeVariableNames[] = {"global", "freeze", "sort", "thaw"};

constexpr std::string_view kUnlisted[] = {
    "sign",
    "sec",
    "csc",
    "atanh",
    "asinh",
    "acosh",
    "aint",
    "nint",
    "anint",
    "nbkleval",
    "nbklgetvarimaginary",
    "nbklgetvarreal",
    "nbklsetvar",
    "nbklexportvars",
    "nbkldeletevars",
    "sync2x",
    "sync3x",
    "trim_depvect",
};

bool IsAmong(std::string_view name, std::span<const std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

// Never destroyed: back-ends hold interpreters and libraries that are gone by then.
FunctionTable& SharedTable() {
  static FunctionTable& table = *new FunctionTable;
  return table;
}

/// Empty for the kinds that replace whatever has their name.
std::string_view RenamingPrefix(FunctionKind kind) {
  switch (kind) {
    case FunctionKind::kHostCallback:
      return "wdl.";
    case FunctionKind::kTemplate:
      return "calqora.";
    case FunctionKind::kMatrixLanguage:
      return "zml.";
    case FunctionKind::kPython:
      return "python.";
    default:
      return {};
  }
}

UnitsRule UserFunctionUnitsRule(FunctionKind kind, std::string_view name) {
  const bool is_template = kind == FunctionKind::kTemplate;
  if (is_template && (name == "sync2x" || name == "sync3x")) return UnitsRule::kAllArguments;
  if ((is_template || kind == FunctionKind::kExternal) && name == "trim_depvect") {
    return UnitsRule::kFirstArgument;
  }
  return UnitsRule::kNone;
}

/// How messages to the host spell a table entry: every function serves with and without units.
std::string MakeFunctionKey(std::string_view name) { return ToLower(name) + "@@unitsornounits"; }

}  // namespace

bool FunctionTable::Add(const BuiltinSpec& spec) {
  if (Find(spec.name) != nullptr) return false;
  auto record = std::make_shared<FunctionRecord>();
  record->name = spec.name;
  record->function = spec.function;
  record->argument_count = spec.argument_count;
  record->units_rule = spec.units_rule;
  record->result_unit = spec.result_unit;
  record->trusted_only = spec.trust == Trust::kTrustedOnly;
  Put(spec.name, std::move(record));
  return true;
}

void FunctionTable::Put(std::string_view name, std::shared_ptr<FunctionRecord> record) {
  records_[ToLower(name)] = std::move(record);
}

void FunctionTable::Remove(std::string_view name) { records_.erase(ToLower(name)); }

FunctionRecord* FunctionTable::Find(std::string_view name) const {
  const auto entry = records_.find(ToLower(name));
  return entry == records_.end() ? nullptr : entry->second.get();
}

std::vector<const FunctionRecord*> FunctionTable::Records() const {
  std::vector<const FunctionRecord*> records;
  for (const auto& record : std::views::values(records_)) records.push_back(record.get());
  return records;
}

const FunctionRecord* FindFunction(std::string_view name, const FunctionTable* own) {
  const FunctionRecord* record = own != nullptr ? own->Find(name) : nullptr;
  if (record == nullptr) record = SharedTable().Find(name);
  return record != nullptr && record->trusted_only && IsInputUntrusted() ? nullptr : record;
}

std::vector<const FunctionRecord*> ListFunctions(const FunctionTable* own) {
  std::vector<const FunctionRecord*> listed;
  if (own != nullptr) listed = own->Records();
  for (const FunctionRecord* record : SharedTable().Records()) {
    if (!IsAmong(record->name, kUnlisted)) listed.push_back(record);
  }
  std::ranges::stable_sort(listed, {}, &FunctionRecord::name);
  return listed;
}

bool RegisterSharedFunction(const BuiltinSpec& spec) {
  if (!SharedTable().Add(spec)) return false;
  SharedTable().Find(spec.name)->by_name = IsAmong(spec.name, kTakeVariableNames);
  return true;
}

void RegisterFunctions(std::span<const BuiltinSpec> family) {
  for (const BuiltinSpec& spec : family) RegisterSharedFunction(spec);
}

void SetArgumentUnits(std::string_view name, std::vector<std::string> units) {
  if (FunctionRecord* record = SharedTable().Find(name)) {
    record->argument_units = std::move(units);
  } else {
    NotifyHost(ReportLevel::kError,
               "Function must be registered before setting argument units:  " + std::string(name));
  }
}

std::shared_ptr<FunctionRecord> MakeUserFunction(FunctionKind kind, std::string name,
                                                 int argument_count,
                                                 std::unique_ptr<FunctionBackend> backend) {
  auto record = std::make_shared<FunctionRecord>();
  record->kind = kind;
  record->units_rule = UserFunctionUnitsRule(kind, name);
  record->name = std::move(name);
  record->argument_count = argument_count;
  record->backend = std::move(backend);
  record->trusted_only = RunsOutsideEngine(kind);
  return record;
}

void RegisterUserFunction(std::shared_ptr<FunctionRecord> record) {
  if (record == nullptr) return;
  std::string name = record->name;
  const FunctionRecord* holder = SharedTable().Find(name);
  const std::string_view prefix = RenamingPrefix(record->kind);
  if (holder != nullptr && holder->kind != record->kind && !prefix.empty()) {
    name.insert(0, prefix);
    NotifyHost(ReportLevel::kWarning, "Renaming function " + MakeFunctionKey(record->name) +
                                          " to " + MakeFunctionKey(name) +
                                          " to avoid overwriting existing function.");
  }
  SharedTable().Put(name, std::move(record));
}

void UnregisterTemplateFunction(std::string_view name) {
  const FunctionRecord* record = SharedTable().Find(name);
  if (record != nullptr && record->kind == FunctionKind::kTemplate) SharedTable().Remove(name);
}

}  // namespace quarion
