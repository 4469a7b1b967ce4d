/*
 * Reads plain and gzip files through the stdio-like calls on zwFileExt and compares what comes
 * back with text held in memory. One helper keeps its own idea of the position while it mixes
 * seeks and reads, and most checks of larger files lean on it. The fixture gives a test one folder
 * for its files and another for inflated copies, so counting the entries of the second tells
 * whether a copy was made or removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "runtime/files/file_handle.hpp"
#include "runtime/files/inflated_copy.hpp"
#include "runtime/files/open_failure.hpp"
#include "runtime/files/open_file.hpp"
#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

namespace fs = std::filesystem;
using test::Gzipped;

std::string NumberedLines(std::size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) {
    text +=
        std::to_string(line) + std::string(line % 97, static_cast<char>('a' + line % 23)) + "\n";
  }
  return text;
}

// A size of 1 leaves room for the terminator alone and gives "", while "<end>" stands for a null
// return from fgets.
std::string NextLine(zwFileExt* file, int size = 256) {
  std::string buffer(size, '?');
  return fgets(buffer.data(), size, file) ? buffer.c_str() : "<end>";
}

std::string NextBlock(zwFileExt* file, std::size_t size) {
  std::string bytes(size, '?');
  bytes.resize(fread(bytes.data(), 1, size, file));
  return bytes;
}

std::ptrdiff_t CountEntries(const fs::path& directory) {
  return std::distance(fs::directory_iterator(directory), {});
}

/// Mixes seeks, runs of lines, blocks and single characters, and checks each against `text`.
void ExpectEqualUnderRandomSeeks(zwFileExt* file, std::string_view text) {
  ASSERT_NE(file, nullptr);
  std::mt19937 random(7);
  std::int64_t position = 0;
  for (int step = 0; step < 200; ++step) {
    const std::string_view rest = text.substr(position);
    switch (random() % 5) {
      case 0:
        position = random() % (text.size() + 1);
        ASSERT_EQ(fsetpos(file, &position), 0);
        break;
      case 1: {
        const long back = std::min<long>(random() % 300, position);
        ASSERT_EQ(fseek(file, -back, SEEK_CUR), 0);
        position -= back;
        break;
      }
      case 2: {
        // The shift picks a magnitude up to 2^19 and the size falls below it, so empty and tiny
        // reads come up beside ones of up to 524,287 bytes.
        const std::size_t size = random() % (std::size_t{1} << random() % 20);
        ASSERT_TRUE(NextBlock(file, size) == rest.substr(0, size)) << "step " << step;
        position += rest.substr(0, size).size();
        break;
      }
      case 3:
        for (int count = random() % 500; count > 0 && position < std::ssize(text); --count) {
          // Counts on `text` ending in a newline: without one, find would give npos, and adding 1
          // would turn that into 0.
          const std::int64_t end = text.find('\n', position) + 1;
          if (end == position + 1) break;  // Inside a CR LF, the LF may pair with the next CR.
          ASSERT_EQ(NextLine(file), text.substr(position, end - position));
          position = end;
        }
        break;
      default:
        ASSERT_EQ(fgetc(file), rest.empty() ? EOF : rest[0]);
        position += !rest.empty();
    }
    ASSERT_EQ(ftell(file), position);
  }
  rewind(file);
  // Asks for one byte more than there is, so the read must run into the end and set the end flag.
  EXPECT_TRUE(NextBlock(file, text.size() + 1) == text);
  EXPECT_TRUE(feof(file));
  EXPECT_FALSE(ferror(file));
}

class FileLayer : public testing::Test {
 protected:
  FileHandle Open(zwFileManager& manager, const std::string& path, bool copy = true,
                  const char* mode = "rb") {
    return FileHandle(OpenWithManager(manager, path, mode, copy, kDetectFileType));
  }

  // Members are destroyed in reverse order, so the manager goes first, while its folders still
  // stand. `cache` has to precede `cache_variable`, which takes its path.
  test::ScratchDirectory files;
  test::ScratchDirectory cache;
  test::ScopedVariable cache_variable{"VEXLOR_INF_CACHE_DIRECTORY", cache.path()};
  zwFileManager manager{FileSettings()};
};

TEST_F(FileLayer, EveryLayerAndPatternReadsTheSameBytes) {
  const std::string plain = NumberedLines(700'000);
  const std::string crlf = test::WithCrLf(plain);
  const std::pair<std::string, const std::string&> cases[] = {
      {files.Write("plain", plain), plain},
      {files.Write("crlf", crlf), crlf},
      {files.Write("crlf.gz", Gzipped(crlf)), crlf},
  };
  const std::pair<const char*, const char*> variables[] = {
      {"VEXLOR_ZW_FILE_SUPPORT", "1"},     {"VEXLOR_ZW_FILE_SUPPORT", "0"},
      {"VEXLOR_FILE_IO_SYNCHRONOUS", "1"}, {"VEXLOR_FILE_BUFFERING_SIZE", "1500"},
      {"VEXLOR_FILE_NUM_ASYNC_OPER", "0"}, {"VEXLOR_FILE_NUM_ASYNC_OPER", "16"},
      {"VEXLOR_FILE_THROTTLE_SPEED", "1"}, {"VEXLOR_FILE_MIN_BUFFERING_SIZE", "9001"},
      {"VEXLOR_SLOW_NETWORK", "yes"},
  };
  for (const auto& [name, value] : variables) {
    // Must be set before FromEnvironment reads it, and lasts for one round: 9 settings by 4 modes
    // by 3 files make 108 runs.
    const test::ScopedVariable variable(name, value);
    zwFileManager tuned(FileSettings::FromEnvironment());
    for (const char* mode : {"rb", "rbS", "rbR", "rbC"}) {
      for (const auto& [path, text] : cases) {
        SCOPED_TRACE(testing::Message() << name << '=' << value << ' ' << mode << ' ' << path);
        ExpectEqualUnderRandomSeeks(Open(tuned, path, true, mode).get(), text);
      }
    }
  }
}

TEST_F(FileLayer, DirectGzipSeeksAcrossCheckpointsAndMembers) {
  const std::string text = NumberedLines(10'000'000);
  // The two members, split at byte 5,000,001, must read as one text, and the nine zero bytes
  // behind them must add nothing.
  const std::string members = Gzipped(text.substr(0, 5'000'001)) + Gzipped(text.substr(5'000'001));
  const FileHandle file =
      Open(manager, files.Write("large.gz", members + std::string(9, '\0')), false);
  ExpectEqualUnderRandomSeeks(file.get(), text);
  EXPECT_EQ(CountEntries(cache.path()), 0);
  EXPECT_EQ(zw_fileSize(file.get()), 0);
  EXPECT_EQ(fseek(file.get(), 0, SEEK_END), -1);

  // Cut to 32 bits this offset would be 5, inside the text, and a line would come back. The seek
  // beyond the end succeeds; the read after it finds the end.
  const std::int64_t beyond_32_bits = (std::int64_t{1} << 32) + 5;
  ASSERT_EQ(fsetpos(file.get(), &beyond_32_bits), 0);
  EXPECT_EQ(NextLine(file.get()), "<end>");
}

TEST_F(FileLayer, DamagedGzipFailsAndLeavesNoCopy) {
  const std::string good = Gzipped(NumberedLines(100'000));
  std::string wrong_checksum = good;
  // A gzip member closes with a four-byte checksum and a four-byte length, so the sixth byte from
  // the end belongs to the checksum.
  wrong_checksum[good.size() - 6] ^= 1;
  for (const std::string& bytes : {good.substr(0, good.size() / 2), good.substr(0, good.size() - 1),
                                   good.substr(0, 2), wrong_checksum}) {
    const std::string path = files.Write("bad.gz", bytes);
    EXPECT_EQ(Open(manager, path), nullptr);
    EXPECT_EQ(CountEntries(cache.path()), 0);

    const FileHandle direct = Open(manager, path, false);
    // Without a copy the damage shows while reading, not at opening. Asking for 200,000 bytes,
    // about twice the text, takes the read as far as the trailer.
    NextBlock(direct.get(), 200'000);
    EXPECT_TRUE(ferror(direct.get()));
  }
}

TEST_F(FileLayer, InflatedCopiesAreNeverMistakenForEachOther) {
  const std::string first = files.Write("a/mesh.gz", Gzipped("first\n"));
  const std::string second = files.Write("b/mesh.gz", Gzipped("other\n"));
  // With the same file name, the same time and six bytes of text in both, the folder and the
  // content are left to tell them apart.
  fs::last_write_time(second, fs::last_write_time(first));
  // A link already waits under the copy's name; writing through it would overwrite `planted`,
  // which is compared below.
  fs::create_symlink(files.Write("planted", "planted\n"), InflatedCopyName(first));

  EXPECT_EQ(NextLine(Open(manager, first).get()), "first\n");
  EXPECT_EQ(NextLine(Open(manager, second).get()), "other\n");
  EXPECT_EQ(NextLine(Open(manager, first).get()), "first\n");
  EXPECT_EQ(test::ReadFile(files.PathOf("planted")), "planted\n");
  EXPECT_EQ(CountEntries(cache.path()), 2);

  const FileHandle still_open = Open(manager, second);
  manager.Shutdown();
  EXPECT_EQ(CountEntries(cache.path()), 1);
}

TEST_F(FileLayer, GzipIsReadDirectlyWhenNoCopyCanBeMade) {
  const test::ScopedVariable unusable("VEXLOR_INF_CACHE_DIRECTORY", files.Write("a_file", ""));
  EXPECT_EQ(NextLine(Open(manager, files.Write("x.gz", Gzipped("x\n"))).get()), "x\n");
  EXPECT_EQ(NextLine(Open(manager, files.Write("empty.gz", Gzipped(""))).get()), "<end>");
}

TEST_F(FileLayer, ClosedFilesHoldNoDescriptors) {
  const std::string bytes = Gzipped(NumberedLines(20'000));
  // The iterator's own descriptor is in both counts and cancels out. The manager lives on, so
  // closing the handles must be enough.
  const std::ptrdiff_t before = CountEntries("/proc/self/fd");
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(NextLine(Open(manager, files.Write(std::to_string(i), bytes)).get()), "0\n");
  }
  EXPECT_EQ(CountEntries("/proc/self/fd"), before);
}

TEST_F(FileLayer, DelayedDestructionReusesOnlyAnUnchangedFile) {
  FileSettings settings;
  settings.delay_destruction = true;
  zwFileManager delaying(settings);
  const std::string path = files.Write("deck", "one\n");
  EXPECT_EQ(NextLine(Open(delaying, path).get()), "one\n");
  EXPECT_EQ(NextLine(Open(delaying, path).get()), "one\n");
  // The length changes too, from four bytes to six, so the change shows even if both writes carry
  // the same time.
  files.Write("deck", "three\n");
  EXPECT_EQ(NextLine(Open(delaying, path).get()), "three\n");
}

TEST_F(FileLayer, AFileThatShrinksFailsInsteadOfEndingQuietly) {
  for (const char* mode : {"rb", "rbC"}) {
    const std::string path = files.Write("deck", NumberedLines(100'000));
    const FileHandle file = Open(manager, path, true, mode);
    fs::resize_file(path, 50'000);
    EXPECT_EQ(NextBlock(file.get(), 100'000).size(), 50'000u);
    EXPECT_TRUE(ferror(file.get()));
  }
}

TEST_F(FileLayer, BufferedLinesEndAtEitherCharacter) {
  // CR and LF in either order end one line together, but two equal characters end two: "d\n\n"
  // gives "d\n" and then "\n".
  const FileHandle file = OpenDeckFile(files.Write("deck", "a\r\nb\n\rc\rd\n\n0123456789"));
  for (const char* line : {"a\r\n", "b\n\r", "c\r", "d\n", "\n"})
    EXPECT_EQ(NextLine(file.get()), line);
  // Takes nothing from the file, as the next call still starts at '0'. Size 7 then takes six
  // characters and leaves four.
  EXPECT_EQ(NextLine(file.get(), 1), "");
  EXPECT_EQ(NextLine(file.get(), 7), "012345");
  EXPECT_EQ(NextLine(file.get(), 7), "6789");
  EXPECT_EQ(NextLine(file.get()), "<end>");

  char elements[3][4];
  EXPECT_EQ(fseek(file.get(), -1, SEEK_SET), 1);
  EXPECT_EQ(fseek(file.get(), -10, SEEK_END), 0);
  // Of the ten bytes from '0' on, eight fill two elements; the two left over are not counted.
  EXPECT_EQ(fread(elements, 4, 3, file.get()), 2u);
}

TEST_F(FileLayer, OnlyFilesOpenAndWhatDoesNotSaysWhy) {
  const std::string file = files.Write("x", "");
  const struct {
    std::string path;
    std::string cause;
  } refused[] = {
      {files.PathOf("missing"), "there is no such file"},
      {files.path(), "it is a folder"},
      {"", "there is no such file"},
      {file + "/deck.k", "a folder of its path is a file"},
  };
  for (const auto& [path, cause] : refused) {
    EXPECT_EQ(OpenDeckFile(path), nullptr) << path;
    EXPECT_EQ(WhyDeckFileDidNotOpen(path), cause) << path;
  }
  // The type is refused here, not the file, so a later look at the path alone finds nothing that
  // stops it from opening.
  EXPECT_EQ(zwfopenExt(file.c_str(), "rb", true, FileTypeEnum{3}), nullptr);
  EXPECT_EQ(WhyDeckFileDidNotOpen(file), "it did not open when it was read, though it opens now");

  // The mode binds every user but the superuser, who reads the file all the same.
  fs::permissions(file, fs::perms::none);
  if (!std::ifstream(file)) {
    EXPECT_EQ(WhyDeckFileDidNotOpen(file), "permission to read it is denied");
  }
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(FileLayer, TheAccessPatternSettlesAfterTheChangeLimit) {
  zwFile file(files.Write("deck", ""), "rb", FileSettings());
  std::string seen;
  // Requests alternate between 1 and 2. Five are taken, the sixth drops the pattern to 0, and the
  // last two leave it there.
  for (unsigned i = 0; i < 8; ++i) {
    file.SetAccessPatternFlags(AccessPattern{1 + i % 2});
    seen += std::to_string(static_cast<unsigned>(file.access_pattern()));
  }
  EXPECT_EQ(seen, "12121000");
}

TEST(FileSettings, AListedProgramGetsTheStandardLayerUnlessTheLayerIsChosen) {
  const test::ScopedVariable list("VEXLOR_ZW_FILE_DISABLE_APP", "x;; \"RUNTIME_FILES_TEST\" ");
  EXPECT_FALSE(FileSettings::FromEnvironment().buffered);
  // The list is still set here, so this shows that the explicit choice outranks it.
  const test::ScopedVariable chosen("VEXLOR_ZW_FILE_SUPPORT", "1");
  EXPECT_TRUE(FileSettings::FromEnvironment().buffered);
}

}  // namespace
}  // namespace quarion
