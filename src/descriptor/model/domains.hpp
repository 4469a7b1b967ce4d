#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarion {

// A domain is a field of application (COMMON, CRASH, ALE, ...) and one bit of a mask. Every block
// of a descriptor file belongs to one; queries take a mask.

inline constexpr int kCommonDomain = 1;
inline constexpr int kAllDomains = 0x7FFF;

constexpr int kdAllDomainsMask() { return kAllDomains; }
/// Closes the domains and is none itself.
constexpr int kdLastDomain() { return kAllDomains + 1; }
constexpr int kdNextDomain(int domain) { return domain * 2; }

/// True when `domain` is a single domain bit, and one of the mask.
constexpr bool IsDomainOfMask(int domain, int mask) {
  return (domain & mask & kAllDomains) != 0 && domain > 0 && (domain & (domain - 1)) == 0;
}

/// 0 for an unknown name.
int kdDomainCode(std::string_view name);
/// "UNKNOWN" for a value that is no domain.
const std::string& kdDomainName(int domain);
/// The domain bits of a mask, ascending.
std::vector<int> kdDomainsOfMask(int mask);

}  // namespace quarion
