/*
 * Runs import templates against small result files and checks which files they claim, what names
 * they list and what values they read. Most tests register a template, write a file with the
 * extension it asks for, and then either open a control and mark vectors on it or read one curve
 * by index or by name. Two tests build a TemplateReaderState directly, to look at the record count
 * without the registry. Open controls, the preload limit, the reader gate and the messages are
 * shared state that the fixture resets around each test, while registered templates stay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "captured_messages.hpp"
#include "displacement_template.hpp"
#include "quarion/host.hpp"
#include "quarion/math_function.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/import/import_template_registry.hpp"
#include "results/import/template_reader.hpp"
#include "results/import/template_reader_state.hpp"
#include "support/environment.hpp"
#include "support/reader_notifications.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

using test_fixture::DisplacementText;
using test_fixture::kDisplacementTemplate;
using test_messages::Capture;
using test_messages::Messages;

/// Templates are registered for good; each test gives its files an extension of its own, which
/// its template asks for, so that no template claims another test's file. A template only reads,
/// so every test runs with the host's reader gate closed.
class TemplateReader : public ::testing::Test {
 protected:
  void SetUp() override {
    SetReaderExtensionGate(nullptr);
    PreloadSizeLimit() = 0;
    Messages().clear();
    saved_ = SetMessageCallback(Capture);
  }
  void TearDown() override {
    // The controls are closed while the scratch directory still exists, since the members of a
    // fixture are destroyed after TearDown. The gate, limit and callback are then set for whatever
    // test runs next.
    CloseAllVectorFileControls();
    SetReaderExtensionGate(nullptr);
    PreloadSizeLimit() = 2000000000;
    SetMessageCallback(saved_);
  }

  // Returns void because the fatal ASSERT macros demand it. A failure leaves only this helper, and
  // the calling test goes on. All templates registered here are written as t.tpl, so the reader
  // name does not tell them apart.
  void Register(const std::string& text) {
    const ImportTemplate* t =
        ImportTemplateRegistry::Instance().Register(scratch_.Write("t.tpl", text));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->errorState, ImportTemplate::kNoError);
  }

  // Copies the names into plain strings, so that a whole list can be compared at once and is
  // printed in full when it differs.
  static std::vector<std::string> Names(const NameList& names) {
    std::vector<std::string> out;
    for (const ShortString& name : names) out.emplace_back(name.view());
    return out;
  }

  test::ScratchDirectory scratch_;
  MessageCallback saved_ = nullptr;
};

TEST_F(TemplateReader, TheDisplacementCurvesReadThroughTheRegistry) {
  Register(kDisplacementTemplate);
  const std::string file = scratch_.Write("curves.dsp", DisplacementText());
  // The last three arguments are the first record, the last record and the step. A last record of
  // -1 is outside the file and falls back to the final one, so this asks for all records.
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->readerKind, ReaderKind::kTemplate);
  EXPECT_EQ(Names(control->dataTypeNames),
            (std::vector<std::string>{"Time", "Displacement", "Index"}));
  EXPECT_EQ(Names(control->requestNames[1]), (std::vector<std::string>{"Node 1", "Node 2"}));
  EXPECT_EQ(Names(control->componentNames[1]), (std::vector<std::string>{"X", "Y"}));
  // The indices of the data types follow the list above: 0 is Time, 1 Displacement and 2 Index,
  // and Time serves as the abscissa.
  EXPECT_EQ(control->abscissaDataType, 0u);
  for (int request = 1; request <= 2; ++request) {
    for (int component = 1; component <= 2; ++component) {
      std::vector<double> expected;
      // Each value tells where it came from: request 2, component 1, sample 3 is 200 + 10 + 3 =
      // 213. A mix-up of rows or columns would show at once.
      for (int s = 0; s < 5; ++s) expected.push_back(100.0 * request + 10.0 * component + s);
      EXPECT_EQ(ReadCurveValuesByName(file, 0, "Displacement", "Node " + std::to_string(request),
                                      component == 1 ? "X" : "Y"),
                expected);
    }
  }
  EXPECT_EQ(ReadCurveValues(file, 0, 0, 0, 0),
            (std::vector<double>{0, 0.001, 0.002, 0.003, 0.004}));
  // Type 2 is Index, which counts the stored records from 0.
  EXPECT_EQ(ReadCurveValues(file, 0, 2, 0, 0), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(control->GetReaderData()->GetReaderName(), "t.tpl");
}

TEST_F(TemplateReader, RequestIdsAreTheShortNamesReadAsNumbers) {
  std::string text = kDisplacementTemplate;
  // The lengths count the quotes as well: 6 characters for the extension and 15 for the two names.
  // They must change along with the searched text, or the replacement leaves a torn template.
  text.replace(text.find("\".dsp\""), 6, "\".ids\"");
  text.replace(text.find("\"Node 1/Node 2\""), 15, "\"17/0x12\"");
  Register(text);
  const std::string file = scratch_.Write("curves.ids", DisplacementText());
  struct Case {
    std::int32_t dt, req, comp;
    std::optional<std::vector<double>> values;
  };
  // A negative request asks for an id: -17 means 17, and -18 finds "0x12", since hexadecimal 12 is
  // 18. The data type is then the number of a quantity and not a place in the list, so 2 asks for
  // Velocity although the control lists Index at that place. Components still count from 0.
  const Case cases[] = {
      {1, -17, 0, std::vector<double>{110, 111, 112, 113, 114}},
      {1, -18, 1, std::vector<double>{220, 221, 222, 223, 224}},  // "0x12"
      {1, -19, 0, std::nullopt},                                  // no such id
      {1, -17, 2, std::nullopt},                                  // two components
      {2, -17, 0, std::nullopt},                                  // no "Velocity" here
      {6, -17, 0, std::nullopt},                                  // no quantity 6
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadCurveValues(file, 0, c.dt, c.req, c.comp), c.values)
        << c.dt << " " << c.req << " " << c.comp;
  }
}

TEST_F(TemplateReader, TheControlObjectGivesTheTemplatesSortOrder) {
  std::string text = kDisplacementTemplate;
  text.replace(text.find(".dsp"), 4, ".dss");
  // The sort lines go in right after the first line of the template, where they are still
  // top-level settings, ahead of the blocks.
  text.insert(text.find('\n') + 1, "sort x types 2\nsort y requests 3\n");
  Register(text);
  const std::string file = scratch_.Write("c.dss", DisplacementText());
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->readerKind, ReaderKind::kTemplate);
  EXPECT_EQ(control->GetTemplateTableValue(0, 0), 2u);
  EXPECT_EQ(control->GetTemplateTableValue(1, 1), 3u);
  // An entry that no sort line sets reads as 0, and so do axis 2 and category 3, which lie beyond
  // the axes and categories used here.
  EXPECT_EQ(control->GetTemplateTableValue(0, 1), 0u);
  EXPECT_EQ(control->GetTemplateTableValue(2, 0), 0u);
  EXPECT_EQ(control->GetTemplateTableValue(0, 3), 0u);
}

TEST_F(TemplateReader, AFileCutShortFailsAndLeavesNoVectors) {
  Register(kDisplacementTemplate);
  const std::string file = scratch_.Write("cut.dsp", DisplacementText());
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  const std::string whole = DisplacementText();
  {
    // Same size and time are not looked at here: the read itself meets the end.
    const FileChangeCheckSuspender same;
    // The control was opened on the whole file and has its record count from there. Only now does
    // the file lose its last 40 bytes, so the read expects records that are gone.
    scratch_.Write("cut.dsp", whole.substr(0, whole.size() - 40));
    // The indices are data type, request and component: Displacement of Node 2 in Y.
    control->MarkRange(1, 1, 1);
    EXPECT_EQ(control->ReadResultData(), 3);
  }
  // A vector that was filled up to the cut must not remain, or a caller could take it for complete
  // data.
  EXPECT_EQ(control->GetDataVector(1, 1, 1), nullptr);
}

// A last line without its line end that stops inside a value may be a file cut there, as in the
// column and punch files: its values are read as they stand, and the host is warned once. A last
// line that ends between values is not told.
TEST_F(TemplateReader, ALastLineThatStopsInsideAValueIsTold) {
  std::string text = kDisplacementTemplate;
  text.replace(text.find(".dsp"), 4, ".dcu");
  Register(text);
  const std::string whole = DisplacementText();
  // The last value of the file is 224, that is 200 + 20 + 4, followed by the line end. Removing
  // two characters takes the line end and the 4. A blank behind the digits shows that the value
  // was finished, so that case gives no warning.
  const struct {
    std::string text;
    double last;
    bool told;
  } cases[] = {
      {whole.substr(0, whole.size() - 2), 22, true},   // 224 cut to 22
      {whole.substr(0, whole.size() - 1), 224, true},  // whole, though it may be cut
      {whole.substr(0, whole.size() - 1) + " ", 224, false},
      {whole, 224, false},
  };
  for (const auto& c : cases) {
    // The messages are counted anew for each case; a warning left from the case before would be
    // counted again.
    Messages().clear();
    const std::string file = scratch_.Write("cut.dcu", c.text);
    const auto values = ReadCurveValuesByName(file, 0, "Displacement", "Node 2", "Y");
    ASSERT_TRUE(values.has_value()) << c.text;
    EXPECT_EQ(values->back(), c.last) << c.text;
    // Counts the warnings instead of looking for one, because reading a file must not repeat the
    // warning.
    const auto told = std::count_if(Messages().begin(), Messages().end(), [&](const auto& m) {
      return m.find("The last line of \"" + file + "\" stops inside a value without a line end") !=
             std::string::npos;
    });
    EXPECT_EQ(told, c.told ? 1 : 0) << c.text;
    // The next case writes another text under the same name, and it must be opened afresh, not
    // read through this control.
    CloseAllVectorFileControls();
  }
}

TEST_F(TemplateReader, UnmarkedFixedWidthFieldsAreStillConsumed) {
  Register(
      "header {\n fileext \".fix\"\n set numrequests = 3\n set numcomponents = 1\n}\n"
      "record {\n isdigit\n read digits 4\n read digits 4\n readln digits 4\n}\n");
  const std::string file = scratch_.Write("w.fix", "11  12  13  \n21  22  23  \n");
  // Only the third field is asked for. The two before it must still move the reading place on by
  // four characters each, otherwise request 3 would get 11 and 21. "Unknown" is the type name when
  // the template gives none.
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Request 3", "Component 1"),
            (std::vector<double>{13, 23}));
}

TEST_F(TemplateReader, DatesReadDecimalDaysAndYearsAfterTheComma) {
  Register(
      "header {\n fileext \".day\"\n set numrequests = 1\n set numcomponents = 1\n}\n"
      "record {\n readln date\n}\n");
  const std::string file =
      scratch_.Write("d.day", "12/25/99\n08 Mar 2001\nMar 5, 2001\nMar 5,2001\n");
  // The day in "08 Mar 2001" is read as decimal, although 08 is no valid octal number. It comes
  // out three days after March 5: 730431 - 730428 = 3. The year is found with or without a blank
  // after the comma.
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Request 1", "Component 1"),
            (std::vector<double>{729993, 730431, 730428, 730428}));
}

TEST_F(TemplateReader, TheControlObjectTakesTheScaleOfTheUnits) {
  Register(
      "header {\n fileext \".unit\"\n set numrequests = 1\n set numcomponents = 1\n"
      " set units = 1000\n}\nrecord {\n readln request\n}\n");
  VectorFileControl* control = OpenVectorFileControl(0, scratch_.Write("u.unit", "1\n"), 1, -1, 1);
  ASSERT_NE(control, nullptr);
  // The control carries the scale in readerVersion, as the reciprocal of the units: 1 / 1000 =
  // 0.001.
  EXPECT_DOUBLE_EQ(control->readerVersion, 0.001);
}

TEST_F(TemplateReader, RequestsOfOneNameKeepTheirOwnValues) {
  Register(
      "header {\n fileext \".same\"\n set numrequests = 2\n set numcomponents = 1\n"
      " requests \"A/A\"\n}\nrecord {\n read request\n readln request\n}\n");
  const std::string file = scratch_.Write("s.same", "1 2\n3 4\n");
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  // Both requests are called A, so a name cannot tell them apart and the second is marked by its
  // index. Its values are the second number of each line, 2 and 4.
  control->MarkRange(0, 1, 0);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> second;
  control->GetDataVector(0, 1, 0)->CopyValuesTo(second);
  EXPECT_EQ(second, (std::vector<double>{2, 4}));
  // The first request was read past but not marked, so it gets no vector.
  EXPECT_EQ(control->GetDataVector(0, 0, 0), nullptr);
}

TEST_F(TemplateReader, ConditionsLoopsAndSafeArithmetic) {
  // Lines that begin with a digit are records of one value; others are skipped by the else.
  Register(
      "int k\nheader {\n fileext \".cond\"\n set numrequests = 1\n set numcomponents = 1\n"
      " set k = quot(7, 2)\n}\nrecord {\n if {\n  isdigit\n }\n else {\n  skipln 1\n }\n"
      " readln request\n}\n");
  // The first record reads 1. The second finds no digit on "skip me", so the else branch skips
  // that line and the same record then reads 2. A failed `isdigit` inside `if` thus picks the
  // branch and does not end the record.
  const std::string file = scratch_.Write("c.cond", "1\nskip me\n2\n");
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Request 1", "Component 1"),
            (std::vector<double>{1, 2}));
  // A division by zero stops the header: the template does not claim the file, which is left to
  // the other readers (a column of text may read it).
  Register(
      "int k\nheader {\n fileext \".zero\"\n set k = quot(1, 0)\n}\nrecord {\n readln "
      "request\n}\n");
  const VectorFileControl* zero =
      OpenVectorFileControl(0, scratch_.Write("z.zero", "1\n"), 1, -1, 1);
  // The pointer may be null here. The text after << is evaluated only when the check fails, and
  // then the control is known to exist.
  EXPECT_TRUE(zero == nullptr || zero->readerKind != ReaderKind::kTemplate)
      << "claimed by reader kind " << static_cast<int>(zero->readerKind);
}

// A file that no reader recognised is remembered as such while nothing changes; once the host's
// gate opens, or a template that reads it is registered, it is tried again.
TEST_F(TemplateReader, AFileThatNoReaderRecognisedIsTriedAgainOnceTheReadersChange) {
  const std::string file = scratch_.Write("late.late", "skip me\nnot a number\n1\n2\n");
  // Counts the reports of an unrecognised file since SetUp. A second open answered from memory
  // adds none, which is how the test tells a new attempt from a remembered failure.
  const auto failures = [] {
    return std::count_if(Messages().begin(), Messages().end(), [](const std::string& text) {
      return text.find("File not recognized") != std::string::npos;
    });
  };
  EXPECT_EQ(OpenVectorFileControl(0, file, 1, -1, 1), nullptr);
  EXPECT_EQ(OpenVectorFileControl(0, file, 1, -1, 1), nullptr);
  EXPECT_EQ(failures(), 1);
  // Changing the gate makes the remembered failure void. The file still fits no reader, so the new
  // attempt fails as well and the count rises to 2.
  SetReaderExtensionGate([] { return 1; });
  EXPECT_EQ(OpenVectorFileControl(0, file, 1, -1, 1), nullptr);
  EXPECT_EQ(failures(), 2);
  SetReaderExtensionGate(nullptr);

  Register(
      "header {\n fileext \".late\"\n set numrequests = 1\n set numcomponents = 1\n}\n"
      "record {\n if {\n  isdigit\n }\n else {\n  skipln 1\n }\n readln request\n}\n");
  // The else branch skips the first line. The search for a value then passes over the words "not a
  // number" to the 1 on the next line, so the first record ends there and the second reads 2.
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Request 1", "Component 1"),
            (std::vector<double>{1, 2}));
}

TEST_F(TemplateReader, RecordsThatConsumeNothingEndTheCount) {
  // `read constant` takes its value from the template and leaves the place in the file where it
  // was. Counting such records up to the end of the file would never finish.
  const std::string path = scratch_.Write("t.tpl",
                                          "header {\n set numrequests = 1\n}\n"
                                          "record {\n read constant 5\n}\n");
  const auto t = ParseImportTemplate(path);
  const std::string file = scratch_.Write("n.txt", "1\n2\n");
  const TemplateReaderState state(file, *t, -1);
  EXPECT_TRUE(state.Succeeded());
  // The run itself counts as a success; only the number of records is zero. Code that uses the
  // state has to check both.
  EXPECT_EQ(state.recordCount, 0);
}

TEST_F(TemplateReader, AMagnitudeOutsideTheComponentsFailsTheRead) {
  Register(
      "header {\n fileext \".mag\"\n set numrequests = 1\n set numcomponents = 2\n}\n"
      "record {\n readln request\n}\nrequest {\n read component\n read magnitude 0\n}\n");
  const std::string file = scratch_.Write("m.mag", "3 4\n");
  // Component 1 has already been read when the magnitude asks for column 0. The failure covers the
  // whole read all the same, so even that component gives no values.
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Request 1", "Component 1"), std::nullopt);
}

TEST_F(TemplateReader, RequestAndComponentNumbersOutsideTheCountsStoreNothing) {
  // Two requests of two components; each record reads request 1, after the record or the request
  // program has moved the place of the next value. A place above the counts stops the run (no
  // record is counted, or the read fails); one below 0 or just past the last holds no value.
  struct Case {
    const char* extension;
    const char* record;
    const char* request;
    bool fails;
  };
  // Requests and components count from 0 here, so with two of each the number 2 is the first one
  // past the end. The component numbers 5 and 2000000000 end in failure, while -2 and 2 are only
  // ignored.
  const Case cases[] = {
      {"rq7", "set requestnum = 7\n readln request", "read component\n read component", false},
      {"rqm", "set requestnum = -3\n readln request", "read component\n read component", false},
      {"rqe", "set requestnum = 2\n readln request", "read component\n read component", false},
      {"cp5", "readln request", "set componentnum = 5\n read component", true},
      {"cpb", "readln request", "set componentnum = 2000000000\n read component", true},
      {"cpm", "readln request", "set componentnum = -2\n read component", false},
      {"cpe", "readln request", "set componentnum = 2\n read component", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    // Each case has an extension of its own because the templates of the earlier cases stay
    // registered and could claim the file too.
    Register(std::string("header {\n fileext \".") + c.extension +
             "\"\n set numrequests = 2\n set numcomponents = 2\n}\n"
             "record {\n " +
             c.record + "\n}\nrequest {\n " + c.request + "\n}\n");
    const std::string file = scratch_.Write(std::string("r.") + c.extension, "1 5\n2 6\n3 7\n");
    for (const char* component : {"Component 1", "Component 2"}) {
      const auto values = ReadCurveValuesByName(file, 0, "Unknown", "Request 1", component);
      if (c.fails) {
        EXPECT_EQ(values, std::nullopt) << component;
      } else {
        ASSERT_TRUE(values) << component;
        // The length is taken from the result itself, so only the contents are checked. The file
        // holds no zeros, so a value stored in a wrong place would show.
        EXPECT_EQ(*values, std::vector<double>(values->size(), 0.0)) << component;
      }
    }
  }
}

TEST_F(TemplateReader, ARecordProgramThatRaisesTheRequestCountIsListedWhole) {
  // The table of contents covers every request the records ask for, named as the header names
  // them, and the read gives each its own values.
  Register(
      "header {\n fileext \".grow\"\n set numcomponents = 1\n set numrequests = 1\n}\n"
      "record {\n read request\n set numrequests = 2\n}\n");
  const std::string file = scratch_.Write("g.grow", "1\n2\n3\n");
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  // The header sets one request and the record raises the count to two only after its read. The
  // list must already hold the second one when the file is opened.
  EXPECT_EQ(Names(control->requestNames[0]), (std::vector<std::string>{"Request 1", "Request 2"}));
  // The record reads a single number, which goes to request 1 in every record, also after the
  // count has grown.
  EXPECT_EQ(ReadCurveValues(file, 0, 0, 0, 0), (std::vector<double>{1, 2, 3}));
}

TEST_F(TemplateReader, ARecordProgramThatSetsTheRequestCountKeepsOneExplicitTime) {
  Register(
      "explicit time\nheader {\n fileext \".again\"\n set numcomponents = 1\n"
      " set numrequests = 1\n}\nrecord {\n read time\n read request\n set numrequests = 1\n}\n");
  const std::string file = scratch_.Write("t.again", "0 1\n1 2\n2 3\n");
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  // Each record sets the count again, to the value it already has. Time must not be added to the
  // types a second time by that, nor Request 1 to the requests.
  EXPECT_EQ(Names(control->dataTypeNames), (std::vector<std::string>{"Time", "Unknown", "Index"}));
  EXPECT_EQ(Names(control->requestNames[1]), (std::vector<std::string>{"Request 1"}));
  EXPECT_EQ(ReadCurveValues(file, 0, 1, 0, 0), (std::vector<double>{1, 2, 3}));
}

TEST_F(TemplateReader, TheValueScanReadsNumbersWordsAndMarks) {
  Register(
      "header {\n fileext \".scan\"\n set numrequests = 1\n set numcomponents = 1\n}\n"
      "record {\n read request\n}\n");
  const std::string file = scratch_.Write("v.scan", "1.5e3,2\nTime: 0.001 -inf\n+NaN nan ?\n?.5\n");
  // A comma or a blank ends a number, and a word such as "Time:" is passed over. Minus infinity
  // becomes a large finite value, minus 2 to the power 1023. Both spellings of NaN and a lone
  // question mark give 0, while "?.5" is one value, 0.5. That makes eight records from four lines.
  EXPECT_EQ(ReadCurveValuesByName(file, 0, "Unknown", "Request 1", "Component 1"),
            (std::vector<double>{1500, 2, 0.001, -8.988465674311579e307, 0, 0, 0, 0.5}));
  // The run tells of it, and then the read as a whole.
  ASSERT_GE(Messages().size(), 2u);
  // Only the last two messages are compared, since opening the file may have given others before
  // the read.
  EXPECT_EQ(
      std::vector<std::string>(Messages().end() - 2, Messages().end()),
      (std::vector<std::string>{"NAN detected in data", "This file contains at least one NAN"}));
}

TEST_F(TemplateReader, HeaderTextsNameRequestsAndTypes) {
  // `read buff` keeps "kN", and the next line, "Force", goes into the pattern as %read, giving
  // "Force [kN]". The type list pairs words of the file with names: "//" begins a pair and "/"
  // divides it, so the line "y" selects Velocity. `set start` then fixes the place where the
  // records begin, so the first value is 7.
  Register(
      "header {\n fileext \".names\"\n read buff\n readln mangle \"%read [%buff]\" longname\n"
      " read type \"//x/Displacement//y/Velocity\"\n set numrequests = 1\n"
      " set numcomponents = 1\n skipln 1\n set start\n}\nrecord {\n readln request\n}\n");
  const std::string file = scratch_.Write("h.names", "kN\nForce\ny\n--\n7\n8\n");
  VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Names(control->dataTypeNames), (std::vector<std::string>{"Velocity", "Index"}));
  EXPECT_EQ(Names(control->requestNames[0]), (std::vector<std::string>{"Force [kN]"}));
  EXPECT_EQ(ReadCurveValues(file, 0, 0, 0, 0), (std::vector<double>{7, 8}));
}

TEST_F(TemplateReader, ReadModifiersWorkInAnyOrder) {
  // `until` ends the text at the comma, so "Force,kN" yields "Force", and `mangle` wraps it as
  // "[Force]". Neither modifier may wipe out what the other has stored.
  const char* orders[] = {"until \",\" mangle \"[%read]\"", "mangle \"[%read]\" until \",\""};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(orders[k]);
    const std::string extension = "order" + std::to_string(k);
    Register("header {\n fileext \"." + extension + "\"\n read " + orders[k] +
             " longname\n skipln 1\n set numrequests = 1\n set numcomponents = 1\n"
             " set start\n}\nrecord {\n readln request\n}\n");
    const std::string file = scratch_.Write("m." + extension, "Force,kN\n4\n5\n");
    VectorFileControl* control = OpenVectorFileControl(0, file, 1, -1, 1);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Names(control->requestNames[0]), (std::vector<std::string>{"[Force]"}));
  }
}

TEST_F(TemplateReader, LinearLayoutsCountGroupsOfLines) {
  const std::string path = scratch_.Write("lin.tpl",
                                          "assume linear\nheader {\n set numrequests = 2\n}\n"
                                          "record {\n readln request\n readln request\n}\n");
  const auto t = ParseImportTemplate(path);
  struct Case {
    int lines;
    std::int32_t records;
  };
  // A record takes two lines. With the closing "<end>" line the files have 7 and 8 lines, which
  // hold 3 and 4 whole groups of two.
  for (const Case& c : {Case{6, 3}, Case{7, 4}}) {
    std::string text;
    for (int k = 0; k < c.lines; ++k) text += std::to_string(k) + "\n";
    const TemplateReaderState state(scratch_.Write("lin.txt", text + "<end>\n"), *t, -1);
    EXPECT_EQ(state.recordCount, c.records) << c.lines;
  }
}

TEST_F(TemplateReader, TheRecordWindowStoresEveryStepFromTheFirst) {
  Register(
      "header {\n fileext \".win\"\n set numrequests = 1\n set numcomponents = 1\n}\n"
      "record {\n readln request\n}\n");
  std::string text;
  for (int k = 0; k < 10; ++k) text += std::to_string(k) + "\n";
  const std::string file = scratch_.Write("r.win", text);
  const std::vector<double> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    std::int32_t first, last, step;
    std::vector<double> values;
  };
  // A first or last step outside the records falls back to the first or the last record.
  for (const Case& c : {Case{3, 9, 3, {2, 5, 8}}, Case{20, -1, 1, all}, Case{2, 50, 4, {1, 5, 9}},
                        Case{12, 12, 1, all}}) {
    VectorFileControl* control = OpenVectorFileControl(0, file, c.first, c.last, c.step);
    ASSERT_NE(control, nullptr);
    control->MarkRange(0, 0, 0);
    control->MarkRange(1, 0, 0);
    ASSERT_EQ(control->ReadResultData(), 0);
    std::vector<double> values, index, counted;
    control->GetDataVector(0, 0, 0)->CopyValuesTo(values);
    control->GetDataVector(1, 0, 0)->CopyValuesTo(index);
    // The index numbers the stored steps 0, 1, 2 and not the records of the file, so it does not
    // depend on the window or its step.
    for (std::size_t k = 0; k < c.values.size(); ++k) counted.push_back(static_cast<double>(k));
    EXPECT_EQ(values, c.values) << c.first << " to " << c.last;
    EXPECT_EQ(index, counted) << c.first << " to " << c.last;
  }
}

TEST_F(TemplateReader, TemplatesUsedBeforeAreAskedOldestFirst) {
  // `find` makes a template refuse a file that lacks its word. `skipln 1` then leaves that line,
  // so that the records start at the numbers.
  const auto reading = [](const char* word, const char* type) {
    return std::string("header {\n fileext \".ord\"\n find \"") + word +
           "\"\n set numrequests = 1\n set numcomponents = 1\n types \"" + type +
           "\"\n skipln 1\n}\nrecord {\n readln request\n}\n";
  };
  Register(reading("alpha", "Alpha"));
  Register(reading("beta", "Beta"));
  const auto claimed_as = [&](const std::string& name, const std::string& text) {
    VectorFileControl* control = OpenVectorFileControl(0, scratch_.Write(name, text), 1, -1, 1);
    // All of these templates are registered from t.tpl, so the data type name is what tells which
    // of them claimed the file.
    return control != nullptr && control->readerKind == ReaderKind::kTemplate
               ? std::string(control->GetDataTypeName(0))
               : std::string("none");
  };
  // The last registered template is asked first, until one has claimed a file.
  EXPECT_EQ(claimed_as("both.ord", "alpha beta\n1\n2\n"), "Beta");
  // Beta is still asked first but does not find its word, so Alpha claims a file as well, as the
  // second one to do so.
  EXPECT_EQ(claimed_as("alpha.ord", "alpha\n1\n2\n"), "Alpha");
  // Both have claimed files now: the one that did so first is asked first.
  EXPECT_EQ(claimed_as("again.ord", "alpha beta\n3\n4\n"), "Beta");

  // With the default order forced, a claim is not remembered for the next file.
  const test::ScopedVariable forced("USE_DEFAULT_READER_ORDER", "1");
  Register(reading("gamma", "Gamma"));
  Register(reading("delta", "Delta"));
  EXPECT_EQ(claimed_as("gamma.ord", "gamma\n1\n"), "Gamma");
  // Gamma claimed the file before, but that was not kept. Delta, registered last, is asked first
  // again; had the claim been remembered, the answer would be Gamma.
  EXPECT_EQ(claimed_as("more.ord", "gamma delta\n1\n"), "Delta");
}

TEST_F(TemplateReader, EachTemplateTriedIsToldToTheHost) {
  // The two templates have file names of their own because the notes carry the path, which is how
  // the check below tells them apart.
  const std::string refusing = scratch_.Write(
      "no.tpl", "header {\n fileext \".ntf\"\n find \"never\"\n}\nrecord {\n readln request\n}\n");
  const std::string claiming = scratch_.Write(
      "yes.tpl",
      "header {\n fileext \".ntf\"\n find \"here\"\n set numrequests = 1\n"
      " set numcomponents = 1\n types \"Here\"\n skipln 1\n}\nrecord {\n readln request\n}\n");
  ASSERT_NE(ImportTemplateRegistry::Instance().Register(claiming), nullptr);
  ASSERT_NE(ImportTemplateRegistry::Instance().Register(refusing), nullptr);
  VectorFileControl* control = nullptr;
  {
    // Recording covers only the opening of the file. The notes are read through a static function
    // after the recorder is gone.
    const test::RecordedReaderNotes recorded;
    control = OpenVectorFileControl(0, scratch_.Write("a.ntf", "here\n1\n"), 1, -1, 1);
  }
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->readerKind, ReaderKind::kTemplate);
  std::vector<std::string> ours;
  for (const std::string& note : test::RecordedReaderNotes::Notes()) {
    // Other readers and the templates of earlier tests may leave notes as well, so only those that
    // end in one of these two paths are kept.
    if (note.ends_with(refusing) || note.ends_with(claiming)) ours.push_back(note);
  }
  // The latest template is asked first and refuses; the one before claims the file.
  EXPECT_EQ(ours, (std::vector<std::string>{"+" + refusing, "-" + refusing, "+" + claiming,
                                            "-" + claiming, "=" + claiming}));
}

}  // namespace
}  // namespace quarion::results
