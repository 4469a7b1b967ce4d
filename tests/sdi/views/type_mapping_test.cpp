#include "sdi/views/type_mapping.hpp"

#include <gmock/gmock.h>

#include "runtime/messages/kernel_messages.hpp"
#include "sdi/views/type_mapper.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::sdi {
namespace {

using namespace type_code;

constexpr FormatKeywords::Element kElements[] = {{"/TETRA", 382, 10}, {"/BRICK", 381, 10}};
constexpr FormatKeywords::Fixed kUnique[] = {{"/NODE", kNode}, {"", kSolverSubmodel}};
constexpr FormatKeywords::Fixed kGrouped[] = {{"#include", kInclude}};
constexpr FormatKeywords kFormat = {"/", '/', kElements, kUnique, kGrouped};

TEST(TypeMapping, MergesKeywordsIntoTheStemsThatTheyCanStandFor) {
  struct Case {
    std::vector<KeywordEntry> entries;
    std::string keywords;
  };
  const Case cases[] = {
      {{{"MAT/LAW1", kMaterial}}, "/MAT=16"},
      {{{"MAT/B/X", kMaterial}, {"/MAT/A", kMaterial}, {"MATCH", kBox}}, "/MAT=16 /MATCH=74"},
      {{{"MAT/A", kMaterial}, {"MAT/B", kFailure}, {"MAT/C", kMaterial}}, "/MAT=16 /MAT/B=78"},
      {{{"MAT/A", kMaterial}, {"MAT/B", kFailure}}, "/MAT/A=16 /MAT/B=78"},
      {{{"MAT/A", kMaterial}, {"MAT/B", kFailure}, {"LAW", kMaterial}},
       "/LAW=385 /MAT/A=386 /MAT/B=78"},
      {{{"SET/A", kSets, 1}, {"SET/B", kSets, 2}}, "/SET/A=385 /SET/B=386"},
      {{{"B", kCard}, {"A", kCard}, {"Y", kLoad}, {"X", kLoad}}, "/A=388 /B=387 /X=385 /Y=386"},
      {{{"POINT", kNode}, {"SUB", kSolverSubmodel}}, ""},
      {{{"A_B MAT", kSubobject}, {"A MAT B", kSubobject}}, ""},
      // A stem that is an element's keyword would take its elements away.
      {{{"BRICK/HOLDER", kBox}}, "/BRICK/HOLDER=74"},
      // Nor one that is a fixed keyword: the nodes would go to the other keyword's type.
      {{{"NODE/TRANSFORM", kPosition}}, "/NODE/TRANSFORM=105"},
      // Control cards come last, apart from the others: a stem of theirs that begins another
      // type's keyword, in whole words or not, would take that keyword's entities.
      {{{"WALL/P/A", kLoad}, {"WALL/Q", kLoad}, {"WALL/P/C", kCard}, {"WALL/P/D", kCard}},
       "/WALL=6 /WALL/P/C=385 /WALL/P/D=386"},
      {{{"WALL/AUTOMATIC", kLoad}, {"WALL/AUTO/X", kCard}, {"WALL/AUTO/Y", kCard}},
       "/WALL/AUTO/X=385 /WALL/AUTO/Y=386 /WALL/AUTOMATIC=6"},
  };
  const TypeMapping fixed = BuildTypeMapping(kFormat, {});
  for (const auto& [entries, expected] : cases) {
    std::string keywords;
    for (const auto& [keyword, record] : BuildTypeMapping(kFormat, entries).keywords) {
      if (fixed.keywords.contains(keyword)) continue;
      keywords += (keywords.empty() ? "" : " ") + keyword + "=" + std::to_string(record.type);
    }
    EXPECT_EQ(keywords, expected);
  }
  // A card's name that begins another keyword in part of a word is no stem of it.
  const TypeMapping walls = BuildTypeMapping(kFormat, {{"WALL/AUTO", kCard}, {"WALL", kLoad}});
  EXPECT_EQ(walls.FindType("/WALL/AUTO/X"), walls.FindType("/WALL/AUTO"));
  EXPECT_EQ(walls.FindType("/WALL/AUTOMATIC"), kLoad);
  // A keyword's other names keep the stems of control cards from taking their entities.
  const TypeMapping parts = BuildTypeMapping(
      kFormat,
      {{"PART/A", kComponent, 0, {"PART/A/LONG"}}, {"PART/A/LONG/B", kCard}, {"X", kCard}});
  EXPECT_EQ(parts.FindType("/PART/A/LONG"), kComponent);
  EXPECT_NE(parts.FindType("/PART/A/LONG/B"), kComponent);
  EXPECT_EQ(BuildTypeMapping(kFormat, {{"BRICK/HOLDER", kBox}}).FindType("/BRICK"), 381u);
  EXPECT_EQ(BuildTypeMapping(kFormat, {{"NODE/TRANSFORM", kPosition}}).FindType("/NODE"), kNode);
}

TEST(TypeMapper, FindsAKindAsItsKeywordWithThePrefix) {
  // Exact keywords, stems that stand for longer ones, pools, and kinds that name nothing.
  const SDITypeMapper mapper(BuildTypeMapping(kFormat, {{"MAT/LAW1", kMaterial},
                                                        {"MAT/LAW2", kMaterial},
                                                        {"SET/A", kSets, 1},
                                                        {"SET/B", kSets, 2},
                                                        {"WALL/AUTO", kCard},
                                                        {"WALL", kLoad}}));
  for (const std::string_view kind :
       {"MAT", "MAT/LAW1", "MAT/LAW9", "MAT_IDPOOL", "SET/A", "SET/B_IDPOOL", "SET", "SET/C",
        "WALL", "WALL/AUTO", "WALL/AUTO/X", "WALL/AUTOMATIC", "NODE", "TETRA", "NOPE", "/MAT",
        ""}) {
    std::string keyword = "/" + std::string(kind);
    if (keyword.ends_with("_IDPOOL")) keyword.resize(keyword.size() - 7);
    EXPECT_EQ(mapper.FindTypeOfKind(kind), mapper.FindType(keyword)) << kind;
  }
  EXPECT_NE(mapper.FindTypeOfKind("SET/A"), mapper.FindTypeOfKind("SET/B"));
  EXPECT_EQ(mapper.FindTypeOfKind("WALL/AUTO/X"), mapper.FindTypeOfKind("WALL/AUTO"));
  EXPECT_EQ(mapper.FindTypeOfKind("NOPE"), 0u);
}

TEST(TypeMapping, TellsADumpThatCannotBeWritten) {
  const test::ScratchDirectory files;
  const std::string path = files.PathOf("missing/types.txt");
  SetTypeMappingDumpPath(path);
  ResetMessageCount(Severity::kWarning);
  testing::internal::CaptureStdout();
  const SDITypeMapper mapper(BuildTypeMapping(kFormat, {{"MAT/LAW1", kMaterial}}));
  const std::string shown = testing::internal::GetCapturedStdout();
  SetTypeMappingDumpPath(std::nullopt);
  EXPECT_EQ(GetMessageCount(Severity::kWarning), 1);
  EXPECT_THAT(shown, testing::HasSubstr("The type mapping could not be written to \"" + path +
                                        "\": No such file or directory."));
  // The mapping stands all the same.
  EXPECT_NE(mapper.FindType("/MAT/LAW1"), 0u);
}

TEST(TypeMapping, NumbersGroupsAndSubobjectsAndDumpsThem) {
  const test::ScratchDirectory files;
  SetTypeMappingDumpPath(files.PathOf("types.txt"));
  const SDITypeMapper mapper(BuildTypeMapping(kFormat, {{"SURF", kSets, 7},
                                                        {"MAT/LAW1", kMaterial},
                                                        {"LINE", kSets, 8},
                                                        {"HEAT  MAT/LAW1 ITS_HEAT", kSubobject},
                                                        {"GROUP", kSets, 7}}));
  SetTypeMappingDumpPath(std::nullopt);
  EXPECT_EQ(mapper.GetTypeOfIdPool(10), 381);
  EXPECT_EQ(mapper.GetTypeOfIdPool(7), 387);
  EXPECT_EQ(mapper.FindRecord(388)->attribute_name, "ITS_HEAT");
  EXPECT_EQ(test::ReadFile(files.PathOf("types.txt")), R"(1 to 1 mapping
/NODE   NODE   (1)
/MAT   MATERIAL   (16)
elements
/BRICK   (381)
/TETRA   (382)
many to 1 mapping
// INCLUDE (144)
   #include   (384)
// SETS (10)
   /GROUP   (385)   (Id pool with /SURF (387))
   /LINE   (386)
   /SURF   (387)   (Id pool with /GROUP (385))
// Subobjects of MATERIAL (16)
   /HEAT   (388)
)");
}

}  // namespace
}  // namespace quarion::sdi
