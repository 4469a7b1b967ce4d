#pragma once

#include "expr/builtins/call_frame.hpp"
#include "expr/numeric/speed_table.hpp"

// What the functions for signals of rotating machinery share.

namespace quarion::builtins {

/// The speed channel in two vector arguments: times, and at least as many speeds.
SpeedTable SpeedArguments(const FunctionArgs& args, std::size_t first);

/// A window of a fixed number of samples, which the record must hold.
std::size_t FixedWindow(double requested, std::size_t sample_count);

/// The window that spans the same angle at every speed.
std::size_t VariableWindow(double length_times_speed, double speed);

}  // namespace quarion::builtins
