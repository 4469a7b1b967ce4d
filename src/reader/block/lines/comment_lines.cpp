/*
 * Sorts a line that begins with '#' or '$' into a kind by its text alone, which the deck reader
 * uses to decide whether to follow, gather, hand out or drop it. The tests run from specific to
 * general and the first match wins, so their order is part of the result. The only state is the
 * version record, which fills up over successive header comments.
 */
#include "reader/block/lines/comment_lines.hpp"

#include <algorithm>

#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

struct MarkerLine {
  std::string_view beginning;
  CommentKind kind;
};

// Compared as exact prefixes, letter case included. These come before the broader rules:
// "#TQPLOTELM" would otherwise count as a preprocessor marker, and "##BEGIN_USER_COMMENTS" as a
// header comment.
constexpr MarkerLine kMarkerLines[] = {
    {"#QUARION STARTER", CommentKind::kStarterHeader},
    {"##BEGIN_USER_COMMENTS", CommentKind::kUserCommentsBegin},
    {"##END_USER_COMMENTS", CommentKind::kUserCommentsEnd},
    {"## TQ_FOOTER_COMMENTS - BEGIN", CommentKind::kFooterBegin},
    {"## TQ_FOOTER_COMMENTS - END", CommentKind::kFooterEnd},
    {"##TQ PLOT ELEMS", CommentKind::kPlotElementsHeader},
    {"#TQPLOTELM", CommentKind::kPlotElement},
};

// A numbered heading whose title is not listed here stays plain, so the deck reader gathers it
// with the comments for the next keyword.
constexpr std::string_view kSectionTitles[] = {
    "PARAMETER",
    "CONTROL CARDS",
    "DAMPING",
    "INITIAL STATES",
    "MATERIALS",
    "NODES",
    "BOUNDARY CONDITIONS",
    "SKEWS & FRAMES",
    "PARTS",
    "LOCAL_UNIT_SYSTEM",
    "SUBSETS",
    "GEOMETRICAL SETS",
    "Rigid Element",
    "FUNCTIONS",
    "CONCENTRATED LOADS",
    "PRESSURE LOADS",
    "PRETENSION LOADS",
    "INITIAL VELOCITIES",
    "ACCELEROMETERS",
    "SENSORS",
    "GRAVITIES",
    "INTERFACES",
    "FRICTIONS",
    "RIGID WALLS",
    "RIGID BODIES",
    "MERGE",
    "RIGID LINKS",
    "ADDED MASSES",
    "IMPOSED VELOCITIES",
    "IMPOSED DISPLACEMENTS",
    "SECTIONS",
    "CYLINDRICAL JOINTS",
    "MADYMO LINKS",
    "MADYMO EXFEM",
    "TRANSFORMATIONS",
    "CNODES",
    "MONITORED VOLUMES",
    "IMPOSED BODY VELOCITIES",
    "IMPACC",
    "IMPOSED ACCELERATIONS",
    "MULTI-POINT CONSTRAINTS",
    "GEAR JOINTS",
    "ACTIVATIONS",
    "EIGEN MODES",
    "RANDOM NOISE FACTOR",
    "FLEXIBLE BODIES",
    "ELEMENTARY BOUNDARY CONDITIONS",
    "SPH BOUNDARY CONDITIONS",
    "SPH RESERVE",
    "SPH INLETS/OUTLETS",
    "POINT DETONATORS",
    "LINE DETONATORS",
    "PLAN DETONATORS",
    "DETONATING CORD",
    "WAVE SHAPERS",
    "LASER IMPATS",
    "SHAPED CHARGES",
    "PENETRATIONS",
    "IMPTEMP",
    "INITEMP",
    "RBE3",
    "CONVEC",
    "INICONT",
    "ADMESH SET",
    "ADMESH STATE",
    "GAUGE",
    "CLUSTER",
    "INIVOL",
    "INICRACK",
    "SUBDOMAIN",
    "RADIATION",
    "IMPFLUX",
    "INIGRAV",
    "LOAD_VELOCITY_FIELD",
    "BEM",
    "DRAPE",
    "PLY",
    "STACK",
    "FUNC_2D",
    "QUAD GROUPS",
    "TRIA GROUPS",
    "SOLID GROUPS",
    "4 NODE SHELL GROUPS",
    "3 NODE SHELL GROUPS",
    "BEAM GROUPS",
    "SPRING GROUPS",
    "TRUSS GROUPS",
    "NODE GROUPS",
    "SURFACES",
    "LINES",
    "GRPART",
    "TIME HISTORIES",
    "EREF",
    "UNSUPPORTED CARD",
};

/// What follows the first `separator` that is not the first character; else the whole text.
std::string_view After(std::string_view text, char separator) {
  // Without a separator, find gives npos, and npos + 1 wraps to 0, which keeps the whole text.
  return text.substr(text.find(separator, 1) + 1);
}

std::optional<int> TemplateVersionOf(std::string_view line) {
  constexpr std::string_view kTag = "SA1-";
  if (const std::size_t tag = line.find(kTag); tag != line.npos) {
    return LeadingInt(line.substr(tag + kTag.size()));
  }
  // Without the tag, the third piece between dots counts: "a.b.17" gives 17, while "a.b" has two
  // pieces and leaves the version unknown.
  const std::vector<std::string_view> pieces = Split(line, '.');
  return pieces.size() < 3 ? std::nullopt : std::optional(LeadingInt(pieces[2]));
}

}  // namespace

CommentKind ClassifyCommentLine(std::string_view line) {
  if (StartsWithIgnoringCase(line, "#include")) return CommentKind::kInclude;
  if (StartsWithIgnoringCase(line, "#enddata")) return CommentKind::kEndData;
  for (const MarkerLine& marker : kMarkerLines) {
    if (line.starts_with(marker.beginning)) return marker.kind;
  }
  if (Contains(line, "##<Vexlor_") || Contains(line, "CONNECTORS_XML_INFO_START") ||
      Contains(line, "IDRULES_XML_INFO_START")) {
    return CommentKind::kStructuredBlock;
  }
  if (Contains(line, "$$INCLUDE_XML_INFO_START")) return CommentKind::kIncludeInformation;
  // The slices skip the first character, so "##TQ" and "##ZW" lines are markers too. The "##" test
  // below would take them for header comments.
  if (line.starts_with("#TQ") || Slice(line, 1, 3) == "#TQ" || Slice(line, 1, 3) == "#ZW") {
    return CommentKind::kPreprocessorMarker;
  }
  if (line.starts_with("##") && !line.starts_with("###")) return CommentKind::kHeaderComment;
  if (line.starts_with("#---1----|") || IsSectionHeaderComment(line)) {
    return CommentKind::kDecoration;
  }
  return CommentKind::kPlain;
}

bool IsSectionHeaderComment(std::string_view line) {
  // The number fills two columns, its last digit at index 4: "#-  3." and "#- 12." pass, but "#-
  // 3." has its dot there and fails. The size test keeps the index within the line.
  return line.starts_with("#- ") && line.size() > 4 && IsDigit(line[4]) &&
         std::ranges::any_of(kSectionTitles, [line](auto title) { return Contains(line, title); });
}

void DeckHeaderVersions::ParseDeckHeaderVersions(std::string_view line) {
  constexpr std::string_view kProduct = "Tessaloom Version";
  // Once major is nonzero, later product lines change nothing. Text " :14.2" behind the product
  // name gives major 14 and minor 2.
  if (const std::size_t product = line.find(kProduct); major == 0 && product != line.npos) {
    const std::string_view version = After(line.substr(product + kProduct.size()), ':');
    major = LeadingInt(version);
    minor = LeadingInt(After(version, '.'));
  }
  // Tested after the product, so one line can give both versions. A template line met while major
  // is still 0 is passed over.
  if (major != 0 && !template_version && Contains(line, "Template Version")) {
    template_version = TemplateVersionOf(line);
  }
}

}  // namespace quarion
