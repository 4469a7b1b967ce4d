/*
 * Keeps one table of domain names and bits that serves lookups in both directions, and splits a
 * mask into its single bits.
 */
#include "descriptor/model/domains.hpp"

#include <algorithm>

namespace quarion {
namespace {

struct Domain {
  std::string name;
  int bit;
};

const std::vector<Domain>& Domains() {
  // "UNKNOWN" must stay first, because kdDomainName falls back to the front row, for instance for
  // the combined mask 3.
  static const std::vector<Domain> domains = {
      {"UNKNOWN", 0},
      {"COMMON", 1},
      {"GENE", 2},
      {"CRASH", 4},
      {"ALE", 8},
      {"DFS", 16},
      {"SPH", 32},
      {"FLUID", 64},
      {"PROCESS", 128},
      {"HYDRO", 256},
      {"POST", 512},
      {"XCHANGE", 1024},
      {"XPLORE", 2048},
      {"SAFETY", 4096},
      {"OPT", 8192},
      {"PARAMETERS", 16384},
      {"LAST", kdLastDomain()},
  };
  return domains;
}

}  // namespace

int kdDomainCode(std::string_view name) {
  const auto found = std::ranges::find(Domains(), name, &Domain::name);
  return found == Domains().end() ? 0 : found->bit;
}

const std::string& kdDomainName(int domain) {
  const auto found = std::ranges::find(Domains(), domain, &Domain::bit);
  return found == Domains().end() ? Domains().front().name : found->name;
}

std::vector<int> kdDomainsOfMask(int mask) {
  std::vector<int> domains;
  // Mask 5 gives {1, 4}; bits from kdLastDomain() upwards are ignored, and a mask of 0 gives an
  // empty list.
  for (int domain = 1; domain < kdLastDomain(); domain = kdNextDomain(domain)) {
    if (mask & domain) domains.push_back(domain);
  }
  return domains;
}

}  // namespace quarion
