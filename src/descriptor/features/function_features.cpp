/*
 * Builds and writes the features of attributes that refer to a curve or table. The constructor
 * turns the attribute numbers into labelled entries, from which the look-up keys are later taken.
 * Both display methods share the axis writer: the unconditional feature calls it once with its own
 * settings, the conditional one once per branch.
 */
#include "descriptor/features/function_features.hpp"

#include "descriptor/features/display_text.hpp"

namespace quarion {
namespace {

// Writes six lines, the three titles before the three dimensions. With the prefix `SUB_` the first
// begins `SUB_X_TITLE`. Dimension lines end in a semicolon in every case, title lines only if
// `title_end` supplies it.
void DisplayAxisLines(std::ostream& out, int level, const char* prefix,
                      const std::array<FunctionAxis, 3>& axes, const char* title_end) {
  constexpr std::string_view kLetters = "XYZ";
  for (std::size_t i = 0; i < axes.size(); ++i) {
    out << Indent{level} << prefix << kLetters[i] << "_TITLE     = \"" << axes[i].title << '"'
        << title_end << '\n';
  }
  for (std::size_t i = 0; i < axes.size(); ++i) {
    out << Indent{level} << prefix << kLetters[i] << "_DIMENSION = \"" << axes[i].dimension
        << "\";\n";
  }
}

}  // namespace

KdDataFunctionFeature_t::KdDataFunctionFeature_t(FeatureType type, std::string title,
                                                 FunctionAttributes attributes,
                                                 const FunctionSettings& labels)
    : KdDataMultiFeature_t(type, std::move(title)), attributes(attributes) {
  // The function attribute must come first, because getIKeyword answers with the first entry. A
  // scale factor of 0 does not exist and gets no entry, so the position of the Y factor depends on
  // whether there is an X factor.
  entries.push_back({attributes.function, labels.title});
  if (attributes.x_scaling) entries.push_back({attributes.x_scaling, labels.scaling_titles[0]});
  if (attributes.y_scaling) entries.push_back({attributes.y_scaling, labels.scaling_titles[1]});
}

// Includes the scale factors, so that looking up one of them leads to this feature as well.
std::vector<int> KdDataFunctionFeature_t::editedIKeywords() const {
  std::vector<int> ikeywords;
  for (const Entry& entry : entries) ikeywords.push_back(entry.ikeyword);
  return ikeywords;
}

void KdDataFunctionFeature_t::displayAxes(std::ostream& out, const KdDescriptor_t& descriptor,
                                          int level, const FunctionSettings& settings,
                                          const char* title_end) const {
  DisplayAxisLines(out, level, "", settings.axes, title_end);
  if (attributes.y_scaling) {
    out << Indent{level}
        << "SCALING     = (KEYWORD=" << descriptor.getSKeyword(attributes.y_scaling) << ",TITLE=\""
        << settings.scaling_titles[1] << "\");\n";
  }
  // Only a table holds functions with axes of their own, so the `SUB_` lines are left out for the
  // other kinds.
  if (function_kind == FunctionFieldKind::kTable ||
      function_kind == FunctionFieldKind::kFunctionOrTable) {
    DisplayAxisLines(out, level, "SUB_", settings.sub_axes, title_end);
  }
}

// The base class is initialised before the member, so it reads the title and labels from the
// parameter while that is still intact; only then is the parameter moved from.
KdDataUncondFunctionFeature_t::KdDataUncondFunctionFeature_t(FunctionAttributes attributes,
                                                             FunctionSettings settings)
    : KdDataFunctionFeature_t(FeatureType::kFunction, settings.title, attributes, settings),
      settings(std::move(settings)) {}

std::ostream& KdDataUncondFunctionFeature_t::display(std::ostream& out,
                                                     const KdDescriptor_t& descriptor,
                                                     int level) const {
  displayHeader(out, descriptor, level, "FUNCTION") << ") {\n";
  displayAxes(out, descriptor, level + 1, settings, "");
  return out << Indent{level} << '}';
}

std::ostream& KdDataCondFunctionFeature_t::display(std::ostream& out,
                                                   const KdDescriptor_t& descriptor,
                                                   int level) const {
  // The title is not part of the opening line, since each branch has its own; hence displayPrefix
  // and not displayHeader.
  displayPrefix(out, level) << "FUNCTION(KEYWORD=" << descriptor.getSKeyword(attributes.function)
                            << ") {\n";
  return DisplayBranches(out, descriptor, level, branches, [&](const FunctionSettings& settings) {
    // Two levels deeper than the feature: one for the branch and one for its contents.
    out << Indent{level + 2} << "TITLE       = \"" << settings.title << "\";\n";
    displayAxes(out, descriptor, level + 2, settings, ";");
  });
}

}  // namespace quarion
