/*
 * Parses short CHECK and PARAMETERS blocks and compares the tests, entries and groups that come
 * out with what the text says. ParseBlocks gives a descriptor, and its getters hand out plain
 * pointers, so each test keeps its descriptor while it reads them. Texts that must be refused go
 * through ExpectErrors, which pairs the body of a block with the message it has to give.
 */
#include "descriptor/features/attribute_test.hpp"
#include "descriptor/features/gui_fixture.hpp"
#include "descriptor/features/parameter.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;

TEST(CheckBlock, ComparesWithConstantsAndAttributes) {
  const auto d = ParseBlocks(R"(CHECK { X > 1e-3; X <= Y; S != "X"; M != NONE; })");
  const auto tests = d->getTests(kAllDomains);
  std::vector<std::string> expressions;
  for (const KdTest_t* test : tests) expressions.push_back(test->getExpression(*d));
  ASSERT_THAT(expressions, ElementsAre("X>1e-3", "X<=Y", "S!=X", "M!=NONE"));
  EXPECT_EQ(tests[1]->getType(), TestType::kCompareAttributes);
  // S != "X" prints as S!=X, just as a comparison with the attribute X would, so the type is what
  // tells that the quoted word stayed a constant.
  EXPECT_EQ(tests[2]->getType(), TestType::kCompare);

  EXPECT_TRUE(tests[0]->usesOnly(d->getIKeywordSet({"X"})));
  EXPECT_FALSE(tests[1]->usesOnly(d->getIKeywordSet({"X"})));
  EXPECT_TRUE(tests[1]->usesOnly(d->getIKeywordSet({"X", "Y"})));
}

TEST(CheckBlock, Errors) {
  ExpectErrors("CHECK", {
                            {"Q > 0;", KernelText(17, "Q")},
                            {"X > I;", KernelText(78, "X", "I")},
                            {"X > 0", KernelText(13, ";")},
                            {"B == TRUE;", R"(readTests -> Unknown value type for "B" )"},
                        });
}

TEST(ParametersBlock, EntriesPrintAsTheyWereRead) {
  const auto d = ParseBlocks(R"(PARAMETERS() {
    a = INPUT_SCALAR(X); b = INPUT_SUBPARAMETER(M, RHO, "Density");
    private: c = INPUT_TRANSLATION("Move"); d = INPUT_ROTATION(); public: })");
  std::vector<std::string> lines;
  for (const KdIParamDescr_t* entry : d->getParameters(kAllDomains)) {
    std::ostringstream out;
    // The code is streamed before print runs, so it leads the line, and the indent of a private
    // entry follows it: 3, two spaces, INPUT_TRANSLATION.
    entry->print(out << entry->getCode(), *d, entry->visibility == Visibility::kPrivate ? 1 : 0);
    lines.push_back(out.str());
  }
  EXPECT_THAT(lines,
              ElementsAre(R"(0INPUT_SCALAR(X,""))", R"(0INPUT_SUBPARAMETER(M,RHO,"Density"))",
                          R"(3  INPUT_TRANSLATION("Move"))", R"(6  INPUT_ROTATION(""))"));
}

TEST(ParametersBlock, BranchesFormGroups) {
  const auto d = ParseBlocks(R"(PARAMETERS {
    if (I == 1) { private: a = INPUT_SCALAR(X); b = INPUT_SCALAR(Y); }
    else if (I == 2) c = INPUT_SCALAR(Z);
    else d = INPUT_SCALING();
    if (J == 1) { } else { }
    if (J == 2) { e = INPUT_SCALAR(U); } })");
  const auto entry = [&](const char* name) { return d->getParameter(name); };
  // Inside this branch the label reaches only the entry right after it: b is not listed as
  // private. At the top level, as in the printing test, it goes on to later entries.
  EXPECT_THAT(d->getParameters(kAllDomains, Visibility::kPrivate), ElementsAre(entry("a")));

  const auto groups = d->getParameterGroups(kAllDomains);
  // The chain on J == 1 has only empty branches and forms no group.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_THAT(groups[0]->branches[1], ElementsAre(entry("c")));
  EXPECT_THAT(groups[0]->complement(1), ElementsAre(entry("a"), entry("b"), entry("d")));
  EXPECT_THAT(groups[1]->complement(0), ElementsAre());
  // Index 1 is one past the single written branch and stands for J not being 2: no entry is left
  // out, so e is in the complement.
  EXPECT_THAT(groups[1]->complement(1), ElementsAre(entry("e")));
}

TEST(ParametersBlock, Errors) {
  ExpectErrors("PARAMETERS", {
                                 {"a = INPUT_SHEAR();", KernelText(68, "INPUT_SHEAR")},
                                 {"a = INPUT_SCALAR(Q);", KernelText(20, "Q")},
                                 {"a = INPUT_SUBPARAMETER(M);", KernelText(13, ",")},
                                 {"a = INPUT_SCALING();;", KernelText(4, "")},
                                 {"private a = INPUT_SCALING();", KernelText(13, ":")},
                             });
}

}  // namespace
}  // namespace quarion::test
