// Multi-part sets: parts 2 to 100 of a stream, read into the vectors of the first part.

#include <string>
#include <tuple>
#include <vector>

#include "results/core/guards.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_pass.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"
#include "results/formats/zbf/zbf_stream.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion::results {
namespace {

/// Set while the further parts of a multi-part set are read into the first part's vectors.
bool g_continuation = false;

}  // namespace

// True while AppendContinuationParts runs, and false again when it ends, even by an exception.
bool IsReadingFurtherPart() { return g_continuation; }

// Lists the marked channels that have values, by name and not by index, as another part may number
// them differently. It has to run after the first part is read and while its marks still stand.
std::vector<ContinuedChannel> CollectContinuedChannels(VectorFileControl& control) {
  std::vector<ContinuedChannel> continued;
  const auto& rows = control.marks().rows();
  for (std::uint32_t dt = 0; dt < rows.size(); ++dt) {
    for (std::uint32_t comp = 0; comp < rows[dt].size(); ++comp) {
      for (const RequestRange& range : rows[dt][comp].ranges()) {
        // The ranges are half open: first 2 and end 5 cover requests 2, 3 and 4.
        for (std::int32_t req = range.first; req < range.end; ++req) {
          const auto r = static_cast<std::uint32_t>(req);
          DataVector* vector = control.GetDataVector(dt, r, comp);
          const char* request = control.GetRequestName(dt, r);
          if (vector == nullptr || request == nullptr) continue;
          continued.push_back({vector, control.GetDataTypeName(dt), request,
                               control.GetComponentName(dt, comp)});
        }
      }
    }
  }
  return continued;
}

// Appends the values of each further part to the vectors in `channels`, in the order of the part
// numbers. The vectors must stay alive throughout, as they are held by pointer.
void AppendContinuationParts(VectorFileControl& control, ZBFReaderPrivateDatatype& data,
                             const std::vector<ContinuedChannel>& channels) {
  // The parts' reads make themselves current; this object is current again afterwards.
  struct Flag {
    // Initialised before the constructor's body, so it holds the object that was current before
    // any part was read.
    VectorFileControl* current = GetCurrentControlObject();
    Flag() { g_continuation = true; }
    ~Flag() {
      g_continuation = false;
      SetCurrentControlObject(current);
    }
  } continuation;
  ProgressSuspender no_progress;
  const char* subcase =
      control.GetNumSubcases() > 0 ? control.GetSubcaseName(static_cast<std::int32_t>(
                                         control.GetSubcaseIndex()))
                                   : nullptr;
  const std::string subcase_name = subcase != nullptr ? subcase : "";
  // Steps are passed counting from 1, so first step 0 becomes 1. A last step of 0x7fffffff is
  // passed as 0, since adding one would overflow 32 bits.
  const auto first = static_cast<std::int32_t>(control.firstStep + 1);
  const auto last =
      control.lastStep == 0x7fffffff ? 0 : static_cast<std::int32_t>(control.lastStep + 1);
  const auto step = static_cast<std::int32_t>(control.stepIncrement);
  std::vector<VectorFileControl*> opened;
  // Index 0 is the first part, so 1 to 99 are parts 2 to 100.
  for (std::uint32_t index = 1; index < 100 && !data.abortRequested; ++index) {
    const std::string name = MakePartFileName(data.partBaseName, index, data.partDigits);
    // A gap in the numbering is passed over, while a part that exists but does not open ends the
    // set with what was read so far.
    if (!GetFileStatus(name)) continue;
    VectorFileControl* part = data.OpenReferencedFile(0, name, first, last, step);
    if (part == nullptr) break;
    if (!subcase_name.empty()) {
      // The part is opened with subcase 0 to look up the name, then opened again with the subcase
      // found, whose number may differ from the first part's.
      const std::uint32_t found = part->FindSubcase(subcase_name.c_str());
      if (found == kNoIndex) break;
      part = data.OpenReferencedFile(found, name, first, last, step);
      if (part == nullptr) break;
    }
    opened.push_back(part);
    part->ClearMarks();
    std::vector<std::tuple<const ContinuedChannel*, std::uint32_t, std::uint32_t, std::uint32_t>>
        found_channels;
    for (const ContinuedChannel& channel : channels) {
      const std::int32_t dt = part->FindDataTypeIndex(channel.dataType.c_str(), nullptr);
      // The index channel is not copied; it is continued by counting further down.
      if (dt < 0 || static_cast<std::uint32_t>(dt) == part->indexDataType) continue;
      const auto t = static_cast<std::uint32_t>(dt);
      const std::uint32_t r = part->FindRequest(t, channel.request.c_str(), nullptr);
      const std::uint32_t c = part->FindComponent(t, channel.component.c_str(), nullptr);
      if (r == kNoIndex || c == kNoIndex) continue;
      part->MarkRange(t, r, c);
      found_channels.emplace_back(&channel, t, r, c);
    }
    // A part that opened but fails to read fails the whole read, although earlier parts are
    // already appended.
    if (part->ReadResultData() != 0) throw ZbfFailure{};
    for (const auto& [channel, t, r, c] : found_channels) {
      DataVector* values = part->GetDataVector(t, r, c);
      if (values == nullptr) continue;
      std::vector<double>* into_doubles = channel->vector->doubles();
      std::vector<double>* from_doubles = values->doubles();
      std::vector<float>* into_floats = channel->vector->floats();
      std::vector<float>* from_floats = values->floats();
      // Equal element types are copied in one block; mixed ones go value by value through Append.
      if (into_doubles != nullptr && from_doubles != nullptr) {
        into_doubles->insert(into_doubles->end(), from_doubles->begin(), from_doubles->end());
      } else if (into_floats != nullptr && from_floats != nullptr) {
        into_floats->insert(into_floats->end(), from_floats->begin(), from_floats->end());
      } else {
        for (std::uint64_t i = 0; i < values->Size(); ++i) channel->vector->Append(values->ValueAt(i));
      }
      // Emptied once copied, so the values are not held twice while further parts are read.
      values->Resize(0, 0.0);
      if (control.indexDataType != kNoIndex) {
        if (DataVector* index_vector = control.GetDataVector(control.indexDataType, 0, 0)) {
          // The index grows to the channel's length with running positions: 100 index values and a
          // channel of 250 add 100 to 249. A second channel of that length adds nothing.
          for (std::uint64_t i = index_vector->Size(); i < channel->vector->Size(); ++i) {
            index_vector->Append(static_cast<double>(i));
          }
        }
      }
    }
  }
  // The parts' vectors are released after the loop, whether it ran out, was aborted or was left by
  // a break.
  for (VectorFileControl* part : opened) part->ReleaseDataVectors(-1, -1, -1, false);
}

}  // namespace quarion::results
