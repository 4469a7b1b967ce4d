/*
 * Runs every cpp block of the language reference through the parser and expects no error.
 */
#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

TEST(LanguageReference, ExamplesParse) {
  constexpr std::string_view kOpening = "```cpp\n";
  const std::string page = ReadFile(SourcePath("docs/descriptor-language.md"));
  int examples = 0;
  for (auto at = page.find(kOpening); at != page.npos; at = page.find(kOpening, at), ++examples) {
    at += kOpening.size();
    EXPECT_EQ(DescriptorError(page.substr(at, page.find("```", at) - at)), "");
  }
  // A page without such blocks would otherwise pass with nothing checked.
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace quarion::test
