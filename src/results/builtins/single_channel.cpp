// One channel as a row ("read", "readsubcase"), and one value position of a block of channels
// ("resvector").

#include <optional>

#include "expr/builtins/call_frame.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/builtins/value_helpers.hpp"
#include "results/core/guards.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::results {
namespace {

using builtins::Fail;
using builtins::Require;

/// An index given as a number or a name; nothing when the name is not found. Other values are 0.
template <typename Find>
std::optional<std::int32_t> IndexOrName(const MathValue& value, Find find) {
  // A number is passed on as it stands, negative or too large alike. Only a name is looked up
  // here, so a range check is up to the code that uses the index.
  if (value.IsScalar()) return TruncateToInt(value.number());
  if (value.IsStrings() && !value.strings().empty()) {
    const std::uint32_t found = find(value.strings()[0].c_str());
    if (found == kNoIndex) return std::nullopt;
    return static_cast<std::int32_t>(found);
  }
  return 0;
}

/// The component that is the k-th of those that are not abscissa channels.
std::optional<std::int32_t> NthValueComponent(const VectorFileControl& control, std::uint32_t dt,
                                              std::uint32_t req, std::int32_t k) {
  // Turns a count of value components into a real component index. With component 0 an abscissa
  // channel and 1 and 2 holding values, k = 1 skips 0, passes 1 and gives 2. A negative k, or one
  // past the last value component, gives nothing.
  if (k < 0) return std::nullopt;
  std::int32_t seen = 0;
  for (std::uint32_t c = 0; c < control.GetNumComponents(dt); ++c) {
    if (control.IsAbscissaChannel(dt, req, c)) continue;
    if (seen++ == k) return static_cast<std::int32_t>(c);
  }
  return std::nullopt;
}

/// The channel's values, or nothing for whatever the file does not have.
std::optional<std::vector<double>> ReadOneChannel(const FunctionArgs& args) {
  const std::string path = ResolveResultFilePath(args[0].strings()[0]);
  // Subcase 0 is opened first because a subcase name and the number of subcases can only be asked
  // of an opened control object. The subcase that is really wanted is opened further down.
  VectorFileControl* probe = OpenVectorFileControl(0, path, 1, -1, 1);
  if (probe == nullptr) return std::nullopt;

  std::int32_t subcase = 0;
  if (args[1].IsScalar()) {
    subcase = TruncateToInt(args[1].number());
  } else if (args[1].IsStrings() && !args[1].strings().empty()) {
    const std::uint32_t found = probe->FindSubcase(args[1].strings()[0].c_str());
    if (found == kNoIndex) return std::nullopt;
    subcase = static_cast<std::int32_t>(found);
  }
  // A subcase the file does not have is not there; a file without subcases has only subcase 0.
  if (subcase < 0) return std::nullopt;
  // In a file without subcases every number that gets here becomes 0, so 3 reads subcase 0. In a
  // file with two subcases, 3 gives nothing. Negative numbers have been refused before this in
  // both cases.
  if (probe->GetNumSubcases() == 0) {
    subcase = 0;
  } else if (static_cast<std::uint32_t>(subcase) >= probe->GetNumSubcases()) {
    return std::nullopt;
  }
  const auto s = static_cast<std::uint32_t>(subcase);
  // From here on the lookups go to the control object of the chosen subcase, not to the probe, so
  // that types, requests and components are those of the subcase that is read.
  VectorFileControl* control = OpenVectorFileControl(s, path, 1, -1, 1);
  if (control == nullptr) return std::nullopt;

  // The data type has to be settled first, as request and component names are looked up within it.
  const auto dt = IndexOrName(args[2], [&](const char* name) {
    return control->FindDataType(name, nullptr, nullptr, nullptr);
  });
  if (!dt) return std::nullopt;
  // With three arguments these stay 0, so the first component of the first request is read.
  std::int32_t req = 0;
  std::int32_t comp = 0;
  if (args.size() == 5) {
    const auto d = static_cast<std::uint32_t>(*dt);
    const auto r = IndexOrName(
        args[3], [&](const char* name) { return control->FindRequest(d, name, nullptr); });
    if (!r) return std::nullopt;
    const auto c = IndexOrName(
        args[4], [&](const char* name) { return control->FindComponent(d, name, nullptr); });
    if (!c) return std::nullopt;
    req = *r;
    comp = *c;
    ReaderDataBase* data = control->GetReaderData();
    // For this reader a component number counts only the components that carry values, so it is
    // converted to a real index. A component given by name already is a real index and must not be
    // converted again. The abscissa and index data types keep their plain numbering.
    if (data != nullptr && args[4].IsScalar() && d != control->abscissaDataType &&
        d != control->indexDataType &&
        data->GetReaderName().find("wqtextcolumn") != std::string::npos) {
      const auto k = NthValueComponent(*control, d, static_cast<std::uint32_t>(req), comp);
      if (!k) return std::nullopt;
      comp = *k;
    }
  } else if (args.size() != 3) {
    // Four arguments, or more than five, are not an error at this place: the caller turns the
    // missing result into the scalar 1.
    return std::nullopt;
  }
  return ReadCurveValues(path, s, *dt, req, comp);
}

// Wrong arguments fail with a message, while whatever the file lacks is answered with the scalar
// 1. The two suspenders live until the return and so cover the opening, the name lookups and the
// read.
ValuePtr ReadSubcase(FunctionArgs& args) {
  const ProgressSuspender quiet_progress;
  const ReaderErrorReportingSuspender quiet_identification;
  Require(args.size() >= 3, builtins::kInvalidCount);
  Require(args[0].IsStrings() && !args[0].strings().empty(),
          "Filename string expected for READ function");
  std::optional<std::vector<double>> values = ReadOneChannel(args);
  if (!values) return NewScalarOne();
  return MakeRow(std::move(*values));
}

// Rewrites its arguments into those of ReadSubcase with subcase 0 put in second place. The call
// read(f, t, r, c) becomes readsubcase(f, 0, t, r, c), and read(f, 2) becomes readsubcase(f, 0, 2,
// 2, 2).
ValuePtr Read(FunctionArgs& args) {
  Require(args.size() == 2 || args.size() == 4, builtins::kInvalidCount);
  std::vector<ValuePtr> block;
  block.push_back(args.Take(0));
  block.push_back(MakeScalar(0));
  if (args.size() == 2) {
    // The one argument fills the places of type, request and component, so a value is made from it
    // three times instead of taking it out of the arguments.
    for (int i = 0; i < 3; ++i) block.push_back(MakeValue(args[1]));
  } else {
    for (std::size_t i = 1; i < 4; ++i) block.push_back(args.Take(i));
  }
  FunctionArgs forwarded(block);
  return ReadSubcase(forwarded);
}

// ---- resvector ------------------------------------------------------------------------------

ValuePtr ResVector(FunctionArgs& args) {
  const ProgressSuspender quiet_progress;
  const ReaderErrorReportingSuspender quiet_identification;
  // The arguments are the file, the data type, first and last request, first and last component,
  // the value position and optionally the subcase. The result has a row for each request and a
  // column for each component.
  Require(args.size() >= 7, builtins::kInvalidCount);
  Require(IsSingleString(args[0]), "Argument 1 must be string");
  for (std::size_t i = 1; i < 7; ++i) {
    if (!args[i].IsScalar()) builtins::FailArgument(i, "scalar");
  }
  if (args.size() == 8 && !args[7].IsScalar()) builtins::FailArgument(7, "scalar");
  const std::int32_t subcase = args.size() == 8 ? TruncateToInt(args[7].number()) : 0;
  constexpr std::string_view kOutOfRange = "Index out of range";

  const std::string path = ResolveResultFilePath(args[0].strings()[0]);
  // A negative subcase is never opened, since the cast would make it a huge number. It ends in the
  // same message as an unreadable file.
  VectorFileControl* control =
      subcase >= 0 ? OpenVectorFileControl(static_cast<std::uint32_t>(subcase), path, 1, -1, 1)
                   : nullptr;
  Require(control != nullptr && control->HasReader(), "Unable to read file");

  // Indices are widened to 64 bits so that comparing them with unsigned counts keeps negative ones
  // negative, and so that nr - 1 is -1 for a data type without requests.
  auto index = [&](std::size_t i) {
    return static_cast<std::int64_t>(TruncateToInt(args[i].number()));
  };
  const std::int64_t d = index(1);
  Require(d >= 0 && d < control->GetNumDataTypes(), kOutOfRange);
  const auto dt = static_cast<std::uint32_t>(d);
  const std::int64_t nr = control->GetNumRequests(dt);
  const std::int64_t r0 = index(2);
  // A last index of -1 stands for the end. With 10 requests, first 4 and last -1 give requests 4
  // to 9, which is six rows.
  const std::int64_t r1 = index(3) == -1 ? nr - 1 : index(3);
  Require(r0 >= 0 && r0 < nr && r0 <= r1, kOutOfRange);
  Require(r1 >= 0 && r1 < nr, kOutOfRange);
  const std::int64_t nc = control->GetNumComponents(dt);
  std::int64_t c0 = index(4);
  std::int64_t c1 = index(5) == -1 ? nc - 1 : index(5);

  // Plug-in results of other analyses number only the components that carry values.
  if (control->GetReaderFamily() == 4 && dt != control->abscissaDataType &&
      std::string_view(control->GetAnalysisType()) != "NONLINEAR") {
    std::int64_t numbered = 0;
    std::optional<std::int64_t> new_c0, new_c1;
    for (std::int64_t k = 0; k < nc; ++k) {
      // Whether a component is an abscissa is asked for the first request only, and the numbering
      // found there is used for all rows.
      if (control->IsAbscissaChannel(dt, static_cast<std::uint32_t>(r0),
                                     static_cast<std::uint32_t>(k))) {
        continue;
      }
      if (numbered == c0 && !new_c0) new_c0 = k;
      if (numbered == c1 && !new_c1) new_c1 = k;
      ++numbered;
    }
    // A number that was not reached keeps its old value. With five components, 0 being an
    // abscissa, the range 0 to -1 starts as 0 and 4. Components 1 to 4 are numbered 0 to 3, so c0
    // becomes 1 and c1 stays 4, the last component.
    c0 = new_c0.value_or(c0);
    c1 = new_c1.value_or(c1);
  }
  // This check has to follow the renumbering, because the renumbered limits are the ones that size
  // and fill the block.
  Require(c0 >= 0 && c0 < nc && c0 <= c1, kOutOfRange);
  Require(c1 >= 0 && c1 < nc, kOutOfRange);

  const auto rows = static_cast<std::size_t>(r1 - r0 + 1);
  const auto columns = static_cast<std::size_t>(c1 - c0 + 1);
  std::vector<double> block(rows * columns, 0.0);
  const std::int64_t position = index(6);

  // Marks left over from earlier calls are dropped so that only this block is read. All its
  // channels are marked before the one read that fetches them together.
  control->ClearMarks();
  for (std::int64_t r = r0; r <= r1; ++r) {
    for (std::int64_t c = c0; c <= c1; ++c) {
      control->MarkRange(dt, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
    }
  }
  control->ReadResultData();

  // The first channel without data is remembered and the loop goes on. A missing channel met
  // before a too short one decides the message; if the short one comes first, the message is the
  // range error.
  std::optional<std::string> missing;
  for (std::int64_t r = r0; r <= r1; ++r) {
    for (std::int64_t c = c0; c <= c1; ++c) {
      const DataVector* channel =
          control->GetDataVector(dt, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
      if (channel == nullptr) {
        if (!missing) {
          missing = Printf("No data available for channel:  %d/%d/%d/%d", subcase,
                           static_cast<std::int32_t>(d), static_cast<std::int32_t>(r),
                           static_cast<std::int32_t>(c));
        }
        continue;
      }
      // The position counts from 0 and must exist in each channel that has data. Here -1 does not
      // stand for the last value but fails.
      if (position < 0 || static_cast<std::uint64_t>(position) >= channel->Size()) {
        Fail(missing.value_or(std::string(kOutOfRange)));
      }
      // The block is filled row by row. With r0 = 4 and components 1 to 3, request 5 and component
      // 2 go to 1 * 3 + 1 = 4.
      block[static_cast<std::size_t>(r - r0) * columns + static_cast<std::size_t>(c - c0)] =
          channel->ValueAt(static_cast<std::uint64_t>(position));
    }
  }
  if (missing) Fail(*missing);
  return MakeValue(MathValue::Matrix(rows, columns, std::move(block)));
}

constexpr BuiltinSpec kFunctions[] = {
    {"read", Read, 1},
    {"readsubcase", ReadSubcase, 5},
    {"resvector", ResVector, 7},
};

}  // namespace

void RegisterSingleChannelReads() { RegisterFunctions(kFunctions); }

}  // namespace quarion::results
