/*
 * Picks the file format with which a descriptor's card is read for a given deck version. The deck
 * version is sorted into one of three ranges, each with its own order of version codes to try, and
 * the first code for which the descriptor has a format wins. If none of them has one, the codes
 * after the deck's are tried upwards.
 */
#include "reader/block/lines/format_versions.hpp"

#include <algorithm>
#include <initializer_list>

#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"

namespace quarion {
namespace {

// Covers the deck versions from its first one up to the next higher step.
struct VersionStep {
  int first_deck_version;
  int index;
};

// Must stay in descending order, because the search takes the first step that is not above the
// deck version: 115 passes 120 and stops at 110, which gives 20.
constexpr VersionStep kVersionSteps[] = {
    {2612, 51}, {2026, 50}, {2025, 49}, {2024, 48}, {2023, 47}, {2022, 46}, {2021, 45}, {2020, 44},
    {2019, 42}, {2018, 40}, {2017, 38}, {190, 36},  {180, 34},  {170, 32},  {160, 30},  {150, 28},
    {140, 26},  {130, 24},  {120, 22},  {110, 20},  {100, 18},  {90, 16},   {50, 13},   {40, 9},
};

// The codes that stand for a whole generation, and the first release of version 90.
constexpr int kGeneration4X = 9;
constexpr int kGeneration5X = 13;
constexpr int kVersion90 = 15;

// The order of the codes is the order of preference; null when the descriptor has none of them.
const FileFormat* FirstOf(const IDescriptor& descriptor, std::initializer_list<int> versions) {
  for (const int version : versions) {
    if (const FileFormat* format = descriptor.getFileFormat(version)) return format;
  }
  return nullptr;
}

/// From 90 to 2020 a generation has two codes: that of its release, and the next for all of it.
const FileFormat* FormatSinceVersion90(const IDescriptor& descriptor, int deck_version) {
  const int index = GetVersionIndex(deck_version);
  // A deck version is a release when the version just below it has another code. 110 gives 20 and
  // 109 gives 18, so 110 tries 19 first, while 115 starts at 20 and goes down.
  const bool is_release = deck_version <= 2020 && GetVersionIndex(deck_version - 1) != index;
  const FileFormat* format = is_release ? descriptor.getFileFormat(index - 1) : nullptr;
  for (int version = index; !format && version >= kVersion90; --version) {
    format = descriptor.getFileFormat(version);
  }
  // Below 15 the order of preference is no longer numeric, so the rest is listed and not counted
  // down.
  return format ? format : FirstOf(descriptor, {12, 11, kGeneration5X});
}

const FileFormat* FormatOfGeneration5X(const IDescriptor& descriptor, int deck_version) {
  switch (deck_version) {
    case 50: return FirstOf(descriptor, {kGeneration5X});
    case 51: return FirstOf(descriptor, {11, kGeneration5X});
    case 52: return FirstOf(descriptor, {12, 11, kGeneration5X});
    default:
      // For 53 to 89, code 12 is tried only when the descriptor has no 13.
      return descriptor.getFileFormat(kGeneration5X) ? FirstOf(descriptor, {11, kGeneration5X})
                                                     : FirstOf(descriptor, {12, 11});
  }
}

const FileFormat* FormatOfGeneration4X(const IDescriptor& descriptor, int deck_version) {
  // The later codes of this generation are not tried here; the caller's upward search comes after.
  if (deck_version <= 40) return FirstOf(descriptor, {kGeneration4X});
  switch (deck_version) {
    case 41: return FirstOf(descriptor, {2, kGeneration4X});
    case 42: return FirstOf(descriptor, {5, kGeneration4X, 2});
    case 43: return FirstOf(descriptor, {6, kGeneration4X, 5, 2});
    case 44: return FirstOf(descriptor, {7, kGeneration4X, 6, 5, 2});
    // From 45 on the generation's own code comes first, then the others from the highest down.
    default: return FirstOf(descriptor, {kGeneration4X, 7, 6, 5, 2});
  }
}

}  // namespace

// A version below 40 is under every step and gives 0.
int GetVersionIndex(int deck_version) {
  const auto* step = std::ranges::find_if(kVersionSteps, [deck_version](const VersionStep& step) {
    return deck_version >= step.first_deck_version;
  });
  return step != std::end(kVersionSteps) ? step->index : 0;
}

VersionedFormat ChooseBlockFormat(const IDescriptor& descriptor, int deck_version) {
  const FileFormat* format = deck_version >= 90   ? FormatSinceVersion90(descriptor, deck_version)
                             : deck_version >= 50 ? FormatOfGeneration5X(descriptor, deck_version)
                                                  : FormatOfGeneration4X(descriptor, deck_version);
  if (format) return {format};
  // Going upwards makes the first hit the nearest later format; its code is returned with it, so
  // that the caller can tell it is newer than the deck.
  for (int later = kdBlockVersionCode(deck_version) + 1; later <= input_version::kLastBlock; ++later) {
    if (const FileFormat* later_format = descriptor.getFileFormat(later)) return {later_format, later};
  }
  return {};
}

}  // namespace quarion
