#pragma once

#include <map>
#include <string>

namespace quarion {

/// The process-wide state of the units-aware calls. Its three class-wide unit maps are kept for
/// whoever embeds the library; nothing in the library fills them, and every result-file control
/// object empties them when it is destroyed.
class UnitScalingState {
 public:
  using UnitMap = std::map<std::string, std::string>;

  /// Created on first use.
  static UnitScalingState& Instance();

  /// Empties the three class-wide unit maps.
  void ResetClassMaps();

  /// One of the three class-wide unit maps, 0 to 2.
  static UnitMap& ClassMap(int which);

 private:
  UnitScalingState() = default;
};

}  // namespace quarion
