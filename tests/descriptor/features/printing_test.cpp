// From the text of a GUI block to the printed form of its first feature.

#include "descriptor/features/gui_fixture.hpp"

namespace quarion::test {
namespace {

// Compares the whole text exactly, blanks and line breaks included, so the raw strings of the
// cases must start their lines at column zero. The level holds for all the cases of a call.
void ExpectPrinted(std::initializer_list<std::pair<const char*, const char*>> cases,
                   int level = 0) {
  for (const auto& [source, printed] : cases) {
    const auto descriptor = ParseGui(source);
    // Only the first feature of a source is compared, and at() throws when the source gives none.
    EXPECT_EQ(Printed(*descriptor, *descriptor->getFeatures(kAllDomains).at(0), level), printed)
        << source;
  }
}

// A feature without a title of its own takes the attribute's: SCALAR(X) prints "Ex". TOOL prints
// under a name that follows the attribute's type: SENSOR, ACCEL or SKEW. The blanks inside
// GENERIC<I, 1, J> are dropped. A dimension's argument is printed by POINT but not by TRIPLE, and
// an APPEND to NONE has no LOC_KEYWORD.
TEST(FeaturePrinting, OneLineKinds) {
  ExpectPrinted({
      {"SCALAR(X);", R"(SCALAR(TITLE="Ex",KEYWORD=X,DIMENSION="DIMENSIONLESS"))"},
      {R"(graphical SCALAR(X, "T", "GENERIC<I, 1, J>");)",
       R"(graphical SCALAR(TITLE="T",KEYWORD=X,DIMENSION="GENERIC<I,1,J>"))"},
      {"FILE(S);", R"(FILE(TITLE="Name",KEYWORD=S))"},
      {R"(DIR(S, "Where");)", R"(DIR(TITLE="Where",KEYWORD=S))"},
      {R"(FLAG(B) { TITLE = "Use"; })", R"(FLAG(TITLE="Use",KEYWORD=B))"},
      {"TOOL(SENS);", R"(SENSOR(TITLE="Sensor",KEYWORD=SENS))"},
      {"TOOL(ACC) { }", R"(ACCEL(TITLE="Accelerometer",KEYWORD=ACC))"},
      {"TOOL(SKEW);", R"(SKEW(TITLE="Skew",KEYWORD=SKEW,ORIGIN=UNALLOWED))"},
      {"TOOL(SKEW) { ORIGIN = OPTIONAL; }", R"(SKEW(TITLE="Skew",KEYWORD=SKEW,ORIGIN=OPTIONAL))"},
      {"ASSIGN(X, Y);", R"(ASSIGN(TITLE="Ex",KEYWORD=X))"},
      {R"(TRIPLE(V, "T", "LENGTH_POWER<I>");)",
       R"(VECTOR(TITLE="T",KEYWORDS=(V),TITLES=("Vector"),DIMENSION="LENGTH_POWER"))"},
      {R"(POINT(VS) { TITLE(NO_FIELD) = "T"; TITLE(VS) = "C"; DIMENSION = "LENGTH_POWER<I>"; })",
       R"(POINT(TITLE="T",KEYWORDS=(VS),TITLES=("C"),DIMENSION="LENGTH_POWER<I>"))"},
      {"SUBOBJECT(M);",
       R"(DATA(TITLE="Material",KEYWORD=M,OBJECT_TYPE=MATERIAL,SUBTYPES=(/MATERIAL)))"},
      {R"(APPEND(X, MAT/LAW2, E, "T", DEFAULT);)",
       R"(APPEND(TITLE="T",LOC_KEYWORD=X,EXT_FULLTYPE=/MATERIAL,EXT_KEYWORD=E,DEFAULT))"},
      {R"(APPEND(NONE, /MAT, E, "T");)",
       R"(APPEND(TITLE="T",EXT_FULLTYPE=/MATERIAL,EXT_KEYWORD=E))"},
      {R"(UNIT("Units");)", R"(FEATURE(TITLE="Units"))"},
      {"graphical SEPARATOR();", "------------------"},
      {R"(SEPARATOR("Options", OPEN) { TITLE = "More"; })", "--------- More ---------"},
  });
}

// The lock of the unnamed DEFAULTS block counts although that block stands after the GUI block,
// and its COMMON is printed before CRASH.
TEST(FeaturePrinting, LocksFollowTheDefaultsBlocks) {
  const auto descriptor = ParseBlocks(
      "DEFAULTS(CRASH) { locked J = 1; } GUI { graphical FLAG(J); } DEFAULTS { locked J = 0; }");
  // Level 2 puts four blanks in front, two for each level.
  EXPECT_EQ(Printed(*descriptor, FeatureOf(*descriptor, "J"), 2),
            R"(    graphical locked(COMMON,CRASH) FLAG(TITLE="Switch",KEYWORD=J))");
}

// A button added without a domain belongs to COMMON, and a radio without an orientation is a
// COLUMN. Text values are quoted, numbers are not, and a BOOL value leaves its place empty. The
// three names given to OBJECTS come out as two types, in another order than the source has them.
TEST(FeaturePrinting, Lists) {
  ExpectPrinted({
      {R"(RADIO(I, "T", MATRIX(2, 4)) { ADD(-1, "a"); ADD(2, "b", CRASH); })",
       R"(RADIO(TITLE="T",KEYWORD=I,ORIENTATION=MATRIX(2,4)) {
  BUTTON[0]=(-1,"a",COMMON)
  BUTTON[1]=(2,"b",CRASH)
})"},
      {R"(RADIO(S) { ORIENTATION = MENU; ADD("x y", "a"); })",
       R"(RADIO(TITLE="Name",KEYWORD=S,ORIENTATION=MENU) {
  BUTTON[0]=("x y","a",COMMON)
})"},
      {R"(RADIO(B) { ADD(TRUE, "a"); })",
       R"(RADIO(TITLE="Yes or no",KEYWORD=B,ORIENTATION=COLUMN) {
  BUTTON[0]=(,"a",COMMON)
})"},
      {R"(FLAG_LIST("T", ROW) { ADD(I); ADD(J, "Second"); })",
       R"(FLAG_LIST(TITLE="T",ORIENTATION=ROW) {
  FLAG[0]=(I,"Mode")
  FLAG[1]=(J,"Second")
})"},
      {R"(SUPPORT("T") { ADD(SET); OBJECTS = (); OBJECTS = (MAT, 2D_ELEMENTS, ELEMENTS); })",
       R"(SUPPORT(TITLE="T") {
  ATTRIB[0]=(SET,"Set")
  OBJECTS=(/ELEMS,/MATERIAL)
})"},
  });
}

// Arrays that follow a SIZE_RADIO are printed inside it when they share its size N, while its
// buttons are not printed. Members without a heading count as optional, and an array without
// members has TYPE=0. A plain TITLE fills the entries that have no indexed title, whichever comes
// first: TITLE[0] = "First" then TITLE = "Q" gives "First" and "Q"; TITLE = "T" then TITLE[1] =
// "Second" gives "T" and "Second".
TEST(FeaturePrinting, Arrays) {
  ExpectPrinted({
      {R"(SIZE_RADIO(N) { ADD(1, "One"); }
          ARRAY(N, "A") { mandatory: FILE(NAMES); optional: FLAG(I); FLAG(J); }
          ARRAY(N, "B");)",
       R"(SIZE(TITLE="Rows",KEYWORD=N) {
  ARRAY(TITLE="A",SIZE=N,TYPE=6) {
  mandatory:
    FILE(TITLE="Names",KEYWORD=NAMES)
  optional:
    FLAG(TITLE="Mode",KEYWORD=I)
    FLAG(TITLE="Switch",KEYWORD=J)
  }
  ARRAY(TITLE="B",SIZE=N,TYPE=0) {
  }
})"},
      {R"(graphical ARRAY(2, "P") { TITLE[0] = "First"; FLAG(K); TITLE = "Q"; })",
       R"(graphical ARRAY(TITLE="Q",SIZE=2,TYPE=13) {
optional:
  graphical FLAG(TITLE="Codes",KEYWORD=K)
  TITLE[0]="First"
  TITLE[1]="Q"
})"},
      {R"(RADIO_ARRAY(K, 2) { TITLE = "T"; TITLE[1] = "Second"; ADD(7, "a"); })",
       R"(RADIO_ARRAY(TITLE="T",KEYWORD=K) {
  BUTTON[0]=(7,"a")
  TITLE[0]="T"
  TITLE[1]="Second"
})"},
      {R"(ARRAY_TO_SINGLE(3, "T") { FLAG(K); })", R"(ARRAY_TO_SINGLE(TITLE="T",INDEX=3) {
optional:
  FLAG(TITLE="Codes",KEYWORD=K)
})"},
  });
  // A call of its own, because this case starts at level 1. The matrix is then indented by two
  // blanks and its member by six, two levels deeper. EDITABLE leaves no trace in the text.
  ExpectPrinted({{R"(MATRIX(N, "T", I, J) { EDITABLE = FALSE; SCALAR(XS); })",
                  R"(  MATRIX(SIZE=N,TITLE="T",DIMENSIONS=(I,J)) {
      SCALAR(TITLE="Abscissae",KEYWORD=XS,DIMENSION="DIMENSIONLESS")
  })"}},
                1);
}

// A chain without an else ends in a brace and a blank, a chain with one ends in the brace alone.
// In the SCALAR case each branch starts from "T" and "MASS" and replaces only what it sets, so the
// second prints "T" with "TIME". The TITLE after the chain turns up as an else that the source
// does not write, and leaves the second branch at "T".
TEST(FeaturePrinting, Branches) {
  ExpectPrinted({
      {"if (I == 1) { FLAG(J); }", "if(I==1) {\noptional:\n  FLAG(TITLE=\"Switch\",KEYWORD=J)\n} "},
      {"if (I == 1) { } else if (I > 2) { } else { SEPARATOR(); }",
       "if(I==1) {\n} else if(I>2) {\n} else {\noptional:\n  ------------------\n}"},
      {R"(SCALAR(X, "T", "MASS") {
            if (I == 1) { TITLE = "One"; } else if (I == 2) { DIMENSION = "TIME"; }
            TITLE = "Other";
          })",
       R"(SCALAR(KEYWORD=X) {
  if(I==1) {
    TITLE     = "One";
    DIMENSION = "MASS";
  }   else if(I==2) {
    TITLE     = "T";
    DIMENSION = "TIME";
  } else {
    TITLE     = "Other";
    DIMENSION = "MASS";
  }
})"},
  });
}

// Both TABLE and FUNCTION print as FUNCTION, with the axis titles and DIMENSIONLESS standing in
// for what is not set. The SUB_ values are separate: X_DIMENSION = "TIME" leaves SUB_X_DIMENSION
// alone. With branches, the values are printed in full for each one. Y_DIMENSION, set after the if
// and else, reaches both, and so does the keyword of Y_SCALING, but its title "k" stays in the
// branch that gave it.
TEST(FeaturePrinting, Functions) {
  ExpectPrinted({
      {R"(TABLE(F, "T") { X_DIMENSION = "TIME"; SUB_Y_TITLE = "s"; SUB_Z_DIMENSION = "MASS"; })",
       R"(FUNCTION(TITLE="T",KEYWORD=F) {
  X_TITLE     = "X-values"
  Y_TITLE     = "Y-values"
  Z_TITLE     = "Z-values"
  X_DIMENSION = "TIME";
  Y_DIMENSION = "DIMENSIONLESS";
  Z_DIMENSION = "DIMENSIONLESS";
  SUB_X_TITLE     = "X-values"
  SUB_Y_TITLE     = "s"
  SUB_Z_TITLE     = "Z-values"
  SUB_X_DIMENSION = "DIMENSIONLESS";
  SUB_Y_DIMENSION = "DIMENSIONLESS";
  SUB_Z_DIMENSION = "MASS";
})"},
      {R"(FUNCTION(F) {
            if (I == 1) { X_TITLE = "a"; Y_SCALING(Y, "k"); } else { X_DIMENSION = "TIME"; }
            Y_DIMENSION = "MASS";
          })",
       R"(FUNCTION(KEYWORD=F) {
  if(I==1) {
    TITLE       = "Curve";
    X_TITLE     = "a";
    Y_TITLE     = "Y-values";
    Z_TITLE     = "Z-values";
    X_DIMENSION = "DIMENSIONLESS";
    Y_DIMENSION = "MASS";
    Z_DIMENSION = "DIMENSIONLESS";
    SCALING     = (KEYWORD=Y,TITLE="k");
  } else {
    TITLE       = "Curve";
    X_TITLE     = "X-values";
    Y_TITLE     = "Y-values";
    Z_TITLE     = "Z-values";
    X_DIMENSION = "TIME";
    Y_DIMENSION = "MASS";
    Z_DIMENSION = "DIMENSIONLESS";
    SCALING     = (KEYWORD=Y,TITLE="");
  }
})"},
  });
}

}  // namespace
}  // namespace quarion::test
