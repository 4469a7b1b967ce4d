/*
 * Parses attribute, default, identifier and definition blocks and checks the descriptor they
 * produce. Ikeywords are handed out from 2 upwards in order of declaration, across blocks, and the
 * expected numbers below rest on that order. Conditions inside an attribute block are checked
 * twice: as groups of attributes per branch, and as expression trees that Bracketed turns into
 * text. Adding or moving a declaration in one of the texts shifts the numbers its test expects.
 */
#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(AttributesBlock, DeclaresEveryFormAndNumbersThemAcrossBlocks) {
  const auto descriptor = ParseDescriptor(R"(
    ATTRIBUTES { E = VALUE(DOUBLE, "Modulus", "Young");  # a comment
                 N = SIZE("Count"); }
    ATTRIBUTES(CRASH) {
      T = ARRAY[3][N](UINT, "Table");
      P = ARRAY[2](PROP, "Properties");
      M = VALUE(MULTIOBJECT, "Any") { SUBTYPES = ( /COMPONENT , /MAT/LAW2, / ) ; }
      I = VALUE(INT, "No object") { SUBTYPES = (/MAT); } })");
  const KdDescriptor_t& d = *descriptor;
  EXPECT_THAT(d.getIKeywordsByDomain(kCommonDomain), ElementsAre(2, 3));
  EXPECT_THAT(d.getIKeywordsByDomain(kdDomainCode("CRASH")), ElementsAre(4, 5, 6, 7));
  // DOUBLE is stored as the float type, and the trailing comment in the text is skipped.
  EXPECT_EQ(std::tuple(d.getValueType(2), d.getTitle(2), d.getSolverName(2)),
            std::tuple(ValueType::kFloat, "Modulus", "Young"));
  EXPECT_EQ(d.getAttributeKind(4), AttributeKind::kDynamicArray);
  // The flag tells a fixed size from a size attribute. The first 3 is the literal size, while the
  // second is the ikeyword of N, which happens to be 3 too.
  EXPECT_THAT(d.getArrayDimensions(4),
              ElementsAre(KdArrayDimension{3, true}, KdArrayDimension{3, false}));
  EXPECT_EQ(std::pair(d.getArraySize(5), d.getObjectType(5)), std::pair(2, type_code::kProperty));
  // The lone slash in SUBTYPES is accepted but adds no target.
  EXPECT_THAT(d.getAllowedTargets(6), ElementsAre(AllowedTarget{type_code::kComponent, ""},
                                                  AllowedTarget{type_code::kMaterial, "LAW2"}));
  // Subtypes on a plain INT are read without error and not kept.
  EXPECT_THAT(d.getAllowedTargets(7), IsEmpty());
}

TEST(AttributesBlock, GroupsTheBranchesOfEachChain) {
  const auto descriptor = ParseDescriptor(R"(ATTRIBUTES {
    A = VALUE(INT, "");
    if (A == 1) X = VALUE(INT, ""); else if (A == 2) { Y = VALUE(INT, ""); X; }
    else iff = VALUE(INT, "");
    if (A == 3) Y;
    elsewhere = VALUE(INT, ""); })");
  const auto groups = descriptor->getConditionalGroups(kAllDomains);
  ASSERT_EQ(groups.size(), 2u);
  using Sets = std::vector<IKeywordSet>;
  // A is 2, X 3, Y 4 and iff 5. A name can be listed again without a new declaration, as X is in
  // the second branch. The names iff and elsewhere must not be taken for the words they begin
  // with.
  EXPECT_EQ(groups[0]->branches, (Sets{{3}, {3, 4}, {5}}));
  // Each complement holds the attributes of the group that its branch lacks: the group has 3, 4
  // and 5, so branch {3} leaves {4, 5}.
  EXPECT_EQ(groups[0]->complements, (Sets{{4, 5}, {5}, {3, 4}}));
  // A chain without an else gets an empty last branch, so that the case where no condition holds
  // is present too.
  EXPECT_EQ(groups[1]->branches, (Sets{{4}, {}}));
  EXPECT_EQ(descriptor->getIKeyword("elsewhere"), 6);
}

TEST(AttributesBlock, WordsReadAgainMayStandAnywhereOnALongLine) {
  // Each word after a branch is read, and read again when it is no "else", at every column.
  for (std::size_t padding = 150; padding < 260; ++padding) {
    // The padding shifts the following words one column at a time. After the first if the parser
    // meets elsewhere, which is not an else, and must read it again as a name; after the second it
    // meets a real else.
    const auto descriptor =
        ParseDescriptor("ATTRIBUTES { A = VALUE(INT, \"\");" + std::string(padding, ' ') +
                        "if (A == 1) X = VALUE(INT, \"\"); elsewhere = "
                        "VALUE(INT, \"\"); if (A == 2) X; else A; }");
    const auto groups = descriptor->getConditionalGroups(kAllDomains);
    ASSERT_EQ(groups.size(), 2u) << padding;
    EXPECT_EQ(groups[0]->branches, (std::vector<IKeywordSet>{{3}, {}})) << padding;
    EXPECT_EQ(groups[1]->branches, (std::vector<IKeywordSet>{{3}, {2}})) << padding;
    EXPECT_EQ(descriptor->getIKeyword("elsewhere"), 4) << padding;
  }
}

// Writes a condition tree as text, so that its shape can be compared. A comparison is a leaf and
// shows just its attribute; a node without a right side is a negation, and its operator goes in
// front. Each inner node must have a left side.
std::string Bracketed(const KdDescriptor_t& descriptor, const ExpressionRecord& node) {
  if (node.kind == ExpressionKind::kComparison) return descriptor.getSKeyword(node.attribute);
  const std::string left = Bracketed(descriptor, *node.left);
  const std::string& logical = kdLogicalOperatorName(node.logical);
  return node.right ? "(" + left + logical + Bracketed(descriptor, *node.right) + ")"
                    : logical + left;
}

TEST(Conditions, RunFromLeftToRightAndNegateAllTheRest) {
  // And does not bind tighter than or: the first case groups A||B before the and. A negation takes
  // in the rest of its expression, as the third case shows, unless brackets end it, as in the
  // fourth.
  const std::pair<std::string, std::string> cases[] = {
      {"A==1 || B<=2.5 && S != \"x y\"", "((A||B)&&S)"},
      {"A==1 || (B>A && S==\"\")", "(A||(B&&S))"},
      {"!A==1 && B==2", "!(A&&B)"},
      {"A==1 && (!B==2) || A==3", "((A&&!B)||A)"},
  };
  for (const auto& [condition, tree] : cases) {
    const auto descriptor = ParseDescriptor(
        R"(ATTRIBUTES { A = VALUE(INT,""); B = VALUE(FLOAT,""); S = VALUE(STRING,""); if ()" +
        condition + ") {} }");
    const auto& read = descriptor->getConditionalGroups(kAllDomains).at(0)->conditions.at(0);
    EXPECT_EQ(Bracketed(*descriptor, *read.getRecord()), tree);
  }
}

TEST(ValueBlocks, AttachDefaultsIdentifiersAndNamedSets) {
  const auto descriptor = ParseDescriptor(R"(
    ATTRIBUTES { B = VALUE(BOOL,""); I = VALUE(INT,""); U = VALUE(UINT,"");
                 F = VALUE(FLOAT,""); S = VALUE(STRING,""); }
    DEFAULTS { B = TRUE; I = -7; U = -1; S = "a # b"; }
    DEFAULTS(CRASH) { F = 1.5e-3; }
    SKEYWORDS_IDENTIFIER(COMMON) { F = 118; S = -1; }
    DEFINITIONS() { MAINS = (B, I); MAINS = (S); })");
  EXPECT_TRUE(descriptor->getBoolDefaultValue("B"));
  EXPECT_EQ(descriptor->getIntDefaultValue("I"), -7);
  // -1 wraps around to the largest 32-bit unsigned value.
  EXPECT_EQ(descriptor->getUIntDefaultValue("U"), 4294967295u);
  // Inside quotes the # does not start a comment.
  EXPECT_EQ(descriptor->getStringDefaultValue("S"), "a # b");
  // F has a default only in CRASH. The lookup without a domain finds it, while the question for
  // the common domain is answered with no.
  EXPECT_EQ(descriptor->getFloatDefaultValue("F"), 1.5e-3);
  EXPECT_FALSE(descriptor->hasDefaultValue("F", kCommonDomain));
  EXPECT_EQ(descriptor->getIdentifierValue(kAllDomains, "F"), 118);
  EXPECT_THAT(descriptor->getMainIKeywords(), ElementsAre(2, 3, 6));
}

}  // namespace
}  // namespace quarion::test
