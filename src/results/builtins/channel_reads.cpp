// Reading selections of channels into one matrix: one subcase ("readsim") or a range of them
// ("readsimsubcases").

#include <limits>
#include <optional>

#include "expr/builtins/call_frame.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/builtins/selection.hpp"
#include "results/core/guards.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::results {
namespace {

using builtins::Fail;
using builtins::Require;

constexpr char kQ = '"';

std::string Quoted(std::string_view text) { return kQ + std::string(text) + kQ; }

/// " .The nearest match found is "m"" for a suggestion, else one blank.
std::string SuggestionTail(std::string_view wanted, const std::vector<std::string>& candidates) {
  const std::string match = SuggestNearestName(wanted, candidates);
  return match.empty() ? " " : " .The nearest match found is " + Quoted(match);
}

std::string NoDataMessage(std::uint32_t subcase, std::uint32_t dt, std::uint32_t req,
                          std::uint32_t comp) {
  // The casts make the unsigned indices fit %d; one above the signed range, such as 4294967295, is
  // printed as -1.
  return Printf("No data available for channel:  %d/%d/%d/%d", static_cast<std::int32_t>(subcase),
                static_cast<std::int32_t>(dt), static_cast<std::int32_t>(req),
                static_cast<std::int32_t>(comp));
}

std::string IndexMessage(std::int64_t position) {
  return "Index out of range. The index " + Quoted(std::to_string(position)) + "is out of range.";
}

// The comparison is exact, case included: "LastRequest" is taken for the name of a request, not
// for the word "lastrequest".
bool Is(std::string_view text, std::string_view word) { return text == word; }

/// The storage of a result, refused when no value could hold it.
std::vector<double> NewStorage(std::uint64_t count, double fill) {
  return std::vector<double>(builtins::CheckedCount(static_cast<double>(count)), fill);
}

// ---- readsim --------------------------------------------------------------------------------

ValuePtr ReadSim(FunctionArgs& args) {
  // Both suspenders are locals of the function, so they last until it is left, by a result or by a
  // failure.
  const ProgressSuspender quiet_progress;
  const ReaderErrorReportingSuspender quiet_identification;

  Require(args.size() >= 6, builtins::kInvalidCount);
  auto text = [&](std::size_t index, std::string_view message) -> const std::string& {
    if (!args[index].IsStrings() || !args[index].IsSingleString()) Fail(message);
    return args[index].strings()[0];
  };
  // The order of these checks decides which message a call with several bad arguments gets:
  // argument 7 is tested before argument 2, and argument 8 comes last.
  const std::string& file = text(0, "Argument 1 must be string");
  const std::string& data_type = text(2, "Argument 3 must be string");
  const std::string& start_text = text(3, "Argument 4 must be string");
  const std::string& end_text = text(4, "Argument 5 must be string");
  const std::string& component_text = text(5, "Argument 6 must be a list of string");
  Require(!component_text.empty(), "Component List cannot be empty");
  Require(args.size() < 7 || args[6].IsScalar(), "Argument 7 must be scalar");
  const std::string& subcase_name = text(1, "Argument 2 must be string");
  Require(args.size() < 8 || args[7].IsScalar(), "Argument 8 must be scalar.");

  const std::vector<std::string> components = ParseComponentList(component_text, false);
  Require(!components.empty(), "Component List cannot be empty");
  // Without positions the range is 0 to -1, the whole channel once -1 has been counted from the
  // end. Argument 7 alone selects a single position: 5 gives 5 to 5.
  std::int64_t first = args.size() >= 7 ? TruncateToInt(args[6].number()) : 0;
  std::int64_t last =
      args.size() >= 8 ? TruncateToInt(args[7].number()) : (args.size() >= 7 ? first : -1);

  const std::string path = ResolveResultFilePath(file);
  // The file is first opened at subcase 0, only to look up the subcase name; the control that
  // reads is opened below with the index found. An empty name or "nosubcase" stays at subcase 0.
  VectorFileControl* probe = OpenVectorFileControl(0, path, 1, -1, 1);
  Require(probe != nullptr, "File not recognized " + Quoted(" " + file) + "  ");
  Require(probe->HasReader(), "File " + Quoted(" " + file) + " does not exists ");

  std::uint32_t subcase = 0;
  if (!subcase_name.empty() && subcase_name != "nosubcase") {
    subcase = probe->FindSubcase(subcase_name.c_str());
    if (subcase == kNoIndex) {
      std::vector<std::string> names;
      probe->GetSubcaseList(names);
      Fail("Subcase not found in Argument 2 " + Quoted(subcase_name) + "  of " + Quoted(file) +
           " .The nearest match found is " + Quoted(SuggestNearestName(subcase_name, names)));
    }
  }
  VectorFileControl* control = OpenVectorFileControl(subcase, path, 1, -1, 1);
  Require(control != nullptr && control->HasReader(),
          "File " + Quoted(" " + file) + " does not exists ");

  const std::uint32_t dt =
      control->FindDataType(data_type.c_str(), start_text.c_str(), components[0].c_str(), nullptr);
  // The bound refuses any index outside the file's data types, so the calls below that take dt can
  // rely on it.
  if (dt >= control->GetNumDataTypes()) {
    std::vector<std::string> names;
    control->GetDataTypeList(names, true);
    Fail("Datatype not found in Argument 3 " + Quoted(data_type) + "  of " + Quoted(file) +
         SuggestionTail(data_type, names));
  }
  const std::uint32_t n = control->GetNumRequests(dt);

  // The words are replaced in copies, since the messages below quote the arguments as given. If
  // either one is "firstrequest", nothing is replaced here, and the index assignments further down
  // interpret the words. Otherwise "lastrequest" becomes the name of the last request, and an
  // empty end or "norequest" takes over the start, after the start itself has been replaced.
  std::string start = start_text;
  std::string end = end_text;
  if (!Is(start, "firstrequest") && !Is(end, "firstrequest")) {
    const char* last_name = n > 0 ? control->GetRequestName(dt, n - 1) : nullptr;
    if (Is(start, "lastrequest") && last_name != nullptr) start = last_name;
    if (Is(end, "lastrequest")) {
      if (last_name != nullptr) end = last_name;
    } else if (end.empty() || Is(end, "norequest")) {
      end = start;
    }
  }

  // For reader family 4 the requests may come from this list. When it is filled, it decides which
  // requests are read and in what order; the two indices then serve only for the bounds check and
  // the first channel.
  std::vector<std::uint32_t> requests;
  if (control->GetReaderFamily() == 4 &&
      BuildRequestIdList(*control, dt, start, end, requests) == IdListOutcome::kFailed) {
    Fail("The start request cannot be larger than the end request");
  }

  // A missing name becomes -1, so that one signed range check below catches it along with
  // "lastrequest" in a data type without requests, where n - 1 is -1 too.
  auto resolve = [&](const std::string& name) -> std::int64_t {
    const std::uint32_t found = control->FindRequest(dt, name.c_str(), nullptr);
    return found == kNoIndex ? -1 : static_cast<std::int64_t>(found);
  };
  std::int64_t start_index = resolve(start);
  // The words win over a request that happens to bear the same name, because they overwrite what
  // the lookup found.
  if (Is(start, "firstrequest")) start_index = 0;
  if (Is(start, "lastrequest")) start_index = static_cast<std::int64_t>(n) - 1;
  std::int64_t end_index = resolve(end);
  if (Is(end, "firstrequest")) end_index = 0;
  if (Is(end, "lastrequest")) end_index = static_cast<std::int64_t>(n) - 1;
  if (end.empty() || Is(end, "norequest")) end_index = start_index;

  // With no list, the range covers consecutive indices, both ends included: 2 to 4 gives 2, 3 and
  // 4. It may be built from an index of -1 here; the two checks below end the call before the list
  // is used.
  if (requests.empty() && start_index <= end_index) {
    for (std::int64_t r = start_index; r <= end_index; ++r) {
      requests.push_back(static_cast<std::uint32_t>(r));
    }
  }
  // The names are gathered only when a check has failed, as the lambda is called just for the text
  // of the message.
  auto request_names = [&] {
    std::vector<std::string> names;
    control->GetRequestList(names, dt, true);
    return names;
  };
  if (start_index < 0 || start_index >= n) {
    Fail("Request not found in Argument 4 " + Quoted(start_text) + " , the start request, of " +
         Quoted(file) + SuggestionTail(start_text, request_names()));
  }
  // A start behind the end, such as 4 and 2, is an error of the end request unless a request list
  // was built, for then the list and not the index order defines the selection.
  if (end_index < 0 || end_index >= n || (start_index > end_index && requests.empty())) {
    Fail("Request not found in Argument 5 " + Quoted(end_text) + " ,the endrequest, of " +
         Quoted(file) + SuggestionTail(end_text, request_names()));
  }

  // The indices keep the order of the parsed list, and that order carries through to the result.
  std::vector<std::uint32_t> component_indices;
  for (const std::string& name : components) {
    const std::uint32_t c = control->FindComponent(dt, name.c_str(), nullptr);
    if (c == kNoIndex || c >= control->GetNumComponents(dt)) {
      std::vector<std::string> names;
      control->GetComponentList(names, dt, true);
      Fail("Component not found in Argument 6 " + Quoted(name) + " in the component list of " +
           Quoted(file) + SuggestionTail(name, names));
    }
    component_indices.push_back(c);
  }

  // Old marks are cleared first so that just this selection is marked. Marking has to be complete
  // before the single read, and the data vectors are asked for only after it.
  control->ClearMarks();
  for (std::uint32_t r : requests) {
    for (std::uint32_t c : component_indices) control->MarkRange(dt, r, c);
  }
  control->ReadResultData();

  // The length of the first selected channel turns negative positions into real ones for all the
  // channels. With 100 values, -3 to -1 becomes 97 to 99, three positions. A longer channel is cut
  // to that range, and a shorter one fails in the copy loop unless it is empty.
  const auto start_request = static_cast<std::uint32_t>(start_index);
  const DataVector* head = control->GetDataVector(dt, start_request, component_indices[0]);
  Require(head != nullptr, NoDataMessage(subcase, dt, start_request, component_indices[0]));
  const auto size = static_cast<std::int64_t>(head->Size());
  if (first < 0) first += size;
  if (last < 0) last += size;
  std::int64_t positions = last - first + 1;
  // An empty first channel leaves one NaN per channel; a range that is reversed is refused.
  if (positions <= 0) {
    // With an empty first channel the default range stays 0 to -1. The width is raised to 1 for
    // the storage, but the copy loop over first to last does not run, so the NaN remains even
    // where another channel has values.
    Require(size == 0, IndexMessage(first));
    positions = 1;
  }

  // The first channel copied is usually the first channel itself: a range beyond it fails there,
  // before storage for the whole range is taken.
  if (requests.front() == start_request && size > 0 && (first < 0 || last >= size)) {
    // The index named is the first one that the copy would have failed on. With 10 values, 8 to 12
    // names 10, while 12 to 14 names 12.
    Fail(IndexMessage(first < 0 || first >= size ? first : size));
  }

  const std::size_t r_count = requests.size();
  const std::size_t m = component_indices.size();
  const std::uint64_t channels = std::uint64_t{r_count} * m;
  const auto width = static_cast<std::uint64_t>(positions);
  // The NaN fill is what an empty channel leaves in the result, since the copy loop skips it.
  std::vector<double> storage =
      NewStorage(channels * width, std::numeric_limits<double>::quiet_NaN());

  // The first missing channel is remembered instead of failing at once. The other components of
  // the same request are still copied, then the outer loop stops. If one of them has a bad
  // position, the missing channel is still the one reported, because value_or prefers the
  // remembered message.
  std::optional<std::string> failure;
  for (std::size_t r = 0; r < r_count && !failure.has_value(); ++r) {
    for (std::size_t c = 0; c < m; ++c) {
      const DataVector* channel = control->GetDataVector(dt, requests[r], component_indices[c]);
      if (channel == nullptr) {
        if (!failure) failure = NoDataMessage(subcase, dt, requests[r], component_indices[c]);
        continue;
      }
      const auto count = static_cast<std::int64_t>(channel->Size());
      if (count == 0) continue;
      // Channels lie one behind the other, by request and then by component. With 2 components and
      // a width of 3, request 1 and component 1 start at (1 * 2 + 1) * 3 = 9.
      const std::uint64_t base = (r * m + c) * width;
      for (std::int64_t p = first; p <= last; ++p) {
        // Each position is tested again because the check before the allocation saw only the first
        // channel, and a position such as -20 in 10 values is still negative after the conversion.
        if (p < 0 || p >= count) Fail(failure.value_or(IndexMessage(p)));
        storage[base + static_cast<std::uint64_t>(p - first)] =
            channel->ValueAt(static_cast<std::uint64_t>(p));
      }
    }
  }
  if (failure) Fail(*failure);
  // Several positions give a row per channel and a column per position. A single position gives a
  // row per request and a column per component; the storage order is the same for both.
  return width > 1 ? MakeValue(MathValue::Matrix(channels, width, std::move(storage)))
                   : MakeValue(MathValue::Matrix(r_count, m, std::move(storage)));
}

// ---- readsimsubcases ------------------------------------------------------------------------

struct SubcaseShape {
  // The block of one subcase. The result stacks the blocks, so only its rows grow with the number
  // of subcases.
  std::uint64_t rows = 0;
  std::uint64_t columns = 0;
};

// Reads the same selection from consecutive subcases and stacks the blocks. Names are looked up
// anew in each subcase, as an index may differ between them, while the positions and the shape are
// settled by the first one.
ValuePtr ReadSimSubcases(FunctionArgs& args) {
  const std::size_t count = args.size();
  // The lower bound rises to 9 as soon as there are more than 7 arguments, so 8 are refused. The
  // two positions come together or not at all, which is also why argument 9 can be accessed below
  // when the count exceeds 7.
  CheckArgumentCount(count, count <= 7 ? 7 : 9, 9);
  for (std::size_t i = 0; i < 7; ++i) {
    CheckArgumentType(args[i].IsStrings() && args[i].IsSingleString(), i + 1, "String");
  }
  auto text = [&](std::size_t index) -> const std::string& { return args[index].strings()[0]; };
  Require(!text(6).empty(), "Component List cannot be empty");
  if (count > 7) {
    CheckArgumentType(args[7].IsScalar(), 8, "SCALAR");
    CheckArgumentType(args[8].IsScalar(), 9, "SCALAR");
  }
  std::int64_t first = 0;
  std::int64_t last = -1;
  if (count >= 8) first = last = TruncateToInt(args[7].number());
  if (count >= 9) last = TruncateToInt(args[8].number());

  const std::string& file = text(0);
  const std::string& start_subcase = text(1);
  const std::string& end_subcase = text(2);
  const std::string& data_type = text(3);
  const std::string& start_text = text(4);
  const std::string& end_text = text(5);
  const std::vector<std::string> components = ParseComponentList(text(6), true);
  Require(!components.empty(), "Component List cannot be empty");

  const std::string path = ResolveResultFilePath(file);
  VectorFileControl* probe = OpenVectorFileControl(0, path, 1, -1, 1);
  Require(probe != nullptr, "File not recognized " + file + ".");
  // A file without subcases has one, without a name: "" or "nosubcase" names it.
  const bool unnamed = probe->GetNumSubcases() == 0;
  const auto find_subcase = [&](const std::string& name) {
    if (unnamed && (name.empty() || name == "nosubcase")) return 0u;
    return probe->FindSubcase(name.c_str());
  };
  const std::uint32_t first_subcase = find_subcase(start_subcase);
  Require(first_subcase != kNoIndex,
          "Subcase not found in Argument 2 " + start_subcase + " of " + file + ".");
  const std::uint32_t last_subcase = find_subcase(end_subcase);
  // An empty end that names no subcase is allowed and means the first subcase alone.
  Require(last_subcase != kNoIndex || end_subcase.empty(),
          "Subcase not found in Argument 3 " + end_subcase + " of " + file + ".");
  // The difference is computed in signed 64 bits, so a reversed range comes out as zero or
  // negative: 5 to 2 gives -2, and the call returns an empty value, not an error.
  const std::int64_t subcases =
      last_subcase == kNoIndex ? 1 : static_cast<std::int64_t>(last_subcase) - first_subcase + 1;
  if (subcases <= 0) return MakeValue();

  std::vector<double> storage;
  std::uint64_t written = 0;
  SubcaseShape shape;
  for (std::int64_t k = 0; k < subcases; ++k) {
    const auto s = static_cast<std::uint32_t>(first_subcase + k);
    VectorFileControl* control = OpenVectorFileControl(s, path, 1, -1, 1);
    Require(control != nullptr, "File not recognized " + file + ".");
    const std::uint32_t dt = control->FindDataType(data_type.c_str(), start_text.c_str(),
                                                   components[0].c_str(), nullptr);
    Require(dt != kNoIndex && dt < control->GetNumDataTypes(),
            "Datatype not found in Argument 4 " + data_type + " of " + file + ".");
    const std::uint32_t n = control->GetNumRequests(dt);
    const std::string start_message =
        "Request not found in Argument 5  " + start_text + ", the start request, of " + file + ".";
    // From here on n - 1 is a valid index, as "lastrequest" needs.
    Require(n > 0, start_message);

    // A name that is not found is an error here, as anywhere else; the two words stay.
    std::uint32_t start_index = control->FindRequest(dt, start_text.c_str(), nullptr);
    // Unlike in "readsim", the words count only when no request has that name.
    if (start_index == kNoIndex) {
      if (Is(start_text, "firstrequest"))
        start_index = 0;
      else if (Is(start_text, "lastrequest"))
        start_index = n - 1;
      else
        Fail(start_message);
    }
    std::uint32_t end_index = control->FindRequest(dt, end_text.c_str(), nullptr);
    // This is tested before the result of the lookup, so an empty end or "norequest" always means
    // the start request, whatever was found.
    if (end_text.empty() || Is(end_text, "norequest")) {
      end_index = start_index;
    } else if (end_index == kNoIndex) {
      if (Is(end_text, "firstrequest"))
        end_index = 0;
      else if (Is(end_text, "lastrequest"))
        end_index = n - 1;
      else
        Fail("Request not found in Argument 6  " + end_text + ", the end request, of " + file +
             ".");
    }
    // The list is built from the names of the requests found, so the words themselves are not
    // passed on. A null name becomes an empty string, since a string cannot be made from null.
    const char* start_name = control->GetRequestName(dt, start_index);
    const char* end_name = control->GetRequestName(dt, end_index);

    std::vector<std::uint32_t> requests;
    if (control->GetReaderFamily() == 4 &&
        BuildRequestIdList(*control, dt, start_name != nullptr ? start_name : "",
                           end_name != nullptr ? end_name : "",
                           requests) == IdListOutcome::kFailed) {
      Fail("The start request cannot be larger than the end request.");
    }
    if (requests.empty() && start_index <= end_index) {
      for (std::uint32_t r = start_index; r <= end_index; ++r) requests.push_back(r);
    }
    // This holds even when a request list was built, whereas "readsim" accepts the reversed order
    // then.
    Require(start_index <= end_index, "Start request must be lesser than end request.");

    std::vector<std::uint32_t> component_indices;
    for (const std::string& name : components) {
      const std::uint32_t c = control->FindComponent(dt, name.c_str(), nullptr);
      Require(c != kNoIndex, "Component not found in Argument 7  " + name +
                                 " in the component list of " + file + ".");
      component_indices.push_back(c);
    }
    // Only the ends of the list are compared: indices 1, 5, 3 pass, and they are read in that
    // order.
    Require(component_indices.front() <= component_indices.back(),
            "Start component must be lesser than end component.");

    control->ClearMarks();
    for (std::uint32_t r : requests) {
      for (std::uint32_t c : component_indices) control->MarkRange(dt, r, c);
    }
    control->ReadResultData();

    // The four numbers run together without a separator: subcase 1, data type 0, request 2 and
    // component 3 give "1023".
    auto numbers = [&](std::uint32_t r, std::uint32_t c) {
      return Printf("%d%d%d%d", static_cast<std::int32_t>(s), static_cast<std::int32_t>(dt),
                    static_cast<std::int32_t>(r), static_cast<std::int32_t>(c));
    };
    const DataVector* head = control->GetDataVector(dt, start_index, component_indices[0]);
    Require(head != nullptr,
            " No data available for channel:  " + numbers(start_index, component_indices[0]));
    if (k == 0) {
      // Positions from the end count in the first subcase; the others use the same ones.
      const auto size = static_cast<std::int64_t>(head->Size());
      // This must happen once only. With 100 values in the first subcase, -1 becomes 99 and stays
      // 99 in a later subcase with 120 values.
      if (first < 0) first += size;
      if (last < 0) last += size;
    }
    const std::int64_t d = last - first;
    const std::size_t m = component_indices.size();
    // A block has two dimensions, so positions can spread over columns only if there is one
    // request or one component. Otherwise only the position first is read from each channel.
    const bool range = d > 0 && (start_index == end_index || m == 1);
    // As for "readsim": a range beyond the first channel fails there, before storage is taken.
    if (const auto size = static_cast<std::int64_t>(head->Size());
        requests.front() == start_index && size > 0 &&
        (first < 0 || first >= size || (range && last >= size))) {
      Fail("Index out of range. The index " +
           std::to_string(first < 0 || first >= size ? first : size) + " is out of range.");
    }
    // For positions 0 to 99, one request with 2 components gives 2 by 100, and 3 requests with one
    // component give 3 by 100. With 3 requests and 2 components the block is 3 by 2, one value per
    // channel.
    const SubcaseShape here{d > 0 && start_index == end_index ? m : requests.size(),
                            range ? static_cast<std::uint64_t>(d + 1) : m};
    const std::uint64_t values =
        std::uint64_t{requests.size()} * m * (range ? static_cast<std::uint64_t>(d + 1) : 1);
    // Every subcase must fill the same block, which the first one sized.
    if (k == 0) {
      shape = here;
      // The count can differ from the shape when a request list holds several requests although
      // start and end are the same, because the rows then count only the components.
      Require(values == shape.rows * shape.columns,
              "Selected channels are not present in all the subcases  " +
                  numbers(start_index, component_indices[0]));
      storage = NewStorage(shape.rows * shape.columns * static_cast<std::uint64_t>(subcases), 0.0);
    } else {
      // Comparing the count alone would let a 2 by 3 block pass for a 3 by 2 one. The check also
      // keeps the running write index inside the storage, which was sized once for all the
      // subcases.
      Require(here.rows == shape.rows && here.columns == shape.columns &&
                  values == shape.rows * shape.columns,
              "Selected channels are not present in all the subcases  " +
                  numbers(start_index, component_indices[0]));
    }

    // The reference length belongs to this subcase alone; it is that of the first channel in the
    // selection.
    std::optional<std::uint64_t> reference;
    for (std::uint32_t r : requests) {
      for (std::uint32_t c : component_indices) {
        const DataVector* channel = control->GetDataVector(dt, r, c);
        Require(channel != nullptr,
                "Selected channels are not present in all the subcases  " + numbers(r, c));
        const std::uint64_t size_here = channel->Size();
        if (!reference) reference = size_here;
        Require(size_here == *reference || static_cast<std::int64_t>(size_here) >= last,
                "All channels don't have same data points.");
        // An empty channel ends the whole call with a result of full size. Values already copied
        // stay, and the rest, later subcases included, keeps the 0 of the fill.
        if (size_here == 0) {
          return MakeValue(MathValue::Matrix(shape.rows * static_cast<std::uint64_t>(subcases),
                                             shape.columns, std::move(storage)));
        }
        for (std::int64_t p = first; p <= (range ? last : first); ++p) {
          Require(p >= 0 && p < static_cast<std::int64_t>(size_here),
                  "Index out of range. The index " + std::to_string(p) + " is out of range.");
          // The index runs on across subcases, so the loop order by subcase, request, component
          // and position is the layout of the result, row after row.
          storage[written++] = channel->ValueAt(static_cast<std::uint64_t>(p));
        }
      }
    }
  }
  // Four subcases with blocks of 2 by 100 give 8 by 100.
  return MakeValue(MathValue::Matrix(shape.rows * static_cast<std::uint64_t>(subcases),
                                     shape.columns, std::move(storage)));
}

constexpr BuiltinSpec kFunctions[] = {
    {"readsim", ReadSim, 7},
    {"readsimsubcases", ReadSimSubcases, 9},
};

}  // namespace

// The table is a constant at namespace scope and lasts as long as the program, so its entries stay
// valid after this call.
void RegisterChannelReads() { RegisterFunctions(kFunctions); }

}  // namespace quarion::results
