#include <gtest/gtest.h>

#include <cstring>

#include "curve_fixture.hpp"
#include "results/formats/binary_plot_reader.hpp"

namespace quarion::results {
namespace {

using test_fixture::FormatReaderTest;

/// Writes binary plot files: data types with their request counts and component names, and one
/// array of values per channel in the order of the position table.
class BinaryPlotWriter {
 public:
  struct DataType {
    std::string name;
    std::int32_t requests;
    std::vector<std::string> components;
  };

  std::string version = "v1.0";
  double version_number = 2.5;
  std::int32_t records = -1;

  std::string Write(const std::vector<DataType>& types,
                    const std::vector<std::vector<double>>& channels) const {
    std::string out;
    Field(out, "GYROS TRACE BINARY - " + version);
    if (version == "v1.2") Put(out, version_number);
    Field(out, "a description");
    Put(out, std::int32_t{0});
    Put(out, static_cast<std::int32_t>(types.size()));
    Put(out, records);
    Put(out, std::int32_t{0});
    for (const DataType& t : types) Put(out, t.requests);
    for (const DataType& t : types) Field(out, t.name);
    for (const DataType& t : types) Put(out, static_cast<std::int32_t>(t.components.size()));
    for (const DataType& t : types) {
      for (const std::string& c : t.components) Field(out, c);
    }
    if (records >= 0) out.append(216 * static_cast<std::size_t>(records + 1), '\0');
    const std::size_t table = out.size();
    out.append(4 * channels.size(), '\0');
    for (std::size_t k = 0; k < channels.size(); ++k) {
      Put(out, static_cast<std::int32_t>(channels[k].size()));
      const auto position = static_cast<std::uint32_t>(out.size());
      std::memcpy(out.data() + table + 4 * k, &position, 4);
      for (double v : channels[k]) Put(out, v);
    }
    return out;
  }

 private:
  static void Field(std::string& out, const std::string& text) {
    std::string field(200, '\0');
    field.replace(0, text.size(), text);
    out += field;
  }
  template <typename T>
  static void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
};

std::string DisplacementPlot(const BinaryPlotWriter& writer = {}) {
  return writer.Write({{"Time", 1, {"Time"}}, {"Displacement", 2, {"X", "Y"}}},
                      {test_fixture::Times(), test_fixture::Curve(1, 1), test_fixture::Curve(1, 2),
                       test_fixture::Curve(2, 1), test_fixture::Curve(2, 2)});
}

class BinaryPlotReader : public FormatReaderTest {
 protected:
  std::unique_ptr<VectorFileControl> Plot(const std::string& bytes, int* code = nullptr) {
    return Identified(scratch_.Write("plot.bin", bytes), ReaderKind::kBinaryPlot,
                      IdentifyGyrotracerBinary, code);
  }
};

TEST_F(BinaryPlotReader, TheDisplacementCurvesReadThroughTheRegistry) {
  const std::string file = scratch_.Write("displacement.bin", DisplacementPlot());
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kBinaryPlot);
  EXPECT_EQ(control->abscissaDataType, 0u);  // named "Time"
  EXPECT_EQ(Names(control->componentNames[1]), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(control->GetNumRequests(1), 2u);
  for (int request = 1; request <= 2; ++request) {
    for (int component = 1; component <= 2; ++component) {
      EXPECT_EQ(ReadCurveValues(file, 0, 1, request - 1, component - 1),
                test_fixture::Curve(request, component));
    }
  }
  EXPECT_EQ(ReadCurveValues(file, 0, 0, 0, 0), test_fixture::Times());
}

TEST_F(BinaryPlotReader, VersionsAndRecords) {
  BinaryPlotWriter v10;
  auto a = Plot(DisplacementPlot(v10));
  EXPECT_EQ(a->readerVersion, 1.0);
  BinaryPlotWriter v12;
  v12.version = "v1.2";
  v12.records = 0;  // one record of 216 bytes
  int code = -1;
  auto b = Plot(DisplacementPlot(v12), &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(b->readerVersion, 2.5);
  EXPECT_EQ(Read(*b, 1, 1, 1), test_fixture::Curve(2, 2));
  for (const char* version : {"v1.1", "v1.0 extra"}) {
    BinaryPlotWriter other;
    other.version = version;
    Plot(DisplacementPlot(other), &code);
    EXPECT_EQ(code, 3) << version;
  }
}

TEST_F(BinaryPlotReader, TheStepWindowPicksValues) {
  std::vector<double> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(i);
  auto control = Plot(BinaryPlotWriter().Write({{"Value", 1, {"V"}}}, {hundred}));
  control->firstStep = 10;
  control->stepIncrement = 3;
  const std::optional<std::vector<double>> values = Read(*control, 0, 0, 0);
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), 30u);
  EXPECT_EQ(values->front(), 10);
  EXPECT_EQ(values->back(), 97);
}

TEST_F(BinaryPlotReader, CutOrCorruptFilesFail) {
  const std::string whole = DisplacementPlot();
  int code = -1;
  // A header cut anywhere, or counts beyond what the file holds.
  for (std::size_t size : {std::size_t{300}, std::size_t{420}, std::size_t{900}}) {
    Plot(whole.substr(0, size), &code);
    EXPECT_EQ(code, 1) << size;
  }
  std::string huge = whole;
  const std::int32_t many = 0x7fffffff;
  std::memcpy(huge.data() + 416, &many, 4);  // the request count of data type 0
  Plot(huge, &code);
  EXPECT_EQ(code, 1);
  // Values cut off: the read fails and leaves nothing that looks like data.
  auto control = Plot(whole.substr(0, whole.size() - 8), &code);
  ASSERT_EQ(code, 0);
  control->MarkRange(1, 1, 1);
  EXPECT_NE(control->ReadResultData(), 0);
  EXPECT_EQ(control->GetDataVector(1, 1, 1), nullptr);
}

TEST_F(BinaryPlotReader, EveryCutOfTheFileFailsOrGivesWholeCurves) {
  const std::string whole = DisplacementPlot();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    int code = -1;
    auto control = Plot(whole.substr(0, size), &code);
    if (code != 0) continue;
    for (std::uint32_t req = 0; req < 2; ++req) {
      for (std::uint32_t comp = 0; comp < 2; ++comp) {
        const std::optional<std::vector<double>> values = Read(*control, 1, req, comp);
        if (values) {
          EXPECT_EQ(*values, test_fixture::Curve(req + 1, comp + 1));
        }
      }
    }
  }
}

}  // namespace
}  // namespace quarion::results
