#pragma once

namespace quarion {

enum class Weighting { kA, kB, kC, kU };

/// The amplitude factor of an acoustic weighting curve at a frequency in hertz; 1 at 1000 Hz.
double FrequencyWeight(Weighting curve, double frequency);

}  // namespace quarion
