/*
 * Tests the Python reader with a package from the tests' data folder. The suite registers the
 * *.pyr pattern once; before each test the reader is installed, the gate opened and the data
 * folder put on the interpreter's path. The tests then read curves, try a file name made of Python
 * syntax and use the call-backs outside a read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "expr/bridges/python_bridge.hpp"
#include "quarion/host.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/libraries/python_reader.hpp"
#include "runtime/platform/file_system.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"
#include "fixture_curves.hpp"

// The interpreter keeps memory until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpython\n"; }

namespace quarion::results {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PythonReader : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetInstallationInfo({{test::BuildPath("")}});
    RegisterPythonResultReader("*.pyr");
  }
  void SetUp() override {
    InstallPythonReader();
    SetReaderExtensionGate([] { return 1; });
    python_ = GetPythonInterpreter();
    ASSERT_NE(python_, nullptr);
    // PythonTextLiteral turns the path into a Python literal, so it need not be quoted by hand.
    // Position 0 makes Python look in the data folder first.
    ASSERT_TRUE(python_->Execute("import os, sys\nsys.path.insert(0, " +
                                 PythonTextLiteral(test::SourcePath("tests/results/plugins/"
                                                                    "libraries/data")) +
                                 ")\n"));
  }
  void TearDown() override {
    CloseAllVectorFileControls();
    SetReaderExtensionGate(nullptr);
  }

  PythonInterpreter* python_ = nullptr;
  test::ScratchDirectory scratch_;
};

TEST_F(PythonReader, ReadsTheFixtureCurvesThroughThePackage) {
  const std::string path = scratch_.Write("curves.pyr", "PYREADER\n");
  ExpectFixtureCurves(path);
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kPython);
  EXPECT_EQ(control->GetNumSubcases(), 0u);  // one unnamed subcase
  EXPECT_EQ(control->abscissaDataType, 0u);
  EXPECT_EQ(control->GetReaderData()->GetReaderName(), "FixtureReader");
  // Emptiness is known per channel: component 0 is empty for request 1 but not for request 0.
  EXPECT_TRUE(control->IsChannelKnownEmpty(1, 1, 0));
  EXPECT_FALSE(control->IsChannelKnownEmpty(1, 0, 0));
  EXPECT_EQ(ReadCurveValuesByName(scratch_.Write("other.pyr", "NOT MINE\n"), 0, "Displacement",
                                  "Node 2", "Y"),
            std::nullopt);
}

TEST_F(PythonReader, TakesAFileNameAsTextAndNeverAsCode) {
  const std::string marker = "injected-by-file-name";
  // The quotes and the line break would end a Python string early. Pasted into a script unquoted,
  // the rest would run and make a folder named by the marker.
  const std::string name =
      "a\" + __import__(\"os\").mkdir(\"" + marker + "\") + \"\n'.pyr";
  const std::string path = scratch_.Write(name, "PYREADER\n");
  EXPECT_EQ(ReadCurveValuesByName(path, 0, "Displacement", "Node 1", "X"),
            (std::vector<double>{110, 111, 112, 113, 114}));
  // The marker is a relative name, so the folder would appear in the working directory; the
  // scratch folder is checked as well.
  EXPECT_FALSE(PathExists(marker));
  EXPECT_FALSE(PathExists(scratch_.PathOf(marker)));
}

TEST_F(PythonReader, CallBacksRefuseUseOutsideARead) {
  // The first set-up registers the call-backs.
  ASSERT_TRUE(ReadCurveValuesByName(scratch_.Write("c.pyr", "PYREADER\n"), 0, "Time", "Time",
                                    "Time"));
  // No control object is current between reads, so the call raises an error instead of answering.
  EXPECT_FALSE(python_->Execute("import WQReaderIface\nWQReaderIface.IsMarkedS(0)\n"));
  EXPECT_THAT(python_->GetLastError(), HasSubstr("_current_vfc == 0"));
  // DebugMessage works without a current control object, but its argument count is still checked.
  EXPECT_TRUE(python_->Execute("WQReaderIface.DebugMessage('anything')\n"));
  EXPECT_FALSE(python_->Execute("WQReaderIface.DebugMessage(1, 2)\n"));
  EXPECT_THAT(python_->GetLastError(),
              HasSubstr("Wrong number of arguments (2) passed to DebugMessage."));
}

}  // namespace
}  // namespace quarion::results
