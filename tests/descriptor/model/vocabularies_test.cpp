/*
 * Checks the fixed vocabularies that translate between names and integer codes: object types,
 * domains, input versions and degrees of freedom. Most tests go both ways, from text to code and
 * back to the canonical name. Unknown names give 0 and unknown codes give "UNKNOWN" or an empty
 * text, so callers must test for these values. The version names can also grow at run time, in
 * state that outlives a single test.
 */
#include <gmock/gmock.h>

#include "descriptor/model/dof_codes.hpp"
#include "descriptor/model/domains.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion {
namespace {

TEST(TypeMap, TakesEverySpellingAndGivesTheCanonicalOne) {
  // The first entry spells out std::tuple so that the element type can be deduced; the others can
  // then be bare braces. The last entry shows that case matters.
  for (const auto& [spelling, code, name] : {std::tuple("MAT", type_code::kMaterial, "MATERIAL"),
                                             {"ELEMENT", type_code::kElement, "ELEMS"},
                                             {"CURVE", type_code::kCurve, "FUNCT"},
                                             {"FREQUENCIES", 264, "FREQUENCY"},
                                             {"SUBOBJECT", type_code::kSubobject, "SUBOBJECT"},
                                             {"XK_MAX", type_code::kMax, "XK_MAX"},
                                             {"material", 0, "UNKNOWN"}}) {
    EXPECT_EQ(kdTypeCode(spelling), code);
    EXPECT_EQ(kdTypeName(code), name);
  }
  for (const int code : {-1, 4, 25, 252, 382}) EXPECT_EQ(kdTypeName(code), "UNKNOWN");
}

TEST(Domains, AreSingleBitsWithNames) {
  for (const int domain : kdDomainsOfMask(kAllDomains)) {
    EXPECT_EQ(kdDomainCode(kdDomainName(domain)), domain);
  }
  EXPECT_EQ(kdDomainName(4096), "SAFETY");
  // 3 has two bits set, so it is a mask and not a domain.
  EXPECT_EQ(kdDomainName(3), "UNKNOWN");
  EXPECT_EQ(kdDomainCode("crash"), 0);
  // 0x8005 has bits 1, 4 and 0x8000. The last belongs to no domain and is dropped.
  EXPECT_THAT(kdDomainsOfMask(0x8005), testing::ElementsAre(1, 4));
}

TEST(InputVersions, AreFoundByNameDirectoryAndNumber) {
  EXPECT_EQ(kdVersionCode("Keyword971_R9.3"), 60);
  EXPECT_EQ(kdVersionName(kdVersionCode("abaqus/standard.3d")), "standard_3d");
  EXPECT_EQ(kdVersionName(8), "UNKNOWN");
  // A directory name is not a version name: the same text gives 0 here and 38 in the directory
  // lookup.
  EXPECT_EQ(kdVersionCode("quarion2017x"), 0);
  EXPECT_EQ(kdVersionCodeOfDirectory("quarion2017x"), 38);
  EXPECT_EQ(kdVersionCodeOfDirectory("quarion2017X"), 38);
  EXPECT_EQ(kdVersionCodeOfDirectory("A00_4X"), 0);
  EXPECT_EQ(kdVersionDirectory(38), "quarion2017x");
  EXPECT_EQ(kdBlockVersionCode(2612), input_version::kLastBlock);
  // The flag decides the block for number 41. Number 60 has no block and gives 0.
  EXPECT_EQ(kdBlockVersionCode(41, true), 3);
  EXPECT_EQ(kdBlockVersionCode(41, false), 4);
  EXPECT_EQ(kdBlockVersionCode(60), 0);
}

TEST(InputVersions, RegisterANewNameOnce) {
  kdRegisterVersionName("first_profile");
  const int code = kdVersionCode("first_profile");
  for (const char* name : {"first_profile", "", "UNKNOWN", "DYNA", "second_profile"}) {
    kdRegisterVersionName(name);
  }
  // The exact code depends on what was registered before in the process, so only its lower bound
  // is checked.
  EXPECT_GE(code, input_version::kFirstRegistered);
  EXPECT_EQ(kdVersionName(code), "first_profile");
  // A repeated name, an empty one, UNKNOWN and DYNA use up no code, so the next new name gets the
  // very next number.
  EXPECT_EQ(kdVersionCode("second_profile"), code + 1);
}

TEST(DofCodes, AllowBlanksOnlyInFront) {
  // Z is 3, and a doubled letter doubles the digit: YY is 22 and ZZ is 33. Doubled letters need
  // the second argument to be true.
  EXPECT_EQ(kdDofCode("  Z", false), 3);
  EXPECT_EQ(kdDofCode("YY", true), 22);
  for (const char* text : {"Z ", "x", "XX", "XY", ""}) EXPECT_EQ(kdDofCode(text, false), 0) << text;
  EXPECT_STREQ(kdDofCodeName(33, true), "ZZ");
  EXPECT_STREQ(kdDofCodeName(33, false), "");

  for (const auto& [text, is_valid, flags] : {std::tuple("  XZ", true, "ZX"),
                                              {"ZY", true, "YZ"},
                                              {"  ", true, ""},
                                              {"XYX", false, "XY"},
                                              {"X Y", false, "X"}}) {
    // The flags start at 1, so the check also proves that the call clears them. On bad text the
    // letters read before the fault stay set: "XYX" fails but leaves X and Y.
    int x = 1, y = 1, z = 1;
    EXPECT_EQ(kdDofFlags(text, &x, &y, &z), is_valid) << text;
    EXPECT_STREQ(kdDofFlagsName(x, y, z), flags) << text;
  }
}

}  // namespace
}  // namespace quarion
