#pragma once

// The features of attributes that refer to other keyword instances.

#include "descriptor/features/feature.hpp"
#include "descriptor/features/filter.hpp"
#include "descriptor/kernel/qualified_type.hpp"

namespace quarion {

/// A feature of one object attribute.
class KdDataObjectFeature_t : public KdDataSingleFeature_t {
 public:
  /// The entity type code of what the attribute refers to.
  const int object_type;

 protected:
  KdDataObjectFeature_t(FeatureType type, std::string title, int ikeyword, int object_type)
      : KdDataSingleFeature_t(type, std::move(title), ikeyword), object_type(object_type) {}
};

/// DATA: a reference to an instance of one of the allowed kinds.
class KdDataDataFeature_t : public KdDataObjectFeature_t {
 public:
  KdDataDataFeature_t(std::string title, int ikeyword, int object_type)
      : KdDataObjectFeature_t(FeatureType::kData, std::move(title), ikeyword, object_type) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  KdQualifiedTypeSet allowed_types;
  std::vector<KdDataFilter_t> filters;

 protected:
  using KdDataObjectFeature_t::KdDataObjectFeature_t;
};

class KdDataSubobjectFeature_t final : public KdDataDataFeature_t {
 public:
  KdDataSubobjectFeature_t(std::string title, int ikeyword, int object_type)
      : KdDataDataFeature_t(FeatureType::kSubobject, std::move(title), ikeyword, object_type) {}
};

/// Whether the coordinate system of a TOOL may, or must, have an origin.
enum class SkewOrigin : std::uint32_t { kUnallowed = 1, kOptional = 2, kMandatory = 3 };

class KdDataSkewFeature_t final : public KdDataObjectFeature_t {
 public:
  KdDataSkewFeature_t(std::string title, int ikeyword, SkewOrigin origin);

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  SkewOrigin origin;
};

class KdDataSensorFeature_t final : public KdDataObjectFeature_t {
 public:
  KdDataSensorFeature_t(std::string title, int ikeyword);

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

class KdDataAcceleroFeature_t final : public KdDataObjectFeature_t {
 public:
  KdDataAcceleroFeature_t(std::string title, int ikeyword);

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;
};

/// SUPPORT: the object attributes, and the kinds of entity, that a keyword acts on.
class KdDataSupportFeature_t final : public KdDataMultiFeature_t {
 public:
  explicit KdDataSupportFeature_t(std::string title)
      : KdDataMultiFeature_t(FeatureType::kSupport, std::move(title)) {}

  void addEntry(const KdDescriptor_t& descriptor, Entry entry);
  void addObjectType(const KdQualifiedType_t& object_type);

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  KdQualifiedTypeSet object_types;
  /// The object types, and sets too when an entry refers to sets.
  KdQualifiedTypeSet supported_types;
};

/// APPEND: ties a local attribute (0 for none) to an attribute of another keyword kind.
class KdDataAppendFeature_t final : public KdDataSingleFeature_t {
 public:
  KdDataAppendFeature_t(std::string title, int ikeyword, KdQualifiedType_t external_type,
                        std::string external_keyword, bool is_default)
      : KdDataSingleFeature_t(FeatureType::kAppend, std::move(title), ikeyword),
        external_type(std::move(external_type)),
        external_keyword(std::move(external_keyword)),
        is_default(is_default) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  KdQualifiedType_t external_type;
  std::string external_keyword;
  bool is_default;
};

}  // namespace quarion
