/*
 * Reads punch files in two passes that share a PunchReaderData. The scan walks the whole file
 * once, notes the byte offset and point count of each curve behind its '$' header, and sorts the
 * curves into nodes, requests and components on the control. The second pass needs that record: it
 * seeks to the curves of the marked channels and turns text into numbers, so numbers outside the
 * marks and the read window are not parsed. Both passes take their lines from ReadPunchLine and
 * skip the same blank and comment lines, which keeps the counted points and the points read in
 * step.
 */
#include "results/formats/punch_reader.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "results/core/guards.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/line_file.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

constexpr std::string_view kDesignCycle = "$               *       DESIGN  CYCLE  NUMBER  =";
constexpr std::array<const char*, kPunchComponents> kComponentNames = {
    "X",   "Y",    "Z",    "Rx",   "Ry",   "Rz",   "PhX",  "PhY",
    "PhZ", "PhRx", "PhRy", "PhRz", "AbsX", "AbsY", "AbsZ", "Unknown"};
// Index of AbsX. A magnitude c comes from part c - 12 and phase c - 12 + 6: AbsY is 13, so it is
// made from Y (1) and PhY (7).
constexpr std::uint32_t kFirstAbs = 12;
constexpr std::size_t kAbscissaColumn = 27;
constexpr std::size_t kValueColumn = 47;

/// The component of a code: 3 to 17 in order, anything else Unknown.
std::uint32_t ComponentOfCode(std::int64_t code) {
  // Code 3 gives 0 (X), 9 gives 6 (PhX) and 17 gives 14 (AbsZ); 2 or 18 falls to 15, the last
  // entry.
  return code >= 3 && code <= 17 ? static_cast<std::uint32_t>(code - 3) : kPunchComponents - 1;
}

bool IsBlank(std::string_view line) { return TrimLeft(line).empty(); }

/// A '$' line that carries nothing: '$' alone or followed by white space.
bool IsComment(std::string_view line) {
  // A design-cycle line also starts with '$' and a blank, so it is excluded by name. NextDataLine
  // therefore takes it as the end of a curve and does not step over it.
  return line.starts_with('$') && (line.size() == 1 || IsSpace(line[1])) &&
         !line.starts_with(kDesignCycle);
}

struct Header {
  std::string type;
  std::string grid;
  std::int64_t code = 0;
};

/// Digits with an optional sign at the start of `p`; empty when there are none.
std::string_view TakeInteger(std::string_view& p) {
  std::size_t n = 0;
  if (n < p.size() && (p[n] == '+' || p[n] == '-')) ++n;
  const std::size_t digits = n;
  while (n < p.size() && IsDigit(p[n])) ++n;
  // A sign without digits is no number, and `p` is then left where it was.
  if (n == digits) return {};
  const std::string_view number = p.substr(0, n);
  p.remove_prefix(n);
  return number;
}

/// "$TYPE  <unused> <grid>? <code>", where '?' is one character and at least one blank follows.
bool ParseHeader(std::string_view line, Header& header) {
  // The type ends at the first pair of blanks, so it may itself hold single blanks. "$DISP  0 11G
  // 3" gives type "DISP", passes over 0, and keeps grid "11" and code 3.
  const std::size_t pair = line.find("  ", 1);
  if (pair == std::string_view::npos || pair == 1) return false;
  header.type.assign(line.substr(1, pair - 1));
  std::string_view p = TrimLeft(line.substr(pair));
  if (TakeInteger(p).empty() || p.empty() || !IsSpace(p[0])) return false;
  p = TrimLeft(p);
  const std::string_view grid = TakeInteger(p);
  if (grid.empty() || p.empty()) return false;
  // The character behind the grid is dropped whatever it is. When it is a blank, a second one has
  // to follow: "11  3" passes and "11 3" does not.
  p.remove_prefix(1);
  if (p.empty() || !IsSpace(p[0])) return false;
  p = TrimLeft(p);
  const std::string_view code = TakeInteger(p);
  if (code.empty()) return false;
  header.grid.assign(grid);
  header.code = ReadLeadingInteger(code).value;
  return true;
}

// One request of a node: for each component the index of its curve, or kNoCurve.
struct ScanRequest {
  std::string name;
  std::array<std::int32_t, kPunchComponents> curves;
};
// `by_name` maps a request name to its index in `requests`, which stays in file order.
struct ScanNode {
  std::string name;
  std::vector<ScanRequest> requests;
  std::unordered_map<std::string, std::size_t> by_name;
};

/// The next line of a punch file, cut to the 1023 characters that a line holds: its values lie
/// at offsets 27 and 47, and a longer line is one line as any other.
bool ReadPunchLine(LineFile& file, std::string_view& line) {
  // Without the skip below, the tail of a longer line would come back as a line of its own and be
  // counted as a point.
  constexpr std::size_t kLongestPunchLine = 1023;
  if (!file.ReadLine(line, kLongestPunchLine)) return false;
  file.SkipRestOfLine();
  line = WithoutLineEnd(line);
  return true;
}

// Gathers everything in local containers and fills the control after the last line, so a refused
// line returns 1 before any name or table of the control has changed.
int Scan(VectorFileControl& control) {
  LineFile file;
  if (!file.Open(control.fileName)) return 1;
  auto data = std::make_unique<PunchReaderData>(&control);
  std::vector<ScanNode> nodes;
  std::unordered_map<std::string, std::size_t> node_by_name;
  std::unordered_map<std::string, std::uint32_t> occurrences;
  std::int64_t design_cycle = 0;
  std::int32_t current = PunchReaderData::kNoCurve;
  std::string_view line;
  while (ReadPunchLine(file, line)) {
    if (!line.starts_with('$')) {
      if (IsBlank(line)) continue;
      if (current == PunchReaderData::kNoCurve) return 1;  // values before any curve header
      ++data->curves[static_cast<std::size_t>(current)].points;
      continue;
    }
    if (line.starts_with(kDesignCycle)) {
      design_cycle = ReadLeadingInteger(line.substr(kDesignCycle.size()), 0).value;
      // Load cases count from 1 again in each design cycle: the same header in cycles 1 and 2
      // gives "LC 1 DC 1" and "LC 1 DC 2".
      occurrences.clear();
      continue;
    }
    if (IsComment(line)) continue;
    Header header;
    // A '$' line that is no comment, design cycle or header means that the file is not a punch
    // file.
    if (!ParseHeader(line, header)) return 1;
    const std::uint32_t component = ComponentOfCode(header.code);
    // The parts are joined by a line feed, which cannot occur inside a line, so two different
    // headers cannot form the same key.
    const std::string key = header.type + '\n' + header.grid + '\n' + std::to_string(component);
    // The n-th curve of the same type, grid and component belongs to load case n, because the file
    // position is all that tells them apart here.
    const std::uint32_t load_case = ++occurrences[key];
    current = static_cast<std::int32_t>(data->curves.size());
    // The header line has been consumed, so this offset is that of the line behind it.
    data->curves.push_back({file.Tell(), 0});
    // The first curve to reach a new load case lends it its abscissas. Later design cycles start
    // again at 1 and reuse these entries unless they hold more load cases.
    if (load_case > data->loadCases.size()) data->loadCases.resize(load_case, current);
    const std::string node_name = "Node " + header.grid;
    const auto [node_at, new_node] = node_by_name.try_emplace(node_name, nodes.size());
    if (new_node) nodes.push_back({node_name, {}, {}});
    ScanNode& node = nodes[node_at->second];
    const std::string request_name =
        header.type + " LC " + std::to_string(load_case) + " DC " + std::to_string(design_cycle);
    const auto [request_at, new_request] =
        node.by_name.try_emplace(request_name, node.requests.size());
    if (new_request) {
      node.requests.push_back({request_name, {}});
      // Zero is a valid curve index, so the zeroed array has to be overwritten.
      node.requests.back().curves.fill(PunchReaderData::kNoCurve);
    }
    // The magnitudes are always computed from their parts.
    if (component < kFirstAbs || component >= kFirstAbs + 3) {
      // A curve with code 15 to 17 is not linked here, but it has its entry in `curves`, so its
      // lines are not counted as points of the curve before it.
      node.requests[request_at->second].curves[component] = current;
    }
  }
  // Ids compare as numbers, so "Node 2" comes before "Node 10". The indices in `node_by_name` no
  // longer hold after this.
  std::stable_sort(nodes.begin(), nodes.end(), [](const ScanNode& a, const ScanNode& b) {
    return CompareNastranNodeNames(a.name, b.name) < 0;
  });

  // Data type 0 is the frequency and the nodes follow from 1, which is why node arrays are indexed
  // by d - 1.
  const auto count = static_cast<std::uint32_t>(nodes.size() + 1);
  const auto load_cases = static_cast<std::uint32_t>(data->loadCases.size());
  control.readerKind = ReaderKind::kPunch;
  control.dataTypeCount = static_cast<std::int32_t>(count);
  control.dataTypeNames.assign(count, {});
  control.requestNames.assign(count, {});
  control.componentNames.assign(count, {});
  control.requestCounts.assign(count, 0);
  control.componentCounts.assign(count, kPunchComponents);
  control.positionTable.assign(count, {});
  control.dataTypeNames[0] = "Frequency";
  control.componentNames[0] = {"Frequency"};
  control.componentCounts[0] = 1;
  control.requestCounts[0] = load_cases;
  for (std::uint32_t k = 0; k < load_cases; ++k) {
    control.requestNames[0].emplace_back(
        std::string_view("Frequency (lc " + std::to_string(k + 1) + ")"));
    control.positionTable[0].push_back({1});
  }
  data->channels.resize(nodes.size());
  for (std::uint32_t d = 1; d < count; ++d) {
    ScanNode& node = nodes[d - 1];
    control.dataTypeNames[d].Assign(std::string_view(node.name));
    for (const char* name : kComponentNames) control.componentNames[d].emplace_back(name);
    control.requestCounts[d] = static_cast<std::uint32_t>(node.requests.size());
    for (ScanRequest& request : node.requests) {
      control.requestNames[d].emplace_back(std::string_view(request.name));
      // The position table serves as presence flags here: 1 where a curve exists. A magnitude is
      // present when both its part and its phase are.
      std::vector<std::uint32_t> present(kPunchComponents);
      for (std::uint32_t c = 0; c < kPunchComponents; ++c) {
        if (c >= kFirstAbs && c < kFirstAbs + 3) {
          const std::uint32_t part = c - kFirstAbs;
          present[c] = request.curves[part] != PunchReaderData::kNoCurve &&
                       request.curves[part + 6] != PunchReaderData::kNoCurve;
        } else {
          present[c] = request.curves[c] != PunchReaderData::kNoCurve;
        }
      }
      control.positionTable[d].push_back(std::move(present));
      data->channels[d - 1].push_back(request.curves);
    }
  }
  std::uint32_t most_points = 0;
  for (const PunchReaderData::Curve& curve : data->curves) {
    most_points = std::max(most_points, curve.points);
  }
  // Each curve keeps its own length; the window is bounded by the longest.
  if (most_points > 0 && control.lastStep >= most_points) control.lastStep = most_points - 1;
  control.SetReaderData(std::move(data));
  return 0;
}

/// Reads the points of one curve inside the read window; `column` picks abscissa or value.
class CurveReader {
 public:
  CurveReader(VectorFileControl& control, LineFile& file) : control_(control), file_(file) {}

  // Counts data lines from the curve's start and keeps those in the window: with first 2, step 3,
  // last 20 and 10 points, it keeps points 2, 5 and 8. False leaves `out` partly filled.
  bool Read(const PunchReaderData::Curve& curve, std::size_t column, std::vector<double>& out) {
    out.clear();
    if (!file_.Seek(curve.position)) return false;
    const std::uint64_t first = control_.firstStep;
    // An increment of 0 counts as 1, as the remainder below cannot be taken by zero.
    const std::uint64_t step = std::max<std::uint32_t>(control_.stepIncrement, 1);
    // With no points the subtraction wraps to a huge number; the test against `points` in the loop
    // then ends it at once, and the curve reads as empty.
    const std::uint64_t last = std::min<std::uint64_t>(control_.lastStep, curve.points - 1ull);
    std::string_view line;
    for (std::uint64_t i = 0; i < curve.points && i <= last; ++i) {
      // Lines differ in length, so points outside the window are still read as lines to get past
      // them.
      if (!NextDataLine(line)) return false;
      if (i < first || (i - first) % step != 0) continue;
      cut_end_.Check(file_, line, control_.fileName);
      // A line that stops at or before the column has no number there, and substr would throw for
      // a column beyond its end.
      if (line.size() <= column) return false;
      const LeadingNumber<double> number = ReadLeadingReal(line.substr(column));
      if (!number) return false;  // a point without its number is no point
      out.push_back(number.value);
    }
    return true;
  }

  /// Number of values a curve gives in the window.
  std::uint64_t Count(const PunchReaderData::Curve& curve) const {
    if (curve.points == 0) return 0;
    const std::int64_t last = std::min<std::int64_t>(control_.lastStep, curve.points - 1ll);
    const std::int64_t first = control_.firstStep;
    const std::int64_t step = std::max<std::uint32_t>(control_.stepIncrement, 1);
    return last < first ? 0 : static_cast<std::uint64_t>((last - first) / step + 1);
  }

 private:
  bool NextDataLine(std::string_view& line) {
    while (ReadPunchLine(file_, line)) {
      if (IsBlank(line) || IsComment(line)) continue;
      // A '$' line that is not a comment means the curve ended before its counted points, and the
      // read fails.
      return !line.starts_with('$');
    }
    return false;
  }

  VectorFileControl& control_;
  LineFile& file_;
  CutEndWarning cut_end_;
};

}  // namespace

int CompareNastranNodeNames(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  if (a.starts_with("Node ") && b.starts_with("Node ")) {
    // Two different texts with the same id, such as "Node 7" and "Node 07", give 1 in both orders;
    // the stable sort then treats them as equal and keeps their file order.
    const std::int64_t ia = ReadLeadingInteger(std::string_view(a).substr(5), 0).value;
    const std::int64_t ib = ReadLeadingInteger(std::string_view(b).substr(5), 0).value;
    return ia < ib ? -1 : 1;
  }
  const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (mismatch.first == a.end()) return -1;
  if (mismatch.second == b.end()) return 1;
  // Compared as unsigned, so bytes from 0x80 up sort behind ASCII whatever the sign of char.
  return static_cast<unsigned char>(*mismatch.first) < static_cast<unsigned char>(*mismatch.second)
             ? -1
             : 1;
}

int ParseNastranPunch(VectorFileControl& control) {
  try {
    return Scan(control);
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported as a file not recognised; other exceptions pass through.
    return 1;
  }
}

int ReadNastranPunch(VectorFileControl& control) {
  // Without marks this succeeds before the scan record or the file is looked at.
  if (!control.HasAnyMarks()) return 0;
  auto* data = dynamic_cast<PunchReaderData*>(control.GetReaderData());
  if (data == nullptr) return 2;
  LineFile file;
  if (!file.Open(control.fileName)) return 2;
  CurveReader reader(control, file);
  std::vector<double> a, b;
  const std::uint32_t count = control.GetNumDataTypes();
  for (std::uint32_t dt = 0; dt < count; ++dt) {
    if (!control.HasMarks(dt)) continue;
    for (std::uint32_t req = 0; req < control.GetNumRequests(dt); ++req) {
      if (!control.IsRequestMarked(dt, req)) continue;
      for (std::uint32_t comp = 0; comp < control.GetNumComponents(dt); ++comp) {
        // A channel that already has a vector is left alone, so a repeated call reads just what is
        // still missing.
        if (!control.IsMarked(dt, req, comp) || control.IsChannelKnownEmpty(dt, req, comp) ||
            control.GetDataVector(dt, req, comp) != nullptr) {
          continue;
        }
        // The frequency takes the curve of its load case and ignores `c`. The channel must have a
        // curve: kNoCurve would turn into a huge index.
        const auto curve_at = [&](std::uint32_t c) -> const PunchReaderData::Curve& {
          const std::int32_t index =
              dt == 0 ? data->loadCases[req] : data->channels[dt - 1][req][c];
          return data->curves[static_cast<std::size_t>(index)];
        };
        std::vector<double> values;
        if (dt > 0 && comp >= kFirstAbs && comp < kFirstAbs + 3) {
          // The magnitude of a part and its phase, both read from the file.
          const std::uint32_t part = comp - kFirstAbs;
          if (!reader.Read(curve_at(part), kValueColumn, a) ||
              !reader.Read(curve_at(part + 6), kValueColumn, b)) {
            return 2;
          }
          // Part and phase keep their own lengths, so 300 and 298 points give 298 magnitudes.
          values.resize(std::min(a.size(), b.size()));
          for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = std::sqrt(a[i] * a[i] + b[i] * b[i]);
          }
        } else {
          const PunchReaderData::Curve& curve = curve_at(comp);
          if (!reader.Read(curve, dt == 0 ? kAbscissaColumn : kValueColumn, values)) return 2;
        }
        // The vector is made after the read has succeeded, so a failed curve leaves none behind.
        DataVector* vector = control.GetOrCreateDataVector(dt, req, comp, 8);
        if (vector == nullptr || vector->doubles() == nullptr) return 1;
        *vector->doubles() = std::move(values);
      }
    }
    if (IsReaderProgressEnabled()) {
      ReportProgress("Reading NSPLOT data", static_cast<int>(dt * 100 / count));
    }
  }
  return 0;
}

}  // namespace quarion::results
