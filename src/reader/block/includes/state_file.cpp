/*
 * Reads a keyword that names a further file and opens that file, either in place or as a temporary
 * copy. The current keyword line is followed by a line with the copy flag and one with the file
 * name. Each copy gets a directory of its own, which is listed in the reader and deleted by its
 * destructor, so the reader has to outlive the reading of its copies.
 */
#include "reader/block/includes/state_file.hpp"

#include <array>

#include "reader/block/block_model.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::size_t kFileNameWidth = 100;

std::string TemporaryRoot() {
  for (const char* variable : {"TEMP", "TMP"}) {
    if (std::string directory = GetEnvironment(variable); !directory.empty()) return directory;
  }
  return SystemTemporaryDirectory();
}

/// Copies a file, inflating it if it is compressed.
bool CopyFileBlocks(const std::string& source_path, const std::string& target_path) {
  const FileHandle source = OpenDeckFile(source_path, /*use_inflated_copy=*/false);
  // The target is created only once the source is open, so a missing source leaves no empty file
  // behind.
  const FileStream target = source ? OpenFile(target_path, "wb") : nullptr;
  if (!target) return false;
  std::array<char, 16384> block;
  while (const std::size_t count = fread(block.data(), 1, block.size(), source.get())) {
    if (std::fwrite(block.data(), 1, count, target.get()) != count) return false;
  }
  // A read of 0 bytes means the end or an error, and ferror tells which. The flush brings out
  // write errors, such as a full disk, while they can still be returned.
  return ferror(source.get()) == 0 && std::fflush(target.get()) == 0;
}

}  // namespace

StateFileReader::~StateFileReader() {
  for (const std::string& directory : directories_) DeleteDirectoryTree(directory);
}

void StateFileReader::ReadStateFileRecord() {
  DeckReader& deck = fields_.deck();
  // The include id is taken before the named file is opened, so it is that of the file holding the
  // keyword.
  StateFileRecord record{.include_id = deck.level().include_id,
                         .comments = deck.comments().TakeKept()};
  deck.ReadNextDeckLine();
  // Only the value 1 asks for a copy.
  record.is_copied = fields_.ReadIntField(deck.format().narrow_width) == 1;
  deck.ReadNextDeckLine();
  record.file_name = Trim(deck.line().TakeLineChars(kFileNameWidth));

  if (!record.is_copied && deck.IsBeingRead(record.file_name)) {
    deck.ReportUnopenedInclude(record.file_name);
  } else if (!(record.is_copied ? OpenCopyOf(record.file_name)
                                : deck.OpenIncludeFile(record.file_name))) {
    deck.ReportErrorText(Printf("Error: Can't Open Include '%s' File ", record.file_name),
                         "Skipping Include File");
  }
  // The record is kept even if the file could not be opened.
  fields_.model().state_files.push_back(std::move(record));
  deck.comments().Release();
  deck.ReadNextDeckLine();
}

bool StateFileReader::OpenCopyOf(const std::string& name) {
  // Beside the deck, like an include; failing that, from the working directory.
  std::string source = fields_.deck().PathOfInclude(name);
  if (!PathExists(source)) source = path_to_forward_slashes(name);

  // A directory for each copy, since two sources may share their base name.
  const std::optional<std::string> directory =
      MakeUniqueDirectory(CanonicalPath(TemporaryRoot()) + "/zw_inistate_tmp");
  if (!directory) return false;
  // Listed before the copying starts, so the directory is deleted even if the copy fails.
  directories_.push_back(*directory);

  const std::string copy = *directory + '/' + GetFileNamePart(name) + "_tmp";
  return CopyFileBlocks(source, copy) && fields_.deck().OpenIncludeFile(copy, source);
}

}  // namespace quarion
