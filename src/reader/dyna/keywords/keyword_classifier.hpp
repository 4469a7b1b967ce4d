#pragma once

#include <optional>
#include <string_view>

#include "reader/dyna/lines/dyna_line.hpp"

namespace quarion {

/// The kind of a keyword line. Named here are the codes that the reader tests for; the others are
/// in keyword_names.cpp and material_names.cpp.
enum class DynaKeywordCode : int {
  kUnclassified = 0,
  kParameterDuplication = 14,
  kTitle = 90,
  kKeyword = 183,
  kEnd = 184,
  kIncludePath = 190,
  kNode = 193,
  kBeam = 195,
  kDiscrete = 196,
  kSph = 199,
  kSeatbelt = 201,
  kShell = 202,
  kShellComposite = 203,
  kTShell = 204,
  kSolid = 205,
  kPlotel = 213,
  kPart = 236,
  kOtherMaterial = 478,
  kParameter = 657,
  kOccurrenceInfo = 664,
  kIncludeTransform = 736,
};

/// Classifies a line by its words, in any case, as far as the deck version knows them. An unknown
/// kind of joint is reported to the host.
DynaKeywordCode ClassifyDynaKeyword(std::string_view line, int deck_version);

/// The format that a '+', '%' or '-' on a keyword line asks for.
std::optional<DynaFieldFormat> FindDynaFormatMark(std::string_view line);

/// The entity type of a code's family, by which the reader options skip it; 0 if it has none.
int GetDynaKeywordCategory(DynaKeywordCode code);

}  // namespace quarion
