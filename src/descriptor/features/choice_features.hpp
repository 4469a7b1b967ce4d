#pragma once

// The features that offer a choice: radio buttons and lists of check boxes.

#include <string_view>
#include <variant>

#include "descriptor/features/feature.hpp"

namespace quarion {

enum class Orientation : std::uint32_t {
  kUnknown = 0,
  kRow = 1,
  kColumn = 2,
  kMatrix = 3,
  kMenu = 4,
  kLast = 5,
};

/// kUnknown for any name that is not an orientation's, in upper case.
Orientation kdOrientationCode(std::string_view name);
std::string_view kdOrientationName(Orientation orientation);

/// Mixin of the features whose items can be laid out in several ways.
struct KdDataOrientationFeature_t {
  Orientation orientation = Orientation::kColumn;
  /// The two numbers of a matrix layout; 0 for the others.
  int first_number = 0;
  int second_number = 0;
};

struct RadioButton {
  /// Of the attribute's value type. Buttons of a BOOL attribute have no value.
  std::variant<std::monostate, int, unsigned, double, std::string> value;
  std::string title;
  int domain = 0;
};

/// Mixin of the features with radio buttons.
struct RadioChoices : KdDataOrientationFeature_t {
  std::vector<RadioButton> buttons;
  bool do_prefix_value = true;
  bool enum_value_flag = false;
};

class KdDataRadioFeature_t final : public KdDataSingleFeature_t, public RadioChoices {
 public:
  KdDataRadioFeature_t(std::string title, int ikeyword, RadioChoices choices)
      : KdDataSingleFeature_t(FeatureType::kRadio, std::move(title), ikeyword),
        RadioChoices(std::move(choices)) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

class KdDataFlagListFeature_t final : public KdDataMultiFeature_t,
                                      public KdDataOrientationFeature_t {
 public:
  explicit KdDataFlagListFeature_t(std::string title)
      : KdDataMultiFeature_t(FeatureType::kFlagList, std::move(title)) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

}  // namespace quarion
