/*
 * Tests the library reader through a peer shared library, first from file to curve and then
 * through the call-back object alone. Opening a file makes the peer's reader declare its contents
 * through the call-backs, and a read then fills the marked vectors. Counters exported by the peer
 * tell how often readers were identified, read and closed, while the registry's use count tells
 * who still holds the library.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quarion/host.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/libraries/callbacks.hpp"
#include "results/plugins/libraries/library_reader.hpp"
#include "results/plugins/libraries/library_registry.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/platform/shared_library.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"
#include "fixture_curves.hpp"

namespace quarion::results {
namespace {

using ::testing::ElementsAre;

// Holds a handle of its own on the peer. The dynamic loader keeps one image per library file, so
// this handle sees the counters the readers change and keeps them in memory when the registry lets
// the library go.
class ReaderLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLibraryReader();
    SetReaderExtensionGate([] { return 1; });
    RegisterExternalReader(library_, "test reader", "tst", "generic", "", false);
    ASSERT_TRUE(peer_.IsLoaded()) << peer_.error();
    closes_ = peer_.Find<int>("test_reader_closes");
    reads_ = peer_.Find<int>("test_reader_reads");
    ASSERT_NE(closes_, nullptr);
  }
  // Files are closed before the reader is unregistered, since an open control object may still be
  // using it. The gate is cleared last so that it does not carry over into another test.
  void TearDown() override {
    CloseAllVectorFileControls();
    UnregisterExternalReader(library_, "all");
    SetReaderExtensionGate(nullptr);
  }

  // Must stand before peer_, which is initialised from it in the order of declaration.
  const std::string library_ = test::BuildPath("test-peers/test_reader_library.so");
  SharedLibrary peer_{library_};
  int* closes_ = nullptr;
  int* reads_ = nullptr;
  test::ScratchDirectory scratch_;
};

TEST_F(ReaderLibrary, ReadsTheFixtureCurvesThroughTheLibrary) {
  const std::string path = scratch_.Write("curves.tst", "TESTREADER\n");
  ExpectFixtureCurves(path);
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->readerKind, ReaderKind::kLibrary);
  EXPECT_EQ(control->GetNumRequests(1), 2u);  // the repeated request was found, not added
  EXPECT_STREQ(control->GetSolverName(), "TESTSOLVER");
  ReaderDataBase* data = control->GetReaderData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetReaderName(), "test_reader_library");
  EXPECT_EQ(data->GetUnit(ChannelKey(1, 0, kNoIndex)), "mm");
  EXPECT_EQ(data->GetUnit(ChannelKey(1, 0, 0)), "");  // no fallback on component -1
  // The two curve reads above and this open concern the same file, so together they make one use.
  EXPECT_EQ(ReaderLibraryUseCount(library_), 1u);
  CloseAllVectorFileControls();
  EXPECT_EQ(ReaderLibraryUseCount(library_), 0u);
}

TEST_F(ReaderLibrary, ARefusingReaderIsClosedOnceAndLeavesNothing) {
  // The counters run on through the whole process, so the tests compare differences and not
  // totals.
  const int closes = *closes_;
  int* identifies = peer_.Find<int>("test_reader_identifies");
  const int asked = *identifies;
  const std::string path = scratch_.Write("refused.tst", "TESTREADER REFUSE\n");
  EXPECT_EQ(ReadCurveValuesByName(path, 0, "Displacement", "Node 2", "Y"), std::nullopt);
  // The file may be offered to the reader more than once. What must hold is that each
  // identification is matched by one close.
  EXPECT_GE(*identifies, asked + 1);
  EXPECT_EQ(*closes_ - closes, *identifies - asked);
  EXPECT_EQ(ReaderLibraryUseCount(library_), 0u);
}

TEST_F(ReaderLibrary, AReleasedReaderIsMadeAfreshForEveryRead) {
  const int closes = *closes_;
  const int reads = *reads_;
  const std::string path = scratch_.Write("released.tst", "TESTREADER RELEASE\n");
  VectorFileControl* control = OpenVectorFileControl(0, path, 1, -1, 1);
  ASSERT_NE(control, nullptr);
  // The reader was closed right after identification, so the control is open without holding the
  // library.
  EXPECT_EQ(ReaderLibraryUseCount(library_), 0u);
  // Existing vectors are dropped first, so the marked channel has to be read from the library
  // again.
  control->ReleaseDataVectors(-1, -1, -1, false);
  control->MarkRange(1, 0, 1);
  ASSERT_EQ(control->ReadResultData(), 0);
  std::vector<double> values;
  control->GetDataVector(1, 0, 1)->CopyValuesTo(values);
  // Request and component count from 0 in the key but from 1 in the values: request 0, component 1
  // starts at 100 * 1 + 10 * 2 = 120.
  EXPECT_THAT(values, ElementsAre(120, 121, 122, 123, 124));
  EXPECT_GE(*reads_, reads + 1);
  EXPECT_EQ(*closes_ - closes, *reads_ - reads + 1);  // identification's reader and each read's
  EXPECT_EQ(ReaderLibraryUseCount(library_), 0u);
}

TEST_F(ReaderLibrary, CountsOneUsePerFileAndLoadsTheDependencyFolder) {
  const std::string a = scratch_.Write("a.tst", "TESTREADER\n");
  const std::string b = scratch_.Write("b.tst", "TESTREADER\n");
  ASSERT_NE(OpenVectorFileControl(0, a, 1, -1, 1), nullptr);
  ASSERT_NE(OpenVectorFileControl(0, b, 1, -1, 1), nullptr);
  EXPECT_EQ(ReaderLibraryUseCount(library_), 2u);
  CloseVectorFileControls(0, a, 1, -1, 1);
  EXPECT_EQ(ReaderLibraryUseCount(library_), 1u);
  // A file of the dependency folder that is no library is tried and left out.
  const std::string copy = scratch_.Write("lib/reader.so", *ReadWholeFile(library_));
  // The folder goes by the library's name: lib/reader.so belongs with lib/reader_depends.
  scratch_.Write("lib/reader_depends/notes.txt", "not a library");
  EXPECT_TRUE(LoadReaderDependencies(copy));
  EXPECT_NE(AcquireReaderLibrary(copy), nullptr);
  EXPECT_EQ(ReaderLibraryUseCount(copy), 1u);
  EXPECT_EQ(ReaderLibraryUseCount(scratch_.PathOf("lib/reader_depends/notes.txt")), 0u);
  OpenFileTeardownActive() = true;  // at process end nothing is unloaded
  ReleaseReaderLibrary(copy);
  OpenFileTeardownActive() = false;
  // The release during teardown left the count at 1, so the use has to be given back once more
  // with the flag off.
  EXPECT_EQ(ReaderLibraryUseCount(copy), 1u);
  ReleaseReaderLibrary(copy);
  EXPECT_EQ(ReaderLibraryUseCount(copy), 0u);
  // No other_depends folder was made, and the answer is false.
  EXPECT_FALSE(LoadReaderDependencies(scratch_.PathOf("other.so")));
}

/// The call-back object over a control object of its own, as a library sees it.
class Callbacks : public ::testing::Test {
 protected:
  // Stands before callbacks_, which takes its address, and so also outlives it.
  VectorFileControl control_{0};
  VFCSharedLibReaderInterfaceImpl callbacks_{&control_};
  IVFCSharedLibReaderInterface& to_ = callbacks_;
};

TEST_F(Callbacks, DeclareTheTableOfContents) {
  std::uint32_t index = 7;
  EXPECT_EQ(to_.AddDataType("Time", 0, &index), 0);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(control_.abscissaDataType, 0u);
  // Adding answers 0 for a new name, 1 for one already there and -1 for a refusal.
  EXPECT_EQ(to_.AddDataType("Time", 0, &index), 1);
  EXPECT_EQ(to_.GetNumDataTypes(), 1u);
  EXPECT_EQ(to_.AddRequest("", 0, &index), -1);
  EXPECT_EQ(index, kNoIndex);
  EXPECT_EQ(to_.AddRequest(nullptr, 0, &index), -1);
  // Refused because data type 5 does not exist. The null index is not the reason: the loop further
  // down passes one too, and its requests are added.
  EXPECT_EQ(to_.AddRequest("r", 5, nullptr), -1);
  EXPECT_EQ(to_.AddComponent("a", 0, &index), 0);
  EXPECT_EQ(to_.AddComponent("b", 0, &index), 0);
  EXPECT_EQ(to_.AddComponent("a", 0, &index), 1);
  EXPECT_EQ(index, 0u);
  std::vector<std::int32_t> added;
  EXPECT_EQ(to_.AddComponents({"x", "y"}, 0, added), 0);
  // The names a and b hold 0 and 1, the repeated a took no place, so x and y get 2 and 3.
  EXPECT_THAT(added, ElementsAre(2, 3));
  EXPECT_EQ(to_.GetNumComponents(0), 4u);
  std::vector<std::uint32_t> found;
  EXPECT_EQ(to_.FindComponents({"y", "q", "x"}, 0, found), 1);
  // The unknown q leaves no gap, and the positions come in the order asked for: y before x.
  EXPECT_THAT(found, ElementsAre(3, 2));
  to_.SetRequestCapacity(0, 1);
  EXPECT_EQ(to_.SetNextRequestName("first", 0, &index), 0);
  EXPECT_EQ(to_.SetNextRequestName("second", 0, &index), -1);  // no room was made
  for (int r = 0; r < 3; ++r) to_.AddRequest(("r" + std::to_string(r)).c_str(), 0, nullptr);
  // Unlike SetNextRequestName, AddRequest makes its own room: "first" and r0 to r2 give 4.
  EXPECT_EQ(to_.GetNumRequests(0), 4u);
  // There are components 0 to 3, so 4 is just past the end.
  EXPECT_EQ(to_.MarkChannelAbsent(0, 0, 4), -1);
  EXPECT_EQ(to_.MarkComponentAbsentForAllRequests(0, 1), 0);
  // One component over four requests gives 4 channels; the refused mark above added none.
  EXPECT_EQ(control_.emptyChannels.size(), 4u);
  EXPECT_EQ(to_.AddIndexDataType(), 0);
  // The index type is still found under this upper-case name, so the next call adds no second one.
  control_.dataTypeNames[1].Assign("INDEX");
  EXPECT_EQ(to_.AddIndexDataType(), 0);
  EXPECT_EQ(to_.GetNumDataTypes(), 2u);
}

TEST_F(Callbacks, RequestsCutOffByASmallerCapacityAreNotFoundAgain) {
  std::uint32_t index = 0;
  to_.AddDataType("Time", 0, &index);
  for (const char* name : {"a", "b", "c"}) to_.AddRequest(name, 0, &index);
  to_.SetRequestCapacity(0, 1);
  to_.SetRequestCapacity(0, 3);  // entries 1 and 2 come back empty
  EXPECT_EQ(to_.AddRequest("a", 0, &index), 1);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(to_.AddRequest("b", 0, &index), 0);
  // The name b went with its entry, so it counts as new and goes behind the three entries, at 3,
  // not into the empty entry 1.
  EXPECT_EQ(index, 3u);
  EXPECT_EQ(control_.requestNames[0][index].view(), "b");
}

TEST_F(Callbacks, FillAndConvertValueVectors) {
  std::uint32_t index = 0;
  to_.AddDataType("Time", 0, &index);
  to_.AddRequest("t", 0, &index);
  to_.AddComponent("t", 0, &index);
  to_.AddIndexDataType();
  // With false no vector appears and the answer is still 0, so the result alone does not tell
  // whether one exists.
  EXPECT_EQ(to_.EnsureVector(0, 0, 0, 8, false), 0);
  EXPECT_EQ(control_.GetDataVector(0, 0, 0), nullptr);
  EXPECT_EQ(to_.EnsureVector(0, 0, 0, 8, true), 0);
  EXPECT_EQ(to_.FillIndexValues(8), 0);
  EXPECT_FALSE(to_.AreIndexValuesFilled());  // channel (0, 0, 0) holds nothing yet
  const double five[] = {5, 6, 7, 8, 9};
  EXPECT_EQ(to_.AppendDoubleValues(0, 0, 0, five, 0), -1);
  EXPECT_EQ(to_.AppendDoubleValues(0, 0, 0, five, 5), 0);
  // Works now that channel (0, 0, 0) holds five values: the index gets 0 to 4, as many as that
  // channel and not the 8 passed.
  EXPECT_EQ(to_.FillIndexValues(8), 0);
  EXPECT_TRUE(to_.AreIndexValuesFilled());
  std::vector<double> values;
  EXPECT_EQ(to_.GetValues(1, 0, 0, values), 0);
  EXPECT_THAT(values, ElementsAre(0, 1, 2, 3, 4));
  const float two[] = {1.5f, 2.5f};
  // Replaces the five doubles: the vector turns to floats and holds just these two values.
  EXPECT_EQ(to_.SetFloatValues(0, 0, 0, two, 2), 0);
  EXPECT_EQ(control_.GetDataVector(0, 0, 0)->kind(), VectorKind::kFloats);
  EXPECT_EQ(to_.GetValues(0, 0, 0, values), 0);
  EXPECT_THAT(values, ElementsAre(1.5, 2.5));
}

TEST_F(Callbacks, ChooseWhetherToKeepTheReader) {
  struct Case {
    std::int32_t policy;
    std::uint64_t size;
    bool release;
  };
  // Policy -1 lets the file size decide. Policy 1 keeps the reader even for the large file, and 0
  // releases it even for the small one.
  const Case cases[] = {{-1, 3000000000u, true}, {-1, 1000, false}, {1, 3000000000u, false},
                        {0, 1000, true}};
  for (const Case& c : cases) {
    control_.fileSize = c.size;
    to_.SetReleasePolicy(c.policy);
    EXPECT_EQ(to_.ShouldReleaseAfterIdentify(), c.release) << c.policy << " " << c.size;
  }
}

}  // namespace
}  // namespace quarion::results
