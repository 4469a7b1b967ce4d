// Computed channels: their texts, evaluated over variables that are other channels of the file
// being read.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "quarion/math_parser.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_pass.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"
#include "results/formats/zbf/zbf_stream.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

// One slot for the whole process, handed out by reference so that it can be set and put back. A
// variable callback gets nothing but a name, and finds the file and the channel being evaluated
// through this slot.
ZbfEvaluationState*& CurrentZbfEvaluation() {
  static ZbfEvaluationState* current = nullptr;
  return current;
}

// Held for the process and not for one read, because an evaluation can start nested reads; the
// control in the key keeps equal indices of different files apart.
std::set<ZbfChannelInProgress>& ZbfChannelsInProgress() {
  static std::set<ZbfChannelInProgress> channels;
  return channels;
}

namespace {

/// An integer with automatic base (0x hexadecimal, leading 0 octal); false without digits or
/// beyond 32 bits.
bool ReadIndex(const std::string& text, std::size_t& at, std::uint32_t& value) {
  // `at` moves only on success. In "t0r12c3" a start at 1 reads 0 and stops at 'r'.
  const char* start = text.c_str() + at;
  char* end = nullptr;
  const unsigned long long number = std::strtoull(start, &end, 0);
  // strtoull would accept leading blanks or a sign, hence the digit test. A number too large for
  // it comes back as its maximum and fails the range test.
  if (end == start || !IsDigit(*start) || number > 0xffffffffull) return false;
  value = static_cast<std::uint32_t>(number);
  at += static_cast<std::size_t>(end - start);
  return true;
}

}  // namespace

// Gives the values of a channel named "c<k>", a component of the data type and request being
// evaluated, or "t<i>r<j>c<k>", any channel of the file. Null means that the name is no such
// channel or that it has no values to give.
ValuePtr ResolveChannelVariable(std::string_view name) {
  ZbfEvaluationState* state = CurrentZbfEvaluation();
  if (name.size() < 2 || state == nullptr || state->control == nullptr) return nullptr;
  VectorFileControl& control = *state->control;
  const std::string text(name);
  std::uint32_t dt = 0, req = 0, comp = 0;
  if ((text[0] == 'c' || text[0] == 'C') && IsDigit(text[1])) {
    // The short form has no meaning without a current data type and request.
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
  // If c1 is computed from c2 and c2 from c1, evaluating c1 starts a read of c2, which asks for
  // c1, finds it here and gets null; without this the reads would nest without end.
  if (ZbfChannelsInProgress().contains(key)) return nullptr;
  const DataVector* vector = control.GetDataVector(dt, req, comp);
  if (vector == nullptr) {
    // Read it from this object's own file; the nested read keeps its own pass state.
    VectorFileControl* current = GetCurrentControlObject();
    // The caller may be in the middle of a loop over the marks, so they are saved, replaced by
    // this one channel for the read, and put back.
    control.PushMarks();
    control.ClearMarks();
    control.MarkRange(dt, req, comp);
    control.ReadResultData();
    control.PopMarks();
    SetCurrentControlObject(current);
    // The presence of the vector decides, not the result of the read.
    vector = control.GetDataVector(dt, req, comp);
    if (vector == nullptr) return nullptr;
  }
  std::vector<double> values;
  // The parser gets its own copy as doubles, so working on it leaves the channel unchanged.
  vector->CopyValuesTo(values);
  return MakeColumn(std::move(values));
}

namespace {

/// The part of a reference text up to its first line break, without trailing blanks.
std::string_view ReferencePart(std::string_view part) {
  // A missing break gives npos, the largest value, so the minimum is the earlier break or the
  // whole text: "Force\r\n" gives "Force".
  part = part.substr(0, std::min(part.find('\n'), part.find('\r')));
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  return part;
}

// Searches all names before the alternatives, so a real name wins over an equal alias. Both lists
// share one numbering, and the first match counts.
std::uint32_t FindExact(const NameList& names, const NameList* alternatives, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].view() == name) return static_cast<std::uint32_t>(i);
  }
  if (alternatives != nullptr) {
    for (std::size_t i = 0; i < alternatives->size(); ++i) {
      if ((*alternatives)[i].view() == name) return static_cast<std::uint32_t>(i);
    }
  }
  return kNoIndex;
}

/// "type:request" or "type:request:component" by names becomes "t<i>r<j>c<k>"; any other text,
/// or names that are not all found, stays as written.
std::string ResolveReferenceText(VectorFileControl& control, const std::string& text) {
  // With type 2 "Force", its request 0 "Run" and component 1 "Y", "Force:Run:Y" becomes "t2r0c1".
  // An expression such as "c1*2" has no colon and passes unchanged.
  const std::size_t colons = static_cast<std::size_t>(std::count(text.begin(), text.end(), ':'));
  if (colons != 1 && colons != 2) return text;
  const std::size_t first = text.find(':');
  const std::size_t second = text.find(':', first + 1);
  const std::string_view all(text);
  const std::string_view type_name = ReferencePart(all.substr(0, first));
  const std::string_view request_name =
      ReferencePart(all.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                      : second - first - 1));
  const std::uint32_t dt = FindExact(control.dataTypeNames, &control.dataTypeAliases, type_name);
  if (dt == kNoIndex || dt >= control.requestNames.size()) return text;
  const NameList* request_aliases =
      dt < control.requestAliases.size() ? &control.requestAliases[dt] : nullptr;
  const std::uint32_t req = FindExact(control.requestNames[dt], request_aliases, request_name);
  if (req == kNoIndex) return text;
  // Without a component name the first component is meant.
  std::uint32_t comp = 0;
  if (second != std::string::npos) {
    const NameList* component_aliases =
        dt < control.componentAliases.size() ? &control.componentAliases[dt] : nullptr;
    comp = FindExact(control.componentNames[dt], component_aliases,
                     ReferencePart(all.substr(second + 1)));
    if (comp == kNoIndex) return text;
  }
  // The parser hands this name back to ResolveChannelVariable, which reads the indices out of it
  // again.
  return "t" + std::to_string(dt) + "r" + std::to_string(req) + "c" + std::to_string(comp);
}

}  // namespace

// Computes each marked channel that has a reference text and stores the result as its values.
// `state` has to be the one in CurrentZbfEvaluation, since the resolver sees the data type and
// request set here through that slot alone.
void EvaluateComputedChannels(VectorFileControl& control, ZBFReaderPrivateDatatype& data,
                              ZbfEvaluationState& state) {
  std::unique_ptr<MathParser> parser;
  for (std::uint32_t t = 0; t < control.GetNumDataTypes() && t < data.dataTypes.size(); ++t) {
    if (!control.HasMarks(t)) continue;
    const std::vector<std::string>& references = data.dataTypes[t].referenceTexts;
    for (std::uint32_t r = 0; r < control.requestCounts[t]; ++r) {
      if (!control.IsRequestMarked(t, r)) continue;
      for (std::uint32_t c = 0; c < references.size(); ++c) {
        // An abort ends the work between two channels; those already computed keep their values.
        if (data.abortRequested) return;
        if (references[c].empty() || !control.IsMarked(t, r, c)) continue;
        // The parser is made at the first computed channel and then reused, so a read without any
        // does not pay for it.
        if (!parser) {
          parser = std::make_unique<MathParser>(false, TextOrigin::kInputFile);
          parser->AddGetFunc(ResolveChannelVariable);
        }
        // Set anew for each channel, because "c<k>" is resolved against these two.
        state.dataType = static_cast<std::int32_t>(t);
        state.request = static_cast<std::int32_t>(r);
        const ZbfChannelInProgress self{&control, static_cast<std::int32_t>(t),
                                        static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)};
        ZbfChannelsInProgress().insert(self);
        ValuePtr value;
        try {
          value = parser->Evaluate(ResolveReferenceText(control, references[c]));
        } catch (...) {
          // The set outlives this read: an entry left behind by a failure would block the channel
          // as an input from then on.
          ZbfChannelsInProgress().erase(self);
          throw;
        }
        ZbfChannelsInProgress().erase(self);
        if (!value || !value->IsMatrix()) throw ZbfFailure{};
        DataVector* vector = control.GetOrCreateDataVector(t, r, c, 8);
        if (vector == nullptr) throw ZbfFailure{};
        const std::span<const double> numbers = std::as_const(*value).elements();
        if (std::vector<double>* doubles = vector->doubles()) {
          doubles->assign(numbers.begin(), numbers.end());
        } else {
          // The vector holds no doubles, so the values are appended one by one; it is emptied
          // first to replace old values as assign does.
          vector->Resize(0, 0.0);
          for (const double number : numbers) vector->Append(number);
        }
      }
    }
  }
}

}  // namespace quarion::results
