#include "reader/cards/input_file.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/text/strings.hpp"
#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using ::testing::ElementsAre;

constexpr int kLineCount = 200'000;

std::string NumberedLines() {
  std::string text;
  for (int line = 1; line <= kLineCount; ++line) text += "line " + std::to_string(line) + "\n";
  return text;
}

TEST(InputFile, ReturnsToNearAndFarPositionsInEveryEncoding) {
  const ScratchDirectory directory;
  const ScopedVariable cache("VEXLOR_INF_CACHE_DIRECTORY", directory.path());
  const std::string text = NumberedLines();
  for (const std::string& bytes : {text, WithCrLf(text), Replaced(text, "\n", "\r"),
                                   WithMixedLineEnds(text), Gzipped(WithMixedLineEnds(text))}) {
    const auto file = NOXInputFile::Open(directory.Write("deck", bytes));
    file->ReadLine();
    const NOXFilePosition second_line = file->GetPosition();
    file->ReadLine();
    file->PushPosition();
    for (int line = 3; line <= kLineCount / 2; ++line) file->ReadLine();
    file->PopPosition();

    for (int line = 3; line <= kLineCount; ++line) {
      ASSERT_EQ(file->ReadLine(), "line " + std::to_string(line));
    }
    EXPECT_EQ(file->ReadLine(), std::nullopt);
    EXPECT_EQ(file->line_number(), kLineCount);

    file->SetPosition(second_line);
    EXPECT_EQ(file->ReadLine(), "line 2");
    EXPECT_EQ(file->line_number(), 2u);
    EXPECT_FALSE(file->HasFailed());
  }
}

TEST(InputFile, KeepsTheLast64kBehindTheCursorInMemory) {
  // Once the file has changed on disk, only what is still in memory reads as it was. The stops
  // are spread over more than a block, so that one comes soon after each read of the disk.
  const ScratchDirectory directory;
  const std::string text = NumberedLines();
  for (int stop = 100'000; stop < 130'000; stop += 1409) {
    const auto file = NOXInputFile::Open(directory.Write("deck", text));
    std::vector<NOXFilePosition> positions(1);
    for (int line = 1; line <= stop; ++line) {
      file->ReadLine();
      positions.push_back(file->GetPosition());
    }
    directory.Write("deck", std::string(text.size(), '#'));
    const std::int64_t cursor = positions.back().offset;
    for (int line = stop; positions[line - 1].offset >= cursor - 65536; line -= 53) {
      file->SetPosition(positions[line - 1]);
      ASSERT_EQ(file->ReadLine(), "line " + std::to_string(line)) << "stop " << stop;
    }
  }
}

TEST(InputFile, TakesAPairOfLineEndsForOneButTwoOfAKindForTwo) {
  const auto lines = [](std::string_view text) {
    const auto file = NOXInputFile::FromText("deck", text);
    std::vector<std::string> read;
    while (const auto line = file->ReadLine()) read.emplace_back(*line);
    return read;
  };
  EXPECT_THAT(lines("a\r\n\r\nb\n\rc\r\rd\n\ne\r"),
              testing::ElementsAre("a", "", "b", "c", "", "d", "", "e"));
  EXPECT_THAT(lines("\r"), testing::ElementsAre(""));
}

TEST(InputFile, TellsOfEachLineWhetherItHoldsTheMarkWhereverItEnds) {
  // Lines of every length up to some blocks' worth, a comma anywhere or nowhere, and each kind
  // of line end, so that some lines and some pairs of line ends cross a block.
  std::vector<std::string> lines;
  std::string text;
  const char* const ends[] = {"\n", "\r\n", "\r", "\n\r"};
  for (std::size_t i = 0; text.size() < 3 * 256 * 1024; ++i) {
    std::string line(i % 97, 'a' + static_cast<char>(i % 26));
    if (i % 3 == 0 && !line.empty()) line[(i * 7) % line.size()] = ',';
    text += line + ends[i % 4];
    lines.push_back(std::move(line));
  }
  const ScratchDirectory directory;
  for (const bool from_text : {false, true}) {
    const auto file = from_text ? NOXInputFile::FromText("deck", text)
                                : NOXInputFile::Open(directory.Write("deck", text));
    for (const std::string& expected : lines) {
      bool has_comma = false;
      ASSERT_EQ(file->ReadLine(',', has_comma), expected);
      ASSERT_EQ(has_comma, expected.find(',') != expected.npos) << expected;
    }
    bool has_comma = true;
    EXPECT_EQ(file->ReadLine(',', has_comma), std::nullopt);
  }
}

TEST(InputFile, ReadsTheSameLinesAndPlacesFromTheDiskAsFromMemory) {
  // Some megabytes, so that most blocks come from the worker: lines of every length up to a
  // little over a page with each kind of line end, so that lines and pairs of line ends cross
  // blocks and pages, a position pushed far enough back that the bytes kept outgrow the room
  // before a block read ahead, a jump back and forth while a block is in flight, and a last
  // line without an end.
  std::string text;
  const char* const ends[] = {"\n", "\r\n", "\r", "\n\r"};
  for (std::size_t i = 0; text.size() < 6'000'000; ++i) {
    text += std::string((i * 37) % 4200, 'a' + static_cast<char>(i % 26)) + ends[i % 4];
  }
  text += "last";
  const ScratchDirectory directory;
  const std::string path = directory.Write("deck", text);
  const auto read = [](NOXInputFile& file) {
    std::vector<std::pair<std::string, NOXFilePosition>> lines;
    NOXFilePosition far_back;
    bool returned = false;
    while (true) {
      if (lines.size() == 700 && !returned) file.PushPosition();
      if (lines.size() == 900) far_back = file.GetPosition();
      const std::optional<std::string_view> line = file.ReadLine();
      if (!line) break;
      lines.emplace_back(*line, file.GetPosition());
      if (lines.size() == 1200 && !returned) {
        returned = true;
        file.PopPosition();
        lines.resize(700);
      }
      if (lines.size() == 1500) {
        const NOXFilePosition here = file.GetPosition();
        file.SetPosition(far_back);
        EXPECT_EQ(file.ReadLine(), lines[900].first);
        file.SetPosition(here);
      }
    }
    EXPECT_FALSE(file.HasFailed());
    return lines;
  };
  const auto from_memory = read(*NOXInputFile::FromText("deck", text));
  ASSERT_EQ(from_memory.back().first, "last");
  const auto from_disk = read(*NOXInputFile::Open(path));
  ASSERT_EQ(from_disk.size(), from_memory.size());
  for (std::size_t i = 0; i < from_memory.size(); ++i) {
    ASSERT_EQ(from_disk[i].first, from_memory[i].first) << "line " << i + 1;
    ASSERT_EQ(from_disk[i].second, from_memory[i].second) << "line " << i + 1;
  }
}

// The threads of the process, as the system lists them.
std::size_t ThreadCount() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                    std::filesystem::directory_iterator()));
}

// A file of some megabytes is read ahead on a worker of its own, unless the file settings ask for
// every read on the calling thread; the lines are the same either way.
TEST(InputFile, ReadsAheadOnAWorkerUnlessTheSettingsAskForTheCallingThreadOnly) {
  std::string text;
  std::size_t lines = 0;
  for (; text.size() < 4'000'000; ++lines) text += std::to_string(lines) + '\n';
  const ScratchDirectory directory;
  const std::string path = directory.Write("deck", text);
  for (const bool synchronous : {false, true}) {
    SCOPED_TRACE(synchronous ? "synchronous" : "read ahead");
    const ScopedVariable variable("VEXLOR_FILE_IO_SYNCHRONOUS", synchronous ? "1" : "0");
    const std::size_t threads = ThreadCount();
    const std::unique_ptr<NOXInputFile> file = NOXInputFile::Open(path);
    std::size_t most_threads = threads;
    std::size_t count = 0;
    while (const std::optional<std::string_view> line = file->ReadLine()) {
      ASSERT_EQ(*line, std::to_string(count));
      if (++count % 50'000 == 0) most_threads = std::max(most_threads, ThreadCount());
    }
    EXPECT_EQ(count, lines);
    EXPECT_EQ(most_threads > threads, !synchronous);
  }
}

TEST(InputFile, CutsLinesLongerThanAnyCardAndGivesALastLineWithoutEnd) {
  const ScratchDirectory directory;
  constexpr std::size_t kMost = NOXInputFile::kMaxLineLength;
  const std::string longest(kMost, 'x');
  // Lines longer than a block, with a position pushed before them.
  std::string longer(1'000'000, 'y');
  longer.replace(kMost - 3, 3, "abc");
  longer[256 * 1024 - 1] = '\r';
  const std::string text = "\n" + longest + "\n" + std::string(1'000'000, 'y') + "\n" + longer +
                           "\r\nlast";
  for (const bool from_text : {false, true}) {
    const auto file = from_text ? NOXInputFile::FromText("deck", text)
                                : NOXInputFile::Open(directory.Write("deck", text));
    // The first cut is told once, whoever reads it and however often.
    std::vector<std::pair<std::uint32_t, std::size_t>> told;
    file->OnCut([&](std::string_view kept) {
      told.emplace_back(file->line_number(), kept.size());
      return true;
    });
    file->PushPosition();
    EXPECT_EQ(file->ReadLine(), "");
    EXPECT_TRUE(file->ReadLine() == longest);
    EXPECT_EQ(file->cut_line_count(), 0u);
    EXPECT_TRUE(file->ReadLine() == std::string(kMost, 'y'));
    EXPECT_EQ(file->first_cut_line(), 3u);
    EXPECT_TRUE(file->ReadLine()->ends_with("abc"));
    EXPECT_TRUE(file->ReadLine() == std::string(kMost, 'y'));
    EXPECT_EQ(file->ReadLine(), "last");
    EXPECT_EQ(file->ReadLine(), std::nullopt);
    EXPECT_EQ(file->cut_line_count(), 3u);
    EXPECT_EQ(file->line_number(), 6u);
    file->PopPosition();
    EXPECT_EQ(file->ReadLine(), "");
    file->ReadLine();
    EXPECT_TRUE(file->ReadLine() == std::string(kMost, 'y'));
    EXPECT_THAT(told, ElementsAre(std::pair(3u, kMost)));
  }
  EXPECT_EQ(NOXInputFile::Open(directory.PathOf("missing")), nullptr);
}

// A reader that looks ahead over a keyword's lines up to the next keyword holds a position for as
// long: what lies between, blank lines here, must not stay in memory for it.
TEST(InputFile, ReturnsToAPositionFarBehindWithoutHoldingWhatLiesBetween) {
  const ScratchDirectory directory;
  const ScopedVariable cache("VEXLOR_INF_CACHE_DIRECTORY", directory.path());
  constexpr std::uint32_t kBlankLines = 12'000'000;
  const std::string text = "first\n" + std::string(kBlankLines, '\n') + "last\n";
  for (const std::string& bytes : {text, Gzipped(text)}) {
    const auto file = NOXInputFile::Open(directory.Write("deck", bytes));
    file->ReadLine();
    file->PushPosition();
    std::size_t most_held = 0;
    for (std::uint32_t line = 0; file->ReadLine() != "last"; ++line) {
      if (line % 100'000 == 0) most_held = std::max(most_held, file->held_bytes());
    }
    EXPECT_LT(most_held, std::size_t{8} << 20) << most_held;
    file->PopPosition();
    EXPECT_EQ(file->line_number(), 1u);
    EXPECT_EQ(file->ReadLine(), "");
    EXPECT_EQ(file->line_number(), 2u);
    std::uint32_t blank = 1;
    while (file->ReadLine() == "") ++blank;
    EXPECT_EQ(blank, kBlankLines);
    EXPECT_EQ(file->last_line(), "last");
    EXPECT_EQ(file->line_number(), kBlankLines + 2);
    EXPECT_FALSE(file->HasFailed());
  }
}

}  // namespace
}  // namespace quarion::test
