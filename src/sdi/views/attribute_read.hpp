#pragma once

#include <string_view>

#include "sdi/views/keyword_schema.hpp"
#include "sdi/views/model_view_po.hpp"

// Reading the attributes of keyword instances. A name is sought in this order: "unitid"; the key's
// identifier; the name as stored; the attribute that it stands for as a solver name; that
// attribute's own solver name; and last, in the same way, the sub-objects.

namespace quarion::sdi {

inline constexpr std::string_view kUnitIdName = "unitid";

/// A scalar that neither the instance nor its sub-objects hold has its descriptor's default, unless
/// the key asks for what was given. False
/// when there is no such value: no such name, a scalar without default, a row beyond the array, an
/// empty array, or a reference that was never set.
bool GetPreObjectAttributeValue(const ModelViewPO& view, const NOXPreObject& instance,
                                const AttributeKey& key, sdiValue& value);

/// The parameter of the field that `GetPreObjectAttributeValue` finds.
ParameterLink GetPreObjectParameter(const ModelViewPO& view, const NOXPreObject& instance,
                                    const AttributeKey& key);

/// The attribute that a solver name stands for on this instance; null for no solver name.
const Attribute* ResolveSolverName(const ModelViewPO& view, const NOXPreObject& instance,
                                   const KeywordSchema& schema, const NameMeaning& meaning,
                                   uint32_t row);

/// Whether the instance, or a sub-object that it has or may have, has room for a value of that
/// type under the key. `kNone` stands for any type.
bool DeclaresAttribute(const ModelViewPO& view, const NOXPreObject& instance,
                       const AttributeKey& key, ValueType type);

}  // namespace quarion::sdi
