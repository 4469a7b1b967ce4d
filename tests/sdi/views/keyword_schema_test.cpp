#include "sdi/views/keyword_schema.hpp"

#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"

namespace quarion::sdi {
namespace {

// The three names share the length and the outer bytes by which the schema keeps the names it
// resolved lately, so each one asked in turn takes the place of the one before.
TEST(KeywordSchema, NamesAskedInTurnKeepTheirOwnMeaning) {
  const auto descriptor = test::ParseDescriptor(R"(ATTRIBUTES {
    AXB = VALUE(DOUBLE, "First");
    AYB = VALUE(INT, "Second"); })");
  const KeywordSchema schema(*descriptor);
  for (int round = 0; round < 3; ++round) {
    for (const std::string_view name : {"AXB", "AYB", "AZB", "", "AXB", "AXB", "AYB"}) {
      const NameMeaning meaning = schema.Resolve(name);
      const Attribute* wanted = descriptor->findAttribute(name);
      EXPECT_EQ(meaning.attribute, wanted) << name;
      EXPECT_EQ(meaning.is_known(), wanted != nullptr) << name;
      if (wanted) {
        EXPECT_EQ(meaning.attribute->skeyword, name);
      }
    }
  }
}

}  // namespace
}  // namespace quarion::sdi
