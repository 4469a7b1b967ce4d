#include "reader/dyna/reader_options.hpp"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "descriptor/model/type_map.hpp"
#include "reader/cards/input_file.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kContactSurfaces = 49;

enum class Effect {
  kNone,
  kVersion,
  kVersionOfWord,
  kSkipType,
  kSkipToken,
  kIncludeKind,
  kAssemblyOnIncludes,
  kCheckUnsupported,
  kDriveMappings,
};

struct Option {
  std::string_view name;
  Effect effect = Effect::kNone;
  int number = 0;
  std::string_view token = {};
};

constexpr Option Preset(std::string_view name, DynaIncludeKind kind) {
  return {name, Effect::kIncludeKind, static_cast<int>(kind)};
}

/// A word is taken by the first name that occurs anywhere in it.
constexpr Option kOptions[] = {
    {"Keyword971_R13.0", Effect::kVersion, 131},
    {"Keyword971_R13.1", Effect::kVersion, 131},
    {"Keyword971_R11.2", Effect::kVersion, 112},
    {"Keyword971_R11.1", Effect::kVersion, 112},
    {"Keyword971_R11.0", Effect::kVersion, 112},
    {"Keyword971_R9.0", Effect::kVersion, 93},
    {"Keyword971_R9.3", Effect::kVersion, 93},
    {"Keyword971_R7.0", Effect::kVersion, 71},
    {"Keyword971_R7.1", Effect::kVersion, 71},
    {"Keyword971_", Effect::kVersionOfWord},
    {"Keyword971", Effect::kVersion, 51},
    {"BOM_SKIP"},
    {"BOM_PARTS_SKIP"},
    {"BOM_SUBSYSTEMS_SKIP"},
    {"ALEREFERENCESYSTEMNODES_SKIP", Effect::kSkipType, 138},
    {"EXTRANODES_SKIP", Effect::kSkipType, 111},
    {"NODES_SKIP", Effect::kSkipType, 1},
    {"SOLVERMASSES_SKIP", Effect::kSkipType, 192},
    {"STATEEQUATIONS_SKIP", Effect::kSkipType, 79},
    {"ELEMS_SKIP", Effect::kSkipType, 2},
    {"COMPONENTS_SKIP", Effect::kSkipType, 3},
    {"PROPERTIES_SKIP", Effect::kSkipType, 11},
    {"MATERIALS_SKIP", Effect::kSkipType, 16},
    {"ALEREFERENCESYSTEMGROUPS_SKIP", Effect::kSkipType, 137},
    {"TERMINATIONS_SKIP", Effect::kSkipType, 205},
    {"GROUPS_SKIP", Effect::kSkipType, 12},
    {"CONTACTSURFS_SKIP", Effect::kSkipType, 49},
    {"ALEREFERENCESYSTEMCURVES_SKIP", Effect::kSkipType, 136},
    {"CURVES_SKIP", Effect::kSkipType, 14},
    {"LOADSTEPS_SKIP", Effect::kSkipType, 24},
    {"OUTPUTBLOCKS_SKIP", Effect::kSkipType, 23},
    {"LOADCOLS_SKIP", Effect::kSkipType, 8},
    {"LOADS_SKIP", Effect::kSkipType, 6},
    {"PLOTS_SKIP", Effect::kSkipType, 13},
    {"TAGS_SKIP", Effect::kSkipType, 45},
    {"SETS_SKIP", Effect::kSkipType, 10},
    {"SYSTEMS_SKIP", Effect::kSkipType, 7},
    {"SYSTCOLS_SKIP", Effect::kSkipType, 9},
    {"ASSEMS_SKIP", Effect::kSkipType, 17},
    {"CONTROLCARDS_SKIP", Effect::kSkipType, 22},
    {"VECTORS_SKIP", Effect::kSkipType, 20},
    {"BLOCKS_SKIP", Effect::kSkipType, 15},
    {"CONTROLVOLS_SKIP", Effect::kSkipType, 40},
    {"CROSSSECTIONS_SKIP", Effect::kSkipType, 80},
    {"CONSTRAINEDRIGIDBODY_SKIP", Effect::kSkipType, 122},
    {"ACCELEROMETERS_SKIP", Effect::kSkipType, 123},
    {"RIGIDWALLS_SKIP", Effect::kSkipType, 73},
    {"HOURGLASS_SKIP", Effect::kSkipType, 82},
    {"PRETENSIONERS_SKIP", Effect::kSkipType, 89},
    {"RETRACTORS_SKIP", Effect::kSkipType, 88},
    {"SLIPRINGS_SKIP", Effect::kSkipType, 87},
    {"SENSORS_SKIP", Effect::kSkipType, 29},
    {"ALESMOOTHINGS_SKIP", Effect::kSkipType, 140},
    {"INTERFACELINKINGS_SKIP", Effect::kSkipType, 143},
    {"INTERFACECOMPONENT_SKIP", Effect::kSkipType, 142},
    {"ALETANKTESTS_SKIP", Effect::kSkipType, 141},
    {"ALEFSIPROJECTIONS_SKIP", Effect::kSkipType, 135},
    {"ALEREFERENCESYSTEMSWITCHES_SKIP", Effect::kSkipType, 139},
    {"POSITIONS_SKIP", Effect::kSkipType, 105},
    {"INTEGRATIONRULES_SKIP", Effect::kSkipType, 162},
    {"PERTURBATIONS_SKIP", Effect::kSkipType, 265},
    {"MATERIALBEHAVIORS_SKIP", Effect::kSkipType, 345},
    {"ELEMENTBEHAVIORS_SKIP", Effect::kSkipType, 276},
    {"READ_INITIAL_STRESS_SHELL"},
    {"READ_INITIAL_STRAIN_SHELL"},
    {"MAP_TITLE_NAME"},
    {"SKIP_INCLUDE_STAMP"},
    Preset("compensation_blank_before_springback", DynaIncludeKind::kBlankBeforeSpringback),
    Preset("compensation_blank_after_springback", DynaIncludeKind::kBlankAfterSpringback),
    Preset("compensation_desired_blank_shape", DynaIncludeKind::kDesiredBlankShape),
    Preset("compensation_compensated_shape", DynaIncludeKind::kCompensatedShape),
    Preset("compensation_current_tools", DynaIncludeKind::kCurrentTools),
    Preset("include_stamped_part_set", DynaIncludeKind::kStampedPartSet),
    Preset("include_stamped_part", DynaIncludeKind::kStampedPart),
    Preset("include", DynaIncludeKind::kPlain),
    {"ASSEMBLY_ON_INCLUDES", Effect::kAssemblyOnIncludes},
    {"XTRANODES_PID_NID_AND_CRB_PIDM_PIDS"},
    {"GENERATE_ELEMS_ID_PER_INCLUDE"},
    {"CHECK_UNSUPPORTED_FIELDS_LINES", Effect::kCheckUnsupported},
    {"SKIP_LINTAVO_MESSAGES"},
    {"IMPORT_TQASSEMBLY_AS_SOLVERASSEMBLY"},
    {"DAMPINGS_SKIP", Effect::kSkipToken, 0, "*DAMPING"},
    {"FRICTIONS_SKIP", Effect::kSkipToken, 0, "FRICTION"},
    {"COMMENTS_SKIP", Effect::kSkipToken, 0, "*COMMENT"},
    {"FREQUENCIES_SKIP", Effect::kSkipToken, 0, "*FREQUENCY"},
    {"INITIALGEOMETRIES_SKIP", Effect::kSkipType, 161},
    {"CONSTRAINTS_SKIP", Effect::kSkipType, 274},
    {"ANSA"},
    {"ENGINEERINGENTITIES"},
    {"[DRIVE_MAPPING", Effect::kDriveMappings},
};

/// "Keyword971_R12.0" gives 120.
int VersionOfWord(std::string_view word) {
  std::string digits(word.substr(word.find('R') + 1));
  if (digits.size() >= 2) {
    digits.erase(digits.size() - 2, 1);
    const LeadingNumber<std::int64_t> version = ReadLeadingInteger(digits);
    if (version && version.value == ClampToInt(version.value)) return ClampToInt(version.value);
  }
  throw std::runtime_error("The reader option " + std::string(word) + " names no version");
}

/// The pairs of "[DRIVE_MAPPING=deck path|local path|...]", which may hold blanks.
std::vector<DynaDriveMapping> ReadDriveMappings(std::string_view line) {
  constexpr std::string_view kMarker = "[DRIVE_MAPPING=";
  const std::size_t marker = line.find(kMarker);
  const std::size_t end = line.find(']', marker);
  if (end == line.npos) return {};
  const std::vector<std::string_view> pieces =
      Split(line.substr(0, end).substr(marker + kMarker.size()), '|');
  std::map<std::filesystem::path, std::string> ordered;
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    ordered.emplace(Trim(pieces[i]), Trim(pieces[i + 1]));
  }
  std::vector<DynaDriveMapping> mappings;
  for (const auto& [deck, local] : ordered) mappings.push_back({deck.string(), local});
  return mappings;
}

}  // namespace

DynaReaderOptions ParseDynaReaderOptions(std::string_view line) {
  DynaReaderOptions options;
  for (const std::string_view word : Split(line, ' ')) {
    const auto option = std::ranges::find_if(
        kOptions, [word](const Option& known) { return Contains(word, known.name); });
    if (option == std::end(kOptions)) continue;
    switch (option->effect) {
      case Effect::kNone:
        break;
      case Effect::kVersion:
        options.deck_version = option->number;
        break;
      case Effect::kVersionOfWord:
        options.deck_version = VersionOfWord(word);
        break;
      case Effect::kSkipType:
        options.skipped_types.push_back(option->number);
        break;
      case Effect::kSkipToken:
        options.skip_tokens.emplace(option->token);
        break;
      case Effect::kIncludeKind:
        if (options.preset_include_kind) break;
        options.preset_include_kind = static_cast<DynaIncludeKind>(option->number);
        break;
      case Effect::kAssemblyOnIncludes:
        options.assembly_on_includes = true;
        break;
      case Effect::kCheckUnsupported:
        options.check_unsupported_fields_lines = true;
        break;
      case Effect::kDriveMappings:
        options.drive_mappings = ReadDriveMappings(line);
        break;
    }
  }
  if (options.SkipsType(type_code::kSets) && !options.SkipsType(kContactSurfaces)) {
    options.skipped_types.push_back(kContactSurfaces);
  }
  return options;
}

DynaReaderOptions ReadDynaReaderOptions() {
  const std::optional<std::string>& path = GetReaderOptionsFileName();
  const std::unique_ptr<NOXInputFile> file = path ? NOXInputFile::Open(*path) : nullptr;
  return ParseDynaReaderOptions(file ? file->ReadLine().value_or("") : "");
}

}  // namespace quarion
