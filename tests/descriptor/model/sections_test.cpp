/*
 * Parses small descriptor texts and checks what the descriptor then answers about its features,
 * drawables and parameters, and what it prints of itself. The Features tests share one text, which
 * the fixture parses afresh for each test, while the other tests bring their own. Lookups go from
 * a name to an ikeyword and on to a feature, and the result is turned back into names so that
 * order and repeats can be compared. The printing tests capture the whole display in a string.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "descriptor/features/array_features.hpp"
#include "descriptor/features/drawable.hpp"
#include "descriptor/features/parameter.hpp"
#include "descriptor/features/value_features.hpp"
#include "descriptor/kit/descriptor_kit.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Features : public testing::Test {
 protected:
  int IKeyword(std::string_view name) const { return d->getIKeyword(name); }

  // Dereferences each feature, so the list must hold no null. The name is that of the feature's
  // own attribute, which need not be the one it was looked up by.
  std::vector<std::string> Names(const FeatureList& features) const {
    std::vector<std::string> names;
    for (const auto* feature : features) names.push_back(d->getSKeyword(feature->getIKeyword()));
    return names;
  }

  // The CRASH block stands first in the text, so taking the first block written would yield
  // CRASH's A. The tests rely on the common block being preferred.
  const std::unique_ptr<KdDescriptor_t> d = test::ParseDescriptor(R"(
    ATTRIBUTES {
      MODE = VALUE(INT, "");  KIND = VALUE(INT, "");  N = SIZE("");
      A = VALUE(FLOAT, "");  B = VALUE(FLOAT, "");  C = VALUE(FLOAT, "");  SCALE = VALUE(FLOAT, "");
      CURVE = VALUE(FUNCT, "");  NODE = VALUE(NODE, "");
      X = ARRAY[N](FLOAT, "");  HIDDEN = ARRAY[N](FLOAT, "");  I = ARRAY[N](INT, "");
    }
    GUI(CRASH) { SCALAR(A) { TITLE = "Crash"; } SUPPORT("Where") { ADD(NODE); } }
    GUI {
      if (MODE == 1) { SCALAR(A); if (KIND == 1) { SCALAR(B); } }
      SCALAR(C) { if (KIND == 2) { TITLE = "Two"; } }
      FUNCTION(CURVE) { X_SCALING(SCALE); }
      SIZE(N);
      ARRAY(N, "Rows") { SCALAR(X); if (MODE == 2) { SCALAR(HIDDEN); } }
    })");
};

TEST_F(Features, AreFoundByTheAttributeTheyEdit) {
  const auto of = [&](const char* name, int mask = kAllDomains) {
    return d->getFeature(mask, IKeyword(name));
  };
  EXPECT_EQ(d->getFeatureDomain(of("A")), kCommonDomain);
  EXPECT_EQ(of("A", kdDomainCode("CRASH"))->title, "Crash");
  // SCALE has no feature of its own. It stands in the X_SCALING of CURVE, so its lookup gives the
  // feature of CURVE.
  EXPECT_THAT(Names({of("B"), of("X"), of("SCALE")}), ElementsAre("B", "X", "CURVE"));
  // A feature under an if inside an array is not found, although X, placed directly in the same
  // array, is.
  EXPECT_EQ(of("HIDDEN"), nullptr);
  EXPECT_EQ(of("NODE"), nullptr);
}

TEST_F(Features, AreListedByTypeAndByWhatTheyDependOn) {
  // C is written as a SCALAR too, but the if in its body keeps it out of this list. With false, X
  // inside the array is left out as well.
  EXPECT_THAT(Names(d->getFeatures(kCommonDomain, FeatureType::kScalar, false)),
              ElementsAre("A", "B"));
  // With true, X joins in from the array, but HIDDEN still does not. No domain is given, so A
  // comes twice: from the common block first, then from CRASH.
  EXPECT_THAT(Names(d->getFeaturesOfType(FeatureType::kScalar, true)),
              ElementsAre("A", "B", "X", "A"));
  // What counts is an if inside the feature's own body. KIND also guards SCALAR(B), yet B is not
  // listed, and MODE guards whole features, so it has none.
  EXPECT_THAT(Names(d->getConditionalFeaturesOf(IKeyword("KIND"))), ElementsAre("C"));
  EXPECT_THAT(d->getConditionalFeaturesOf(IKeyword("MODE")), IsEmpty());
  // One if on MODE stands directly in the common block, the other inside the array.
  EXPECT_EQ(d->getIfFeaturesOf(kAllDomains, IKeyword("MODE")).size(), 2u);
  // KIND is collected from nested ifs. It comes before MODE although MODE is declared first, so
  // the order is not that of declaration.
  EXPECT_THAT(d->getSKeywordSet(d->getIfConditionAttributes(kAllDomains)),
              ElementsAre("KIND", "MODE"));
  EXPECT_THAT(d->getSupportIKeywords(kAllDomains), ElementsAre(IKeyword("NODE")));
}

TEST_F(Features, TakeADisplayFlagWhereTheValueTypeFits) {
  KdDataDynamicArrayFeature_t array("Rows", IKeyword("N"));
  for (const char* name : {"X", "I"}) {
    array.sub_features.push_back(std::make_unique<KdDataUncondScalarFeature_t>("", IKeyword(name)));
  }
  d->setFeatureDisplayFlag(&array, DisplayFlag::kDisplayStatus, 2, {ValueType::kFloat});
  EXPECT_EQ(array.sub_features[0]->display_status.value, DisplayStatus::kAlwaysOn);
  EXPECT_FALSE(array.sub_features[1]->display_status.given);
  EXPECT_FALSE(array.display_status.given);
}

TEST(Sections, ListDrawablesAndParametersByDomainAndVisibility) {
  const auto d = test::ParseDescriptor(R"(
    ATTRIBUTES { A = VALUE(FLOAT, "");  B = VALUE(FLOAT, ""); }
    DRAWABLES(CRASH) { public: FIRST = SCALAR(A); private: SECOND = SCALAR(A); }
    DRAWABLES { public: FIRST = SCALAR(B); }
    PARAMETERS { public: P = INPUT_SCALAR(A); private: Q = INPUT_SCALAR(B); })");
  // Both domains name a drawable FIRST. Without a domain the common one wins, the one on B, even
  // though the CRASH block is written earlier.
  EXPECT_EQ(d->getDrawable("FIRST")->getIKeyword(), d->getIKeyword("B"));
  EXPECT_EQ(d->getDrawables(kAllDomains).front(), d->getDrawable("FIRST"));
  EXPECT_THAT(d->getDrawableNames(kCommonDomain), ElementsAre("FIRST"));
  EXPECT_THAT(d->getDrawableNames(kAllDomains, Visibility::kPrivate), ElementsAre("SECOND"));
  EXPECT_THAT(d->getParameters(kAllDomains, Visibility::kPublic), ElementsAre(d->getParameter("P")));
  EXPECT_EQ(d->getParameter("ABSENT"), nullptr);
}

std::string Printed(const KdDescriptor_t& descriptor) {
  std::ostringstream out;
  // The leading newline lets an expected raw string start its text on the line after its opening
  // bracket.
  descriptor.display(out << '\n');
  return out.str();
}

TEST(Display, PrintsEveryBlockInTableOrderWithNamesAligned) {
  const auto d = test::ParseDescriptor(R"(
    ATTRIBUTES {
      N = SIZE("Count");  X = ARRAY[N](FLOAT, "Values");  V = ARRAY[3](FLOAT, "Vector");
      E = VALUE(FLOAT, "Modulus", "Young");  LOCAL = VALUE(INT, "Local");  ON = VALUE(BOOL, "On");
      M = VALUE(MULTIOBJECT, "Target") { SUBTYPES = ( /MAT/LAW2, /PROP ); }
    }
    ATTRIBUTES(CRASH) { M_type = VALUE(STRING, "Type");  NAME = VALUE(STRING, "Name"); }
    SKEYWORDS_IDENTIFIER { E = 12; LOCAL = -1; }
    DEFAULTS { E = 1234567.0; ON = TRUE; }
    DEFAULTS(CRASH) { M_type = "MAT"; NAME = "abc"; }
    CHECK { E > 0.0; LOCAL <= N; })");
  // Within a block the order follows the kind of attribute, not the text: ON is declared sixth but
  // printed first. LOCAL moves below the local heading because its identifier is -1. Names are
  // padded to six characters, the length of M_type, even in the common block, so the width is
  // shared by both domains. MAT and PROP come out in their canonical spelling, TRUE as 1, and
  // 1234567.0 with six significant digits. The checks keep their written order.
  EXPECT_EQ(Printed(*d), R"(
ATTRIBUTE(COMMON) {
  ON     = VALUE(BOOL, "On");
  N      = SIZE("Count");
  E      = VALUE(FLOAT, "Modulus","Young");
  M      = VALUE(MULTIOBJECT, "Target") { SUBTYPES = ( /MATERIAL/LAW2, /PROPERTY) ; }
  V      = ARRAY[3](FLOAT, "Vector");
  X      = ARRAY[N](FLOAT, "Values");
//local attributes
  LOCAL  = VALUE(INT, "Local");
}
ATTRIBUTE(CRASH) {
  M_type = VALUE(STRING, "Type");
  NAME   = VALUE(STRING, "Name");
//local attributes
}
SKEYWORDS_IDENTIFIER(COMMON) {
    LOCAL  = -1;
    E      = 12;
}
SKEYWORDS_IDENTIFIER(CRASH) {
}
DEFAULTS(COMMON) {
    ON     = 1;
    E      = 1.23457e+06;
}
DEFAULTS(CRASH) {
    M_type = "MAT";
    NAME   = abc;
}
CHECK(COMMON) {
    E      > 0.0;
    LOCAL  <= N;
}
)");
}

TEST(Display, PrintsEachFeatureOnceUnderItsLabel) {
  const auto d = test::ParseDescriptor(R"(
    ATTRIBUTES { A = VALUE(INT, "");  B = VALUE(INT, "");  C = VALUE(INT, ""); }
    GUI { mandatory: SCALAR(A); if (A == 1) { SCALAR(B); } optional: SCALAR(C); })");
  // The flat list holds A, the if, B and C. The size is asserted first because the indexes below
  // depend on it.
  const FeatureList features = d->getFeatures(kCommonDomain);
  ASSERT_EQ(features.size(), 4u);

  std::ostringstream gui;
  features[0]->display(gui << "GUI(COMMON) {\nmandatory:\n", *d, 1);
  // Printing the if prints B with it, so features[2] is skipped. Printing it separately would make
  // B appear twice in the expected text.
  features[1]->display(gui << '\n', *d, 1);
  features[3]->display(gui << "\noptional:\n", *d, 1) << "\n}\n\n";
  EXPECT_THAT(Printed(*d), testing::EndsWith("}\n" + gui.str()));
}

}  // namespace
}  // namespace quarion
