#pragma once

// The features that show the elements of arrays, and those of the attributes that size them.

#include "descriptor/features/choice_features.hpp"
#include "descriptor/features/feature.hpp"

namespace quarion {

class KdDataDynamicArrayFeature_t;

/// SIZE: an attribute that counts the elements of dynamic arrays.
class KdDataSizeFeature_t : public KdDataSingleFeature_t {
 public:
  KdDataSizeFeature_t(std::string title, int ikeyword)
      : KdDataSingleFeature_t(FeatureType::kSize, std::move(title), ikeyword) {}

  bool hasRadio() const { return type == FeatureType::kSizeRadio; }

  /// Links this feature and `array` both ways. Neither owns the other.
  void addArray(KdDataDynamicArrayFeature_t& array);

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  std::vector<const KdDataDynamicArrayFeature_t*> arrays;

 protected:
  using KdDataSingleFeature_t::KdDataSingleFeature_t;
};

/// SIZE_RADIO: a size that is chosen with radio buttons.
class KdDataSizeRadioFeature_t final : public KdDataSizeFeature_t, public RadioChoices {
 public:
  KdDataSizeRadioFeature_t(std::string title, int ikeyword, RadioChoices choices)
      : KdDataSizeFeature_t(FeatureType::kSizeRadio, std::move(title), ikeyword),
        RadioChoices(std::move(choices)) {}
};

/// Owns the features that are shown for each element. None of them is null.
class KdDataArrayFeature_t : public KdDataFeature_t {
 public:
  std::span<const FeaturePtr> subFeatures() const override { return sub_features; }

  std::vector<FeaturePtr> sub_features;

 protected:
  using KdDataFeature_t::KdDataFeature_t;

  /// Ends the header with the type code of the first sub-feature, and writes the sub-features.
  void displayTypedBody(std::ostream& out, const KdDescriptor_t& descriptor, int level) const;
};

/// ARRAY over a size attribute.
class KdDataDynamicArrayFeature_t final : public KdDataArrayFeature_t {
 public:
  KdDataDynamicArrayFeature_t(std::string title, int size_ikeyword)
      : KdDataArrayFeature_t(FeatureType::kDynamicArray, std::move(title)),
        size_ikeyword(size_ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  const int size_ikeyword;
  /// The SIZE or SIZE_RADIO feature of the size attribute.
  const KdDataSizeFeature_t* size_feature = nullptr;
};

/// ARRAY of a fixed count: it has as many elements as element titles.
class KdDataStaticArrayFeature_t : public KdDataArrayFeature_t {
 public:
  KdDataStaticArrayFeature_t(std::string title, std::vector<std::string> element_titles)
      : KdDataStaticArrayFeature_t(FeatureType::kStaticArray, std::move(title),
                                   std::move(element_titles)) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  std::vector<std::string> element_titles;

 protected:
  KdDataStaticArrayFeature_t(FeatureType type, std::string title,
                             std::vector<std::string> element_titles)
      : KdDataArrayFeature_t(type, std::move(title)), element_titles(std::move(element_titles)) {}

  /// Writes the element titles and the closing brace.
  std::ostream& displayElementTitles(std::ostream& out, int level) const;
};

/// RADIO_ARRAY: a static array whose one sub-feature is a column of radio buttons.
class KdDataRadioArrayFeature_t final : public KdDataStaticArrayFeature_t {
 public:
  KdDataRadioArrayFeature_t(std::string title, int ikeyword, std::vector<RadioButton> buttons,
                            std::vector<std::string> element_titles);

  const KdDataRadioFeature_t& radio() const;
  int getIKeyword() const override { return radio().ikeyword; }

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

/// ARRAY_TO_SINGLE: one element of arrays, shown as single fields.
class KdDataArrayToSingleFeature_t final : public KdDataArrayFeature_t {
 public:
  KdDataArrayToSingleFeature_t(std::string title, int index)
      : KdDataArrayFeature_t(FeatureType::kArrayToSingle, std::move(title)), index(index) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  int index;
};

/// MATRIX: columns of scalars over a size attribute.
class KdDataDynamicMatrixFeature_t final : public KdDataArrayFeature_t {
 public:
  KdDataDynamicMatrixFeature_t(std::string title, int size_ikeyword)
      : KdDataArrayFeature_t(FeatureType::kMatrix, std::move(title)),
        size_ikeyword(size_ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  const int size_ikeyword;
  std::vector<int> dimension_ikeywords;
};

}  // namespace quarion
