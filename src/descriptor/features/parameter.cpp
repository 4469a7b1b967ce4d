/*
 * Maps the words of parameter entries to types and writes entries back as text. One table, indexed
 * by the type's number, serves the search by word, the code and the printing, so its rows must
 * follow the enumerators.
 */
#include "descriptor/features/parameter.hpp"

#include <algorithm>
#include <array>

#include "descriptor/features/display_text.hpp"

namespace quarion {
namespace {

struct ParameterKind {
  std::string_view word;
  int code;
};

// In the order of the types.
constexpr std::array<ParameterKind, 6> kParameterKinds = {{
    {"UNKNOWN", 0},
    {"INPUT_SCALAR", 0},
    {"INPUT_SUBPARAMETER", 0},
    {"INPUT_TRANSLATION", 3},
    {"INPUT_ROTATION", 6},
    {"INPUT_SCALING", 6},
}};

// The index is not checked, so `type` must be one of the declared enumerators.
const ParameterKind& KindOf(ParameterEntryType type) {
  return kParameterKinds[static_cast<std::size_t>(type)];
}

}  // namespace

ParameterEntryType ParameterTypeOf(std::string_view word) {
  const auto found = std::ranges::find(kParameterKinds, word, &ParameterKind::word);
  if (found == kParameterKinds.end()) return ParameterEntryType::kUnknown;
  // The row number is the type: "INPUT_ROTATION" stands in row 4, which is kRotation.
  return static_cast<ParameterEntryType>(found - kParameterKinds.begin());
}

int KdIParamDescr_t::getCode() const { return KindOf(type).code; }

std::ostream& KdIParamDescr_t::print(std::ostream& out, const KdDescriptor_t& descriptor,
                                     int level) const {
  out << Indent{level} << KindOf(type).word << '(';
  if (ikeyword != 0) out << descriptor.getSKeyword(ikeyword) << ',';
  if (type == ParameterEntryType::kSubparameter) out << subparameter << ',';
  return out << '"' << title << "\")";
}

KdParameterGroup_t::Entries KdParameterGroup_t::complement(std::size_t branch) const {
  Entries entries;
  // The else branch is included, hence `<=`. With elseBranch() at 2 and `branch` 1, the entries of
  // branches 0 and 2 follow in that order.
  for (std::size_t other = 0; other <= branches.elseBranch(); ++other) {
    if (other == branch) continue;
    entries.insert(entries.end(), branches[other].begin(), branches[other].end());
  }
  return entries;
}

}  // namespace quarion
