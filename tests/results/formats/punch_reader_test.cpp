/*
 * Checks that punch text built in memory comes out as the expected data types, requests,
 * components and curves. The tests write the text into the scratch directory, open it through the
 * registry or directly with ParseNastranPunch, and compare names and values by index. Parsing and
 * reading values are separate steps: the first yields a control, the second goes back to the file
 * for the marked channels, so the text on disk has to stay as it was parsed until the values are
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "curve_writers.hpp"
#include "results/formats/punch_reader.hpp"

namespace quarion::results {
namespace {

using test_fixture::FormatReaderTest;
using test_fixture::DisplacementPunch;
using test_fixture::Header;
using test_fixture::Point;


class PunchReader : public FormatReaderTest {
 protected:
  // Every call writes the same curves.pch, so a control from an earlier call must have read its
  // values before the next call replaces the text. A caller that passes `code` gets the parser's
  // result: 0 for a file that was taken, 1 for one that was refused.
  std::unique_ptr<VectorFileControl> Punch(const std::string& text, int* code = nullptr) {
    return Identified(scratch_.Write("curves.pch", text), ReaderKind::kPunch, ParseNastranPunch,
                      code);
  }
};

TEST_F(PunchReader, TheDisplacementCurvesReadThroughTheRegistry) {
  const std::string file = scratch_.Write("displacement.pch", DisplacementPunch());
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kPunch);
  EXPECT_EQ(Names(control->dataTypeNames),
            (std::vector<std::string>{"Frequency", "Node 1", "Node 2"}));
  EXPECT_EQ(Names(control->requestNames[1]), (std::vector<std::string>{"DISP LC 1 DC 0"}));
  for (int request = 1; request <= 2; ++request) {
    for (int component = 1; component <= 2; ++component) {
      EXPECT_EQ(ReadCurveValuesByName(file, 0, "Node " + std::to_string(request), "DISP LC 1 DC 0",
                                      component == 1 ? "X" : "Y"),
                test_fixture::Curve(request, component));
    }
  }
  EXPECT_EQ(ReadCurveValues(file, 0, 0, 0, 0), test_fixture::Times());
  // A component that the file lacks holds nothing.
  EXPECT_TRUE(control->IsChannelKnownEmpty(1, 0, 2));
}

TEST_F(PunchReader, LoadCasesDesignCyclesAndNodeOrder) {
  // Node 20 has code 3 twice. The second header does not extend the first curve but opens load
  // case 2, which also gets an abscissa of its own. Behind the design cycle line the load cases
  // count from 1 again, so node 3 is named LC 1 DC 2. The nodes are listed by number, 3, 20, 100,
  // and not in file order.
  const std::string text = Header("DISP", 100, 3) + Point(1, 1) + Header("DISP", 20, 3) +
                           Point(1, 2) + Header("DISP", 20, 3) + Point(2, 3) +
                           "$               *       DESIGN  CYCLE  NUMBER  =    2\n" +
                           Header("DISP", 3, 3) + Point(3, 4) + Header("DISP", 3, 40) + Point(4, 5);
  int code = -1;
  auto control = Punch(text, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(Names(control->dataTypeNames),
            (std::vector<std::string>{"Frequency", "Node 3", "Node 20", "Node 100"}));
  EXPECT_EQ(Names(control->requestNames[0]),
            (std::vector<std::string>{"Frequency (lc 1)", "Frequency (lc 2)"}));
  EXPECT_EQ(Names(control->requestNames[2]),
            (std::vector<std::string>{"DISP LC 1 DC 0", "DISP LC 2 DC 0"}));
  EXPECT_EQ(Names(control->requestNames[1]), (std::vector<std::string>{"DISP LC 1 DC 2"}));
  EXPECT_EQ(Read(*control, 2, 1, 0), (std::vector<double>{3}));
  EXPECT_EQ(Read(*control, 1, 0, 15), (std::vector<double>{5}));  // code 40: Unknown
  EXPECT_EQ(Read(*control, 0, 1, 0), (std::vector<double>{2}));   // abscissa of load case 2
}

TEST_F(PunchReader, MagnitudesComeFromThePartAndItsPhase) {
  // The file's own AbsX curve (code 15) is not used.
  const std::string text = Header("DISP", 1, 3) + Point(0, 3) + Point(1, 6) + Header("DISP", 1, 9) +
                           Point(0, 4) + Point(1, 8) + Header("DISP", 1, 15) + Point(0, 99) +
                           Point(1, 99);
  auto control = Punch(text);
  EXPECT_FALSE(control->IsChannelKnownEmpty(1, 0, 12));
  // Component 13 has neither of its inputs in this file, so it is known to be empty before
  // anything is read.
  EXPECT_TRUE(control->IsChannelKnownEmpty(1, 0, 13));
  // Code 3 gives 3 and 6, code 9 gives 4 and 8: sqrt(9 + 16) = 5 and sqrt(36 + 64) = 10. A 99 here
  // would mean that the stored curve of code 15 had been taken.
  EXPECT_EQ(Read(*control, 1, 0, 12), (std::vector<double>{5, 10}));
}

TEST_F(PunchReader, EveryCurveKeepsItsOwnLengthAndCommentsAreNoPoints) {
  // The remark stands between two points of one curve and must neither end it nor count as a
  // point.
  const std::string text = Header("DISP", 1, 3) + Point(0, 1) + "$ a remark\n" + Point(1, 2) +
                           Point(2, 3) + Header("DISP", 1, 4) + Point(0, 7);
  auto control = Punch(text);
  EXPECT_EQ(Read(*control, 1, 0, 0), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Read(*control, 1, 0, 1), (std::vector<double>{7}));
}

// A line is read up to its 1023rd character: behind them it holds nothing of a curve's, and a
// longer line, a header or a point, is one line as any other.
TEST_F(PunchReader, ALongLineIsOneLine) {
  // The value of a point starts at column 47, far before the limit, so a tail of 5000 characters
  // leaves it whole. What is behind the limit has to be skipped up to the line end, or it would be
  // taken for further lines.
  const std::string tail(5000, 'z');
  const std::string point = Point(1, 2);
  const std::string text = Header("DISP", 1, 3) + Point(0, 1) + point.substr(0, point.size() - 1) +
                           " " + tail + "\n" + Point(2, 3) + "$ a remark " + tail + "\n" +
                           Header("DISP", 1, 4) + Point(0, 7);
  auto control = Punch(text);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Read(*control, 1, 0, 0), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Read(*control, 1, 0, 1), (std::vector<double>{7}));
}

// A point cut inside its value at the end of the file is read as it stands, and the host is warned.
TEST_F(PunchReader, ALastPointCutInsideItsValueIsTold) {
  // The callback is a plain function pointer, so its lambda cannot capture; the list is static to
  // be reachable from it and is therefore cleared before use.
  static std::vector<std::string> warnings;
  warnings.clear();
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 1) warnings.push_back(text);
  });
  const std::string last = Point(1, 0.5);
  // The abscissa takes columns 27 to 46 and the value 5.000000E-01 starts at 47, so 48 characters
  // keep just its digit 5. That is why the second value is 5 and not 0.5.
  auto control = Punch(Header("DISP", 1, 3) + Point(0, 1) + last.substr(0, 48));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Read(*control, 1, 0, 0), (std::vector<double>{1, 5}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("stops inside a value without a line end"), std::string::npos);

  warnings.clear();
  auto whole = Punch(Header("DISP", 1, 3) + Point(0, 1) + last.substr(0, last.size() - 1));
  EXPECT_EQ(Read(*whole, 1, 0, 0), (std::vector<double>{1, 0.5}));
  EXPECT_EQ(warnings.size(), 1u);  // a last line that ends without its line end may be cut
  SetMessageCallback(previous);
}

TEST_F(PunchReader, MalformedOrCutFilesFail) {
  int code = -1;
  // Three texts that are refused: a single blank between node and code, a header without its
  // fields, and a title line before the first header.
  for (const std::string& text :
       {Header("DISP", 10, 3, " ") + Point(0, 1), std::string("$DISP\n") + Point(0, 1),
        "$TITLE = a run\n" + Header("DISP", 1, 3) + Point(0, 1)}) {
    Punch(text, &code);
    EXPECT_EQ(code, 1) << text;
  }
  const std::string path = scratch_.Write("cut.pch", DisplacementPunch());
  auto control = Identified(path, ReaderKind::kPunch, ParseNastranPunch, &code);
  ASSERT_EQ(code, 0);
  const std::string whole = DisplacementPunch();
  // The file shrinks after it was parsed. A point line has 60 characters, so taking off 30 ends
  // the last line before its value column. The last curve, Y of node 2, then fails with 2 and
  // leaves no vector behind.
  scratch_.Write("cut.pch", whole.substr(0, whole.size() - 30));
  control->MarkRange(2, 0, 1);
  EXPECT_EQ(control->ReadResultData(), 2);
  EXPECT_EQ(control->GetDataVector(2, 0, 1), nullptr);
}

TEST(PunchNames, NodesCompareByIdAndSolverNamesByCase) {
  // Compared as text, "Node 20" would come before "Node 3" and "Node 100" before "Node 20"; the
  // ids decide instead. The abscissa name sorts before the nodes.
  EXPECT_EQ(CompareNastranNodeNames("Node 3", "Node 20"), -1);
  EXPECT_EQ(CompareNastranNodeNames("Node 100", "Node 20"), 1);
  EXPECT_EQ(CompareNastranNodeNames("Node 7", "Node 7"), 0);
  EXPECT_EQ(CompareNastranNodeNames("Frequency", "Node 1"), -1);
  EXPECT_EQ(SolverCodeFromName("ls-dyna"), 4u);
  EXPECT_EQ(SolverCodeFromName("other"), 15u);
}

}  // namespace
}  // namespace quarion::results
