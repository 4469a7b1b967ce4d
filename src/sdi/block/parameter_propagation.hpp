#pragma once

#include "reader/block/block_model.hpp"

namespace quarion::sdi {

/// Gives a numeric parameter a new value, evaluates the expressions that depend on it again, and
/// rewrites what they all gave a value to: the coordinates of nodes, the thicknesses and angles of
/// shells, and the attributes of keyword instances. Tells whether any of those last were among it.
bool PropagateParameterValue(BlockModel& model, Parameter& parameter, double value);

}  // namespace quarion::sdi
