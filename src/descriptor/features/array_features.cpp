/*
 * Prints the array-like features as indented text and ties size features to the dynamic arrays
 * they count. A display writes a header line ending in an opening brace, then the contents one
 * level deeper, and finally a closing brace at its own level with no line break after it, which
 * callers add. The size attribute's feature prints its linked arrays in full, so the arrays have
 * to be linked before it is displayed to appear there.
 */
#include "descriptor/features/array_features.hpp"

#include "descriptor/features/display_text.hpp"

namespace quarion {

// Both sides keep plain pointers, so neither object may move or be destroyed while the other is
// still used. A second call with the same array lists it twice.
void KdDataSizeFeature_t::addArray(KdDataDynamicArrayFeature_t& array) {
  arrays.push_back(&array);
  array.size_feature = this;
}

// The radio variant inherits this form, so it also prints as SIZE and its buttons are not written.
std::ostream& KdDataSizeFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                           int level) const {
  displayHeader(out, descriptor, level, "SIZE") << ") {\n";
  for (const auto* array : arrays) array->display(out, descriptor, level + 1) << '\n';
  return out << Indent{level} << '}';
}

void KdDataArrayFeature_t::displayTypedBody(std::ostream& out, const KdDescriptor_t& descriptor,
                                            int level) const {
  // The first sub-feature's type stands for the whole array. An array without sub-features prints
  // TYPE=0.
  const int code = sub_features.empty() ? 0 : static_cast<int>(sub_features.front()->type);
  out << ",TYPE=" << code << ") {\n";
  DisplayLabelled(out, descriptor, level, sub_features);
}

std::ostream& KdDataDynamicArrayFeature_t::display(std::ostream& out,
                                                   const KdDescriptor_t& descriptor,
                                                   int level) const {
  displayTitled(out, level, "ARRAY") << ",SIZE=" << descriptor.getSKeyword(size_ikeyword);
  displayTypedBody(out, descriptor, level);
  return out << Indent{level} << '}';
}

std::ostream& KdDataStaticArrayFeature_t::display(std::ostream& out,
                                                  const KdDescriptor_t& descriptor,
                                                  int level) const {
  // The size is a number here, the count of titles, whereas a dynamic array prints the name of its
  // size attribute.
  displayTitled(out, level, "ARRAY") << ",SIZE=" << element_titles.size();
  displayTypedBody(out, descriptor, level);
  return displayElementTitles(out, level);
}

std::ostream& KdDataStaticArrayFeature_t::displayElementTitles(std::ostream& out, int level) const {
  for (std::size_t i = 0; i < element_titles.size(); ++i) {
    out << Indent{level + 1} << "TITLE[" << i << "]=\"" << element_titles[i] << "\"\n";
  }
  return out << Indent{level} << '}';
}

// The base class receives a copy of the title because the radio feature built in the body takes
// the original by move.
KdDataRadioArrayFeature_t::KdDataRadioArrayFeature_t(std::string title, int ikeyword,
                                                     std::vector<RadioButton> buttons,
                                                     std::vector<std::string> element_titles)
    : KdDataStaticArrayFeature_t(FeatureType::kRadioArray, title, std::move(element_titles)) {
  RadioChoices choices;
  choices.buttons = std::move(buttons);
  sub_features.push_back(
      std::make_unique<KdDataRadioFeature_t>(std::move(title), ikeyword, std::move(choices)));
}

// The unchecked cast relies on the constructor having put the radio feature first. As sub_features
// is public, code that changes it must keep that element in front.
const KdDataRadioFeature_t& KdDataRadioArrayFeature_t::radio() const {
  return static_cast<const KdDataRadioFeature_t&>(*sub_features.front());
}

std::ostream& KdDataRadioArrayFeature_t::display(std::ostream& out,
                                                 const KdDescriptor_t& descriptor,
                                                 int level) const {
  displayHeader(out, descriptor, level, "RADIO_ARRAY") << ") {\n";
  std::size_t index = 0;
  for (const RadioButton& button : radio().buttons) {
    // Button values must hold an int here: std::get throws std::bad_variant_access for any other
    // alternative, including a button without a value.
    out << Indent{level} << "  BUTTON[" << index++ << "]=(" << std::get<int>(button.value) << ",\""
        << button.title << "\")\n";
  }
  return displayElementTitles(out, level);
}

std::ostream& KdDataArrayToSingleFeature_t::display(std::ostream& out,
                                                    const KdDescriptor_t& descriptor,
                                                    int level) const {
  displayTitled(out, level, "ARRAY_TO_SINGLE") << ",INDEX=" << index << ") {\n";
  DisplayLabelled(out, descriptor, level, sub_features);
  return out << Indent{level} << '}';
}

std::ostream& KdDataDynamicMatrixFeature_t::display(std::ostream& out,
                                                    const KdDescriptor_t& descriptor,
                                                    int level) const {
  displayPrefix(out, level) << "MATRIX(SIZE=" << descriptor.getSKeyword(size_ikeyword)
                            << ",TITLE=\"" << title << "\",DIMENSIONS=(";
  // Names A and B give DIMENSIONS=(A,B), and an empty list gives DIMENSIONS=().
  DisplayCommaSeparated(out, dimension_ikeywords,
                        [&](int ikeyword) { out << descriptor.getSKeyword(ikeyword); });
  out << ")) {\n";
  for (const FeaturePtr& column : sub_features) {
    column->display(out << Indent{level}, descriptor, level + 1) << '\n';
  }
  return out << Indent{level} << '}';
}

}  // namespace quarion
