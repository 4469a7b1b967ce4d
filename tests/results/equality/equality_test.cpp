// The shared curves, written in every format that can carry them and served by every kind of
// outside reader, read back through one "readsim" expression each as the same values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve_writers.hpp"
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
#include "zbf_writer.hpp"

// The interpreter keeps memory until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpython\n"; }

namespace quarion::results {
namespace {

using quarion::test::ExpectResults;
using quarion::test::Matrix;
using test_fixture::Curve;
using test_fixture::Times;

/// Node 1 X, Node 1 Y, Node 2 X, Node 2 Y: one channel per row.
const std::vector<std::vector<double>> kAllChannels = {Curve(1, 1), Curve(1, 2), Curve(2, 1),
                                                       Curve(2, 2)};

class SameCurves : public test_fixture::FormatReaderTest {
 protected:
  void SetUp() override {
    FormatReaderTest::SetUp();
    InstallZbfReader();
    InstallLibraryReader();
    InstallPluginReaders();
    InstallPythonReader();
    RegisterResultBuiltins();
  }

  /// Readers that run code (reader programs, reader libraries, plug-ins, Python) are tried only
  /// once the host's gate is open; the built-in readers above read with it closed.
  static void LetReadersRunCode() {
    SetReaderExtensionGate([] { return 1; });
  }

  /// "readsim" of every request and both components of `data_type`.
  static std::string ReadAll(const std::string& path, const std::string& data_type) {
    return "readsim(\"" + path + "\", \"\", \"" + data_type +
           "\", \"firstrequest\", \"lastrequest\", \"{X}{Y}\")";
  }
  static std::string ReadTime(const std::string& path) {
    return "readsim(\"" + path + R"(", "", "Time", "firstrequest", "", "Time"))";
  }

  /// Every request and both components of "Displacement", and the time.
  static void ExpectTheCurves(const std::string& path) {
    SCOPED_TRACE(path);
    ExpectResults({
        {ReadAll(path, "Displacement"), Matrix(kAllChannels)},
        {ReadTime(path), Matrix({Times()})},
    });
  }
};

TEST_F(SameCurves, ColumnsAndBinaryPlot) {
  const std::string columns = scratch_.Write("curves.txt", test_fixture::DisplacementColumns());
  const std::string plot = scratch_.Write("curves.bin", test_fixture::DisplacementPlot());
  // Columns without a title name their one data type "Unknown".
  ExpectResults({{ReadAll(columns, "Unknown"), Matrix(kAllChannels)}});
  ExpectTheCurves(plot);
}

TEST_F(SameCurves, Punch) {
  // Punch files make a data type of each node.
  const std::string punch = scratch_.Write("curves.pch", test_fixture::DisplacementPunch());
  ExpectResults({
      {ReadAll(punch, "Node 1"), Matrix({Curve(1, 1), Curve(1, 2)})},
      {ReadAll(punch, "Node 2"), Matrix({Curve(2, 1), Curve(2, 2)})},
  });
}

TEST_F(SameCurves, ZbfOfEveryVersionByteOrderAndCompression) {
  struct Case {
    const char* version;
    bool swapped;
    std::uint32_t compression;
  };
  const Case cases[] = {{"2.5", false, 0}, {"3.2", true, 0}, {"8.1", false, 0},
                        {"10.0", true, 6}, {"11.0", false, 9}, {"14.0", true, 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + (c.swapped ? " swapped" : "") +
                 (c.compression != 0 ? " compressed" : ""));
    test::ZbfFile file = test::DisplacementFile(c.version);
    file.swapped = c.swapped;
    file.compression = c.compression;
    const std::string path =
        scratch_.Write("curves" + std::to_string(n++) + ".zbf", test::WriteZbf(file));
    ExpectTheCurves(path);
  }
}

TEST_F(SameCurves, ATemplateDescribedText) {
  const ImportTemplate* described = ImportTemplateRegistry::Instance().Register(
      scratch_.Write("displacement.tpl", test_fixture::kDisplacementTemplate));
  ASSERT_NE(described, nullptr);
  ExpectTheCurves(scratch_.Write("curves.dsp", test_fixture::DisplacementText()));
}

TEST_F(SameCurves, AReaderProgramThatPipesItsStream) {
  LetReadersRunCode();
  const std::string program = quarion::test::BuildPath("test-peers/zbf_reader_program");
  RegisterExternalReader(program, "test program", "res", "generic", "", false);
  for (const std::string version : {"8.1", "11.3 swapped compressed"}) {
    ExpectTheCurves(scratch_.Write("model " + version.substr(0, 4) + ".res", version + "\n"));
  }
  UnregisterExternalReader(program, "all");
}

TEST_F(SameCurves, AReaderLibrary) {
  LetReadersRunCode();
  const std::string library = quarion::test::BuildPath("test-peers/test_reader_library.so");
  RegisterExternalReader(library, "test reader", "tst", "generic", "", false);
  ExpectTheCurves(scratch_.Write("curves.tst", "TESTREADER\n"));
  CloseAllVectorFileControls();
  UnregisterExternalReader(library, "all");
}

TEST_F(SameCurves, APluginReader) {
  LetReadersRunCode();
  ASSERT_TRUE(RegisterSharedReader(QUARION_PLUGIN_PEER));
  ExpectTheCurves(scratch_.Write("curves.peer", test_fixture::MainFixture()));
}

TEST_F(SameCurves, APythonReader) {
  LetReadersRunCode();
  SetInstallationInfo({{quarion::test::BuildPath("")}});
  RegisterPythonResultReader("*.pyr");
  PythonInterpreter* python = GetPythonInterpreter();
  ASSERT_NE(python, nullptr);
  ASSERT_TRUE(python->Execute(
      "import os, sys\nsys.path.insert(0, " +
      PythonTextLiteral(quarion::test::SourcePath("tests/results/plugins/libraries/data")) +
      ")\n"))
      << python->GetLastError();
  ExpectTheCurves(scratch_.Write("curves.pyr", "PYREADER\n"));
}

}  // namespace
}  // namespace quarion::results
