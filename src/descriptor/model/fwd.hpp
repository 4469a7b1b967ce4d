#pragma once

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
class KdIParamDescr_t;
class KdTest_t;

}  // namespace quarion
