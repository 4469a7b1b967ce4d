/*
 * Turns a profile name into a solver code and a chain of version directories, and finds
 * configuration files along such a chain. One table of chains serves the whole process:
 * BuildProfileVersionChains adds to it and ResolveProfileVersion searches it, so extra chains must
 * be added before a profile that needs them is resolved. ConfigSearchPath remembers which
 * directories hold a folder and what a version's directory lists, so a folder that appears on disk
 * after it was asked for goes unnoticed by that object.
 */
#include "descriptor/kernel/profiles.hpp"

#include <algorithm>
#include <utility>

#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kNastranSolverCode = 1;
constexpr int kAbaqusSolverCode = 2;
constexpr int kExodusSolverCode = 42;
/// The last built-in code; those above it are found by scanning directories.
constexpr int kEngineeringSolverCode = 100;

// A function-local static is built at the first call, so the table is ready even for code that
// runs while globals are being initialised.
VersionChains& ProcessChains() {
  static VersionChains chains = {
      {kNastranSolverCode, "NastranMSC:common_nas_qx:NastranNX:common_nas_qx"},
      {kAbaqusSolverCode,
       "abaqus/standard.3d:abaqus/abaqus_common:abaqus/standard.2d:abaqus/abaqus_common:"
       "abaqus/explicit:abaqus/abaqus_common"},
      {8, "ansys"},
      {kDynaSolverCode,
       "Keyword971_R16.0:Keyword971_R15.0:Keyword971_R14.1:Keyword971_R14.0:Keyword971_R13.1:"
       "Keyword971_R13.0:Keyword971_R12.0:Keyword971_R11.2:Keyword971_R11.1:Keyword971_R11.0:"
       "Keyword971_R10.1:Keyword971_R9.3:Keyword971_R9.0:Keyword971_R8.0:Keyword971_R7.1:"
       "Keyword971_R6.1:Keyword971"},
      {12, "tensorfold:common_nas_qx"},
      {18, "pam2g2016:pam2g2015:pam2g2014:pam2g2013:pam2g2012:pam2g2011:pam2g2010"},
      {kBlockSolverCode,
       "quarion2612:quarion2026:quarion2025:quarion2024:quarion2023:quarion2022:quarion2021:"
       "quarion2020:quarion2019:quarion2018:quarion2017:quarion140:quarion130:quarion120:"
       "quarion110:quarion100:quarion90:quarion51:quarion44:quarion42:quarion41"},
      {30, "advc"},
      {kExodusSolverCode, "exodus/sierra_sd"},
      {kEngineeringSolverCode, "EnggKernel"},
  };
  return chains;
}

// Some chains mix formats with shared directories, so cutting them at the match would bring in
// other formats. Their result is put together anew: "standard.2d" gives
// "abaqus/standard.2d:abaqus/abaqus_common".
std::string ChainOfProfile(int solver_code, const std::string& chain, std::size_t match,
                           const std::string& profile, std::string_view sub_directory) {
  switch (solver_code) {
    case kNastranSolverCode:
      return profile + ":common_nas_qx";
    case kAbaqusSolverCode:
      return "abaqus/" + profile + ":abaqus/abaqus_common";
    case kExodusSolverCode:
      return "exodus/" + profile + ":exodus/sierra_sd";
    case kEngineeringSolverCode:
      return chain.substr(match).append(sub_directory.empty() ? "" : "/").append(sub_directory);
    default:
      // Below 100 the chain is cut at the match: "quarion44" gives
      // "quarion44:quarion42:quarion41". Above 100 it stays whole, wherever the name was found.
      return solver_code < kEngineeringSolverCode ? chain.substr(match) : chain;
  }
}

}  // namespace

VersionChains BuildProfileVersionChains(const VersionChains& extra) {
  // A code that is already in the table keeps its chain, since insert does not overwrite.
  ProcessChains().insert(extra.begin(), extra.end());
  return ProcessChains();
}

std::optional<ProfileVersion> ResolveProfileVersion(std::string_view sub_directory,
                                                    std::string_view profile_name) {
  // Codes are tried in ascending order and the first chain with the name wins: "common_nas_qx"
  // occurs under 1 and 12 and resolves to 1.
  for (const auto& [code, chain] : ProcessChains()) {
    const std::size_t match = chain.find(profile_name);
    if (match == std::string::npos) continue;
    return ProfileVersion{
        ChainOfProfile(code, chain, match, std::string(profile_name), sub_directory), code};
  }
  return std::nullopt;
}

ConfigSearchPath::ConfigSearchPath(std::vector<std::string> roots, std::string_view version_chain)
    : roots_(std::move(roots)) {
  kdSplitString(version_chain, versions_, ":");
}

std::string ConfigSearchPath::find(std::string_view file) {
  // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the folder is empty.
  const std::string_view folder = file.substr(0, file.rfind('/') + 1);
  for (std::string path : directoriesHolding(folder)) {
    if (PathExists(path.append(file))) return path;
  }
  return {};
}

std::string ConfigSearchPath::findInRoot(std::string_view file, std::size_t root) const {
  // Probes the disk anew for each version, without the remembered directories. A root index out of
  // range throws from at().
  for (const std::string& version : versions_) {
    std::string path = roots_.at(root) + "/" + version + "/";
    if (PathExists(path.append(file))) return path;
  }
  return {};
}

// Few versions have a given folder, so this spares most probes for the files in it.
const std::vector<std::string>& ConfigSearchPath::directoriesHolding(std::string_view folder) {
  const auto [entry, is_new] = holders_of_folder_.try_emplace(std::string(folder));
  if (is_new) {
    // Versions form the outer loop because the order of this list decides which file find()
    // returns: a newer version in a later root beats an older one in an earlier root.
    for (const std::string& version : versions_) {
      for (const std::string& root : roots_) {
        std::string directory = root + "/" + version + "/";
        if (mayHold(directory, entry->first) && IsDirectory(directory + entry->first)) {
          entry->second.push_back(std::move(directory));
        }
      }
    }
  }
  return entry->second;
}

// A profile asks each of some twenty versions for each of some thirty folders, and most versions
// lack most folders, or are not there at all: one look at each version's names spares those
// probes. Where the names cannot tell, as of a directory that cannot be read, the probe does.
bool ConfigSearchPath::mayHold(const std::string& directory, std::string_view folder) {
  const std::string_view first = folder.substr(0, folder.find('/'));
  if (first.empty() || first == "." || first == "..") return true;
  const auto [entry, is_new] = names_in_directory_.try_emplace(directory);
  DirectoryNames& names = entry->second;
  if (is_new) {
    names.names = ListDirectory(directory);
    names.is_missing = names.names.empty() && !IsDirectory(directory);
  }
  if (names.is_missing) return false;
  return names.names.empty() || std::ranges::binary_search(names.names, first);
}

}  // namespace quarion
