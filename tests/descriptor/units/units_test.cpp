/*
 * Loads units files and checks the path from a quantity's name to its index, and from index and
 * unit expression to a factor and offset. The loaded table is shared by the whole process and a
 * second load does not replace it, so the fixture unloads it after each test. Tests of the file
 * syntax write small files of their own; those of expressions and factors use the bundled one.
 */
#include "descriptor/units/units.hpp"

#include <gmock/gmock.h>

#include "descriptor/units/units_parser.hpp"
#include "runtime/text/numbers.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Units : public testing::Test {
 protected:
  Units() { test::UseBundledConfiguration(); }
  // Without this the next test's load would be ignored and it would see this test's units.
  ~Units() override { kdUnloadUnits(); }

  void Load(std::string_view text) { kdLoadUnits(directory_.Write("units.cfg", text)); }

  static std::string BundledFile() { return test::SourcePath("data/config/CFG/UNITS/units.cfg"); }

  static double Factor(std::string_view quantity, std::string_view unit) {
    return kdUnitValue(kdDimensionIndex(quantity), unit).factor;
  }

  test::ScratchDirectory directory_;
};

TEST_F(Units, AreIndexedByIdOrElseInOrder) {
  // A quantity without an ID takes the index after the last one. LOST would fall on 0, which
  // belongs to UNKNOWN; NONE gets 1, LAW asks for 5 and LENGTH follows with 6.
  Load(R"cfg(
    QUANTITY("LOST") { POW[TIME] = 1; }
    QUANTITY("NONE");
    QUANTITY("LAW<a, b>") { ID = 5; POW[MASS] = -1.5; POW[TIME] = 2 * (a /* sic */ - b); }
    QUANTITY("LENGTH") { POW[LENGTH] = 1; ADD_UNIT("ell", 2); ADD_UNIT("ell", 1.143); })cfg");
  Load("QUANTITY(\"IGNORED\");");

  EXPECT_EQ(kdDimensionName(0), "UNKNOWN");
  EXPECT_EQ(kdDimensions(0).exponents, Exponents{});
  EXPECT_EQ(kdDimensionIndex("NONE"), 1);
  EXPECT_EQ(kdDimensionIndex("LENGTH"), 6);
  // The second load had no effect, and a name that is not found gives index 0.
  EXPECT_EQ(kdDimensionIndex("IGNORED"), 0);
  // When a unit is added twice, the later factor wins.
  EXPECT_EQ(Factor("LENGTH", "ell"), 1.143);

  const KzDimensions_t& law = kdDimensions(kdDimensionIndex("LAW"));
  // Only the numeric mass exponent is stored as a number. The time exponent depends on a and b, so
  // it stays 0 here and is kept as text, without blanks and comment.
  EXPECT_EQ(law.exponents, Exponents{-1.5});
  EXPECT_THAT(law.parameter_names, ElementsAre("a", "b"));
  EXPECT_EQ(kdSymbolicExponent(law, BaseDimension::kTime), "2*(a-b)");
  EXPECT_EQ(kdSymbolicExponent(law, BaseDimension::kMass), "");
  EXPECT_EQ(kdCheckParameterCount(5, {"1", "2"}), 0);
  EXPECT_EQ(kdCheckParameterCount(5, {"1"}), -1);
}

TEST_F(Units, ReportADamagedFileByLineAndStayUnloaded) {
  for (const auto& [line, complaint] :
       {std::pair(R"(UNIT("A");)", R"("UNIT" is not a word)"),
        {R"(QUANTITY("A<n");)", R"(">" is expected)"},
        {R"(QUANTITY("A") ID = 2;)", R"(";" is expected)"},
        {R"(QUANTITY("A") { POW[WEIGHT] = 1; })", R"("WEIGHT" is not a base dimension)"},
        {R"(QUANTITY("A") { POWER[MASS] = 1; })", R"("POWER" is not a word)"},
        {R"(QUANTITY("A") { ID = -1; })", "ID -1"},
        {R"(QUANTITY("A") { ID = 2000000000; })", "ID 2000000000"},
        {R"(QUANTITY("A") { POW[MASS] = 1 })", "End of file"}}) {
    const std::string text = std::string("QUANTITY(\"GOOD\") { ID = 1; }\n") + line;
    EXPECT_THAT([&] { Load(text); },
                ThrowsMessage<QE_Error_t>(AllOf(HasSubstr("units.cfg\", at line 2"),
                                                HasSubstr(complaint), HasSubstr(line))));
    // Staying unloaded also matters to the loop: otherwise the next damaged text would not be read
    // at all.
    EXPECT_EQ(kdDimensionIndex("GOOD"), 0);
  }
}

TEST_F(Units, EvaluateExpressions) {
  kdLoadUnits(BundledFile());
  // Factors convert to SI: "g/ms^2*mm" is 1e-3 / 1e-6 * 1e-3 = 1, as a slash divides by the next
  // factor only. The byte B2 is the Latin-1 superscript two. "min" is a minute for TIME but a
  // thousandth of an inch for LENGTH, so the quantity's dimension decides between readings.
  for (const auto& [quantity, unit, factor] : {std::tuple("VELOCITY", "km/h", 1 / 3.6),
                                               {"AREA", "mm**2", 1e-6},
                                               {"AREA", "cm\xB2", 1e-4},
                                               {"FREQUENCY", "ms^(-1)", 1e3},
                                               {"AREA_MOMENT", "dm^2^2", 1e-4},
                                               {"FORCE", "Mg*mm/s^2", 1},
                                               {"FORCE", "g/ms^2*mm", 1},
                                               {"DENSITY", "t/(mm*mm^2)", 1e12},
                                               {"ENERGY_PER_MASS", "((km/s))^2", 1e6},
                                               {"PRESSURE", "GPa", 1e9},
                                               {"TIME", "min", 60},
                                               {"LENGTH", "min", 0.0254e-3}}) {
    EXPECT_DOUBLE_EQ(Factor(quantity, unit), factor) << unit;
  }

  const int temperature = kdDimensionIndex("TEMPERATURE");
  EXPECT_EQ(kdUnitValue(temperature, "degC").offset, 273.15);
  // The offset applies to the bare unit only; any exponent, even 1, makes it an expression with a
  // factor alone.
  EXPECT_EQ(kdUnitValue(temperature, "degC^1").offset, 0);
}

TEST_F(Units, KnowNoMalformedExpression) {
  kdLoadUnits(BundledFile());
  // Some of these are well formed but do not measure a length, such as "s". The dimensionless
  // quantity accepts every one of them.
  for (const char* text : {"", "s", "M", "m ", "1", "1*m", "m*1", "m^", "m^s", "m*", "()", "(m",
                           "m)", "(m)m", "m*(x)", "m^(1", "m^(2/2)"}) {
    EXPECT_FALSE(kdIsKnownUnit(kdDimensionIndex("LENGTH"), text)) << text;
    EXPECT_TRUE(kdIsKnownUnit(kDimensionlessQuantity, text)) << text;
  }
}

TEST_F(Units, SurviveHostileExpressions) {
  kdLoadUnits(BundledFile());
  // A parser that recursed without limit on each parenthesis would run out of stack here. An
  // unreadable unit has the factor 0.
  EXPECT_EQ(Factor("LENGTH", std::string(1'000'000, '(')), 0);

  // Each "min" has two readings, so trying all combinations of the 80 would never finish. Every
  // pair cancels, which leaves the factor 1.
  std::string ambiguous = "m";
  for (int i = 0; i < 40; ++i) ambiguous += "*min/min";
  EXPECT_DOUBLE_EQ(Factor("LENGTH", ambiguous), 1);
}

TEST_F(Units, BundledOnesGiveEveryUnitOfADeckItsExactFactor) {
  kdLoadUnits(BundledFile());
  for (const auto& [prefix, power] :
       {std::pair<std::string, int>("y", -24), {"z", -21}, {"a", -18}, {"f", -15}, {"p", -12},
        {"n", -9}, {"mu", -6}, {"m", -3}, {"c", -2}, {"d", -1}, {"", 0}, {"da", 1}, {"h", 2},
        {"k", 3}, {"M", 6}, {"G", 9}, {"T", 12}, {"P", 15}, {"E", 18}, {"Z", 21}, {"Y", 24}}) {
    // The comparison is exact: the expected value is read from decimal text, and a factor
    // multiplied together could differ in its last bit.
    EXPECT_EQ(Factor("LENGTH", prefix + "m"), LeadingReal(Printf("1e%d", power))) << prefix;
    EXPECT_EQ(Factor("TIME", prefix + "s"), LeadingReal(Printf("1e%d", power))) << prefix;
    // Mass is based on the kilogram, so the power drops by 3: "kg" gives 1e0.
    EXPECT_EQ(Factor("MASS", prefix + "g"), LeadingReal(Printf("1e%d", power - 3))) << prefix;
  }
}

TEST_F(Units, BundledQuantitiesEachHaveAnIdOfTheirOwn) {
  // Reads the file with the parser itself, leaving the shared table alone.
  const KzUnitsDatabase_t database = KzUnitsParser_t(BundledFile()).readFile();
  EXPECT_EQ(database[kDimensionlessQuantity].dimensions.exponents, Exponents{});

  const std::string text = test::ReadFile(BundledFile());
  int declared = 0;
  for (std::size_t at = 0; (at = text.find("\nQUANTITY", at + 1)) != std::string::npos;) ++declared;
  // The extra entry is the dimensionless one at index 0. Two quantities with the same ID would
  // make the table smaller than the count.
  ASSERT_EQ(database.size(), declared + 1);
  for (int index = 1; index < database.size(); ++index) {
    EXPECT_EQ(database.indexOf(database[index].name), index);
  }
}

}  // namespace
}  // namespace quarion
