#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "expr/functions/trust.hpp"
#include "quarion/host.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/platform/file_system.hpp"
#include "support/environment.hpp"
#include "support/reader_notifications.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

/// A column reader for files whose lines are "x y": one data type "Time" and one "Value".
/// A line "fail" makes the read fail after it has stored the values before it.
int IdentifyTwoColumns(VectorFileControl& control) {
  if (control.fileHead[0] < '0' || control.fileHead[0] > '9') return 1;
  control.dataTypeCount = 2;
  control.dataTypeNames = {"Time", "Value"};
  control.requestNames = {{"t"}, {"curve"}};
  control.componentNames = {{"Time"}, {"Y"}};
  control.requestCounts = {1, 1};
  control.componentCounts = {1, 1};
  control.abscissaDataType = 0;
  return 0;
}

int ReadTwoColumns(VectorFileControl& control) {
  std::FILE* file = std::fopen(control.fileName.c_str(), "r");
  if (file == nullptr) return 2;
  DataVector* x = control.IsMarked(0, 0, 0) ? control.GetOrCreateDataVector(0, 0, 0, 8) : nullptr;
  DataVector* y = control.IsMarked(1, 0, 0) ? control.GetOrCreateDataVector(1, 0, 0, 8) : nullptr;
  for (DataVector* v : {x, y}) {
    if (v != nullptr) v->ResizeZero(0);
  }
  char line[128];
  int status = 0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    double a = 0, b = 0;
    if (std::sscanf(line, "%lf %lf", &a, &b) != 2) {
      status = 2;
      break;
    }
    if (x != nullptr) x->Append(a);
    if (y != nullptr) y->Append(b);
  }
  std::fclose(file);
  return status;
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    ResultReaders& readers = GetResultReaders();
    saved_ = readers;
    readers.identify_column = IdentifyTwoColumns;
    readers.read[static_cast<std::size_t>(ReaderKind::kColumn)] = ReadTwoColumns;
  }
  void TearDown() override {
    CloseAllVectorFileControls();
    GetResultReaders() = saved_;
    SetReaderExtensionGate(nullptr);
    PreloadSizeLimit() = 2000000000;
  }

  test::ScratchDirectory scratch_;
  ResultReaders saved_;
};

TEST_F(Registry, OneObjectPerFileAndSubcaseWithCaseKept) {
  // A file bigger than the preload limit is read only when asked.
  PreloadSizeLimit() = 0;
  const std::string lower = scratch_.Write("a.csv", "0 1\n1 2\n");
  const std::string upper = scratch_.Write("A.csv", "0 5\n1 6\n");
  VectorFileControl* a = OpenVectorFileControl(0, lower, 1, -1, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->readerKind, ReaderKind::kColumn);
  std::string doubled = lower;
  doubled.insert(doubled.rfind('/'), "/");
  EXPECT_EQ(OpenVectorFileControl(0, doubled, 1, -1, 1), a);
  EXPECT_NE(OpenVectorFileControl(1, lower, 1, -1, 1), a);
  EXPECT_NE(OpenVectorFileControl(0, lower, 2, -1, 1), a);
  VectorFileControl* b = OpenVectorFileControl(0, upper, 1, -1, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(*ReadCurveValues(upper, 0, 1, 0, 0), (std::vector<double>{5, 6}));
  EXPECT_EQ(*ReadCurveValues(lower, 0, 1, 0, 0), (std::vector<double>{1, 2}));
  EXPECT_EQ(FindOpenVectorFileControl(0, lower, 1, -1, 1), a);
}

TEST_F(Registry, ARewrittenFileGetsANewObjectAndTheOldOneStays) {
  PreloadSizeLimit() = 0;  // read on demand
  const std::string file = scratch_.Write("r.csv", "0 1\n1 2\n");
  VectorFileControl* first = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(first, nullptr);
  scratch_.Write("r.csv", "0 1\n1 2\n2 3\n");
  VectorFileControl* second = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->fileName, file);  // retired, not deleted
  EXPECT_EQ(*ReadCurveValues(file, 0, 1, 0, 0), (std::vector<double>{1, 2, 3}));
}

TEST_F(Registry, AFreshRewriteOfTheSameSizeAndTimeIsToldByItsHead) {
  PreloadSizeLimit() = 0;
  const std::string file = scratch_.Write("h.csv", "0 1\n1 2\n");
  const auto written = std::filesystem::last_write_time(file);
  VectorFileControl* first = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(OpenVectorFileControl(0, file, 1, -1, 1), first);  // the same head
  scratch_.Write("h.csv", "0 1\n1 9\n");
  std::filesystem::last_write_time(file, written);
  VectorFileControl* second = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(*ReadCurveValues(file, 0, 1, 0, 0), (std::vector<double>{1, 9}));
}

TEST_F(Registry, ReleasingAllOfALibraryFileClosesIt) {
  PreloadSizeLimit() = 0;
  const std::string file = scratch_.Write("lib.csv", "0 1\n");
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  control->readerKind = ReaderKind::kLibrary;
  control->ReleaseDataVectors(-1, -1, -1, true);  // deletes the object itself
  EXPECT_EQ(FindOpenVectorFileControl(0, file, 1, -1, 1), nullptr);
  EXPECT_NE(OpenVectorFileControl(0, file, 1, -1, 1), nullptr);
}

TEST_F(Registry, TheReaderLogTellsWhoClaimedTheFile) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  SetReaderLogFile(log);
  const std::string file = scratch_.Write("log.csv", "0 1\n");
  ASSERT_NE(OpenVectorFileControl(0, file, 1, -1, 1), nullptr);
  SetReaderLogFile(nullptr);
  std::rewind(log);
  std::string text;
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) text += static_cast<char>(c);
  std::fclose(log);
  EXPECT_NE(text.find(std::string(60, '=') + "\nIdentifying file:    " + file + "\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n>>>>>>>> TRY { Internal column reader }\n"), std::string::npos);
  EXPECT_NE(text.find("   Internal column reader\n"), std::string::npos);
  EXPECT_NE(text.find("File identified:     " + file + "\n"), std::string::npos);
}

TEST_F(Registry, TemporaryFilesGoWithTheirObject) {
  const std::string data = scratch_.Write("x1/a.dat", "1");
  const std::string kept = scratch_.Write("x2/b.dat", "2");
  const std::string result = scratch_.Write("run/R.xml", "3");
  const std::string metadata = scratch_.Write("run/r.xml", "4");  // another file on this system
  {
    VectorFileControl control(0);
    control.fileName = result;
    control.xmlMetaDataFileName = metadata;
    control.temporaryFiles = {data, scratch_.PathOf("x2")};
  }
  EXPECT_FALSE(PathExists(data));
  EXPECT_FALSE(PathExists(scratch_.PathOf("x1")));  // emptied, so removed
  EXPECT_TRUE(PathExists(kept));                    // a folder that is not empty stays
  EXPECT_FALSE(PathExists(metadata));
  EXPECT_TRUE(PathExists(result));
}

TEST_F(Registry, MissingEmptyAndUnknownFiles) {
  VectorFileControl* missing = OpenVectorFileControl(0, scratch_.PathOf("none.csv"), 1, -1, 1);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->readerKind, ReaderKind::kUnexamined);
  EXPECT_EQ(OpenVectorFileControl(0, scratch_.PathOf("none.csv"), 1, -1, 1), missing);
  EXPECT_EQ(OpenVectorFileControl(0, scratch_.Write("e.csv", ""), 1, -1, 1)->readerKind,
            ReaderKind::kUnexamined);
  EXPECT_EQ(OpenVectorFileControl(0, scratch_.path(), 1, -1, 1)->readerKind,
            ReaderKind::kUnexamined);
  const std::string text = scratch_.Write("words.txt", "no numbers here\n");
  EXPECT_EQ(OpenVectorFileControl(0, text, 1, -1, 1), nullptr);
  EXPECT_EQ(OpenVectorFileControl(0, text, 1, -1, 1), nullptr);  // remembered
  EXPECT_EQ(OpenVectorFileControl(0, "", 1, -1, 1), nullptr);
}

TEST_F(Registry, BinaryFilesSkipTheColumnReader) {
  struct Case {
    std::size_t zeros;
    bool with_control_byte;
    int code;
  };
  for (const Case& c : {Case{51, false, 0}, Case{52, false, 1}, Case{51, true, 1}}) {
    std::string bytes = "1 2\n";
    bytes.append(c.zeros, '\0');
    if (c.with_control_byte) bytes += '\x01';
    bytes.resize(512, ' ');
    VectorFileControl control(0);
    EXPECT_EQ(IdentifyResultFile(control, scratch_.Write("b.dat", bytes)), c.code) << c.zeros;
  }
  VectorFileControl control(0);
  EXPECT_EQ(IdentifyResultFile(control, ""), 1);
  EXPECT_EQ(control.readerKind, ReaderKind::kNone);
}

TEST_F(Registry, BuiltInReadersNeedNoGateAndReadersThatRunCodeDo) {
  int punch_calls = 0, code_runs = 0;
  GetResultReaders().parse_punch = [&punch_calls](VectorFileControl& control) {
    ++punch_calls;
    return IdentifyTwoColumns(control) == 0 ? 1 : 1;  // declines after a look
  };
  GetResultReaders().identify_binary_plot = [](VectorFileControl& control) {
    control.dataTypeCount = 1;
    control.dataTypeNames = {"#Frequency"};
    control.componentNames = {{"F"}};
    control.requestNames = {{"f"}};
    control.requestCounts = {1};
    control.componentCounts = {1};
    return 0;
  };
  GetResultReaders().try_plugins = [&code_runs](VectorFileControl&, ResultReaders::Group,
                                                const std::string&, bool,
                                                const std::set<std::string>&) {
    ++code_runs;
    return -1;
  };
  GetResultReaders().set_up_python = [&code_runs](VectorFileControl&) {
    ++code_runs;
    return 1;
  };
  const std::string plot =
      scratch_.Write("p.out", std::string("GYROS TRACE BINARY - v1.0") + std::string(600, '\0'));
  const std::string punch = scratch_.Write("p.txt", "$DISPLACEMENTS\n");
  // Every attempt is told to the host; done only when the reader succeeded.
  using ::testing::ElementsAre;
  std::optional<test::RecordedReaderNotes> recorded(std::in_place);
  std::vector<std::string>& notes = test::RecordedReaderNotes::Notes();
  VectorFileControl closed(0);
  ASSERT_EQ(IdentifyResultFile(closed, plot), 0);
  EXPECT_EQ(closed.readerKind, ReaderKind::kBinaryPlot);
  EXPECT_EQ(closed.abscissaDataType, 0u);
  EXPECT_STREQ(closed.GetDataTypeName(0), "Frequency");
  EXPECT_THAT(
      notes, ElementsAre("+Internal Gyrotracer binary reader", "-Internal Gyrotracer binary reader",
                         "=Internal Gyrotracer binary reader"));
  notes.clear();
  VectorFileControl text(0);
  EXPECT_EQ(IdentifyResultFile(text, punch), 1);  // the punch reader declined, then columns
  EXPECT_EQ(punch_calls, 1);
  EXPECT_THAT(notes, ElementsAre("+Internal NASTRAN reader", "-Internal NASTRAN reader",
                                 "+Internal column reader", "-Internal column reader"));
  recorded.reset();
  EXPECT_EQ(code_runs, 0);  // plug-in and script readers wait for the host's gate
  SetReaderExtensionGate([] { return 1; });
  VectorFileControl open(0);
  EXPECT_EQ(IdentifyResultFile(open, punch), 1);
  EXPECT_GT(code_runs, 0);
}

TEST_F(Registry, AFailedReadLeavesNoPartialChannel) {
  const std::string file = scratch_.Write("bad.csv", "0 1\n1 2\nfail\n");
  PreloadSizeLimit() = 0;
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  control->MarkRange(1, 0, 0);
  EXPECT_EQ(control->ReadResultData(), 2);
  EXPECT_EQ(control->GetDataVector(1, 0, 0), nullptr);
  EXPECT_FALSE(control->HasAnyMarks());
  EXPECT_FALSE(ReadCurveValues(file, 0, 1, 0, 0).has_value());
}

TEST_F(Registry, APreloadThatFailsKeepsNothing) {
  const std::string file = scratch_.Write("bad2.csv", "0 1\nfail\n");
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetDataVector(0, 0, 0), nullptr);
  EXPECT_EQ(control->GetDataVector(1, 0, 0), nullptr);
  const std::string good = scratch_.Write("good.csv", "0 1\n1 4\n");
  VectorFileControl* preloaded = OpenVectorFileControl(0, good, 1, -1, 1);
  ASSERT_NE(preloaded->GetDataVector(1, 0, 0), nullptr);
  EXPECT_EQ(preloaded->GetDataVector(1, 0, 0)->Size(), 2u);
}

TEST_F(Registry, FetchByNamesAndAbscissa) {
  const std::string file = scratch_.Write("c.csv", "0 3\n2 4\n");
  EXPECT_EQ(*ReadCurveValuesByName(file, 0, "Value", "curve", "Y"), (std::vector<double>{3, 4}));
  EXPECT_EQ(*ReadCurveValuesByName(file, 0, "Time", "", ""), (std::vector<double>{0, 2}));
  EXPECT_FALSE(ReadCurveValuesByName(file, 0, "Value", "curv", "Y").has_value());
  EXPECT_FALSE(ReadCurveValues(file, 0, -6, 0, 0).has_value());
  EXPECT_FALSE(ReadCurveValues(file, 0, 3, -5, 0).has_value());
  EXPECT_FALSE(ReadCurveValues(file, 0, 1, 1, 0).has_value());
}

TEST_F(Registry, ExternalReaderLists) {
  const std::string program = scratch_.Write("reader", "#!/bin/sh\n");
  RegisterExternalReader(program, "", "*.out,.res", "ascii", "", false);
  RegisterExternalReader(program, "", "", "ascii", "", false);
  RegisterExternalReader(program, "", "", "generic", "", false);
  RegisterExternalReader(scratch_.PathOf("absent"), "", "", "generic", "", false);
  EXPECT_EQ(GetExternalReaders(ExternalReaderList::kAscii).size(), 1u);
  EXPECT_EQ(GetExternalReaders(ExternalReaderList::kGeneric).size(), 1u);
  UnregisterExternalReader(program, "ALL");
  EXPECT_TRUE(GetExternalReaders(ExternalReaderList::kAscii).empty());
  EXPECT_TRUE(GetExternalReaders(ExternalReaderList::kGeneric).empty());
}

TEST_F(Registry, SettingsAndNames) {
  {
    test::ScopedVariable unset("ZBF_READER_TARGET_VERSION", std::nullopt);
    EXPECT_DOUBLE_EQ(GetReaderTargetVersion(), 22.1);
    // What the process lacks, the readers ask of the host's secondary getter.
    EnvironmentHooks& hooks = GetEnvironmentHooks();
    const EnvironmentHooks original = hooks;
    hooks.secondary = [](const std::string& name) -> std::optional<std::string> {
      return name == "ZBF_READER_TARGET_VERSION" ? "19.0" : "";
    };
    EXPECT_DOUBLE_EQ(GetReaderTargetVersion(), 19.0);
    hooks = original;
  }
  EXPECT_EQ(MakeVectorFileKey(0, "C:\\Run\\\\A.csv", 0, 1, -1, 1), "0:C:/Run/A.csv:0:1:-1:1");
  EXPECT_EQ(SolverCodeFromName("nastran"), 9u);
  EXPECT_EQ(SolverCodeFromName("Other"), 15u);
  EXPECT_EQ(ReaderLogFileName("d:/runs/a\\b.csv"), "d:/runs/a\\b.csv");
}

}  // namespace
}  // namespace quarion::results

#include "expr/template/extensions.hpp"

namespace quarion::results {
namespace {

TEST_F(Registry, TheTemplateStatementRegistersExistingPrograms) {
  const auto& service = templates::GetTemplateExtensions().register_external_reader;
  ASSERT_TRUE(service);
  const std::string program = scratch_.Write("tool", "#!/bin/sh\n");
  {
    const UntrustedInputScope untrusted;  // a deck may not name a program to run
    service(program);
  }
  EXPECT_EQ(GetExternalReaders(ExternalReaderList::kGeneric).size(), 0u);
  service(program);
  service(scratch_.PathOf("missing"));
  ASSERT_EQ(GetExternalReaders(ExternalReaderList::kGeneric).size(), 1u);
  EXPECT_EQ(GetExternalReaders(ExternalReaderList::kGeneric)[0].program, program);
  UnregisterExternalReader(program, "generic");
}

}  // namespace
}  // namespace quarion::results
