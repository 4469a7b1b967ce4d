#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarion {

/// The keyword that named an include file.
enum class DynaIncludeKind {
  kPlain = 0,
  kTransform = 1,
  kBlankBeforeSpringback = 2,
  kBlankAfterSpringback = 3,
  kDesiredBlankShape = 4,
  kCompensatedShape = 5,
  kCurrentTools = 6,
  kStampedPart = 7,
  kStampedPartSet = 8,
};

/// The id offsets of an *INCLUDE_TRANSFORM.
struct DynaIdOffsets {
  /// The offset of the ids of an entity type. Equations of state move with the materials, as
  /// LS-DYNA's IDMOFF moves them; coordinate systems, vectors, boxes and transformations by
  /// IDDOFF, as every id that a *DEFINE_ keyword other than a curve, table or function gives.
  std::int32_t ForType(int type_code) const;
  /// The offset of the ids of a keyword of that type: an *EOS_ card that the configuration reads
  /// as a plain card, which carries its id as a field, moves as an equation of state, a *SET_ or
  /// *PART_ card as a set or a part, a nodal rigid body, a node set's constraint and a rivet as a
  /// part, and a *DEFINE_ keyword by IDFOFF or IDDOFF whatever type it is read as.
  std::int32_t ForKeyword(int type_code, std::string_view keyword) const;

  std::int32_t node = 0;
  std::int32_t element = 0;
  std::int32_t part = 0;
  std::int32_t material = 0;
  std::int32_t set = 0;
  std::int32_t function = 0;
  std::int32_t define = 0;
  std::int32_t other = 0;

  bool operator==(const DynaIdOffsets&) const = default;
};

struct DynaIdOffsetField {
  std::string_view solver_name;
  /// The attribute under which a parameter lists its use.
  std::string_view attribute;
  std::int32_t DynaIdOffsets::*member;
};

/// In the order of the cards.
inline constexpr DynaIdOffsetField kDynaIdOffsetFields[] = {
    {"IDNOFF", "nodeoffset", &DynaIdOffsets::node},
    {"IDEOFF", "elementoffset", &DynaIdOffsets::element},
    {"IDPOFF", "componentoffset", &DynaIdOffsets::part},
    {"IDMOFF", "materialoffset", &DynaIdOffsets::material},
    {"IDSOFF", "setoffset", &DynaIdOffsets::set},
    {"IDFOFF", "curveoffset", &DynaIdOffsets::function},
    {"IDDOFF", "defineoffset", &DynaIdOffsets::define},
    {"IDROFF", "alloptionoffset", &DynaIdOffsets::other},
};

/// One file that an *INCLUDE or an *INCLUDE_TRANSFORM names.
struct SubModel {
  bool IsTransform() const { return transform_number != 0; }

  /// The include id, which everything read from the file carries. A parent's is the lower.
  std::uint32_t id = 0;
  std::uint32_t parent_id = 0;
  DynaIncludeKind kind = DynaIncludeKind::kPlain;
  /// The name as written for a transform, else the base name.
  std::string file_name;
  /// Where the file was found; empty when it was skipped or could not be opened.
  std::string path;
  /// How the messages name the file: its path from the main deck's folder; empty when it was not
  /// opened.
  std::string deck_name;
  /// The line of its include card in the file that names it, where messages about it stand.
  std::uint32_t line = 0;
  /// Which copy of its file it reads, as `MessagePlace::copy` gives it; empty before it is read.
  std::string copy;
  /// The offsets of this include and of all around it, which the read has added to its ids.
  DynaIdOffsets effective_offsets;

  // The rest are the cards of a transform.

  /// Counts the transforms of the read from 1.
  std::uint32_t transform_number = 0;
  DynaIdOffsets offsets;
  std::string prefix;
  std::string suffix;
  double mass_factor = 0;
  double time_factor = 0;
  double length_factor = 0;
  std::string temperature_unit;
  std::int32_t output_flag = 0;
  /// TRANID, as written: the offsets of the including file are still to be added.
  std::uint32_t transformation_id = 0;
  /// The lines of the four cards behind the file name, in the order of the cards, where messages
  /// about their fields stand; 0 for a card that the keyword leaves out.
  std::uint32_t card_lines[4] = {};

  /// The line of the card that holds the field of that deck's name; 0 for another name.
  std::uint32_t LineOfField(std::string_view field) const;
};

}  // namespace quarion
