/*
 * Turns short snippets of descriptor text into parsed descriptors, printed features and error
 * checks. The parsing helpers put the shared attribute block in front of the snippet, so that a
 * snippet can name X or SET without declaring it. ParseGui builds on ParseBlocks, FeatureOf picks
 * one feature out of the result, and Printed gives its text; ExpectErrors looks at the error text
 * instead.
 */
#pragma once

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "descriptor/features/feature.hpp"
#include "descriptor/kit/descriptor_kit.hpp"

namespace quarion::test {

/// An attribute of every shape that a feature, test, parameter or drawable can name.
inline const std::string kAttributes = R"(ATTRIBUTES {
  I = VALUE(INT, "Mode");        J = VALUE(INT, "Switch");    U = VALUE(UINT, "Count");
  B = VALUE(BOOL, "Yes or no");  S = VALUE(STRING, "Name");   UNIT = VALUE(INT, "Unit");
  X = VALUE(FLOAT, "Ex");        Y = VALUE(FLOAT, "Why");     Z = VALUE(FLOAT, "Zed");
  F = VALUE(FUNCT, "Curve");     M = VALUE(MAT, "Material");  SET = VALUE(SETS, "Set");
  SKEW = VALUE(SYSTEM, "Skew");  SENS = VALUE(SENSOR, "Sensor");
  ACC = VALUE(ACCELEROMETER, "Accelerometer");
  N = SIZE("Rows");
  XS = ARRAY[N](FLOAT, "Abscissae");  YS = ARRAY[N](FLOAT, "Ordinates");
  NAMES = ARRAY[N](STRING, "Names");  VS = ARRAY[N][3](FLOAT, "Vectors");
  V = ARRAY[3](FLOAT, "Vector");      K = ARRAY[4](INT, "Codes");
  CUBE = ARRAY[3][3][3](FLOAT, "Cube");
}
)";

inline std::unique_ptr<KdDescriptor_t> ParseBlocks(const std::string& blocks) {
  return ParseDescriptor(kAttributes + blocks);
}

// For snippets that fit in one GUI block; text with blocks of its own, such as DEFAULTS, goes
// through ParseBlocks.
inline std::unique_ptr<KdDescriptor_t> ParseGui(const std::string& features) {
  return ParseBlocks("GUI { " + features + " }");
}

/// The feature that a look-up of the attribute finds. Throws when it is not of that class.
template <typename Kind = KdDataFeature_t>
const Kind& FeatureOf(const KdDescriptor_t& descriptor, const char* skeyword) {
  const auto* feature = dynamic_cast<const Kind*>(
      descriptor.getFeature(kAllDomains, descriptor.getIKeyword(skeyword)));
  // A dynamic_cast of null gives null, so a look-up that finds nothing and a feature of another
  // class both end here.
  if (!feature) throw std::logic_error(std::string("no such feature for ") + skeyword);
  return *feature;
}

inline std::string Printed(const KdDescriptor_t& descriptor, const KdDataFeature_t& feature,
                           int level = 0) {
  std::ostringstream out;
  feature.display(out, descriptor, level);
  return out.str();
}

/// Statements, and a text that the error they cause must hold.
using ErrorCases = std::initializer_list<std::pair<std::string, std::string>>;

// With the block "GUI", the statement FLAG(I); is parsed as the attributes followed by GUI {
// FLAG(I); }. A message must hold both the expected text of its case and the file name test.cfg.
inline void ExpectErrors(const std::string& block, ErrorCases cases) {
  for (const auto& [statements, expected] : cases) {
    EXPECT_THAT(DescriptorError(kAttributes + block + " { " + statements + " }"),
                testing::AllOf(testing::HasSubstr(expected), testing::HasSubstr("test.cfg")))
        << statements;
  }
}

}  // namespace quarion::test
