#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarion {

inline constexpr int kDynaSolverCode = 9;
inline constexpr int kBlockSolverCode = 20;

/// Where the descriptors and the messages lie below an installation root.
inline constexpr char kInstalledConfigDirectory[] = "/templates/xk_descriptor/config/CFG";
inline constexpr char kInstalledMessageDirectory[] = "/templates/xk_descriptor/messages";

/// Solver code to version chain: directory names, newest first, joined by ':'.
using VersionChains = std::map<int, std::string>;

/// The chains of the process, after adding those of `extra` whose codes are new.
VersionChains BuildProfileVersionChains(const VersionChains& extra = {});

struct ProfileVersion {
  std::string chain;
  int solver_code = 0;
};

/// The versions that a profile such as "quarion2024" reads from: its own and all older ones. The
/// name is sought as a substring, so "Keyword971" selects the whole chain of that format.
std::optional<ProfileVersion> ResolveProfileVersion(std::string_view sub_directory,
                                                    std::string_view profile_name);

/// Finds configuration files. A newer version wins over an older one, and within a version an
/// earlier root over a later one.
class ConfigSearchPath {
 public:
  ConfigSearchPath() = default;
  ConfigSearchPath(std::vector<std::string> roots, std::string_view version_chain);

  const std::vector<std::string>& roots() const { return roots_; }
  const std::vector<std::string>& versions() const { return versions_; }

  /// The path of the file; empty when there is none.
  std::string find(std::string_view file);
  std::string findInRoot(std::string_view file, std::size_t root) const;

 private:
  const std::vector<std::string>& directoriesHolding(std::string_view folder);
  /// False only where the version's directory lacks the folder's first name, or is not there.
  bool mayHold(const std::string& directory, std::string_view folder);

  /// The names in a version's directory, sorted, as listed once.
  struct DirectoryNames {
    std::vector<std::string> names;
    bool is_missing = false;
  };

  std::vector<std::string> roots_;
  std::vector<std::string> versions_;
  std::map<std::string, std::vector<std::string>, std::less<>> holders_of_folder_;
  std::map<std::string, DirectoryNames, std::less<>> names_in_directory_;
};

}  // namespace quarion
