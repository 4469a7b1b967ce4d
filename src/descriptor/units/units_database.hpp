#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/units/dimensions.hpp"

namespace quarion {

/// The physical quantities by index, and the units in which each can be written.
class KzUnitsDatabase_t {
 public:
  struct Quantity {
    std::string name;
    KzDimensions_t dimensions;
  };
  /// What one unit name is worth, by the index of each quantity that has such a unit.
  using UnitMeanings = std::map<int, UnitValue>;

  /// The highest index that a quantity may take: they are stored densely.
  static constexpr int kMaxIndex = 65535;

  /// One more than the highest index.
  int size() const { return static_cast<int>(quantities_.size()); }
  const Quantity& operator[](int index) const { return quantities_[index]; }

  /// Replaces the name and dimensions at the index. Its units stay, and so does an earlier name as
  /// a way to find it.
  void setQuantity(int index, std::string name, KzDimensions_t dimensions);
  /// The later value of a name wins.
  void addUnit(int index, const std::string& name, UnitValue value) { units_[name][index] = value; }

  /// -1 when no quantity has the name.
  int indexOf(std::string_view name) const;
  const UnitMeanings& quantitiesOfUnit(std::string_view unit_name) const;

 private:
  std::vector<Quantity> quantities_;
  std::map<std::string, int, std::less<>> indexes_;
  std::map<std::string, UnitMeanings, std::less<>> units_;
};

}  // namespace quarion
