#pragma once

#include <cstdint>

namespace quarion {

class KdDescriptor_t;
/// The name under which readers, views and the writer hold a descriptor.
using IDescriptor = KdDescriptor_t;

class KdExpression_t;
struct Attribute;
struct Card;
struct Cell;
struct ExpressionRecord;
struct FileFormat;

// Defined in descriptor/features.
class KdDataFeature_t;
class KdDrawable_t;
class KdTest_t;
class KdIParamDescr_t;
struct KdParameterGroup_t;
enum class FeatureType : std::uint32_t;
enum class Visibility : std::uint32_t;

}  // namespace quarion
