// "readmac": the mode of a second modal result that best matches a reference mode of a first one
// by the modal assurance criterion, MAC = (v1 . v2)^2 / ((v1 . v1)(v2 . v2)), where a shape is
// the X, Y and Z values of every node. MAC_LOG names a file that receives a trace of every step.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "expr/builtins/call_frame.hpp"
#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "expr/functions/trust.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/builtins/value_helpers.hpp"
#include "results/core/guards.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/output_file.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::results {
namespace {

/// The trace file of one call: open from the start of the call until it ends or fails. A trace
/// that cannot be opened, written or closed is told as a warning, once, with the system's cause:
/// the call's result does not depend on it.
class MacLog {
 public:
  MacLog() {
    // Text from an input file may read mode shapes, but it writes no file.
    if (IsInputUntrusted()) return;
    const std::optional<std::string> path = FindSetting("MAC_LOG");
    if (!path || path->empty()) return;
    // A failed open still leaves path and error in file_, which the warning quotes.
    file_ = OutputFile::Open(*path, "w");
    if (!file_) Tell("cannot be opened");
  }
  // Covers the normal return as well as failures raised outside this class, which do not pass
  // through Fail.
  ~MacLog() { Close(); }
  MacLog(const MacLog&) = delete;
  MacLog& operator=(const MacLog&) = delete;

  // Does nothing once the trace is off, whether it was never asked for, was closed or has failed,
  // so callers need no test of their own.
  template <typename... Arguments>
  void Write(std::string_view format, const Arguments&... arguments) {
    if (!file_) return;
    if (!file_.Write(Printf(format, arguments...))) Stop("cannot be written");
  }
  void Line(char c, std::size_t count) {
    // The test comes first so that no string is built when there is no trace.
    if (file_) Write("%s\n", std::string(count, c));
  }
  // May be called repeatedly: after the first call file_ is empty and the rest do nothing. The
  // warning has to precede the reset, which drops the path and the cause it quotes.
  void Close() {
    if (file_ && !file_.Close()) Tell("could not be written whole");
    file_ = {};
  }

  /// Records the error, leaves its line as the last of the trace, and ends the call.
  [[noreturn]] void Fail(const std::string& message, const std::string& line) {
    // The text goes through "%s" because paths and names in it may contain percent signs.
    if (file_) Write("%s", line);
    Close();
    builtins::Fail(message);
  }
  // The short form writes the message itself to the trace, with "Error:" before it and no line
  // end.
  [[noreturn]] void Fail(const std::string& message) { Fail(message, "Error:" + message); }

 private:
  void Tell(std::string_view what) {
    if (is_told_) return;
    is_told_ = true;
    ReportWarning(
        Printf("The trace file \"%s\" that MAC_LOG names %s (%s): readmac's trace is "
               "incomplete or missing, its result is not affected.",
               file_.path(), what, file_.error()));
  }
  /// A failed write ends the trace: what follows would leave gaps in it.
  void Stop(std::string_view what) {
    // Told before closing, while file_ still holds the error of the failed write.
    Tell(what);
    file_.Close();
    file_ = {};
  }

  OutputFile file_;
  bool is_told_ = false;
};

// Either index or name counts, as by_number says. LoadModeShapes turns a name into an index once
// the file is open.
struct SubcaseChoice {
  bool by_number = false;
  std::int64_t index = -1;  ///< 0-based, when by number
  std::string name;
};

// What is compared of one file. The vectors belong to the control that read them; nothing here
// frees them.
struct ModeShapes {
  std::int32_t nodes = 0;
  const DataVector* frequencies = nullptr;
  /// X, Y and Z of every node, node after node.
  std::vector<const DataVector*> components;
};

// Keeps the dot and takes the last one: "job.1.op2" gives ".op2".
std::string Extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

// The comparison is exact, so an upper-case ".OP2" is refused.
bool IsModalResultFile(std::string_view path) {
  const std::string extension = Extension(path);
  return extension == ".rst" || extension == ".odb" || extension == ".v3r" || extension == ".op2";
}

ModeShapes LoadModeShapes(const std::string& path, const SubcaseChoice& subcase,
                          const std::string& data_type, MacLog& log) {
  // Only the opening uses the resolved path; the messages show the path as the caller wrote it.
  const std::string resolved = ResolveResultFilePath(path);
  // Subcase 0 serves to look up names and to count the subcases before the wanted one is opened.
  VectorFileControl* probe = OpenVectorFileControl(0, resolved, 1, -1, 1);
  if (probe == nullptr) {
    log.Fail("Not able to read the file " + path,
             Printf("Error:Not able to reade the file %s.", path));
  }
  if (!probe->HasReader()) {
    log.Fail("File " + path + " does not exist.", Printf("Error:File %s does not exists.", path));
  }
  // Signed and wide, so that -1 can stand for "not found" and fall through to the range check
  // below together with indexes that are out of range.
  std::int64_t s = subcase.index;
  if (!subcase.by_number) {
    const std::uint32_t found = probe->FindSubcase(subcase.name.c_str());
    s = found == kNoIndex ? -1 : static_cast<std::int64_t>(found);
  }
  // A file without subcases has only the first.
  const std::int64_t subcases = std::max<std::int64_t>(probe->GetNumSubcases(), 1);
  // In a file without subcases index 0 passes and index 1 does not. A bad index and a failed
  // opening both end as a null control and share one message.
  VectorFileControl* control =
      s >= 0 && s < subcases
          ? OpenVectorFileControl(static_cast<std::uint32_t>(s), resolved, 1, -1, 1)
          : nullptr;
  if (control == nullptr) {
    const std::string message = Printf("Error:Subcase index %d not found in the file %s", s, path);
    log.Fail(message, message + ".");
  }

  std::vector<std::string> types;
  // The abscissa is asked for too, because its entry is searched for below.
  control->GetDataTypeList(types, true);
  const std::uint32_t dt = control->FindDataType(data_type.c_str(), nullptr, nullptr, nullptr);
  // The name must be in the list in exactly this spelling and also be known to FindDataType, which
  // supplies the index.
  if (std::ranges::find(types, data_type) == types.end() || dt == kNoIndex) {
    log.Fail("Datatype " + data_type + " not found in file " + path);
  }
  const auto time = std::ranges::find(types, control->abscissaLabel.view());
  if (time == types.end()) log.Fail("Time Datatype not found in file " + path);
  // The position in the list is used as the data type's index, which is why the list must not
  // leave out any type.
  const auto t = static_cast<std::uint32_t>(time - types.begin());

  ModeShapes shapes;
  // Each request of the data type is taken as one node.
  shapes.nodes = static_cast<std::int32_t>(control->GetNumRequests(dt));
  if (shapes.nodes == 0) log.Fail("No Node data found in the file " + path);
  const std::uint32_t m = control->GetNumComponents(dt);
  if (m == 0) log.Fail("No Component data found in the file " + path);
  const std::string incomplete = "The Datatype \"" + data_type +
                                 "\" does not have all components \"Time,X,Y,Z,MAG\".\n"
                                 "Please check if you are using correct datatype";

  // Every node has its abscissa and "MAG" components beside the three it is compared by.
  auto walk = [&](auto&& visit) {
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(shapes.nodes); ++r) {
      bool abscissa = false;
      bool magnitude = false;
      for (std::uint32_t c = 0; c < m; ++c) {
        const char* name = control->GetComponentName(dt, c);
        if (control->IsAbscissaChannel(dt, r, c)) {
          abscissa = true;
        } else if (name != nullptr && std::string_view(name) == "MAG") {
          magnitude = true;
        } else {
          visit(r, c);
        }
      }
      if (!abscissa || !magnitude) log.Fail(incomplete);
    }
  };
  // Marks decide what ReadResultData fetches, so the order is fixed: clear the old marks, mark the
  // abscissa and the node channels, read, and only then take the vectors. The same walk does the
  // marking and the collecting, which makes both passes visit the same channels in the same order.
  control->ClearMarks();
  control->MarkRange(t, 0, 0);
  walk([&](std::uint32_t r, std::uint32_t c) { control->MarkRange(dt, r, c); });
  control->ReadResultData();
  // The abscissa values of the modal result are its frequencies, one per mode, so their count is
  // the number of modes.
  shapes.frequencies = control->GetDataVector(t, 0, 0);
  if (shapes.frequencies == nullptr || shapes.frequencies->Size() == 0) {
    log.Fail("No Time data found in the file " + path);
  }
  // Nodes are the outer loop of the walk, which gives the node-after-node order that Shape relies
  // on.
  walk([&](std::uint32_t r, std::uint32_t c) {
    shapes.components.push_back(control->GetDataVector(dt, r, c));
  });
  // The comparison takes three channels per node, each with a value for every mode.
  const bool complete =
      shapes.components.size() == 3 * static_cast<std::size_t>(shapes.nodes) &&
      std::ranges::all_of(shapes.components, [&](const DataVector* channel) {
        return channel != nullptr && channel->Size() >= shapes.frequencies->Size();
      });
  if (!complete) {
    log.Fail("The Datatype \"" + data_type + "\" of file " + path +
             " does not have X, Y and Z values of every mode for every node");
  }
  // From here on any mode below frequencies->Size() can be read from every channel, so Shape does
  // no checks.
  return shapes;
}

/// The shape of one mode, with the trace table of its nodes; the sum of its squares.
double Shape(const ModeShapes& shapes, std::uint64_t mode, std::vector<double>& shape,
             MacLog& log) {
  log.Write("%20s%20s%20s%20s%20s\n", "Node Index", "X", "Y", "Z", "X*X+Y*Y+Z*Z");
  log.Line('-', 101);
  // The caller passes the same vector for mode after mode; clearing it keeps its memory.
  shape.clear();
  double inner = 0;
  for (std::int32_t n = 0; n < shapes.nodes; ++n) {
    double xyz[3];
    for (int i = 0; i < 3; ++i) {
      // Node n owns channels 3n to 3n + 2: the second node, n = 1, reads 3, 4 and 5.
      xyz[i] = shapes.components[static_cast<std::size_t>(n) * 3 + i]->ValueAt(mode);
      shape.push_back(xyz[i]);
    }
    const double squares = xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2];
    // The trace numbers nodes from 1.
    log.Write("%20d%20f%20f%20f%20f\n", n + 1, xyz[0], xyz[1], xyz[2], squares);
    inner += squares;
  }
  log.Line('=', 101);
  log.Write("%20s%20s%20s%20s%20f\n", "", "", "", "", inner);
  // This is the product of the shape with itself, v . v, one factor of the MAC's denominator.
  return inner;
}

// Checks all arguments before a file is opened, then loads the first file, then the second, and
// compares the reference mode with each mode of the range. Every failure from here on goes through
// log.Fail, so that the trace ends with its cause.
ValuePtr ReadMac(FunctionArgs& args) {
  const ProgressSuspender quiet_progress;
  const ReaderErrorReportingSuspender quiet_identification;
  // Declared after the suspenders, so it is destroyed before them and a warning from closing the
  // trace still comes while they are in force.
  MacLog log;
  const std::size_t count = args.size();
  log.Write("Number of arguments passed to the function are %d\n", count);
  if (count < 5) log.Fail("Invalid number of arguments.Minimum 5 arguments required.");

  // Collects every wrong argument among the first five, so that one failure names them all.
  std::string wrong;
  if (!IsSingleString(args[0])) wrong += "Error:Argument1 i.e filepath must be string.\n";
  // A list of several names is accepted here; the first of them is used.
  const bool names_subcase = args[1].IsStrings() && !args[1].strings().empty();
  if (!args[1].IsScalar() && !names_subcase) {
    wrong += "Error:Argument2 i.e subcasename must not be empty.\n";
  }
  if (!IsSingleString(args[2])) wrong += "Error:Argument3 i.e datatypename must be string.\n";
  if (!args[3].IsScalar()) wrong += "Error:Argument4 i.e moderef value must be scalar.\n";
  if (!IsSingleString(args[4])) wrong += "Error:Argument5 i.e filepath must be string.\n";
  if (!wrong.empty()) log.Fail(wrong, wrong);

  const std::string& path1 = args[0].strings()[0];
  const std::string& path2 = args[4].strings()[0];
  std::string unsupported;
  for (const auto& [path, ending] : {std::pair{&path1, "\n"}, std::pair{&path2, ""}}) {
    if (IsModalResultFile(*path)) continue;
    unsupported = "readmac function does not support File " + *path + ending;
    log.Write("%s", unsupported);
    log.Close();
  }
  // The trace line is empty because the loop has already written the message and closed the trace.
  if (!unsupported.empty()) log.Fail(unsupported, "");

  SubcaseChoice first;
  if (args[1].IsScalar()) {
    // Written as a negated "greater than" so that NaN is refused too. A value like 0.5 passes but
    // truncates to 0, which makes the index -1, and LoadModeShapes then reports the subcase as not
    // found.
    if (!(args[1].number() > 0)) log.Fail("Subcase1 index must be greater than 0");
    first.by_number = true;
    first.index = TruncateToInt64(args[1].number()) - 1;
  } else {
    first.name = args[1].strings()[0];
  }
  const std::string& data_type1 = args[2].strings()[0];
  const std::int32_t moderef = TruncateToInt(args[3].number());
  // Tested after truncation, so 0.5 is refused here, and moderef - 1 is a valid index from below.
  if (moderef < 1) log.Fail("moderef must be greater than 0");

  // Whatever the optional arguments do not name is taken over from the first file: its subcase and
  // its data type.
  SubcaseChoice second = first;
  std::string data_type2 = data_type1;
  // Left empty, the limits mean the first and the last mode of the second file.
  std::optional<std::int32_t> mode_start;
  std::optional<std::int32_t> mode_end;
  auto positive = [&](const MathValue& value, const std::string& message, const std::string& line) {
    if (!(value.number() > 0)) log.Fail(message, line);
    return TruncateToInt(value.number());
  };
  // Sets second directly, replacing the choice copied from the first file, and turns the 1-based
  // number into an index.
  auto subcase_number = [&](const MathValue& value, const std::string& message,
                            const std::string& line) {
    if (!(value.number() > 0)) log.Fail(message, line);
    second.by_number = true;
    second.index = TruncateToInt64(value.number()) - 1;
  };
  // The count decides what follows the five fixed arguments. 6: mode_end. 7: mode_start and
  // mode_end, or subcase2 and datatype2. 8: subcase2, datatype2 and mode_end. 9: subcase2,
  // datatype2, mode_start and mode_end.
  switch (count) {
    case 5:
      break;
    case 6:
      if (!args[5].IsScalar()) {
        log.Fail("Argument 6 i.e modeend value must be scalar",
                 "Error:Argument 6 i.e modeend value must be scalar.");
      }
      mode_end = positive(args[5], "Argument6 i.e mode_end must be greater than 0",
                          "Error:Argument6 i.e mode_end must be greater than 0.");
      break;
    case 7:
      // Seven arguments have two readings, told apart by their kinds: two numbers are a mode
      // range, while a number followed by a string is a subcase and its data type.
      if (args[5].IsScalar() && args[6].IsScalar()) {
        mode_start = positive(args[5], "Argument6 i.e mode_start must be greater than 0",
                              "Error:Argument6 i.e mode_start must be greater than 0.");
        mode_end = positive(args[6], "Argument7 i.e mode_end must be greater than 0",
                            "Error:Argument7 i.e mode_end must be greater than 0.");
        break;
      }
      if (!IsSingleString(args[6])) log.Fail("Argument 7 i.e datatype2 must be string.");
      if (args[5].IsScalar()) {
        subcase_number(args[5], "Subcase2 index must be greater than 0",
                       "Error:Argument6 i.e subcase2 index must be greater than 0.");
      } else {
        // Needed because second started as a copy of first, which may have been chosen by number.
        second.by_number = false;
        if (args[5].IsStrings() && !args[5].strings().empty()) second.name = args[5].strings()[0];
      }
      data_type2 = args[6].strings()[0];
      break;
    case 8: {
      const std::string wrong_form =
          "Both argument 6 i.e subcase2 must be scalar and argument 7 i.e datatype2 must be "
          "string and argument 8 i.e mode_end must be scalar.";
      const std::string wrong_line =
          "Error:Argument 6 i.e subcase2 must be scalar and argument 7 i.e datatype2 must be "
          "string.";
      if (!args[5].IsScalar()) {
        // Only an empty argument gets a message of its own; any other non-number falls to the
        // general one below.
        if (args[5].IsEmpty() || (args[5].IsStrings() && args[5].strings().empty())) {
          log.Fail("Subcase2 name must not be empty",
                   "Error:Argument6 i.e Subcase2 name must not be empty.");
        }
        log.Fail(wrong_form, wrong_line);
      }
      // With eight or nine arguments the subcases go by number only, so the first must have been
      // given as a number too.
      if (!first.by_number || !IsSingleString(args[6]) || !args[7].IsScalar()) {
        log.Fail(wrong_form, wrong_line);
      }
      subcase_number(args[5], "Subcase2 index must be greater than 0",
                     "Error:Argument6 i.e subcase2 index must be greater than 0.");
      data_type2 = args[6].strings()[0];
      mode_end = positive(args[7], "mode_end must be greater than 0",
                          "Error:Argument7 i.e mode_end must be greater than 0.");
      break;
    }
    case 9: {
      if (!args[5].IsScalar() || !first.by_number || !IsSingleString(args[6]) ||
          !args[7].IsScalar() || !args[8].IsScalar()) {
        log.Fail(
            "Argument 7 i.e datatype2 must be string and argument 8 i.e mode_start must be "
            "scalar and argument 9 i.e mode_end must be scalar.",
            "Error:Argument7 i.e datatype2 must be string and argument 8 i.e mode_start must be "
            "scalar and argument 9 i.e mode_end must be scalar.");
      }
      subcase_number(args[5], "Argument6 i.e subcase2 index must be greater than 0",
                     "Error:Argument6 i.e subcase2 index must be greater than 0.");
      data_type2 = args[6].strings()[0];
      // The end is checked before the start, so when both are wrong the message is about mode_end.
      mode_end = positive(args[8], "Argument9 i.e mode_end must be greater than 0.",
                          "Error:Argument9 i.e mode_end must be greater than 0.");
      mode_start = positive(args[7], "Argument8 i.e mode_start must be greater than 0",
                            "Error:Argument8 i.e mode_start must be greater than 0.");
      break;
    }
    default:
      // Fewer than five were refused at the top, so only counts above nine arrive here.
      log.Fail("Wrong number of arguments.Number of arguments can not be more than 9.");
  }

  const ModeShapes one = LoadModeShapes(path1, first, data_type1, log);
  // Checked before the second file is loaded, so a bad moderef costs no second read. It also keeps
  // the later read of mode moderef - 1 within the data.
  if (static_cast<std::uint64_t>(moderef) > one.frequencies->Size()) {
    log.Fail("Number of modes in file " + path1 + " are less than moderef.\n",
             Printf("Error:Number of nodes in file1 %s are less than moderef %d.", path1, moderef));
  }
  const ModeShapes two = LoadModeShapes(path2, second, data_type2, log);
  // Only the counts are compared. Nodes are matched by position: the nth of one file against the
  // nth of the other.
  if (one.nodes != two.nodes) {
    log.Fail(
        "Number of nodes in file " + path1 + " and in " + path2 + " are different.",
        Printf("Error:Number of nodes in file1 %s and in file2 %s are different.", path1, path2));
  }

  const auto modes2 = static_cast<std::int64_t>(two.frequencies->Size());
  // An end past the last mode is cut back. With 10 modes, mode_start 3 and mode_end 20, end is 10,
  // first_index 2, last_index 9, and 8 modes are compared.
  const std::int64_t end = mode_end ? std::min<std::int64_t>(*mode_end, modes2) : modes2;
  const std::int64_t last_index = end - 1;
  const std::int64_t first_index = mode_start ? *mode_start - 1 : 0;
  // A start beyond the end would make the count negative, as with mode_start 12 of 10 modes: 9 -
  // 11 + 1 = -1. It becomes 0.
  const std::int64_t compared = std::max<std::int64_t>(last_index - first_index + 1, 0);

  // A subcase chosen by name is shown as 0.
  log.Write(
      "filepath1 : %s\nfilepath2 : %s\nsubcase1 : %d\tsubcase2 : %d\ndatatype1 : %s\tdatatype2 : "
      "%s\nmoderef : %d\tmode_start : %d\tmode_end :%d\n",
      path1, path2, first.by_number ? first.index + 1 : 0,
      second.by_number ? second.index + 1 : (first.by_number ? first.index + 1 : 0), data_type1,
      data_type2, moderef, first_index + 1, last_index + 1);
  log.Line('+', 68);
  log.Write("Number of modes : %d\n", compared);
  log.Write("Values of Nodes at moderef %d\n", moderef);
  std::vector<double> v1;
  // The reference shape does not change, so it and its sum of squares are computed once, before
  // the loop.
  const double v1_inner = Shape(one, static_cast<std::uint64_t>(moderef - 1), v1, log);
  log.Write("v1_inner : %f\n", v1_inner);
  log.Write("first file analysis ends\n");
  log.Line('#', 101);
  log.Write("Analysis of data in file %s starts\n", path2);

  // An empty range is no failure: the answer is the first mode's frequency, a MAC of 0 and mode 1.
  // Reading value 0 is valid since LoadModeShapes refuses a file without frequencies.
  if (compared == 0) return MakeRow({two.frequencies->ValueAt(0), 0, 1});
  std::int64_t best = first_index;
  double best_mac = 0;
  std::vector<double> v2;
  for (std::int64_t k = 0; k < compared; ++k) {
    const std::int64_t mode = first_index + k;
    log.Write("Values of Nodes at activemode %d\n", mode);
    const double v2_inner = Shape(two, static_cast<std::uint64_t>(mode), v2, log);
    log.Write("v2_inner : %f\n", v2_inner);
    double dot = 0;
    // Both shapes hold three values per node and the node counts are equal, so the smaller size is
    // the full size.
    for (std::size_t i = 0; i < std::min(v1.size(), v2.size()); ++i) dot += v1[i] * v2[i];
    const double product = v1_inner * v2_inner;
    // Scaling a shape does not change the result: (1, 0, 0) against (2, 0, 0) gives 2 * 2 / (1 *
    // 4) = 1, against (1, 1, 0) it gives 1 / 2 = 0.5. A shape of zeros makes the product 0 and
    // counts as no match instead of dividing by it.
    const double mac = product != 0 ? dot * dot / product : 0;
    // The first mode compared is taken whatever its value, so there is a best mode even when every
    // MAC is 0. The strict comparison keeps the earlier mode on a tie.
    if (k == 0 || mac > best_mac) {
      best = mode;
      best_mac = mac;
    }
    const double best_frequency = two.frequencies->ValueAt(static_cast<std::uint64_t>(best));
    log.Write("(v1`*v2)^2/(v1_inner*v2_inner) = (%f)^2/(%f*%f)\n", dot, v1_inner, v2_inner);
    log.Write("Mac Val : %f\n", mac);
    // The index in the trace is 0-based, while the row returned to the caller counts modes from 1.
    log.Write("Max Mac Val : %f at index : %d freq val : %f\n", best_mac, best, best_frequency);
    log.Line('-', 101);
  }
  // The row is frequency, MAC and mode number, all of the best mode of the second file.
  return MakeRow({two.frequencies->ValueAt(static_cast<std::uint64_t>(best)), best_mac,
                  static_cast<double>(best + 1)});
}

constexpr BuiltinSpec kFunctions[] = {
    {"readmac", ReadMac, 5},
};

}  // namespace

void RegisterModeShapeComparison() { RegisterFunctions(kFunctions); }

}  // namespace quarion::results
