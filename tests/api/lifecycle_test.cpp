#include <gmock/gmock.h>
#include <malloc.h>

#include <string>
#include <thread>

#include "quarion/reader.h"
#include "reader/block/messages/block_messages.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

/// The bytes that malloc has handed out and not been given back.
std::size_t BytesInUse() { return mallinfo2().uordblks; }

void BuildBothExamples() {
  const std::string block = SourcePath("examples/decks/rig/rig.qrn");
  const std::string folder = SourcePath("examples/decks/rig/");
  const int block_length = static_cast<int>(block.size());
  const int folder_length = static_cast<int>(folder.size());
  int status = 0, includes = 0;
  CPP_BUILD_MODEL_INC(block.data(), &block_length, &status, &includes, folder.data(),
                      &folder_length);
  CPP_DELETE_MODEL();

  const std::string dyna = SourcePath("examples/decks/bracket.k");
  const int dyna_length = static_cast<int>(dyna.size());
  const int unused = 0;
  EXPECT_TRUE(CPP_READ_DYNA_AND_CONVERT(dyna.data(), &dyna_length, nullptr, "", &unused));
  CPP_DELETE_MODEL();
  // The messages stay for the process, for the starter to print; they are not the model's.
  GetQuarionReaderMessages().clear();
  GetDynaReaderMessages().clear();
}

// A starter may read deck after deck in one process: what a model took must come back with it.
TEST(ModelLifetime, BuildingAndDeletingAHundredTimesDoesNotGrowTheProcess) {
  UseBundledConfiguration();
  const int version = 2612;
  int missing = 0;
  ASSERT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
  // Each run of builds goes on a thread of its own: a thread's malloc keeps freed blocks for
  // itself until it ends, and how many it keeps varies from run to run.
  const auto build = [](int times) {
    std::thread([times] {
      for (int i = 0; i < times; ++i) BuildBothExamples();
    }).join();
  };
  // The first reads fill what lives for the process: the descriptors, the message tables.
  build(5);
  const std::size_t before = BytesInUse();
  build(100);
  const std::size_t after = BytesInUse();
  EXPECT_LE(after, before + 4096) << "grew by " << after - before << " bytes";
}

}  // namespace
}  // namespace quarion::test
