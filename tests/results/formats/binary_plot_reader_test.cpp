/*
 * Writes binary plot files to a scratch directory, whole, altered or cut short, and checks what
 * identifying and reading make of them. Some tests call the identify function directly through
 * Plot and look at its code; others go through the registry or the reader order, where the
 * messages to the host count too. Identifying takes names and counts from the header, while values
 * are read later on demand, so a file can be identified with code 0 and still fail its read. Data
 * type 0 is the time and data type 1 the displacement in the shared curves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "curve_writers.hpp"
#include "results/formats/binary_plot_reader.hpp"

namespace quarion::results {
namespace {

using test_fixture::FormatReaderTest;
using test_fixture::BinaryPlotWriter;
using test_fixture::DisplacementPlot;


class BinaryPlotReader : public FormatReaderTest {
 protected:
  // Each call writes the same "plot.bin", so finish reading one control before making the next.
  // The control comes back even when identifying fails; pass `code` to learn the result.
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
      // Curve counts requests and components from 1, the reader from 0: request 2, component 1 is
      // read at 1, 0 and gives 210 to 214.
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
  // Starts at a value that no check here expects, so a code that was never set cannot pass for
  // success.
  int code = -1;
  auto b = Plot(DisplacementPlot(v12), &code);
  ASSERT_EQ(code, 0);
  // The reader's version is not the number in the text: "v1.2" is reported as 2.5.
  EXPECT_EQ(b->readerVersion, 2.5);
  EXPECT_EQ(Read(*b, 1, 1, 1), test_fixture::Curve(2, 2));
  // The version must match to its end, as "v1.0 extra" is refused too. An unknown version gives
  // code 3, a cut header code 1.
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
  // Each value equals its step, so the values show which steps were picked: 10, 13, 16 and so on
  // to 10 + 29 * 3 = 97, which makes 30. The next, 100, is past the last step, 99.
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
  // The largest 32-bit signed count, 2147483647. The file keeps its length, so the count has to be
  // refused while identifying, before any read relies on it.
  const std::int32_t many = 0x7fffffff;
  std::memcpy(huge.data() + 416, &many, 4);  // the request count of data type 0
  Plot(huge, &code);
  EXPECT_EQ(code, 1);
  // Values cut off: the read fails and leaves nothing that looks like data.
  auto control = Plot(whole.substr(0, whole.size() - 8), &code);
  // The header is still whole, so the loss of the last 8 bytes shows only when the values are
  // read.
  ASSERT_EQ(code, 0);
  control->MarkRange(1, 1, 1);
  EXPECT_NE(control->ReadResultData(), 0);
  EXPECT_EQ(control->GetDataVector(1, 1, 1), nullptr);
}

// A file that begins as a binary plot file, but is none that is read, is told as not recognised
// with the reason: it exists, and the reader order does not take it for a missing file.
TEST_F(BinaryPlotReader, AnotherVersionOrACutHeaderIsToldWhy) {
  // Static, so that the callback can reach it without a capture; it outlives the test body and is
  // cleared for each case.
  static std::vector<std::string> errors;
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 0) errors.push_back(text);
  });
  std::string other = DisplacementPlot();
  // Replaces 13 characters by 13, the 12 searched for and the digit after them, so nothing behind
  // the version moves.
  other.replace(other.find("BINARY - v1."), 13, "BINARY - v9.9");
  const struct {
    std::string name, bytes, why;
  } cases[] = {
      {"other.bin", other, "its first field \"GYROS TRACE BINARY - v9.9\" names no binary plot"},
      {"cut.bin", DisplacementPlot().substr(0, 199), "it ends inside the first field"},
      {"short.bin", DisplacementPlot().substr(0, 420), "its binary plot header is cut short"},
  };
  for (const auto& c : cases) {
    errors.clear();
    const std::string path = scratch_.Write(c.name, c.bytes);
    VectorFileControl control(0);
    EXPECT_EQ(IdentifyResultFile(control, path), 1) << c.name;
    EXPECT_EQ(control.readerKind, ReaderKind::kNone) << c.name;
    ASSERT_EQ(errors.size(), 1u) << c.name;
    // rfind from position 0 can match only at the start, so this checks how the message begins and
    // leaves open what follows the reason.
    EXPECT_EQ(errors[0].rfind("File not recognized:  " + path + ": " + c.why, 0), 0u) << errors[0];
  }
  // Without this, messages of later tests would still go to the list of this one.
  SetMessageCallback(previous);
}

// A file that no reader takes is told as not recognised, a binary one and a punch file that the
// punch reader refuses as a text one is: it exists, and the host learns what it is not.
TEST_F(BinaryPlotReader, AFileThatNoReaderTakesIsToldAsNotRecognised) {
  static std::vector<std::string> errors;
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 0) errors.push_back(text);
  });
  std::string binary;
  // 7 and 256 share no factor, so the first 256 bytes take every byte value once, zero included,
  // and the noise is the same in each run.
  for (int i = 0; i < 400; ++i) binary += static_cast<char>(i * 7 % 256);
  const struct {
    std::string name, bytes, why;
  } cases[] = {
      {"noise.bin", binary, ": it holds binary data that no reader reads"},
      {"refused.pch", "$DISP\n1 2\n", ": it is no punch file that the punch reader reads"},
      {"words.txt", "hello world\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const std::string path = scratch_.Write(c.name, c.bytes);
    EXPECT_EQ(OpenVectorFileControl(0, path, 1, -1, 1), nullptr);
    // Compares the whole list, so a second message fails as well. For "words.txt" the message ends
    // with the path, without a reason.
    EXPECT_EQ(errors, std::vector<std::string>{"File not recognized:  " + path + c.why});
  }
  SetMessageCallback(previous);
}

TEST_F(BinaryPlotReader, EveryCutOfTheFileFailsOrGivesWholeCurves) {
  const std::string whole = DisplacementPlot();
  // Starts with the empty file and stops one byte short of the whole one.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    int code = -1;
    auto control = Plot(whole.substr(0, size), &code);
    if (code != 0) continue;
    for (std::uint32_t req = 0; req < 2; ++req) {
      for (std::uint32_t comp = 0; comp < 2; ++comp) {
        const std::optional<std::vector<double>> values = Read(*control, 1, req, comp);
        // A read that fails is a good outcome for a cut file. Values that are given must be the
        // full five of the curve, not a shortened or zero-filled one.
        if (values) {
          EXPECT_EQ(*values, test_fixture::Curve(req + 1, comp + 1));
        }
      }
    }
  }
}

}  // namespace
}  // namespace quarion::results
