/*
 * Builds a binary curve stream in memory from a ZbfFile description, with the version number
 * deciding which fields appear. WriteZbf writes the head and the records before the body, then
 * runs WriteBody once, or once per subcase with a different value offset. The bytes collect in one
 * Out, whose current length also serves as the stream position: offsets are first written as zeros
 * and patched once their target is reached. Field order is the format, so moving or dropping one
 * write shifts whatever follows it.
 */
#include "zbf_writer.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <zlib.h>

namespace quarion::results::test {
namespace {

// Appends encoded fields to `bytes`. Byte order, compression level and version are fixed at
// construction, so callers pass plain values and never swap or pack by themselves.
class Out {
 public:
  Out(bool swapped, std::uint32_t compression, double version)
      : swapped_(swapped), compression_(compression), version_(version) {}

  std::string bytes;

  void Raw(const void* data, std::size_t n) {
    bytes.append(static_cast<const char*>(data), n);
  }
  template <typename T>
  void Number(T value) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    if (swapped_) std::reverse(b, b + sizeof(T));
    Raw(b, sizeof(T));
  }
  void I32(std::int32_t v) { Number(v); }
  void U8(std::uint8_t v) { Raw(&v, 1); }
  /// `n` payload bytes as a packed block.
  void Packed(const std::string& payload) {
    const std::size_t n = payload.size();
    // Blocks of up to 32 bytes stay raw even with compression on, and raw blocks carry no length
    // prefix. The raw size must therefore follow from fields written earlier, such as a text
    // length or a count and width.
    if (compression_ == 0 || n <= 32) {
      bytes += payload;
      return;
    }
    // `length` goes in as the buffer capacity, the worst case for n bytes, and comes back as the
    // packed size, hence the resize below.
    uLongf length = compressBound(n);
    std::string packed(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
                  reinterpret_cast<const Bytef*>(payload.data()), n,
                  static_cast<int>(compression_)) != Z_OK) {
      throw std::runtime_error("compress2");
    }
    packed.resize(length);
    // The prefix width follows the unpacked size, not the packed one: 8191 doubles (65528 bytes)
    // get a 16-bit length, 8192 doubles (65536 bytes) a 32-bit one.
    if (n >= 65536) {
      Number(static_cast<std::uint32_t>(length));
    } else {
      Number(static_cast<std::uint16_t>(length));
    }
    bytes += packed;
  }
  void String(const std::string& text) {
    Number(static_cast<std::uint16_t>(text.size()));
    // An empty text is just its two zero length bytes.
    if (!text.empty()) Packed(text);
  }
  void Name(const std::string& text) {
    std::string field(256, '\0');
    // Overwrites as many zeros as the text has characters, so the field stays 256 bytes wide for
    // texts up to that length.
    field.replace(0, text.size(), text);
    bytes += field;
  }
  void Text(const std::string& text) {
    if (version_ < 3.0) {
      Name(text);
    } else {
      String(text);
    }
  }
  /// Elements already in this stream's byte order.
  template <typename T>
  std::string Elements(const std::vector<double>& values) {
    std::string payload;
    for (const double v : values) {
      // Integer element types drop the fraction, so 0.001 becomes 0. Values must lie in the range
      // of T.
      T element = static_cast<T>(v);
      unsigned char b[sizeof(T)];
      std::memcpy(b, &element, sizeof(T));
      if (swapped_) std::reverse(b, b + sizeof(T));
      payload.append(reinterpret_cast<char*>(b), sizeof(T));
    }
    return payload;
  }

 private:
  bool swapped_;
  std::uint32_t compression_;
  double version_;
};

void WriteValues(Out& out, const ZbfDataType& type, const std::vector<double>& values,
                 double version, std::size_t slots) {
  // `slots` of 0 selects the ordinary layout. Otherwise it must be at least values.size(), or the
  // unsigned subtraction for the padding wraps around.
  if (slots > 0) {
    // Fixed stride: the values, then empty slots up to the stride.
    out.I32(static_cast<std::int32_t>(values.size()));
    out.I32(type.width);
    out.I32(type.floats ? 1 : 0);
    std::string payload = type.width == 4 ? out.Elements<float>(values) : out.Elements<double>(values);
    if (!values.empty()) out.Packed(payload);
    // The padding is appended outside the packed block. With 6 slots, 5 values and width 8, it is
    // 8 zero bytes.
    out.bytes.append((slots - values.size()) * static_cast<std::size_t>(type.width), '\0');
    return;
  }
  out.I32(static_cast<std::int32_t>(values.size()));
  // Before 3.0 the values are plain doubles: no width, no float flag and no compression, whatever
  // the type asks for.
  if (version < 3.0) {
    out.bytes += out.Elements<double>(values);
    return;
  }
  out.I32(type.width);
  out.I32(type.floats ? 1 : 0);
  std::string payload;
  if (type.floats) {
    payload = type.width == 4 ? out.Elements<float>(values) : out.Elements<double>(values);
  } else if (type.width == 1) {
    payload = out.Elements<std::uint8_t>(values);
  } else if (type.width == 2) {
    payload = out.Elements<std::int16_t>(values);
  } else {
    payload = out.Elements<std::int32_t>(values);
  }
  if (!values.empty()) out.Packed(payload);
}

void WriteChannelValues(Out& out, const std::vector<ZbfChannelValue>& values, double v) {
  out.I32(static_cast<std::int32_t>(values.size()));
  for (const ZbfChannelValue& entry : values) {
    out.I32(entry.dataType);
    out.I32(entry.request);
    out.I32(entry.component);
    out.String(entry.name);
    if (v >= 3.2) {
      out.String(entry.label);
      out.I32(2);
    }
    out.String(entry.value);
  }
}

void WriteBody(Out& out, const ZbfFile& file, double v, double offset) {
  if (v >= 7) WriteChannelValues(out, file.channelValues, v);
  if (v >= 8.01) out.String("");
  // Longest channel over all data types. It is written as a field from 8.02 on and also sets the
  // stride of fixed-stride files.
  std::size_t points = 0;
  for (const ZbfDataType& type : file.dataTypes)
    for (const auto& request : type.values)
      for (const auto& values : request) points = std::max(points, values.size());
  if (v >= 8.02) out.I32(static_cast<std::int32_t>(points));
  if (v >= 8.1) out.Number(1.5);
  if (v >= 11.02) {
    for (int list = 0; list < 5; ++list) out.Number(std::uint32_t{0});
  }
  if (v >= 11.3 && file.program) out.Number(std::uint32_t{0});
  out.I32(static_cast<std::int32_t>(file.dataTypes.size()));
  out.I32(0);
  for (const ZbfDataType& type : file.dataTypes) {
    out.Text(type.name);
    if (v >= 3.0) out.String("");
    if (v >= 5.01) out.String("");
    if (v >= 8) out.I32(0);
    if (v >= 10) {
      out.String(type.entityName);
      out.String("");
      if (v >= 11) {
        out.String("");
        out.String("");
      }
      out.I32(type.longPrefix ? 1 : 0);
      out.I32(0);
    }
    out.I32(type.role);
    // Ids replace names only from 10 on. `values` is still indexed by position, so it needs one
    // row per id.
    const bool by_id = v >= 10 && !type.requestIds.empty();
    const std::size_t requests = by_id ? type.requestIds.size() : type.requests.size();
    out.I32(static_cast<std::int32_t>(requests));
    out.I32(static_cast<std::int32_t>(type.components.size()));
    if (v >= 10) out.I32(by_id ? 1 : 0);
    // The index comes from the element's address, so the loop must keep iterating by reference; a
    // copy would give a meaningless difference.
    const std::size_t t = static_cast<std::size_t>(&type - file.dataTypes.data());
    for (std::size_t r = 0; r < requests; ++r) {
      // The request count above is already written in full, so a data pass skips entries without
      // lowering that count.
      if (file.dataPass && file.requestWanted && !file.requestWanted(t, r)) continue;
      if (v < 3.0) {
        out.Name(type.requests[r]);
      } else {
        if (by_id) {
          out.I32(static_cast<std::int32_t>(type.requestIds[r]));
        } else {
          out.String(type.requests[r]);
        }
        out.String("");
        out.String("");
        if (v >= 8) out.I32(0);
      }
      for (std::size_t c = 0; c < type.components.size(); ++c) {
        if (file.dataPass && v >= 10 && file.componentWanted && !file.componentWanted(t, r, c)) {
          continue;
        }
        const std::string reference = c < type.references.size() ? type.references[c] : "";
        // From 11.03 on the component names come with the first request only; the byte written
        // from 8 on still follows for each component.
        const bool names = v < 11.03 || r == 0;
        if (v < 3.0) {
          out.Name(type.components[c]);
        } else if (names) {
          out.String(type.components[c]);
          out.String("");
          out.String(reference);
        }
        if (v >= 8 && names) out.I32(0);
        if (v >= 8) out.U8(0);
        // Computed components and header-only files end here, so `values` is not indexed for them
        // and may be left empty.
        if (!reference.empty() || file.headerOnly) continue;
        std::vector<double> values = type.values[r][c];
        // The primary abscissa is the same in every subcase; other data moves by the offset. A
        // value of 110 becomes 1110 in the second subcase.
        if (type.role != 1) {
          for (double& value : values) value += offset;
        }
        // One slot more than the longest channel, so each channel ends in at least one empty slot:
        // 5 points give 6 slots.
        WriteValues(out, type, values, v, file.fixedStride ? points + 1 : 0);
      }
    }
  }
  if (v >= 3.2 && !(file.dataPass && v >= 10)) {
    out.Number(static_cast<std::uint32_t>(file.absent.size()));
    for (const auto& entry : file.absent) {
      if (v >= 10) {
        // (i16 data type, 2 unused bytes, i32 request, i32 component) as one packed block.
        Out fields = out;
        // The copy was made for its byte order and settings; the stream bytes that came along must
        // go.
        fields.bytes.clear();
        fields.Number(static_cast<std::int16_t>(entry[0]));
        fields.Number(std::int16_t{0});
        fields.I32(entry[1]);
        fields.I32(entry[2]);
        // These 12 bytes are below the packing threshold, so they go out raw at any compression
        // level.
        out.Packed(fields.bytes);
      } else {
        out.I32(entry[0]);
        out.I32(entry[1]);
        out.I32(entry[2]);
      }
    }
  }
}

}  // namespace

std::string WriteZbf(const ZbfFile& file) {
  // Throws if the version text does not start with a number. Versions compare as decimals, so 11.1
  // is later than 11.02.
  const double v = std::stod(file.version);
  Out out(file.swapped, file.compression, v);
  std::string head = "GYROTRACER EXTERNAL XY ";
  head += file.headerOnly ? "HEADER " : "READER ";
  head += file.status.empty() ? file.version : file.status;
  // Pads the head to exactly 64 bytes, cutting a longer one.
  head.resize(64, ' ');
  out.bytes += head;
  // An error stream ends after the head and one 256-byte text, 320 bytes in all. Other statuses
  // only change the head.
  if (file.status == "ERROR") {
    out.Name(file.errorText);
    return out.bytes;
  }
  if (v < 3.0) {
    out.Name("");
  } else {
    if (v >= 9.0) out.Number(file.compression);
    if (v > 3.0) out.Number(std::uint16_t{0xD7C3});
    // Each record is a four-character tag, unaffected by byte order, followed by its content; BNRY
    // closes the sequence.
    for (const std::string& warning : file.warnings) {
      out.bytes += "WARN";
      out.String(warning);
    }
    if (!file.recordValues.empty()) {
      out.bytes += "VALS";
      WriteChannelValues(out, file.recordValues, v);
    }
    out.bytes += "BNRY";
    if (v > 3.0 && v < 3.01) out.Number(std::uint16_t{0xD7C3});
  }
  if (v >= 10) {
    out.I32(8);
    out.String(file.solver);
    if (v >= 11.1) out.U8(file.fixedStride ? 1 : 0);
  }
  if (v >= 7) {
    out.I32(static_cast<std::int32_t>(file.subcases.size()));
    if (file.subcases.empty()) {
      if (file.fixedStride && v == 11.1) {
        out.String("subcase text");
      } else if (v >= 11.2) {
        out.String("");
      }
      if (file.fixedStride && v >= 11.1) {
        // Remembers where the placeholder lies. After the body it receives the offset at which the
        // sparse entries start; the second zero stays.
        const std::size_t position = out.bytes.size();
        out.I32(0);
        out.I32(0);
        WriteBody(out, file, v, 0.0);
        Out at(file.swapped, 0, v);
        at.I32(static_cast<std::int32_t>(out.bytes.size()));
        out.bytes.replace(position, 4, at.bytes);
        // The code tells which fields follow: 40 is 8 + 32, so data type and component are written
        // but no request. A zero code ends the block.
        for (const ZbfSparseEntry& entry : file.sparse) {
          out.U8(entry.code);
          if (entry.code & 8) out.Number(entry.dataType);
          if (entry.code & 16) out.I32(entry.request);
          if (entry.code & 32) out.Number(entry.component);
          if (entry.hasValue) out.Number(entry.value);
        }
        out.U8(0);
        return out.bytes;
      }
    } else {
      for (const std::string& name : file.subcases) {
        out.String(name);
        if (v >= 10.01) out.I32(0);
        if (v >= 14.0) out.I32(0);
      }
      // Start of the position table, with 4 bytes per subcase before 10 and 8 from then on.
      // Program streams have no table.
      const std::size_t positions = out.bytes.size();
      for (std::size_t s = 0; s < file.subcases.size() && !file.program; ++s) {
        out.I32(0);
        if (v >= 10) out.I32(0);
      }
      if (v >= 11.01) out.String("");
      if (v >= 11.2) out.String("");
      if (file.program) {
        WriteBody(out, file, v, 1000.0 * static_cast<double>(file.programSubcase));
        return out.bytes;
      }
      for (std::size_t s = 0; s < file.subcases.size(); ++s) {
        // Patch the subcase's position, in the stream's byte order.
        Out at(file.swapped, 0, v);
        at.I32(static_cast<std::int32_t>(out.bytes.size()));
        // Replaces four bytes with four, so offsets already recorded stay valid. From 10 on, the
        // third subcase is patched at positions + 16.
        out.bytes.replace(positions + s * (v >= 10 ? 8 : 4), 4, at.bytes);
        WriteBody(out, file, v, 1000.0 * static_cast<double>(s));
      }
      return out.bytes;
    }
  }
  WriteBody(out, file, v, 0.0);
  return out.bytes;
}

ZbfFile DisplacementFile(const std::string& version) {
  ZbfFile file;
  file.version = version;
  ZbfDataType time;
  time.name = "Time";
  time.role = 1;
  time.requests = {"Time"};
  time.components = {"Time"};
  time.values = {{{0.0, 0.001, 0.002, 0.003, 0.004}}};
  ZbfDataType displacement;
  displacement.name = "Displacement";
  displacement.requests = {"Node 1", "Node 2"};
  displacement.components = {"X", "Y"};
  for (int request = 1; request <= 2; ++request) {
    std::vector<std::vector<double>> components;
    for (int component = 1; component <= 2; ++component) {
      std::vector<double> values;
      // Node 2, Y, step 3 gives 200 + 20 + 3 = 223, so a value read from the wrong channel shows
      // where it came from.
      for (int step = 0; step <= 4; ++step) values.push_back(100 * request + 10 * component + step);
      components.push_back(values);
    }
    displacement.values.push_back(components);
  }
  file.dataTypes = {time, displacement};
  return file;
}

}  // namespace quarion::results::test
