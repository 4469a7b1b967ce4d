#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdi/views/type_mapper.hpp"

// Giving entity types to the keywords of a format: its own few, and those of a data hierarchy.
namespace quarion {
class CFGKernel;
}

namespace quarion::sdi {

/// What a format fixes itself.
struct FormatKeywords {
  struct Element {
    std::string_view keyword;
    EntityType type;
    uint32_t id_pool = 0;
  };
  struct Fixed {
    std::string_view keyword;
    uint32_t kernel_type;
  };

  std::string_view prefix;
  char separator;
  /// The last of an id pool stands for it.
  std::span<const Element> elements;
  /// Each is the only keyword of its kernel type; with an empty one the type has none.
  std::span<const Fixed> unique;
  /// The first groups, one for each run of a kernel type.
  std::span<const Fixed> grouped;
};

/// A keyword as a hierarchy names it. That of a sub-object is three words: itself, its parent, and
/// the parent's attribute that holds it.
struct KeywordEntry {
  std::string keyword;
  uint32_t kernel_type = 0;
  uint32_t id_pool = 0;
  /// The keyword's other names, by which a deck may call it too. Only `keyword` stands for the
  /// type; the others keep the stems of other kinds from taking their entities.
  std::vector<std::string> other_names = {};
};

/// The names of the families, and of the keywords outside families. None without a kernel.
std::vector<KeywordEntry> CollectHierarchyKeywords(const CFGKernel* kernel);

/// Keywords that share a stem, a kernel type and an id pool merge into the stem. A kernel type that
/// is then left with one keyword is its entity type; one with several gets a group of new types.
TypeMapping BuildTypeMapping(const FormatKeywords& format, std::vector<KeywordEntry> entries);

/// By entity type: the other types of its group that draw their ids from the same pool, ascending.
std::vector<std::vector<EntityType>> FindPoolSharingTypes(const SDITypeMapper& mapper);

/// The whole mapping as text for people.
std::string DumpTypeMapping(const SDITypeMapper& mapper);

/// The setting that names the file into which every mapping that is built is dumped, replacing
/// what the file held. Unset or empty, none is; a file that cannot be written is passed over.
inline constexpr std::string_view kTypeMappingDumpVariable = "QRN_TYPE_MAPPING_FILE";

/// Sets the dump file in place of the setting; an empty path dumps nothing, and none goes back to
/// the setting.
void SetTypeMappingDumpPath(std::optional<std::string> path);

}  // namespace quarion::sdi
