#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/features/feature.hpp"
#include "descriptor/model/descriptor_types.hpp"
#include "sdi/attribute_key.hpp"

// The conditions of a descriptor, evaluated on one entity. `row` is -1 outside arrays.

namespace quarion::sdi {

class EntityRead;

/// Reads the attributes of the entity that a condition is about.
class AttributeSource {
 public:
  virtual bool GetValue(const AttributeKey& key, sdiValue& value) const = 0;

 protected:
  ~AttributeSource() = default;
};

/// The descriptor's default of an attribute; empty when it gives none, as for every reference.
sdiValue GetDefaultValue(const KdDescriptor_t& descriptor, const Attribute& attribute);

/// Attributes are compared with constants only. A keyword instance answers the descriptor's default
/// for a scalar that it lacks. One that the entity still lacks counts as 0 if a flag or radio
/// feature shows it; otherwise its comparison is false, as is a null condition.
bool EvaluateFilterCriteria(const AttributeSource& source, const KdDescriptor_t& descriptor,
                            const ExpressionRecord* condition, int row = -1);

/// The first of a solver name's alternatives whose conditions all hold; null when there is none.
const SolverNameAlternative* SelectAlternative(const AttributeSource& source,
                                               const KdDescriptor_t& descriptor,
                                               std::span<const SolverNameAlternative> alternatives,
                                               int row = -1);

/// The attribute that a solver name stands for on this entity; empty for no solver name.
const std::string& ResolveAttributeNameByConditions(const EntityRead& entity,
                                                    const KdDescriptor_t& descriptor,
                                                    std::string_view name, int row = -1);

/// Appends the dimensions that `feature` gives the attribute `ikeyword`: one for a scalar or a
/// triple, one for each axis for a function. An invalid entity takes the default branches. False
/// only for a null feature.
bool CollectAttributeDimensions(const EntityRead& entity, const KdDescriptor_t& descriptor,
                                const KdDataFeature_t* feature, std::vector<FeatureDimension>& out,
                                int ikeyword, int row = -1);

}  // namespace quarion::sdi
