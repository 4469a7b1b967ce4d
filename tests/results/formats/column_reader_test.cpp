#include <gtest/gtest.h>

#include <cstdio>

#include "curve_writers.hpp"
#include "results/formats/column_reader.hpp"

namespace quarion::results {
namespace {

using test_fixture::FormatReaderTest;
using test_fixture::DisplacementColumns;


constexpr double kHuge = 8.988465674311579e307;

class ColumnReader : public FormatReaderTest {
 protected:
  std::unique_ptr<VectorFileControl> Column(const std::string& name, const std::string& text,
                                            int* code = nullptr) {
    return Identified(scratch_.Write(name, text), ReaderKind::kColumn, IdentifyColumnFile, code);
  }
};

TEST_F(ColumnReader, TheDisplacementCurvesReadThroughTheRegistry) {
  const std::string file = scratch_.Write("displacement.txt", DisplacementColumns());
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kColumn);
  EXPECT_EQ(Names(control->requestNames[0]), (std::vector<std::string>{"Node 1", "Node 2"}));
  EXPECT_EQ(Names(control->componentNames[0]), (std::vector<std::string>{"Time", "X", "Y"}));
  EXPECT_EQ(Names(control->dataTypeNames), (std::vector<std::string>{"Unknown", "Time", "Index"}));
  for (int request = 1; request <= 2; ++request) {
    for (int component = 1; component <= 2; ++component) {
      EXPECT_EQ(ReadCurveValues(file, 0, 0, request - 1, component),
                test_fixture::Curve(request, component));
    }
  }
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Node 2", "Y"), test_fixture::Curve(2, 2));
  EXPECT_EQ(ReadCurveValues(file, 0, 1, 0, 0), test_fixture::Times());
  EXPECT_EQ(ReadCurveValues(file, 0, 2, 0, 0), (std::vector<double>{0, 1, 2, 3, 4}));
}

struct ContentsCase {
  const char* text;
  std::vector<std::string> requests;
  std::vector<std::string> components;
  std::string abscissa;  ///< the name of data type 1
  std::vector<std::uint32_t> rows;
};

TEST_F(ColumnReader, BlocksHeadersAndNamesMakeTheTableOfContents) {
  const ContentsCase cases[] = {
      {"1 2 3\n4 5 6\n", {"Block 1"}, {"Column 1", "Column 2", "Column 3"}, "Column 1", {2}},
      {"Time,Disp\n0,1\n1,2\n", {"Block 1"}, {"Time", "Disp"}, "Time", {2}},
      // Two names over three numbers: the names go.
      {"a b\n1 2 3\n", {"Block 1"}, {"Column 1", "Column 2", "Column 3"}, "Column 1", {1}},
      {"XYDATA, run 7\nCOLUMNS 2\nt\nv\n0 1\n1 2\n2 3\n", {"run 7"}, {"t", "v"}, "t", {3}},
      // A line of words under a COL header is skipped.
      {"COL, first\nt\nv\n0 1\n", {"first"}, {"t", "v"}, "t", {1}},
      {"1 2\n3 4\nEND\n5 6\n",
       {"Block 1", "Block 2"},
       {"Column 1", "Column 2"},
       "Column 1",
       {2, 1}},
      // Comment lines inside a block are no rows, and a byte-order mark hides no header.
      {"\xEF\xBB\xBFTime,Disp\n0,1\n# note\n1,2\n#\n2,3\n",
       {"Block 1"},
       {"Time", "Disp"},
       "Time",
       {3}},
      {"'a title\n1 2\n", {"a title"}, {"Column 1", "Column 2"}, "Column 1", {1}},
  };
  for (const ContentsCase& c : cases) {
    SCOPED_TRACE(c.text);
    int code = -1;
    auto control = Column("contents.txt", c.text, &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Names(control->requestNames[0]), c.requests);
    EXPECT_EQ(Names(control->componentNames[0]), c.components);
    EXPECT_EQ(std::string(control->GetDataTypeName(1)), c.abscissa);
    EXPECT_EQ(control->abscissaDataType, 1u);
    EXPECT_EQ(control->indexDataType, 2u);
    auto* data = dynamic_cast<ColumnReaderData*>(control->GetReaderData());
    ASSERT_NE(data, nullptr);
    std::vector<std::uint32_t> rows;
    for (const auto& block : data->blocks) rows.push_back(block.rows);
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(ColumnReader, FilesThatAreNoColumnsAreNotRecognised) {
  for (const char* text :
       {"", "\n\n# only comments\n", "Time Disp\nwords again\n1 2\n", "Time Disp\n", "XYDATA\n"}) {
    SCOPED_TRACE(text);
    int code = -1;
    Column("none.txt", text, &code);
    EXPECT_EQ(code, 1);
  }
}

TEST_F(ColumnReader, RowLabelsMakeAnIndexColumnWithLabels) {
  auto control = Column("labels.csv", "A, 1, 2\nB, 3, 4\nC, 5, 6\n");
  EXPECT_EQ(Names(control->componentNames[0]),
            (std::vector<std::string>{"Column 1", "Column 2", "Column 3"}));
  control->MarkAllComponents(0, 0);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> index, second;
  control->GetDataVector(0, 0, 0)->CopyValuesTo(index);
  control->GetDataVector(0, 0, 2)->CopyValuesTo(second);
  EXPECT_EQ(index, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(second, (std::vector<double>{2, 4, 6}));
  ASSERT_NE(control->GetDataVector(0, 0, 0)->labels_if_any(), nullptr);
  EXPECT_EQ(Names(*control->GetDataVector(0, 0, 0)->labels_if_any()),
            (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ColumnReader, TheStepWindowPicksRows) {
  std::string ten, nine;
  for (int i = 0; i < 10; ++i) ten += std::to_string(i) + "\n";
  for (int i = 0; i < 9; ++i) nine += std::to_string(i) + "\n";
  struct WindowCase {
    const std::string* text;
    std::uint32_t first, last, step;
    std::vector<double> values;
  };
  const WindowCase cases[] = {
      {&ten, 0, 0x7fffffff, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {&ten, 0, 0x7fffffff, 2, {0, 2, 4, 6, 8}},
      {&nine, 0, 0x7fffffff, 2, {0, 2, 4, 6}},
      {&ten, 3, 5, 1, {3, 4, 5}},
  };
  for (const WindowCase& c : cases) {
    auto control = Column("window.txt", *c.text);
    control->firstStep = c.first;
    control->lastStep = std::min(control->lastStep, c.last);
    control->stepIncrement = c.step;
    EXPECT_EQ(Read(*control, 0, 0, 0), c.values);
  }
}

TEST_F(ColumnReader, ValueWordsFollowTheMode) {
  // Legacy mode: whatever is not a number is passed over; NaN is 0 and infinity half the
  // largest double.
  auto legacy = Column("legacy.gra", "1.5 abc 2.5\n-inf NaN\n");
  EXPECT_EQ(Read(*legacy, 0, 0, 0), (std::vector<double>{1.5, -kHuge}));
  EXPECT_EQ(Read(*legacy, 0, 0, 1), (std::vector<double>{2.5, 0.0}));
  // Field mode: words are numbered in the order met, afresh for every read.
  auto field = Column("field.csv", "1,red\n2,blue\n3,red\n4,+NaN\n");
  EXPECT_EQ(Read(*field, 0, 0, 1), (std::vector<double>{0, 1, 0, kHuge}));
  field->ReleaseDataVectors(-1, -1, -1, false);
  EXPECT_EQ(Read(*field, 0, 0, 1), (std::vector<double>{0, 1, 0, kHuge}));
  // Missing trailing fields are 0.
  auto short_line = Column("short.txt", "1 2 3\n4\n");
  EXPECT_EQ(Read(*short_line, 0, 0, 2), (std::vector<double>{3, 0}));
}

TEST_F(ColumnReader, MarkingTheAbscissaReadsTheFirstBlock) {
  auto control = Column("abscissa.txt", "0 10\n1 11\n2 12\n");
  EXPECT_EQ(Read(*control, 1, 0, 0), (std::vector<double>{0, 1, 2}));
  ASSERT_NE(control->GetDataVector(0, 0, 1), nullptr);
  // The index follows the first block even when that block was read before.
  EXPECT_EQ(Read(*control, 2, 0, 0), (std::vector<double>{0, 1, 2}));
}

TEST_F(ColumnReader, LinesLongerThanAnyBufferAreRead) {
  std::string line;
  for (int i = 0; i < 20000; ++i) line += std::to_string(i % 10) + ".5 ";
  auto control = Column("wide.txt", line + "\n" + line + "\n");
  ASSERT_EQ(control->GetNumComponents(0), 20000u);
  EXPECT_EQ(Read(*control, 0, 0, 19999), (std::vector<double>{9.5, 9.5}));
}

TEST_F(ColumnReader, AFileCutShortFailsAndLeavesNoVectors) {
  const std::string path = scratch_.Write("cut.txt", "0 1\n1 2\n2 3\n3 4\n");
  auto control = Identified(path, ReaderKind::kColumn, IdentifyColumnFile);
  scratch_.Write("cut.txt", "0 1\n1 2\n");
  control->MarkRange(0, 0, 0);
  EXPECT_EQ(control->ReadResultData(), 2);
  for (std::uint32_t c = 0; c < 2; ++c) EXPECT_EQ(control->GetDataVector(0, 0, c), nullptr);
}

// A last line without its line end that stops inside a value may be a file cut there: its values
// are read as they stand, and the host is warned once. A last line that ends between values is
// not told.
TEST_F(ColumnReader, ALastLineThatStopsInsideAValueIsTold) {
  static std::vector<std::string> warnings;
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 1) warnings.push_back(text);
  });
  const struct {
    const char* text;
    std::vector<double> second_column;
    bool told;
  } cases[] = {
      {"0 1\n1 5.000000E-01\n2 5", {1, 0.5, 5}, true},
      {"0 1\n1 2\n0.", {1, 2, 0}, true},
      {"0 1\n1 2\n2 3 ", {1, 2, 3}, false},
      {"0 1\n1 2\n2 3\n", {1, 2, 3}, false},
  };
  for (const auto& c : cases) {
    warnings.clear();
    auto control = Column("cut.txt", c.text);
    ASSERT_NE(control, nullptr) << c.text;
    EXPECT_EQ(Read(*control, 0, 0, 1), c.second_column) << c.text;
    EXPECT_EQ(warnings.size(), c.told ? 1u : 0u) << c.text;
    if (c.told && !warnings.empty()) {
      EXPECT_NE(warnings[0].find("The last line of \"" + control->fileName +
                                 "\" stops inside a value without a line end"),
                std::string::npos)
          << warnings[0];
    }
  }
  SetMessageCallback(previous);
}

// A line that no line buffer holds is refused as having too many columns, as the host is told
// once: the rest of the file is not read, and what came before it stands. A file without line
// ends costs the reader its buffer, not its size.
TEST_F(ColumnReader, ALineTooLongToReadEndsTheFileAndIsTold) {
  static std::vector<std::string> errors;
  errors.clear();
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 0) errors.push_back(text);
  });
  std::string endless;
  while (endless.size() <= LineFile::kLongestLine) endless += "1 2 ";
  const std::string kTold = "Error parsing XY data:  Too many columns / line too long.";

  auto control = Column("long.txt", "0 1\n1 2\n" + endless + "\n3 4\n\n5 6\n");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->requestCounts[0], 1u);
  EXPECT_EQ(Read(*control, 0, 0, 1), (std::vector<double>{1, 2}));
  EXPECT_EQ(errors, (std::vector<std::string>{kTold}));

  errors.clear();
  int code = -1;
  Column("endless.txt", endless, &code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(errors, (std::vector<std::string>{kTold}));

  // A row that grew too long since the file was identified fails the read of its block.
  errors.clear();
  const std::string path = scratch_.Write("grown.txt", "0 1\n1 2\n2 3\n");
  auto grown = Identified(path, ReaderKind::kColumn, IdentifyColumnFile);
  scratch_.Write("grown.txt", "0 1\n" + endless + "\n2 3\n");
  grown->MarkRange(0, 0, 0);
  EXPECT_EQ(grown->ReadResultData(), 2);
  EXPECT_EQ(grown->GetDataVector(0, 0, 0), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{kTold}));
  SetMessageCallback(previous);
}

}  // namespace
}  // namespace quarion::results
