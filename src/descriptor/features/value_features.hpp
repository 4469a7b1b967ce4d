/*
 * Ties an attribute, by its ikeyword, to the way its value is presented. Each concrete class fixes
 * its FeatureType in the constructor and hands it to the base with the title; settings such as
 * branches and component titles are public fields to be filled in afterwards. Scalars come as two
 * classes under one base, according to whether their title and dimension depend on conditions.
 * Points reuse the triple, and differ from it by type alone.
 */
#pragma once

// The features that present a plain value: a number, a vector, a path or a check box.

#include "descriptor/features/branches.hpp"
#include "descriptor/features/feature.hpp"

namespace quarion {

/// SCALAR, with or without branches.
class KdDataScalarFeature_t : public KdDataSingleFeature_t {
 protected:
  using KdDataSingleFeature_t::KdDataSingleFeature_t;
};

class KdDataUncondScalarFeature_t final : public KdDataScalarFeature_t,
                                          public KdDataDimensionFeature_t {
 public:
  // Without a dimension argument, the feature gets a default-constructed one, and display() still
  // writes the DIMENSION argument.
  KdDataUncondScalarFeature_t(std::string title, int ikeyword, FeatureDimension dimension = {})
      : KdDataScalarFeature_t(FeatureType::kScalar, std::move(title), ikeyword),
        KdDataDimensionFeature_t{std::move(dimension)} {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

/// What one branch of a SCALAR says.
struct ScalarSettings {
  std::string title;
  FeatureDimension dimension;
};

// There is no dimension base here, since each branch carries its own title and dimension in its
// ScalarSettings.
class KdDataCondScalarFeature_t final : public KdDataScalarFeature_t,
                                        public KdDataConditionalFeature_t {
 public:
  KdDataCondScalarFeature_t(std::string title, int ikeyword)
      : KdDataScalarFeature_t(FeatureType::kConditionalScalar, std::move(title), ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
  // Asked of the branches on every call, so the answer follows branches that are added after
  // construction.
  std::set<int> getAttributes() const override { return branches.attributes(); }

  Branches<ScalarSettings> branches;
};

// The numbers are explicit and leave gaps, so they must not be used as dense indices.
enum class VectorType : std::uint32_t {
  kPosition = 2,
  kDirection = 3,
  kVector = 4,
  kRgb = 15,
  kBase = 16,
  kRelative = 17,
};

/// TRIPLE: an array attribute of three components.
class KdDataTripleFeature_t : public KdDataSingleFeature_t, public KdDataDimensionFeature_t {
 public:
  KdDataTripleFeature_t(std::string title, int ikeyword)
      : KdDataTripleFeature_t(FeatureType::kTriple, std::move(title), ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  // The titles of all components in a single string, which display() writes unchanged.
  std::string component_titles;
  // Has no part in the choice between POINT and VECTOR, which display() makes by the feature type.
  VectorType vector_type = VectorType::kBase;

 protected:
  // Lets a derived class pass its own type, by which the shared display() tells it apart.
  KdDataTripleFeature_t(FeatureType type, std::string title, int ikeyword)
      : KdDataSingleFeature_t(type, std::move(title), ikeyword) {}
};

class KdDataPointFeature_t final : public KdDataTripleFeature_t {
 public:
  KdDataPointFeature_t(std::string title, int ikeyword)
      : KdDataTripleFeature_t(FeatureType::kPoint, std::move(title), ikeyword) {}
};

class KdDataFileFeature_t final : public KdDataSingleFeature_t {
 public:
  KdDataFileFeature_t(std::string title, int ikeyword)
      : KdDataSingleFeature_t(FeatureType::kFile, std::move(title), ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

class KdDataDirFeature_t final : public KdDataSingleFeature_t {
 public:
  KdDataDirFeature_t(std::string title, int ikeyword)
      : KdDataSingleFeature_t(FeatureType::kDir, std::move(title), ikeyword) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

/// FLAG: a check box, which cannot take a parameter unless its block says so.
class KdDataFlagFeature_t final : public KdDataSingleFeature_t {
 public:
  KdDataFlagFeature_t(std::string title, int ikeyword)
      : KdDataSingleFeature_t(FeatureType::kFlag, std::move(title), ikeyword) {
    // Set in the body because an inherited member cannot stand in the initialiser list. A later
    // Set() can still replace this default.
    parameterized.Set(false);
  }

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

/// UNIT: the selector of the keyword's unit system.
class KdDataUnitFeature_t final : public KdDataSingleFeature_t {
 public:
  // Adds no display() of its own, so the inherited one applies.
  KdDataUnitFeature_t(std::string title, int ikeyword)
      : KdDataSingleFeature_t(FeatureType::kUnit, std::move(title), ikeyword) {}
};

}  // namespace quarion
