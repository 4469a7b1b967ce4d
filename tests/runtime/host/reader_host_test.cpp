/*
 * Checks the state that the reader host keeps between calls: run options, entity counts, the
 * message hook and the label callbacks. A successful parse of the options starts a new run and
 * resets what the last one left, while hooks and callbacks stay until replaced, so the tests clear
 * them. Startup settings and the number tables are checked on their own.
 */
#include "runtime/host/reader_host.hpp"

#include <gmock/gmock.h>

#include "runtime/host/dyna_numbers.hpp"
#include "runtime/host/startup.hpp"
#include "support/environment.hpp"

namespace quarion {
namespace {

bool Start(std::vector<std::string> arguments) {
  return ParseTranslatorOptions("QUARION", "1.0", "000", arguments);
}

TEST(ReaderHost, ARunTakesItsOptionsAndStartsAfresh) {
  std::string heard;
  SetHostMessageHook(
      [&](MessageLevel, std::string_view text, std::string_view, const MessagePlace&) {
        heard = text;
        return 0;
      });
  // Of the two include options the later one wins, and "-fedata" takes the "o" after it as the
  // file name.
  ASSERT_TRUE(Start({"p", "a", "t", "-yesincludes", "-noincludes", "-i", "-name", "-fedata", "o"}));
  EXPECT_EQ(GetIncludeImportMode(), IncludeImportMode::kSkip);
  EXPECT_EQ(GetReaderOptionsFileName(), "o");
  EXPECT_EQ(NextEntityCount(366), 1u);
  EXPECT_EQ(NextEntityCount(366), 2u);
  EXPECT_EQ(NextEntityCount(367), 0u);

  // A deck may have the name of an option.
  ASSERT_TRUE(Start({"p", "-name", "t", "-yesincludes", "-fedata"}));
  EXPECT_THAT(heard, testing::StartsWith("Reading QUARION from -name using p on "));
  EXPECT_EQ(GetInputDeckName(), "-name");
  EXPECT_EQ(GetIncludeImportMode(), IncludeImportMode::kPreserve);
  EXPECT_EQ(GetReaderOptionsFileName(), std::nullopt);
  EXPECT_EQ(NextEntityCount(366), 1u);
  // The hook holds a reference to `heard`, so it must go before that string does.
  SetHostMessageHook(nullptr);

  EXPECT_FALSE(Start({"p", "a"}));
  EXPECT_FALSE(Start({"p", "a", "t", "-name", "-p"}));
}

TEST(ReaderHost, GivesBackTheLabelsOfTheCurrentReader) {
  SetTypeLabelCallback(nullptr);
  EXPECT_EQ(GetTypeLabel(8), "");
  SetTypeLabelCallback([](int code) { return code == 8 ? "SHELL" : ""; });
  SetTypeCategoryLabelCallback([](int code) { return "family " + std::to_string(code); });
  EXPECT_EQ(GetTypeLabel(8), "SHELL");
  EXPECT_EQ(GetTypeLabel(5), "");
  EXPECT_EQ(GetTypeLabel(0), "");
  EXPECT_EQ(GetTypeCategoryLabel(9), "family 9");
  // The callback would answer "family 0", so the empty label shows that code 0 does not get its
  // text.
  EXPECT_EQ(GetTypeCategoryLabel(0), "");
  SetTypeLabelCallback(nullptr);
  SetTypeCategoryLabelCallback(nullptr);
}

TEST(StartupSettings, TellEmptyFromUnset) {
  // For the first two variables being set is enough, even to "" or "no", while WQ_ZML_EVAL_ENABLED
  // needs content. An empty TMP is passed over like the unset TEMP, which leaves TMPDIR.
  const test::ScopedVariable variables[] = {
      {"LM_ASSEM_DUPLICATE_PARTS", ""}, {"VEXLOR_FILE_DELAY_DESTRUCT", "no"},
      {"WQ_ZML_EVAL_ENABLED", ""},      {"TMP", ""},
      {"TEMP", std::nullopt},           {"TMPDIR", "/scratch"},
  };
  const StartupSettings settings = StartupSettings::FromEnvironment();
  EXPECT_TRUE(settings.assemblies_duplicate_parts);
  EXPECT_TRUE(settings.delay_file_destruction);
  EXPECT_FALSE(settings.zml_eval_enabled);
  EXPECT_EQ(settings.result_cache_directory, "/scratch");
}

TEST(DynaNumbers, KeepTheirIrregularEntries) {
  // The number need not match the name: 092 gives 91, and the suffix of 077_O gives 7701. The
  // lower-case keyword gives 0.
  EXPECT_EQ(DynaMaterialNumber("*MAT_092"), 91);
  EXPECT_EQ(DynaMaterialNumber("*MAT_ALE_INCOMPRESSIBLE"), 160);
  EXPECT_EQ(DynaMaterialNumber("*MAT_077_O"), 7701);
  EXPECT_EQ(DynaMaterialNumber("*mat_elastic"), 0);
  EXPECT_EQ(DynaEosNumber("*EOS_GRUNEISEN"), 4);
}

}  // namespace
}  // namespace quarion
