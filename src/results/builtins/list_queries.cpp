// What a result file holds, by name: its subcases, data types, requests and components. Whatever
// the file lacks answers the scalar 1, so that scripts can probe files.

#include <optional>

#include "expr/builtins/call_frame.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/builtins/value_helpers.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::results {
namespace {

using builtins::Fail;
using builtins::Require;

// The values double as row numbers of the table in ListOf, so the two have to stay in the same
// order.
enum class Level { kDataTypes, kRequests, kComponents, kFilteredComponents };

// One row describes one list function; RunListQuery reads its arguments and words its messages
// from the row alone.
struct ListQuery {
  Level level;
  std::string_view function;  ///< as the messages name it
  std::size_t least;          ///< the count without the include-abscissa flag
};

// Expected("Filename string", query) for GetRequestList gives "Filename string expected for
// GetRequestList function".
std::string Expected(std::string_view what, const ListQuery& query) {
  return std::string(what) + " expected for " + std::string(query.function) + " function";
}

// Checks the kind only; whether the index or name exists is looked up later, and a miss there
// answers 1 instead of failing.
bool IsIndexOrName(const MathValue& value) { return value.IsScalar() || IsSingleString(value); }

/// Not found: nothing.
std::optional<std::uint32_t> SubcaseIndex(const VectorFileControl& probe, const MathValue& value) {
  if (IsSingleString(value)) {
    const std::uint32_t found = probe.FindSubcase(value.strings()[0].c_str());
    return found == kNoIndex ? std::nullopt : std::optional(found);
  }
  // An index is 0-based and loses its fraction, so 2.7 asks for subcase 2.
  const std::int32_t s = TruncateToInt(ToNumber(value));
  // A file without subcases takes any index; one with subcases only its own.
  if (s < 0 ||
      (probe.GetNumSubcases() != 0 && static_cast<std::uint32_t>(s) >= probe.GetNumSubcases())) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(s);
}

// Arguments come as file, subcase, then data type and request as far as the level needs them, then
// the optional flag. A wrong kind of argument fails the call, while something the file lacks
// returns 1 at once. The checks run in argument order, so an early 1 leaves the later arguments
// unchecked.
ValuePtr RunListQuery(const FunctionArgs& args, const ListQuery& query) {
  builtins::ExpectCount(args, query.least, query.least + 1);
  Require(IsSingleString(args[0]), Expected("Filename string", query));
  Require(IsIndexOrName(args[1]), Expected("Subcase specifier", query));
  const std::string& file = args[0].strings()[0];
  // Subcase 0 is opened first because a subcase name can only be turned into an index by a control
  // of the file.
  VectorFileControl* probe = OpenVectorFileControl(0, file, 1, -1, 1);
  if (probe == nullptr || !probe->HasReader()) return NewScalarOne();
  const std::optional<std::uint32_t> subcase = SubcaseIndex(*probe, args[1]);
  if (!subcase) return NewScalarOne();
  // Names and indexes are those of the subcase asked, which need not match subcase 0's.
  VectorFileControl* control = OpenVectorFileControl(*subcase, file, 1, -1, 1);

  // Stays 0 and unused when data types are listed, since that level has no data type argument.
  std::uint32_t dt = 0;
  if (query.level != Level::kDataTypes) {
    Require(IsIndexOrName(args[2]), Expected("Datatype specifier", query));
    // The lookups below need the control. A data type list makes none, so for it the same test
    // waits until the flag has been checked.
    if (control == nullptr) return NewScalarOne();
    if (IsSingleString(args[2])) {
      dt = control->FindDataType(args[2].strings()[0].c_str(), nullptr, nullptr, nullptr);
      if (dt == kNoIndex) return NewScalarOne();
    } else {
      const std::int32_t d = TruncateToInt(args[2].number());
      // With 3 data types the indexes 0 to 2 pass. The sign is tested before the cast to unsigned.
      if (d < 0 || static_cast<std::uint32_t>(d) >= control->GetNumDataTypes()) {
        return NewScalarOne();
      }
      dt = static_cast<std::uint32_t>(d);
    }
  }
  // Only the filtered list takes a request, and its index counts within the data type found above,
  // so dt must be settled first.
  std::uint32_t req = 0;
  if (query.level == Level::kFilteredComponents) {
    Require(IsIndexOrName(args[3]), Expected("Request specifier", query));
    if (IsSingleString(args[3])) {
      req = control->FindRequest(dt, args[3].strings()[0].c_str(), nullptr);
      if (req == kNoIndex) return NewScalarOne();
    } else {
      const std::int32_t r = TruncateToInt(args[3].number());
      if (r < 0 || static_cast<std::uint32_t>(r) >= control->GetNumRequests(dt)) {
        return NewScalarOne();
      }
      req = static_cast<std::uint32_t>(r);
    }
  }
  // Without the flag the abscissa is included.
  bool all = true;
  // The flag sits right after the required arguments: GetRequestList needs 3, so its flag is
  // args[3], which the message calls argument 4.
  if (args.size() > query.least) {
    const MathValue& flag = args[query.least];
    Require(IsFlagValue(flag), "Argument " + std::to_string(query.least + 1) +
                                   " must be a flag: a number, \"true\" or \"false\"");
    all = flag.ToBool();
  }
  if (control == nullptr) return NewScalarOne();

  std::vector<std::string> names;
  bool listed = false;
  switch (query.level) {
    case Level::kDataTypes:
      listed = control->GetDataTypeList(names, all);
      break;
    case Level::kRequests:
      listed = control->GetRequestList(names, dt, all);
      break;
    case Level::kComponents:
      listed = control->GetComponentList(names, dt, all);
      break;
    case Level::kFilteredComponents:
      listed = control->GetFilteredComponentList(names, dt, req, all);
      break;
  }
  return listed ? MakeStrings(std::move(names)) : NewScalarOne();
}

// Takes nothing but the file, so it has no row in the query table and needs no control beyond that
// of subcase 0.
ValuePtr GetSubcaseList(FunctionArgs& args) {
  builtins::ExpectCount(args, 1);
  Require(IsSingleString(args[0]), "Filename string expected for GetSubcaseList function");
  VectorFileControl* control = OpenVectorFileControl(0, args[0].strings()[0], 1, -1, 1);
  if (control == nullptr || !control->HasReader()) return NewScalarOne();
  std::vector<std::string> names;
  return control->GetSubcaseList(names) ? MakeStrings(std::move(names)) : NewScalarOne();
}

// Gives each level a function of its own with the plain signature that the registration table
// takes, since that signature has no room for a query.
template <Level kLevel>
ValuePtr ListOf(FunctionArgs& args) {
  static constexpr ListQuery kQueries[] = {
      {Level::kDataTypes, "GetDataTypeList", 2},
      {Level::kRequests, "GetRequestList", 3},
      {Level::kComponents, "GetComponentList", 3},
      {Level::kFilteredComponents, "GetFilteredComponentList", 4},
  };
  return RunListQuery(args, kQueries[static_cast<int>(kLevel)]);
}

// The names are registered in lower case; the mixed-case spellings in ListOf serve the messages
// only.
constexpr BuiltinSpec kFunctions[] = {
    {"getcomponentlist", ListOf<Level::kComponents>, 1},
    {"getdatatypelist", ListOf<Level::kDataTypes>, 1},
    {"getfilteredcomponentlist", ListOf<Level::kFilteredComponents>, 1},
    {"getrequestlist", ListOf<Level::kRequests>, 1},
    {"getsubcaselist", GetSubcaseList, 1},
};

}  // namespace

void RegisterListQueries() { RegisterFunctions(kFunctions); }

}  // namespace quarion::results
