#pragma once

// Writers of the shared curves in the text and plot formats, for every test that needs such a
// file.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "curve_fixture.hpp"

namespace quarion::results::test_fixture {

/// The main fixture: one block per node, titled by XYDATA, with time and the two components.
inline std::string DisplacementColumns() {
  std::string text = "# displacement of two nodes\n";
  for (int request = 1; request <= 2; ++request) {
    text += "XYDATA, Node " + std::to_string(request) + "\nCOLUMNS 3\nTime\nX\nY\n";
    for (int s = 0; s < kSteps; ++s) {
      char line[96];
      std::snprintf(line, sizeof line, "%.3f %g %g\n", Time(s),
                    Value(request, 1, s), Value(request, 2, s));
      text += line;
    }
    text += "END\n";
  }
  return text;
}

/// A data line: the abscissa at column 27, the value at column 47.
inline std::string Point(double x, double y) {
  char line[128];
  std::snprintf(line, sizeof line, "%27s%-20.6E%.6E\n", "", x, y);
  return line;
}

inline std::string Header(const char* type, int grid, int code, const char* between = "  ") {
  return "$" + std::string(type) + "       1      " + std::to_string(grid) + between +
         std::to_string(code) + "\n";
}

/// The main fixture: nodes 1 and 2, DISP in X (code 3) and Y (code 4).
inline std::string DisplacementPunch() {
  std::string text;
  for (int request = 1; request <= 2; ++request) {
    for (int component = 1; component <= 2; ++component) {
      text += Header("DISP", request, component + 2);
      text += "$ node " + std::to_string(request) + "\n";
      for (int s = 0; s < kSteps; ++s) {
        text += Point(Time(s), Value(request, component, s));
      }
    }
  }
  return text;
}

/// Writes binary plot files: data types with their request counts and component names, and one
/// array of values per channel in the order of the position table.
class BinaryPlotWriter {
 public:
  struct DataType {
    std::string name;
    std::int32_t requests;
    std::vector<std::string> components;
  };

  std::string version = "v1.0";
  double version_number = 2.5;
  std::int32_t records = -1;

  std::string Write(const std::vector<DataType>& types,
                    const std::vector<std::vector<double>>& channels) const {
    std::string out;
    Field(out, "GYROS TRACE BINARY - " + version);
    if (version == "v1.2") Put(out, version_number);
    Field(out, "a description");
    Put(out, std::int32_t{0});
    Put(out, static_cast<std::int32_t>(types.size()));
    Put(out, records);
    Put(out, std::int32_t{0});
    for (const DataType& t : types) Put(out, t.requests);
    for (const DataType& t : types) Field(out, t.name);
    for (const DataType& t : types) Put(out, static_cast<std::int32_t>(t.components.size()));
    for (const DataType& t : types) {
      for (const std::string& c : t.components) Field(out, c);
    }
    if (records >= 0) out.append(216 * static_cast<std::size_t>(records + 1), '\0');
    const std::size_t table = out.size();
    out.append(4 * channels.size(), '\0');
    for (std::size_t k = 0; k < channels.size(); ++k) {
      Put(out, static_cast<std::int32_t>(channels[k].size()));
      const auto position = static_cast<std::uint32_t>(out.size());
      std::memcpy(out.data() + table + 4 * k, &position, 4);
      for (double v : channels[k]) Put(out, v);
    }
    return out;
  }

 private:
  static void Field(std::string& out, const std::string& text) {
    std::string field(200, '\0');
    field.replace(0, text.size(), text);
    out += field;
  }
  template <typename T>
  static void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
};

inline std::string DisplacementPlot(const BinaryPlotWriter& writer = {}) {
  return writer.Write({{"Time", 1, {"Time"}}, {"Displacement", 2, {"X", "Y"}}},
                      {Times(), Curve(1, 1), Curve(1, 2),
                       Curve(2, 1), Curve(2, 2)});
}

}  // namespace quarion::results::test_fixture
