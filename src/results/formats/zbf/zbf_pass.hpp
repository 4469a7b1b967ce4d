#pragma once

#include <cstdint>
#include <set>
#include <tuple>

namespace quarion::results {

class VectorFileControl;

/// What a computed channel's variables see of the pass that evaluates it. Each pass installs its
/// own and puts the previous one back when it ends, so a nested read cannot disturb the outer one.
struct ZbfEvaluationState {
  VectorFileControl* control = nullptr;
  std::int32_t dataType = -1;
  std::int32_t request = -1;
  ZbfEvaluationState* previous = nullptr;
};

ZbfEvaluationState*& CurrentZbfEvaluation();

/// The computed channels being evaluated in this process, outermost first: a text that names one
/// of them again is a cycle.
using ZbfChannelInProgress = std::tuple<const VectorFileControl*, std::int32_t, std::int32_t,
                                        std::int32_t>;
std::set<ZbfChannelInProgress>& ZbfChannelsInProgress();

}  // namespace quarion::results
