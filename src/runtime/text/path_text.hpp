#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Paths as text; nothing here looks at the disk. Decks and templates come from every system, so
// both the slash and the backslash separate.

namespace quarion {

constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

/// A path split into directory tokens and a final name, with "." and ".." worked out. Separators
/// are tokens too, and keep the character that was written.
class PathParts {
 public:
  PathParts(std::string_view path, bool with_final_name);

  /// Applies one piece and the separator after it (empty for none).
  void PushPathComponent(std::string_view piece, std::string_view separator);

  /// Applies the directories of `path`, and returns what follows its last separator.
  std::string_view PushDirectories(std::string_view path);

  std::string Directory() const;

  std::vector<std::string> components;
  std::string finalName;
  std::string lastSeparator;

 private:
  int climbable_ = 0;
};

/// The text before the last separator; empty when there is none.
std::string GetDirectoryPart(std::string_view path);

/// The text after the last separator; the whole path when there is none.
std::string GetFileNamePart(std::string_view path);

/// `name` in the directory of `file_path`.
std::string JoinToFileDirectory(std::string_view file_path, std::string_view name);

/// `relative` as seen from the directory of the file `base`.
std::string ResolveRelativePath(std::string_view base, std::string_view relative);

std::string NormalizeDirectoryPath(std::string_view path, bool with_separator);

/// The form in which a path is handed to the system: every backslash a slash.
std::string path_to_forward_slashes(std::string_view path);

/// Everything before the last separator, with forward slashes; "./" when there is none.
std::string GetDirName(std::string_view path);

/// The file name without its last extension.
std::string GetBaseNameNoExt(std::string_view path);

/// Without final white space and slashes; the first character always stays.
std::string_view TrimPathEnd(std::string_view path);

/// `path` as seen from the directory `base`; `path` itself when they share no root.
std::string AbsoluteToRelativePath(std::string_view base, std::string_view path);

/// `relative` joined onto the directory `base`, with "." and ".." worked out; ".." never climbs
/// above a root or a drive. An absolute `relative` is given back as it is.
std::string RelativeToAbsolutePath(std::string_view base, std::string_view relative);

// These four ignore case, so they must not decide whether two names are the same Linux file.
bool PathCharsEqual(char a, char b);
std::string NormalizePathForCompare(std::string_view path);
int ComparePaths(std::string_view a, std::string_view b);
int ComparePathsN(std::string_view a, std::string_view b, std::size_t count);

}  // namespace quarion
