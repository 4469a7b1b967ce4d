#pragma once

// The features of attributes that refer to a curve or a table.

#include <array>

#include "descriptor/features/branches.hpp"
#include "descriptor/features/feature.hpp"
#include "descriptor/features/filter.hpp"

namespace quarion {

/// The word that declared a function feature.
enum class FunctionFieldKind : std::uint32_t {
  kFunction = 1,
  kTable = 2,
  kDefineFunction = 3,
  kFunctionOrTable = 4,
  kFunctionOrDefineFunction = 5,
};

struct FunctionAxis {
  std::string title;
  FeatureDimension dimension;
};

/// What a function feature, or one of its branches, says. The arrays are in the order X, Y, Z.
struct FunctionSettings {
  std::string title;
  std::array<std::string, 3> scaling_titles;
  std::array<FunctionAxis, 3> axes;
  /// The axes of the functions in a table.
  std::array<FunctionAxis, 3> sub_axes;
};

/// The attributes of a function feature; 0 for a scale factor that it lacks.
struct FunctionAttributes {
  int function = 0;
  int x_scaling = 0;
  /// Scales the values, whether they lie on the Y or on the Z axis.
  int y_scaling = 0;
};

/// The entries are the function attribute, then the scale factors that exist.
class KdDataFunctionFeature_t : public KdDataMultiFeature_t {
 public:
  std::vector<int> editedIKeywords() const override;

  const FunctionAttributes attributes;
  FunctionFieldKind function_kind = FunctionFieldKind::kFunction;
  bool x_can_be_negative = true;
  std::vector<KdDataFilter_t> filters;

 protected:
  /// Labels the entries from `labels`.
  KdDataFunctionFeature_t(FeatureType type, std::string title, FunctionAttributes attributes,
                          const FunctionSettings& labels);

  /// Writes the lines of the axes; `title_end` ends each line that gives a title.
  void displayAxes(std::ostream& out, const KdDescriptor_t& descriptor, int level,
                   const FunctionSettings& settings, const char* title_end) const;
};

class KdDataUncondFunctionFeature_t final : public KdDataFunctionFeature_t {
 public:
  KdDataUncondFunctionFeature_t(FunctionAttributes attributes, FunctionSettings settings);

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  FunctionSettings settings;
};

class KdDataCondFunctionFeature_t final : public KdDataFunctionFeature_t,
                                          public KdDataConditionalFeature_t {
 public:
  KdDataCondFunctionFeature_t(std::string title, FunctionAttributes attributes)
      : KdDataFunctionFeature_t(FeatureType::kConditionalFunction, std::move(title), attributes,
                                {}) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
  std::set<int> getAttributes() const override { return branches.attributes(); }

  Branches<FunctionSettings> branches;
};

}  // namespace quarion
