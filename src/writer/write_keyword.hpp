#pragma once

#include <cstdio>

#include "descriptor/model/fwd.hpp"
#include "writer/writer_options.hpp"

namespace quarion {

class NOXPreObject;
class WriterModel;

/// Appends one keyword to an open file in the newest block format that its descriptor has: fixed
/// fields, lines of 100 columns, comment lines. Its sub-objects are written when a model is given
/// (see `InstanceModel`); `on_loss` hears of each value that became asterisks. Nothing if the
/// descriptor has no block format.
void WriteBlockKeyword(std::FILE* file, NOXPreObject& instance, const KdDescriptor_t& descriptor,
                       WriterModel* model = nullptr,
                       std::function<void(const FieldLoss&)> on_loss = {});

}  // namespace quarion
