#pragma once

#include <cstdio>
#include <functional>

#include "writer/writer_options.hpp"

namespace quarion {

struct Parameter;

/// Appends a block-format /PARAMETER keyword that declares the parameter as it was read: its name
/// in 10 columns, then a real in 20, an integer in 10, the length of a text in 10 with the text on
/// the next line, or an expression over the rest of the line and lines of 100 after it. A name
/// wider than its columns, or a real that no field holds, is a loss, told to `on_loss`.
void WriteBlockParameter(std::FILE* file, const Parameter& parameter,
                         const std::function<void(const FieldLoss&)>& on_loss = {});

}  // namespace quarion
