// Single values from places that are not channels: what a reader stored by name or position
// ("getvalue"), an element of a variable ("getvalueatindex"), a table of two vectors ("getval2").

#include <cmath>

#include "expr/builtins/call_frame.hpp"
#include "expr/parser/context.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/builtins/value_helpers.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::results {
namespace {

using builtins::Fail;
using builtins::Require;

/// The value at a position of a channel's list, else of its data type and request's.
const ChannelValue* FindValueAt(ReaderDataBase& data, std::uint32_t dt, std::uint32_t req,
                                std::uint32_t comp, std::uint32_t position) {
  ChannelKey key(dt, req, comp);
  // The fallback to component -1 depends on the channel having no values at all, not on the
  // position. A channel with two values that is asked for position 5 is still searched in its own
  // list.
  if (data.GetNumChannelValues(key) == 0) key.component = -1;
  return data.GetChannelValue(key, position);
}

// Five arguments address a value by type, request, component and position, four by name and
// record. Both ways look first at what the reader already holds and start a read only when that
// finds nothing. The answer is always a text: a missing file or value gives a marker text instead
// of a failure.
ValuePtr GetValue(FunctionArgs& args) {
  Require(args.size() == 4 || args.size() == 5, builtins::kInvalidCount);
  Require(args[0].IsStrings() && !args[0].strings().empty(),
          "Filename string expected for GETVALUE function");
  const std::string path = ResolveResultFilePath(args[0].strings()[0]);
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  if (control == nullptr || !control->HasReader()) return MakeString("FILENOTFOUND");

  const ChannelValue* found = nullptr;
  if (args.size() == 5) {
    const char* messages[] = {"Type index expected for GETVALUE function",
                              "Request index expected for GETVALUE function",
                              "Component index expected for GETVALUE function",
                              "Entity index expected for GETVALUE function"};
    std::uint32_t key[4];
    for (std::size_t i = 0; i < 4; ++i) {
      // Message i belongs to argument i + 1, because argument 0 is the file name.
      Require(args[i + 1].IsScalar(), messages[i]);
      key[i] = static_cast<std::uint32_t>(TruncateToInt(args[i + 1].number()));
    }
    auto look_up = [&]() -> const ChannelValue* {
      // The reader data is asked for at each lookup and not kept, since the read between the two
      // lookups may be what sets it up.
      ReaderDataBase* data = control->GetReaderData();
      return data != nullptr ? FindValueAt(*data, key[0], key[1], key[2], key[3]) : nullptr;
    };
    found = look_up();
    if (found == nullptr) {
      // Marks already set on this control object are read along with this one, and the read clears
      // them all.
      control->MarkRange(key[0], key[1], key[2]);
      control->ReadResultData();
      found = look_up();
    }
  } else {
    Require(args[1].IsStrings() && !args[1].strings().empty(),
            "Varname string expected for GETVALUE function");
    Require(args[2].IsScalar(), "Record index expected for GETVALUE function");
    Require(args[3].IsScalar(), "Entity index expected for GETVALUE function");
    const std::string& name = args[1].strings()[0];
    const auto record = static_cast<std::uint32_t>(TruncateToInt(args[2].number()));
    auto look_up = [&]() -> const ChannelValue* {
      ReaderDataBase* data = control->GetReaderData();
      // Named values are looked up under type 0 and component 0, with the record in the place of
      // the request.
      return data != nullptr ? data->FindChannelValue(ChannelKey(0, record, 0), name.c_str())
                             : nullptr;
    };
    found = look_up();
    if (found == nullptr) {
      // Channel 0/0/0 is marked whatever the record is. The mark only gives the read something to
      // do; the second lookup then searches for the name under the wanted record.
      control->MarkRange(0, 0, 0);
      control->ReadResultData();
      found = look_up();
    }
  }
  return MakeString(found != nullptr ? found->value : "VALUENOTFOUND");
}

ValuePtr GetValueAtIndex(FunctionArgs& args) {
  Require(args.size() == 2, builtins::kInvalidCount);
  Require(args[0].IsStrings() && !args[0].strings().empty(),
          "The GetValueAtIndex function takes a string for its first parameter");
  Require(args[1].IsScalar(),
          "The GetValueAtIndex function takes a scalar for its second parameter");
  const std::string name = args[0].strings()[0];
  MathParserImplementation& caller = *GetCurrentMathParserImplementation();
  ValuePtr value = caller.GetVariableValue(name);
  // A variable that exists but is empty is treated like one that does not exist.
  if (value == nullptr || value->IsEmpty()) {
    // Not a variable: the text may be an expression that gives the matrix.
    MathParserImplementation nested(caller.GetModeFlag());
    // The text is evaluated by a second parser with the caller's mode and get-functions, because
    // the caller is still busy with the expression that contains this call. So "m" is found as a
    // variable, while "m * 2" is worked out here.
    nested.CopyGetFuncs(caller);
    value = nested.Evaluate(name);
  }
  Require(value != nullptr && !value->IsEmpty(), "Unable to find variable");
  Require(value->IsMatrix(), "Variable is not of the correct type");
  // The index is a position counted from 0 over all elements. A negative one turns into a huge
  // unsigned number, -1 into 4294967295, so the one upper limit below refuses it for any matrix of
  // ordinary size.
  const auto index = static_cast<std::uint32_t>(TruncateToInt(args[1].number()));
  Require(index < static_cast<std::uint64_t>(value->ElementCount()), "Index out of range");
  return MakeScalar(value->elements()[index]);
}

// Searches x from the front and answers with the element of y at the same position. The values of
// x need not be sorted, and among equal ones the first wins.
ValuePtr GetVal2(FunctionArgs& args) {
  builtins::ExpectCount(args, 3);
  const std::span<double> x = builtins::VectorArgument(args, 0);
  const std::span<double> y = builtins::VectorArgument(args, 1);
  const double wanted = builtins::ScalarArgument(args, 2);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The tolerance is absolute whatever the size of the numbers: 2.0000000005 matches 2, but
    // 2.00000001 does not.
    if (std::fabs(x[i] - wanted) < 1e-9) {
      // The vectors may differ in length. With three values in x and two in y, only a match at
      // position 2 fails.
      Require(i < y.size(), "Value found out of range");
      return MakeScalar(y[i]);
    }
  }
  Fail("Value not found");
}

constexpr BuiltinSpec kFunctions[] = {
    {"getval2", GetVal2, 3, UnitsRule::kSecondArgument},
    {"getvalue", GetValue, 3},
    {"getvalueatindex", GetValueAtIndex, 1},
};

}  // namespace

void RegisterValueLookups() { RegisterFunctions(kFunctions); }

}  // namespace quarion::results
