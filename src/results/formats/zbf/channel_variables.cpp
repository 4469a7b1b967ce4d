// The variables of computed channels: other channels of the file being read.

#include <cstdlib>
#include <string>

#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_pass.hpp"
#include "results/formats/zbf/zbf_reader.hpp"

namespace quarion::results {

ZbfEvaluationState*& CurrentZbfEvaluation() {
  static ZbfEvaluationState* current = nullptr;
  return current;
}

std::set<ZbfChannelInProgress>& ZbfChannelsInProgress() {
  static std::set<ZbfChannelInProgress> channels;
  return channels;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// An integer with automatic base (0x hexadecimal, leading 0 octal); false without digits or
/// beyond 32 bits.
bool ReadIndex(const std::string& text, std::size_t& at, std::uint32_t& value) {
  const char* start = text.c_str() + at;
  char* end = nullptr;
  const unsigned long long number = std::strtoull(start, &end, 0);
  if (end == start || !IsDigit(*start) || number > 0xffffffffull) return false;
  value = static_cast<std::uint32_t>(number);
  at += static_cast<std::size_t>(end - start);
  return true;
}

}  // namespace

ValuePtr ResolveChannelVariable(std::string_view name) {
  ZbfEvaluationState* state = CurrentZbfEvaluation();
  if (name.size() < 2 || state == nullptr || state->control == nullptr) return nullptr;
  VectorFileControl& control = *state->control;
  const std::string text(name);
  std::uint32_t dt = 0, req = 0, comp = 0;
  if ((text[0] == 'c' || text[0] == 'C') && IsDigit(text[1])) {
    if (state->dataType < 0 || state->request < 0) return nullptr;
    dt = static_cast<std::uint32_t>(state->dataType);
    req = static_cast<std::uint32_t>(state->request);
    // A number beyond 32 bits names no component (it must not wrap round to a small one).
    const unsigned long long number = std::strtoull(text.c_str() + 1, nullptr, 10);
    if (number >= control.GetNumComponents(dt)) return nullptr;
    comp = static_cast<std::uint32_t>(number);
  } else if ((text[0] == 't' || text[0] == 'T') && IsDigit(text[1])) {
    std::size_t at = 1;
    if (!ReadIndex(text, at, dt) || dt >= control.GetNumDataTypes()) return nullptr;
    if (at >= text.size() || text[at] != 'r') return nullptr;
    ++at;
    if (!ReadIndex(text, at, req) || req >= control.GetNumRequests(dt)) return nullptr;
    if (at >= text.size() || text[at] != 'c') return nullptr;
    ++at;
    if (!ReadIndex(text, at, comp) || comp >= control.GetNumComponents(dt)) return nullptr;
  } else {
    return nullptr;
  }
  // A channel whose value is being computed cannot be its own input.
  const ZbfChannelInProgress key{&control, static_cast<std::int32_t>(dt),
                                 static_cast<std::int32_t>(req), static_cast<std::int32_t>(comp)};
  if (ZbfChannelsInProgress().contains(key)) return nullptr;
  const DataVector* vector = control.GetDataVector(dt, req, comp);
  if (vector == nullptr) {
    // Read it from this object's own file; the nested read keeps its own pass state.
    VectorFileControl* current = GetCurrentControlObject();
    control.PushMarks();
    control.ClearMarks();
    control.MarkRange(dt, req, comp);
    control.ReadResultData();
    control.PopMarks();
    SetCurrentControlObject(current);
    vector = control.GetDataVector(dt, req, comp);
    if (vector == nullptr) return nullptr;
  }
  std::vector<double> values;
  vector->CopyValuesTo(values);
  return MakeColumn(std::move(values));
}

}  // namespace quarion::results
