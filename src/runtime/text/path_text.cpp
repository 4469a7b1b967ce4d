/*
 * Splits, joins and compares paths in two ways. PathParts keeps a list of pieces and separators as
 * they were written, and the functions that join or normalize by it glue those tokens together
 * again. The conversions between absolute and relative paths first bring both texts to forward
 * slashes with Portable, and the helpers RootOf and WithoutDots count on that form. Comparison
 * goes through a lower-case copy with single slashes.
 */
#include "runtime/text/path_text.hpp"

#include <algorithm>
#include <vector>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::string_view kNetworkPrefix = "\\\\";
constexpr std::string_view kParent = "../";
constexpr std::size_t kNone = std::string_view::npos;

/// With forward slashes, except for the prefix of a network path.
std::string Portable(std::string_view path) {
  std::string result = path_to_forward_slashes(path);
  // The replacement above has made "//" of the prefix; putting the backslashes back keeps a
  // network path apart from one that begins with two slashes.
  if (path.starts_with(kNetworkPrefix)) result.replace(0, 2, kNetworkPrefix);
  return result;
}

bool IsAbsolute(std::string_view path) {
  return path.starts_with('/') || path.starts_with(kNetworkPrefix) ||
         (path.size() > 1 && IsLetter(path[0]) && path[1] == ':');
}

/// Whether both begin with the same root, drive or first directory.
bool ShareRoot(std::string_view base, std::string_view path) {
  if (base.empty() || path.empty() || !PathCharsEqual(base[0], path[0])) return false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsPathSeparator(path[i])) {
      // The first directory of `path` ends here, and it matches only if that of `base` ends here
      // too.
      if (i >= base.size() || IsPathSeparator(base[i])) return true;
    } else if (i >= base.size() || !PathCharsEqual(base[i], path[i])) {
      return false;
    }
  }
  return true;
}

/// The part of a path that ".." cannot climb above: a drive, a network server or the root; empty
/// for a relative path.
std::string_view RootOf(std::string_view path) {
  if (path.starts_with(kNetworkPrefix)) {
    // Only the forward slash is looked for, so the path has to come from Portable: "\\srv/a" has
    // the root "\\srv/".
    const std::size_t end = path.find('/', kNetworkPrefix.size());
    return end == kNone ? path : path.substr(0, end + 1);
  }
  if (path.size() > 1 && IsLetter(path[0]) && path[1] == ':') {
    return path.substr(0, path.size() > 2 && path[2] == '/' ? 3 : 2);
  }
  return path.starts_with('/') ? path.substr(0, 1) : std::string_view();
}

/// With forward slashes inside, "." and empty parts dropped and each ".." taking away the part
/// before it. Above the root ".." stays where it is; above a relative start it is kept.
std::string WithoutDots(std::string_view path) {
  const std::string_view root = RootOf(path);
  std::vector<std::string_view> parts;
  for (std::string_view rest = path.substr(root.size()); !rest.empty();) {
    const std::size_t end = std::min(rest.find('/'), rest.size());
    const std::string_view part = rest.substr(0, end);
    // The last part has no slash behind it, and the prefix removed must not be longer than the
    // text.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
    } else if (!parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (root.empty()) {
      parts.push_back(part);
    }
  }
  std::string result(root);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A root that ends in a slash needs no second one before the first part.
    if (i > 0 || (!result.empty() && result.back() != '/')) result += '/';
    result.append(parts[i]);
  }
  return result.empty() ? "." : result;
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

PathParts::PathParts(std::string_view path, bool with_final_name) {
  const std::string_view last = PushDirectories(path);
  if (with_final_name) {
    finalName = last;
  } else if (!last.empty()) {
    PushPathComponent(last, "");
  }
}

// Each separator closes one piece, so a doubled one passes an empty piece on. The view returned
// points into the caller's text.
std::string_view PathParts::PushDirectories(std::string_view path) {
  for (std::size_t at; (at = path.find_first_of(kSeparators)) != kNone;) {
    PushPathComponent(path.substr(0, at), path.substr(at, 1));
    path.remove_prefix(at + 1);
  }
  return path;
}

// `climbable_` counts the stored names that a ".." may still take away; "." , ".." and empty
// pieces do not count. Taking one away pops a separator first and then its piece, so a piece
// pushed without a separator must be the last one.
void PathParts::PushPathComponent(std::string_view piece, std::string_view separator) {
  // A leading "." is kept, so "./a" stays as written; a later one goes together with its
  // separator.
  if (piece == "." && !components.empty()) return;
  if (piece == ".." && climbable_ > 0) {
    // A doubled separator is no directory to climb out of.
    std::string removed;
    // In "a//.." the tokens are "a", "/", "" and "/": the first round removes the empty piece, the
    // second removes "a".
    while (removed.empty()) {
      components.pop_back();
      removed = std::move(components.back());
      components.pop_back();
    }
    --climbable_;
    return;
  }
  // An empty piece at the very start is not stored, so a leading slash is a separator token alone.
  if (!piece.empty() || !components.empty()) components.emplace_back(piece);
  if (!piece.empty() && piece != "." && piece != "..") ++climbable_;
  if (!separator.empty()) lastSeparator = components.emplace_back(separator);
}

std::string PathParts::Directory() const {
  std::string directory;
  for (const std::string& token : components) directory += token;
  return directory;
}

std::string GetDirectoryPart(std::string_view path) {
  const std::size_t last = path.find_last_of(kSeparators);
  // Without the test for kNone, a path with no separator would be returned whole.
  return std::string(path.substr(0, last == kNone ? 0 : last));
}

std::string GetFileNamePart(std::string_view path) {
  // With no separator, npos + 1 wraps to 0 and the whole path is taken.
  return std::string(path.substr(path.find_last_of(kSeparators) + 1));
}

std::string JoinToFileDirectory(std::string_view file_path, std::string_view name) {
  return PathParts(file_path, true).Directory().append(name);
}

// Pushes the directories of `relative` behind those of `base`: "a/b/f.k" and "../c/g.k" give
// "a/c/g.k". When `relative` ends in a separator or is empty, the file name of `base` is used.
std::string ResolveRelativePath(std::string_view base, std::string_view relative) {
  PathParts parts(base, true);
  const std::string_view name = parts.PushDirectories(relative);
  return parts.Directory().append(name.empty() ? parts.finalName : name);
}

std::string NormalizeDirectoryPath(std::string_view path, bool with_separator) {
  const PathParts parts(path, false);
  std::string directory = parts.Directory();
  if (directory.empty() || IsPathSeparator(directory.back()) == with_separator) return directory;
  // The added separator is of the kind last written in the path, a slash if there was none.
  if (with_separator) return directory + (parts.lastSeparator.empty() ? "/" : parts.lastSeparator);
  directory.pop_back();
  return directory;
}

std::string path_to_forward_slashes(std::string_view path) { return Replaced(path, "\\", "/"); }

std::string GetDirName(std::string_view path) {
  if (path.find_first_of(kSeparators) == kNone) return "./";
  return path_to_forward_slashes(GetDirectoryPart(path));
}

std::string GetBaseNameNoExt(std::string_view path) {
  const std::string name = GetFileNamePart(path);
  // Without a dot, rfind gives npos and the name stays whole; "a.b.c" gives "a.b".
  return name.substr(0, name.rfind('.'));
}

std::string_view TrimPathEnd(std::string_view path) {
  while (path.size() > 1 && (IsSpace(path.back()) || path.back() == '/')) path.remove_suffix(1);
  return path;
}

std::string AbsoluteToRelativePath(std::string_view base, std::string_view path) {
  // The copy into a string is needed, since TrimPathEnd returns a view of a temporary.
  const std::string from(TrimPathEnd(Portable(base)));
  const std::string to(TrimPathEnd(Portable(path)));
  if (!ShareRoot(from, to)) return std::string(path);
  // This base alone still ends in a slash, which the steps below do not expect.
  if (from == "/") return to.substr(1);

  const std::size_t stop = std::ranges::mismatch(from, to, PathCharsEqual).in1 - from.begin();
  if (stop == from.size() && stop < to.size() && IsPathSeparator(to[stop])) {
    return to.substr(stop + 1);
  }
  std::string result;
  // One climb leaves the directory where the texts part, and each separator behind that point adds
  // another. From "/a/bc" to "/a/bd/e" they part at 4, so there is one climb, and the search back
  // from 3 finds the slash at 2: "../bd/e".
  const auto climbs = 1 + std::count_if(from.begin() + stop, from.end(), IsPathSeparator);
  for (int i = 0; i < climbs; ++i) result += kParent;
  return result + to.substr(to.find_last_of(kSeparators, stop - 1) + 1);
}

std::string RelativeToAbsolutePath(std::string_view base, std::string_view relative) {
  const std::string given = Portable(relative);
  // An absolute path returns before WithoutDots, so its dots remain.
  if (IsAbsolute(given)) return given;
  std::string directory(TrimPathEnd(Portable(base)));
  if (directory.empty()) return given;
  return WithoutDots(directory.append("/").append(given));
}

bool PathCharsEqual(char a, char b) {
  return ToLower(a) == ToLower(b) || (IsPathSeparator(a) && IsPathSeparator(b));
}

std::string NormalizePathForCompare(std::string_view path) {
  std::string result;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = IsPathSeparator(path[i]) ? '/' : ToLower(path[i]);
    // Runs of separators shrink to one, but the second character is exempt, so "//a//b" becomes
    // "//a/b" and differs from "/a/b".
    if (c != '/' || i == 1 || !result.ends_with('/')) result += c;
  }
  return result;
}

int ComparePaths(std::string_view a, std::string_view b) { return ComparePathsN(a, b, kNone); }

int ComparePathsN(std::string_view a, std::string_view b, std::size_t count) {
  // `count` applies to the normalized texts, after doubled separators have gone.
  return Sign(NormalizePathForCompare(a).compare(0, count, NormalizePathForCompare(b), 0, count));
}

}  // namespace quarion
