// The shared curves through the readers that others provide: a template, a reader program that
// pipes its stream, a reader library, a plug-in reader and a Python reader package. Each gives the
// same values to one "readsim" expression.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve_fixture.hpp"
#include "displacement_template.hpp"
#include "expr/bridges/python_bridge.hpp"
#include "expr/kit/expression_kit.hpp"
#include "main_fixture.hpp"
#include "quarion/host.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "results/import/import_template_registry.hpp"
#include "results/plugins/libraries/library_reader.hpp"
#include "results/plugins/libraries/library_registry.hpp"
#include "results/plugins/libraries/python_reader.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "support/project_paths.hpp"

// The interpreter keeps memory until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpython\n"; }

namespace quarion::results {
namespace {

using test_fixture::Curve;
using test_fixture::Times;

// Rows go through both components of one request before the next request, the order in which
// "{X}{Y}" over all requests gives them. The third row, Curve(2, 1), is 210, 211, 212, 213, 214.
const std::vector<std::vector<double>> kAllChannels = {Curve(1, 1), Curve(1, 2), Curve(2, 1),
                                                       Curve(2, 2)};

class SameCurvesThroughEveryPeer : public test_fixture::FormatReaderTest {
 protected:
  void SetUp() override {
    // The base saves the reader table first and TearDown puts it back, so whatever the installs
    // below change in that table does not reach the next test.
    FormatReaderTest::SetUp();
    InstallZbfReader();
    InstallLibraryReader();
    InstallPluginReaders();
    InstallPythonReader();
    RegisterResultBuiltins();
  }

  /// Every request and both components of "Displacement", and the time.
  static void ExpectTheCurves(const std::string& path) {
    // Puts the path into each failure message, which tells apart the two files of the reader
    // program test.
    SCOPED_TRACE(path);
    // The time is asked for with an empty last request and comes back as a single row, 0 to 0.004.
    quarion::test::ExpectResults({
        {"readsim(\"" + path +
             R"(", "", "Displacement", "firstrequest", "lastrequest", "{X}{Y}"))",
         quarion::test::Matrix(kAllChannels)},
        {"readsim(\"" + path + R"(", "", "Time", "firstrequest", "", "Time"))",
         quarion::test::Matrix({Times()})},
    });
  }
};

TEST_F(SameCurvesThroughEveryPeer, ATemplateDescribedText) {
  const ImportTemplate* described = ImportTemplateRegistry::Instance().Register(
      scratch_.Write("displacement.tpl", test_fixture::kDisplacementTemplate));
  ASSERT_NE(described, nullptr);
  // The template has to be registered by now, since it is what describes this text to the reader.
  ExpectTheCurves(scratch_.Write("curves.dsp", test_fixture::DisplacementText()));
}

TEST_F(SameCurvesThroughEveryPeer, AReaderProgramThatPipesItsStream) {
  const std::string program = quarion::test::BuildPath("test-peers/zbf_reader_program");
  RegisterExternalReader(program, "test program", "res", "generic", "", false);
  for (const std::string version : {"8.1", "11.3 swapped compressed"}) {
    // The file holds just its version line, so the curves come from the program and not from the
    // file. substr stops at the end of a short text: "8.1" makes "model 8.1.res" and "11.3 swapped
    // compressed" makes "model 11.3.res", both with a space in the name.
    ExpectTheCurves(scratch_.Write("model " + version.substr(0, 4) + ".res", version + "\n"));
  }
  UnregisterExternalReader(program, "all");
}

TEST_F(SameCurvesThroughEveryPeer, AReaderLibrary) {
  const std::string library = quarion::test::BuildPath("test-peers/test_reader_library.so");
  RegisterExternalReader(library, "test reader", "tst", "generic", "", false);
  ExpectTheCurves(scratch_.Write("curves.tst", "TESTREADER\n"));
  // Closes the files while their library is still registered. TearDown closes files too, but that
  // comes after the library is taken out.
  CloseAllVectorFileControls();
  UnregisterExternalReader(library, "all");
}

TEST_F(SameCurvesThroughEveryPeer, APluginReader) {
  // A failed registration ends the test here, so a wrong value below is not mistaken for a plug-in
  // that did not load.
  ASSERT_TRUE(RegisterSharedReader(QUARION_PLUGIN_PEER));
  ExpectTheCurves(scratch_.Write("curves.peer", test_fixture::MainFixture()));
}

TEST_F(SameCurvesThroughEveryPeer, APythonReader) {
  SetInstallationInfo({{quarion::test::BuildPath("")}});
  RegisterPythonResultReader("*.pyr");
  PythonInterpreter* python = GetPythonInterpreter();
  ASSERT_NE(python, nullptr);
  // Position 0 puts the data directory ahead of the other search entries, so its modules are found
  // first.
  ASSERT_TRUE(python->Execute(
      "import os, sys\nsys.path.insert(0, " +
      PythonTextLiteral(quarion::test::SourcePath("tests/results/plugins/libraries/data")) +
      ")\n"))
      << python->GetLastError();
  ExpectTheCurves(scratch_.Write("curves.pyr", "PYREADER\n"));
}

}  // namespace
}  // namespace quarion::results
