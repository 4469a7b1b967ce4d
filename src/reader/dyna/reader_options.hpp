#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reader/dyna/includes/sub_model.hpp"

namespace quarion {

/// Rewrites the start of include paths that were written on another system.
struct DynaDriveMapping {
  std::string deck_path;
  std::string local_path;
};

/// What the reader options file says. The defaults are those of a read without one.
struct DynaReaderOptions {
  bool SkipsType(int type_code) const { return std::ranges::count(skipped_types, type_code) != 0; }

  /// The release times ten plus the minor release.
  int deck_version = 150;
  bool skip_include_stamp = true;
  bool assembly_on_includes = false;
  bool check_unsupported_fields_lines = false;
  /// The entity types whose keywords are passed over.
  std::vector<int> skipped_types;
  /// The words by which unclassified keywords are passed over.
  std::set<std::string, std::less<>> skip_tokens;
  /// In the order in which they are tried.
  std::vector<DynaDriveMapping> drive_mappings;
  /// The kind that the first include takes; the stamped kinds mean the deck itself.
  std::optional<DynaIncludeKind> preset_include_kind;
};

/// The options among the words of a line. Throws for a version word without a number.
DynaReaderOptions ParseDynaReaderOptions(std::string_view line);

/// The options in the first line of the file that the host names; the defaults without one.
DynaReaderOptions ReadDynaReaderOptions();

}  // namespace quarion
