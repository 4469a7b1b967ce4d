/*
 * Checks how attributes get their solver names from the comment cards of a format, and how such a
 * name leads back to attributes. Each test passes its cards to Build, which sets them into a fixed
 * descriptor and builds the names; the helpers then read the result as short strings. Build must
 * therefore run before any of them, since the descriptor is null until then.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;

class SolverNames : public testing::Test {
 protected:
  void Build(const std::string& cards) {
    descriptor_ = test::ParseDescriptor(R"(
      ATTRIBUTES {
        I = VALUE(INT, "");  J = VALUE(INT, "");  K = VALUE(INT, "");  ON = VALUE(BOOL, "");
        X = VALUE(FLOAT, "");  NAMED = VALUE(FLOAT, "", "Given");  S = VALUE(STRING, "");
        CURVE = VALUE(FUNCT, "");  SUB = VALUE(SUBOBJECT, "");
        PARTS = VALUE(SETS, "");  PARTS_ID = VALUE(INT, "");
      }
      DEFINITIONS { SET_PART = (PARTS); }
      FORMAT(quarion51) {)" + cards + "}");
    descriptor_->buildSolverNames(input_version::kLastBlock);
  }

  /// The solver name and the width.
  std::string Field(std::string_view skeyword) const {
    // The result is dereferenced unchecked, so the skeyword must be one declared in Build.
    const Attribute& attribute = *descriptor_->findAttribute(skeyword);
    return attribute.solver_name + ":" + std::to_string(attribute.width);
  }

  // Each condition gets a blank in front, so an empty list adds nothing and the text can be
  // appended directly to a name.
  std::string Printed(const ConditionList& conditions) const {
    std::ostringstream out;
    for (const KdExpression_t& condition : conditions) condition.display(out << ' ', *descriptor_);
    return out.str();
  }

  std::vector<std::string> Alternatives(std::string_view name) const {
    std::vector<std::string> texts;
    for (const auto& alternative : descriptor_->getSolverNameAlternatives(name)) {
      texts.push_back(alternative.skeyword + Printed(alternative.conditions));
    }
    return texts;
  }

  std::unique_ptr<KdDescriptor_t> descriptor_;
};

TEST_F(SolverNames, AreCutByColumnFromTheLastComment) {
  Build(R"(
    COMMENT("# unused");
    COMMENT("#  ID  skipped    E mod  Tra grpart");
    CARD("%5d  %7s%9lg%5s%7d%10d", I, _BLANK_, NAMED, DIGITS(J), PARTS_ID, K);)");
  // The columns of the card cut the comment, with the # counted: "#  ID" is the five columns of I,
  // two literal blanks follow, then seven columns for _BLANK_, and "    E mod" is the nine of
  // NAMED. J inside DIGITS gets a name but width 0, and the title over PARTS_ID goes to PARTS.
  EXPECT_EQ(Field("I"), "ID:5");
  EXPECT_EQ(Field("J"), "Tra:0");
  EXPECT_EQ(Field("PARTS"), "grpart:0");

  // A declared name stays, yet the comment's leads to the attribute too.
  EXPECT_EQ(Field("NAMED"), "Given:9");
  // Blanks inside a title are dropped, so "E mod" is looked up as "Emod".
  EXPECT_EQ(descriptor_->getSKeywordOfSolverName("Emod"), "NAMED");

  // Without a title the skeyword serves, but can be looked up only for a field of the format.
  EXPECT_EQ(Field("K"), "K:10");
  EXPECT_EQ(descriptor_->getSKeywordOfSolverName("K"), "K");
  EXPECT_EQ(Field("X"), "X:0");
  EXPECT_EQ(descriptor_->getSKeywordOfSolverName("X"), "");
}

TEST_F(SolverNames, RememberWhenAFieldMeansWhichAttribute) {
  Build(R"(
    COMMENT("#      Yield");
    if (I == 1) {
      CARD("%12lg", SCALAR_OR_FUNCTION(ON, X, CURVE));
      SUBOBJECTS(SUB, /SUBOBJECT/ONE);
    } else {
      CARD("%12d", CELL_COND(if (J == 2) J; else K;));
    })");
  // The names are built a second time, for another version. The single entries expected below show
  // that results do not pile up.
  descriptor_->buildSolverNames(input_version::kQuarion110);

  // SCALAR_OR_FUNCTION adds a condition on its flag to that of the branch. The else branch and the
  // choice inside CELL_COND leave no condition, so J and K stand bare.
  EXPECT_THAT(Alternatives("Yield"), ElementsAre("X I==1 ON==0", "CURVE I==1 ON!=0", "J", "K"));
  // Of the four alternatives the last one answers the plain lookup.
  EXPECT_EQ(descriptor_->getSKeywordOfSolverName("Yield"), "K");
  EXPECT_EQ(Field("X"), "Yield:12");
  EXPECT_EQ(Field("CURVE"), "Yield:0");

  ASSERT_EQ(descriptor_->getSubobjectRecords().size(), 1u);
  const SubobjectRecord& record = descriptor_->getSubobjectRecords().front();
  EXPECT_EQ(record.keyword + Printed(record.conditions), "/SUBOBJECT/ONE I==1");
}

TEST_F(SolverNames, LeaveABranchOnlyFromALoneComment) {
  Build(R"(
    if (ON == TRUE) { COMMENT("#    Outer"); }
    if (ON == TRUE) { COMMENT("#    Inner"); CARD("%10d", I); }
    CARD("%10d", J);)");
  // A comment alone in its branch stays in force after it, so Outer reaches J. Inner shares its
  // branch with a card and ends there, which brings Outer back.
  EXPECT_EQ(Field("I"), "Inner:10");
  EXPECT_EQ(Field("J"), "Outer:10");
}

TEST_F(SolverNames, GoToTheObjectOfAFlaggedObjectAlone) {
  Build(R"(
    COMMENT("#      fct      text");
    CARD("%10d%10lg", FLAGGED_OBJECT(CURVE, ON), SCALAR_OR_STRING(I, X, S));)");
  // The flag gets neither the title nor a condition: CURVE is the one alternative, and ON keeps
  // its own name and width 0.
  EXPECT_THAT(Alternatives("fct"), ElementsAre("CURVE"));
  EXPECT_EQ(Field("ON"), "ON:0");
  EXPECT_EQ(Field("S"), "text:10");
}

}  // namespace
}  // namespace quarion
