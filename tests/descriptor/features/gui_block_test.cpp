// What GUI blocks put in features beyond their printed form, and what they refuse.

#include "descriptor/features/array_features.hpp"
#include "descriptor/features/assign_feature.hpp"
#include "descriptor/features/function_features.hpp"
#include "descriptor/features/gui_fixture.hpp"
#include "descriptor/features/if_feature.hpp"
#include "descriptor/features/object_features.hpp"
#include "descriptor/features/value_features.hpp"
#include "descriptor/model/type_map.hpp"
#include "descriptor/units/units.hpp"

namespace quarion::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The attribute of each feature; "if" for a conditional one.
std::string Names(const KdDescriptor_t& descriptor, const FeatureList& features) {
  std::string names;
  for (const KdDataFeature_t* feature : features) {
    // The type is tested first because a conditional feature has no single attribute to look up.
    names +=
        feature->type == FeatureType::kIf ? "if" : descriptor.getSKeyword(feature->getIKeyword());
    // The space follows each name, the last one too, so the expected lists end in a space.
    names += ' ';
  }
  return names;
}

TEST(GuiBlock, LabelsLastUntilTheNextOneOrTheEndOfTheirBranch) {
  const auto d = ParseBlocks(R"(
    GUI { graphical mandatory: SCALAR(X); if (I == 1) { optional: SCALAR(Y); } }
    GUI(CRASH) { SCALAR(Z); })");
  EXPECT_TRUE(FeatureOf(*d, "X").graphical);
  EXPECT_FALSE(FeatureOf(*d, "X").optional);
  // A new label replaces the earlier ones as a whole: "optional" also ends "graphical" for Y.
  EXPECT_FALSE(FeatureOf(*d, "Y").graphical);
  EXPECT_TRUE(FeatureOf(*d, "Y").optional);
  // No label carries over into the CRASH block, and a feature without one is mandatory.
  EXPECT_FALSE(FeatureOf(*d, "Z").optional);
  EXPECT_EQ(d->getFeatureDomain(&FeatureOf(*d, "Z")), kdDomainCode("CRASH"));
}

TEST(GuiBlock, OnlyABlockOfAnotherDomainFreesItsAttributes) {
  // The order of the blocks decides. X stays taken after the common block, so the CRASH block may
  // not show it again; after a CRASH block it is free for the common one.
  EXPECT_THAT(DescriptorError(kAttributes + "GUI { SCALAR(X); } GUI(CRASH) { SCALAR(X); }"),
              HasSubstr(KernelText(43, "X")));
  EXPECT_THAT(DescriptorError(kAttributes + "GUI(CRASH) { SCALAR(X); } GUI { SCALAR(X); }"),
              IsEmpty());
}

TEST(GuiBlock, NestedBranchesAreListedOnceWithElseFirst) {
  const auto d = ParseGui(R"(
    if (I == 1) { SCALAR(X); if (J == 1) { FLAG(B); } else { FILE(S); } }
    else if (U > 2) { SCALAR(Y); }
    else { SCALAR(Z); }
    DATA(M);)");
  // The else branch comes before the others at each level: Z before X, and within the nested
  // condition S before B. The conditional feature itself stands ahead of its contents.
  EXPECT_EQ(Names(*d, d->getFeatures(kAllDomains)), "if Z X if S B Y M ");
  // The local list stops at the top level and does not go into the branches.
  EXPECT_EQ(Names(*d, d->getFeatures(kAllDomains, /*local=*/true)), "if M ");

  const auto& outer = *d->getFeatures(kAllDomains)[0]->As<KdDataIfFeature_t>();
  // With branch 1 (Y) chosen, the features of the other branches are hidden. These come in the
  // order of the text, so the else branch with Z is last here, unlike in getFeatures.
  EXPECT_EQ(Names(*d, outer.hiddenFeatures(1)), "X if S B Z ");
  // Children are the direct members only: the nested condition counts as one, without its S and B.
  EXPECT_EQ(Names(*d, outer.hiddenChildren(1)), "X if Z ");
  // Only the conditions of the chain itself count: J belongs to the nested one and is missing.
  EXPECT_THAT(outer.getAttributes(), ElementsAre(d->getIKeyword("I"), d->getIKeyword("U")));
}

TEST(GuiBlock, DisplaySettings) {
  // The word yes is not TRUE and reads as false, and the unknown setting COLOUR is passed over
  // without an error. A RADIO takes its display settings in a second pair of braces, after the one
  // with its buttons.
  const auto d = ParseGui(R"(
    FILE(S) { EDITABLE = FALSE; DISPLAY_STATUS = ALWAYS_ON; VISIBLE = yes; COLOUR = red; }
    RADIO(I) { ADD(1, "a"); } { DISPLAY_STATUS = FALSE; }
    FLAG(B); SIZE(N); ARRAY(N, "A") { SCALAR(XS); SCALAR(NAMES); })");
  const KdDataFeature_t& file = FeatureOf(*d, "S");
  // Here "given" tells whether the text wrote the setting, while "value" holds the written value
  // or else the default. So parameterized is not given for S and is still true.
  EXPECT_FALSE(file.editable.value || file.visible.value || file.parameterized.given);
  EXPECT_TRUE(file.editable.given && file.parameterized.value);
  EXPECT_EQ(file.display_status.value, DisplayStatus::kAlwaysOn);
  EXPECT_EQ(FeatureOf(*d, "I").display_status.value, DisplayStatus::kOff);
  // The default of parameterized depends on the feature: false for the flag B and for NAMES, true
  // for S and XS.
  EXPECT_FALSE(FeatureOf(*d, "B").parameterized.value);
  EXPECT_FALSE(FeatureOf(*d, "NAMES").parameterized.value);
  EXPECT_TRUE(FeatureOf(*d, "XS").parameterized.value);
}

TEST(GuiBlock, ButtonsHaveTheValueTypeOfTheirAttribute) {
  const auto d = ParseBlocks(R"(GUI(CRASH) {
    RADIO(X) { ADD(1e-3, "a"); DO_PREFIX_VALUE = FALSE; ENUM_VALUE_FLAG = TRUE; }
    RADIO(U) { ADD(7, "a"); } SIZE_RADIO(N); SIZE_RADIO(I) { ADD(2, "Two"); } })");
  const auto& real = FeatureOf<KdDataRadioFeature_t>(*d, "X");
  // std::get throws when the variant holds another type, so reading the value also checks that X
  // has a double and, below, U an unsigned.
  EXPECT_EQ(std::get<double>(real.buttons.at(0).value), 1e-3);
  // A button that names no domain takes that of its block.
  EXPECT_EQ(real.buttons[0].domain, kdDomainCode("CRASH"));
  EXPECT_TRUE(real.enum_value_flag && !real.do_prefix_value);
  EXPECT_EQ(std::get<unsigned>(FeatureOf<KdDataRadioFeature_t>(*d, "U").buttons.at(0).value), 7u);
  // A SIZE_RADIO without buttons is accepted and becomes a size feature that has no radio.
  EXPECT_FALSE(FeatureOf<KdDataSizeFeature_t>(*d, "N").hasRadio());
  EXPECT_EQ(FeatureOf<KdDataSizeRadioFeature_t>(*d, "I").buttons.at(0).title, "Two");
}

TEST(GuiBlock, TheFirstBranchThatHoldsGivesTheDimension) {
  const auto d = ParseGui(R"(SCALAR(X) {
    if (I == 1) { DIMENSION = "MASS"; } else if (J == 1) { DIMENSION = "TIME"; }
    DIMENSION = "LENGTH"; })");
  const auto& branches = FeatureOf<KdDataCondScalarFeature_t>(*d, "X").branches;
  // Select asks the predicate about the conditions in turn, and the counter makes the one numbered
  // first_true the first to hold. With 1, call 0 is false and call 1 true, which gives TIME. With
  // 2, both are false and the unconditional LENGTH is left, although the text writes it after the
  // chain.
  const auto dimension_from_call = [&](int first_true) {
    int call = 0;
    return kdDimensionName(
        branches.Select([&](const auto&) { return call++ >= first_true; }).dimension.index);
  };
  EXPECT_EQ(dimension_from_call(0), "MASS");
  EXPECT_EQ(dimension_from_call(1), "TIME");
  EXPECT_EQ(dimension_from_call(2), "LENGTH");
}

TEST(GuiBlock, ScaleFactorsBelongToTheirFunction) {
  const auto d = ParseGui(R"(FUNCTION_OR_TABLE(F) {
    X_SCALING(X, "Per second"); Y_SCALING(Y); Z_SCALING(Y); SCALING(Y);
    X_CAN_BE_NEGATIVE = FALSE; X_CAN_BE_NEGATIVE = TRUE;
    /FILTER/INCLUSION/a/b/c/"two words"; /FILTER/COMBINE/OR; /FILTER/COMBINE/XOR; })");
  const auto& function = FeatureOf<KdDataUncondFunctionFeature_t>(*d, "F");
  // A scale factor has no feature of its own; looking up its attribute leads to the function,
  // hence the comparison of addresses.
  EXPECT_EQ(&FeatureOf(*d, "X"), &function);
  EXPECT_EQ(&FeatureOf(*d, "Y"), &function);
  // Four scalings make only two entries beyond the first, because the three that name Y share one.
  ASSERT_EQ(function.entries.size(), 3u);
  EXPECT_EQ(function.entries[1].name, "Per second");
  // Y_SCALING(Y) gives no title, so this name comes from outside the GUI text.
  EXPECT_EQ(function.entries[2].name, "Why");
  EXPECT_EQ(function.function_kind, FunctionFieldKind::kFunctionOrTable);
  // Once FALSE is written, the TRUE after it does not undo it.
  EXPECT_FALSE(function.x_can_be_negative);

  ASSERT_EQ(function.filters.size(), 3u);
  // The slashes separate the fields, the word FILTER is not kept, and quotes hold a field with a
  // space together.
  EXPECT_THAT(function.filters[0].fields, ElementsAre("INCLUSION", "a", "b", "c", "two words"));
  EXPECT_EQ(function.filters[0].kind(), KdDataFilter_t::Kind::kMembership);
  EXPECT_EQ(function.filters[1].kind(), KdDataFilter_t::Kind::kCombination);
  // COMBINE alone does not make a combination: with XOR in place of OR the filter counts as a
  // comparison.
  EXPECT_EQ(function.filters[2].kind(), KdDataFilter_t::Kind::kComparison);
}

TEST(GuiBlock, RemainingFields) {
  // ASSIGN does not take its attribute, so SIZE(N) may follow it. TRIPLE and POINT may likewise
  // both show V.
  const auto d = ParseGui(R"(
    ASSIGN(N, _ADD(I, J), TRUE); SIZE(N);
    TRIPLE(V, "T", "LENGTH", RELATIVE); POINT(V);
    UNIT(); SUPPORT("S") { ADD(SET); }
    if (I == 1) { DATA(M, "First"); } else { DATA(M, "Second"); })");
  const auto& assign = FeatureOf<KdDataAssignFeature_t>(*d, "N");
  // The text is kept without its spaces.
  EXPECT_EQ(assign.text, "_ADD(I,J)");
  EXPECT_TRUE(assign.flag);
  EXPECT_EQ(FeatureOf<KdDataTripleFeature_t>(*d, "V").vector_type, VectorType::kRelative);
  EXPECT_EQ(FeatureOf(*d, "UNIT").type, FeatureType::kUnit);

  const auto& support =
      *d->getFeaturesOfType(FeatureType::kSupport, false).at(0)->As<KdDataSupportFeature_t>();
  EXPECT_TRUE(support.supported_types.contains(KdQualifiedType_t(type_code::kSets)));
  // Without an OBJECTS setting the list of object types stays empty.
  EXPECT_THAT(support.object_types, IsEmpty());

  const FeatureList data = d->getFeaturesOfType(FeatureType::kData, false);
  // The else branch is listed first, so index 1 is the DATA(M) of the if. Both branches may show
  // M, and the later one in the list links to the earlier one.
  EXPECT_EQ(data.at(1)->title, "First");
  EXPECT_EQ(data.at(1)->link, data.at(0));
}

TEST(GuiBlock, SubtypesResolveWhetherDeclaredEarlierOrLater) {
  // Makes a property whose keyword and user name are the same, so that two of them can share
  // user.cfg and differ only in their place in the hierarchy.
  const auto user = [](const std::string& name) {
    return "HIERARCHY { KEYWORD=" + name + "; TYPE=PROP; HIERARCHY { KEYWORD=" + name +
           "; USER_NAMES=(" + name + "); FILE=\"user.cfg\"; } }\n";
  };
  const std::string materials = R"(HIERARCHY { KEYWORD=MAT; TYPE=MAT; USER_NAMES=(MAT);
    HIERARCHY { KEYWORD=A; USER_NAMES=(A); FILE="law.cfg"; }
    HIERARCHY { KEYWORD=B; USER_NAMES=(B); FILE="law.cfg"; }
    HIERARCHY { KEYWORD=C; USER_NAMES=(C); FILE="law.cfg"; } })";
  // EARLY is declared before the materials that its SUBTYPES name, and LATE after them. The files
  // that the hierarchy names lie in another directory than the hierarchy itself.
  const FixtureTree tree({
      {"quarion2612/data_hierarchy.cfg", user("EARLY") + materials + user("LATE")},
      {"quarion110/law.cfg", ""},
      {"quarion110/user.cfg", R"(ATTRIBUTES { M = VALUE(MAT, "m"); N = VALUE(MAT, "n"); }
         GUI { DATA(M) { SUBTYPES = (/MAT/A, MAT/C); } SUBOBJECT(N) { SUBTYPES != (/MAT/A); } })"},
  });
  const CFGKernel& kernel = tree.Load();
  for (const char* keyword : {"/PROP/EARLY", "/PROP/LATE"}) {
    const KdDescriptor_t* d = kernel.getDescriptor(keyword);
    ASSERT_NE(d, nullptr) << keyword;
    // The leading slash is optional, as in MAT/C, and MAT prints as MATERIAL. With != the list is
    // turned around: all materials but A, so B and C.
    EXPECT_THAT(Printed(*d, FeatureOf(*d, "M")), HasSubstr("=(/MATERIAL/A,/MATERIAL/C)"));
    EXPECT_THAT(Printed(*d, FeatureOf(*d, "N")), HasSubstr("=(/MATERIAL/B,/MATERIAL/C)"));
  }
}

TEST(GuiBlock, RefusesBadStructure) {
  // Many of these are fine elsewhere: VISIBLE in the second braces of a RADIO, TITLE[0] in an
  // ARRAY of fixed size. Branches here need braces, unlike those of PARAMETERS. The settings of
  // one feature may hold a single chain of conditions, neither nested nor followed by another.
  ExpectErrors(
      "GUI", {
                 {"XYZ(X);", KernelText(22, "XYZ")},
                 {"SCALAR(X);;", KernelText(22, "")},
                 {"if (I == 1) { UNIT(); }", KernelText(22, "UNIT")},
                 {R"(ARRAY(3, "T") { SIZE(N); })", KernelText(22, "SIZE")},
                 {R"(ARRAY_TO_SINGLE(3, "T") { TITLE = "x"; })", KernelText(22, "TITLE")},
                 {"if (I == 1) { } else SCALAR(X);", KernelText(44)},
                 {"SCALAR(X) { if (I == 1) { if (J == 1) { } } }", KernelText(13, "=")},
                 {"FUNCTION(F) { if (I == 1) { } else { } if (J == 1) { } }", KernelText(22, "if")},
                 {"optional SCALAR(X);", KernelText(13, ":")},
                 {"UNIT() { }", KernelText(13, ";")},
                 {R"(MATRIX(N, "T");)", KernelText(13, "{")},
                 {"ASSIGN(X, Y, YES);", KernelText(13, ",")},
                 {R"(RADIO(I) { VISIBLE = FALSE; })", KernelText(20, "VISIBLE")},
                 {R"(SEPARATOR() { NAME = "x"; })", KernelText(20, "NAME")},
                 {"DATA(M) { SUBTYPES = (/MAT/A /MAT/B); }", KernelText(34, ",", ")")},
                 {R"(SIZE(N); ARRAY(N, "T") { TITLE[0] = "x"; })", KernelText(13, "=")},
             });
}

TEST(GuiBlock, RefusesUnsuitableAttributesAndValues) {
  ExpectErrors("GUI", {
                          {"SCALAR(Q);", KernelText(20, "Q")},
                          {"FLAG(Q);", KernelText(17, "Q")},
                          {"SIZE(N); SIZE(N);", KernelText(43, "N")},
                          {"FLAG_LIST() { ADD(I); ADD(J); } FLAG(J);", KernelText(43, "J")},
                          {"FILE(I);", KernelText(58, "I")},
                          {"FLAG(X);", KernelText(31, "X")},
                          {"FLAG_LIST() { ADD(B); }", KernelText(31, "B")},
                          {"RADIO(M);", KernelText(30, "M")},
                          {R"(RADIO(I) { ADD(x1, "a"); })", KernelText(12, "x1")},
                          {R"(RADIO(X) { ADD(x1, "a"); })", KernelText(82, "x1")},
                          {R"(RADIO(I, "T", row);)", KernelText(27, "row")},
                          {"RADIO_ARRAY(I);", KernelText(32, "I")},
                          {"RADIO_ARRAY(K, 5);", KernelText(33, "K", 5)},
                          {R"(RADIO_ARRAY(K) { TITLE[4] = "x"; })", KernelText(26, 4)},
                          {"TRIPLE(K);", KernelText(89)},
                          {"TRIPLE(X);", KernelText(89)},
                          {"TRIPLE(XS);", KernelText(90)},
                          {"POINT(CUBE);", KernelText(91)},
                          {"TRIPLE(V) { TYPE = UP; }", KernelText(83, "UP")},
                          {R"(TRIPLE(V) { TITLE(X) = "x"; })", KernelText(20, "X")},
                          {R"(ARRAY(N, "T");)", KernelText(46, "N")},
                          {R"(ARRAY(I, "T");)", KernelText(16, "I")},
                          {R"(ARRAY(abc, "T");)", KernelText(20, "abc")},
                          {R"(ARRAY(2000000000, "T");)", KernelText(26, 2000000000)},
                          {"DATA(I);", KernelText(24, "I")},
                          {"DATA(M) { SUBTYPES = (XYZ); }", KernelText(9, "XYZ")},
                          {"DATA(M) { SUBTYPES = (/MAT/A/B); }", KernelText(9, "/MAT/A/B")},
                          {R"(APPEND(X, XYZ, E, "T");)", KernelText(9, "XYZ")},
                          {"TOOL(M);", KernelText(25, "MATERIAL")},
                          {"TOOL(SENS) { ORIGIN = OPTIONAL; }", KernelText(20, "ORIGIN")},
                          {"TOOL(SKEW) { ORIGIN = MAYBE; }", KernelText(73, "MAYBE")},
                          {"FUNCTION(M);", KernelText(29, "M")},
                          {"FUNCTION(F) { X_SCALING(I); }", KernelText(28, "I")},
                          {"FUNCTION(F) { Y_SCALING(Y); Z_SCALING(Z); }", KernelText(79, "Z")},
                          {R"(SCALAR(X, "T", "FURLONGS");)", KernelText(23, "FURLONGS")},
                      });
}

TEST(GuiBlock, DamagedTextIsAnErrorWithItsFile) {
  const std::string gui = R"(GUI(CRASH) { SIZE(N); ASSIGN(X, _ADD(Y, [Z]), FALSE);
    ARRAY(N, "A") { if (I == 1) { SCALAR(XS) { if (J == 1) { TITLE = "a"; } else { } } } }
    RADIO(I) { ADD(1, "a"); } DATA(M) { SUBTYPES != (/MAT/A); /FILTER/a/b/c/d/"e f"; } })";
  // The whole text must load first; otherwise the errors of its cut forms would prove nothing
  // about the cut.
  EXPECT_THAT(DescriptorError(kAttributes + gui), IsEmpty());
  // Each shorter piece lacks at least the last closing brace, so none may load. Length 0 is left
  // out because the attributes alone are a valid text.
  for (std::size_t length = 1; length < gui.size(); ++length) {
    EXPECT_THAT(DescriptorError(kAttributes + gui.substr(0, length)), HasSubstr("test.cfg"))
        << length;
  }

  // The depth has to be refused with a message before the recursion of the parser runs out of
  // stack.
  std::string endless = "GUI {";
  for (int i = 0; i < 100'000; ++i) endless += "ARRAY(1, \"\") {\n";
  EXPECT_THAT(DescriptorError(endless), HasSubstr("Nested"));
}

/// Every feature word, label and form of block, with the blocks that refer to them.
TEST(GuiBlock, NoDamageCrashesOrHangs) {
  const std::string gui = R"(GUI { graphical optional: SCALAR(X, "x", "LENGTH") {
  if (I == 1) { TITLE = "a"; } else { DIMENSION = "TIME"; } EDITABLE = FALSE; }
mandatory: SIZE(N); SIZE_RADIO(U) { ADD(1, "a"); ADD(2, "b", CRASH); ORIENTATION = MATRIX(2, 3); }
FILE(S) { VISIBLE = TRUE; } FLAG(B) { TITLE = "t"; } FLAG_LIST("f", ROW) { ADD(J, "j"); }
RADIO(I, "r", COLUMN) { ADD(1, "a"); DO_PREFIX_VALUE = FALSE; } { DISPLAY_STATUS = ALWAYS_ON; }
RADIO_ARRAY(K, 3, "k") { TITLE[1] = "x"; ADD(1, "a"); }
TRIPLE(V, "v", "LENGTH", RELATIVE) { TITLE(V) = "c"; }
ARRAY(N, "A") { TITLE = "t"; SCALAR(XS); if (I == 2) { SCALAR(YS); } }
ARRAY(2, "B") { TITLE[0] = "z"; } ARRAY_TO_SINGLE(2, "S") { SCALAR(Y); }
MATRIX(N, "M", XS) { SCALAR(NAMES); EDITABLE = FALSE; }
DATA(M) { SUBTYPES != (/MAT/A); /FILTER/a/b/c/d/"e f"; } TOOL(SKEW) { ORIGIN = OPTIONAL; }
SUPPORT("s") { ADD(SET); OBJECTS = (2D_ELEMENTS, NODE); } APPEND(X, MAT, E, "t", DEFAULT);
SEPARATOR("o", OPEN) { TITLE = "m"; } UNIT("u"); ASSIGN(Z, _ADD(X, [Y]), TRUE);
FUNCTION(F, "f") { X_SCALING(X, "x"); Y_SCALING(Y); X_CAN_BE_NEGATIVE = FALSE;
  if (I == 1) { X_TITLE = "a"; } else { Y_DIMENSION = "TIME"; } }
if (J == 1) { DATA(M); SUBOBJECT(M); } else if (J == 2) { DATA(M); } else { SCALAR(Z); } }
PARAMETERS(CRASH) { private: a = INPUT_SCALAR(X, "t");
  if (I == 1) { public: b = INPUT_SUBPARAMETER(M, RHO); } else c = INPUT_ROTATION(); }
CHECK { X > 0.0; X < Y; } DEFAULTS { locked X = 1.5; S = "s"; }
SKEYWORDS_IDENTIFIER { I = 3; } DEFINITIONS() { D = (I, J); }
)";
  // Starting from a text that loads, each error below comes from the one damaged place.
  ASSERT_THAT(DescriptorError(kAttributes + gui), IsEmpty());
  // The characters that have a meaning to the parser, taken in turn by position: place 0 gets the
  // semicolon, place 1 the comma, and place 14 the semicolon again.
  constexpr std::string_view kStrayBytes = ";,(){}[]\"%/#=!";
  for (std::size_t at = 0; at < gui.size(); ++at) {
    const std::string head = gui.substr(0, at);
    const std::string tail = gui.substr(at + 1);
    // Three damages at each place: the text ends there, the byte is missing, or a stray one
    // replaces it.
    for (const std::string& damaged :
         {head, head + tail, head + kStrayBytes[at % kStrayBytes.size()] + tail}) {
      // Some damage is harmless, such as a letter lost from a title, so loading is allowed too.
      // What must not happen is a crash, a hang, or an error without its file and line. ASSERT
      // stops at the first such text, as thousands may follow.
      ASSERT_THAT(DescriptorError(kAttributes + damaged),
                  AnyOf(IsEmpty(), HasSubstr("test.cfg\", at line ")))
          << damaged;
    }
  }
}

}  // namespace
}  // namespace quarion::test
