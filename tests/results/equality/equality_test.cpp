// The shared curves written in every format that can carry them read back, through one "readsim"
// expression each, as the same values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve_writers.hpp"
#include "expr/kit/expression_kit.hpp"
#include "results/builtins/result_builtins.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "zbf_writer.hpp"

namespace quarion::results {
namespace {

using test_fixture::Curve;
using test_fixture::Times;

/// Node 1 X, Node 1 Y, Node 2 X, Node 2 Y: one channel per row.
const std::vector<std::vector<double>> kAllChannels = {Curve(1, 1), Curve(1, 2), Curve(2, 1),
                                                       Curve(2, 2)};

class SameCurvesInEveryFormat : public test_fixture::FormatReaderTest {
 protected:
  void SetUp() override {
    FormatReaderTest::SetUp();
    InstallZbfReader();
    RegisterResultBuiltins();
  }

  /// "readsim" of every request and both components of `data_type`.
  static std::string ReadAll(const std::string& path, const std::string& data_type) {
    return "readsim(\"" + path + "\", \"\", \"" + data_type +
           "\", \"firstrequest\", \"lastrequest\", \"{X}{Y}\")";
  }
};

TEST_F(SameCurvesInEveryFormat, ColumnsAndBinaryPlot) {
  const std::string columns = scratch_.Write("curves.txt", test_fixture::DisplacementColumns());
  const std::string plot = scratch_.Write("curves.bin", test_fixture::DisplacementPlot());
  quarion::test::ExpectResults({
      {ReadAll(columns, "Unknown"), quarion::test::Matrix(kAllChannels)},
      {ReadAll(plot, "Displacement"), quarion::test::Matrix(kAllChannels)},
      {"readsim(\"" + plot + "\", \"\", \"Time\", \"firstrequest\", \"\", \"Time\")",
       quarion::test::Matrix({Times()})},
  });
}

TEST_F(SameCurvesInEveryFormat, Punch) {
  // Punch files make a data type of each node.
  const std::string punch = scratch_.Write("curves.pch", test_fixture::DisplacementPunch());
  quarion::test::ExpectResults({
      {ReadAll(punch, "Node 1"), quarion::test::Matrix({Curve(1, 1), Curve(1, 2)})},
      {ReadAll(punch, "Node 2"), quarion::test::Matrix({Curve(2, 1), Curve(2, 2)})},
  });
}

TEST_F(SameCurvesInEveryFormat, ZbfOfEveryVersionByteOrderAndCompression) {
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
    quarion::test::ExpectResults({
        {ReadAll(path, "Displacement"), quarion::test::Matrix(kAllChannels)},
        {"readsim(\"" + path + "\", \"\", \"Time\", \"Time\", \"\", \"Time\")",
         quarion::test::Matrix({Times()})},
    });
  }
}

}  // namespace
}  // namespace quarion::results
