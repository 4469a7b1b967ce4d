/*
 * Writes features back as text in the form of their declarations. Most start with displayHeader,
 * which leaves the parenthesis open for further arguments, and close it themselves. A scalar with
 * branches opens a brace block instead and leaves the rest to DisplayBranches, which calls back
 * for the settings of a branch.
 */
#include "descriptor/features/value_features.hpp"

#include "descriptor/features/display_text.hpp"

namespace quarion {

std::ostream& KdDataUncondScalarFeature_t::display(std::ostream& out,
                                                   const KdDescriptor_t& descriptor,
                                                   int level) const {
  return displayHeader(out, descriptor, level, "SCALAR") << ",DIMENSION=\"" << dimension << "\")";
}

std::ostream& KdDataCondScalarFeature_t::display(std::ostream& out,
                                                 const KdDescriptor_t& descriptor,
                                                 int level) const {
  // Only the keyword goes in the parentheses: titles are written per branch, from its settings,
  // and the feature's own title is not used here.
  displayPrefix(out, level) << "SCALAR(KEYWORD=" << descriptor.getSKeyword(ikeyword) << ") {\n";
  return DisplayBranches(out, descriptor, level, branches, [&](const ScalarSettings& settings) {
    out << Indent{level + 2} << "TITLE     = \"" << settings.title << "\";\n";
    out << Indent{level + 2} << "DIMENSION = \"" << settings.dimension << "\";\n";
  });
}

std::ostream& KdDataTripleFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                             int level) const {
  // Points share this method, so the type picks the word: kPoint gives POINT, a plain kTriple
  // gives VECTOR.
  const bool is_point = type == FeatureType::kPoint;
  // Only a point shows the arguments of its dimension.
  const FeatureDimension shown = is_point ? dimension : FeatureDimension{dimension.index, {}};
  // The shared header is not used, because the attribute goes into a KEYWORDS list. The component
  // titles are one string within one pair of quotes, so anything that separates them must already
  // be in it.
  return displayTitled(out, level, is_point ? "POINT" : "VECTOR")
         << ",KEYWORDS=(" << descriptor.getSKeyword(ikeyword) << "),TITLES=(\"" << component_titles
         << "\"),DIMENSION=\"" << shown << "\")";
}

std::ostream& KdDataFileFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                           int level) const {
  return displayHeader(out, descriptor, level, "FILE") << ')';
}

std::ostream& KdDataDirFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                          int level) const {
  return displayHeader(out, descriptor, level, "DIR") << ')';
}

std::ostream& KdDataFlagFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                           int level) const {
  return displayHeader(out, descriptor, level, "FLAG") << ')';
}

}  // namespace quarion
