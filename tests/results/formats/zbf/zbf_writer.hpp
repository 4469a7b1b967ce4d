#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarion::results::test {

/// One data type of a curve stream as the tests write it.
struct ZbfDataType {
  std::string name;
  std::int32_t role = 0;  ///< 1 primary abscissa, 2 secondary
  std::vector<std::string> requests;
  std::vector<std::uint32_t> requestIds;  ///< used instead of names when not empty (from 10)
  std::string entityName;
  bool longPrefix = false;
  std::vector<std::string> components;
  std::vector<std::string> references;  ///< per component; a non-empty text makes it computed
  /// values[request][component]
  std::vector<std::vector<std::vector<double>>> values;
  std::int32_t width = 8;  ///< 1, 2, 4 or 8
  bool floats = true;
};

/// One entry of the sparse value block of a fixed-stride file.
struct ZbfSparseEntry {
  std::uint8_t code = 0;  ///< 1, 2, 4 move the cursor; bits 8, 16, 32 set its fields
  std::int16_t dataType = 0;
  std::int32_t request = 0;
  std::int16_t component = 0;
  double value = 0;
  bool hasValue = true;  ///< false where the cursor lies outside the table of contents
};

/// A named value of a channel: (data type, request, component), name, label, value text.
struct ZbfChannelValue {
  std::int32_t dataType = 0, request = 0, component = 0;
  std::string name, label, value;
};

struct ZbfFile {
  std::string version = "11.0";
  bool swapped = false;  ///< written in the other byte order
  std::uint32_t compression = 0;
  bool headerOnly = false;  ///< "HEADER " instead of "READER "
  std::string status;       ///< "FAILED" or "ERROR" instead of the version
  std::string errorText;
  std::string solver = "Unknown";
  std::vector<std::string> warnings;
  /// In a VALS record before the table of contents, and in its own list (from 7).
  std::vector<ZbfChannelValue> recordValues;
  std::vector<ZbfChannelValue> channelValues;
  /// Subcase names; each subcase holds the data types with values raised by 1000 per subcase.
  std::vector<std::string> subcases;
  std::vector<ZbfDataType> dataTypes;
  /// (data type, request, component) of channels that hold no values.
  std::vector<std::array<std::int32_t, 3>> absent;

  // As a reader program writes it: no subcase positions, and in a data pass only the entries
  // that the checklist asks for (and no trailer from 10 on).
  /// From 11.1: every channel takes the same number of value slots, and the values beyond come in
  /// a sparse block at the end.
  bool fixedStride = false;
  std::vector<ZbfSparseEntry> sparse;

  bool program = false;
  bool dataPass = false;
  std::size_t programSubcase = 0;  ///< the one subcase a program's stream holds
  std::function<bool(std::size_t t, std::size_t r)> requestWanted;
  std::function<bool(std::size_t t, std::size_t r, std::size_t c)> componentWanted;
};

/// The bytes of the stream.
std::string WriteZbf(const ZbfFile& file);

/// The shared fixture: "Time" (primary abscissa, 0 to 0.004) and "Displacement" with requests
/// "Node 1", "Node 2" and components "X", "Y", value 100 * request + 10 * component + step.
ZbfFile DisplacementFile(const std::string& version);

}  // namespace quarion::results::test
