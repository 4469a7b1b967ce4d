/*
 * Turns the marks of a VectorFileControl into filled history vectors. ReadPluginTimeHistory widens
 * the marks to abscissas and their users, drops channels that hold values, then follows the
 * remaining marks to entries and sets and hands one reader per entry to FillPluginDataVectors.
 * That function picks the target vectors of each selected item, has the item read into them and
 * thins them with ApplyReadRange. Both work on `current_read`, which lets one channel per read
 * claim the primary abscissa at (0, 0, 0), and on `longestSeries`, which must be final before the
 * index vector is extended.
 */
#include <algorithm>
#include <map>
#include <set>

#include "results/core/abscissa_map_writer.hpp"
#include "results/core/guards.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plot_allocator.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/shared_reader_library.hpp"

namespace quarion::results {
namespace {

using Channel = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

/// The marked channels of the data types [from, to), in table order.
std::vector<Channel> MarkedChannels(const VectorFileControl& control, std::uint32_t from,
                                    std::uint32_t to) {
  // The result is a snapshot: callers mark and unmark channels while they loop over it, which
  // would disturb a walk over the table itself.
  std::vector<Channel> channels;
  const auto& rows = control.marks().rows();
  for (std::uint32_t dt = from; dt < to && dt < rows.size(); ++dt) {
    for (std::uint32_t comp = 0; comp < rows[dt].size(); ++comp) {
      for (const RequestRange& range : rows[dt][comp].ranges()) {
        // Ranges are half-open: first 2 and end 5 give the requests 2, 3 and 4.
        for (std::int32_t req = range.first; req < range.end; ++req) {
          channels.emplace_back(dt, static_cast<std::uint32_t>(req), comp);
        }
      }
    }
  }
  return channels;
}

/// The key under which a channel is an abscissa of another one.
ChannelKey AbscissaKey(const VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                       std::uint32_t comp) {
  // An abscissa that does not depend on the request is filed once, under request 0, so request 7
  // of such a type looks up (dt, 0, comp).
  return ChannelKey(dt, control.IsRequestIndependentAbscissa(dt) ? 0 : req, comp);
}

bool IsReverseMapped(const VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                     std::uint32_t comp) {
  return control.abscissaReverseMap.contains(AbscissaKey(control, dt, req, comp));
}

// Gives the channel's vector only while it still waits for data. Null means that there is no
// vector, that it holds values, or that the channel counts as read although its vector is empty.
DataVector* EmptyUnread(VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                        std::uint32_t comp) {
  DataVector* vector = control.GetDataVector(dt, req, comp);
  if (vector == nullptr || vector->Size() != 0) return nullptr;
  if (IsChannelRead(control, static_cast<std::int16_t>(dt), static_cast<std::int32_t>(req),
                    static_cast<std::int32_t>(comp))) {
    return nullptr;
  }
  return vector;
}

/// Keeps positions first, first + step, ... (0-based) up to `end` of one vector.
std::uint64_t KeepRange(DataVector& vector, std::uint64_t first, std::uint64_t end,
                        std::uint64_t step) {
  const std::uint64_t n = vector.Size();
  const auto compact = [&](auto& values) {
    std::uint64_t kept = 0;
    // `kept` never overtakes `p`, so the values move forward in place without overwriting one
    // still to be read. This needs a step of at least 1 and an `end` within the vector;
    // ApplyReadRange provides both.
    for (std::uint64_t p = first; p < end; p += step) values[kept++] = values[p];
    values.resize(kept);
  };
  // This test comes first because the unsigned `end - first` below would wrap. The count below
  // rounds up: first 2, end 9 and step 3 give (7 + 2) / 3 = 3 values, at positions 2, 5 and 8. A
  // count equal to n drops nothing, so the vector is left as it is.
  if (first >= end) {
    if (auto* floats = vector.floats()) floats->clear();
    if (auto* doubles = vector.doubles()) doubles->clear();
  } else if ((end - first + step - 1) / step < n) {
    if (auto* floats = vector.floats()) compact(*floats);
    if (auto* doubles = vector.doubles()) compact(*doubles);
  }
  return vector.Size();
}

/// Whether the reader stores the time of every item in the primary abscissa.
bool FillsPrimaryAbscissa(VectorFileControl& control, const _FEReaderPrivateData& data) {
  // A null solver name becomes an empty one, which matches neither solver.
  const char* solver = control.GetSolverName();
  const std::string name = solver != nullptr ? solver : "";
  return (name == "PAM-CRASH" && data.file != nullptr && data.file->reader != nullptr &&
          data.file->reader->name.find("DSY") == std::string::npos) ||
         name == "ANSYS";
}

struct ReadState {
  bool primaryFilled = false;
};
// Set only while ReadPluginTimeHistory runs. When it is null, FillPluginDataVectors goes by the
// size of the primary vector alone.
ReadState* current_read = nullptr;

}  // namespace

void SetSharedChannelVector(VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                            std::uint32_t comp, std::shared_ptr<DataVector> vector) {
  AbscissaMapWriter(&control).StoreChannel(dt, req, comp, std::move(vector));
}

// Thins freshly read vectors to the step range asked for. `first` and `last` count from 1 and
// `last` is included, so it serves unchanged as the 0-based exclusive end: first 3, last 9, step 3
// keep positions 2, 5 and 8. A `first` of 0 acts like 1, a `step` of 0 like 1, and a `last` of
// kNoIndex means up to the end.
void ApplyReadRange(DataVector* abscissa, DataVector* values, DataVector* phases,
                    _FEReaderPrivateData* data, std::uint32_t first, std::uint32_t last,
                    std::uint32_t step) {
  const std::uint64_t from = first == 0 ? 0 : first - 1;
  const std::uint64_t by = step == 0 ? 1 : step;
  const auto keep = [&](DataVector* vector, bool counts) {
    if (vector == nullptr) return;
    const std::uint64_t n = vector->Size();
    const std::uint64_t end = last == kNoIndex ? n : std::min<std::uint64_t>(last, n);
    const std::uint64_t size = KeepRange(*vector, from, end, by);
    // The length after thinning counts, since the index vector is later extended to it. The
    // abscissa is left out, so only values and phases set the longest series.
    if (counts && data != nullptr && size > data->longestSeries) {
      data->longestSeries = static_cast<std::uint32_t>(size);
    }
  };
  keep(abscissa, false);
  keep(values, true);
  keep(phases, true);
}

// Reads the items selected in `reader` into the vectors of their channels. A target that already
// holds values is replaced by null, so neither the item nor the thinning after it touches earlier
// data.
void FillPluginDataVectors(FEHistoryDataItemReader& reader, std::uint64_t total,
                           std::uint64_t& count) {
  VectorFileControl& control = *reader.control;
  _FEReaderPrivateData& data = *reader.data;
  const bool fills_primary = FillsPrimaryAbscissa(control, data);
  // Reports about once per percent of the 90 that this phase covers: with 900 channels every 10th
  // reports, and the 450th gives 10 + 90 * 450 / 900 = 55.
  const std::uint64_t every = std::max<std::uint64_t>(1, total / 90);
  const std::uint32_t dt = reader.dataType;
  for (std::size_t i = 0; i < reader.selection.GetCount(); ++i) {
    if (data.abortRequested) return;
    if (count % every == 0 && total != 0) {
      ReportProgress("Reading time history", static_cast<int>(10 + 90 * count / total));
    }
    const std::uint32_t req = reader.requests[i];
    const std::uint32_t comp = reader.components[i];
    DataVector* primary = nullptr;
    // The primary abscissa is on offer until one channel of this read has taken it, and only while
    // it is empty.
    if (current_read == nullptr || !current_read->primaryFilled) {
      primary = control.GetDataVector(0, 0, 0);
      if (primary != nullptr && primary->Size() != 0) primary = nullptr;
    }
    DataVector* abscissa = fills_primary ? primary : nullptr;
    DataVector* values = nullptr;
    DataVector* phases = nullptr;
    // The channel is itself an abscissa of others, so its own vector goes in as the abscissa
    // target, with no values or phases. If it is filled already, there is nothing to read.
    if (IsReverseMapped(control, dt, req, comp)) {
      abscissa = EmptyUnread(control, dt, req, comp);
      if (abscissa == nullptr) continue;
    } else {
      if (dt != control.abscissaDataType) {
        std::uint32_t adt = 0, areq = 0, acomp = 0;
        // Type 0 is the primary abscissa, which is handled apart through `primary`; any other
        // abscissa channel gets its own vector here, or null when that one is filled already.
        if (control.GetAbscissaChannel(dt, req, comp, &adt, &areq, &acomp) && adt != 0) {
          abscissa = EmptyUnread(control, adt, areq, acomp);
        }
      }
      // For complex data one item fills two components, whichever of them was marked. Where no
      // such pair is known, the channel is read as a plain value.
      std::uint32_t magnitude = comp, phase = kNoIndex;
      if (reader.complex && !control.GetComplexPartComponents(dt, comp, &magnitude, &phase)) {
        magnitude = comp;
        phase = kNoIndex;
      }
      values = control.GetOrCreateDataVector(dt, req, magnitude, 4);
      if (phase != kNoIndex) phases = control.GetOrCreateDataVector(dt, req, phase, 4);
      if (values != nullptr && values->Size() != 0) values = nullptr;
      if (phases != nullptr && phases->Size() != 0) phases = nullptr;
      // An item whose magnitude and phase were both filled by an earlier item ends here and is not
      // read twice.
      if (values == nullptr && phases == nullptr) continue;
      // A channel without an abscissa of its own to fill supplies the primary one, if that is
      // still open.
      if (!fills_primary && abscissa == nullptr) abscissa = primary;
    }
    const bool phase_only =
        reader.record != nullptr && comp < reader.record->components.size() &&
        reader.record->components[comp].phase;
    const bool modes = !data.modes.empty();
    // The point reader is chosen by two independent facts, complex data and the presence of modes;
    // the item sees only the common base type.
    std::unique_ptr<FEHistoryDataItemReader::FEHistoryScalarDataReader> points;
    if (reader.complex) {
      points = modes ? std::make_unique<FEHistoryDataItemReader::FEModeFrequencyHistoryComplexDataReader>()
                     : std::make_unique<FEHistoryDataItemReader::FEHistoryComplexDataReader>();
    } else {
      points = modes ? std::make_unique<FEHistoryDataItemReader::FEModeFrequencyHistoryScalarDataReader>()
                     : std::make_unique<FEHistoryDataItemReader::FEHistoryScalarDataReader>();
    }
    points->abscissa = abscissa;
    points->values = values;
    points->phases = phases;
    points->data = &data;
    points->phaseOnly = phase_only;
    if (rxHistorySelection::Item* item = reader.selection.GetItem(i)) item->Read(*points);
    ApplyReadRange(abscissa, values, phases, &data, control.GetFirstStep(), control.GetLastStep(),
                   control.GetStepIncrement());
    // From here on the primary is closed to later channels of this read, even where the range left
    // it empty.
    if (abscissa != nullptr && abscissa == primary) {
      if (current_read != nullptr) current_read->primaryFilled = true;
    } else if (abscissa != nullptr) {
      std::uint32_t adt = 0, areq = 0, acomp = 0;
      // Finds the channel that owns the abscissa just read: the channel itself when it is an
      // abscissa, otherwise the one it is mapped to.
      if (IsReverseMapped(control, dt, req, comp)) {
        adt = dt, areq = req, acomp = comp;
      } else {
        control.GetAbscissaChannel(dt, req, comp, &adt, &areq, &acomp);
      }
      // Where the control has a shared vector to offer for this abscissa, the channel is made to
      // hold that one, so that several channels can own one abscissa jointly.
      if (auto equal = control.FindSharedAbscissaVector(abscissa)) {
        SetSharedChannelVector(control, adt, areq, acomp, std::move(equal));
      }
    }
    ++count;
  }
}

// Returns 1 when reader data, file or subcase is missing and 0 otherwise, which includes an abort,
// no marks and too few data types.
int ReadPluginTimeHistory(VectorFileControl& control) {
  auto* data = dynamic_cast<_FEReaderPrivateData*>(control.GetReaderData());
  if (data == nullptr) return 1;
  if (data->abortRequested) {
    // An abort stops one read, not every later one.
    data->abortRequested = false;
    return 0;
  }
  if (data->file == nullptr) return 1;
  ApplyPlotCacheFlag(*data);
  if (data->file->file == nullptr) return 1;
  if (!control.HasAnyMarks()) return 0;

  // 2. Channels whose abscissa was asked for before the read.
  for (const ChannelKey& key : control.requestedChannels) {
    control.MarkRange(static_cast<std::uint16_t>(key.data_type),
                      static_cast<std::uint32_t>(key.request),
                      static_cast<std::uint32_t>(key.component));
  }
  control.requestedChannels.clear();
  PluginResultFile& file = *data->file->file;
  const std::uint32_t subcases = file.GetSubcaseCount();
  if (subcases == 0) return 1;
  // An index past the end falls back to the last subcase: index 5 of 3 subcases gives 2. The
  // subtraction relies on the check for zero above.
  PluginSubcase* subcase = file.GetSubcase(std::min(control.GetSubcaseIndex(), subcases - 1));
  if (subcase == nullptr) return 1;
  subcase->GetSimulationCount();

  const std::uint32_t types = control.GetNumDataTypes();
  if (types < 2) return 0;
  // The first type is the primary abscissa and the last one the index; what is read from the file
  // lies between them.
  const std::uint32_t index_type = types - 1;
  // Both are noted before the steps below add and remove marks, because steps 9 and 10 depend on
  // what was marked at this point.
  const bool abscissa_marked = control.HasMarks(0);
  const bool index_marked = control.HasMarks(index_type);
  if (abscissa_marked && !data->records.empty() && !data->records.front()->components.empty()) {
    // 3. The abscissa alone comes with the first channel of the first record.
    for (std::uint32_t c = 0; c < data->records.front()->components.size(); ++c) {
      const std::uint32_t e = data->records.front()->components[c].index;
      // Components without a usable entry are passed over; the first usable one ends the search.
      if (e == kNoEntry || e >= data->entries.size() || data->entries[e].components.empty()) {
        continue;
      }
      const std::uint32_t k = data->entries[e].components.front().index;
      control.MarkRange(1, 0, k);
      std::uint32_t adt = 0, areq = 0, acomp = 0;
      if (control.GetAbscissaChannel(1, 0, k, &adt, &areq, &acomp)) control.MarkRange(adt, areq, acomp);
      break;
    }
  }

  // 4. The abscissas of the marked channels.
  std::set<Channel> added;
  for (const auto& [dt, req, comp] : MarkedChannels(control, 1, index_type)) {
    if (control.IsAbscissaChannel(dt, req, comp)) continue;
    std::uint32_t adt = 0, areq = 0, acomp = 0;
    if (!control.GetAbscissaChannel(dt, req, comp, &adt, &areq, &acomp)) continue;
    // Many channels may share one abscissa; the set marks it once and also tells step 5 which
    // abscissas were added here rather than asked for.
    if (added.emplace(adt, areq, acomp).second) control.MarkRange(adt, areq, acomp);
  }
  // 5. The channels that use a marked abscissa.
  std::vector<Channel> users;
  for (const auto& channel : MarkedChannels(control, 1, index_type)) {
    const auto& [dt, req, comp] = channel;
    // Abscissas added by step 4 already have a marked user, so only those that were marked on
    // their own need one.
    if (IsReverseMapped(control, dt, req, comp) && !added.contains(channel)) users.push_back(channel);
  }
  for (const auto& [dt, req, comp] : users) {
    const auto user = control.abscissaReverseMap.find(AbscissaKey(control, dt, req, comp));
    if (user == control.abscissaReverseMap.end()) continue;
    // The detour through 16 bits keeps a negative stored type from widening to a huge number: -1
    // becomes 65535.
    const auto udt = static_cast<std::uint32_t>(static_cast<std::uint16_t>(user->second.data_type));
    const std::uint32_t ureq = control.IsRequestIndependentAbscissa(udt)
                                   ? req
                                   : static_cast<std::uint32_t>(user->second.request);
    control.MarkRange(udt, ureq, static_cast<std::uint32_t>(user->second.component));
  }

  // 6. Channels that hold values already are not read again.
  const std::vector<Channel> wanted = MarkedChannels(control, 0, index_type);
  bool left = false;
  for (const auto& [dt, req, comp] : wanted) {
    // Creating the vectors now matters for abscissas: EmptyUnread only looks them up and would
    // give null for one that does not exist.
    DataVector* vector = control.GetOrCreateDataVector(dt, req, comp, 4);
    if (vector != nullptr && vector->Size() != 0) {
      control.Unmark(dt, req, comp);
    } else if (dt != 0) {
      left = true;
    }
  }

  ReadState state;
  current_read = &state;
  // Clears the pointer to the local `state` on every way out, exceptions included, and ends an
  // abort together with the read that it stopped.
  struct Done {
    _FEReaderPrivateData* data;
    ~Done() {
      current_read = nullptr;
      data->abortRequested = false;
    }
  } done{data};
  if (left) {
    ReportProgress("Reading time history", 0);
    std::uint64_t total = 0;
    for (const auto& channel : MarkedChannels(control, 1, index_type)) {
      (void)channel;
      ++total;
    }
    std::uint64_t count = 0;
    const bool complex = subcase->GetAnalysisType() == 1;
    // 8. Each entry that feeds a marked channel, by walking the marks.
    for (std::uint32_t dt = 1; dt < index_type && !data->abortRequested; ++dt) {
      if (!control.HasMarks(dt)) continue;
      const std::int32_t r = data->FindPluginDataType(dt);
      if (r < 0) continue;
      PluginDataTypeRecord& record = *data->records[static_cast<std::size_t>(r)];
      // One entry can feed several marked components; the set makes sure that it is read once per
      // data type.
      std::set<std::uint32_t> noted;
      const auto& rows = control.marks().rows();
      for (std::uint32_t comp = 0; comp < rows[dt].size() && comp < record.components.size();
           ++comp) {
        if (!rows[dt][comp].empty() && record.components[comp].index != kNoEntry) {
          noted.insert(record.components[comp].index);
        }
      }
      for (const std::uint32_t e : noted) {
        if (data->abortRequested) break;
        if (e >= data->entries.size() || data->entries[e].setIndex >= data->sets.size()) continue;
        rxHistorySet* set = data->sets[data->entries[e].setIndex];
        if (set == nullptr) continue;
        FEHistoryDataItemReader reader(set);
        reader.control = &control;
        reader.dataType = dt;
        reader.data = data;
        reader.record = &record;
        reader.entry = &data->entries[e];
        // Either the chosen subcase or the set's own one can make the data complex.
        reader.complex = complex || (set->subcase != nullptr && set->subcase->GetAnalysisType() == 1);
        reader.Reserve(control.GetNumRequests(dt));
        // The items must be gathered before FillPluginDataVectors, which walks the reader's
        // selection.
        set->ReadItems(reader);
        FillPluginDataVectors(reader, total, count);
      }
    }
  }

  // 9. The primary abscissa, from whatever abscissa was read.
  if (abscissa_marked) {
    DataVector* primary = control.GetDataVector(0, 0, 0);
    if (primary != nullptr && primary->Size() == 0) {
      // Looks first for the abscissa of a wanted channel, then for a wanted channel that is an
      // abscissa itself. The first one with values is copied, so the primary stays a vector of its
      // own.
      const DataVector* source = nullptr;
      for (const auto& [dt, req, comp] : wanted) {
        if (dt == 0 || control.GetDataVector(dt, req, comp) == nullptr) continue;
        std::uint32_t adt = 0, areq = 0, acomp = 0;
        if (!control.GetAbscissaChannel(dt, req, comp, &adt, &areq, &acomp)) continue;
        const DataVector* vector = control.GetDataVector(adt, areq, acomp);
        if (vector != nullptr && vector != primary && vector->Size() != 0) {
          source = vector;
          break;
        }
      }
      for (const auto& [dt, req, comp] : wanted) {
        if (source != nullptr) break;
        if (dt == 0 || !(IsReverseMapped(control, dt, req, comp) || dt == control.abscissaDataType)) {
          continue;
        }
        const DataVector* vector = control.GetDataVector(dt, req, comp);
        if (vector != nullptr && vector->Size() != 0) source = vector;
      }
      if (source != nullptr) primary->Assign(*source);
    }
  }
  // 10. The index runs over the longest series read so far.
  if (index_marked) control.GetOrCreateDataVector(index_type, 0, 0, 4);
  // Continues from the present size, so existing entries stay: with 2 entries and a longest series
  // of 4, the values 2 and 3 are added.
  if (DataVector* index = control.GetDataVector(index_type, 0, 0)) {
    while (index->Size() < data->longestSeries) index->Append(static_cast<double>(index->Size()));
  }
  // The abscissa look-ups of this read are not requests for the next one.
  control.requestedChannels.clear();
  return 0;
}

}  // namespace quarion::results
