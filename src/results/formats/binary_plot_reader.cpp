/*
 * Recognises a binary plot file by its first 200-byte field and loads its table of contents, then
 * on a second call copies the marked channels into data vectors. Identification must come first:
 * it leaves the offset of each channel's first value in a BinaryPlotReaderData attached to the
 * control, and reading returns 2 when that object is absent. Both calls open the file anew and use
 * BinaryFields to turn little-endian fields into native numbers. Counts taken from the file are
 * compared with its length before the tables they size are reserved.
 */
#include "results/formats/binary_plot_reader.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "expr/functions/messages.hpp"
#include "results/core/text_helpers.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/line_file.hpp"

namespace quarion::results {
namespace {

constexpr std::size_t kNameField = 200;
constexpr std::size_t kRecordSize = 216;

/// Little-endian fields of the file, whatever the byte order of the machine.
class BinaryFields {
 public:
  explicit BinaryFields(LineFile& file) : file_(file) {}

  bool Int(std::int32_t& value) {
    if (!file_.ReadBytes(&value, sizeof value)) return false;
    if constexpr (std::endian::native == std::endian::big) swap_element_bytes(&value, 4, 1);
    return true;
  }
  bool Unsigned(std::uint32_t& value) {
    if (!file_.ReadBytes(&value, sizeof value)) return false;
    if constexpr (std::endian::native == std::endian::big) swap_element_bytes(&value, 4, 1);
    return true;
  }
  bool Doubles(double* values, std::size_t count) {
    if (!file_.ReadBytes(values, count * sizeof(double))) return false;
    if constexpr (std::endian::native == std::endian::big) {
      swap_element_bytes(values, 8, static_cast<std::ptrdiff_t>(count));
    }
    return true;
  }
  /// A NUL-terminated text in a name field, without surrounding blanks.
  bool Name(ShortString& name) {
    char field[kNameField];
    if (!file_.ReadBytes(field, sizeof field)) return false;
    // strnlen stops at the field's end, so a name that fills all 200 bytes without a NUL is still
    // read within bounds.
    name.Assign(TrimmedText(std::string_view(field, strnlen(field, sizeof field))));
    return true;
  }
  bool Skip(std::int64_t bytes) { return file_.Seek(file_.Tell() + bytes); }

 private:
  LineFile& file_;
};

/// Whether `bytes` more bytes lie in the file behind the current position.
bool Fits(const LineFile& file, std::int64_t size, std::int64_t bytes) {
  // A negative demand counts as not fitting, so a byte sum that came out below zero is refused
  // too.
  return bytes >= 0 && file.Tell() + bytes <= size;
}

/// Tells the host why the file is no binary plot file that this reader reads.
void TellRefused(const VectorFileControl& control, const std::string& why) {
  ReportError("File not recognized:  " + control.fileName + ": " + why);
}

int ReadHeader(VectorFileControl& control, LineFile& file) {
  const std::int64_t size = file.Size();
  BinaryFields in(file);
  char head[kNameField];
  if (!file.ReadBytes(head, sizeof head)) {
    TellRefused(control, "it ends inside the first field of a binary plot file, of " +
                             std::to_string(kNameField) + " bytes");
    return 1;
  }
  const std::string_view text(head, strnlen(head, sizeof head));
  const bool v12 = text == "GYROS TRACE BINARY - v1.2";
  if (!v12 && text != "GYROS TRACE BINARY - v1.0") {
    TellRefused(control, "its first field \"" + std::string(text.substr(0, 60)) +
                             "\" names no binary plot version that is read, which are 1.0 and 1.2");
    return 3;
  }
  // A 1.2 file carries an 8-byte version number right behind the text; for 1.0 the value already
  // in the control is kept.
  double version = control.readerVersion;
  if (v12 && !in.Doubles(&version, 1)) return 1;
  std::int32_t reserved = 0, data_types = 0, records = 0;
  if (!in.Skip(kNameField) || !in.Int(reserved) || !in.Int(data_types) || !in.Int(records) ||
      !in.Int(reserved)) {
    return 1;
  }
  // Every count is checked against the bytes that remain, so that no header makes the reader
  // reserve more than the file could describe.
  if (data_types < 0 || !Fits(file, size, std::int64_t{204} * data_types)) return 1;
  const auto d = static_cast<std::uint32_t>(data_types);
  std::vector<std::uint32_t> requests(d), components(d);
  for (std::uint32_t& r : requests) {
    std::int32_t value = 0;
    if (!in.Int(value) || value < 0) return 1;
    r = static_cast<std::uint32_t>(value);
  }
  NameList data_type_names(d);
  for (ShortString& name : data_type_names) {
    if (!in.Name(name)) return 1;
  }
  std::int64_t names = 0, channels = 0;
  for (std::uint32_t& m : components) {
    std::int32_t value = 0;
    if (!in.Int(value) || value < 0) return 1;
    m = static_cast<std::uint32_t>(value);
    names += value;
  }
  // A data type with zero components adds nothing to `channels`, however many requests it claims,
  // so the requests get a sum of their own.
  std::int64_t request_total = 0;
  for (std::uint32_t k = 0; k < d; ++k) {
    channels += static_cast<std::int64_t>(requests[k]) * components[k];
    request_total += requests[k];
  }
  // Requests cost no bytes of their own; they are bounded by the file size all the same.
  if (request_total > size) return 1;
  // The record section holds one record more than the count says: 3 records give 4 * 216 = 864
  // bytes. A negative count stands for no section at all.
  const std::int64_t record_bytes =
      records >= 0 ? (static_cast<std::int64_t>(records) + 1) * kRecordSize : 0;
  if (!Fits(file, size,
            names * static_cast<std::int64_t>(kNameField) + record_bytes + 4 * channels)) {
    return 1;
  }
  std::vector<NameList> component_names(d);
  for (std::uint32_t k = 0; k < d; ++k) {
    component_names[k].resize(components[k]);
    for (ShortString& name : component_names[k]) {
      if (!in.Name(name)) return 1;
    }
  }
  if (!in.Skip(record_bytes)) return 1;
  auto data = std::make_unique<BinaryPlotReaderData>(&control);
  data->positions.resize(d);
  for (std::uint32_t k = 0; k < d; ++k) {
    // The offsets are stored by data type, then request, then component, and the loops must keep
    // this order to match each offset to its channel.
    data->positions[k].assign(requests[k], std::vector<std::uint32_t>(components[k]));
    for (auto& request : data->positions[k]) {
      for (std::uint32_t& position : request) {
        if (!in.Unsigned(position)) return 1;
      }
    }
  }
  // The control is filled after the last read that can fail, so a header refused above leaves its
  // previous contents untouched.
  control.readerVersion = version;
  control.readerKind = ReaderKind::kBinaryPlot;
  control.dataTypeCount = data_types;
  control.requestCounts = requests;
  control.componentCounts = components;
  control.dataTypeNames = std::move(data_type_names);
  control.componentNames = std::move(component_names);
  // Requests get empty names here, one per request, so that the name lists have the same shape as
  // the counts.
  control.requestNames.assign(d, {});
  for (std::uint32_t k = 0; k < d; ++k) control.requestNames[k].resize(requests[k]);
  control.SetReaderData(std::move(data));
  return 0;
}

}  // namespace

int IdentifyGyrotracerBinary(VectorFileControl& control) {
  LineFile file;
  if (!file.Open(control.fileName)) return 1;
  // Stays 1 when an allocation throws, so running out of memory is handled like a header that does
  // not fit.
  int code = 1;
  try {
    code = ReadHeader(control, file);
  } catch (const std::bad_alloc&) {
  }
  // A header that fails behind its first field, which tells its own faults, is told here.
  if (code == 1 && file.Tell() >= static_cast<std::int64_t>(kNameField)) {
    TellRefused(control,
                "its binary plot header is cut short, or gives counts beyond the file's size");
  }
  return code;
}

int ReadGyrotracerBinary(VectorFileControl& control) {
  if (!control.HasAnyMarks()) return 0;
  // The cast gives null when the control holds another reader's data. The first channel must exist
  // as well, since the number of values is taken from it.
  auto* data = dynamic_cast<BinaryPlotReaderData*>(control.GetReaderData());
  if (data == nullptr || data->positions.empty() || data->positions[0].empty() ||
      data->positions[0][0].empty()) {
    return 2;
  }
  LineFile file;
  if (!file.Open(control.fileName)) return 2;
  const std::int64_t size = file.Size();
  BinaryFields in(file);
  std::int32_t count = 0;
  // The value count sits in the 4 bytes before the first channel's values: an offset of 1000 puts
  // it at 996. Widening to 64 bits first keeps an offset below 4 from wrapping round to a huge
  // one.
  if (!file.Seek(std::int64_t{data->positions[0][0][0]} - 4) || !in.Int(count) || count < 0) {
    return 2;
  }
  const std::int64_t n_values = count;
  std::int64_t last = control.lastStep;
  if (last >= n_values) last = n_values - 1;
  const std::int64_t first = control.firstStep;
  const std::int64_t step = std::max<std::uint32_t>(control.stepIncrement, 1);
  // With 10 values, first step 2, last step clamped to 9 and increment 3, this gives (9 - 2) / 3 +
  // 1 = 3 values, from steps 2, 5 and 8. An empty file makes `last` -1 and `n` 0.
  const std::int64_t n = last < first ? 0 : (last - first) / step + 1;
  for (std::uint32_t dt = 0; dt < data->positions.size(); ++dt) {
    if (!control.HasMarks(dt)) continue;
    for (std::uint32_t req = 0; req < data->positions[dt].size(); ++req) {
      if (!control.IsRequestMarked(dt, req)) continue;
      for (std::uint32_t comp = 0; comp < data->positions[dt][req].size(); ++comp) {
        if (!control.IsMarked(dt, req, comp)) continue;
        DataVector* vector = control.GetOrCreateDataVector(dt, req, comp, 8);
        // Values are read straight into the vector's doubles, so a vector without them is refused
        // like one that could not be made. Channels read earlier keep their values on this and
        // later error returns.
        if (vector == nullptr || vector->doubles() == nullptr) return 1;
        const std::int64_t position = data->positions[dt][req][comp];
        // The channel must hold all N values that the file promises.
        if (position + 8 * n_values > size) return 2;
        vector->Resize(static_cast<std::uint64_t>(n), 0.0);
        // Taken after Resize, because a pointer from before would dangle if the storage moved.
        double* values = vector->doubles()->data();
        if (!file.Seek(position + 8 * first)) return 2;
        if (step == 1) {
          if (!in.Doubles(values, static_cast<std::size_t>(n))) return 2;
          continue;
        }
        for (std::int64_t i = 0; i < n; ++i) {
          if (!in.Doubles(values + i, 1)) return 2;
          // Reading a value already moves 8 bytes on, so an increment of 3 skips 16 more. Nothing
          // is skipped behind the last value.
          if (i + 1 < n && !in.Skip((step - 1) * 8)) return 2;
        }
      }
    }
  }
  return 0;
}

}  // namespace quarion::results
