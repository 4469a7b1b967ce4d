#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "expr/functions/trust.hpp"
#include "expr/template/extensions.hpp"
#include "main_fixture.hpp"
#include "quarion/host.hpp"
#include "quarion/math_function.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/private_data.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "support/environment.hpp"
#include "support/reader_notifications.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

using test_fixture::MainFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PluginReader : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPluginReaders();
    SetReaderExtensionGate([] { return 1; });
    ASSERT_TRUE(RegisterSharedReader(QUARION_PLUGIN_PEER));
  }
  void TearDown() override {
    CloseAllVectorFileControls();
    UnregisterSharedReaders();
    SetReaderExtensionGate(nullptr);
  }

  VectorFileControl* Open(const std::string& path, std::uint32_t subcase = 0) {
    return OpenVectorFileControl(subcase, path, 1, -1, 1);
  }

  test::ScratchDirectory scratch_;
};

TEST_F(PluginReader, ReadsTheMainFixtureByNames) {
  const std::string path = scratch_.Write("main.peer", MainFixture());
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 2; ++c) {
      const auto values = ReadCurveValuesByName(path, 0, "Displacement",
                                                "Node " + std::to_string(r), c == 1 ? "X" : "Y");
      ASSERT_TRUE(values) << r << c;
      const double base = 100 * r + 10 * c;
      EXPECT_THAT(*values, ElementsAre(base, base + 1, base + 2, base + 3, base + 4));
    }
  }
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kPlugin);
  std::vector<std::string> types;
  control->GetDataTypeList(types, true);
  EXPECT_THAT(types, ElementsAre("Time", "Displacement", "Index"));
  std::vector<std::string> components;
  control->GetComponentList(components, 1, true);
  EXPECT_THAT(components, ElementsAre("Time", "X", "Y"));
  EXPECT_EQ(control->GetNumRequests(1), 2u);
  EXPECT_STREQ(control->GetRequestName(1, 1), "Node 2");
  EXPECT_EQ(control->GetValuePrecision(), 4u);
  EXPECT_STREQ(control->GetAnalysisType(), "NONLINEAR");
  EXPECT_EQ(control->GetReaderData()->GetReaderName(), "Peer Result Reader");

  std::uint32_t adt = 0, areq = 0, acomp = 0;
  ASSERT_TRUE(control->GetAbscissaChannel(1, 1, 2, &adt, &areq, &acomp));
  EXPECT_EQ(adt, 1u);
  EXPECT_EQ(acomp, 0u);
  const DataVector* time = control->GetDataVector(adt, areq, acomp);
  ASSERT_NE(time, nullptr);
  std::vector<double> times;
  time->CopyValuesTo(times);
  EXPECT_THAT(times, ElementsAre(0.0, 0.001, 0.002, 0.003, 0.004));
  // Equal times of two requests end in one vector.
  EXPECT_EQ(control->GetDataVector(1, 0, 0), control->GetDataVector(1, 1, 0));
}

TEST_F(PluginReader, ReadRangeIndexAndRepeatedReads) {
  const std::string path = scratch_.Write("main.peer", MainFixture());
  VectorFileControl* control = OpenVectorFileControl(0, path, 2, 4, 1);
  ASSERT_NE(control, nullptr);
  control->MarkRange(1, 0, 1);
  control->MarkRange(2, 0, 0);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> x;
  control->GetDataVector(1, 0, 1)->CopyValuesTo(x);
  EXPECT_THAT(x, ElementsAre(111, 112, 113));
  std::vector<double> index;
  control->GetDataVector(2, 0, 0)->CopyValuesTo(index);
  EXPECT_THAT(index, ElementsAre(0, 1, 2));

  // A second read of the same channel leaves its vector alone.
  const DataVector* before = control->GetDataVector(1, 0, 1);
  control->MarkRange(1, 0, 1);
  ASSERT_EQ(control->ReadResultData(), 0);
  EXPECT_EQ(control->GetDataVector(1, 0, 1), before);
}

TEST_F(PluginReader, AnAbortedReadStopsWithWhatItHas) {
  VectorFileControl* control = Open(scratch_.Write("main.peer", MainFixture()));
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->CancelRead());
  control->MarkRange(1, 0, 1);
  EXPECT_EQ(control->ReadResultData(), 0);
  const DataVector* x = control->GetDataVector(1, 0, 1);
  EXPECT_TRUE(x == nullptr || x->Size() == 0);
  // The next read is not aborted.
  control->MarkRange(1, 0, 1);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> values;
  control->GetDataVector(1, 0, 1)->CopyValuesTo(values);
  EXPECT_THAT(values, ElementsAre(110, 111, 112, 113, 114));
}

TEST_F(PluginReader, SetsBeyondAHundredThousandItemsEndTheCounting) {
  // After the large set, sets are no longer counted, so an empty one is kept.
  std::string text =
      "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\n"
      "set plain double 0 0 big;\ncomponent X\n";
  for (int i = 1; i <= 100001; ++i) text += "item " + std::to_string(i) + " r\n";
  text += "set plain double 0 0 empty;\ncomponent X\n";
  VectorFileControl* control = Open(scratch_.Write("big.peer", text + "end\n"));
  ASSERT_NE(control, nullptr);
  std::vector<std::string> types;
  control->GetDataTypeList(types, true);
  EXPECT_THAT(types, ElementsAre("Time", "Big", "Empty", "Index"));

  const std::string small =
      scratch_.Write("small.peer",
                     "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\nset plain double 0 0 one;\n"
                     "component X\nitem 1 r\nvalue X 0 1\nset plain double 0 0 empty;\n"
                     "component X\nend\n");
  VectorFileControl* counted = Open(small);
  ASSERT_NE(counted, nullptr);
  types.clear();
  counted->GetDataTypeList(types, true);
  EXPECT_THAT(types, ElementsAre("Time", "One", "Index"));  // a set without items is dropped
}

TEST_F(PluginReader, TruncatedCorruptAndChangedFilesGiveNoData) {
  std::string text = MainFixture();
  const std::string truncated = scratch_.Write("cut.peer", text.substr(0, text.size() / 2));
  const std::string corrupt =
      scratch_.Write("bad.peer", text.substr(0, text.find("value")) + "value X zero 1\nend\n");
  for (const std::string& path : {truncated, corrupt}) {
    EXPECT_FALSE(ReadCurveValuesByName(path, 0, "Displacement", "Node 1", "X")) << path;
  }

  const std::string path = scratch_.Write("main.peer", text);
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  scratch_.Write("main.peer", text.substr(0, 40));  // rewritten while open: a different size
  EXPECT_FALSE(control->IsFileUnchanged());
  control->MarkRange(1, 0, 1);
  EXPECT_EQ(control->ReadResultData(), 1);
  EXPECT_EQ(control->GetDataVector(1, 0, 1), nullptr);
}

TEST_F(PluginReader, RequestsByIdAreLabelledByEntity) {
  const std::string path = scratch_.Write(
      "ids.peer",
      "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\nset plain double 1 0 velocity;Node\n"
      "component X\nitem 5 a\nvalue X 0 1\nitem 9 b\nvalue X 0 2\nitem 12 c\nvalue X 0 3\nend\n");
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(control->GetDataTypeName(1), "Velocity");
  EXPECT_STREQ(control->GetDataTypeEntityName(1), "Nodes");
  EXPECT_STREQ(control->GetDataTypeEntityCode(1), "Node");
  EXPECT_TRUE(control->HasEntityRequests(1));
  EXPECT_EQ(control->GetRequestId(1, 1), 9u);
  EXPECT_STREQ(control->GetRequestName(1, 2), "N12");
  EXPECT_EQ(control->FindRequestById(1, 12), 2u);
  EXPECT_EQ(control->FindRequestById(1, 10), kNoIndex);
  bool exact = false;
  EXPECT_EQ(control->FindRequest(1, "N9", &exact), 1u);
  EXPECT_TRUE(exact);
  const auto values = ReadCurveValuesByName(path, 0, "Velocity", "N12", "X");
  ASSERT_TRUE(values);
  EXPECT_THAT(*values, ElementsAre(3));
}

TEST_F(PluginReader, SetNamesAndComponentsBecomeTheTableOfContents) {
  struct Set {
    const char* line;
    const char* components;
  };
  const Set sets[] = {
      {"plain double 0 0 stress (von Mises);", "X"},
      {"plain double 0 0 strain (Error estimate);", "X"},
      {"plain double 0 0 force;", "X"},
      {"plain double 0 0 force (Time History);", "X"},
      {"plain double 0 0 velocity;", "mag x y z"},
      {"wrapper double 0 0 acceleration;", "X Y"},
  };
  std::string text = "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\n";
  for (const Set& set : sets) {
    text += std::string("set ") + set.line + "\n";
    std::string components = set.components;
    for (std::size_t at = 0; at <= components.size();) {
      const std::size_t blank = std::min(components.find(' ', at), components.size());
      text += "component " + components.substr(at, blank - at) + "\n";
      at = blank + 1;
    }
    text += "item 1 one\nvalue X 0 1\n";
  }
  VectorFileControl* control = Open(scratch_.Write("toc.peer", text + "end\n"));
  ASSERT_NE(control, nullptr);
  std::vector<std::string> types;
  control->GetDataTypeList(types, true);
  EXPECT_THAT(types, ElementsAre("Time", "Stress", "Strain (Error estimate)", "Force",
                                 "Force (Time History)", "Velocity", "Acceleration", "Index"));
  const std::vector<std::vector<std::string>> components = {
      {"Time", "X (von Mises)"},      {"Time", "X"}, {"Time", "X"}, {"Time", "X"},
      {"Time", "X", "Y", "Z", "MAG"}, {"X", "Y"}};
  for (std::uint32_t dt = 1; dt <= components.size(); ++dt) {
    std::vector<std::string> names;
    control->GetComponentList(names, dt, true);
    EXPECT_THAT(names, ElementsAreArray(components[dt - 1])) << types[dt];
  }

  // Result types group the data types by their base names.
  const std::vector<PluginResultType>* results = BuildPluginResultTypeList(*control);
  ASSERT_NE(results, nullptr);
  std::vector<std::string> result_names;
  for (const PluginResultType& type : *results) result_names.push_back(type.name);
  EXPECT_THAT(result_names, ElementsAre("Stress", "Strain (Error estimate)", "Force", "Velocity",
                                        "Acceleration"));
  EXPECT_THAT((*results)[0].subNames, ElementsAre("von Mises"));
  EXPECT_EQ(GetPluginResultTypeEntities(*control).front(), "Unknown");
  const std::vector<std::string>* velocity = GetPluginResultTypeComponents(*control, 3);
  ASSERT_NE(velocity, nullptr);
  EXPECT_THAT(*velocity, ElementsAre("mag", "x", "y", "z"));
  EXPECT_EQ(GetPluginResultTypeComponents(*control, 5), nullptr);

  // The control object serves the same lists.
  EXPECT_THAT(control->GetResultTypeNames(), ElementsAreArray(result_names));
  EXPECT_THAT(control->GetDataTypeEntityNames(),
              ElementsAreArray(GetPluginResultTypeEntities(*control)));
  EXPECT_EQ(control->GetDataTypeEntityNames().size(), result_names.size());
  EXPECT_THAT(control->GetResultTypeComponentNames(3), ElementsAre("mag", "x", "y", "z"));
  EXPECT_THAT(control->GetResultTypeComponentNames(5), ElementsAre());
  ASSERT_NE(control->GetResultTypeMembers(0), nullptr);
  EXPECT_THAT(*control->GetResultTypeMembers(0), ElementsAre("von Mises"));
  EXPECT_EQ(control->GetResultTypeMembers(5), nullptr);
  EXPECT_TRUE(control->IsSubcaseResolved());
}

TEST_F(PluginReader, RequestsByNameAndTheirLabels) {
  const std::string path = scratch_.Write(
      "names.peer",
      "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\nset plain double 0 0 force;\ncomponent F\n"
      "item 1 alpha\nvalue F 0 1\nitem 2 beta\nvalue F 0 2\nitem 3 gamma\nvalue F 0 3\nend\n");
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  bool exact = true;
  EXPECT_EQ(control->FindRequest(1, "delta", &exact), kNoIndex);
  EXPECT_FALSE(exact);
  EXPECT_EQ(control->FindRequest(1, "gamma", &exact), 2u);
  EXPECT_TRUE(exact);
  EXPECT_EQ(control->FindRequestById(1, 2), 1u);  // names without ids: by position
  EXPECT_FALSE(control->HasEntityRequests(1));

  // A label stays valid for the next nine.
  const char* first = control->GetRequestName(1, 0);
  for (int i = 0; i < 9; ++i) control->GetRequestName(1, 1);
  EXPECT_STREQ(first, "alpha");
  control->GetRequestName(1, 2);
  EXPECT_STREQ(first, "gamma");
}

TEST_F(PluginReader, RequestNamesThatAreEntityLabelsAreFoundByTheirIds) {
  // Names that read as ids in any entity form: plain numbers, other prefixes, other cases. The
  // names are walked in order: a greater id before the one asked for ends the search.
  const std::string path = scratch_.Write(
      "labels.peer",
      "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\nset plain double 0 0 force;\ncomponent F\n"
      "item 1 20\nvalue F 0 1\nitem 2 Shell 10\nvalue F 0 2\nitem 3 NODE 0x1E\nvalue F 0 3\n"
      "item 4 brick 40\nvalue F 0 4\nitem 5 Node 30\nvalue F 0 5\nend\n");
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{20, 0}, {10, kNoIndex}, {30, 2},
                                                           {40, 3}, {2, kNoIndex},  {25, kNoIndex}};
  for (const auto& [id, position] : cases) {
    EXPECT_EQ(control->FindRequestById(1, id), position) << id;
  }
}

TEST_F(PluginReader, ScalarSetsMergeTheirMembers) {
  // Two members of one scalar set with requests 1, 2 and 2, 3.
  const std::string path = scratch_.Write(
      "scalar.peer",
      "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\n"
      "set plain double 5 0 energy|kinetic;Part\ncomponent Value\n"
      "item 1 p1\nvalue Value 0 1\nvalue Value 1 2\nitem 2 p2\nvalue Value 0 3\nvalue Value 1 4\n"
      "set plain double 5 0 energy|internal;Part\ncomponent Value\n"
      "item 2 p2\nvalue Value 0 5\nvalue Value 1 6\nitem 3 p3\nvalue Value 0 7\nvalue Value 1 8\n"
      "end\n");
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  std::vector<std::string> components;
  control->GetComponentList(components, 1, true);
  EXPECT_THAT(components, ElementsAre("Time", "kinetic", "internal (Time)", "internal"));
  EXPECT_EQ(control->GetNumRequests(1), 3u);
  EXPECT_EQ(control->GetRequestId(1, 2), 3u);
  EXPECT_TRUE(control->IsChannelKnownEmpty(1, 0, 3));   // id 1 is not a member of "internal"
  EXPECT_FALSE(control->IsChannelKnownEmpty(1, 1, 3));  // id 2 is
  control->MarkRange(1, 1, 3);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> internal;
  control->GetDataVector(1, 1, 3)->CopyValuesTo(internal);
  EXPECT_THAT(internal, ElementsAre(5, 6));
}

TEST_F(PluginReader, ComplexResultsFillMagnitudeAndPhase) {
  const std::string path =
      scratch_.Write("complex.peer",
                     "PEERRESULT\nsubcase 1 Frequency response\nsimulation f = 10\n"
                     "set plain double 0 0 displacement;\ncomponent X\n"
                     "item 1 Node 1\nvalue X 10 2.5 1.5707963267948966\nvalue X 20 3.5 0\nend\n");
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(control->GetAnalysisType(), "LINEAR_COMPLEX");
  EXPECT_STREQ(control->GetDataTypeName(0), "Frequency");
  std::vector<std::string> components;
  control->GetComponentList(components, 1, true);
  EXPECT_THAT(components, ElementsAre("Time", "MAG | X", "PHA | X"));
  control->MarkRange(1, 0, 1);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> magnitude, phase;
  control->GetDataVector(1, 0, 1)->CopyValuesTo(magnitude);
  ASSERT_NE(control->GetDataVector(1, 0, 2), nullptr);
  control->GetDataVector(1, 0, 2)->CopyValuesTo(phase);
  EXPECT_THAT(magnitude, ElementsAre(2.5, 3.5));
  ASSERT_EQ(phase.size(), 2u);
  EXPECT_NEAR(phase[0], 90.0, 1e-9);
  EXPECT_EQ(phase[1], 0.0);
}

TEST_F(PluginReader, ModeNumbersBecomeFrequencies) {
  const std::string path = scratch_.Write(
      "modes.peer",
      "PEERRESULT\nsubcase 0 Modes\nsimulation Undeformed\nsimulation Mode 1: f = 12.5\n"
      "simulation Mode 2: f = 30\nset plain double 0 0 eigenvector;\ncomponent X\n"
      "item 1 Node 1\nvalue X 1 0.5\nvalue X 2 0.25\nvalue X 3 0.125\nend\n");
  VectorFileControl* control = Open(path);
  ASSERT_NE(control, nullptr);
  auto* data = dynamic_cast<_FEReaderPrivateData*>(control->GetReaderData());
  ASSERT_NE(data, nullptr);
  EXPECT_THAT(data->modes, ElementsAre(1, 2));
  EXPECT_THAT(data->frequencies, ElementsAre(12.5, 30));
  control->MarkRange(1, 0, 1);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> frequencies;
  control->GetDataVector(1, 0, 0)->CopyValuesTo(frequencies);
  EXPECT_THAT(frequencies, ElementsAre(12.5, 30, 3));
}

/// Registers a copy of the peer, which takes its reader name from its file name.
SharedReaderLibrary* RegisterPeerAs(const test::ScratchDirectory& scratch, const std::string& name,
                                    const std::string& file_filter = {},
                                    const std::string& use = {}) {
  const std::string copy = scratch.Write(name + ".so", *ReadWholeFile(QUARION_PLUGIN_PEER));
  const bool registered = RegisterSharedReader(copy, {}, file_filter, use);
  return registered ? FindSharedReader(name) : nullptr;
}

TEST_F(PluginReader, LegacyReaderNamesFindTheirRenamedReaders) {
  const SharedReaderLibrary* block = RegisterPeerAs(scratch_, "QUARION (D) Input Reader");
  const SharedReaderLibrary* bulk = RegisterPeerAs(scratch_, "Tensorfold Input Reader");
  ASSERT_NE(block, nullptr);
  ASSERT_NE(bulk, nullptr);
  EXPECT_EQ(FindSharedReader("QUARION Block Format Input Reader"), block);
  EXPECT_EQ(FindSharedReader("QUARION (Bulk Data) / Tensorfold Input Reader"), bulk);
  EXPECT_EQ(FindSharedReader("quarion (d) input reader"), block);  // registered names: any case
  EXPECT_EQ(FindSharedReader("quarion block format input reader"), nullptr);  // legacy: exact
}

TEST_F(PluginReader, TheReaderThatClaimsAFileIsAskedFirstNext) {
  const SharedReaderLibrary* second = RegisterPeerAs(scratch_, "Second peer");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(GetSharedReaders().front()->name, "Peer Result Reader");
  const std::string path = scratch_.Write("main.peer", MainFixture());
  {
    VectorFileControl control(0);
    control.fileName = path;
    std::set<std::string> tried;
    SetEnvironment("QUARION_PEER_REFUSING", "Peer Result Reader");
    const SharedReaderLibrary* reader = IdentifyWithPluginReaders(control, nullptr, false, tried);
    UnsetEnvironment("QUARION_PEER_REFUSING");
    ASSERT_EQ(reader, second);
    EXPECT_TRUE(tried.contains("Peer Result Reader"));
  }
  EXPECT_EQ(GetSharedReaders().front().get(), second);
  // Both accept now; the one moved to the front is asked first, the others keep their order.
  VectorFileControl control(0);
  control.fileName = path;
  std::set<std::string> tried;
  EXPECT_EQ(IdentifyWithPluginReaders(control, nullptr, false, tried), second);
  EXPECT_TRUE(tried.empty());
  EXPECT_EQ(GetSharedReaders()[1]->name, "Peer Result Reader");
}

TEST_F(PluginReader, TextAndBinaryFilesGoToReadersOfTheirKind) {
  ASSERT_NE(RegisterPeerAs(scratch_, "ANSYS peer"), nullptr);
  ASSERT_NE(RegisterPeerAs(scratch_, "MADYMO peer"), nullptr);
  ASSERT_NE(RegisterPeerAs(scratch_, "Nike3D peer"), nullptr);
  ASSERT_NE(RegisterPeerAs(scratch_, "Model peer", "", "MODEL"), nullptr);
  VectorFileControl control(0);
  control.fileName = scratch_.Write("other.txt", "not a result\n");  // every reader refuses
  for (const bool text : {true, false}) {
    std::set<std::string> tried;
    EXPECT_EQ(IdentifyWithPluginReaders(control, nullptr, text, tried), nullptr);
    EXPECT_TRUE(tried.contains("Peer Result Reader"));
    EXPECT_TRUE(tried.contains("Nike3D peer"));
    EXPECT_EQ(tried.contains("MADYMO peer"), text);
    EXPECT_EQ(tried.contains("ANSYS peer"), !text);
    EXPECT_FALSE(tried.contains("Model peer"));  // registered for models: never asked
  }
}

std::vector<std::string> SharedReaderNames() { return SelectSharedReadersForFile(nullptr, true); }

TEST_F(PluginReader, FileFiltersPickAReaderAndMoveItToTheFront) {
  ASSERT_NE(RegisterPeerAs(scratch_, "Second peer", "*.DAT;run_*"), nullptr);
  ASSERT_NE(RegisterPeerAs(scratch_, "Third peer", "*.third"), nullptr);
  const std::string fixture = scratch_.Write("main.peer", MainFixture());

  // A file without an extension still has the readers selected (the full path does not match
  // "run_*", its base name does), so the full search asks the matching reader first.
  VectorFileControl* control = Open(scratch_.Write("run_one", MainFixture()));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetReaderData()->GetReaderName(), "Second peer");
  EXPECT_THAT(SharedReaderNames(), ElementsAre("Second peer", "Peer Result Reader", "Third peer"));

  // A refusal still puts the matching readers ahead; filter-only probes no other reader.
  const std::string other = scratch_.Write("other.third", "not a result\n");
  EXPECT_THAT(SelectSharedReadersForFile(&other, true), ElementsAre());
  EXPECT_THAT(SharedReaderNames(), ElementsAre("Third peer", "Second peer", "Peer Result Reader"));
  EXPECT_THAT(SelectSharedReadersForFile(&fixture, true), ElementsAre());
  EXPECT_THAT(SelectSharedReadersForFile(&fixture, false), ElementsAre("Third peer"));

  // Both sides of the match are lower-cased.
  const std::string dat = scratch_.Write("MODEL.Dat", MainFixture());
  EXPECT_THAT(SelectSharedReadersForFile(&dat, true), ElementsAre("Second peer"));
  EXPECT_THAT(SharedReaderNames(), ElementsAre("Second peer", "Third peer", "Peer Result Reader"));
}

TEST_F(PluginReader, ReadersThatClaimedAnyFileAreAskedFirst) {
  struct Case {
    bool forced;
    const char* second_file_reader;
  };
  for (const Case& c : {Case{false, "Second peer"}, Case{true, "Third peer"}}) {
    SCOPED_TRACE(c.forced);
    test::ScratchDirectory scratch;
    ASSERT_NE(RegisterPeerAs(scratch, "Second peer", "*.second"), nullptr);
    ASSERT_NE(RegisterPeerAs(scratch, "Third peer", "*.third"), nullptr);
    if (c.forced) SetEnvironment("USE_DEFAULT_READER_ORDER", "1");

    // Found by its filter, ahead of the readers registered before it.
    VectorFileControl* first = Open(scratch.Write("a.second", MainFixture()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetReaderData()->GetReaderName(), "Second peer");

    // Another file: the reader that claimed a file before is asked before the matching filter,
    // unless the default order is forced.
    VectorFileControl* second = Open(scratch.Write("b.third", MainFixture()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetReaderData()->GetReaderName(), c.second_file_reader);
    const auto values = ReadCurveValuesByName(second->fileName, 0, "Displacement", "Node 2", "Y");
    ASSERT_TRUE(values);
    EXPECT_THAT(*values, ElementsAre(220, 221, 222, 223, 224));
    UnsetEnvironment("USE_DEFAULT_READER_ORDER");
    CloseAllVectorFileControls();
    UnregisterSharedReaders();
    ASSERT_TRUE(RegisterSharedReader(QUARION_PLUGIN_PEER));
  }
}

TEST_F(PluginReader, TheTessaloomReaderNamesItsOwnWay) {
  SharedReaderLibrary* reader = RegisterPeerAs(scratch_, "Tessaloom Result Reader");
  ASSERT_NE(reader, nullptr);

  const std::string path = scratch_.Write(
      "t.peer",
      "PEERRESULT\nsubcase 1 Harmonic\nsimulation load 1\n"
      "set plain double 1 0 displacement;Node\ncomponent X\ncomponent Y\n"
      "item 4 a\nvalue X 1 2 0\nvalue Y 1 3 0\n"
      "set plain double 2 0 stress;Beam\ncomponent X\nitem 4 a\nvalue X 1 2 0\nend\n");
  VectorFileControl control(0);
  control.fileName = path;
  std::set<std::string> tried;
  ASSERT_EQ(IdentifyWithPluginReaders(control, reader, false, tried), reader);
  EXPECT_THAT(control.subcaseNames, ElementsAre("Scalar", "Complex"));
  std::vector<std::string> types;
  control.GetDataTypeList(types, true);
  EXPECT_THAT(types, ElementsAre("Simulation", "Displacements (c)", "Index"));  // no beams
  EXPECT_THAT(control.componentNames[1], ElementsAre("MagX", "MagY", "PhX", "PhY"));
  EXPECT_TRUE(control.GetReaderData()->HasTargetVersion());

  // The complex view of the same subcase names its parts apart and has the same requests.
  VectorFileControl complex(1);
  complex.fileName = path;
  ASSERT_EQ(IdentifyWithPluginReaders(complex, reader, false, tried), reader);
  EXPECT_THAT(complex.componentNames[1], ElementsAre("MAG | X", "MAG | Y", "PHA | X", "PHA | Y"));
  EXPECT_EQ(complex.GetSubcaseIndex(), 1u);
  EXPECT_EQ(complex.GetRequestId(1, 0), 4u);
}

TEST_F(PluginReader, LibrariesAreLoadedOnDemandAndResetAfterAProbe) {
  // Registered without a name, the peer was loaded to read its reader information.
  SharedReaderLibrary* peer = FindSharedReader("Peer Result Reader");
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(peer->IsLoaded());
  EXPECT_EQ(peer->table.reserved, 0u);  // the version word the first load was handed
  ASSERT_EQ(peer->info.size(), 1u);
  EXPECT_EQ(peer->info[0].id, 7u);
  EXPECT_EQ(peer->info[0].name, "Peer Result Reader");
  EXPECT_EQ(peer->info[0].secondText, "Peer results");
  EXPECT_THAT(peer->info[0].texts, ElementsAre("*.peer", ""));

  // Given a name, a library is not loaded until it is needed.
  const std::string copy = scratch_.Write("Named peer.so", *ReadWholeFile(QUARION_PLUGIN_PEER));
  ASSERT_TRUE(RegisterSharedReader(copy, "Named", "*.named", "result"));
  SharedReaderLibrary* named = FindSharedReader("named");
  ASSERT_NE(named, nullptr);
  EXPECT_FALSE(named->IsLoaded());
  EXPECT_FALSE(named->infoLoaded);

  // A probe loads it, reads its information and unloads it again; the table is reset.
  const std::string file = scratch_.Write("run.named", MainFixture());
  EXPECT_THAT(SelectSharedReadersForFile(&file, true), ElementsAre("Named"));
  EXPECT_FALSE(named->IsLoaded());
  EXPECT_EQ(named->table.open, nullptr);
  EXPECT_EQ(named->table.version, 100u);
  EXPECT_EQ(std::string(named->table.libraryPath), copy);
  ASSERT_EQ(named->info.size(), 1u);
  EXPECT_EQ(named->info[0].name, "Named peer");

  // The next load sees the reset table, and the information is not read twice.
  ASSERT_TRUE(LoadSharedReader(*named));
  EXPECT_EQ(named->table.reserved, 100u);
  EXPECT_TRUE(SharedReaderCanOpen(*named));
  EXPECT_EQ(named->info.size(), 1u);
  // A library that stays loaded is not reset by a probe.
  EXPECT_THAT(SelectSharedReadersForFile(&file, true), ElementsAre("Named"));
  EXPECT_TRUE(named->IsLoaded());
  const auto values = ReadCurveValuesByName(file, 0, "Displacement", "Node 1", "Y");
  ASSERT_TRUE(values);
  EXPECT_THAT(*values, ElementsAre(120, 121, 122, 123, 124));
}

TEST_F(PluginReader, ALibraryThatCannotBeLoadedAnswersEveryQueryNegatively) {
  const std::string path = scratch_.Write("broken.so", "not a library");
  ASSERT_TRUE(RegisterSharedReader(path));
  SharedReaderLibrary* broken = FindSharedReader(path);  // no information: known by its path
  ASSERT_NE(broken, nullptr);
  const std::string file = scratch_.Write("main.peer", MainFixture());
  EXPECT_FALSE(SharedReaderCanRead(*broken, file));
  EXPECT_FALSE(SharedReaderCanOpen(*broken));
  EXPECT_EQ(GetSharedReaderInfoList(*broken), nullptr);
  EXPECT_FALSE(broken->IsLoaded());
  EXPECT_EQ(broken->table.version, 100u);
  EXPECT_TRUE(broken->info.empty());
  // The file still goes to the reader that can read it.
  VectorFileControl* control = Open(file);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetReaderData()->GetReaderName(), "Peer Result Reader");
}

TEST_F(PluginReader, ALibraryThatCannotServeAnswersEveryQueryNegatively) {
  // The copy fills its table and then answers false: what it filled is not taken for a reader.
  const std::string copy = scratch_.Write("Unserving peer.so", *ReadWholeFile(QUARION_PLUGIN_PEER));
  ASSERT_TRUE(RegisterSharedReader(copy, "Unserving peer", "*.peer"));
  SharedReaderLibrary* unserving = FindSharedReader("Unserving peer");
  ASSERT_NE(unserving, nullptr);
  const test::ScopedVariable unserving_now("QUARION_PEER_UNSERVING", "Unserving peer");
  const std::string file = scratch_.Write("main.peer", MainFixture());
  EXPECT_FALSE(LoadSharedReader(*unserving));
  EXPECT_FALSE(unserving->IsLoaded());
  EXPECT_FALSE(SharedReaderCanOpen(*unserving));
  SharedReaderSetActive(*unserving, 1);
  EXPECT_FALSE(unserving->IsLoaded());
  EXPECT_FALSE(SharedReaderCanRead(*unserving, file));
  EXPECT_EQ(GetSharedReaderInfoList(*unserving), nullptr);
  EXPECT_TRUE(unserving->info.empty());
  // Asked first by its filter and again in the full search, it never claims the file.
  VectorFileControl* control = Open(file);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetReaderData()->GetReaderName(), "Peer Result Reader");
}

std::vector<std::pair<int, std::string>> g_messages;

TEST_F(PluginReader, AReaderReportsThroughItsHost) {
  g_messages.clear();
  ASSERT_NE(RegisterPeerAs(scratch_, "Filtered peer", "*.peer"), nullptr);  // probed by its filter
  const MessageCallback saved =
      SetMessageCallback([](int level, const char* text) { g_messages.emplace_back(level, text); });
  std::string text = MainFixture();
  text.insert(text.find("value X"),
              "message 0 value out of range\nmessage 1 units assumed\n"
              "message 7 dropped\n");
  const std::string path = scratch_.Write("told.peer", text);
  const auto values = ReadCurveValuesByName(path, 0, "Displacement", "Node 1", "X");
  SetMessageCallback(saved);
  ASSERT_TRUE(values);
  EXPECT_EQ(OpenVectorFileControl(0, path, 1, -1, 1)->GetReaderData()->GetReaderName(),
            "Filtered peer");
  // No probe's message is shown; kind 0 is an error, kind 1 goes out at level 4.
  EXPECT_THAT(g_messages, ElementsAre(std::pair<int, std::string>(0, "value out of range"),
                                      std::pair<int, std::string>(4, "units assumed")));
}

TEST_F(PluginReader, ReaderAttemptsAreNotified) {
  const test::RecordedReaderNotes recorded;
  std::vector<std::string>& notes = test::RecordedReaderNotes::Notes();
  SharedReaderLibrary* second = RegisterPeerAs(scratch_, "Second peer");
  ASSERT_NE(second, nullptr);
  {
    VectorFileControl control(0);
    control.fileName = scratch_.Write("main.peer", MainFixture());
    std::set<std::string> tried;
    SetEnvironment("QUARION_PEER_REFUSING", "Peer Result Reader");
    EXPECT_EQ(IdentifyWithPluginReaders(control, nullptr, false, tried), second);
    UnsetEnvironment("QUARION_PEER_REFUSING");
  }
  EXPECT_THAT(notes, ElementsAre("+Peer Result Reader", "-Peer Result Reader", "+Second peer",
                                 "-Second peer", "=Second peer"));
  // A file the reader claims but gives up on ends without being done.
  notes.clear();
  VectorFileControl control(0);
  control.fileName = scratch_.Write(
      "empty.peer", "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\nset plain double 0 0 s;\nend\n");
  std::set<std::string> tried;
  EXPECT_EQ(IdentifyWithPluginReaders(control, second, false, tried), nullptr);
  EXPECT_THAT(notes, ElementsAre("+Second peer", "-Second peer"));
}

TEST_F(PluginReader, TheStatementRegistersAnExistingLibraryForAnOpenGateAndTrustedInput) {
  const auto& statement = templates::GetTemplateExtensions().register_shared_reader;
  ASSERT_TRUE(statement);
  const std::string copy = scratch_.Write("Statement peer.so", *ReadWholeFile(QUARION_PLUGIN_PEER));
  statement(scratch_.PathOf("missing.so"));
  SetReaderExtensionGate(nullptr);
  statement(copy);
  EXPECT_EQ(CountSharedReaders(), 1u);
  SetReaderExtensionGate([] { return 1; });
  {
    const UntrustedInputScope untrusted;  // a deck may not name code to load
    statement(copy);
    EXPECT_EQ(CountSharedReaders(), 1u);
  }
  statement(copy);
  ASSERT_EQ(CountSharedReaders(), 2u);
  const SharedReaderLibrary* registered = FindSharedReader("Statement peer");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->libraryPath, copy);
  EXPECT_EQ(registered->fileFilter, "");
  EXPECT_EQ(registered->use, SharedReaderUse::kUnknown);
}

TEST(PluginSolvers, TheFirstWordOfTheReaderNameDecides) {
  EXPECT_STREQ(PluginSolverName("DSY and DYNA reader"), "LS-DYNA");
  EXPECT_STREQ(PluginSolverName("Qvf results"), "Kinetrovant");
  EXPECT_STREQ(PluginSolverName("PAM something"), "PAM-CRASH");
  EXPECT_STREQ(PluginSolverName("Peer Result Reader"), "Unknown");
}

TEST_F(PluginReader, AFileWithoutItemsIsGivenUp) {
  const std::string path =
      scratch_.Write("empty.peer",
                     "PEERRESULT\nsubcase 2 Run\nsimulation t = 0\nset plain double 0 0 stress;\n"
                     "component X\nend\n");
  VectorFileControl control(0);
  control.fileName = path;
  std::set<std::string> tried;
  EXPECT_EQ(IdentifyWithPluginReaders(control, nullptr, true, tried), nullptr);
  EXPECT_EQ(control.GetReaderData(), nullptr);
  EXPECT_EQ(control.GetNumDataTypes(), 0u);
  EXPECT_TRUE(control.subcaseNames.empty());
}

TEST_F(PluginReader, SharedFilesAreReleasedWithTheirLastUser) {
  const std::string path = scratch_.Write("main.peer", MainFixture());
  const SharedReaderLibrary* reader = FindSharedReader("peer result reader");
  ASSERT_NE(reader, nullptr);
  PluginFileHandle* first = OpenPluginResultFile(path, *reader);
  PluginFileHandle* second = OpenPluginResultFile(path, *reader);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->openCount, 2u);
  ReleasePluginResultFile(path, second);
  EXPECT_EQ(first->openCount, 1u);
  ReleasePluginResultFile(path, first);
  PluginFileHandle* again = OpenPluginResultFile(path, *reader);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->openCount, 1u);
  ReleasePluginResultFile(path, again);
}

}  // namespace
}  // namespace quarion::results
