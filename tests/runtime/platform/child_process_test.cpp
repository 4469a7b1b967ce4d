/*
 * Starts real shell commands and checks their environment, directory, pipes and exit code, and
 * that a child cannot block or end its host.
 */
#include "runtime/platform/child_process.hpp"

#include <gtest/gtest.h>

#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

TEST(ChildProcess, GetsItsOwnEnvironmentAndPipes) {
  const auto child = ChildProcess::Start({.words = {"sh", "-c", "cat; echo $A ${HOME-none} $PWD"},
                                          .environment = {{"A", "set"}, {"HOME", std::nullopt}},
                                          .directory = "/",
                                          .pipe_input = true,
                                          .pipe_output = true});
  ASSERT_TRUE(child && child->Write("said "));
  // cat reads until its input ends; left open, ReadToEnd would wait forever.
  child->CloseInput();
  EXPECT_EQ(child->ReadToEnd(), "said set none /\n");
  EXPECT_EQ(child->Wait(), 0);
  EXPECT_FALSE(FindEnvironment("A"));
}

TEST(ChildProcess, CannotKillOrHangTheHost) {
  const auto deaf = ChildProcess::Start({.words = {"true"}, .pipe_input = true});
  // true exits without reading, so the write must fail, not raise a fatal SIGPIPE.
  EXPECT_FALSE(deaf->Write(std::string(1 << 20, 'x')));
  // The temporary's destructor must not wait out the sleep.
  EXPECT_TRUE(ChildProcess::Start({.words = {"sleep", "1000"}})->IsRunning());
}

}  // namespace
}  // namespace quarion
