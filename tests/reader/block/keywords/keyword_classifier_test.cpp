/*
 * Checks how a deck line becomes a numeric keyword code, with 0 for a line that is no keyword in
 * its context. The tests go through Classify, first with fixed lines, then with every row of the
 * keyword table, then with contexts that change the answer for the same text. The last test covers
 * the separate lookup from object type codes to names.
 */
#include "reader/block/keywords/keyword_classifier.hpp"

#include <gtest/gtest.h>

#include "reader/block/keywords/keyword_codes.hpp"
#include "reader/block/messages/object_type_names.hpp"

namespace quarion {
namespace {

int Classify(std::string_view text, ClassifierContext context = {2612, 2612}) {
  DeckLine line(text);
  return ClassifyBlockKeyword(line, context);
}

TEST(KeywordClassifier, MatchesWordsPrefixesAndNumbers) {
  // An unknown number is not treated alike everywhere: /MAT/LAW999 still gets a code, 114, while
  // /INTER/TYPE99 gets 0.
  const std::pair<const char*, int> lines[] = {
      {"/ MAT / law 2 /12", 67},
      {"/MAT/LAW999", 114},
      {"/MAT/plas_johns", 67},
      {"/MAT/visc_hyp", 114},
      {"/PROP/TYPE99", 194},
      {"/INTER/TYPE99", 0},
      {"/ATH/MONVOLX", 354},
      {"/ATH/monvol", 0},
      {"/DCOMPXYZ", 445},
      {"/BCS/12", 276},
      {"/BCS/X", 0},
      {"/GAUGE", 346},
      {"/GAUGE/SPH/1", 347},
      {"/SECT/3", 398},
      {"/FIXVEL/FGEO/1", 284},
      {"/INISH3/STRS_F/global", 377},
      {"/PARAMETER/GLOBAL/XYZ", 0},
      {"//ENDSUB", 467},
      {"#TQPLOTELM 1", 227},
      {"NODE", 0},
  };
  for (const auto& [line, code] : lines) EXPECT_EQ(Classify(line), code) << line;
}

TEST(KeywordClassifier, EveryRowCanBeReached) {
  for (const KeywordRow& row : StarterKeywords()) {
    // A path that ends in a slash gets a number behind it, since /BCS/X above gives 0 where
    // /BCS/12 gives 276.
    const std::string line = '/' + std::string(row.path) + (row.path.ends_with('/') ? "1" : "/?");
    // A row hidden by another that matches its line first would return that row's code and fail
    // here.
    EXPECT_EQ(Classify(line, {2612, 2612, /*is_included=*/true}), row.code) << line;
  }
}

TEST(KeywordClassifier, CodesDependOnVersionsAndPlace) {
  EXPECT_EQ(Classify("/BCS/1", {44, 2612}), 265);
  EXPECT_EQ(Classify("/EOS/POLYNOMIAL", {2612, 100}), 187);
  EXPECT_EQ(Classify("/SHFRA", {2612, 110}), 0);
  EXPECT_EQ(Classify("/BEGIN"), 0);
  EXPECT_EQ(Classify("/END", {2612, 2612, true, true}), 0);
  // Once the end is reached /NODE gives 0, but /POSITION keeps its code.
  EXPECT_EQ(Classify("/NODE", {2612, 2612, true, true, /*end_reached=*/true}), 0);
  EXPECT_EQ(Classify("/POSITION", {2612, 2612, true, true, /*end_reached=*/true}), 430);
}

TEST(ObjectTypeNames, NameClassesPoolsAndFamilies) {
  EXPECT_EQ(BlockObjectTypeName(102), "Part");
  EXPECT_EQ(BlockObjectTypeName(14), "TQPLOTEL");
  EXPECT_EQ(BlockObjectTypeName(5), "");
  EXPECT_EQ(BlockObjectCategoryName(13), "Beam");
  EXPECT_EQ(BlockObjectCategoryName(15), "");
}

}  // namespace
}  // namespace quarion
