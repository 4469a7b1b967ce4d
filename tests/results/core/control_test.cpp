/*
 * Exercises a control object that keeps name tables for data types, requests and components, value
 * vectors stored by those three indices, and links from channels to their abscissas. Most tests
 * fill a fresh control from a small table of names and compare lookups with exact indices, so the
 * order of the names in a fixture is part of the expectation. Vectors can be shared between
 * channels, and a search remembers its last hit or cursor, so the statements inside a test depend
 * on their order. The last tests turn to the writer that records links and shares vectors in such
 * a control, and to the helper that keeps values and units per channel.
 */
#include <functional>

#include <gtest/gtest.h>

#include "expr/functions/unit_scaling_state.hpp"
#include "results/core/abscissa_map_writer.hpp"
#include "results/core/vector_file_control.hpp"

namespace quarion::results {
namespace {

/// A control object with data types of the given request and component names.
struct Layout {
  std::string name;
  // The position of a string becomes the request index used in the expectations, so a name
  // inserted in the middle shifts the numbers after it.
  std::vector<std::string> requests;
  std::vector<std::string> components;
};

// Appends to the name and count tables in step, so one index means the same data type in all of
// them. The data type count is assigned while the tables only grow, so the control has to be
// freshly built: after a second call the count would cover just the newer layouts.
void Fill(VectorFileControl& control, const std::vector<Layout>& layouts) {
  // A test that needs another reader kind has to set it after this call, or it is overwritten
  // here.
  control.readerKind = ReaderKind::kColumn;
  control.dataTypeCount = static_cast<std::int32_t>(layouts.size());
  for (const Layout& layout : layouts) {
    control.dataTypeNames.emplace_back(layout.name.c_str());
    NameList requests, components;
    for (const std::string& r : layout.requests) requests.emplace_back(r.c_str());
    for (const std::string& c : layout.components) components.emplace_back(c.c_str());
    // The sizes are read before the lists are moved below, because a moved-from list has no
    // dependable size.
    control.requestCounts.push_back(static_cast<std::uint32_t>(requests.size()));
    control.componentCounts.push_back(static_cast<std::uint32_t>(components.size()));
    control.requestNames.push_back(std::move(requests));
    control.componentNames.push_back(std::move(components));
  }
}

// Names count from one while indices count from zero: Numbered("E", 3) gives E1, E2 and E3, so
// request index 2 is called E3.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i + 1));
  return names;
}

// With empty tables the name lookups return null instead of reading past the end, so they can be
// asked before any data type exists.
TEST(VectorFileControl, FreshObjectAnswersEmpty) {
  VectorFileControl control(0);
  EXPECT_TRUE(control.HasReader());
  EXPECT_FALSE(control.IsReadable());
  EXPECT_EQ(control.GetNumDataTypes(), 0u);
  EXPECT_EQ(control.GetSubcaseName(0), nullptr);
  EXPECT_EQ(control.GetDataTypeName(0), nullptr);
  EXPECT_EQ(control.GetRequestName(0, 0), nullptr);
  EXPECT_EQ(control.GetComponentName(0, 0), nullptr);
  EXPECT_EQ(control.abscissaLabel.view(), "Time");
  EXPECT_EQ(control.GetLastStep(), kNoIndex);
  // The getter returns the stored value plus one, here 9 + 1 = 10, but the unset state comes back
  // as kNoIndex without that step.
  control.lastStep = 9;
  EXPECT_EQ(control.GetLastStep(), 10u);
  // Three outcomes are kept apart: a template text, an empty text for (0, 0), and null when the
  // first index is 4. A caller therefore has to check for null and not just for emptiness.
  EXPECT_STREQ(control.GetDisplayTemplate(2, 3), "%data - %comp");
  EXPECT_STREQ(control.GetDisplayTemplate(0, 0), "");
  EXPECT_EQ(control.GetDisplayTemplate(4, 0), nullptr);
  EXPECT_STREQ(control.GetAnalysisType(), "NONLINEAR");
  control.readerKind = ReaderKind::kColumn;
  EXPECT_STREQ(control.GetSolverName(), "Unknown");
  EXPECT_EQ(control.GetSolverCode(), 15u);
  EXPECT_EQ(control.GetReaderFamily(), 1u);
  // The family follows the reader kind at the time of the call: it was 1 for the column kind and
  // is 0 now.
  control.readerKind = ReaderKind::kLibrary;
  EXPECT_EQ(control.GetReaderFamily(), 0u);
}

TEST(VectorFileControl, StoreGrowsLevelsToTheCounts) {
  VectorFileControl control(0);
  Fill(control, {{"A", Numbered("N", 10), {"X", "Y", "Z", "M"}},
                 {"B", Numbered("N", 2), {"X"}},
                 {"C", Numbered("N", 2), {"X"}}});
  // A plain read does not create the slot, which is why it is checked before the first creating
  // call.
  EXPECT_EQ(control.GetDataVector(0, 5, 2), nullptr);
  // The last argument decides the kind of vector: 8 gives doubles, while the 2 used further down
  // still gives a vector, but one of kind kNone.
  DataVector* vector = control.GetOrCreateDataVector(0, 5, 2, 8);
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->kind(), VectorKind::kDoubles);
  // Asking again for the same channel returns the same object, so values already appended are not
  // replaced by an empty vector.
  EXPECT_EQ(control.GetOrCreateDataVector(0, 5, 2, 8), vector);
  EXPECT_EQ(control.GetOrCreateDataVector(0, 5, 3, 2)->kind(), VectorKind::kNone);
  EXPECT_EQ(control.GetOrCreateDataVector(0, 10, 0, 8), nullptr);  // outside the contents
  // Creating vectors under data type 0 leaves the slots of data type 1 empty, although its names
  // and counts exist.
  EXPECT_EQ(control.GetDataVector(1, 0, 0), nullptr);
}

TEST(VectorFileControl, ReleasingOneChannelKeepsAVectorOthersShare) {
  // The count is static and not tied to one control, so the test compares it with this starting
  // value and not with zero.
  const std::size_t live = DataVector::LiveCount();
  {
    // The enclosing block destroys the control before the final count is read; otherwise vectors
    // still held by it would be counted.
    VectorFileControl control(0);
    Fill(control, {{"Time", {"t"}, {"Time"}}, {"Force", Numbered("E", 3), {"X"}}});
    DataVector* time = control.GetOrCreateDataVector(0, 0, 0, 8);
    for (const double t : {0.0, 0.5, 1.0}) time->Append(t);
    // The first key lends and the second borrows. Afterwards both slots refer to one vector, which
    // has to live until the last of them is released.
    ASSERT_TRUE(control.ShareDataVector({0, 0, 0}, {1, 2, 0}));
    // A request and component of -1 stand for all of them, so one call empties the whole data
    // type.
    control.ReleaseDataVectors(0, -1, -1, false);  // the lender goes
    EXPECT_EQ(control.GetDataVector(0, 0, 0), nullptr);
    const DataVector* shared = control.GetDataVector(1, 2, 0);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Size(), 3u);
    EXPECT_EQ(shared->ValueAt(2), 1.0);
    // Gives data type 1 a vector of its own beside the borrowed one, so that the next release
    // covers both cases. For the borrowed vector that release drops the last reference.
    control.GetOrCreateDataVector(1, 0, 0, 8)->Append(7.0);
    control.ReleaseDataVectors(1, -1, -1, false);
    EXPECT_EQ(control.GetDataVector(1, 0, 0), nullptr);
    EXPECT_EQ(control.GetDataVector(1, 2, 0), nullptr);
  }
  EXPECT_EQ(DataVector::LiveCount(), live);  // each vector released exactly once
}

TEST(VectorFileControl, SharedAbscissaComesOnlyFromAbscissaChannels) {
  VectorFileControl control(0);
  Fill(control, {{"Time", {"t"}, {"Time"}}, {"Force", Numbered("E", 3), {"X", "T"}}});
  control.abscissaDataType = 0;
  // Each vector made here holds 1.0 and 2.0, so the searches below can differ only by the role of
  // the channel and never by its values.
  const auto fill = [&](std::uint32_t dt, std::uint32_t req, std::uint32_t comp) {
    DataVector* v = control.GetOrCreateDataVector(dt, req, comp, 8);
    for (const double x : {1.0, 2.0}) v->Append(x);
    return v;
  };
  fill(1, 0, 0);  // equal values, but not an abscissa
  DataVector* query = fill(1, 2, 0);
  // The channel at request 0 has equal values, and so does the query itself, which is stored too.
  // Neither belongs to the abscissa data type or to the listed channels, so nothing is found.
  EXPECT_EQ(control.FindSharedAbscissa(query), nullptr);
  DataVector* listed = fill(1, 1, 1);
  // Listing the key is enough to make the channel a candidate, though its data type is not the
  // abscissa data type.
  control.abscissaChannels.insert({1, 1, 1});
  EXPECT_EQ(control.FindSharedAbscissa(query), listed);
  DataVector* time = fill(0, 0, 0);
  EXPECT_EQ(control.FindSharedAbscissa(query), listed);  // the last hit first
  // The listing and the vector are both removed, so the remembered hit can no longer be the answer
  // and the search moves on to data type 0.
  control.abscissaChannels.clear();
  control.ReleaseDataVectors(1, 1, 1, false);
  EXPECT_EQ(control.FindSharedAbscissa(query), time);
  EXPECT_EQ(control.FindSharedAbscissa(nullptr), nullptr);
}

TEST(VectorFileControl, SharedAbscissaOverManyChannelsFollowsReplacedVectors) {
  VectorFileControl control(0);
  Fill(control, {{"Time", {"t"}, {"Time"}}, {"F", Numbered("E", 300), {"X", "T"}}});
  AbscissaMapWriter writer(&control);
  // Gives four values from the offset upwards: filled(7) holds 7, 8, 9, 10. Two vectors are equal
  // exactly when their offsets are.
  const auto filled = [](double offset) {
    auto v = std::make_shared<DataVector>(8);
    for (int i = 0; i < 4; ++i) v->Append(offset + i);
    return v;
  };
  for (std::uint32_t r = 0; r < 300; ++r) {
    // Component 1 of each request becomes the abscissa of component 0, which makes it a candidate
    // for the search.
    writer.MapToAbscissa(1, r, 0, 1, r, 1);
    // The offsets repeat every ten requests, so the values of filled(7) are stored at requests 7,
    // 17, 27 and so on up to 297.
    control.SetDataVector(1, r, 1, filled(r % 10));
  }
  // The query is not stored in the control, so a hit can only be one of the channels.
  const auto query = filled(7);
  EXPECT_EQ(control.FindSharedAbscissa(query.get()), control.GetDataVector(1, 7, 1));
  control.SetDataVector(1, 7, 1, filled(100));  // replaced: the next lender in store order
  control.ReleaseDataVectors(1, 7, 1, false);
  EXPECT_EQ(control.FindSharedAbscissa(query.get()), control.GetDataVector(1, 17, 1));
  // Request 3 now holds equal values and comes before 17 in store order, yet 17 stays the answer
  // until its vector is released. Only then does the search start over and reach 3.
  control.SetDataVector(1, 3, 1, filled(7));
  EXPECT_EQ(control.FindSharedAbscissa(query.get()), control.GetDataVector(1, 17, 1));  // last hit
  control.ReleaseDataVectors(1, 17, 1, false);
  EXPECT_EQ(control.FindSharedAbscissa(query.get()), control.GetDataVector(1, 3, 1));
  // The values 0.5 to 3.5 match no channel. The temporary lives to the end of the full expression,
  // so the raw pointer is valid during the call.
  EXPECT_EQ(control.FindSharedAbscissa(filled(0.5).get()), nullptr);
}

TEST(VectorFileControl, Marks) {
  VectorFileControl control(0);
  Fill(control, {{"A", Numbered("N", 20), {"X", "Y", "Z"}}});
  control.MarkRange(0, 7, 99);  // beyond the last component: the last
  EXPECT_TRUE(control.IsMarked(0, 7, 2));
  EXPECT_FALSE(control.IsMarked(0, 7, 0));
  EXPECT_TRUE(control.IsRequestMarked(0, 7));
  control.MarkRange(3, 1, 0);  // no such data type
  // Saves the current marks, so that the change below can be undone by the matching pop.
  control.PushMarks();
  control.Unmark(0, 7, 2);
  // The unmarked channel was the only one, so this also shows that the call for data type 3 left
  // no mark behind.
  EXPECT_FALSE(control.HasAnyMarks());
  control.PopMarks();
  EXPECT_TRUE(control.IsMarked(0, 7, 2));
  // With the lowest bit of the flags set, marking one component marks the whole request: component
  // 0 is passed below, and components 0 to 2 end up marked.
  control.flags |= 1u;
  control.MarkRange(0, 3, 0);
  for (std::uint32_t c = 0; c < 3; ++c) EXPECT_TRUE(control.IsMarked(0, 3, c));
  control.ClearMarks();
  EXPECT_FALSE(control.HasMarks(0));
}

TEST(VectorFileControl, AbscissaChannels) {
  VectorFileControl control(0);
  Fill(control, {{"Time", {"t"}, {"Time"}},
                 {"Freq", {"f"}, {"F"}},
                 {"Stress", Numbered("E", 20), {"X", "Y", "Z"}}});
  EXPECT_FALSE(control.IsAbscissaChannel(0, 12, 3));
  std::uint32_t d = 0, r = 0, c = 0;
  EXPECT_FALSE(control.GetAbscissaChannel(2, 4, 1, &d, &r, &c));  // no abscissa at all
  control.abscissaDataType = 0;
  // Only the data type decides: request 12 and component 3 lie outside its single request and
  // component, and the answer is still true.
  EXPECT_TRUE(control.IsAbscissaChannel(0, 12, 3));
  // Without a link of its own, a channel falls back to the first channel of the abscissa data
  // type, (0, 0, 0).
  ASSERT_TRUE(control.GetAbscissaChannel(2, 4, 1, &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(0u, 0u, 0u));
  control.abscissaMap[{2, 0, 2}] = {1, 0, 0};
  // The third entry belongs to data type 2 and makes the link stored under request 0 serve its
  // other requests too. The asking request number is then carried over to the target.
  control.requestIndependentAbscissa = {false, false, true};
  ASSERT_TRUE(control.GetAbscissaChannel(2, 0, 2, &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(1u, 0u, 0u));
  // The mapped data type has one request, so request 17 of it lies outside the contents.
  EXPECT_FALSE(control.GetAbscissaChannel(2, 17, 2, &d, &r, &c));
  // The outputs are written even though the call failed: the link gives data type 1 and component
  // 0, and the request stays 17. Callers have to go by the return value.
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(1u, 17u, 0u));
}

TEST(VectorFileControl, AssignsAbscissaDataTypesByName) {
  VectorFileControl control(0);
  Fill(control, {{"Time", {"t"}, {"a"}},
                 {"Date", {"d"}, {"b"}},
                 {"#Frequency#Hz\\x/y", {"f"}, {"c"}},
                 {"#Other", {"o"}, {"o"}},
                 {"Force", {"n"}, {"X", "Y"}}});
  // Works on names alone. "Time" and "Date" give the abscissa and index data types, and their
  // components a and b are both renamed to "Time". A leading # is removed from a name; text after
  // a second # becomes the component name, with backslashes turned into slashes.
  control.AssignAbscissaDataTypes();
  EXPECT_EQ(control.abscissaDataType, 0u);
  EXPECT_EQ(control.indexDataType, 1u);
  EXPECT_STREQ(control.GetDataTypeName(2), "Frequency");
  EXPECT_STREQ(control.GetComponentName(2, 0), "Hz/x/y");
  EXPECT_STREQ(control.GetComponentName(0, 0), "Time");
  EXPECT_STREQ(control.GetComponentName(1, 0), "Time");
  EXPECT_STREQ(control.GetDataTypeName(3), "Other");
  // A data type with an ordinary name keeps its components, here X and Y.
  EXPECT_EQ(control.GetNumComponents(4), 2u);
  EXPECT_EQ(control.GetNumComponents(2), 1u);
}

TEST(VectorFileControl, FoldsAbscissaLinksThatFollowTheRequest) {
  // Reader data with a version chosen by the test. Zero makes HasTargetVersion answer false, so
  // the control sees no version at all.
  struct Version : ReaderDataBase {
    explicit Version(double v) : version(v) {}
    bool HasTargetVersion() override { return version > 0; }
    double GetTargetVersion() override { return version; }
    double version;
  };
  const auto make = [](double version, std::uint32_t target) {
    auto control = std::make_unique<VectorFileControl>(0);
    // The three empty rows only keep "S" at index 5, which one of the calls below uses as the
    // target of its links.
    Fill(*control, {{"Time", {"t"}, {"Time"}},
                    {"Force", Numbered("E", 3), {"X"}},
                    {"", {}, {}},
                    {"", {}, {}},
                    {"", {}, {}},
                    {"S", Numbered("E", 3), {"X"}}});
    control->abscissaDataType = 0;
    control->SetReaderData(std::make_unique<Version>(version));
    // Request r of data type 1 is linked to request r of the target. Since the links follow the
    // request, the one at request 0 can speak for all three.
    for (std::uint32_t r = 0; r < 3; ++r) control->abscissaMap[{1, r, 0}] = {target, r, 0};
    // The outcome varies with the reader version, so the reader data has to be set before this
    // call.
    control->CompressRequestIndependentAbscissas();
    return control;
  };
  const auto folded = make(0, 5);
  EXPECT_TRUE(folded->IsRequestIndependentAbscissa(1));
  EXPECT_EQ(folded->abscissaMap.size(), 1u);
  EXPECT_TRUE(folded->abscissaMap.contains({1, 0, 0}));
  // With target 0 the version decides: the links stay separate at 20.0 and are folded at 18.0.
  EXPECT_FALSE(make(20.0, 0)->IsRequestIndependentAbscissa(1));
  EXPECT_TRUE(make(18.0, 0)->IsRequestIndependentAbscissa(1));
}

TEST(VectorFileControl, FindsDataTypesByName) {
  VectorFileControl control(0);
  Fill(control, {{"Frequency", {"f"}, {"F"}},
                 {"Displacements", {"Node 1"}, {"X"}},
                 {"Velocity", {"Node 1"}, {"X"}}});
  bool exact = false;
  // A unit in parentheses and a missing plural s do not prevent the match with "Displacements",
  // but it is reported as not exact. A difference in case alone, as in "velocity" below, still
  // counts as exact.
  EXPECT_EQ(control.FindDataType("Displacement (mm)", nullptr, nullptr, &exact), 1u);
  EXPECT_FALSE(exact);
  EXPECT_EQ(control.FindDataType("velocity", nullptr, nullptr, &exact), 2u);
  EXPECT_TRUE(exact);
  // Trailing dots ask for a name that begins with the text, and a star stands for any characters
  // between its parts. The exact flag may be null.
  EXPECT_EQ(control.FindDataType("Vel...", nullptr, nullptr, nullptr), 2u);
  EXPECT_EQ(control.FindDataType("D*s", nullptr, nullptr, nullptr), 1u);
  // "TIME" is resolved through the abscissa label. The label is still "Time" here and no data type
  // has that name; once it reads "Frequency", the same query gives index 0.
  EXPECT_EQ(control.FindDataType("TIME", nullptr, nullptr, nullptr), kNoIndex);
  control.abscissaLabel.Assign("Frequency");
  EXPECT_EQ(control.FindDataType("TIME", nullptr, nullptr, nullptr), 0u);
  EXPECT_EQ(control.FindDataType("Pressure", nullptr, nullptr, nullptr), kNoIndex);
}

TEST(VectorFileControl, FindsRequestsWithTheCursorRule) {
  VectorFileControl control(0);
  Fill(control, {{"D", {"node 5", "node 10", "node 12", "node 5", "node 100"}, {"X"}}});
  bool exact = false;
  // Each successful lookup leaves a cursor that affects later ones, so these calls cannot be
  // reordered. Here it stops at 2, between the two requests named "node 5" at 0 and 3.
  EXPECT_EQ(control.FindRequest(0, "node 12", &exact), 2u);
  EXPECT_TRUE(exact);
  // An equal name at or after the cursor wins over the earlier one.
  EXPECT_EQ(control.FindRequest(0, "node 5", nullptr), 3u);
  EXPECT_EQ(control.FindRequest(0, "node 5", nullptr), 3u);
  // The search for a beginning does not start at the cursor: request 1 is returned, although the
  // cursor is at 3 and "node 100" at 4 begins the same way. Because of the dots the match is not
  // exact.
  EXPECT_EQ(control.FindRequest(0, "node 10...", &exact), 1u);
  EXPECT_FALSE(exact);
  EXPECT_EQ(control.FindRequest(0, "node 1*", nullptr), 1u);
  EXPECT_EQ(control.FindRequest(0, "node 12", nullptr), 2u);
  // Moves the cursor to the last request, behind both "node 5" entries, to set up the wrap to the
  // first one.
  EXPECT_EQ(control.FindRequest(0, "node 100", nullptr), 4u);
  EXPECT_EQ(control.FindRequest(0, "node 5", nullptr), 0u);  // none after the cursor: the first
  EXPECT_EQ(control.FindRequest(0, "node 7", nullptr), kNoIndex);
  EXPECT_EQ(control.FindRequest(0, nullptr, nullptr), kNoIndex);
}

TEST(VectorFileControl, RequestPrefixesCompareDemangledKeys) {
  // A demangle pattern keeps the entity and its number: the dots of a prefix fall away.
  const auto demangled = [](std::vector<std::string> requests) {
    auto control = std::make_unique<VectorFileControl>(0);
    Fill(*control, {{"D", std::move(requests), {"X"}}});
    control->requestKeyTransform = [](std::string_view name) {
      // Cuts at whichever comes first, " (" or "...". If neither occurs, find gives npos and the
      // whole name is kept. So "Node 130 (a)" becomes "Node 130", and "Node 13..." becomes "Node
      // 13".
      return std::string(name.substr(0, std::min(name.find(" ("), name.find("..."))));
    };
    return control;
  };
  bool exact = false;
  const auto control = demangled({"Shell 5 (left)", "Node 130 (a)", "Node 13"});
  // The suffixes (a) and (b) differ, but both names reduce to the key "Node 130", so the match is
  // exact.
  EXPECT_EQ(control->FindRequest(0, "Node 130 (b)", &exact), 1u);
  EXPECT_TRUE(exact);
  EXPECT_EQ(control->FindRequest(0, "Node 13...", &exact), 2u);  // the key itself
  EXPECT_TRUE(exact);
  const auto prefixed = demangled({"Shell 5 (left)", "Node 130 (a)", "Node 14"});
  // No key equals "Node 13" in this control, so the request whose key merely begins with it is
  // taken, and the match is not exact.
  EXPECT_EQ(prefixed->FindRequest(0, "Node 13...", &exact), 1u);
  EXPECT_FALSE(exact);
  EXPECT_EQ(prefixed->FindRequest(0, "Beam 1...", nullptr), kNoIndex);
}

TEST(VectorFileControl, FindsComponentsAndChannels) {
  VectorFileControl control(0);
  Fill(control, {{"Time", {"t"}, {"Time"}},
                 {"Acc", {"Node 1", "Node 2"}, {"MAG | X", "PHA | X", "Y", "Z", "W", "Y"}}});
  control.abscissaDataType = 0;
  bool exact = false;
  // The part prefix is ignored, so "X" finds "MAG | X" at 0, the first of its two parts, and
  // counts as exact.
  EXPECT_EQ(control.FindComponent(1, "X", &exact), 0u);
  EXPECT_TRUE(exact);
  EXPECT_EQ(control.FindComponent(1, "Y", nullptr), 2u);  // the first of two equal names
  EXPECT_EQ(control.FindComponent(1, "Q", nullptr), kNoIndex);
  EXPECT_EQ(control.FindComponent(7, "Y", nullptr), kNoIndex);
  // Starting at 9, which is no valid index here, shows that a failed search leaves the outputs
  // untouched.
  std::uint32_t d = 9, r = 9, c = 9;
  EXPECT_FALSE(control.FindChannel("Acc", "Node 2", nullptr, &d, &r, &c));
  EXPECT_EQ(d, 9u);
  ASSERT_TRUE(control.FindChannel("Acc", "Node 2", "Z", &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(1u, 1u, 3u));
  // For the abscissa data type the request and component names are not compared, and the result is
  // its first channel.
  ASSERT_TRUE(control.FindChannel("Time", "anything", "any", &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(0u, 0u, 0u));
  std::vector<std::string> list = {"stale"};
  // With false as the last argument the abscissa is left out: its component list succeeds but is
  // empty, and the old content of the list is cleared.
  EXPECT_TRUE(control.GetComponentList(list, 0, false));
  EXPECT_TRUE(list.empty());
  control.GetDataTypeList(list, false);
  EXPECT_EQ(list, std::vector<std::string>{"Acc"});
}

TEST(VectorFileControl, RequestIdsAndSubcaseIds) {
  VectorFileControl control(0);
  Fill(control, {{"D", {"Node 10", "Node 0x20", "Node 7"}, {"X"}},
                 {"E", {"E5", "E6"}, {"X"}},
                 {"F", {"a", "b", "c", "d", "abc"}, {"X"}}});
  EXPECT_TRUE(control.HasLongRequestNames(0));
  EXPECT_TRUE(control.HasEntityRequests(0));
  // The number in the name is read as hexadecimal after 0x, so "Node 0x20" has the id 32.
  EXPECT_EQ(control.GetRequestId(0, 1), 32u);
  EXPECT_EQ(control.FindRequestById(0, 7), 2u);
  EXPECT_FALSE(control.HasLongRequestNames(1));
  EXPECT_EQ(control.FindRequestById(1, 6), 1u);
  // The name "abc" holds no number, so the id is the position counted from one: index 4 gives 5.
  EXPECT_EQ(control.GetRequestId(2, 4), 5u);
  EXPECT_EQ(control.FindRequestById(2, 99), kNoIndex);
  control.subcaseNames = {"Subcase 12 (Static)", "Load"};
  control.subcaseIds = {0, 0};
  // The stored id is 0, so the number is taken from the name, "Subcase 12 (Static)" giving 12.
  // "Load" has none and stays 0.
  EXPECT_EQ(control.GetSubcaseId(0), 12u);
  EXPECT_EQ(control.GetSubcaseId(1), 0u);
  EXPECT_EQ(control.FindSubcase("Load"), 1u);
  // Unlike data type names, subcase names are compared with case.
  EXPECT_EQ(control.FindSubcase("load"), kNoIndex);
}

TEST(VectorFileControl, FindsChannelsByEntity) {
  VectorFileControl control(0);
  Fill(control,
       {{"Nodal Displacement", {"Node 12", "node 7"}, {"X", "Y"}},
        {"Shell Stress", {"Element 3", "Element 12"}, {"Sxx (top)", "Sxx (bottom)", "value"}},
        {"Curves", {"a", "b"}, {"X"}}});
  EXPECT_STREQ(control.GetDataTypeEntityCode(0), "Nodes");
  EXPECT_STREQ(control.GetDataTypeEntityCode(1), "2D");
  EXPECT_STREQ(control.GetDataTypeEntityCode(2), "Unknown");
  EXPECT_STREQ(control.GetRequestEntityFamily(1), "Elements");
  std::uint32_t d = 0, r = 0, c = 0;
  // Id 12 occurs as a node and as an element, so the shell entity selects data type 1. There "sxx"
  // matches two components regardless of case, and "bottom" picks the second, which gives (1, 1,
  // 1).
  ASSERT_TRUE(control.FindChannelByEntity(nullptr, "sxx", "Shell elements", nullptr, "bottom", 12,
                                          false, &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(1u, 1u, 1u));
  // The word "scalar" finds the component called "value", and id 3 leads to request 0.
  ASSERT_TRUE(control.FindChannelByEntity(nullptr, "scalar", nullptr, nullptr, nullptr, 3, false,
                                          &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(1u, 0u, 2u));
  // Node 12 is no solid; without the entity code it is found all the same.
  EXPECT_FALSE(control.FindChannelByEntityNames("Nodal", "Y", "Solid", nullptr, nullptr, 12, false,
                                                &d, &r, &c));
  ASSERT_TRUE(
      control.FindChannelByEntity("Nodal", "Y", "Solid", nullptr, nullptr, 12, false, &d, &r, &c));
  EXPECT_EQ(std::tie(d, r, c), std::make_tuple(0u, 0u, 1u));
  // An id that no request carries ends the search without a result, and so does the empty
  // component name in the next check.
  EXPECT_FALSE(
      control.FindChannelByEntity("Nodal", "Y", nullptr, nullptr, nullptr, 99, false, &d, &r, &c));
  EXPECT_FALSE(
      control.FindChannelByEntity("Nodal", "", nullptr, nullptr, nullptr, 12, false, &d, &r, &c));
}

TEST(VectorFileControl, ComplexParts) {
  VectorFileControl control(0);
  Fill(control, {{"Acc", {"Node 1"}, {"Fx", "MAG | X", "PHA | X", "MagY", "PhY"}},
                 {"Vel", {"Node 1"}, {"REL | X", "IMG | X", "REL | Y"}}});
  // The component index here counts joined components, not stored names. Index 0 is X, made of
  // "MAG | X" and "PHA | X", while the stored name at 0 is "Fx".
  EXPECT_TRUE(control.IsPolarComponent(0, 0));
  EXPECT_FALSE(control.IsComplexComponent(0, 1));
  // The result is an index into the stored names again: false asks for the magnitude at 1, true
  // for the phase at 2.
  EXPECT_EQ(control.FindComplexPart(0, 0, false), 1u);
  EXPECT_EQ(control.FindComplexPart(0, 0, true), 2u);
  EXPECT_EQ(control.FindComplexComponent(0, "X", true), 2u);
  EXPECT_STREQ(control.GetBaseComponentName(0, 0), "X");
  EXPECT_FALSE(control.IsComplexComponent(1, 0));  // Y has no imaginary part
  // One unpaired part is enough for the data type to report no joined components, although X has
  // both of its parts.
  EXPECT_EQ(control.GetNumBaseComponents(1), 0u);
  // The names form a pair, but no vector has been stored in this test, so there are no values.
  EXPECT_FALSE(control.ComplexPairHasValues(0, 0, 3, true));
  control.componentNames[0][2].Assign("pha | X");
  std::uint32_t phase = 0, magnitude = 0;
  // Takes a stored index and finds the partner even though one prefix is now lower case. The phase
  // is written first here, whereas GetComplexPartComponents below writes the magnitude first.
  ASSERT_TRUE(control.FindMagnitudePhasePair(0, 2, &phase, &magnitude));
  EXPECT_EQ(std::tie(phase, magnitude), std::make_tuple(2u, 1u));
  // Prefixes without a separator pair up as well: "MagY" at 3 goes with "PhY" at 4.
  ASSERT_TRUE(control.GetComplexPartComponents(0, 3, &magnitude, &phase));
  EXPECT_EQ(std::tie(magnitude, phase), std::make_tuple(3u, 4u));
  EXPECT_FALSE(control.FindMagnitudePhasePair(0, 0, &phase, &magnitude));
  control.componentNames[0][0].Assign("Force (N) (filtered)");
  // Of several groups in parentheses the last one is the qualifier, so the unit (N) is passed
  // over.
  EXPECT_EQ(control.GetComponentQualifier(0, 0), "filtered");
}

TEST(VectorFileControl, AReaderAnswersForItselfWhereItCan) {
  // Each query may decline, with nullopt or null, and the control then answers from its own
  // tables. The count of 5 for data type 0 deliberately differs from the two names stored there.
  struct Stream : ReaderQueries {
    std::optional<std::uint32_t> NumRequests(std::uint32_t dt) override {
      return dt == 0 ? std::optional<std::uint32_t>(5) : std::nullopt;
    }
    const char* RequestName(std::uint32_t, std::uint32_t req) override {
      return req == 4 ? "Node 99" : nullptr;
    }
    const char* SolverName() override { return "LS-DYNA"; }
  };
  VectorFileControl control(0);
  Fill(control, {{"D", {"Node 1", "Node 2"}, {"X"}}});
  // Set after Fill, which puts the column kind in place.
  control.readerKind = ReaderKind::kStream;
  control.SetReaderQueries(std::make_unique<Stream>());
  EXPECT_EQ(control.GetNumRequests(0), 5u);
  EXPECT_STREQ(control.GetRequestName(0, 4), "Node 99");
  EXPECT_STREQ(control.GetRequestName(0, 1), "Node 2");  // no answer: the tables
  EXPECT_EQ(control.GetSolverCode(), 4u);
  EXPECT_NE(control.GetOrCreateDataVector(0, 4, 0, 8), nullptr);  // valid by the reader's count
}

TEST(VectorFileControl, StructureSignatureFollowsTheNames) {
  VectorFileControl a(0), b(0), c(0);
  Fill(a, {{"D", {"Node 1", "Node 2"}, {"X"}}});
  Fill(b, {{"D", {"Node 1", "Node 2"}, {"X"}}});
  // Differs from the other two in a single character of one request name, which has to be enough
  // to change the signature.
  Fill(c, {{"D", {"Node 1", "Node 3"}, {"X"}}});
  EXPECT_EQ(a.GetStructureSignature(), b.GetStructureSignature());
  EXPECT_NE(a.GetStructureSignature(), c.GetStructureSignature());
  VectorFileControl d(0);
  Fill(d, {{"D", {}, {"X"}}});
  // 3·'D' then the component's one character.
  EXPECT_EQ(d.GetStructureSignature(), 3u * 'D' + 'X');
}

TEST(VectorFileControl, RequestNameCachesKeepTheTwoLastDataTypes) {
  VectorFileControl control(0);
  // An empty list tells the caller that the names still have to be filled in. The cache holds two
  // data types, so a third one evicts an earlier one.
  NameList* first = control.GetRequestNameCache(3);
  first->emplace_back("a");
  NameList* second = control.GetRequestNameCache(5);
  EXPECT_TRUE(second->empty());
  EXPECT_EQ(control.GetRequestNameCache(3)->size(), 1u);  // asked before: unchanged
  control.GetRequestNameCache(5)->emplace_back("b");
  EXPECT_TRUE(control.GetRequestNameCache(7)->empty());  // takes the place of 3
  EXPECT_EQ(control.GetRequestNameCache(5)->size(), 1u);
  // The list for 3 was given up when 7 came in, so it starts empty and has to be filled again. A
  // pointer obtained earlier must not be taken for the list of data type 3 any more.
  EXPECT_TRUE(control.GetRequestNameCache(3)->empty());
}

TEST(VectorFileControl, ResultTypesAndAuxNamesOfOrdinaryReaders) {
  VectorFileControl control(0);
  Fill(control, {{"Time", {"Time"}, {"Time"}}, {"Displacement", {"Node 1"}, {"X", "Y"}}});
  // Indexed by data type and then by component. The first list is empty, so (0, 0) gives null,
  // just as data type 2 does, which lies beyond the table.
  control.componentAuxNames = {{}, {"mm", "deg"}};
  control.auxNamesA = {"first"};
  control.auxNamesB = {"second"};

  // Without a plug-in reader the data types are the result types.
  EXPECT_EQ(control.GetResultTypeNames(), (std::vector<std::string>{"Time", "Displacement"}));
  EXPECT_EQ(control.GetResultTypeComponentNames(1), (std::vector<std::string>{"X", "Y"}));
  EXPECT_TRUE(control.GetResultTypeComponentNames(2).empty());
  EXPECT_EQ(control.GetDataTypeEntityNames(), (std::vector<std::string>{"Unknown", "Unknown"}));
  EXPECT_EQ(control.GetResultTypeMembers(0), nullptr);
  // A negative index is accepted and answered with null like any index without members.
  EXPECT_EQ(control.GetResultTypeMembers(-1), nullptr);

  EXPECT_STREQ(control.GetComponentAuxName(1, 1), "deg");
  EXPECT_EQ(control.GetComponentAuxName(0, 0), nullptr);
  EXPECT_EQ(control.GetComponentAuxName(2, 0), nullptr);
  EXPECT_STREQ(control.GetAuxListName(0), "first");
  EXPECT_EQ(control.GetAuxListName(1), nullptr);
  EXPECT_STREQ(control.GetSecondAuxListName(0), "second");
  EXPECT_EQ(control.GetSecondAuxListName(1), nullptr);
  EXPECT_EQ(control.GetTemplateTableValue(0, 0), 0u);  // not a template's file
}

TEST(VectorFileControl, ASubcaseIsResolvedWhenTheReaderNamedOneTheFileHas) {
  // One row pairs a reader kind with the subcase name it reported. Stream and library readers need
  // a name that is in the list, the plug-in kind counts as resolved even with an empty name, and
  // the column kind does not even with a listed one.
  struct Case {
    ReaderKind kind;
    const char* current;
    bool resolved;
  };
  for (const Case& c :
       {Case{ReaderKind::kStream, "Run 2", true}, Case{ReaderKind::kLibrary, "Run 2", true},
        Case{ReaderKind::kStream, "Run 3", false}, Case{ReaderKind::kLibrary, "", false},
        Case{ReaderKind::kPlugin, "", true}, Case{ReaderKind::kColumn, "Run 2", false}}) {
    VectorFileControl control(0);
    control.subcaseNames = {"Run 1", "Run 2"};
    control.readerKind = c.kind;
    control.currentSubcaseName = c.current;
    EXPECT_EQ(control.IsSubcaseResolved(), c.resolved)
        << static_cast<int>(c.kind) << " " << c.current;
  }
}

TEST(VectorFileControl, DestructionCallsTheListenersAndEmptiesTheUnitMaps) {
  // Declared outside the block because the listener writes to it while the control is being
  // destroyed.
  std::string seen;
  // The three maps are static and outlive the control. They get an entry first, so that finding
  // them empty afterwards shows the effect of the destruction.
  for (int which = 0; which < 3; ++which) UnitScalingState::ClassMap(which)["mm"] = "length";
  {
    VectorFileControl control(0);
    control.fileName = "/runs/a.csv";
    const std::function<void(const std::string&)> listener = [&seen](const std::string& name) {
      seen = name;
    };
    control.AddCloseListener(listener);
    EXPECT_FALSE(control.RemoveCloseListener(listener));  // a listener stays to the end
  }
  EXPECT_EQ(seen, "/runs/a.csv");
  for (int which = 0; which < 3; ++which) EXPECT_TRUE(UnitScalingState::ClassMap(which).empty());
  EXPECT_EQ(&UnitScalingState::Instance(), &UnitScalingState::Instance());
  // Each character that is not a letter or digit becomes one underscore, and neighbours are not
  // merged: the colon and backslash after C give two. The number follows after a further
  // underscore.
  EXPECT_EQ(MakeIdentifier("C:\\r\\run-1.abc", 3), "C__r_run_1_abc_3");
}

}  // namespace
}  // namespace quarion::results

#include "results/core/abscissa_map_writer.hpp"

namespace quarion::results {
namespace {

TEST(AbscissaMapWriter, LinksSharesAndDefaults) {
  // A writer without a control stays usable: the searches find nothing, the read range has fixed
  // defaults, and storing a channel does nothing.
  AbscissaMapWriter none(nullptr);
  EXPECT_EQ(none.FindShareableVector(nullptr), nullptr);
  EXPECT_EQ(none.GetReadFirst(), 0u);
  EXPECT_EQ(none.GetReadLast(), 0u);
  EXPECT_EQ(none.GetReadStep(), 1);
  none.StoreChannel(0, 0, 0, std::make_shared<DataVector>());

  VectorFileControl control(0);
  Fill(control, {{"Time", {"t"}, {"Time"}},
                 {"Freq", Numbered("F", 2), {"f"}},
                 {"Acc", Numbered("N", 2), {"X"}}});
  control.abscissaDataType = 0;
  AbscissaMapWriter writer(&control);
  writer.MapToAbscissa(2, 0, 0, 0, 0, 0);  // the primary abscissa: implied
  EXPECT_TRUE(control.abscissaMap.empty());
  writer.MapToAbscissa(2, 0, 0, 1, 0, 0);
  // A channel has one link at a time. The reverse map is keyed by the abscissa and has to follow,
  // so that (1, 1, 0) leads back to (2, 0, 0).
  writer.MapToAbscissa(2, 0, 0, 1, 1, 0);  // replaces the first link
  EXPECT_EQ(control.abscissaMap.at({2, 0, 0}), ChannelKey(1, 1, 0));
  EXPECT_EQ(control.abscissaReverseMap.at({1, 1, 0}), ChannelKey(2, 0, 0));
  // With a control the default end of the range is the largest signed 32-bit value, while it was 0
  // without one.
  EXPECT_EQ(writer.GetReadLast(), 0x7fffffffu);

  DataVector* frequencies = control.GetOrCreateDataVector(1, 1, 0, 8);
  for (const double f : {10.0, 20.0}) frequencies->Append(f);
  DataVector copy(8);
  for (const double f : {10.0, 20.0}) copy.Append(f);
  // The stored vector is found because the link above made (1, 1, 0) an abscissa. It is handed out
  // with shared ownership, and the caller's equal copy can then be dropped.
  std::shared_ptr<DataVector> shared = writer.FindShareableVector(&copy);
  ASSERT_EQ(shared.get(), frequencies);
  writer.StoreChannel(2, 1, 0, shared);
  // Removes the lender's slots. The vector survives because channel (2, 1, 0) holds it too.
  control.ReleaseDataVectors(1, -1, -1, false);
  ASSERT_NE(control.GetDataVector(2, 1, 0), nullptr);
  EXPECT_EQ(control.GetDataVector(2, 1, 0)->ValueAt(1), 20.0);
  writer.SetRequestIndependent(2, true);
  EXPECT_TRUE(control.IsRequestIndependentAbscissa(2));
  writer.SetRequestIndependent(kNoIndex, true);  // names no data type
  EXPECT_FALSE(control.IsRequestIndependentAbscissa(kNoIndex));
  // The invalid index was ignored and did not enlarge the list, which still has one entry for each
  // of the three data types.
  EXPECT_EQ(control.requestIndependentAbscissa.size(), 3u);
}

}  // namespace
}  // namespace quarion::results

#include "results/core/reader_data_helper.hpp"

namespace quarion::results {
namespace {

TEST(ReaderDataBaseHelper, ChannelValuesAndUnits) {
  ReaderDataBaseHelper data;
  EXPECT_EQ(data.GetNumChannelValues({0, 0, 0}), 0u);
  EXPECT_EQ(data.GetChannelValue({0, 0, 0}, 0), nullptr);
  // A component of kNoIndex stores the value for the whole request. The request number 70000 does
  // not fit in 16 bits, so the key has to keep it in full.
  data.SetChannelValue({3, 70000, kNoIndex}, "peak", "Peak", "1.5", 7);
  // The same name replaces the earlier entry instead of adding a second one. The kind reads back
  // as 2, although 7 and 1 were passed.
  data.SetChannelValue({3, 70000, kNoIndex}, "peak", "Peak", "2.5", 1);
  ASSERT_NE(data.GetChannelValue({3, 70000, 4}, 0), nullptr);  // the every-component list
  EXPECT_EQ(data.GetChannelValue({3, 70000, 4}, 0)->value, "2.5");
  EXPECT_EQ(data.GetChannelValue({3, 70000, 4}, 0)->kind, 2);
  // The count looks only at the channel's own list, so it is 0 although reading entry 0 falls back
  // to the list for the whole request.
  EXPECT_EQ(data.GetNumChannelValues({3, 70000, 4}), 0u);
  data.SetChannelValue({3, 70000, 4}, "own", "", "9", 2);
  EXPECT_EQ(data.GetChannelValue({3, 70000, 4}, 1), nullptr);  // no fall-back past its end
  data.SetChannelValue({3, 5, 2}, "x", "", "1", 2);
  // The entry under data type 3 and component 2 is not seen by this search; the ones added next
  // under data type 0 and component 0 are.
  EXPECT_EQ(data.FindChannelValueOccurrence("x", 5, 0), nullptr);
  data.SetChannelValue({0, 5, 0}, "x", "", "1", 2);
  data.SetChannelValue({0, 5, 0}, "y", "", "2", 2);
  // Occurrences are counted among entries of the same name, so "y" is occurrence 0 although it was
  // added second.
  EXPECT_EQ(data.FindChannelValueOccurrence("y", 5, 0)->value, "2");
  EXPECT_EQ(data.FindChannelValueOccurrence("y", 5, 1), nullptr);

  data.SetDataTypeUnitType(2, "Length");
  // A unit type without a unit does not count as unit information.
  EXPECT_FALSE(data.HasUnitInformation());
  data.SetDataTypeUnit(kNoIndex, "mm");  // a reader's -1 names no data type
  // 0x8000 is 32768, one above the largest signed 16-bit value, and is ignored just like kNoIndex.
  data.SetDataTypeUnit(0x8000, "mm");
  EXPECT_FALSE(data.HasUnitInformation());
  data.SetDataTypeUnit(3, "mm");
  // The unit was set for the data type, so it answers for any request and component in it. Where
  // none is set the result is an empty string.
  EXPECT_EQ(data.GetUnit({3, 7, 9}), "mm");
  EXPECT_EQ(data.GetUnit({1, 0, 0}), "");
  EXPECT_EQ(data.GetUnitType({2, 0, 0}), "Length");
  // A fresh helper, so the unit set above cannot influence the answer: the channel value named
  // "ZWUnit" alone makes the unit system known.
  ReaderDataBaseHelper other;
  other.SetChannelValue({1, 1, 1}, "ZWUnit", "ZWUnit", "s", 2);
  EXPECT_TRUE(other.IsUnitSystemKnown());
}

}  // namespace
}  // namespace quarion::results
