/*
 * Checks the descriptor model directly, without a configuration tree. Each test gets a fresh `d`
 * holding ten attributes with fixed keyword numbers, spread over the common and the crash domain,
 * then adds to it or looks things up by number, name or domain. The tests of conditions take the
 * attribute types from `d` and print through it, since it supplies the names.
 */
#include "descriptor/model/descriptor.hpp"

#include <gmock/gmock.h>

#include <sstream>

#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/error.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

auto Fails(const std::string& message) {
  return testing::ThrowsMessage<QE_Error_t>(testing::StrEq(message));
}

class Descriptor : public testing::Test {
 protected:
  // Numbers 1, 6 and 8 belong to no attribute, and the tests use 6 and 8 as absent ones. The last
  // four run on from 9 as 10 to 13.
  enum IKeyword { kOn = 2, kN = 3, kY = 4, kGrid = 5, kA = 7, kX = 9, kRho, kName, kMat, kU };
  static constexpr int kCrash = 4;

  Descriptor() {
    // The flag beside a size tells how to read its number: true for a fixed length, false for the
    // keyword of a size attribute. Declaration order differs from number order, which the list
    // tests rely on.
    d.addSize(kCommonDomain, kN, "N", "Count");
    d.addValueArray(kCommonDomain, ValueType::kFloat, kX, "X", "", AttributeKind::kDynamicArray,
                    {{kN, false}});
    d.addObjectArray(kCommonDomain, type_code::kSets, kY, "Y", "", AttributeKind::kDynamicArray,
                     {{kN, false}, {kN, false}});
    d.addValueArray(kCommonDomain, ValueType::kFloat, kGrid, "GRID", "",
                    AttributeKind::kStaticArray, {{3, true}, {4, true}});
    d.addValue(kCommonDomain, ValueType::kInt, kA, "A", "");
    d.addValue(kCommonDomain | kCrash, ValueType::kFloat, kRho, "RHO", "");
    d.addValue(kCrash, ValueType::kBool, kOn, "ON", "");
    d.addValue(kCrash, ValueType::kString, kName, "NAME", "");
    d.addObject(kCrash, type_code::kMaterial, kMat, "MAT", "");
    d.addValue(kCrash, ValueType::kUInt, kU, "U", "");
  }

  std::string Printed(const KdExpression_t& condition) const {
    std::ostringstream out;
    condition.display(out, d);
    return out.str();
  }

  KdDescriptor_t d;
};

TEST_F(Descriptor, FindsAttributesByEitherName) {
  IKeywordList walked;
  for (const int ikeyword : d) walked.push_back(ikeyword);
  EXPECT_THAT(walked, ElementsAre(2, 3, 4, 5, 7, 9, 10, 11, 12, 13));
  // This is the highest number, 13, not the count of the ten attributes walked.
  EXPECT_EQ(d.getNbIKeywords(), kU);
  EXPECT_THAT(d.getIKeywordSet({"A", "a"}), ElementsAre(0, kA));
  EXPECT_THAT(d.getSKeywordSet({kA, 8}), ElementsAre("A", "UNKNOWN"));
  for (const int absent : {-1, 0, 6, 14}) {
    EXPECT_EQ(d.getValueType(absent), ValueType::kNone);
    EXPECT_EQ(d.getAttributeKind(absent), AttributeKind::kNone);
  }
}

TEST_F(Descriptor, RefusesUnsoundAttributesAndChangesNothing) {
  EXPECT_THAT([&] { d.addValue(1, ValueType::kObject, 6, "B", ""); },
              Fails("KdDescriptor_t::addValue -> Error when adding B"));
  EXPECT_THAT([&] { d.addValueArray(1, ValueType::kInt, 6, "B", "", AttributeKind::kSize, {{}}); },
              Fails("KdDescriptor_t::addValueArray -> Error when adding B"));
  EXPECT_THROW(d.addObjectArray(1, 1, 6, "B", "", AttributeKind::kStaticArray, {}), QE_Error_t);
  EXPECT_THROW(d.addSize(1, -1, "B", ""), QE_Error_t);
  EXPECT_EQ(d.findAttribute("B"), nullptr);
  EXPECT_EQ(d.getIKeywordsByDomain(kAllDomains).size(), 10u);
}

TEST_F(Descriptor, TakesASecondDeclarationInPlaceOfTheFirst) {
  d.setIntDefaultValue(kA, kCommonDomain, 5);
  d.addValue(kCommonDomain, ValueType::kFloat, kA, "A", "");
  d.addSize(kCommonDomain, kN, "N", "Again");
  // The integer default 5 goes with the old declaration. N, by contrast, keeps its arrays when
  // declared again.
  EXPECT_EQ(d.getFloatDefaultValue(kA), 0.0);
  EXPECT_EQ(d.getTitle(kN), "Again");
  EXPECT_THAT(d.getArraysOfSize(kN), ElementsAre(kY, kX));
}

TEST_F(Descriptor, ListsByDomainInOrderOfDeclaration) {
  // RHO was declared before ON but comes last: attributes of this domain alone precede those
  // shared with another. `getDomainIKeywords` leaves the shared one out.
  EXPECT_THAT(d.getIKeywordsByDomain(kCrash), ElementsAre(kOn, kName, kMat, kU, kRho));
  EXPECT_THAT(d.getDomainIKeywords(kCrash), ElementsAre(kOn, kName, kMat, kU));
  EXPECT_THAT(d.getIKeywordsByValueType(kCommonDomain, ValueType::kFloat),
              ElementsAre(kX, kGrid, kRho));
  EXPECT_THAT(d.getIKeywordsByKindAndType(kAllDomains, AttributeKind::kValue, ValueType::kInt),
              ElementsAre(kA));
  EXPECT_THAT(d.getIKeywordTables(kCommonDomain).Flattened(),
              ElementsAre(kA, kN, kRho, kGrid, kX, kY));
}

TEST_F(Descriptor, LinksArraysToTheirSizes) {
  EXPECT_EQ(std::pair(d.getArraySize(kGrid), d.getSizeIKeyword(kGrid)), std::pair(3, 0));
  EXPECT_EQ(std::pair(d.getArraySize(kX), d.getSizeSKeyword(kX)), std::pair(0, std::string("N")));
  // Y has N for both of its dimensions and is still listed once.
  EXPECT_THAT(d.findAttribute(kN)->users, ElementsAre(kX, kY));
  EXPECT_THAT(d.getArraysSharingSize(kX), ElementsAre(kY));
  d.addDefinition(kCommonDomain, "MAINS", {kY});
  // X shares N with Y, which is in MAINS. Y shares it with X, which is not, and its own place in
  // MAINS does not count.
  EXPECT_TRUE(d.isSizeSharedWithMain(kX));
  EXPECT_FALSE(d.isSizeSharedWithMain(kY));
}

TEST_F(Descriptor, TakesADefinitionFromTheLowestDomainButSeeksMembersInAll) {
  d.addDefinition(kCrash, "SET", {kX});
  d.addDefinition(2, "SET", {kA});
  // Domain 2 is below 4, so its definition is returned although it was added last. Membership is
  // sought in all the domains asked for, so X is found through domain 4.
  EXPECT_THAT(d.getDefinition(kAllDomains, "SET"), ElementsAre(kA));
  EXPECT_THAT(d.getDefinition(kCommonDomain, "SET"), IsEmpty());
  EXPECT_TRUE(d.isInDefinition(kAllDomains, "SET", kX));
  EXPECT_FALSE(d.isInDefinition(2, "SET", kX));
}

TEST_F(Descriptor, TakesADefaultFromTheLowestDomain) {
  d.setIntDefaultValue("A", kCrash, 7);
  d.setIntDefaultValue("A", kCommonDomain, 4);
  d.setIntDefaultValue(kA, kCommonDomain, 5);
  d.setObjectDefaultValue(kMat, kCrash);
  d.setBoolDefaultValue(kOn, kCrash, true);
  d.setStringDefaultValue(kName, kCrash, "steel");

  bool found = false;
  // The mask 5 is 1 | 4. Both domains have a default for A, and the common one wins with 5, which
  // had replaced the 4 set before it. Domain 2 has none, hence 0 with `found` false.
  EXPECT_EQ(d.getIntDefaultValue("A", 5, &found), 5);
  EXPECT_TRUE(found);
  EXPECT_EQ(d.getIntDefaultValue(kA, kCrash), 7);
  EXPECT_EQ(d.getIntDefaultValue(kA, 2, &found), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(d.getStringDefaultValue("NAME"), "steel");
  EXPECT_THAT(d.getIKeywordsWithDefault(kAllDomains), ElementsAre(kA, kA, kName, kOn, kMat));
}

TEST_F(Descriptor, RefusesADefaultOfAnotherType) {
  EXPECT_THAT([&] { d.getIntDefaultValue("RHO"); },
              Fails(R"(KdDescriptor_t::getIntDefaultValue -> "RHO" is not of integer type)"));
  EXPECT_THAT([&] { d.setFloatDefaultValue("ABSENT", kCommonDomain, 1); },
              Fails(R"(KdDescriptor_t::setFloatDefaultValue -> "UNKNOWN" is not of float type)"));
  EXPECT_FALSE(d.hasDefaultValue("ABSENT"));
}

TEST_F(Descriptor, KeepsIdentifiersByDomain) {
  d.setIdentifierValue(kA, kCommonDomain, 12);
  d.setIdentifierValue(kY, kCommonDomain, -1);
  d.setIdentifierValue(kA, kCrash, 30);
  EXPECT_EQ(d.getIdentifierValue(kAllDomains, "A"), 12);
  EXPECT_EQ(d.getIKeywordOfIdentifier(kAllDomains, 30), kA);
  EXPECT_EQ(d.getIKeywordOfIdentifier(kCommonDomain, 30), 0);
  // Unlike the single lookup above, the listing gives A the 30 of the higher domain, and it leaves
  // out the -1 of Y. The array below is indexed by keyword number and holds the common values: -1
  // at 4 and 12 at 7.
  EXPECT_THAT(d.getIdentifierValues(kAllDomains), ElementsAre(Pair(kA, 30)));
  EXPECT_THAT(d.getIdentifierArray(), ElementsAre(0, 0, 0, 0, -1, 0, 0, 12, 0, 0, 0, 0, 0, 0));
}

TEST_F(Descriptor, ChoosesTheFormatOfAVersion) {
  for (const int version : {13, 14, 60, 54, 55}) d.addFileFormat(version, {});
  const auto of = [&](int version) { return d.getFileFormat(version); };
  EXPECT_EQ(d.getPreviousFileFormat(70), of(60));
  EXPECT_EQ(d.getPreviousFileFormat(60), of(55));
  EXPECT_EQ(d.getPreviousFileFormat(13), nullptr);
  EXPECT_EQ(d.getBlockFileFormatAtOrBelow(70), of(13));
  EXPECT_EQ(d.getKeywordFileFormatAtOrBelow(58), of(55));
  EXPECT_EQ(d.getKeywordFileFormatAtOrBelow(53), nullptr);

  // `findFileFormat` writes back the version it settled on. 53 goes up to 54 and not down to 14;
  // 58 goes down to 55 although 60 is nearer.
  for (auto [version, found] : {std::pair(13, 13), {53, 54}, {58, 55}, {1000, 60}}) {
    EXPECT_EQ(d.findFileFormat(&version), of(found));
    EXPECT_EQ(version, found);
  }
}

TEST_F(Descriptor, ReadsAConditionsValueByTheAttributesType) {
  // The same text reads differently by type: "010" is octal 8 for an integer and 10 for an
  // unsigned one. TRUE and FALSE become 1 and 0. An unknown operator such as "=" is accepted and
  // prints as UNKNOWN.
  for (const auto& [ikeyword, comparison, value, printed] : {std::tuple(kA, "==", "TRUE", "A==1"),
                                                             {kOn, "!=", "FALSE", "ON!=0"},
                                                             {kA, ">", "010", "A>8"},
                                                             {kU, "<=", "010", "U<=10"},
                                                             {kA, "=", "RHO", "AUNKNOWNRHO"},
                                                             {kRho, ">=", "-1.5", "RHO>=-1.5"},
                                                             {kName, "==", "A", "NAME==A"},
                                                             {kMat, "!=", "NONE", "MAT!=NONE"}}) {
    EXPECT_EQ(Printed(KdAttributeExpression_t(d, ikeyword, comparison, value)), printed);
  }

  const auto compare = [&](int ikeyword, const char* value) {
    return [=, this] { KdAttributeExpression_t(d, ikeyword, "==", value); };
  };
  // A float takes neither TRUE nor an exponent; such text is sought as an attribute name, and the
  // error says that none was found.
  EXPECT_THAT(compare(kRho, "TRUE"), Fails("TRUE not found in attrib block"));
  EXPECT_THAT(compare(kRho, "1e5"), Fails("1e5 not found in attrib block"));
  EXPECT_THAT(compare(kA, "NAME"), Fails("NAME is different type"));
  const std::string not_none = test::KernelText(47, "MAT");
  EXPECT_THAT(compare(kMat, "12"), Fails(not_none));
  EXPECT_THAT(compare(6, "1"), Fails("KdAttributeExpression_t::setValue -> wrong value type"));
}

TEST_F(Descriptor, CombinesConditionsThatOutliveTheirOperands) {
  // The operands are temporaries, gone at the end of this statement, and the result is held as the
  // base type; printing and collecting must still work afterwards. U on the right side counts as
  // an attribute that is read, the constant 1 does not.
  const KdExpression_t condition = KdLogicalExpression_t(
      KdLogicalExpression_t(LogicalOperator::kNot, KdAttributeExpression_t(d, kA, "==", "1")),
      LogicalOperator::kOr, KdAttributeExpression_t(d, kRho, ">", "U"));
  EXPECT_EQ(Printed(condition), "(!(A==1)) || (RHO>U)");

  IKeywordSet read;
  condition.collectAttributes(read);
  EXPECT_THAT(read, ElementsAre(kA, kRho, kU));
}

}  // namespace
}  // namespace quarion
