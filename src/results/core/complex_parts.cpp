// Components that hold the two parts of complex values, "MAG | X" with "PHA | X", or "REL | X"
// with "IMG | X".

#include <algorithm>
#include <cctype>

#include "results/core/vector_file_control.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

/// The pairs of a data type: the first members (phase or real) and their kinds, when every one
/// has its second member (magnitude or imaginary) with the same base at the same position.
bool PairComplexComponents(const NameList& components, NameList& names, std::string& kinds) {
  names.clear();
  kinds.clear();
  // Bases of first and second members are collected separately and compared in order at the end.
  // The components "PHA | X", "MAG | X", "PHA | Y", "MAG | Y" give the names X and Y and the kinds
  // "pp".
  NameList second;
  for (const ShortString& component : components) {
    const std::string_view name = component.view();
    const std::size_t bar = name.find(" | ");
    // Components without the separator are passed over, so plain ones may stand between the parts
    // without breaking the pairing.
    if (bar == std::string_view::npos) continue;
    const std::string_view base = name.substr(bar + 3);
    if (StartsWithIgnoringCase(name, "pha") || StartsWithIgnoringCase(name, "rel")) {
      names.emplace_back(base);
      kinds += StartsWithIgnoringCase(name, "pha") ? 'p' : 'r';
    } else if (StartsWithIgnoringCase(name, "mag") || StartsWithIgnoringCase(name, "img")) {
      second.emplace_back(base);
    }
  }
  // The result is all or nothing: a single first member without its partner, or partners in
  // another order, leaves the data type without any pairs.
  if (names.size() == second.size() && std::equal(names.begin(), names.end(), second.begin())) {
    return !names.empty();
  }
  names.clear();
  kinds.clear();
  return false;
}

}  // namespace

// Here k counts pairs, not components. This method also fills the lists of names and kinds on
// first use, so the other methods call it before they index baseComponentNames. A '?' means that
// there is no such pair.
char VectorFileControl::GetComplexPartKind(std::int32_t dt, std::uint32_t k) {
  if (dt < 0 || static_cast<std::uint32_t>(dt) >= GetNumDataTypes()) return '?';
  if (baseComponentNames.size() < GetNumDataTypes()) baseComponentNames.resize(GetNumDataTypes());
  if (complexParts.size() < GetNumDataTypes()) complexParts.resize(GetNumDataTypes());
  std::string& kinds = complexParts[dt];
  // An empty entry means either not yet examined or no pairs found, so a data type without pairs
  // is examined again at each call.
  if (kinds.empty()) {
    const NameList* components = GetComponentNames(dt);
    if (components == nullptr ||
        !PairComplexComponents(*components, baseComponentNames[dt], kinds)) {
      return '?';
    }
  }
  return k < kinds.size() ? kinds[k] : '?';
}

const char* VectorFileControl::GetBaseComponentName(std::uint32_t dt, std::uint32_t k) {
  if (GetComplexPartKind(static_cast<std::int32_t>(dt), k) == '?') return "";
  // Names and kinds are filled together and have the same length, so a k that has a kind also has
  // a name. The pointer leads into the stored list and is not a copy.
  return baseComponentNames[dt][k].c_str();
}

const NameList* VectorFileControl::GetBaseComponentNames(std::uint32_t dt) {
  // Asking for pair 0 is enough, as it exists whenever the data type has any pairs.
  if (GetComplexPartKind(static_cast<std::int32_t>(dt), 0) == '?') return nullptr;
  return &baseComponentNames[dt];
}

std::uint32_t VectorFileControl::GetNumBaseComponents(std::uint32_t dt) {
  if (GetComplexPartKind(static_cast<std::int32_t>(dt), 0) == '?') return 0;
  return static_cast<std::uint32_t>(baseComponentNames[dt].size());
}

std::uint32_t VectorFileControl::FindPrefixedComponent(std::uint32_t dt, std::string_view base,
                                                       char kind, bool first) {
  std::string name;
  if (kind == 'p') name = first ? "PHA | " : "MAG | ";
  if (kind == 'r') name = first ? "REL | " : "IMG | ";
  name += base;
  return FindComponent(dt, name.c_str(), nullptr);
}

// Goes from a pair back to the real component index. If pair 1 has the base Y and the kind 'r',
// the first part is looked up as "REL | Y" and the second as "IMG | Y".
std::uint32_t VectorFileControl::FindComplexPart(std::uint32_t dt, std::uint32_t k, bool first) {
  const char kind = GetComplexPartKind(static_cast<std::int32_t>(dt), k);
  if (kind == '?') return kNoIndex;
  return FindPrefixedComponent(dt, baseComponentNames[dt][k].view(), kind, first);
}

// The name is the base without a prefix. Phase and magnitude are tried first, real and imaginary
// only when those are not found. The list of pairs is not consulted, so a part is found even if
// its partner is missing.
std::uint32_t VectorFileControl::FindComplexComponent(std::uint32_t dt, const char* name,
                                                      bool first) {
  if (name == nullptr) return kNoIndex;
  const std::uint32_t polar = FindPrefixedComponent(dt, name, 'p', first);
  if (polar != kNoIndex) return polar;
  return FindComponent(dt, ((first ? "REL | " : "IMG | ") + std::string(name)).c_str(), nullptr);
}

// Both parts must exist and pass the value test; `all` is handed on to the test of each part.
bool VectorFileControl::ComplexPairHasValues(std::uint32_t dt, std::uint32_t req, std::uint32_t k,
                                             bool all) {
  if (GetComplexPartKind(static_cast<std::int32_t>(dt), k) == '?') return false;
  const std::uint32_t a = FindComplexPart(dt, k, true);
  if (a == kNoIndex || !ChannelHasValues(dt, req, a, all)) return false;
  const std::uint32_t b = FindComplexPart(dt, k, false);
  return b != kNoIndex && ChannelHasValues(dt, req, b, all);
}

bool VectorFileControl::FindMagnitudePhasePair(std::uint32_t dt, std::uint32_t comp,
                                               std::uint32_t* phase, std::uint32_t* magnitude) {
  const char* given = GetComponentName(dt, comp);
  if (given == nullptr) return false;
  const std::string_view name(given);
  std::string partner;
  bool given_is_phase = true;
  // Names with the separator must be handled before the short spellings. "PHA | X" also begins
  // with "ph", and the short rule would turn it into "MagA | X".
  if (const std::size_t bar = name.find(" | "); bar != std::string_view::npos) {
    const std::string_view base = name.substr(bar + 3);
    if (StartsWithIgnoringCase(name, "pha")) {
      partner = "MAG | " + std::string(base);
    } else if (StartsWithIgnoringCase(name, "mag")) {
      partner = "PHA | " + std::string(base);
      given_is_phase = false;
    } else {
      partner = base;
    }
  } else if (StartsWithIgnoringCase(name, "ph")) {
    // In the short spelling only the prefix is exchanged: "Ph1" looks for "Mag1", and "Mag1" looks
    // for "Ph1".
    partner = "Mag" + std::string(name.substr(2));
  } else if (StartsWithIgnoringCase(name, "mag")) {
    partner = "Ph" + std::string(name.substr(3));
    given_is_phase = false;
  }
  for (std::uint32_t i = 0; i < GetNumComponents(dt); ++i) {
    const char* candidate = GetComponentName(dt, i);
    if (candidate == nullptr) break;
    // Case is ignored, so the spelling of the prefix built above need not match the file's. The
    // two outputs are written only when a partner is found; otherwise they keep what the caller
    // put there.
    if (!EqualsIgnoringCase(candidate, partner)) continue;
    *phase = given_is_phase ? comp : i;
    *magnitude = given_is_phase ? i : comp;
    return true;
  }
  return false;
}

bool VectorFileControl::GetComplexPartComponents(std::uint32_t dt, std::uint32_t comp,
                                                 std::uint32_t* magnitude, std::uint32_t* phase) {
  // This is the same search with the two outputs in the opposite order, so take care when
  // exchanging one call for the other.
  return FindMagnitudePhasePair(dt, comp, phase, magnitude);
}

std::string VectorFileControl::GetComponentQualifier(std::uint32_t dt, std::uint32_t comp) const {
  const char* name =
      dt < GetNumDataTypes() && comp < GetNumComponents(dt) ? GetComponentName(dt, comp) : nullptr;
  if (name == nullptr) return {};
  const std::string_view text(name);
  // The last opening bracket counts: "Force (X) (N)" gives "N". Without a closing bracket
  // everything after the opening one is taken, so "Disp (mm" gives "mm".
  const std::size_t open = text.rfind('(');
  if (open == std::string_view::npos) return {};
  const std::string_view rest = text.substr(open + 1);
  return std::string(rest.substr(0, rest.find(')')));
}

}  // namespace quarion::results
