// Reading text files, and taking paths apart.

#include <algorithm>
#include <map>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/functions/include_path.hpp"
#include "expr/functions/trust.hpp"
#include "expr/regex/regex_pattern.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::builtins {
namespace {

// The most bytes that one "filereadstring" call reads and searches.
constexpr std::size_t kSearchBlock = 16383;

/// The open files, by the handle text that "fileopen" gave out.
std::map<std::string, FileStream>& FileHandleTable() {
  static std::map<std::string, FileStream> files;
  return files;
}

// Leaves the count to the caller. ExpectTexts runs this over all the arguments up front, so later
// calls for the same index cannot fail.
const std::string& OneText(const FunctionArgs& args, std::size_t index) {
  if (!args[index].IsSingleString()) FailArgument(index, "a string");
  return args[index].strings()[0];
}

void ExpectTexts(const FunctionArgs& args, std::size_t count) {
  ExpectCount(args, count);
  for (std::size_t i = 0; i < count; ++i) OneText(args, i);
}

// The table keeps ownership; the pointer is good until "fileclose" erases the entry.
std::FILE* OpenStream(const FunctionArgs& args) {
  const auto found = FileHandleTable().find(OneText(args, 0));
  Require(found != FileHandleTable().end(), "Invalid file handle");
  return found->second.get();
}

/// With its line feed; empty at the end of the file.
std::string NextLine(std::FILE* stream) {
  std::string line;
  // The line feed is appended before the loop stops on it, so a blank line comes back as one
  // character and only the end of the file gives an empty text. The int keeps EOF apart from a
  // byte of 0xFF.
  for (int c = 0; c != '\n' && (c = std::getc(stream)) != EOF;) line += static_cast<char>(c);
  return line;
}

void StepBack(std::FILE* stream, std::size_t count) {
  // Converted to a signed type before the minus, since negating a size_t would wrap. The seek also
  // clears the end-of-file mark, so reading can go on after a block or line that reached the end.
  std::fseek(stream, -static_cast<long>(count), SEEK_CUR);
}

/// A device or a pipe may never end, so only regular files are read.
FileStream OpenRegularFile(const std::string& path, const std::string& mode) {
  return GetFileStatus(path).value_or(FileStatus()).is_regular ? OpenFile(path, mode) : nullptr;
}

/// Opens existing files only, whatever the mode.
ValuePtr FileOpen(FunctionArgs& args) {
  ExpectTexts(args, 2);
  const std::string& mode = OneText(args, 1);
  Require(!mode.empty(), "File not specified");
  // While IsInputUntrusted() holds, the mode must begin with 'r' and have no '+': "r" and "rb"
  // pass, "r+", "w" and "a" do not. This comes before the path is looked up.
  if (IsInputUntrusted() && (mode[0] != 'r' || Contains(mode, "+"))) FailArgument(1, "a read mode");
  const std::optional<std::string> path = FindIncludeFile(OneText(args, 0));
  FileStream stream = path ? OpenRegularFile(*path, mode) : nullptr;
  Require(stream != nullptr, "File not found");

  // Counts successful opens and never goes back, so the text of a closed handle does not come to
  // mean a later file. The first handle is 0000000000000001 and the tenth ends in A, not 10.
  static std::uint64_t opened = 0;
  const std::string handle = Printf("%016X", ++opened);
  FileHandleTable()[handle] = std::move(stream);
  return MakeString(handle);
}

ValuePtr FileClose(FunctionArgs& args) {
  ExpectTexts(args, 1);
  // Erasing the entry is all the closing there is, as the stream is owned by it. A second close of
  // the same handle finds nothing and fails.
  Require(FileHandleTable().erase(OneText(args, 0)) > 0, "Invalid file handle");
  return MakeString("");
}

/// The next match of a pattern within one block, after which the file then stands.
ValuePtr FileReadString(FunctionArgs& args) {
  ExpectTexts(args, 2);
  std::FILE* stream = OpenStream(args);
  std::string block(kSearchBlock, '\0');
  // Cut to what was really read, or the pattern could match the zero bytes left over near the end
  // of the file.
  block.resize(std::fread(block.data(), 1, block.size(), stream));
  const auto match = RegexPattern(OneText(args, 1)).Search(block);
  // Without a match the file stays after the block, so the next call searches the following one.
  // An empty result therefore does not mean that the end was reached.
  if (!match) return MakeString("");
  // Gives back what was read beyond the match. In a block of 100 bytes with a match of 5 at
  // position 10, it steps back 85 and the file stands at 15.
  StepBack(stream, block.size() - match->position - match->length);
  return MakeString(block.substr(match->position, match->length));
}

/// Moves to just after the next place where a line holds the text.
ValuePtr FileFindString(FunctionArgs& args) {
  ExpectTexts(args, 2);
  std::FILE* stream = OpenStream(args);
  const std::string& text = OneText(args, 1);
  for (std::string line; !(line = NextLine(stream)).empty();) {
    if (const std::size_t at = line.find(text); at != std::string::npos) {
      // For "abc def" and its line feed, 8 characters, finding "def" at 4 steps back 1, to just
      // before the line feed. An empty text is found at 0 of the next line, which leaves the
      // position as it was.
      StepBack(stream, line.size() - at - text.size());
      return MakeScalar(1);
    }
  }
  // By now every remaining line has been read, so the file stands at its end.
  return MakeScalar(0);
}

/// Line by line; an empty match does not count. -1 when the file cannot be read.
std::ptrdiff_t CountMatches(const std::string& path, const RegexPattern& pattern) {
  const FileStream stream = OpenRegularFile(path, "rb");
  if (!stream) return -1;
  std::ptrdiff_t count = 0;
  for (std::string line; !(line = NextLine(stream.get())).empty();) {
    for (std::size_t start = 0; const auto match = pattern.Search(line, start);) {
      count += match->length > 0;
      // Moves on by at least one character, or an empty match would be found at the same place for
      // ever. On "baa" the pattern a* matches nothing at 0, then "aa" at 1, and counts once.
      start = match->position + std::max<std::size_t>(match->length, 1);
    }
  }
  return count;
}

/// A drive or a root stays joined to the first name.
std::vector<std::string> SplitPathComponents(std::string_view path) {
  // Starts with one empty component so that back() is valid from the first character on.
  std::vector<std::string> components(1);
  if (path.size() > 1 && IsLetter(path[0]) && path[1] == ':') {
    // Takes the drive along with a separator after it: "C:/a/b" splits into "C:/a" and "b", and
    // "C:a" stays whole.
    components[0] = path.substr(0, path.size() > 2 && IsPathSeparator(path[2]) ? 3 : 2);
    path.remove_prefix(components[0].size());
  } else if (path.size() > 1 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
    // Drops one of two leading separators. The other is then joined to the first name, as in
    // "/server" and "share".
    path.remove_prefix(1);
  }
  for (char c : path) {
    // A separator ends a component only if that has text already. At the start of "/usr/lib" it is
    // kept instead, giving "/usr" and "lib".
    if (IsPathSeparator(c) && !components.back().empty()) {
      components.emplace_back();
    } else {
      components.back() += c;
    }
  }
  // Left empty by a trailing separator, or by an empty path, which gives no components at all.
  if (components.back().empty()) components.pop_back();
  return components;
}

ValuePtr PathQuery(const std::string& path, std::string_view query) {
  if (query == "dirname" || query == "rootname") {
    std::string name = query == "dirname" ? GetDirName(path) : GetBaseNameNoExt(path);
    return name.empty() ? MakeScalar(-1) : MakeString(std::move(name));
  }
  constexpr std::string_view kFromTheEnd[] = {"filename", "dir1", "dir2", "dir3"};
  // The place in the list is also the distance from the last component, so the order of the names
  // matters. For "/usr/lib/x.txt", "filename" gives "x.txt", "dir1" gives "lib", "dir2" gives
  // "/usr", and "dir3" gives an empty text. An unknown query yields 4 and is refused.
  const std::size_t back = std::ranges::find(kFromTheEnd, query) - kFromTheEnd;
  Require(back < std::size(kFromTheEnd), "Invalid query type");
  const std::vector<std::string> components = SplitPathComponents(path);
  return MakeString(back < components.size() ? components.rbegin()[back] : "");
}

/// -1 for a file that does not exist, whatever the query.
ValuePtr FileInfo(FunctionArgs& args) {
  ExpectCount(args, 2, kUnlimited);
  const std::string path = path_to_forward_slashes(OneText(args, 0));
  const std::string query = ToLower(OneText(args, 1));
  const std::optional<FileStatus> status = GetFileStatus(path);
  if (!status) return MakeScalar(-1);
  if (query == "size") return MakeCount(status->size);
  if (query == "modified") return MakeCount(status->modified_seconds);
  if (query == "created") return MakeCount(status->changed_seconds);
  if (query == "accessed") return MakeCount(status->accessed_seconds);
  // The remaining queries work on the path as it was written, not on the copy with forward
  // slashes.
  if (query != "contains") return PathQuery(OneText(args, 0), query);
  // Only "contains" needs the third argument, the pattern, so it is asked for this late.
  ExpectCount(args, 3, kUnlimited);
  return MakeCount(CountMatches(path, RegexPattern(OneText(args, 2))));
}

ValuePtr FileExists(FunctionArgs& args) {
  // Must come first, as TextArgument does not check the index.
  ExpectCount(args, 1);
  const std::string& path = TextArgument(args, 0, "String expected in FILEEXISTS function");
  return MakeScalar(PathExists(path_to_forward_slashes(path)));
}

ValuePtr GetCwd(FunctionArgs&) { return MakeString(get_current_dir()); }

ValuePtr AddFilePath(FunctionArgs& args) {
  ExpectTexts(args, 1);
  // Nothing looks for duplicates, so a directory added twice is listed twice.
  TemplateIncludePath().push_back(OneText(args, 0));
  return MakeString("");
}

ValuePtr RemoveFilePath(FunctionArgs& args) {
  ExpectTexts(args, 1);
  std::vector<std::string>& directories = TemplateIncludePath();
  const auto found = std::ranges::find(directories, OneText(args, 0));
  // Removes the first equal entry only, comparing the exact text. A directory that is not listed
  // is no error.
  if (found != directories.end()) directories.erase(found);
  return MakeString("");
}

ValuePtr Rebase(FunctionArgs& args, std::string_view name,
                std::string (*rebase)(std::string_view, std::string_view)) {
  // The count is checked here with a message that names the function, and before TextArgument
  // reads either index.
  Require(args.size() == 2, Printf("Invalid number of arguments in %s function", name));
  const std::string not_text = Printf("String expected in %s function", name);
  std::string& base = TextArgument(args, 0, not_text);
  // Written over the first argument's own text, which is then returned. If that argument is a
  // list, its other texts stay as they were.
  base = rebase(base, TextArgument(args, 1, not_text));
  return args.Take(0);
}

ValuePtr AbsToRelative(FunctionArgs& args) {
  // A call without arguments returns a null value, where RelativeToAbs fails on the count.
  return args.size() == 0 ? nullptr : Rebase(args, "ABSTORELATIVE", AbsoluteToRelativePath);
}

ValuePtr RelativeToAbs(FunctionArgs& args) {
  return Rebase(args, "RELATIVETOABS", RelativeToAbsolutePath);
}

constexpr BuiltinSpec kFunctions[] = {
    {"abstorelative", AbsToRelative, 2},
    {"addfilepath", AddFilePath, 1},
    {"fileclose", FileClose, 1},
    {"fileexists", FileExists, 1},
    {"filefindstring", FileFindString, 2},
    {"fileinfo", FileInfo, 2},
    {"fileopen", FileOpen, 2},
    {"filereadstring", FileReadString, 2},
    {"getcwd", GetCwd, 0},
    {"relativetoabs", RelativeToAbs, 2},
    {"removefilepath", RemoveFilePath, 1},
};

}  // namespace

void RegisterFiles() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
