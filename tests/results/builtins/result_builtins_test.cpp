// The result built-ins over a small reader of this test, installed as a format installs itself.
// Its files hold one data type "Displacement" with requests "Node <id>" and components X and Y
// over the time steps 0 to 4 (0, 0.001 ... 0.004): value = 100 id + 10 (X 1, Y 2) + step, plus
// 1000 times the subcase.

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/functions/trust.hpp"
#include "expr/kit/expression_kit.hpp"
#include "quarion/math_function.hpp"
#include "quarion/math_parser.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/builtins/selection.hpp"
#include "results/core/reader_data_helper.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

using test::ExpectResults;
using test::Fails;
using test::Matrix;
using test::Row;
using test::Texts;

// The tests evaluate expressions with the result built-ins and compare matrices, rows, texts or
// error texts. IdentifyFixture fills a control with names and counts according to the first line
// of a scratch file, ReadFixture appends values for the marked channels, and both ask LayoutOf for
// the same subcase, so the names and the values agree. The fixture class installs the two
// functions for the length of a test and puts the former readers back afterwards. Positions run
// from 0 to 4, which is why the range errors expected below name index 5.
constexpr int kSteps = 5;

// One data type of a fixture file besides "Time". The place of an id in ids is the request index,
// and the place of a name in components is the component index, so reordering either changes what
// numeric arguments select.
struct DataTypeLayout {
  std::string name;
  std::vector<std::uint32_t> ids;
  std::vector<std::string> components = {"X", "Y"};
};

/// What the first line of a fixture file names.
enum class Variant { kPlain, kSubcases, kEntities, kBroken, kTextColumns, kModes, kReversedModes };

// Tells which fixture a file is from its first line, or nullopt for a file that is none of them.
// The bytes are taken as a C string, so fileHead must hold a zero byte. The whole line has to
// match: "CURVES SUBCASES" does not count as "CURVES".
std::optional<Variant> VariantOf(const VectorFileControl& control) {
  const std::string head(reinterpret_cast<const char*>(control.fileHead.data()));
  const std::string line = head.substr(0, head.find('\n'));
  static const std::map<std::string, Variant> kVariants = {
      {"CURVES", Variant::kPlain},
      {"CURVES SUBCASES", Variant::kSubcases},
      {"CURVES ENTITIES", Variant::kEntities},
      {"CURVES BROKEN", Variant::kBroken},
      {"CURVES TEXTCOLUMNS", Variant::kTextColumns},
      {"CURVES MODES", Variant::kModes},
      {"CURVES REVERSED MODES", Variant::kReversedModes}};
  const auto found = kVariants.find(line);
  return found == kVariants.end() ? std::nullopt : std::optional(found->second);
}

/// The data types of subcase s; the second and third subcases name other nodes, and the third
/// puts another data type before "Displacement".
std::vector<DataTypeLayout> LayoutOf(Variant variant, std::uint32_t s) {
  switch (variant) {
    case Variant::kSubcases:
      // "Node 2" is request 1 in subcase 0 but request 0 here, so a name resolved once and reused
      // as an index would read Node 3 instead.
      if (s == 1) return {{"Displacement", {2, 3}}};
      // "Displacement" is data type 2 in this subcase and data type 1 in the other two, so the
      // data type too has to be looked up again.
      if (s == 2) return {{"Velocity", {9}}, {"Displacement", {1, 2}}};
      return {{"Displacement", {1, 2}}};
    case Variant::kEntities:
      // The ids have gaps and the last one is far away, so a walk that tries each number from 5
      // upwards would take two thousand million searches.
      return {{"Displacement", {5, 7, 9, 2000000000}}};
    case Variant::kTextColumns:
      // The type carries its own "Time" as component 0, which moves X to 1 and Y to 2. By the
      // value formula Node 1 X then starts at 120 rather than 110, and Y at 130.
      return {{"Displacement", {1}, {"Time", "X", "Y"}}};
    case Variant::kModes:
    case Variant::kReversedModes:
      return {{"Eigenvector", {1, 2}, {"Time", "X", "Y", "Z", "MAG"}}};
    default:
      return {{"Displacement", {1, 2}}};
  }
}

/// Counts the id searches, so that a test sees how a range of ids is walked.
class EntityQueries : public ReaderQueries {
 public:
  explicit EntityQueries(std::vector<std::uint32_t> ids) : ids_(std::move(ids)) {}
  // Data type 0 is "Time", which has no ids; IdentifyFixture puts the one type with entities at 1.
  bool AnswersRequests(std::uint32_t dt) override { return dt == 1; }
  // An index past the last request gives nullopt, so a caller can walk the indices until there is
  // no answer.
  std::optional<std::uint32_t> RequestId(std::uint32_t dt, std::uint32_t req) override {
    if (dt != 1 || req >= ids_.size()) return std::nullopt;
    return ids_[req];
  }
  // Finds the request index of an id, or kNoIndex when the file lacks it. Each call counts as one
  // search whether it finds the id or not; the lookup by name below does not count.
  std::uint32_t FindRequestById(std::uint32_t, std::uint32_t id) override {
    ++searches;
    for (std::uint32_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] == id) return i;
    }
    return kNoIndex;
  }
  std::uint32_t FindRequest(std::uint32_t, const char* name, bool*) override {
    for (std::uint32_t i = 0; i < ids_.size(); ++i) {
      if (name != nullptr && "Node " + std::to_string(ids_[i]) == name) return i;
    }
    return kNoIndex;
  }
  // Static because the control takes ownership of the object, so a test has no instance at hand to
  // ask. The count runs on across files and tests, and a test that checks it must set it to 0
  // first.
  static inline std::uint64_t searches = 0;

 private:
  std::vector<std::uint32_t> ids_;
};

// Recognises a fixture file and describes the control's current subcase: names, counts, abscissa
// channels and, for some variants, helpers that answer later questions. Returns 1 for a file that
// is not a fixture and 0 once the control is filled.
int IdentifyFixture(VectorFileControl& control) {
  const std::optional<Variant> variant = VariantOf(control);
  if (!variant) return 1;
  const std::uint32_t s = control.GetSubcaseIndex();
  // Other variants leave the names alone, and the tests rely on it: a file without them accepts ""
  // or "nosubcase" as its one subcase.
  if (*variant == Variant::kSubcases) control.subcaseNames = {"Load A", "Load B", "Load C"};
  const std::vector<DataTypeLayout> layout = LayoutOf(*variant, s);
  // "Time" takes data type 0 with a single request and component. The types of the layout follow
  // from 1 on, so data type d belongs to layout[d - 1]; ReadFixture counts on this shift.
  control.dataTypeNames = {"Time"};
  control.requestNames = {{"Time"}};
  control.componentNames = {{"Time"}};
  for (const DataTypeLayout& type : layout) {
    control.dataTypeNames.emplace_back(type.name.c_str());
    NameList requests;
    for (std::uint32_t id : type.ids) requests.emplace_back(("Node " + std::to_string(id)).c_str());
    control.requestNames.push_back(std::move(requests));
    NameList components;
    for (const std::string& c : type.components) components.emplace_back(c.c_str());
    control.componentNames.push_back(std::move(components));
  }
  // The counts are taken from the finished name lists, so they must come after the loop. The two
  // count lists are emptied first because the loop below appends, and filling the same control
  // again would otherwise double them.
  control.dataTypeCount = static_cast<std::int32_t>(control.dataTypeNames.size());
  control.requestCounts.clear();
  control.componentCounts.clear();
  for (std::size_t d = 0; d < control.dataTypeNames.size(); ++d) {
    control.requestCounts.push_back(static_cast<std::uint32_t>(control.requestNames[d].size()));
    control.componentCounts.push_back(static_cast<std::uint32_t>(control.componentNames[d].size()));
  }
  control.abscissaDataType = 0;
  if (*variant == Variant::kEntities) {
    // The kind picks the entry of the reader table. SetUp puts ReadFixture in the plugin entry as
    // well, so this variant yields values by the same formula while its ids are answered by
    // EntityQueries.
    control.readerKind = ReaderKind::kPlugin;
    control.SetReaderQueries(std::make_unique<EntityQueries>(layout[0].ids));
  }
  // In the mode files component 0 of both nodes is an abscissa, not a part of the shape. The bound
  // 2 matches the two ids that LayoutOf gives these variants.
  if (*variant == Variant::kModes || *variant == Variant::kReversedModes) {
    for (std::uint32_t r = 0; r < 2; ++r) control.NoteAbscissaChannel(ChannelKey(1, r, 0));
  }
  if (*variant == Variant::kTextColumns) {
    control.NoteAbscissaChannel(ChannelKey(1, 0, 0));
    // The control takes over this helper, and ReadFixture later fetches it through GetReaderData
    // to store the title and the unit. Without it here there would be nothing to store them in.
    auto data = std::make_unique<ReaderDataBaseHelper>();
    data->displayName = "wqtextcolumn test";
    control.SetReaderData(std::move(data));
  }
  return 0;
}

// Fills the marked channels of the current subcase with kSteps values each. It runs for files that
// IdentifyFixture accepted, so VariantOf is dereferenced without a check. The loops go by the
// control's counts and the values by the layout, which must describe the same subcase.
int ReadFixture(VectorFileControl& control) {
  const Variant variant = *VariantOf(control);
  const std::uint32_t s = control.GetSubcaseIndex();
  const std::vector<DataTypeLayout> layout = LayoutOf(variant, s);
  for (std::uint32_t d = 0; d < control.GetNumDataTypes(); ++d) {
    for (std::uint32_t r = 0; r < control.GetNumRequests(d); ++r) {
      for (std::uint32_t c = 0; c < control.GetNumComponents(d); ++c) {
        // Channels that were not marked stay without data, so a built-in that forgets to mark what
        // it needs fails its test instead of finding the values by luck.
        if (!control.IsMarked(d, r, c)) continue;
        DataVector* vector = control.GetOrCreateDataVector(d, r, c, 8);
        // Empties the vector before appending, so a channel that already exists starts again at
        // position 0 instead of growing to 10 values.
        vector->ResizeZero(0);
        for (int k = 0; k < kSteps; ++k) {
          // This is the value for data type 0, the time; the branches below replace it for the
          // other types. Step 3 gives 0.003, which readmac reports as the abscissa of the mode
          // found.
          double value = 0.001 * k;
          if (d > 0 && (variant == Variant::kModes || variant == Variant::kReversedModes)) {
            // Mode k moves one degree of freedom of the two nodes; the other file has the modes
            // in reverse order.
            const int mode = variant == Variant::kModes ? k : kSteps - 1 - k;
            // The five modes move node 1 X, Y and Z, then node 2 X and Y: mode 3 is r = 1, c = 1,
            // as 1 * 3 + 1 - 1 = 3. Two different modes share no moving component, so their match
            // is exactly 0 and a mode with itself gives 1. "Time" and "MAG" stay 0.
            value = c >= 1 && c <= 3 && static_cast<int>(r * 3 + c - 1) == mode ? 1.0 : 0.0;
          } else if (d > 0) {
            const std::uint32_t id = layout[d - 1].ids[r];
            // For example, Node 3 Y in subcase 1 at step 4 is 300 + 20 + 4 + 1000 = 1324. Id,
            // component, step and subcase each show in the number, so a wrong result tells which
            // of them was mixed up.
            value = 100.0 * id + 10.0 * (c + 1) + k + 1000.0 * s;
          }
          // The broken file gets a full set of zeros, so its channels look like data by their
          // length. The return value below is the one sign that they are not.
          vector->Append(variant == Variant::kBroken ? 0.0 : value);
        }
      }
    }
  }
  if (variant == Variant::kTextColumns) {
    // The title is stored under request 3, and the lookup test finds it with record 3 and gets
    // "VALUENOTFOUND" for record 4.
    control.GetReaderData()->SetChannelValue(ChannelKey(0, 3, 0), "Title", "", "Sled test", 2);
    control.GetReaderData()->SetChannelValue(ChannelKey(1, 0, -1), "Unit", "", "mm", 2);
  }
  return variant == Variant::kBroken ? 2 : 0;  // a truncated file: what was read is not data
}

// Puts the fixture readers in place of the real ones for one test. The reader table and the size
// limit are shared by the whole program, so both are saved before they are changed and restored in
// TearDown.
class ResultBuiltins : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterResultBuiltins();
    ResultReaders& readers = GetResultReaders();
    // The copy must be made before the three assignments below, or TearDown would put the fixture
    // readers back as if they were the original ones.
    saved_ = readers;
    readers.identify_column = IdentifyFixture;
    readers.read[static_cast<std::size_t>(ReaderKind::kColumn)] = ReadFixture;
    readers.read[static_cast<std::size_t>(ReaderKind::kPlugin)] = ReadFixture;
    saved_limit_ = PreloadSizeLimit();
    PreloadSizeLimit() = 0;  // every read goes through the built-ins' marks
    plain_ = scratch_.Write("plain.crv", "CURVES\n");
    subcases_ = scratch_.Write("subcases.crv", "CURVES SUBCASES\n");
  }
  void TearDown() override {
    // Controls opened by the test hold names and values from the fixture readers. They are closed
    // while those readers are still installed, so that the next test does not meet them.
    CloseAllVectorFileControls();
    GetResultReaders() = saved_;
    PreloadSizeLimit() = saved_limit_;
  }

  /// `text` with $P, $S, $E, $B, $T, $U, $A and $R standing for the quoted names of the plain,
  /// subcase, entity, broken, text-column and unrecognised files and the two mode files.
  std::string X(std::string text) const {
    // Only the plain and the subcase file are written by SetUp. The other marks give a path, not a
    // file: a test that uses $E, $B, $T or $U has to write it first under exactly this name.
    const std::map<std::string, std::string> files = {{"$P", plain_},
                                                      {"$S", subcases_},
                                                      {"$E", scratch_.PathOf("entities.crv")},
                                                      {"$B", scratch_.PathOf("broken.crv")},
                                                      {"$T", scratch_.PathOf("columns.crv")},
                                                      {"$U", scratch_.PathOf("unknown.crv")},
                                                      {"$A", scratch_.PathOf("a.op2")},
                                                      {"$R", scratch_.PathOf("reversed.op2")}};
    for (const auto& [mark, file] : files) {
      // The search starts from the front again after each replacement, since a mark may occur more
      // than once. A path must therefore not contain a mark itself.
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
        text.replace(at, mark.size(), '"' + file + '"');
      }
    }
    return text;
  }

  test::ScratchDirectory scratch_;
  std::string plain_;
  std::string subcases_;

 private:
  ResultReaders saved_;
  std::uint64_t saved_limit_ = 0;
};

// The integral adds trapezoids: the second value is (110 + 220.5) / 2 * 0.001 = 0.16525, and the
// next one adds 0.001 * 221 to give 0.38625.
TEST_F(ResultBuiltins, OneExpressionReadsFiltersAndIntegratesAChannel) {
  // Node 2 Y is 220 ... 224; the two-point mean gives 110, 220.5 ... 223.5, integrated over
  // steps of 0.001.
  ExpectResults({
      {X(R"(integral(readsim($P, "", "Time", "firstrequest", "", "Time"),
                     irfilter(readsim($P, "", "Displacement", "Node 2", "", "Y"), {0.5, 0.5})))"),
       Row({0, 0.16525, 0.38625, 0.60825, 0.83125})},
  });
}

// Without positions the result has a row per channel; with one position, a row per request and a
// column per component, in the order of the component list: "{Y}{X}" gives 224 before 214.
// Position -1 is the last, and fractions are cut towards zero, so 2.9 is 2 and -0.5 is 0. A range
// running past the end names the first missing index, 5, whether it ends at 7 or at 2e9.
TEST_F(ResultBuiltins, ReadsimSelectsRequestsComponentsAndPositions) {
  scratch_.Write("columns.crv", "CURVES TEXTCOLUMNS\n");
  ExpectResults({
      {X(R"(readsim($P, "", "Displacement", "Node 1", "Node 2", "{X}{Y}"))"),
       Matrix({{110, 111, 112, 113, 114},
               {120, 121, 122, 123, 124},
               {210, 211, 212, 213, 214},
               {220, 221, 222, 223, 224}})},
      {X(R"(readsim($P, "nosubcase", "Displacement", "firstrequest", "lastrequest", "a{X}b{Y}c", 2))"),
       Matrix({{112, 122}, {212, 222}})},
      {X(R"(readsim($P, "", "Displacement", "lastrequest", "norequest", "{Y}{X}", -1, -1))"),
       Matrix({{224, 214}})},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "", "X", 2.9, 3))"), Matrix({{112, 113}})},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "", "X", -0.5))"), Matrix({{110}})},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "", "X", 3, 7, "ignored"))"),
       Fails("Index out of range. The index \"5\"is out of range.")},
      {X(R"(readsim($T, "", "Displacement", "Node 1", "", "X", 0))"), Matrix({{120}})},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "Node 2", "{X}{Y}", 0, 2e9))"),
       Fails("Index out of range. The index \"5\"is out of range.")},
  });
}

// The expected texts state the argument at fault and the nearest name there is. The end request
// has to lie at or after the start: "Node 2" to "Node 1" reports "Node 1" as not found although
// the file has it. The nearest subcase is empty because the plain file names none.
TEST_F(ResultBuiltins, ReadsimNamesWhatItDoesNotFind) {
  scratch_.Write("unknown.crv", "something else\n");
  const std::string p = plain_;
  auto of = [&](const std::string& file) { return "\"" + file + "\""; };
  ExpectResults({
      {X(R"(readsim($P, "", "Displacement", "Node 1", "Node 2"))"),
       Fails("Invalid number of arguments")},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "Node 2", ""))"),
       Fails("Component List cannot be empty")},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "Node 2", "X", "0"))"),
       Fails("Argument 7 must be scalar")},
      {X(R"(readsim($U, "", "Displacement", "Node 1", "", "X"))"),
       Fails("File not recognized \" " + scratch_.PathOf("unknown.crv") + "\"  ")},
      {X(R"(readsim("missing.crv", "", "Displacement", "Node 1", "", "X"))"),
       Fails("File \" missing.crv\" does not exists ")},
      {X(R"(readsim($P, "Load A", "Displacement", "Node 1", "", "X"))"),
       Fails("Subcase not found in Argument 2 \"Load A\"  of " + of(p) +
             " .The nearest match found is \"\"")},
      {X(R"(readsim($P, "", "Displacment", "Node 1", "", "X"))"),
       Fails("Datatype not found in Argument 3 \"Displacment\"  of " + of(p) +
             " .The nearest match found is \"Displacement\"")},
      {X(R"(readsim($P, "", "Displacement", "Node 3", "", "X"))"),
       Fails("Request not found in Argument 4 \"Node 3\" , the start request, of " + of(p) +
             " .The nearest match found is \"Node 1\"")},
      {X(R"(readsim($P, "", "Displacement", "Node 2", "Node 1", "X"))"),
       Fails("Request not found in Argument 5 \"Node 1\" ,the endrequest, of " + of(p) +
             " .The nearest match found is \"Node 1\"")},
      {X(R"(readsim($P, "", "Displacement", "Node 1", "", "{X}{Z}"))"),
       Fails("Component not found in Argument 6 \"Z\" in the component list of " + of(p) +
             " .The nearest match found is \"X\"")},
  });
}

// The reader of this file reports failure after leaving five zeros in each marked channel. readsim
// and resvector must answer with an error, and readsubcase and read with their 1, rather than hand
// out the zeros.
TEST_F(ResultBuiltins, AFailedReadIsNeverTakenForData) {
  scratch_.Write("broken.crv", "CURVES BROKEN\n");
  ExpectResults({
      {X(R"(readsim($B, "", "Displacement", "Node 1", "", "X"))"),
       Fails("No data available for channel:  0/1/0/0")},
      {X(R"(readsubcase($B, 0, 1, 0, 0))"), 1},
      {X(R"(read($B, 1, 0, 0))"), 1},
      {X(R"(resvector($B, 1, 0, -1, 0, -1, 0))"), Fails("No data available for channel:  0/1/0/0")},
  });
}

// Unlike readsim, this function wants the components in file order, trims blanks inside the
// braces, and takes both positions or neither. "Node 1" from "Load A" to "Load C" fails because
// "Load B" has nodes 2 and 3 only. "firstrequest" and "lastrequest" are found anew in each
// subcase, giving nodes 1 and 2, then 2 and 3.
TEST_F(ResultBuiltins, ReadsimsubcasesResolvesNamesInEachSubcase) {
  ExpectResults({
      // "Node 2" is the second request of the first subcase and the first of the second.
      {X(R"(readsimsubcases($S, "Load A", "Load B", "Displacement", "Node 2", "", "{X}"))"),
       Matrix({{210, 211, 212, 213, 214}, {1210, 1211, 1212, 1213, 1214}})},
      {X(R"(readsimsubcases($S, "Load A", "Load B", "Displacement", "firstrequest",
                             "lastrequest", "{ X}{Y }", 0, 4))"),
       Matrix({{110, 120}, {210, 220}, {1210, 1220}, {1310, 1320}})},
      {X(R"(readsimsubcases($S, "Load C", "", "Displacement", "lastrequest", "", "X", 0, 0))"),
       Matrix({{2210}})},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 1", "", "X", 0, 2e9))"),
       Fails("Index out of range. The index 5 is out of range.")},
      {X(R"(readsimsubcases($S, "Load A", "Load C", "Displacement", "Node 1", "", "X", 1, 1))"),
       Fails("Request not found in Argument 5  Node 1, the start request, of " + subcases_ + ".")},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 9", "", "X"))"),
       Fails("Request not found in Argument 5  Node 9, the start request, of " + subcases_ + ".")},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 1", "Node 7", "X"))"),
       Fails("Request not found in Argument 6  Node 7, the end request, of " + subcases_ + ".")},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 1", "", "{Y}{X}"))"),
       Fails("Start component must be lesser than end component.")},
      {X(R"(readsimsubcases($S, "Load A", "Load Z", "Displacement", "Node 1", "", "X"))"),
       Fails("Subcase not found in Argument 3 Load Z of " + subcases_ + ".")},
      // A file without subcases has one without a name, and no other.
      {X(R"(readsimsubcases($P, "", "", "Displacement", "Node 2", "", "X"))"),
       Matrix({{210, 211, 212, 213, 214}})},
      {X(R"(readsimsubcases($P, "nosubcase", "nosubcase", "Displacement", "Node 1", "", "Y", 1, 2))"),
       Matrix({{121, 122}})},
      {X(R"(readsimsubcases($P, "Load A", "", "Displacement", "Node 1", "", "X"))"),
       Fails("Subcase not found in Argument 2 Load A of " + plain_ + ".")},
      {X(R"(readsimsubcases($S, "", "", "Displacement", "Node 1", "", "X"))"),
       Fails("Subcase not found in Argument 2  of " + subcases_ + ".")},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 1", "", "X", 0))"),
       Fails("Invalid number of arguments, got 8. Expecting minimum 9 and maximum 9")},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 1", "", "X", "0", 1))"),
       Fails("Argument 8: type is incorrect. Expecting: SCALAR")},
      {X(R"(readsimsubcases($S, "Load A", "", "Displacement", "Node 1", "", 1))"),
       Fails("Argument 7: type is incorrect. Expecting: String")},
  });
  // An end subcase before the start one reads nothing, and that is no error.
  MathParser parser;
  EXPECT_NO_THROW(parser.Evaluate(
      X(R"(readsimsubcases($S, "Load C", "Load A", "Displacement", "Node 1", "", "X"))")));
}

// A name or index that does not exist gives the number 1, not an error; errors are kept for calls
// with the wrong shape, such as too few arguments or a file name that is a number. Callers
// therefore cannot tell a missing channel by an error. With just the data type, read gives Node 2
// Y, the last channel of that type.
TEST_F(ResultBuiltins, SingleChannelsAnswerOneForWhatIsNotThere) {
  scratch_.Write("columns.crv", "CURVES TEXTCOLUMNS\n");
  ExpectResults({
      {X(R"(readsubcase($S, "Load B", "Displacement", "Node 3", "Y"))"),
       Row({1320, 1321, 1322, 1323, 1324})},
      {X(R"(readsubcase($S, 1, 1, 0, 0))"), Row({1210, 1211, 1212, 1213, 1214})},
      // A subcase beyond the last is not there; a file without subcases has only the first.
      {X(R"(readsubcase($S, 7, 1, 0, 0))"), 1},
      {X(R"(readsubcase($S, -2, 1, 0, 0))"), 1},
      {X(R"(readsubcase($P, 3, 1, 0, 0))"), Row({110, 111, 112, 113, 114})},
      {X(R"(readsubcase($S, "Load B", "Displacement", "Node 3", "Q"))"), 1},
      {X(R"(readsubcase($S, "Load D", 1, 0, 0))"), 1},
      {X(R"(readsubcase($S, 0, 1, 0))"), 1},
      {X(R"(readsubcase($S, 0))"), Fails("Invalid number of arguments")},
      {X(R"(readsubcase(1, 0, 1))"), Fails("Filename string expected for READ function")},
      {X(R"(read($P, 1))"), Row({220, 221, 222, 223, 224})},
      {X(R"(read($P, "Displacement", "Node 2", "X"))"), Row({210, 211, 212, 213, 214})},
      {X(R"(read($P, 1, 0))"), Fails("Invalid number of arguments")},
      {X(R"(read($P, nan, 0, 0))"), 1},
      {X(R"(read($P, -1e10, 0, 0))"), 1},
      // Text columns number only the components that are not abscissas: 1 is Y, not X.
      {X(R"(read($T, 1, 0, 1))"), Row({130, 131, 132, 133, 134})},
  });
}

// A false flag drops "Time" from the list, and may be written as 0 or as "FALSE" in capitals. A
// number picks the subcase by index, cut to a whole number, while a string is a name: "2" finds
// nothing although index 2 exists. The plain file answers index 5 with its one subcase, but the
// file with three subcases gives 1 for index 3.
TEST_F(ResultBuiltins, ListsComeFromTheSubcaseAsked) {
  scratch_.Write("unknown.crv", "something else\n");
  ExpectResults({
      {X("getsubcaselist($S)"), Texts({"Load A", "Load B", "Load C"})},
      {X("getsubcaselist($U)"), 1},
      {R"(getsubcaselist("missing.crv"))", 1},
      {R"(getdatatypelist("missing.crv", 0))", 1},
      {X("getsubcaselist($S, 0)"), Fails("Invalid number of arguments")},
      {X("getdatatypelist($S, 2)"), Texts({"Time", "Velocity", "Displacement"})},
      {X(R"(getdatatypelist($S, 2.9, "FALSE"))"), Texts({"Velocity", "Displacement"})},
      {X("getdatatypelist($P, 5, 0)"), Texts({"Displacement"})},
      {X("getdatatypelist($S, 3)"), 1},
      {X("getdatatypelist($S, -1)"), 1},
      {X(R"(getdatatypelist($S, "2"))"), 1},
      {X(R"(getdatatypelist($S, 0, "no"))"),
       Fails("Argument 3 must be a flag: a number, \"true\" or \"false\"")},
      // The data type and request are looked up in subcase 2 and 1, not in subcase 0.
      {X(R"(getrequestlist($S, 2, "Displacement"))"), Texts({"Node 1", "Node 2"})},
      {X(R"(getrequestlist($S, "Load B", 1))"), Texts({"Node 2", "Node 3"})},
      {X(R"(getcomponentlist($S, 2, "Velocity", 0))"), Texts({"X", "Y"})},
      {X(R"(getcomponentlist($S, 0, 2))"), 1},
      {X(R"(getfilteredcomponentlist($S, 1, "Displacement", "Node 4"))"), 1},
      {X(R"(getrequestlist($S, 0))"), Fails("Invalid number of arguments")},
      {X(R"(getrequestlist(1, 0, 0))"),
       Fails("Filename string expected for GetRequestList function")},
      {X(R"(getrequestlist($S, {1, 2}, 0))"),
       Fails("Subcase specifier expected for GetRequestList function")},
  });
}

TEST_F(ResultBuiltins, AnIdRangeWalksTheRequestsOfTheFile) {
  scratch_.Write("entities.crv", "CURVES ENTITIES\n");
  // The counter is shared by all EntityQueries objects, so it is cleared before the reads whose
  // searches are checked below.
  EntityQueries::searches = 0;
  ExpectResults({
      {X(R"(readsim($E, "", "Displacement", "Node 5", "Node 2000000000", "X", 0))"),
       Matrix({{510}, {710}, {910}, {200000000010.0}})},
      {X(R"(readsim($E, "", "Displacement", "Node 5", "Node 9", "X", 0))"),
       Matrix({{510}, {710}, {910}})},
      {X(R"(readsim($E, "", "Displacement", "Node 9", "Node 5", "X", 0))"),
       Fails("The start request cannot be larger than the end request")},
  });
  // Two thousand million ids, and no more searches than requests.
  EXPECT_LE(EntityQueries::searches, 4u + 5u);

  VectorFileControl* control = OpenVectorFileControl(0, scratch_.PathOf("entities.crv"), 1, -1, 1);
  // Stops the test here when the file did not open, since the loop below dereferences the control.
  ASSERT_NE(control, nullptr);
  struct IdCase {
    std::string start, end;
    IdListOutcome outcome;
    std::vector<std::uint32_t> requests;
  };
  // The ends need not exist: "Node 6" to "Node 8" finds just id 7, which is request 1. An end of
  // 2147483647, the largest signed 32-bit number, is accepted, while 4294967295 fails. A number
  // followed by a letter or a blank fails as well, but an end that is no number at all, "x", makes
  // the id range not applicable.
  const IdCase cases[] = {
      {"Node 5", "Node 9", IdListOutcome::kFilled, {0, 1, 2}},
      {"Node 6", "Node 8", IdListOutcome::kFilled, {1}},
      {"-5", "7", IdListOutcome::kFilled, {0, 1}},
      {"1", "4294967295", IdListOutcome::kFailed, {}},
      {"0", "2147483647", IdListOutcome::kFilled, {0, 1, 2, 3}},
      {"12", "3", IdListOutcome::kFailed, {}},
      {"12", "x", IdListOutcome::kNotApplicable, {}},
      {"12a", "13", IdListOutcome::kFailed, {}},
      {"12 ", "13", IdListOutcome::kFailed, {}},
  };
  for (const IdCase& c : cases) {
    std::vector<std::uint32_t> requests;
    EXPECT_EQ(BuildRequestIdList(*control, 1, c.start, c.end, requests), c.outcome) << c.start;
    // The list is compared for the refused ranges too: they must leave it empty, not half filled.
    EXPECT_EQ(requests, c.requests) << c.start << " to " << c.end;
  }
}

TEST(ComponentList, SplitsBracedNames) {
  struct Case {
    std::string text;
    bool trim;
    std::vector<std::string> names;
  };
  // Text outside the braces is dropped, but a text without braces is one name as a whole. An open
  // brace that is not closed yields no name, and "{}" yields one empty name, so the two cases
  // differ for the caller. Blanks belong to the name unless trimming is asked for.
  const Case cases[] = {
      {"{X}{Y}", false, {"X", "Y"}}, {"X", false, {"X"}},       {"{X} {Y}", false, {"X", "Y"}},
      {"a{X}b", false, {"X"}},       {"{X", false, {}},         {"}{X}", false, {"X"}},
      {"{}", false, {""}},           {"{ X }", false, {" X "}}, {"{ X }{Y }", true, {"X", "Y"}},
      {" X", true, {"X"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseComponentList(c.text, c.trim), c.names) << c.text;
}

// Requests and components are given as first and last index, where -1 as the last means up to the
// end; -2 is out of range. An eighth argument of 1 reads subcase 1, where request 1 is Node 3 and
// Y at step 4 is 1324. With a further 2 after it the expected 224 is Node 2 Y of subcase 0.
TEST_F(ResultBuiltins, ResvectorReadsOnePositionOfABlock) {
  ExpectResults({
      {X("resvector($P, 1, 0, -1, 0, -1, 2)"), Matrix({{112, 122}, {212, 222}})},
      {X("resvector($S, 1, 1, 1, 1, 1, 4, 1)"), Matrix({{1324}})},
      {X("resvector($S, 1, 1, 1, 1, 1, 4, 1, 2)"), Matrix({{224}})},
      {X("resvector($P, 1, 0, -2, 0, -1, 0)"), Fails("Index out of range")},
      {X("resvector($P, 1, 0, 0, 0, 0, 5)"), Fails("Index out of range")},
      {X("resvector($P, 2, 0, 0, 0, 0, 0)"), Fails("Index out of range")},
      {X("resvector($P, 1, 0, 0, 0, 0)"), Fails("Invalid number of arguments")},
      {X(R"(resvector($P, 1, 0, 0, "0", 0, 0))"), Fails("Argument 5 must be scalar")},
      {X(R"(resvector("", 1, 0, 0, 0, 0, 0))"), Fails("Unable to read file")},
      {X(R"(resvector("missing.crv", 1, 0, 0, 0, 0, 0))"), Fails("Unable to read file")},
  });
}

TEST_F(ResultBuiltins, ValueLookups) {
  scratch_.Write("columns.crv", "CURVES TEXTCOLUMNS\n");
  scratch_.Write("unknown.crv", "something else\n");
  // One parser serves the whole list, because m and s are set by some entries and looked up by
  // name in later ones; the order of the entries matters.
  MathParser parser;
  // getvalueatindex counts from 0 along the rows, so index 4 of m is 5, and it also takes an
  // expression such as "1:4". getval2 accepts a difference of 5e-10 but not of 2e-9. In its "out
  // of range" case 3 is found at index 3, while the second vector has two values. getvalue reports
  // an unrecognised file before it looks at the record "3", which is an error for a good file.
  ExpectResults(parser,
                {
                    {X(R"(getvalue($T, "Title", 3, 0))"), "Sled test"},
                    {X(R"(getvalue($T, "Title", 4, 0))"), "VALUENOTFOUND"},
                    {X(R"(getvalue($T, 1, 0, 2, 0))"), "mm"},
                    {X(R"(getvalue($U, "Title", "3", 0))"), "FILENOTFOUND"},
                    {R"(getvalue("missing.crv", "Title", 3, 0))", "FILENOTFOUND"},
                    {X(R"(getvalue($T, "Title", "3", 0))"),
                     Fails("Record index expected for GETVALUE function")},
                    {X(R"(getvalue($T, "Title", 3))"), Fails("Invalid number of arguments")},
                    {"m = {{1, 2, 3}, {4, 5, 6}}", Matrix({{1, 2, 3}, {4, 5, 6}})},
                    {R"(getvalueatindex("m", 4))", 5},
                    {R"(getvalueatindex("m", 6))", Fails("Index out of range")},
                    {R"(getvalueatindex("m", -1))", Fails("Index out of range")},
                    {"s = 2", 2},
                    {R"(getvalueatindex("s", 0))", Fails("Variable is not of the correct type")},
                    {R"(getvalueatindex("1:4", 2))", 3},
      {R"(getvalueatindex("nosuch", 0))", Fails("Unable to find variable")},
                    {"getval2({1, 2, 3}, {10, 20, 30}, 2.0000000005)", 20},
                    {"getval2({1, 2, 3}, {10, 20, 30}, 2.000000002)", Fails("Value not found")},
                    {"getval2({1, 2, 2, 3}, {10, 20}, 3)", Fails("Value found out of range")},
                    {"getval2(1, {10}, 1)", Fails("Argument 1 must be vector")},
                });
}

// Makes 14 * 11 * 40 = 6160 calls with arguments drawn from the list below, most of which make no
// sense. The results are not checked, only that a call ends in one of two ways: a value, or an
// error with a text.
TEST_F(ResultBuiltins, SurviveAnyArgumentsWithAnAnswerOrAnError) {
  scratch_.Write("a.op2", "CURVES MODES\n");
  const std::vector<std::string> kinds = {X("$S"),
                                          X("$A"),
                                          R"("Displacement")",
                                          R"("Node 2")",
                                          R"("{X}{Y}")",
                                          R"("Eigenvector")",
                                          R"("")",
                                          "0",
                                          "1",
                                          "-1",
                                          "2.5",
                                          "1e10",
                                          "nan",
                                          "1:3",
                                          "{{1, 2}, {3, 4}}",
                                          R"({"a", "b"})",
                                          "stringarray(0.5)",
                                          "dictionary()",
                                          R"("Load B")",
                                          R"("lastrequest")"};
  const char* names[] = {"getcomponentlist", "getdatatypelist", "getfilteredcomponentlist",
                         "getrequestlist",   "getsubcaselist",  "getval2",
                         "getvalue",         "getvalueatindex", "read",
                         "readmac",          "readsim",         "readsimsubcases",
                         "readsubcase",      "resvector"};
  const test::CapturedMessages quiet;
  MathParser parser;
  // The list of arguments uses nan as a variable name, so this parser needs it set.
  parser.SetVariable(test::kNan, "nan");
  // The seed is fixed, and the standard prescribes the numbers of this generator, so a failing
  // call comes up again on the next run. Adding or moving an entry in either list changes the
  // calls that are made.
  std::mt19937 random(1);
  for (const char* name : names) {
    for (std::size_t count = 0; count <= 10; ++count) {
      for (int attempt = 0; attempt < 40; ++attempt) {
        std::string call = std::string(name) + "(";
        for (std::size_t i = 0; i < count; ++i) {
          call += (i == 0 ? "" : ", ") + kinds[random() % kinds.size()];
        }
        const bool has_value = parser.Evaluate(call + ")") != nullptr;
        // A value and an error must exclude each other: a null result without an error would fail
        // silently, and a value with an error set would be ambiguous. The call is printed so that
        // it can be repeated alone.
        ASSERT_EQ(has_value, !parser.HasError()) << call;
        ASSERT_TRUE(has_value || !parser.GetErrorMessage().empty()) << call;
      }
    }
  }
}

// Adds two files with the same five mode shapes, the second in reverse order, so mode m of one is
// mode 6 - m of the other. The base SetUp runs first to install the readers, and its TearDown
// serves this class too.
class ModeShapeComparison : public ResultBuiltins {
 protected:
  void SetUp() override {
    ResultBuiltins::SetUp();
    a_ = scratch_.Write("a.op2", "CURVES MODES\n");
    reversed_ = scratch_.Write("reversed.op2", "CURVES REVERSED MODES\n");
  }
  std::string a_;
  std::string reversed_;
};

TEST_F(ModeShapeComparison, FindsTheBestMatchingMode) {
  scratch_.Write("plain.op2", "CURVES\n");
  const std::string plain = scratch_.PathOf("plain.op2");
  ExpectResults({
      // Mode 2 of the first file is mode 4 of the second, at its abscissa 0.003.
      {X(R"(readmac($A, 1, "Eigenvector", 2, $R))"), Row({0.003, 1, 4})},
      {X(R"(readmac($A, 1.9, "Eigenvector", 2.7, $A, 3))"), Row({0.001, 1, 2})},
      {X(R"(readmac($A, 1, "Eigenvector", 2, $R, 5, 5))"), Row({0.004, 0, 5})},
      {X(R"(readmac($A, 1, "Eigenvector", 2, $R, 9, 9))"), Row({0, 0, 1})},
      {X(R"(readmac($A, 1, "Eigenvector", 2, $R, 1, "Eigenvector", 2, 4))"), Row({0.003, 1, 4})},
      {X(R"(readmac($A, 1, "Eigenvector", 1, $R, 1, "Eigenvector"))"), Row({0.004, 1, 5})},
  });
  // Subcases count from 1 here, unlike in readsubcase. A subcase of 0 is refused at once, but 0.5
  // passes that check, is cut to 0 and then fails as index -1. Two wrong arguments are reported
  // together in one text. The extension is recognised in either case and also with more path after
  // it, as in "b.rst/model".
  ExpectResults({
      {X(R"(readmac($A, 1, "Eigenvector", 2))"),
       Fails("Invalid number of arguments.Minimum 5 arguments required.")},
      {X(R"(readmac(1, {1, 2}, "Eigenvector", 2, $R))"),
       Fails("Error:Argument1 i.e filepath must be string.\n"
             "Error:Argument2 i.e subcasename must not be empty.\n")},
      {R"(readmac("a.RST", 1, "Eigenvector", 2, "b.rst/model"))",
       Fails("readmac function does not support File b.rst/model")},
      {X(R"(readmac("a.RST", 1, "Eigenvector", 2, $R))"),
       Fails("readmac function does not support File a.RST\n")},
      {X(R"(readmac($A, 0, "Eigenvector", 2, $R))"),
       Fails("Subcase1 index must be greater than 0")},
      {X(R"(readmac($A, 1, "Eigenvector", 0.5, $R))"), Fails("moderef must be greater than 0")},
      {X(R"(readmac($A, 1, "Eigenvector", 9, $R))"),
       Fails("Number of modes in file " + a_ + " are less than moderef.\n")},
      {X(R"(readmac($A, 0.5, "Eigenvector", 1, $R))"),
       Fails("Error:Subcase index -1 not found in the file " + a_)},
      {X(R"(readmac($A, 1, "Modes", 1, $R))"), Fails("Datatype Modes not found in file " + a_)},
      {X(R"(readmac($A, "x", "Eigenvector", 1, $R, 1, "Eigenvector", 3))"),
       Fails("Both argument 6 i.e subcase2 must be scalar and argument 7 i.e datatype2 must be "
             "string and argument 8 i.e mode_end must be scalar.")},
      {X(R"(readmac($A, 1, "Eigenvector", 1, $R, 1, 2, 3, 4, 5))"),
       Fails("Wrong number of arguments.Number of arguments can not be more than 9.")},
      {X(R"(readmac($A, 1, "Eigenvector", 1, ")" + plain + R"(", 1, "Displacement"))"),
       Fails("The Datatype \"Displacement\" does not have all components \"Time,X,Y,Z,MAG\".\n"
             "Please check if you are using correct datatype")},
  });
}

TEST_F(ModeShapeComparison, ATraceThatCannotBeWrittenIsToldAndTheResultStands) {
  // Static so that the callback below can reach it without a capture. It outlives the test, hence
  // the clear that follows.
  static std::vector<std::string> warnings;
  warnings.clear();
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 1) warnings.push_back(text);
  });
  // A folder that is not there; and a device that takes no byte.
  const std::string missing = scratch_.PathOf("none/mac.log");
  // The two names fail at different moments: the missing folder when the file is opened, and
  // /dev/full, a Linux device, when bytes are written to it. The second case shows that a write
  // error is noticed as well.
  for (const std::string& log : {missing, std::string("/dev/full")}) {
    SCOPED_TRACE(log);
    warnings.clear();
    const test::ScopedVariable trace("MAC_LOG", log);
    MathParser parser;
    EXPECT_TRUE(parser.Evaluate(X(R"(readmac($A, 1, "Eigenvector", 2, $R))")));
    // A single warning is expected for each evaluation, however many lines the trace would have
    // had. The assertion also guards the accesses to warnings[0] below.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("The trace file \"" + log + "\" that MAC_LOG names"),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find(log == missing ? "cannot be opened (No such file or directory)"
                                              : "(No space left on device)"),
              std::string::npos)
        << warnings[0];
  }
  // The callback is global, so the one found at the start is put back for the tests that follow.
  SetMessageCallback(previous);
}

TEST_F(ModeShapeComparison, TheTraceEndsWithTheErrorAndInputFromFilesWritesNone) {
  const std::string log = scratch_.PathOf("mac.log");
  const test::ScopedVariable trace("MAC_LOG", log);
  {
    MathParser parser;
    // The files have five modes, so mode 9 fails after the trace has been started; the trace must
    // still hold both its first line and the error.
    EXPECT_FALSE(parser.Evaluate(X(R"(readmac($A, 1, "Eigenvector", 9, $R))")));
    const std::string text = test::ReadFile(log);
    EXPECT_TRUE(text.starts_with("Number of arguments passed to the function are 5\n")) << text;
    EXPECT_TRUE(
        text.ends_with("Error:Number of nodes in file1 " + a_ + " are less than moderef 9."))
        << text;
  }
  {
    MathParser parser;
    EXPECT_TRUE(parser.Evaluate(X(R"(readmac($A, 1, "Eigenvector", 2, $R))")));
    const std::string text = test::ReadFile(log);
    // The trace counts modes from 0: index 3 here is the mode that readmac returns as 4, with the
    // same abscissa 0.003.
    EXPECT_NE(text.find("Max Mac Val : 1.000000 at index : 3 freq val : 0.003000\n"),
              std::string::npos)
        << text;
  }
  // The trace of the evaluations above must be gone, or the check for an absent file at the end
  // would find that one.
  std::remove(log.c_str());
  {
    // Unsets the variable for this block, so that the outcome does not depend on the environment
    // in which the tests are run.
    const test::ScopedVariable trusted("QRN_TRUST_INPUT", std::nullopt);
    const UntrustedInputScope from_a_file;
    MathParser parser;
    EXPECT_TRUE(parser.Evaluate(X(R"(readmac($A, 1, "Eigenvector", 2, $R))")));
    // MAC_LOG is still set at this point. The evaluation inside the scope has to succeed and leave
    // no file, so the trace is dropped without turning into an error.
    EXPECT_FALSE(std::filesystem::exists(log)) << "a trace was written";
  }
}

}  // namespace
}  // namespace quarion::results
