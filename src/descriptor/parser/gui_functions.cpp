// FUNCTION, TABLE and the words that allow several kinds of function.

#include "descriptor/model/type_map.hpp"
#include "descriptor/parser/gui_parser.hpp"

namespace quarion {
namespace {

// The fallback texts go only into the feature's own settings. Those of a branch start empty, so
// that Inherit can see what is missing.
FunctionSettings DefaultSettings(std::string title) {
  FunctionSettings settings;
  settings.title = std::move(title);
  settings.axes = {{{"X-values", {}}, {"Y-values", {}}, {"Z-values", {}}}};
  settings.sub_axes = settings.axes;
  return settings;
}

void Inherit(std::string& text, const std::string& own) {
  // Empty means not given, so a branch with TITLE = "" still shows the feature's own title.
  if (text.empty()) text = own;
}

void Inherit(FunctionAxis& axis, const FunctionAxis& own) {
  Inherit(axis.title, own.title);
  axis.dimension.InheritFrom(own.dimension);
}

// Fills the gaps of a branch from the feature's settings. If the feature names its X axis "Time"
// and the branch only names its Y axis "Force", the branch ends up with both.
void Inherit(FunctionSettings& branch, const FunctionSettings& own) {
  Inherit(branch.title, own.title);
  for (std::size_t i = 0; i < own.axes.size(); ++i) {
    Inherit(branch.scaling_titles[i], own.scaling_titles[i]);
    Inherit(branch.axes[i], own.axes[i]);
    Inherit(branch.sub_axes[i], own.sub_axes[i]);
  }
}

/// Takes "X_", "Y_" or "Z_" off the front of `key` and gives the number of that axis.
std::optional<std::size_t> TakeAxis(std::string_view& key) {
  // "X_TITLE" gives 0 and leaves "TITLE" in `key`; "Z_DIMENSION" gives 2. When there is no such
  // prefix, `key` is unchanged.
  if (key.size() < 2 || key[0] < 'X' || key[0] > 'Z' || key[1] != '_') return std::nullopt;
  const std::size_t axis = key[0] - 'X';
  key.remove_prefix(2);
  return axis;
}

// The presence of a conditional branch decides which of the two feature classes is made.
std::unique_ptr<KdDataFunctionFeature_t> MakeFeature(FunctionAttributes attributes,
                                                     FunctionSettings own,
                                                     Branches<FunctionSettings> branches) {
  if (branches.conditional.empty()) {
    // A function with scale factors has no sub-axes.
    if (attributes.x_scaling || attributes.y_scaling) own.sub_axes.fill({"", {0, {}}});
    return std::make_unique<KdDataUncondFunctionFeature_t>(attributes, std::move(own));
  }
  // Both Inherit steps must come before the title is moved out of `own`. The conditional feature
  // itself keeps just that title, so the other settings survive only through the branches.
  for (auto& branch : branches.conditional) Inherit(branch.value, own);
  Inherit(branches.otherwise, own);
  auto feature = std::make_unique<KdDataCondFunctionFeature_t>(std::move(own.title), attributes);
  feature->branches = std::move(branches);
  return feature;
}

}  // namespace

FeaturePtr GuiParser::readFunction(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute(KernelError::kUndeclaredAttribute);
  if (descriptor_.getObjectType(ikeyword) != type_code::kCurve)
    failOn(KernelError::kNotACurve, ikeyword);
  requireUnique(ikeyword, request.place);
  FunctionSettings own = DefaultSettings(readTitleAndClose(ikeyword));

  // These belong to the whole feature, even when they stand in a branch.
  FunctionAttributes attributes{ikeyword};
  std::vector<KdDataFilter_t> filters;
  bool x_can_be_negative = true;
  // Handles the keys of the feature's block and of its branches alike. `value` is the set of
  // settings being filled, while filters, scale factors and the sign flag are collected outside
  // it.
  const auto read_value = [&](const std::string& key, FunctionSettings& value) {
    if (key.starts_with("/FILTER")) {
      filters.push_back(in_.readFilter(key));
    } else if (key == "X_CAN_BE_NEGATIVE") {
      if (readAssignedWord() == "FALSE") x_can_be_negative = false;
    } else {
      // readFunctionSetting takes no input when it returns false, so X_SCALING, which it does not
      // know, can still be read by readScaling.
      return readFunctionSetting(key, value) || readScaling(key, attributes, value);
    }
    return true;
  };
  Branches<FunctionSettings> branches;
  // New branches get empty settings, not DefaultSettings. Otherwise a default such as "X-values"
  // would look like a title given in the branch and would block the feature's own.
  const DisplaySettings settings = readConditionalBlock(
      own, branches, [](bool) { return FunctionSettings(); }, read_value);

  auto feature = MakeFeature(attributes, std::move(own), std::move(branches));
  feature->function_kind = request.function_kind;
  feature->x_can_be_negative = x_can_be_negative;
  feature->filters = std::move(filters);
  return registered(std::move(feature), settings);
}

// SUB_Y_DIMENSION is taken apart as sub-axis, axis 1 and "DIMENSION", so it sets
// sub_axes[1].dimension. Without SUB_ the same key sets axes[1].
bool GuiParser::readFunctionSetting(const std::string& key, FunctionSettings& settings) {
  if (key == "TITLE") {
    settings.title = readAssignedText();
    return true;
  }
  constexpr std::string_view kSubPrefix = "SUB_";
  const bool is_sub_axis = key.starts_with(kSubPrefix);
  // The cut is made on a view of `key`. std::string::substr would return a temporary and leave
  // `rest` dangling after this statement.
  std::string_view rest = std::string_view(key).substr(is_sub_axis ? kSubPrefix.size() : 0);
  const std::optional<std::size_t> number = TakeAxis(rest);
  if (!number) return false;

  FunctionAxis& axis = (is_sub_axis ? settings.sub_axes : settings.axes)[*number];
  if (rest == "TITLE") {
    axis.title = readAssignedText();
  } else if (rest == "DIMENSION") {
    axis.dimension = readAssignedDimension();
  } else {
    return false;
  }
  return true;
}

// X_SCALING sets the x factor; a plain SCALING, like the other axis letters, sets the y factor.
bool GuiParser::readScaling(const std::string& key, FunctionAttributes& attributes,
                            FunctionSettings& settings) {
  std::string_view rest = key;
  const std::optional<std::size_t> axis = TakeAxis(rest);
  if (rest != "SCALING") return false;

  in_.expect('(');
  const int ikeyword = readAttribute();
  int& factor = axis == 0u ? attributes.x_scaling : attributes.y_scaling;
  // The factors are shared by the whole feature, so several branches may repeat the same attribute
  // but may not name different ones.
  if (factor != 0 && factor != ikeyword) failOn(KernelError::kSecondScaling, ikeyword);
  if (descriptor_.getValueType(ikeyword) != ValueType::kFloat)
    failOn(KernelError::kNotAFloat, ikeyword);
  factor = ikeyword;
  // A plain SCALING has no axis to store a title under, so its parenthesis must close right after
  // the attribute.
  if (axis) {
    settings.scaling_titles[*axis] = readTitleAndClose(ikeyword);
  } else {
    in_.expect(')');
  }
  return true;
}

}  // namespace quarion
