#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quarion::results {

class DataVector;
class VectorFileControl;
class ZBFReaderPrivateDatatype;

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

/// Installs a pass's evaluation state and puts the previous one back at the end.
class EvaluationScope {
 public:
  explicit EvaluationScope(VectorFileControl& control) {
    state_.control = &control;
    state_.previous = CurrentZbfEvaluation();
    CurrentZbfEvaluation() = &state_;
  }
  ~EvaluationScope() { CurrentZbfEvaluation() = state_.previous; }
  EvaluationScope(const EvaluationScope&) = delete;
  EvaluationScope& operator=(const EvaluationScope&) = delete;
  ZbfEvaluationState& state() { return state_; }

 private:
  ZbfEvaluationState state_;
};

/// Step 8 of the data pass: the marked computed channels. Their texts come from the file, so
/// they are evaluated as input-file text: nothing that runs programs or writes files is reached.
void EvaluateComputedChannels(VectorFileControl& control, ZBFReaderPrivateDatatype& data,
                              ZbfEvaluationState& state);

class ZbfStream;

/// The opening pass over a stream: 0 when it claims the source. `restart` tells that the subcase
/// asked is missing and the pass must start again for the first one. Throws `ZbfFailure`.
int RunOpeningPass(VectorFileControl& control, ZbfStream& in, bool timing, bool* restart);
/// The data pass over a stream: the values of the marked channels. Throws `ZbfFailure`.
int RunDataPass(VectorFileControl& control, ZbfStream& in);

/// Why the opening pass refused a file of curve streams whose first bytes are `head` (up to the
/// head's 64): a text that ends "File not recognized:  <file>: ".
std::string WhyZbfHeadIsRefused(std::string_view head);

// ---- Multi-part sets: the first part stands for the whole set, and parts 2 to 100 follow it.

/// Whether a further part is being read into the first part's vectors.
bool IsReadingFurtherPart();

/// One cached channel of the first part of a multi-part set, by its names.
struct ContinuedChannel {
  DataVector* vector;
  std::string dataType, request, component;
};

/// The marked channels of the first part that hold values, by their names.
std::vector<ContinuedChannel> CollectContinuedChannels(VectorFileControl& control);

/// Step 9 of the data pass: the values of parts 2 to 100 appended to the first part's vectors.
void AppendContinuationParts(VectorFileControl& control, ZBFReaderPrivateDatatype& data,
                             const std::vector<ContinuedChannel>& channels);

}  // namespace quarion::results
