#include "expr/functions/unit_scaling_state.hpp"

#include <array>

namespace quarion {
namespace {

std::array<UnitScalingState::UnitMap, 3>& ClassMaps() {
  static std::array<UnitScalingState::UnitMap, 3> maps;
  return maps;
}

}  // namespace

UnitScalingState& UnitScalingState::Instance() {
  static UnitScalingState state;
  return state;
}

void UnitScalingState::ResetClassMaps() {
  for (UnitMap& map : ClassMaps()) map.clear();
}

UnitScalingState::UnitMap& UnitScalingState::ClassMap(int which) {
  return ClassMaps().at(static_cast<std::size_t>(which));
}

}  // namespace quarion
