#include <gtest/gtest.h>

#include "expr/functions/trust.hpp"
#include "expr/template/extensions.hpp"
#include "quarion/host.hpp"
#include "quarion/math_function.hpp"
#include "results/import/import_template_registry.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

void Quiet(int, const char*) {}

TEST(ImportTemplateRegistry, TheStatementRegistersWithoutTheGate) {
  // A template only reads a file, so it needs neither the host's gate nor trusted input.
  test::ScratchDirectory scratch;
  const std::string good =
      scratch.Write("good.tpl", "int n\nheader {\n fileext \".none\"\n read n\n}\n");
  const std::string bad = scratch.Write("bad.tpl", "bogus\n");
  ImportTemplateRegistry& registry = ImportTemplateRegistry::Instance();
  const std::size_t before = registry.templates().size();
  const auto& statement = templates::GetTemplateExtensions().register_import_template;
  ASSERT_TRUE(statement);

  SetReaderExtensionGate(nullptr);
  const MessageCallback saved = SetMessageCallback(Quiet);
  statement(scratch.PathOf("missing.tpl"));  // ignored without a message
  {
    const UntrustedInputScope untrusted;
    statement(good);
  }
  statement(bad);
  SetMessageCallback(saved);
  ASSERT_EQ(registry.templates().size(), before + 2);
  EXPECT_EQ(registry.templates()[before]->errorState, ImportTemplate::kNoError);
  EXPECT_NE(registry.templates()[before]->headerProgram, nullptr);
  // A template that failed to parse stays registered; the reader skips it.
  EXPECT_EQ(registry.templates()[before + 1]->errorState, ImportTemplate::kParseError);
  EXPECT_EQ(registry.extension_patterns().size(), registry.templates().size());
  EXPECT_EQ(registry.extension_patterns().back(), "");
}

}  // namespace
}  // namespace quarion::results
