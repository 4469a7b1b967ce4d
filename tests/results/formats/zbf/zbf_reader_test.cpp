/*
 * Drives the ZBF reader from end to end: a stream is built in memory, written to a scratch file or
 * sent through a pipe by a small reader program, opened through the registry and compared with the
 * fixture curves. ZbfReader holds the shared set-up; ReaderPrograms adds the registered program
 * and reads the log it leaves, and ComputedChannels adds components that are calculated from
 * others. Opening yields the table of contents, and MarkRange followed by ReadResultData fetches
 * single channels. Installed readers, open controls, the gate, callbacks and hooks are global, so
 * whatever a test changes has to be put back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "quarion/host.hpp"
#include "quarion/math_function.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"
#include "runtime/platform/file_system.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"
#include "zbf_writer.hpp"

namespace quarion::results {
namespace {

using test::DisplacementFile;
using test::WriteZbf;
using test::ZbfFile;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ZbfReader : public ::testing::Test {
 protected:
  // The host's gate stays closed: ZBF streams in files need none.
  void SetUp() override { InstallZbfReader(); }
  // Controls and the gate outlive a test object, so both are reset here; otherwise the next test
  // could meet files or permissions of this one.
  void TearDown() override {
    CloseAllVectorFileControls();
    SetReaderExtensionGate(nullptr);
  }

  std::string Write(const std::string& name, const ZbfFile& file) {
    return scratch_.Write(name, WriteZbf(file));
  }

  // Finds the channel by its names and returns its values, or nullopt if the file, the channel or
  // its data cannot be read. Tests of damaged files rely on nullopt, as an empty or partial curve
  // would be a wrong answer.
  static std::optional<std::vector<double>> Read(const std::string& path, const char* data_type,
                                                 const char* request, const char* component,
                                                 std::uint32_t subcase = 0) {
    return ReadCurveValuesByName(path, subcase, data_type, request, component);
  }

  quarion::test::ScratchDirectory scratch_;
};

// Y of the second request: the fixture value is 100 times the request plus 10 times the component
// plus the step, all but the step counted from 1, so 200 + 20 + 0 to 4.
const std::vector<double> kNode2Y = {220, 221, 222, 223, 224};

TEST_F(ZbfReader, ReadsTheSameCurvesFromEveryVersionByteOrderAndCompression) {
  struct Case {
    const char* version;
    bool swapped;
    std::uint32_t compression;
  };
  // The versions run from 2.5 to 14.0 and mix both byte orders with uncompressed and compressed
  // streams, so each stage of the format is met in more than one combination.
  const Case cases[] = {{"2.5", false, 0},  {"2.5", true, 0},   {"3.0", false, 0},
                        {"3.2", true, 0},   {"7.0", false, 0},  {"8.1", true, 0},
                        {"9.0", false, 6},  {"10.0", true, 6},  {"11.0", false, 0},
                        {"11.03", true, 9}, {"12.1", false, 6}, {"14.0", true, 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.swapped ? " swapped" : "") +
                 (c.compression != 0 ? " compressed" : ""));
    ZbfFile file = DisplacementFile(c.version);
    file.swapped = c.swapped;
    file.compression = c.compression;
    // Every case gets its own file name, so no case can be answered by a control that was opened
    // for another.
    const std::string path = Write("curves" + std::to_string(n++) + ".zbf", file);
    EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), kNode2Y);
    EXPECT_THAT(*Read(path, "Displacement", "Node 1", "X"), ElementsAre(110, 111, 112, 113, 114));
    EXPECT_THAT(*Read(path, "Time", "Time", "Time"), ElementsAre(0, 0.001, 0.002, 0.003, 0.004));
    // The last three arguments are the read window: first point, last point and step. Points count
    // from 1, and -1 stands for no upper end, so this is the whole curve.
    VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->readerKind, ReaderKind::kStream);
    EXPECT_EQ(control->GetReaderData()->GetReaderName(), "Internal ZBF reader");
    EXPECT_EQ(control->abscissaDataType, 0u);
  }
}

TEST_F(ZbfReader, KeepsChannelValuesAndLearnsAnOldByteOrderFromThem) {
  // A 3.0 stream has no magic number: a record count of 65536 or more tells the other order.
  for (const char* version : {"3.0", "11.0"}) {
    SCOPED_TRACE(version);
    ZbfFile file = DisplacementFile(version);
    file.swapped = true;
    // The value gives the stream a count that is not zero, and zero would read the same in both
    // byte orders. A count of 1 read in the wrong order is 16,777,216, far above the limit of
    // 65536.
    file.recordValues = {{1, 0, -1, "mass", "Mass", "2.5"}};
    if (std::string(version) == "11.0") file.channelValues = {{1, 1, 0, "peak", "Peak", "7"}};
    const std::string path = Write(std::string("values") + version + ".zbf", file);
    EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), kNode2Y);
    VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
    ASSERT_NE(control, nullptr);
    ReaderDataBase* data = control->GetReaderData();
    // The value was written with component -1, for the whole request, so it also answers for
    // component 1.
    const ChannelValue* mass = data->GetChannelValue(ChannelKey(1, 0, 1), 0);
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->value, "2.5");
    if (std::string(version) == "11.0") {
      ASSERT_NE(data->FindChannelValue(ChannelKey(1, 1, 0), "peak"), nullptr);
      EXPECT_EQ(data->FindChannelValue(ChannelKey(1, 1, 0), "peak")->label, "Peak");
    }
  }
}

TEST_F(ZbfReader, StoresEveryValueTypeOfTheFormat) {
  struct Case {
    std::int32_t width;
    bool floats;
    std::vector<double> values;
  };
  // One-byte values are unsigned (255 stays 255), while two-byte and four-byte integers keep their
  // sign. The four-byte floats are numbers that single precision holds exactly, so they can be
  // compared without a tolerance.
  const Case cases[] = {{1, false, {0, 7, 255}},
                        {2, false, {-1, 32767, -32768}},
                        {4, false, {-2147483647.0, 5, 2147483647.0}},
                        {4, true, {0.5, -1.25, 1048576}},
                        {8, true, {1e-300, -2.5, 1e300}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ZbfFile file = DisplacementFile("11.0");
    file.dataTypes[1].width = c.width;
    file.dataTypes[1].floats = c.floats;
    // Only X of node 1 is replaced. The other displacement values stay at most 224 and so still
    // fit into the narrowest width of one byte.
    file.dataTypes[1].values[0][0] = c.values;
    const std::string path = Write("types" + std::to_string(n++) + ".zbf", file);
    EXPECT_EQ(Read(path, "Displacement", "Node 1", "X"), c.values);
  }
}

TEST_F(ZbfReader, NeverYieldsValuesFromATruncatedOrCorruptStream) {
  ZbfFile file = DisplacementFile("11.0");
  file.compression = 6;
  const std::string whole = WriteZbf(file);
  // The whole stream has to read correctly first, or the loops below would pass for the wrong
  // reason.
  ASSERT_EQ(Read(scratch_.Write("whole.zbf", whole), "Displacement", "Node 2", "Y"), kNode2Y);
  // Every proper prefix is tried, even one that lacks only the last byte. The curve asked for
  // comes last in the fixture, and a cut behind it must still fail.
  for (std::size_t size = 1; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    const std::string path =
        scratch_.Write("cut" + std::to_string(size) + ".zbf", whole.substr(0, size));
    EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), std::nullopt);
  }
  // A changed byte inside the last compressed block fails rather than give other numbers.
  const std::size_t last_block = whole.rfind("\x78\x9c");
  ASSERT_NE(last_block, std::string::npos);
  for (std::size_t at = last_block; at < whole.size() - 4; ++at) {
    std::string bad = whole;
    // XOR with a non-zero mask changes the byte whatever it was, so no round of the loop tests an
    // intact file.
    bad[at] = static_cast<char>(bad[at] ^ 0x5a);
    const std::string path = scratch_.Write("bad" + std::to_string(at) + ".zbf", bad);
    const auto values = Read(path, "Displacement", "Node 2", "Y");
    EXPECT_EQ(values, std::nullopt) << at;
  }
}

TEST_F(ZbfReader, RefusesBadHeadersAndRecords) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
  };
  // The head takes 64 bytes. Behind it come the compression word (4 bytes), the magic number (2
  // bytes) and the first record tag, at offsets 64, 68 and 70. The version text stands at offset
  // 30 inside the head.
  const std::size_t after_head = 64;
  const Case cases[] = {
      {"failed writer", [](std::string& s) { s.replace(30, 6, "FAILED"); }},
      {"version 15", [](std::string& s) { s.replace(30, 4, "15.0"); }},
      {"version 1", [](std::string& s) { s.replace(30, 4, "1.00"); }},
      {"compression word", [&](std::string& s) { s[after_head] = 10; }},
      {"magic number", [&](std::string& s) { s[after_head + 4] = 0x11; }},
      {"record tag", [&](std::string& s) { s.replace(after_head + 6, 4, "JUNK"); }},
      {"head text", [](std::string& s) { s[3] = 'X'; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh valid stream and overwrites bytes without changing its length,
    // so the spoiled field is the sole reason for the refusal.
    std::string bytes = WriteZbf(DisplacementFile("11.0"));
    c.spoil(bytes);
    const std::string path = scratch_.Write("refused" + std::to_string(n++) + ".zbf", bytes);
    EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), std::nullopt);
  }
}

// A file that begins as a curve stream, but is none that is read, is told as not recognised with
// the reason, as a binary plot file is: it exists, and no other reader takes it.
TEST_F(ZbfReader, AnotherVersionOrACutFileIsToldWhy) {
  // A callback without captures can reach only static storage. Level 0 is the level of errors.
  static std::vector<std::string> errors;
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 0) errors.push_back(text);
  });
  const std::string whole = WriteZbf(DisplacementFile("11.0"));
  std::string other = whole, failed = whole, kind = whole;
  // The kind stands at offset 23 with seven characters, its blank included, and the version at 30.
  // The replacements have the same length, so the rest of the head stays in place.
  other.replace(30, 4, "15.0");
  failed.replace(30, 6, "FAILED");
  kind.replace(23, 7, "WRITER ");
  const struct {
    std::string name, bytes, why;
  } cases[] = {
      {"other.zbf", other, "its version 15 is none that is read (2 to 14)"},
      {"failed.zbf", failed, "its head says that the program that wrote it failed"},
      {"kind.zbf", kind, "its head gives the kind \"WRITER\", neither READER nor HEADER"},
      {"cut.zbf", whole.substr(0, 50), "it ends inside its head of 64 bytes"},
      {"short.zbf", whole.substr(0, 100), "it is cut short or damaged behind its head"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is static and shared by the cases, and the check wants exactly one message from
    // each file.
    errors.clear();
    const std::string path = scratch_.Write(c.name, c.bytes);
    EXPECT_EQ(OpenVectorFileControl(0, path, 1, -1, 1), nullptr);
    EXPECT_THAT(errors, ElementsAre("File not recognized:  " + path + ": " + c.why));
  }
  SetMessageCallback(previous);
}

// The strings carry zero bytes, so their length of 123 is passed explicitly; without it they would
// end at the first zero. In the first file the count's four bytes are 05 00 and the letters "pl",
// which is 0x6C700005 or 1,819,279,365. In the second they are 05 00 00 00, so the reader gets
// past the points and meets the next count. Both counts have to be measured against the bytes left
// in the file.
TEST_F(ZbfReader, RefusesCountsThatTheFileCannotHold) {
  // Two files of 123 bytes: one claims a point count of 1,819,279,365, the other (with 5 points)
  // a data type without requests but with more components than its bytes could name.
  const std::string counts[] = {
      std::string("GYROTRACER EXTERNAL XY READER 11.0     ves.zbf              "
                  "\x00\x00\x00\x00\x00\x00\x00\x00\xc3\xd7"
                  "BNRY\x08\x00\x00\x00\x07\x00Unknown\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05"
                  "\x00placement\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00",
                  123),
      std::string("GYROTRACER EXTERNAL XY READER 11.0     ves.zbf              "
                  "\x00\x00\x00\x00\x00\x00\x00\x00\xc3\xd7"
                  "BNRY\x08\x00\x00\x00\x07\x00Unknown\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05"
                  "\x00\x00\x00"
                  "acement\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00",
                  123)};
  int n = 0;
  for (const std::string& bytes : counts) {
    const std::string path = scratch_.Write("counts" + std::to_string(n++) + ".zbf", bytes);
    EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), std::nullopt);
  }
}

TEST_F(ZbfReader, AnErrorHeaderClaimsTheFileWithoutData) {
  ZbfFile file;
  file.status = "ERROR";
  file.errorText = "cannot read the model";
  const std::string path = Write("error.zbf", file);
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  // An error header is still a valid stream: the file is claimed and gives a control, unlike a
  // damaged one, which gives null. The control has no reader data and no data types, so callers
  // must test for that.
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kStream);
  EXPECT_EQ(control->GetReaderData(), nullptr);
  EXPECT_EQ(control->GetNumDataTypes(), 0u);
}

TEST_F(ZbfReader, ReadsTheSubcaseAskedAndFallsBackOnTheFirst) {
  ZbfFile file = DisplacementFile("11.2");
  file.subcases = {"Load 1", ""};
  const std::string path = Write("subcases.zbf", file);
  // The writer adds 1000 to the values of the second subcase, so 220 becomes 1220 and the two
  // cannot be confused.
  EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y", 0), kNode2Y);
  EXPECT_THAT(*Read(path, "Displacement", "Node 2", "Y", 1),
              ElementsAre(1220, 1221, 1222, 1223, 1224));
  VectorFileControl* second = OpenVectorFileControl(1, path, 1, -1, 1);
  ASSERT_NE(second, nullptr);
  // The second subcase has an empty name and is given one from its number, counted from 1: index 1
  // becomes "Subcase 2".
  EXPECT_STREQ(second->GetSubcaseName(1), "Subcase 2");
  // Beyond the last subcase the whole pass starts again with the first.
  VectorFileControl* beyond = OpenVectorFileControl(2, path, 1, -1, 1);
  ASSERT_NE(beyond, nullptr);
  // Index 2 was asked for, but the control reports the subcase it really holds. Callers must read
  // the index back instead of relying on the one they passed.
  EXPECT_EQ(beyond->GetSubcaseIndex(), 0u);
  EXPECT_EQ(beyond->GetNumSubcases(), 2u);
  EXPECT_EQ(beyond->GetNumDataTypes(), 3u);  // with the appended index abscissa
}

TEST_F(ZbfReader, KeepsTheReadWindowAndAnIndexAbscissa) {
  const std::string path = Write("window.zbf", DisplacementFile("11.0"));
  // Points 2 to 4 in steps of 2 are the second and the fourth, hence 221 and 223 from 220 to 224.
  VectorFileControl* control = OpenVectorFileControl(0, path, 2, 4, 2);
  ASSERT_NE(control, nullptr);
  const std::uint32_t dt = control->FindDataType("Displacement", nullptr, nullptr, nullptr);
  control->MarkRange(dt, 1, 1);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> values;
  control->GetDataVector(dt, 1, 1)->CopyValuesTo(values);
  EXPECT_THAT(values, ElementsAre(221, 223));
  // A version from 8.02 on without a secondary abscissa gets one counting the points.
  ASSERT_NE(control->indexDataType, kNoIndex);
  control->GetDataVector(control->indexDataType, 0, 0)->CopyValuesTo(values);
  // The index abscissa counts all five points of the file and is not thinned by the read window.
  EXPECT_THAT(values, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(ZbfReader, AppendsTheSparseValuesOfAFixedStrideFile) {
  ZbfFile file = DisplacementFile("11.1");
  file.fixedStride = true;
  // The sparse value must follow directly behind 110 and 111, giving 110, 111, 112.5, and not
  // behind the filled-up stride.
  file.dataTypes[1].values[0][0] = {110, 111};  // shorter than the stride
  // The cursor starts before the first channel: code 1 moves it to data type 0, 2 to the next
  // request, 4 to the next component; bits 8, 16 and 32 set data type, request and component.
  file.sparse = {{8 | 16 | 32, 1, 1, 1, 999.0},
                 {4, 0, 0, 0, 0, false},  // component 2 does not exist: no value
                 {8 | 16 | 32, 1, 0, 0, 112.5},
                 {2, 0, 0, 0, 0, false},  // request 1 of data type 1, component 0
                 {0x10 | 0x20, 0, 7, 0, 0, false}};
  // Entry 3 gets its value here. The entry before it left the cursor at data type 1, request 0,
  // component 0, and code 2 moves it on to request 1, so 215.5 lands behind X of node 2.
  file.sparse[3].hasValue = true;
  file.sparse[3].value = 215.5;
  const std::string path = Write("sparse.zbf", file);
  EXPECT_THAT(*Read(path, "Displacement", "Node 2", "Y"),
              ElementsAre(220, 221, 222, 223, 224, 999));
  // The first entry sets all three indices to 1 and puts 999 behind Y of node 2; the third goes
  // back to request 0, component 0 for 112.5. Entries without a value only move the cursor, even
  // to a place that does not exist.
  EXPECT_THAT(*Read(path, "Displacement", "Node 1", "X"), ElementsAre(110, 111, 112.5));
  EXPECT_THAT(*Read(path, "Displacement", "Node 2", "X"),
              ElementsAre(210, 211, 212, 213, 214, 215.5));
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->subcaseText, "subcase text");
}

TEST_F(ZbfReader, OpensAReferencedFileOncePerWindow) {
  const std::string path = Write("referenced.zbf", DisplacementFile("11.0"));
  ZBFReaderPrivateDatatype data(nullptr, "");
  VectorFileControl* first = data.OpenReferencedFile(0, path, 1, -1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->readerKind, ReaderKind::kStream);
  EXPECT_EQ(first->GetDataVector(1, 0, 0), nullptr);  // never preloaded
  // The same file, subcase and window give the same control again; another step needs a control of
  // its own, since its vectors would hold other points.
  EXPECT_EQ(data.OpenReferencedFile(0, path, 1, -1, 1), first);
  VectorFileControl* stepped = data.OpenReferencedFile(0, path, 1, -1, 2);
  ASSERT_NE(stepped, nullptr);
  EXPECT_NE(stepped, first);
  EXPECT_EQ(data.OpenReferencedFile(0, "", 1, -1, 1), nullptr);
  // A missing file still yields a control, left unexamined, whereas an empty name yields null.
  EXPECT_EQ(data.OpenReferencedFile(0, scratch_.PathOf("missing.zbf"), 1, -1, 1)->readerKind,
            ReaderKind::kUnexamined);
}

TEST_F(ZbfReader, ListsChannelsWithoutValues) {
  ZbfFile file = DisplacementFile("10.0");
  // Only the first entry names a channel that exists. Request 7 and data type -1 are outside the
  // file and have to be dropped, so one empty channel remains.
  file.absent = {{1, 1, 0}, {1, 7, 0}, {-1, 0, 0}};
  const std::string path = Write("absent.zbf", file);
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->IsChannelKnownEmpty(1, 1, 0));
  EXPECT_FALSE(control->IsChannelKnownEmpty(1, 0, 0));
  EXPECT_EQ(control->emptyChannels.size(), 1u);
}

TEST_F(ZbfReader, LabelsRequestsGivenByEntityId) {
  struct Case {
    const char* entity;
    bool long_prefix;
    const char* label;
    const char* search;
  };
  // The long prefix is the entity name in the singular, the short one its first letter; parts get
  // no prefix. The search text need not match the label: "E30" finds "Element 30", because the
  // number in it decides.
  const Case cases[] = {{"Nodes", true, "Node 20", "Node 30"},
                        {"Nodes", false, "N20", "N30"},
                        {"elements", true, "Element 20", "E30"},
                        {"parts", true, "20", "part 30"},
                        {"", true, "20", "30"}};  // no entity type name: the bare id
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ZbfFile file = DisplacementFile("11.0");
    file.dataTypes[1].requestIds = {10, 20, 30};
    file.dataTypes[1].entityName = c.entity;
    file.dataTypes[1].longPrefix = c.long_prefix;
    // Three ids need three requests, so the values of the second are repeated for the third.
    file.dataTypes[1].values.push_back(file.dataTypes[1].values[1]);
    const std::string path = Write("ids" + std::to_string(n++) + ".zbf", file);
    VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetNumRequests(1), 3u);
    EXPECT_STREQ(control->GetRequestName(1, 1), c.label);
    // Ids and indices are different numbers: index 2 has id 30, and id 20 is found at index 1.
    EXPECT_EQ(control->GetRequestId(1, 2), 30u);
    EXPECT_EQ(control->FindRequestById(1, 20), 1u);
    EXPECT_EQ(control->FindRequest(1, c.search, nullptr), 2u);
    EXPECT_EQ(control->FindRequest(1, "no digits", nullptr), kNoIndex);
    EXPECT_EQ(Read(path, "Displacement", c.label, "Y"), kNode2Y);
  }
}

TEST_F(ZbfReader, AppendsTheFurtherPartsOfASet) {
  ZbfFile first = DisplacementFile("11.0");
  ZbfFile third = DisplacementFile("11.0");
  // Adding 5 turns 220 to 224 into 225 to 229, so the joined curve shows both that part 3 was read
  // and that it was put behind part 1.
  for (auto& request : third.dataTypes[1].values)
    for (auto& values : request)
      for (double& value : values) value += 5;
  Write("run0001.zbf", first);
  Write("run0003.zbf", third);  // part 2 is missing; part 3 still counts
  const auto values = Read(scratch_.PathOf("run0001.zbf"), "Displacement", "Node 2", "Y");
  ASSERT_TRUE(values);
  EXPECT_THAT(*values, ElementsAre(220, 221, 222, 223, 224, 225, 226, 227, 228, 229));
}

class ReaderPrograms : public ZbfReader {
 protected:
  // The base set-up installs the ZBF reader first. The gate has to be open for a program to be
  // started, and the registration ties the program to files with the extension "res".
  void SetUp() override {
    ZbfReader::SetUp();
    SetReaderExtensionGate([] { return 1; });  // a reader program runs code of its own
    RegisterExternalReader(program_, "test program", "res", "generic", "", false);
  }
  // The registration is global like the gate, so it is withdrawn before the base class closes the
  // controls.
  void TearDown() override {
    UnregisterExternalReader(program_, "all");
    ZbfReader::TearDown();
  }
  // Each run of the program appends its command line and the ZBF_V10 setting, then one "asked"
  // line for every request or channel on its checklist. Tests count these lines to learn how often
  // it was started and for what.
  static std::vector<std::string> LogOf(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream log(quarion::test::ReadFile(path + ".log"));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  const std::string program_ = quarion::test::BuildPath("test-peers/zbf_reader_program");
};

TEST_F(ReaderPrograms, ReadTheTableOfContentsAndThenWhatIsAsked) {
  int n = 0;
  for (const std::string version : {"8.1", "11.0", "11.3 swapped compressed"}) {
    SCOPED_TRACE(version);
    // The blank in the directory name shows that the path reaches the program as one argument.
    const std::string path =
        scratch_.Write("dir with blank/model" + std::to_string(n++) + ".res", version + "\n");
    VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->readerKind, ReaderKind::kStream);
    EXPECT_EQ(control->GetReaderData()->GetReaderName(), "zbf_reader_program");
    // The opening pass of a program stores every value.
    std::vector<double> values;
    ASSERT_NE(control->GetDataVector(1, 1, 1), nullptr);
    control->GetDataVector(1, 1, 1)->CopyValuesTo(values);
    EXPECT_EQ(values, kNode2Y);
    // The opening pass has already stored the values. They are dropped here, or the read below
    // would have nothing to fetch.
    control->ReleaseDataVectors(1, -1, -1, false);
    control->MarkRange(1, 0, 1);
    ASSERT_EQ(control->ReadResultData(), 0);
    control->GetDataVector(1, 0, 1)->CopyValuesTo(values);
    EXPECT_THAT(values, ElementsAre(120, 121, 122, 123, 124));
    // Only the marked channel was asked for, so the other one released above must not come back.
    EXPECT_EQ(control->GetDataVector(1, 1, 1), nullptr);
    // Nothing left to ask: the program is not started again.
    control->MarkRange(1, 0, 1);
    ASSERT_EQ(control->ReadResultData(), 0);
    const std::vector<std::string> log = LogOf(path);
    // Two lines from the opening run, two from the data run and one channel asked for make five. A
    // third start would add more.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_THAT(log[0], ::testing::MatchesRegex(
                            "extern -pipe [0-9]+ -zwpreload -zwnotiming -subcase 0 -zwprocess "
                            "[0-9]+ -zwversion 22\\.100000 -file .*"));
    EXPECT_THAT(log[0], ::testing::EndsWith("-file " + path));
    EXPECT_EQ(log[1], "ZBF_V10=1");
    EXPECT_THAT(log[2], ::testing::StartsWith("extern -pipe "));
    EXPECT_THAT(log[2], ::testing::HasSubstr(" -checklist /"));
    // The checklist of version 8.1 marks whole requests, so its line has no component; from
    // version 10 on it names single components.
    EXPECT_EQ(log[4], version == "8.1" ? "asked 1 0" : "asked 1 0 1");
  }
}

TEST_F(ReaderPrograms, SendValuesOnlyWhenAskedAfterAHeaderStream) {
  const std::string path = scratch_.Write("header.res", "11.0 header\n");
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetNumRequests(1), 2u);
  // The table of contents is complete after the opening pass, but no value is stored. The read by
  // name below has to start the program a second time.
  EXPECT_EQ(control->GetDataVector(1, 1, 1), nullptr);
  EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), kNode2Y);
}

TEST_F(ReaderPrograms, StartAgainForTheFirstSubcaseWhenTheAskedOneIsMissing) {
  const std::string path = scratch_.Write("subcases.res", "11.2 subcases\n");
  EXPECT_THAT(*Read(path, "Displacement", "Node 2", "Y", 1),
              ElementsAre(1220, 1221, 1222, 1223, 1224));
  VectorFileControl* beyond = OpenVectorFileControl(4, path, 1, -1, 1);
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->GetSubcaseIndex(), 0u);
  const std::vector<std::string> log = LogOf(path);
  // A run without a checklist logs two lines, so the last four belong to the last two runs: first
  // subcase 4, then 0. The size is checked before the subtraction, which would wrap around on a
  // shorter log.
  ASSERT_GE(log.size(), 4u);
  EXPECT_THAT(log[log.size() - 4], ::testing::HasSubstr(" -subcase 4 "));
  EXPECT_THAT(log[log.size() - 2], ::testing::HasSubstr(" -subcase 0 "));
}

TEST_F(ReaderPrograms, AMissingProgramIsForgotten) {
  const std::string copy = scratch_.Write("gone/reader", quarion::test::ReadFile(program_));
  RegisterExternalReader(copy, "gone", "res", "generic", "", false);
  // The program is registered while it exists and deleted before its first start, so the start
  // itself is what fails.
  DeleteFileByName(copy);
  // RunExternalReader is called directly here, so the test sets the two fields it needs, the file
  // and the program, which opening through the registry would otherwise do.
  VectorFileControl control(0);
  control.fileName = scratch_.Write("model.res", "11.0\n");
  control.externalReader = copy;
  EXPECT_EQ(RunExternalReader(control), 1);
  EXPECT_EQ(control.GetReaderData(), nullptr);
  const auto& generic = GetExternalReaders(ExternalReaderList::kGeneric);
  EXPECT_TRUE(std::none_of(generic.begin(), generic.end(),
                           [&](const ExternalReaderRecord& r) { return r.program == copy; }));
  EXPECT_FALSE(generic.empty());  // the other program stays
}

TEST_F(ReaderPrograms, AProgramThatNeverAnswersTimesOutAndIsReported) {
  // The time-out is a setting of the host's as well as of the environment.
  EnvironmentHooks& hooks = GetEnvironmentHooks();
  // The hooks are one global object reached by reference, so a copy is kept to put back
  // afterwards.
  const EnvironmentHooks saved = hooks;
  hooks.secondary = [](const std::string& name) -> std::optional<std::string> {
    if (name == "QRN_BRIDGE_TIMEOUT") return "0.2";
    return std::nullopt;
  };
  static std::vector<std::string> errors;
  errors.clear();
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 0) errors.push_back(text);
  });
  VectorFileControl control(0);
  // With "hang" the program writes nothing and waits for ever, so only the time-out of 0.2 s can
  // end this run.
  control.fileName = scratch_.Write("hung.res", "11.0 hang\n");
  control.externalReader = program_;
  const int code = RunExternalReader(control);
  // Callback and hooks are restored before the checks, so a failing check cannot leave them behind
  // for other tests.
  SetMessageCallback(previous);
  hooks = saved;
  EXPECT_EQ(code, 1);
  EXPECT_EQ(control.GetReaderData(), nullptr);
  EXPECT_THAT(errors, ElementsAre("Reader program '" + program_ +
                                  "' did not answer within 0.2 s (QRN_BRIDGE_TIMEOUT)"));
}

// Adds a component that holds no values of its own but a reference, an expression over other
// channels that the reader evaluates when the component is read.
class ComputedChannels : public ZbfReader {
 protected:
  /// The fixture with a third component "Z" computed from `reference`.
  std::string WriteWithComputed(const std::string& name, const std::string& reference) {
    ZbfFile file = DisplacementFile("11.0");
    file.dataTypes[1].components.push_back("Z");
    // References run parallel to the components; an empty one marks a stored component. Every
    // request also gets an empty value list for "Z", so that the lists stay equally long.
    file.dataTypes[1].references = {"", "", reference};
    for (auto& request : file.dataTypes[1].values) request.push_back({});
    return Write(name, file);
  }
};

TEST_F(ComputedChannels, EvaluateOtherChannelsOfTheFile) {
  struct Case {
    const char* reference;
    std::vector<double> node2;
  };
  // A bare c0 means the request being read, so for node 2 the sum is 210 + 220 = 430. t1r0c0 fixes
  // data type, request and component and gives 110 * 2 = 220 from node 1. A name without a
  // component takes the first one, here X.
  const Case cases[] = {{"c0+c1", {430, 432, 434, 436, 438}},
                        {"t1r0c0*2", {220, 222, 224, 226, 228}},
                        {"Displacement:Node 1", {110, 111, 112, 113, 114}},
                        {"Displacement:Node 2:Y", {220, 221, 222, 223, 224}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const std::string path =
        WriteWithComputed("computed" + std::to_string(n++) + ".zbf", c.reference);
    EXPECT_THAT(*Read(path, "Displacement", "Node 2", "Z"), ElementsAreArray(c.node2));
    EXPECT_EQ(Read(path, "Displacement", "Node 2", "Y"), kNode2Y);
  }
}

TEST_F(ComputedChannels, ReadWhatTheyNeedInNestedReads) {
  // Only the computed channel is asked for: its input is computed in turn, from a stored one.
  ZbfFile file = DisplacementFile("11.0");
  file.dataTypes[1].components = {"X", "Y", "Z", "W"};
  // Z needs W (c3), and W needs X (c0). For the first point of node 2 that is 210, then 211, then
  // 422.
  file.dataTypes[1].references = {"", "", "c3*2", "c0+1"};
  for (auto& request : file.dataTypes[1].values) request.insert(request.end(), {{}, {}});
  const std::string path = Write("nested.zbf", file);
  // A limit of 0 keeps the opening from storing any values, so the read below has to fetch the
  // inputs itself. The limit is global and is raised again right after the opening.
  PreloadSizeLimit() = 0;
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  PreloadSizeLimit() = 2000000000;
  ASSERT_NE(control, nullptr);
  control->MarkRange(1, 1, 2);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> values;
  control->GetDataVector(1, 1, 2)->CopyValuesTo(values);
  EXPECT_THAT(values, ElementsAre(422, 424, 426, 428, 430));
  // The nested reads set marks for their inputs; none may remain, or a later read would fetch
  // channels nobody asked for.
  EXPECT_FALSE(control->HasAnyMarks());
}

TEST_F(ComputedChannels, FailWithoutSideEffectsOrEndlessRecursion) {
  const std::string marker = scratch_.PathOf("ran");
  // In request 0 this reference is the channel itself, which is why the check below reads "Z" of
  // node 1. 4294967296 is 2 to the power of 32 and would become c0 if it were cut to 32 bits,
  // giving X instead of a failure.
  const std::string cases[] = {"t1r0c2+1",     // itself
                               "c5",           // no such component
                               "c4294967296",  // nor one past 32 bits
                               "system(\"touch " + marker + "\")",
                               "fopen(\"" + marker + "\", \"w\")"};
  int n = 0;
  for (const std::string& reference : cases) {
    SCOPED_TRACE(reference);
    const std::string path = WriteWithComputed("failing" + std::to_string(n++) + ".zbf", reference);
    EXPECT_EQ(Read(path, "Displacement", "Node 1", "Z"), std::nullopt);
    // A failed reference costs only its own channel; the stored ones of the same request still
    // read.
    EXPECT_EQ(Read(path, "Displacement", "Node 1", "X"),
              (std::vector<double>{110, 111, 112, 113, 114}));
    // Either call would have created the marker file, so its absence shows that the expression was
    // refused and not run.
    EXPECT_FALSE(GetFileStatus(marker).has_value());
  }
}

}  // namespace
}  // namespace quarion::results
