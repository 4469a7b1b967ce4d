#include "results/formats/line_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "quarion/math_function.hpp"

namespace quarion::results {
namespace {

// A file that cannot be opened says why; one whose read fails ends there, and the failure is told
// rather than taken for the file's end.
TEST(LineFile, TellsAFileThatCannotBeOpenedOrRead) {
  static std::vector<std::string> warnings;
  warnings.clear();
  const MessageCallback previous = SetMessageCallback([](int level, const char* text) {
    if (level == 1) warnings.push_back(text);
  });
  LineFile file;
  EXPECT_FALSE(file.Open("/nonexistent/curves.txt"));
  EXPECT_EQ(file.error(), "No such file or directory");
  EXPECT_TRUE(warnings.empty());

  // The memory of the process itself fails to read at its first byte.
  ASSERT_TRUE(file.Open("/proc/self/mem"));
  EXPECT_TRUE(file.error().empty());
  std::string_view line;
  EXPECT_FALSE(file.ReadLine(line, 80));
  EXPECT_EQ(file.error(), "Input/output error");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Reading \"/proc/self/mem\" failed after byte 0 (Input/output "
                             "error): what follows in the file is not read."),
            std::string::npos)
      << warnings[0];
  SetMessageCallback(previous);
}

}  // namespace
}  // namespace quarion::results
